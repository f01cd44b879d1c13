/*
 * Fills a record set with rows of the two instrument tables and moves its current row onto a
 * wanted one. The queries build their statements from the sort and condition helpers and pass them
 * to runQuery, which checks the file, upgrades it, loads the rows and tells of failures. The
 * finders then search the rows held in the set, not the file. Callers of the queries learn the
 * result through errorFlag, which stands for a failure and for an empty result alike.
 */
#include "data/InstrumentQueries.h"

#include <QFileInfo>
#include <QStringList>
#include <QVariantList>

#include "data/InstrumentDatabase.h"
#include "model/State.h"
#include "platform/UiServices.h"

namespace {

const QString kInstruments = QStringLiteral("Instruments");
const QString kParameters = QStringLiteral("Parameters");

QString collated(const QString& field) {
    return collatedField(field);
}

// Runs a query into the set, after the upgrade of the file. False, told, with
// ErrorFlag set and the set as it was, when it cannot run.
bool runQuery(const InstrumentDbState& db, RecordSet& set, const QString& table, const QString& sql,
              const QVariantList& values) {
    // Catches a database file that has gone while the open flag is still set.
    if (db.path.isEmpty() || !QFileInfo(db.path).isFile()) {
        MsgBox(QStringLiteral("Database not opened yet."), MsgButtons::OK);
        db.errorFlag = true;
        return false;
    }
    // Must come before the bind, because SELECT * takes whatever columns the file has at that
    // moment.
    OpenInstrumentDatabase(db.path);
    if (const UnitsDatabaseResult r = set.bind(db.path, table, sql, values); !r.ok()) {
        tellInstrumentDatabaseFailure(r);
        db.errorFlag = true;
        return false;
    }
    return true;
}

// The conditions carry "?" marks, so their order here must be the order in which their values were
// appended.
QString selectParameters(const InstrumentDbState& db, const QStringList& conditions) {
    return QStringLiteral("SELECT * FROM [Parameters] WHERE ") +
           conditions.join(QStringLiteral(" AND ")) + QLatin1Char(' ') +
           sortClause(kParameters, db.parameterSortKey);
}

// Whether a row's field meets a find condition: equal text without regard to
// letter case; an empty value is met by Null and the empty text.
bool meets(const RecordSet& set, int row, const QString& field, const QString& value) {
    const QVariant stored = set.value(row, field);
    const QString text = stored.isNull() ? QString() : stored.toString();
    return text.compare(value, Qt::CaseInsensitive) == 0;
}

// Holds the value by reference, so an array of these must not outlive the strings it was built
// from.
struct FieldCondition {
    const char* field;
    const QString& value;
};

template <std::size_t N>
bool meetsAll(const RecordSet& set, int row, const FieldCondition (&conditions)[N]) {
    for (const FieldCondition& c : conditions) {
        if (!meets(set, row, QLatin1String(c.field), c.value))
            return false;
    }
    return true;
}

// The first row from `from` on that meets every condition, -1 for none.
template <std::size_t N>
int findFrom(const RecordSet& set, int from, const FieldCondition (&conditions)[N]) {
    // A negative start is raised to row 0; a start past the last row skips the loop and gives -1.
    for (int row = std::max(from, 0); row < set.recordCount(); ++row) {
        if (meetsAll(set, row, conditions))
            return row;
    }
    return -1;
}

QString condition(const QString& field, const QString& value, QVariantList& values) {
    return identificationCondition(field, value, values);
}

}  // namespace

// The brackets let a name with a space, such as "Serial Number", stand as one identifier. The name
// enters the statement as it is, so it must be a column name and not typed text.
QString collatedField(const QString& field) {
    return QLatin1Char('[') + field + QStringLiteral("] COLLATE ") + QLatin1String(kNameCollation);
}

// An empty value adds no "?" and appends nothing; any other adds one of each, which keeps marks
// and values in step. IFNULL is needed because a comparison of Null with '' is not true in SQL and
// would drop the Null rows.
QString identificationCondition(const QString& field, const QString& value,
                                QVariantList& values) {
    if (value.isEmpty())
        return QStringLiteral("IFNULL([%1], '') = ''").arg(field);
    values << value;
    return collated(field) + QStringLiteral(" = ?");
}

