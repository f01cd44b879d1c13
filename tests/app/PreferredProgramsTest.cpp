#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

#include "app/PreferredPrograms.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "support/TestEnvironment.h"

namespace {

const QString kSpreadsheetQuestion =
    "Unable to locate the spreadsheet application.  Do you want to set this up?";
const QString kCalculatorQuestion =
    "Unable to locate the preferred calculator.  Do you want to find this yourself?";
const QString kOptionsNotice = "The Options dialog is not available yet.";

class PreferredProgramsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        savedPath_ = qgetenv("PATH");
        CallerScreen = Screen::MainScreen;
    }
    void TearDown() override {
        qputenv("PATH", savedPath_);
        ShellTest::TearDown();
    }
    // A program that records its working folder and arguments in "ran.txt"
    // beside itself.
    QString fakeProgram(const QString& folder, const QString& name) {
        QDir().mkpath(folder);
        const QString path = folder + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // Shell built-ins only: the tests run some of these with an empty PATH.
        f.write(
            "#!/bin/sh\nout=\"${0%/*}/ran.txt\"\npwd > \"$out\"\n"
            "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$out\"; done\n"
            ": > \"$out.done\"\n");
        f.close();
        f.setPermissions(f.permissions() | QFile::ExeOwner);
        return path;
    }
    // What the program recorded, or empty when it did not run within 10 s.
    QStringList ran(const QString& folder, int waitMs = 10000) {
        const QString path = folder + "/ran.txt";
        QDeadlineTimer deadline(waitMs);
        while (!QFile::exists(path + ".done") && !deadline.hasExpired())
            QThread::msleep(20);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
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
    const QString program = fakeProgram(folder, "spread sheet");
    WriteProfileString("Preferred Spreadsheet", "Path", "  " + program + "  ");
    OpenPreferredSpreadsheet();
    const QStringList lines = ran(folder);
    ASSERT_EQ(lines.size(), 1);  // the working folder, no arguments
    EXPECT_EQ(QDir(lines[0]).canonicalPath(), QDir(folder).canonicalPath());
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_FALSE(ui_->hourglass());
}

TEST_F(PreferredProgramsTest, NoSpreadsheetStoredAsksInsteadOfStarting) {
    ui_->answers = {MsgAnswer::No};
    OpenPreferredSpreadsheet();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, kSpreadsheetQuestion);
    EXPECT_EQ(ui_->prompts[0].title, "Missing Application");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Question);
    EXPECT_FALSE(ui_->hourglass());
}

TEST_F(PreferredProgramsTest, YesOpensTheOptionsForTheProgramsAndTriesOnceMore) {
    WriteProfileString("Preferred Spreadsheet", "Path", scratch("gone/sheet"));
    ui_->answers = {MsgAnswer::Yes};
    OpenPreferredSpreadsheet();
    // The options dialog opened on its programs tab for the "Notes" caller;
    // the second failure is not asked about.
    EXPECT_EQ(messages(), (QStringList{kSpreadsheetQuestion, kOptionsNotice}));
    EXPECT_EQ(OptionsTabIndex, 1);
    EXPECT_EQ(CallerScreen, Screen::MainScreen);
}

TEST_F(PreferredProgramsTest, CalculatorCases) {
    struct Case {
        const char* stored;  // nullptr: nothing stored
        bool desktopCalculator;
        QStringList expectedPrompts;
        bool started;
    };
    const Case cases[] = {
        // Nothing stored: the desktop's calculator, no question.
        {nullptr, true, {}, true},
        // Nothing stored and no calculator on the machine.
        {nullptr, false, {kCalculatorQuestion, kOptionsNotice}, false},
        // Blanks are tried first; after the options they count as empty.
        {"   ", true, {kCalculatorQuestion, kOptionsNotice}, false},
        {"/no/such/calculator", true, {kCalculatorQuestion, kOptionsNotice}, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        ui_->prompts.clear();
        ui_->answers = {MsgAnswer::Yes};
        const QString bin = scratch(QString("bin%1").arg(n++));
        QDir().mkpath(bin);
        if (c.desktopCalculator)
            fakeProgram(bin, "xcalc");
        qputenv("PATH", bin.toLocal8Bit());
        writeIni(c.stored ? QString("[Preferred Calculator]\nPath=\"%1\"\n").arg(c.stored) : "");
        OpenPreferredCalculator();
        EXPECT_EQ(messages(), c.expectedPrompts);
        EXPECT_EQ(!ran(bin, c.started ? 10000 : 300).isEmpty(), c.started);
    }
}

TEST_F(PreferredProgramsTest, StoredCalculatorStartsWithoutQuestion) {
    const QString program = fakeProgram(scratch("tools"), "calc");
    WriteProfileString("Preferred Calculator", "Path", program);
    OpenPreferredCalculator();
    EXPECT_FALSE(ran(scratch("tools")).isEmpty());
    EXPECT_TRUE(ui_->prompts.empty());
}

}  // namespace
