/*
 * Turns the figures of a computed analysis into display text for the summary at the head of the
 * report. PrintAnalysisResults clears the session's ReportTable, settles a value format and a
 * mean, then fills the table from the top down; the row counter it advances for the included
 * sources also decides where the total and time rows land. The analysis is read as const, so its
 * figures must be up to date before the call, and changes go to the session, such as the table,
 * its last row and the error flag. The correlated pairs and the results table take their source
 * names from the same function, which keeps the two in step.
 */
#include "reports/AnalysisResults.h"

#include <cmath>

#include "core/Distributions.h"
#include "core/MainScreenLogic.h"
#include "core/UncertaintyTypes.h"
#include "document/DistributionNames.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// Rows 0 to 11 of the main table are the error sources and row 12 is their total, so the loops
// over the sources stop before this index.
constexpr int kTotal = 12;
const QString kStudentsT = QStringLiteral("Student's t");
const QString kNormal = QStringLiteral("Normal");

// Halves go to the even integer.
long nearest(double x) {
    // lrint follows the rounding mode in force, which by default sends 2.5 to 2 and 3.5 to 4;
    // std::lround would give 3 and 4.
    return std::lrint(x);
}

// Indexed by the row of the main table, so the order must match the rows. These fixed names are
// the keys for the distribution lookup and are not printed; sourceName supplies the printed ones.
const char* const kTypeNames[12] = {"SU Bias",       "MTE Bias",         "SU Random",
                                    "MTE Random",    "SU Resolution",    "MTE Resolution",
                                    "Operator Bias", "Digital Sampling", "Computation",
                                    "Environmental", "Stress Response",  "Multivariate"};

// The stored figure is one more than the degrees of freedom printed: 10 prints as 9. Values up to
// 1 and from 5000 on print as infinite, and a row without uncertainty prints nothing.
QString degreesOfFreedomText(const Analysis& analysis, int k) {
    if (analysis.mainTable.rows[k].ErrorSourceStdUncertainty == 0.0)
        return QString();
    const double d = analysis.mainTable.rows[k].ErrorSourceDegFreedom;
    return d > 1.0 && d < 5000.0 ? formatNumber(d - 1.0, QStringLiteral("#,##0"))
                                 : QStringLiteral("infinite");
}

// The mean to print, the sample size n behind it, and the words that say where it came from. When
// defined is false the value is only a placeholder 0 and must not be printed or compared with the
// nominal value.
struct MeanValue {
    double value = 0;
    long n = 0;
    QString basis;
    bool defined = true;  // an SMPC result without the estimated value has none
};

// In place of a value that cannot be shown with the units' decimals.
const QString kTooManyDecimals =
    QStringLiteral("Uncertainty units are too small relative to the nominal units.");

// The value format: the total's decimals plus the units' digits; empty when
// that many decimals cannot be shown (the caller then prints its message).
QString valueFormat(const Analysis& analysis, bool& tooMany) {
    // With three decimals in the total's format and two units digits, the value is shown with five
    // decimals.
    const int decimals =
        DecimalPlacesOf(analysis.mainTable.rows[kTotal].ErrorSourceStdUncertaintyFormat) +
        analysis.records.SUParameter.UnitsDigits;
    // The flag is written on both paths, so the caller can test it without setting it first. It
    // has to be tested before the returned format is used.
    tooMany = decimals >= 30;
    return tooMany ? QString() : DecimalFormat(decimals);
}

