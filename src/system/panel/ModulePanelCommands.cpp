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
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/EquationCommit.h"
#include "system/panel/ModuleInput.h"
#include "system/panel/ModuleStructure.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleReportBack.h"

int ModulePanel::current(int m) {
    m = std::clamp(m, 1, kLastChainModule);
    equations_.session().CurrentModule = qint16(m);
    return m;
}

RecalcOutcome ModulePanel::recalc(int m, int row) {
    m = current(m);
    // The coefficient messages wait for the view to show them together.
    equations_.session().CoefficientMessagesHeld = true;
    const ModuleForm form = ModulePanelForm(equations_.analysis(), m);
    return row == 0 ? RecalcAllCoefficients(equations_, form)
                    : RecalcSelectedCoefficient(equations_, form, row);
}

void ModulePanel::update(ModulePanelView& view) {
    toldByCommits_.emplace();
    const auto closing = qScopeGuard([this] { toldByCommits_.reset(); });
    view.commitShownModule();
    const int shown = view.shownModule();
    const int n = std::clamp(int(equations_.analysis().ModuleCount), 0, kLastChainModule);
    for (int m = 1; m <= n; ++m) {
        if (!view.showModule(m))
            break;
        view.commitShownModule();
        RecalcOutcome out = recalc(m, 0);
        for (const auto& [module, told] : *toldByCommits_) {
            if (module != m)
                continue;
            std::erase_if(out.refusals, [&told](const Refusal& r) {
                return std::find(told.begin(), told.end(), r) != told.end();
            });
        }
        view.showRecalc(out);
    }
    if (shown >= 1 && shown <= n)
        view.showModule(shown);
}

RecalcOutcome ModulePanel::recalcOpened(int m) {
    m = current(m);
    Analysis& a = equations_.analysis();
    Session& s = equations_.session();
    const std::size_t prev = std::size_t(m - 1);
    a.ModuleParameterNominal.at(m, kModuleInputRow) = a.SystemModuleTable.ModuleOutputValue[prev];
    a.ModuleParameterNominalFormat.at(m, kModuleInputRow) = a.ModuleOutputValueFormat[prev];
    RecalcOutcome out = recalc(m, kModuleInputRow);
    // Also when the input does not enter the equation: the output follows.
    const ModuleForm form = ModulePanelForm(a, m);
    const Refusals value = equations_.ComputeModuleOutputValue(form);
    const Refusals u = ComputeModuleUncertainty(a, s).refusals;
    for (const Refusals* more : {&value, &u})
        for (const Refusal& r : *more)
            if (std::find(out.refusals.begin(), out.refusals.end(), r) == out.refusals.end())
                out.refusals.push_back(r);
    s.ErrorFlag = false;
    return out;
}

Refusals ModulePanel::followFrom(int m) {
    Analysis& a = equations_.analysis();
    Session& s = equations_.session();
    const int n = std::clamp(int(a.ModuleCount), 0, kLastChainModule);
    if (m < 1 || m >= n)
        return {};
    const qint16 was = s.CurrentModule;
    const bool flag = s.ErrorFlag;
    Refusals refusals;
    // Module k - 1's uncertainty handed k its input; its output value is k's
    // nominal input. The coefficients stay: a typed one is the analyst's.
    for (int k = m + 1; k <= n; ++k) {
        current(k);
        const std::size_t prev = std::size_t(k - 1);
        a.ModuleParameterNominal.at(k, kModuleInputRow) = a.SystemModuleTable.ModuleOutputValue[prev];
        a.ModuleParameterNominalFormat.at(k, kModuleInputRow) = a.ModuleOutputValueFormat[prev];
        ComputeInputUncertainty(a, k);
        const Refusals r = ComputeModuleUncertainty(a, s).refusals;
        refusals.insert(refusals.end(), r.begin(), r.end());
        // A later module's equation is told about when it is shown and run.
        equations_.ComputeModuleOutputValue(ModulePanelForm(a, k));
    }
    s.CurrentModule = was;
    s.ErrorFlag = flag;
    return refusals;
}

ModuleReportBack ModulePanel::receiveRowResult(const ModuleRowResult& result) {
    return ReceiveModuleRowResult(equations_, result);
}

OutputEquationCommit ModulePanel::commitOutputEquation(int m, const QString& text) {
    m = current(m);
    ModuleForm form = ModulePanelForm(equations_.analysis(), m);
    form.equationText = StoredEquationText(text);
    OutputEquationCommit c = CommitModuleEquation(equations_, form, text);
    if (toldByCommits_)
        toldByCommits_->emplace_back(m, c.recalc.refusals);
    return c;
}

CoefficientCommit ModulePanel::commitCoefficientEquation(int m, int row, const QString& text) {
    current(m);
    return CommitCoefficientEquation(equations_, row, text);
}

AddedParameters ModulePanel::addParameters(int m, QStringList& names,
                                           const QString& inputVariable) {
    m = current(m);
    int count = 0;
    const QStringList variables = ListEquationVariables(
        equations_.session(), ModulePanelForm(equations_.analysis(), m).equationText, count);
    return AddParametersFromEquation(names, variables.mid(0, count), inputVariable);
}

bool ModulePanel::insertRows(int m, int first, int count) {
    current(m);
    return InsertModuleParameterRows(equations_.analysis(), equations_.session(), first, count);
}

bool ModulePanel::deleteRows(int m, int first, int count) {
    current(m);
    return DeleteModuleParameterRows(equations_.analysis(), equations_.session(), first, count);
}

RecalcOutcome ModulePanel::recalcAfterDeletion(int m, const QStringList& deleted) {
    m = current(m);
    const QString equation = StoredEquationText(equations_.analysis().ModuleEquationRtf[std::size_t(m)]);
    QStringList used;
    for (const QString& name : deleted)
        if (!name.trimmed().isEmpty() && EquationUsesName(equations_.session(), equation, name.trimmed()))
            used << name.trimmed();
    RecalcOutcome out = recalc(m, 0);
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
    current(m);
    return InsertModule(equations_.analysis(), equations_.session(), files);
}

std::optional<Refusal> ModulePanel::deleteModule(int m, ModulePanelFiles& files) {
    current(m);
    return DeleteModule(equations_.analysis(), equations_.session(), files);
}

std::optional<Refusal> ModulePanel::addModule() {
    return AddModule(equations_.analysis(), equations_.session());
}

std::optional<Refusal> ModulePanel::enterInputVariable(int m, const QString& typed,
                                                       QString& shown) {
    m = current(m);
    return EnterInputVariable(equations_.analysis(), equations_, m, typed, shown);
}

Refusals ModulePanel::enterInputSigma(int m, const QString& typed) {
    m = current(m);
    return EnterInputSigma(equations_.analysis(), equations_.session(), m, typed,
                           StoredEquationText(equations_.analysis().ModuleEquationRtf[std::size_t(m)]));
}

Refusals ModulePanel::enterInputCoefficient(int m, const QString& typed) {
    m = current(m);
    return EnterInputCoefficient(
        equations_.analysis(), equations_.session(), m, typed,
        StoredEquationText(equations_.analysis().ModuleEquationRtf[std::size_t(m)]));
}
