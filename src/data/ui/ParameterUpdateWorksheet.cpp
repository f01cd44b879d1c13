#include "data/ui/ParameterUpdateWorksheet.h"

#include "platform/UiServices.h"

namespace {

std::function<void()>& standIn() {
    static std::function<void()> f;
    return f;
}

}  // namespace

void ShowParameterUpdateWorksheet(QWidget*) {
    if (standIn()) {
        standIn()();
        return;
    }
    MsgBox(QStringLiteral("The parameter update worksheet is not available yet."), MsgButtons::OK,
           MsgIcon::Information);
}

void setParameterUpdateWorksheetStandIn(std::function<void()> f) {
    standIn() = std::move(f);
}
