#include "document/sections/ReportAndSamplesSection.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "document/records/RecordForms.h"
#include "document/sections/SectionReader.h"
#include "model/State.h"
#include "platform/ItemNotation.h"

namespace {

constexpr float kCurrentVersion = 1.39f;

// The cover's texts and switches in file order; a null text pointer is a
// switch, a null switch pointer a text.
struct CoverEntry {
    QString* text;
    qint16* flag;
};

std::array<CoverEntry, 16> coverEntries() {
    return {{{&ReportTitle, nullptr},
             {nullptr, &ShowReportTitle},
             {&ReportOrganization, nullptr},
             {nullptr, &ShowOrganization},
             {&ReportLocation, nullptr},
             {&ReportSubmitter, nullptr},
             {nullptr, &ShowSignatures[0]},
             {&ReportSubmitterTitle, nullptr},
             {&ReportSubmitterOrg, nullptr},
             {&ReportSubmitterDate, nullptr},
             {&ReportApprover, nullptr},
             {nullptr, &ShowSignatures[1]},
             {&ReportApproverTitle, nullptr},
             {&ReportApproverOrg, nullptr},
             {&ReportApproverDate, nullptr},
             {nullptr, &ShowFileName}}};
}

template <class Io>
void mainTableRows(Io& io) {
    for (int r = 0; r <= 12; ++r) {
        io.integer(ErrorSourceStdUncertaintyDigits[r]);
        io.integer(ErrorSourceStdUncertaintyPrecision[r]);
        io.integer(ErrorSourceLimitsDigits[r]);
        io.integer(ErrorSourceLimitsPrecision[r]);
        io.integer(ErrorSourceConfidenceDigits[r]);
        io.integer(ErrorSourceConfidencePrecision[r]);
        io.dbl(ErrorSourceLimits[r]);
        io.str(ErrorSourceLimitsFormat[r]);
        io.str(ErrorSourceUnits[r]);
        io.dbl(ErrorSourceConfidence[r]);
        io.str(ErrorSourceConfidenceFormat[r]);
        io.dbl(ErrorSourceStdUncertainty[r]);
        io.str(ErrorSourceStdUncertaintyFormat[r]);
        io.integer(ErrorSourcePrecisionSet[r]);
    }
}

// Records 1 to 16 of a sample: the statistics and options.
template <class Io>
void sampleStatistics(Io& io, int p) {
    io.dbl(DataEntryStdUncertainty[p]);
    io.str(DataEntryMeasurementUnits[p]);
    io.str(DataEntryDeviationUnits[p]);
    io.str(DataEntryDataFormat[p]);
    io.dbl(DataEntryTStatistic[p]);
    io.integer(DataEntryGridOption1[p]);
    io.integer(DataEntryGridOption2[p]);
    io.integer(DataEntryHistogramOfDeviations[p]);
    io.integer(DataEntryUseMeanUncertainty[p]);
}

std::array<TextTable2*, 4> sampleCells() {
    return {&DataEntryMeasuredValues, &DataEntryDeviations, &DataEntryStdDeviations,
            &DataEntryCellCounts};
}

void writeHistogram(ItemWriter& out, const QString& format, int p, const TextTriple& labels,
                    const SingleList& values) {
    out.lineString(format);
    const qint16 columns = DataEntryColumnCount[p];
    out.lineInteger(columns);
    out.putString(labels[0]).putString(labels[1]).putString(labels[2]).endLine();
    if (columns > 0 && columns > values.size() - 1)
        throw std::out_of_range("A histogram has fewer values than columns.");
    for (int c = 1; c <= columns; ++c)
        out.lineSingle(values[c]);
}

void readHistogram(SectionReader& r, QString& format, int p, TextTriple& labels,
                   SingleList& values) {
    ItemReader& in = r.in();
    format = in.readString();
    const qint16 columns = r.count("a histogram column count", -1, 32767, 2);
    DataEntryColumnCount[p] = columns;
    values = SingleList(columns + 1);
    for (QString& l : labels)
        l = in.readString();
    for (int c = 1; c <= columns; ++c)
        values[c] = in.readSingle();
}

}  // namespace

