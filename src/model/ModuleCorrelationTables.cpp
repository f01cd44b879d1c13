#include "model/ModuleCorrelationTables.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>

#include "model/State.h"

namespace {

constexpr int kLastSlot = 13;
constexpr int kLastSampleSlot = 12;
constexpr int kLastRow = 30;

// Whether every byte of the block is 0, read a word at a time.
bool allZeroBytes(const void* block, std::size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(block);
    quint64 set = 0;
    std::size_t k = 0;
    for (; k + sizeof(quint64) <= bytes; k += sizeof(quint64)) {
        quint64 word;
        std::memcpy(&word, p + k, sizeof word);
        set |= word;
    }
    for (; k < bytes; ++k)
        set |= p[k];
    return set == 0;
}

// New bounds (slots 0 to 13, rows 0 to 30, third index 0 to bound); the
// entries of slots 1 to 13, rows 1 to 30 and third index 1 to keep survive.
template <class T>
void resizeKeeping(Table3<T>& table, int bound, int keep) {
    if (table.ub0() == kLastSlot && table.ub1() == kLastRow && table.ub2() == bound &&
        keep >= bound) {
        // The bounds stand (as at every module's computation): what a copy
        // would not keep, index 0 of each dimension, is cleared in place.
        // Read first: they are clear already, and stay clean in the cache.
        const auto clear = [](T& v) {
            bool set = !(v == T{});
            if constexpr (std::is_floating_point_v<T>)
                set = std::bit_cast<quint64>(double(v)) != 0;  // -0 too
            if (set)
                v = T{};
        };
        // The table is one block, slot by slot, row by row.
        T* const data = &table.at(0, 0, 0);
        const std::size_t rows = kLastRow + 1, columns = std::size_t(bound) + 1;
        if constexpr (std::is_arithmetic_v<T>) {
            // Without samples every entry has index 0 in a dimension: one
            // pass over the block that only reads finds them all clear.
            // (A clear entry is all zero bits: -0 is not.)
            if (columns == 1 && allZeroBytes(data, (kLastSlot + 1) * rows * sizeof(T)))
                return;
        }
        for (std::size_t k = 0; k < rows * columns; ++k)
            clear(data[k]);  // slot 0
        for (std::size_t m = 1; m <= kLastSlot; ++m) {
            T* const slot = data + m * rows * columns;
            for (std::size_t j = 0; j < columns; ++j)
                clear(slot[j]);  // row 0
            for (std::size_t i = 1; i < rows; ++i)
                clear(slot[i * columns]);  // column 0
        }
        return;
    }
    Table3<T> t(kLastSlot, kLastRow, bound);
    const int lastSlot = std::min(kLastSlot, table.ub0());
    const int rows = std::min(kLastRow, table.ub1());
    const int columns = std::min({bound, keep, table.ub2()});
    for (int m = 1; m <= lastSlot; ++m)
        for (int i = 1; i <= rows; ++i)
            for (int j = 1; j <= columns; ++j)
                t.at(m, i, j) = table.at(m, i, j);
    table = std::move(t);
}

// As above for one row's sample list (rows 0 to 30 of every slot).
template <class T>
void resizeKeeping(SampleList<T>& list, bool kept, int bound, int keep) {
    SampleList<T> t(bound);
    const int columns = kept ? std::min({bound, keep, list.ub()}) : 0;
    for (int j = 1; j <= columns; ++j) {
        if (!(list.at(j) == T{}))
            t.at(j) = list.at(j);
    }
    list = std::move(t);
}

void resizeSamplesKeeping(SystemChain& chain, int bound, int keep) {
    for (int m = 0; m <= kLastSlot; ++m) {
        for (int r = 0; r <= kLastRow; ++r) {
            ParameterRow& row = chain[std::size_t(m)].row(r);
            const bool kept = m >= 1 && r >= 1;
            resizeKeeping(row.ModuleWorksheetSamples, kept, bound, keep);
            resizeKeeping(row.ModuleWorksheetSampleFlags, kept, bound, keep);
            resizeKeeping(row.ModuleWorksheetSampleTexts, kept, bound, keep);
        }
    }
}

template <class... Tables>
void resizeAllKeeping(int bound, int keep, Tables&... tables) {
    (resizeKeeping(tables, bound, keep), ...);
}

template <class T>
void setIfInside(Table3<T>& table, int a, int b, int c, const T& value) {
    if (table.contains(a, b, c))
        table.at(a, b, c) = value;
}

template <class T>
void copyIfInside(Table3<T>& table, int a, int b, int c, int fromB, int fromC) {
    if (table.contains(a, b, c) && table.contains(a, fromB, fromC))
        table.at(a, b, c) = table.at(a, fromB, fromC);
}

bool sampleSlot(int m) {
    return m >= 0 && m <= kLastSampleSlot;
}

int sampleCount(const Analysis& analysis, int m) {
    return m >= 0 && m <= kLastSlot ? analysis.system.ModulePairSampleCount[std::size_t(m)] : 0;
}

}  // namespace

