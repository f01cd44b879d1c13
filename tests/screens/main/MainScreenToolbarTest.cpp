// The main screen's toolbar: its buttons run the commands of their menu items.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <ostream>

#include "app/BrevantLink.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/main/MainScreenFixture.h"
#include "support/Screenshots.h"
#include "ui/ExitProgram.h"
#include "ui/HelpWindow.h"
#include "support/TestSeparators.h"

namespace {

using Kind = RecordedPrompt::Kind;

// Ending the program, printing and previewing are replaced by counters, so a command can be run
// for real and its effect read as a number. The Brevant link gets a short timeout because its
// tests run with nobody to answer.
class MainScreenToolbarTest : public MainScreenFixture {
protected:
    void SetUp() override {
        MainScreenFixture::SetUp();
        setEndProcessHandler([this] { ++ended_; });
        setPrintHandler([this](const ReportDocument&) {
            ++printed_;
            return true;
        });
        setPreviewHandler([this](const ReportDocument&) { ++previewed_; });
        setLinkTimeoutForTests(200);
        // A command may change the process's current folder, which all tests share, so it is noted
        // here and restored in TearDown.
        workingFolder_ = QDir::currentPath();
    }
    void TearDown() override {
        // The windows go first, while the counting handlers can still take a late call. The
        // handlers hold this object and have to be removed before it is destroyed; the base class
        // is torn down last.
        closeWindows();
        setEndProcessHandler({});
        setPrintHandler({});
        setPreviewHandler({});
        setLinkTimeoutForTests(0);
        QDir::setCurrent(workingFolder_);
        MainScreenFixture::TearDown();
    }
    void closeWindows() {
        window_.reset();
        delete HelpWindow::instance();
        SharedResources::unload();
        // Objects released with deleteLater wait for an event loop. Sending the deferred deletions
        // now keeps a window of one run from living on into the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The toolbar's actions carry their key as object name. An unknown key gives null, which the
    // callers do not check.
    QAction* button(Velmoran& w, const char* key) {
        return w.tb_Main->findChild<QAction*>(QString::fromLatin1(key));
    }
    QStringList prompts() {
        QStringList out;
        // Each prompt becomes one text of kind, title and message, so two runs can be compared as
        // plain lists.
        for (const RecordedPrompt& p : ui_->prompts)
            out << QStringLiteral("%1|%2|%3").arg(int(p.kind)).arg(p.title, p.text);
        return out;
    }
    int ended_ = 0, printed_ = 0, previewed_ = 0;
    QString workingFolder_;
};

TEST_F(MainScreenToolbarTest, ThirtySevenEntriesEachButtonWithItsPicture) {
    ResetAnalysis(analysis, session, settings);
    Velmoran& w = openScreen();
    const QList<QAction*> actions = w.tb_Main->actions();
    ASSERT_EQ(actions.size(), 37);
    QList<int> separators;
    for (int i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(i + 1);
        if (actions[i]->isSeparator()) {
            // Positions are noted from 1, like the trace. Seven of the 37 entries are separators,
            // which leaves 30 buttons.
            separators << i + 1;
            continue;
        }
        EXPECT_FALSE(actions[i]->icon().isNull()) << actions[i]->objectName().toStdString();
        EXPECT_FALSE(actions[i]->toolTip().isEmpty());
        EXPECT_EQ(actions[i]->statusTip(), actions[i]->toolTip());
    }
    EXPECT_EQ(separators, (QList<int>{2, 12, 18, 22, 27, 32, 36}));
    EXPECT_EQ(button(w, "help")->toolTip(), "Show Help Menu");

    // A separator, an unknown key and a key in the wrong case run nothing.
    actions[1]->trigger();
    w.tb_Main_ButtonClick(QString());
    // Keys are matched by case: "exit" is the button's key, and "Exit" must leave the end counter
    // at 0.
    w.tb_Main_ButtonClick(QStringLiteral("Exit"));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(ended_, 0);
}

TEST_F(MainScreenToolbarTest, SmallScreensHideTheToolbar) {
    struct Case {
        double scaleY;
        bool shown;
    };
    // The limit belongs to the larger side: at 0.85 the toolbar is still shown, at 0.84 it is
    // gone.
    for (const Case c : {Case{0.85, true}, Case{0.84, false}}) {
        SCOPED_TRACE(c.scaleY);
        session.ScreenScaleY = c.scaleY;
        ResetAnalysis(analysis, session, settings);
        Velmoran& w = openScreen();
        w.show();
        EXPECT_EQ(w.tb_Main->isVisible(), c.shown);
        if (c.shown)
            saveScreenshot(w.grab().toImage(), QStringLiteral("main_screen_toolbar.png"));
        if (!c.shown) {
            // The space of the hidden toolbar is given back: the procedure panel moves up to the
            // menu bar, with at most one pixel between them.
            EXPECT_LE(w.pnl_Procedure->y(), w.MenuBar->height() + 1);
        }
        window_.reset();
    }
}

TEST_F(MainScreenToolbarTest, SmpcUnderTheGeneralModelShowsTheMessageAndOpensNothing) {
    ResetAnalysis(analysis, session, settings);
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("General");
    Velmoran& w = openScreen();
    button(w, "smpc")->trigger();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "SMPC Analysis");
    EXPECT_EQ(ui_->prompts[0].text,
              "SMPC analysis is not available for the General Model.\r\n"
              "(Click the 'Meas Configuration' button.)");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::OK);
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::None);
    // The message has to be the end of the command, with no worksheet left open behind it.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(MainScreenToolbarTest, ImportWithBrevantNotRunningReportsTheLinkAndOpensNoDialog) {
    settings.HomeFolder = scratch("home");
    ResetAnalysis(analysis, session, settings);
    Velmoran& w = openScreen();
    button(w, "import")->trigger();
    // The button stops after the failed link, so there is one prompt. Item 2 of the menu reports
    // the same failure and then asks for a file, which makes two.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Link Failed");
    // The File menu's import goes on to ask for a Brevant file.
    ui_->prompts.clear();
    trigger(w, "mnu_BRLink", 2);
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].kind, Kind::OpenFile);
    EXPECT_EQ(ui_->prompts[1].title, "Open Brevant Analysis");
    // The wait cursor must be taken back on the failing path as well.
    EXPECT_FALSE(ui_->hourglass());
}

