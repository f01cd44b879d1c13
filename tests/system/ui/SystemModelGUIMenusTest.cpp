// The System Model GUI window's Tools, View, Print, Notes, Startup Screen,
// Go To and Help menus and the parameter grid's Worksheets pop-up, driven
// as the analyst uses them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <cmath>
#include <memory>
#include <tuple>

#include "core/ModuleTables.h"
#include "document/AnalysisDocument.h"
#include "model/ModuleCorrelationTables.h"
#include "model/Screens.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ParetoPlot.h"
#include "reports/ReportOptions.h"
#include "screens/ScreenSwitcher.h"
#include "support/ModalWindowDriver.h"
#include "support/PlainScreens.h"
#include "support/RecordingPrinter.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "system/ui/NamedRowsModule.h"
#include "system/ui/SystemDiagramPanel.h"
#include "system/ui/SystemGUIWindowFixture.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemPopUps.h"
#include "tools/NotesEditor.h"
#include "tools/NotesEditorWindow.h"
#include "ui/HelpTopics.h"
#include "ui/HelpWindow.h"
#include "ui/MainScreenPage.h"
#include "ui/MenuTree.h"
#include "worksheets/correlation/CorrelationWorksheet.h"
#include "worksheets/errorsource/UserSpreadSheet.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"

