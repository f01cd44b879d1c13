#pragma once
// How other windows open the Ordane worksheet, without its window class.
class QWidget;
struct WorksheetServices;
struct StateGroups;

// Shows the worksheet modally for the template record; true when OK closed it
// (the record then holds its limits), false after Cancel or the close box.
bool ShowOrdaneWorksheet(const StateGroups& groups, const WorksheetServices& services,
                         QWidget* parent);
