// The error-source worksheet's activation and the leave handling of the box
// with the focus; the boxes' own handlers are their panels'.
#include <QEvent>
#include <QLineEdit>

#include "worksheets/errorsource/CopySourcePanel.h"
#include "worksheets/errorsource/ReferenceValuesPanel.h"
#include "worksheets/errorsource/SampleAnalysisPanel.h"
#include "worksheets/errorsource/TypeBLimitsPanel.h"
#include "worksheets/errorsource/UserSpreadSheet.h"

bool UserSpreadSheet::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && loaded_)
        Form_Activate();
    return QDialog::event(e);
}

// Reformats the mean and takes the reference texts over; the boxes keep what
// was typed (an activation never refills them).
void UserSpreadSheet::Form_Activate() {
    // A grid sample's mean stays as computed, not as rounded for showing.
    p_.flags.userEdited = !typeA_->gridHasValues();
    typeA_->MeanValueBox_LostFocus();
    references_->takeReferences();
    if (moduleContext_)
        copy_->selectCurrentModule();
    p_.flags.userEdited = false;
    StackPanels();
}

bool UserSpreadSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ParameterNameBox && event->type() == QEvent::FocusIn)
        takeFocusText(editing_, watched);
    return QDialog::eventFilter(watched, event);
}

void UserSpreadSheet::leaveBox(QObject* box) {
    references_->leaveBox(box);
    typeA_->leaveBox(box);
    typeB_->leaveBox(box);
}
