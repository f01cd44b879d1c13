// Another analysis opened or a new one started while a worksheet of the main
// table is open, through the real file dialog and message boxes, each command
// run from inside the event loop as a click delivers it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <functional>
#include <memory>

#include "app/Copyright.h"
#include "app/LinkWindow.h"
#include "app/SingleInstance.h"
#include "app/ToolbarForm.h"
#include "document/AnalysisDocument.h"
#include "document/AnalysisWriter.h"
#include "model/RootVariableTables.h"
#include "model/Screens.h"
#include "platform/ui/SpreadGrid.h"
#include "platform/ui/WidgetUiServices.h"
#include "screens/main/MainScreen.h"
#include "support/ModalWindowDriver.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "ui/FrontWindows.h"
#include "ui/MainScreenPage.h"
#include "ui/SharedResources.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"

namespace {

using W = UserErrorWorksheet;

// P = V^2 / R over V = 10 V and R = 50 ohm, both with the limits of their
// error-source worksheets: 0.05 V at 95 % and 0.1 ohm at 100 %.
void setPowerAnalysis(Analysis& analysis, Session& session) {
    analysis.root.RootVariableCount = 2;
    ResizeErrorSourceTables(analysis, session, 2);
    const char* names[] = {"", "V", "R"};
    const char* units[] = {"", "V", "ohm"};
    const double means[] = {0, 10, 50};
    const double limits[] = {0, 0.05, 0.1};
    const double confidence[] = {0, 95, 100};
    for (int i = 1; i <= 2; ++i) {
        analysis.root.RootVariableNames[i] = names[i];
        analysis.root.RootMeanValue[i] = means[i];
        analysis.root.RootMeanValueFormat[i] = "#,##0.00";
        analysis.root.RootIncluded[i] = true;
        analysis.root.RootOffsetUnitFactor[i] = 1;
        analysis.root.RootNominalUnits[i] = analysis.root.RootOffsetUnits[i] = units[i];
        analysis.root.RootFixedLimit[i] = limits[i];
        analysis.root.RootFixedLimitFormat[i] = "#,##0.00";
        analysis.root.RootConfidence[i] = confidence[i];
        analysis.root.RootConfidenceFormat[i] = "#,##0";
        analysis.root.RootDistribution[i] = confidence[i] >= 100 ? "Uniform" : "Normal";
        analysis.root.RootStdUncertainty[i] =
            confidence[i] >= 100 ? limits[i] / std::sqrt(3.0) : limits[i] / 1.959963984540054;
        analysis.root.RootStdUncertaintyFormat[i] = "#,##0.0000";
    }
    analysis.root.UserParameterEquation = "P = V^2 / R";
    analysis.root.UserComputedValueFormat = "#,##0.0000";
    analysis.root.UserCombinedUncertaintyFormat = "#,##0.0000";
    analysis.records.SUParameter.ToleranceUnitFactor = 1;
    analysis.records.SUParameter.NominalUnits = "W";
    analysis.mainTable.rows[11].IncludeInTotal = true;
}

// The real dialogs, on a desktop whose window manager tells the program only
// later that a window it closed is no longer the active one: a dialog opened
// meanwhile finds that window still active.
class DesktopUiServices final : public UiServices {
public:
    MsgAnswer messageBox(const MessageRequest& r) override {
        stillActive();
        return real_.messageBox(r);
    }
    std::optional<QString> openFileName(const FileDialogRequest& r) override {
        stillActive();
        return real_.openFileName(r);
    }
    std::optional<QString> saveFileName(const FileDialogRequest& r) override {
        stillActive();
        return real_.saveFileName(r);
    }
    std::optional<QString> inputBox(const InputRequest& r) override { return real_.inputBox(r); }
    void setHourglass(bool busy) override { real_.setHourglass(busy); }
    bool hourglass() const override { return real_.hourglass(); }
    void processEvents() override { real_.processEvents(); }

