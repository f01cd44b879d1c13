/*
 * Checks how a form and its controls follow the screen factors of the session, along with helpers
 * for report fonts, containers and entry fields. The fixture builds a form of 400 by 300 with a
 * bold label of 8 points, a bold Arial label of 10 points and a toolbar. The scaling tests set
 * ScreenScaleX and ScreenScaleY before they call a helper. The helpers change the controls in
 * place, so a second call in the same test starts from the result of the first.
 */
#include <gtest/gtest.h>

#include <QStyle>

#include <QScreen>

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>

#include "support/GroupsUnderTest.h"
#include "ui/Fonts.h"
#include "ui/WindowHelpers.h"

namespace {

class FontsTest : public ::testing::Test, protected GroupsUnderTest {
protected:
    void SetUp() override {
        form.resize(400, 300);
        label = new QLabel("Label", &form);
        label->setObjectName("lbl");
        // The left edge lies outside the form, which shows that negative positions are scaled like
        // others: -10 becomes -12 at a factor of 1.2.
        label->setGeometry(-10, 20, 100, 20);
        QFont f("MS Sans Serif");
        f.setPointSizeF(8);
        f.setBold(true);
        label->setFont(f);
        other = new QLabel("Arial", &form);
        other->setObjectName("lbl_Arial");
        QFont a("Arial");
        a.setPointSizeF(10);
        a.setBold(true);
        other->setFont(a);
        bar = new QToolBar(&form);
        bar->setObjectName("tb");
        bar->addAction("x");
        bar->setGeometry(0, 0, 50, 30);
    }
    // The form is made anew for each test and deletes the controls that have it as their parent,
    // so the pointers below own nothing.
    QWidget form;
    QLabel* label;
    QLabel* other;
    QToolBar* bar;
};

TEST_F(FontsTest, AdaptFormFontsOnAShortScreen) {
    session.ScreenScaleY = 0.8;
    AdaptFormFonts(session, &form);
    EXPECT_EQ(label->font().family(), "Arial");
    EXPECT_EQ(label->font().pointSizeF(), 8);  // the whole part of 6.4 is below 8
    EXPECT_FALSE(label->font().bold());
    EXPECT_TRUE(other->font().bold()) << "an Arial control is left alone";
    EXPECT_EQ(other->font().pointSizeF(), 10);
}

TEST_F(FontsTest, FitFormToScreenCapsTheFactorsUnlessMaximized) {
    session.ScreenScaleX = 1.25;
    session.ScreenScaleY = 1.5;
    FitFormToScreen(session, &form);
    // Both factors, 1.25 and 1.5, are capped at 1.2, so 400 by 300 becomes 480 by 360.
    EXPECT_EQ(form.size(), QSize(480, 360));
    EXPECT_EQ(label->geometry(), QRect(-12, 24, 120, 24));
    EXPECT_EQ(label->font().family(), "Arial");
    EXPECT_DOUBLE_EQ(label->font().pointSizeF(), 8 * 1.2);
    EXPECT_EQ(bar->geometry(), QRect(0, 0, 50, 30)) << "a toolbar is neither moved nor resized";
    EXPECT_EQ(bar->findChildren<QToolButton*>().value(0)->height(), 20);

    // Below 1 the fonts of plain controls turn regular and keep their size.
    session.ScreenScaleX = 0.8;
    session.ScreenScaleY = 0.8;
    // The first call raised the Arial label from 10 to 12 points. This one takes away its bold but
    // not its size, whereas AdaptFormFonts leaves an Arial control bold.
    FitFormToScreen(session, &form);
    EXPECT_FALSE(other->font().bold());
    EXPECT_DOUBLE_EQ(other->font().pointSizeF(), 12);
}

TEST_F(FontsTest, FitFormToScreenKeepsAScaledFormWithinTheScreen) {
    const QRect room = form.screen()->availableGeometry();
    // The form starts close to the size of the screen, so that scaling overshoots: with room for
    // 1000, a width of 900 times 1.2 would be 1080 and has to be cut to 1000.
    form.resize(room.width() - 100, room.height() - 100);
    session.ScreenScaleX = session.ScreenScaleY = 1.25;
    FitFormToScreen(session, &form);
    // As wide as the screen, and as tall as it leaves room below a title bar.
    EXPECT_EQ(form.width(), room.width());
    EXPECT_LE(form.height() + form.style()->pixelMetric(QStyle::PM_TitleBarHeight), room.height());
    EXPECT_GT(form.height(), room.height() - 100);
    // A form larger than the screen already is not made smaller.
    form.resize(room.width() + 50, room.height() + 50);
    // The factors are still 1.25, so the form would grow if its present size were not taken into
    // account.
    FitFormToScreen(session, &form);
    EXPECT_EQ(form.size(), QSize(room.width() + 50, room.height() + 50));
}

TEST_F(FontsTest, ScaleFormToScreenKeepsALeastSizeOfSeven) {
    session.ScreenScaleX = 0.5;
    session.ScreenScaleY = 0.5;
    ScaleFormToScreen(session, &form);
    // Unlike FitFormToScreen, this helper scales the controls but leaves the size of the form
    // alone.
    EXPECT_EQ(form.size(), QSize(400, 300));
    EXPECT_EQ(label->geometry(), QRect(-5, 10, 50, 10));
    // Half of 8 points would be 4, so the lower bound of 7 applies.
    EXPECT_EQ(label->font().pointSizeF(), 7);
    EXPECT_FALSE(label->font().bold());
}

TEST_F(FontsTest, SetArialFontsFillsTheDefaultReportFonts) {
    SetArialFonts(settings);
    // The parentheses around each value keep the commas inside the braces from splitting the
    // macro's arguments.
    EXPECT_EQ(settings.DefaultReportFonts[0], (ReportFont{"Arial", true, false, 14}));
    EXPECT_EQ(settings.DefaultReportFonts[1], (ReportFont{"Arial", true, false, 12}));
    EXPECT_EQ(settings.DefaultReportFonts[2], (ReportFont{"Arial", false, false, 9}));
    EXPECT_EQ(settings.DefaultReportFonts[3], (ReportFont{"Arial", true, false, 10}));
    EXPECT_EQ(settings.DefaultReportFonts[4], (ReportFont{"Arial", false, false, 9}));
}

TEST_F(FontsTest, EnableContainerReachesDirectChildrenOnly) {
    auto* panel = new QFrame(&form);
    panel->setObjectName("pnl");
    auto* field = new QLineEdit(panel);
    field->setObjectName("txt");
    auto* nested = new QFrame(panel);
    nested->setObjectName("pnl_Inner");
    auto* inner = new QLineEdit(nested);
    inner->setObjectName("txt_Inner");
    EnableContainer(&form, panel, false);
    // Explicitly disabled: the container and its direct children; the nested
    // container's own child only through its container.
    EXPECT_TRUE(panel->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_TRUE(field->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_TRUE(nested->testAttribute(Qt::WA_ForceDisabled));
    EXPECT_FALSE(inner->testAttribute(Qt::WA_ForceDisabled));
    // Qt treats a widget as disabled while its parent is, even when the widget itself was never
    // switched off. That is why enabling the nested frame below brings this field back too.
    EXPECT_FALSE(inner->isEnabled());
    EnableContainer(&form, panel, true);
    EXPECT_TRUE(field->isEnabled());
    EXPECT_TRUE(inner->isEnabled());

    panel->setGeometry(0, 0, 100, 30);
    MoveInContainer(&form, 20);
    // A margin of 4 on each side leaves 92 of the 100 in width. The height of 20 is centred in the
    // panel's 30, which puts the top at 5.
    EXPECT_EQ(field->geometry(), QRect(4, 5, 92, 20));

    QLineEdit digits;
    SetWindowStyle(&digits);
    digits.setText("");
    // One letter makes the whole insertion fail; the digits around it are not kept.
    digits.insert("12a3");
    EXPECT_EQ(digits.text(), "");
    digits.insert("123");
    EXPECT_EQ(digits.text(), "123");
}

}  // namespace
