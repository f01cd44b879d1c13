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
void deriveResolution(ParameterRecord& p, float digits) {
    if (p.ResolutionType != 0)
        p.ResolutionDefined = true;
    else
        p.ResolutionIncrementEntered = true;
    p.ResolutionIncrement = 2.0 * p.ResolutionLimit;
    const int n = std::max(0, int(std::nearbyint(double(digits) - 1.0)));
    // Too many decimals are told to the user; the read itself goes on.
    const bool flag = ErrorFlag;
    p.ResolutionIncrementFormat = DecimalFormat(n);
    ErrorFlag = flag;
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

void readDisplayRow(ItemReader& in, int r) {
    ErrorSourceStdUncertaintyDigits[r] = in.readInteger();
    ErrorSourceStdUncertaintyPrecision[r] = in.readInteger();
    ErrorSourceLimitsDigits[r] = in.readInteger();
    ErrorSourceLimitsPrecision[r] = in.readInteger();
    ErrorSourceConfidenceDigits[r] = in.readInteger();
    ErrorSourceConfidencePrecision[r] = in.readInteger();
    ErrorSourceLimits[r] = in.readDouble();
    ErrorSourceLimitsFormat[r] = in.readString();
    ErrorSourceUnits[r] = in.readString();
    ErrorSourceConfidence[r] = in.readDouble();
    ErrorSourceConfidenceFormat[r] = in.readString();
    ErrorSourceStdUncertainty[r] = in.readDouble();
    ErrorSourceStdUncertaintyFormat[r] = in.readString();
    ErrorSourcePrecisionSet[r] = in.readInteger();
}

void moveDisplayRowsToCurrentOrder() {
    moveToCurrentRows(ErrorSourceLimits, true);
    moveToCurrentRows(ErrorSourceLimitsPrecision, false);
    moveToCurrentRows(ErrorSourceLimitsDigits, false);
    moveToCurrentRows(ErrorSourceLimitsFormat, false);
    moveToCurrentRows(ErrorSourceStdUncertainty, true);
    moveToCurrentRows(ErrorSourceStdUncertaintyPrecision, false);
    moveToCurrentRows(ErrorSourceStdUncertaintyDigits, false);
    moveToCurrentRows(ErrorSourceStdUncertaintyFormat, false);
    moveToCurrentRows(ErrorSourceConfidence, true);
    moveToCurrentRows(ErrorSourceConfidencePrecision, false);
    moveToCurrentRows(ErrorSourceConfidenceDigits, false);
    moveToCurrentRows(ErrorSourceConfidenceFormat, false);
    moveToCurrentRows(ErrorSourcePrecisionSet, false);
    moveToCurrentRows(ErrorSourceUnits, false);
}

void readSample(SectionReader& r, int k) {
    ItemReader& in = r.in();
    DataEntrySampleCount[k] = in.readDouble();
    const qint32 count = qint32(wholeNumber(in, DataEntrySampleCount[k], INT32_MIN, INT32_MAX));
    DataEntryDataCount[k] = count;
    DataEntryComputedCount[k] = count;
    DataEntrySampleMean[k] = in.readDouble();
    DataEntryStdUncertainty[k] = in.readDouble();
    DataEntryMeasurementUnits[k] = in.readString();
    DataEntryDeviationUnits[k] = in.readString();
    DataEntryDataFormat[k] = in.readString();
    DataEntryTStatistic[k] = in.readDouble();
    DataEntryGridOption1[k] = in.readInteger();
    DataEntryGridOption2[k] = in.readInteger();
    DataEntryHistogramOfDeviations[k] = in.readInteger();
    DataEntryUseMeanUncertainty[k] = in.readInteger();
    DataEntryCorrectionFactor[k] = in.readDouble();
    DataEntryCorrectionOption[k] = in.readInteger();

    // Each sample row holds four items.
    const qint16 m = qint16(wholeNumber(in, DataEntrySampleCount[k], -32768, 32767));
    r.check(m, "a sample row count", -32768, 32767, 8);
    const int rows = std::max<int>(0, m);
    TextTable2* cells[] = {&DataEntryMeasuredValues, &DataEntryDeviations, &DataEntryStdDeviations,
                           &DataEntryCellCounts};
    if (k == 1) {
        for (TextTable2* t : cells)
            t->redim(2, rows);
    } else if (DataEntrySampleCount[1] < DataEntrySampleCount[2]) {
        for (TextTable2* t : cells)
            t->resizeKeep(2, rows);
    }
    double sum = 0.0;
    for (int j = 1; j <= m; ++j) {
        DataEntryMeasuredValues.at(k, j) = in.readString();
        sum += TextNumber(DataEntryMeasuredValues.at(k, j));
        DataEntryDeviations.at(k, j) = in.readString();
    }
    if (sum == 0.0)
        DataEntrySampleSizeTyped[k] = true;
    // The older standard-deviation and count columns are not kept.
    for (int j = 1; j <= m; ++j) {
        in.readDouble();
        in.readDouble();
    }
}

void readHistograms(SectionReader& r) {
    ItemReader& in = r.in();
    DataEntryColumnCount[1] = r.count("a histogram column count", -1, 32767, 2);
    DataEntryColumnCount[2] = r.count("a histogram column count", -1, 32767, 2);
    MTEHistogramValues = SingleList(DataEntryColumnCount[1] + 1, 0.0f);
    SUHistogramValues = SingleList(DataEntryColumnCount[2] + 1, 0.0f);
    DataEntryMTEFormat = in.readString();
    DataEntrySUFormat = in.readString();
    if (!versionFrom(1.09f))
        return;
    for (int c = 1; c <= DataEntryColumnCount[1]; ++c)
        MTEHistogramValues[c] = in.readSingle();
    for (QString& l : MTEHistogramLabels)
        l = in.readString();
    for (int c = 1; c <= DataEntryColumnCount[2]; ++c)
        SUHistogramValues[c] = in.readSingle();
    for (QString& l : SUHistogramLabels)
        l = in.readString();
}

void readEnvironmentParameter(ItemReader& in, int i) {
    EnvParamMeasurementArea[i] = in.readString();
    EnvParamName[i] = EnvParamMeasurementArea[i];
    EnvParamReadingUnits[i] = in.readString();
    EnvParamReadingUnitsIndex[i] = in.readInteger();
    EnvParamUnits[i] = in.readString();
    EnvParamOffsetUnitsIndex[i] = in.readInteger();
    EnvParamStoredValue[i] = in.readDouble();
    EnvParamConfidence[i] = in.readDouble();
    EnvParamConfidenceFormat[i] = in.readString();
    EnvParamCoefficient[i] = in.readDouble();
    EnvParamCoefficientFormat[i] = in.readString();
    if (versionFrom(1.09f)) {
        EnvEngineeringCoefficient[i] = in.readDouble();
        EnvEngineeringCoefficientFormat[i] = in.readString();
        EnvCoefficientUnitsConversion[i] = in.readDouble();
        EnvCoefficientUnitsConversionFormat[i] = in.readString();
        EnvDeviationFromReference[i] = in.readDouble();
        EnvDeviationFromReferenceFormat[i] = in.readString();
    }
    EnvParamStdUncertainty[i] = in.readDouble();
    EnvParamStdUncertaintyFormat[i] = in.readString();
    EnvParamLimit[i] = in.readDouble();
    EnvParamLimitFormat[i] = in.readString();
    EnvSpecFixed[i] = in.readDouble();
    EnvSpecPctReading[i] = in.readDouble();
    EnvSpecPctScale[i] = in.readDouble();
    EnvSpecPctRange[i] = in.readDouble();
    EnvParamReadingValue[i] = in.readDouble();
    EnvParamReadingText[i] = in.readString();
    EnvSpecRangeText[i] = in.readString();
    EnvSpecFullScaleText[i] = in.readString();
    EnvSpecFixedText[i] = in.readString();
    EnvSpecPctReadingText[i] = in.readString();
    EnvSpecPctScaleText[i] = in.readString();
    EnvSpecPctRangeText[i] = in.readString();
    if (versionFrom(1.09f))
        EnvParamRecompute[i] = in.readBoolean();
}

void readIncludeFlags(ItemReader& in) {
    if (versionFrom(1.09f)) {
        for (int r = 0; r <= 11; ++r)
            IncludeInTotal[r] = in.readBoolean();
        return;
    }
    bool t[10];
    for (bool& f : t)
        f = in.readInteger() != 0;
    // Rows 6 to 8 follow with the system model.
    for (int r = 0; r <= 5; ++r)
        IncludeInTotal[r] = t[r];
    IncludeInTotal[9] = t[8];
    IncludeInTotal[10] = t[7];
    IncludeInTotal[11] = t[9];
}

void readBiasReference(ItemReader& in, ParameterRecord& p, double& calcValue) {
    p.BiasCalcTimeShown = in.readDouble();
    p.BiasCalcTime = in.readDouble();
    p.BiasCalcTimeFormat = in.readString();
    p.BiasCalcTimeUnits = in.readString();
    p.ReliabilityPoint = in.readString();
    calcValue = in.readDouble();
}

void readLimitDistribution(ItemReader& in, ParameterRecord& p, double& halfWidth) {
    if (!versionFrom(1.09f))
        return;
    p.LimitDistribution = in.readString();
    halfWidth = in.readDouble();
    if (p.PctInTolerance >= 100.0)
        p.Distribution = p.LimitDistribution;
}

}  // namespace

