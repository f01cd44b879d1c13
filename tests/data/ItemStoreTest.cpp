// The item store on small instrument databases built here: the look-up of an
// item by its identification, the copy of a model item's parameters, and
// add, update and delete, each whole or not at all. What a change left in the
// file is read back with plain SQL.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include "data/InstrumentDatabase.h"
#include "data/ItemStore.h"
#include "data/ItemWorksheetRows.h"
#include "model/Screens.h"
#include "model/State.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

// Values as their type and text in failure messages.
inline void PrintTo(const QVariant& v, std::ostream* os) {
    *os << (v.isNull() ? "Null" : v.typeName()) << ":" << v.toString().toStdString();
}

namespace {

// The rows equal cell by cell; the first cell that differs is named.
void expectSameRows(const QList<QVariantList>& a, const QList<QVariantList>& b) {
    // A failed ASSERT leaves only this helper, not the calling test, so the test goes on with its
    // later checks. The size check comes first because the loop indexes b with a's row numbers.
    ASSERT_EQ(a.size(), b.size());
    for (int r = 0; r < a.size(); ++r) {
        // Stops before a shorter row of b would be read past its end.
        ASSERT_EQ(a[r].size(), b[r].size()) << "row " << r;
        for (int c = 0; c < a[r].size(); ++c) {
            // Two Nulls pass even if the comparison tells them apart by their type. A Null against
            // a real value such as 6 is still reported, with row and column.
            EXPECT_TRUE(a[r][c] == b[r][c] || (a[r][c].isNull() && b[r][c].isNull()))
                << "row " << r << " column " << c << ": " << testing::PrintToString(a[r][c])
                << " and " << testing::PrintToString(b[r][c]);
        }
    }
}

// Fills the five boxes that identify an item and no others. A test that needs a description, dates
// or recall data sets those boxes on the returned entries afterwards. Passing QString() instead of
// "" gives a null string, which one of the cases below relies on.
ItemEntries entries(const QString& manufacturer, const QString& model, const QString& option,
                    const QString& serial, const QString& control) {
    ItemEntries e;
    e[kManufacturerBox] = manufacturer;
    e[kModelNumberBox] = model;
    e[kOptionBox] = option;
    e[kSerialNumberBox] = serial;
    e[kControlNumberBox] = control;
    return e;
}

// Gives each test its own fixture object and a newly created instrument database. Tests put rows
// in through run(), call the store function with path_, and read the result back through rows() or
// one(), so the check does not depend on the store's own look-up.
class ItemStoreTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Initialised from settings, so it must stay declared after it: members are set up in the
    // order of their declaration.
    NumberSettingsOf numbers_{settings};

protected:
    // The base set-up runs first, then the field definitions, then the file is created and opened
    // once. A fatal failure in here makes GoogleTest skip the test body, so no test runs on a
    // database that was not created.
    void SetUp() override {
        ShellTest::SetUp();
        DefineInstrumentFields();
        // The format for date boxes. UpdateItemRow receives it through settings and turns a box
        // text such as 28-May-2024 into the stored 2024-05-28.
        settings.DateFormatString = "dd-mmm-yyyy";
        path_ = scratch("items.mdb");
        ASSERT_TRUE(createInstrumentDatabaseFile(path_).ok());
        // In the current layout from the start, as the windows leave it.
        OpenInstrumentDatabase(path_);
        settings.InstrumentDatabasePath = path_;
    }
    // Runs statements that must succeed. The ASSERT ends only run(), so after a bad statement the
    // test itself continues with the failure already recorded.
    void run(const QStringList& statements) {
        QString error;
        ASSERT_TRUE(runFixtureStatements(path_, statements, &error)) << error.toStdString();
    }
    // Uses EXPECT because an ASSERT needs a function returning void. On an SQL error the failure
    // is recorded with the statement, and whatever the reader returned is handed on.
    QList<QVariantList> rows(const QString& sql) {
        QString error;
        const QList<QVariantList> out = fixtureRows(path_, sql, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString() << " in " << sql.toStdString();
        return out;
    }
    // First cell of the first row. A query without rows yields an invalid QVariant, whose toInt()
    // is 0, so a missing row does not crash the check that uses it.
    QVariant one(const QString& sql) {
        const QList<QVariantList> r = rows(sql);
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    // A model item (index 1: Fluke 8846A, empty option) with three parameters.
    void makeModel() {
        // The item has an empty serial number and a Null control number. Both count as "not set",
        // since the add test expects this item to serve as a model. The three parameters mix
        // values and Nulls, and parameter 10 also fills fields that the copy must leave out. The
        // doubled quote in 'Ohm''s Law' is SQL's way to write one apostrophe.
        run({"INSERT INTO Instruments ([Item Index], Manufacturer, [Model Number], Option, "
             "Description, [Serial Number], [Control Number]) VALUES (1, 'Fluke', '8846A', '', "
             "'Model of the DMM', '', NULL)",
             "INSERT INTO Parameters ([Parameter Index], [Item Index], Manufacturer, "
             "[Model Number], Option, Description, [Parameter Name], [Qualifier 1], "
             "[Measurement Area], [Nominal Value], [Nominal Units], [Offset Units], "
             "[Tolerance Category], [Spec Option], [Upper Fixed Offset], [Lower % of Reading], "
             "[Bias Offset], [Reliability Model], [Resolution Units Index], [Symmetric Specs], "
             "[Resolution Digits], [User 1], [Revision Date]) VALUES "
             "(10, 1, 'Fluke', '8846A', '', 'Model of the DMM', 'DC Voltage', '10 V', "
             "'Electrical', 10, 'V', 'mV', 'Two-Sided', 1, 0.5, 0.002, NULL, 'Exponential', 3, "
             "-1, 6, 'kept apart', '2001-02-03'),"
             "(11, 1, 'Fluke', '8846A', '', 'Model of the DMM', 'DC Voltage', '100 V', "
             "'Electrical', 100, 'V', 'V', 'SingleSidedUpper', 0, 0.05, 0.003, 0.01, NULL, 2, "
             "0, 5, NULL, NULL),"
             "(12, 1, 'Fluke', '8846A', '', 'Model of the DMM', 'Resistance', NULL, 'Ohm''s Law', "
             "1000, 'ohm', 'ohm', 'Two-Sided', 0, 1, NULL, NULL, 'Random Walk', NULL, NULL, NULL, "
             "NULL, NULL)"});
    }
    // Set in SetUp. The helpers and the store calls all work on this one file.
    QString path_;
};

TEST_F(ItemStoreTest, ANewInstrumentGetsItsModelsParametersAndTheModelKeepsItsOwn) {
    makeModel();
    // ORDER BY 1 sorts on the first selected column, so the reading before the addition and the
    // one after it can be compared row by row.
    const QString modelRows = "SELECT * FROM Parameters WHERE [Item Index] = 1 ORDER BY 1";
    const QList<QVariantList> before = rows(modelRows);
    // The serial number alone makes this an instrument; the control number stays empty. Make,
    // model and empty option equal those of item 1, which is what brings in its parameters.
    ItemEntries e = entries("Fluke", "8846A", "", "SN-77", "");
    e[kDescriptionBox] = "Bench DMM";
    // Deliberately another date than the day of the addition. Were the box used, 1990-01-01 would
    // turn up in the checks below instead of 2024-03-12.
    e[kRevisionDateBox] = "01-Jan-1990";
    // The day of the addition is given, so the run never straddles two days.
    const QDate added(2024, 3, 12);
    const ItemWriteResult w = AddItemRow(path_, e, added);
    ASSERT_TRUE(w.result.ok()) << w.result.description.toStdString();
    EXPECT_EQ(w.parametersCopied, 3);
    // The returned index has to be that of the row just added. Item 1 was the only one before, so
    // the new row holds the highest index.
    EXPECT_EQ(w.itemIndex, one("SELECT max([Item Index]) FROM Instruments").toInt());
    // Copying must neither move nor rewrite the source: the model's three rows still have index 1
    // and the same cells.
    expectSameRows(rows(modelRows), before);

    // Picks the copies by the new item's index. The numbers used on each row below are positions
    // in this select list, from 0 for Item Index to 22 for User 1, so a column added in the middle
    // shifts the checks after it.
    const QList<QVariantList> copies = rows(QStringLiteral(
        "SELECT [Item Index], Manufacturer, [Model Number], Option, [Serial Number], "
        "[Control Number], Description, [Revision Date], [Parameter Name], [Qualifier 1], "
        "[Measurement Area], [Nominal Value], [Offset Units], [Tolerance Category], [Spec Option], "
        "[Upper Fixed Offset], [Lower % of Reading], [Bias Offset], [Reliability Model], "
        "[Resolution Units Index], [Symmetric Specs], [Resolution Digits], [User 1] "
        "FROM Parameters WHERE [Item Index] = %1 ORDER BY [Parameter Index]")
                                                .arg(w.itemIndex));
    // Fatal, because the checks below read copies[0] to copies[2] directly.
    ASSERT_EQ(copies.size(), 3);
    const QVariantList first = copies[0];
    EXPECT_EQ(first[0].toInt(), w.itemIndex);
    EXPECT_EQ(first[1], "Fluke");
    EXPECT_EQ(first[2], "8846A");
    EXPECT_EQ(first[3], "");
    // The model's parameter rows were inserted without a serial number, so this text can only come
    // from the entries of the new item.
    EXPECT_EQ(first[4], "SN-77");
    EXPECT_EQ(first[5], "");
    // Every parameter row repeats its item's description.
    EXPECT_EQ(first[6], "Bench DMM");
    // The model's parameter 10 carries 2001-02-03. The copy gets the day of the addition instead,
    // in the year-month-day form in which dates are stored.
    EXPECT_EQ(first[7], "2024-03-12");
    EXPECT_EQ(first[8], "DC Voltage");
    EXPECT_EQ(first[9], "10 V");
    EXPECT_EQ(first[10], "Electrical");
    EXPECT_DOUBLE_EQ(first[11].toDouble(), 10.0);
    EXPECT_EQ(first[12], "mV");
    EXPECT_EQ(first[13], "Two-Sided");
    EXPECT_EQ(first[14].toInt(), 1);
    EXPECT_DOUBLE_EQ(first[15].toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(first[16].toDouble(), 0.002);
    // The model has no bias offset here. A copy that went through a plain number would have turned
    // this Null into 0, which is a different specification.
    EXPECT_TRUE(first[17].isNull());  // Null stays Null
    EXPECT_EQ(first[18], "Exponential");
    EXPECT_EQ(first[19].toInt(), 3);
    // Fields the copy does not set keep the table's defaults.
    EXPECT_TRUE(first[20].isNull());
    // Parameter 10 holds 6 resolution digits and the User 1 text 'kept apart'. Null in the copy
    // therefore shows that these fields are left out, not that the source was empty.
    EXPECT_TRUE(first[21].isNull());
    EXPECT_TRUE(first[22].isNull());
    // The copies keep the model's order: copies[1] comes from parameter 11 and copies[2] from
    // parameter 12.
    EXPECT_EQ(copies[1][13], "SingleSidedUpper");
    // The apostrophe arrives once, neither doubled nor cutting the text short.
    EXPECT_EQ(copies[2][10], "Ohm's Law");
    EXPECT_TRUE(copies[2][9].isNull());
    // The new item itself: the day of the addition whatever its box held.
    EXPECT_EQ(one(QStringLiteral("SELECT [Revision Date] FROM Instruments WHERE [Item Index] = %1")
                      .arg(w.itemIndex)),
              "2024-03-12");
}

// Runs one addition for each case against a database holding only that case's rows, and compares
// the reported number of copies with the rows found.
TEST_F(ItemStoreTest, OnlyAModelOfExactlyThatMakeModelAndOptionSuppliesParameters) {
    struct Case {
        const char* name;
        QStringList setup;
        ItemEntries added;
        int copied;
    };
    // Statement heads. Each case appends its own value list, in the column order given here:
    // index, manufacturer, model number, option, serial number, control number.
    const QString item =
        "INSERT INTO Instruments ([Item Index], Manufacturer, [Model Number], Option, "
        "[Serial Number], [Control Number]) VALUES ";
    const QString parameter =
        "INSERT INTO Parameters ([Item Index], [Parameter Name]) VALUES ";
    // In the apostrophe case the SQL literal 'O''''Neil' stores O''Neil as item 1 with two
    // parameters, and 'O''Neil' stores O'Neil as item 2 with one. A search text escaped twice
    // would find item 1 and copy 2; the expected count is 1. In the last case the serial number is
    // a single blank, which trims to nothing, so the new item is no instrument and gets no copies
    // although a matching model exists.
    const Case cases[] = {
        {"a Null option is no empty option",
         {item + "(1, 'Fluke', '8846A', NULL, NULL, NULL)", parameter + "(1, 'P')"},
         entries("Fluke", "8846A", "", "S", ""),
         0},
        {"a model with a serial number is no model",
         {item + "(1, 'Fluke', '8846A', '', 'S0', NULL)", parameter + "(1, 'P')"},
         entries("Fluke", "8846A", "", "S", ""),
         0},
        {"a model with a control number is no model",
         {item + "(1, 'Fluke', '8846A', '', '', 'C0')", parameter + "(1, 'P')"},
         entries("Fluke", "8846A", "", "", "C1"),
         0},
        {"another option",
         {item + "(1, 'Fluke', '8846A', 'opt', '', '')", parameter + "(1, 'P')"},
         entries("Fluke", "8846A", "", "S", ""),
         0},
        {"the first of two models",
         {item + "(1, 'Fluke', '8846A', 'opt', '', '')", item + "(2, 'Fluke', '8846A', 'opt', '', '')",
          parameter + "(1, 'First A')", parameter + "(1, 'First B')", parameter + "(2, 'Second')"},
         entries("Fluke", "8846A", "opt", "", "C1"),
         2},
        {"an apostrophe matches literally",
         // The same name with its apostrophe doubled comes first.
         {item + "(1, 'O''''Neil', 'ON-1''''x', '', '', '')", parameter + "(1, 'P')",
          parameter + "(1, 'P2')", item + "(2, 'O''Neil', 'ON-1''x', '', '', '')",
          parameter + "(2, 'Q')"},
         entries("O'Neil", "ON-1'x", "", "S", ""),
         1},
        {"boxes never typed in are empty texts",
         {item + "(1, 'Fluke', '8846A', '', '', '')", parameter + "(1, 'P')"},
         entries("Fluke", "8846A", QString(), "S", QString()),
         1},
        {"no serial or control number copies nothing",
         {item + "(1, 'Fluke', '8846A', '', '', '')", parameter + "(1, 'P')"},
         entries("Fluke", "8846A", "", " ", ""),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases use the item indexes 1 and 2 again, so rows left by the case before could
        // supply parameters to this one.
        run({"DELETE FROM Parameters", "DELETE FROM Instruments"});
        run(c.setup);
        const ItemWriteResult w = AddItemRow(path_, c.added, QDate(2024, 3, 12));
        ASSERT_TRUE(w.result.ok()) << w.result.description.toStdString();
        EXPECT_EQ(w.parametersCopied, c.copied);
        // Counts the copies in the table itself, so a wrong parametersCopied cannot hide a missing
        // or surplus row.
        const QList<QVariantList> copies =
            rows(QStringLiteral("SELECT [Parameter Name] FROM Parameters WHERE [Item Index] = %1 "
                                "ORDER BY [Parameter Index]")
                     .arg(w.itemIndex));
        EXPECT_EQ(copies.size(), c.copied);
        // The size is tested again because the EXPECT above does not stop the test, and copies[1]
        // must exist. Only the parameters of item 1 are expected, in their order; 'Second' belongs
        // to the other model.
        if (QString(c.name) == "the first of two models" && copies.size() == 2) {
            EXPECT_EQ(copies[0][0], "First A");
            EXPECT_EQ(copies[1][0], "First B");
        }
    }
}

TEST_F(ItemStoreTest, FindItemIndexTakesAnEmptyBoxForAnEmptyOrNullField) {
    // Item 4 has a Null option and control number, item 5 has empty texts there, item 6 has both
    // filled, and item 7 has an apostrophe in its manufacturer.
    run({"INSERT INTO Instruments ([Item Index], Manufacturer, [Model Number], Option, "
         "[Serial Number], [Control Number]) VALUES (4, 'Fluke', 'A', NULL, 'S1', NULL), "
         "(5, 'Fluke', 'A', '', 'S2', ''), (6, 'Fluke', 'A', 'opt', 'S3', 'C3'), "
         "(7, 'O''Neil', 'B', '', '', '')"});
    struct Case {
        ItemEntries e;
        qint32 index;
    };
    // An empty box matches Null as well as '', unlike the search for a model, where a Null option
    // does not count as empty. It is no wildcard either: S3 and C3 with an empty option give -1,
    // because item 6 has the option 'opt'. Blanks around an entry are ignored, so " Fluke " with a
    // blank option finds item 5.
    const Case cases[] = {{entries("Fluke", "A", "", "S1", ""), 4},
                          {entries("Fluke", "A", "", "S2", ""), 5},
                          {entries(" Fluke ", "A", " ", "S2", " "), 5},
                          {entries("Fluke", "A", "opt", "S3", "C3"), 6},
                          {entries("Fluke", "A", "opt", "S1", ""), -1},
                          {entries("Fluke", "A", "", "S3", "C3"), -1},
                          {entries("O'Neil", "B", "", "", ""), 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.e[kSerialNumberBox].toStdString());
        // Separates "no such item" from a failed search: the cases that return -1 must still
        // report success.
        UnitsDatabaseResult r;
        EXPECT_EQ(FindItemIndex(path_, c.e, &r), c.index);
        EXPECT_TRUE(r.ok());
    }
}

TEST_F(ItemStoreTest, UpdateRewritesTheItemAndOnlyTheIdentificationOfItsParameters) {
    // Parameter 2 belongs to item 1 by its index alone; its identification texts are unrelated
    // letters. The update can reach it only if it goes by Item Index and not by the old
    // manufacturer and model. Item 2 and parameter 3 are there to show that neighbours stay
    // untouched.
    run({"INSERT INTO Instruments ([Item Index], Manufacturer, [Model Number], Option, "
         "Description, [Serial Number], [Control Number], Building, [Recall Interval], "
         "[Reference Standard], [User 1], [Revision Date]) VALUES "
         "(1, 'Fluke', 'A', '', 'Old', 'S1', 'C1', 'North', 12, 0, 'mine', '2000-01-01'), "
         "(2, 'Other', 'B', '', 'Keep', 'S2', 'C2', 'South', 6, -1, NULL, '2000-01-01')",
         "INSERT INTO Parameters ([Parameter Index], [Item Index], Manufacturer, [Model Number], "
         "Option, Description, [Serial Number], [Control Number], [Parameter Name], "
         "[User 1], [User 4], [Revision Date]) VALUES "
         "(1, 1, 'Fluke', 'A', '', 'Old', 'S1', 'C1', 'P1', 'u1', 'u4', '1999-09-09'), "
         "(2, 1, 'x', 'y', 'z', 'w', 'v', 'u', 'P2', NULL, NULL, NULL), "
         "(3, 2, 'Other', 'B', '', 'Keep', 'S2', 'C2', 'P3', NULL, NULL, NULL)"});
    const QString other = "SELECT * FROM Parameters WHERE [Item Index] = 2";
    const QList<QVariantList> otherBefore = rows(other);
    const QList<QVariantList> itemTwo = rows("SELECT * FROM Instruments WHERE [Item Index] = 2");
    // The blanks around these entries must be gone from both tables after the update.
    ItemEntries e = entries(" Keysight ", "34401A ", " opt", "SN 9 ", "CN-9");
    e[kDescriptionBox] = " Multimeter ";
    e[11] = " East";
    // This box ends up in the Building column, as the row read back below shows.
    e[kRecallIntervalBox] = "abc";
    e[kIntervalUnitsBox] = "Months";
    e[kReferenceStandardBox] = "-1";
    e[kRevisionDateBox] = "28-May-2024";
    // Index 1 says which row to rewrite. The entries hold only the new identification, so the old
    // one is not needed to find the item.
    ASSERT_TRUE(UpdateItemRow(settings, path_, 1, e).ok());
    // The recall interval "abc" is no number and is stored as 0.0, replacing the 12 that was
    // there. User 1 keeps 'mine', for which the entries hold nothing.
    EXPECT_EQ(rows("SELECT Manufacturer, [Model Number], Option, Description, [Serial Number], "
                   "[Control Number], Building, [Recall Interval], [Recall Interval Units], "
                   "[Reference Standard], [User 1], [Revision Date] FROM Instruments WHERE "
                   "[Item Index] = 1")
                  .first(),
              (QVariantList{"Keysight", "34401A", "opt", "Multimeter", "SN 9", "CN-9", "East", 0.0,
                            "Months", -1, "mine", "2024-05-28"}));
    const QList<QVariantList> carried =
        rows("SELECT Manufacturer, [Model Number], Option, Description, [Serial Number], "
             "[Control Number], [Parameter Name], [User 1], [User 4], [Revision Date] "
             "FROM Parameters WHERE [Item Index] = 1 ORDER BY 1");
    ASSERT_EQ(carried.size(), 2);
    // The first six columns are the carried identification, and both rows must now agree in them,
    // including parameter 2 whose texts had nothing in common with the item.
    for (const QVariantList& r : carried) {
        EXPECT_EQ(r.mid(0, 6),
                  (QVariantList{"Keysight", "34401A", "opt", "Multimeter", "SN 9", "CN-9"}));
    }
    // A parameter's own fields survive. Its revision date in particular stays 1999-09-09 although
    // the item's date moved to 2024-05-28.
    const QList<QVariantList> own =
        rows("SELECT [Parameter Name], [User 1], [User 4], [Revision Date] FROM Parameters "
             "WHERE [Parameter Index] = 1");
    EXPECT_EQ(own.first(), (QVariantList{"P1", "u1", "u4", "1999-09-09"}));
    expectSameRows(rows(other), otherBefore);
    expectSameRows(rows("SELECT * FROM Instruments WHERE [Item Index] = 2"), itemTwo);

    // A date box that reads as no date keeps the stored date; an item without
    // parameters changes only its own row.
    const QList<QVariantList> parametersBefore = rows("SELECT * FROM Parameters ORDER BY 1");
    // Removes parameter 3, the only one of item 2, so the next update has no parameter rows to
    // carry to. The two rows of item 1 that remain are the baseline for the comparison.
    run({"DELETE FROM Parameters WHERE [Item Index] = 2"});
    const QList<QVariantList> left = rows("SELECT * FROM Parameters ORDER BY 1");
    ItemEntries f = entries("Other", "B2", "", "S2", "C2");
    f[kRevisionDateBox] = "soon";
    ASSERT_TRUE(UpdateItemRow(settings, path_, 2, f).ok());
    EXPECT_EQ(one("SELECT [Revision Date] FROM Instruments WHERE [Item Index] = 2"), "2000-01-01");
    EXPECT_EQ(one("SELECT [Model Number] FROM Instruments WHERE [Item Index] = 2"), "B2");
    expectSameRows(rows("SELECT * FROM Parameters ORDER BY 1"), left);
    // Three rows before and two after: the deletion did take away exactly one row, so the update
    // above really ran on an item without parameters.
    EXPECT_EQ(parametersBefore.size(), left.size() + 1);
}

TEST_F(ItemStoreTest, AddStoresTrimmedEntriesByTheSchemaAndTodaysDate) {
    // No serial number but a control number, and two boxes passed as null strings. The database
    // has no items yet, so there is no model to copy from.
    ItemEntries e = entries(" Fluke ", "87V", QString(), QString(), " C-1 ");
    e[kRecallIntervalBox] = "twelve";
    e[kIntervalUnitsBox] = "months";
    e[kReferenceStandardBox] = "-1";
    e[kRevisionDateBox] = "1-Jan-1990";
    // The box says 1990, but the given day is what gets stored. 29 February is a valid day here
    // because 2024 is a leap year.
    const ItemWriteResult w = AddItemRow(path_, e, QDate(2024, 2, 29));
    ASSERT_TRUE(w.result.ok());
    // The new item is the only row, so first() is certain to be it. "twelve" is no number and
    // becomes 0.0, and the trimmed control number is C-1.
    EXPECT_EQ(rows("SELECT [Item Index], Manufacturer, [Control Number], [Recall Interval], "
                   "[Recall Interval Units], [Reference Standard], [Revision Date] FROM "
                   "Instruments")
                  .first(),
              (QVariantList{w.itemIndex, "Fluke", "C-1", 0.0, "months", -1, "2024-02-29"}));
    // Empty boxes are empty texts, as a model item needs them.
    EXPECT_EQ(one("SELECT count(*) FROM Instruments WHERE Option = '' AND [Serial Number] = '' "
                  "AND Description = ''")
                  .toInt(),
              1);
}

// Makes an addition and an update fail part of the way through and compares both tables with their
// state before the attempts.
TEST_F(ItemStoreTest, AChangeTheDatabaseRefusesLeavesItAsItWas) {
    makeModel();
    // Joins the rows of both tables into one list. A change left behind in either one, or an
    // additional row, shows up in a single comparison.
    const auto snapshot = [this] {
        return rows("SELECT * FROM Instruments ORDER BY 1") +
               rows("SELECT * FROM Parameters ORDER BY 1");
    };
    const QList<QVariantList> before = snapshot();
    // A text longer than its field: no half-built row.
    const ItemWriteResult tooLong =
        AddItemRow(path_, entries(QString(61, 'M'), "A", "", "S", ""), QDate::currentDate());
    // The manufacturer of 61 characters does not fit its field. The addition is refused as a whole
    // instead of storing a shortened text.
    EXPECT_FALSE(tooLong.result.ok());
    // A failed addition must not hand back an index that a caller could take for a stored item.
    EXPECT_EQ(tooLong.itemIndex, -1);
    // A copy that fails takes the new item back with it.
    run({"CREATE TRIGGER NoCopies BEFORE INSERT ON Parameters BEGIN "
         "SELECT RAISE(ABORT, 'parameters are locked'); END"});
    // The make, model and option are those of item 1, so there are three parameters to copy and
    // the trigger fires on the insert. Without a matching model nothing would be copied and the
    // addition would go through.
    const ItemWriteResult refused =
        AddItemRow(path_, entries("Fluke", "8846A", "", "SN-1", ""), QDate::currentDate());
    EXPECT_FALSE(refused.result.ok());
    // The database's own message has to reach the caller, here the text raised by the trigger.
    EXPECT_TRUE(refused.result.description.contains("parameters are locked"));
    // Covers both attempts above at once: neither the text that was too long nor the failed copy
    // left a row.
    expectSameRows(snapshot(), before);
    // An update whose carry fails stores nothing of the item either.
    run({"CREATE TRIGGER NoCarry BEFORE UPDATE ON Parameters BEGIN "
         "SELECT RAISE(ABORT, 'identification is locked'); END"});
    // Item 1 still has its three parameters, so the carry runs into the new trigger. The earlier
    // trigger concerns inserts and plays no part here.
    const UnitsDatabaseResult update =
        UpdateItemRow(settings, path_, 1, entries("Acme", "Z", "", "", ""));
    EXPECT_FALSE(update.ok());
    EXPECT_TRUE(update.description.contains("identification is locked"));
    expectSameRows(snapshot(), before);
}

TEST_F(ItemStoreTest, DeleteRemovesExactlyTheItemAndItsParametersOrNothing) {
    makeModel();
    // A second item with its own parameter, which has to survive both the refused deletion and the
    // one that succeeds.
    run({"INSERT INTO Instruments ([Item Index], Manufacturer, [Model Number]) VALUES "
         "(2, 'Other', 'B')",
         "INSERT INTO Parameters ([Parameter Index], [Item Index], [Parameter Name]) VALUES "
         "(20, 2, 'Kept')"});
    // Refuses only item 1 and leaves its parameters free to go, so the failure comes after part of
    // the work is done.
    run({"CREATE TRIGGER NoDelete BEFORE DELETE ON Instruments WHEN old.[Item Index] = 1 BEGIN "
         "SELECT RAISE(ABORT, 'the item is in use'); END"});
    const QList<QVariantList> before =
        rows("SELECT * FROM Instruments ORDER BY 1") + rows("SELECT * FROM Parameters ORDER BY 1");
    // The parameters go first; the refusal of the item takes that back.
    const UnitsDatabaseResult refused = DeleteItemRow(path_, 1);
    EXPECT_FALSE(refused.ok());
    EXPECT_TRUE(refused.description.contains("the item is in use"));
    EXPECT_EQ(rows("SELECT * FROM Instruments ORDER BY 1") +
                  rows("SELECT * FROM Parameters ORDER BY 1"),
              before);
    // With the trigger gone, the same call on the same item succeeds, so the trigger was the only
    // thing in its way.
    run({"DROP TRIGGER NoDelete"});
    ASSERT_TRUE(DeleteItemRow(path_, 1).ok());
    // Item 2 and its parameter 20 are all that is left; the three parameters of item 1 went with
    // it.
    EXPECT_EQ(rows("SELECT [Item Index] FROM Instruments"), (QList<QVariantList>{{2}}));
    EXPECT_EQ(rows("SELECT [Parameter Index] FROM Parameters"), (QList<QVariantList>{{20}}));
}

// Plain functions are checked here, so no database fixture is needed.
TEST(ItemWorksheetRules, MenusFollowTheOpener) {
    struct Case {
        QString screen;
        bool browserOpen;
        ItemWorksheetMenus menus;
    };
    // The second and third cases differ only in whether the browser is open, and that takes away
    // two of the three menus. Opened from the instrument database screen, none remains.
    const Case cases[] = {{Screen::SUParameterTemplate, false, {true, true, true}},
                          {Screen::MTEParameterTemplate, false, {true, true, true}},
                          {Screen::MTEParameterTemplate, true, {true, false, false}},
                          {Screen::InstrumentDataBase, true, {false, false, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.toStdString());
        const ItemWorksheetMenus m = itemWorksheetMenusFor(c.screen, c.browserOpen);
        EXPECT_EQ(m.database, c.menus.database);
        EXPECT_EQ(m.select, c.menus.select);
        EXPECT_EQ(m.enterData, c.menus.enterData);
    }
    // The position is written as passed in, counted from 1. An empty list reads "0 of 0".
    EXPECT_EQ(itemPositionText(3, 12), "Item:  3 of 12");
    EXPECT_EQ(itemPositionText(0, 0), "Item:  0 of 0");
}

TEST(ItemWorksheetRules, OnlyAMissingTemplateDateIsReplacedByToday) {
    Settings settings;
    settings.DateFormatString = "dd-mmm-yyyy";
    struct Case {
        Variant date;
        bool missing;
    };
    // 30 December 1899 is day zero of the OLE date count, so the number 0, the text "0" and that
    // date in either spelling all stand for "no date", just like blanks, Null and an empty
    // DateValue.
    const Case cases[] = {{QString(), true},
                          {QString("  "), true},
                          {NullValue{}, true},
                          {qint16{0}, true},
                          {DateValue{}, true},
                          {QString("1899-12-30"), true},
                          {QString("30-Dec-1899"), true},
                          {QString("0"), true},
                          // December and the 12th are real dates.
                          {QString("2023-12-05"), false},
                          {QString("12-Mar-2021"), false},
                          {DateValue{QDate(2020, 12, 12), {}}, false}};
    // On a failure the message shows which alternative the variant holds. The text cases share one
    // number, so the index alone does not tell them apart.
    for (const Case& c : cases)
        EXPECT_EQ(revisionDateMissing(settings, c.date), c.missing) << c.date.index();
}

// Calls the function twice on the same template, first with bias data mode on and a date given,
// then with the mode off and the date empty.
TEST_F(ItemStoreTest, EnterDataTakesTheTemplatesItemAndItsBiasDataMode) {
    session.TemplateItem.Manufacturer = "Fluke";
    session.TemplateItem.ModelNumber = "5720A";
    session.TemplateItem.SystemName = "Bench 3";
    // The box takes whole numbers: 11.6 is rounded to "12", not cut to "11".
    session.TemplateItem.RecallInterval = 11.6;
    session.TemplateItem.RecallIntervalUnits = "Months";
    // Set against the mode switched on below. The box still becomes "-1", so the mode decides and
    // not this flag.
    session.TemplateItem.ReferenceStandard = false;
    session.TemplateItem.RevisionDate = QString("12-Mar-2021");
    session.TemplateParameter.BiasDataMode = true;
    ItemEntries e =
        EnterTemplateItem(session.TemplateItem, session.TransferItem,
                          session.TemplateParameter.BiasDataMode, settings.DateFormatString);
    EXPECT_EQ(e[kManufacturerBox], "Fluke");
    EXPECT_EQ(e[16], "Bench 3");
    EXPECT_EQ(e[kRecallIntervalBox], "12");
    EXPECT_EQ(e[kIntervalUnitsBox], "Months");
    EXPECT_EQ(e[kReferenceStandardBox], "-1");
    EXPECT_EQ(e[kRevisionDateBox], "12-Mar-2021");
    // An empty date is a missing one, so the second call has to fill in the current day.
    session.TemplateItem.RevisionDate = QString();
    session.TemplateParameter.BiasDataMode = false;
    // Today's date: the day before the call or after it, should midnight fall between.
    const QDate before = QDate::currentDate();
    e = EnterTemplateItem(session.TemplateItem, session.TransferItem,
                          session.TemplateParameter.BiasDataMode, settings.DateFormatString);
    const QDate after = QDate::currentDate();
    // QLocale::c() gives English month names whatever the machine's language. Qt writes the month
    // name as MMM, where the settings use mmm.
    EXPECT_THAT(e[kRevisionDateBox], testing::AnyOf(QLocale::c().toString(before, "dd-MMM-yyyy"),
                                                    QLocale::c().toString(after, "dd-MMM-yyyy")));
    EXPECT_EQ(e[kReferenceStandardBox], "0");
}

}  // namespace
