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
#include "model/State.h"
#include "platform/Profile.h"
#include "support/FakeProgram.h"
#include "support/TestEnvironment.h"
#include "tools/OptionsDialogWindow.h"
#include "tools/PreferredPrograms.h"
#include "ui/Fonts.h"

namespace {

class ApplicationsPageTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        savedPath_ = qgetenv("PATH");
        HomeFolder = scratch("home");
        QDir().mkpath(HomeFolder + "/Include");
        SetArialFonts();
        ReportFonts = DefaultReportFonts;
        loadReportWords();
        CallerScreen = Screen::MainScreen;
        OptionsTabIndex = 1;
    }
    void TearDown() override {
        qputenv("PATH", savedPath_);
        ShellTest::TearDown();
    }
    // A desktop calculator that records its start, alone on the PATH.
    QString calculatorFolder() {
        const QString folder = scratch("bin");
        writeRecordingProgram(folder, "xcalc");
        qputenv("PATH", folder.toLocal8Bit());
        return folder;
    }
    QByteArray savedPath_;
};

TEST_F(ApplicationsPageTest, BrowseFillsTheProgramAndTheNameBeforeItsFirstPoint) {
    form_Options w;
    ui_->fileAnswers = {QString(" /opt/Sheet Tools/sheet.v2.run "), QString("/usr/bin/qalc"),
                        std::nullopt};
    w.findChild<QPushButton*>("cmd_BrowseSpreadsheet")->click();
    w.findChild<QPushButton*>("cmd_BrowseCalculator")->click();
    EXPECT_EQ(w.txt_SpreadsheetProgram->text(), "/opt/Sheet Tools/sheet.v2.run");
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

TEST_F(ApplicationsPageTest, TheCalculatorCheckBoxStartsItsTestOnlyWhenChecked) {
    const QString folder = calculatorFolder();
    // Stored as set: the load starts nothing.
    writeIni("[Preferred Calculator]\nUse Default=1\n");
    {
        form_Options w;
        EXPECT_TRUE(w.chk_DefaultCalculator->isChecked());
        w.chk_DefaultCalculator->click();  // cleared: no start either
        EXPECT_FALSE(w.chk_DefaultCalculator->isChecked());
    }
    EXPECT_TRUE(recordedRun(folder, 500).isEmpty());

    writeIni("[Preferred Calculator]\nUse Default=0\n");
    form_Options w;
    w.chk_DefaultCalculator->click();
    EXPECT_TRUE(w.chk_DefaultCalculator->isChecked());
    EXPECT_FALSE(recordedRun(folder).isEmpty());
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_FALSE(ui_->hourglass());
}

TEST_F(ApplicationsPageTest, NoDesktopCalculatorIsReportedAndTheBoxKeepsItsState) {
    qputenv("PATH", scratch("empty").toLocal8Bit());
    form_Options w;
    ui_->answers = {MsgAnswer::Yes};
    w.chk_DefaultCalculator->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Unable to locate the default calculator.");
    EXPECT_EQ(ui_->prompts[0].title, "Missing Calculator");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Question);
    EXPECT_TRUE(w.chk_DefaultCalculator->isChecked());
}

TEST_F(ApplicationsPageTest, AfterOkTheSpreadsheetCommandStartsTheProgramChosenOnThePage) {
    writeIni("[Preferred Equation Editor]\nEquation Editor=Formula\nClass=Formula.Editor.1\n");
    const QString folder = scratch("Sheet Tools");
    const QString program = writeRecordingProgram(folder, "sheet.app");
    {
        form_Options w;
        // The equation editor cannot be chosen here: its group is not shown.
        EXPECT_FALSE(w.pnl_EquationEditor->isVisibleTo(&w));
        ui_->fileAnswers = {program};
        w.findChild<QPushButton*>("cmd_BrowseSpreadsheet")->click();
        w.cmd_OK_Click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    EXPECT_EQ(GetProfileString("Preferred Spreadsheet", "Spreadsheet", "", 255), "sheet");
    EXPECT_EQ(GetProfileString("Preferred Spreadsheet", "Path", "", 255), program);
    EXPECT_EQ(GetProfileString("Preferred Equation Editor", "Equation Editor", "", 255), "Formula");
    EXPECT_EQ(GetProfileString("Preferred Equation Editor", "Class", "", 255), "Formula.Editor.1");

    OpenPreferredSpreadsheet();
    const QStringList run = recordedRun(folder);
    ASSERT_EQ(run.size(), 1);  // its folder, no arguments
    EXPECT_EQ(QDir(run[0]).canonicalPath(), QDir(folder).canonicalPath());
    EXPECT_TRUE(ui_->messageTexts().empty());
}

}  // namespace
