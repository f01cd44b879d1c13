// The data entry worksheet's Print, Notes, Import, Run, View and Help menus
// and its information buttons.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QToolButton>

#include "DataEntryFixture.h"
#include "app/Startup.h"
#include "data/ui/DataImport.h"
#include "platform/ui/PrintPreview.h"
#include "support/ContextHelpKeys.h"
#include "support/RecordingPrinter.h"
#include "support/Screenshots.h"
#include "support/SeamSpy.h"
#include "tools/NotesEditor.h"
#include "tools/OptionsDialog.h"
#include "ui/RunExternal.h"

namespace {

class DataEntryMenusTest : public DataEntryTemplateTest {
protected:
    // The base fixture is set up first because the report words and the sample are loaded into its
    // state.
    void SetUp() override {
        DataEntryTemplateTest::SetUp();
        loadReportWords(settings);
        // Twelve values from 10.0 in steps of 0.01, so the last is 10.11; the count of 12 and the
        // 11 degrees of freedom checked below follow from this call.
        values(2, 12, 10.0, 0.01);
    }
    QAction* action(const char* name) const { return child<QAction>(name); }
    // Gives an empty string when nothing was prompted, so a contains() check fails cleanly instead
    // of calling back() on an empty list.
    QString lastMessage() { return ui_->prompts.empty() ? QString() : ui_->prompts.back().text; }
};

TEST_F(DataEntryMenusTest, PrintBuildsTheSampleReportOncePerCopy) {
    open();
    QStringList docs;
    // The handler holds a reference to the local docs, so it is replaced with an empty one as soon
    // as the action has run. The 3 given to the printer is the number of documents expected back.
    setReportPrinterHandler([&] { return std::make_unique<RecordingPrinter>(3, docs); });
    action("mnu_Print_0")->trigger();
    setReportPrinterHandler({});
    ASSERT_EQ(docs.size(), 3);
    EXPECT_TRUE(docs[0].contains("Summary Statistics"));
    // Comparing the first copy with the last shows that building the report again does not alter
    // it.
    EXPECT_EQ(docs[0], docs[2]);
    // The report read the worksheet's sample from the record.
    EXPECT_EQ(analysis.samples.DataEntrySampleCount[2], 12.0);

    // A cancelled printer dialog prints and stores nothing.
    docs.clear();
    setReportPrinterHandler([] { return std::unique_ptr<ReportPrinter>(); });
    action("mnu_Print_0")->trigger();
    setReportPrinterHandler({});
    EXPECT_TRUE(docs.isEmpty());
}

TEST_F(DataEntryMenusTest, PreviewShowsTheRandomReport) {
    open();
    QString previewed;
    setPreviewHandler([&](const ReportDocument& d) { previewed = d.plainText(); });
    action("mnu_Print_1")->trigger();
    setPreviewHandler({});
    EXPECT_EQ(session.ReportKind, "Random");
    EXPECT_TRUE(previewed.contains("Summary Statistics"));
}

// Printed from the open worksheet, the report speaks of the sample as it
// stands there, not of the main table's row before OK.
TEST_F(DataEntryMenusTest, TheReportPrintsTheWorksheetsSampleBeforeOK) {
    analysis.mainTable.rows[2].ErrorSourceDegFreedom = 0;  // the row as a normal Type B source
    // A value the sample could not produce: its standard deviation is 0.01 * sqrt(13), about
    // 0.036, so finding 0.5 again at the end shows that printing did not write to the row.
    analysis.mainTable.rows[2].ErrorSourceStdUncertainty = 0.5;
    open();
    QString previewed;
    setPreviewHandler([&](const ReportDocument& d) { previewed = d.plainText(); });
    action("mnu_Print_1")->trigger();
    setPreviewHandler({});
    EXPECT_TRUE(previewed.contains("Distribution:  Student's t\n")) << previewed.toStdString();
    EXPECT_TRUE(previewed.contains("Analysis Category:  Type A\n")) << previewed.toStdString();
    // Twelve values: Student's t with 11 degrees of freedom at 95 %, 2.2010.
    EXPECT_TRUE(previewed.contains("t-Statistic:  2.2010\n")) << previewed.toStdString();
    // The main table's row waits for OK.
    EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceDegFreedom, 0.0);
    EXPECT_EQ(analysis.mainTable.rows[2].ErrorSourceStdUncertainty, 0.5);
}

