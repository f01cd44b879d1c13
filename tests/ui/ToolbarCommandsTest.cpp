#include <gtest/gtest.h>

#include <QAction>
#include <QToolBar>
#include <vector>

#include "ui/WorksheetToolbar.h"

namespace {

// One table gives the bar its buttons and the key handler its commands, so a
// button and its key run the same command.
TEST(ToolbarCommandsTest, AButtonAndItsKeyRunOneCommandEvenWhenTheButtonIsLeftOff) {
    std::vector<QString> ran;
    const ToolbarCommands commands({{"OK", "OK", [&] { ran.push_back("OK"); }},
                                    {nullptr, nullptr, {}},
                                    {"enterCurrent", "Enter", [&] { ran.push_back("enter"); }},
                                    {"help", "Help", [&] { ran.push_back("help"); }}});
    QToolBar bar;
    commands.build(&bar, [](const QString& key) { return key != "enterCurrent"; });

    ASSERT_EQ(bar.actions().size(), 3);  // OK, the separator, Help
    EXPECT_TRUE(bar.actions()[1]->isSeparator());
    EXPECT_EQ(bar.findChild<QAction*>("tb_enterCurrent"), nullptr);
    bar.findChild<QAction*>("tb_help")->trigger();
    EXPECT_TRUE(commands.run("OK"));
    EXPECT_TRUE(commands.run("enterCurrent"));
    EXPECT_FALSE(commands.run("ok"));  // keys are spelled exactly
    EXPECT_FALSE(commands.run("print"));
    EXPECT_EQ(ran, (std::vector<QString>{"help", "OK", "enter"}));
}

}  // namespace
