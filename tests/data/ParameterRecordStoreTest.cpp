// The parameter worksheet's writes over a fixture database: a row added for
// the item its identification names, a duplicate found without letter case,
// a row rewritten in place, a row deleted, and every refusal leaving the
// stored rows as they were.
#include <gtest/gtest.h>

#include <QFile>

#include "data/InstrumentDatabase.h"
#include "data/ParameterRecordStore.h"
#include "model/State.h"
#include "support/BrowserDatabases.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"
#include "support/WithoutPrivileges.h"

namespace {

using Outcome = ParameterWrite::Outcome;

// Adds, updates and deletes parameter rows in a scratch database and reads the table back with
// separate queries. SetUp fills entries_ with one valid worksheet, and each test changes just the
// boxes it is about before passing it on with the five names that identify an item. The
// ParameterWrite that comes back gives the outcome and the keys concerned. Refusals are checked by
// comparing the whole table with a snapshot taken earlier, so the order of snapshot and write
// matters in each test.
class ParameterRecordStoreTest : public ShellTest {
protected:
    Settings settings;
    Session session;
    // Built from settings, so it has to be declared after it.
    NumberSettingsOf numbers_{settings};
    void SetUp() override {
        ShellTest::SetUp();
        DefineInstrumentFields();
        DefineParameterFields();
        settings.DecimalSeparator = ".";
        settings.ThousandsSeparator = ",";
        // Comes after both separators are assigned, since it reads them from settings. Box texts
        // such as "2.00" are turned into numbers by the writes.
        useNumberSeparatorsOf(settings);
        ASSERT_TRUE(makeBrowserDatabases(dir_.path()));
        path_ = dir_.path() + "/instruments.mdb";
        entries_.box[1] = "Fluke";
        entries_.box[2] = "5720A";
        entries_.box[0] = "opt";
        entries_.box[3] = "S1";
        entries_.box[5] = "C-10";
        // Box 6 is stored as the parameter name; boxes 7 and 8, left empty here, are the two
        // qualifiers.
        entries_.box[6] = "Frequency";
        // Box 50 holds one less than the sample size: "4" is stored as 5, and "9" as 10.
        entries_.box[50] = "4";
        entries_.box[48] = "2.00";
        // The units after the number are dropped when it is stored: "0.10 V" becomes 0.1.
        entries_.box[53] = "0.10 V";
        // The trailing blank is intended; the category is stored exactly as typed.
        entries_.box[54] = "A ";
        entries_.measurementArea = "Electrical";
        entries_.nominalUnits = "V";
        entries_.toleranceCategory = "Two-Sided";
        entries_.revisionDate = QDate(2026, 3, 4);
        entries_.symmetric = true;
    }
    // The order is manufacturer, model, option, serial number and control number. These five texts
    // identify item 1 of the fixture.
    static ParameterItemNames fluke() { return {"Fluke", "5720A", "opt", "S1", "C-10"}; }
    // Ordered by key, so that two snapshots can be compared directly whatever order the engine
    // would return.
    QList<QVariantList> rows() const {
        return fixtureRows(path_, "SELECT * FROM Parameters ORDER BY [Parameter Index]");
    }
    // Gives an invalid QVariant when the row does not exist. That reads as 0 or empty text, so a
    // check for those values alone does not prove that the row is there.
    QVariant field(qint32 key, const QString& column) const {
        const QList<QVariantList> r = fixtureRows(
            path_, QStringLiteral("SELECT [%1] FROM Parameters WHERE [Parameter Index] = %2")
                       .arg(column)
                       .arg(key));
        return r.isEmpty() ? QVariant() : r.first().first();
    }
    void run(const QStringList& statements) {
        QString error;
        ASSERT_TRUE(runFixtureStatements(path_, statements, &error)) << error.toStdString();
    }
    QString path_;
    ParameterEntries entries_;
};

TEST_F(ParameterRecordStoreTest, AnAddedRowCarriesTheBoxesAndTheItem) {
    // Quotes and a double dash have meaning in SQL; they must arrive in the column as ordinary
    // characters.
    entries_.box[6] = "It's \"odd\" -- name";
    const ParameterWrite w = addParameterRow(settings, path_, fluke(), entries_);
    ASSERT_EQ(w.outcome, Outcome::Stored) << w.result.description.toStdString();
    EXPECT_EQ(w.itemIndex, 1);
    // The fixture already uses keys up to 21, so a new row has to lie above them.
    EXPECT_GT(w.parameterIndex, 21);
    EXPECT_EQ(field(w.parameterIndex, "Item Index").toInt(), 1);
    EXPECT_EQ(field(w.parameterIndex, "Parameter Name").toString(), "It's \"odd\" -- name");
    EXPECT_EQ(field(w.parameterIndex, "Sample Size").toDouble(), 5.0);
    EXPECT_EQ(field(w.parameterIndex, "Coverage Factor").toDouble(), 2.0);
    EXPECT_EQ(field(w.parameterIndex, "Error Limits").toDouble(), 0.1);
    EXPECT_EQ(field(w.parameterIndex, "Nominal Value").toDouble(), 0.0);  // never Null
    EXPECT_EQ(field(w.parameterIndex, "Analysis Category").toString(), "A ");
    EXPECT_EQ(field(w.parameterIndex, "Qualifier 1").toString(), "");
    // Needed beside the line before it, because a Null also converts to empty text.
    EXPECT_FALSE(field(w.parameterIndex, "Qualifier 1").isNull());
    // True is stored as -1 in a Yes/No column.
    EXPECT_EQ(field(w.parameterIndex, "Symmetric Specs").toInt(), -1);
    EXPECT_EQ(field(w.parameterIndex, "Revision Date").toString(), "2026-03-04");
    EXPECT_EQ(rows().size(), 4);
    // Found again by its literal name.
    EXPECT_EQ(addParameterRow(settings, path_, fluke(), entries_).outcome, Outcome::Duplicate);
}

TEST_F(ParameterRecordStoreTest, ADuplicateIsFoundWithoutLetterCaseAndNothingIsWritten) {
    // Letters outside ASCII are put into row 12, so that ignoring case has to work for Ω and ω too
    // and not just for A to Z.
    run(
        {"UPDATE Parameters SET [Qualifier 1] = 'ΩMeter', [Qualifier 2] = 'µV' WHERE "
         "[Parameter Index] = 12"});
    // Taken after the UPDATE, or every later comparison would differ by that change.
    const QList<QVariantList> before = rows();
    struct Case {
        const char* name;
        const char* q1;
        const char* q2;
        qint32 duplicate;  // -1: none
    };
    // Name and both qualifiers have to agree for a duplicate. A qualifier of blanks equals an
    // empty one, so "  " still finds row 11, while "ωmeter" without "µv" is a new parameter.
    const Case cases[] = {
        {"ac voltage", "ωmeter", "µv", 12}, {"AC VOLTAGE", "ΩMETER", "µV", 12},
        {"DC Voltage", "10 v", "", 11},     {"DC Voltage", "10 V", "  ", 11},
        {"AC Voltage", "ωmeter", "", -1},   {"Resistance", "100 ohm", "x10", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entries_.box[6] = c.name;
        entries_.box[7] = c.q1;
        entries_.box[8] = c.q2;
        const ParameterWrite w = addParameterRow(settings, path_, fluke(), entries_);
        if (c.duplicate < 0) {
            EXPECT_EQ(w.outcome, Outcome::Stored);
            // Removes the row just stored, so that the next case and the comparison below start
            // from the same table.
            run({QStringLiteral("DELETE FROM Parameters WHERE [Parameter Index] = %1")
                     .arg(w.parameterIndex)});
        } else {
            EXPECT_EQ(w.outcome, Outcome::Duplicate);
            // For a duplicate, parameterIndex is the key of the row already there, not of a new
            // one.
            EXPECT_EQ(w.parameterIndex, c.duplicate);
        }
        EXPECT_EQ(rows(), before);
    }
}

TEST_F(ParameterRecordStoreTest, TheItemIsNamedByItsFiveTrimmedBoxes) {
    const QList<QVariantList> before = rows();
    struct Case {
        ParameterItemNames item;
        qint32 expected;  // -1: no item
    };
    // Names are trimmed and compared without letter case, and all five must fit. An empty option
    // matches a Null one but not "opt". Text that looks like SQL is compared as a plain name and
    // finds nothing.
    const Case cases[] = {
        {{" fluke ", "5720a", "OPT", "s1", "c-10"}, 1},
        {{"O'Neil", "ON-1", "   ", "S2", "C-05"}, 2},  // blanks match a Null option
        {{"O'Neil", "ON-1", "x", "S2", "C-05"}, -1},
        {{"Fluke", "5720A", "", "S1", "C-10"}, -1},  // an empty box matches no text
        {{"Fluke", "5720A", "opt", "S1", ""}, -1},
        {{"Fluke' OR '1'='1", "5720A", "opt", "S1", "C-10"}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item.manufacturer.toStdString() + "/" + c.item.option.toStdString());
        // A name that the fixture does not use, so that the outcome depends on the item alone.
        entries_.box[6] = "New";
        const ParameterWrite w = addParameterRow(settings, path_, c.item, entries_);
        if (c.expected < 0) {
            EXPECT_EQ(w.outcome, Outcome::NoItem);
            EXPECT_EQ(rows(), before);
        } else {
            ASSERT_EQ(w.outcome, Outcome::Stored);
            EXPECT_EQ(w.itemIndex, c.expected);
            // Undoes the add, so that the snapshot still holds for the cases that expect no item.
            run({QStringLiteral("DELETE FROM Parameters WHERE [Parameter Index] = %1")
                     .arg(w.parameterIndex)});
        }
    }
    // Two items of one identification: the first in the item sort order.
    run(
        {"INSERT INTO Instruments ([Item Index], Manufacturer, [Model Number], Option, [Serial "
         "Number], [Control Number], Building) VALUES (9, 'Fluke', '5720A', 'opt', 'S1', 'C-10', "
         "'Aaa')"});
    // Item 9 has the building 'Aaa' and sorts first, so the row goes to it.
    settings.ItemSortKey = "Building";
    EXPECT_EQ(addParameterRow(settings, path_, fluke(), entries_).itemIndex, 9);
    // Both items have the control number C-10, so this key does not separate them, and item 1 is
    // taken.
    settings.ItemSortKey = "Control Number";
    entries_.box[6] = "Another";
    EXPECT_EQ(addParameterRow(settings, path_, fluke(), entries_).itemIndex, 1);
}

TEST_F(ParameterRecordStoreTest, AnUpdateRewritesTheItemsRowInPlace) {
    entries_.box[6] = "DC Voltage Renamed";
    entries_.box[50] = "9";
    // The row is addressed by the item's names and the parameter's key together.
    ParameterWrite w = updateParameterRow(settings, path_, fluke(), 11, entries_);
    ASSERT_EQ(w.outcome, Outcome::Stored);
    EXPECT_EQ(w.parameterIndex, 11);
    EXPECT_EQ(field(11, "Parameter Name").toString(), "DC Voltage Renamed");
    EXPECT_EQ(field(11, "Sample Size").toDouble(), 10.0);
    EXPECT_EQ(field(11, "Item Index").toInt(), 1);
    // Still three rows: the update must not add a second one.
    EXPECT_EQ(rows().size(), 3);
    // The row of another item is not among this item's rows.
    const QList<QVariantList> before = rows();
    // Row 21 exists but belongs to another item, which gives NotFound. An unknown item gives
    // NoItem, even with the valid key 11.
    w = updateParameterRow(settings, path_, fluke(), 21, entries_);
    EXPECT_EQ(w.outcome, Outcome::NotFound);
    w = updateParameterRow(settings, path_, {"Nobody", "X", "", "", ""}, 11, entries_);
    EXPECT_EQ(w.outcome, Outcome::NoItem);
    EXPECT_EQ(rows(), before);
}

TEST_F(ParameterRecordStoreTest, ATextLongerThanItsFieldIsRefusedWhole) {
    const QList<QVariantList> before = rows();
    // 121 characters are more than the column takes. The text is refused and not cut short.
    entries_.box[6] = QString(121, 'x');
    ParameterWrite w = addParameterRow(settings, path_, fluke(), entries_);
    EXPECT_EQ(w.outcome, Outcome::Failed);
    EXPECT_TRUE(w.why.contains("[Parameter Name]")) << w.why.toStdString();
    // Puts back a name that fits, so the category is the only text left that can be refused.
    entries_.box[6] = "DC Voltage";
    entries_.box[54] = "A,B,C,D";
    w = updateParameterRow(settings, path_, fluke(), 11, entries_);
    EXPECT_EQ(w.outcome, Outcome::Failed);
    EXPECT_TRUE(w.why.contains("[Analysis Category]"));
    EXPECT_EQ(rows(), before);
}

TEST_F(ParameterRecordStoreTest, ADeletionTakesTheItemsRowOnly) {
    // Key 21 is in the table, but not under item 1. Item and key must both match before anything
    // is deleted.
    EXPECT_EQ(deleteParameterRow(path_, 1, 21).outcome, Outcome::NotFound);
    EXPECT_EQ(rows().size(), 3);
    EXPECT_EQ(deleteParameterRow(path_, 1, 12).outcome, Outcome::Stored);
    EXPECT_EQ(rows().size(), 2);
    // Deleting the same row again reports NotFound, not a second success.
    EXPECT_EQ(deleteParameterRow(path_, 1, 12).outcome, Outcome::NotFound);
}

TEST_F(ParameterRecordStoreTest, ALockedReadOnlyOrMissingFileFailsInTheEnginesWords) {
    const QList<QVariantList> before = rows();
    {
        // The inner block limits the lock to these calls; it is released at the closing brace,
        // before the table is read again.
        LockedDatabase lock(path_);
        ASSERT_TRUE(lock.locked());
        const ParameterWrite w = addParameterRow(settings, path_, fluke(), entries_);
        EXPECT_EQ(w.outcome, Outcome::Failed);
        EXPECT_FALSE(w.result.description.isEmpty());
        EXPECT_EQ(deleteParameterRow(path_, 1, 11).outcome, Outcome::Failed);
    }
    EXPECT_EQ(rows(), before);
    // A file that cannot be opened says so, not that no item was found.
    const ParameterWrite missing =
        addParameterRow(settings, scratch("none.mdb"), fluke(), entries_);
    EXPECT_EQ(missing.outcome, Outcome::Failed);
    // A failed open must not leave a new, empty database behind.
    EXPECT_FALSE(QFile::exists(scratch("none.mdb")));

    ASSERT_TRUE(QFile::setPermissions(
        path_, QFileDevice::ReadOwner | QFileDevice::ReadOther | QFileDevice::ReadGroup));
    // A privileged user can write in spite of the file's permissions, so the calls are made
    // without those rights. The lambda answers in text, and "skip" means that the rights could not
    // be dropped.
    const std::string result = withoutPrivileges([&] {
        const ParameterWrite d = deleteParameterRow(path_, 1, 11);
        const ParameterWrite u = updateParameterRow(settings, path_, fluke(), 11, entries_);
        // "failed" requires both calls to fail; a single success gives "written".
        return std::string(
            d.outcome == Outcome::Failed && u.outcome == Outcome::Failed ? "failed" : "written");
    });
    if (result == "skip")
        GTEST_SKIP() << "the rights cannot be dropped here";
    EXPECT_EQ(result, "failed");
    EXPECT_EQ(rows(), before);
}

}  // namespace
