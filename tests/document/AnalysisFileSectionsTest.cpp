/*
 * Checks the earlier sections of the analysis file and the diagram file that is saved beside it.
 * Some tests call one section writer and count or compare its lines; others go through a whole
 * file with readBytes and writeBack, often with a reset between, so that the values come from the
 * file. Hooks make a chosen step of a save fail, to show that the analysis and its diagram change
 * together or not at all. A hook stays in force until it is replaced, so the tests take it off
 * before the next normal save.
 */
#include "AnalysisFileFixture.h"

#include <cerrno>

#include "document/sections/EnvironmentSection.h"
#include "document/sections/ModuleCorrelationSection.h"
#include "document/sections/ReportAndSamplesSection.h"

namespace {

// Each record ends with a line break, so the last piece of the split is empty and is dropped. If
// it holds text, the writer stopped in the middle of a record and the expectation fails.
QStringList linesOf(const ItemWriter& w) {
    QStringList lines = w.text().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.takeLast(), QString());
    return lines;
}

// A module of the chain with rows 1 to last and the given paired samples.
void setModule(Analysis& analysis, int m, int last,
               const QList<std::pair<int, int>>& sampled = {}) {
    analysis.system.ModuleLastRow[m] = qint16(last);
    // These tables cover all modules at once, so they are resized with their contents kept: a call
    // for module 2 must not lose what was set for module 1.
    analysis.system.ModulePairCompensating.resizeKeep(13, 30, 30);
    analysis.system.ModulePairCounts.resizeKeep(13, 30, 30);
    analysis.system.ModuleCorrelations.resizeKeep(13, 30, 30);
    // Only pairs with i below j exist. The value spells the pair, 24 for rows 2 and 4, and goes up
    // to 29 * 10 + 30 = 320. With last at 1 the loops do nothing, as a single row has no pairs.
    for (int i = 1; i < last; ++i)
        for (int j = i + 1; j <= last; ++j)
            analysis.system.ModuleCorrelations.at(m, i, j) = i * 10 + j;
    analysis.system.ModulePairSamplesX[m].redim(30, 30, 3);
    analysis.system.ModulePairSamplesY[m].redim(30, 30, 3);
    // A sampled pair gets three samples and the compensating flag, so rows 2 and 4 are written as
    // "-1,3,24". Pairs not listed here keep the count and flag they had.
    for (const auto& [i, j] : sampled) {
        analysis.system.ModulePairCounts.at(m, i, j) = 3;
        analysis.system.ModulePairCompensating.at(m, i, j) = -1;
        for (int k = 1; k <= 3; ++k) {
            analysis.system.ModulePairSamplesX[m].at(i, j, k) = QString::number(k);
            analysis.system.ModulePairSamplesY[m].at(i, j, k) = QStringLiteral("y%1").arg(k);
        }
    }
}

// A sample of the data entry worksheet with rows grid rows.
void setSample(Analysis& analysis, int p, int rows, bool typed) {
    // The computed count and the sample count both follow rows. The typed flag decides whether the
    // cells are written: with it set, the file holds the size and none of the cells.
    analysis.samples.DataEntryComputedCount[p] = rows;
    analysis.samples.DataEntrySampleSizeTyped[p] = typed;
    analysis.samples.DataEntrySampleCount[p] = rows;
    // The four tables hold both samples, so the bound never falls below what is already there.
    // After 32767 rows for sample 1, a call with 1000 rows for sample 2 keeps 32767. The 0 covers
    // tables without any rows.
    const int bound = std::max({rows, analysis.samples.DataEntryMeasuredValues.ub1(), 0});
    for (TextTable2* t :
         {&analysis.samples.DataEntryMeasuredValues, &analysis.samples.DataEntryDeviations,
          &analysis.samples.DataEntryStdDeviations, &analysis.samples.DataEntryCellCounts})
        t->resizeKeep(2, bound);
    for (int r = 1; r <= rows; ++r) {
        // The row can be read off the value with its three decimals: row 25 gives 10.025 and row
        // 32767 gives 42.767.
        analysis.samples.DataEntryMeasuredValues.at(p, r) = QString::number(10 + r * 0.001, 'f', 3);
        analysis.samples.DataEntryDeviations.at(p, r) = QString::number(r);
        // Rows 7, 14, 21 and so on get a marked text and the others stay empty, so filled and
        // empty cells are mixed in one column.
        analysis.samples.DataEntryStdDeviations.at(p, r) =
            r % 7 ? QString() : QStringLiteral("*0.5");
        analysis.samples.DataEntryCellCounts.at(p, r) = QStringLiteral("5");
    }
}

using AnalysisFileSectionsTest = AnalysisFileTest;