void writeReportCoverAndMainTable(ItemWriter& out) {
    out.putBoolean(SUParameter.CoverageFactorEntered)
        .putBoolean(MTEParameter.CoverageFactorEntered)
        .endLine();
    // The user-defined result flag shares its array with the equipment list's
    // row count; two reserved items follow.
    out.putInteger(EquipmentListCount[1]).putInteger(0).putDouble(0.0).endLine();
    for (const CoverEntry& e : coverEntries()) {
        if (e.text)
            WriteCountedString(*e.text, out);
        else
            out.lineInteger(*e.flag);
    }
    out.putDouble(TestProcessUncertainty)
        .putInteger(TestProcessUncertaintyIsTotal ? -1 : 0)
        .endLine();
    out.putDouble(TestProcessLimits).putString(TestProcessLimitsFormat).endLine();
    out.putDouble(TotalConfidence).putString(TotalConfidenceFormat).endLine();
    SectionWrite io{out};
    mainTableRows(io);
}

void readReportCoverAndMainTable(SectionReader& r) {
    ItemReader& in = r.in();
    SUParameter.CoverageFactorEntered = in.readBoolean();
    MTEParameter.CoverageFactorEntered = in.readBoolean();
    EquipmentListCount[1] = in.readInteger();
    in.readInteger();
    in.readInteger();
    for (const CoverEntry& e : coverEntries()) {
        if (e.text)
            *e.text = ReadCountedString(in);
        else if (e.flag != &ShowFileName || fileVersionAbove(1.31f))
            *e.flag = in.readInteger();
    }
    TestProcessUncertainty = in.readDouble();
    TestProcessUncertaintyIsTotal = in.readInteger() != 0;
    TestProcessLimits = in.readDouble();
    TestProcessLimitsFormat = in.readString();
    TotalConfidence = in.readDouble();
    TotalConfidenceFormat = in.readString();
    SectionRead io{in};
    mainTableRows(io);
}

void writeRandomSamples(ItemWriter& out) {
    SectionWrite io{out};
    for (int p = 1; p <= 2; ++p) {
        out.lineInteger(DataEntryMode[p]);
        out.lineDouble(DataEntrySampleCount[p]);
        const qint32 rows = DataEntryComputedCount[p];
        out.lineLong(rows);
        out.lineDouble(DataEntrySampleMean[p]);
        sampleStatistics(io, p);
        out.putDouble(DataEntryCorrectionFactor[p])
            .putString(DataEntryCorrectionFactorFormat[p])
            .endLine();
        out.lineInteger(DataEntryCorrectionOption[p]);
        out.putDouble(DataEntryCorrectionOffset[p])
            .putString(DataEntryCorrectionOffsetFormat[p])
            .endLine();
        out.lineBoolean(DataEntrySampleSizeTyped[p]);
        out.lineBoolean(DataEntryConfidenceLimitsEntered[p]);
        if (!DataEntrySampleSizeTyped[p]) {
            if (rows > FileBounds::kIntegerCount)
                throw std::out_of_range("A sample has more rows than a file can hold.");
            for (int k = 1; k <= rows; ++k) {
                for (TextTable2* cells : sampleCells())
                    out.lineString(cells->at(p, k));
            }
        }
        out.lineLong(DataEntryEffectivePopulation[p]);
        out.lineDouble(DataEntryDistributionUncertainty[p]);
        out.lineBoolean(DataEntryTStatisticEntered[p]);
    }
    writeHistogram(out, DataEntryMTEFormat, 1, MTEHistogramLabels, MTEHistogramValues);
    writeHistogram(out, DataEntrySUFormat, 2, SUHistogramLabels, SUHistogramValues);
    for (int p = 1; p <= 2; ++p) {
        out.lineBoolean(DataEntryOverride[p]);
        out.lineLong(DataEntrySampleSize[p]);
        out.lineBoolean(DataEntryUseComputedValue[p - 1]);
        out.lineBoolean(DataEntryIncludeOffset[p - 1]);
        out.lineInteger(ParameterBiasSign[p - 1]);
    }
}

