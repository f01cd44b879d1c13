/*
 * Finds the frame by casting top-level windows to the interface, the widget's own before the
 * active screen host's.
 */
#include "ui/MainWindowFrame.h"

#include <QWidget>

#include "ui/MainScreenPage.h"

MainWindowFrame* MainWindowFrame::of(const QWidget* w) {
    if (w)
        if (auto* frame = dynamic_cast<MainWindowFrame*>(w->window()))
            return frame;
    ScreenHost* host = ScreenHost::active();
    return host ? dynamic_cast<MainWindowFrame*>(host->window()) : nullptr;
}
