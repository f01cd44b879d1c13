#pragma once
// Adding, updating and deleting a module of the library named by
// ModuleLibraryPath. Each change is one transaction on a connection of its
// own: a refused or failed step leaves the library as it was and is
// reported in one message. The questions and refusals go through the
// user-interface services; the caller re-reads its lists afterwards.
#include <QList>
#include <QString>
#include <functional>

#include "data/DatabaseConnection.h"
#include "data/ModuleLibraryFields.h"
#include "model/analysis/StateGroups.h"

// The entry as the library stores it: the 18 fields of a [Modules] record.
struct ModuleLibraryEntry {
    QString Name;
    QString InputArea, InputUnits, InputToleranceUnits;
    QString OutputArea, OutputUnits, OutputToleranceUnits;
    QString FileName, FileLocation;
    QString Category, Type;
    QString Manufacturer, ModelNumber, Option, Description, Vendor, SerialNumber, Comments;
};
// From the window's entries, as they stand.
ModuleLibraryEntry libraryEntryOf(const ModuleFields& entries);
// Every field trimmed (the Add); withKind false keeps Category and Type as
// they stand (the Update).
ModuleLibraryEntry trimmedEntry(ModuleLibraryEntry entry, bool withKind = true);

enum class LibraryEdit {
    Done,
    Refused,        // an entry check or a missing library said why
    Cancelled,      // the user said no
    Failed,         // the library refused the change; nothing was written
    UpdateInstead,  // Add: the user chose to update the equal module
    AddInstead,     // Update: the user chose to add the missing module
    Missing,        // Delete: the module was gone already; nothing was changed
};
// The entry box a refusal puts the focus in.
enum class EntryFocus { None, ModuleName, Category, Type };

struct LibraryEditResult {
    LibraryEdit outcome = LibraryEdit::Done;
    qint64 moduleIndex = 0;  // the module added or updated
    EntryFocus focus = EntryFocus::None;
};

// The [Module Index] of the first module equal to the entry in the 17
// compared fields (all but Comments; letter case aside), or nothing.
std::optional<qint64> FindModuleRecord(const QString& library, const ModuleLibraryEntry& entry);

// screenName is "System Model" or "System Model GUI" (the caller's screen);
// a duplicate found sets libraryModuleIndex to it.
LibraryEditResult AddModuleToLibrary(const QString& libraryPath, const QString& screenName,
                                     const ModuleLibraryEntry& entry,
                                     const QList<LibraryParameterRow>& rows,
                                     qint32& libraryModuleIndex);
LibraryEditResult AddModuleToLibrary(Session& session, const QString& screenName,
                                     const ModuleLibraryEntry& entry,
                                     const QList<LibraryParameterRow>& rows,
                                     qint32& libraryModuleIndex);
// A refusal or a cancelled question sets errorFlag.
LibraryEditResult UpdateModuleInLibrary(const QString& libraryPath, bool& errorFlag,
                                        const ModuleLibraryEntry& entry,
                                        const QList<LibraryParameterRow>& rows,
                                        qint32 libraryModuleIndex);
LibraryEditResult UpdateModuleInLibrary(Session& session, const ModuleLibraryEntry& entry,
                                        const QList<LibraryParameterRow>& rows,
                                        qint32 libraryModuleIndex);
// Deletes the module of [Module Index] moduleIndex (named name, its file
// fileName in fileLocation) after asking, and its file when the user wants:
// only a module file (by its contents) that lies in the folder the record
// names is offered for deletion; any other file stays, with a message that
// names it and says why before the record goes.
// hasRecord false: the library is empty or not open.
LibraryEditResult DeleteModuleFromLibrary(const QString& libraryPath, bool hasRecord,
                                          qint64 moduleIndex, const QString& name,
                                          const QString& fileName, const QString& fileLocation);
LibraryEditResult DeleteModuleFromLibrary(Session& session, bool hasRecord, qint64 moduleIndex,
                                          const QString& name, const QString& fileName,
                                          const QString& fileLocation);

// For tests: runs after each named step of a change ("module", "parameters",
// ...) inside its transaction; a failure it returns ends the change.
void setModuleLibraryStepCheck(std::function<UnitsDatabaseResult(const QString& step)> check);