// MeanOption[0] picks the source of the mean: 1 and 2 a measured sample, 3 the SMPC estimate, and
// any other value the computed value of the root variables.
MeanValue meanValue(const Analysis& analysis, const Session& session, const Settings& settings) {
    MeanValue m;
    const int source = analysis.mainTable.MeanOption[0];
    if (source == 1 || source == 2) {
        const int p = source;  // 1 the measuring, 2 the subject parameter
        m.value = analysis.samples.DataEntrySampleMean[p];
        // The flags are read at p - 1 while the other sample arrays are read at p. The flag
        // governs only the correction factor; the correction offset is added in either case.
        if (analysis.samples.DataEntryIncludeOffset[p - 1])
            m.value += analysis.samples.DataEntryCorrectionFactor[p];
        m.value += analysis.samples.DataEntryCorrectionOffset[p];
        // The count is stored as a floating-point number and is rounded here, because n later
        // yields the degrees of freedom n - 1.
        m.n = nearest(analysis.samples.DataEntrySampleCount[p]);
        // No sample, no mean.
        m.defined = m.n > 0;
        m.basis = settings.ReportNomenclature[source == 1 ? 3 : 9] + QStringLiteral(" Sample");
    } else if (source == 3) {
        // Without the estimated value nothing below is filled except the basis, so the report
        // still names the source beside an empty mean.
        m.defined = analysis.mainTable.UseEstimatedValue;
        if (analysis.mainTable.UseEstimatedValue) {
            // The sample size comes from the measuring sample for "Indirect" and "MTE" and from
            // the subject sample for "SU". With another configuration n stays 0, which makes
            // deviationText use the normal factor.
            m.value = session.SmpcEstimatedValue;
            if (analysis.mainTable.MeasurementConfiguration == QLatin1String("Indirect") ||
                analysis.mainTable.MeasurementConfiguration == QLatin1String("MTE"))
                m.n = nearest(analysis.samples.DataEntrySampleCount[1]);
            else if (analysis.mainTable.MeasurementConfiguration == QLatin1String("SU"))
                m.n = nearest(analysis.samples.DataEntrySampleCount[2]);
        }
        m.basis = settings.ReportNomenclature[8] + QStringLiteral(" Computed");
    } else {
        // The variables may rest on samples of different sizes; the largest one counts. The
        // entries start at 1, and the loop is bounded by the list's size as well as the variable
        // count, so a short list is not overrun. Without variables n is 0, but the value still
        // counts as defined.
        m.value = analysis.root.UserComputedValue;
        double largest = 0;
        for (int i = 1;
             i <= analysis.root.RootVariableCount && i < analysis.root.RootSampleSize.size(); ++i)
            largest = std::max(largest, analysis.root.RootSampleSize[i]);
        m.n = nearest(largest);
        // Only source 4 gets a basis text; the others that reach this branch leave the basis cell
        // empty.
        if (source == 4)
            m.basis = QStringLiteral("User Source Sample");
    }
    return m;
}

// The deviation from nominal with its confidence limits and confidence.
// The normal or t factor of the report; 100 % leaves the flag set.
double reportCoverageFactor(Session& session, std::int32_t dof, double p, bool studentsT) {
    // p is a fraction, not a percentage. For the normal distribution the callers pass 0 degrees of
    // freedom.
    const DistributionValue k = CoverageFactorForReport(dof, p, studentsT ? kStudentsT : kNormal);
    // Assigned on every call, so a successful lookup also clears a flag left by an earlier one.
    session.ErrorFlag = k.failed;
    if (k.refusal)
        ShowRefusal(*k.refusal);
    // A refusal is shown to the user but does not stop the report: the value is returned and used
    // for the limits all the same.
    return k.value;
}

