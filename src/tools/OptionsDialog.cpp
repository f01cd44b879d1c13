#include "tools/OptionsDialog.h"

#include "platform/UiServices.h"

void ShowOptionsDialog() {
    MsgBox(QStringLiteral("The Options dialog is not available yet."), MsgButtons::OK,
           MsgIcon::Information);
}
