// The parameter update worksheet as the analyst meets it: what each opener
// gets, the row it opens on, a row shown in its boxes and lists, the rows it
// cannot read, and the window on each page.
#include <gtest/gtest.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include "../../core/HighPrecision.h"
#include "ParameterWorksheetFixture.h"
#include "data/InstrumentDatabase.h"
#include "data/ParameterLoading.h"
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/ItemUpdateWorksheet.h"
#include "data/ui/ParameterUnitsLookup.h"
#include "data/ui/ParameterUpdateWorksheet.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/ui/DataGrid.h"
#include "support/BrowserDatabases.h"
#include "support/FixtureDatabase.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "ui/SharedResources.h"

namespace {

// Opens the worksheet over a fixture database and checks it through its boxes, lists, menus,
// prompts and the stored rows. Most tests first put the wanted parameter index, names or mode into
// the session, because the window reads them while it is being built. They then move Data1, click
// or emit signals, and compare what the window shows with the session and the file. Where the
// modal run itself matters, a ModalWindowDriver acts on the window while the opening call waits.
// Replies to prompts come from ui_->answers and the prompts shown gather in ui_->prompts, which is
// cleared before a step that counts them afresh.
TEST_F(ParameterUpdateWorksheetTest, EachOpenerGetsItsMenusAndToolbar) {
    struct Case {
        QString screen;
        bool select;
        bool enterData;
    };
    // The two flags vary separately: MainScreen has the Select entry without the data entry
    // commands, and InstrumentDataBase has neither.
    const Case cases[] = {
        {Screen::InstrumentDataBase, false, false}, {Screen::SUParameterTemplate, true, true},
        {Screen::MTEParameterTemplate, true, true}, {Screen::ToleranceOffsetWorksheet, true, true},
        {Screen::MainScreen, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.toStdString());
        session.CurrentScreen = c.screen;
        ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                                   servicesOver({analysis, session, settings}));
        EXPECT_EQ(w.windowTitle(), "Parameter Data Update Worksheet - " + path_);
        // QAction::isVisible is the action's own setting, so it can be read although the window is
        // not shown here.
        EXPECT_EQ(action(w, "mnu(2)")->isVisible(), c.select);
        EXPECT_EQ(action(w, "mnu_Edit(3)")->isVisible(), c.enterData);
        EXPECT_EQ(action(w, "mnu_Edit(4)")->isVisible(), c.enterData);
        const QStringList keys = toolbarKeys(w);
        // The toolbar has its select button for every opener listed, even for InstrumentDataBase,
        // where the menu entry is hidden.
        EXPECT_TRUE(keys.contains("select"));
        EXPECT_EQ(keys.contains("enterCurrent"), c.enterData);
        if (c.enterData) {
            // The place counts too: the order has to be undo, enterCurrent, the "|" entry, then
            // units.
            const int at = keys.indexOf("enterCurrent");
            EXPECT_EQ(keys[at - 1], "undo");
            EXPECT_EQ(keys[at + 1], "|");
            EXPECT_EQ(keys[at + 2], "units");
        }
        // The select button runs Select, which takes the row and closes.
        ui_->prompts.clear();
        w.tb_ButtonClick("select");
        EXPECT_TRUE(ui_->prompts.empty()) << allMessages();
        EXPECT_EQ(w.result(), QDialog::Accepted);
        // The key in another letter case and the unknown key must both pass without a prompt, even
        // though the window has already been accepted.
        w.tb_ButtonClick("Select");
        w.tb_ButtonClick("no such key");
        EXPECT_TRUE(ui_->prompts.empty());
    }
}

TEST_F(ParameterUpdateWorksheetTest, TheGridLayoutIsNamedByTheDataModeAndWrittenOnReturn) {
    for (const bool biasData : {true, false}) {
        session.TemplateParameter.BiasDataMode = biasData;
        const QString name = biasData ? "StdParamUpdate.grx" : "TolParamUpdate.grx";
        ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                                   servicesOver({analysis, session, settings}));
        EXPECT_EQ(w.LayoutFileName, settings.HomeFolder + "/" + name);
        // Return writes the layout file, so it has to run before the file is opened below.
        w.mnu_Click(1);
        QFile f(settings.HomeFolder + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        // The text inside contains "TolParamUpdate" in both modes; just the file's name follows
        // BiasDataMode.
        EXPECT_TRUE(f.readAll().contains("TolParamUpdate"));
    }
}

