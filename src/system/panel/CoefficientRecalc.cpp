#include "system/panel/CoefficientRecalc.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "core/EquationEvaluator.h"
#include "core/EquationText.h"
#include "core/EquationTextDetail.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/script/ScriptEngine.h"
#include "system/ModuleChain.h"
#include "core/ModuleTables.h"
#include "system/ParameterRowEntry.h"
#include "system/SensitivityCoefficients.h"
#include "system/panel/StoredModuleForm.h"

namespace {

using equationtext::trimSpaces;

const QString kZeroCoefficientFormat = QStringLiteral("#,##0.000");

bool hasRightSide(const QString& equation) {
    const qsizetype eq = equation.indexOf(QLatin1Char('='));
    if (eq < 0)
        return false;
    // The text after "=" without its spaces (as trimSpaces), read in place.
    qsizetype b = eq + 1, e = equation.size();
    while (b < e && equation[b] == QLatin1Char(' '))
        ++b;
    while (e > b && equation[e - 1] == QLatin1Char(' '))
        --e;
    const QStringView rest = QStringView(equation).sliced(b, e - b);
    return !rest.isEmpty() && rest != QLatin1String("\r\n");
}

QString coefficientEquationOf(const Analysis& a, int m, int r) {
    const QString& stored = r == kModuleInputRow ? a.system[m].ModuleInputText
                                                 : a.system[m].row(r).ModuleCoefficientEquationRtf;
    // Most rows have none: no text to read.
    return stored.isEmpty() ? QString() : CoefficientStatement(stored);
}

void append(Refusals& to, const Refusals& more) {
    for (const Refusal& r : more)
        if (std::find(to.begin(), to.end(), r) == to.end())
            to.push_back(r);
}

// The row's coefficient: its coefficient equation when the text contains
// "=", else the derivative. `failed` tells a coefficient that could not be had.
double rowCoefficient(ModuleEquations& equations, int m, const ModuleForm& form, int r,
                      bool& failed, Refusals& out,
                      ModuleEquations::SweepChain* sweeps = nullptr) {
    Analysis& a = equations.analysis();
    const QString t = coefficientEquationOf(a, m, r);
    failed = false;
    if (!t.isEmpty()) {
        const ModuleEquationValue v = equations.EvaluateEquationText(t, m);
        append(out, v.refusals);
        if (!v.evaluated) {
            failed = true;
            const QString why = v.error.Description.isEmpty()
                                    ? QString()
                                    : QStringLiteral(" (") + v.error.Description + QLatin1Char(')');
            const QString name = trimSpaces(a.system[m].row(r).ModuleParameterName);
            out.push_back(Refusal{
                QStringLiteral("Coefficient Equation"),
                QStringLiteral("The coefficient equation of %1 could not be evaluated%2; its "
                               "coefficient is set to 0.")
                    .arg(name.isEmpty() ? QStringLiteral("row %1").arg(r) : name, why),
                MsgIcon::Exclamation});
            return 0.0;
        }
        return v.value;
    }
    const CoefficientValue c = ComputeSensitivityCoefficient(equations, m, form, r, sweeps);
    append(out, c.refusals);
    failed = c.failed;
    return c.value;
}

// A name the equations cannot bind is told once and its row is left alone.
bool usableName(ModuleEquations& equations, int m, const QString& name, int r, Refusals& out) {
    if (equations.isVariableName(m, name))
        return true;
    out.push_back(Refusal{
        QStringLiteral("Invalid Parameter Name"),
        QStringLiteral("\"%1\" (row %2) cannot be a variable of the output equation: a name "
                       "begins with a letter and holds only letters, digits and \"_\".")
            .arg(name)
            .arg(r),
        MsgIcon::Exclamation});
    return false;
}

bool inEquation(Session& session, const QString& eq, const QString& name) {
    return !name.isEmpty() && EquationUsesName(session, eq, name);
}

// The rules of the formats a recalculation derives from its values.
QString significantFormat(double value, int) {
    return SignificantDigitsFormat(value, 0.001);
}
// An uncertainty's format keeps at least the decimals it showed before.
QString uncertaintyFormat(double u, int leastDecimals) {
    return SignificantDigitsFormat(u, 0.001, leastDecimals);
}
QString componentFormat(double k, int) {
    return std::fabs(k) > 1e6 ? QStringLiteral("Scientific") : SignificantDigitsFormat(k, 0.001);
}

// Row r's uncertainty format after a recalculation: at least the decimals it
// has, and as many as the uncertainty's significant digits need.
void deriveUncertaintyFormat(ParameterRow& row) {
    const double u = row.ModuleParameterStdUncertainty;
    DerivedFormat& format = row.ModuleParameterStdUncertaintyFormat;
    // Made by the same rule from the same value: a decimal format with those
    // decimals already, which the rule gives again. (The exponent form below
    // 1e-6 counts mantissa decimals and may not.)
    const double magnitude = std::fabs(u);
    if (format.derivedFrom(&uncertaintyFormat, u) && !(magnitude > 0.0 && magnitude < 1e-6))
        return;
    format.derive(&uncertaintyFormat, u, u > 0.0 ? DecimalPlacesOf(format) : 0);
}

// texts: null when no text is wanted; then a coefficient that did not
// change keeps the format the command that computed it chose.
void storeCoefficient(Analysis& a, int m, int r, double c, DerivedFormat::Maker format,
                      RecalcRowTexts* texts) {
    double& stored = a.system[m].row(r).ModuleParameterCoefficient;
    DerivedFormat& shown = a.system[m].row(r).ModuleParameterCoefficientFormat;
    if (!texts) {
        if (std::bit_cast<quint64>(stored) != std::bit_cast<quint64>(c)) {
            if (c != 0.0)
                shown.derive(format, c);
            else
                shown = kZeroCoefficientFormat;
        }
        stored = c;
        return;
    }
    stored = c;
    if (c != 0.0) {
        shown.derive(format, c);
        texts->coefficient = formatNumber(c, shown);
    } else {
        a.system[m].row(r).ModuleParameterCoefficientFormat = kZeroCoefficientFormat;
        texts->coefficient.clear();
    }
}

// The uncertainty cell with the row's units and the component |c| u.
void uncertaintyTexts(const Analysis& a, int m, int r, RecalcRowTexts& texts) {
    const double u = a.system[m].row(r).ModuleParameterStdUncertainty;
    const QString& format = a.system[m].row(r).ModuleParameterStdUncertaintyFormat;
    const QString units = a.system[m].row(r).ModuleParameterNominalUnits.trimmed();
    texts.stdUncertainty.clear();
    texts.component.clear();
    if (u <= 0.0)
        return;
    texts.stdUncertainty = formatNumber(u, format);
    if (!units.isEmpty())
        texts.stdUncertainty += QLatin1Char(' ') + units;
    const double c = a.system[m].row(r).ModuleParameterCoefficient;
    if (c != 0.0)
        texts.component = ComponentText(u, format, c);
}

void storeInputCoefficient(Analysis& a, int m, double c, RecalcOutcome& out, bool text = true) {
    const std::size_t s = std::size_t(m);
    a.system[s].ModuleInputCoefficient = c;
    if (c != 0.0) {
        a.system[s].ModuleInputCoefficientFormat.derive(&CoefficientDisplayFormatOf, c);
        if (text)
            out.inputCoefficient = formatNumber(c, a.system[s].ModuleInputCoefficientFormat);
    } else {
        a.system[s].ModuleInputCoefficientFormat = kZeroCoefficientFormat;
        out.inputCoefficient.clear();
    }
    out.inputComputed = true;
    ComputeInputUncertainty(a, m);
}

// The closing steps: the module's uncertainty and its output value follow.
void finish(ModuleEquations& equations, int m, const ModuleForm& form, RecalcOutcome& out) {
    append(out.refusals, ComputeModuleUncertainty(equations.analysis(), m).refusals);
    append(out.refusals, equations.ComputeModuleOutputValue(m, form));
    out.coefficientMessages = equations.session().CoefficientMessagesPending;
}

bool validModule(int m) {
    return m >= 1 && m <= kLastChainModule;
}

void clearMessages(Session& session) {
    ClearCoefficientMessages(session);
}

}  // namespace

