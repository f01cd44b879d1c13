/*
 * Combines the twelve error sources of the main table into its total row: variance with
 * correlations, degrees of freedom, coverage factor and error limits. ComputeCombinedUncertainty
 * first refreshes the two bias rows and fills session.IncludedStdUncertainty, which the variance
 * and effectiveDegreesOfFreedom both read, so that order must hold. Results go to the main table
 * and the session as well as into the returned struct. When the SMPC option is chosen,
 * showSmpcResult runs after the ordinary total and may replace it, and the error limits are stored
 * last.
 */
#include "core/CombinedUncertainty.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "core/Smpc.h"
#include "core/Statistics.h"
#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// Rows 0 to 11 are the sources, with the two biases in rows 0 and 1, and row 12 is the total.
constexpr int kSources = 12;
constexpr int kTotal = 12;
constexpr int kSmpcBiasUncertaintyOption = 3;

// A pair that is not stored counts as uncorrelated. The caller asks with i below j only.
double correlation(const Analysis& analysis, int i, int j) {
    return analysis.correlation.MainCorrelation.contains(i, j)
               ? analysis.correlation.MainCorrelation.at(i, j)
               : 0.0;
}

// The SMPC estimate for the two captions, and with the option that asks for
// it the SMPC bias uncertainty in the total row.
void showSmpcResult(Analysis& analysis, Session& session, double f,
                    CombinedUncertaintyResult& result) {
    result.smpcRun = true;
    result.failed = false;
    analysis.mainTable.UseEstimatedValue = true;
    const SmpcOutcome smpc = ComputeSmpc(analysis, session);
    result.refusals.insert(result.refusals.end(), smpc.refusals.begin(), smpc.refusals.end());
    // The ordinary total computed before this call stays in the result and in the table.
    if (smpc.failed)
        return;
    session.SmpcEstimatedValue = result.estimatedValue = SmpcEstimatedTrueValue(analysis, session);

    // The sample count depends on the configuration: index 1 for MTE and Indirect, index 2 for SU.
    // Any other configuration leaves n at 0, so no mean is reported as shown.
    double n = 0.0;
    if (analysis.mainTable.UseEstimatedValue) {
        if (analysis.mainTable.MeasurementConfiguration == QLatin1String("MTE") ||
            analysis.mainTable.MeasurementConfiguration == QLatin1String("Indirect"))
            n = analysis.samples.DataEntrySampleCount[1];
        else if (analysis.mainTable.MeasurementConfiguration == QLatin1String("SU"))
            n = analysis.samples.DataEntrySampleCount[2];
    }
    result.smpcEstimated = true;
    result.smpcMeanShown = n != 0.0;

    if (analysis.mainTable.MeanOption[1] != 1 || session.ParetoComputing)
        return;
    // Scaled by the tolerance unit factor like the bias rows, then written over the total row and
    // the result. Its coverage factor takes no account of degrees of freedom.
    const double u = f * session.SmpcBiasUncertainty[2];
    analysis.mainTable.rows[kTotal].ErrorSourceStdUncertainty = result.stdUncertainty = u;
    result.uncertaintyShown = true;
    const SearchResult normal = CoverageFromContainment(analysis.mainTable.TotalConfidence, 0.0);
    if (normal.failed)
        result.failed = true;
    result.coverageFactor = normal.value;
    result.errorLimits = u > 0.0 ? result.coverageFactor * u : 0.0;
}

}  // namespace

