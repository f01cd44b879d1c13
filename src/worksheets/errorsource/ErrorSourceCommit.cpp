/*
 * Works out the sample tables, coverage factor and confidence level that a commit stores. A stage
 * function first finds the largest stored sample size of its context; only when the live tables do
 * not fit that size does it copy them into new ones, and it reports this in resized. The live
 * tables are only read while staging. StageRootSamples already puts the edited row into its
 * result, while StageModuleSamples leaves that row empty, so WriteModuleSamples has to follow
 * TakeModuleSamples. Without a resize no tables are built, and the write functions go straight to
 * the live ones.
 */
#include "worksheets/errorsource/ErrorSourceCommit.h"

#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/MathLibrary.h"
#include "model/analysis/Analysis.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"

namespace {

const QString kEmptySampleFormat = QStringLiteral("#,##0.000");
constexpr qint16 kEmptySampleDecimals = 3;

// Turns a stored Double size into a count of entries. NaN, infinities, zero and negative sizes
// count as no samples, which also keeps them away from the integer cast. Halves go to the even
// number in the default rounding mode, so 2.5 gives 2, and the cap of 32767 is the largest value
// that the qint16 capacity can hold.
int storedSize(double v) {
    if (!std::isfinite(v) || v <= 0.0)
        return 0;
    return static_cast<int>(std::min(std::nearbyint(v), 32767.0));
}

// Gives entries above each row's kept size the empty values; new columns
// start as 0, 0 and "" in a resized table.
template <class D, class I, class T, class Index>
void fillEmptyEntries(D& values, I& decimals, T& formats, int from, int capacity, Index at) {
    // Starts at the first entry the caller did not copy: with 2 entries kept and a capacity of 5,
    // entries 3, 4 and 5 are filled.
    for (int s = from; s <= capacity; ++s) {
        at(values, s) = 0.0;
        at(decimals, s) = kEmptySampleDecimals;
        at(formats, s) = kEmptySampleFormat;
    }
}

}  // namespace

bool moduleSampleGivesFiniteDof(double sampleSize) {
    return !isInfiniteStoredDegreesOfFreedom(sampleSize);
}

bool rootDofFinite(double dof) {
    return totalCoverageUsesStudentsT(dof);
}

double CommitCoverageFactor(double confidencePct, double dof, bool finite) {
    const double p = confidencePct / 100.0;
    // A two-sided level p leaves (1 - p) / 2 in each tail, so the quantile is taken at q: 95 %
    // gives p = 0.95 and q = 0.975.
    const double q = (1.0 + p) / 2.0;
    // The 100 % case has to come before the range check below, which would turn it into 0. The
    // tolerance absorbs rounding in p and q.
    if (std::abs(q - 1.0) < 1e-11)
        return std::sqrt(3.0);
    if (std::abs(q - 0.5) < 1e-11)
        return 0.0;
    // Written as a negated range so that NaN also ends here, along with levels below 0 % or above
    // 100 %.
    if (!(p > 0.0 && p < 1.0))
        return 0.0;
    // The t function is given the two-sided p, InvNorm the one-sided q; at 95 % without finite
    // degrees of freedom the result is about 1.96.
    return finite ? tOrNormalCoverageFactor(p, dof) : InvNorm(q);
}

// Goes through the whole capacity and not just the new samples, so entries left from a longer
// earlier sample are cleared: 2 samples at capacity 4 fill columns 1 and 2 and empty 3 and 4.
// Samples beyond the capacity are not written, and column 0 is left alone.
void WriteRootSamples(int row, const RowSamples& samples, DoubleTable2& values,
                      IntegerTable2& decimals, TextTable2& formats, int capacity) {
    const int n = static_cast<int>(samples.values.size());
    for (int i = 1; i <= capacity; ++i) {
        if (i > n) {
            values.at(row, i) = 0.0;
            decimals.at(row, i) = kEmptySampleDecimals;
            formats.at(row, i) = kEmptySampleFormat;
        } else {
            // The decimals list may be shorter than the values; a sample without its own entry
            // gets 3 places.
            const qint16 places = samples.decimals.value(i - 1, kEmptySampleDecimals);
            values.at(row, i) = samples.values[i - 1];
            decimals.at(row, i) = places;
            formats.at(row, i) = DecimalFormat(places);
        }
    }
}

