#pragma once
// F1 as the window system delivers it, and the help page it opened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QRegularExpression>
#include <vector>

#include <QTextBrowser>
#include <functional>
#include "support/ScriptedUiServices.h"
#include "support/WidgetDriving.h"

#include "ui/HelpWindow.h"

// F1 pressed with the focus in focus: the shortcuts first, then the key press
// unless a shortcut took it. True when a shortcut took it.
inline bool pressF1(QWidget* focus) {
    if (pressShortcut(focus, QKeySequence(Qt::Key_F1)))
        return true;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
    return false;
}

// The context number of the help page last opened: the help window's page,
// or the one a message said is missing; -1 when none was opened.
inline int lastHelpPage(const std::vector<RecordedPrompt>& prompts) {
    static const QRegularExpression missing(QStringLiteral("context number (\\d+)"));
    for (auto p = prompts.rbegin(); p != prompts.rend(); ++p) {
        const QRegularExpressionMatch m = missing.match(p->text);
        if (m.hasMatch())
            return m.captured(1).toInt();
    }
    if (HelpWindow* w = HelpWindow::instance()) {
        bool ok = false;
        const int n = w->HelpBrowser->source().fileName().chopped(5).toInt(&ok);
        if (ok)
            return n;
    }
    return -1;
}

// The page F1 opens with the focus in focus, pressed as the window system
// delivers it: no shortcut may take the key, and the focus stays where it was.
inline int pageOfF1(QWidget* focus, ScriptedUiServices& ui) {
    ui.prompts.clear();
    EXPECT_FALSE(pressF1(focus)) << "a shortcut took F1";
    const QWidget* now = QApplication::focusWidget();
    EXPECT_TRUE(focus == now || focus->isAncestorOf(now)) << "F1 moved the focus";
    return lastHelpPage(ui.prompts);
}

// The page F1 opens in the box of window named box, with the window shown
// and settled for the press; -1 (and a failure) when it has no such box.
inline int pageOfF1In(
    QWidget& window, const char* box, ScriptedUiServices& ui,
    const std::function<void()>& settle = [] { QApplication::processEvents(); }) {
    window.show();
    settle();
    auto* focus = window.findChild<QWidget*>(QString::fromLatin1(box));
    EXPECT_NE(focus, nullptr) << box;
    const int page = focus ? pageOfF1(focus, ui) : -1;
    window.hide();
    return page;
}
