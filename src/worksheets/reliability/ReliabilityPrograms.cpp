#include "worksheets/reliability/ReliabilityPrograms.h"

#include "tools/PreferredPrograms.h"
#include "ui/WindowSeam.h"

namespace {

WindowSeam<int, QWidget*>& seam() {
    static WindowSeam<int, QWidget*> s([](int index, QWidget*) {
        if (index == 1)
            OpenPreferredSpreadsheet();
        else if (index == 2)
            OpenPreferredCalculator();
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
