/*
 * Turns a control's mouse events into callbacks by filtering them before the control handles them.
 */
#include "ui/ProcedurePanel.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

// The control becomes the watcher's parent and deletes it, so the caller need not keep the
// pointer.
ClickWatcher::ClickWatcher(QWidget* control, std::function<void()> click,
                           std::function<void()> enter, std::function<void()> leave,
                           bool handPointer)
    : QObject(control),
      click_(std::move(click)),
      enter_(std::move(enter)),
      leave_(std::move(leave)) {
    control->installEventFilter(this);
    if (handPointer)
        control->setCursor(Qt::PointingHandCursor);
}

bool ClickWatcher::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton && click_) {
                click_();
                // The release stops here and the control's own handler never gets it; without a
                // click callback it passes on as usual.
                return true;
            }
            break;
        case QEvent::Enter:
            if (enter_)
                enter_();
            break;
        case QEvent::Leave:
            if (leave_)
                leave_();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
