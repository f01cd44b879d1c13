#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/ExternalPrograms.h"
#include "support/FakeProgram.h"

namespace {

TEST(ExternalPrograms, PathWithBlanksAndQuotesStartsThatProgramWithTheArgumentsAsGiven) {
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/it's a \"test\" folder");
    const QString program = writeRecordingProgram(folder, QStringLiteral("fake calc; echo.sh"));
    const QStringList arguments = {QStringLiteral("2"), QStringLiteral("a \"quoted\" arg"),
                                   QStringLiteral("$(touch pwned) & | ;"), QString()};

    ASSERT_TRUE(startProgram(program, arguments));

    const QStringList lines = recordedRun(folder);
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(QDir(lines[0]).canonicalPath(), QDir(folder).canonicalPath());
    EXPECT_EQ(lines.mid(1), arguments);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/pwned")));
}

TEST(ExternalPrograms, WorkingFolderIsTheOneGiven) {
    QTemporaryDir dir;
    const QString program = writeRecordingProgram(dir.path() + "/bin", "prog");
    ASSERT_TRUE(startProgram(program, {}, dir.path()));
    const QStringList lines = recordedRun(dir.path() + "/bin");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(QDir(lines[0]).canonicalPath(), QDir(dir.path()).canonicalPath());
}

TEST(ExternalPrograms, NothingIsAttemptedForWhatNamesNoProgram) {
    QTemporaryDir dir;
    QFile plain(dir.path() + "/notes.txt");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.write("text");
    plain.close();

    for (const QString& text :
         {QString(), QStringLiteral("   "), dir.path() + "/missing", dir.path() + "/notes.txt",
          dir.path(), QStringLiteral("no-such-program-velmoran")}) {
        EXPECT_TRUE(resolveProgram(text).isEmpty()) << text.toStdString();
        EXPECT_FALSE(startProgram(text)) << text.toStdString();
    }
}

TEST(ExternalPrograms, BareNameIsFoundOnThePath) {
    const QString sh = resolveProgram(QStringLiteral("sh"));
    EXPECT_FALSE(sh.isEmpty());
    EXPECT_TRUE(QFileInfo(sh).isAbsolute());
}

TEST(ExternalPrograms, DefaultCalculatorComesFromThePath) {
    QTemporaryDir dir;
    writeRecordingProgram(dir.path(), QStringLiteral("xcalc"));
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toLocal8Bit());
    const QString found = defaultCalculatorProgram();
    qputenv("PATH", QByteArray());
    const QString none = defaultCalculatorProgram();
    qputenv("PATH", path);
    EXPECT_EQ(found, dir.path() + QStringLiteral("/xcalc"));
    EXPECT_TRUE(none.isEmpty());
}

}  // namespace
