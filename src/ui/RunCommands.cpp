/*
 * Routes menu commands to window openings kept in one static set, which bindRunMenuWindows fills;
 * an unbound opening only logs a warning. The external applications window also passes through a
 * seam, so setRunExternal can replace it without touching the bindings.
 */
#include "ui/RunCommands.h"

#include <QtGlobal>
#include <utility>

#include "model/Screens.h"
#include "model/analysis/Session.h"
#include "ui/GroupSeam.h"
#include "ui/RunExternal.h"

namespace {

RunMenuWindows& bound() {
    static RunMenuWindows windows;
    return windows;
}

// An opening the program did not bind is a fault of its start-up, not of
// the user's command: said once on the console, the command does nothing.
template <typename F, typename... Args>
void openBound(const F& opening, const char* what, Args&&... args) {
    if (opening)
        opening(std::forward<Args>(args)...);
    else
        qWarning("The Run menu's %s is not bound.", what);
}

}  // namespace

// Replaces the whole set, so members left empty become unbound; binding the returned set again
// restores the former state.
RunMenuWindows bindRunMenuWindows(RunMenuWindows windows) {
    return std::exchange(bound(), std::move(windows));
}

// The caller and tab are set before opening because the dialog receives this session. The caller
// is put back afterwards, while the tab index stays.
void showOptionsTab(Session& session, Settings& settings, int tab) {
    const QString caller = session.CallerScreen;
    session.CallerScreen = Screen::Notes;
    session.OptionsTabIndex = tab;
    // Under that caller the dialog is the options dialog itself.
    openBound(bound().optionsPages, "options dialog", session, settings);
    session.CallerScreen = caller;
}

void runMenuCommand(const StateGroups& groups, int index) {
    switch (index) {
        case 0:
            ShowRunExternal(groups);
            break;
        case 1:
            openBound(bound().spreadsheet, "spreadsheet", groups);
            break;
        case 2:
            openBound(bound().calculator, "calculator", groups);
            break;
        case 4:
            showOptionsTab(groups.session, groups.settings, 1);
            break;
        // Index 3 and unknown items do nothing.
        default:
            break;
    }
}

namespace {

GroupSeam<>& externalSeam() {
    // Looks up the binding at each opening, so a later bind still takes effect.
    static GroupSeam<> s([](const StateGroups& groups) {
        openBound(bound().externalApplications, "external applications window", groups);
    });
    return s;
}

}  // namespace

void ShowRunExternal(const StateGroups& groups) {
    externalSeam().open(groups);
}

void UnloadRunExternal() {
    // Unbound closing is passed over without a warning.
    if (bound().closeExternalApplications)
        bound().closeExternalApplications();
}

std::function<void()> setRunExternal(std::function<void()> window) {
    return externalSeam().replace(std::move(window));
}
