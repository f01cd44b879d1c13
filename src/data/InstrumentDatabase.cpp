/*
 * Creates, upgrades and probes SQLite instrument database files, and turns engine results into
 * messages for the user. Opening a file runs in a fixed order: a quick look whether the layout is
 * current, then the full probe, then the missing columns in one transaction, then the index. Both
 * the layout and the names put into SQL come from the fixed field tables and the short list of
 * later fields. Connections are local to the function that needs them, so what lasts between calls
 * is the two schema tables, the cached layouts and the set of paths already reported. Changes to
 * settings and session go through the references bundled in InstrumentDbState.
 */
#include "data/InstrumentDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QSqlRecord>
#include <span>
#include <utility>

#include "data/DatabaseSchema.h"
#include "document/FilePaths.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"

QList<SchemaRow> InstrumentSchemaTable;
QList<SchemaRow> ParameterSchemaTable;

namespace {

// SQLite's primary result codes of a file that another connection holds.
constexpr int SQLITE_BUSY_CODE = 5;
constexpr int SQLITE_LOCKED_CODE = 6;

// AddFieldIfMissing and layoutOf compare table names with these two by exact spelling, while the
// probe accepts the tables of a file in any letter case.
const QString kInstruments = QStringLiteral("Instruments");
const QString kParameters = QStringLiteral("Parameters");

// Keeps the order of the array, which is what lets row i stand for the field at position i.
template <std::size_t N>
QList<SchemaRow> rowsOf(const std::array<FieldDefinition, N>& table) {
    QList<SchemaRow> out;
    for (const FieldDefinition& f : table)
        out.append({QString::fromLatin1(f.name), QString::fromLatin1(f.typeWord),
                    QString::fromLatin1(f.sizeWord)});
    return out;
}

// The size counts only for a text column. The entries below have codes 1, 3 and 7, for which
// columnOfCode never copies the size.
struct LaterField {
    const char* name;
    int typeCode;
    int size;
    bool allowZeroLength;
};
// Fields that files of earlier versions lack, in the order they are added.
const LaterField kLaterFields[] = {{"Resolution Increment", 7, 8, true},
                                   {"Resolution Increment Entered", 1, 0, false},
                                   {"Resolution Units Index", 3, 8, true},
                                   {"Digital Resolution Index", 3, 8, true}};

// Turns a numeric type code into a column. A code found in kTypes returns early and leaves the
// column's size at its default; only the text fallback sets a size.
ColumnDefinition columnOfCode(const QString& field, int typeCode, int size, bool required,
                        bool allowZeroLength) {
    ColumnDefinition c;
    c.name = field;
    c.required = required;
    c.allowZeroLength = allowZeroLength;
    // The type codes of the field definitions; any other code is text.
    static constexpr std::pair<int, FieldType> kTypes[] = {{1, FieldType::Boolean},
                                                           {3, FieldType::Integer},
                                                           {4, FieldType::Long},
                                                           {7, FieldType::Double},
                                                           {8, FieldType::Date}};
    for (const auto& [code, type] : kTypes) {
        if (code == typeCode) {
            c.type = type;
            return c;
        }
    }
    c.type = FieldType::Text;
    // Text always gets a positive length: a size of 50 stays 50, while 0 or a negative size
    // becomes 255.
    c.size = size > 0 ? size : 255;
    return c;
}

// Exact spelling is the rule for deciding whether a field has to be added. The probe of a file is
// looser and ignores letter case.
bool hasField(const QStringList& fields, const QString& field) {
    return fields.contains(field, Qt::CaseSensitive);
}

// Adds the missing ones of the fields, in their order, in one transaction.
UnitsDatabaseResult addFields(const QString& path, const QString& table,
                              const QList<ColumnDefinition>& fields, QStringList* added = nullptr) {
    // The read-only look comes first, so a file that already has all the fields is never opened
    // for writing.
    DatabaseConnection probe(path, DatabaseConnection::Mode::ReadOnly);
    if (!probe.isOpen())
        return probe.status();
    const QStringList present = probe.fieldNames(table);
    // An empty field list is taken to mean that the table is absent. The error is built here in
    // SQLite's own wording, so callers handle it like one from the engine.
    if (present.isEmpty())
        return UnitsDatabaseResult::fromEngine(1, QStringLiteral("no such table: ") + table);
    QList<ColumnDefinition> missing;
    for (const ColumnDefinition& c : fields) {
        if (!hasField(present, c.name))
            missing << c;
    }
    if (missing.isEmpty())
        return {};
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadWrite);
    // The first failing ALTER TABLE ends the loop, and its result becomes the outcome of the
    // transaction callback, so no later column is tried after a failure.
    UnitsDatabaseResult r = db.transaction([&] {
        for (const ColumnDefinition& c : missing) {
            // Names and types come from the fixed lists, never from input.
            if (UnitsDatabaseResult step =
                    db.exec(QStringLiteral("ALTER TABLE [%1] ADD COLUMN ").arg(table) +
                            columnDefinition(c));
                !step.ok())
                return step;
        }
        return UnitsDatabaseResult{};
    });
    // Names are reported only after the whole transaction succeeded, and they are appended to what
    // the caller's list already holds. When nothing was missing, the function has returned earlier
    // and the list is untouched.
    if (r.ok() && added) {
        for (const ColumnDefinition& c : missing)
            *added << c.name;
    }
    return r;
}

