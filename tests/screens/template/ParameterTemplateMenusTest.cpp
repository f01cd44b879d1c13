// The template's menu bar, its commands and the File menu.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <functional>

#include "ParameterTemplateFixture.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/RecentFiles.h"
#include "document/SettingsReaders.h"
#include "screens/ScreenSwitcher.h"
#include "support/SeamSpy.h"
#include "support/WindowBindings.h"
#include "tools/NotesEditor.h"
#include "ui/ExitProgram.h"
#include "ui/MainScreenPage.h"

namespace {

// Adds the window bindings and two helpers that reach the menus by name and index, so the tests
// run menu commands without showing a menu or using the mouse.
class ParameterTemplateMenusTest : public ParameterTemplateTest {
protected:
    // Built after the base part and destroyed before it, so the session and settings it refers to
    // outlive it.
    WindowBindingsOf bindings_{session, settings};
    // Runs an item directly, without opening its menu first. The index -1 is for items that are
    // not part of an array, such as mnu_Exit. A failed ASSERT leaves only this helper, so the
    // calling test goes on after it.
    static void trigger(ParameterTemplate& w, const char* name, int index = -1) {
        QAction* a = w.menuItem(QString::fromLatin1(name), index);
        ASSERT_NE(a, nullptr) << name << " " << index;
        a->trigger();
    }
    // Sends the signal a menu gives just before it is shown, so that its handlers run while
    // nothing appears. This name hides the fixture's own open(), which is why tests here write
    // ParameterTemplateTest::open(4).
    static void open(ParameterTemplate& w, int top) {
        QMenu* m = w.menuNamed(QStringLiteral("mnu(%1)").arg(top));
        ASSERT_NE(m, nullptr) << top;
        emit m->aboutToShow();
    }
};

TEST_F(ParameterTemplateMenusTest, MenuBarShowsTheTreeWithItsHiddenItems) {
    ParameterTemplate& w = ParameterTemplateTest::open(4);
    struct Case {
        const char* name;
        int index;
        const char* caption;
        bool visible;
    };
    // Hidden items still exist in the tree and must be found by name; only their visibility is
    // false. Captions are compared exactly, with the "&" that marks the access key.
    const Case cases[] = {
        {"mnu", 1, "&File", true},
        {"mnu", 6, "&Plot", false},
        {"mnu", 9, "&Screen", false},
        {"mnu", 14, "&Multipliers", false},
        {"mnu", 11, "&Notes", true},
        {"mnu_File", 10, "Bro&wse Database", false},
        {"mnu_File", 16, "&Print Item and Parameter Information", true},
        {"mnu_File", 18, "Print/Preview Analysis &Reports", false},
        {"mnu_Help", 2, "Search &For Help on ...", false},
        {"mnu_Help", 14, "&About Velmoran...", true},
        {"mnu_Run", 0, "&Exernal Application", true},
        {"mnu_Exit", -1, "E&xit Analysis", true},
    };
    for (const Case& c : cases) {
        QAction* a = w.menuItem(QString::fromLatin1(c.name), c.index);
        ASSERT_NE(a, nullptr) << c.name << c.index;
        EXPECT_EQ(a->text(), c.caption);
        EXPECT_EQ(a->isVisible(), c.visible) << c.caption;
    }
    // The Go To item names the other template.
    EXPECT_EQ(w.menuItem(QStringLiteral("mnu_GoTo"), 5)->text(), "&Measuring Parameter Template");
}

TEST_F(ParameterTemplateMenusTest, OpeningTheFileMenuCommitsOrKeepsTheStoreOnABadEntry) {
    analysis.records.SUParameter = twoSidedSpec();
    ParameterTemplate& w = show(4);
    named<QLineEdit>(w, "ParameterNameBox")->setText(QStringLiteral("Renamed"));
    // setText does not emit editingFinished, so the signal is sent by hand to act as leaving the
    // box.
    named<QLineEdit>(w, "ParameterNameBox")->editingFinished();
    session.TemplateParameter.ParameterName = QStringLiteral("Renamed");
    // Opening the File menu is itself the commit: the store takes the new name before any item is
    // chosen.
    open(w, 1);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(analysis.records.SUParameter.ParameterName, "Renamed");

    // A negative part: refused with its message, nothing stored, the flag left set.
    session.TemplateParameter.ParameterName = QStringLiteral("Again");
    named<QLineEdit>(w, "UpperFixedBox")->setText(QStringLiteral("-1"));
    // Text set by code does not count as typed, so the edited flag is raised by hand before the
    // box is left.
    session.UserEdited = true;
    w.tolerance()->SpecBox_LostFocus(named<QLineEdit>(w, "UpperFixedBox"));
    // Cleared after the box has refused the entry, so that the flag found below was set by opening
    // the menu.
    session.ErrorFlag = false;
    open(w, 1);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(analysis.records.SUParameter.ParameterName, "Renamed");
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.UpperFixedOffset, 5);
}

