// The template's item and parameter taken from the instrument database.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include "data/ui/InstrumentDataBase.h"
#include "data/ui/ItemUpdateWorksheet.h"
#include "data/ui/ParameterUpdateWorksheet.h"
#include "screens/template/ParameterTemplateFixture.h"
#include "support/BrowserDatabases.h"
#include "support/ModalWindowDriver.h"
#include "support/SeamSpy.h"
#include "support/WidgetDriving.h"
#include "support/WindowBindings.h"
#include "support/TestSeparators.h"

namespace {

// Gives the template tests a set of browser databases in the test's folder and a subject item
// already selected in them. Entry 0 of the selection arrays belongs to the subject, the side that
// open(4) shows.
class ParameterTemplateDatabaseTest : public ParameterTemplateTest {
protected:
    // Refers to session and settings of the base class, which are constructed before this member
    // and destroyed after it.
    WindowBindingsOf bindings_{session, settings};
    void SetUp() override {
        ParameterTemplateTest::SetUp();
        settings.ThousandsSeparator = ",";
        settings.DecimalSeparator = ".";
        // Called once both separators are set, because it takes them from settings.
        useNumberSeparatorsOf(settings);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test goes on
        // without its databases.
        ASSERT_TRUE(makeBrowserDatabases(dir_.path()));
        // Key 1 is the Fluke item that the tests expect. An item entry of -1 means that none is
        // selected, as the refusal test below uses it.
        session.SelectedItemIndex = {1, 0};
        session.SelectedParameterIndex = {11, -1};
    }
};

TEST_F(ParameterTemplateDatabaseTest, SelectFillsTheItemParameterAndUnitLists) {
    ParameterTemplate& w = open(4);
    // The driver has to exist before the menu command, which does not return until the browser is
    // closed. Its seen counter then tells whether the window really opened. Menu index 1 is Select
    // and 0 is Return.
    ModalWindowDriver<InstrumentDataBase> browser([](InstrumentDataBase* b) { b->mnu_Click(1); });
    w.mnu_File_Click(6);
    EXPECT_EQ(browser.seen, 1);
    EXPECT_FALSE(session.ErrorFlag);
    // The driver picks nothing in the browser, so these values belong to the entry it stood on
    // when it opened, which fits the item and parameter preselected in SetUp.
    EXPECT_EQ(text("ManufacturerBox"), "Fluke");
    EXPECT_EQ(text("ModelNumberBox"), "5720A");
    EXPECT_EQ(text("SerialNumberBox"), "S1");
    EXPECT_EQ(text("ParameterNameBox"), "DC Voltage");
    EXPECT_EQ(text("Qualifier1Box"), "10 V");
    EXPECT_EQ(control<QComboBox>("MeasurementAreaBox")->currentText(), "Electrical");
    EXPECT_EQ(control<QComboBox>("NominalUnitsBox")->currentText(), "V");
    EXPECT_EQ(control<QComboBox>("OffsetUnitsBox")->currentText(), "V");
    EXPECT_EQ(session.SelectedItemIndex[0], 1);
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].Manufacturer, "Fluke");
    EXPECT_EQ(analysis.records.SUParameter.ParameterName, "DC Voltage");
    EXPECT_EQ(session.CurrentScreen, Screen::SUParameterTemplate);
    EXPECT_TRUE(w.ItemDatabaseVisited);
}

