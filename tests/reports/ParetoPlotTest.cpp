/*
 * Drives the Pareto window as a user would, through its menus, option buttons, resizing and
 * closing, and compares grid, chart, clipboard, printed text and stored settings. The fixture
 * fills the groups with three main-table components, and open() builds a window over them, so a
 * test changes its inputs before that call. Printing and previewing go through handlers that the
 * tests replace, which lets the output be read as text. Layout changes need settle() before sizes
 * or visibility are read.
 */
#include "reports/ParetoPlot.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenuBar>
#include <QRadioButton>
#include <QScrollBar>

#include "app/Startup.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/ui/Chart.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/AnalysisResults.h"
#include "reports/ParetoReport.h"
#include "reports/PrintPreviewWindow.h"
#include "support/PdfTools.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"

namespace {

// Stands in for a real printer by adding the text of each copy to a list. The list belongs to the
// test, because the printer is handed over as a unique_ptr and may be gone before the test looks
// at the result.
class CountingPrinter final : public ReportPrinter {
public:
    CountingPrinter(int copies, QStringList* printed) : copies_(copies), printed_(printed) {}
    int copies() const override { return copies_; }
    bool printCopy(const ReportDocument& document) override {
        *printed_ << document.plainText();
        return true;
    }

private:
    int copies_;
    // Not owned; it must outlive the printer.
    QStringList* printed_;
};

class ParetoPlotTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        loadReportWords(settings);
        settings.ParetoGraphStyle = 3;
        settings.ParetoGraphType = 4;
        settings.ParetoGraphBackground = 7;
        settings.ParetoNomenclatureOption = 0;
        session.ParetoDisplay = 0;
        analysis.records.SUParameter.ToleranceUnitFactor = 1;
        // Environment 4, SU Random 3, Operator Bias 1: 50, 37.5, 12.5.
        for (auto [row, u] : {std::pair{2, 3.0}, std::pair{6, 1.0}, std::pair{9, 4.0}}) {
            analysis.mainTable.rows[row].ErrorSourceStdUncertainty = u;
            analysis.mainTable.rows[row].IncludeInTotal = true;
        }
        // The current screen selects what is ranked. The caller decides whether the nomenclature
        // buttons are offered and which screen is current again after closing.
        session.CurrentScreen = session.CallerScreen = Screen::MainScreen;
        setPreviewHandler([this](const ReportDocument& d) { previewed_ << d.plainText(); });
    }
    // The window goes first, while the groups it works on still exist. The handlers are cleared
    // next, since they capture this fixture or locals of a test and must not be called later.
    void TearDown() override {
        window_.reset();
        setPreviewHandler({});
        setReportPrinterHandler({});
        ShellTest::TearDown();
    }
    ParetoPlot& open() {
        // The new window is built before the assignment destroys the one before it, so a reference
        // from an earlier open() is no longer valid after this call.
        window_ = std::make_unique<ParetoPlot>(ParetoPlot::partsOf(groups_),
                                               ParetoPlot::hostOver(groups_), kParetoMainSlot);
        window_->show();
        settle();
        return *window_;
    }
    static void settle() {
        // Handling one event can post others, such as a layout after a resize, so a single pass
        // might leave some waiting.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    void shoot(const QString& name) {
        settle();
        const QImage shot = window_->grab().toImage();
        expectShowsWindow(*window_, shot);
        // A horizontal scroll bar would mean that the columns no longer fit the width of the
        // table.
        EXPECT_FALSE(window_->ss->horizontalScrollBar()->isVisible());
        saveScreenshot(shot, name);
    }
    std::unique_ptr<ParetoPlot> window_;
    QStringList previewed_;
};

