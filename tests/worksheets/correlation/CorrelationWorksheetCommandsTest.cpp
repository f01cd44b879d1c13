// The correlation worksheet's commands driven as the analyst runs them: the
// toolbar's buttons, the Edit menu's enabling, printing and previewing the
// correlations report, the options and run commands, Refresh Pairs List and
// Help, in each context.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ContextHelpKeys.h"
#include "support/OwnedGroups.h"
#include "support/PdfTools.h"
#include "support/SeamSpy.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WindowBindings.h"
#include "tools/OptionsDialog.h"
#include "ui/RunExternal.h"
#include "worksheets/WorksheetHostOverGroups.h"
#include "worksheets/correlation/CorrelationWorksheet.h"

namespace {

// Records every copy it is sent.
class RecordingPrinter final : public ReportPrinter {
public:
    // Keeps a reference to the list, so the list must outlive the printer. The tests keep it as a
    // local and hand out a new printer for each print command.
    RecordingPrinter(int copies, QStringList& printed) : copies_(copies), printed_(printed) {}
    int copies() const override { return copies_; }
    bool printCopy(const ReportDocument& document) override {
        // Only the text is kept, which is enough to compare copies; the true tells the caller that
        // the copy was printed.
        printed_ << document.plainText();
        return true;
    }

private:
    int copies_;
    QStringList& printed_;
};

// Every test opens a real CorrelationWorksheet over groups it owns, drives it through its commands
// and controls, and reads the results from the groups, the recorded prompts or the report. The
// starting pair is SU bias with MTE bias, which is (0, 1) in MainCorrelation.
class CorrelationCommandsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        g.settings.ThousandsSeparator = QStringLiteral(",");
        g.settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(g.settings);
        g.settings.HomeFolder = scratch(QStringLiteral("home"));
        ResetAnalysis(g.analysis, g.session, g.settings);
        // The context and the two source names have to be in the session before a test builds the
        // window, which opens on them.
        g.session.CorrelationContext = QStringLiteral("Main");
        g.session.CorrelationFirstSource = QStringLiteral("SU bias");
        g.session.CorrelationSecondSource = QStringLiteral("MTE bias");
        // The clipboard is shared by the whole process, and text left by another test would turn
        // Paste on.
        QApplication::clipboard()->clear();
    }
    // The handlers outlive a test and the ones set here capture its locals by reference. Clearing
    // them keeps a later print or preview from calling into variables that are gone.
    void TearDown() override {
        setReportPrinterHandler({});
        setPreviewHandler({});
        ShellTest::TearDown();
    }
    // Qt gives the keyboard focus only to a widget in the active window, hence the activation
    // first; processEvents then delivers the focus change the window reacts to. A failed ASSERT
    // leaves this helper only, and the test itself goes on.
    static void focus(CorrelationWorksheet& w, QWidget* control) {
        ASSERT_TRUE(activate(&w));
        control->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), control);
    }

    OwnedGroups g;
    NumberSettingsOf numbers_{g.settings};
    // Like numbers_, it is built from g, so both have to stay declared after it.
    WindowBindingsOf bindings_{g.session, g.settings};
};

