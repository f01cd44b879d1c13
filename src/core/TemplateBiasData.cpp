/*
 * Keeps the sample size, coverage factor and confidence level of a parameter's bias data in step
 * while they are edited, and works out interval, help and menu results beside them. The commits
 * write into the ParameterRecord passed in and return the texts the boxes should take;
 * SampleSizeFromBox turns the box number into n, then the factor or the confidence is computed
 * from the other. CoverageFactorEntered links the commits: those of the factor and the confidence
 * set it, and CommitSampleSize reads it to decide which of the two stays.
 */
#include "core/TemplateBiasData.h"

#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/MainScreenLogic.h"
#include "core/MathLibrary.h"
#include "core/Reliability.h"
#include "core/TemplateIdentification.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// On m one percentage point is 0.005, so this tolerance equals 2e-9 points of confidence.
// CommitSampleSize also compares a coverage factor with it directly.
constexpr double kEqual = 1e-11;

// m = (p / 100 + 1) / 2 at 100 %.
bool isFullConfidence(double pct) {
    return std::fabs((pct / 100.0 + 1.0) / 2.0 - 1.0) < kEqual;
}

bool isZeroConfidence(double pct) {
    return std::fabs((pct / 100.0 + 1.0) / 2.0 - 0.5) <= kEqual;
}

}  // namespace

// The infinity sign is caught before parsing. Its 0 becomes a sample size of 0, or of 1 in a
// sample-size commit in degrees-of-freedom mode; neither leaves positive degrees of freedom, so
// both lead to the normal distribution.
std::optional<double> BiasEntryNumber(const QString& text) {
    if (text.trimmed() == kInfinitySign)
        return 0.0;
    const TypedNumber n = ReadTypedNumber(text);
    if (!n.isNumber())
        return std::nullopt;
    return n.value;
}

// In degrees-of-freedom mode a sample-size commit maps 9 to 10, 0 to 1 and -1 to 0; in sample-size
// mode it passes the number on unchanged, negative ones included.
double SampleSizeFromBox(double v, bool degreesOfFreedom, bool sampleSizeCommit) {
    if (sampleSizeCommit) {
        if (!degreesOfFreedom)
            return v;
        return v >= 0.0 ? v + 1.0 : 0.0;
    }
    // The negated test also turns NaN into 0.
    if (!(v > 0.0))
        return 0.0;
    return degreesOfFreedom ? v + 1.0 : v;
}

bool SampleSizeIsFinite(double n) {
    return !isInfiniteStoredDegreesOfFreedom(n);
}

// n = 251 means 250 degrees of freedom and is still quick; 252 is the first whole sample size that
// counts as slow.
bool SlowStudentsT(double n) {
    return SampleSizeIsFinite(n) && n - 1.0 > 250.0;
}

// A normal or Student's t quantile is infinite at 100 %, so the uniform distribution's half-width
// in standard deviations, about 1.732, is used there. An infinite sample size is passed on as 0
// degrees of freedom.
double CoverageFactorForConfidence(double pct, double n) {
    if (isFullConfidence(pct))
        return std::sqrt(3.0);
    return tOrNormalCoverageFactor(pct / 100.0, SampleSizeIsFinite(n) ? n - 1.0 : 0.0);
}

// Normal(k) is cumulative from minus infinity, so doubling it and subtracting 1 leaves the part
// between -k and k: k = 2 gives 2 * 0.97725 - 1, or 95.45 %.
double ConfidenceForCoverageFactor(double k, double n) {
    if (SampleSizeIsFinite(n))
        return 100.0 * tDistribution(k, n - 1.0);
    return 100.0 * (2.0 * Normal(k) - 1.0);
}

// Formats the value and reads the text back, so the record holds what the user sees.
double RoundedToFormat(double value, const QString& format) {
    return TextNumber(formatNumber(value, format));
}

namespace {

// The hourglass while Student's t takes long.
template <class F>
double withHourglass(double n, F&& f) {
    const bool slow = SlowStudentsT(n);
    if (slow)
        ui().setHourglass(true);
    const double r = f();
    if (slow)
        ui().setHourglass(false);
    return r;
}

void storeSampleSize(ParameterRecord& t, double n) {
    t.SampleSize = n;
    t.SampleSizeFormat = QStringLiteral("#,##0");
}

// A refused entry: the message, and the box shows the value kept again.
BiasCommitResult refusedEntry(const QString& message, double kept, const QString& format) {
    BiasCommitResult r;
    r.refusal = message;
    r.restoredText = formatNumber(kept, format);
    return r;
}

}  // namespace

