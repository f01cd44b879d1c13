// New, Open, Open recent, Save and Save As with the user's answers scripted,
// and the recomputation of an opened analysis.
#include <QDir>
#include <QFile>
#include <cmath>

#include "AnalysisFileFixture.h"
#include "document/MainTableComputations.h"
#include "document/RecentFiles.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "support/StateComparison.h"

namespace {

class AnalysisDocumentTest : public AnalysisFileTest {
protected:
    void SetUp() override {
        AnalysisFileTest::SetUp();
        NewAnalysis(analysis, session, settings);
        ui_->prompts.clear();
        writeBytes(scratch("work/a.vlm"), fixture("analysis_rich.vlm"));
        writeBytes(scratch("work/b.vlm"), fixture("analysis_defaults.vlm"));
    }
    // An analysis named a.vlm with unsaved changes, as if opened and edited.
    void openEditedA() {
        ui_->fileAnswers = {scratch("work/a.vlm")};
        ASSERT_EQ(OpenAnalysis(analysis, session, settings), FileOutcome::Done);
        analysis.report.ReportTitle = "edited";
        session.AnalysisChanged = true;
        ui_->prompts.clear();
    }
    const RecordedPrompt* saveQuestion() {
        for (const RecordedPrompt& p : ui_->prompts) {
            if (p.title == "Save Analysis Results")
                return &p;
        }
        return nullptr;
    }
};

TEST_F(AnalysisDocumentTest, OpenReadsTheChosenFileAndNamesTheAnalysis) {
    session.StartupAnalysisCreated = true;
    settings.AnalysisFilesFolder = scratch("work");
    session.AnalysisFileFolder = "/elsewhere";
    ui_->fileAnswers = {scratch("work/a.vlm")};
    EXPECT_EQ(OpenAnalysis(analysis, session, settings), FileOutcome::Done);
    EXPECT_EQ(session.AnalysisFileName, "a.vlm");
    EXPECT_EQ(session.AnalysisFileFolder, scratch("work"));
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_FALSE(session.AnalysisLoading);
    EXPECT_FALSE(session.StartupAnalysisCreated);
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].Manufacturer.trimmed(), "Varno, Inc.");
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Open Analysis File");
    EXPECT_EQ(ui_->fileRequests[0].filter, "Analysis Files (*.vlm)|*.vlm");
    // The first Open after a start without a file starts in the analysis folder.
    EXPECT_EQ(ui_->fileRequests[0].folder, scratch("work"));
    // An untitled analysis was replaced: nothing enters the recent list.
    EXPECT_EQ(settings.RecentFiles[1], "");

    // The next Open starts in the folder of the open analysis and puts it on the list.
    ui_->fileAnswers = {scratch("work/b.vlm")};
    OpenAnalysis(analysis, session, settings);
    EXPECT_EQ(ui_->fileRequests[1].folder, scratch("work"));
    EXPECT_EQ(session.AnalysisFileName, "b.vlm");
    EXPECT_EQ(settings.RecentFiles[1], scratch("work/a.vlm"));
    EXPECT_EQ(GetProfileString("FileNameList", "FileList1", "", 255), scratch("work/a.vlm"));
}

