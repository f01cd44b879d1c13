// Each seam of a window not built yet replaced once, and every opener of that
// window driven through its own menu or button: each must reach the
// replacement and none may show a notice of its own. And F1 in each tool
// window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include "data/ui/DataImport.h"
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/ItemUpdateWorksheet.h"
#include "data/ui/ParameterUnitsLookup.h"
#include "data/ui/ParameterUpdateWorksheet.h"
#include "data/ui/UnitsRevision.h"
#include "data/ui/UserSystemList.h"
#include "model/Screens.h"
#include "model/analysis/Session.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ReportItemsFixture.h"
#include "reports/ReportOptions.h"
#include "screens/main/MainScreen.h"
#include "screens/template/ParameterTemplate.h"
#include "support/BrowserDatabases.h"
#include "support/ContextHelpKeys.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/WidgetDriving.h"
#include "support/WorksheetOnStack.h"
#include "system/ui/SystemPopUps.h"
#include "tools/AnalysisGuideTopic.h"
#include "tools/FindReplace.h"
#include "tools/NotesEditor.h"
#include "tools/NotesEditorWindow.h"
#include "tools/OptionsDialog.h"
#include "tools/OptionsDialogWindow.h"
#include "tools/OrdaneWorksheet.h"
#include "tools/OwnGroupsWorksheetTest.h"
#include "tools/PreferredPrograms.h"
#include "tools/RunExternalWindow.h"
#include "tools/SampleSizeCalculator.h"
#include "tools/SampleSizeEvaluator.h"
#include "tools/Scratchpad.h"
#include "tools/ScratchpadPlaces.h"
#include "tools/ScratchpadWindow.h"
#include "tools/SubjectTemplate.h"
#include "ui/HelpTopics.h"
#include "ui/RunCommands.h"
#include "ui/RunExternal.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/dataentry/DataEntryTemplate.h"
#include "worksheets/dataentry/SPCResultsForm.h"
#include "worksheets/environment/AncillaryErrorWorksheet.h"
#include "worksheets/environment/AncillaryOffsetCalc.h"
#include "worksheets/errorsource/UserSpreadSheet.h"
#include "worksheets/errorsource/UserSpreadSheetControls.h"
#include "worksheets/multivariate/UserErrorWorksheet.h"
#include "worksheets/operator/OperatorAnalysisWorksheet.h"
#include "worksheets/reliability/ReliabilityModelCoefficients.h"
#include "worksheets/reliability/ReliabilityPrograms.h"
#include "worksheets/resolution/ResolutionErrorWorksheet.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"
#include "worksheets/stress/ShippingErrorWorksheet.h"

namespace {

// One opener of a seam's window: its name and how a user reaches the window.
struct Caller {
    // Put in the trace of a failure, so a broken opener can be told from the others of the same
    // test.
    const char* name;
    // Runs later, while the replacement is in place, so whatever it captures must still be alive
    // then. It builds its own window, puts the state in order and must reach the seam exactly
    // once.
    std::function<void()> drive;
};

// Looks through the whole tree of children by object name. The check is not fatal because the
// function has to return a value, so callers must be ready for null.
QAction* actionNamed(QWidget* window, const QString& name) {
    auto* a = window->findChild<QAction*>(name);
    EXPECT_NE(a, nullptr) << name.toStdString();
    return a;
}

void trigger(QWidget* window, const QString& name) {
    // A missing action has already been recorded as a failure. Skipping it here lets the caller
    // end with a count of 0 instead of crashing the whole run.
    if (QAction* a = actionNamed(window, name))
        a->trigger();
}

// The bias worksheet's world (units database, a two-sided subject) serves
// every window here.
class WindowSeamsTest : public OwnGroupsWorksheetTest {
protected:
    // Windows that ended with a deferred delete are destroyed here, before the base class takes
    // down the state they were built over.
    void TearDown() override {
        // A null receiver with this event type delivers the pending deferred deletes of all
        // objects and leaves other posted events alone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OwnGroupsWorksheetTest::TearDown();
    }

    // Replaces the seam through `set`, drives each caller and expects each to
    // reach the replacement once, with no message of its own; then puts the
    // seam back.
    template <typename Opener>
    void expectEveryCallerReaches(const std::function<Opener(Opener)>& set,
                                  const std::vector<Caller>& callers,
                                  const std::function<Opener(int&)>& counting) {
        // The replacement holds a reference to this counter, so the counter has to live until the
        // previous opener is put back at the end of the function.
        int reached = 0;
        // The setter hands back the opener it replaces. One replacement serves the whole list of
        // callers; it is not installed anew for each.
        const Opener previous = set(counting(reached));
        for (const Caller& c : callers) {
            SCOPED_TRACE(c.name);
            // Reset for each caller, so that one opener reaching twice cannot make up for another
            // that does not reach at all.
            reached = 0;
            // Prompts left by the caller before, or by the fixture's setup, must not be charged to
            // this one.
            ui_->prompts.clear();
            c.drive();
            // Exactly one: 0 means the menu or button led elsewhere, 2 means that one action
            // opened the window twice.
            EXPECT_EQ(reached, 1);
            for (const QString& text : ui_->messageTexts())
                ADD_FAILURE() << "a message of its own: " << text.toStdString();
        }
        set(previous);
    }

