#pragma once
// Commands that the menus of several windows share: the error trap of the
// plot commands and the start-up screen choice. The Run menu's commands are
// in ui/RunCommands.h, the tab switch of Go To in screens/ScreenSwitcher.h.
#include <QString>
#include <exception>

struct Session;
struct Settings;

// Tells a failed step of a command in the "Illegal Input Combination" message,
// sets ErrorFlag and lets the command go on with its next step.
void reportIllegalInputCombination(Session& session, const QString& description);
void reportIllegalInputCombination(bool& errorFlag, const QString& description);
template <class F>
void runTrappedStep(Session& session, F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        reportIllegalInputCombination(session, QString::fromUtf8(e.what()));
    }
}

// The refusal of a parameter plot whose tolerance data cannot be plotted.
void tellMissingToleranceInformation();


// Writes the start-up screen of the item (0 to 6) to the settings and takes it
// as the current choice; false, with a message, when the settings cannot be
// written.
bool chooseStartupScreen(Settings& settings, int index);
