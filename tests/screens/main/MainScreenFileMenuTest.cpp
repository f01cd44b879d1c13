// The main screen's File menu: the document commands, the recent analyses,
// the report commands and the exit, with the main window's close request.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabBar>

#include "app/ToolbarForm.h"
#include "document/AnalysisReader.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ReportOptions.h"
#include "screens/main/MainScreenFixture.h"
#include "support/Fixtures.h"
#include "support/SeamSpy.h"
#include "support/ServicesUnderTest.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "tools/OptionsDialog.h"
#include "ui/ExitProgram.h"
#include "ui/MainScreenPage.h"

namespace {

using Kind = RecordedPrompt::Kind;

// Runs the main screen with prompts and file dialogs answered by ui_: `answers` supplies message
// answers in order and `fileAnswers` supplies paths, and a file dialog without a path counts as
// cancelled. In mnu_File_Action, item 1 is New, 2 Open, 3 Save and 4 Save As. Table cells count
// rows from 1, mainTable.rows from 0.
class MainScreenFileMenuTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        workingFolder_ = QDir::currentPath();
        // Counts the requests to end the process instead of ending the test run. The lambda holds
        // `this`, so TearDown has to remove it before the fixture goes away.
        setEndProcessHandler([this] { ++ended_; });
    }
    // The handlers and the working folder belong to the whole process, so they are put back here
    // or the next test would inherit them.
    void TearDown() override {
        setEndProcessHandler({});
        setPrintHandler({});
        setPreviewHandler({});
        QDir::setCurrent(workingFolder_);
        MainScreenFixture::TearDown();
    }
    // Resets and names the analysis before the screen is built, so the screen starts from an
    // untitled one. The reference is good only until window_ is reset, which the looping tests do
    // at the end of each pass.
    Velmoran& open() {
        ResetAnalysis(analysis, session, settings);
        session.AnalysisFileName = kUntitled;
        Velmoran& w = openScreen();
        w.show();
        return w;
    }
    // Returns copies, so a result stays usable when ui_->prompts grows or is cleared.
    std::vector<RecordedPrompt> promptsOf(Kind kind) {
        std::vector<RecordedPrompt> out;
        for (const RecordedPrompt& p : ui_->prompts)
            if (p.kind == kind)
                out.push_back(p);
        return out;
    }
    // Recent entries count from 1 in the menu, as in settings.RecentFiles.
    QString recentCaption(Velmoran& w, int i) { return w.menuItem("mnu_File_List", i)->text(); }
    static QString fixture(const char* name) {
        return fixturePath("/") + QString::fromLatin1(name);
    }
    // The screen is back in the analyst's hands.
    void expectScreenReleased(Velmoran& w) {
        EXPECT_TRUE(w.isEnabled());
        EXPECT_FALSE(ui_->hourglass());
        EXPECT_FALSE(session.ScreenUpdating);
        EXPECT_TRUE(w.table().grid()->updatesEnabled());
    }
    int ended_ = 0;
    QString workingFolder_;
    WindowBindingsOf bindings_{session, settings};
};

TEST_F(MainScreenFileMenuTest, SaveOfAnUntitledAnalysisAsksForANameAndCancelKeepsItChanged) {
    Velmoran& w = open();
    typeIntoCell(w, 7, 3, QStringLiteral("1"));
    // An untitled analysis has no file to write to, so Save turns into Save As. No path is queued,
    // which makes this a cancel.
    trigger(w, "mnu_File_Action", 3);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].kind, Kind::SaveFile);
    EXPECT_EQ(ui_->prompts[0].title, "Save Analysis As");
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[6].ErrorSourceStdUncertainty, 1.0);
    EXPECT_TRUE(session.AnalysisChanged);
    expectScreenReleased(w);
    // The cursor ends in the first row's uncertainty cell, not in row 7 where the value was typed.
    EXPECT_EQ(w.table().grid()->ActiveRow(), 1);
    EXPECT_EQ(w.table().grid()->ActiveCol(), 3);

    // The exit asks about the unsaved value; Cancel keeps the program.
    ui_->answers = {MsgAnswer::OK, MsgAnswer::Cancel};
    trigger(w, "mnu_Exit");
    // One save dialog plus the two questions of the exit: first whether to end the session,
    // answered OK, then whether to save, answered Cancel. The second answer alone is enough to
    // stop the exit.
    ASSERT_EQ(ui_->prompts.size(), 3u);
    EXPECT_EQ(ui_->prompts[1].text, "This will end your Velmoran session.");
    EXPECT_EQ(ui_->prompts[2].text, "Save changes to (Untitled)?");
    EXPECT_FALSE(session.ExitRequested);
    EXPECT_EQ(ended_, 0);
    EXPECT_TRUE(session.AnalysisChanged);
}

