#include <QRegularExpression>

#include "AnalysisFileFixture.h"
#include "document/sections/SectionReader.h"

namespace {

class AnalysisFileBoundsTest : public AnalysisFileTest {
protected:
    // Each line of `lines` that `pattern` takes, in turn, set to `value`: every
    // file that then reads must write. Returns how many of them read.
    int readsMustWrite(const QList<QByteArray>& lines, const QRegularExpression& pattern,
                       const QByteArray& value, const char* name) {
        int read = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (!pattern.match(QString::fromLatin1(lines[i])).hasMatch())
                continue;
            QList<QByteArray> mutated = lines;
            mutated[i] = lines[i].endsWith('\r') ? value + '\r' : value;
            ui_->answers = {MsgAnswer::Yes};
            readBytes(mutated.join('\n'));
            if (readFailed)
                continue;
            ++read;
            try {
                analysisText(analysis, session);
            } catch (const std::exception& e) {
                ADD_FAILURE() << name << " line " << i + 1 << " reads but cannot be saved: " << e.what();
            }
        }
        return read;
    }
};

// Whatever the reader accepts can be saved again: each count of a file in
// turn (a whole number from 1 to 99) takes a value past the bounds of the
// module slots, the worksheet rows and the older rows' sample places, and
// every file that reads must write.
TEST_F(AnalysisFileBoundsTest, WhatTheReaderAcceptsASaveCanWrite) {
    const QRegularExpression count(QStringLiteral("^[1-9][0-9]?\r?$"));
    for (const char* name : {"obsolete_1.08.vlm", "obsolete_1.09.vlm", "analysis_rich.vlm"})
        EXPECT_GT(readsMustWrite(fixture(name).split('\n'), count, "51", name), 0) << name;
}

// The same for a number past a long integer (an obsolete file keeps the
// recall interval as a Double): each plain number of the file in turn.
TEST_F(AnalysisFileBoundsTest, ANumberPastALongIntegerReadsOnlyWhereASaveCanWriteIt) {
    const QRegularExpression number(QStringLiteral("^[0-9]+(\\.[0-9]+)?\r?$"));
    const char* name = "obsolete_1.05.vlm";
    EXPECT_GT(readsMustWrite(fixture(name).split('\n'), number, "3000000000", name), 0);
}

}  // namespace

// A flag kept as a whole number and carried as a Double: a damaged file's
// number that the flag cannot hold is refused, and the flag keeps its value.
TEST_F(AnalysisFileBoundsTest, AFlagCarriedAsANumberItCannotHoldIsRefused) {
    for (const char* text : {"2147483648\r\n", "-1E+300\r\n", "32768\r\n"}) {
        SCOPED_TRACE(text);
        ItemReader r(text);
        SectionRead io{r, analysis};
        qint16 flag = 7;
        try {
            convertedLine<double>(io, flag);
            ADD_FAILURE() << "read as " << flag;
        } catch (const ItemReadError& e) {
            EXPECT_EQ(e.number, ItemReader::kOutOfRange);
        }
        EXPECT_EQ(flag, 7);
    }
    ItemReader r("-1\r\n");
    SectionRead io{r, analysis};
    qint16 flag = 0;
    convertedLine<double>(io, flag);
    EXPECT_EQ(flag, -1);
}
