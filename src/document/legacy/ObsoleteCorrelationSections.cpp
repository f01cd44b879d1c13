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

void readMainCorrelations(SectionReader& r) {
    ItemReader& in = r.in();
    MainPairSampleCount = r.count("the main sample count", 0, 32767, 1);
    const int n = MainPairSampleCount;
    for (TextTable3* t :
         {&MainPairSamplesX, &MainPairSamplesY, &LegacyPairSamplesX, &LegacyPairSamplesY})
        t->redim(12, 12, n);
    if (!versionFrom(1.09f)) {
        for (int a = 1; a <= 9; ++a) {
            for (int b = a + 1; b <= 10; ++b) {
                readPairBlock(in, LegacyPairCompensating.at(a, b), LegacyPairCounts.at(a, b),
                              LegacyCorrelation.at(a, b), LegacyPairSamplesX, LegacyPairSamplesY, a,
                              b);
            }
        }
        ConvertLegacyCorrelationTables();
    } else {
        for (int a = 0; a <= 10; ++a) {
            for (int b = a + 1; b <= 11; ++b) {
                readPairBlock(in, MainPairCompensating.at(a, b), MainPairCounts.at(a, b),
                              MainCorrelation.at(a, b), MainPairSamplesX, MainPairSamplesY, a, b);
            }
        }
    }
    MeanOption[0] = in.readInteger();
}

void readOperatorCorrelation(SectionReader& r) {
    ItemReader& in = r.in();
    OperatorCorrelation = in.readDouble();
    OperatorCorrelationFlags[0] = in.readInteger();
    OperatorCorrelationFlags[1] = in.readInteger();
    const qint16 n = OperatorCorrelationFlags[0];
    if (n <= 0)
        return;
    r.check(n, "the operator sample count", 0, 32767, 4);
    OperatorPairData.redim(2, n);
    for (int k = 1; k <= n; ++k) {
        OperatorPairData.at(1, k) = in.readString();
        OperatorPairData.at(2, k) = in.readString();
    }
}

void readRootVariableCorrelations(SectionReader& r) {
    ItemReader& in = r.in();
    RootVariableCount = in.readLong();
    UserPairSampleCount = in.readInteger();
    const qint32 n = RootVariableCount;
    if (n <= 1)
        return;
    r.check(n, "the root variable count", 0, 32767);
    // Every pair takes three items at least.
    r.check(qint64(n) * (n - 1) / 2, "the root variable pair count", 0, qint64(32767) * 32767, 6);
    r.check(UserPairSampleCount, "the root variable sample count", 0, 32767);
    UserCorrelation.redim(n, n);
    UserPairCompensating.redim(n, n);
    UserPairCounts.redim(n, n);
    UserPairSamplesX.redim(n, n, UserPairSampleCount);
    UserPairSamplesY.redim(n, n, UserPairSampleCount);
    for (int a = 1; a <= n - 1; ++a) {
        for (int b = a + 1; b <= n; ++b) {
            readPairBlock(in, UserPairCompensating.at(a, b), UserPairCounts.at(a, b),
                          UserCorrelation.at(a, b), UserPairSamplesX, UserPairSamplesY, a, b);
        }
    }
}

// Seven columns in 1.04, twenty-four (all but column 11) in 1.05, all
// twenty-five from 1.06 on; none before 1.04.
void readEquipmentList(SectionReader& r) {
    if (!versionFrom(1.04f))
        return;
    ItemReader& in = r.in();
    const int columns = versionIs(1.04f) ? 7 : versionIs(1.05f) ? 24 : 25;
    EquipmentListCount[0] = r.count("the equipment row count", 0, 32767, 2 * columns);
    const qint16 rows = EquipmentListCount[0];
    EquipmentList.redim(25, rows);
    for (int row = 1; row <= rows; ++row) {
        for (int f = 1; f <= 25; ++f) {
            if ((columns == 7 && f > 7) || (columns == 24 && f == 11))
                continue;
            EquipmentList.at(f, row) = in.readString();
        }
    }
}

