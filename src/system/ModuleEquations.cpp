#include "system/ModuleEquations.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <utility>

#include "core/EquationText.h"
#include "core/EquationTextDetail.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberSettings.h"
#include "platform/TextIdentity.h"
#include "platform/script/ScriptEngine.h"
#include "core/ModuleTables.h"

namespace {

using equationtext::trimSpaces;

// A module's output value shows with the exponent rule's decimals and one
// more, down to its significant digits. A recompute asks for the same values
// again: the formats of the last ones are kept with the separators they were
// made under. A format that could not be made for its value (0, or one whose
// decimals could not be shown and were told) is made again each time.
struct OutputValueFormat {
    QString format;
    bool made = false;
};

OutputValueFormat makeOutputValueFormat(double value) {
    const ChosenFormat exponent = chooseExponentFormat(value, 4);
    const std::optional<QString> more = formatWithFormatIfShown(value, exponent.format, 1);
    return {SignificantDigitsFormat(value, 0.001, more.value_or(QString())),
            exponent.chosen && more.has_value()};
}

QString outputValueFormat(double value) {
    if (value == 0.0)
        return makeOutputValueFormat(value).format;
    struct Kept {
        quint64 bits = 0;
        QString thousands;
        QString decimal;
        QString format;
        bool known = false;
    };
    thread_local std::array<Kept, 16> kept;
    thread_local std::size_t next = 0;
    const quint64 bits = std::bit_cast<quint64>(value);
    const QString& thousands = numberSeparators().thousands;
    const QString& decimal = numberSeparators().decimal;
    for (const Kept& k : kept)
        if (k.known && k.bits == bits && k.thousands == thousands && k.decimal == decimal)
            return k.format;
    const OutputValueFormat made = makeOutputValueFormat(value);
    if (made.made) {
        kept[next] = Kept{bits, thousands, decimal, made.format, true};
        next = (next + 1) % kept.size();
    }
    return made.format;
}

// The output value's format made later, under the separators of the
// recompute that left the value.
QString outputValueFormatUnder(double value, int separators) {
    if (numberSeparatorsId() == separators)
        return outputValueFormat(value);
    const ScopedNumberSeparators then(numberSeparatorsOfId(separators));
    return outputValueFormat(value);
}

// Whether the output value's format can wait until it is read: no value
// there makes one whose decimals cannot be shown, which is told when made.
bool madeQuietly(double value) {
    const double magnitude = std::fabs(value);
    return value == 0.0 || (magnitude >= 1e-6 && magnitude <= 1e6);
}

}  // namespace

ModuleEquations::ModuleEquations(Session& session, Analysis& analysis)
    : session_(session), analysis_(analysis) {
    evaluatorOf(0);
}

ModuleEquations::~ModuleEquations() = default;

EquationEvaluator& ModuleEquations::madeEvaluator(Slot& slot) {
    slot.evaluator = std::make_unique<EquationEvaluator>(
        session_, [this](const Refusal& refusal) { addRefusal(refusal); });
    return *slot.evaluator;
}

void ModuleEquations::beginCommand() {
    refusals_.clear();
    for (Slot& slot : slots_)
        if (slot.evaluator)
            slot.evaluator->forgetExhausted();
}

Refusals ModuleEquations::Command::takeRefusals() {
    if (equations_.depth_ != 1)
        return {};
    return std::exchange(equations_.refusals_, {});
}

