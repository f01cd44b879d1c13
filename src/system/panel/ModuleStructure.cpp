/*
 * Inserts, deletes and adds parameter rows and modules. Row functions check their whole request
 * first and show their own refusals, then runRowCommand repeats a one-row command and refreshes
 * the row count and the module's uncertainty. Module functions return their refusal to the view
 * instead, and bring the panel's equation file ties in line once the slots have moved.
 * ApplySeriesSystemWeights is a separate step for the caller to run afterwards.
 */
#include "system/panel/ModuleStructure.h"

#include <optional>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "system/ModuleChain.h"
#include "system/ModuleSlot.h"
#include "core/ModuleTables.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModulePanelSnapshot.h"
#include "system/panel/ModuleSelection.h"

namespace {

// Slot 0 is not a module of the chain, so it is turned down here.
bool chainModule(int m) {
    return m >= 1 && m <= kLastChainModule;
}

// What names row r to the analyst: its parameter name, else its description.
QString rowContent(const Analysis& a, int m, int r) {
    const QString name = a.system[m].row(r).ModuleParameterName.trimmed();
    return name.isEmpty() ? a.notes.ModuleParameterDescription.at(m, r).trimmed() : name;
}

// Returns 0 for a module with no used row, which is below any valid first row. A row with only a
// description counts as used.
int lastUsedRow(const Analysis& a, int m) {
    for (int r = kLastParameterRow; r >= 1; --r)
        if (!rowContent(a, m, r).isEmpty())
            return r;
    return 0;
}

// Returns false so that a caller can show the message and fail in one statement.
bool refuse(const Refusal& refusal) {
    ShowRefusals({refusal});
    return false;
}

Refusal rowRangeRefusal(const QString& title, int first, int count) {
    return Refusal{title,
                   count > 1 ? QStringLiteral("There are no parameter rows %1 to %2.")
                                   .arg(first)
                                   .arg(first + count - 1)
                             : QStringLiteral("There is no parameter row %1.").arg(first),
                   MsgIcon::Exclamation};
}

// The module of a row command, or nothing, told, when it is outside the chain.
std::optional<int> rowCommandModule(int m, const QString& title) {
    if (chainModule(m))
        return m;
    refuse(Refusal{title, QStringLiteral("There is no module %1.").arg(m), MsgIcon::Exclamation});
    return std::nullopt;
}

// Runs a one-row command `count` times at row `first` of module m, then
// takes the module's row count and results; false, told, at a refusal.
bool runRowCommand(Analysis& a, Session& s, int m, int first, int count,
                   std::optional<Refusal> (*command)(Analysis&, Session&, int, int)) {
    // The row number stays the same on each pass. An insertion pushes the previous new row down,
    // and a deletion brings the next row to go up into place: deleting 3 rows at row 5 removes
    // what stood in 5, 6 and 7.
    for (int i = 0; i < count; ++i) {
        if (auto refusal = command(a, s, m, first))
            return refuse(*refusal);
    }
    // Counted by parameter names alone, so a trailing row with only a description is not included.
    // It is set before the uncertainty is computed, which then finds the new count.
    a.system[std::size_t(m)].ModuleRowCount = qint16(LastNamedRow(a.system, m));
    s.AnalysisChanged = true;
    ComputeModuleUncertainty(a, m);
    return true;
}

}  // namespace

bool InsertModuleParameterRows(Analysis& a, Session& s, int m, int first, int count) {
    const QString title = QStringLiteral("Insert Parameter");
    const std::optional<int> module = rowCommandModule(m, title);
    if (!module)
        return false;
    // The last new row may lie past row 30 here; only the start and the count are limited.
    if (first < 1 || first > kLastParameterRow || count < 1 || count > kLastParameterRow)
        return refuse(rowRangeRefusal(title, first, count));
    // The rows the insertion pushes past row 30.
    for (int r = std::max(first, kLastParameterRow - count + 1); r <= kLastParameterRow; ++r) {
        // Looked at before any row moves, so a refusal leaves the module untouched. For 3 rows at
        // row 5 these are rows 28 to 30; for 5 rows at row 29 they are rows 29 and 30.
        const QString held = rowContent(a, m, r);
        if (!held.isEmpty())
            return refuse(Refusal{title,
                                  QStringLiteral("Row %1 holds the parameter \"%2\", which the "
                                                 "insertion would push out of the module.  "
                                                 "Delete or move it first.")
                                      .arg(r)
                                      .arg(held),
                                  MsgIcon::Exclamation});
    }
    return runRowCommand(a, s, m, first, count, InsertModuleParameterRow);
}

// Only parameter names count here. For rows that hold just a description there is no question.
std::optional<QString> ParameterDeletionQuestion(const Analysis& a, int m, int first, int count) {
    if (!chainModule(m) || first < 1 || count < 1)
        return std::nullopt;
    // A single row is asked about by its name; a larger selection gets a general question.
    if (count == 1) {
        const QString name = first <= kLastParameterRow
                                 ? a.system[m].row(first).ModuleParameterName.trimmed()
                                 : QString();
        if (name.isEmpty())
            return std::nullopt;
        return QStringLiteral("Are you sure you want to delete the parameter %1?").arg(name);
    }
    // Stops at the first named row, and at row 30 when the selection reaches past it.
    for (int r = first; r < first + count && r <= kLastParameterRow; ++r)
        if (!a.system[m].row(r).ModuleParameterName.trimmed().isEmpty())
            return QStringLiteral("Are you sure you want to delete the selected parameters?");
    return std::nullopt;
}

