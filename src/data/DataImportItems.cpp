// The item import: each row of the range becomes an `Instruments` row, after
// the two-stage check for an item already in the database. Both stages decide
// before anything is deleted: the items to replace, with their parameters,
// go in the same transaction that adds the row.
#include <QSqlRecord>
#include <array>
#include <string_view>

#include "data/DataImportRows.h"
#include "data/DatabaseConnection.h"
#include "data/InstrumentQueries.h"
#include "platform/UiServices.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Selects how a cell's text becomes the value bound in the insert. A new kind needs its own case
// in the switch of the row loop, because names and values must grow together.
enum class Conv { Text, WholeNumber, Flag, Date };

// The name serves twice: it is matched against the import assignments and is put in brackets as
// the column name in the insert, so it must be spelled exactly as in the table.
struct ItemImportColumn {
    const char* name;  // target and `Instruments` column
    Conv conv;
};

// In the order of the append; a source column feeds its first target.
constexpr std::array<ItemImportColumn, 20> kColumns = {{
    {"Manufacturer", Conv::Text},
    {"Model Number", Conv::Text},
    {"Option", Conv::Text},
    {"Description", Conv::Text},
    {"Class Description", Conv::Text},
    {"Class Code", Conv::Text},
    {"Serial Number", Conv::Text},
    {"Control Number", Conv::Text},
    {"PID Number", Conv::Text},
    {"Location", Conv::Text},
    {"Building", Conv::Text},
    {"Room", Conv::Text},
    {"Department", Conv::Text},
    {"Dept Number", Conv::Text},
    {"User", Conv::Text},
    {"System Name", Conv::Text},
    {"Recall Interval", Conv::WholeNumber},
    {"Recall Interval Units", Conv::Text},
    {"Reference Standard", Conv::Flag},
    {"Revision Date", Conv::Date},
}};
// Positions in kColumns, used to index feeds and as the target of cellOf. Moving or inserting an
// entry above one of them means changing the number here as well.
constexpr int kManufacturer = 0, kModel = 1, kSerial = 6, kControl = 7, kRecallInterval = 16,
              kRevisionDate = 19;
// These two positions choose which cells are checked as a number and as a date, so a shifted table
// stops the build instead of checking the wrong cells. The other four positions have to be kept in
// step by hand.
static_assert(std::string_view(kColumns[kRecallInterval].name) == "Recall Interval");
static_assert(std::string_view(kColumns[kRevisionDate].name) == "Revision Date");

// AddNew and AddReplacing both store the row and differ in how it is reported at the end. SkipRow
// goes on with the next record, while StopImport ends the run.
enum class DuplicateOutcome { AddNew, AddReplacing, SkipRow, StopImport };

QString overwriteTail(const QString& replaced) {
    return replaced + kCrLf + kCrLf + QStringLiteral("Press No to preserve the existing item.") +
           kCrLf + QStringLiteral("Press Cancel if you want to stop the import.");
}

// Whether an item of the database that the import item matches (named from
// the start of the question) is overwritten; Yes without asking when the run
// overwrites.
MsgAnswer overwriteItem(const ImportRun& run, const QString& existing) {
    // Answering Yes here makes an overwriting run take the same path as a user who agrees to each
    // question, including the deletion of the old item's parameters.
    if (run.overwrite)
        return MsgAnswer::Yes;
    return MsgBox(existing + QStringLiteral(" already exists in the database.") + kCrLf +
                      QStringLiteral("Do you want to overwrite it?") + kCrLf +
                      overwriteTail(QStringLiteral("If so, the item will be replaced with the "
                                                   "import item and its parameter data will be "
                                                   "deleted.")),
                  MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Overwrite Item?"));
}

}  // namespace

