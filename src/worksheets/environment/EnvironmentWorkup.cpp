/*
 * Turns the texts of the worksheet's boxes into numbers, computes with them and gives back both
 * raw values and texts ready to show. The limits come first: computeToleranceLimits brings the
 * fixed part into reading units with toleranceDivisor and adds the percentage terms.
 * computeCorrectionUncertainty takes such a limit, gets its uncertainty from standardUncertainty
 * and derives the coefficient, the correction and each role's applied share. The decimals of the
 * entries travel beside the numbers and set the format of the results. No state is kept between
 * calls, so takeParameter and storeParameter move a parameter between the records and a copy that
 * can be edited.
 */
#include "worksheets/environment/EnvironmentWorkup.h"

#include <algorithm>
#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "core/EnvironmentRows.h"
#include "data/ui/UnitsSelection.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace environment {

namespace {

int decimalsOf(const QString& text) {
    return ControlDecimalPlaces(text);
}

double numberOf(const QString& text) {
    return ControlNumber(text);
}

}  // namespace

// The list macros name the arrays, and the struct, this function and storeParameter all expand the
// same lists, so an array added to a list is carried by all three. Role arrays are read at 1 and
// 2; element 0 of the copy keeps its default. k is not checked here and must be a valid slot.
ParameterCopy takeParameter(const EnvironmentFactors& environment, const SessionSlots& sessionSlots,
                            int k) {
    ParameterCopy p;
#define VM_TAKE_SLOT(owner, name) p.name = owner.name[k];
#define VM_TAKE_ANALYSIS_SLOT(name) VM_TAKE_SLOT(environment, name)
#define VM_TAKE_SESSION_SLOT(name) VM_TAKE_SLOT(sessionSlots, name)
    VELMORAN_ENVIRONMENT_ANALYSIS_SLOT_ARRAYS(VM_TAKE_ANALYSIS_SLOT)
    VELMORAN_ENVIRONMENT_SESSION_SLOT_ARRAYS(VM_TAKE_SESSION_SLOT)
#undef VM_TAKE_SESSION_SLOT
#undef VM_TAKE_ANALYSIS_SLOT
#undef VM_TAKE_SLOT
#define VM_TAKE_ROLES(name) \
    for (int r = 1; r <= 2; ++r) \
        p.name[std::size_t(r)] = environment.name[r][k];
    VELMORAN_ENVIRONMENT_ROLE_ARRAYS(VM_TAKE_ROLES)
#undef VM_TAKE_ROLES
    return p;
}

// Mirror of takeParameter: the whole slot is overwritten, including fields that the worksheet did
// not edit, so p should start from a copy taken of the same slot. sessionSlots is const although
// its elements are assigned: it refers to arrays held elsewhere.
void storeParameter(EnvironmentFactors& environment, const SessionSlots& sessionSlots,
                    const ParameterCopy& p, int k) {
#define VM_STORE_SLOT(owner, name) owner.name[k] = p.name;
#define VM_STORE_ANALYSIS_SLOT(name) VM_STORE_SLOT(environment, name)
#define VM_STORE_SESSION_SLOT(name) VM_STORE_SLOT(sessionSlots, name)
    VELMORAN_ENVIRONMENT_ANALYSIS_SLOT_ARRAYS(VM_STORE_ANALYSIS_SLOT)
    VELMORAN_ENVIRONMENT_SESSION_SLOT_ARRAYS(VM_STORE_SESSION_SLOT)
#undef VM_STORE_SESSION_SLOT
#undef VM_STORE_ANALYSIS_SLOT
#undef VM_STORE_SLOT
#define VM_STORE_ROLES(name) \
    for (int r = 1; r <= 2; ++r) \
        environment.name[r][k] = p.name[std::size_t(r)];
    VELMORAN_ENVIRONMENT_ROLE_ARRAYS(VM_STORE_ROLES)
#undef VM_STORE_ROLES
}