bool DeleteModuleParameterRows(Analysis& a, Session& s, int m, int first, int count) {
    const QString title = QStringLiteral("Delete Parameter");
    const std::optional<int> module = rowCommandModule(m, title);
    if (!module)
        return false;
    // Unlike an insertion, the whole range has to lie within the table: 2 rows at row 29 pass, 3
    // do not.
    if (first < 1 || count < 1 || first + count - 1 > kLastParameterRow)
        return refuse(rowRangeRefusal(title, first, count));
    // Empty rows may be deleted as long as something at or below them moves up. With row 7 the
    // last used, deleting empty row 5 is accepted and deleting row 8 is refused.
    if (lastUsedRow(a, m) < first)
        return refuse(Refusal{title,
                              count > 1 ? QStringLiteral("Rows %1 to %2 hold no parameter "
                                                         "to delete.")
                                              .arg(first)
                                              .arg(first + count - 1)
                                        : QStringLiteral("Row %1 holds no parameter to "
                                                         "delete.")
                                              .arg(first),
                              MsgIcon::Exclamation});
    return runRowCommand(a, s, m, first, count, DeleteModuleParameterRow);
}

std::optional<Refusal> InsertModule(Analysis& a, Session& s, int m, ModulePanelFiles& files) {
    // The ties are cleared only after the insertion has gone through, so a refusal keeps the
    // panel's files.
    if (auto refusal = InsertSystemModule(a, s, m))
        return refusal;
    // The module shown moved on with its file; the new one has none.
    files.moduleEquation.clear();
    files.coefficientEquation.clear();
    return std::nullopt;
}

std::optional<Refusal> DeleteModule(Analysis& a, Session& s, int deleted,
                                    ModulePanelFiles& files, int& shown) {
    // On a refusal neither the ties nor the shown number is touched.
    if (auto refusal = DeleteSystemModule(a, s, deleted))
        return refusal;
    // The deleted module's files went with it; the module now shown has its own.
    files.moduleEquation.clear();
    files.coefficientEquation.clear();
    // Deleting module 4 shows module 3; deleting module 1 shows the module that took its place.
    const int m = deleted > 1 ? deleted - 1 : 1;
    shown = m;
    // Read after the deletion, when the slots already hold the remaining modules. The tie gets the
    // stored equation as its reference text, while the coefficient box stays without a file.
    files.moduleEquation.path = EquationTiePath(s.ModuleTitle[std::size_t(m)]);
    files.moduleEquation.text = a.system[std::size_t(m)].ModuleEquationRtf;
    // The module that followed the first one now takes the system input.
    if (deleted == 1)
        SetModuleInputUncertainty(a, s, 1);
    return std::nullopt;
}

std::optional<Refusal> AddModule(Analysis& a, Session& s) {
    // The slot to fill is the one after the last module. Both checks come before anything is
    // written, so a refusal leaves the chain as it was.
    const int n = a.system.ModuleCount + 1;
    if (n > kLastChainModule)
        return Refusal{QString(), kModuleMaximumText, MsgIcon::None};
    if (n < 1)
        return Refusal{QString(), QStringLiteral("There is no module %1.").arg(n),
                       MsgIcon::Critical};
    // Whatever an earlier chain left in the slot goes first.
    ResetSystemModule(a, s, n);
    const std::size_t k = std::size_t(n);
    // The new module starts with no file of its own: a placeholder name here and an empty equation
    // path below.
    s.ModuleFilePath[k] = QStringLiteral("(Untitled)");
    s.ModuleTitle[k].clear();
    a.system[k].ModuleInputUncertainty = 0.0;
    a.system[k].ModuleInputCoefficient = 0.0;
    a.system[k].ModuleInputComponent = 0.0;
    a.system[k].ModuleInputUncertaintyFormat = a.system[k].ModuleInputCoefficientFormat =
        a.system[k].ModuleInputComponentFormat = QStringLiteral("#,##0.000");
    // Raised before the input is set, so that the new module already belongs to the chain by then.
    a.system.ModuleCount = qint16(n);
    // Has to follow the zeros above, which would otherwise wipe out the input values it sets.
    SetModuleInputUncertainty(a, s, n);
    s.AnalysisChanged = true;
    return std::nullopt;
}

void ApplySeriesSystemWeights(Analysis& a) {
    if (a.system.ModuleEditAllowed == 0)
        return;
    // The last module keeps its weight: with 4 modules, 1 to 3 are set to 0, and with a single
    // module nothing changes.
    for (int i = 1; i < std::min<int>(a.system.ModuleCount, kLastChainModule); ++i) {
        a.system[std::size_t(i)].ModuleCoefficient = 0.0;
        a.system[std::size_t(i)].ModuleCoefficientFormat = QStringLiteral("##0.0");
    }
}
