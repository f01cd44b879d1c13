// The Database, Sort, Find, Update, Import, Run and Help commands and the
// toolbars of the instrument database browser and the item worksheet, as the
// analyst meets them.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QTextBrowser>
#include <QToolBar>

#include "data/ParameterLoading.h"
#include "data/ui/DataImport.h"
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
#include "support/SeamSpy.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "tools/OptionsDialog.h"
#include "ui/HelpWindow.h"
#include "ui/RunExternal.h"
#include "ui/SharedResources.h"

namespace {

// Lists the keys in row order, so comparing the result with an expected list checks the sort order
// as well as which records are there. An empty set gives an empty list.
QList<qint32> keys(const RecordSet& set) {
    QList<qint32> out;
    for (int i = 0; i < set.recordCount(); ++i)
        out << set.keyAt(i);
    return out;
}

// Reads the position through the record set itself, not through a grid, so it shows where a
// command left the data even when the window was not shown.
qint32 currentKey(const RecordSet& set) {
    return set.keyAt(set.currentRow());
}

// Takes the hash over the whole file content. Equal digests before and after a command show that
// the command wrote nothing into the database, whatever the record sets say.
QByteArray digest(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1);
}

// Gives the tests below their starting point: fixed number and date formats, a set of databases in
// the scratch directory and the main screen as opener. Tests then drive the windows by calling
// their click handlers directly, queue the answers to dialogs in ui_ beforehand, and read the
// outcome from the session, the settings in memory and the settings file.
class InstrumentDatabaseCommandsTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // Fixed separators keep number texts independent of the machine's regional settings. Both
        // must be set before useNumberSeparatorsOf() takes them over.
        settings.DecimalSeparator = ".";
        settings.ThousandsSeparator = ",";
        useNumberSeparatorsOf(settings);
        settings.DateFormatString = "dd-mmm-yyyy";
        // A fatal failure here ends SetUp and googletest then skips the test body, so no test runs
        // against missing databases. TearDown still runs.
        ASSERT_TRUE(makeBrowserDatabases(dir_.path()));
        SharedResources::instance();
        // The shared units lists read the database named in the settings file.
        settings.UnitsDatabasePath = scratch("units.mdb");
        // The units path is handed over in this call, so it has to be assigned before it.
        installParameterUnitsLookup(
            {analysis.records.MeasurementArea, session.ErrorFlag, settings.UnitsDatabasePath});
        path_ = scratch("instruments.mdb");
        settings.HomeFolder = scratch("home");
        QDir().mkpath(settings.HomeFolder);
        // Both screens start equal. The windows decide by them which menus to offer, so a test
        // that needs another opener changes them before it builds the window.
        session.CurrentScreen = session.CallerScreen = Screen::MainScreen;
    }
    // Empties the process-wide hooks that tests fill, so that nothing a test installed reaches the
    // next one. The base class is torn down last, after the pieces set up on top of it are gone.
    void TearDown() override {
        setParameterUpdateWorksheet({});
        setParameterUnitsServices({});
        SharedResources::unload();
        // Deleting a null pointer does nothing, so a null instance needs no check here.
        delete HelpWindow::instance();
        ShellTest::TearDown();
    }
    // Reads the name from the settings file, not from settings.InstrumentDatabasePath. The two
    // differ on purpose after some commands: New and Save As change the path in memory and leave
    // the stored name alone.
    QString settingsDatabase() const {
        return GetProfileString("Instrument Database", "Database Name", "", 255);
    }
    QString storedSortKey(const char* section) const {
        return GetProfileString(section, "Sort Key", "<none>", 60);
    }
    // A file with the Instruments table only.
    QString halfDatabase() {
        const QString half = scratch("half.mdb");
        // EXPECT and not ASSERT, because the fatal googletest macros can only be used in functions
        // that return void.
        EXPECT_TRUE(runFixtureStatements(half, {"CREATE TABLE Instruments (a TEXT)"}));
        return half;
    }
    // The item worksheet as a template opens it: with its Database menu.
    void asFromTemplate() { session.CurrentScreen = session.CallerScreen = Screen::SUParameterTemplate; }
    template <class W>
    static QAction* action(W& w, const QString& name) {
        // Looks the action up by object name, and for menu arrays the index is part of that name,
        // as in "mnu_Sort(1)". The result is null when there is no such action, which one test
        // relies on to show that a button is absent. The word "template" is needed because the
        // type of w depends on the parameter W.
        return w.template findChild<QAction*>(name);
    }
    // The texts of the message boxes so far, one a line.
    std::string messages() {
        // No message gives an empty string, and two boxes give two lines without a trailing line
        // break, so one comparison checks the number, the order and the wording. Clearing
        // ui_->prompts starts the list afresh.
        QStringList out;
        for (const QString& t : ui_->messageTexts())
            out << t;
        return out.join('\n').toStdString();
    }
    // The browser as it stands once it is up.
    static void showUp(QWidget& w) {
        // Showing a window queues layout and paint work. Running the event loop once lets that
        // finish before anything is checked.
        w.show();
        QApplication::processEvents();
    }
    // The instrument database a test starts from. It holds three items: key 1 is Fluke, the
    // reference standard, key 2 is O'Neil and key 3 is Keysight. Items 11 and 12 in the tests are
    // parameters of item 1.
    QString path_;
    // The side the opener edits.
    ParameterSide side = ParameterSide::Subject;
};

