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
    const double w = std::nearbyint(v);
    if (!(w >= double(lo) && w <= double(hi)))
        in.fail(ItemReader::kOverflow, QStringLiteral("Overflow"));
    return qint64(w);
}

// The resolution flags, increment and increment format that the older
// resolution items imply.
void deriveResolution(Session& session, ParameterRecord& p, float digits) {
    if (p.ResolutionType != 0)
        p.ResolutionDefined = true;
    else
        p.ResolutionIncrementEntered = true;
    p.ResolutionIncrement = 2.0 * p.ResolutionLimit;
    const int n = std::max(0, int(std::nearbyint(double(digits) - 1.0)));
    // Too many decimals are told to the user; the read itself goes on.
    const bool flag = session.ErrorFlag;
    p.ResolutionIncrementFormat = DecimalFormat(n);
    session.ErrorFlag = flag;
}

void readResolution(ItemReader& in, ParameterRecord& p, float& digits) {
    digits = in.readSingle();
    const double whole = std::nearbyint(double(digits));
    p.ResolutionDigits = qint16(std::clamp(whole, -32768.0, 32767.0));
    p.ResolutionLimit = in.readDouble();
    p.ResolutionType = in.readInteger();
}

bool coverageFactorEntered(double entry) {
    return std::trunc(entry - 0.2) != 0.0;
}

void readDisplayRow(ItemReader& in, Analysis& analysis, int r) {
    analysis.ErrorSourceStdUncertaintyDigits[r] = in.readInteger();
    analysis.ErrorSourceStdUncertaintyPrecision[r] = in.readInteger();
    analysis.ErrorSourceLimitsDigits[r] = in.readInteger();
    analysis.ErrorSourceLimitsPrecision[r] = in.readInteger();
    analysis.ErrorSourceConfidenceDigits[r] = in.readInteger();
    analysis.ErrorSourceConfidencePrecision[r] = in.readInteger();
    analysis.ErrorSourceLimits[r] = in.readDouble();
    analysis.ErrorSourceLimitsFormat[r] = in.readString();
    analysis.ErrorSourceUnits[r] = in.readString();
    analysis.ErrorSourceConfidence[r] = in.readDouble();
    analysis.ErrorSourceConfidenceFormat[r] = in.readString();
    analysis.ErrorSourceStdUncertainty[r] = in.readDouble();
    analysis.ErrorSourceStdUncertaintyFormat[r] = in.readString();
    analysis.ErrorSourcePrecisionSet[r] = in.readInteger();
}

void moveDisplayRowsToCurrentOrder(Analysis& analysis) {
    moveToCurrentRows(analysis.ErrorSourceLimits, true);
    moveToCurrentRows(analysis.ErrorSourceLimitsPrecision, false);
    moveToCurrentRows(analysis.ErrorSourceLimitsDigits, false);
    moveToCurrentRows(analysis.ErrorSourceLimitsFormat, false);
    moveToCurrentRows(analysis.ErrorSourceStdUncertainty, true);
    moveToCurrentRows(analysis.ErrorSourceStdUncertaintyPrecision, false);
    moveToCurrentRows(analysis.ErrorSourceStdUncertaintyDigits, false);
    moveToCurrentRows(analysis.ErrorSourceStdUncertaintyFormat, false);
    moveToCurrentRows(analysis.ErrorSourceConfidence, true);
    moveToCurrentRows(analysis.ErrorSourceConfidencePrecision, false);
    moveToCurrentRows(analysis.ErrorSourceConfidenceDigits, false);
    moveToCurrentRows(analysis.ErrorSourceConfidenceFormat, false);
    moveToCurrentRows(analysis.ErrorSourcePrecisionSet, false);
    moveToCurrentRows(analysis.ErrorSourceUnits, false);
}

