// A window kept on the screen: before the window manager has framed it, its
// title bar and borders are counted, so that neither its foot nor its title
// bar ends up off the screen (Report Options is such a window).
#include "ui/DialogSetUp.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

TEST(DialogSetUp, AWindowNotFramedYetKeepsRoomForItsTitleBar) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;  // not shown: no frame yet, as at the first show
    const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    ASSERT_GT(title, 0);
    const struct {
        int height;
        int top;
    } cases[] = {
        {room.height() - 10, room.top() + 5},  // centred, as tall as the screen
        {room.height() / 2, room.top()},       // short, at the very top
        {room.height() / 2, room.bottom() - room.height() / 2 + 1},  // short, at the foot
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        window.resize(400, c.height);
        window.move(room.left() + 10, c.top);
        ASSERT_EQ(window.frameGeometry().size(), window.size());
        keepWindowOnScreen(&window);
        EXPECT_GE(window.y() - title, room.top());
        EXPECT_LE(window.y() + window.height() - 1, room.bottom());
    }
}

}  // namespace
