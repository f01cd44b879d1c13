#pragma once
// What the exchange tests share: an analysis with a home folder, a partner's
// folder holding a hand-off file, and the fixtures.
#include <QDir>
#include <QFile>

#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "platform/TextFile.h"
#include "support/Fixtures.h"
#include "support/TestEnvironment.h"

inline QByteArray exchangeFixture(const char* name) {
    QFile f(fixturePath("/") + QLatin1String(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

inline QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ExchangeTest : public ShellTest {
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
        QDir().mkpath(scratch("brevant"));
        session.SystemDiagramTempPath = "(Untitled)";
        ResetAnalysis(analysis, session, settings);
        NewAnalysis(analysis, session, settings);
        ui_->prompts.clear();
    }
    void TearDown() override {
        setSaveFailureHook({});
        ShellTest::TearDown();
    }
    // Brevant's hand-off file in its folder, which the link named.
    void handOff(const QByteArray& bytes) {
        QFile f(handoffPath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        session.LinkPartnerDirectory = scratch("brevant") + "/";
    }
    QString handoffPath() const { return scratch("brevant/BRTemp"); }
    QStringList titles() {
        QStringList t;
        for (const RecordedPrompt& p : ui_->prompts)
            t << p.title;
        return t;
    }
};
