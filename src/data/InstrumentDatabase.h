#pragma once
// The instrument database: its layout (from the field-definition tables),
// creation, upgrade to the current layout and the check of a chosen file.
// Every operation opens its own connection and closes it before it returns.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "data/DatabaseConnection.h"
#include "data/DatabaseSchema.h"
#include "model/analysis/StateGroups.h"

// One row of a process-wide field-definition table: name, type word, size word.
struct SchemaRow {
    QString name;
    QString typeWord;
    QString sizeWord;
};
// Filled once at start-up by DefineInstrumentFields and DefineParameterFields;
// row i describes the field at position i of its table.
extern QList<SchemaRow> InstrumentSchemaTable;
extern QList<SchemaRow> ParameterSchemaTable;
void DefineInstrumentFields();
void DefineParameterFields();

// A new, empty instrument database at path (25 fields in `Instruments`, 61 in
// `Parameters`); fails when the path exists, leaving no file of its own.
UnitsDatabaseResult createInstrumentDatabaseFile(const QString& path);

// The instrument database in use as the settings and the session keep it:
// what the Database commands of the instrument database windows read and
// change.
struct InstrumentDbState {
    QString& path;              // InstrumentDatabasePath
    QString& itemSortKey;       // ItemSortKey
    QString& parameterSortKey;  // ParameterSortKey
    bool& open;                 // InstrumentDbOpen
    bool& readOnly;             // InstrumentDbReadOnly
    QString& file;              // InstrumentDbFile
    bool& errorFlag;            // ErrorFlag
};
InstrumentDbState instrumentDbStateOf(Session& session, Settings& settings);
// The New Database command's work: asks for a file name (the extension made
// ".mdb") and creates the database. On success it is InstrumentDatabasePath
// (InstrumentDbFile its name), InstrumentDbOpen is set and ItemSortKey is
// "Control Number"; the caller binds its views. A cancel or a failure sets
// ErrorFlag and keeps the database in use, its path, open state and sort key;
// a failure is told. The settings file is not written.
bool CreateInstrumentDatabase(const InstrumentDbState& db);

// Brings the file up to the current layout: `Parameters` gains the fields it
// lacks, together. A missing file or one without `Parameters` is left alone
// silently; a file that cannot be changed (read-only, locked) is told once.
void OpenInstrumentDatabase(const QString& path);
// InstrumentDatabasePath from the settings file (kept when the key is
// missing), then OpenInstrumentDatabase on it.
void OpenDefaultInstrumentDatabase(QString& instrumentDatabasePath);
// The four later fields of `Parameters` of the instrument database at path,
// in their order, each when missing.
void AddMissingParameterFields(const QString& path);
// Adds a field of the engine type code (1 Yes/No, 3 Integer, 4 Long,
// 7 Double, 8 Date, 10 Text of size characters) to the table of the
// instrument database at path when the table has no field of exactly that
// name. False when the field is still missing afterwards.
bool AddFieldIfMissing(const QString& path, const QString& table, const QString& field,
                       int typeCode, int size, bool required, bool allowZeroLength);
// True when the table has a field of exactly that name; false when it has
// none or the question cannot be answered (outcome tells which).
bool FieldExists(const QString& path, const QString& table, const QString& field,
                 UnitsDatabaseResult* outcome = nullptr);

// True when the file opens and has both tables and the ten fields probed;
// otherwise tells why (by the engine error) and gives false.
bool CheckInstrumentDatabase(const QString& path);
// Without messages: the error of the last failed probe, ok when all pass.
UnitsDatabaseResult probeInstrumentDatabase(const QString& path);

// A field of `Instruments` or `Parameters` by its name, letter case ignored as
// the engine ignores it: its layout from the field-definition tables and the
// later fields, under its own spelling. Nothing for any other name.
std::optional<ColumnDefinition> instrumentDatabaseField(const QString& table, const QString& name);
// Every field name of the table, in the order of the layout.
QStringList instrumentDatabaseFieldNames(const QString& table);

// Tells, in the words of the database check, why the instrument database
// could not be read (damaged, locked, not an instrument database, ...); a
// damaged file is named when its path is given.
void tellInstrumentDatabaseFailure(const UnitsDatabaseResult& r, const QString& path = {});
// Tells why a change to the instrument database at path failed: a file that
// may not be written is named and said to be unchangeable, any other failure
// in the engine's words.
void tellInstrumentWriteFailure(const UnitsDatabaseResult& r, const QString& path);

// InstrumentDbReadOnly from the file at path: set when the file exists and
// it or its folder cannot be written (changes need both).
void TakeInstrumentDbReadOnly(bool& readOnly, const QString& path);
