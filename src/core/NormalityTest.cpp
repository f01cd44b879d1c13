#include "core/NormalityTest.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/MathLibrary.h"
#include "model/State.h"
#include "platform/UiServices.h"

namespace {

constexpr std::size_t kChiSquareMinimum = 50;
constexpr std::int64_t kCellsMaximum = 1500;
constexpr double kConfidenceEdge = 0.99999;
constexpr std::int64_t kSmallestCell = 5;

const QString kNoSigmaText =
    QStringLiteral("Cannot complete the test.  The sample standard deviation is zero.");
const QString kConfidenceText = QStringLiteral(
    "Unable to compute a critical chi-square value for the entered confidence level.");

// A message shown with the normal pointer while a test has the hourglass up.
void tell(const QString& text, MsgIcon icon, const QString& title) {
    const bool busy = ui().hourglass();
    if (busy)
        ui().setHourglass(false);
    MsgBox(text, MsgButtons::OK, icon, title);
    if (busy)
        ui().setHourglass(true);
}

struct Row {
    double z;
    std::int64_t count;
};

// Steps shared by both tests once the sample is standardized: the skewness
// and kurtosis tests on the standardized values, then the chi-square test
// over the rows.
NormTestOutcome runTests(Session& session, const std::vector<double>& standardized,
                         std::vector<Row> rows, double total, double p, bool consecutiveRows,
                         const std::function<void(const QString&)>& showStatus) {
    NormTestOutcome out;
    // A confidence of 0 or 100 % leaves nothing to test skewness and
    // kurtosis against: they read as not tested.
    if (p > 1.0 - kConfidenceEdge && p < kConfidenceEdge) {
        double mean = 0, sd = 0, skewness = 0, kurtosis = 0;
        std::int16_t skewFlag = 0, kurtFlag = 0;
        session.ErrorFlag = false;
        RunNormalityTests(session, standardized, mean, sd, skewness, kurtosis, skewFlag, kurtFlag,
                          p, out.limits, showStatus);
        if (session.ErrorFlag) {
            session.ErrorFlag = false;
            return out;
        }
        out.momentsTested = true;
        out.skewness = skewFlag ? TestVerdict::Rejected : TestVerdict::Accepted;
        out.kurtosis = kurtFlag ? TestVerdict::Rejected : TestVerdict::Accepted;
    }
    out.ended = false;
    if (rows.size() < kChiSquareMinimum)
        return out;

    out.chiSquareRun = true;
    if (showStatus)
        showStatus(kChiSquareStatusText);
    ui().processEvents();
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.z < b.z; });
    std::vector<double> z(rows.size());
    std::vector<std::int64_t> counts(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        z[i] = rows[i].z;
        counts[i] = rows[i].count;
    }
    out.cells = ChiSquareCells(z, counts, total);

    double chi = 0.0;
    int shown = 0;
    for (std::size_t j = 0; j < out.cells.size(); ++j) {
        const ChiSquareCell& c = out.cells[j];
        if (c.observed < kSmallestCell || !(c.expected > 0.0))
            continue;
        const double d = double(c.observed) - c.expected;
        ChiSquareRow r;
        r.gridRow = consecutiveRows ? ++shown : int(j) + 1;
        r.cell = c;
        r.term = d * d / c.expected;
        chi += r.term;
        out.rows.push_back(r);
    }
    out.dof = int(out.cells.size()) - 1;
    const double P = Gammp(out.dof / 2.0, chi / 2.0);
    if (!std::isfinite(P))
        return out;  // no chi-square results
    out.chiSquare = chi;
    out.chiSquareVerdict = P > p ? TestVerdict::Rejected : TestVerdict::Accepted;
    const bool rejected = out.skewness == TestVerdict::Rejected ||
                          out.kurtosis == TestVerdict::Rejected ||
                          out.chiSquareVerdict == TestVerdict::Rejected;
    out.overall = rejected ? TestVerdict::Rejected : TestVerdict::Accepted;
    if (p > kConfidenceEdge) {
        tell(kConfidenceText, MsgIcon::Exclamation, QStringLiteral("Excessive Confidence Level"));
    } else if (p > 0.0) {
        out.critical = ChiSquareQuantile(p, double(out.dof));
    } else {
        tell(kConfidenceText, MsgIcon::Exclamation,
             QStringLiteral("Insignificant Confidence Level"));
    }
    return out;
}

}  // namespace

