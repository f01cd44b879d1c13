/*
 * Reads a module's equation text and row extent from the stored analysis, so that calculations can
 * run without the panel's controls. A slot number out of range gives 0 rows or an empty form.
 */
#include "system/panel/StoredModuleForm.h"

#include <algorithm>

#include "core/ModuleTables.h"
#include "model/analysis/Analysis.h"
#include "system/ModuleEquations.h"

namespace {

// Slot 0 is accepted here, although it is not a numbered module.
bool validSlot(int m) {
    return m >= 0 && m <= kLastModuleSlot;
}

}  // namespace

int LastNamedRow(const SystemChain& system, int m) {
    if (!validSlot(m))
        return 0;
    // As trimmed().isEmpty(), without a trimmed copy of every name at every recompute.
    const auto blank = [](const QString& name) {
        return std::all_of(name.begin(), name.end(), [](QChar c) { return c.isSpace(); });
    };
    const ChainModule& module = system[std::size_t(m)];
    // Searched from the bottom, so gaps do not matter: names in rows 1, 2 and 5 give 5.
    for (int r = kLastParameterRow; r >= 1; --r) {
        const QString& name = module.rows[std::size_t(r)].ModuleParameterName;
        if (!name.isEmpty() && !blank(name))
            return r;
    }
    return 0;
}

ModuleForm ModulePanelForm(const Analysis& a, int m) {
    ModuleForm f;
    if (!validSlot(m))
        return f;
    f.equationText = StoredEquationText(a.system[std::size_t(m)].ModuleEquationRtf);
    f.namedRows = LastNamedRow(a.system, m);
    f.gridRows = kLastParameterRow;
    return f;
}
