#pragma once
// The frame of a list window (the equipment used list, the root variables
// list): a modal dialog with its menu bar "menuBar", the toolbar "tb" of
// 20-pixel pictures and the list grid "SS" below it, and the menus and the
// toolbar built from tables. The window keeps its commands and its grid's
// look.
#include <QColor>
#include <QDialog>
#include <QKeySequence>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

#include "ui/ListGrid.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QVBoxLayout;

class ListWindow : public QDialog {
    Q_OBJECT
public:
    QMenuBar* menuBar = nullptr;
    QToolBar* tb = nullptr;
    ListGrid* SS = nullptr;

protected:
    explicit ListWindow(QWidget* parent);

    struct GridShape {
        int columns = 0;
        int rows = 0;
        QStringList headers;
        QColor oddRow;
        QColor evenRow;
    };
    // The menu bar (filled by fillMenus), the toolbar and the grid, which
    // has the window as its event filter and reports its events, its changes
    // but those the window's own code writes; returns the layout for what the
    // window puts below the grid.
    QVBoxLayout* buildFrame(const std::function<void()>& fillMenus, const GridShape& grid,
                            const ListGridEvents& events);

    // A named menu of the menu bar.
    QMenu* addMenu(const QString& name, const QString& caption);
    struct MenuItem {
        const char* caption;  // nullptr: a separator
        QKeySequence shortcut = {};
    };
    // A menu's items in order, item i named name with "%1" standing for i;
    // an item calls chosen with its index. items takes each, separators too.
    void addMenuItems(QMenu* menu, std::span<const MenuItem> captions, const QString& name,
                      const std::function<void(int)>& chosen, std::span<QAction*> items);

    struct ToolbarButton {
        const char* key;  // nullptr: a separator
        const char* tip;
    };
    // The toolbar: OK and Cancel, the window's file buttons, the Edit buttons
    // every list has (Cut to Delete Row), then the window's last buttons. A
    // button calls click with its key.
    void buildToolbar(std::span<const ToolbarButton> fileButtons,
                      std::span<const ToolbarButton> lastButtons,
                      const std::function<void(const QString&)>& click);

    // A cell's edit begins: the arrow keys stay in the cell, and the cell and
    // its text are kept.
    void cellEditBegins(int column, int row);
    // A cell's text has changed: false when an edit ended with the text it
    // began with; else the list is marked changed.
    bool cellChanged(int row, int column);

    // The grid is written by the window's own code: no change events.
    bool programmatic_ = false;
    // The cell whose edit began last, with its text then.
    int editRow_ = 0;
    int editColumn_ = 0;
    QString editText_;
};