TEST_F(AnalysisDocumentTest, TheSaveQuestionOfNewAndOpen) {
    struct Case {
        const char* command;
        MsgAnswer answer;
        bool replaced;  // the analysis gave way to another
        bool saved;     // a.vlm was written again
    } cases[] = {
        {"new", MsgAnswer::Cancel, false, false}, {"new", MsgAnswer::No, true, false},
        {"new", MsgAnswer::Yes, true, true},      {"open", MsgAnswer::Cancel, false, false},
        {"open", MsgAnswer::No, true, false},     {"open", MsgAnswer::Yes, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + std::to_string(int(c.answer)));
        session.AnalysisChanged = false;
        writeBytes(scratch("work/a.vlm"), fixture("analysis_rich.vlm"));
        openEditedA();
        ui_->answers = {c.answer};
        ui_->fileAnswers = {scratch("work/b.vlm")};
        const bool replaced = std::string(c.command) == "new"
                                  ? NewAnalysis(analysis, session, settings)
                                  : OpenAnalysis(analysis, session, settings) == FileOutcome::Done;
        const RecordedPrompt* q = saveQuestion();
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->text, "Save changes to a.vlm?");
        EXPECT_EQ(q->buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(replaced, c.replaced);
        EXPECT_EQ(analysis.report.ReportTitle == "edited", !c.replaced);
        EXPECT_EQ(session.AnalysisChanged, !c.replaced);
        EXPECT_EQ(session.AnalysisFileName, !c.replaced           ? "a.vlm"
                                            : c.command[0] == 'n' ? "(Untitled)"
                                                                  : "b.vlm");
        EXPECT_EQ(fileBytes(scratch("work/a.vlm")) == fixture("analysis_rich.vlm"), !c.saved);
    }
}

// The rich file holds results its inputs no longer give (formats beside other
// digit counts, a stale total and growth): the opening rebuilds them as the
// main screen does, so that showing the screen changes nothing.
TEST_F(AnalysisDocumentTest, AnOpenedAnalysisHoldsTheMainTableResultsItsScreenBuilds) {
    ui_->fileAnswers = {scratch("work/a.vlm")};
    ASSERT_EQ(OpenAnalysis(analysis, session, settings), FileOutcome::Done);
    const ErrorSourceRow& bias = analysis.mainTable.rows[0];
    ASSERT_EQ(bias.ErrorSourceLimitsDigits, 5);
    EXPECT_EQ(bias.ErrorSourceLimitsFormat, "#,##0.00000");
    EXPECT_EQ(bias.ErrorSourceConfidenceFormat, "#,##0.0");
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceLimits, session.TotalErrorLimits);
    const Analysis opened = analysis;
    rebuildMainTableResults(analysis, session, settings);
    EXPECT_EQ(differingAnalysisValues(opened, analysis), QStringList());
}

TEST_F(AnalysisDocumentTest, AFailedSaveStopsTheCommandAndKeepsTheWork) {
    openEditedA();
    // The file cannot be replaced, as on a full disk.
    setSaveFailureHook([](const QString&) { return true; });
    for (int command = 0; command < 3; ++command) {
        ui_->answers = {MsgAnswer::Yes};
        ui_->fileAnswers = {scratch("work/b.vlm")};
        if (command == 0)
            EXPECT_FALSE(NewAnalysis(analysis, session, settings));
        else if (command == 1)
            EXPECT_EQ(OpenAnalysis(analysis, session, settings), FileOutcome::Failed);
        else
            EXPECT_EQ(OpenRecentFile(analysis, session, settings, scratch("work/b.vlm")),
                      FileOutcome::Failed);
        EXPECT_EQ(session.AnalysisFileName, "a.vlm") << command;
        EXPECT_EQ(analysis.report.ReportTitle, "edited") << command;
        EXPECT_TRUE(session.AnalysisChanged) << command;
    }
    setSaveFailureHook({});
    EXPECT_EQ(fileBytes(scratch("work/a.vlm")), fixture("analysis_rich.vlm"));
}

TEST_F(AnalysisDocumentTest, AFailedReadLeavesTheOpenAnalysisInPlace) {
    openEditedA();
    writeBytes(scratch("work/broken.vlm"), "\"ZVKVLM\",1.39\r\n");
    // No to the save question, then a file that cannot be read.
    for (int command = 0; command < 2; ++command) {
        ui_->answers = {MsgAnswer::No};
        ui_->fileAnswers = {scratch("work/broken.vlm")};
        const FileOutcome opened =
            command == 0 ? OpenAnalysis(analysis, session, settings)
                         : OpenRecentFile(analysis, session, settings, scratch("work/broken.vlm"));
        EXPECT_EQ(opened, FileOutcome::Failed);
        EXPECT_EQ(session.AnalysisFileName, "a.vlm");
        EXPECT_EQ(session.AnalysisFileFolder, scratch("work"));
        EXPECT_EQ(analysis.report.ReportTitle, "edited");
        EXPECT_TRUE(session.AnalysisChanged);
        EXPECT_FALSE(session.AnalysisLoading);
        EXPECT_EQ(settings.RecentFiles[1], "");
        EXPECT_EQ(ui_->messageTexts().back().left(27), "Error reading analysis file");
    }
}

