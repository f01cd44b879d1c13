#include "tools/RunCommands.h"

#include "model/Screens.h"
#include "model/State.h"
#include "tools/OptionsDialog.h"
#include "tools/PreferredPrograms.h"
#include "tools/RunExternal.h"

void showOptionsTab(int tab) {
    const QString caller = CallerScreen;
    CallerScreen = Screen::Notes;
    OptionsTabIndex = tab;
    ShowOptionsDialog();
    CallerScreen = caller;
}

void runMenuCommand(int index) {
    switch (index) {
        case 0:
            ShowRunExternal();
            break;
        case 1:
            OpenPreferredSpreadsheet();
            break;
        case 2:
            OpenPreferredCalculator();
            break;
        case 4:
            showOptionsTab(1);
            break;
        default:
            break;
    }
}