TEST_F(MainScreenFileMenuTest, SaveAsNamesTheAnalysisAndListsTheOneLeft) {
    Velmoran& w = open();
    // Gives the analysis a folder and a name without writing a file. The recent entry is built
    // from these two, so left.vlm need not exist on disk.
    session.AnalysisFileFolder = dir_.path();
    session.AnalysisFileName = QStringLiteral("left.vlm");
    session.AnalysisChanged = true;
    ui_->fileAnswers = {scratch("named.vlm")};
    trigger(w, "mnu_File_Action", 4);
    EXPECT_TRUE(QFile::exists(scratch("named.vlm")));
    EXPECT_EQ(session.AnalysisFileName, "named.vlm");
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_FALSE(session.ErrorFlag);
    // The ampersand makes the digit the menu item's shortcut key.
    EXPECT_EQ(recentCaption(w, 1), "&1 - " + scratch("left.vlm"));
    EXPECT_TRUE(w.menuItem("mnu_File_List", 1)->isVisible());
    // Entries without a file stay hidden.
    EXPECT_FALSE(w.menuItem("mnu_File_List", 2)->isVisible());
    expectScreenReleased(w);

    // A titled analysis is saved again without a dialog; a cancelled Save As
    // leaves no error behind.
    QFile::remove(scratch("named.vlm"));
    // The file was removed just before, so finding it again proves that this Save wrote it.
    trigger(w, "mnu_File_Action", 3);
    EXPECT_TRUE(QFile::exists(scratch("named.vlm")));
    trigger(w, "mnu_File_Action", 4);
    // Two dialogs in all, one for each Save As; the Save between them asked for nothing. The only
    // queued path went to the first, so the second was cancelled and the name stays.
    EXPECT_EQ(promptsOf(Kind::SaveFile).size(), 2u);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(session.AnalysisFileName, "named.vlm");
}

