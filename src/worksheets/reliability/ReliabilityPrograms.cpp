#include "worksheets/reliability/ReliabilityPrograms.h"

#include "ui/GroupSeam.h"
#include "tools/PreferredPrograms.h"

namespace {

GroupSeam<int, QWidget*>& seam() {
    static GroupSeam<int, QWidget*> s([](const StateGroups& groups, int index, QWidget*) {
        if (index == 1)
            OpenPreferredSpreadsheet(groups);
        else if (index == 2)
            OpenPreferredCalculator(groups);
    });
    return s;
}

}  // namespace

void ShowReliabilityProgram(const StateGroups& groups, int index, QWidget* opener) {
    seam().open(groups, index, opener);
}

std::function<void(int, QWidget*)> setReliabilityProgram(
    std::function<void(int, QWidget*)> program) {
    return seam().replace(std::move(program));
}