// Calls the section writers one at a time on a writer in memory, so a wrong count points to one
// section and no file is involved.
TEST_F(AnalysisFileSectionsTest, TheSectionsHoldTheRecordsTheirLayoutImplies) {
    {
        SCOPED_TRACE("report cover and main table");
        ItemWriter empty;
        writeReportCoverAndMainTable(empty, analysis);
        // 21 + 182 = 203 lines while the texts are empty, since an empty text still takes one line
        // for its length of 0.
        EXPECT_EQ(linesOf(empty).size(), 21 + 13 * 14);
        EXPECT_EQ(linesOf(empty)[1], "0,0,0");

        analysis.report.ReportTitle = "Run, \"final\"";
        analysis.report.ReportLocation = "   ";  // blanks only: nothing to keep
        analysis.report.ReportSubmitter = "  Ann  ";
        analysis.report.ReportApproverDate = "\"dated\"";
        analysis.mainTable.EquipmentListCount[1] = -1;
        ItemWriter filled;
        writeReportCoverAndMainTable(filled, analysis);
        const QStringList lines = linesOf(filled);
        // Three texts are filled, the title, the submitter and the date, and each adds a line
        // after its length: 206 in all. The location of blanks adds none.
        EXPECT_EQ(lines.size(), 21 + 13 * 14 + 3);
        EXPECT_EQ(lines[1], "-1,0,0");
        // The length counts the characters of the text as they stand: the comma, the blank and
        // both quotes of the title make it 12.
        EXPECT_EQ(lines.mid(2, 2), (QStringList{"12", "Run, \"final\""}));
        EXPECT_EQ(lines[7], "0");
        // Blanks at the ends are removed before the length is taken, so seven characters become
        // "Ann" with length 3.
        EXPECT_EQ(lines.mid(8, 2), (QStringList{"3", "Ann"}));
        // A text that begins with a quote gets one more in front and none at its end.
        EXPECT_TRUE(lines.contains("\"\"dated\""));
    }
    {
        SCOPED_TRACE("environment and growth");
        ItemWriter empty;
        writeEnvironmentAndGrowth(empty, analysis);
        EXPECT_EQ(linesOf(empty).size(), 528);
        analysis.environment.EnvParamComments[1] = "drift noted";
        analysis.environment.EnvParamComments[10] = "  ";
        ItemWriter filled;
        writeEnvironmentAndGrowth(filled, analysis);
        // Both comments add a line, the one of two blanks as well. Unlike the report's texts,
        // comments are kept with their blanks.
        EXPECT_EQ(linesOf(filled).size(), 528 + 2);
        // The second growth value before the first; the third is not kept.
        analysis.bias.UGrowthValues = {95.0, 1.25, 7.0};
        ItemWriter growth;
        writeEnvironmentAndGrowth(growth, analysis);
        const QStringList g = linesOf(growth);
        // The pair is found by its distance from the end of the section, so a record added after
        // it moves this index.
        EXPECT_EQ(g.mid(g.size() - 13, 2), (QStringList{"1.25", "95"}));
        EXPECT_FALSE(g.contains("7"));
    }
    {
        SCOPED_TRACE("module with last row 4");
        analysis.system.ModuleCount = 2;
        setModule(analysis, 1, 4, {{2, 4}});
        setModule(analysis, 2, 1);
        ItemWriter out;
        DiagramCopy copy;
        writeDiagramAndModuleCorrelations(out, session, analysis, QString(), copy);
        // No diagram has been drawn and the target path is empty, so the writer must leave nothing
        // to copy.
        EXPECT_FALSE(copy.pending());
        // Four rows give 4 * 3 / 2 = 6 pairs, each written as flag, sample count and correlation.
        // Module 2 has one row and adds just its last row, 1. The three samples of the pair 2, 4
        // come after the lines of both modules.
        EXPECT_EQ(linesOf(out), (QStringList{"\"(Untitled)\"", "2", "4", "4", "0,0,12", "0,0,13",
                                             "0,0,14", "0,0,23", "-1,3,24", "0,0,34", "1",
                                             "\"1\",\"y1\"", "\"2\",\"y2\"", "\"3\",\"y3\""}));
    }
    {
        SCOPED_TRACE("samples");
        setSample(analysis, 1, 25, false);
        setSample(analysis, 2, 25, true);
        analysis.samples.DataEntryColumnCount[2] = 2;
        // Entry 0 is a placeholder: a column count of 2 goes with a list of three and adds two
        // lines.
        analysis.samples.SUHistogramValues = {0.0f, 1.5f, 2.0f};
        ItemWriter out;
        writeRandomSamples(out, analysis);
        const qsizetype perSample = 16 + 2 + 3;
        // Sample 1 writes its cells, 4 * 25 = 100 lines, and the typed sample 2 writes none. With
        // 21 lines for each sample and the histograms at 3 and 5, the total is 21 + 100 + 21 + 3 +
        // 5 + 10 = 160.
        EXPECT_EQ(linesOf(out).size(), perSample + 100 + perSample + (3 + 0) + (3 + 2) + 10);
    }
}

