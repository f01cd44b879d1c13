#include "document/MainTableComputations.h"

#include "core/GrowthProjection.h"
#include "core/MainScreenLogic.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"

namespace {

bool gTellingBias = false;
bool gTellingTotal = false;
bool gCombineAgain = false;

void tellEach(const Refusals& refusals) {
    const bool outer = !gTellingBias;
    gTellingBias = true;
    for (const Refusal& r : refusals) {
        ShowRefusal(r);
        ui().processEvents();
    }
    if (outer)
        gTellingBias = false;
}

}  // namespace

bool biasBeingTold() {
    return gTellingBias;
}

void tellBiasOutcome(const BiasOutcome& outcome) {
    if (outcome.refusals.empty())
        return;
    tellEach(outcome.refusals);
    ui().processEvents();
}

bool runParameterBias(Analysis& analysis, Session& session, ParameterSide side) {
    if (gTellingBias)
        return false;
    const BiasOutcome outcome = ComputeParameterBias(analysis, session, side);
    tellBiasOutcome(outcome);
    return outcome.failed;
}

namespace {

bool tellParameterBias(const ParameterBiasOutcome& outcome) {
    tellBiasOutcome(outcome);
    return outcome.failed;
}

}  // namespace

bool runSUBias(Analysis& analysis, Session& session) {
    return tellParameterBias(ComputeSUBias(analysis, session));
}

bool runMTEBias(Analysis& analysis, Session& session) {
    return tellParameterBias(ComputeMTEBias(analysis, session));
}

bool runSmpc(Analysis& analysis, Session& session) {
    const SmpcOutcome outcome = ComputeSmpc(analysis, session);
    tellEach(outcome.refusals);
    return outcome.failed;
}

CombinedUncertaintyResult runCombinedUncertainty(Analysis& analysis, Session& session) {
    if (gTellingTotal) {
        gCombineAgain = true;
        return {};
    }
    CombinedUncertaintyResult result = ComputeCombinedUncertainty(analysis, session);
    if (result.refusals.empty())
        return result;
    gCombineAgain = false;
    gTellingTotal = true;
    ShowRefusals(result.refusals);
    gTellingTotal = false;
    // What changed while a message was open is taken in, told once.
    if (gCombineAgain) {
        gCombineAgain = false;
        result = ComputeCombinedUncertainty(analysis, session);
    }
    return result;
}

void formatRowsFromDigits(MainTable& mainTable) {
    for (ErrorSourceRow& row : mainTable.rows) {
        row.ErrorSourceStdUncertaintyFormat = DecimalFormat(row.ErrorSourceStdUncertaintyDigits);
        row.ErrorSourceLimitsFormat = DecimalFormat(row.ErrorSourceLimitsDigits);
        row.ErrorSourceConfidenceFormat = DecimalFormat(row.ErrorSourceConfidenceDigits);
    }
}

void rebuildMainTableResults(Analysis& analysis, Session& session, Settings& settings) {
    formatRowsFromDigits(analysis.mainTable);
    RefreshBiasRowValues(analysis, session);
    runCombinedUncertainty(analysis, session);
    analysis.mainTable.MeanOption[1] = analysis.mainTable.UseEstimatedValue ? 1 : 0;
    session.UserEdited = true;
    GrowthForward({analysis, session, settings}, storedGrowthBoxes(analysis, session));
}
