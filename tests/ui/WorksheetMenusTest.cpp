// The shared Run menu: its names, captions and separator as each window asks
// for them, and the index every item hands to the window's handler.
#include "ui/WorksheetMenus.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>
#include <array>
#include <ostream>
#include <vector>

namespace {

// Builds the Run menu with addRunMenu for a table of layouts, triggers its items and compares what
// reaches the handler with the numbers expected. Two plain tests then cover addRunItems on a menu
// that already has entries and addMenuCommand on a bar. A RunMenuCase holds a layout and what it
// must yield, so a further layout needs only a further row in the instantiation. Entries are
// checked by position, with the separator at 3 and the options item at 4. That position is not the
// index handed on, which a layout may set apart, as in {0, 1, 2, 6}.
struct RunMenuCase {
    const char* label;
    RunMenuLayout layout;
    std::vector<QString> names;  // the five entries', the separator's third
    QString externalCaption;
    QString optionsCaption;
    std::vector<int> handed;  // what the four items hand on, in menu order
    // True where the layout gives the separator an index, 3 in the table, so that keep[3] holds
    // it; otherwise that slot must stay null.
    bool separatorKept;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the label for a failing
// case instead of the bytes of the struct.
void PrintTo(const RunMenuCase& c, std::ostream* os) {
    *os << c.label;
}

class RunMenuTest : public ::testing::TestWithParam<RunMenuCase> {};

TEST_P(RunMenuTest, BuildsTheEntriesAndHandsEachItemsIndex) {
    const RunMenuCase& c = GetParam();
    QWidget window;
    auto* bar = new QMenuBar(&window);
    std::vector<int> handed;
    // The braces start all five slots as null, so a slot that the builder leaves alone compares
    // equal to nullptr at the end.
    std::array<QAction*, 5> keep{};
    QMenu* run = addRunMenu(
        bar, c.layout, &window, [&](int i) { handed.push_back(i); }, keep);

    EXPECT_EQ(bar->actions().value(0), run->menuAction());
    EXPECT_EQ(run->title(), "&Run");
    EXPECT_EQ(run->objectName(), c.layout.menu);
    const QList<QAction*> entries = run->actions();
    // Fatal on purpose: the checks below read entries[0] to entries[4], which a shorter list would
    // not have.
    ASSERT_EQ(entries.size(), 5);
    std::vector<QString> names;
    for (QAction* a : entries)
        names.push_back(a->objectName());
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(entries[0]->text(), c.externalCaption);
    EXPECT_EQ(entries[1]->text(), "&Spreadsheet");
    EXPECT_EQ(entries[2]->text(), "&Calculator");
    EXPECT_TRUE(entries[3]->isSeparator());
    EXPECT_EQ(entries[4]->text(), c.optionsCaption);

    for (QAction* a : entries)
        if (!a->isSeparator())
            a->trigger();
    EXPECT_EQ(handed, c.handed);
    // Each item is kept at the index it hands on; an index past the array is not kept.
    const int placeOfItem[] = {0, 1, 2, 4};
    // With {0, 1, 2, 6} the last item hands on 6, which is not below the 5 slots, so nothing is
    // compared; with {0, 1, 2, 4} it must sit in keep[4].
    for (std::size_t k = 0; k < 4; ++k) {
        const auto index = std::size_t(c.handed[k]);
        if (index < keep.size()) {
            EXPECT_EQ(keep[index], entries[placeOfItem[k]]);
        }
    }
    EXPECT_EQ(keep[3], c.separatorKept ? entries[3] : nullptr);
}

const QString kExternal = QStringLiteral("&External Application");
const QString kOptions = QStringLiteral("Run &Options");

// The label becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores. The last row's empty layout pins the defaults: no names, the usual captions,
// indices 0, 1, 2, 4.
INSTANTIATE_TEST_SUITE_P(
    Windows, RunMenuTest,
    ::testing::Values(
        RunMenuCase{"NamedItemsUnnamedSeparator",
                    {.menu = "mnu_Run", .item = "mnu_Run_Action(%1)"},
                    {"mnu_Run_Action(0)", "mnu_Run_Action(1)", "mnu_Run_Action(2)", "",
                     "mnu_Run_Action(4)"},
                    kExternal,
                    kOptions,
                    {0, 1, 2, 4},
                    false},
        RunMenuCase{"OptionsAtIndexSix",
                    {.menu = "mnu_RunList", .item = "mnu_Run(%1)", .indices = {0, 1, 2, 6}},
                    {"mnu_Run(0)", "mnu_Run(1)", "mnu_Run(2)", "", "mnu_Run(6)"},
                    kExternal,
                    kOptions,
                    {0, 1, 2, 6},
                    false},
        RunMenuCase{"NamedSeparatorAndOwnCaptions",
                    {.menu = "mnu_Run",
                     .item = "mnu_Run_External_%1",
                     .separator = 3,
                     .externalCaption = "E&xternal Application",
                     .optionsCaption = "&Run Options"},
                    {"mnu_Run_External_0", "mnu_Run_External_1", "mnu_Run_External_2",
                     "mnu_Run_External_3", "mnu_Run_External_4"},
                    "E&xternal Application",
                    "&Run Options",
                    {0, 1, 2, 4},
                    true},
        RunMenuCase{
            "NothingNamed", {}, {"", "", "", "", ""}, kExternal, kOptions, {0, 1, 2, 4}, false}),
    [](const ::testing::TestParamInfo<RunMenuCase>& info) { return info.param.label; });

TEST(WorksheetMenusTest, RunItemsFollowTheMenusOwnEntries) {
    QWidget window;
    QMenu menu(&window);
    QAction* own = menu.addAction(QStringLiteral("Coverage &Factor Calculator"));
    menu.addSeparator();
    // No item hands on -1, so a handler that never ran fails the last check.
    int handed = -1;
    addRunItems(&menu, {.item = QStringLiteral("mnu_Run_Action(%1)")}, &window,
                [&](int i) { handed = i; });
    const QList<QAction*> entries = menu.actions();
    ASSERT_EQ(entries.size(), 7);
    EXPECT_EQ(entries[0], own);
    EXPECT_EQ(entries[2]->objectName(), "mnu_Run_Action(0)");
    EXPECT_TRUE(entries[5]->isSeparator());
    // The options item is seventh in this menu, yet it hands on 4: the index counts the Run items,
    // not the menu's own entries before them.
    entries[6]->trigger();
    EXPECT_EQ(handed, 4);
}

TEST(WorksheetMenusTest, AMenuCommandIsANamedItemOfTheBar) {
    QWidget window;
    auto* bar = new QMenuBar(&window);
    int runs = 0;
    QAction* notes = addMenuCommand(bar, QStringLiteral("mnu_Notes"), QStringLiteral("&Notes"),
                                    &window, [&] { ++runs; });
    // Comparing whole lists checks the count too: the command is the bar's one action.
    EXPECT_EQ(bar->actions(), QList<QAction*>{notes});
    EXPECT_EQ(notes->objectName(), "mnu_Notes");
    EXPECT_EQ(notes->text(), "&Notes");
    EXPECT_EQ(notes->menu(), nullptr);
    notes->trigger();
    EXPECT_EQ(runs, 1);
}

}  // namespace