TEST_F(ParameterTemplateMenusTest, SaveOfAnUntitledAnalysisAsksForANameAndCancelKeepsItChanged) {
    ResetAnalysis(analysis, session, settings);
    analysis.records.SUParameter = twoSidedSpec();
    analysis.records.MTEParameter = twoSidedSpec();
    // The two parameters get different names so that a save which mixes up the sides shows in the
    // checks at the end.
    analysis.records.MTEParameter.ParameterName = QStringLiteral("Reference");
    ParameterTemplate& w = show(4);
    session.AnalysisFileName = kUntitled;
    session.AnalysisChanged = true;
    ui_->fileAnswers.push_back(std::nullopt);  // the Save As dialog is cancelled
    // Save on an untitled analysis has no path to write to, so it asks for one as Save As does.
    // Exactly one request is expected.
    trigger(w, "mnu_File", 3);
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_TRUE(session.AnalysisChanged);
    // The window must be usable again after a cancelled save.
    EXPECT_TRUE(w.isEnabled());

    const QString path = scratch(QStringLiteral("Voltage.vlm"));
    ui_->fileAnswers.push_back(path);
    trigger(w, "mnu_File", 3);
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_TRUE(QFileInfo::exists(path));
    // The title names the analysis as saved, not "(Untitled)".
    EXPECT_NE(session.AnalysisFileName, kUntitled);
    EXPECT_EQ(w.windowTitle(), session.AnalysisFileName);
    // The save recomputes both parameters; each store keeps its own.
    EXPECT_EQ(analysis.records.SUParameter.ParameterName, "DC Voltage");
    EXPECT_EQ(analysis.records.MTEParameter.ParameterName, "Reference");
    EXPECT_EQ(session.TemplateParameter.ParameterName, "DC Voltage");
}

