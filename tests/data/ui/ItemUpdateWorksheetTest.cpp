// The item update worksheet as the analyst meets it: the row it opens on, the
// boxes of a row, the menus of each opener, the Edit commands with their
// messages, typing that a move would drop, and the window itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QUuid>

#include "data/InstrumentDatabase.h"
#include "data/ui/ItemUpdateWorksheet.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/ui/DataGrid.h"
#include "support/FixtureDatabase.h"
#include "support/GroupsUnderTest.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"

namespace {

// The C locale keeps the month names English on a machine of any language, so 28 May 2024 gives
// "28-May-2024". Qt writes the month as "MMM" where the setting in SetUp says "mmm"; the two
// patterns must describe the same text, or the date check after an add fails.
QString shownDate(const QDate& day) {
    return QLocale::c().toString(day, "dd-MMM-yyyy");
}

// Each test prepares the database file and the session first and then builds its own worksheet,
// because the constructor already opens the database and picks the row. The session, the settings
// and the scripted user ui_ come from the base classes: ui_->answers holds the replies to give,
// ui_->prompts collects what was asked or told.
class ItemUpdateWorksheetTest : public ShellTest, protected GroupsUnderTest {
protected:
    // The base is set up first, since the lines below write to its settings and session. All of
    // this must stand before a worksheet is built; a test that wants another opener or another
    // file overrides it ahead of its constructor call.
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        DefineInstrumentFields();
        settings.DateFormatString = "dd-mmm-yyyy";
        settings.DecimalSeparator = ".";
        settings.ThousandsSeparator = ",";
        useNumberSeparatorsOf(settings);
        path_ = scratch("instruments.mdb");
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
        // database file.
        ASSERT_TRUE(createInstrumentDatabaseFile(path_).ok());
        // The worksheet learns its database from this profile entry, not from an argument.
        // Pointing the entry at a file that does not exist is how a later test gets a worksheet
        // without a database.
        WriteProfileString("Instrument Database", "Database Name", path_);
        session.CurrentScreen = session.CallerScreen = Screen::SUParameterTemplate;
    }
    // The assertion leaves only this helper. A failed statement marks the test as failed, but the
    // caller carries on with its next line.
    void run(const QStringList& statements) {
        QString error;
        ASSERT_TRUE(runFixtureStatements(path_, statements, &error)) << error.toStdString();
    }
    QVariant one(const QString& sql) {
        QString error;
        const QList<QVariantList> rows = fixtureRows(path_, sql, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString() << " in " << sql.toStdString();
        return rows.isEmpty() ? QVariant() : rows.first().first();
    }
    // Twelve items; in control-number order the keys run 12 down to 1. Item
    // 1 has empty interval, date and standard flag and the units "months";
    // item 2 is a reference standard; item 3 has two parameters.
    void makeTwelve() {
        QStringList s;
        for (int key = 1; key <= 12; ++key) {
            // Key 1 gets "C-12", key 5 "C-08" and key 12 "C-01". The padding to two digits makes
            // the order as text the same as the order as numbers; without it "C-10" would sort
            // before "C-2".
            const QString control = QStringLiteral("C-%1").arg(13 - key, 2, 10, QLatin1Char('0'));
            // Item 1 leaves columns out of its INSERT so that they are NULL, not empty text. In
            // the other statement one arg(key) fills all four places marked %1, after which the
            // control number goes to %2; the order of the arg calls therefore matters. Item 2
            // alone gets 12, "Months" and -1, the rest 6, "Days" and 0.
            if (key == 1)
                s << QStringLiteral("INSERT INTO Instruments ([Item Index], Manufacturer, "
                                    "[Model Number], [Control Number], [Recall Interval Units]) "
                                    "VALUES (1, 'Acme', 'A1', '%1', 'months')")
                         .arg(control);
            else
                s << QStringLiteral("INSERT INTO Instruments ([Item Index], Manufacturer, "
                                    "[Model Number], Option, [Serial Number], [Control Number], "
                                    "Building, [Recall Interval], [Recall Interval Units], "
                                    "[Reference Standard], [Revision Date]) VALUES (%1, 'Maker "
                                    "%1', 'M-%1', '', 'S%1', '%2', 'North', %3, '%4', %5, "
                                    "'2024-05-28')")
                         .arg(key)
                         .arg(control)
                         .arg(key == 2 ? 12 : 6)
                         .arg(key == 2 ? "Months" : "Days")
                         .arg(key == 2 ? -1 : 0);
        }
        // These are the only parameters in the fixture, so after item 3 is deleted the whole table
        // must be empty. P1 carries a text of its own, which shows whether an item update
        // overwrites more of a parameter than the fields it shares with the item.
        s << "INSERT INTO Parameters ([Item Index], Manufacturer, [Model Number], [Parameter "
             "Name], [User 1]) VALUES (3, 'Maker 3', 'M-3', 'P1', 'own'), (3, 'Maker 3', 'M-3', "
             "'P2', NULL)";
        run(s);
    }
    static QString box(ItemUpdateWorksheet& w, int i) {
        auto* b = w.findChild<QLineEdit*>(QStringLiteral("ItemField(%1)").arg(i));
        return b ? b->text() : QStringLiteral("<none>");
    }
    // QLineEdit sends textEdited for a user's typing only, not for setText, so the signal is sent
    // by hand. Without it the worksheet would not learn that there are entries to lose. The box
    // may cut the text to its maximum length, while the signal carries it uncut.
    static void type(ItemUpdateWorksheet& w, int i, const QString& text) {
        QLineEdit* b = w.ItemField[i];
        b->setText(text);
        emit b->textEdited(text);
    }
    // Rows are addressed by key because the position depends on the sort order: key 2 has control
    // number "C-11" and stands in row 10, counted from 0. The move goes through the same
    // setCurrentRow that may ask about typing, so the row need not have changed afterwards.
    static void moveTo(ItemUpdateWorksheet& w, qint32 key) {
        w.Data1.setCurrentRow(w.Data1.rowOfKey(key));
    }
    static qint32 currentKey(const ItemUpdateWorksheet& w) {
        return w.Data1.keyAt(w.Data1.currentRow());
    }
    // The label with the object name "Data1" shows the position text; it is a different object
    // from the member w.Data1, which holds the rows.
    static QString caption(ItemUpdateWorksheet& w) {
        return w.findChild<QLabel*>("Data1")->text();
    }
    // The same path goes into the profile entry and into the fixture helpers, so a test's own
    // queries see the file the worksheet writes to.
    QString path_;
    // The side the opener edits.
    ParameterSide side = ParameterSide::Subject;
};

// One window is walked over three rows so that what a row leaves behind in the boxes and lists
// would show on the next. Item 5 checks the opening position, item 2 the filled fields, and item
// 1, visited straight after it, the empty ones.
TEST_F(ItemUpdateWorksheetTest, OpensOnTheTemplatesItemAndShowsEachRowByTheFieldMap) {
    makeTwelve();
    session.TransferItem.ItemIndex = 5;
    ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    EXPECT_EQ(w.windowTitle(), "Item Data Update Worksheet - " + path_);
    EXPECT_TRUE(session.InstrumentDbOpen);
    EXPECT_EQ(w.ItemTotal, 12);
    EXPECT_EQ(currentKey(w), 5);
    EXPECT_EQ(box(w, 1), "Maker 5");
    EXPECT_EQ(box(w, 8), "C-08");
    // The row is counted from 0 and the caption from 1, so row 2 reads "3 of 12".
    w.Data1.setCurrentRow(2);
    EXPECT_EQ(caption(w), "Item:  3 of 12");

    moveTo(w, 2);
    EXPECT_EQ(box(w, 17), "12");
    // The flag is shown twice: box 19 holds the stored number, -1 for a standard, and the list
    // beside it the word. Both are checked because they are filled separately from each other as
    // far as a reader of the screen can tell.
    EXPECT_EQ(box(w, 19), "-1");
    EXPECT_EQ(w.cbo_RefStandard->currentText(), "Yes");
    EXPECT_EQ(w.IntervalUnitsBox->currentText(), "Months");
    EXPECT_EQ(box(w, 18), "Months");
    // The file holds "2024-05-28"; the box shows it in the format set in SetUp.
    EXPECT_EQ(box(w, 20), "28-May-2024");
    EXPECT_EQ(box(w, 11), "North");

    // Item 1 has the highest control number, "C-12", and so is the last row. Its NULL interval is
    // shown as "0", while its NULL date stays an empty box.
    moveTo(w, 1);
    EXPECT_EQ(caption(w), "Item:  12 of 12");
    EXPECT_EQ(box(w, 17), "0");
    EXPECT_EQ(box(w, 20), "");
    // An empty flag is no standard: the list does not keep the row before's "Yes".
    EXPECT_EQ(box(w, 19), "0");
    EXPECT_EQ(w.cbo_RefStandard->currentText(), "No");
    // A unit the list does not hold is kept as stored, never made "Hours".
    EXPECT_EQ(box(w, 18), "months");
    // The comparison with the list minds upper and lower case: "Months" is an entry, "months" is
    // not. Index -1 selects nothing, and the placeholder lets the stored text still be read.
    EXPECT_EQ(w.IntervalUnitsBox->currentIndex(), -1);
    EXPECT_EQ(w.IntervalUnitsBox->placeholderText(), "months");
    EXPECT_EQ(box(w, 11), "");
    // Filling the boxes from a row does not count as typing; otherwise the moves above would have
    // asked about unstored entries.
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ItemUpdateWorksheetTest, WithoutAnIndexTheItemIsFoundByItsIdentification) {
    makeTwelve();
    // Both 0 and -1 mean that the opener has no key. The search then goes by the control number:
    // "C-03" belongs to key 10, since 13 - 10 = 3.
    for (const qint32 index : {0, -1}) {
        session.TransferItem.ItemIndex = index;
        session.TransferItem.ControlNumber = "C-03";
        ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                              servicesOver({analysis, session, settings}));
        EXPECT_EQ(currentKey(w), 10) << index;
    }
}