TEST_F(ParameterUpdateWorksheetTest, ItOpensOnTheOpenersParameter) {
    // A third row for item 1 lets the first, middle and last positions be told apart.
    run(
        {"INSERT INTO Parameters ([Parameter Index], [Item Index], Manufacturer, [Model "
         "Number], [Serial Number], [Control Number], [Parameter Name], [Qualifier 1]) VALUES "
         "(13, 1, 'Fluke', '5720A', 'S1', 'C-10', 'Resistance', '1 kohm')"});
    struct Case {
        qint32 index;
        QString name, qualifier1;
        qint32 expected;
    };
    // In name order: AC Voltage 12, DC Voltage 11, Resistance 13.
    const Case cases[] = {
        {11, "Resistance", "1 kohm", 11},  // the index; the names are not asked
        {13, "", "", 13},
        {0, "", "", 12},
        {-1, "  ", " ", 12},
        {-1, "resistance", "1 KOHM", 13},
        {0, "DC VOLTAGE", "10 v", 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        session.TransferParameter.ParameterIndex = c.index;
        session.TemplateParameter.ParameterName = c.name;
        session.TemplateParameter.Qualifier1 = c.qualifier1;
        session.TemplateParameter.Qualifier2.clear();
        ui_->prompts.clear();
        ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                                   servicesOver({analysis, session, settings}));
        EXPECT_EQ(currentKey(w), c.expected);
        EXPECT_EQ(w.RecordCount, 3);
        // The grid and the data control have to stand on the same row, or the user would see one
        // row marked and another in the boxes.
        EXPECT_EQ(w.ParameterTable->currentRow(), w.Data1.currentRow());
        // The caption counts from one while currentRow counts from zero: index 11 is row 1 in name
        // order, so it reads "Record:  2 of 3".
        EXPECT_EQ(w.findChild<QLabel*>("Data1")->text(),
                  QStringLiteral("Record:  %1 of 3").arg(w.Data1.currentRow() + 1));
        EXPECT_TRUE(ui_->prompts.empty()) << allMessages();
    }
    // A name the item does not have: told, and the first row stays.
    session.TransferParameter.ParameterIndex = -1;
    session.TemplateParameter.ParameterName = "Frequency";
    ui_->prompts.clear();
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    EXPECT_EQ(currentKey(w), 12);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Parameter Not Found");
}

TEST_F(ParameterUpdateWorksheetTest, AnItemWithoutParametersShowsNothingAndSaysSo) {
    // Item 3 has no row in Parameters, so the opening query comes back empty.
    onItem(3, "Keysight", "34401A", "S3", "C-20");
    session.TemplateParameter.NominalUnits = "V";
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    EXPECT_EQ(w.RecordCount, 0);
    EXPECT_EQ(w.findChild<QLabel*>("Data1")->text(), "Record:  0 of 0");
    // The "V" set above stands for units left from an earlier parameter. With no row to replace
    // them, opening has to empty the units itself.
    EXPECT_TRUE(session.TemplateParameter.NominalUnits.isEmpty());
    EXPECT_TRUE(session.TemplateParameter.OffsetUnits.isEmpty());
    EXPECT_TRUE(session.TemplateParameter.IntervalUnits.isEmpty());
    // The item's own boxes are filled from the item, not from a parameter row, so the manufacturer
    // shows while the parameter name stays empty.
    EXPECT_EQ(box(w, 1), "Keysight");
    EXPECT_EQ(box(w, 6), "");
    EXPECT_TRUE(ui_->prompts.empty());
    // Calling the signal runs what is connected to a tab click without changing the page, so the
    // message comes from the click itself.
    w.findChild<QTabWidget*>("tab_Index")->tabBar()->tabBarClicked(4);
    EXPECT_EQ(messages(), std::vector<std::string>{"No parameter record for this item."});
}

TEST_F(ParameterUpdateWorksheetTest, WithoutADatabaseThePageOfRowsSaysBoth) {
    // The profile entry, the path and the open flag are all reset, so that none of the three can
    // lead the window to a database.
    WriteProfileString("Instrument Database", "Database Name", "");
    settings.InstrumentDatabasePath.clear();
    session.InstrumentDbOpen = false;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    EXPECT_FALSE(session.InstrumentDbOpen);
    EXPECT_EQ(w.RecordCount, 0);
    // Opening may have prompted already; cleared so that just the messages of the tab click are
    // compared, in their order.
    ui_->prompts.clear();
    w.findChild<QTabWidget*>("tab_Index")->tabBar()->tabBarClicked(4);
    EXPECT_EQ(messages(), std::vector<std::string>(
                              {"Database not opened yet.", "No parameter record for this item."}));
    w.findChild<QTabWidget*>("tab_Index")->tabBar()->tabBarClicked(1);
    // Still the two from before: a click on another page does not complain about missing rows.
    EXPECT_EQ(ui_->prompts.size(), 2u);
}

