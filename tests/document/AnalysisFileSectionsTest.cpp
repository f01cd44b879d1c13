#include "AnalysisFileFixture.h"

#include <cerrno>

#include "document/sections/EnvironmentSection.h"
#include "document/sections/ModuleCorrelationSection.h"
#include "document/sections/ReportAndSamplesSection.h"

namespace {

QStringList linesOf(const ItemWriter& w) {
    QStringList lines = w.text().split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.takeLast(), QString());
    return lines;
}

// A module of the chain with rows 1 to last and the given paired samples.
void setModule(int m, int last, const QList<std::pair<int, int>>& sampled = {}) {
    ModuleLastRow[m] = qint16(last);
    ModulePairCompensating.resizeKeep(13, 30, 30);
    ModulePairCounts.resizeKeep(13, 30, 30);
    ModuleCorrelations.resizeKeep(13, 30, 30);
    for (int i = 1; i < last; ++i)
        for (int j = i + 1; j <= last; ++j)
            ModuleCorrelations.at(m, i, j) = i * 10 + j;
    ModulePairSamplesX[m].redim(30, 30, 3);
    ModulePairSamplesY[m].redim(30, 30, 3);
    for (const auto& [i, j] : sampled) {
        ModulePairCounts.at(m, i, j) = 3;
        ModulePairCompensating.at(m, i, j) = -1;
        for (int k = 1; k <= 3; ++k) {
            ModulePairSamplesX[m].at(i, j, k) = QString::number(k);
            ModulePairSamplesY[m].at(i, j, k) = QStringLiteral("y%1").arg(k);
        }
    }
}

// A sample of the data entry worksheet with rows grid rows.
void setSample(int p, int rows, bool typed) {
    DataEntryComputedCount[p] = rows;
    DataEntrySampleSizeTyped[p] = typed;
    DataEntrySampleCount[p] = rows;
    const int bound = std::max({rows, DataEntryMeasuredValues.ub1(), 0});
    for (TextTable2* t : {&DataEntryMeasuredValues, &DataEntryDeviations, &DataEntryStdDeviations,
                          &DataEntryCellCounts})
        t->resizeKeep(2, bound);
    for (int r = 1; r <= rows; ++r) {
        DataEntryMeasuredValues.at(p, r) = QString::number(10 + r * 0.001, 'f', 3);
        DataEntryDeviations.at(p, r) = QString::number(r);
        DataEntryStdDeviations.at(p, r) = r % 7 ? QString() : QStringLiteral("*0.5");
        DataEntryCellCounts.at(p, r) = QStringLiteral("5");
    }
}

using AnalysisFileSectionsTest = AnalysisFileTest;