// SetUp has made the file with its tables but makeTwelve is not called, so the database opens and
// has no items. This differs from having no database at all, which a later test covers.
TEST_F(ItemUpdateWorksheetTest, AnEmptyTableShowsNoRowAndTheHiddenBoxesKeepTheirTexts) {
    session.CurrentScreen = Screen::InstrumentDataBase;
    ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    EXPECT_EQ(w.Data1.recordCount(), 0);
    for (int i = 1; i <= 17; ++i)
        EXPECT_EQ(box(w, i), "") << i;
    // Boxes 18 and 19 still hold the texts they were built with, because there is no row to write
    // over them. Code that reads these two boxes must expect such texts when the list is empty.
    EXPECT_EQ(box(w, 18), "IntervalUnits");
    EXPECT_EQ(box(w, 19), "Ref Standard");
    EXPECT_EQ(caption(w), "Item:  0 of 0");
}

// What is offered depends on the screen that opened the worksheet and on whether the browser is
// open, both read from the session when the window is built. Hence each case sets the session
// first and builds a new worksheet.
TEST_F(ItemUpdateWorksheetTest, EachOpenerGetsItsMenus) {
    struct Case {
        QString screen;
        bool browserOpen;
        bool database, select, enterData;
    };
    // The columns are the screen, the browser flag, and the expected visibility of the database
    // menu, of the selecting exit and of the two data entry commands. Only the first case shows
    // them all; the last shows none of them.
    const Case cases[] = {{Screen::SUParameterTemplate, false, true, true, true},
                          {Screen::MTEParameterTemplate, true, true, false, false},
                          {Screen::InstrumentDataBase, true, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.toStdString());
        session.CurrentScreen = c.screen;
        session.InstrumentBrowserOpen = c.browserOpen;
        ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                              servicesOver({analysis, session, settings}));
        // A QAction keeps its visibility as a property of its own, so it can be read although the
        // window is never shown. The same question to a widget of an unshown window would give
        // false.
        const auto shown = [&](const char* name) {
            return w.findChild<QAction*>(QLatin1String(name))->isVisible();
        };
        EXPECT_EQ(shown("mnu_File"), c.database);
        EXPECT_EQ(shown("mnu_Exit(1)"), c.select);
        EXPECT_EQ(shown("mnu_Edit_Action(4)"), c.enterData);
        EXPECT_EQ(shown("mnu_Edit_Action(3)"), c.enterData);
        // The plain exit, Update and Reset do not depend on the opener.
        EXPECT_TRUE(shown("mnu_Exit(0)"));
        EXPECT_TRUE(shown("mnu_Edit_Action(0)"));
        EXPECT_TRUE(shown("mnu_Edit_Action(7)"));
    }
}

