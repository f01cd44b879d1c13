#include "ui/WorksheetMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void addRunItems(QMenu* menu, const RunMenuLayout& layout, QObject* context,
                 const std::function<void(int)>& run, std::span<QAction*> keep) {
    const auto place = [&](QAction* a, int index) {
        if (!layout.item.isEmpty())
            a->setObjectName(layout.item.arg(index));
        if (std::size_t(index) < keep.size())
            keep[std::size_t(index)] = a;
    };
    const QString captions[] = {
        layout.externalCaption, QString::fromLatin1(RunCaptions::spreadsheet),
        QString::fromLatin1(RunCaptions::calculator), layout.optionsCaption};
    for (std::size_t k = 0; k < layout.indices.size(); ++k) {
        if (k == 3) {
            QAction* separator = menu->addSeparator();
            if (layout.separator >= 0)
                place(separator, layout.separator);
        }
        const int index = layout.indices[k];
        QAction* a = menu->addAction(captions[k]);
        place(a, index);
        QObject::connect(a, &QAction::triggered, context, [run, index] { run(index); });
    }
}

QMenu* addRunMenu(QMenuBar* bar, const RunMenuLayout& layout, QObject* context,
                  const std::function<void(int)>& run, std::span<QAction*> keep) {
    QMenu* menu = bar->addMenu(QStringLiteral("&Run"));
    if (!layout.menu.isEmpty())
        menu->setObjectName(layout.menu);
    addRunItems(menu, layout, context, run, keep);
    return menu;
}

namespace {

QAction* nameAndConnect(QAction* a, const QString& name, QObject* context,
                        std::function<void()> run) {
    a->setObjectName(name);
    QObject::connect(a, &QAction::triggered, context, std::move(run));
    return a;
}

}  // namespace

QAction* addMenuCommand(QMenuBar* bar, const QString& name, const QString& caption,
                        QObject* context, std::function<void()> run) {
    return nameAndConnect(bar->addAction(caption), name, context, std::move(run));
}

QAction* addMenuCommand(QMenu* menu, const QString& name, const QString& caption, QObject* context,
                        std::function<void()> run) {
    return nameAndConnect(menu->addAction(caption), name, context, std::move(run));
}
