/*
 * Writes items of `Instruments` and their `Parameters` rows with SQL built from column lists, the
 * boxes' texts going in as bound values. Columns and values are appended side by side, so the
 * order of appending is the order of the marks and must stay in step. AddItemRow inserts the item,
 * reads its new key and passes it to CopyModelItemParameters within one transaction; update and
 * delete likewise treat both tables in one. The copy runs on its caller's connection, while the
 * other database functions open their own. The filled InstrumentSchemaTable is shared between
 * calls.
 */
#include "data/ItemStore.h"

#include <QSqlRecord>
#include <QStringList>
#include <QVariantList>

#include "data/InstrumentDatabase.h"
#include "data/InstrumentQueries.h"
#include "model/State.h"
#include "platform/DateText.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// The fields of a model's parameter row that every copy takes unchanged.
constexpr const char* kCopiedFields[] = {"Measurement Area",
                                         "Nominal Units",
                                         "Offset Units",
                                         "Tolerance Category",
                                         "Spec Option",
                                         "Parameter Name",
                                         "Qualifier 1",
                                         "Qualifier 2",
                                         "Nominal Value",
                                         "Lower Range Limit",
                                         "Upper Range Limit",
                                         "Full Scale",
                                         "Physical Limit",
                                         "Upper Fixed Offset",
                                         "Upper % of Reading",
                                         "Upper % of Scale",
                                         "Upper % of Range",
                                         "Lower Fixed Offset",
                                         "Lower % of Reading",
                                         "Lower % of Scale",
                                         "Lower % of Range",
                                         "Test Multiplier",
                                         "Adj Multiplier",
                                         "Sig Multiplier",
                                         "Bias Offset",
                                         "Bias Uncertainty",
                                         "Confidence Level",
                                         "Sample Size",
                                         "Coverage Factor",
                                         "Error Limits",
                                         "Analysis Category",
                                         "Reliability Model",
                                         "Interval Units",
                                         "Cal /Test Interval",
                                         "a",
                                         "b",
                                         "c",
                                         "BOP",
                                         "AOP",
                                         "EOP",
                                         "Resolution Type",
                                         "Resolution Limit",
                                         "Resolution Increment",
                                         "Resolution Increment Entered",
                                         "Resolution Confidence",
                                         "Resolution Units Index"};

// The identification every `Parameters` row repeats from its item.
struct IdentificationBox {
    const char* field;
    // Index into ItemEntries, whose at() throws outside 0 to 20, so a wrong number here shows at
    // run time, not when compiling.
    int box;
};
// Used by both the parameter copy and the item update, so the two write the same six fields.
// FindItemIndex has its own list, which leaves Description out.
constexpr IdentificationBox kIdentification[] = {{"Manufacturer", kManufacturerBox},
                                                 {"Model Number", kModelNumberBox},
                                                 {"Option", kOptionBox},
                                                 {"Description", kDescriptionBox},
                                                 {"Serial Number", kSerialNumberBox},
                                                 {"Control Number", kControlNumberBox}};

// An empty box is the empty text, never Null: a bound null string would
// store Null and match nothing.
QString trimmed(const ItemEntries& e, int box) {
    // Only the ends are trimmed: "  AB 1 " gives "AB 1", and a box of nothing but spaces counts as
    // empty.
    const QString t = e[box].trimmed();
    return t.isEmpty() ? QStringLiteral("") : t;
}

// The ISO form (yyyy-MM-dd) does not depend on the settings' date format, and as text it sorts in
// date order.
QString dateText(const QDate& d) {
    return d.toString(Qt::ISODate);
}

// Column names cannot be bound as values, and many hold spaces or signs ("Upper % of Reading",
// "Cal /Test Interval"), so they enter the SQL in brackets. A "]" in the name would end the
// bracket early: pass constant field names, not a box's text.
QString bracketed(const char* field) {
    return QLatin1Char('[') + QLatin1String(field) + QLatin1Char(']');
}

