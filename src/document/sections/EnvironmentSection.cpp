/*
 * Moves the environment worksheet, include flags, percent units, bias references and growth
 * figures between an Analysis and the item stream in one fixed order. The layout sits mostly in
 * templates that run with either SectionWrite or SectionRead, so one list of calls defines both
 * directions. The comment texts go through separate counted-text calls, which the two public
 * functions must place at the same point. The read tests the file version held in the Analysis, so
 * that version has to be set beforehand.
 */
#include "document/sections/EnvironmentSection.h"

#include "document/records/RecordForms.h"
#include "document/sections/SectionReader.h"
#include "model/State.h"
#include "platform/ItemNotation.h"

namespace {

// Files below this version have Distribution filled from LimitDistribution at the end of the read.
constexpr float kCurrentVersion = 1.39f;

// The order of these calls is the file's layout. No call names its item, so swapping, dropping or
// inserting one shifts what the later calls take from the file. The parameter's comment is missing
// here because it is a counted text, which the callers move right after this function.
template <class Io>
void environmentParameter(Io& io, Analysis& analysis, int e) {
    io.str(analysis.environment.EnvParamName[e]);
    io.str(analysis.environment.EnvParamMeasurementArea[e]);
    io.str(analysis.environment.EnvParamReadingUnits[e]);
    io.integer(analysis.environment.EnvParamReadingUnitsIndex[e]);
    io.str(analysis.environment.EnvParamUnits[e]);
    io.integer(analysis.environment.EnvParamOffsetUnitsIndex[e]);
    io.dbl(analysis.environment.EnvParamStoredValue[e]);
    io.dbl(analysis.environment.EnvParamConfidence[e]);
    io.str(analysis.environment.EnvParamConfidenceFormat[e]);
    io.dbl(analysis.environment.EnvParamCoefficient[e]);
    io.str(analysis.environment.EnvParamCoefficientFormat[e]);
    io.dbl(analysis.environment.EnvEngineeringCoefficient[e]);
    io.str(analysis.environment.EnvEngineeringCoefficientFormat[e]);
    io.dbl(analysis.environment.EnvCoefficientUnitsConversion[e]);
    io.str(analysis.environment.EnvCoefficientUnitsConversionFormat[e]);
    io.dbl(analysis.environment.EnvDeviationFromReference[e]);
    io.str(analysis.environment.EnvDeviationFromReferenceFormat[e]);
    io.dbl(analysis.environment.EnvParamStdUncertainty[e]);
    io.str(analysis.environment.EnvParamStdUncertaintyFormat[e]);
    io.dbl(analysis.environment.EnvParamLimit[e]);
    io.str(analysis.environment.EnvParamLimitFormat[e]);
    io.dbl(analysis.environment.EnvSpecFixed[e]);
    io.dbl(analysis.environment.EnvSpecPctReading[e]);
    io.dbl(analysis.environment.EnvSpecPctScale[e]);
    io.dbl(analysis.environment.EnvSpecPctRange[e]);
    io.dbl(analysis.environment.EnvParamReadingValue[e]);
    io.str(analysis.environment.EnvParamReadingText[e]);
    io.str(analysis.environment.EnvSpecRangeText[e]);
    io.str(analysis.environment.EnvSpecFullScaleText[e]);
    io.str(analysis.environment.EnvSpecFixedText[e]);
    io.str(analysis.environment.EnvSpecPctReadingText[e]);
    io.str(analysis.environment.EnvSpecPctScaleText[e]);
    io.str(analysis.environment.EnvSpecPctRangeText[e]);
    io.flag(analysis.environment.EnvParamRecompute[e]);
    io.str(analysis.environment.EnvWorkupText[e]);
    io.integer(analysis.environment.EnvParamOption[e]);
    // The first index is the correction and the second the parameter. A parameter adds eight items
    // here: four for correction 1, then four for correction 2.
    for (int c = 1; c <= 2; ++c) {
        io.dbl(analysis.environment.EnvCorrectionValues[c][e]);
        io.flag(analysis.environment.EnvCorrectionOption[c][e]);
        io.flag(analysis.environment.EnvCorrectionApplied[c][e]);
        io.integer(analysis.environment.EnvCorrectionDigits[c][e]);
    }
}

// If the version test fails, nothing is taken from the stream and the three fields keep what they
// held; reading on regardless would consume items of the next parameter.
template <class Io>
void subjectValue(Io& io, Analysis& analysis, int e) {
    if (!io.above(1.13f))
        return;
    io.dbl(analysis.environment.EnvSubjectValue[e]);
    io.str(analysis.environment.EnvSubjectValueFormat[e]);
    // In a file of version 1.30 a stored -1 becomes 2 and a stored 0 becomes 1, while from 1.31 on
    // the number is kept as read. The test of Io::reading keeps a write from converting the
    // model's own value.
    io.integer(analysis.environment.EnvSubjectValueSource[e]);
    // Before 1.31 the source was a flag: set meant the entered value.
    if (Io::reading && fileVersionBelow(analysis, 1.31f))
        analysis.environment.EnvSubjectValueSource[e] =
            analysis.environment.EnvSubjectValueSource[e] != 0 ? 2 : 1;
}

template <class Io>
void combinationAndUnits(Io& io, Analysis& analysis) {
    for (int c = 1; c <= 2; ++c) {
        io.dbl(analysis.environment.EnvCorrectionTotal[c]);
        io.flag(analysis.environment.EnvCorrectionAvailable[c]);
        io.integer(analysis.environment.EnvCorrectionTotalDigits[c]);
    }
    io.flagInteger(analysis.mainTable.UseDefaultCombination);
    // Twelve flags, for rows 0 to 11. Row 12, which the report section stores with the other rows'
    // figures, has no include flag here.
    for (int r = 0; r <= 11; ++r)
        io.flag(analysis.mainTable.rows[r].IncludeInTotal);
    io.str(analysis.mainTable.DeviationUnits);
    // The subject's three units come before the measuring side's three; the list holds pointers so
    // that a read stores into the records themselves.
    for (ParameterRecord* p : {&analysis.records.SUParameter, &analysis.records.MTEParameter}) {
        io.str(p->PctOfReadingUnits);
        io.str(p->PctOfScaleUnits);
        io.str(p->PctOfRangeUnits);
    }
}

// The calculated value is a separate argument because it lives beside the two parameter records,
// not inside them.
template <class Io>
void biasReference(Io& io, ParameterRecord& p, double& calcValue) {
    io.dbl(p.BiasCalcTimeShown);
    io.dbl(p.BiasCalcTime);
    io.str(p.BiasCalcTimeFormat);
    io.str(p.BiasCalcTimeUnits);
    io.str(p.ReliabilityPoint);
    io.dbl(calcValue);
}

// The growth figures stand between the subject's bias reference and its limit distribution, so the
// two parameters' blocks cannot be folded into one loop without changing the layout.
template <class Io>
void parameterExtras(Io& io, Analysis& analysis) {
    biasReference(io, analysis.records.SUParameter, analysis.records.SUBiasCalcValue);
    io.dbl(analysis.bias.UGrowthTime);
    // The second growth value comes first; the third is not kept.
    if (io.above(1.11f)) {
        io.dbl(analysis.bias.UGrowthValues[1]);
        io.dbl(analysis.bias.UGrowthValues[0]);
        io.dbl(analysis.bias.SUInToleranceProbability);
    }
    io.str(analysis.records.SUParameter.LimitDistribution);
    io.dbl(analysis.bias.SUDistributionHalfWidth);
    biasReference(io, analysis.records.MTEParameter, analysis.records.MTEBiasCalcValue);
    io.str(analysis.records.MTEParameter.LimitDistribution);
    io.dbl(analysis.bias.MTEDistributionHalfWidth);
}

}  // namespace

