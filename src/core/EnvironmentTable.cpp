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
#include "core/Statistics.h"
#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace environment {

namespace {

const QString kWholeFormat = QStringLiteral("#,##0");

double correlation(int i, int j) {
    return EnvCorrelationMatrix.contains(i, j) ? EnvCorrelationMatrix.at(i, j) : 0.0;
}

}  // namespace

bool confidenceAccepted(double confidence) {
    return confidence >= 0.0 && confidence <= 100.0;
}

double uncertaintyFromLimit(double limit, double confidence, double coefficient,
                            double sampleSize) {
    // Outside 0 to 100 no coverage factor exists.
    if (!confidenceAccepted(confidence))
        return 0.0;
    double u = 0.0, k = 0.0;
    AncillaryCorrectionUncertainty(limit, confidence, coefficient, u, k, false, sampleSize);
    return std::isfinite(u) ? u : 0.0;
}

std::optional<double> limitFromUncertainty(double u, double confidence, double coefficient,
                                           double sampleSize) {
    if (coefficient == 0.0 || confidence <= 0.0 || confidence > 100.0)
        return std::nullopt;
    double k = 0.0;
    if (confidence == 100.0) {
        // The uniform distribution's factor; Student's t has no quantile at 1.
        k = std::sqrt(3.0);
    } else if (sampleSize >= 2.0) {
        StudentsTQuantile(confidence / 100.0, sampleSize - 1.0, k);
    } else {
        CoverageFromContainment(confidence, k);
    }
    return k * u / coefficient;
}

std::optional<double> confidenceFromLimit(double limit, double u, double coefficient,
                                          double sampleSize) {
    if (!(limit > 0.0 && u > 0.0 && coefficient > 0.0))
        return std::nullopt;
    const double s = u / coefficient;
    double p = 0.0;
    if (!isInfiniteStoredDegreesOfFreedom(sampleSize))
        p = 100.0 * tDistribution(limit / s, sampleSize - 1.0);
    else
        ContainmentFromCoverage(limit, s, p);
    return p;
}

EnvironmentTotal ComputeEnvironmentRecords(int errorSource) {
    const bool errorFlag = ErrorFlag;
    std::array<double, kParameters> u{}, dof{};
    int D = 0;
    for (int r = 1; r <= kParameters; ++r) {
        if (EnvParamRecompute[r]) {
            if (const auto L = limitFromUncertainty(EnvParamStdUncertainty[r], EnvParamConfidence[r],
                                                    EnvParamCoefficient[r], EnvParamDegFreedom[r]))
                EnvParamLimit[r] = EnvParamStdUncertainty[r] == 0.0 ? 0.0 : *L;
        } else {
            EnvParamStdUncertainty[r] = uncertaintyFromLimit(
                EnvParamLimit[r], EnvParamConfidence[r], EnvParamCoefficient[r],
                EnvParamDegFreedom[r]);
        }
        EnvParamDegFreedomFormat[r] = kWholeFormat;
        const double ur = EnvParamStdUncertainty[r];
        // The decimals of the row's entries, and of every row above it.
        D = std::max({D, int(DecimalPlacesOf(EnvParamLimitFormat[r])),
                      DecimalPlacesOf(EnvParamConfidenceFormat[r]) + 1,
                      int(DecimalPlacesOf(EnvParamCoefficientFormat[r]))});
        QString f;
        FormatExponent(ur, 2, f);
        if (f.contains(QLatin1Char('E'), Qt::CaseInsensitive)) {
            EnvParamStdUncertaintyFormat[r] = f;
        } else {
            D = std::max(D, int(DecimalPlacesOf(f)));
            EnvParamStdUncertaintyFormat[r] = DecimalFormatQuiet(D + 1);
        }
        u[std::size_t(r - 1)] = ur;
        dof[std::size_t(r - 1)] = EnvParamDegFreedom[r] - 1.0;
    }
    ErrorFlag = errorFlag;

    double sumSquares = 0.0;
    for (double x : u)
        sumSquares += x * x;
    double V = sumSquares;
    for (int i = 1; i <= kParameters; ++i) {
        for (int j = i + 1; j <= kParameters; ++j)
            V += 2.0 * correlation(i, j) * u[std::size_t(i - 1)] * u[std::size_t(j - 1)];
    }

    EnvironmentTotal t;
    const std::optional<double> valid = validCombinedVariance(V, sumSquares);
    EnvTotalInvalid = t.invalid = !valid;
    double T = valid ? std::sqrt(*valid) : 0.0;
    if (T < 1e-12) {
        T = 0.0;
    } else if (T < 1e-6) {
        EnvTotalFormat = QStringLiteral("#.000E-");
    } else if (T > 1e7) {
        EnvTotalFormat = QStringLiteral("#.000E+");
    } else {
        EnvTotalFormat = DecimalFormatQuiet(D + 1);
    }
    EnvTotalVariance = t.uncertainty = T;

    const double ws = t.invalid ? 0.0 : welchSatterthwaite(u, dof);
    double stored = ws > 0.0 ? ws + 1.0 : 0.0;
    if (t.invalid) {
        stored = 0.0;
    } else {
        t.uncertaintyText = T == 0.0 ? QStringLiteral("0.0000") : formatNumber(T, EnvTotalFormat);
        if (stored > 1.0 && stored < kInfiniteDegreesOfFreedom) {
            t.degreesOfFreedomText = formatNumber(stored - 1.0, kWholeFormat);
        } else {
            stored = 0.0;
            if (T > 0.0)
                t.degreesOfFreedomText = infinityWord(InfinityWord::Sign);
        }
    }
    t.storedDegreesOfFreedom = stored;
    if (errorSource >= 0 && errorSource < int(ErrorSourceDegFreedom.size()))
        ErrorSourceDegFreedom[std::size_t(errorSource)] = stored;
    return t;
}

void SumEnvironmentCorrections() {
    for (int role = 1; role <= 2; ++role) {
        double sum = 0.0;
        for (int k = 1; k <= kParameters; ++k) {
            if (!EnvCorrectionApplied[role][k])
                continue;
            sum += EnvCorrectionValues[role][k];
            EnvCorrectionAvailable[role] = true;
            EnvCorrectionTotalDigits[role] =
                std::max(EnvCorrectionTotalDigits[role], EnvCorrectionDigits[role][k]);
        }
        EnvCorrectionTotal[role] = sum;
    }
}

QString sampleSizeCellText(double sampleSize, bool degreesOfFreedom) {
    if (!(std::abs(sampleSize) > 1.0000000000001))
        return QString();
    return formatNumber(degreesOfFreedom ? sampleSize - 1.0 : sampleSize, kWholeFormat);
}

int rowsWithUncertainty() {
    int n = 0;
    for (int r = 1; r <= kParameters; ++r)
        n += EnvParamStdUncertainty[r] > 0.0 ? 1 : 0;
    return n;
}

bool nothingToPrint() {
    for (int r = 1; r <= kParameters; ++r) {
        if (EnvParamCoefficient[r] != 0.0)
            return false;
    }
    return true;
}

}  // namespace environment