// Save As writes what the screen shows: the exit right after it asks only
// whether to end the session, for a new analysis with rows typed and for
// opened analyses, by the menu and by the window's close.
TEST_F(MainScreenFileMenuTest, ExitRightAfterSaveAsAsksNothingAboutSaving) {
    struct Case {
        const char* what;
        const char* file;  // opened first; none: rows typed into a new analysis
        // Chooses the way out: the window's close request or the Exit menu item.
        bool closeBox;
    };
    const Case cases[] = {
        {"new analysis with rows", nullptr, false},
        {"new analysis with rows, close box", nullptr, true},
        {"opened analysis", "analysis_rich.vlm", false},
        {"opened analysis, close box", "analysis_rich.vlm", true},
        {"opened summary analysis", "analysis_summary_report.vlm", false},
        {"opened analysis of three modules", "analysis_three_modules.vlm", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Velmoran& w = open();
        if (c.file) {
            ui_->fileAnswers = {fixture(c.file)};
            trigger(w, "mnu_File_Action", 2);
            // Stops the case if the open failed; the exit would otherwise be tested on the wrong
            // analysis.
            ASSERT_EQ(session.AnalysisFileName, QString::fromLatin1(c.file));
        } else {
            typeIntoCell(w, 7, 3, QStringLiteral("0.0123"));
            typeIntoCell(w, 5, 3, QStringLiteral("0.5"));
            ASSERT_DOUBLE_EQ(analysis.mainTable.rows[6].ErrorSourceStdUncertainty, 0.0123);
        }
        // The counter gives each case its own file, saved1.vlm, saved2.vlm and so on, so no case
        // writes over another's.
        ui_->fileAnswers = {scratch(QStringLiteral("saved%1.vlm").arg(++n))};
        trigger(w, "mnu_File_Action", 4);
        ASSERT_FALSE(session.AnalysisChanged);
        // Drops the prompts of the open and save dialogs, so that the list below holds only what
        // the exit asks.
        ui_->prompts.clear();
        ui_->answers = {MsgAnswer::OK};
        const int endedBefore = ended_;
        if (c.closeBox) {
            bool cancel = false;
            // A mode of 0 is the user closing the window, which asks the same questions as the
            // menu. `cancel` must come back false for the window to close.
            w.Form_QueryUnload(cancel, 0);
            EXPECT_FALSE(cancel);
        } else {
            trigger(w, "mnu_Exit");
        }
        std::vector<QString> asked;
        for (const RecordedPrompt& p : ui_->prompts)
            asked.push_back(p.text);
        // Compares the whole list, so an added save question fails just as a missing end question
        // does.
        EXPECT_EQ(asked, std::vector<QString>{"This will end your Velmoran session."});
        EXPECT_EQ(ended_, endedBefore + 1);
        // The session outlives the pass, and a confirmed exit left in it would carry over into the
        // next case.
        session.ExitConfirmed = false;
        window_.reset();
    }
}

// A new analysis clears the growth time, so the order matters: the old analysis must be written
// while its time and its panel still hold 6, and only then may both be reset.
TEST_F(MainScreenFileMenuTest, NewAfterTheSaveQuestionKeepsTheGrowthTimeOfTheSavedFile) {
    Velmoran& w = open();
    session.AnalysisFileFolder = dir_.path();
    session.AnalysisFileName = QStringLiteral("growth.vlm");
    analysis.bias.UGrowthTime = 6.0;
    // The stored time and the text in the panel are set alike, so the saved 6 does not depend on
    // which of them is read at the time of saving.
    w.findChild<QLineEdit*>(QStringLiteral("TimeBox"))->setText(QStringLiteral("6"));
    session.AnalysisChanged = true;

    // Cancel: the analysis and its panel stay.
    ui_->answers = {MsgAnswer::Cancel};
    // Cancel at the save question abandons New altogether, with no part of the screen cleared yet.
    trigger(w, "mnu_File_Action", 1);
    EXPECT_EQ(ui_->prompts.back().text, "Save changes to growth.vlm?");
    EXPECT_EQ(session.AnalysisFileName, "growth.vlm");
    EXPECT_EQ(analysis.bias.UGrowthTime, 6.0);
    EXPECT_EQ(w.findChild<QLineEdit*>(QStringLiteral("TimeBox"))->text(), "6");
    EXPECT_FALSE(ui_->hourglass());

    // Yes: the file is written with its time, then the new analysis starts.
    ui_->answers = {MsgAnswer::Yes};
    trigger(w, "mnu_File_Action", 1);
    EXPECT_EQ(session.AnalysisFileName, "(Untitled)");
    EXPECT_FALSE(session.AnalysisChanged);
    // The file just left goes to the top of the recent list, in the settings and in the menu.
    EXPECT_EQ(settings.RecentFiles[1], scratch("growth.vlm"));
    EXPECT_EQ(recentCaption(w, 1), "&1 - " + scratch("growth.vlm"));
    EXPECT_EQ(w.table().grid()->ActiveRow(), 1);
    EXPECT_EQ(w.table().grid()->ActiveCol(), 3);
    // Clears the analysis before reading the file back, so that the 6 below can only come from the
    // file.
    ResetAnalysis(analysis, session, settings);
    ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, scratch("growth.vlm")));
    EXPECT_EQ(analysis.bias.UGrowthTime, 6.0);
}

// An analysis that was never named has no path to list, so leaving it must not push the present
// entry down. The file just opened is not listed either; entry 2 staying empty shows both.
TEST_F(MainScreenFileMenuTest, NewOrOpenOfAnUntitledAnalysisLeavesTheRecentList) {
    Velmoran& w = open();
    settings.RecentFiles[1] = QStringLiteral("/data/one.vlm");
    trigger(w, "mnu_File_Action", 1);
    ui_->fileAnswers = {fixture("analysis_rich.vlm")};
    trigger(w, "mnu_File_Action", 2);
    EXPECT_EQ(session.AnalysisFileName, "analysis_rich.vlm");
    EXPECT_EQ(settings.RecentFiles[1], "/data/one.vlm");
    EXPECT_TRUE(settings.RecentFiles[2].isEmpty());
}

