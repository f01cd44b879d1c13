/*
 * Reads the main table, samples and environment parts of an older file into the analysis, and
 * fills in what current analyses expect but older files lack, such as resolution increments and
 * typed-in flags. The two entry functions at the end set the order of the items; the helpers take
 * their items from the same reader and cannot be swapped. Main rows of files before 1.09 are read
 * under their older numbers and then moved, or mapped one by one for the include flags. Discarded
 * items are still read, to keep the position right.
 */
#include <algorithm>
#include <cmath>

#include "document/legacy/ObsoleteSections.h"
#include "document/sections/SectionReader.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// The nearest whole number, a half to the even neighbour, within lo..hi.
qint64 wholeNumber(ItemReader& in, double v, qint64 lo, qint64 hi) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double w = std::nearbyint(v);
    // Written as a negated test so that a NaN, for which both comparisons are false, also ends in
    // the overflow failure.
    if (!(w >= double(lo) && w <= double(hi)))
        in.fail(ItemReader::kOverflow, QStringLiteral("Overflow"));
    return qint64(w);
}

// The resolution flags, increment and increment format that the older
// resolution items imply.
void deriveResolution(ParameterRecord& p, float digits) {
    // A type other than 0 means that the resolution was given as such; type 0 means that an
    // increment was entered. Only one of the two flags is raised, and the other is not cleared.
    if (p.ResolutionType != 0)
        p.ResolutionDefined = true;
    else
        p.ResolutionIncrementEntered = true;
    // The limit is half of the increment: a limit of 0.005 gives an increment of 0.01.
    p.ResolutionIncrement = 2.0 * p.ResolutionLimit;
    // One decimal less than the digits, and at least none: 3 digits give 2 decimals, 0 digits give
    // 0. The subtraction comes before the rounding, which is why the unrounded figure is passed
    // in: 2.5 gives 1.5 and so 2, where rounding first would give 1.
    const int n = std::max(0, int(std::nearbyint(double(digits) - 1.0)));
    // Too many decimals are told to the user; the read itself goes on.
    p.ResolutionIncrementFormat = DecimalFormat(n);
}

// Hands the digits back unrounded as well, since deriveResolution needs them in that form after
// the other record's items have been read.
void readResolution(ItemReader& in, ParameterRecord& p, float& digits) {
    digits = in.readSingle();
    const double whole = std::nearbyint(double(digits));
    // Digits outside the 16-bit range are held at its ends and do not stop the read: 40000 is
    // stored as 32767.
    p.ResolutionDigits = qint16(std::clamp(whole, -32768.0, 32767.0));
    p.ResolutionLimit = in.readDouble();
    p.ResolutionType = in.readInteger();
}

bool coverageFactorEntered(double entry) {
    // The fraction is cut off after taking 0.2 away, so an entry of 1.0 leaves 0.8 and counts as
    // not entered, and so does 0, while 1.96 leaves 1.76, cut to 1, and counts as entered.
    return std::trunc(entry - 0.2) != 0.0;
}

// Reads one row in the file's order, which differs between the halves: the digit settings go
// standard uncertainty, limits, confidence, but the values go limits, confidence, standard
// uncertainty.
void readDisplayRow(ItemReader& in, Analysis& analysis, int r) {
    analysis.mainTable.rows[r].ErrorSourceStdUncertaintyDigits = in.readInteger();
    analysis.mainTable.rows[r].ErrorSourceStdUncertaintyPrecision = in.readInteger();
    analysis.mainTable.rows[r].ErrorSourceLimitsDigits = in.readInteger();
    analysis.mainTable.rows[r].ErrorSourceLimitsPrecision = in.readInteger();
    analysis.mainTable.rows[r].ErrorSourceConfidenceDigits = in.readInteger();
    analysis.mainTable.rows[r].ErrorSourceConfidencePrecision = in.readInteger();
    analysis.mainTable.rows[r].ErrorSourceLimits = in.readDouble();
    analysis.mainTable.rows[r].ErrorSourceLimitsFormat = in.readString();
    analysis.mainTable.rows[r].ErrorSourceUnits = in.readString();
    analysis.mainTable.rows[r].ErrorSourceConfidence = in.readDouble();
    analysis.mainTable.rows[r].ErrorSourceConfidenceFormat = in.readString();
    analysis.mainTable.rows[r].ErrorSourceStdUncertainty = in.readDouble();
    analysis.mainTable.rows[r].ErrorSourceStdUncertaintyFormat = in.readString();
    analysis.mainTable.rows[r].ErrorSourcePrecisionSet = in.readInteger();
}

