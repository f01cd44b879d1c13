#pragma once
#include "model/analysis/StateGroups.h"
class QWidget;

// Shows InstrumentDatabasePath in the caption of the three database windows
// (by their object names); any other window is left as it is.
void SetDatabaseCaption(Settings& settings, QWidget* window);
