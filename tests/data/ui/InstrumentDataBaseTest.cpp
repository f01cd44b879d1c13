// The instrument database browser as the analyst meets it: what each opener
// gets, where an opening stands, the sort keys, the detail panel and views,
// Select and Return, the layout, and the files it refuses.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include "data/ParameterLoading.h"
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/ParameterUnitsLookup.h"
#include "data/ui/UnitsSelection.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/ui/DataGrid.h"
#include "support/BrowserCallers.h"
#include "support/BrowserDatabases.h"
#include "support/FixtureDatabase.h"
#include "support/GroupsUnderTest.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/UserInput.h"
#include "ui/SharedResources.h"

namespace {

// The keys of all rows in the order of the list, so one comparison checks the filter and the sort
// together.
QList<qint32> keys(const RecordSet& set) {
    QList<qint32> out;
    for (int i = 0; i < set.recordCount(); ++i)
        out << set.keyAt(i);
    return out;
}

// Counts the paint events that reach a widget.
struct PaintCounter : QObject {
    // Hooks itself in front of the widget's events. Made after the first show, it counts only the
    // painting that later actions cause.
    explicit PaintCounter(QWidget* w) { w->installEventFilter(this); }
    // Returns false so that the event still reaches the widget; returning true would swallow the
    // paint events being counted.
    bool eventFilter(QObject*, QEvent* e) override {
        count += e->type() == QEvent::Paint;
        return false;
    }
    int count = 0;
};

// The tests rely on -1 for a list without rows, as for the parameters of item 3.
qint32 currentKey(const RecordSet& set) {
    return set.keyAt(set.currentRow());
}

// An opener's receiver: the reports it heard and the flag the last one saw.
struct CountingReceiver {
    // A reference, so the flag is read as it stands when a report arrives, not as it was when the
    // receiver was made.
    const Session& session;
    // Reports that did not come with an exported row.
    int presses = 0;
    int rowsExported = 0;
    bool errorFlagSeen = false;
    // The returned function points back to this object, which therefore has to outlive the browser
    // that calls it.
    ResultReceiver<InstrumentBrowserResult> receiver() {
        return [this](const InstrumentBrowserResult& r) {
            // Picks one of the two counters by the kind of report and adds to that one alone.
            ++(r.rowExported ? rowsExported : presses);
            // Taken inside the call, because the order matters to an opener: the flag must already
            // be right when the report reaches it.
            errorFlagSeen = session.ErrorFlag;
        };
    }
};

// Every test gets a fresh object and its databases are made again in SetUp, so a test may delete
// or change rows without disturbing the next.
class InstrumentDataBaseTest : public ShellTest, protected GroupsUnderTest {
protected:
    // The order counts: the separators come first because the tests compare formatted numbers, and
    // the databases have to exist before paths into them are handed on.
    void SetUp() override {
        ShellTest::SetUp();
        settings.DecimalSeparator = ".";
        settings.ThousandsSeparator = ",";
        useNumberSeparatorsOf(settings);
        ASSERT_TRUE(makeBrowserDatabases(dir_.path()));
        SharedResources::instance();
        // The shared units lists read the database named in the settings file.
        settings.UnitsDatabasePath = scratch("units.mdb");
        // The lookup is installed outside this object but given its records and flag, so TearDown
        // has to take it away again.
        installParameterUnitsLookup(
            {analysis.records.MeasurementArea, session.ErrorFlag, settings.UnitsDatabasePath});
        path_ = scratch("instruments.mdb");
        // Return writes the two grid layouts into this folder, so it must be a real one inside the
        // test's own directory.
        settings.HomeFolder = scratch("home");
        QDir().mkpath(settings.HomeFolder);
        session.CurrentScreen = session.CallerScreen = Screen::MainScreen;
    }
    // Clears the units services before the base is torn down, so that nothing shared still refers
    // to this test's session.
    void TearDown() override {
        setParameterUnitsServices({});
        SharedResources::unload();
        ShellTest::TearDown();
    }
    // The browser takes its database from the settings file when it opens, so this has to be
    // called before the window is made.
    void useDatabase(const QString& path) {
        WriteProfileString("Instrument Database", "Database Name", path);
    }
    // The browser opened as an opener opens it, acted on while it is up.
    void browse(const std::function<void(InstrumentDataBase*)>& act,
                ResultReceiver<InstrumentBrowserResult> receiver = {}) {
        // The driver must be waiting before the browser is shown: the call below runs the modal
        // window and returns only when that has closed.
        ModalWindowDriver<InstrumentDataBase> driver([&](InstrumentDataBase* w) {
            act(w);
            // The action may have closed the window itself. If not, Return is pressed, as the
            // modal call would otherwise not end.
            if (w->isVisible())
                w->mnu_Click(0);
        });
        ShowInstrumentDataBase(analysis, session, settings,
                               servicesOver({analysis, session, settings}), side, session.TransferItem,
                               session.TransferParameter, nullptr, std::move(receiver));
        // The action was run on exactly one window; a browser that did not open would otherwise go
        // unnoticed.
        EXPECT_EQ(driver.seen, 1);
    }
    // Menus are found by number, where 0 is Return and 1 is Select. An opener that has no use for
    // a menu gets it hidden.
    static bool shown(InstrumentDataBase* w, int menu) {
        return w->findChild<QAction*>(QStringLiteral("mnu(%1)").arg(menu))->isVisible();
    }
    QString path_;
    // The side the opener edits.
    ParameterSide side = ParameterSide::Subject;
};

TEST_F(InstrumentDataBaseTest, EachOpenerGetsItsMenusAndItsSideSetUp) {
    // Each case names an opener's screen and says which menus it gets and whether the browser
    // takes over the data of the side being edited.
    for (const BrowserCallerCase& c : kBrowserCallerCases) {
        SCOPED_TRACE(c.screen.toStdString());
        session.CurrentScreen = c.screen;
        // Differs from the current screen, so the check after closing shows that the browser went
        // back to its caller's name.
        session.CallerScreen = QStringLiteral("Opener");
        session.ParameterItem[ParameterSide::Subject].ControlNumber = "C-20";
        // The copy is emptied, and the standards flag below is set opposite to the side's own, so
        // that it shows whether the browser copied them. For openers without a side both have to
        // stay as set here.
        session.TemplateItem.ControlNumber.clear();
        session.StandardsOnly[ParameterSide::Subject] = true;
        session.ShowStandardsOnly = false;
        browse([&](InstrumentDataBase* w) {
            EXPECT_EQ(shown(w, 1), c.select);
            EXPECT_EQ(shown(w, 3), c.importUpdate);
            EXPECT_EQ(shown(w, 6), c.importUpdate);
            EXPECT_TRUE(shown(w, 0));
            EXPECT_TRUE(shown(w, 2));
            EXPECT_TRUE(shown(w, 4));
            EXPECT_EQ(session.TemplateItem.ControlNumber == "C-20", c.perSide);
            EXPECT_EQ(session.ShowStandardsOnly, c.perSide);
            // Whatever the first query listed, the opening lists every item.
            EXPECT_EQ(w->Data1.recordCount(), 3);
            EXPECT_EQ(w->windowTitle(), "Instrument Database - " + path_);
            EXPECT_TRUE(w->isModal());
        });
        EXPECT_EQ(session.CurrentScreen, "Opener");
        // Leaving by Return counts as no selection, which the opener reads from this flag.
        EXPECT_TRUE(session.ErrorFlag);
        EXPECT_FALSE(session.InstrumentBrowserOpen);
        EXPECT_TRUE(ui_->prompts.empty());
    }
}

// Opens the browser on several remembered selections, some of which no longer exist, and checks
// where the two lists stand.
TEST_F(InstrumentDataBaseTest, AnOpeningStandsOnTheSidesLastSelection) {
    struct Case {
        qint32 item, parameter;
        qint32 expectedItem, expectedParameter;
    };
    const Case cases[] = {
        {1, 11, 1, 11},
        {1, -1, 1, 12},   // no parameter: the item's first (AC before DC)
        {99, 11, 2, 21},  // a deleted item: the first in sort order, its first parameter
        {3, 11, 3, -1},   // an item without parameters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Index 0 is the subject side and index 1 the measuring side. The second values are left
        // unchanged so that the last part of the test can find them.
        session.SelectedItemIndex = {c.item, 1};
        session.SelectedParameterIndex = {c.parameter, 12};
        // Made directly and not through browse, so the window is not run as a modal call and the
        // test can look at it after show.
        InstrumentDataBase w(
            InstrumentDataBase::partsOf({analysis, session, settings}, side),
            instrumentBrowserHostOver({analysis, session, settings},
                                      servicesOver({analysis, session, settings}), side));
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(currentKey(w.Data1), c.expectedItem);
        EXPECT_EQ(currentKey(w.Data2), c.expectedParameter);
        // The visible grid and the record set each have a current row of their own, and the two
        // must agree.
        EXPECT_EQ(w.grdItems->currentRow(), w.Data1.currentRow());
        EXPECT_EQ(w.grdParameters->currentRow(), w.Data2.currentRow());
        // Sorted by control number, item 2 (C-0) comes before item 1 (C-10) and item 3. That is
        // why the deleted item 99 falls back to item 2.
        EXPECT_EQ(keys(w.Data1), (QList<qint32>{2, 1, 3}));
        w.mnu_Click(0);
    }
    // The measuring side's own selection.
    side = ParameterSide::Measuring;
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(currentKey(w.Data1), 1);
    EXPECT_EQ(currentKey(w.Data2), 12);
    EXPECT_TRUE(ui_->prompts.empty());
}

// Finds the working item again from its names in the session, not from its index, and then its
// parameter in the same way.
TEST_F(InstrumentDataBaseTest, TheWorkingItemIsFoundAgainByItsNames) {
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    w.show();
    QApplication::processEvents();
    // There is no control number, so manufacturer, model and serial number have to find the item.
    // The apostrophe checks that the name is quoted properly in the search.
    session.TransferItem.Manufacturer = "O'Neil";
    session.TransferItem.ModelNumber = "ON-1";
    session.TransferItem.SerialNumber = "S2";
    session.TransferItem.ControlNumber = "";
    session.TransferParameter.ParameterName = "Resistance";
    session.TransferParameter.Qualifier1 = "100 ohm";
    session.TransferParameter.Qualifier2.clear();
    w.RequeryAndReselect();
    EXPECT_EQ(currentKey(w.Data1), 2);
    EXPECT_EQ(currentKey(w.Data2), 21);
    // By control number, before anything else.
    session.TransferItem.ControlNumber = "C-10";
    session.TransferParameter.ParameterName = "DC Voltage";
    session.TransferParameter.Qualifier1.clear();
    w.RequeryAndReselect();
    EXPECT_EQ(currentKey(w.Data1), 1);
    EXPECT_EQ(currentKey(w.Data2), 11);
    EXPECT_EQ(w.grdItems->currentRow(), w.Data1.currentRow());
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(InstrumentDataBaseTest, TheSavedSortKeysOrderTheListsWhenTheyAreMenuFields) {
    struct Case {
        const char* key;
        QList<qint32> order;
        // Number of the Sort menu entry that should be ticked, or -1 for none.
        int checked;
    };
    const Case cases[] = {
        {"Class Description", {2, 3, 1}, 6},
        {"Building", {2, 1, 3}, -1},  // a field, but not one of the Sort menu
        {"Manufacturer", {1, 3, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Both keys are written before the window is made, as it reads them when it opens.
        WriteProfileString("Item Sort Key", "Sort Key", c.key);
        WriteProfileString("Parameter Sort Key", "Sort Key", "Revision Date");
        InstrumentDataBase w(
            InstrumentDataBase::partsOf({analysis, session, settings}, side),
            instrumentBrowserHostOver({analysis, session, settings},
                                      servicesOver({analysis, session, settings}), side));
        EXPECT_EQ(keys(w.Data1), c.order);
        // All 14 entries are checked, so a second ticked entry would be noticed too. For -1 no
        // index matches and every entry has to be off.
        for (int i = 0; i < 14; ++i) {
            auto* a = w.findChild<QAction*>(QStringLiteral("mnu_Sort_Item(%1)").arg(i));
            EXPECT_EQ(a->isChecked(), i == c.checked) << i;
        }
        EXPECT_TRUE(w.findChild<QAction*>("mnu_Sort_Parameter(7)")->isChecked());
        // A key that is not in the menu falls back to the control number, which is why the case
        // for "Building" gives the order 2, 1, 3.
        EXPECT_EQ(settings.ItemSortKey, c.checked < 0 ? "Control Number" : c.key);
        w.mnu_Click(0);
    }
}

TEST_F(InstrumentDataBaseTest, TheFindBoxMovesToTheFirstItemBeginningWithTheText) {
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    w.show();
    QApplication::processEvents();
    auto* find = w.findChild<QLineEdit*>("txt_Find");
    ASSERT_TRUE(find->isEnabled());
    // By the sort field, control number; letter case aside.
    for (const auto& [typed, key] : {std::pair{"c-2", 3}, {"C-1", 1}, {"X", 1}, {"C-0", 2}}) {
        find->setText(typed);
        // Called directly because setText does not send the signal that typing does.
        w.txt_Find_Change(typed);
        EXPECT_EQ(currentKey(w.Data1), key) << typed;
        // The working item has to follow the row that the find moved to.
        EXPECT_EQ(session.TransferItem.ItemIndex, key) << typed;
    }
    EXPECT_TRUE(ui_->prompts.empty());
}

// The list opens sorted by control number, and the find box searches that
// field: with items that have none it found nothing and said nothing, under
// a label that read only "Find".
TEST_F(InstrumentDataBaseTest, TheFindLabelNamesItsFieldAndTextThatMatchesNoItemIsSaid) {
    QString error;
    // Done before the window opens: after it, item 2 with C-0 is the only one that has a control
    // number.
    ASSERT_TRUE(runFixtureStatements(dir_.path() + "/instruments.mdb",
                                     {"UPDATE [Instruments] SET [Control Number] = NULL "
                                      "WHERE [Item Index] <> 2"},
                                     &error))
        << error.toStdString();
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    w.show();
    QApplication::processEvents();
    auto* label = w.findChild<QLabel*>("pnl_FindLbl");
    auto* notice = w.findChild<QLabel*>("lbl_FindNotFound");
    auto* find = w.findChild<QLineEdit*>("txt_Find");
    ASSERT_TRUE(label && notice && find);
    EXPECT_EQ(label->text(), "Find Control Number:");
    EXPECT_FALSE(notice->isVisible());
    // "Fluke" is a manufacturer and so no match for the control number. Empty text is not a search
    // and has to take the notice away.
    for (const auto& [typed, found] :
         {std::pair{"Fluke", false}, {"C-0", true}, {"C-1", false}, {"", true}}) {
        SCOPED_TRACE(typed);
        find->setText(typed);
        // setText alone sends textChanged but not textEdited, so the signal for a user's typing is
        // sent by hand.
        emit find->textEdited(typed);
        EXPECT_EQ(notice->isVisible(), !found);
        if (!found) {
            EXPECT_EQ(notice->text(),
                      QStringLiteral("No item's Control Number begins with \"%1\".").arg(typed));
        }
    }
    EXPECT_EQ(currentKey(w.Data1), 2);  // the one control number left
    EXPECT_TRUE(ui_->prompts.empty());

    // The notice is read whole at 1280 by 800: it wraps in the room it has
    // rather than running past the window's edge.
    w.resize(std::min(w.width(), 1280), w.height());
    // Still no match, but long enough to make the notice wrap.
    find->setText("C-1 of the calibration bench");
    emit find->textEdited("C-1 of the calibration bench");
    // The label gets its new size only when the layout has run, so its room is measured after
    // this.
    QApplication::processEvents();
    ASSERT_TRUE(notice->isVisible());
    const QRect room = notice->contentsRect();
    // Works out how much space the text takes when wrapped to the label's width. The height of
    // 10000 sets no limit, so a result taller than the label means lines cut off, and a wider one
    // a word that cannot wrap.
    const QRect needed = notice->fontMetrics().boundingRect(
        QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, notice->text());
    EXPECT_LE(needed.width(), room.width());
    EXPECT_LE(needed.height(), room.height());
    // The right edge of the notice in the window's own coordinates, as the label may sit inside
    // other panels.
    EXPECT_LE(notice->mapTo(&w, QPoint(notice->width(), 0)).x(), w.width());
    saveScreenshot(w.grab().toImage(), QStringLiteral("browser_find_notice.png"));

    // Another field to find in: the label follows, the notice goes.
    find->setText("Fluke");
    emit find->textEdited("Fluke");
    // Entry 0 sorts by manufacturer. The notice spoke of the old field, so it has to go even
    // though the text in the box is unchanged.
    w.mnu_Sort_Item_Click(0);
    EXPECT_EQ(label->text(), "Find Manufacturer:");
    EXPECT_FALSE(notice->isVisible());
    // "flu" finds Fluke in the new field, letter case aside.
    find->setText("flu");
    emit find->textEdited("flu");
    EXPECT_FALSE(notice->isVisible());
    w.mnu_Click(0);
}

// A row the user clicks is drawn as the current one, and the parameters
// grid shows that item's parameters: both views paint again.
TEST_F(InstrumentDataBaseTest, AClickedItemRowIsDrawnWithItsParameters) {
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    w.show();
    QApplication::processEvents();
    // The click below goes to the third row, so the list must not already be there.
    ASSERT_EQ(currentKey(w.Data1), 2);
    // The grid is made of more than one table view; the first found is the one to be clicked.
    auto* items = w.grdItems->findChildren<QTableView*>().first();
    auto* parameters = w.grdParameters->findChildren<QTableView*>().first();
    // The counters start after the first painting is done, so what they count comes from the
    // click.
    PaintCounter itemsPainted(items->viewport());
    PaintCounter parametersPainted(parameters->viewport());
    int column = 0;
    // A hidden column has no visible cell, and its rectangle would give no point to click on.
    while (items->isColumnHidden(column))
        ++column;
    userClick(items->viewport(), items->visualRect(items->model()->index(2, column)).center());
    // Several rounds, because handling one event can post another and the painting may come only
    // after that.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    EXPECT_EQ(currentKey(w.Data1), 3);
    EXPECT_GT(itemsPainted.count, 0);
    EXPECT_GT(parametersPainted.count, 0);
    // If painting is held back while the lists load, it has to be on again afterwards, or the
    // window would stay as it was.
    EXPECT_TRUE(w.updatesEnabled());
}

TEST_F(InstrumentDataBaseTest, AnEmptyDatabaseIsOpenAndSaysSo) {
    // Emptied through the file before the browser opens it; the tables themselves stay, so it is
    // still an instrument database.
    ASSERT_TRUE(
        runFixtureStatements(path_, {"DELETE FROM [Parameters]", "DELETE FROM [Instruments]"}));
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(ui_->messageTexts(),
              std::vector<QString>{
                  "No items found in the database.\r\nRecommend using the item update worksheet."});
    // A database without items still counts as open, unlike a file that is missing or refused.
    EXPECT_TRUE(session.InstrumentDbOpen);
    EXPECT_EQ(w.Data1.recordCount(), 0);
    EXPECT_EQ(w.Data2.recordCount(), 0);
    // Select has nothing to take and closes.
    ui_->prompts.clear();
    // With no row to take, Select ends like a Return: the flag is set and the window closes with
    // one message.
    w.mnu_Click(1);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

TEST_F(InstrumentDataBaseTest, AMissingFileLeavesAnEmptyBrowser) {
    useDatabase(scratch("gone.mdb"));
    // The prompt lets the user try again. Cancel ends it, so exactly one prompt is expected.
    ui_->answers = {MsgAnswer::Cancel};
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "The database location is invalid.  Please try again.");
    EXPECT_EQ(ui_->prompts[0].title, "File Not Found");
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::OKCancel);
    EXPECT_EQ(w.Data1.recordCount(), 0);
    EXPECT_FALSE(session.InstrumentDbOpen);
    // Without an open database Select only says so and leaves the browser up, where the empty
    // database above made it close.
    w.mnu_Click(1);
    EXPECT_EQ(ui_->prompts.back().text, "Database not open yet.");
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_TRUE(w.isVisible()) << "the browser stays open";
}

TEST_F(InstrumentDataBaseTest, FilesThatAreNoInstrumentDatabaseAreRefusedWithoutChanges) {
    struct Case {
        const char* name;
        QByteArray bytes;  // a damaged file
        // Empty for the damaged file; this decides below which of the two kinds of file is made.
        QStringList sql;   // or a database of another kind
        const char* title;
    };
    // The damaged file starts with the SQLite signature, so it is recognised as a database before
    // its content fails. The length of 40 is given because the signature holds a zero byte, at
    // which a plain string would end.
    const Case cases[] = {
        {"damaged.mdb",
         QByteArray("SQLite format 3\0garbage garbage garbage", 40),
         {},
         "Database Damaged"},
        {"other.mdb", {}, {"CREATE TABLE [Areas] ([Area Index] INTEGER)"}, "Invalid Database Type"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui_->prompts.clear();
        const QString file = scratch(c.name);
        if (c.sql.isEmpty()) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            // Fifty copies of the 40 bytes make a file of 2000 bytes.
            f.write(c.bytes.repeated(50));
        } else {
            ASSERT_TRUE(runFixtureStatements(file, c.sql));
        }
        useDatabase(file);
        // Put to false for each case, so that a true value below could only come from this
        // opening.
        session.InstrumentDbOpen = false;
        InstrumentDataBase w(
            InstrumentDataBase::partsOf({analysis, session, settings}, side),
            instrumentBrowserHostOver({analysis, session, settings},
                                      servicesOver({analysis, session, settings}), side));
        ASSERT_FALSE(ui_->prompts.empty());
        // Only the first prompt is compared; others may follow it.
        EXPECT_EQ(ui_->prompts[0].title, c.title);
        EXPECT_EQ(w.Data1.recordCount(), 0);
        // The refused path is still the one the settings name, though the database does not count
        // as open.
        EXPECT_EQ(settings.InstrumentDatabasePath, file);
        EXPECT_FALSE(session.InstrumentDbOpen);
        w.mnu_Click(0);
    }
}

// Turns the standards filter on twice: with one standard in the database, where it narrows the
// list, and with none, where it has to undo itself.
TEST_F(InstrumentDataBaseTest, StandardsOnlyInADatabaseWithoutStandardsListsEveryItem) {
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    w.show();
    QApplication::processEvents();
    auto* box = w.findChild<QCheckBox*>("chk_ShowStds");
    box->setChecked(true);
    EXPECT_EQ(keys(w.Data1), (QList<qint32>{1}));
    EXPECT_TRUE(session.ShowStandardsOnly);
    EXPECT_TRUE(ui_->prompts.empty());
    // Cleared first, because a check box reports only a change; ticking it again would otherwise
    // do nothing.
    box->setChecked(false);

    // Changed in the file while the browser is open, so the filter has to ask the database again
    // and not rely on the rows it has loaded.
    ASSERT_TRUE(runFixtureStatements(path_, {"UPDATE [Instruments] SET [Reference Standard] = 0"}));
    box->setChecked(true);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "No standards can be found in the database.");
    EXPECT_EQ(ui_->prompts[0].title, "No Standards Found");
    // The box clears itself, so what it shows agrees again with the list, which holds every item.
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(session.ShowStandardsOnly);
    // An empty filter result is told to the user but is not an error for the opener.
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(keys(w.Data1), (QList<qint32>{2, 1, 3}));
}

TEST_F(InstrumentDataBaseTest, TheDetailPanelShowsLimitsOrReferenceStandardData) {
    // Item 1 is the standard and parameter 11 its DC voltage, which has both tolerances and
    // reference data.
    session.SelectedItemIndex = {1, 0};
    session.SelectedParameterIndex = {11, -1};
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    w.show();
    QApplication::processEvents();
    // Reads a label by its object name each time it is called, so it can be used again after the
    // view has changed.
    const auto text = [&](const char* name) { return w.findChild<QLabel*>(name)->text(); };
    // 10 V with 0.001 V either side: the limits get five decimals.
    EXPECT_EQ(text("SelectedNominalValueBox"), "10.00 V");
    EXPECT_EQ(text("SelectedUpperLimitBox"), "0.00100 V");
    EXPECT_EQ(text("SelectedLowerLimitBox"), "0.00100 V");
    EXPECT_EQ(text("SelectedUpperRangeBox"), "11.00 V");
    // The boxes show the distance from the nominal value, while the record keeps the limits
    // themselves: 10 + 0.001 = 10.001 and 10 - 0.001 = 9.999.
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperLimit, 10.001);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.LowerLimit, 9.999);
    EXPECT_TRUE(w.findChild<QWidget*>("ParameterDataPanel")->isVisible());