// Call this only for a defined mean, since the value is used unchecked. The limits come from the
// SMPC result when the estimated value is in use and otherwise from the total row, each with its
// own confidence.
QString deviationText(const Analysis& analysis, Session& session, const MeanValue& m,
                      const QString& valueFormat, bool tooManyDecimals) {
    // The difference starts out in nominal units. A mean of 10.002 against a nominal 10 gives
    // 0.002, which a tolerance unit factor of 1000 turns into 2 offset units.
    double d = m.value - analysis.records.SUParameter.NominalValue;
    QString dText;
    QString dUnits;
    if (analysis.mainTable.DeviationUnits != QLatin1String("Nominal")) {
        d *= analysis.records.SUParameter.ToleranceUnitFactor;
        dText = formatNumber(d, analysis.mainTable.rows[kTotal].ErrorSourceStdUncertaintyFormat);
        dUnits = analysis.records.SUParameter.OffsetUnits;
    } else {
        // The message replaces the whole text, limits included, and no coverage factor is looked
        // up.
        if (tooManyDecimals)
            return kTooManyDecimals;
        dText = formatNumber(d, valueFormat);
        dUnits = analysis.records.SUParameter.NominalUnits;
    }
    double limits = 0;
    QString confidence;
    if (analysis.mainTable.UseEstimatedValue) {
        // A sample of 2 to 4999 takes Student's t with n - 1 degrees of freedom, so 10 readings
        // give 9. Smaller and larger samples take the normal factor.
        const bool t = m.n >= 2 && m.n <= 4999;
        const double k = reportCoverageFactor(session, t ? std::int32_t(m.n - 1) : 0,
                                              session.SmpcConfidenceLevel, t);
        // The tolerance unit factor brings the SMPC uncertainty into the offset units that the
        // limits are printed in.
        limits =
            analysis.records.SUParameter.ToleranceUnitFactor * session.SmpcBiasUncertainty[2] * k;
        // The SMPC confidence is stored as a fraction, so 0.95 prints as 95.00. The total's
        // confidence in the other branch is already a percentage and is divided by 100 for the
        // lookup instead.
        confidence = formatNumber(session.SmpcConfidenceLevel * 100.0, QStringLiteral("##0.00"));
    } else {
        const bool t = analysis.mainTable.TotalDegreesOfFreedom > 0.0 &&
                       analysis.mainTable.TotalDegreesOfFreedom < 4999.0;
        // The total's degrees of freedom may be fractional and are rounded for the lookup, so 12.5
        // becomes 12.
        const double k = reportCoverageFactor(
            session, t ? std::int32_t(nearest(analysis.mainTable.TotalDegreesOfFreedom)) : 0,
            analysis.mainTable.TotalConfidence / 100.0, t);
        // No unit factor here, as the total row's uncertainty is already in offset units: a factor
        // of 1.96 and an uncertainty of 0.5 give limits of 0.98.
        limits = k * analysis.mainTable.rows[kTotal].ErrorSourceStdUncertainty;
        confidence = formatNumber(analysis.mainTable.TotalConfidence,
                                  analysis.mainTable.TotalConfidenceFormat);
    }
    const QString blank = QStringLiteral(" ");
    // A zero limit takes the three-decimal format.
    const QString limitsFormat = FormatSmall(limits, 3);
    // The limits carry the offset units even when the deviation before them is in nominal units,
    // so the two figures of one line can differ in scale.
    return dText + blank + dUnits + blank + QChar(0x00B1) + blank +
           formatNumber(limits, limitsFormat) + blank + analysis.records.SUParameter.OffsetUnits +
           QStringLiteral(" with ") + confidence + QStringLiteral("% Confidence");
}

// The random row of the parameter that the configuration leaves out.
bool notApplicable(const MainTable& mainTable, int k) {
    // Row 2 is the subject's random error and row 3 the measuring parameter's. Such a row can
    // still be included in the total; only its degrees of freedom stay blank.
    return (mainTable.MeasurementConfiguration == QLatin1String("MTE") && k == 2) ||
           (mainTable.MeasurementConfiguration == QLatin1String("SU") && k == 3);
}

QString distributionOf(const Analysis& analysis, const Session& session, int k) {
    QString name =
        ErrorSourceDistributionName(analysis, session, QString::fromLatin1(kTypeNames[k]));
    // Only the two bias rows have this spelling adjusted; other rows print the name as the lookup
    // returns it.
    if (k <= 1 && name == QLatin1String("LogNormal"))
        name = QStringLiteral("Lognormal");
    return name;
}

