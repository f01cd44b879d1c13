/*
 * Fills an analysis with values that differ by slot, row and sample, and checks how the later
 * sections of its file are written and read back. The fill helpers set counts and table sizes
 * before the cells, since the loops write straight into indexed tables. The tests then either
 * count the lines that a section writer puts out, or send the whole analysis through a file and
 * compare values and text. Two fixtures from older versions show what the reader derives, and
 * edited copies of the rich fixture show that a refused file changes nothing. Slots, rows and
 * samples are filled from index 1.
 */
#include <functional>

#include "AnalysisFileFixture.h"

#include "document/sections/ClosingSections.h"
#include "document/sections/SystemModelSection.h"
#include "document/sections/WorksheetSections.h"
#include "model/RootVariableTables.h"

namespace {

// Counts line ends rather than items. A text with a break of its own therefore counts once more
// for each break, and the expected totals must add those lines.
qsizetype recordsOf(const std::function<void(ItemWriter&)>& section) {
    ItemWriter w;
    section(w);
    return w.text().count(QStringLiteral("\r\n"));
}

void libraryTexts(Analysis& analysis);

// Every module slot and row holds values of its own, some rows samples.
void fillSystemModel(Analysis& analysis) {
    // The sample tables get their four places before the loops below write samples 1 to 4 of row
    // 7. The capacity field is set to the same number, as the file states a capacity that its rows
    // must not exceed.
    analysis.system.ModuleWorksheetSampleCapacity = 4;
    analysis.system.redimSamples(4);
    for (int m = 1; m <= 12; ++m) {
        analysis.system.SystemModuleTable.ModuleName[m] = QStringLiteral("Module %1").arg(m);
        analysis.system[m].ModuleEquationRtf =
            QStringLiteral("{\\rtf1\\ansi y%1 = a*x\\par\r\n}").arg(m);
        analysis.system.SystemModuleTable.ModuleOutputValue[m] = m * 1.5;
        // The slots get 1, 2, 3, 0 rows in turn, so slots 4, 8 and 12 cover the case of no rows.
        // The twelve slots hold 18 rows together.
        analysis.computation.ComputationRowCount[m] = qint16(m % 4);
        for (int r = 1; r <= 30; ++r) {
            analysis.system[m].row(r).ModuleParameterLabel = QStringLiteral("r%1.%2").arg(m).arg(r);
            // The row adds at most 0.30, so no two cells share a value. Row 30 of slot 12 holds
            // 12.3, and a value read into the wrong row or slot would be noticed.
            analysis.system[m].row(r).ModuleParameterLimits = m + r / 100.0;
            analysis.system[m].row(r).ModuleCoefficientEquationRtf =
                QStringLiteral("{\\rtf1 d%1}").arg(r);
            analysis.system[m].row(r).ModuleWorksheetImportTexts.at(20) =
                QStringLiteral("i%1").arg(r);
            analysis.system[m].row(r).ModuleRowState = r % 2 ? -1 : 0;
        }
        // The sizes 3.5 and 2.5 both lie halfway and go to the even neighbour, 4 and 2. Rounding
        // up would give 4 and 3, cutting off 3 and 2, so the pair tells these rules apart.
        analysis.system[m].row(7).ModuleWorksheetSampleSize = 3.5;  // four samples
        for (int k = 1; k <= 4; ++k) {
            analysis.system[m].row(7).ModuleWorksheetSamples.at(k) = k * 0.25;
            analysis.system[m].row(7).ModuleWorksheetSampleFlags.at(k) = qint16(k);
            analysis.system[m].row(7).ModuleWorksheetSampleTexts.at(k) = QString::number(k);
        }
        // Row 8 gets a size but no sample values here. Its two sample records are written all the
        // same, which is the 2 in the 4 + 2 of the expected count.
        analysis.system[m].row(8).ModuleWorksheetSampleSize = 2.5;  // two samples
        analysis.sampling[m].rows.at(8).SamplingRowLimits = m;
        analysis.interfaces.InterfaceCount[m] = 1;
        analysis.notes.InterfaceDescription.at(m, 1) = QStringLiteral("link %1").arg(m);
    }
    libraryTexts(analysis);
}

void libraryTexts(Analysis& analysis) {
    // The list needs its 14 entries, 0 to 13, before one of them can be assigned by index. The one
    // text that is not empty adds a single line to the section, the + 1 in the expected count.
    analysis.system.ModuleLibraryData[3] = QStringList(14);
    analysis.system.ModuleLibraryData[3][2] = QStringLiteral("library text");
}

void fillWorksheets(Analysis& analysis, Session& session) {
    analysis.stress.StressEventCount = 4;
    for (int e = 1; e <= 4; ++e) {
        analysis.stress.StressEventName[e] = QStringLiteral("Event %1").arg(e);
        analysis.stress.StressDofCalcSampleSize[e] = e;
    }
    analysis.root.RootSampleCapacity = 3;
    analysis.root.RootVariableCount = 2;
    // Both variables get their places in the tables before the loop writes to indexes 1 and 2.
    ResizeErrorSourceTables(analysis, session, 2);
    for (int i = 1; i <= 2; ++i) {
        // Clearing comes before the assignments, as it would otherwise take away what the loop has
        // just set for this variable.
        ClearErrorSourceTables(analysis, session, i);
        analysis.root.RootVariableNames[i] = QStringLiteral("x%1").arg(i);
        analysis.root.RootSampleSize[i] = 3;
        // Variable and sample can be read off the value: sample 3 of variable 2 is 2.3, which the
        // round trip looks for.
        for (int s = 1; s <= 3; ++s)
            analysis.root.RootSampleValues.at(i, s) = i + s / 10.0;
        analysis.root.RootVariableComments[i] = QStringLiteral("comment %1").arg(i);
        // Blanks at both ends and a break inside make this the hard case for a text record. The
        // round trip expects all of them back.
        analysis.root.UserVariableComments[i] =
            QStringLiteral("  notes %1\r\nsecond line  ").arg(i);
    }
    analysis.root.CurrentRootVariable = 2;
    analysis.records.SUOrdaneVariableCount = 2;
    // Four columns for two variables are the 8 lines that this specification set adds to its 5
    // fixed ones. The other set has no variables and stays at 5.
    analysis.records.SUOrdaneVariableColumns.redim(4, 2);
    analysis.records.SUOrdaneVariableColumns.at(3, 2) = QStringLiteral("1.5");
}

// Adds nothing to the shared fixture but a suite name of its own.
class AnalysisFileLaterSectionsTest : public AnalysisFileTest {};

TEST_F(AnalysisFileLaterSectionsTest, TheSectionsHoldTheRecordsTheirLayoutImplies) {
    fillSystemModel(analysis);
    fillWorksheets(analysis, session);
    analysis.system.ModuleCount = 12;
    // Header, then per slot 28 module records (one text line more for the
    // library text of slot 2), 30 rows of 57 records with their samples and
    // the input row; 630 records of states and imports per slot; the
    // computation rows; 220 sampling records per slot.
    qsizetype expected = 14 + 1;
    // Without computation rows a slot comes to 28 + 1710 + 6 + 5 + 630 + 3 + 220 = 2602 lines.
    // Twelve slots give 31224, the 18 computation rows 180 and the header with the library text
    // 15, together 31419. The breaks in the equation texts bring the total to 31431.
    for (int m = 1; m <= 12; ++m)
        expected += 28 + 30 * 57 + (4 + 2) + 5 + 630 + 3 +
                    10 * analysis.computation.ComputationRowCount[m] + 220;
    // Each module's equation text holds a line break of its own.
    EXPECT_EQ(
        recordsOf([this](ItemWriter& w) { writeSystemModelAndSampling(w, session, analysis); }),
        expected + 12);

    // 221 + 6 per stress event, two specification sets with two rows of four
    // columns, then 457 notes texts and one per root variable, each of the
    // two root notes taking two more lines.
    const qsizetype notes = 457 + 2;
    // The terms add up to 726. A filled note is written as its length and then its text, so a root
    // note with one break takes three lines where an empty note takes one.
    EXPECT_EQ(recordsOf([this](ItemWriter& w) { writeFlagsSpecificationsAndNotes(w, analysis); }),
              221 + 6 * 4 + (5 + 8) + 5 + notes + 2 * 2);
}

// The rich fixture comes first, so that fields the helpers leave alone also hold something. After
// the first write the analysis is reset and read back, and the second write must give the same
// text, which also covers fields that have no check of their own.
TEST_F(AnalysisFileLaterSectionsTest, AFullyFilledAnalysisRoundTripsByteIdentically) {
    readBytes(fixture("analysis_rich.vlm"));
    ASSERT_FALSE(readFailed);
    fillSystemModel(analysis);
    fillWorksheets(analysis, session);
    analysis.notes.MainScreenNotes =
        QStringLiteral("  starts with blanks\r\n\r\nand ends with them  ");
    analysis.notes.ErrorSourceNotes.at(13, 30) = QStringLiteral("last slot, last row");
    analysis.notes.AnalysisDescription =
        QStringLiteral("{\\rtf1\\ansi {\\fonttbl\\f0 Arial;}\r\n\\f0 \"Described\"\\par\r\n}  ");
    // A chain of ten modules; slot 11 is the system's input and has no
    // computation rows of its own.
    analysis.system.ModuleCount = 10;
    // The filler gave this slot 11 % 4 = 3 rows, so the zero has to be set after it.
    analysis.computation.ComputationRowCount[11] = 0;
    // Copies taken before the write, so that the comparison after it shows a save changing neither
    // the row counts nor the module count.
    const SlotIntegers rows = analysis.computation.ComputationRowCount;
    const qint16 modules = analysis.system.ModuleCount;
    const QByteArray first = writeBack("work/first.vlm");
    EXPECT_EQ(analysis.system.ModuleCount, modules);
    EXPECT_EQ(analysis.computation.ComputationRowCount, rows);

    ResetAnalysis(analysis, session, settings);
    readBytes(first);
    // The message is put together only when the assertion fails, so the prompt list may be empty
    // on a good read.
    ASSERT_FALSE(readFailed) << ui_->prompts.back().text.toStdString();
    EXPECT_EQ(analysis.notes.MainScreenNotes, "  starts with blanks\r\n\r\nand ends with them  ");
    EXPECT_EQ(analysis.notes.AnalysisDescription.right(3), "}  ");
    EXPECT_EQ(analysis.system[5].ModuleEquationRtf, "{\\rtf1\\ansi y5 = a*x\\par\r\n}");
    EXPECT_EQ(analysis.system[12].row(30).ModuleCoefficientEquationRtf, "{\\rtf1 d30}");
    // The last of the four samples that a size of 3.5 stands for: 4 * 0.25 = 1.0.
    EXPECT_EQ(analysis.system[9].row(7).ModuleWorksheetSamples.at(4), 1.0);
    EXPECT_EQ(analysis.system[12].row(30).ModuleWorksheetImportTexts.at(20), "i30");
    EXPECT_EQ(analysis.root.UserVariableComments[2], "  notes 2\r\nsecond line  ");
    EXPECT_EQ(analysis.root.RootVariableComments[1], "comment 1");
    EXPECT_EQ(analysis.root.RootSampleValues.at(2, 3), 2.3);
    EXPECT_EQ(analysis.root.CurrentRootVariable, 2);
    EXPECT_EQ(analysis.stress.StressEventName[4], "Event 4");
    EXPECT_EQ(analysis.notes.ErrorSourceNotes.at(13, 30), "last slot, last row");
    EXPECT_EQ(analysis.computation.ComputationRowCount, rows);
    // The modules in use: every slot of the chain has an output value.
    EXPECT_EQ(analysis.system.ModuleCount, 10);
    // Both ends of the ten-module chain, slots 0 and 11, carry the nominal value after a read. The
    // filler had put 11 * 1.5 = 16.5 into slot 11.
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleOutputValue[0],
              analysis.records.SUParameter.NominalValue);
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleOutputValue[11],
              analysis.records.SUParameter.NominalValue);
    expectSameText(decodeWindows1252(writeBack("work/second.vlm")), decodeWindows1252(first));
}

