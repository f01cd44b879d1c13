#pragma once
// How other windows open the Ordane worksheet, without its window class.
#include "model/ParameterSide.h"

class QWidget;
struct WorksheetServices;
struct StateGroups;

// Shows the worksheet modally for the template record of the side's
// parameter; true when OK closed it (the record then holds its limits), false
// after Cancel or the close box.
bool ShowOrdaneWorksheet(const StateGroups& groups, const WorksheetServices& services,
                         ParameterSide side, QWidget* parent);
