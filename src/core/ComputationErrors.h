#pragma once
// The computation error rows of one module slot: each calculated variable's
// rounding error from its number of calculations N, its decimal digits D and
// its sensitivity coefficient c, u = |c| sqrt(N / 3) 5 / 10^(D + 1), and the
// slot's total with the correlations of its rows. Slot 12 is the main
// analysis (row 9 of the main table), slots 1 to 10 the system modules.
#include <QString>
#include <algorithm>
#include <array>

#include "model/AnalysisTypes.h"
#include "model/Tables.h"
#include "model/analysis/StateGroups.h"

struct ComputationError;
struct ParameterRecord;
struct SystemChain;

namespace computation {

inline constexpr int kRows = 30;
inline constexpr int kMainSlot = 12;

// One row's result. perUnit is u / |c|, 0 when u is not positive; a blank
// result has u 0, an empty text and an empty format.
struct RowUncertainty {
    double u = 0.0;
    double perUnit = 0.0;
    QString format;
    QString text;
};
// N and D are brought to whole numbers (a half to the even neighbour) and
// taken by their size; an N beyond the 32-bit range or a D beyond the 16-bit
// range counts as 0, and a result that overflows is blank.
RowUncertainty rowUncertainty(double calcCount, double decimalDigits, double coefficient);

// Half to the even neighbour, by size; 0 outside the range.
long long wholeCount(double value, long long largest);
// The correlation coefficient of rows i < j of slot m; 0 where none is kept.
double pairCoefficient(const ComputationError& computation, int m, int i, int j);
// The number of calculations a row counts: its size, a half to the even
// neighbour; 0 for what is not a number.
double calculationCount(double calcCount);

// The decimal digits a cell's number stores: the nearest whole number (a
// half to the even neighbour), 0 beyond the 16-bit range.
qint16 storedDigits(double value);

// Told when the rows' correlations give a negative sum of squares.
inline const QString kComputationInvalidText = QStringLiteral(
    "The correlation coefficients of the computation error rows are not consistent: "
    "together they give a negative sum of squares.\n\n"
    "No total computation uncertainty can be computed until the correlations are corrected.");

// The rows' uncertainties, rows 1 to 30 (element 0 unused).
using RowValues = std::array<double, kRows + 1>;

struct TotalUncertainty {
    int rowCount = 0;     // rows 1 to n take part
    double value = 0.0;   // 0 when invalid
    // The correlations gave a negative sum of squares: no set a process can have.
    bool invalid = false;
    QString format;       // "###" for 0
    QString text;         // empty for 0 and when invalid
};
// sqrt(sum u_i^2 + 2 sum_{i<j} rho(m, i, j) u_i u_j) over rows 1 to n, rho from
// ComputationCorrelations. Only i < j is read. The pair tables are made to
// reach row n first (every coefficient kept), so that a slot with fewer rows
// never cuts another slot's coefficients.
TotalUncertainty combineRows(ComputationError& tables, int m, const RowValues& u, int n);

// Makes ComputationCorrelations, ComputationPairCounts and
// ComputationPairCompensating reach second row n, keeping every entry.
void coverPairRows(ComputationError& tables, int n);

// Slot m of a pair table back from a copy: every element (m, i, j) of the
// table takes the copy's (the default where the copy has none); the table
// grows first to reach the copy's bounds. The other slots are left alone.
template <class T>
void copySlot(const Table3<T>& from, Table3<T>& to, int m) {
    if (from.empty())
        return;
    if (to.empty() || to.ub2() < from.ub2())
        to.resizeKeep(std::max(to.ub0(), from.ub0()), std::max(to.ub1(), from.ub1()),
                      std::max(to.ub2(), from.ub2()));
    if (m < 0 || m > to.ub0())
        return;
    for (int i = 0; i <= to.ub1(); ++i)
        for (int j = 0; j <= to.ub2(); ++j)
            to.at(m, i, j) = from.contains(m, i, j) ? from.at(m, i, j) : T{};
}

// Where row r goes when rows are inserted (count > 0, before row at) or
// deleted (count < 0, from row at); 0 for a row deleted or pushed past row 30.
int shiftedRow(int r, int at, int count);

// Rows inserted (count > 0, before row `at`) or deleted (count < 0, rows at
// to at - count - 1) in slot m: the pair tables and the pairs' samples of the
// slot move with their rows; pairs of deleted rows, and of rows pushed
// past row 30, go.
void shiftPairRows(ComputationError& tables, int m, int at, int count);

// A row's uncertainty u that recomputing the row leaves alone: one that was
// typed on a row whose number of calculations counts 0.
bool keepsTypedUncertainty(double calcCount, double u);

// The shown form of a stored value in columns 2, 3 and 5: its stored format
// for 0.00001 <= |value| < 100000, "Scientific" otherwise; blank for 0.
QString storedValueText(double value, const QString& format);

// The slot recomputed from its tables, as the worksheet shows it when it opens
// and as the reports need it without a window: every row with any of its six
// entries filled gets its uncertainty from N, D and c (a typed uncertainty on
// a row without a number of calculations stays), then the row count (the last
// row with an entry) and the total. Writes the slot's rows,
// ComputationRowCount, ComputationTotalUncertainty and ComputationTotalFormat
// (an invalid set of correlations leaves a total of 0); returns the total.
TotalUncertainty ComputeComputationSlot(Analysis& analysis, int m);
// The same on the tables, the rows' descriptions, the module slots and the
// subject parameter (whose offset units the main slot's total takes).
TotalUncertainty ComputeComputationSlot(ComputationError& tables, const TextTable2& descriptions,
                                        SystemChain& system, const ParameterRecord& subject, int m);
// The units of a slot's uncertainties: the main analysis's are the subject
// parameter's offset units, a module's its own.
const QString& slotUncertaintyUnits(const SystemChain& system, const ParameterRecord& subject,
                                    int m);
// The format a slot's total is stored with: a total of 0 keeps the tables'
// own.
QString storedTotalFormat(const TotalUncertainty& t);
// The rows, the row count and the total of the slot alone.
TotalUncertainty RecomputeComputationRows(ComputationError& tables, const TextTable2& descriptions,
                                          int m);

}  // namespace computation
