#pragma once
class QWidget;

// Adapts a window's fonts to the screen.
void AdaptFormFonts(QWidget* form);
// Gives the report fonts the program's text font.
void SetArialFonts();
