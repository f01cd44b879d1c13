#pragma once
// What the tests of the analysis file share: fixtures, file helpers and a
// test case with a home folder and a fresh analysis.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QList>
#include <algorithm>
#include <cstdlib>

#include "document/AnalysisDocument.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/TextFile.h"
#include "support/Fixtures.h"
#include "support/TestEnvironment.h"

inline QByteArray fixture(const char* name) {
    QFile f(fixturePath("/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

inline QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Equal texts; otherwise the first line that differs is shown.
inline void expectSameText(const QString& actual, const QString& expected) {
    if (actual == expected)
        return;
    const QStringList a = actual.split(QStringLiteral("\r\n"));
    const QStringList e = expected.split(QStringLiteral("\r\n"));
    for (qsizetype i = 0; i < std::max(a.size(), e.size()); ++i) {
        const QString x = i < a.size() ? a[i] : QStringLiteral("<end>");
        const QString y = i < e.size() ? e[i] : QStringLiteral("<end>");
        if (x != y) {
            ADD_FAILURE() << "line " << i + 1 << ": " << x.toStdString() << " instead of "
                          << y.toStdString();
            return;
        }
    }
}

// What the analysis holds, as the writer sees it.
inline QString analysisText(Analysis& analysis, Session& session) {
    ItemWriter w;
    writeAnalysisSections(w, analysis, session);
    return w.text();
}

class AnalysisFileTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        QDir().mkpath(settings.HomeFolder + "/Temp");
        QDir().mkpath(scratch("work"));
        // No diagram has been drawn.
        session.SystemDiagramTempPath = "(Untitled)";
        ResetAnalysis(analysis, session, settings);
    }
    void TearDown() override {
        setSaveFailureHook({});
        ShellTest::TearDown();
    }
    // Whether the last readBytes or writeBack failed.
    bool readFailed = false;
    bool writeFailed = false;
    // Reads bytes from a file of the scratch folder.
    void readBytes(const QByteArray& bytes, const QString& name = "work/in.vlm") {
        writeBytes(scratch(name), bytes);
        readFailed = !ReadAnalysisFile(analysis, session, settings, scratch(name));
    }
    QByteArray writeBack(const QString& name = "work/out.vlm") {
        writeFailed = !WriteAnalysisFile(analysis, session, settings, scratch(name));
        EXPECT_FALSE(writeFailed)
            << (ui_->prompts.empty() ? "" : ui_->prompts.back().text.toStdString());
        return fileBytes(scratch(name));
    }
};

// Where a reader meets the end of a damaged file: the prefixes of good cut
// after every line of its first and last 120 lines, after each line within
// three of a boundary between the writer's groups of sections (sectionEnds,
// byte offsets), after every stride-th line between, and inside an item
// (three bytes short of a line end) every stride-th line. The cuts start
// after the line that ends at or after from.
inline QList<QByteArray> cutsOf(const QByteArray& good, const QList<qsizetype>& sectionEnds,
                                qsizetype from, qsizetype stride) {
    QList<qsizetype> ends;
    for (qsizetype end = good.indexOf("\r\n", from); end >= 0 && end + 2 < good.size();
         end = good.indexOf("\r\n", end + 2))
        ends << end + 2;
    QList<qsizetype> boundaries;  // the line numbers where groups end
    for (const qsizetype s : sectionEnds)
        boundaries << std::lower_bound(ends.begin(), ends.end(), s) - ends.begin();
    const qsizetype edge = 120;
    QList<QByteArray> cuts;
    for (qsizetype i = 0; i < ends.size(); ++i) {
        bool nearBoundary = false;
        for (const qsizetype b : boundaries)
            nearBoundary = nearBoundary || std::abs(i - b) <= 3;
        if (i < edge || i >= ends.size() - edge || nearBoundary || i % stride == 0)
            cuts << good.left(ends[i]);
        if (i % stride == stride / 2 && ends[i] >= 3)
            cuts << good.left(ends[i] - 3);
    }
    return cuts;
}

// The byte offsets where the writer's groups of sections end, for the
// analysis as it stands.
inline QList<qsizetype> sectionEndsOfTheAnalysis(Analysis& analysis, Session& session) {
    ItemWriter w;
    QList<qsizetype> ends;
    writeAnalysisSections(w, analysis, session, &ends);
    return ends;
}
