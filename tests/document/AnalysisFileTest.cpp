#include "AnalysisFileFixture.h"

#include <QCryptographicHash>
#include <QFileDevice>
#include <cerrno>
#include <memory>
#include <string_view>
#include <system_error>
#include <vector>

#include "support/StateComparison.h"
#include "support/TestSeparators.h"

namespace {

TEST_F(AnalysisFileTest, DefaultsAreWrittenAsTheHandWrittenFixture) {
    const QByteArray bytes = writeBack();
    EXPECT_TRUE(bytes.startsWith("\"ZVKVLM\",1.39\r\n"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(QString::fromLatin1(bytes), QString::fromLatin1(fixture("analysis_defaults.vlm")));
    EXPECT_FALSE(writeFailed);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(AnalysisFileTest, FixturesReadBackAndAreReproducedByteForByte) {
    for (const char* name : {"analysis_defaults.vlm", "analysis_rich.vlm"}) {
        SCOPED_TRACE(name);
        ResetAnalysis(analysis, session, settings);
        session.AnalysisChanged = true;
        readBytes(fixture(name));
        EXPECT_FALSE(readFailed);
        EXPECT_TRUE(ui_->prompts.empty());
        EXPECT_FALSE(session.AnalysisChanged);
        EXPECT_FALSE(session.ReadingFile);
        EXPECT_FLOAT_EQ(analysis.mainTable.AnalysisFileVersion, 1.39f);
        const QByteArray again = writeBack();
        expectSameText(decodeWindows1252(again), decodeWindows1252(fixture(name)));
    }
}

// Every analysis fixture read and saved again gives the bytes the writer
// gave before it was made faster (SHA-256 of those files), each as a fresh
// program opening it first saves it, whatever was read before; files of the
// earlier format are saved in the current one, with the measuring
// parameter's own nominal value and physical limit.
TEST_F(AnalysisFileTest, EveryFixtureIsSavedAgainAsTheSameBytes) {
    const struct {
        const char* name;
        const char* sha256;
    } cases[] = {
        {"analysis_defaults.vlm", "be2cbf250631d3969e594c20190620c5264bfc5ac8a5880b7cbc16b68476858d"},
        {"analysis_rich.vlm", "dc193dfa2899382af0aabbf8c4d12781e755db5135ebaef69bedee18734fff14"},
        {"analysis_summary_report.vlm", "447556ec70b76f54a072729da76db14fe0390b9c10fa46f594a212a5c75180c6"},
        {"analysis_three_modules.vlm", "8b5e199ef89a56ff1f5d5b930d7b7c2b932e07547df7c5d2f3075fd889fe57aa"},
        {"analysis_v120.vlm", "c202392594ee110c6d5eaf51f0d3cc2ff5e9a8725f08c7868a1cae2c4f32c5b3"},
        {"analysis_v131.vlm", "5c846bd8879bb2a34c55094aeffa7312dab9ec2a70bb786b4366be74e1755616"},
        {"obsolete_1.0.vlm", "7ce15583a8824d21fe4e35a3589b1048b0640478ff01e716bbf9de2b2e9e954d"},
        {"obsolete_1.01.vlm", "e1c6c8d160d3b04eb4a75a08eaf126bfc3fe22a24f2352bf59aa826c9c38d118"},
        {"obsolete_1.02.vlm", "2c401345c947554531b2f928e21a6dd3d7626d5c3133f251dcd346850ecf1c06"},
        {"obsolete_1.021.vlm", "9f90833698173e364056a2d533e97e36f6b89c2a3c51f8e7ebe0b27c8322ce73"},
        {"obsolete_1.022.vlm", "f5aa5591e0b829ad0a9eeb66449de30edd8dd70df93cd4a19c92eda53fa9e53f"},
        {"obsolete_1.023.vlm", "f209f5a38a22d7e136a8692181b6e4b9a03212f2c6983e1e635aa8ebb0989138"},
        {"obsolete_1.04.vlm", "9a2d07aa008b4a4960234f81dfd59767ae8a5fb1f5479ff412862e5dfc996078"},
        {"obsolete_1.05.vlm", "2c9270e2b418f8f9e48600dbcfdd172e9c8cf1ea2cf8126c4a8587183ee3130a"},
        {"obsolete_1.06.vlm", "978833a10b672d25c6d696b8bb81483efb7bcbdae64447a3c7a6a5f2d34a5258"},
        {"obsolete_1.07.vlm", "e1d93cd8956cd6b73b948fd02b9b19c7bbaee9a5ed43e6fa6d4aa4ddc27d5a6d"},
        {"obsolete_1.08.vlm", "e1d93cd8956cd6b73b948fd02b9b19c7bbaee9a5ed43e6fa6d4aa4ddc27d5a6d"},
        {"obsolete_1.09.vlm", "6c183fe922d54a2051be0b26b870bf1387abe2c34d329e2d3da94e323e2308e3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAnalysis(analysis, session, settings);
        ui_->prompts.clear();
        ui_->answers = {MsgAnswer::Yes};
        readBytes(fixture(c.name));
        ASSERT_FALSE(readFailed)
            << (ui_->prompts.empty() ? "" : ui_->prompts.back().text.toStdString());
        const QByteArray again = writeBack();
        EXPECT_EQ(QCryptographicHash::hash(again, QCryptographicHash::Sha256).toHex().toStdString(),
                  c.sha256);
    }
}

// The digital sampling worksheet's typed input value is kept in three
// records that files of earlier versions hold as spares: none of them reads
// as a typed input.
TEST_F(AnalysisFileTest, NoEarlierFileHoldsATypedSamplingInput) {
    for (const char* name : {"analysis_defaults.vlm", "analysis_rich.vlm",
                             "analysis_three_modules.vlm", "analysis_v120.vlm", "analysis_v131.vlm",
                             "obsolete_1.0.vlm", "obsolete_1.05.vlm", "obsolete_1.09.vlm"}) {
        SCOPED_TRACE(name);
        ResetAnalysis(analysis, session, settings);
        ui_->answers = {MsgAnswer::Yes};
        readBytes(fixture(name));
        ASSERT_FALSE(readFailed);
        for (std::size_t m = 0; m < Sampling::size(); ++m)
            EXPECT_EQ(analysis.sampling[m].SamplingInputValueEntered, 0) << m;
    }
}

TEST_F(AnalysisFileTest, RichFixtureFillsTheRecordsAndTables) {
    readBytes(fixture("analysis_rich.vlm"));
    ASSERT_FALSE(readFailed);
    EXPECT_EQ(session.AnalysisSummary.Qualifier1, QStringLiteral("Température"));
    EXPECT_EQ(session.AnalysisSummary.NominalValue, "10.000");
    EXPECT_EQ(analysis.mainTable.TotalDegreesOfFreedom, 12.5);
    EXPECT_EQ(analysis.mainTable.EnteredDegreesOfFreedom, 1e7f);
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].ItemIndex, 42);
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].Manufacturer, "Varno, Inc.");
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].Option, "Opt \"2\"");
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].RecallInterval, 12.0);
    EXPECT_TRUE(session.ParameterItem[ParameterSide::Subject].ReferenceStandard);
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].User1,
              Variant(QStringLiteral("Lab \"A\"")));
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].User2, Variant(qint16{3}));
    EXPECT_TRUE(isEmptyVariant(session.ParameterItem[ParameterSide::Subject].User3));
    EXPECT_TRUE(isNullVariant(session.ParameterItem[ParameterSide::Subject].User4));
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].RevisionDate,
              Variant(DateValue{QDate(2021, 3, 4), QTime(0, 0)}));
    EXPECT_EQ(analysis.records.SUParameter.ParameterIndex, 7);
    EXPECT_EQ(analysis.records.SUParameter.Qualifier2, QStringLiteral("±10 V"));
    EXPECT_EQ(analysis.records.SUParameter.FullScale, 1.5e7);
    EXPECT_EQ(analysis.mainTable.EnteredDegreesOfFreedom, 1e7f);
    EXPECT_EQ(analysis.records.SUParameter.LowerPctOfReading, 1e-5);
    EXPECT_EQ(analysis.records.SUParameter.CalInterval, 1.2345678901234568e17);
    EXPECT_TRUE(analysis.records.SUParameter.SingleSidedUpper);
    EXPECT_FALSE(analysis.records.SUParameter.TwoSided);
    EXPECT_EQ(analysis.records.SUParameter.UpperLimit, 10.0);
    EXPECT_EQ(analysis.records.SUParameter.User1, Variant(QStringLiteral("line one\r\nline two")));
    EXPECT_EQ(analysis.records.SUParameter.RevisionDate,
              (DateValue{QDate(2020, 1, 2), QTime(13, 14, 15)}));
    EXPECT_EQ(analysis.records.MeasurementArea, "Voltage, DC");
    EXPECT_TRUE(analysis.records.MTEParameter.BiasDataMode);
    EXPECT_EQ(session.ParameterItem[ParameterSide::Measuring].Manufacturer, "Quelmark");
    EXPECT_EQ(analysis.mainTable.MainScratchpadFile, "/data/pad one.usr");
    EXPECT_EQ(analysis.correlation.MainPairCompensating.at(0, 1), -1);
    EXPECT_EQ(analysis.correlation.MainCorrelation.at(0, 1), -0.25);
    EXPECT_EQ(analysis.correlation.MainPairSamplesY.at(0, 1, 1), "2,5");
    EXPECT_EQ(analysis.correlation.MainPairSamplesX.at(0, 1, 2), " lead");
    EXPECT_EQ(analysis.correlation.MainPairSamplesY.at(0, 1, 2), "multi\r\nline");
    EXPECT_EQ(analysis.mainTable.MeanOption[0], 3);
    EXPECT_EQ(analysis.records.ParameterAdjusted, -1);
    EXPECT_EQ(analysis.operatorWorksheet.OperatorPairData.at(2, 2), "d");
    EXPECT_EQ(analysis.root.RootVariableCount, 3);
    EXPECT_EQ(analysis.root.UserCorrelation.at(1, 3), -0.125);
    EXPECT_EQ(analysis.root.UserPairSamplesY.at(1, 2, 1), "y");
    EXPECT_EQ(analysis.mainTable.EquipmentList.at(25, 1), "f25");
    EXPECT_EQ(analysis.mainTable.EquipmentList.at(3, 1), "");
    EXPECT_EQ(analysis.system.ModuleCount, 2);
    EXPECT_TRUE(analysis.system.ModuleShown[1] && analysis.system.ModuleShown[2]);
    EXPECT_EQ(analysis.computation.ComputationCorrelations.at(1, 1, 2), 0.9);
    EXPECT_EQ(analysis.computation.ComputationPairSamplesY[12].at(1, 3, 2), "v2");
    EXPECT_EQ(analysis.environment.EnvironmentPairCompensating.at(1, 2), -1);
    EXPECT_EQ(analysis.environment.EnvironmentPairSamplesX.at(1, 2, 1), "e1");
    EXPECT_EQ(analysis.environment.EnvironmentPairSamplesX.ub2(), 1);
}