    QPointer<QWidget> lastActive;

private:
    void stillActive() {
        if (lastActive && QApplication::activeWindow() != lastActive)
            QApplication::setActiveWindow(lastActive);
    }
    WidgetUiServices real_;
};

class WorksheetDocumentCommandsTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        savedCurrent_ = QDir::currentPath();
        settings.HomeFolder = scratch("home");
        QDir().mkpath(settings.HomeFolder + "/Temp");
        ResetAnalysis(analysis, session, settings);
        setPowerAnalysis(analysis, session);
        session.AnalysisFileName = "power.vlm";
        session.AnalysisFileFolder = dir_.path();
        ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, scratch("power.vlm")));
        // Another analysis: the same equation over U and G.
        analysis.root.RootVariableNames[1] = "U";
        analysis.root.RootVariableNames[2] = "G";
        analysis.root.UserParameterEquation = "P = U^2 / G";
        session.AnalysisFileName = "other.vlm";
        ASSERT_TRUE(WriteAnalysisFile(analysis, session, settings, scratch("other.vlm")));
        // The program starts on groups as fresh as a new process has them.
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
        settings.ShowUserInsertMessage = settings.ShowUserDeleteMessage =
            settings.ShowUserWorksheetMessage = false;
    }
    void TearDown() override {
        installUiServices(std::move(scripted_));
        CloseUserErrorWorksheet();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->parentWidget())
                windows << w;
        }
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        releaseSingleInstance();
        SharedResources::unload();
        LinkWindow::unload();
        QDir::setCurrent(savedCurrent_);
        ShellTest::TearDown();
    }

    // The program started with the analysis on its command line.
    ToolbarForm* start(const QString& path) {
        auto* startup = new Copyright(groups_, servicesOver(groups_));
        if (!startup->Form_Load(path)) {
            delete startup;
            return nullptr;
        }
        ToolbarForm* form = nullptr;
        QObject::connect(startup, &Copyright::mainWindowOpened,
                         [&form](ToolbarForm* f) { form = f; });
        startup->Timer1_Timer();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (form)
            form->selectTab(2);
        return form;
    }
    // From here on the real message boxes and file dialogs; window stays the
    // active one for them until the test lets it go.
    DesktopUiServices& useDesktopServices(QWidget* window) {
        auto services = std::make_unique<DesktopUiServices>();
        DesktopUiServices& d = *services;
        d.lastActive = window;
        scripted_ = installUiServices(std::move(services));
        return d;
    }

    // Runs the command as the event loop delivers a click, and lets what it
    // left behind (deferred deletions among it) run as the loop does.
    static void runAsClick(const std::function<void()>& command) {
        QEventLoop loop;
        QTimer::singleShot(0, &loop, [&] {
            command();
            loop.quit();
        });
        loop.exec();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }
    static void clickRowButton(int row) {
        MainScreenPage* page = ScreenHost::active()->currentPage();
        auto* b = page->findChild<QPushButton*>(QStringLiteral("SS_Button(%1)").arg(row));
        ASSERT_NE(b, nullptr);
        runAsClick([b] { b->click(); });
    }
    // Chooses the item from its menu with the keyboard, as the user does:
    // the menu opened, the item made current, Enter.
    static void chooseFromMenu(QWidget* window, const QString& name, bool* running = nullptr) {
        QAction* a = window->findChild<QAction*>(name);
        ASSERT_NE(a, nullptr) << name.toStdString();
        choose(a, running);
    }
    static void choose(QAction* a, bool* running = nullptr) {
        QMenu* menu = nullptr;
        for (QObject* o : a->associatedObjects()) {
            if (auto* m = qobject_cast<QMenu*>(o))
                menu = m;
        }
        ASSERT_NE(menu, nullptr) << a->text().toStdString();
        runAsClick([menu, a, running] {
            menu->popup(QPoint(10, 10));
            menu->setActiveAction(a);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            if (running)
                *running = true;
            QApplication::sendEvent(menu, &enter);
            if (running)
                *running = false;
        });
    }
    static QString rowName(int row) {
        W* w = OpenUserErrorWorksheet();
        return w ? w->rootGrid().grid()->cellText(row, W::ColName) : QStringLiteral("(no worksheet)");
    }

    std::unique_ptr<UiServices> scripted_;
    QString savedCurrent_;
};

TEST_F(WorksheetDocumentCommandsTest, OpenAnalysisCancelledFromTheUserDefinedWorksheet) {
    ToolbarForm* form = start(scratch("power.vlm"));
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(session.AnalysisFileName, "power.vlm");
    clickRowButton(12);
    QPointer<W> first = OpenUserErrorWorksheet();
    ASSERT_FALSE(first.isNull());
    ASSERT_EQ(rowName(1), "V");

    DesktopUiServices& desktop = useDesktopServices(first);
    ModalWindowDriver<QFileDialog> cancel([](QFileDialog* d) { d->reject(); });
    // The worksheet and its menu outlive the menu's command: deleted while
    // the menu still runs it, the menu would go on in freed memory.
    bool running = false, deletedWhileRunning = false;
    QObject context;
    QObject::connect(first.data(), &QObject::destroyed, &context,
                     [&] { deletedWhileRunning = deletedWhileRunning || running; });
    ModalWindowDriver<QMessageBox> no([](QMessageBox* b) {
        for (QAbstractButton* button : b->buttons()) {
            if (b->buttonRole(button) == QMessageBox::NoRole)
                return button->click();
        }
        b->reject();
    });
    chooseFromMenu(first, QStringLiteral("mnu_File_Item(1)"), &running);
    EXPECT_EQ(cancel.seen, 1);
    EXPECT_TRUE(first.isNull()) << "a fresh worksheet";
    EXPECT_FALSE(deletedWhileRunning);
    // The worksheet comes back on the analysis that stayed open.
    EXPECT_EQ(session.AnalysisFileName, "power.vlm");
    EXPECT_EQ(rowName(1), "V");
    EXPECT_EQ(rowName(2), "R");
    EXPECT_FALSE(session.AnalysisChanged);

    // The next command, a save from the worksheet, works on a sound worksheet.
    W* again = OpenUserErrorWorksheet();
    ASSERT_NE(again, nullptr);
    desktop.lastActive = again;
    chooseFromMenu(again, QStringLiteral("mnu_File_Item(2)"));
    EXPECT_EQ(session.AnalysisFileName, "power.vlm");
    EXPECT_EQ(rowName(1), "V");
    EXPECT_FALSE(session.AnalysisChanged);
}