TEST_F(ItemUpdateWorksheetTest, WithoutADatabaseTheCommandsSaySoInTheirOwnWords) {
    // The entry names a file that was never created. The constructor must leave it unopened rather
    // than make a new, empty database there, which the assertion on InstrumentDbOpen below
    // confirms.
    WriteProfileString("Instrument Database", "Database Name", scratch("missing.mdb"));
    ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    ASSERT_FALSE(session.InstrumentDbOpen);
    // The commands are known by index: 0 updates, 1 adds, 2 deletes and 7 resets.
    for (const int index : {0, 1, 2, 7}) {
        // Each pass starts with no prompts, so the count of one belongs to this command alone and
        // not to the opening or to the pass before.
        ui_->prompts.clear();
        w.mnu_Edit_Action_Click(index);
        ASSERT_EQ(ui_->prompts.size(), 1u) << index;
        EXPECT_EQ(ui_->prompts[0].text,
                  index == 7 ? "Database not opened yet." : "Database not open yet.");
    }
}

// The same typing is sent twice, first answered with No and then with Yes, so the test shows both
// that a refusal writes nothing and that it leaves the entries in the boxes for a second try.
TEST_F(ItemUpdateWorksheetTest, UpdateAsksThenStoresTheItemAndCarriesItIntoItsParameters) {
    makeTwelve();
    session.TransferItem.ItemIndex = 3;
    ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    // The blank at the end is deliberate. The question quotes the box as typed, "Keysight /M-3",
    // while the store trims the text before it writes it.
    type(w, 1, "Keysight ");
    type(w, 4, "Counter");
    // An emptied interval is a valid entry and is stored as 0, not as NULL and not as the old 6.
    type(w, 17, "");
    ui_->answers = {MsgAnswer::No};
    w.mnu_Edit_Action_Click(0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Are you sure you want to update Keysight /M-3 in the database?");
    EXPECT_EQ(ui_->prompts[0].title, "Update Verification");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(one("SELECT Manufacturer FROM Instruments WHERE [Item Index] = 3"), "Maker 3");

    ui_->answers = {MsgAnswer::Yes};
    // Today's date: the day before the update or after it, should midnight fall between.
    const QDate before = QDate::currentDate();
    // Nothing is typed again: the command works on what the refused attempt left in the boxes. The
    // date is taken on both sides of the call and either one is accepted.
    w.mnu_Edit_Action_Click(0);
    const QDate after = QDate::currentDate();
    EXPECT_EQ(one("SELECT Manufacturer FROM Instruments WHERE [Item Index] = 3"), "Keysight");
    EXPECT_EQ(one("SELECT [Recall Interval] FROM Instruments WHERE [Item Index] = 3").toDouble(),
              0.0);
    EXPECT_THAT(one("SELECT [Revision Date] FROM Instruments WHERE [Item Index] = 3").toString(),
                testing::AnyOf(before.toString(Qt::ISODate), after.toString(Qt::ISODate)));
    // A count of 2 means that both P1 and P2 took over the new maker and the new description.
    EXPECT_EQ(one("SELECT count(*) FROM Parameters WHERE [Item Index] = 3 AND Manufacturer = "
                  "'Keysight' AND Description = 'Counter'")
                  .toInt(),
              2);
    // The update reaches into the parameters only for the item's fields; a parameter's own text
    // stays.
    EXPECT_EQ(one("SELECT [User 1] FROM Parameters WHERE [Parameter Name] = 'P1'"), "own");
    EXPECT_EQ(currentKey(w), 3);
    // The row is read again after the store, so the boxes now show the trimmed maker and "0" in
    // place of the empty interval. The list keeps its length and stays on the same key.
    EXPECT_EQ(box(w, 1), "Keysight");
    EXPECT_EQ(box(w, 17), "0");
    // Storing also hands the item to the template held in the session, which would otherwise go on
    // with the old maker.
    EXPECT_EQ(session.TemplateItem.Manufacturer, "Keysight");
    EXPECT_EQ(w.ItemTotal, 12);
    EXPECT_FALSE(w.hasUnstoredEntries());
}

// Two checks stand behind one message. The command looks for an empty box before it asks anything;
// the store looks again after trimming. A text of blanks passes the first and is stopped by the
// second, after the question has been answered.
TEST_F(ItemUpdateWorksheetTest, MissingManufacturerOrModelIsRefusedBeforeAnyQuestion) {
    makeTwelve();
    ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    struct Case {
        int index, clearedBox;
        const char* message;
    };
    // The maker is tried with Update and the model with Add, so both commands are seen to make the
    // check.
    const Case cases[] = {
        {0, 1, "The Manufacturer field is empty.  Please enter the Manufacturer."},
        {1, 2, "The Model Number field is empty.  Please enter the Model Number."}};
    for (const Case& c : cases) {
        ui_->prompts.clear();
        // The old text is put back at the end of the pass, so the next case has only its own field
        // empty.
        const QString kept = box(w, c.clearedBox);
        type(w, c.clearedBox, "");
        w.mnu_Edit_Action_Click(c.index);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text, c.message);
        EXPECT_EQ(ui_->prompts[0].title, "Missing Field");
        EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Critical);
        type(w, c.clearedBox, kept);
    }
    // Blanks pass the command's check; the store trims them and refuses.
    ui_->prompts.clear();
    type(w, 1, "   ");
    ui_->answers = {MsgAnswer::Yes};
    w.mnu_Edit_Action_Click(0);
    // The first prompt is the question answered with Yes, the second the refusal from the store.
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[1].text,
              "The Manufacturer field is empty.  Please enter the Manufacturer.");
    EXPECT_EQ(one("SELECT count(*) FROM Instruments WHERE trim(Manufacturer) = ''").toInt(), 0);
}