QString CoefficientDisplayFormat(double c) {
    const double x = std::fabs(c);
    if (x > 1e7)
        return QStringLiteral("Scientific");
    return SignificantDigitsFormat(c, 0.001);
}

QString CoefficientDisplayFormatOf(double c, int) {
    return CoefficientDisplayFormat(c);
}

void ComputeInputUncertainty(Analysis& a, int m) {
    if (m < 0 || m > kLastModuleSlot)
        return;
    const std::size_t s = std::size_t(m);
    const double k = a.system[s].ModuleInputCoefficient * a.system[s].ModuleInputUncertainty;
    a.system[s].ModuleInputComponent = k;
    a.system[s].ModuleInputComponentFormat.derive(&componentFormat, k);
}

RecalcOutcome RecalcSelectedCoefficient(ModuleEquations& equations, int m, const ModuleForm& form,
                                        int r) {
    ModuleEquations::Command command(equations);
    Session& session = equations.session();
    Analysis& a = equations.analysis();
    RecalcOutcome out;
    const QString eq = trimSpaces(form.equationText);
    if (!validModule(m) || !hasRightSide(eq) || r < 1 || r > kModuleInputRow ||
        (r > kLastParameterRow && r != kModuleInputRow))
        return out;
    clearMessages(session);
    out.ran = true;
    const QString name = trimSpaces(a.system[m].row(r).ModuleParameterName);
    if (!name.isEmpty() && !usableName(equations, m, name, r, out.refusals)) {
        append(out.refusals, command.takeRefusals());
        return out;
    }
    if (!inEquation(session, eq, name)) {
        append(out.refusals, command.takeRefusals());
        return out;
    }
    bool failed = false;
    const double c = rowCoefficient(equations, m, form, r, failed, out.refusals);
    if (failed) {
        append(out.refusals, command.takeRefusals());
        out.coefficientMessages = session.CoefficientMessagesPending;
        return out;
    }
    if (r == kModuleInputRow) {
        storeInputCoefficient(a, m, c, out);
    } else {
        RecalcRowTexts texts;
        texts.row = r;
        storeCoefficient(a, m, r, c, &CoefficientDisplayFormatOf, &texts);
        const double u = a.system[m].row(r).ModuleParameterStdUncertainty;
        a.system[m].row(r).ModuleParameterStdUncertaintyFormat = SignificantDigitsFormat(u, 0.001);
        uncertaintyTexts(a, m, r, texts);
        out.rows.push_back(texts);
    }
    finish(equations, m, form, out);
    append(out.refusals, command.takeRefusals());
    return out;
}

