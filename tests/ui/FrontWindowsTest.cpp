/*
 * Puts worksheet windows in front of a main window and checks when its tab strip is hidden and
 * comes back, which worksheet is found under a name, and how closing the main window is passed on
 * to the worksheet. Each worksheet is registered with a name, a flag for hiding the strip and a
 * callback for the close request. The strip follows the worksheets through queued events, so the
 * tests call settle() after opening, closing or deleting one, before they look at the strip.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTabBar>
#include <QWidget>

#include "app/ToolbarForm.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "ui/FrontWindows.h"

namespace {

class FrontWindowsTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        QDir().mkpath(settings.HomeFolder + "/Temp");
        form_ = new ToolbarForm(groups_, servicesOver(groups_));
        form_->Form_Load();
        form_->resize(1280, 800);
        form_->show();
        tabs_ = form_->findChild<QTabBar*>("IndexTab");
    }
    void TearDown() override {
        // The form goes first, in the reverse order of SetUp, while the base it was built on still
        // stands.
        delete form_;
        ShellTest::TearDown();
    }
    // Lets the queued look at the worksheets run.
    static void settle() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    ToolbarForm* form_ = nullptr;
    QTabBar* tabs_ = nullptr;
};

TEST_F(FrontWindowsTest, WorksheetStandsInFrontAndTheTabStripComesBackWhenTheLastOneCloses) {
    auto* bias = new QWidget();
    auto* entry = new QWidget();
    showInFront(bias, {"ToleranceOffsetWorksheet", true, {}});
    settle();
    // The worksheet gets the main window as its parent and yet stays a window of its own.
    EXPECT_TRUE(bias->isWindow());
    EXPECT_EQ(bias->parentWidget(), form_);
    EXPECT_FALSE(tabs_->isVisible());

    showInFront(entry, {"DataEntryTemplate", true, {}});
    bias->close();
    settle();
    EXPECT_FALSE(tabs_->isVisible()) << "another open worksheet still hides the strip";
    EXPECT_EQ(frontWorksheet("ToleranceOffsetWorksheet"), nullptr);
    EXPECT_EQ(frontWorksheet("DataEntryTemplate"), entry);

    // Deleting a worksheet that was never closed must release the strip just as closing does.
    delete entry;
    settle();
    EXPECT_TRUE(tabs_->isVisible());
    // Closing only hid this widget, so the object still has to be deleted.
    delete bias;
}

TEST_F(FrontWindowsTest, ClosingTheMainWindowAsksTheWorksheetInFrontAndIsRefused) {
    auto* sheet = new QWidget();
    int asked = 0;
    showInFront(sheet, {"ToleranceOffsetWorksheet", true, [&] {
                            ++asked;
                            sheet->close();
                        }});
    // The worksheet to ask is found through the current screen, so this has to match the name
    // given to showInFront.
    session.CurrentScreen = "ToleranceOffsetWorksheet";
    // The callback closes the sheet, yet this attempt to close the main window is still refused.
    EXPECT_FALSE(form_->QueryUnload(true));
    EXPECT_EQ(asked, 1);
    settle();
    EXPECT_TRUE(tabs_->isVisible());
    // With nobody in front under that name the close is refused silently.
    EXPECT_FALSE(form_->QueryUnload(true));
    EXPECT_EQ(asked, 1);
    delete sheet;
}

TEST_F(FrontWindowsTest, AModalWindowThatEndsLeavesTheStripToTheWorksheetsStillOpen) {
    auto* sheet = new QWidget();
    showInFront(sheet, {"ToleranceOffsetWorksheet", true, {}});
    holdScreenTabHidden(true);  // a modal plot over the worksheet
    holdScreenTabHidden(false);
    settle();
    // The plot's hold has been released, but the open sheet keeps the strip hidden by itself.
    EXPECT_FALSE(tabs_->isVisible());
    delete sheet;
    settle();
    EXPECT_TRUE(tabs_->isVisible());
    // Unbalanced releases change nothing.
    holdScreenTabHidden(false);
    // The surplus release must not be saved up: this hold hides the strip at once, and a single
    // release shows it again. No settle() is needed, as these calls act directly.
    holdScreenTabHidden(true);
    EXPECT_FALSE(tabs_->isVisible());
    holdScreenTabHidden(false);
    EXPECT_TRUE(tabs_->isVisible());
}

TEST_F(FrontWindowsTest, AWorksheetThatKeepsTheTabStripLeavesItShown) {
    auto* plot = new QWidget();
    // The false is the flag that is true in the tests above, where the worksheet hides the strip.
    showInFront(plot, {"ParameterPlot", false, {}});
    settle();
    EXPECT_TRUE(tabs_->isVisible());
    delete plot;
}

}  // namespace
