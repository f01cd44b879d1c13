// Finding items: the find box's pattern as the user types, with and without
// the index, and the item worksheet's Find menu by a box's value.
#include <gtest/gtest.h>

#include "data/InstrumentDatabase.h"
#include "data/InstrumentQueries.h"
#include "data/ItemFind.h"
#include "data/RecordSet.h"
#include "model/State.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

namespace {

class ItemFindTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        ShellTest::SetUp();
        DefineInstrumentFields();
        settings.DateFormatString = "dd-mmm-yyyy";
        settings.DecimalSeparator = ".";
        useNumberSeparatorsOf(settings);
        path_ = scratch("instruments.mdb");
        ASSERT_TRUE(createInstrumentDatabaseFile(path_).ok());
        // Keys in manufacturer order: 6 (empty), 1, 2, 3, 4, 5, 7.
        ASSERT_TRUE(runFixtureStatements(
            path_, {"INSERT INTO Instruments ([Item Index], Manufacturer, [Model Number], [Recall "
                    "Interval], [Reference Standard], [Revision Date]) VALUES "
                    "(1, 'Ab_c', 'µV-10', 12, -1, '2024-05-28'), "
                    "(2, 'Abxc', 'ΜV-20', 6, 0, '2023-01-02'), "
                    "(3, 'O''Neil', 'X1', 12, 0, '2024-05-28'), "
                    "(4, 'Ohm 50%', 'X2', NULL, NULL, NULL), "
                    "(5, 'Ohm 5x', 'X3', 1.5, -1, NULL), "
                    "(6, '', 'X4', NULL, NULL, NULL), "
                    "(7, NULL, 'X5', NULL, NULL, NULL)"}));
        settings.InstrumentDatabasePath = path_;
        ASSERT_TRUE(
            set_.bind(path_, "Instruments",
                      "SELECT * FROM [Instruments] " + sortClause("Instruments", "Manufacturer"))
                .ok());
    }
    qint32 found(const QString& field, const QString& typed) {
        const int scanned = findFirstLikeByScan(settings.DateFormatString, set_, field, typed);
        const int indexed =
            ItemFindIndex(settings.DateFormatString, set_, field).findFirstLike(typed);
        EXPECT_EQ(indexed, scanned)
            << "the index finds what the scan finds: " << typed.toStdString();
        return scanned < 0 ? -1 : set_.keyAt(scanned);
    }
    QString path_;
    RecordSet set_;
};

TEST_F(ItemFindTest, TheTypedTextBeginsTheFieldLiterallyWithItsOwnWildcards) {
    const struct {
        const char* field;
        const char* typed;
        qint32 key;
    } cases[] = {
        {"Manufacturer", "ab_", 1},   // "_" is no wildcard
        {"Manufacturer", "ABX", 2},   // letter case aside
        {"Manufacturer", "a?c", -1},  // "?" one character: "Ab_c"/"Abxc" have two before c
        {"Manufacturer", "a??c", 1},
        {"Manufacturer", "a*c", 1},      // "*" any run
        {"Manufacturer", "o'n", 3},      // a single quote is text
        {"Manufacturer", "ohm 50%", 4},  // "%" is text, not "any run"
        {"Manufacturer", "ohm 5%", -1},
        {"Manufacturer", "ohm 5", 4},
        {"Manufacturer", "", 1},  // empty: the first with a value
        {"Manufacturer", "zz", -1},
        {"Model Number", "µv", 1},    // folded outside ASCII: µ and its capital
        {"Model Number", "μv-2", 2},  // Greek mu against its capital Mu
        {"Recall Interval", "1.", 5},
        {"Recall Interval", "12", 1},
        {"Revision Date", "02-jan", 2},
        {"Revision Date", "28-May-2024", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(found(c.field, c.typed), c.key) << c.field << " / " << c.typed;
}

TEST_F(ItemFindTest, TheFindMenuComparesByTheFieldsKind) {
    const auto next = [&](int box, const QString& text, int from) {
        const std::optional<FindCriterion> c =
            worksheetFindCriterion(settings.DateFormatString, box, text);
        if (!c)
            return -2;
        const int row = findEqualFrom(settings.DateFormatString, set_, *c, from);
        return row < 0 ? -1 : set_.keyAt(row);
    };
    // Revision date (box 20) as a date, whatever form it is typed in.
    EXPECT_EQ(next(20, "28-May-2024", 0), 1);
    EXPECT_EQ(next(20, "2024-05-28", set_.rowOfKey(1) + 1), 3);
    EXPECT_EQ(next(20, "not a date", 0), -2);
    // Reference standard (box 19) -1 or 0, interval (17) a number.
    EXPECT_EQ(next(19, "-1", 0), 1);
    EXPECT_EQ(next(19, "-1", set_.rowOfKey(1) + 1), 5);
    EXPECT_EQ(next(19, "-1", set_.rowOfKey(5) + 1), -1) << "past the last match: none";
    EXPECT_EQ(next(19, "0", 0), 2);
    EXPECT_EQ(next(17, "1.5", 0), 5);
    EXPECT_EQ(next(17, "twelve", 0), -2);
    // Texts equal without regard to letter case; a quote is text.
    EXPECT_EQ(next(1, "o'neil", 0), 3);
    EXPECT_EQ(next(1, "", 0), -2);
    EXPECT_EQ(next(21, "x", 0), -2);
}

}  // namespace