TEST_F(CorrelationCommandsTest, ToolbarButtonsRunTheMenuCommands) {
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()),
                           worksheetHostOver(g.groups()));
    w.show();
    QStringList keys;
    int separators = 0;
    for (QAction* a : w.tb->actions()) {
        if (a->isSeparator())
            ++separators;
        else
            keys << a->objectName().mid(3);
    }
    EXPECT_EQ(keys, (QStringList{"OK", "cancel", "print", "preview", "undo", "cutBlue", "copyBlue",
                                 "pasteBlue", "deleteRed", "insertRow", "deleteRow", "run",
                                 "spreadsheet", "calculator", "help"}));
    EXPECT_EQ(separators, 4);
    EXPECT_EQ(w.findChild<QAction*>("tb_run")->toolTip(), "Run External Application");

    // Insert Row and Delete Row on the sample grid's active row.
    for (int k = 1; k <= 3; ++k) {
        w.SS->setCellText(k, 1, QString::number(k));
        w.SS->setCellText(k, 2, QString::number(2 * k));
    }
    // SetActiveCell takes the column first and the row second, the reverse of setCellText: this is
    // column 1, row 2.
    w.SS->SetActiveCell(1, 2);
    focus(w, w.SS);
    w.tb_ButtonClick(QStringLiteral("insertRow"));
    // The new row goes in at the active row, so the old row 2 ("2", "4") moves down to row 3. The
    // delete below takes the empty row out again and every sample is back in its place.
    EXPECT_EQ(w.SS->cellText(2, 1), "");
    EXPECT_EQ(w.SS->cellText(3, 1), "2");
    w.tb_ButtonClick(QStringLiteral("deleteRow"));
    EXPECT_EQ(w.SS->cellText(2, 1), "2");
    EXPECT_EQ(w.SS->cellText(3, 2), "6");

    // Run actions 0 to 2: the external applications window, and the
    // preferred programs, which cannot be found here.
    writeIni(QStringLiteral("[Preferred Calculator]\nPath=/nonexistent/calculator\n"));
    // Stands in for the external applications window and counts how often it is opened.
    SeamSpy external(setRunExternal);
    // One answer for each of the two programs that cannot be found; "run" opens the window and
    // asks nothing.
    ui_->answers = {MsgAnswer::No, MsgAnswer::No};
    for (const char* key : {"run", "spreadsheet", "calculator"})
        w.tb_ButtonClick(QString::fromLatin1(key));
    EXPECT_EQ(external.opened, 1);
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[0].title, "Missing Application");
    EXPECT_EQ(ui_->prompts[1].title, "Missing Calculator");
    // The menu runs the same.
    w.findChild<QAction*>("mnu_Run_Action_0")->trigger();
    EXPECT_EQ(external.opened, 2);
    // An unknown key must do nothing: the counts of openings and prompts stay as they were.
    w.tb_ButtonClick(QStringLiteral("nothing"));
    EXPECT_EQ(external.opened, 2);
    EXPECT_EQ(ui_->prompts.size(), 2u);
    w.close();
}