// A refused entry stops every save path as it stops the switch of screens:
// the file keeps the value last accepted, and the user is told.
TEST_F(ParameterTemplateMenusTest, ARefusedEntryReachesTheFileByNoSavePath) {
    settings.HomeFolder = scratch("home");
    QDir().mkpath(settings.HomeFolder + "/Temp");
    ResetAnalysis(analysis, session, settings);
    analysis.records.SUParameter = twoSidedSpec();
    analysis.records.MTEParameter = twoSidedSpec();
    ParameterTemplate& w = show(4);
    const QString path = scratch(QStringLiteral("Accepted.vlm"));
    ui_->fileAnswers.push_back(path);
    trigger(w, "mnu_File", 4);
    ASSERT_TRUE(QFileInfo::exists(path));
    // Reads the file into a fresh analysis and session and a copy of the settings, so that looking
    // at the file does not disturb the state the window is working on.
    const auto savedPctInTolerance = [&] {
        Analysis a;
        Session s;
        Settings t = settings;
        ReadAnalysisFile(a, s, t, path);
        return a.records.SUParameter.PctInTolerance;
    };
    ASSERT_DOUBLE_EQ(savedPctInTolerance(), 95.0);
    bool ended = false;
    // Replaces the real end of the process, so an Exit that got through would set the flag instead
    // of ending the test run. The handler refers to a local variable and is therefore removed at
    // the end of the test.
    setEndProcessHandler([&] { ended = true; });

    // % In-Tolerance cleared: refused when the box is left.
    named<QLineEdit>(w, "PctInToleranceBox")->setText(QString());
    session.UserEdited = true;
    w.tolerance()->PctInToleranceBox_LostFocus();
    ASSERT_FALSE(ui_->prompts.empty());
    // Kept so that each save path can be checked for giving the same refusal again, and not just
    // some message.
    const QString refusal = ui_->prompts.back().text;
    QApplication::processEvents();

    // Every row is a different way to reach the file. They run one after another on the same
    // window, with the refused entry still in its box.
    const struct {
        const char* path;
        std::function<void()> run;
    } paths[] = {
        {"File > Save",
         [&] {
             open(w, 1);  // the menu opens before its item is chosen
             trigger(w, "mnu_File", 3);
         }},
        {"Ctrl+S",
         [&] {
             // The shortcut runs the item without opening the menu.
             QAction* save = w.menuItem(QStringLiteral("mnu_File"), 3);
             ASSERT_EQ(save->shortcut(), QKeySequence(QKeySequence::Save));
             save->trigger();
         }},
        {"Save As",
         [&] {
             ui_->fileAnswers.push_back(path);
             trigger(w, "mnu_File", 4);
         }},
        {"toolbar Save", [&] { w.tb_Template_ButtonClick(QStringLiteral("save")); }},
        {"Exit",
         [&] {
             // Exit gets two answers in order: OK for the first prompt, which must be the refusal,
             // and Yes for a further one if it is asked.
             ui_->answers = {MsgAnswer::OK, MsgAnswer::Yes};
             trigger(w, "mnu_Exit");
         }},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.path);
        // Emptied before each path, so that front() is the first prompt this path raised.
        ui_->prompts.clear();
        p.run();
        EXPECT_DOUBLE_EQ(savedPctInTolerance(), 95.0);
        EXPECT_FALSE(ended);
        // Told: the refusal again, and for a save that it did not happen.
        ASSERT_FALSE(ui_->prompts.empty());
        EXPECT_EQ(ui_->prompts.front().text, refusal);
        EXPECT_EQ(session.CurrentScreen, Screen::SUParameterTemplate);
        // A path stopped by the refusal may leave its queued answers unused, such as the file name
        // for Save As. Left in place, they would be taken by the next path.
        ui_->answers.clear();
        ui_->fileAnswers.clear();
        QApplication::processEvents();
    }
    // The store keeps the accepted value; the template what was typed.
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.PctInTolerance, 95.0);
    EXPECT_TRUE(named<QLineEdit>(w, "PctInToleranceBox")->text().isEmpty());

    // Corrected, the entry is saved.
    named<QLineEdit>(w, "PctInToleranceBox")->setText(QStringLiteral("90"));
    session.UserEdited = true;
    w.tolerance()->PctInToleranceBox_LostFocus();
    // No file name is queued this time: the analysis was named by the first Save As, so Save
    // writes to the same path.
    trigger(w, "mnu_File", 3);
    EXPECT_DOUBLE_EQ(savedPctInTolerance(), 90.0);
    setEndProcessHandler({});
}

TEST_F(ParameterTemplateMenusTest, NewOnASavedAnalysisPutsItOnTheRecentFiles) {
    ResetAnalysis(analysis, session, settings);
    analysis.records.SUParameter = twoSidedSpec();
    ParameterTemplate& w = show(4);
    ui_->fileAnswers.push_back(scratch(QStringLiteral("First.vlm")));
    trigger(w, "mnu_File", 4);
    ASSERT_FALSE(session.AnalysisChanged);
    // Read before New, because New sets the name back to untitled and the saved path could no
    // longer be taken from the session.
    const QString saved = CurrentAnalysisPath(session);
    ASSERT_FALSE(saved.isEmpty());

    trigger(w, "mnu_File", 1);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(session.AnalysisFileName, kUntitled);
    EXPECT_EQ(settings.RecentFiles[1], saved);
    EXPECT_TRUE(w.mnu_File_List[1]->isVisible());
    // The focus can only be checked when the window is on screen; for a window that is not visible
    // the condition holds without it.
    EXPECT_EQ(
        QApplication::focusWidget() == named<QLineEdit>(w, "ManufacturerBox") || !w.isVisible(),
        true);
    // New on the untitled analysis leaves the list alone.
    trigger(w, "mnu_File", 1);
    EXPECT_EQ(settings.RecentFiles[1], saved);
    // Guards against the same file being listed twice after a second New.
    EXPECT_NE(settings.RecentFiles[2], saved);
}

