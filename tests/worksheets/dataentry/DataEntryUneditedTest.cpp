// The data entry worksheet over a rich analysis file: what the user did not
// type or choose changes nothing.
#include <gtest/gtest.h>

#include <QAction>

#include "document/AnalysisReader.h"
#include "support/Fixtures.h"
#include "support/StateComparison.h"
#include "tools/SampleSizeCalculator.h"
#include "worksheets/dataentry/DataEntryFixture.h"

namespace {

class DataEntryUneditedTest : public DataEntryTemplateTest {
protected:
    void SetUp() override {
        DataEntryTemplateTest::SetUp();
        ASSERT_TRUE(
            ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
        settings.UnitsDatabasePath = scratch("units.mdb");
    }
};

// The subject's sample is a typed size of 12 whose estimator settings give
// no estimate: OK in the estimator with nothing changed keeps the size, the
// limits and the row's Type B mark.
TEST_F(DataEntryUneditedTest, AnUntouchedEstimatorOkKeepsTheSample) {
    session.DataEntryParameter = 2;
    open();
    const Analysis before = analysis;
    const QString size = text("SampleSizeBox");
    const QString limits = text("ConfidenceLimitsBox");
    ASSERT_EQ(size, "12");
    const auto previous = setSampleSizeCalculator([this] {
        // The calculator's own estimate from the untouched inputs.
        session.DofCalcEquivalentSampleSize = 0.0;
        session.ErrorFlag = false;
    });
    child<QAction>("mnu_SampleSize")->trigger();
    setSampleSizeCalculator(previous);
    EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
    EXPECT_EQ(text("SampleSizeBox"), size);
    EXPECT_EQ(text("ConfidenceLimitsBox"), limits);
}

}  // namespace
