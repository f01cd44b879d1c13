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

std::array<CoverEntry, 16> coverEntries(Analysis& analysis) {
    return {{{&analysis.ReportTitle, nullptr},
             {nullptr, &analysis.ShowReportTitle},
             {&analysis.ReportOrganization, nullptr},
             {nullptr, &analysis.ShowOrganization},
             {&analysis.ReportLocation, nullptr},
             {&analysis.ReportSubmitter, nullptr},
             {nullptr, &analysis.ShowSignatures[0]},
             {&analysis.ReportSubmitterTitle, nullptr},
             {&analysis.ReportSubmitterOrg, nullptr},
             {&analysis.ReportSubmitterDate, nullptr},
             {&analysis.ReportApprover, nullptr},
             {nullptr, &analysis.ShowSignatures[1]},
             {&analysis.ReportApproverTitle, nullptr},
             {&analysis.ReportApproverOrg, nullptr},
             {&analysis.ReportApproverDate, nullptr},
             {nullptr, &analysis.ShowFileName}}};
}

template <class Io>
void mainTableRows(Io& io, Analysis& analysis) {
    for (int r = 0; r <= 12; ++r) {
        io.integer(analysis.ErrorSourceStdUncertaintyDigits[r]);
        io.integer(analysis.ErrorSourceStdUncertaintyPrecision[r]);
        io.integer(analysis.ErrorSourceLimitsDigits[r]);
        io.integer(analysis.ErrorSourceLimitsPrecision[r]);
        io.integer(analysis.ErrorSourceConfidenceDigits[r]);
        io.integer(analysis.ErrorSourceConfidencePrecision[r]);
        io.dbl(analysis.ErrorSourceLimits[r]);
        io.str(analysis.ErrorSourceLimitsFormat[r]);
        io.str(analysis.ErrorSourceUnits[r]);
        io.dbl(analysis.ErrorSourceConfidence[r]);
        io.str(analysis.ErrorSourceConfidenceFormat[r]);
        io.dbl(analysis.ErrorSourceStdUncertainty[r]);
        io.str(analysis.ErrorSourceStdUncertaintyFormat[r]);
        io.integer(analysis.ErrorSourcePrecisionSet[r]);
    }
}

// Records 1 to 16 of a sample: the statistics and options.
template <class Io>
void sampleStatistics(Io& io, Analysis& analysis, int p) {
    io.dbl(analysis.DataEntryStdUncertainty[p]);
    io.str(analysis.DataEntryMeasurementUnits[p]);
    io.str(analysis.DataEntryDeviationUnits[p]);
    io.str(analysis.DataEntryDataFormat[p]);
    io.dbl(analysis.DataEntryTStatistic[p]);
    io.integer(analysis.DataEntryGridOption1[p]);
    io.integer(analysis.DataEntryGridOption2[p]);
    io.integer(analysis.DataEntryHistogramOfDeviations[p]);
    io.integer(analysis.DataEntryUseMeanUncertainty[p]);
}

std::array<TextTable2*, 4> sampleCells(Analysis& analysis) {
    return {&analysis.DataEntryMeasuredValues, &analysis.DataEntryDeviations,
            &analysis.DataEntryStdDeviations, &analysis.DataEntryCellCounts};
}

void writeHistogram(ItemWriter& out, Analysis& analysis, const QString& format, int p,
                    const TextTriple& labels, const SingleList& values) {
    out.lineString(format);
    const qint16 columns = analysis.DataEntryColumnCount[p];
    out.lineInteger(columns);
    out.putString(labels[0]).putString(labels[1]).putString(labels[2]).endLine();
    if (columns > 0 && columns > values.size() - 1)
        throw std::out_of_range("A histogram has fewer values than columns.");
    for (int c = 1; c <= columns; ++c)
        out.lineSingle(values[c]);
}

void readHistogram(SectionReader& r, Analysis& analysis, QString& format, int p, TextTriple& labels,
                   SingleList& values) {
    ItemReader& in = r.in();
    format = in.readString();
    const qint16 columns = r.count("a histogram column count", -1, 32767, 2);
    analysis.DataEntryColumnCount[p] = columns;
    values = SingleList(columns + 1);
    for (QString& l : labels)
        l = in.readString();
    for (int c = 1; c <= columns; ++c)
        values[c] = in.readSingle();
}

}  // namespace

