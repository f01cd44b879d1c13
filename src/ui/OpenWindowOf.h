#pragma once
// The one open window of a kind: set when it opens, null again once it is
// destroyed. One holder for each kind, for the whole program.
#include <QPointer>

template <class Window>
QPointer<Window>& OpenWindowOf() {
    static QPointer<Window> window;
    return window;
}
