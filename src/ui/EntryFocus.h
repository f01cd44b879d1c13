#pragma once
// When an entry box is entered and left: the focus that a
// menu or a message box takes from the window for a while, and gives back,
// neither leaves the box nor enters it anew.
#include <QFocusEvent>

inline bool movesBetweenControls(const QFocusEvent& event) {
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}
