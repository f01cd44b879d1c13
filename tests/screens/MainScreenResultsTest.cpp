#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

#include "app/SharedResources.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "model/State.h"
#include "screens/MainScreen.h"
#include "support/TestEnvironment.h"

namespace {

class MainScreenResultsTest : public ShellTest {
protected:
    void TearDown() override {
        window_.reset();
        SharedResources::unload();
        ShellTest::TearDown();
    }
    std::unique_ptr<Velmoran> window_;
};

TEST_F(MainScreenResultsTest, GeneralWithdrawsTheSmpcSourceOnTheScreen) {
    ThousandsSeparator = QStringLiteral(",");
    DecimalSeparator = QStringLiteral(".");
    ResetAnalysis();
    MeasurementConfiguration = QStringLiteral("General");
    MeanOption[0] = 3;
    DataEntrySampleCount[1] = 3;
    DataEntrySampleMean[1] = 10.5;
    window_ = std::make_unique<Velmoran>(*mainScreenByNumber(3));
    Velmoran& w = *window_;
    EXPECT_EQ(MeanOption[0], 1);
    EXPECT_FALSE(w.findChild<QRadioButton*>(QStringLiteral("MeanOptionButton(3)"))->isEnabled());
    EXPECT_TRUE(w.findChild<QRadioButton*>(QStringLiteral("MeanOptionButton(1)"))->isEnabled());
    EXPECT_FALSE(w.ComputedMeanBox->text().isEmpty());

    // Choosing the subject's sample, which is empty, blanks the mean.
    w.findChild<QRadioButton*>(QStringLiteral("MeanOptionButton(2)"))->click();
    EXPECT_EQ(MeanOption[0], 2);
    EXPECT_TRUE(w.ComputedMeanBox->text().isEmpty());
    EXPECT_EQ(w.pnl_Lbl[2]->text(), QStringLiteral("Computed Mean Value"));
}

}  // namespace
