/*
 * Turns degrees of freedom and the matching distribution name into report text. Functions taking
 * `stored` expect the value plus 1 and subtract it before formatting, so 11 prints as 10; those
 * taking `dof` use the number as it is. They differ mainly in how they show infinite and missing
 * values: a word, a sign or an empty string.
 */
#include "core/ReportDegreesOfFreedom.h"

#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/InfinityWords.h"
#include "platform/numbers/NumberFormatter.h"

namespace {

const QString kWhole = QStringLiteral("#,##0");

}  // namespace

// No value (a stored 1 or less) is nullopt, which the caller can tell apart from text.
std::optional<QString> OperatorDegreesOfFreedomText(double stored, const QString& format) {
    if (stored <= 1.0)
        return std::nullopt;
    if (isInfiniteStoredDegreesOfFreedom(stored))
        return infinityWord(InfinityWord::Capitalised);
    return formatNumber(stored - 1.0, format);
}

// As for the operator, but a missing value is an empty string.
QString EnvironmentParameterDegreesOfFreedom(double stored, const QString& format) {
    if (stored <= 1.0)
        return QString();
    if (isInfiniteStoredDegreesOfFreedom(stored))
        return infinityWord(InfinityWord::Capitalised);
    return formatNumber(stored - 1.0, format);
}

// Has no lower check, so a stored 1 is formatted as 0.
QString EnvironmentTotalDegreesOfFreedom(double stored) {
    return isInfiniteStoredDegreesOfFreedom(stored) ? infinityWord(InfinityWord::Capitalised)
                                                    : formatNumber(stored - 1.0, kWhole);
}

// Infinite is left blank here, while the stress total shows the sign.
QString StressEventDegreesOfFreedom(double stored) {
    return isInfiniteStoredDegreesOfFreedom(stored) ? QString()
                                                    : formatNumber(stored - 1.0, kWhole);
}

QString StressTotalDegreesOfFreedomText(double stored) {
    return isInfiniteStoredDegreesOfFreedom(stored) ? infinityWord(InfinityWord::Sign)
                                                    : formatNumber(stored - 1.0, kWhole);
}

QString RootVariableDegreesOfFreedom(double dof, double stdUncertainty) {
    // This table counts 4999 as infinite already, as the total row does.
    if (dof <= 0.0 || dof >= kInfiniteDegreesOfFreedom - 1.0)
        return stdUncertainty > 0.0 ? infinityWord(InfinityWord::Short) : QString();
    // A fractional value gets the whole-number pattern, so 12.4 shows as 12.
    if (dof == std::trunc(dof))
        return plainNumberText(dof);
    return formatNumber(dof, kWhole);
}

QString SystemDegreesOfFreedom(double dof, double outputUncertainty) {
    if (dof > 0.0)
        return isFiniteDegreesOfFreedom(dof) ? formatNumber(dof, QStringLiteral("#,##0.00"))
                                             : infinityWord(InfinityWord::Capitalised);
    // Without positive degrees of freedom, a nonzero uncertainty counts as infinite; with none
    // there is nothing to show.
    return outputUncertainty != 0.0 ? infinityWord(InfinityWord::Capitalised) : QString();
}

QString ModuleOutputDegreesOfFreedom(double dof) {
    return isFiniteDegreesOfFreedom(dof) ? formatNumber(dof, QStringLiteral("#,##0.00"))
                                         : infinityWord(InfinityWord::Capitalised);
}

QString ModuleRowDegreesOfFreedom(double dof, double stdUncertainty) {
    // Unlike the root variable table, an infinite value shows its word even when the uncertainty
    // is 0.
    if (dof > 0.0)
        return isFiniteDegreesOfFreedom(dof) ? formatNumber(dof, QStringLiteral("##0"))
                                             : infinityWord(InfinityWord::Short);
    return stdUncertainty > 0.0 ? infinityWord(InfinityWord::Short) : QString();
}

QString StoredDistributionName(double stored, double confidence) {
    if (!isInfiniteStoredDegreesOfFreedom(stored))
        return QStringLiteral("Student's t");
    // Reached only for infinite degrees of freedom. Confidence is in percent and compared exactly:
    // 100 means limits that contain everything, which a normal distribution cannot have, while
    // 99.99 gives Normal.
    return confidence == 100.0 ? QStringLiteral("Uniform") : QStringLiteral("Normal");
}
