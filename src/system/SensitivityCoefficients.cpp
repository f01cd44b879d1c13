#include "system/SensitivityCoefficients.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QSet>

#include "core/EquationText.h"
#include "core/EquationTextDetail.h"
#include "core/PartialDerivative.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "core/ModuleTables.h"

namespace {

constexpr int kMessageFields = 3;

using equationtext::trimSpaces;

bool isBlankEquation(const QString& text) {
    return text.isEmpty() || text == QLatin1String("\r\n");
}


void storeCoefficientMessage(Session& session, const Analysis& analysis, int m, int r,
                             const QString& message) {
    if (!session.CoefficientMessages.contains(kModuleInputRow, kMessageFields))
        ClearCoefficientMessages(session);
    session.CoefficientMessages.at(r, 1) = QString::number(r);
    session.CoefficientMessages.at(r, 2) = analysis.system[m].row(r).ModuleParameterName;
    session.CoefficientMessages.at(r, 3) = message;
    session.CoefficientMessagesPending = true;
}

// Rounding noise below this fraction of a coefficient's natural magnitude
// makes it 0 (at unit magnitude: 0 to 12 decimals).
constexpr double kNegligibleCoefficient = 0.5e-12;

// The natural magnitude of a typed coefficient of row r: the module's output
// over the larger of the row's nominal value and its uncertainty; 1 when
// either is 0.
double typedCoefficientScale(const Analysis& analysis, int m, int r) {
    const double x0 = std::fabs(analysis.system[m].row(r).ModuleParameterNominal);
    const double u = analysis.system[m].row(r).ModuleParameterStdUncertainty;
    const double variable = std::max(x0, u > 0.0 ? u : 0.0);
    const double output =
        std::fabs(analysis.system.SystemModuleTable.ModuleOutputValue[std::size_t(m)]);
    const double scale = output / variable;
    return variable > 0.0 && output > 0.0 && std::isfinite(scale) ? scale : 1.0;
}

// Puts the nominal value back however the derivative ends.
class NominalRestore {
public:
    NominalRestore(double& nominal) : nominal_(nominal), saved_(nominal) {}
    ~NominalRestore() { nominal_ = saved_; }
    NominalRestore(const NominalRestore&) = delete;
    NominalRestore& operator=(const NominalRestore&) = delete;
    double saved() const { return saved_; }

private:
    double& nominal_;
    const double saved_;
};

// True when every name the output equation reads is one it is given: a
// named row the evaluation binds, the module input or pi. A misspelt name
// reads as 0; one that is bound reads its value.
bool readsOnlyBoundNames(const Session& session, const Analysis& analysis, int m,
                         const ModuleForm& form) {
    QSet<QString> bound{QStringLiteral("pi")};
    const auto bind = [&](const QString& name) {
        const QString n = trimSpaces(name);
        if (!n.isEmpty())
            bound.insert(n.toCaseFolded());
    };
    const int rows = std::clamp(form.namedRows, 0, kLastParameterRow);
    for (int r = 1; r <= rows; ++r)
        bind(analysis.system[m].row(r).ModuleParameterName);
    bind(analysis.system[m].row(kModuleInputRow).ModuleParameterName);
    int count = 0;
    for (const QString& name : ListEquationVariables(session, form.equationText, count))
        if (!bound.contains(trimSpaces(name).toCaseFolded()))
            return false;
    return true;
}

}  // namespace

void ClearCoefficientMessages(Session& session) {
    TextTable2& messages = session.CoefficientMessages;
    // Every command of every module starts so; most find the table empty.
    // Read without making its elements: a table just cleared has none.
    const TextTable2& read = messages;
    bool empty = read.ub0() == kModuleInputRow && read.ub1() == kMessageFields;
    for (int r = 0; empty && read.written() && r <= kModuleInputRow; ++r)
        for (int f = 0; empty && f <= kMessageFields; ++f)
            empty = read.at(r, f).isNull();
    if (!empty)
        messages.redim(kModuleInputRow, kMessageFields);
    session.CoefficientMessagesPending = false;
}

