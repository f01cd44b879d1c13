// The analysis description screen: committing its text, the save question of
// its document, the notes list, Exit, Go To and the start-up screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>

#include "app/Startup.h"
#include "platform/Profile.h"
#include "screens/ScreenSwitcher.h"
#include "screens/main/MainScreen.h"
#include "support/ContextHelpKeys.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestSeparators.h"
#include "tools/AnalysisDescriptionFixture.h"
#include "tools/AnalysisDescriptionNotesList.h"
#include "tools/NotesEditor.h"
#include "ui/MenuTree.h"
#include "ui/SharedResources.h"

namespace {

// Drives the description screen through its real form and checks what it leaves in the analysis,
// the session, the settings and the profile. Tests of the form alone call open(), act on it and
// then leave() or reset screen_; tests that switch screens call host() first and fetch the page
// from it. Answers and file names are queued in ui_ before the click that asks for them, and each
// question shown is recorded in ui_->prompts. The host and its pages work on the fixture's data,
// so they have to go before the base fixture is torn down.
class DescriptionScreenTest : public DescriptionTest {
protected:
    void TearDown() override {
        host_.reset();
        // Objects given to deleteLater() wait for an event loop, and a test body does not return
        // to one. Sending the deferred deletes here destroys such pages while the data they refer
        // to still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // These are the two numbers the tests pass to ShowMainScreen(). Emptying both
        // registrations keeps a later test from getting screens it did not register itself.
        registerMainScreen(2, {});
        registerMainScreen(3, {});
        SharedResources::unload();
        DescriptionTest::TearDown();
    }
    // The main window's screen area with the description and the main screen.
    ScreenHost& host() {
        // The separators are fixed here and handed on by useNumberSeparatorsOf(), so the numbers
        // on the screens do not depend on the settings of the machine. The call has to follow both
        // assignments.
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        settings.DisplayBackColor = 0xFFFFFF;
        // Both screens have to be registered before ShowMainScreen() asks for them by number: 2 is
        // the description and 3 the main screen.
        registerAnalysisDescriptionScreen();
        registerMainScreenVelmoran({});
        // The member owns the host, so the returned reference holds until TearDown(). A second
        // call would destroy the first host together with the pages in it.
        host_ = std::make_unique<ScreenHost>(servicesOver(groups_));
        host_->resize(1200, 760);
        return *host_;
    }
    // Null in tests that open the form directly; resetting it in TearDown() then does nothing.
    std::unique_ptr<ScreenHost> host_;
};

// Hand-written RTF that our writer would spell differently.
const QString kForeignRtf = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\viewkind4\\uc1\\pard\\f0\\fs20 "
    "Set-up: \\b 10 V\\b0  reference\\par }");

}  // namespace

// ---- help ----

// F1 is the Help item's key: from the text it opens the screen's own page.
TEST_F(DescriptionScreenTest, F1OpensTheHelpItemsPage) {
    form_Description& s = open();
    s.show();
    QApplication::processEvents();
    // Help pages are recorded among the prompts, so clearing them first makes sure that the page
    // found below comes from this key press.
    ui_->prompts.clear();
    EXPECT_TRUE(pressF1(s.txt_Notes));
    EXPECT_EQ(lastHelpPage(ui_->prompts), 25);
}

// ---- committing the text ----

