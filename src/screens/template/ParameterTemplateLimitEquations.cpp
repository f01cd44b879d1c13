// Limits by equations: the template hands its parameter's equation set to
// the Ordane worksheet and takes the limits back.
#include "data/ui/UnitsSelection.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "screens/template/ParameterTemplate.h"
#include "screens/template/TemplateIdentificationPanel.h"
#include "screens/template/TemplateTolerancePanel.h"
#include "tools/OrdaneWorksheet.h"

void ParameterTemplate::cmd_SpecCombo_Click() {
    LoadOrdaneWorksheet();
    QString area = analysis_.records.MeasurementArea;
    QString nominalUnits = identification_->nominalUnitsText();
    QString toleranceUnits = session_.TemplateParameter.OffsetUnits;
    session_.TemplateParameter.SymmetricSpecs = tolerance_->symmetric();
    // Cancelled: the parameter's set and its store keep what they had.
    const ParameterSide side = session_.CurrentScreen == Screen::SUParameterTemplate
                                   ? ParameterSide::Subject
                                   : ParameterSide::Measuring;
    const bool su = side == ParameterSide::Subject;
    if (!ShowOrdaneWorksheet(groups(), services(), side, this))
        return;
    ScreenUpdating = true;
    ShownSide = side;
    // An area chosen in the worksheet is the other parameter's as well.
    if (analysis_.records.MeasurementArea != area)
        KeepUnitsOfArea(
            settings_.UnitsDatabasePath, analysis_.records.MeasurementArea,
            analysis_.records.parameter(su ? ParameterSide::Measuring : ParameterSide::Subject));
    // The factor reaches the store at once; the rest waits for the commit.
    analysis_.records.parameter(side).ToleranceUnitFactor =
        session_.TemplateParameter.ToleranceUnitFactor;
    tolerance_->showSymmetry();
    identification_->RestoreUnitsSelection(area, nominalUnits, toleranceUnits);
    ScreenUpdating = false;
    StoreOrdaneWorksheet();
    SkipOrdaneReload = true;
    SetupTemplateTitle();
    SkipOrdaneReload = false;
    tolerance_->ShowToleranceOffsets();
}