TEST_F(CorrelationCommandsTest, EditMenuFollowsTheControlWithTheFocus) {
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()),
                           worksheetHostOver(g.groups()));
    w.show();
    // Gives the indexes of the entries that are on, so that a failure shows the whole state of the
    // menu at once. Entries 4 and 5 are not looked at.
    const auto enabled = [&w] {
        QList<int> on;
        for (int i : {0, 1, 2, 3, 6, 7})
            if (w.mnu_Edit_Action[std::size_t(i)]->isEnabled())
                on << i;
        return on;
    };
    // The row commands are hidden until the sample grid has the focus.
    EXPECT_FALSE(w.mnu_Edit_Action[6]->isVisible());
    // The coefficient box with an empty clipboard: Cut, Copy and Delete only.
    focus(w, w.CoefficientBox);
    // Enabling is worked out when the menu is opened, so the click is repeated after every change
    // of focus or clipboard. Whether the row entries show follows the focus at once, without a
    // click.
    w.mnu_Edit_Click();
    EXPECT_EQ(enabled(), (QList<int>{0, 1, 3}));
    QApplication::clipboard()->setText(QStringLiteral("0.5"));
    w.mnu_Edit_Click();
    EXPECT_EQ(enabled(), (QList<int>{0, 1, 2, 3}));
    // The sample grid: Insert Row and Delete Row show and are on.
    w.SS->SetActiveCell(1, 1);
    focus(w, w.SS);
    EXPECT_TRUE(w.mnu_Edit_Action[6]->isVisible());
    EXPECT_TRUE(w.mnu_Edit_Action[4]->isVisible());
    w.mnu_Edit_Click();
    EXPECT_EQ(enabled(), (QList<int>{0, 1, 2, 3, 6, 7}));
    // Undo stays off because nothing has been edited yet.
    EXPECT_FALSE(w.mnu_Edit_Undo->isEnabled());
    // The check box: nothing.
    focus(w, w.chk);
    EXPECT_FALSE(w.mnu_Edit_Action[6]->isVisible());
    w.mnu_Edit_Click();
    EXPECT_TRUE(enabled().isEmpty());
    EXPECT_FALSE(w.mnu_Edit_Undo->isEnabled());
    // The two lists turn the whole menu off.
    focus(w, w.VariableList);
    EXPECT_FALSE(w.mnu_Edit->menuAction()->isEnabled());
    focus(w, w.CoefficientBox);
    EXPECT_TRUE(w.mnu_Edit->menuAction()->isEnabled());

    // Undo reverts the last edit once; the coefficient follows.
    w.CoefficientBox->setText(QStringLiteral("0.2"));
    w.CoefficientBox->selectAll();
    // A real key press is needed: setText clears a line edit's undo history, so only typed text
    // can be undone. With "0.2" selected, the typed 0 replaces it all.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_0, Qt::NoModifier, QStringLiteral("0"));
    QApplication::sendEvent(w.CoefficientBox, &key);
    // The table follows the box with each edit, so it holds 0 already, before any Refresh.
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), 0.0);
    w.mnu_Edit_Click();
    EXPECT_TRUE(w.mnu_Edit_Undo->isEnabled());
    w.mnu_Edit_Undo_Click();
    EXPECT_EQ(w.CoefficientBox->text(), "0.2");
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), 0.2);
    w.mnu_Edit_Click();
    EXPECT_FALSE(w.mnu_Edit_Undo->isEnabled());
    w.close();
}

// The boxes under the sample grid take the page of their info button; the
// lists and the sample grid keep the window's page.
TEST_F(CorrelationCommandsTest, F1OpensThePageOfThePanelItIsPressedIn) {
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()),
                           worksheetHostOver(g.groups()));
    w.show();
    // Page 57 belongs to the window, page 635 to the panel under the sample grid. The controls are
    // found by object name, so renaming one stops the test at the null check.
    struct Case {
        const char* focus;
        int page;
    } cases[] = {{"CoefficientBox", 635},
                 {"chk", 635},
                 {"MeanValueBox_1", 635},
                 {"SS", 57},
                 {"VariableList", 57}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        auto* focus = w.findChild<QWidget*>(QString::fromLatin1(c.focus));
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(pageOfF1(focus, *ui_), c.page);
    }
    w.close();
}

