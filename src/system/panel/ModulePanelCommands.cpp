// The module commands of the panel that both System Model views frame.
#include <QScopeGuard>
#include <algorithm>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "core/EquationEvaluator.h"
#include "system/ModuleChain.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"
#include "core/EquationText.h"
#include "system/panel/ChainRecompute.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/EquationCommit.h"
#include "system/panel/ModuleInput.h"
#include "system/panel/ModuleStructure.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleReportBack.h"

// Clamps instead of refusing: 0 becomes 1 and anything above kLastChainModule becomes that last
// module. A caller with no module shown therefore works on module 1, so a view that can show none
// has to check that itself.
int ModulePanel::chainModule(int m) {
    return std::clamp(m, 1, kLastChainModule);
}

// Replaces the held results and messages as a whole; nothing of the previous run is merged in. The
// caller gets a copy, which a later recompute does not alter.
ChainComputation ModulePanel::recomputeChain() {
    lastChain_ = RecomputeChain(equations_);
    return lastChain_;
}

RecalcOutcome ModulePanel::recalc(int m, int row) {
    m = chainModule(m);
    // The coefficient messages wait for the view to show them together.
    equations_.session().CoefficientMessagesHeld = true;
    // The form is built from the analysis tables, not from the view's widgets, so edits not yet
    // committed by the view do not take part in the recalculation.
    const ModuleForm form = ModulePanelForm(equations_.analysis(), m);
    RecalcOutcome out = row == 0 ? RecalcAllCoefficients(equations_, m, form)
                                 : RecalcSelectedCoefficient(equations_, m, form, row);
    // The rest of the chain follows the module; its messages are the command's.
    const ChainComputation chain = RecomputeChain(equations_, {m, false});
    // The chain result is held even when the module's own recalculation did not run; in that case
    // its messages reach the view only through lastChain().
    lastChain_ = chain;
    // Chain messages are appended after the module's own, each distinct one once: with A and B
    // from the module and B and C from the chain, the outcome tells A, B, C.
    if (out.ran)
        for (const Refusal& r : chain.refusals)
            if (std::find(out.refusals.begin(), out.refusals.end(), r) == out.refusals.end())
                out.refusals.push_back(r);
    return out;
}

// Walks the chain from module 1 upward, so a module is recalculated after the ones that feed its
// input. For each module the order is show, commit, recalculate, drop the messages already told,
// show the outcome.
void ModulePanel::update(ModulePanelView& view) {
    // An engaged optional is what makes commitOutputEquation record its messages. The guard
    // disengages it on every way out, so that commits made outside Update record nothing.
    toldByCommits_.emplace();
    const auto closing = qScopeGuard([this] { toldByCommits_.reset(); });
    // The edits on screen must reach the tables before the loop shows another module in the same
    // widgets. The module number is kept for the return at the end.
    view.commitShownModule();
    const int shown = view.shownModule();
    // The count is read once, before the loop. With an empty chain n is 0: nothing is recalculated
    // and no module is shown again.
    const int n = std::clamp(int(equations_.analysis().system.ModuleCount), 0, kLastChainModule);
    for (int m = 1; m <= n; ++m) {
        // A refused module ends the walk, as a later one would build on a module that was not
        // recalculated. The modules done so far keep their results, and the module shown at the
        // start is still brought back below.
        if (!view.showModule(m))
            break;
        view.commitShownModule();
        RecalcOutcome out = recalc(m, 0);
        // The list can hold several entries for one module, for instance one from the commit
        // before the loop and one from the commit inside it, so it is searched to the end. A
        // message is dropped only if it equals one told for this same module.
        for (const auto& [module, told] : *toldByCommits_) {
            if (module != m)
                continue;
            std::erase_if(out.refusals, [&told](const Refusal& r) {
                return std::find(told.begin(), told.end(), r) != told.end();
            });
        }
        view.showRecalc(out);
    }
    // With no module shown at the start (0), or a number beyond the chain, the view stays on the
    // last module the loop showed.
    if (shown >= 1 && shown <= n)
        view.showModule(shown);
}

RecalcOutcome ModulePanel::recalcOpened(int m) {
    return recalc(chainModule(m), 0);
}

// Only a result that was taken changes what the chain is computed from; otherwise the held results
// stay as they are.
ModuleReportBack ModulePanel::receiveRowResult(const ModuleRowResult& result) {
    ModuleReportBack out = ReceiveModuleRowResult(equations_, result);
    if (out.taken)
        recomputeChain();
    return out;
}

OutputEquationCommit ModulePanel::commitOutputEquation(int m, const QString& text) {
    m = chainModule(m);
    ModuleForm form = ModulePanelForm(equations_.analysis(), m);
    // The form still carries the equation from the tables, so the newly typed text, in its stored
    // form, replaces it before the commit works with the form.
    form.equationText = StoredEquationText(text);
    OutputEquationCommit out = CommitModuleEquation(equations_, m, form, text);
    // Recorded for a refused equation too, before the recompute. Outside Update the optional is
    // empty and this step is skipped.
    if (toldByCommits_)
        toldByCommits_->emplace_back(m, out.recalc.refusals);
    if (!out.refused)
        recomputeChain();
    return out;
}