TEST_F(AnalysisDocumentTest, TheOpenDialogsChoiceIsTheFileRead) {
    // An analysis under another extension is read as chosen, not a ".vlm" beside it.
    writeBytes(scratch("work/a.bak"), fixture("analysis_defaults.vlm"));
    ui_->fileAnswers = {scratch("work/a.bak")};
    EXPECT_EQ(OpenAnalysis(analysis, session, settings), FileOutcome::Done);
    EXPECT_EQ(session.AnalysisFileName, "a.bak");
    EXPECT_NE(session.ParameterItem[ParameterSide::Subject].Manufacturer.trimmed(), "Varno, Inc.");
    // A file that is no analysis is refused with a message.
    writeBytes(scratch("work/notes.txt"), "hello\r\n");
    ui_->fileAnswers = {scratch("work/notes.txt")};
    EXPECT_EQ(OpenAnalysis(analysis, session, settings), FileOutcome::Failed);
    EXPECT_EQ(session.AnalysisFileName, "a.bak");
    EXPECT_EQ(ui_->messageTexts().back(), "Not a valid Analysis file.");
    // A cancelled dialog changes nothing.
    session.AnalysisChanged = true;
    ui_->answers = {MsgAnswer::No};
    ui_->fileAnswers = {std::nullopt};
    EXPECT_EQ(OpenAnalysis(analysis, session, settings), FileOutcome::Cancelled);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_EQ(session.AnalysisFileName, "a.bak");
}

TEST_F(AnalysisDocumentTest, OpenRecentReplacesTheAnalysisAndMovesTheList) {
    ui_->fileAnswers = {scratch("work/a.vlm")};
    OpenAnalysis(analysis, session, settings);
    settings.RecentFiles = {"", scratch("work/b.vlm"), "C", "D", "E"};
    EXPECT_EQ(OpenRecentFile(analysis, session, settings, scratch("work/b.vlm")), FileOutcome::Done);
    EXPECT_EQ(session.AnalysisFileName, "b.vlm");
    EXPECT_EQ(QDir::currentPath(), QDir(scratch("work")).canonicalPath());
    // a.vlm was left: it goes first, and b.vlm stays once.
    EXPECT_EQ(settings.RecentFiles[1], scratch("work/a.vlm"));
    EXPECT_EQ(settings.RecentFiles[2], scratch("work/b.vlm"));
    EXPECT_EQ(settings.RecentFiles[3], "C");
    EXPECT_EQ(settings.RecentFiles[4], "D");

    // The entry of the open, unchanged analysis does nothing.
    ui_->prompts.clear();
    analysis.report.ReportTitle = "kept";
    OpenRecentFile(analysis, session, settings, scratch("work/b.vlm"));
    EXPECT_EQ(analysis.report.ReportTitle, "kept");
    EXPECT_TRUE(ui_->prompts.empty());
    // With unsaved changes it asks before reading the file again.
    session.AnalysisChanged = true;
    ui_->answers = {MsgAnswer::Cancel};
    OpenRecentFile(analysis, session, settings, scratch("work/b.vlm"));
    ASSERT_NE(saveQuestion(), nullptr);
    EXPECT_EQ(analysis.report.ReportTitle, "kept");
    ui_->answers = {MsgAnswer::No};
    OpenRecentFile(analysis, session, settings, scratch("work/b.vlm"));
    EXPECT_NE(analysis.report.ReportTitle, "kept");
}

