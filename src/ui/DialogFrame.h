#pragma once
// The frame of a modal tool window: its name and caption, its column layout,
// the toolbar at its top and its named frames.
#include <QFrame>
#include <QMargins>
#include <QString>
#include <functional>

class QBoxLayout;
class QDialog;
class QToolBar;
class QVBoxLayout;
class QWidget;

// Names the dialog, sets its caption and makes it modal.
void SetUpModalWindow(QDialog* dialog, const QString& name, const QString& caption);
// The window's column layout with those margins and that spacing.
QVBoxLayout* ColumnLayout(QWidget* window, const QMargins& margins, int spacing);
// The window's toolbar "tb" at the style's picture size, added to the layout.
QToolBar* AddStyleToolbar(QWidget* window, QBoxLayout* layout);
// Runs activate at the window's first showing only; shown remembers it.
void RunOnFirstShow(bool& shown, const std::function<void()>& activate);
// A frame with the object name, its shape and its shadow.
QFrame* NamedFrame(QWidget* parent, const QString& name, QFrame::Shape shape,
                   QFrame::Shadow shadow = QFrame::Plain);
