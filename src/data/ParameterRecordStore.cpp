/*
 * Writes rows of the `Parameters` table: add, update and delete each run as one unit of work
 * through inTransaction, which opens the connection, runs the caller's lambda and turns a failing
 * result into a Failed outcome. Add and update first turn the entries into an ordered list of
 * column and value pairs, then find the item by its identification, check the row and the text
 * lengths, and build the statement from that list. Two channels report the end: the returned
 * UnitsDatabaseResult decides whether the transaction stands, while ParameterWrite carries the
 * outcome. An ok result can therefore go with NoItem, Duplicate or NotFound, where nothing was
 * written.
 */
#include "data/ParameterRecordStore.h"

#include <QSqlRecord>
#include <algorithm>
#include <QStringList>
#include <QVariantList>

#include "data/InstrumentDatabase.h"
#include "data/InstrumentQueries.h"
#include "model/State.h"
#include "platform/numbers/NumberParsing.h"

namespace {

const QString kParameters = QStringLiteral("Parameters");

// Column names such as "Upper % of Reading" and "Cal /Test Interval" hold spaces and signs, so
// they are valid in SQL only when quoted.
QString bracketed(const QString& field) {
    return QLatin1Char('[') + field + QLatin1Char(']');
}

// An empty text is the empty text, never Null.
QString trimmedText(const QString& text) {
    // Qt tells a null QString from an empty one, and trimming a null one leaves it null; the
    // literal makes the result non-null in both cases.
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("") : t;
}

// Yes is stored as -1, not 1, so a query must test for -1 or for not 0.
QVariant yesNo(bool on) {
    return on ? -1 : 0;
}

// Joins five conditions with AND and gathers in values what they bind. The conditions and their
// bound values must stay in the same order, so a caller with a placeholder earlier in its
// statement must put that value into the list first.
QString itemConditions(const ParameterItemNames& item, QVariantList& values) {
    const std::pair<const char*, const QString*> fields[] = {{"Manufacturer", &item.manufacturer},
                                                             {"Model Number", &item.model},
                                                             {"Option", &item.option},
                                                             {"Serial Number", &item.serial},
                                                             {"Control Number", &item.control}};
    QStringList conditions;
    for (const auto& [field, value] : fields)
        conditions << identificationCondition(QLatin1String(field), value->trimmed(), values);
    return conditions.join(QStringLiteral(" AND "));
}

// The first integer of the statement's first row; -1 for none.
qint32 firstKey(DatabaseConnection& db, const QString& sql, const QVariantList& values,
                UnitsDatabaseResult& r) {
    // Gives -1 for a failed statement, for no row and for a Null key alike; only r tells a failure
    // from an absence, so callers look at r before they read -1 as "not there". Keys are taken to
    // be 0 or above.
    QList<QSqlRecord> rows;
    r = db.exec(sql, values, &rows);
    if (!r.ok() || rows.isEmpty() || rows.first().value(0).isNull())
        return -1;
    return rows.first().value(0).toInt();
}

// Several items may carry the same identification; the sort clause together with LIMIT 1 then
// decides which of them gets the row.
qint32 itemIndexOf(const QString& itemSortKey, DatabaseConnection& db,
                   const ParameterItemNames& item, UnitsDatabaseResult& r) {
    QVariantList values;
    const QString where = itemConditions(item, values);
    return firstKey(db,
                    QStringLiteral("SELECT [Item Index] FROM [Instruments] WHERE ") + where +
                        QLatin1Char(' ') + sortClause(QStringLiteral("Instruments"), itemSortKey) +
                        QStringLiteral(" LIMIT 1"),
                    values, r);
}

// The item into w; false, with the outcome NoItem or the failure in r, when
// the write goes no further.
bool findItem(const QString& itemSortKey, DatabaseConnection& db, const ParameterItemNames& item,
              ParameterWrite& w, UnitsDatabaseResult& r) {
    // On a failed query the outcome is left at its default, Failed; NoItem is set only when the
    // query ran and found nothing.
    w.itemIndex = itemIndexOf(itemSortKey, db, item, r);
    if (r.ok() && w.itemIndex < 0)
        w.outcome = ParameterWrite::Outcome::NoItem;
    return r.ok() && w.itemIndex >= 0;
}

// A row of the item whose key is given, found among the item's rows.
bool isRowOfItem(DatabaseConnection& db, qint32 itemIndex, qint32 parameterIndex,
                 UnitsDatabaseResult& r) {
    // The pair of keys matters: the later UPDATE and DELETE name the row by [Parameter Index]
    // alone, so this look-up is what keeps a write from reaching another item's row.
    return firstKey(db,
                    QStringLiteral("SELECT [Parameter Index] FROM [Parameters] WHERE [Item "
                                   "Index] = ? AND [Parameter Index] = ?"),
                    {itemIndex, parameterIndex}, r) >= 0;
}

ParameterWrite failed(const UnitsDatabaseResult& r) {
    ParameterWrite w;
    w.outcome = ParameterWrite::Outcome::Failed;
    w.result = r;
    return w;
}

// The work of one write in a transaction on the file; the outcome it sets
// stands unless the file fails.
ParameterWrite inTransaction(
    const QString& path,
    const std::function<UnitsDatabaseResult(DatabaseConnection&, ParameterWrite&)>& work) {
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadWrite);
    if (!db.isOpen())
        return failed(db.status());
    ParameterWrite w;
    const UnitsDatabaseResult r = db.transaction([&] { return work(db, w); });
    // A failure replaces the whole record, so an item index already found, or a Stored set before
    // the transaction failed, does not survive: itemIndex 12 goes back to -1. Only why is carried
    // over, since it holds the text for the user.
    if (!r.ok()) {
        const QString why = w.why;
        w = failed(r);
        w.why = why;
    }
    return w;
}