TEST_F(AnalysisDocumentTest, SaveOfAnUntitledAnalysisAsksForAName) {
    session.AnalysisChanged = true;
    session.AnalysisFileFolder = scratch("work");
    ui_->fileAnswers = {std::nullopt};
    EXPECT_EQ(SaveAnalysis(analysis, session, settings), FileOutcome::Cancelled);
    EXPECT_EQ(session.AnalysisFileName, "(Untitled)");
    EXPECT_TRUE(session.AnalysisChanged);
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Save Analysis As");
    EXPECT_EQ(ui_->fileRequests[0].fileName, "*.vlm");
    EXPECT_TRUE(ui_->fileRequests[0].promptOverwrite);
    EXPECT_FALSE(ui_->hourglass());

    // A name typed with ".txt" is saved with ".vlm"; Save then writes that file.
    ui_->fileAnswers = {scratch("work/new.txt")};
    EXPECT_EQ(SaveAnalysis(analysis, session, settings), FileOutcome::Done);
    EXPECT_EQ(session.AnalysisFileName, "new.vlm");
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_FALSE(QFile::exists(scratch("work/new.txt")));
    const QByteArray first = fileBytes(scratch("work/new.vlm"));
    EXPECT_TRUE(first.startsWith("\"ZVKVLM\",1.39"));
    EXPECT_EQ(settings.RecentFiles[1], "");  // an untitled analysis enters no list
    analysis.report.ReportTitle = "second";
    session.AnalysisChanged = true;
    SaveAnalysis(analysis, session, settings);
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_NE(fileBytes(scratch("work/new.vlm")), first);
    EXPECT_EQ(ui_->fileRequests.size(), 2u);
}

TEST_F(AnalysisDocumentTest, SaveAsNamesTheNewFileAndListsTheOldOne) {
    ui_->fileAnswers = {scratch("work/a.vlm")};
    OpenAnalysis(analysis, session, settings);
    struct Case {
        const char* typed;
        const char* saved;
    } cases[] = {{"c", "c.vlm"}, {"d.VLM", "d.vlm"}, {"e.ab", "e.ab.vlm"}};
    QString previous = scratch("work/a.vlm");
    for (const Case& c : cases) {
        ui_->fileAnswers = {scratch(QString("work/") + c.typed)};
        EXPECT_EQ(SaveAnalysisAs(analysis, session, settings), FileOutcome::Done) << c.typed;
        EXPECT_EQ(session.AnalysisFileName, c.saved);
        EXPECT_TRUE(QFile::exists(scratch(QString("work/") + c.saved)));
        EXPECT_EQ(settings.RecentFiles[1], previous);
        previous = scratch(QString("work/") + c.saved);
    }
    // A file that only the forced extension reaches is not replaced unasked.
    const QByteArray b = fileBytes(scratch("work/b.vlm"));
    ui_->answers = {MsgAnswer::No};
    ui_->fileAnswers = {scratch("work/b.txt")};
    EXPECT_EQ(SaveAnalysisAs(analysis, session, settings), FileOutcome::Cancelled);
    EXPECT_EQ(fileBytes(scratch("work/b.vlm")), b);
    EXPECT_EQ(session.AnalysisFileName, "e.ab.vlm");
    // The "Temp" folder is refused by the writer; the new name stays for the next try.
    ui_->fileAnswers = {settings.HomeFolder + "/Temp/x.vlm"};
    session.AnalysisChanged = true;
    EXPECT_EQ(SaveAnalysisAs(analysis, session, settings), FileOutcome::Failed);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_EQ(ui_->prompts.back().title, "File Erase Warning");
    EXPECT_FALSE(QFile::exists(settings.HomeFolder + "/Temp/x.vlm"));
}

// A new analysis has no subject parameter: its limits are no limits, which the
// save's recomputation passes over without a word.
TEST_F(AnalysisDocumentTest, SaveAsOfAnAnalysisWithoutASubjectParameterTellsNothing) {
    ui_->fileAnswers = {scratch("work/new.vlm")};
    EXPECT_EQ(SaveAnalysisAs(analysis, session, settings), FileOutcome::Done);
    EXPECT_TRUE(QFile::exists(scratch("work/new.vlm")));
    EXPECT_TRUE(ui_->messageTexts().empty());
}

