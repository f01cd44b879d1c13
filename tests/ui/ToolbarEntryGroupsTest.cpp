#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "ui/ToolbarEntryGroups.h"

namespace {

QStringList keysOf(const std::vector<WorksheetToolbarEntry>& table) {
    QStringList keys;
    for (const WorksheetToolbarEntry& e : table)
        keys << (e.key ? QString::fromLatin1(e.key) : QStringLiteral("|"));
    return keys;
}

// A table put together from the groups: a separator between each two, and
// every key running the window's command with the index its menu gives it.
TEST(ToolbarEntryGroupsTest, EachKeyRunsItsMenuItemAndGroupsStandApart) {
    QStringList ran;
    const auto log = [&](const char* what) {
        return
            [&ran, what](int i) { ran << QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(i); };
    };
    const std::vector<WorksheetToolbarEntry> table =
        ToolbarTable({ExitButtons(log("exit"), 1, 2), PrintButtons(log("print")),
                      EditButtons([&] { ran << QStringLiteral("undo"); }, log("edit"), 1, 7),
                      RunButtons(log("run")), HelpButton([&] { ran << QStringLiteral("help"); })});
    EXPECT_EQ(keysOf(table),
              QString("OK cancel | print preview | undo cutBlue copyBlue pasteBlue deleteRed "
                      "insertRow deleteRow | run spreadsheet calculator | help")
                  .split(' '));
    EXPECT_STREQ(table[4].tip, "Preview Report");

    const ToolbarCommands commands(table);
    const struct {
        const char* key;
        const char* runs;
    } cases[] = {{"OK", "exit 1"},         {"cancel", "exit 2"},    {"print", "print 0"},
                 {"preview", "print 1"},   {"undo", "undo"},        {"cutBlue", "edit 1"},
                 {"copyBlue", "edit 2"},   {"pasteBlue", "edit 3"}, {"deleteRed", "edit 4"},
                 {"insertRow", "edit 7"},  {"deleteRow", "edit 8"}, {"run", "run 0"},
                 {"spreadsheet", "run 1"}, {"calculator", "run 2"}, {"help", "help"}};
    for (const auto& c : cases) {
        ran.clear();
        EXPECT_TRUE(commands.run(QString::fromLatin1(c.key))) << c.key;
        EXPECT_EQ(ran, QStringList{QString::fromLatin1(c.runs)}) << c.key;
    }
}

// Without an undo command there is no Undo button, without a rows index no
// row buttons; joined groups stand with no separator between them.
TEST(ToolbarEntryGroupsTest, OptionalButtonsAreLeftOutAndJoinedGroupsRunOn) {
    const auto none = [](int) {};
    EXPECT_EQ(keysOf(EditButtons({}, none, 0)),
              QString("cutBlue copyBlue pasteBlue deleteRed").split(' '));
    EXPECT_EQ(keysOf(ToolbarTable({JoinedGroups({EditButtons({}, none, 0), HelpButton({})}),
                                   PrintButtons(none, "Preview")})),
              QString("cutBlue copyBlue pasteBlue deleteRed help | print preview").split(' '));
    EXPECT_STREQ(PrintButtons(none, "Preview")[1].tip, "Preview");
    EXPECT_TRUE(ToolbarTable({}).empty());
}

// The row buttons show the live picture while the rows can be edited and
// the disabled one otherwise; other keys always show.
TEST(ToolbarEntryGroupsTest, TheRowButtonsShowOnePictureAtATime) {
    const struct {
        const char* key;
        bool rows;
        bool shown;
    } cases[] = {{"insertRow", true, true},
                 {"insertRow", false, false},
                 {"insertRowDisabled", true, false},
                 {"insertRowDisabled", false, true},
                 {"deleteRow", true, true},
                 {"deleteRowDisabled", false, true},
                 {"deleteRowDisabled", true, false},
                 {"cutBlue", false, true},
                 {"help", true, true}};
    for (const auto& c : cases)
        EXPECT_EQ(RowButtonShown(QString::fromLatin1(c.key), c.rows), c.shown)
            << c.key << " rows " << c.rows;
}

}  // namespace