// The name of error source k (0 to 11) in the results table; the
// user-defined source goes by the label the analyst gave its button.
QString sourceName(const Analysis& analysis, const Settings& settings, int k) {
    // Eleven names for twelve sources: index 11 must not reach the array and takes the analyst's
    // label instead. The names pass through GetComponentNames, so their wording must match the
    // texts compared there, or the report nomenclature is not applied. A user label equal to one
    // of those texts is replaced too.
    static const QString names[11] = {QStringLiteral("subject parameter bias"),
                                      QStringLiteral("measuring parameter bias"),
                                      QStringLiteral("subject parameter random"),
                                      QStringLiteral("measuring parameter random"),
                                      QStringLiteral("subject parameter resolution"),
                                      QStringLiteral("measuring parameter resolution"),
                                      QStringLiteral("operator bias"),
                                      QStringLiteral("Digital Sampling"),
                                      QStringLiteral("Computation"),
                                      QStringLiteral("Environmental Factors"),
                                      QStringLiteral("Stress Response")};
    return GetComponentNames(settings, k < 11 ? names[k] : analysis.root.UserWorksheetLabels[1]);
}

}  // namespace

// The whole text has to match, not a part of it. With the subject word "UUT", "Subject Parameter
// Bias" becomes "UUT Bias", while "Subject Parameter Bias 2" is left alone.
QString GetComponentNames(const Settings& settings, const QString& text) {
    const QString& measuring = settings.ReportNomenclature[3];
    const QString& subject = settings.ReportNomenclature[9];
    const QString t = text.toLower();
    if (t == QLatin1String("subject parameter bias"))
        return subject + QStringLiteral(" Bias");
    if (t == QLatin1String("measuring parameter bias"))
        return measuring + QStringLiteral(" Bias");
    if (t == QLatin1String("subject parameter random"))
        return subject + QLatin1Char(' ') + settings.ReportNomenclature[7];
    if (t == QLatin1String("measuring parameter random"))
        return measuring + QLatin1Char(' ') + settings.ReportNomenclature[7];
    if (t == QLatin1String("subject parameter resolution"))
        return subject + QStringLiteral(" Resolution");
    if (t == QLatin1String("measuring parameter resolution"))
        return measuring + QStringLiteral(" Resolution");
    if (t == QLatin1String("operator bias"))
        return settings.ReportNomenclature[6];
    // Returns the text as given and not the lowercase copy, so a user label keeps its capitals.
    return text;
}