CoefficientValue ComputeSensitivityCoefficient(ModuleEquations& equations, int m,
                                               const ModuleForm& form, int r,
                                               ModuleEquations::SweepChain* chain) {
    ModuleEquations::Command command(equations);
    Session& session = equations.session();
    Analysis& analysis = equations.analysis();
    CoefficientValue out;
    auto refusal = ModuleSlotRefusal(m);
    if (!refusal)
        refusal = ModuleRowRefusal(r);
    if (refusal) {
        out.failed = true;
        equations.addRefusal(*refusal);
        out.refusals = command.takeRefusals();
        return out;
    }

    double& nominal = analysis.system[m].row(r).ModuleParameterNominal;
    const NominalRestore restore(nominal);
    const long long refusalsBefore = equations.refusalsMet();
    ModuleEquations::RowSweep sweep(equations, m, form, r, chain);
    // What the runs share, reached through one reference: a function that
    // holds no more than that is made without an allocation.
    struct Runs {
        double& nominal;
        ModuleEquations::RowSweep& sweep;
        // Without a value at the nominal point there is nothing to derive; the
        // message tells why instead of guessing at a mis-named parameter.
        bool atNominal = true;
        bool everyRunEvaluated = true;
        QString failure;
    } runs{nominal, sweep, true, true, QString()};
    const DerivativeResult d = PartialDerivative(
        [&runs](double x, double& y) {
            runs.nominal = x;
            if (!runs.atNominal && runs.sweep.repeatAt(x, y))
                return true;
            const ModuleEquationValue v = runs.sweep.evaluate(x);
            // Away from it a failed evaluation counts as 0: the outcome tells it by the zeros.
            y = v.value;
            const bool first = std::exchange(runs.atNominal, false);
            if (!v.evaluated)
                runs.everyRunEvaluated = false;
            if (first && !v.evaluated)
                runs.failure = v.error.Description;
            return !first || v.evaluated;
        },
        restore.saved(), analysis.system[m].row(r).ModuleParameterStdUncertainty,
        DerivativeRules::ModuleCoefficient);
    const bool everyRunEvaluated = runs.everyRunEvaluated;
    const QString& failure = runs.failure;

    using Outcome = DerivativeResult::Outcome;
    // An output of 0 on both sides at every step, every run evaluated without
    // a message over names that all have values, is an output that does not
    // move with the row (Y = x + a * b at b = 0 and x = 0): its coefficient
    // is 0, and no name is mis-named.
    if (d.outcome == Outcome::Unevaluable && everyRunEvaluated &&
        equations.refusalsMet() == refusalsBefore &&
        readsOnlyBoundNames(session, analysis, m, form)) {
        out.scale = d.scale;
        out.refusals = command.takeRefusals();
        return out;
    }
    const QString message = ModuleDerivativeMessage(d, failure);
    if (!message.isEmpty())
        storeCoefficientMessage(session, analysis, m, r, message);
    out.scale = d.scale;
    switch (d.outcome) {
        case Outcome::Converged:
        case Outcome::LimitedPrecision:
            out.value = d.value;
            break;
        case Outcome::VanishedAtLimit:
            break;
        default:
            out.failed = true;
            break;
    }
    out.refusals = command.takeRefusals();
    return out;
}

