// The main screen's total row of an analysis saved and opened again for real:
// it shows the figure it showed before the save, under the same caption.
#include <QDir>
#include <QFileInfo>
#include <QRadioButton>
#include <cmath>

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

}  // namespace