// Compares the fields with the values that the fixture is known to hold. The round trip tests
// cannot do this alone: a reader and a writer that swap the same two fields would still agree with
// each other.
TEST_F(AnalysisFileSectionsTest, TheRichFixtureFillsTheSections) {
    readBytes(fixture("analysis_rich.vlm"));
    ASSERT_FALSE(readFailed) << ui_->prompts.front().text.toStdString();
    EXPECT_EQ(analysis.system.SystemDiagramTitle, "/data/run one.mdr");
    // The stored title stays as the file gave it, while the session's path names the diagram that
    // is really there.
    EXPECT_EQ(session.SystemDiagramTempPath, "(Untitled)");  // no such file here
    EXPECT_EQ(analysis.system.ModuleCount, 2);
    EXPECT_EQ(analysis.system.ModulePairSampleMax, 4);
    EXPECT_EQ(analysis.system.ModuleLastRow[1], 4);
    EXPECT_EQ(analysis.system.ModuleCorrelations.at(1, 1, 2), 0.5);
    EXPECT_EQ(analysis.system.ModulePairCompensating.at(1, 3, 4), -1);
    EXPECT_EQ(analysis.system.ModuleCorrelations.at(1, 3, 4), -0.75);
    EXPECT_EQ(analysis.system.ModulePairSampleCount[1], 2);
    // A comma inside a quoted item does not end it, and quotes within the text survive as well.
    // Both matter because two samples share one line.
    EXPECT_EQ(analysis.system.ModulePairSamplesX[1].at(1, 2, 2), "x,1");
    EXPECT_EQ(analysis.system.ModulePairSamplesY[1].at(1, 2, 2), "y \"2\"");
    EXPECT_EQ(analysis.system.ModulePairSamplesY[1].at(3, 4, 1), "q");

    EXPECT_TRUE(analysis.records.SUParameter.CoverageFactorEntered);
    EXPECT_EQ(analysis.mainTable.EquipmentListCount[1], -1);
    EXPECT_EQ(analysis.report.ReportTitle, "Report, final");
    EXPECT_EQ(analysis.report.ReportLocation, "Lab 3");
    EXPECT_EQ(analysis.report.ReportSubmitter, "\"Quoted\" name");
    EXPECT_EQ(analysis.report.ReportSubmitterOrg, "");
    EXPECT_EQ(analysis.report.ReportApproverDate, "2024-05-07");
    EXPECT_EQ(analysis.report.ShowReportTitle, -1);
    EXPECT_EQ(analysis.report.ShowSignatures, (IntegerPair{0, -1}));
    EXPECT_EQ(analysis.report.ShowFileName, -1);
    EXPECT_EQ(analysis.mainTable.TestProcessUncertainty, 0.125);
    EXPECT_FALSE(analysis.mainTable.TestProcessUncertaintyIsTotal);
    EXPECT_EQ(analysis.mainTable.TestProcessLimitsFormat, "#,##0.0000");
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceStdUncertaintyDigits, 4);
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourceUnits, "mV");
    EXPECT_EQ(analysis.mainTable.rows[0].ErrorSourcePrecisionSet, -1);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceLimits, 1e20);

    EXPECT_EQ(analysis.samples.DataEntryMode[1], 3);
    EXPECT_EQ(analysis.samples.DataEntryComputedCount[1], 3);
    EXPECT_EQ(analysis.samples.DataEntrySampleMean[1], 10.0);
    EXPECT_EQ(analysis.samples.DataEntryMeasuredValues.at(1, 2), "*9.9");
    EXPECT_EQ(analysis.samples.DataEntryCellCounts.at(1, 3), "");
    EXPECT_EQ(analysis.samples.DataEntryCorrectionFactorFormat[1], "#,##0.0000");
    EXPECT_EQ(analysis.samples.DataEntryEffectivePopulation[1], 120);
    EXPECT_TRUE(analysis.samples.DataEntryTStatisticEntered[1]);
    // The typed sample sizes the cells and reads none.
    EXPECT_TRUE(analysis.samples.DataEntrySampleSizeTyped[2]);
    // Sample 1 has three rows, so the bound of 5 comes from the typed sample 2, whose cells exist
    // but stay empty.
    EXPECT_EQ(analysis.samples.DataEntryMeasuredValues.ub1(), 5);
    EXPECT_EQ(analysis.samples.DataEntryMeasuredValues.at(2, 1), "");
    EXPECT_EQ(analysis.samples.DataEntryMTEFormat, "#,##0.0000");
    EXPECT_EQ(analysis.samples.DataEntrySUFormat, "#,##0.00");
    EXPECT_EQ(analysis.samples.MTEHistogramValues, (SingleList{0.0f, 1.5f, 0.1f, 3.0f}));
    EXPECT_EQ(analysis.samples.MTEHistogramLabels[2], "Deviation");
    // No columns leave a list with just the placeholder at index 0, not an empty list.
    EXPECT_EQ(analysis.samples.SUHistogramValues, SingleList{0.0f});
    EXPECT_TRUE(analysis.samples.DataEntryOverride[1]);
    EXPECT_EQ(analysis.samples.DataEntrySampleSize[2], 12);
    EXPECT_EQ(analysis.samples.DataEntryUseComputedValue, (FlagPair{true, false}));
    EXPECT_EQ(analysis.samples.DataEntryIncludeOffset, (FlagPair{false, true}));
    EXPECT_EQ(analysis.records.ParameterBiasSign, (IntegerPair{-1, 1}));

    EXPECT_EQ(analysis.environment.EnvTotalVariance, 0.0004);
    EXPECT_EQ(analysis.environment.EnvParamName[1], "Temperature");
    EXPECT_EQ(analysis.environment.EnvParamReadingUnitsIndex[1], 2);
    EXPECT_EQ(analysis.environment.EnvCoefficientUnitsConversion[1], 2.0);
    EXPECT_EQ(analysis.environment.EnvSpecPctReading[1], 0.01);
    EXPECT_TRUE(analysis.environment.EnvParamRecompute[1]);
    EXPECT_EQ(analysis.environment.EnvCorrectionValues[2][1], -0.002);
    EXPECT_EQ(analysis.environment.EnvCorrectionDigits[2][1], 4);
    // The stored length of this comment is 18: three letters, two characters for the break and
    // thirteen for the second line with its blanks. Because the length is known, neither the break
    // nor the blanks end the text early.
    EXPECT_EQ(analysis.environment.EnvParamComments[1], "two\r\nlines, kept  ");
    EXPECT_EQ(analysis.environment.EnvParamComments[2], "\"quoted\" comment");
    EXPECT_EQ(analysis.environment.EnvSubjectValueSource[1], 2);
    EXPECT_EQ(analysis.environment.EnvParamName[2], "Humidity");
    EXPECT_EQ(analysis.environment.EnvWorkupText[3],
              "Compute the Uncertainty in the Environment Parameter Correction");
    EXPECT_EQ(analysis.environment.EnvCorrectionTotalDigits[2], 4);
    EXPECT_FALSE(analysis.mainTable.UseDefaultCombination);
    EXPECT_FALSE(analysis.mainTable.rows[1].IncludeInTotal);
    EXPECT_FALSE(analysis.mainTable.rows[11].IncludeInTotal);
    EXPECT_EQ(analysis.mainTable.DeviationUnits, "Offset");
    EXPECT_EQ(analysis.records.MTEParameter.PctOfRangeUnits, "ppm");
    EXPECT_EQ(analysis.records.SUParameter.BiasCalcTimeShown, -1.0);
    EXPECT_EQ(analysis.records.SUParameter.ReliabilityPoint, "User");
    EXPECT_EQ(analysis.records.SUBiasCalcValue, 0.5);
    EXPECT_EQ(analysis.bias.UGrowthTime, 12.0);
    // The file holds the second growth value before the first, so 1.25 belongs at index 1 and 95
    // at index 0. Reading them in index order would swap them.
    EXPECT_EQ(analysis.bias.UGrowthValues[1], 1.25);
    EXPECT_EQ(analysis.bias.UGrowthValues[0], 95.0);
    EXPECT_EQ(analysis.bias.SUInToleranceProbability, 0.9);
    EXPECT_EQ(analysis.bias.SUDistributionHalfWidth, 0.3);
    EXPECT_EQ(analysis.records.MTEParameter.ReliabilityPoint, "EOP");
    EXPECT_EQ(analysis.records.MTEBiasCalcValue, 0.75);
    EXPECT_EQ(analysis.records.MTEParameter.LimitDistribution, "Uniform");
    EXPECT_EQ(analysis.bias.MTEDistributionHalfWidth, 0.02);
}

