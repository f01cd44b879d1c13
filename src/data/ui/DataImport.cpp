#include "data/ui/DataImport.h"

#include "platform/UiServices.h"
#include "ui/WindowSeam.h"

namespace {

WindowSeam<>& seam() {
    static WindowSeam<> s([] {
        MsgBox(QStringLiteral("The data import is not available yet."), MsgButtons::OK,
               MsgIcon::Information);
    });
    return s;
}

}  // namespace

void ShowDataImport() {
    seam().open();
}

std::function<void()> setDataImport(std::function<void()> window) {
    return seam().replace(std::move(window));
}
