/*
 * Computes what the main grid shows: sizes, headings, captions, uncertainty types, shades and
 * value texts. For the two bias rows, RefreshBiasRowValues copies record values into the working
 * record, lets computeBiasRow derive uncertainty and limits, stores finite results in the main
 * table and returns the cell texts. The total's limits and the computed mean are derived
 * separately from stored values. Grid rows 1 to 12 correspond to elements 0 to 11 of
 * mainTable.rows, and element 12 holds the total, so check which of the two counts a function
 * takes.
 */
#include "core/MainScreenLogic.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <stdexcept>

#include "core/CosineSolutions.h"
#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "core/MathLibrary.h"
#include "core/Statistics.h"
#include "core/UncertaintyTypes.h"
#include "model/RandomSample.h"
#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// Counted from 0 like mainTable.rows, unlike the two caption tables below, which are indexed by
// grid row.
const std::array<const char*, 13> kRowNames = {"Subject Parameter Bias",
                                               "Measuring Parameter Bias",
                                               "Subject Parameter Random",
                                               "Measuring Parameter Random",
                                               "Subject Parameter Resolution",
                                               "Measuring Parameter Resolution",
                                               "Operator Bias",
                                               "Digital Sampling",
                                               "Computation",
                                               "Environmental Factors",
                                               "Stress Response",
                                               "User Defined",
                                               "Process Uncertainty"};

// Rows 1 to 12 as the grid's design captions them.
const std::array<const char*, 13> kDesignCaptions = {"",
                                                     "Subject Parameter Bias",
                                                     "Measuring Parameter Bias",
                                                     "Subject Parameter Random",
                                                     "Meas. Parameter Random",
                                                     "Subject Parameter Resolution",
                                                     "Meas. Parameter Resolution",
                                                     "Operator Bias",
                                                     "Digital Sampling",
                                                     "Computation",
                                                     "Environmental Factors",
                                                     "Stress Response",
                                                     "Multivariate"};

// Elements 0 and 1 stay empty: fittedButtonCaption returns before reading this table for rows
// below 2.
const std::array<const char*, 7> kSmallCaptions = {"",
                                                   "",
                                                   "Meas. Parameter Bias",
                                                   "Subj. Pmtr. Random",
                                                   "Meas. Pmtr. Random",
                                                   "Subj. Pmtr. Resolution",
                                                   "Meas. Pmtr. Resolution"};

// The fraction of a bounded distribution's half-width that holds p; none
// for an unbounded distribution.
std::optional<double> boundedFraction(const QString& distribution, double p) {
    if (distribution == QLatin1String("Uniform"))
        return p;
    if (distribution == QLatin1String("Quadratic"))
        return QuadraticCoveragePoint(p);
    if (distribution == QLatin1String("Cosine"))
        return CosineCoveragePoint(p);
    // The inverse of the arcsine containment: p = 0.5 gives sin(pi / 4), about 0.707 of the
    // half-width.
    if (distribution == QLatin1String("U-Shaped"))
        return std::sin(std::numbers::pi * p / 2.0);
    // The inverse of p = 1 - (1 - x)^2: p = 0.75 gives x = 0.5, so half the half-width holds three
    // quarters of the errors.
    if (distribution == QLatin1String("Triangular"))
        return 1.0 - std::sqrt(1.0 - p);
    return std::nullopt;
}