    // Each call builds a new main screen over the same shared groups, owned by the caller. Used as
    // a temporary, it lives to the end of the full statement, which is long enough for a trigger
    // made in that statement.
    std::unique_ptr<Velmoran> mainScreen() {
        auto w = std::make_unique<Velmoran>(*mainScreenByNumber(3), groups_, servicesOver(groups_));
        w->resize(1200, 760);
        return w;
    }
    // Opening the template also sets the shared session's current screen to the subject template,
    // so a caller that needs another screen afterwards has to set it again.
    std::unique_ptr<ParameterTemplate> parameterTemplate() { return openSubjectTemplate(groups_); }
    // The instrument and units databases of the browser's tests.
    void useBrowserDatabases() {
        // The counter gives each call a folder of its own: the first call in a test uses
        // "databases1", the second "databases2". Callers in one test therefore never write over
        // files an earlier window had open.
        const QString folder = scratch(QStringLiteral("databases%1").arg(++databases_));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(makeBrowserDatabases(folder));
        // The order matters: the files are written first, then the shared resources are dropped
        // and fetched again, and the units lookup is installed last. Otherwise resources held from
        // an earlier caller could still be in use.
        SharedResources::unload();
        SharedResources::instance();
        // The lookup is given the units path as the settings hold it at this moment, so it has to
        // be installed again whenever the databases are switched.
        installParameterUnitsLookup(
            {analysis.records.MeasurementArea, session.ErrorFlag, settings.UnitsDatabasePath});
        // Points the home folder at scratch space, so nothing that works from it touches a real
        // user's folder.
        settings.HomeFolder = scratch("home");
    }
    // The browser on item 1 (Fluke) and its parameter 12.
    static void onFirstItem(InstrumentDataBase& w) {
        // Showing the window and running its events first lets whatever it queued on opening
        // finish before the rows are chosen, so that this cannot move the selection afterwards.
        w.show();
        QApplication::processEvents();
        // The 1 is a record's key, not a row: it is turned into a row of the data, and the grid is
        // then set to that same row so that the two agree.
        w.Data1.setCurrentRow(w.Data1.rowOfKey(1));
        w.grdItems->setCurrentRow(w.Data1.currentRow());
        // Called directly between the two selections, so the change of item has been handled
        // before parameter 12 is looked up.
        w.grdItems_RowChanged();
        // Again a key and not a row number. It is looked up after the item's handler has run,
        // because a row found earlier might belong to another list.
        w.Data2.setCurrentRow(w.Data2.rowOfKey(12));
        w.grdParameters->setCurrentRow(w.Data2.currentRow());
    }
    // Counts the database folders made by one test. The framework builds a new fixture for each
    // test, so the count starts again from 0.
    int databases_ = 0;
    // Ends a worksheet that was opened through its Show function. After this call the pointer must
    // be treated as dead.
    static void closeUserErrorWorksheet(UserErrorWorksheet* w) {
        // Cleared before the close so that the worksheet has no edit to ask about. A question here
        // would be counted as a message of the opener's own.
        w->WorksheetChanged = false;
        w->close();
        // Runs a deferred delete at once, so the worksheet is gone before the next caller opens
        // another.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// The shape shared by openers that take just the widget they open over. With R left as void they
// report nothing back; with bool they give an answer.
template <typename R = void>
using WidgetOpener = std::function<R(QWidget*)>;

// Counts the openings; a window that answers is answered R{} (a cancel).
template <typename R = void>
std::function<WidgetOpener<R>(int&)> countingWidgetOpener() {
    // Two steps are needed: the outer function receives the counter owned by
    // expectEveryCallerReaches, and the inner one is the opener installed in the seam, which keeps
    // a reference to that counter.
    return [](int& reached) {
        return WidgetOpener<R>([&reached](QWidget*) {
            ++reached;
            // Valid for void as well, which lets one template serve both kinds. For bool it yields
            // false.
            return R();
        });
    };
}

// The worksheets opened on their own, as their tests open them.
template <class W>
Caller onWindow(const StateGroups& groups, const char* name, std::function<void(W&)> drive) {
    // The groups and the function are copied into the closure because it runs after onWindow has
    // returned. The groups refer to the shared state, so values set in the session later are still
    // seen by the window.
    return {name, [groups, drive] {
                // The window is built in place inside the optional and destroyed when the closure
                // ends, after the drive. Each run therefore gets a new window and leaves none
                // behind.
                std::optional<W> held;
                W& w = emplaceWorksheet(held, groups);
                drive(w);
            }};
}

Caller onOperatorWorksheet(const StateGroups& groups, const char* name,
                           std::function<void(OperatorAnalysisWorksheet*)> drive) {
    // Differs from onWindow in that this worksheet comes from its own Show function as a pointer,
    // and the closure has to end its life itself.
    return {name, [groups, drive] {
                OperatorAnalysisWorksheet* w =
                    ShowOperatorAnalysisWorksheet(groups, servicesOver(groups), {});
                // Clears deferred deletes still waiting from before, so they cannot run in the
                // middle of the drive.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                drive(w);
                // Deleted directly and not closed, so the window is gone before the next caller
                // starts and no closing question can come up.
                delete w;
            }};
}

// Takes the object name of a menu action, where the two helpers above take a function. The item is
// triggered once on a newly shown worksheet.
Caller onUserErrorWorksheet(const StateGroups& groups, const char* name, const QString& item) {
    return {name, [groups, item] {
                UserErrorWorksheet* w = ShowUserErrorWorksheet(groups, servicesOver(groups));
                trigger(w, item);
                // The same ending as closeUserErrorWorksheet, written out here because that one is
                // a protected member of the fixture and out of reach of a free function.
                w->WorksheetChanged = false;
                w->close();
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }};
}

// The notes item goes by different object names in different windows, "mnu_Notes" in some and
// "mnu(1)", "mnu(7)" or "mnu(8)" in others, so each caller names its own.
TEST_F(WindowSeamsTest, TheNotesEditor) {
    const std::vector<Caller> callers = {
        onWindow<UserSpreadSheet>(groups_, "error-source worksheet",
                                  [](UserSpreadSheet& w) { trigger(&w, "mnu_Notes"); }),
        onOperatorWorksheet(groups_, "operator worksheet",
                            [](OperatorAnalysisWorksheet* w) { trigger(w, "mnu_Notes"); }),
        {"environment offset calculator",
         [this] {
             // The calculator is given a pointer to this table, so the table is declared first:
             // locals are destroyed in reverse order and the table outlives the calculator.
             AncillaryErrorWorksheet table(AncillaryErrorWorksheet::partsOf(groups_),
                                           servicesOver(groups_));
             AncillaryOffsetCalc w(AncillaryOffsetCalc::partsOf(groups_, 2), servicesOver(groups_),
                                   &table);
             // Triggered on the calculator and not on the table. The environment worksheet's own
             // notes item is the next caller.
             trigger(&w, "mnu_Notes");
         }},
        onWindow<AncillaryErrorWorksheet>(
            groups_, "environment worksheet",
            [](AncillaryErrorWorksheet& w) { trigger(&w, "mnu(1)"); }),
        onWindow<DataReductionWorksheet>(groups_, "computation worksheet",
                                         [](DataReductionWorksheet& w) { trigger(&w, "mnu(7)"); }),
        onWindow<ShippingErrorWorksheet>(groups_, "shipping worksheet",
                                         [](ShippingErrorWorksheet& w) { trigger(&w, "mnu(8)"); }),
        onWindow<ResolutionErrorWorksheet>(
            groups_, "resolution worksheet",
            [](ResolutionErrorWorksheet& w) { trigger(&w, "mnu_Notes"); }),
        onUserErrorWorksheet(groups_, "user-defined worksheet", "mnu_Notes"),
        onWindow<DataAcquisitionWorksheet>(
            groups_, "digital sampling worksheet",
            [](DataAcquisitionWorksheet& w) { trigger(&w, "mnu_Notes"); }),
        {"data entry worksheet",
         [this] {
             DataEntryTemplate w(DataEntryTemplate::partsOf(groups_), servicesOver(groups_));
             // The load step is a separate call after construction, and it is made before any menu
             // item of this worksheet is used.
             w.Form_Load();
             trigger(&w, "mnu_Notes");
         }},
        {"SMPC results",
         [this] {
             // Both biases estimated: the results window opens.
             analysis.correlation.MainCorrelation.redim(12, 12);
             // Both sides get the same standard uncertainty of 0.1, since the results window needs
             // an estimate for the subject and for the measuring side.
             session.BiasStdUncertainty[ParameterSide::Subject] =
                 session.BiasStdUncertainty[ParameterSide::Measuring] = 0.1;
             // Rows 0 and 1 are filled to agree with the 0.1 above: for a normal distribution, 95
             // % limits are 1.96 standard uncertainties, and 1.96 x 0.1 = 0.196.
             analysis.mainTable.rows[0].ErrorSourceConfidence =
                 analysis.mainTable.rows[1].ErrorSourceConfidence = 95.0;
             analysis.mainTable.rows[0].ErrorSourceLimits =
                 analysis.mainTable.rows[1].ErrorSourceLimits = 0.196;
             // In these sample arrays the values sit at indexes 1 and 2, with a 0 at index 0.
             // Index 1 describes a mean of 10.2 from 5 values and index 2 a mean of 10.0 from 11
             // values.
             analysis.samples.DataEntrySampleMean = {0, 10.2, 10.0};
             // Samples and values get equal counts, so each sample stands for one value.
             analysis.samples.DataEntrySampleCount =
                 analysis.samples.DataEntryValueCount = {0, 5, 11};
             // Uses the same positions as the means and counts: 0.02 belongs to the mean of 10.2
             // and 0.03 to the mean of 10.0.
             analysis.samples.DataEntryStdUncertainty = {0, 0.02, 0.03};
             SPCResultsForm w(SPCResultsForm::partsOf(groups_, TotalRowCells{}),
                              servicesOver(groups_));
             trigger(&w, "mnu_3");
         }},
        {"bias worksheet", [this] { trigger(&open("SU"), "mnu_Notes"); }},
        {"report options",
         [this] {
             // Filled before the options window is built over the same analysis, so that the row
             // used below has something behind it.
             fillEveryReportItem(analysis, session);
             // Passed as the window's opener and declared before it, so that it is still alive
             // when the window is destroyed.
             QWidget opener;
             session.CurrentScreen = Screen::MainScreen;
             PrintOpt w(PrintOpt::partsOf({analysis, session, settings}),
                        PrintOpt::hostOver({analysis, session, settings},
                                           servicesOver({analysis, session, settings})),
                        &opener);
             // Row 5 holds the data entry worksheet; its notes cell opens its notes.
             child<SpreadGrid>(w, "ss")->setCheckValue(
                 5, 1, !child<SpreadGrid>(w, "ss")->checkValue(5, 1));
             // Each cell is set to the opposite of what it holds, so the call is a real change
             // whatever the starting value. Column 1 of the row is switched before its notes cell
             // in column 4.
             child<SpreadGrid>(w, "ss")->setCheckValue(
                 5, 4, !child<SpreadGrid>(w, "ss")->checkValue(5, 4));
         }},
        {"main screen",
         [this] { mainScreen()->menuItem(QStringLiteral("mnu_Notes"), -1)->trigger(); }},
        {"parameter template", [this] { parameterTemplate()->mnu_Notes->trigger(); }},
    };
    // The replacement ignores the window and the text it is given: this test is about being
    // reached, not about which notes are asked for.
    expectEveryCallerReaches<NotesEditorOpening>(setNotesEditor, callers, [](int& reached) {
        return NotesEditorOpening([&reached](QWidget*, const QString&) { ++reached; });
    });
}

// The calculator answers with a bool, and the replacement answers false. Callers that need a
// current row, a chosen option or a filled box set these up before they ask for it.
TEST_F(WindowSeamsTest, TheTypeBDegreesOfFreedomCalculator) {
    using Opener = std::function<bool()>;
    const std::vector<Caller> callers = {
        onWindow<UserSpreadSheet>(
            groups_, "error-source worksheet",
            [](UserSpreadSheet& w) { child<QPushButton>(w, "cmd_DegFreedom")->click(); }),
        onOperatorWorksheet(groups_, "operator worksheet",
                            [](OperatorAnalysisWorksheet* w) { w->CmdSampleSize[0]->click(); }),
        {"environment offset calculator",
         [this] {
             AncillaryErrorWorksheet table(AncillaryErrorWorksheet::partsOf(groups_),
                                           servicesOver(groups_));
             AncillaryOffsetCalc w(AncillaryOffsetCalc::partsOf(groups_, 2), servicesOver(groups_),
                                   &table);
             // The handler is called directly with its menu index, so this caller covers the way
             // from the handler to the seam and not the wiring of the menu item.
             w.mnu_External_Click(0);
         }},
        onWindow<AncillaryErrorWorksheet>(groups_, "environment worksheet",
                                          [](AncillaryErrorWorksheet& w) {
                                              // The command is called without a click in the grid,
                                              // so the row it is to work on is set by hand first.
                                              w.CurrentParameterRow = 0;
                                              w.mnu_DegFreedom_Click();
                                          }),
        onWindow<ShippingErrorWorksheet>(groups_, "shipping worksheet",
                                         [](ShippingErrorWorksheet& w) {
                                             // The option comes first and the cell second, so that
                                             // the cell is current in the grid as the option
                                             // leaves it. The command is then called on that cell.
                                             w.mnu_Options_Click(5);
                                             w.SS->setCurrentCell(0, 4);
                                             w.mnu_DegreesOfFreedom_Click();
                                         }),
        {"data entry worksheet",
         [this] {
             DataEntryTemplate w(DataEntryTemplate::partsOf(groups_), servicesOver(groups_));
             w.Form_Load();
             // Goes through the menu action, so the wiring between the item and its handler is
             // covered too.
             trigger(&w, "mnu_SampleSize");
         }},
        {"bias worksheet",
         [this] {
             // Follows the order a user would: open the subject's worksheet, choose the option,
             // enter an uncertainty, then ask for the calculator.
             open("SU");
             control<QAbstractButton>("opt_SpecOption(2)")->click();
             // Lets the effects of the chosen option settle before the box is typed into.
             QApplication::processEvents();
             typeInto(control<QLineEdit>("txt_ExpandedUncertainty"), "0.01");
             // Called on the window that open has just set up, after the uncertainty of 0.01 has
             // been entered.
             window_->CmdSampleSize_Click();
         }},
        {"parameter template",
         [this] {
             // Held in a local because three statements use the window. A temporary would be
             // destroyed after the first of them.
             auto w = parameterTemplate();
             // The box is filled before the button is pressed, so the press starts from a sample
             // size of 9.
             w->findChild<QLineEdit*>("SampleSizeBox")->setText("9");
             w->findChild<QPushButton*>("CmdSampleSize")->click();
         }},
    };
    expectEveryCallerReaches<Opener>(setSampleSizeCalculator, callers, [this](int& reached) {
        return Opener([this, &reached] {
            ++reached;
            return false;  // cancelled: the opener changes nothing
        });
    });
}

// The guide sits at a different index of each Help menu: 3 in the operator worksheet, 4 in the
// other three. Inserting a Help item before it would make the caller concerned fail here.
TEST_F(WindowSeamsTest, TheAnalysisGuide) {
    using Opener = std::function<void(const QString&, const QString&, QWidget*)>;
    const std::vector<Caller> callers = {
        onOperatorWorksheet(groups_, "operator worksheet",
                            [](OperatorAnalysisWorksheet* w) { w->mnu_HelpTopic_Click(3); }),
        onWindow<DataReductionWorksheet>(groups_, "computation worksheet",
                                         [](DataReductionWorksheet& w) { w.mnu_Help_Click(4); }),
        onWindow<ShippingErrorWorksheet>(
            groups_, "shipping worksheet",
            [](ShippingErrorWorksheet& w) { w.mnu_Help_Option_Click(4); }),
        onWindow<DataAcquisitionWorksheet>(
            groups_, "digital sampling worksheet",
            [](DataAcquisitionWorksheet& w) { w.mnu_HelpTopic_Click(4); }),
    };
    expectEveryCallerReaches<Opener>(setAnalysisGuideTopic, callers, [](int& reached) {
        // Both texts are ignored, so a caller that asks for the wrong topic would still pass this
        // test.
        return Opener([&reached](const QString&, const QString&, QWidget*) { ++reached; });
    });
}

// The dialog takes no arguments in this seam. Which tab an opener wants is therefore not seen by
// the replacement, and just the reach is checked.
TEST_F(WindowSeamsTest, TheOptionsDialog) {
    using Opener = std::function<void()>;
    const std::vector<Caller> callers = {
        {"the Run menus' options", [this] { runMenuCommand(groups_, 4); }},
        {"the report menus' tabs", [this] { showOptionsTab(session, settings, 2); }},
        {"a preferred program that is missing",
         [this] {
             // Queued before the call, because the question comes up and has to be answered while
             // OpenPreferredSpreadsheet is running.
             ui_->answers = {MsgAnswer::Yes};
             OpenPreferredSpreadsheet(groups_);
             ui_->prompts.clear();  // the question before the dialog is the program's
         }},
        onOperatorWorksheet(groups_, "operator worksheet",
                            [](OperatorAnalysisWorksheet* w) { w->mnu_Print_Option_Click(4); }),
        onWindow<AncillaryErrorWorksheet>(
            groups_, "environment worksheet",
            [](AncillaryErrorWorksheet& w) { w.mnu_ReportOptions_Click(0); }),
        {"data entry worksheet",
         [this] {
             DataEntryTemplate w(DataEntryTemplate::partsOf(groups_), servicesOver(groups_));
             w.Form_Load();
             trigger(&w, "mnu_Print_4");
         }},
        {"main screen's setup list",
         [this] {
             // Kept in a local so that the screen is still there while the list runs the chosen
             // entry.
             auto w = mainScreen();
             // Selecting "Set General Preferences" runs it.
             w->findChild<QListWidget*>(QStringLiteral("List_Screen_Setup"))->setCurrentRow(0);
         }},
    };
    expectEveryCallerReaches<Opener>(
        setOptionsDialog, callers, [](int& reached) { return Opener([&reached] { ++reached; }); });
}

// The Run menus' command 0 leads here, while command 4 of the same function leads to the options
// dialog tested above.
TEST_F(WindowSeamsTest, TheExternalApplicationsWindow) {
    using Opener = std::function<void()>;
    const std::vector<Caller> callers = {
        {"the Run menus", [this] { runMenuCommand(groups_, 0); }},
        {"instrument database's Import",
         [this] {
             useBrowserDatabases();
             // Both are set each time, because the session is shared and an earlier caller may
             // have left another screen in it.
             session.CurrentScreen = session.CallerScreen = Screen::MainScreen;
             InstrumentDataBase w(
                 InstrumentDataBase::partsOf({analysis, session, settings}, ParameterSide::Subject),
                 instrumentBrowserHostOver({analysis, session, settings},
                                           servicesOver({analysis, session, settings}), ParameterSide::Subject));
             // An item and a parameter are selected first, so that the command does not start from
             // an empty selection.
             onFirstItem(w);
             w.mnu_Import_Click(0);
         }},
        {"reliability worksheet",
         [this] {
             // The command, the screen and the side are set before the window is built, since its
             // parts are taken from these groups during construction.
             session.FormControlCommand = FormCommand::ReliabilityModel;
             session.CurrentScreen = Screen::MainScreen;
             session.ReliabilityModelForSubject = true;
             // Passed to the worksheet by pointer, so it is declared first and destroyed last.
             QWidget receiver;
             ReliabilityModelCoefficients w(ReliabilityModelCoefficients::partsOf(groups_),
                                            servicesOver(groups_), &receiver);
             // Item 0 of this menu opens the external applications window. Items 1 and 2 go to
             // another seam, tested in TheReliabilityWorksheetsPrograms.
             trigger(&w, "mnu_RunExternal(0)");
         }},
    };
    expectEveryCallerReaches<Opener>(
        setRunExternal, callers, [](int& reached) { return Opener([&reached] { ++reached; }); });
}

TEST_F(WindowSeamsTest, TheDataImport) {
    using Opener = DataImportOpener;
    const std::vector<Caller> callers = {
        {"data entry worksheet",
         [this] {
             DataEntryTemplate w(DataEntryTemplate::partsOf(groups_), servicesOver(groups_));
             w.Form_Load();
             trigger(&w, "mnu_Import");
         }},
        {"item worksheet",
         [this] {
             useBrowserDatabases();
             session.CurrentScreen = session.CallerScreen = Screen::InstrumentDataBase;
             ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf(groups_, ParameterSide::Subject), servicesOver(groups_));
             // The toolbar handler is called with the key of the button, so no real press of the
             // toolbar takes place.
             w.tb_ButtonClick("import");
             // The worksheet is left through its own Exit command before it is destroyed.
             w.mnu_Exit_Click(0);
         }},
        {"units editor",
         [this] {
             useBrowserDatabases();
             UnitsRevision w(UnitsRevision::partsOf(groups_), servicesOver(groups_));
             // A failed load leaves this closure at once. The import is then not reached, so the
             // count check fails as well.
             ASSERT_TRUE(w.Form_Load());
             trigger(&w, "mnu_Import");
         }},
    };
    expectEveryCallerReaches<Opener>(setDataImport, callers, [](int& reached) {
        // The replacement gets the analysis, session and settings by reference but changes none of
        // them, so the opener comes back to the state it had.
        return Opener([&reached](Analysis&, Session&, Settings&, const ItemRecord&, const QString&,
                                 QWidget*) { ++reached; });
    });
}

// The answer here is a bool, and the counting opener gives false. Each caller builds a new set of
// databases, so none depends on what another did with them.
TEST_F(WindowSeamsTest, TheParameterUpdateWorksheet) {
    const std::vector<Caller> callers = {
        {"instrument database's parameter button",
         [this] {
             useBrowserDatabases();
             session.CurrentScreen = session.CallerScreen = Screen::MainScreen;
             InstrumentDataBase w(
                 InstrumentDataBase::partsOf({analysis, session, settings}, ParameterSide::Subject),
                 instrumentBrowserHostOver({analysis, session, settings},
                                           servicesOver({analysis, session, settings}), ParameterSide::Subject));
             onFirstItem(w);
             // The browser is on item 1 and parameter 12 at this point, put there by onFirstItem.
             w.tb_ButtonClick("parameter");
         }},
        {"item worksheet's parameter button",
         [this] {
             useBrowserDatabases();
             session.CurrentScreen = session.CallerScreen = Screen::InstrumentDataBase;
             ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf(groups_, ParameterSide::Subject), servicesOver(groups_));
             w.tb_ButtonClick("parameter");
             w.mnu_Exit_Click(0);
         }},
        {"parameter template's Enter/Update Parameter",
         [this] {
             useBrowserDatabases();
             session.SelectedItemIndex = {1, 0};  // the worksheet needs the side's item
             // The template is a temporary that lives to the end of this statement, so it is still
             // there while the command runs.
             parameterTemplate()->mnu_File_Click(8);
         }},
    };
    // Needs no closure of its own: the arguments do not matter here, so the shared counting opener
    // is enough.
    expectEveryCallerReaches<WidgetOpener<bool>>(setParameterUpdateWorksheet, callers,
                                                 countingWidgetOpener<bool>());
}

TEST_F(WindowSeamsTest, TheOrdaneWorksheet) {
    const std::vector<Caller> callers = {
        {"bias worksheet",
         [this] {
             // The button is reached by choosing the option first and letting its events run,
             // where the next caller sets the same choice in the record.
             open("SU");
             control<QAbstractButton>("opt_SpecCombo(2)")->click();
             QApplication::processEvents();
             control<QPushButton>("cmd_SpecCombo")->click();
         }},
        {"parameter template",
         [this] {
             // Set before the template is built, so that the template opens with this choice
             // already made.
             analysis.records.SUParameter.SpecOption = 2;  // the limits come from equations
             auto w = parameterTemplate();
             w->findChild<QPushButton*>(QStringLiteral("cmd_SpecCombo"))->click();
         }},
    };
    using Opener = std::function<bool(ParameterSide, QWidget*)>;
    // The answer is false, and neither the side nor the parent widget is looked at.
    expectEveryCallerReaches<Opener>(setOrdaneWorksheet, callers, [](int& reached) {
        return Opener([&reached](ParameterSide, QWidget*) {
            ++reached;
            return false;
        });
    });
}

// The evaluator returns nothing, so the replacement simply counts. The inputs an opener collects
// for it are not checked here.
TEST_F(WindowSeamsTest, TheSampleSizeEvaluator) {
    using Opener = SampleSizeEvaluatorOpener;
    const std::vector<Caller> callers = {
        {"error-source worksheet",
         [this] {
             UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
             trigger(&w, "mnu_Stats_SampleSize");
         }},
        {"data entry worksheet",
         [this] {
             DataEntryTemplate w(DataEntryTemplate::partsOf(groups_), servicesOver(groups_));
             w.Form_Load();
             trigger(&w, "mnu_Statistics_1");
         }},
    };
    expectEveryCallerReaches<Opener>(setSampleSizeEvaluator, callers, [](int& reached) {
        return Opener([&reached](const StatsViewInputs&, QWidget*, const QString&) { ++reached; });
    });
}

TEST_F(WindowSeamsTest, TheScratchpad) {
    // Each opener names its place before the pad opens (the error-source
    // worksheet of a root variable: its own tests).
    QString context;
    // Called inside a drive, after the pad was asked for. If the replacement was not reached, the
    // context is still empty and the comparison fails.
    auto expectContext = [&context](const char* wanted) {
        EXPECT_EQ(context, wanted);
        // Emptied after each check, so that the text of one opener cannot satisfy the check of the
        // next. The two main screen callers expect the same text and depend on this.
        context.clear();
    };
    const std::vector<Caller> callers = {
        {"main screen's menu",
         [&] {
             auto w = mainScreen();
             w->menuItem(QStringLiteral("mnu_Scratchpad"), -1)->trigger();
             expectContext("Main Screen");
         }},
        {"main screen's toolbar",
         [&] {
             auto w = mainScreen();
             w->tb_Main_ButtonClick(QStringLiteral("scratchPad"));
             expectContext("Main Screen");
         }},
        {"error-source worksheet of a module row",
         [&] {
             // Set before the worksheet is built. The screen is what makes this the worksheet of a
             // module row, and so gives the context expected below.
             session.CurrentScreen = Screen::SystemModules;
             UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
             trigger(&w, "mnu_View_Scratchpad");
             expectContext("System Error Worksheet");
         }},
        {"user-defined worksheet",
         [&] {
             UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
             // Changed after the worksheet is shown and before the pad is asked for, so that the
             // check below would notice if opening the pad overwrote it.
             analysis.root.CurrentRootVariable = 3;
             trigger(w, "mnu_Scratchpad");
             expectContext("User Defined Error Worksheet");
             // The context names the worksheet's own pad: the current root
             // variable, saved with the analysis, stays.
             EXPECT_EQ(analysis.root.CurrentRootVariable, 3);
             // Closed last, after the checks, because the pointer cannot be used once this
             // returns.
             closeUserErrorWorksheet(w);
         }},
    };
    expectEveryCallerReaches<ScratchpadOpener>(setScratchpad, callers, [&context](int& reached) {
        // The text is copied into the test's own string, since the reference is good just for the
        // length of the call.
        return ScratchpadOpener([&reached, &context](const QString& c, QWidget*) {
            ++reached;
            context = c;
        });
    });
}

// The exception has to be caught inside the main screen: if it came out of the trigger, the test
// would end there. Its text becomes the message, under a fixed title.
TEST_F(WindowSeamsTest, AFailureWhileTheScratchpadShowsIsReportedByTheMainScreen) {
    const auto previous =
        setScratchpad([](const QString&, QWidget*) { throw std::runtime_error("Out of memory"); });
    auto w = mainScreen();
    w->menuItem(QStringLiteral("mnu_Scratchpad"), -1)->trigger();
    // Put back before the checks, because the fatal one below leaves the test at once and would
    // otherwise leave the throwing replacement in place for later tests.
    setScratchpad(previous);
    // Fatal because the next lines read the first prompt. The exact count also shows that the
    // failure is reported once.
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Out of memory");
    EXPECT_EQ(ui_->prompts[0].title, "Program Interruption");
}

// The list answers with an optional row. The replacement returns an empty one, so the openers are
// given no row to take over.
TEST_F(WindowSeamsTest, TheEquipmentUsedList) {
    const std::vector<Caller> callers = {
        {"error-source worksheet",
         [this] {
             UserSpreadSheet w(UserSpreadSheet::partsOf(groups_), servicesOver(groups_));
             trigger(&w, "mnu_Equipment");
         }},
        {"user-defined worksheet",
         [this] {
             UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
             trigger(w, "mnu_EquipmentUsed");
             closeUserErrorWorksheet(w);
         }},
    };
    expectEveryCallerReaches<EquipmentListOpener>(setUserSystemList, callers, [](int& reached) {
        return EquipmentListOpener([&reached](QWidget*) {
            ++reached;
            // An empty optional, meaning that no equipment row was chosen.
            return std::optional<EquipmentRowCells>();
        });
    });
}

// Unlike the tests above, this one lets the real list window open and follows an edit from its
// grid back into the analysis.
TEST_F(WindowSeamsTest, TheUserDefinedWorksheetKeepsTheListEditedInItsWindow) {
    // List and counts are both emptied first, so that what is checked at the end can have come
    // just from this edit.
    analysis.mainTable.EquipmentList.erase();
    analysis.mainTable.EquipmentListCount = {0, 0};
    UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
    // Registered before the trigger, because the trigger does not return until the modal window is
    // closed. The closure edits the list and closes it from inside that wait.
    whenModalOpens<UserSystemList>([](UserSystemList* list) {
        // Taken before the edits, so the picture shows the window as it opens on an empty list.
        const QImage shot = list->grab().toImage();
        saveScreenshot(shot, "UserSystemList-userdefined.png");
        expectShowsWindow(*list, shot);
        // The grid takes the row first and the column second. Row 1 is left blank on purpose, and
        // the edits go to row 2, columns 2 and 4.
        list->SS->setCellText(2, 2, "Fluke");
        list->SS->setCellText(2, 4, "Reference multimeter");
        list->mnu_Exit_Click(0);  // OK
    });
    trigger(w, "mnu_EquipmentUsed");
    // The count is 2 although one row was filled: the blank row 1 ahead of it is kept and counted,
    // so row 2 stays in its place.
    EXPECT_EQ(analysis.mainTable.EquipmentListCount[0], 2);
    EXPECT_EQ(analysis.mainTable.EquipmentList.at(2, 2), "Fluke");
    // The stored list takes the column first and the row second, the reverse of the grid: the text
    // put at (2, 4) above is read back at (4, 2).
    EXPECT_EQ(analysis.mainTable.EquipmentList.at(4, 2), "Reference multimeter");
    // Column 2 of row 1, which was left blank and has to stay blank.
    EXPECT_EQ(analysis.mainTable.EquipmentList.at(2, 1), "");
    // An accepted edit must mark the analysis as changed.
    EXPECT_TRUE(session.AnalysisChanged);
    closeUserErrorWorksheet(w);
}

TEST_F(WindowSeamsTest, TheSystemModelPopUps) {
    struct PopUp {
        const char* name;
        // The setter of the seam is held as a value, so one loop can test the three pop-ups with
        // the same callers.
        std::function<PopUpOpening(PopUpOpening)> set;
        // For the error equation, 3 means item 3 in the computation worksheet and
        // "mnu_View_Item(2)" in the user-defined one.
        int index;  // of the computation worksheet's View items; the other's is one less
        // The key of the toolbar button in the computation worksheet that opens the same pop-up.
        const char* button;
    } popUps[] = {
        {"diagram", setSystemDiagramPopUp, 1, "sysDiagram"},
        {"equation", setSystemEquationPopUp, 2, "sysEqn"},
        {"error equation", setErrorEquationPopUp, 3, "sysErrEqn"},
    };
    for (const PopUp& p : popUps) {
        SCOPED_TRACE(p.name);
        // Built anew for each pop-up. The closures hold a reference to the entry, which is good
        // because they are run before the loop moves on.
        const std::vector<Caller> callers = {
            {"computation worksheet's View item",
             [this, &p] {
                 // Chosen before the worksheet is built, so that it opens on module 3. It is set
                 // again in the next caller, so neither relies on the other.
                 session.CurrentModule = 3;
                 DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_),
                                          servicesOver(groups_));
                 w.mnu_View_Item[std::size_t(p.index)]->trigger();
                 // Leaves through the Exit command while the window is still whole, and the window
                 // is then destroyed with the closure.
                 w.mnu_Exit_Click(2);
             }},
            {"computation worksheet's button",
             [this, &p] {
                 session.CurrentModule = 3;
                 DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups_),
                                          servicesOver(groups_));
                 // Goes through the toolbar by the button's key and not through the View item, so
                 // both ways to the pop-up are covered.
                 PressWorksheetToolbarButton(w.tb, QString::fromLatin1(p.button));
                 w.mnu_Exit_Click(2);
             }},
            {"user-defined worksheet's View item",
             [this, &p] {
                 UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
                 // One is taken off because this menu numbers its items from one lower: the
                 // diagram's 1 becomes "mnu_View_Item(0)".
                 trigger(w, QStringLiteral("mnu_View_Item(%1)").arg(p.index - 1));
                 closeUserErrorWorksheet(w);
             }},
        };
        expectEveryCallerReaches<PopUpOpening>(p.set, callers, [](int& reached) {
            return PopUpOpening([&reached](QWidget*, const MainScreenGroups&) { ++reached; });
        });
    }
}

