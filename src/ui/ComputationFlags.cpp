/*
 * Runs the computations and records their failures in the session's ErrorFlag, where a command's
 * later steps find them. Some results overwrite the flag, while others can only raise it, so an
 * earlier failure may outlast a later success.
 */
#include "ui/ComputationFlags.h"

#include "model/analysis/Session.h"

namespace {

bool flagged(Session& session, const ParameterBiasOutcome& outcome) {
    // A solved bias overwrites the flag, clearing an older failure; an unsolved one that did not
    // fail leaves it standing.
    if (outcome.solved)
        session.ErrorFlag = outcome.failed;
    flagBiasOutcome(session, outcome);
    return outcome.failed;
}

}  // namespace

void flagBiasOutcome(bool& errorFlag, const BiasOutcome& outcome) {
    if (outcome.failed)
        errorFlag = true;
    tellBiasOutcome(outcome);
}

void flagBiasOutcome(Session& session, const BiasOutcome& outcome) {
    flagBiasOutcome(session.ErrorFlag, outcome);
}

bool flaggedParameterBias(Analysis& analysis, Session& session, ParameterSide side) {
    // Returns the flag from before, without starting a second computation.
    if (biasBeingTold())
        return session.ErrorFlag;
    const bool failed = runParameterBias(analysis, session, side);
    session.ErrorFlag = failed;
    return failed;
}

bool flaggedSUBias(Analysis& analysis, Session& session) {
    return flagged(session, ComputeSUBias(analysis, session));
}

bool flaggedMTEBias(Analysis& analysis, Session& session) {
    return flagged(session, ComputeMTEBias(analysis, session));
}

bool flaggedSmpc(Analysis& analysis, Session& session) {
    session.ErrorFlag = runSmpc(analysis, session);
    return session.ErrorFlag;
}

CombinedUncertaintyResult flaggedCombinedUncertainty(Analysis& analysis, Session& session) {
    CombinedUncertaintyResult r = runCombinedUncertainty(analysis, session);
    // Without an SMPC run, success leaves an earlier failure in place.
    if (r.smpcRun)
        session.ErrorFlag = r.failed;
    else if (r.failed)
        session.ErrorFlag = true;
    return r;
}
