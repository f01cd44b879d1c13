/*
 * Turns the counts, flags, coefficients and paired samples of correlated quantities into the
 * tables of an Analysis, item by item from an ItemReader. The functions share a pattern: read a
 * count, test it, size the tables where that is done here, then walk the pairs a < b and store
 * their items. The order of the reads is the file's order, so moving one shifts the items after
 * it. The closing members complete the SectionWrite and SectionRead passes, and roundedSampleCount
 * turns a stored sample size into a loop bound.
 */
#include "document/sections/SectionReader.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "document/records/RecordForms.h"
#include "model/State.h"

// Both gates are strict, so a file whose version equals v passes neither of them.
bool fileVersionAbove(const Analysis& analysis, float v) {
    return analysis.mainTable.AnalysisFileVersion > v;
}

bool fileVersionBelow(const Analysis& analysis, float v) {
    return analysis.mainTable.AnalysisFileVersion < v;
}

// Each pair takes three items, and c rows give c * (c - 1) / 2 pairs: with c = 4 the loops read 6
// pairs, so 18 items after the count. A c of 0 or 1 reads no pair and leaves the tables of slot m
// as they were.
qint16 readSlotPairs(SectionReader& r, const SlotPairTables& t, int m, int bound,
                     const char* what) {
    ItemReader& in = r.in();
    const qint16 c = in.readInteger();
    // The index b runs up to c and must stay within the last table dimension, which the callers
    // here size to bound. A single row forms no pair, so c = 1 passes even with a bound of 0.
    if (c > FileBounds::kWorksheetRows || (c > 1 && c > bound)) {
        in.fail(ItemReader::kOutOfRange,
                QStringLiteral("%1 of %2 is outside its table").arg(QLatin1String(what)).arg(c));
    }
    for (int a = 1; a <= c - 1; ++a) {
        for (int b = a + 1; b <= c; ++b) {
            t.compensating.at(m, a, b) = in.readInteger();
            t.counts.at(m, a, b) = in.readInteger();
            t.coefficients.at(m, a, b) = in.readDouble();
        }
    }
    return c;
}

// The counts of slot m must be in place before the call: the first pass over the pairs finds the
// largest count, the second reads the samples. Pairs of 3, 8 and 5 samples give tables of 8 when
// atLeast is not larger.
qint16 readSlotSamples(SectionReader& r, const IntegerTable3& counts, TextTable3& xs,
                       TextTable3& ys, int m, int c, qint16 atLeast) {
    ItemReader& in = r.in();
    qint16 n = 0;
    for (int a = 1; a <= c - 1; ++a)
        for (int b = a + 1; b <= c; ++b)
            n = std::max(n, counts.at(m, a, b));
    // Each sample is an x and a y item, hence the 2. This runs before atLeast is applied, since a
    // size asked for by the caller announces no items in the file.
    r.check(n, "a pair's sample count", 0, FileBounds::kIntegerCount, 2);
    n = std::max(n, atLeast);
    xs.redim(30, 30, n);
    ys.redim(30, 30, n);
    for (int a = 1; a <= c - 1; ++a) {
        for (int b = a + 1; b <= c; ++b) {
            const qint16 count = counts.at(m, a, b);
            for (int k = 1; k <= count; ++k) {
                xs.at(a, b, k) = in.readString();
                ys.at(a, b, k) = in.readString();
            }
        }
    }
    return n;
}

// For 1 to 3 the pairs come as (1,2), (1,3), (2,3), and each pair's samples directly follow its
// own three figures. The sample tables are not grown here, so the caller sizes them first.
void readPairTriangle(ItemReader& in, const PairTables& t, int first, int last) {
    for (int a = first; a <= last - 1; ++a) {
        for (int b = a + 1; b <= last; ++b) {
            t.compensating.at(a, b) = in.readInteger();
            const qint16 count = in.readInteger();
            t.counts.at(a, b) = count;
            t.coefficients.at(a, b) = in.readDouble();
            if (count > t.xs.ub2()) {
                in.fail(ItemReader::kOutOfRange,
                        QStringLiteral("pair count %1 above the sample count %2")
                            .arg(count)
                            .arg(t.xs.ub2()));
            }
            for (int k = 1; k <= count; ++k) {
                t.xs.at(a, b, k) = in.readString();
                t.ys.at(a, b, k) = in.readString();
            }
        }
    }
}