// Moves one field at a time, so the list must match what readDisplayRow fills: a field read there
// and left out here would stay under its older row number.
void moveDisplayRowsToCurrentOrder(Analysis& analysis) {
    moveToCurrentRows(analysis.mainTable, &ErrorSourceRow::ErrorSourceLimits, true);
    moveToCurrentRows(analysis.mainTable, &ErrorSourceRow::ErrorSourceLimitsPrecision, false);
    moveToCurrentRows(analysis.mainTable, &ErrorSourceRow::ErrorSourceLimitsDigits, false);
    moveToCurrentRows(analysis.mainTable, &ErrorSourceRow::ErrorSourceLimitsFormat, false);
    moveToCurrentRows(analysis.mainTable, &ErrorSourceRow::ErrorSourceStdUncertainty, true);
    moveToCurrentRows(analysis.mainTable, &ErrorSourceRow::ErrorSourceStdUncertaintyPrecision,
                      false);
    moveToCurrentRows(analysis.mainTable, &ErrorSourceRow::ErrorSourceStdUncertaintyDigits, false);
    moveToCurrentRows(analysis.mainTable, &ErrorSourceRow::ErrorSourceStdUncertaintyFormat, false);
    moveToCurrentRows(analysis.mainTable, &ErrorSourceRow::ErrorSourceConfidence, true);
    moveToCurrentRows(analysis.mainTable, &ErrorSourceRow::ErrorSourceConfidencePrecision, false);
    moveToCurrentRows(analysis.mainTable, &ErrorSourceRow::ErrorSourceConfidenceDigits, false);
    moveToCurrentRows(analysis.mainTable, &ErrorSourceRow::ErrorSourceConfidenceFormat, false);
    moveToCurrentRows(analysis.mainTable, &ErrorSourceRow::ErrorSourcePrecisionSet, false);
    moveToCurrentRows(analysis.mainTable, &ErrorSourceRow::ErrorSourceUnits, false);
}

