#pragma once
// The stress response events without a window: one event row as the
// worksheet's grid shows it (seven cells: description, +- stress limit,
// confidence level or coverage factor, stress uncertainty, degrees of freedom
// or sample size, response coefficient, response uncertainty), the checks
// and derivations of a row, the Welch-Satterthwaite combination of the rows,
// the conversions of the confidence column, and the rows filled from and
// stored into StressEventTables.
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/TemplateIdentification.h"
#include "model/AnalysisTypes.h"
#include "model/Records.h"
#include "model/analysis/StressWorksheet.h"

struct Analysis;
struct Session;

namespace stress {

inline constexpr int kMaxEvents = 30;

struct EventRow {
    std::array<QString, 8> cell;  // columns 1 to 7; cell[0] unused
    double u = 0.0;               // the stress uncertainty last computed, unrounded
    double R = 0.0;               // the response uncertainty, unrounded; 0 when none
    // The decimals of column 7 by the limit's and coefficient's rule, before the
    // second significant digit of a shown uncertainty; the total takes these.
    // -1: the decimals column 7 shows.
    int responseDecimals = -1;
    bool empty() const;
};

// How the columns read: column 3 as coverage factors, column 5 as degrees of
// freedom (else sample sizes).
struct Modes {
    bool coverageFactors = false;
    bool degreesOfFreedom = true;
};

struct EventRefusal {
    int column = 0;
    QString text, title;
};

inline const QString& kDofTitle = kNegativeDofTitle;
inline const QString& kDofText = kNegativeDofText;
inline const QString& kSampleSizeTitle = kSmallSampleSizeTitle;
inline const QString& kSampleSizeText = kSmallSampleSizeText;
inline const QString kLimitsTitle = QStringLiteral("Inappropriate Confidence Limits");
inline const QString kLimitsText = QStringLiteral("Limits must be greater than zero.");
inline const QString kConfidenceTitle = QStringLiteral("Inappropriate Confidence Level");
inline const QString kConfidenceText = QStringLiteral("Confidence must be between zero and 100.");
inline const QString& kSigmaTitle = kNegativeSigmaTitle;
inline const QString& kSigmaText = kNegativeSigmaText;

// Checks the row and derives the quantity not given: u from the limit when
// limitEntered, else the limit from u, else the confidence (or k) from both;
// then the response uncertainty |c| u. A refused cell gets earlierText back and the
// computation goes on with it; the refusals come back in order for the
// caller to show. Text that is not a number is refused as well.
std::vector<EventRefusal> ComputeEventRow(EventRow& row, const Modes& modes, bool limitEntered,
                                          const QString& earlierText);

// The refusal of row `at` given as `row` when with the other rows of the
// first `count` its response takes the total's sum of squares beyond the
// largest number; it names the row's largest number.
std::optional<EventRefusal> TotalOverflowRefusal(const std::vector<EventRow>& rows, int count,
                                                 int at, const EventRow& row);

// A response uncertainty typed into column 7: with a coefficient other than 0
// column 4 becomes R / |c|, else with a positive last u column 6 becomes R / u.
void ResponseUncertaintyTyped(EventRow& row);

// Degrees of freedom of column 5 for the combination: the number, or the
// sample size less one; with sample sizes an empty cell gives -1.
double CombinationDegreesOfFreedom(const EventRow& row, const Modes& modes);

struct Total {
    double u = 0.0;            // combined standard uncertainty, offset units, unrounded
    int decimals = 0;          // the most decimals of column 7 (EventRow::responseDecimals)
    double storedDof = 0.0;    // degrees of freedom + 1; 0 for infinite
    QString uText;             // the "Combined Uncertainty" panel, with the units
    QString dofText;           // the "Degrees of Freedom" panel: a number, "" or the infinity sign
};
// Combines rows 1 to count (rows[0] unused).
Total ComputeTotal(const std::vector<EventRow>& rows, int count, const Modes& modes,
                   const QString& offsetUnits);

// The confidence in percent of the coverage factor k with nu degrees of freedom.
double ConfidenceFromCoverage(double k, double nu);
// Column 3 of rows 1 to count from confidence levels to coverage factors and
// back; a factor that could not be found sets errorFlag.
void ShowCoverageFactors(bool& errorFlag, std::vector<EventRow>& rows, int count,
                         const Modes& modes);
void ShowConfidenceLevels(std::vector<EventRow>& rows, int count, const Modes& modes);

// Column 5 rewritten between degrees of freedom and sample sizes for rows 1 to count.
void SwitchDegreesOfFreedom(std::vector<EventRow>& rows, int count, bool toDegreesOfFreedom);

// The last row (1 to 30) that holds any text; 0 when none.
int LastFilledRow(const std::vector<EventRow>& rows);

// Rows 0 to 30 filled from the event tables (column 3 as confidence levels)
// and computed; the subject parameter gives the units' factor and digits.
std::vector<EventRow> EventRowsFromTables(const StressWorksheet& events,
                                          const ParameterRecord& subject, bool degreesOfFreedom);
// Writes rows 1 to the last filled one into the event tables with the total
// (column 3 must hold confidence levels); a subject parameter without a units
// factor gets 1, and the main table's row is the opener's to write. Returns
// the total's degrees-of-freedom text as stored with it: empty without events.
QString StoreEvents(StressWorksheet& events, ParameterRecord& subject,
                    TextArray<31>& degreesOfFreedomFormats, const std::vector<EventRow>& rows,
                    const Total& total, bool degreesOfFreedom);

// Row 11 of the main table after OK, from the combined u and the row's
// confidence c (percent), limits L and stored degrees of freedom d: with a
// confidence the limits follow from u (Student's t for 1 < d < 5000),
// without one but with limits the confidence follows.
struct MainRow {
    double confidence = 0.0, limits = 0.0;
    bool limitsWritten = false, confidenceWritten = false;
};
// A normal quantile that could not be found sets errorFlag.
MainRow StressMainRow(bool& errorFlag, double u, double c, double L, double d);
// The degrees-of-freedom cell of row 11: the infinity sign for 0 or 5000 and
// more, else d - 1; empty when u is not above 0.
QString StressMainRowDofText(double u, double d);

// For the stress report and the full report: the events of StressEventTables
// computed as the worksheet computes them (rows and total), without loading
// the worksheet and without writing anything.
struct StressReportData {
    std::vector<EventRow> rows;  // 0 to 30
    int count = 0;               // StressEventCount
    Total total;
};
StressReportData ComputeStressForReport(const Analysis& analysis, const Session& session);

}  // namespace stress