TEST_F(ParameterTemplateDatabaseTest, ReturnLeavesTheTemplateAsItWas) {
    // Set before open, since the template fills its boxes as it is built. "Acme" and "Mine" differ
    // from the database's "Fluke" and "DC Voltage", so an unwanted transfer would show.
    session.ParameterItem[ParameterSide::Subject].Manufacturer = "Acme";
    analysis.records.SUParameter.ParameterName = "Mine";
    ParameterTemplate& w = open(4);
    const QString manufacturer = text("ManufacturerBox");
    const QString parameter = text("ParameterNameBox");
    ModalWindowDriver<InstrumentDataBase> browser([](InstrumentDataBase* b) { b->mnu_Click(0); });
    w.mnu_File_Click(6);
    EXPECT_EQ(browser.seen, 1);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(text("ManufacturerBox"), manufacturer);
    EXPECT_EQ(text("ParameterNameBox"), parameter);
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].Manufacturer, "Acme");
    EXPECT_EQ(analysis.records.SUParameter.ParameterName, "Mine");
    // The session's template parameter is checked besides the analysis record, as Return must
    // leave both alone.
    EXPECT_EQ(session.TemplateParameter.ParameterName, "Mine");
    EXPECT_EQ(session.SelectedItemIndex[0], 1);
    EXPECT_EQ(session.CurrentScreen, Screen::SUParameterTemplate);
}

TEST_F(ParameterTemplateDatabaseTest, EnterUpdateItemOpensTheItemWorksheetOnTheSidesItem) {
    ParameterTemplate& w = open(4);
    const QString manufacturer = text("ManufacturerBox");
    // Both flags start as true, so finding them false inside the worksheet proves that the command
    // cleared them before opening it.
    session.ParameterEditFlag = true;
    session.ErrorFlag = true;
    // Differs from any expected key and from the -1 for no item, so it would show if the driver
    // never ran.
    qint32 shownItem = -2;
    ModalWindowDriver<ItemUpdateWorksheet> worksheet([&](ItemUpdateWorksheet* u) {
        shownItem = u->Data1.keyAt(u->Data1.currentRow());
        EXPECT_FALSE(session.ErrorFlag);
        EXPECT_FALSE(session.ParameterEditFlag);
        EXPECT_EQ(session.CallerScreen, Screen::SUParameterTemplate);
        EXPECT_EQ(session.CurrentScreen, Screen::SUParameterTemplate);
        // The transfer item carries the side's selection to the worksheet, which then stands on
        // the row with the same key.
        EXPECT_EQ(session.TransferItem.ItemIndex, 1);
        EXPECT_TRUE(u->findChild<QAction*>("mnu_Exit(1)")->isVisible());
        u->close();
    });
    w.mnu_File_Click(7);
    EXPECT_EQ(worksheet.seen, 1);
    EXPECT_EQ(shownItem, 1);
    // Closed as Return: the template keeps its own item.
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_FALSE(session.ParameterEditFlag);
    EXPECT_EQ(text("ManufacturerBox"), manufacturer);
    EXPECT_EQ(session.SelectedItemIndex[0], 1);
    EXPECT_TRUE(w.ItemDatabaseVisited);
    EXPECT_TRUE(ui_->prompts.empty());
}

// Enter Data from Parameter Template fills the worksheet with the item the
// template shows, over whatever the worksheet showed.
TEST_F(ParameterTemplateDatabaseTest, EnterDataFillsTheWorksheetWithTheTemplatesItem) {
    // The stored item has model X1, and X2 is typed into the box after opening. The expected lists
    // hold X2, so the worksheet must receive the edited value and not the one the template was
    // opened with.
    session.ParameterItem[ParameterSide::Subject].Manufacturer = "Acme";
    session.ParameterItem[ParameterSide::Subject].ModelNumber = "X1";
    session.ParameterItem[ParameterSide::Subject].SerialNumber = "SN-7";
    ParameterTemplate& w = open(4);
    ASSERT_EQ(text("ManufacturerBox"), "Acme");
    QStringList shown;
    typeInto(control<QLineEdit>("ModelNumberBox"), "X2");
    ModalWindowDriver<ItemUpdateWorksheet> worksheet([&](ItemUpdateWorksheet* u) {
        // Clears the worksheet first, so the texts read afterwards can only come from Enter Data.
        u->mnu_Edit_Action_Click(6);
        QAction* enter = u->findChild<QAction*>("mnu_Edit_Action(4)");
        ASSERT_TRUE(enter && enter->isVisible());
        enter->trigger();
        // Fields 1, 2 and 7 hold the manufacturer, model and serial number, in the order of the
        // expected list.
        for (int i : {1, 2, 7})
            shown << u->ItemField[i]->text();
        // Cleared again, or the toolbar button could pass on what the menu command had left in the
        // fields.
        u->mnu_Edit_Action_Click(6);
        QAction* button = u->findChild<QAction*>("enterCurrent");
        ASSERT_TRUE(button);
        button->trigger();
        for (int i : {1, 2, 7})
            shown << u->ItemField[i]->text();
        u->ItemField[1]->setText(QString());  // dropped unasked: nothing stored
        u->close();
    });
    w.mnu_File_Click(7);
    ASSERT_EQ(worksheet.seen, 1);
    // Six texts, three from the menu command and three from the button. A driver that stopped
    // early would leave the list shorter and fail here.
    EXPECT_EQ(shown, (QStringList{"Acme", "X2", "SN-7", "Acme", "X2", "SN-7"}));
}

