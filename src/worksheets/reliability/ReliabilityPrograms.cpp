#include "worksheets/reliability/ReliabilityPrograms.h"

#include "platform/UiServices.h"
#include "ui/WindowSeam.h"

namespace {

WindowSeam<int, QWidget*>& seam() {
    static WindowSeam<int, QWidget*> s([](int index, QWidget*) {
        const QString program = index == 1 ? QStringLiteral("The spreadsheet program")
                                           : QStringLiteral("The calculator program");
        MsgBox(program + QStringLiteral(" is not available yet."), MsgButtons::OK,
               MsgIcon::Information, kProgramTitle);
    });
    return s;
}

}  // namespace

void ShowReliabilityProgram(int index, QWidget* opener) {
    seam().open(index, opener);
}

std::function<void(int, QWidget*)> setReliabilityProgram(
    std::function<void(int, QWidget*)> program) {
    return seam().replace(std::move(program));
}