// A recall interval that is no number would be stored as 0: Update and Add
// refuse it with one message before any question, the box keeps the typing.
TEST_F(ItemUpdateWorksheetTest, ARecallIntervalThatIsNoNumberIsRefused) {
    makeTwelve();
    session.TransferItem.ItemIndex = 2;
    ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    // The whole table is kept and compared after the loop, which would reveal a changed field in
    // any item as well as a row added by mistake.
    const QList<QVariantList> before = fixtureRows(path_, "SELECT * FROM Instruments");
    // The values fail in different ways. "ten" and "12 months" are not numbers as a whole, and
    // "-3" is below 0. "1e309" is beyond the largest double, about 1.8e308, and turns into
    // infinity. "nan" needs a check of its own: a comparison with NaN is false, so asking only
    // whether the value is below 0 would let it through.
    for (const char* typed : {"ten", "1e309", "-1e309", "nan", "-3", "12 months"}) {
        for (const int command : {0, 1}) {
            SCOPED_TRACE(std::string(typed) + (command ? " add" : " update"));
            ui_->prompts.clear();
            type(w, 17, typed);
            w.mnu_Edit_Action_Click(command);
            ASSERT_EQ(ui_->prompts.size(), 1u) << ui_->prompts[0].text.toStdString();
            EXPECT_EQ(ui_->prompts[0].title, "Invalid Recall Interval");
            EXPECT_EQ(ui_->prompts[0].text, "The Recall Interval must be a number of 0 or more.");
            // The refused text stays in the box for correction; it is neither cleared nor replaced
            // by the stored 12.
            EXPECT_EQ(box(w, 17), typed);
        }
    }
    EXPECT_EQ(fixtureRows(path_, "SELECT * FROM Instruments"), before);
    // A number, and the empty box, are taken.
    for (const auto& [typed, stored] : {std::pair{"18", 18.0}, {"", 0.0}, {"1.5", 1.5}}) {
        // Each pass brings its own single answer and expects a single prompt, so a message about
        // the interval would show up as a second one. The "1.5" makes sure that a fraction is not
        // rounded on the way to the file.
        ui_->prompts.clear();
        ui_->answers = {MsgAnswer::Yes};
        type(w, 17, typed);
        w.mnu_Edit_Action_Click(0);
        EXPECT_EQ(ui_->prompts.size(), 1u) << typed;  // the question only
        EXPECT_EQ(
            one("SELECT [Recall Interval] FROM Instruments WHERE [Item Index] = 2").toDouble(),
            stored)
            << typed;
    }
}

// A row without a reference-standard flag shows "No" after a standard's row,
// and Update stores it as no standard.
TEST_F(ItemUpdateWorksheetTest, AnEmptyStandardFlagIsShownAndStoredAsNo) {
    makeTwelve();
    session.TransferItem.ItemIndex = 2;
    ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    // The worksheet must really stand on a standard first; only then can the move show whether the
    // "Yes" is left over.
    ASSERT_EQ(w.cbo_RefStandard->currentText(), "Yes");
    moveTo(w, 1);
    EXPECT_EQ(w.cbo_RefStandard->currentText(), "No");
    ui_->answers = {MsgAnswer::Yes};
    w.mnu_Edit_Action_Click(0);
    EXPECT_EQ(one("SELECT [Reference Standard] FROM Instruments WHERE [Item Index] = 1").toInt(),
              0);
    // The item visited before keeps its -1, so the update went to the row shown and to no other.
    EXPECT_EQ(one("SELECT [Reference Standard] FROM Instruments WHERE [Item Index] = 2").toInt(),
              -1);
}

// The shown item has no parameters, while other items of the same maker and model have some. The
// new item must take them from the model, and the shown item must not change.
TEST_F(ItemUpdateWorksheetTest, AddStandsOnTheNewItemAtTheEndAndGivesItItsModelsParameters) {
    makeTwelve();
    // Item 20 has control number "C-00", which sorts before "C-01" and puts it first in the list.
    // Items 3 and 30 are of the same model with two parameters each, so the expected count of 2
    // also shows that the new item takes one set and not both, which would give 4.
    run({"INSERT INTO Instruments ([Item Index], Manufacturer, [Model Number], Option, "
         "[Control Number]) VALUES (20, 'Maker 3', 'M-3', '', 'C-00')",
         "INSERT INTO Instruments ([Item Index], Manufacturer, [Model Number], Option) VALUES "
         "(30, 'Maker 3', 'M-3', '')",
         "INSERT INTO Parameters ([Item Index], [Parameter Name]) VALUES (30, 'Model P'), "
         "(30, 'Model Q')"});
    session.TransferItem.ItemIndex = 20;
    ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    ASSERT_EQ(w.ItemTotal, 14);
    // The same identification as item 20: the new row, not the older one.
    type(w, 20, "01-Jan-1990");
    const QDate before = QDate::currentDate();
    w.mnu_Edit_Action_Click(1);
    const QDate after = QDate::currentDate();
    // Add asks nothing, and it moves to the new row without the question about unstored entries,
    // since what was typed has just been stored.
    EXPECT_TRUE(ui_->prompts.empty());
    const qint32 added = one("SELECT max([Item Index]) FROM Instruments").toInt();
    // The new key lies above the highest one present, 30, so it cannot fall on an item that
    // exists.
    EXPECT_GT(added, 30);
    EXPECT_EQ(currentKey(w), added);
    // The new item stands last although its control number is that of item 20, the first row.
    // Finding it again by its identification could have led to either of the two, so it must be
    // found by its key.
    EXPECT_EQ(w.Data1.currentRow(), w.Data1.recordCount() - 1);
    EXPECT_EQ(caption(w), "Item:  15 of 15");
    EXPECT_THAT(box(w, 20), testing::AnyOf(shownDate(before), shownDate(after)));
    EXPECT_EQ(one(QStringLiteral("SELECT count(*) FROM Parameters WHERE [Item Index] = %1")
                      .arg(added))
                  .toInt(),
              2);
    EXPECT_EQ(one("SELECT count(*) FROM Parameters WHERE [Item Index] = 20").toInt(), 0);
}

