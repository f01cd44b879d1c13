/*
 * Turns the modules' stored uncertainties into a system total, a coverage factor and tolerance
 * limits, and takes typed cells back into the same state. seriesSquares runs first because it
 * stores the degrees of freedom that the factor needs; ConfidenceToToleranceLimits then works from
 * the confidence text, which must be filled by that time. FillSystemTables takes this path with
 * texts, ComputeSystemResults stores the same values without them. The functions share a.system: a
 * SystemResultValue of 0 means that the factor follows the confidence, and KeepModuleFormats
 * decides which of the two display formats is derived from the other.
 */
#include "system/SystemResults.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/MathLibrary.h"
#include "core/ParameterBias.h"
#include "core/Statistics.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberSettings.h"

namespace {

// The blank is added even when the units are empty, so such a text ends in a blank.
QString withUnits(double value, const QString& format, const QString& units) {
    return formatNumber(value, format) + QLatin1Char(' ') + units;
}

// Clamping keeps a bad index inside slots 0 to 13: slot(-1) is 0, the system input, and slot(20)
// is 13.
std::size_t slot(int i) {
    return std::size_t(std::clamp(i, 0, 13));
}

// The stored count may be out of range; loops over 1 to this length and slot(length) rely on 0 to
// 10. With 0 the "last module" is slot 0, the system input.
int chainLength(const Analysis& a) {
    return std::clamp(int(a.system.ModuleCount), 0, 10);
}

// Student's t below 4999 finite degrees of freedom, the normal otherwise.
double coverageFor(double p, double dof) {
    // 0 degrees of freedom stands for infinite, so 0 falls through to the normal branch together
    // with values from 4999 up.
    if (dof > 0.0 && dof < 4999.0) {
        // Every recompute asks again for the chain's one factor: the last
        // answer is kept with what it was asked for.
        thread_local double lastP = 0.0, lastDof = 0.0, lastT = 0.0;
        thread_local bool known = false;
        // Compared bit for bit, so a kept factor is returned only for exactly the same arguments,
        // and even a NaN finds its own entry again.
        if (known && std::bit_cast<quint64>(p) == std::bit_cast<quint64>(lastP) &&
            std::bit_cast<quint64>(dof) == std::bit_cast<quint64>(lastDof))
            return lastT;
        double t = 0.0;
        StudentsTQuantile(p, dof, t);
        lastP = p;
        lastDof = dof;
        lastT = t;
        known = true;
        return t;
    }
    // p is the probability inside plus or minus k, so half of the rest lies above: p = 0.95 asks
    // for the 0.975 quantile, about 1.96.
    return InvNorm((p + 1.0) / 2.0);
}

double containment(double k, double dof) {
    if (dof > 0.0 && dof < 4999.0)
        return 100.0 * tDistribution(k, dof);
    return 100.0 * (2.0 * Normal(k) - 1.0);
}

// The precision rules shared by the two conversions.
void takeFormats(Analysis& a, const SystemResultTexts& texts) {
    // Set when the analyst typed a coverage factor: its format stays and the confidence gets two
    // decimals fewer, but at least 2. Five decimals in the factor give three in the confidence.
    if (a.system.KeepModuleFormats) {
        if (a.system.SystemResultFormat.isEmpty())
            a.system.SystemResultFormat = QStringLiteral("##0.00");
        a.system.SystemConfidenceFormat =
            DecimalFormatQuiet(std::max(DecimalPlacesOf(a.system.SystemResultFormat) - 2, 2));
    } else {
        // Here the confidence text leads: "95.00 %" has two decimals, so the factor gets four. The
        // text has to be filled before this call.
        a.system.SystemConfidenceFormat = FormatLike(texts.confidence);
        a.system.SystemResultFormat =
            DecimalFormatQuiet(ControlDecimalPlaces(texts.confidence) + 2);
    }
}

// The total and the limits are shown in the units of the last module in the chain, or of the
// system input when the chain is empty.
QString lastUncertaintyUnits(const Analysis& a) {
    return a.system[slot(chainLength(a))].ModuleUncertaintyUnits;
}

}  // namespace

