// The user-defined worksheet's File menu: its report printed and previewed,
// the analysis saved with the worksheet's result, and another analysis
// opened through the main screen and shown in a fresh worksheet.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <cmath>
#include <memory>

#include "app/ToolbarForm.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisWriter.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "platform/Rtf.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ReportOptions.h"
#include "screens/main/MainScreen.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "ui/MainScreenPage.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

using W = UserErrorWorksheet;
using Kind = RecordedPrompt::Kind;

// y = a*b over a = 2 (u 0.1) and b = 3 (u 0.2): u = 0.5.
void setAnalysis(Analysis& analysis, Session& session, const QString& first, const QString& second,
                 const QString& equation) {
    // The count and the table sizes come before the loop, which writes entries 1 and 2 and needs
    // room for both.
    analysis.root.RootVariableCount = 2;
    ResizeErrorSourceTables(analysis, session, 2);
    for (int i = 1; i <= 2; ++i) {
        analysis.root.RootVariableNames[i] = i == 1 ? first : second;
        analysis.root.RootStdUncertainty[i] = 0.1 * i;
        analysis.root.RootStdUncertaintyFormat[i] = "#,##0.0000";
        // The means are 2 and 3, so the product's two slopes differ: 3 with respect to the first
        // variable and 2 with respect to the second.
        analysis.root.RootMeanValue[i] = i + 1;
        analysis.root.RootMeanValueFormat[i] = "#,##0.00";
        analysis.root.RootIncluded[i] = true;
        analysis.root.RootOffsetUnitFactor[i] = 1;
    }
    // The uncertainty stored below is that of a product, whichever equation is passed: hypot(0.3,
    // 0.4) = 0.5. The callers pass products of the two variables, so equation and stored result
    // agree. A caller passing a sum would open a worksheet whose stored result is out of step.
    analysis.root.UserParameterEquation = equation;
    // As the worksheet computes it: nothing to store at the opening.
    analysis.root.UserCombinedUncertainty = std::hypot(3 * 0.1, 2 * 0.2);
    analysis.root.UserComputedValueFormat = "#,##0.00";
    analysis.root.UserCombinedUncertaintyFormat = "#,##0.0000";
    analysis.records.SUParameter.ToleranceUnitFactor = 1;
    analysis.records.SUParameter.NominalUnits = "V";
}

