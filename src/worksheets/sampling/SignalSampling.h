#pragma once
// The input signal worksheet's own results: the signal sampling uncertainty
// with its distortion, and the points of one period of the signal with its
// samples. Both read the slot's components, rate and model.
#include <QString>
#include <array>

struct Sampling;

namespace sampling {

// What the results panel shows after a computation.
struct SignalResults {
    enum class Outcome {
        NoReference,  // F0 of 0 or less: nothing stored, the panel as it was
        NoRate,       // rate of 0 or less: both results empty, U kept
        NoModel,      // a model other than 0 and 1: nothing done
        NoSignal,     // U stored, but no component counts: the panel as it was
        Shown,        // U stored and both results shown
    };
    Outcome outcome = Outcome::NoReference;
    double uncertainty = 0.0;  // U, nominal units
    double rms = 0.0;          // S
    double distortion = 0.0;   // D, percent
    QString uncertaintyFormat;
    QString uncertaintyText;  // U x the result units factor
    QString distortionText;
    QString distortionUnits;  // "%" or "ppm"
};

// The format of U: "#,##0.0000" from 1 on, else DecimalFormat of at least 4
// decimals, as many as U's first digits need.
QString SignalUncertaintyFormat(double u);
// D in percent as shown: "%" with "#,##0.0000" above 0.001, else ppm with "#.00".
void DistortionText(double distortionPct, QString& text, QString& units);

// Computes U and D of the slot, stores U in SignalSamplingUncertainty and
// its format in row 1's uncertainty format, and gives the panel's texts.
SignalResults ComputeSamplingUncertainty(Sampling& sampling, int m);

// One period of the first component in 200 points (indices 1 to 200).
struct SignalPlot {
    bool drawn = false;    // false: the chart stays as it was
    bool cleared = false;  // the chart is cleared and shows nothing
    bool hasSamples = false;
    int samplesPerPeriod = 0;  // h
    int pointsPerSample = 0;   // L
    std::array<double, 201> signal{};
    std::array<double, 201> samples{};  // 0 between the samples
    std::array<bool, 201> isSample{};   // the points that hold a sample
};
SignalPlot SignalPlotPoints(const Sampling& sampling, int m);
// True when at least one component is included.
bool AnyComponentIncluded(const Sampling& sampling, int m);

}  // namespace sampling
