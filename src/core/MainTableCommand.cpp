#include "core/MainTableCommand.h"

#include "core/CombinedUncertainty.h"
#include "core/ParameterBias.h"
#include "model/State.h"

BiasOutcome RecomputeMainTableRow(Analysis& analysis, Session& session, const Settings&, int code) {
    session.FormControlCommand = code;
    BiasOutcome outcome;
    if (code == 0 || code == 1) {
        const ParameterSide side = code == 0 ? ParameterSide::Subject : ParameterSide::Measuring;
        session.BiasOutdated[side] = true;
        outcome = ComputeParameterBias(analysis, session, side);
    }
    const CombinedUncertaintyResult total = ComputeCombinedUncertainty(analysis, session);
    outcome.add({total.failed, total.refusals});
    return outcome;
}

double BiasRowDegreesOfFreedom(const ParameterRecord& parameter) {
    return parameter.BiasDataMode ? parameter.SampleSize : 0.0;
}

void WriteBiasRow(Analysis& analysis, const BiasResult& result) {
    WriteBiasRow(analysis.mainTable, result);
}

void WriteBiasRow(MainTable& mainTable, const BiasResult& result) {
    const int e = result.errorSource;
    mainTable.rows[e].ErrorSourceStdUncertainty = result.stdUncertainty;
    if (result.confidence > 0) {
        mainTable.rows[e].ErrorSourceConfidence = result.confidence;
        mainTable.rows[e].ErrorSourceConfidenceFormat = result.confidenceFormat;
    }
}
