/*
 * Applies the uncertainty-to-limits calculation to one row of the current module, shows its
 * refusals and sets ErrorFlag if there were any.
 */
#include "system/ModuleRows.h"

#include "model/State.h"
#include "platform/UiServices.h"
#include "system/ParameterRowEntry.h"

void StandardUncertaintyToLimits(int row) {
    const int m = CurrentModule;
    if (!ModuleParameterStdUncertainty.contains(m, row))
        return;
    // The cells are a local copy; the new limits stay in gAnalysis.
    ParameterRowCells cells = StoredParameterRowCells(gAnalysis, m, row);
    const Refusals refusals = StandardUncertaintyToLimits(gAnalysis, m, row, cells);
    for (const Refusal& r : refusals)
        MsgBox(r.text, MsgButtons::OK, r.icon, r.title);
    if (!refusals.empty())
        ErrorFlag = true;
}