// Reads sample k, 1 or 2, into column k of tables that both samples share. Sample 1 must come
// first, because it sizes the tables and sample 2 at most enlarges them.
void readSample(SectionReader& r, Session& session, Analysis& analysis, int k) {
    ItemReader& in = r.in();
    analysis.samples.DataEntrySampleCount[k] = in.readDouble();
    // The count is stored in the file as a double; it is kept as such and also as a rounded 32-bit
    // number for the session and the computed count.
    const qint32 count =
        qint32(wholeNumber(in, analysis.samples.DataEntrySampleCount[k], INT32_MIN, INT32_MAX));
    session.DataEntryDataCount[k] = count;
    analysis.samples.DataEntryComputedCount[k] = count;
    analysis.samples.DataEntrySampleMean[k] = in.readDouble();
    analysis.samples.DataEntryStdUncertainty[k] = in.readDouble();
    analysis.samples.DataEntryMeasurementUnits[k] = in.readString();
    analysis.samples.DataEntryDeviationUnits[k] = in.readString();
    analysis.samples.DataEntryDataFormat[k] = in.readString();
    analysis.samples.DataEntryTStatistic[k] = in.readDouble();
    analysis.samples.DataEntryGridOption1[k] = in.readInteger();
    analysis.samples.DataEntryGridOption2[k] = in.readInteger();
    analysis.samples.DataEntryHistogramOfDeviations[k] = in.readInteger();
    analysis.samples.DataEntryUseMeanUncertainty[k] = in.readInteger();
    analysis.samples.DataEntryCorrectionFactor[k] = in.readDouble();
    analysis.samples.DataEntryCorrectionOption[k] = in.readInteger();

    // Each sample row holds four items.
    const qint16 m =
        qint16(wholeNumber(in, analysis.samples.DataEntrySampleCount[k], -32768, 32767));
    // The row count is narrower than the count above: 40000 fits the 32-bit number but fails the
    // 16-bit conversion before this check. The last argument is four items of two bytes.
    r.check(m, "a sample row count", -32768, 32767, 8);
    // A negative count passes the check but gives no table rows, and the loops below do not run
    // for it.
    const int rows = std::max<int>(0, m);
    TextTable2* cells[] = {
        &analysis.samples.DataEntryMeasuredValues, &analysis.samples.DataEntryDeviations,
        &analysis.samples.DataEntryStdDeviations, &analysis.samples.DataEntryCellCounts};
    // The first sample starts the tables afresh, with columns for both samples.
    if (k == 1) {
        for (TextTable2* t : cells)
            t->redim(2, rows);
    } else if (analysis.samples.DataEntrySampleCount[1] <
               analysis.samples.DataEntrySampleCount[2]) {
        // Enlarged only when sample 2 is the longer one, and with the contents kept, since column
        // 1 is already filled. Counts of 5 and 8 take the tables from 5 to 8 rows; counts of 8 and
        // 5 leave them at 8.
        for (TextTable2* t : cells)
            t->resizeKeep(2, rows);
    }
    double sum = 0.0;
    // The file holds value and deviation together for each row, and the two remaining columns
    // follow as a second block, hence two loops.
    for (int j = 1; j <= m; ++j) {
        analysis.samples.DataEntryMeasuredValues.at(k, j) = regionalFormNumberText(in.readString());
        sum += TextNumber(analysis.samples.DataEntryMeasuredValues.at(k, j));
        analysis.samples.DataEntryDeviations.at(k, j) = regionalFormNumberText(in.readString());
    }
    // A zero sum, as with no rows at all, is taken to mean that the statistics were typed in
    // without data: the size is then marked as typed, and the mean too if it is not 0.
    if (sum == 0.0) {
        analysis.samples.DataEntrySampleSizeTyped[k] = true;
        analysis.samples.DataEntryMeanTyped[k] = analysis.samples.DataEntrySampleMean[k] != 0.0;
    }
    // The older standard-deviation and count columns are not kept.
    for (int j = 1; j <= m; ++j) {
        // Read only to move past them; without these calls the next section would start inside
        // this block.
        in.readDouble();
        in.readDouble();
    }
}

void readHistograms(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    // A count of -1 is allowed and makes an empty list below, because the lists get one entry more
    // than the count.
    analysis.samples.DataEntryColumnCount[1] = r.count("a histogram column count", -1, 32767, 2);
    analysis.samples.DataEntryColumnCount[2] = r.count("a histogram column count", -1, 32767, 2);
    // Entry 0 stays unused so that columns can be counted from 1: three columns make four entries,
    // and 1 to 3 are filled.
    analysis.samples.MTEHistogramValues =
        SingleList(analysis.samples.DataEntryColumnCount[1] + 1, 0.0f);
    analysis.samples.SUHistogramValues =
        SingleList(analysis.samples.DataEntryColumnCount[2] + 1, 0.0f);
    analysis.samples.DataEntryMTEFormat = in.readString();
    analysis.samples.DataEntrySUFormat = in.readString();
    // Before 1.09 the file ends this part here, so the values stay at zero and the labels are not
    // touched.
    if (!versionFrom(analysis, 1.09f))
        return;
    for (int c = 1; c <= analysis.samples.DataEntryColumnCount[1]; ++c)
        analysis.samples.MTEHistogramValues[c] = in.readSingle();
    // The number of labels is not in the file; the length of the label container decides how many
    // texts are taken.
    for (QString& l : analysis.samples.MTEHistogramLabels)
        l = in.readString();
    for (int c = 1; c <= analysis.samples.DataEntryColumnCount[2]; ++c)
        analysis.samples.SUHistogramValues[c] = in.readSingle();
    for (QString& l : analysis.samples.SUHistogramLabels)
        l = in.readString();
}