CoefficientDisplay RecalcModuleCoefficients(ModuleEquations& equations, int m,
                                            const ModuleForm& form) {
    ModuleEquations::Command command(equations);
    Session& session = equations.session();
    Analysis& analysis = equations.analysis();
    CoefficientDisplay out;
    if (const auto refusal = ModuleSlotRefusal(m)) {
        equations.addRefusal(*refusal);
        out.refusals = command.takeRefusals();
        return out;
    }
    ClearCoefficientMessages(session);

    const bool storedEquation =
        !isBlankEquation(trimSpaces(StoredEquationText(analysis.system[m].ModuleEquationRtf)));
    for (int r = 1; r <= kLastParameterRow; ++r) {
        const QString t =
            trimSpaces(StoredEquationText(analysis.system[m].row(r).ModuleCoefficientEquationRtf));
        double c = 0.0;
        double scale = 1.0;
        if (!isBlankEquation(t)) {
            // Only an equation that begins with "=" takes the derivative's place.
            if (!t.startsWith(QLatin1Char('=')))
                continue;
            c = equations.EvaluateEquationText(t, m).value;
            scale = typedCoefficientScale(analysis, m, r);
        } else if (storedEquation) {
            const CoefficientValue v = ComputeSensitivityCoefficient(equations, m, form, r);
            c = v.value;
            scale = v.scale > 0.0 ? v.scale : 1.0;
        } else {
            continue;
        }
        const QString format = FormatSmall(c, 2);
        if (std::fabs(c) < kNegligibleCoefficient * scale)
            c = 0.0;
        analysis.system[m].row(r).ModuleParameterCoefficient = c;
        analysis.system[m].row(r).ModuleParameterCoefficientFormat =
            SignificantDigitsFormat(c, 0.001, FormatWithFormat(c, format, 1));
    }

    const int gridRows = std::clamp(form.gridRows, 0, kLastParameterRow);
    for (int r = 1; r <= gridRows; ++r) {
        const double c = analysis.system[m].row(r).ModuleParameterCoefficient;
        out.cells.append(
            c != 0.0 ? formatNumber(c, analysis.system[m].row(r).ModuleParameterCoefficientFormat)
                     : QString());
    }

    if (const QString eq = trimSpaces(form.equationText); !isBlankEquation(eq)) {
        // An input that an equation with a value does not use has no
        // derivative to take: its coefficient is 0, and the analyst hears of
        // it once. An equation without a value tells its own messages.
        double c = 0.0;
        bool outside = !ModuleInputInEquation(session, analysis, m, eq);
        if (outside) {
            const ModuleEquationValue v = equations.EvaluateModuleEquation(m, form);
            outside = v.evaluated && std::isfinite(v.value);
        }
        if (!outside)
            c = ComputeSensitivityCoefficient(equations, m, form, kModuleInputRow).value;
        else if (const auto notice = ModuleInputNotice(session, analysis, m, eq))
            equations.addRefusal(*notice);
        analysis.system[m].ModuleInputCoefficient = c;
        analysis.system[m].ModuleInputCoefficientFormat = SignificantDigitsFormat(c, 0.001);
    }
    // Not rounded to 0: a zero input coefficient shows as a number.
    out.inputCoefficient = formatNumber(analysis.system[m].ModuleInputCoefficient,
                                        analysis.system[m].ModuleInputCoefficientFormat);
    out.refusals = command.takeRefusals();
    return out;
}

bool ModuleInputInEquation(Session& session, const Analysis& analysis, int m,
                           const QString& equation) {
    if (m < 1 || m > kLastChainModule)
        return false;
    const QString name = trimSpaces(analysis.system[m].row(kModuleInputRow).ModuleParameterName);
    return !name.isEmpty() && EquationUsesName(session, equation, name);
}

std::optional<Refusal> ModuleInputNotice(Session& session, const Analysis& analysis, int m,
                                         const QString& equation) {
    if (m < 1 || m > kLastChainModule)
        return std::nullopt;
    QString& given = session.ModuleInputNoticeGiven[std::size_t(m)];
    if (ModuleInputInEquation(session, analysis, m, equation)) {
        given.clear();
        return std::nullopt;
    }
    // A module without an input variable has nothing the equation could use.
    const QString name = trimSpaces(analysis.system[m].row(kModuleInputRow).ModuleParameterName);
    if (name.isEmpty())
        return std::nullopt;
    const QString key = name + QLatin1Char('\n') + trimSpaces(equation);
    if (given == key)
        return std::nullopt;
    given = key;
    const QString text = QStringLiteral(
                             "The module input variable \"%1\" does not occur in the "
                             "output equation of module %2: the input adds nothing to "
                             "the module's uncertainty.")
                             .arg(name)
                             .arg(m);
    return Refusal{kModuleInputNoticeTitle, text, MsgIcon::Information};
}