TEST_F(ParameterUpdateWorksheetTest, ARowIsShownInTheBoxesListsAndOptions) {
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    EXPECT_EQ(box(w, 6), "DC Voltage");
    EXPECT_EQ(box(w, 7), "10 V");
    EXPECT_EQ(box(w, 10), "10 V");
    EXPECT_EQ(box(w, 18), "0.001 V");
    EXPECT_EQ(box(w, 50), "9");
    // The boxes hang together: 0.0005 V here times the row's coverage factor of 2 in box 48 is the
    // 0.001 V of box 53.
    EXPECT_EQ(box(w, 49), "0.0005 V");
    EXPECT_EQ(box(w, 53), "0.001 V");
    EXPECT_EQ(box(w, 35), "0.9");
    EXPECT_EQ(analysis.records.MeasurementArea, "Electrical");
    EXPECT_EQ(w.MeasAreaBox->currentText(), "Electrical");
    EXPECT_EQ(w.NominalUnitsBox->currentText(), "V");
    EXPECT_EQ(session.TemplateParameter.NominalUnits, "V");
    EXPECT_TRUE(w.TolOption[0]->isChecked());
    EXPECT_TRUE(w.chk_Symmetric->isEnabled());
    EXPECT_TRUE(w.chk_RefStandard->isEnabled());
    EXPECT_TRUE(w.RecordShown);
    // Filling the boxes from a row must not count as an edit by the user.
    EXPECT_FALSE(session.UserEdited);

    // The next row through the data control: the position and the lists follow.
    w.findChild<QToolButton*>("Data1_Previous")->click();
    EXPECT_EQ(currentKey(w), 12);
    EXPECT_EQ(w.CurrentParameterIndex, 12);
    // The caption begins with "Record:" on opening and with "Parameter:" once the row has been
    // changed.
    EXPECT_EQ(w.findChild<QLabel*>("Data1")->text(), "Parameter:  1 of 2");
    EXPECT_EQ(box(w, 6), "AC Voltage");
    EXPECT_EQ(w.OffsetUnitsBox->currentText(), "mV");
    EXPECT_TRUE(ui_->prompts.empty());
}

// A list or option group that has no entry for the row's value shows none,
// also right after a row that had one: nothing of the row before stays on.
TEST_F(ParameterUpdateWorksheetTest, AValueWithoutAnEntryShowsNoChoice) {
    // Row 11 gets values that have entries and row 12 values that have none. 'months' differs from
    // the entry "Months" in its first letter alone, so the match has to respect letter case.
    run(
        {"UPDATE Parameters SET [Reliability Model] = 'Weibull', [Interval Units] = 'Months', "
         "[Spec Option] = 1, [Resolution Type] = 1, [Digital Resolution Index] = 1, [Analysis "
         "Category] = 'B' WHERE [Parameter Index] = 11",
         "UPDATE Parameters SET [Reliability Model] = 'Linear', [Interval Units] = 'months', "
         "[Spec Option] = 3, [Resolution Type] = 2, [Digital Resolution Index] = 7, [Analysis "
         "Category] = NULL, [Measurement Area] = 'None' WHERE [Parameter Index] = 12"});
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    EXPECT_EQ(w.ReliabilityModelsBox->currentText(), "Weibull");
    EXPECT_EQ(w.IntervalUnitsBox->currentText(), "Months");
    // The spec options follow the three tolerance categories in TolOption, so a stored 1 checks
    // button 3 + 1 = 4. A stored 3 would need button 6, beyond the group of 3 to 5.
    EXPECT_TRUE(w.TolOption[4]->isChecked());
    EXPECT_TRUE(w.optResDisplayType[1]->isChecked());
    EXPECT_TRUE(w.optResDigitalType[1]->isChecked());
    EXPECT_EQ(w.cbo_AnalysisType->currentText(), "B");
    EXPECT_EQ(box(w, 54), "B");

    // The move is made in the same window, because only there can choices from row 11 linger.
    w.Data1.setCurrentRow(w.Data1.rowOfKey(12));
    EXPECT_EQ(w.ReliabilityModelsBox->currentIndex(), -1);
    EXPECT_EQ(w.IntervalUnitsBox->currentIndex(), -1);
    for (int i = 3; i <= 5; ++i)
        EXPECT_FALSE(w.TolOption[i]->isChecked()) << i;
    // The button group cannot show the value, but the session keeps the stored 3 instead of
    // falling back to some option.
    EXPECT_EQ(session.TemplateParameter.SpecOption, 3);
    // Radio buttons that exclude each other resist being unchecked in Qt, so the choice made for
    // row 11 would stay unless the window clears the groups on purpose.
    for (QRadioButton* r : w.optResDisplayType + w.optResDigitalType)
        EXPECT_FALSE(r->isChecked()) << r->objectName().toStdString();
    EXPECT_EQ(w.cbo_AnalysisType->currentIndex(), -1);
    EXPECT_EQ(w.MeasAreaBox->currentIndex(), -1);
    // Unlike the model name and the spec option, which keep the stored value, the area without an
    // entry is carried on as empty text.
    EXPECT_EQ(analysis.records.MeasurementArea, "");
    EXPECT_EQ(w.ReliabilityModelName, "Linear");
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ParameterUpdateWorksheetTest, ASymmetricTwoSidedRowShowsTheUpperLimitsBelow) {
    // The lower offset of 9 differs from the upper 0.5, so box 22 can show "0.5 mV" only if the
    // upper limit is what it displays. A yes is stored as -1.
    run(
        {"UPDATE Parameters SET [Symmetric Specs] = -1, [Upper Fixed Offset] = 0.5, "
         "[Lower Fixed Offset] = 9, [Upper % of Scale] = 0.25 WHERE [Parameter Index] = 12",
         "UPDATE Parameters SET [Tolerance Category] = 'two-sided' WHERE [Parameter Index] = 11"});
    session.TransferParameter.ParameterIndex = 12;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    EXPECT_TRUE(w.chk_Symmetric->isChecked());
    // Each pair is a lower box and the upper box it repeats. The lower ones are disabled, since in
    // a symmetric row they have no value of their own.
    for (const auto& [lower, upper] : {std::pair{22, 18}, {23, 19}, {24, 20}, {25, 21}}) {
        EXPECT_FALSE(w.FieldBox[lower]->isEnabled()) << lower;
        EXPECT_EQ(box(w, lower), box(w, upper)) << lower;
    }
    EXPECT_EQ(box(w, 22), "0.5 mV");
    EXPECT_EQ(box(w, 25), "0.25");
    // Another letter case is no category of the list.
    w.Data1.setCurrentRow(w.Data1.rowOfKey(11));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(w.TolOption[i]->isChecked()) << i;
    // Symmetry is offered with the two-sided category, so it is disabled when no category is
    // chosen.
    EXPECT_FALSE(w.chk_Symmetric->isEnabled());
}