// What a command left behind, as far as a test can see it.
struct Outcome {
    QStringList prompts, modals;
    QString ini, state, cells, clipboard, help;
    // Two outcomes are equal when all members are. An effect that no member records goes
    // unnoticed, so a command with a new kind of effect needs a place here.
    bool operator==(const Outcome&) const = default;
};

// GoogleTest finds this function by the argument's type and uses it when a comparison fails;
// otherwise it would print the raw bytes.
void PrintTo(const Outcome& o, std::ostream* os) {
    *os << (QStringList{o.prompts.join(';'), o.modals.join(';'), o.ini, o.state, o.cells,
                        o.clipboard, o.help}
                .join(QStringLiteral(" || "))
                .toStdString());
}

struct Wiring {
    const char* key;
    const char* menu;
    // An index of -1 marks a menu item that stands alone and is not part of an array.
    int index;
};

void PrintTo(const Wiring& w, std::ostream* os) {
    *os << "button " << w.key << ", " << w.menu;
    if (w.index >= 0)
        *os << "(" << w.index << ")";
}

// Nothing runs no command at all and gives the outcome of the preparation alone, which the other
// two are measured against.
enum class Source { Toolbar, Menu, Nothing };

class ToolbarWiringTest : public MainScreenToolbarTest,
                          public ::testing::WithParamInterface<Wiring> {
protected:
    // Runs the button's command, or the menu item's, from the same start.
    Outcome run(Source source) {
        // The old window works on the analysis, session and settings, so it has to be gone before
        // they are replaced.
        closeWindows();
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
        setEndProcessHandler([this] { ++ended_; });
        ended_ = printed_ = previewed_ = 0;
        // The calculator's path leads nowhere, so its command fails the same way in each run and
        // starts no program.
        writeIni(QStringLiteral("[Preferred Calculator]\nPath=/nonexistent/calculator\n"));
        ui_->prompts.clear();
        ui_->answers.clear();
        ui_->fileAnswers.clear();
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        settings.HomeFolder = scratch("home");
        QDir().mkpath(scratch("docs"));
        // A file saved by the run before would hide whether this one saved, since the outcome
        // records only that the file exists.
        QFile::remove(scratch("docs/t.vlm"));
        ResetAnalysis(analysis, session, settings);
        session.AnalysisFileFolder = scratch("docs");
        session.AnalysisFileName = QStringLiteral("t.vlm");
        // The clipboard is shared by all runs. A known number gives the paste command something to
        // enter and shows whether cut or copy replaced it.
        QApplication::clipboard()->setText(QStringLiteral("0.75"));

        Velmoran& w = openScreen();
        w.show();
        QApplication::setActiveWindow(&w);
        // The grid is entered on a typed cell: a row's button would take
        // the focus itself.
        w.table().grid()->SetActiveCell(3, 7);
        w.table().grid()->setFocus();
        // Focus changes arrive as events, and the edit commands depend on the focused cell, so the
        // events are handled before the focus is checked.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), w.table().grid());
        Outcome o;
        QTimer closer;
        // A command that opens a modal window does not return until it closes. The timer still
        // fires inside that window's own event loop, notes its class and dismisses it; without
        // this the run would hang.
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                o.modals << QString::fromLatin1(modal->metaObject()->className());
                if (auto* d = qobject_cast<QDialog*>(modal))
                    d->reject();
                else
                    modal->close();
            }
        });
        closer.start(20);
        const Wiring& c = GetParam();
        if (source == Source::Toolbar)
            button(w, c.key)->trigger();
        else if (source == Source::Menu)
            trigger(w, c.menu, c.index);
        // The timer is stopped before the results are collected, so the list of modal windows
        // cannot grow any more.
        closer.stop();

        o.prompts = prompts();
        o.ini = readIni();
        o.state = QStringList{session.AnalysisFileName,
                              QString::number(session.ExitRequested),
                              QString::number(ended_),
                              QString::number(printed_),
                              QString::number(previewed_),
                              QString::number(settings.BoldFontsOption),
                              QString::number(settings.BlankZerosOption),
                              QString::number(session.ReportPrinted.value(1)),
                              session.CurrentScreen,
                              QString::number(QFile::exists(scratch("docs/t.vlm")))}
                      .join(QLatin1Char(','));
        // All 13 rows and 7 columns are joined into one text, so an edit or a change of format
        // anywhere in the table shows up.
        for (int r = 1; r <= 13; ++r)
            for (int col = 1; col <= 7; ++col)
                o.cells += w.table().grid()->cellText(r, col) + QLatin1Char('|');
        o.clipboard = QApplication::clipboard()->text();
        // The help window exists only if a command opened it. The topic's address is kept with its
        // text to tell topics apart even where their text is the same.
        if (HelpWindow* h = HelpWindow::instance())
            o.help = h->HelpBrowser->source().toString() + h->HelpBrowser->toPlainText();
        closeWindows();
        return o;
    }
};

