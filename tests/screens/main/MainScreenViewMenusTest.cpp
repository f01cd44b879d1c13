#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <cmath>
#include <memory>

#include "document/AnalysisDocument.h"
#include "document/SettingsReaders.h"
#include "model/Screens.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ErrorPlot.h"
#include "reports/ParameterPlot.h"
#include "reports/ParetoPlot.h"
#include "screens/ScreenSwitcher.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenFixture.h"
#include "support/ModalWindowDriver.h"
#include "support/PlainScreens.h"
#include "support/Screenshots.h"
#include "support/SeamSpy.h"
#include "support/ServicesUnderTest.h"
#include "tools/NotesEditor.h"
#include "tools/OptionsDialog.h"
#include "ui/HelpWindow.h"
#include "ui/MainScreenPage.h"
#include "ui/RunExternal.h"
#include "ui/SharedResources.h"

namespace {

class MainScreenViewMenusTest : public MainScreenFixture {
protected:
    // The order matters: the shared help window and the host with its pages go first, then the
    // registration made by openInHost is emptied, then pending deletions are delivered, and only
    // then does the base fixture take down what those windows worked on.
    void TearDown() override {
        if (HelpWindow* h = HelpWindow::instance())
            delete h;
        host_.reset();
        registerMainScreen(3, {});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainScreenFixture::TearDown();
    }
    Velmoran& open() {
        ResetAnalysis(analysis, session, settings);
        return openScreen();
    }
    // The main screen inside the main window's screen area, as Go To needs it.
    Velmoran& openInHost() {
        ResetAnalysis(analysis, session, settings);
        host_ = std::make_unique<ScreenHost>(servicesOver(groups_));
        registerMainScreenVelmoran({});
        // Switching starts from no screen at all, so that showing the main screen is a real change
        // of screen.
        session.CurrentScreen.clear();
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning a reference cannot do.
        EXPECT_TRUE(ShowMainScreen(groups_, 3));
        auto* v = qobject_cast<Velmoran*>(host_->currentPage());
        EXPECT_NE(v, nullptr);
        return *v;
    }
    // Gives an empty string when nothing was prompted, since back() on an empty list is undefined.
    QString lastTitle() { return ui_->prompts.empty() ? QString() : ui_->prompts.back().title; }
    QString lastText() { return ui_->prompts.empty() ? QString() : ui_->prompts.back().text; }
    void writeFile(const QString& path, const QString& text) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
    // The subject parameter 10 +- 0.5, two-sided, 95 % in tolerance.
    void setTenPlusMinusHalf() {
        analysis.records.SUParameter.NominalValue = 10;
        analysis.records.SUParameter.UpperToleranceOffset = 0.5;
        analysis.records.SUParameter.LowerToleranceOffset = -0.5;
        // Limits and offsets describe the same tolerance twice and must agree: 10 + 0.5 = 10.5 and
        // 10 - 0.5 = 9.5.
        analysis.records.SUParameter.UpperLimit = 10.5;
        analysis.records.SUParameter.LowerLimit = 9.5;
        analysis.records.SUParameter.TwoSided = true;
        analysis.records.SUParameter.SingleSidedUpper =
            analysis.records.SUParameter.SingleSidedLower = false;
        analysis.records.SUParameter.PctInTolerance = 95;
    }
    // Stays empty in tests that use open(), where the reset in TearDown does nothing.
    std::unique_ptr<ScreenHost> host_;
    PlainScreens others_;  // the screens the test does not build
};

TEST_F(MainScreenViewMenusTest, StartupScreenWritesItsNameAndMovesTheCheckMark) {
    Velmoran& w = open();
    // The position in this list is the index of the menu item, and the same number is expected in
    // StartupScreenIndex.
    const char* const names[] = {"Analysis Guide",
                                 "Analysis Description",
                                 "Main Screen",
                                 "Subject Parameter Template",
                                 "Measuring Parameter Template",
                                 "System Model",
                                 "System GUI"};
    // Beginning with 6 makes every step a move to another item, and ending with 5 sets the state
    // that the blocked attempt below has to leave alone.
    for (int i : {6, 0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(i);
        trigger(w, "mnu_Setup_Start", i);
        EXPECT_TRUE(readIni().contains(QStringLiteral("[Startup Screen]\nScreen Name=%1\n")
                                           .arg(QString::fromLatin1(names[i]))))
            << readIni().toStdString();
        EXPECT_EQ(settings.StartupScreenName, names[i]);
        EXPECT_EQ(settings.StartupScreenIndex, i);
        for (int j = 0; j <= 6; ++j)
            EXPECT_EQ(w.menuItem(QStringLiteral("mnu_Setup_Start"), j)->isChecked(), j == i) << j;
    }
    // While the include boxes are being rewritten nothing changes.
    w.ControlsUpdating = true;
    trigger(w, "mnu_Setup_Start", 6);
    w.ControlsUpdating = false;
    EXPECT_EQ(settings.StartupScreenIndex, 5);
    EXPECT_EQ(ReadStartupScreen(), "System Model");
    EXPECT_FALSE(w.menuItem(QStringLiteral("mnu_Setup_Start"), 6)->isChecked());
}

TEST_F(MainScreenViewMenusTest, TheSetUpMarksTheOptionsInForce) {
    // The settings are filled in before the screen is opened, because the marks are set during the
    // opening. The bold option is a number, and -1 has to count as on.
    settings.StartupScreenIndex = 4;
    settings.BoldFontsOption = -1;
    settings.BlankZerosOption = true;
    ResetAnalysis(analysis, session, settings);
    // The refresh takes the total-uncertainty choice from the SMPC estimate in use.
    analysis.mainTable.UseEstimatedValue = true;
    Velmoran& w = openScreen();
    for (int j = 0; j <= 6; ++j)
        EXPECT_EQ(w.menuItem(QStringLiteral("mnu_Setup_Start"), j)->isChecked(), j == 4) << j;
    EXPECT_TRUE(w.menuItem(QStringLiteral("mnu_BoldFonts"))->isChecked());
    EXPECT_TRUE(w.menuItem(QStringLiteral("mnu_BlankZeros"))->isChecked());
    EXPECT_FALSE(w.menuItem(QStringLiteral("mnu_Uncertainty_Options"), 0)->isChecked());
    EXPECT_TRUE(w.menuItem(QStringLiteral("mnu_Uncertainty_Options"), 1)->isChecked());
    // A flag left up after the set-up would make later menu choices have no effect.
    EXPECT_FALSE(w.ControlsUpdating);
    // An item that opens nothing is shown disabled.
    EXPECT_FALSE(w.menuItem(QStringLiteral("mnu_Plot_UGrowth"))->isEnabled());
}

TEST_F(MainScreenViewMenusTest, HelpOpensOneWindowAtTheCommandsTopic) {
    const QString folder = scratch(QStringLiteral("help"));
    // Only the folder of this path matters here: the help file itself is never created, and the
    // pages beside it are found by their context number, such as 93.html.
    settings.HelpFilePath = folder + QStringLiteral("/Velmo3.hlp");
    writeFile(folder + QStringLiteral("/93.html"),
              QStringLiteral("<html><head><title>Main Screen Functions</title></head><body>"
                             "<h1>Main Screen Functions</h1><p>The error source table.</p>"
                             "<p><a href=\"202.html\">Tolerancing</a></p></body></html>"));
    writeFile(folder + QStringLiteral("/contents.html"),
              QStringLiteral("<html><body><h1>Contents</h1></body></html>"));
    Velmoran& w = open();
    trigger(w, "mnu_Help_Action", 2);
    HelpWindow* help = HelpWindow::instance();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_TRUE(help->HelpBrowser->source().toLocalFile().endsWith("/help/93.html"));
    EXPECT_TRUE(help->HelpBrowser->toPlainText().contains("The error source table."));
    EXPECT_EQ(help->windowTitle(), "Velmoran Help - Main Screen Functions");
    help->resize(640, 420);
    saveScreenshot(help->grab().toImage(), QStringLiteral("help-window.png"));

    // A topic without its page says which one and leaves the window as it was.
    trigger(w, "mnu_Help_Action", 7);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(lastTitle(), "Velmoran Help");
    EXPECT_TRUE(lastText().contains("\"Basic Analysis Procedure\" (context number 110)"))
        << lastText().toStdString();
    EXPECT_TRUE(lastText().contains(QDir::toNativeSeparators(folder + "/110.html")));
    EXPECT_TRUE(help->HelpBrowser->source().toLocalFile().endsWith("/93.html"));

    trigger(w, "mnu_Help_Action", 1);
    EXPECT_EQ(HelpWindow::instance(), help);
    EXPECT_TRUE(help->HelpBrowser->toPlainText().contains("Contents"));
    // Back leads from the contents to page 93, so the topic that failed in between left no entry
    // in the history.
    help->cmd_Back->click();
    EXPECT_TRUE(help->HelpBrowser->source().toLocalFile().endsWith("/93.html"));

    // No page for this topic was written to the folder, yet its text appears in the same window
    // without one.
    trigger(w, "mnu_Help_Action", 3);
    EXPECT_EQ(HelpWindow::instance(), help);
    EXPECT_TRUE(help->HelpBrowser->toPlainText().contains("Using Help"));
}

TEST_F(MainScreenViewMenusTest, AboutOpensTheAboutBox) {
    Velmoran& w = open();
    QString shown;
    // The command blocks while the box is open, so the closing is queued beforehand and runs in
    // the box's own event loop. If no modal window came up, shown would stay empty and the check
    // would fail.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            shown = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    trigger(w, "mnu_Help_Action", 12);
    EXPECT_EQ(shown, "AboutBox");
}

TEST_F(MainScreenViewMenusTest, GoToTemplateCommitsAndDetectsTheEditFirst) {
    Velmoran& w = openInHost();
    // Both flags are lowered first, so that finding them raised afterwards can only come from
    // committing the typed value.
    session.AnalysisChanged = false;
    session.ToleranceRecomputeNeeded = false;
    // 2.5 typed into row 7's uncertainty and not yet committed.
    w.table().grid()->SetActiveCell(3, 7);
    w.table().grid()->setCellText(7, 3, QStringLiteral("2.5"));
    w.table().SS_Change(3, 7);
    trigger(w, "mnu_Window_Action", 3);
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[6].ErrorSourceStdUncertainty, 2.5);
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_TRUE(session.ToleranceRecomputeNeeded);
    EXPECT_EQ(session.CurrentScreen, Screen::SUParameterTemplate);
    EXPECT_EQ(session.PreviousScreen, Screen::MainScreen);
}

// The subject template, item 3, has its own test above. Nothing is edited here, so leaving the
// screen must not mark the analysis as changed.
TEST_F(MainScreenViewMenusTest, GoToReachesEachScreen) {
    const std::pair<int, QString> cases[] = {{0, Screen::AnalysisGuide},
                                             {1, Screen::AnalysisDescription},
                                             {4, Screen::MTEParameterTemplate},
                                             {6, Screen::SystemModules},
                                             {7, Screen::SystemGUI}};
    for (const auto& [item, screen] : cases) {
        SCOPED_TRACE(item);
        Velmoran& w = openInHost();
        session.AnalysisChanged = false;
        trigger(w, "mnu_Window_Action", item);
        EXPECT_EQ(session.CurrentScreen, screen);
        EXPECT_FALSE(session.AnalysisChanged);
        // The host and its pages are removed completely before the next pass builds and registers
        // a new one.
        host_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(MainScreenViewMenusTest, ProcessPlotWithoutUncertaintySaysThereIsNoData) {
    Velmoran& w = open();
    trigger(w, "mnu_ProcessPlot");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(lastText(), "No data to plot.");
    EXPECT_EQ(ui_->prompts.back().icon, MsgIcon::None);
    // Having nothing to plot is a notice and not an error, and the plot mode stays set although no
    // window opened.
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_TRUE(session.ProcessPlotMode);
}

TEST_F(MainScreenViewMenusTest, ParameterPlotNeedsToleranceData) {
    Velmoran& w = open();
    // An empty record has no tolerance at all, and with the recompute requested nothing worked out
    // earlier can stand in for it.
    analysis.records.SUParameter = ParameterRecord{};
    session.ToleranceRecomputeNeeded = true;
    trigger(w, "mnu_SUPlot");
    EXPECT_EQ(lastTitle(), "Missing Tolerance Information");
    EXPECT_EQ(lastText(),
              "Unable to plot parameter distribution.\n\nEnter parameter tolerance information on "
              "the Main Screen or in the Parameter Bias Uncertainty Worksheet.");
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_FALSE(session.ParameterPlotOpen);
}

TEST_F(MainScreenViewMenusTest, SubjectWithOnlyALimitDistributionIsPlottedWithIt) {
    Velmoran& w = open();
    // 10 +- 0.5 held with 95 %, uniform: half-width 0.5 / 0.95.
    setTenPlusMinusHalf();
    // With the distribution itself empty, the limit distribution is the only source left and has
    // to be copied into both the record and the template.
    analysis.records.SUParameter.Distribution.clear();
    analysis.records.SUParameter.LimitDistribution = QStringLiteral("Uniform");
    session.BiasStdUncertainty[ParameterSide::Subject] = 0;
    session.ToleranceRecomputeNeeded = true;
    trigger(w, "mnu_SUPlot");
    EXPECT_EQ(analysis.records.SUParameter.Distribution, "Uniform");
    EXPECT_EQ(session.TemplateParameter.Distribution, "Uniform");
    EXPECT_EQ(session.ActiveParameterIndex, 0);
    // The half-width is 0.5 / 0.95 = 0.5263, and a uniform distribution has that divided by
    // sqrt(3) as its standard deviation, about 0.3039. The value was set to 0 above, so it must
    // have been recomputed.
    EXPECT_NEAR(session.BiasStdUncertainty[ParameterSide::Subject], 0.5 / 0.95 / std::sqrt(3.0),
                1e-9);
    // The plot stands beside the main screen, which goes on.
    ParameterPlot* plot = ParameterPlot::instance();
    ASSERT_NE(plot, nullptr);
    EXPECT_TRUE(plot->isVisible());
    EXPECT_FALSE(plot->isModal());
    EXPECT_TRUE(session.ParameterPlotOpen);
    EXPECT_TRUE(plot->lastLayout().hasText("Distribution: Uniform"));
    EXPECT_TRUE(plot->CtrlShowCalProcess->isVisible());
    // The guarded pointer turns null when the plot is destroyed, which lets the test ask about it
    // without touching a deleted object.
    QPointer<ParameterPlot> alive(plot);
    plot->CtrlReturn_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_FALSE(session.ParameterPlotOpen);
}

TEST_F(MainScreenViewMenusTest, ProcessPlotOpensModallyAndLeavingTheScreenClosesTheParameterPlot) {
    Velmoran& w = openInHost();
    setTenPlusMinusHalf();
    analysis.records.SUParameter.Distribution = QStringLiteral("Normal");
    // The recompute, the mean of 10 and the process uncertainty of 0.1 give the plot something to
    // draw; a blank analysis would end in the "No data to plot." message.
    session.ToleranceRecomputeNeeded = true;
    session.ComputedMeanValue = 10;
    analysis.mainTable.TestProcessUncertainty = 0.1;
    analysis.mainTable.TotalConfidence = 95;
    QString shownOn;
    ModalWindowDriver<ErrorPlot> driver([&](ErrorPlot* e) {
        shownOn = session.CurrentScreen;
        EXPECT_FALSE(e->lastLayout().failed);
        EXPECT_TRUE(e->CtrlParameterPlot->isEnabled());
        e->CtrlReturn_Click();
    });
    trigger(w, "mnu_ProcessPlot");
    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(shownOn, Screen::MainScreen);
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);

    trigger(w, "mnu_SUPlot");
    QPointer<ParameterPlot> plot(ParameterPlot::instance());
    ASSERT_FALSE(plot.isNull());
    // Needs the hosted screen, because the parameter plot is modeless and is closed by the main
    // screen being left.
    trigger(w, "mnu_Window_Action", 0);  // Go To the analysis guide
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(plot.isNull());
    EXPECT_FALSE(session.ParameterPlotOpen);
}

TEST_F(MainScreenViewMenusTest, CommandsWhoseWindowsComeLaterSetTheirContextAndOpenThem) {
    Velmoran& w = open();
    // The box holds a number with its unit, and opening the notes has to pass on the number alone,
    // 0.25.
    w.findChild<QLineEdit*>(QStringLiteral("UGrowthSigmaBox"))->setText(QStringLiteral("0.250 V"));
    SeamSpy notes(setNotesEditor);
    QString key;
    notes.whenOpened = [&key](QWidget*, const QString& contextKey) { key = contextKey; };
    SeamSpy options(setOptionsDialog);
    SeamSpy external(setRunExternal);
    struct Case {
        const char* name;
        int index;
        // A reference to the spy's counter, so the table built before any command still shows the
        // count after it. The index -1 is for a menu item without one.
        const int& opened;
    };
    const Case cases[] = {
        {"mnu_Notes", -1, notes.opened},
        {"mnu_RunAction", 4, options.opened},
        {"mnu_RunAction", 0, external.opened},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_->prompts.clear();
        session.CallerScreen = Screen::AnalysisGuide;
        trigger(w, c.name, c.index);
        EXPECT_EQ(c.opened, 1);
        EXPECT_TRUE(ui_->prompts.empty());
        if (c.index == 4) {  // the options dialog's general mode is undone
            EXPECT_EQ(session.CallerScreen, Screen::AnalysisGuide);
        }
    }
    EXPECT_EQ(key, "MainScreen");
    EXPECT_DOUBLE_EQ(w.table().NotesGrowthSigma, 0.25);
    // The same dialog opened from mnu_Options starts on tab 0; opened from the run menu it has to
    // start on tab 1.
    EXPECT_EQ(session.OptionsTabIndex, 1);
}

TEST_F(MainScreenViewMenusTest, ParetoDiagramOpensModallyOnTheMainTable) {
    Velmoran& w = open();
    analysis.records.SUParameter.ToleranceUnitFactor = 1;
    // Every source is left out first, so just the two rows included next, with 1 and 3, make up
    // the chart.
    analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, false);
    analysis.mainTable.rows[2].IncludeInTotal = analysis.mainTable.rows[9].IncludeInTotal = true;
    analysis.mainTable.rows[2].ErrorSourceStdUncertainty = 1;
    analysis.mainTable.rows[9].ErrorSourceStdUncertainty = 3;
    session.CallerScreen = Screen::AnalysisGuide;
    QString shownFor, caption, first;
    ModalWindowDriver<ParetoPlot> driver([&](ParetoPlot* p) {
        shownFor = session.CurrentScreen;
        caption = p->windowTitle();
        first = p->ss->cellText(1, 1) + "/" + p->ss->cellText(1, 3);
        p->reject();
    });
    trigger(w, "mnu_ParetoChart");
    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(shownFor, Screen::MainScreen);
    EXPECT_EQ(caption, "Measurement Process Uncertainty Pareto Chart");
    // The larger source comes first with its share of the sum, 3 / (1 + 3) = 75 %. The text after
    // the slash is the chart's third column.
    EXPECT_EQ(first.section('/', 1), "75.000");
    // Unlike the options dialog, the chart leaves the main screen as the caller and does not bring
    // back the earlier value.
    EXPECT_EQ(session.CallerScreen, Screen::MainScreen);
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    EXPECT_TRUE(ui_->prompts.empty());
}

}  // namespace
