// The parameter import: each row of the range becomes a `Parameters` row of
// the current item. A row of the same name and qualifiers is rewritten in
// place, so that it keeps its "Parameter Index" (analyses name it) and the
// columns the import does not write.
#include <QSqlRecord>
#include <array>
#include <map>

#include "data/DataImportRows.h"
#include "data/DatabaseConnection.h"
#include "data/DatabaseSchema.h"
#include "data/ParameterRecordStore.h"
#include "platform/UiServices.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The kind decides both the check before the run and the conversion in a row. Number,
// SmallWholeNumber and Date fields must be readable and Text fields must fit their column; a Flag
// is not checked, since an unknown text is imported as No with a warning.
enum class Conv { Text, Number, Flag, SmallWholeNumber, Date };

// An entry's position is the index that feeds, plans and the imported part of values share. The
// first three entries have to stay the name and the two qualifiers, because the row handler reads
// them as targets 0, 1 and 2.
struct ParameterImportColumn {
    const char* target;  // the cross reference's name
    const char* column;  // the `Parameters` column
    Conv conv;
};

// In this order a source column feeds its first target.
constexpr std::array<ParameterImportColumn, 48> kColumns = {{
    {"Parameter Name", "Parameter Name", Conv::Text},
    {"Qualifier 1", "Qualifier 1", Conv::Text},
    {"Qualifier 2", "Qualifier 2", Conv::Text},
    {"Measurement Area", "Measurement Area", Conv::Text},
    {"Nominal Value", "Nominal Value", Conv::Number},
    {"Nominal Units", "Nominal Units", Conv::Text},
    {"Tolerance Units", "Offset Units", Conv::Text},
    {"Tolerance Category", "Tolerance Category", Conv::Text},
    {"Symmetric Specs", "Symmetric Specs", Conv::Flag},
    {"Spec Option", "Spec Option", Conv::SmallWholeNumber},
    {"Lower Fixed", "Lower Fixed Offset", Conv::Number},
    {"Upper Fixed", "Upper Fixed Offset", Conv::Number},
    {"Lower Range Limit", "Lower Range Limit", Conv::Number},
    {"Upper Range Limit", "Upper Range Limit", Conv::Number},
    {"Full Scale", "Full Scale", Conv::Number},
    {"Lower % of Reading", "Lower % of Reading", Conv::Number},
    {"Upper % of Reading", "Upper % of Reading", Conv::Number},
    {"Lower % of Range", "Lower % of Range", Conv::Number},
    {"Upper % of Range", "Upper % of Range", Conv::Number},
    {"Lower % of Scale", "Lower % of Scale", Conv::Number},
    {"Upper % of Scale", "Upper % of Scale", Conv::Number},
    {"Physical Limit", "Physical Limit", Conv::Number},
    {"Resolution Type", "Resolution Type", Conv::SmallWholeNumber},
    {"Resolution Limit", "Resolution Limit", Conv::Number},
    {"Resolution Digits", "Resolution Digits", Conv::SmallWholeNumber},
    {"Resolution Confidence", "Resolution Confidence", Conv::Number},
    {"Resolution Increment", "Resolution Increment", Conv::Number},
    {"Resolution Units Index", "Resolution Units Index", Conv::SmallWholeNumber},
    {"Test Multiplier", "Test Multiplier", Conv::Number},
    {"Adj Multiplier", "Adj Multiplier", Conv::Number},
    {"Sig Multiplier", "Sig Multiplier", Conv::Number},
    {"Cal /Test Interval", "Cal /Test Interval", Conv::Number},
    {"Interval Units", "Interval Units", Conv::Text},
    {"Reliability Model", "Reliability Model", Conv::Text},
    {"a", "a", Conv::Number},
    {"b", "b", Conv::Number},
    {"c", "c", Conv::Number},
    {"EOP", "EOP", Conv::Number},
    {"AOP", "AOP", Conv::Number},
    {"BOP", "BOP", Conv::Number},
    {"Coverage Factor", "Coverage Factor", Conv::Number},
    {"Standard Uncertainty", "Bias Uncertainty", Conv::Number},
    {"Expanded Uncertainty", "Error Limits", Conv::Number},
    {"Sample Size", "Sample Size", Conv::Number},
    {"Confidence Level", "Confidence Level", Conv::Number},
    {"Bias Offset", "Bias Offset", Conv::Number},
    {"Analysis Category", "Analysis Category", Conv::Text},
    {"Revision Date", "Revision Date", Conv::Date},
}};