void CopyCorrelationArrays(Analysis& analysis) {
    CopyCorrelationArrays(analysis.system);
}

void CopyCorrelationArrays(SystemChain& system) {
    const int bound = std::max<int>(0, system.ModulePairSampleMax);
    resizeAllKeeping(bound, bound, system.ModulePairCompensating, system.ModulePairCounts,
                     system.ModuleCorrelations);
}

void ClearParameterCorrelations(Analysis& analysis, int m, int r) {
    const int n = sampleCount(analysis, m);
    for (int a = 1; a <= kLastRow; ++a) {
        for (const auto& [i, j] : {std::pair{r, a}, std::pair{a, r}}) {
            setIfInside(analysis.system.ModulePairCompensating, m, i, j, qint16(0));
            setIfInside(analysis.system.ModulePairCounts, m, i, j, qint16(0));
            setIfInside(analysis.system.ModuleCorrelations, m, i, j, 0.0);
        }
        if (!sampleSlot(m))
            continue;
        TextTable3& xs = analysis.system.ModulePairSamplesX[std::size_t(m)];
        TextTable3& ys = analysis.system.ModulePairSamplesY[std::size_t(m)];
        for (int k = 1; k <= n; ++k) {
            for (const auto& [i, j] : {std::pair{r, a}, std::pair{a, r}}) {
                setIfInside(xs, i, j, k, QString());
                setIfInside(ys, i, j, k, QString());
            }
        }
    }
}

void ShiftParameterCorrelations(Analysis& analysis, int m, int i, int j, const QString& mode,
                                int r) {
    int di = 0;
    int dj = 0;
    if (mode == QLatin1String("delete")) {
        di = i >= r ? 1 : 0;
        dj = j >= r ? 1 : 0;
    } else {
        if (i == r || j == r)
            return;
        di = i > r ? -1 : 0;
        dj = j > r ? -1 : 0;
    }
    if (sampleSlot(m)) {
        TextTable3& xs = analysis.system.ModulePairSamplesX[std::size_t(m)];
        TextTable3& ys = analysis.system.ModulePairSamplesY[std::size_t(m)];
        const int n = sampleCount(analysis, m);
        for (int k = 1; k <= n; ++k) {
            // The samples are indexed by row, row and sample.
            if (xs.contains(i, j, k) && xs.contains(i + di, j + dj, k))
                xs.at(i, j, k) = xs.at(i + di, j + dj, k);
            if (ys.contains(i, j, k) && ys.contains(i + di, j + dj, k))
                ys.at(i, j, k) = ys.at(i + di, j + dj, k);
        }
    }
    copyIfInside(analysis.system.ModulePairCompensating, m, i, j, i + di, j + dj);
    copyIfInside(analysis.system.ModulePairCounts, m, i, j, i + di, j + dj);
    copyIfInside(analysis.system.ModuleCorrelations, m, i, j, i + di, j + dj);
}

bool ResizeModuleCorrelationArrays(Analysis& analysis, int m, int capacity) {
    if (m < 0 || m > kLastSlot)
        return false;
    const int count = analysis.system.ModulePairSampleCount[std::size_t(m)];
    const int last = analysis.system.ModuleLastRow[std::size_t(m)];
    if (count < 0 || last < 0 || last > kLastRow || capacity > std::numeric_limits<qint16>::max())
        return false;

    if (sampleSlot(m)) {
        analysis.system.ModulePairSamplesX[std::size_t(m)].redim(kLastRow, kLastRow, count);
        analysis.system.ModulePairSamplesY[std::size_t(m)].redim(kLastRow, kLastRow, count);
    }
    const int oldBound = analysis.system.ModulePairSampleMax;
    if (last > oldBound) {
        analysis.system.ModulePairSampleMax = qint16(last);
        resizeAllKeeping(last, oldBound, analysis.system.ModulePairCompensating,
                         analysis.system.ModulePairCounts, analysis.system.ModuleCorrelations);
    }
    const int oldCapacity = analysis.system.ModuleWorksheetSampleCapacity;
    if (capacity > oldCapacity) {
        analysis.system.ModuleWorksheetSampleCapacity = qint16(capacity);
        resizeSamplesKeeping(analysis.system, capacity, oldCapacity);
    }
    return true;
}
