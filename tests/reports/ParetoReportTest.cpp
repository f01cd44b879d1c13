#include "reports/ParetoReport.h"

#include <gtest/gtest.h>

#include <QPainter>

#include "app/Startup.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"
#include "support/TestEnvironment.h"

namespace {

// A ranking made by hand, as the Pareto analysis would give it.
ParetoRanking ranking(int rows) {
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
    QPainter p(&r.chart);
    p.drawRect(0, 0, 300, 200);
    p.end();
    r.chartSize = QSizeF(3600, 2400);
    return r;
}

class ParetoReportTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ThousandsSeparator = QStringLiteral(",");
        DecimalSeparator = QStringLiteral(".");
        loadReportWords();
        StartReportDocument(doc_);
    }
    void TearDown() override {
        setParetoRankingProvider({});
        ShellTest::TearDown();
    }
    void provide(int rows) {
        setParetoRankingProvider([this, rows](const QString& screen) {
            asked_ << screen + QLatin1Char('/') + CurrentScreen;
            return ranking(rows);
        });
    }
    QStringList lines() const { return doc_.plainText().split(QLatin1Char('\n')); }
    double topOf(const QString& text) const {
        for (const auto& t : doc_.placedTexts())
            if (t.text == text)
                return t.rect.top();
        ADD_FAILURE() << "no " << text.toStdString();
        return -1;
    }
    ReportDocument doc_;
    QStringList asked_;
};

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
        {1, "Pareto Analysis:", "Rank\tError Component\tType\tWeight (%)",
         "1\tEnvironment\tA\t60.000", false, false},
        {0, "Pareto Diagram:", "Rank\tError Component\tType\tWeight (%)",
         "1\tEnvironment\tA\t60.000", true, true},
        {2, "Pareto Diagram:", "Error Component\tType\tWeight (%)", "Environment\tA\t60.000", true,
         false},
        {7, "Pareto Diagram:", "Error Component\tType\tWeight (%)", "Environment\tA\t60.000", true,
         false},
    };
    provide(3);
    for (const Case& c : cases) {
        StartReportDocument(doc_);
        ParetoDisplay = c.display;
        CurrentScreen = Screen::DataReductionWorksheet;
        const double top = doc_.CurrentY() + 288;
        PrintParetoTable(doc_, Screen::AncillaryErrorWorksheet);
        EXPECT_EQ(CurrentScreen, Screen::DataReductionWorksheet);
        const QStringList l = lines();
        ASSERT_GE(l.size(), 4) << c.display;
        EXPECT_EQ(l[0], c.heading);
        EXPECT_EQ(l[1], c.header);
        EXPECT_EQ(l[2], c.firstRow);
        const auto pictures = doc_.placedPictures();
        ASSERT_EQ(pictures.size(), c.chart ? 1 : 0) << c.display;
        const double lastRow = topOf(QStringLiteral("15.000"));
        if (c.chartRight) {
            EXPECT_EQ(pictures[0].rect, QRectF(doc_.MarginLeft() + 6840, top, 3600, 2400));
            EXPECT_EQ(doc_.CurrentY(), int(top + 2400));
        } else if (c.chart) {
            EXPECT_EQ(pictures[0].rect.left(), doc_.MarginLeft());
            EXPECT_EQ(pictures[0].rect.size(), QSizeF(3600, 2400));
            EXPECT_GT(pictures[0].rect.top(), lastRow);
            EXPECT_EQ(doc_.CurrentY(), int(pictures[0].rect.bottom()));
        }
    }
    // The ranking was asked for the named screen, with that screen current.
    EXPECT_EQ(asked_.first(),
              Screen::AncillaryErrorWorksheet + "/" + Screen::AncillaryErrorWorksheet);
}

TEST_F(ParetoReportTest, MainScreenComponentsTakeTheReportWords) {
    ReportNomenclature[9] = QStringLiteral("UUT");
    ReportNomenclature[6] = QStringLiteral("Technician");
    provide(4);
    ParetoDisplay = 1;
    PrintParetoTable(doc_, Screen::MainScreen);
    const QString text = doc_.plainText();
    EXPECT_TRUE(text.contains("\tUUT Bias\t")) << text.toStdString();
    EXPECT_TRUE(text.contains("\tTechnician\t"));
    EXPECT_TRUE(text.contains("\tCable Loss\t"));  // the analyst's own label stays
    // A worksheet's components keep their names.
    StartReportDocument(doc_);
    PrintParetoTable(doc_, Screen::SystemModules);
    EXPECT_TRUE(doc_.plainText().contains("\tSU Bias\t"));
}

TEST_F(ParetoReportTest, ASectionThatDoesNotFitStartsANewPage) {
    provide(4);
    ParetoDisplay = 1;
    const double bottom = doc_.PageHeight() - doc_.MarginBottom();
    // 288 + 4 x 432 = 2016 twips are needed below the position.
    for (const auto& [room, newPage] : {std::pair{2016.0, false}, std::pair{2015.0, true}}) {
        StartReportDocument(doc_);
        doc_.setCurrentY(bottom - room);
        PrintParetoTable(doc_, Screen::MainScreen);
        EXPECT_EQ(doc_.placedTexts().first().page, newPage ? 2 : 1) << room;
    }
}

TEST_F(ParetoReportTest, AnEmptyRankingPrintsHeadingAndHeaderOnly) {
    provide(0);
    ParetoDisplay = 0;
    PrintParetoTable(doc_, Screen::MainScreen);
    QStringList texts;
    for (const auto& t : doc_.placedTexts())
        texts << t.text;
    EXPECT_EQ(texts,
              QStringList({"Pareto Diagram:", "Rank", "Error Component", "Type", "Weight (%)"}));
    EXPECT_TRUE(doc_.problems().isEmpty()) << doc_.problems().join('\n').toStdString();
}

TEST_F(ParetoReportTest, ReportPlacesTheChartBesideTheTable) {
    for (const auto& [rows, height] :
         {std::pair{3, 2160.0}, std::pair{10, 4320.0}, std::pair{0, 2160.0}}) {
        provide(rows);
        StartReportDocument(doc_);
        CurrentScreen = Screen::MainScreen;
        ASSERT_TRUE(PrintParetoReport(doc_));
        EXPECT_EQ(doc_.pageHeader(1), "Uncertainty Analysis Report||Pareto Analysis Results");
        const QStringList l = lines();
        EXPECT_EQ(l[0], "Measurement Process Uncertainty Pareto Chart");
        EXPECT_EQ(l[3], "Rank\tError Component\tType\tWeight (%)");
        const double tableTop = topOf(QStringLiteral("Error Component"));
        const auto pictures = doc_.placedPictures();
        ASSERT_EQ(pictures.size(), 1);
        // From the top of the table (its first line stands a little lower).
        EXPECT_EQ(pictures[0].rect.left(), doc_.MarginLeft() + 6984);
        EXPECT_EQ(pictures[0].rect.size(), QSizeF(3240, height)) << rows;
        EXPECT_NEAR(pictures[0].rect.top(), tableTop, 40);
        EXPECT_LE(pictures[0].rect.top(), tableTop);
        EXPECT_EQ(CurrentScreen, Screen::MainScreen);
    }
}

TEST_F(ParetoReportTest, WithoutTheParetoAnalysisTheSectionSaysSo) {
    PrintParetoTable(doc_, Screen::MainScreen);
    EXPECT_EQ(lines()[1], "The Pareto analysis is not available yet; its ranking is not printed.");
    EXPECT_TRUE(doc_.placedPictures().isEmpty());
}

}  // namespace