TEST_F(DataEntryMenusTest, NotesCaptionAndIncludeNotesFollowTheNotes) {
    open();
    EXPECT_EQ(action("mnu_Notes")->text(), "&Notes");
    EXPECT_FALSE(action("mnu_IncludeNotes")->isEnabled());
    SeamSpy notes(setNotesEditor);
    QString key;
    notes.whenOpened = [&key](QWidget*, const QString& contextKey) { key = contextKey; };
    // The notes are still empty on this first trigger, so it checks only that the editor opens
    // once and with which context key.
    action("mnu_Notes")->trigger();
    EXPECT_EQ(notes.opened, 1);
    EXPECT_EQ(key, "RandomErrorWorksheet");
    // Notes written meanwhile (as the editor would) show in the caption.
    analysis.notes.DataEntryNotes[2] = "Taken after warm-up.";
    action("mnu_Notes")->trigger();
    EXPECT_EQ(action("mnu_Notes")->text(), "* &Notes *");
    EXPECT_TRUE(action("mnu_IncludeNotes")->isEnabled());
    action("mnu_IncludeNotes")->trigger();
    // The choice is stored as -1 for on and 0 for off, so comparing it with 1 would fail.
    EXPECT_EQ(session.ReportNotesSelected[5], -1);
    action("mnu_IncludeNotes")->trigger();
    EXPECT_EQ(session.ReportNotesSelected[5], 0);
    // Emptying the text and triggering the action again must undo both effects, the marked caption
    // and the enabled include action.
    analysis.notes.DataEntryNotes[2].clear();
    action("mnu_Notes")->trigger();
    EXPECT_EQ(action("mnu_Notes")->text(), "&Notes");
    EXPECT_FALSE(action("mnu_IncludeNotes")->isEnabled());
}

TEST_F(DataEntryMenusTest, ImportHandsTheLayoutOfTheSampleType) {
    open();
    const struct {
        int type;
        const char* layout;
    } cases[] = {{0, "Data"}, {1, "Cells"}, {2, "Means"}, {3, "Mixed"}};
    SeamSpy dataImport(setDataImport);
    QString layout;
    dataImport.whenOpened = [&layout](Analysis&, Session&, Settings&, const ItemRecord&,
                                      const QString& handed, QWidget*) { layout = handed; };
    for (const auto& c : cases) {
        w_->opt_SampleType_Click(c.type);
        // Reset in each pass so that exactly one opening is expected per trigger. The four layouts
        // all differ, so a layout left from the pass before cannot satisfy the check.
        dataImport.opened = 0;
        action("mnu_Import")->trigger();
        EXPECT_EQ(layout, c.layout);
        EXPECT_EQ(dataImport.opened, 1);
    }
}

