#include "screens/ComputationErrorHandOver.h"

#include <cmath>

#include "core/MainScreenLogic.h"
#include "core/MathLibrary.h"
#include "core/UncertaintyTypes.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/numbers/NumberFormatter.h"
#include "screens/main/MainScreen.h"
#include "system/ModuleRows.h"
#include "ui/EditCommands.h"

namespace {

constexpr int kMainAnalysisSlot = 12;

// Normal coverage: the computed total has no degrees of freedom of its own.
double normalCoverage(double confidence) {
    return InvNorm((confidence / 100.0 + 1.0) / 2.0);
}

// The row's tables; the system windows, once they exist, show them from there.
void handToModuleRow(int m, int r) {
    if (!ModuleParameterConfidence.contains(m, r))
        return;
    if (ModuleParameterConfidence.at(m, r) == 0.0) {
        ModuleParameterConfidence.at(m, r) = 95.0;
        ModuleParameterConfidenceFormat.at(m, r) = QStringLiteral("##0.00");
    }
    const double k = normalCoverage(ModuleParameterConfidence.at(m, r));
    ModuleParameterStdUncertainty.at(m, r) = ComputationTotalUncertainty[m];
    ModuleParameterStdUncertaintyFormat.at(m, r) = ComputationTotalFormat[m];
    StandardUncertaintyToLimits(r);
    ModuleParameterLimits.at(m, r) = k * ModuleParameterStdUncertainty.at(m, r);
    ModuleParameterLimitsFormat.at(m, r) = ModuleParameterStdUncertaintyFormat.at(m, r);
    ModuleParameterCoefficient.at(m, r) = 1.0;
    ModuleParameterCoefficientFormat.at(m, r) = QStringLiteral("##0.000");
}

void handToMainRow() {
    const int s = CurrentErrorSource;
    if (s < 0 || s > 11)
        return;
    if (SUParameter.ToleranceUnitFactor == 0.0)
        SUParameter.ToleranceUnitFactor = 1.0;
    ReportTotalToMainRow(s, ComputationTotalUncertainty[kMainAnalysisSlot]);
}

}  // namespace

void ReportTotalToMainRow(int s, double u) {
    if (s < 0 || s > 11)
        return;
    ErrorSourceStdUncertainty[s] = u;
    ErrorSourceDegFreedom[s] = 0;  // infinite
    if (ErrorSourceConfidence[s] == 0.0)
        ErrorSourceConfidence[s] = 95.0;
    const double k = ErrorSourceConfidence[s] == 100.0 ? std::sqrt(3.0)
                                                       : normalCoverage(ErrorSourceConfidence[s]);
    ErrorSourceLimits[s] = k * ErrorSourceStdUncertainty[s];
    CountUsedEntries();
    AssignUncertaintyTypes(gAnalysis, gSession, 10, Screen::MainScreen);

    Velmoran* v = Velmoran::instance();
    if (!v)
        return;
    const int row = s + 1;
    v->setCellText(row, 5, rowUncertaintyText(ErrorSourceLimits[s], ErrorSourceLimitsFormat[s]));
    v->setCellText(
        row, 3,
        rowUncertaintyText(ErrorSourceStdUncertainty[s], ErrorSourceStdUncertaintyFormat[s]));
    v->setCellText(row, 6, degreesOfFreedomCell(gAnalysis, s).text);
    v->setCellText(row, 2, ComponentUncertaintyType[s]);
}

void ComputeDataReductionUncertainty() {
    const int m = CurrentModule;
    const int r = CurrentModuleRow;
    if (m >= 0 && m < kMainAnalysisSlot && ComputationWorksheetUpdated)
        handToModuleRow(m, r);
    else if (m == kMainAnalysisSlot)
        handToMainRow();
}
