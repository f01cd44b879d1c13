// The computation error worksheet over a rich analysis file, whose main slot
// holds a row with entries but no uncertainty after two blank rows, and the
// correlated pairs of those rows: opening, an unedited OK and Cancel leave
// the analysis as it was, and a row after the last uncertainty stays a row.
#include <gtest/gtest.h>

#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "support/Fixtures.h"
#include "support/GroupsUnderTest.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "worksheets/computation/DataReductionTyping.h"
#include "worksheets/computation/DataReductionWorksheet.h"

namespace {

class DataReductionUneditedTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(
            ReadAnalysisFile(analysis, session, settings, fixturePath("/analysis_rich.vlm")));
        RecomputeAfterLoad(analysis, session, settings);
        session.CurrentModule = 12;
        session.CurrentErrorSource = 8;
        ASSERT_EQ(analysis.computation.ComputationRowCount[12], 3);
        ASSERT_EQ(analysis.notes.ComputationDescription.at(12, 3), "Main third");
        ASSERT_EQ(analysis.computation.ComputationUncertainty.at(12, 3), 0.0);
    }
};

TEST_F(DataReductionUneditedTest, OpeningAndClosingWithoutAnEditChangeNothing) {
    for (const int exit : {1, 2}) {
        SCOPED_TRACE(exit == 1 ? "OK" : "Cancel");
        const Analysis before = analysis;
        DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
        EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList()) << "opened";
        EXPECT_EQ(w.DataReductionUnitsPanel->text(), analysis.records.SUParameter.OffsetUnits);
        w.mnu_Exit_Click(exit);
        EXPECT_EQ(differingAnalysisValues(before, analysis), QStringList());
    }
}

TEST_F(DataReductionUneditedTest, ARowAfterTheLastUncertaintyIsKeptByOk) {
    DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_), servicesOver(groups_));
    type(w, 1, 6, QStringLiteral("0.5"));
    w.mnu_Exit_Click(1);
    EXPECT_EQ(analysis.computation.ComputationUncertainty.at(12, 1), 0.5);
    EXPECT_EQ(analysis.computation.ComputationTotalUncertainty[12], 0.5);
    EXPECT_EQ(analysis.computation.ComputationRowCount[12], 3);
    EXPECT_EQ(analysis.notes.ComputationDescription.at(12, 3), "Main third");
    EXPECT_EQ(analysis.computation.ComputationDecimalDigits.at(12, 3), 15);
}

}  // namespace
