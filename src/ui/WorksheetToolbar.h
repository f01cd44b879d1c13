#pragma once
// A worksheet's toolbar from a table of (key, tooltip, command): the buttons
// in the table's order, each named "tb_" and its key, its picture found by
// the key and its tooltip also its description. An entry without a key is a
// separator.
#include <QAction>
#include <QString>
#include <QToolBar>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/ToolbarImages.h"

struct WorksheetToolbarEntry {
    const char* key;  // nullptr for a separator
    const char* tip;
    std::function<void()> run;
};

inline void BuildWorksheetToolbar(QToolBar* tb, const std::vector<WorksheetToolbarEntry>& entries) {
    tb->clear();
    for (const WorksheetToolbarEntry& e : entries) {
        if (!e.key) {
            tb->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(e.key);
        const QString tip = QString::fromLatin1(e.tip);
        QAction* a = tb->addAction(toolbarImage(key), tip);
        a->setObjectName(QStringLiteral("tb_") + key);
        a->setToolTip(tip);
        a->setStatusTip(tip);
        if (e.run)
            QObject::connect(a, &QAction::triggered, tb, [run = e.run] { run(); });
    }
}

// Takes the buttons off a toolbar that is built again: the old actions lose
// their names at once, so that a key finds only the new bar's button, and
// are deleted later (a click may be running one of them).
inline void ClearWorksheetToolbar(QToolBar* tb) {
    for (QAction* a : tb->actions()) {
        tb->removeAction(a);
        if (a->parent() == tb) {
            a->setObjectName(QString());
            a->deleteLater();
        }
    }
}

// A toolbar's keys with the command each runs, in one table: the bar is
// built from it, and the window's key handler (tb_ButtonClick) runs a key by
// it, so that a button and its key run one command. An entry may run without
// a button (a command whose button the window leaves off the bar).
class ToolbarCommands {
public:
    ToolbarCommands() = default;
    explicit ToolbarCommands(std::vector<WorksheetToolbarEntry> entries)
        : entries_(std::move(entries)) {}

    // The bar again, with the buttons of the keys for which shown is true
    // (every key when no test is given).
    void build(QToolBar* tb, const std::function<bool(const QString&)>& shown = {}) const {
        if (!shown) {
            BuildWorksheetToolbar(tb, entries_);
            return;
        }
        // A separator that would follow another, or lead the bar, goes with
        // the buttons between them.
        std::vector<WorksheetToolbarEntry> bar;
        for (const WorksheetToolbarEntry& e : entries_) {
            if (e.key ? shown(QString::fromLatin1(e.key)) : (!bar.empty() && bar.back().key))
                bar.push_back(e);
        }
        BuildWorksheetToolbar(tb, bar);
    }
    // Runs the command of key (spelled exactly); false for a key of no entry.
    bool run(const QString& key) const {
        for (const WorksheetToolbarEntry& e : entries_) {
            if (e.key && key == QLatin1String(e.key)) {
                if (e.run)
                    e.run();
                return true;
            }
        }
        return false;
    }

private:
    std::vector<WorksheetToolbarEntry> entries_;
};

// Presses the button of a key as a click would; a key of no button does nothing.
inline void PressWorksheetToolbarButton(QToolBar* tb, const QString& key) {
    if (QAction* a = tb->findChild<QAction*>(QStringLiteral("tb_") + key))
        a->trigger();
}
