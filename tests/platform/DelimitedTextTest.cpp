#include <gtest/gtest.h>

#include "platform/DelimitedText.h"

namespace {

// The text cut into pieces at every position, and fed one piece at a time.
QList<QStringList> readInPieces(const QString& text, QChar delimiter, qsizetype cut) {
    QList<QStringList> rows;
    DelimitedReader reader(delimiter, [&rows](const QStringList& row) {
        rows << row;
        return true;
    });
    reader.feed(QStringView(text).left(cut));
    reader.feed(QStringView(text).mid(cut));
    reader.finish();
    return rows;
}

}  // namespace

TEST(DelimitedText, ReadsQuotesLineEndsAndTheLastLine) {
    const struct {
        const char* text;
        QList<QStringList> rows;
    } cases[] = {
        {"a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},  // no line end after the last line
        {"\"x,y\",\"say \"\"hi\"\"\"\r\n", {{"x,y", "say \"hi\""}}},
        {"\"two\r\nlines\",z\n", {{"two\r\nlines", "z"}}},
        {"ab\"c\",d\r", {{"ab\"c\"", "d"}}},  // a quote opens a cell only at its start
        {"a,\n\nb,", {{"a", ""}, {""}, {"b", ""}}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseDelimitedText(QString::fromLatin1(c.text), QLatin1Char(',')), c.rows)
            << c.text;
}

TEST(DelimitedText, PiecesOfAnySizeReadAsTheWholeText) {
    // Every cut point, also inside a doubled quote and between CR and LF.
    const QString text = QStringLiteral("h1;\"h;2\"\r\n\"a\"\"b\";c\r\n\"\";\"x\r\ny\"\r\nlast;\"");
    const QList<QStringList> whole = parseDelimitedText(text, QLatin1Char(';'));
    ASSERT_EQ(whole.size(), 4);
    EXPECT_EQ(whole[1], (QStringList{"a\"b", "c"}));
    for (qsizetype cut = 0; cut <= text.size(); ++cut)
        EXPECT_EQ(readInPieces(text, QLatin1Char(';'), cut), whole) << "cut at " << cut;
}

TEST(DelimitedText, TakeStopsTheReadingAndALongCellToo) {
    int rows = 0;
    EXPECT_EQ(scanDelimitedText(QStringLiteral("a\nb\nc\n"), QLatin1Char(','),
                                [&rows](const QStringList&) { return ++rows < 2; }),
              DelimitedScan::Stopped);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(scanDelimitedText(
                  QStringLiteral("\"abcdef\"\n"), QLatin1Char(','),
                  [](const QStringList&) { return true; }, 3),
              DelimitedScan::CellTooLong);
}
