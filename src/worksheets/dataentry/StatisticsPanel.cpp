/*
 * Turns the worksheet's computed statistics into panel texts and reads typed limits and
 * corrections back. Values are held in nominal units; the ratios scale them for display, and typed
 * corrections are divided by such a ratio on the way in. deviationDecimalShift gives the
 * difference in decimals between the two sets of units, which sets the decimals of the spreads
 * and, passed as a shift, those of the corrections in both directions. The functions keep no state
 * between calls.
 */
#include "worksheets/dataentry/StatisticsPanel.h"

#include <algorithm>
#include <cmath>

#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "worksheets/dataentry/SampleUnits.h"

namespace {

const QChar kPlusMinus(0x00B1);

QString withUnits(const QString& number, const QString& units) {
    return units.isEmpty() ? number : number + QLatin1Char(' ') + units;
}

// DecimalFormat refuses 30 decimals or more with a message; the panel never asks for them.
QString panelFormat(int decimals) {
    return DecimalFormat(std::clamp(decimals, 0, 29));
}

}  // namespace

// Counts the powers of ten from measurement to deviation units. With M = 1 and D = 1000 the
// quotient 0.001 gives 3. A positive shift is rounded and a negative one cut toward zero, so M =
// 25.4 and D = 1 give -1.4 and then -1. A ratio of zero counts as one, and a quotient that is not
// positive has no logarithm and gives 0.
int deviationDecimalShift(const PanelUnits& u) {
    if (u.deviationUnits.trimmed() == kPpmUnits)
        return u.measurementUnits.trimmed() == kPpmUnits ? 0 : 6;
    const double M = u.measurementRatio == 0.0 ? 1.0 : u.measurementRatio;
    const double D = u.deviationRatio == 0.0 ? 1.0 : u.deviationRatio;
    const double g = M / D > 0.0 ? -std::log10(M / D) : 0.0;
    return static_cast<int>(g > 0.0 ? std::nearbyint(g) : std::trunc(g));
}

StatisticsPanelTexts statisticsPanelTexts(const SampleForm& f, const PanelUnits& u,
                                          int displayDecimals, const QString& statisticsFormat,
                                          const QString& confidenceFormat) {
    const GridStatistics& s = f.stats;
    const double M = u.measurementRatio == 0.0 ? 1.0 : u.measurementRatio;
    const double D = u.deviationRatio == 0.0 ? 1.0 : u.deviationRatio;
    // With 5 display decimals and a shift of 3 the spreads show 2; a shift of -3 would show 8.
    const QString F = panelFormat(std::max(displayDecimals - deviationDecimalShift(u), 1));
    const QString units = u.deviationUnits.trimmed();
    const auto shown = [&](double v) { return withUnits(formatNumber(v, F), units); };
    const auto whole = [](double v) { return QString::number(static_cast<qint64>(v)); };

    StatisticsPanelTexts t;
    switch (f.type) {
        case SampleType::MeanValues:
            t.sampleSize = whole(s.sampleCount);
            t.withinSample = shown(D * s.withinSampleSigma);
            t.betweenSample = shown(D * s.betweenSampleSigma);
            break;
        case SampleType::Cells:
        case SampleType::Values:
            t.sampleSize =
                f.type == SampleType::Cells ? whole(s.sampleCount) : QString::number(s.valueCount);
            // Skewness and kurtosis have no units, so they take these two fields without the
            // factor D.
            t.withinSample = formatNumber(s.skewness, QStringLiteral("#,##0.000"));
            t.betweenSample = formatNumber(s.kurtosis, QStringLiteral("#,##0.000"));
            break;
        case SampleType::Mixed:
            t.sampleSize = QString::number(s.valueCount);
            t.populationSize = QString::number(f.populationSize);
            break;
    }
    t.mean =
        withUnits(formatNumber(s.sampleMean * M, statisticsFormat), u.measurementUnits.trimmed());
    t.limitsCaption = f.useMeanUncertainty ? QStringLiteral("Mean Value Conf Limits")
                                           : QStringLiteral("Confidence Limits");
    t.populationSigma = shown(D * f.distributionUncertainty);
    const double base = D * shownStandardUncertainty(f);
    t.stdDeviation = shown(D * s.stdDeviation);
    t.meanSigma = shown(D * meanUncertainty(f));
    t.confidenceLimits = QString(kPlusMinus) + QLatin1Char(' ') + shown(base * s.tStatistic);
    t.meanDeviation = shown(s.sampleCount == 0.0 ? 0.0 : D * s.meanDeviation);
    if (!formHasMean(f)) {
        t.mean.clear();
        t.meanDeviation.clear();
    }
    t.tStatistic = formatNumber(s.tStatistic, F);
    t.confidenceLevel = formatNumber(f.confidenceLevel * 100.0, confidenceFormat);
    return t;
}

namespace {

// Strips the sign that statisticsPanelTexts puts before the limits, and a typed plus; a minus
// stays with the number.
QString withoutLimitsSign(const QString& text) {
    QString t = text.trimmed();
    while (!t.isEmpty() &&
           (t.front() == kPlusMinus || t.front() == QLatin1Char('+') || t.front().isSpace()))
        t.remove(0, 1);
    return t;
}

}  // namespace

double limitsBoxNumber(const QString& text) {
    return ControlNumber(withoutLimitsSign(text));
}

bool statisticsBoxReads(const QString& text, bool limits) {
    const QString t = limits ? withoutLimitsSign(text) : text.trimmed();
    return t.isEmpty() || !extractedNumberText(t).isEmpty();
}

// The inverse of correctionText: 1.5 at ratio 1000 and shift 3 becomes 0.0015 with 1 + 3 = 4
// decimals.
CorrectionValue typedCorrection(const QString& text, double ratio, int shift) {
    const double R = ratio == 0.0 ? 1.0 : ratio;
    return {ControlNumber(text) / R,
            DecimalFormat(std::min<int>(ControlDecimalPlaces(text) + shift, 29))};
}

QString correctionText(double value, int decimals, double ratio, int shift) {
    const double R = ratio == 0.0 ? 1.0 : ratio;
    return formatNumber(value * R, panelFormat(decimals - shift));
}