TEST_P(ToolbarWiringTest, ButtonRunsTheCommandOfItsMenuItem) {
    const Outcome fromToolbar = run(Source::Toolbar);
    EXPECT_EQ(fromToolbar, run(Source::Menu));
    // Something happened at all: a button bound to nothing would pass the
    // comparison with an item bound to nothing.
    EXPECT_NE(fromToolbar, run(Source::Nothing));
}

// The Help button opens the topic of the Help menu's "Main Screen Functions".
const Wiring kWiring[] = {
    {"exit", "mnu_Exit", -1},
    {"new", "mnu_File_Action", 1},
    {"open", "mnu_File_Action", 2},
    {"save", "mnu_File_Action", 3},
    {"saveAs", "mnu_File_Action", 4},
    {"print", "mnu_Print", 1},
    {"preview", "mnu_Print", 2},
    {"configuration", "mnu_ReportOptions", 0},
    {"getSU", "mnu_Select_SU", -1},
    {"import", "mnu_BRLink", 1},
    {"cutBlue", "mnu_Edit_Action", 1},
    {"copyBlue", "mnu_Edit_Action", 2},
    {"pasteBlue", "mnu_Edit_Action", 3},
    {"deleteRed", "mnu_Edit_Action", 4},
    {"units", "mnu_Edit_Action", 6},
    {"precision", "mnu_Precision", -1},
    {"bold", "mnu_BoldFonts", -1},
    {"blankZeros", "mnu_BlankZeros", -1},
    {"correlations", "mnu_Correlations", -1},
    // "smpc" is left out: its menu item is disabled under the fixture's
    // "General" model, and the button's own test covers it.
    {"tresvik", "mnu_SPC_Action", 2},
    {"scratchPad", "mnu_Scratchpad", -1},
    {"plotSU", "mnu_SUPlot", -1},
    {"plotMTE", "mnu_MTEPlot", -1},
    {"plotError", "mnu_ProcessPlot", -1},
    {"pareto", "mnu_ParetoChart", -1},
    {"run", "mnu_RunAction", 0},
    {"spreadsheet", "mnu_RunAction", 1},
    {"calculator", "mnu_RunAction", 2},
    {"help", "mnu_Help_Action", 2},
};

// Each button becomes a test of its own, named by its key. GoogleTest accepts only letters, digits
// and underscores there and needs the names to be unique, so a new key has to keep to that.
INSTANTIATE_TEST_SUITE_P(Buttons, ToolbarWiringTest, ::testing::ValuesIn(kWiring),
                         [](const ::testing::TestParamInfo<Wiring>& info) {
                             return std::string(info.param.key);
                         });

}  // namespace