// A parameter's name and qualifiers, compared as the database compares
// names: letter case aside, a missing value as the empty text.
using ParameterKey = std::array<QString, 3>;
// Orders by name, then by each qualifier. {"Length", "X", ""} and {"length", "x", ""} are neither
// less than the other, so the map holds them as one parameter.
struct ParameterKeyLess {
    bool operator()(const ParameterKey& a, const ParameterKey& b) const {
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (const int c = a[i].compare(b[i], Qt::CaseInsensitive); c != 0)
                return c < 0;
        }
        return false;
    }
};
// The item's parameters by key, each with its "Parameter Index".
using ParameterKeys = std::map<ParameterKey, QVariant, ParameterKeyLess>;

// Kept in the order of kColumns, so that entry t of what feedingColumns returns belongs to
// kColumns[t].
QStringList importTargets() {
    QStringList out;
    for (const ParameterImportColumn& c : kColumns)
        out << QLatin1String(c.target);
    return out;
}

}  // namespace

// Goes from the table's column back to the cross reference's name: "Offset Units" gives "Tolerance
// Units". The comparison is exact, letter case included, and a column outside kColumns comes back
// unchanged.
QString parameterImportTarget(const QString& column) {
    for (const ParameterImportColumn& c : kColumns) {
        if (column == QLatin1String(c.column))
            return QLatin1String(c.target);
    }
    return column;
}