TEST_F(DataEntryMenusTest, LaterCommandsOpenTheirWindowsAndChangeNothing) {
    open();
    // Taken after open(), so that only changes made by the commands themselves count as
    // differences.
    const QString callerBefore = session.CallerScreen;
    const bool changedBefore = session.AnalysisChanged;
    SeamSpy options(setOptionsDialog);
    SeamSpy external(setRunExternal);
    // The two numbers are the expected openings of each window: {"mnu_Run_Action_0", 0, 1} must
    // open the external run window once and leave the options dialog shut.
    const struct {
        const char* name;
        int options;
        int external;
    } cases[] = {{"mnu_Print_4", 1, 0},
                 {"mnu_Print_5", 1, 0},
                 {"mnu_Run_Action_0", 0, 1},
                 {"mnu_Run_Action_4", 1, 0}};
    for (const auto& c : cases) {
        options.opened = external.opened = 0;
        action(c.name)->trigger();
        EXPECT_EQ(options.opened, c.options) << c.name;
        EXPECT_EQ(external.opened, c.external) << c.name;
        EXPECT_EQ(session.CallerScreen, callerBefore) << c.name;
        EXPECT_EQ(session.AnalysisChanged, changedBefore) << c.name;
    }
    ui_->prompts.clear();
    action("mnu_Run_Action_6")->trigger();  // Gage R&R runs nothing
    EXPECT_TRUE(ui_->prompts.empty());
    // Action 1 goes before action 0 so that the second check sees the value move from 1 back to 0
    // and cannot pass on a 0 that was there from the start.
    action("mnu_View_Action_1")->trigger();
    EXPECT_EQ(session.DataEntryMemory.chartView[2], 1);
    action("mnu_View_Action_0")->trigger();
    EXPECT_EQ(session.DataEntryMemory.chartView[2], 0);
}

TEST_F(DataEntryMenusTest, HelpAndTheInformationButtonsOpenTheirTopics) {
    open();
    action("mnu_Help")->trigger();
    EXPECT_TRUE(lastMessage().contains("context number 143"));
    // Indexed by button number and not in ascending order: btn_Info_1 opens 630, while btn_Info_3
    // opens 629.
    const int topics[] = {628, 630, 632, 629, 631};
    for (int i = 0; i < 5; ++i) {
        ui_->prompts.clear();
        // The Latin-1 bytes are a temporary that lives until the end of the full expression, so
        // the pointer from constData() stays valid during the lookup.
        child<QToolButton>(QString("btn_Info_%1").arg(i).toLatin1().constData())->click();
        ASSERT_EQ(ui_->prompts.size(), 1u) << i;
        EXPECT_TRUE(lastMessage().contains(QString("context number %1").arg(topics[i]))) << i;
    }
}

// F1 in a box opens the page of its panel, the one the panel's info button opens.
TEST_F(DataEntryMenusTest, F1OpensThePageOfThePanelItIsPressedIn) {
    open();
    // Qt gives keyboard focus only to visible widgets, so the window is shown before F1 is tried
    // in its boxes.
    w_->show();
    // Boxes on the same panel share a page, as MeasUnitsBox and SS do with 630; together the cases
    // cover the five pages of the information buttons.
    struct Case {
        const char* focus;
        int page;
    } cases[] = {{"opt_SampleType_0", 628},    {"MeasUnitsBox", 630},    {"SS", 630},
                 {"CorrectionFactorBox", 632}, {"NumberOfColumnsBox", 629},
                 {"ConfidenceLevelBox", 631},  {"chk_Override", 631}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focus);
        auto* focus = child<QWidget>(c.focus);
        ASSERT_NE(focus, nullptr);
        EXPECT_EQ(pageOfF1(focus, *ui_), c.page);
    }
}

TEST_F(DataEntryMenusTest, ScreenshotsOfTheMenus) {
    open();
    w_->resize(1280, 800);
    w_->show();
    // Lets the pending show, resize and layout events run, so that the grabs below use the final
    // geometry.
    QApplication::processEvents();
    for (const char* menu : {"mnu_Output", "mnu_Run", "mnu_View", "mnu_ToolsMenu"}) {
        auto* m = w_->findChild<QMenu*>(menu);
        ASSERT_NE(m, nullptr) << menu;
        // grab() renders the menu widget into a pixmap without popping it up, so no menu loop has
        // to be entered or closed.
        const QImage shot = m->grab().toImage();
        saveScreenshot(shot, QString("data_entry_menu_%1.png").arg(menu));
        EXPECT_FALSE(shot.isNull());
    }
    const QImage shot = w_->grab().toImage();
    expectShowsWindow(*w_, shot);
    saveScreenshot(shot, "data_entry_worksheet_with_info_buttons.png");
}

}  // namespace
