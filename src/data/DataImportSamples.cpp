/*
 * Plans and checks an import of sampled values without touching the worksheet. planSampleImport
 * turns the layout, the cross reference and the headings into pairs of source and worksheet
 * column; sampleImportRefusal then tries that plan on the rows and gives the words of a refusal,
 * or nothing. Source columns count from 0, worksheet columns from 1. sampleCellText prepares the
 * text of a cell, and no state is kept between calls.
 */
#include "data/DataImportSamples.h"

#include <QLocale>
#include <cmath>

#include "data/SourceFiles.h"
#include "platform/numbers/NumberText.h"

namespace {

// The order is the rule: the entry at index k stands for worksheet column k + 1, here and in
// kCells.
const QStringList kMeans = {QStringLiteral("Mean Value"), QStringLiteral("Mean Deviation"),
                            QStringLiteral("Standard Deviation"), QStringLiteral("Sample Size")};
const QStringList kCells = {QStringLiteral("Sampled Value"), QStringLiteral("Mean Deviation"),
                            QStringLiteral("Number Sampled")};

}  // namespace

SampleImportPlan planSampleImport(const QString& layout, const ImportAssignments& assignments,
                                  const QStringList& headings) {
    SampleImportPlan plan;
    const int columns = int(headings.size());
    if (layout == QLatin1String("Data") || layout == QLatin1String("Mixed")) {
        const QString measured = assignedSource(assignments, QStringLiteral("Measured Value"));
        const QString deviation =
            assignedSource(assignments, QStringLiteral("Deviation from Nominal"));
        // The order of the headings decides, not that of the cross reference. With headings B, A,
        // where A feeds the measured value and B the deviation, B goes to column 2 and A is noted
        // as left out. A heading assigned to both targets counts as the measured value.
        for (int c = 0; c < columns; ++c) {
            const QString& h = headings[c];
            const int target = !measured.isEmpty() && h == measured     ? 1
                               : !deviation.isEmpty() && h == deviation ? 2
                                                                        : 0;
            if (!target)
                continue;
            plan.copies.append({c, target});
            plan.activeColumn = target;
            plan.recompute = true;
            const QString other = target == 1 ? deviation : measured;
            if (!other.isEmpty() && other != h && headings.contains(other)) {
                plan.taken = h;
                plan.leftOut = other;
            }
            break;
        }
        return plan;
    }
    plan.recompute = true;
    if (layout == QLatin1String("Cells")) {
        // The target's place in the cross reference picks the source column.
        int positions[3] = {0, 0, 0};
        // Only the row's number counts, not the field assigned in it: "Number Sampled" in row 1
        // copies source column 0 to worksheet column 3.
        for (int r = 0; r < assignments.size(); ++r) {
            const qsizetype k = kCells.indexOf(assignments[r].first);
            if (k >= 0)
                positions[k] = r + 1;
        }
        for (int k = 0; k < 3; ++k) {
            if (positions[k] >= 1 && positions[k] <= columns)
                plan.copies.append({positions[k] - 1, k + 1});
        }
        return plan;
    }
    // "Means".
    QStringList names;
    for (const QString& t : kMeans)
        names << assignedSource(assignments, t);
    int matched[4] = {-1, -1, -1, -1};
    bool any = false;
    for (int c = 0; c < columns; ++c) {
        // An unassigned target has an empty name, which a blank heading would otherwise match.
        const qsizetype k = headings[c].isEmpty() ? -1 : names.indexOf(headings[c]);
        if (k >= 0 && matched[k] < 0) {
            matched[k] = c;
            any = true;
        }
    }
    // One match by name turns the fallback off for all four targets, and those unmatched stay
    // unfilled. Without any match, a source of two columns fills worksheet columns 1 and 2.
    for (int k = 0; k < 4; ++k) {
        const int source = any ? matched[k] : (k < columns ? k : -1);
        if (source >= 0)
            plan.copies.append({source, k + 1});
    }
    return plan;
}

QString sampledValuesStatus(int count) {
    return importedCountText(count, QStringLiteral("sampled value"),
                             QStringLiteral("sampled values"));
}

// Not a test for integers: "2.5" passes. Blank text does not, so a caller has to let it through
// first.
bool isWholeNumberField(const QString& text) {
    return importFieldNumber(text).has_value();
}

QString sampleCellText(const QString& text, bool plainNumbers) {
    if (!plainNumbers)
        return text;
    // Grouped digits are refused, so "1,234" stays as it is instead of becoming 1234.
    QLocale plain = QLocale::c();
    plain.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double v = plain.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(v))
        return text;
    QString regional = sheetNumberText(v);
    regional.replace(u'.', decimalSeparatorInUse());
    return regional;
}

std::optional<QString> sampleImportRefusal(const QString& layout, const SampleImportPlan& plan,
                                           const ImportAssignments& assignments,
                                           const ImportSourceRows& source) {
    // Without copies neither field is among the headings, so whichever is assigned can be named as
    // unknown.
    if (plan.copies.isEmpty() &&
        (layout == QLatin1String("Data") || layout == QLatin1String("Mixed"))) {
        for (const QString& target :
             {QStringLiteral("Measured Value"), QStringLiteral("Deviation from Nominal")}) {
            const QString field = assignedSource(assignments, target);
            if (!field.isEmpty())
                return QStringLiteral("The field \"%1\" assigned to \"%2\" is not a field of "
                                      "the source (its fields: %3).  Nothing was imported.")
                    .arg(field, target, source.headings.join(QStringLiteral(", ")));
        }
    }
    for (const SampleColumnCopy& copy : plan.copies) {
        for (int r = 1; r <= source.rowCount; ++r) {
            const QString cell = source.cell(r, copy.source).trimmed();
            if (!cell.isEmpty() && !isWholeNumberField(cell))
                return QStringLiteral("Row %1, field \"%2\": \"%3\" is not a number.  "
                                      "Nothing was imported.")
                    .arg(r)
                    .arg(source.headings.value(copy.source), cell);
        }
    }
    return std::nullopt;
}