// Each case makes one count disagree with the data or with its table. The read must then fail with
// a single prompt and leave the analysis as it was, which also lets the next case start from the
// same state.
TEST_F(AnalysisFileLaterSectionsTest, CountsBeyondTheirTablesLeaveTheOpenAnalysisAsItWas) {
    const QByteArray good = fixture("analysis_rich.vlm");
    readBytes(good);
    ASSERT_FALSE(readFailed);
    const QString before = analysisText(analysis, session);
    struct Case {
        QByteArray from, to;
    };
    // Most cases raise a count. The sample cases lower a capacity instead, from 4 to 3 or from 3
    // to 1, so that rows left unchanged no longer fit, and one makes it negative. The neighbouring
    // items in each pattern pick out the place in the file.
    const Case cases[] = {
        // A module row's samples above the capacity the header gave.
        {"\"#,##0.00000\"\r\n4\r\n", "\"#,##0.00000\"\r\n3\r\n"},
        {"\"#,##0.00000\"\r\n4\r\n", "\"#,##0.00000\"\r\n-4\r\n"},
        // Computation rows, interface rows and stress events beyond 30.
        {"\r\n2\r\n\"Rounding\"", "\r\n31\r\n\"Rounding\""},
        {"\r\n2\r\n0\r\n-3\r\n", "\r\n31\r\n0\r\n-3\r\n"},
        {"\r\n2\r\n\"Shock\"", "\r\n31\r\n\"Shock\""},
        // Root variables: more than the file could hold, and a sample above
        // the capacity.
        {"\r\n3\r\n3\r\n\"/data/user.usr\"", "\r\n30000\r\n3\r\n\"/data/user.usr\""},
        {"\r\n3\r\n3\r\n\"/data/user.usr\"", "\r\n3\r\n1\r\n\"/data/user.usr\""},
        // A specification with more variables than the file holds.
        {"\"{\\rtf1 limits}\"\r\n2\r\n", "\"{\\rtf1 limits}\"\r\n30000\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.toStdString());
        QByteArray bytes = good;
        ASSERT_TRUE(bytes.contains(c.from));
        // Replaces the first match and leaves later ones alone. The assertion before it matters,
        // because indexOf gives -1 for a pattern that is not there.
        bytes.replace(bytes.indexOf(c.from), c.from.size(), c.to);
        ui_->prompts.clear();
        readBytes(bytes);
        EXPECT_TRUE(readFailed);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "File Read Error");
        EXPECT_EQ(analysisText(analysis, session), before);
    }
}