TEST_F(DescriptionScreenTest, LeavingWithoutAnEditKeepsTheStoredTextByteForByte) {
    // Writing the editor's content back would respell this RTF even with no edit made. Finding the
    // same string after leave() therefore shows that nothing was written.
    analysis.notes.AnalysisDescription = kForeignRtf;
    form_Description& s = open();
    // One space after a control word is its delimiter and not text: "\b0  reference" gives a
    // single space before the word. The closing \par adds no empty line.
    EXPECT_EQ(s.txt_Notes->toPlainText(), "Set-up: 10 V reference");
    EXPECT_EQ(s.objectName(), "form_Description");
    EXPECT_EQ(session.CurrentScreen, Screen::AnalysisDescription);
    leave();
    EXPECT_EQ(analysis.notes.AnalysisDescription, kForeignRtf);
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(DescriptionScreenTest, AnEditIsStoredAndMarksTheAnalysisWithoutAQuestion) {
    analysis.notes.AnalysisDescription = arialRtf("First line");
    open();
    // The text is added behind what is there, so "First line" becomes "First line and more".
    type(" and more");
    leave();
    // The edit goes straight into the analysis and sets its changed flag. A question about saving
    // would belong to the analysis or to an open document, not to leaving the screen.
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_EQ(rtfToPlainText(analysis.notes.AnalysisDescription), "First line and more");
    // A text that holds only formatting is stored as nothing.
    open();
    screen_->editor().run(RichTextCommand::SelectAll);
    screen_->txt_Notes->textCursor().removeSelectedText();
    // Setting a font on the emptied text leaves formatting with no characters behind it, which is
    // the case to be stored as an empty string.
    screen_->mnu_Font_Click(2);
    leave();
    EXPECT_EQ(analysis.notes.AnalysisDescription, "");
}

TEST_F(DescriptionScreenTest, AnEditSurvivesASwitchToTheMainScreenAndBack) {
    ScreenHost& h = host();
    ASSERT_TRUE(ShowMainScreen(groups_, 2));
    auto* page = qobject_cast<form_Description*>(h.currentPage());
    ASSERT_NE(page, nullptr);
    // The cursor edits the document directly, so no key press or focus change takes part in
    // keeping this text.
    page->txt_Notes->textCursor().insertText("Typed before the switch");
    // A switch by program, without the tab strip's commit, keeps the edit too.
    ASSERT_TRUE(ShowMainScreen(groups_, 3));
    // A page that was scheduled for deletion by the switch is destroyed here. The text read next
    // therefore has to be in the analysis and not merely in a widget that is still alive.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(rtfToPlainText(analysis.notes.AnalysisDescription), "Typed before the switch");
    EXPECT_TRUE(session.AnalysisChanged);
    ASSERT_TRUE(ShowMainScreen(groups_, 2));
    // The first page may be gone by now, so the pointer is fetched again and not reused.
    page = qobject_cast<form_Description*>(h.currentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->txt_Notes->toPlainText(), "Typed before the switch");
}

TEST_F(DescriptionScreenTest, TheDescriptionGoesThroughSaveAndOpenOfTheAnalysis) {
    form_Description& s = open();
    type("Describes the 10 V calibration");
    const QString file = scratch("described.vlm");
    // The file dialog takes its answer from this queue, so the name has to be there before the
    // click.
    ui_->fileAnswers.push_back(file);
    s.mnu_Fil_Action_Click(2);  // untitled: Save As
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_FALSE(session.AnalysisChanged);
    // The save has just cleared the changed flag, so New Analysis goes ahead without a question;
    // no answer is queued for one.
    s.mnu_Fil_Action_Click(0);  // New Analysis
    EXPECT_TRUE(s.txt_Notes->toPlainText().isEmpty());
    EXPECT_TRUE(analysis.notes.AnalysisDescription.isEmpty());
    ui_->fileAnswers.push_back(file);
    s.mnu_Fil_Action_Click(1);  // Open Analysis
    EXPECT_EQ(s.txt_Notes->toPlainText(), "Describes the 10 V calibration");
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_EQ(s.statusText(), "");
    // Loading a text into the editor must not count as an edit, or opening an analysis and leaving
    // the screen would mark it as changed.
    leave();
    EXPECT_FALSE(session.AnalysisChanged);
    // The prompts are not cleared anywhere in this test, so this covers the whole round: no
    // message appeared at saving, at New Analysis, at opening or at leaving.
    EXPECT_EQ(titles(), QStringList{});
}

// ---- the document's save question ----

TEST_F(DescriptionScreenTest, AnOpenDocumentIsAskedAboutOnceOnLeaving) {
    const QString doc = write("notes.rtf", arialRtf("old").toLatin1());
    for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        SCOPED_TRACE(answer == MsgAnswer::Yes ? "Yes" : "No");
        ui_->prompts.clear();
        // Queued for the document's own open command below, which is separate from opening an
        // analysis.
        ui_->fileAnswers.push_back(doc);
        form_Description& s = open();
        s.mnu_File_Action_Click(0);
        ASSERT_EQ(s.txt_Notes->toPlainText(), "old");
        // A document just loaded is asked about by nobody.
        s.pressCommitButton();
        EXPECT_TRUE(titles().isEmpty());
        type(" and new");
        ui_->answers.push_back(answer);
        s.pressCommitButton();
        // The second press finds the question already settled. One answer is queued and one title
        // is expected, so a repeated question would show up in the list.
        s.pressCommitButton();
        ASSERT_EQ(titles(), QStringList{"Save Changes"});
        EXPECT_EQ(texts()[0], "Save changes to notes.rtf?");
        // The form is destroyed before the results are read, so the checks below see the file and
        // the session as they stay after the screen.
        screen_.reset();
        if (answer == MsgAnswer::Yes) {
            EXPECT_EQ(rtfToPlainText(QString::fromLatin1(bytesOf(doc))), "old and new");
            EXPECT_EQ(session.DescriptionFileName, doc);
            // A new form takes the document's name from the session and puts two spaces on each
            // side of it.
            EXPECT_EQ(open().statusText(), "  notes.rtf  ");
        } else {
            // The document is dropped, unwritten; the text stays in the analysis.
            EXPECT_EQ(rtfToPlainText(QString::fromLatin1(bytesOf(doc))), "old");
            EXPECT_TRUE(session.DescriptionFileName.isEmpty());
            // With no document the name is empty, and just the two spaces on each side remain,
            // four in all.
            EXPECT_EQ(open().statusText(), "    ");
        }
        EXPECT_EQ(rtfToPlainText(analysis.notes.AnalysisDescription), "old and new");
        screen_.reset();
        // The Yes round has overwritten the file with "old and new". Writing it again lets the No
        // round start from "old".
        write("notes.rtf", arialRtf("old").toLatin1());
    }
}

