/*
 * Checks the life of the user-defined error worksheet: pressing the button in row 12 opens it, a
 * second press reuses it, and its menu or a new analysis closes it. A closed worksheet goes away
 * only when deferred deletions are delivered, so the tests send those events before asking for it
 * again.
 */
#include <gtest/gtest.h>

#include <QApplication>

#include "document/AnalysisDefaults.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "screens/main/MainScreenFixture.h"
#include "support/ServicesUnderTest.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

using MainScreenUserWorksheetTest = MainScreenFixture;

TEST_F(MainScreenUserWorksheetTest, RowTwelveOpensTheUserDefinedWorksheet) {
    ResetAnalysis(analysis, session, settings);
    Velmoran& w = openScreen();
    w.show();
    w.table().SS_ButtonClicked(1, 12);
    UserErrorWorksheet* sheet = OpenUserErrorWorksheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(ui_->messageTexts().empty()) << "no placeholder message";
    EXPECT_EQ(session.CurrentScreen, Screen::UserErrorWorksheet);
    // A second press brings the open one to the front.
    w.table().SS_ButtonClicked(1, 12);
    EXPECT_EQ(OpenUserErrorWorksheet(), sheet);
    sheet->mnu_Click(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenUserErrorWorksheet(), nullptr);
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
}

TEST_F(MainScreenUserWorksheetTest, ANewAnalysisClosesTheOpenWorksheet) {
    ResetAnalysis(analysis, session, settings);
    ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    // Asked from the worksheet itself, it stays.
    ASSERT_TRUE(NewAnalysis(analysis, session, settings));
    EXPECT_NE(OpenUserErrorWorksheet(), nullptr);
    // NewAnalysis decides by the current screen: with the worksheet current it stays open, and
    // with the main screen current it is closed. Only this assignment differs between the two
    // calls.
    session.CurrentScreen = Screen::MainScreen;
    ASSERT_TRUE(NewAnalysis(analysis, session, settings));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(OpenUserErrorWorksheet(), nullptr);
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
}

}  // namespace
