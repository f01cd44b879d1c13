#include "document/sections/EnvironmentSection.h"

#include "document/records/RecordForms.h"
#include "document/sections/SectionReader.h"
#include "model/State.h"
#include "platform/ItemNotation.h"

namespace {

constexpr float kCurrentVersion = 1.39f;

template <class Io>
void environmentParameter(Io& io, Analysis& analysis, int e) {
    io.str(analysis.EnvParamName[e]);
    io.str(analysis.EnvParamMeasurementArea[e]);
    io.str(analysis.EnvParamReadingUnits[e]);
    io.integer(analysis.EnvParamReadingUnitsIndex[e]);
    io.str(analysis.EnvParamUnits[e]);
    io.integer(analysis.EnvParamOffsetUnitsIndex[e]);
    io.dbl(analysis.EnvParamStoredValue[e]);
    io.dbl(analysis.EnvParamConfidence[e]);
    io.str(analysis.EnvParamConfidenceFormat[e]);
    io.dbl(analysis.EnvParamCoefficient[e]);
    io.str(analysis.EnvParamCoefficientFormat[e]);
    io.dbl(analysis.EnvEngineeringCoefficient[e]);
    io.str(analysis.EnvEngineeringCoefficientFormat[e]);
    io.dbl(analysis.EnvCoefficientUnitsConversion[e]);
    io.str(analysis.EnvCoefficientUnitsConversionFormat[e]);
    io.dbl(analysis.EnvDeviationFromReference[e]);
    io.str(analysis.EnvDeviationFromReferenceFormat[e]);
    io.dbl(analysis.EnvParamStdUncertainty[e]);
    io.str(analysis.EnvParamStdUncertaintyFormat[e]);
    io.dbl(analysis.EnvParamLimit[e]);
    io.str(analysis.EnvParamLimitFormat[e]);
    io.dbl(analysis.EnvSpecFixed[e]);
    io.dbl(analysis.EnvSpecPctReading[e]);
    io.dbl(analysis.EnvSpecPctScale[e]);
    io.dbl(analysis.EnvSpecPctRange[e]);
    io.dbl(analysis.EnvParamReadingValue[e]);
    io.str(analysis.EnvParamReadingText[e]);
    io.str(analysis.EnvSpecRangeText[e]);
    io.str(analysis.EnvSpecFullScaleText[e]);
    io.str(analysis.EnvSpecFixedText[e]);
    io.str(analysis.EnvSpecPctReadingText[e]);
    io.str(analysis.EnvSpecPctScaleText[e]);
    io.str(analysis.EnvSpecPctRangeText[e]);
    io.flag(analysis.EnvParamRecompute[e]);
    io.str(analysis.EnvWorkupText[e]);
    io.integer(analysis.EnvParamOption[e]);
    for (int c = 1; c <= 2; ++c) {
        io.dbl(analysis.EnvCorrectionValues[c][e]);
        io.flag(analysis.EnvCorrectionOption[c][e]);
        io.flag(analysis.EnvCorrectionApplied[c][e]);
        io.integer(analysis.EnvCorrectionDigits[c][e]);
    }
}

template <class Io>
void subjectValue(Io& io, Analysis& analysis, int e) {
    if (!io.above(1.13f))
        return;
    io.dbl(analysis.EnvSubjectValue[e]);
    io.str(analysis.EnvSubjectValueFormat[e]);
    io.integer(analysis.EnvSubjectValueSource[e]);
    // Before 1.31 the source was a flag: set meant the entered value.
    if (Io::reading && fileVersionBelow(analysis, 1.31f))
        analysis.EnvSubjectValueSource[e] = analysis.EnvSubjectValueSource[e] != 0 ? 2 : 1;
}

template <class Io>
void combinationAndUnits(Io& io, Analysis& analysis) {
    for (int c = 1; c <= 2; ++c) {
        io.dbl(analysis.EnvCorrectionTotal[c]);
        io.flag(analysis.EnvCorrectionAvailable[c]);
        io.integer(analysis.EnvCorrectionTotalDigits[c]);
    }
    io.flagInteger(analysis.UseDefaultCombination);
    for (int r = 0; r <= 11; ++r)
        io.flag(analysis.IncludeInTotal[r]);
    io.str(analysis.DeviationUnits);
    for (ParameterRecord* p : {&analysis.SUParameter, &analysis.MTEParameter}) {
        io.str(p->PctOfReadingUnits);
        io.str(p->PctOfScaleUnits);
        io.str(p->PctOfRangeUnits);
    }
}

template <class Io>
void biasReference(Io& io, ParameterRecord& p, double& calcValue) {
    io.dbl(p.BiasCalcTimeShown);
    io.dbl(p.BiasCalcTime);
    io.str(p.BiasCalcTimeFormat);
    io.str(p.BiasCalcTimeUnits);
    io.str(p.ReliabilityPoint);
    io.dbl(calcValue);
}

template <class Io>
void parameterExtras(Io& io, Analysis& analysis) {
    biasReference(io, analysis.SUParameter, analysis.SUBiasCalcValue);
    io.dbl(analysis.UGrowthTime);
    // The second growth value comes first; the third is not kept.
    if (io.above(1.11f)) {
        io.dbl(analysis.UGrowthValues[1]);
        io.dbl(analysis.UGrowthValues[0]);
        io.dbl(analysis.SUInToleranceProbability);
    }
    io.str(analysis.SUParameter.LimitDistribution);
    io.dbl(analysis.SUDistributionHalfWidth);
    biasReference(io, analysis.MTEParameter, analysis.MTEBiasCalcValue);
    io.str(analysis.MTEParameter.LimitDistribution);
    io.dbl(analysis.MTEDistributionHalfWidth);
}

}  // namespace

void writeEnvironmentAndGrowth(ItemWriter& out, Analysis& analysis) {
    SectionWrite io{out};
    io.dbl(analysis.EnvTotalVariance);
    io.str(analysis.EnvTotalFormat);
    for (int e = 1; e <= 10; ++e) {
        environmentParameter(io, analysis, e);
        // A counted text, read back by its length: blanks and line breaks of
        // the comment survive.
        WriteCountedText(analysis.EnvParamComments[e], out);
        subjectValue(io, analysis, e);
    }
    combinationAndUnits(io, analysis);
    parameterExtras(io, analysis);
}

void readEnvironmentAndGrowth(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    SectionRead io{in, analysis};
    io.dbl(analysis.EnvTotalVariance);
    io.str(analysis.EnvTotalFormat);
    for (int e = 1; e <= 10; ++e) {
        environmentParameter(io, analysis, e);
        analysis.EnvParamComments[e] = ReadCountedText(in, analysis);
        subjectValue(io, analysis, e);
        // A conversion of 0 would void the parameter's coefficient; it opens as 1.
        if (analysis.EnvCoefficientUnitsConversion[e] == 0.0)
            analysis.EnvCoefficientUnitsConversion[e] = 1.0;
    }
    combinationAndUnits(io, analysis);
    parameterExtras(io, analysis);
    // Older files kept the distribution only as the limits' distribution; a
    // current file holds both in the parameter records.
    if (fileVersionBelow(analysis, kCurrentVersion)) {
        analysis.SUParameter.Distribution = analysis.SUParameter.LimitDistribution;
        analysis.MTEParameter.Distribution = analysis.MTEParameter.LimitDistribution;
    }
}
