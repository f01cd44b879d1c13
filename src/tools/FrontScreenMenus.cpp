/*
 * Supplies the captions of the Startup Screen and Go To menus and carries out a Go To choice. The
 * lists carry no length, so their count and order must match the loops that index them: seven
 * start-up captions, and eight Go To captions read at i - 1, because item 0 gets its caption from
 * the caller.
 */
#include "tools/FrontScreenMenus.h"

#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "screens/ScreenSwitcher.h"

namespace {

const char* const kStartup[] = {"Analysis &Guide",
                                "Analysis &Description",
                                "&Main Screen",
                                "Subject &Parameter Template",
                                "Measuring Parameter &Template",
                                "S&ystem Model",
                                "System Model GUI"};

// The letters every screen's Go To gives these targets.
const char* const kGoToAfterFirst[] = {"-",
                                       "Mai&n Screen",
                                       "-",
                                       "Subject &Parameter Template",
                                       "&Measuring Parameter Template",
                                       "-",
                                       "&System Model",
                                       "System &GUI"};

}  // namespace

const char* const* startupScreenCaptions() {
    return kStartup;
}

const char* const* goToCaptionsAfterFirst() {
    return kGoToAfterFirst;
}

void goToFromFrontScreen(const StateGroups& groups, QWidget* from, const QString& own, int otherTab,
                         int index, const std::function<void()>& leaving) {
    // Menu index to screen tab, with -1 where the Go To captions hold a separator: index 4 gives
    // tab 3, index 7 gives tab 5. A change of one list needs the same change here.
    const int tabs[] = {otherTab, -1, 2, -1, 3, 4, -1, 5, 6};
    if (index < 0 || index > 8 || tabs[index] < 0) {
        ui().setHourglass(false);
        return;
    }
    groups.session.CurrentScreen = own;
    groups.session.PreviousScreen = own;
    ui().setHourglass(true);
    if (leaving)
        leaving();
    selectScreenTab(groups, from, tabs[index]);
    ui().setHourglass(false);
}
