#pragma once
class QWidget;

// What the main screen's option dialogs do first at load: the program's fonts
// and its bold option, a fit to the screen under large system fonts, and a
// place in the middle of the screen.
void setUpOptionDialog(QWidget* dialog);
