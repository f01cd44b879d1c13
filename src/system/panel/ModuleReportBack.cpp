/*
 * Writes a worksheet's result into one parameter row of the stored analysis and brings the
 * module's figures up to date. ReceiveModuleRowResult checks the module and row, then branches on
 * the worksheet it came from: the helpers store a total, the row is marked, and the coefficients
 * are recalculated where an equation is stored. The module uncertainty is computed last, from the
 * finished row. Refusals from the steps are gathered in one list and do not stop the later steps.
 */
#include "system/panel/ModuleReportBack.h"

#include <cmath>

#include "core/ComputedTotalRow.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "system/ModuleChain.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"
#include "system/ParameterRowEntry.h"
#include "system/SensitivityCoefficients.h"
#include "system/panel/ModulePanel.h"

namespace {

void append(Refusals& to, const Refusals& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// An equation of white space alone counts as none; its module then gets no coefficient
// recalculation.
bool blankEquation(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() || t == QLatin1String("\r\n");
}

// The sampling worksheet's total into the row, converted by the units
// factor of the module's input.
void takeSamplingTotal(Analysis& a, int m, int r, const ModuleRowResult& result, Refusals& out) {
    // The factor comes from the slot before the module, so module 1 reads slot 0.
    const double factor = a.system[std::size_t(m - 1)].ModuleFactor;
    // A factor of 0 counts as 1, or it would wipe out the total: 0.1 becomes 0.2 with a factor of
    // 2 and stays 0.1 with a factor of 0.
    const double u = (factor == 0.0 ? 1.0 : factor) * result.stdUncertainty;
    a.system[m].row(r).ModuleParameterStdUncertainty = u;
    a.system[m].row(r).ModuleParameterStdUncertaintyFormat = result.stdUncertaintyFormat;
    // The limits depend on a confidence level, so a missing one becomes 95 before they are worked
    // out; a level already in the row is kept.
    if (a.system[m].row(r).ModuleParameterConfidence == 0.0) {
        a.system[m].row(r).ModuleParameterConfidence = 95.0;
        a.system[m].row(r).ModuleParameterConfidenceFormat = QStringLiteral("##0.000");
    }
    // A total of 0 has no limits; the row's own check is for typed values.
    if (u > 0.0) {
        ParameterRowCells cells = StoredParameterRowCells(a, m, r);
        append(out, StandardUncertaintyToLimits(a, m, r, cells));
    } else {
        a.system[m].row(r).ModuleParameterLimits = 0.0;
    }
    // Set after the conversion, so in both branches the limits are shown in the total's format.
    a.system[m].row(r).ModuleParameterLimitsFormat =
        a.system[m].row(r).ModuleParameterStdUncertaintyFormat;
}

// The computation worksheet's total into the row, with a coefficient of 1
// until the equation gives one.
void takeComputationTotal(Analysis& a, int m, int r, const ModuleRowResult& result,
                          Refusals& out) {
    if (a.system[m].row(r).ModuleParameterConfidence == 0.0) {
        a.system[m].row(r).ModuleParameterConfidence = 95.0;
        a.system[m].row(r).ModuleParameterConfidenceFormat = QStringLiteral("##0.00");
    }
    a.system[m].row(r).ModuleParameterStdUncertainty = result.stdUncertainty;
    a.system[m].row(r).ModuleParameterStdUncertaintyFormat = result.stdUncertaintyFormat;
    // The cells are taken once the new total and confidence are in the row.
    ParameterRowCells cells = StoredParameterRowCells(a, m, r);
    append(out, StandardUncertaintyToLimits(a, m, r, cells));
    // Replaces the limits the conversion left, whose refusals are still reported. With a coverage
    // of 2, a total of 0.5 gives limits of 1.0.
    a.system[m].row(r).ModuleParameterLimits =
        ComputedTotalCoverage(a.system[m].row(r).ModuleParameterConfidence) * result.stdUncertainty;
    a.system[m].row(r).ModuleParameterLimitsFormat =
        a.system[m].row(r).ModuleParameterStdUncertaintyFormat;
    // Without a module equation this 1 stays; with one, the caller recalculates the coefficients
    // straight afterwards.
    a.system[m].row(r).ModuleParameterCoefficient = 1.0;
    a.system[m].row(r).ModuleParameterCoefficientFormat = QStringLiteral("##0.000");
}

// Worksheet values: Student's t for the row's limits, until the analyst
// types into the row.
void markWorksheetRow(Analysis& a, int m, int r) {
    a.system[m].row(r).ModuleParameterUncertaintyEntered = 0;
    a.system[m].row(r).ModuleParameterLimitsEntered = 0;
    a.system[m].row(r).ModuleParameterFromWorksheet = -1;
}

}  // namespace

ModuleReportBack ReceiveModuleRowResult(ModuleEquations& equations,
                                        const ModuleRowResult& result) {
    ModuleReportBack out;
    Analysis& a = equations.analysis();
    const int m = result.module;
    const int r = result.row;
    // Nothing has been written yet, so the caller gets taken as false and an untouched analysis.
    if (result.cancelled || m < 1 || m > kLastChainModule)
        return out;
    // Only the system input's result may come without a valid row, as its case below touches none.
    const bool row = r >= 1 && r <= kLastParameterRow;
    if (!row && result.source != ModuleRowResult::Source::SystemInput)
        return out;
    out.taken = true;
    // Built from the stored equation, not from the text box on the panel.
    const ModuleForm form = ModulePanelForm(a, m);
    const bool equation = !blankEquation(form.equationText);
    switch (result.source) {
        case ModuleRowResult::Source::Sampling:
            takeSamplingTotal(a, m, r, result, out.refusals);
            break;
        case ModuleRowResult::Source::Computation:
            takeComputationTotal(a, m, r, result, out.refusals);
            markWorksheetRow(a, m, r);
            if (equation)
                append(out.refusals, RecalcModuleCoefficients(equations, m, form).refusals);
            break;
        case ModuleRowResult::Source::ErrorSource: {
            // This worksheet's figures are read from the row itself; the total in the result is
            // not used here.
            markWorksheetRow(a, m, r);
            ParameterRowCells cells = StoredParameterRowCells(a, m, r);
            // Without a positive uncertainty there is nothing to convert, so the limits are set to
            // 0 directly.
            if (a.system[m].row(r).ModuleParameterStdUncertainty > 0.0)
                append(out.refusals, StandardUncertaintyToLimits(a, m, r, cells));
            else
                a.system[m].row(r).ModuleParameterLimits = 0.0;
            if (equation)
                append(out.refusals, RecalcModuleCoefficients(equations, m, form).refusals);
            break;
        }
        case ModuleRowResult::Source::SystemInput:
            break;
    }
    // Runs for the system input as well, though its case changes no row.
    append(out.refusals, ComputeModuleUncertainty(a, m).refusals);
    return out;
}