TEST_F(ItemUpdateWorksheetTest, DeleteAsksThenRemovesTheItemAndItsParameters) {
    makeTwelve();
    session.TransferItem.ItemIndex = 3;
    ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    // Item 3 has control number "C-10" and stands in row 9. After the delete, item 2 with "C-11"
    // moves up into that row, and the caption reads "10 of 11".
    const int row = w.Data1.currentRow();
    type(w, 2, "");  // an empty entry is no reason to refuse a delete
    ui_->answers = {MsgAnswer::No};
    w.mnu_Edit_Action_Click(2);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    // The question is put together from the boxes, not from the stored row, so the cleared model
    // leaves nothing after the slash.
    EXPECT_EQ(ui_->prompts[0].text, "Are you sure you want to delete Maker 3/ from the database?");
    EXPECT_EQ(ui_->prompts[0].title, "Delete Verification");
    EXPECT_EQ(one("SELECT count(*) FROM Instruments").toInt(), 12);
    ui_->answers = {MsgAnswer::Yes};
    w.mnu_Edit_Action_Click(2);
    EXPECT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(one("SELECT count(*) FROM Instruments WHERE [Item Index] = 3").toInt(), 0);
    EXPECT_EQ(one("SELECT count(*) FROM Parameters").toInt(), 0);
    EXPECT_EQ(one("SELECT count(*) FROM Instruments").toInt(), 11);
    EXPECT_EQ(w.ItemTotal, 11);
    // The position is kept, not the key: the worksheet shows the item that moved up.
    EXPECT_EQ(w.Data1.currentRow(), row);
    EXPECT_EQ(box(w, 1), "Maker 2");
    EXPECT_EQ(caption(w), QStringLiteral("Item:  %1 of 11").arg(row + 1));
}

TEST_F(ItemUpdateWorksheetTest, AFailedDeleteIsToldAndChangesNothing) {
    makeTwelve();
    // The trigger makes the database itself refuse the delete of an item, with a text that the
    // test can look for in the message.
    run({"CREATE TRIGGER Audit BEFORE DELETE ON Instruments BEGIN "
         "SELECT RAISE(ABORT, 'items are kept for the audit'); END"});
    session.TransferItem.ItemIndex = 3;
    ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    ui_->answers = {MsgAnswer::Yes};
    w.mnu_Edit_Action_Click(2);
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_TRUE(ui_->prompts[1].text.contains("items are kept for the audit"));
    // The parameters may not go when their item stays. The two deletes must succeed or fail
    // together, whichever of them runs first.
    EXPECT_EQ(one("SELECT count(*) FROM Parameters WHERE [Item Index] = 3").toInt(), 2);
    EXPECT_EQ(w.ItemTotal, 12);
    EXPECT_EQ(currentKey(w), 3);
}

// Another program on the same file deleted the shown item: the update and
// the delete say so instead of reporting nothing; the update offers to add
// the item again or to drop the edit.
TEST_F(ItemUpdateWorksheetTest, AnItemDeletedByAnotherProgramIsToldOnUpdateAndDelete) {
    const QString gone = QStringLiteral(
        "This item is no longer in the database: another user or program has deleted it since "
        "it was shown.");
    // Both answers start from the same state, which is why the file is removed and made again. The
    // worksheet of the first pass is destroyed at the end of the loop body, before its file is
    // removed.
    for (const MsgAnswer addAgain : {MsgAnswer::No, MsgAnswer::Yes}) {
        SCOPED_TRACE(addAgain == MsgAnswer::Yes ? "added again" : "edit dropped");
        QFile::remove(path_);
        ASSERT_TRUE(createInstrumentDatabaseFile(path_).ok());
        makeTwelve();
        session.TransferItem.ItemIndex = 3;
        // This text appears in no item and is not typed, so it shows at the end whether a dropped
        // edit has reached the template in the session.
        session.TemplateItem.Description = QStringLiteral("as the template had it");
        ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                              servicesOver({analysis, session, settings}));
        const int row = w.Data1.currentRow();
        // The rows are deleted through the fixture's own access after the worksheet has read its
        // list. The list therefore still holds item 3, and only the attempt to write can discover
        // that it is gone.
        run({"DELETE FROM Parameters WHERE [Item Index] = 3",
             "DELETE FROM Instruments WHERE [Item Index] = 3"});
        type(w, 4, "Counter");
        ui_->prompts.clear();
        // The first answer confirms the update, the second replies to the offer to add the item
        // again.
        ui_->answers = {MsgAnswer::Yes, addAgain};
        w.mnu_Edit_Action_Click(0);
        ASSERT_EQ(ui_->prompts.size(), 2u);
        EXPECT_EQ(ui_->prompts[1].text, gone + "\r\n\r\nDo you want to add it to the database "
                                               "again?  No drops your changes.");
        EXPECT_EQ(ui_->prompts[1].title, "Item Not Found");
        EXPECT_EQ(ui_->prompts[1].buttons, MsgButtons::YesNo);
        if (addAgain == MsgAnswer::Yes) {
            // The item is looked up by maker and description, since adding it again need not bring
            // back its old key. With the 11 items left in the file the list comes to 12 once more.
            EXPECT_EQ(one("SELECT count(*) FROM Instruments WHERE Manufacturer = 'Maker 3' AND "
                          "Description = 'Counter'")
                          .toInt(),
                      1);
            EXPECT_EQ(box(w, 4), "Counter");
            EXPECT_EQ(w.ItemTotal, 12);
            continue;
        }
        // The edit is dropped: the list and the boxes show what the file holds.
        EXPECT_EQ(one("SELECT count(*) FROM Instruments").toInt(), 11);
        EXPECT_EQ(w.ItemTotal, 11);
        EXPECT_EQ(w.Data1.rowOfKey(3), -1);
        // Item 2 has moved up into the row of the item that is gone, as after an ordinary delete.
        EXPECT_EQ(w.Data1.currentRow(), row);
        EXPECT_EQ(box(w, 1), "Maker 2");
        EXPECT_FALSE(w.hasUnstoredEntries());
        EXPECT_EQ(session.TemplateItem.Description, "as the template had it");

        // The delete of an item gone meanwhile is told and drops it from the list.
        run({"DELETE FROM Instruments WHERE [Item Index] = 2"});
        ui_->prompts.clear();
        ui_->answers = {MsgAnswer::Yes};
        w.mnu_Edit_Action_Click(2);
        ASSERT_EQ(ui_->prompts.size(), 2u);
        // The delete ends with the plain statement and no offer, because the item is already where
        // the user wanted it. The list still has to be brought in line, from 11 to 10.
        EXPECT_EQ(ui_->prompts[1].text, gone);
        EXPECT_EQ(ui_->prompts[1].title, "Item Not Found");
        EXPECT_EQ(w.ItemTotal, 10);
        EXPECT_EQ(w.Data1.rowOfKey(2), -1);
        EXPECT_EQ(caption(w), QStringLiteral("Item:  %1 of 10").arg(w.Data1.currentRow() + 1));
    }
}

