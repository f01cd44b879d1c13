#include "ui/WindowTop.h"

#include <QAction>
#include <QBoxLayout>
#include <QLayout>
#include <QMenuBar>
#include <QToolBar>

QMenuBar* AddLayoutMenuBar(QWidget* window, const QString& name) {
    auto* bar = new QMenuBar(window);
    bar->setObjectName(name);
    window->layout()->setMenuBar(bar);
    return bar;
}

QAction* AddNamedAction(QWidget* menu, const QString& name, const QString& caption,
                        QObject* context, std::function<void()> run) {
    auto* a = new QAction(caption, menu);
    a->setObjectName(name);
    menu->addAction(a);
    QObject::connect(a, &QAction::triggered, context, std::move(run));
    return a;
}

QToolBar* AddWindowToolbar(QWidget* window, QBoxLayout* layout) {
    auto* tb = new QToolBar(window);
    tb->setObjectName(QStringLiteral("tb"));
    tb->setIconSize(QSize(20, 20));
    layout->addWidget(tb);
    return tb;
}
