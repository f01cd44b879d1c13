// The toolbars of the two instrument database windows and what each key runs.
#include <gtest/gtest.h>

#include "data/DatabaseToolbars.h"

namespace {

// An empty key becomes "|", so the joined text shows where each keyless entry sits and a group
// boundary that moves fails the test as surely as a button that does.
QStringList keys(const QList<DatabaseToolbarButton>& buttons) {
    QStringList out;
    for (const DatabaseToolbarButton& b : buttons)
        out << (b.key.isEmpty() ? QStringLiteral("|") : b.key);
    return out;
}

// The worksheet bar depends on its argument: "enterCurrent" is there for true and gone for false,
// so the full order is compared with true.
TEST(DatabaseToolbars, ButtonsInOrder) {
    EXPECT_EQ(keys(browserToolbarButtons()).join(' '),
              "return | select | newBlue openBlue saveAsBlue | sort | item parameter | run "
              "spreadsheet calculator | help");
    EXPECT_EQ(keys(worksheetToolbarButtons(true)).join(' '),
              "return | select | newBlue openBlue saveAsBlue | add deleteRed update | clear undo "
              "enterCurrent | sort | import parameter | run spreadsheet calculator | help");
    EXPECT_FALSE(keys(worksheetToolbarButtons(false)).contains("enterCurrent"));
}

TEST(DatabaseToolbars, EachKeyRunsItsMenuEntry) {
    using M = DatabaseMenu;
    // An empty {} is the command expected for a key that the window does not know, such as "item"
    // in the worksheet. "parameter" is entry 1 of Update in the browser but entry 0 in the
    // worksheet, so the two lookups are not interchangeable.
    const struct {
        const char* key;
        DatabaseMenuCommand browser, worksheet;
    } cases[] = {
        {"return", {M::Exit, 0}, {M::Exit, 0}},
        {"select", {M::Exit, 1}, {M::Exit, 1}},
        {"saveAsBlue", {M::Database, 2}, {M::Database, 2}},
        {"item", {M::Update, 0}, {}},
        {"parameter", {M::Update, 1}, {M::Update, 0}},
        {"update", {}, {M::Edit, 0}},
        {"undo", {}, {M::Edit, 7}},
        {"enterCurrent", {}, {M::Edit, 4}},
        {"import", {}, {M::Import, 0}},
        {"calculator", {M::Run, 2}, {M::Run, 2}},
        {"help", {M::Help, 0}, {M::Help, 0}},
        {"Help", {}, {}},  // keys are compared exactly
        {"", {}, {}},
    };
    // EXPECT lets the loop go on after a mismatch, and the streamed key tells which case failed.
    for (const auto& c : cases) {
        EXPECT_EQ(browserToolbarCommand(c.key), c.browser) << c.key;
        EXPECT_EQ(worksheetToolbarCommand(c.key), c.worksheet) << c.key;
    }
}

}  // namespace
