#include "system/panel/ChainRecompute.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/EquationText.h"
#include "core/ModuleTables.h"
#include "model/ModuleCorrelationTables.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "system/ModuleChain.h"
#include "system/ModuleEquations.h"
#include "system/SensitivityCoefficients.h"
#include "system/SystemResults.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/ModuleInput.h"
#include "system/panel/StoredModuleForm.h"

namespace {

void append(Refusals& to, const Refusals& more) {
    for (const Refusal& r : more)
        if (std::find(to.begin(), to.end(), r) == to.end())
            to.push_back(r);
}

// What a recompute may change of the session besides the module's messages:
// put back however it ends.
class SessionKeep {
public:
    SessionKeep(Session& s, bool quiet)
        : s_(s),
          quiet_(quiet),
          userEdited_(s.UserEdited),
          held_(s.CoefficientMessagesHeld),
          notices_(s.ModuleInputNoticeGiven),
          messages_(s.CoefficientMessages),
          pending_(s.CoefficientMessagesPending) {}
    ~SessionKeep() {
        s_.UserEdited = userEdited_;
        s_.CoefficientMessagesHeld = held_;
        if (quiet_)
            s_.ModuleInputNoticeGiven = notices_;
        s_.CoefficientMessages = messages_;
        s_.CoefficientMessagesPending = pending_;
    }
    SessionKeep(const SessionKeep&) = delete;
    SessionKeep& operator=(const SessionKeep&) = delete;
    void keepMessages(const TextTable2& messages, bool pending) {
        messages_ = messages;
        pending_ = pending;
    }

private:
    Session& s_;
    const bool quiet_;
    const bool userEdited_;
    const bool held_;
    const SlotTexts notices_;
    TextTable2 messages_;
    bool pending_;
};

// Module m's input: the output of the slot before it as its nominal value
// (module 1: the system input); its uncertainty came forward from the
// module before when that was computed.
void takeInput(Analysis& a, int m) {
    const std::size_t prev = std::size_t(m - 1);
    a.system[m].row(kModuleInputRow).ModuleParameterNominal =
        a.system.SystemModuleTable.ModuleOutputValue[prev];
    a.system[m].row(kModuleInputRow).ModuleParameterNominalFormat =
        a.system[prev].ModuleOutputValueFormat;
}

// out: a fresh record, filled where it stays (it is large).
void computeModule(ModuleEquations& equations, int m, Refusals& refusals, ModuleComputation& out) {
    Analysis& a = equations.analysis();
    Session& s = equations.session();
    takeInput(a, m);
    // The stored form: its named rows are the module's last named row.
    const ModuleForm form = ModulePanelForm(a, m);
    const std::size_t toldBefore = refusals.size();
    out.module = m;
    const std::size_t slot = std::size_t(m);
    // The next module's input is this module's output; one the analyst typed
    // over it stays until this module's output changes.
    const double before = a.system.SystemModuleTable.ModuleOutputUncertainty[slot];
    const bool hasNext = m < kLastChainModule && m < a.system.ModuleCount;
    const double nextInput = hasNext ? a.system[slot + 1].ModuleInputUncertainty : 0.0;
    const DerivedFormat nextFormat =
        hasNext ? a.system[slot + 1].ModuleInputUncertaintyFormat : DerivedFormat();
    // Without an output equation every coefficient is the analyst's, the
    // input's too; with one they are its derivatives. A coefficient that did
    // not change keeps the format the command that computed it chose (the
    // recalculation without texts leaves it).
    // The recalculation leaves the module's uncertainty and output value to
    // the steps below, which compute them once the input's coefficient is
    // settled.
    const bool inputEquation = !CoefficientStatement(a.system[slot].ModuleInputText).isEmpty();
    const RecalcOutcome recalc =
        RecalcAllCoefficients(equations, m, form, RecalcTexts::None, RecalcClosing::Caller,
                              form.namedRows);
    append(refusals, recalc.refusals);
    // Where the input's coefficient changes below, the results the
    // recalculation closes with come first, as the next module's input takes
    // the format of the uncertainty computed before the last.
    const bool closeTwice = recalc.ran && (inputEquation || !recalc.inputComputed);
    if (closeTwice) {
        append(refusals, ComputeModuleUncertainty(a, m, CorrelationBounds::Taken).refusals);
        append(refusals, equations.ComputeModuleOutputValue(m, form));
    }
    if (recalc.ran && !recalc.inputComputed) {
        // No coefficient could be had for the input: it adds nothing until
        // one can, rather than an earlier equation's coefficient.
        a.system[slot].ModuleInputCoefficient = 0.0;
        a.system[slot].ModuleInputCoefficientFormat = QStringLiteral("#,##0.000");
    }
    // A coefficient equation of the input (a typed coefficient is kept as one)
    // gives its coefficient in place of the derivative.
    if (const QString t = CoefficientStatement(a.system[slot].ModuleInputText); !t.isEmpty()) {
        const ModuleEquationValue v = equations.EvaluateEquationText(t, m);
        append(refusals, v.refusals);
        const double c = v.evaluated ? v.value : 0.0;
        a.system[slot].ModuleInputCoefficient = c;
        if (c != 0.0)
            a.system[slot].ModuleInputCoefficientFormat.derive(&CoefficientDisplayFormatOf, c);
        else
            a.system[slot].ModuleInputCoefficientFormat = QStringLiteral("#,##0.000");
    }
    // The component follows the input's uncertainty and coefficient also
    // where no derivative was taken (no output equation).
    ComputeInputUncertainty(a, m);
    const ModuleUncertaintyResult u = ComputeModuleUncertainty(a, m, CorrelationBounds::Taken);
    // Computed once from the same inputs: the next input's format is the one
    // a second computation would have handed on, the output's own.
    if (recalc.ran && !closeTwice && u.computed && hasNext)
        a.system[slot + 1].ModuleInputUncertaintyFormat =
            a.system[slot].ModuleOutputUncertaintyFormat;
    if (hasNext && s.ModuleInputSigmaTyped[slot + 1]) {
        if (u.computed &&
            std::bit_cast<quint64>(before) ==
                std::bit_cast<quint64>(a.system.SystemModuleTable.ModuleOutputUncertainty[slot])) {
            a.system[slot + 1].ModuleInputUncertainty = nextInput;
            a.system[slot + 1].ModuleInputUncertaintyFormat = nextFormat;
        } else {
            s.ModuleInputSigmaTyped[slot + 1] = false;
        }
    }
    append(refusals, u.refusals);
    append(refusals, equations.ComputeModuleOutputValue(m, form));
    out.computed = u.computed;
    out.coefficientMessages = s.CoefficientMessagesPending;
    out.heldMessages = int(refusals.size() - toldBefore) + (out.coefficientMessages ? 1 : 0);
    out.outputValue = a.system.SystemModuleTable.ModuleOutputValue[slot];
    out.uncertainty = a.system.SystemModuleTable.ModuleOutputUncertainty[slot];
    out.degreesOfFreedom = a.system[slot].ModuleOutputDegFreedom;
    out.inputCoefficient = a.system[slot].ModuleInputCoefficient;
    out.inputComponent = a.system[slot].ModuleInputComponent;
    const ChainModule& module = a.system[slot];
    for (int r = 1; r <= kLastParameterRow; ++r) {
        const ParameterRow& row = module.rows[std::size_t(r)];
        const double c = row.ModuleParameterCoefficient;
        out.coefficients[std::size_t(r - 1)] = c;
        out.components[std::size_t(r - 1)] = std::fabs(c) * row.ModuleParameterStdUncertainty;
    }
}

// Whether the weights are those of a series system: the last module alone.
bool seriesWeights(const Analysis& a) {
    const int n = std::clamp(int(a.system.ModuleCount), 0, kLastChainModule);
    for (int m = 1; m <= n; ++m)
        if (a.system[std::size_t(m)].ModuleCoefficient != (m == n ? 1.0 : 0.0))
            return false;
    return true;
}

}  // namespace