TEST_F(AnalysisFileSectionsTest, TheSectionsHoldTheRecordsTheirLayoutImplies) {
    {
        SCOPED_TRACE("report cover and main table");
        ItemWriter empty;
        writeReportCoverAndMainTable(empty, gAnalysis);
        EXPECT_EQ(linesOf(empty).size(), 21 + 13 * 14);
        EXPECT_EQ(linesOf(empty)[1], "0,0,0");

        ReportTitle = "Run, \"final\"";
        ReportLocation = "   ";  // blanks only: nothing to keep
        ReportSubmitter = "  Ann  ";
        ReportApproverDate = "\"dated\"";
        EquipmentListCount[1] = -1;
        ItemWriter filled;
        writeReportCoverAndMainTable(filled, gAnalysis);
        const QStringList lines = linesOf(filled);
        EXPECT_EQ(lines.size(), 21 + 13 * 14 + 3);
        EXPECT_EQ(lines[1], "-1,0,0");
        EXPECT_EQ(lines.mid(2, 2), (QStringList{"12", "Run, \"final\""}));
        EXPECT_EQ(lines[7], "0");
        EXPECT_EQ(lines.mid(8, 2), (QStringList{"3", "Ann"}));
        EXPECT_TRUE(lines.contains("\"\"dated\""));
    }
    {
        SCOPED_TRACE("environment and growth");
        ItemWriter empty;
        writeEnvironmentAndGrowth(empty, gAnalysis);
        EXPECT_EQ(linesOf(empty).size(), 528);
        EnvParamComments[1] = "drift noted";
        EnvParamComments[10] = "  ";
        ItemWriter filled;
        writeEnvironmentAndGrowth(filled, gAnalysis);
        EXPECT_EQ(linesOf(filled).size(), 528 + 2);
        // The second growth value before the first; the third is not kept.
        UGrowthValues = {95.0, 1.25, 7.0};
        ItemWriter growth;
        writeEnvironmentAndGrowth(growth, gAnalysis);
        const QStringList g = linesOf(growth);
        EXPECT_EQ(g.mid(g.size() - 13, 2), (QStringList{"1.25", "95"}));
        EXPECT_FALSE(g.contains("7"));
    }
    {
        SCOPED_TRACE("module with last row 4");
        ModuleCount = 2;
        setModule(1, 4, {{2, 4}});
        setModule(2, 1);
        ItemWriter out;
        DiagramCopy copy;
        writeDiagramAndModuleCorrelations(gSession, out, gAnalysis, QString(), copy);
        EXPECT_FALSE(copy.pending());
        EXPECT_EQ(linesOf(out), (QStringList{"\"(Untitled)\"", "2", "4", "4", "0,0,12", "0,0,13",
                                             "0,0,14", "0,0,23", "-1,3,24", "0,0,34", "1",
                                             "\"1\",\"y1\"", "\"2\",\"y2\"", "\"3\",\"y3\""}));
    }
    {
        SCOPED_TRACE("samples");
        setSample(1, 25, false);
        setSample(2, 25, true);
        DataEntryColumnCount[2] = 2;
        SUHistogramValues = {0.0f, 1.5f, 2.0f};
        ItemWriter out;
        writeRandomSamples(out, gAnalysis);
        const qsizetype perSample = 16 + 2 + 3;
        EXPECT_EQ(linesOf(out).size(), perSample + 100 + perSample + (3 + 0) + (3 + 2) + 10);
    }
}

