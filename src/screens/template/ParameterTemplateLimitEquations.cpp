// Limits by equations: the template hands its parameter's equation set to
// the Ordane worksheet and takes the limits back.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QPushButton>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "screens/template/ParameterTemplate.h"
#include "screens/template/ParameterTemplateStyle.h"
#include "tools/OrdaneWorksheet.h"

void ParameterTemplate::cmd_SpecCombo_Click() {
    LoadOrdaneWorksheet();
    QString area = analysis_.MeasurementArea;
    QString nominalUnits = NominalUnitsBox->currentText();
    QString toleranceUnits = session_.TemplateParameter.OffsetUnits;
    session_.TemplateParameter.SymmetricSpecs = chk_Symmetry->isChecked();
    ShowOrdaneWorksheet(groups(), this);
    // Cancelled: the parameter's set and its store keep what they had.
    if (session_.ErrorFlag)
        return;
    ScreenUpdating = true;
    const bool su = session_.CurrentScreen == Screen::SUParameterTemplate;
    KindIndex = su ? 0 : 1;
    // The factor reaches the store at once; the rest waits for the commit.
    (su ? analysis_.SUParameter : analysis_.MTEParameter).ToleranceUnitFactor =
        session_.TemplateParameter.ToleranceUnitFactor;
    chk_Symmetry->setChecked(session_.TemplateParameter.SymmetricSpecs);
    RestoreUnitsSelection(area, nominalUnits, toleranceUnits);
    ScreenUpdating = false;
    StoreOrdaneWorksheet();
    SkipOrdaneReload = true;
    SetupTemplateTitle();
    SkipOrdaneReload = false;
    ShowToleranceOffsets();
}

bool ParameterTemplate::specComboEvent(QObject* watched, QEvent* event) {
    if (watched != cmd_SpecCombo)
        return false;
    // The button lights up under the pointer, as the template's other panel buttons do.
    if (event->type() == QEvent::Enter)
        templatestyle::setBackground(cmd_SpecCombo, QColor(250, 245, 220));
    else if (event->type() == QEvent::Leave)
        templatestyle::setBackground(cmd_SpecCombo, templatestyle::kPaleYellow);
    return false;
}
