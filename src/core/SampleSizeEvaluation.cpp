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
    const double e = std::exp(d);
    // Rounded up: a size rounded down falls short of the confidence (15.4
    // rounded to 15 reaches 94.7 % of 95 %). The slack keeps a whole ratio
    // from gaining a value by its last bit.
    const double n = std::ceil(e * e * (1.0 - 1e-12));
    // One value is the least sample there is, however wide the tolerance.
    return std::max<qint64>(static_cast<qint64>(n), 1);
}

double ConfidenceForSampleSize(double T, double s, double n) {
    if (!(T > 0.0) || !(s > 0.0) || !(n > 0.0))
        return 0.0;
    return 2.0 * Normal(std::sqrt(n) * T / s) - 1.0;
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
