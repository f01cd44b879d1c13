#pragma once
// The operator bias worksheet's computations, without its window: the two
// columns (0 the subject, 1 the measuring parameter) from limits or from an
// entered standard uncertainty, the conversions between confidence level and
// coverage factor, the total with the correlation, the main table's row that
// the total becomes, and the rows of the report table. The entries are kept
// as the texts the boxes show, so that the window and a report built without
// it compute alike.
#include <QString>
#include <array>
#include <functional>
#include <optional>

#include "core/SearchResult.h"
#include "core/TypeBDegreesOfFreedom.h"
#include "model/Records.h"
#include "model/Types.h"
#include "model/WorksheetResults.h"
#include "model/analysis/OperatorWorksheet.h"
#include "model/analysis/ParameterRecords.h"
#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

inline const QString kOperatorWorksheetTitle = QStringLiteral("Operator Bias Uncertainty Worksheet");
inline const QString kInvalidInputTitle = QStringLiteral("Invalid Input");
inline const QString kConfidenceTooLargeText = QStringLiteral("Must be less than 100%");
inline const QString kConfidenceNegativeText = QStringLiteral("Must be greater than or equal to 0%");
// A limit, resolution part, uncertainty or coverage factor below zero.
inline const QString kNegativeEntryText = QStringLiteral("Must be greater than or equal to zero.");
inline const QString kCorrelationRangeText = QStringLiteral("Coefficient must be between -1 and +1.");

// What the computations read and write: the worksheet's record, the two
// parameters (loading fills in their missing units), and the edit flag and the
// total's degrees of freedom (stored plus one) that other windows read too.
struct OperatorState {
    OperatorWorksheet& worksheet;
    ParameterRecords& records;
    bool& userEdited;
    double& degreesOfFreedom;
};

// ---- the record by column ----
ParameterRecord& OperatorColumnParameter(ParameterRecords& records, int c);
// The column parameter's tolerance-unit factor; 0 counts as 1.
double OperatorUnitFactor(const ParameterRecord& p);
double& OperatorColumnUncertainty(OperatorWorksheet& w, int c);     // nominal units
double& OperatorColumnDegFreedom(OperatorWorksheet& w, int c);      // plus one; 0 infinite
qint16& OperatorColumnResolutionUnit(OperatorWorksheet& w, int c);  // 0 percent, else ppm
qint16& OperatorColumnTypeBFlag(OperatorWorksheet& w, int c);
double& OperatorColumnFixedLimit(OperatorWorksheet& w, int c);
QString& OperatorColumnFixedLimitFormat(OperatorWorksheet& w, int c);
double& OperatorColumnPctResolution(OperatorWorksheet& w, int c);
QString& OperatorColumnPctResolutionFormat(OperatorWorksheet& w, int c);
double& OperatorColumnConfidence(OperatorWorksheet& w, int c);
QString& OperatorColumnConfidenceFormat(OperatorWorksheet& w, int c);
QString& OperatorColumnUncertaintyFormat(OperatorWorksheet& w, int c);
bool OperatorColumnIncluded(const OperatorWorksheet& w, int c);

// ---- single rules ----
// L = F + s P R, s 1 % or 1 ppm of the resolution R.
double OperatorColumnLimits(double fixed, double part, bool ppm, double resolution);
// The standard uncertainty of +-L held with confidence C (percent) and the
// stored degrees of freedom n: 0 for C <= 0, L / sqrt 3 for C >= 100, Student's
// t for finite n, else the normal quantile (failed where that refuses C).
SearchResult OperatorUncertaintyFromLimits(double L, double C, double n);
// The coverage factor that turns an entered uncertainty into limits.
SearchResult OperatorCoverageFactor(double C, double n);
// The total of two columns' uncertainties with correlation rho.
double OperatorTotal(double a, double b, double rho);
// The stored degrees of freedom (plus one, 0 infinite) of a typed count.
double OperatorStoredDegreesOfFreedom(double typed);
// What a degrees-of-freedom box or panel shows for stored degrees of freedom:
// the infinity sign, or the degrees of freedom in "#,##0".
QString DegreesOfFreedomBoxText(double stored);
// The stored degrees of freedom of what a degrees-of-freedom box shows.
double DegreesOfFreedomFromBox(const QString& text);

