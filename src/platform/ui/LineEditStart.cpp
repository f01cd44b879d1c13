#include "platform/ui/LineEditStart.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>

void LineEditStart::install() {
    static QPointer<LineEditStart> installed;
    if (installed || !qApp)
        return;
    installed = new LineEditStart(qApp);
    qApp->installEventFilter(installed);
}

bool LineEditStart::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Paint && type != QEvent::FocusIn && type != QEvent::FocusOut)
        return false;
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return false;
    if (type == QEvent::FocusIn) {
        entered_ = box;
    } else if (type == QEvent::FocusOut) {
        if (entered_ == box)
            entered_ = nullptr;
    } else if (box != entered_ && box != box->window()->focusWidget() &&
               !box->hasSelectedText() && box->cursorPosition() != 0) {
        // Before the box paints: where the cursor stands decides which part
        // of a long text is in view. The box typed in (or to be, when its
        // window is active again) and a box showing a selection keep theirs.
        box->setCursorPosition(0);
    }
    return false;
}