// The three names have no extension, a foreign one and one in capitals. Open has to keep each
// exactly as chosen, with no ".mdb" added, in the title, in memory and in the settings file.
TEST_F(InstrumentDatabaseCommandsTest, OpenRecordsExactlyTheFileOpenedInBothWindows) {
    for (const char* name : {"inventory", "inv.dat", "INV.MDB"}) {
        SCOPED_TRACE(name);
        const QString file = scratch(name);
        // QFile::copy() does not overwrite an existing file, so the three names must stay
        // distinct.
        ASSERT_TRUE(QFile::copy(path_, file));
        {
            // The block ends the browser's life before the settings are put back and the worksheet
            // is built on the same session.
            InstrumentDataBase w(
                InstrumentDataBase::partsOf({analysis, session, settings}, side),
                instrumentBrowserHostOver({analysis, session, settings},
                                          servicesOver({analysis, session, settings}), side));
            // Showing a window that is already visible changes nothing, so the repeated calls only
            // run further rounds of pending events.
            showUp(w);
            showUp(w);
            showUp(w);
            // The answer must be queued before the click, because the command asks for the file
            // and finishes before the call returns.
            ui_->fileAnswers.push_back(file);
            // Index 1 is Open in this menu. Elsewhere in these tests 0 is New and 4 is Close.
            w.mnu_Database_Click(1);
            EXPECT_EQ(settings.InstrumentDatabasePath, file);
            EXPECT_EQ(w.windowTitle(), "Instrument Database - " + file);
            EXPECT_EQ(settingsDatabase(), file);
            EXPECT_EQ(w.Data1.recordCount(), 3);
            EXPECT_EQ(w.Data1.databasePath(), file);
            w.mnu_Click(0);
        }
        // Open has just stored the copy's name. Putting path_ back makes the worksheet start from
        // the original database, so its own Open is what brings the new name in.
        WriteProfileString("Instrument Database", "Database Name", path_);
        asFromTemplate();
        {
            ItemUpdateWorksheet ws(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                                   servicesOver({analysis, session, settings}));
            ui_->fileAnswers.push_back(file);
            ws.mnu_File_Action_Click(1);
            EXPECT_EQ(settings.InstrumentDatabasePath, file);
            EXPECT_EQ(ws.windowTitle(), "Item Data Update Worksheet - " + file);
            EXPECT_EQ(settingsDatabase(), file);
            EXPECT_EQ(ws.ItemTotal, 3);
            // Save As and Close leave the settings file naming the database opened.
            QFile::remove(scratch("copy.mdb"));
            ui_->fileAnswers.push_back(scratch("copy"));
            ws.mnu_File_Action_Click(2);
            // Save As does add the extension, "copy" becoming "copy.mdb", where Open above took
            // "inventory" as it stood.
            EXPECT_EQ(settings.InstrumentDatabasePath, scratch("copy.mdb"));
            EXPECT_EQ(ws.Data1.databasePath(), scratch("copy.mdb"));
            ws.mnu_File_Action_Click(4);
            EXPECT_EQ(settingsDatabase(), file);
            ws.mnu_Exit_Click(0);
        }
        // Restores the stored name and the opener, so the next file name starts from the same
        // state as the first.
        WriteProfileString("Instrument Database", "Database Name", path_);
        session.CurrentScreen = session.CallerScreen = Screen::MainScreen;
    }
    // Checked once after the three passes, so a message box in either window for any of the names
    // fails here.
    EXPECT_EQ(messages(), "");
}

// A stored database that is gone: OK at the message offers Open, and the
// database chosen there is listed.
TEST_F(InstrumentDatabaseCommandsTest, AMissingDatabaseIsLookedForWithOpen) {
    // Stored before the window is built, as the browser takes its database from the settings file
    // when it comes up.
    WriteProfileString("Instrument Database", "Database Name", scratch("gone.mdb"));
    ui_->answers = {MsgAnswer::OK};
    ui_->fileAnswers.push_back(path_);
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    showUp(w);
    EXPECT_EQ(messages(), "The database location is invalid.  Please try again.");
    // Fatal on purpose, since the next line reads element 0 and must not do so on an empty list.
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Open Instrument Database");
    EXPECT_EQ(settings.InstrumentDatabasePath, path_);
    EXPECT_EQ(settingsDatabase(), path_);
    EXPECT_EQ(w.Data1.recordCount(), 3);
    EXPECT_EQ(w.windowTitle(), "Instrument Database - " + path_);
    w.mnu_Click(0);
}