void PrintAnalysisResults(const Analysis& analysis, Session& session, const Settings& settings) {
    // Cells that do not apply are skipped below rather than blanked, so without this reset they
    // would show text from an earlier table.
    session.ReportTable = {};
    auto& T = session.ReportTable;

    bool tooManyDecimals = false;
    // Must come before the mean and deviation cells, which depend on both the format and the flag.
    const QString fv = valueFormat(analysis, tooManyDecimals);
    const MeanValue m = meanValue(analysis, session, settings);
    T[1][1] = QStringLiteral("Parameter Name");
    T[1][2] = QStringLiteral("  ") + analysis.records.SUParameter.ParameterName;
    T[2][1] = QStringLiteral("Nominal Value");
    T[2][2] = formatNumber(analysis.records.SUParameter.NominalValue,
                           analysis.records.SUParameter.NominalValueFormat);
    T[2][3] = analysis.records.SUParameter.NominalUnits;
    T[3][1] = analysis.mainTable.UseEstimatedValue ? QStringLiteral("Estimated True Value")
                                                   : QStringLiteral("Computed Mean Value");
    T[3][4] = m.basis;
    T[4][1] = analysis.mainTable.UseEstimatedValue ? QStringLiteral("Estimated Parameter Bias")
                                                   : QStringLiteral("Computed Mean Deviation");
    // Without a value the mean and its deviation stay empty, never minus the
    // nominal value.
    if (m.defined) {
        // The message takes the value's cell, and the units beside it are then left out.
        T[3][2] = tooManyDecimals ? kTooManyDecimals : formatNumber(m.value, fv);
        T[3][3] = tooManyDecimals ? QString() : analysis.records.SUParameter.NominalUnits;
        T[4][2] = deviationText(analysis, session, m, fv, tooManyDecimals);
    }

    // r is the last row filled. It is advanced before each write, so the first included source
    // lands in row 5.
    int r = 4;
    int count = 0;
    QString lastDistribution;
    for (int k = 0; k < 12; ++k) {
        if (!analysis.mainTable.rows[k].IncludeInTotal)
            continue;
        ++r;
        ++count;
        T[r][1] = sourceName(analysis, settings, k);
        T[r][7] = QStringLiteral("Yes");
        // Taken before the check for an unfilled row, so a single included source passes its
        // distribution to the total row even when its own cells stay blank.
        lastDistribution = distributionOf(analysis, session, k);
        // A row never filled prints blank, as the grid shows it.
        if (analysis.mainTable.rows[k].ErrorSourceStdUncertainty == 0.0 &&
            analysis.mainTable.rows[k].ErrorSourceLimits == 0.0)
            continue;
        // The digits the grid shows the row with: a small value keeps two
        // significant digits instead of rounding to nothing.
        T[r][2] = rowUncertaintyCell(analysis.mainTable.rows[k]);
        // From here on the columns are confidence, degrees of freedom, limits and distribution;
        // column 6, the type, follows in a second pass.
        T[r][3] = formatNumber(analysis.mainTable.rows[k].ErrorSourceConfidence,
                               analysis.mainTable.rows[k].ErrorSourceConfidenceFormat);
        T[r][4] =
            notApplicable(analysis.mainTable, k) ? QString() : degreesOfFreedomText(analysis, k);
        T[r][5] = rowLimitsCell(analysis.mainTable.rows[k]);
        T[r][8] = lastDistribution;
    }
    // Three included sources fill rows 5 to 7, which puts the total in row 8 and the time in row
    // 9. With none, the total is in row 5.
    const int total = r + 1;
    T[total][1] = analysis.mainTable.MeanOption[1] != 0 ? QStringLiteral("Bias Uncertainty")
                                                        : QStringLiteral("Combined Uncertainty");
    const ErrorSourceRow& totalRow = analysis.mainTable.rows[kTotal];
    T[total][2] = rowUncertaintyText(totalRow.ErrorSourceStdUncertainty,
                                     totalRow.ErrorSourceStdUncertaintyFormat,
                                     totalRow.ErrorSourceLimits, totalRow.ErrorSourceLimitsFormat);
    T[total][3] =
        formatNumber(analysis.mainTable.TotalConfidence, analysis.mainTable.TotalConfidenceFormat);
    T[total][4] = degreesOfFreedomText(analysis, kTotal);
    T[total][5] = rowUncertaintyText(totalRow.ErrorSourceLimits, totalRow.ErrorSourceLimitsFormat,
                                     totalRow.ErrorSourceStdUncertainty,
                                     totalRow.ErrorSourceStdUncertaintyFormat);
    // Two or more sources combine to Student's t or normal, by the same bounds as
    // degreesOfFreedomText. A single source keeps its own distribution, and with none the cell
    // stays empty.
    if (count >= 2) {
        const double d = analysis.mainTable.rows[kTotal].ErrorSourceDegFreedom;
        T[total][8] = d > 1.0 && d < 5000.0 ? kStudentsT : kNormal;
    } else if (count == 1) {
        T[total][8] = lastDistribution;
    }

    const int time = r + 2;
    // A projected uncertainty not computed yet is shown as it would be; the
    // analysis keeps its own value.
    double projected = analysis.bias.UGrowthValues[1];
    if (projected == 0.0)
        projected =
            analysis.mainTable.MeanOption[1] == 1 && analysis.mainTable.UseEstimatedValue
                ? analysis.records.SUParameter.ToleranceUnitFactor * session.SmpcBiasUncertainty[2]
                : analysis.mainTable.rows[kTotal].ErrorSourceStdUncertainty;
    T[time][1] = QStringLiteral("Time From Measurement");
    T[time][2] = plainNumberText(analysis.bias.UGrowthTime);
    T[time][3] =
        formatNumber(projected, analysis.mainTable.rows[kTotal].ErrorSourceStdUncertaintyFormat);
    // The time row is the last one, so this tells readers of the table where to stop.
    session.ReportTableLastRow = static_cast<qint16>(time);

    const QStringList types = AssignUncertaintyTypes(analysis, session, 10, Screen::MainScreen);
    // This pass must use the same filter and order as the one that filled the rows, or types would
    // land beside the wrong source. Unfilled rows are counted in both passes.
    int row = 5;
    QStringList printed;
    for (int k = 0; k < 12; ++k) {
        if (!analysis.mainTable.rows[k].IncludeInTotal)
            continue;
        T[row][6] = types[k];
        printed << types[k];
        ++row;
    }
    // The rule of the main screen's type column: a row without a type
    // neither sets nor mixes the total's.
    T[total][6] = CombinedUncertaintyType(printed);
}

