#include "core/SampleSizeEvaluation.h"

#include <algorithm>
#include <cmath>

#include "core/Distributions.h"
#include "core/EntryChecks.h"
#include "core/MathLibrary.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {
// ln of the largest size shown: the size itself is e^(2·10).
constexpr double kLargestLogRatio = 10.0;
}  // namespace

qint64 RequiredSampleSize(double T, double s, double p) {
    if (!(T > 0.0) || !(s > 0.0) || !(p > 0.0) || !(p < 1.0))
        return 0;
    const double z = InvNorm((p + 1.0) / 2.0);
    const double d = std::log(z * s) - std::log(T);
    if (d > kLargestLogRatio)
        return -1;
    // The mean of n values lies within t(p, n - 1)·s/√n, as the worksheets'
    // own coverage factor says; the normal quantile is smaller, so (z·s/T)²
    // is where the search starts. Two values are the least that give an
    // interval. The slack keeps a whole ratio from gaining a value by its
    // last bit.
    const double e = std::exp(d);
    auto n = std::max<qint64>(static_cast<qint64>(std::ceil(e * e * (1.0 - 1e-12))), 2);
    while (StudentsT(double(n - 1), (p + 1.0) / 2.0) * s / std::sqrt(double(n)) >
           T * (1.0 + 1e-12))
        ++n;
    return n;
}

double ConfidenceForSampleSize(double T, double s, double n) {
    if (!(T > 0.0) || !(s > 0.0) || !(n > 0.0))
        return 0.0;
    // One value gives no interval for the mean.
    if (n < 2.0)
        return 0.0;
    return tDistribution(std::sqrt(n) * T / s, n - 1.0);
}

double toleranceInSecondUnits(double T, bool firstUnitChosen, double factor) {
    return firstUnitChosen ? T * factor : T;
}

QString convertedToleranceText(double T, int decimals, double factor, bool toSecondUnit) {
    const int g = static_cast<int>(std::nearbyint(CommonLog(factor)));
    if (toSecondUnit)
        return formatNumber(T * factor, DecimalFormatQuiet(iMax(decimals - g, 0)));
    return formatNumber(T / factor, DecimalFormatQuiet(std::max(decimals + g, 0)));
}

std::optional<Refusal> evaluatorEntryRefusal(EvaluatorBox box, const QString& text) {
    const auto refusal = [](const QString& message) {
        return Refusal{QStringLiteral("Invalid Entry"), message, MsgIcon::Information};
    };
    const QString t = text.trimmed();
    if (t.isEmpty() || (box == EvaluatorBox::Required && t == QLatin1String("Infinity")))
        return std::nullopt;
    if (const auto problem = numberEntryProblem(t, false))
        return refusal(*problem);
    if (box == EvaluatorBox::Confidence && entryValue(t) >= 100.0)
        return refusal(QStringLiteral("Must be less than 100."));
    return std::nullopt;
}
