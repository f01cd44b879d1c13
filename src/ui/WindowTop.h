#pragma once
// The top of a database or worksheet window: its menu bar, its named menu
// entries and its toolbar.
#include <QString>
#include <functional>

class QAction;
class QBoxLayout;
class QMenuBar;
class QObject;
class QToolBar;
class QWidget;

// A menu bar with the object name, set on the window's layout.
QMenuBar* AddLayoutMenuBar(QWidget* window, const QString& name);
// An entry with the object name at the end of menu (a menu or a menu bar)
// that calls run on context.
QAction* AddNamedAction(QWidget* menu, const QString& name, const QString& caption,
                        QObject* context, std::function<void()> run);
// The window's toolbar "tb", with pictures of 20 pixels, added to the layout.
QToolBar* AddWindowToolbar(QWidget* window, QBoxLayout* layout);
