// The operator worksheet beside the main screen, or with the program's
// commands and windows.
#include "document/MainTableComputations.h"
#include "support/ServicesUnderTest.h"
#include "tools/SampleSizeCalculator.h"
#include "worksheets/operator/OperatorAnalysisWorksheet.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QUrl>
#include <cmath>
#include <memory>
#include <optional>

#include "app/Startup.h"
#include "core/CombinedUncertainty.h"
#include "core/TemplateBiasData.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/ReportRebuild.h"
#include "screens/ScreenSwitcher.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenEdits.h"
#include "screens/template/TemplateCommit.h"
#include "support/ModalWindowDriver.h"
#include "support/OwnedGroups.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/Screenshots.h"
#include "support/SeamSpy.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "tools/AnalysisGuideTopic.h"
#include "tools/NotesEditor.h"
#include "tools/OptionsDialog.h"
#include "ui/ExitProgram.h"
#include "ui/MainScreenPage.h"
#include "ui/MenuTree.h"
#include "ui/ProcedureStepColumn.h"
#include "ui/SharedResources.h"
#include "worksheets/correlation/CorrelationWorksheet.h"
#include "worksheets/operator/OperatorWorksheetFixture.h"

namespace {

// The worksheet on the test's own groups: beside the main screen, or together
// with the program's commands and windows.
class OperatorWorksheetInTheProgramTest : public OperatorWorksheetTest {
protected:
    // Does more than drop the window only if loadMainScreen ran. The host goes first and pending
    // events are settled before the screen registrations 1 to 7 are emptied and the shared
    // resources unloaded, so no live window loses what it was built on.
    void closeMainScreen() override {
        host_.reset();
        settle();
        if (withMainScreen_) {
            for (int n = 1; n <= 7; ++n)
                registerMainScreen(n, {});
            SharedResources::unload();
        }
    }
    // Gives the worksheet its way back to the main table. Without a main screen both callbacks
    // stay empty, which is the case of the tests that call open() alone. The callbacks hold a
    // plain pointer to the window, so they must not be called after it has been destroyed.
    OperatorMainTable mainTable() override {
        OperatorMainTable table;
        if (Velmoran* v = Velmoran::instance()) {
            table.recombineTotal = [this, v] { recombineTotal(groups_, v->table()); };
            table.activateCell = [v](int col, int row) { v->table().activateCell(col, row); };
        }
        return table;
    }
    // Builds the host and brings up main screen 3. The screen is registered before it is shown,
    // and the flag is set first so that closeMainScreen cleans up even if a step here fails. A
    // failed ASSERT leaves only this helper, not the calling test.
    void loadMainScreen() {
        withMainScreen_ = true;
        settings.DisplayBackColor = 0xFFFFFF;
        registerMainScreenVelmoran({});
        host_ = std::make_unique<ScreenHost>(servicesOver(groups_));
        host_->resize(1200, 760);
        session.CurrentScreen.clear();
        ASSERT_TRUE(ShowMainScreen(groups_, 3));
        ASSERT_NE(Velmoran::instance(), nullptr);
    }
    // Opened by the main screen's row-7 action, as the analyst opens it.
    OperatorAnalysisWorksheet* openFromMainScreen() {
        Velmoran::instance()->table().showWorksheet(7);
        // Pending events are run before the instance is looked up, so the caller gets the window
        // as it stands once the action has finished.
        settle();
        return OperatorAnalysisWorksheet::instance();
    }
    // These references and groups_ look into the base fixture's g, so a change made through one is
    // seen through the others. Members are destroyed in reverse order, which takes the host down
    // before the bindings it was used with.
    Analysis& analysis = g.analysis;
    Session& session = g.session;
    Settings& settings = g.settings;
    StateGroups groups_ = g.groups();
    WindowBindingsOf bindings_{session, settings};
    std::unique_ptr<ScreenHost> host_;
    bool withMainScreen_ = false;
};

TEST_F(OperatorWorksheetInTheProgramTest, OkWritesRowSevenAndTheMainTotal) {
    loadMainScreen();
    analysis.mainTable.rows[6].ErrorSourceConfidence = 0;
    // Every row leaves the total first, so that only rows 6 and 9 count and the expected sum can
    // be worked out by hand.
    analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, false);
    analysis.mainTable.rows[6].IncludeInTotal = analysis.mainTable.rows[9].IncludeInTotal = true;
    analysis.mainTable.rows[9].ErrorSourceStdUncertainty = 3.0;
    Velmoran* v = Velmoran::instance();
    ASSERT_NE(v, nullptr);
    v->table().showWorksheet(7);
    settle();
    OperatorAnalysisWorksheet* w = OperatorAnalysisWorksheet::instance();
    ASSERT_NE(w, nullptr);
    // The row-7 action on the open worksheet brings the same window forward.
    v->table().showWorksheet(7);
    EXPECT_EQ(OperatorAnalysisWorksheet::instance(), w);