// The set lives as long as the process and is keyed by the path text as given, so two spellings of
// one file count as two files.
void tellUpgradeFailureOnce(const QString& path, const UnitsDatabaseResult& r) {
    static QSet<QString> told;
    if (told.contains(path))
        return;
    // Recorded before the box is shown, so a further call for this path while the box is up stays
    // silent.
    told.insert(path);
    MsgBox(QStringLiteral("The instrument database") + QLatin1Char('\n') + path +
               QLatin1Char('\n') +
               QStringLiteral("could not be brought up to the current layout (%1).")
                   .arg(r.description) +
               QLatin1Char('\n') +
               QStringLiteral("Its items and parameters can be read, but resolution data "
                              "cannot be stored in it until it can be changed."),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Database Not Upgraded"));
}

// None of these columns is required, because rows already in a file have no value for a field that
// is added later.
QList<ColumnDefinition> laterColumns() {
    QList<ColumnDefinition> out;
    for (const LaterField& f : kLaterFields)
        out << columnOfCode(QString::fromLatin1(f.name), f.typeCode, f.size, false,
                            f.allowZeroLength);
    return out;
}

}  // namespace

// The table is replaced, not appended to, so a second call leaves the same rows instead of
// doubling them.
void DefineInstrumentFields() {
    InstrumentSchemaTable = rowsOf(kInstrumentFields);
}

void DefineParameterFields() {
    ParameterSchemaTable = rowsOf(kParameterFields);
}

// The parameters of an item are read at every move in the item lists.
const QString kParametersOfItemIndex =
    QStringLiteral("CREATE INDEX IF NOT EXISTS [ParametersOfItem] ON [Parameters] ([Item Index])");

// Both tables are created before the index, which refers to Parameters. The index statement has IF
// NOT EXISTS, so the upgrade of an existing file can use the same text.
UnitsDatabaseResult createInstrumentDatabaseFile(const QString& path) {
    return createDatabaseFile(
        path, {createTableStatement(kInstruments, instrumentColumns()),
               createTableStatement(kParameters, parameterColumns()), kParametersOfItemIndex});
}

namespace {

// A file of an earlier layout gains the index; one that cannot be changed
// goes on without it, unharmed.
void addParametersOfItemIndex(const QString& path) {
    {
        // The inner block closes this connection before the writing one below is opened.
        DatabaseConnection probe(path, DatabaseConnection::Mode::ReadOnly);
        QList<QSqlRecord> rows;
        // Leaves without writing in four cases: the file does not open, the query fails, the index
        // is there already, or there is no Parameters table to index.
        if (!probe.isOpen() ||
            !probe
                 .exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND "
                                      "name = 'ParametersOfItem'"),
                       {}, &rows)
                 .ok() ||
            !rows.isEmpty() || probe.fieldNames(kParameters).isEmpty())
            return;
    }
    // The result of the statement is dropped on purpose: the index only speeds up look-ups, and
    // queries give the same rows without it.
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadWrite);
    if (db.isOpen())
        db.exec(kParametersOfItemIndex);
}

