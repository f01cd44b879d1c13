#pragma once
// What an Edit menu offers for the control that has the focus: the kind of
// the control decides which clipboard commands apply, and undo goes to the
// control's own undo buffer.
class QWidget;

// Canvas is a diagram canvas; PaletteGrid a grid of items to drag, with no
// cells to edit or select, which offers no clipboard command.
enum class EditControlKind { None, TextBox, EditableCombo, RichText, Grid, Canvas, PaletteGrid };

// The kind of control; a grid's open cell editor counts as a text box, the
// edit field of a combo box as the combo box, a canvas's viewport as the canvas.
EditControlKind editControlKind(const QWidget* control);

struct EditMenuState {
    bool undo = false;
    bool cut = false, copy = false, paste = false, del = false;
};
// The commands enabled for the control (the focused widget when none is given).
EditMenuState editMenuStateFor(const QWidget* control);

// Undoes the control's last edit and empties its undo buffer, so that a
// second Undo does not bring the edit back. Does nothing for other controls.
void undoLastEdit(QWidget* control);
