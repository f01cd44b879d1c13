// The functions navigator: choosing an item selects the main screen's list
// item, it steps back while the command's window is open, and closing it by
// the user ends NavigatorOpen.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMenuBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include "screens/ScreenFunctions.h"
#include "screens/main/MainScreenFixture.h"
#include "support/Screenshots.h"
#include "support/SeamSpy.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "tools/OptionsDialog.h"
#include "ui/FrontWindows.h"
#include "worksheets/computation/DataReductionWorksheet.h"

namespace {

class ScreenFunctionsTest : public MainScreenFixture {
protected:
    WindowBindingsOf bindings_{session, settings};
    void TearDown() override {
        UnloadScreenFunctions();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainScreenFixture::TearDown();
    }
    // The main screen with the navigator opened from its Help menu.
    ScreenFunctions& openNavigator() {
        ResetAnalysis(analysis, session, settings);
        Velmoran& w = openScreen();
        w.show();
        session.NavigatorTab = 3;
        trigger(w, "mnu_Help_Action", 10);
        ScreenFunctions* nav = ScreenFunctions::instance();
        EXPECT_NE(nav, nullptr);
        // Without a window system the activation may not come by itself.
        nav->Form_Activate();
        return *nav;
    }
    void choose(QTreeWidget* list, int n) {
        QTreeWidgetItem* item = list->topLevelItem(n);
        ASSERT_NE(item, nullptr);
        list->setCurrentItem(item);
        emit list->itemClicked(item, 0);
    }
    static bool onTop(QWidget* w) { return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint); }
};

TEST_F(ScreenFunctionsTest, OpensOnTopOnTheProcessErrorSources) {
    ScreenFunctions& nav = openNavigator();
    EXPECT_TRUE(session.NavigatorOpen);
    EXPECT_EQ(session.NavigatorTab, 0);
    EXPECT_TRUE(nav.isVisible());
    EXPECT_TRUE(onTop(&nav));
    EXPECT_EQ(nav.windowTitle(), "Main Screen Functions Navigator - Select the Item of Interest");
    EXPECT_EQ(nav.tab_Functions->currentIndex(), 0);
    EXPECT_EQ(nav.tab_Functions->tabText(0), "    Process Error Sources    ");
    EXPECT_EQ(nav.tab_Functions->widget(0), nav.pnl_List_Functions[4]);
    EXPECT_EQ(nav.List_Screen_UN->topLevelItem(10)->text(1),
              "Estimate the uncertainty due to stress response.");
}

TEST_F(ScreenFunctionsTest, EveryTabShowsItsWholeCaption) {
    for (int width : {1280, 1920}) {
        SCOPED_TRACE(width);
        session.ScreenScaleX = width / 1024.0;
        session.ScreenScaleY = (width == 1280 ? 800 : 1080) / 768.0;
        ScreenFunctions& nav = openNavigator();
        QApplication::processEvents();
        QTabBar* bar = nav.tab_Functions->tabBar();
        const QFontMetrics fm(bar->font());
        for (int i = 0; i < bar->count(); ++i) {
            SCOPED_TRACE(bar->tabText(i).toStdString());
            const QRect tab = bar->tabRect(i);
            EXPECT_TRUE(bar->rect().contains(tab));
            EXPECT_GE(tab.width(), fm.horizontalAdvance(bar->tabText(i)));
        }
        saveScreenshot(nav.grab().toImage(), QStringLiteral("navigator_%1.png").arg(width));
        UnloadScreenFunctions();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ScreenFunctionsTest, AnItemHidesItUntilTheWorksheetCloses) {
    ScreenFunctions& nav = openNavigator();
    bool hiddenWhileOpen = false;
    int seen = 0;
    whenModalOpens<DataReductionWorksheet>([&](DataReductionWorksheet* d) {
        ++seen;
        hiddenWhileOpen = !nav.isVisible();
        d->mnu_Exit_Click(2);
    });
    choose(nav.List_Screen_UN, 8);  // the computation row, row 9, a modal worksheet
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_TRUE(hiddenWhileOpen);
    EXPECT_TRUE(nav.isVisible());
    EXPECT_TRUE(onTop(&nav));
}

TEST_F(ScreenFunctionsTest, ARefusedSampleBringsItBackOnTop) {
    ScreenFunctions& nav = openNavigator();
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("MTE");
    bool hiddenWhileOpen = false;
    ui_->duringMessage = [&] { hiddenWhileOpen = !nav.isVisible(); };
    choose(nav.List_Screen_UN, 2);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Not available with the MTE measurement configuration.");
    EXPECT_TRUE(hiddenWhileOpen);
    EXPECT_TRUE(nav.isVisible());
    EXPECT_TRUE(onTop(&nav));
}

TEST_F(ScreenFunctionsTest, UpdateUnitsOnTheDatabaseTabIsTheExternalInterfacesItem) {
    ScreenFunctions& nav = openNavigator();
    choose(nav.List_Screen_DB, 1);
    const auto viaDatabase = ui_->messageTexts();
    ui_->prompts.clear();
    choose(nav.List_Screen_EX, 4);
    EXPECT_EQ(ui_->messageTexts(), viaDatabase);
    EXPECT_EQ(Velmoran::instance()->findChild<QListWidget*>(QStringLiteral("List_Screen_EX"))->currentRow(), -1);
    EXPECT_TRUE(onTop(&nav));
}

TEST_F(ScreenFunctionsTest, ASetupItemRunsEachTimeItIsChosen) {
    SeamSpy options(setOptionsDialog);
    ScreenFunctions& nav = openNavigator();
    choose(nav.List_Screen_Setup, 2);
    choose(nav.List_Screen_Setup, 2);
    EXPECT_EQ(options.opened, 2);
    EXPECT_EQ(session.OptionsTabIndex, 2);
}

TEST_F(ScreenFunctionsTest, ClosingByTheUserEndsItsSessionClosingByCodeDoesNot) {
    {
        ScreenFunctions& nav = openNavigator();
        nav.close();  // the close box
        EXPECT_FALSE(session.NavigatorOpen);
    }
    {
        ScreenFunctions& nav = openNavigator();
        QAction* close = nav.menuBar->findChild<QAction*>(QStringLiteral("mnu"));
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(close->text(), "&Close");
        close->trigger();
        EXPECT_FALSE(session.NavigatorOpen);
        EXPECT_EQ(ScreenFunctions::instance(), nullptr);
        // A worksheet closing later brings nothing back.
        NavigatorComeBack(session);
        EXPECT_EQ(ScreenFunctions::instance(), nullptr);
    }
    {
        openNavigator();
        UnloadScreenFunctions();
        EXPECT_TRUE(session.NavigatorOpen);
    }
}

TEST_F(ScreenFunctionsTest, ShownAgainWhileOpenItSkipsItsActivation) {
    openNavigator();
    trigger(*window_, "mnu_Help_Action", 10);
    ScreenFunctions* again = ScreenFunctions::instance();
    ASSERT_NE(again, nullptr);
    again->Form_Activate();  // NavigatorOpen is still set: nothing happens
    EXPECT_TRUE(session.NavigatorOpen);
    EXPECT_FALSE(onTop(again));
}

}  // namespace
