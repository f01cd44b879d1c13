/*
 * Checks the two ways a Pareto ranking gets onto report pages: as a section that PrintParetoTable
 * works out from the analysis groups, and as a report that PrintParetoReport prints from a ranking
 * handed to it. The tests set the inputs in analysis, session and settings, print into the
 * fixture's one ReportDocument, and then read back its plain text, placed texts, pictures and
 * writing position. Cases in a loop share that document, so StartReportDocument has to run before
 * each printing; otherwise the first line or the single picture looked at could belong to an
 * earlier case. Positions and sizes are in twips, 1440 to the inch.
 */
#include "reports/ParetoReport.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <cmath>

#include "app/Startup.h"
#include "model/Screens.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ParetoCharts.h"
#include "reports/PrintPreviewWindow.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"

namespace {

// A ranking made by hand, as the Pareto analysis would give it.
ParetoRanking ranking(int rows) {
    // Weights halve from 60, so three rows give 60.000, 30.000 and 15.000 with the types A, B, A;
    // from the fifth row on the names repeat. With rows = 0 the table is empty but caption and
    // chart are still there, so the chart's placement can be tested without rows.
    ParetoRanking r;
    r.caption = QStringLiteral("Measurement Process Uncertainty Pareto Chart");
    const QStringList names{QStringLiteral("Environment"), QStringLiteral("SU Bias"),
                            QStringLiteral("Operator Bias"), QStringLiteral("Cable Loss")};
    double weight = 60;
    for (int i = 0; i < rows; ++i) {
        r.rows << ParetoRow{names[i % names.size()],
                            i % 2 ? QStringLiteral("B") : QStringLiteral("A"),
                            QString::number(weight, 'f', 3)};
        weight /= 2;
    }
    r.chart = QImage(300, 200, QImage::Format_RGB32);
    r.chart.fill(Qt::white);
    QPainter p(&r.chart);
    p.drawRect(0, 0, 300, 200);
    // Painting ends before r is returned, so that no painter is still active on r.chart while the
    // result is handed over.
    p.end();
    // The same 3:2 shape as the 300 x 200 image. The report does not place the chart at this size:
    // its test expects a width set by the page and a height set by the number of rows.
    r.chartSize = QSizeF(3600, 2400);
    return r;
}

class ParetoReportTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        // The separators are put into settings before this call takes them over; expected texts
        // such as 60.000 depend on the decimal point.
        useNumberSeparatorsOf(settings);
        loadReportWords(settings);
        settings.ParetoGraphStyle = 3;
        settings.ParetoGraphType = 4;
        settings.ParetoGraphBackground = 7;
        StartReportDocument(session, settings, doc_);
    }
    // Environment parameters with the uncertainties u: weights in proportion.
    void environment(const QList<double>& u) {
        // The total variance is a fixed 1, not the sum of the squares of u, and the expected
        // weights come from u alone: {6, 3, 1} adds up to 10 and gives 60, 30 and 10 %.
        analysis.environment.EnvTotalVariance = 1;
        const QStringList names{QStringLiteral("Humidity"), QStringLiteral("Temperature"),
                                QStringLiteral("Pressure"), QStringLiteral("Vibration")};
        // The parameter arrays count from 1, the lists from 0. Entries past u.size() keep what
        // they held, so a shorter second call does not clear the rows of a longer first one.
        for (int i = 1; i <= u.size(); ++i) {
            analysis.environment.EnvParamName[i] = names[(i - 1) % names.size()];
            analysis.environment.EnvParamStdUncertainty[i] = u[i - 1];
        }
    }
    QStringList lines() const { return doc_.plainText().split(QLatin1Char('\n')); }
    // Gives the first placed text that matches exactly, so it suits only texts that appear once or
    // whose first place is wanted. A missing text fails the test without stopping it, and the
    // caller goes on with -1.
    double topOf(const QString& text) const {
        for (const auto& t : doc_.placedTexts())
            if (t.text == text)
                return t.rect.top();
        ADD_FAILURE() << "no " << text.toStdString();
        return -1;
    }
    ReportDocument doc_;
};

