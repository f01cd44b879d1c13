/*
 * Compares two snapshots of the worksheet field by field and reports the first difference by
 * number, so that a caller can tell whether and where it was changed. FirstChangedRow walks
 * through the fields in a fixed order, and differsAtDecimals decides for the measured numbers
 * whether a difference is large enough to count. Neither function keeps any state or alters the
 * snapshots.
 */
#include "worksheets/errorsource/WorksheetChanges.h"

#include <cmath>

// At 10 decimals a difference of 0.00000000004 scales to 0.4 and rounds to 0, so it is no change;
// 0.00000000006 scales to 0.6, rounds to 1 and is one. A NaN on either side counts as different,
// because NaN is unequal to 0.
bool differsAtDecimals(double a, double b, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint((a - b) * scale) != 0.0;
}

// The first difference ends the search, so the result says nothing about later rows. The order of
// the tests is therefore part of the result.
int FirstChangedRow(const WorksheetValues& a, const WorksheetValues& b, bool userContext) {
    const auto dec = differsAtDecimals;
    if (a.sampleCells != b.sampleCells)
        return 1;
    if (a.measurementOption != b.measurementOption)
        return 2;
    if (a.measurementArea != b.measurementArea || a.nominalUnits != b.nominalUnits ||
        a.offsetUnits != b.offsetUnits)
        return 3;
    if (dec(a.meanCorrection, b.meanCorrection, 10))
        return 4;
    if (a.parameterNameText != b.parameterNameText)
        return 5;
    for (int i = 0; i < 4; ++i) {
        // Number and text are both compared: retyping 1.5 as 1.50 leaves the number alone but
        // still counts as a change.
        if (a.referenceNameTexts[i] != b.referenceNameTexts[i] ||
            dec(a.referenceValueNumbers[i], b.referenceValueNumbers[i], 12) ||
            a.referenceValueTexts[i] != b.referenceValueTexts[i])
            return 6;
    }
    if (a.pctTexts != b.pctTexts)
        return 7;
    if (dec(a.fixedNumber, b.fixedNumber, 12) || a.fixedText != b.fixedText)
        return 8;
    for (int i = 0; i < 4; ++i)
        if (dec(a.pctNumbers[i], b.pctNumbers[i], 8))
            return 9;
    if (a.percentUnits != b.percentUnits)
        return 10;
    if (dec(a.confidenceNumber, b.confidenceNumber, 8))
        return 11;
    if (a.useMeanValueChecked != b.useMeanValueChecked || a.dofCalcResult != b.dofCalcResult)
        return 12;
    if (dec(a.dofCalc.DeltaConfidence, b.dofCalc.DeltaConfidence, 8))
        return 13;
    if (a.dofCalc.DeltaLimits != b.dofCalc.DeltaLimits ||
        a.dofCalc.SampleSize != b.dofCalc.SampleSize || a.dofCalc.Method != b.dofCalc.Method ||
        a.typeBSampleSize != b.typeBSampleSize)
        return 14;
    if (dec(a.meanValueNumber, b.meanValueNumber, 10))
        return 15;
    // Compared exactly, without rounding, as is tStatistic below.
    if (a.sampleSizeNumber != b.sampleSizeNumber)
        return 16;
    if (a.noSampleData != b.noSampleData || a.tStatistic != b.tStatistic ||
        a.manualSampleResults != b.manualSampleResults)
        return 17;
    if (dec(a.stdDeviation, b.stdDeviation, 12) ||
        dec(a.sampleExpandedUncertainty, b.sampleExpandedUncertainty, 12))
        return 18;
    if (dec(a.sampleConfidence, b.sampleConfidence, 8))
        return 19;
    if (a.resultDecimalsSet != b.resultDecimalsSet || a.resultDecimals != b.resultDecimals ||
        a.dofCalc.CountTotal != b.dofCalc.CountTotal ||
        a.dofCalc.CountWithin != b.dofCalc.CountWithin)
        return 20;
    if (dec(a.coverageFactor, b.coverageFactor, 10))
        return 21;
    if (a.coverageFactorFormat != b.coverageFactorFormat ||
        a.coverageFactorEntered != b.coverageFactorEntered)
        return 22;
    if (a.notes != b.notes)
        return 23;
    // Outside the user-defined context differences in the imported fields are passed over and the
    // result stays 0.
    if (userContext && (a.importCaptions != b.importCaptions || a.analysisFile != b.analysisFile ||
                        a.useImportedChecked != b.useImportedChecked))
        return 24;
    return 0;
}