void writeReportCoverAndMainTable(ItemWriter& out, Analysis& analysis) {
    out.putBoolean(analysis.SUParameter.CoverageFactorEntered)
        .putBoolean(analysis.MTEParameter.CoverageFactorEntered)
        .endLine();
    // The user-defined result flag shares its array with the equipment list's
    // row count; two reserved items follow.
    out.putInteger(analysis.EquipmentListCount[1]).putInteger(0).putDouble(0.0).endLine();
    for (const CoverEntry& e : coverEntries(analysis)) {
        if (e.text)
            WriteCountedString(*e.text, out);
        else
            out.lineInteger(*e.flag);
    }
    out.putDouble(analysis.TestProcessUncertainty)
        .putInteger(analysis.TestProcessUncertaintyIsTotal ? -1 : 0)
        .endLine();
    out.putDouble(analysis.TestProcessLimits).putString(analysis.TestProcessLimitsFormat).endLine();
    out.putDouble(analysis.TotalConfidence).putString(analysis.TotalConfidenceFormat).endLine();
    SectionWrite io{out};
    mainTableRows(io, analysis);
}

void readReportCoverAndMainTable(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    analysis.SUParameter.CoverageFactorEntered = in.readBoolean();
    analysis.MTEParameter.CoverageFactorEntered = in.readBoolean();
    analysis.EquipmentListCount[1] = in.readInteger();
    in.readInteger();
    in.readInteger();
    for (const CoverEntry& e : coverEntries(analysis)) {
        if (e.text)
            *e.text = ReadCountedString(in);
        else if (e.flag != &analysis.ShowFileName || fileVersionAbove(analysis, 1.31f))
            *e.flag = in.readInteger();
    }
    readTestProcessFigures(in, analysis);
    SectionRead io{in, analysis};
    mainTableRows(io, analysis);
}

void writeRandomSamples(ItemWriter& out, Analysis& analysis) {
    SectionWrite io{out};
    for (int p = 1; p <= 2; ++p) {
        out.lineInteger(analysis.DataEntryMode[p]);
        out.lineDouble(analysis.DataEntrySampleCount[p]);
        const qint32 rows = analysis.DataEntryComputedCount[p];
        out.lineLong(rows);
        out.lineDouble(analysis.DataEntrySampleMean[p]);
        sampleStatistics(io, analysis, p);
        out.putDouble(analysis.DataEntryCorrectionFactor[p])
            .putString(analysis.DataEntryCorrectionFactorFormat[p])
            .endLine();
        out.lineInteger(analysis.DataEntryCorrectionOption[p]);
        out.putDouble(analysis.DataEntryCorrectionOffset[p])
            .putString(analysis.DataEntryCorrectionOffsetFormat[p])
            .endLine();
        out.lineBoolean(analysis.DataEntrySampleSizeTyped[p]);
        out.lineBoolean(analysis.DataEntryConfidenceLimitsEntered[p]);
        if (!analysis.DataEntrySampleSizeTyped[p]) {
            if (rows > FileBounds::kIntegerCount)
                throw std::out_of_range("A sample has more rows than a file can hold.");
            for (int k = 1; k <= rows; ++k) {
                for (TextTable2* cells : sampleCells(analysis))
                    out.lineString(cells->at(p, k));
            }
        }
        out.lineLong(analysis.DataEntryEffectivePopulation[p]);
        out.lineDouble(analysis.DataEntryDistributionUncertainty[p]);
        out.lineBoolean(analysis.DataEntryTStatisticEntered[p]);
    }
    writeHistogram(out, analysis, analysis.DataEntryMTEFormat, 1, analysis.MTEHistogramLabels,
                   analysis.MTEHistogramValues);
    writeHistogram(out, analysis, analysis.DataEntrySUFormat, 2, analysis.SUHistogramLabels,
                   analysis.SUHistogramValues);
    for (int p = 1; p <= 2; ++p) {
        out.lineBoolean(analysis.DataEntryOverride[p]);
        out.lineLong(analysis.DataEntrySampleSize[p]);
        out.lineBoolean(analysis.DataEntryUseComputedValue[p - 1]);
        out.lineBoolean(analysis.DataEntryIncludeOffset[p - 1]);
        out.lineInteger(analysis.ParameterBiasSign[p - 1]);
    }
}