TEST_F(ParameterTemplateMenusTest, StartupScreenWritesItsNameAndChecksOneItem) {
    ParameterTemplate& w = ParameterTemplateTest::open(4);
    trigger(w, "mnu_StartupScreen", 6);
    // Reads the setting back from where it is stored, so the test covers the written name as well
    // as the index in memory.
    EXPECT_EQ(ReadStartupScreen(), "System GUI");
    EXPECT_EQ(settings.StartupScreenIndex, 6);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(w.mnu_StartupScreen[i]->isChecked(), i == 6) << i;
    // With this flag set, a click on an option is ignored. Item 2 is triggered, but both the index
    // and the stored name stay at those of item 6.
    w.SuppressOptionClicks = true;
    trigger(w, "mnu_StartupScreen", 2);
    EXPECT_EQ(settings.StartupScreenIndex, 6);
    EXPECT_EQ(ReadStartupScreen(), "System GUI");
}

TEST_F(ParameterTemplateMenusTest, NotesCaptionAndIncludeNotesFollowTheNotes) {
    ParameterTemplate& w = ParameterTemplateTest::open(5);
    // The editor stands in; the notes it would write are set by hand.
    SeamSpy notes(setNotesEditor);
    analysis.notes.MTEToleranceNotes.clear();
    // Top-level item 11 is a command and not a menu: triggering it runs the notes editor, and
    // afterwards the caption and Include Notes are brought in line with the notes.
    trigger(w, "mnu", 11);
    EXPECT_EQ(w.mnu_Notes->text(), "&Notes");
    EXPECT_FALSE(w.mnu_IncludeNotes->isEnabled());
    EXPECT_TRUE(w.NotesVisited);

    // With notes present the caption gains asterisks and Include Notes becomes available; without
    // them it was plain and disabled.
    analysis.notes.MTEToleranceNotes = QStringLiteral("{\\rtf1 Checked against the reference.}");
    trigger(w, "mnu", 11);
    EXPECT_EQ(w.mnu_Notes->text(), "* &Notes *");
    EXPECT_TRUE(w.mnu_IncludeNotes->isEnabled());

    // Include Notes keeps its own element per template.
    trigger(w, "mnu_ReportOptions", 3);
    EXPECT_TRUE(w.mnu_IncludeNotes->isChecked());
    // -1 stands for selected and 0 for not selected. The measuring template uses element 4, so
    // element 3 must remain 0.
    EXPECT_EQ(session.ReportNotesSelected[4], -1);
    EXPECT_EQ(session.ReportNotesSelected[3], 0);
    // The element is changed behind the menu's back. The check mark follows it when the menu is
    // next opened.
    session.ReportNotesSelected[4] = 0;
    open(w, 2);
    EXPECT_FALSE(w.mnu_IncludeNotes->isChecked());
}

TEST_F(ParameterTemplateMenusTest, GoToTheOtherTemplateAndAFailedSwitchIsToldOnce) {
    analysis.records.SUParameter = twoSidedSpec();
    analysis.records.MTEParameter = twoSidedSpec();
    ParameterTemplate& w = show(4);
    trigger(w, "mnu_GoTo", 5);
    EXPECT_EQ(session.CurrentScreen, Screen::MTEParameterTemplate);
    EXPECT_EQ(session.PreviousScreen, Screen::SUParameterTemplate);

    // A refused entry stops the switch: one message, no second try.
    named<QLineEdit>(w, "UpperFixedBox")->setText(QStringLiteral("-1"));
    session.UserEdited = true;
    w.tolerance()->SpecBox_LostFocus(named<QLineEdit>(w, "UpperFixedBox"));
    // Removes the message given when the box was left, so that the count of 1 below covers the
    // attempted switch alone.
    ui_->prompts.clear();
    trigger(w, "mnu_GoTo", 3);
    EXPECT_EQ(session.CurrentScreen, Screen::MTEParameterTemplate);
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

TEST_F(ParameterTemplateMenusTest, HelpItemsOpenTheirTopicsAndMoveTheFocus) {
    ParameterTemplate& w = ParameterTemplateTest::open(4);
    w.show();
    // The application's focus widget is looked up in the active window, so without this call the
    // focus checks could find none.
    QApplication::setActiveWindow(&w);
    trigger(w, "mnu_Help", 7);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains("256")) << ui_->prompts[0].text.toStdString();
    EXPECT_EQ(QApplication::focusWidget(), named<QLineEdit>(w, "ManufacturerBox"));
    trigger(w, "mnu_Help", 8);
    // Prompts pile up in order, so the second topic's message is at index 1. Item 7 leads to topic
    // 256 and the manufacturer box, item 8 to topic 262 and the parameter name box.
    EXPECT_TRUE(ui_->prompts[1].text.contains("262"));
    EXPECT_EQ(QApplication::focusWidget(), named<QLineEdit>(w, "ParameterNameBox"));
}

