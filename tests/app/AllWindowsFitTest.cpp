// Every window the program opens fits a 1280 x 800 screen under the pinned
// test font: the walk starts the program as a user does, presses every button
// and menu command of each screen and of each window that opens (three
// commands deep), and checks each new window: its frame lies on the screen and
// no named control of it is cut off. A second walk types wrong values into
// every box it meets. The test executable runs on a 1280 x 800 offscreen screen.
#include <gtest/gtest.h>

#include <QHash>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QSignalBlocker>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "document/AnalysisReader.h"
#include "support/FakeProgram.h"
#include "support/Fixtures.h"
#include "support/Screenshots.h"
#include "support/StartedProgram.h"
#include "support/WidgetDriving.h"
#include "ui/MainScreenPage.h"

namespace {

// Commands that end the program, start over or read another analysis: the
// walk keeps the analysis it set up.
bool leavesTheAnalysis(const QString& text) {
    static const char* kWords[] = {"exit", "new", "open", "close all", "recent"};
    const QString t = QString(text).remove(QLatin1Char('&')).toLower();
    for (const char* w : kWords) {
        if (t.startsWith(QLatin1String(w)))
            return true;
    }
    // The recent-file entries: "1 C:\\...".
    return !t.isEmpty() && t[0].isDigit() && t.contains(QLatin1Char(' '));
}

// Commands that close their window, or leave it for another screen ("Go to
// Analysis Guide" closes the worksheet beneath): the walk goes on in it.
bool isWindowCloser(const QString& name, const QString& text) {
    const QString n = name.toLower();
    const QString t = QString(text).remove(QLatin1Char('&')).toLower();
    return n.contains(QLatin1String("exit")) || n.contains(QLatin1String("close")) ||
           n.startsWith(QLatin1String("mnu_goto")) || n.contains(QLatin1String("cancel")) ||
           n == QLatin1String("cmdok") || t == QLatin1String("ok") ||
           t == QLatin1String("cancel") || t == QLatin1String("close") ||
           t == QLatin1String("exit") || t == QLatin1String("return");
}

class AllWindowsFitTest : public StartedProgramTest {
protected:
    // The window's frame on the screen, nothing of it cut off.
    void check(QWidget* w, const QString& how) {
        if (checked_.contains(w))
            return;
        checked_.insert(w);
        // A later window may be given the address of one that is gone.
        QObject::connect(w, &QObject::destroyed, [this, w] { checked_.remove(w); });
        QCoreApplication::processEvents();
        SCOPED_TRACE((how + QStringLiteral(" -> ") + w->objectName() + QStringLiteral(" \"") +
                      w->windowTitle() + QLatin1Char('"'))
                         .toStdString());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = w->frameGeometry();
        EXPECT_TRUE(screen.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        const QImage shot = w->grab().toImage();
        expectShowsWindow(*w, shot);
        const QString name = w->objectName().isEmpty()
                                 ? QStringLiteral("[%1:%2]")
                                       .arg(QString::fromLatin1(w->metaObject()->className()),
                                            w->windowTitle())
                                       .replace(QLatin1Char(' '), QLatin1Char('_'))
                                 : w->objectName();
        // Windows that share a name (message boxes, unnamed dialogs) each keep
        // their picture.
        QString file = name;
        for (QChar& c : file) {
            if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_'))
                c = QLatin1Char('_');
        }
        // The three walks run in parallel: each writes under its own name.
        const QString walk =
            QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        const int seen = shotsNamed_[file]++;
        saveScreenshot(shot, seen == 0
                                 ? QStringLiteral("all-%1-%2.png").arg(walk, file)
                                 : QStringLiteral("all-%1-%2-%3.png").arg(walk, file).arg(seen + 1));
        found_ << name;
        if (qEnvironmentVariableIsSet("VELMORAN_WALK_TRACE"))
            fprintf(stderr, "WINDOW %s\t%s\n", qPrintable(name), qPrintable(how));
    }

    // Closes what a command left open above the main window, innermost first.
    void closeNewWindows(const QSet<QWidget*>& before) {
        for (int pass = 0; pass < 5; ++pass) {
            QList<QWidget*> open;
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && !before.contains(w) && !w->inherits("QMenu"))
                    open << w;
            }
            if (open.isEmpty())
                return;
            for (QWidget* w : open) {
                QPointer<QWidget> p(w);
                closeWindow(w);
                QCoreApplication::processEvents();
                if (p && p->isVisible())
                    p->hide();
            }
        }
    }