const QList<SchemaRow>& schemaTable() {
    // AddItemRow reads rows 1 to 19 and row 24, so the table needs at least 25 entries counted
    // from 0. It is filled when found shorter; after that the same shared table is handed out.
    if (InstrumentSchemaTable.size() < 25)
        DefineInstrumentFields();
    return InstrumentSchemaTable;
}

// A Yes/No column holds -1 or 0.
QVariant yesNo(double value) {
    // Any number other than zero means yes: 1, 5 and -1 are all stored as -1.
    return value != 0.0 ? -1 : 0;
}

// The size word tells a Yes/No column, not the type word; AddItemRow asks this only of rows whose
// type word is "Number".
bool isYesNo(const SchemaRow& row) {
    return row.sizeWord == QLatin1String("Yes/No");
}

// The one query of a read-only look-up, run on a connection of its own.
qint32 firstIndex(DatabaseConnection& db, const QString& sql, const QVariantList& values,
                  UnitsDatabaseResult* outcome) {
    QList<QSqlRecord> rows;
    const UnitsDatabaseResult r = db.exec(sql, values, &rows);
    // Set before the rows are looked at, so a caller that gets -1 can tell a failed query (not ok)
    // from one that found nothing (ok).
    if (outcome)
        *outcome = r;
    // Null is tested separately because toInt() would turn it into 0, which would pass for a key.
    if (!r.ok() || rows.isEmpty() || rows.first().value(0).isNull())
        return -1;
    return rows.first().value(0).toInt();
}

}  // namespace

// Looks for the item with one condition per identification field, all of which must hold.
// Description takes no part, so two items that differ only in it are the same to this search.
qint32 FindItemIndex(const QString& path, const ItemEntries& entries,
                     UnitsDatabaseResult* outcome) {
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadOnly);
    // No query has run yet, so the connection's own status is the only account of the failure that
    // the caller can get.
    if (!db.isOpen()) {
        if (outcome)
            *outcome = db.status();
        return -1;
    }
    QVariantList values;
    QStringList conditions;
    for (const auto& [field, box] : {std::pair{"Manufacturer", kManufacturerBox},
                                     {"Model Number", kModelNumberBox},
                                     {"Option", kOptionBox},
                                     {"Serial Number", kSerialNumberBox},
                                     {"Control Number", kControlNumberBox}})
        conditions << identificationCondition(QLatin1String(field), trimmed(entries, box), values);
    // Several items may carry the same identification; the order with the limit then picks the
    // lowest key, so keys 12 and 40 give 12 on every call.
    return firstIndex(db,
                      QStringLiteral("SELECT [Item Index] FROM [Instruments] WHERE ") +
                          conditions.join(QStringLiteral(" AND ")) +
                          QStringLiteral(" ORDER BY [Item Index] LIMIT 1"),
                      values, outcome);
}

std::optional<Refusal> itemEntriesRefusal(const ItemEntries& entries) {
    const QString interval = entries[kRecallIntervalBox].trimmed();
    // An empty box passes before its number matters. "0" and "12.5" pass, "-1" fails the
    // comparison, and a word fails because it yields no number. A NaN would fail too, since no
    // comparison with it holds.
    if (const std::optional<double> v = numericValue(interval);
        interval.isEmpty() || (v && *v >= 0))
        return std::nullopt;
    return Refusal{QStringLiteral("Invalid Recall Interval"),
                   QStringLiteral("The Recall Interval must be a number of 0 or more."),
                   MsgIcon::Exclamation};
}