PairTables mainPairTables(Analysis& analysis) {
    // The order must follow the fields of PairTables: the flag and count tables share a type, as
    // do the two sample tables, so a swap would still compile.
    return {analysis.correlation.MainPairCompensating, analysis.correlation.MainPairCounts,
            analysis.correlation.MainCorrelation, analysis.correlation.MainPairSamplesX,
            analysis.correlation.MainPairSamplesY};
}

void readOperatorPairs(SectionReader& r, Analysis& analysis, qint64 itemsEach) {
    ItemReader& in = r.in();
    analysis.operatorWorksheet.OperatorCorrelation = in.readDouble();
    analysis.operatorWorksheet.OperatorCorrelationFlags[0] = in.readInteger();
    analysis.operatorWorksheet.OperatorCorrelationFlags[1] = in.readInteger();
    // The first flag doubles as the number of samples. Zero or less ends the read here and leaves
    // OperatorPairData as it was.
    const qint16 n = analysis.operatorWorksheet.OperatorCorrelationFlags[0];
    if (n <= 0)
        return;
    r.check(n, "the operator sample count", 0, FileBounds::kIntegerCount, itemsEach);
    analysis.operatorWorksheet.OperatorPairData.redim(2, n);
    for (int k = 1; k <= n; ++k) {
        analysis.operatorWorksheet.OperatorPairData.at(1, k) = in.readString();
        analysis.operatorWorksheet.OperatorPairData.at(2, k) = in.readString();
    }
}

void readRootVariablePairs(SectionReader& r, Analysis& analysis, qint64 itemsEach) {
    ItemReader& in = r.in();
    analysis.root.RootVariableCount = in.readLong();
    analysis.root.UserPairSampleCount = in.readInteger();
    const qint32 n = analysis.root.RootVariableCount;
    if (n <= 1)
        return;
    r.check(n, "the root variable count", 0, FileBounds::kIntegerCount);
    // The pairs grow with the square of n, so they are weighed against the rest of the file before
    // the n by n tables are sized: 200 variables announce 19900 pairs, which at 3 items each need
    // at least 59700 more characters.
    r.check(qint64(n) * (n - 1) / 2, "the root variable pair count", 0,
            FileBounds::kIntegerCount * FileBounds::kIntegerCount, itemsEach);
    r.check(analysis.root.UserPairSampleCount, "the root variable sample count", 0,
            FileBounds::kIntegerCount);
    analysis.root.UserCorrelation.redim(n, n);
    analysis.root.UserPairCompensating.redim(n, n);
    analysis.root.UserPairCounts.redim(n, n);
    analysis.root.UserPairSamplesX.redim(n, n, analysis.root.UserPairSampleCount);
    analysis.root.UserPairSamplesY.redim(n, n, analysis.root.UserPairSampleCount);
    readPairTriangle(in,
                     {analysis.root.UserPairCompensating, analysis.root.UserPairCounts,
                      analysis.root.UserCorrelation, analysis.root.UserPairSamplesX,
                      analysis.root.UserPairSamplesY},
                     1, n);
}

qint16 readModulePairs(SectionReader& r, Analysis& analysis, qint64 maxModules) {
    analysis.system.ModuleCount = r.count("the module count", 0, maxModules);
    // The bound sizes the last dimension and limits each module's row count in readSlotPairs, so
    // it is needed before the first module.
    const qint16 bound = r.count("the module pair bound", 0, FileBounds::kWorksheetRows);
    analysis.system.ModulePairSampleMax = bound;
    analysis.system.ModulePairCompensating.redim(13, 30, bound);
    analysis.system.ModulePairCounts.redim(13, 30, bound);
    analysis.system.ModuleCorrelations.redim(13, 30, bound);
    const SlotPairTables tables{analysis.system.ModulePairCompensating,
                                analysis.system.ModulePairCounts,
                                analysis.system.ModuleCorrelations};
    for (int m = 1; m <= analysis.system.ModuleCount; ++m)
        analysis.system.ModuleLastRow[m] =
            readSlotPairs(r, tables, m, bound, "a module's last row");
    return bound;
}

SlotPairTables computationPairTables(Analysis& analysis) {
    return {analysis.computation.ComputationPairCompensating,
            analysis.computation.ComputationPairCounts,
            analysis.computation.ComputationCorrelations};
}

