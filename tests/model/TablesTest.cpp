#include <gtest/gtest.h>

#include <QString>
#include <stdexcept>

#include "model/Tables.h"

namespace {

// A table not written yet reads as its defaults, and compares as a table
// whose every element was written with the default.
TEST(TablesTest, AnUnwrittenTableReadsAndComparesAsItsDefaults) {
    const Table2<QString> fresh(13, 31);
    EXPECT_EQ(fresh.ub0(), 13);
    EXPECT_EQ(fresh.ub1(), 31);
    EXPECT_FALSE(fresh.empty());
    EXPECT_TRUE(fresh.at(13, 31).isNull());
    EXPECT_THROW((void)fresh.at(14, 0), std::out_of_range);

    Table2<QString> written(13, 31);
    written.at(2, 3) = QString();
    EXPECT_EQ(fresh, written);
    EXPECT_EQ(written, fresh);
    written.at(2, 3) = QStringLiteral("x");
    EXPECT_NE(fresh, written);
    EXPECT_NE(written, fresh);
    // Other bounds are another table, even with every element the default.
    EXPECT_NE(fresh, Table2<QString>(13, 30));

    const Table3<double> a(2, 2, 2);
    Table3<double> b(2, 2, 2);
    b.at(1, 1, 1) = 0.0;
    EXPECT_EQ(a, b);
    b.at(0, 0, 0) = 1.5;
    EXPECT_NE(a, b);
    EXPECT_EQ(a.at(0, 0, 0), 0.0);
}

// Dimensioned anew, a table holds defaults again; with new bounds kept, the
// elements both shapes have stay.
TEST(TablesTest, RedimClearsAndResizeKeepKeeps) {
    Table3<double> t(1, 2, 3);
    t.at(1, 2, 3) = 4.0;
    t.at(0, 1, 2) = 7.0;
    t.resizeKeep(2, 2, 3);
    EXPECT_EQ(t.at(1, 2, 3), 4.0);
    EXPECT_EQ(t.at(0, 1, 2), 7.0);
    EXPECT_EQ(t.at(2, 2, 3), 0.0);
    t.resizeKeep(0, 2, 3);
    EXPECT_EQ(t.at(0, 1, 2), 7.0);
    EXPECT_THROW((void)t.at(1, 2, 3), std::out_of_range);

    Table3<double> unwritten(1, 1, 1);
    unwritten.resizeKeep(3, 1, 1);
    EXPECT_EQ(unwritten, Table3<double>(3, 1, 1));

    Table2<qint16> s(4, 4);
    s.at(4, 4) = 9;
    s.redim(4, 4);
    EXPECT_EQ(s.at(4, 4), 0);
    EXPECT_EQ(s, Table2<qint16>(4, 4));
    s.redim(-1, 4);
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.ub0(), -1);
}

}  // namespace