TEST_F(ParetoPlotTest, TableAndChartOfTheMainScreen) {
    ParetoPlot& w = open();
    EXPECT_EQ(w.windowTitle(), "Measurement Process Uncertainty Pareto Chart");
    // The grid has ten rows although only three are filled here.
    EXPECT_EQ(w.ss->MaxRows(), 10);
    const QStringList expected[] = {{"Environment", "B", "50.000"},
                                    {"SU Random", "B", "37.500"},
                                    {"Operator Bias", "B", "12.500"}};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            EXPECT_EQ(w.ss->cellText(r, c), expected[r - 1][c - 1]) << r << "/" << c;
    EXPECT_EQ(w.ss->cellText(1, 3), "50.000");
    EXPECT_EQ(w.ss->cellText(3, 3), "12.500");
    EXPECT_EQ(w.Graph1->barHeights(), QList<double>({50.0, 37.5, 12.5}));
    // Beside the table the bars carry only rank numbers, because the names can be read there.
    EXPECT_EQ(w.Graph1->barLabels(), QStringList({"1", "2", "3"}));
    EXPECT_TRUE(w.Graph1->barLook().horizontal);
    EXPECT_TRUE(w.Graph1->barLook().shaded);
    EXPECT_TRUE(w.opt_Nomenclature[0]->isVisible());
    EXPECT_FALSE(w.opt_VariableName[0]->isVisible());
    EXPECT_EQ(w.width(), w.loadedWidth());
    shoot(QStringLiteral("pareto_table_and_diagram.png"));

    // The report nomenclature at once, when opened from the main screen.
    settings.ReportNomenclature[9] = QStringLiteral("UUT");
    w.opt_Nomenclature[1]->click();
    EXPECT_EQ(w.ss->cellText(2, 1), ApplyReportNomenclature(settings, QStringLiteral("SU Random")));
    // Guards the line above, which would also pass if the nomenclature left the name as it was.
    EXPECT_NE(w.ss->cellText(2, 1), "SU Random");
    w.opt_Nomenclature[0]->click();
    EXPECT_EQ(w.ss->cellText(2, 1), "SU Random");
}

TEST_F(ParetoPlotTest, ViewsEnableTheirCopiesAndLabelTheBars) {
    ParetoPlot& w = open();
    // View 1 shows the table alone. The diagram's copy entry, number 4, is disabled with the
    // diagram, and the entry of the view already shown cannot be chosen again.
    w.mnu_View_Click(1);
    settle();
    EXPECT_EQ(session.ParetoDisplay, 1);
    EXPECT_FALSE(w.mnu_Copy[4]->isEnabled());
    EXPECT_TRUE(w.mnu_Copy[0]->isEnabled());
    EXPECT_FALSE(w.mnu_View[1]->isEnabled());
    EXPECT_FALSE(w.Graph1->isVisible());
    EXPECT_EQ(w.width(), w.tableWidth() + 2);
    shoot(QStringLiteral("pareto_table_only.png"));

    // View 2 is the reverse: the table's copies 0 to 2 are disabled. The bars now carry names,
    // because the table that explains the rank numbers is hidden.
    w.mnu_View_Click(2);
    settle();
    for (int i : {0, 1, 2})
        EXPECT_FALSE(w.mnu_Copy[i]->isEnabled()) << i;
    EXPECT_TRUE(w.mnu_Copy[4]->isEnabled());
    EXPECT_FALSE(w.ss->isVisible());
    EXPECT_EQ(w.Graph1->barLabels(), QStringList({"Environment", "SU Random", "Operator Bias"}));
    shoot(QStringLiteral("pareto_diagram_only.png"));

    w.mnu_View_Click(0);
    settle();
    EXPECT_EQ(w.width(), w.loadedWidth());
    EXPECT_EQ(w.Graph1->barLabels(), QStringList({"1", "2", "3"}));
    // The look of the Diagram menu.
    w.mnu_Diagram_Click(6);
    w.mnu_Diagram_Click(1);
    w.mnu_Diagram_Click(3);
    EXPECT_FALSE(w.Graph1->barLook().horizontal);
    EXPECT_FALSE(w.Graph1->barLook().shaded);
    EXPECT_EQ(w.Graph1->barLook().background, Chart::BarBackground::Clear);
    shoot(QStringLiteral("pareto_vertical_flat_clear.png"));
    w.mnu_Diagram_Click(0);
    w.mnu_Diagram_Click(2);
    shoot(QStringLiteral("pareto_vertical_3d_grey.png"));
    // Flat bars on grey take colour 8, every other look colour 7.
    w.mnu_Diagram_Click(1);
    EXPECT_EQ(w.Graph1->barColor(), QColor(128, 128, 128));
    w.mnu_Diagram_Click(0);
    EXPECT_EQ(w.Graph1->barColor(), QColor(192, 192, 192));
}