TEST_F(ParameterTemplateDatabaseTest, EnterUpdateItemIsRefusedOnAReadOnlyDatabase) {
    ParameterTemplate& w = open(4);
    // Set after the template is open, so it is the command itself that has to look at the flag.
    session.InstrumentDbReadOnly = true;
    // No worksheet is expected, but the driver is still set up: if one opened, it would be closed
    // and counted instead of blocking the test.
    ModalWindowDriver<ItemUpdateWorksheet> worksheet([](ItemUpdateWorksheet* u) { u->close(); });
    w.mnu_File_Click(7);
    EXPECT_EQ(worksheet.seen, 0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Database is read only");
    EXPECT_FALSE(w.ItemDatabaseVisited);
}

}  // namespace

namespace {

// Select in the item worksheet brings its current item into the template.
TEST_F(ParameterTemplateDatabaseTest, EnterUpdateItemTakesTheItemChosenWithSelect) {
    ParameterTemplate& w = open(4);
    ModalWindowDriver<ItemUpdateWorksheet> worksheet([](ItemUpdateWorksheet* u) {
        // The row is looked up by key, so the test does not depend on the sort order. The
        // selection starts at item 1, so ending at 3 shows that the choice was brought back.
        u->Data1.setCurrentRow(u->Data1.rowOfKey(3));
        u->mnu_Exit_Click(1);
    });
    w.mnu_File_Click(7);
    ASSERT_EQ(worksheet.seen, 1);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(text("ManufacturerBox"), "Keysight");
    EXPECT_EQ(text("ModelNumberBox"), "34401A");
    EXPECT_EQ(text("ControlNumberBox"), "C-20");
    EXPECT_EQ(session.SelectedItemIndex[0], 3);
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].Manufacturer, "Keysight");
    EXPECT_TRUE(session.AnalysisChanged);
    // Only an item was chosen, so the template must not go on to its parameter command.
    EXPECT_FALSE(w.ParameterUpdateChained);
    EXPECT_TRUE(ui_->prompts.empty());
}

}  // namespace