void readEnvironmentParameter(ItemReader& in, Analysis& analysis, int i) {
    analysis.environment.EnvParamMeasurementArea[i] = in.readString();
    // The file has one text for both, so the name starts out equal to the measurement area.
    analysis.environment.EnvParamName[i] = analysis.environment.EnvParamMeasurementArea[i];
    analysis.environment.EnvParamReadingUnits[i] = in.readString();
    analysis.environment.EnvParamReadingUnitsIndex[i] = in.readInteger();
    analysis.environment.EnvParamUnits[i] = in.readString();
    analysis.environment.EnvParamOffsetUnitsIndex[i] = in.readInteger();
    analysis.environment.EnvParamStoredValue[i] = in.readDouble();
    analysis.environment.EnvParamConfidence[i] = in.readDouble();
    analysis.environment.EnvParamConfidenceFormat[i] = in.readString();
    analysis.environment.EnvParamCoefficient[i] = in.readDouble();
    analysis.environment.EnvParamCoefficientFormat[i] = in.readString();
    // These six items stand in the middle of the parameter from 1.09 on; in older files the
    // standard uncertainty follows the coefficient format directly.
    if (versionFrom(analysis, 1.09f)) {
        analysis.environment.EnvEngineeringCoefficient[i] = in.readDouble();
        analysis.environment.EnvEngineeringCoefficientFormat[i] = in.readString();
        analysis.environment.EnvCoefficientUnitsConversion[i] = in.readDouble();
        analysis.environment.EnvCoefficientUnitsConversionFormat[i] = in.readString();
        analysis.environment.EnvDeviationFromReference[i] = in.readDouble();
        analysis.environment.EnvDeviationFromReferenceFormat[i] = in.readString();
    }
    analysis.environment.EnvParamStdUncertainty[i] = in.readDouble();
    analysis.environment.EnvParamStdUncertaintyFormat[i] = in.readString();
    analysis.environment.EnvParamLimit[i] = in.readDouble();
    analysis.environment.EnvParamLimitFormat[i] = in.readString();
    analysis.environment.EnvSpecFixed[i] = in.readDouble();
    analysis.environment.EnvSpecPctReading[i] = in.readDouble();
    analysis.environment.EnvSpecPctScale[i] = in.readDouble();
    analysis.environment.EnvSpecPctRange[i] = in.readDouble();
    analysis.environment.EnvParamReadingValue[i] = in.readDouble();
    analysis.environment.EnvParamReadingText[i] = in.readString();
    analysis.environment.EnvSpecRangeText[i] = in.readString();
    analysis.environment.EnvSpecFullScaleText[i] = in.readString();
    analysis.environment.EnvSpecFixedText[i] = in.readString();
    analysis.environment.EnvSpecPctReadingText[i] = in.readString();
    analysis.environment.EnvSpecPctScaleText[i] = in.readString();
    analysis.environment.EnvSpecPctRangeText[i] = in.readString();
    if (versionFrom(analysis, 1.09f))
        analysis.environment.EnvParamRecompute[i] = in.readBoolean();
}

void readIncludeFlags(ItemReader& in, Analysis& analysis) {
    if (versionFrom(analysis, 1.09f)) {
        for (int r = 0; r <= 11; ++r)
            analysis.mainTable.rows[r].IncludeInTotal = in.readBoolean();
        return;
    }
    // Older files hold ten integers; all are taken first, because their order differs from that of
    // the rows they go to.
    bool t[10];
    for (bool& f : t)
        f = in.readInteger() != 0;
    // Rows 6 to 8 follow with the system model.
    for (int r = 0; r <= 5; ++r)
        analysis.mainTable.rows[r].IncludeInTotal = t[r];
    // The last rows are crossed over: the ninth flag goes to row 9, the eighth to row 10 and the
    // tenth to row 11. The seventh, t[6], is read but not used.
    analysis.mainTable.rows[9].IncludeInTotal = t[8];
    analysis.mainTable.rows[10].IncludeInTotal = t[7];
    analysis.mainTable.rows[11].IncludeInTotal = t[9];
}

// Used for both parameter records; the calculated value is a separate argument because it lives
// beside the records and not inside them.
void readBiasReference(ItemReader& in, ParameterRecord& p, double& calcValue) {
    p.BiasCalcTimeShown = in.readDouble();
    p.BiasCalcTime = in.readDouble();
    p.BiasCalcTimeFormat = in.readString();
    p.BiasCalcTimeUnits = in.readString();
    p.ReliabilityPoint = in.readString();
    calcValue = in.readDouble();
}

