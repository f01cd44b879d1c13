#pragma once
// The normality test of the sample statistics window: the skewness and
// kurtosis tests of the standardized sample and, from 50 sampled rows on, a
// chi-square goodness of fit against the standard normal distribution over
// cells of equal probability (about the square root of the sample size of
// them). NormTestValues takes a sample of individual values, NormTestCells
// rows that each carry a count.
//
// The functions return what the window shows, with the notices and refusals
// the window tells before it writes the rest.
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "core/SampleTests.h"
#include "model/analysis/StateGroups.h"

struct NormTestInput {
    std::span<const double> values;       // the sample's values (or rows' values), 0-based
    std::span<const std::int32_t> counts;  // NormTestCells: each row's count; missing ones count 1
    std::int64_t totalCount = 0;          // NormTestCells: N, the sum of the counts
    double mean = 0.0;
    double s = 0.0;          // the standard deviation, or of the mean when sdOfMean
    bool sdOfMean = false;   // s is the standard deviation of the mean
    double confidence = 0.0;  // fraction
};

// What a verdict panel shows.
enum class TestVerdict { Accepted, Rejected, NotTested };

// One test cell: its bounds on the standardized scale (the first from minus
// infinity, the last to plus infinity), its expected and observed counts.
struct ChiSquareCell {
    double lower = 0.0;
    double upper = 0.0;
    double expected = 0.0;
    std::int64_t observed = 0;
};

// A cell that enters the statistic, with the grid row (1-based) it is shown in.
struct ChiSquareRow {
    int gridRow = 0;
    ChiSquareCell cell;
    double term = 0.0;
};

struct NormTestOutcome {
    // The run ended early (no spread, too large a sample, a failed test):
    // nothing on the window changes.
    bool ended = true;
    // Skewness and kurtosis: tested within 0.001 % and 99.999 % confidence.
    TestVerdict skewness = TestVerdict::NotTested;
    TestVerdict kurtosis = TestVerdict::NotTested;
    bool momentsTested = false;
    NormalityTestPanels limits;
    // The chi-square test runs from 50 sampled rows on.
    bool chiSquareRun = false;
    std::vector<ChiSquareCell> cells;  // every test cell formed
    std::vector<ChiSquareRow> rows;    // the cells as the grid shows them
    int dof = 0;                       // cells - 3
    // The statistic and its verdicts; nothing when its probability failed.
    std::optional<double> chiSquare;
    TestVerdict chiSquareVerdict = TestVerdict::NotTested;
    TestVerdict overall = TestVerdict::NotTested;
    std::optional<double> critical;
    Refusals refusals;  // in the order met
    // The moment tests ran: whatever they failed, the failure flag ends clear.
    bool failureCleared = false;
};

inline const QString kChiSquareStatusText = QStringLiteral("  Running the Chi-Square Test  ");

// The test of a sample of values (sampled values and mixed samples).
NormTestOutcome NormTestValues(const NormTestInput& in,
                               const std::function<void(const QString&)>& showStatus = {});
// The test of rows with counts (sampled cells and sampled mean values).
NormTestOutcome NormTestCells(const NormTestInput& in,
                              const std::function<void(const QString&)>& showStatus = {});

// The test cells of standardized values z with the count of each (all 1 for
// values; any order): k = integer part of sqrt(total) + 0.5 cells, bounded
// by the normal quantiles of 1/k, 2/k, ..., (k - 1)/k, each expecting
// total / k; a value on a bound counts in the cell above it.
std::vector<ChiSquareCell> ChiSquareCells(std::span<const double> z,
                                          std::span<const std::int64_t> counts, double total);

// The goodness of fit over those cells: every cell's (O - E)^2 / E, their sum,
// k - 3 degrees of freedom (the total, the mean and the standard deviation
// are taken from the sample) and the chi-square probability of the sum;
// no probability below one degree of freedom or when it cannot be computed.
struct ChiSquareFit {
    std::vector<ChiSquareCell> cells;
    std::vector<ChiSquareRow> rows;
    double chiSquare = 0.0;
    int dof = 0;
    std::optional<double> probability;
};
ChiSquareFit ChiSquareGoodnessOfFit(std::span<const double> z, std::span<const std::int64_t> counts,
                                    double total);