    // The item is a standard and the parameter has data: the view is offered.
    auto* view = w.findChild<QCheckBox*>("chk_RefStandard");
    ASSERT_TRUE(view->isEnabled());
    // The two lists of captions belong to one view each. Switching the view has to show one group
    // whole and hide the other whole.
    const QStringList uncertainty = {"Coverage Factor",  "Standard Uncertainty", "Sample Size",
                                     "Confidence Level", "Expanded Uncertainty", "Bias Offset",
                                     "Analysis Category"};
    const QStringList tolerance = {"Upper Fixed",      "Upper % of Reading", "Upper % of Range",
                                   "Upper % of Scale", "Lower Fixed",        "Lower % of Reading",
                                   "Lower % of Scale", "Lower % of Range",   "Physical Limit",
                                   "Test Multiplier",  "Adj Multiplier",     "Sig Multiplier"};
    // Asks the grid for its visible captions on every call, so the same check serves before and
    // after a switch.
    const auto showsAll = [&](const QStringList& captions) {
        const QStringList shown = w.grdParameters->visibleCaptions();
        return std::all_of(captions.begin(), captions.end(),
                           [&](const QString& c) { return shown.contains(c); });
    };
    // Not simply the opposite of showsAll: a group that is half shown must fail both checks.
    const auto showsNone = [&](const QStringList& captions) {
        const QStringList shown = w.grdParameters->visibleCaptions();
        return std::none_of(captions.begin(), captions.end(),
                            [&](const QString& c) { return shown.contains(c); });
    };
    EXPECT_TRUE(showsAll(tolerance));
    EXPECT_TRUE(showsNone(uncertainty));
    view->setChecked(true);
    EXPECT_TRUE(showsAll(uncertainty));
    EXPECT_TRUE(showsNone(tolerance));
    EXPECT_TRUE(w.findChild<QWidget*>("StdInfoPanel")->isVisible());
    EXPECT_FALSE(w.findChild<QWidget*>("ParameterDataPanel")->isVisible());
    EXPECT_TRUE(session.TemplateParameter.BiasDataMode);
    // k = 2, u = 0.0005: ±0.001.
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperToleranceOffset, 0.001);
    // The same width below the nominal value, as a negative offset.
    EXPECT_DOUBLE_EQ(session.TemplateParameter.LowerToleranceOffset, -0.001);
    EXPECT_EQ(text("ParameterSigmaBox"), "0.0005 V");
    EXPECT_EQ(text("pnl_Confidence"), "95.00 %");
    view->setChecked(false);
    EXPECT_TRUE(showsAll(tolerance));
    EXPECT_TRUE(showsNone(uncertainty));

    // Moving to an item that is no standard clears and disables the box.
    view->setChecked(true);
    // The three steps a change of row consists of: the record set moves, the grid follows, and
    // then the handler loads the parameters and the panel.
    w.Data1.setCurrentRow(w.Data1.rowOfKey(2));
    w.grdItems->setCurrentRow(w.Data1.currentRow());
    w.grdItems_RowChanged();
    EXPECT_FALSE(view->isChecked());
    EXPECT_FALSE(view->isEnabled());
    // The window's own view flag has to follow the box, or the next item would be shown with
    // reference data it does not have.
    EXPECT_FALSE(w.ReferenceStandardView);
    EXPECT_EQ(currentKey(w.Data2), 21);
    EXPECT_EQ(text("SelectedNominalValueBox"), "100.00 ohm");
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(InstrumentDataBaseTest, AMeasuringPercentOfReadingTakesTheSubjectsValueInItsOwnUnits) {
    // A measuring parameter in mV with 1 % of reading, the subject at 10 V: the reading is
    // 10000 mV and the limits are 100 mV either side (not 1 % of "10").
    ASSERT_TRUE(runFixtureStatements(
        scratch("instruments.mdb"),
        {QStringLiteral(
            "INSERT INTO [Parameters] ([Parameter Index], [Item Index], [Manufacturer], "
            "[Model Number], [Serial Number], [Control Number], [Parameter Name], "
            "[Qualifier 1], [Measurement Area], [Nominal Value], [Nominal Units], "
            "[Offset Units], [Tolerance Category], [Lower Fixed Offset], [Upper Fixed Offset], "
            "[Lower % of Reading], [Upper % of Reading], [Upper Range Limit], [Full Scale], "
            "[EOP]) VALUES (13, 1, 'Fluke', '5720A', 'S1', 'C-10', 'DC Voltage', '10000 mV', "
            "'Electrical', 10000, 'mV', 'mV', 'Two-Sided', 0, 0, 1, 1, 11000, 11000, 0.9)")}));
    // Set before the window is made, which takes its side from here.
    side = ParameterSide::Measuring;
    // The percentage is taken of the subject's value, so that is where the 10 V goes. Left as 10
    // it would give 0.1 mV; converted to 10000 mV it gives 100.
    analysis.records.SUParameter.NominalValue = 10;
    analysis.records.SUParameter.NominalUnits = "V";
    session.SelectedItemIndex = {1, 1};
    // The second entry is the measuring side's parameter, the one inserted above.
    session.SelectedParameterIndex = {11, 13};
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    w.show();
    QApplication::processEvents();
    // The figures below belong to parameter 13 alone, so another selection ends the test here.
    ASSERT_EQ(currentKey(w.Data2), 13);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperToleranceOffset, 100.0);
    EXPECT_DOUBLE_EQ(session.TemplateParameter.LowerToleranceOffset, -100.0);
    // 10000 mV plus the offset of 100 mV.
    EXPECT_DOUBLE_EQ(session.TemplateParameter.UpperLimit, 10100.0);
    EXPECT_TRUE(ui_->prompts.empty());
}