TEST_F(AnalysisFileSectionsTest, TheRichFixtureFillsTheSections) {
    readBytes(fixture("analysis_rich.vlm"));
    ASSERT_FALSE(ErrorFlag) << ui_->prompts.front().text.toStdString();
    EXPECT_EQ(SystemDiagramTitle, "/data/run one.mdr");
    EXPECT_EQ(SystemDiagramTempPath, "(Untitled)");  // no such file here
    EXPECT_EQ(ModuleCount, 2);
    EXPECT_EQ(ModulePairSampleMax, 4);
    EXPECT_EQ(ModuleLastRow[1], 4);
    EXPECT_EQ(ModuleCorrelations.at(1, 1, 2), 0.5);
    EXPECT_EQ(ModulePairCompensating.at(1, 3, 4), -1);
    EXPECT_EQ(ModuleCorrelations.at(1, 3, 4), -0.75);
    EXPECT_EQ(ModulePairSampleCount[1], 2);
    EXPECT_EQ(ModulePairSamplesX[1].at(1, 2, 2), "x,1");
    EXPECT_EQ(ModulePairSamplesY[1].at(1, 2, 2), "y \"2\"");
    EXPECT_EQ(ModulePairSamplesY[1].at(3, 4, 1), "q");

    EXPECT_TRUE(SUParameter.CoverageFactorEntered);
    EXPECT_EQ(EquipmentListCount[1], -1);
    EXPECT_EQ(ReportTitle, "Report, final");
    EXPECT_EQ(ReportLocation, "Lab 3");
    EXPECT_EQ(ReportSubmitter, "\"Quoted\" name");
    EXPECT_EQ(ReportSubmitterOrg, "");
    EXPECT_EQ(ReportApproverDate, "2024-05-07");
    EXPECT_EQ(ShowReportTitle, -1);
    EXPECT_EQ(ShowSignatures, (IntegerPair{0, -1}));
    EXPECT_EQ(ShowFileName, -1);
    EXPECT_EQ(TestProcessUncertainty, 0.125);
    EXPECT_FALSE(TestProcessUncertaintyIsTotal);
    EXPECT_EQ(TestProcessLimitsFormat, "#,##0.0000");
    EXPECT_EQ(ErrorSourceStdUncertaintyDigits[0], 4);
    EXPECT_EQ(ErrorSourceUnits[0], "mV");
    EXPECT_EQ(ErrorSourcePrecisionSet[0], -1);
    EXPECT_EQ(ErrorSourceLimits[12], 1e20);

    EXPECT_EQ(DataEntryMode[1], 3);
    EXPECT_EQ(DataEntryComputedCount[1], 3);
    EXPECT_EQ(DataEntrySampleMean[1], 10.0);
    EXPECT_EQ(DataEntryMeasuredValues.at(1, 2), "*9.9");
    EXPECT_EQ(DataEntryCellCounts.at(1, 3), "");
    EXPECT_EQ(DataEntryCorrectionFactorFormat[1], "#,##0.0000");
    EXPECT_EQ(DataEntryEffectivePopulation[1], 120);
    EXPECT_TRUE(DataEntryTStatisticEntered[1]);
    // The typed sample sizes the cells and reads none.
    EXPECT_TRUE(DataEntrySampleSizeTyped[2]);
    EXPECT_EQ(DataEntryMeasuredValues.ub1(), 5);
    EXPECT_EQ(DataEntryMeasuredValues.at(2, 1), "");
    EXPECT_EQ(DataEntryMTEFormat, "#,##0.0000");
    EXPECT_EQ(DataEntrySUFormat, "#,##0.00");
    EXPECT_EQ(MTEHistogramValues, (SingleList{0.0f, 1.5f, 0.1f, 3.0f}));
    EXPECT_EQ(MTEHistogramLabels[2], "Deviation");
    EXPECT_EQ(SUHistogramValues, SingleList{0.0f});
    EXPECT_TRUE(DataEntryOverride[1]);
    EXPECT_EQ(DataEntrySampleSize[2], 12);
    EXPECT_EQ(DataEntryUseComputedValue, (FlagPair{true, false}));
    EXPECT_EQ(DataEntryIncludeOffset, (FlagPair{false, true}));
    EXPECT_EQ(ParameterBiasSign, (IntegerPair{-1, 1}));

    EXPECT_EQ(EnvTotalVariance, 0.0004);
    EXPECT_EQ(EnvParamName[1], "Temperature");
    EXPECT_EQ(EnvParamReadingUnitsIndex[1], 2);
    EXPECT_EQ(EnvCoefficientUnitsConversion[1], 2.0);
    EXPECT_EQ(EnvSpecPctReading[1], 0.01);
    EXPECT_TRUE(EnvParamRecompute[1]);
    EXPECT_EQ(EnvCorrectionValues[2][1], -0.002);
    EXPECT_EQ(EnvCorrectionDigits[2][1], 4);
    EXPECT_EQ(EnvParamComments[1], "two\r\nlines, kept  ");
    EXPECT_EQ(EnvParamComments[2], "\"quoted\" comment");
    EXPECT_EQ(EnvSubjectValueSource[1], 2);
    EXPECT_EQ(EnvParamName[2], "Humidity");
    EXPECT_EQ(EnvWorkupText[3], "Compute the Uncertainty in the Environment Parameter Correction");
    EXPECT_EQ(EnvCorrectionTotalDigits[2], 4);
    EXPECT_FALSE(UseDefaultCombination);
    EXPECT_FALSE(IncludeInTotal[1]);
    EXPECT_FALSE(IncludeInTotal[11]);
    EXPECT_EQ(DeviationUnits, "Deviation");
    EXPECT_EQ(MTEParameter.PctOfRangeUnits, "ppm");
    EXPECT_EQ(SUParameter.BiasCalcTimeShown, -1.0);
    EXPECT_EQ(SUParameter.ReliabilityPoint, "User");
    EXPECT_EQ(SUBiasCalcValue, 0.5);
    EXPECT_EQ(UGrowthTime, 12.0);
    EXPECT_EQ(UGrowthValues[1], 1.25);
    EXPECT_EQ(UGrowthValues[0], 95.0);
    EXPECT_EQ(SUInToleranceProbability, 0.9);
    EXPECT_EQ(SUDistributionHalfWidth, 0.3);
    EXPECT_EQ(MTEParameter.ReliabilityPoint, "EOP");
    EXPECT_EQ(MTEBiasCalcValue, 0.75);
    EXPECT_EQ(MTEParameter.LimitDistribution, "Uniform");
    EXPECT_EQ(MTEDistributionHalfWidth, 0.02);
}

