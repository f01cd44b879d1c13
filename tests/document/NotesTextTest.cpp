#include <gtest/gtest.h>

#include "core/NotesText.h"

TEST(NotesText, RichTextCountsByItsText) {
    EXPECT_FALSE(IsRichTextNotEmpty(QString()));
    EXPECT_FALSE(IsRichTextNotEmpty(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 }")));
    EXPECT_TRUE(IsRichTextNotEmpty(QStringLiteral("{\\rtf1\\ansi\\f0 Calibrated at 23 C.}")));
    EXPECT_TRUE(IsRichTextNotEmpty(QStringLiteral("plain notes")));
    EXPECT_TRUE(
        IsRichTextNotEmpty(QStringLiteral("{\\rtf1 cut off")));  // damaged: as far as it reads
}