void TakeSystemInput(Analysis& a) {
    // Slot 0 plays the part of the module before module 1, so that FillSystemTables can read each
    // module's input from the slot before it.
    a.system[0].ModuleOutputParameter = a.records.MeasurementArea;
    a.system.SystemModuleTable.ModuleOutputValue[0] = a.records.SUParameter.NominalValue;
    // The format as well: the analysis file keeps no slot 0, and its reader
    // gives it the subject's format.
    a.system[0].ModuleOutputValueFormat = a.records.SUParameter.NominalValueFormat;
    a.system[0].ModuleOutputUnits = a.records.SUParameter.NominalUnits;
    a.system[0].ModuleUncertaintyUnits = a.records.SUParameter.OffsetUnits;
}

namespace {

// The sum of the included modules' squared uncertainties; stores the weights
// as 0 or 1 and the system's degrees of freedom.
double seriesSquares(Analysis& a, SystemResultTexts* t) {
    // Welch-Satterthwaite, total squared over the sum of term squared by its degrees of freedom.
    // Uncertainties 3 (10 degrees) and 4 (infinite) give total = 9 + 16 = 25, d = 81 / 10 = 8.1
    // and 625 / 8.1, about 77.2 degrees.
    double total = 0.0;
    double d = 0.0;
    const int n = chainLength(a);
    for (int i = 1; i <= n; ++i) {
        const std::size_t s = slot(i);
        // The weight is an include flag: stored analyses rely on 0 or 1.
        if (a.system[s].ModuleCoefficient != 0.0) {
            a.system[s].ModuleCoefficient = 1.0;
            // The grid row is rewritten too, since its text was made from the weight before it
            // became 1. The size test covers a call without module rows.
            if (t && std::size_t(i - 1) < t->modules.size())
                t->modules[std::size_t(i - 1)][6] = QStringLiteral("1");
        }
        const double c = a.system[s].ModuleCoefficient;
        const double u = a.system.SystemModuleTable.ModuleOutputUncertainty[s];
        const double term = (u * c) * (u * c);
        total += term;
        const double dof = a.system[s].ModuleOutputDegFreedom;
        // A module with 0 degrees of freedom counts as infinite: it adds to the total but nothing
        // to d. The test also keeps the division from meeting 0.
        if (dof > 0.0 && term > 0.0)
            d += term * term / dof;
    }
    // When no included module has finite degrees of freedom, d stays 0 and the result is 0, read
    // everywhere here as infinite.
    a.system.SystemDegFreedom = d > 0.0 ? total * total / d : 0.0;
    return total;
}

// Uses the confidence format as it stands, so it is called before takeFormats, which may replace
// that format.
QString confidenceText(const Analysis& a) {
    return formatNumber(a.system.SystemConfidence, a.system.SystemConfidenceFormat) +
           QStringLiteral(" %");
}

// The coverage factor for the confidence shown, where the analyst entered
// none; a.system.SystemLimitValue keeps Student's factor.
// The confidence shown as a probability.
double shownProbability(const QString& confidence) {
    // The probability comes from the text and so from the rounded value: a confidence of 95.4499
    // shown as "95.45 %" is used as 0.9545.
    return ControlNumber(confidence) / 100.0;
}

// Normal and Student's quantiles have no finite value at 100 %. The factor there is that of a
// uniform distribution, whose half-width is the square root of 3 times its standard deviation.
double coverageOfProbability(Analysis& a, double p) {
    if (p >= 1.0)
        return std::sqrt(3.0);
    if (p <= 0.0)
        return 0.0;
    // SystemLimitValue is written in this case alone; for infinite degrees of freedom, or a
    // probability at either end, it keeps its earlier value.
    if (a.system.SystemDegFreedom > 0.0 && a.system.SystemDegFreedom < 4999.0) {
        a.system.SystemLimitValue = coverageFor(p, a.system.SystemDegFreedom);
        return a.system.SystemLimitValue;
    }
    return coverageFor(p, 0.0);
}

double confidenceCoverage(Analysis& a, const QString& confidence) {
    return coverageOfProbability(a, shownProbability(confidence));
}

}  // namespace

