#include <gtest/gtest.h>

#include "platform/DateText.h"

namespace {

TEST(DateText, StoredFormatsInQtsLetters) {
    const std::pair<const char*, const char*> cases[] = {
        {"dd-mmm-yyyy", "dd-MMM-yyyy"},
        {"mmm-dd-yyyy", "MMM-dd-yyyy"},
        {"yyyy-mmm-dd", "yyyy-MMM-dd"},
        {"yyyy-dd-mmm", "yyyy-dd-MMM"},
        {"dd-yyyy-mmm", "dd-yyyy-MMM"},
        {"DD/MM/YY", "dd/MM/yy"},
        // Letters Qt would read as time fields stay text.
        {"d mmm yyyy at noon", "d MMM yyyy' at noon'"},
        {"dd'mmm", "dd''MMM"}};
    for (const auto& [stored, qt] : cases)
        EXPECT_EQ(qtDateFormat(QString::fromLatin1(stored)), QString::fromLatin1(qt)) << stored;
}

TEST(DateText, DatesInStoredFormats) {
    const QDate date(1997, 5, 8);
    EXPECT_EQ(formatDate(date, "dd-mmm-yyyy"), "08-May-1997");
    EXPECT_EQ(formatDate(date, "mmm-dd-yyyy"), "May-08-1997");
    EXPECT_EQ(formatDate(date, "yyyy-dd-mmm"), "1997-08-May");
    EXPECT_EQ(formatDate(QDate(2026, 12, 17), ""), "17-Dec-2026");
    EXPECT_EQ(formatDate(QDate(2026, 12, 17), "d mmm yyyy at noon"), "17 Dec 2026 at noon");
    EXPECT_EQ(formatDate(QDate(2026, 12, 17), "dd'mmm"), "17'Dec");
}

}  // namespace