// The name comes from the column definition, not from the key, so the text of an unknown key never
// reaches the statement. For `Parameters` such a key gives [Parameter Name], then [Parameter
// Index]. A table other than `Instruments` is handled as `Parameters`.
QString sortClause(const QString& table, const QString& key) {
    const std::optional<ColumnDefinition> field = instrumentDatabaseField(table, key);
    const QString name = field                   ? field->name
                         : table == kInstruments ? QStringLiteral("Control Number")
                                                 : QStringLiteral("Parameter Name");
    const QString primary =
        table == kInstruments ? QStringLiteral("Item Index") : QStringLiteral("Parameter Index");
    return QStringLiteral("ORDER BY ") + collated(name) + QStringLiteral(", [") + primary +
           QLatin1Char(']');
}

// A closed database leaves the flag clear and the set untouched, so a clear flag alone does not
// prove that rows were loaded. A failure has been told by runQuery; an empty table sets the flag
// silently.
void QueryInstrumentItems(const InstrumentDbState& db, RecordSet& set) {
    db.errorFlag = false;
    if (!db.open)
        return;
    // The count is read only after a successful run, because after a failure the set still holds
    // its former rows.
    if (runQuery(db, set, kInstruments,
                 QStringLiteral("SELECT * FROM [Instruments] ") +
                     sortClause(kInstruments, db.itemSortKey),
                 {}) &&
        set.recordCount() == 0)
        db.errorFlag = true;
}

void QueryParametersOfItem(const InstrumentDbState& db, RecordSet& set, qint32 itemIndex) {
    db.errorFlag = false;
    if (!db.open)
        return;
    // Written back to the shared state, so the default also holds for later queries.
    if (db.parameterSortKey.isEmpty())
        db.parameterSortKey = QStringLiteral("Parameter Name");
    if (runQuery(db, set, kParameters,
                 QStringLiteral("SELECT * FROM [Parameters] WHERE [Item Index] = ? ") +
                     sortClause(kParameters, db.parameterSortKey),
                 {itemIndex}) &&
        set.recordCount() == 0)
        db.errorFlag = true;
}

