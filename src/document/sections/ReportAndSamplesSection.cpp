/*
 * Stores and restores the report cover, the main table's figures and the two random samples with
 * their histograms. Two templates and two lists of pointers are shared by both directions; the
 * remaining items are written and read by hand-matched calls, so a change to one side needs the
 * same change on the other. A sample's row count and its typed-size flag decide whether cells
 * follow and how large the shared cell tables become. The reads use the file version in the
 * Analysis to skip items that older files lack and to convert values they held differently.
 */
#include "document/sections/ReportAndSamplesSection.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "document/records/RecordForms.h"
#include "document/sections/SectionReader.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// Reading a sample from a file below this version shifts the mean, exchanges the two display
// formats and may negate a bias offset.
constexpr float kCurrentVersion = 1.39f;

// The cover's texts and switches in file order; a null text pointer is a
// switch, a null switch pointer a text.
struct CoverEntry {
    // Both point into the Analysis passed to coverEntries, so an entry owns nothing and must not
    // outlive that object.
    QString* text;
    qint16* flag;
};

// Sixteen entries, eleven texts and five switches, walked by both the writer and the reader.
// Reordering them changes the file format. ShowFileName comes last, and the reader recognises it
// by its address because older files do not have it.
std::array<CoverEntry, 16> coverEntries(Analysis& analysis) {
    return {{{&analysis.report.ReportTitle, nullptr},
             {nullptr, &analysis.report.ShowReportTitle},
             {&analysis.report.ReportOrganization, nullptr},
             {nullptr, &analysis.report.ShowOrganization},
             {&analysis.report.ReportLocation, nullptr},
             {&analysis.report.ReportSubmitter, nullptr},
             {nullptr, &analysis.report.ShowSignatures[0]},
             {&analysis.report.ReportSubmitterTitle, nullptr},
             {&analysis.report.ReportSubmitterOrg, nullptr},
             {&analysis.report.ReportSubmitterDate, nullptr},
             {&analysis.report.ReportApprover, nullptr},
             {nullptr, &analysis.report.ShowSignatures[1]},
             {&analysis.report.ReportApproverTitle, nullptr},
             {&analysis.report.ReportApproverOrg, nullptr},
             {&analysis.report.ReportApproverDate, nullptr},
             {nullptr, &analysis.report.ShowFileName}}};
}

// Thirteen rows of fourteen items, with the digit and precision settings ahead of the figures they
// belong to. The same calls serve both directions, so their order is the layout.
template <class Io>
void mainTableRows(Io& io, Analysis& analysis) {
    for (int r = 0; r <= 12; ++r) {
        io.integer(analysis.mainTable.rows[r].ErrorSourceStdUncertaintyDigits);
        io.integer(analysis.mainTable.rows[r].ErrorSourceStdUncertaintyPrecision);
        io.integer(analysis.mainTable.rows[r].ErrorSourceLimitsDigits);
        io.integer(analysis.mainTable.rows[r].ErrorSourceLimitsPrecision);
        io.integer(analysis.mainTable.rows[r].ErrorSourceConfidenceDigits);
        io.integer(analysis.mainTable.rows[r].ErrorSourceConfidencePrecision);
        io.dbl(analysis.mainTable.rows[r].ErrorSourceLimits);
        io.str(analysis.mainTable.rows[r].ErrorSourceLimitsFormat);
        io.str(analysis.mainTable.rows[r].ErrorSourceUnits);
        io.dbl(analysis.mainTable.rows[r].ErrorSourceConfidence);
        io.str(analysis.mainTable.rows[r].ErrorSourceConfidenceFormat);
        io.dbl(analysis.mainTable.rows[r].ErrorSourceStdUncertainty);
        io.str(analysis.mainTable.rows[r].ErrorSourceStdUncertaintyFormat);
        io.integer(analysis.mainTable.rows[r].ErrorSourcePrecisionSet);
    }
}