    // Cancel, or the window's close; "No" to a question whether to keep what
    // the walk changed in it.
    void closeWindow(QWidget* w) {
        ui_->answers.assign(3, MsgAnswer::No);
        if (auto* d = qobject_cast<QDialog*>(w))
            d->reject();
        else
            w->close();
        ui_->answers.clear();
    }

    QSet<QWidget*> shownWindows() const {
        QSet<QWidget*> s;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible())
                s.insert(w);
        }
        return s;
    }

    // Runs a command; every window it opens, modal or not, is checked, then
    // (depth allowing) walked in turn, then closed.
    void run(const QString& how, const std::function<void()>& command, int depth) {
        const QSet<QWidget*> before = shownWindows();
        if (qEnvironmentVariableIsSet("VELMORAN_WALK_TRACE"))
            fprintf(stderr, "WALK %s\n", qPrintable(how));
        // Modal windows come up inside the command: checked and closed there,
        // by the innermost command that runs.
        const int id = ++runs_;
        const int outer = activeRun_;
        activeRun_ = id;
        int closings = 0;
        const auto visit = [&](QWidget* w) {
            check(w, how);
            if (depth > 0 && !walking_.contains(w)) {
                walking_.insert(w);
                walkWindow(w, how, depth - 1);
                walking_.remove(w);
                activeRun_ = id;
            }
        };
        QTimer modal;
        modal.setInterval(10);
        QObject::connect(&modal, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (activeRun_ != id || !w || before.contains(w))
                return;
            if (++closings > 20) {
                ADD_FAILURE() << how.toStdString() << ": " << w->objectName().toStdString()
                              << " comes back after it was closed";
                w->hide();
                return;
            }
            visit(w);
            closeWindow(w);
        });
        modal.start();
        command();
        QCoreApplication::processEvents();
        modal.stop();
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || before.contains(w) || w->inherits("QMenu"))
                continue;
            visit(w);
        }
        closeNewWindows(before);
        activeRun_ = outer;
    }

    // Every enabled button and menu command of a window.
    void walkWindow(QWidget* window, const QString& how, int depth) {
        // A file dialog's own buttons make folders and move about the real
        // file system: it is checked, not walked.
        if (window->inherits("QFileDialog"))
            return;
        if (entries_)
            typeWrongValues(window, how);
        QList<QPointer<QAbstractButton>> buttons;
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (!b->objectName().isEmpty() && !isWindowCloser(b->objectName(), b->text()))
                buttons << b;
        }
        QList<QPointer<QAction>> actions;
        std::function<void(QMenu*)> collect = [&](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                if (a->menu())
                    collect(a->menu());
                else if (!a->isSeparator() && !leavesTheAnalysis(a->text()) &&
                         !isWindowCloser(a->objectName(), a->text()))
                    actions << a;
            }
        };
        for (QMenuBar* bar : window->findChildren<QMenuBar*>()) {
            for (QAction* a : bar->actions()) {
                if (a->menu())
                    collect(a->menu());
            }
        }
        for (const QPointer<QAbstractButton>& b : buttons) {
            if (!b || !b->isVisibleTo(window) || !b->isEnabled() || !window->isVisible())
                continue;
            const QString name = how + QStringLiteral(" / ") + b->objectName();
            run(
                name,
                [b] {
                    if (b)
                        b->click();
                },
                depth);
        }
        for (const QPointer<QAction>& a : actions) {
            if (!a || !a->isEnabled() || !window->isVisible())
                continue;
            const QString name = how + QStringLiteral(" / ") + QString(a->text()).remove('&');
            run(
                name,
                [a] {
                    if (a)
                        a->trigger();
                },
                depth);
        }
    }

    void walkFrom(const QString& analysisFile, int depth = 3);

    // Each editable box of the window gets wrong texts, each ended with Enter,
    // with Tab and by leaving the box: at most one message each time.
    void typeWrongValues(QWidget* window, const QString& how) {
        QList<QPointer<QLineEdit>> boxes;
        for (QLineEdit* e : window->findChildren<QLineEdit*>()) {
            if (!e->objectName().isEmpty() && !e->objectName().startsWith(QLatin1String("qt_")))
                boxes << e;
        }
        for (const QPointer<QLineEdit>& box : boxes) {
            for (const char* wrong : {"abc", "1e999", "-5"}) {
                for (int end = 0; end < 3; ++end) {
                    if (!box || !window->isVisible() || !box->isVisibleTo(window) ||
                        !box->isEnabled() || box->isReadOnly())
                        break;
                    const QString name = how + QStringLiteral(" / ") + box->objectName() +
                                         QStringLiteral(" \"%1\" ").arg(wrong) +
                                         QString::fromLatin1(end == 0   ? "Enter"
                                                             : end == 1 ? "Tab"
                                                                        : "leave");
                    const QString before = box->text();
                    // Each key and the end are a step of their own: a box that
                    // refuses a wrong key at once says so for that key.
                    const auto step = [&](const QString& what, const std::function<void()>& act) {
                        const size_t prompts = ui_->prompts.size();
                        run(what, act, 0);
                        std::vector<QString> said;
                        for (size_t k = prompts; k < ui_->prompts.size(); ++k) {
                            if (ui_->prompts[k].kind == RecordedPrompt::Kind::Message)
                                said.push_back(ui_->prompts[k].text);
                        }
                        EXPECT_LE(said.size(), 1u) << what.toStdString() << ": "
                                                   << QStringList(said.begin(), said.end())
                                                          .join(QStringLiteral(" | "))
                                                          .toStdString();
                    };
                    step(name + QStringLiteral(" (entering)"), [&] {
                        enterField(box);
                        box->selectAll();
                    });
                    for (const QChar ch : QString::fromLatin1(wrong)) {
                        step(name + QStringLiteral(" (key %1)").arg(ch), [&] {
                            if (!box)
                                return;
                            QKeyEvent press(QEvent::KeyPress, ch.toUpper().unicode(),
                                            Qt::NoModifier, QString(ch));
                            QApplication::sendEvent(box, &press);
                        });
                    }
                    step(name, [&] {
                        if (!box)
                            return;
                        if (end < 2) {
                            QKeyEvent press(QEvent::KeyPress,
                                            end == 0 ? Qt::Key_Return : Qt::Key_Tab,
                                            Qt::NoModifier);
                            QApplication::sendEvent(box, &press);
                        }
                        if (box && end != 1)
                            leaveField(box);
                    });
                    if (box && box->text() != before) {
                        QSignalBlocker quiet(box.data());
                        box->setText(before);
                    }
                }
            }
        }
    }

    bool entries_ = false;  // the walk types wrong values instead of pressing commands
    QSet<QWidget*> checked_;
    QSet<QWidget*> walking_;
    QStringList found_;
    QHash<QString, int> shotsNamed_;
    int runs_ = 0;
    int activeRun_ = 0;
};