// Uses large tables and awkward values where the fixture has small ones. The analysis is written,
// reset, read and written again, and the two texts must agree.
TEST_F(AnalysisFileSectionsTest, AFullyFilledAnalysisRoundTripsByteIdentically) {
    readBytes(fixture("analysis_rich.vlm"));
    ASSERT_FALSE(readFailed);
    // Samples at their largest sizes.
    setSample(analysis, 1, 32767, false);
    setSample(analysis, 2, 1000, false);
    // The counts are for samples 1 and 2, with index 0 unused. They have to match the histogram
    // lists below, which hold 201 and 2 entries.
    analysis.samples.DataEntryColumnCount = {0, 200, 1};
    analysis.samples.MTEHistogramValues = SingleList(201);
    // Thirds have no finite decimal form, so the equality check on the last column shows that the
    // written digits are enough to restore the same float.
    for (int c = 1; c <= 200; ++c)
        analysis.samples.MTEHistogramValues[c] = float(c) / 3.0f;
    analysis.samples.SUHistogramValues = {0.0f, 1e-30f};
    // Environment pairs with more samples than the worksheet's grid shows.
    analysis.environment.EnvironmentPairSamplesX.redim(10, 10, 45);
    analysis.environment.EnvironmentPairSamplesY.redim(10, 10, 45);
    analysis.environment.EnvironmentPairCounts.at(1, 2) = 45;
    // The count is what limits a pair: 45 samples are filled in for the pair 9, 10, but 31 belong
    // to it, so "x31" is the last one looked for.
    analysis.environment.EnvironmentPairCounts.at(9, 10) = 31;
    for (int k = 1; k <= 45; ++k) {
        analysis.environment.EnvironmentPairSamplesX.at(1, 2, k) = QString::number(k);
        analysis.environment.EnvironmentPairSamplesY.at(1, 2, k) = QString::number(-k);
        analysis.environment.EnvironmentPairSamplesX.at(9, 10, k) = QStringLiteral("x%1").arg(k);
    }
    analysis.system.ModuleCount = 10;
    // Module m has m rows, and from the second on its rows 1 and m are a sampled pair. Module 1
    // thus has no pairs at all, while module 10 takes all 30 rows, which makes 30 * 29 / 2 = 435
    // pairs.
    for (int m = 1; m <= 10; ++m)
        setModule(analysis, m, m == 10 ? 30 : m,
                  m > 1 ? QList<std::pair<int, int>>{{1, m}} : QList<std::pair<int, int>>{});
    for (int e = 1; e <= 10; ++e) {
        analysis.environment.EnvParamName[e] = QStringLiteral("Env %1").arg(e);
        analysis.environment.EnvParamComments[e] =
            e % 2 ? QStringLiteral("  both ends  \r\nsecond line") : QString();
        analysis.environment.EnvCorrectionValues[1][e] = e * 0.1;
        // Steps through the sources 0, 1 and 2, so each occurs among the ten parameters.
        analysis.environment.EnvSubjectValueSource[e] = qint16(e % 3);
    }
    analysis.report.ReportOrganization = "Lab, \"West\"";
    analysis.report.ShowFileName = -1;
    const QByteArray first = writeBack("work/first.vlm");
    ASSERT_FALSE(writeFailed);
    ResetAnalysis(analysis, session, settings);
    readBytes(first);
    ASSERT_FALSE(readFailed) << ui_->prompts.front().text.toStdString();
    EXPECT_EQ(analysis.samples.DataEntryMeasuredValues.at(1, 32767), "42.767");
    EXPECT_EQ(analysis.samples.DataEntryStdDeviations.at(2, 7), "*0.5");
    EXPECT_EQ(analysis.samples.MTEHistogramValues[200], 200.0f / 3.0f);
    EXPECT_EQ(analysis.samples.SUHistogramValues[1], 1e-30f);
    EXPECT_EQ(analysis.environment.EnvironmentPairCounts.at(1, 2), 45);
    EXPECT_EQ(analysis.environment.EnvironmentPairSamplesY.at(1, 2, 45), "-45");
    EXPECT_EQ(analysis.environment.EnvironmentPairSamplesX.at(9, 10, 31), "x31");
    EXPECT_EQ(analysis.system.ModuleLastRow[10], 30);
    // The highest pair of the fullest module: 29 * 10 + 30.
    EXPECT_EQ(analysis.system.ModuleCorrelations.at(10, 29, 30), 320.0);
    EXPECT_EQ(analysis.system.ModulePairSamplesY[10].at(1, 10, 3), "y3");
    EXPECT_EQ(analysis.environment.EnvParamComments[3], "  both ends  \r\nsecond line");
    EXPECT_EQ(analysis.report.ReportOrganization, "Lab, \"West\"");
    expectSameText(decodeWindows1252(writeBack("work/second.vlm")), decodeWindows1252(first));
}