// Limits that contain c percent of the bias errors, in the displayed units. The order of the cases
// matters: full containment first, then the data mode, then the distribution. u already includes
// the unit factor f, whereas the half-width and the entered limits do not and are multiplied here.
double biasLimits(const BiasRowInput& in, double u, double c, double f) {
    const double p = c / 100.0;
    double k = 0.0;
    if (c != 0.0 && c <= 100.0) {
        // Converts two-sided containment to the cumulative probability InvNorm takes: c = 95 gives
        // p = 0.95, P = 0.975 and k of about 1.96. A c of 0 or above 100 skips this and leaves k
        // at 0.
        const double P = (p + 1.0) / 2.0;
        // The normal quantile has no finite value at P = 1, so the infinite marker stands in and
        // selects the next branch.
        k = P == 1.0 ? kInfiniteValue : InvNorm(P);
    }
    // At 100 % a bounded distribution still has finite limits, its full half-width; an unbounded
    // one has none.
    if (k >= kInfiniteValue) {
        const auto full = boundedFraction(in.distribution, 1.0);
        return full ? in.halfWidth * f * *full : kInfiniteValue;
    }
    if (in.biasDataMode) {
        // At the percentage the limits were entered for, they are returned as entered, so that no
        // quantile calculation can alter them.
        if (c == in.pctInTolerance)
            return in.errorLimits * f;
        const double n = in.sampleSize;
        // A sample of n has n - 1 degrees of freedom, so n must exceed 1. A subject whose sample
        // size counts as infinite falls through to the uniform or normal rule; the measuring
        // parameter uses Student's t for any n above 1.
        if (n > 1.0 && (!in.subject || n < kInfiniteDegreesOfFreedom)) {
            double t = 0.0;
            StudentsTQuantile(p, n - 1.0, t);
            return t * u;
        }
        // Containment of a uniform distribution is proportional to the distance: an upper limit of
        // 10 at 95 % gives 9.5 before the unit factor.
        if (in.distribution == QLatin1String("Uniform"))
            return in.uniformUpperLimit * f * p;
        return k * u;
    }
    const auto fraction = boundedFraction(in.distribution, p);
    return fraction ? in.halfWidth * f * *fraction : k * u;
}

}  // namespace

MainGridColumns mainGridColumnWidths(int gridWidth, int w2, int w4, int w6, int w7, int px) {
    MainGridColumns c;
    // The width left by the four fixed columns and five px is split into quarters: two for the
    // error source column, one each for uncertainty and limits. With a grid of 800, fixed columns
    // totalling 250 and px = 1, w = 545 / 4 = 136 and the first column gets 268.
    const int w = (gridWidth - w2 - w4 - w6 - w7 - 5 * px) / 4;
    c.width = {0, 2 * w - 4 * px, w2, w, w4, w, w6, w7};
    return c;
}

int mainGridRowHeight(int gridHeight, int headerHeight, int px) {
    return (gridHeight - headerHeight - 3 * px) / MainGrid::Rows - px;
}

int mainPanelFontSize(double screenScaleY) {
    return screenScaleY > 1.4 ? 10 : screenScaleY > 1.0 ? 8 : 7;
}

bool mainToolbarShown(double screenScaleY) {
    return screenScaleY >= 0.85;
}

bool isSmallMainScreen(double screenScaleX, double screenScaleY) {
    return screenScaleX < 0.8 || screenScaleY < 0.8;
}

QString mainHeadingUnits(const ParameterRecord& subject) {
    return subject.OffsetUnits.isEmpty() ? subject.NominalUnits : subject.OffsetUnits;
}

QString mainHeadingUnits(const Analysis& analysis) {
    return mainHeadingUnits(analysis.records.SUParameter);
}

QString stdUncertaintyHeading(const QString& units) {
    return QStringLiteral("Std Uncertainty\n(") + units + QLatin1Char(')');
}

QString errorLimitsHeading(const QString& units) {
    return QString(QChar(0xB1)) + QStringLiteral(" Error Limits\n(") + units + QLatin1Char(')');
}

std::array<QString, 8> mainGridDesignHeadings(const Analysis& analysis) {
    // The fallback here is the measuring parameter's offset units, whereas mainHeadingUnits falls
    // back to the subject's nominal units. Element 0 of the result is empty so that the other
    // indices match the grid columns.
    const QString units = analysis.records.SUParameter.OffsetUnits.isEmpty()
                              ? analysis.records.MTEParameter.OffsetUnits
                              : analysis.records.SUParameter.OffsetUnits;
    return {QString(),
            QStringLiteral("Error Source"),
            QStringLiteral("Type"),
            stdUncertaintyHeading(units),
            QStringLiteral("Confidence\nLevel (%)"),
            errorLimitsHeading(units),
            QStringLiteral("Degrees\nof Freedom"),
            QStringLiteral("Include\nin Total")};
}

void fillErrorSourceNames(RowTexts& names) {
    for (int i = 0; i < MainGrid::Rows; ++i)
        names[i] = QString::fromLatin1(kRowNames[i]);
}

void fillErrorSourceNames(Session& session) {
    fillErrorSourceNames(session.ErrorSourceNames);
}

QString designButtonCaption(int row) {
    return row >= 1 && row <= 12 ? QString::fromLatin1(kDesignCaptions[row]) : QString();
}