TEST_F(AllWindowsFitTest, EveryWindowFitsTheScreenWithNothingCutOff) {
    walkFrom(QString());
    // The walk reached the windows of every family.
    for (const char* name : {"ToleranceOffsetWorksheet",
                             "DataEntryTemplate",
                             "ViewStats",
                             "ResolutionErrorWorksheet",
                             "OperatorAnalysisWorksheet",
                             "DataAcquisitionWorksheet",
                             "ImpulseErrorWorksheet",
                             "NoiseWorksheet",
                             "SignalCharacteristics",
                             "DataReductionWorksheet",
                             "AncillaryErrorWorksheet",
                             "AncillaryOffsetCalc",
                             "ShippingErrorWorksheet",
                             "UserErrorWorksheet",
                             "ErrorSourceList",
                             "CorrelationWorksheet",
                             "ReliabilityModelCoefficients",
                             "ConfigurationModel",
                             "UncertaintyPrecision",
                             "PrintOpt",
                             "Print_SS",
                             "ParetoPlot",
                             "ParameterPlot",
                             "InstrumentDataBase",
                             "ItemUpdateWorksheet",
                             "UnitsRevision",
                             "CovFactor",
                             "HelpWindow",
                             "AboutBox",
                             "form_Options",
                             "SampleSizeCalculator",
                             "nEvalForm",
                             "AnalysisGuideTopic",
                             "UserScratchpad",
                             "SystemEquationPopUp",
                             "SystemDiagramPopUp",
                             "ErrorEquationPopUp",
                             "SystemModules"}) {
        EXPECT_TRUE(found_.contains(QLatin1String(name))) << name << " not reached";
    }
}