TEST_F(AnalysisFileSectionsTest, AReadRestoresWhatTheWriterWrote) {
    // What the reader of older files changes on the way in.
    analysis.records.SUParameter.BiasOffset = 0.5;
    analysis.records.MTEParameter.BiasOffset = -0.25;
    analysis.records.ParameterBiasSign = {-1, -1};
    // An exact zero and a value very near it. For an older file the reader moves a zero mean to
    // -1e-17, but here both must come back as they were.
    analysis.samples.DataEntrySampleMean = {0.0, 0.0, 1e-18};
    analysis.samples.DataEntryMTEFormat = "#,##0.0";
    analysis.samples.DataEntrySUFormat = "#,##0.00";
    analysis.records.SUParameter.Distribution = "Student's t";
    analysis.records.SUParameter.LimitDistribution = "Normal";
    // The slots that the later sections run over are the file's alone.
    analysis.system.ModuleCount = 3;
    analysis.computation.ComputationRowCount.fill(0);
    // A single slot with rows, among slots set to zero, shows whether the counts come back in
    // their own places.
    analysis.computation.ComputationRowCount[2] = 4;
    const SlotIntegers rows = analysis.computation.ComputationRowCount;
    const QByteArray first = writeBack();
    EXPECT_EQ(analysis.system.ModuleCount, 3);
    EXPECT_EQ(analysis.computation.ComputationRowCount, rows);
    // Written twice with no read between: the bytes agree only if the first save left nothing
    // changed that the second one writes.
    EXPECT_EQ(writeBack(), first);

    ResetAnalysis(analysis, session, settings);
    readBytes(first);
    ASSERT_FALSE(readFailed);
    EXPECT_EQ(analysis.records.SUParameter.BiasOffset, 0.5);
    EXPECT_EQ(analysis.records.MTEParameter.BiasOffset, -0.25);
    EXPECT_EQ(analysis.samples.DataEntrySampleMean[1], 0.0);
    EXPECT_EQ(analysis.samples.DataEntrySampleMean[2], 1e-18);
    EXPECT_EQ(analysis.samples.DataEntryMTEFormat, "#,##0.0");
    EXPECT_EQ(analysis.samples.DataEntrySUFormat, "#,##0.00");
    EXPECT_EQ(analysis.records.SUParameter.Distribution, "Student's t");
    EXPECT_EQ(analysis.system.ModuleCount, 3);
    EXPECT_EQ(analysis.computation.ComputationRowCount, rows);
}

TEST_F(AnalysisFileSectionsTest, OlderFilesAreTakenAsTheirWritersMeantThem) {
    readBytes(fixture("analysis_v131.vlm"));
    ASSERT_FALSE(readFailed) << ui_->prompts.front().text.toStdString();
    // The version is compared as a float, since 1.31 has no exact binary form.
    EXPECT_FLOAT_EQ(analysis.mainTable.AnalysisFileVersion, 1.31f);
    // A subtracted bias was kept with the other sign.
    EXPECT_EQ(analysis.records.SUParameter.BiasOffset, -0.5);
    EXPECT_EQ(analysis.records.MTEParameter.BiasOffset, -0.25);
    // The mean is moved off zero; the display formats come the other way round.
    EXPECT_EQ(analysis.samples.DataEntrySampleMean[1], -1e-17);
    EXPECT_EQ(analysis.samples.DataEntrySampleMean[2], 2.5);
    EXPECT_EQ(analysis.samples.DataEntrySUFormat, "#,##0.0");
    EXPECT_EQ(analysis.samples.DataEntryMTEFormat, "#,##0.00");
    EXPECT_EQ(analysis.records.SUParameter.Distribution, "Normal");
    // From 1.31 on the subject value's source is taken as stored; 1.31 has no
    // file-name switch.
    EXPECT_EQ(analysis.environment.EnvSubjectValueSource[1], 0);
    EXPECT_EQ(analysis.environment.EnvSubjectValueSource[2], -1);
    EXPECT_EQ(analysis.report.ShowFileName, 0);
    EXPECT_EQ(session.SystemDiagramTempPath, "(Untitled)");

    // Before 1.29 there is no bias sign, and before 1.31 the source was a
    // flag: set for an entered value.
    analysis.report.ShowFileName = -1;
    readBytes(fixture("analysis_v120.vlm"));
    ASSERT_FALSE(readFailed) << ui_->prompts.front().text.toStdString();
    EXPECT_FLOAT_EQ(analysis.mainTable.AnalysisFileVersion, 1.2f);
    // With no sign in the file both parameters get 1, and the offset of 0.5 stays positive, unlike
    // the one read from the 1.31 fixture.
    EXPECT_EQ(analysis.records.ParameterBiasSign, (IntegerPair{1, 1}));
    EXPECT_EQ(analysis.records.SUParameter.BiasOffset, 0.5);
    // The old flag becomes one of two sources: 2 where it was set for an entered value and 1 where
    // it was not.
    EXPECT_EQ(analysis.environment.EnvSubjectValueSource[1], 2);
    EXPECT_EQ(analysis.environment.EnvSubjectValueSource[2], 1);
    // The switch was set to -1 just before this read, so the 0 shows that the reader clears it and
    // does not merely leave it alone.
    EXPECT_EQ(analysis.report.ShowFileName, 0);
}

