#pragma once
// The Edit menus' commands by their place in the menu.

class QWidget;

// 0 Cut, 1 Copy, 2 Paste, 3 Delete on the control (the focused widget when
// none is given); any other place does nothing.
void EditMenuCommand(QWidget* control, int index);