TEST_F(AnalysisFileTest, EveryFieldSetRoundTripsByteIdentically) {
    readBytes(fixture("analysis_rich.vlm"));
    ASSERT_FALSE(readFailed);
    // Texts the fixtures do not hold: blanks, quotes, line breaks, characters
    // the code page lacks.
    session.ParameterItem[ParameterSide::Subject].Description = "  \"quoted\" start ";
    session.ParameterItem[ParameterSide::Subject].Room = "two\r\nlines";
    analysis.records.SUParameter.Distribution = "say \"hi\", ok";
    analysis.records.SUParameter.AnalysisCategory = "Ωhm ✓";
    analysis.records.MTEParameter.LimitDistribution = "€ ‰ œ";
    analysis.mainTable.EquipmentList.at(7, 1) = "  padded  ";
    analysis.mainTable.TotalDegreesOfFreedom = 0.1 + 0.2;
    analysis.bias.PlotDegreesOfFreedom = 16777217.0f;
    const QByteArray first = writeBack("work/first.vlm");
    readBytes(first);
    ASSERT_FALSE(readFailed);
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].Description, "\"quoted\" start");
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].Room, "two lines");
    EXPECT_EQ(analysis.records.SUParameter.Distribution, "say \"hi\", ok");
    EXPECT_EQ(analysis.records.SUParameter.AnalysisCategory, "?hm ?");
    EXPECT_EQ(analysis.records.MTEParameter.LimitDistribution, "€ ‰ œ");
    EXPECT_EQ(analysis.mainTable.EquipmentList.at(7, 1), "  padded  ");
    EXPECT_EQ(analysis.mainTable.TotalDegreesOfFreedom, 0.1 + 0.2);
    EXPECT_EQ(analysis.bias.PlotDegreesOfFreedom, 16777217.0f);
    EXPECT_EQ(writeBack("work/second.vlm"), first);
}

