/*
 * Turns what the analyst types or selects on the module panel into changes of the chain, and words
 * the status bar. Numbers are checked first, and a refusal is handed back for the view to show.
 * Choosing a number above the module count grows the chain through growTo, which also marks the
 * analysis changed. SwitchToModule swaps the equation file path between the panel's tie and the
 * per-module list in the session. The status functions only read.
 */
#include "system/panel/ModuleSelection.h"

#include <cmath>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "core/ModuleTables.h"
#include "system/panel/ModulePanelSnapshot.h"

namespace {

Refusal rangeRefusal() {
    return Refusal{kModuleNumberRangeTitle, kModuleNumberRangeText, MsgIcon::Information};
}

// The chain only ever grows here; a number within the count changes nothing and leaves the changed
// flag alone. The caller must have limited n to the last chain module.
void growTo(SystemChain& system, bool& analysisChanged, int n,
            GrownSlotNames names = GrownSlotNames::Cleared) {
    if (n <= system.ModuleCount)
        return;
    // Must run before the count is raised, as the loop starts from the old one: growing from 3 to
    // 5 empties names 4 and 5.
    if (names == GrownSlotNames::Cleared)
        for (int i = system.ModuleCount + 1; i <= n; ++i)
            system.SystemModuleTable.ModuleName[std::size_t(i)].clear();
    system.ModuleCount = qint16(n);
    analysisChanged = true;
}

// A magnitude below 1e-12 is shown as a plain zero, whatever format the row holds.
QString parameterValue(const Analysis& a, int m, int row) {
    const double v = a.system[m].row(row).ModuleParameterNominal;
    return std::fabs(v) >= 1e-12
               ? formatNumber(v, a.system[m].row(row).ModuleParameterNominalFormat)
               : formatNumber(0.0, QStringLiteral("0.0"));
}

}  // namespace

TypedModuleNumber ModuleNumberFromDigit(SystemChain& system, bool& analysisChanged, int digit,
                                        int shown) {
    TypedModuleNumber out;
    if (digit < 0 || digit > 9)
        return out;
    // A digit other than 0 replaces the number shown: 1 then 2 gives 2. A 0 multiplies it by ten,
    // so 1 then 0 gives 10, and 2 then 0 gives 20, which is refused in a chain of up to 10
    // modules. A 0 with nothing shown stays 0 and grows nothing.
    int b = digit;
    if (b == 0 && shown > 0)
        b = shown * 10;
    if (b > system.ModuleCount) {
        if (b > kLastChainModule) {
            out.refusal = Refusal{QString(), kModuleMaximumText, MsgIcon::None};
            return out;
        }
        growTo(system, analysisChanged, b);
        out.grown = true;
    }
    out.number = b;
    return out;
}

// The number is written only on success; after a refusal the caller's value is as it was.
std::optional<Refusal> ModuleNumberRefusal(const QString& typed, int& number,
                                           ModuleNumberReading reading) {
    const QString t = typed.trimmed();
    int n = 0;
    if (reading == ModuleNumberReading::WholeNumber) {
        bool ok = false;
        n = t.toInt(&ok);
        if (!ok)
            return rangeRefusal();
    } else {
        // Compared before it becomes an int: any larger number is refused too.
        const double v = numericValue(TrimToNumeric(t)).value_or(0.0);
        // Halves go to the even neighbour in the default rounding mode, so 10.5 is taken as 10
        // while 0.5 becomes 0 and is refused.
        const double whole = std::nearbyint(v);
        // Written as a negated range test so that a NaN, which fails both comparisons, is refused
        // too.
        if (!(whole >= 1.0 && whole <= kLastChainModule))
            return rangeRefusal();
        n = int(whole);
    }
    if (n < 1 || n > kLastChainModule)
        return rangeRefusal();
    number = n;
    return std::nullopt;
}

bool SwitchToModule(Analysis& a, Session& s, ModulePanelFiles& files, int leaving, int n,
                    GrownSlotNames names) {
    if (n < 1 || n > kLastChainModule)
        return false;
    a.system.ModuleShown[std::size_t(n)] = true;
    files.moduleEquation.title.clear();
    // The path must be stored before the tie takes the new one, or the module being left would
    // lose its file. A leaving number outside the chain means there is no path to keep.
    if (leaving >= 1 && leaving <= kLastChainModule)
        s.ModuleTitle[std::size_t(leaving)] = files.moduleEquation.path;
    files.moduleEquation.path = EquationTiePath(s.ModuleTitle[std::size_t(n)]);
    files.moduleEquation.changed = false;
    // Switching within the count does not mark the analysis changed; growing does.
    growTo(a.system, s.AnalysisChanged, n, names);
    return true;
}

