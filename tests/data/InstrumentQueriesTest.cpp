// The instrument database's queries, sort keys and finders.
#include <gtest/gtest.h>

#include <QFile>

#include "data/InstrumentDatabase.h"
#include "data/InstrumentQueries.h"
#include "data/RecordSet.h"
#include "model/State.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

namespace {

// Runs the instrument database's queries and finders on a loaded fixture and checks which rows
// come, in what order, and what the user is told. A query takes the path, the open flag and the
// sort key from the session and settings, fills a RecordSet, and reports through ErrorFlag and the
// prompts; a finder then moves that set's current row. Rows are compared by their keys, so {4, 1,
// 11} fixes content and order together. Several tests pass one set through many calls, because
// what a refused or failed query leaves in it matters as much as what a good one brings.
QList<qint32> keys(const RecordSet& set) {
    QList<qint32> out;
    for (int i = 0; i < set.recordCount(); ++i)
        out << set.keyAt(i);
    return out;
}

class InstrumentQueriesTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        ShellTest::SetUp();
        path_ = scratch("instruments.mdb");
        QString error;
        // The file is built anew for each test, so a test may add rows or point the settings
        // elsewhere without touching the others.
        ASSERT_TRUE(runFixtureStatements(path_, fixtureStatements("instruments_load.sql"), &error))
            << error.toStdString();
        settings.InstrumentDatabasePath = path_;
        session.InstrumentDbOpen = true;
        settings.ItemSortKey = "Control Number";
        settings.ParameterSortKey = "Parameter Name";
    }
    // The set must have a current row: currentRow() is passed on unchecked and is -1 for an empty
    // set.
    qint32 currentKey(const RecordSet& set) const { return set.keyAt(set.currentRow()); }
    QString path_;
};