TEST_F(ParameterTemplateMenusTest, ToolbarRunsTheCommandsWithoutOpeningTheirMenus) {
    ParameterTemplate& w = ParameterTemplateTest::open(4);
    w.show();
    QApplication::setActiveWindow(&w);
    // Delete goes to the focused box even while the Edit menu would disable it.
    named<QLineEdit>(w, "ParameterNameBox")->setText(QStringLiteral("Voltage"));
    named<QLineEdit>(w, "ParameterNameBox")->setFocus();
    // With the cursor at 0, Delete removes the character after it, so "Voltage" becomes "oltage".
    named<QLineEdit>(w, "ParameterNameBox")->setCursorPosition(0);
    // Disabled on purpose: the item's state is set when the Edit menu opens, and the toolbar must
    // not depend on a state left from an earlier opening.
    w.menuItem(QStringLiteral("mnu_Edit"), 4)->setEnabled(false);
    w.tb_Template_ButtonClick(QStringLiteral("deleteRed"));
    EXPECT_EQ(named<QLineEdit>(w, "ParameterNameBox")->text(), "oltage");

    // Building twice leaves one set of buttons.
    w.MakeTemplateToolbar();
    w.MakeTemplateToolbar();
    // The count includes the separators, as in the button table, so a second set would give 62.
    EXPECT_EQ(w.tb_Template->actions().size(), 31);
    // An unknown key does nothing.
    ui_->prompts.clear();
    w.tb_Template_ButtonClick(QStringLiteral("nothing"));
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ParameterTemplateMenusTest, EditMenuOffersWhatTheFocusedControlTakes) {
    ParameterTemplate& w = ParameterTemplateTest::open(4);
    w.show();
    QApplication::setActiveWindow(&w);
    named<QLineEdit>(w, "ParameterNameBox")->setFocus();
    // The items are enabled for whatever has the focus at the moment the menu opens, so the menu
    // is opened again after the focus moves. A text box takes items 1 and 4; the units list does
    // not take item 4.
    open(w, 2);
    EXPECT_TRUE(w.menuItem(QStringLiteral("mnu_Edit"), 1)->isEnabled());
    EXPECT_TRUE(w.menuItem(QStringLiteral("mnu_Edit"), 4)->isEnabled());
    named<QComboBox>(w, "RecallIntervalUnitsBox")->setFocus();
    open(w, 2);
    EXPECT_FALSE(w.menuItem(QStringLiteral("mnu_Edit"), 4)->isEnabled());
}

}  // namespace

#include "support/SeamSpy.h"
#include "tools/OrdaneWorksheet.h"

