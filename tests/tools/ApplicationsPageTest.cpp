// The options dialog's Applications page: choosing the preferred spreadsheet
// and calculator, the test start of the desktop calculator, and the
// equation editor's keys that pass through unchanged.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "app/Startup.h"
#include "document/ProgramSettings.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "support/FakeProgram.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "tools/OptionsDialogWindow.h"
#include "tools/PreferredPrograms.h"
#include "ui/Fonts.h"

namespace {

// Builds the options dialog over a profile and a PATH prepared by each test, clicks its buttons
// and compares the boxes, the prompts and the stored profile keys. The profile text and the PATH
// have to be in place before the dialog is constructed or clicked, and the file answers before the
// Browse click that takes them. Programs to be started are small recorders that leave a trace in
// their folder, so a start is shown by its record. Dialogs often live in an inner block, so that
// what follows sees just what they left behind.
class ApplicationsPageTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // PATH belongs to the whole process, so it is saved here and put back in TearDown() for
        // the tests that follow.
        savedPath_ = qgetenv("PATH");
        settings.HomeFolder = scratch("home");
        QDir().mkpath(settings.HomeFolder + "/Include");
        SetArialFonts(settings);
        settings.ReportFonts = settings.DefaultReportFonts;
        loadReportWords(settings);
        session.CallerScreen = Screen::MainScreen;
        session.OptionsTabIndex = 1;
    }
    void TearDown() override {
        qputenv("PATH", savedPath_);
        ShellTest::TearDown();
    }
    // A desktop calculator that records its start, alone on the PATH.
    QString calculatorFolder() {
        const QString folder = scratch("bin");
        writeRecordingProgram(folder, "xcalc");
        // Replaces the PATH instead of extending it, so a calculator installed on the machine
        // cannot be found in place of the recorder.
        qputenv("PATH", folder.toLocal8Bit());
        return folder;
    }
    QByteArray savedPath_;
};

TEST_F(ApplicationsPageTest, BrowseFillsTheProgramAndTheNameBeforeItsFirstPoint) {
    form_Options w(form_Options::partsOf(session, settings));
    // One answer for each of the three Browse clicks; the empty one stands for a cancelled dialog.
    ui_->fileAnswers = {QString(" /opt/Sheet Tools/sheet.v2.run "), QString("/usr/bin/qalc"),
                        std::nullopt};
    w.findChild<QPushButton*>("cmd_BrowseSpreadsheet")->click();
    w.findChild<QPushButton*>("cmd_BrowseCalculator")->click();
    // The blanks around the chosen path are cut off, while the one inside the folder name stays.
    EXPECT_EQ(w.txt_SpreadsheetProgram->text(), "/opt/Sheet Tools/sheet.v2.run");
    // The name ends at the first point and not at the last: "sheet.v2.run" gives "sheet". A file
    // name without a point, such as "qalc", is taken whole.
    EXPECT_EQ(w.txt_SpreadsheetName->text(), "sheet");
    EXPECT_EQ(w.txt_CalculatorProgram->text(), "/usr/bin/qalc");
    EXPECT_EQ(w.txt_CalculatorName->text(), "qalc");
    ASSERT_EQ(ui_->fileRequests.size(), 2u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Select Spreadsheet");
    EXPECT_EQ(ui_->fileRequests[1].title, "Select Calculator");
    EXPECT_TRUE(ui_->fileRequests[0].mustExist);
    EXPECT_TRUE(ui_->fileRequests[0].fileName.isEmpty());

    // Cancelled: nothing changes, nothing is said.
    w.findChild<QPushButton*>("cmd_BrowseSpreadsheet")->click();
    EXPECT_EQ(w.txt_SpreadsheetProgram->text(), "/opt/Sheet Tools/sheet.v2.run");
    EXPECT_EQ(w.txt_SpreadsheetName->text(), "sheet");
    EXPECT_TRUE(ui_->messageTexts().empty());
}

TEST_F(ApplicationsPageTest, EveryClickOnTheCalculatorCheckBoxStartsItsTest) {
    const QString folder = calculatorFolder();
    // Stored as set: the load starts nothing.
    writeIni("[Preferred Calculator]\nUse Default=1\n");
    {
        form_Options w(form_Options::partsOf(session, settings));
        EXPECT_TRUE(w.chk_DefaultCalculator->isChecked());
    }
    // An empty record means that the calculator did not run: reading a stored setting into the box
    // must not act like a click.
    EXPECT_TRUE(recordedRun(folder, 500).isEmpty());
    // Clearing the box starts the test as setting it does.
    for (const bool setBefore : {true, false}) {
        SCOPED_TRACE(setBefore);
        // The record of the round before has to go first, or it would pass for a start made by
        // this click.
        QFile::remove(folder + "/ran.txt");
        QFile::remove(folder + "/ran.txt.done");
        writeIni(setBefore ? "[Preferred Calculator]\nUse Default=1\n"
                           : "[Preferred Calculator]\nUse Default=0\n");
        form_Options w(form_Options::partsOf(session, settings));
        w.chk_DefaultCalculator->click();
        // The test start must not undo the click: the box ends opposite to its stored state.
        EXPECT_EQ(w.chk_DefaultCalculator->isChecked(), !setBefore);
        EXPECT_FALSE(recordedRun(folder).isEmpty());
    }
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_FALSE(ui_->hourglass());
}

TEST_F(ApplicationsPageTest, NoDesktopCalculatorIsReportedAndTheBoxKeepsItsState) {
    // The folder named here holds no calculator, and nothing else is on the PATH.
    qputenv("PATH", scratch("empty").toLocal8Bit());
    form_Options w(form_Options::partsOf(session, settings));
    ui_->answers = {MsgAnswer::Yes};
    w.chk_DefaultCalculator->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Unable to locate the default calculator.");
    EXPECT_EQ(ui_->prompts[0].title, "Missing Calculator");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Question);
    // The click had set the box, and neither the failed search nor the answer Yes takes that back.
    EXPECT_TRUE(w.chk_DefaultCalculator->isChecked());
}

