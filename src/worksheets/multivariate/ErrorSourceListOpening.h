#pragma once
// How other windows open the root variables list, without its window class.
#include "model/analysis/StateGroups.h"

struct WorksheetServices;

class QWidget;
class SpreadGrid;

// Shows the list (or, with CurrentScreen "ErrorComments", the comments page)
// modally for the user-defined worksheet and its grid; true when its OK
// replaced the root variables.
bool ShowErrorSourceList(const StateGroups& groups, const WorksheetServices& services,
                         QWidget* parent, SpreadGrid* userGrid);