    // Box index 0 is the subject's side and index 1 the measuring parameter's, here and in the
    // tests below.
    typeInto(box(w, "txt_Uncertainty", 0), QStringLiteral("4.0"));
    typeInto(box(w, "ConfidenceLevelBox", 0), QStringLiteral("95"));
    session.AnalysisChanged = false;
    // Exit index 1 is OK on this worksheet. The correlation worksheet has it the other way round,
    // with 0 for OK and 1 for Cancel.
    w->mnu_Exit_Click(1);
    settle();
    EXPECT_EQ(OperatorAnalysisWorksheet::instance(), nullptr);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[6].ErrorSourceStdUncertainty, 4.0);
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceConfidence, 95.0);
    // The limits are the uncertainty times the two-sided normal factor for 95 %: 4.0 times 1.96 is
    // about 7.84.
    EXPECT_NEAR(analysis.mainTable.rows[6].ErrorSourceLimits, 4.0 * 1.959963984540054, 1e-9);
    // cellText takes the row first and then the column, while activateCell takes the column first.
    // Grid rows count from 1, so rows[6] is grid row 7; column 3 holds the uncertainty and column
    // 6 the degrees of freedom.
    EXPECT_EQ(v->table().grid()->cellText(7, 6), kSign);
    EXPECT_EQ(v->table().grid()->cellText(7, 3).toDouble(), 4.0);
    EXPECT_TRUE(analysis.mainTable.rows[6].ErrorSourceDefined);
    // The combined uncertainty of the two included rows: sqrt(3^2 + 4^2).
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 5.0, 1e-9);
    // The worksheet keeps its value in a unit a thousand times larger than the one shown: 4.0 in
    // the box and in the row is 0.004 here.
    EXPECT_NEAR(analysis.operatorWorksheet.OperatorSUUncertainty, 0.004, 1e-15);
    EXPECT_EQ(analysis.operatorWorksheet.OperatorSUUncertaintyFormat, QStringLiteral("#,##0.0000"));
    EXPECT_FALSE(analysis.operatorWorksheet.OperatorColumnUsed[0]);

    // Unchanged entries leave AnalysisChanged alone and the row as it is,
    // though it holds other than the worksheet.
    session.AnalysisChanged = false;
    // Row and worksheet are made to disagree, 2.5 against 4.0. An OK that always wrote the row
    // would bring back 4.0 and fail the check below.
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 2.5;
    w = openFromMainScreen();
    w->mnu_Exit_Click(1);
    settle();
    EXPECT_FALSE(session.AnalysisChanged);
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[6].ErrorSourceStdUncertainty, 2.5);
}

TEST_F(OperatorWorksheetInTheProgramTest, ARowWithoutUncertaintyShowsNoDegreesOfFreedom) {
    loadMainScreen();
    // The confidence is set but no uncertainty is, so the OK that follows has an uncertainty of
    // zero to write.
    analysis.mainTable.rows[6].ErrorSourceConfidence = 100;
    OperatorAnalysisWorksheet* w = openFromMainScreen();
    w->mnu_Exit_Click(1);
    settle();
    Velmoran* v = Velmoran::instance();
    EXPECT_EQ(analysis.mainTable.rows[6].ErrorSourceStdUncertainty, 0.0);
    EXPECT_TRUE(v->table().grid()->cellText(7, 6).isEmpty());
    EXPECT_FALSE(analysis.mainTable.rows[6].ErrorSourceDefined);
    // With 100 % the limits are sqrt 3 times the uncertainty.
    w = openFromMainScreen();
    typeInto(box(w, "txt_Uncertainty", 0), QStringLiteral("1.0"));
    w->mnu_Exit_Click(1);
    EXPECT_NEAR(analysis.mainTable.rows[6].ErrorSourceLimits, std::sqrt(3.0), 1e-12);
}

