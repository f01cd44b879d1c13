/*
 * Empties the user-defined analysis at two depths that share one helper. The helper works through
 * the references in RootVariableRowTables, so the caller's own tables change; the full clear adds
 * the notes, equipment list, labels, equation and list file.
 */
#include "document/UserDefinedAnalysis.h"

#include "model/RootVariableTables.h"
#include "model/State.h"

namespace {

void clearRootVariableEntries(const RootVariableRowTables& tables) {
    RootVariableTables& root = tables.root;
    root.UserVariableComments.clear();
    root.UserPairSamplesX.erase();
    root.UserPairSamplesY.erase();
    root.UserPairCounts.erase();
    root.UserPairCompensating.erase();
    root.UserCorrelation.erase();
    root.UserPairSampleCount = 0;
    // Rows count from 1. The loop needs the old RootVariableCount, so the count may be set to 0
    // only afterwards; otherwise no row would be cleared.
    for (qint32 i = 1; i <= root.RootVariableCount; ++i) {
        ClearErrorSourceTables(tables, i);
        // The row clear keeps these two with the row number; an emptied
        // analysis must not hand them to the variables that come next.
        if (i < tables.variableFlags.size())
            tables.variableFlags[i] = false;
        // The flag and state lists may be shorter than the number of variables, hence the size
        // test before each write.
        if (i < tables.scratchpadStates.size())
            tables.scratchpadStates[i] = 0;
    }
    root.RootVariableCount = 0;
    root.UserCombinedUncertainty = 0.0;
    root.UserCombinedUncertaintyFormat = QStringLiteral("#,##0.0000");
    root.UserComputedValue = 0.0;
    root.UserComputedValueFormat = QStringLiteral("#,##0.0000");
    root.UserDegreesOfFreedom = 0.0;
    root.UserResultExtra = 0.0;
    root.UserDofCalcCountTotal.clear();
    root.UserDofCalcCountWithin.clear();
}

}  // namespace

void ClearUserDefinedAnalysis(Analysis& analysis, Session& session) {
    clearRootVariableEntries(rootVariableRowsOf(analysis, session));
    analysis.notes.UserWorksheetNotes.clear();
    analysis.mainTable.EquipmentList.erase();
    analysis.mainTable.EquipmentListCount = {0, 0};
    // Only labels 1 and 2 are reset.
    analysis.root.UserWorksheetLabels[1] = analysis.root.UserWorksheetLabels[2] =
        QStringLiteral("User Defined");
    analysis.root.UserParameterEquation.clear();
    analysis.root.RootVariablesFile.clear();
}

void ClearUserRootVariables(const RootVariableRowTables& tables) {
    clearRootVariableEntries(tables);
}
