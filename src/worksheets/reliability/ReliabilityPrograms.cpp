/*
 * Sends a Run item to the replacement function kept for the life of the process or, while that is
 * empty, to the navigation's menu command with the same index.
 */
#include "worksheets/reliability/ReliabilityPrograms.h"

#include <utility>

#include "ui/WorksheetNavigation.h"

namespace {

std::function<void(int, QWidget*)>& replacement() {
    static std::function<void(int, QWidget*)> program;
    return program;
}

}  // namespace

void ShowReliabilityProgram(WorksheetNavigation& navigation, int index, QWidget* opener) {
    if (replacement())
        replacement()(index, opener);
    else
        navigation.runMenuCommand(index);
}

std::function<void(int, QWidget*)> setReliabilityProgram(
    std::function<void(int, QWidget*)> program) {
    return std::exchange(replacement(), std::move(program));
}