namespace {

// Each test opens the real window over an analysis that SetUpNamedRowsModule fills before the
// window exists; the tests find rows 1 and 3 named and row 2 blank. Commands are run through the
// menu action or by calling the handler, and checked in the session, the analysis and the
// controls.
class SystemModelGUIMenusTest : public SystemGUIWindowTest {
protected:
    // As a member it is constructed before SetUp runs and destroyed after TearDown, so it outlives
    // the window reset there.
    WindowBindingsOf bindings_{session, settings};
    void SetUp() override {
        SystemGUIWindowTest::SetUp();
        SetUpNamedRowsModule(analysis);
        // A do-nothing editor by default, so a notes command returns at once. Tests that look at
        // notes install their own function.
        setNotesEditor([](QWidget*, const QString&) {});
    }
    void TearDown() override {
        gui_.reset();
        // The functions the tests install capture locals of the test body by reference. Those
        // locals are gone by now, so every handler has to be dropped before a later test could
        // call one.
        setNotesEditor({});
        setReportPrinterHandler({});
        setPreviewHandler({});
        setEquationLanguageHelp({});
        SystemGUIWindowTest::TearDown();
    }
    void row(int r, const char* name, double u) { SetNamedModuleRow(analysis, r, name, u); }
    // Changes to the analysis that the window should show on opening belong before this call. Qt
    // gives keyboard focus only inside the active window, hence the activation and the event pass
    // before the window is handed out.
    SystemModelGUI& open() {
        SystemModelGUI& f = openWindow();
        f.activateWindow();
        QApplication::setActiveWindow(&f);
        QCoreApplication::processEvents();
        return f;
    }
    // The grid focused on a row, as a click on its value would leave it.
    void selectRow(int r) {
        QApplication::setActiveWindow(gui_.get());
        gui_->ss_data->setFocus();
        // SetActiveCell takes the column first and the row second, the reverse of cellText and
        // setCellText: this is column 2 of row r.
        gui_->ss_data->SetActiveCell(2, r);
        QCoreApplication::processEvents();
    }
    // Looks an action up by menu name and index. Callers use the result without a null check, so a
    // wrong name or index crashes the test instead of failing an expectation.
    QAction* item(const char* name, int index = -1) {
        return findMenuItem(gui_->MenuBar, QString::fromLatin1(name), index);
    }
    // A snapshot of what a worksheet may change in a module. std::make_tuple copies the tables it
    // is given, so a tuple taken before a command can be compared with one taken after it.
    auto moduleTables() {
        return std::make_tuple(
            eachRow(analysis.system, &ParameterRow::ModuleParameterStdUncertainty),
            eachRow(analysis.system, &ParameterRow::ModuleParameterLimits),
            eachRow(analysis.system, &ParameterRow::ModuleParameterDegFreedom),
            eachRow(analysis.system, &ParameterRow::ModuleParameterFromWorksheet),
            analysis.system.ModuleCorrelations,
            analysis.system.SystemModuleTable.ModuleOutputUncertainty);
    }
};

TEST_F(SystemModelGUIMenusTest, ErrorSourceWorksheetOkRecomputesTheModuleAndCancelChangesNothing) {
    SystemModelGUI& f = open();
    selectRow(3);
    bool seen = false;
    // Registered before the command, because trigger() returns only after the modal worksheet has
    // closed. The expectations inside therefore see the session as it is halfway through the
    // command.
    whenModalOpens<UserSpreadSheet>([&](UserSpreadSheet* w) {
        seen = true;
        // Opened from this window, on row 3 of the module in the number box.
        EXPECT_EQ(session.CurrentScreen, Screen::SystemGUI);
        EXPECT_EQ(session.CurrentModule, 1);
        EXPECT_EQ(session.CurrentModuleRow, 3);
        // The box is disabled while the worksheet is open, so the user cannot switch to another
        // module underneath it. It must be enabled again at the end.
        EXPECT_FALSE(f.findChild<QLineEdit*>("txt_ModuleNumber")->isEnabled());
        EnterTypeBSource(w);
        // Exit index 0 is OK and keeps the entry; the cancel case further down uses index 1.
        w->mnu_Exit_Click(0);
    });
    item("mnu_Tools", 0)->trigger();
    // Without this check, a worksheet that never opened would skip all the expectations in the
    // handler unnoticed.
    ASSERT_TRUE(seen);
    // The module follows, in the grid and the box too.
    const auto [u, total] = ExpectTypeBSourceInRow3(analysis);
    // The controls hold formatted text, so the numbers are parsed back and compared to about the
    // digits shown, not exactly.
    EXPECT_NEAR(ControlNumber(f.ErrorSigmaBox->text()), total, 1e-3);
    EXPECT_NEAR(ControlNumber(f.ss_data->cellText(3, 2)), u, 1e-3);
    EXPECT_EQ(f.ss_data->ActiveRow(), 3);
    EXPECT_EQ(session.CurrentScreen, Screen::SystemGUI);
    EXPECT_FALSE(session.SuppressNotices);
    EXPECT_TRUE(f.findChild<QLineEdit*>("txt_ModuleNumber")->isEnabled());

    // Cancel: nothing recomputed, the cell it was opened on current again.
    selectRow(3);
    // Taken after the OK above, so Cancel is compared with the values just stored and not with the
    // initial ones.
    const auto before = moduleTables();
    whenModalOpens<UserSpreadSheet>([](UserSpreadSheet* w) { w->mnu_Exit_Click(1); });
    // Calls the handler directly. QAction::trigger does nothing on a disabled action, so a direct
    // call tests the command itself whatever the state of its menu item.
    f.mnu_Tools_Click(0);
    EXPECT_TRUE(moduleTables() == before);
    EXPECT_EQ(f.ss_data->ActiveRow(), 3);
    // The exit flag must not outlast the command, or the next worksheet would start with an old
    // cancel.
    EXPECT_FALSE(session.UserSpreadsheetExit);
    EXPECT_FALSE(session.ErrorFlag);

    // A row without a name opens nothing.
    selectRow(2);
    // Emptied so that the count of one below covers this command's message alone.
    ui_->prompts.clear();
    f.mnu_Tools_Click(0);
    // An ASSERT, since prompts[0] is read right after and must exist.
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "You need to enter a parameter prior to opening the worksheet.");
    EXPECT_EQ(ui_->prompts[0].title, "Parameter Not Selected");
    EXPECT_TRUE(moduleTables() == before);
}

