#pragma once
// The module library: one SQLite file of four tables (Categories, Types,
// Parameter List, Modules), its creation, the test by which a file is taken
// as a library, and the joining of a module file's folder and name.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/DatabaseSchema.h"
#include "model/analysis/StateGroups.h"

inline const QString kModuleLibraryFilter = QStringLiteral("Module Library Database (*.mdb)|*.mdb");
inline const QString kModuleLibrarySection = QStringLiteral("Module Library Database");
inline const QString kModuleLibraryKey = QStringLiteral("Database Name");

// The four tables in their creation order, with their fields in order.
struct ModuleLibraryTable {
    QString name;
    QList<ColumnDefinition> columns;
};
const QList<ModuleLibraryTable>& moduleLibraryTables();
// The CREATE statements of a new library.
QStringList moduleLibraryStatements();

// The [Modules] fields in table order (22), and the 13 that the module list
// may be ordered by, in the order of the sort lists.
const QStringList& moduleListFields();
const QStringList& moduleSortFields();

// Folder and file name as one path: folder + file when the folder ends in
// "/", folder + "/" + file when both are given, else empty. Nothing trimmed.
QString JoinPath(const QString& folder, const QString& file);

// What a file is, as the recognition test sees it.
enum class LibraryRecognition {
    Library,
    NotLibrary,      // missing, not a database, or without the fields read
    OriginalEngine,  // a Jet (".mdb" of the original program) file
};
// Reads the file only (it is opened for reading, never created or changed).
LibraryRecognition recognizeModuleLibrary(const QString& path);
// The recognition test with its one message for a file that fails.
bool VerifyModuleLibraryDatabase(const QString& path);
// The message of a failing file (its title is "Failure Opening Database").
QString libraryRecognitionMessage(const QString& path, LibraryRecognition why);

// New Database: asks for the file, creates an empty library there and makes
// it the open library (ModuleLibraryPath). A cancelled dialog changes
// nothing; a file that cannot be made says "Could not create database" and
// keeps the path. True when a library was made.
bool CreateModuleLibraryDatabase(QString& libraryPath, bool& errorFlag);
bool CreateModuleLibraryDatabase(Session& session);
