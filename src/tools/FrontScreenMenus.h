#pragma once
// What the menus of the analysis guide and the analysis description share:
// a menu of the bar built from entries, the Startup Screen and Go To lists,
// and the Go To command itself.
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <vector>

#include "model/analysis/StateGroups.h"
#include "ui/MenuTree.h"

// A menu of the bar, named as its control (its action too), holding entries.
template <class Form>
QMenu* addMenuTreeMenu(Form& form, QMenuBar* bar, const char* name, const char* caption,
                       const std::vector<MenuTreeEntry>& entries) {
    QMenu* m = bar->addMenu(QString::fromLatin1(caption));
    m->setObjectName(QString::fromLatin1(name));
    m->menuAction()->setObjectName(QString::fromLatin1(name));
    MenuTree<Form>::add(form, m, entries);
    return m;
}

// The seven start-up screens, items 0 to 6 of name, checkable, each calling
// handler with its index.
const char* const* startupScreenCaptions();
template <class Form, class F>
std::vector<MenuTreeEntry> startupScreenEntries(const char* name, F handler) {
    std::vector<MenuTreeEntry> entries;
    for (int i = 0; i < 7; ++i)
        entries.push_back(
            {name, i, startupScreenCaptions()[i], MenuTree<Form>::at(handler, i), true});
    return entries;
}

// Go To: the other front screen (its caption first), the main screen, the two
// templates, the system model and its GUI, with separators between the
// groups; items 0 to 8 of "mnu_Go".
const char* const* goToCaptionsAfterFirst();
template <class Form, class F>
std::vector<MenuTreeEntry> frontScreenGoToEntries(const char* first, F handler) {
    std::vector<MenuTreeEntry> entries{{"mnu_Go", 0, first, MenuTree<Form>::at(handler, 0)}};
    for (int i = 1; i < 9; ++i) {
        const char* caption = goToCaptionsAfterFirst()[i - 1];
        entries.push_back(caption[0] == '-' ? MenuTree<Form>::sep("mnu_Go", i)
                                            : MenuTreeEntry{"mnu_Go", i, caption,
                                                            MenuTree<Form>::at(handler, i)});
    }
    return entries;
}

// Runs Go To's item from the screen named own: the screen of the item's tab
// (item 0 the tab otherTab), after leaving, which runs once the hourglass is
// on. A separator's index, or one out of range, only takes the hourglass off.
void goToFromFrontScreen(const StateGroups& groups, QWidget* from, const QString& own, int otherTab,
                         int index, const std::function<void()>& leaving = {});
