#pragma once
#include "model/analysis/StateGroups.h"
class QString;
class QWidget;

// Shows InstrumentDatabasePath in the caption of the three database windows
// (by their object names); any other window is left as it is.
void SetDatabaseCaption(const QString& databasePath, QWidget* window);
