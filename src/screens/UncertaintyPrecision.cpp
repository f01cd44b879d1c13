/*
 * Answers the request for the display precision dialog with a notice in a message box.
 */
#include "screens/UncertaintyPrecision.h"

#include "platform/UiServices.h"

void ShowUncertaintyPrecision(QWidget*) {
    MsgBox(QStringLiteral("The display precision dialog is not available yet."), MsgButtons::OK,
           MsgIcon::Information, QStringLiteral("Display Precision"));
}
