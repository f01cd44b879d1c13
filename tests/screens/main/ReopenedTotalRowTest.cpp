// The main screen's total row of an analysis saved and opened again for real:
// it shows the figure it showed before the save, under the same caption.
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>
#include <utility>
#include <vector>

#include "core/CombinedUncertainty.h"
#include "core/MainScreenLogic.h"
#include "platform/numbers/NumberParsing.h"
#include "screens/main/MainScreenFixture.h"

namespace {

// Φ⁻¹(0.975).
constexpr double kZ975 = 1.959963984540054;

class ReopenedTotalRowTest : public MainScreenFixture {
protected:
    QString totalCell(Velmoran& w, int col) { return w.table().cellText(MainGrid::TotalRow, col); }
};

// The measuring instrument reads the subject five times, both of the same
// uncertainty: SMPC's bias uncertainty of the subject is u / sqrt(2).
TEST_F(ReopenedTotalRowTest, TheSmpcBiasUncertaintyIsShownAgainAfterTheFileIsOpened) {
    QDir().mkpath(settings.HomeFolder + "/Temp");
    ResetAnalysis(analysis, session, settings);
    session.AnalysisFileName = kUntitled;
    analysis.records.SUParameter = analysis.records.MTEParameter = tenVoltInstrument();
    analysis.records.MeasurementArea = "Electrical";
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("Indirect");
    analysis.mainTable.ConfigurationOptionIndex = 2;
    analysis.samples.DataEntrySampleMean = {0, 10.2, 10.0};
    analysis.samples.DataEntrySampleCount = {0, 5, 5};
    // Summaries of five readings each: their means, no rows.
    analysis.mainTable.rows[0].ErrorSourceDefined = analysis.mainTable.rows[1].ErrorSourceDefined =
        true;
    // The bias rows as an opened analysis has them.
    RecomputeAfterLoad(analysis, session, settings);
    Velmoran& w = openScreen();
    w.RefreshErrorSourceTable();
    w.findChild<QRadioButton*>(QStringLiteral("MeanOptionButton(3)"))->click();
    ASSERT_TRUE(analysis.mainTable.UseEstimatedValue);
    const double u = 0.196 / kZ975 / std::sqrt(2.0);
    const QString caption = w.table().grid()->item(MainGrid::TotalRow - 1, 0)->text();
    const QString shown = totalCell(w, 3);
    ASSERT_EQ(caption.toStdString(), "SMPC Bias Uncertainty");
    ASSERT_NEAR(ControlNumber(shown), u, 0.0006) << shown.toStdString();

    const QString path = scratch("smpc.vlm");
    ui_->fileAnswers = {path};
    trigger(w, "mnu_File_Action", 4);
    ASSERT_TRUE(QFileInfo::exists(path));
    EXPECT_EQ(totalCell(w, 3).toStdString(), shown.toStdString());
    reopen(w, path);
    ASSERT_FALSE(session.ErrorFlag);
    ASSERT_TRUE(analysis.mainTable.UseEstimatedValue);
    EXPECT_EQ(w.table().grid()->item(MainGrid::TotalRow - 1, 0)->text().toStdString(),
              caption.toStdString());
    EXPECT_EQ(totalCell(w, 3).toStdString(), shown.toStdString());
    EXPECT_NEAR(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, u, 1e-9);
}

// A saved analysis whose two source rows, each a number with a finite square,
// square to more than the largest number between them (1e154 and 2e154): once
// opened, the total row and the growth panel show no figure, nothing infinite
// is kept as the total, and the user is told why.
TEST_F(ReopenedTotalRowTest, AnOpenedAnalysisWhoseRowsOverflowTheTotalShowsNoFigure) {
    QDir().mkpath(settings.HomeFolder + "/Temp");
    ResetAnalysis(analysis, session, settings);
    session.AnalysisFileName = kUntitled;
    analysis.records.SUParameter = analysis.records.MTEParameter = tenVoltInstrument();
    analysis.records.MeasurementArea = "Electrical";
    for (const auto& [row, u] : {std::pair{4, 1e154}, std::pair{5, 2e154}}) {
        ErrorSourceRow& r = analysis.mainTable.rows[row];
        r.IncludeInTotal = r.ErrorSourceDefined = true;
        r.ErrorSourceStdUncertainty = u;
        r.ErrorSourceConfidence = 95.0;
        r.ErrorSourceLimits = kZ975 * u;
    }
    Velmoran& w = openScreen();
    const QString path = scratch("overflow.vlm");
    ui_->fileAnswers = {path};
    trigger(w, "mnu_File_Action", 4);
    ASSERT_TRUE(QFileInfo::exists(path));

    ResetAnalysis(analysis, session, settings);
    session.AnalysisFileName = kUntitled;
    session.AnalysisChanged = false;
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::No};
    ui_->fileAnswers = {path};
    trigger(w, "mnu_File_Action", 2);
    ASSERT_EQ(analysis.mainTable.rows[5].ErrorSourceStdUncertainty, 2e154);
    const std::vector<RecordedPrompt> told = ui_->messages();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().title, kTotalOverflowTitle);
    EXPECT_EQ(totalCell(w, 3), kNotComputedText);
    EXPECT_EQ(totalCell(w, 5), kNotComputedText);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceStdUncertainty, 0.0);
    EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceLimits, 0.0);
    EXPECT_TRUE(std::isfinite(analysis.mainTable.TestProcessUncertainty));
    for (const char* box : {"UGrowthSigmaBox", "UGrowthLimitBox"}) {
        const QString text = w.findChild<QLineEdit*>(QString::fromLatin1(box))->text();
        EXPECT_FALSE(text.contains(QLatin1String("inf"), Qt::CaseInsensitive) ||
                     text.contains(QLatin1String("nan"), Qt::CaseInsensitive))
            << box << " " << text.toStdString();
    }
}

}  // namespace
