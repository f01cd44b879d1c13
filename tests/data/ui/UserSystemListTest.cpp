// The equipment used list window as the analyst meets it: what OK, Select
// and Cancel leave in the analysis, the cells' rules, Get Item, its files
// and their messages, and the printed list.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolBar>

#include "data/EquipmentListFile.h"
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/UnitsRevision.h"
#include "data/ui/UserSystemList.h"
#include "model/Screens.h"
#include "platform/TextFile.h"
#include "support/BrowserDatabases.h"
#include "support/FixtureDatabase.h"
#include "support/Fixtures.h"
#include "support/GroupsUnderTest.h"
#include "support/PdfTools.h"
#include "support/RecordingPrinter.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/TestEnvironment.h"
#include "support/WidgetDriving.h"
#include "ui/SharedResources.h"

namespace {

using Kind = RecordedPrompt::Kind;

// Builds a full row from the few cells that matter to a test; the others stay empty. Columns are
// given as the grid numbers them, from 1, while the list counts from 0, so {8, "Electrical"} lands
// at index 7. A column outside 1 to kEquipmentColumns would index outside the list.
QStringList row(std::initializer_list<std::pair<int, QString>> cells) {
    QStringList r;
    for (int c = 0; c < kEquipmentColumns; ++c)
        r << QString();
    for (const auto& [column, text] : cells)
        r[column - 1] = text;
    return r;
}

// A file that cannot be opened gives the same empty array as an empty file, so compare with bytes
// that are not empty to prove that it exists. Without text mode, line ends arrive as they are
// stored.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Replaces what the file held. A short write counts as a failure, so a test does not go on with
// half a fixture.
bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The stored list has three rows with a blank one in the middle. A test opens the window with
// open(), which loads that list into the grid, edits the grid, and leaves through
// mnu_Exit_Click(): 0 is OK, 1 Cancel, 2 Select. What reached the analysis is then read with
// listRows() or compared with the copy taken in SetUp(). The windows of one test share the
// analysis, the session and memory_, so a file path set through one is seen by the next.
class UserSystemListTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        ASSERT_TRUE(makeUnitsFixture(scratch("units.mdb"), {"units_lookups.sql"}));
        settings.UnitsDatabasePath = scratch("units.mdb");
        SharedResources::instance();
        session.CallerScreen = Screen::MainScreen;
        session.CurrentScreen = Screen::UserErrorWorksheet;
        // Names are counted from 1: entry 0 is a filler and is not included in RootVariableCount.
        analysis.root.RootVariableNames = {QString(), "x1", "x2"};
        analysis.root.RootVariableCount = 2;
        storeList({row({{1, "x1"}, {2, "Fluke"}, {8, "Electrical"}, {10, "V"}, {14, "mV"}}),
                   row({}), row({{1, "x2"}, {2, "Keithley"}, {25, "N"}})});
        // What the list had when the window opened, to compare with.
        listBefore_ = analysis.mainTable.EquipmentList;
        countBefore_ = analysis.mainTable.EquipmentListCount;
    }

    void TearDown() override {
        // These hooks are set outside the fixture object and would otherwise stay in force for the
        // next test, some with references to variables that are gone.
        setReportPrinterHandler({});
        setPreviewHandler({});
        setSaveFailureHook({});
        SharedResources::unload();
        ShellTest::TearDown();
    }

    // Writes the rows into the analysis table, which is indexed by column first and counts from 1.
    // A negative count means the number of rows; another value makes count and table disagree on
    // purpose. The copies in listBefore_ and countBefore_ are not renewed, so a test that needs
    // expectListAsLoaded() after storing a different list has to take them again.
    void storeList(const EquipmentRows& rows, int count = -1) {
        analysis.mainTable.EquipmentList.redim(kEquipmentColumns, static_cast<int>(rows.size()));
        for (int r = 1; r <= rows.size(); ++r) {
            for (int c = 1; c <= kEquipmentColumns; ++c)
                analysis.mainTable.EquipmentList.at(c, r) = rows[r - 1][c - 1];
        }
        analysis.mainTable.EquipmentListCount = {
            static_cast<qint16>(count < 0 ? rows.size() : count), 0};
    }

    // Form_Load() is called by hand because most tests work on a window that is not shown. From
    // here until one of the exits, session.ListFormsOpen[1] is -1.
    std::unique_ptr<UserSystemList> open() {
        auto w = std::make_unique<UserSystemList>(UserSystemList::partsOf(groups_),
                                                  servicesOver(groups_), memory_);
        w->Form_Load();
        return w;
    }

    // A user's entry into a cell.
    void type(UserSystemList& w, int r, int c, const QString& text) {
        // Setting the text runs the cell's rules as well: a new area empties the row's units, and
        // a bad number is refused.
        w.SS->setCellText(r, c, text);
    }

    // Trusts the stored count and not the table's size, so it is meant for the time after an OK,
    // when the two agree.
    EquipmentRows listRows() {
        EquipmentRows rows;
        for (int r = 1; r <= analysis.mainTable.EquipmentListCount[0]; ++r) {
            QStringList cells;
            for (int c = 1; c <= kEquipmentColumns; ++c)
                cells << analysis.mainTable.EquipmentList.at(c, r);
            rows << cells;
        }
        return rows;
    }

    // Compares count and table separately, as the table could be intact while the count is not.
    void expectListAsLoaded() {
        EXPECT_EQ(analysis.mainTable.EquipmentListCount, countBefore_);
        EXPECT_TRUE(analysis.mainTable.EquipmentList == listBefore_);
    }

    std::vector<QString> messages() { return ui_->messageTexts(); }

    TextTable2 listBefore_;
    IntegerPair countBefore_{};
    // What the list keeps from one opening to the next.
    EquipmentListMemory memory_;
};