TEST_F(DescriptionScreenTest, AfterANewAnalysisTheStatusNamesNoDocument) {
    ResetAnalysis(analysis, session, settings);
    form_Description& s = open();
    EXPECT_EQ(s.statusText(), "  (Untitled)  ");
    type("x");
    leave();
    // Text was typed, but no document file stands behind it, so leaving asks nothing.
    EXPECT_TRUE(ui_->prompts.empty());
}

// ---- the notes list ----

TEST_F(DescriptionScreenTest, EachListButtonIsBoldExactlyWhenItsNotesHoldText) {
    // This string is not empty but holds no characters to read. A button that merely tested its
    // notes for an empty string would turn bold on it.
    const QString formattingOnly =
        QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24\\b\\i }");
    // The index is the button's place in cmd_Link, and store is the slot whose text has to make
    // that button bold.
    struct Row {
        int index;
        QString caption;
        QString* store;
    };
    // The order of the rows matters too, as the layout check below walks them from top to bottom.
    // Note the crossing: button 3 goes with DataEntryNotes[2] and button 4 with DataEntryNotes[1].
    const Row rows[] = {
        {0, "Main Screen", &analysis.notes.MainScreenNotes},
        {1, "Subject Parameter", &analysis.notes.SUToleranceNotes},
        {2, "Measuring Parameter", &analysis.notes.MTEToleranceNotes},
        {3, "Subject Parameter Random", &analysis.notes.DataEntryNotes[2]},
        {4, "Measuring Parameter Random", &analysis.notes.DataEntryNotes[1]},
        {5, "Operator Bias", &analysis.notes.OperatorNotes},
        {13, "SU Resolution Error", &analysis.notes.ResolutionNotes[0]},
        {14, "MTE Resolution Error", &analysis.notes.ResolutionNotes[1]},
        {6, "Digital Sampling", &analysis.notes.SamplingNotes[12]},
        {7, "Computation", &analysis.notes.ComputationNotes[0]},
        {8, "Environmental Factors", &analysis.notes.EnvironmentNotes},
        {9, "Stress Response", &analysis.notes.StressNotes},
        {10, "User Defined", &analysis.notes.UserWorksheetNotes},
        {11, "SMPC", &analysis.notes.SmpcNotes},
        {12, "System Analysis", &analysis.notes.SystemAnalysisNotes},
    };
    // Each round gives text to one slot and looks at all fifteen buttons. A button tied to a
    // neighbour's slot then fails twice: plain in its own round and bold in the other's.
    for (const Row& only : rows) {
        SCOPED_TRACE(only.caption.toStdString());
        // Resets what the previous round wrote. The single real text has to be written after this
        // loop, or it would be overwritten.
        for (const Row& r : rows)
            *r.store = formattingOnly;
        // The neighbours' slots that are not the main analysis's stay apart.
        analysis.notes.DataEntryNotes[0] = analysis.notes.SamplingNotes[0] =
            analysis.notes.ComputationNotes[12] = arialRtf("module");
        *only.store = arialRtf("a");
        // Opened after the slots are filled, so the form builds its marks from this round's notes.
        form_Description& s = open();
        for (const Row& r : rows)
            EXPECT_EQ(s.cmd_Link[r.index]->font().bold(), r.index == only.index)
                << r.caption.toStdString();
        screen_.reset();
    }
    // Top to bottom in the list's order: 13 and 14 after 5.
    form_Description& s = open();
    QLayout* list = s.pic_Controls->layout();
    int at = 1;  // below the header
    for (const Row& r : rows) {
        ASSERT_EQ(list->itemAt(at++)->widget(), s.cmd_Link[r.index]);
        EXPECT_EQ(s.cmd_Link[r.index]->text(), r.caption);
    }
}