// Display 1 prints the ranked table without a chart, 0 the ranked table with the chart at its
// right, 2 the table without ranks and the chart below it. 7 stands for an option outside these
// and is expected to act like 2.
TEST_F(ParetoReportTest, SectionFollowsTheDisplayOption) {
    struct Case {
        int display;
        const char* heading;
        const char* header;
        const char* firstRow;
        bool chart;
        bool chartRight;
    };
    const Case cases[] = {
        {1, "Pareto Analysis:", "Rank\tError Component\tType\tWeight (%)", "1\tHumidity\tB\t60.000",
         false, false},
        {0, "Pareto Diagram:", "Rank\tError Component\tType\tWeight (%)", "1\tHumidity\tB\t60.000",
         true, true},
        {2, "Pareto Diagram:", "Error Component\tType\tWeight (%)", "Humidity\tB\t60.000", true,
         false},
        {7, "Pareto Diagram:", "Error Component\tType\tWeight (%)", "Humidity\tB\t60.000", true,
         false},
    };
    environment({6, 3, 1});
    const QSizeF chart = paretoWindowChartTwips(session);
    for (const Case& c : cases) {
        StartReportDocument(session, settings, doc_);
        session.ParetoDisplay = c.display;
        // Differs from the screen passed to the call, so the check after printing shows that the
        // passed screen does not stay behind in the session.
        session.CurrentScreen = Screen::DataReductionWorksheet;
        // Read before printing, because printing moves CurrentY. The chart at the right starts 288
        // twips below the start of the section.
        const double top = doc_.CurrentY() + 288;
        PrintParetoTable(analysis, session, settings, doc_, Screen::AncillaryErrorWorksheet,
                         kParetoMainSlot);
        EXPECT_EQ(session.CurrentScreen, Screen::DataReductionWorksheet);
        const QStringList l = lines();
        ASSERT_GE(l.size(), 4) << c.display;
        EXPECT_EQ(l[0], c.heading);
        EXPECT_EQ(l[1], c.header);
        EXPECT_EQ(l[2], c.firstRow);
        const auto pictures = doc_.placedPictures();
        ASSERT_EQ(pictures.size(), c.chart ? 1 : 0) << c.display;
        // The weight of the last row, 1 out of 10; a chart below the table has to start lower than
        // this text.
        const double lastRow = topOf(QStringLiteral("10.000"));
        if (c.chartRight) {
            // Made smaller to keep within the right margin, in proportion.
            const double left = doc_.MarginLeft() + 6840;
            const double room = doc_.PageWidth() - doc_.MarginRight() - left;
            // A condition of the case itself: only if the free width is smaller than the chart do
            // the checks below test the shrinking.
            ASSERT_LT(room, chart.width());
            const QRectF r = pictures[0].rect;
            EXPECT_EQ(r.left(), left);
            EXPECT_EQ(r.top(), top);
            EXPECT_LE(r.right(), doc_.PageWidth() - doc_.MarginRight());
            EXPECT_NEAR(r.width() / r.height(), chart.width() / chart.height(), 0.01);
            // The position moves on to the chart's bottom, cut to whole twips, so that what is
            // printed next starts below the chart and not beside it.
            EXPECT_EQ(doc_.CurrentY(), int(r.bottom()));
        } else if (c.chart) {
            EXPECT_EQ(pictures[0].rect.left(), doc_.MarginLeft());
            EXPECT_EQ(pictures[0].rect.size(),
                      QSizeF(std::round(chart.width()), std::round(chart.height())));
            EXPECT_GT(pictures[0].rect.top(), lastRow);
            EXPECT_EQ(doc_.CurrentY(), int(pictures[0].rect.bottom()));
        }
    }
}

TEST_F(ParetoReportTest, MainScreenComponentsTakeTheReportWords) {
    settings.ReportNomenclature[9] = QStringLiteral("UUT");
    settings.ReportNomenclature[6] = QStringLiteral("Technician");
    analysis.records.SUParameter.ToleranceUnitFactor = 1;
    session.BiasStdUncertainty[ParameterSide::Subject] = 2;
    analysis.root.UserWorksheetLabels[2] = QStringLiteral("Cable Loss");
    for (int row : {0, 6, 11})
        analysis.mainTable.rows[row].IncludeInTotal = true;
    // Row 0 gets no figure here, because the subject bias takes its 2 from BiasStdUncertainty. As
    // the largest of the three it ranks first; the other two tie at 1, so their checks leave the
    // rank out.
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 1;
    analysis.mainTable.rows[11].ErrorSourceStdUncertainty = 1;
    session.ParetoDisplay = 1;
    PrintParetoTable(analysis, session, settings, doc_, Screen::MainScreen, kParetoMainSlot);
    const QString text = doc_.plainText();
    EXPECT_TRUE(text.contains("1\tUUT Bias\t")) << text.toStdString();
    EXPECT_TRUE(text.contains("\tTechnician\t"));
    EXPECT_TRUE(text.contains("\tCable Loss\t"));  // the analyst's own label stays
    // A worksheet's components keep their names.
    StartReportDocument(session, settings, doc_);
    environment({1});
    // Set after environment(), which writes the names itself. The report word for the operator is
    // still "Technician", so a worksheet that took the report words would change this name.
    analysis.environment.EnvParamName[1] = QStringLiteral("Operator Bias");
    PrintParetoTable(analysis, session, settings, doc_, Screen::AncillaryErrorWorksheet,
                     kParetoMainSlot);
    EXPECT_TRUE(doc_.plainText().contains("1\tOperator Bias\tB\t100.000"))
        << doc_.plainText().toStdString();
}

