#include <gtest/gtest.h>

#include <QVariant>
#include <limits>

#include "NumbersFixture.h"
#include "model/RandomSample.h"
#include "platform/numbers/NumberParsing.h"
#include "support/TypedNumbers.h"

namespace {

class NumberParsingTest : public NumbersTest {};

struct ParseRow {
    Separators separators;
    const char* shown;
    double value;              // ControlNumber and TextNumber
    int decimalPlaces;         // DecimalPlacesOf
    int controlDecimalPlaces;  // ControlDecimalPlaces
};

// Values worked by hand from the parsing rules: drop the last word, remove
// "#", "%", "$" and the thousands separator, keep the run of number
// characters, cut back to the longest numeric beginning.
const ParseRow kParseRows[] = {
    // "," thousands, "." decimal.
    {kCommaPoint, "1,234.5 mV", 1234.5, 1, 1},
    {kCommaPoint, "12.5%", 12.5, 1, 1},
    {kCommaPoint, "12.5 %", 12.5, 1, 1},
    {kCommaPoint, "$1,000", 1000, 0, 0},
    {kCommaPoint, "\u00B10.05", 0.05, 2, 2},  // "±" is no number character
    {kCommaPoint, "5 apples", 5, 0, 0},
    {kCommaPoint, "apples", 0, 0, 0},   // the "e" starts a run that is not numeric
    {kCommaPoint, "Error 5", 0, 0, 0},  // the last word goes first
    {kCommaPoint, "- 5", 0, 0, 0},
    {kCommaPoint, "-12.75 V", -12.75, 2, 2},
    {kCommaPoint, "1 018", 1, 0, 0},
    {kCommaPoint, "1.5E-3", 0.0015, 4, 4},
    {kCommaPoint, "1.5e-3", 0.0015, 4, 4},
    {kCommaPoint, "1.25E+02", 125, 6, 0},
    {kCommaPoint, "1.25E+00", 1.25, 6, 0},
    {kCommaPoint, "2.5E+5", 250000, 4, 0},  // d - x is not allowed below 0
    {kCommaPoint, "1.25E+", 1.25, 2, 2},    // the incomplete exponent is cut
    {kCommaPoint, "12.500", 12.5, 3, 3},
    {kCommaPoint, "3.14", 3.14, 2, 2},
    {kCommaPoint, "", 0, 0, 0},
    {kCommaPoint, "  7.25  ", 7.25, 2, 2},
    // "." thousands, "," decimal.
    {kPointComma, "1.234,5 mV", 1234.5, 1, 1},
    {kPointComma, "12,5 %", 12.5, 1, 1},
    {kPointComma, "$1.000", 1000, 0, 0},
    {kPointComma, "\u00B10,05", 0.05, 2, 2},
    {kPointComma, "Error 5", 0, 0, 0},
    {kPointComma, "1,5E-3", 0.0015, 4, 4},
    {kPointComma, "1,25E+02", 125, 6, 0},
    {kPointComma, "1,25E+", 1.25, 2, 2},
    {kPointComma, "12,500", 12.5, 3, 3},
    {kPointComma, "1.5", 0, 0, 0},  // the point groups thousands here, and groups nothing
    {kPointComma, "1.234.567 V", 1234567, 0, 0},
    // A grouping separator between no groups of three makes no number.
    {kCommaPoint, "0,0039", 0, 0, 0},
    {kCommaPoint, "1,0 mV", 0, 0, 0},
    {kCommaPoint, "$12,5", 0, 0, 0},
    {kCommaPoint, "12,345.25 V", 12345.25, 2, 2},
    // A blank for thousands.
    {kBlankComma, "1 018", 1018, 0, 0},  // a digit group, as the display formats write it
    {kBlankComma, "1 018,25", 1018.25, 2, 2},
    {kBlankComma, "12 5", 12, 0, 0},  // not a group of three: a word
    {kBlankComma, "1 018,5 mV", 1018.5, 1, 1},
    {kBlankComma, "12,5 %", 12.5, 1, 1},
    {kBlankComma, "\u00B10,05", 0.05, 2, 2},
    {kBlankComma, "1,5E-3", 0.0015, 4, 4},
    {kBlankComma, "1,25E+", 1.25, 2, 2},
    {kBlankComma, "1.5", 1, 0, 0},  // the point is no separator: the number ends there
    {kBlankPoint, "1 018", 1018, 0, 0},
    {kBlankPoint, "1 018 mV", 1018, 0, 0},
    {kBlankPoint, "1 018.5 V", 1018.5, 1, 1},
};

TEST_F(NumberParsingTest, ShownTextsReadUnderEachSeparatorSetting) {
    for (const ParseRow& row : kParseRows) {
        useSeparators(row.separators);
        const QString shown = QString::fromUtf8(row.shown);
        SCOPED_TRACE(describe(row.separators) + " text '" + shown.toStdString() + "'");
        EXPECT_DOUBLE_EQ(ControlNumber(shown), row.value);
        EXPECT_DOUBLE_EQ(TextNumber(shown), row.value);
        EXPECT_EQ(DecimalPlacesOf(shown), row.decimalPlaces);
        EXPECT_EQ(ControlDecimalPlaces(shown), row.controlDecimalPlaces);
        const ShownNumber once = ReadShownNumber(shown);
        EXPECT_DOUBLE_EQ(once.value, row.value);
        EXPECT_EQ(once.decimals, row.controlDecimalPlaces);
    }
}

TEST_F(NumberParsingTest, ExtractNumberTextReplacesItsArgument) {
    QString text = QStringLiteral("1,234.5 mV");
    EXPECT_EQ(ExtractNumberText(text), QStringLiteral("1234.5"));
    EXPECT_EQ(text, QStringLiteral("1234.5"));
    // Only the last word goes: "1 2 3" becomes "1 2", whose number ends at the blank.
    EXPECT_EQ(extractedNumberText(QStringLiteral("1 2 3")), QStringLiteral("1"));
    // Where the blank groups thousands, it is removed after the last word.
    useSeparators(kBlankComma);
    EXPECT_EQ(extractedNumberText(QStringLiteral("1 2 3")), QStringLiteral("12"));
}

TEST_F(NumberParsingTest, TrimToNumericKeepsTheLongestNumericBeginning) {
    EXPECT_EQ(TrimToNumeric(QStringLiteral("12.5abc")), QStringLiteral("12.5"));
    EXPECT_EQ(TrimToNumeric(QStringLiteral("1.25E")), QStringLiteral("1.25"));
    EXPECT_EQ(TrimToNumeric(QStringLiteral("12.5 ")), QStringLiteral("12.5"));
    EXPECT_EQ(TrimToNumeric(QStringLiteral("abc")), QString());
    EXPECT_EQ(TrimToNumeric(QStringLiteral("-")), QString());
    EXPECT_EQ(TrimToNumeric(QString()), QString());
}

// A beginning whose value is out of the double range is no number: it is not
// cut back into a smaller one (DBL_MAX is 1.7976931348623157e308).
TEST_F(NumberParsingTest, OutOfRangeTextsAreNoNumberAtAll) {
    for (const Separators& separators : {kCommaPoint, kPointComma}) {
        useSeparators(separators);
        SCOPED_TRACE(describe(separators));
        for (const char* text : {"1e309", "-1e309", "1E+309 V", "1e309x", "1.8e308"}) {
            SCOPED_TRACE(text);
            EXPECT_EQ(TrimToNumeric(QString::fromLatin1(text)), QString());
            EXPECT_EQ(TextNumber(QString::fromLatin1(text)), 0.0);
            EXPECT_FALSE(isSampleNumberText(QString::fromLatin1(text)));
        }
        EXPECT_EQ(TextNumber(QStringLiteral("1e308")), 1e308);
    }
    useSeparators(kCommaPoint);
    EXPECT_EQ(TextNumber(QStringLiteral("1.7976931348623157e308")),
              std::numeric_limits<double>::max());
    EXPECT_EQ(TextNumber(QStringLiteral("-1.7976931348623157e308 V")),
              -std::numeric_limits<double>::max());
    // The largest double shown with 15 significant digits lies above it: read
    // back, it is the largest double again, not a tenth of it.
    const double largest = std::numeric_limits<double>::max();
    EXPECT_EQ(TextNumber(QStringLiteral("1.79769313486232E+308")), largest);
    EXPECT_EQ(TextNumber(QStringLiteral("-1.79769313486232E+308")), -largest);
    EXPECT_EQ(TextNumber(QStringLiteral("179769313486232") + QString(294, QLatin1Char('0'))),
              largest);
    EXPECT_EQ(TextNumber(QStringLiteral("1.79769313486233E+308")), 0.0);
    // 20,000 digits are about 1e19999: no number, not 1e308 from their first 309 digits.
    EXPECT_EQ(TrimToNumeric(QString(20000, QLatin1Char('9'))), QString());
    // The beginning's end is still found by its form.
    EXPECT_EQ(TrimToNumeric(QStringLiteral("1.5E-3abc")), QStringLiteral("1.5E-3"));
    EXPECT_EQ(TrimToNumeric(QStringLiteral("1,234.5,")), QStringLiteral("1,234.5"));
    EXPECT_EQ(TrimToNumeric(QStringLiteral(" -5.e2x")), QStringLiteral("-5.e2"));
    EXPECT_EQ(TrimToNumeric(QStringLiteral("5.x")), QStringLiteral("5."));
    EXPECT_EQ(TrimToNumeric(QStringLiteral(".e3")), QString());
}

TEST_F(NumberParsingTest, ControlWithoutTextOrCaptionReadsAsZero) {
    EXPECT_EQ(ControlNumber(std::nullopt), 0.0);
    EXPECT_EQ(ControlDecimalPlaces(std::nullopt), 0);
}

TEST_F(NumberParsingTest, NumbersAndNullValuesAreTakenAsTheirText) {
    EXPECT_DOUBLE_EQ(TextNumber(0.5), 0.5);
    EXPECT_DOUBLE_EQ(TextNumber(-1234.5), -1234.5);
    EXPECT_EQ(TextNumber(QVariant()), 0.0);
    EXPECT_DOUBLE_EQ(TextNumber(QVariant(QStringLiteral("12.5 mV"))), 12.5);
    EXPECT_DOUBLE_EQ(TextNumber(QVariant(2.25)), 2.25);
    EXPECT_EQ(DecimalPlacesOf(12.5), 1);
    EXPECT_EQ(DecimalPlacesOf(QVariant()), 0);
    EXPECT_EQ(DecimalPlacesOf(QVariant(0.125)), 3);
    // The exponent's characters count too.
    EXPECT_EQ(DecimalPlacesOf("1.5E-05"), 5);

    // The plain text of a number uses the regional decimal separator.
    useSeparators(kPointComma);
    EXPECT_DOUBLE_EQ(TextNumber(1234.5), 1234.5);
    EXPECT_EQ(DecimalPlacesOf(1234.5), 1);
}

struct FormatCountRow {
    const char* format;
    int decimals;
};

// Display formats count their own "0" decimals. With "," thousands and "."
// decimal this is also what the character count after the point gives.
const FormatCountRow kFormatCounts[] = {
    {"#,##0.000", 3},
    {"#,##0", 0},
    {"#,##0.", 0},
    {"#,##0.0", 1},
    {"#.000", 3},
    {"#.", 0},
    {"#.000E+", 3},
    {"#.00E-", 2},
    {"#E+", 0},
    {"###", 0},
    {"##0", 0},
    {"###,0", 0},
    {"#,##0.00000000000000000000000000000", 29},
};

TEST_F(NumberParsingTest, DisplayFormatsCountTheirDecimalsUnderEverySeparatorSetting) {
    for (const Separators& s : {kCommaPoint, kPointComma, kBlankComma, kBlankPoint}) {
        useSeparators(s);
        for (const FormatCountRow& row : kFormatCounts) {
            SCOPED_TRACE(describe(s) + " format " + row.format);
            EXPECT_EQ(DecimalPlacesOf(row.format), row.decimals);
        }
    }
}

TEST_F(NumberParsingTest, FormatsWithoutPlaceholdersCountAsNumberTexts) {
    EXPECT_EQ(DecimalPlacesOf("0.000"), 3);
    // "0.00E+00" is a number text as well: everything after the point counts.
    EXPECT_EQ(DecimalPlacesOf("0.00E+00"), 6);
    // With "." grouping thousands, "0.000" is the number 0 without decimals.
    useSeparators(kPointComma);
    EXPECT_EQ(DecimalPlacesOf("0.000"), 0);
}

// The one reading of a typed number that every box goes by, and the form a
// file keeps it in on every machine.
TEST(TypedNumberTest, OneReadingUnderEachRegion) {
    for (Region region : {Region::English, Region::German}) {
        ScopedRegion machine(region);
        for (const TypedNumberCase& c : kTypedNumbers) {
            SCOPED_TRACE(std::string(regionName(region)) + ": " + c.typed);
            const std::optional<double> v = numericValue(QString::fromLatin1(c.typed));
            ASSERT_EQ(v.has_value(), c.under(region).has_value());
            if (!v)
                continue;
            EXPECT_DOUBLE_EQ(*v, *c.under(region));
            const QString stored = cFormNumberText(QString::fromLatin1(c.typed));
            EXPECT_DOUBLE_EQ(QLocale::c().toDouble(stored), *v) << stored.toStdString();
            EXPECT_DOUBLE_EQ(numericValue(regionalFormNumberText(stored)).value_or(-1), *v);
        }
    }
}

}  // namespace