// Finds the item, maps source columns to targets and checks the fields of all named rows before it
// opens the transaction, so a refused field ends the import with nothing to undo. Then it reads
// the stored keys, prepares both statements and leaves the loop to runImportRows, which calls
// handle for a row and keep at the end.
ImportRunResult importParameters(const QString& path, const ItemRecord& item,
                                 const ImportSourceRows& source,
                                 const ImportAssignments& assignments, const ImportRun& run) {
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadWrite);
    if (!importTargetOpen(db, QStringLiteral("The instrument database"), path))
        return {};
    auto tellUnread = [&](const UnitsDatabaseResult& r, const QString& what) {
        MsgBox(QStringLiteral("The instrument database ") + path + what + kCrLf + r.description +
                   kCrLf + QStringLiteral("Nothing was imported."),
               MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Import Failed"));
    };
    // A parameter without its item would be an orphan that no list shows.
    QList<QSqlRecord> found;
    // A negative index is not looked up: found stays empty, and the message below covers it
    // together with an index the table does not hold.
    if (item.ItemIndex >= 0) {
        if (const UnitsDatabaseResult r =
                db.exec(QStringLiteral("SELECT 1 FROM [Instruments] WHERE [Item Index] = ?"),
                        {item.ItemIndex}, &found);
            !r.ok()) {
            tellUnread(r, QStringLiteral(" could not be read for the import:"));
            return {};
        }
    }
    if (found.isEmpty()) {
        MsgBox(QStringLiteral("The item ") + item.Manufacturer + QLatin1Char('/') +
                   item.ModelNumber +
                   QStringLiteral(" is not in the instrument database, so no parameter can be "
                                  "imported for it.") +
                   kCrLf + QStringLiteral("Add the item to the database first."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Import Failed"));
        return {};
    }

    const QList<int> feeds = feedingColumns(source, assignments, importTargets());
    auto cellOf = [&](int row, int target) {
        // An unfed target reads as empty text. With no source column for the name, every row
        // counts as nameless: the check passes over it and the handler asks about it.
        const int c = feeds[target];
        return c < 0 ? QString() : source.cell(row, c);
    };
    QList<ImportFieldCheck> checked;
    for (int t = 0; t < int(kColumns.size()); ++t) {
        // These entries come before the text checks appended below, so within a row an unreadable
        // number is reported before an overlong text.
        if (feeds[t] >= 0 && kColumns[t].conv == Conv::Number)
            checked.append({feeds[t], ImportFieldKind::Number});
        else if (feeds[t] >= 0 && kColumns[t].conv == Conv::SmallWholeNumber)
            checked.append({feeds[t], ImportFieldKind::SmallWholeNumber});
        else if (feeds[t] >= 0 && kColumns[t].conv == Conv::Date)
            checked.append({feeds[t], ImportFieldKind::Date});
    }
    QStringList columns;
    for (const ParameterImportColumn& c : kColumns)
        columns << QLatin1String(c.column);
    // The limits are looked up by the table's own column names, not by the targets: the text for
    // "Tolerance Units" is measured against "Offset Units".
    const QList<ImportFieldCheck> texts = importTextChecks(parameterColumns(), columns, feeds);
    checked += texts;
    bool cut = false;
    // A row without a name is left out because the handler does not store it. Both places use the
    // same trimmed test and have to agree, or a row could be written unchecked. cut becomes true
    // only when the user accepts shortened texts.
    if (!importFieldsReadable(
            source, run, checked, [&](int r) { return !cellOf(r, 0).trimmed().isEmpty(); }, &cut))
        return {};
    auto textOf = [&](int target, const QString& text) {
        return importTextOfColumn(texts, feeds[target], text, cut);
    };

    // The run is one transaction: one sync of the file instead of one a row,
    // and a failure or a kill part way leaves the rows that were there. Its
    // write lock keeps the item's keys, read once here, true for the run.
    if (const UnitsDatabaseResult r = db.begin(); !r.ok()) {
        tellUnread(r, QStringLiteral(" could not be written for the import:"));
        ImportRunResult out;
        out.failed = true;
        return out;
    }
    // Texts are compared as they stand, without trimming, so "Length" and "Length " are two keys.
    ParameterKeys keys;
    {
        QList<QSqlRecord> stored;
        if (const UnitsDatabaseResult r = db.exec(
                QStringLiteral("SELECT [Parameter Index], [Parameter Name], [Qualifier 1], "
                               "[Qualifier 2] FROM [Parameters] WHERE [Item Index] = ? "
                               "ORDER BY [Parameter Index]"),
                {item.ItemIndex}, &stored);
            !r.ok()) {
            // Ends the transaction before the message box, so that the write lock is not held
            // while the box waits for an answer.
            db.rollback();
            tellUnread(r, QStringLiteral(" could not be read for the import:"));
            return {};
        }
        // The first row of a key wins, as the lowest index did.
        for (const QSqlRecord& row : stored)
            keys.emplace(ParameterKey{row.value(1).toString(), row.value(2).toString(),
                                      row.value(3).toString()},
                         row.value(0));
    }

    // Lives outside the handler, so that the warning about an odd yes/no text comes once in the
    // run and not once a row.
    YesNoWarning yesNo;

    // Every row writes the same columns: the statements are made once.
    QList<QPair<QString, QVariant>> values = {
        {QStringLiteral("Manufacturer"), item.Manufacturer},
        {QStringLiteral("Model Number"), item.ModelNumber},
        {QStringLiteral("Option"), item.Option},
        {QStringLiteral("Description"), item.Description},
        {QStringLiteral("Serial Number"), item.SerialNumber},
        {QStringLiteral("Control Number"), item.ControlNumber},
    };
    // Six item fields come first, so target t sits at values[6 + t]: "Qualifier 1", target 1, is
    // values[7]. The code below counts from firstImported and not from a fixed 6.
    const qsizetype firstImported = values.size();
    for (const ParameterImportColumn& c : kColumns)
        values.append({QLatin1String(c.column), QVariant()});
    values.append({QStringLiteral("Resolution Increment Entered"), 0});
    const QList<int> limits = parameterTextLimits(values);
    QStringList names;
    for (const auto& value : values)
        names << QLatin1Char('[') + value.first + QLatin1Char(']');
    // One placeholder for the item's index and one for each entry of values. RETURNING hands back
    // the new parameter's index, which the handler files under its key.
    DatabaseConnection::Statement insert(
        db, QStringLiteral("INSERT INTO [Parameters] ([Item Index], ") +
                names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?") +
                QStringLiteral(", ?").repeated(values.size()) +
                QStringLiteral(") RETURNING [Parameter Index]"));
    // The join puts " = ?, " between the names and the tail completes the last one: [A] = ?, [B] =
    // ? WHERE. The item's index is not among the columns set.
    DatabaseConnection::Statement update(
        db, QStringLiteral("UPDATE [Parameters] SET ") + names.join(QStringLiteral(" = ?, ")) +
                QStringLiteral(" = ? WHERE [Parameter Index] = ?"));
    // A column that no source column feeds has the same value in every row:
    // it is converted once, here, and stays bound.
    struct ColumnPlan {
        bool fed = false;
        QVariant fixed;
        QString source;  // the source column, for a yes/no warning
    };
    std::array<ColumnPlan, kColumns.size()> plans;
    for (int t = 0; t < int(kColumns.size()); ++t) {
        ColumnPlan& p = plans[t];
        p.fed = feeds[t] >= 0;
        if (p.fed) {
            if (kColumns[t].conv == Conv::Flag)
                p.source = assignedSource(assignments, QLatin1String(kColumns[t].target));
            continue;
        }
        switch (kColumns[t].conv) {
            case Conv::Text:
                p.fixed = QString();
                break;
            case Conv::Number:
                p.fixed = importFieldValue(QString(), ImportFieldKind::Number, source.plainNumbers);
                break;
            case Conv::Flag:
                // Empty text is one of the known no words, so an unfed flag is stored as 0; a yes
                // is stored as -1.
                p.fixed = importYesNo(QString()) ? -1 : 0;
                break;
            case Conv::SmallWholeNumber:
                p.fixed = int(importFieldValue(QString(), ImportFieldKind::SmallWholeNumber,
                                               source.plainNumbers));
                break;
            case Conv::Date:
                // Column -1 makes importDateValue return run.today without reading a cell, so with
                // no source column each parameter written gets that day as its "Revision Date".
                p.fixed = importDateValue(source, -1, run.first, run);
                break;
        }
        values[firstImported + t].second = p.fixed;
    }
    // The values a row binds, in the statements' order: the insert's take the
    // item's index first, the update's the parameter's index last. A row
    // writes its own values into the one it runs.
    QVariantList insertBound(values.size() + 1), updateBound(values.size() + 1);
    insertBound[0] = item.ItemIndex;
    // Entry i of values is place i + 1 of the insert but place i of the update. The item's fields
    // and the unfed columns are bound here for good.
    for (qsizetype i = 0; i < values.size(); ++i)
        insertBound[i + 1] = updateBound[i] = values[i].second;

    // The false is read as quietStopSummarises: a Cancel at the overwrite question ends the run
    // without a count of what was imported.
    const ImportLoopRules rules{QStringLiteral("Data Import"), QStringLiteral("parameter"),
                                QStringLiteral("parameters"), false};
    // An empty answer means the rows were committed. A refused commit is rolled back here, because
    // keepRun then tells the user that the database is as it was.
    const auto keep = [&db] {
        const UnitsDatabaseResult r = db.commit();
        if (r.ok())
            return QString();
        db.rollback();
        return r.description;
    };
    // Handles one row and tells runImportRows how to go on. failure is filled only together with
    // Failed, and rows stored earlier wait in the open transaction for keep.
    const auto handle = [&](int r, QString& failure) {
        const QString name = cellOf(r, 0), q1 = cellOf(r, 1), q2 = cellOf(r, 2);
        if (name.trimmed().isEmpty()) {
            return askContinueWithout(
                       QStringLiteral("A parameter name is needed to import the ") +
                       QStringLiteral("parameter in record ") + QString::number(r) +
                       QLatin1Char('.') + kCrLf + QStringLiteral("Do you want to continue?") +
                       kCrLf + kCrLf + QStringLiteral("If so, the import will continue ") +
                       QStringLiteral("with this record excluded.  If not, the import will be "
                                      "canceled."))
                       ? ImportRowOutcome::Skipped
                       : ImportRowOutcome::MissingFieldsCancel;
        }
        ParameterKey key{name, q1, q2};
        // lower_bound gives the entry with this key or the place where it belongs. That entry is
        // not less than the key, so if the key is not less than it either, they are equal. The
        // iterator is used again below, for the stored index on a rewrite and as the hint on an
        // insert.
        const auto existing = keys.lower_bound(key);
        const bool replace = existing != keys.end() && !keys.key_comp()(key, existing->first);
        // With run.overwrite set, a stored parameter is rewritten without a question. Otherwise No
        // leaves this row out, and Cancel ends the run with the rows before it kept.
        if (replace && !run.overwrite) {
            const MsgAnswer a = MsgBox(
                QStringLiteral("The parameter ") + name + QLatin1Char('/') + q1 + QLatin1Char('/') +
                    q2 + kCrLf +
                    QStringLiteral(" already exists in the database.  Do you want to overwrite "
                                   "it?") +
                    kCrLf +
                    QStringLiteral("If so, the parameter will be replaced with the imported "
                                   "parameter.") +
                    kCrLf + kCrLf + QStringLiteral("Press Cancel if you want to stop the import."),
                MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Overwrite Parameter?"));
            if (a == MsgAnswer::Cancel)
                return ImportRowOutcome::StopQuiet;
            if (a == MsgAnswer::No)
                return ImportRowOutcome::Skipped;
        }

        QVariantList& bound = replace ? updateBound : insertBound;
        // The first imported column is at 6 in the update's list and at 7 in the insert's, behind
        // the item's index.
        const qsizetype at = replace ? firstImported : firstImported + 1;
        for (int t = 0; t < int(kColumns.size()); ++t) {
            const ColumnPlan& p = plans[t];
            // An unfed column keeps the value bound before the loop. The fed ones are all written
            // again for each row, so no value of the row before remains.
            if (!p.fed)
                continue;
            // The value goes to two places: into values, where the length test below reads it, and
            // into bound, which the statement runs with.
            QVariant& v = values[firstImported + t].second;
            const QString text = source.cell(r, feeds[t]);
            switch (kColumns[t].conv) {
                case Conv::Text:
                    v = textOf(t, text);
                    break;
                case Conv::Number:
                    v = importFieldValue(text, ImportFieldKind::Number, source.plainNumbers);
                    break;
                case Conv::Flag:
                    v = yesNo.read(text, p.source) ? -1 : 0;
                    break;
                case Conv::SmallWholeNumber:
                    // A half goes to the even number: 2.5 is stored as 2 and 3.5 as 4. The check
                    // before the run has refused numbers outside -32768 to 32767.
                    v = int(importFieldValue(text, ImportFieldKind::SmallWholeNumber,
                                             source.plainNumbers));
                    break;
                case Conv::Date:
                    // A fed but empty date gives a missing value, not the run's day as an unfed
                    // column does.
                    v = importDateValue(source, feeds[t], r, run);
                    break;
            }
            bound[at + t] = v;
        }
        // Tested before the statement runs, so an overlong text stops the import with nothing of
        // this row written.
        if (const QString why = overlongParameterText(values, limits); !why.isEmpty()) {
            failure = QStringLiteral("The parameter ") + name + QStringLiteral(" in record ") +
                      QString::number(r) + QStringLiteral(" could not be stored:") + kCrLf + why;
            return ImportRowOutcome::Failed;
        }
        // One statement a row: it lands whole or, refused, leaves nothing of
        // itself and the rows before it as they were.
        UnitsDatabaseResult w;
        if (replace) {
            bound.back() = existing->second;
            w = update.exec(bound);
        } else {
            QList<QSqlRecord> added;
            w = insert.exec(bound, &added);
            // The new key joins the map so that a later row can meet it: if record 3 adds "Length"
            // and record 9 holds "length" with the same qualifiers, record 9 rewrites the row that
            // record 3 added. key is moved from here and must not be read afterwards.
            if (w.ok() && !added.isEmpty())
                keys.emplace_hint(existing, std::move(key), added.first().value(0));
        }
        if (!w.ok()) {
            failure = QStringLiteral("The parameter ") + name + QStringLiteral(" in record ") +
                      QString::number(r) + QStringLiteral(" could not be stored:") + kCrLf +
                      w.description;
            return ImportRowOutcome::Failed;
        }
        return ImportRowOutcome::Counted;
    };
    return runImportRows(run, rules, handle, keep);
}