// Fixture for the File menu tests. The worksheet works on the same analysis, session and settings
// that the tests hold, so a test can prepare a state directly, trigger a menu item and read back
// what the command left there.
class UserWorksheetFileMenuTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The separators are fixed because the report tests look for formatted numbers such as
        // "0.5000" in the printed text.
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        settings.HomeFolder = scratch("home");
        QDir().mkpath(settings.HomeFolder + "/Temp");
        // The reset comes before setAnalysis, so the two variables are written into a blank
        // analysis and are not wiped again.
        ResetAnalysis(analysis, session, settings);
        session.AnalysisFileName = kUntitled;
        setAnalysis(analysis, session, "a", "b", "y = a*b");
        // The same index at which the tests read the stored result, mainTable.rows[11]. The main
        // screen counts from 1, so its button for this worksheet is row 12.
        session.CurrentErrorSource = 11;
        // With these messages off, the tests can compare the exact number of recorded prompts with
        // the questions a menu command asks.
        settings.ShowUserInsertMessage = settings.ShowUserDeleteMessage =
            settings.ShowUserWorksheetMessage = false;
    }
    void TearDown() override {
        // The handlers go first: those set by the tests capture local variables of the test body
        // by reference, and these no longer exist at this point.
        setReportPrinterHandler({});
        setPreviewHandler({});
        CloseUserErrorWorksheet();
        // No event loop runs between tests, so deletions queued with deleteLater must be delivered
        // by hand, here before the main window is destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Does nothing after a test that used open(), where form_ was never filled.
        form_.reset();
        ShellTest::TearDown();
    }
    // The main window with the main screen, and the worksheet in front.
    W* openWithMainScreen() {
        form_ = std::make_unique<ToolbarForm>(groups_, servicesOver(groups_));
        form_->Form_Load();
        form_->resize(1280, 800);
        form_->show();
        // The tab is selected before the current page is read, because the cast below expects the
        // main screen to be the page on show.
        form_->selectTab(2);
        // Opened as the main screen's row 12 button opens it.
        auto* main = dynamic_cast<Velmoran*>(form_->host->currentPage());
        // An EXPECT, since the fatal ASSERT form cannot be used in a function that returns a
        // value. The null check after it therefore has to guard the call itself.
        EXPECT_NE(main, nullptr);
        if (main)
            main->table().showWorksheet(12);
        // Gives the worksheet now open, or null when there is none. The tests also use it to see
        // whether a command closed or replaced the worksheet.
        W* w = OpenUserErrorWorksheet();
        if (w)
            w->mnu_Autocalc_Click();
        return w;
    }
    // Opens the worksheet alone, with no main window behind it. Enough for printing, previewing
    // and report options; tests that save or open an analysis use openWithMainScreen() instead.
    W* open() {
        W* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
        w->mnu_Autocalc_Click();
        return w;
    }
    // The open runs once the menu command has returned, as the event loop runs it.
    static void settle() {
        // Two passes are needed. The first delivers the queued open, which may replace the
        // worksheet; Qt holds back deferred deletions from such a general pass, so the second asks
        // for them by type and the old window really goes.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static void trigger(W* w, const QString& name) {
        // Items are found by object name, such as "mnu_File_Item(13)", at any depth below the menu
        // bar. A missing item ends only this helper with a fatal failure; the calling test carries
        // on.
        QAction* a = w->menuBar->findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name.toStdString();
        a->trigger();
    }
    static void editEquation(W* w, const QString& text) {
        // Setting the text moves no focus, so the handler that takes over an edit when the box is
        // left is called directly.
        w->txt_eqn_text->setPlainText(text);
        w->txt_eqn_text_LostFocus();
    }
    std::vector<RecordedPrompt> promptsTitled(const QString& title) {
        // Copies in the order asked. The record grows through the whole test unless ui_->prompts
        // is cleared, so a count covers earlier commands too: two questions in each of two prints
        // give 4.
        std::vector<RecordedPrompt> out;
        for (const RecordedPrompt& p : ui_->prompts)
            if (p.title == title)
                out.push_back(p);
        return out;
    }
    // Null unless openWithMainScreen() ran.
    std::unique_ptr<ToolbarForm> form_;
};

// Section headings: whether they occur in the report's text shows whether the section was
// included.
const QString kParameterEquation = QStringLiteral("Parameter Value Equation:");
const QString kCoefficientEquations = QStringLiteral("Sensitivity Coefficient Equations:");

