// The module file's Open and Save As dialogs as the user sees them over the
// System Model: their titles and their one filter, in pictures when
// VELMORAN_SCREENSHOT_DIR names a folder.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>

#include "model/Screens.h"
#include "platform/ui/WidgetUiServices.h"
#include "support/GroupsUnderTest.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "system/ModuleFileCommands.h"
#include "system/ui/ModuleViewStandIn.h"

namespace {

// Runs the module file's open and save commands with the widget services installed, while a driver
// handles each file dialog as it appears: it notes the title, checks the filter, saves a picture
// and rejects the dialog. The titles gathered in the callback are compared only after both
// commands have returned.
class ModuleFileDialogsTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
    }
};

TEST_F(ModuleFileDialogsTest, OpenAndSaveAsShowTheModuleFilesOverTheSystemModel) {
    analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Divider");
    ModuleViewStandIn form(analysis, Screen::SystemModules, 1);
    form.setWindowTitle(QStringLiteral("System Model"));
    form.resize(1200, 720);
    form.show();
    // installUiServices hands back the services it replaces; they are kept here and installed
    // again once both commands have run.
    auto scripted = installUiServices(std::make_unique<WidgetUiServices>());
    QStringList titles;
    ModalWindowDriver<QFileDialog> driver([&](QFileDialog* d) {
        titles << d->windowTitle();
        EXPECT_EQ(d->nameFilters(), QStringList{QStringLiteral("System Module Files (*.mdl)")});
        QApplication::processEvents();
        const QImage shot = d->grab().toImage();
        expectShowsWindow(*d, shot);
        // The title was appended above, so a size of 1 means the open dialog and 2 the save
        // dialog.
        const QString name = titles.size() == 1 ? QStringLiteral("module_open_dialog.png")
                                                : QStringLiteral("module_save_as_dialog.png");
        saveScreenshot(QGuiApplication::primaryScreen()->grabWindow(0).toImage(), name);
        // Rejecting, after the picture is taken, is what makes each command report Cancelled.
        d->reject();
    });

    EXPECT_EQ(OpenModuleFile(analysis, session, 1), FileOutcome::Cancelled);
    EXPECT_EQ(SaveModuleFileAs(analysis, session, 1), FileOutcome::Cancelled);
    installUiServices(std::move(scripted));

    EXPECT_EQ(titles, (QStringList{QStringLiteral("Open System Module File"),
                                   QStringLiteral("Save Module As")}));
}

}  // namespace