// Typing into a box of "Reference Data" moves its partners; showing a row
// moves nothing, whichever box was typed into last.
TEST_F(ParameterUpdateWorksheetTest, TheUncertaintyBoxesFollowTypingOnly) {
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    // QLineEdit sends textEdited for typing but not for setText, so the signal is sent by hand
    // after the text is in place.
    const auto type = [&w](int i, const QString& text) {
        w.FieldBox[i]->setText(text);
        emit w.FieldBox[i]->textEdited(text);
    };
    type(51, "99");
    // Student's t of the row's 9 degrees of freedom.
    const double k = ref::tQuantile(9, 0.995);
    EXPECT_EQ(box(w, 48), QString::number(k, 'f', 2));
    // The product uses the factor as displayed, rounded to two decimals: 3.25 x 0.0005 = 0.001625,
    // shown as "0.0016 V".
    EXPECT_EQ(box(w, 53), QString::number(box(w, 48).toDouble() * 0.0005, 'f', 4) + " V");
    type(48, "3.000");
    // The way back from factor to confidence: 3.0 with 9 degrees of freedom covers about 98.5 %
    // between both tails. The new expanded value is 3 x 0.0005 = 0.0015 V.
    EXPECT_EQ(box(w, 51), QString::number(100 * (2 * ref::tCdf(9, 3.0) - 1), 'f', 1));
    EXPECT_EQ(box(w, 53), "0.0015 V");
    type(49, "0.0004 V");
    // A new standard uncertainty keeps the factor of 3: 3 x 0.0004 = 0.0012 V.
    EXPECT_EQ(box(w, 53), "0.0012 V");
    // No finite factor covers 100 %, so the entry is refused with a prompt and the factor falls to
    // zero.
    type(51, "100");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Illegal Confidence Level");
    EXPECT_EQ(box(w, 48), "0.00");
    // The rows show as stored, the edits above notwithstanding.
    w.Data1.setCurrentRow(w.Data1.rowOfKey(12));
    // Row 12 stores a factor of 0 beside 95 %, a pair that no calculation would produce, so it
    // shows whether the boxes were recalculated.
    EXPECT_EQ(box(w, 48), "0");
    EXPECT_EQ(box(w, 51), "95");
    EXPECT_EQ(box(w, 53), "0 V");
    w.Data1.setCurrentRow(w.Data1.rowOfKey(11));
    // Again the stored pair: for 95 % and 9 degrees of freedom a calculation would give about
    // 2.26, not 2.
    EXPECT_EQ(box(w, 48), "2");
    EXPECT_EQ(box(w, 51), "95");
    EXPECT_EQ(box(w, 49), "0.0005 V");
    EXPECT_EQ(box(w, 53), "0.001 V");
    // The one prompt is still the refused 100 %: moving to another row does not ask about the
    // typing it replaces.
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

TEST_F(ParameterUpdateWorksheetTest, TheOptionsAndUnitsListsSetTheirFields) {
    run(
        {"UPDATE Parameters SET [Resolution Type] = 1, [Resolution Confidence] = 95.5 WHERE "
         "[Parameter Index] = 11"});
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    // A digital row shows its own confidence, not the option's 100.
    EXPECT_EQ(box(w, 40), "95.5");
    EXPECT_FALSE(w.FieldBox[40]->isEnabled());
    // Analog after Digital: the 100 stays, now editable, no error type chosen.
    w.optResDisplayType[1]->click();
    w.optResDisplayType[0]->click();
    EXPECT_EQ(box(w, 40), "100");
    EXPECT_TRUE(w.FieldBox[40]->isEnabled());
    EXPECT_EQ(box(w, 47), "0");
    for (QRadioButton* r : w.optResDigitalType) {
        EXPECT_FALSE(r->isChecked());
        EXPECT_FALSE(r->isEnabled());
    }

    // Single-sided upper empties and disables the lower side; two-sided
    // enables it, still empty.
    w.TolOption[1]->click();
    EXPECT_EQ(box(w, 17), "SingleSidedUpper");
    for (int i = 22; i <= 25; ++i) {
        EXPECT_EQ(box(w, i), "") << i;
        EXPECT_FALSE(w.FieldBox[i]->isEnabled()) << i;
    }
    // Box 26 is enabled in the opposite case to the lower limits: open for the single-sided
    // category, closed again for two-sided.
    EXPECT_TRUE(w.FieldBox[26]->isEnabled());
    EXPECT_FALSE(w.chk_Symmetric->isEnabled());
    w.TolOption[0]->click();
    for (int i = 22; i <= 25; ++i) {
        EXPECT_EQ(box(w, i), "") << i;
        EXPECT_TRUE(w.FieldBox[i]->isEnabled()) << i;
    }
    EXPECT_FALSE(w.FieldBox[26]->isEnabled());
    // Kept for comparison, because choosing a spec option must leave an entered upper limit as it
    // was.
    const QString upper = box(w, 19);
    w.TolOption[4]->click();
    EXPECT_EQ(box(w, 19), upper);

    // New units relabel without conversion; an empty value becomes 0.
    w.FieldBox[13]->setText("10.00 V");
    w.FieldBox[26]->setText("");
    const int mV = w.NominalUnitsBox->findText("mV");
    ASSERT_GE(mV, 0);
    w.NominalUnitsBox->setCurrentIndex(mV);
    // setCurrentIndex alone does not send activated, which QComboBox reserves for a choice by the
    // user, so it is sent by hand.
    emit w.NominalUnitsBox->activated(mV);
    // The number stays as typed, decimals included: "10.00 V" becomes "10.00 mV", not 10000 mV.
    EXPECT_EQ(box(w, 13), "10.00 mV");
    EXPECT_EQ(box(w, 26), "0 mV");
    EXPECT_EQ(box(w, 11), "mV");
    // The resolution units follow the nominal units, in their list and in box 46.
    EXPECT_EQ(w.cbo_ResUnits->currentIndex(), 0);
    EXPECT_EQ(box(w, 46), "mV");
    // A new area empties both unit choices; the carriers keep the old units.
    const int area = w.MeasAreaBox->findText("length");
    ASSERT_GE(area, 0);
    w.MeasAreaBox->setCurrentIndex(area);
    emit w.MeasAreaBox->activated(area);
    EXPECT_EQ(analysis.records.MeasurementArea, "length");
    EXPECT_EQ(w.NominalUnitsBox->currentIndex(), -1);
    EXPECT_EQ(w.OffsetUnitsBox->currentIndex(), -1);
    // An index of -1 in the list does not mean empty units: box 11 still says mV until new units
    // are picked, while box 9 already names the new area.
    EXPECT_EQ(box(w, 11), "mV");
    EXPECT_EQ(box(w, 9), "length");
    EXPECT_TRUE(ui_->prompts.empty()) << allMessages();
}

TEST_F(ParameterUpdateWorksheetTest, AStoredSortKeyOutsideTheMenuOrdersByName) {
    // The same text is put in the profile and in the settings, so it is met whichever of the two
    // the window reads.
    WriteProfileString("Parameter Sort Key", "Sort Key", "Parameter Name; DROP TABLE Parameters");
    settings.ParameterSortKey = "Parameter Name; DROP TABLE Parameters";
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    // A key that is not among the menu's own is replaced in the settings as well, so later queries
    // order by the default.
    EXPECT_EQ(settings.ParameterSortKey, "Parameter Name");
    ASSERT_EQ(w.RecordCount, 2);
    EXPECT_EQ(w.Data1.keyAt(0), 12);
    EXPECT_EQ(w.Data1.keyAt(1), 11);
    EXPECT_TRUE(FieldExists(path_, "Parameters", "Parameter Name"));
    // The count covers the whole table: the two rows of item 1 and the one of another item.
    EXPECT_EQ(fixtureRows(path_, "SELECT COUNT(*) FROM Parameters").first().first().toInt(), 3);
}

TEST_F(ParameterUpdateWorksheetTest, ARowThatCannotBeReadIsToldOnceAndKeptAsStored) {
    // Two values of the row are damaged, yet the move to it gives a single prompt, which names
    // [Interval Units].
    run(
        {"UPDATE Parameters SET [Interval Units] = 'Fortnights and more', [Revision Date] = "
         "'someday' WHERE [Parameter Index] = 12"});
    // Taken after the damage is stored, so the comparison at the end shows that neither viewing
    // the row nor Return wrote anything back.
    const QList<QVariantList> before = fixtureRows(path_, "SELECT * FROM Parameters");
    session.TransferParameter.ParameterIndex = 11;
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    EXPECT_TRUE(ui_->prompts.empty());
    w.Data1.setCurrentRow(w.Data1.rowOfKey(12));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Database Read Error");
    EXPECT_TRUE(ui_->prompts[0].text.contains("[Interval Units]"));
    EXPECT_EQ(box(w, 6), "");  // nothing of the row before stays as if it were this one's
    // The position still follows the move, so the user can see which row failed and step away from
    // it.
    EXPECT_EQ(w.findChild<QLabel*>("Data1")->text(), "Parameter:  1 of 2");
    // Still usable: the readable row shows again.
    w.Data1.setCurrentRow(w.Data1.rowOfKey(11));
    EXPECT_EQ(box(w, 6), "DC Voltage");
    EXPECT_EQ(ui_->prompts.size(), 1u);
    w.mnu_Click(1);
    EXPECT_EQ(fixtureRows(path_, "SELECT * FROM Parameters"), before);
}

TEST_F(ParameterUpdateWorksheetTest, ADamagedOrLockedDatabaseIsToldOnce) {
    {
        // Declared before the window, so the lock is released after the window is gone and holds
        // during its Return too.
        LockedDatabase lock(path_);
        ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                                   servicesOver({analysis, session, settings}));
        EXPECT_EQ(w.RecordCount, 0);
        EXPECT_EQ(ui_->prompts.size(), 1u) << allMessages();
        w.mnu_Click(1);
    }
    ui_->prompts.clear();
    const QString damaged = scratch("damaged.mdb");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4096, 'x'));
    }
    // The path in the settings is left alone, so the window has to take the damaged file's name
    // from the profile entry.
    WriteProfileString("Instrument Database", "Database Name", damaged);
    ParameterUpdateWorksheet w(ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                               servicesOver({analysis, session, settings}));
    EXPECT_EQ(w.RecordCount, 0);
    EXPECT_EQ(ui_->prompts.size(), 1u) << allMessages();
    // Changing the page and returning have to work without any row loaded.
    w.findChild<QTabWidget*>("tab_Index")->setCurrentIndex(2);
    w.mnu_Click(1);
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Byte for byte the same: a file that cannot be read as a database is neither repaired nor
    // replaced.
    EXPECT_EQ(f.readAll(), QByteArray(4096, 'x'));
}