TEST_F(UserWorksheetFileMenuTest, PrintMakesEachCopyAndAsksTheEquationQuestionsOnce) {
    QStringList printed;
    size_t askedBeforeTheDialog = 0;
    // The handler runs when the printer is asked for. Counting the questions at that moment shows
    // that both came before the dialog, which a count after the print could not. The printer it
    // returns makes three copies and adds the text of each to printed.
    setReportPrinterHandler([&] {
        askedBeforeTheDialog = promptsTitled("Print Equation").size();
        return std::make_unique<RecordingPrinter>(3, printed);
    });
    // Counted from 1 like the other root tables, so two variables need size 3. The entry for a is
    // "= b", the derivative of a*b with respect to a.
    analysis.root.RootCoefficientEquations.resize(3);
    analysis.root.RootCoefficientEquations[1] = "= b";
    W* w = open();
    // The steps start at 0, so the -1 found in step 7 afterwards comes from the print.
    session.UserStepDone.fill(0, 9);
    ui_->answers = {MsgAnswer::No, MsgAnswer::No};
    trigger(w, "mnu_File_Item(13)");
    ASSERT_EQ(printed.size(), 3);
    const auto questions = promptsTitled("Print Equation");
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0].text, "Include the Parameter Value Equation?");
    EXPECT_EQ(questions[1].text, "Include the Sensitivity Coefficient Equations?");
    EXPECT_EQ(questions[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(questions[0].icon, MsgIcon::Question);
    // The total equals the number of equation questions, so nothing else was asked, and three
    // copies did not multiply the questions.
    EXPECT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(askedBeforeTheDialog, 2u);
    for (const QString& copy : printed) {
        EXPECT_EQ(copy, printed[0]);
        EXPECT_FALSE(copy.contains(kParameterEquation));
        EXPECT_FALSE(copy.contains(kCoefficientEquations));
        EXPECT_TRUE(copy.contains("0.5000")) << "the worksheet's combined uncertainty";
    }
    EXPECT_EQ(session.UserStepDone[7], -1);
    // The print records the uncertainty it was made at, here 0.5, next to the mark of the finished
    // step.
    EXPECT_DOUBLE_EQ(analysis.root.UserSigmaAtReport, 0.5);

    // The preview shows the same choice and asks nothing; it works on a copy
    // of the session with the section chosen, so the analyst's choice stays.
    QString previewed;
    session.ReportSectionSelected[12] = false;
    setPreviewHandler([&](const ReportDocument& doc) {
        previewed = doc.plainText();
        // Checked inside the handler as well as after the command: a choice switched on for the
        // preview and then put back would pass the later check alone.
        EXPECT_FALSE(session.ReportSectionSelected[12]);
        const RenderedPdf pdf =
            renderAndReadPdf(doc, scratch("user-worksheet.pdf"), "user-worksheet-preview");
        EXPECT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        EXPECT_GE(pdf.pages, 1);
        EXPECT_TRUE(pdf.text.contains("Variable Name") || pdf.text.contains("Variable"))
            << pdf.text.toStdString();
    });
    trigger(w, "mnu_File_Item(14)");
    // Without this check the two that follow would also pass if the handler had never run, since
    // an empty text contains no heading.
    EXPECT_FALSE(previewed.isEmpty());
    EXPECT_FALSE(previewed.contains(kParameterEquation));
    EXPECT_FALSE(previewed.contains(kCoefficientEquations));
    EXPECT_EQ(ui_->prompts.size(), 2u);
    EXPECT_FALSE(session.ReportSectionSelected[12]);
    EXPECT_EQ(session.ReportKind, "UserWorksheet");

    // Yes to both prints both.
    printed.clear();
    // The earlier copies were cleared, so the three counted next belong to this print alone.
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    trigger(w, "mnu_File_Item(13)");
    ASSERT_EQ(printed.size(), 3);
    EXPECT_TRUE(printed[2].contains(kParameterEquation));
    EXPECT_TRUE(printed[2].contains(kCoefficientEquations));
    EXPECT_EQ(promptsTitled("Print Equation").size(), 4u);
}

// Before OK the main table's row is empty: the report's category is the one
// of the worksheet's own result, printed and previewed alike.
TEST_F(UserWorksheetFileMenuTest, TheReportsCategoryIsTheWorksheetsBeforeOK) {
    // Makes sure the main table has no result to offer, so a category in the report cannot come
    // from there.
    ASSERT_EQ(analysis.mainTable.rows[11].ErrorSourceStdUncertainty, 0.0);
    QStringList printed;
    setReportPrinterHandler([&] { return std::make_unique<RecordingPrinter>(1, printed); });
    QString previewed;
    setPreviewHandler([&](const ReportDocument& doc) { previewed = doc.plainText(); });
    W* w = open();
    // Two answers serve both commands, because only the print asks; the preview reuses the choice.
    ui_->answers = {MsgAnswer::No, MsgAnswer::No};
    trigger(w, "mnu_File_Item(13)");
    trigger(w, "mnu_File_Item(14)");
    ASSERT_EQ(printed.size(), 1);
    // Root variables of type B (no sample): Type B.
    EXPECT_TRUE(printed[0].contains("Analysis Category:  Type B")) << printed[0].toStdString();
    EXPECT_TRUE(previewed.contains("Analysis Category:  Type B")) << previewed.toStdString();
    // Neither printing nor previewing stores the result in the main table.
    EXPECT_EQ(analysis.mainTable.rows[11].ErrorSourceStdUncertainty, 0.0);
}

// The questions come first; a cancelled dialog then keeps the sections'
// choices and the step as they were.
TEST_F(UserWorksheetFileMenuTest, ACancelledPrinterDialogPrintsNothing) {
    // A null printer stands for the cancelled dialog.
    setReportPrinterHandler([] { return std::unique_ptr<ReportPrinter>(); });
    W* w = open();
    session.UserStepDone.fill(0, 9);
    // Both choices start as false, the opposite of the Yes answers below, so an answer that
    // outlived the cancelled print would show.
    session.ReportSectionSelected[13] = false;
    session.ReportSectionSelected[14] = false;
    // A value unlike the worksheet's own 0.5, so that overwriting it would be noticed.
    analysis.root.UserSigmaAtReport = 7;
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    trigger(w, "mnu_File_Item(13)");
    EXPECT_EQ(promptsTitled("Print Equation").size(), 2u);
    EXPECT_EQ(ui_->prompts.size(), 2u);
    EXPECT_FALSE(session.ReportSectionSelected[13]);
    EXPECT_FALSE(session.ReportSectionSelected[14]);
    EXPECT_EQ(session.UserStepDone[7], 0);
    EXPECT_EQ(analysis.root.UserSigmaAtReport, 7);
}

TEST_F(UserWorksheetFileMenuTest, SaveStoresTheResultAndTheSavedStateIsWhatCancelRestores) {
    W* w = openWithMainScreen();
    // The sum has u = hypot(0.1, 0.2), about 0.2236, against 0.5 for the product, so the stored
    // result shows which equation was used.
    editEquation(w, "y = a + b");
    // Untitled: Save runs Save As; cancelled, the analysis stays changed.
    trigger(w, "mnu_File_Item(2)");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].kind, Kind::SaveFile);
    EXPECT_EQ(ui_->prompts[0].title, "Save Analysis As");
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_EQ(session.AnalysisFileName, kUntitled);
    EXPECT_FALSE(session.ErrorFlag);
    // The result is in the analysis all the same: u of y = a + b.
    EXPECT_NEAR(analysis.mainTable.rows[11].ErrorSourceStdUncertainty, std::hypot(0.1, 0.2), 1e-4);

    // This time a file name is ready for the dialog, so Save As goes through and the analysis
    // takes the new name.
    ui_->fileAnswers = {scratch("new.vlm")};
    trigger(w, "mnu_File_Item(3)");
    EXPECT_TRUE(QFile::exists(scratch("new.vlm")));
    EXPECT_EQ(session.AnalysisFileName, "new.vlm");
    EXPECT_FALSE(session.AnalysisChanged);
    // The new name has to reach three titles: the worksheet, the page in the main window and the
    // main window itself.
    EXPECT_TRUE(w->windowTitle().startsWith("new.vlm")) << w->windowTitle().toStdString();
    EXPECT_EQ(form_->host->currentPage()->windowTitle(), "new.vlm");
    EXPECT_TRUE(form_->windowTitle().startsWith("new.vlm")) << form_->windowTitle().toStdString();
    // Saving leaves the same worksheet open. Fatal if not, because w is used again below.
    ASSERT_EQ(OpenUserErrorWorksheet(), w);

    // Later edits are undone back to what was saved, not to the opening.
    editEquation(w, "y = a - b");
    w->mnu_Click(1);
    // Delivers the closed worksheet's deferred deletion before the test asks for an open one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenUserErrorWorksheet(), nullptr);
    // The equation is stored as rich text and is turned into plain text before the search. "a + b"
    // is the saved form; the opening had a*b and the undone edit a - b.
    EXPECT_TRUE(rtfToPlainText(analysis.root.UserParameterEquation).contains("a + b"))
        << analysis.root.UserParameterEquation.toStdString();
}