TEST_F(AnalysisFileTest, TheTempFolderIsRefusedInAnyCase) {
    for (const char* folder : {"Temp", "TEMP", "temp"}) {
        SCOPED_TRACE(folder);
        ui_->prompts.clear();
        session.AnalysisChanged = true;
        const QString path = settings.HomeFolder + "/" + folder + "/a.vlm";
        EXPECT_FALSE(WriteAnalysisFile(analysis, session, settings, path));
        EXPECT_TRUE(session.AnalysisChanged);
        EXPECT_FALSE(QFile::exists(path));
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "File Erase Warning");
        EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Critical);
        EXPECT_EQ(ui_->prompts[0].text,
                  "The Velmoran 'Temp' folder is used by Velmoran for temporary file creation "
                  "and manipulation.\r\n\r\nAll files written to this folder are erased.  Please "
                  "select another location for the file you are saving.");
    }
    EXPECT_EQ(
        QDir(settings.HomeFolder + "/Temp").entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
        QStringList());
    // A folder below it and a sibling named like it are ordinary folders.
    QDir().mkpath(settings.HomeFolder + "/Temp/sub");
    QDir().mkpath(settings.HomeFolder + "Temp");
    EXPECT_TRUE(
        WriteAnalysisFile(analysis, session, settings, settings.HomeFolder + "/Temp/sub/a.vlm"));
    EXPECT_TRUE(WriteAnalysisFile(analysis, session, settings, settings.HomeFolder + "Temp/a.vlm"));
}