bool RenameModule(SystemChain& system, bool& analysisChanged, int m, const QString& typed) {
    if (system.ModuleCount == 0)
        system.ModuleCount = 1;
    if (m < 1 || m > kLastChainModule)
        return false;
    // Compared after trimming, so blanks added around the same name are no change.
    const QString name = typed.trimmed();
    QString& stored = system.SystemModuleTable.ModuleName[std::size_t(m)];
    if (name == stored)
        return false;
    stored = name;
    analysisChanged = true;
    return true;
}

ModuleCoefficientEntry EnterModuleCoefficient(Analysis& a, Session& s, int row,
                                              const QString& typed) {
    ModuleCoefficientEntry out;
    // A row beyond the chain is ignored without a message; the empty entry returned looks like one
    // that was accepted.
    if (row < 1 || row > a.system.ModuleCount || row > kLastChainModule)
        return out;
    const QString t = typed.trimmed();
    ShownNumber n;
    if (!t.isEmpty()) {
        n = ReadShownNumber(t);
        // The whole text has to be numeric, not just its beginning, and infinities are refused
        // before they can reach the table.
        if (!n.isNumber || !isNumericText(t) || !std::isfinite(n.value)) {
            out.refusal =
                Refusal{QStringLiteral("Illegal Entry"),
                        QStringLiteral("The coefficient must be a number."), MsgIcon::Information};
            return out;
        }
    }
    const std::size_t k = std::size_t(row);
    a.system[k].ModuleCoefficient = n.value;
    a.system[k].ModuleCoefficientFormat = t.isEmpty() ? QStringLiteral("##0") : n.format;
    s.AnalysisChanged = true;
    // Only a weight before the last module ends the series: among 3 modules, 0.5 in row 2 does and
    // 0.5 in row 3 does not. The option is cleared at the same time, so later entries do not
    // report it again.
    if (row != a.system.ModuleCount && n.value != 0.0 && a.system.ModuleEditAllowed != 0) {
        a.system.ModuleEditAllowed = 0;
        out.seriesEnded = true;
    }
    return out;
}

// An unnamed module is described by its row in the table instead.
PanelStatus ModuleStatus(const QString& moduleName, int row, ModuleStatusStyle style) {
    const QString name = moduleName.trimmed();
    if (style == ModuleStatusStyle::DiagramView)
        return name.isEmpty() ? PanelStatus{QStringLiteral("System Modules Table"),
                                            QStringLiteral("Row %1").arg(row)}
                              : PanelStatus{name, QStringLiteral("Module %1").arg(row)};
    if (!name.isEmpty())
        return {QStringLiteral(" Module %1 ").arg(row), QStringLiteral("  %1  ").arg(name)};
    return {QStringLiteral(" System Modules Table "), QStringLiteral("  Row %1  ").arg(row)};
}

PanelStatus ParameterStatus(const Analysis& a, int m, int row, bool moved) {
    if (m < 1 || m > kLastChainModule || row < 1 || row > kLastParameterRow)
        return {};
    // Without a description the texts give only the table and the row; the parameter value is left
    // out.
    const QString description = a.notes.ModuleParameterDescription.at(m, row).trimmed();
    const QString pad = moved ? QStringLiteral("  ") : QStringLiteral(" ");
    if (description.isEmpty())
        return {pad + QStringLiteral("Module Parameters Table") + pad,
                pad + QStringLiteral("Row %1").arg(row) + pad};
    return {pad + QStringLiteral("Parameter %1 - %2  ").arg(row).arg(description),
            QStringLiteral("  Parameter Value = %1  ").arg(parameterValue(a, m, row))};
}

PanelStatus InputStatus(const Analysis& a, int m) {
    if (m < 1 || m > kLastChainModule)
        return {};
    // The input's value sits in a row of its own in the module, so the same formatting serves it.
    return {QStringLiteral(" Input Parameter  "),
            QStringLiteral("  Parameter Value = %1  ").arg(parameterValue(a, m, kModuleInputRow))};
}
