/*
 * Appends a table of captions to a menu as numbered actions; addItemsMenu creates and names the
 * menu first, then leaves the items to addMenuItems.
 */
#include "ui/MenuItems.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

QMenu* addMenuItems(QMenu* menu, const QString& name, std::initializer_list<MenuItem> items,
                    QObject* context, const std::function<void(int)>& run, std::span<QAction*> keep,
                    int first) {
    int index = first;
    for (const MenuItem& item : items) {
        // A separator uses up a number too: with first 0 and a separator second, the third entry
        // is item 2.
        const int i = index++;
        if (!item.caption) {
            menu->addSeparator();
            continue;
        }
        QAction* a = menu->addAction(QString::fromLatin1(item.caption));
        a->setObjectName(name.arg(i));
        if (!item.keys.isEmpty())
            a->setShortcut(item.keys);
        if (run)
            QObject::connect(a, &QAction::triggered, context, [run, i] { run(i); });
        // Slots go by item number, not by position: with first 5, the first action needs a keep of
        // at least six. Numbers outside keep are skipped.
        if (i >= 0 && std::size_t(i) < keep.size())
            keep[std::size_t(i)] = a;
    }
    return menu;
}

QMenu* addItemsMenu(QMenuBar* bar, const QString& caption, const QString& menuName,
                    const QString& name, std::initializer_list<MenuItem> items, QObject* context,
                    const std::function<void(int)>& run, std::span<QAction*> keep, int first) {
    QMenu* menu = bar->addMenu(caption);
    menu->setObjectName(menuName);
    return addMenuItems(menu, name, items, context, run, keep, first);
}
