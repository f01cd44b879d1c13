#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <functional>
#include <string>

#include "platform/GridFile.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
}

void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

// Runs body in a child process that mounts a file system of 64 KiB on folder
// in a mount namespace of its own, so that nothing outside the child sees it.
// Returns what body returned, or "skip" where no such file system can be had.
std::string onASmallFileSystem(const QString& folder,
                               const std::function<std::string(const QString&)>& body) {
    int channel[2];
    if (::pipe(channel) != 0)
        return "skip";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string result = "skip";
        const QByteArray where = QFile::encodeName(folder);
        if (::unshare(CLONE_NEWNS) == 0 &&
            ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
            ::mount("tmpfs", where.constData(), "tmpfs", 0, "size=64k") == 0)
            result = body(folder);
        (void)!::write(channel[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[512];
    ssize_t n = 0;
    while ((n = ::read(channel[0], buffer, sizeof buffer)) > 0)
        result.append(buffer, size_t(n));
    ::close(channel[0]);
    int status = 0;
    if (child > 0)
        ::waitpid(child, &status, 0);
    return child > 0 ? result : "skip";
}

// Fills the file system until it holds no more data.
void fill(const QString& folder) {
    QFile f(folder + "/filler");
    if (!f.open(QIODevice::WriteOnly))
        return;
    const QByteArray block(4096, 'x');
    while (f.write(block) == block.size() && f.flush()) {
    }
}

TEST(SaveFileTest, AFullDiskFailsTheSaveWithItsReasonAndKeepsThePreviousFile) {
    QTemporaryDir dir;
    const std::string outcome = onASmallFileSystem(dir.path(), [](const QString& folder) {
        put(folder + "/old.txt", "previous contents");
        put(folder + "/grid.ss3", "VELMORAN GRID 1\n0\t0\n");
        put(folder + "/VELMO3.INI", "[A]\nx=1\n");
        fill(folder);
        std::string seen;
        // A short text fails only once it is flushed, a long one at once.
        for (const auto& [name, size] :
             {std::pair{"new.txt", 100}, std::pair{"long.txt", 20000}, std::pair{"old.txt", 100}}) {
            FileFailure failure;
            const bool saved =
                saveFileAtomically(folder + "/" + name, QByteArray(size, 'n'), &failure);
            seen += std::string(name) + ": " + (saved ? "saved" : "failed") + " #" +
                    std::to_string(failure.number) + " " + failure.description.toStdString() + "\n";
        }
        GridFileData grid;
        grid.setText(1, 1, "new");
        seen += writeGridFile(folder + "/grid.ss3", grid) ? "grid saved\n" : "grid failed\n";
        seen += WriteProfileString("A", "x", "2", folder + "/VELMO3.INI") ? "settings saved\n"
                                                                          : "settings failed\n";
        for (const char* name : {"old.txt", "grid.ss3", "VELMO3.INI"})
            seen +=
                std::string(name) + " holds " + bytesOf(folder + "/" + name).toStdString() + "\n";
        seen += "files " + filesIn(folder).join(' ').toStdString();
        return seen;
    });
    if (outcome == "skip")
        GTEST_SKIP() << "no small file system can be mounted here";
    const std::string reason = " #" + std::to_string(ENOSPC) + " No space left on device\n";
    EXPECT_EQ(outcome, "new.txt: failed" + reason + "long.txt: failed" + reason +
                           "old.txt: failed" + reason +
                           "grid failed\nsettings failed\n"
                           "old.txt holds previous contents\n"
                           "grid.ss3 holds VELMORAN GRID 1\n0\t0\n\n"
                           "VELMO3.INI holds [A]\nx=1\n\n"
                           "files filler grid.ss3 old.txt VELMO3.INI");
}

TEST(SaveFileTest, PendingSavesTouchNothingUntilCommitted) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.vlm");
    const QString b = dir.filePath("a.mdr");
    put(a, "old analysis");
    QFile::setPermissions(a, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QFile::Permissions rights = QFile::permissions(a);
    {
        PendingSave first(a);
        PendingSave second(b);
        ASSERT_TRUE(first.write("new analysis"));
        ASSERT_TRUE(second.write("new diagram"));
        EXPECT_EQ(bytesOf(a), "old analysis");
        EXPECT_FALSE(QFile::exists(b));
        ASSERT_TRUE(first.commit());
        // Dropped without a commit: the second file is never made.
    }
    EXPECT_EQ(bytesOf(a), "new analysis");
    EXPECT_FALSE(QFile::exists(b));
    EXPECT_EQ(filesIn(dir.path()), QStringList{"a.vlm"});
    // The replacement keeps the rights of the file it replaced.
    EXPECT_EQ(QFile::permissions(a), rights);

    // A link stays a link; the file it names is replaced.
    const QString link = dir.filePath("link.vlm");
    ASSERT_TRUE(QFile::link(a, link));
    ASSERT_TRUE(saveFileAtomically(link, "through the link"));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(bytesOf(a), "through the link");

    // A folder in the target's place is refused before anything is written.
    QDir().mkpath(dir.filePath("folder.vlm"));
    PendingSave onFolder(dir.filePath("folder.vlm"));
    FileFailure failure;
    EXPECT_FALSE(onFolder.write("x", &failure));
    EXPECT_EQ(failure.number, EISDIR);
    EXPECT_EQ(failure.path, dir.filePath("folder.vlm"));
    EXPECT_FALSE(onFolder.commit());
    EXPECT_EQ(filesIn(dir.path()), QStringList({"a.vlm", "link.vlm"}));
}

// The new file of a save that was killed is removed by the next save of the
// same file, once it is older than the process; nothing else goes.
TEST(SaveFileTest, TheNextSaveRemovesTheNewFilesOfKilledSaves) {
    QTemporaryDir dir;
    const QString a = dir.filePath("a.vlm");
    put(a, "old analysis");
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    const char* const stale[] = {"a.vlm.3f2a1c", "a.vlm.0"};
    const char* const kept[] = {
        "a.vlm.abc",      // written by this process: a save of it may be running
        "a.vlm.3F2A1C",   // not our pattern: uppercase
        "a.vlm.1234567",  // seven digits
        "a.vlm.bak",      // no hexadecimal number
        "a.vlm.",         // no digits
        "b.vlm.3f2a1c",   // beside another file
        "xa.vlm.3f2a1c"};
    for (const char* name : stale)
        put(dir.filePath(name), "killed");
    for (const char* name : kept)
        put(dir.filePath(name), "other");
    for (const QString& name : filesIn(dir.path())) {
        if (name != "a.vlm.abc") {
            QFile f(dir.filePath(name));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.setFileTime(hourAgo, QFileDevice::FileModificationTime));
        }
    }
    // A folder of the pattern is no file of ours.
    ASSERT_TRUE(QDir().mkpath(dir.filePath("a.vlm.dead")));
    ASSERT_TRUE(saveFileAtomically(a, "new analysis"));
    EXPECT_EQ(bytesOf(a), "new analysis");
    QStringList expected{"a.vlm"};
    for (const char* name : kept)
        expected << name;
    expected.sort();
    QStringList files = filesIn(dir.path());
    files.sort();
    EXPECT_EQ(files, expected);
    EXPECT_TRUE(QFileInfo(dir.filePath("a.vlm.dead")).isDir());
}

// Every writer of the platform layer fails as a full disk makes it fail,
// reports it and leaves the previous file byte for byte.
TEST(SaveFileTest, PlatformWritersFailWithTheSaveLayer) {
    QTemporaryDir dir;
    GridFileData grid;
    grid.setText(1, 1, "new cell");
    const struct {
        const char* name;
        std::function<bool(const QString&)> write;
    } writers[] = {
        {"grid.ss3", [&](const QString& path) { return writeGridFile(path, grid); }},
        {"VELMO3.INI", [](const QString& path) { return WriteProfileString("A", "x", "2", path); }},
        {"VELMO3.INI", [](const QString& path) { return DeleteProfileKey("A", "x", path); }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        const QString path = dir.filePath(w.name);
        put(path, "[A]\nx=1\n");
        setSaveFailureHook([](const QString&) { return true; });
        EXPECT_FALSE(w.write(path));
        setSaveFailureHook({});
        EXPECT_EQ(bytesOf(path), "[A]\nx=1\n");
        EXPECT_EQ(filesIn(dir.path()), QStringList{w.name});
        EXPECT_TRUE(w.write(path));
        EXPECT_NE(bytesOf(path), "[A]\nx=1\n");
        QFile::remove(path);
    }
}

}  // namespace