void readObsoleteMainTable(SectionReader& r) {
    ItemReader& in = r.in();
    float suDigits = 0.0f;
    float mteDigits = 0.0f;
    readResolution(in, SUParameter, suDigits);
    readResolution(in, MTEParameter, mteDigits);
    deriveResolution(SUParameter, suDigits);
    deriveResolution(MTEParameter, mteDigits);
    const double suCoverage = in.readDouble();
    const double mteCoverage = in.readDouble();
    ReportTitle = in.readString();
    ReportSubmitter = in.readString();
    ReportApprover = in.readString();
    SUParameter.CoverageFactorEntered = coverageFactorEntered(suCoverage);
    MTEParameter.CoverageFactorEntered = coverageFactorEntered(mteCoverage);
    ReportOrganization = in.readString();
    ShowReportTitle = in.readInteger();
    ShowFileName = in.readInteger();
    ShowSignatures[0] = in.readInteger();
    EquipmentListCount[1] = in.readInteger();
    ShowSignatures[1] = in.readInteger();
    ShowOrganization = in.readInteger();
    in.readInteger();
    in.readInteger();
    TestProcessUncertainty = in.readDouble();
    TestProcessUncertaintyIsTotal = in.readInteger() != 0;
    TestProcessLimits = in.readDouble();
    TestProcessLimitsFormat = in.readString();
    TotalConfidence = in.readDouble();
    TotalConfidenceFormat = in.readString();
    const bool older = !versionFrom(1.09f);
    for (int row = 0; row <= (older ? 10 : 12); ++row)
        readDisplayRow(in, row);
    if (older)
        moveDisplayRowsToCurrentOrder();
}

void readObsoleteSamplesAndEnvironment(SectionReader& r) {
    ItemReader& in = r.in();
    readSample(r, 1);
    readSample(r, 2);
    readHistograms(r);
    EnvTotalVariance = in.readDouble();
    EnvTotalFormat = in.readString();
    for (int i = 1; i <= 5; ++i)
        readEnvironmentParameter(in, i);
    UseDefaultCombination = in.readInteger() != 0;
    readIncludeFlags(in);
    DeviationUnits = in.readString();
    for (ParameterRecord* p : {&SUParameter, &MTEParameter}) {
        p->PctOfReadingUnits = in.readString();
        p->PctOfScaleUnits = in.readString();
        p->PctOfRangeUnits = in.readString();
    }
    readBiasReference(in, SUParameter, SUBiasCalcValue);
    UGrowthTime = in.readDouble();
    readLimitDistribution(in, SUParameter, SUDistributionHalfWidth);
    readBiasReference(in, MTEParameter, MTEBiasCalcValue);
    readLimitDistribution(in, MTEParameter, MTEDistributionHalfWidth);
}
