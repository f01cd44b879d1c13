#include "document/sections/EnvironmentSection.h"

#include "document/records/RecordForms.h"
#include "document/sections/SectionReader.h"
#include "model/State.h"
#include "platform/ItemNotation.h"

namespace {

constexpr float kCurrentVersion = 1.39f;

template <class Io>
void environmentParameter(Io& io, int e) {
    io.str(EnvParamName[e]);
    io.str(EnvParamMeasurementArea[e]);
    io.str(EnvParamReadingUnits[e]);
    io.integer(EnvParamReadingUnitsIndex[e]);
    io.str(EnvParamUnits[e]);
    io.integer(EnvParamOffsetUnitsIndex[e]);
    io.dbl(EnvParamStoredValue[e]);
    io.dbl(EnvParamConfidence[e]);
    io.str(EnvParamConfidenceFormat[e]);
    io.dbl(EnvParamCoefficient[e]);
    io.str(EnvParamCoefficientFormat[e]);
    io.dbl(EnvEngineeringCoefficient[e]);
    io.str(EnvEngineeringCoefficientFormat[e]);
    io.dbl(EnvCoefficientUnitsConversion[e]);
    io.str(EnvCoefficientUnitsConversionFormat[e]);
    io.dbl(EnvDeviationFromReference[e]);
    io.str(EnvDeviationFromReferenceFormat[e]);
    io.dbl(EnvParamStdUncertainty[e]);
    io.str(EnvParamStdUncertaintyFormat[e]);
    io.dbl(EnvParamLimit[e]);
    io.str(EnvParamLimitFormat[e]);
    io.dbl(EnvSpecFixed[e]);
    io.dbl(EnvSpecPctReading[e]);
    io.dbl(EnvSpecPctScale[e]);
    io.dbl(EnvSpecPctRange[e]);
    io.dbl(EnvParamReadingValue[e]);
    io.str(EnvParamReadingText[e]);
    io.str(EnvSpecRangeText[e]);
    io.str(EnvSpecFullScaleText[e]);
    io.str(EnvSpecFixedText[e]);
    io.str(EnvSpecPctReadingText[e]);
    io.str(EnvSpecPctScaleText[e]);
    io.str(EnvSpecPctRangeText[e]);
    io.flag(EnvParamRecompute[e]);
    io.str(EnvWorkupText[e]);
    io.integer(EnvParamOption[e]);
    for (int c = 1; c <= 2; ++c) {
        io.dbl(EnvCorrectionValues[c][e]);
        io.flag(EnvCorrectionOption[c][e]);
        io.flag(EnvCorrectionApplied[c][e]);
        io.integer(EnvCorrectionDigits[c][e]);
    }
}

template <class Io>
void subjectValue(Io& io, int e) {
    if (!io.above(1.13f))
        return;
    io.dbl(EnvSubjectValue[e]);
    io.str(EnvSubjectValueFormat[e]);
    io.integer(EnvSubjectValueSource[e]);
    // Before 1.31 the source was a flag: set meant the entered value.
    if (Io::reading && fileVersionBelow(1.31f))
        EnvSubjectValueSource[e] = EnvSubjectValueSource[e] != 0 ? 2 : 1;
}

template <class Io>
void combinationAndUnits(Io& io) {
    for (int c = 1; c <= 2; ++c) {
        io.dbl(EnvCorrectionTotal[c]);
        io.flag(EnvCorrectionAvailable[c]);
        io.integer(EnvCorrectionTotalDigits[c]);
    }
    io.flagInteger(UseDefaultCombination);
    for (int r = 0; r <= 11; ++r)
        io.flag(IncludeInTotal[r]);
    io.str(DeviationUnits);
    for (ParameterRecord* p : {&SUParameter, &MTEParameter}) {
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
void parameterExtras(Io& io) {
    biasReference(io, SUParameter, SUBiasCalcValue);
    io.dbl(UGrowthTime);
    // The second growth value comes first; the third is not kept.
    if (io.above(1.11f)) {
        io.dbl(UGrowthValues[1]);
        io.dbl(UGrowthValues[0]);
        io.dbl(SUInToleranceProbability);
    }
    io.str(SUParameter.LimitDistribution);
    io.dbl(SUDistributionHalfWidth);
    biasReference(io, MTEParameter, MTEBiasCalcValue);
    io.str(MTEParameter.LimitDistribution);
    io.dbl(MTEDistributionHalfWidth);
}

}  // namespace

void writeEnvironmentAndGrowth(ItemWriter& out) {
    SectionWrite io{out};
    io.dbl(EnvTotalVariance);
    io.str(EnvTotalFormat);
    for (int e = 1; e <= 10; ++e) {
        environmentParameter(io, e);
        // A counted text, read back by its length: blanks and line breaks of
        // the comment survive.
        WriteCountedText(EnvParamComments[e], out);
        subjectValue(io, e);
    }
    combinationAndUnits(io);
    parameterExtras(io);
}

void readEnvironmentAndGrowth(SectionReader& r) {
    ItemReader& in = r.in();
    SectionRead io{in};
    io.dbl(EnvTotalVariance);
    io.str(EnvTotalFormat);
    for (int e = 1; e <= 10; ++e) {
        environmentParameter(io, e);
        EnvParamComments[e] = ReadCountedText(in);
        subjectValue(io, e);
        // A conversion of 0 would void the parameter's coefficient; it opens as 1.
        if (EnvCoefficientUnitsConversion[e] == 0.0)
            EnvCoefficientUnitsConversion[e] = 1.0;
    }
    combinationAndUnits(io);
    parameterExtras(io);
    // Older files kept the distribution only as the limits' distribution; a
    // current file holds both in the parameter records.
    if (fileVersionBelow(kCurrentVersion)) {
        SUParameter.Distribution = SUParameter.LimitDistribution;
        MTEParameter.Distribution = MTEParameter.LimitDistribution;
    }
}
