#pragma once
class QWidget;
struct Session;
struct Settings;

// What the main screen's option dialogs do first at load: the program's fonts
// and its bold option, a fit to the screen under large system fonts, and a
// place in the middle of the screen.
void setUpOptionDialog(const Session& session, const Settings& settings, QWidget* dialog);

// A window larger than the screen, frame included, shrinks to it as far as
// its layout lets it (a dialog taller than the screen first takes the
// difference from scrolls, a grid or list that scrolls, down to keepHeight),
// and moves wholly onto the screen. For a window's show, when its frame and
// its polished sizes are known.
void keepWindowOnScreen(QWidget* window, QWidget* scrolls = nullptr, int keepHeight = 0);
