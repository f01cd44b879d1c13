#include "app/LinkWindow.h"

#include <memory>

namespace {
std::unique_ptr<LinkWindow>& slot() {
    static std::unique_ptr<LinkWindow> instance;
    return instance;
}
}  // namespace

LinkWindow& LinkWindow::instance() {
    // Loading empties the four texts.
    if (!slot())
        slot().reset(new LinkWindow());
    return *slot();
}

bool LinkWindow::isLoaded() {
    return slot() != nullptr;
}

void LinkWindow::unload() {
    slot().reset();
}