// Finds the model item first, then copies its rows with a single INSERT ... SELECT, so no
// parameter row passes through the program. The caller supplies the transaction, which lets a
// failed copy take the new item back with it.
UnitsDatabaseResult CopyModelItemParameters(DatabaseConnection& db, const ItemEntries& entries,
                                            qint32 target, const QDate& today, int* copied) {
    // Cleared at once, so every early return below reports no copies.
    if (copied)
        *copied = 0;
    // Manufacturer, model and option exactly (an empty box is the empty
    // text, never Null); no serial and no control number.
    UnitsDatabaseResult r;
    const qint32 model = firstIndex(
        db,
        QStringLiteral("SELECT [Item Index] FROM [Instruments] WHERE ") +
            collatedField(QStringLiteral("Manufacturer")) + QStringLiteral(" = ? AND ") +
            collatedField(QStringLiteral("Model Number")) + QStringLiteral(" = ? AND ") +
            collatedField(QStringLiteral("Option")) +
            QStringLiteral(" = ? AND IFNULL([Serial Number], '') = '' AND "
                           "IFNULL([Control Number], '') = '' ORDER BY [Item Index] LIMIT 1"),
        {trimmed(entries, kManufacturerBox), trimmed(entries, kModelNumberBox),
         trimmed(entries, kOptionBox)},
        &r);
    // A missing model item is no failure: r is ok then, the function returns it with a count of 0,
    // and AddItemRow still keeps the new item.
    if (!r.ok() || model < 0)
        return r;
    // columns and sources must stay equal in length and order. A source is either a mark, for what
    // belongs to the new item, or a column name, for what is read from the model's row.
    QStringList columns = {QStringLiteral("[Item Index]")};
    QStringList sources = {QStringLiteral("?")};
    QVariantList values = {target};
    for (const IdentificationBox& f : kIdentification) {
        columns << bracketed(f.field);
        sources << QStringLiteral("?");
        values << trimmed(entries, f.box);
    }
    columns << QStringLiteral("[Revision Date]");
    sources << QStringLiteral("?");
    values << dateText(today);
    // These name the same column on both sides and add no bound value, so the list can grow or
    // shrink without touching values.
    for (const char* f : kCopiedFields) {
        columns << bracketed(f);
        sources << bracketed(f);
    }
    // Bound last because its mark stands in the WHERE clause, after those of the select list. In
    // all nine values are bound: the target, six identification fields, the date and the model's
    // key.
    values << model;
    // [Parameter Index] is not among the columns, so the model's own values of it are not carried
    // over; it only sets the order in which the rows are inserted.
    const QString sql = QStringLiteral("INSERT INTO [Parameters] (") +
                        columns.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
                        sources.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM [Parameters] WHERE [Item Index] = ? "
                                       "ORDER BY [Parameter Index]");
    if (r = db.exec(sql, values); !r.ok())
        return r;
    if (copied) {
        QList<QSqlRecord> rows;
        // changes() tells the rows of the latest INSERT, UPDATE or DELETE on this connection, so
        // no other write may come between. If this query fails the count stays 0, but r still
        // reports the insert.
        if (db.exec(QStringLiteral("SELECT changes()"), {}, &rows).ok() && !rows.isEmpty())
            *copied = rows.first().value(0).toInt();
    }
    return r;
}