TEST_F(SystemModelGUIMenusTest, TheRowHeaderOffersTheWorksheetsOfItsRow) {
    SystemModelGUI& f = open();
    // Header sections count from 0 and grid rows from 1, so section 2 is row 3. The signal is
    // emitted by hand, which reaches the connected slots without a mouse event.
    emit f.ss_data->verticalHeader()->sectionClicked(2);
    EXPECT_EQ(session.CurrentModuleRow, 3);
    // The row's name is the current cell, not the whole row.
    EXPECT_EQ(f.ss_data->ActiveRow(), 3);
    EXPECT_EQ(f.ss_data->ActiveCol(), 1);
    EXPECT_EQ(f.ss_data->selectedItems().size(), 1);
    EXPECT_EQ(f.findChild<QLabel*>("pnl_ParamName")->text(), "Source c");
    ASSERT_NE(f.mnu_Worksheets, nullptr);
    EXPECT_EQ(f.mnu_Worksheets->objectName(), "mnu_Worksheets");
    // The menu is still up after the signal has returned, so showing it does not block. The test
    // can go on using it and must hide it itself.
    EXPECT_TRUE(f.mnu_Worksheets->isVisible());
    const char* const captions[] = {"Error Source Worksheet", "Digital Sampling Error Worksheet",
                                    "Computation Error Worksheet"};
    for (int i = 0; i < 3; ++i) {
        // The pop-up's items are found by object name, with the index in brackets:
        // "mnu_Worksheet(0)" to "mnu_Worksheet(2)".
        QAction* a =
            f.mnu_Worksheets->findChild<QAction*>(QStringLiteral("mnu_Worksheet(%1)").arg(i));
        ASSERT_NE(a, nullptr) << i;
        EXPECT_EQ(a->text(), captions[i]);
    }
    // Its digital sampling item opens the worksheet on that row.
    int seen = 0;
    whenModalOpens<DataAcquisitionWorksheet>([&](DataAcquisitionWorksheet* w) {
        ++seen;
        EXPECT_EQ(session.CurrentModuleRow, 3);
        EXPECT_EQ(session.CurrentScreen, Screen::SystemGUI);
        EXPECT_EQ(session.WorksheetParameterRole, "MTE");
        EXPECT_EQ(session.CurrentErrorSource, 4);
        // Closing the worksheet ends its modal loop; only then does the trigger below return.
        w->close();
    });
    f.mnu_Worksheets->findChild<QAction*>(QStringLiteral("mnu_Worksheet(1)"))->trigger();
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(session.CurrentScreen, Screen::SystemGUI);
    EXPECT_TRUE(f.findChild<QLineEdit*>("txt_ModuleNumber")->isEnabled());
    f.mnu_Worksheets->hide();

    // A click on a cell makes its row current; the row items follow the names.
    selectRow(1);
    // The cell signals count from 0 as well: (0, 1) is row 1, column 2.
    emit f.ss_data->cellClicked(0, 1);
    EXPECT_EQ(session.CurrentModuleRow, 1);
    EXPECT_EQ(f.findChild<QLabel*>("pnl_ParamName")->text(), "Source a");
    EXPECT_TRUE(item("mnu_EditOption", 6)->isVisible());
    EXPECT_TRUE(item("mnu_EditOption", 9)->isVisible());
    for (int r : {1, 3})
        f.ss_data->setCellText(r, 1, QString());
    // The names of rows 1 and 3 are now blank. The click on row 2 must leave items 5 to 9 hidden,
    // since no named row remains for them to act on.
    emit f.ss_data->cellClicked(1, 1);
    for (int i = 5; i <= 9; ++i)
        EXPECT_FALSE(item("mnu_EditOption", i)->isVisible()) << i;
}

TEST_F(SystemModelGUIMenusTest, CorrelationsNeedTwoNamedRowsAndAKeptCoefficientCounts) {
    // Name and label are both cleared before the window opens, so row 1 is the one named row left
    // and a pair cannot be formed.
    analysis.system[1].row(3).ModuleParameterName.clear();
    analysis.system[1].row(3).ModuleParameterLabel.clear();
    open().mnu_Correlations_Click();
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "At least two error sources are needed to establish a correlation.");
    EXPECT_EQ(ui_->prompts[0].title, "Nothing to correlate");
    // The first window is destroyed before the data changes, so the second open() starts from the
    // new rows and coefficients.
    gui_.reset();

    row(3, "c", 0.4);
    analysis.system.ModulePairSampleMax = 30;
    analysis.system.ModuleCorrelations.redim(13, 30, 30);
    // The last two indices are the pair of rows. The two values differ so that the test can tell
    // which is used: the worksheet opens on pair (1, 2) and shows 0.25, while the named rows 1 and
    // 3 are tied by 0.5. Using 0.25 for them would give sqrt(0.31) instead of sqrt(0.37).
    analysis.system.ModuleCorrelations.at(1, 1, 2) = 0.25;
    analysis.system.ModuleCorrelations.at(1, 1, 3) = 0.5;
    SystemModelGUI& f = open();
    ModalWindowDriver<CorrelationWorksheet> driver([&](CorrelationWorksheet* w) {
        EXPECT_EQ(session.CorrelationContext, "System");
        EXPECT_EQ(session.CorrelationPairIndex, (IntegerPair{1, 2}));
        EXPECT_DOUBLE_EQ(session.CorrelationCoefficient, 0.25);
        EXPECT_EQ(session.CurrentScreen, Screen::SystemGUI);
        // Leaving with index 0 keeps the coefficients, and the command then recomputes the
        // module's uncertainty from them.
        w->mnu_Exit_Click(0);
    });
    f.mnu_Correlations_Click();
    EXPECT_EQ(driver.seen, 1);
    // sqrt(0.3^2 + 0.4^2 + 2 (0.5) 0.3 0.4)
    EXPECT_NEAR(analysis.system.SystemModuleTable.ModuleOutputUncertainty[1], std::sqrt(0.37),
                1e-9);
    EXPECT_NEAR(ControlNumber(f.ErrorSigmaBox->text()), std::sqrt(0.37), 1e-3);
}

