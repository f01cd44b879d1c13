/*
 * Turns the texts of the calculator's boxes into numbers, converts them through the core
 * distribution functions and returns new box texts, leaving the display to the caller except for
 * the negative-count message. Both conversions first map the distribution and its degrees of
 * freedom to the name to convert with, where an empty name means no conversion. They share
 * errorFlag: coverageFactorText sets it, and confidenceText reads it and gives no confidence while
 * it is up.
 */
#include "tools/CovFactorLogic.h"

#include <cmath>
#include <limits>

#include "core/Distributions.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

const QStringList& covFactorDistributions() {
    static const QStringList list = {distribution::kNormal,    distribution::kCosine,
                                     distribution::kQuadratic, distribution::kTriangular,
                                     distribution::kUniform,   distribution::kUShaped,
                                     distribution::kStudentsT};
    return list;
}

double largestCoverageFactor(const QString& name) {
    // Infinity keeps k > largest false in confidenceText, so these two are never capped.
    if (name == distribution::kNormal || name == distribution::kStudentsT)
        return std::numeric_limits<double>::infinity();
    return halfWidthFactor(name);
}

namespace {
// "Student's t" with no degrees of freedom converts as "Normal"; a negative
// count converts as nothing.
QString conversionName(const QString& distribution, double dof) {
    if (distribution == distribution::kStudentsT && dof < 0.0)
        return QString();
    if (distribution == distribution::kStudentsT && dof == 0.0)
        return distribution::kNormal;
    return distribution;
}

void refuse(bool& errorFlag, const QString& title, const QString& text) {
    ShowRefusal(Refusal{title, text, MsgIcon::Information});
    errorFlag = true;
}
}  // namespace

bool refusedDegreesOfFreedom(bool& errorFlag, const QString& dofText) {
    if (!(ControlNumber(dofText) < 0.0))
        return false;
    refuse(errorFlag, QStringLiteral("Invalid Entry"),
           QStringLiteral("Must be greater than or equal to zero."));
    return true;
}

FactorResult coverageFactorText(bool& errorFlag, const QString& confidenceText,
                                const QString& distribution, const QString& dofText) {
    const ShownNumber confidence = ReadShownNumber(confidenceText);
    const double c = confidence.value;
    const double p = c / 100.0;
    const qint16 d = confidence.decimals;
    FactorResult result;
    // Tested before the distribution, so 120 is refused even with none chosen. Exactly 100 goes
    // on, and the conversion decides whether the distribution has a factor for it.
    if (c > 100.0) {
        result.refusal = Refusal{kIllegalConfidenceTitle,
                                 QStringLiteral("The confidence level can't be greater than 100%."),
                                 MsgIcon::Information};
        errorFlag = true;
        return result;
    }
    if (p > 0.0) {
        const double dof = ControlNumber(dofText);
        QString name = conversionName(distribution, dof);
        if (!name.isEmpty()) {
            const DistributionValue factor = CoverageFactorFromConfidence(p, dof, name);
            // Assigned, not only raised: a conversion that succeeds also clears a flag left from
            // before.
            errorFlag = factor.failed;
            result.refusal = factor.refusal;
            const double k = factor.value;
            if (!errorFlag)
                result.factor =
                    formatNumber(k, DecimalFormatQuiet(MatchingDecimalsVariant(k, c, d)));
        }
    }
    return result;
}

ConfidenceResult confidenceText(bool& errorFlag, const QString& factorText,
                                const QString& confidenceText, const QString& distribution,
                                const QString& dofText) {
    ConfidenceResult result;
    const ShownNumber factor = ReadShownNumber(factorText);
    double k = factor.value;
    const qint16 d = factor.decimals;
    if (k > 0.0) {
        const double dof = ControlNumber(dofText);
        QString name = conversionName(distribution, dof);
        if (!name.isEmpty()) {
            const double largest = largestCoverageFactor(name);
            if (k > largest) {
                // From here on the capped factor is the one converted; only the count of decimals
                // d still comes from the text as typed.
                k = largest;
                const ShownNumber confidence = ReadShownNumber(confidenceText);
                result.cappedFactor =
                    formatNumber(k, DecimalFormatQuiet(MatchingDecimalsVariant(
                                        k, confidence.value, confidence.decimals)));
            }
            const double q = 100.0 * ConfidenceFromCoverageFactor(k, dof, name);
            // The flag is the caller's from before this call. The confidence stays unset, so its
            // box keeps its text, though a capped factor already in result is still returned.
            if (errorFlag)
                return result;
            result.confidence = formatNumber(q, DecimalFormatQuiet(MatchingDecimals(k, q, d)));
            return result;
        }
    }
    // Reached with a factor of zero or less, or without a distribution to convert with: the empty
    // text clears the confidence box.
    result.confidence = QString();
    return result;
}