void ModuleEquations::addRefusal(const Refusal& refusal) {
    ++refusalsMet_;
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
    // Rows 1 to rows (at most 30) and the input row: all inside the module.
    const ChainModule& module = analysis_.system[std::size_t(m)];
    const auto nameOf = [&](qsizetype i) -> const QString& {
        return module.rows[std::size_t(i + 1 < n ? i + 1 : kModuleInputRow)].ModuleParameterName;
    };
    EquationEvaluator& evaluator = evaluatorOf(m);
    Slot& slot = slots_[std::size_t(m)];
    QStringList& names = slot.names;
    bool sameNames = names.size() == n;
    for (qsizetype i = 0; sameNames && i < n; ++i) {
        const QString& name = nameOf(i);
        if (isSameHeldText(std::as_const(names)[i], name))
            continue;
        sameNames = std::as_const(names)[i] == name;
        // The same text held elsewhere: shared from now on, compared by its
        // address (static text has no block to share).
        if (sameNames && name.isSharedWith(name))
            names[i] = name;
    }
    if (!sameNames) {
        names.clear();
        for (qsizetype i = 0; i < n; ++i)
            names.append(nameOf(i));
        evaluator.setRootNames(names);
    }
    QList<bool>& included = slot.included;
    if (!sameNames || included.size() != n) {
        // A row whose name can be no variable stays out, so that the other
        // rows still evaluate; the commands tell the analyst of it.
        included.resize(n);
        for (qsizetype i = 0; i < n; ++i) {
            const QString name = trimSpaces(names[i]);
            included[i] = name.isEmpty() || ScriptEngine::IsIdentifier(name);
        }
    }
    if (values_.size() != n)
        values_.resize(n);
    double* values = values_.data();
    for (int r = 1; r <= rows; ++r)
        values[r - 1] = module.rows[std::size_t(r)].ModuleParameterNominal;
    values[n - 1] = inputValue;

    using Outcome = EquationEvaluator::Result::Outcome;
    const EquationEvaluator::Result r =
        leadingLines ? evaluator.evaluateAfter(*leadingLines, text, values_, included)
                     : evaluator.evaluate(text, values_, included, naming);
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
    // Made where it is returned: the value is not moved through the calls.
    ModuleEquationValue out = [&] {
        if (const auto refusal = ModuleSlotRefusal(m))
            return refused(*refusal);
        const int rows = std::clamp(form.namedRows, 0, kLastParameterRow);
        analysis_.system[m].ModuleRowCount = qint16(rows);
        return evaluate(m, nullptr, form.equationText, rows,
                        analysis_.system[m].row(kModuleInputRow).ModuleParameterNominal,
                        ResultNaming::AsWritten);
    }();
    out.refusals = command.takeRefusals();
    return out;
}

ModuleEquations::RowSweep::RowSweep(ModuleEquations& equations, int m, const ModuleForm& form,
                                    int r, SweepChain* chain)
    : equations_(equations), m_(m), form_(form), r_(r), chain_(chain) {}

ModuleEquations::RowSweep::~RowSweep() {
    if (chain_) {
        chain_->repeat = repeat_;
        chain_->row = r_;
    }
}

qsizetype ModuleEquations::RowSweep::valueIndex(int r) const {
    // Where the row's value sits among the values of a run.
    const int rows = equations_.analysis_.system[m_].ModuleRowCount;
    return r == kModuleInputRow ? rows : r <= rows ? r - 1 : -1;
}

void ModuleEquations::holdModuleRun(int m, SweepChain& chain) {
    chain = {};
    if (ModuleSlotRefusal(m))
        return;
    chain.repeat = evaluatorOf(m).holdLast();
}

bool ModuleEquations::RowSweep::takeOver(double x, ModuleEquationValue& out) {
    if (!chain_ || !chain_->repeat.usable() || ModuleSlotRefusal(m_))
        return false;
    EquationEvaluator& evaluator = equations_.evaluatorOf(m_);
    evaluator_ = &evaluator;
    const qsizetype index = valueIndex(r_);
    if (index < 0)
        return false;
    // The held run at the nominal values, or the sweep before with its row put back.
    const bool resumed =
        chain_->row == 0
            ? evaluator.resume(chain_->repeat)
            : evaluator.rebind(chain_->repeat,
                               equations_.analysis_.system[m_].row(chain_->row).ModuleParameterNominal);
    if (!resumed)
        return false;
    chain_->repeat = {};
    repeat_ = evaluator.repeatLast(index, equations_.slots_[std::size_t(m_)].included);
    EquationEvaluator::Result r;
    if (!repeat_.usable() || !evaluator.runAgain(repeat_, x, r)) {
        repeat_ = {};
        return false;
    }
    out.value = r.value;
    out.evaluated = true;
    return true;
}

bool ModuleEquations::RowSweep::repeatAt(double x, double& y) {
    EquationEvaluator::Result r;
    if (!repeat_.usable() || !evaluator_->runAgain(repeat_, x, r))
        return false;
    y = r.value;
    return true;
}