namespace {

// A parameter chosen in the parameter worksheet on the way goes on to the
// template's parameter command, which opens that worksheet once more.
TEST_F(ParameterTemplateDatabaseTest, EnterUpdateItemHandsAChosenParameterOn) {
    ParameterTemplate& w = open(4);
    SeamSpy chained(setParameterUpdateWorksheet);
    ModalWindowDriver<ItemUpdateWorksheet> worksheet([this](ItemUpdateWorksheet* u) {
        u->Data1.setCurrentRow(u->Data1.rowOfKey(1));
        const auto previous = setParameterUpdateWorksheet([this](QWidget*) {
            session.TransferParameter.ParameterName = "AC Voltage";
            session.ParameterEditFlag = true;
            return true;
        });
        u->mnu_Update_Click();
        // Only the item worksheet's command meets the stand-in.
        setParameterUpdateWorksheet(previous);
        u->mnu_Exit_Click(1);
    });
    w.mnu_File_Click(7);
    ASSERT_EQ(worksheet.seen, 1);
    EXPECT_EQ(analysis.records.SUParameter.ParameterName, "AC Voltage");
    EXPECT_EQ(session.ParameterItem[ParameterSide::Subject].Manufacturer, "Fluke");
    EXPECT_TRUE(w.ItemUpdateWentOn);
    // The parameter chosen on the way is taken as it is: no second worksheet.
    EXPECT_FALSE(w.ParameterUpdateChained);
    EXPECT_FALSE(session.ParameterEditFlag);
    EXPECT_EQ(chained.opened, 0);
    EXPECT_EQ(session.TransferParameter.ParameterName, "AC Voltage");
    EXPECT_TRUE(ui_->prompts.empty());
}

// Enter /Update Parameter on the side's item; closed with Return, the
// template keeps its own parameter.
TEST_F(ParameterTemplateDatabaseTest, EnterUpdateParameterClosedWithReturnKeepsTheTemplate) {
    ParameterTemplate& w = open(4);
    const QString parameter = text("ParameterNameBox");
    const QString manufacturer = text("ManufacturerBox");
    // A copy, not a reference: it must keep the values from before the command for the comparison
    // at the end.
    const ParameterRecord stored = analysis.records.SUParameter;
    QString screen;
    int rows = -1;
    ModalWindowDriver<ParameterUpdateWorksheet> worksheet([&](ParameterUpdateWorksheet* u) {
        // Noted while the worksheet is open, because the session's screen may be different again
        // once the command has returned.
        screen = session.CurrentScreen;
        rows = u->RecordCount;
        EXPECT_EQ(session.CallerScreen, Screen::SUParameterTemplate);
        EXPECT_TRUE(u->findChild<QAction*>("mnu_Edit(4)")->isVisible());
        u->close();
    });
    w.mnu_File_Click(8);
    EXPECT_EQ(worksheet.seen, 1);
    EXPECT_EQ(screen, Screen::SUParameterTemplate);
    EXPECT_EQ(rows, 2);  // the side's item, Fluke's two parameters
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(text("ParameterNameBox"), parameter);
    EXPECT_EQ(text("ManufacturerBox"), manufacturer);
    EXPECT_EQ(analysis.records.SUParameter.ParameterName, stored.ParameterName);
    EXPECT_EQ(analysis.records.SUParameter.NominalValue, stored.NominalValue);
    EXPECT_TRUE(w.ParameterDatabaseVisited);
}

TEST_F(ParameterTemplateDatabaseTest, EnterUpdateParameterIsRefusedWithoutAnItemOrWhenReadOnly) {
    ParameterTemplate& w = open(4);
    // One driver covers both refused commands, so its count must still be zero after the second.
    ModalWindowDriver<ParameterUpdateWorksheet> worksheet(
        [](ParameterUpdateWorksheet* u) { u->close(); });
    session.InstrumentDbReadOnly = true;
    w.mnu_File_Click(8);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Database is read only");
    // The read-only state is lifted, otherwise the second command would be refused for the same
    // reason and never reach the check for a missing item.
    session.InstrumentDbReadOnly = false;
    session.SelectedItemIndex = {-1, 0};
    w.mnu_File_Click(8);
    EXPECT_EQ(worksheet.seen, 0);
    // The prompts add up over the test, so the second refusal is entry 1.
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].title, "Missing Subject or Measuring Unit ID");
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_FALSE(w.ParameterDatabaseVisited);
}

}  // namespace