// The row's three lists must already reach the capacity; after a resize TakeModuleSamples has seen
// to that.
void WriteModuleSamples(const RowSamples& samples, ParameterRow& row, int capacity) {
    const int n = static_cast<int>(samples.values.size());
    for (int i = 1; i <= capacity; ++i) {
        if (i > n) {
            row.ModuleWorksheetSamples.at(i) = 0.0;
            row.ModuleWorksheetSampleFlags.at(i) = kEmptySampleDecimals;
            row.ModuleWorksheetSampleTexts.at(i) = kEmptySampleFormat;
        } else {
            const qint16 places = samples.decimals.value(i - 1, kEmptySampleDecimals);
            row.ModuleWorksheetSamples.at(i) = samples.values[i - 1];
            row.ModuleWorksheetSampleFlags.at(i) = places;
            row.ModuleWorksheetSampleTexts.at(i) = DecimalFormat(places);
        }
    }
}

// Meant for a staged result with resized set, since otherwise its tables were never given a size.
// The capacity is read from the value table's last bound.
void TakeModuleSamples(SystemChain& chain, const ModuleSampleTables& staged) {
    const int capacity = staged.values.ub2();
    for (int m = 0; m <= 13; ++m) {
        for (int r = 0; r <= 30; ++r) {
            ParameterRow& row = chain[std::size_t(m)].row(r);
            // The lists are sized first, then each entry from 0 up is overwritten, so nothing of
            // the old samples remains.
            row.redimSamples(capacity);
            for (int k = 0; k <= capacity; ++k) {
                row.ModuleWorksheetSamples.at(k) = staged.values.at(m, r, k);
                row.ModuleWorksheetSampleFlags.at(k) = staged.decimals.at(m, r, k);
                row.ModuleWorksheetSampleTexts.at(k) = staged.formats.at(m, r, k);
            }
        }
    }
}

RootSampleTables StageRootSamples(const RootVariableTables& root, int row,
                                  const RowSamples& samples, const DoubleList& sizes) {
    RootSampleTables out;
    int largest = 0;
    // Row 0 is left out of the search for the largest size, although it is copied further down.
    for (int j = 1; j < sizes.size(); ++j) {
        const int n = storedSize(sizes[j]);
        // The edited row counts with both its new size and its number of values: size 10 with 4
        // values still asks for 10 columns.
        largest = std::max({largest, n, j == row ? static_cast<int>(samples.values.size()) : 0});
    }
    out.capacity = static_cast<qint16>(std::min(largest, 32767));
    // A smaller capacity is a reason to rebuild too: if the only row with 12 samples now has 8,
    // the tables shrink to 8. The other two tests catch live tables with too few columns or rows
    // for the sizes given.
    out.resized = out.capacity != root.RootSampleCapacity ||
                  root.RootSampleValues.ub1() < out.capacity ||
                  root.RootSampleValues.ub0() < sizes.size() - 1;
    if (!out.resized)
        return out;
    const int rows = static_cast<int>(sizes.size()) - 1;
    const int capacity = out.capacity;
    out.values.redim(rows, capacity);
    out.decimals.redim(rows, capacity);
    out.formats.redim(rows, capacity);
    for (int j = 0; j <= rows; ++j) {
        // The edited row keeps none of its old entries, as WriteRootSamples fills it below. The
        // limit to the capacity matters for row 0, whose size was not counted above.
        const int keep = std::min(j == row ? 0 : storedSize(sizes[j]), capacity);
        int s = 1;
        // A stored size may be larger than what the table holds. The copy then stops at the first
        // missing entry, and the fill goes on from that same s.
        for (; s <= keep && root.RootSampleValues.contains(j, s); ++s) {
            out.values.at(j, s) = root.RootSampleValues.at(j, s);
            out.decimals.at(j, s) = root.RootSampleFlags.contains(j, s)
                                        ? root.RootSampleFlags.at(j, s)
                                        : kEmptySampleDecimals;
            out.formats.at(j, s) = root.RootSampleFormats.contains(j, s)
                                       ? root.RootSampleFormats.at(j, s)
                                       : kEmptySampleFormat;
        }
        fillEmptyEntries(
            out.values, out.decimals, out.formats, s,
            capacity, [j](auto& t, int k) -> auto& { return t.at(j, k); });
    }
    WriteRootSamples(row, samples, out.values, out.decimals, out.formats, capacity);
    out.summary = root.RootImportedSummary;
    out.summary.resizeKeep(rows, 20);
    return out;
}