CombinedUncertaintyResult ComputeCombinedUncertainty(Analysis& analysis, Session& session) {
    // The factor is a divisor further down, so a zero is replaced by 1, and the replacement stays
    // in the record.
    if (analysis.records.SUParameter.ToleranceUnitFactor == 0.0)
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    const double f = analysis.records.SUParameter.ToleranceUnitFactor;

    analysis.mainTable.rows[0].ErrorSourceStdUncertainty =
        session.BiasStdUncertainty[ParameterSide::Subject] * f;
    analysis.mainTable.rows[1].ErrorSourceStdUncertainty =
        session.BiasStdUncertainty[ParameterSide::Measuring] * f;

    qint16 digits = 0;
    double sumSquares = 0.0;
    // An excluded row enters as 0, which also removes its correlation terms. Its digits still
    // count towards the precision of the total.
    for (int i = 0; i < kSources; ++i) {
        session.IncludedStdUncertainty[i] =
            analysis.mainTable.rows[i].IncludeInTotal
                ? analysis.mainTable.rows[i].ErrorSourceStdUncertainty
                : 0.0;
        digits = std::max(digits, analysis.mainTable.rows[i].ErrorSourceStdUncertaintyDigits);
        sumSquares += session.IncludedStdUncertainty[i] * session.IncludedStdUncertainty[i];
    }
    const auto& u = session.IncludedStdUncertainty;

    // Each pair is visited once and so counts twice. Uncertainties 3 and 4 with correlation 0.5
    // give 25 + 2 * 0.5 * 12 = 37, and with correlation -1 they give 25 - 24 = 1.
    double V = sumSquares;
    for (int i = 0; i < kSources; ++i) {
        for (int j = i + 1; j < kSources; ++j)
            V += 2.0 * correlation(analysis, i, j) * u[i] * u[j];
    }
    const std::optional<double> valid = validCombinedVariance(V, sumSquares);
    // A row that is no number, or squares beyond the largest number, leave
    // no total: it is not computed, as with an invalid set of correlations.
    const bool overflow = !std::isfinite(V);
    const bool invalid = !valid || overflow;
    // With an invalid set the negative variance is kept in the session beside its flag, while the
    // total uncertainty below becomes 0. An overflow stores 0 instead.
    V = overflow ? 0.0 : valid.value_or(V);
    session.CombinedVariance = V;
    session.CombinedVarianceInvalid = invalid;

    // What remains without the squares of the two biases is the test process, including any
    // correlation terms that involve a bias. The negated test also turns a value that is not a
    // number into 0.
    double T = V - u[0] * u[0] - u[1] * u[1];
    if (!(T >= 1e-14))
        T = 0.0;
    // Dividing by f undoes the scaling, so the process uncertainty is in the units of the unscaled
    // bias uncertainties.
    analysis.mainTable.TestProcessUncertainty = std::sqrt(T) / f;
    // Must come before the plot's degrees of freedom are chosen below, since that choice reads
    // this flag.
    if (analysis.mainTable.TestProcessUncertainty == 0.0)
        analysis.mainTable.TestProcessUncertaintyIsTotal = false;

    // A result of 0 stands for infinite degrees of freedom. The total covers all sources and is
    // rounded to a whole number, whereas the entered value leaves out the bias rows and is not
    // rounded.
    const double dof = effectiveDegreesOfFreedom(analysis, session, 0, kSources - 1);
    analysis.mainTable.TotalDegreesOfFreedom = dof > 0.0 ? std::nearbyint(dof) : 0.0;
    analysis.mainTable.EnteredDegreesOfFreedom =
        static_cast<float>(effectiveDegreesOfFreedom(analysis, session, 2, kSources - 1));
    // The process plot's degrees of freedom follow this combination, not the
    // one before it that the bias computation saw.
    analysis.bias.PlotDegreesOfFreedom =
        analysis.mainTable.TestProcessUncertaintyIsTotal
            ? analysis.mainTable.EnteredDegreesOfFreedom
            : static_cast<float>(analysis.mainTable.TotalDegreesOfFreedom);

    const double uc = invalid ? 0.0 : std::sqrt(V);
    analysis.mainTable.rows[kTotal].ErrorSourceStdUncertainty = uc;
    // A precision set of -1 keeps the digits the total row already has; otherwise it takes the
    // largest number of digits among the sources.
    if (analysis.mainTable.rows[kTotal].ErrorSourcePrecisionSet != -1)
        analysis.mainTable.rows[kTotal].ErrorSourceStdUncertaintyDigits = digits;
    analysis.mainTable.rows[kTotal].ErrorSourceStdUncertaintyFormat =
        DecimalFormat(analysis.mainTable.rows[kTotal].ErrorSourceStdUncertaintyDigits);

    CombinedUncertaintyResult result;
    result.invalidCorrelations = invalid;
    result.stdUncertainty = uc;
    result.degreesOfFreedom = analysis.mainTable.TotalDegreesOfFreedom;
    result.confidence = analysis.mainTable.TotalConfidence;
    // A Pareto run ends here with the total row's uncertainty and the degrees of freedom updated,
    // but with no coverage factor, no new error limits and no refusals.
    if (session.ParetoComputing)
        return result;

    result.written = true;
    if (!invalid) {
        result.uncertaintyShown = true;
        double k = 0.0;
        if (uc > 0.0) {
            // Student's t has no factor for 100 %: it takes the same
            // factor as the infinite case instead of limits of 0.
            if (totalCoverageUsesStudentsT(analysis.mainTable.TotalDegreesOfFreedom) &&
                analysis.mainTable.TotalConfidence < 100.0)
                StudentsTQuantile(analysis.mainTable.TotalConfidence / 100.0,
                                  analysis.mainTable.TotalDegreesOfFreedom, k);
            else {
                const SearchResult normal =
                    CoverageFromContainment(analysis.mainTable.TotalConfidence, k);
                if (normal.failed)
                    result.failed = true;
                k = normal.value;
            }
        }
        result.coverageFactor = k;
        result.errorLimits = uc > 0.0 ? k * uc : 0.0;
        if (uc != 0.0) {
            result.degreesOfFreedomShown = true;
            // Stored plus one, as in the source rows: 9 degrees of freedom are kept as 10, and
            // infinite ones as 0.
            analysis.mainTable.rows[kTotal].ErrorSourceDegFreedom =
                isFiniteDegreesOfFreedom(analysis.mainTable.TotalDegreesOfFreedom)
                    ? analysis.mainTable.TotalDegreesOfFreedom + 1.0
                    : 0.0;
        }
    }

    if (analysis.mainTable.MeanOption[0] == kSmpcBiasUncertaintyOption)
        showSmpcResult(analysis, session, f, result);
    // Runs after the SMPC step so that the limits kept are those of whichever total was reported
    // last. An invalid total reaches this point too.
    keepTotalErrorLimits(analysis.mainTable, session, result.errorLimits);
    if (overflow)
        result.refusals.push_back(
            {kTotalOverflowTitle, kTotalOverflowText, MsgIcon::Exclamation});
    else if (invalid)
        result.refusals.push_back(
            {kInvalidCorrelationTitle, kInvalidCorrelationText, MsgIcon::Exclamation});
    return result;
}