TEST_F(ParameterUpdateWorksheetTest, TheCloseBoxReturnsTheRowInFront) {
    // The opener's row and name both differ from the row moved to, so a result left unchanged
    // would be noticed below.
    session.TransferParameter.ParameterIndex = 12;
    session.TemplateParameter.ParameterName = "Mine";
    // The driver has to exist before the worksheet is shown, since the opening call does not
    // return until the window closes.
    ModalWindowDriver<ParameterUpdateWorksheet> driver([](ParameterUpdateWorksheet* w) {
        w->Data1.setCurrentRow(w->Data1.rowOfKey(11));
        w->close();
    });
    session.ErrorFlag = false;
    ShowParameterUpdateWorksheet(analysis, session, settings,
                                 servicesOver({analysis, session, settings}), side, session.TransferItem,
                                 session.TransferParameter, nullptr);
    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(session.TransferParameter.ParameterIndex, 11);
    // The close box hands back the row as Return does, so "Mine" is overwritten with the name of
    // row 11.
    EXPECT_EQ(session.TemplateParameter.ParameterName, "DC Voltage");
    EXPECT_EQ(session.TemplateParameter.Qualifier1, "10 V");
    EXPECT_EQ(session.TemplateParameter.Qualifier2, "");
    EXPECT_FALSE(session.ErrorFlag);
}