SystemResultTexts FillSystemTables(Analysis& a, double& total, SystemModuleRows rows) {
    SystemResultTexts t;
    const auto& table = a.system.SystemModuleTable;
    // Without module rows n is 0 for the whole function, so systemOutput below then shows slot 0
    // as well.
    const int n = rows == SystemModuleRows::Shown ? chainLength(a) : 0;
    for (int i = 1; i <= n; ++i) {
        // s is the module itself, p the one before it, whose output is this module's input. Module
        // 1 reads slot 0 but takes the units directly from the subject parameter.
        const std::size_t s = slot(i), p = slot(i - 1);
        std::array<QString, 7> row;
        row[1] = table.ModuleName[s];
        row[2] =
            withUnits(table.ModuleOutputValue[p], a.system[p].ModuleOutputValueFormat,
                      i == 1 ? a.records.SUParameter.NominalUnits : a.system[p].ModuleOutputUnits);
        row[3] = withUnits(table.ModuleOutputValue[s], a.system[s].ModuleOutputValueFormat,
                           a.system[s].ModuleOutputUnits);
        row[4] =
            withUnits(table.ModuleOutputUncertainty[s], a.system[s].ModuleOutputUncertaintyFormat,
                      a.system[s].ModuleUncertaintyUnits);
        row[5] = a.system[s].ModuleUncertaintyUnits;
        // A weight is an include flag: a module left out shows 0, whatever
        // format the module buttons or a file gave it.
        row[6] = a.system[s].ModuleCoefficient == 0.0
                     ? QStringLiteral("0")
                     : formatNumber(a.system[s].ModuleCoefficient, a.system[s].ModuleCoefficientFormat);
        t.modules.push_back(row);
    }
    t.systemInput = withUnits(table.ModuleOutputValue[0], a.system[0].ModuleOutputValueFormat,
                              a.records.SUParameter.NominalUnits);
    t.systemInputUncertainty =
        withUnits(table.ModuleOutputUncertainty[0], a.system[0].ModuleOutputUncertaintyFormat,
                  a.system[0].ModuleUncertaintyUnits);
    t.systemOutput =
        withUnits(table.ModuleOutputValue[slot(n)], a.system[slot(n)].ModuleOutputValueFormat,
                  a.system[slot(n)].ModuleOutputUnits);
    // This text must be there before the series system runs: the formats and the coverage factor
    // are both read from it. The module rows come earlier too, because their weight cells may be
    // rewritten.
    t.confidence = confidenceText(a);
    ComputeSeriesSystemUncertainty(a, t, total);
    return t;
}

