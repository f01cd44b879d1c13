#pragma once
// Input as a user's hand and the window system give it, for tests that need
// what a synthetic event skips: the focus that a press moves before it is
// delivered, and a message box that takes the focus and runs its own loop.
#include <QApplication>
#include <QDialog>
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
