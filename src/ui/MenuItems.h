#pragma once
// A menu's items from a table of captions, as the windows build their menus:
// item i is named by a pattern with its index and calls the window's handler
// with that index; a null caption stands for an unnamed separator.
#include <QKeySequence>
#include <QString>
#include <functional>
#include <initializer_list>
#include <span>

class QAction;
class QMenu;
class QMenuBar;
class QObject;

struct MenuItem {
    const char* caption = nullptr;  // nullptr for a separator
    QKeySequence keys = {};
};

// Adds the items to menu in order, numbered from `first`: each is named
// name.arg(index) and calls run(index) on context (none when run is empty). keep, where given,
// takes each item at its index. Returns the menu.
QMenu* addMenuItems(QMenu* menu, const QString& name, std::initializer_list<MenuItem> items,
                    QObject* context, const std::function<void(int)>& run,
                    std::span<QAction*> keep = {}, int first = 0);
// A menu at the end of bar with its caption and object name, holding those items.
QMenu* addItemsMenu(QMenuBar* bar, const QString& caption, const QString& menuName,
                    const QString& name, std::initializer_list<MenuItem> items, QObject* context,
                    const std::function<void(int)>& run, std::span<QAction*> keep = {},
                    int first = 0);