TEST_F(AnalysisFileSectionsTest, AFullyFilledAnalysisRoundTripsByteIdentically) {
    readBytes(fixture("analysis_rich.vlm"));
    ASSERT_FALSE(ErrorFlag);
    // Samples at their largest sizes.
    setSample(1, 32767, false);
    setSample(2, 1000, false);
    DataEntryColumnCount = {0, 200, 1};
    MTEHistogramValues = SingleList(201);
    for (int c = 1; c <= 200; ++c)
        MTEHistogramValues[c] = float(c) / 3.0f;
    SUHistogramValues = {0.0f, 1e-30f};
    // Environment pairs with more samples than the worksheet's grid shows.
    EnvironmentPairSamplesX.redim(10, 10, 45);
    EnvironmentPairSamplesY.redim(10, 10, 45);
    EnvironmentPairCounts.at(1, 2) = 45;
    EnvironmentPairCounts.at(9, 10) = 31;
    for (int k = 1; k <= 45; ++k) {
        EnvironmentPairSamplesX.at(1, 2, k) = QString::number(k);
        EnvironmentPairSamplesY.at(1, 2, k) = QString::number(-k);
        EnvironmentPairSamplesX.at(9, 10, k) = QStringLiteral("x%1").arg(k);
    }
    ModuleCount = 10;
    for (int m = 1; m <= 10; ++m)
        setModule(m, m == 10 ? 30 : m,
                  m > 1 ? QList<std::pair<int, int>>{{1, m}} : QList<std::pair<int, int>>{});
    for (int e = 1; e <= 10; ++e) {
        EnvParamName[e] = QStringLiteral("Env %1").arg(e);
        EnvParamComments[e] = e % 2 ? QStringLiteral("  both ends  \r\nsecond line") : QString();
        EnvCorrectionValues[1][e] = e * 0.1;
        EnvSubjectValueSource[e] = qint16(e % 3);
    }
    ReportOrganization = "Lab, \"West\"";
    ShowFileName = -1;
    const QByteArray first = writeBack("work/first.vlm");
    ASSERT_FALSE(ErrorFlag);
    ResetAnalysis(gAnalysis, gSession, gSettings);
    readBytes(first);
    ASSERT_FALSE(ErrorFlag) << ui_->prompts.front().text.toStdString();
    EXPECT_EQ(DataEntryMeasuredValues.at(1, 32767), "42.767");
    EXPECT_EQ(DataEntryStdDeviations.at(2, 7), "*0.5");
    EXPECT_EQ(MTEHistogramValues[200], 200.0f / 3.0f);
    EXPECT_EQ(SUHistogramValues[1], 1e-30f);
    EXPECT_EQ(EnvironmentPairCounts.at(1, 2), 45);
    EXPECT_EQ(EnvironmentPairSamplesY.at(1, 2, 45), "-45");
    EXPECT_EQ(EnvironmentPairSamplesX.at(9, 10, 31), "x31");
    EXPECT_EQ(ModuleLastRow[10], 30);
    EXPECT_EQ(ModuleCorrelations.at(10, 29, 30), 320.0);
    EXPECT_EQ(ModulePairSamplesY[10].at(1, 10, 3), "y3");
    EXPECT_EQ(EnvParamComments[3], "  both ends  \r\nsecond line");
    EXPECT_EQ(ReportOrganization, "Lab, \"West\"");
    expectSameText(decodeWindows1252(writeBack("work/second.vlm")), decodeWindows1252(first));
}

