#pragma once
// How other windows open the sample statistics view, without its window class.
class QWidget;
struct StateGroups;

// Shows the window modally over parent, as the three openers do.
void ShowViewStats(const StateGroups& groups, const WorksheetServices& services, QWidget* parent);
