#include "system/panel/ModuleReportBack.h"

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "system/ModuleChain.h"
#include "system/ModuleEquations.h"
#include "system/ModuleTables.h"
#include "system/ParameterRowEntry.h"
#include "system/SensitivityCoefficients.h"

namespace {

void append(Refusals& to, const Refusals& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// The sampling worksheet's total into the row, converted by the units
// factor of the module's input.
void takeSamplingTotal(Analysis& a, int m, int r, Refusals& out) {
    const double factor = a.ModuleFactor[std::size_t(m - 1)];
    const double u = (factor == 0.0 ? 1.0 : factor) * a.SamplingTotalUncertainty[std::size_t(m)];
    a.ModuleParameterStdUncertainty.at(m, r) = u;
    a.ModuleParameterStdUncertaintyFormat.at(m, r) = a.SamplingTotalFormat[std::size_t(m)];
    if (a.ModuleParameterConfidence.at(m, r) == 0.0) {
        a.ModuleParameterConfidence.at(m, r) = 95.0;
        a.ModuleParameterConfidenceFormat.at(m, r) = QStringLiteral("##0.000");
    }
    // A total of 0 has no limits; the row's own check is for typed values.
    if (u > 0.0) {
        ParameterRowCells cells = StoredParameterRowCells(a, m, r);
        append(out, StandardUncertaintyToLimits(a, m, r, cells));
    } else {
        a.ModuleParameterLimits.at(m, r) = 0.0;
    }
    a.ModuleParameterLimitsFormat.at(m, r) = a.ModuleParameterStdUncertaintyFormat.at(m, r);
}

bool blankEquation(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() || t == QLatin1String("\r\n");
}

}  // namespace

ModuleReportBack ReceiveModuleReportBack(ModuleEquations& equations, const ModuleForm& form,
                                         bool& systemInputPending) {
    ModuleReportBack out;
    Session& s = equations.session();
    Analysis& a = equations.analysis();
    if (s.ErrorFlag) {
        s.ErrorFlag = false;
        return out;
    }
    const int m = s.CurrentModule;
    const int r = s.CurrentModuleRow;
    if (m < 1 || m > kLastChainModule)
        return out;
    const bool row = r >= 1 && r <= kLastParameterRow;
    if (s.SamplingWorksheetUpdated) {
        s.SamplingWorksheetUpdated = false;
        out.kind = ModuleReportBackKind::Sampling;
        if (row)
            takeSamplingTotal(a, m, r, out.refusals);
    } else if (systemInputPending) {
        systemInputPending = false;
        out.kind = ModuleReportBackKind::SystemInput;
    } else {
        out.kind = ModuleReportBackKind::Row;
        // The system input's worksheet reports for whatever row is current,
        // row 0 when none is selected: that row is marked the same way.
        if (r >= 0 && r <= kLastParameterRow) {
            a.ModuleParameterUncertaintyEntered.at(m, r) = 0;
            a.ModuleParameterLimitsEntered.at(m, r) = 0;
            a.ModuleParameterFromWorksheet.at(m, r) = -1;
        }
        if (!blankEquation(form.equationText))
            append(out.refusals, RecalcModuleCoefficients(equations, form).refusals);
    }
    append(out.refusals, ComputeModuleUncertainty(a, s).refusals);
    return out;
}