// Goes through New three times: Cancel at the question, OK and then Cancel at the file dialog, and
// finally OK with a file name. Only the third may change anything.
TEST_F(InstrumentDatabaseCommandsTest, NewAsksFirstAndACancelAnywhereChangesNothing) {
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    showUp(w);
    // A key other than the default makes both outcomes visible: the cancelled commands must leave
    // it, and the completed one must set it back to "Control Number".
    settings.ItemSortKey = "Manufacturer";
    ui_->answers.push_back(MsgAnswer::Cancel);
    w.mnu_Database_Click(0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Close Database?");
    EXPECT_EQ(ui_->prompts[0].text,
              "Creating a new database will close the current database.\r\nDo you want to "
              "continue?");
    ui_->answers.push_back(MsgAnswer::OK);
    // An empty optional stands for Cancel in the file dialog.
    ui_->fileAnswers.push_back(std::nullopt);
    w.mnu_Database_Click(0);
    // The count runs from the start of the test: one prompt from the first attempt and two from
    // this one, 1 + 2 = 3.
    EXPECT_EQ(ui_->prompts.size(), 3u) << "the question, then the creation dialog";
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(settings.InstrumentDatabasePath, path_);
        EXPECT_TRUE(session.InstrumentDbOpen);
        EXPECT_EQ(w.Data1.recordCount(), 3);
        EXPECT_EQ(settings.ItemSortKey, "Manufacturer");
    }
    ui_->answers.push_back(MsgAnswer::OK);
    // Given without an extension, to show that New completes it to "fresh.mdb".
    ui_->fileAnswers.push_back(scratch("fresh"));
    w.mnu_Database_Click(0);
    EXPECT_EQ(settings.InstrumentDatabasePath, scratch("fresh.mdb"));
    EXPECT_EQ(w.windowTitle(), "Instrument Database - " + scratch("fresh.mdb"));
    EXPECT_EQ(w.Data1.recordCount(), 0);
    EXPECT_EQ(w.Data2.recordCount(), 0);
    EXPECT_EQ(settings.ItemSortKey, "Control Number");
    // The detail boxes must be emptied too, or they would go on showing a parameter of the
    // database just closed.
    EXPECT_EQ(w.findChild<QLabel*>("SelectedNominalValueBox")->text(), "");
    // Unlike Open, New leaves the stored name alone, so the settings file still names the database
    // this test began with.
    EXPECT_EQ(settingsDatabase(), path_) << "New does not name the database in the settings";
    w.mnu_Click(0);

    // The worksheet's New empties its boxes.
    settings.InstrumentDatabasePath = path_;
    WriteProfileString("Instrument Database", "Database Name", path_);
    asFromTemplate();
    ItemUpdateWorksheet ws(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                           servicesOver({analysis, session, settings}));
    // Shows that the box holds a value before New. Without this, the check for an empty box
    // afterwards would prove nothing.
    ASSERT_EQ(ws.ItemField[1]->text(), "O'Neil");
    ui_->answers.push_back(MsgAnswer::OK);
    ui_->fileAnswers.push_back(scratch("second.mdb"));
    ws.mnu_File_Action_Click(0);
    EXPECT_EQ(settings.InstrumentDatabasePath, scratch("second.mdb"));
    EXPECT_EQ(ws.ItemTotal, 0);
    EXPECT_EQ(ws.ItemField[1]->text(), "");
    EXPECT_EQ(ws.windowTitle(), "Item Data Update Worksheet - " + scratch("second.mdb"));
    ws.mnu_Exit_Click(0);
}

