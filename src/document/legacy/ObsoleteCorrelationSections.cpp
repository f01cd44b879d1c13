/*
 * Reads the correlation part of an older file, pair counts and the samples belonging to them, for
 * the main table, operator, root variables, computations, environment and modules, with the
 * equipment list in between. readObsoleteCorrelations fixes the sequence, which is that of the
 * file. For computations and modules the pair counts of the slots come first and the samples after
 * them, so those functions make a second pass over the slots. Counts are checked before samples
 * are read by them.
 */
#include <algorithm>

#include "document/legacy/LegacyCorrelationConversion.h"
#include "document/legacy/ObsoleteSections.h"
#include "document/sections/SectionReader.h"
#include "model/State.h"
#include "platform/ItemNotation.h"

namespace {

void readMainCorrelations(SectionReader& r, Session& session, Analysis& analysis) {
    ItemReader& in = r.in();
    analysis.correlation.MainPairSampleCount = r.count("the main sample count", 0, 32767, 1);
    const int n = analysis.correlation.MainPairSampleCount;
    // All four tables get the same size before the version is looked at, because an older file
    // fills the session's pair and the conversion then works between session and analysis.
    for (TextTable3* t :
         {&analysis.correlation.MainPairSamplesX, &analysis.correlation.MainPairSamplesY,
          &session.LegacyPairSamplesX, &session.LegacyPairSamplesY})
        t->redim(12, 12, n);
    if (!versionFrom(analysis, 1.09f)) {
        // Older files number the main rows 1 to 10, so the pairs go into the session's tables
        // first and are converted afterwards; from 1.09 on rows 0 to 11 go directly into the
        // analysis.
        readPairTriangle(
            in,
            {session.LegacyPairCompensating, session.LegacyPairCounts, session.LegacyCorrelation,
             session.LegacyPairSamplesX, session.LegacyPairSamplesY},
            1, 10);
        ConvertLegacyCorrelationTables(session, analysis);
    } else {
        readPairTriangle(in, mainPairTables(analysis), 0, 11);
    }
    analysis.mainTable.MeanOption[0] = in.readInteger();
}

// Seven columns in 1.04, twenty-four (all but column 11) in 1.05, all
// twenty-five from 1.06 on; none before 1.04.
void readEquipmentList(SectionReader& r, Analysis& analysis) {
    if (!versionFrom(analysis, 1.04f))
        return;
    ItemReader& in = r.in();
    const int columns = versionIs(analysis, 1.04f) ? 7 : versionIs(analysis, 1.05f) ? 24 : 25;
    // The last argument is the least size of one row, at two bytes for each text: 14 bytes for
    // seven columns, 50 for twenty-five.
    analysis.mainTable.EquipmentListCount[0] =
        r.count("the equipment row count", 0, 32767, 2 * columns);
    const qint16 rows = analysis.mainTable.EquipmentListCount[0];
    // The table is twenty-five columns wide for every version, so later code can address a column
    // the file did not hold.
    analysis.mainTable.EquipmentList.redim(25, rows);
    for (int row = 1; row <= rows; ++row) {
        for (int f = 1; f <= 25; ++f) {
            // A skipped column takes no item from the file: in 1.05 the eleventh text of a row
            // goes to column 12.
            if ((columns == 7 && f > 7) || (columns == 24 && f == 11))
                continue;
            analysis.mainTable.EquipmentList.at(f, row) = in.readString();
        }
    }
}

void readComputationCorrelations(SectionReader& r, Analysis& analysis) {
    const qint16 bound = readComputationPairs(r, analysis, FileBounds::kModuleSlots, true);
    // Slot 12 is read apart from the others and only from 1.02 on, but the sample pass below
    // covers it in both cases.
    if (versionFrom(analysis, 1.02f))
        analysis.computation.ComputationRowCount[12] =
            readSlotPairs(r, computationPairTables(analysis), 12, bound, "a computation row count");
    // A slot the file does not carry keeps its row count and reads samples
    // by it: its pair counts must lie within the tables too.
    for (int m = 0; m <= 12; ++m) {
        const qint16 c = analysis.computation.ComputationRowCount[m];
        // A slot needs two rows to form a pair, so with one row or none there are no samples to
        // read.
        if (c <= 1)
            continue;
        r.check(c, "a computation row count", 0, bound);
        readSlotSamples(r, analysis.computation.ComputationPairCounts,
                        analysis.computation.ComputationPairSamplesX[m],
                        analysis.computation.ComputationPairSamplesY[m], m, c);
    }
}

// The ten pairs of the first five environment parameters; the count comes
// before the flag here.
void readEnvironmentCorrelations(SectionReader& r, Analysis& analysis) {
    readEnvironmentPairs(r, analysis, 5, [](SectionReader& r, qint16 count) {
        if (count > 30)
            r.in().fail(ItemReader::kOutOfRange,
                        QStringLiteral("environment pair count %1 above 30").arg(count));
    });
}

// Works like the computation pairs: first the pair counts of the slots, then the samples of those
// slots whose last row is 2 or more.
void readModuleCorrelations(SectionReader& r, Analysis& analysis) {
    const qint16 bound = readModulePairs(r, analysis, FileBounds::kModuleSlots);
    for (int m = 0; m <= 12; ++m) {
        const qint16 c = analysis.system.ModuleLastRow[m];
        if (c <= 1)
            continue;
        r.check(c, "a module's last row", 0, bound);
        // The slot's present sample count is passed in and then replaced by the result of the
        // call.
        analysis.system.ModulePairSampleCount[m] = readSlotSamples(
            r, analysis.system.ModulePairCounts, analysis.system.ModulePairSamplesX[m],
            analysis.system.ModulePairSamplesY[m], m, c, analysis.system.ModulePairSampleCount[m]);
    }
}

}  // namespace

void readObsoleteCorrelations(SectionReader& r, Session& session, Analysis& analysis) {
    readMainCorrelations(r, session, analysis);
    readOperatorPairs(r, analysis, 4);
    // Every pair takes three items, each of two bytes at least.
    readRootVariablePairs(r, analysis, 6);
    readEquipmentList(r, analysis);
    readComputationCorrelations(r, analysis);
    readEnvironmentCorrelations(r, analysis);
    readModuleCorrelations(r, analysis);
}