TEST_F(AnalysisFileTest, DamagedFilesLeaveTheOpenAnalysisAsItWas) {
    // Where the writer's groups of sections end in the file that is cut.
    const QByteArray good = fixture("analysis_defaults.vlm");
    readBytes(good);
    ASSERT_FALSE(readFailed);
    const QList<qsizetype> sectionEnds = sectionEndsOfTheAnalysis(analysis, session);
    ASSERT_EQ(sectionEnds.last(), good.size());

    readBytes(fixture("analysis_rich.vlm"));
    ASSERT_FALSE(readFailed);
    session.AnalysisChanged = true;
    const QString before = analysisText(analysis, session);
    const float version = analysis.mainTable.AnalysisFileVersion;
    // Sort keys other than a new analysis's, so that a reset of them shows.
    settings.ParameterSortKey = "Manufacturer";
    settings.ItemSortKey = "Model Number";
    const auto state = std::make_unique<ProcessState>(ProcessState{analysis, session, settings});

    // Each section's reader meets an end, without reading the whole file
    // once per line.
    QList<QByteArray> damaged = cutsOf(good, sectionEnds, 0, 250);
    QByteArray wrongMagic = good;
    wrongMagic.replace(0, 8, "\"ZVKVLX\"");
    QByteArray lowerMagic = good;
    lowerMagic.replace(0, 8, "\"zvkvlm\"");
    QByteArray notANumber = good;
    notANumber.replace("\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n", "\r\nx\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    ASSERT_NE(notANumber, good);
    damaged << QByteArray() << wrongMagic << lowerMagic << notANumber;

    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.size());
        ui_->prompts.clear();
        readBytes(bytes);
        EXPECT_TRUE(readFailed);
        EXPECT_FALSE(session.ReadingFile);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        const RecordedPrompt& p = ui_->prompts[0];
        if (bytes.startsWith("\"ZVKVLM\"")) {
            EXPECT_EQ(p.title, "File Read Error");
            EXPECT_TRUE(p.text.startsWith("Error reading analysis file\r\n" +
                                          scratch("work/in.vlm") + "\r\n\r\nError # "))
                << p.text.toStdString();
        } else if (!bytes.isEmpty()) {
            EXPECT_EQ(p.text, "Not a valid Analysis file.");
            EXPECT_EQ(p.title, scratch("work/in.vlm"));
        }
        EXPECT_EQ(analysisText(analysis, session), before);
        EXPECT_TRUE(session.AnalysisChanged);
        EXPECT_FLOAT_EQ(analysis.mainTable.AnalysisFileVersion, version);
        // Nothing else either, value by value; the read's result tells the
        // failure.
        EXPECT_EQ(differingAnalysisValues(*state, analysis), QStringList());
        EXPECT_EQ(differingSessionValues(*state, session), QStringList());
        EXPECT_EQ(differingSettingsValues(*state, settings), QStringList());
    }
}

// A good file replaces the analysis; the settings stay value by value, and so
// does what the session keeps of its windows.
TEST_F(AnalysisFileTest, AGoodFileReplacesOnlyTheAnalysis) {
    session.CurrentScreen = QStringLiteral("Main Screen");
    session.NavigatorOpen = true;
    session.EnvWorksheetOpen = true;
    settings.ThousandsSeparator = QStringLiteral(".");
    settings.DecimalSeparator = QStringLiteral(",");
    useNumberSeparatorsOf(settings);
    settings.ReportFonts[2].name = QStringLiteral("DejaVu Serif");
    const auto before = std::make_unique<ProcessState>(ProcessState{analysis, session, settings});
    readBytes(fixture("analysis_rich.vlm"));
    ASSERT_FALSE(readFailed);
    EXPECT_FALSE(differingAnalysisValues(*before, analysis).isEmpty());
    EXPECT_EQ(differingSettingsValues(*before, settings), QStringList());
    EXPECT_EQ(session.CurrentScreen, QStringLiteral("Main Screen"));
    EXPECT_TRUE(session.NavigatorOpen);
    EXPECT_TRUE(session.EnvWorksheetOpen);
}