TEST_F(AnalysisFileLaterSectionsTest, OlderFilesDeriveWhatTheyLack) {
    readBytes(fixture("analysis_v120.vlm"));
    ASSERT_FALSE(readFailed) << ui_->prompts.back().text.toStdString();
    // No coverage factor in 1.20: 95 % with infinite degrees of freedom.
    EXPECT_NEAR(analysis.system[1].row(1).ModuleWorksheetCoverageFactor, 1.959963984540054, 1e-9);
    EXPECT_EQ(analysis.system[1].row(1).ModuleWorksheetCoverageFactorFormat, "#,##0.000");
    EXPECT_FALSE(analysis.system[1].row(1).ModuleWorksheetDistribution.isEmpty());
    // With the row's 9 degrees of freedom: Student's t, 2.262157 (t tables).
    EXPECT_NEAR(analysis.system[1].row(2).ModuleWorksheetCoverageFactor, 2.262157163, 1e-8);
    EXPECT_EQ(analysis.system[1].row(1).ModuleRowState, 0);

    // Read over the 1.20 analysis without a reset in between, so the values checked next must
    // replace what that file left.
    readBytes(fixture("analysis_v131.vlm"));
    ASSERT_FALSE(readFailed) << ui_->prompts.back().text.toStdString();
    // One specification note for both parameters before 1.39.
    EXPECT_EQ(analysis.notes.OrdaneNotes[0], "one note");
    EXPECT_EQ(analysis.notes.OrdaneNotes[1], "one note");
}