TEST_F(UserWorksheetFileMenuTest, TheItemsWithoutActionChangeNothing) {
    W* w = open();
    analysis.notes.UserWorksheetNotes = "{\\rtf1 A note.}";
    // Copies taken before the items are triggered, as the baseline for the comparisons below.
    const bool changed = session.AnalysisChanged;
    const QString equation = analysis.root.UserParameterEquation;
    const auto names = analysis.root.RootVariableNames;
    const double u = analysis.root.UserCombinedUncertainty;
    for (int i : {4, 5, 7, 8, 9})
        trigger(w, QStringLiteral("mnu_File_Item(%1)").arg(i));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(session.AnalysisChanged, changed);
    EXPECT_EQ(analysis.root.UserParameterEquation, equation);
    EXPECT_EQ(analysis.root.RootVariableNames, names);
    EXPECT_EQ(analysis.root.UserCombinedUncertainty, u);
    EXPECT_EQ(OpenUserErrorWorksheet(), w);

    // Include Notes: offered with notes, and twice is as before.
    QMenu* file = w->menuBar->findChild<QMenu*>("mnu_File");
    // The menu is never opened here, so its signal is sent by hand; the notes item is enabled or
    // disabled in response to it.
    emit file->aboutToShow();
    QAction* notes = w->menuBar->findChild<QAction*>("mnu_ReportOptions_Item(3)");
    EXPECT_TRUE(notes->isEnabled());
    // Compared with its own starting value, so the test holds whichever way the choice stood at
    // first.
    const auto first = session.ReportNotesSelected[12];
    notes->trigger();
    EXPECT_NE(session.ReportNotesSelected[12], first);
    notes->trigger();
    EXPECT_EQ(session.ReportNotesSelected[12], first);
    analysis.notes.UserWorksheetNotes.clear();
    emit file->aboutToShow();
    EXPECT_FALSE(notes->isEnabled());
}