TEST_F(CorrelationCommandsTest, PrintsEachCopyAndPreviewsTheCorrelationsReport) {
    // Set before the window is built. The pair (0, 1) is the one on show and gives the selected
    // coefficient, while (2, 5) shows that the report lists the other pairs too.
    g.analysis.correlation.MainCorrelation.at(0, 1) = 0.25;
    g.analysis.correlation.MainCorrelation.at(2, 5) = -0.5;
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()),
                           worksheetHostOver(g.groups()));
    w.show();
    QStringList printed;
    // The printer asks for two copies, so the report has to be sent twice with the same text.
    setReportPrinterHandler([&] { return std::make_unique<RecordingPrinter>(2, printed); });
    w.tb_ButtonClick(QStringLiteral("print"));
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[0], printed[1]);
    EXPECT_TRUE(printed[0].contains("Correlated Error Sources:"));
    EXPECT_TRUE(printed[0].contains("SU random\tMTE resolution\t-0.500"));
    // The selected coefficient is printed as the box shows it, 0.25, while the pairs list uses its
    // own format with three decimals.
    EXPECT_TRUE(printed[0].contains("Selected Correlation Coefficient:  0.25"));

    // A cancelled printer dialog prints nothing and says nothing.
    printed.clear();
    // A null printer is how a cancelled dialog reaches the print command.
    setReportPrinterHandler([]() -> std::unique_ptr<ReportPrinter> { return nullptr; });
    w.mnu_Print_Option_Click(0);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(ui_->prompts.empty());

    // The preview, of the pair with its samples; a compensating coefficient
    // prints as shown.
    ReportDocument shown;
    setPreviewHandler([&shown](const ReportDocument& d) { shown = d; });
    // These numbers count from 1, so (3, 4) is rows 2 and 3 of MainCorrelation: SU random with MTE
    // random.
    w.choosePair(3, 4);
    for (int k = 1; k <= 4; ++k) {
        // The first column rises 0.50, 1.00, 1.50, 2.00 while the second falls 9, 8, 7, 6. The
        // points lie on a falling line, so the coefficient is exactly -1, and the first column's
        // mean is 5.00 / 4 = 1.250.
        w.SS->setCellText(k, 1, QString::number(k * 0.5, 'f', 2));
        w.SS->setCellText(k, 2, QString::number(10 - k));
    }
    // The current cell is moved before the box is read, which by then holds the coefficient worked
    // out from the samples.
    w.SS->setCurrentCell(0, 0);
    w.SS->setCurrentCell(1, 0);
    EXPECT_EQ(w.CoefficientBox->text(), "-1.000");
    // The coefficient is negative already. Setting the mark must not turn it round to +1.000, so
    // the report is expected to show -1.000 together with "Yes".
    w.chk->setChecked(true);
    w.tb_ButtonClick(QStringLiteral("preview"));
    EXPECT_EQ(g.session.ReportKind, "Correlations");
    EXPECT_EQ(shown.pageHeader(1), "Uncertainty Analysis Report||Error Source Correlations");
    const QString text = shown.plainText();
    // The 1.3 is the second column's standard deviation: the squared distances from 7.5 add up to
    // 5, and the root of 5 / 3 is about 1.29.
    for (const char* line :
         {"Correlation Data for Selected Pair:", "SU random\tMTE random", "2.00\t6",
          "Sample Size:  4", "Mean Value:  1.250", "Standard Uncertainty:  1.3",
          "Selected Correlation Coefficient:  -1.000", "Compensating Biases:  Yes"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(line))) << line;
    // Also renders the report and reads it back, since plainText alone says nothing about the page
    // count or the drawn text.
    const RenderedPdf pdf =
        renderAndReadPdf(shown, scratch("correlations.pdf"), QStringLiteral("correlation-report"));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_EQ(pdf.pages, 1);
    EXPECT_TRUE(pdf.text.contains("Error Source Correlations"));
    EXPECT_TRUE(pdf.text.contains("Compensating Biases:"));
    w.close();
}

TEST_F(CorrelationCommandsTest, OptionsOpenOnTheirTabAndTheCallerComesBack) {
    // The worksheet on its own groups: the options window opens on them.
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()),
                           worksheetHostOver(g.groups()));
    w.show();
    // A value other than the worksheet's own, so that both the change during the dialog and the
    // return after it can be seen.
    g.session.CallerScreen = Screen::MainScreen;
    int tab = -1;
    QString caller;
    SeamSpy options(setOptionsDialog);
    // Tab and caller are caught while the dialog is open, because the caller is put back before
    // the command returns.
    options.whenOpened = [&] {
        tab = g.session.OptionsTabIndex;
        caller = g.session.CallerScreen;
    };
    // Menu 0 is Print and menu 1 is Run. The first case says that Print option 3 opens the options
    // on tab 2.
    const struct { int menu, index, tab; } cases[] = {{0, 3, 2}, {0, 4, 4}, {1, 4, 1}};
    for (const auto& c : cases) {
        // Reset to a value no case expects, so that the tab of the round before cannot pass for
        // this one.
        tab = -1;
        options.opened = 0;
        if (c.menu == 0)
            w.mnu_Print_Option_Click(c.index);
        else
            w.mnu_Run_Action_Click(c.index);
        EXPECT_EQ(options.opened, 1);
        EXPECT_EQ(tab, c.tab);
        // The worksheet gives its caller as Screen::Notes while the options are open.
        EXPECT_EQ(caller, Screen::Notes);
        EXPECT_EQ(g.session.CallerScreen, Screen::MainScreen);
    }
    // Help, and the information button.
    g.settings.HelpFilePath = scratch("help/velmoran.hlp");
    w.mnu_Help_Click();
    // The prompt names the help page asked for, which makes it visible here: 57 for the menu, 635
    // for the information button.
    EXPECT_TRUE(ui_->prompts.back().text.contains("context number 57"))
        << ui_->prompts.back().text.toStdString();
    w.btnInfo->click();
    EXPECT_TRUE(ui_->prompts.back().text.contains("context number 635"));
    w.close();
}