// Rows outside 2 to 6 keep the caption they have, and so do rows 2 and 4 on a normal screen; the
// caller must therefore pass the present caption in current.
QString fittedButtonCaption(int row, bool smallScreen, const QString& current) {
    if (row < 2 || row > 6)
        return current;
    if (smallScreen)
        return QString::fromLatin1(kSmallCaptions[row]);
    if (row == 3 || row == 5 || row == 6)
        return designButtonCaption(row);
    return current;
}

QString totalRowCaption(const Analysis& analysis) {
    return analysis.mainTable.UseEstimatedValue ? QStringLiteral("SMPC Bias Uncertainty")
                                                : QStringLiteral("Combined Uncertainty");
}

// Takes the row counted from 1. A setup with just one of the two parameters has no use for the
// other one's random uncertainty; other configurations use both rows.
bool rowNotUsed(const MainTable& mainTable, int row) {
    return (row == 3 && mainTable.MeasurementConfiguration == QLatin1String("MTE")) ||
           (row == 4 && mainTable.MeasurementConfiguration == QLatin1String("SU"));
}

bool rowNotUsed(const Analysis& analysis, int row) {
    return rowNotUsed(analysis.mainTable, row);
}

// Here i counts from 0, hence i + 1 for rowNotUsed. An unused row or one without uncertainty gets
// a default cell.
DegreesOfFreedomCell degreesOfFreedomCell(const Analysis& analysis, int i) {
    if (rowNotUsed(analysis, i + 1) || analysis.mainTable.rows[i].ErrorSourceStdUncertainty == 0.0)
        return {};
    const double stored = analysis.mainTable.rows[i].ErrorSourceDegFreedom;
    if (isInfiniteStoredDegreesOfFreedom(stored))
        return {kInfinitySign, true};
    // The stored number is one more than the degrees of freedom, so a stored 10 is shown as 9. The
    // infinite test has to come first, on the stored number.
    return {formatNumber(stored - 1.0, QStringLiteral("#,##0")), false};
}

// Fills the column and also writes to its second argument: element 12 receives the combined type,
// or an empty text when the total uncertainty is not positive, so a stale type does not survive
// there.
TypeColumn typeColumn(const MainTable& mainTable, RowTexts& componentTypes) {
    TypeColumn c;
    QStringList included;
    for (int r = 1; r <= 12; ++r) {
        const int i = r - 1;
        c.visible[r] = mainTable.rows[i].IncludeInTotal;
        // An unused row shows no type even if it is marked as included; its empty text then goes
        // into the list given to CombinedUncertaintyType.
        c.text[r] = rowNotUsed(mainTable, r) ? QString() : componentTypes[i];
        if (mainTable.rows[i].IncludeInTotal)
            included << c.text[r];
    }
    c.visible[MainGrid::TotalRow] = true;
    if (mainTable.rows[12].ErrorSourceStdUncertainty > 0.0)
        c.text[MainGrid::TotalRow] = CombinedUncertaintyType(included);
    componentTypes[12] = c.text[MainGrid::TotalRow];
    return c;
}

TypeColumn typeColumn(const Analysis& analysis, Session& session) {
    return typeColumn(analysis.mainTable, session.ComponentUncertaintyType);
}

CellShade rowValueShade(const Analysis& analysis, const Settings& settings, int row) {
    const int i = row - 1;
    const bool notUsed = rowNotUsed(analysis, row);
    // With a positive uncertainty the row is always visible, silver when excluded or unused.
    // Without one, the option to blank zeros takes precedence over the silver shade.
    if (analysis.mainTable.rows[i].ErrorSourceStdUncertainty > 0.0)
        return !analysis.mainTable.rows[i].IncludeInTotal || notUsed ? CellShade::Silver
                                                                     : CellShade::Normal;
    if (settings.BlankZerosOption)
        return CellShade::Hidden;
    return notUsed ? CellShade::Silver : CellShade::Normal;
}

BiasRowValues computeBiasRow(const BiasRowInput& in, double c, double f) {
    BiasRowValues v;
    v.u = in.biasStdUncertainty * f;
    try {
        // A quantile or coverage calculation that throws becomes NaN, so that one row reads as not
        // computed instead of ending the refresh. v.u can still be finite and usable then.
        v.limits = biasLimits(in, v.u, c, f);
    } catch (const std::exception&) {
        v.limits = std::nan("");
    }
    v.computed = std::isfinite(v.u) && std::isfinite(v.limits);
    return v;
}