TEST_F(WindowSeamsTest, TheEquationLanguageHelp) {
    using Opener = std::function<void(int)>;
    // Collects over both callers and is not emptied between them, so it ends in the order of the
    // list below.
    std::vector<int> contexts;
    const std::vector<Caller> callers = {
        {"user-defined worksheet's VBScript item",
         [this] {
             UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
             trigger(w, "mnu_Help_Subtopic(2)");
             closeUserErrorWorksheet(w);
         }},
        {"user-defined worksheet's Math Functions item",
         [this] {
             UserErrorWorksheet* w = ShowUserErrorWorksheet(groups_, servicesOver(groups_));
             trigger(w, "mnu_Help_Subtopic(3)");
             closeUserErrorWorksheet(w);
         }},
    };
    expectEveryCallerReaches<Opener>(setEquationLanguageHelp, callers, [&contexts](int& reached) {
        return Opener([&reached, &contexts](int context) {
            ++reached;
            contexts.push_back(context);
        });
    });
    // Item 2 asks for context 0 and item 3 for 107. Comparing the whole list also checks the order
    // and that nothing was asked for twice.
    EXPECT_EQ(contexts, (std::vector<int>{0, 107}));
}

TEST_F(WindowSeamsTest, TheReliabilityWorksheetsPrograms) {
    using Opener = std::function<void(int, QWidget*)>;
    std::vector<int> items;
    // Makes a drive for one menu item. The number is captured by value, because the closure runs
    // after this function has returned.
    const auto reliability = [this](int item) {
        return [this, item] {
            session.FormControlCommand = FormCommand::ReliabilityModel;
            session.CurrentScreen = Screen::MainScreen;
            session.ReliabilityModelForSubject = true;
            QWidget receiver;
            // Declared after the receiver it points to, so it is destroyed first.
            auto w = std::make_unique<ReliabilityModelCoefficients>(
                ReliabilityModelCoefficients::partsOf(groups_), servicesOver(groups_), &receiver);
            // With item 1 the action looked up is "mnu_RunExternal(1)".
            trigger(w.get(), QStringLiteral("mnu_RunExternal(%1)").arg(item));
        };
    };
    const std::vector<Caller> callers = {{"Spreadsheet", reliability(1)},
                                         {"Calculator", reliability(2)}};
    expectEveryCallerReaches<Opener>(setReliabilityProgram, callers, [&items](int& reached) {
        return Opener([&reached, &items](int item, QWidget*) {
            ++reached;
            items.push_back(item);
        });
    });
    // The number passed on has to be the menu's own index, so the two programs cannot be swapped
    // unnoticed.
    EXPECT_EQ(items, (std::vector<int>{1, 2}));
}