double ComputeSystemResults(Analysis& a) {
    // Runs before anything else here, as it stores the degrees of freedom that are read at the
    // end.
    const double total = std::sqrt(std::fabs(seriesSquares(a, nullptr)));
    // Every recompute shows the same confidence in the same formats: the
    // confidence text and the formats it leaves are kept with what they were
    // made from.
    struct Kept {
        // The fields from here to keepFormats are the key, everything the text and the new formats
        // depend on; the later ones are the answer.
        quint64 confidence = 0;
        QString confidenceFormat, resultFormat, thousands, decimal;
        bool keepFormats = false;
        QString text;  // the confidence shown
        double probability = 0.0;  // as read from the text
        QString newConfidenceFormat, newResultFormat;
        // Keeps the first call from matching the initial values, for instance a confidence of 0
        // with empty formats.
        bool known = false;
    };
    thread_local Kept kept;
    const quint64 confidence = std::bit_cast<quint64>(a.system.SystemConfidence);
    // The separators belong to the key because the confidence is formatted to a text and then read
    // back as a number.
    const QString& thousands = numberSeparators().thousands;
    const QString& decimal = numberSeparators().decimal;
    const bool keepFormats = a.system.KeepModuleFormats;
    if (kept.known && kept.confidence == confidence && kept.keepFormats == keepFormats &&
        kept.confidenceFormat == a.system.SystemConfidenceFormat &&
        kept.resultFormat == a.system.SystemResultFormat && kept.thousands == thousands &&
        kept.decimal == decimal) {
        // A hit must leave the same formats behind as takeFormats would, since callers see them in
        // the analysis.
        a.system.SystemConfidenceFormat = kept.newConfidenceFormat;
        a.system.SystemResultFormat = kept.newResultFormat;
    } else {
        // Filled before takeFormats runs, so the key holds the formats as they came in. Taken
        // afterwards, it would not match the next call that starts from the same formats.
        Kept made{confidence,
                  a.system.SystemConfidenceFormat,
                  a.system.SystemResultFormat,
                  thousands,
                  decimal,
                  keepFormats};
        // Only the confidence text is needed: takeFormats reads nothing else of the texts.
        SystemResultTexts t;
        t.confidence = confidenceText(a);
        takeFormats(a, t);
        made.text = t.confidence;
        made.probability = shownProbability(made.text);
        made.newConfidenceFormat = a.system.SystemConfidenceFormat;
        made.newResultFormat = a.system.SystemResultFormat;
        made.known = true;
        kept = made;
    }
    // Student's factor as coverageOfProbability stores it, made when read.
    const double p = kept.probability;
    // The bounds below are those under which coverageOfProbability stores a factor. Outside them,
    // or with a factor entered by the analyst, SystemLimitValue is left as it was.
    const double dof = a.system.SystemDegFreedom;
    if (a.system.SystemResultValue == 0.0 && p > 0.0 && p < 1.0 && dof > 0.0 && dof < 4999.0)
        a.system.SystemLimitValue.derive(&coverageFor, p, dof);
    return total;
}

void ComputeSeriesSystemUncertainty(Analysis& a, SystemResultTexts& t, double& total) {
    // Until the square root below, total holds the sum of squares; only its being zero or not
    // matters in between.
    total = seriesSquares(a, &t);
    // The stored 0 has two meanings for the cell: "Infinite" when something was included, empty
    // when the total is 0.
    if (a.system.SystemDegFreedom > 5000.0)
        t.degreesOfFreedom = QStringLiteral("Infinite");
    else if (a.system.SystemDegFreedom > 0.0)
        t.degreesOfFreedom =
            QLatin1Char(' ') + formatNumber(a.system.SystemDegFreedom, QStringLiteral("#,##0.00"));
    else
        t.degreesOfFreedom = total != 0.0 ? QStringLiteral("Infinite") : QString();
    total = std::sqrt(std::fabs(total));
    // The total and its format are stored before the limits are computed, because the limits start
    // from this format.
    t.total = total;
    t.totalFormat = SignificantDigitsFormat(total, 0.0001);
    t.totalUncertainty = withUnits(total, t.totalFormat, lastUncertaintyUnits(a));
    ConfidenceToToleranceLimits(a, t, total);
}

void ConfidenceToToleranceLimits(Analysis& a, SystemResultTexts& t, double u) {
    // A factor entered by the analyst wins over the confidence; 0 means that none was entered.
    double k = a.system.SystemResultValue;
    takeFormats(a, t);
    if (k == 0.0)
        k = confidenceCoverage(a, t.confidence);
    // With u = 2 and k = 1.96 the limits are 3.92.
    const double limits = k * u;
    // FormatSmall has no format of its own for 0: "#,##0.00" is it. A
    // round total would show k times it too coarsely ("4" for 3.92): the
    // limits keep at least their own four significant digits.
    QString format = QStringLiteral("#,##0.00");
    if (limits > 0.0) {
        // Starts from the total's format and changes to the limits' own only if that has more
        // decimals, so the limits never show fewer decimals than the total.
        format = t.totalFormat;
        const QString own = SignificantDigitsFormat(limits, 0.0001);
        if (DecimalPlacesOf(own) > DecimalPlacesOf(format))
            format = own;
    }
    t.limits = withUnits(limits, format, lastUncertaintyUnits(a));
    // Kept unrounded beside the cells, for ShowSystemToleranceLimits and for a total typed later.
    t.limitsValue = limits;
    t.coverage = k;
    if (k > 0.0)
        t.coverageFactor = formatNumber(k, a.system.SystemResultFormat);
}

