// The module commands of the panel that both System Model views frame.
#include <algorithm>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "system/ModuleEquations.h"
#include "system/ModuleTables.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleReportBack.h"

RecalcOutcome ModulePanel::recalc(int m, int row) {
    m = std::clamp(m, 1, kLastChainModule);
    equations_.session().CurrentModule = qint16(m);
    // The coefficient messages wait for the view to show them together.
    equations_.session().CoefficientMessagesHeld = true;
    const ModuleForm form = ModulePanelForm(equations_.analysis(), m);
    return row == 0 ? RecalcAllCoefficients(equations_, form)
                    : RecalcSelectedCoefficient(equations_, form, row);
}

void ModulePanel::update(ModulePanelView& view) {
    view.commitShownModule();
    const int shown = view.shownModule();
    const int n = std::clamp(int(equations_.analysis().ModuleCount), 0, kLastChainModule);
    for (int m = 1; m <= n; ++m) {
        if (!view.showModule(m))
            break;
        view.commitShownModule();
        view.showRecalc(recalc(m, 0));
    }
    if (shown >= 1 && shown <= n)
        view.showModule(shown);
}

ModuleReportBack ModulePanel::receiveRowResult(const ModuleRowResult& result) {
    return ReceiveModuleRowResult(equations_, result);
}