// Works on the worksheet alone, without a main screen, and follows the shown total as the
// coefficient goes from 0 to 1 and then through a cancelled change.
TEST_F(OperatorWorksheetInTheProgramTest, TheCorrelationWorksheetSetsTheCoefficientOfTheTotal) {
    OperatorAnalysisWorksheet* w = open();
    typeInto(box(w, "txt_Uncertainty", 0), QStringLiteral("3.0"));
    w->idx->setCurrentIndex(1);
    typeInto(box(w, "txt_Uncertainty", 1), QStringLiteral("2.0"));
    // Read back from the analysis and scaled to the shown unit, so the expected totals follow what
    // was really stored.
    const double a = analysis.operatorWorksheet.OperatorSUUncertainty * 1000,
                 b = analysis.operatorWorksheet.OperatorMTEUncertainty * 1000;
    ASSERT_GT(a, 0.0);
    ASSERT_GT(b, 0.0);
    // Uncorrelated parts add as squares: 3 and 2 give the root of 13, about 3.61.
    EXPECT_NEAR(w->model().ShownTotal, std::hypot(a, b), 1e-9);
    {
        // The driver has to exist before the menu command, because the command does not return
        // until the modal worksheet is closed. The inner scope ends this driver before the
        // cancelling one is created.
        ModalWindowDriver<CorrelationWorksheet> ok([this](CorrelationWorksheet* c) {
            EXPECT_EQ(session.CorrelationContext, "Operator");
            c->CoefficientBox->setText(QStringLiteral("1"));
            c->mnu_Exit_Click(0);
        });
        w->mnu_Correlation_Click();
        EXPECT_EQ(ok.seen, 1);
    }
    EXPECT_DOUBLE_EQ(analysis.operatorWorksheet.OperatorCorrelation, 1.0);
    EXPECT_EQ(w->CorrelationBox->text(), QStringLiteral("1"));
    // With coefficient 1 the cross term 2ab turns the root into a plain sum, so 3 and 2 give 5.
    EXPECT_NEAR(w->model().ShownTotal, a + b, 1e-9);
    // Cancelled: the coefficient and the total stay.
    ModalWindowDriver<CorrelationWorksheet> cancel([](CorrelationWorksheet* c) {
        c->CoefficientBox->setText(QStringLiteral("-1"));
        c->mnu_Exit_Click(1);
    });
    // The changed coefficient makes Cancel ask, and No throws the -1 away. Had it been kept, 3 and
    // 2 would show a total of 1.
    ui_->answers = {MsgAnswer::No};
    w->mnu_Correlation_Click();
    EXPECT_DOUBLE_EQ(analysis.operatorWorksheet.OperatorCorrelation, 1.0);
    EXPECT_EQ(w->CorrelationBox->text(), QStringLiteral("1"));
    EXPECT_NEAR(w->model().ShownTotal, a + b, 1e-9);
}

TEST_F(OperatorWorksheetInTheProgramTest, ANewAnalysisClosesTheWorksheetAsCancelDoes) {
    OperatorAnalysisWorksheet* w = open();
    // The QPointer turns null when the window is deleted, so it can tell a closed worksheet from
    // one kept open without touching a dead object.
    QPointer<OperatorAnalysisWorksheet> guard(w);
    typeInto(box(w, "txt_Uncertainty", 0), QStringLiteral("3.0"));
    // Cancel to the worksheet's question stops the command.
    ui_->answers = {MsgAnswer::Cancel};
    EXPECT_FALSE(NewAnalysis(analysis, session, settings));
    EXPECT_TRUE(guard);
    // No gives up the typed 3.0 and lets the command go on, which then removes the window and
    // leaves the subject's uncertainty at zero.
    ui_->answers = {MsgAnswer::No};
    session.AnalysisChanged = false;
    EXPECT_TRUE(NewAnalysis(analysis, session, settings));
    settle();
    EXPECT_FALSE(guard);
    EXPECT_EQ(analysis.operatorWorksheet.OperatorSUUncertainty, 0.0);
}