// Three ways for Open to come to nothing: a file without the Parameters table, which leads to a
// question; a file with both tables but too few fields, which leads to a plain message; and Cancel
// in the dialog. After each, the path, the title and the records must be those of the database
// that was open.
TEST_F(InstrumentDatabaseCommandsTest, ARefusedOpenLeavesEverythingAsItWas) {
    const QString half = halfDatabase();
    const QString question =
        "The selected file is not a Velmoran instrumentation database.\r\n\r\nWould you like "
        "to search for the instrumentation database?";
    {
        InstrumentDataBase w(
            InstrumentDataBase::partsOf({analysis, session, settings}, side),
            instrumentBrowserHostOver({analysis, session, settings},
                                      servicesOver({analysis, session, settings}), side));
        showUp(w);
        showUp(w);
        // Taken before the attempt, so the later comparison holds whatever the title is.
        const QString title = w.windowTitle();
        ui_->fileAnswers.push_back(half);
        ui_->answers.push_back(MsgAnswer::No);
        w.mnu_Database_Click(1);
        EXPECT_EQ(messages(), question.toStdString());
        EXPECT_EQ(settings.InstrumentDatabasePath, path_);
        EXPECT_EQ(w.windowTitle(), title);
        EXPECT_TRUE(session.InstrumentDbOpen);
        EXPECT_EQ(w.Data1.recordCount(), 3);
        EXPECT_EQ(settingsDatabase(), path_);
        w.mnu_Click(0);
    }
    // A file of both tables that the check refuses is told and not written
    // into: no field is added to it.
    const QString lacking = scratch("lacking.mdb");
    ASSERT_TRUE(runFixtureStatements(
        lacking, {"CREATE TABLE Instruments ([Item Index] INTEGER, [Manufacturer] TEXT)",
                  "CREATE TABLE Parameters ([Item Index] INTEGER)"}));
    // Taken after the tables are created and before Open sees the file, so any field added during
    // the check would change it.
    const QByteArray before = digest(lacking);
    {
        InstrumentDataBase w(
            InstrumentDataBase::partsOf({analysis, session, settings}, side),
            instrumentBrowserHostOver({analysis, session, settings},
                                      servicesOver({analysis, session, settings}), side));
        showUp(w);
        // Drops the question from the first part, so messages() below holds only what this attempt
        // says.
        ui_->prompts.clear();
        ui_->fileAnswers.push_back(lacking);
        w.mnu_Database_Click(1);
        EXPECT_EQ(messages(), "The database is not a Velmoran Instruments Database");
        EXPECT_EQ(digest(lacking), before);
        EXPECT_EQ(settings.InstrumentDatabasePath, path_);
        EXPECT_EQ(w.Data1.recordCount(), 3);
        w.mnu_Click(0);
    }
    ui_->prompts.clear();
    asFromTemplate();
    ItemUpdateWorksheet ws(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                           servicesOver({analysis, session, settings}));
    ui_->fileAnswers.push_back(half);
    ui_->answers.push_back(MsgAnswer::No);
    ws.mnu_File_Action_Click(1);
    EXPECT_EQ(messages(), question.toStdString());
    // Cancel at the dialog: nothing either.
    ui_->fileAnswers.push_back(std::nullopt);
    ws.mnu_File_Action_Click(1);
    // The flag is how a cancelled dialog is reported, since no message box appears. The message
    // list was compared before this step and holds only the question.
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(settings.InstrumentDatabasePath, path_);
    EXPECT_EQ(ws.windowTitle(), "Item Data Update Worksheet - " + path_);
    EXPECT_EQ(ws.ItemTotal, 3);
    EXPECT_EQ(settingsDatabase(), path_);
    ws.mnu_Exit_Click(0);
}

// The first Close succeeds without a word. The second Close and the Save As then find nothing open
// and say so once each, which gives the two equal lines expected below.
TEST_F(InstrumentDatabaseCommandsTest, TheWorksheetsCloseAndSaveAsWithNothingOpenSaySo) {
    asFromTemplate();
    ItemUpdateWorksheet ws(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                           servicesOver({analysis, session, settings}));
    ws.mnu_File_Action_Click(4);
    EXPECT_FALSE(session.InstrumentDbOpen);
    EXPECT_EQ(ws.windowTitle(), "Item Data Update Worksheet - (Untitled)");
    EXPECT_EQ(ws.ItemField[1]->text(), "");
    EXPECT_EQ(messages(), "");
    ws.mnu_File_Action_Click(4);
    ws.mnu_File_Action_Click(2);
    EXPECT_EQ(messages(), "Database not open yet.\nDatabase not open yet.");
    EXPECT_EQ(ws.windowTitle(), "Item Data Update Worksheet - (Untitled)");
    // Closing does not clear the stored name.
    EXPECT_EQ(settingsDatabase(), path_);
    ws.mnu_Exit_Click(0);
}

