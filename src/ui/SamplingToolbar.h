#pragma once
// The toolbars of the digital sampling worksheets: buttons added in a fixed
// order, each with one key as its name and picture, and a tooltip that is
// also its description; a null key is a separator.
#include <QAction>
#include <QString>
#include <QToolBar>
#include <functional>
#include <initializer_list>
#include <utility>

#include "platform/ui/ToolbarImages.h"

struct ToolbarButton {
    const char* key;
    const char* tip;
};

inline void AddToolbarButtons(QToolBar* tb, std::initializer_list<ToolbarButton> buttons,
                              const std::function<void(const QString&)>& click) {
    for (const ToolbarButton& b : buttons) {
        if (!b.key) {
            tb->addSeparator();
            continue;
        }
        const QString key = QString::fromLatin1(b.key);
        QAction* a = tb->addAction(toolbarImage(key), QString::fromLatin1(b.tip));
        a->setObjectName(QStringLiteral("tb_") + key);
        a->setToolTip(QString::fromLatin1(b.tip));
        a->setStatusTip(QString::fromLatin1(b.tip));
        QObject::connect(a, &QAction::triggered, tb, [click, key] { click(key); });
    }
}