// Each tool window's F1 opens the page its Help command opens, from a box
// inside it: the first topic of a Help menu with several, and in the options
// dialog the page of the tab shown.
TEST_F(WindowSeamsTest, F1OpensTheHelpCommandsPageInEveryToolWindow) {
    // The text the find window works on. It is declared ahead of the cases, so it outlives the
    // windows opened from them.
    QTextEdit target;
    // A QPointer turns null by itself if its object is destroyed, so the find window is not left
    // with a dangling target.
    const QPointer<QObject> findTarget(&target);
    const ScratchpadTables tables = scratchpadTablesOf(analysis, session);
    // Worked out once, before the cases, because the scratchpad case needs a place to build its
    // entries from.
    const std::optional<ScratchPlace> place =
        scratchPlaceOf(QStringLiteral("Main Screen"), tables, session.CurrentModule,
                       session.CurrentModuleRow);
    // Has to be fatal: the scratchpad case dereferences the place.
    ASSERT_TRUE(place);
    const WorksheetServices& services = servicesOver(groups_);
    // Gives an opener for the options dialog on a chosen tab. The tab goes through the session, so
    // it must be set before the dialog is built and not when the table of cases is made.
    auto options = [this](int tab) {
        return [this, tab] {
            session.OptionsTabIndex = tab;
            return std::unique_ptr<QWidget>(
                new form_Options(form_Options::partsOf(session, settings)));
        };
    };
    struct Case {
        const char* window;
        // Builds the window when the loop reaches the case, so just one of these windows exists at
        // a time.
        std::function<std::unique_ptr<QWidget>()> open;
        // The object name of the box that receives F1. It must lie inside the window, since the
        // key has to find its way from the box to the window's help.
        const char* box;
        int page;
        // The default of -1 means that no tab is chosen. It has to be negative, because 0 is a
        // real tab and is used by the fourth case.
        int showTab = -1;  // the options tab chosen after the opening
    };
    // The options dialog appears four times to show that the page follows the tab shown and not
    // the tab opened on: opened on 0 and moved to 2 it gives 553, opened on 2 and moved to 0 it
    // gives 547.
    const Case cases[] = {
        {"options, opened on General", options(0), "Lst_StartupScreen", 547},
        {"options, opened on Files", options(3), "Lst_Files", 548},
        {"options, Report Fonts chosen", options(0), "chk_FontDefaults", 553, 2},
        {"options, back on General", options(2), "Lst_StartupScreen", 547, 0},
        {"find/replace",
         [this, &findTarget] {
             return std::make_unique<FindReplaceDialog>(
                 FindReplaceDialog::partsOf(findTarget, session));
         },
         "txt_What", 333},
        {"notes",
         [this] {
             return std::make_unique<form_Notes>(form_Notes::partsOf(groups_, NotesKey::MainScreen),
                                                 servicesOver(groups_), nullptr);
         },
         "txt_Notes", 59},
        {"external applications",
         [this] {
             return std::make_unique<form_RunExternal>(form_RunExternal::partsOf(session, settings));
         },
         "txt_AppName", 562},
        {"scratchpad",
         [&] {
             // The entries are made from the place and tables worked out above, which are captured
             // by reference and outlive the loop.
             return std::make_unique<UserScratchpad>(
                 scratchPlaceEntries(*place, tables, settings.HomeFolder),
                 UserScratchpad::partsOf(session, settings));
         },
         "OLE1", 564},
        {"Ordane",
         [this] {
             return std::make_unique<OrdaneWorksheet>(
                 OrdaneWorksheet::partsOf(groups_), servicesOver(groups_), ParameterSide::Subject);
         },
         "txt_eqn", 58},
        {"sample size evaluator",
         [&] { return std::make_unique<nEvalForm>(StatsViewInputs{}, services.fitting); }, "txt(0)",
         496},
        {"degrees of freedom calculator",
         [&] {
             // Built directly and not through its seam, so the real window answers F1 here.
             return std::make_unique<SampleSizeCalculator>(SampleSizeCalculator::partsOf(session),
                                                           services.fitting);
         },
         "SampleSizeBox", 56},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        // Owned by the loop's body, so each window is destroyed before the next case opens.
        std::unique_ptr<QWidget> w = c.open();
        w->show();
        // Lets the showing finish before the tab is changed and the key is sent.
        QApplication::processEvents();
        // Just the options cases can set a tab; the other windows are not searched for a tab
        // widget.
        if (c.showTab >= 0)
            w->findChild<QTabWidget*>(QStringLiteral("tab_Opts"))->setCurrentIndex(c.showTab);
        // Searched as a plain QWidget, because the boxes are of different classes.
        auto* box = w->findChild<QWidget*>(QString::fromLatin1(c.box));
        // Fatal, since the next step works on the box. The name is added to the message because a
        // window's case may name a box that was renamed.
        ASSERT_NE(box, nullptr) << c.box;
        // The page number is read back through the test's own interface object, so no help viewer
        // has to be looked at.
        EXPECT_EQ(pageOfF1(box, *ui_), c.page);
        w->hide();
    }
}

}  // namespace