TEST_F(ParetoReportTest, ASectionThatDoesNotFitStartsANewPage) {
    environment({4, 3, 2, 1});
    session.ParetoDisplay = 1;
    const double bottom = doc_.PageHeight() - doc_.MarginBottom();
    // 288 + 4 x 432 = 2016 twips are needed below the position.
    for (const auto& [room, newPage] : {std::pair{2016.0, false}, std::pair{2015.0, true}}) {
        StartReportDocument(session, settings, doc_);
        doc_.setCurrentY(bottom - room);
        PrintParetoTable(analysis, session, settings, doc_, Screen::AncillaryErrorWorksheet,
                         kParetoMainSlot);
        // The first text is the heading, so this shows that the section moves as a whole and does
        // not leave its heading behind.
        EXPECT_EQ(doc_.placedTexts().first().page, newPage ? 2 : 1) << room;
    }
}

TEST_F(ParetoReportTest, AnEmptyRankingPrintsHeadingAndHeaderOnly) {
    session.ParetoDisplay = 0;
    PrintParetoTable(analysis, session, settings, doc_, Screen::MainScreen, kParetoMainSlot);
    QStringList texts;
    for (const auto& t : doc_.placedTexts())
        texts << t.text;
    // The whole list is compared, so a single cell of a table row would already break the
    // equality.
    EXPECT_EQ(texts,
              QStringList({"Pareto Diagram:", "Rank", "Error Component", "Type", "Weight (%)"}));
    EXPECT_TRUE(doc_.problems().isEmpty()) << doc_.problems().join('\n').toStdString();
}

TEST_F(ParetoReportTest, ReportPlacesTheChartBesideTheTable) {
    // 4320 is 10 rows of 432 twips. Three rows would come to 1296 and none to 0, and both get 2160
    // instead.
    for (const auto& [rows, height] :
         {std::pair{3, 2160.0}, std::pair{10, 4320.0}, std::pair{0, 2160.0}}) {
        StartReportDocument(session, settings, doc_);
        session.CurrentScreen = Screen::MainScreen;
        ASSERT_TRUE(PrintParetoReport(analysis, session, settings, doc_, ranking(rows)));
        EXPECT_EQ(doc_.pageHeader(1), "Uncertainty Analysis Report||Pareto Analysis Results");
        const QStringList l = lines();
        EXPECT_EQ(l[0], "Measurement Process Uncertainty Pareto Chart");
        EXPECT_EQ(l[3], "Rank\tError Component\tType\tWeight (%)");
        const double tableTop = topOf(QStringLiteral("Error Component"));
        const auto pictures = doc_.placedPictures();
        ASSERT_EQ(pictures.size(), 1);
        // From the top of the table (its first line stands a little lower).
        EXPECT_EQ(pictures[0].rect.left(), doc_.MarginLeft() + 6984);
        // 10224 twips from the left margin, but never past the right one.
        const double right =
            std::min(doc_.MarginLeft() + 10224.0, double(doc_.PageWidth() - doc_.MarginRight()));
        // The width is at most 10224 - 6984 = 3240 twips, and less where the right margin comes
        // first.
        EXPECT_EQ(pictures[0].rect.size(), QSizeF(right - doc_.MarginLeft() - 6984, height))
            << rows;
        EXPECT_LE(pictures[0].rect.right(), doc_.PageWidth() - doc_.MarginRight());
        EXPECT_NEAR(pictures[0].rect.top(), tableTop, 40);
        EXPECT_LE(pictures[0].rect.top(), tableTop);
        EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    }
}

}  // namespace
