/*
 * Drives the user-defined worksheet window through its row, equation, font, menu and toolbar
 * commands, and checks the grid, the shared analysis tables and the prompts against each other.
 * The fixture fills the analysis before the window is built, since the window takes its variables
 * and equation from there. Tests call the window's handlers directly; answers for message boxes
 * and file dialogs are queued in ui_ beforehand, and the recorded prompts are read afterwards. The
 * window outlives a single call, so it is closed and its deferred deletion run before the shell
 * underneath is torn down.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>
#include <vector>

#include "document/SettingsReaders.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "platform/Rtf.h"
#include "platform/TextFile.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/GroupsUnderTest.h"
#include "support/Screenshots.h"
#include "support/SeamSpy.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "tools/Scratchpad.h"
#include "ui/RunExternal.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

using W = UserErrorWorksheet;

// Five root variables v1..v5 (u = 0.1·i, mean i) with the full correlation
// table r(i, j) = i/10 + j/100 and a comment each.
class UserWorksheetEditingTest : public ShellTest, protected GroupsUnderTest {
protected:
    UserWorksheetEditingTest() = default;
    // Lets a derived fixture hand in its own state groups instead of the default ones.
    explicit UserWorksheetEditingTest(const StateGroups& groups) : GroupsUnderTest(groups) {}
    // The base class comes first, then the tables are sized and filled. All of this has to happen
    // before open(), which shows what it finds in the analysis.
    void SetUp() override {
        ShellTest::SetUp();
        setRoots(5);
        analysis.root.UserParameterEquation = "y = v1 + v2 + v3 + v4 + v5";
        analysis.root.UserComputedValueFormat = "#,##0.00";
        analysis.root.UserCombinedUncertaintyFormat = "#,##0.0000";
        analysis.records.SUParameter.ToleranceUnitFactor = 1;
        analysis.records.SUParameter.NominalUnits = "V";
        // The warnings have their own test.
        settings.ShowUserInsertMessage = settings.ShowUserDeleteMessage =
            settings.ShowUserWorksheetMessage = false;
    }
    // The reverse order of SetUp: the window goes first, and its deferred deletion is forced
    // through while the objects it refers to still exist.
    void TearDown() override {
        CloseUserErrorWorksheet();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ShellTest::TearDown();
    }
    // Can be called again after SetUp to start with another number of variables. The tables are
    // resized before the loop writes to them, and they are indexed from 1, so entry n is the last
    // one used.
    void setRoots(int n) {
        analysis.root.RootVariableCount = n;
        ResizeErrorSourceTables(analysis, session, n);
        // A new table replaces the old one, so a second call with a smaller n keeps no
        // coefficients from the first.
        analysis.root.UserCorrelation = DoubleTable2(n, n);
        for (int i = 1; i <= n; ++i) {
            analysis.root.RootVariableNames[i] = QStringLiteral("v%1").arg(i);
            analysis.root.RootStdUncertainty[i] = 0.1 * i;
            analysis.root.RootStdUncertaintyFormat[i] = "#,##0.0000";
            analysis.root.RootMeanValue[i] = i;
            analysis.root.RootMeanValueFormat[i] = "#,##0.00";
            analysis.root.RootIncluded[i] = true;
            analysis.root.RootOffsetUnitFactor[i] = 1;
            analysis.root.RootVariableComments[i] = QStringLiteral("comment %1").arg(i);
            // Only the half with i < j is written. The decimals spell out the pair, 0.25 being (2,
            // 5), so after an insert or delete a coefficient in the wrong cell shows where it came
            // from.
            for (int j = i + 1; j <= n; ++j)
                analysis.root.UserCorrelation.at(i, j) = i / 10.0 + j / 100.0;
        }
    }
    // Besides showing the window this runs the Autocalc command once, so the tests begin in the
    // state that click leaves. The pointer is good until the window is closed and its deferred
    // deletion has run; a test that closes the window has to fetch a new one.
    W* open() {
        W* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
        w->mnu_Autocalc_Click();
        return w;
    }
    // Focus goes to the grid first, because the row commands depend on it. Mind the argument
    // order: SetActiveCell and SetSelection take the column before the row, while cellText and
    // setCellText take the row before the column.
    static void selectRows(W* w, int first, int last) {
        w->rootGrid().grid()->setFocus();
        w->rootGrid().grid()->SetActiveCell(1, first);
        w->rootGrid().grid()->SetSelection(1, first, W::ColMean, last);
    }
    // Answers the warning window when it comes up.
    static void answerWarning(const char* button, bool dontShowAgain = false,
                              QString* text = nullptr) {
        // Call this before the command that warns. The command does not return until its window is
        // answered, so the zero timer fires from the event loop that runs while the window is up.
        // The lambda copies the text pointer, so the string behind it must outlive the command.
        QTimer::singleShot(0, [=] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (top->objectName() == "msgForm" && top->isVisible()) {
                    if (text)
                        *text = top->findChild<QLabel*>("LblMessage")->text();
                    // The box is ticked before the button is pressed, since the button ends the
                    // window.
                    if (dontShowAgain)
                        top->findChild<QCheckBox*>("chk_DontShow")->click();
                    top->findChild<QPushButton*>(button)->click();
                    return;
                }
            }
            // The timer looks once and does not try again. If no visible msgForm is found at that
            // moment the test fails here rather than waiting.
            ADD_FAILURE() << "no warning window";
        });
    }
    // Ask for pairs with i < j, the half that setRoots fills.
    double r(int i, int j) { return analysis.root.UserCorrelation.at(i, j); }
};

TEST_F(UserWorksheetEditingTest, InsertingThreeRowsMovesTheLaterVariablesWithTheirData) {
    W* w = open();
    // The height of the selection sets how many rows come in: rows 2 to 4 put three blank ones at
    // row 2. Old row 2 goes to 5 and old row 5 to 8, and the count rises from 5 to 8.
    selectRows(w, 2, 4);
    // The argument is the index of the Edit menu item: 3 pastes, 6 inserts rows and 7 deletes
    // them.
    w->mnu_Edit_Click(6);
    EXPECT_EQ(analysis.root.RootVariableCount, 8);
    const QStringList names = {"", "v1", "", "", "", "v2", "v3", "v4", "v5"};
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(w->rootGrid().grid()->cellText(i, W::ColName), names[i]) << i;
        EXPECT_EQ(analysis.root.RootVariableNames[i], names[i]) << i;
    }
    EXPECT_EQ(analysis.root.RootVariableComments[5], "comment 2");
    EXPECT_EQ(analysis.root.RootVariableComments[8], "comment 5");
    EXPECT_EQ(analysis.root.RootVariableComments[3], "");
    EXPECT_DOUBLE_EQ(analysis.root.RootStdUncertainty[5], 0.2);
    EXPECT_EQ(w->rootGrid().grid()->cellText(2, W::ColStdUncertainty), "");
    EXPECT_FALSE(w->rootGrid().isIncluded(3));
    EXPECT_TRUE(w->rootGrid().isIncluded(5));
    // Every pair keeps its coefficient under the new row numbers.
    EXPECT_DOUBLE_EQ(r(1, 5), 0.12);
    // The old pair (2, 5) stands at (5, 8) and still reads 0.25; the old (3, 4) stands at (6, 7)
    // with 0.34.
    EXPECT_DOUBLE_EQ(r(5, 8), 0.25);
    EXPECT_DOUBLE_EQ(r(6, 7), 0.34);
    // A pair that includes a blank row has to read zero. Cell (1, 2) held 0.12 before the insert,
    // so this also shows that the old value was cleared and not just copied onward.
    EXPECT_EQ(r(1, 2), 0);
    EXPECT_EQ(r(3, 6), 0);
    // The combination is the one of the five variables still.
    EXPECT_EQ(w->rootGrid().grid()->rowCount(), W::kGridRows);
    // An insert that goes through switches Cancel off in three places that must agree: the flag,
    // the menu item and the toolbar, where the key gives way to tb_cancelDisabled.
    EXPECT_TRUE(w->CancelDisabled);
    EXPECT_FALSE(w->mnu_Cancel->isEnabled());
    EXPECT_NE(w->tb_User->findChild<QAction*>("tb_cancelDisabled"), nullptr);

    // Below the last variable only blank grid rows come: no table changes.
    w->rootGrid().grid()->SetActiveCell(1, 20);
    w->mnu_Edit_Click(6);
    EXPECT_EQ(analysis.root.RootVariableCount, 8);
    EXPECT_DOUBLE_EQ(r(5, 8), 0.25);
}

TEST_F(UserWorksheetEditingTest, DeletingAsksForNamedRowsAndTakesTheirCorrelationsAlong) {
    W* w = open();
    w->rootGrid().grid()->setFocus();
    w->rootGrid().grid()->SetActiveCell(1, 2);
    ui_->answers = {MsgAnswer::No};
    w->mnu_Edit_Click(7);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Are you sure you want to delete the root variable v2?");
    EXPECT_EQ(ui_->prompts[0].title, "Warning");
    EXPECT_EQ(analysis.root.RootVariableCount, 5) << "No changes no data";
    // Compare the refused insert past the last row, which leaves CancelDisabled false: here the
    // command got as far as its question, and that is enough to disable Cancel.
    EXPECT_FALSE(w->mnu_Cancel->isEnabled()) << "but Cancel stays disabled";

    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::Yes};
    w->rootGrid().grid()->SetActiveCell(1, 2);
    w->mnu_Edit_Click(7);
    EXPECT_EQ(analysis.root.RootVariableCount, 4);
    EXPECT_EQ(analysis.root.RootVariableNames[2], "v3");
    EXPECT_EQ(analysis.root.RootVariableComments[4], "comment 5");
    // With v2 gone, v3 moves from row 3 to row 2, so the old (1, 3) with 0.13 is read at (1, 2).
    // In the same way the old (4, 5) with 0.45 is read at (3, 4).
    EXPECT_DOUBLE_EQ(r(1, 2), 0.13) << "(v1, v3)";
    EXPECT_DOUBLE_EQ(r(3, 4), 0.45) << "(v4, v5)";
    // The table shrinks along with the count, so its upper bound is again the row of the last
    // variable.
    EXPECT_EQ(analysis.root.UserCorrelation.ub0(), 4);

    // A block without names is deleted without a question.
    ui_->prompts.clear();
    w->rootGrid().grid()->setCellText(7, W::ColMean, "1.00");
    // The cell was filled in code, so the change handler is called by hand, column first. Row 7
    // then has a mean but no name, and lies below the four variables.
    w->gridEditor().SS_CellChanged(W::ColMean, 7);
    selectRows(w, 6, 7);
    w->mnu_Edit_Click(7);
    // Other prompts are allowed here; only the title of the delete question is barred.
    for (const RecordedPrompt& p : ui_->prompts)
        EXPECT_NE(p.title, "Warning") << p.text.toStdString();
    EXPECT_EQ(analysis.root.RootVariableCount, 4);
    EXPECT_EQ(w->rootGrid().grid()->cellText(7, W::ColMean), "");
}

TEST_F(UserWorksheetEditingTest, InsertingPastTheLastRowIsRefusedWithTheLimit) {
    W* w = open();
    // Three more rows would push this entry from kGridRows - 1 to kGridRows + 2, beyond the end of
    // the grid, so the insert has to be refused as a whole.
    w->rootGrid().grid()->setCellText(W::kGridRows - 1, W::ColName, "far");
    w->gridEditor().SS_CellChanged(W::ColName, W::kGridRows - 1);
    // Read after the far entry, which may itself change the count. The refusal is measured against
    // the value just before the insert.
    const int count = analysis.root.RootVariableCount;
    selectRows(w, 2, 4);
    w->mnu_Edit_Click(6);
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_TRUE(ui_->prompts[0].text.contains("1000")) << ui_->prompts[0].text.toStdString();
    EXPECT_EQ(analysis.root.RootVariableCount, count);
    EXPECT_EQ(w->rootGrid().grid()->cellText(2, W::ColName), "v2");
    EXPECT_FALSE(w->CancelDisabled);

    // A pasted block wider than the table goes nowhere either.
    ui_->prompts.clear();
    // Three columns pasted from ColMean - 1 would end at ColMean + 1, one too far.
    w->rootGrid().grid()->SetActiveCell(W::ColMean - 1, 1);
    // Removes the block selectRows left behind, so that the active cell alone says where the paste
    // starts.
    w->rootGrid().grid()->clearSelection();
    QApplication::clipboard()->setText("1\t2\t3\n");
    w->mnu_Edit_Click(3);
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_TRUE(ui_->prompts[0].text.contains("3 columns wide"));
    EXPECT_EQ(w->rootGrid().grid()->cellText(1, W::ColCoefficient), "1.0") << "nothing was pasted";
}

// Insert and delete warn first; No, even with "Don't show again" ticked,
// abandons the action and leaves the warning on.
TEST_F(UserWorksheetEditingTest, TheWarningsComeFirstAndOnlyYesSwitchesThemOff) {
    // SetUp switched these off. They go on again before open(), so that the window finds them on
    // from the start.
    settings.ShowUserInsertMessage = settings.ShowUserDeleteMessage =
        settings.ShowUserWorksheetMessage = true;
    W* w = open();
    selectRows(w, 2, 2);
    QString text;
    // In the warning window cmd(1) is No and cmd(0) is Yes, as the counts after each of them show.
    answerWarning("cmd(1)", true, &text);
    w->mnu_Edit_Click(6);
    EXPECT_TRUE(text.startsWith("You are about to insert a new root variable."));
    EXPECT_EQ(analysis.root.RootVariableCount, 5);
    // No at this first warning leaves Cancel enabled, unlike No at the later question about
    // deleting a named variable.
    EXPECT_TRUE(w->mnu_Cancel->isEnabled());
    EXPECT_TRUE(settings.ShowUserInsertMessage);
    EXPECT_FALSE(w->mnuShowMessages->isVisible());

    answerWarning("cmd(0)", true);
    w->mnu_Edit_Click(6);
    EXPECT_EQ(analysis.root.RootVariableCount, 6);
    EXPECT_FALSE(settings.ShowUserInsertMessage);
    EXPECT_FALSE(w->ShowInsertWarning);
    EXPECT_FALSE(w->mnu_Cancel->isEnabled());
    // The next insert goes on without the window (none is answered here).
    w->mnu_Edit_Click(6);
    EXPECT_EQ(analysis.root.RootVariableCount, 7);

    // Restore brings the warning back, also after a restart.
    w->mnuShowMessages->setVisible(true);
    w->tb_User->findChild<QAction*>("tb_OK");  // the toolbar is there
    w->findChild<QAction*>("mnuShowMessages")->trigger();
    // The profile keeps the opposite sense of the settings: a Bypass key holding "False" reads
    // back as a Show setting that is true.
    for (const char* key : {"BypassUserWkshtMsg", "BypassUserDeleteMsg", "BypassUserInsertMsg"})
        EXPECT_EQ(GetProfileString("Messages", key, "", 20), "False") << key;
    EXPECT_FALSE(w->mnuShowMessages->isVisible());
    // Reading the options from the profile again stands in for the restart.
    ReadMessageOptions(settings);
    EXPECT_TRUE(settings.ShowUserInsertMessage);
    // The window comes up once more and needs an answer; No keeps the count at 7.
    answerWarning("cmd(1)");
    w->mnu_Edit_Click(6);
    EXPECT_EQ(analysis.root.RootVariableCount, 7);
}

TEST_F(UserWorksheetEditingTest, AddVariablesFillsTheBlankNamedRowFirst) {
    setRoots(3);
    analysis.root.RootVariableNames[1] = "a";
    analysis.root.RootVariableNames[2] = "";
    analysis.root.RootVariableNames[3] = "x";
    // Of the two names, a already has row 1, so b is the only one to add. It could go to the blank
    // row 2 or below x in row 4, and the blank row has to win.
    analysis.root.UserParameterEquation = "y = a + b";
    W* w = open();
    w->mnu_AddVariables->trigger();
    EXPECT_EQ(w->rootGrid().grid()->cellText(2, W::ColName), "b");
    EXPECT_EQ(w->rootGrid().grid()->cellText(4, W::ColName), "");
    EXPECT_EQ(analysis.root.RootVariableNames[2], "b");

    // Without a free row the name goes below the last one; case counts.
    w->txt_eqn_text->setPlainText("y = a + b + A");
    // Rows 1 to 3 are now taken, so the new name lands in row 4.
    w->mnu_AddVariables_Click();
    EXPECT_EQ(w->rootGrid().grid()->cellText(4, W::ColName), "A");

    w->txt_eqn_text->clear();
    w->mnu_AddVariables_Click();
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_EQ(ui_->prompts.back().text, "No variables to add.");
    EXPECT_EQ(ui_->prompts.back().title, "Missing Equation");
}

TEST_F(UserWorksheetEditingTest, EquationFilesOpenOnlyRichAndPlainText) {
    W* w = open();
    const QString folder = scratch("eq");
    QDir().mkpath(folder);
    // Writes a file into the scratch folder and returns its full path. The file is closed when f
    // goes out of scope, so the bytes are on disk before the caller opens it. The check is an
    // EXPECT because an ASSERT cannot be used in a lambda that returns a value.
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(folder + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    RtfDocument doc;
    doc.appendText("y = v1 * 2", RtfCharFormat());
    // The capitals in .RTF and .Txt check that the extension is compared without regard to case.
    const QString rtf = write("one.RTF", writeRtf(doc).toLatin1());
    const QString txt = write("two.Txt", "y = v2\r\n");
    for (const QString& refused : {write("x.doc", "y"), write("x.html", "y"), write("noext", "y")}) {
        ui_->prompts.clear();
        ui_->fileAnswers = {refused};
        // The index picks the file command: 0 is New, 1 Open, 2 Save and 3 Save As.
        w->equationFiles().cmdParamEq_Click(1);
        ASSERT_FALSE(ui_->prompts.empty());
        EXPECT_EQ(ui_->prompts.back().text, "File is not in an acceptable format");
        EXPECT_EQ(ui_->prompts.back().title, "Incorrect File Type");
        // A refused file must leave both the equation and the remembered path alone; otherwise a
        // later Save would write to the refused file.
        EXPECT_TRUE(w->txt_eqn_text->toPlainText().startsWith("y = v1 + v2"));
        EXPECT_EQ(w->equationFiles().paramFile().path, "");
    }
    ui_->fileAnswers = {rtf};
    w->equationFiles().cmdParamEq_Click(1);
    EXPECT_EQ(w->txt_eqn_text->toPlainText().trimmed(), "y = v1 * 2");
    EXPECT_EQ(w->equationFiles().paramFile().title, "one.RTF");
    ui_->fileAnswers = {txt};
    w->equationFiles().cmdParamEq_Click(1);
    EXPECT_EQ(w->txt_eqn_text->toPlainText().trimmed(), "y = v2");

    // Save keeps a plain-text file plain.
    w->txt_eqn_text->setPlainText("y = v3");
    w->equationFiles().cmdParamEq_Click(2);
    QByteArray bytes;
    ASSERT_TRUE(readWholeFile(txt, bytes));
    EXPECT_EQ(bytes, "y = v3");

    // Save As with the text filter writes plain text under the txt extension.
    ui_->fileAnswers = {folder + "/eq.rtf"};
    // The chosen filter outranks the typed extension: eq.rtf under the second filter is written as
    // eq.txt, and no eq.rtf appears.
    ui_->filterAnswers = {2};
    w->equationFiles().cmdParamEq_Click(3);
    ASSERT_TRUE(readWholeFile(folder + "/eq.txt", bytes));
    EXPECT_EQ(bytes, "y = v3");
    EXPECT_FALSE(QFile::exists(folder + "/eq.rtf"));
    EXPECT_EQ(w->equationFiles().paramFile().title, "eq.txt");

    // New forgets the file: Save afterwards asks for a name.
    w->equationFiles().cmdParamEq_Click(0);
    EXPECT_EQ(w->txt_eqn_text->toPlainText(), "");
    ui_->fileRequests.clear();
    // No file answer is queued, so the dialog counts as cancelled. The one recorded request shows
    // that Save no longer had a path to write to.
    w->equationFiles().cmdParamEq_Click(2);  // cancelled dialog
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Save Parameter Equation File As...");
    ASSERT_TRUE(readWholeFile(folder + "/eq.txt", bytes));
    EXPECT_EQ(bytes, "y = v3") << "the file keeps its equation";

    // A file that cannot be read says so and changes nothing.
    w->txt_eqn_text->setPlainText("y = v4");
    const QString unreadable = folder + "/folder.rtf";
    // A folder named like an RTF file passes the extension check and then fails when it is read,
    // which gives a read error without touching file permissions.
    QDir().mkpath(unreadable);
    ui_->prompts.clear();
    ui_->fileAnswers = {unreadable};
    w->equationFiles().cmdParamEq_Click(1);
    ASSERT_FALSE(ui_->prompts.empty());
    EXPECT_TRUE(ui_->prompts.back().text.contains("folder.rtf")) << ui_->prompts.back().text.toStdString();
    EXPECT_EQ(w->txt_eqn_text->toPlainText(), "y = v4");
}

// An equation longer than the longest an equation holds is refused with a
// message before the box lays it out, from a file, a paste and the analysis.
TEST_F(UserWorksheetEditingTest, AnEquationBeyondTheLongestIsRefusedWhereverItComesFrom) {
    W* w = open();
    const QString before = w->txt_eqn_text->toPlainText();
    ASSERT_TRUE(before.startsWith("y = v1 + v2"));
    const QString folder = scratch("eq");
    QDir().mkpath(folder);
    auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile f(folder + "/" + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // This text has 4 + 5 * 20000 + 2 = 100006 characters, about three times the limit.
    const QByteArray sum = "y = " + QByteArray("v1 + ").repeated(20000) + "v2";
    // At 500006 characters this one is also 100000 brackets deep, which would be a heavy load for
    // anything that parses it by recursion.
    const QByteArray nested =
        "y = " + QByteArray("Abs(").repeated(100000) + "v1" + QByteArray(")").repeated(100000);
    RtfDocument doc;
    doc.appendText(QString::fromLatin1(sum), RtfCharFormat());
    const QString message =
        "The text is longer than 32767 characters, the most this box holds. It is not taken.";
    QElapsedTimer clock;
    // Started once the long texts are built, so the time covers loading, pasting and reopening but
    // not the preparation of the strings.
    clock.start();
    for (const QString& path : {write("sum.txt", sum), write("nested.txt", nested),
                                write("sum.rtf", writeRtf(doc).toLatin1())}) {
        SCOPED_TRACE(path.toStdString());
        ui_->prompts.clear();
        ui_->fileAnswers = {path};
        w->equationFiles().cmdParamEq_Click(1);
        // Comparing the whole list also proves that each refusal gives one message and no more.
        EXPECT_EQ(ui_->messageTexts(), std::vector<QString>{message});
        EXPECT_EQ(ui_->prompts.back().title, "Text Too Long");
        EXPECT_EQ(w->txt_eqn_text->toPlainText(), before);
        EXPECT_EQ(w->equationFiles().paramFile().path, "");
    }

    ui_->prompts.clear();
    QApplication::clipboard()->setText(QString::fromLatin1(sum));
    w->txt_eqn_text->setFocus();
    w->txt_eqn_text->paste();
    EXPECT_EQ(ui_->messageTexts(), std::vector<QString>{message});
    EXPECT_EQ(w->txt_eqn_text->toPlainText(), before);
    // The coefficient box has the same limit. The prompts are not cleared in between, so its
    // message is added to the first.
    w->txt_eqn_Coefficient->paste();
    EXPECT_EQ(ui_->messageTexts(), (std::vector<QString>{message, message}));
    EXPECT_EQ(w->txt_eqn_Coefficient->toPlainText(), "");

    // A paste within the bound goes in.
    QApplication::clipboard()->setText(" + v3");
    // A paste goes in at the cursor, and the expected text has the addition at the end.
    w->txt_eqn_text->moveCursor(QTextCursor::End);
    w->txt_eqn_text->paste();
    EXPECT_EQ(w->txt_eqn_text->toPlainText(), before + " + v3");

    // The stored equation of an analysis file.
    CloseUserErrorWorksheet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Changed only after the old window is gone and before the new one is built, so the new window
    // is the first to meet the long text.
    analysis.root.UserParameterEquation = writeRtf(doc);
    ui_->prompts.clear();
    // Called directly and not through open(), so the messages seen are those of showing the
    // window, without the Autocalc click.
    w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    ASSERT_FALSE(ui_->messageTexts().empty());
    EXPECT_EQ(ui_->messageTexts().front(), message);
    EXPECT_EQ(w->txt_eqn_text->toPlainText(), "");
    // A hang guard only: each text is refused on its length, before any pass over it.
    EXPECT_LT(clock.elapsed(), 30000);
}

TEST_F(UserWorksheetEditingTest, CoefficientEquationsAndTheEquationFont) {
    W* w = open();
    w->equations().mnu_CoefficientEq_Click();
    // The list counts from 0 and the tables from 1, so index 1 is the variable in row 2.
    w->cbo_VariableName->setCurrentIndex(1);
    const QString before = w->rootGrid().grid()->cellText(2, W::ColCoefficient);
    w->txt_eqn_Coefficient->setPlainText("3 * v1");
    w->txt_eqn_Coefficient_LostFocus();
    // The equation is stored as RTF, so its plain text has to be taken out before comparing.
    EXPECT_TRUE(rtfToPlainText(analysis.root.RootCoefficientEquations[2]).contains("3 * v1"));
    EXPECT_EQ(w->rootGrid().grid()->cellText(2, W::ColCoefficient), before) << "no \"=\": stored, not evaluated";

    // A size of 0 is set both in the settings and in the profile; the dialog must still be offered
    // 10.
    settings.EquationFontSize = 0;
    writeIni("[Equation Font]\nFont Size=0\n");
    w->equationFiles().btn_Font_Click();  // cancelled
    ASSERT_EQ(ui_->fontRequests.size(), 1u);
    EXPECT_EQ(ui_->fontRequests[0].size, 10);
    EXPECT_EQ(ui_->fontRequests[0].title, "Equation Font");
    // The default comes back only if the key is missing, so this shows that a cancelled dialog
    // wrote no font name.
    EXPECT_EQ(GetProfileString("Equation Font", "Font Name", "<none>", 40), "<none>");
    FontChoice chosen;
    chosen.name = "Courier New";
    chosen.size = 14;
    chosen.italic = true;
    chosen.bold = false;
    ui_->fontAnswers = {chosen};
    w->equationFiles().btn_Font_Click();
    EXPECT_EQ(GetProfileString("Equation Font", "Font Name", "", 40), "Courier New");
    EXPECT_EQ(GetProfileString("Equation Font", "Font Size", "", 40), "14");
    // Flags are stored as -1 for true and 0 for false.
    EXPECT_EQ(GetProfileString("Equation Font", "Font Italic", "", 40), "-1");
    EXPECT_EQ(GetProfileString("Equation Font", "Font Bold", "", 40), "0");
    EXPECT_EQ(w->txt_eqn_text->font().pointSize(), 14);
}

TEST_F(UserWorksheetEditingTest, MenuCommandsAndTheirToolbarKeys) {
    W* w = open();
    // Uncheck All clears down to the last Incl box with a tick.
    w->rootGrid().setIncluded(30, true);
    w->mnu_Include_Click(1);
    for (int i : {1, 5, 30})
        EXPECT_FALSE(w->rootGrid().isIncluded(i)) << i;
    // No calculation is asked for in between, so the Include command itself has to bring the
    // result up to date.
    EXPECT_EQ(analysis.root.UserCombinedUncertainty, 0);
    // Check Incl ticks rows 1 to RootVariableCount.
    w->mnu_Include_Click(0);
    EXPECT_TRUE(w->rootGrid().isIncluded(5));
    EXPECT_FALSE(w->rootGrid().isIncluded(6));
    EXPECT_GT(analysis.root.UserCombinedUncertainty, 0);

    // Keys run their menu items; a disabled key does nothing.
    w->tb_User_ButtonClick("coeffEqn");
    EXPECT_TRUE(w->mnu_CoefficientEq->isChecked());
    EXPECT_EQ(w->tb_User->findChild<QAction*>("tb_coeffEqn")->toolTip(), "Hide Coefficient Equation");
    w->tb_User_ButtonClick("coeffEqn");
    EXPECT_FALSE(w->pnl_eqn_Coefficient->isVisible());
    ui_->prompts.clear();
    // Only the grid cell is cleared. The equation still names v1, so adding variables finds it
    // missing and puts it back in row 1.
    w->rootGrid().grid()->setCellText(1, W::ColName, "");
    w->tb_User_ButtonClick("addVariables");
    EXPECT_EQ(w->rootGrid().grid()->cellText(1, W::ColName), "v1");
    {
        // The worksheet's pad leaves the current root variable as it was.
        analysis.root.CurrentRootVariable = 2;
        // The braces end this spy's life before the next one is set up.
        SeamSpy scratchpad(setScratchpad);
        w->tb_User_ButtonClick("scratchPad");
        EXPECT_EQ(scratchpad.opened, 1);
        EXPECT_EQ(analysis.root.CurrentRootVariable, 2);
    }
    {
        SeamSpy external(setRunExternal);
        w->tb_User_ButtonClick("run");
        EXPECT_EQ(external.opened, 1);
    }
    w->CancelDisabled = true;
    // Setting the flag does not alter the keys by itself; the toolbar is built again from it.
    w->BuildToolbar();
    ui_->prompts.clear();
    w->tb_User_ButtonClick("cancelDisabled");
    w->tb_User_ButtonClick("cancel");  // no such button now
    w->tb_User_ButtonClick("nonsense");
    EXPECT_TRUE(ui_->prompts.empty());
    // The same window is still open, so none of the three keys closed it.
    EXPECT_EQ(OpenUserErrorWorksheet(), w);
}

// Every toolbar key presses its menu item (the items' own handlers are
// taken off, so that no window opens).
TEST_F(UserWorksheetEditingTest, EveryToolbarKeyRunsItsMenuItem) {
    W* w = open();
    w->rootGrid().grid()->setFocus();
    QApplication::processEvents();
    const std::pair<const char*, const char*> keys[] = {
        {"OK", "mnu(0)"},
        {"cancel", "mnu(1)"},
        {"open", "mnu_File_Item(1)"},
        {"save", "mnu_File_Item(2)"},
        {"browse", "mnu_File_Item(11)"},
        {"print", "mnu_File_Item(13)"},
        {"preview", "mnu_File_Item(14)"},
        {"configuration", "mnu_ReportOptions_Item(0)"},
        {"undo", "mnu_Edit_Undo"},
        {"cutBlue", "mnu_Edit(1)"},
        {"copyBlue", "mnu_Edit(2)"},
        {"pasteBlue", "mnu_Edit(3)"},
        {"deleteRed", "mnu_Edit(4)"},
        {"addVariables", "mnu_AddVariables"},
        {"correlations", "mnu_Correlations"},
        {"autocalc", "mnu_Autocalc"},
        {"scratchPad", "mnu_Scratchpad"},
        {"pareto", "mnu_Pareto(0)"},
        {"calculatorL", "mnu_CFacCalculator"},
        {"run", "mnu_Run(0)"},
        {"spreadsheet", "mnu_Run(1)"},
        {"calculator", "mnu_Run(2)"},
        {"functions", "mnu_Help_Subtopic(3)"},
        {"help", "mnu_Help_Subtopic(1)"},
    };
    for (const auto& [key, item] : keys) {
        SCOPED_TRACE(key);
        auto* action = w->menuBar->findChild<QAction*>(item);
        ASSERT_NE(action, nullptr);
        // Takes off everything connected to the item, so the press is counted below without
        // running the command.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
        int pressed = 0;
        QObject::connect(action, &QAction::triggered, w, [&pressed] { ++pressed; });
        ASSERT_NE(w->tb_User->findChild<QAction*>(QStringLiteral("tb_") + key), nullptr);
        w->tb_User_ButtonClick(key);
        EXPECT_EQ(pressed, 1);
        // The counter is a local of this pass captured by reference, so its connection must go
        // before the pass ends.
        QObject::disconnect(action, &QAction::triggered, nullptr, nullptr);
    }
    // The grid's own two: insert and delete a row (no name: no question).
    ASSERT_NE(w->tb_User->findChild<QAction*>("tb_insertRow"), nullptr);
    // The insert at row 2 moves v2 to row 3. Deleting the blank row then brings v2 back to row 2,
    // which leaves the grid as it was.
    w->rootGrid().grid()->SetActiveCell(1, 2);
    w->tb_User_ButtonClick("insertRow");
    EXPECT_EQ(w->rootGrid().grid()->cellText(3, W::ColName), "v2");
    QApplication::processEvents();
    w->rootGrid().grid()->SetActiveCell(1, 2);
    w->tb_User_ButtonClick("deleteRow");
    EXPECT_EQ(w->rootGrid().grid()->cellText(2, W::ColName), "v2");
    // Away from the grid both are disabled keys.
    w->txt_eqn_text->setFocus();
    // The change of focus has to be processed before the toolbar shows the disabled keys.
    QApplication::processEvents();
    EXPECT_NE(w->tb_User->findChild<QAction*>("tb_insertRowDisabled"), nullptr);
    EXPECT_NE(w->tb_User->findChild<QAction*>("tb_deleteRowDisabled"), nullptr);
}

TEST_F(UserWorksheetEditingTest, LeavingAChangedBoxAsksToUpdateItsFile) {
    W* w = open();
    const QString path = scratch("eq.rtf");
    ui_->fileAnswers = {path};
    // Save As ties the box to a file; without that there would be nothing to offer an update for.
    w->equationFiles().cmdParamEq_Click(3);
    ASSERT_EQ(w->equationFiles().paramFile().path, path);
    // Formatting alone asks nothing.
    session.UserEdited = true;
    w->txt_eqn_text_LostFocus();
    ui_->prompts.clear();
    w->txt_eqn_text->setPlainText("y = v1 * v2");
    // The text was set in code, so the edited flag that the handler works with is set by hand.
    session.UserEdited = true;
    ui_->answers = {MsgAnswer::Yes};
    w->txt_eqn_text_LostFocus();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "The Parameter Value Equation has changed.  Do you want to update eq.rtf?");
    QByteArray bytes;
    ASSERT_TRUE(readWholeFile(path, bytes));
    // The file has the rtf extension, so the update is written as RTF and not as plain text.
    EXPECT_TRUE(rtfToPlainText(QString::fromLatin1(bytes)).contains("y = v1 * v2"));
    EXPECT_EQ(w->equationFiles().paramFile().path, path) << "Yes keeps the file";

    w->txt_eqn_text->setPlainText("y = v1");
    session.UserEdited = true;
    ui_->answers = {MsgAnswer::No};
    w->txt_eqn_text_LostFocus();
    EXPECT_EQ(w->equationFiles().paramFile().path, "") << "No ends the association";
}

TEST_F(UserWorksheetEditingTest, CorrelationsNeedTwoRootVariables) {
    setRoots(1);
    // The fixture's equation names v1 to v5, of which only v1 is left, so it is cut down to match.
    analysis.root.UserParameterEquation = "y = v1";
    W* w = open();
    w->tb_User_ButtonClick("correlations");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "At least two error sources are needed to establish a correlation.");
    EXPECT_EQ(ui_->prompts[0].title, "Nothing to correlate");
}

TEST_F(UserWorksheetEditingTest, ScreenshotsOfTheToolbarAndTheMenus) {
    W* w = open();
    w->resize(1280, 800);
    w->show();
    QApplication::processEvents();
    EXPECT_FALSE(w->rootGrid().grid()->horizontalScrollBar()->isVisible());
    // The count includes the separators, which the icon check below passes over.
    EXPECT_GE(w->tb_User->actions().size(), 35);
    for (QAction* a : w->tb_User->actions()) {
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
        }
    }
    const QImage shot = w->grab().toImage();
    expectShowsWindow(*w, shot);
    saveScreenshot(shot, "user-worksheet-toolbar.png");
    const bool xcb = qGuiApp->platformName() == QLatin1String("xcb");
    for (QAction* top : w->menuBar->actions()) {
        QMenu* menu = top->menu();
        if (!menu)
            continue;
        w->rootGrid().grid()->setFocus();
        // popup returns at once, where exec would wait for a choice, so the open menu can be
        // photographed.
        menu->popup(w->mapToGlobal(w->menuBar->actionGeometry(top).bottomLeft()));
        QApplication::processEvents();
        // Under xcb the whole screen is taken, showing the menu over its window; on other
        // platforms the menu draws itself alone.
        const QImage picture = xcb ? w->screen()->grabWindow(0).toImage() : menu->grab().toImage();
        saveScreenshot(picture, "user-worksheet-menu-" + menu->objectName() + ".png");
        menu->close();
    }
    w->equations().mnu_CoefficientEq_Click();
    QApplication::processEvents();
    saveScreenshot(w->grab().toImage(), "user-worksheet-coefficient-panel.png");
}

}  // namespace
