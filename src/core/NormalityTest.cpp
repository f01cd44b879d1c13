#include "core/NormalityTest.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/MathLibrary.h"
#include "model/State.h"
#include "platform/UiServices.h"

namespace {

constexpr std::size_t kChiSquareMinimum = 50;
constexpr std::int64_t kCellsMaximum = 1500;
constexpr double kConfidenceEdge = 0.99999;

const QString kNoSigmaText =
    QStringLiteral("Cannot complete the test.  The sample standard deviation is zero.");
const QString kConfidenceText = QStringLiteral(
    "Unable to compute a critical chi-square value for the entered confidence level.");

Refusal notice(const QString& text, MsgIcon icon, const QString& title) {
    return {title, text, icon};
}

struct Row {
    double z;
    std::int64_t count;
};

// Steps shared by both tests once the sample is standardized: the skewness
// and kurtosis tests on the standardized values, then the chi-square test
// over the rows.
NormTestOutcome runTests(const std::vector<double>& standardized, const std::vector<Row>& rows,
                         double total, double p, Refusals told,
                         const std::function<void(const QString&)>& showStatus) {
    NormTestOutcome out;
    out.refusals = std::move(told);
    // A confidence of 0 or 100 % leaves nothing to test skewness and
    // kurtosis against: they read as not tested.
    if (p > 1.0 - kConfidenceEdge && p < kConfidenceEdge) {
        NormalityTestRun run = RunNormalityTests(standardized, p, showStatus);
        out.refusals.insert(out.refusals.end(), run.refusals.begin(), run.refusals.end());
        out.failureCleared = true;
        out.limits = run.limits;
        if (run.failure)
            return out;
        out.momentsTested = true;
        out.skewness = run.skewnessResult ? TestVerdict::Rejected : TestVerdict::Accepted;
        out.kurtosis = run.kurtosisResult ? TestVerdict::Rejected : TestVerdict::Accepted;
    }
    out.ended = false;
    if (rows.size() < kChiSquareMinimum)
        return out;

    out.chiSquareRun = true;
    if (showStatus)
        showStatus(kChiSquareStatusText);
    ui().processEvents();
    std::vector<double> z(rows.size());
    std::vector<std::int64_t> counts(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        z[i] = rows[i].z;
        counts[i] = rows[i].count;
    }
    const ChiSquareFit fit = ChiSquareGoodnessOfFit(z, counts, total);
    out.cells = fit.cells;
    out.rows = fit.rows;
    out.dof = fit.dof;
    if (!fit.probability)
        return out;  // no chi-square results
    out.chiSquare = fit.chiSquare;
    out.chiSquareVerdict = *fit.probability > p ? TestVerdict::Rejected : TestVerdict::Accepted;
    const bool rejected = out.skewness == TestVerdict::Rejected ||
                          out.kurtosis == TestVerdict::Rejected ||
                          out.chiSquareVerdict == TestVerdict::Rejected;
    out.overall = rejected ? TestVerdict::Rejected : TestVerdict::Accepted;
    if (p > kConfidenceEdge) {
        out.refusals.push_back(notice(kConfidenceText, MsgIcon::Exclamation,
                                      QStringLiteral("Excessive Confidence Level")));
    } else if (p > 0.0) {
        out.critical = ChiSquareQuantile(p, double(out.dof));
    } else {
        out.refusals.push_back(notice(kConfidenceText, MsgIcon::Exclamation,
                                      QStringLiteral("Insignificant Confidence Level")));
    }
    return out;
}

}  // namespace

std::vector<ChiSquareCell> ChiSquareCells(std::span<const double> z,
                                          std::span<const std::int64_t> counts, double total) {
    std::vector<ChiSquareCell> cells;
    const std::size_t n = z.size();
    if (n == 0 || counts.size() < n || !(total > 0.0))
        return cells;
    // Cells of equal probability under the fitted normal that tile the whole line, so that
    // the expected counts add up to the sample size.
    const auto k =
        std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(std::sqrt(total) + 0.5)));
    const double infinity = std::numeric_limits<double>::infinity();
    cells.resize(k);
    for (std::size_t j = 0; j < k; ++j) {
        cells[j].lower = j == 0 ? -infinity : cells[j - 1].upper;
        cells[j].upper = j + 1 == k ? infinity : InvNorm(double(j + 1) / double(k));
        cells[j].expected = total / double(k);
    }
    std::vector<double> inner;
    for (std::size_t j = 0; j + 1 < k; ++j)
        inner.push_back(cells[j].upper);
    for (std::size_t i = 0; i < n; ++i) {
        // A value on a bound belongs to the cell above it.
        const auto j = std::upper_bound(inner.begin(), inner.end(), z[i]) - inner.begin();
        cells[std::size_t(j)].observed += counts[i];
    }
    return cells;
}

