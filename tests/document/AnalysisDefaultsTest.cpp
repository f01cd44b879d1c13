/*
 * Checks what ResetAnalysis does to an Analysis and its Session when a new analysis is started.
 * Most tests plant values that differ from the defaults, call the reset once and then compare, and
 * some also plant values that the reset must leave alone, so both sides of a boundary are covered.
 * One test goes further and sends the reset analysis through WriteAnalysisFile and
 * ReadAnalysisFile, and the last one works on the session's report table without any reset. The
 * fixture's objects are built anew for each test, so values planted in them do not reach the next
 * one.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <functional>
#include <memory>

#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class AnalysisDefaultsTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Built from settings, so it must stay declared after it: members are constructed in
    // declaration order, whatever order an initialiser uses.
    NumberSettingsOf numbers_{settings};
};

// Leaves an empty file at the path, emptying one that is already there. The folder must exist
// first, because opening a QFile for writing makes no folders. A failed ASSERT returns from this
// helper only; the calling test is marked as failed but runs on.
void touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST_F(AnalysisDefaultsTest, ANewAnalysisHasTheDefaults) {
    // Must be written before the reset for the entry to count. Row 3 is then expected outside the
    // total, while row 4, which has no entry, starts inside it.
    writeIni("[Main Screen Options]\nInclude 3=False\n");
    session.AnalysisChanged = true;
    // Any value other than the default of 95 will do; the loop below then fails at row 4 if the
    // reset passes over it.
    analysis.mainTable.rows[4].ErrorSourceConfidence = 50;
    analysis.root.RootVariableCount = 4;
    ResetAnalysis(analysis, session, settings);
    EXPECT_FALSE(session.AnalysisChanged);
    for (int r = 0; r <= 12; ++r) {
        EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourceConfidence, 95.0);
        EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourceStdUncertainty, 0.0);
        EXPECT_EQ(analysis.mainTable.rows[r].ErrorSourceLimitsFormat, "#,##0.000");
    }
    EXPECT_FALSE(analysis.mainTable.rows[3].IncludeInTotal);
    EXPECT_TRUE(analysis.mainTable.rows[4].IncludeInTotal);
    EXPECT_EQ(analysis.mainTable.MeasurementConfiguration, "None");
    EXPECT_EQ(analysis.records.MTEParameter.ReliabilityPoint, "AOP");
    EXPECT_EQ(analysis.records.SUParameter.ReliabilityPoint, "");
    EXPECT_EQ(analysis.records.MTEParameter.NominalValueFormat, "#,##0");
    EXPECT_EQ(analysis.records.SUParameter.EOPFormat, "##0.0000");
    EXPECT_TRUE(analysis.records.SUParameter.TwoSided);
    // The bounds of the arrays belong to the defaults as well as their values. Here the last index
    // is 12, the same as the last main table row checked above.
    EXPECT_EQ(analysis.correlation.MainCorrelation.ub0(), 12);
    EXPECT_EQ(analysis.correlation.MainPairSamplesX.ub2(), 1);
    EXPECT_TRUE(analysis.root.UserCorrelation.empty());
    EXPECT_EQ(analysis.computation.ComputationCorrelations.ub0(), 13);
    EXPECT_EQ(analysis.root.RootVariableCount, 0);
    EXPECT_EQ(analysis.mainTable.TotalConfidence, 95.0);
    EXPECT_EQ(analysis.mainTable.MeanOption[0], 1);
}

// A working file is deleted only if a scratchpad title in the session names it and it also lies in
// the Temp folder under the home folder. The files made here cover a file that meets both
// conditions, one that is only in the folder, and two that are only named.
TEST_F(AnalysisDefaultsTest, OnlyOurOwnWorkingFilesAreDeleted) {
    settings.HomeFolder = scratch("home");
    const QString temp = settings.HomeFolder + "/Temp";
    QDir().mkpath(temp);
    // Without the slash the path continues the home folder's own name, giving "homeTemp" beside
    // "home". A check that only compared the start of the path with the home folder would wrongly
    // take the files in it for our own.
    QDir().mkpath(settings.HomeFolder + "Temp");  // a sibling named like it
    touch(temp + "/pad.usr");
    // No title names this one, so a reset that simply emptied the folder would fail the test.
    touch(temp + "/other.txt");
    touch(settings.HomeFolder + "Temp/pad.usr");
    touch(scratch("outside.usr"));
    session.MainScratchpadTitle = temp + "/pad.usr";
    session.RootScratchpadTitles = {settings.HomeFolder + "Temp/pad.usr", scratch("outside.usr")};
    ResetAnalysis(analysis, session, settings);
    EXPECT_FALSE(QFile::exists(temp + "/pad.usr"));
    EXPECT_TRUE(QFile::exists(temp + "/other.txt"));
    EXPECT_TRUE(QFile::exists(settings.HomeFolder + "Temp/pad.usr"));
    EXPECT_TRUE(QFile::exists(scratch("outside.usr")));
    EXPECT_TRUE(session.MainScratchpadTitle.isEmpty());
    // A missing folder is made.
    QDir(temp).removeRecursively();
    ResetAnalysis(analysis, session, settings);
    EXPECT_TRUE(QDir(temp).exists());
}

// A new analysis resets rows 1 up of a sampling slot's tables and leaves
// their row 0; the signal components are reset from component 0.
TEST_F(AnalysisDefaultsTest, ANewAnalysisLeavesRowZeroOfTheSamplingTables) {
    SamplingSlot& slot = analysis.sampling[4];
    // Both rows get the same values, so a difference between them after the reset can only come
    // from the row at which the reset starts.
    for (std::size_t r : {0u, 1u}) {
        slot.rows[r].SamplingRowLimits = 2.5;
        slot.rows[r].SamplingRowCoefficientFormat = "0.0000";
        slot.otherNoise[r].OtherNoiseName = "hum";
        // These numeric flags hold -1 for set and 0 for clear.
        slot.NoiseTermIncluded[r] = -1;
        slot.signalComponents[r].SignalComponentFrequency = 50.0;
    }
    ResetAnalysis(analysis, session, settings);
    // Fetched again, so that the checks do not rely on the slot staying at the same address
    // through the reset.
    const SamplingSlot& after = analysis.sampling[4];
    EXPECT_EQ(after.rows[0].SamplingRowLimits, 2.5);
    EXPECT_EQ(after.rows[0].SamplingRowCoefficientFormat, "0.0000");
    EXPECT_EQ(after.otherNoise[0].OtherNoiseName, "hum");
    EXPECT_EQ(after.NoiseTermIncluded[0], -1);
    EXPECT_EQ(after.rows[1].SamplingRowLimits, 0.0);
    EXPECT_EQ(after.rows[1].SamplingRowCoefficientFormat, "#,##0.0");
    EXPECT_EQ(after.otherNoise[1].OtherNoiseName, "");
    EXPECT_EQ(after.NoiseTermIncluded[1], 0);
    EXPECT_EQ(after.signalComponents[0].SignalComponentFrequency, 0.0);
    EXPECT_EQ(after.signalComponents[1].SignalComponentFrequency, 0.0);
}

TEST_F(AnalysisDefaultsTest, ANewAnalysisGivesEveryWorksheetItsDefaults) {
    // Every slot is marked, also those the reset must skip. Afterwards slots 1 and 12 read 0.0 and
    // slots 0 and 13 still read 7.0, which pins both ends of the range.
    for (SamplingSlot& slot : analysis.sampling.bySlot)
        slot.SamplingTotalUncertainty = 7.0;
    analysis.sampling[13].rows.at(4).SamplingRowCoefficient = 9.0;
    // Slots 10 and 11 lie on either side of the last module slot that is reset, so an end moved by
    // one in either direction fails one of the two label checks.
    analysis.system[11].row(3).ModuleParameterLabel = "kept";
    analysis.system[10].row(30).ModuleParameterLabel = "cleared";
    analysis.operatorWorksheet.OperatorTotalConfidence = 0.5;
    analysis.stress.StressEventName[30] = "shock";
    session.ModuleDofCalcMethod.at(13, 30) = 4;
    session.CurrentModule = 7;
    analysis.bias.BiasDofCalcSettings[1].Method = 3;
    ResetAnalysis(analysis, session, settings);
    // Digital sampling: slots 1 to 12 only.
    EXPECT_EQ(analysis.sampling[1].SamplingTotalUncertainty, 0.0);
    EXPECT_EQ(analysis.sampling[12].SamplingTotalUncertainty, 0.0);
    EXPECT_EQ(analysis.sampling[0].SamplingTotalUncertainty, 7.0);
    EXPECT_EQ(analysis.sampling[13].SamplingTotalUncertainty, 7.0);
    EXPECT_EQ(analysis.sampling[5].SamplingTotalFormat, "#,##0.0000");
    // The default coefficient is 1, not 0, so clearing the row to zeros would not be enough.
    EXPECT_EQ(analysis.sampling[1].rows.at(10).SamplingRowCoefficient, 1.0);
    EXPECT_EQ(analysis.sampling[12].rows.at(1).SamplingRowCoefficientFormat, "#,##0.0");
    EXPECT_EQ(analysis.sampling[13].rows.at(4).SamplingRowCoefficient, 9.0);
    EXPECT_EQ(analysis.sampling[3].ApertureTimeUnits, "uSec");
    EXPECT_EQ(analysis.sampling[3].NoiseFromThermalShot, -1);
    EXPECT_EQ(analysis.sampling[12].SensorReadingInPercent, -1);
    EXPECT_EQ(analysis.sampling[1].SignalPhaseUnits, "Deg");
    EXPECT_EQ(analysis.sampling[2].otherNoise.at(4).OtherNoiseLimitsFormat, "#,##0.000");
    // Operator, interfaces, computation, stress.
    EXPECT_EQ(analysis.operatorWorksheet.OperatorTotalConfidence, 0.95);
    EXPECT_EQ(analysis.operatorWorksheet.OperatorSUConfidenceFormat, "#,##0.00");
    EXPECT_EQ(analysis.operatorWorksheet.OperatorSourceIncluded[1], -1);
    EXPECT_EQ(analysis.operatorWorksheet.OperatorSourceIncluded[2], -1);
    EXPECT_EQ(analysis.interfaces.InterfaceMultiplierFormat.at(10, 30), "#,##0.00");
    EXPECT_EQ(analysis.computation.ComputationCoefficientFormat.at(12, 30), "#,##0.0000");
    EXPECT_EQ(analysis.computation.ComputationTotalFormat[1], "#,##0.0000");
    EXPECT_EQ(analysis.stress.StressEventName[30], "");
    EXPECT_EQ(analysis.stress.StressConfidenceFormat[1], "##0.00");
    EXPECT_EQ(analysis.stress.StressTotalFormat, "#,##0.000");
    // System model: slots 0 to 10; the slots after them keep their rows.
    EXPECT_EQ(analysis.system.SystemConfidence, 95.0);
    EXPECT_EQ(analysis.system.SystemOutputFormat, "#,##0.###");
    EXPECT_EQ(session.CurrentModule, 1);
    EXPECT_EQ(analysis.system[10].ModuleFactor, 1.0);
    EXPECT_EQ(analysis.system[10].row(30).ModuleParameterLabel, "");
    EXPECT_EQ(analysis.system[11].row(3).ModuleParameterLabel, "kept");
    EXPECT_EQ(analysis.system[4].row(7).ModuleWorksheetConfidence, 95.0);
    // Row 31 has a default format of its own, with three decimals; row 30 just before it has none.
    EXPECT_EQ(analysis.system[3].row(31).ModuleParameterNominalFormat, "#,##0.000");
    EXPECT_EQ(analysis.system[3].row(30).ModuleParameterNominalFormat, "#,##0");
    EXPECT_EQ(analysis.system[0].row(1).ModuleWorksheetPctUnits.at(3), "pct");
    EXPECT_EQ(analysis.system[10].row(30).ModuleWorksheetPctFormats.at(0), "##0.00");
    // Type B inputs, pop-up files, description.
    EXPECT_EQ(session.ModuleDofCalcMethod.at(13, 30), 1);
    EXPECT_EQ(analysis.environment.EnvDofCalcMethod[10], 1);
    EXPECT_EQ(session.DofCalcMethod, 1);
    EXPECT_EQ(analysis.bias.BiasDofCalcSettings[1], DofCalcSettings{});
    // The comparison above would still pass if the default of the struct itself changed, so the
    // method is also checked as a plain number.
    EXPECT_EQ(analysis.bias.BiasDofCalcSettings[1].Method, 1);
    EXPECT_EQ(analysis.system.SystemEquationFile, "(Untitled)");
    EXPECT_EQ(analysis.system.ErrorEquationZoom, 1.0f);
    EXPECT_EQ(session.DescriptionFileName, "(Untitled)");
    EXPECT_EQ(analysis.root.UserCombinedUncertaintyFormat, "#,##0.0000");
}

// Each worksheet's own values start afresh with a new analysis, each by its
// worksheet's reset, and the sampling slots outside 1 to 12 keep theirs.
TEST_F(AnalysisDefaultsTest, ANewAnalysisResetsEachWorksheetsOwnValues) {
    // One value to test: change gives it a value that is not the default, and reset tells whether
    // the default is back. Both are functions, so the value is read when they are called and not
    // when the table is built.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<bool()> reset;
    };
    Analysis& a = analysis;
    Session& s = session;
    // An entry proves something only if its change makes its own check false. The calculators take
    // method 3, for example, because a default DofCalcSettings has method 1.
    const Case cases[] = {
        {"bias calculator", [&] { a.bias.BiasDofCalcSettings[0].Method = 3; },
         [&] { return a.bias.BiasDofCalcSettings[0] == DofCalcSettings{}; }},
        {"random calculator", [&] { a.samples.DataEntryDofCalcSettings[1].Method = 3; },
         [&] { return a.samples.DataEntryDofCalcSettings[1] == DofCalcSettings{}; }},
        {"operator Type B", [&] { a.operatorWorksheet.OperatorTypeBFlag1 = 1; },
         [&] { return a.operatorWorksheet.OperatorTypeBFlag1 == 0; }},
        {"operator calculator", [&] { a.operatorWorksheet.OperatorDofCalcSettings[1].Method = 3; },
         [&] { return a.operatorWorksheet.OperatorDofCalcSettings[1] == DofCalcSettings{}; }},
        {"operator columns", [&] { a.operatorWorksheet.OperatorColumnUsed[0] = true; },
         [&] { return !a.operatorWorksheet.OperatorColumnUsed[0]; }},
        {"sampling slot 12", [&] { a.sampling[12].SamplingTotalUncertainty = 3.0; },
         [&] { return a.sampling[12].SamplingTotalUncertainty == 0.0; }},
        {"computation digits", [&] { a.computation.ComputationDecimalDigits.at(3, 4) = 6; },
         [&] { return a.computation.ComputationDecimalDigits.at(3, 4) == 0; }},
        {"computation description", [&] { a.notes.ComputationDescription.at(12, 30) = "x"; },
         [&] { return a.notes.ComputationDescription.at(12, 30).isEmpty(); }},
        {"environment Type B", [&] { a.environment.EnvTypeBFlag[10] = 1; },
         [&] { return a.environment.EnvTypeBFlag[10] == 0; }},
        {"environment calculator", [&] { a.environment.EnvDofCalcMethod[1] = 4; },
         [&] { return a.environment.EnvDofCalcMethod[1] == 1; }},
        {"stress events", [&] { a.stress.StressEventCount = 4; },
         [&] { return a.stress.StressEventCount == 0; }},
        {"stress Type B", [&] { a.stress.StressTypeBFlag[30] = 1; },
         [&] { return a.stress.StressTypeBFlag[30] == 0; }},
        {"stress spare text", [&] { s.StressMemory.spareText[5] = "x"; },
         [&] { return s.StressMemory.spareText[5].isEmpty(); }},
        {"stress degrees of freedom", [&] { s.StressMemory.degreesOfFreedomFormats[30] = "0"; },
         [&] { return s.StressMemory.degreesOfFreedomFormats[30] == "#,##0"; }},
        {"user equation", [&] { a.root.UserParameterEquation = "x+1"; },
         [&] { return a.root.UserParameterEquation.isEmpty(); }},
        {"user value", [&] { a.root.UserComputedValue = 2.0; },
         [&] { return a.root.UserComputedValue == 0.0; }},
        {"user sigmas",
         [&] { a.notes.UserSigmaAtNotes = a.root.UserSigmaAtReport = 2.0; },
         [&] { return a.notes.UserSigmaAtNotes == 0.0 && a.root.UserSigmaAtReport == 0.0; }},
    };
    // All changes come before a single reset, so the values are tested together. The checks use
    // EXPECT with the name of the case, so one run reports every value that was not reset.
    for (const Case& c : cases)
        c.change();
    // Kept out of the table because this value has to survive, while every entry in the table has
    // to be reset.
    a.sampling[13].SamplingTotalUncertainty = 5.0;
    ResetAnalysis(analysis, session, settings);
    for (const Case& c : cases)
        EXPECT_TRUE(c.reset()) << c.what;
    EXPECT_EQ(a.sampling[13].SamplingTotalUncertainty, 5.0);
}

}  // namespace

// Worksheet samples on any slot, slot 11 and 12 included: the new analysis
// they leave behind saves, and reads back without a sample.
TEST_F(AnalysisDefaultsTest, ANewAnalysisAfterModuleSamplesSaves) {
    // Slot 1 is among the module slots whose rows the reset restores; 11 and 12 lie beyond them
    // and keep row values such as labels. The sample size must read back as 0 for all three.
    for (const int slot : {1, 11, 12}) {
        SCOPED_TRACE(slot);
        settings.HomeFolder = scratch("home");
        // The fixture's objects live through the whole loop, so this clears what the previous
        // slot's pass left in them.
        ResetAnalysis(analysis, session, settings);
        analysis.system.ModuleWorksheetSampleCapacity = 3;
        // Makes room for the samples, which are numbered from 1, and must come before they are
        // filled. The capacity set above is given the same number, 3.
        analysis.system.redimSamples(3);
        analysis.system[slot].row(2).ModuleWorksheetSampleSize = 3;
        for (int k = 1; k <= 3; ++k)
            analysis.system[slot].row(2).ModuleWorksheetSamples.at(k) = 0.1 * k;
        ResetAnalysis(analysis, session, settings);
        const QString path = scratch(QStringLiteral("new-%1.vlm").arg(slot));
        ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, path));
        // Reading into a separate object keeps the values still held in analysis from passing for
        // values from the file.
        const auto read = std::make_unique<Analysis>();
        ASSERT_TRUE(ReadAnalysisFile(*read, session, settings, path));
        EXPECT_EQ(read->system[slot].row(2).ModuleWorksheetSampleSize, 0.0);
    }
}

TEST_F(AnalysisDefaultsTest, ANewAnalysisClearsTheReportChoices) {
    session.ReportSectionSelected[1] = session.ReportSectionSelected[22] = true;
    session.ReportItemSelection[0][0] = session.ReportItemSelection[30][5] =
        session.ReportItemSelection[23][1] = -1;
    analysis.report.ReportTitle = QStringLiteral("Calibration of a DMM");
    ResetAnalysis(analysis, session, settings);
    // Compares with a whole default set, so choices that were not set above are checked too.
    EXPECT_EQ(session.ReportSectionSelected, ReportSectionFlags{});
    EXPECT_EQ(session.ReportItemSelection, ReportItemChecks{});
    EXPECT_TRUE(analysis.report.ReportTitle.isEmpty());
}

TEST_F(AnalysisDefaultsTest, ReDimensioningTheReportTableEmptiesIt) {
    session.ReportTable[25][8] = QStringLiteral("kept until re-dimensioned");
    EXPECT_EQ(session.ReportTable.lastRow(), 25);
    // The arguments are the last indices, not counts: 60 and 2 give 61 rows of 3 columns. That is
    // why the loops below include both ends and why row 61 is the first one refused.
    session.ReportTable.redim(60, 2);
    EXPECT_EQ(session.ReportTable.lastRow(), 60);
    EXPECT_EQ(session.ReportTable.lastColumn(), 2);
    for (int r = 0; r <= 60; ++r)
        for (int c = 0; c <= 2; ++c)
            EXPECT_TRUE(session.ReportTable[r][c].isEmpty()) << r << "," << c;
    // A row past the end is refused, not read.
    EXPECT_THROW((void)session.ReportTable[61], std::out_of_range);
}