ModuleEquationValue ModuleEquations::RowSweep::evaluate(double x) {
    ModuleEquationValue out;
    if (repeat_.usable()) {
        EquationEvaluator::Result r;
        if (evaluator_->runAgain(repeat_, x, r)) {
            out.value = r.value;
            out.evaluated = true;
            return out;
        }
    } else if (takeOver(x, out)) {
        return out;
    }
    out = equations_.EvaluateModuleEquation(m_, form_);
    repeat_ = {};
    if (out.evaluated && !ModuleSlotRefusal(m_)) {
        evaluator_ = &equations_.evaluatorOf(m_);
        if (const qsizetype index = valueIndex(r_); index >= 0)
            repeat_ = evaluator_->repeatLast(index, equations_.slots_[std::size_t(m_)].included);
    }
    return out;
}

ModuleEquationValue ModuleEquations::EvaluateEquationText(const QString& text, int k) {
    Command command(*this);
    ModuleEquationValue out = evaluateText(text, k);
    if (out.evaluated)
        session_.UserEdited = false;
    out.refusals = command.takeRefusals();
    return out;
}

ModuleEquationValue ModuleEquations::evaluateText(const QString& text, int k) {
    // Module k's input is slot k - 1's output: there is none before slot 1.
    if (const auto refusal = ModuleSlotRefusal(k, 1))
        return refused(*refusal);
    // The further statements of the stored output equation run first, so a
    // coefficient equation sees its intermediate quantities. Read again
    // only when the stored equation changed.
    Slot& slot = slots_[std::size_t(k)];
    const QString& stored = analysis_.system[std::size_t(k)].ModuleEquationRtf;
    if (!slot.leadingRead ||
        !(isSameHeldText(stored, slot.storedEquation) || stored == slot.storedEquation)) {
        slot.leadingLines = EquationLinesAfterFirst(trimSpaces(StoredEquationText(stored)));
        slot.storedEquation = stored;
        slot.leadingRead = true;
    }
    // Held, not copied: nothing the run calls reads the stored equation again.
    const QString& leading = slot.leadingLines;
    return evaluate(k, &leading, text, analysis_.system[k].ModuleRowCount,
                    analysis_.system.SystemModuleTable.ModuleOutputValue[k - 1],
                    ResultNaming::Compact);
}

Refusals ModuleEquations::ComputeModuleOutputValue(int m, const ModuleForm& form) {
    Command command(*this);
    if (const auto refusal = ModuleSlotRefusal(m)) {
        addRefusal(*refusal);
        return command.takeRefusals();
    }
    const double value = EvaluateEquationText(trimSpaces(form.equationText), m).value;
    analysis_.system.SystemModuleTable.ModuleOutputValue[m] = value;
    DerivedFormat& format = analysis_.system[m].ModuleOutputValueFormat;
    if (madeQuietly(value))
        format.derive(&outputValueFormatUnder, value, numberSeparatorsId());
    else
        format = outputValueFormat(value);
    return command.takeRefusals();
}

const EquationNameSet& ModuleEquations::namesUsedBy(int m, const QString& equation) {
    Slot& slot = slots_[std::size_t(std::clamp(m, 0, int(slots_.size()) - 1))];
    if (!slot.used || slot.usedEquation != equation ||
        slot.usedFunctions != session_.EvaluatorFunctionNames) {
        slot.used.emplace(session_, equation);
        slot.usedEquation = equation;
        slot.usedFunctions = session_.EvaluatorFunctionNames;
    }
    return *slot.used;
}

bool ModuleEquations::isVariableName(int m, const QString& name) {
    auto& asked = slots_[std::size_t(std::clamp(m, 0, int(slots_.size()) - 1))].variableNames;
    // The same text held: a name edited since is another text.
    for (const auto& [text, answer] : asked)
        if (isSameHeldText(text, name))
            return answer;
    const bool answer = ScriptEngine::IsIdentifier(name);
    constexpr std::size_t kMostAsked = 64;
    if (asked.size() >= kMostAsked)
        asked.clear();
    asked.emplace_back(name, answer);
    return answer;
}

QString ModuleEquations::nameRefusal(const QString& name) const {
    // Every module's evaluator knows the same language.
    return slots_[0].evaluator->nameRefusal(name);
}