std::vector<ChiSquareCell> ChiSquareCells(std::span<const double> z,
                                          std::span<const std::int64_t> counts, double total) {
    std::vector<ChiSquareCell> cells;
    const std::size_t n = z.size();
    if (n == 0 || counts.size() < n)
        return cells;
    const auto k = static_cast<std::size_t>(std::floor(std::sqrt(double(n)) + 0.5));
    // nearbyint rounds a half to the even neighbour.
    const auto m = std::max<std::size_t>(1, std::size_t(std::nearbyint(double(n) / double(k))));
    struct Span {
        std::size_t first, last;
        std::int64_t observed;
    };
    std::vector<Span> spans;
    const auto expected = [&](const Span& s) {
        return total * (Normal(z[s.last]) - Normal(z[s.first]));
    };
    const auto observed = [&](std::size_t a, std::size_t b) {
        return std::accumulate(counts.begin() + std::ptrdiff_t(a),
                               counts.begin() + std::ptrdiff_t(b) + 1, std::int64_t{0});
    };
    bool open = false;
    for (std::size_t u = 0; u < n;) {
        const std::size_t w = u + m - 1;
        if (w >= n && !spans.empty()) {
            // Too few values for a full cell: they join the last one.
            spans.back().observed += observed(u, n - 1);
            spans.back().last = n - 1;
            break;
        }
        const std::size_t last = std::min(w, n - 1);
        if (open) {
            spans.back().observed += observed(u, last);
            spans.back().last = last;
        } else {
            spans.push_back({u, last, observed(u, last)});
        }
        // A run of equal values has no expected count: the next run joins it.
        open = !(expected(spans.back()) > 0.0);
        u = last + 1;
    }
    // A last cell without an expected count joins the one before it.
    while (spans.size() > 1 && !(expected(spans.back()) > 0.0)) {
        const Span tail = spans.back();
        spans.pop_back();
        spans.back().observed += tail.observed;
        spans.back().last = tail.last;
    }
    for (const Span& s : spans)
        cells.push_back({z[s.first], z[s.last], expected(s), s.observed});
    return cells;
}

NormTestOutcome NormTestValues(Session& session, const NormTestInput& in,
                               const std::function<void(const QString&)>& showStatus) {
    const std::size_t n = in.values.size();
    double s = in.s;
    if (in.sdOfMean)
        s *= std::sqrt(double(n));
    ui().processEvents();
    if (n < kChiSquareMinimum)
        tell(QStringLiteral("At least 50 sampled values are needed to perform the Chi-Square "
                            "test.\r\n\r\nThe test will be based on skewness and kurtosis only."),
             MsgIcon::Information, QStringLiteral("Insuficient Sample"));
    if (!(s > 0.0)) {
        tell(kNoSigmaText, MsgIcon::Information, QStringLiteral("No Sample Sigma"));
        return {};
    }
    ui().processEvents();
    std::vector<double> z(n);
    std::vector<Row> rows(n);
    for (std::size_t i = 0; i < n; ++i) {
        z[i] = (in.values[i] - in.mean) / s;
        rows[i] = {z[i], 1};
    }
    return runTests(session, z, std::move(rows), double(n), in.confidence, false, showStatus);
}

NormTestOutcome NormTestCells(Session& session, const NormTestInput& in,
                              const std::function<void(const QString&)>& showStatus) {
    const std::size_t n = in.values.size();
    const std::int64_t N = in.totalCount;
    ui().processEvents();
    if (n < kChiSquareMinimum)
        tell(QStringLiteral(
                 "At least 50 sampled values are needed to perform the chi-square normality test"),
             MsgIcon::None, kProgramTitle);
    if (!(in.s > 0.0)) {
        tell(kNoSigmaText, MsgIcon::None, kProgramTitle);
        return {};
    }
    if (N > kCellsMaximum) {
        tell(QStringLiteral("Cannot complete the test.  The sample size must be less than or "
                            "equal to 1500 to avoid overrun."),
             MsgIcon::None, kProgramTitle);
        return {};
    }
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
    return runTests(session, standardized, std::move(rows), double(N), in.confidence, true,
                    showStatus);
}