// Return, the close box and Escape ask before they drop entries that no
// Edit command stored: Cancel stays, No drops them, Yes stores them first. A
// row merely moved to is no such entry.
TEST_F(ParameterUpdateWorksheetTest, ReturnAsksBeforeItDropsTyping) {
    // Reads the name from the database file and not from the window, which would show the typed
    // text in any case.
    const auto storedName = [this] {
        return fixtureRows(path_,
                           "SELECT [Parameter Name] FROM Parameters WHERE "
                           "[Parameter Index] = 11")[0][0]
            .toString();
    };
    // Yes comes last on purpose: it renames row 11 in the file, after which "DC Voltage" would no
    // longer hold for the other ways.
    const struct {
        const char* how;
        std::function<void(ParameterUpdateWorksheet*)> leave;
        MsgAnswer last;
        const char* stored;
    } ways[] = {
        {"Return", [](ParameterUpdateWorksheet* w) { w->mnu_Click(1); }, MsgAnswer::No,
         "DC Voltage"},
        {"the close box", [](ParameterUpdateWorksheet* w) { w->close(); }, MsgAnswer::No,
         "DC Voltage"},
        {"Escape, storing", [](ParameterUpdateWorksheet* w) { w->reject(); }, MsgAnswer::Yes,
         "Renamed"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.how);
        // Opens on row 12 so that the move to 11 inside is a real one, which by itself must not
        // count as an unstored entry.
        session.TransferParameter.ParameterIndex = 12;
        bool keptOpen = false;
        ModalWindowDriver<ParameterUpdateWorksheet> driver([&](ParameterUpdateWorksheet* w) {
            w->Data1.setCurrentRow(w->Data1.rowOfKey(11));
            EXPECT_FALSE(w->hasUnstoredEntries());
            // setText sends no textEdited, so the question below shows that the window notices
            // changed text without that signal.
            w->FieldBox[6]->setText("Renamed");
            ui_->prompts.clear();
            ui_->answers = {MsgAnswer::Cancel};
            way.leave(w);
            ASSERT_EQ(ui_->prompts.size(), 1u);
            EXPECT_EQ(ui_->prompts[0].title, "Entries Not Stored");
            // Read inside the callback, while Cancel should still hold the window open; after the
            // opening call has returned it would be too late.
            keptOpen = w->isVisible();
            EXPECT_EQ(w->FieldBox[6]->text(), "Renamed");
            // Yes, then Yes to the update's own question.
            ui_->answers = {way.last, MsgAnswer::Yes};
            way.leave(w);
        });
        ShowParameterUpdateWorksheet(analysis, session, settings,
                                     servicesOver({analysis, session, settings}),
                                     side, session.TransferItem, session.TransferParameter, nullptr);
        EXPECT_EQ(driver.seen, 1);
        EXPECT_TRUE(keptOpen);
        // The row in front is handed back in every case, whether its typing was stored or dropped.
        EXPECT_EQ(session.TransferParameter.ParameterIndex, 11);
        EXPECT_EQ(storedName(), QString::fromLatin1(way.stored));
    }
}