// A ppm offset has no size of its own; it depends on the nominal value. At 2 V, one volt is half
// of the nominal value, which is 500000 parts in a million.
TEST_F(InstrumentDataBaseTest, PpmOffsetsConvertAtTheNominalValue) {
    analysis.records.MeasurementArea = "Electrical";
    QString nominal = "V", offset = "ppm";
    // Filled in by the call; the zero makes a conversion that was not done fail the check.
    double factor = 0.0;
    ConvertToUnits(analysis.records.MeasurementArea, session.ErrorFlag, settings.UnitsDatabasePath,
                   2, nominal, offset, factor);
    EXPECT_DOUBLE_EQ(factor, 500000.0);
}

TEST_F(InstrumentDataBaseTest, ViewsListTheUniqueDefaultOrAllParameters) {
    // The added parameter belongs to item 0 and has a manufacturer and model but no serial number:
    // a default for the model, not a parameter of one item.
    ASSERT_TRUE(runFixtureStatements(
        path_, {"INSERT INTO [Parameters] ([Parameter Index], [Item Index], [Manufacturer], "
                "[Model Number], [Parameter Name]) VALUES (31, 0, 'Fluke', '5720A', 'Default')"}));
    session.SelectedItemIndex = {1, 0};
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    w.show();
    QApplication::processEvents();
    EXPECT_FALSE(w.grdParameters->isColumnVisible("Serial Number"));
    // View 1 lists the defaults of the selected item's model, so only the added parameter shows.
    w.findChild<QRadioButton*>("opt_View(1)")->click();
    EXPECT_EQ(keys(w.Data2), (QList<qint32>{31}));
    w.findChild<QRadioButton*>("opt_View(0)")->click();
    EXPECT_EQ(keys(w.Data2), (QList<qint32>{12, 11}));
    // For this item view 2 gives the same two rows as view 0; what changes is that the columns
    // telling items apart become visible.
    w.findChild<QRadioButton*>("opt_View(2)")->click();
    EXPECT_EQ(keys(w.Data2), (QList<qint32>{12, 11}));
    EXPECT_TRUE(w.grdParameters->isColumnVisible("Serial Number"));
    EXPECT_TRUE(w.grdParameters->isColumnVisible("Control Number"));
    EXPECT_TRUE(ui_->prompts.empty());
}

