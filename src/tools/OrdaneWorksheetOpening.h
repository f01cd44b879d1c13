#pragma once
// How other windows open the Ordane worksheet, without its window class.
class QWidget;
struct WorksheetServices;
struct StateGroups;

// Shows the worksheet modally for the template record.
void ShowOrdaneWorksheet(const StateGroups& groups, const WorksheetServices& services,
                         QWidget* parent);