QString smallCoefficientText(double value) {
    // The grammar of our formats has no optional decimals: three decimals
    // and an exponent that shows only its minus.
    return formatNumber(value, QStringLiteral("#.000E-"));
}

bool usableUnitRatio(double ratio) {
    return std::isfinite(ratio) && ratio > 0.0;
}

// computeCorrectionUncertainty divides by this factor, so 0, infinity and NaN become 1. A negative
// factor passes unchanged.
double usableToleranceUnitFactor(double factor) {
    return factor == 0.0 || !std::isfinite(factor) ? 1.0 : factor;
}

// Example: with the tolerance in ppm and a stored reading of 20 the divisor is 1e6 / 20 = 50000,
// so a fixed part of 100 ppm becomes 100 / 50000 = 0.002 in reading units.
double toleranceDivisor(const LimitEntries& e) {
    // "ppm" of a reading of 0 and a ratio that cannot divide convert nothing.
    return relativeUnitsFactor(e.areaEmpty, e.readingUnit.trimmed(), e.toleranceUnit.trimmed(),
                               e.readingRatio, e.toleranceRatio, e.storedReading)
        .value_or(1.0);
}

ToleranceLimits computeToleranceLimits(const LimitEntries& e) {
    ToleranceLimits out;
    const double a = toleranceDivisor(e);
    out.divisor = a;
    const double reading = numberOf(e.reading);
    const double pctReading = numberOf(e.pctReading);
    // A value given in fixedInReadingUnits is already converted and must not be divided by a
    // again. The text of the fixed box is in tolerance units and needs the division.
    const double fixed = e.fixedInReadingUnits ? *e.fixedInReadingUnits : numberOf(e.fixed) / a;
    out.limit = fixed + std::abs(reading) * pctReading / 100.0 +
                numberOf(e.pctScale) * numberOf(e.fullScale) / 100.0 +
                numberOf(e.pctRange) * numberOf(e.range) / 100.0;
    // Dividing by a moves the decimal point, so the fixed part needs about log10(a) more decimals.
    // For a = 1000 a fixed "0.5" becomes 0.0005: h = 3 and l = 1 + 3 = 4. A divisor below 1 gives
    // a negative h and takes decimals away.
    const int h = a > 0.0 ? int(std::lround(std::log10(a))) : 0;
    const int l = decimalsOf(e.fixed) + h;
    int m = decimalsOf(e.reading);
    // A percentage divides by 100 and so adds two decimals to those of its factors. Reading "20"
    // with 1 % and a fixed part of "0.5" at a = 1 gives l = 1 and m = 0 + 0 + 2 = 2, so the limit
    // 0.5 + 0.2 is shown with two decimals.
    if (pctReading != 0.0)
        m += std::max({decimalsOf(e.pctRange), decimalsOf(e.pctReading), decimalsOf(e.pctScale)}) +
             2;
    out.format = DecimalFormat(std::max(l, m));
    out.text = formatNumber(out.limit, out.format);
    return out;
}

// One box serves both readings: with degrees of freedom shown, 9 means 9; with the sample size
// shown, 10 means 9. sampleSizeOfBox goes the other way and gives 10 for both.
double degreesOfFreedomOfBox(const QString& text, bool degreesOfFreedomShown) {
    const double v = numberOf(text);
    return degreesOfFreedomShown ? v : v - 1.0;
}

double sampleSizeOfBox(const QString& text, bool degreesOfFreedomShown) {
    const double v = numberOf(text);
    return degreesOfFreedomShown ? v + 1.0 : v;
}

// Tests the typed number itself, without regard to whether the box shows degrees of freedom or a
// sample size.
bool sampleSizeBoxIsInfinite(const QString& text) {
    const double v = numberOf(text);
    return v <= 0.0 || v >= kInfiniteDegreesOfFreedom;
}