qint16 readComputationPairs(SectionReader& r, Analysis& analysis, qint64 maxModules, bool keep) {
    analysis.system.ModuleCount = r.count("the module count", 0, maxModules);
    const qint16 bound = r.count("the computation pair bound", 0, FileBounds::kWorksheetRows);
    analysis.computation.ComputationPairSampleCount = bound;
    const SlotPairTables tables = computationPairTables(analysis);
    auto size = [keep, bound](auto& t) {
        if (keep)
            t.resizeKeep(13, 30, bound);
        else
            t.redim(13, 30, bound);
    };
    size(tables.compensating);
    size(tables.counts);
    size(tables.coefficients);
    for (int m = 1; m <= analysis.system.ModuleCount; ++m) {
        analysis.system.ModuleShown[m] = true;
        analysis.computation.ComputationRowCount[m] =
            readSlotPairs(r, tables, m, bound, "a computation row count");
    }
    return bound;
}

void readEnvironmentPairs(SectionReader& r, Analysis& analysis, int params,
                          void (*check)(SectionReader& r, qint16 count)) {
    ItemReader& in = r.in();
    analysis.environment.EnvironmentPairSamplesX.redim(10, 10, 30);
    analysis.environment.EnvironmentPairSamplesY.redim(10, 10, 30);
    int n = 0;
    for (int a = 1; a <= params - 1; ++a) {
        for (int b = a + 1; b <= params; ++b) {
            const qint16 count = in.readInteger();
            check(r, count);
            analysis.environment.EnvironmentPairCounts.at(a, b) = count;
            analysis.environment.EnvironmentPairCompensating.at(a, b) = in.readInteger();
            analysis.environment.EnvCorrelationMatrix.at(a, b) = in.readDouble();
            n = std::max<int>(n, count);
            // The tables start with 30 samples. A pair of 45 grows them to 45, keeping the samples
            // already read, and a later pair of 20 leaves them alone.
            if (count > analysis.environment.EnvironmentPairSamplesX.ub2()) {
                analysis.environment.EnvironmentPairSamplesX.resizeKeep(10, 10, count);
                analysis.environment.EnvironmentPairSamplesY.resizeKeep(10, 10, count);
            }
            for (int k = 1; k <= count; ++k) {
                analysis.environment.EnvironmentPairSamplesX.at(a, b, k) = in.readString();
                analysis.environment.EnvironmentPairSamplesY.at(a, b, k) = in.readString();
            }
        }
    }
    // This can also shrink the tables: counts of 12 and 5 end with 12, and no pairs at all with 0.
    analysis.environment.EnvironmentPairSamplesX.resizeKeep(10, 10, n);
    analysis.environment.EnvironmentPairSamplesY.resizeKeep(10, 10, n);
}

void readTestProcessFigures(ItemReader& in, Analysis& analysis) {
    analysis.mainTable.TestProcessUncertainty = in.readDouble();
    analysis.mainTable.TestProcessUncertaintyIsTotal = in.readInteger() != 0;
    analysis.mainTable.TestProcessLimits = in.readDouble();
    analysis.mainTable.TestProcessLimitsFormat = in.readString();
    analysis.mainTable.TotalConfidence = in.readDouble();
    analysis.mainTable.TotalConfidenceFormat = in.readString();
}

void SectionWrite::countedString(QString& v) {
    WriteCountedString(v, w);
}

void SectionWrite::countedText(QString& v) {
    WriteCountedText(v, w);
}

void SectionRead::countedString(QString& v) {
    v = ReadCountedString(r);
}

void SectionRead::countedText(QString& v) {
    v = ReadCountedText(r, analysis);
}

void SectionRead::notesText(QString& v) {
    v = ReadNotesText(r, analysis);
}

// The last parameter is unnamed because a writer has no remaining input to weigh the count
// against; the range alone decides.
void SectionWrite::bound(qint64 n, const char* what, qint64 lo, qint64 hi, qint64) const {
    if (n < lo || n > hi)
        throw std::out_of_range(std::string(what) + " is outside its table.");
}

qint64 roundedSampleCount(double size) {
    // NaN, infinity, zero and negative sizes give 0, so a loop from 1 to the result does not run.
    if (!std::isfinite(size) || size <= 0.0)
        return 0;
    // Keeps the conversion to qint64 in range; the result is still far above
    // FileBounds::kIntegerCount, so a check against that limit fails.
    if (size > 1e9)
        return qint64(1e9);
    return static_cast<qint64>(std::nearbyint(size));
}