// Columns and values are prepared before the transaction begins; inside it come the insert, the
// reading of the key and the copy, in that order.
ItemWriteResult AddItemRow(const QString& path, const ItemEntries& entries, const QDate& today) {
    ItemWriteResult out;
    // The copy writes fields that files of earlier layouts lack.
    OpenInstrumentDatabase(path);
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadWrite);
    const QList<SchemaRow>& schema = schemaTable();
    QStringList columns;
    QVariantList values;
    // Box i belongs to schema row i for these 19 rows only. Rows 20 to 23 are not written here,
    // and the revision date is row 24 although its box is 20.
    for (int i = 1; i <= 19; ++i) {
        const SchemaRow& row = schema.at(i);
        // Only the table's own fields are named in the statement.
        const std::optional<ColumnDefinition> field =
            instrumentDatabaseField(QStringLiteral("Instruments"), row.name);
        // Skips the column and its value together, so the marks still line up with the values.
        if (!field)
            continue;
        columns << QLatin1Char('[') + field->name + QLatin1Char(']');
        const QString text = trimmed(entries, i);
        // The type word decides whether the text is converted. For a Yes/No column the number is
        // then reduced to -1 or 0, so "3" is stored as -1 there but as 3 in a plain number column.
        if (row.typeWord == QLatin1String("Number"))
            values << (isYesNo(row) ? yesNo(TextNumber(text)) : QVariant(TextNumber(text)));
        else
            values << text;
    }
    columns << QLatin1Char('[') + schema.at(24).name + QLatin1Char(']');
    values << dateText(today);
    QStringList marks;
    // One mark per column actually taken: 20 when all 19 rows are known fields, fewer when some
    // were skipped.
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    out.result = db.transaction([&] {
        UnitsDatabaseResult r = db.exec(QStringLiteral("INSERT INTO [Instruments] (") +
                                            columns.join(QStringLiteral(", ")) +
                                            QStringLiteral(") VALUES (") +
                                            marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                        values);
        if (!r.ok())
            return r;
        QList<QSqlRecord> rows;
        // Must run before the parameter copy, whose own inserts on this connection would replace
        // the last row id.
        if (r = db.exec(QStringLiteral("SELECT last_insert_rowid()"), {}, &rows); !r.ok())
            return r;
        out.itemIndex = rows.isEmpty() ? -1 : rows.first().value(0).toInt();
        // Without a serial and a control number the new row is itself a model item, so nothing is
        // copied. With either, the model search, which wants both empty, cannot find the row just
        // inserted.
        if (!trimmed(entries, kSerialNumberBox).isEmpty() ||
            !trimmed(entries, kControlNumberBox).isEmpty())
            r = CopyModelItemParameters(db, entries, out.itemIndex, today, &out.parametersCopied);
        return r;
    });
    // The lambda may have set the key and the count before a later step failed; both are reset so
    // that a caller never uses the key of an item that was not stored.
    if (!out.result.ok()) {
        out.itemIndex = -1;
        out.parametersCopied = 0;
    }
    return out;
}

// Takes just the date format from the settings and leaves the work to the overload below.
UnitsDatabaseResult UpdateItemRow(Settings& settings, const QString& path, qint32 itemIndex,
                                  const ItemEntries& entries) {
    return UpdateItemRow(settings.DateFormatString, path, itemIndex, entries);
}

UnitsDatabaseResult UpdateItemRow(const QString& dateFormat, const QString& path, qint32 itemIndex,
                                  const ItemEntries& entries) {
    struct Column {
        const char* field;
        int box;
    };
    // Boxes 17, 19 and 20 are missing because they need converting and are added below. The box
    // numbers match those in TakeEntriesIntoTemplateItem, so a change to one table belongs in the
    // other too.
    static constexpr Column kColumns[] = {
        {"Manufacturer", 1},  {"Model Number", 2},          {"Option", 3},
        {"Description", 4},   {"Class Description", 5},     {"Class Code", 6},
        {"Serial Number", 7}, {"Control Number", 8},        {"PID Number", 9},
        {"Location", 10},     {"Building", 11},             {"Room", 12},
        {"Department", 13},   {"Dept Number", 14},          {"User", 15},
        {"System Name", 16},  {"Recall Interval Units", 18}};
    QStringList sets;
    QVariantList values;
    for (const Column& c : kColumns) {
        sets << bracketed(c.field) + QStringLiteral(" = ?");
        values << trimmed(entries, c.box);
    }
    sets << QStringLiteral("[Recall Interval] = ?");
    values << ControlNumber(entries[kRecallIntervalBox]);
    sets << QStringLiteral("[Reference Standard] = ?");
    values << yesNo(TextNumber(trimmed(entries, kReferenceStandardBox)));
    // An empty or unreadable date adds neither column nor value, which is how the stored date
    // stays.
    if (const std::optional<QDate> d = readDate(trimmed(entries, kRevisionDateBox), dateFormat)) {
        sets << QStringLiteral("[Revision Date] = ?");
        values << dateText(*d);
    }
    // The key goes last, for the WHERE clause: 20 values without a date, 21 with one.
    values << itemIndex;
    QStringList carried;
    QVariantList carriedValues;
    for (const IdentificationBox& f : kIdentification) {
        carried << bracketed(f.field) + QStringLiteral(" = ?");
        carriedValues << trimmed(entries, f.box);
    }
    carriedValues << itemIndex;
    OpenInstrumentDatabase(path);
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadWrite);
    return db.transaction([&] {
        UnitsDatabaseResult r = db.exec(QStringLiteral("UPDATE [Instruments] SET ") +
                                            sets.join(QStringLiteral(", ")) +
                                            QStringLiteral(" WHERE [Item Index] = ?"),
                                        values);
        if (!r.ok())
            return r;
        // Checked before the second UPDATE, because the count wanted is that of `Instruments`. The
        // second one's count is not tested: an item without parameters is a normal case.
        if (db.rowsChanged() == 0)
            return UnitsDatabaseResult::noRow();
        return db.exec(QStringLiteral("UPDATE [Parameters] SET ") +
                           carried.join(QStringLiteral(", ")) +
                           QStringLiteral(" WHERE [Item Index] = ?"),
                       carriedValues);
    });
}