TEST_F(MainScreenFileMenuTest, OpenFillsTheScreenAndACancelLeavesItAsItWas) {
    Velmoran& w = open();
    typeIntoCell(w, 5, 3, QStringLiteral("0.5"));
    // Answers the save question with No before the file dialog is cancelled. The No by itself must
    // not discard the work: 0.5 and the changed flag are still there afterwards.
    ui_->answers = {MsgAnswer::No};
    trigger(w, "mnu_File_Action", 2);  // the dialog is cancelled
    EXPECT_EQ(promptsOf(Kind::OpenFile).size(), 1u);
    EXPECT_EQ(session.AnalysisFileName, "(Untitled)");
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[4].ErrorSourceStdUncertainty, 0.5);
    EXPECT_TRUE(session.AnalysisChanged);
    expectScreenReleased(w);

    // No: the typed value is given up for the file's analysis.
    ui_->answers = {MsgAnswer::No};
    ui_->fileAnswers = {fixture("analysis_rich.vlm")};
    trigger(w, "mnu_File_Action", 2);
    EXPECT_EQ(session.AnalysisFileName, "analysis_rich.vlm");
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_EQ(w.table().grid()->cellText(1, 4), "99.0");
    EXPECT_EQ(w.table().grid()->cellText(13, 1), "SMPC Bias Uncertainty");
    // After Open the remembered cell text is that of row 1, column 5; after a recent entry it is
    // that of row 3, column 5.
    EXPECT_EQ(w.table().GridCellText, w.table().grid()->cellText(1, 5));
    expectScreenReleased(w);
    // The snapshot is the file's: nothing counts as changed yet.
    DetectAnalysisChanges(analysis, session, w.table().Snapshot);
    // The comparison has just been run, so a false flag means that the snapshot equals the loaded
    // figures. A snapshot taken before the file's values were in place would raise it.
    EXPECT_FALSE(session.AnalysisChanged);
}

TEST_F(MainScreenFileMenuTest, OpenOfAFileBeforeVersion109ConvertsRowsSevenToNine) {
    struct Case {
        const char* file;
        bool converted;
    };
    for (const Case c : {Case{"obsolete_1.08.vlm", true}, Case{"obsolete_1.09.vlm", false}}) {
        SCOPED_TRACE(c.file);
        ResetAnalysis(analysis, session, settings);
        ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, fixture(c.file)));
        RecomputeAfterLoad(analysis, session, settings);
        // A stored factor of 0 counts as 1. The check that it is not 1 matters, since converted
        // and unconverted figures would otherwise be equal and the test would prove nothing.
        const double f = analysis.records.SUParameter.ToleranceUnitFactor == 0.0
                             ? 1.0
                             : analysis.records.SUParameter.ToleranceUnitFactor;
        // Copies of the columns, taken now because open() resets the analysis.
        const RowDoubles limits = analysis.mainTable.column(&ErrorSourceRow::ErrorSourceLimits),
                         u = analysis.mainTable.column(&ErrorSourceRow::ErrorSourceStdUncertainty);
        const RowIntegers limitsDigits =
            analysis.mainTable.column(&ErrorSourceRow::ErrorSourceLimitsDigits);
        const RowTexts uFormat =
            analysis.mainTable.column(&ErrorSourceRow::ErrorSourceStdUncertaintyFormat);
        // The subject parameter's units differ from its tolerance units.
        EXPECT_NE(f, 1.0);

        Velmoran& w = open();
        ui_->fileAnswers = {fixture(c.file)};
        trigger(w, "mnu_File_Action", 2);
        ASSERT_EQ(session.AnalysisFileName, QString::fromLatin1(c.file));
        // Indexes 6 to 8 are table rows 7 to 9. With a factor of 2, for instance, limits of 0.5
        // would become 1.0 from the older file and stay 0.5 from the newer one.
        for (int i : {6, 7, 8}) {
            SCOPED_TRACE(i);
            EXPECT_DOUBLE_EQ(analysis.mainTable.rows[i].ErrorSourceLimits,
                             c.converted ? limits[i] * f : limits[i]);
            EXPECT_DOUBLE_EQ(analysis.mainTable.rows[i].ErrorSourceStdUncertainty,
                             c.converted ? u[i] * f : u[i]);
            // The limits take the decimals of the uncertainty's format.
            EXPECT_EQ(analysis.mainTable.rows[i].ErrorSourceLimitsDigits,
                      c.converted ? DecimalPlacesOf(uFormat[i]) : limitsDigits[i]);
        }
        // The rows before and after are never scaled.
        EXPECT_DOUBLE_EQ(analysis.mainTable.rows[9].ErrorSourceLimits, limits[9]);
        // Closes this screen before the next pass resets the analysis and opens another.
        window_.reset();
    }
}