// Records 1 to 16 of a sample: the statistics and options.
template <class Io>
void sampleStatistics(Io& io, Analysis& analysis, int p) {
    io.dbl(analysis.samples.DataEntryStdUncertainty[p]);
    io.str(analysis.samples.DataEntryMeasurementUnits[p]);
    io.str(analysis.samples.DataEntryDeviationUnits[p]);
    io.str(analysis.samples.DataEntryDataFormat[p]);
    io.dbl(analysis.samples.DataEntryTStatistic[p]);
    io.integer(analysis.samples.DataEntryGridOption1[p]);
    io.integer(analysis.samples.DataEntryGridOption2[p]);
    io.integer(analysis.samples.DataEntryHistogramOfDeviations[p]);
    io.integer(analysis.samples.DataEntryUseMeanUncertainty[p]);
}

// The order of the tables is the order of the four strings in a sample row. Writing, reading and
// resizing all go through this list, which keeps the four tables the same size and the cells in
// step.
std::array<TextTable2*, 4> sampleCells(Analysis& analysis) {
    return {&analysis.samples.DataEntryMeasuredValues, &analysis.samples.DataEntryDeviations,
            &analysis.samples.DataEntryStdDeviations, &analysis.samples.DataEntryCellCounts};
}

// The argument p picks the column count, while the format, labels and values are passed
// separately. The three labels are written even when there are no columns.
void writeHistogram(ItemWriter& out, Analysis& analysis, const QString& format, int p,
                    const TextTriple& labels, const SingleList& values) {
    out.lineString(format);
    const qint16 columns = analysis.samples.DataEntryColumnCount[p];
    out.lineInteger(columns);
    out.putString(labels[0]).putString(labels[1]).putString(labels[2]).endLine();
    // Values start at index 1 and slot 0 is not written, so 10 columns need a list of at least 11.
    // A zero or negative count skips both this test and the loop.
    if (columns > 0 && columns > values.size() - 1)
        throw std::out_of_range("A histogram has fewer values than columns.");
    for (int c = 1; c <= columns; ++c)
        out.lineSingle(values[c]);
}

// The list is made one larger than the column count so that values can start at index 1: 5 columns
// give six slots, with 1 to 5 filled. A count of -1 is accepted and gives an empty list. The sum
// is computed as int, so 32767 does not wrap around.
void readHistogram(SectionReader& r, Analysis& analysis, QString& format, int p, TextTriple& labels,
                   SingleList& values) {
    ItemReader& in = r.in();
    format = in.readString();
    const qint16 columns = r.count("a histogram column count", -1, 32767, 2);
    analysis.samples.DataEntryColumnCount[p] = columns;
    values = SingleList(columns + 1);
    for (QString& l : labels)
        l = in.readString();
    for (int c = 1; c <= columns; ++c)
        values[c] = in.readSingle();
}

}  // namespace

void writeReportCoverAndMainTable(ItemWriter& out, Analysis& analysis) {
    out.putBoolean(analysis.records.SUParameter.CoverageFactorEntered)
        .putBoolean(analysis.records.MTEParameter.CoverageFactorEntered)
        .endLine();
    // The user-defined result flag shares its array with the equipment list's
    // row count; two reserved items follow.
    out.putInteger(analysis.mainTable.EquipmentListCount[1]).putInteger(0).putDouble(0.0).endLine();
    // Texts are written with their length and read back by ReadCountedString, while switches are
    // plain integers; the kind of an entry therefore has to match on both sides.
    for (const CoverEntry& e : coverEntries(analysis)) {
        if (e.text)
            WriteCountedString(*e.text, out);
        else
            out.lineInteger(*e.flag);
    }
    // True is stored as -1 and false as 0, as an integer item instead of a boolean one.
    out.putDouble(analysis.mainTable.TestProcessUncertainty)
        .putInteger(analysis.mainTable.TestProcessUncertaintyIsTotal ? -1 : 0)
        .endLine();
    out.putDouble(analysis.mainTable.TestProcessLimits)
        .putString(analysis.mainTable.TestProcessLimitsFormat)
        .endLine();
    out.putDouble(analysis.mainTable.TotalConfidence)
        .putString(analysis.mainTable.TotalConfidenceFormat)
        .endLine();
    SectionWrite io{out};
    mainTableRows(io, analysis);
}

