// New, Open, Open recent, Save and Save As with the user's answers scripted,
// and the recomputation of an opened analysis.
#include <QDir>
#include <QFile>
#include <cmath>

#include "AnalysisFileFixture.h"
#include "document/RecentFiles.h"
#include "model/Screens.h"
#include "platform/Profile.h"

namespace {

class AnalysisDocumentTest : public AnalysisFileTest {
protected:
    void SetUp() override {
        AnalysisFileTest::SetUp();
        NewAnalysis(gAnalysis, gSession, gSettings);
        ui_->prompts.clear();
        writeBytes(scratch("work/a.vlm"), fixture("analysis_rich.vlm"));
        writeBytes(scratch("work/b.vlm"), fixture("analysis_defaults.vlm"));
    }
    // An analysis named a.vlm with unsaved changes, as if opened and edited.
    void openEditedA() {
        ui_->fileAnswers = {scratch("work/a.vlm")};
        OpenAnalysis(gAnalysis, gSession, gSettings);
        ASSERT_FALSE(ErrorFlag);
        ReportTitle = "edited";
        AnalysisChanged = true;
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
    StartupAnalysisCreated = true;
    AnalysisFilesFolder = scratch("work");
    AnalysisFileFolder = "/elsewhere";
    ui_->fileAnswers = {scratch("work/a.vlm")};
    OpenAnalysis(gAnalysis, gSession, gSettings);
    EXPECT_FALSE(ErrorFlag);
    EXPECT_EQ(AnalysisFileName, "a.vlm");
    EXPECT_EQ(AnalysisFileFolder, scratch("work"));
    EXPECT_FALSE(AnalysisChanged);
    EXPECT_FALSE(AnalysisLoading);
    EXPECT_FALSE(StartupAnalysisCreated);
    EXPECT_EQ(SUItem.Manufacturer.trimmed(), "Varno, Inc.");
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Open Analyis File");
    EXPECT_EQ(ui_->fileRequests[0].filter, "Analysis Files (*.vlm)|*.vlm");
    // The first Open after a start without a file starts in the analysis folder.
    EXPECT_EQ(ui_->fileRequests[0].folder, scratch("work"));
    // An untitled analysis was replaced: nothing enters the recent list.
    EXPECT_EQ(RecentFiles[1], "");

    // The next Open starts in the folder of the open analysis and puts it on the list.
    ui_->fileAnswers = {scratch("work/b.vlm")};
    OpenAnalysis(gAnalysis, gSession, gSettings);
    EXPECT_EQ(ui_->fileRequests[1].folder, scratch("work"));
    EXPECT_EQ(AnalysisFileName, "b.vlm");
    EXPECT_EQ(RecentFiles[1], scratch("work/a.vlm"));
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
        AnalysisChanged = false;
        writeBytes(scratch("work/a.vlm"), fixture("analysis_rich.vlm"));
        openEditedA();
        ui_->answers = {c.answer};
        ui_->fileAnswers = {scratch("work/b.vlm")};
        ErrorFlag = false;
        if (std::string(c.command) == "new")
            NewAnalysis(gAnalysis, gSession, gSettings);
        else
            OpenAnalysis(gAnalysis, gSession, gSettings);
        const RecordedPrompt* q = saveQuestion();
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->text, "Save changes to a.vlm?");
        EXPECT_EQ(q->buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(ErrorFlag, !c.replaced);
        EXPECT_EQ(ReportTitle == "edited", !c.replaced);
        EXPECT_EQ(AnalysisChanged, !c.replaced);
        EXPECT_EQ(AnalysisFileName, !c.replaced           ? "a.vlm"
                                    : c.command[0] == 'n' ? "(Untitled)"
                                                          : "b.vlm");
        EXPECT_EQ(fileBytes(scratch("work/a.vlm")) == fixture("analysis_rich.vlm"), !c.saved);
    }
}

TEST_F(AnalysisDocumentTest, AFailedSaveStopsTheCommandAndKeepsTheWork) {
    openEditedA();
    // The file cannot be replaced, as on a full disk.
    setSaveFailureHook([](const QString&) { return true; });
    for (int command = 0; command < 3; ++command) {
        ui_->answers = {MsgAnswer::Yes};
        ui_->fileAnswers = {scratch("work/b.vlm")};
        ErrorFlag = false;
        if (command == 0)
            NewAnalysis(gAnalysis, gSession, gSettings);
        else if (command == 1)
            OpenAnalysis(gAnalysis, gSession, gSettings);
        else
            OpenRecentFile(gAnalysis, gSession, gSettings, scratch("work/b.vlm"));
        EXPECT_TRUE(ErrorFlag) << command;
        EXPECT_EQ(AnalysisFileName, "a.vlm") << command;
        EXPECT_EQ(ReportTitle, "edited") << command;
        EXPECT_TRUE(AnalysisChanged) << command;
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
        ErrorFlag = false;
        if (command == 0)
            OpenAnalysis(gAnalysis, gSession, gSettings);
        else
            OpenRecentFile(gAnalysis, gSession, gSettings, scratch("work/broken.vlm"));
        EXPECT_TRUE(ErrorFlag);
        EXPECT_EQ(AnalysisFileName, "a.vlm");
        EXPECT_EQ(AnalysisFileFolder, scratch("work"));
        EXPECT_EQ(ReportTitle, "edited");
        EXPECT_TRUE(AnalysisChanged);
        EXPECT_FALSE(AnalysisLoading);
        EXPECT_EQ(RecentFiles[1], "");
        EXPECT_EQ(ui_->messageTexts().back().left(27), "Error reading analysis file");
    }
}

TEST_F(AnalysisDocumentTest, TheOpenDialogsChoiceIsTheFileRead) {
    // An analysis under another extension is read as chosen, not a ".vlm" beside it.
    writeBytes(scratch("work/a.bak"), fixture("analysis_defaults.vlm"));
    ui_->fileAnswers = {scratch("work/a.bak")};
    OpenAnalysis(gAnalysis, gSession, gSettings);
    EXPECT_FALSE(ErrorFlag);
    EXPECT_EQ(AnalysisFileName, "a.bak");
    EXPECT_NE(SUItem.Manufacturer.trimmed(), "Varno, Inc.");
    // A file that is no analysis is refused with a message.
    writeBytes(scratch("work/notes.txt"), "hello\r\n");
    ui_->fileAnswers = {scratch("work/notes.txt")};
    OpenAnalysis(gAnalysis, gSession, gSettings);
    EXPECT_TRUE(ErrorFlag);
    EXPECT_EQ(AnalysisFileName, "a.bak");
    EXPECT_EQ(ui_->messageTexts().back(), "Not a valid Analysis file.");
    // A cancelled dialog changes nothing.
    AnalysisChanged = true;
    ui_->answers = {MsgAnswer::No};
    ui_->fileAnswers = {std::nullopt};
    OpenAnalysis(gAnalysis, gSession, gSettings);
    EXPECT_TRUE(ErrorFlag);
    EXPECT_TRUE(AnalysisChanged);
    EXPECT_EQ(AnalysisFileName, "a.bak");
}

TEST_F(AnalysisDocumentTest, OpenRecentReplacesTheAnalysisAndMovesTheList) {
    ui_->fileAnswers = {scratch("work/a.vlm")};
    OpenAnalysis(gAnalysis, gSession, gSettings);
    RecentFiles = {"", scratch("work/b.vlm"), "C", "D", "E"};
    OpenRecentFile(gAnalysis, gSession, gSettings, scratch("work/b.vlm"));
    EXPECT_FALSE(ErrorFlag);
    EXPECT_EQ(AnalysisFileName, "b.vlm");
    EXPECT_EQ(QDir::currentPath(), QDir(scratch("work")).canonicalPath());
    // a.vlm was left: it goes first, and b.vlm stays once.
    EXPECT_EQ(RecentFiles[1], scratch("work/a.vlm"));
    EXPECT_EQ(RecentFiles[2], scratch("work/b.vlm"));
    EXPECT_EQ(RecentFiles[3], "C");
    EXPECT_EQ(RecentFiles[4], "D");

    // The entry of the open, unchanged analysis does nothing.
    ui_->prompts.clear();
    ReportTitle = "kept";
    OpenRecentFile(gAnalysis, gSession, gSettings, scratch("work/b.vlm"));
    EXPECT_EQ(ReportTitle, "kept");
    EXPECT_TRUE(ui_->prompts.empty());
    // With unsaved changes it asks before reading the file again.
    AnalysisChanged = true;
    ui_->answers = {MsgAnswer::Cancel};
    OpenRecentFile(gAnalysis, gSession, gSettings, scratch("work/b.vlm"));
    ASSERT_NE(saveQuestion(), nullptr);
    EXPECT_EQ(ReportTitle, "kept");
    ui_->answers = {MsgAnswer::No};
    OpenRecentFile(gAnalysis, gSession, gSettings, scratch("work/b.vlm"));
    EXPECT_NE(ReportTitle, "kept");
}

TEST_F(AnalysisDocumentTest, SaveOfAnUntitledAnalysisAsksForAName) {
    AnalysisChanged = true;
    AnalysisFileFolder = scratch("work");
    ui_->fileAnswers = {std::nullopt};
    SaveAnalysis(gAnalysis, gSession, gSettings);
    EXPECT_TRUE(ErrorFlag);
    EXPECT_EQ(AnalysisFileName, "(Untitled)");
    EXPECT_TRUE(AnalysisChanged);
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Save Analysis As");
    EXPECT_EQ(ui_->fileRequests[0].fileName, "*.vlm");
    EXPECT_TRUE(ui_->fileRequests[0].promptOverwrite);
    EXPECT_FALSE(ui_->hourglass());

    // A name typed with ".txt" is saved with ".vlm"; Save then writes that file.
    ui_->fileAnswers = {scratch("work/new.txt")};
    SaveAnalysis(gAnalysis, gSession, gSettings);
    EXPECT_FALSE(ErrorFlag);
    EXPECT_EQ(AnalysisFileName, "new.vlm");
    EXPECT_FALSE(AnalysisChanged);
    EXPECT_FALSE(QFile::exists(scratch("work/new.txt")));
    const QByteArray first = fileBytes(scratch("work/new.vlm"));
    EXPECT_TRUE(first.startsWith("\"ZVKVLM\",1.39"));
    EXPECT_EQ(RecentFiles[1], "");  // an untitled analysis enters no list
    ReportTitle = "second";
    AnalysisChanged = true;
    SaveAnalysis(gAnalysis, gSession, gSettings);
    EXPECT_FALSE(AnalysisChanged);
    EXPECT_NE(fileBytes(scratch("work/new.vlm")), first);
    EXPECT_EQ(ui_->fileRequests.size(), 2u);
}

TEST_F(AnalysisDocumentTest, SaveAsNamesTheNewFileAndListsTheOldOne) {
    ui_->fileAnswers = {scratch("work/a.vlm")};
    OpenAnalysis(gAnalysis, gSession, gSettings);
    struct Case {
        const char* typed;
        const char* saved;
    } cases[] = {{"c", "c.vlm"}, {"d.VLM", "d.vlm"}, {"e.ab", "e.ab.vlm"}};
    QString previous = scratch("work/a.vlm");
    for (const Case& c : cases) {
        ui_->fileAnswers = {scratch(QString("work/") + c.typed)};
        SaveAnalysisAs(gAnalysis, gSession, gSettings);
        EXPECT_FALSE(ErrorFlag) << c.typed;
        EXPECT_EQ(AnalysisFileName, c.saved);
        EXPECT_TRUE(QFile::exists(scratch(QString("work/") + c.saved)));
        EXPECT_EQ(RecentFiles[1], previous);
        previous = scratch(QString("work/") + c.saved);
    }
    // A file that only the forced extension reaches is not replaced unasked.
    const QByteArray b = fileBytes(scratch("work/b.vlm"));
    ui_->answers = {MsgAnswer::No};
    ui_->fileAnswers = {scratch("work/b.txt")};
    SaveAnalysisAs(gAnalysis, gSession, gSettings);
    EXPECT_TRUE(ErrorFlag);
    EXPECT_EQ(fileBytes(scratch("work/b.vlm")), b);
    EXPECT_EQ(AnalysisFileName, "e.ab.vlm");
    // The "Temp" folder is refused by the writer; the new name stays for the next try.
    ui_->fileAnswers = {HomeFolder + "/Temp/x.vlm"};
    AnalysisChanged = true;
    SaveAnalysisAs(gAnalysis, gSession, gSettings);
    EXPECT_TRUE(ErrorFlag);
    EXPECT_TRUE(AnalysisChanged);
    EXPECT_EQ(ui_->prompts.back().title, "File Erase Warning");
    EXPECT_FALSE(QFile::exists(HomeFolder + "/Temp/x.vlm"));
}

// A new analysis has no subject parameter: its limits are no limits, which the
// save's recomputation passes over without a word.
TEST_F(AnalysisDocumentTest, SaveAsOfAnAnalysisWithoutASubjectParameterTellsNothing) {
    ui_->fileAnswers = {scratch("work/new.vlm")};
    SaveAnalysisAs(gAnalysis, gSession, gSettings);
    EXPECT_FALSE(ErrorFlag);
    EXPECT_TRUE(QFile::exists(scratch("work/new.vlm")));
    EXPECT_TRUE(ui_->messageTexts().empty());
}

TEST_F(AnalysisDocumentTest, TheRecomputationFollowsTheScreenInFront) {
    ui_->fileAnswers = {scratch("work/b.vlm")};
    OpenAnalysis(gAnalysis, gSession, gSettings);
    ASSERT_FALSE(ErrorFlag);
    // Another screen in front: the measuring parameter takes the subject's
    // nominal value and units, and its physical limit moves with it.
    SUParameter.NominalValue = 10.0;
    SUParameter.NominalUnits = "V";
    SUParameter.NominalValueFormat = "#,##0.000";
    MTEParameter.NominalValue = 2.0;
    MTEParameter.NominalUnits = "V";
    MTETestPoint = 2.0;
    MTETestPointPhysicalLimit = 2.5;
    MTEParameter.UpperToleranceOffset = 0.01;
    MTEParameter.LowerToleranceOffset = -0.02;
    CurrentScreen = Screen::MainScreen;
    RecomputeAfterLoad(gAnalysis, gSession, gSettings);
    EXPECT_EQ(MTEParameter.NominalValue, 10.0);
    EXPECT_EQ(MTEParameter.NominalValueFormat, "#,##0.000");
    EXPECT_DOUBLE_EQ(MTEParameter.PhysicalLimit, 10.5);
    EXPECT_DOUBLE_EQ(MTEParameter.UpperLimit, 10.01);
    EXPECT_DOUBLE_EQ(MTEParameter.LowerLimit, 9.98);
    EXPECT_DOUBLE_EQ(SUParameter.UpperLimit, 10.0 + SUParameter.UpperToleranceOffset);
    EXPECT_EQ(ActiveParameterIndex, 1);
    EXPECT_EQ(ModuleOutputUnits[0], "V");
    EXPECT_EQ(ModuleUncertaintyUnits[0], SUParameter.OffsetUnits);
    EXPECT_FALSE(SUParameterUndefined);

    // The measuring template in front: it keeps its own nominal value.
    MTEParameter.NominalValue = 2.0;
    MTEParameter.NominalValueFormat = "#,##0.0";
    CurrentScreen = Screen::MTEParameterTemplate;
    RecomputeAfterLoad(gAnalysis, gSession, gSettings);
    EXPECT_EQ(MTEParameter.NominalValue, 2.0);
    EXPECT_EQ(MTETestPoint, 2.0);
    EXPECT_EQ(MTETestPointFormat, "#,##0.0");
}

}  // namespace
