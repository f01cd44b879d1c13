/*
 * Renders the results of an analysis as display texts and writes them in a fixed order, then reads
 * the same texts back into the session without interpreting them. Numbers are formatted on the way
 * out with formats the analysis carries, so a reader needs neither the analysis nor its formats.
 * Row 12 of the main table supplies the totals, and rows 0 to 11 are the sources behind the
 * uncertainty type. The writer and the reader each spell out the entry order, so a change to one
 * must be matched in the other.
 */
#include "document/records/AnalysisSummary.h"

#include <algorithm>

#include "document/records/RecordForms.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// Empty when the total uncertainty is exactly zero. Strictly between 1 and 5000 the stored value
// is shown less one and without decimals, so 13 gives 12, while 5000 already gives the infinity
// sign.
QString degreesOfFreedomText(Analysis& analysis) {
    if (analysis.mainTable.rows[12].ErrorSourceStdUncertainty == 0.0)
        return {};
    const double d = analysis.mainTable.rows[12].ErrorSourceDegFreedom;
    if (d > 1.0 && d < 5000.0)
        return formatNumber(d - 1.0, QStringLiteral("#,##0"));
    return QString(QChar(165));  // the symbol font's infinity sign
}

}  // namespace

QString SummaryMeanValue(Session& session, Analysis& analysis) {
    // The decimals are those of the total's format shifted by UnitsDigits: three places and a
    // UnitsDigits of -1 make two. The clamp bounds the share of UnitsDigits, since converting a
    // double beyond the range of int is undefined.
    const double digits =
        DecimalPlacesOf(analysis.mainTable.rows[12].ErrorSourceStdUncertaintyFormat) +
        std::clamp(analysis.records.SUParameter.UnitsDigits, -1000.0, 1000.0);
    // A format that cannot be made is told to the user; the save goes on.
    const QString format = DecimalFormat(static_cast<int>(digits));
    double value = 0.0;
    switch (analysis.mainTable.MeanOption[0]) {
        case 3:
            value = analysis.mainTable.UseEstimatedValue ? session.SmpcEstimatedValue : 0.0;
            break;
        case 1:
        case 2: {
            // The mean, offset and factor arrays are indexed by the option itself, but
            // DataEntryIncludeOffset counts from zero: option 2 reads element 2 of the former and
            // element 1 of the latter.
            const int s = analysis.mainTable.MeanOption[0];
            value = analysis.samples.DataEntrySampleMean[s] +
                    analysis.samples.DataEntryCorrectionOffset[s];
            if (analysis.samples.DataEntryIncludeOffset[s - 1])
                value += analysis.samples.DataEntryCorrectionFactor[s];
            break;
        }
        // Options other than 1, 2 and 3 end here, an unexpected number included.
        default:
            value = analysis.root.UserComputedValue;
    }
    return formatNumber(value, format);
}

QString SummaryUncertaintyType(Session& session, Analysis& analysis) {
    // Written as a negated comparison so that a NaN total also gives the empty text; the row test
    // in the loop below works the same way.
    if (!(analysis.mainTable.rows[12].ErrorSourceStdUncertainty > 0.0))
        return {};
    int counted = 0;
    bool anyA = false, anyB = false, anyAB = false;
    for (int r = 0; r <= 11; ++r) {
        if (!(analysis.mainTable.rows[r].ErrorSourceStdUncertainty > 0.0) ||
            !analysis.mainTable.rows[r].IncludeInTotal)
            continue;
        if (analysis.mainTable.MeasurementConfiguration == QStringLiteral("MTE") && r == 2)
            continue;
        if (analysis.mainTable.MeasurementConfiguration == QStringLiteral("SU") && r == 3)
            continue;
        // Counting the rows keeps "no source included" (empty text) apart from "sources included,
        // none of type A" (B).
        ++counted;
        const QString& t = session.ComponentUncertaintyType[r];
        anyA = anyA || t == QStringLiteral("A");
        anyB = anyB || t == QStringLiteral("B");
        anyAB = anyAB || t == QStringLiteral("A,B");
    }
    if (counted == 0)
        return {};
    if (anyAB)
        return QStringLiteral("A,B");
    // Reached only when some row counted and none was "A,B". A row whose type is none of the three
    // texts therefore also ends as B if no A is present.
    if (!anyA)
        return QStringLiteral("B");
    if (anyB)
        return QStringLiteral("A,B");
    return QStringLiteral("A");
}

// Five counted strings come first, then ten plain string lines, which is the sequence
// ReadAnalysisSummary expects. Nothing labels the entries, so one inserted or moved here alone
// would shift those after it into the wrong fields.
void WriteAnalysisSummary(ItemWriter& out, Session& session, Analysis& analysis) {
    WriteCountedString(session.ParameterItem[ParameterSide::Subject].Manufacturer, out);
    WriteCountedString(session.ParameterItem[ParameterSide::Subject].ModelNumber, out);
    WriteCountedString(analysis.records.SUParameter.ParameterName, out);
    WriteCountedString(analysis.records.SUParameter.Qualifier1, out);
    WriteCountedString(analysis.records.SUParameter.Qualifier2, out);
    out.lineString(analysis.records.MeasurementArea);
    out.lineString(formatNumber(analysis.records.SUParameter.NominalValue,
                                analysis.records.SUParameter.NominalValueFormat));
    out.lineString(analysis.records.SUParameter.NominalUnits);
    out.lineString(analysis.records.SUParameter.OffsetUnits);
    out.lineString(SummaryMeanValue(session, analysis));
    out.lineString(SummaryUncertaintyType(session, analysis));
    out.lineString(formatNumber(analysis.mainTable.rows[12].ErrorSourceStdUncertainty,
                                analysis.mainTable.rows[12].ErrorSourceStdUncertaintyFormat));
    out.lineString(
        formatNumber(analysis.mainTable.TotalConfidence, analysis.mainTable.TotalConfidenceFormat));
    out.lineString(formatNumber(session.TotalErrorLimits,
                                analysis.mainTable.rows[12].ErrorSourceLimitsFormat));
    out.lineString(degreesOfFreedomText(analysis));
}

void ReadAnalysisSummary(ItemReader& in, Session& session) {
    AnalysisSummaryRecord s;
    s.Manufacturer = ReadCountedString(in);
    s.Model = ReadCountedString(in);
    s.ParameterName = ReadCountedString(in);
    s.Qualifier1 = ReadCountedString(in);
    s.Qualifier2 = ReadCountedString(in);
    for (QString* f : {&s.MeasurementArea, &s.NominalValue, &s.NominalUnits, &s.OffsetUnits,
                       &s.MeanValue, &s.UncertaintyType, &s.StdUncertainty, &s.ConfidenceLevel,
                       &s.ErrorLimits, &s.DegreesOfFreedom}) {
        *f = in.readString();
    }
    // Assigned only after the last entry has been read, so an exception on the way leaves the
    // session's earlier summary whole.
    session.AnalysisSummary = s;
}