namespace {

// Enter Data as a user reaches it: the item typed into the template, the
// item worksheet opened from the File menu (the menu's commit first) or from
// the toolbar, on the database's own item or with no database at all; the
// command from the worksheet's Edit menu and, after Clear All, from its
// toolbar button.
TEST_F(ParameterTemplateDatabaseTest, EnterDataFillsTheWorksheetWithWhatTheTemplateShows) {
    struct Case {
        const char* name;
        bool database;
        bool toolbar;
    };
    // The case with a database has to come first: the other one clears the database settings, and
    // the loop does not restore them.
    for (const Case& c : {Case{"File menu, database open", true, false},
                          Case{"toolbar, no database", false, true}}) {
        SCOPED_TRACE(c.name);
        // The name is cleared in the profile as well as the path in the settings, so that neither
        // can supply a database.
        if (!c.database) {
            WriteProfileString(QStringLiteral("Instrument Database"),
                               QStringLiteral("Database Name"), QString());
            settings.InstrumentDatabasePath.clear();
        }
        ParameterTemplate& w = open(4);
        typeInto(control<QLineEdit>("ManufacturerBox"), "Acme");
        typeInto(control<QLineEdit>("ModelNumberBox"), "X2");
        typeInto(control<QLineEdit>("SerialNumberBox"), "SN-7");
        typeInto(control<QLineEdit>("RecallIntervalBox"), "12");
        QComboBox* units = control<QComboBox>("RecallIntervalUnitsBox");
        // Acts out a user's choice step by step. setCurrentIndex does not emit activated, which Qt
        // sends only for user interaction, so the signal is emitted by hand before the field is
        // left.
        enterField(units);
        const int months = units->findText(QStringLiteral("Months"));
        ASSERT_GE(months, 0);
        units->setCurrentIndex(months);
        emit units->activated(months);
        leaveField(units);

        QStringList before, shown;
        ModalWindowDriver<ItemUpdateWorksheet> worksheet([&](ItemUpdateWorksheet* u) {
            // Lets pending events run, so the boxes are read after the worksheet has finished
            // opening.
            QApplication::processEvents();
            // Gives six texts: five fields and the units list. The interval units appear twice, in
            // field 18 and in the list, which is why "Months" is expected twice in a row.
            const auto boxes = [u] {
                QStringList t;
                for (int i : {1, 2, 7, 17, 18})
                    t << u->ItemField[i]->text();
                t << u->IntervalUnitsBox->currentText();
                return t;
            };
            before = boxes();
            QAction* enter = u->findChild<QAction*>("mnu_Edit_Action(4)");
            ASSERT_TRUE(enter && enter->isVisible());
            enter->trigger();
            shown << boxes();
            u->mnu_Edit_Action_Click(6);
            QAction* button = u->findChild<QAction*>("enterCurrent");
            ASSERT_TRUE(button);
            button->trigger();
            shown << boxes();
            // Queued before close, which asks because the entered data has not been stored.
            ui_->answers.push_back(MsgAnswer::Yes);  // leave without storing
            u->close();
        });
        if (c.toolbar) {
            w.tb_Template_ButtonClick(QStringLiteral("item"));
        } else {
            // Triggering an action does not open its menu, so aboutToShow is emitted first to run
            // the commit that a user's click on the menu would cause.
            emit w.findChild<QMenu*>("mnu(1)")->aboutToShow();
            w.findChild<QAction*>("mnu_File(7)")->trigger();
        }
        ASSERT_EQ(worksheet.seen, 1);
        // The worksheet first shows the database's item, or nothing.
        EXPECT_EQ(before.first().isEmpty(), !c.database);
        // One round of texts. The list is compared with two in succession, the first from the Edit
        // menu and the second from the button after clearing.
        const QStringList typed = {"Acme", "X2", "SN-7", "12", "Months", "Months"};
        EXPECT_EQ(shown, typed + typed);
        // Destroys the template before the next case changes the settings. open() alone would
        // build the new window while the old one still existed.
        window_.reset();
    }
}

}  // namespace