TEST_F(UserWorksheetFileMenuTest, ReportOptionsMarkThePrintStepOnlyWhenTheyPrinted) {
    W* w = open();
    session.UserStepDone.fill(0, 9);
    session.UserStepDone[7] = -1;
    // Printed at the result the worksheet shows, so the marks keep the step done.
    analysis.root.UserSigmaAtReport = 0.5;
    // Set to 0 so that the -1 seen while the dialog is open must come from the command.
    session.WorksheetOpenForReport[12] = 0;
    const QString screen = session.CurrentScreen;
    QString seenScreen;
    // Starting values that differ from the expected -1 and 0, so the checks fail if the dialog
    // never opens.
    int seenDetail = 0, seenStep = 1;
    // Closed without printing: the step is as it was.
    whenModalOpens<PrintOpt>([&](PrintOpt* d) {
        // Runs while the dialog is open. It must be registered before the trigger, which returns
        // only once the dialog has been closed from in here.
        seenScreen = session.CurrentScreen;
        seenDetail = session.WorksheetOpenForReport[12];
        seenStep = session.UserStepDone[7];
        d->mnu_Exit_Click(1);
    });
    trigger(w, "mnu_ReportOptions_Item(0)");
    EXPECT_EQ(seenScreen, Screen::UserErrorWorksheet);
    EXPECT_EQ(seenDetail, -1);
    // The mark is taken away while the dialog is open, so a mark found at closing means that
    // something was printed. With none found, the earlier -1 is put back.
    EXPECT_EQ(seenStep, 0);
    EXPECT_EQ(session.UserStepDone[7], -1);
    EXPECT_DOUBLE_EQ(analysis.root.UserSigmaAtReport, 0.5);
    EXPECT_EQ(session.WorksheetOpenForReport[12], 0);
    EXPECT_EQ(session.CurrentScreen, screen);

    // The dialog printing the section marks the step: it stays done.
    session.UserStepDone[7] = 0;
    whenModalOpens<PrintOpt>([&](PrintOpt* d) {
        // Stands in for a print by setting the mark a print would leave; no report is made.
        session.UserStepDone[7] = -1;
        d->mnu_Exit_Click(1);
    });
    trigger(w, "mnu_ReportOptions_Item(0)");
    EXPECT_EQ(session.UserStepDone[7], -1);
    EXPECT_DOUBLE_EQ(analysis.root.UserSigmaAtReport, 0.5);
}

