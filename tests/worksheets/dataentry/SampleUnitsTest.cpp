/*
 * Checks how the two cells of a sample row, measured value and deviation, are worked out from each
 * other, and how unit choices and sample types shape what the grid shows. A CounterpartUnits value
 * carries the nominal, the deviation ratio and the decimal shift into updateRowValues, which takes
 * the typed column and returns both texts, both numbers and its flags. The number separators are
 * not passed along but are shared state, so useNumberSeparatorsOf has to follow each change of the
 * settings. The remaining tests call the functions for ratios, shifts, layout and font size
 * directly and compare them with tables.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/numbers/NumberParsing.h"

#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"
#include "worksheets/dataentry/Counterparts.h"
#include "worksheets/dataentry/SampleGridLayout.h"
#include "worksheets/dataentry/SampleUnits.h"

namespace {

// Starts each test with English separators, since the expected texts contain a decimal point and
// grouping commas. Tests that switch separators go back to these themselves.
class SampleUnitsTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
    }
};

// The column says which cell was typed; the other one is derived from it. From 10.000010 in column
// 1, the ppm deviation is 0.000010 * 10^5 = 1, and six typed decimals less a shift of 6 leave
// none. Backwards, "1" has no decimals, so the measured value gets six.
TEST_F(SampleUnitsTest, CounterpartsKeepTheTypedDecimalsAndTheExclusionMark) {
    // Nominal 10 V; measurement units V (shift 0), deviations in ppm (shift 6, D = 10^6/10).
    CounterpartUnits ppm;
    ppm.nominal = 10.0;
    ppm.deviationRatio = 1.0e5;
    ppm.deviationPpm = true;
    ppm.deviationShift = 6;
    // Nominal shown with 3 decimals, deviations in V.
    CounterpartUnits volts;
    volts.nominal = 10.0;
    // Raises a typed measured value to at least three decimals: "10.1" becomes "10.100" with
    // deviation "0.100". A typed deviation is not padded this way: "-0.25" stays as it is and
    // gives "9.75".
    volts.nominalDecimals = 3;
    struct Case {
        const CounterpartUnits* units;
        int column;
        const char* measured;
        const char* deviation;
        const char* wantMeasured;
        const char* wantDeviation;
    } cases[] = {
        {&ppm, 1, "10.000010", "", "10.000010", "1"},
        {&ppm, 2, "", "1", "10.000010", "1"},
        {&volts, 1, "10.1", "", "10.100", "0.100"},
        {&volts, 1, "10.1 *", "", "10.100 *", "0.100"},
        {&volts, 2, "10.100 *", "-0.25", "9.75", "-0.25"},
        {&volts, 1, "1234.5", "", "1,234.500", "1,224.500"},
        {&volts, 1, "", "0.100", "", ""},
        {&volts, 2, "10.100", "  ", "", "  "},
    };
    // A mark typed in column 1 stays on the measured text and is not copied to the deviation. A
    // deviation typed in column 2 rewrites the measured text without the mark. Emptying one cell
    // empties its counterpart, and blanks typed in column 2 stay as typed.
    for (const Case& c : cases) {
        const RowCounterpart r = updateRowValues(*c.units, c.column, {c.measured, c.deviation});
        EXPECT_EQ(r.texts.measured, c.wantMeasured) << c.column << " " << c.measured << c.deviation;
        EXPECT_EQ(r.texts.deviation, c.wantDeviation)
            << c.column << " " << c.measured << c.deviation;
    }
}

// Plain texts ("-12.5") are read apart from the general reading, for speed:
// every row must come out as the general reading makes it, to the sign of a
// zero, under English and German separators and for texts at the edges of
// the plain form.
TEST_F(SampleUnitsTest, PlainTextsGiveTheRowsOfTheGeneralReading) {
    // Covers signed zeros, leading zeros, a missing digit before or after the point, a lone minus,
    // exponents, grouping in both styles, the exclusion mark, and numbers with more digits than a
    // double or a 64-bit integer can hold.
    const char* texts[] = {"10.000841",
                           "9.999159",
                           "-0.5",
                           "0",
                           "-0",
                           "-0.000",
                           "007.25",
                           "10.",
                           ".5",
                           "-.5",
                           "-",
                           "1e3",
                           "+1.5",
                           "1,000.5",
                           "1.000,5",
                           "10,5",
                           "1.2.3",
                           " 10.5",
                           "10.5 *",
                           "abc",
                           "12345678901234567890.123456789",
                           "1234567890123456789012345678901234567890.5",
                           "0.0000000000000001"};
    CounterpartUnits volts;
    volts.nominal = 10.0;
    volts.nominalDecimals = 3;
    CounterpartUnits ppm;
    ppm.nominal = 10.0;
    ppm.deviationRatio = 1.0e5;
    ppm.deviationPpm = true;
    ppm.deviationShift = 6;
    // Equality alone treats 0 and -0 as the same, so the sign bit is compared too. Two NaN values
    // would count as different.
    const auto same = [](double a, double b) {
        return a == b && std::signbit(a) == std::signbit(b);
    };
    // The first character is the decimal separator, the second the thousands separator. A text
    // such as "1.000,5" is thus tried both as a proper number and as a misfit.
    for (const char* separators : {".,", ",."}) {
        settings.DecimalSeparator = QString(QLatin1Char(separators[0]));
        settings.ThousandsSeparator = QString(QLatin1Char(separators[1]));
        useNumberSeparatorsOf(settings);
        ASSERT_EQ(plainNumberPoint(), QLatin1Char(separators[0]));
        for (CounterpartUnits general : {volts, ppm}) {
            // The copy differs from the general units only in plainPoint, so any difference in the
            // results comes from the quick reading.
            CounterpartUnits plain = general;
            plain.plainPoint = plainNumberPoint();
            for (const char* text : texts) {
                for (int column : {1, 2}) {
                    const RowPair typed = column == 1 ? RowPair{text, ""} : RowPair{"", text};
                    const RowCounterpart a = updateRowValues(general, column, typed);
                    const RowCounterpart b = updateRowValues(plain, column, typed);
                    const QString what = QStringLiteral("%1 in column %2 with %3")
                                             .arg(text)
                                             .arg(column)
                                             .arg(separators);
                    EXPECT_EQ(b.texts.measured, a.texts.measured) << qPrintable(what);
                    EXPECT_EQ(b.texts.deviation, a.texts.deviation) << qPrintable(what);
                    EXPECT_TRUE(same(b.measured, a.measured)) << qPrintable(what);
                    EXPECT_TRUE(same(b.deviation, a.deviation)) << qPrintable(what);
                    EXPECT_EQ(b.written, a.written) << qPrintable(what);
                    EXPECT_EQ(b.notANumber, a.notANumber) << qPrintable(what);
                }
            }
        }
    }
    // Separators a plain text could hold leave every text to the general reading.
    settings.DecimalSeparator = QStringLiteral(".");
    // With one character in both roles, a text like "1.000" has no single meaning. A null point
    // then reports that plain reading is not available.
    settings.ThousandsSeparator = QStringLiteral(".");
    useNumberSeparatorsOf(settings);
    EXPECT_TRUE(plainNumberPoint().isNull());
    settings.ThousandsSeparator = QStringLiteral(",");
    useNumberSeparatorsOf(settings);
}

// A text that cannot be read leaves the whole row alone, including the old deviation "0.5". This
// differs from an emptied cell, which clears its counterpart.
TEST_F(SampleUnitsTest, ATextThatIsNoNumberIsLeftAsTyped) {
    CounterpartUnits u;
    u.nominal = 10.0;
    const RowCounterpart r = updateRowValues(u, 1, {"ten volts", "0.5"});
    EXPECT_TRUE(r.notANumber);
    EXPECT_EQ(r.texts.measured, "ten volts");
    EXPECT_EQ(r.texts.deviation, "0.5");
}

// Out of the double range is no number ("1e309" counted as 1e30 before, also
// under German separators); the largest double keeps its value in the cell
// that shows it with 15 digits (it was counted as 1.79769313486232e307).
TEST_F(SampleUnitsTest, NumbersAtTheEndsOfTheDoubleRange) {
    CounterpartUnits u;
    u.nominal = 10.0;
    for (const char* text : {"1e309", "-1e309"}) {
        EXPECT_TRUE(updateRowValues(u, 1, {text, ""}).notANumber) << text;
        // Both texts contain no separator, so they mean the same under either setting. English
        // separators return before the next round and before the value with a point is read after
        // the loop.
        settings.DecimalSeparator = QStringLiteral(",");
        settings.ThousandsSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        EXPECT_TRUE(updateRowValues(u, 1, {text, ""}).notANumber) << text;
        settings.DecimalSeparator = QStringLiteral(".");
        settings.ThousandsSeparator = QStringLiteral(",");
        useNumberSeparatorsOf(settings);
    }
    // Seventeen significant digits identify a double exactly, so the typed text must give
    // precisely this value.
    const double largest = std::numeric_limits<double>::max();
    const RowCounterpart r = updateRowValues(u, 1, {"1.7976931348623157e308", ""});
    ASSERT_FALSE(r.notANumber);
    EXPECT_EQ(r.measured, largest);
    // Cut to 15 digits the number reads 1.79769313486232e308, slightly above the largest double.
    // ControlNumber has to bring that back to the largest value instead of rejecting it as out of
    // range.
    EXPECT_EQ(ControlNumber(r.texts.measured), largest);
}

// A ratio is the factor of the nominal unit divided by that of the listed unit: V to mV is 1.0 /
// 0.001 = 1000, with three decimals fewer. For ppm it is 10^6 divided by the nominal value, here
// 10^5, while the shift is 6 whatever the nominal is.
TEST_F(SampleUnitsTest, RatiosAndDecimalShiftsOfTheUnitsLists) {
    const UnitsChoice volt{"V", 2, 1.0};
    struct Case {
        UnitsChoice list;
        double nominalValue;
        UnitsRatioOutcome outcome;
        double ratio;
        int shift;
    } cases[] = {
        {{"mV", 1, 0.001}, 10.0, UnitsRatioOutcome::Set, 1000.0, 3},
        {{"kV", 0, 1000.0}, 10.0, UnitsRatioOutcome::Set, 0.001, -3},
        {{"x50", 3, 1.0 / 50.0}, 10.0, UnitsRatioOutcome::Set, 50.0, 2},  // c = 1.69..
        {{"x0.02", 4, 50.0}, 10.0, UnitsRatioOutcome::Set, 0.02, -1},     // c = -1.69..
        {{"ppm", 5, 1.0}, 10.0, UnitsRatioOutcome::Set, 1.0e5, 6},
        {{"ppm", 5, 1.0}, 0.0, UnitsRatioOutcome::PpmOfZeroNominal, 7.0, 6},
        {{"bad", 6, 0.0}, 10.0, UnitsRatioOutcome::Refused, 1.0, 0},
        {{"", -1, 1.0}, 10.0, UnitsRatioOutcome::Set, 1.0, 0},
    };
    // Logarithms that are not whole go up to the next integer: 1.69 gives 2, but -1.69 gives -1
    // and not -2.
    for (const Case& c : cases) {
        // Seven is a marker that no calculation here produces. It survives only for ppm of a zero
        // nominal, where the ratio is left untouched; a unit with factor 0 is refused, yet sets
        // the ratio to 1.
        double ratio = 7.0;
        EXPECT_EQ(unitsPerNominalUnit(volt, c.list, c.nominalValue, ratio), c.outcome)
            << c.list.text.toStdString();
        EXPECT_DOUBLE_EQ(ratio, c.ratio) << c.list.text.toStdString();
        EXPECT_EQ(unitsDecimalShift("Electrical", volt, c.list), c.shift)
            << c.list.text.toStdString();
    }
    // "ppm" nominal units and no area: ratio 1, no shift.
    double ratio = 7.0;
    EXPECT_EQ(unitsPerNominalUnit({"ppm", 5, 1.0}, {"mV", 1, 0.001}, 10.0, ratio),
              UnitsRatioOutcome::Set);
    EXPECT_EQ(ratio, 1.0);
    EXPECT_EQ(unitsDecimalShift("Electrical", {"ppm", 5, 1.0}, {"mV", 1, 0.001}), 0);
    // The same pair of units gives a shift of 3 when an area is named; an empty area name turns
    // shifting off.
    EXPECT_EQ(unitsDecimalShift("", volt, {"mV", 1, 0.001}), 0);
    // Precision 3 in V: 0 in mV, and 3 again back in V.
    EXPECT_EQ(displayDecimalsAfterShift(3, 0, 3), 0);
    // The old shift is added back before the new one is taken off: 0 + 3 - 0 = 3, as 3 + 0 - 3 = 0
    // on the way to mV.
    EXPECT_EQ(displayDecimalsAfterShift(0, 3, 0), 3);
}

// Array positions are grid column numbers, and column 0 is not shown for any type. Cells shows
// column 4 without column 3, mean values show both, and the other two types show neither. An empty
// list for right alignment means false throughout.
TEST_F(SampleUnitsTest, TheLayoutOfEachSampleType) {
    struct Case {
        SampleType type;
        std::array<bool, 5> shown;
        const char* c1;
        const char* c2;
        const char* labels[2];
        const char* stats[2];
        std::array<bool, 5> right;
    } cases[] = {
        {SampleType::Values,
         {false, true, true, false, false},
         "Measured Value",
         "Deviation from Nominal",
         {"Measured Values", "Deviations from Nominal"},
         {"Coefficient of Skewness", "Coefficient of Kurtosis"},
         {}},
        {SampleType::Cells,
         {false, true, true, false, true},
         "Sampled\nValue",
         "Mean\nDeviation",
         {"Sampled Values", "Mean Deviations"},
         {"Coefficient of Skewness", "Coefficient of Kurtosis"},
         {false, false, false, false, true}},
        {SampleType::MeanValues,
         {false, true, true, true, true},
         "Mean\nValue",
         "Mean\nDeviation",
         {"Mean Values", "Mean Deviations"},
         {"Within Sample Sigma", "Between Sample Sigma"},
         {false, false, false, true, true}},
        {SampleType::Mixed,
         {false, true, true, false, false},
         "Measured Value",
         "Deviation from Nominal",
         {"Measured Values", "Deviations from Nominal"},
         {"Distribution Uncertainty Estimate", "Population Size"},
         {}},
    };
    for (const Case& c : cases) {
        const SampleGridLayout l = sampleGridLayout(c.type, 1.25, 1.04);
        EXPECT_EQ(l.shown, c.shown);
        EXPECT_EQ(l.headers[1], c.c1);
        EXPECT_EQ(l.headers[2], c.c2);
        EXPECT_EQ(l.measurementLabel, c.labels[0]);
        EXPECT_EQ(l.deviationLabel, c.labels[1]);
        EXPECT_EQ(l.statsLabel4, c.stats[0]);
        EXPECT_EQ(l.statsLabel5, c.stats[1]);
        // Only the mixed type offers the population entries, and its two statistics labels change
        // to match.
        EXPECT_EQ(l.populationEntries, c.type == SampleType::Mixed);
        EXPECT_EQ(l.rightAligned, c.right);
    }
    // The header text depends on the two scale arguments: full at 1.0 and 0.99, broken over two
    // lines at 1.2 and 0.9, and cut to "Deviation" at 0.84 and 1.0.
    EXPECT_EQ(sampleGridLayout(SampleType::Values, 1.0, 0.99).headers[2], "Deviation from Nominal");
    EXPECT_EQ(sampleGridLayout(SampleType::Values, 1.2, 0.9).headers[2], "Deviation\nfrom Nominal");
    EXPECT_EQ(sampleGridLayout(SampleType::Values, 0.84, 1.0).headers[2], "Deviation");
    EXPECT_EQ(sampleGridLayout(SampleType::MeanValues, 0.9, 0.9).headers[3], "Std\nDeviation");

    // The size moves in steps, not in proportion: it changes somewhere above 1.0 and up to 1.2,
    // and again above 1.4 and up to 1.5. Below 1.0 it stays at 7.
    const std::pair<double, int> fonts[] = {{1.5, 10}, {1.4, 8}, {1.2, 8}, {1.0, 7}, {0.9, 7}};
    for (const auto& [scale, size] : fonts)
        EXPECT_EQ(dataEntryFontSize(scale), size) << scale;
}

}  // namespace
