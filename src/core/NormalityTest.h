#pragma once
// The normality test of the sample statistics window: the skewness and
// kurtosis tests of the standardized sample and, from 50 sampled rows on, a
// chi-square goodness of fit against the standard normal distribution over
// cells of about equal count (runs of consecutive sorted values, about the
// square root of the sample size of them). NormTestValues takes a sample of
// individual values, NormTestCells rows that each carry a count.
//
// The functions ask the user through the message boxes of the user-interface
// services and return what the window shows; the window writes it.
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

// One test cell: its lowest and highest standardized value, its expected and
// observed counts.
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
    std::vector<ChiSquareRow> rows;    // the cells of 5 values or more
    int dof = 0;                       // cells - 1
    // The statistic and its verdicts; nothing when its probability failed.
    std::optional<double> chiSquare;
    TestVerdict chiSquareVerdict = TestVerdict::NotTested;
    TestVerdict overall = TestVerdict::NotTested;
    std::optional<double> critical;
};

inline const QString kChiSquareStatusText = QStringLiteral("  Running the Chi-Square Test  ");

// The test of a sample of values (sampled values and mixed samples).
NormTestOutcome NormTestValues(Session& session, const NormTestInput& in,
                               const std::function<void(const QString&)>& showStatus = {});
// The test of rows with counts (sampled cells and sampled mean values).
NormTestOutcome NormTestCells(Session& session, const NormTestInput& in,
                              const std::function<void(const QString&)>& showStatus = {});

// The test cells over sorted standardized values z with the count of each
// (all 1 for values): k = integer part of sqrt(n) + 0.5 and m = n / k
// rounded half to even rows per cell; a remainder of fewer than m rows joins
// the last cell, and a run whose values are all equal (no expected count)
// joins the next cell, or the previous one when it is the last. Expected
// counts are total times the normal probability between a cell's bounds.
std::vector<ChiSquareCell> ChiSquareCells(std::span<const double> z,
                                          std::span<const std::int64_t> counts, double total);