// Adds a second analysis on disk, with names that differ from the open one, so the grid shows
// which of the two is loaded.
class UserWorksheetOpenAnalysisTest : public UserWorksheetFileMenuTest {
protected:
    void SetUp() override {
        // The base set-up leaves the a*b analysis in place. It is overwritten to write the file,
        // then reset and filled again, so the tests start as the base class has it.
        UserWorksheetFileMenuTest::SetUp();
        // Another analysis on disk: root variables x1 and x2.
        setAnalysis(analysis, session, "x1", "x2", "y = x1*x2");
        session.AnalysisFileName = "other.vlm";
        session.AnalysisFileFolder = dir_.path();
        ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, scratch("other.vlm")));
        ResetAnalysis(analysis, session, settings);
        // The name of the written file must not stay, as the save question is expected to say
        // "(Untitled)".
        session.AnalysisFileName = kUntitled;
        setAnalysis(analysis, session, "a", "b", "y = a*b");
    }
    // Looks the worksheet up anew, since opening an analysis replaces it and an older pointer
    // would dangle. With none open the text makes the comparison fail without a crash.
    static QString rowName(int row) {
        W* w = OpenUserErrorWorksheet();
        return w ? w->rootGrid().grid()->cellText(row, W::ColName) : QStringLiteral("(no worksheet)");
    }
    // The equation as the box shows it, without the blanks its formatting adds.
    static QString shownEquation() {
        W* w = OpenUserErrorWorksheet();
        return w ? w->txt_eqn_text->toPlainText().remove(' ').trimmed()
                 : QStringLiteral("(no worksheet)");
    }
};

TEST_F(UserWorksheetOpenAnalysisTest, TheMainScreenOpensAndTheWorksheetComesBackWithIt) {
    // A QPointer turns null when its object is deleted, which is how the test sees that the old
    // worksheet is gone.
    QPointer<W> first = openWithMainScreen();
    // Only the flag is set, with no edit in the worksheet, so the first question is the one about
    // saving and not the worksheet's own.
    session.AnalysisChanged = true;
    ui_->answers = {MsgAnswer::No};
    ui_->fileAnswers = {scratch("other.vlm")};
    trigger(first, "mnu_File_Item(1)");
    settle();
    ASSERT_GE(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[0].text, "Save changes to (Untitled)?");
    EXPECT_EQ(ui_->prompts[1].kind, Kind::OpenFile);
    EXPECT_TRUE(first.isNull()) << "a fresh worksheet";
    EXPECT_EQ(session.AnalysisFileName, "other.vlm");
    EXPECT_EQ(rowName(1), "x1");
    EXPECT_EQ(rowName(2), "x2");
    EXPECT_EQ(session.CurrentScreen, Screen::UserErrorWorksheet);
    EXPECT_EQ(session.FormControlCommand, FormCommand::OpenAnalysisForUserWorksheet);
    EXPECT_FALSE(session.AnalysisChanged);

    // A cancelled open brings back the analysis that was open.
    ui_->prompts.clear();
    // No value means a cancelled file dialog. Nothing has changed since the open, so that dialog
    // is the only prompt.
    ui_->fileAnswers = {std::nullopt};
    trigger(OpenUserErrorWorksheet(), "mnu_File_Item(1)");
    settle();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].kind, Kind::OpenFile);
    EXPECT_EQ(session.AnalysisFileName, "other.vlm");
    EXPECT_EQ(rowName(1), "x1");
    EXPECT_EQ(shownEquation(), "y=x1*x2");
    EXPECT_FALSE(session.AnalysisChanged);
}