// An empty confidence returns before errorFlag is touched, so the caller's earlier flag stays. The
// other paths set it.
QString coverageFromConfidence(bool& errorFlag, const QString& confidence, double dof) {
    if (confidence.trimmed().isEmpty())
        return {};
    const double p = numberOf(confidence) / 100.0;
    // 100 % gives uniform limits whatever the degrees of freedom: the box
    // shows the factor the uncertainty is divided by.
    if (p == 1.0) {
        errorFlag = false;
        // The result has two more decimals than the confidence: "100" gives the square root of 3
        // with two decimals, "100.0" with three. This branch must come before the choice of
        // distribution, as it holds for finite degrees of freedom too.
        return formatNumber(std::sqrt(3.0), DecimalFormat(decimalsOf(confidence) + 2));
    }
    // Exactly 100 % has already returned, so Uniform is reached here just for a confidence above
    // 100 % with infinite degrees of freedom.
    const QString name = dof > 0.0  ? QStringLiteral("Student's t")
                         : p >= 1.0 ? QStringLiteral("Uniform")
                                    : QStringLiteral("Normal");
    const DistributionValue k = CoverageFactorFromConfidence(p, dof, name);
    errorFlag = k.failed;
    // A refusal is shown to the user, but the function still goes on to return the formatted
    // value; the caller learns of a failure from errorFlag.
    if (k.refusal)
        ShowRefusal(*k.refusal);
    return formatNumber(k.value, DecimalFormat(decimalsOf(confidence) + 2));
}

QString confidenceFromCoverage(const QString& coverage, double dof) {
    if (coverage.trimmed().isEmpty())
        return {};
    QString name = dof > 0.0 ? QStringLiteral("Student's t") : QStringLiteral("Normal");
    const double c = 100.0 * ConfidenceFromCoverageFactor(numberOf(coverage), dof, name);
    // The reverse of the two decimals added in coverageFromConfidence, since a percentage is 100
    // times the probability: a factor typed with three decimals gives a confidence with one.
    return formatNumber(c, DecimalFormat(decimalsOf(coverage) - 2));
}

double standardUncertainty(double limit, double confidence, double coverage,
                           bool coverageEnteredLast, double sampleSize) {
    // The quantiles have no meaning outside 0 to 100 %.
    if (!coverageEnteredLast && (confidence < 0.0 || confidence > 100.0))
        return 0.0;
    // u and factor are filled by the call; factor is not passed on. The range check above is
    // skipped when the coverage factor was entered last, because the confidence then does not
    // decide the result.
    double u = 0.0, factor = 1.0;
    AncillaryCorrectionUncertainty(limit, confidence, factor, u, coverage, coverageEnteredLast,
                                   sampleSize);
    return std::isfinite(u) ? u : 0.0;
}

// The order of the tests sets the priority: not applied gives 0 even if a previous value exists,
// and "Add" wins should both flags be set.
double appliedCorrection(double x, const ApplyChoice& choice, double previous) {
    if (!choice.applied)
        return 0.0;
    if (choice.add)
        return x;
    if (choice.subtract)
        return -x;
    return previous;
}