// Binds to the caller's objects, not to copies: the refresh writes to the analysis tables and the
// session's working record through these parts, so they must not outlive either object.
BiasRowParts biasRowPartsOf(Analysis& analysis, Session& session) {
    return {.records = analysis.records,
            .mainTable = analysis.mainTable,
            .bias = analysis.bias,
            .working = session.TemplateParameter,
            .biasStdUncertainty = session.BiasStdUncertainty,
            .measuringGridUpperLimit = session.MTEGridUpperLimit};
}

BiasRowsDisplay RefreshBiasRowValues(Analysis& analysis, Session& session) {
    return RefreshBiasRowValues(biasRowPartsOf(analysis, session));
}

BiasRowsDisplay RefreshBiasRowValues(const BiasRowParts& parts) {
    ParameterRecords& records = parts.records;
    MainTable& mainTable = parts.mainTable;
    // A factor of 0 would turn both rows' results into 0. The replacement is written to the record
    // itself, so later readers such as computedMeanOf see 1 as well.
    if (records.SUParameter.ToleranceUnitFactor == 0.0)
        records.SUParameter.ToleranceUnitFactor = 1.0;
    // The subject's factor scales both rows, so the measuring parameter's values appear in the
    // same units as the subject's.
    const double f = records.SUParameter.ToleranceUnitFactor;
    BiasRowsDisplay d;
    d.units = mainHeadingUnits(records.SUParameter);
    // The measuring parameter first: the working record ends with the subject's values.
    for (const ParameterSide side : {ParameterSide::Measuring, ParameterSide::Subject}) {
        const bool subject = side == ParameterSide::Subject;
        const int i = subject ? 0 : 1;
        const ParameterRecord& x = records.parameter(side);
        const double c = mainTable.rows[i].ErrorSourceConfidence;

        parts.working.BiasOffset = x.BiasOffset;
        parts.working.PhysicalLimit = x.PhysicalLimit;
        // The nominal comes from the subject on both passes, unlike the offset and physical limit
        // beside it.
        parts.working.NominalValue = records.SUParameter.NominalValue;
        parts.working.SingleSidedLower = x.SingleSidedLower;
        // The lower flag wins if both are set, so exactly one of the three side flags is true in
        // the working record.
        parts.working.SingleSidedUpper = !x.SingleSidedLower && x.SingleSidedUpper;
        parts.working.TwoSided = !x.SingleSidedLower && !x.SingleSidedUpper;

        BiasRowInput in;
        in.biasStdUncertainty = parts.biasStdUncertainty[side];
        in.distribution = x.Distribution;
        in.halfWidth = parts.bias.distributionHalfWidth(side);
        in.biasDataMode = x.BiasDataMode;
        in.pctInTolerance = x.PctInTolerance;
        in.errorLimits = x.ErrorLimits;
        in.sampleSize = x.SampleSize;
        in.uniformUpperLimit =
            subject ? records.SUParameter.UpperToleranceOffset : parts.measuringGridUpperLimit;
        in.subject = subject;
        const BiasRowValues v = computeBiasRow(in, c, f);
        // A result that is not finite leaves the table's previous number in place, although the
        // cell shows the not-computed text. Uncertainty and limits are judged separately, so the
        // first may be updated alone.
        if (std::isfinite(v.u))
            mainTable.rows[i].ErrorSourceStdUncertainty = v.u;
        if (v.computed)
            mainTable.rows[i].ErrorSourceLimits = v.limits;

        BiasRowCells& cells = d.row[i];
        cells.computed = v.computed;
        cells.confidence = formatNumber(c, mainTable.rows[i].ErrorSourceConfidenceFormat);
        // This compares the uncertainty before scaling by f. The table has already been updated at
        // this point; the continue skips just the ordinary formatting.
        if (subject && in.biasStdUncertainty >= kInfiniteValue) {
            cells.stdUncertainty = cells.limits = kInfiniteText;
            continue;
        }
        // Each cell is formatted with its neighbour's value so that both take the exponent form
        // together. A neighbour that could not be computed is passed as 0, which counts as nothing
        // beside it.
        cells.stdUncertainty =
            std::isfinite(v.u)
                ? rowUncertaintyText(v.u, mainTable.rows[i].ErrorSourceStdUncertaintyFormat,
                                     v.computed ? v.limits : 0.0,
                                     mainTable.rows[i].ErrorSourceLimitsFormat)
                : kNotComputedText;
        cells.limits = v.computed
                           ? rowUncertaintyText(v.limits, mainTable.rows[i].ErrorSourceLimitsFormat,
                                                std::isfinite(v.u) ? v.u : 0.0,
                                                mainTable.rows[i].ErrorSourceStdUncertaintyFormat)
                           : kNotComputedText;
    }
    return d;
}