TEST_F(DescriptionScreenTest, AListButtonOpensTheEditorOnItsNotesAndMarksThemAfterwards) {
    // The session values are copied during the call, because later clicks change them.
    struct Seen {
        QString key, role;
        int dataEntry, module;
    };
    std::vector<Seen> seen;
    // The replacement refers to local variables of this test, so the previous editor is kept here
    // and put back at the end.
    const auto previous = setNotesEditor([&](QWidget*, const QString& contextKey) {
        seen.push_back({contextKey, session.WorksheetParameterRole,
                        session.DataEntryParameter, session.CurrentModule});
        // Writes where the session points at that moment. For button 3 that is slot 2, so button 3
        // has to turn bold while button 4, which reads slot 1, stays plain.
        analysis.notes.DataEntryNotes[session.DataEntryParameter] = arialRtf("typed in the editor");
    });
    form_Description& s = open();
    // A value other than the expected 12, so the 12 seen by the editor must have been set by the
    // click.
    session.CurrentModule = 3;
    s.cmd_Link[3]->click();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].key, "RandomErrorWorksheet");
    EXPECT_EQ(seen[0].dataEntry, 2);
    EXPECT_EQ(seen[0].module, 12);
    EXPECT_TRUE(s.cmd_Link[3]->font().bold());
    EXPECT_FALSE(s.cmd_Link[4]->font().bold());
    s.cmd_Link[2]->click();
    EXPECT_EQ(seen[1].key, "ToleranceWorksheet");
    EXPECT_EQ(descriptionNotesStore(2, analysis, session), &analysis.notes.MTEToleranceNotes);
    s.cmd_Link[13]->click();
    EXPECT_EQ(seen[2].key, "ResolutionError");
    // The role shows that the session was set for the SU notes, which fits the button's caption.
    EXPECT_EQ(seen[2].role, "SU");
    setNotesEditor(previous);
}

