#include "tools/RunExternal.h"

#include <QApplication>
#include <QPointer>

#include "tools/GroupSeam.h"
#include "tools/RunExternalWindow.h"

namespace {

QPointer<form_RunExternal>& openWindow() {
    static QPointer<form_RunExternal> window;
    return window;
}

void openRunExternal(const StateGroups& groups) {
    form_RunExternal window(groups.session, groups.settings, QApplication::activeWindow());
    openWindow() = &window;
    window.exec();
    openWindow() = nullptr;
}

GroupSeam<>& seam() {
    static GroupSeam<> s(openRunExternal);
    return s;
}

}  // namespace

void ShowRunExternal(const StateGroups& groups) {
    seam().open(groups);
}

void UnloadRunExternal() {
    if (form_RunExternal* window = openWindow())
        window->close();
}

std::function<void()> setRunExternal(std::function<void()> window) {
    return seam().replace(std::move(window));
}
