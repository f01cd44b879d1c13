/*
 * Computes the statistics of two paired columns of cell texts and turns them into display texts.
 * ComputeSampleCorrelation collects the complete pairs and the widest decimals in one pass over
 * the rows, then takes means, deviations and the coefficient from the pairs alone.
 * sampleCorrelationTexts only formats that result.
 */
#include "worksheets/correlation/SampleCorrelation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

int lastFilledRow(const QStringList& column) {
    for (qsizetype r = column.size(); r >= 1; --r)
        if (!column[r - 1].trimmed().isEmpty())
            return int(r);
    return 0;
}

// A format of the decimals; past what a format can show, the general form.
QString shown(double value, int decimals) {
    return formatNumber(value, DecimalFormat(decimals));
}

}  // namespace

SampleCorrelation ComputeSampleCorrelation(const QStringList& first, const QStringList& second,
                                           bool compensating) {
    SampleCorrelation s;
    const int rows = lastFilledRow(first);
    std::vector<double> x, y;
    for (int r = 1; r <= rows; ++r) {
        const QString t1 = first.value(r - 1);
        // QStringList::value gives an empty text past the end, so a second column shorter than the
        // first leaves its rows without a pair instead of reading out of range.
        const QString t2 = second.value(r - 1);
        if (!t1.trimmed().isEmpty())
            s.firstDecimals = std::max(s.firstDecimals, int(DecimalPlacesOf(t1)));
        if (!t2.trimmed().isEmpty())
            s.secondDecimals = std::max(s.secondDecimals, int(DecimalPlacesOf(t2)));
        if (!t1.isEmpty() && !t2.isEmpty()) {
            x.push_back(TextNumber(t1));
            y.push_back(TextNumber(t2));
        }
    }
    // With 1.25 and 3.5 typed, the widest value has 2 decimals and results get 3. An empty first
    // column leaves both at 0.
    if (rows > 0) {
        ++s.firstDecimals;
        ++s.secondDecimals;
    }
    s.count = int(x.size());
    if (s.count < 2)
        return s;
    const double n = s.count;
    double sx = 0, sy = 0;
    for (int k = 0; k < s.count; ++k) {
        sx += x[std::size_t(k)];
        sy += y[std::size_t(k)];
    }
    s.firstMean = sx / n;
    s.secondMean = sy / n;
    // Sums of deviations from the means: no cancellation for values far
    // from zero.
    double sxx = 0, syy = 0, sxy = 0;
    // For 1, 2, 3 against 2, 4, 6 the sums become 2, 8 and 4: deviations 1 and 2, coefficient 4 /
    // sqrt(16) = 1, or -1 when compensating.
    for (int k = 0; k < s.count; ++k) {
        const double dx = x[std::size_t(k)] - s.firstMean;
        const double dy = y[std::size_t(k)] - s.secondMean;
        sxx += dx * dx;
        syy += dy * dy;
        sxy += dx * dy;
    }
    s.firstDeviation = std::sqrt(sxx / (n - 1));
    s.secondDeviation = std::sqrt(syy / (n - 1));
    if (sxx == 0 && syy == 0)
        return s;
    double r = 0;
    // Rounding can carry the quotient slightly past 1, hence the clamp.
    if (sxx != 0 && syy != 0)
        r = std::clamp(sxy / std::sqrt(sxx * syy), -1.0, 1.0);
    // A zero is not negated, which would give a negative zero.
    s.coefficient = compensating && r != 0 ? -r : r;
    return s;
}

QString sampleCoefficientText(const SampleCorrelation& s, double value) {
    return shown(value, s.coefficientDecimals());
}

SampleCorrelationTexts sampleCorrelationTexts(const SampleCorrelation& s) {
    SampleCorrelationTexts t;
    if (!s.hasStatistics())
        return t;
    t.sampleSize = QString::number(s.count);
    t.firstMean = shown(s.firstMean, s.firstDecimals);
    t.secondMean = shown(s.secondMean, s.secondDecimals);
    t.firstDeviation = shown(s.firstDeviation, s.firstDecimals);
    t.secondDeviation = shown(s.secondDeviation, s.secondDecimals);
    if (s.coefficient)
        t.coefficient = sampleCoefficientText(s, *s.coefficient);
    return t;
}
