#include "tools/RunCommands.h"

#include "model/Screens.h"
#include "model/analysis/Session.h"
#include "tools/OptionsDialog.h"
#include "tools/PreferredPrograms.h"
#include "tools/RunExternal.h"

void showOptionsTab(Session& session, Settings& settings, int tab) {
    const QString caller = session.CallerScreen;
    session.CallerScreen = Screen::Notes;
    session.OptionsTabIndex = tab;
    // Under that caller the dialog is the options dialog itself.
    ShowOptionsPages(session, settings);
    session.CallerScreen = caller;
}

void runMenuCommand(const StateGroups& groups, int index) {
    switch (index) {
        case 0:
            ShowRunExternal(groups);
            break;
        case 1:
            OpenPreferredSpreadsheet(groups);
            break;
        case 2:
            OpenPreferredCalculator(groups);
            break;
        case 4:
            showOptionsTab(groups.session, groups.settings, 1);
            break;
        default:
            break;
    }
}
