// F1 opens the page of the box or window it is pressed in, before any menu's
// F1 for the contents.
#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QLineEdit>
#include <QVBoxLayout>

#include "model/analysis/Settings.h"
#include "support/ContextHelpKeys.h"
#include "support/ScriptedUiServices.h"
#include "ui/ContextHelp.h"
#include "ui/HelpTopics.h"
#include "ui/HelpWindow.h"

namespace {

TEST(ContextHelpTest, F1OpensTheNearestPageAndOnlyThenPassesToTheMenu) {
    Settings settings;
    settings.HelpFilePath = QStringLiteral(VELMORAN_HELP_FOLDER) + QStringLiteral("/Velmo3.hlp");
    const Settings* before = bindHelpSettings(&settings);
    ScopedScriptedUi ui;
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* named = new QLineEdit(&window);
    auto* plain = new QLineEdit(&window);
    layout->addWidget(named);
    layout->addWidget(plain);
    int contents = 0;
    auto* menuKey = new QAction(&window);
    menuKey->setShortcut(QKeySequence(Qt::Key_F1));
    QObject::connect(menuKey, &QAction::triggered, [&contents] { ++contents; });
    window.addAction(menuKey);
    window.show();

    // No page named: the menu's key acts.
    EXPECT_TRUE(pressF1(plain));
    EXPECT_EQ(contents, 1);
    EXPECT_EQ(lastHelpPage(ui->prompts), -1);

    setHelpPage(&window, 93);
    setHelpPage(named, 588);
    struct Case {
        QLineEdit* focus;
        int page;
    } cases[] = {{named, 588}, {plain, 93}};
    for (const Case& c : cases) {
        delete HelpWindow::instance();
        ui->prompts.clear();
        EXPECT_FALSE(pressF1(c.focus));
        EXPECT_EQ(lastHelpPage(ui->prompts), c.page);
    }
    EXPECT_EQ(contents, 1);

    // A window of its own inside names no page of the one that opened it.
    QDialog inner(&window);
    auto* box = new QLineEdit(&inner);
    inner.show();
    delete HelpWindow::instance();
    ui->prompts.clear();
    EXPECT_FALSE(pressF1(box));
    EXPECT_EQ(lastHelpPage(ui->prompts), -1);

    delete HelpWindow::instance();
    bindHelpSettings(before);
}

}  // namespace