// OK cuts the list after the last row that holds text. Blank rows inside the list survive, because
// removing them would renumber the rows below.
TEST_F(UserSystemListTest, OkKeepsTheRowsUpToTheLastThatHoldsText) {
    struct Case {
        const char* what;
        std::function<void(UserSystemList&)> edit;
        EquipmentRows expected;
    } cases[] = {
        {"emptied", [this](UserSystemList& w) { w.SS->ClearRange(1, 1, 25, 500, true); }, {}},
        {"blank rows after the last",
         [this](UserSystemList& w) {
             // Blanks are not text: rows 6 and 8 are dropped and the count stays 3.
             type(w, 6, 4, "   ");
             type(w, 8, 9, " ");
         },
         {row({{1, "x1"}, {2, "Fluke"}, {8, "Electrical"}, {10, "V"}, {14, "mV"}}), row({}),
          row({{1, "x2"}, {2, "Keithley"}, {25, "N"}})}},
        {"a row after a gap",
         [this](UserSystemList& w) { type(w, 5, 20, "0.1"); },
         {row({{1, "x1"}, {2, "Fluke"}, {8, "Electrical"}, {10, "V"}, {14, "mV"}}), row({}),
          row({{1, "x2"}, {2, "Keithley"}, {25, "N"}}), row({}), row({{20, "0.1"}})}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The OK of the previous case has replaced the list, so it is stored anew.
        storeList({row({{1, "x1"}, {2, "Fluke"}, {8, "Electrical"}, {10, "V"}, {14, "mV"}}),
                   row({}), row({{1, "x2"}, {2, "Keithley"}, {25, "N"}})});
        session.AnalysisChanged = false;
        auto w = open();
        EXPECT_EQ(session.ListFormsOpen[1], -1);
        c.edit(*w);
        // The column comes first here, so this is row 1, column 2. The row handed out by
        // activeRow() also counts from 1, which makes its entry 2 the manufacturer checked below.
        w->SS->SetActiveCell(2, 1);
        w->mnu_Exit_Click(0);
        EXPECT_EQ(analysis.mainTable.EquipmentListCount[0], c.expected.size());
        EXPECT_EQ(analysis.mainTable.EquipmentList.ub1(), c.expected.size());
        EXPECT_EQ(listRows(), c.expected);
        EXPECT_TRUE(session.AnalysisChanged);
        EXPECT_EQ(session.ListFormsOpen[1], 0);
        EXPECT_FALSE(w->selection());
        EXPECT_EQ(w->activeRow()[2], c.expected.isEmpty() ? "" : "Fluke");
    }
}

// Row 10 lies beyond the stored three rows. Select still has to return a row of empty cells, so
// that the caller can tell "an empty row was chosen" from "nothing was chosen", which OK leaves
// behind.
TEST_F(UserSystemListTest, SelectHandsTheActiveRowBackEvenAnEmptyOne) {
    auto w = open();
    w->SS->SetActiveCell(3, 10);
    w->mnu_Exit_Click(2);
    ASSERT_TRUE(w->selection());
    for (int c = 1; c <= kEquipmentColumns; ++c)
        EXPECT_EQ((*w->selection())[c], "") << c;
    // Nothing changed: the analysis is not marked.
    EXPECT_FALSE(session.AnalysisChanged);
    // A second window loads the analysis again, and its first three rows have to match what is
    // stored there.
    EXPECT_EQ(listRows(), open()->gridRows().mid(0, 3));
}

// Select is hidden in one combination: the first form open, the second closed and no user
// spreadsheet loaded. A change in any one of the three brings it back, as the other cases show one
// at a time.
TEST_F(UserSystemListTest, SelectIsOfferedUnlessOnlyTheUserDefinedWorksheetIsOpen) {
    struct Case {
        IntegerPair formsOpen;
        bool loaded;
        bool offered;
    } cases[] = {{{-1, 0}, false, false},
                 {{-1, -1}, false, true},
                 {{-1, 0}, true, true},
                 {{0, 0}, false, true}};
    for (const Case& c : cases) {
        session.UserFormsOpen = c.formsOpen;
        session.UserSpreadsheetLoaded = c.loaded;
        auto w = open();
        EXPECT_EQ(w->mnu_Exit[2]->isVisible(), c.offered) << c.formsOpen[0] << c.formsOpen[1];
        EXPECT_EQ(w->tb->findChild<QAction*>("tb_Select"), nullptr);
        w->mnu_Exit_Click(1);
    }
}

TEST_F(UserSystemListTest, CancelPutsBackTheListAndItsCountAsLoaded) {
    const QString damaged = scratch("damaged.eqp");
    // The heading line is that of a list file, but the rows break off after one cell, so the open
    // is refused.
    ASSERT_TRUE(writeBytes(damaged, "Velmoran Equipment List\r\n1\r\n2\t25\r\nx1\r\n"));
    struct Case {
        const char* what;
        std::function<void(UserSystemList&)> before;
        std::function<void(UserSystemList&)> close;
    } cases[] = {
        {"after edits",
         [this](UserSystemList& w) {
             type(w, 1, 2, "Agilent");
             type(w, 7, 1, "x2");
         },
         [](UserSystemList& w) { w.mnu_Exit_Click(1); }},
        {"after a preview",
         [this](UserSystemList& w) {
             type(w, 9, 1, "x2");
             setPreviewHandler([](const ReportDocument&) {});
             w.mnu_PrintList_Click(2);
         },
         [](UserSystemList& w) { w.mnu_Exit_Click(1); }},
        {"after a failed open",
         [&](UserSystemList& w) {
             ui_->fileAnswers.push_back(damaged);
             w.mnu_File_Open_Click();
         },
         [](UserSystemList& w) { w.mnu_Exit_Click(1); }},
        {"after an OK cancelled at the file question",
         [&](UserSystemList& w) {
             // With a file path remembered, OK on a changed list first asks about updating the
             // file. Cancel there has to keep the window open and the analysis untouched, which
             // the check before closing proves.
             memory_.filePath = scratch("list.eqp");
             type(w, 1, 2, "Agilent");
             ui_->answers.push_back(MsgAnswer::Cancel);
             w.mnu_Exit_Click(0);
         },
         [](UserSystemList& w) { w.mnu_Exit_Click(1); }},
        {"by the close box", [this](UserSystemList& w) { type(w, 2, 2, "Agilent"); },
         [](UserSystemList& w) {
             // The window is shown first, since the close box belongs to a visible window.
             w.show();
             w.close();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One of the cases sets a path, which would bring the file question into the cases after
        // it.
        memory_.filePath.clear();
        session.AnalysisChanged = false;
        auto w = open();
        c.before(*w);
        // Checked before closing too: edits, previews and failed opens live in the grid and must
        // not reach the analysis before OK.
        expectListAsLoaded();
        c.close(*w);
        expectListAsLoaded();
        EXPECT_FALSE(session.AnalysisChanged);
        EXPECT_EQ(session.ListFormsOpen[1], 0);
        // A cancelled window also ends with Accepted, so the result code does not tell a caller
        // that the user cancelled.
        EXPECT_EQ(w->result(), QDialog::Accepted);
    }
}

// The count says 4 but one row is stored. Loading has to stop at the table's end, Cancel has to
// put back even this mismatch, and OK stores one row with a count of 1.
TEST_F(UserSystemListTest, ACountBeyondTheStoredRowsReadsNoFurther) {
    storeList({row({{1, "x1"}})}, 4);
    // The copies from SetUp() describe the list that was just replaced.
    listBefore_ = analysis.mainTable.EquipmentList;
    countBefore_ = analysis.mainTable.EquipmentListCount;
    auto w = open();
    EXPECT_EQ(w->SS->cellText(1, 1), "x1");
    w->mnu_Exit_Click(1);
    expectListAsLoaded();
    auto again = open();
    again->mnu_Exit_Click(0);
    // OK makes them agree again.
    EXPECT_EQ(analysis.mainTable.EquipmentListCount[0], 1);
    EXPECT_EQ(analysis.mainTable.EquipmentList.ub1(), 1);
}

// Units belong to an area, so those in columns 10 and 14 lose their meaning when column 8 of the
// same row changes. Row 3 is filled to show that other rows keep theirs.
TEST_F(UserSystemListTest, ANewMeasurementAreaEmptiesTheRowsUnits) {
    auto w = open();
    w->SS->setCellText(3, 10, "A");
    w->SS->setCellText(3, 14, "mA");
    // Filling row 3 may already have set the mark; it is cleared so that the later check speaks
    // for the area change alone.
    w->SS->setChangeMade(false);
    type(*w, 1, 8, "Temperature");
    EXPECT_EQ(w->SS->cellText(1, 10), "");
    EXPECT_EQ(w->SS->cellText(1, 14), "");
    EXPECT_EQ(w->SS->cellText(3, 10), "A");
    EXPECT_TRUE(w->SS->ChangeMade());
    // Another column leaves the units alone.
    type(*w, 3, 9, "5");
    EXPECT_EQ(w->SS->cellText(3, 14), "mA");
    w->mnu_Exit_Click(1);
}

// A selected row reads these columns as numbers: what would read as none is
// refused once and the cell keeps its text; a number with its units is taken.
TEST_F(UserSystemListTest, ANumberColumnRefusesWhatReadsAsNoNumber) {
    auto w = open();
    // 1e309 and -1e400 look like numbers but exceed the range of a double, which ends near
    // 1.8e308, so they are refused like "abc". "10 V" passes because it starts with a number, and
    // column 4 takes any text.
    const struct {
        int column;
        const char* typed;
        const char* kept;
    } cases[] = {{15, "abc", "0.5"}, {15, "1e309", "0.5"},  {21, "-1e400", "0.5"},
                 {15, "", ""},       {15, "0.002", "0.002"}, {9, "10 V", "10 V"},
                 {4, "abc", "abc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(*w, 2, c.column, "0.5");
        // Editing starts once 0.5 is in the cell, which makes that the text a refused entry falls
        // back to.
        w->SS_EditMode(c.column, 2);
        ui_->prompts.clear();
        type(*w, 2, c.column, c.typed);
        EXPECT_EQ(w->SS->cellText(2, c.column), c.kept);
        // A refusal shows as a difference between the typed and the kept text, so the table needs
        // no column of its own for it.
        const bool refused = QString(c.kept) != QString(c.typed);
        ASSERT_EQ(ui_->prompts.size(), refused ? 1u : 0u);
        if (refused)
            EXPECT_EQ(ui_->prompts[0].text,
                      "The " + EquipmentListHeaders()[c.column - 1] + " must be a number.");
    }
    w->mnu_Exit_Click(1);
}

TEST_F(UserSystemListTest, ListCellsOfferTheirEntriesAndKeepTheirText) {
    auto w = open();
    // Follows the user's two steps: the click turns the cell into a list cell, and entering it
    // brings the current entries. Both handlers take the column before the row, the opposite of
    // cellText().
    const auto listOf = [&](int r, int c) {
        w->SS_Click(c, r);
        EXPECT_TRUE(w->SS->isComboBoxCell(r, c));
        w->SS_EditMode(c, r);
        return w->SS->comboBoxItems(r, c);
    };
    EXPECT_EQ(listOf(3, 25), (QStringList{"N", "Y"}));
    // Column 1 offers the root variable names without the filler at entry 0.
    EXPECT_EQ(listOf(2, 1), (QStringList{"x1", "x2"}));
    EXPECT_TRUE(listOf(1, 8).contains("Electrical"));
    EXPECT_TRUE(listOf(1, 10).contains("V"));
    EXPECT_EQ(w->SS->cellText(1, 10), "V");
    // A name the worksheet no longer has is kept, offered beside the others.
    w->SS->setCellText(3, 1, "x9");
    // From here on nothing is typed, so the check at the end proves that offering a list does not
    // count as a change.
    w->SS->setChangeMade(false);
    EXPECT_EQ(listOf(3, 1), (QStringList{"x1", "x2", "x9"}));
    EXPECT_EQ(w->SS->cellText(3, 1), "x9");
    // No area: an empty list of units.
    EXPECT_EQ(listOf(3, 14), QStringList());
    // An area without units in the database: the cell's own text, untold.
    w->SS->setCellText(3, 8, "Acoustics");
    w->SS->setCellText(3, 10, "dB");
    w->SS->setChangeMade(false);
    ui_->prompts.clear();
    // Keeping the cell's own text as an entry prevents a mere click from losing a unit that the
    // database does not know.
    EXPECT_EQ(listOf(3, 10), QStringList{"dB"});
    EXPECT_EQ(w->SS->cellText(3, 10), "dB");
    EXPECT_TRUE(ui_->prompts.empty());
    // The header row and text columns are no list cells.
    w->SS_Click(2, 0);
    w->SS_Click(2, 1);
    EXPECT_FALSE(w->SS->isComboBoxCell(1, 2));
    EXPECT_FALSE(w->SS->ChangeMade());
    w->mnu_Exit_Click(1);
}

TEST_F(UserSystemListTest, ADoubleClickOnAreaOrUnitsOpensTheUnitsEditorOnTheRow) {
    auto w = open();
    for (int column : {8, 10, 14}) {
        SCOPED_TRACE(column);
        QString area, units;
        // Prepared before the double click, because that call does not return until the modal
        // editor has closed.
        whenModalOpens<UnitsRevision>([&](UnitsRevision* editor) {
            area = editor->result().selection.area;
            units = editor->result().selection.units;
            editor->mnu_Return_Click();  // nothing changed in the database
        });
        w->SS_DblClick(column, 1);
        EXPECT_EQ(area, "Electrical");
        // The editor starts from the unit in column 10 for all three columns, even for 14, whose
        // own text is "mV".
        EXPECT_EQ(units, "V");
        EXPECT_FALSE(session.ErrorFlag);
        EXPECT_EQ(w->SS->cellText(1, 8), "Electrical");
        EXPECT_EQ(w->SS->cellText(1, 10), "V");
        EXPECT_EQ(w->SS->cellText(1, 14), "mV");
    }
    EXPECT_FALSE(w->SS->ChangeMade());
    w->mnu_Exit_Click(1);
}

TEST_F(UserSystemListTest, TheEditCommandsMarkTheListChangedButCopy) {
    auto w = open();
    w->SS->SetActiveCell(2, 1);
    // Command 1 is the copy, the one that leaves the mark alone.
    w->mnu_Edit_Action_Click(1);
    EXPECT_FALSE(w->SS->ChangeMade());
    w->mnu_Edit_Action_Click(7);  // clear item
    EXPECT_TRUE(w->SS->ChangeMade());
    EXPECT_EQ(w->SS->cellText(1, 2), "");
    // Clearing an item empties the whole row and not just the active cell in column 2.
    EXPECT_EQ(w->SS->cellText(1, 14), "");
    EXPECT_EQ(w->SS->cellText(3, 2), "Keithley");
    // A row is inserted only while no row is pushed past the last.
    w->SS->SetActiveCell(1, 2);
    w->mnu_Edit_Action_Click(5);
    // The new row 2 pushes Keithley from row 3 to row 4, and the grid keeps its fixed number of
    // rows.
    EXPECT_EQ(w->SS->cellText(4, 2), "Keithley");
    EXPECT_EQ(w->SS->rowCount(), kEquipmentRows);
    // Text in the last row would fall off the end at the next insertion, so that one is refused
    // with a message and moves nothing.
    w->SS->setCellText(kEquipmentRows, 3, "last");
    w->mnu_Edit_Action_Click(5);
    EXPECT_EQ(w->SS->cellText(kEquipmentRows, 3), "last");
    EXPECT_TRUE(messages().back().contains("at most 500 rows"));
    // The menu's keys: Shift+Del deletes the active row, Del empties the cell.
    w->show();
    w->SS->SetActiveCell(2, 1);
    // The keys go to the widget with the focus, which a hidden window cannot give.
    w->SS->setFocus();
    EXPECT_TRUE(pressShortcut(w->SS, QKeySequence(Qt::SHIFT | Qt::Key_Delete)));
    // Deleting row 1 brings Keithley back up from row 4 to row 3.
    EXPECT_EQ(w->SS->cellText(4, 2), "");
    EXPECT_EQ(w->SS->cellText(3, 2), "Keithley");
    w->SS->SetActiveCell(2, 3);
    EXPECT_TRUE(pressShortcut(w->SS, QKeySequence(Qt::Key_Delete)));
    EXPECT_EQ(w->SS->cellText(3, 2), "");
    EXPECT_EQ(w->SS->cellText(3, 1), "x2");
    w->mnu_Exit_Click(1);
}

// The item row has 24 entries against 25 columns: entry i goes to column i + 1, and column 1, the
// measured quantity, stays the analyst's own.
TEST_F(UserSystemListTest, GetItemFillsTheActiveRowFromTheItemRow) {
    auto w = open();
    for (int i = 1; i <= 24; ++i)
        session.SelectedItemRow[i] = QStringLiteral("i%1").arg(i);
    w->SS->SetActiveCell(5, 3);
    // Without a pending request the button must leave the row alone, even though an item row is
    // present.
    session.ListItemRequest = false;
    w->cmd_Form[1]->click();
    EXPECT_EQ(w->SS->cellText(3, 2), "Keithley");

    session.ListItemRequest = true;
    w->cmd_Form[1]->click();
    EXPECT_EQ(w->SS->cellText(3, 1), "x2");
    for (int c = 2; c <= kEquipmentColumns; ++c)
        EXPECT_EQ(w->SS->cellText(3, c), QStringLiteral("i%1").arg(c - 1)) << c;
    EXPECT_EQ(w->SS->cellText(1, 2), "Fluke");
    EXPECT_FALSE(w->SS->ChangeMade());
    // A taken item is a change of the analysis all the same.
    session.AnalysisChanged = false;
    w->mnu_Exit_Click(0);
    // ChangeMade() is still false here, so OK cannot rely on it alone to decide whether the
    // analysis has changed.
    EXPECT_TRUE(session.AnalysisChanged);
    EXPECT_EQ(analysis.mainTable.EquipmentList.at(25, 3), "i24");
}

TEST_F(UserSystemListTest, GetItemTakesTheUpperLimitsOfASingleSidedUpperItem) {
    ASSERT_TRUE(QDir().mkpath(scratch("browser")));
    ASSERT_TRUE(makeBrowserDatabases(scratch("browser")));
    // One parameter is turned into a single-sided upper one, since which limits Get Item copies
    // depends on this category.
    ASSERT_TRUE(runFixtureStatements(
        scratch("browser/instruments.mdb"),
        {"UPDATE [Parameters] SET [Tolerance Category] = 'SingleSidedUpper' WHERE "
         "[Parameter Index] = 21"}));
    settings.UnitsDatabasePath = scratch("browser/units.mdb");
    settings.HomeFolder = scratch("home");
    QDir().mkpath(settings.HomeFolder);
    // The shared lists were built from the fixture's first database; they are dropped and built
    // again after the change of path.
    SharedResources::unload();
    SharedResources::instance();
    session.SelectedItemIndex = {2, 0};
    session.SelectedParameterIndex = {21, 0};
    auto w = open();
    w->show();
    w->SS->SetActiveCell(1, 2);
    QString screenInBrowser;
    whenModalOpens<InstrumentDataBase>([&](InstrumentDataBase* b) {
        // Read while the browser is open, because the screen is put back as soon as it closes.
        screenInBrowser = session.CurrentScreen;
        b->mnu_Click(1);  // Select
    });
    w->mnu_GetItem_Click();
    EXPECT_EQ(screenInBrowser, Screen::SystemList);
    EXPECT_EQ(session.CurrentScreen, Screen::UserErrorWorksheet);
    EXPECT_EQ(session.CallerScreen, Screen::MainScreen);
    EXPECT_FALSE(session.ListItemRequest);
    EXPECT_EQ(w->SS->cellText(2, 2), "O'Neil");
    EXPECT_EQ(w->SS->cellText(2, 5), "Resistance");
    // The upper parts (0.1, 0.01, 0.03, 0.04), not the lower (0.2, ...).
    EXPECT_EQ(w->SS->cellText(2, 15).toDouble(), 0.1);
    // Compared as numbers, so that the test does not depend on how the cell formats them.
    EXPECT_EQ(w->SS->cellText(2, 16).toDouble(), 0.01);
    EXPECT_EQ(w->SS->cellText(2, 1), "");
    w->mnu_Exit_Click(1);
}

// ---- files ----

TEST_F(UserSystemListTest, TextSavedAndOpenedAgainGivesTheRowsBack) {
    // These cells hold what a plain join would break: a comma, a tab, quotation marks and a line
    // break. The blank row in the middle must survive as well, and "2.0" must come back as text
    // and not as 2.
    const EquipmentRows rows = {
        row({{1, "x1"}, {2, "Fluke, Inc."}, {4, "tab\there"}, {5, "say \"hi\""}, {25, "Y"}}),
        row({}), row({{3, "two\r\nlines"}, {24, "2.0"}})};
    struct Case {
        const char* name;
        // The first question is for tabs and the second for commas, so Yes means tab and No
        // followed by Yes means comma.
        std::deque<MsgAnswer> saveAnswers, openAnswers;
    } cases[] = {{"tab", {MsgAnswer::Yes}, {MsgAnswer::Yes}},
                 {"comma", {MsgAnswer::No, MsgAnswer::Yes}, {MsgAnswer::No, MsgAnswer::Yes}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        memory_.filePath.clear();
        auto w = open();
        w->SS->ClearRange(1, 1, 25, 500, true);
        for (int r = 1; r <= rows.size(); ++r)
            for (int col = 1; col <= kEquipmentColumns; ++col)
                w->SS->setCellText(r, col, rows[r - 1][col - 1]);
        const QString path = scratch(QStringLiteral("%1.txt").arg(c.name));
        ui_->fileAnswers.push_back(path);
        ui_->answers = c.saveAnswers;
        ASSERT_TRUE(w->mnu_File_SaveAs_Click());
        EXPECT_FALSE(w->SS->ChangeMade());
        EXPECT_EQ(memory_.filePath, path);
        // The file dialog is recorded as well, so the first delimiter question is the second
        // entry.
        EXPECT_EQ(ui_->prompts[1].kind, Kind::Message);
        EXPECT_EQ(ui_->prompts[1].title,
                  QStringLiteral("Text File Structure for %1.txt").arg(c.name));

        auto other = open();
        ui_->fileAnswers.push_back(path);
        ui_->answers = c.openAnswers;
        ASSERT_TRUE(other->mnu_File_Open_Click());
        EXPECT_EQ(other->gridRows().mid(0, 3), rows);
        EXPECT_EQ(other->listedRows(), 3);
        EXPECT_EQ(other->windowTitle(), QStringLiteral("Equipment Used List - %1.txt").arg(c.name));
        other->mnu_Exit_Click(1);
        w->mnu_Exit_Click(1);
        ui_->prompts.clear();
    }
}

TEST_F(UserSystemListTest, ACsvFileIsKeptUnderTheTextNameAndLeftAlone) {
    const QString csv = scratch("list.csv");
    // The last line has no line end and still has to be read as a row.
    ASSERT_TRUE(writeBytes(csv, "x1,Fluke\r\nx2,Keithley"));
    auto w = open();
    ui_->fileAnswers.push_back(csv);
    ui_->answers = {MsgAnswer::No, MsgAnswer::Yes};
    ASSERT_TRUE(w->mnu_File_Open_Click());
    EXPECT_EQ(ui_->prompts[1].title, "File Structure for list.csv");
    // Remembering the .txt name keeps a later Save from overwriting the original .csv in another
    // layout.
    EXPECT_EQ(memory_.filePath, scratch("list.txt"));
    EXPECT_EQ(w->SS->cellText(2, 2), "Keithley");
    type(*w, 2, 3, "2000");
    ui_->answers = {MsgAnswer::Yes};  // tab
    ASSERT_TRUE(w->mnu_File_Save_Click());
    EXPECT_EQ(readBytes(csv), "x1,Fluke\r\nx2,Keithley");
    // The tab after "Fluke" shows that the empty columns are written too.
    EXPECT_TRUE(readBytes(scratch("list.txt")).startsWith("x1\tFluke\t"));
    w->mnu_Exit_Click(1);
}

// The extension chooses the format without regard to case: .txt and .text give delimited text,
// .eqp the list format. A name without an extension gets .eqp; the others are kept letter for
// letter.
TEST_F(UserSystemListTest, SaveAsKeepsTheNameAsTyped) {
    struct Case {
        const char* chosen;
        const char* written;
        bool text;
    } cases[] = {{"List.TXT", "List.TXT", true},
                 {"Bench.EQP", "Bench.EQP", false},
                 {"list.text", "list.text", true},
                 {"noextension", "noextension.eqp", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        auto w = open();
        ui_->fileAnswers.push_back(scratch(c.chosen));
        // The text format alone asks for a delimiter, so an answer is queued just for it.
        if (c.text)
            ui_->answers.push_back(MsgAnswer::Yes);
        ASSERT_TRUE(w->mnu_File_SaveAs_Click());
        EXPECT_EQ(memory_.filePath, scratch(c.written));
        const QByteArray bytes = readBytes(scratch(c.written));
        EXPECT_EQ(bytes.startsWith("Velmoran Equipment List"), !c.text);
        // Three line ends for three rows: the blank row in the middle has a line of its own.
        EXPECT_EQ(c.text ? bytes.count('\n') : 0, c.text ? 3 : 0);
        w->mnu_Exit_Click(1);
    }
}

TEST_F(UserSystemListTest, NoToBothDelimiterQuestionsReadsAndWritesNothing) {
    const QString path = scratch("list.txt");
    ASSERT_TRUE(writeBytes(path, "kept\r\n"));
    auto w = open();
    // Set by hand to show that a save which wrote nothing does not clear the mark.
    w->SS->setChangeMade(true);
    ui_->fileAnswers.push_back(path);
    ui_->answers = {MsgAnswer::No, MsgAnswer::No};
    EXPECT_FALSE(w->mnu_File_SaveAs_Click());
    EXPECT_EQ(messages().back(), "File must be either tab- or comma-delimited.");
    EXPECT_EQ(readBytes(path), "kept\r\n");
    EXPECT_TRUE(w->SS->ChangeMade());

    // With the mark still set, the open would first ask about saving, and the queued answers would
    // go to the wrong question.
    w->SS->setChangeMade(false);
    ui_->prompts.clear();
    ui_->fileAnswers.push_back(path);
    ui_->answers = {MsgAnswer::No, MsgAnswer::No};
    EXPECT_FALSE(w->mnu_File_Open_Click());
    // Two delimiter questions and the refusal; the file dialog is not among the messages.
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[2], "File must be either tab- or comma-delimited.");
    EXPECT_EQ(w->SS->cellText(1, 2), "Fluke");
    w->mnu_Exit_Click(1);
}

// Column 11, "Lower Range Limit", is the one the older layout lacks. It stays empty and the
// columns from there on move up by one, so the last of the older 24 lands in column 25.
TEST_F(UserSystemListTest, AListOfTheOlderLayoutOpensInTheCurrentColumns) {
    auto w = open();
    ui_->fileAnswers.push_back(fixturePath("/equipment/older_24_columns.txt"));
    ui_->answers = {MsgAnswer::Yes};
    ASSERT_TRUE(w->mnu_File_Open_Click());
    EXPECT_EQ(w->SS->cellText(1, 11), "");
    EXPECT_EQ(w->SS->cellText(1, 12), "20");
    EXPECT_EQ(w->SS->cellText(1, 25), "Y");
    EXPECT_EQ(w->SS->cellText(3, 2), "");  // the list before is gone
    EXPECT_EQ(w->SS->colHeaderText(11), "Lower Range Limit");
    w->mnu_Exit_Click(1);
}

// A file without tabs, read as tab-delimited, would put whole lines into column 1. The second
// question warns of this: No leaves grid and remembered path alone, Yes reads the file just so.
TEST_F(UserSystemListTest, ACommaFileOpenedAsTabDelimitedIsReadOnlyWhenAccepted) {
    const QString path = scratch("comma.txt");
    ASSERT_TRUE(writeBytes(path, "x1,Fluke,8508A\r\n"));
    auto w = open();
    ui_->fileAnswers.push_back(path);
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::No};
    EXPECT_FALSE(w->mnu_File_Open_Click());
    EXPECT_TRUE(messages().back().contains("No tab was found in the file comma.txt"));
    EXPECT_EQ(w->SS->cellText(1, 2), "Fluke");
    EXPECT_TRUE(memory_.filePath.isEmpty());

    ui_->fileAnswers.push_back(path);
    ui_->answers = {MsgAnswer::Yes, MsgAnswer::Yes};
    EXPECT_TRUE(w->mnu_File_Open_Click());
    EXPECT_EQ(w->SS->cellText(1, 1), "x1,Fluke,8508A");
    EXPECT_EQ(w->SS->cellText(1, 2), "");
    w->mnu_Exit_Click(1);
}

TEST_F(UserSystemListTest, OkAndSelectOfferToUpdateTheListFile) {
    for (int index : {0, 2}) {
        SCOPED_TRACE(index);
        const QString path = scratch(QStringLiteral("list%1.eqp").arg(index));
        memory_.filePath = path;
        auto w = open();
        const QString maker = QStringLiteral("Agilent %1").arg(index);
        type(*w, 2, 2, maker);
        ui_->prompts.clear();
        ui_->answers = {MsgAnswer::Yes};
        w->mnu_Exit_Click(index);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text, "Data have changed.  Update File?");
        EXPECT_EQ(ui_->prompts[0].title, "Update Equipment List File");
        EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::YesNoCancel);
        EXPECT_EQ(session.ListFormsOpen[1], 0);
        // The file is read back without the window, to check what is on disk. Its rows count from
        // 0, so rows[1][1] is the cell typed at row 2, column 2.
        const EquipmentFileRead read = readEquipmentFile(path, EquipmentFileFormat::List, QChar());
        ASSERT_TRUE(read.refusal.isEmpty()) << read.refusal.toStdString();
        EXPECT_EQ(read.rows[1][1], maker);
        EXPECT_TRUE(session.AnalysisChanged);
    }
    // Without changes nothing is asked.
    auto w = open();
    ui_->prompts.clear();
    // The path from the loop is still remembered, so the missing question comes from the missing
    // changes.
    w->mnu_Exit_Click(0);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(UserSystemListTest, OpenOverChangesAsksFirstAndItsCancelSetsErrorFlag) {
    auto w = open();
    type(*w, 1, 3, "8508A");
    session.ErrorFlag = false;
    ui_->answers = {MsgAnswer::Cancel};
    // Cancel ends the open before the file dialog appears; ErrorFlag tells the rest of the program
    // that it was given up.
    EXPECT_FALSE(w->mnu_File_Open_Click());
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Save changes to error source list?");
    EXPECT_EQ(ui_->prompts[0].title, kProgramTitle);
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::None);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_TRUE(ui_->fileRequests.empty());
    EXPECT_EQ(w->SS->cellText(1, 3), "8508A");
    // Without changes the dialog comes at once.
    w->SS->setChangeMade(false);
    ui_->prompts.clear();
    w->mnu_File_Open_Click();
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    EXPECT_EQ(ui_->fileRequests[0].title, "Open Equipment List");
    EXPECT_EQ(ui_->fileRequests[0].fileName, "*.eqp");
    EXPECT_TRUE(messages().empty());
    w->mnu_Exit_Click(1);
}

TEST_F(UserSystemListTest, BadFilesEndInOneMessageAndChangeNothing) {
    const QString list = scratch("kept.eqp");
    // The damaged variants are derived from this good file, so that each refusal comes from the
    // one spot that was altered.
    ASSERT_TRUE(writeEquipmentFile(list, EquipmentFileFormat::List, QChar(), {row({{1, "x1"}})}));
    const QByteArray good = readBytes(list);
    struct Case {
        const char* name;
        QByteArray bytes;
        std::deque<MsgAnswer> answers;
    } cases[] = {
        {"other.eqp", "ZVK Grid File\r\n1\r\n", {}},
        {"newer.eqp", QByteArray(good).replace("\r\n1\r\n", "\r\n7\r\n"), {}},
        {"short.eqp", good.left(good.size() - 10), {}},
        {"binary.txt", QByteArray("PK\x03\x04\0\0\x14\0", 8), {MsgAnswer::Yes}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = scratch(c.name);
        ASSERT_TRUE(writeBytes(path, c.bytes));
        memory_.filePath = list;
        auto w = open();
        // Taken after loading, as a refused file must leave the whole grid as it was and not a
        // partly filled one.
        const EquipmentRows before = w->gridRows();
        ui_->prompts.clear();
        ui_->fileAnswers.push_back(path);
        ui_->answers = c.answers;
        EXPECT_FALSE(w->mnu_File_Open_Click());
        const std::vector<QString> texts = messages();
        // The delimiter question, where there is one, plus a single refusal. The binary case is
        // the one that gets the question, because its name ends in .txt.
        ASSERT_EQ(texts.size(), c.answers.size() + 1);
        EXPECT_TRUE(texts.back().contains(c.name)) << texts.back().toStdString();
        EXPECT_EQ(w->gridRows(), before);
        EXPECT_EQ(memory_.filePath, list);
        EXPECT_EQ(readBytes(path), c.bytes);
        // A later OK writes the list as it stands, not an emptied one.
        w->mnu_Exit_Click(0);
        expectListAsLoaded();
    }
}

// Every row gets one text, in a column that moves on with the row number: row 1 uses column 2, row
// 24 column 25, row 25 column 1. A dropped row or a shifted column would thus change the
// comparison.
TEST_F(UserSystemListTest, OurListFileRoundTripsThroughTheWindow) {
    auto w = open();
    for (int r = 1; r <= kEquipmentRows; ++r)
        w->SS->setCellText(r, 1 + r % kEquipmentColumns, QStringLiteral("cell %1").arg(r));
    const EquipmentRows rows = w->gridRows();
    ui_->fileAnswers.push_back(scratch("full.eqp"));
    ASSERT_TRUE(w->mnu_File_SaveAs_Click());
    auto other = open();
    ui_->fileAnswers.push_back(scratch("full.eqp"));
    ASSERT_TRUE(other->mnu_File_Open_Click());
    EXPECT_EQ(other->gridRows(), rows);
    EXPECT_FALSE(other->SS->ChangeMade());
    other->mnu_Exit_Click(0);
    EXPECT_EQ(analysis.mainTable.EquipmentListCount[0], kEquipmentRows);
    w->mnu_Exit_Click(1);
}

// The file has 620 lines and the grid 500 rows, so the message has to name the 120 left over; the
// user would otherwise not know that the list is incomplete.
TEST_F(UserSystemListTest, LinesBeyondTheListAreLeftOutAndTold) {
    QByteArray bytes;
    for (int i = 1; i <= 620; ++i)
        bytes += "x" + QByteArray::number(i) + "\tmaker\r\n";
    ASSERT_TRUE(writeBytes(scratch("long.txt"), bytes));
    auto w = open();
    ui_->fileAnswers.push_back(scratch("long.txt"));
    ui_->answers = {MsgAnswer::Yes};
    ASSERT_TRUE(w->mnu_File_Open_Click());
    EXPECT_EQ(w->SS->cellText(500, 1), "x500");
    EXPECT_EQ(w->listedRows(), kEquipmentRows);
    EXPECT_TRUE(messages().back().contains("120 more lines")) << messages().back().toStdString();
    w->mnu_Exit_Click(1);
}

TEST_F(UserSystemListTest, AFailedSaveIsToldAndKeepsTheChangedMark) {
    const QString path = scratch("list.eqp");
    ASSERT_TRUE(writeBytes(path, "before"));
    memory_.filePath = path;
    auto w = open();
    type(*w, 1, 2, "Agilent");
    // Makes the write fail from here on. The old content must still be there afterwards, so a save
    // may not empty the file before the new one is complete.
    setSaveFailureHook([](const QString&) { return true; });
    ui_->prompts.clear();
    EXPECT_FALSE(w->mnu_File_Save_Click());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "File Write Error");
    EXPECT_TRUE(w->SS->ChangeMade());
    EXPECT_EQ(readBytes(path), "before");
    // OK with Yes to the update stays open: nothing is lost.
    ui_->answers = {MsgAnswer::Yes};
    w->mnu_Exit_Click(0);
    // The update was wanted and failed, so the window is still open and the analysis has not been
    // written.
    EXPECT_EQ(session.ListFormsOpen[1], -1);
    expectListAsLoaded();
    // Removed before the window closes, so that the exit does not meet the failure again.
    setSaveFailureHook({});
    w->mnu_Exit_Click(1);
}

// ---- printing ----

TEST_F(UserSystemListTest, ThePrintedListRunsOverPagesWithoutLosingARow) {
    auto w = open();
    for (int r = 1; r <= 40; ++r) {
        // The two-digit numbers keep the count below exact: "Quantity 1" would also be found in
        // "Quantity 10", whereas "Quantity 01" is unique.
        w->SS->setCellText(r, 1, QStringLiteral("Quantity %1").arg(r, 2, 10, QLatin1Char('0')));
        w->SS->setCellText(r, 2, QStringLiteral("Maker %1").arg(r));
        // Texts as long as they come, each over two lines of its column.
        w->SS->setCellText(r, 4, "Long scale reference multimeter");
        w->SS->setCellText(r, 5, "DC Voltage");
        w->SS->setCellText(r, 6, "20 V range, front");
    }
    QString pdfText;
    int pages = 0;
    setPreviewHandler([&](const ReportDocument& doc) {
        const RenderedPdf pdf = renderAndReadPdf(doc, scratch("list.pdf"), "equipment-list");
        // An assertion in the handler leaves the handler and not the test; pages then stays 0 and
        // the assertion after the preview stops the test.
        ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        pdfText = pdf.text;
        pages = pdf.pages;
    });
    w->mnu_PrintList_Click(2);
    ASSERT_GE(pages, 2);
    EXPECT_EQ(pdfText.count("Equipment Used Listing:"), 1);
    // Page one has the plain heading and the others the continued one. The colon keeps the two
    // counts apart, as the shorter text does not occur in the longer.
    EXPECT_EQ(pdfText.count("Equipment Used Listing (cont.):"), pages - 1);
    EXPECT_TRUE(pdfText.contains("User Defined Error Sources"));
    // The text has a form feed between pages, so entry 1 is the second page, where the column
    // titles have to be repeated.
    const QStringList pageTexts = pdfText.split(QLatin1Char('\f'));
    EXPECT_TRUE(pageTexts[1].contains("Manufacturer"));
    for (int r = 1; r <= 40; ++r)
        EXPECT_EQ(pdfText.count(QStringLiteral("Quantity %1").arg(r, 2, 10, QLatin1Char('0'))), 1)
            << r;
    // The analysis's count is not the grid's until OK.
    EXPECT_EQ(analysis.mainTable.EquipmentListCount, countBefore_);

    QStringList docs;
    setReportPrinterHandler([&] { return std::make_unique<RecordingPrinter>(3, docs); });
    w->mnu_PrintList_Click(1);
    // The printer stands for three copies, and each has to run through to the last row.
    ASSERT_EQ(docs.size(), 3);
    for (const QString& d : docs)
        EXPECT_TRUE(d.contains("Quantity 40"));
    w->mnu_Exit_Click(1);
}

TEST_F(UserSystemListTest, AnEmptyListPrintsItsHeadingsOnly) {
    analysis.mainTable.EquipmentListCount = {0, -1};
    analysis.mainTable.EquipmentList.erase();
    auto w = open();
    QString text, header;
    int pages = 0;
    setPreviewHandler([&](const ReportDocument& doc) {
        text = doc.plainText();
        header = doc.pageHeader(1);
        pages = doc.pageCount();
    });
    w->mnu_PrintList_Click(2);
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(header.contains("Measuring System Components")) << header.toStdString();
    EXPECT_TRUE(text.contains("Equipment Used Listing:"));
    EXPECT_TRUE(text.contains("Qualifier 2"));
    // Skips the 11 characters of "Qualifier 2" itself. A word of three or more characters after it
    // would be cell text that an empty list cannot have.
    const QString afterHead = text.mid(text.indexOf("Qualifier 2") + 11).trimmed();
    EXPECT_FALSE(afterHead.contains(QRegularExpression("\\w{3}"))) << afterHead.toStdString();
    w->mnu_Exit_Click(1);
}

// ---- the window ----

TEST_F(UserSystemListTest, TheWindowShowsWholeWithFortyRows) {
    EquipmentRows rows;
    for (int r = 1; r <= 40; ++r)
        rows << row({{1, QStringLiteral("x%1").arg(r)},
                     {2, "Fluke"},
                     {3, "8508A"},
                     {4, "Reference multimeter"},
                     {8, "Electrical"},
                     {25, "Y"}});
    storeList(rows);
    auto w = open();
    w->show();
    // Lets the pending layout and paint events run before the picture is taken.
    QApplication::processEvents();
    const QImage shot = w->grab().toImage();
    saveScreenshot(shot, "UserSystemList.png");
    expectShowsWindow(*w, shot);
    EXPECT_EQ(w->windowTitle(), "Equipment Used List");
    EXPECT_LE(w->frameGeometry().width(), 1280);
    EXPECT_LE(w->frameGeometry().height(), 800);
    // The columns scroll inside the grid; the first five show whole.
    EXPECT_TRUE(w->SS->horizontalScrollBar()->maximum() > 0);
    int five = 0;
    // The sum of the widths is compared with the viewport and not with the window, because the row
    // numbers and the frame take space of their own.
    for (int c = 1; c <= 5; ++c)
        five += w->SS->ColWidth(c);
    EXPECT_LE(five, w->SS->viewport()->width());
    // Every title can be read whole.
    const QFontMetrics fm(w->SS->horizontalHeader()->font());
    for (int c = 1; c <= kEquipmentColumns; ++c)
        EXPECT_GE(w->SS->ColWidth(c), fm.horizontalAdvance(w->SS->colHeaderText(c))) << c;
    w->mnu_Exit_Click(1);
}

}  // namespace

#include <QComboBox>

namespace {

// A click on a list cell of the shown window opens its list editor at once:
// the root variables for "Measured Quantity", the areas for "Meas. Area".
TEST_F(UserSystemListTest, AClickOnAListCellShowsItsDropDown) {
    auto w = open();
    w->show();
    QApplication::processEvents();
    const struct {
        int column;
        QStringList items;
    } cases[] = {{1, {"x1", "x2"}}, {25, {"N", "Y"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // The model counts from 0, so this is the second row, the blank one: the lists must open
        // without any text in the cell.
        const QModelIndex cell = w->SS->model()->index(1, c.column - 1);
        w->SS->setCurrentIndex(cell);
        emit w->SS->cellClicked(1, c.column - 1);
        QApplication::processEvents();
        auto* list = qobject_cast<QComboBox*>(QApplication::focusWidget());
        // Nothing was focused by the test itself, so a combo box with the focus is the opened
        // editor. The loop below needs it to exist.
        ASSERT_NE(list, nullptr);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i);
        EXPECT_EQ(items, c.items);
        // Moving to another cell closes the editor, so the next case cannot find the old one still
        // focused.
        w->SS->setCurrentIndex(w->SS->model()->index(5, 5));
        QApplication::processEvents();
    }
    // Another column stays a plain cell.
    emit w->SS->cellClicked(1, 1);
    QApplication::processEvents();
    EXPECT_EQ(qobject_cast<QComboBox*>(QApplication::focusWidget()), nullptr);
    w->mnu_Exit_Click(1);
}

}  // namespace