TEST_F(OperatorWorksheetInTheProgramTest, KeepingTheWorksheetStopsTheExit) {
    bool ended = false;
    // The handler stands in for ending the process, so a wrong exit shows up as a flag and the
    // test run survives it.
    setEndProcessHandler([&] { ended = true; });
    OperatorAnalysisWorksheet* w = open();
    QPointer<OperatorAnalysisWorksheet> guard(w);
    typeInto(box(w, "txt_Uncertainty", 1), QStringLiteral("3.0"));
    // Two questions are answered here. The Cancel outweighs the OK before it: the worksheet stays,
    // and the session must not be left marked for exit.
    ui_->answers = {MsgAnswer::OK, MsgAnswer::Cancel};
    EXPECT_FALSE(ExitProgram(groups_));
    EXPECT_TRUE(guard);
    EXPECT_FALSE(ended);
    EXPECT_FALSE(session.ExitRequested);
    // The handler refers to the local flag, so it has to be removed before the test returns. The
    // checks above are EXPECTs, which let a failing run reach this line too.
    setEndProcessHandler({});
}

// ---- the procedure guide and printing ----

TEST_F(OperatorWorksheetInTheProgramTest, ThePreviewShowsTheWindowAndLeavesTheReportChoices) {
    loadReportWords(settings);
    // The measuring side is put into the analysis before the window opens, while the subject's
    // side is typed afterwards. The report thus has to bring stored and unstored values together.
    analysis.operatorWorksheet.OperatorMTEUncertainty = 0.0012;
    analysis.operatorWorksheet.OperatorMTEUncertaintyFormat = QStringLiteral("#,##0.00000");
    analysis.operatorWorksheet.OperatorMTEConfidence = 95;
    analysis.operatorWorksheet.OperatorMTEDegFreedom = 13;
    analysis.operatorWorksheet.OperatorCorrelation = 0.3;
    OperatorAnalysisWorksheet* w = open();
    // Typed but not yet stored: the report shows the window.
    typeInto(box(w, "FixedBox", 0), QStringLiteral("0.50"));
    typeInto(box(w, "ConfidenceLevelBox", 0), QStringLiteral("95"));
    ASSERT_FALSE(w->SUUncertaintyBox->text().isEmpty());
    // The section choice is tried both ways, because the preview must show the worksheet even if
    // the analyst has left it out of the report, and must leave that choice as it was.
    for (bool chosen : {true, false}) {
        session.ReportSectionSelected[9] = chosen;
        session.WorksheetOpenForReport[9] = 0;
        // Starts as false, so the check also fails if the preview handler is never called.
        bool untouchedDuring = false;
        ReportDocument shown;
        setPreviewHandler([&](const ReportDocument& d) {
            shown = d;
            // The preview works on a copy of the session with the section chosen.
            untouchedDuring = session.ReportSectionSelected[9] == chosen &&
                              session.WorksheetOpenForReport[9] == 0;
        });
        w->mnu_Print_Option_Click(1);
        EXPECT_TRUE(untouchedDuring);
        EXPECT_EQ(session.ReportSectionSelected[9], chosen);
        EXPECT_EQ(session.WorksheetOpenForReport[9], 0);
        // Unlike the section choices, the report kind does stay behind in the session after a
        // preview.
        EXPECT_EQ(session.ReportKind, QStringLiteral("Operator"));
        if (!chosen)
            continue;
        const QString text = shown.plainText();
        // The expected words come from the window's own boxes, so rounding and format are those
        // the analyst sees.
        for (const QString& part : {w->SUUncertaintyBox->text(), w->MTEUncertaintyBox->text(),
                                    QStringLiteral("Correlation = 0.3"), w->UncertaintyBox->text(),
                                    QStringLiteral("0.50")})
            EXPECT_TRUE(text.contains(part)) << part.toStdString();
        // The export of the preview is built again from the open window.
        ReportDocument again;
        // The new document is started, filled and ended in that order before its text is compared.
        // An equal text shows that the rebuild also picks up the typing that has not been stored.
        StartReportDocument(session, settings, again);
        ASSERT_TRUE(RebuildReport(analysis, session, settings, again));
        again.EndDoc();
        EXPECT_EQ(again.plainText(), text);

        QTemporaryDir dir;
        // The shown document is also rendered to a PDF and read back, which checks that the words
        // survive the drawing and fit on one page.
        const RenderedPdf pdf = renderAndReadPdf(
            shown, dir.filePath(QStringLiteral("operator.pdf")), QStringLiteral("operator_report"));
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        EXPECT_EQ(pdf.pages, 1);
        for (const QString& part :
             {QStringLiteral("Subject Parameter"), QStringLiteral("Measuring Parameter"),
              w->MTEUncertaintyBox->text(), QStringLiteral("Correlation = 0.3"),
              w->UncertaintyBox->text()})
            EXPECT_TRUE(pdf.text.contains(part)) << part.toStdString();
    }
}

}  // namespace