TEST_F(InstrumentDatabaseCommandsTest, EachSortChoiceChecksOneEntryAndIsKept) {
    {
        InstrumentDataBase w(
            InstrumentDataBase::partsOf({analysis, session, settings}, side),
            instrumentBrowserHostOver({analysis, session, settings},
                                      servicesOver({analysis, session, settings}), side));
        showUp(w);
        showUp(w);
        // Calls the handler directly, so the check mark tested below is set by the handler and not
        // by a click on the action.
        w.mnu_Sort_Item_Click(6);  // Class Description
        EXPECT_EQ(keys(w.Data1), (QList<qint32>{2, 3, 1}));
        // Walks through the 14 entries so that a mark left on an earlier choice is caught, not
        // just a missing one on entry 6.
        for (int i = 0; i < 14; ++i)
            EXPECT_EQ(action(w, QStringLiteral("mnu_Sort_Item(%1)").arg(i))->isChecked(), i == 6);
        EXPECT_EQ(storedSortKey("Item Sort Key"), "Class Description");
        // The parameters of the Fluke item by their first qualifier.
        w.Data1.setCurrentRow(w.Data1.rowOfKey(1));
        // Moving the record set by code is followed here by a direct call of the row handler,
        // which brings Data2 to the parameters of the item now current. Sorting parameters before
        // that would act on another item's list.
        w.grdItems_RowChanged();
        w.mnu_Sort_Parameter_Click(1);
        EXPECT_EQ(keys(w.Data2), (QList<qint32>{12, 11}));
        EXPECT_EQ(storedSortKey("Parameter Sort Key"), "Qualifier 1");
        EXPECT_TRUE(action(w, "mnu_Sort_Parameter(1)")->isChecked());
        EXPECT_FALSE(action(w, "mnu_Sort_Parameter(0)")->isChecked());
        w.mnu_Click(0);
    }
    asFromTemplate();
    ItemUpdateWorksheet ws(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                           servicesOver({analysis, session, settings}));
    // The browser stored "Class Description" a moment ago, yet once the worksheet is up the key is
    // "Control Number", which none of its 13 Sort entries stands for. Hence no entry is checked.
    EXPECT_EQ(settings.ItemSortKey, "Control Number");
    for (int i = 0; i < 13; ++i)
        EXPECT_FALSE(action(ws, QStringLiteral("mnu_Sort(%1)").arg(i))->isChecked());
    // With no entry checked the find box searches the first entry's field,
    // and its label names that field, not the sort key.
    EXPECT_EQ(ws.findChild<QLabel*>("pnl_FindLabel")->text(), "Find Manufacturer:");
    ws.mnu_Sort_Click(0);
    // By manufacturer the items read Fluke, Keysight, O'Neil, which are the keys 1, 3, 2.
    EXPECT_EQ(keys(ws.Data1), (QList<qint32>{1, 3, 2}));
    EXPECT_EQ(storedSortKey("Item Sort Key"), "Manufacturer");
    // The same text as before the sort, but now because entry 0 is the one checked.
    EXPECT_EQ(ws.findChild<QLabel*>("pnl_FindLabel")->text(), "Find Manufacturer:");
    EXPECT_TRUE(action(ws, "mnu_Sort(0)")->isChecked());
    EXPECT_EQ(messages(), "");
    // Typing that no Edit command stored is not dropped by a re-sort unasked.
    ws.ItemField[4]->setText("typed, not stored");
    ui_->answers.push_back(MsgAnswer::No);
    // Through the menu, whose click toggles the entry before the sort is refused.
    action(ws, "mnu_Sort(1)")->trigger();
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts.back().title, "Entries Not Stored");
    EXPECT_EQ(ws.ItemField[4]->text(), "typed, not stored");
    // The key may only be written once the user agrees, or the stored sort would differ from the
    // one on the screen.
    EXPECT_EQ(storedSortKey("Item Sort Key"), "Manufacturer");
    EXPECT_TRUE(action(ws, "mnu_Sort(0)")->isChecked());
    EXPECT_FALSE(action(ws, "mnu_Sort(1)")->isChecked());
    ui_->answers.push_back(MsgAnswer::Yes);
    ws.mnu_Sort_Click(1);
    EXPECT_EQ(storedSortKey("Item Sort Key"), "Model Number");
    EXPECT_EQ(keys(ws.Data1), (QList<qint32>{3, 1, 2}));
    // With Yes the boxes are filled again from the current record and the typed text is given up.
    EXPECT_NE(ws.ItemField[4]->text(), "typed, not stored");
    ws.mnu_Exit_Click(0);
}

TEST_F(InstrumentDatabaseCommandsTest, TheFindBoxesAndTheFindMenuMoveToTheMatch) {
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    showUp(w);
    // Sorts by manufacturer, the field the find box then searches: Fluke (1), Keysight (3), O'Neil
    // (2).
    w.mnu_Sort_Item_Click(0);
    auto* find = w.findChild<QLineEdit*>("txt_Find");
    // Case is ignored and the apostrophe is plain text, so "o'" finds O'Neil. "k*t" spans
    // Keysight, empty text goes to the first row, and "?e" takes one character before the e, again
    // Keysight. "o_" shows that an underscore is no wildcard: as one it would match O'Neil and
    // give 2, but it matches nothing and the row stays on 3 from the step before.
    for (const auto& [typed, key] :
         {std::pair{"o'", 2}, {"k*t", 3}, {"", 1}, {"?e", 3}, {"o_", 3}}) {
        find->setText(typed);
        // setText() does not emit textEdited(), which Qt keeps for typing by the user, so the
        // signal is sent by hand.
        emit find->textEdited(typed);
        EXPECT_EQ(currentKey(w.Data1), key) << typed;
    }
    w.mnu_Click(0);

    asFromTemplate();
    // The worksheet opens on the item named here, which the check on its current key confirms.
    session.TransferItem.ItemIndex = 1;  // the reference standard
    settings.ItemSortKey = "Control Number";
    ItemUpdateWorksheet ws(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                           servicesOver({analysis, session, settings}));
    ASSERT_EQ(currentKey(ws.Data1), 1);
    // The View menu searches by the field that last had the focus and the value it shows. Focus on
    // field 19, the reference standard box, is what puts its name and "Yes" into the entries.
    ws.ItemField_GotFocus(19);
    EXPECT_EQ(action(ws, "mnu_View_Action(2)")->text(),
              "&First Record where Reference Standard = Yes");
    EXPECT_EQ(action(ws, "mnu_View_Action(4)")->text(),
              "&Next Record where Reference Standard = Yes");
    ws.mnu_View_Action_Click(4);
    EXPECT_EQ(currentKey(ws.Data1), 1) << "no other standard after it: it stays";
    // Changes only the value to search by. The focus handler is called again so that the menu
    // takes up the new value before First is run.
    ws.cbo_RefStandard->setCurrentIndex(0);
    ws.ItemField_GotFocus(19);
    ws.mnu_View_Action_Click(2);
    EXPECT_EQ(currentKey(ws.Data1), 2);
    EXPECT_EQ(messages(), "") << "the value searched by is no entry to keep";

    // Text that begins no item's field is said beside the find box (the
    // browser's sort above left the key at the manufacturer).
    auto* notice = ws.findChild<QLabel*>("lbl_FindNotFound");
    ASSERT_TRUE(notice);
    ASSERT_EQ(ws.findChild<QLabel*>("pnl_FindLabel")->text(), "Find Manufacturer:");
    ws.txt_Find_Change("Z-9");
    // isHidden() tells the label's own state. isVisible() would also depend on the window being
    // shown, which this test does not do for the worksheet.
    EXPECT_FALSE(notice->isHidden());
    EXPECT_EQ(notice->text(), "No item's Manufacturer begins with \"Z-9\".");
    // Without a match the row stays where the search by reference standard left it.
    EXPECT_EQ(currentKey(ws.Data1), 2);
    ws.txt_Find_Change("keys");
    EXPECT_TRUE(notice->isHidden());
    EXPECT_EQ(currentKey(ws.Data1), 3);
    EXPECT_EQ(messages(), "");
    ws.mnu_Exit_Click(0);
}

