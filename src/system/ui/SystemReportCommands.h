#pragma once
// The reports of the System Model views' File menus: the current module's
// report or the system analysis, printed or previewed.
class QWidget;

void ShowSystemModelReport(QWidget* form, bool system, bool preview);