TEST_F(SystemModelGUIMenusTest, ZoomScalesTheStoredPageAndViewersStayOnTop) {
    SystemModelGUI& f = open();
    const QSizeF page = f.canvas().pageSize();
    // Measures the page as drawn by mapping its rectangle from scene to view coordinates. Taking
    // only the size makes the result independent of the scroll position.
    const auto shown = [&] {
        return f.findChild<DiagramCanvas*>("MetaDraw")->mapFromScene(QRectF(QPointF(0, 0), page)).boundingRect().size();
    };
    const QSize normal = shown();
    item("mnu_Zoom", 6)->trigger();  // 200%
    // The mapped corners are rounded to whole pixels, so the scaled sizes may be off by a pixel or
    // two.
    EXPECT_NEAR(shown().width(), 2.0 * normal.width(), 2.0);
    EXPECT_NEAR(shown().height(), 2.0 * normal.height(), 2.0);
    // Each zoom is relative to the stored page and not to the current view. If the steps
    // multiplied, 25% after 200% would show half the normal width instead of a quarter.
    item("mnu_Zoom", 0)->trigger();  // 25%
    EXPECT_NEAR(shown().width(), 0.25 * normal.width(), 2.0);
    item("mnu_Zoom", 3)->trigger();  // 100%
    EXPECT_EQ(shown(), normal);

    // The error models viewer is open: it stays above the diagram shown.
    QWidget errors;
    // A plain widget with the viewer's object name, together with the session flag, is enough for
    // the View command to keep it on top.
    errors.setObjectName(QStringLiteral("ErrorEquationPopUp"));
    errors.show();
    session.ErrorEquationPopUpOpen = true;
    int diagrams = 0;
    const auto previous =
        setSystemDiagramPopUp([&](QWidget*, const MainScreenGroups&) { ++diagrams; });
    item("mnu_View", 0)->trigger();
    EXPECT_EQ(diagrams, 1);
    EXPECT_TRUE(errors.windowFlags() & Qt::WindowStaysOnTopHint);
    // The handler captures the local counter, so the earlier one is put back before this test
    // ends.
    setSystemDiagramPopUp(previous);
    // The widget is a local and is about to be destroyed, so the session must no longer say that
    // the viewer is open.
    session.ErrorEquationPopUpOpen = false;

    // The Pareto chart charts this screen's rows and gives the screen back.
    QString charted;
    ModalWindowDriver<ParetoPlot> driver([&](ParetoPlot* p) {
        // Read while the chart is open, to show which screen the chart is drawn for; the last line
        // then checks the screen after it has closed.
        charted = session.CurrentScreen;
        p->reject();
    });
    f.mnu_View_Click(4);
    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(charted, Screen::SystemGUI);
    EXPECT_EQ(session.CurrentScreen, Screen::SystemGUI);
}

