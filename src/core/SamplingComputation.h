#pragma once
// The arithmetic of the digital sampling worksheet over one module slot of
// the sampling tables (12 the main analysis, 1 to 10 a module): the six row
// uncertainties, the sensor limits, the aperture and model checks, the
// combined uncertainty and the texts the rows show. The window and the
// report use the same functions.
#include <QString>
#include <array>
#include <optional>

#include "platform/Refusal.h"

class ReportTextTable;
struct Sampling;

namespace sampling {

inline constexpr double kTwoPi = 6.28318530717958;
inline constexpr double kPi = 3.14159265358979;
inline constexpr int kComponents = 12;  // components 0 to 11

// "Hz" to "THz" and "Min" to "aSec" in their list order.
const std::array<QString, 5>& frequencyUnitNames();
const std::array<QString, 8>& apertureUnitNames();
// Seconds per unit of the aperture list, by position.
const std::array<double, 8>& apertureTimeMultipliers();
// Fills the session's FrequencyUnitMultipliers 0 to 4; element 5 is left as
// it is.
void FillFrequencyUnitMultipliers(std::array<double, 6>& multipliers);
// The multiplier at a list index of the session's FrequencyUnitMultipliers,
// 1 outside 0 to 5 or where it is 0.
double frequencyMultiplier(const std::array<double, 6>& multipliers, int index);
// The multiplier of an aperture unit's name; 0 for a name not in the list.
double apertureMultiplier(const QString& unit);

// Reads of the slot's tables that give 0 outside their bounds.
double componentAmplitude(const Sampling& sampling, int m, int i);
double componentFrequency(const Sampling& sampling, int m, int i);
double componentPhase(const Sampling& sampling, int m, int i);
bool componentIncluded(const Sampling& sampling, int m, int i);
double rowEntry(const Sampling& sampling, int m, int row);
QString rowEntryFormat(const Sampling& sampling, int m, int row);
double rowUncertainty(const Sampling& sampling, int m, int row);
double rowCoefficient(const Sampling& sampling, int m, int row);
QString rowCoefficientFormat(const Sampling& sampling, int m, int row);
void setRowUncertainty(Sampling& sampling, int m, int row, double u);
void setRowEntry(Sampling& sampling, int m, int row, double value, const QString& format);

// sqrt(|sum over the included components of A^2| / 2).
double RmsAmplitude(const Sampling& sampling, int m);

// Per-component error factors T / A^2 at x = f / fs of the two curve-fit
// models, as the signal worksheet computes them (x is capped at 1).
double linearErrorFactor(double x);
double splineErrorFactor(double x);

// Row 1 as the digital sampling worksheet recomputes it: SignalSamplingUncertainty
// of the slot from the components and the model. 0 for a rate of 0 or less;
// a model other than 0 and 1 is refused ("Select Sampling Model", a notice)
// and the value is kept. The value: whether a model was applied.
Refusable<bool> ComputeSignalSamplingUncertainty(Sampling& sampling, int m);

// Row 2: full scale / 2^(bits + 1) / sqrt(3); 0 for bits of 0 or less.
double QuantizationUncertainty(double fullScale, double bits);
// Row 3: Ta 2 pi sqrt(sum (I A f)^2) / sqrt(6); 0 for an aperture of 0 or less.
double ApertureUncertainty(const Sampling& sampling, int m);
// Row 4 from the stored impulse time base; the previous value when the
// aperture or the time base is 0. Failing steps keep their earlier values.
double ImpulseResponseUncertainty(const Sampling& sampling, int m, double previous);
// Runs the row 4 computation and stores it.
void ComputeImpulseResponseUncertainty(Sampling& sampling, int m);
// Row 6: limits over k (sqrt 3 at 100 % and more, else the normal
// quantile) over the units factor; 0 for limits 0, a confidence of 0 or
// less, or a factor that is not usable.
double SensingUncertainty(double limits, double confidencePct, double unitFactor);

// True when the uncertainty units per nominal unit can show and divide: a
// finite factor above 0.
bool UsableUnitFactor(double unitFactor);
// The message of a units factor that is not usable: nothing can be shown in
// the uncertainty units, and a sensing row cannot be converted.
const QString& unitFactorRefusalTitle();
const QString& unitFactorRefusalText();
// The sensor error limits in uncertainty units from the slot's sensor settings.
double SensorLimits(const Sampling& sampling, int m, double unitFactor, double nominalInput);

// True when the aperture fits the sample period (Ta x fs <= 1).
bool ApertureFits(double apertureSeconds, double rateHz);
// The aperture check: "Sampling Aperture" refused (a failure) when the
// aperture is wider than the sample period; nothing when it fits.
std::optional<Refusal> CheckApertureWidth(double apertureSeconds, double rateHz);

// The text of a row's uncertainty in uncertainty units: empty for 0,
// "Scientific" outside 1e-6 to 1e6, otherwise as FormatSignificant gives it
// from the reference format, with at least two significant digits. Rows 1
// and 4 take "Scientific" only above 0.
QString RowUncertaintyText(int row, double shownValue, const QString& referenceFormat);
// The same display rule for a value that is no uncertainty (a signal level
// read back from its box): without the second significant digit.
QString RowValueText(int row, double shownValue, const QString& referenceFormat);

// What the worksheet knows beside the tables while it is open.
struct SamplingContext {
    double unitFactor = 1.0;         // uncertainty units per nominal unit
    double nominalInput = 0.0;       // the header's input value
    int apertureEntryDecimals = 0;   // decimals of the aperture entry shown
    qint16 extraTotalDigits = 0;     // decimals the uncertainty units add
    bool loading = false;
};

// The texts of the rows as ShowSamplingResults leaves them.
struct SamplingResultTexts {
    std::array<QString, 7> uncertainty;  // rows 1 to 6
    QString impulseEntry, noiseEntry;    // hidden entry boxes of rows 4 and 5
    QString total;
    bool unitFactorRefused = false;  // the texts are empty, row 6 kept as stored
    // A row's (c u)^2 or their sum is beyond the largest number: no total
    // text, and the stored total and its format are left as they were.
    bool totalOverflows = false;
};

// Recomputes rows 2, 3 and 6 and the total of the slot, stores them with
// SamplingNoiseUncertainty and SamplingTotalFormat, and gives the texts.
// With a units factor that is not usable no text is given and row 6 keeps
// its stored uncertainty; the caller tells unitFactorRefusalText().
SamplingResultTexts ShowSamplingResults(Sampling& sampling, int m, const SamplingContext& context);

// Row 6's limits: computes, stores (in the row's entry and SensorErrorLimits)
// and gives the text of the sensing entry box. With a units factor that is
// not usable nothing is stored and the stored entry is shown.
QString ComputeSensorLimits(Sampling& sampling, int m, const SamplingContext& context);

// The text of a stored row entry: empty for 0, else in its format.
QString EntryText(const Sampling& sampling, int m, int row);
// The text of a coefficient: empty for 0.
QString CoefficientText(const Sampling& sampling, int m, int row);

// What the report table's rows show beside the computed texts.
struct SamplingReportInputs {
    QString rateEntry, rateUnits;
    QString fullScaleEntry, fullScaleUnits;
    QString bitsEntry;
    QString apertureEntry, apertureUnits;
    QString sensingEntry;
    QString uncertaintyUnits;
    std::array<QString, 7> coefficient;  // rows 1 to 6
};

// Fills ReportTable (rows 0 to 7, columns 0 to 5) as the report prints it.
void FillReportTable(ReportTextTable& table, const SamplingReportInputs& inputs,
                     const SamplingResultTexts& results);

// The report table of a slot from its tables alone, as the worksheet would
// show it on opening, for a report that does not open the window.
// uncertaintyUnits names the units of rows 4 to 6; context as at opening.
void FillReportTableForSlot(Sampling& sampling, ReportTextTable& table, int m,
                            const SamplingContext& context, const QString& uncertaintyUnits);

}  // namespace sampling