TEST_F(ApplicationsPageTest, AfterOkTheSpreadsheetCommandStartsTheProgramChosenOnThePage) {
    writeIni("[Preferred Equation Editor]\nEquation Editor=Formula\nClass=Formula.Editor.1\n");
    const QString folder = scratch("Sheet Tools");
    // The recorder stands in for the spreadsheet; its file name "sheet.app" gives the stored name
    // "sheet".
    const QString program = writeRecordingProgram(folder, "sheet.app");
    {
        // The dialog is destroyed at the end of this block, so the start further down can rely
        // just on what OK has left.
        form_Options w(form_Options::partsOf(session, settings));
        EXPECT_TRUE(w.pnl_EquationEditor->isVisibleTo(&w));
        ui_->fileAnswers = {program};
        w.findChild<QPushButton*>("cmd_BrowseSpreadsheet")->click();
        w.cmd_OK_Click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(GetProfileString("Preferred Spreadsheet", "Spreadsheet", "", 255), "sheet");
    EXPECT_EQ(GetProfileString("Preferred Spreadsheet", "Path", "", 255), program);
    EXPECT_EQ(GetProfileString("Preferred Equation Editor", "Equation Editor", "", 255), "Formula");
    // Keys the page was not asked to change pass through OK as they were read.
    EXPECT_EQ(GetProfileString("Preferred Equation Editor", "Class", "", 255), "Formula.Editor.1");

    // Goes through the program's own command and not through the page, so it shows that the choice
    // takes effect outside the dialog.
    OpenPreferredSpreadsheet(groups_);
    const QStringList run = recordedRun(folder);
    ASSERT_EQ(run.size(), 1);  // its folder, no arguments
    // Both paths are resolved first, because a scratch folder reached through a symbolic link may
    // be spelled in two ways.
    EXPECT_EQ(QDir(run[0]).canonicalPath(), QDir(folder).canonicalPath());
    EXPECT_TRUE(ui_->messageTexts().empty());
}

TEST_F(ApplicationsPageTest, BrowseChoosesTheEquationEditorForTheRunAndOkStoresIt) {
    writeIni("[Preferred Equation Editor]\nEquation Editor=Formula\nClass=\n");
    const QString program = writeRecordingProgram(scratch("Formula Tools"), "formula.run");
    {
        form_Options w(form_Options::partsOf(session, settings));
        // Cancelled, then tried again: the question comes between.
        ui_->fileAnswers = {std::nullopt, program};
        ui_->answers = {MsgAnswer::Yes};
        w.findChild<QPushButton*>("cmd_Activate")->click();
        // File requests count as prompts too: request, question, request. The question is
        // therefore at index 1.
        ASSERT_EQ(ui_->prompts.size(), 3u);
        EXPECT_EQ(ui_->fileRequests[0].title, "Select Equation Editor");
        EXPECT_EQ(ui_->prompts[1].text,
                  "An Equation Editor that can link to Velmoran was not identified.  Do you want "
                  "to try again?");
        EXPECT_EQ(ui_->prompts[1].title, "Equation Editor Problem");
        EXPECT_EQ(ui_->prompts[1].buttons, MsgButtons::YesNo);
        EXPECT_EQ(w.txt_EqEditorProgram->text(), program);
        // Unlike the Browse buttons for the spreadsheet and the calculator, this one leaves the
        // name alone: it stays "Formula" as stored and does not become "formula" after the file.
        EXPECT_EQ(w.txt_EqEditorName->text(), "Formula");
        // Insert Equation uses it at once, even when the dialog is cancelled.
        EXPECT_EQ(settings.EquationEditorClass, program);
        w.cmd_Cancel_Click();
    }
    // The cancelled dialog has changed the setting for this run but not the profile, where the
    // class is still empty.
    EXPECT_EQ(GetProfileString("Preferred Equation Editor", "Class", "", 255), "");
    {
        form_Options w(form_Options::partsOf(session, settings));
        // A single answer is enough here, as nothing is cancelled and the question does not come.
        ui_->fileAnswers = {program};
        w.findChild<QPushButton*>("cmd_Activate")->click();
        w.cmd_OK_Click();
    }
    EXPECT_EQ(GetProfileString("Preferred Equation Editor", "Class", "", 255), program);
    // Cancelled and No: nothing changes.
    form_Options w(form_Options::partsOf(session, settings));
    ui_->prompts.clear();
    ui_->fileAnswers = {std::nullopt};
    ui_->answers = {MsgAnswer::No};
    w.findChild<QPushButton*>("cmd_Activate")->click();
    // The cancelled request and the question; after No there is no second request.
    EXPECT_EQ(ui_->prompts.size(), 2u);
    // The box keeps the path stored by the dialog before.
    EXPECT_EQ(w.txt_EqEditorProgram->text(), program);
}

}  // namespace

