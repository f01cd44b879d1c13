/*
 * Rates each step of the system analysis as done (-1), begun (1) or not begun (0). Each step
 * function only reads the analysis, the session or the texts in the view and changes nothing.
 * ComputeSystemStepStates gathers their answers in a fixed order of steps, and
 * RefreshSystemStepDone copies that result into the session, the one place written to.
 */
#include "system/SystemSteps.h"

#include "data/ModuleLibraryFields.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"

namespace {

constexpr qint16 kDone = -1, kBegun = 1, kNotBegun = 0;

// Guards the table lookups by module; slot 0, the system input, is not a module here.
bool validModule(int m) {
    return m >= 1 && m <= 13;
}

// A list that is still too short reads as 0, the same as not begun.
int flagOf(const IntList& flags, int i) {
    return i >= 0 && i < flags.size() ? flags[i] : 0;
}

}  // namespace

qint16 IdentifyStepState(const Analysis& a, int m) {
    if (!validModule(m))
        return kNotBegun;
    // Untrimmed: a name of blanks counts as given.
    const bool system = !a.system.SystemName.isEmpty();
    const bool module = !a.system.SystemModuleTable.ModuleName[std::size_t(m)].isEmpty();
    // Both names make it done, exactly one makes it begun.
    return system && module ? kDone : system || module ? kBegun : kNotBegun;
}

// The area leads: units filled in without an area still count as not begun.
qint16 AreaUnitsStepState(const SystemStepView& v) {
    const bool area = !v.area.trimmed().isEmpty();
    if (area && !v.outputUnits.trimmed().isEmpty() && !v.uncertaintyUnits.trimmed().isEmpty())
        return kDone;
    return area ? kBegun : kNotBegun;
}

qint16 EquationStepState(const QString& equation) {
    const QString t = equation.trimmed();
    // A lone line break is no equation; trimming already removes it, the
    // test stays for a box that keeps it.
    if (t.isEmpty() || t == QLatin1String("\r\n") || t == QLatin1String("\n"))
        return kNotBegun;
    return kDone;
}

// Looks for the last named row, then wants a component in every row up to it, unnamed ones in
// between included. Names "A", "", "C" with components "x", "", "z" give begun because of row 2.
qint16 ParametersStepState(const QStringList& names, const QStringList& components) {
    int last = 0;
    for (int i = int(names.size()); i >= 1; --i)
        if (!names[i - 1].trimmed().isEmpty()) {
            last = i;
            break;
        }
    if (last == 0)
        return kNotBegun;
    // value() returns an empty text past the end, so a component list shorter than the names
    // counts as begun.
    for (int i = 1; i <= last; ++i)
        if (components.value(i - 1).trimmed().isEmpty())
            return kBegun;
    return kDone;
}

qint16 CorrelationStepState(const Analysis& a, int m) {
    if (!validModule(m))
        return kNotBegun;
    // With fewer than two rows there is no pair to correlate.
    const int n = a.system.ModuleLastRow[std::size_t(m)];
    if (n <= 1)
        return kNotBegun;
    // Each pair is visited once, with i below j, and contains() is asked before at(). One non-zero
    // correlation is enough; this step has no begun state.
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (a.system.ModuleCorrelations.contains(m, i, j) &&
                a.system.ModuleCorrelations.at(m, i, j) != 0.0)
                return kDone;
    return kNotBegun;
}

qint16 SystemInputStepState(const Analysis& a) {
    // Row 31 is the module input, here that of module 1, where the system input enters the chain.
    // TakeSystemInput fills the parameter name in slot 0.
    const QString units = a.system.rowValue(1, 31, &ParameterRow::ModuleParameterNominalUnits);
    if (a.system[0].ModuleOutputParameter.isEmpty() || units.isEmpty())
        return kNotBegun;
    // With name and units given, only a positive input uncertainty completes the step.
    return a.system[1].ModuleInputUncertainty > 0.0 ? kDone : kBegun;
}

qint16 LibraryStepState(const Analysis& a, const Session& s, int m) {
    if (!s.ModuleLibrarySelected)
        return kNotBegun;
    const bool category = !moduleLibraryText(a.system, kLibCategory, m).trimmed().isEmpty();
    const bool type = !moduleLibraryText(a.system, kLibType, m).trimmed().isEmpty();
    // Once a library is selected the step is at least begun; blanks alone do not count as a
    // category or type.
    return category && type ? kDone : kBegun;
}

SystemStepStates ComputeSystemStepStates(const Analysis& a, const Session& s, int m,
                                         const SystemStepView& v) {
    SystemStepStates st{};
    st[0] = IdentifyStepState(a, m);
    st[1] = AreaUnitsStepState(v);
    st[2] = EquationStepState(v.equation);
    st[3] = ParametersStepState(v.names, v.components);
    st[4] = CorrelationStepState(a, m);
    // This state and the next two are taken over as they were recorded elsewhere, not worked out
    // here.
    st[5] = qint16(v.notesStepState);
    st[6] = qint16(flagOf(s.ReportOptionsVisited, 4));
    st[7] = qint16(flagOf(s.ReportPrinted, 4));
    // Does not depend on m: the system input is the same whichever module is shown.
    st[8] = SystemInputStepState(a);
    st[9] = LibraryStepState(a, s, m);
    return st;
}

SystemStepStates RefreshSystemStepDone(const Analysis& a, Session& s, int m,
                                       const SystemStepView& v) {
    const SystemStepStates st = ComputeSystemStepStates(a, s, m, v);
    // The list is only ever lengthened; entries beyond the step count stay as they are.
    if (s.SystemStepDone.size() < kSystemStepCount)
        s.SystemStepDone.resize(kSystemStepCount);
    for (int i = 0; i < kSystemStepCount; ++i)
        s.SystemStepDone[i] = st[std::size_t(i)];
    return st;
}