TEST_F(ParetoPlotTest, CopiesOfTheTable) {
    // Excluded before open(), since the window ranks what it finds then. That leaves 4 and 3 of 7,
    // or 57.143 and 42.857 percent.
    analysis.mainTable.rows[6].IncludeInTotal = false;  // two rows
    ParetoPlot& w = open();
    w.mnu_Copy_Click(2);
    const QString text = QApplication::clipboard()->text();
    EXPECT_EQ(text,
              "No.\tError Component\tType\tWeight (%)\n1\tEnvironment\tB\t57.143\n"
              "2\tSU Random\tB\t42.857\n");
    // Copy 1 takes the bare cells, without the heading line and rank numbers of copy 2. Line ends
    // are unified and the final one trimmed, as the clipboard may hold either kind.
    w.mnu_Copy_Click(1);
    QString cells = QApplication::clipboard()->text();
    cells.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(cells.trimmed(), "Environment\tB\t57.143\nSU Random\tB\t42.857");
}

TEST_F(ParetoPlotTest, ResizingSpringsBackToTheRowsAndTheLoadedWidth) {
    ParetoPlot& w = open();
    // The size is corrected while events are handled, so each resize is followed by settle(). Too
    // low returns to the height for the three filled rows, too wide to the loaded width, and 5000
    // to no more than ten rows.
    w.resize(w.width(), 40);
    settle();
    EXPECT_EQ(w.height(), w.heightFor(3));
    w.resize(w.width() + 200, w.heightFor(3));
    settle();
    EXPECT_EQ(w.width(), w.loadedWidth());
    w.resize(w.width(), 5000);
    settle();
    EXPECT_LE(w.height(), w.heightFor(10));
}

TEST_F(ParetoPlotTest, OkWritesTheSettingsAndTheCloseBoxDoesNot) {
    {
        ParetoPlot& w = open();
        w.mnu_Diagram_Click(1);  // Flat
        w.reject();
    }
    EXPECT_EQ(settings.ParetoGraphType, 3);  // kept until the program ends
    // Getting the default "none" back shows that no entry was written, although the changed type
    // is already in settings.
    EXPECT_EQ(GetProfileString("Pareto", "Graph Type", "none", 5), "none");
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);

    ParetoPlot& w = open();
    w.opt_Nomenclature[1]->click();
    w.mnu_Click(0);
    // The 3 was chosen in the first window, which closed without saving. The second window started
    // from the settings in memory, and OK stores them all, not just what was changed in it.
    EXPECT_EQ(GetProfileString("Pareto", "Graph Type", "", 5), "3");
    EXPECT_EQ(GetProfileString("Pareto", "Graph Style", "", 5), "3");
    EXPECT_EQ(GetProfileString("Pareto", "Graph Background", "", 5), "7");
    EXPECT_EQ(GetProfileString("ReportOptions", "Pareto Nomenclature Option", "", 5), "1");
    EXPECT_EQ(settings.ParetoNomenclatureOption, 1);
}