// A negative factor is refused before any field changes, so the record still holds the value that
// goes back into the box.
BiasCommitResult CommitCoverageFactor(ParameterRecord& t, double k, const QString& typed,
                                      double sampleBoxNumber, bool degreesOfFreedom) {
    if (k < 0.0)
        return refusedEntry(kNegativeCoverageFactorText, t.CoverageFactor, t.CoverageFactorFormat);
    BiasCommitResult r;
    t.CoverageFactor = k;
    t.CoverageFactorFormat = FormatLike(typed);
    t.CoverageFactorEntered = true;
    // A factor of 0 is stored and marked as entered, but sample size and confidence are not worked
    // out again and the confidence box gets no text.
    if (k > 0.0) {
        const double n = SampleSizeFromBox(sampleBoxNumber, degreesOfFreedom, false);
        storeSampleSize(t, n);
        t.ConfidenceLevel = withHourglass(n, [&] { return ConfidenceForCoverageFactor(k, n); });
        // One decimal fewer than typed: 2.00 with an infinite sample size gives 95.44997, shown as
        // 95.4 and stored as 95.4 by the rounding below.
        t.ConfidenceLevelFormat = DecimalFormat(ControlDecimalPlaces(typed) - 1);
        r.confidenceText = formatNumber(t.ConfidenceLevel, t.ConfidenceLevelFormat);
    }
    t.ConfidenceLevel = RoundedToFormat(t.ConfidenceLevel, t.ConfidenceLevelFormat);
    return r;
}

BiasCommitResult CommitConfidence(ParameterRecord& t, double p, const QString& typed,
                                  double sampleBoxNumber, bool degreesOfFreedom) {
    if (p > 100.0 || p < 0.0)
        return refusedEntry(kConfidenceRangeText, t.ConfidenceLevel, t.ConfidenceLevelFormat);
    BiasCommitResult r;
    t.ConfidenceLevel = p;
    t.ConfidenceLevelFormat = FormatLike(typed);
    // From here on a sample-size commit holds the confidence and recomputes the factor.
    t.CoverageFactorEntered = false;
    if (isFullConfidence(p)) {
        // The uniform distribution's factor; the box keeps its text.
        t.CoverageFactor = std::sqrt(3.0);
    } else {
        const double n = SampleSizeFromBox(sampleBoxNumber, degreesOfFreedom, false);
        storeSampleSize(t, n);
        t.CoverageFactor = withHourglass(n, [&] { return CoverageFactorForConfidence(p, n); });
        // One decimal more than typed: 95.0 with an infinite sample size gives 1.95996, shown and
        // stored as 1.96.
        t.CoverageFactorFormat = DecimalFormat(ControlDecimalPlaces(typed) + 1);
        r.coverageFactorText = formatNumber(t.CoverageFactor, t.CoverageFactorFormat);
    }
    // At 100 % this uses the format held from before, so two decimals store 1.73.
    t.CoverageFactor = RoundedToFormat(t.CoverageFactor, t.CoverageFactorFormat);
    return r;
}

// Both box numbers are taken into the record first; then the one entered last is held and the
// other recomputed. Unlike the other two commits, the result is stored with all its digits and
// only its text is rounded.
BiasCommitResult CommitSampleSize(ParameterRecord& t, double sampleBoxNumber, bool degreesOfFreedom,
                                  double confidenceBoxNumber, double coverageFactorBoxNumber) {
    BiasCommitResult r;
    const double n = SampleSizeFromBox(sampleBoxNumber, degreesOfFreedom, true);
    storeSampleSize(t, n);
    t.ConfidenceLevel = confidenceBoxNumber;
    t.CoverageFactor = coverageFactorBoxNumber;
    if (t.CoverageFactorEntered) {
        const double k = t.CoverageFactor;
        // The sample size and both box numbers are already stored when the commit stops here.
        if (k <= kEqual) {
            r.stopped = true;
            return r;
        }
        t.ConfidenceLevel = withHourglass(n, [&] { return ConfidenceForCoverageFactor(k, n); });
        if (t.ConfidenceLevelFormat.isEmpty())
            t.ConfidenceLevelFormat = QStringLiteral("#,##0.00");
        r.confidenceText = formatNumber(t.ConfidenceLevel, t.ConfidenceLevelFormat);
        return r;
    }
    const double p = t.ConfidenceLevel;
    if (isFullConfidence(p)) {
        t.CoverageFactor = std::sqrt(3.0);
    } else if (!isZeroConfidence(p)) {
        t.CoverageFactor = withHourglass(n, [&] { return CoverageFactorForConfidence(p, n); });
        if (t.CoverageFactorFormat.isEmpty())
            t.CoverageFactorFormat = QStringLiteral("#,##0.00");
        r.coverageFactorText = formatNumber(t.CoverageFactor, t.CoverageFactorFormat);
    }
    return r;
}

