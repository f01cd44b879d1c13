/*
 * Keeps a list of the worksheets open in front of the main window, the latest shown last, and
 * derives the tab strip's state, the lookup by screen name and the routing of a close from it.
 * Closed worksheets are not removed at once: each reader calls dropClosed first, and a shared
 * event filter queues a fresh look when one hides or closes. The functions navigator is tracked
 * apart from the list.
 */
#include "ui/FrontWindows.h"

#include <QEvent>
#include <algorithm>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "model/analysis/Session.h"
#include "ui/MainScreenPage.h"
#include "ui/MainWindowFrame.h"
#include "ui/WindowHelpers.h"

namespace {

struct FrontEntry {
    // Turns null when the window is destroyed, which is how dropClosed recognises it.
    QPointer<QWidget> window;
    FrontWindowOptions options;
};

std::vector<FrontEntry>& entries() {
    static std::vector<FrontEntry> list;
    return list;
}

int& screenTabHolds() {
    static int holds = 0;
    return holds;
}

QWidget* mainWindow() {
    ScreenHost* host = ScreenHost::active();
    return host && MainWindowFrame::of() ? host->window() : nullptr;
}

void dropClosed() {
    auto& list = entries();
    // Hidden counts as closed, so an entry must be visible by the time this next runs.
    std::erase_if(list, [](const FrontEntry& e) { return !e.window || !e.window->isVisible(); });
}

void updateScreenTab() {
    dropClosed();
    MainWindowFrame* form = MainWindowFrame::of();
    if (!form)
        return;
    bool hide = screenTabHolds() > 0;
    for (const FrontEntry& e : entries())
        hide = hide || e.options.hideScreenTab;
    form->setScreenTabVisible(!hide);
}

// Notices when a registered worksheet goes away.
class FrontWatcher final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide || event->type() == QEvent::Close) {
            // The hide is complete only after the event; look again afterwards.
            QMetaObject::invokeMethod(
                this, [] { updateScreenTab(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

FrontWatcher& watcher() {
    static FrontWatcher* w = new FrontWatcher();
    return *w;
}

}  // namespace

QWidget* frontWindowOwner() {
    return mainWindow();
}

void placeInFront(QWidget* worksheet) {
    if (QWidget* owner = frontWindowOwner(); owner && worksheet->parentWidget() != owner) {
        // setParent clears the window flags, so they are saved first and put back with Qt::Window,
        // without which the worksheet would be embedded in its owner. Both calls leave the widget
        // hidden until it is shown again.
        const Qt::WindowFlags flags = worksheet->windowFlags();
        worksheet->setParent(owner);
        worksheet->setWindowFlags(flags | Qt::Window);
    } else if (!worksheet->isWindow()) {
        worksheet->setWindowFlags(worksheet->windowFlags() | Qt::Window);
    }
}

void showInFront(QWidget* worksheet, const FrontWindowOptions& options) {
    placeInFront(worksheet);
    dropClosed();
    auto& list = entries();
    // A worksheet shown again gets its new options and moves to the end of the list instead of
    // being listed twice.
    std::erase_if(list, [worksheet](const FrontEntry& e) { return e.window == worksheet; });
    list.push_back({worksheet, options});
    worksheet->installEventFilter(&watcher());
    // Covers a worksheet deleted while open; the queued call runs once the destruction is over.
    QObject::connect(
        worksheet, &QObject::destroyed, &watcher(), [] { updateScreenTab(); },
        Qt::QueuedConnection);
    // Must come before updateScreenTab, which drops entries that are not visible and would throw
    // out the one just added.
    ShowRestoredInFront(worksheet);
    updateScreenTab();
}

void holdScreenTabHidden(bool hold) {
    int& holds = screenTabHolds();
    // Holds are counted, so two holds need two releases before the strip can return. A release too
    // many stays at 0.
    holds = hold ? holds + 1 : std::max(0, holds - 1);
    updateScreenTab();
}

QWidget* frontWorksheet(const QString& screenName) {
    dropClosed();
    const auto& list = entries();
    // Searches from the end, so the worksheet shown last wins when several share a screen name.
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->options.screenName == screenName)
            return it->window;
    }
    return nullptr;
}

bool routeMainWindowClose(const QString& screenName) {
    dropClosed();
    for (auto it = entries().rbegin(); it != entries().rend(); ++it) {
        // An entry without an action is passed over, and an older one under the same name may take
        // the close.
        if (it->options.screenName == screenName && it->options.onMainWindowClose) {
            // The action may close the worksheet and change the list.
            const std::function<void()> action = it->options.onMainWindowClose;
            action();
            return true;
        }
    }
    return false;
}

namespace {
QPointer<QWidget>& functionsNavigator() {
    static QPointer<QWidget> navigator;
    return navigator;
}
}  // namespace

void setFunctionsNavigator(QWidget* navigator) {
    functionsNavigator() = navigator;
}

void NavigatorStepBack(const Session& session, bool hide) {
    QWidget* navigator = functionsNavigator();
    // Needs both the open flag and a registered navigator that still exists; the QPointer reads
    // null once it is destroyed.
    if (!session.NavigatorOpen || !navigator)
        return;
    SetTopmost(navigator, false);
    if (hide)
        navigator->hide();
}

void NavigatorComeBack(const Session& session) {
    NavigatorComeBack(session.NavigatorOpen);
}

void NavigatorComeBack(bool navigatorOpen) {
    QWidget* navigator = functionsNavigator();
    if (!navigatorOpen || !navigator)
        return;
    navigator->show();
    SetTopmost(navigator, true);
}
