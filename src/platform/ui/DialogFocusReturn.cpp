/*
 * An application-wide event filter notes, when a dialog window is shown, which window was active
 * and which widget had the focus, and gives both back when that dialog hides. An entry in opened_
 * lasts from show to hide. restore runs at once and again from the event loop, and gives way when
 * another window is in front.
 */
#include "platform/ui/DialogFocusReturn.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <algorithm>

void DialogFocusReturn::install() {
    static QPointer<DialogFocusReturn> installed;
    if (installed || !qApp)
        return;
    installed = new DialogFocusReturn(qApp);
    qApp->installEventFilter(installed);
}

bool DialogFocusReturn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow())
        return false;
    // Dialogs destroyed without a hide seen here leave null pointers; they go before the search.
    std::erase_if(opened_, [](const Opened& o) { return !o.dialog; });
    const auto it = std::find_if(opened_.begin(), opened_.end(),
                                 [dialog](const Opened& o) { return o.dialog == dialog; });
    if (event->type() == QEvent::Show) {
        QWidget* window = QApplication::activeWindow();
        // A dialog shown again while its entry stands keeps the window and focus noted first.
        if (it == opened_.end() && window != dialog)
            opened_.push_back({dialog, window, QApplication::focusWidget()});
        return false;
    }
    if (it == opened_.end())
        return false;
    // Copied, because the entry is erased while the delayed call still needs it; its QPointers
    // turn null if a widget dies meanwhile.
    const Opened o = *it;
    opened_.erase(it);
    restore(o, dialog);
    // Once the window system has taken the dialog's leaving in (the
    // activation it moves in its own time), again.
    QTimer::singleShot(0, this, [this, o] { restore(o, nullptr); });
    return false;
}

void DialogFocusReturn::restore(const Opened& o, QWidget* leaving) {
    if (!o.window || !o.window->isVisible())
        return;
    // Only where nothing else took the front meanwhile: another dialog, or
    // a window the user chose, keeps it.
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != leaving && modal != o.window)
        return;
    QWidget* now = QApplication::activeWindow();
    if (now && now != leaving && now != o.window)
        return;
    if (now != o.window) {
        o.window->activateWindow();
        QApplication::setActiveWindow(o.window);
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus->window() == o.window)
        return;
    if (o.focus && o.focus->window() == o.window && o.focus->isVisible() &&
        o.focus->isEnabled())
        o.focus->setFocus(Qt::ActiveWindowFocusReason);
}
