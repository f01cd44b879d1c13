#pragma once
#include "ui/Fonts.h"

class QWidget;
struct Session;
struct Settings;

// What the main screen's option dialogs do first at load: the program's fonts
// and its bold option, a fit to the screen under large system fonts, and a
// place in the middle of the screen.
void setUpOptionDialog(const Session& session, const Settings& settings, QWidget* dialog);
// What that set-up reads: the screen, and whether the options ask for bold
// fonts.
struct OptionDialogLook {
    ScreenFit screen;
    bool boldFonts = false;
};
OptionDialogLook optionDialogLookOf(const Session& session, const Settings& settings);
void setUpOptionDialog(const OptionDialogLook& look, QWidget* dialog);

// A window larger than the screen, frame included, shrinks to it as far as
// its layout lets it (a dialog taller than the screen first takes the
// difference from scrolls, a grid or list that scrolls, down to keepHeight),
// and moves wholly onto the screen. For a window's show, when its frame and
// its polished sizes are known.
void keepWindowOnScreen(QWidget* window, QWidget* scrolls = nullptr, int keepHeight = 0);