ModuleSampleTables StageModuleSamples(const SystemChain& system, int m, int r,
                                      const RowSamples& samples, double sampleSize) {
    ModuleSampleTables out;
    int largest = 0;
    // Puts the edited row's new size in place of its stored one, which the chain still holds at
    // this point.
    const auto size = [&](int mm, int rr) {
        return storedSize(mm == m && rr == r
                              ? sampleSize
                              : system[std::size_t(mm)].row(rr).ModuleWorksheetSampleSize);
    };
    // Module slot 0 and row 0 do not count towards the largest size, but the copy below includes
    // them.
    for (int mm = 1; mm <= 13; ++mm) {
        for (int rr = 1; rr <= 30; ++rr) {
            const int n = size(mm, rr);
            const int own = mm == m && rr == r ? static_cast<int>(samples.values.size()) : 0;
            largest = std::max({largest, n, own});
        }
    }
    out.capacity = static_cast<qint16>(std::min(largest, 32767));
    out.resized =
        out.capacity != system.ModuleWorksheetSampleCapacity || system.sampleBound() < out.capacity;
    if (!out.resized)
        return out;
    const int capacity = out.capacity;
    out.values.redim(13, 30, capacity);
    out.decimals.redim(13, 30, capacity);
    out.formats.redim(13, 30, capacity);
    for (int mm = 0; mm <= 13; ++mm) {
        for (int rr = 0; rr <= 30; ++rr) {
            const bool own = mm == m && rr == r;
            // A size of 0 makes the whole edited row come out empty, so its old samples cannot
            // reappear.
            const int n = own ? 0 : size(mm, rr);
            const int keep = std::min(n, capacity);
            const ParameterRow& row = system[std::size_t(mm)].row(rr);
            int s = 1;
            for (; s <= keep && row.ModuleWorksheetSamples.contains(s); ++s) {
                out.values.at(mm, rr, s) = row.ModuleWorksheetSamples.at(s);
                out.decimals.at(mm, rr, s) = row.ModuleWorksheetSampleFlags.contains(s)
                                                 ? row.ModuleWorksheetSampleFlags.at(s)
                                                 : kEmptySampleDecimals;
                out.formats.at(mm, rr, s) = row.ModuleWorksheetSampleTexts.contains(s)
                                                ? row.ModuleWorksheetSampleTexts.at(s)
                                                : kEmptySampleFormat;
            }
            fillEmptyEntries(
                out.values, out.decimals, out.formats, s, capacity,
                [ mm, rr ](auto& t, int k) -> auto& { return t.at(mm, rr, k); });
        }
    }
    return out;
}

ModuleConfidence ChooseModuleConfidence(double sampleConfidence, const QString& sampleFormat,
                                        double stdDeviation, double typeBConfidence,
                                        const QString& typeBFormat, const QString& cellText) {
    ModuleConfidence out;
    // A sample level without a standard deviation counts as none, which leaves the choice to the
    // Type B level.
    const double a = stdDeviation > 0.0 ? sampleConfidence : 0.0;
    const double b = typeBConfidence;
    if (a <= 0.0 && b > 0.0) {
        out.confidence = b;
        out.format = typeBFormat;
    } else if (a > 0.0 && b <= 0.0) {
        out.confidence = a;
        out.format = sampleFormat;
    } else if (a > 0.0 && b > 0.0) {
        // Both sources have a level, so neither is preferred and the opener's cell decides.
        const double c = TextNumber(cellText);
        if (c > 0.0) {
            out.confidence = c;
            out.format = FormatNumberText(cellText);
            out.fromCell = true;
        } else {
            // Without a usable number in the cell, 95 % is shown with the larger number of
            // decimals of the two formats, but at least 2: formats with 1 and 3 decimals give 3.
            out.confidence = 95.0;
            out.format = DecimalFormat(
                std::max<int>({DecimalPlacesOf(sampleFormat), DecimalPlacesOf(typeBFormat), 2}));
        }
    }
    // When neither level is positive, the defaults of ModuleConfidence stand: 95 with two
    // decimals.
    return out;
}