// Bytes changed at a spread of places, and counts and numbers made huge or
// not numbers at all: a read either succeeds or fails with one message and
// leaves the open analysis as it was, and never reads past the file.
TEST_F(AnalysisFileTest, MutatedFilesGiveOneMessageAndKeepTheOpenAnalysis) {
    const QByteArray good = fixture("analysis_rich.vlm");
    const qsizetype header = good.indexOf("\r\n") + 2;
    QList<QByteArray> mutated;
    const char flips[] = {'"', ',', '\n', 'x', '\x80', '\0'};
    for (qsizetype at = header; at < good.size(); at += good.size() / 23) {
        for (const char c : flips) {
            QByteArray b = good;
            b[at] = c;
            if (b != good)
                mutated << b;
        }
    }
    // Every whole-number line in turn made huge, beyond 64 bits, or a word.
    const QList<QByteArray> lines = good.split('\n');
    qsizetype offset = 0;
    int numberLines = 0;
    for (const QByteArray& line : lines) {
        const QByteArray item = line.trimmed();
        bool whole = false;
        item.toLongLong(&whole);
        if (whole && numberLines++ % 97 == 0) {
            for (const QByteArray& to : {QByteArray("2147483647"),
                                         QByteArray("-99999999999999999999999"),
                                         QByteArray("NaN")}) {
                QByteArray b = good;
                b.replace(offset, item.size(), to);
                mutated << b;
            }
        }
        offset += line.size() + 1;
    }
    ASSERT_GT(mutated.size(), 100);

    auto openGood = [&] {
        readBytes(good);
        ASSERT_FALSE(readFailed);
        session.AnalysisChanged = true;
    };
    openGood();
    const QString before = analysisText(analysis, session);
    int failed = 0;
    for (const QByteArray& bytes : mutated) {
        ui_->prompts.clear();
        readBytes(bytes);
        if (!readFailed) {
            openGood();
            continue;
        }
        ++failed;
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "File Read Error");
        EXPECT_TRUE(ui_->prompts[0].text.contains("\r\n\r\nError # "))
            << ui_->prompts[0].text.toStdString();
        EXPECT_FALSE(session.ReadingFile);
        EXPECT_TRUE(session.AnalysisChanged);
        ASSERT_EQ(analysisText(analysis, session), before) << ui_->prompts[0].text.toStdString();
    }
    // Most changes break the file; some (a digit for a digit) need not.
    EXPECT_GT(failed, static_cast<int>(mutated.size()) / 2);
}

TEST_F(AnalysisFileTest, CountsBeyondTheirTablesAreRefused) {
    const QByteArray good = fixture("analysis_rich.vlm");
    struct Case {
        QByteArray from, to;
    } cases[] = {
        // A main pair with more samples than the declared count.
        {"\r\n2\r\n-1\r\n2\r\n-0.25\r\n", "\r\n1\r\n-1\r\n2\r\n-0.25\r\n"},
        // A module count beyond the slots, a row count beyond the pair bound.
        {"\r\n2\r\n3\r\n2\r\n0\r\n1\r\n0.9\r\n", "\r\n14\r\n3\r\n2\r\n0\r\n1\r\n0.9\r\n"},
        {"\r\n2\r\n3\r\n2\r\n0\r\n1\r\n0.9\r\n", "\r\n2\r\n1\r\n2\r\n0\r\n1\r\n0.9\r\n"},
        // A root variable count that the rest of the file cannot hold.
        {"\r\n3\r\n1\r\n0\r\n1\r\n0.5\r\n", "\r\n30000\r\n1\r\n0\r\n1\r\n0.5\r\n"},
        // An integer item out of its range.
        {"\r\n3\r\n-1\r\n1\r\n0.75\r\n", "\r\n3\r\n-1\r\n99999\r\n0.75\r\n"},
    };
    for (const Case& c : cases) {
        QByteArray bytes = good;
        bytes.replace(c.from, c.to);
        ASSERT_NE(bytes, good) << c.to.toStdString();
        ui_->prompts.clear();
        readBytes(bytes);
        EXPECT_TRUE(readFailed) << c.to.toStdString();
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].title, "File Read Error");
    }
}

