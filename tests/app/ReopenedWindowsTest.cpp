// The windows that a command opens once and shows again when it is chosen
// again: one the user minimized comes back as it was, in front.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <functional>

#include "screens/main/MainScreen.h"
#include "screens/main/UserLabelForm.h"
#include "system/ui/SystemPopUps.h"
#include "system/ui/SystemPopUpsWindow.h"
#include "ui/FrontWindows.h"
#include "support/StartedProgram.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

// Each check hands expectRestoredInFront two things: the command that opens a window and a way to
// look that window up again. The lookups differ (the front worksheet, the first top-level widget
// of a type, the pop-up of a kind), but the checks on the window found are the same.
class ReopenedWindowsTest : public StartedProgramTest {
protected:
    void TearDown() override {
        UnloadObjectPopUps();
        settle();
        StartedProgramTest::TearDown();
    }
    template <class T>
    static T* shownWindow() {
        // Takes the first top-level widget that casts to T, hidden ones included, so a window
        // closed earlier must be gone before the next lookup.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* t = qobject_cast<T*>(w))
                return t;
        }
        return nullptr;
    }
    static void settle() {
        QApplication::processEvents();
        // processEvents() does not deliver deferred deletions when called outside an event loop,
        // so they are sent here; the null receiver covers the objects of the whole thread.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Minimized (from a maximized window or not), then its command again.
    static void expectRestoredInFront(const std::function<void()>& command,
                                      const std::function<QWidget*()>& window) {
        command();
        settle();
        // The QPointer turns null if the command destroys the window, so a window deleted and made
        // anew fails the comparison below instead of leaving a dangling pointer.
        const QPointer<QWidget> first = window();
        ASSERT_NE(first, nullptr);
        for (const bool maximized : {false, true}) {
            SCOPED_TRACE(maximized ? "maximized before" : "normal before");
            // showMinimized() adds the minimized flag and keeps the maximized one, so the state
            // set here is what the command has to bring back. Setting it afresh also clears what
            // the previous pass left.
            first->setWindowState(maximized ? Qt::WindowMaximized : Qt::WindowNoState);
            first->showMinimized();
            ASSERT_TRUE(first->isMinimized());
            command();
            settle();
            ASSERT_EQ(window(), first.data()) << "the command opened another window";
            EXPECT_FALSE(first->isMinimized());
            EXPECT_TRUE(first->isVisible());
            EXPECT_EQ(first->isMaximized(), maximized);
            EXPECT_EQ(QApplication::activeWindow(), first.data());
        }
    }
};

TEST_F(ReopenedWindowsTest, AMinimizedWindowComesBackRestoredAndInFront) {
    ToolbarForm* form = start();
    ASSERT_NE(form, nullptr);
    form->selectTab(2);
    auto* main = qobject_cast<Velmoran*>(form->host->currentPage());
    ASSERT_NE(main, nullptr);
    Velmoran& w = *main;
    {
        SCOPED_TRACE("data entry template");
        expectRestoredInFront([&w] { w.table().rowButton(3)->click(); },
                              [] { return frontWorksheet(Screen::DataEntryTemplate); });
        // A failed ASSERT in the helper ends the helper alone and the test goes on, so the sheet
        // may be missing here.
        if (QWidget* sheet = frontWorksheet(Screen::DataEntryTemplate))
            sheet->close();
        settle();
    }
    {
        SCOPED_TRACE("operator worksheet");
        expectRestoredInFront([&w] { w.table().rowButton(7)->click(); },
                              [] { return frontWorksheet(Screen::OperatorAnalysisWorksheet); });
        if (QWidget* sheet = frontWorksheet(Screen::OperatorAnalysisWorksheet))
            sheet->close();
        settle();
    }
    {
        SCOPED_TRACE("user label form");
        QPushButton* button = w.table().rowButton(12);
        // The signal is emitted directly, standing in for a right click on the button; the point
        // is arbitrary.
        expectRestoredInFront([button] { emit button->customContextMenuRequested(QPoint(2, 2)); },
                              [] { return shownWindow<UserLabelForm>(); });
        if (auto* labels = shownWindow<UserLabelForm>())
            labels->reject();
        settle();
    }
    SCOPED_TRACE("user-defined worksheet");
    expectRestoredInFront([&w] { w.table().rowButton(12)->click(); },
                          [] { return OpenUserErrorWorksheet(); });
    UserErrorWorksheet* sheet = OpenUserErrorWorksheet();
    ASSERT_NE(sheet, nullptr);
    // Its View menu's pop-ups, each kept beside it.
    const ObjectPopUpKind* kinds[] = {&systemDiagramPopUpKind(), &systemEquationPopUpKind(),
                                      &errorEquationPopUpKind()};
    // The index picks both the menu item and the pop-up expected from it, so kinds must stay in
    // menu order: mnu_View_Item(1) has to open the system equation.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kinds[i]->windowName);
        QAction* item = sheet->findChild<QAction*>(QStringLiteral("mnu_View_Item(%1)").arg(i));
        ASSERT_NE(item, nullptr);
        expectRestoredInFront([item] { item->trigger(); },
                              [k = kinds[i]] { return openObjectPopUp(*k); });
    }
    // The streamed text is evaluated when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(ui_->messages().empty()) << ui_->messageTexts().front().toStdString();
}

}  // namespace
