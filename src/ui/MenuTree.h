#pragma once
// A window's menus as a tree of entries. Every item is a QAction named as its
// control ("mnu_Exit"; an element of an item array "mnu_Print(2)"); a submenu
// is a QMenu with that name. Check marks belong to the handlers: a click
// never toggles one by itself.
#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QSignalBlocker>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <vector>

#include "ui/WorksheetMenus.h"

inline QString menuItemName(const QString& name, int index) {
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

// The item of that name under `root` (a menu bar or a menu); a submenu's own
// action when the name is a submenu's.
inline QAction* findMenuItem(const QObject* root, const QString& name, int index = -1) {
    if (!root)
        return nullptr;
    const QString full = menuItemName(name, index);
    const auto actions = root->findChildren<QAction*>(full);
    for (QAction* a : actions)
        if (!a->menu() || a->menu()->objectName() == full)
            return a;
    return nullptr;
}

// Makes a menu item's keys work wherever the focus is inside the form.
inline void attachMenuShortcuts(QWidget& form, QAction* item, const QList<QKeySequence>& keys) {
    item->setShortcuts(keys);
    item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    form.addAction(item);
}

// A command that every desktop program keys the same way (New, Open, Save,
// Print, Quit, Help contents), where the menu gives it no key of its own.
struct StandardMenuKey {
    const char* name;
    int index;
    QKeySequence::StandardKey key;
};

// A key runs its item as the open menu would: what opening the menu runs
// (the commit of the entry being typed) comes first.
class MenuOpeningOnKey final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Shortcut) {
            auto* menu = qobject_cast<QMenu*>(watched->parent());
            if (menu && !menu->isVisible())
                emit menu->aboutToShow();
        }
        return false;
    }
};

inline void giveStandardKeys(QWidget& form, const QObject* root,
                             std::initializer_list<StandardMenuKey> keys) {
    auto* opening = new MenuOpeningOnKey(&form);
    for (const StandardMenuKey& k : keys) {
        QAction* item = findMenuItem(root, QString::fromLatin1(k.name), k.index);
        if (!item || !item->shortcuts().isEmpty())
            continue;
        QList<QKeySequence> bindings = QKeySequence::keyBindings(k.key);
        // Without a desktop's key scheme Qt knows no Save As key.
        if (bindings.isEmpty() && k.key == QKeySequence::SaveAs)
            bindings = {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)};
        attachMenuShortcuts(form, item, bindings);
        item->installEventFilter(opening);
    }
}

// One entry of a menu: an item, a separator (caption "-") or a submenu.
struct MenuTreeEntry {
    // Runs on the window that holds the menu.
    using Run = std::function<void(QWidget&)>;
    const char* name;
    int index;  // -1 for a single item
    const char* caption;
    Run run;  // empty for separators and submenus
    bool checkable = false;
    const char* shortcut = nullptr;
    std::vector<MenuTreeEntry> submenu = std::vector<MenuTreeEntry>();
    // Runs when the submenu opens (a submenu's parent reports its own index).
    Run opening = Run();
    bool hidden = false;
};

template <class Form>
struct MenuTree {
    using Entry = MenuTreeEntry;
    using Run = Entry::Run;

    static Entry sep(const char* name, int index = -1) { return {name, index, "-", {}}; }

    template <class F>
    static Run at(F f, int index) {
        return [f, index](QWidget& form) { (static_cast<Form&>(form).*f)(index); };
    }
    template <class F>
    static Run call(F f) {
        return [f](QWidget& form) { (static_cast<Form&>(form).*f)(); };
    }

    // The Run entries: external application, spreadsheet, calculator, a
    // separator and run options, items 0 to 4 of name, each calling handler
    // with its index. spreadsheet: that item's caption where a window has its own.
    template <class F>
    static std::vector<Entry> runEntries(const char* name, F handler,
                                         const char* spreadsheet = RunCaptions::spreadsheet) {
        return {{name, 0, RunCaptions::externalApplication, at(handler, 0)},
                {name, 1, spreadsheet, at(handler, 1)},
                {name, 2, RunCaptions::calculator, at(handler, 2)},
                sep(name, 3),
                {name, 4, RunCaptions::runOptions, at(handler, 4)}};
    }

    static void add(Form& form, QMenu* menu, const std::vector<Entry>& entries) {
        for (const Entry& e : entries) {
            const QString name = menuItemName(QString::fromLatin1(e.name), e.index);
            if (!e.submenu.empty()) {
                QMenu* sub = menu->addMenu(QString::fromLatin1(e.caption));
                sub->setObjectName(name);
                sub->menuAction()->setObjectName(name);
                sub->menuAction()->setVisible(!e.hidden);
                add(form, sub, e.submenu);
                if (e.opening)
                    QObject::connect(sub, &QMenu::aboutToShow, &form,
                                     [&form, run = e.opening] { run(form); });
                continue;
            }
            QAction* a = nullptr;
            if (QString::fromLatin1(e.caption) == QLatin1String("-")) {
                a = menu->addSeparator();
            } else {
                a = menu->addAction(QString::fromLatin1(e.caption));
                if (e.shortcut)
                    attachMenuShortcuts(form, a, {QKeySequence(QString::fromLatin1(e.shortcut))});
                if (e.checkable) {
                    a->setCheckable(true);
                    // The handler owns the mark: undo Qt's own toggle first.
                    QObject::connect(a, &QAction::triggered, &form, [a](bool checked) {
                        QSignalBlocker block(a);
                        a->setChecked(!checked);
                    });
                }
                if (e.run)
                    QObject::connect(a, &QAction::triggered, &form,
                                     [&form, run = e.run] { run(form); });
            }
            a->setObjectName(name);
            a->setVisible(!e.hidden);
        }
    }
};
