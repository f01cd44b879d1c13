// The procedure panel setting of the worksheets: one rule for every key.
#include "ui/FullFormDisplay.h"

#include <gtest/gtest.h>

#include "support/TestEnvironment.h"

namespace {

class FullFormDisplayTest : public ShellTest {};

TEST_F(FullFormDisplayTest, TheFirstFourCharactersAgainstNoInAnyCaseHideThePanel) {
    struct Case {
        const char* value;  // nullptr: no key
        bool shown;
    } cases[] = {{"No", false},   {"no", false},   {"NO", false},  {"nO", false},
                 {"Yes", true},   {"None", true},  {"N", true},    {"", true},
                 {"Nope", true},  {nullptr, true}};
    for (const char* key : {"Operator", "Environment"}) {
        for (const Case& c : cases) {
            writeIni(c.value ? QStringLiteral("[Full Form Display]\n%1=%2\n")
                                   .arg(QLatin1String(key), QLatin1String(c.value))
                             : QString());
            EXPECT_EQ(FullFormDisplayShown(QLatin1String(key)), c.shown)
                << key << "=" << (c.value ? c.value : "(absent)");
        }
        // What is saved reads back as it was meant.
        SaveFullFormDisplay(QLatin1String(key), false);
        EXPECT_FALSE(FullFormDisplayShown(QLatin1String(key)));
        SaveFullFormDisplay(QLatin1String(key), true);
        EXPECT_TRUE(FullFormDisplayShown(QLatin1String(key)));
    }
}

}  // namespace