TEST_F(InstrumentQueriesTest, TheParametersOfAnItemComeInTheConfiguredOrder) {
    RecordSet set;
    // An empty key is replaced by the default, and the replacement is written back to the
    // settings, where the check below finds it.
    settings.ParameterSortKey = "";
    QueryParametersOfItem(instrumentDbStateOf(session, settings), set, 1);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(settings.ParameterSortKey, "Parameter Name");
    EXPECT_EQ(keys(set), (QList<qint32>{4, 1, 11}));  // AC, DC, Operator's
    EXPECT_EQ(set.currentRow(), 0);
    EXPECT_EQ(set.table(), "Parameters");
    EXPECT_EQ(set.columnCount(), 62);
    EXPECT_EQ(set.headerData(8, Qt::Horizontal).toString(), "Parameter Name");

    settings.ParameterSortKey = "Nominal Value";
    QueryParametersOfItem(instrumentDbStateOf(session, settings), set, 1);
    EXPECT_EQ(keys(set), (QList<qint32>{4, 1, 11}));  // 1, 10, 100
    settings.ParameterSortKey = "parameter name";     // the field, in any letter case
    QueryParametersOfItem(instrumentDbStateOf(session, settings), set, 1);
    EXPECT_EQ(keys(set), (QList<qint32>{4, 1, 11}));

    // A key that names no field never reaches the statement.
    for (const char* key : {"Nominal Value] DESC; --", "x]", "Parameter Name;"}) {
        // A field name cannot be bound as a value and has to stand in the statement's text, so it
        // must first match a known field. A key that matches none falls back to the default order,
        // with neither ErrorFlag nor a message.
        settings.ParameterSortKey = key;
        QueryParametersOfItem(instrumentDbStateOf(session, settings), set, 1);
        EXPECT_FALSE(session.ErrorFlag) << key;
        EXPECT_EQ(keys(set), (QList<qint32>{4, 1, 11})) << key;
    }
    // The fallback depends on the table: the control number for instruments, the parameter name
    // for parameters. The index column closes the clause, so rows with equal sort values still
    // come in a fixed order.
    EXPECT_EQ(sortClause("Instruments", "Robert'); DROP TABLE [Instruments]"),
              "ORDER BY [Control Number] COLLATE VELMORAN_NOCASE, [Item Index]");
    // The blank and the slash belong to a real field name, so this key is accepted and put in
    // brackets.
    EXPECT_EQ(sortClause("Parameters", "Cal /Test Interval"),
              "ORDER BY [Cal /Test Interval] COLLATE VELMORAN_NOCASE, [Parameter Index]");
    EXPECT_TRUE(ui_->prompts.empty());

    // No item: an empty list, told by ErrorFlag only.
    QueryParametersOfItem(instrumentDbStateOf(session, settings), set, -1);
    EXPECT_TRUE(session.ErrorFlag);
    // The set is emptied here, so the parameters of the item before cannot be taken for those of
    // no item.
    EXPECT_EQ(set.recordCount(), 0);
    EXPECT_EQ(set.currentRow(), -1);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(InstrumentQueriesTest, NothingRunsWhileNoDatabaseIsOpen) {
    RecordSet set;
    // Filled while the database is open, so that the list has something to lose in the calls that
    // follow.
    QueryParametersOfItem(instrumentDbStateOf(session, settings), set, 1);
    session.InstrumentDbOpen = false;
    // Raised by hand, so that the check after the call proves the flag was cleared although no
    // query ran.
    session.ErrorFlag = true;
    QueryParametersOfItem(instrumentDbStateOf(session, settings), set, 11);
    EXPECT_FALSE(session.ErrorFlag);
    // With the database open, these three calls would give {8, 7}, {6, 1} and {5}, as the other
    // tests show. Finding {4, 1, 11} afterwards therefore means that none of them ran.
    QueryItemParameters(instrumentDbStateOf(session, settings), set, "Fluke", "5720A");
    QueryReferenceStandards(instrumentDbStateOf(session, settings), set);
    QueryUniqueParameters(instrumentDbStateOf(session, settings), set, "Fluke", "5720A", "",
                          "C-02");
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(keys(set), (QList<qint32>{4, 1, 11}));
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(InstrumentQueriesTest, UniqueParametersCarryTheItemsWholeIdentification) {
    RecordSet set;
    QueryParametersOfItem(instrumentDbStateOf(session, settings), set, 1);
    // Neither serial nor control number: nothing runs, the list stays.
    QueryUniqueParameters(instrumentDbStateOf(session, settings), set, "Fluke", "8508A", "", "");
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(keys(set), (QList<qint32>{4, 1, 11}));
    EXPECT_TRUE(ui_->prompts.empty());

    // A control number and no serial number: the rows without one.
    QueryUniqueParameters(instrumentDbStateOf(session, settings), set, "Fluke", "5720A", "",
                          "C-02");
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(keys(set), (QList<qint32>{5}));
    // Values match whatever their letter case, and a double quote is a character.
    QueryUniqueParameters(instrumentDbStateOf(session, settings), set, "say \"hi\" inc", "Q1", "",
                          "C-01");
    EXPECT_EQ(keys(set), (QList<qint32>{10}));
    // With both numbers given, the query brings the same three rows as asking for item 1 by its
    // index.
    QueryUniqueParameters(instrumentDbStateOf(session, settings), set, "Fluke", "8508A", "S1",
                          "C-17");
    EXPECT_EQ(keys(set), (QList<qint32>{4, 1, 11}));
    EXPECT_TRUE(ui_->prompts.empty());

    // The same control number found key 5 when no serial number was given; adding S1 leaves no
    // row. The identification is complete this time, so the query runs, the list is emptied and
    // the user is told, unlike the call with neither number.
    QueryUniqueParameters(instrumentDbStateOf(session, settings), set, "Fluke", "5720A", "S1",
                          "C-02");
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(set.recordCount(), 0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              "No unique parameters can be found in the database for the selected item.");
    EXPECT_EQ(ui_->prompts[0].title, "No Parameters Found");
}

TEST_F(InstrumentQueriesTest, DefaultParametersHaveNeitherSerialNorControlNumber) {
    RecordSet set;
    QueryItemParameters(instrumentDbStateOf(session, settings), set, "Fluke", "5720A");
    EXPECT_FALSE(session.ErrorFlag);
    // Null and the empty text alike; never a row with either number.
    EXPECT_EQ(keys(set), (QList<qint32>{8, 7}));  // "Default Empty", "Default Null"
    QueryItemParameters(instrumentDbStateOf(session, settings), set, "Fluke", "8508A");
    // This model has parameters, but those found for it carry both numbers, so no defaults are
    // left. That is reported by ErrorFlag alone, whereas the query for unique parameters also
    // shows a message.
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(set.recordCount(), 0);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(InstrumentQueriesTest, ReferenceStandardsComeInControlNumberOrder) {
    RecordSet set;
    // The configured item order is set to another field to show that this query does not follow
    // it.
    settings.ItemSortKey = "Manufacturer";
    QueryReferenceStandards(instrumentDbStateOf(session, settings), set);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_EQ(keys(set), (QList<qint32>{6, 1}));  // C-01, C-17
    EXPECT_EQ(set.table(), "Instruments");
    EXPECT_TRUE(ui_->prompts.empty());

    // Only the path in the settings changes. The state is built anew for each call, so the next
    // query already reads the new file, which holds no standards.
    settings.InstrumentDatabasePath = scratch("empty.mdb");
    ASSERT_TRUE(createInstrumentDatabaseFile(settings.InstrumentDatabasePath).ok());
    QueryReferenceStandards(instrumentDbStateOf(session, settings), set);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(set.recordCount(), 0);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "No standards can be found in the database.");
    EXPECT_EQ(ui_->prompts[0].title, "No Standards Found");
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Information);
}

TEST_F(InstrumentQueriesTest, ADatabaseThatCannotBeReadIsToldAndTheListStays) {
    RecordSet set;
    // This list must survive each failure below.
    QueryParametersOfItem(instrumentDbStateOf(session, settings), set, 1);
    const QString damaged = scratch("damaged.mdb");
    {
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The file has content, but it does not begin as a database does, so it counts as damaged
        // and not as empty.
        f.write(QByteArray(4096, 'x'));
    }
    struct Case {
        QString path;
        const char* title;
    } cases[] = {
        {damaged, "Database Damaged"}, {path_, "Database In Use"}, {scratch("missing.mdb"), ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // The lock is taken and released in each pass, but it concerns only the case that reads
        // path_; the other two read different files.
        LockedDatabase lock(path_);
        if (c.path == path_) {
            ASSERT_TRUE(lock.locked());
        }
        ui_->prompts.clear();
        settings.InstrumentDatabasePath = c.path;
        // Asks for another item than the one in the set, so an unchanged list cannot be the result
        // of a successful read.
        QueryParametersOfItem(instrumentDbStateOf(session, settings), set, 11);
        EXPECT_TRUE(session.ErrorFlag);
        EXPECT_EQ(keys(set), (QList<qint32>{4, 1, 11}));
        // A locked file is also told once that it could not be upgraded.
        ASSERT_FALSE(ui_->prompts.empty());
        // The missing file has no title in the table, and its message is recognised by the text.
        if (*c.title)
            EXPECT_EQ(ui_->prompts.back().title, c.title);
        else
            EXPECT_EQ(ui_->prompts.back().text, "Database not opened yet.");
    }
}

TEST_F(InstrumentQueriesTest, TheItemFinderFollowsTheChainOfGivenValues) {
    RecordSet set;
    QueryInstrumentItems(instrumentDbStateOf(session, settings), set);
    // The cases depend on positions in this list. Key 1 stands at row 4 and key 7 at row 5, so a
    // search for C-17 with S2 meets key 1 first, finds S1 there and goes on to key 7.
    ASSERT_EQ(keys(set), (QList<qint32>{2, 3, 6, 4, 1, 7, 8, 5, 9}));
    struct Case {
        const char* name;
        const char *manufacturer, *model, *serial, *control;
        // Both are record keys and not row numbers, so the start has to be turned into a row
        // before it is set.
        qint32 start, expected;
    } cases[] = {
        {"four empty values stay", "", "", "", "", 5, 5},
        {"control number, then the serial number on a later row", "", "", "S2", "C-17", 2, 7},
        {"a first row that matches ends there", "Fluke", "8508A", "S1", "C-17", 2, 1},
        {"letter case counts in the row's comparison", "Fluke", "8508A", "S2", "C-20", 2, 9},
        {"only a model number", "", "34401A", "", "", 2, 5},
        {"no row: where it was", "", "", "", "C-77", 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set.setCurrentRow(set.rowOfKey(c.start));
        FindInstrumentItem(set, c.manufacturer, c.model, c.serial, c.control);
        // In the cases with four empty values or no matching row, the expected key equals the
        // start, which shows that a search without a result does not move the set.
        EXPECT_EQ(currentKey(set), c.expected);
    }
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(InstrumentQueriesTest, TheParameterFinderLandsOnTheParameterOrComesBack) {
    RecordSet set;
    QueryParametersOfItem(instrumentDbStateOf(session, settings), set,
                          1);  // 4 AC, 1 DC, 11 Operator's
    // An empty qualifier meets Null and the empty text alike.
    FindInstrumentParameter(instrumentDbStateOf(session, settings), set, "Fluke", "8508A", "S1",
                            "C-17", "AC Voltage", "1 V range", "");
    EXPECT_EQ(currentKey(set), 4);
    FindInstrumentParameter(instrumentDbStateOf(session, settings), set, "Fluke", "8508A", "S1",
                            "C-17", "DC Voltage", "10 V range", "");
    EXPECT_EQ(currentKey(set), 1);
    // The apostrophe is part of the name and must not end a quoted text within the search.
    FindInstrumentParameter(instrumentDbStateOf(session, settings), set, "Fluke", "8508A", "S1",
                            "C-17", "Operator's Range", "", "");
    EXPECT_EQ(currentKey(set), 11);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_TRUE(ui_->prompts.empty());

    // The item is missing: one warning, on the parameter's row.
    FindInstrumentParameter(instrumentDbStateOf(session, settings), set, "Nobody", "8508A", "S1",
                            "C-17", "DC Voltage", "10 V range", "");
    // A missing item does not stop the search: the parameter is still looked for in the list at
    // hand and made current.
    EXPECT_EQ(currentKey(set), 1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Item Not Found");
    EXPECT_EQ(ui_->prompts[0].text,
              "The Manufacturer/Model/Serial Number/Control Number combination could not be "
              "found in the database.");
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Exclamation);

    // Neither: both warnings, and back on the row current at the call, found
    // by its key after the refresh has moved it.
    ui_->prompts.clear();
    set.setCurrentRow(set.rowOfKey(11));
    // The new name sorts first, so the refreshed order is 30, 4, 1, 11 and key 11 moves from row 2
    // to row 3. Going back by row number would land on key 1.
    ASSERT_TRUE(runFixtureStatements(
        path_, {"INSERT INTO [Parameters] ([Parameter Index], [Item Index], [Parameter Name]) "
                "VALUES (30, 1, 'AAA first')"}));
    FindInstrumentParameter(instrumentDbStateOf(session, settings), set, "Nobody", "", "", "",
                            "Nothing", "", "");
    // No query is called in between, so the fourth row shows that the finder refreshes the set
    // itself.
    EXPECT_EQ(set.recordCount(), 4);
    EXPECT_EQ(currentKey(set), 11);
    EXPECT_EQ(set.currentRow(), 3);
    ASSERT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(ui_->prompts[0].title, "Item Not Found");
    EXPECT_EQ(ui_->prompts[1].title, "Parameter Not Found");
    EXPECT_EQ(ui_->prompts[1].text,
              "The Parameter Name/Qualifier 1/Qualifier 2 combination could not be found in the "
              "database.");
    // A search that finds nothing is told by its warnings; ErrorFlag is kept for the case where
    // there is no list to search.
    EXPECT_FALSE(session.ErrorFlag);

    // Nothing to search: ErrorFlag, no warning.
    ui_->prompts.clear();
    // No parameters belong to this item, so the set is empty when the finder is called.
    QueryParametersOfItem(instrumentDbStateOf(session, settings), set, 999);
    FindInstrumentParameter(instrumentDbStateOf(session, settings), set, "Fluke", "", "", "",
                            "DC Voltage", "", "");
    EXPECT_TRUE(session.ErrorFlag);
    session.InstrumentDbOpen = false;
    // With the database closed this call leaves the set empty and clears ErrorFlag, as an earlier
    // test shows. The flag checked at the end is therefore raised by the finder.
    QueryParametersOfItem(instrumentDbStateOf(session, settings), set, 1);
    FindInstrumentParameter(instrumentDbStateOf(session, settings), set, "Fluke", "", "", "",
                            "DC Voltage", "", "");
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_TRUE(ui_->prompts.empty());
}

}  // namespace
