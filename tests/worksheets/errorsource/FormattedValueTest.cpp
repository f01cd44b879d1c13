// The worksheet's formatted results kept from one value to the next: never a
// text other than the formatter's own for the value.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/numbers/NumberFormatter.h"
#include "worksheets/errorsource/ErrorSourceEditing.h"

namespace {

// Walks that cross rounding halves, zero, a change of sign and of magnitude,
// in formats of fixed decimals, grouping, exponents and none.
TEST(FormattedValueTest, GivesTheFormattersTextForEveryValue) {
    const char* formats[] = {"#,##0.000", "0.0", "#,##0", "0.00E+00", "", "#,##0.0000000000"};
    std::mt19937 random(77);
    std::uniform_int_distribution<int> step(-3, 3), jump(0, 40);
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        FormattedValue shown;
        const QString f = QString::fromLatin1(format);
        // Halves of the last decimal and their neighbours, both signs.
        double v = -0.0021;
        for (int i = 0; i < 4000; ++i) {
            v += 0.00005 * step(random);
            double x = v;
            if (i % 7 == 0)
                x = std::nextafter(std::round(v * 2000.0) / 2000.0, jump(random) % 2 ? 1.0 : -1.0);
            if (jump(random) == 0)
                x = x * 1e6;
            if (i % 97 == 0)
                x = 0.0;
            ASSERT_EQ(shown.of(x, f), formatNumber(x, f)) << i << " " << x;
        }
        // Far from zero, where 15 significant digits round first.
        double big = 123456789.0004999;
        for (int i = 0; i < 200; ++i) {
            big += 0.0000001 * step(random);
            ASSERT_EQ(shown.of(big, f), formatNumber(big, f)) << i << " " << big;
        }
    }
    // Another format or a value that is no number is never taken as the last.
    FormattedValue shown;
    EXPECT_EQ(shown.of(1.25, "0.0"), "1.3");
    EXPECT_EQ(shown.of(1.25, "0.00"), "1.25");
    EXPECT_EQ(shown.of(NAN, "0.00"), formatNumber(NAN, "0.00"));
    EXPECT_EQ(shown.of(1.25, "0.00"), "1.25");
    EXPECT_EQ(shown.of(-1.25, "0.00"), "-1.25");
}

}  // namespace