// Leaves the browser once by Return and once by the close box, which have to do the same: put back
// the working copies, report to the opener and save the grid layouts.
TEST_F(InstrumentDataBaseTest, ReturnAndTheCloseBoxRestoreTheCopiesAndWriteTheLayouts) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Return");
        // The files of the first pass are removed so that finding them later shows that this pass
        // wrote them.
        QFile::remove(settings.HomeFolder + "/items.grx");
        QFile::remove(settings.HomeFolder + "/parameters.grx");
        // Both copies are given values that are not in the database, so any record the browser
        // loads over them can be told apart.
        session.TransferItem.Manufacturer = session.TemplateItem.Manufacturer = "Mine";
        session.TransferParameter.ParameterName = session.TemplateParameter.ParameterName = "My Parameter";
        session.CurrentScreen = session.CallerScreen = Screen::ToleranceOffsetWorksheet;
        CountingReceiver worksheet{session};
        browse(
            [&](InstrumentDataBase* w) {
                // The check after closing means something only if browsing really replaced the
                // copy.
                EXPECT_NE(session.TemplateParameter.ParameterName, "My Parameter") << "browsing loads";
                if (closeBox)
                    w->close();
                else
                    w->mnu_Click(0);
            },
            worksheet.receiver());
        EXPECT_TRUE(session.ErrorFlag);
        EXPECT_EQ(session.CurrentScreen, Screen::ToleranceOffsetWorksheet);
        EXPECT_EQ(session.TransferItem.Manufacturer, "Mine");
        EXPECT_EQ(session.TemplateItem.Manufacturer, "Mine");
        EXPECT_EQ(session.TransferParameter.ParameterName, "My Parameter");
        EXPECT_EQ(session.TemplateParameter.ParameterName, "My Parameter");
        // One report for one closing, although closing could pass through more than one handler.
        EXPECT_EQ(worksheet.presses, 1);
        EXPECT_TRUE(worksheet.errorFlagSeen);
        // The layouts are looked for only after the browser has closed, since it is the closing
        // that writes them.
        QFile items(settings.HomeFolder + "/items.grx");
        ASSERT_TRUE(items.open(QIODevice::ReadOnly));
        EXPECT_TRUE(items.readAll().contains("Layout\tItems\n"));
        QFile parameters(settings.HomeFolder + "/parameters.grx");
        ASSERT_TRUE(parameters.open(QIODevice::ReadOnly));
        EXPECT_TRUE(
            parameters.readAll().contains("Column\tBias Uncertainty\tStandard Uncertainty"));
    }
    // A home folder that cannot be written: Return still closes.
    settings.HomeFolder = scratch("home/items.grx");
    bool closed = false;
    browse([&](InstrumentDataBase* w) {
        w->mnu_Click(0);
        // Noted right after the click: browse would press Return once more on a window still open
        // and so hide a failure.
        closed = !w->isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_TRUE(session.ErrorFlag);
}

// Select sends the chosen row to an opener that asked for a list item. The receiver is used for
// both openings, so its counts add up: one exported row, then two.
TEST_F(InstrumentDataBaseTest, SelectHandsTheRowToAnOpenEquipmentList) {
    session.CurrentScreen = session.CallerScreen = Screen::SystemList;
    session.ListItemRequest = true;
    session.SelectedItemIndex = {1, 0};
    session.SelectedParameterIndex = {11, 0};
    CountingReceiver opener{session};
    browse([](InstrumentDataBase* w) { w->mnu_Click(1); }, opener.receiver());
    EXPECT_EQ(opener.rowsExported, 1);
    EXPECT_EQ(opener.presses, 0) << "only for the error-source worksheet's openers";
    EXPECT_EQ(session.SelectedItemRow[4], "DC Voltage");
    // The request is used up by one selection, which is why it is set again before the second
    // opening.
    EXPECT_FALSE(session.ListItemRequest);
    EXPECT_FALSE(session.ErrorFlag);
    // Select does not save the layouts; that belongs to Return and the close box.
    EXPECT_FALSE(QFile::exists(settings.HomeFolder + "/items.grx"));

    // The error-source worksheet is told of the press as well as of the exported row, so both
    // counters move this time.
    session.CurrentScreen = session.CallerScreen = Screen::UserErrorWorksheet;
    session.ListItemRequest = true;
    browse([](InstrumentDataBase* w) { w->mnu_Click(1); }, opener.receiver());
    EXPECT_EQ(opener.presses, 1);
    EXPECT_EQ(opener.rowsExported, 2);
}

TEST_F(InstrumentDataBaseTest, ThePanelsShareTheHeightAndTheSplitsStayInTheirGrids) {
    session.SelectedItemIndex = {1, 0};
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    w.show();
    QApplication::processEvents();
    // From large to small and up again, so that a layout that does not recover from the small size
    // would show.
    for (const QSize size : {QSize(1280, 800), QSize(760, 560), QSize(1024, 700)}) {
        SCOPED_TRACE(size.width());
        w.resize(size);
        QApplication::processEvents();
        const auto* items = w.findChild<QWidget*>("pnl_Items");
        const auto* parameters = w.findChild<QWidget*>("pnl_Parameters");
        // The two grids have equal panels, and the next line checks that the lower one starts
        // below the end of the upper.
        EXPECT_EQ(items->size(), parameters->size());
        EXPECT_GE(parameters->y(), items->y() + items->height());
        // The columns that stay put may take at most nine tenths of a grid; beyond that there
        // would be hardly any room to scroll the rest.
        for (DataGrid* g : {w.grdItems, w.grdParameters})
            EXPECT_LE(g->frozenWidth(), static_cast<int>(0.9 * g->width()));
        const auto* detail = w.findChild<QWidget*>("ParameterDataPanel");
        // Measured in the window's coordinates. What is left of the width after the left margin
        // and the panel is the right margin, and a negative value means that the panel runs out of
        // the window.
        const int left = detail->mapTo(&w, QPoint(0, 0)).x();
        const int right = w.width() - left - detail->width();
        EXPECT_GE(left, 0);
        EXPECT_GE(right, 0);
    }
    EXPECT_TRUE(session.InstrumentBrowserOpen);
}

// The find box opens with the focus and its text cursor: a picture taken a
// blink later shows the same window, so that two runs save one picture.
TEST_F(InstrumentDataBaseTest, APictureTakenLaterShowsTheSameWindow) {
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    w.resize(900, 620);
    w.show();
    QApplication::processEvents();
    // The cursor blinks only in a box that has the focus, so without this the comparison would
    // prove nothing.
    ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
    const QImage first = w.grab().toImage();
    // Longer than a blink of a cursor: half of a flash time of a second.
    QEventLoop later;
    QTimer::singleShot(700, &later, &QEventLoop::quit);
    later.exec();
    // Compares the pictures pixel by pixel, so a cursor drawn in one and not in the other would be
    // enough to fail.
    EXPECT_EQ(w.grab().toImage(), first);
}

TEST_F(InstrumentDataBaseTest, Screenshots) {
    session.SelectedItemIndex = {1, 0};
    session.SelectedParameterIndex = {11, 0};
    InstrumentDataBase w(InstrumentDataBase::partsOf({analysis, session, settings}, side),
                         instrumentBrowserHostOver({analysis, session, settings},
                                                   servicesOver({analysis, session, settings}), side));
    w.show();
    QApplication::processEvents();
    auto* view = w.findChild<QCheckBox*>("chk_RefStandard");
    // Four pictures: two window sizes, each with the specification view and the view for reference
    // standards.
    for (const QSize size : {QSize(1280, 800), QSize(900, 620)}) {
        for (const bool standard : {false, true}) {
            view->setChecked(standard);
            w.resize(size);
            QApplication::processEvents();
            // A window whose contents need more room would refuse the smaller size and stay
            // larger.
            EXPECT_EQ(w.size(), size) << "the window fits the size asked for";
            const QImage shot = w.grab().toImage();
            expectShowsWindow(w, shot);
            // The name carries the size and the view, for example
            // InstrumentDataBase-900x620-standard.png, so that no picture overwrites another.
            saveScreenshot(shot, QStringLiteral("InstrumentDataBase-%1x%2-%3.png")
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(standard ? "standard" : "specification"));
        }
    }
}

}  // namespace