// Limits are k times the total uncertainty: u = 2 at 95 % under the normal rule gives about 3.92.
// A confidence of 0 or an uncertainty that is not positive leaves k at 0, and the limits become 0
// without a failure.
SearchResult totalErrorLimitsForConfidence(MainTable& mainTable, double& totalErrorLimits) {
    const double u = mainTable.rows[12].ErrorSourceStdUncertainty;
    double k = 0.0;
    bool failed = false;
    if (mainTable.TotalConfidence != 0.0 && u > 0.0) {
        // Student's t has no factor for 100 %: the normal rule gives it one.
        if (isFiniteDegreesOfFreedom(mainTable.TotalDegreesOfFreedom) &&
            mainTable.MeanOption[1] == 0 && mainTable.TotalConfidence < 100.0)
            StudentsTQuantile(mainTable.TotalConfidence / 100.0, mainTable.TotalDegreesOfFreedom,
                              k);
        else {
            const SearchResult normal = CoverageFromContainment(mainTable.TotalConfidence, k);
            k = normal.value;
            // A failed search still yields a value, which is stored below; the flag in the result
            // is how the caller learns of it.
            failed = normal.failed;
        }
    }
    // The caller's variable and the total row are set together and must stay equal.
    totalErrorLimits = k * u;
    mainTable.rows[12].ErrorSourceLimits = totalErrorLimits;
    return {totalErrorLimits, failed};
}

SearchResult totalErrorLimitsForConfidence(Analysis& analysis, Session& session) {
    return totalErrorLimitsForConfidence(analysis.mainTable, session.TotalErrorLimits);
}

QString valueOrInfinite(double value, const QString& format) {
    return value >= kInfiniteValue ? kInfiniteText : formatNumber(value, format);
}

// Raises the decimals of the two formats to those of the shown format and never lowers them: a
// shown 0.0000 turns 0.00 into four decimals but leaves a five-decimal format alone. A precision
// setting of -1, an exponent format or one without a 0 digit changes nothing.
void keepShownDecimals(ErrorSourceRow& row, const QString& shownFormat) {
    if (row.ErrorSourcePrecisionSet == -1 || !shownFormat.contains(QLatin1Char('0')) ||
        shownFormat.contains(QLatin1Char('E'), Qt::CaseInsensitive))
        return;
    const qint16 d = DecimalPlacesOf(shownFormat);
    if (d > DecimalPlacesOf(row.ErrorSourceStdUncertaintyFormat)) {
        row.ErrorSourceStdUncertaintyDigits = d;
        row.ErrorSourceStdUncertaintyFormat = DecimalFormat(d);
    }
    if (d > DecimalPlacesOf(row.ErrorSourceLimitsFormat)) {
        row.ErrorSourceLimitsDigits = d;
        row.ErrorSourceLimitsFormat = DecimalFormat(d);
    }
}

QString rowUncertaintyText(double value, const QString& format) {
    // Below 1e-6 a row keeps the decimals chosen for it wherever they show two
    // significant digits, as the rows beside it do; only a smaller value takes
    // the exponent form.
    const double a = std::fabs(value);
    if (a > 0.0 && a < 1e-6 && format.contains(QLatin1Char('0')) &&
        !format.contains(QLatin1Char('E'), Qt::CaseInsensitive) &&
        !format.contains(QLatin1Char('%'))) {
        // The decimal position of the first significant digit: 2.5e-7 has a logarithm of about
        // -6.6, so lead = -7 and two digits need 1 + 7 = 8 decimals. An eight-decimal format shows
        // 0.00000025; a seven-decimal one goes on to UncertaintyFormat. The a > 0 test above keeps
        // zero out of the logarithm.
        const int lead = static_cast<int>(std::floor(std::log10(a)));
        if (DecimalPlacesOf(format) >= 1 - lead)
            return formatNumber(value, format);
    }
    return valueOrInfinite(value, UncertaintyFormat(value, format));
}

