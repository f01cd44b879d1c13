#pragma once
// The scratch pad (UserScratchpad), shown modally over its opener for the
// place that its context names (with CurrentRootVariable, or CurrentModule
// and CurrentModuleRow).
#include <QString>
#include <functional>
#include "model/analysis/StateGroups.h"

class QWidget;

void ShowScratchpad(const StateGroups& groups, const QString& context, QWidget* opener);
// Closes a scratch pad window that is open, as Cancel would.
void UnloadScratchpad();

// Replaces the scratch pad's opening (tests) and returns the one it replaced;
// an empty function brings the window back.
using ScratchpadOpener = std::function<void(const QString& context, QWidget* opener)>;
ScratchpadOpener setScratchpad(ScratchpadOpener scratchpad);
