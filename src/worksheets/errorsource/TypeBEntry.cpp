/*
 * Turns the numbers and texts shown for a Type B or sample entry into a distribution choice or a
 * derived confidence level. Nothing is kept between calls, so a result depends on the arguments
 * alone. Both confidence functions go through checkedConfidence, which can show a message on the
 * way, and then choose a display format from the decimals that were typed. Throughout, 0 degrees
 * of freedom stands for infinite.
 */
#include "worksheets/errorsource/TypeBEntry.h"

#include <algorithm>
#include <cmath>

#include "core/Distributions.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// Normal must stay first, because DistributionListFor falls back to index 0 for a name it cannot
// find.
const QStringList kInfiniteList = {distribution::kNormal,  distribution::kQuadratic,
                                   distribution::kCosine,  distribution::kUShaped,
                                   distribution::kUniform, distribution::kTriangular};

}  // namespace

// The negated range test also counts a NaN as infinite. "4999" is finite, while "0" and "5000" are
// infinite.
bool TypeBDegreesOfFreedomShownInfinite(const QString& boxText) {
    const double v = ControlNumber(boxText);
    return !(v > 0.0 && v < 5000.0);
}

DistributionList DistributionListFor(double dofShown, const QString& stored, double confidencePct) {
    DistributionList list;
    list.stored = stored;
    if (dofShown > 0.0 && dofShown <= 5000.0) {
        list.items = {distribution::kStudentsT};
        list.selected = 0;
        return list;
    }
    list.items = kInfiniteList;
    // indexOf gives -1 for an unknown name and max lifts that to 0, so Normal is selected while
    // list.stored keeps the unknown name.
    if (!stored.isEmpty()) {
        // A name the list does not hold selects its first entry.
        list.selected = std::max<int>(0, static_cast<int>(kInfiniteList.indexOf(stored)));
        return list;
    }
    // A normal law reaches 100 % only at an infinite factor, so a full level takes the bounded
    // Uniform: 95 gives Normal, 100 gives Uniform.
    list.stored = confidencePct >= 100.0 ? distribution::kUniform : distribution::kNormal;
    list.selected = static_cast<int>(kInfiniteList.indexOf(list.stored));
    return list;
}

QString BestDistribution(double confidencePct, double dofShown) {
    const double d = dofShown > 4999.0 ? 0.0 : dofShown;
    const bool finiteList = dofShown > 0.0;
    QString candidate = confidencePct >= 100.0 ? distribution::kUniform
                        : d != 0.0             ? distribution::kStudentsT
                                               : distribution::kNormal;
    // A list of finite degrees of freedom holds Student's t alone.
    if (finiteList && candidate != distribution::kStudentsT)
        return distribution::kNormal;
    // A negative dofShown gets here: d is not 0, so the candidate is Student's t, but the list is
    // the infinite one.
    if (!finiteList && candidate == distribution::kStudentsT)
        return distribution::kNormal;
    return candidate;
}

namespace {

// The confidence of k, telling a k beyond the distribution's largest factor.
double checkedConfidence(double k, const QString& distribution, double dof) {
    // A refusal is shown, yet the value is still returned, so callers test it themselves.
    const Refusable<double> p = ConfidenceFromCoverageChecked(k, distribution, dof);
    if (p.refusal)
        ShowRefusal(*p.refusal);
    return p.value;
}

}  // namespace

DerivedValue TypeBConfidenceFromCoverage(double k, int kDecimals, const QString& distribution,
                                         double dof, double shownConfidence) {
    DerivedValue r;
    if (!(k > 0.0))
        return r;
    const double p = checkedConfidence(k, distribution, dof);
    if (!(p > 0.0) || !std::isfinite(p))
        return r;
    r.value = 100.0 * p;
    // With no level shown yet, the new one serves as its own reference for the decimals.
    const double reference = shownConfidence > 0.0 ? shownConfidence : r.value;
    const int decimals =
        std::max<int>(2, MatchingDecimals(k, reference, static_cast<std::int16_t>(kDecimals)));
    r.format = DecimalFormat(decimals);
    return r;
}

DerivedValue SampleConfidenceFromT(double t, int tDecimals, double sampleSize,
                                   double shownConfidence) {
    DerivedValue r;
    if (!(t > 0.0))
        return r;
    // Ten samples give nu = 9; one sample gives 0, which selects the normal law.
    const double nu = sampleSize - 1.0;
    const QString name = distribution::kNormal;
    const double p = checkedConfidence(t, name, nu > 0.0 ? nu : 0.0);
    if (!(p > 0.0) || !std::isfinite(p))
        return r;
    r.value = 100.0 * p;
    const double reference = shownConfidence > 0.0 ? shownConfidence : r.value;
    r.format = DecimalFormat(MatchingDecimals(t, reference, static_cast<std::int16_t>(tDecimals)));
    return r;
}

int ResolutionAfterStep(int decimalsShown, bool up) {
    return up ? std::min(decimalsShown + 1, 14) : std::max(decimalsShown - 1, 0);
}
