/*
 * Maps two neighbouring menu items to tabs of the options dialog, opened through showOptionsTab;
 * other items are left to the caller.
 */
#include "ui/ReportFontsAndLabels.h"

#include "ui/RunCommands.h"

namespace {
constexpr int kFontsTab = 2;
constexpr int kLabelsTab = 4;
}  // namespace

bool showReportFontsOrLabels(Session& session, Settings& settings, int item, int fontsItem) {
    if (item != fontsItem && item != fontsItem + 1)
        return false;
    showOptionsTab(session, settings, item == fontsItem ? kFontsTab : kLabelsTab);
    return true;
}
