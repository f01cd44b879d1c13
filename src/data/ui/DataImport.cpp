#include "data/ui/DataImport.h"

#include "platform/UiServices.h"

void ShowDataImport() {
    MsgBox(QStringLiteral("The data import is not available yet."), MsgButtons::OK,
           MsgIcon::Information);
}
