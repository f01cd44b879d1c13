#pragma once
// What the main window offers the windows in front of it: the tab strip of
// the main screens. The shell's main window implements it; a window below
// the shell reaches it through the window that holds the screen host.
class QMenu;
class QWidget;

class MainWindowFrame {
public:
    // Selects a tab and runs its click handling, also when it is selected already.
    virtual void selectTab(int index) = 0;
    // Shows or hides the tab strip (worksheets that stand in for a screen hide it).
    virtual void setScreenTabVisible(bool visible) = 0;
    // The window's empty menu, which a screen without menus of its own hides
    // while it is in front; nullptr when the window has none.
    virtual QMenu* emptyMenu() const { return nullptr; }

    // The frame of the window that holds w, or of the active screen host's
    // window when w is null or stands in no frame; nullptr without a main window.
    static MainWindowFrame* of(const QWidget* w = nullptr);

protected:
    ~MainWindowFrame() = default;
};