TEST_F(AnalysisFileSectionsTest, AReadRestoresWhatTheWriterWrote) {
    // What the reader of older files changes on the way in.
    SUParameter.BiasOffset = 0.5;
    MTEParameter.BiasOffset = -0.25;
    ParameterBiasSign = {-1, -1};
    DataEntrySampleMean = {0.0, 0.0, 1e-18};
    DataEntryMTEFormat = "#,##0.0";
    DataEntrySUFormat = "#,##0.00";
    SUParameter.Distribution = "Student's t";
    SUParameter.LimitDistribution = "Normal";
    // The slots that the later sections run over are the file's alone.
    ModuleCount = 3;
    ComputationRowCount.fill(0);
    ComputationRowCount[2] = 4;
    const SlotIntegers rows = ComputationRowCount;
    const QByteArray first = writeBack();
    EXPECT_EQ(ModuleCount, 3);
    EXPECT_EQ(ComputationRowCount, rows);
    EXPECT_EQ(writeBack(), first);

    ResetAnalysis(gAnalysis, gSession, gSettings);
    readBytes(first);
    ASSERT_FALSE(ErrorFlag);
    EXPECT_EQ(SUParameter.BiasOffset, 0.5);
    EXPECT_EQ(MTEParameter.BiasOffset, -0.25);
    EXPECT_EQ(DataEntrySampleMean[1], 0.0);
    EXPECT_EQ(DataEntrySampleMean[2], 1e-18);
    EXPECT_EQ(DataEntryMTEFormat, "#,##0.0");
    EXPECT_EQ(DataEntrySUFormat, "#,##0.00");
    EXPECT_EQ(SUParameter.Distribution, "Student's t");
    EXPECT_EQ(ModuleCount, 3);
    EXPECT_EQ(ComputationRowCount, rows);
}

TEST_F(AnalysisFileSectionsTest, OlderFilesAreTakenAsTheirWritersMeantThem) {
    readBytes(fixture("analysis_v131.vlm"));
    ASSERT_FALSE(ErrorFlag) << ui_->prompts.front().text.toStdString();
    EXPECT_FLOAT_EQ(AnalysisFileVersion, 1.31f);
    // A subtracted bias was kept with the other sign.
    EXPECT_EQ(SUParameter.BiasOffset, -0.5);
    EXPECT_EQ(MTEParameter.BiasOffset, -0.25);
    // The mean is moved off zero; the display formats come the other way round.
    EXPECT_EQ(DataEntrySampleMean[1], -1e-17);
    EXPECT_EQ(DataEntrySampleMean[2], 2.5);
    EXPECT_EQ(DataEntrySUFormat, "#,##0.0");
    EXPECT_EQ(DataEntryMTEFormat, "#,##0.00");
    EXPECT_EQ(SUParameter.Distribution, "Normal");
    // From 1.31 on the subject value's source is taken as stored; 1.31 has no
    // file-name switch.
    EXPECT_EQ(EnvSubjectValueSource[1], 0);
    EXPECT_EQ(EnvSubjectValueSource[2], -1);
    EXPECT_EQ(ShowFileName, 0);
    EXPECT_EQ(SystemDiagramTempPath, "(Untitled)");

    // Before 1.29 there is no bias sign, and before 1.31 the source was a
    // flag: set for an entered value.
    ShowFileName = -1;
    readBytes(fixture("analysis_v120.vlm"));
    ASSERT_FALSE(ErrorFlag) << ui_->prompts.front().text.toStdString();
    EXPECT_FLOAT_EQ(AnalysisFileVersion, 1.2f);
    EXPECT_EQ(ParameterBiasSign, (IntegerPair{1, 1}));
    EXPECT_EQ(SUParameter.BiasOffset, 0.5);
    EXPECT_EQ(EnvSubjectValueSource[1], 2);
    EXPECT_EQ(EnvSubjectValueSource[2], 1);
    EXPECT_EQ(ShowFileName, 0);
}