// The row is passed on unclamped, unlike the module number, since 0 and 31 have meanings of their
// own. Without a stored equation the chain is not recomputed.
CoefficientCommit ModulePanel::commitCoefficientEquation(int m, int row, const QString& text) {
    CoefficientCommit out = CommitCoefficientEquation(equations_, chainModule(m), row, text);
    if (out.stored)
        recomputeChain();
    return out;
}

// Reads the equation from the tables and changes only the caller's name list. Nothing is stored in
// the module and no chain is recomputed here; the names reach the tables when the view stores its
// name column.
AddedParameters ModulePanel::addParameters(int m, QStringList& names,
                                           const QString& inputVariable) {
    m = chainModule(m);
    int count = 0;
    // ListEquationVariables reports through count how many entries are valid, so only that leading
    // part is used. With a count of 0 the list passed on is empty.
    const QStringList variables = ListEquationVariables(
        equations_.session(), ModulePanelForm(equations_.analysis(), m).equationText, count);
    return AddParametersFromEquation(names, variables.mid(0, count), inputVariable);
}

bool ModulePanel::insertRows(int m, int first, int count) {
    const bool done = InsertModuleParameterRows(equations_.analysis(), equations_.session(),
                                                chainModule(m), first, count);
    if (done)
        recomputeChain();
    return done;
}

bool ModulePanel::deleteRows(int m, int first, int count) {
    const bool done = DeleteModuleParameterRows(equations_.analysis(), equations_.session(),
                                                chainModule(m), first, count);
    if (done)
        recomputeChain();
    return done;
}

RecalcOutcome ModulePanel::recalcAfterDeletion(int m, const QStringList& deleted) {
    m = chainModule(m);
    // The equation is read from the tables, so the deletion and any equation edit must be
    // committed before this call.
    const QString equation =
        StoredEquationText(equations_.analysis().system[std::size_t(m)].ModuleEquationRtf);
    // Blank names are skipped and the others are tested and listed trimmed: from "a ", "" and "b",
    // with an equation that uses only a, the message names "a".
    QStringList used;
    for (const QString& name : deleted)
        if (!name.trimmed().isEmpty() && EquationUsesName(equations_.session(), equation, name.trimmed()))
            used << name.trimmed();
    RecalcOutcome out = recalc(m, 0);
    // Put in front of the recalculation's messages, so that the user reads the cause, a name
    // without a row, before what follows from it.
    if (!used.isEmpty())
        out.refusals.insert(
            out.refusals.begin(),
            Refusal{QStringLiteral("Output Equation"),
                    QStringLiteral("The output equation still uses %1, which no row of the module "
                                   "holds any more. Its value is unknown to the equation: enter "
                                   "the parameter again or correct the equation.")
                        .arg(used.join(QStringLiteral(", "))),
                    MsgIcon::Exclamation});
    return out;
}

std::optional<Refusal> ModulePanel::insertModule(int m, ModulePanelFiles& files) {
    equations_.session().ModuleInputSigmaTyped = {};
    auto refusal = InsertModule(equations_.analysis(), equations_.session(), chainModule(m), files);
    if (!refusal)
        recomputeChain();
    return refusal;
}

std::optional<Refusal> ModulePanel::deleteModule(int m, ModulePanelFiles& files, int& shown) {
    equations_.session().ModuleInputSigmaTyped = {};
    // Gives the caller a module number within the chain's limits before DeleteModule, which
    // receives the same variable, can set another.
    shown = chainModule(m);
    auto refusal =
        DeleteModule(equations_.analysis(), equations_.session(), chainModule(m), files, shown);
    if (!refusal)
        recomputeChain();
    return refusal;
}

std::optional<Refusal> ModulePanel::addModule() {
    auto refusal = AddModule(equations_.analysis(), equations_.session());
    if (!refusal)
        recomputeChain();
    return refusal;
}

std::optional<Refusal> ModulePanel::enterInputVariable(int m, const QString& typed,
                                                       QString& shown) {
    m = chainModule(m);
    auto refusal = EnterInputVariable(equations_.analysis(), equations_, m, typed, shown);
    if (!refusal)
        recomputeChain();
    return refusal;
}

// The input entries hand back a list of refusals instead of a single optional one, and the chain
// is recomputed whatever the list holds. The equation passed along is the stored one of the same
// module.
Refusals ModulePanel::enterInputSigma(int m, const QString& typed) {
    m = chainModule(m);
    const Refusals out = EnterInputSigma(
        equations_.analysis(), equations_.session(), m, typed,
        StoredEquationText(equations_.analysis().system[std::size_t(m)].ModuleEquationRtf));
    recomputeChain();
    return out;
}

Refusals ModulePanel::enterInputCoefficient(int m, const QString& typed) {
    m = chainModule(m);
    const Refusals out = EnterInputCoefficient(
        equations_.analysis(), equations_.session(), m, typed,
        StoredEquationText(equations_.analysis().system[std::size_t(m)].ModuleEquationRtf));
    recomputeChain();
    return out;
}
