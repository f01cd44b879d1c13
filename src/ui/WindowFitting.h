#pragma once
// Windows fitted to the screen under the program's font choices.
class QWidget;
class SpreadGrid;

class WindowFitting {
public:
    virtual ~WindowFitting();

    // With large fonts on, a window scaled to the screen.
    virtual void fitToScreen(QWidget* window) = 0;
    // With large fonts on, a grid's columns and rows scaled to the screen.
    virtual void fitGridToScreen(SpreadGrid* grid) = 0;
    // A window scaled to the screen, whatever the fonts.
    virtual void scaleToScreen(QWidget* window) = 0;
    // What a dialog does first at load: the program's fonts and its bold
    // option, a fit to the screen under large system fonts, and a place in
    // the middle of the screen.
    virtual void setUpDialog(QWidget* dialog) = 0;
};