// The diagram is renamed over its file after the analysis was: when that
// fails, the analysis goes back as it was (a new one goes), and the message
// says so; the two files never disagree.
TEST_F(AnalysisFileSectionsTest, ADiagramThatCannotFollowPutsTheAnalysisBack) {
    const QString working = settings.HomeFolder + "/Temp/tempSysGUIFile.mdr";
    const QString target = scratch("work/Run1.vlm");
    const QString beside = scratch("work/Run1.mdr");
    session.SystemDiagramTempPath = working;
    writeBytes(working, "first diagram");
    // A first save with no hook in place puts both files on disk. Its bytes are what the failed
    // save must bring back.
    const QByteArray saved = writeBack("work/Run1.vlm");
    ASSERT_EQ(fileBytes(beside), "first diagram");

    // Both the diagram and the title change before the next save, so a file that was not put back
    // would differ from its earlier contents.
    writeBytes(working, "second diagram");
    analysis.report.ReportTitle = "changed since";
    // Returning an error number makes that step fail, and 0 lets it go on. Only the commit of a
    // .mdr file is refused, so the analysis has already been renamed into place when the save
    // fails.
    const auto failDiagramRename = [](SaveStep step, const QString& path) {
        return step == SaveStep::Commit && path.endsWith(".mdr") ? EACCES : 0;
    };
    setSaveStepHook(failDiagramRename);
    ui_->prompts.clear();
    // Called directly, because writeBack expects the save to succeed.
    EXPECT_FALSE(WriteAnalysisFile(analysis, session, settings, target));
    // TearDown of AnalysisFileTest resets the failure hook but not this one. The check above is an
    // EXPECT and not an ASSERT, so this line is reached even when it fails.
    setSaveStepHook({});
    EXPECT_EQ(fileBytes(target), saved);
    EXPECT_EQ(fileBytes(beside), "first diagram");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.endsWith("The analysis file was kept as it was."))
        << ui_->prompts[0].text.toStdString();

    // A new analysis is not left without its diagram.
    setSaveStepHook(failDiagramRename);
    // Run5 does not exist yet, so there is no earlier file to put back: undoing this save means
    // removing the new analysis.
    EXPECT_FALSE(WriteAnalysisFile(analysis, session, settings, scratch("work/Run5.vlm")));
    setSaveStepHook({});
    EXPECT_FALSE(QFile::exists(scratch("work/Run5.vlm")));
    EXPECT_FALSE(QFile::exists(scratch("work/Run5.mdr")));
    EXPECT_TRUE(ui_->prompts.back().text.endsWith("The analysis file was not saved."));
}

TEST_F(AnalysisFileSectionsTest, TheDiagramIsSavedBesideTheAnalysis) {
    const QString working = settings.HomeFolder + "/Temp/tempSysGUIFile.mdr";
    const QString target = scratch("work/Run1.vlm");
    const QString beside = scratch("work/Run1.mdr");

    // No diagram file yet: no error, no copy, the path beside the target.
    session.SystemDiagramTempPath = working;
    // The working diagram is named but not on disk. The title and the file still get the path
    // beside the target, and nothing is copied.
    writeBack("work/Run1.vlm");
    EXPECT_FALSE(QFile::exists(beside));
    EXPECT_EQ(analysis.system.SystemDiagramTitle, beside);
    EXPECT_TRUE(fileBytes(target).contains(("\r\n\"" + beside + "\"\r\n").toUtf8()));

    writeBytes(working, "first diagram");
    writeBack("work/Run1.vlm");
    EXPECT_EQ(fileBytes(beside), "first diagram");
    writeBytes(working, "second diagram");
    writeBack("work/Run1.vlm");
    EXPECT_EQ(fileBytes(beside), "second diagram");

    // Opened again, the diagram is the file beside it, which a save keeps.
    ResetAnalysis(analysis, session, settings);
    // Writes the same bytes back to Run1.vlm and reads them there. The place matters, as the
    // reader looks for the diagram beside the file it opens.
    readBytes(fileBytes(target), "work/Run1.vlm");
    ASSERT_FALSE(readFailed);
    EXPECT_EQ(session.SystemDiagramTempPath, beside);
    // The diagram to copy is now the very file to copy to. The save must leave its contents intact
    // and not empty it before reading it.
    writeBack("work/Run1.vlm");
    EXPECT_EQ(fileBytes(beside), "second diagram");

    // A failed save keeps the analysis's diagram path.
    session.SystemDiagramTempPath = working;
    analysis.system.SystemDiagramTitle = "(Untitled)";
    setSaveFailureHook([](const QString& path) { return path.endsWith(".vlm"); });
    EXPECT_FALSE(WriteAnalysisFile(analysis, session, settings, scratch("work/Other.vlm")));
    setSaveFailureHook({});
    // The section writer sets the title while the text is being put together, before anything
    // reaches the disk. A failed save therefore has to set the old title back.
    EXPECT_EQ(analysis.system.SystemDiagramTitle, "(Untitled)");
    EXPECT_FALSE(QFile::exists(scratch("work/Other.vlm")));

    // A name without a folder, a file in the root folder.
    for (const auto& [t, mdr] : {std::pair<QString, QString>{"Run3.vlm", "Run3.mdr"},
                                 {"/Run3.vlm", "/Run3.mdr"},
                                 {"/data/run.4/Run3", "/data/run.4/Run3.mdr"}}) {
        // Calls the section writer alone, so these paths are worked out and no file is created at
        // them. In the last case the dot belongs to the folder run.4, so .mdr is added to Run3 and
        // the folder name stays whole.
        ItemWriter out;
        DiagramCopy copy;
        writeDiagramAndModuleCorrelations(out, session, analysis, t, copy);
        EXPECT_EQ(analysis.system.SystemDiagramTitle, mdr);
        EXPECT_EQ(copy.to, mdr);
    }

    // Without a diagram the title stands as it is.
    session.SystemDiagramTempPath = "(Untitled)";
    analysis.system.SystemDiagramTitle = "(Untitled)";
    writeBack("work/Run2.vlm");
    EXPECT_EQ(analysis.system.SystemDiagramTitle, "(Untitled)");
    EXPECT_FALSE(QFile::exists(scratch("work/Run2.mdr")));
}

