/*
 * Checks that random samples survive being written to the analysis file and read again. The file
 * tests fill the sample tables, take the written bytes from writeBack(), clear everything with
 * ResetAnalysis() and load the bytes with readBytes(). The reset has to come between the two, or
 * the old values would satisfy the checks. Sample arrays are indexed by parameter, 1 for measuring
 * and 2 for the subject, and rows count from 1. Row counting is also tested directly, without a
 * file.
 */
#include "AnalysisFileFixture.h"

#include "model/RandomSample.h"
#include "platform/numbers/NumberParsing.h"
#include "support/TestLocale.h"
#include "support/TestSeparators.h"

namespace {

using RandomSampleFileTest = AnalysisFileTest;

// Rows of parameter p, columns 1 to 4.
void storeRows(Analysis& analysis, int p, const QList<QStringList>& rows) {
    const int n = static_cast<int>(rows.size());
    // The row bound only grows, so storing 3 rows for one parameter does not cut off the 4 rows of
    // the other, which share these tables.
    for (TextTable2* t :
         {&analysis.samples.DataEntryMeasuredValues, &analysis.samples.DataEntryDeviations,
          &analysis.samples.DataEntryStdDeviations, &analysis.samples.DataEntryCellCounts})
        t->resizeKeep(2, std::max(n, t->ub1()));
    for (int i = 0; i < n; ++i) {
        // value() gives an empty text where a row has fewer than four columns, so short rows are
        // allowed.
        analysis.samples.DataEntryMeasuredValues.at(p, i + 1) = rows[i].value(0);
        analysis.samples.DataEntryDeviations.at(p, i + 1) = rows[i].value(1);
        analysis.samples.DataEntryStdDeviations.at(p, i + 1) = rows[i].value(2);
        analysis.samples.DataEntryCellCounts.at(p, i + 1) = rows[i].value(3);
    }
    // Counts the rows as stored, excluded ones too; the tests set the sample count, which leaves
    // those out, themselves.
    analysis.samples.DataEntryComputedCount[p] = n;
}

TEST_F(RandomSampleFileTest, ASaveAndReopenKeepsTheObservationCountsOfCellsAndMeans) {
    analysis.mainTable.MeasurementConfiguration = "General";
    // Subject: cells counted 2, 3 and 1 (N = 6) over 3 rows, one excluded row.
    analysis.samples.DataEntryMode[2] = 1;
    // The counts are rounded, 2.4 to 2 and 2.5 to 3, and the blank one counts as 1, which makes 6.
    // The star excludes the last row, so its 9 must not be added.
    storeRows(analysis, 2,
              {{"1", "-9", "", "2.4"},
               {"2", "-8", "", "2.5"},
               {"3", "-7", "", ""},
               {"4 *", "-6", "", "9"}});
    analysis.samples.DataEntrySampleCount[2] = 3;
    analysis.samples.DataEntryValueCount[2] = 6;
    session.DataEntryDataCount[2] = 6;
    // Measuring: means of sizes 4, 6 and 1 (N = 10) over 3 rows.
    analysis.samples.DataEntryMode[1] = 2;
    storeRows(
        analysis, 1,
        {{"10.0", "0", "0.1", "4"}, {"10.2", "0.2", "0.2", "6"}, {"9.9", "-0.1", "0.5", "1"}});
    analysis.samples.DataEntrySampleCount[1] = 3;
    analysis.samples.DataEntryValueCount[1] = 10;
    session.DataEntryDataCount[1] = 10;
    const QByteArray saved = writeBack();

    ResetAnalysis(analysis, session, settings);
    readBytes(saved);
    ASSERT_FALSE(readFailed);
    EXPECT_EQ(analysis.samples.DataEntrySampleCount[2], 3.0);
    EXPECT_EQ(storedSampleObservations(analysis, 2), 6.0);
    // This count lives in the session, not in the analysis, so reading the file has to set it as
    // well.
    EXPECT_EQ(session.DataEntryDataCount[2], 6);
    EXPECT_EQ(analysis.samples.DataEntrySampleCount[1], 3.0);
    EXPECT_EQ(storedSampleObservations(analysis, 1), 10.0);
    EXPECT_EQ(session.DataEntryDataCount[1], 10);
    EXPECT_EQ(writeBack(), saved) << "the file format is unchanged";

    // A typed sample keeps N = n as the file gives it.
    analysis.samples.DataEntrySampleSizeTyped[2] = true;
    analysis.samples.DataEntrySampleCount[2] = 25;
    // With no rows left to count, the typed 25 is the one source for N.
    analysis.samples.DataEntryComputedCount[2] = 0;
    const QByteArray typed = writeBack();
    ResetAnalysis(analysis, session, settings);
    readBytes(typed);
    EXPECT_EQ(storedSampleObservations(analysis, 2), 25.0);
    EXPECT_EQ(session.DataEntryDataCount[2], 25) << "the unsaved count follows N";
}

TEST_F(RandomSampleFileTest, ATypedSummaryWrittenWithoutAMeanReopensWithoutOne) {
    analysis.records.SUParameter.NominalValue = 10.0;
    analysis.samples.DataEntrySampleSizeTyped[2] = true;
    analysis.samples.DataEntrySampleCount[2] = 25;
    // In a typed summary a mean of 0 stands for "no mean given", so the first pass expects none
    // and the second, with 10.002, expects one.
    for (const double mean : {0.0, 10.002}) {
        SCOPED_TRACE(mean);
        analysis.samples.DataEntrySampleMean[2] = mean;
        const QByteArray typed = writeBack();
        // The typed flag and the count of 25 are set only before the loop, so the second pass
        // works with what the first one read back.
        ResetAnalysis(analysis, session, settings);
        readBytes(typed);
        ASSERT_FALSE(readFailed);
        EXPECT_EQ(storedSampleHasMean(analysis, 2), mean != 0.0);
    }
    // A sample of rows always has its mean.
    analysis.samples.DataEntrySampleSizeTyped[2] = false;
    analysis.samples.DataEntrySampleMean[2] = 0.0;
    EXPECT_TRUE(storedSampleHasMean(analysis, 2));
}

TEST_F(RandomSampleFileTest, RowCountsRoundAndFloorAsTheGridDoes) {
    struct Case {
        const char* text;
        qint64 count;
    } cases[] = {{"2.4", 2}, {"2.5", 3}, {"", 0}, {"x", 0}, {"-3", -3}, {"1,000", 1000}};
    settings.ThousandsSeparator = ",";
    settings.DecimalSeparator = ".";
    // Must follow both assignments and precede the parsing: "1,000" is 1000 only while the comma
    // separates thousands.
    useNumberSeparatorsOf(settings);
    // sampleRowCount() gives the plain rounded number, so blank or unreadable text is 0 and -3
    // stays negative. Counting a blank or zero as one observation is left to countSampleRows(),
    // which makes 1 + 1 + 2 = 4 below.
    for (const Case& c : cases)
        EXPECT_EQ(sampleRowCount(c.text), c.count) << c.text;
    const QList<SampleRowText> cells{{"1", "", "", ""}, {"2", "", "", "0"}, {"3", "", "", "2"}};
    const SampleCounts c = countSampleRows(SampleType::Cells, cells);
    EXPECT_EQ(c.rows, 3);
    EXPECT_EQ(c.observations, 4.0) << "a blank or zero count counts once";
}

// A reading is a number: the file holds it in the form every machine reads,
// so a sample saved under one region reopens under any other with every
// reading and the same count; a file that holds the regional texts (as older
// ones do) still reads where that region is the machine's.
TEST_F(RandomSampleFileTest, ReadingsReopenUnderEveryRegion) {
    // One reading as typed in each region, as the file must hold it, and its value. The file form
    // drops the thousands separator and uses a decimal point, but keeps trailing zeros, the star
    // and the unit: "1.250,50" becomes "1250.50".
    struct Reading {
        const char* english;
        const char* german;
        const char* inFile;
        double value;
    };
    const Reading readings[] = {
        {"10.0012", "10,0012", "10.0012", 10.0012},
        {"1,250.50", "1.250,50", "1250.50", 1250.5},
        {"9.9990 *", "9,9990 *", "9.9990 *", 9.999},
        {"1.5E-3", "1,5E-3", "1.5E-3", 1.5e-3},
        {"-0.25 mV", "-0,25 mV", "-0.25 mV", -0.25},
        {"12", "12", "12", 12},
    };
    const auto typed = [](const Reading& r, Region region) {
        return QString::fromUtf8(region == Region::German ? r.german : r.english);
    };
    for (Region writer : {Region::English, Region::German}) {
        // Declared outside the block because the writer's region ends with it, before a reader's
        // region is set up.
        QByteArray saved, regional;
        {
            ScopedRegion machine(writer, &settings);
            ASSERT_TRUE(machine.active());
            ResetAnalysis(analysis, session, settings);
            analysis.mainTable.MeasurementConfiguration = "General";
            analysis.samples.DataEntryMode[2] = 1;
            QList<QStringList> rows;
            // The same text goes into the value and deviation columns, so both have to be
            // converted.
            for (const Reading& r : readings)
                rows.append({typed(r, writer), typed(r, writer), "", "2"});
            storeRows(analysis, 2, rows);
            // Five of the six rows count, as one carries the star. With a count of 2 each they
            // give the 10 observations expected after reopening.
            analysis.samples.DataEntrySampleCount[2] = 5;
            saved = writeBack();
            regional = saved;
            for (const Reading& r : readings) {
                EXPECT_TRUE(saved.contains("\"" + QByteArray(r.inFile) + "\"")) << r.inFile;
                // Puts the typed texts back to imitate a file with regional numbers. The quotes
                // are part of the search, so "12" matches a whole field and not the end of
                // "10.0012".
                regional.replace("\"" + QByteArray(r.inFile) + "\"",
                                 "\"" + typed(r, writer).toUtf8() + "\"");
            }
        }
        for (Region reader : {Region::English, Region::German}) {
            SCOPED_TRACE(std::string(regionName(writer)) + " file read under " +
                         regionName(reader) + " settings");
            ScopedRegion machine(reader, &settings);
            // A failed ASSERT_FALSE leaves only this lambda, not the test, so the remaining
            // combinations still run.
            const auto reopened = [&](const QByteArray& bytes) {
                ResetAnalysis(analysis, session, settings);
                readBytes(bytes);
                ASSERT_FALSE(readFailed);
                for (int i = 0; i < std::ssize(readings); ++i) {
                    for (const TextTable2* cells :
                         {&analysis.samples.DataEntryMeasuredValues,
                          &analysis.samples.DataEntryDeviations}) {
                        const QString cell = cells->at(2, i + 1);
                        EXPECT_TRUE(isSampleNumberText(cell)) << cell.toStdString();
                        // Only the part before the first blank is parsed, which takes off a star
                        // or a unit such as "mV".
                        EXPECT_DOUBLE_EQ(TextNumber(cell.section(' ', 0, 0)), readings[i].value)
                            << cell.toStdString();
                    }
                }
                EXPECT_EQ(storedSampleObservations(analysis, 2), 10.0);
            };
            reopened(saved);
            // Regional texts are tried only in the region that wrote them: the comma in "10,0012"
            // is a decimal sign under German settings but separates thousands under English ones.
            if (reader == writer) {
                SCOPED_TRACE("regional texts");
                reopened(regional);
            }
        }
    }
}

}  // namespace