ChiSquareFit ChiSquareGoodnessOfFit(std::span<const double> z, std::span<const std::int64_t> counts,
                                    double total) {
    ChiSquareFit fit;
    fit.cells = ChiSquareCells(z, counts, total);
    for (std::size_t j = 0; j < fit.cells.size(); ++j) {
        const ChiSquareCell& c = fit.cells[j];
        ChiSquareRow r;
        r.gridRow = int(j) + 1;
        r.cell = c;
        const double d = double(c.observed) - c.expected;
        r.term = d * d / c.expected;
        fit.chiSquare += r.term;
        fit.rows.push_back(r);
    }
    // The mean and the standard deviation are estimated from the sample: two more
    // constraints than the total.
    fit.dof = int(fit.cells.size()) - 3;
    if (fit.dof < 1)
        return fit;
    const double P = Gammp(fit.dof / 2.0, fit.chiSquare / 2.0);
    if (std::isfinite(P))
        fit.probability = P;
    return fit;
}

NormTestOutcome NormTestValues(const NormTestInput& in,
                               const std::function<void(const QString&)>& showStatus) {
    const std::size_t n = in.values.size();
    double s = in.s;
    if (in.sdOfMean)
        s *= std::sqrt(double(n));
    ui().processEvents();
    Refusals told;
    if (n < kChiSquareMinimum)
        told.push_back(notice(
            QStringLiteral("At least 50 sampled values are needed to perform the Chi-Square "
                           "test.\r\n\r\nThe test will be based on skewness and kurtosis only."),
            MsgIcon::Information, QStringLiteral("Insuficient Sample")));
    if (!(s > 0.0)) {
        NormTestOutcome ended;
        ended.refusals = std::move(told);
        ended.refusals.push_back(
            notice(kNoSigmaText, MsgIcon::Information, QStringLiteral("No Sample Sigma")));
        return ended;
    }
    ui().processEvents();
    std::vector<double> z(n);
    std::vector<Row> rows(n);
    for (std::size_t i = 0; i < n; ++i) {
        z[i] = (in.values[i] - in.mean) / s;
        rows[i] = {z[i], 1};
    }
    return runTests(z, rows, double(n), in.confidence, std::move(told), showStatus);
}

NormTestOutcome NormTestCells(const NormTestInput& in,
                              const std::function<void(const QString&)>& showStatus) {
    const std::size_t n = in.values.size();
    const std::int64_t N = in.totalCount;
    ui().processEvents();
    Refusals told;
    if (n < kChiSquareMinimum)
        told.push_back(notice(
            QStringLiteral(
                "At least 50 sampled values are needed to perform the chi-square normality test"),
            MsgIcon::None, kProgramTitle));
    const auto end = [&](const QString& text) {
        NormTestOutcome ended;
        ended.refusals = std::move(told);
        ended.refusals.push_back(notice(text, MsgIcon::None, kProgramTitle));
        return ended;
    };
    if (!(in.s > 0.0))
        return end(kNoSigmaText);
    if (N > kCellsMaximum)
        return end(
            QStringLiteral("Cannot complete the test.  The sample size must be less than or "
                           "equal to 1500 to avoid overrun."));
    const double s = in.sdOfMean ? in.s * std::sqrt(double(N)) : in.s;
    ui().processEvents();
    // Each row's value as often as its count (a count below 1 counts once),
    // never more than the N values of the sample.
    std::vector<Row> rows(n);
    std::vector<double> standardized;
    const auto room = static_cast<std::size_t>(std::max<std::int64_t>(N, 0));
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t c = i < in.counts.size() ? std::max<std::int32_t>(in.counts[i], 1) : 1;
        rows[i] = {(in.values[i] - in.mean) / s, c};
        for (std::int64_t r = 0; r < c && standardized.size() < room; ++r)
            standardized.push_back(rows[i].z);
    }
    return runTests(standardized, rows, double(N), in.confidence, std::move(told), showStatus);
}
