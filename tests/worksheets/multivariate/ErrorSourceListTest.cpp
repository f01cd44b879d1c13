// The root variables list window, driven through its controls and menus as a
// user would: renaming and replacing the root variables, its File commands
// and their messages, the area and units lists, and the comments page.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTextBrowser>
#include <QToolBar>

#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ContextHelpKeys.h"
#include "support/FixtureDatabase.h"
#include "support/GroupsUnderTest.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "ui/SharedResources.h"
#include "worksheets/WorksheetHostOverGroups.h"
#include "worksheets/multivariate/ErrorSourceList.h"
#include "worksheets/multivariate/ErrorSourceListFiles.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

using Kind = RecordedPrompt::Kind;

// A file that cannot be opened gives an empty array, so a check that it contains or starts with
// something fails instead of passing by accident.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sets up an analysis with two root variables, a units database and a grid in the place of the
// worksheet's, then lets a test drive the list window against them. Answers to messages and file
// dialogs are queued in ui_ before a command runs, and what was asked is read from ui_->prompts
// afterwards. A command whose answers are not queued first has nothing prepared to go on with.
class ErrorSourceListTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the database its area and units lists are read from.
        ASSERT_TRUE(makeUnitsFixture(scratch("units.mdb"), {"units_lookups.sql"}));
        settings.UnitsDatabasePath = scratch("units.mdb");
        session.CallerScreen = Screen::MainScreen;
        // CurrentScreen decides what Form_Load builds: UserErrorWorksheet gives the list,
        // ErrorComments the comments page. A test that wants the other mode changes it before the
        // window is loaded.
        session.CurrentScreen = Screen::UserErrorWorksheet;
        // Two root variables with data, as the worksheet's grid shows them.
        ResizeErrorSourceTables(analysis, session, 2);
        analysis.root.RootVariableCount = 2;
        for (int i = 1; i <= 2; ++i) {
            analysis.root.RootVariableNames[i] = QStringLiteral("x%1").arg(i);
            analysis.root.RootMeasurementArea[i] = "Electrical";
            analysis.root.RootNominalUnits[i] = "V";
            analysis.root.RootOffsetUnits[i] = "mV";
            analysis.root.RootStdUncertainty[i] = 0.25 * i;
            analysis.root.RootMeanValue[i] = 5.0 * i;
        }
        analysis.notes.UserWorksheetNotes = "notes";
        analysis.root.UserParameterEquation = "y = x1 + x2";
        analysis.mainTable.EquipmentListCount = {1, 0};
        SharedResources::instance();
        userGrid_.setMaxCols(8);
        userGrid_.setMaxRows(UserErrorWorksheet::kGridRows);
        for (int i = 1; i <= 2; ++i) {
            userGrid_.setCellText(i, 1, analysis.root.RootVariableNames[i]);
            // The grid shows the same data as the tables in the form of text: 0.25 and 0.5 become
            // "250 mV" and "500 mV" in column 2, and the means 5 and 10 become "5 V" and "10 V" in
            // column 7. Tests look at both to see that grid and tables stay in step.
            userGrid_.setCellText(i, 2, QStringLiteral("%1 mV").arg(250 * i));
            userGrid_.setCellText(i, 7, QStringLiteral("%1 V").arg(5 * i));
        }
    }

    // The shared resources go before the base class takes down its part, the reverse of the order
    // in SetUp.
    void TearDown() override {
        SharedResources::unload();
        ShellTest::TearDown();
    }

    // The window works on the tables of this fixture and on userGrid_, so what OK changes can be
    // checked there. The caller owns the window; as a local of the test body it is gone before the
    // fixture's grid is.
    std::unique_ptr<ErrorSourceList> open() {
        auto w = std::make_unique<ErrorSourceList>(ErrorSourceList::partsOf(groups_),
                                                   worksheetHostOver(groups_), &userGrid_);
        w->Form_Load();
        w->show();
        return w;
    }

    // Types a cell's text as an edit the user ends.
    static void type(ErrorSourceList& w, int row, int column, const QString& text) {
        // SetActiveCell takes the column first, while cellText and setCellText take the row first.
        // The model counts from 0 and the grid from 1, hence the two subtractions below.
        w.SS->SetActiveCell(column, row);
        w.SS->edit(w.SS->model()->index(row - 1, column - 1));
        if (QLineEdit* e = w.SS->activeLineEditor())
            e->setText(text);
        w.SS->endEdit();
        // Qt deletes a closed editor later, from the event loop, which does not run between these
        // calls. Delivering the deletion by hand keeps old editors from piling up in the grid.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The list editor of a cell, opened as a double click opens it.
    static QComboBox* openList(ErrorSourceList& w, int row, int column) {
        // findChild below returns the first combo box it meets. An editor still waiting to be
        // deleted could be found in place of the new one, so pending deletions are carried out
        // first. The result is null when the cell did not open a list.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w.SS->SetActiveCell(column, row);
        w.SS_Click(column, row);
        w.SS->edit(w.SS->model()->index(row - 1, column - 1));
        return w.SS->findChild<QComboBox*>();
    }

    // Messages and file dialogs stay in one list in the order they came up, with "<dialog>" for
    // what is not a message. One comparison then covers what was asked, how often and in which
    // order.
    std::vector<QString> titles() {
        std::vector<QString> out;
        for (const RecordedPrompt& p : ui_->prompts)
            out.push_back(p.kind == Kind::Message ? p.title : QStringLiteral("<dialog>"));
        return out;
    }

    // Windows opened by a test keep a pointer to this grid, so it is a member that outlives them
    // and not a local of open().
    SpreadGrid userGrid_;
};