RecalcOutcome RecalcAllCoefficients(ModuleEquations& equations, int m, const ModuleForm& form,
                                    RecalcTexts shown, RecalcClosing closing,
                                    int lastNamedRow) {
    const bool withTexts = shown == RecalcTexts::Shown;
    ModuleEquations::Command command(equations);
    Session& session = equations.session();
    Analysis& a = equations.analysis();
    RecalcOutcome out;
    const auto close = [&] {
        if (closing == RecalcClosing::Module)
            finish(equations, m, form, out);
        else
            out.coefficientMessages = session.CoefficientMessagesPending;
    };
    const QString eq = trimSpaces(form.equationText);
    if (!validModule(m) || !hasRightSide(eq))
        return out;
    clearMessages(session);
    out.ran = true;
    // Where the equation has no value (a division by zero at the nominal
    // values) no derivative can be taken: a coefficient from it would be
    // the size of the step's reciprocal, not a sensitivity.
    const ModuleEquationValue atNominal = equations.EvaluateModuleEquation(m, form);
    const bool derivable = atNominal.evaluated;
    if (!derivable)
        out.refusals.push_back(Refusal{
            QStringLiteral("Output Equation"),
            QStringLiteral("The output equation has no value at the nominal values%1: no "
                           "sensitivity coefficient can be taken there. The coefficients it "
                           "gave are cleared until the equation or the nominal values are "
                           "corrected.")
                .arg(atNominal.error.Description.isEmpty()
                         ? QString()
                         : QStringLiteral(" (") + atNominal.error.Description + QLatin1Char(')')),
            MsgIcon::Exclamation});
    const int n = lastNamedRow >= 0 ? lastNamedRow : LastNamedRow(a.system, m);
    const EquationNameSet& used = equations.namesUsedBy(m, eq);
    // The derivatives below follow each other with nothing changed between,
    // the first from the run at the nominal values.
    ModuleEquations::SweepChain sweeps;
    if (derivable)
        equations.holdModuleRun(m, sweeps);
    for (int i = 1; i <= n; ++i) {
        const QString name = trimSpaces(a.system[m].row(i).ModuleParameterName);
        // A row the equation does not use keeps its coefficient; the rows
        // after it, the input and the module's uncertainty still follow.
        if (name.isEmpty() || !usableName(equations, m, name, i, out.refusals) ||
            !used.uses(name))
            continue;
        RecalcRowTexts texts;
        texts.row = i;
        RecalcRowTexts* const shownTexts = withTexts ? &texts : nullptr;
        if (!derivable && coefficientEquationOf(a, m, i).isEmpty()) {
            storeCoefficient(a, m, i, 0.0, nullptr, shownTexts);
            if (withTexts) {
                uncertaintyTexts(a, m, i, texts);
                out.rows.push_back(texts);
            }
            continue;
        }
        bool failed = false;
        const double c = rowCoefficient(equations, m, form, i, failed, out.refusals, &sweeps);
        if (failed) {
            storeCoefficient(a, m, i, 0.0, nullptr, shownTexts);
        } else {
            storeCoefficient(a, m, i, c, &significantFormat, shownTexts);
            deriveUncertaintyFormat(a.system[m].row(i));
        }
        if (withTexts) {
            uncertaintyTexts(a, m, i, texts);
            out.rows.push_back(texts);
        }
    }
    if (!derivable) {
        storeInputCoefficient(a, m, 0.0, out, withTexts);
        close();
        append(out.refusals, command.takeRefusals());
        return out;
    }
    // An input that the equation does not use has no derivative to take:
    // its coefficient is 0, and the analyst hears of it once.
    if (!used.uses(a.system[m].row(kModuleInputRow).ModuleParameterName) &&
        std::isfinite(atNominal.value)) {
        if (const auto notice = ModuleInputNotice(session, a, m, eq))
            out.refusals.push_back(*notice);
        storeInputCoefficient(a, m, 0.0, out, withTexts);
        close();
        append(out.refusals, command.takeRefusals());
        return out;
    }
    const CoefficientValue input =
        ComputeSensitivityCoefficient(equations, m, form, kModuleInputRow, &sweeps);
    append(out.refusals, input.refusals);
    const bool inputFailed = input.failed;
    if (inputFailed) {
        out.refusals.push_back(Refusal{QString(), kModuleInputCoefficientFailure, MsgIcon::None});
    } else {
        storeInputCoefficient(a, m, input.value, out, withTexts);
    }
    close();
    // The input's message stands for the run: the rows' warnings, which an
    // equation naming rows not yet entered gives for every row, stay held.
    if (inputFailed)
        out.coefficientMessages = false;
    append(out.refusals, command.takeRefusals());
    return out;
}