TEST_F(AnalysisFileTest, AFileWithLaterSectionsReadsItsFirstOnes) {
    QByteArray bytes = fixture("analysis_rich.vlm");
    bytes += "\"System\"\r\n1\r\n";
    readBytes(bytes);
    EXPECT_FALSE(readFailed);
    EXPECT_EQ(analysis.root.RootVariableCount, 3);
}

TEST_F(AnalysisFileTest, SummaryOnlyModeReadsTheBlockAlone) {
    readBytes(fixture("analysis_rich.vlm"), "work/rich.vlm");
    ASSERT_FALSE(readFailed);
    ResetAnalysis(analysis, session, settings);
    const QString before = analysisText(analysis, session);
    session.SummaryOnlyMode = true;
    readBytes(fixture("analysis_rich.vlm"));
    EXPECT_FALSE(readFailed);
    EXPECT_EQ(session.AnalysisSummary.Manufacturer, "Varno, Inc.");
    EXPECT_EQ(session.AnalysisSummary.MeasurementArea, "Voltage, DC");
    EXPECT_FLOAT_EQ(session.SummaryFileVersion, 1.39f);
    EXPECT_EQ(analysisText(analysis, session), before);
}

TEST_F(AnalysisFileTest, OlderVersionsSkipTheItemsTheyLack) {
    // A 1.37 file's parameter records have no tolerance display flag.
    QByteArray bytes = fixture("analysis_defaults.vlm");
    bytes.replace("\"ZVKVLM\",1.39", "\"ZVKVLM\",1.37");
    const QByteArray flag = "\r\n1\r\n#TRUE#\r\n0\r\n\"#,##0\"\r\n";
    ASSERT_EQ(bytes.count(flag), 2);
    bytes.replace(flag, "\r\n1\r\n0\r\n\"#,##0\"\r\n");
    // ... and one specification note for both parameters (the empty
    // description, the last record, stays).
    ASSERT_TRUE(bytes.endsWith("0\r\n0\r\n0\r\n"));
    bytes.chop(3);
    // The last parameter worked on showed its tolerances.
    session.TransferParameter.TolDisplay = true;
    readBytes(bytes);
    EXPECT_FALSE(readFailed)
        << (ui_->prompts.empty() ? "" : ui_->prompts[0].text.toStdString());
    EXPECT_FLOAT_EQ(analysis.mainTable.AnalysisFileVersion, 1.37f);
    // The flag is a fresh program's, whatever the last parameter showed.
    EXPECT_FALSE(analysis.records.SUParameter.TolDisplay);
    EXPECT_FALSE(analysis.records.MTEParameter.TolDisplay);
    // The same file without its last item is short by one.
    bytes.chop(3);
    readBytes(bytes);
    EXPECT_TRUE(readFailed);
}

// An older file reads the same whatever parameter was worked on before it:
// the entries its version lacks take a fresh program's values, not the
// display settings that the last parameter left for the next new one.
TEST_F(AnalysisFileTest, AnOlderFileReadsTheSameWhateverWasOpenBefore) {
    QByteArray version137File = fixture("analysis_defaults.vlm");
    version137File.replace("\"ZVKVLM\",1.39", "\"ZVKVLM\",1.37");
    version137File.replace("\r\n1\r\n#TRUE#\r\n0\r\n\"#,##0\"\r\n", "\r\n1\r\n0\r\n\"#,##0\"\r\n");
    version137File.chop(3);
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {{"1.37", version137File},
                 {"analysis_v131.vlm", fixture("analysis_v131.vlm")},
                 {"analysis_v120.vlm", fixture("analysis_v120.vlm")},
                 {"obsolete_1.09.vlm", fixture("obsolete_1.09.vlm")},
                 {"obsolete_1.0.vlm", fixture("obsolete_1.0.vlm")}};
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        ResetAnalysis(analysis, session, settings);
        ui_->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
        readBytes(f.bytes);
        ASSERT_FALSE(readFailed);
        const ParameterRecord subject = analysis.records.SUParameter;
        const ParameterRecord measuring = analysis.records.MTEParameter;
        // A reference standard given by bias data, its tolerances shown and
        // its resolution increment entered, worked on last.
        ResetAnalysis(analysis, session, settings);
        session.TransferParameter.BiasDataOption = true;
        session.TransferParameter.TolDisplay = true;
        session.TransferParameter.ResolutionIncrementEntered = true;
        ui_->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
        readBytes(f.bytes);
        ASSERT_FALSE(readFailed);
        EXPECT_FALSE(analysis.records.SUParameter.BiasDataOption);
        EXPECT_FALSE(analysis.records.MTEParameter.BiasDataOption);
        EXPECT_EQ(analysis.records.SUParameter, subject);
        EXPECT_EQ(analysis.records.MTEParameter, measuring);
    }
}

