// The parameter worksheet's boxes and their columns: the table itself, a
// value's way from a column into a box and back, the option codes, and the
// display of a row as the worksheet shows it.
#include <gtest/gtest.h>

#include <set>

#include "data/InstrumentDatabase.h"
#include "data/ParameterFieldMap.h"
#include "data/ParameterSortKeys.h"
#include "data/RecordSet.h"
#include "model/State.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

namespace {

// Checks the box table and its conversions first without a row, then through rows written to a
// scratch database. The first tests call the lookup, text, value, option code and sort key
// functions directly. The row tests insert one row numbered 99 with chosen columns, read it
// through a RecordSet and compare the ParameterRowView made from it. The box numbers index the
// view's texts as they do the table, so a renumbered box affects both halves.
TEST(ParameterFieldMapTest, EveryBoxButFortyFourNamesAColumnOfTheTableAtMostOnce) {
    DefineParameterFields();
    std::set<int> boxes;
    std::set<QString> columns;
    for (const FieldSpec& f : kParameterFieldMap) {
        EXPECT_TRUE(boxes.insert(f.box).second) << f.box;
        // Compares addresses: the lookup has to return the table's own entry, not an equal copy.
        EXPECT_EQ(parameterFieldSpec(f.box), &f);
        if (!f.column)
            continue;
        EXPECT_TRUE(columns.insert(QLatin1String(f.column)).second) << f.column;
        const auto field =
            instrumentDatabaseField(QStringLiteral("Parameters"), QLatin1String(f.column));
        ASSERT_TRUE(field) << f.column;
        EXPECT_EQ(field->name, QLatin1String(f.column));  // the spelling of the table
    }
    // Together these checks fix the set exactly: 0 to 54 is 55 numbers, and 54 distinct ones
    // without 44 leave no other gap.
    EXPECT_EQ(boxes.size(), 54u);
    EXPECT_EQ(*boxes.begin(), 0);
    EXPECT_EQ(*boxes.rbegin(), 54);
    EXPECT_FALSE(boxes.count(44));
    EXPECT_EQ(parameterFieldSpec(44), nullptr);
    EXPECT_EQ(parameterFieldSpec(55), nullptr);
    EXPECT_EQ(parameterFieldSpec(-1), nullptr);
    // The columns the worksheet never writes.
    for (const char* c : {"Parameter Index", "Item Index", "Resolution Digits", "User 1"})
        EXPECT_FALSE(columns.count(QLatin1String(c))) << c;
}

TEST(ParameterFieldMapTest, ABoxShowsItsColumnAndReadsBackTheSameValue) {
    Settings settings;
    Session session;
    // This test has no fixture class, so it installs the separators itself before any number is
    // formatted.
    settings.DecimalSeparator = ".";
    settings.ThousandsSeparator = ",";
    useNumberSeparatorsOf(settings);
    NumberSettingsOf numbers(settings);
    struct Case {
        int box;
        QVariant stored;
        QString shown;
    };
    // Box 50 shows its stored value less one, so 10 appears as "9" and is read back as 10. Stored
    // numbers are shown without grouping (12345678.125), and a null in box 10 leaves only the
    // units after a blank.
    const Case cases[] = {
        {6, QStringLiteral("DC Voltage"), "DC Voltage"},
        {6, QVariant(), ""},
        {10, 1.5, "1.5 V"},
        {10, QVariant(), " V"},
        {12, -0.000125, "-0.000125 V"},
        {13, 1.5e-7, "1.5E-07 V"},
        {18, 0.25, "0.25 mV"},
        {22, 2.0, "2 mV"},
        {19, 12345678.125, "12345678.125"},
        {35, 0.9, "0.9"},
        {49, 0.0002, "0.0002 V"},
        {50, 10.0, "9"},
        {54, QStringLiteral("A "), "A "},
    };
    for (const Case& c : cases) {
        const FieldSpec* f = parameterFieldSpec(c.box);
        ASSERT_TRUE(f);
        const QString text = parameterBoxText(*f, c.stored, "V", "mV");
        EXPECT_EQ(text, c.shown) << c.box;
        // A null does not survive the way back: box 10 shows it as " V", and units alone are read
        // as 0.
        if (!c.stored.isNull()) {
            EXPECT_EQ(parameterBoxValue(*f, text), c.stored) << c.box;
        }
    }
}

TEST(ParameterFieldMapTest, ReadingBackGivesNumbersForEveryNumberBox) {
    struct Case {
        int box;
        QString text;
        QVariant stored;
    };
    // An empty box 50 reads as 0 and is stored as 1, one more than shown. Box 54 keeps its blanks
    // while 6 and 34 are trimmed. Boxes 9 and 46 give an invalid QVariant even when they hold
    // text.
    const Case cases[] = {
        {10, "1.5 V", 1.5},
        {10, "V", 0.0},
        {10, "", 0.0},
        {19, "12.5 %", 12.5},
        {50, "9", 10.0},
        {50, "", 1.0},
        {6, "  DC Voltage ", QStringLiteral("DC Voltage")},
        {54, " B ", QStringLiteral(" B ")},
        {34, " 02-Jan-2024 ", QStringLiteral("02-Jan-2024")},
        {9, "Electrical", QVariant()},
        {46, "V", QVariant()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parameterBoxValue(*parameterFieldSpec(c.box), c.text), c.stored)
            << c.box << " " << c.text.toStdString();
}

TEST(ParameterFieldMapTest, OptionGroupsStoreTheirCodes) {
    // The second flag counts only when the first is set: false with true still gives 0 for the
    // digital index.
    EXPECT_EQ(resolutionCodes(false, true).resolutionType, 0);
    EXPECT_EQ(resolutionCodes(false, true).digitalResolutionIndex, 0);
    EXPECT_EQ(resolutionCodes(true, true).resolutionType, 1);
    EXPECT_EQ(resolutionCodes(true, true).digitalResolutionIndex, 1);
    EXPECT_EQ(resolutionCodes(true, false).digitalResolutionIndex, 0);
    // Buttons 3 to 5 store codes 0 to 2, the button number less three. No button chosen (-1)
    // stores 0 instead of a negative code.
    EXPECT_EQ(specOptionCode(3), 0);
    EXPECT_EQ(specOptionCode(4), 1);
    EXPECT_EQ(specOptionCode(5), 2);
    EXPECT_EQ(specOptionCode(-1), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(sidednessOption(toleranceCategoryOf(i)), i);
    EXPECT_EQ(sidednessOption("two-sided"), -1);
    EXPECT_EQ(sidednessOption(""), -1);
}

TEST(ParameterFieldMapTest, OnlyAKeyOfTheSortMenuOrdersTheList) {
    EXPECT_EQ(listedParameterSortKey("Cal /Test Interval"), "Cal /Test Interval");
    EXPECT_EQ(listedParameterSortKey("Serial Number"), "Serial Number");
    // A key must match in full, including letter case and the blank in "Cal /Test Interval". Even
    // a real column such as Nominal Units falls back to Parameter Name when it is not on the list.
    for (const char* k : {"Parameter Name; DROP TABLE Parameters", "Cal/Test Interval",
                          "parameter name", "Nominal Units", ""})
        EXPECT_EQ(listedParameterSortKey(k), "Parameter Name") << k;
    EXPECT_EQ(parameterSortKeyOf(8), "Parameter Name");
    EXPECT_EQ(parameterSortKeyOf(11), "Parameter Name");
    EXPECT_EQ(parameterSortKeyOf(5), "Cal /Test Interval");
}

// Rows of one item in a database built by its own statements.
class ParameterRowViewTest : public ShellTest {
protected:
    Settings settings;
    Session session;
    NumberSettingsOf numbers_{settings};

    void SetUp() override {
        ShellTest::SetUp();
        DefineParameterFields();
        settings.DecimalSeparator = ".";
        settings.ThousandsSeparator = ",";
        useNumberSeparatorsOf(settings);
        path_ = scratch("instruments.mdb");
        ASSERT_TRUE(runFixtureStatements(path_, fixtureStatements("instruments_browser.sql")));
    }
    // The row of the values given (column list and values as SQL).
    std::optional<ParameterRowView> view(const QString& columns, const QString& values,
                                         qint16 previousSpecOption = 0, QString* why = nullptr,
                                         const QString& offsetUnits = "mV") {
        // Row 99 is deleted first so that a test can call this repeatedly. The values are pasted
        // in as SQL, so texts bring their own quotes and NULL can be given; only the offset units
        // are quoted here. The three arguments are filled in by one call, so nothing inside an
        // inserted text is taken for a placeholder. The checks are EXPECT because googletest's
        // ASSERT macros need a function that returns void.
        EXPECT_TRUE(runFixtureStatements(
            path_, {"DELETE FROM Parameters WHERE [Parameter Index] = 99",
                    QStringLiteral("INSERT INTO Parameters ([Parameter Index], [Item Index], "
                                   "[Nominal Units], [Offset Units], %1) VALUES (99, 3, 'V', "
                                   "'%3', %2)")
                        .arg(columns, values, offsetUnits)}));
        RecordSet set;
        EXPECT_TRUE(
            set.bind(path_, "Parameters", "SELECT * FROM Parameters WHERE [Parameter Index] = 99")
                .ok());
        // The query selects only row 99, hence index 0. The result is empty when a field cannot be
        // read, and why then names the field.
        return parameterRowView(set, 0, previousSpecOption, why);
    }
    QString path_;
};

TEST_F(ParameterRowViewTest, DegreesOfFreedomAreTheSampleSizeLessOne) {
    // The difference stops at zero: 1.5 gives 0.5, but 0.5 gives 0 and not -0.5. NULL also gives
    // 0.
    const std::pair<const char*, const char*> cases[] = {
        {"11", "10"}, {"1.5", "0.5"}, {"1", "0"}, {"0.5", "0"}, {"0", "0"}, {"NULL", "0"}};
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(view("[Sample Size]", stored)->boxes[50], shown) << stored;
}

TEST_F(ParameterRowViewTest, SidednessAndSymmetryFollowTheExactCategory) {
    for (const char* category : {"'two-sided'", "''", "NULL", "'SingleSidedUpper'"}) {
        const auto v =
            view("[Tolerance Category], [Symmetric Specs]", QStringLiteral("%1, -1").arg(category));
        // The category is an SQL literal here, so the comparison includes the quotes. The stored
        // symmetric flag is on in each of these rows, yet it stays disabled because none is
        // exactly 'Two-Sided'.
        EXPECT_EQ(v->sidedness, QString(category) == "'SingleSidedUpper'" ? 1 : -1) << category;
        EXPECT_FALSE(v->symmetricEnabled) << category;
        EXPECT_EQ(v->lowerLimits, -1) << category;
    }
    // Two-sided and symmetric: the lower boxes show the upper texts, whatever
    // is stored below.
    const auto v = view(
        "[Tolerance Category], [Symmetric Specs], [Upper Fixed Offset], "
        "[Upper % of Reading], [Upper % of Range], [Upper % of Scale], "
        "[Lower Fixed Offset], [Lower % of Reading]",
        "'Two-Sided', -1, 0.5, 0.01, 0.02, 0.03, 7, 8");
    EXPECT_EQ(v->sidedness, 0);
    EXPECT_TRUE(v->symmetricEnabled);
    EXPECT_TRUE(v->symmetric);
    // lowerLimits has three states in this test: 1 when the lower side mirrors the upper, 0 when
    // it stands on its own, and -1 when the category is not two-sided.
    EXPECT_EQ(v->lowerLimits, 1);
    // The stored lower offset is 7, but the upper 0.5 is shown; likewise box 23 shows 0.01 and not
    // the stored 8.
    EXPECT_EQ(v->boxes[22], "0.5 mV");
    EXPECT_EQ(v->boxes[23], "0.01");
    EXPECT_EQ(v->boxes[24], "0.02");
    EXPECT_EQ(v->boxes[25], "0.03");
    const auto open =
        view("[Tolerance Category], [Symmetric Specs], [Lower Fixed Offset]", "'Two-Sided', 0, 7");
    EXPECT_EQ(open->lowerLimits, 0);
    EXPECT_EQ(open->boxes[22], "7 mV");
}

TEST_F(ParameterRowViewTest, AValueWithoutAnEntryOfItsListChoosesNone) {
    struct Case {
        const char* columns;
        const char* values;
        // A pointer to member lets one table check different fields of the view.
        int ParameterRowView::*entry;
        int expected;
    };
    // Words match only in their exact case, so 'weibull' chooses nothing. The analysis category
    // ignores the blank after 'B', and blanks alone choose nothing. Spec option 1 is button 4, the
    // code plus three, while code 3 has no button.
    const Case cases[] = {
        {"[Reliability Model]", "'Weibull'", &ParameterRowView::reliabilityModelEntry, 2},
        {"[Reliability Model]", "'weibull'", &ParameterRowView::reliabilityModelEntry, -1},
        {"[Reliability Model]", "NULL", &ParameterRowView::reliabilityModelEntry, -1},
        {"[Interval Units]", "'Months'", &ParameterRowView::intervalUnitsEntry, 3},
        {"[Interval Units]", "'fortnights'", &ParameterRowView::intervalUnitsEntry, -1},
        {"[Spec Option]", "1", &ParameterRowView::specOptionButton, 4},
        {"[Spec Option]", "3", &ParameterRowView::specOptionButton, -1},
        {"[Resolution Type]", "1", &ParameterRowView::displayType, 1},
        {"[Resolution Type]", "2", &ParameterRowView::displayType, -1},
        {"[Digital Resolution Index]", "5", &ParameterRowView::digitalType, -1},
        // A row from before the digital type repeats the display type.
        {"[Resolution Type], [Digital Resolution Index]", "1, NULL", &ParameterRowView::digitalType,
         1},
        {"[Analysis Category]", "'B '", &ParameterRowView::analysisCategoryEntry, 1},
        {"[Analysis Category]", "'C'", &ParameterRowView::analysisCategoryEntry, 0},
        {"[Analysis Category]", "'  '", &ParameterRowView::analysisCategoryEntry, -1},
    };
    // The previous option is 2 throughout, so the spec option cases also show that a stored code
    // takes precedence over it. value() throws if the row could not be read, which fails the test
    // instead of reading an empty optional.
    for (const Case& c : cases)
        EXPECT_EQ(view(c.columns, c.values, 2).value().*c.entry, c.expected)
            << c.columns << " " << c.values;
    // A Null option keeps the template's, and shows it.
    const auto kept = view("[Spec Option]", "NULL", 2);
    EXPECT_EQ(kept->specOption, 2);
    EXPECT_EQ(kept->specOptionButton, 5);
}

TEST_F(ParameterRowViewTest, TheReferenceStandardNeedsAnUncertaintyAboveZero) {
    // One of the two columns above zero is enough, and NULL in the other does no harm. Zero, NULL
    // and negative values do not count.
    EXPECT_TRUE(view("[Bias Uncertainty], [Error Limits]", "0, 0.5")->refStandardEnabled);
    EXPECT_TRUE(view("[Bias Uncertainty], [Error Limits]", "0.1, NULL")->refStandardEnabled);
    EXPECT_FALSE(view("[Bias Uncertainty], [Error Limits]", "0, 0")->refStandardEnabled);
    EXPECT_FALSE(view("[Bias Uncertainty], [Error Limits]", "NULL, -1")->refStandardEnabled);
}

TEST_F(ParameterRowViewTest, ResolutionUnitsAreChosenByIndexAndFoundAgainByText) {
    // Index 1 picks the second entry of nominal and offset units, "mV"; a NULL index picks the
    // first.
    auto v = view("[Resolution Units Index]", "1");
    EXPECT_EQ(v->resolutionUnits, QStringList({"V", "mV"}));
    EXPECT_EQ(v->resolutionUnitsEntry, 1);
    EXPECT_EQ(v->boxes[46], "mV");
    EXPECT_EQ(view("[Resolution Units Index]", "NULL")->resolutionUnitsEntry, 0);
    // Equal units: the text found again is the first entry's.
    v = view("[Resolution Units Index]", "1", 0, nullptr, "V");
    // Both entries read "V", so the search by text stops at 0 although the stored index is 1.
    EXPECT_EQ(v->resolutionUnitsEntry, 0);
    EXPECT_EQ(v->boxes[46], "V");
}

TEST_F(ParameterRowViewTest, ARowThatCannotBeReadNamesItsField) {
    struct Case {
        const char* columns;
        const char* values;
        const char* field;
    };
    // An unknown word alone does not make a row unreadable: 'fortnights' above is read and merely
    // chooses no entry, while the longer 'Fortnights!' fails. 70000 is beyond the 16 bits in which
    // the previous spec option is passed.
    const Case cases[] = {
        {"[Analysis Category]", "'ABCDEF'", "[Analysis Category]"},
        {"[Interval Units]", "'Fortnights!'", "[Interval Units]"},
        {"[Revision Date]", "'sometime'", "[Revision Date]"},
        {"[Nominal Value]", "'ten'", "[Nominal Value]"},
        {"[Spec Option]", "70000", "[Spec Option]"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so that a field named by an earlier case cannot satisfy a later
        // one.
        QString why;
        EXPECT_FALSE(view(c.columns, c.values, 0, &why)) << c.columns;
        EXPECT_TRUE(why.contains(QLatin1String(c.field))) << why.toStdString();
    }
}

}  // namespace