TEST_F(DescriptionScreenTest, HidingAndShowingTheListWritesTheSetting) {
    // The section exists but holds no key, which has to read as hidden.
    writeIni("[Analysis Description]\n");
    loadShowNotesList(settings);  // no key: hidden
    EXPECT_FALSE(settings.ShowNotesList);
    form_Description& s = open();
    // The form itself has not been shown, so isVisible() would be false for each child.
    // isVisibleTo() asks whether the list would show once the form does.
    EXPECT_FALSE(s.pic_Controls->isVisibleTo(&s));
    // The caption names what the next click will do, so it changes with each switch, and its
    // access key moves from L to N.
    EXPECT_EQ(s.mnu_NotesList->text(), "Show Notes &List");
    s.mnu_NotesList_Click();
    EXPECT_TRUE(s.pic_Controls->isVisibleTo(&s));
    EXPECT_EQ(s.mnu_NotesList->text(), "Hide &Notes List");
    EXPECT_EQ(GetProfileString("Analysis Description", "Show Notes List", "", 6), "True");
    // The list's own button has to store the setting just as the menu item does.
    s.cmdHide->click();
    EXPECT_FALSE(s.pic_Controls->isVisibleTo(&s));
    EXPECT_EQ(GetProfileString("Analysis Description", "Show Notes List", "", 6), "False");
    loadShowNotesList(settings);
    EXPECT_FALSE(settings.ShowNotesList);
}

// ---- Exit ----

TEST_F(DescriptionScreenTest, ExitAsksTheSessionQuestionOnceAndEveryTimeAgainAfterACancel) {
    form_Description& s = open();
    ui_->answers = {MsgAnswer::Cancel};
    s.mnu_Exit_Click();
    EXPECT_EQ(titles(), QStringList{"Exit Velmoran"});
    EXPECT_EQ(texts()[0], "This will end your Velmoran session.");
    EXPECT_EQ(ended_, 0);
    // A cancelled exit has to leave no trace: a flag or an hourglass left behind would affect the
    // next command.
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_FALSE(session.DescriptionScreen.ExitInProgress);
    EXPECT_FALSE(ui_->hourglass());
    // OK, then Cancel at the analysis's save question: the program stays.
    session.AnalysisChanged = true;
    ui_->prompts.clear();
    // Taken in order: OK goes to the session question and Cancel to the analysis's save question.
    ui_->answers = {MsgAnswer::OK, MsgAnswer::Cancel};
    s.mnu_Exit_Click();
    EXPECT_EQ(titles(), (QStringList{"Exit Velmoran", "Save Changes?"}));
    EXPECT_EQ(ended_, 0);
    // If the OK from before stayed in force, the next exit would skip the session question. The
    // call to ExitProgram() below checks that effect.
    EXPECT_FALSE(session.ExitConfirmed);
    // A later exit from another screen asks the session question again.
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(ExitProgram(groups_));
    EXPECT_EQ(titles(), QStringList{"Exit Velmoran"});
    // Leaving the screen now asks no exit question.
    ui_->prompts.clear();
    s.pressCommitButton();
    EXPECT_TRUE(ui_->prompts.empty());
    // OK with nothing to save: asked once, and the program ends.
    session.AnalysisChanged = false;
    ui_->answers = {MsgAnswer::OK};
    s.mnu_Exit_Click();
    // The prompts were still empty before this click, so a single title means a single question.
    EXPECT_EQ(titles(), QStringList{"Exit Velmoran"});
    EXPECT_EQ(ended_, 1);
}

// ---- Go To and the start-up screen ----

TEST_F(DescriptionScreenTest, GoToCommitsTheTextAndItsSeparatorsDoNothing) {
    ScreenHost& h = host();
    ASSERT_TRUE(ShowMainScreen(groups_, 2));
    auto* page = qobject_cast<form_Description*>(h.currentPage());
    ASSERT_NE(page, nullptr);
    for (int separator : {1, 3, 6}) {
        page->mnu_Go_Click(separator);
        // Comparing the pointers shows more than staying on the same screen: the page was not
        // rebuilt either.
        EXPECT_EQ(h.currentPage(), page);
    }
    page->txt_Notes->textCursor().insertText("Committed by Go To");
    page->mnu_Go_Click(2);
    // The page may be gone after the switch, so from here the test reads the session and the
    // analysis and no longer the page.
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    EXPECT_EQ(rtfToPlainText(analysis.notes.AnalysisDescription), "Committed by Go To");
}