// Keeps the session's copy and the total row in step, so a change to the limits should go through
// here.
void keepTotalErrorLimits(MainTable& mainTable, Session& session, double limits) {
    session.TotalErrorLimits = limits;
    mainTable.rows[kTotal].ErrorSourceLimits = limits;
}

// The tolerance scales with the uncertainties. For two sources of 3, sumSquares is 18, so a V of
// -1e-12 becomes 0 while -0.5 gives no value. A V that is not a number passes both comparisons and
// is returned, which is why the caller tests for finiteness itself.
std::optional<double> validCombinedVariance(double V, double sumSquares) {
    // Rounding may leave a perfectly compensating set a hair below zero;
    // anything more is a set of correlations that no process can have.
    if (V < -1e-12 * sumSquares)
        return std::nullopt;
    return V < 0.0 ? 0.0 : V;
}

// Returns S^2 / W, or 0 when no source has finite degrees of freedom. For uncertainties 3 and 4
// with 9 and infinite degrees of freedom, the ratios 0.75 and 1 give S = 1.5625 and W = 0.3164 /
// 9, hence about 69.4.
double welchSatterthwaite(std::span<const double> u, std::span<const double> dof) {
    const size_t n = std::min(u.size(), dof.size());
    // Every term relative to the largest, so that the fourth powers neither overflow nor
    // underflow; the ratio does not depend on the scale.
    double largest = 0.0;
    for (size_t i = 0; i < n; ++i)
        largest = std::max(largest, std::fabs(u[i]));
    if (!(largest > 0.0) || !std::isfinite(largest))
        return 0.0;
    double S = 0.0, W = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const double r = u[i] / largest;
        const double r2 = r * r;
        S += r2;
        // A source with infinite degrees of freedom adds to S but not to W, which raises the
        // result.
        if (dof[i] > 0.0)
            W += r2 * r2 / dof[i];
    }
    return W > 0.0 ? S * S / W : 0.0;
}

// Reads session.IncludedStdUncertainty, so it reflects the latest combination only once that array
// has been filled. Both first and last are included in the range.
double effectiveDegreesOfFreedom(const Analysis& analysis, const Session& session, int first,
                                 int last) {
    std::vector<double> u, dof;
    for (int i = first; i <= last; ++i) {
        if (!analysis.mainTable.rows[i].IncludeInTotal)
            continue;
        u.push_back(session.IncludedStdUncertainty[i]);
        // Stored plus one: 1 or less is infinite.
        dof.push_back(analysis.mainTable.rows[i].ErrorSourceDegFreedom - 1.0);
    }
    return welchSatterthwaite(u, dof);
}