// Whether the file has the later fields and the index already.
bool upToDate(const QString& path) {
    // A file that cannot be opened counts as not up to date, which sends the caller on to the full
    // probe, where the reason is found.
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
    if (!db.isOpen())
        return false;
    const QStringList present = db.fieldNames(kParameters);
    for (const LaterField& f : kLaterFields) {
        if (!hasField(present, QString::fromLatin1(f.name)))
            return false;
    }
    QList<QSqlRecord> rows;
    // With all fields present, only a query that succeeds and finds no index gives false. A query
    // that fails counts as up to date, so no upgrade is started on account of it.
    return !db.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND "
                                   "name = 'ParametersOfItem'"),
                    {}, &rows)
                .ok() ||
           !rows.isEmpty();
}

}  // namespace

// Every member is a reference, so a write through the returned struct lands directly in the
// settings or the session. Both must outlive it.
InstrumentDbState instrumentDbStateOf(Session& session, Settings& settings) {
    return {.path = settings.InstrumentDatabasePath,
            .itemSortKey = settings.ItemSortKey,
            .parameterSortKey = settings.ParameterSortKey,
            .open = session.InstrumentDbOpen,
            .readOnly = session.InstrumentDbReadOnly,
            .file = session.InstrumentDbFile,
            .errorFlag = session.ErrorFlag};
}

// The struct is const, but its members are references, so the assignments below still change the
// caller's settings and session.
bool CreateInstrumentDatabase(const InstrumentDbState& db) {
    const std::optional<QString> path = CreateChosenDatabase(
        db.errorFlag, QStringLiteral("Save Instrument Database"),
        QStringLiteral("Instrument Database (*.mdb)|*.mdb"), true, createInstrumentDatabaseFile);
    // Without a path nothing below runs, so the database in use keeps its path, name, open state
    // and sort key.
    if (!path)
        return false;
    db.path = *path;
    db.file = GetFileName(*path);
    db.open = true;
    db.itemSortKey = QStringLiteral("Control Number");
    return true;
}

// The order keeps opening cheap: a current file is recognised from its field names and one index
// query, and the full check of the file runs only when an upgrade may be needed.
void OpenInstrumentDatabase(const QString& path) {
    // A file of our own layout has `Control Number` as Text(50) from the
    // start: SQLite keeps the declared length in the column's check.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // Only a sound file of our layout is changed; any other stays as it is,
    // and the check of the window that opens it tells why.
    if (upToDate(path))
        return;
    if (const UnitsDatabaseResult check = probeInstrumentDatabase(path); !check.ok()) {
        // A file in use elsewhere may be ours: it is upgraded at a later run.
        if (check.number == SQLITE_BUSY_CODE || check.number == SQLITE_LOCKED_CODE)
            tellUpgradeFailureOnce(path, check);
        return;
    }
    // Three kinds of failure stay silent here: item not found, unrecognized format and a refusal.
    // Any other failure is told once per path. The index follows only on success, and success
    // includes the case that no field was missing, so a file with all four fields but no index
    // gains it here.
    const UnitsDatabaseResult r = addFields(path, kParameters, laterColumns());
    if (!r.ok() && r.number != UnitsDatabaseResult::ItemNotFoundNumber &&
        r.error != UnitsDatabaseResult::Error::UnrecognizedFormat &&
        r.number != UnitsDatabaseResult::RefusedNumber)
        tellUpgradeFailureOnce(path, r);
    else if (r.ok())
        addParametersOfItemIndex(path);
}

void OpenDefaultInstrumentDatabase(QString& instrumentDatabasePath) {
    // The current path serves as the default of the look-up, and the result is stored before the
    // upgrade, so the caller ends up with the same path that was brought up to date.
    instrumentDatabasePath =
        GetProfileString(QStringLiteral("Instrument Database"), QStringLiteral("Database Name"),
                         instrumentDatabasePath, 255);
    OpenInstrumentDatabase(instrumentDatabasePath);
}

// Each field is a separate call with its own probe and its own transaction, unlike the joint
// upgrade in OpenInstrumentDatabase. Results are not looked at, so one failure does not keep the
// next field from being tried.
void AddMissingParameterFields(const QString& path) {
    for (const LaterField& f : kLaterFields)
        AddFieldIfMissing(path, kParameters, QString::fromLatin1(f.name), f.typeCode, f.size, false,
                          f.allowZeroLength);
}

