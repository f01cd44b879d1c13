#include "document/UserDefinedAnalysis.h"

#include "model/RootVariableTables.h"
#include "model/State.h"

namespace {

void clearRootVariableEntries() {
    UserVariableComments.clear();
    UserPairSamplesX.erase();
    UserPairSamplesY.erase();
    UserPairCounts.erase();
    UserPairCompensating.erase();
    UserCorrelation.erase();
    UserPairSampleCount = 0;
    for (qint32 i = 1; i <= RootVariableCount; ++i) {
        ClearErrorSourceTables(i);
        // The row clear keeps these two with the row number; an emptied
        // analysis must not hand them to the variables that come next.
        if (i < RootVariableFlags.size())
            RootVariableFlags[i] = false;
        if (i < RootScratchpadStates.size())
            RootScratchpadStates[i] = 0;
    }
    RootVariableCount = 0;
    UserCombinedUncertainty = 0.0;
    UserCombinedUncertaintyFormat = QStringLiteral("#,##0.0000");
    UserComputedValue = 0.0;
    UserComputedValueFormat = QStringLiteral("#,##0.0000");
    UserDegreesOfFreedom = 0.0;
    UserResultExtra = 0.0;
    UserDofCalcCountTotal.clear();
    UserDofCalcCountWithin.clear();
}

}  // namespace

void ClearUserDefinedAnalysis() {
    clearRootVariableEntries();
    UserWorksheetNotes.clear();
    EquipmentList.erase();
    EquipmentListCount = {0, 0};
    UserWorksheetLabels[1] = UserWorksheetLabels[2] = QStringLiteral("User Defined");
    UserParameterEquation.clear();
    RootVariablesFile.clear();
}

void ClearUserRootVariables() {
    clearRootVariableEntries();
}
