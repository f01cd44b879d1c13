// A parameter row's sample lists: the bounds the chain gives them, reads of
// entries never written, and the input row that keeps none.
#include <gtest/gtest.h>

#include <stdexcept>

#include "model/State.h"

namespace {

TEST(ParameterRowTest, ASampleListReadsDefaultsUntilWrittenAndComparesByValue) {
    SampleList<double> fresh(2);
    SampleList<double> written(2);
    written.at(1) = 0.0;  // made, but every entry still the default
    EXPECT_EQ(fresh, written);
    EXPECT_EQ(fresh.at(2), 0.0);
    written.at(2) = 1.5;
    EXPECT_FALSE(fresh == written);
    EXPECT_FALSE(SampleList<double>(3) == fresh) << "the bounds count as well";

    // Outside the bounds a read throws as the tables did; value() gives the default.
    EXPECT_THROW(static_cast<const SampleList<double>&>(written).at(3), std::out_of_range);
    EXPECT_THROW(written.at(-1), std::out_of_range);
    EXPECT_EQ(written.value(3), 0.0);

    written.resizeKeep(4);
    EXPECT_EQ(written.ub(), 4);
    EXPECT_EQ(written.at(2), 1.5);
    EXPECT_EQ(written.at(4), 0.0);
    written.redim(-1);
    EXPECT_TRUE(written.empty());
    EXPECT_FALSE(written.contains(0));
}

TEST(ParameterRowTest, EveryWorksheetRowTakesTheChainsBoundAndTheInputRowNone) {
    Analysis a;
    EXPECT_EQ(a.system.sampleBound(), 0);
    a.system.redimSamples(4);
    a.system[13].row(30).ModuleWorksheetSampleTexts.at(4) = QStringLiteral("#,##0");
    for (std::size_t m = 0; m < SystemChain::size(); ++m) {
        for (int r = 0; r <= 30; ++r)
            ASSERT_EQ(a.system[m].row(r).ModuleWorksheetSamples.ub(), 4) << m << ", " << r;
        EXPECT_THROW(a.system[m].row(31).ModuleWorksheetSamples.at(0), std::out_of_range);
        EXPECT_THROW(a.system[m].row(32), std::out_of_range);
    }
    EXPECT_THROW(a.system[14], std::out_of_range);
    EXPECT_THROW(a.system[1].row(-1), std::out_of_range);

    a.system.resizeSamplesKeeping(6);
    EXPECT_EQ(a.system[13].row(30).ModuleWorksheetSampleTexts.at(4), QStringLiteral("#,##0"));
    EXPECT_EQ(a.system[13].row(30).ModuleWorksheetSampleFlags.ub(), 6);
    EXPECT_TRUE(a.system[2].row(31).ModuleWorksheetSampleFlags.empty());

    // The readers that ask first see the same bounds.
    EXPECT_TRUE(SystemChain::hasRow(13, 31));
    EXPECT_FALSE(SystemChain::hasRow(14, 1));
    EXPECT_FALSE(SystemChain::hasWorksheetRow(1, 31));
    EXPECT_EQ(a.system.rowValue(14, 1, &ParameterRow::ModuleParameterName), QString());
    EXPECT_EQ(a.system.rowEntry(13, 30, 4, &ParameterRow::ModuleWorksheetSampleTexts),
              QStringLiteral("#,##0"));
    EXPECT_EQ(a.system.rowEntry(1, 1, 4, &ParameterRow::ModuleWorksheetPctUnits), QString());
}

}  // namespace
