// Limits by equations: the template hands its parameter's equation set to
// the Ordane worksheet and takes the limits back.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QPushButton>

#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "screens/template/ParameterTemplate.h"
#include "screens/template/ParameterTemplateStyle.h"
#include "tools/OrdaneWorksheet.h"

void ParameterTemplate::cmd_SpecCombo_Click() {
    LoadOrdaneWorksheet();
    QString area = MeasurementArea;
    QString nominalUnits = NominalUnitsBox->currentText();
    QString toleranceUnits = TemplateParameter.OffsetUnits;
    TemplateParameter.SymmetricSpecs = chk_Symmetry->isChecked();
    ShowOrdaneWorksheet(ProcessGroups(), this);
    // Cancelled: the parameter's set and its store keep what they had.
    if (ErrorFlag)
        return;
    ScreenUpdating = true;
    const bool su = CurrentScreen == Screen::SUParameterTemplate;
    KindIndex = su ? 0 : 1;
    // The factor reaches the store at once; the rest waits for the commit.
    (su ? SUParameter : MTEParameter).ToleranceUnitFactor = TemplateParameter.ToleranceUnitFactor;
    chk_Symmetry->setChecked(TemplateParameter.SymmetricSpecs);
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