void readSample(SectionReader& r, Session& session, Analysis& analysis, int k) {
    ItemReader& in = r.in();
    analysis.DataEntrySampleCount[k] = in.readDouble();
    const qint32 count =
        qint32(wholeNumber(in, analysis.DataEntrySampleCount[k], INT32_MIN, INT32_MAX));
    session.DataEntryDataCount[k] = count;
    analysis.DataEntryComputedCount[k] = count;
    analysis.DataEntrySampleMean[k] = in.readDouble();
    analysis.DataEntryStdUncertainty[k] = in.readDouble();
    analysis.DataEntryMeasurementUnits[k] = in.readString();
    analysis.DataEntryDeviationUnits[k] = in.readString();
    analysis.DataEntryDataFormat[k] = in.readString();
    analysis.DataEntryTStatistic[k] = in.readDouble();
    analysis.DataEntryGridOption1[k] = in.readInteger();
    analysis.DataEntryGridOption2[k] = in.readInteger();
    analysis.DataEntryHistogramOfDeviations[k] = in.readInteger();
    analysis.DataEntryUseMeanUncertainty[k] = in.readInteger();
    analysis.DataEntryCorrectionFactor[k] = in.readDouble();
    analysis.DataEntryCorrectionOption[k] = in.readInteger();

    // Each sample row holds four items.
    const qint16 m = qint16(wholeNumber(in, analysis.DataEntrySampleCount[k], -32768, 32767));
    r.check(m, "a sample row count", -32768, 32767, 8);
    const int rows = std::max<int>(0, m);
    TextTable2* cells[] = {&analysis.DataEntryMeasuredValues, &analysis.DataEntryDeviations,
                           &analysis.DataEntryStdDeviations, &analysis.DataEntryCellCounts};
    if (k == 1) {
        for (TextTable2* t : cells)
            t->redim(2, rows);
    } else if (analysis.DataEntrySampleCount[1] < analysis.DataEntrySampleCount[2]) {
        for (TextTable2* t : cells)
            t->resizeKeep(2, rows);
    }
    double sum = 0.0;
    for (int j = 1; j <= m; ++j) {
        analysis.DataEntryMeasuredValues.at(k, j) = in.readString();
        sum += TextNumber(analysis.DataEntryMeasuredValues.at(k, j));
        analysis.DataEntryDeviations.at(k, j) = in.readString();
    }
    if (sum == 0.0) {
        analysis.DataEntrySampleSizeTyped[k] = true;
        analysis.DataEntryMeanTyped[k] = analysis.DataEntrySampleMean[k] != 0.0;
    }
    // The older standard-deviation and count columns are not kept.
    for (int j = 1; j <= m; ++j) {
        in.readDouble();
        in.readDouble();
    }
}

void readHistograms(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    analysis.DataEntryColumnCount[1] = r.count("a histogram column count", -1, 32767, 2);
    analysis.DataEntryColumnCount[2] = r.count("a histogram column count", -1, 32767, 2);
    analysis.MTEHistogramValues = SingleList(analysis.DataEntryColumnCount[1] + 1, 0.0f);
    analysis.SUHistogramValues = SingleList(analysis.DataEntryColumnCount[2] + 1, 0.0f);
    analysis.DataEntryMTEFormat = in.readString();
    analysis.DataEntrySUFormat = in.readString();
    if (!versionFrom(analysis, 1.09f))
        return;
    for (int c = 1; c <= analysis.DataEntryColumnCount[1]; ++c)
        analysis.MTEHistogramValues[c] = in.readSingle();
    for (QString& l : analysis.MTEHistogramLabels)
        l = in.readString();
    for (int c = 1; c <= analysis.DataEntryColumnCount[2]; ++c)
        analysis.SUHistogramValues[c] = in.readSingle();
    for (QString& l : analysis.SUHistogramLabels)
        l = in.readString();
}

void readEnvironmentParameter(ItemReader& in, Analysis& analysis, int i) {
    analysis.EnvParamMeasurementArea[i] = in.readString();
    analysis.EnvParamName[i] = analysis.EnvParamMeasurementArea[i];
    analysis.EnvParamReadingUnits[i] = in.readString();
    analysis.EnvParamReadingUnitsIndex[i] = in.readInteger();
    analysis.EnvParamUnits[i] = in.readString();
    analysis.EnvParamOffsetUnitsIndex[i] = in.readInteger();
    analysis.EnvParamStoredValue[i] = in.readDouble();
    analysis.EnvParamConfidence[i] = in.readDouble();
    analysis.EnvParamConfidenceFormat[i] = in.readString();
    analysis.EnvParamCoefficient[i] = in.readDouble();
    analysis.EnvParamCoefficientFormat[i] = in.readString();
    if (versionFrom(analysis, 1.09f)) {
        analysis.EnvEngineeringCoefficient[i] = in.readDouble();
        analysis.EnvEngineeringCoefficientFormat[i] = in.readString();
        analysis.EnvCoefficientUnitsConversion[i] = in.readDouble();
        analysis.EnvCoefficientUnitsConversionFormat[i] = in.readString();
        analysis.EnvDeviationFromReference[i] = in.readDouble();
        analysis.EnvDeviationFromReferenceFormat[i] = in.readString();
    }
    analysis.EnvParamStdUncertainty[i] = in.readDouble();
    analysis.EnvParamStdUncertaintyFormat[i] = in.readString();
    analysis.EnvParamLimit[i] = in.readDouble();
    analysis.EnvParamLimitFormat[i] = in.readString();
    analysis.EnvSpecFixed[i] = in.readDouble();
    analysis.EnvSpecPctReading[i] = in.readDouble();
    analysis.EnvSpecPctScale[i] = in.readDouble();
    analysis.EnvSpecPctRange[i] = in.readDouble();
    analysis.EnvParamReadingValue[i] = in.readDouble();
    analysis.EnvParamReadingText[i] = in.readString();
    analysis.EnvSpecRangeText[i] = in.readString();
    analysis.EnvSpecFullScaleText[i] = in.readString();
    analysis.EnvSpecFixedText[i] = in.readString();
    analysis.EnvSpecPctReadingText[i] = in.readString();
    analysis.EnvSpecPctScaleText[i] = in.readString();
    analysis.EnvSpecPctRangeText[i] = in.readString();
    if (versionFrom(analysis, 1.09f))
        analysis.EnvParamRecompute[i] = in.readBoolean();
}