void QueryUniqueParameters(const InstrumentDbState& db, RecordSet& set, const QString& manufacturer,
                           const QString& model, const QString& serialNumber,
                           const QString& controlNumber) {
    // Tested before the open flag, so a call without either number sets errorFlag even when the
    // database is closed.
    if (serialNumber.isEmpty() && controlNumber.isEmpty()) {
        db.errorFlag = true;
        return;
    }
    db.errorFlag = false;
    if (!db.open)
        return;
    QVariantList values;
    // A braced list is evaluated from left to right, so the values are appended in the order of
    // the "?" marks. With manufacturer "A", model "B", no serial number and control number "C7"
    // there are four conditions but three marks, bound to A, B and C7.
    const QStringList conditions = {
        condition(QStringLiteral("Manufacturer"), manufacturer, values),
        condition(QStringLiteral("Model Number"), model, values),
        condition(QStringLiteral("Serial Number"), serialNumber, values),
        condition(QStringLiteral("Control Number"), controlNumber, values)};
    if (!runQuery(db, set, kParameters, selectParameters(db, conditions), values))
        return;
    ui().processEvents();
    if (set.recordCount() == 0) {
        MsgBox(QStringLiteral(
                   "No unique parameters can be found in the database for the selected item."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("No Parameters Found"));
        db.errorFlag = true;
    }
}

void QueryItemParameters(const InstrumentDbState& db, RecordSet& set, const QString& manufacturer,
                         const QString& model) {
    db.errorFlag = false;
    if (!db.open)
        return;
    QVariantList values;
    // The empty serial and control numbers turn the last two conditions into tests for blank
    // fields and append nothing, so rows that belong to one particular item are left out.
    const QStringList conditions = {condition(QStringLiteral("Manufacturer"), manufacturer, values),
                                    condition(QStringLiteral("Model Number"), model, values),
                                    condition(QStringLiteral("Serial Number"), QString(), values),
                                    condition(QStringLiteral("Control Number"), QString(), values)};
    if (!runQuery(db, set, kParameters, selectParameters(db, conditions), values))
        return;
    ui().processEvents();
    if (set.recordCount() == 0)
        db.errorFlag = true;
}

// Picks the rows whose [Reference Standard] equals -1; another nonzero value is not selected.
void QueryReferenceStandards(const InstrumentDbState& db, RecordSet& set) {
    db.errorFlag = false;
    if (!db.open)
        return;
    // Always by control number, whatever the item sort key.
    if (!runQuery(db, set, kInstruments,
                  QStringLiteral("SELECT * FROM [Instruments] WHERE [Reference Standard] = ? ") +
                      sortClause(kInstruments, QStringLiteral("Control Number")),
                  {-1}))
        return;
    if (set.recordCount() == 0) {
        MsgBox(QStringLiteral("No standards can be found in the database."), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("No Standards Found"));
        db.errorFlag = true;
    }
}

// Suppose "C1" and serial number "S2" are given, and rows 0 to 2 hold C1/S1, C2/S9 and C1/S2. The
// control number stops at row 0; that row shows S1, so the serial search starts at row 1 and stops
// at row 2. Each later search tests its own field alone.
void FindInstrumentItem(RecordSet& set, const QString& manufacturer, const QString& model,
                        const QString& serialNumber, const QString& controlNumber) {
    const FieldCondition order[] = {{"Control Number", controlNumber},
                                    {"Serial Number", serialNumber},
                                    {"Manufacturer", manufacturer},
                                    {"Model Number", model}};
    bool first = true;
    for (const FieldCondition& f : order) {
        if (f.value.isEmpty())
            continue;
        const FieldCondition alone[] = {f};
        int found = -1;
        if (first) {
            found = findFrom(set, 0, alone);
            // Cleared even when nothing was found; the next value is then compared with the row
            // that was current before.
            first = false;
        } else {
            // The current row shows the value exactly, letter case included,
            // or the search goes on from the next row.
            const QVariant shown = set.value(set.currentRow(), QLatin1String(f.field));
            if ((shown.isNull() ? QString() : shown.toString()) == f.value)
                continue;
            found = findFrom(set, set.currentRow() + 1, alone);
        }
        // A find that meets no row leaves the current row where it was.
        if (found >= 0)
            set.setCurrentRow(found);
    }
}

void FindInstrumentParameter(const InstrumentDbState& db, RecordSet& set,
                             const QString& manufacturer, const QString& model,
                             const QString& serialNumber, const QString& controlNumber,
                             const QString& parameterName, const QString& qualifier1,
                             const QString& qualifier2) {
    db.errorFlag = false;
    if (!db.open) {
        db.errorFlag = true;
        return;
    }
    // Unlike in FindInstrumentItem, an empty value here is a condition of its own, met by blank
    // fields only.
    const FieldCondition item[] = {{"Manufacturer", manufacturer},
                                   {"Model Number", model},
                                   {"Serial Number", serialNumber},
                                   {"Control Number", controlNumber}};
    const FieldCondition parameter[] = {{"Parameter Name", parameterName},
                                        {"Qualifier 1", qualifier1},
                                        {"Qualifier 2", qualifier2}};
    // The key is taken before the refresh, since the refreshed rows may stand at other positions.
    const qint32 remembered = set.keyAt(set.currentRow());
    if (!db.path.isEmpty())
        OpenInstrumentDatabase(db.path);
    // A refresh that fails keeps the rows the set holds.
    set.refresh();
    if (set.recordCount() == 0) {
        db.errorFlag = true;
        return;
    }
    // Stands on the first row that meets the conditions; where none does, the
    // user is told and the set goes back to the row it stood on.
    const auto standOnFirst = [&](const auto& conditions, const QString& notFound,
                                  const QString& title) {
        if (const int row = findFrom(set, 0, conditions); row >= 0) {
            set.setCurrentRow(row);
            return;
        }
        MsgBox(notFound, MsgButtons::OK, MsgIcon::Exclamation, title);
        // Row 0 serves when the remembered row is gone after the refresh; it exists, because an
        // empty set has returned above.
        const int row = set.rowOfKey(remembered);
        set.setCurrentRow(row >= 0 ? row : 0);
    };
    // Both searches start at row 0, and the second runs whatever the first gave. The final row is
    // therefore settled by the parameter search: its match, or else the remembered row. Neither
    // message sets errorFlag.
    standOnFirst(item,
                 QStringLiteral("The Manufacturer/Model/Serial Number/Control Number combination "
                                "could not be found in the database."),
                 QStringLiteral("Item Not Found"));
    standOnFirst(parameter,
                 QStringLiteral("The Parameter Name/Qualifier 1/Qualifier 2 combination could not "
                                "be found in the database."),
                 QStringLiteral("Parameter Not Found"));
    ui().processEvents();
}
