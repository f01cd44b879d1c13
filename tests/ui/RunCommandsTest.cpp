#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "model/Screens.h"
#include "model/analysis/Session.h"
#include "support/OwnedGroups.h"
#include "ui/RunCommands.h"
#include "ui/RunExternal.h"

namespace {

// The Run menu's items reach the tool windows the program bound, each with
// the groups of the window whose menu it is.
class RunCommandsTest : public ::testing::Test, protected OwnedGroups {
protected:
    void SetUp() override {
        previous_ = bindRunMenuWindows(
            {[this](const StateGroups& g) { reached("external", g.session); },
             [this] { opened.push_back("close"); },
             [this](const StateGroups& g) { reached("spreadsheet", g.session); },
             [this](const StateGroups& g) { reached("calculator", g.session); },
             [this](Session& s, Settings&) {
                 reached("options", s);
                 shownTab = s.OptionsTabIndex;
                 shownCaller = s.CallerScreen;
             }});
    }
    void TearDown() override { bindRunMenuWindows(previous_); }

    void reached(const char* what, const Session& s) {
        opened.push_back(what);
        EXPECT_EQ(&s, &session) << what;
    }

    std::vector<QString> opened;
    int shownTab = -1;
    QString shownCaller;

private:
    RunMenuWindows previous_;
};

TEST_F(RunCommandsTest, EachItemOpensItsBoundWindowOnTheMenusGroups) {
    session.CallerScreen = Screen::MainScreen;
    for (int index : {0, 1, 2, 3, 4})
        runMenuCommand(groups(), index);
    UnloadRunExternal();
    EXPECT_EQ(opened, (std::vector<QString>{"external", "spreadsheet", "calculator", "options",
                                            "close"}));
    // Run Options shows the dialog's second tab as the notes' caller, then
    // gives the caller back.
    EXPECT_EQ(shownTab, 1);
    EXPECT_EQ(shownCaller, Screen::Notes);
    EXPECT_EQ(session.CallerScreen, Screen::MainScreen);
}

TEST_F(RunCommandsTest, ARebindingHandsBackTheOpeningsBefore) {
    const RunMenuWindows mine = bindRunMenuWindows({});
    runMenuCommand(groups(), 1);  // nothing bound: nothing opens
    EXPECT_TRUE(opened.empty());
    bindRunMenuWindows(mine);
    runMenuCommand(groups(), 1);
    EXPECT_EQ(opened, std::vector<QString>{"spreadsheet"});
}

}  // namespace