// The list goes from empty to one item and back, so both edges are crossed: an update with no row
// to update, and the delete of the last row.
TEST_F(ItemUpdateWorksheetTest, AnEmptyListTakesAnUpdateAsAnAddAndDeleteEmptiesIt) {
    ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    ASSERT_TRUE(session.InstrumentDbOpen);
    w.mnu_Edit_Action_Click(2);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Database empty.  No record to delete.");
    ui_->prompts.clear();
    type(w, 1, "Fluke");
    type(w, 2, "87V");
    type(w, 8, "C-1");
    w.mnu_Edit_Action_Click(0);
    // There is no stored item that could be overwritten, so the question that an update otherwise
    // asks is left out.
    EXPECT_TRUE(ui_->prompts.empty()) << "added without a question";
    EXPECT_EQ(one("SELECT count(*) FROM Instruments").toInt(), 1);
    EXPECT_EQ(w.ItemTotal, 1);
    EXPECT_EQ(caption(w), "Item:  1 of 1");
    ui_->answers = {MsgAnswer::Yes};
    w.mnu_Edit_Action_Click(2);
    EXPECT_EQ(one("SELECT count(*) FROM Instruments").toInt(), 0);
    EXPECT_EQ(w.Data1.recordCount(), 0);
    EXPECT_EQ(w.ItemTotal, 0);
    // With the last item gone the boxes are emptied; they must not go on showing an item that no
    // longer exists.
    EXPECT_EQ(box(w, 1), "");
    w.mnu_Edit_Action_Click(7);
    // The last prompt is read because the list still holds the delete question from above.
    EXPECT_EQ(ui_->prompts.back().text, "Database empty.");
}

// Command 6 empties the boxes only, and command 7 fills them again from the row that is still
// current. Neither asks a question.
TEST_F(ItemUpdateWorksheetTest, ClearLeavesTheDatabaseAndResetBringsTheRowBack) {
    makeTwelve();
    session.TransferItem.ItemIndex = 2;
    ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    w.mnu_Edit_Action_Click(6);
    // Here the hidden boxes 18 and 19 are emptied too, unlike on an empty table, where they keep
    // the texts they were built with.
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(box(w, i), "") << i;
    EXPECT_EQ(w.IntervalUnitsBox->currentIndex(), -1);
    EXPECT_EQ(w.IntervalUnitsText, "");
    EXPECT_EQ(one("SELECT Manufacturer FROM Instruments WHERE [Item Index] = 2"), "Maker 2");
    w.mnu_Edit_Action_Click(7);
    EXPECT_EQ(box(w, 1), "Maker 2");
    EXPECT_EQ(box(w, 18), "Months");
    EXPECT_EQ(w.cbo_RefStandard->currentText(), "Yes");
    EXPECT_EQ(currentKey(w), 2);
    EXPECT_TRUE(ui_->prompts.empty());
}

// The template's values go into the boxes and into the session's transfer item, not into the
// database, so they count as entries still to be stored.
TEST_F(ItemUpdateWorksheetTest, EnterDataTakesTheTemplatesItemAndItsBiasDataMode) {
    makeTwelve();
    session.TemplateItem.Manufacturer = "Fluke";
    session.TemplateItem.ModelNumber = "5720A";
    session.TemplateItem.RecallIntervalUnits = "fortnights";
    // The flag is set against BiasDataMode on purpose. The list must follow the mode and show
    // "Yes", with -1 in box 19, although the template's item says false.
    session.TemplateItem.ReferenceStandard = false;
    // The month and the day are both two digits of at most 12, so an exchange of the two would
    // show: the box must read 5 December and not 12 May.
    session.TemplateItem.RevisionDate = QString("2021-12-05");
    session.TemplateParameter.BiasDataMode = true;
    ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    w.mnu_Edit_Action_Click(4);
    EXPECT_EQ(box(w, 1), "Fluke");
    EXPECT_EQ(box(w, 2), "5720A");
    EXPECT_EQ(w.cbo_RefStandard->currentText(), "Yes");
    EXPECT_EQ(box(w, 19), "-1");
    EXPECT_EQ(box(w, 18), "fortnights");
    EXPECT_EQ(box(w, 20), "05-Dec-2021") << "a December date is a date";
    EXPECT_EQ(session.TransferItem.Manufacturer, "Fluke");
    EXPECT_TRUE(w.hasUnstoredEntries());
}

// The question comes before the row changes, because the move fills the boxes from the new row and
// the typing could not be brought back afterwards.
TEST_F(ItemUpdateWorksheetTest, AMoveAsksBeforeItDropsTyping) {
    makeTwelve();
    session.TransferItem.ItemIndex = 4;
    ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    type(w, 11, "West");
    ui_->answers = {MsgAnswer::No};
    moveTo(w, 5);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Entries Not Stored");
    EXPECT_EQ(currentKey(w), 4);
    // The grid and the data each have a current row. When the move is refused, both must be on
    // item 4 again, or the marked row and the boxes would belong to different items.
    EXPECT_EQ(w.grdItems->currentRow(), w.Data1.currentRow());
    EXPECT_EQ(box(w, 11), "West");
    ui_->answers = {MsgAnswer::Yes};
    moveTo(w, 5);
    EXPECT_EQ(currentKey(w), 5);
    EXPECT_EQ(box(w, 11), "North");
    // Without typing, a move asks nothing.
    moveTo(w, 6);
    // The count is still 2, one question for each of the moves made with typing in the boxes.
    EXPECT_EQ(ui_->prompts.size(), 2u);
}

