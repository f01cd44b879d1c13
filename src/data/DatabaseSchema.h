#pragma once
// The table layouts of the two reference databases and the SQL that builds
// them: Text(n) as TEXT with a length check, required as NOT NULL, Yes/No as
// -1/0, dates as ISO text, auto-increment keys and no other keys.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

#include "data/DatabaseConnection.h"
#include "model/analysis/StateGroups.h"

// One row of a field-definition table: field name, type word, size word.
struct FieldDefinition {
    const char* name;
    const char* typeWord;
    const char* sizeWord;
};

// The fields of `Instruments` and `Parameters` as created, key first.
extern const std::array<FieldDefinition, 25> kInstrumentFields;
extern const std::array<FieldDefinition, 61> kParameterFields;

enum class FieldType { AutoKey, Long, Integer, Double, Boolean, Date, Text };

struct ColumnDefinition {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;  // characters of a Text field
    bool required = false;
    bool allowZeroLength = true;
};

// The field type of a type word and size word (the first row's key aside).
FieldType fieldTypeOf(const QString& typeWord, const QString& sizeWord);
ColumnDefinition columnOf(const FieldDefinition& row);
// "[name] TYPE ..." of one column; names come from the fixed tables only.
QString columnDefinition(const ColumnDefinition& column);
QString createTableStatement(const QString& table, const QList<ColumnDefinition>& columns);

// The columns of the two tables of each database, in their order.
QList<ColumnDefinition> instrumentColumns();
QList<ColumnDefinition> parameterColumns();
QList<ColumnDefinition> areasColumns();
QList<ColumnDefinition> unitsColumns();

// Builds a new database file at path from CREATE statements: under a
// temporary name in the same folder, renamed into place only when complete,
// so a failure leaves no file behind. Fails when path exists.
UnitsDatabaseResult createDatabaseFile(const QString& path, const QStringList& statements);

// Tells that the database of that name ("Instrument Database", "Units
// Database") is damaged and cannot be opened; the file is named when its path
// is given.
void tellDamagedDatabase(const QString& name, const QString& path);

// Asks for the path of a new database file (title and filter of the save
// dialog) and creates it with create, the ".mdb" extension forced. A
// cancelled dialog sets `ErrorFlag`; a failed creation says "Could not create
// database" and sets `ErrorFlag`. trimFileName trims the file name before
// the extension is checked. Gives the created path, or nothing.
std::optional<QString> CreateChosenDatabase(
    bool& errorFlag, const QString& title, const QString& filter, bool trimFileName,
    const std::function<UnitsDatabaseResult(const QString& path)>& create);
std::optional<QString> CreateChosenDatabase(
    Session& session, const QString& title, const QString& filter, bool trimFileName,
    const std::function<UnitsDatabaseResult(const QString& path)>& create);
// The same, setting errorFlag in place of the session's.
std::optional<QString> CreateChosenDatabase(
    bool& errorFlag, const QString& title, const QString& filter, bool trimFileName,
    const std::function<UnitsDatabaseResult(const QString& path)>& create);