TEST_F(CorrelationCommandsTest, RefreshWritesTheBoxAtThePairWithItsSign) {
    // "User": (2, 4) only, the mirrored element left.
    g.analysis.root.RootVariableCount = 5;
    g.analysis.root.RootVariableNames = QStringList{QString(), "a", "b", "c", "d", "e"};
    g.analysis.root.UserCorrelation.redim(5, 5);
    g.session.CorrelationContext = QStringLiteral("User");
    g.session.CorrelationFirstSource = QStringLiteral("b");
    g.session.CorrelationSecondSource = QStringLiteral("d");
    {
        // The block ends this window's life before the session is switched to another context
        // below.
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                               CorrelationWorksheet::sourcesOf(g.groups()),
                               worksheetHostOver(g.groups()));
        w.show();
        // The names "b" and "d" are looked up in the list, whose element 0 is only a filler, which
        // gives 2 and 4.
        EXPECT_EQ(g.session.CorrelationPairIndex, (IntegerPair{2, 4}));
        EXPECT_TRUE(w.SS->isEnabled());
        w.CoefficientBox->setText(QStringLiteral("0.5"));
        // The text set above has already reached the table. Zeroing the element behind the
        // window's back means that the 0.5 expected next can only come from Refresh.
        g.analysis.root.UserCorrelation.at(2, 4) = 0.0;
        w.findChild<QAction*>("mnu_Refresh")->trigger();
        EXPECT_DOUBLE_EQ(g.analysis.root.UserCorrelation.at(2, 4), 0.5);
        EXPECT_DOUBLE_EQ(g.analysis.root.UserCorrelation.at(4, 2), 0.0);
        ui_->answers = {MsgAnswer::No};
        // With a changed table, leaving by entry 1 asks first. After the answer No the old value
        // 0.0 is back and ErrorFlag is set, which tells the caller that the window was cancelled.
        w.mnu_Exit_Click(1);
        EXPECT_EQ(ui_->prompts.size(), 1u);
    }
    EXPECT_DOUBLE_EQ(g.analysis.root.UserCorrelation.at(2, 4), 0.0);
    EXPECT_TRUE(g.session.ErrorFlag);

    // "Main": a compensating pair is written negative.
    g.session.CorrelationContext = QStringLiteral("Main");
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                           CorrelationWorksheet::sourcesOf(g.groups()),
                           worksheetHostOver(g.groups()));
    w.show();
    // Checked before the number is typed, so the 0.3 in the box has to arrive in the table as
    // -0.3.
    w.chk->setChecked(true);
    w.CoefficientBox->setText(QStringLiteral("0.3"));
    w.mnu_Refresh_Click();
    EXPECT_DOUBLE_EQ(g.analysis.correlation.MainCorrelation.at(0, 1), -0.3);
    // Row 1 and column 3 of the pairs list: the coefficient of the first pair listed.
    EXPECT_EQ(w.ss_Pairs->cellText(1, 3), "-0.300");
    w.close();
}