bool AddFieldIfMissing(const QString& path, const QString& table, const QString& field,
                       int typeCode, int size, bool required, bool allowZeroLength) {
    if (path.isEmpty())
        return false;
    // Only the fields of the fixed lists may be added.
    bool known = false;
    // Table and column names cannot be bound as SQL parameters and go into the statement as text,
    // so only names from the fixed lists get through.
    for (const LaterField& f : kLaterFields)
        known = known || field == QLatin1String(f.name);
    // Any table name other than Instruments picks the parameter fields here; the test below then
    // rejects names that are neither of the two tables.
    for (const FieldDefinition& f : table == kInstruments
                                        ? std::span<const FieldDefinition>(kInstrumentFields)
                                        : std::span<const FieldDefinition>(kParameterFields))
        known = known || field == QLatin1String(f.name);
    if (!known || (table != kInstruments && table != kParameters) ||
        !probeInstrumentDatabase(path).ok())
        return false;
    // A field that is already present also gives true, and its type and size stay as they are,
    // whatever was passed in.
    return addFields(path, table, {columnOfCode(field, typeCode, size, required, allowZeroLength)})
        .ok();
}

bool FieldExists(const QString& path, const QString& table, const QString& field,
                 UnitsDatabaseResult* outcome) {
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
    // Starts as the status of the connection and is replaced only when the table turns out to have
    // no fields. A false answer with an ok outcome therefore means that the field is really
    // absent.
    UnitsDatabaseResult r = db.status();
    QStringList fields;
    if (db.isOpen()) {
        fields = db.fieldNames(table);
        if (fields.isEmpty())
            r = UnitsDatabaseResult::fromEngine(1, QStringLiteral("no such table: ") + table);
    }
    if (outcome)
        *outcome = r;
    return hasField(fields, field);
}

UnitsDatabaseResult probeInstrumentDatabase(const QString& path) {
    // A file the engine finds damaged is refused before anything reads on;
    // the full check also compares each index with its table, which a list
    // read through the index relies on.
    if (UnitsDatabaseResult r = checkDatabaseFile(path); !r.ok())
        return r;
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
    if (!db.isOpen())
        return db.status();
    // Only tables: a view of the name could run a query without end.
    const QStringList tables = db.tables();
    // A missing table ends the probe at once, since the row counts and field checks below would
    // have nothing to read.
    for (const QString& table : {kInstruments, kParameters}) {
        if (!tables.contains(table, Qt::CaseInsensitive))
            return UnitsDatabaseResult::fromEngine(1, QStringLiteral("no such table: ") + table);
    }
    // From here on every check runs, and a later failure overwrites an earlier one. If Serial
    // Number and Qualifier 2 are both missing, the result names Qualifier 2, because Parameters is
    // checked after Instruments.
    UnitsDatabaseResult last;
    for (const QString& table : {kInstruments, kParameters}) {
        QList<QSqlRecord> rows;
        // Counting the rows makes the engine actually read the table, which a look at the list of
        // names does not.
        if (UnitsDatabaseResult r =
                db.exec(QStringLiteral("SELECT count(*) FROM [%1]").arg(table), {}, &rows);
            !r.ok())
            last = r;
    }
    // The table member is a reference to one of the file-level name constants, which outlive the
    // local array.
    struct Probe {
        const QString& table;
        const char* fields[5];
    };
    const Probe probes[] = {
        {kInstruments,
         {"Item Index", "Manufacturer", "Model Number", "Serial Number", "Control Number"}},
        {kParameters,
         {"Item Index", "Parameter Index", "Parameter Name", "Qualifier 1", "Qualifier 2"}}};
    for (const Probe& p : probes) {
        const QStringList present = db.fieldNames(p.table);
        for (const char* f : p.fields) {
            // Field look-ups by name ignore letter case, as SQLite's do.
            if (!present.contains(QLatin1String(f), Qt::CaseInsensitive))
                last = UnitsDatabaseResult::fromEngine(
                    1, QStringLiteral("no such column: %1.%2").arg(p.table, QLatin1String(f)));
        }
    }
    return last;
}

