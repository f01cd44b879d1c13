/*
 * Checks the menus of the main screen window on a freshly reset analysis: the titles in the bar,
 * and the items found by control name and index. Each test calls open(), which resets the analysis
 * and builds a window over the fixture's window groups and services. The window is not shown,
 * since captions, shortcuts and lookups are read straight from its actions. TearDown destroys the
 * window before the shared resources are unloaded and the base fixture is taken down.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <memory>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "screens/main/MainScreen.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "ui/SharedResources.h"

namespace {

class MainScreenMenusTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
    }
    void TearDown() override {
        window_.reset();
        SharedResources::unload();
        ShellTest::TearDown();
    }
    Velmoran& open() {
        ResetAnalysis(analysis, session, settings);
        window_ =
            std::make_unique<Velmoran>(*mainScreenByNumber(3), groups_, servicesOver(groups_));
        return *window_;
    }
    std::unique_ptr<Velmoran> window_;
};

TEST_F(MainScreenMenusTest, TheMenuBarCarriesElevenMenusInOrder) {
    Velmoran& w = open();
    QStringList titles;
    for (QAction* a : w.MenuBar->actions())
        titles << a->text();
    EXPECT_EQ(titles,
              (QStringList{"&File", "&Edit", "Forma&t", "Too&ls", "&Startup Screen", "&View",
                           "Co&mbined Uncertainty", "&Run", "&Notes", "&Go To", "&Help"}));
}

TEST_F(MainScreenMenusTest, ItemsAreFoundByControlNameAndIndex) {
    Velmoran& w = open();
    struct Row {
        const char* name;
        int index;
        const char* caption;
    };
    const Row rows[] = {
        {"mnu_File_Action", 4, "Save Analysis &As..."},
        {"mnu_Print", 2, "Pre&view Summary Report"},
        {"mnu_ReportOptions", 2, "&Nomenclature"},
        {"mnu_File_List", 3, "&3 - File 3"},
        {"mnu_Exit", -1, "E&xit"},
        {"mnu_Edit_Action", 6, "Update U&nits"},
        {"mnu_SUCombo_Option", 1, "&Exclude Subject Parameter Bias Uncertainty"},
        // Every item has its letter.
        {"mnu_Uncertainty_Options", 0, "&Measurement Process Uncertainty"},
        {"mnu_Uncertainty_Options", 1, "&SMPC Bias Uncertainty"},
        {"mnu_Setup_Start", 6, "System Model GUI"},
        {"mnu_Window_Action", 7, "System &GUI"},
        {"mnu_Help_Action", 12, "&About Velmoran..."},
        {"mnu_Notes", -1, "&Notes"},
    };
    for (const Row& r : rows) {
        QAction* a = w.menuItem(QString::fromLatin1(r.name), r.index);
        // Ends the test at a failed lookup, before a->text() would dereference null, and names the
        // row that failed.
        ASSERT_NE(a, nullptr) << r.name << " " << r.index;
        EXPECT_EQ(a->text(), QString::fromLatin1(r.caption));
    }
    // Separators take up an index too: 5 is the line, and the item after it, Update Units, is 6 in
    // the table above.
    EXPECT_TRUE(w.menuItem(QStringLiteral("mnu_Edit_Action"), 5)->isSeparator());
    EXPECT_EQ(w.menuItem(QStringLiteral("mnu_Edit_Action"), 1)->shortcut(),
              QKeySequence(QStringLiteral("Ctrl+X")));
    // An index that has no item gives null, not a neighbouring item.
    EXPECT_EQ(w.menuItem(QStringLiteral("mnu_Print"), 4), nullptr);
    ASSERT_NE(w.menuNamed(QStringLiteral("mnu_SetReptOptions")), nullptr);
}

}  // namespace
