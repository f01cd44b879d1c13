#pragma once
// The first-order sensor response of the impulse response worksheet: the
// uncertainty its finite response adds to the sampled signal, the default
// plot limit, the step response curve and the text that "Copy Data" puts on
// the clipboard. Times and rates in one time unit throughout (seconds for
// the stored values, the aperture's display units in the worksheet).
#include <QList>
#include <QPointF>
#include <QString>
#include <vector>

namespace sampling::impulse {

inline constexpr int kPlotPoints = 100;
// exp(-x) is taken as 0 above this.
inline constexpr double kExponentCutOff = 250.0;

struct Component {
    double amplitude = 0.0;  // in the amplitude units of the result
    double frequency = 0.0;  // cycles per time unit
};

struct ResponseInputs {
    double rms = 0.0;            // A_rms of the included components
    double aperture = 0.0;       // T
    double samplePeriod = 0.0;   // Ts, 0 when there is no rate
    double responseRate = 0.0;   // r = 1 / tau
    std::vector<Component> included;
};

// u = sqrt(|A_rms^2 - (1 - e1 - e2 - e1 e2) S / 2|), e1 = exp(-2 r T),
// e2 = exp(-2 r Ts), S = sum a^2 / ((2 pi f / r)^2 + 1). Nothing (the
// caller keeps its value) when r or T is 0 or the result is not finite.
bool ResponseUncertainty(const ResponseInputs& in, double& u);

// ln(0.0001) x (-1.2) / r, about 11.05 time constants; 0 for r of 0.
double DefaultPlotLimit(double responseRate);

// The step response 1 - exp(-r t) at t_i = i x limit / 100, i = 1 to 100.
QList<QPointF> ResponseCurve(double plotLimit, double responseRate);

// "Time", a tab, "Response", then one line per point of the curve, time and
// response in the general number form; each line ends in CR LF.
QString ResponseDataText(double plotLimit, double responseRate);

// True when a marker at time x falls on a point of the plot: its point
// index Int(100 x / limit + 0.5) is above 0 and not beyond the plot.
bool MarkerShown(double x, double plotLimit);

}  // namespace sampling::impulse