ImportRunResult importItems(const QString& path, const ImportSourceRows& source,
                            const ImportAssignments& assignments, const ImportRun& run) {
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadWrite);
    if (!importTargetOpen(db, QStringLiteral("The instrument database"), path))
        return {};
    QStringList targets;
    for (const ItemImportColumn& c : kColumns)
        targets << QLatin1String(c.name);
    // Holds, for each target in kColumns order, the source column that feeds it, or a negative
    // number when none does. cellOf turns the latter into an empty string, so unassigned targets
    // need no special case further on.
    const QList<int> feeds = feedingColumns(source, assignments, targets);
    auto cellOf = [&](int row, int target) {
        const int c = feeds[target];
        return c < 0 ? QString() : source.cell(row, c);
    };
    // Declared outside the row loop so that one object serves the whole run and not a single row.
    YesNoWarning yesNo;

    // The first item found by the lookup, not among those already chosen.
    auto firstItem = [&](const QString& where, QVariantList values, const QList<qint32>& besides,
                         UnitsDatabaseResult& r) -> qint32 {
        // The condition brings its own placeholders and each excluded item adds one more, so the
        // values are appended in the same order. The list is taken by value, which leaves the
        // caller's copy as it was.
        QString sql = QStringLiteral("SELECT [Item Index] FROM [Instruments] WHERE ") + where;
        for (qint32 i : besides) {
            sql += QStringLiteral(" AND [Item Index] <> ?");
            values << i;
        }
        QList<QSqlRecord> rows;
        r = db.exec(sql + QStringLiteral(" ORDER BY [Item Index] LIMIT 1"), values, &rows);
        // No match and a failed query can both come back as -1, so the caller has to look at r to
        // tell them apart. An index of 0 is a valid match, hence the tests for >= 0.
        return rows.isEmpty() ? -1 : rows.first().value(0).toInt();
    };

    // The decision for one row; replaced receives the items to delete.
    auto resolve = [&](int r, QList<qint32>& replaced, UnitsDatabaseResult& lookup) {
        const QString m = cellOf(r, kManufacturer), model = cellOf(r, kModel),
                      serial = cellOf(r, kSerial), control = cellOf(r, kControl);
        // First stage, run only for a row that has a control number. An empty one would otherwise
        // be looked up as if it identified an item.
        if (!control.isEmpty()) {
            QVariantList v;
            const QString where =
                identificationCondition(QStringLiteral("Control Number"), control, v);
            if (const qint32 a = firstItem(where, v, {}, lookup); a >= 0) {
                const MsgAnswer answer = overwriteItem(
                    run, QStringLiteral("An item with the same control number as the import "
                                        "item ") +
                             m + QLatin1Char('/') + model);
                if (answer == MsgAnswer::Cancel)
                    return DuplicateOutcome::StopImport;
                // No keeps the existing item but does not skip the row: the second stage still
                // decides. Since the item is then not in replaced, that stage can find it again
                // and ask about it by manufacturer and model.
                if (answer == MsgAnswer::Yes)
                    replaced << a;
            }
            // A failed lookup skips the block above with -1 and is caught here, before the second
            // lookup overwrites the result.
            if (!lookup.ok())
                return DuplicateOutcome::StopImport;
        }
        // Built step by step: each condition appends its value in turn.
        QVariantList v;
        QString where = identificationCondition(QStringLiteral("Manufacturer"), m, v);
        where += QStringLiteral(" AND ") +
                 identificationCondition(QStringLiteral("Model Number"), model, v);
        where += QStringLiteral(" AND ") +
                 identificationCondition(QStringLiteral("Serial Number"), serial, v);
        // Items already chosen are left out, so nobody is asked twice about one they agreed to
        // replace. If the control number matches item 12 and the manufacturer, model and serial
        // number match item 30, two Yes answers leave 12 and 30 in replaced.
        if (const qint32 b = firstItem(where, v, replaced, lookup); b >= 0) {
            const QString named =
                serial.isEmpty() ? QStringLiteral("The item ") + m + QStringLiteral(" / ") + model
                                 : QStringLiteral("The item ") + m + QLatin1Char('/') + model +
                                       QLatin1Char('/') + serial;
            const MsgAnswer answer = overwriteItem(run, named);
            if (answer == MsgAnswer::Cancel)
                return DuplicateOutcome::StopImport;
            // Here No drops the whole row. An item agreed to in the first stage survives too,
            // because replaced is only a list until the transaction runs.
            if (answer == MsgAnswer::No)
                return DuplicateOutcome::SkipRow;
            replaced << b;
        }
        if (!lookup.ok())
            return DuplicateOutcome::StopImport;
        return replaced.isEmpty() ? DuplicateOutcome::AddNew : DuplicateOutcome::AddReplacing;
    };

    // Only targets with a source column are checked, as there is no cell to read for the others.
    QList<ImportFieldCheck> checked;
    if (feeds[kRecallInterval] >= 0)
        checked.append({feeds[kRecallInterval], ImportFieldKind::WholeNumber});
    if (feeds[kRevisionDate] >= 0)
        checked.append({feeds[kRevisionDate], ImportFieldKind::Date});
    const QList<ImportFieldCheck> texts = importTextChecks(instrumentColumns(), targets, feeds);
    checked += texts;
    bool cut = false;
    // Runs before the first row is stored, so a refusal returns with the database unchanged. The
    // condition is the same one by which the row loop excludes a record, and the two should be
    // changed together. The call can also set cut, which textOf needs later.
    if (!importFieldsReadable(
            source, run, checked,
            [&](int r) {
                return !cellOf(r, kManufacturer).trimmed().isEmpty() &&
                       !cellOf(r, kModel).trimmed().isEmpty();
            },
            &cut))
        return {};
    // Captures cut by reference and reads it at each call, so it sees the outcome of the check
    // above. It is given the same list of text checks that the check used.
    auto textOf = [&](int target, const QString& text) {
        return importTextOfColumn(texts, feeds[target], text, cut);
    };

    const ImportLoopRules rules{QStringLiteral("Import Status"), QStringLiteral("item"),
                                QStringLiteral("items"), true};
    // Each row is looked up and stored before the next one starts. A record that repeats an
    // earlier one of the same import therefore finds that item in the database, and a failure at
    // record 5 leaves the rows stored before it in place.
    return runImportRows(run, rules, [&](int r, QString& failure) {
        const QString m = cellOf(r, kManufacturer), model = cellOf(r, kModel);
        if (m.trimmed().isEmpty() || model.trimmed().isEmpty()) {
            return askContinueWithout(
                       QStringLiteral("Both a manufacturer and model number are needed to import "
                                      "the ") +
                       QStringLiteral("item in record ") + QString::number(r) + QLatin1Char('.') +
                       kCrLf + QStringLiteral("Do you want to continue?") + kCrLf + kCrLf +
                       QStringLiteral("If so, the import will continue ") +
                       QStringLiteral("with this record excluded.  If not, the import will be "
                                      "canceled."))
                       ? ImportRowOutcome::Skipped
                       : ImportRowOutcome::MissingFieldsCancel;
        }
        QList<qint32> replaced;
        UnitsDatabaseResult lookup;
        const DuplicateOutcome decision = resolve(r, replaced, lookup);
        // Must come before the tests of decision: resolve reports a failed lookup as StopImport
        // too, and would otherwise end the run quietly, without the message.
        if (!lookup.ok()) {
            failure = QStringLiteral("The item ") + m + QLatin1Char('/') + model +
                      QStringLiteral(" in record ") + QString::number(r) +
                      QStringLiteral(" could not be looked up:") + kCrLf + lookup.description;
            return ImportRowOutcome::Failed;
        }
        if (decision == DuplicateOutcome::StopImport)
            return ImportRowOutcome::StopQuiet;
        if (decision == DuplicateOutcome::SkipRow)
            return ImportRowOutcome::Skipped;

        // Both lists get one entry for each of the 20 targets, assigned or not, so the column
        // names and the placeholders always match in number and order. All conversion is finished
        // before the transaction, which is left with the deletes and the insert.
        QStringList names;
        QVariantList values;
        for (int t = 0; t < int(kColumns.size()); ++t) {
            const ItemImportColumn& c = kColumns[t];
            const QString text = cellOf(r, t);
            names << QLatin1Char('[') + QLatin1String(c.name) + QLatin1Char(']');
            switch (c.conv) {
                case Conv::Text:
                    values << textOf(t, text);
                    break;
                case Conv::WholeNumber:
                    values << importFieldValue(text, ImportFieldKind::WholeNumber,
                                               source.plainNumbers);
                    break;
                case Conv::Flag:
                    // A yes is stored as -1, not 1, so code that reads the column should test for
                    // a value other than 0.
                    values << (yesNo.read(text, assignedSource(assignments, QLatin1String(c.name)))
                                   ? -1
                                   : 0);
                    break;
                case Conv::Date:
                    values << importDateValue(source, feeds[t], r, run);
                    break;
            }
        }
        const UnitsDatabaseResult w = db.transaction([&] {
            for (qint32 old : replaced) {
                // The parameters go before the item they belong to, an order that also works where
                // the database enforces a reference between the two tables.
                for (const char* table : {"Parameters", "Instruments"}) {
                    if (UnitsDatabaseResult d =
                            db.exec(QStringLiteral("DELETE FROM [") + QLatin1String(table) +
                                        QStringLiteral("] WHERE [Item Index] = ?"),
                                    {old});
                        !d.ok())
                        return d;
                }
            }
            // Twenty values give nineteen times "?, " and a final "?". The values are bound, not
            // written into the statement, so quotes in a cell need no escaping.
            return db.exec(QStringLiteral("INSERT INTO [Instruments] (") +
                               names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                               QStringLiteral("?, ").repeated(values.size() - 1) +
                               QStringLiteral("?)"),
                           values);
        });
        if (!w.ok()) {
            failure = QStringLiteral("The item ") + m + QLatin1Char('/') + model +
                      QStringLiteral(" in record ") + QString::number(r) +
                      QStringLiteral(" could not be stored:") + kCrLf + w.description;
            return ImportRowOutcome::Failed;
        }
        // A row that replaced something is stored like a new one but reported as Uncounted, even
        // when it took the place of two items.
        return decision == DuplicateOutcome::AddNew ? ImportRowOutcome::Counted
                                                    : ImportRowOutcome::Uncounted;
    });
}
