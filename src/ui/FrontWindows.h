#pragma once
// Worksheets that stand in front of the main window. A worksheet never takes
// the place of the screen page that receives its report-back: the page stays
// loaded behind it. While a modeless worksheet that hides the tab strip is
// open, the strip is hidden; closing the main window asks the worksheet in
// front instead of closing.
#include <QString>
#include <functional>

class QWidget;
struct Session;

struct FrontWindowOptions {
    // The screen name the worksheet works under (CurrentScreen while it is open).
    QString screenName;
    // Hide the main window's tab strip while the worksheet is open.
    bool hideScreenTab = true;
    // What a close of the main window asks of the worksheet (its Cancel path);
    // the main window stays open.
    std::function<void()> onMainWindowClose;
};

// The main window that worksheets stand in front of, or nullptr (tests without one).
QWidget* frontWindowOwner();

// Shows worksheet as a window of its own in front of the main window, modeless.
// It stays registered until it is hidden or destroyed; then the tab strip comes
// back when no other open worksheet hides it.
void showInFront(QWidget* worksheet, const FrontWindowOptions& options);

// Makes worksheet a window in front of the main window without showing it, for
// modal worksheets that run their own loop (exec).
void placeInFront(QWidget* worksheet);

// A window that hides the tab strip while it runs without standing in front
// through showInFront (a modal plot) holds it hidden, and lets it go again:
// the strip comes back only when nothing else hides it.
void holdScreenTabHidden(bool hold);

// The open front worksheet registered under screenName, or nullptr.
QWidget* frontWorksheet(const QString& screenName);

// The main window's close request while screenName is in front: runs the
// worksheet's close action and returns true when a front worksheet took it.
bool routeMainWindowClose(const QString& screenName);

// The functions navigator registers itself here while it is loaded, so that
// the windows in front of the main window can let it step back.
void setFunctionsNavigator(QWidget* navigator);
// What a window opened from the main screen does while NavigatorOpen is set:
// before it shows itself the navigator steps back (leaves the top, and hides
// when asked); when it closes the navigator comes back on top. Both do
// nothing when the navigator is closed.
void NavigatorStepBack(const Session& session, bool hide);
void NavigatorComeBack(const Session& session);
void NavigatorComeBack(bool navigatorOpen);