TEST_F(InstrumentDatabaseCommandsTest, ReturnFromTheWorksheetPutsTheBrowserOnItsItem) {
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    showUp(w);
    // Narrows the list to the one reference standard, item 1, so that item 3, chosen in the
    // worksheet below, is not in the browser's list at that moment.
    w.findChild<QCheckBox*>("chk_ShowStds")->setChecked(true);
    ASSERT_EQ(w.Data1.recordCount(), 1);
    // Has to exist before the command is triggered: the worksheet runs modally, so the test only
    // gets control back once the driver has ended it.
    ModalWindowDriver<ItemUpdateWorksheet> worksheet([this](ItemUpdateWorksheet* u) {
        EXPECT_EQ(session.CurrentScreen, Screen::InstrumentDataBase);
        u->Data1.setCurrentRow(u->Data1.rowOfKey(3));
        u->findChild<QAction*>("return")->trigger();
    });
    w.findChild<QAction*>("item")->trigger();
    EXPECT_EQ(worksheet.seen, 1);
    EXPECT_EQ(session.TransferItem.ItemIndex, 3);
    // The narrowed list has to be given up on return, since item 3 could not be made current in a
    // list that holds only item 1.
    EXPECT_EQ(keys(w.Data1), (QList<qint32>{2, 1, 3})) << "all items again, in sort order";
    EXPECT_EQ(currentKey(w.Data1), 3);
    EXPECT_EQ(session.CurrentScreen, Screen::MainScreen);
    EXPECT_EQ(storedSortKey("Item Sort Key"), "Control Number");
    w.mnu_Click(0);

    // An empty table hands back no item.
    ASSERT_TRUE(
        runFixtureStatements(path_, {"DELETE FROM [Parameters]", "DELETE FROM [Instruments]"}));
    asFromTemplate();
    ItemUpdateWorksheet ws(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                           servicesOver({analysis, session, settings}));
    // Cleared first, so that the flag found set below can only come from the exit.
    session.ErrorFlag = false;
    ws.mnu_Exit_Click(0);
    // -1 is the mark for no item, and the error flag goes with it so that the caller does not take
    // over an old one.
    EXPECT_EQ(session.TransferItem.ItemIndex, -1);
    EXPECT_TRUE(session.ErrorFlag);
}