// A new equation editor path that names no runnable program is told at OK,
// with its reason, and stored as given; one that runs says nothing.
TEST_F(ApplicationsPageTest, OkTellsAnEquationEditorThatCannotBeRun) {
    // The three paths cover the outcomes in turn: no such file, a file that is not executable, and
    // a program that runs.
    const QString missing = scratch("Formula Tools") + "/missing.run";
    const QString plain = scratch("Formula Tools") + "/readme.txt";
    QDir().mkpath(scratch("Formula Tools"));
    {
        // The file is closed at the end of this block, so its text is on disk before the path is
        // used.
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("text");
    }
    const QString program = writeRecordingProgram(scratch("Formula Tools"), "formula.run");
    const struct {
        QString path;
        const char* reason;  // empty: nothing told
    } cases[] = {{missing, "does not exist"},
                 {plain, "is not an executable program"},
                 {program, ""}};
    // The profile carries over from round to round. Each round picks a path other than the one
    // stored before it, so the path is new each time and has to be looked at.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        ui_->prompts.clear();
        form_Options w(form_Options::partsOf(session, settings));
        ui_->fileAnswers = {c.path};
        w.findChild<QPushButton*>("cmd_Activate")->click();
        w.cmd_OK_Click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
        // Holds the messages but not the file requests, so one entry means one warning although
        // the Browse click was recorded as well.
        const std::vector<QString> told = ui_->messageTexts();
        if (*c.reason) {
            ASSERT_EQ(told.size(), 1u);
            EXPECT_EQ(told[0], "The preferred Equation Editor cannot be run: \"" + c.path + "\" " +
                                   c.reason +
                                   ".  Insert Equation will say so until another one is chosen.");
            // The warning comes at OK, after the file request, and is therefore the last prompt.
            EXPECT_EQ(ui_->prompts.back().title, "Equation Editor Problem");
        } else {
            EXPECT_TRUE(told.empty());
        }
        // Checked in all three cases: the warning informs the user but does not keep the path from
        // being stored.
        EXPECT_EQ(GetProfileString("Preferred Equation Editor", "Class", "", 255), c.path);
    }
}