TEST_F(ItemUpdateWorksheetTest, AWriteTheDatabaseRefusesIsToldAndTheBoxesStayAsTyped) {
    makeTwelve();
    // Reading still works and only the UPDATE is refused, so the worksheet opens as usual and
    // fails at the moment it stores.
    run({"CREATE TRIGGER Locked BEFORE UPDATE ON Instruments BEGIN "
         "SELECT RAISE(ABORT, 'the item list is locked'); END"});
    session.TransferItem.ItemIndex = 4;
    ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    type(w, 11, "West");
    ui_->answers = {MsgAnswer::Yes};
    w.mnu_Edit_Action_Click(0);
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_TRUE(ui_->prompts[1].text.contains("the item list is locked"));
    // The boxes are not filled from the row again after a failure; the typing would be lost,
    // although the file still says "North".
    EXPECT_EQ(box(w, 11), "West");
    EXPECT_EQ(one("SELECT Building FROM Instruments WHERE [Item Index] = 4"), "North");
    // Each box takes at most its field's size.
    type(w, 1, QString(70, 'M'));
    EXPECT_EQ(box(w, 1).size(), 60);
    // The interval box takes all 15 digits. A text cut short is still a text, but a number cut
    // short would be a different number.
    type(w, 17, "123456789012345");
    EXPECT_EQ(box(w, 17).size(), 15) << "numbers are not cut";
}

TEST_F(ItemUpdateWorksheetTest, AnEditedCellIsStoredAndShown) {
    makeTwelve();
    session.TransferItem.ItemIndex = 4;
    ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    const int row = w.Data1.currentRow();
    // The column is looked up by its field name in the row's record, so the test does not depend
    // on the order of the columns. The grid's model uses the same rows and columns as Data1.
    const int column = w.Data1.record(row).indexOf("Building");
    ASSERT_TRUE(w.grdItems->gridModel()->setData(w.grdItems->gridModel()->index(row, column),
                                                 "South"));
    // The cell goes to the file at once, with no Update command between, and the box of the same
    // field follows.
    EXPECT_EQ(one("SELECT Building FROM Instruments WHERE [Item Index] = 4"), "South");
    EXPECT_EQ(box(w, 11), "South");
    // A value its field cannot hold is told and not stored.
    const int interval = w.Data1.record(row).indexOf("Recall Interval");
    // The result false tells the view that the edit was not taken; the message must name the text
    // as it was typed.
    EXPECT_FALSE(w.grdItems->gridModel()->setData(
        w.grdItems->gridModel()->index(row, interval), "soon"));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "\"soon\" is not a number.");
    EXPECT_EQ(one("SELECT [Recall Interval] FROM Instruments WHERE [Item Index] = 4").toDouble(),
              6.0);
}

// A cell is typed as text: a value its field cannot hold is told once and
// the cell opens again with the typing, to be corrected; a number keeps all
// its decimals, and a flag reads Yes or No.
TEST_F(ItemUpdateWorksheetTest, ARefusedCellEditOpensAgainWithTheTyping) {
    makeTwelve();
    session.TransferItem.ItemIndex = 4;
    ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    // A cell editor opens only in a view that is on the screen, and the events must run once so
    // that the view has its layout.
    w.show();
    QApplication::processEvents();
    QTableView* view = w.grdItems->mainView();
    const int row = w.Data1.currentRow();
    const QModelIndex cell =
        w.grdItems->gridModel()->index(row, w.Data1.record(row).indexOf("Recall Interval"));
    // The editor is looked up anew at each call, since a refused edit opens the cell again. The
    // Return key goes straight to it and not through the window's focus. Several rounds of events
    // are run because closing the editor, storing and opening it again may each be posted for
    // later.
    const auto typeAndEnter = [&](const QString& text) {
        auto* editor = view->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(editor, &enter);
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    };
    view->edit(cell);
    typeAndEnter("1e309");
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "\"1e309\" is not a number.");
    auto* again = view->findChild<QLineEdit*>();
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isVisible());
    EXPECT_EQ(again->text(), "1e309");
    EXPECT_EQ(one("SELECT [Recall Interval] FROM Instruments WHERE [Item Index] = 4").toDouble(),
              6.0);
    // No call to edit comes before this: the text goes into the editor that opened by itself after
    // the refusal.
    typeAndEnter("0.125");
    EXPECT_EQ(ui_->prompts.size(), 1u);
    // 0.125 is a power of two and so is held exactly by a double; the plain comparison would show
    // a loss of decimals, such as 0.13.
    EXPECT_EQ(one("SELECT [Recall Interval] FROM Instruments WHERE [Item Index] = 4").toDouble(),
              0.125);

    // A standard's flag opened and left as it shows stays a standard.
    moveTo(w, 2);
    const int standard = w.Data1.currentRow();
    const QModelIndex flag = w.grdItems->gridModel()->index(
        standard, w.Data1.record(standard).indexOf("Reference Standard"));
    view->edit(flag);
    auto* shown = view->findChild<QLineEdit*>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), "Yes");
    // The cell shows a word while the file holds a number. Entering the word unchanged must lead
    // back to -1, not to a text or to 0.
    typeAndEnter("Yes");
    EXPECT_EQ(one("SELECT [Reference Standard] FROM Instruments WHERE [Item Index] = 2").toInt(),
              -1);
    view->edit(flag);
    typeAndEnter("No");
    EXPECT_EQ(one("SELECT [Reference Standard] FROM Instruments WHERE [Item Index] = 2").toInt(),
              0);
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

TEST_F(ItemUpdateWorksheetTest, ClosingReturnsWithNothingTaken) {
    makeTwelve();
    // The driver has to exist before the window is opened, because the call below returns only
    // once the window has been closed.
    ModalWindowDriver<ItemUpdateWorksheet> driver([](ItemUpdateWorksheet* w) { w->close(); });
    // The flag is cleared so that the true found afterwards can come only from the call. It tells
    // the opener that no item was taken, and the opener's screen is the current one again.
    session.ErrorFlag = false;
    ShowItemUpdateWorksheet(analysis, session, settings,
                            servicesOver({analysis, session, settings}), side, session.TransferItem,
                            session.TransferParameter, nullptr);
    EXPECT_EQ(driver.seen, 1);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(session.CurrentScreen, Screen::SUParameterTemplate);
}

