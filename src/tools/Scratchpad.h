#pragma once
// The scratch pad (UserScratchpad), shown modally over its opener for the
// place that ScratchpadContext names (with CurrentRootVariable, or
// CurrentModule and CurrentModuleRow).
#include <functional>
#include "model/analysis/StateGroups.h"

class QWidget;

void ShowScratchpad(const StateGroups& groups, QWidget* opener);
// Closes a scratch pad window that is open, as Cancel would.
void UnloadScratchpad();

// Replaces the scratch pad's opening (tests) and returns the one it replaced;
// an empty function brings the window back.
std::function<void(QWidget*)> setScratchpad(std::function<void(QWidget*)> scratchpad);