void readIncludeFlags(ItemReader& in, Analysis& analysis) {
    if (versionFrom(analysis, 1.09f)) {
        for (int r = 0; r <= 11; ++r)
            analysis.IncludeInTotal[r] = in.readBoolean();
        return;
    }
    bool t[10];
    for (bool& f : t)
        f = in.readInteger() != 0;
    // Rows 6 to 8 follow with the system model.
    for (int r = 0; r <= 5; ++r)
        analysis.IncludeInTotal[r] = t[r];
    analysis.IncludeInTotal[9] = t[8];
    analysis.IncludeInTotal[10] = t[7];
    analysis.IncludeInTotal[11] = t[9];
}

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
    if (p.PctInTolerance >= 100.0)
        p.Distribution = p.LimitDistribution;
}

}  // namespace

void readObsoleteMainTable(SectionReader& r, Session& session, Analysis& analysis) {
    ItemReader& in = r.in();
    float suDigits = 0.0f;
    float mteDigits = 0.0f;
    readResolution(in, analysis.SUParameter, suDigits);
    readResolution(in, analysis.MTEParameter, mteDigits);
    deriveResolution(session, analysis.SUParameter, suDigits);
    deriveResolution(session, analysis.MTEParameter, mteDigits);
    const double suCoverage = in.readDouble();
    const double mteCoverage = in.readDouble();
    analysis.ReportTitle = in.readString();
    analysis.ReportSubmitter = in.readString();
    analysis.ReportApprover = in.readString();
    analysis.SUParameter.CoverageFactorEntered = coverageFactorEntered(suCoverage);
    analysis.MTEParameter.CoverageFactorEntered = coverageFactorEntered(mteCoverage);
    analysis.ReportOrganization = in.readString();
    analysis.ShowReportTitle = in.readInteger();
    analysis.ShowFileName = in.readInteger();
    analysis.ShowSignatures[0] = in.readInteger();
    analysis.EquipmentListCount[1] = in.readInteger();
    analysis.ShowSignatures[1] = in.readInteger();
    analysis.ShowOrganization = in.readInteger();
    in.readInteger();
    in.readInteger();
    readTestProcessFigures(in, analysis);
    const bool older = !versionFrom(analysis, 1.09f);
    for (int row = 0; row <= (older ? 10 : 12); ++row)
        readDisplayRow(in, analysis, row);
    if (older)
        moveDisplayRowsToCurrentOrder(analysis);
}

void readObsoleteSamplesAndEnvironment(SectionReader& r, Session& session, Analysis& analysis) {
    ItemReader& in = r.in();
    readSample(r, session, analysis, 1);
    readSample(r, session, analysis, 2);
    readHistograms(r, analysis);
    analysis.EnvTotalVariance = in.readDouble();
    analysis.EnvTotalFormat = in.readString();
    for (int i = 1; i <= 5; ++i)
        readEnvironmentParameter(in, analysis, i);
    analysis.UseDefaultCombination = in.readInteger() != 0;
    readIncludeFlags(in, analysis);
    analysis.DeviationUnits = in.readString();
    for (ParameterRecord* p : {&analysis.SUParameter, &analysis.MTEParameter}) {
        p->PctOfReadingUnits = in.readString();
        p->PctOfScaleUnits = in.readString();
        p->PctOfRangeUnits = in.readString();
    }
    readBiasReference(in, analysis.SUParameter, analysis.SUBiasCalcValue);
    analysis.UGrowthTime = in.readDouble();
    readLimitDistribution(in, analysis, analysis.SUParameter, analysis.SUDistributionHalfWidth);
    readBiasReference(in, analysis.MTEParameter, analysis.MTEBiasCalcValue);
    readLimitDistribution(in, analysis, analysis.MTEParameter, analysis.MTEDistributionHalfWidth);
}
