#include "AnalysisFileFixture.h"

#include "model/RandomSample.h"

namespace {

using RandomSampleFileTest = AnalysisFileTest;

// Rows of parameter p, columns 1 to 4.
void storeRows(int p, const QList<QStringList>& rows) {
    const int n = static_cast<int>(rows.size());
    for (TextTable2* t : {&DataEntryMeasuredValues, &DataEntryDeviations, &DataEntryStdDeviations,
                          &DataEntryCellCounts})
        t->resizeKeep(2, std::max(n, t->ub1()));
    for (int i = 0; i < n; ++i) {
        DataEntryMeasuredValues.at(p, i + 1) = rows[i].value(0);
        DataEntryDeviations.at(p, i + 1) = rows[i].value(1);
        DataEntryStdDeviations.at(p, i + 1) = rows[i].value(2);
        DataEntryCellCounts.at(p, i + 1) = rows[i].value(3);
    }
    DataEntryComputedCount[p] = n;
}

TEST_F(RandomSampleFileTest, ASaveAndReopenKeepsTheObservationCountsOfCellsAndMeans) {
    MeasurementConfiguration = "General";
    // Subject: cells counted 2, 3 and 1 (N = 6) over 3 rows, one excluded row.
    DataEntryMode[2] = 1;
    storeRows(2, {{"1", "-9", "", "2.4"},
                  {"2", "-8", "", "2.5"},
                  {"3", "-7", "", ""},
                  {"4 *", "-6", "", "9"}});
    DataEntrySampleCount[2] = 3;
    DataEntryValueCount[2] = 6;
    DataEntryDataCount[2] = 6;
    // Measuring: means of sizes 4, 6 and 1 (N = 10) over 3 rows.
    DataEntryMode[1] = 2;
    storeRows(
        1, {{"10.0", "0", "0.1", "4"}, {"10.2", "0.2", "0.2", "6"}, {"9.9", "-0.1", "0.5", "1"}});
    DataEntrySampleCount[1] = 3;
    DataEntryValueCount[1] = 10;
    DataEntryDataCount[1] = 10;
    const QByteArray saved = writeBack();

    ResetAnalysis(gAnalysis, gSession, gSettings);
    readBytes(saved);
    ASSERT_FALSE(ErrorFlag);
    EXPECT_EQ(DataEntrySampleCount[2], 3.0);
    EXPECT_EQ(storedSampleObservations(gAnalysis, 2), 6.0);
    EXPECT_EQ(DataEntryDataCount[2], 6);
    EXPECT_EQ(DataEntrySampleCount[1], 3.0);
    EXPECT_EQ(storedSampleObservations(gAnalysis, 1), 10.0);
    EXPECT_EQ(DataEntryDataCount[1], 10);
    EXPECT_EQ(writeBack(), saved) << "the file format is unchanged";

    // A typed sample keeps N = n as the file gives it.
    DataEntrySampleSizeTyped[2] = true;
    DataEntrySampleCount[2] = 25;
    DataEntryComputedCount[2] = 0;
    const QByteArray typed = writeBack();
    ResetAnalysis(gAnalysis, gSession, gSettings);
    readBytes(typed);
    EXPECT_EQ(storedSampleObservations(gAnalysis, 2), 25.0);
    EXPECT_EQ(DataEntryDataCount[2], 25) << "the unsaved count follows N";
}

TEST_F(RandomSampleFileTest, RowCountsRoundAndFloorAsTheGridDoes) {
    struct Case {
        const char* text;
        qint64 count;
    } cases[] = {{"2.4", 2}, {"2.5", 3}, {"", 0}, {"x", 0}, {"-3", -3}, {"1,000", 1000}};
    ThousandsSeparator = ",";
    DecimalSeparator = ".";
    for (const Case& c : cases)
        EXPECT_EQ(sampleRowCount(c.text), c.count) << c.text;
    const QList<SampleRowText> cells{{"1", "", "", ""}, {"2", "", "", "0"}, {"3", "", "", "2"}};
    const SampleCounts c = countSampleRows(SampleType::Cells, cells);
    EXPECT_EQ(c.rows, 3);
    EXPECT_EQ(c.observations, 4.0) << "a blank or zero count counts once";
}

}  // namespace
