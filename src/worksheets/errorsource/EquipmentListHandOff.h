#pragma once
// The worksheets open the equipment used list, its window's own entry point,
// on the groups they were handed.
#include "data/ui/UserSystemList.h"
#include "model/analysis/StateGroups.h"

inline void ShowUserSystemList(const StateGroups& groups, QWidget* opener) {
    ShowUserSystemList(groups.analysis, groups.session, groups.settings, opener);
}
