// The main screen's activation: gated by the load and by a returning
// worksheet, otherwise a fresh layout from the screen metrics.
#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <cmath>

#include "screens/main/MainScreenFixture.h"
#include "support/Screenshots.h"
#include "support/WindowBindings.h"

namespace {

class MainScreenActivationTest : public MainScreenFixture {
protected:
    // The reset comes before the screen is opened, so each screen starts from a fresh analysis.
    Velmoran& open() {
        ResetAnalysis(analysis, session, settings);
        return openScreen();
    }
    WindowBindingsOf bindings_{session, settings};
};

// The pair of indexes shows whether an activation ran: a full one sets it back to 0 and 1, a
// skipped one leaves 3 and 4.
TEST_F(MainScreenActivationTest, AReturningWorksheetSkipsOneActivation) {
    Velmoran& w = open();
    session.CorrelationPairIndex = {3, 4};
    session.SkipNextActivate = true;
    w.Form_Activate();
    EXPECT_FALSE(session.SkipNextActivate);
    EXPECT_EQ(session.CorrelationPairIndex, (IntegerPair{3, 4}));
    // The skip flag is already used up here, so only the loading flag can hold this activation
    // back.
    w.FormLoading = true;
    w.Form_Activate();
    EXPECT_EQ(session.CorrelationPairIndex, (IntegerPair{3, 4}));
    w.FormLoading = false;
    w.Form_Activate();
    EXPECT_EQ(session.CorrelationPairIndex, (IntegerPair{0, 1}));
}

TEST_F(MainScreenActivationTest, TheLayoutAtTwoScreenSizes) {
    struct Case {
        int width, height;
        int panelFont;
        bool boldRowButtons;
    };
    // The panel font grows with the screen but not below 7 points: 1600 wide is a scale of 1.5625
    // and gives 10, while 800 wide is 0.78 and still gives 7. Only the smallest size loses the
    // bold buttons.
    const Case cases[] = {{1024, 768, 7, true}, {1600, 1200, 10, true}, {800, 600, 7, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The scales are relative to 1024 by 768 and must be set before the screen is opened and
        // activated, as the layout is computed from them.
        session.ScreenScaleX = c.width / 1024.0;
        session.ScreenScaleY = c.height / 768.0;
        Velmoran& w = open();
        w.resize(c.width, c.height - 60);
        w.show();
        w.Form_Activate();
        EXPECT_EQ(w.PanelFontSize, c.panelFont);
        EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("pnl_Lbl(0)"))->font().pointSize(), c.panelFont);
        EXPECT_EQ(w.table().rowButton(1)->font().bold(), c.boldRowButtons);
        // The two columns of the function lists end together.
        named(w, "pnl_List_Screens")->show();
        // A second activation lays out the lists now that their panel is shown.
        w.Form_Activate();
        const QRect left = named<QFrame>(w, "pnl_List_Functions(3)")->geometry();
        const QRect right = named<QFrame>(w, "pnl_List_Functions(4)")->geometry();
        EXPECT_EQ(left.bottom(), right.bottom());
        EXPECT_GT(named<QFrame>(w, "pnl_List_Functions(1)")->x(), named<QFrame>(w, "pnl_List_Functions(0)")->x());
        EXPECT_EQ(named(w, "pnl_List_Screens")->x(), 0);
        // Every item of the longest list is in sight.
        QListWidget* un = named<QListWidget>(w, "List_Screen_UN");
        // The height must hold the row height times the number of items, or the last ones would
        // need scrolling.
        EXPECT_GE(un->height(), un->count() * un->sizeHintForRow(0));
        saveScreenshot(w.grab().toImage(), QStringLiteral("main_screen_lists_%1.png").arg(c.width));
        named(w, "pnl_List_Screens")->hide();
        saveScreenshot(w.grab().toImage(), QStringLiteral("main_screen_%1.png").arg(c.width));
    }
}

// WCAG 2 relative luminance and contrast ratio.
double luminance(const QColor& c) {
    // Undoes the sRGB curve: small values are linear, the others follow a power.
    auto channel = [](double v) {
        v /= 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}
double contrast(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // The lighter colour goes on top, so the order of the arguments doesn't matter; black and
    // white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(MainScreenActivationTest, EveryHeadingIsReadableOnItsBackground) {
    session.ScreenScaleX = 1280 / 1024.0;
    session.ScreenScaleY = 800 / 768.0;
    Velmoran& w = open();
    w.show();
    w.Form_Activate();
    EXPECT_NEAR(contrast(Qt::black, Qt::white), 21.0, 1e-9);  // the scale's top
    for (QLabel* heading : {w.pnl_SUInfoHdr, w.findChild<QLabel*>(QStringLiteral("pnl_UGrowthLbl")), w.pnl_Procedure_Hdr}) {
        SCOPED_TRACE(heading->objectName().toStdString());
        // A label that fills no background shows its parent's.
        const QWidget* back = heading;
        // Stops at the window itself, which has no parent, even if it doesn't fill its background
        // either.
        while (!back->autoFillBackground() && back->parentWidget())
            back = back->parentWidget();
        const QPalette& p = heading->palette();
        // 4.5 is the WCAG AA minimum for text of normal size.
        EXPECT_GE(contrast(p.color(QPalette::WindowText), back->palette().color(QPalette::Window)),
                  4.5);
    }
}

}  // namespace
