/*
 * Calls showReportFontsOrLabels with pairs of a chosen item and the index of the fonts item, while
 * the bound options window only records the tab the session asks for. The fixture binds that
 * recorder before each test and puts the former windows back after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/analysis/Session.h"
#include "support/OwnedGroups.h"
#include "ui/ReportFontsAndLabels.h"
#include "ui/RunCommands.h"

namespace {

// The fonts item and the one after it open the options dialog on the fonts
// and the labels tab; the menus number them from different items.
class ReportFontsAndLabelsTest : public ::testing::Test, protected OwnedGroups {
protected:
    void SetUp() override {
        RunMenuWindows w;
        w.optionsPages = [this](Session& s, Settings&) { shownTabs.push_back(s.OptionsTabIndex); };
        previous_ = bindRunMenuWindows(w);
    }
    void TearDown() override { bindRunMenuWindows(previous_); }

    std::vector<int> shownTabs;

private:
    RunMenuWindows previous_;
};

TEST_F(ReportFontsAndLabelsTest, TheTwoItemsFromAnyFirstItemOpenTheirTabs) {
    struct Case {
        int item;
        int fontsItem;
        bool shown;
        int tab;
    };
    // The item equal to fontsItem asks for tab 2 and the next one for tab 4, so 5 from 4 gives 4.
    // Items outside the pair open nothing, such as 6 from 4 or -1 from 0.
    const Case cases[] = {{4, 4, true, 2},   {5, 4, true, 4},   {3, 3, true, 2},
                          {4, 3, true, 4},   {0, 0, true, 2},   {1, 0, true, 4},
                          {3, 4, false, -1}, {6, 4, false, -1}, {2, 0, false, -1},
                          {-1, 0, false, -1}};
    for (const Case& c : cases) {
        shownTabs.clear();
        EXPECT_EQ(showReportFontsOrLabels(session, settings, c.item, c.fontsItem), c.shown)
            << c.item << " from " << c.fontsItem;
        // An empty list means the dialog stayed shut; one element means it opened exactly once.
        EXPECT_EQ(shownTabs, c.shown ? std::vector<int>{c.tab} : std::vector<int>{})
            << c.item << " from " << c.fontsItem;
    }
}

}  // namespace