bool CheckInstrumentDatabase(const QString& path) {
    const UnitsDatabaseResult r = probeInstrumentDatabase(path);
    if (r.ok())
        return true;
    tellInstrumentDatabaseFailure(r, path);
    return false;
}

// Chooses the message by the result number alone. The path is used only for a damaged file, so
// callers may leave it out and every other message stays the same.
void tellInstrumentDatabaseFailure(const UnitsDatabaseResult& r, const QString& path) {
    switch (r.number) {
        case UnitsDatabaseResult::DiskErrorNumber:
            MsgBox(QStringLiteral(
                       "Database engine error.  You may need to restart Windows and Velmoran."),
                   MsgButtons::OK, MsgIcon::Information, QStringLiteral("Unable to Open"));
            break;
        case UnitsDatabaseResult::DamagedNumber:
            tellDamagedDatabase(QStringLiteral("Instrument Database"), path);
            break;
        case UnitsDatabaseResult::ItemNotFoundNumber:
            MsgBox(QStringLiteral("The database is not a Velmoran Instruments Database"),
                   MsgButtons::OK, MsgIcon::Information, QStringLiteral("Invalid Database Type"));
            break;
        case UnitsDatabaseResult::RefusedNumber:
            break;  // the refusal has been told
        case SQLITE_BUSY_CODE:
        case SQLITE_LOCKED_CODE:
            MsgBox(QStringLiteral("The Instrument Database is in use by another program.  "
                                  "Please try again when that program has finished with it."),
                   MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Database In Use"));
            break;
        // Any number without its own case is shown together with the engine's description, so no
        // failure other than a refusal passes without a message.
        default:
            MsgBox(QStringLiteral("Error ") + QString::number(r.number) + QStringLiteral(": ") +
                       r.description,
                   MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Database Error"));
            break;
    }
}

void tellInstrumentWriteFailure(const UnitsDatabaseResult& r, const QString& path) {
    constexpr int kReadOnly = 8;  // SQLITE_READONLY
    // Only this number gets the message that names the file; the native separators are for display
    // and do not alter the path itself.
    if (r.number == kReadOnly) {
        MsgBox(QStringLiteral("The Instrument Database\n\n") + QDir::toNativeSeparators(path) +
                   QStringLiteral("\n\nis read-only.  It cannot be changed."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Database Read-Only"));
        return;
    }
    MsgBox(r.description, MsgButtons::OK);
}

namespace {

// The lists are built at the first call and kept for the life of the process, so the returned
// reference stays valid and repeated look-ups cost no rebuilding.
const QList<ColumnDefinition>& layoutOf(const QString& table) {
    static const QList<ColumnDefinition> items = instrumentColumns();
    static const QList<ColumnDefinition> parameters = [] {
        QList<ColumnDefinition> out = parameterColumns();
        // A later field is appended only when the main list lacks its exact name, so no name
        // appears twice and the later ones come last, in the order in which an upgrade adds them.
        for (const ColumnDefinition& c : laterColumns()) {
            bool known = false;
            for (const ColumnDefinition& p : out)
                known = known || p.name == c.name;
            if (!known)
                out << c;
        }
        return out;
    }();
    // For any other table name callers get this empty list, so their loops find nothing and no
    // special case is needed.
    static const QList<ColumnDefinition> none;
    return table == kInstruments ? items : table == kParameters ? parameters : none;
}

}  // namespace

// The table name must match exactly, while the field name may come in any letter case: CONTROL
// NUMBER finds Control Number. The column is returned as a copy, so changing it does not touch the
// cached layout.
std::optional<ColumnDefinition> instrumentDatabaseField(const QString& table, const QString& name) {
    for (const ColumnDefinition& c : layoutOf(table)) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return std::nullopt;
}

QStringList instrumentDatabaseFieldNames(const QString& table) {
    QStringList out;
    for (const ColumnDefinition& c : layoutOf(table))
        out << c.name;
    return out;
}

void TakeInstrumentDbReadOnly(bool& readOnly, const QString& path) {
    const QFileInfo file(path);
    // The folder counts as well, because SQLite creates its journal file beside the database
    // during a change. The flag is assigned either way, so a writable or missing file clears a
    // value left from the previous database.
    readOnly =
        file.isFile() && (!file.isWritable() || !QFileInfo(file.absolutePath()).isWritable());
}
