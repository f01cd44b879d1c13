// The statistics of paired samples, from the cell texts, against values
// worked out by hand from the definitions (means, deviations with divisor
// n - 1, the product-moment coefficient).
#include <gtest/gtest.h>

#include <cmath>

#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"
#include "worksheets/correlation/SampleCorrelation.h"

namespace {

class SampleCorrelationTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
    }
};

struct Columns {
    QStringList first, second;
};
Columns pairs(std::initializer_list<std::pair<const char*, const char*>> rows) {
    Columns c;
    for (const auto& [x, y] : rows) {
        c.first << QString::fromLatin1(x);
        c.second << QString::fromLatin1(y);
    }
    return c;
}

TEST_F(SampleCorrelationTest, StatisticsAndTheirTextsAgainstClosedForms) {
    Columns ten;
    for (int k = 1; k <= 10; ++k) {
        ten.first << QString::number(k);
        ten.second << QString::number(2 * k + 1);
    }
    const struct {
        const char* what;
        Columns data;
        bool compensating;
        int count;
        double r;  // NAN: none
        const char *mean1, *mean2, *dev1, *dev2, *shown;
    } cases[] = {
        {"two on a line", pairs({{"1", "2"}, {"2", "4"}}), false, 2, 1.0, "1.5", "3.0", "0.7",
         "1.4", "1.0"},
        {"ten on a line", ten, false, 10, 1.0, "5.5", "12.0", "3.0", "6.1", "1.0"},
        {"falling", pairs({{"1", "3"}, {"2", "2"}, {"3", "1"}}), false, 3, -1.0, "2.0", "2.0",
         "1.0", "1.0", "-1.0"},
        {"falling, compensating", pairs({{"1", "3"}, {"2", "2"}, {"3", "1"}}), true, 3, 1.0, "2.0",
         "2.0", "1.0", "1.0", "1.0"},
        // Deviations (-1, 0, 1) and (-1, 1, 0): 1 / sqrt(2 * 2).
        {"a half", pairs({{"1", "1"}, {"2", "3"}, {"3", "2"}}), false, 3, 0.5, "2.0", "2.0", "1.0",
         "1.0", "0.5"},
        // 3 / sqrt(2 * 14/3) = sqrt(27/28).
        {"near a line", pairs({{"1", "1"}, {"2", "2"}, {"3", "4"}}), false, 3, 0.98198050606196574,
         "2.0", "2.3", "1.0", "1.5", "1.0"},
        {"second constant", pairs({{"1", "5"}, {"2", "5"}, {"4", "5"}}), false, 3, 0.0, "2.3",
         "5.0", "1.5", "0.0", "0.0"},
        {"first constant", pairs({{"7", "1"}, {"7", "2"}}), true, 2, 0.0, "7.0", "1.5", "0.0",
         "0.7", "0.0"},
        {"both constant", pairs({{"2", "5"}, {"2", "5"}}), false, 2, NAN, "2.0", "5.0", "0.0",
         "0.0", ""},
        // 1.25 and 2.5: three decimals in column 1, the coefficient the wider.
        {"decimals", pairs({{"1.25", "1"}, {"2.5", "3"}}), false, 2, 1.0, "1.875", "2.0", "0.884",
         "1.4", "1.000"},
        // Row 3's second value lies below nothing: row 3 is no pair, but
        // its decimals count; a value under column 1's last row is not read.
        {"incomplete rows", pairs({{"1", "2"}, {"2", "4"}, {"3.75", ""}, {"", "9.123456"}}), false,
         2, 1.0, "1.500", "3.0", "0.707", "1.4", "1.000"},
        // Units words and grouping are passed over.
        {"units", pairs({{"1,000 mV", "1"}, {"2,000 mV", "3"}}), false, 2, 1.0, "1,500.0", "2.0",
         "707.1", "1.4", "1.0"},
    };
    for (const auto& c : cases) {
        const SampleCorrelation s =
            ComputeSampleCorrelation(c.data.first, c.data.second, c.compensating);
        EXPECT_EQ(s.count, c.count) << c.what;
        if (std::isnan(c.r)) {
            EXPECT_FALSE(s.coefficient.has_value()) << c.what;
        } else {
            ASSERT_TRUE(s.coefficient.has_value()) << c.what;
            EXPECT_NEAR(*s.coefficient, c.r, 1e-14) << c.what;
        }
        const SampleCorrelationTexts t = sampleCorrelationTexts(s);
        EXPECT_EQ(t.sampleSize, QString::number(c.count)) << c.what;
        EXPECT_EQ(t.firstMean, c.mean1) << c.what;
        EXPECT_EQ(t.secondMean, c.mean2) << c.what;
        EXPECT_EQ(t.firstDeviation, c.dev1) << c.what;
        EXPECT_EQ(t.secondDeviation, c.dev2) << c.what;
        EXPECT_EQ(t.coefficient, c.shown) << c.what;
    }
}

TEST_F(SampleCorrelationTest, FewerThanTwoPairsGiveNothing) {
    for (const Columns& c : {pairs({}), pairs({{"1", "2"}}), pairs({{"1", "2"}, {"2", ""}}),
                             pairs({{"", "2"}, {"", "3"}})}) {
        const SampleCorrelation s = ComputeSampleCorrelation(c.first, c.second, false);
        EXPECT_FALSE(s.hasStatistics());
        EXPECT_FALSE(s.coefficient.has_value());
        const SampleCorrelationTexts t = sampleCorrelationTexts(s);
        EXPECT_TRUE(t.firstMean.isEmpty() && t.secondDeviation.isEmpty() &&
                    t.sampleSize.isEmpty() && t.coefficient.isEmpty());
    }
}

TEST_F(SampleCorrelationTest, ValuesFarFromZeroKeepTheirPrecision) {
    // The sums of squares about the means, not about zero: a naive sum of
    // squares of 1e8 + k loses every digit of the spread.
    Columns c;
    for (int k = 1; k <= 5; ++k) {
        c.first << QString::number(100000000.0 + k, 'f', 1);
        c.second << QString::number(100000000.0 + (k % 2 == 0 ? 2 * k : k), 'f', 1);
    }
    const SampleCorrelation s = ComputeSampleCorrelation(c.first, c.second, false);
    // x deviations -2..2; y = (1, 4, 3, 8, 5), mean 4.2, deviations
    // (-3.2, -0.2, -1.2, 3.8, 0.8): Sxy = 12, Sxx = 10, Syy = 26.8.
    EXPECT_NEAR(s.firstDeviation, std::sqrt(10.0 / 4.0), 1e-9);
    EXPECT_NEAR(s.secondDeviation, std::sqrt(26.8 / 4.0), 1e-9);
    EXPECT_NEAR(*s.coefficient, 12.0 / std::sqrt(10.0 * 26.8), 1e-9);
}

}  // namespace
