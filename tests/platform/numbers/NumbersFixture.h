#pragma once
// Separator settings for the number tests: the test's own settings, bound to
// reading and formatting numbers, with the separators that start-up would have
// detected.
#include <QString>
#include <ostream>
#include <string>

#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"

struct Separators {
    const char* thousands;
    const char* decimal;
};

// "," thousands and "." decimal, as in an English locale.
inline constexpr Separators kCommaPoint{",", "."};
// "." thousands and "," decimal, as in a German locale.
inline constexpr Separators kPointComma{".", ","};
// A blank for thousands and "," decimal, as in a French locale.
inline constexpr Separators kBlankComma{" ", ","};
// A blank for thousands and "." decimal.
inline constexpr Separators kBlankPoint{" ", "."};

// For SCOPED_TRACE: a text that names the setting.
inline std::string describe(const Separators& s) {
    return std::string("thousands '") + s.thousands + "' decimal '" + s.decimal + "'";
}

// Failure messages show texts as text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

class NumbersTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        useSeparators(kCommaPoint);
    }
    void useSeparators(const Separators& s) {
        settings.ThousandsSeparator = QString::fromUtf8(s.thousands);
        settings.DecimalSeparator = QString::fromUtf8(s.decimal);
        useNumberSeparatorsOf(settings);
    }
};