void ToleranceLimitsToConfidence(Analysis& a, SystemResultTexts& t, double u) {
    // Has to come before the new confidence is written: without kept formats, the number of
    // decimals is taken from the old confidence text.
    takeFormats(a, t);
    const double limits = ControlNumber(t.limits);
    double conf = 0.0;
    // An entered factor gives the confidence directly and the limits cell is not used. Without
    // one, and with u not above 0, conf stays 0.
    if (a.system.SystemResultValue > 0.0) {
        conf = containment(a.system.SystemResultValue, a.system.SystemDegFreedom);
    } else if (u > 0.0) {
        double k = 0.0;
        // Empty or zero limits say nothing about a confidence, so the computation runs the other
        // way, from the confidence already shown to the limits.
        if (limits == 0.0) {
            ConfidenceToToleranceLimits(a, t, u);
            return;
        }
        if (limits == u) {
            k = std::sqrt(3.0);
            conf = 100.0;
        } else {
            // Limits of 3.92 over a total of 2 give k = 1.96, which is 95 % with infinite degrees
            // of freedom.
            k = limits / u;
            conf = containment(k, a.system.SystemDegFreedom);
        }
        t.coverage = k;
        t.coverageFactor = formatNumber(k, a.system.SystemResultFormat);
    }
    t.confidence = QLatin1Char(' ') + formatNumber(conf, a.system.SystemConfidenceFormat) +
                   QStringLiteral(" %");
}

// With three modules the weights become 0, 0 and 1, so the next series total is the last module's
// uncertainty alone. An empty chain changes nothing.
void SetSeriesSystemWeights(Analysis& a) {
    const int n = chainLength(a);
    for (int i = 1; i <= n; ++i) {
        const std::size_t s = slot(i);
        a.system[s].ModuleCoefficient = i == n ? 1.0 : 0.0;
        a.system[s].ModuleCoefficientFormat =
            i == n ? QStringLiteral("##0.0") : QStringLiteral("##0");
    }
}

namespace {
// A typed number, alone or with a trailing " %".
ShownNumber typedNumber(const QString& typed) {
    // The percent sign is taken off before the reading, and the blanks before it with a second
    // trim: " 95 % " becomes "95".
    QString plain = typed.trimmed();
    if (plain.endsWith(QLatin1Char('%')))
        plain = plain.chopped(1).trimmed();
    ShownNumber n = ReadShownNumber(plain);
    // Three conditions must hold: the reader found a number, the whole text is numeric, and the
    // value is finite. Callers then test only the range.
    n.isNumber = n.isNumber && isNumericText(plain) && std::isfinite(n.value);
    return n;
}
}  // namespace