TEST_F(InstrumentDatabaseCommandsTest, TheToolbarsRunTheirCommandsWhateverTheMenusShow) {
    // This opener gets no Update menu, which is the point: the "item" and "parameter" buttons must
    // work although the menu with the same commands is hidden.
    session.CurrentScreen = session.CallerScreen = Screen::AncillaryOffsetWorksheet;
    side = ParameterSide::Measuring;
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    showUp(w);
    auto* tb = w.findChild<QToolBar*>("tb");
    // Separators are actions of the toolbar as well and must be left out of the count.
    const auto buttons = [&] {
        int n = 0;
        for (QAction* a : tb->actions())
            n += a->isSeparator() ? 0 : 1;
        return n;
    };
    EXPECT_EQ(buttons(), 12);
    // Building again must replace the buttons. Adding to them would give 24.
    w.BuildToolbar();
    EXPECT_EQ(buttons(), 12) << "built again, one set";
    EXPECT_FALSE(action(w, "mnu(6)")->isVisible()) << "no Update menu for this opener";
    // A key that belongs to no button is passed over without a message.
    w.tb_ButtonClick("no such key");
    w.tb_ButtonClick("Help");
    EXPECT_EQ(messages(), "");

    ModalWindowDriver<ItemUpdateWorksheet> worksheet(
        [](ItemUpdateWorksheet* u) { u->mnu_Exit_Click(0); });
    w.tb_ButtonClick("item");
    EXPECT_EQ(worksheet.seen, 1);

    // The parameter worksheet, by a stand-in, leaves another parameter current.
    w.Data1.setCurrentRow(w.Data1.rowOfKey(1));
    // The grid and the record set each have a current row. Both are moved, so that the command
    // finds the same record whichever of them it reads.
    w.grdItems->setCurrentRow(w.Data1.currentRow());
    w.grdItems_RowChanged();
    w.Data2.setCurrentRow(w.Data2.rowOfKey(12));
    w.grdParameters->setCurrentRow(w.Data2.currentRow());
    ASSERT_EQ(currentKey(w.Data2), 12);
    int shown = 0;
    // The function refers to local variables of this test. TearDown replaces it with an empty one,
    // so it is not called after they are gone.
    setParameterUpdateWorksheet([&](QWidget*) {
        if (++shown > 1)
            return true;
        EXPECT_EQ(session.CurrentScreen, Screen::InstrumentDataBase);
        EXPECT_EQ(session.TransferParameter.ParameterIndex, 12);
        EXPECT_EQ(session.TransferItem.Manufacturer, "Fluke");
        // Plays the user picking another parameter, and the browser must then move from 12 to 11.
        session.TransferParameter.ParameterIndex = 11;
        return true;
    });
    w.tb_ButtonClick("parameter");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(currentKey(w.Data2), 11);
    EXPECT_EQ(session.CurrentScreen, Screen::AncillaryOffsetWorksheet);

    {
        SeamSpy options(setOptionsDialog);
        w.mnu_RunOptions_Click(4);
        EXPECT_EQ(options.opened, 1);
    }
    EXPECT_EQ(session.CallerScreen, Screen::AncillaryOffsetWorksheet);
    EXPECT_EQ(session.OptionsTabIndex, 1);

    // Help at the browser's topic, then the worksheet's.
    QDir().mkpath(settings.HomeFolder + "/Help");
    for (int topic : {61, 345}) {
        // The page object closes its file at the end of each pass, which writes the text out
        // before Help reads it. The topic number in the text shows which page was opened.
        QFile page(settings.HomeFolder + QStringLiteral("/Help/%1.html").arg(topic));
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write(QStringLiteral("<p>Topic %1</p>").arg(topic).toUtf8());
    }
    w.tb_ButtonClick("help");
    ASSERT_TRUE(HelpWindow::instance());
    EXPECT_TRUE(HelpWindow::instance()->HelpBrowser->toPlainText().contains("Topic 61"));

    // "sort" opens the Sort menu and runs nothing.
    QMenu* sort = action(w, "mnu(4)")->menu();
    ASSERT_TRUE(sort);
    const QString key = settings.ItemSortKey;
    w.tb_ButtonClick("sort");
    // The menu is opened without waiting for a choice, so the test can look at it at once. It is
    // hidden again so that an open popup does not stay in front of the next steps.
    EXPECT_TRUE(sort->isVisible());
    sort->hide();
    EXPECT_EQ(settings.ItemSortKey, key);

    // Set beforehand, so that finding it cleared proves the command ran.
    session.ErrorFlag = true;
    w.tb_ButtonClick("select");
    EXPECT_FALSE(session.ErrorFlag) << "Select ran";
    EXPECT_EQ(w.result(), QDialog::Accepted);

    // Opened from the browser, the worksheet hides its File menu, yet the toolbar's "openBlue"
    // below still has to run Open.
    session.CurrentScreen = session.CallerScreen = Screen::InstrumentDataBase;
    ItemUpdateWorksheet ws(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                           servicesOver({analysis, session, settings}));
    EXPECT_FALSE(action(ws, "mnu_File")->isVisible());
    EXPECT_FALSE(ws.findChild<QAction*>("enterCurrent"));
    ws.tb_ButtonClick("help");
    EXPECT_TRUE(HelpWindow::instance()->HelpBrowser->toPlainText().contains("Topic 345"));
    // Cancels the dialog, so only the request for it is checked and the database stays the one the
    // item count below expects.
    ui_->fileAnswers.push_back(std::nullopt);
    ws.tb_ButtonClick("openBlue");
    ASSERT_FALSE(ui_->fileRequests.empty());
    EXPECT_EQ(ui_->fileRequests.back().title, "Open Instrument Database");
    ws.tb_ButtonClick("parameter");
    EXPECT_EQ(shown, 2);
    SeamSpy import(setDataImport);
    ws.tb_ButtonClick("import");
    EXPECT_EQ(import.opened, 1);
    EXPECT_EQ(session.CurrentScreen, Screen::InstrumentDataBase);
    EXPECT_EQ(ws.ItemTotal, 3);
    ws.mnu_Exit_Click(0);
}