TEST_F(UserWorksheetOpenAnalysisTest, ChangesAreStoredOrPutBackBeforeTheSaveQuestion) {
    W* w = openWithMainScreen();
    // No: put back as Cancel does; nothing is left to save.
    editEquation(w, "y = 2*a*b");
    // One answer is enough: once the edit is put back there is no save question, and the second
    // prompt is the file dialog.
    ui_->answers = {MsgAnswer::No};
    ui_->fileAnswers = {std::nullopt};
    trigger(w, "mnu_File_Item(1)");
    settle();
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[0].title, "Open Analysis");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNoCancel);
    EXPECT_EQ(ui_->prompts[1].kind, Kind::OpenFile);
    EXPECT_EQ(shownEquation(), "y=a*b");
    EXPECT_FALSE(session.AnalysisChanged);

    // Yes: stored as OK does, and the save question offers it.
    ui_->prompts.clear();
    editEquation(OpenUserErrorWorksheet(), "y = a + b");
    // Yes stores the edit in the analysis; Cancel then ends the command at the save question, so
    // no file dialog follows and the change stays unsaved.
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::Cancel};
    trigger(OpenUserErrorWorksheet(), "mnu_File_Item(1)");
    settle();
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].text, "Save changes to (Untitled)?");
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_EQ(shownEquation(), "y=a+b");
    EXPECT_NEAR(analysis.mainTable.rows[11].ErrorSourceStdUncertainty, std::hypot(0.1, 0.2), 1e-4);

    // Cancel keeps the worksheet as it is, open.
    ui_->prompts.clear();
    // Kept to show that this very window survives, not a fresh one with the same contents.
    W* kept = OpenUserErrorWorksheet();
    editEquation(kept, "y = a - b");
    ui_->answers = {MsgAnswer::Cancel};
    trigger(kept, "mnu_File_Item(1)");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(OpenUserErrorWorksheet(), kept);
    EXPECT_EQ(shownEquation(), "y=a-b");
}

TEST_F(UserWorksheetFileMenuTest, ScreenshotWithTheFileMenuOpen) {
    W* w = openWithMainScreen();
    w->resize(1280, 800);
    // Lets the resize and layout take effect before the menu bar's geometry is read.
    QApplication::processEvents();
    QMenu* file = w->menuBar->findChild<QMenu*>("mnu_File");
    QAction* top = file->menuAction();
    // The lower left corner of the File entry in the worksheet's coordinates, used both to open
    // the menu and to draw it into the picture.
    const QPoint at = w->menuBar->mapTo(w, w->menuBar->actionGeometry(top).bottomLeft());
    // popup() returns at once, where exec() would wait for the menu to close.
    file->popup(w->mapToGlobal(at));
    QApplication::processEvents();
    EXPECT_TRUE(file->isVisible());
    EXPECT_EQ(file->actions().size(), 15);
    // The worksheet with its open menu drawn where it stands.
    QImage picture = w->grab().toImage();
    // The picture is measured in device pixels: at a ratio of 2 it is 2560 by 1600, which divides
    // back to 1280 by 800.
    EXPECT_EQ(picture.size() / picture.devicePixelRatio(), QSize(1280, 800));
    {
        // The menu is a window of its own and is missing from the worksheet's picture, so it is
        // painted in. The block ends the painter before the picture is saved.
        QPainter painter(&picture);
        painter.drawImage(at, file->grab().toImage());
    }
    saveScreenshot(picture, "user-worksheet-file-menu.png");
    file->close();
}

}  // namespace
