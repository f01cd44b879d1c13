#include <gtest/gtest.h>

#include <QVariant>
#include <cmath>
#include <functional>

#include "NumbersFixture.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"

namespace {

class DisplayFormatsTest : public NumbersTest {};

struct LikeRow {
    Separators separators;
    const char* typed;
    const char* format;  // FormatLike of the field
    const char* shown;   // the field rewritten: its value in that format
};

// The formats worked by hand from the digits typed; the rewritten text from
// the format's rules.
const LikeRow kLikeRows[] = {
    {kCommaPoint, "12.50", "#,##0.00", "12.50"},
    {kCommaPoint, "1,234", "#,##0", "1,234"},
    {kCommaPoint, "0", "#,##0", "0"},
    {kCommaPoint, "", "#,##0", "0"},
    {kCommaPoint, "1,000,000", "#,##0", "1,000,000"},  // exactly 1e6 keeps its digits
    {kCommaPoint, "2,500,000", "#.0E+", "2.5E+6"},     // k = 6, m = 2.5
    {kCommaPoint, "2,000,000", "#.0E+", "2.0E+6"},     // a one-digit mantissa
    {kCommaPoint, "1,234,567.89", "#.00000000E+", "1.23456789E+6"},
    {kCommaPoint, "-1,234,567", "#.000000E+", "-1.234567E+6"},
    {kCommaPoint, "0.0000005", "#.0E-", "5.0E-7"},
    {kCommaPoint, "0.000000123", "#.00E-", "1.23E-7"},
    {kCommaPoint, "1.5E+07", "#.0E+", "1.5E+7"},
    {kCommaPoint, "1E+07", "#E+", "1E+7"},
    {kCommaPoint, "1E+06", "#E+", "1E+6"},
    {kCommaPoint, "1.5E-3", "#.0000", ".0015"},
    {kCommaPoint, "2.50E+1", "#.0", "25.0"},
    {kCommaPoint, "1.5E+2", "#,##0", "150"},
    {kCommaPoint, "12.5 mV", "#,##0.0", "12.5"},
    {kCommaPoint, "1e-3", "#.000", ".001"},
    {kPointComma, "12,50", "#,##0.00", "12,50"},
    {kPointComma, "2.500.000", "#.0E+", "2,5E+6"},
    {kPointComma, "1.234.567,89", "#.00000000E+", "1,23456789E+6"},
    {kPointComma, "0,000000123", "#.00E-", "1,23E-7"},
    {kPointComma, "2,50E+1", "#.0", "25,0"},
    {kPointComma, "1,5E-3", "#.0000", ",0015"},
    {kBlankComma, "1 018,5 mV", "#,##0.0", "1 018,5"},
};

TEST_F(DisplayFormatsTest, FormatLikeReproducesTheTypedNumber) {
    for (const LikeRow& row : kLikeRows) {
        useSeparators(row.separators);
        const QString typed = QString::fromUtf8(row.typed);
        SCOPED_TRACE(describe(row.separators) + " typed '" + row.typed + "'");
        const QString format = FormatLike(typed);
        EXPECT_EQ(format, QString::fromUtf8(row.format));
        EXPECT_EQ(FormatNumberText(typed), QString::fromUtf8(row.format));
        EXPECT_EQ(formatNumber(ControlNumber(typed), format), QString::fromUtf8(row.shown));
        EXPECT_EQ(ReadShownNumber(typed).format, QString::fromUtf8(row.format));
    }
}

TEST_F(DisplayFormatsTest, FormatLikeOfAControlWithoutTextIsTheEmptyFormat) {
    EXPECT_EQ(FormatLike(std::nullopt), QString());
    EXPECT_EQ(ReadShownNumber(std::nullopt).format, QString());
    EXPECT_EQ(FormatNumberText(QVariant()), QStringLiteral("#,##0"));
    EXPECT_EQ(FormatNumberText(2500000.0), QStringLiteral("#.0E+"));
}

// Reading and formatting go by the separators copied in, not by whatever a
// settings part holds later.
TEST_F(DisplayFormatsTest, SeparatorsAreThoseCopiedIn) {
    useSeparators(kPointComma);
    EXPECT_EQ(formatNumber(1234.5, DecimalFormat(1)), QStringLiteral("1.234,5"));
    EXPECT_EQ(TextNumber("1.234,5"), 1234.5);

    settings.ThousandsSeparator = QStringLiteral(",");
    settings.DecimalSeparator = QStringLiteral(".");
    EXPECT_EQ(formatNumber(1234.5, DecimalFormat(1)), QStringLiteral("1.234,5"));
    setNumberSeparators(separatorsOf(settings));
    EXPECT_EQ(formatNumber(1234.5, DecimalFormat(1)), QStringLiteral("1,234.5"));
    EXPECT_EQ(TextNumber("1,234.5"), 1234.5);
}

// Separators for a while, then those in use before handed back.
TEST_F(DisplayFormatsTest, SeparatorsForAWhileHandBackTheOnesBefore) {
    {
        const ScopedNumberSeparators german({QStringLiteral("."), QStringLiteral(",")});
        EXPECT_EQ(formatNumber(1234.5, DecimalFormat(1)), QStringLiteral("1.234,5"));
        {
            const ScopedNumberSeparators french({QStringLiteral(" "), QStringLiteral(",")});
            EXPECT_EQ(formatNumber(1234.5, DecimalFormat(1)), QStringLiteral("1 234,5"));
        }
        EXPECT_EQ(TextNumber("1.234,5"), 1234.5);
    }
    EXPECT_EQ(numberSeparators(), (NumberSeparators{QStringLiteral(","), QStringLiteral(".")}));
    EXPECT_EQ(formatNumber(1234.5, DecimalFormat(1)), QStringLiteral("1,234.5"));
    EXPECT_EQ(TextNumber("1,234.5"), 1234.5);
}

TEST_F(DisplayFormatsTest, DecimalFormatStopsAtTwentyNineDecimals) {
    EXPECT_EQ(DecimalFormat(-1), QStringLiteral("#,##0"));
    EXPECT_EQ(DecimalFormat(0), QStringLiteral("#,##0"));
    EXPECT_EQ(DecimalFormat(3), QStringLiteral("#,##0.000"));
    EXPECT_EQ(DecimalFormat(29), QStringLiteral("#,##0.") + QString(29, '0'));
    EXPECT_EQ(decimalFormatIfShown(29), QStringLiteral("#,##0.") + QString(29, '0'));
    EXPECT_EQ(decimalFormatIfShown(-1), QStringLiteral("#,##0"));
    EXPECT_TRUE(ui_->prompts.empty());

    EXPECT_EQ(decimalFormatIfShown(30), std::nullopt);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              QStringLiteral("Uncertainty units are too small relative to the nominal units."));
    EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Velmo3"));
    EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::OK);
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::None);
    // The thin form shows the same message and gives the empty format.
    EXPECT_EQ(DecimalFormat(31), QString());
    EXPECT_EQ(ui_->prompts.size(), 2u);

    EXPECT_EQ(PlainDecimalFormat(0), QStringLiteral("0"));
    EXPECT_EQ(PlainDecimalFormat(2), QStringLiteral("0.00"));
    EXPECT_EQ(PlainDecimalFormat(40).size(), 42);
}