// The diagram is renamed over its file after the analysis was: when that
// fails, the analysis goes back as it was (a new one goes), and the message
// says so; the two files never disagree.
TEST_F(AnalysisFileSectionsTest, ADiagramThatCannotFollowPutsTheAnalysisBack) {
    const QString working = HomeFolder + "/Temp/tempSysGUIFile.mdr";
    const QString target = scratch("work/Run1.vlm");
    const QString beside = scratch("work/Run1.mdr");
    SystemDiagramTempPath = working;
    writeBytes(working, "first diagram");
    const QByteArray saved = writeBack("work/Run1.vlm");
    ASSERT_EQ(fileBytes(beside), "first diagram");

    writeBytes(working, "second diagram");
    ReportTitle = "changed since";
    const auto failDiagramRename = [](SaveStep step, const QString& path) {
        return step == SaveStep::Commit && path.endsWith(".mdr") ? EACCES : 0;
    };
    setSaveStepHook(failDiagramRename);
    ui_->prompts.clear();
    EXPECT_FALSE(WriteAnalysisFile(gAnalysis, gSession, gSettings, target));
    setSaveStepHook({});
    EXPECT_TRUE(ErrorFlag);
    EXPECT_EQ(fileBytes(target), saved);
    EXPECT_EQ(fileBytes(beside), "first diagram");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.endsWith("The analysis file was kept as it was."))
        << ui_->prompts[0].text.toStdString();

    // A new analysis is not left without its diagram.
    setSaveStepHook(failDiagramRename);
    EXPECT_FALSE(WriteAnalysisFile(gAnalysis, gSession, gSettings, scratch("work/Run5.vlm")));
    setSaveStepHook({});
    EXPECT_FALSE(QFile::exists(scratch("work/Run5.vlm")));
    EXPECT_FALSE(QFile::exists(scratch("work/Run5.mdr")));
    EXPECT_TRUE(ui_->prompts.back().text.endsWith("The analysis file was not saved."));
}

