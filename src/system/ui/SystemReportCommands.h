#pragma once
// The reports of the System Model views' File menus: the current module's
// report or the system analysis, printed or previewed.
#include "ui/MainScreenPage.h"

class QWidget;

// A printed report marks the printing step unless markPrinted is false.
void ShowSystemModelReport(const MainScreenGroups& groups, QWidget* form, bool system, bool preview,
                           bool markPrinted = true);
