#pragma once
// The Edit menu items of a window with a grid, after Undo and its separator:
// Cut, Copy, Paste, Delete, Select All, a separator (no caption), Insert Row
// and Delete Row, with their keys. A window adds its own after them.
#include <QKeySequence>
#include <vector>

#include "ui/MenuItems.h"

inline std::vector<MenuItem> GridEditItems() {
    return {{"Cu&t", QKeySequence(Qt::CTRL | Qt::Key_X)},
            {"&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
            {"&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
            {"&Delete", QKeySequence(Qt::Key_Delete)},
            {"Select &All", QKeySequence(Qt::CTRL | Qt::Key_A)},
            {},
            {"&Insert Row", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
            {"Delete &Row", QKeySequence(Qt::SHIFT | Qt::Key_Delete)}};
}