TEST_F(AnalysisFileSectionsTest, TheDiagramIsSavedBesideTheAnalysis) {
    const QString working = HomeFolder + "/Temp/tempSysGUIFile.mdr";
    const QString target = scratch("work/Run1.vlm");
    const QString beside = scratch("work/Run1.mdr");

    // No diagram file yet: no error, no copy, the path beside the target.
    SystemDiagramTempPath = working;
    writeBack("work/Run1.vlm");
    EXPECT_FALSE(QFile::exists(beside));
    EXPECT_EQ(SystemDiagramTitle, beside);
    EXPECT_TRUE(fileBytes(target).contains(("\r\n\"" + beside + "\"\r\n").toUtf8()));

    writeBytes(working, "first diagram");
    writeBack("work/Run1.vlm");
    EXPECT_EQ(fileBytes(beside), "first diagram");
    writeBytes(working, "second diagram");
    writeBack("work/Run1.vlm");
    EXPECT_EQ(fileBytes(beside), "second diagram");

    // Opened again, the diagram is the file beside it, which a save keeps.
    ResetAnalysis(gAnalysis, gSession, gSettings);
    readBytes(fileBytes(target), "work/Run1.vlm");
    ASSERT_FALSE(ErrorFlag);
    EXPECT_EQ(SystemDiagramTempPath, beside);
    writeBack("work/Run1.vlm");
    EXPECT_EQ(fileBytes(beside), "second diagram");

    // A failed save keeps the analysis's diagram path.
    SystemDiagramTempPath = working;
    SystemDiagramTitle = "(Untitled)";
    setSaveFailureHook([](const QString& path) { return path.endsWith(".vlm"); });
    EXPECT_FALSE(WriteAnalysisFile(gAnalysis, gSession, gSettings, scratch("work/Other.vlm")));
    setSaveFailureHook({});
    EXPECT_EQ(SystemDiagramTitle, "(Untitled)");
    EXPECT_FALSE(QFile::exists(scratch("work/Other.vlm")));

    // A name without a folder, a file in the root folder.
    for (const auto& [t, mdr] : {std::pair<QString, QString>{"Run3.vlm", "Run3.mdr"},
                                 {"/Run3.vlm", "/Run3.mdr"},
                                 {"/data/run.4/Run3", "/data/run.4/Run3.mdr"}}) {
        ItemWriter out;
        DiagramCopy copy;
        writeDiagramAndModuleCorrelations(gSession, out, gAnalysis, t, copy);
        EXPECT_EQ(SystemDiagramTitle, mdr);
        EXPECT_EQ(copy.to, mdr);
    }

    // Without a diagram the title stands as it is.
    SystemDiagramTempPath = "(Untitled)";
    SystemDiagramTitle = "(Untitled)";
    writeBack("work/Run2.vlm");
    EXPECT_EQ(SystemDiagramTitle, "(Untitled)");
    EXPECT_FALSE(QFile::exists(scratch("work/Run2.mdr")));
}

TEST_F(AnalysisFileSectionsTest, AFailedSaveLeavesTheAnalysisAndItsDiagramAsTheyWere) {
    const QString target = scratch("work/Run1.vlm");
    const QString beside = scratch("work/Run1.mdr");
    writeBytes(target, "old analysis");
    writeBytes(beside, "old diagram");
    SystemDiagramTempPath = HomeFolder + "/Temp/tempSysGUIFile.mdr";
    writeBytes(SystemDiagramTempPath, "new diagram");
    AnalysisChanged = true;
    for (const char* failing : {".vlm", ".mdr"}) {
        SCOPED_TRACE(failing);
        ui_->prompts.clear();
        setSaveFailureHook([&](const QString& path) { return path.endsWith(failing); });
        EXPECT_FALSE(WriteAnalysisFile(gAnalysis, gSession, gSettings, target));
        setSaveFailureHook({});
        EXPECT_EQ(fileBytes(target), "old analysis");
        EXPECT_EQ(fileBytes(beside), "old diagram");
        EXPECT_EQ(QDir(scratch("work")).entryList(QDir::Files),
                  QStringList({"Run1.mdr", "Run1.vlm"}));
        EXPECT_TRUE(AnalysisChanged);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "File Write Error");
        EXPECT_TRUE(ui_->prompts[0].text.endsWith("\r\nNo space left on device"));
    }
    writeBack("work/Run1.vlm");
    EXPECT_EQ(fileBytes(beside), "new diagram");
}

