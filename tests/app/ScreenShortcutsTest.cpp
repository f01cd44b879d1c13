// The keys a screen's menus show work as soon as the screen is in front,
// however it came there: at start and after a click on its tab.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <utility>

#include "app/ToolbarForm.h"
#include "support/ContextHelpKeys.h"
#include "support/StartedProgram.h"
#include "support/WidgetDriving.h"
#include "ui/MainScreenPage.h"

namespace {

class ScreenShortcutsTest : public StartedProgramTest {
protected:
    // Presses key where the window system delivers it (the focus widget of
    // the active window); whether an action of the screen in front ran.
    static bool screenTakesKey(ToolbarForm* form, const QKeySequence& key) {
        QApplication::setActiveWindow(form);
        MainScreenPage* page = form->host->currentPage();
        if (!page)
            return false;
        int runs = 0;
        QList<QMetaObject::Connection> watched;
        for (QAction* a : page->findChildren<QAction*>())
            if (a->shortcuts().contains(key))
                watched << QObject::connect(a, &QAction::triggered, [&runs] { ++runs; });
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : form;
        const QKeyCombination c = key[0];
        qt_sendShortcutOverrideEvent(target, 0, c.key(), c.keyboardModifiers());
        for (const auto& w : watched)
            QObject::disconnect(w);
        return runs == 1;
    }
    static void clickTab(QTabBar* tabs, int index) {
        const QPointF at = tabs->tabRect(index).center();
        const QPointF global = tabs->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(tabs, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(tabs, &release);
        QApplication::processEvents();
    }
};

TEST_F(ScreenShortcutsTest, KeysWorkAtStartAndAfterATabClick) {
    ToolbarForm* form = start();
    ASSERT_NE(form, nullptr);
    form->show();
    EXPECT_TRUE(screenTakesKey(form, QKeySequence(Qt::Key_F1))) << "at start";
    // Subject template, main screen, measuring template: F1 opens the
    // screen's own page.
    for (const auto [tab, page] : {std::pair{3, 158}, {2, 93}, {4, 158}}) {
        SCOPED_TRACE(tab);
        clickTab(form->IndexTab, tab);
        ASSERT_EQ(form->IndexTab->currentIndex(), tab);
        ui_->prompts.clear();
        delete HelpWindow::instance();
        QApplication::setActiveWindow(form);
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : form;
        EXPECT_FALSE(pressF1(focus));
        EXPECT_EQ(lastHelpPage(ui_->prompts), page);
        EXPECT_TRUE(screenTakesKey(form, QKeySequence(QKeySequence::Open)));
    }
}

}  // namespace