void readComputationCorrelations(SectionReader& r) {
    ModuleCount = r.count("the module count", 0, 13);
    const qint16 bound = r.count("the computation pair bound", 0, 30);
    ComputationPairSampleCount = bound;
    ComputationPairCompensating.resizeKeep(13, 30, bound);
    ComputationPairCounts.resizeKeep(13, 30, bound);
    ComputationCorrelations.resizeKeep(13, 30, bound);
    const SlotPairTables tables{ComputationPairCompensating, ComputationPairCounts,
                                ComputationCorrelations};
    for (int m = 1; m <= ModuleCount; ++m) {
        ModuleShown[m] = true;
        ComputationRowCount[m] = readSlotPairs(r, tables, m, bound, "a computation row count");
    }
    if (versionFrom(1.02f))
        ComputationRowCount[12] = readSlotPairs(r, tables, 12, bound, "a computation row count");
    // A slot the file does not carry keeps its row count and reads samples
    // by it: its pair counts must lie within the tables too.
    for (int m = 0; m <= 12; ++m) {
        const qint16 c = ComputationRowCount[m];
        if (c <= 1)
            continue;
        r.check(c, "a computation row count", 0, bound);
        readSlotSamples(r, ComputationPairCounts, ComputationPairSamplesX[m],
                        ComputationPairSamplesY[m], m, c);
    }
}

// The ten pairs of the first five environment parameters; the count comes
// before the flag here.
void readEnvironmentCorrelations(SectionReader& r) {
    ItemReader& in = r.in();
    EnvironmentPairSamplesX.redim(10, 10, 30);
    EnvironmentPairSamplesY.redim(10, 10, 30);
    int n = 0;
    for (int a = 1; a <= 4; ++a) {
        for (int b = a + 1; b <= 5; ++b) {
            const qint16 count = in.readInteger();
            if (count > 30)
                in.fail(ItemReader::kOutOfRange,
                        QStringLiteral("environment pair count %1 above 30").arg(count));
            EnvironmentPairCounts.at(a, b) = count;
            EnvironmentPairCompensating.at(a, b) = in.readInteger();
            EnvCorrelationMatrix.at(a, b) = in.readDouble();
            n = std::max<int>(n, count);
            for (int k = 1; k <= count; ++k) {
                EnvironmentPairSamplesX.at(a, b, k) = in.readString();
                EnvironmentPairSamplesY.at(a, b, k) = in.readString();
            }
        }
    }
    EnvironmentPairSamplesX.resizeKeep(10, 10, n);
    EnvironmentPairSamplesY.resizeKeep(10, 10, n);
}

void readModuleCorrelations(SectionReader& r) {
    ModuleCount = r.count("the module count", 0, 13);
    const qint16 bound = r.count("the module pair bound", 0, 30);
    ModulePairSampleMax = bound;
    ModulePairCompensating.redim(13, 30, bound);
    ModulePairCounts.redim(13, 30, bound);
    ModuleCorrelations.redim(13, 30, bound);
    const SlotPairTables tables{ModulePairCompensating, ModulePairCounts, ModuleCorrelations};
    for (int m = 1; m <= ModuleCount; ++m)
        ModuleLastRow[m] = readSlotPairs(r, tables, m, bound, "a module's last row");
    for (int m = 0; m <= 12; ++m) {
        const qint16 c = ModuleLastRow[m];
        if (c <= 1)
            continue;
        r.check(c, "a module's last row", 0, bound);
        ModulePairSampleCount[m] =
            readSlotSamples(r, ModulePairCounts, ModulePairSamplesX[m], ModulePairSamplesY[m], m, c,
                            ModulePairSampleCount[m]);
    }
}

}  // namespace

void readObsoleteCorrelations(SectionReader& r) {
    readMainCorrelations(r);
    readOperatorCorrelation(r);
    readRootVariableCorrelations(r);
    readEquipmentList(r);
    readComputationCorrelations(r);
    readEnvironmentCorrelations(r);
    readModuleCorrelations(r);
}
