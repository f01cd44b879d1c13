#include "ui/WorksheetMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

void addRunItems(QMenu* menu, const RunMenuSpec& spec, QObject* context,
                 const std::function<void(int)>& run, std::span<QAction*> keep) {
    const auto place = [&](QAction* a, int index) {
        if (!spec.item.isEmpty())
            a->setObjectName(spec.item.arg(index));
        if (std::size_t(index) < keep.size())
            keep[std::size_t(index)] = a;
    };
    const QString captions[] = {spec.externalCaption, QStringLiteral("&Spreadsheet"),
                                QStringLiteral("&Calculator"), spec.optionsCaption};
    for (std::size_t k = 0; k < spec.indices.size(); ++k) {
        if (k == 3) {
            QAction* separator = menu->addSeparator();
            if (spec.separator >= 0)
                place(separator, spec.separator);
        }
        const int index = spec.indices[k];
        QAction* a = menu->addAction(captions[k]);
        place(a, index);
        QObject::connect(a, &QAction::triggered, context, [run, index] { run(index); });
    }
}

QMenu* addRunMenu(QMenuBar* bar, const RunMenuSpec& spec, QObject* context,
                  const std::function<void(int)>& run, std::span<QAction*> keep) {
    QMenu* menu = bar->addMenu(QStringLiteral("&Run"));
    if (!spec.menu.isEmpty())
        menu->setObjectName(spec.menu);
    addRunItems(menu, spec, context, run, keep);
    return menu;
}

QAction* addMenuCommand(QMenuBar* bar, const QString& name, const QString& caption,
                        QObject* context, std::function<void()> run) {
    QAction* a = bar->addAction(caption);
    a->setObjectName(name);
    QObject::connect(a, &QAction::triggered, context, std::move(run));
    return a;
}
