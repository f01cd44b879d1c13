#pragma once
#include "model/analysis/StateGroups.h"
// What the report options window tells the main screen when it closes with
// its keep command or after printing. The window itself comes later.
class QWidget;

// Marks the main screen's report options visited (when they are complete),
// sets FormControlCommand and presses the main screen's hidden button.
void reportOptionsKept(Session& session, QWidget* mainScreen, bool optionsComplete);
