#include <algorithm>

#include "document/legacy/LegacyCorrelationConversion.h"
#include "document/legacy/ObsoleteSections.h"
#include "document/sections/SectionReader.h"
#include "model/State.h"
#include "platform/ItemNotation.h"

namespace {

// Flag, count, coefficient and the pair's samples; a count above the last
// sample index of the tables cannot be held.
void readPairBlock(ItemReader& in, qint16& compensating, qint16& count, double& coefficient,
                   TextTable3& xs, TextTable3& ys, int a, int b) {
    compensating = in.readInteger();
    count = in.readInteger();
    coefficient = in.readDouble();
    if (count > xs.ub2()) {
        in.fail(ItemReader::kOutOfRange,
                QStringLiteral("pair count %1 above the sample count %2").arg(count).arg(xs.ub2()));
    }
    for (int k = 1; k <= count; ++k) {
        xs.at(a, b, k) = in.readString();
        ys.at(a, b, k) = in.readString();
    }
}

void readMainCorrelations(SectionReader& r, Session& session, Analysis& analysis) {
    ItemReader& in = r.in();
    analysis.MainPairSampleCount = r.count("the main sample count", 0, 32767, 1);
    const int n = analysis.MainPairSampleCount;
    for (TextTable3* t : {&analysis.MainPairSamplesX, &analysis.MainPairSamplesY,
                          &session.LegacyPairSamplesX, &session.LegacyPairSamplesY})
        t->redim(12, 12, n);
    if (!versionFrom(analysis, 1.09f)) {
        for (int a = 1; a <= 9; ++a) {
            for (int b = a + 1; b <= 10; ++b) {
                readPairBlock(in, session.LegacyPairCompensating.at(a, b),
                              session.LegacyPairCounts.at(a, b), session.LegacyCorrelation.at(a, b),
                              session.LegacyPairSamplesX, session.LegacyPairSamplesY, a, b);
            }
        }
        ConvertLegacyCorrelationTables(session, analysis);
    } else {
        for (int a = 0; a <= 10; ++a) {
            for (int b = a + 1; b <= 11; ++b) {
                readPairBlock(in, analysis.MainPairCompensating.at(a, b),
                              analysis.MainPairCounts.at(a, b), analysis.MainCorrelation.at(a, b),
                              analysis.MainPairSamplesX, analysis.MainPairSamplesY, a, b);
            }
        }
    }
    analysis.MeanOption[0] = in.readInteger();
}

void readOperatorCorrelation(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    analysis.OperatorCorrelation = in.readDouble();
    analysis.OperatorCorrelationFlags[0] = in.readInteger();
    analysis.OperatorCorrelationFlags[1] = in.readInteger();
    const qint16 n = analysis.OperatorCorrelationFlags[0];
    if (n <= 0)
        return;
    r.check(n, "the operator sample count", 0, 32767, 4);
    analysis.OperatorPairData.redim(2, n);
    for (int k = 1; k <= n; ++k) {
        analysis.OperatorPairData.at(1, k) = in.readString();
        analysis.OperatorPairData.at(2, k) = in.readString();
    }
}

void readRootVariableCorrelations(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    analysis.RootVariableCount = in.readLong();
    analysis.UserPairSampleCount = in.readInteger();
    const qint32 n = analysis.RootVariableCount;
    if (n <= 1)
        return;
    r.check(n, "the root variable count", 0, 32767);
    // Every pair takes three items at least.
    r.check(qint64(n) * (n - 1) / 2, "the root variable pair count", 0, qint64(32767) * 32767, 6);
    r.check(analysis.UserPairSampleCount, "the root variable sample count", 0, 32767);
    analysis.UserCorrelation.redim(n, n);
    analysis.UserPairCompensating.redim(n, n);
    analysis.UserPairCounts.redim(n, n);
    analysis.UserPairSamplesX.redim(n, n, analysis.UserPairSampleCount);
    analysis.UserPairSamplesY.redim(n, n, analysis.UserPairSampleCount);
    for (int a = 1; a <= n - 1; ++a) {
        for (int b = a + 1; b <= n; ++b) {
            readPairBlock(in, analysis.UserPairCompensating.at(a, b),
                          analysis.UserPairCounts.at(a, b), analysis.UserCorrelation.at(a, b),
                          analysis.UserPairSamplesX, analysis.UserPairSamplesY, a, b);
        }
    }
}

// Seven columns in 1.04, twenty-four (all but column 11) in 1.05, all
// twenty-five from 1.06 on; none before 1.04.
void readEquipmentList(SectionReader& r, Analysis& analysis) {
    if (!versionFrom(analysis, 1.04f))
        return;
    ItemReader& in = r.in();
    const int columns = versionIs(analysis, 1.04f) ? 7 : versionIs(analysis, 1.05f) ? 24 : 25;
    analysis.EquipmentListCount[0] = r.count("the equipment row count", 0, 32767, 2 * columns);
    const qint16 rows = analysis.EquipmentListCount[0];
    analysis.EquipmentList.redim(25, rows);
    for (int row = 1; row <= rows; ++row) {
        for (int f = 1; f <= 25; ++f) {
            if ((columns == 7 && f > 7) || (columns == 24 && f == 11))
                continue;
            analysis.EquipmentList.at(f, row) = in.readString();
        }
    }
}

void readComputationCorrelations(SectionReader& r, Analysis& analysis) {
    analysis.ModuleCount = r.count("the module count", 0, 13);
    const qint16 bound = r.count("the computation pair bound", 0, 30);
    analysis.ComputationPairSampleCount = bound;
    analysis.ComputationPairCompensating.resizeKeep(13, 30, bound);
    analysis.ComputationPairCounts.resizeKeep(13, 30, bound);
    analysis.ComputationCorrelations.resizeKeep(13, 30, bound);
    const SlotPairTables tables{analysis.ComputationPairCompensating,
                                analysis.ComputationPairCounts, analysis.ComputationCorrelations};
    for (int m = 1; m <= analysis.ModuleCount; ++m) {
        analysis.ModuleShown[m] = true;
        analysis.ComputationRowCount[m] =
            readSlotPairs(r, tables, m, bound, "a computation row count");
    }
    if (versionFrom(analysis, 1.02f))
        analysis.ComputationRowCount[12] =
            readSlotPairs(r, tables, 12, bound, "a computation row count");
    // A slot the file does not carry keeps its row count and reads samples
    // by it: its pair counts must lie within the tables too.
    for (int m = 0; m <= 12; ++m) {
        const qint16 c = analysis.ComputationRowCount[m];
        if (c <= 1)
            continue;
        r.check(c, "a computation row count", 0, bound);
        readSlotSamples(r, analysis.ComputationPairCounts, analysis.ComputationPairSamplesX[m],
                        analysis.ComputationPairSamplesY[m], m, c);
    }
}

// The ten pairs of the first five environment parameters; the count comes
// before the flag here.
void readEnvironmentCorrelations(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    analysis.EnvironmentPairSamplesX.redim(10, 10, 30);
    analysis.EnvironmentPairSamplesY.redim(10, 10, 30);
    int n = 0;
    for (int a = 1; a <= 4; ++a) {
        for (int b = a + 1; b <= 5; ++b) {
            const qint16 count = in.readInteger();
            if (count > 30)
                in.fail(ItemReader::kOutOfRange,
                        QStringLiteral("environment pair count %1 above 30").arg(count));
            analysis.EnvironmentPairCounts.at(a, b) = count;
            analysis.EnvironmentPairCompensating.at(a, b) = in.readInteger();
            analysis.EnvCorrelationMatrix.at(a, b) = in.readDouble();
            n = std::max<int>(n, count);
            for (int k = 1; k <= count; ++k) {
                analysis.EnvironmentPairSamplesX.at(a, b, k) = in.readString();
                analysis.EnvironmentPairSamplesY.at(a, b, k) = in.readString();
            }
        }
    }
    analysis.EnvironmentPairSamplesX.resizeKeep(10, 10, n);
    analysis.EnvironmentPairSamplesY.resizeKeep(10, 10, n);
}

void readModuleCorrelations(SectionReader& r, Analysis& analysis) {
    analysis.ModuleCount = r.count("the module count", 0, 13);
    const qint16 bound = r.count("the module pair bound", 0, 30);
    analysis.ModulePairSampleMax = bound;
    analysis.ModulePairCompensating.redim(13, 30, bound);
    analysis.ModulePairCounts.redim(13, 30, bound);
    analysis.ModuleCorrelations.redim(13, 30, bound);
    const SlotPairTables tables{analysis.ModulePairCompensating, analysis.ModulePairCounts,
                                analysis.ModuleCorrelations};
    for (int m = 1; m <= analysis.ModuleCount; ++m)
        analysis.ModuleLastRow[m] = readSlotPairs(r, tables, m, bound, "a module's last row");
    for (int m = 0; m <= 12; ++m) {
        const qint16 c = analysis.ModuleLastRow[m];
        if (c <= 1)
            continue;
        r.check(c, "a module's last row", 0, bound);
        analysis.ModulePairSampleCount[m] = readSlotSamples(
            r, analysis.ModulePairCounts, analysis.ModulePairSamplesX[m],
            analysis.ModulePairSamplesY[m], m, c, analysis.ModulePairSampleCount[m]);
    }
}

}  // namespace

void readObsoleteCorrelations(SectionReader& r, Session& session, Analysis& analysis) {
    readMainCorrelations(r, session, analysis);
    readOperatorCorrelation(r, analysis);
    readRootVariableCorrelations(r, analysis);
    readEquipmentList(r, analysis);
    readComputationCorrelations(r, analysis);
    readEnvironmentCorrelations(r, analysis);
    readModuleCorrelations(r, analysis);
}