// A failure that is not the engine's: rolls the transaction back.
UnitsDatabaseResult refused(ParameterWrite& w, const QString& why) {
    // Leaves w.outcome alone; inTransaction sets it to Failed because the result returned here is
    // not ok.
    w.why = why;
    UnitsDatabaseResult r;
    r.error = UnitsDatabaseResult::Error::Other;
    r.number = UnitsDatabaseResult::RefusedNumber;
    r.description = why;
    return r;
}

}  // namespace

QList<QPair<QString, QVariant>> parameterColumnValues(const ParameterEntries& e, bool forUpdate) {
    QList<QPair<QString, QVariant>> out;
    // Looks a column up in the field map and converts its box's text. The comparison is exact,
    // letter case included, and a name the map lacks gives an invalid QVariant without any error,
    // so the names listed below must match the map's.
    const auto box = [&](const char* column) -> QVariant {
        for (const FieldSpec& f : kParameterFieldMap) {
            if (f.column && qstrcmp(f.column, column) == 0) {
                const QVariant v = parameterBoxValue(f, e.box[static_cast<std::size_t>(f.box)]);
                return f.written == FieldWritten::TrimmedText ? QVariant(trimmedText(v.toString()))
                                                              : v;
            }
        }
        return {};
    };
    const auto add = [&](const char* column, const QVariant& v) {
        out << qMakePair(QString::fromLatin1(column), v);
    };
    // These five come from the entries' boxes, not from the ParameterItemNames used to find the
    // item; the parameter row keeps its own copy of the identification.
    for (const char* c :
         {"Manufacturer", "Model Number", "Option", "Serial Number", "Control Number"})
        add(c, box(c));
    // An invalid date becomes an invalid QVariant, that is Null, rather than an empty text.
    add("Revision Date",
        e.revisionDate.isValid() ? QVariant(e.revisionDate.toString(Qt::ISODate)) : QVariant());
    add("Measurement Area", trimmedText(e.measurementArea));
    add("Nominal Units", trimmedText(e.nominalUnits));
    add("Offset Units", trimmedText(e.offsetUnits));
    add("Tolerance Category", trimmedText(e.toleranceCategory));
    add("Spec Option", e.specOption);
    add("Symmetric Specs", yesNo(e.symmetric));
    for (const char* c :
         {"Parameter Name",     "Qualifier 1",        "Qualifier 2",      "Nominal Value",
          "Lower Range Limit",  "Upper Range Limit",  "Full Scale",       "Physical Limit",
          "Upper Fixed Offset", "Upper % of Reading", "Upper % of Scale", "Upper % of Range",
          "Lower Fixed Offset", "Lower % of Reading", "Lower % of Scale", "Lower % of Range",
          "Test Multiplier",    "Adj Multiplier",     "Sig Multiplier",   "Bias Offset",
          "Bias Uncertainty",   "Confidence Level",   "Sample Size",      "Coverage Factor",
          "Error Limits",       "Analysis Category"})
        add(c, box(c));
    add("Interval Units", trimmedText(e.intervalUnits));
    add("Cal /Test Interval", box("Cal /Test Interval"));
    add("Reliability Model", trimmedText(e.reliabilityModel));
    for (const char* c : {"a", "b", "c", "BOP", "AOP", "EOP"})
        add(c, box(c));
    add("Resolution Type", e.resolution.resolutionType);
    add("Digital Resolution Index", e.resolution.digitalResolutionIndex);
    // Anything but 1 is stored as 0, so -1 and 2 both give 0.
    add("Resolution Units Index", static_cast<qint16>(e.resolutionUnitsIndex == 1 ? 1 : 0));
    // Only an update rounds the increment to 15 significant digits: 0.30000000000000004 becomes
    // 0.3, while an add stores the double as it was converted.
    double increment = box("Resolution Increment").toDouble();
    if (forUpdate)
        increment = QString::number(increment, 'g', 15).toDouble();
    add("Resolution Increment", increment);
    add("Resolution Increment Entered", yesNo(e.resolutionIncrementEntered));
    add("Resolution Limit", box("Resolution Limit"));
    add("Resolution Confidence", box("Resolution Confidence"));
    return out;
}