TEST_F(SystemModelGUIMenusTest, PrintsMarkTheScreenAndPreviewsShowTheDiagramOnTheCanvas) {
    SystemModelGUI& f = open();
    QStringList docs;
    // Each call makes a new printer, but all of them record into the same list.
    setReportPrinterHandler([&] { return std::make_unique<RecordingPrinter>(3, docs); });
    // Five entries, so index 4 exists. Printing marks it with -1, the value these flags use for
    // true.
    session.ReportPrinted = IntList(5, 0);
    item("mnu_Print", 2)->trigger();
    ASSERT_EQ(docs.size(), 3);
    for (const QString& d : docs)
        EXPECT_TRUE(d.contains("System Name:")) << d.toStdString();
    EXPECT_EQ(session.ReportPrinted.value(4), -1);

    // A preview marks nothing; the system preview has its own kind and
    // reads the diagram drawn just now.
    session.ReportPrinted[4] = 0;
    f.canvas().addObject(DiagramKind::Rectangle, 0, 0, 900, 600);
    // Stays at -1 if the handler never runs or the file cannot be loaded, which keeps both apart
    // from an empty diagram with 0 objects.
    int objects = -1;
    QString kind;
    // Runs inside the preview command. The diagram file must already be written at this point,
    // because it is loaded here and not after the command.
    setPreviewHandler([&](const ReportDocument&) {
        kind = session.ReportKind;
        DiagramScene saved(session.TwipsPerPixelX, session.TwipsPerPixelY);
        QString message;
        if (saved.load(session.SystemDiagramTempPath, message))
            objects = saved.objectCount();
    });
    item("mnu_Print", 3)->trigger();
    EXPECT_EQ(kind, "System");
    EXPECT_EQ(objects, 1);
    EXPECT_EQ(session.ReportPrinted.value(4), 0);
    item("mnu_Print", 1)->trigger();
    EXPECT_EQ(kind, "SysModule");
    EXPECT_EQ(session.ReportPrinted.value(4), 0);

    // Report Options keeps the diagram too, for its own previews.
    f.canvas().addObject(DiagramKind::Ellipse, 1000, 0, 1900, 600);
    ModalWindowDriver<PrintOpt> options([](PrintOpt* w) { w->close(); });
    item("mnu_Print", 4)->trigger();
    EXPECT_EQ(options.seen, 1);
    DiagramScene saved(session.TwipsPerPixelX, session.TwipsPerPixelY);
    QString message;
    // The file must now hold the rectangle and the ellipse. A count of 1 would mean that the file
    // saved by the earlier preview was still there.
    ASSERT_TRUE(saved.load(session.SystemDiagramTempPath, message)) << message.toStdString();
    EXPECT_EQ(saved.objectCount(), 2);
}

TEST_F(SystemModelGUIMenusTest, NotesNeedAModuleInTheBoxAndIncludeOnlyNotesWithText) {
    SystemModelGUI& f = open();
    int opened = 0;
    QString context;
    // Plays the user who writes a note and closes the editor. The context key says which note is
    // being edited: the module's, or the system analysis one.
    setNotesEditor([&](QWidget*, const QString& contextKey) {
        ++opened;
        context = contextKey;
        if (contextKey == Screen::SystemModules)
            analysis.notes.ModuleNotes[1] =
                QStringLiteral("{\\rtf1 Calibrated against the bridge.}");
        else
            analysis.notes.SystemAnalysisNotes = QStringLiteral("{\\rtf1 Chain of one.}");
    });
    // The module's item is enabled by a selected block (the menu state);
    // the command itself needs the module in the box.
    f.mnu_Notes_Click(0);
    EXPECT_EQ(context, Screen::SystemModules);
    EXPECT_TRUE(item("mnu_Notes", 0)->isChecked());
    EXPECT_TRUE(item("mnu_Notes", 1)->isEnabled());
    // Item 1 switches the module's note into and out of the report: the first trigger stores -1 in
    // entry 19, the second puts 0 back. Item 4 does the same for the system notes in entry 18.
    item("mnu_Notes", 1)->trigger();
    EXPECT_EQ(session.ReportNotesSelected[19], -1);
    EXPECT_TRUE(item("mnu_Notes", 1)->isChecked());
    item("mnu_Notes", 1)->trigger();
    EXPECT_EQ(session.ReportNotesSelected[19], 0);
    item("mnu_Notes", 3)->trigger();
    EXPECT_EQ(context, Screen::SystemResults);
    f.mnu_Notes_Click(4);
    EXPECT_EQ(session.ReportNotesSelected[18], -1);
    EXPECT_TRUE(item("mnu_Notes", 4)->isChecked());

    // Notes emptied in the editor: unchecked, not included.
    f.mnu_Notes_Click(1);
    // The note has to be included at this point, or the 0 expected after it is emptied would prove
    // nothing.
    ASSERT_EQ(session.ReportNotesSelected[19], -1);
    setNotesEditor([this](QWidget*, const QString&) { analysis.notes.ModuleNotes[1].clear(); });
    f.mnu_Notes_Click(0);
    EXPECT_FALSE(item("mnu_Notes", 0)->isChecked());
    EXPECT_FALSE(item("mnu_Notes", 1)->isEnabled());
    EXPECT_EQ(session.ReportNotesSelected[19], 0);
    // Called directly because the menu item is now disabled and trigger() would do nothing. The
    // command itself must also refuse to include an empty note.
    f.mnu_Notes_Click(1);
    EXPECT_EQ(session.ReportNotesSelected[19], 0);

    // No module in the box: no editor, both module items off.
    opened = 0;
    // A counting editor replaces the clearing one, so a wrongly opened editor shows up in the
    // count and leaves the notes alone.
    setNotesEditor([&](QWidget*, const QString&) { ++opened; });
    f.findChild<QLineEdit*>("txt_ModuleNumber")->clear();
    f.mnu_Notes_Click(0);
    EXPECT_EQ(opened, 0);
    EXPECT_FALSE(item("mnu_Notes", 0)->isEnabled());
    EXPECT_FALSE(item("mnu_Notes", 1)->isEnabled());
    EXPECT_FALSE(item("mnu_Notes", 1)->isChecked());
    // The system analysis notes belong to no module.
    f.mnu_Notes_Click(3);
    EXPECT_EQ(opened, 1);
}