// The browser's Update Parameter and the item worksheet's Update Parameters
// open the worksheet on their own item and parameter; the browser's list
// follows the row handed back.
TEST_F(ParameterUpdateWorksheetTest, TheDatabaseWindowsOpenItOnTheirRow) {
    session.CurrentScreen = session.CallerScreen = Screen::MainScreen;
    InstrumentDataBase b(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    b.show();
    QApplication::processEvents();
    b.Data1.setCurrentRow(b.Data1.rowOfKey(1));
    b.grdItems->setCurrentRow(b.Data1.currentRow());
    // Called by hand to fill Data2 with the item's parameters; a row chosen in Data2 before this
    // would belong to the wrong list.
    b.grdItems_RowChanged();
    b.Data2.setCurrentRow(b.Data2.rowOfKey(11));
    b.grdParameters->setCurrentRow(b.Data2.currentRow());
    qint32 opened = 0;
    QString screen;
    bool select = true;
    // One driver serves both openings, so seen counts 1 and then 2, and the captured values are
    // those of the latest one.
    ModalWindowDriver<ParameterUpdateWorksheet> driver([&](ParameterUpdateWorksheet* w) {
        opened = currentKey(*w);
        screen = session.CurrentScreen;
        select = action(*w, "mnu(2)")->isVisible();
        // Item 2 has no parameter 12, so on the second opening the row found is negative and the
        // worksheet stays where it opened.
        if (const int row = w->Data1.rowOfKey(12); row >= 0)
            w->Data1.setCurrentRow(row);
        w->tb_ButtonClick("return");
    });
    b.tb_ButtonClick("parameter");
    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(opened, 11);
    // While the worksheet is open the browser is the current screen, which also hides Select;
    // after closing, MainScreen is current again.
    EXPECT_EQ(screen, Screen::InstrumentDataBase);
    EXPECT_FALSE(select);
    EXPECT_EQ(b.Data2.keyAt(b.Data2.currentRow()), 12);
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    b.close();

    session.CurrentScreen = Screen::InstrumentDataBase;
    onItem(2, "O'Neil", "ON-1", "S2", "C-05");
    // Cleared so that no parameter name from the first half is searched for under item 2.
    session.TemplateParameter.ParameterName.clear();
    session.TemplateParameter.Qualifier1.clear();
    ItemUpdateWorksheet u(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    u.Data1.setCurrentRow(u.Data1.rowOfKey(2));
    u.mnu_Update_Click();
    EXPECT_EQ(driver.seen, 2);
    EXPECT_EQ(opened, 21);
    EXPECT_EQ(session.TransferParameter.ParameterIndex, 21);  // its only row stayed in front
    u.mnu_Exit_Click(0);
}

TEST_F(ParameterUpdateWorksheetTest, EachPageFitsTheScreenInBothLayouts) {
    session.TransferParameter.ParameterIndex = 11;
    // Two openers and two data modes make four windows, each grabbed on five pages; the file name
    // holds all three parts so that no picture replaces another.
    for (const QString& screen : {Screen::SUParameterTemplate, Screen::InstrumentDataBase}) {
        for (const bool biasData : {true, false}) {
            session.CurrentScreen = screen;
            session.TemplateParameter.BiasDataMode = biasData;
            ParameterUpdateWorksheet w(
                ParameterUpdateWorksheet::partsOf({analysis, session, settings}, side),
                servicesOver({analysis, session, settings}));
            w.show();
            // The layout has to settle before the frame is measured, and again after each page
            // change below.
            QApplication::processEvents();
            EXPECT_LE(w.frameGeometry().width(), 1280);
            EXPECT_LE(w.frameGeometry().height(), 800);
            QStringList captions;
            for (const QLabel* l : w.findChildren<QLabel*>())
                captions << l->text();
            // Captions are matched exactly, letter case and leading spaces included, so a change
            // in the window's text has to be made here too.
            for (const char* c :
                 {"\u00b1 Resolution Limits", "Lower Fixed LImit", "Tolerance Units",
                  "  Item Identification", "  Parameter Identification"})
                EXPECT_TRUE(captions.contains(QString::fromUtf8(c))) << c;
            auto* tabs = w.findChild<QTabWidget*>("tab_Index");
            for (int page = 0; page < 5; ++page) {
                tabs->setCurrentIndex(page);
                QApplication::processEvents();
                // The identification panels stay on every page.
                EXPECT_TRUE(w.FieldBox[26]->isVisible());
                // Box 18 belongs to the first page and the display options to the fourth, so this
                // also shows that the page really changed.
                EXPECT_EQ(w.FieldBox[18]->isVisible(), page == 0);
                EXPECT_EQ(w.optResDisplayType[0]->isVisible(), page == 3);
                for (QLineEdit* b : w.FieldBox) {
                    // FieldBox can hold empty places, so the pointer is tested first; boxes on
                    // hidden pages are skipped.
                    if (b && b->isVisible()) {
                        EXPECT_GE(b->width(), 60) << b->objectName().toStdString();
                    }
                }
                const QImage shot = w.grab().toImage();
                expectShowsWindow(w, shot);
                saveScreenshot(shot, QStringLiteral("ParameterUpdateWorksheet-%1-%2-%3.png")
                                         .arg(screen, biasData ? "Std" : "Tol")
                                         .arg(page));
            }
            w.mnu_Click(1);
        }
    }
}

}  // namespace