// F1 opens the page the Help menu opens: the list's, or the comments page's.
TEST_F(ErrorSourceListTest, F1OpensThePageOfTheListOrOfTheComments) {
    for (const auto& [screen, page] : {std::pair{Screen::UserErrorWorksheet, 269},
                                       std::pair{Screen::ErrorComments, 235}}) {
        SCOPED_TRACE(page);
        session.CurrentScreen = screen;
        auto w = open();
        activate(w.get());
        w->SS->setFocus();  // the comments page shows no grid: its first box has the focus
        QCoreApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        // This is fatal because the focus widget is handed on below, and it must lie inside the
        // window, or the page found would be that of some other widget.
        ASSERT_TRUE(focus && w->isAncestorOf(focus));
        EXPECT_EQ(pageOfF1(focus, *ui_), page);
    }
}

TEST_F(ErrorSourceListTest, AsManyRowsRenamesInPlaceWithoutAWarning) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Root Variables List");
    EXPECT_EQ(w->SS->cellText(2, 1), "x2");
    EXPECT_EQ(w->SS->cellText(2, 4), "mV");
    EXPECT_FALSE(w->SS->ChangeMade());
    type(*w, 2, 1, "Drift");
    EXPECT_TRUE(w->SS->ChangeMade());
    // One answer is enough: the list still has 2 rows for 2 root variables, so after the question
    // about saving there is no warning to answer.
    ui_->answers = {MsgAnswer::No};
    w->mnu_OK_Click();
    EXPECT_EQ(titles(), (std::vector<QString>{"Changes Made"}));
    EXPECT_EQ(ui_->prompts[0].text, "Save root variable list changes to file?");
    EXPECT_EQ(analysis.root.RootVariableCount, 2);
    EXPECT_EQ(analysis.root.RootVariableNames[2], "Drift");
    EXPECT_EQ(analysis.root.RootStdUncertainty[2], 0.5) << "renaming keeps the data";
    EXPECT_EQ(userGrid_.cellText(2, 1), "Drift");
    // Only the name in column 1 is rewritten; the uncertainty shown beside it still belongs to the
    // same variable.
    EXPECT_EQ(userGrid_.cellText(2, 2), "500 mV");
    EXPECT_FALSE(w->variablesReplaced());
    EXPECT_TRUE(w->isHidden());
}

