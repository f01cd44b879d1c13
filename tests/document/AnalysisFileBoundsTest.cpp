#include <QRegularExpression>

#include "AnalysisFileFixture.h"

namespace {

class AnalysisFileBoundsTest : public AnalysisFileTest {};

// Whatever the reader accepts can be saved again: each count of a file in
// turn (a whole number from 1 to 99) takes a value past the bounds of the
// module slots, the worksheet rows and the older rows' sample places, and
// every file that reads must write.
TEST_F(AnalysisFileBoundsTest, WhatTheReaderAcceptsASaveCanWrite) {
    const QRegularExpression count(QStringLiteral("^[1-9][0-9]?\r?$"));
    for (const char* name : {"obsolete_1.08.vlm", "obsolete_1.09.vlm", "analysis_rich.vlm"}) {
        const QList<QByteArray> lines = fixture(name).split('\n');
        int read = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            if (!count.match(QString::fromLatin1(lines[i])).hasMatch())
                continue;
            QList<QByteArray> mutated = lines;
            mutated[i] = lines[i].endsWith('\r') ? "51\r" : "51";
            ui_->answers = {MsgAnswer::Yes};
            readBytes(mutated.join('\n'));
            if (session.ErrorFlag)
                continue;
            ++read;
            try {
                analysisText(analysis, session);
            } catch (const std::exception& e) {
                ADD_FAILURE() << name << " line " << i + 1
                              << " reads but cannot be saved: " << e.what();
            }
        }
        EXPECT_GT(read, 0) << name;
    }
}

}  // namespace