TEST_F(ItemUpdateWorksheetTest, Screenshot) {
    makeTwelve();
    // Every box of the row shown holds something.
    run({"UPDATE Instruments SET Option = 'Opt 3', Description = 'Multi-Product Calibrator', "
         "[Class Description] = 'Calibrators, electrical', [Class Code] = 'CAL-E', "
         "[PID Number] = 'PID-0042', Location = 'Standards Laboratory', Room = '2.14', "
         "Department = 'Metrology', [Dept Number] = '4711', User = 'A. Analyst', "
         "[System Name] = 'Bench 3' WHERE [Item Index] = 2"});
    session.TransferItem.ItemIndex = 2;
    ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                          servicesOver({analysis, session, settings}));
    // The window is shown and its events are run so that the layout has given the widgets their
    // real sizes before these are measured.
    w.show();
    QApplication::processEvents();
    const QSize size = w.size();
    EXPECT_LE(size.width(), 1280);
    EXPECT_LE(size.height(), 800);
    const QImage shot = w.grab().toImage();
    expectShowsWindow(w, shot);
    for (QWidget* c : w.findChildren<QWidget*>()) {
        auto* b = qobject_cast<QLineEdit*>(c);
        // Hidden boxes are passed over, since they take no room in the layout, and so is
        // txt_Focus, which is not one of the numbered item boxes.
        if (b && b->isVisible() && b->objectName() != "txt_Focus") {
            EXPECT_GE(b->width(), 200) << b->objectName().toStdString();
        }
    }
    EXPECT_EQ(box(w, 1), "Maker 2");
    saveScreenshot(shot, QStringLiteral("ItemUpdateWorksheet-%1x%2.png")
                             .arg(size.width())
                             .arg(size.height()));
}

// A damaged file listed as an empty database ("Item: 0 of 0") and took new
// items; it is told by name, and nothing is offered that would write to it.
TEST_F(ItemUpdateWorksheetTest, ADamagedDatabaseIsToldByNameAndNotWritten) {
    makeTwelve();
    QFile sound(path_);
    ASSERT_TRUE(sound.open(QIODevice::ReadOnly));
    const QByteArray good = sound.readAll();
    sound.close();
    // The damage below is placed by pages of 4096 bytes, so the file must be long enough to have a
    // second page and to keep some of its content when cut.
    ASSERT_GT(good.size(), 3 * 4096);
    QByteArray flipped = good;
    for (int i = 4096; i < 4096 + 64; ++i)
        flipped[i] = char(~flipped[i]);  // the header of the second page
    // The noise comes from a formula with values from 0 to 250, so each run gets the same bytes.
    // It starts with 13 and not with the text that opens an SQLite file, while the other two cases
    // keep that start intact and are damaged further in.
    QByteArray noise(8192, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {{"cut", good.left(good.size() / 2 + 100)}, {"flipped", flipped},
                 {"random", noise}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile f(path_);
        // Truncating matters because the new content can be shorter than the old; otherwise the
        // tail of the sound file would remain behind it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        ui_->prompts.clear();
        {
            // The message has to come from the constructor, before any command is given. The
            // worksheet lives in a block of its own, so it has closed the file by the time the
            // bytes are read back.
            ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                                  servicesOver({analysis, session, settings}));
            ASSERT_EQ(ui_->prompts.size(), 1u);
            EXPECT_EQ(ui_->prompts[0].title, "Database Damaged");
            EXPECT_TRUE(ui_->prompts[0].text.startsWith(
                "The Instrument Database is damaged.  It cannot be opened at this time."));
            EXPECT_TRUE(ui_->prompts[0].text.contains(QDir::toNativeSeparators(path_)));
            EXPECT_FALSE(session.InstrumentDbOpen);
            for (const int i : {0, 1, 2}) {
                auto* a = w.findChild<QAction*>(QStringLiteral("mnu_Edit_Action(%1)").arg(i));
                ASSERT_TRUE(a);
                EXPECT_FALSE(a->isEnabled()) << i;
            }
            EXPECT_FALSE(w.findChild<QAction*>("mnu_Import")->isEnabled());
            EXPECT_FALSE(w.findChild<QAction*>("mnu_Update")->isEnabled());
            // Nor the toolbar's buttons of the same commands.
            for (const char* key : {"add", "deleteRed", "update", "import", "parameter"}) {
                auto* b = w.findChild<QAction*>(QLatin1String(key));
                ASSERT_TRUE(b) << key;
                EXPECT_FALSE(b->isEnabled()) << key;
            }
            // The toolbar's Add reaches the command itself: still nothing.
            w.ItemField[1]->setText("Fluke");
            w.ItemField[2]->setText("5720A");
            ui_->prompts.clear();
            // The direct call passes by the disabled actions. Maker and model are filled in, so an
            // empty field is not what holds the add back; the command itself must do nothing and
            // say nothing, as the damage has already been told.
            w.mnu_Edit_Action_Click(1);
            EXPECT_TRUE(ui_->prompts.empty());
        }
        QFile after(path_);
        ASSERT_TRUE(after.open(QIODevice::ReadOnly));
        // The bytes are compared one by one, so even a repair or a touched header would be
        // noticed, not only an added item.
        EXPECT_EQ(after.readAll(), c.bytes);
    }
}

// A write-protected database said "attempt to write a readonly database"
// under the program's title; it names the file and says it cannot change.
TEST_F(ItemUpdateWorksheetTest, AReadOnlyDatabaseSaysByNameThatItCannotBeChanged) {
    makeTwelve();
    ASSERT_TRUE(QFile::setPermissions(path_, QFile::ReadOwner | QFile::ReadGroup));
    session.TransferItem.ItemIndex = 5;
    {
        ItemUpdateWorksheet w(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                              servicesOver({analysis, session, settings}));
        ui_->prompts.clear();  // the layout upgrade may say once that it cannot run
        w.ItemField[1]->setText("Fluke");
        w.ItemField[2]->setText("5720A");
        // The answer is there in case the command asks first; the test looks only at the last
        // prompt, which must be the refusal.
        ui_->answers.push_back(MsgAnswer::Yes);
        w.mnu_Edit_Action_Click(1);
        ASSERT_FALSE(ui_->prompts.empty());
        const auto& told = ui_->prompts.back();
        EXPECT_EQ(told.title, "Database Read-Only");
        EXPECT_TRUE(told.text.contains(QDir::toNativeSeparators(path_)));
        EXPECT_TRUE(told.text.contains("It cannot be changed."));
    }
    // The permission to write is given back after the worksheet is gone, so that the scratch file
    // can be handled normally again. The count of 12 then shows that the add left nothing behind.
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(one("SELECT count(*) FROM Instruments").toInt(), 12);
}

}  // namespace
