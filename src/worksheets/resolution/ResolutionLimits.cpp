/*
 * Turns a readout's smallest increment, or limits the user typed, into the limits L and T with the
 * decimals to show, and turns limits into a standard uncertainty. Texts are read first and a
 * refusal ends the work early; a usable number is then scaled by the unit factors, where a factor
 * of 0 counts as 1. The uncertainty functions work through a parameter record and show refusals
 * themselves, while ComputeLimits returns its refusal for the caller to tell.
 */
#include "worksheets/resolution/ResolutionLimits.h"

#include <algorithm>
#include <cmath>

#include "core/Distributions.h"
#include "core/TemplateIdentification.h"
#include "model/Records.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace resolution {

namespace {
bool readNumber(const QString& text, double& value) {
    const TypedNumber n = ReadTypedNumber(text.trimmed());
    if (!n.isNumber())
        return false;
    value = n.value;
    return true;
}
}  // namespace

Limits ComputeLimits(const LimitsEntry& in) {
    Limits out;
    // The increment is split in two, half to each side, unless a digital readout truncates: an
    // increment of 0.01 gives a limit of 0.005, or 0.01 with truncation.
    const double k = in.digital && in.truncation ? 1.0 : 2.0;
    out.plusMinus = k == 2.0;
    int d = 0;
    if (in.fromIncrement) {
        double inc = 0.0;
        if (!readNumber(in.incrementText, inc)) {
            out.refusal = LimitRefusal::NotNumber;
            return out;
        }
        if (inc < 0.0) {
            out.refusal = LimitRefusal::NegativeIncrement;
            return out;
        }
        inc += 0.0;  // -0 is 0
        const int shown = ControlDecimalPlaces(in.incrementText);
        if (in.incrementInOffsetUnits) {
            out.incrementFormat = FormatLike(in.incrementText);
            // Half an increment can need one decimal more than the increment: 0.01 has two
            // decimals, its half 0.005 has three.
            d = shown + 1;
        } else {
            const double f = in.toleranceUnitFactor == 0.0 ? 1.0 : in.toleranceUnitFactor;
            inc *= f;
            const int fd = std::max(shown - in.unitsDigits, 0);
            out.incrementFormat = DecimalFormat(fd);
            d = fd + 1;
        }
        out.increment = inc;
        out.L = inc / k;
    } else {
        double typed = 0.0;
        if (!readNumber(in.limitsText, typed)) {
            out.refusal = LimitRefusal::NotNumber;
            return out;
        }
        if (typed < 0.0) {
            out.refusal = LimitRefusal::NegativeLimit;
            return out;
        }
        typed += 0.0;
        // The box shows the subject's offset units: the typed value is T, so
        // L is typed / r and reopening shows the same number.
        const double r = in.unitRatio == 0.0 ? 1.0 : in.unitRatio;
        out.L = typed / r;
        d = ControlDecimalPlaces(in.limitsText);
    }
    out.T = (in.unitRatio == 0.0 ? 1.0 : in.unitRatio) * out.L;
    // With d = 3 and a ratio of 1000, whose digit offset is 3, no decimals remain. A larger offset
    // is held at 0.
    out.decimals = std::max(d - in.unitDigitOffset, 0);
    out.limitsText = formatNumber(out.T, DecimalFormat(out.decimals));
    return out;
}

double UnitRatio(bool measuring, double subjectFactor, double measuringFactor) {
    if (!measuring)
        return 1.0;
    const double s = subjectFactor == 0.0 ? 1.0 : subjectFactor;
    const double m = measuringFactor == 0.0 ? 1.0 : measuringFactor;
    const double r = s / m;
    return r == 0.0 ? 1.0 : r;
}

int UnitDigitOffsetOf(double r) {
    if (!(r > 0.0))
        return 0;
    // A ratio such as 1000 can come out a hair below its power of ten.
    return int(std::floor(std::log10(r) + 1e-12));
}

double ResolutionUncertainty(ParameterRecord& working, bool& errorFlag, double T,
                             double confidencePct, bool digital, double previous) {
    // The record's own distribution is put aside for this one call and put back after it, so the
    // caller's record keeps its shape.
    const QString kept = working.Distribution;
    working.Distribution = digital ? distribution::kUniform : distribution::kNormal;
    const double u = UncertaintyByShape(working, errorFlag, T, confidencePct, previous);
    working.Distribution = kept;
    return u;
}

double UncertaintyByShape(ParameterRecord& working, bool& errorFlag, double T, double confidencePct,
                          double previous) {
    const ShapeUncertainty u = UncertaintyFromLimitsByShape(working, T, confidencePct, previous);
    // An empty u.failed leaves the caller's flag as it was, so a flag set earlier survives.
    if (u.failed)
        errorFlag = *u.failed;
    if (u.refusal)
        ShowRefusal(*u.refusal);
    return u.u;
}

QString ConvertIncrementText(const QString& shown, bool toNominal, double factor, int unitsDigits) {
    const double f = factor == 0.0 ? 1.0 : factor;
    const double v = ControlNumber(shown);
    const int d = ControlDecimalPlaces(shown);
    const double converted = toNominal ? v / f : v * f;
    // Written as a negation so that NaN, too, gives the empty text.
    if (!(converted > 0.0))
        return {};
    return formatNumber(converted, DecimalFormat(toNominal ? d + unitsDigits : d - unitsDigits));
}

double CoverageOfConfidence(bool& errorFlag, double confidencePct) {
    const double p = confidencePct / 100.0;
    // A normal quantile has no finite value at 100 %, so from there on the uniform distribution is
    // used.
    const QString name = p >= 1.0 ? distribution::kUniform : distribution::kNormal;
    const DistributionValue factor = CoverageFactorFromConfidence(p, 0.0, name);
    errorFlag = factor.failed;
    if (factor.refusal)
        ShowRefusal(*factor.refusal);
    return factor.value;
}

double ConfidenceOfCoverage(double k) {
    QString name = distribution::kNormal;
    return ConfidenceFromCoverageFactor(k, 0.0, name) * 100.0;
}

}  // namespace resolution