void readReportCoverAndMainTable(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    analysis.records.SUParameter.CoverageFactorEntered = in.readBoolean();
    analysis.records.MTEParameter.CoverageFactorEntered = in.readBoolean();
    analysis.mainTable.EquipmentListCount[1] = in.readInteger();
    // The two reserved items are read and dropped; without these reads the first cover text would
    // be taken from the wrong place.
    in.readInteger();
    in.readInteger();
    for (const CoverEntry& e : coverEntries(analysis)) {
        // In a file of version 1.31 or older ShowFileName takes no item from the stream and keeps
        // its present value. The remaining switches are read from files of any version.
        if (e.text)
            *e.text = ReadCountedString(in);
        else if (e.flag != &analysis.report.ShowFileName || fileVersionAbove(analysis, 1.31f))
            *e.flag = in.readInteger();
    }
    // Stands where the writer puts the uncertainty, limits and confidence lines, and must consume
    // all of them before the table rows begin.
    readTestProcessFigures(in, analysis);
    SectionRead io{in, analysis};
    mainTableRows(io, analysis);
}

void writeRandomSamples(ItemWriter& out, Analysis& analysis) {
    SectionWrite io{out};
    for (int p = 1; p <= 2; ++p) {
        out.lineInteger(analysis.samples.DataEntryMode[p]);
        out.lineDouble(analysis.samples.DataEntrySampleCount[p]);
        // The row count is written even for a typed sample, which has no cells in the file; the
        // flag further down tells the reader whether cells follow.
        const qint32 rows = analysis.samples.DataEntryComputedCount[p];
        out.lineLong(rows);
        out.lineDouble(analysis.samples.DataEntrySampleMean[p]);
        sampleStatistics(io, analysis, p);
        out.putDouble(analysis.samples.DataEntryCorrectionFactor[p])
            .putString(analysis.samples.DataEntryCorrectionFactorFormat[p])
            .endLine();
        out.lineInteger(analysis.samples.DataEntryCorrectionOption[p]);
        out.putDouble(analysis.samples.DataEntryCorrectionOffset[p])
            .putString(analysis.samples.DataEntryCorrectionOffsetFormat[p])
            .endLine();
        out.lineBoolean(analysis.samples.DataEntrySampleSizeTyped[p]);
        out.lineBoolean(analysis.samples.DataEntryConfidenceLimitsEntered[p]);
        if (!analysis.samples.DataEntrySampleSizeTyped[p]) {
            // The test is made when the sample's header is already in the stream, so the exception
            // leaves a partly written section behind.
            if (rows > FileBounds::kIntegerCount)
                throw std::out_of_range("A sample has more rows than a file can hold.");
            // A reading is a number: the file holds it in the form every
            // machine reads, as it holds every other number.
            for (int k = 1; k <= rows; ++k) {
                // One line for each cell, four to a row. The reader turns the text back with
                // regionalFormNumberText, so a change of number form here needs its counterpart
                // there.
                for (TextTable2* cells : sampleCells(analysis))
                    out.lineString(cFormNumberText(cells->at(p, k)));
            }
        }
        // These three follow the cells, and the reader takes them under two separate version
        // tests; their order cannot change without moving those tests.
        out.lineLong(analysis.samples.DataEntryEffectivePopulation[p]);
        out.lineDouble(analysis.samples.DataEntryDistributionUncertainty[p]);
        out.lineBoolean(analysis.samples.DataEntryTStatisticEntered[p]);
    }
    writeHistogram(out, analysis, analysis.samples.DataEntryMTEFormat, 1,
                   analysis.samples.MTEHistogramLabels, analysis.samples.MTEHistogramValues);
    writeHistogram(out, analysis, analysis.samples.DataEntrySUFormat, 2,
                   analysis.samples.SUHistogramLabels, analysis.samples.SUHistogramValues);
    // This second pass over the samples comes after both histograms. The mix of p and p - 1 is
    // deliberate indexing: the override and sample size arrays start at 1, the other three at 0.
    for (int p = 1; p <= 2; ++p) {
        out.lineBoolean(analysis.samples.DataEntryOverride[p]);
        out.lineLong(analysis.samples.DataEntrySampleSize[p]);
        out.lineBoolean(analysis.samples.DataEntryUseComputedValue[p - 1]);
        out.lineBoolean(analysis.samples.DataEntryIncludeOffset[p - 1]);
        out.lineInteger(analysis.records.ParameterBiasSign[p - 1]);
    }
}

