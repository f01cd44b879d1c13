#include "tools/RunExternal.h"

#include <QApplication>
#include <QPointer>

#include "model/State.h"
#include "tools/RunExternalWindow.h"
#include "ui/WindowSeam.h"

namespace {

QPointer<form_RunExternal>& openWindow() {
    static QPointer<form_RunExternal> window;
    return window;
}

void openRunExternal() {
    form_RunExternal window(gSession, QApplication::activeWindow());
    openWindow() = &window;
    window.exec();
    openWindow() = nullptr;
}

WindowSeam<>& seam() {
    static WindowSeam<> s(openRunExternal);
    return s;
}

}  // namespace

void ShowRunExternal() {
    seam().open();
}

void UnloadRunExternal() {
    if (form_RunExternal* window = openWindow())
        window->close();
}

std::function<void()> setRunExternal(std::function<void()> window) {
    return seam().replace(std::move(window));
}