bool EnterSystemTotalUncertainty(const Analysis& a, SystemResultTexts& texts, const QString& typed,
                                 double& total) {
    // A refused entry returns before anything is written, so the texts and total stay as they
    // were.
    const ShownNumber n = typedNumber(typed);
    if (!n.isNumber || n.value < 0.0 || !std::isfinite(n.value))
        return false;
    const int d = std::max<int>(n.decimals, 2);
    // The cell holds a rounded factor. If the computed one, formatted the same way, still gives
    // that number, the computed one is used: 1.959964 shown as 1.9600 turns a total of 10 into
    // limits of 19.59964, not 19.6.
    const ShownNumber k = ReadShownNumber(texts.coverageFactor);
    const ShownNumber shown = ReadShownNumber(texts.limits);
    // The factor as computed, when the cell still shows it.
    const double factor = texts.coverage > 0.0 && k.isNumber &&
                                  k.value == ControlNumber(formatNumber(texts.coverage, k.format))
                              ? texts.coverage
                              : k.value;
    // Without a positive factor in the cell the limits keep their value and only their text is
    // made again.
    const bool byFactor = k.isNumber && k.value > 0.0;
    const double limits = byFactor ? factor * n.value : texts.limitsValue;
    // The same range as chainLength, so an empty chain takes its units from slot 0.
    const int last = std::clamp<int>(a.system.ModuleCount, 0, 10);
    texts.totalUncertainty = typed.trimmed();
    texts.limits = formatNumber(limits, SignificantDigitsFormat(
                                            limits, 0.0001,
                                            DecimalFormatQuiet(std::max<int>(d, shown.decimals)))) +
                   QLatin1Char(' ') + a.system[std::size_t(last)].ModuleUncertaintyUnits;
    // The values behind the cells follow the typed total; otherwise ShowSystemToleranceLimits
    // would still store the earlier ones.
    texts.total = n.value;
    texts.limitsValue = limits;
    total = n.value;
    return true;
}

bool EnterSystemCoverageFactor(Analysis& a, const QString& typed) {
    const ShownNumber n = typedNumber(typed);
    if (!n.isNumber || n.value < 0.0)
        return false;
    // A typed 0 is accepted and has the effect of clearing the factor, because 0 is the mark for
    // deriving it from the confidence.
    a.system.SystemResultValue = n.value;
    a.system.SystemResultFormat = n.format;
    // Any non-zero value makes takeFormats keep the format just typed and derive the confidence
    // format from it.
    a.system.KeepModuleFormats = -1;
    return true;
}

bool EnterSystemConfidence(Analysis& a, const QString& typed, QString& shown) {
    const ShownNumber n = typedNumber(typed);
    if (!n.isNumber || n.value < 0.0 || n.value > 100.0)
        return false;
    // At least two decimals are shown: "95" becomes "95.00 %", while "99.865" keeps its three.
    const int decimals = std::max<int>(n.decimals, 2);
    a.system.SystemConfidence = n.value;
    a.system.SystemConfidenceFormat = DecimalFormatQuiet(decimals);
    shown = formatNumber(n.value, a.system.SystemConfidenceFormat) + QStringLiteral(" %");
    // Drops an entered factor, which would otherwise win over this confidence in the next
    // computation.
    a.system.SystemResultValue = 0.0;
    a.system.SystemResultFormat = DecimalFormatQuiet(n.decimals + 2);
    // From now on takeFormats derives the factor's format from the confidence text again.
    a.system.KeepModuleFormats = 0;
    return true;
}

QString ShowSystemToleranceLimits(Analysis& a, const SystemResultTexts& t) {
    const std::size_t last = slot(chainLength(a));
    // A factor of 0 counts as not given and divides by 1. With a factor of 2, a total of 4 and
    // limits of 7.84 are stored as 2 and 3.92.
    double factor = a.system[last].ModuleFactor;
    if (factor == 0.0)
        factor = 1.0;
    // The values behind the cells: k and the total as shown would round
    // twice, and the report would differ from the screen in its last digits.
    const double u = t.total / factor;
    a.system.SystemOutputValue = u;
    a.system.SystemOutputFormat = SignificantDigitsFormat(t.total, 0.001);
    // The format is made again with more decimals only when the cell shows more than it would
    // give.
    const int shown = ControlDecimalPlaces(t.totalUncertainty);
    if (t.total != 0.0 && shown > DecimalPlacesOf(a.system.SystemOutputFormat))
        a.system.SystemOutputFormat = SignificantDigitsFormat(t.total, 0.001, shown);
    const double limits = t.limitsValue / factor;
    a.system.SystemUncertainty = limits;
    // The limits get at least the decimals of the total's format and of their own cell, whichever
    // is larger, which is why the total's format is settled first.
    a.system.SystemUncertaintyFormat =
        limits > 0.0
            ? SignificantDigitsFormat(
                  limits, 0.001,
                  DecimalFormatQuiet(std::max<int>(DecimalPlacesOf(a.system.SystemOutputFormat),
                                                   ControlDecimalPlaces(t.limits))))
            : QStringLiteral("#,##0.00");
    return withUnits(limits, a.system.SystemUncertaintyFormat, lastUncertaintyUnits(a));
}

