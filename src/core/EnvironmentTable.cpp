/*
 * Computes the environmental factors table: it brings the rows' limits and standard uncertainties
 * into agreement, combines them with their correlations, and prepares the formats and texts to
 * show. ComputeEnvironmentRecords walks the rows once, using uncertaintyFromLimit or
 * limitFromUncertainty according to EnvParamRecompute, and collects uncertainties and degrees of
 * freedom for the total. The overload taking an Analysis also stores the resulting degrees of
 * freedom in the main table. rowEntriesOverflow applies the same conversions to candidate entries
 * without writing them. Records are numbered from 1, the local arrays from 0.
 */
#include "core/EnvironmentTable.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/CombinedUncertainty.h"
#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "core/EnvironmentRows.h"
#include "core/InfinityWords.h"
#include "core/MathLibrary.h"
#include "core/TemplateIdentification.h"
#include "core/Statistics.h"
#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace environment {

namespace {

const QString kWholeFormat = QStringLiteral("#,##0");

// A pair outside the matrix counts as uncorrelated.
double correlation(const EnvironmentFactors& environment, int i, int j) {
    return environment.EnvCorrelationMatrix.contains(i, j)
               ? environment.EnvCorrelationMatrix.at(i, j)
               : 0.0;
}

}  // namespace

// NaN fails both comparisons and is therefore not accepted.
bool confidenceAccepted(double confidence) {
    return confidence >= 0.0 && confidence <= 100.0;
}

double uncertaintyFromLimit(double limit, double confidence, double coefficient,
                            double sampleSize) {
    // Outside 0 to 100 no coverage factor exists.
    if (!confidenceAccepted(confidence))
        return 0.0;
    double u = 0.0, k = 0.0;
    // The arguments are this function's own copies, so whatever is written through the references
    // stays here; the factor k is dropped.
    AncillaryCorrectionUncertainty(limit, confidence, coefficient, u, k, false, sampleSize);
    return std::isfinite(u) ? u : 0.0;
}

bool rowEntriesOverflow(const EnvironmentFactors& environment, int r, double limit,
                        double confidence, double coefficient, double sampleSize, double u,
                        bool fromUncertainty) {
    double L = limit;
    if (fromUncertainty) {
        // When no limit can be derived, the limit passed in is the one tested below.
        if (const auto derived = limitFromUncertainty(u, confidence, coefficient, sampleSize))
            L = *derived;
    } else {
        // An infinite product reads as a standard uncertainty of 0.
        if (SquareOverflows(limit * coefficient))
            return true;
        // The u passed in is ignored in this direction and replaced by the derived one.
        u = uncertaintyFromLimit(limit, confidence, coefficient, sampleSize);
    }
    if (SquareOverflows(u) || SquareOverflows(L))
        return true;
    // Squares that fit singly can still overflow together: two rows of 1.2E+154 have squares of
    // 1.44E+308, and their sum is beyond a double. Row r is left out of the loop because its new
    // value is already in.
    double squares = u * u;
    for (int i = 1; i <= kParameters; ++i) {
        if (i != r)
            squares += environment.EnvParamStdUncertainty[i] * environment.EnvParamStdUncertainty[i];
    }
    return !std::isfinite(squares);
}

std::optional<double> limitFromUncertainty(double u, double confidence, double coefficient,
                                           double sampleSize) {
    // A zero coefficient would divide by zero below, and a confidence of 0 gives no usable factor
    // to turn u into a limit.
    if (coefficient == 0.0 || confidence <= 0.0 || confidence > 100.0)
        return std::nullopt;
    double k = 0.0;
    if (confidence == 100.0) {
        // The uniform distribution's factor; Student's t has no quantile at 1.
        k = std::sqrt(3.0);
    } else if (!isInfiniteStoredDegreesOfFreedom(sampleSize)) {
        // The same threshold as uncertaintyFromLimit, so that a round trip keeps u.
        StudentsTQuantile(confidence / 100.0, sampleSize - 1.0, k);
    } else {
        // Within 0..100 % the normal factor cannot fail.
        k = CoverageFromContainment(confidence, k).value;
    }
    // With u = 1, coefficient 0.5 and 100 %, the limit is 1.732 / 0.5, about 3.46. A negative
    // coefficient gives a negative limit.
    return k * u / coefficient;
}

