/*
 * Copies the panel's values of one module out of the analysis and later compares them with the
 * current tables to tell whether the module was edited. Taking and comparing both gather the
 * module through takeModule, so the two sides are read in the same way. The caller owns the
 * snapshot and the file ties, and must remember a module before asking for its changes. A
 * difference raises the change flags in the session; nothing here lowers them.
 */
#include "system/panel/ModulePanelSnapshot.h"

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "core/ModuleTables.h"

namespace {

// Tests the range and does not clamp: module 0 or one past the chain is left out, where clamping
// would compare the data of a different module.
bool chainModule(int m) {
    return m >= 1 && m <= kLastChainModule;
}

// Fills only the module's part of the snapshot and leaves the system fields alone. The caller must
// have checked m, because it indexes the tables directly.
void takeModule(ModulePanelSnapshot& s, const Analysis& a, int m) {
    const std::size_t k = std::size_t(m);
    s.moduleName = a.system.SystemModuleTable.ModuleName[k];
    s.outputUnits = a.system[k].ModuleOutputUnits;
    s.uncertaintyUnits = a.system[k].ModuleUncertaintyUnits;
    s.area = a.system[k].ModuleOutputParameter;
    s.equation = a.system[k].ModuleEquationRtf;
    for (int r = 1; r <= kLastParameterRow; ++r) {
        // Table rows count from 1 and the snapshot's from 0, so row 1 goes to rows[0].
        ModuleRowSnapshot& row = s.rows[std::size_t(r - 1)];
        row.coefficientEquation = a.system[m].row(r).ModuleCoefficientEquationRtf;
        row.description = a.notes.ModuleParameterDescription.at(m, r);
        row.label = a.system[m].row(r).ModuleParameterLabel;
        row.limits = a.system[m].row(r).ModuleParameterLimits;
        row.limitsFormat = a.system[m].row(r).ModuleParameterLimitsFormat;
        row.confidence = a.system[m].row(r).ModuleParameterConfidence;
        row.confidenceFormat = a.system[m].row(r).ModuleParameterConfidenceFormat;
        row.coefficient = a.system[m].row(r).ModuleParameterCoefficient;
        row.coefficientFormat = a.system[m].row(r).ModuleParameterCoefficientFormat;
        row.stdUncertainty = a.system[m].row(r).ModuleParameterStdUncertainty;
        row.stdUncertaintyFormat = a.system[m].row(r).ModuleParameterStdUncertaintyFormat;
        row.degreesOfFreedom = a.system[m].row(r).ModuleParameterDegFreedom;
    }
    s.inputUncertainty = a.system[k].ModuleInputUncertainty;
    s.inputUncertaintyFormat = a.system[k].ModuleInputUncertaintyFormat;
    s.inputCoefficient = a.system[k].ModuleInputCoefficient;
    s.inputCoefficientFormat = a.system[k].ModuleInputCoefficientFormat;
    s.inputComponent = a.system[k].ModuleInputComponent;
    s.inputComponentFormat = a.system[k].ModuleInputComponentFormat;
}

}  // namespace

// For an m outside the chain the system fields are still taken, and the module part keeps its
// default values.
ModulePanelSnapshot TakeModulePanelSnapshot(const Analysis& a, int m) {
    ModulePanelSnapshot s;
    s.systemName = a.system.SystemName;
    s.systemConfidence = a.system.SystemConfidence;
    s.systemConfidenceFormat = a.system.SystemConfidenceFormat;
    if (chainModule(m))
        takeModule(s, a, m);
    return s;
}

// Renews the module part and the equation tie together, so that both describe the same moment. The
// system name and confidence keep what was taken before, and an m outside the chain changes
// neither the snapshot nor the files.
void RememberModuleData(ModulePanelSnapshot& s, ModulePanelFiles& files, const Analysis& a,
                        const Session& session, int m) {
    if (!chainModule(m))
        return;
    takeModule(s, a, m);
    files.moduleEquation.path = EquationTiePath(session.ModuleTitle[std::size_t(m)]);
    files.moduleEquation.text = a.system[std::size_t(m)].ModuleEquationRtf;
}

bool DetectModuleChanges(const ModulePanelSnapshot& s, const ModulePanelFiles& files,
                         Session& session, const Analysis& a, int m) {
    // Tested before the module's range, so that a renamed system marks the analysis even with no
    // module shown. It does not affect the return value, which speaks of the module alone.
    if (s.systemName != a.system.SystemName)
        session.AnalysisChanged = true;
    if (!chainModule(m))
        return false;
    // Only the module part of this second snapshot is filled; its system fields are defaults and
    // must not be compared. A field added to takeModule takes part only once it is compared below
    // too, or, for a row, in the row's own comparison.
    const ModulePanelSnapshot now = [&] {
        ModulePanelSnapshot n;
        takeModule(n, a, m);
        return n;
    }();
    // Values and their formats are compared separately, so a change of format alone counts. An
    // equation tie marked as changed, or a module title that now gives another path, counts even
    // when all texts and numbers are equal.
    const bool changed =
        s.moduleName != now.moduleName || s.outputUnits != now.outputUnits ||
        s.uncertaintyUnits != now.uncertaintyUnits || s.area != now.area ||
        s.equation != now.equation || files.moduleEquation.changed ||
        files.moduleEquation.path != EquationTiePath(session.ModuleTitle[std::size_t(m)]) ||
        files.coefficientEquation.changed || s.rows != now.rows ||
        s.inputUncertainty != now.inputUncertainty ||
        s.inputUncertaintyFormat != now.inputUncertaintyFormat ||
        s.inputCoefficient != now.inputCoefficient ||
        s.inputCoefficientFormat != now.inputCoefficientFormat ||
        s.inputComponent != now.inputComponent ||
        s.inputComponentFormat != now.inputComponentFormat;
    // Flags are only ever set: an unchanged module leaves a mark from an earlier edit in place.
    if (changed) {
        session.AnalysisChanged = true;
        session.ModuleChanged[std::size_t(m)] = true;
    }
    return changed;
}