TEST_F(SystemModelGUIMenusTest, StartupScreenAndHelpItems) {
    open();
    item("mnu_StartupScreen", 6)->trigger();
    EXPECT_TRUE(readIni().contains("Screen Name=System GUI")) << readIni().toStdString();
    EXPECT_EQ(settings.StartupScreenName, "System GUI");
    EXPECT_EQ(settings.StartupScreenIndex, 6);
    // The items act as one choice: picking 6 must leave 0 to 5 unchecked.
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(item("mnu_StartupScreen", i)->isChecked(), i == 6) << i;

    // The equation language's help at its topic; the program's at its own.
    std::vector<int> script;
    setEquationLanguageHelp([&](int topic) { script.push_back(topic); });
    item("mnu_Help", 10)->trigger();
    item("mnu_Help", 9)->trigger();
    EXPECT_EQ(script, (std::vector<int>{107, 0}));
    settings.HelpFilePath.clear();
    // With no help file path set, the pages are looked up in the Help folder under the home
    // folder, each named after its topic number.
    QDir().mkpath(settings.HomeFolder + "/Help");
    struct Case {
        int item;
        int topic;
    } const cases[] = {{0, 837}, {4, 829}, {6, 211}, {7, 248}};
    for (const Case& c : cases) {
        // The file is closed, and so flushed, when it goes out of scope at the end of each pass.
        // All four pages are complete before the second loop opens the first.
        QFile page(settings.HomeFolder + QStringLiteral("/Help/%1.html").arg(c.topic));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(QStringLiteral("<p>Topic %1</p>").arg(c.topic).toUtf8());
    }
    for (const Case& c : cases) {
        item("mnu_Help", c.item)->trigger();
        ASSERT_TRUE(HelpWindow::instance()) << c.item;
        // Each page contains its own topic number, so an item that opened the wrong page, or left
        // the previous one showing, fails here.
        EXPECT_TRUE(HelpWindow::instance()->HelpBrowser->toPlainText().contains(
            QStringLiteral("Topic %1").arg(c.topic)))
            << c.item;
    }
    EXPECT_TRUE(ui_->messageTexts().empty());
}

// Go To from the screen in the main window's host.
TEST_F(SystemModelGUIMenusTest, GoToMainScreenSelectsTheThirdTabAndClosesTheNotes) {
    registerSystemModelGUIScreen(session);
    PlainScreens others;
    auto host = std::make_unique<ScreenHost>(servicesOver(groups_));
    host->resize(1280, 760);
    std::vector<int> shown;
    // The slot captures `shown` by reference, so the host must not outlive that vector.
    QObject::connect(host.get(), &ScreenHost::screenShown, [&](int n) { shown.push_back(n); });
    ASSERT_TRUE(ShowMainScreen(groups_, 7));
    // The cast gives null if the page shown for number 7 is of another class, which the next line
    // catches.
    auto* f = qobject_cast<SystemModelGUI*>(host->currentPage());
    ASSERT_NE(f, nullptr);
    auto* notes = new form_Notes(form_Notes::partsOf(groups_, QString()), servicesOver(groups_), f);
    // Closing the editor deletes it later and not at once, so it is gone only after the deferred
    // deletes have run.
    notes->setAttribute(Qt::WA_DeleteOnClose);
    notes->show();
    ASSERT_EQ(NotesEditorWindow(), notes);
    f->mnu_GoToTopic_Click(3);
    // No event loop is running here, so the pending deletes are carried out by hand. Without this,
    // the closed notes window could still exist when it is looked up below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 3);  // tab 2 of the strip
    EXPECT_EQ(host->currentPage()->info().number, 3);
    EXPECT_EQ(NotesEditorWindow(), nullptr);
    // Reset by hand because locals are destroyed in reverse order: `shown` would otherwise go
    // before the host whose signal still refers to it.
    host.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The registration is global. An empty one takes screen 7 out again for the tests that follow.
    registerMainScreen(7, {});
}

}  // namespace