void readRandomSamples(SectionReader& r) {
    ItemReader& in = r.in();
    SectionRead io{in};
    const bool current = !fileVersionBelow(kCurrentVersion);
    qint32 n[3] = {0, 0, 0};
    for (int i = 1; i <= 2; ++i) {
        DataEntryMode[i] = in.readInteger();
        DataEntrySampleCount[i] = in.readDouble();
        if (fileVersionAbove(1.12f)) {
            DataEntryComputedCount[i] = in.readLong();
            n[i] = DataEntryComputedCount[i];
        } else {
            // The nearest whole number, a half to the even one.
            const double whole = std::nearbyint(DataEntrySampleCount[i]);
            if (!(whole >= INT32_MIN && whole <= INT32_MAX))
                in.fail(ItemReader::kOverflow, QStringLiteral("sample count out of range"));
            n[i] = static_cast<qint32>(whole);
        }
        r.check(n[i], "a sample row count", INT32_MIN, FileBounds::kIntegerCount, 0);
        double mean = in.readDouble();
        // Older files were read with the mean moved off zero; a current file
        // keeps the mean it holds.
        if (!current)
            mean += mean > 0 ? 1e-17 : -1e-17;
        DataEntrySampleMean[i] = mean;
        sampleStatistics(io, i);
        DataEntryCorrectionFactor[i] = in.readDouble();
        DataEntryCorrectionFactorFormat[i] = in.readString();
        DataEntryCorrectionOption[i] = in.readInteger();
        DataEntryCorrectionOffset[i] = in.readDouble();
        DataEntryCorrectionOffsetFormat[i] = in.readString();
        DataEntrySampleSizeTyped[i] = in.readBoolean();
        DataEntryConfidenceLimitsEntered[i] = in.readBoolean();

        if (i == 1 && n[1] > 0) {
            for (TextTable2* cells : sampleCells())
                cells->redim(2, n[1]);
        } else if (i == 2 && n[2] > n[1]) {
            for (TextTable2* cells : sampleCells())
                cells->resizeKeep(2, n[2]);
        }
        if (!DataEntrySampleSizeTyped[i]) {
            r.check(n[i], "a sample row count", INT32_MIN, FileBounds::kIntegerCount, 4 * 2);
            for (int k = 1; k <= n[i]; ++k) {
                for (TextTable2* cells : sampleCells())
                    cells->at(i, k) = in.readString();
            }
        }
        if (fileVersionAbove(1.16f)) {
            DataEntryEffectivePopulation[i] = in.readLong();
            DataEntryDistributionUncertainty[i] = in.readDouble();
        }
        if (fileVersionAbove(1.17f))
            DataEntryTStatisticEntered[i] = in.readBoolean();
    }

    // Older files were read with the two display formats the other way round;
    // a current file takes them in the order they were written.
    readHistogram(r, current ? DataEntryMTEFormat : DataEntrySUFormat, 1, MTEHistogramLabels,
                  MTEHistogramValues);
    readHistogram(r, current ? DataEntrySUFormat : DataEntryMTEFormat, 2, SUHistogramLabels,
                  SUHistogramValues);

    for (int j = 1; j <= 2; ++j) {
        DataEntryOverride[j] = in.readBoolean();
        DataEntrySampleSize[j] = in.readLong();
        DataEntryUseComputedValue[j - 1] = in.readBoolean();
        DataEntryIncludeOffset[j - 1] = in.readBoolean();
        if (fileVersionAbove(1.28f)) {
            ParameterBiasSign[j - 1] = in.readInteger();
            // Files before the current version kept the offset of a
            // subtracted bias with the other sign; a current file holds it as
            // it is used.
            if (!current && ParameterBiasSign[j - 1] < 0) {
                ParameterRecord& p = j == 1 ? SUParameter : MTEParameter;
                p.BiasOffset = -p.BiasOffset;
            }
        }
    }
    if (fileVersionBelow(1.15f)) {
        std::swap(DataEntryIncludeOffset[0], DataEntryIncludeOffset[1]);
        std::swap(DataEntryUseComputedValue[0], DataEntryUseComputedValue[1]);
    }
}