TEST_F(ParetoPlotTest, RootVariableNamesToggleAtOnce) {
    analysis.root.RootVariableCount = 2;
    // Element 0 of each list is a placeholder, as the variables count from 1. Contributions of 1
    // and 3 put x2 first.
    analysis.root.RootVariableNames = {"", "x1", "x2"};
    analysis.notes.RootVariableDescriptions = {"", "Length", "Width"};
    analysis.root.RootSensitivityCoefficient = {0, 1, 1};
    analysis.root.RootStdUncertainty = {0, 1, 3};
    analysis.root.RootIncluded = {false, true, true};
    analysis.root.UserCombinedUncertainty = 1;
    settings.UserDefinedNamesOption = 0;
    session.CurrentScreen = Screen::UserErrorWorksheet;
    ParetoPlot& w = open();
    EXPECT_EQ(w.windowTitle(), "Error Source Uncertainty Pareto Diagram");
    EXPECT_TRUE(w.opt_VariableName[1]->isVisible());
    EXPECT_FALSE(w.opt_Nomenclature[0]->isVisible());
    EXPECT_EQ(w.ss->cellText(1, 1), "x2");
    w.opt_VariableName[1]->click();
    EXPECT_EQ(w.ss->cellText(1, 1), "Width");
    EXPECT_EQ(w.ss->cellText(2, 1), "Length");
    // Written by the click itself: OK has not been chosen, unlike with the diagram settings, which
    // wait for it.
    EXPECT_EQ(GetProfileString("ReportOptions", "UserDefinedNamesOption", "", 5), "1");
    shoot(QStringLiteral("pareto_root_variables.png"));
    // Beside the table alone the wider pair still stands whole, at one height.
    w.mnu_View_Click(1);
    settle();
    EXPECT_EQ(w.opt_VariableName[0]->y(), w.opt_VariableName[1]->y());
    // right() is the last pixel column inside the button, so strictly less means that the two do
    // not overlap.
    EXPECT_LT(w.opt_VariableName[0]->geometry().right(), w.opt_VariableName[1]->x());
    // At least, not exactly, the width used for the table alone, because this pair of buttons may
    // need more room than the table.
    EXPECT_GE(w.width(), w.tableWidth() + 2);
    shoot(QStringLiteral("pareto_root_variables_table_only.png"));
    w.reject();
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);  // the caller's, back
}

TEST_F(ParetoPlotTest, PrintsEveryCopyAndNothingWhenCancelled) {
    ParetoPlot& w = open();
    QStringList printed;
    // The printer reports two copies, and the window has to call printCopy once for each, with the
    // same document.
    setReportPrinterHandler([&printed]() -> std::unique_ptr<ReportPrinter> {
        return std::make_unique<CountingPrinter>(2, &printed);
    });
    w.mnu_Print_Click(1);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[0], printed[1]);
    EXPECT_TRUE(printed[0].contains("1\tEnvironment\tB\t50.000")) << printed[0].toStdString();
    EXPECT_TRUE(printed[0].contains("Measurement Process Uncertainty Pareto Chart"));

    printed.clear();
    // A null printer stands for a cancelled print dialog: nothing is printed. The preview below
    // still works with this handler in place, as it does not ask for a printer.
    setReportPrinterHandler([]() -> std::unique_ptr<ReportPrinter> { return nullptr; });
    w.mnu_Print_Click(1);
    EXPECT_TRUE(printed.isEmpty());

    w.mnu_Print_Click(2);
    ASSERT_EQ(previewed_.size(), 1);
    EXPECT_TRUE(previewed_[0].contains("Measurement Process Uncertainty Pareto Chart"));
}

TEST_F(ParetoPlotTest, ThePreviewedReportReadsAsTheWindowShowsIt) {
    ParetoPlot& w = open();
    // The ranking carries both the rows and the chart image, so the report prints what the window
    // holds and does not rank again.
    const ParetoRanking r = w.ranking();
    ASSERT_EQ(r.rows.size(), 3);
    EXPECT_FALSE(r.chart.isNull());
    ReportDocument doc;
    // The document is started before the report is written into it and ended before it is rendered
    // to PDF.
    StartReportDocument(session, settings, doc);
    ASSERT_TRUE(PrintParetoReport(analysis, session, settings, doc, r));
    doc.EndDoc();
    const RenderedPdf pdf = renderAndReadPdf(doc, scratch(QStringLiteral("pareto.pdf")),
                                             QStringLiteral("pareto_report"));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_EQ(pdf.pages, 1);
    qsizetype at = 0;
    for (const char* s : {"Pareto Analysis Results", "Measurement Process Uncertainty Pareto",
                          "Rank", "Environment", "50.000", "SU Random", "Operator Bias"}) {
        // Each search starts where the last text was found, so the texts must appear in this
        // order. A missing one gives -1 and fails, while max() keeps the position so that the
        // remaining texts are still checked.
        const qsizetype found = pdf.text.indexOf(QString::fromLatin1(s), at);
        EXPECT_GE(found, at) << s << "\n" << pdf.text.toStdString();
        at = std::max(at, found);
    }
}

}  // namespace