// The records have no names and are told apart by their order, so one item too few or too many
// would shift what follows. Checks spread from the system name to the last notes show where such a
// shift begins.
TEST_F(AnalysisFileLaterSectionsTest, TheRichFixtureFillsTheLaterSections) {
    readBytes(fixture("analysis_rich.vlm"));
    ASSERT_FALSE(readFailed);
    EXPECT_EQ(analysis.system.SystemName, "Bridge, 4-wire");
    EXPECT_EQ(analysis.system.SystemDiagramFile, "/data/sys.dgm");
    EXPECT_EQ(analysis.system.ModuleLibraryData[9][1], "lib nine");
    EXPECT_EQ(analysis.system.ModuleLibraryData[8][1], "lib eight");
    EXPECT_EQ(analysis.system[1].row(1).ModuleWorksheetFixedLimit, 0.25);
    EXPECT_EQ(analysis.system[1].row(1).ModuleWorksheetSampleTexts.at(2), "x");
    EXPECT_EQ(analysis.system[2].row(3).ModuleWorksheetSamples.at(4), 4.0);
    EXPECT_EQ(analysis.system[1].row(1).ModuleWorksheetImportTexts.at(20), "last");
    EXPECT_EQ(analysis.notes.ComputationDescription.at(1, 2), "Truncation, integer");
    EXPECT_EQ(analysis.computation.ComputationRowCount[1], 2);
    EXPECT_EQ(analysis.computation.ComputationRowCount[2], 0);
    EXPECT_EQ(analysis.computation.ComputationRowCount[5], 0);
    // Slot 12 keeps its three rows although the chain has two modules: the row counts are stored
    // for slots outside the chain too.
    EXPECT_EQ(analysis.computation.ComputationRowCount[12], 3);
    EXPECT_EQ(analysis.sampling[1].signalComponents.at(11).SignalComponentFrequency, 550.0);
    EXPECT_EQ(analysis.sampling[1].NoiseJunctionCount, 3.0);
    EXPECT_EQ(analysis.operatorWorksheet.OperatorColumnUsed, (FlagPair{true, false}));
    EXPECT_EQ(analysis.notes.InterfaceDescription.at(1, 2), "spaced  out");
    EXPECT_EQ(analysis.notes.InterfaceDescription.at(10, 1), "Last link");
    EXPECT_EQ(analysis.stress.StressEventName[2], "Vibration, 5 g");
    // The vibration event's limit was given, the shock's uncertainty.
    EXPECT_EQ(analysis.stress.StressLimitEntered[2], -1);
    EXPECT_EQ(analysis.stress.StressLimitEntered[1], 0);
    EXPECT_EQ(analysis.root.RootVariableCount, 3);
    EXPECT_EQ(analysis.root.RootScratchpadFiles[0], "/data/user.usr");
    EXPECT_EQ(analysis.root.RootVariableComments[1], "a comment");
    EXPECT_EQ(analysis.root.RootReferenceNames.at(3, 1), "Mean");
    EXPECT_EQ(analysis.root.RootSampleValues.at(1, 3), 1.6);
    EXPECT_EQ(analysis.root.RootDistribution[2], "Uniform");
    EXPECT_EQ(analysis.root.CurrentRootVariable, 2);
    EXPECT_EQ(analysis.root.UserWorksheetLabels[2], "Bridge worksheet");
    EXPECT_EQ(analysis.root.UserSigmaAtReport, 0.25);
    EXPECT_EQ(analysis.mainTable.MeasurementConfiguration, "General");
    EXPECT_TRUE(analysis.mainTable.UseEstimatedValue);
    EXPECT_TRUE(analysis.mainTable.rows[0].ErrorSourceDefined);
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceDegFreedom, 11.0);
    EXPECT_EQ(analysis.stress.StressTypeBFlag[1], -1);
    EXPECT_EQ(analysis.operatorWorksheet.OperatorTypeBFlag1, -1);
    EXPECT_EQ(analysis.stress.StressDofCalcCountTotal[1], 100);
    EXPECT_EQ(analysis.records.SUOrdaneLimitEquations[2], "SU-0.1");
    EXPECT_EQ(analysis.records.SUOrdaneVariableColumns.at(3, 2), "2");
    EXPECT_EQ(analysis.records.MTELimitDisplayDigits, 3);
    EXPECT_EQ(analysis.notes.MainScreenNotes, "Main notes,\r\nwith a break");
    EXPECT_EQ(analysis.environment.EnvironmentParameterNotes[1], "  env 1  ");
    EXPECT_EQ(analysis.root.UserVariableComments[3], "root 3");
    EXPECT_EQ(analysis.notes.OrdaneNotes[1], "Ordane MTE");
    EXPECT_EQ(analysis.notes.AnalysisDescription, "{\\rtf1\\ansi \"Description\"\\par  end }  ");
    // The chain had two modules; the end of the read counts those in use.
    EXPECT_EQ(analysis.system.ModuleCount, 2);
}

}  // namespace
