#include "document/UserDefinedAnalysis.h"

#include "model/RootVariableTables.h"
#include "model/State.h"

namespace {

void clearRootVariableEntries(Session& session, Analysis& analysis) {
    analysis.UserVariableComments.clear();
    analysis.UserPairSamplesX.erase();
    analysis.UserPairSamplesY.erase();
    analysis.UserPairCounts.erase();
    analysis.UserPairCompensating.erase();
    analysis.UserCorrelation.erase();
    analysis.UserPairSampleCount = 0;
    for (qint32 i = 1; i <= analysis.RootVariableCount; ++i) {
        ClearErrorSourceTables(analysis, session, i);
        // The row clear keeps these two with the row number; an emptied
        // analysis must not hand them to the variables that come next.
        if (i < session.RootVariableFlags.size())
            session.RootVariableFlags[i] = false;
        if (i < session.RootScratchpadStates.size())
            session.RootScratchpadStates[i] = 0;
    }
    analysis.RootVariableCount = 0;
    analysis.UserCombinedUncertainty = 0.0;
    analysis.UserCombinedUncertaintyFormat = QStringLiteral("#,##0.0000");
    analysis.UserComputedValue = 0.0;
    analysis.UserComputedValueFormat = QStringLiteral("#,##0.0000");
    analysis.UserDegreesOfFreedom = 0.0;
    analysis.UserResultExtra = 0.0;
    analysis.UserDofCalcCountTotal.clear();
    analysis.UserDofCalcCountWithin.clear();
}

}  // namespace

void ClearUserDefinedAnalysis(Analysis& analysis, Session& session) {
    clearRootVariableEntries(session, analysis);
    analysis.UserWorksheetNotes.clear();
    analysis.EquipmentList.erase();
    analysis.EquipmentListCount = {0, 0};
    analysis.UserWorksheetLabels[1] = analysis.UserWorksheetLabels[2] =
        QStringLiteral("User Defined");
    analysis.UserParameterEquation.clear();
    analysis.RootVariablesFile.clear();
}

void ClearUserRootVariables(Analysis& analysis, Session& session) {
    clearRootVariableEntries(session, analysis);
}