// Matches a value to the one beside it: if the neighbour's own text is in exponent form, this one
// is rewritten that way too. Both are first formatted by the two-argument overload, which ignores
// neighbours, so the two cells cannot call each other in a loop.
QString rowUncertaintyText(double value, const QString& format, double beside,
                           const QString& besideFormat) {
    const QString own = rowUncertaintyText(value, format);
    // "infinite" and exponent texts stay; so does a value beside nothing.
    if (!(std::fabs(value) > 0.0) || own.contains(QLatin1Char('E')) || own == kInfiniteText ||
        !(std::fabs(beside) > 0.0))
        return own;
    if (!rowUncertaintyText(beside, besideFormat).contains(QLatin1Char('E')))
        return own;
    return formatNumber(value, UncertaintyExponentFormat());
}

// This and rowLimitsCell pass the same pair in opposite order; keep them symmetrical or the two
// cells of a row could end up in different forms.
QString rowUncertaintyCell(const ErrorSourceRow& row) {
    return rowUncertaintyText(row.ErrorSourceStdUncertainty, row.ErrorSourceStdUncertaintyFormat,
                              row.ErrorSourceLimits, row.ErrorSourceLimitsFormat);
}

QString rowLimitsCell(const ErrorSourceRow& row) {
    return rowUncertaintyText(row.ErrorSourceLimits, row.ErrorSourceLimitsFormat,
                              row.ErrorSourceStdUncertainty, row.ErrorSourceStdUncertaintyFormat);
}

namespace {

// Sample counts are whole numbers in the file but held as doubles.
int wholeCount(double n) {
    // Rounds before the cast, which would otherwise truncate a held 2.9999999 to 2.
    return static_cast<int>(std::nearbyint(n));
}

}  // namespace

// Takes the mean from the source chosen in MeanOption[0]: 1 or 2 for a data sample, 3 for the
// estimated value, anything else for the value computed from the root variables. The mean is set
// in the result even when shown stays false; the deviation is calculated just for a mean that is
// shown.
ComputedMean computedMeanOf(const Analysis& analysis, const Session& session) {
    const QString& config = analysis.mainTable.MeasurementConfiguration;
    const bool mte = config == QLatin1String("MTE");
    const bool su = config == QLatin1String("SU");
    const int source = analysis.mainTable.MeanOption[0];
    int n = 0;
    double m = 0.0;
    if (source == 1 || source == 2) {
        // Counts, means and corrections are indexed by the source number itself, while the two
        // option arrays start at 0, hence p - 1.
        const int p = source;
        n = wholeCount(analysis.samples.DataEntrySampleCount[p]);
        m = analysis.samples.DataEntrySampleMean[p];
        if (analysis.samples.DataEntryIncludeOffset[p - 1])
            m += analysis.samples.DataEntryCorrectionFactor[p];
        if (analysis.samples.DataEntryUseComputedValue[p - 1])
            m += analysis.samples.DataEntryCorrectionOffset[p];
    } else if (source == 3) {
        // The estimate relies on sample 1 for MTE or Indirect and on sample 2 for SU. Without the
        // estimate option, or with another configuration, n stays 0 and the mean is left blank
        // below.
        if (analysis.mainTable.UseEstimatedValue) {
            if (mte || config == QLatin1String("Indirect"))
                n = wholeCount(analysis.samples.DataEntrySampleCount[1]);
            else if (su)
                n = wholeCount(analysis.samples.DataEntrySampleCount[2]);
            m = session.SmpcEstimatedValue;
        }
    } else {
        for (int i = 1; i <= analysis.root.RootVariableCount && i < analysis.root.RootSampleSize.size();
             ++i)
            n = std::max(n, wholeCount(analysis.root.RootSampleSize[i]));
        m = analysis.root.UserComputedValue;
    }
    ComputedMean out;
    out.mean = m;
    // The source test comes first, so the sample lookup runs for sources 1 and 2 alone.
    const bool noMean = (source == 1 || source == 2) && !storedSampleHasMean(analysis, source);
    // A sample is also blank when the configuration leaves out its parameter: source 2 under MTE,
    // source 1 under SU. The root value has no blank condition here.
    const bool blank = (source == 2 && (mte || n == 0)) || (source == 1 && (su || n == 0)) ||
                       (source == 3 && n == 0) || noMean;
    if (blank)
        return out;
    out.shown = true;
    const double d = m - analysis.records.SUParameter.NominalValue;
    // The deviation starts in nominal units and is converted unless those are the ones chosen:
    // 0.002 with a factor of 1000 becomes 2.
    out.deviation = analysis.mainTable.DeviationUnits == QLatin1String("Nominal")
                        ? d
                        : d * analysis.records.SUParameter.ToleranceUnitFactor;
    return out;
}