// Fails the save once at the analysis and once at the diagram. In both cases the two old files
// must remain, with one prompt that ends in the reason.
TEST_F(AnalysisFileSectionsTest, AFailedSaveLeavesTheAnalysisAndItsDiagramAsTheyWere) {
    const QString target = scratch("work/Run1.vlm");
    const QString beside = scratch("work/Run1.mdr");
    writeBytes(target, "old analysis");
    writeBytes(beside, "old diagram");
    session.SystemDiagramTempPath = settings.HomeFolder + "/Temp/tempSysGUIFile.mdr";
    writeBytes(session.SystemDiagramTempPath, "new diagram");
    // Set beforehand, so that the check in the loop shows a failed save leaving the analysis
    // marked as changed.
    session.AnalysisChanged = true;
    for (const char* failing : {".vlm", ".mdr"}) {
        SCOPED_TRACE(failing);
        ui_->prompts.clear();
        setSaveFailureHook([&](const QString& path) { return path.endsWith(failing); });
        EXPECT_FALSE(WriteAnalysisFile(analysis, session, settings, target));
        setSaveFailureHook({});
        EXPECT_EQ(fileBytes(target), "old analysis");
        EXPECT_EQ(fileBytes(beside), "old diagram");
        // The whole list of files is compared, so a temporary file left behind by the failed save
        // would be noticed.
        EXPECT_EQ(QDir(scratch("work")).entryList(QDir::Files),
                  QStringList({"Run1.mdr", "Run1.vlm"}));
        EXPECT_TRUE(session.AnalysisChanged);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "File Write Error");
        EXPECT_TRUE(ui_->prompts[0].text.endsWith("\r\nNo space left on device"));
    }
    // The same save succeeds without the hook, which shows that the failures above came from the
    // hook and not from the paths or the data.
    writeBack("work/Run1.vlm");
    EXPECT_EQ(fileBytes(beside), "new diagram");
}

// A file from elsewhere may name any file as its diagram: only the diagram
// kept beside the analysis is ever read and taken along on a save, also
// when the analysis was saved in another folder or under another name and
// copied with its diagram.
TEST_F(AnalysisFileSectionsTest, OnlyTheDiagramBesideTheAnalysisIsTakenAlong) {
    QDir().mkpath(scratch("elsewhere"));
    // Two files that must not be picked up: one in another folder and one beside the analysis that
    // belongs to a different name. Their contents differ from the right diagram, so a wrong copy
    // shows in the bytes.
    writeBytes(scratch("elsewhere/private.txt"), "private");
    writeBytes(scratch("work/Other.mdr"), "another analysis's diagram");
    writeBytes(scratch("work/Sent.mdr"), "its own diagram");
    const QString beside = scratch("work/Sent.mdr");
    const struct {
        QString title;
        QString taken;  // the diagram the analysis gets
    } cases[] = {
        {scratch("elsewhere/private.txt"), beside},
        {scratch("work/Other.mdr"), beside},
        {"(Untitled)", beside},
        {"C:\\Data\\Sent.mdr", beside},
        {scratch("elsewhere/Sent.mdr"), beside},
        {"C:\\Data\\h1d.mdr", beside},
        {"/Data/SENT.MDR", beside},
        {beside, beside},
        {scratch("elsewhere/../work/Sent.mdr"), beside},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        ResetAnalysis(analysis, session, settings);
        // Without a diagram the writer leaves the title as it is. This is how a file with any
        // wanted title is made here.
        session.SystemDiagramTempPath = "(Untitled)";
        analysis.system.SystemDiagramTitle = c.title;
        writeBack("work/Sent.vlm");
        ResetAnalysis(analysis, session, settings);
        readBytes(fileBytes(scratch("work/Sent.vlm")), "work/Sent.vlm");
        ASSERT_FALSE(readFailed);
        // The title read from the file is kept for the record, but the path to the diagram comes
        // from the place and name of the analysis file.
        EXPECT_EQ(analysis.system.SystemDiagramTitle, c.title);
        EXPECT_EQ(session.SystemDiagramTempPath, c.taken);
        const bool taken = c.taken != QLatin1String("(Untitled)");
        // Removes the copy made for the previous case, so that the contents checked below must
        // come from this save.
        QFile::remove(scratch("work/Mine.mdr"));
        writeBack("work/Mine.vlm");
        EXPECT_EQ(fileBytes(scratch("work/Mine.mdr")),
                  taken ? QByteArray("its own diagram") : QByteArray());
    }
}

