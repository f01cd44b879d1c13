#pragma once
// The top of a database or worksheet window: its menu bar, its named menu
// entries and its toolbar.
#include <QString>
#include <functional>

class QAction;
class QBoxLayout;
class QLabel;
class QMenuBar;
class QObject;
class QToolBar;
class QVBoxLayout;
class QWidget;

// A menu bar with the object name, set on the window's layout.
QMenuBar* AddLayoutMenuBar(QWidget* window, const QString& name);
// An entry with the object name at the end of menu (a menu or a menu bar)
// that calls run on context.
QAction* AddNamedAction(QWidget* menu, const QString& name, const QString& caption,
                        QObject* context, std::function<void()> run);
// The window's toolbar "tb", with pictures of 20 pixels, added to the layout.
QToolBar* AddWindowToolbar(QWidget* window, QBoxLayout* layout);
// The window's layout, 4 pixels apart, under the menu bar "MenuBar" (filled
// by fill before it is set), starting with the toolbar "tb" at the style's
// picture size.
QVBoxLayout* AddMenuBarAndToolbar(QWidget* window, const std::function<void(QMenuBar*)>& fill,
                                  QToolBar*& tb);
// A label in a bold font, with the object name.
QLabel* BoldLabel(QWidget* parent, const QString& name, const QString& text);