// Runs the same steps in all six contexts, each of which keeps its coefficients in a table of its
// own: type a coefficient, preview the report, leave by entry 0.
TEST_F(CorrelationCommandsTest, EveryContextTakesATypedCoefficientAndPrints) {
    g.analysis.root.RootVariableCount = 2;
    g.analysis.root.RootVariableNames = QStringList{QString(), "a", "b"};
    g.analysis.root.UserCorrelation.redim(2, 2);
    for (int i = 1; i <= 10; ++i)
        g.analysis.environment.EnvParamName[std::size_t(i)] = QStringLiteral("P%1").arg(i);
    // The computation and module tables are indexed by module first, so the 3 here has to match
    // the first index in the two lambdas below.
    g.session.CurrentModule = 3;
    g.analysis.computation.ComputationRowCount[3] = 2;
    g.analysis.notes.ComputationDescription.at(3, 1) = QStringLiteral("r1");
    g.analysis.notes.ComputationDescription.at(3, 2) = QStringLiteral("r2");
    g.analysis.computation.ComputationCorrelations.redim(13, 30, 30);
    g.analysis.system.ModuleLastRow[3] = 2;
    g.analysis.notes.ModuleParameterDescription.at(3, 1) = QStringLiteral("m1");
    g.analysis.notes.ModuleParameterDescription.at(3, 2) = QStringLiteral("m2");
    g.analysis.system.ModuleCorrelations.redim(13, 30, 30);
    const struct {
        const char* context;
        // Reads the table at the moment of the call, so the same entry serves both before and
        // after the window is left.
        std::function<double()> stored;
    } cases[] = {
        {"Main", [this] { return g.analysis.correlation.MainCorrelation.at(0, 1); }},
        {"Operator", [this] { return g.analysis.operatorWorksheet.OperatorCorrelation; }},
        {"User", [this] { return g.analysis.root.UserCorrelation.at(1, 2); }},
        {"Environment", [this] { return g.analysis.environment.EnvCorrelationMatrix.at(1, 2); }},
        {"Computation",
         [this] { return g.analysis.computation.ComputationCorrelations.at(3, 1, 2); }},
        {"System", [this] { return g.analysis.system.ModuleCorrelations.at(3, 1, 2); }},
    };
    ReportDocument shown;
    setPreviewHandler([&shown](const ReportDocument& d) { shown = d; });
    for (const auto& c : cases) {
        g.session.CorrelationContext = QString::fromLatin1(c.context);
        // With both names empty the window opens on the first pair, which is (0, 1) in Main and
        // (1, 2) in the tables that count from 1.
        g.session.CorrelationFirstSource = g.session.CorrelationSecondSource = QString();
        CorrelationWorksheet w(CorrelationWorksheet::partsOf(g.groups()),
                               CorrelationWorksheet::sourcesOf(g.groups()),
                               worksheetHostOver(g.groups()));
        w.show();
        w.CoefficientBox->setText(QStringLiteral("0.45"));
        // Checked with no Refresh in between: the text in the box must reach the table by itself.
        EXPECT_DOUBLE_EQ(c.stored(), 0.45) << c.context;
        w.mnu_Print_Option_Click(1);
        EXPECT_TRUE(shown.plainText().contains("Selected Correlation Coefficient:  0.45"))
            << c.context;
        // Entry 0 keeps the changes: ErrorFlag stays off and the 0.45 is still in the table, where
        // entry 1 with the answer No would have put the old value back.
        w.mnu_Exit_Click(0);
        EXPECT_FALSE(g.session.ErrorFlag) << c.context;
        EXPECT_DOUBLE_EQ(c.stored(), 0.45) << c.context;
    }
    // Keeping the changes asks nothing, so no prompt may have appeared in any of the six rounds.
    EXPECT_TRUE(ui_->prompts.empty());
}

}  // namespace