// Damages the fixture first by changing single items and then by cutting it short. After each
// failed read the open analysis must have the same text as before.
TEST_F(AnalysisFileSectionsTest, DamagedSectionsLeaveTheOpenAnalysisAsItWas) {
    readBytes(fixture("analysis_rich.vlm"));
    ASSERT_FALSE(readFailed);
    session.AnalysisChanged = true;
    // The whole analysis as text, so a change in any written field shows, not just in the section
    // that was damaged.
    const QString before = analysisText(analysis, session);
    const QByteArray good = fixture("analysis_rich.vlm");
    struct Case {
        QByteArray from, to;
    } cases[] = {
        // A module's last row beyond the pair bound, or beyond the rows.
        {"\"/data/run one.mdr\"\r\n2\r\n4\r\n4\r\n", "\"/data/run one.mdr\"\r\n2\r\n3\r\n4\r\n"},
        {"\"/data/run one.mdr\"\r\n2\r\n4\r\n4\r\n", "\"/data/run one.mdr\"\r\n2\r\n31\r\n4\r\n"},
        // More paired samples than the file holds.
        {"0,2,0.5", "0,2000,0.5"},
        // Sample rows and histogram columns that the file cannot hold.
        {"\r\n3\r\n3\r\n3\r\n10\r\n", "\r\n3\r\n3\r\n40000\r\n10\r\n"},
        {"\r\n3\r\n3\r\n3\r\n10\r\n", "\r\n3\r\n3\r\n30000\r\n10\r\n"},
        {"\"#,##0.0000\"\r\n3\r\n", "\"#,##0.0000\"\r\n30000\r\n"},
        // Words where numbers belong, a comment longer than the file.
        {"\"Temperature\"\r\n\"degC\"\r\n2\r\n", "\"Temperature\"\r\n\"degC\"\r\nx\r\n"},
        {"\r\n18\r\ntwo\r\n", "\r\n1800000\r\ntwo\r\n"},
        {"\r\n-1,0,0\r\n", "\r\n-1,0,#TRUE#\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.to.toStdString());
        QByteArray bytes = good;
        // Replaces each match in the file, not just the first. The assertion after it catches a
        // pattern that no longer occurs in the fixture, which would otherwise test an undamaged
        // file.
        bytes.replace(c.from, c.to);
        ASSERT_NE(bytes, good);
        ui_->prompts.clear();
        readBytes(bytes);
        EXPECT_TRUE(readFailed);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "File Read Error");
        EXPECT_EQ(analysisText(analysis, session), before);
        EXPECT_TRUE(session.AnalysisChanged);
    }
    // Cut in the new sections: after every line near their start and the
    // file's end, around each boundary of sections, and at a stride of lines
    // and inside items between.
    const qsizetype start = good.indexOf("\"/data/run one.mdr\"");
    // The offsets come from writing the open analysis, not from the fixture. They fit the fixture
    // because the writer gives a text of the same length, which the next line makes sure of.
    const QList<qsizetype> sectionEnds = sectionEndsOfTheAnalysis(analysis, session);
    ASSERT_EQ(sectionEnds.last(), good.size());
    for (const QByteArray& cut : cutsOf(good, sectionEnds, start, 250)) {
        readBytes(cut);
        // The length tells which cut was accepted, since the cuts have no names.
        EXPECT_TRUE(readFailed) << cut.size();
        EXPECT_EQ(analysisText(analysis, session), before);
    }
}

TEST_F(AnalysisFileSectionsTest, ANewAnalysisHasTheWorksheetDefaults) {
    readBytes(fixture("analysis_rich.vlm"));
    ASSERT_FALSE(readFailed);
    // The fixture's chain has two modules, so slot 12 lies outside it. The value is set before the
    // reset to see whether it stays.
    analysis.system.ModuleLastRow[12] = 5;
    ResetAnalysis(analysis, session, settings);
    EXPECT_EQ(analysis.environment.EnvParamName[1], "");
    // -1 stands for no unit chosen, since 0 would already be the first entry.
    EXPECT_EQ(analysis.environment.EnvParamReadingUnitsIndex[1], -1);
    EXPECT_EQ(analysis.environment.EnvCoefficientUnitsConversion[10], 1.0);
    EXPECT_EQ(analysis.environment.EnvParamConfidenceFormat[4], "#,##0.00");
    EXPECT_EQ(session.EnvParamDegFreedomFormat[4], "#,##0");
    EXPECT_EQ(analysis.environment.EnvTotalFormat, "#,##0.000");
    EXPECT_EQ(analysis.environment.EnvCorrectionValues[2][1], 0.0);
    EXPECT_TRUE(analysis.samples.DataEntryMeasuredValues.empty());
    EXPECT_TRUE(analysis.samples.MTEHistogramValues.isEmpty());
    EXPECT_EQ(analysis.samples.DataEntryComputedCount[1], 0);
    EXPECT_EQ(analysis.report.ReportTitle, "");
    EXPECT_EQ(analysis.report.ShowSignatures, (IntegerPair{0, 0}));
    EXPECT_FALSE(analysis.records.SUParameter.CoverageFactorEntered);
    EXPECT_EQ(analysis.system.ModuleCount, 1);
    EXPECT_EQ(analysis.system.ModuleLastRow[1], 0);
    // The slots after the chain's are not the new analysis's to reset.
    EXPECT_EQ(analysis.system.ModuleLastRow[12], 5);
    // Compares the complete text of the new analysis with a stored one, so a default that has no
    // check above is still covered.
    expectSameText(analysisText(analysis, session),
                   decodeWindows1252(fixture("analysis_defaults.vlm")));
}

}  // namespace
