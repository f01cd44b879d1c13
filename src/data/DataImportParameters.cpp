// The parameter import: each row of the range becomes a `Parameters` row of
// the current item. A row of the same name and qualifiers is rewritten in
// place, so that it keeps its "Parameter Index" (analyses name it) and the
// columns the import does not write.
#include <QSqlRecord>
#include <array>

#include "data/DataImportRows.h"
#include "data/DatabaseConnection.h"
#include "data/InstrumentQueries.h"
#include "data/ParameterRecordStore.h"
#include "platform/UiServices.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

enum class Conv { Text, Number, Flag, LeadingInteger, RoundedInteger, Date };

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
    {"Spec Option", "Spec Option", Conv::LeadingInteger},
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
    {"Resolution Type", "Resolution Type", Conv::LeadingInteger},
    {"Resolution Limit", "Resolution Limit", Conv::Number},
    {"Resolution Digits", "Resolution Digits", Conv::LeadingInteger},
    {"Resolution Confidence", "Resolution Confidence", Conv::Number},
    {"Resolution Increment", "Resolution Increment", Conv::Number},
    {"Resolution Units Index", "Resolution Units Index", Conv::RoundedInteger},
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

QStringList importTargets() {
    QStringList out;
    for (const ParameterImportColumn& c : kColumns)
        out << QLatin1String(c.target);
    return out;
}

}  // namespace

QString parameterImportTarget(const QString& column) {
    for (const ParameterImportColumn& c : kColumns) {
        if (column == QLatin1String(c.column))
            return QLatin1String(c.target);
    }
    return column;
}

ImportRunResult importParameters(const QString& path, const ItemRecord& item,
                                 const ImportSourceRows& source,
                                 const ImportAssignments& assignments, const ImportRun& run) {
    DatabaseConnection db(path, DatabaseConnection::Mode::ReadWrite);
    if (!importTargetOpen(db, QStringLiteral("The instrument database"), path))
        return {};
    // A parameter without its item would be an orphan that no list shows.
    QList<QSqlRecord> found;
    if (item.ItemIndex >= 0) {
        if (const UnitsDatabaseResult r =
                db.exec(QStringLiteral("SELECT 1 FROM [Instruments] WHERE [Item Index] = ?"),
                        {item.ItemIndex}, &found);
            !r.ok()) {
            MsgBox(QStringLiteral("The instrument database ") + path +
                       QStringLiteral(" could not be read for the import:") + kCrLf +
                       r.description + kCrLf + QStringLiteral("Nothing was imported."),
                   MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Import Failed"));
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
        const int c = feeds[target];
        return c < 0 ? QString() : source.cell(row, c);
    };
    YesNoWarning yesNo;

    const ImportLoopRules rules{QStringLiteral("Data Import"), QStringLiteral("parameter"),
                                QStringLiteral("parameters"), false};
    return runImportRows(run, rules, [&](int r, QString& failure) {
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
        // Built step by step: each condition appends its value in turn.
        QVariantList keys = {item.ItemIndex};
        QString where = QStringLiteral("[Item Index] = ?");
        where += QStringLiteral(" AND ") +
                 identificationCondition(QStringLiteral("Parameter Name"), name, keys);
        where += QStringLiteral(" AND ") +
                 identificationCondition(QStringLiteral("Qualifier 1"), q1, keys);
        where += QStringLiteral(" AND ") +
                 identificationCondition(QStringLiteral("Qualifier 2"), q2, keys);
        QList<QSqlRecord> existing;
        if (const UnitsDatabaseResult l =
                db.exec(QStringLiteral("SELECT [Parameter Index] FROM [Parameters] WHERE ") +
                            where + QStringLiteral(" ORDER BY [Parameter Index] LIMIT 1"),
                        keys, &existing);
            !l.ok()) {
            failure = QStringLiteral("The parameter ") + name + QStringLiteral(" in record ") +
                      QString::number(r) + QStringLiteral(" could not be looked up:") + kCrLf +
                      l.description;
            return ImportRowOutcome::Failed;
        }
        const bool replace = !existing.isEmpty();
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

        QList<QPair<QString, QVariant>> values = {
            {QStringLiteral("Manufacturer"), item.Manufacturer},
            {QStringLiteral("Model Number"), item.ModelNumber},
            {QStringLiteral("Option"), item.Option},
            {QStringLiteral("Description"), item.Description},
            {QStringLiteral("Serial Number"), item.SerialNumber},
            {QStringLiteral("Control Number"), item.ControlNumber},
        };
        for (int t = 0; t < int(kColumns.size()); ++t) {
            const ParameterImportColumn& c = kColumns[t];
            const QString text = cellOf(r, t);
            QVariant v;
            switch (c.conv) {
                case Conv::Text:
                    v = text;
                    break;
                case Conv::Number:
                    v = importNumber(text);
                    break;
                case Conv::Flag:
                    v = yesNo.read(text, assignedSource(assignments, QLatin1String(c.target))) ? -1
                                                                                               : 0;
                    break;
                case Conv::LeadingInteger:
                    v = int(importLeadingInteger(text));
                    break;
                case Conv::RoundedInteger:
                    v = int(importRoundedInteger(text));
                    break;
                case Conv::Date:
                    v = importDate(text, run, r).toString(Qt::ISODate);
                    break;
            }
            values.append({QLatin1String(c.column), v});
        }
        values.append({QStringLiteral("Resolution Increment Entered"), 0});
        if (const QString why = overlongParameterText(values); !why.isEmpty()) {
            failure = QStringLiteral("The parameter ") + name + QStringLiteral(" in record ") +
                      QString::number(r) + QStringLiteral(" could not be stored:") + kCrLf + why;
            return ImportRowOutcome::Failed;
        }
        const UnitsDatabaseResult w = db.transaction([&] {
            QStringList names;
            QVariantList bound;
            for (const auto& [column, value] : values) {
                names << QLatin1Char('[') + column + QLatin1Char(']');
                bound << value;
            }
            if (replace) {
                bound << existing.first().value(0);
                return db.exec(QStringLiteral("UPDATE [Parameters] SET ") +
                                   names.join(QStringLiteral(" = ?, ")) +
                                   QStringLiteral(" = ? WHERE [Parameter Index] = ?"),
                               bound);
            }
            bound.prepend(item.ItemIndex);
            return db.exec(QStringLiteral("INSERT INTO [Parameters] ([Item Index], ") +
                               names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?") +
                               QStringLiteral(", ?").repeated(values.size()) + QLatin1Char(')'),
                           bound);
        });
        if (!w.ok()) {
            failure = QStringLiteral("The parameter ") + name + QStringLiteral(" in record ") +
                      QString::number(r) + QStringLiteral(" could not be stored:") + kCrLf +
                      w.description;
            return ImportRowOutcome::Failed;
        }
        return ImportRowOutcome::Counted;
    });
}