// Deletes the parameters first so that the count read afterwards is that of the item itself; how
// many parameter rows went does not matter.
UnitsDatabaseResult DeleteItemRow(const QString& path, qint32 itemIndex) {
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadWrite);
    return db.transaction([&] {
        UnitsDatabaseResult r =
            db.exec(QStringLiteral("DELETE FROM [Parameters] WHERE [Item Index] = ?"), {itemIndex});
        if (!r.ok())
            return r;
        r = db.exec(QStringLiteral("DELETE FROM [Instruments] WHERE [Item Index] = ?"),
                    {itemIndex});
        // r.ok() comes first so that an engine failure keeps its own message and is not reported
        // as a missing row.
        if (r.ok() && db.rowsChanged() == 0)
            return UnitsDatabaseResult::noRow();
        return r;
    });
}

void TakeEntriesIntoTemplateItem(ItemRecord& templateItem, const QString& dateFormat,
                                 const ItemEntries& e) {
    struct Text {
        QString ItemRecordFields::*field;
        int box;
    };
    // Pairs a member pointer with a box, so one loop fills all the text fields; an empty box
    // overwrites the field with the empty text.
    static const Text kTexts[] = {{&ItemRecordFields::Manufacturer, 1},
                                  {&ItemRecordFields::ModelNumber, 2},
                                  {&ItemRecordFields::Option, 3},
                                  {&ItemRecordFields::Description, 4},
                                  {&ItemRecordFields::ClassDescription, 5},
                                  {&ItemRecordFields::ClassCode, 6},
                                  {&ItemRecordFields::SerialNumber, 7},
                                  {&ItemRecordFields::ControlNumber, 8},
                                  {&ItemRecordFields::PidNumber, 9},
                                  {&ItemRecordFields::Location, 10},
                                  {&ItemRecordFields::Building, 11},
                                  {&ItemRecordFields::Room, 12},
                                  {&ItemRecordFields::Department, 13},
                                  {&ItemRecordFields::DeptNumber, 14},
                                  {&ItemRecordFields::User, 15},
                                  {&ItemRecordFields::SystemName, 16},
                                  {&ItemRecordFields::RecallIntervalUnits, 18}};
    for (const Text& t : kTexts)
        templateItem.*t.field = trimmed(e, t.box);
    templateItem.RecallInterval = ControlNumber(e[kRecallIntervalBox]);
    // The template keeps its date as an ISO text.
    const QString date = trimmed(e, kRevisionDateBox);
    // Text that does not read as a date is kept as typed, whereas UpdateItemRow leaves the date
    // column alone in that case.
    const std::optional<QDate> d = readDate(date, dateFormat);
    templateItem.RevisionDate = d ? dateText(*d) : date;
}
