#pragma once
// Commands that the menus of several screens share: the error trap of the
// plot commands, the tab switch of Go To, the start-up screen choice, the
// Run menu and the option dialog's tabs.
#include <QString>
#include <exception>

class QWidget;

// Tells a failed step of a command in the "Illegal Input Combination" message,
// sets ErrorFlag and lets the command go on with its next step.
void reportIllegalInputCombination(const QString& description);
template <class F>
void runTrappedStep(F&& step) {
    try {
        step();
    } catch (const std::exception& e) {
        reportIllegalInputCombination(QString::fromUtf8(e.what()));
    }
}

// The refusal of a parameter plot whose tolerance data cannot be plotted.
void tellMissingToleranceInformation();

// Selects a tab of the main window's strip as a click on it would, or
// switches directly where there is no main window (a screen shown on its own).
void selectScreenTab(QWidget* from, int tab);

// Writes the start-up screen of the item (0 to 6) to the settings and takes it
// as the current choice; false, with a message, when the settings cannot be
// written.
bool chooseStartupScreen(int index);

// The Run menu's items: 0 external applications, 1 spreadsheet, 2 calculator,
// 4 the run options.
void runMenuCommand(int index);
// Shows the options dialog on a tab, for the notes' caller as the menus do.
void showOptionsTab(int tab);