TEST_F(WorksheetDocumentCommandsTest, OpenAndNewWithEachWorksheetOpenCancelledOrCarriedOut) {
    enum class Command { OpenFromWorksheet, Open, New };
    struct Case {
        const char* name;
        int row;  // the main table's row whose worksheet is open
        Command command;
        bool carriedOut;  // a file chosen, or the new analysis let go ahead
    };
    const Case cases[] = {
        {"user defined, its Open, Cancel", 12, Command::OpenFromWorksheet, false},
        {"user defined, its Open, a file", 12, Command::OpenFromWorksheet, true},
        {"user defined, Open, Cancel", 12, Command::Open, false},
        {"user defined, Open, a file", 12, Command::Open, true},
        {"user defined, New, Cancel", 12, Command::New, false},
        {"user defined, New", 12, Command::New, true},
        {"operator, Open, Cancel", 7, Command::Open, false},
        {"operator, Open, a file", 7, Command::Open, true},
        {"operator, New, Cancel", 7, Command::New, false},
        {"operator, New", 7, Command::New, true},
        {"data entry, Open, Cancel", 3, Command::Open, false},
        {"data entry, Open, a file", 3, Command::Open, true},
        {"data entry, New, Cancel", 3, Command::New, false},
        {"data entry, New", 3, Command::New, true},
    };
    ToolbarForm* form = start(scratch("power.vlm"));
    ASSERT_NE(form, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts on the power analysis, changed.
        Velmoran* main = Velmoran::instance();
        ASSERT_NE(main, nullptr);
        ui_->fileAnswers = {scratch("power.vlm")};
        ui_->answers = {MsgAnswer::No};
        runAsClick([main] { main->mnu_File_Action_Click(2); });
        ASSERT_EQ(session.AnalysisFileName, "power.vlm");
        session.AnalysisChanged = true;
        DesktopUiServices& d = useDesktopServices(nullptr);
        clickRowButton(c.row);
        QWidget* worksheet = QApplication::activeWindow();
        d.lastActive = worksheet;
        // The window whose menu runs the command outlives it.
        QWidget* commanding = c.command == Command::OpenFromWorksheet
                                  ? static_cast<QWidget*>(OpenUserErrorWorksheet())
                                  : ScreenHost::active()->currentPage();
        ASSERT_NE(commanding, nullptr);
        bool running = false, deletedWhileRunning = false;
        QObject context;
        QObject::connect(commanding, &QObject::destroyed, &context,
                         [&] { deletedWhileRunning = deletedWhileRunning || running; });
        ModalWindowDriver<QFileDialog> dialog([&](QFileDialog* f) {
            if (c.carriedOut) {
                f->selectFile(scratch("other.vlm"));
                static_cast<QDialog*>(f)->accept();
            } else {
                f->reject();
            }
        });
        // The save question: No lets the command go on, Cancel keeps the analysis.
        const bool goOn = c.command != Command::New || c.carriedOut;
        ModalWindowDriver<QMessageBox> question([goOn](QMessageBox* b) {
            for (QAbstractButton* button : b->buttons()) {
                const QString t = button->text().remove('&');
                if ((goOn && t == "No") || (!goOn && t == "Cancel"))
                    return button->click();
            }
            b->reject();
        });
        main = Velmoran::instance();
        ASSERT_NE(main, nullptr);
        switch (c.command) {
            case Command::OpenFromWorksheet:
                chooseFromMenu(OpenUserErrorWorksheet(), QStringLiteral("mnu_File_Item(1)"),
                               &running);
                break;
            case Command::Open:
                choose(main->menuItem(QStringLiteral("mnu_File_Action"), 2), &running);
                break;
            case Command::New:
                choose(main->menuItem(QStringLiteral("mnu_File_Action"), 1), &running);
                break;
        }
        EXPECT_FALSE(deletedWhileRunning);
        const QString expected = !c.carriedOut               ? QStringLiteral("power.vlm")
                                 : c.command == Command::New ? kUntitled
                                                             : QStringLiteral("other.vlm");
        EXPECT_EQ(session.AnalysisFileName, expected);
        if (c.command != Command::New) {
            EXPECT_EQ(dialog.seen, 1);
        }
        // Whatever stays open or comes back works on.
        if (W* w = OpenUserErrorWorksheet())
            chooseFromMenu(w, QStringLiteral("mnu_Autocalc"));
        EXPECT_FALSE(QApplication::activeModalWidget());
        // Back to the main screen, with scripted answers, for the next case.
        installUiServices(std::move(scripted_));
        CloseUserErrorWorksheet();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top != form && top->isVisible() && top->isWindow() && top->parentWidget() == form)
                top->close();
        }
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
        }
    }
}

}  // namespace