std::optional<double> confidenceFromLimit(double limit, double u, double coefficient,
                                          double sampleSize) {
    // Written as a negated test so that NaN in any of the three is refused too.
    if (!(limit > 0.0 && u > 0.0 && coefficient > 0.0))
        return std::nullopt;
    // Dividing by the coefficient brings u to the scale of the limit. Limit 2, u 0.5 and
    // coefficient 0.5 give s = 1, and the normal distribution holds about 95.45 % within +-2.
    const double s = u / coefficient;
    double p = 0.0;
    // tDistribution's fraction is scaled to percent here; ContainmentFromCoverage already writes
    // percent.
    if (!isInfiniteStoredDegreesOfFreedom(sampleSize))
        p = 100.0 * tDistribution(limit / s, sampleSize - 1.0);
    else
        ContainmentFromCoverage(limit, s, p);
    return p;
}

EnvironmentTotal ComputeEnvironmentRecords(Analysis& analysis, Session& session, int errorSource) {
    const EnvironmentTotal t = ComputeEnvironmentRecords(
        analysis.environment, session.EnvParamDegFreedomFormat, session.EnvTotalInvalid);
    // An index outside the table skips only this write; the total is still computed and returned.
    // The index counts from 0, so the default 9 is row 10.
    if (errorSource >= 0 && errorSource < int(analysis.mainTable.rows.size()))
        analysis.mainTable.rows[std::size_t(errorSource)].ErrorSourceDegFreedom =
            t.storedDegreesOfFreedom;
    return t;
}

EnvironmentTotal ComputeEnvironmentRecords(EnvironmentFactors& environment,
                                           EnvironmentTexts& degreesOfFreedomFormats,
                                           bool& totalInvalid) {
    std::array<double, kParameters> u{}, dof{};
    int D = 0;
    for (int r = 1; r <= kParameters; ++r) {
        // The flag marks a row whose standard uncertainty is the input. If no limit follows from
        // it, the row keeps its old limit.
        if (environment.EnvParamRecompute[r]) {
            if (const auto L = limitFromUncertainty(
                    environment.EnvParamStdUncertainty[r], environment.EnvParamConfidence[r],
                    environment.EnvParamCoefficient[r], environment.EnvParamDegFreedom[r]))
                environment.EnvParamLimit[r] =
                    environment.EnvParamStdUncertainty[r] == 0.0 ? 0.0 : *L;
        } else {
            environment.EnvParamStdUncertainty[r] = uncertaintyFromLimit(
                environment.EnvParamLimit[r], environment.EnvParamConfidence[r],
                environment.EnvParamCoefficient[r], environment.EnvParamDegFreedom[r]);
        }
        degreesOfFreedomFormats[r] = kWholeFormat;
        // Read only after the branch above, which may just have replaced it.
        const double ur = environment.EnvParamStdUncertainty[r];
        // The decimals of the row's entries, and of every row above it.
        D = std::max({D, int(DecimalPlacesOf(environment.EnvParamLimitFormat[r])),
                      DecimalPlacesOf(environment.EnvParamConfidenceFormat[r]) + 1,
                      int(DecimalPlacesOf(environment.EnvParamCoefficientFormat[r]))});
        // An empty row has the two decimals; the format search would take 0
        // for a failure.
        QString f = DecimalFormat(2);
        if (ur != 0.0)
            FormatExponent(ur, 2, f);
        // An exponent format is taken as it is and does not raise D, so it has no effect on the
        // decimals of later rows or of the total.
        if (f.contains(QLatin1Char('E'), Qt::CaseInsensitive)) {
            environment.EnvParamStdUncertaintyFormat[r] = f;
        } else {
            D = std::max(D, int(DecimalPlacesOf(f)));
            environment.EnvParamStdUncertaintyFormat[r] = DecimalFormatQuiet(D + 1);
        }
        u[std::size_t(r - 1)] = ur;
        // Stored sizes of 0 and 1 arrive as -1 and 0, which stand for infinite here.
        dof[std::size_t(r - 1)] = environment.EnvParamDegFreedom[r] - 1.0;
    }

    double sumSquares = 0.0;
    for (double x : u)
        sumSquares += x * x;
    double V = sumSquares;
    for (int i = 1; i <= kParameters; ++i) {
        // Only pairs above the diagonal are read, and the factor 2 accounts for their mirror
        // images. Uncertainties 3 and 4 with correlation 0.5 give 25 + 12 = 37; with -1 they give
        // 25 - 24 = 1.
        for (int j = i + 1; j <= kParameters; ++j)
            V += 2.0 * correlation(environment, i, j) * u[std::size_t(i - 1)] *
                 u[std::size_t(j - 1)];
    }

    EnvironmentTotal t;
    const std::optional<double> valid = validCombinedVariance(V, sumSquares);
    // An empty result marks both the caller's flag and the returned total; T then becomes 0 and
    // the texts stay empty.
    totalInvalid = t.invalid = !valid;
    double T = valid ? std::sqrt(*valid) : 0.0;
    // Anything this small is set to exactly 0, which the tests on T below depend on.
    // EnvTotalFormat keeps its previous value in this case.
    if (T < 1e-12) {
        T = 0.0;
    } else if (T < 1e-6) {
        environment.EnvTotalFormat = QStringLiteral("#.000E-");
    } else if (T > 1e7) {
        environment.EnvTotalFormat = QStringLiteral("#.000E+");
    } else {
        // D now covers all rows, so the total may show more decimals than the upper rows do.
        environment.EnvTotalFormat = DecimalFormatQuiet(D + 1);
    }
    environment.EnvTotalVariance = t.uncertainty = T;

    // Only u and dof go in, so correlations change the total but not its degrees of freedom.
    const double ws = t.invalid ? 0.0 : welchSatterthwaite(u, dof);
    double stored = ws > 0.0 ? ws + 1.0 : 0.0;
    if (t.invalid) {
        stored = 0.0;
    } else {
        t.uncertaintyText =
            T == 0.0 ? QStringLiteral("0.0000") : formatNumber(T, environment.EnvTotalFormat);
        // A result of 12.4 is stored as 13.4 and shown as 12. At the infinite threshold or beyond,
        // 0 is stored instead, and the infinity sign appears only beside a total above 0.
        if (stored > 1.0 && stored < kInfiniteDegreesOfFreedom) {
            t.degreesOfFreedomText = formatNumber(stored - 1.0, kWholeFormat);
        } else {
            stored = 0.0;
            if (T > 0.0)
                t.degreesOfFreedomText = infinityWord(InfinityWord::Sign);
        }
    }
    t.storedDegreesOfFreedom = stored;
    return t;
}

