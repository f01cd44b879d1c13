// The module name dialog and the folder picker by their protocols: what
// each leaves in the shared values after Accept or OK, Cancel and the close
// box.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileSystemModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

#include "model/Screens.h"
#include "support/GroupsUnderTest.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "system/ui/FolderPicker.h"
#include "system/ui/ModuleNameForm.h"
#include "system/ui/ModuleViewStandIn.h"

namespace {

// Checks two dialogs that pass their results through shared values. The name dialog edits the
// ModuleName entry picked by session.CurrentModule; the folder picker starts from
// ModuleDbCurrentDir, writes it back only on OK and reports a cancelled choice through ErrorFlag.
// Some tests build a form directly and call its handlers. Those that go through a Show function
// create a ModalWindowDriver first, because that function returns only when the dialog has closed.
class ModuleNameFormTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        session.CurrentModule = 4;
        analysis.system.SystemModuleTable.ModuleName[4] = QStringLiteral("Thermocouple");
        session.AnalysisChanged = false;
    }
};

TEST_F(ModuleNameFormTest, AcceptStoresTheTrimmedNameAndMarksTheAnalysis) {
    ModuleViewStandIn form(analysis, Screen::SystemModules, 4);
    ModalWindowDriver<ModuleNameForm> driver([](ModuleNameForm* w) {
        // Box 0 shows the present name; box 1 takes the new one and starts empty.
        EXPECT_EQ(w->txtName[0]->text(), "Thermocouple");
        EXPECT_EQ(w->txtName[1]->text(), "");
        // The blanks and the tab around the name are dropped on Accept, while the spaces inside it
        // stay.
        w->txtName[1]->setText(QStringLiteral("  Type K probe \t"));
        w->btnClose[0]->click();
    });
    ShowModuleNameForm(groups_, servicesOver(groups_), &form);
    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[4], "Type K probe");
    EXPECT_TRUE(session.AnalysisChanged);
}

TEST_F(ModuleNameFormTest, AnUnchangedNameCancelAndTheCloseBoxTouchNothing) {
    const std::function<void(ModuleNameForm*)> ways[] = {
        [](ModuleNameForm* w) {
            // Trimmed, this equals the stored name, so even Accept must not mark the analysis as
            // changed.
            w->txtName[1]->setText(QStringLiteral(" Thermocouple "));
            w->btnClose_Click(0);
        },
        [](ModuleNameForm* w) {
            w->txtName[1]->setText(QStringLiteral("Other"));
            w->btnClose_Click(1);
        },
        [](ModuleNameForm* w) {
            w->txtName[1]->setText(QStringLiteral("Other"));
            w->close();
        },
        // No new name typed, or only blanks: Accept keeps the name.
        [](ModuleNameForm* w) {
            w->txtName[1]->setText(QStringLiteral("   "));
            w->btnClose_Click(0);
        },
        [](ModuleNameForm* w) {
            // Enter in the empty box presses Accept.
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(w->txtName[1], &enter);
        },
    };
    for (const auto& way : ways) {
        // Each way closes its window, so each gets a new form. The analysis is shared by all of
        // them, and a change made by one way would also fail the next.
        ModuleNameForm w(ModuleNameForm::partsOf(groups_), servicesOver(groups_));
        w.show();
        way(&w);
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(analysis.system.SystemModuleTable.ModuleName[4], "Thermocouple");
        EXPECT_FALSE(session.AnalysisChanged);
    }
}

class FolderPickerTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        start_ = scratch(QStringLiteral("modules"));
        other_ = scratch(QStringLiteral("modules/archive"));
        // other_ lies inside start_, so this one call creates both folders.
        ASSERT_TRUE(QDir().mkpath(other_));
        session.ModuleDbCurrentDir = start_;
        session.ModuleDbCurrentDrive.clear();
        // Starts false, so a true value found later was set by the picker.
        session.ErrorFlag = false;
    }
    QString start_, other_;
};

TEST_F(FolderPickerTest, OkReturnsTheFolderShown) {
    form_Directory w(form_Directory::partsOf(groups_), servicesOver(groups_));
    EXPECT_EQ(w.windowTitle(), "Select Folder");
    EXPECT_EQ(w.pnl_FolderName->text(), QDir::toNativeSeparators(start_));
    // Changes only the folder on display; the session keeps its value until OK.
    w.openFolder(other_);
    EXPECT_EQ(w.pnl_FolderName->text(), QDir::toNativeSeparators(other_));
    w.cmd_Click(0);
    // The result is stored with the platform's own separators, whichever form the path had when it
    // was opened.
    EXPECT_EQ(session.ModuleDbCurrentDir, QDir::toNativeSeparators(other_));
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_TRUE(session.ModuleDbCurrentDrive.isEmpty());
}

