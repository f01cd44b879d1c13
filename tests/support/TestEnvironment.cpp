/*
 * Keeps one test's settings file, data and home inside its temporary folder, by pointing
 * environment variables there before the test body runs and building the paths from the same
 * folder.
 */
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "support/Fixtures.h"

void ShellTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    QDir(dir_.path()).mkpath(QStringLiteral("config"));
    QDir(dir_.path()).mkpath(QStringLiteral("data"));
    qputenv("VELMORAN_WINDOWS_DIR", (dir_.path() + QStringLiteral("/config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", (dir_.path() + QStringLiteral("/data")).toLocal8Bit());
    // A test's settings take this as their home folder, so that what a window
    // writes there stays in the test's folder.
    QDir().mkpath(scratch(QStringLiteral("home")));
}

namespace {
// Stays null in a test program that installs no closer, so TearDown checks it first.
void (*leftoverWindowsCloser)() = nullptr;
}  // namespace

void setLeftoverWindowsCloser(void (*closer)()) {
    leftoverWindowsCloser = closer;
}

// Runs while the fixture's members still exist, so a closing window can still write into the
// temporary folder.
void ShellTest::TearDown() {
    if (leftoverWindowsCloser)
        leftoverWindowsCloser();
}

QString ShellTest::iniPath() const {
    return dir_.path() + QStringLiteral("/config/VELMO3.INI");
}

void ShellTest::writeIni(const QString& text) const {
    QFile f(iniPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text is flushed when f closes at the end of this function, so a readIni straight after
    // sees it.
    f.write(text.toUtf8());
}

QString ShellTest::readIni() const {
    QFile f(iniPath());
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

QString ShellTest::scratch(const QString& relative) const {
    return dir_.path() + QLatin1Char('/') + relative;
}

NumberSettingsOf::NumberSettingsOf(const Settings& settings)
    : separators_(separatorsOf(settings)) {}

QString fixturePath(const char* tail) {
    return QStringLiteral(VELMORAN_FIXTURES_DIR) + QString::fromUtf8(tail);
}