TEST_F(AnalysisFileTest, AFailedWriteLeavesThePreviousFile) {
    // Each step of the save fails as the file system would fail it, for any
    // user: an existing file keeps its bytes, a new one is not created, and
    // the message names the file and the system's reason.
    const struct {
        SaveStep step;
        int error;
    } failures[] = {{SaveStep::Open, EACCES},   {SaveStep::Open, EROFS},
                    {SaveStep::Write, ENOSPC},  {SaveStep::Write, EIO},
                    {SaveStep::Commit, EACCES}, {SaveStep::Commit, EXDEV}};
    const QString target = scratch("work/keep.vlm");
    const QString fresh = scratch("work/new.vlm");
    for (const auto& f : failures) {
        for (const QString& path : {target, fresh}) {
            SCOPED_TRACE(QString("step %1, error %2, %3")
                             .arg(static_cast<int>(f.step))
                             .arg(f.error)
                             .arg(path)
                             .toStdString());
            QFile::remove(fresh);
            writeBytes(target, "previous contents\r\n");
            ui_->prompts.clear();
            session.AnalysisChanged = true;
            std::vector<SaveStep> asked;
            setSaveStepHook([&](SaveStep step, const QString& named) {
                EXPECT_EQ(named, path);
                asked.push_back(step);
                return step == f.step ? f.error : 0;
            });
            EXPECT_FALSE(WriteAnalysisFile(analysis, session, settings, path));
            setSaveStepHook({});
            EXPECT_EQ(asked.back(), f.step);
            EXPECT_TRUE(session.AnalysisChanged);
            EXPECT_EQ(fileBytes(target), "previous contents\r\n");
            EXPECT_EQ(QDir(scratch("work")).entryList(QDir::Files), QStringList{"keep.vlm"});
            ASSERT_EQ(ui_->prompts.size(), 1u);
            EXPECT_EQ(ui_->prompts[0].title, "File Write Error");
            EXPECT_TRUE(ui_->prompts[0].text.startsWith("Error writing analysis file\r\n" + path));
            EXPECT_TRUE(ui_->prompts[0].text.endsWith(
                "Error # " + QString::number(f.error) + "\r\n" +
                QString::fromStdString(std::generic_category().message(f.error))))
                << ui_->prompts[0].text.toStdString();
        }
    }
    // The same save goes through once nothing fails.
    ui_->prompts.clear();
    EXPECT_TRUE(WriteAnalysisFile(analysis, session, settings, target));
    EXPECT_NE(fileBytes(target), "previous contents\r\n");
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_TRUE(ui_->prompts.empty());
    writeBytes(target, "previous contents\r\n");
    session.AnalysisChanged = true;

    // A folder that cannot be written to, where the rights hold (not for root).
    QFile::setPermissions(scratch("work"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool rootIgnoresRights = QFile(scratch("work/probe")).open(QIODevice::WriteOnly);
    if (!rootIgnoresRights) {
        ui_->prompts.clear();
        EXPECT_FALSE(WriteAnalysisFile(analysis, session, settings, target));
        EXPECT_TRUE(session.AnalysisChanged);
        EXPECT_EQ(fileBytes(target), "previous contents\r\n");
        EXPECT_EQ(ui_->prompts.size(), 1u);
    }
    QFile::setPermissions(scratch("work"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile::remove(scratch("work/probe"));

    // A count outside its table fails the same way.
    ui_->prompts.clear();
    analysis.correlation.MainPairCounts.at(2, 3) = 5;
    EXPECT_FALSE(WriteAnalysisFile(analysis, session, settings, target));
    EXPECT_EQ(fileBytes(target), "previous contents\r\n");
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_EQ(analysis.system.ModuleCount, 1);
}

// What a read gives, a save and a second read give again: the module count
// of the file stays, and a slot of the chain beyond it counts for nothing.
TEST_F(AnalysisFileTest, AReadOfTheSavedFileGivesTheSameAnalysis) {
    analysis.system.ModuleCount = 1;
    analysis.system.SystemModuleTable.ModuleOutputValue[6] = 2.5;
    analysis.system.SystemModuleTable.ModuleOutputUncertainty[7] = 0.5;
    const QByteArray straySlots = writeBack("work/stray.vlm");
    ResetAnalysis(analysis, session, settings);
    for (const char* name : {"analysis_defaults.vlm", "analysis_rich.vlm", "analysis_v120.vlm",
                             "analysis_v131.vlm", "stray slots"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes =
            std::string_view(name) == "stray slots" ? straySlots : fixture(name);
        ResetAnalysis(analysis, session, settings);
        readBytes(bytes);
        ASSERT_FALSE(readFailed);
        // As the save leaves it: the save fills out the tables it writes
        // (the module library lists of files before 1.34, say).
        const QByteArray saved = writeBack();
        const Analysis first = analysis;
        ResetAnalysis(analysis, session, settings);
        readBytes(saved);
        ASSERT_FALSE(readFailed);
        QStringList differing = differingAnalysisValues(analysis, first);
        // The saved file is of the current version.
        differing.removeAll(QStringLiteral("AnalysisFileVersion"));
        EXPECT_TRUE(differing.isEmpty()) << differing.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(writeBack(), saved);
    }
    EXPECT_EQ(analysis.system.ModuleCount, 1);
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleOutputValue[6], 0.0);
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleOutputUncertainty[7], 0.0);
}

// The measuring parameter's store carries the subject's nominal value with its
// physical limit moved onto it; what was entered as the measuring parameter's
// own nominal value (its test point) and physical limit comes back from the
// file, and the reopened analysis is moved again as before the save.
TEST_F(AnalysisFileTest, TheMeasuringTestPointSurvivesASaveAndAReopening) {
    const struct {
        const char* name;
        double testPoint;
        double physicalLimit;
        const char* units;
    } cases[] = {
        {"a test point beside the subject's nominal value", 10.5, 12.0, "V"},
        {"a test point of 0", 0.0, 0.0, "V"},
        {"a test point below zero", -2.25, -1.0, "V"},
        {"a test point in units of its own", 10000.0, 12000.0, "mV"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetAnalysis(analysis, session, settings);
        ParameterRecords& records = analysis.records;
        records.SUParameter.NominalValue = 10.0;
        records.SUParameter.NominalValueFormat = "#,##0.0";
        records.SUParameter.NominalUnits = "V";
        // As the measuring template's OK leaves them.
        records.MTEParameter.NominalUnits = session.MTETestPointUnits = c.units;
        session.MTETestPoint = c.testPoint;
        session.MTETestPointFormat = "#,##0.00";
        session.MTETestPointPhysicalLimit = c.physicalLimit;
        session.MTETestPointPhysicalLimitFormat = "#,##0.000";
        records.MTEParameter.PhysicalLimitFormat = "#,##0.000";
        RecomputeAfterLoad(analysis, session, settings);
        ASSERT_EQ(records.MTEParameter.NominalValue, 10.0);
        ASSERT_EQ(records.MTEParameter.PhysicalLimit, c.physicalLimit - c.testPoint + 10.0);

        const QByteArray saved = writeBack();
        const ParameterRecords before = records;
        ResetAnalysis(analysis, session, settings);
        readBytes(saved);
        ASSERT_FALSE(readFailed);
        EXPECT_EQ(session.MTETestPoint, c.testPoint);
        EXPECT_EQ(session.MTETestPointPhysicalLimit, c.physicalLimit);
        EXPECT_EQ(records.MTEParameter.NominalUnits, c.units);
        RecomputeAfterLoad(analysis, session, settings);
        EXPECT_EQ(session.MTETestPoint, c.testPoint);
        EXPECT_EQ(session.MTETestPointUnits, c.units);
        EXPECT_EQ(session.MTETestPointFormat, "#,##0.00");
        EXPECT_EQ(session.MTETestPointPhysicalLimit, c.physicalLimit);
        EXPECT_EQ(session.MTETestPointPhysicalLimitFormat, "#,##0.000");
        EXPECT_TRUE(records == before);
        EXPECT_EQ(records.MTEParameter.NominalValue, 10.0);
        EXPECT_EQ(records.MTEParameter.PhysicalLimit, c.physicalLimit - c.testPoint + 10.0);
        EXPECT_EQ(writeBack(), saved);
    }
}

TEST_F(AnalysisFileTest, PairTablesFollowTheRootVariableCount) {
    analysis.root.RootVariableCount = 2;
    analysis.root.UserPairCounts.redim(2, 2);
    analysis.root.UserCorrelation.redim(2, 2);
    analysis.root.UserPairCompensating.redim(2, 2);
    analysis.root.UserCorrelation.at(1, 2) = 0.5;
    analysis.root.RootVariableCount = 3;  // a row added before the save
    writeBack();
    EXPECT_EQ(analysis.root.UserCorrelation.ub0(), 3);
    EXPECT_EQ(analysis.root.UserCorrelation.at(1, 2), 0.5);
    EXPECT_EQ(analysis.root.UserCorrelation.at(1, 3), 0.0);
}

}  // namespace