void readRandomSamples(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    SectionRead io{in, analysis};
    const bool current = !fileVersionBelow(analysis, kCurrentVersion);
    qint32 n[3] = {0, 0, 0};
    for (int i = 1; i <= 2; ++i) {
        analysis.DataEntryMode[i] = in.readInteger();
        analysis.DataEntrySampleCount[i] = in.readDouble();
        if (fileVersionAbove(analysis, 1.12f)) {
            analysis.DataEntryComputedCount[i] = in.readLong();
            n[i] = analysis.DataEntryComputedCount[i];
        } else {
            // The nearest whole number, a half to the even one.
            const double whole = std::nearbyint(analysis.DataEntrySampleCount[i]);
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
        analysis.DataEntrySampleMean[i] = mean;
        sampleStatistics(io, analysis, i);
        analysis.DataEntryCorrectionFactor[i] = in.readDouble();
        analysis.DataEntryCorrectionFactorFormat[i] = in.readString();
        analysis.DataEntryCorrectionOption[i] = in.readInteger();
        analysis.DataEntryCorrectionOffset[i] = in.readDouble();
        analysis.DataEntryCorrectionOffsetFormat[i] = in.readString();
        analysis.DataEntrySampleSizeTyped[i] = in.readBoolean();
        // The file has no mark for a typed mean: a typed summary was written
        // with a mean of 0 when none was typed.
        analysis.DataEntryMeanTyped[i] = analysis.DataEntrySampleSizeTyped[i] && mean != 0.0;
        analysis.DataEntryConfidenceLimitsEntered[i] = in.readBoolean();

        if (i == 1 && n[1] > 0) {
            for (TextTable2* cells : sampleCells(analysis))
                cells->redim(2, n[1]);
        } else if (i == 2 && n[2] > n[1]) {
            for (TextTable2* cells : sampleCells(analysis))
                cells->resizeKeep(2, n[2]);
        }
        if (!analysis.DataEntrySampleSizeTyped[i]) {
            r.check(n[i], "a sample row count", INT32_MIN, FileBounds::kIntegerCount, 4 * 2);
            for (int k = 1; k <= n[i]; ++k) {
                for (TextTable2* cells : sampleCells(analysis))
                    cells->at(i, k) = in.readString();
            }
        }
        if (fileVersionAbove(analysis, 1.16f)) {
            analysis.DataEntryEffectivePopulation[i] = in.readLong();
            analysis.DataEntryDistributionUncertainty[i] = in.readDouble();
        }
        if (fileVersionAbove(analysis, 1.17f))
            analysis.DataEntryTStatisticEntered[i] = in.readBoolean();
    }

    // Older files were read with the two display formats the other way round;
    // a current file takes them in the order they were written.
    readHistogram(r, analysis, current ? analysis.DataEntryMTEFormat : analysis.DataEntrySUFormat,
                  1, analysis.MTEHistogramLabels, analysis.MTEHistogramValues);
    readHistogram(r, analysis, current ? analysis.DataEntrySUFormat : analysis.DataEntryMTEFormat,
                  2, analysis.SUHistogramLabels, analysis.SUHistogramValues);

    for (int j = 1; j <= 2; ++j) {
        analysis.DataEntryOverride[j] = in.readBoolean();
        analysis.DataEntrySampleSize[j] = in.readLong();
        analysis.DataEntryUseComputedValue[j - 1] = in.readBoolean();
        analysis.DataEntryIncludeOffset[j - 1] = in.readBoolean();
        if (fileVersionAbove(analysis, 1.28f)) {
            analysis.ParameterBiasSign[j - 1] = in.readInteger();
            // Files before the current version kept the offset of a
            // subtracted bias with the other sign; a current file holds it as
            // it is used.
            if (!current && analysis.ParameterBiasSign[j - 1] < 0) {
                ParameterRecord& p = j == 1 ? analysis.SUParameter : analysis.MTEParameter;
                p.BiasOffset = -p.BiasOffset;
            }
        }
    }
    if (fileVersionBelow(analysis, 1.15f)) {
        std::swap(analysis.DataEntryIncludeOffset[0], analysis.DataEntryIncludeOffset[1]);
        std::swap(analysis.DataEntryUseComputedValue[0], analysis.DataEntryUseComputedValue[1]);
    }
}
