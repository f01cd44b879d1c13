/*
 * Recomputes one slot's worksheet in a single pass: each row with an entry gets its rounding
 * uncertainty, the last such row sets the row count, and the rows are then combined through their
 * pair correlations into the stored total. A second group of functions moves the pair tables and
 * samples when rows are inserted or deleted, so that coefficients stay with their two rows. Both
 * work on the same ComputationError tables, where rows count from 1 and a row number of 0 means
 * gone. A shift does not refresh the total, so the slot has to be recomputed after it.
 */
#include "core/ComputationErrors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "core/CombinedUncertainty.h"
#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"

namespace computation {

namespace {

const QString kRowBaseFormat = QStringLiteral("#,##0.0000");


// Works from a copy because source and target rows overlap: moved in place, inserting 2 rows at
// row 3 would overwrite row 5 before it is read. The slot's cells from index 1 on are cleared
// first, so inserted rows come out blank and dropped pairs leave nothing behind. Index 0 and the
// other slots' entries stay as they are.
template <class T>
void shiftSlot(Table3<T>& t, int m, int at, int count, int reach) {
    if (t.empty() || m < 0 || m > t.ub0())
        return;
    // The table grows before it is copied, so that old and t have the same bounds.
    if (reach > t.ub2())
        t.resizeKeep(t.ub0(), t.ub1(), reach);
    const int n1 = std::min(t.ub1(), kRows);
    Table3<T> old = t;
    for (int i = 1; i <= n1; ++i)
        for (int j = 1; j <= t.ub2(); ++j)
            t.at(m, i, j) = T{};
    for (int i = 1; i <= n1; ++i) {
        const int i2 = shiftedRow(i, at, count);
        if (i2 == 0 || i2 > n1)
            continue;
        for (int j = 1; j <= old.ub2(); ++j) {
            const int j2 = shiftedRow(j, at, count);
            if (j2 == 0 || j2 > t.ub2())
                continue;
            t.at(m, i2, j2) = old.at(m, i, j);
        }
    }
}

// The samples of slot m: rows i, j and the sample index.
void shiftSamples(Table3<QString>& t, int at, int count) {
    if (t.empty())
        return;
    const int n0 = std::min(t.ub0(), kRows), n1 = std::min(t.ub1(), kRows);
    Table3<QString> old = t;
    for (int i = 1; i <= n0; ++i)
        for (int j = 1; j <= n1; ++j)
            for (int s = 0; s <= t.ub2(); ++s)
                t.at(i, j, s).clear();
    for (int i = 1; i <= n0; ++i) {
        const int i2 = shiftedRow(i, at, count);
        if (i2 == 0 || i2 > n0)
            continue;
        for (int j = 1; j <= n1; ++j) {
            const int j2 = shiftedRow(j, at, count);
            if (j2 == 0 || j2 > n1)
                continue;
            // Sample index 0 is carried along too, unlike the rows, which start at 1.
            for (int s = 0; s <= t.ub2(); ++s)
                t.at(i2, j2, s) = old.at(i, j, s);
        }
    }
}

}  // namespace

// Inserting 2 rows at 3 sends row 3 to 5, and row 29 to 0 because 31 is past the end. Deleting 2
// rows at 3 (count -2) gives 0 for rows 3 and 4 and sends row 5 to 3.
int shiftedRow(int r, int at, int count) {
    if (r < at)
        return r;
    if (count > 0)
        return r + count <= kRows ? r + count : 0;
    return r < at - count ? 0 : r + count;
}

double calculationCount(double calcCount) {
    // The count is a double and so is the arithmetic: a count past the 32-bit
    // range is as good a count (1e12 calculations), not an empty row.
    return std::isfinite(calcCount) ? std::nearbyint(std::fabs(calcCount)) : 0.0;
}

long long wholeCount(double value, long long largest) {
    const double a = std::fabs(value);
    if (!std::isfinite(a))
        return 0;
    const double n = std::nearbyint(a);  // the default rounding: a half to the even neighbour
    // The range is tested while n is still a double, because converting a value that the integer
    // type cannot hold is undefined.
    if (n > double(largest))
        return 0;
    return static_cast<long long>(n);
}

// The sign is kept here, unlike in wholeCount: -3 stores -3, and rowUncertainty takes its size
// later. 2.5 stores 2 and 40000 stores 0.
qint16 storedDigits(double value) {
    const double n = std::nearbyint(value);
    if (!std::isfinite(n) || std::fabs(n) > 32767.0)
        return 0;
    return qint16(n);
}

RowUncertainty rowUncertainty(double calcCount, double decimalDigits, double coefficient) {
    RowUncertainty out;
    const double N = calculationCount(calcCount);
    const long long D = wholeCount(decimalDigits, std::numeric_limits<qint16>::max());
    const double c = std::fabs(coefficient);
    // Half a unit of the last decimal digit: D = 2 gives 0.005. With N = 12 and c = 2 the row then
    // gets u = 2 * sqrt(4) * 0.005 = 0.02 and a perUnit of 0.01.
    const double h = 5.0 / std::pow(10.0, double(D + 1));
    const double u = c * std::sqrt(N / 3.0) * h;
    // The negated test also catches NaN, and a coefficient of 0 leaves here, before the division
    // by c below. A very large D makes the power infinite, so h is 0 and the row is blank.
    if (!(u > 0.0) || !std::isfinite(u))
        return out;
    out.u = u;
    out.perUnit = u / c;
    FormatSignificant(u, kRowBaseFormat, out.format = kRowBaseFormat);
    out.format = UncertaintyFormat(u, out.format);
    out.text = formatNumber(u, out.format);
    return out;
}

// The slots share these tables, so a table is grown but never cut: another slot may use more rows.
// Each table is checked by itself because their bounds can differ.
void coverPairRows(ComputationError& tables, int n) {
    n = std::clamp(n, 1, kRows);
    if (tables.ComputationCorrelations.empty())
        tables.ComputationCorrelations.redim(13, kRows, n);
    else if (tables.ComputationCorrelations.ub2() < n)
        tables.ComputationCorrelations.resizeKeep(tables.ComputationCorrelations.ub0(),
                                                  tables.ComputationCorrelations.ub1(), n);
    for (auto* t : {&tables.ComputationPairCounts, &tables.ComputationPairCompensating}) {
        if (t->empty())
            t->redim(13, kRows, n);
        else if (t->ub2() < n)
            t->resizeKeep(t->ub0(), t->ub1(), n);
    }
}

double pairCoefficient(const ComputationError& computation, int m, int i, int j) {
    return computation.ComputationCorrelations.contains(m, i, j)
               ? computation.ComputationCorrelations.at(m, i, j)
               : 0.0;
}

TotalUncertainty combineRows(ComputationError& tables, int m, const RowValues& u, int n) {
    TotalUncertainty out;
    n = std::clamp(n, 0, kRows);
    out.rowCount = n;
    if (n > 0)
        coverPairRows(tables, n);
    // S takes the correlation terms and squares does not: squares is the scale by which a rounding
    // error is told from a truly negative sum. For u of 3 and 4, a coefficient of 0.5 gives 25 +
    // 12 = 37 and a total of about 6.08, while -1 gives 25 - 24 = 1.
    double S = 0.0, squares = 0.0;
    for (int i = 1; i <= n; ++i) {
        const double ui = u[std::size_t(i)];
        squares += ui * ui;
        S += ui * ui;
        for (int j = i + 1; j <= n; ++j)
            S += 2.0 * pairCoefficient(tables, m, i, j) * ui * u[std::size_t(j)];
    }
    const std::optional<double> V = validCombinedVariance(S, squares);
    // An infinite or NaN sum is refused like a negative one. The value then stays 0 and the text
    // empty, so the caller has to look at invalid to tell this from a true 0.
    if (!V || !std::isfinite(*V)) {
        out.invalid = true;
        out.format = ShortestFormat(0.0, 0.001);
        return out;
    }
    out.value = std::sqrt(*V);
    out.format = ShortestFormat(out.value, 0.001);
    out.text = out.value == 0.0 ? QString() : formatNumber(out.value, out.format);
    return out;
}

// Rows that survive keep their order, so a pair with i < j still has i < j after the move.
// combineRows depends on this, as it reads only that half of the table.
void shiftPairRows(ComputationError& tables, int m, int at, int count) {
    if (count == 0 || at < 1 || at > kRows)
        return;
    // Inserted rows push pairs further down: the tables must reach them.
    int reach = 0;
    // Only second rows from `at` on move, so only they can need more room. With 2 rows inserted
    // and the last used pair at second row 10, reach becomes 12. For a deletion it stays 0 and
    // nothing grows.
    if (count > 0 && tables.ComputationCorrelations.contains(m, 0, 0)) {
        for (int i = 1; i <= std::min(tables.ComputationCorrelations.ub1(), kRows); ++i)
            for (int j = at; j <= tables.ComputationCorrelations.ub2(); ++j) {
                const bool used = tables.ComputationCorrelations.at(m, i, j) != 0.0 ||
                                  (tables.ComputationPairCounts.contains(m, i, j) &&
                                   tables.ComputationPairCounts.at(m, i, j) != 0);
                if (used)
                    reach = std::max(reach, std::min(j + count, kRows));
            }
    }
    shiftSlot(tables.ComputationCorrelations, m, at, count, reach);
    shiftSlot(tables.ComputationPairCounts, m, at, count, reach);
    shiftSlot(tables.ComputationPairCompensating, m, at, count, reach);
    if (m >= 0 && m < int(tables.ComputationPairSamplesX.size())) {
        shiftSamples(tables.ComputationPairSamplesX[std::size_t(m)], at, count);
        shiftSamples(tables.ComputationPairSamplesY[std::size_t(m)], at, count);
    }
}

// The rounded count decides: 0.5 rounds to 0, so a typed uncertainty stays, while 0.6 counts as 1
// and the formula replaces it.
bool keepsTypedUncertainty(double calcCount, double u) {
    return u > 0.0 && calculationCount(calcCount) == 0.0;
}

QString storedValueText(double value, const QString& format) {
    if (value == 0.0)
        return {};
    const double a = std::fabs(value);
    const bool fixed = a >= 0.00001 && a < 100000.0;
    return formatNumber(value, fixed ? format : QStringLiteral("Scientific"));
}

TotalUncertainty ComputeComputationSlot(Analysis& analysis, int m) {
    return ComputeComputationSlot(analysis.computation, analysis.notes.ComputationDescription,
                                  analysis.system, analysis.records.SUParameter, m);
}

TotalUncertainty ComputeComputationSlot(ComputationError& tables, const TextTable2& descriptions,
                                        SystemChain& system, const ParameterRecord& subject,
                                        int m) {
    // Checked before the units are written, so a slot that the table does not reach is left wholly
    // unchanged.
    if (!tables.ComputationUncertainty.contains(m, kRows))
        return {};
    // The main analysis's total is in the subject parameter's tolerance units.
    if (m == kMainSlot)
        system[std::size_t(m)].ModuleUncertaintyUnits = slotUncertaintyUnits(system, subject, m);
    return RecomputeComputationRows(tables, descriptions, m);
}

TotalUncertainty RecomputeComputationRows(ComputationError& tables, const TextTable2& descriptions,
                                          int m) {
    if (!tables.ComputationUncertainty.contains(m, kRows))
        return {};
    RowValues u{};
    int last = 0;
    for (int r = 1; r <= kRows; ++r) {
        // Judged before the row is recomputed, so a row still counts when the formula gives it 0.
        // With numbers in rows 1 and 2 and only a description in row 4, last becomes 4, and rows 3
        // and 4 add 0 to the total.
        const bool filled = !descriptions.at(m, r).trimmed().isEmpty() ||
                            tables.ComputationTypicalValue.at(m, r) != 0.0 ||
                            tables.ComputationCalcCount.at(m, r) != 0.0 ||
                            tables.ComputationDecimalDigits.at(m, r) != 0 ||
                            tables.ComputationCoefficient.at(m, r) != 0.0 ||
                            tables.ComputationUncertainty.at(m, r) != 0.0;
        if (filled) {
            const RowUncertainty row = rowUncertainty(tables.ComputationCalcCount.at(m, r),
                                                      tables.ComputationDecimalDigits.at(m, r),
                                                      tables.ComputationCoefficient.at(m, r));
            // An uncertainty typed on a row without a number of calculations
            // is not one the formula can give again: it stays.
            if (!keepsTypedUncertainty(tables.ComputationCalcCount.at(m, r),
                                       tables.ComputationUncertainty.at(m, r))) {
                tables.ComputationUncertainty.at(m, r) = row.u;
                // A blank result carries an empty format, so the stored format is kept in that
                // case.
                if (row.u > 0.0)
                    tables.ComputationUncertaintyFormat.at(m, r) = row.format;
            }
        }
        u[std::size_t(r)] = tables.ComputationUncertainty.at(m, r);
        // A row with an entry but no uncertainty is still a row of the
        // worksheet: the file keeps rows up to the count only.
        if (filled || u[std::size_t(r)] != 0.0)
            last = r;
    }
    // This can also widen the pair tables to reach row last, so it does more than read them.
    const TotalUncertainty t = combineRows(tables, m, u, last);
    tables.ComputationRowCount[std::size_t(m)] = qint16(last);
    tables.ComputationTotalUncertainty[std::size_t(m)] = t.value;
    tables.ComputationTotalFormat[std::size_t(m)] = storedTotalFormat(t);
    return t;
}

// The reference points into system or subject and is good only while they live.
const QString& slotUncertaintyUnits(const SystemChain& system, const ParameterRecord& subject,
                                    int m) {
    return m == kMainSlot ? subject.OffsetUnits : system[std::size_t(m)].ModuleUncertaintyUnits;
}

// An invalid total has the value 0 as well, so it is stored with this format too.
QString storedTotalFormat(const TotalUncertainty& t) {
    return t.value == 0.0 ? QStringLiteral("#,##0.0000") : t.format;
}

}  // namespace computation