TEST_F(MainScreenFileMenuTest, RecentEntryOpensThatFile) {
    Velmoran& w = open();
    settings.RecentFiles[1] = fixture("analysis_rich.vlm");
    // The settings were changed behind the screen's back; painting brings the menu captions up to
    // date with them.
    w.Form_Paint();
    EXPECT_EQ(recentCaption(w, 1), "&1 - " + fixture("analysis_rich.vlm"));
    EXPECT_FALSE(w.menuItem("mnu_File_List", 2)->isVisible());

    session.AnalysisChanged = true;
    ui_->answers = {MsgAnswer::No};
    // A recent entry goes through the same save question as Open but needs no file dialog, so no
    // path is queued.
    trigger(w, "mnu_File_List", 1);
    EXPECT_EQ(ui_->prompts.at(0).text, "Save changes to (Untitled)?");
    EXPECT_EQ(session.AnalysisFileName, "analysis_rich.vlm");
    EXPECT_EQ(w.table().grid()->cellText(1, 4), "99.0");
    EXPECT_EQ(w.table().grid()->cellText(13, 1), "SMPC Bias Uncertainty");
    EXPECT_EQ(w.table().GridCellText, w.table().grid()->cellText(3, 5));
    EXPECT_FALSE(session.AnalysisChanged);
    expectScreenReleased(w);
}

TEST_F(MainScreenFileMenuTest, RecentEntryThatCannotBeReadLeavesTheScreenAndTheWork) {
    Velmoran& w = open();
    // A path in the scratch folder where no file was written, so the read fails.
    settings.RecentFiles[1] = scratch("gone.vlm");
    typeIntoCell(w, 5, 3, QStringLiteral("0.5"));
    ui_->answers = {MsgAnswer::No};
    trigger(w, "mnu_File_List", 1);
    EXPECT_EQ(ui_->prompts.at(0).text, "Save changes to (Untitled)?");
    EXPECT_GE(promptsOf(Kind::Message).size(), 2u);  // the question and the read failure
    EXPECT_EQ(session.AnalysisFileName, "(Untitled)");
    // The No was given before the read failed, yet the typed value survives: the old analysis is
    // given up only once the new one could be read.
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[4].ErrorSourceStdUncertainty, 0.5);
    EXPECT_TRUE(session.AnalysisChanged);
    expectScreenReleased(w);

    // An empty entry does nothing at all.
    const size_t before = ui_->prompts.size();
    // Entry 2 has no path; even the save question is left out, although the analysis is changed.
    trigger(w, "mnu_File_List", 2);
    EXPECT_EQ(ui_->prompts.size(), before);
}

TEST_F(MainScreenFileMenuTest, PrintMarksTheReportStepAndPreviewDoesNot) {
    setPrintHandler([](const ReportDocument&) { return true; });
    setPreviewHandler([](const ReportDocument&) {});
    Velmoran& w = open();
    w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"))->setText(QStringLiteral("0.125"));
    // Preview runs first, because the mark set by printing stays in the session and would hide a
    // wrong mark made by the preview.
    trigger(w, "mnu_Print", 2);
    EXPECT_EQ(session.ReportPrinted.value(1), 0);
    trigger(w, "mnu_Print", 1);
    // A printed report is marked with -1, and value(1) gives 0 while there is no mark.
    EXPECT_EQ(session.ReportPrinted.value(1), -1);
    // The growth sigma for the report is taken from the text in its box.
    EXPECT_EQ(w.ReportGrowthSigma, 0.125);
}