void readLimitDistribution(ItemReader& in, Analysis& analysis, ParameterRecord& p,
                           double& halfWidth) {
    if (!versionFrom(analysis, 1.09f))
        return;
    p.LimitDistribution = in.readString();
    halfWidth = in.readDouble();
    // At 100 percent in tolerance or more, the limit distribution replaces the record's own; at 99
    // percent the record keeps what it had. PctInTolerance must be loaded by then.
    if (p.PctInTolerance >= 100.0)
        p.Distribution = p.LimitDistribution;
}

}  // namespace

void readObsoleteMainTable(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    float suDigits = 0.0f;
    float mteDigits = 0.0f;
    readResolution(in, analysis.records.SUParameter, suDigits);
    readResolution(in, analysis.records.MTEParameter, mteDigits);
    // Derived only after both records' items are in; these calls take nothing from the file.
    deriveResolution(analysis.records.SUParameter, suDigits);
    deriveResolution(analysis.records.MTEParameter, mteDigits);
    const double suCoverage = in.readDouble();
    const double mteCoverage = in.readDouble();
    analysis.report.ReportTitle = in.readString();
    analysis.report.ReportSubmitter = in.readString();
    analysis.report.ReportApprover = in.readString();
    // Only whether a factor was entered is kept from these two items; the factors themselves are
    // dropped.
    analysis.records.SUParameter.CoverageFactorEntered = coverageFactorEntered(suCoverage);
    analysis.records.MTEParameter.CoverageFactorEntered = coverageFactorEntered(mteCoverage);
    analysis.report.ReportOrganization = in.readString();
    analysis.report.ShowReportTitle = in.readInteger();
    analysis.report.ShowFileName = in.readInteger();
    analysis.report.ShowSignatures[0] = in.readInteger();
    analysis.mainTable.EquipmentListCount[1] = in.readInteger();
    analysis.report.ShowSignatures[1] = in.readInteger();
    analysis.report.ShowOrganization = in.readInteger();
    // Two items without a place in the analysis, read to reach the next ones.
    in.readInteger();
    in.readInteger();
    readTestProcessFigures(in, analysis);
    const bool older = !versionFrom(analysis, 1.09f);
    // Rows 0 to 10 in an older file, 0 to 12 from 1.09 on.
    for (int row = 0; row <= (older ? 10 : 12); ++row)
        readDisplayRow(in, analysis, row);
    // Has to wait until all rows are read, because a move needs the complete older order.
    if (older)
        moveDisplayRowsToCurrentOrder(analysis);
}

void readObsoleteSamplesAndEnvironment(SectionReader& r, Session& session, Analysis& analysis) {
    ItemReader& in = r.in();
    readSample(r, session, analysis, 1);
    readSample(r, session, analysis, 2);
    readHistograms(r, analysis);
    analysis.environment.EnvTotalVariance = in.readDouble();
    analysis.environment.EnvTotalFormat = in.readString();
    for (int i = 1; i <= 5; ++i)
        readEnvironmentParameter(in, analysis, i);
    analysis.mainTable.UseDefaultCombination = in.readInteger() != 0;
    readIncludeFlags(in, analysis);
    analysis.mainTable.DeviationUnits = in.readString();
    for (ParameterRecord* p : {&analysis.records.SUParameter, &analysis.records.MTEParameter}) {
        p->PctOfReadingUnits = in.readString();
        p->PctOfScaleUnits = in.readString();
        p->PctOfRangeUnits = in.readString();
    }
    readBiasReference(in, analysis.records.SUParameter, analysis.records.SUBiasCalcValue);
    // Stands between the two parts of the SU record in the file; the MTE record has no such item
    // there.
    analysis.bias.UGrowthTime = in.readDouble();
    readLimitDistribution(in, analysis, analysis.records.SUParameter,
                          analysis.bias.SUDistributionHalfWidth);
    readBiasReference(in, analysis.records.MTEParameter, analysis.records.MTEBiasCalcValue);
    readLimitDistribution(in, analysis, analysis.records.MTEParameter,
                          analysis.bias.MTEDistributionHalfWidth);
}