void SumEnvironmentCorrections(EnvironmentFactors& environment) {
    for (int role = 1; role <= 2; ++role) {
        double sum = 0.0;
        for (int k = 1; k <= kParameters; ++k) {
            if (!environment.EnvCorrectionApplied[role][k])
                continue;
            sum += environment.EnvCorrectionValues[role][k];
            // The flag and the digits are only raised here, so values from an earlier call remain,
            // whereas the total is written anew, as 0 when no correction is applied.
            environment.EnvCorrectionAvailable[role] = true;
            environment.EnvCorrectionTotalDigits[role] =
                std::max(environment.EnvCorrectionTotalDigits[role],
                         environment.EnvCorrectionDigits[role][k]);
        }
        environment.EnvCorrectionTotal[role] = sum;
    }
}

QString sampleSizeCellText(double sampleSize, bool degreesOfFreedom) {
    // The small margin lets a size that differs from 1 only by rounding count as 1, and the
    // negated form leaves the cell empty for NaN. A size of 13 shows as 12 degrees of freedom.
    if (!(std::abs(sampleSize) > 1.0000000000001))
        return QString();
    return formatNumber(degreesOfFreedom ? sampleSize - 1.0 : sampleSize, kWholeFormat);
}

int rowsWithUncertainty(const EnvironmentFactors& environment) {
    int n = 0;
    for (int r = 1; r <= kParameters; ++r)
        n += environment.EnvParamStdUncertainty[r] > 0.0 ? 1 : 0;
    return n;
}

bool nothingToPrint(const EnvironmentFactors& environment) {
    for (int r = 1; r <= kParameters; ++r) {
        // The coefficient alone decides; a row with a limit but coefficient 0 does not count.
        if (environment.EnvParamCoefficient[r] != 0.0)
            return false;
    }
    return true;
}

}  // namespace environment