// Walks the pairs with j above i, so each pair is listed once and no source is paired with itself.
QList<CorrelatedPair> MainCorrelatedPairs(const Analysis& analysis, const Settings& settings) {
    const auto& rows = analysis.mainTable.rows;
    const auto& rho = analysis.correlation.MainCorrelation;
    const auto inTotal = [&](int k) {
        return rows[k].IncludeInTotal && rows[k].ErrorSourceStdUncertainty != 0.0;
    };
    QList<CorrelatedPair> pairs;
    for (int i = 0; i < 12; ++i) {
        for (int j = i + 1; j < 12; ++j) {
            // contains is tested before at, so a coefficient outside the stored matrix is skipped
            // and never read.
            if (!inTotal(i) || !inTotal(j) || !rho.contains(i, j) || rho.at(i, j) == 0.0)
                continue;
            pairs.append({sourceName(analysis, settings, i), sourceName(analysis, settings, j),
                          rho.at(i, j)});
        }
    }
    return pairs;
}

QString ApplyReportNomenclature(const Settings& settings, const QString& label) {
    return ApplyReportNomenclature(settings.ReportNomenclature, label);
}

// The steps work on the same string in turn, so each sees what the one before it left. The
// parameter words go first, then a remaining "Random", then "Operator Bias".
QString ApplyReportNomenclature(const ReportWords& words, const QString& label) {
    const QString& measuring = words[3];
    const QString& operatorBias = words[6];
    const QString& random = words[7];
    const QString& subject = words[9];
    const QString kBias = QStringLiteral("Bias");
    const QString kRandom = QStringLiteral("Random");
    const QString kResolution = QStringLiteral("Resolution");
    QString t = label;
    // The pattern ends in a blank. A label with Bias, Random or Resolution is rebuilt whole, so
    // "SU Bias" with the subject word "UUT" gives "UUT Bias" and other text in it is dropped. Any
    // other label has only the pattern replaced, less its blank: "SU Reading" gives "UUT Reading".
    const auto parameterWords = [&](const QString& pattern, const QString& word) {
        const int at = t.indexOf(pattern);
        if (at < 0)
            return;
        if (t.contains(kBias))
            t = word + QLatin1Char(' ') + kBias;
        else if (t.contains(kRandom))
            t = word + QLatin1Char(' ') + random;
        else if (t.contains(kResolution))
            t = word + QLatin1Char(' ') + kResolution;
        else
            t.replace(at, pattern.size() - 1, word);
    };
    parameterWords(QStringLiteral("SU "), subject);
    parameterWords(QStringLiteral("MTE "), measuring);
    // Serves labels without a parameter prefix: with the random word "Repeatability", "Random
    // Error" becomes "Repeatability Error".
    const int at = t.indexOf(kRandom);
    if (at >= 0) {
        QString before = t.left(at);
        if (t.contains(QLatin1String("MTE")))
            before = measuring;
        else if (t.contains(QLatin1String("SU")))
            before = subject;
        t = before + random + t.mid(at + kRandom.size());
    }
    const QString kOperator = QStringLiteral("Operator Bias");
    const int op = t.indexOf(kOperator);
    // Replaced in place, so text before and after the words is kept.
    if (op >= 0)
        t.replace(op, kOperator.size(), operatorBias);
    return t;
}
