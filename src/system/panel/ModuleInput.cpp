#include "system/panel/ModuleInput.h"

#include <cmath>

#include "core/EquationEvaluator.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberParsing.h"
#include "system/ModuleChain.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"

namespace {

bool chainModule(int m) {
    return m >= 1 && m <= kLastChainModule;
}

// The typed number without the units shown after it; nullopt when the text
// is no number of the range. Empty is 0.
std::optional<ShownNumber> typedNumber(const QString& typed, const QString& units) {
    QString plain = typed.trimmed();
    const QString u = units.trimmed();
    if (!u.isEmpty() && plain.endsWith(u))
        plain = plain.chopped(u.size()).trimmed();
    ShownNumber n;
    if (plain.isEmpty())
        return n;
    n = ReadShownNumber(plain);
    if (!n.isNumber || !isNumericText(plain) || !std::isfinite(n.value))
        return std::nullopt;
    return n;
}

QString componentFormat(double x) {
    const double ax = std::fabs(x);
    return ax > 1e6 ? QStringLiteral("Scientific") : SignificantDigitsFormat(x, 0.001);
}

Refusal refusal(const QString& text) {
    return Refusal{kInputRefusalTitle, text, MsgIcon::Exclamation};
}

void recompute(Analysis& a, Session& s, int m, const QString& equation, Refusals& out) {
    RefreshInputUncertainty(a, s, m, equation);
    const Refusals r = ComputeModuleUncertainty(a, m).refusals;
    out.insert(out.end(), r.begin(), r.end());
}

}  // namespace

QString InputSigmaUnits(const Analysis& a, int m) {
    if (!chainModule(m))
        return QString();
    return m == 1 ? a.records.SUParameter.OffsetUnits
                  : a.system[std::size_t(m - 1)].ModuleUncertaintyUnits;
}

double InputSigmaFactor(const Analysis& a, int m) {
    if (!chainModule(m))
        return 1.0;
    const double f = m == 1 ? a.records.SUParameter.ToleranceUnitFactor
                            : a.system[std::size_t(m - 1)].ModuleFactor;
    return f == 0.0 ? 1.0 : f;
}

bool InputVariableUsed(Session& session, const QString& equation, const QString& variable) {
    const QString v = variable.trimmed();
    return !v.isEmpty() && EquationUsesName(session, equation, v);
}

void RefreshInputUncertainty(Analysis& a, Session& session, int m, const QString& equation) {
    if (!chainModule(m))
        return;
    const std::size_t s = std::size_t(m);
    // The stored sigma is in the input's value units already (the chain
    // copies the previous module's uncertainty forward before its factor);
    // the box shows it times the factor, and the component divides that
    // factor out again.
    double x = 0.0;
    if (InputVariableUsed(session, equation, a.system[m].row(kModuleInputRow).ModuleParameterName))
        x = a.system[s].ModuleInputUncertainty * a.system[s].ModuleInputCoefficient;
    a.system[s].ModuleInputComponent = x;
    a.system[s].ModuleInputComponentFormat = componentFormat(x);
}

std::optional<Refusal> EnterInputVariable(Analysis& a, const ModuleEquations& equations, int m,
                                          const QString& typed, QString& shown) {
    shown = typed;
    if (!chainModule(m))
        return std::nullopt;
    QString name = typed;
    name.remove(QLatin1Char(' ')).remove(QLatin1Char('\t'));
    if (!name.isEmpty()) {
        const QString why = equations.nameRefusal(name);
        if (!why.isEmpty())
            return Refusal{QStringLiteral("Invalid Variable Name"), why, MsgIcon::Exclamation};
    }
    shown = name;
    a.system[m].row(kModuleInputRow).ModuleParameterName = name;
    a.system[m].row(kModuleInputRow).ModuleParameterLabel = name;
    return std::nullopt;
}

Refusals EnterInputSigma(Analysis& a, Session& session, int m, const QString& typed,
                         const QString& equation) {
    if (!chainModule(m))
        return {};
    const auto n = typedNumber(typed, InputSigmaUnits(a, m));
    if (!n || n->value < 0.0)
        return {refusal(kInputSigmaRefusalText)};
    const std::size_t s = std::size_t(m);
    const double shownValue = n->value;
    // The box shows the input's uncertainty units; the input is kept in its
    // value units, as the bias worksheet and the chain store it.
    const double u = shownValue / InputSigmaFactor(a, m);
    a.system[s].ModuleInputUncertainty = u;
    a.system[s].ModuleInputUncertaintyFormat =
        u > 0.0 ? SignificantDigitsFormat(shownValue, 0.001) : QStringLiteral("#,##0.000");
    session.ModuleInputSigmaTyped[s] = m > 1;
    session.AnalysisChanged = true;
    Refusals out;
    recompute(a, session, m, equation, out);
    return out;
}

Refusals EnterInputCoefficient(Analysis& a, Session& session, int m, const QString& typed,
                               const QString& equation) {
    if (!chainModule(m))
        return {};
    const auto n = typedNumber(typed, QString());
    if (!n)
        return {refusal(kInputCoefficientRefusalText)};
    const std::size_t s = std::size_t(m);
    a.system[s].ModuleInputCoefficient = n->value;
    a.system[s].ModuleInputCoefficientFormat =
        n->value != 0.0 ? SignificantDigitsFormat(n->value, 0.001) : QStringLiteral("#,##0.000");
    // Where an output equation would give the coefficient, the typed one
    // becomes the input's coefficient equation, so that it stays through
    // every recompute.
    if (!equation.trimmed().isEmpty())
        a.system[s].ModuleInputText =
            typed.trimmed().isEmpty() ? QString()
                                      : QStringLiteral("= ") + QString::number(n->value, 'g', 17);
    session.AnalysisChanged = true;
    Refusals out;
    recompute(a, session, m, equation, out);
    return out;
}