TEST_F(DisplayFormatsTest, FormatSignificantShowsTwoSignificantDigits) {
    const QString base = QStringLiteral("#,##0.000");
    struct Row {
        double value;
        const char* out;
    } rows[] = {
        {0.000123, "#,##0.00000"},  // first non-zero decimal at 4
        {-0.000123, "#,##0.00000"},
        {0.5, "#,##0.000"},  // the base already shows it
        {12, "#,##0.0"},     // whole to 8 decimals
        {5e-7, "#.000E+"},
        {1e-6, "#,##0.0000000"},  // first non-zero decimal at 6
        {1234.0625, "#,##0.000"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        QString out = QStringLiteral("unchanged");
        FormatSignificant(row.value, base, out);
        EXPECT_EQ(out, QString::fromUtf8(row.out));
    }
    QString out = QStringLiteral("unchanged");
    FormatSignificant(0, base, out);
    EXPECT_EQ(out, QStringLiteral("unchanged"));
}

TEST_F(DisplayFormatsTest, FormatSignificantCountsTheBaseByItsOwnDecimalsUnderADecimalComma) {
    // Counting "#,##0.000" as 4 characters after a comma would keep the base,
    // and 0.000123 would show as 0,000.
    for (const Separators& s : {kPointComma, kBlankComma}) {
        useSeparators(s);
        SCOPED_TRACE(describe(s));
        QString out;
        FormatSignificant(0.000123, QStringLiteral("#,##0.000"), out);
        EXPECT_EQ(out, QStringLiteral("#,##0.00000"));
        EXPECT_EQ(formatNumber(0.000123, out), QStringLiteral("0,00012"));
    }
}

TEST_F(DisplayFormatsTest, AShownUncertaintyKeepsTwoSignificantDigits) {
    struct Row {
        double value;
        const char* format;
        const char* shown;
    } rows[] = {
        {0.000255, "#,##0.0000", "0.00026"},  // one digit in the base's last decimal
        {0.000153, "#,##0.0000", "0.00015"},
        {0.000289, "#,##0.000", "0.00029"},  // nothing left in 3 decimals
        {-0.000289, "#,##0.000", "-0.00029"},
        {0.00153, "#,##0.000", "0.0015"},
        {0.00153, "0.000", "0.0015"},    // the pattern's own grouping kept
        {0.0153, "#,##0.000", "0.015"},  // the base already shows two
        {2.5, "#,##0", "2.5"},
        {25.0, "#,##0", "25"},
        {0.000999, "#,##0.000", "0.0010"},            // two digits rounded into the next decade
        {0.00999999999999979, "#,##0.000", "0.010"},  // 0.01 less a rounding error
        {0.00095, "#,##0.000", "0.00095"},
        {3e-7, "#,##0.000", "3.000E-7"},
        {0.000289, "Scientific", "2.89E-04"},  // formats that are no digit pattern
        {0.000289, "", "0.000289"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.value);
        const QString format = UncertaintyFormat(row.value, QString::fromUtf8(row.format));
        EXPECT_EQ(formatNumber(row.value, format), QString::fromUtf8(row.shown));
    }
    EXPECT_EQ(UncertaintyFormat(0.0, QStringLiteral("#,##0.000")), QStringLiteral("#,##0.000"));
}

TEST_F(DisplayFormatsTest, FormatExponentWidensUntilTheRelativePrecisionHolds) {
    struct Row {
        double value;
        int q;
        const char* out;
    } rows[] = {
        {12.5, 0, "#,##0"},      // 13 is off by 0.04 < 1
        {1.234, 2, "#,##0.00"},  // 1.23 is off by 0.0032 < 0.01
        {-1.234, 2, "#,##0.00"},
        {0.0123, 2, "#,##0.000"},  // 0.01 is off by 0.19: first digit past the first decimal at 2
        {0.03, 0, "#,##0.000"},
        {0.0003, 1, "#,##0.00000"},
        {0.3, 0, "#,##0.00"},  // no digit past the first decimal
        {5e-7, 2, "#.000E+"},
        {2e6, 2, "#.000E+"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.value) + " q " + std::to_string(row.q));
        QString out;
        FormatExponent(row.value, row.q, out);
        EXPECT_EQ(out, QString::fromUtf8(row.out));
        const ChosenFormat chosen = chooseExponentFormat(row.value, row.q);
        EXPECT_EQ(chosen.format, QString::fromUtf8(row.out));
        EXPECT_TRUE(chosen.chosen);
    }
    // A zero value has no format of its own: the q decimals, not chosen.
    QString out;
    FormatExponent(0, 3, out);
    EXPECT_EQ(out, QStringLiteral("#,##0.000"));
    const ChosenFormat zero = chooseExponentFormat(0, 3);
    EXPECT_EQ(zero.format, QStringLiteral("#,##0.000"));
    EXPECT_FALSE(zero.chosen);
    EXPECT_TRUE(ui_->prompts.empty());
    // Decimals that cannot be shown are told and not chosen.
    const ChosenFormat tooMany = chooseExponentFormat(1.234, 30);
    EXPECT_EQ(tooMany.format, QString());
    EXPECT_FALSE(tooMany.chosen);
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

TEST_F(DisplayFormatsTest, FormatWithFormatTakesTheShownValue) {
    EXPECT_EQ(FormatWithFormat(1.2, QStringLiteral("#,##0.000"), 0), QStringLiteral("#,##0.0"));
    EXPECT_EQ(FormatWithFormat(1.2, QStringLiteral("#,##0.000"), 2), QStringLiteral("#,##0.000"));
    EXPECT_EQ(FormatWithFormat(1234.5678, QStringLiteral("#,##0.00"), 0),
              QStringLiteral("#,##0.00"));
    EXPECT_EQ(FormatWithFormat(2500000, QStringLiteral("#,##0"), 0), QStringLiteral("#.0E+"));
    useSeparators(kPointComma);
    EXPECT_EQ(FormatWithFormat(1.2, QStringLiteral("#,##0.000"), 0), QStringLiteral("#,##0.0"));
    EXPECT_EQ(FormatWithFormat(1234.5678, QStringLiteral("#,##0.00"), 1),
              QStringLiteral("#,##0.000"));
    EXPECT_EQ(formatWithFormatIfShown(1234.5678, QStringLiteral("#,##0.00"), 1),
              QStringLiteral("#,##0.000"));
    EXPECT_TRUE(ui_->prompts.empty());
    // 0.00000123456789012345 has 20 decimals: 9 more are the most that show,
    // 10 more cannot be shown and are told.
    const double v = 1.23456789012345e-6;
    const QString shown = PlainDecimalFormat(21);
    EXPECT_EQ(formatWithFormatIfShown(v, shown, 9), QStringLiteral("#,##0.") + QString(29, '0'));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(formatWithFormatIfShown(v, shown, 10), std::nullopt);
    EXPECT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(FormatWithFormat(v, shown, 10), QString());
    EXPECT_EQ(ui_->prompts.size(), 2u);
}

TEST_F(DisplayFormatsTest, ShortestFormatFindsTheFewestDecimalsWithinTheTolerance) {
    struct Row {
        Separators separators;
        double value;
        double tolerance;
        const char* format;
    } rows[] = {
        {kCommaPoint, 1.23456, 0.01, "#,##0.00"},  // 1, 1.2 and 1.23 are off by .19, .028, .0037
        {kCommaPoint, -1.23456, 0.01, "#,##0.00"},
        {kCommaPoint, 0.125, 0.01, "#,##0.000"},  // 0.13 is off by 0.04
        {kCommaPoint, 1.23456, 2, "#,##0"},
        {kCommaPoint, 1234.5678, 1e-9, "#,##0.0000"},
        {kPointComma, 1234.5678, 1e-9, "#,##0.0000"},  // the shown "1.234,5678" read back
        {kPointComma, 1.23456, 0.01, "#,##0.00"},
        {kCommaPoint, 0, 0.01, "###"},
        {kCommaPoint, 1e-16, 0.01, "##0"},  // zero to 14 decimals
    };
    // Asked again, after many other values and in the other order, each
    // value and tolerance still gets its own answer (one value stands with
    // two tolerances above).
    for (int pass = 0; pass < 3; ++pass) {
        for (std::size_t k = 0; k < std::size(rows); ++k) {
            const Row& row = rows[pass == 1 ? std::size(rows) - 1 - k : k];
            useSeparators(row.separators);
            SCOPED_TRACE(describe(row.separators) + " " + std::to_string(row.value));
            EXPECT_EQ(ShortestFormat(row.value, row.tolerance), QString::fromUtf8(row.format));
            EXPECT_EQ(ShortestFormatDecimals(row.value, row.tolerance),
                      DecimalPlacesOf(QString::fromUtf8(row.format)));
        }
        // i thousandths: 3 decimals, fewer where i ends in zeros.
        for (int i = 1; i <= 20000; ++i) {
            const int decimals = i % 1000 == 0 ? 0 : i % 100 == 0 ? 1 : i % 10 == 0 ? 2 : 3;
            ASSERT_EQ(ShortestFormat(i * 0.001, 1e-9), DecimalFormat(decimals)) << i;
            ASSERT_EQ(ShortestFormatDecimals(i * 0.001, 1e-9), decimals) << i;
        }
    }
}

// The System Model's one rule, in its three forms: the ordinary format from
// 1e-6 up; below, the exponent form with the fewest mantissa decimals within
// the tolerance, and at least the resolution or the digits asked for. The
// shown texts are worked by hand from the values' digits.
TEST_F(DisplayFormatsTest, SignificantDigitsFormatShowsTheDigitsOfAValueOfAnySize) {
    const double u = std::sqrt(1e-31);  // 3.16227766e-16
    struct Row {
        const char* what;
        double value;
        double tolerance;
        std::function<QString(double, double)> format;
        const char* expected;
        const char* shown;
    };
    const auto shortest = [](double v, double t) { return SignificantDigitsFormat(v, t); };
    const auto least = [](int d) {
        return [d](double v, double t) { return SignificantDigitsFormat(v, t, d); };
    };
    const auto given = [](const char* f) {
        return [f](double v, double t) {
            return SignificantDigitsFormat(v, t, QString::fromLatin1(f));
        };
    };
    const Row rows[] = {
        // From 1e-6 up exactly as before: ShortestFormat, the larger decimals, the format given.
        {"ordinary", 1.23456, 0.01, shortest, "#,##0.00", "1.23"},
        {"zero", 0.0, 0.001, shortest, "###", ""},
        {"1e-6 itself", 1e-6, 0.001, shortest, "#,##0.000000", "0.000001"},
        {"fewer than asked", 0.5, 0.001, least(3), "#,##0.000", "0.500"},
        {"more than asked", 0.0012346, 0.001, least(4), "#,##0.000000", "0.001235"},
        {"zero, decimals asked", 0.0, 0.001, least(0), "#,##0", "0"},
        {"format kept", 0.0123, 0.001, given("0.0"), "0.0", "0.0"},
        // Below: 9, 3.16 (3.2 is 1.2 % off), 3.162 at 0.0001.
        {"one digit", 9e-15, 0.001, shortest, "#E+00", "9E-15"},
        {"three digits", u, 0.001, shortest, "#.00E+00", "3.16E-16"},
        {"four digits", u, 0.0001, shortest, "#.000E+00", "3.162E-16"},
        {"negative", -2.5e-9, 0.001, shortest, "#.0E+00", "-2.5E-09"},
        {"rounds into the next decade", 9.9996e-7, 0.001, shortest, "#E+00", "1E-06"},
        // 19 decimals resolve 3.162E-16; 4 resolve nothing of it.
        {"resolution", u, 0.001, least(19), "#.000E+00", "3.162E-16"},
        {"coarse resolution", u, 0.001, least(4), "#.00E+00", "3.16E-16"},
        {"decimals of a format", u, 0.001, given("#,##0.00000000000000000000"), "#.0000E+00",
         "3.1623E-16"},
        {"mantissa of a format", u, 0.001, given("#.0000E+"), "#.0000E+00", "3.1623E-16"},
        {"named format", 1e-16, 0.001, given("Scientific"), "#.00E+00", "1.00E-16"},
        {"no format", u, 0.001, given(""), "#.00E+00", "3.16E-16"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const QString f = row.format(row.value, row.tolerance);
        EXPECT_EQ(f, QString::fromLatin1(row.expected));
        EXPECT_EQ(formatNumber(row.value, f), QString::fromLatin1(row.shown));
    }
    useSeparators(kPointComma);
    EXPECT_EQ(formatNumber(u, SignificantDigitsFormat(u, 0.001)), QStringLiteral("3,16E-16"));
}

TEST_F(DisplayFormatsTest, FormatSmallStopsWhenOneMoreDecimalChangesLittle) {
    // 12.3, 12.35 and 12.346: the step from 2 to 3 decimals is 0.0003 relative.
    EXPECT_EQ(FormatSmall(12.3456, 3), QStringLiteral("#,##0.00"));
    useSeparators(kPointComma);
    EXPECT_EQ(FormatSmall(12.3456, 3), QStringLiteral("#,##0.00"));
    useSeparators(kCommaPoint);
    EXPECT_EQ(FormatSmall(0.3, 3), QStringLiteral("#,##0.0"));  // 0 decimals show 0
    EXPECT_EQ(FormatSmall(5e-7, 3), QStringLiteral("#.000E+"));
    EXPECT_EQ(FormatSmall(2e6, 3), QStringLiteral("#.000E+"));
    EXPECT_EQ(FormatSmall(1.0 / 3.0, 40), QStringLiteral("#,##0.000000000000000"));
    EXPECT_TRUE(chooseSmallFormat(12.3456, 3).chosen);
    EXPECT_TRUE(chooseSmallFormat(5e-7, 3).chosen);
    // A zero value has no format of its own: the d decimals, not chosen.
    EXPECT_EQ(FormatSmall(0, 3), QStringLiteral("#,##0.000"));
    const ChosenFormat zero = chooseSmallFormat(0, 3);
    EXPECT_EQ(zero.format, QStringLiteral("#,##0.000"));
    EXPECT_FALSE(zero.chosen);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(DisplayFormatsTest, FormatExponentTextAndNeedsExtraDecimal) {
    const QString f = QStringLiteral("#,##0.00");
    EXPECT_EQ(FormatExponentText(0, f), QStringLiteral("#.000E+"));
    EXPECT_EQ(FormatExponentText(5e6, f), f);
    EXPECT_EQ(FormatExponentText(1e7, f), f);
    EXPECT_EQ(FormatExponentText(2e7, f), QStringLiteral("#.000E+"));
    EXPECT_EQ(FormatExponentText(-2e7, f), QStringLiteral("#.000E+"));
    EXPECT_EQ(FormatExponentText(1e-7, f), f);
    EXPECT_EQ(FormatExponentText(9e-8, f), QStringLiteral("#.000E+"));

    EXPECT_FALSE(NeedsExtraDecimal(0.125, 1));  // 0.13
    EXPECT_TRUE(NeedsExtraDecimal(0.125, 2));   // 0.125
    EXPECT_TRUE(NeedsExtraDecimal(-1.25, 1));   // 1.25
    EXPECT_FALSE(NeedsExtraDecimal(1.2, 0));    // 1.2
}

TEST_F(DisplayFormatsTest, UnitsDigitsGivesTheDigitOffsetBetweenUnits) {
    struct Row {
        const char* area;
        double nominal;
        const char* nominalUnits;
        const char* offsetUnits;
        double factor;
        int digits;
    } rows[] = {
        {"DC Voltage", 10, "V", "mV", 1000, 3},
        {"DC Voltage", 10, "V", "ppm", 1, 5},
        {"DC Voltage", -10, "V", "ppm", 1, 5},
        {"DC Voltage", 0, "V", "ppm", 1, 6},
        {"DC Voltage", 10, "ppm", "mV", 1000, 0},
        {"", 10, "V", "mV", 1000, 0},
        {"DC Voltage", 10, "V", "mV", 0.002, -2},  // -2.7 cut toward zero
        {"DC Voltage", 10, "V", "mV", 0.001, -3},
        {"DC Voltage", 10, "V", "uV", 1e6, 6},
        {"DC Voltage", 10, "V", "uV", 1e-6, -6},
        {"DC Voltage", 10, "V", "mV", 500, 3},  // 2.7 rounded
        {"DC Voltage", 10, "V", "mV", 0, 0},
        {"DC Voltage", 10, "V", "mV", -5, 0},
        {"DC Voltage", 10, "V", "PPM", 1, 0},  // only "ppm" itself is ppm
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.offsetUnits) + " " + std::to_string(row.factor));
        qint16 out = 99;
        UnitsDigits(QString::fromUtf8(row.area), row.nominal, QString::fromUtf8(row.nominalUnits),
                    QString::fromUtf8(row.offsetUnits), row.factor, out);
        EXPECT_EQ(out, row.digits);
    }
}

TEST_F(DisplayFormatsTest, NormalizeTimeUnitCapitalisesOnlyTheFourLowerCaseUnits) {
    struct Row {
        const char* in;
        const char* out;
    } rows[] = {{"days", "Days"}, {"weeks", "Weeks"}, {"months", "Months"}, {"years", "Years"},
                {"Days", "Days"}, {"DAYS", "DAYS"},   {"hours", "hours"},   {"", ""}};
    for (const Row& row : rows) {
        QString text = QString::fromUtf8(row.in);
        NormalizeTimeUnit(text);
        EXPECT_EQ(text, QString::fromUtf8(row.out)) << row.in;
    }
}

}  // namespace
