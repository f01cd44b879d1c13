#pragma once
// Input as a user's hand and the window system give it, for tests that need
// what a synthetic event skips: the focus that a press moves before it is
// delivered, and a message box that takes the focus and runs its own loop.
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

// Makes window the active one, as the window system does in its own time;
// false when it does not become active.
inline bool activate(QWidget* window) {
    window->activateWindow();
    for (int i = 0; i < 100 && QApplication::activeWindow() != window; ++i)
        QApplication::processEvents();
    return QApplication::activeWindow() == window;
}

// A window in front that takes the focus and runs an event loop until it is
// answered, as a message box does; for ScriptedUiServices::duringMessage.
inline void runLikeAModalBox() {
    QDialog box;
    box.setModal(true);
    QTimer::singleShot(0, &box, &QDialog::accept);
    box.exec();
}

// A click at pos of target: first the focus moves as the application moves
// it for a press from the window system (to the first widget from target up
// that takes click focus, unless one on the way has it already), then the
// press and the release are delivered.
inline void userClick(QWidget* target, QPoint pos) {
    QPoint local = pos;
    for (QWidget* w = target; w; w = w->parentWidget()) {
        if (w->isEnabled() && w->rect().contains(local) && (w->focusPolicy() & Qt::ClickFocus)) {
            w->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (w->isWindow() || w->hasFocus())
            break;
        local += w->pos();
    }
    const QPointF at(pos);
    const QPointF global(target->mapToGlobal(pos));
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(target, &release);
    QApplication::processEvents();
}

// A key pressed and released, delivered as the window system delivers it:
// to the widget that has the focus at each event.
inline void pressFocusKey(Qt::Key key, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(QApplication::focusWidget(), &release);
    QApplication::processEvents();
}

// Typed key by key into whatever has the focus: on a grid's cell the first
// key opens its editor, which takes the rest.
inline void typeAtFocus(const QString& text) {
    for (QChar c : text)
        pressFocusKey(Qt::Key(c.toUpper().unicode()), QString(c));
}

// The ways a user ends typing into a cell of a grid.
enum class EditEnd { Enter, Tab, ShiftTab, Escape, ClickCell, ClickButton };
inline constexpr EditEnd kEditEnds[] = {EditEnd::Enter,  EditEnd::Tab,       EditEnd::ShiftTab,
                                        EditEnd::Escape, EditEnd::ClickCell, EditEnd::ClickButton};
inline const char* editEndName(EditEnd end) {
    switch (end) {
        case EditEnd::Enter:
            return "Enter";
        case EditEnd::Tab:
            return "Tab";
        case EditEnd::ShiftTab:
            return "Shift+Tab";
        case EditEnd::Escape:
            return "Escape";
        case EditEnd::ClickCell:
            return "click on another cell";
        case EditEnd::ClickButton:
            return "click on a button";
    }
    return "";
}

// Ends the edit in editor: a key, or a click on otherCell of the grid's
// viewport or on button.
inline void endEditing(QWidget* editor, EditEnd end, QWidget* viewport, QRect otherCell,
                       QWidget* button) {
    const auto key = [&](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
        QKeyEvent press(QEvent::KeyPress, k, m);
        QApplication::sendEvent(editor, &press);
    };
    switch (end) {
        case EditEnd::Enter:
            key(Qt::Key_Return);
            break;
        case EditEnd::Tab:
            key(Qt::Key_Tab);
            break;
        case EditEnd::ShiftTab:
            key(Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case EditEnd::Escape:
            key(Qt::Key_Escape);
            break;
        case EditEnd::ClickCell:
            userClick(viewport, otherCell.center());
            break;
        case EditEnd::ClickButton:
            userClick(button, QPoint(5, 5));
            break;
    }
    QApplication::processEvents();
    QApplication::processEvents();
}