// A wrong value typed into any box of a window gives one message at most,
// and never a crash, however the entry ends.
TEST_F(AllWindowsFitTest, WrongEntriesGiveOneMessageEach) {
    entries_ = true;
    walkFrom(QString(), 2);
}

// An analysis with results in every family opens the windows that need them.
TEST_F(AllWindowsFitTest, EveryWindowOfAFullAnalysisFits) {
    walkFrom(fixturePath("/analysis_rich.vlm"));
    EXPECT_TRUE(found_.contains(QLatin1String("UserSpreadSheet")));
    // The walk that checks that nothing typed changes nothing goes through
    // every window of ours this walk reaches (Qt's own dialogs and the main
    // window, whose screens it walks, apart).
    struct Walked {
        const char* name;
        const char* path;
    };
    static const Walked kWalked[] = {
#include "app/WalkedWindows.inc"
    };
    QSet<QString> walked;
    for (const Walked& w : kWalked)
        walked.insert(QString::fromUtf8(w.name));
    for (const QString& name : QSet<QString>(found_.begin(), found_.end())) {
        if (name.startsWith(QLatin1String("[Q")) || name == QLatin1String("QFileDialog") ||
            name == QLatin1String("ToolbarForm"))
            continue;
        EXPECT_TRUE(walked.contains(name)) << name.toStdString()
                                           << " is not in the walk of app/WalkedWindows.inc";
    }
}

void AllWindowsFitTest::walkFrom(const QString& analysisFile, int depth) {
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry().size(), QSize(1280, 800))
        << "the test executable runs on the 1280 x 800 offscreen screen";
    // The calculator and spreadsheet commands start a stand-in, not a program
    // of this machine.
    const QString program = writeRecordingProgram(scratch("programs"), "program");
    writeIni(QStringLiteral("[Preferred Calculator]\nPath=%1\n[Preferred Spreadsheet]\nPath=%1\n")
                 .arg(program));
    ToolbarForm* form = start();
    ASSERT_NE(form, nullptr);
    if (analysisFile.isEmpty()) {
        subjectWithinHalfAMillivolt(analysis, session);
    } else {
        ASSERT_TRUE(ReadAnalysisFile(analysis, session, settings, analysisFile));
    }
    check(form, QStringLiteral("start"));
    // The templates keep the walk in front while it leaves them incomplete,
    // and what the main screen's windows leave behind can hold a switch, so
    // the System Model (tab 5) is walked first.
    QList<int> tabs;
    for (int tab = 0; tab < form->IndexTab->count() - 1; ++tab)
        tabs << tab;
    tabs.move(tabs.indexOf(5), 0);
    for (int tab : tabs) {
        form->selectTab(tab);
        QCoreApplication::processEvents();
        QWidget* page = form->host->currentPage();
        ASSERT_NE(page, nullptr);
        const QString how = QStringLiteral("tab %1").arg(tab);
        // A screen's own window fits the tab's room too.
        check(page, how);
        walkWindow(page, how, depth);
        form->selectTab(tab);
    }
    if (qEnvironmentVariableIsSet("VELMORAN_WALK_TRACE"))
        fprintf(stderr, "FOUND %s\n", qPrintable(found_.join(QLatin1Char(' '))));
}

}  // namespace
