#include "document/UserDefinedAnalysis.h"

#include "model/RootVariableTables.h"
#include "model/State.h"

namespace {

void clearRootVariableEntries(Session& session, Analysis& analysis) {
    analysis.root.UserVariableComments.clear();
    analysis.root.UserPairSamplesX.erase();
    analysis.root.UserPairSamplesY.erase();
    analysis.root.UserPairCounts.erase();
    analysis.root.UserPairCompensating.erase();
    analysis.root.UserCorrelation.erase();
    analysis.root.UserPairSampleCount = 0;
    for (qint32 i = 1; i <= analysis.root.RootVariableCount; ++i) {
        ClearErrorSourceTables(analysis, session, i);
        // The row clear keeps these two with the row number; an emptied
        // analysis must not hand them to the variables that come next.
        if (i < session.RootVariableFlags.size())
            session.RootVariableFlags[i] = false;
        if (i < session.RootScratchpadStates.size())
            session.RootScratchpadStates[i] = 0;
    }
    analysis.root.RootVariableCount = 0;
    analysis.root.UserCombinedUncertainty = 0.0;
    analysis.root.UserCombinedUncertaintyFormat = QStringLiteral("#,##0.0000");
    analysis.root.UserComputedValue = 0.0;
    analysis.root.UserComputedValueFormat = QStringLiteral("#,##0.0000");
    analysis.root.UserDegreesOfFreedom = 0.0;
    analysis.root.UserResultExtra = 0.0;
    analysis.root.UserDofCalcCountTotal.clear();
    analysis.root.UserDofCalcCountWithin.clear();
}

}  // namespace

void ClearUserDefinedAnalysis(Analysis& analysis, Session& session) {
    clearRootVariableEntries(session, analysis);
    analysis.notes.UserWorksheetNotes.clear();
    analysis.mainTable.EquipmentList.erase();
    analysis.mainTable.EquipmentListCount = {0, 0};
    analysis.root.UserWorksheetLabels[1] = analysis.root.UserWorksheetLabels[2] =
        QStringLiteral("User Defined");
    analysis.root.UserParameterEquation.clear();
    analysis.root.RootVariablesFile.clear();
}

void ClearUserRootVariables(Analysis& analysis, Session& session) {
    clearRootVariableEntries(session, analysis);
}
