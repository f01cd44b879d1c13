#pragma once
// The sampling noise arithmetic: thermal and shot noise of the sensor
// circuit, the electronic noise from them or from an entered signal-to-noise
// ratio, the other noise sources and their root sum of squares, and the
// temperature scales of the noise worksheet. Values in base units: hertz,
// kelvin, ohm, ampere and the base unit of the signal's measurement area.
#include <QString>
#include <array>

namespace sampling::noise {

// Exact in the SI since 2019.
inline constexpr double kBoltzmann = 1.380649e-23;            // J/K
inline constexpr double kElementaryCharge = 1.602176634e-19;  // C
// 0 deg C in kelvin and 0 deg F in deg R; a degree F or R is 5/9 kelvin.
inline constexpr double kCelsiusOffset = 273.15;
inline constexpr double kFahrenheitOffset = 459.67;
inline constexpr double kFahrenheitScale = 5.0 / 9.0;
// The largest junction count the tables hold (a 16-bit count).
inline constexpr int kMaxJunctions = 32767;

// The units lists in list order with their multiplier to the base unit
// (the temperature list: kelvin per degree of the scale).
struct UnitTable {
    const char* name;
    double multiplier;
};
const std::array<UnitTable, 5>& bandwidthUnits();
const std::array<UnitTable, 4>& temperatureUnits();
const std::array<UnitTable, 9>& resistanceUnits();
const std::array<UnitTable, 9>& currentUnits();

// sqrt(|4 k T B R|).
double ThermalNoiseVoltage(double kelvin, double bandwidth, double resistance);
// sqrt(|2 I q B n|) R: the resistance turns the shot current into a voltage.
double ShotNoiseVoltage(double current, double bandwidth, double junctions, double resistance);

// The temperature stored for a number typed in the scale: kelvin.
double StoredTemperature(double typed, const QString& units, double factor);
// The number shown for a stored temperature in the scale.
double ShownTemperature(double kelvin, const QString& units, double factor);

struct ElectronicNoiseResult {
    double electronic = 0.0;  // base units
    double ratio = 0.0;       // the signal-to-noise ratio after the computation
};
// "Computed": from the included thermal and shot terms, the ratio follows;
// "Entered": the RMS amplitude over the ratio (0 for a ratio of 0). The RMS
// amplitude in base units, like the noise.
ElectronicNoiseResult ElectronicNoise(bool computed, double thermal, double shot,
                                      bool thermalIncluded, bool shotIncluded, double rms,
                                      double enteredRatio);

// The standard uncertainty of limits at a confidence in percent: sqrt(3) at
// 100, the normal quantile below; 0 for limits of 0 or a confidence of 0 or
// outside 0 to 100.
double OtherSourceUncertainty(double limits, double confidencePct);

// True when a confidence level in percent can be taken (0 to 100).
bool ConfidenceInRange(double confidencePct);

struct TotalNoiseInputs {
    bool computed = true;
    double thermal = 0.0, shot = 0.0, electronic = 0.0;
    bool thermalIncluded = false, shotIncluded = false;
    double signalUnitRatio = 1.0;  // base units per signal unit
    std::array<double, 4> coefficient{}, uncertainty{};  // sources 1 to 4, signal units
};
// The root sum of squares in signal units (r); r x the ratio is the total in
// base units.
double TotalNoiseInSignalUnits(const TotalNoiseInputs& in);

}  // namespace sampling::noise
