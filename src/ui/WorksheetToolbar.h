#pragma once
// A worksheet's toolbar from a table of (key, tooltip, command): the buttons
// in the table's order, each named "tb_" and its key, its picture found by
// the key and its tooltip also its description. An entry without a key is a
// separator.
#include <QAction>
#include <QString>
#include <QToolBar>
#include <functional>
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

// Presses the button of a key as a click would; a key of no button does nothing.
inline void PressWorksheetToolbarButton(QToolBar* tb, const QString& key) {
    if (QAction* a = tb->findChild<QAction*>(QStringLiteral("tb_") + key))
        a->trigger();
}