// The result has one entry per value, at the same position, because overlongParameterText pairs
// the two lists by index. A column the layout does not know, or one that is not text, gets 0 and
// is not checked.
QList<int> parameterTextLimits(const QList<QPair<QString, QVariant>>& values) {
    QList<int> limits;
    limits.reserve(values.size());
    for (const auto& value : values) {
        const std::optional<ColumnDefinition> field =
            instrumentDatabaseField(kParameters, value.first);
        limits << (field && field->type == FieldType::Text ? std::max(field->size, 0) : 0);
    }
    return limits;
}

QString overlongParameterText(const QList<QPair<QString, QVariant>>& values,
                              const QList<int>& limits) {
    // Stops at the shorter list; values beyond the limits given are not checked. Values that are
    // not a QString, such as a Null date, are skipped. A text of exactly the limit passes: with a
    // limit of 50, 50 characters fit and 51 are told. The size counts UTF-16 units.
    for (qsizetype i = 0; i < values.size() && i < limits.size(); ++i) {
        const auto& [column, value] = values[i];
        if (limits[i] <= 0 || value.typeId() != QMetaType::QString)
            continue;
        if (value.toString().size() > limits[i])
            return QStringLiteral(
                       "The text of [%1] is longer than the %2 characters the field "
                       "holds.  Nothing was stored.")
                .arg(column)
                .arg(limits[i]);
    }
    return QString();
}

QString overlongParameterText(const QList<QPair<QString, QVariant>>& values) {
    return overlongParameterText(values, parameterTextLimits(values));
}

ParameterWrite addParameterRow(Settings& settings, const QString& path,
                               const ParameterItemNames& item, const ParameterEntries& entries) {
    return addParameterRow(settings.ItemSortKey, path, item, entries);
}

ParameterWrite addParameterRow(const QString& itemSortKey, const QString& path,
                               const ParameterItemNames& item, const ParameterEntries& entries) {
    // Built before the connection is opened, so the conversion takes no time inside the
    // transaction.
    const QList<QPair<QString, QVariant>> values = parameterColumnValues(entries, false);
    return inTransaction(path, [&](DatabaseConnection& db, ParameterWrite& w) {
        UnitsDatabaseResult r;
        if (!findItem(itemSortKey, db, item, w, r))
            return r;
        const QString name = entries.box[6].trimmed();
        // Without a parameter name there is no look-up for duplicates, so an item can hold several
        // unnamed rows.
        if (!name.isEmpty()) {
            // The item index goes in first because its placeholder stands before those of the
            // three conditions.
            QVariantList bound = {w.itemIndex};
            // One condition after the other: the values are bound in their order.
            QStringList conditions;
            conditions << identificationCondition(QStringLiteral("Parameter Name"), name, bound);
            conditions << identificationCondition(QStringLiteral("Qualifier 1"),
                                                  entries.box[7].trimmed(), bound);
            conditions << identificationCondition(QStringLiteral("Qualifier 2"),
                                                  entries.box[8].trimmed(), bound);
            const QString where = conditions.join(QStringLiteral(" AND "));
            const qint32 duplicate = firstKey(
                db,
                QStringLiteral("SELECT [Parameter Index] FROM [Parameters] WHERE [Item Index] = "
                               "? AND ") +
                    where + QStringLiteral(" ORDER BY [Parameter Index] LIMIT 1"),
                bound, r);
            if (!r.ok())
                return r;
            // The result is still ok, so the Duplicate outcome stands and parameterIndex names the
            // existing row; if rows 8 and 15 both match, it is 8.
            if (duplicate >= 0) {
                w.outcome = ParameterWrite::Outcome::Duplicate;
                w.parameterIndex = duplicate;
                return r;
            }
        }
        // Comes after the duplicate check, so an entry that is both a duplicate and too long is
        // reported as Duplicate.
        if (const QString why = overlongParameterText(values); !why.isEmpty())
            return refused(w, why);
        // Columns, marks and bound values grow in step, starting with the item index, which
        // parameterColumnValues does not supply.
        QStringList columns = {QStringLiteral("[Item Index]")};
        QStringList marks = {QStringLiteral("?")};
        QVariantList bound = {w.itemIndex};
        for (const auto& [column, value] : values) {
            columns << bracketed(column);
            marks << QStringLiteral("?");
            bound << value;
        }
        r = db.exec(QStringLiteral("INSERT INTO [Parameters] (") +
                        columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                        marks.join(QStringLiteral(", ")) + QLatin1Char(')'),
                    bound);
        if (!r.ok())
            return r;
        // last_insert_rowid belongs to the connection, so it must be read on this same db before
        // any other insert. Taking it as the parameter index rests on [Parameter Index] being the
        // table's rowid. If this read fails, the failing r undoes the insert too.
        w.parameterIndex = firstKey(db, QStringLiteral("SELECT last_insert_rowid()"), {}, r);
        if (r.ok())
            w.outcome = ParameterWrite::Outcome::Stored;
        return r;
    });
}

