#pragma once
// The system results of the module chain: the texts of the modules grid and
// of the results grid, the series-system total with its Welch-Satterthwaite
// degrees of freedom, and the conversions between the confidence level, the
// coverage factor and the tolerance limits of the system output. The views
// write these texts into their own grids by their own column map.
#include <QString>
#include <array>
#include <vector>

#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct SystemResultTexts {
    // Modules grid rows 1 to ModuleCount, columns 1 to 6 (index 0 unused).
    std::vector<std::array<QString, 7>> modules;
    QString systemInput;
    QString systemInputUncertainty;
    QString systemOutput;
    QString totalUncertainty;
    QString confidence;      // the confidence cell, with " %"
    QString coverageFactor;  // kept as it is when no factor is derived
    QString degreesOfFreedom;
    QString limits;
    // The total's display format, also that of positive limits.
    QString totalFormat;
    // The values behind the total, coverage-factor and limits cells, unrounded.
    double total = 0.0;
    double coverage = 0.0;
    double limitsValue = 0.0;
};

// Module slot 0, the system input, takes the subject parameter as it is now:
// its measurement area, nominal value in its own format and units, and its
// offset units.
void TakeSystemInput(Analysis& analysis);

// Refills every text from the tables and runs the series system; `total`
// receives the total system uncertainty. Without the module rows (a
// recompute that shows nothing) the modules' texts stay empty; every stored
// value is the same.
enum class SystemModuleRows { Shown, None };
SystemResultTexts FillSystemTables(Analysis& analysis, double& total,
                                   SystemModuleRows rows = SystemModuleRows::Shown);
// What FillSystemTables stores in the analysis, without its texts (the
// chain's recompute shows none): the same weights, degrees of freedom,
// formats and coverage factor. Returns the total.
double ComputeSystemResults(Analysis& analysis);
// The total of the modules included by their weight (any non-zero weight
// counts as 1 and is stored so), its degrees of freedom (SystemDegFreedom, 0:
// infinite) and the limits that follow from the confidence.
void ComputeSeriesSystemUncertainty(Analysis& analysis, SystemResultTexts& texts, double& total);
// The limits and the coverage factor from the confidence cell, or from the
// coverage factor the analyst entered (SystemResultValue).
void ConfidenceToToleranceLimits(Analysis& analysis, SystemResultTexts& texts, double u);
// The confidence (and the coverage factor) from the entered coverage factor
// or from the limits cell.
void ToleranceLimitsToConfidence(Analysis& analysis, SystemResultTexts& texts, double u);

// The "Series System" tick: modules 1 to N - 1 weigh 0, module N 1.0.
void SetSeriesSystemWeights(Analysis& analysis);

// A total system uncertainty U typed into the results grid: refused (false)
// below 0 or when no number; otherwise `total` becomes U and the limits cell
// k U (with the coverage factor shown) or the limits shown, in the larger of
// U's decimals and 2, or of the limits' decimals.
bool EnterSystemTotalUncertainty(const Analysis& analysis, SystemResultTexts& texts,
                                 const QString& typed, double& total);
// A coverage factor typed into the results grid: refused (false) below 0 or
// when no number; otherwise stored as the analyst's factor.
bool EnterSystemCoverageFactor(Analysis& analysis, const QString& typed);
// A confidence level typed into the results grid: refused (false) outside 0
// to 100 or when no number; otherwise stored, and the factor follows it.
// `shown` receives the text the cell takes.
bool EnterSystemConfidence(Analysis& analysis, const QString& typed, QString& shown);

// The system total and tolerance limits kept for the reports
// (SystemOutputUncertainty, SystemToleranceLimits): the total and the limits
// shown, as computed and not as rounded, divided by the last module's
// factor; each in a format with at least the decimals its cell shows.
// Returns the limits cell's text with the last module's uncertainty units.
QString ShowSystemToleranceLimits(Analysis& analysis, const SystemResultTexts& texts);

// "Use as Measuring System": the system results become the measuring
// parameter's bias row: its nominal the subject's, its units the module's
// units boxes, its in-tolerance percent the confidence and its limits the
// tolerance limits around its own nominal value; then its bias is
// recomputed. Returns the bias computation's messages.
Refusals UseSystemAsMeasuringParameter(Analysis& analysis, Session& session,
                                       const SystemResultTexts& texts, const QString& outputUnits,
                                       const QString& uncertaintyUnits);