void writeEnvironmentAndGrowth(ItemWriter& out, Analysis& analysis) {
    SectionWrite io{out};
    io.dbl(analysis.environment.EnvTotalVariance);
    io.str(analysis.environment.EnvTotalFormat);
    // No count is written: slots 1 to 10 go out whether used or not, and the reader loops over the
    // same fixed range.
    for (int e = 1; e <= 10; ++e) {
        environmentParameter(io, analysis, e);
        // A counted text, read back by its length: blanks and line breaks of
        // the comment survive.
        WriteCountedText(analysis.environment.EnvParamComments[e], out);
        subjectValue(io, analysis, e);
    }
    combinationAndUnits(io, analysis);
    parameterExtras(io, analysis);
}

// Mirrors writeEnvironmentAndGrowth call for call, then repairs values that depend on what has
// just been read.
void readEnvironmentAndGrowth(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    SectionRead io{in, analysis};
    io.dbl(analysis.environment.EnvTotalVariance);
    io.str(analysis.environment.EnvTotalFormat);
    for (int e = 1; e <= 10; ++e) {
        environmentParameter(io, analysis, e);
        analysis.environment.EnvParamComments[e] = ReadCountedText(in, analysis);
        subjectValue(io, analysis, e);
        // A conversion of 0 would void the parameter's coefficient; it opens as 1.
        if (analysis.environment.EnvCoefficientUnitsConversion[e] == 0.0)
            analysis.environment.EnvCoefficientUnitsConversion[e] = 1.0;
    }
    // These have to run before the version step below, since parameterExtras reads the
    // LimitDistribution that the step copies.
    combinationAndUnits(io, analysis);
    parameterExtras(io, analysis);
    // Older files kept the distribution only as the limits' distribution; a
    // current file holds both in the parameter records.
    if (fileVersionBelow(analysis, kCurrentVersion)) {
        // A file of version 1.38 has any Distribution set earlier replaced here; one of version
        // 1.39 keeps it.
        analysis.records.SUParameter.Distribution = analysis.records.SUParameter.LimitDistribution;
        analysis.records.MTEParameter.Distribution =
            analysis.records.MTEParameter.LimitDistribution;
    }
}