ParameterWrite updateParameterRow(Settings& settings, const QString& path,
                                  const ParameterItemNames& item, qint32 parameterIndex,
                                  const ParameterEntries& entries) {
    return updateParameterRow(settings.ItemSortKey, path, item, parameterIndex, entries);
}

// Makes no search for another row of the same name and qualifiers, so Duplicate is not an outcome
// of an update.
ParameterWrite updateParameterRow(const QString& itemSortKey, const QString& path,
                                  const ParameterItemNames& item, qint32 parameterIndex,
                                  const ParameterEntries& entries) {
    const QList<QPair<QString, QVariant>> values = parameterColumnValues(entries, true);
    return inTransaction(path, [&](DatabaseConnection& db, ParameterWrite& w) {
        UnitsDatabaseResult r;
        if (!findItem(itemSortKey, db, item, w, r))
            return r;
        const bool found = isRowOfItem(db, w.itemIndex, parameterIndex, r);
        // Must precede the test of found, which is also false when the query failed; otherwise a
        // file error would be reported as NotFound.
        if (!r.ok())
            return r;
        if (!found) {
            w.outcome = ParameterWrite::Outcome::NotFound;
            return r;
        }
        if (const QString why = overlongParameterText(values); !why.isEmpty())
            return refused(w, why);
        QStringList sets;
        QVariantList bound;
        for (const auto& [column, value] : values) {
            sets << bracketed(column) + QStringLiteral(" = ?");
            bound << value;
        }
        // Bound last, since the WHERE placeholder follows all those of the SET list.
        bound << parameterIndex;
        r = db.exec(QStringLiteral("UPDATE [Parameters] SET ") + sets.join(QStringLiteral(", ")) +
                        QStringLiteral(" WHERE [Parameter Index] = ?"),
                    bound);
        // Success of the statement is enough for Stored: the row was seen to exist earlier in the
        // same transaction, so the number of rows changed is not asked for.
        if (r.ok()) {
            w.outcome = ParameterWrite::Outcome::Stored;
            w.parameterIndex = parameterIndex;
        }
        return r;
    });
}

// Takes the item by key instead of by its names, so no sort order is needed and NoItem cannot
// occur; an unknown item ends as NotFound, with the given itemIndex still in the result.
ParameterWrite deleteParameterRow(const QString& path, qint32 itemIndex, qint32 parameterIndex) {
    return inTransaction(path, [&](DatabaseConnection& db, ParameterWrite& w) {
        UnitsDatabaseResult r;
        w.itemIndex = itemIndex;
        const bool found = isRowOfItem(db, itemIndex, parameterIndex, r);
        if (!r.ok())
            return r;
        if (!found) {
            w.outcome = ParameterWrite::Outcome::NotFound;
            return r;
        }
        r = db.exec(QStringLiteral("DELETE FROM [Parameters] WHERE [Parameter Index] = ?"),
                    {parameterIndex});
        if (r.ok()) {
            w.outcome = ParameterWrite::Outcome::Stored;
            w.parameterIndex = parameterIndex;
        }
        return r;
    });
}
