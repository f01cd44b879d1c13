#include "data/ui/DatabaseToolbar.h"

#include <QAction>
#include <QToolBar>

#include "platform/ui/ToolbarImages.h"

void fillDatabaseToolbar(QToolBar* toolbar, const QList<DatabaseToolbarButton>& buttons,
                         const std::function<void(const QString& key)>& click) {
    toolbar->clear();
    for (const DatabaseToolbarButton& b : buttons) {
        if (b.key.isEmpty()) {
            toolbar->addSeparator();
            continue;
        }
        QAction* a = toolbar->addAction(toolbarImage(b.key), b.toolTip);
        a->setObjectName(b.key);
        a->setToolTip(b.toolTip);
        const QString key = b.key;
        QObject::connect(a, &QAction::triggered, toolbar, [click, key] { click(key); });
    }
}

void runDatabaseToolbarCommand(const DatabaseMenuCommand& command,
                               const DatabaseMenuHandlers& handlers) {
    const auto handler = handlers.find(command.menu);
    if (handler != handlers.end() && handler->second)
        handler->second(command.index);
}
