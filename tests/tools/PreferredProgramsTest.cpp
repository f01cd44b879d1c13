/*
 * Checks how the preferred spreadsheet and calculator are started from a stored path, and what is
 * asked when no program can be started. The tests store a path to a program that records its run,
 * a path that leads nowhere, or none, call the opener, and then compare the prompts, the openings
 * of the options dialog and the recorded run. Answers are queued in ui_->answers before the opener
 * is called, because the question comes up inside that call. PATH belongs to the whole process and
 * the calculator cases replace it, so the fixture keeps its value and puts it back.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "model/Screens.h"
#include "platform/Profile.h"
#include "support/FakeProgram.h"
#include "support/SeamSpy.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "tools/OptionsDialog.h"
#include "tools/PreferredPrograms.h"

namespace {

const QString kSpreadsheetQuestion =
    "Unable to locate the spreadsheet application.  Do you want to set this up?";
const QString kCalculatorQuestion =
    "Unable to locate the preferred calculator.  Do you want to find this yourself?";

class PreferredProgramsTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        savedPath_ = qgetenv("PATH");
        // The test of the Yes answer expects to find this value again after the options have been
        // opened for another caller.
        session.CallerScreen = Screen::MainScreen;
    }
    void TearDown() override {
        qputenv("PATH", savedPath_);
        ShellTest::TearDown();
    }
    QStringList messages() {
        QStringList texts;
        for (const RecordedPrompt& p : ui_->prompts)
            texts.append(p.text);
        return texts;
    }
    QByteArray savedPath_;
};

TEST_F(PreferredProgramsTest, StoredSpreadsheetWithBlanksAndQuotesStartsInItsFolder) {
    const QString folder = scratch("Office \"Suite\" 7/it's here");
    const QString program = writeRecordingProgram(folder, "spread sheet");
    // The value gets two blanks on each side and the folder name holds blanks, double quotes and
    // an apostrophe, so the start works only if the value is trimmed and the path is neither split
    // nor unquoted.
    WriteProfileString("Preferred Spreadsheet", "Path", "  " + program + "  ");
    OpenPreferredSpreadsheet(groups_);
    const QStringList lines = recordedRun(folder);
    ASSERT_EQ(lines.size(), 1);  // the working folder, no arguments
    EXPECT_EQ(QDir(lines[0]).canonicalPath(), QDir(folder).canonicalPath());
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_FALSE(ui_->hourglass());
}

TEST_F(PreferredProgramsTest, NoSpreadsheetStoredAsksInsteadOfStarting) {
    ui_->answers = {MsgAnswer::No};
    OpenPreferredSpreadsheet(groups_);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, kSpreadsheetQuestion);
    EXPECT_EQ(ui_->prompts[0].title, "Missing Application");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Question);
    EXPECT_FALSE(ui_->hourglass());
}

TEST_F(PreferredProgramsTest, YesOpensTheOptionsForTheProgramsAndTriesOnceMore) {
    // Nothing is written at this path, so the first try fails and asks, and the try after the
    // options fails as well.
    WriteProfileString("Preferred Spreadsheet", "Path", scratch("gone/sheet"));
    ui_->answers = {MsgAnswer::Yes};
    SeamSpy options(setOptionsDialog);
    OpenPreferredSpreadsheet(groups_);
    // The options dialog opened on its programs tab for the "Notes" caller;
    // the second failure is not asked about.
    EXPECT_EQ(options.opened, 1);
    EXPECT_EQ(messages(), QStringList{kSpreadsheetQuestion});
    EXPECT_EQ(session.OptionsTabIndex, 1);
    EXPECT_EQ(session.CallerScreen, Screen::MainScreen);
}

TEST_F(PreferredProgramsTest, CalculatorCases) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        bool desktopCalculator;
        QStringList expectedPrompts;
        int optionsOpened;
        bool started;
    };
    const Case cases[] = {
        // Nothing stored: the desktop's calculator, no question.
        {nullptr, true, {}, 0, true},
        // Nothing stored and no calculator on the machine.
        {nullptr, false, {kCalculatorQuestion}, 1, false},
        // Blanks are tried first; after the options they count as empty.
        {"   ", true, {kCalculatorQuestion}, 1, false},
        {"/no/such/calculator", true, {kCalculatorQuestion}, 1, false},
    };
    SeamSpy options(setOptionsDialog);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        ui_->prompts.clear();
        options.opened = 0;
        // Assigning replaces an answer left over by a case that asked nothing, so the queue holds
        // one Yes at each start.
        ui_->answers = {MsgAnswer::Yes};
        // The folders run from bin0 to bin3, so a run recorded in one case cannot be taken for a
        // run in the next.
        const QString bin = scratch(QString("bin%1").arg(n++));
        QDir().mkpath(bin);
        if (c.desktopCalculator)
            writeRecordingProgram(bin, "xcalc");
        // With this one folder as the whole PATH, a calculator installed on the machine is not
        // found through it; xcalc is there just when the case wrote it.
        qputenv("PATH", bin.toLocal8Bit());
        writeIni(c.stored ? QString("[Preferred Calculator]\nPath=\"%1\"\n").arg(c.stored) : "");
        OpenPreferredCalculator(groups_);
        EXPECT_EQ(messages(), c.expectedPrompts);
        EXPECT_EQ(options.opened, c.optionsOpened);
        // A start is waited for as long as the default allows; for a program
        // that must not start a moment will do, as a load can only hide a start.
        EXPECT_EQ(!(c.started ? recordedRun(bin) : recordedRun(bin, 300)).isEmpty(), c.started);
    }
}

TEST_F(PreferredProgramsTest, StoredCalculatorStartsWithoutQuestion) {
    const QString program = writeRecordingProgram(scratch("tools"), "calc");
    WriteProfileString("Preferred Calculator", "Path", program);
    OpenPreferredCalculator(groups_);
    EXPECT_FALSE(recordedRun(scratch("tools")).isEmpty());
    EXPECT_TRUE(ui_->prompts.empty());
}

}  // namespace
