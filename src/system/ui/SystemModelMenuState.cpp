/*
 * Maps the focused control's kind and the clipboard's contents to the enabled state of five edit
 * commands, in the order cut, copy, paste, delete, select all, and words the row commands for one
 * or several parameters.
 */
#include "system/ui/SystemModelMenuState.h"

SystemEditMenuItems SystemEditMenuFor(const SystemEditMenuInput& in) {
    SystemEditMenuItems m;
    auto& e = m.enabled;
    switch (in.kind) {
        case EditControlKind::TextBox:
            e = {true, true, in.clipboardText, true, false};
            break;
        case EditControlKind::EditableCombo:
            e = {true, true, in.clipboardText, false, false};
            break;
        case EditControlKind::RichText:
            // Rich text also takes an image, so either content enables Paste.
            e = {true, true, in.clipboardText || in.clipboardImage, true, true};
            break;
        case EditControlKind::Grid:
            e = {true, true, in.clipboardText, true, true};
            m.separatorShown = true;
            m.rowItemsShown = in.parameterGrid;
            break;
        case EditControlKind::Canvas:
            // Paste is offered here whatever the two clipboard flags say.
            e = {true, true, true, true, false};
            break;
        case EditControlKind::PaletteGrid:
        // These kinds keep the defaults: all five commands off, no separator and no row items.
        case EditControlKind::None:
            break;
    }
    // The captions follow the grid's block wherever the focus is.
    m.insertCaption = in.blockSelected ? QStringLiteral("&Insert Parameters")
                                       : QStringLiteral("&Insert Parameter");
    m.deleteCaption = in.blockSelected ? QStringLiteral("&Delete Parameters")
                                       : QStringLiteral("&Delete Parameter");
    return m;
}