TEST_F(DescriptionScreenTest, TheStartupScreenMenuStoresItsChoiceWithOneMark) {
    form_Description& s = open();
    s.mnu_StartupScreen_Click(6);
    // The choice is kept twice: by name in the profile and by index in the settings.
    EXPECT_EQ(GetProfileString("Startup Screen", "Screen Name", "", 60), "System GUI");
    EXPECT_EQ(settings.StartupScreenIndex, 6);
    // Walks all seven items, so a mark left over from an earlier choice would be found as well.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s.mnu_StartupScreen[i]->isChecked(), i == 6) << i;
    s.mnu_StartupScreen_Click(1);
    EXPECT_EQ(GetProfileString("Startup Screen", "Screen Name", "", 60), "Analysis Description");
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(s.mnu_StartupScreen[i]->isChecked(), i == 1) << i;
    // The next visit shows the choice.
    screen_.reset();
    EXPECT_TRUE(open().mnu_StartupScreen[1]->isChecked());
}

TEST_F(DescriptionScreenTest, RecentEntriesShowAsTheyAreFilled) {
    // The entries are counted from 1, in the settings as in the menu.
    for (int i = 1; i <= 4; ++i)
        settings.RecentFiles[i].clear();
    form_Description& s = open();
    for (int i = 1; i <= 4; ++i)
        EXPECT_FALSE(findMenuItem(s.MenuBar, "mnu_File_List", i)->isVisible()) << i;
    EXPECT_FALSE(findMenuItem(s.MenuBar, "mnu_FileListSep")->isVisible());
    // The form is rebuilt after the entry is filled, so the second half checks what a newly opened
    // screen shows.
    screen_.reset();
    settings.RecentFiles[1] = scratch("one.vlm");
    form_Description& again = open();
    EXPECT_TRUE(findMenuItem(again.MenuBar, "mnu_File_List", 1)->isVisible());
    // The ampersand makes the digit the item's access key. One filled entry is enough to bring up
    // the separator too.
    EXPECT_EQ(findMenuItem(again.MenuBar, "mnu_File_List", 1)->text(),
              "&1 - " + settings.RecentFiles[1]);
    EXPECT_TRUE(findMenuItem(again.MenuBar, "mnu_FileListSep")->isVisible());
}

// ---- the window as the user sees it ----

TEST_F(DescriptionScreenTest, ScreenshotsWithTheListShownAndHidden) {
    analysis.notes.AnalysisDescription = arialRtf(
        "Calibration of a 10 V DC reference standard against the laboratory's Josephson "
        "array. The description runs on across the whole width of the text, as a paragraph "
        "does, and wraps at the right edge of the window.");
    analysis.notes.MainScreenNotes = arialRtf("Main screen notes");
    analysis.notes.DataEntryNotes[2] = arialRtf("Random notes");
    for (const bool shown : {true, false}) {
        // Set before open(), so that the form is built with the list already shown or hidden.
        settings.ShowNotesList = shown;
        form_Description& s = open();
        // The sizes checked below are settled once the form is shown and its pending events have
        // run.
        s.show();
        QCoreApplication::processEvents();
        const QImage shot = s.grab().toImage();
        expectShowsWindow(s, shot);
        // The long paragraph has to wrap; without wrapping, this bar would appear.
        EXPECT_FALSE(s.txt_Notes->horizontalScrollBar()->isVisible());
        for (QPushButton* b : s.cmd_Link) {
            // Measured with each button's own font, since the buttons whose notes hold text are
            // bold and need more width.
            const QFontMetrics fm(b->font());
            EXPECT_LE(fm.horizontalAdvance(b->text()), b->contentsRect().width())
                << b->text().toStdString();
        }
        if (!shown) {
            // The hidden list must leave no gap: the text panel starts at the left edge.
            EXPECT_EQ(s.pnl_Notes->x(), 0);
        }
        saveScreenshot(shot, shown ? "description_list.png" : "description_no_list.png");
        screen_.reset();
    }
}
