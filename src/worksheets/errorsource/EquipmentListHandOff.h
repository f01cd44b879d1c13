#pragma once
// The worksheets open the equipment used list, its window's own entry point,
// on the process's analysis.
#include "data/ui/UserSystemList.h"
#include "model/State.h"

inline void ShowUserSystemList(QWidget* opener) {
    ShowUserSystemList(gAnalysis, gSession, gSettings, opener);
}
