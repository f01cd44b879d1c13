/*
 * Commits an edited equation box and returns the texts and messages for the view to show. A
 * coefficient equation is evaluated first, then stored with its result, and the module's
 * uncertainty is recomputed last. An output equation is probed before anything is stored, then
 * stored, evaluated for the output value and followed by a recalculation of the coefficients. Both
 * work on the Analysis held by the ModuleEquations passed in, so a refused equation has to return
 * before the first write to its tables.
 */
#include "system/panel/EquationCommit.h"

#include "core/EquationText.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "system/ModuleChain.h"
#include "core/ModuleTables.h"

CoefficientCommit CommitCoefficientEquation(ModuleEquations& equations, int m, int row,
                                            const QString& text) {
    CoefficientCommit out;
    Analysis& a = equations.analysis();
    // Row 0 means no row is chosen: `stored` stays clear and the tables are untouched.
    if (m < 1 || m > kLastChainModule || row < 1 || row > kModuleInputRow)
        return out;
    const std::size_t s = std::size_t(m);
    const QString t = CoefficientStatement(text);
    // These defaults stand when the text yields no statement: the text is still stored, but the
    // coefficient becomes 0 and its returned text empty.
    double c = 0.0;
    QString format = QStringLiteral("#,##0.000");
    if (!t.isEmpty()) {
        const ModuleEquationValue v = equations.EvaluateEquationText(t, m);
        out.refusals = v.refusals;
        // A statement the interpreter could not run is told and kept in the
        // box to correct; the tables keep what they had.
        if (!v.evaluated && v.refusals.empty()) {
            const QString why = v.error.Description.isEmpty()
                                    ? QString()
                                    : QStringLiteral(" (") + v.error.Description + QLatin1Char(')');
            out.refusals.push_back(
                Refusal{QStringLiteral("Coefficient Equation"),
                        QStringLiteral("The coefficient equation could not be evaluated%1.  "
                                       "Please correct it.")
                            .arg(why),
                        MsgIcon::Exclamation});
            out.boxText = text;
            return out;
        }
        c = v.value;
        format = SignificantDigitsFormat(c, 0.001);
        out.evaluated = true;
    }
    out.stored = true;
    if (row == kModuleInputRow)
        a.system[s].ModuleInputText = text;
    else
        a.system[m].row(row).ModuleCoefficientEquationRtf = text;
    if (row == kModuleInputRow) {
        a.system[s].ModuleInputCoefficient = c;
        a.system[s].ModuleInputCoefficientFormat = format;
        ComputeInputUncertainty(a, m);
        // The input's equation stays in the box.
        out.boxText = text;
    } else {
        a.system[m].row(row).ModuleParameterCoefficient = c;
        a.system[m].row(row).ModuleParameterCoefficientFormat = format;
        // The cells are read after the coefficient is written, so they show the new one. Where the
        // row's limits were entered, the standard uncertainty is then worked out from them again,
        // which can add messages.
        out.cells = StoredParameterRowCells(a, m, row);
        if (out.evaluated && a.system[m].row(row).ModuleParameterLimitsEntered != 0) {
            const Refusals r = LimitsToStandardUncertainty(a, m, row, out.cells);
            out.refusals.insert(out.refusals.end(), r.begin(), r.end());
        }
        out.boxText = out.evaluated ? text : QString();
    }
    out.coefficient = c == 0.0 ? QString() : formatNumber(c, format);
    const Refusals u = ComputeModuleUncertainty(a, m).refusals;
    out.refusals.insert(out.refusals.end(), u.begin(), u.end());
    return out;
}

QString OutputEquationSyntaxText(const ScriptError& error) {
    QString where;
    QString line = error.Text;
    // Only the end is trimmed: the error's column counts from the start of the line, so leading
    // blanks have to stay.
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    if (error.Column > 0 && !line.trimmed().isEmpty())
        where = QStringLiteral(" at character %1 of \"%2\"").arg(error.Column).arg(line);
    const QString why = error.Description.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(error.Description);
    // Both parts go in through one arg call, so a "%2" inside the quoted equation is not taken for
    // a placeholder. A description "Expected expression" with column 5 of "a + * b" gives: syntax
    // error (Expected expression) at character 5 of "a + * b".
    return QStringLiteral("The output equation has a syntax error%1%2.  Please correct it; the module "
                          "keeps its previous equation and results.")
        .arg(why, where);
}

OutputEquationCommit CommitModuleEquation(ModuleEquations& equations, int m,
                                          const ModuleForm& form, const QString& text) {
    OutputEquationCommit out;
    Analysis& a = equations.analysis();
    if (m < 1 || m > kLastChainModule)
        return out;
    const std::size_t s = std::size_t(m);
    // An equation that cannot be read would leave the output 0 beside the
    // old coefficients: refused before anything is stored.
    {
        // The probe evaluates the equation in `form`, while `text` is what gets stored, so the
        // caller must pass the same equation in both. The probe's messages are dropped because the
        // evaluation below gathers its own. Only a syntax error refuses; after any other failure
        // the equation is still stored.
        ModuleEquations::Command command(equations);
        const ModuleEquationValue probe = equations.EvaluateModuleEquation(m, form);
        command.takeRefusals();
        if (!probe.evaluated && probe.error.Source == QLatin1String("Syntax error")) {
            out.refused = true;
            out.recalc.refusals.push_back(Refusal{
                kOutputEquationTitle, OutputEquationSyntaxText(probe.error), MsgIcon::Exclamation});
            return out;
        }
    }
    a.system[s].ModuleEquationRtf = text;
    Refusals met;
    {
        ModuleEquations::Command command(equations);
        equations.ComputeModuleOutputValue(m, form);
        const double x = equations.EvaluateModuleEquation(m, form).value;
        a.system.SystemModuleTable.ModuleOutputValue[s] = x;
        a.system[s].ModuleOutputValueFormat =
            SignificantDigitsFormat(x, 0.001, FormatWithFormat(x, ShortestFormat(x, 0.01), 1));
        out.outputValue = formatNumber(x, a.system[s].ModuleOutputValueFormat);
        met = command.takeRefusals();
    }
    out.recalc = RecalcAllCoefficients(equations, m, form);
    // The output evaluation's messages go before the recalculation's, in the order the steps ran.
    met.insert(met.end(), out.recalc.refusals.begin(), out.recalc.refusals.end());
    out.recalc.refusals = met;
    return out;
}
