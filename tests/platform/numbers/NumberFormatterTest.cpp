/*
 * Checks how number texts are read, how doubles are shown by display formats, and how two
 * shortcuts avoid the detour through a text. The functions under test take no separators as
 * arguments but follow the regional settings, so a table that covers several regions calls
 * useSeparators before each check. The shortcuts valueShownWithDecimals and showsAsFixedDecimals
 * are measured against formatNumber and TextNumber run one after the other, so a change to the
 * formatter's rounding has to be matched in them. Expected texts and values are mostly written out
 * in tables, and random texts widen the last comparison.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "NumbersFixture.h"
#include "platform/numbers/FixedDecimals.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

// Gives these tests a suite name of their own; the settings and the separator helpers come from
// NumbersTest.
class NumberFormatterTest : public NumbersTest {};

// numericValue takes the whole text or nothing: "1.25E" is refused, not cut back to 1.25. Grouping
// is checked strictly for the same reason. If "1,5" were accepted where the comma groups
// thousands, a decimal typed in the other region's way would silently become 15.
TEST_F(NumberFormatterTest, NumericTextsFollowTheRegionalSeparators) {
    struct Row {
        Separators separators;
        const char* text;
        bool numeric;
        double value;
    } rows[] = {
        {kCommaPoint, "12.5", true, 12.5},      {kCommaPoint, " 12.5 ", true, 12.5},
        {kCommaPoint, "+5", true, 5},           {kCommaPoint, "-.5", true, -0.5},
        {kCommaPoint, "5.", true, 5},           {kCommaPoint, "1E5", true, 1e5},
        {kCommaPoint, "1.5e-3", true, 0.0015},  {kCommaPoint, "1,234", true, 1234},
        {kCommaPoint, ".", false, 0},           {kCommaPoint, "-", false, 0},
        {kCommaPoint, "E", false, 0},           {kCommaPoint, "1.25E", false, 0},
        {kCommaPoint, "1.25E+", false, 0},      {kCommaPoint, "1,,234", false, 0},
        {kCommaPoint, ",5", false, 0},          {kCommaPoint, "1.2.3", false, 0},
        {kCommaPoint, "1,5", false, 0},         {kCommaPoint, "1e400", false, 0},
        {kCommaPoint, "abc", false, 0},         {kCommaPoint, "", false, 0},
        {kCommaPoint, "1 5", false, 0},         {kPointComma, "1,5", true, 1.5},
        {kPointComma, "1.234,5", true, 1234.5}, {kPointComma, "1,5E-3", true, 0.0015},
        {kBlankComma, "1 234", false, 0},       {kBlankComma, "1234,5", true, 1234.5},
        // The grouping separator only between groups of three digits.
        {kCommaPoint, "0,0039", false, 0},      {kCommaPoint, "1,0", false, 0},
        {kCommaPoint, "1,2345", false, 0},      {kCommaPoint, "0,123", false, 0},
        {kCommaPoint, "1234,567", false, 0},    {kCommaPoint, "1,234,56", false, 0},
        {kCommaPoint, "1,234.5,6", false, 0},   {kCommaPoint, "-12,345,678.5", true, -12345678.5},
        {kCommaPoint, "999,999E3", true, 999999e3}, {kPointComma, "1.0", false, 0},
        {kPointComma, "0.0039", false, 0},      {kPointComma, "12.345.678", true, 12345678},
    };
    for (const Row& row : rows) {
        useSeparators(row.separators);
        SCOPED_TRACE(describe(row.separators) + " text '" + row.text + "'");
        const auto value = numericValue(QString::fromUtf8(row.text));
        // Whether there is a number is checked first, and the value is compared only when both
        // sides have one. The 0 in the rows that are not numeric is therefore never looked at.
        EXPECT_EQ(value.has_value(), row.numeric);
        if (value && row.numeric) {
            EXPECT_DOUBLE_EQ(*value, row.value);
        }
    }
}

TEST_F(NumberFormatterTest, BeforeDetectionTheDecimalSeparatorIsAPoint) {
    // Replaces whatever separators the fixture set up. Reading and writing must agree on the point
    // in this state, so both directions are checked.
    settings = Settings{};  // both separators blank
    EXPECT_EQ(decimalSeparatorInUse(), QStringLiteral("."));
    EXPECT_DOUBLE_EQ(numericValue(QStringLiteral("1.5")).value_or(0), 1.5);
    EXPECT_EQ(formatNumber(2.5, QStringLiteral("0.00")), QStringLiteral("2.50"));
}

// The sign and leading digits are read up to the first character that does not belong, so " 12abc"
// gives 12, and a text with no digits at the start gives 0.
TEST_F(NumberFormatterTest, LocaleFreeValueReadsSignAndDigits) {
    EXPECT_EQ(localeFreeValue(QStringLiteral("+05")), 5);
    EXPECT_EQ(localeFreeValue(QStringLiteral("-05")), -5);
    EXPECT_EQ(localeFreeValue(QStringLiteral(" 12abc")), 12);
    EXPECT_EQ(localeFreeValue(QStringLiteral("abc")), 0);
}

// The rows mark where the exponent form begins: 123456789012345 has 15 digits and stays plain,
// while 1e15 would need 16. At the small end 0.000001 is still plain and 1.5e-7 is not. The
// exponent has at least two digits, and a negative zero loses its sign.
TEST_F(NumberFormatterTest, PlainTextHasFifteenSignificantDigitsAndNoTrailingZeros) {
    struct Row {
        double value;
        const char* text;
    } rows[] = {
        {0.5, "0.5"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {0.1 + 0.2, "0.3"},
        {1234.5, "1234.5"},
        {-12, "-12"},
        {0, "0"},
        {-0.0, "0"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1.5e300, "1.5E+300"},
        {0.000001, "0.000001"},
        {1.5e-7, "1.5E-07"},
        {1e-10, "1E-10"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(plainNumberText(row.value), QString::fromLatin1(row.text));
    }
    // Has to follow the loop, whose expected texts are written with a point.
    useSeparators(kPointComma);
    EXPECT_EQ(plainNumberText(1234.5), QStringLiteral("1234,5"));
    EXPECT_EQ(plainNumberText(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NaN"));
    EXPECT_EQ(plainNumberText(-std::numeric_limits<double>::infinity()),
              QStringLiteral("-Infinity"));
}

struct FormatRow {
    Separators separators;
    double value;
    // Formats are written with "," and "." in every region, and only the shown text changes: under
    // kPointComma "#,##0.00" gives "1.234.567,89".
    const char* format;
    const char* shown;
};

// Each shown text worked by hand: the value to 15 significant digits, rounded
// with halves away from zero, grouped and separated by the regional signs.
const FormatRow kFormatRows[] = {
    {kCommaPoint, 1234567.891, "#,##0.00", "1,234,567.89"},
    {kPointComma, 1234567.891, "#,##0.00", "1.234.567,89"},
    {kBlankComma, 1234567.891, "#,##0.00", "1 234 567,89"},
    {kCommaPoint, 1e20, "#,##0", "100,000,000,000,000,000,000"},
    {kCommaPoint, 0.125, "#,##0.00", "0.13"},
    {kCommaPoint, -0.125, "#,##0.00", "-0.13"},
    {kCommaPoint, 2.5, "#,##0", "3"},
    {kCommaPoint, -2.5, "#,##0", "-3"},
    {kCommaPoint, 0.5, "0", "1"},
    {kCommaPoint, 0.49, "0", "0"},
    {kCommaPoint, 1.005, "0.00", "1.01"},  // the decimal 1.005, not its binary neighbour
    {kCommaPoint, 999.996, "#,##0.00", "1,000.00"},
    {kCommaPoint, -0.001, "0.00", "0.00"},
    {kCommaPoint, 0.5, "#.000", ".500"},
    {kCommaPoint, 0, "#.000", ".000"},
    {kCommaPoint, 12.5, "#.0", "12.5"},
    {kCommaPoint, 0, "###", ""},
    {kCommaPoint, 0.4, "###", ""},
    {kCommaPoint, 1234.4, "###", "1234"},
    {kCommaPoint, 0, "##0", "0"},
    {kCommaPoint, 0, "#,##0", "0"},
    {kCommaPoint, 1234, "#,##0.", "1,234."},
    {kPointComma, 1234, "#,##0.", "1.234,"},
    {kCommaPoint, 5, "0.", "5."},
    {kCommaPoint, 1234567, "###,0", "1,234,567"},
    {kCommaPoint, 2500000, "#.0E+", "2.5E+6"},
    {kPointComma, 2500000, "#.0E+", "2,5E+6"},
    {kCommaPoint, 1.23e-7, "#.00E-", "1.23E-7"},
    {kCommaPoint, 2.5e6, "#.0E-", "2.5E6"},
    {kCommaPoint, 12345, "#.000E+", "1.235E+4"},
    {kCommaPoint, 999960, "#.000E+", "1.000E+6"},
    {kCommaPoint, -1234567, "#.000000E+", "-1.234567E+6"},
    {kCommaPoint, 1.5e7, "#E+", "2E+7"},
    {kCommaPoint, 0, "#.000E+", ".000E+0"},
    {kCommaPoint, 1234.5, "0.00E+00", "1.23E+03"},
    {kCommaPoint, 2.5e6, "E+", "3E+6"},
    {kCommaPoint, 2.5e6, "E-", "3E6"},
    {kCommaPoint, 1234.5, "", "1234.5"},
    {kPointComma, 1234.5, "", "1234,5"},
    // The named "Scientific": two decimals and a signed exponent.
    {kCommaPoint, 1.234e-7, "Scientific", "1.23E-07"},
    {kPointComma, 2.5e8, "scientific", "2,50E+08"},
    // Not in the grammar: the plain text.
    {kCommaPoint, 1234.5, "Currency", "1234.5"},
    {kCommaPoint, 1234.5, "0.0#", "1234.5"},
    {kCommaPoint, 1234.5, "#,##0,", "1234.5"},
};

// Rounding can move the exponent as well: 999960 in "#.000E+" is 9.9996 before rounding, becomes
// 10.000 and has to be shown as 1.000E+6. A value that rounds to zero shows no minus, and a format
// outside the grammar falls back to the plain text instead of failing.
TEST_F(NumberFormatterTest, FormatsShowValuesWithTheRegionalSeparators) {
    for (const FormatRow& row : kFormatRows) {
        useSeparators(row.separators);
        SCOPED_TRACE(describe(row.separators) + " format '" + row.format + "' value " +
                     std::to_string(row.value));
        EXPECT_EQ(formatNumber(row.value, QString::fromUtf8(row.format)),
                  QString::fromUtf8(row.shown));
    }
}

// The double nearest 0.1 is slightly above it and would show stray digits from about the 18th
// decimal on. Taking 15 significant digits first and filling up with zeros keeps them out of the
// text.
TEST_F(NumberFormatterTest, TwentyNineDecimalsPadTheFifteenDigitsWithZeros) {
    EXPECT_EQ(formatNumber(0.1, QStringLiteral("#,##0.") + QString(29, '0')),
              QStringLiteral("0.1") + QString(28, '0'));
}

// The number of decimals asked for has no effect on an infinity, which is shown as a word.
TEST_F(NumberFormatterTest, NonFiniteValuesShowTheirPlainText) {
    EXPECT_EQ(formatNumber(std::numeric_limits<double>::infinity(), QStringLiteral("#,##0.00")),
              QStringLiteral("Infinity"));
}

TEST_F(NumberFormatterTest, TheValueShownWithDecimalsIsTheShownTextReadBack) {
    // With 15 significant digits this value is written as 1.79769313486232E+308, which lies above
    // the range of a double. Reading it back must give the largest double again, not zero or an
    // infinity.
    const double largest = std::numeric_limits<double>::max();
    const struct {
        double value;
        int decimals;
        double shown;
    } rows[] = {
        {1.005, 2, 1.01},  // 15 digits first: 1.00500000000000, then half away from zero
        {2.5, 0, 3.0},
        {-2.345, 2, -2.35},
        {9.995, 2, 10.0},
        {1234567.891, 1, 1234567.9},
        {1e-7, 3, 0.0},
        {-1e-7, 3, 0.0},
        {0.1, 29, 0.1},
        {0.5, 0, 1.0},                 // rounds up from the first digit, none kept
        {0.05, 0, 0.0},                // the rounding digit lies before the first
        {0.0999999, 1, 0.1},           // a carry through every kept digit
        {0.00123456, 20, 0.00123456},  // every digit kept
        {largest, 0, largest},
        {std::numeric_limits<double>::infinity(), 2, 0.0},
        {std::numeric_limits<double>::quiet_NaN(), 2, 0.0},
    };
    // The expected numbers are the same in all three regions. The loop is there because the
    // comparison goes through a text, which is written and read with the region's own signs.
    for (const Separators& separators : {kCommaPoint, kPointComma, kBlankComma}) {
        useSeparators(separators);
        for (const auto& row : rows) {
            SCOPED_TRACE(describe(separators) + " value " + std::to_string(row.value) + " with " +
                         std::to_string(row.decimals));
            const double shown = valueShownWithDecimals(row.value, row.decimals);
            // An exact comparison on purpose: the result has to be the very double that the
            // rounded decimal reads as. For 9.995 at 2 decimals that is 10.0, after the half
            // carries through all the nines.
            EXPECT_EQ(shown, row.shown);
            // With no decimals the point must be left out too, since "#,##0." would show a
            // separator at the end, as in "1,234.".
            const QString format =
                QStringLiteral("#,##0") +
                (row.decimals > 0 ? QStringLiteral(".") + QString(row.decimals, '0') : QString());
            EXPECT_EQ(shown, TextNumber(formatNumber(row.value, format)));
        }
    }
}

// The texts a fixed-decimals format shows unchanged are told apart without
// formatting; every text accepted must come back from the formatter as it is.
TEST_F(NumberFormatterTest, TextsThatShowAsThemselvesNeedNoFormatting) {
    // Builds the grouped format with a fixed number of decimals that the accepted texts are
    // compared under, again without a point when there are none.
    const auto formatOf = [](int decimals) {
        return QStringLiteral("#,##0") +
               (decimals > 0 ? QStringLiteral(".") + QString(decimals, '0') : QString());
    };
    const struct {
        const char* text;  // with "." for the decimal separator in use
        int decimals;
        bool accepted;
    } rows[] = {
        {"10.000841", 6, true},
        {"-0.250", 3, true},
        {"0.000", 3, true},
        {"999", 0, true},
        {"0.000000000000001", 15, true},
        {"123.456789012345", 12, true},    // 15 significant digits
        {"123.4567890123456", 13, false},  // 16
        {"-0.000", 3, false},              // a zero shows no minus
        {"10.5", 3, false},                // shown with more decimals
        {"10.500", 1, false},
        {"1234.5", 1, false},  // grouped when shown
        {"010.5", 1, false},
        {".5", 1, false},
        {"10.", 0, false},
        {"+10.5", 1, false},
        {"1.5E+02", 2, false},
        {"10.5 *", 1, false},
        {" 10.5", 1, false},
        {"", 0, false},
        {"0.0000000000000001", 16, false},  // beyond 15 decimals
    };
    for (const Separators& separators : {kCommaPoint, kPointComma, kBlankComma}) {
        useSeparators(separators);
        for (const auto& row : rows) {
            QString text = QString::fromLatin1(row.text);
            // The rows are written with a point, so it is exchanged for the region's decimal sign
            // before the call. None of the rows contains a grouping sign that this could be
            // confused with.
            text.replace(QLatin1Char('.'), QString::fromUtf8(separators.decimal));
            SCOPED_TRACE(describe(separators) + " " + text.toStdString());
            EXPECT_EQ(showsAsFixedDecimals(text, row.decimals), row.accepted);
            // Only acceptance is a promise. A refused text merely takes the longer way through the
            // formatter, so it is not formatted here, but an accepted text that came back changed
            // would be an error.
            if (row.accepted) {
                EXPECT_EQ(formatNumber(TextNumber(text), formatOf(row.decimals)), text);
            }
        }
    }
    // Random readings of every length the test accepts.
    useSeparators(kCommaPoint);
    std::mt19937 random(7);
    // One text in four gets a minus. One to three whole digits never need grouping, so a refusal
    // in the loop comes from something else: a leading zero, a negative zero or more than 15
    // significant digits.
    std::uniform_int_distribution<int> digit(0, 9), length(0, 15), integer(1, 3), sign(0, 3);
    int accepted = 0;
    for (int i = 0; i < 20000; ++i) {
        QString text = sign(random) == 0 ? QStringLiteral("-") : QString();
        // The two draws happen in the order written, so the fixed seed gives the same series of
        // texts on each run with one standard library.
        const int whole = integer(random), decimals = length(random);
        for (int k = 0; k < whole; ++k)
            text += QChar('0' + digit(random));
        if (decimals > 0)
            text += QLatin1Char('.');
        for (int k = 0; k < decimals; ++k)
            text += QChar('0' + digit(random));
        // Leading zeros do occur, as every digit is drawn from 0 to 9; a text such as "05.1" is
        // passed over here.
        if (!showsAsFixedDecimals(text, decimals))
            continue;
        ++accepted;
        // Stops at the first difference, so one broken rule does not print thousands of failures.
        ASSERT_EQ(formatNumber(TextNumber(text), formatOf(decimals)), text);
    }
    // Without this bound the loop would also pass if showsAsFixedDecimals refused everything,
    // because then nothing would be compared. More than half of the 20000 texts have to be
    // accepted.
    EXPECT_GT(accepted, 10000);
}

// Separates the formats formatNumber works out from those it answers with the plain text. Pieces
// that are known alone do not always combine: "#,##0.00" and an exponent are both in the grammar,
// but "#,##0.00E+" is not, and an optional decimal as in "0.0#" is refused too.
TEST_F(NumberFormatterTest, KnownFormatsAreTheGrammarsAndNothingElse) {
    for (const char* known :
         {"", "#,##0", "#,##0.", "#,##0.0", "0", "0.", "#.", "#.000E+", "#E+", "E+", "E-", "###",
          "##0", "#,##0.000", "0.0000", "#.00E-", "###,0", "0.00E+00"}) {
        EXPECT_TRUE(isKnownDisplayFormat(QString::fromUtf8(known))) << known;
    }
    for (const char* unknown :
         {"Currency", "0.0#", "#,##0,", ",##0", "#,##0.00E+", "abc", "0%", "#,,##0"}) {
        EXPECT_FALSE(isKnownDisplayFormat(QString::fromUtf8(unknown))) << unknown;
    }
}

}  // namespace
