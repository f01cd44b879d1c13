#pragma once
// Fitting windows to the screen and giving them the program's fonts.
//
// A window's controls are its named descendant widgets (the names our windows
// give with setObjectName), visited in creation order. Geometry is scaled only
// for controls placed by position (their parent has no layout); controls in a
// layout are sized by it. Fonts are read from every control before any is
// changed, so a child's inherited font is not scaled twice.
#include <QSize>

class QWidget;
struct Session;
struct Settings;

// The kinds of control that the fitting treats apart. By default a QToolBar is
// a toolbar, a QTextBrowser a hypertext panel, a QTabBar or QTabWidget an index
// tab, a plain QFrame drawn as a line a line and any other plain QFrame a
// panel; setControlKind names another kind for one control.
enum class ControlKind { Other, Toolbar, Panel, Command, HyperText, IndexTab, Chart, Line };
void setControlKind(QWidget* control, ControlKind kind);
ControlKind controlKind(const QWidget* control);

// Fits a dialog: factors ScreenScaleX/Y, each capped at 1.2 unless the window is maximized.
void FitFormToScreen(const Session& session, QWidget* form);
// The size wanted, made no larger than the room the form's screen leaves it
// with its frame (but never below the form's size now): what lies past the
// screen's edge cannot be reached.
QSize sizeWithinScreen(const QWidget* form, QSize wanted, QSize atLeast = {});
// What the fitting reads of the screen: its scale over the design's, the
// size of a pixel and whether the system uses small fonts.
struct ScreenFit {
    double scaleX = 1.0;
    double scaleY = 1.0;
    int twipsPerPixelX = 15;
    int twipsPerPixelY = 15;
    bool smallFonts = false;
};
ScreenFit screenFitOf(const Session& session);
// The same as FitFormToScreen for a window handed the screen's fit.
void FitFormToScreen(const ScreenFit& screen, QWidget* form);
// Scales a main screen's controls by ScreenScaleX/Y; the window keeps its size.
void ScaleFormToScreen(const Session& session, QWidget* form);
void ScaleFormToScreen(const ScreenFit& screen, QWidget* form);
// Replaces "MS Sans Serif" by "Arial", and shrinks those fonts on short screens.
void AdaptFormFonts(const Session& session, QWidget* form);
// The same for a screen whose height over the design's is screenScaleY.
void AdaptFormFonts(double screenScaleY, QWidget* form);
// Fills DefaultReportFonts with the program's report fonts.
void SetArialFonts(Settings& settings);
// Sets every control's font bold or regular.
void SetControlsBold(QWidget* form, bool bold);