// With a factor of 1000 and a digit offset of 3, 2.5 typed in offset units becomes 0.0025 with
// four decimals.
NominalEntry NominalUnitsEntry(const ParameterRecord& t, double v, const QString& typed,
                               bool offsetUnits) {
    if (!offsetUnits)
        return {v, FormatLike(typed)};
    const double factor = t.ToleranceUnitFactor == 0.0 ? 1.0 : t.ToleranceUnitFactor;
    return {v / factor, DecimalFormat(ControlDecimalPlaces(typed) + t.UnitDigitOffset)};
}

QString SwitchedSampleSizeText(double x, bool toDegreesOfFreedom, const QString& format) {
    if (toDegreesOfFreedom)
        return x > 1.0 ? formatNumber(x - 1.0, format) : QString();
    return x > 0.0 ? formatNumber(x + 1.0, format) : QString();
}

QString EstimatedSampleSizeText(double equivalentSampleSize, bool degreesOfFreedom) {
    if (!(equivalentSampleSize > 1.0 && equivalentSampleSize < kInfiniteDegreesOfFreedom))
        return kInfinitySign;
    return formatNumber(degreesOfFreedom ? equivalentSampleSize - 1.0 : equivalentSampleSize,
                        QStringLiteral("#,##0"));
}

// The model works in fractions and the record in percent, hence the 100 on the way in and out. A
// positive interval without a model leaves the result empty.
IntervalInTolerance InToleranceAtInterval(const Session& session, ParameterRecord& t) {
    IntervalInTolerance out;
    if (!t.ReliabilityModel.isEmpty() && t.CalInterval > 0.0) {
        const Refusable<double> r = ReliabilityModelFunction(
            session, t.ReliabilityCoefficients[1], t.ReliabilityCoefficients[2],
            t.ReliabilityCoefficients[3], t.CalInterval, t.PctInTolerance / 100.0);
        out.refusal = r.refusal;
        t.PctInTolerance = 100.0 * r.value;
        out.shown = formatNumber(t.PctInTolerance, t.PctInToleranceFormat);
        out.stored = true;
    } else if (t.CalInterval == 0.0) {
        out.shown = formatNumber(100.0 * t.BOP, t.PctInToleranceFormat);
    }
    return out;
}

int CueHelpTopic(int index) {
    static const int topics[] = {602, 587, 502, 593, 592, 588, 581, 589, 596,
                                 572, 590, 601, 598, 584, 586, 583, 575, 289,
                                 370, 594, 331, 289, 595, 585, 804, 805, 803};
    if (index < 0 || index > 26)
        return 0;
    return topics[index];
}

// Slot 0 is blank so that item numbers index the array directly. RefreshDistributionMenuState
// relies on this order, for instance 3 for the exponential and 9 for Student's t.
const std::array<QString, kDistributionItems + 1>& DistributionItemNames() {
    static const std::array<QString, kDistributionItems + 1> names = {
        QString(),
        QStringLiteral("Normal"),
        QStringLiteral("LogNormal"),
        QStringLiteral("Exponential"),
        QStringLiteral("Quadratic"),
        QStringLiteral("Cosine"),
        QStringLiteral("U-Shaped"),
        QStringLiteral("Uniform"),
        QStringLiteral("Triangular"),
        QStringLiteral("Student's t")};
    return names;
}

int DistributionItemOf(const QString& name) {
    const auto& names = DistributionItemNames();
    for (int i = 1; i <= kDistributionItems; ++i) {
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return 0;
}

DistributionMenuState RefreshDistributionMenuState(ParameterRecord& t) {
    DistributionMenuState s;
    auto set = [&s](std::initializer_list<int> items, bool on) {
        for (int i : items)
            s.enabled[i] = on;
    };
    bool normalForStudent = true;
    if (t.BiasDataMode || t.BiasDataOption) {
        set({2, 3}, false);
        const bool sample = t.SampleSize != 0.0;
        set({1, 4, 5, 6, 7, 8}, !sample);
        set({9}, sample);
        // With a sample size Student's t is the distribution offered.
        normalForStudent = !sample;
    } else {
        set({1, 2, 3, 4, 5, 6, 7, 8}, true);
        set({9}, false);
    }
    if (normalForStudent && t.LimitDistribution == QLatin1String("Student's t"))
        t.Distribution = QStringLiteral("Normal");
    // Overrides what the branches above set for the exponential, so it must come after them.
    s.enabled[3] = !t.TwoSided;
    // These four distributions have unbounded tails, so no finite limits contain 100 %. The step
    // comes last so that nothing switches them on again.
    if (t.PctInTolerance == 100.0)
        set({1, 2, 3, 9}, false);
    // Looked up after the possible change to "Normal", so the check mark matches the record.
    s.checked = DistributionItemOf(t.Distribution);
    return s;
}