TEST_F(ErrorSourceListTest, OneRowMoreOrLessAsksBeforeReplacingTheRootVariables) {
    const QString warning =
        "The number of root variables has changed.\r\n\r\nWARNING!  All current root variables "
        "will be replaced with the variables in the list.  Data for all root variables will be "
        "deleted.\r\n\r\nDo you want to do this?";
    // The analysis is not set up again between the turns. Cancel and No must leave the two root
    // variables alone for the next turn to start from them, and Yes, which replaces them, has to
    // come last.
    for (const MsgAnswer answer : {MsgAnswer::Cancel, MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(static_cast<int>(answer));
        ui_->prompts.clear();
        auto w = open();
        // A third name makes the list 3 rows long against 2 root variables, which is what brings
        // up the warning.
        type(*w, 3, 1, "x3");
        // The first answer declines to save the list to a file, the second goes to the warning.
        ui_->answers = {MsgAnswer::No, answer};
        w->mnu_OK_Click();
        ASSERT_EQ(titles(), (std::vector<QString>{"Changes Made", "Root Variables Changes"}));
        EXPECT_EQ(ui_->prompts[1].text, warning);
        EXPECT_EQ(ui_->prompts[1].icon, MsgIcon::Critical);
        EXPECT_EQ(ui_->prompts[1].buttons, MsgButtons::YesNoCancel);
        if (answer == MsgAnswer::Cancel) {
            EXPECT_FALSE(w->isHidden()) << "Cancel keeps the list open";
            EXPECT_EQ(analysis.root.RootVariableCount, 2);
            continue;
        }
        EXPECT_TRUE(w->isHidden());
        if (answer == MsgAnswer::No) {
            // No closes the window like Yes does, but the edited list is dropped: the tables and
            // the worksheet's grid stay at two variables.
            EXPECT_EQ(analysis.root.RootVariableCount, 2);
            EXPECT_EQ(analysis.root.RootStdUncertainty[1], 0.25);
            EXPECT_EQ(userGrid_.cellText(3, 1), "");
            EXPECT_FALSE(w->variablesReplaced());
            continue;
        }
        EXPECT_TRUE(w->variablesReplaced());
        EXPECT_EQ(analysis.root.RootVariableCount, 3);
        EXPECT_EQ(analysis.root.RootVariableNames[3], "x3");
        EXPECT_EQ(analysis.root.RootMeasurementArea[1], "Electrical");
        EXPECT_EQ(analysis.root.RootStdUncertainty[1], 0.0)
            << "the data of the root variables is deleted";
        EXPECT_EQ(userGrid_.cellText(3, 1), "x3");
        // The names are written anew and the other columns emptied, so the grid does not show "250
        // mV" for a variable whose value is now 0.
        EXPECT_EQ(userGrid_.cellText(1, 2), "");
        EXPECT_EQ(userGrid_.cellText(2, 7), "");
        EXPECT_EQ(analysis.notes.UserWorksheetNotes, "notes");
        EXPECT_EQ(analysis.root.UserParameterEquation, "y = x1 + x2");
        EXPECT_EQ(analysis.mainTable.EquipmentListCount[0], 1);
    }
}

TEST_F(ErrorSourceListTest, WithoutRootVariablesTheListIsTakenAtOnce) {
    // Only the count is set to 0; the tables still hold the 0.25 and 0.5 from SetUp. The list must
    // go by the count and come up empty.
    analysis.root.RootVariableCount = 0;
    userGrid_.clearContents();
    auto w = open();
    EXPECT_EQ(w->SS->DataRowCnt(), 0);
    type(*w, 1, 1, "a");
    type(*w, 2, 1, "b");
    ui_->answers = {MsgAnswer::No};
    w->mnu_OK_Click();
    // The list goes from 0 to 2 rows and there is still no warning, since no data of the user's
    // would be deleted.
    EXPECT_EQ(titles(), (std::vector<QString>{"Changes Made"}));
    EXPECT_EQ(analysis.root.RootVariableCount, 2);
    EXPECT_EQ(analysis.root.RootVariableNames[2], "b");
    // The 0.5 left in row 2 must not turn up as the value of "b", so the rows are cleared before
    // the list is taken.
    EXPECT_EQ(analysis.root.RootStdUncertainty[2], 0.0);
    EXPECT_EQ(userGrid_.cellText(2, 1), "b");
}

TEST_F(ErrorSourceListTest, OpenRefusesOtherFileTypesAndBadListsWithTheListAsItWas) {
    // This is set before the window opens because the title takes the file's name while loading.
    analysis.root.RootVariablesFile = scratch("start.esl");
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Root Variables List - start.esl");
    // The file exists, though empty, so the refusal below is about its extension and not about a
    // missing file.
    QFile(scratch("list.dat")).open(QIODevice::WriteOnly);
    ui_->fileAnswers = {scratch("list.dat")};
    EXPECT_FALSE(w->mnu_FileOpen_Click());
    // The first entry is the file dialog, so the message about the extension is the second.
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].title, "Invalid Extension");
    EXPECT_EQ(ui_->prompts[1].text,
              "File type is not valid.  Must have either a 'usr', 'txt' or 'esl' extension.");
    EXPECT_EQ(ui_->prompts[1].icon, MsgIcon::Critical);
    // The dialog as the command asks for it.
    const FileDialogRequest& r = ui_->fileRequests.at(0);
    EXPECT_EQ(r.title, "Open Root Variables List");
    EXPECT_EQ(r.fileName, "start.esl");
    EXPECT_EQ(r.filterIndex, 3);
    EXPECT_TRUE(r.mustExist);

    // A damaged list is told and nothing of it is taken.
    QFile damaged(scratch("damaged.esl"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The line for row 1 is in order and comes before the one that is not. The cell still reads
    // "x1" afterwards, which shows that the good part is not taken either.
    damaged.write("VELMORAN GRID 1\n2\t4\n1\t1\tR1\ngarbage\n");
    damaged.close();
    ui_->fileAnswers = {scratch("damaged.esl")};
    EXPECT_FALSE(w->mnu_FileOpen_Click());
    EXPECT_EQ(ui_->prompts.back().title, "File Open Error");
    EXPECT_TRUE(ui_->prompts.back().text.contains("damaged"));
    EXPECT_EQ(w->SS->cellText(1, 1), "x1");
    EXPECT_EQ(w->SS->cellText(2, 3), "V");
    // The path and the title change only when a list has been read. Otherwise the next Save would
    // write the old list over the file that was refused.
    EXPECT_EQ(analysis.root.RootVariablesFile, scratch("start.esl"));
    EXPECT_EQ(w->windowTitle(), "Root Variables List - start.esl");
    EXPECT_FALSE(w->SS->ChangeMade());
}

TEST_F(ErrorSourceListTest, TextListsRoundTripThroughTheFileCommands) {
    auto w = open();
    // The questions about the delimiter come one after the other: Yes to the first means tabs,
    // while commas take a No and then a Yes. That is why the second case queues two answers.
    for (const auto& [name, answers, bytes] :
         {std::tuple{"tab.txt", std::deque<MsgAnswer>{MsgAnswer::Yes},
                     QByteArray("x1\tElectrical\tV\tmV\r\nx2\tElectrical\tV\tmV\r\n")},
          std::tuple{"comma.txt", std::deque<MsgAnswer>{MsgAnswer::No, MsgAnswer::Yes},
                     QByteArray("x1,Electrical,V,mV\r\nx2,Electrical,V,mV\r\n")}}) {
        SCOPED_TRACE(name);
        ui_->prompts.clear();
        ui_->fileAnswers = {scratch(name)};
        ui_->answers = answers;
        ASSERT_TRUE(w->mnu_FileSaveAs_Click());
        // Entry 0 is the file dialog and entry 1 the first question, whose title names the file
        // the user has just chosen.
        EXPECT_EQ(ui_->prompts[1].title, QStringLiteral("Text File Structure for ") + name);
        EXPECT_EQ(readBytes(scratch(name)), bytes);
        EXPECT_EQ(analysis.root.RootVariablesFile, scratch(name));
    }
    // Read back the comma file, its last line without a line feed.
    QFile f(scratch("comma.txt"));
    // Appending puts the third row after the CR LF that the Save As above wrote at the end of row
    // 2.
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write("x3,Length,m,mm");
    f.close();
    ui_->prompts.clear();
    ui_->fileAnswers = {scratch("comma.txt")};
    ui_->answers = {MsgAnswer::No, MsgAnswer::Yes};
    ASSERT_TRUE(w->mnu_FileOpen_Click());
    EXPECT_EQ(ui_->prompts[1].title, "File Structure for comma.txt");
    EXPECT_EQ(ui_->prompts[1].text, "Is the file tab-delimited?\r\n\r\n");
    EXPECT_EQ(ui_->prompts[2].text, "Is the file comma-delimited?");
    EXPECT_EQ(w->SS->cellText(3, 1), "x3");
    EXPECT_EQ(w->SS->cellText(3, 4), "mm");
    EXPECT_EQ(w->windowTitle(), "Root Variables List - comma.txt");
    // Filling the grid from a file is not an edit, so the change mark is off again and closing
    // would not ask about saving.
    EXPECT_FALSE(w->SS->ChangeMade());
    // Save writes the format its extension names, with the delimiter it was read with.
    type(*w, 3, 1, "x3b");
    // The prompts are emptied so that the next check covers Save alone. It asks nothing: the
    // delimiter answered on opening is remembered, and the path is known.
    ui_->prompts.clear();
    ASSERT_TRUE(w->mnu_FileSave_Click());
    EXPECT_TRUE(ui_->prompts.empty());
    // The row added by hand had no line ending; the writer gives it one like the others.
    EXPECT_EQ(readBytes(scratch("comma.txt")),
              "x1,Electrical,V,mV\r\nx2,Electrical,V,mV\r\nx3b,Length,m,mm\r\n");
}

TEST_F(ErrorSourceListTest, SaveAsKeepsThePathAsTypedAndGivesNoExtensionEsl) {
    auto w = open();
    ui_->fileAnswers = {scratch("Lists")};
    ASSERT_TRUE(w->mnu_FileSaveAs_Click());
    EXPECT_EQ(analysis.root.RootVariablesFile, scratch("Lists.esl"));
    EXPECT_TRUE(readBytes(scratch("Lists.esl")).startsWith("VELMORAN GRID"));
    EXPECT_EQ(w->windowTitle(), "Root Variables List - Lists.esl");
    EXPECT_EQ(ui_->fileRequests[0].title, "Save Root Variables List As");
    EXPECT_TRUE(ui_->fileRequests[0].promptOverwrite);

    // The extension is recognised whatever its letters, and the file gets the name exactly as
    // typed, not one turned to lower case.
    ui_->fileAnswers = {scratch("Mixed.ESL")};
    ASSERT_TRUE(w->mnu_FileSaveAs_Click());
    EXPECT_EQ(analysis.root.RootVariablesFile, scratch("Mixed.ESL"));
    EXPECT_TRUE(QFile::exists(scratch("Mixed.ESL")));
    EXPECT_FALSE(QFile::exists(scratch("mixed.esl")));
    // Save As gives a ".usr" name the ".esl" extension, so this writes pad.esl.
    ui_->fileAnswers = {scratch("pad.usr")};
    ASSERT_TRUE(w->mnu_FileSaveAs_Click());
    EXPECT_EQ(analysis.root.RootVariablesFile, scratch("pad.esl"));
    // A Save of a ".usr" list writes the grid format it was read in.
    analysis.root.RootVariablesFile = scratch("pad.usr");
    // Save uses the stored path as it stands and does not swap the extension, so pad.usr itself is
    // written.
    ASSERT_TRUE(w->mnu_FileSave_Click());
    EXPECT_TRUE(readBytes(scratch("pad.usr")).startsWith("VELMORAN GRID"));
}

TEST_F(ErrorSourceListTest, AFailedWriteIsToldAndTheListStaysChanged) {
    analysis.root.RootVariablesFile = scratch("kept.esl");
    auto w = open();
    type(*w, 1, 1, "renamed");
    setSaveFailureHook([](const QString&) { return true; });
    EXPECT_FALSE(w->mnu_FileSave_Click());
    ui_->fileAnswers = {scratch("other.esl")};
    EXPECT_FALSE(w->mnu_FileSaveAs_Click());
    setSaveFailureHook({});
    // Save knows its path and goes straight to the error message. Save As shows its dialog first
    // and then fails in the same way.
    EXPECT_EQ(titles(), (std::vector<QString>{"File Write Error", "<dialog>", "File Write Error"}));
    EXPECT_TRUE(ui_->prompts[0].text.startsWith("The root variables list could not be saved to "));
    // The change mark must outlast a failed write, or the window could be closed later without
    // asking and the edit would be lost.
    EXPECT_TRUE(w->SS->ChangeMade());
    // The stored path moves to the new file only after a successful write; other.esl was never
    // made, so Save must go on meaning kept.esl.
    EXPECT_EQ(analysis.root.RootVariablesFile, scratch("kept.esl"));
    EXPECT_FALSE(QFile::exists(scratch("other.esl")));
    // OK with Yes to the save question stays open when the save fails.
    setSaveFailureHook([](const QString&) { return true; });
    ui_->answers = {MsgAnswer::Yes};
    ui_->fileAnswers = {scratch("other.esl")};
    w->mnu_OK_Click();
    setSaveFailureHook({});
    EXPECT_FALSE(w->isHidden());
    // Saving comes before the list is taken, so a failed save leaves the root variables as they
    // were and the user can try again.
    EXPECT_EQ(analysis.root.RootVariableNames[1], "x1");
}

TEST_F(ErrorSourceListTest, OkToTheSaveQuestionSavesBeforeTheOpenDialog) {
    analysis.root.RootVariablesFile = scratch("current.esl");
    auto w = open();
    type(*w, 1, 1, "edited");
    QFile other(scratch("other.esl"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    // This list has a single row, while the one on screen has two. Row 2 must come out blank after
    // the read, which is checked below.
    other.write("VELMORAN GRID 1\n1\t4\n1\t1\tfrom other\n");
    other.close();
    // This message has only OK and Cancel. OK saves to the current file without a dialog of its
    // own, so the one file answer is left for the Open dialog.
    ui_->answers = {MsgAnswer::OK};
    ui_->fileAnswers = {scratch("other.esl")};
    ASSERT_TRUE(w->mnu_FileOpen_Click());
    EXPECT_EQ(titles(), (std::vector<QString>{"Changes Made", "<dialog>"}));
    EXPECT_EQ(ui_->prompts[0].text, "Save changes to Root Variables list?");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::OKCancel);
    // The edit went to current.esl, the path in force when the question was asked. Saving after
    // the dialog would risk putting it into the file chosen there.
    EXPECT_TRUE(readBytes(scratch("current.esl")).contains("edited"));
    EXPECT_EQ(w->SS->cellText(1, 1), "from other");
    EXPECT_EQ(w->SS->cellText(2, 1), "");
    EXPECT_EQ(analysis.root.RootVariablesFile, scratch("other.esl"));

    // Cancel to the question sets ErrorFlag and opens nothing.
    type(*w, 1, 1, "again");
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(w->mnu_FileOpen_Click());
    // The missing "<dialog>" shows that the command stopped at the question.
    EXPECT_EQ(titles(), (std::vector<QString>{"Changes Made"}));
    EXPECT_TRUE(session.ErrorFlag);
}

TEST_F(ErrorSourceListTest, CancelAfterSaveAsPutsBackTheListFile) {
    analysis.root.RootVariablesFile = scratch("before.esl");
    auto w = open();
    type(*w, 1, 1, "renamed");
    // Yes here leads to a file dialog, even though the list already has a file, and so the copy
    // goes to saved.esl.
    ui_->answers = {MsgAnswer::Yes};
    ui_->fileAnswers = {scratch("saved.esl")};
    w->mnu_Cancel_Click();
    EXPECT_TRUE(w->isHidden());
    EXPECT_TRUE(readBytes(scratch("saved.esl")).contains("renamed"));
    // Saving made saved.esl the list file for a moment. Cancel gives up what was done in the
    // window, this path included, while the file written stays on the disk.
    EXPECT_EQ(analysis.root.RootVariablesFile, scratch("before.esl"));
    EXPECT_EQ(analysis.root.RootVariableNames[1], "x1");
}

TEST_F(ErrorSourceListTest, ANewAreaEmptiesTheRowsUnitsAndTheListsComeFromTheDatabase) {
    auto w = open();
    // The combo box belongs to the open edit. It is fetched again after endEdit, because the old
    // pointer must not be used once the editor is closed.
    QComboBox* combo = openList(*w, 1, ErrorSourceList::ColArea);
    ASSERT_NE(combo, nullptr);
    EXPECT_GE(combo->findText("alpha"), 0);
    EXPECT_EQ(combo->currentText(), "Electrical");
    combo->setCurrentIndex(combo->findText("alpha"));
    // Picking an entry only changes the editor; ending the edit is what brings it into the cell
    // and empties the units.
    w->SS->endEdit();
    EXPECT_EQ(w->SS->cellText(1, 2), "alpha");
    // Units belong to an area, so "V" and "mV" would make no sense beside "alpha" and both cells
    // are emptied.
    EXPECT_EQ(w->SS->cellText(1, 3), "");
    EXPECT_EQ(w->SS->cellText(1, 4), "");
    EXPECT_EQ(w->SS->cellText(2, 3), "V") << "other rows keep theirs";
    EXPECT_TRUE(w->SS->ChangeMade());

    // The units lists hold the units of the row's area.
    combo = openList(*w, 1, ErrorSourceList::ColNominalUnits);
    ASSERT_NE(combo, nullptr);
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // The row was "Electrical" when the window opened. Getting the units of "alpha" shows that the
    // list is built from the area the row has now.
    EXPECT_EQ(items, (QStringList{"a0.02", "a1", "a2.5"}));
    combo->setCurrentIndex(1);
    w->SS->endEdit();
    EXPECT_EQ(w->SS->cellText(1, 3), "a1");
    // Choosing a unit is no change of area, so the area and its cell stay untouched.
    EXPECT_EQ(w->SS->cellText(1, 2), "alpha");
    // Without an area the list is empty, and nothing can be typed.
    type(*w, 3, 1, "x3");
    combo = openList(*w, 3, ErrorSourceList::ColToleranceUnits);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 0);
    EXPECT_FALSE(combo->isEditable());
    w->SS->endEdit();
    // Update Units works on the row the cursor left last.
    EXPECT_EQ(w->UpdateUnitsRow, 3);
}

TEST_F(ErrorSourceListTest, EditMenuAndToolbar) {
    auto w = open();
    QStringList keys;
    // Separators become "|", so one string comparison covers the buttons, their order and their
    // grouping.
    for (QAction* a : w->tb->actions())
        keys << (a->isSeparator() ? QString("|") : a->objectName());
    EXPECT_EQ(keys.join(' '),
              "tb_OK tb_cancel | tb_openBlue tb_saveBlue tb_saveAsBlue | tb_cutBlue tb_copyBlue "
              "tb_pasteBlue tb_deleteRed tb_insertRow tb_deleteRow tb_units | tb_help");
    w->SS->SetActiveCell(2, 1);
    QApplication::clipboard()->clear();
    // The entries are switched on and off when the Edit menu opens, so its handler is called again
    // after the cell or the clipboard has changed. On an area cell with an empty clipboard,
    // entries 0, 2 and 3 are off; on a name cell with text to paste, 0 and 2 are on.
    w->mnu_Edit_Click();
    EXPECT_FALSE(w->mnu_Edit_Action[0]->isEnabled());
    EXPECT_FALSE(w->mnu_Edit_Action[3]->isEnabled());
    EXPECT_FALSE(w->mnu_Edit_Action[2]->isEnabled());
    w->SS->SetActiveCell(1, 1);
    QApplication::clipboard()->setText("pasted");
    w->mnu_Edit_Click();
    EXPECT_TRUE(w->mnu_Edit_Action[0]->isEnabled());
    EXPECT_TRUE(w->mnu_Edit_Action[2]->isEnabled());
    // Insert Row makes room and marks the list changed; the grid keeps 1000 rows.
    w->SS->SetActiveCell(1, 1);
    // The key is the button's object name without its "tb_".
    w->tb_ButtonClick("insertRow");
    // The new blank row takes the place of the active one, and "x1" moves down to row 2. Deleting
    // row 1 afterwards brings it back up.
    EXPECT_EQ(w->SS->cellText(2, 1), "x1");
    EXPECT_EQ(w->SS->rowCount(), kRootListMaxRows);
    EXPECT_TRUE(w->SS->ChangeMade());
    w->SS->SetActiveCell(1, 1);
    w->tb_ButtonClick("deleteRow");
    EXPECT_EQ(w->SS->cellText(1, 1), "x1");
    // Delete on a name empties it; a pasted area keeps the units pasted with it.
    w->SS->SetActiveCell(1, 2);
    w->SS->setFocus();
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(w->SS, &del);
    EXPECT_EQ(w->SS->cellText(2, 1), "");
    EXPECT_TRUE(session.UserEdited);
}

TEST_F(ErrorSourceListTest, TheCommentsPageShowsOnlyCommentedRootVariables) {
    analysis.notes.RootVariableDescriptions = {"", "Reference", "Drift"};
    // Variable 1 has a description but no comment, so "Reference" must not appear at all. The
    // angle brackets in the other comment would be taken for a tag if the page did not escape
    // them.
    analysis.root.RootVariableComments = {"", "", "Measured <daily>"};
    session.AnalysisFileName = "probe.vlm";
    session.CallerScreen = Screen::UserErrorWorksheet;
    session.CurrentScreen = Screen::ErrorComments;
    // The window is made by hand and not with open(), which would show it at once. isVisibleTo
    // tells what would be seen if the window were shown, so the checks work while it is still
    // hidden.
    auto w = std::make_unique<ErrorSourceList>(ErrorSourceList::partsOf(groups_),
                                               worksheetHostOver(groups_), &userGrid_);
    w->Form_Load();
    ASSERT_TRUE(w->commentsMode());
    EXPECT_EQ(w->windowTitle(), "Root Variables Comments - probe.vlm");
    EXPECT_FALSE(w->SS->isVisibleTo(w.get()));
    EXPECT_FALSE(w->tb->isVisibleTo(w.get()));
    EXPECT_FALSE(w->mnu_File->menuAction()->isVisible());
    EXPECT_FALSE(w->mnu_Cancel->isVisible());
    EXPECT_TRUE(w->mnu_Copy->isVisible());
    const QString text = w->txt_Comments->toPlainText();
    EXPECT_TRUE(text.startsWith("Root Variables Comments"));
    // The text view gives its line breaks as single line feeds.
    EXPECT_TRUE(text.contains("Drift:\nMeasured <daily>")) << text.toStdString();
    EXPECT_FALSE(text.contains("Reference"));
    w->mnu_Copy_Click();
    // Copy takes the plain text of the comments, with CR LF and without the heading or the colon,
    // and not what the page displays.
    EXPECT_EQ(QApplication::clipboard()->text(), "Drift\r\nMeasured <daily>\r\n\r\n");
    w->show();
    w->close();
    // Closing the page goes back to the screen it was called from, the CallerScreen set above.
    EXPECT_EQ(session.CurrentScreen, Screen::UserErrorWorksheet);
}

TEST_F(ErrorSourceListTest, BothModesAsTheAnalystSeesThem) {
    ResizeErrorSourceTables(analysis, session, 24);
    analysis.root.RootVariableCount = 24;
    // Indexed with i % 4, so rows 1, 2, 3 and 4 get alpha, beta, a blank and Electrical, and so
    // on. Each row with remainder 3 has no area and therefore gets blank units as well.
    const char* areas[] = {"Electrical", "alpha", "beta", ""};
    for (int i = 1; i <= 24; ++i) {
        analysis.root.RootVariableNames[i] = QStringLiteral("Thermal_EMF_%1").arg(i);
        analysis.root.RootMeasurementArea[i] = areas[i % 4];
        analysis.root.RootNominalUnits[i] = i % 4 == 3 ? "" : "V";
        analysis.root.RootOffsetUnits[i] = i % 4 == 3 ? "" : "mV";
        analysis.notes.RootVariableDescriptions[i] =
            QStringLiteral("Thermal EMF of junction %1").arg(i);
        // Every third variable has a comment, so 8 of the 24 appear on the comments page, enough
        // to fill it with real entries.
        if (i % 3 == 0)
            analysis.root.RootVariableComments[i] = QStringLiteral(
                                                        "Estimated from the manufacturer's data "
                                                        "sheet for junction %1.")
                                                        .arg(i);
        userGrid_.setCellText(i, 1, analysis.root.RootVariableNames[i]);
    }
    analysis.root.RootVariablesFile = scratch("Thermal junctions.esl");
    auto w = open();
    w->show();
    // The layout has to settle before widths and scroll bars are measured, so the pending events
    // are handled first.
    QApplication::processEvents();
    EXPECT_FALSE(w->SS->horizontalScrollBar()->isVisible());
    EXPECT_LE(w->SS->horizontalHeader()->length(), w->SS->viewport()->width())
        << "every column shows whole";
    QImage shot = w->grab().toImage();
    // Both windows must fit a screen of 1280 by 800 in full.
    EXPECT_LE(shot.width(), 1280);
    EXPECT_LE(shot.height(), 800);
    expectShowsWindow(*w, shot);
    saveScreenshot(shot, "root-variables-list.png");
    w->close();

    session.CurrentScreen = Screen::ErrorComments;
    session.AnalysisFileName = "thermal.vlm";
    // The second window shows the same analysis, built without open() but loaded and shown in the
    // same order.
    auto c = std::make_unique<ErrorSourceList>(ErrorSourceList::partsOf(groups_),
                                               worksheetHostOver(groups_), &userGrid_);
    c->Form_Load();
    c->show();
    QApplication::processEvents();
    EXPECT_FALSE(c->txt_Comments->horizontalScrollBar()->isVisible());
    shot = c->grab().toImage();
    EXPECT_LE(shot.width(), 1280);
    EXPECT_LE(shot.height(), 800);
    expectShowsWindow(*c, shot);
    saveScreenshot(shot, "root-variables-comments.png");
    c->close();
}

// Through the worksheet's menus: the list replaces the root variables and
// the worksheet's Cancel can no longer undo; the comments page comes and goes.
class ErrorSourceListFromWorksheetTest : public ErrorSourceListTest {
protected:
    void TearDown() override {
        // The worksheet goes first and its delayed deletion is carried out by hand, so that it is
        // really gone before the base class unloads the shared resources.
        CloseUserErrorWorksheet();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ErrorSourceListTest::TearDown();
    }
};

TEST_F(ErrorSourceListFromWorksheetTest, TheWorksheetOpensBothModes) {
    analysis.records.SUParameter.ToleranceUnitFactor = 1;
    UserErrorWorksheet* ws = ShowUserErrorWorksheet(groups_);
    ASSERT_NE(ws, nullptr);
    bool replaced = false;
    {
        // The list is modal, so mnu_Variables_Click does not return until it is closed. What is to
        // happen in the window must be handed over beforehand, and the driver runs it while the
        // list is open.
        ModalWindowDriver<ErrorSourceList> driver([this, &replaced](ErrorSourceList* list) {
            EXPECT_FALSE(list->commentsMode());
            EXPECT_EQ(list->SS->cellText(2, 1), "x2");
            type(*list, 3, 1, "x3");
            // No declines saving the list, and Yes agrees to replacing 2 root variables with 3.
            ui_->answers = {MsgAnswer::No, MsgAnswer::Yes};
            list->mnu_OK_Click();
            // The result is copied out while the list is still there to be asked; the check itself
            // follows after the menu command has returned.
            replaced = list->variablesReplaced();
        });
        ws->mnu_Variables_Click();
        EXPECT_EQ(driver.seen, 1);
    }
    EXPECT_TRUE(replaced);
    // The data of the old root variables is deleted, so the worksheet has nothing left to go back
    // to and its Cancel is switched off.
    EXPECT_TRUE(ws->CancelDisabled);
    EXPECT_FALSE(ws->mnu_Cancel->isEnabled());
    // This is the worksheet's own grid, not userGrid_, and the new name has arrived there. The
    // cursor is back in the first cell, as the rows it stood on have been replaced.
    EXPECT_EQ(ws->rootGrid().grid()->cellText(3, 1), "x3");
    EXPECT_EQ(ws->rootGrid().grid()->ActiveRow(), 1);
    EXPECT_EQ(ws->rootGrid().grid()->ActiveCol(), 1);
    {
        ModalWindowDriver<ErrorSourceList> comments([this](ErrorSourceList* list) {
            EXPECT_TRUE(list->commentsMode());
            EXPECT_EQ(session.CurrentScreen, Screen::ErrorComments);
            list->mnu_OK_Click();
        });
        ws->mnu_Comments_Click();
        // Checks inside the callback only count if it ran. Without this line a page that never
        // opened would go unnoticed.
        EXPECT_EQ(comments.seen, 1);
    }
    EXPECT_EQ(session.CurrentScreen, Screen::UserErrorWorksheet);
}

}  // namespace
