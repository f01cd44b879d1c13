#pragma once
// How other windows open the sample statistics view, without its window class.
class QWidget;
struct StateGroups;
struct StatsViewInputs;
struct WorksheetServices;

// Shows the window over a sample modally over parent, as the three openers do.
void ShowViewStats(const StateGroups& groups, const WorksheetServices& services,
                   const StatsViewInputs& sample, QWidget* parent);
