/*
 * Drives the warning window through its buttons, check box, options and keys, and checks the
 * answer, the "Messages" section of the profile and the matching flags in Settings. Most tests use
 * open(), which loads and shows the window without blocking, so that they can press controls
 * directly. ShowWarningWindow() blocks while its window is up, so a test that calls it queues a
 * timer first to act from inside the modal loop. restart() resets the state in memory and reads
 * the profile again, which shows what outlives a run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "document/SettingsReaders.h"
#include "platform/Profile.h"
#include "platform/ui/SpreadGrid.h"
#include "support/ContextHelpKeys.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "ui/BiasCalcOption.h"
#include "ui/CoefficientMessage.h"
#include "ui/WarningMessages.h"
#include "ui/WarningWindow.h"

namespace {

// The default "<missing>" tells an absent key from one stored with a value such as "False" or "0".
QString setting(const char* key) {
    return GetProfileString("Messages", key, "<missing>", 60);
}

class WarningWindowTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
    }
    // Loads the window for key and shows it without blocking.
    void open(const QString& key) {
        // key_ is declared before form_, so it is destroyed after the window made from it.
        key_ = key;
        form_ = std::make_unique<msgForm>(msgForm::partsOf(key_, session, settings));
        // A failed ASSERT leaves open() only; the calling test goes on.
        ASSERT_TRUE(form_->Form_Load());
        form_->show();
    }
    template <class T>
    T* control(const char* name) {
        T* c = form_->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // A new program run: the process state starts afresh and the start-up
    // reads section "Messages".
    void restart() {
        // The profile is left alone, so whatever differs from a first run afterwards came from
        // there. Settings{} also drops the HomeFolder given in SetUp.
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
        ReadMessageOptions(settings);
    }
    // The window's answer as its numeric code.
    int answer() const { return static_cast<int>(form_->answer()); }
    QString key_;
    std::unique_ptr<msgForm> form_;
};

TEST_F(WarningWindowTest, TextsOfTheSixKeys) {
    // All six texts end in the same question. The plain keys warn that Cancel will be disabled,
    // the keys ending in 2 that Cancel will not undo the change.
    const QString tail = "\r\n\r\nDo you want to continue?";
    EXPECT_EQ(WarningText("User Worksheet Warning"),
              "You are about to open the Error Source Uncertainty Worksheet for the selected "
              "parameter.\r\n\r\nIf you make and accept changes made on the Error Source "
              "Uncertainty Worksheet, the Cancel function will be disabled on the current "
              "screen." +
                  tail);
    EXPECT_EQ(WarningText("User Worksheet Warning 2"),
              "You are about to open the Error Source Uncertainty Worksheet for the selected "
              "parameter.\r\n\r\nNote that you will not be able to undo changes made on the "
              "Error Source Uncertainty Worksheet by clicking 'Cancel' on the current screen." +
                  tail);
    EXPECT_EQ(WarningText("User Delete Warning"),
              "You are about to delete a root variable.\r\n\r\nIf you delete a root variable, "
              "the Cancel function will be disabled on the current screen." +
                  tail);
    EXPECT_EQ(WarningText("User Delete Warning 2"),
              "You are about to delete root variable.\r\n\r\nNote that you will not be able to "
              "undo the delete by clicking 'Cancel' on the current screen." +
                  tail);
    EXPECT_EQ(WarningText("User Insert Warning"),
              "You are about to insert a new root variable.\r\n\r\nIf you insert a root "
              "variable, the Cancel function will be disabled on the current screen." +
                  tail);
    EXPECT_EQ(WarningText("User Insert Warning 2"),
              "You are about to insert a new root variable.\r\n\r\nNote that you will not be "
              "able to undo the insert by clicking 'Cancel' on the current screen." +
                  tail);
    // Keys compare exactly.
    for (const char* key : {"user worksheet warning", "User Worksheet Warning ", "User", ""})
        EXPECT_TRUE(WarningText(key).isEmpty()) << key;
}

TEST_F(WarningWindowTest, LoadsCaptionTextButtonsAndAClearedChoice) {
    open("User Delete Warning 2");
    EXPECT_EQ(form_->windowTitle(), "Warning");
    EXPECT_EQ(control<QLabel>("LblMessage")->text(), WarningText("User Delete Warning 2"));
    EXPECT_EQ(control<QPushButton>("cmd(0)")->text(), "&Yes");
    EXPECT_EQ(control<QPushButton>("cmd(1)")->text(), "&No");
    EXPECT_EQ(control<QPushButton>("cmd(3)")->text(), "&Help");
    // As the default button, Yes is what Enter presses.
    EXPECT_TRUE(control<QPushButton>("cmd(0)")->isDefault());
    auto* box = control<QCheckBox>("chk_DontShow");
    EXPECT_EQ(box->text(), "Don't show this message again.");
    EXPECT_FALSE(box->isChecked());
    // This local hides the fixture's session for the rest of the test.
    auto* session = control<QRadioButton>("Opt(0)");
    auto* ever = control<QRadioButton>("Opt(1)");
    EXPECT_EQ(session->text(), "During the current Velmoran session");
    EXPECT_EQ(ever->text(), "Ever");
    EXPECT_TRUE(session->isChecked());
    // The options follow the check box.
    EXPECT_FALSE(session->isEnabled());
    box->click();
    EXPECT_TRUE(session->isEnabled() && ever->isEnabled());
    box->click();
    EXPECT_FALSE(session->isEnabled() || ever->isEnabled());
}

// Each choice, the settings it leaves, and whether the warning shows in this
// run and after a restart.
TEST_F(WarningWindowTest, DontShowAgainPersistsPerKeyAcrossARestart) {
    // One row is a whole visit: what is ticked, which button is pressed, then the expected answer,
    // the two stored values and the flag in this run and the next. The pointer to member lets each
    // row name the Settings flag it concerns.
    struct Case {
        const char* key;
        bool tick;
        bool ever;
        const char* button;
        int result;
        const char* msgKey;
        const char* optKey;
        const char* msgValue;
        const char* optValue;
        bool Settings::*flag;
        bool showsNow;
        bool showsAfterRestart;
    };
    const auto worksheet = &Settings::ShowUserWorksheetMessage;
    const auto insert = &Settings::ShowUserInsertMessage;
    const auto remove = &Settings::ShowUserDeleteMessage;
    // Yes with the box ticked stores "True" and the chosen option. With "0" the warning is off for
    // this run and back after a restart; with "1" it stays off. Any other row stores "False" and
    // has no option key left, even when "Ever" was chosen before No.
    const Case cases[] = {
        {"User Worksheet Warning", true, false, "cmd(0)", 6, "BypassUserWkshtMsg",
         "BypassUserWkshtOpt", "True", "0", worksheet, false, true},
        // No with the box ticked abandons the action and leaves the warning on.
        {"User Worksheet Warning 2", true, true, "cmd(1)", 7, "BypassUserWkshtMsg",
         "BypassUserWkshtOpt", "False", "<missing>", worksheet, true, true},
        {"User Insert Warning", false, false, "cmd(0)", 6, "BypassUserInsertMsg",
         "BypassUserInsertOpt", "False", "<missing>", insert, true, true},
        {"User Delete Warning 2", true, true, "cmd(0)", 6, "BypassUserDeleteMsg",
         "BypassUserDeleteOpt", "True", "1", remove, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Written anew for each row, so no row sees what the one before stored. The insert option
        // starts as 1 and its row expects "<missing>", which shows that the key is removed and not
        // merely left unwritten. "Other" is not "True", so the worksheet warning starts switched
        // on.
        writeIni(
            "[Messages]\nBypassUserWkshtMsg=Other\nBypassUserInsertOpt=1\n"
            "BypassUserDeleteOpt=0\nBypassUserDeleteMsg=False\n");
        restart();
        open(c.key);
        // The box comes first: the options are disabled until it is ticked, and click() on a
        // disabled button does nothing.
        if (c.tick)
            control<QCheckBox>("chk_DontShow")->click();
        if (c.ever)
            control<QRadioButton>("Opt(1)")->click();
        control<QPushButton>(c.button)->click();

        EXPECT_FALSE(form_->isVisible());
        EXPECT_EQ(answer(), c.result);
        EXPECT_EQ(setting(c.msgKey), c.msgValue);
        EXPECT_EQ(setting(c.optKey), c.optValue);
        EXPECT_EQ(settings.*c.flag, c.showsNow);
        // The flag is checked on both sides of this call because the option "0" makes them differ:
        // false before, true after.
        restart();
        EXPECT_EQ(settings.*c.flag, c.showsAfterRestart);
    }
    // Only the current message's two keys were touched.
    EXPECT_EQ(setting("BypassUserWkshtMsg"), "Other");
    EXPECT_EQ(setting("BypassUserInsertOpt"), "1");
}

TEST_F(WarningWindowTest, AKeyNotBeginningWithUserShowsNothing) {
    const QString key = "Delete Warning";
    msgForm form(msgForm::partsOf(key, session, settings));
    EXPECT_FALSE(form.Form_Load());
    bool windowSeen = false;
    // If a window did open, ShowWarningWindow() would block; this timer would then fire in its
    // modal loop, note the window and close it, so the test fails instead of hanging.
    QTimer::singleShot(0, [&] {
        if (auto* w = QApplication::activeModalWidget()) {
            windowSeen = true;
            w->close();
        }
    });
    const WarningAnswer shown = ShowWarningWindow(key, session, settings);
    // With no modal loop the timer is still pending. It runs here, while windowSeen, which it
    // captures by reference, still exists.
    QApplication::processEvents();
    EXPECT_FALSE(windowSeen);
    EXPECT_EQ(static_cast<int>(shown), -1);
}

TEST_F(WarningWindowTest, UnknownUserKeyShowsAnEmptyMessageAndWritesNothing) {
    // The beginning "User" is enough to open the window, but this key has no text and no settings
    // of its own. Yes is still answered as 6, and the ticked box leaves the profile empty.
    open("User Rename Warning");
    EXPECT_TRUE(control<QLabel>("LblMessage")->text().isEmpty());
    control<QCheckBox>("chk_DontShow")->click();
    control<QPushButton>("cmd(0)")->click();
    EXPECT_EQ(answer(), 6);
    EXPECT_TRUE(readIni().isEmpty());
}

TEST_F(WarningWindowTest, HelpKeepsTheWindowEscAnswersNoTheCloseBoxAnswersNothing) {
    open("User Insert Warning");
    control<QPushButton>("cmd(3)")->click();
    EXPECT_TRUE(form_->isVisible());
    // Help is not an answer, so the code is still -1 and the window waits.
    EXPECT_EQ(answer(), -1);
    // No help pages in the test's folder: the missing page is said, nothing else.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains("is not available"));

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form_.get(), &esc);
    EXPECT_FALSE(form_->isVisible());
    // Esc counts as pressing No, including what No stores: "False" for this message.
    EXPECT_EQ(answer(), 7);
    EXPECT_EQ(setting("BypassUserInsertMsg"), "False");

    // Clears the "False" that Esc stored, so that the empty profile below can be put down to the
    // close box.
    writeIni("");
    open("User Insert Warning");
    control<QCheckBox>("chk_DontShow")->click();
    // Unlike Esc, closing gives no answer and drops the ticked box: nothing is stored and the flag
    // stays on.
    form_->close();
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(answer(), -1);
    EXPECT_TRUE(readIni().isEmpty());
    EXPECT_TRUE(settings.ShowUserInsertMessage);
}

TEST_F(WarningWindowTest, YAndNAnswerWithoutAltAsInTheOtherQuestionBoxes) {
    const struct {
        Qt::Key key;
        int answer;
    } cases[] = {{Qt::Key_Y, 6}, {Qt::Key_N, 7}};
    for (const auto& c : cases) {
        open("User Insert Warning");
        // Typed where the focus is, as a user types it.
        QWidget* focus = control<QPushButton>("cmd(0)");
        QKeyEvent key(QEvent::KeyPress, c.key, Qt::NoModifier, QString(QChar(c.key).toLower()));
        // Both letters go to the Yes button. N must still answer 7, so the letter decides and not
        // the button that has the focus.
        QApplication::sendEvent(focus, &key);
        EXPECT_FALSE(form_->isVisible()) << c.answer;
        EXPECT_EQ(answer(), c.answer);
    }
}

TEST_F(WarningWindowTest, ModalShowReturnsTheAnswer) {
    // Queued before the blocking call, it fires once the modal loop runs and presses No, which
    // ends the call with 7.
    QTimer::singleShot(0, [] {
        if (auto* w = QApplication::activeModalWidget())
            w->findChild<QPushButton*>("cmd(1)")->click();
    });
    const WarningAnswer shown = ShowWarningWindow("User Worksheet Warning", session, settings);
    EXPECT_EQ(static_cast<int>(shown), 7);
}

TEST_F(WarningWindowTest, Screenshot) {
    open("User Worksheet Warning");
    control<QCheckBox>("chk_DontShow")->click();
    // Lets the pending events of the click be handled before the window is grabbed.
    QApplication::processEvents();
    const QImage shot = form_->grab().toImage();
    expectShowsWindow(*form_, shot);
    saveScreenshot(shot, "warning-window.png");
}

// F1 in each of the shared message and option windows opens the page of its
// Help button or menu.
TEST_F(WarningWindowTest, F1OpensTheHelpCommandsPageInEachMessageWindow) {
    session.CoefficientMessages.redim(20, 3);
    struct Case {
        const char* window;
        // A function and not a finished window, so that each window is made only when its turn
        // comes. The pointer it returns lives to the end of the check that uses it, and the window
        // is gone before the next one opens.
        std::function<std::unique_ptr<QWidget>()> open;
        const char* box;
        int page;
    };
    const Case cases[] = {
        {"warning",
         [this] {
             auto w = std::make_unique<msgForm>(
                 msgForm::partsOf(QStringLiteral("User Rename Warning"), session, settings));
             // A key without a text will do here, since the help page is still 800.
             EXPECT_TRUE(w->Form_Load());
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "chk_DontShow", 800},
        {"coefficient messages",
         [this] {
             auto w = std::make_unique<MessageForm>(MessageForm::partsOf(analysis, session));
             w->Form_Load();
             return std::unique_ptr<QWidget>(std::move(w));
         },
         "ss", 816},
        {"bias reference",
         [this] {
             return std::make_unique<BiasCalcOption>(BiasCalcOption::partsOf(groups_),
                                                     BiasCalcOption::hostOver(groups_),
                                                     ParameterSide::Measuring);
         },
         "BiasOption(0)", 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // F1 is tried with the named control of each window: the check box, the grid or the first
        // option.
        EXPECT_EQ(pageOfF1In(*c.open(), c.box, *ui_), c.page);
    }
}

}  // namespace