// The texts of one column's boxes and panels.
struct OperatorColumnBoxes {
    QString parameterName, nominal, specType, resolution;
    QString fixed, fixedUnits, pctResolution;
    QString confidence, coverageFactor, degFreedom, uncertainty, uncertaintyUnits;
    QString panel;  // the column's result panel
};

// What the model's rules met on the way: the messages for the window to show,
// in order, and the failure flag as the last rule that decides it left it
// (none when no rule did).
struct [[nodiscard]] OperatorTold {
    Refusals refusals;
    std::optional<bool> failed;

    OperatorTold& operator+=(const OperatorTold& later);
};

// The worksheet's entries and results as texts, and the rules that the boxes
// run. The record values that the worksheet writes at once (the columns'
// uncertainties and degrees of freedom, the Type B flags, the resolution
// units, the inclusion, the correlation and the total) are written here.
class OperatorWorksheetModel {
public:
    std::array<OperatorColumnBoxes, 2> box;
    QString TotalPanel, TotalDegFreedomPanel, Correlation;
    std::array<bool, 2> LimitsEntered{}, CoverageFactorEntered{};
    std::array<double, 2> ColumnLimits{};
    // The total in the subject parameter's offset units, as last shown.
    double ShownTotal = 0.0;
    bool CalculatorUsed = false;
    // The entries come from the record, not from the user: a 100 % with finite
    // degrees of freedom is not refused again.
    bool Quiet = false;
    // Runs after every computation of the total (the step marks).
    std::function<void()> TotalComputed;

    // Fills the boxes from the record and computes both columns and the total.
    OperatorTold Load(const OperatorState& st);
    OperatorTold ComputeUncertaintyFromLimits(const OperatorState& st, int c);
    OperatorTold ComputeLimitsFromUncertainty(const OperatorState& st, int c);
    void ComputeTotalUncertainty(const OperatorState& st);
    // The conversions act only while UserEdited is set, and clear it.
    OperatorTold ConfidenceLevelBox_LostFocus(const OperatorState& st, int c);
    OperatorTold txt_CoverageFactor_LostFocus(const OperatorState& st, int c);
    // The column in its mode.
    OperatorTold RecomputeColumn(const OperatorState& st, int c);
    // Leaving a box after an edit.
    OperatorTold FixedBox_LostFocus(const OperatorState& st, int c);
    OperatorTold PctResolutionBox_LostFocus(const OperatorState& st, int c);
    OperatorTold txt_DegFreedom_LostFocus(const OperatorState& st, int c);
    OperatorTold txt_Uncertainty_LostFocus(const OperatorState& st, int c);
    OperatorTold ResolutionUnit_Click(const OperatorState& st, int c, int option);
    // The correlation typed; a refused one is told, and the text at focus is
    // back in Correlation.
    OperatorTold CorrelationBox_Change(const OperatorState& st, const QString& textAtFocus);
    void SourceIncluded_Click(const OperatorState& st, int c, bool ticked);
    // The exchange with the Type B degrees-of-freedom calculator: the column
    // handed over, the calculator run (true when it returned with OK), and
    // what it returned taken back. A cancelled calculator changes nothing.
    OperatorTold CmdSampleSize_Click(const OperatorState& st, int c,
                                     const std::function<bool(DofCalcExchange&)>& calculator);

    // The report table's row of column c (cells 1 to 8).
    std::array<QString, 9> ReportRow(const OperatorState& st, const ReportWords& nomenclature,
                                     int c) const;

private:
    // The confidence box's number, refused and emptied outside 0 to 100.
    double checkedConfidence(int c, OperatorTold& told);
};

// The dof box's shown text whenever it changes: the infinity sign for a
// number of 0 or less (or none) and for an infinite count; else nothing.
bool DegreesOfFreedomTextIsInfinite(const QString& text);

// Main table row r (0-based) from the shown total and its stored degrees of
// freedom: the row's confidence, 0 made 95, and the limits at that confidence.
OperatorResult OperatorTotalRow(int r, double shownTotal, double storedDegreesOfFreedom,
                                double rowConfidence);

// The worksheet's results computed from the record as the window would show
// them after loading; the record is left as it was.
struct OperatorResults {
    std::array<std::array<QString, 9>, 3> rows;  // rows 1 and 2, cells 1 to 8
    QString suUncertainty, mteUncertainty, totalUncertainty, correlation;
};
OperatorResults OperatorResultsFromRecord(const Analysis& analysis, const Session& session,
                                          const Settings& settings);