// A new analysis saved under one name and then under another, and saved
// again: the files are the same but where the file names itself (the
// diagram kept beside it is named after it).
TEST_F(AnalysisDocumentTest, ANewAnalysisSavedAgainWritesWhatItWroteFirst) {
    const auto named = [this](const char* title) {
        ui_->fileAnswers = {scratch(QStringLiteral("work/%1.vlm").arg(title))};
        EXPECT_EQ(SaveAnalysisAs(analysis, session, settings), FileOutcome::Done);
        return QString::fromLatin1(fileBytes(scratch(QStringLiteral("work/%1.vlm").arg(title))))
            .replace(scratch(QStringLiteral("work/%1").arg(title)), QStringLiteral("<file>"));
    };
    const QString first = named("first");
    expectSameText(named("second"), first);
    EXPECT_EQ(SaveAnalysis(analysis, session, settings), FileOutcome::Done);
    expectSameText(QString::fromLatin1(fileBytes(scratch("work/second.vlm")))
                       .replace(scratch("work/second"), QStringLiteral("<file>")),
                   first);
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_TRUE(ui_->messageTexts().empty());
}

TEST_F(AnalysisDocumentTest, TheRecomputationFollowsTheScreenInFront) {
    ui_->fileAnswers = {scratch("work/b.vlm")};
    ASSERT_EQ(OpenAnalysis(analysis, session, settings), FileOutcome::Done);
    // Another screen in front: the measuring parameter takes the subject's
    // nominal value and units, and its physical limit moves with it.
    analysis.records.SUParameter.NominalValue = 10.0;
    analysis.records.SUParameter.NominalUnits = "V";
    analysis.records.SUParameter.NominalValueFormat = "#,##0.000";
    analysis.records.MTEParameter.NominalValue = 2.0;
    analysis.records.MTEParameter.NominalUnits = "V";
    session.MTETestPoint = 2.0;
    session.MTETestPointPhysicalLimit = 2.5;
    analysis.records.MTEParameter.UpperToleranceOffset = 0.01;
    analysis.records.MTEParameter.LowerToleranceOffset = -0.02;
    session.CurrentScreen = Screen::MainScreen;
    RecomputeAfterLoad(analysis, session, settings);
    EXPECT_EQ(analysis.records.MTEParameter.NominalValue, 10.0);
    EXPECT_EQ(analysis.records.MTEParameter.NominalValueFormat, "#,##0.000");
    EXPECT_DOUBLE_EQ(analysis.records.MTEParameter.PhysicalLimit, 10.5);
    EXPECT_DOUBLE_EQ(analysis.records.MTEParameter.UpperLimit, 10.01);
    EXPECT_DOUBLE_EQ(analysis.records.MTEParameter.LowerLimit, 9.98);
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.UpperLimit,
                     10.0 + analysis.records.SUParameter.UpperToleranceOffset);
    EXPECT_EQ(session.ActiveParameterIndex, 1);
    EXPECT_EQ(analysis.system[0].ModuleOutputUnits, "V");
    EXPECT_EQ(analysis.system[0].ModuleUncertaintyUnits, analysis.records.SUParameter.OffsetUnits);
    EXPECT_FALSE(session.SUParameterUndefined);

    // The measuring template in front: it keeps its own nominal value.
    analysis.records.MTEParameter.NominalValue = 2.0;
    analysis.records.MTEParameter.NominalValueFormat = "#,##0.0";
    session.CurrentScreen = Screen::MTEParameterTemplate;
    RecomputeAfterLoad(analysis, session, settings);
    EXPECT_EQ(analysis.records.MTEParameter.NominalValue, 2.0);
    EXPECT_EQ(session.MTETestPoint, 2.0);
    EXPECT_EQ(session.MTETestPointFormat, "#,##0.0");
}

}  // namespace