TEST_F(FolderPickerTest, CancelAndTheCloseBoxKeepTheStartFolderAndSetErrorFlag) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        // Both values are set afresh, because the round before leaves ErrorFlag true and would
        // hide a round that fails to set it.
        session.ModuleDbCurrentDir = start_;
        session.ErrorFlag = false;
        form_Directory w(form_Directory::partsOf(groups_), servicesOver(groups_));
        w.show();
        w.openFolder(other_);
        if (way == 0)
            w.cmd[1]->click();
        else if (way == 1)
            w.close();
        else
            w.reject();  // Esc
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(session.ModuleDbCurrentDir, start_);
        EXPECT_TRUE(session.ErrorFlag);
    }
}

TEST_F(FolderPickerTest, AnEmptyStartShowsTheCurrentFolder) {
    session.ModuleDbCurrentDir.clear();
    form_Directory w(form_Directory::partsOf(groups_), servicesOver(groups_));
    EXPECT_EQ(w.pnl_FolderName->text(), QDir::toNativeSeparators(QDir::currentPath()));
    // OK without a choice stores the folder on display, so the empty start value is replaced by a
    // real path.
    w.cmd_Click(0);
    EXPECT_EQ(session.ModuleDbCurrentDir, QDir::toNativeSeparators(QDir::currentPath()));
}

TEST_F(FolderPickerTest, AStartFolderThatIsGoneOpensTheNearestOneAbove) {
    // Neither "gone" nor "deeper" exists, so the picker climbs two levels to start_, which SetUp
    // created.
    session.ModuleDbCurrentDir = scratch(QStringLiteral("modules/gone/deeper"));
    form_Directory w(form_Directory::partsOf(groups_), servicesOver(groups_));
    EXPECT_EQ(w.pnl_FolderName->text(), QDir::toNativeSeparators(start_));
}

TEST_F(FolderPickerTest, AFolderThatVanishedWhileOpenIsRefusedAndTheOldValueKept) {
    ModalWindowDriver<form_Directory> driver([this](form_Directory* w) {
        w->openFolder(other_);
        // Removed after it was opened in the picker, so OK has to test the folder again and cannot
        // rely on the earlier visit.
        ASSERT_TRUE(QDir(other_).removeRecursively());
        w->cmd_Click(0);
        EXPECT_TRUE(w->isVisible());
        // The refusal leaves the dialog open, so the callback must cancel it for ShowFolderPicker
        // to return. This Cancel is also what leaves ErrorFlag true.
        w->cmd_Click(1);
    });
    ShowFolderPicker(groups_, servicesOver(groups_), nullptr);
    EXPECT_EQ(driver.seen, 1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains(QStringLiteral("no longer exists")));
    EXPECT_EQ(ui_->prompts[0].title, "Select Folder");
    EXPECT_EQ(session.ModuleDbCurrentDir, start_);
    EXPECT_TRUE(session.ErrorFlag);
}

TEST_F(FolderPickerTest, OpeningAFolderByTheListFollowsButAHighlightDoesNot) {
    form_Directory w(form_Directory::partsOf(groups_), servicesOver(groups_));
    auto* model = qobject_cast<QFileSystemModel*>(w.ctl_Dir->model());
    ASSERT_NE(model, nullptr);
    // Moving the current index is only a highlight, as when arrowing through the list. The
    // activated signal below stands for really opening the folder.
    w.ctl_Dir->setCurrentIndex(model->index(other_));
    EXPECT_EQ(w.pnl_FolderName->text(), QDir::toNativeSeparators(start_));
    emit w.ctl_Dir->activated(model->index(other_));
    EXPECT_EQ(w.pnl_FolderName->text(), QDir::toNativeSeparators(other_));
}

TEST_F(FolderPickerTest, TheDialogsShowWhole) {
    {
        form_Directory w(form_Directory::partsOf(groups_), servicesOver(groups_));
        w.show();
        QApplication::processEvents();
        const QImage shot = w.grab().toImage();
        expectShowsWindow(w, shot);
        saveScreenshot(shot, QStringLiteral("folder-picker.png"));
        // Closes the first dialog, and the block then destroys it before the second one is built.
        w.cmd_Click(1);
    }
    session.CurrentModule = 1;
    analysis.system.SystemModuleTable.ModuleName[1] =
        QStringLiteral("Digital multimeter, 6.5 digits");
    ModuleNameForm w(ModuleNameForm::partsOf(groups_), servicesOver(groups_));
    w.show();
    QApplication::processEvents();
    const QImage shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    saveScreenshot(shot, QStringLiteral("module-name-form.png"));
    // The box must be at least as wide as its text, so that a long module name is not cut off.
    EXPECT_GE(w.txtName[0]->width(),
              w.txtName[0]->fontMetrics().horizontalAdvance(w.txtName[0]->text()));
}

}  // namespace