// Works from K = E V S, the change in the subject value per unit of deviation or variation, to the
// shown texts. dW is a running count of decimals that grows as results are made, so the order of
// the steps affects how many decimals the later texts get.
WorkupResults computeCorrectionUncertainty(const WorkupEntries& e) {
    WorkupResults out;
    const auto d = [&](int i) { return decimalsOf(e.box[std::size_t(i)]); };
    const auto v = [&](int i) { return numberOf(e.box[std::size_t(i)]); };
    const double F = usableToleranceUnitFactor(e.toleranceUnitFactor);

    const int dL = decimalsOf(e.limit);
    const QString fU = DecimalFormat(dL + d(5) + 1);
    int dW = dL;
    for (int i = 0; i <= 5; ++i)
        dW = std::max(dW, d(i));
    const double E = v(1), V = v(2), S = v(3);
    // A product needs the decimals of its factors together: E = 0.01 with V typed as "1.5" makes
    // 0.015, three decimals.
    dW = std::max(dW, DecimalPlacesOf(E) + d(2));

    double K = V * E * S;
    // The kept coefficient already contains F, so F is taken out here and comes back in c below.
    // With F = 1000 and a kept 5, K is 0.005 and c is 5 again.
    if (K == 0.0 && e.keptCoefficient != 0.0)
        K = e.keptCoefficient / F;
    out.K = K;
    out.correction = formatNumber(K * v(4), DecimalFormat(dW));

    dW = std::max({dW, d(1), d(4), d(3)});
    const double c = F * K;
    if (K == 0.0) {
        out.coefficient.clear();
    } else if (std::fabs(c) > 1e-7) {
        // A negative coefficient (a falling response) is as common as a rising one.
        dW = std::max(dW, int(DecimalPlacesOf(ShortestFormat(c, 0.001))));
        // Decimals are used while the size of c exceeds 1e-7; smaller values would show as a row
        // of zeros and take the exponent form instead. The widened dW also serves the correction's
        // uncertainty further down.
        out.coefficient = formatNumber(c, DecimalFormat(dW));
    } else {
        out.coefficient = smallCoefficientText(c);
    }

    // The applied correction is read back from the shown text, so the samples get the rounded
    // figure that the user sees: 0.01234 shown as 0.012 applies 0.012.
    const double x = numberOf(out.correction);
    for (int role = 1; role <= 2; ++role)
        out.applied[std::size_t(role)] =
            appliedCorrection(x, e.apply[std::size_t(role)], e.previousApplied[std::size_t(role)]);

    // The unrounded limit is preferred when given, so rounding in the panel does not reach u.
    out.u = standardUncertainty(e.limitValue ? *e.limitValue : numberOf(e.limit), v(5), v(10), e.coverageEnteredLast,
                                sampleSizeOfBox(e.box[7], e.degreesOfFreedomShown));
    // Shown uncertainties keep two significant digits at least.
    out.uncertainty = formatNumber(out.u, UncertaintyFormat(out.u, fU));

    dW = std::max(dW, decimalsOf(out.uncertainty));
    // The size of the correction's uncertainty, whichever way the coefficient points.
    const double r = std::fabs(K) * out.u * F;
    if (out.u > 0.0 && K != 0.0)
        out.correctionUncertainty = r > 1e-7
                                        ? formatNumber(r, UncertaintyFormat(r, DecimalFormat(dW)))
                                        : smallCoefficientText(r);
    return out;
}

// Binds references and copies no values, so the analysis and the session must outlive the result,
// and later changes to them are seen through it.
SubjectValueSources subjectValueSourcesOf(const Analysis& analysis, const Session& session) {
    return {.mainTable = analysis.mainTable,
            .subjectParameter = analysis.records.SUParameter,
            .samples = analysis.samples,
            .computedValue = analysis.root.UserComputedValue,
            .estimatedValue = session.SmpcEstimatedValue};
}

QString sampleSubjectValueText(const SubjectValueSources& from) {
    // The clamp keeps UnitsDigits in a range where the conversion to int and the sum cannot
    // overflow.
    const QString format = DecimalFormatQuiet(
        DecimalPlacesOf(from.mainTable.rows[12].ErrorSourceStdUncertaintyFormat) +
        int(std::clamp(double(from.subjectParameter.UnitsDigits), -1000.0, 1000.0)));
    double value = 0.0;
    switch (from.mainTable.MeanOption[0]) {
        case 1:
        case 2: {
            const int s = from.mainTable.MeanOption[0];
            value = from.samples.DataEntrySampleMean[s];
            // The include flags count samples from 0, while the means and correction factors count
            // from 1.
            if (from.samples.DataEntryIncludeOffset[s - 1])
                value += from.samples.DataEntryCorrectionFactor[s];
            break;
        }
        case 3:
            // The offset taken off the estimate is that of sample 2 for configuration option 1 and
            // of sample 1 otherwise. Without an estimate in use the value shown is 0.
            if (from.mainTable.UseEstimatedValue)
                value = from.estimatedValue -
                        from.samples.DataEntryCorrectionOffset
                            [from.mainTable.ConfigurationOptionIndex == 1 ? 2 : 1];
            break;
        case 4:
            value = from.computedValue;
            break;
        default:
            // The nominal value with its own format stands in while neither sample has an
            // uncertainty. Once one has, the value stays 0 and is shown in the common format.
            if (from.samples.DataEntryStdUncertainty[1] == 0.0 &&
                from.samples.DataEntryStdUncertainty[2] == 0.0)
                return formatNumber(from.subjectParameter.NominalValue,
                                    from.subjectParameter.NominalValueFormat);
    }
    return formatNumber(value, format);
}

