#include "system/ModuleEquations.h"

#include <algorithm>

#include "core/EquationText.h"
#include "core/EquationTextDetail.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/script/ScriptEngine.h"
#include "core/ModuleTables.h"

namespace {

using equationtext::trimSpaces;

}  // namespace

ModuleEquations::ModuleEquations(Session& session, Analysis& analysis)
    : session_(session),
      analysis_(analysis),
      evaluator_(std::make_unique<EquationEvaluator>(
          session, [this](const Refusal& refusal) { addRefusal(refusal); })) {}

ModuleEquations::~ModuleEquations() = default;

ModuleEquations::Command::Command(ModuleEquations& equations) : equations_(equations) {
    if (equations_.depth_++ == 0) {
        equations_.refusals_.clear();
        equations_.evaluator_->forgetExhausted();
    }
}

ModuleEquations::Command::~Command() {
    --equations_.depth_;
}

Refusals ModuleEquations::Command::takeRefusals() {
    if (equations_.depth_ != 1)
        return {};
    return std::exchange(equations_.refusals_, {});
}

void ModuleEquations::addRefusal(const Refusal& refusal) {
    // A derivative evaluates its equation many times: its message comes once.
    if (std::find(refusals_.begin(), refusals_.end(), refusal) == refusals_.end())
        refusals_.push_back(refusal);
}

ModuleEquationValue ModuleEquations::refused(const Refusal& refusal) {
    addRefusal(refusal);
    return {};
}

ModuleEquationValue ModuleEquations::evaluate(int m, const QString* leadingLines,
                                              const QString& text, int rows, double inputValue,
                                              ResultNaming naming) {
    if (const auto refusal = ModuleRowCountRefusal(rows))
        return refused(*refusal);
    // Rows 1 to n in order, then the module input; an empty name binds nothing.
    // A derivative evaluates the same rows many times over: the lists are
    // kept, and the evaluator learns new names only when they changed.
    const qsizetype n = rows + 1;
    const auto nameOf = [&](qsizetype i) -> const QString& {
        return analysis_.ModuleParameterName.at(m, i + 1 < n ? int(i + 1) : kModuleInputRow);
    };
    bool sameNames = names_.size() == n;
    for (qsizetype i = 0; sameNames && i < n; ++i) {
        const QString& name = nameOf(i);
        if (names_[i].isSharedWith(name))
            continue;
        sameNames = names_[i] == name;
        // The same text held elsewhere: shared from now on, compared by its address.
        if (sameNames)
            names_[i] = name;
    }
    if (!sameNames) {
        names_.clear();
        for (qsizetype i = 0; i < n; ++i)
            names_.append(nameOf(i));
        evaluator_->setRootNames(names_);
    }
    if (!sameNames || included_.size() != n) {
        // A row whose name can be no variable stays out, so that the other
        // rows still evaluate; the commands tell the analyst of it.
        included_.resize(n);
        for (qsizetype i = 0; i < n; ++i) {
            const QString name = trimSpaces(names_[i]);
            included_[i] = name.isEmpty() || ScriptEngine::IsIdentifier(name);
        }
    }
    values_.resize(n);
    for (int r = 1; r <= rows; ++r)
        values_[r - 1] = analysis_.ModuleParameterNominal.at(m, r);
    values_[n - 1] = inputValue;
    const QList<double>& values = values_;
    const QList<bool>& included = included_;

    using Outcome = EquationEvaluator::Result::Outcome;
    const EquationEvaluator::Result r =
        leadingLines ? evaluator_->evaluateAfter(*leadingLines, text, values, included)
                     : evaluator_->evaluate(text, values, included, naming);
    ModuleEquationValue out;
    if (r.outcome == Outcome::Improper) {
        // No title of its own: the window shows the program's.
        addRefusal(Refusal{QString(), kImproperModuleEquationText, MsgIcon::None});
        return out;
    }
    if (!r.ok()) {
        out.error = r.error;
        return out;
    }
    out.value = r.value;
    out.evaluated = true;
    return out;
}

ModuleEquationValue ModuleEquations::EvaluateModuleEquation(int m, const ModuleForm& form) {
    Command command(*this);
    ModuleEquationValue out;
    if (const auto refusal = ModuleSlotRefusal(m)) {
        out = refused(*refusal);
    } else {
        const int rows = std::clamp(form.namedRows, 0, kLastParameterRow);
        analysis_.ModuleRowCount[m] = qint16(rows);
        out = evaluate(m, nullptr, form.equationText, rows,
                       analysis_.ModuleParameterNominal.at(m, kModuleInputRow),
                       ResultNaming::AsWritten);
    }
    out.refusals = command.takeRefusals();
    return out;
}

ModuleEquationValue ModuleEquations::EvaluateEquationText(const QString& text, int k) {
    Command command(*this);
    ModuleEquationValue out;
    // Module k's input is slot k - 1's output: there is none before slot 1.
    if (const auto refusal = ModuleSlotRefusal(k, 1)) {
        out = refused(*refusal);
    } else {
        // The further statements of the stored output equation run first, so a
        // coefficient equation sees its intermediate quantities.
        const QString leading = EquationLinesAfterFirst(
            trimSpaces(StoredEquationText(analysis_.ModuleEquationRtf[std::size_t(k)])));
        out = evaluate(k, &leading, text, analysis_.ModuleRowCount[k],
                       analysis_.SystemModuleTable.ModuleOutputValue[k - 1], ResultNaming::Compact);
        if (out.evaluated)
            session_.UserEdited = false;
    }
    out.refusals = command.takeRefusals();
    return out;
}

Refusals ModuleEquations::ComputeModuleOutputValue(int m, const ModuleForm& form) {
    Command command(*this);
    if (const auto refusal = ModuleSlotRefusal(m)) {
        addRefusal(*refusal);
        return command.takeRefusals();
    }
    const double value = EvaluateEquationText(trimSpaces(form.equationText), m).value;
    analysis_.SystemModuleTable.ModuleOutputValue[m] = value;
    QString format;  // left empty for 0
    FormatExponent(value, 4, format);
    analysis_.ModuleOutputValueFormat[m] =
        SignificantDigitsFormat(value, 0.001, FormatWithFormat(value, format, 1));
    return command.takeRefusals();
}

QString ModuleEquations::nameRefusal(const QString& name) const {
    return evaluator_->nameRefusal(name);
}