Refusals UseSystemAsMeasuringParameter(Analysis& a, Session& session, const SystemResultTexts& t,
                                       const QString& outputUnits,
                                       const QString& uncertaintyUnits) {
    // A reference into the analysis: ComputeMTEBias below works on these fields, so all of them
    // are set before it is called.
    ParameterRecord& m = a.records.MTEParameter;
    m.BiasDataMode = false;
    m.NominalValue = a.records.SUParameter.NominalValue;
    m.NominalUnits = outputUnits;
    m.OffsetUnits = uncertaintyUnits;
    m.PctInTolerance = ControlNumber(t.confidence);
    // Read from the cell and therefore rounded as shown, as are the confidence above and the total
    // below. An offset of 0.5 around a nominal of 10 gives limits of 9.5 and 10.5.
    const double limits = ControlNumber(t.limits);
    m.UpperToleranceOffset = limits;
    m.UpperLimitFormat = FormatLike(t.limits);
    m.UpperFixedOffset = limits;
    m.LowerFixedOffset = limits;
    m.LowerToleranceOffset = -limits;
    m.LowerLimitFormat = m.UpperLimitFormat;
    // The percentage parts are cleared so that nothing from an earlier specification adds to the
    // fixed offsets.
    m.UpperPctOfReading = m.LowerPctOfReading = 0.0;
    m.UpperPctOfRange = m.LowerPctOfRange = 0.0;
    m.UpperPctOfScale = m.LowerPctOfScale = 0.0;
    m.ErrorLimits = 0.0;
    // Around the measuring parameter's own nominal, not the template copy's,
    // which may still hold the parameter last shown on a template.
    m.UpperLimit = m.NominalValue + limits;
    m.LowerLimit = m.NominalValue - limits;

    constexpr std::size_t kMteBiasRow = 1;
    a.mainTable.rows[kMteBiasRow].ErrorSourceLimits = limits;
    a.mainTable.rows[kMteBiasRow].ErrorSourceLimitsFormat = m.UpperLimitFormat;
    // Stored in the session and in the table row alike, so that the two agree when the bias is
    // computed.
    session.BiasStdUncertainty[ParameterSide::Measuring] = ControlNumber(t.totalUncertainty);
    a.mainTable.rows[kMteBiasRow].ErrorSourceStdUncertainty =
        session.BiasStdUncertainty[ParameterSide::Measuring];
    a.mainTable.rows[kMteBiasRow].ErrorSourceConfidence = m.PctInTolerance;
    a.mainTable.rows[kMteBiasRow].ErrorSourceDefined = false;
    session.ComponentUncertaintyType[kMteBiasRow] = QStringLiteral("B");
    m.AnalysisCategory = QStringLiteral("B");
    a.mainTable.rows[kMteBiasRow].IncludeInTotal = true;

    m.DisplayUnitOption = 1;
    // Quiet for this computation only: left set they would silence the
    // template's own checks later.
    const bool updating = session.TemplateUpdateInProgress;
    const bool quiet = session.SuppressDataMessages;
    session.TemplateUpdateInProgress = true;
    session.SuppressDataMessages = true;
    // The uncertainty is not marked as typed by the analyst, since it comes from the system total.
    m.StdUncertaintyEntered = false;
    const ParameterBiasOutcome outcome = ComputeMTEBias(a, session);
    // The former values are put back, not false, so a caller that had already set these flags
    // finds them unchanged.
    session.TemplateUpdateInProgress = updating;
    session.SuppressDataMessages = quiet;
    session.UserResultTransfer = {};
    return outcome.refusals;
}
