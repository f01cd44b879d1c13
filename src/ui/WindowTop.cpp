/*
 * Builds the top rows of a window, either piece by piece on a layout that already exists or all at
 * once with a new layout. The Qt parent given to each part owns it, so callers need not delete
 * anything.
 */
#include "ui/WindowTop.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QToolBar>

QMenuBar* AddLayoutMenuBar(QWidget* window, const QString& name) {
    auto* bar = new QMenuBar(window);
    bar->setObjectName(name);
    // The window must already have its layout.
    window->layout()->setMenuBar(bar);
    return bar;
}

QAction* AddNamedAction(QWidget* menu, const QString& name, const QString& caption,
                        QObject* context, std::function<void()> run) {
    auto* a = new QAction(caption, menu);
    a->setObjectName(name);
    menu->addAction(a);
    // Qt drops the connection when context is destroyed, so run is not called after that.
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

QVBoxLayout* AddMenuBarAndToolbar(QWidget* window, const std::function<void(QMenuBar*)>& fill,
                                  QToolBar*& tb) {
    auto* bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("MenuBar"));
    // Runs before tb is assigned, so fill must not use the toolbar.
    fill(bar);
    // Installs itself on the window, which must not have a layout yet.
    auto* outer = new QVBoxLayout(window);
    outer->setMenuBar(bar);
    outer->setSpacing(4);
    tb = new QToolBar(window);
    tb->setObjectName(QStringLiteral("tb"));
    outer->addWidget(tb);
    return outer;
}

QLabel* BoldLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}
