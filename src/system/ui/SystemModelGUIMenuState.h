#pragma once
// What the System GUI's Edit menu shows, from the kind of the control that
// has the focus (and which of the window's controls it is), the canvas's
// object and selection counts, the module number entered and the clipboard.
// The toolbar's optional buttons follow the items shown.
#include <QString>
#include <QStringList>
#include <array>

#include "ui/EditMenuState.h"

enum class GuiMenuControl {
    Other,
    ModuleNumber,
    ModuleEquation,
    CoefficientEquation,
    ParameterGrid
};

struct GuiEditMenuInput {
    EditControlKind kind = EditControlKind::None;
    GuiMenuControl control = GuiMenuControl::Other;
    bool clipboardText = false;
    bool clipboardImage = false;
    int objects = 0;   // on the canvas
    int selected = 0;  // selected on the canvas
    bool moduleEntered = false;
    bool blockSelected = false;  // in the parameter grid
    // The canvas's undo step when it is the control, else the control's own.
    bool canUndo = false;
};

struct GuiEditMenu {
    std::array<bool, 11> option{};  // mnu_EditOption 0 to 10 shown
    bool undo = false;
    bool clear = false, copyImage = false, freeObject = false;
    bool editSep1 = false, editSep3 = false;
    bool library = false;  // both mnu_UpdateLibrary items shown and enabled
    bool viewSeparator = false, pareto = false;
    bool moduleItems = false;  // Insert and Delete Module enabled
    bool moduleNotes = false;  // "&Module Notes" enabled
    // Empty where the item keeps the caption it has.
    QString freeObjectCaption, findCaption, insertCaption, deleteCaption;
};

GuiEditMenu GuiEditMenuFor(const GuiEditMenuInput& in);

// The keys of the optional toolbar buttons the menu adds, in the bar's order.
QStringList GuiToolbarAddedKeys(const GuiEditMenu& menu);