// A file from elsewhere may name any file as its diagram: only the diagram
// kept beside the analysis is ever read and taken along on a save.
TEST_F(AnalysisFileSectionsTest, OnlyTheDiagramBesideTheAnalysisIsTakenAlong) {
    QDir().mkpath(scratch("elsewhere"));
    writeBytes(scratch("elsewhere/private.txt"), "private");
    writeBytes(scratch("work/Other.mdr"), "another analysis's diagram");
    writeBytes(scratch("work/Sent.mdr"), "its own diagram");
    const struct {
        QString title;
        bool taken;
    } cases[] = {
        {scratch("elsewhere/private.txt"), false},
        {scratch("work/Other.mdr"), false},
        {"C:\\Data\\Sent.mdr", false},
        {scratch("work/Sent.mdr"), true},
        {scratch("elsewhere/../work/Sent.mdr"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        ResetAnalysis(gAnalysis, gSession, gSettings);
        SystemDiagramTempPath = "(Untitled)";
        SystemDiagramTitle = c.title;
        writeBack("work/Sent.vlm");
        ResetAnalysis(gAnalysis, gSession, gSettings);
        readBytes(fileBytes(scratch("work/Sent.vlm")), "work/Sent.vlm");
        ASSERT_FALSE(ErrorFlag);
        EXPECT_EQ(SystemDiagramTitle, c.title);
        EXPECT_EQ(SystemDiagramTempPath, c.taken ? c.title : QString("(Untitled)"));
        QFile::remove(scratch("work/Mine.mdr"));
        writeBack("work/Mine.vlm");
        EXPECT_EQ(fileBytes(scratch("work/Mine.mdr")),
                  c.taken ? QByteArray("its own diagram") : QByteArray());
    }
}

TEST_F(AnalysisFileSectionsTest, DamagedSectionsLeaveTheOpenAnalysisAsItWas) {
    readBytes(fixture("analysis_rich.vlm"));
    ASSERT_FALSE(ErrorFlag);
    AnalysisChanged = true;
    const QString before = analysisText();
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
        bytes.replace(c.from, c.to);
        ASSERT_NE(bytes, good);
        ui_->prompts.clear();
        readBytes(bytes);
        EXPECT_TRUE(ErrorFlag);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "File Read Error");
        EXPECT_EQ(analysisText(), before);
        EXPECT_TRUE(AnalysisChanged);
    }
    // Cut in the new sections: after every line near their start and the
    // file's end, around each boundary of sections, and at a stride of lines
    // and inside items between.
    const qsizetype start = good.indexOf("\"/data/run one.mdr\"");
    const QList<qsizetype> sectionEnds = sectionEndsOfTheAnalysis();
    ASSERT_EQ(sectionEnds.last(), good.size());
    for (const QByteArray& cut : cutsOf(good, sectionEnds, start, 250)) {
        readBytes(cut);
        EXPECT_TRUE(ErrorFlag) << cut.size();
        EXPECT_EQ(analysisText(), before);
    }
}

TEST_F(AnalysisFileSectionsTest, ANewAnalysisHasTheWorksheetDefaults) {
    readBytes(fixture("analysis_rich.vlm"));
    ASSERT_FALSE(ErrorFlag);
    ModuleLastRow[12] = 5;
    ResetAnalysis(gAnalysis, gSession, gSettings);
    EXPECT_EQ(EnvParamName[1], "");
    EXPECT_EQ(EnvParamReadingUnitsIndex[1], -1);
    EXPECT_EQ(EnvCoefficientUnitsConversion[10], 1.0);
    EXPECT_EQ(EnvParamConfidenceFormat[4], "#,##0.00");
    EXPECT_EQ(EnvParamDegFreedomFormat[4], "#,##0");
    EXPECT_EQ(EnvTotalFormat, "#,##0.000");
    EXPECT_EQ(EnvCorrectionValues[2][1], 0.0);
    EXPECT_TRUE(DataEntryMeasuredValues.empty());
    EXPECT_TRUE(MTEHistogramValues.isEmpty());
    EXPECT_EQ(DataEntryComputedCount[1], 0);
    EXPECT_EQ(ReportTitle, "");
    EXPECT_EQ(ShowSignatures, (IntegerPair{0, 0}));
    EXPECT_FALSE(SUParameter.CoverageFactorEntered);
    EXPECT_EQ(ModuleCount, 1);
    EXPECT_EQ(ModuleLastRow[1], 0);
    // The slots after the chain's are not the new analysis's to reset.
    EXPECT_EQ(ModuleLastRow[12], 5);
    expectSameText(analysisText(), decodeWindows1252(fixture("analysis_defaults.vlm")));
}

}  // namespace
