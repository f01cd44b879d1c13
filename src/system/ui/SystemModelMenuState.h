#pragma once
// What the System Model's Edit menu offers, from the kind of the control that
// has the focus, whether that is the parameter grid, what the clipboard holds
// and whether a block of the parameter grid is selected.
#include <QString>
#include <array>

#include "ui/EditMenuState.h"

struct SystemEditMenuInput {
    EditControlKind kind = EditControlKind::None;
    bool parameterGrid = false;  // the focus is in ss_data
    bool clipboardText = false;
    bool clipboardImage = false;
    bool blockSelected = false;  // ss_data has a block selected
};

struct SystemEditMenuItems {
    // Cut, Copy, Paste, Delete, Select All (items 0 to 4).
    std::array<bool, 5> enabled{};
    bool separatorShown = false;  // item 5
    bool rowItemsShown = false;   // items 6, 7 and 8
    QString insertCaption, deleteCaption;
};

SystemEditMenuItems SystemEditMenuFor(const SystemEditMenuInput& in);
