#include "model/RootVariableRows.h"

#include <algorithm>
#include <functional>

#include "model/RootVariableTables.h"
#include "model/State.h"

namespace {

// Rows are 16-bit numbers in the row operations.
constexpr qint32 kMaxRows = 32767;

// The old row whose data a new row takes, or 0 for a row that is new.
using SourceRow = std::function<qint32(qint32)>;

template <class T>
T valueOr(const Table2<T>& t, int i, int j) {
    return t.contains(i, j) ? t.at(i, j) : T{};
}

// The pair tables of rows 0 to n, every pair (i, j), i < j, taking what its
// source pair held; pairs with a new row and all unused cells stay 0 or empty.
void rebuildPairTables(RootVariableTables& root, qint32 n, const SourceRow& source) {
    const int samples = std::max<int>(0, root.UserPairSampleCount);
    DoubleTable2 correlation(n, n);
    IntegerTable2 counts(n, n);
    IntegerTable2 compensating(n, n);
    TextTable3 samplesX(n, n, samples);
    TextTable3 samplesY(n, n, samples);
    for (qint32 i = 1; i <= n; ++i) {
        const qint32 si = source(i);
        if (si < 1)
            continue;
        for (qint32 j = i + 1; j <= n; ++j) {
            const qint32 sj = source(j);
            if (sj < 1)
                continue;
            correlation.at(i, j) = valueOr(root.UserCorrelation, si, sj);
            const qint16 count = valueOr(root.UserPairCounts, si, sj);
            counts.at(i, j) = count;
            compensating.at(i, j) = valueOr(root.UserPairCompensating, si, sj);
            for (int s = 1; s <= std::min<int>(count, samples); ++s) {
                if (root.UserPairSamplesX.contains(si, sj, s))
                    samplesX.at(i, j, s) = root.UserPairSamplesX.at(si, sj, s);
                if (root.UserPairSamplesY.contains(si, sj, s))
                    samplesY.at(i, j, s) = root.UserPairSamplesY.at(si, sj, s);
            }
        }
    }
    root.UserCorrelation = std::move(correlation);
    root.UserPairCounts = std::move(counts);
    root.UserPairCompensating = std::move(compensating);
    root.UserPairSamplesX = std::move(samplesX);
    root.UserPairSamplesY = std::move(samplesY);
}

// Copies row from onto row to, the two tables that MoveErrorSourceEntry
// leaves with the row number included: a root variable keeps its state.
void moveRow(const RootVariableRowTables& tables, qint32 from, qint32 to) {
    MoveErrorSourceEntry(tables, static_cast<qint16>(from), static_cast<qint16>(to));
    tables.variableFlags[to] = tables.variableFlags[from];
    tables.scratchpadStates[to] = tables.scratchpadStates[from];
}

void clearRow(const RootVariableRowTables& tables, qint32 row) {
    ClearErrorSourceTables(tables, row);
    tables.variableFlags[row] = false;
    tables.scratchpadStates[row] = 0;
}

qint32 rowsHeld(const RootVariableTables& root) {
    return static_cast<qint32>(root.RootVariableNames.size()) - 1;
}

}  // namespace

void InsertErrorSourceRows(const RootVariableRowTables& tables, qint32 first, qint32 count,
                           qint32 oldCount) {
    if (count <= 0 || first < 1 || oldCount < 0 || oldCount > kMaxRows - count)
        return;
    const qint32 n = oldCount + count;
    ResizeErrorSourceTables(tables, n);
    // Downwards, so that no row is overwritten before it was copied.
    for (qint32 i = oldCount; i >= first; --i)
        moveRow(tables, i, i + count);
    // Every new row starts cleared: none may keep the data, the scratch pad
    // file above all, of the root variable that moved away from it.
    for (qint32 i = first; i <= std::min(first + count - 1, n); ++i)
        clearRow(tables, i);
    rebuildPairTables(tables.root, n, [first, count](qint32 v) {
        if (v < first)
            return v;
        return v < first + count ? 0 : v - count;
    });
}

void DeleteErrorSourceRows(const RootVariableRowTables& tables, qint32 first, qint32 count,
                           qint32 oldCount) {
    if (count <= 0 || first < 1 || oldCount > kMaxRows || first > oldCount)
        return;
    count = std::min(count, oldCount - first + 1);
    const qint32 n = oldCount - count;
    const qint32 finalCount = tables.root.RootVariableCount;
    // Every table holds the rows to be moved, however it was sized.
    ResizeErrorSourceTables(tables, std::max(oldCount, rowsHeld(tables.root)));
    // Upwards, so that no row is overwritten before it was copied.
    for (qint32 i = first + count; i <= oldCount; ++i)
        moveRow(tables, i, i - count);
    rebuildPairTables(tables.root, n,
                      [first, count](qint32 v) { return v < first ? v : v + count; });
    ResizeErrorSourceTables(tables, finalCount);
}

void InsertErrorSourceRows(Analysis& analysis, Session& session, qint32 first, qint32 count,
                           qint32 oldCount) {
    InsertErrorSourceRows(rootVariableRowsOf(analysis, session), first, count, oldCount);
}

void DeleteErrorSourceRows(Analysis& analysis, Session& session, qint32 first, qint32 count,
                           qint32 oldCount) {
    DeleteErrorSourceRows(rootVariableRowsOf(analysis, session), first, count, oldCount);
}
