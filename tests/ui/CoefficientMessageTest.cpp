#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include "model/Screens.h"
#include "platform/ui/SpreadGrid.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "ui/CoefficientMessage.h"

namespace {

class CoefficientMessageTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        session.CurrentScreen = Screen::MainScreen;
        session.CoefficientMessages.redim(20, 3);
    }
    void put(int slot, const QString& name, const QString& message) {
        session.CoefficientMessages.at(slot, 1) = QString::number(slot);
        session.CoefficientMessages.at(slot, 2) = name;
        session.CoefficientMessages.at(slot, 3) = message;
    }
    SpreadGrid* load() {
        form_ = std::make_unique<MessageForm>(MessageForm::partsOf(analysis, session));
        form_->Form_Load();
        form_->show();
        QApplication::processEvents();
        return form_->findChild<SpreadGrid*>("ss");
    }
    std::unique_ptr<MessageForm> form_;
};

TEST_F(CoefficientMessageTest, SlotsTwoAndFiveGiveTwoRowsAndThePluralCaption) {
    put(2, "Temperature", "The partial derivative could not be computed.");
    put(5, "Pressure", "Division by zero.");
    session.CoefficientMessages.at(7, 2) = "Ignored: no number";  // a slot is in use by its number
    SpreadGrid* ss = load();
    ASSERT_NE(ss, nullptr);
    EXPECT_EQ(ss->MaxRows(), 2);
    EXPECT_EQ(ss->cellText(1, 1), "2");
    EXPECT_EQ(ss->cellText(1, 2), "Temperature");
    EXPECT_EQ(ss->cellText(2, 2), "Pressure");
    EXPECT_EQ(ss->cellText(2, 3), "Division by zero.");
    EXPECT_EQ(form_->windowTitle(), "User Defined Error Partial Derivative Warnings");
    EXPECT_EQ(ss->rowBackColor(1), QColor(240, 240, 240));
    EXPECT_EQ(ss->rowBackColor(2), QColor(230, 230, 230));
    EXPECT_EQ(ss->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(CoefficientMessageTest, CaptionBySubjectAndCount) {
    struct Case {
        QString screen;
        QString label;
        int count;
        const char* caption;
    };
    analysis.system.SystemModuleTable.ModuleName[3] = "Amplifier";
    session.CurrentModule = 3;
    const Case cases[] = {
        {Screen::MainScreen, "Flow Model", 0, "Flow Model Partial Derivative Warnings"},
        {Screen::MainScreen, "  ", 2, "User Defined Error Partial Derivative Warnings"},
        {Screen::MainScreen, "Flow Model", 1, "Resistance Partial Derivative Warning"},
        {Screen::SystemModules, "Flow Model", 2, "Amplifier Partial Derivative Warnings"},
        {Screen::SystemGUI, "", 1, "Resistance Partial Derivative Warning"},
    };
    for (const Case& c : cases) {
        session.CoefficientMessages.redim(20, 3);
        if (c.count >= 1)
            put(5, "Resistance", "Overflow.");
        if (c.count >= 2)
            put(9, "Gain", "Overflow.");
        session.CurrentScreen = c.screen;
        analysis.root.UserWorksheetLabels[2] = c.label;
        EXPECT_EQ(coefficientMessageCaption(coefficientMessageLines(session),
                                            coefficientMessageSubject(analysis, session)),
                  c.caption);
    }
    // An erased table shows no lines under the plural caption.
    session.CoefficientMessages.erase();
    session.CurrentScreen = Screen::MainScreen;
    analysis.root.UserWorksheetLabels[2] = "Flow Model";
    SpreadGrid* ss = load();
    EXPECT_EQ(ss->MaxRows(), 0);
    EXPECT_EQ(form_->windowTitle(), "Flow Model Partial Derivative Warnings");
}

TEST_F(CoefficientMessageTest, SixteenMessagesShowFifteenRowsAndScroll) {
    for (int slot = 1; slot <= 16; ++slot)
        put(slot, QString("x%1").arg(slot), "Overflow.");
    SpreadGrid* ss = load();
    EXPECT_EQ(ss->MaxRows(), 16);
    EXPECT_EQ(ss->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(ss->rowAt(ss->viewport()->height() - 1), 14);  // row 15 is the last in view
    EXPECT_GT(ss->verticalScrollBar()->maximum(), 0);
}

TEST_F(CoefficientMessageTest, AMessageOfSeveralLinesGetsARowAsHighAsItsText) {
    put(1, "a", "One line.");
    put(2, "b", "First line.\nSecond line.\nThird line.");
    SpreadGrid* ss = load();
    EXPECT_GE(ss->RowHeight(2), 3 * ss->fontMetrics().lineSpacing());
    EXPECT_LT(ss->RowHeight(1), 2 * ss->fontMetrics().lineSpacing());
}

TEST_F(CoefficientMessageTest, ShownOnlyWhenPendingAndNotHeld) {
    put(2, "Temperature", "Overflow.");
    struct Case {
        bool pending, held, shown;
    };
    for (const Case& c : {Case{false, false, false}, Case{true, true, false},
                          Case{false, true, false}, Case{true, false, true}}) {
        session.CoefficientMessagesPending = c.pending;
        session.CoefficientMessagesHeld = c.held;
        QString seen;
        QTimer::singleShot(0, [&] {
            if (auto* w = QApplication::activeModalWidget()) {
                seen = w->objectName();
                w->findChild<QPushButton*>("cmdOK")->click();
            }
        });
        ShowCoefficientMessages(analysis, session);
        QApplication::processEvents();
        EXPECT_EQ(seen, c.shown ? "MessageForm" : "") << c.pending << c.held;
    }
}

TEST_F(CoefficientMessageTest, HelpOpensTopicAndKeepsTheWindow) {
    put(2, "Temperature", "Overflow.");
    load();
    form_->findChild<QPushButton*>("cmdHelp")->click();
    EXPECT_TRUE(form_->isVisible());
    ASSERT_EQ(ui_->prompts.size(), 1u);
    form_->findChild<QPushButton*>("cmdOK")->click();
    EXPECT_FALSE(form_->isVisible());
}

TEST_F(CoefficientMessageTest, Screenshot) {
    put(2, "Temperature", "The partial derivative could not be computed: division by zero.");
    put(5, "Pressure", "Overflow in the coefficient equation.\nCheck the equation's terms.");
    load();
    const QImage shot = form_->grab().toImage();
    expectShowsWindow(*form_, shot);
    saveScreenshot(shot, "coefficient-messages.png");
}

}  // namespace
