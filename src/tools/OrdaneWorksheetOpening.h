#pragma once
// How other windows open the Ordane worksheet, without its window class.
class QWidget;
struct StateGroups;

// Shows the worksheet modally for the template record.
void ShowOrdaneWorksheet(const StateGroups& groups, QWidget* parent);