TEST_F(InstrumentDatabaseCommandsTest, ImportPutsTheItemOrParameterOnTheClipboard) {
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    showUp(w);
    const QByteArray before = digest(path_);
    // Installed before the first copy, since each copy opens the external applications window.
    SeamSpy external(setRunExternal);
    w.Data1.setCurrentRow(w.Data1.rowOfKey(1));
    w.grdItems_RowChanged();
    w.mnu_Import_Click(0);
    const QString item = QGuiApplication::clipboard()->text();
    // Fields are separated by tabs, and an empty one keeps its place: the two tabs between "Zeta"
    // and "S1" hold a field without text.
    const std::string head = "1\tFluke\t5720A\topt\tCalibrator\tZeta\t\tS1\tC-10\t";
    EXPECT_EQ(item.left(int(head.size())).toStdString(), head);
    // 18 tabs make 19 fields.
    EXPECT_EQ(item.count('\t'), 18);
    w.Data2.setCurrentRow(w.Data2.rowOfKey(11));
    w.mnu_Import_Click(1);
    QStringList fields = QGuiApplication::clipboard()->text().split('\t');
    // Five fields describe the item and the parameter's begin at index 5. The fatal check comes
    // first because the indexes below need the full length.
    ASSERT_EQ(fields.size(), 39);
    EXPECT_EQ(fields[5], "DC Voltage");
    // An item without parameters carries none of the parameter shown before.
    w.Data1.setCurrentRow(w.Data1.rowOfKey(3));
    w.grdItems_RowChanged();
    w.mnu_Import_Click(1);
    fields = QGuiApplication::clipboard()->text().split('\t');
    // The count stays at 39 even without a parameter, so the columns do not shift where the line
    // is pasted. Item 3 fills fields from the front, and those from index 5 on are empty.
    ASSERT_EQ(fields.size(), 39);
    EXPECT_EQ(fields[0], "Keysight");
    EXPECT_EQ(fields.mid(5).join(""), "");
    EXPECT_EQ(currentKey(w.Data1), 3);
    // Each copy opens the external applications window.
    EXPECT_EQ(external.opened, 3);
    EXPECT_TRUE(ui_->messageTexts().empty());
    // Closes the database, after which Import may only report that none is open.
    w.mnu_Database_Click(4);
    ui_->prompts.clear();
    w.mnu_Import_Click(0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Database not open.");
    EXPECT_EQ(ui_->prompts[0].title, "Open Database");
    // Neither the copies nor the close wrote into the file.
    EXPECT_EQ(digest(path_), before);
    w.mnu_Click(0);
}

// Both windows with their toolbars and each menu open, as the analyst sees them.
TEST_F(InstrumentDatabaseCommandsTest, TheWindowsAndTheirMenusFitOnTheScreen) {
    // Returns nothing, as the fatal check inside requires. Such a failure leaves only this
    // function, and the calling test goes on.
    const auto look = [](QWidget& w, const QString& name) {
        w.resize(1200, 740);
        w.show();
        QApplication::processEvents();
        auto* bar = w.findChild<QMenuBar*>();
        ASSERT_TRUE(bar);
        const QImage plain = w.grab().toImage();
        expectShowsWindow(w, plain);
        saveScreenshot(plain, name + ".png");
        for (QAction* a : bar->actions()) {
            QMenu* m = a->menu();
            // Entries without a menu and entries hidden for this opener have nothing to open.
            if (!m || !a->isVisible())
                continue;
            // popup() returns at once, where exec() would wait for a choice. Placed at the lower
            // left corner of its entry, as a click would do.
            m->popup(w.mapToGlobal(bar->actionGeometry(a).bottomLeft()));
            QApplication::processEvents();
            // Narrower than its size hint, a menu would cut its texts off.
            EXPECT_GE(m->width(), m->sizeHint().width()) << a->text().toStdString();
            QImage shot = w.grab().toImage();
            QPainter p(&shot);
            // An open menu is a window of its own and is not part of w.grab(), so it is painted
            // in. Its screen position is turned into one within the window: with the window at
            // (100, 50) and the menu at (110, 90) it is drawn at (10, 40).
            p.drawPixmap(m->pos() - w.mapToGlobal(QPoint(0, 0)), m->grab());
            // Ends the painting before the image is saved.
            p.end();
            // Drops the shortcut mark and the spaces from the menu's text, so "&Sort" gives a name
            // ending in "-Sort.png".
            saveScreenshot(shot, name + "-" + QString(a->text()).remove('&').remove(' ') + ".png");
            m->hide();
        }
        for (QScrollBar* s : w.findChildren<QScrollBar*>()) {
            // Looks only at horizontal bars that belong directly to the window, which would mean
            // that its content is too wide. Bars inside the grids have another parent and may
            // show.
            if (s->orientation() == Qt::Horizontal && s->parentWidget() == &w) {
                EXPECT_FALSE(s->isVisible());
            }
        }
        for (QToolBar* t : w.findChildren<QToolBar*>())
            EXPECT_GE(t->width(), t->sizeHint().width()) << "every button in sight";
    };
    {
        InstrumentDataBase w(
            InstrumentDataBase::partsOf({analysis, session, settings}, side),
            instrumentBrowserHostOver({analysis, session, settings},
                                      servicesOver({analysis, session, settings}), side));
        showUp(w);
        showUp(w);
        look(w, "instrument-database-commands");
        w.mnu_Click(0);
    }
    asFromTemplate();
    ItemUpdateWorksheet ws(ItemUpdateWorksheet::partsOf({analysis, session, settings}, side),
                           servicesOver({analysis, session, settings}));
    look(ws, "item-worksheet-commands");
    ws.mnu_Exit_Click(0);
}

}  // namespace