namespace {

class TemplateSpecComboTest : public ParameterTemplateTest {
protected:
    // The worksheet hook is global and a test may leave a lambda in it that holds this fixture. It
    // is emptied before the base is torn down, so that no later test can call into a destroyed
    // object.
    void TearDown() override {
        setOrdaneWorksheet({});
        ParameterTemplateTest::TearDown();
    }
};

TEST_F(TemplateSpecComboTest, CancelKeepsTheSetAndOkTakesTheWorksheetsResult) {
    analysis.records.SUParameter = twoSidedSpec();
    analysis.records.SUParameter.SpecOption = 2;  // "Other": the limits come from equations
    analysis.records.SUOrdaneLimitEquations[1] = QStringLiteral("0.01 * Reading");
    ParameterTemplate& w = ParameterTemplateTest::open(4);
    ASSERT_TRUE(named<QPushButton>(w, "cmd_SpecCombo")->isEnabled());
    // Turned on so that both outcomes can be seen: Cancel must leave it on, and the later OK turns
    // it off.
    named<QCheckBox>(w, "chk_Symmetry")->setChecked(true);

    // A worksheet left with Cancel (its notice until it is built): nothing changes.
    {
        SeamSpy cancelled(setOrdaneWorksheet);
        // Returning false means the worksheet was left with Cancel. The error flag stays set, yet
        // no message may follow, since the user chose to cancel.
        cancelled.whenOpened = [this](ParameterSide, QWidget*) {
            session.ErrorFlag = true;  // as the window leaves it
            return false;
        };
        named<QPushButton>(w, "cmd_SpecCombo")->click();
        EXPECT_EQ(cancelled.opened, 1);
    }
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(analysis.records.SUOrdaneLimitEquations[1], "0.01 * Reading");
    EXPECT_TRUE(session.TemplateParameter.SymmetricSpecs);

    // A worksheet that edits the set and the factor and is left with OK.
    setOrdaneWorksheet([this](ParameterSide, QWidget*) {
        EXPECT_EQ(session.OrdaneLimitEquations[1], "0.01 * Reading");
        session.OrdaneLimitEquations[1] = QStringLiteral("0.02 * Reading");
        session.TemplateParameter.ToleranceUnitFactor = 1000.0;
        session.TemplateParameter.SymmetricSpecs = false;
        session.ErrorFlag = false;
        return true;
    });
    // Set to 1 in the store so that the 1000 found after the click must have come from the
    // worksheet.
    analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    named<QPushButton>(w, "cmd_SpecCombo")->click();
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(analysis.records.SUOrdaneLimitEquations[1], "0.02 * Reading");
    // The factor is in the store before any commit.
    EXPECT_DOUBLE_EQ(analysis.records.SUParameter.ToleranceUnitFactor, 1000.0);
    EXPECT_FALSE(named<QCheckBox>(w, "chk_Symmetry")->isChecked());
    EXPECT_EQ(w.ShownSide, ParameterSide::Subject);
}

}  // namespace

#include "platform/ui/PrintPreview.h"

namespace {

class TemplateReportTest : public ParameterTemplateTest {
protected:
    // The print and preview hooks are global too, and the preview lambda refers to a local of its
    // test. Both are emptied once the test has ended.
    void TearDown() override {
        setPrintHandler({});
        setPreviewHandler({});
        ParameterTemplateTest::TearDown();
    }
};

TEST_F(TemplateReportTest, PrintMarksTheStepAndACancelPrintsNothing) {
    analysis.records.SUParameter = twoSidedSpec();
    session.ParameterItem[ParameterSide::Subject].Manufacturer = QStringLiteral("Fluke, Inc.");
    ParameterTemplate& w = ParameterTemplateTest::open(4);
    QString previewed;
    setPreviewHandler([&](const ReportDocument& doc) { previewed = doc.plainText(); });
    // Item 17 is the preview. It hands over the finished document but does not count as printing,
    // so the mark for this step must stay 0.
    w.mnu_File_Click(17);
    EXPECT_TRUE(previewed.contains("Fluke, Inc.")) << previewed.toStdString();
    EXPECT_TRUE(previewed.contains("DC Voltage"));
    EXPECT_EQ(session.ReportPrinted.value(2), 0);

    // The handler's result tells whether printing took place. False leaves the mark at 0, and true
    // sets it to -1.
    setPrintHandler([](const ReportDocument&) { return false; });  // cancelled
    w.mnu_File_Click(16);
    EXPECT_EQ(session.ReportPrinted.value(2), 0);
    setPrintHandler([](const ReportDocument&) { return true; });
    w.mnu_File_Click(16);
    EXPECT_EQ(session.ReportPrinted.value(2), -1);
    // The subject template marks element 2; element 3 must be left alone.
    EXPECT_EQ(session.ReportPrinted.value(3), 0);
}

}  // namespace