TEST_F(MainScreenFileMenuTest, ReportOptionsOpenTheOptionsInTheirGeneralMode) {
    Velmoran& w = open();
    struct Case {
        int item;
        int tab;
    };
    // Takes the place of the options dialog. Its callback runs while the dialog counts as open,
    // the only moment when the borrowed caller screen can be seen.
    SeamSpy options(setOptionsDialog);
    for (const Case c : {Case{1, 2}, Case{2, 4}}) {
        SCOPED_TRACE(c.item);
        session.CallerScreen = Screen::MainScreen;
        QString callerSeen;
        int tabSeen = -1;
        options.whenOpened = [&] {
            callerSeen = session.CallerScreen;
            tabSeen = session.OptionsTabIndex;
        };
        trigger(w, "mnu_ReportOptions", c.item);
        EXPECT_EQ(callerSeen, Screen::Notes);
        EXPECT_EQ(tabSeen, c.tab);
        // The caller screen is changed only for the length of the call and has to be back
        // afterwards.
        EXPECT_EQ(session.CallerScreen, Screen::MainScreen);
    }
    // The callback refers to variables local to the loop body, which no longer exist, so it must
    // not run again.
    options.whenOpened = {};
    // Report Elements opens the report options for the main screen.
    QString screenSeen;
    // The dialog is modal, so trigger() returns only when it closes; the callback notes the
    // current screen and then closes it through its own menu.
    whenModalOpens<PrintOpt>([&](PrintOpt* d) {
        screenSeen = session.CurrentScreen;
        d->mnu_Exit_Click(1);
    });
    trigger(w, "mnu_ReportOptions", 0);
    EXPECT_EQ(screenSeen, Screen::MainScreen);
}

TEST_F(MainScreenFileMenuTest, CloseRequestRunsTheExitAndCancelKeepsTheScreen) {
    Velmoran& w = open();
    session.AnalysisChanged = true;
    // OK to ending the session, then Cancel to saving; the close request reports the refusal by
    // setting `cancel`.
    ui_->answers = {MsgAnswer::OK, MsgAnswer::Cancel};
    bool cancel = false;
    w.Form_QueryUnload(cancel, 0);
    EXPECT_TRUE(cancel);
    EXPECT_EQ(ui_->prompts.back().text, "Save changes to (Untitled)?");
    EXPECT_EQ(ended_, 0);

    // The program's own unloading of its windows passes without a question.
    const size_t before = ui_->prompts.size();
    cancel = false;
    // With mode 1 the same changed analysis raises no question, because the program is already
    // taking its windows down.
    w.Form_QueryUnload(cancel, 1);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(ui_->prompts.size(), before);
}

// Repeats the refused exit through the whole main window instead of the screen alone, so the close
// request has to reach the page on the selected tab and take in the value typed there.
TEST_F(MainScreenFileMenuTest, ClosingTheMainWindowAsksAboutAValueTypedOnTheScreen) {
    ResetAnalysis(analysis, session, settings);
    session.AnalysisFileName = kUntitled;
    settings.HomeFolder = scratch("home");
    auto form = std::make_unique<ToolbarForm>(groups_, servicesOver(groups_));
    form->Form_Load();
    form->resize(1280, 800);
    form->show();
    form->selectTab(2);
    // The cast gives null if tab 2 shows another kind of page, and the ASSERT stops the test
    // before that pointer is used.
    auto* w = qobject_cast<Velmoran*>(form->host->currentPage());
    ASSERT_NE(w, nullptr);
    typeIntoCell(*w, 7, 3, QStringLiteral("2"));
    ui_->answers = {MsgAnswer::OK, MsgAnswer::Cancel};
    // False means that the window must stay open; the Cancel at the save question leads to it.
    EXPECT_FALSE(form->QueryUnload(true));
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].text, "Save changes to (Untitled)?");
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[6].ErrorSourceStdUncertainty, 2.0);
    EXPECT_EQ(ended_, 0);
    form.reset();
    // The form goes first, then screen slots 1 to 7 are emptied, so that no entry outlives the
    // form and reaches a later test.
    for (int n = 1; n <= 7; ++n)
        registerMainScreen(n, {});
}

}  // namespace