double SystemInputDegreesOfFreedom(const Analysis& a) {
    const double n = a.records.SUParameter.SampleSize;
    if (!a.records.SUParameter.BiasDataMode || isInfiniteStoredDegreesOfFreedom(n))
        return 0.0;
    return n - 1.0;
}

ChainComputation RecomputeChain(ModuleEquations& equations, const ChainRecomputeOptions& options) {
    Analysis& a = equations.analysis();
    Session& s = equations.session();
    ChainComputation out;
    SessionKeep keep(s, options.quiet);
    ModuleEquations::Command command(equations);
    // The system input's uncertainty and degrees of freedom are module 1's
    // input's.
    a.system[0].ModuleOutputDegFreedom = SystemInputDegreesOfFreedom(a);
    if (a.system.ModuleCount >= 1) {
        a.system.SystemModuleTable.ModuleOutputUncertainty[0] = a.system[1].ModuleInputUncertainty;
        a.system[0].ModuleOutputUncertaintyFormat = a.system[1].ModuleInputUncertaintyFormat;
    }
    const int n = std::clamp(int(a.system.ModuleCount), 0, kLastChainModule);
    // Once for every module: nothing below changes the tables' bounds.
    if (n >= 1)
        CopyCorrelationArrays(a);
    out.modules.reserve(std::size_t(n));
    for (int m = 1; m <= n; ++m) {
        ModuleComputation& module = out.modules.emplace_back();
        computeModule(equations, m, out.refusals, module);
        out.ok = out.ok && module.computed;
        if (m == options.messagesOf)
            keep.keepMessages(s.CoefficientMessages, s.CoefficientMessagesPending);
    }
    append(out.refusals, command.takeRefusals());
    // A series system weighs the last module alone, whatever a module file held.
    if (a.system.ModuleEditAllowed != 0 && !seriesWeights(a))
        SetSeriesSystemWeights(a);
    // The views make their own texts when they show them.
    out.systemUncertainty = ComputeSystemResults(a);
    out.systemDegreesOfFreedom = a.system.SystemDegFreedom;
    return out;
}

QString HeldMessagesText(int count) {
    if (count <= 0)
        return QString();
    return count == 1 ? QStringLiteral("1 message: Recalc or Update shows it")
                      : QStringLiteral("%1 messages: Recalc or Update shows them").arg(count);
}

QString HeldMessagesText(const ChainComputation& chain) {
    int count = int(chain.refusals.size());
    for (const ModuleComputation& m : chain.modules)
        count += m.coefficientMessages ? 1 : 0;
    return HeldMessagesText(count);
}
