#pragma once
// The sensor error worksheet's arithmetic: the limits from a fixed part and
// two proportional parts (percent or ppm of the nominal input and of the RMS
// signal amplitude), their display format, and the coverage factor and
// confidence level that belong together.
#include <QString>

namespace sampling::sensor {

// What a proportional part is given in.
inline constexpr double kPercent = 0.01;
inline constexpr double kPpm = 1e-6;

struct LimitParts {
    double fixed = 0.0;    // F, signal units
    double reading = 0.0;  // R, percent or ppm of the nominal input
    bool readingInPpm = false;
    double signal = 0.0;  // S, percent or ppm of the RMS amplitude
    bool signalInPpm = false;
    double nominal = 0.0;        // N, module input units
    double inputToSignal = 1.0;  // signal units per module input unit (0 taken as 1)
    double rms = 0.0;            // V, signal units
};
// L = F + fR R N factor + fS S V.
double LimitsFromParts(const LimitParts& parts);

// The decimals each entry shows, for the limits' format.
struct ShownDecimals {
    int reading = 0, signal = 0, nominal = 0, fixed = 0;
    int extraUnitDigits = 0;
};
// "Scientific" outside 1e-6 to 1e6 (below zero included); otherwise
// DecimalFormat of the most decimals an entry brings (at least 3), widened
// to two significant digits when L would show as 0. Empty for L of 0.
QString LimitsFormat(double limits, const LimitParts& parts, const ShownDecimals& shown);

// The coverage factor of a confidence in percent: the normal quantile below
// 100, sqrt(3) x c / 100 from 100 on (the uniform distribution), 0 for a
// confidence of 0 or less.
double CoverageFactorOfConfidence(double confidencePct);
// The confidence in percent of a normal coverage factor; 0 for k of 0 or less.
double ConfidenceOfCoverageFactor(double k);

}  // namespace sampling::sensor
