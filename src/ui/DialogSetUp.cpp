#include "ui/DialogSetUp.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>

#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "ui/Fonts.h"

void setUpOptionDialog(const Session& session, const Settings& settings, QWidget* dialog) {
    setUpOptionDialog(optionDialogLookOf(session, settings), dialog);
}

OptionDialogLook optionDialogLookOf(const Session& session, const Settings& settings) {
    return {.screen = screenFitOf(session), .boldFonts = settings.BoldFontsOption != 0};
}

void setUpOptionDialog(const OptionDialogLook& look, QWidget* dialog) {
    AdaptFormFonts(look.screen.scaleY, dialog);
    if (look.boldFonts)
        SetControlsBold(dialog, true);
    dialog->adjustSize();
    // SmallFontsFlag is set under large system fonts.
    if (look.screen.smallFonts)
        FitFormToScreen(look.screen, dialog);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
}

void keepWindowOnScreen(QWidget* window, QWidget* scrolls, int keepHeight) {
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    QSize frame = window->frameGeometry().size() - window->size();
    // The frame's left and top edges beside the window's own corner.
    QPoint frameCorner = window->geometry().topLeft() - window->frameGeometry().topLeft();
    // Shown for the first time, the window has no frame yet: the title bar and
    // the borders the window manager adds next are counted all the same.
    if (frame.height() <= 0) {
        const QStyle* style = window->style();
        const int border = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, window);
        const int title = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
        frame = QSize(2 * border, title + 2 * border);
        frameCorner = QPoint(border, title + border);
    }
    const QSize allowed = room.size() - frame;
    if (window->height() > allowed.height() && scrolls) {
        const int excess = window->height() - allowed.height();
        scrolls->setMinimumHeight(std::max(keepHeight, scrolls->minimumHeight() - excess));
        if (window->layout())
            window->layout()->activate();
    }
    const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    const QSize fitted(std::min(window->width(), std::max(least.width(), allowed.width())),
                       std::min(window->height(), std::max(least.height(), allowed.height())));
    if (fitted != window->size())
        window->resize(fitted);
    // The whole window, its frame included, as it will stand.
    const QRect now(window->geometry().topLeft() - frameCorner, window->size() + frame);
    const int x =
        std::clamp(now.x(), room.left(), std::max(room.left(), room.right() + 1 - now.width()));
    const int y =
        std::clamp(now.y(), room.top(), std::max(room.top(), room.bottom() + 1 - now.height()));
    if (x != now.x() || y != now.y())
        window->move(window->pos() + QPoint(x - now.x(), y - now.y()));
}