void readRandomSamples(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    SectionRead io{in, analysis};
    const bool current = !fileVersionBelow(analysis, kCurrentVersion);
    // Indexed by sample number, with slot 0 unused. It holds the row counts that drive the table
    // sizes and cell loops below, whichever version the count came from.
    qint32 n[3] = {0, 0, 0};
    for (int i = 1; i <= 2; ++i) {
        analysis.samples.DataEntryMode[i] = in.readInteger();
        analysis.samples.DataEntrySampleCount[i] = in.readDouble();
        // Files up to version 1.12 have no separate row count, so it is derived from the sample
        // count: under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
        if (fileVersionAbove(analysis, 1.12f)) {
            analysis.samples.DataEntryComputedCount[i] = in.readLong();
            n[i] = analysis.samples.DataEntryComputedCount[i];
        } else {
            // The nearest whole number, a half to the even one.
            const double whole = std::nearbyint(analysis.samples.DataEntrySampleCount[i]);
            // Written as a negated range so that a NaN, which fails both comparisons, is refused
            // as well. The test must precede the cast, because converting a double outside the
            // range of qint32 is undefined.
            if (!(whole >= INT32_MIN && whole <= INT32_MAX))
                in.fail(ItemReader::kOverflow, QStringLiteral("sample count out of range"));
            n[i] = static_cast<qint32>(whole);
        }
        // The lower bound lets negative counts through. They behave like 0: no table is resized
        // and the cell loop does not run.
        r.check(n[i], "a sample row count", INT32_MIN, FileBounds::kIntegerCount, 0);
        // In an older file a mean of 0 becomes -1e-17, since 0 is not greater than 0. A mean of
        // 1.5 stays 1.5, because the step is far below the precision of a double of that size.
        double mean = in.readDouble();
        // Older files were read with the mean moved off zero; a current file
        // keeps the mean it holds.
        if (!current)
            mean += mean > 0 ? 1e-17 : -1e-17;
        analysis.samples.DataEntrySampleMean[i] = mean;
        sampleStatistics(io, analysis, i);
        analysis.samples.DataEntryCorrectionFactor[i] = in.readDouble();
        analysis.samples.DataEntryCorrectionFactorFormat[i] = in.readString();
        analysis.samples.DataEntryCorrectionOption[i] = in.readInteger();
        analysis.samples.DataEntryCorrectionOffset[i] = in.readDouble();
        analysis.samples.DataEntryCorrectionOffsetFormat[i] = in.readString();
        analysis.samples.DataEntrySampleSizeTyped[i] = in.readBoolean();
        // The file has no mark for a typed mean: a typed summary was written
        // with a mean of 0 when none was typed.
        analysis.samples.DataEntryMeanTyped[i] =
            analysis.samples.DataEntrySampleSizeTyped[i] && mean != 0.0;
        analysis.samples.DataEntryConfidenceLimitsEntered[i] = in.readBoolean();

        // Both samples share the four tables, so sample 1 sets their size and sample 2 enlarges
        // them if it has more rows, keeping the cells just read. Counts of 5 and 8 give a redim to
        // 5 and then a resize to 8; counts of 8 and 5 need no second step.
        if (i == 1 && n[1] > 0) {
            for (TextTable2* cells : sampleCells(analysis))
                cells->redim(2, n[1]);
        } else if (i == 2 && n[2] > n[1]) {
            for (TextTable2* cells : sampleCells(analysis))
                cells->resizeKeep(2, n[2]);
        }
        // A typed sample has no cells in the file, whatever its row count says. Looping here would
        // read the items that follow as cells.
        if (!analysis.samples.DataEntrySampleSizeTyped[i]) {
            r.check(n[i], "a sample row count", INT32_MIN, FileBounds::kIntegerCount, 4 * 2);
            for (int k = 1; k <= n[i]; ++k) {
                for (TextTable2* cells : sampleCells(analysis))
                    cells->at(i, k) = regionalFormNumberText(in.readString());
            }
        }
        // Files up to 1.16 lack these two items and files up to 1.17 also lack the flag after
        // them; the fields then keep their earlier values.
        if (fileVersionAbove(analysis, 1.16f)) {
            analysis.samples.DataEntryEffectivePopulation[i] = in.readLong();
            analysis.samples.DataEntryDistributionUncertainty[i] = in.readDouble();
        }
        if (fileVersionAbove(analysis, 1.17f))
            analysis.samples.DataEntryTStatisticEntered[i] = in.readBoolean();
    }

    // Older files were read with the two display formats the other way round;
    // a current file takes them in the order they were written.
    readHistogram(
        r, analysis,
        current ? analysis.samples.DataEntryMTEFormat : analysis.samples.DataEntrySUFormat, 1,
        analysis.samples.MTEHistogramLabels, analysis.samples.MTEHistogramValues);
    // The exchange concerns the format alone. In a file of version 1.38 the first histogram's
    // format goes to DataEntrySUFormat, yet its labels and values still go to the MTE lists, and
    // the second histogram does the reverse.
    readHistogram(
        r, analysis,
        current ? analysis.samples.DataEntrySUFormat : analysis.samples.DataEntryMTEFormat, 2,
        analysis.samples.SUHistogramLabels, analysis.samples.SUHistogramValues);

    for (int j = 1; j <= 2; ++j) {
        analysis.samples.DataEntryOverride[j] = in.readBoolean();
        analysis.samples.DataEntrySampleSize[j] = in.readLong();
        analysis.samples.DataEntryUseComputedValue[j - 1] = in.readBoolean();
        analysis.samples.DataEntryIncludeOffset[j - 1] = in.readBoolean();
        // Files up to version 1.28 hold no sign, so nothing is read and no offset is changed for
        // them.
        if (fileVersionAbove(analysis, 1.28f)) {
            analysis.records.ParameterBiasSign[j - 1] = in.readInteger();
            // Files before the current version kept the offset of a
            // subtracted bias with the other sign; a current file holds it as
            // it is used.
            if (!current && analysis.records.ParameterBiasSign[j - 1] < 0) {
                // The sign's slot 0 belongs to the subject parameter and slot 1 to the measuring
                // one. The offset must already be in the record: in a file of version 1.30, a sign
                // of -1 turns a BiasOffset of 0.5 into -0.5, while a positive sign leaves it
                // alone.
                ParameterRecord& p = analysis.records.parameter(j == 1 ? ParameterSide::Subject
                                                                       : ParameterSide::Measuring);
                p.BiasOffset = -p.BiasOffset;
            }
        }
    }
    // Files before 1.15 have these two settings in the opposite order. The exchange waits until
    // the loop has read both slots; done inside it, the second pass would overwrite a value
    // already moved.
    if (fileVersionBelow(analysis, 1.15f)) {
        std::swap(analysis.samples.DataEntryIncludeOffset[0],
                  analysis.samples.DataEntryIncludeOffset[1]);
        std::swap(analysis.samples.DataEntryUseComputedValue[0],
                  analysis.samples.DataEntryUseComputedValue[1]);
    }
}