// Blank units read "Nominal Units". Deviation and limits carry the reading units, the correction
// or error limits the subject units. The scale affects the confidence caption alone.
ModeLabels modeLabels(bool variation, const QString& readingUnits, const QString& subjectUnits,
                      double screenScaleX) {
    const QString u = readingUnits.trimmed().isEmpty() ? QStringLiteral("Nominal Units")
                                                        : readingUnits.trimmed();
    const QString s = subjectUnits.trimmed().isEmpty() ? QStringLiteral("Nominal Units")
                                                        : subjectUnits.trimmed();
    const QString inU = QStringLiteral("\n(") + u + QLatin1Char(')');
    const QString inS = QStringLiteral("\n(") + s + QLatin1Char(')');
    const bool wide = screenScaleX >= 0.9;
    ModeLabels l;
    l.referenceShown = !variation;
    if (!variation) {
        l.toleranceUnits = QStringLiteral("Tolerance Units");
        l.dataHeader = QStringLiteral("Environment Parameter Tolerance Data");
        l.deviation = QStringLiteral("Deviation from\nReference") + inU;
        l.limits = QStringLiteral("\u00B1 Tolerance Limits") + inU;
        l.reading = QStringLiteral("Nominal\nor Reading\nValue");
        l.pctReading = QStringLiteral("% of\nReading");
        l.confidence = wide ? QStringLiteral("In-Tolerance Probability")
                            : QStringLiteral("In-Tol Probability");
        l.workupHeader = QStringLiteral("Uncertainty in the Environment Parameter Correction");
        l.workupSubHeader = QStringLiteral("Correction Uncertainty");
        l.correction = QStringLiteral("Correction") + inS;
        l.coefficient = QStringLiteral("Correction Coefficient");
        l.correctionUncertainty = QStringLiteral("Correction Uncertainty");
        l.uncertainty = QStringLiteral("Bias Uncertainty");
    } else {
        l.toleranceUnits = QStringLiteral("Uncertainty Units");
        l.dataHeader = QStringLiteral("Environment Parameter Variation Data");
        // The leading line break keeps this caption at three lines, as many as "Deviation from",
        // "Reference" and the units take in the other mode.
        l.deviation = QStringLiteral("\nVariation Limits") + inU;
        l.limits = QStringLiteral("\u00B1 Confidence Limits") + inU;
        l.reading = QStringLiteral("Nominal\nor Baseline\nValue");
        l.pctReading = QStringLiteral("% of\nBaseline");
        l.confidence = wide ? QStringLiteral("Confidence Level") : QStringLiteral("Conf Level");
        l.workupHeader = QStringLiteral("Uncertainty due to Environmental Variations");
        l.workupSubHeader = QStringLiteral("Environmental Uncertainty");
        l.correction = QStringLiteral("Error Limits") + inS;
        l.coefficient = QStringLiteral("Variation Coefficient");
        l.correctionUncertainty = QStringLiteral("Variation Uncertainty");
        l.uncertainty = QStringLiteral("Variation Uncertainty");
    }
    return l;
}

}  // namespace environment
