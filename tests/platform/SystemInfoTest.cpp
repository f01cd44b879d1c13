/*
 * Checks system figures in two ways. Most tests pass fixed texts in the kernel's formats to
 * parsers that take their input as arguments, so exact results can be expected whatever the host.
 * The last test reads the running machine, where values are unknown beforehand, and compares them
 * with Qt, with the id tool, or with each other, such as free space against total. The tests share
 * no state but the constant memory table and can run in any order.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>

#include "platform/SystemInfo.h"

namespace {

// MemAvailable is exactly half of MemTotal, so the expected load is a round number. MemFree,
// Buffers and Cached add up to 7605952 kB instead, so a reader that summed them despite the
// MemAvailable row would be noticed.
const char* kMeminfo =
    "MemTotal:       16303756 kB\n"
    "MemFree:         1203840 kB\n"
    "MemAvailable:    8151878 kB\n"
    "Buffers:          402112 kB\n"
    "Cached:          6000000 kB\n"
    "SwapCached:            0 kB\n"
    "SwapTotal:       2097148 kB\n"
    "SwapFree:        1572861 kB\n";

TEST(SystemInfo, MemoryFiguresComeFromTheKernelsTable) {
    // The second text stands for a process status table, the third argument for the address space
    // limit in bytes. VmPeak differs from VmSize, so taking the wrong row changes the result.
    const MemoryFigures m =
        memoryFiguresFrom(kMeminfo, "Name:\tvelmoran\nVmPeak:\t  300000 kB\nVmSize:\t  262144 kB\n",
                          1048576.0 * 1024.0);
    EXPECT_DOUBLE_EQ(m.totalPhysical, 16303756.0 * 1024);
    EXPECT_DOUBLE_EQ(m.availablePhysical, 8151878.0 * 1024);
    EXPECT_DOUBLE_EQ(m.memoryLoad, 50.0);  // 1 - 8151878/16303756 = 0.5
    EXPECT_DOUBLE_EQ(m.totalPageFile, 2097148.0 * 1024);
    EXPECT_DOUBLE_EQ(m.availablePageFile, 1572861.0 * 1024);
    EXPECT_DOUBLE_EQ(m.totalVirtual, 1073741824.0);
    // The limit less VmSize: 1073741824 - 268435456 leaves 805306368 bytes.
    EXPECT_DOUBLE_EQ(m.availableVirtual, 1073741824.0 - 262144.0 * 1024);
}

TEST(SystemInfo, MemoryFiguresOfOldOrIncompleteTables) {
    // No MemAvailable: free, buffers and cache count as available.
    const MemoryFigures old = memoryFiguresFrom(
        "MemTotal: 1000 kB\nMemFree: 100 kB\nBuffers: 50 kB\nCached: 250 kB\n", {}, 0.0);
    // 100 + 50 + 250 = 400 kB available of 1000 kB, hence a load of 60 percent.
    EXPECT_DOUBLE_EQ(old.availablePhysical, 400.0 * 1024);
    EXPECT_DOUBLE_EQ(old.memoryLoad, 60.0);
    // Rows that are absent, here those for swap, count as zero.
    EXPECT_DOUBLE_EQ(old.totalPageFile, 0.0);
    EXPECT_DOUBLE_EQ(old.availableVirtual, 0.0);

    // With a total of zero the load must be 0; an unguarded 0/0 would give NaN, which compares
    // equal to nothing.
    const MemoryFigures none = memoryFiguresFrom({}, {}, 0.0);
    EXPECT_DOUBLE_EQ(none.totalPhysical, 0.0);
    EXPECT_DOUBLE_EQ(none.memoryLoad, 0.0);
}

TEST(SystemInfo, KernelReleaseTakenApart) {
    struct Case {
        const char* release;
        int major, minor, build;
    };
    for (const Case& c : {Case{"6.1.0-18-amd64", 6, 1, 0}, Case{"5.15.153.1-microsoft", 5, 15, 153},
                          Case{"4.19", 4, 19, 0}, Case{"", 0, 0, 0}, Case{"custom", 0, 0, 0}}) {
        const KernelVersion v = kernelVersionFrom(QString::fromLatin1(c.release));
        EXPECT_EQ(v.major, c.major) << c.release;
        EXPECT_EQ(v.minor, c.minor) << c.release;
        EXPECT_EQ(v.build, c.build) << c.release;
    }
}

TEST(SystemInfo, ProcessorNameFromCpuinfo) {
    // The first processor's name is taken, and the run of blanks inside it shrinks to one.
    EXPECT_EQ(processorNameFrom("processor\t: 0\nvendor_id\t: GenuineIntel\n"
                                "model name\t: Intel(R) Core(TM)   i7-8650U CPU @ 1.90GHz\n"
                                "processor\t: 1\nmodel name\t: other\n"),
              "Intel(R) Core(TM) i7-8650U CPU @ 1.90GHz");
    // Without a model name row the cpu row supplies the name; with neither, the result is empty.
    EXPECT_EQ(processorNameFrom("processor\t: 0\ncpu\t\t: POWER9 (raw), altivec supported\n"),
              "POWER9 (raw), altivec supported");
    EXPECT_EQ(processorNameFrom("processor\t: 0\nBogoMIPS\t: 48.00\n"), "");
}

TEST(SystemInfo, DriveTypes) {
    struct Case {
        const char* fs;
        const char* device;
        bool removable;
        const char* type;
    };
    // The disc in /dev/sr0 is flagged removable just like the stick, yet must come out as CD ROM,
    // so the flag alone cannot decide.
    for (const Case& c :
         {Case{"ext4", "/dev/nvme0n1p2", false, "Fixed"},
          Case{"vfat", "/dev/sdb1", true, "Removable"},
          Case{"nfs4", "server:/export", false, "Remote"},
          Case{"cifs", "//server/share", false, "Remote"},
          Case{"iso9660", "/dev/sr0", true, "CD ROM"}, Case{"tmpfs", "tmpfs", false, "Ram Disk"},
          Case{"overlay", "overlay", false, "Undetermined"}, Case{"", "", false, "Undetermined"}}) {
        EXPECT_EQ(driveTypeText(c.fs, c.device, c.removable), c.type) << c.fs;
    }
}

TEST(SystemInfo, FileVolumesFromAMountTable) {
    // A desktop's table with the kernel's own mounts, a stick whose label has
    // a blank, a share, a snap image and a folder mounted twice.
    const QString table = QStringLiteral(
        "sysfs /sys sysfs rw,nosuid,nodev,noexec,relatime 0 0\n"
        "proc /proc proc rw,nosuid,nodev,noexec,relatime 0 0\n"
        "udev /dev devtmpfs rw,nosuid,relatime,size=8118276k 0 0\n"
        "devpts /dev/pts devpts rw,nosuid,noexec,relatime 0 0\n"
        "tmpfs /run tmpfs rw,nosuid,nodev,noexec,relatime,size=1631524k 0 0\n"
        "/dev/nvme0n1p2 / ext4 rw,relatime,errors=remount-ro 0 0\n"
        "cgroup2 /sys/fs/cgroup cgroup2 rw,nosuid,nodev,noexec,relatime 0 0\n"
        "tmpfs /dev/shm tmpfs rw,nosuid,nodev 0 0\n"
        "/dev/loop3 /snap/core22/1380 squashfs ro,nodev,relatime 0 0\n"
        "/dev/nvme0n1p1 /boot/efi vfat rw,relatime,fmask=0077 0 0\n"
        "//lab-server/calibration /mnt/cal cifs rw,relatime,vers=3.1.1 0 0\n"
        "/dev/sdb1 /media/anna/CAL\\040DATA vfat rw,nosuid,nodev 0 0\n"
        "binfmt_misc /proc/sys/fs/binfmt_misc binfmt_misc rw,relatime 0 0\n"
        "/dev/sdc1 /mnt/cal nfs4 rw 0 0\n"
        "\n"
        "garbage\n");
    // The octal escape \040 in a mount point must be decoded to a blank. The tmpfs on /run is kept
    // while the one on /dev/shm is dropped, so the file system type alone does not settle what is
    // listed. Blank and malformed rows are passed over.
    const QList<MountEntry> volumes = fileVolumesFrom(table);
    QStringList points;
    for (const MountEntry& v : volumes)
        points << v.mountPoint;
    // The order matters too: /mnt/cal comes last, at the place of its second mount, not before the
    // stick where it was first mounted.
    EXPECT_EQ(points, (QStringList{"/run", "/", "/boot/efi", "/media/anna/CAL DATA", "/mnt/cal"}));
    // Stops the test here on a wrong count, since the indexes below would otherwise run past the
    // end of the list.
    ASSERT_EQ(volumes.size(), 5);
    EXPECT_EQ(volumes[1].device, "/dev/nvme0n1p2");
    EXPECT_EQ(volumes[1].fileSystemType, "ext4");
    // The later mount on /mnt/cal is the one the folder shows.
    EXPECT_EQ(volumes[4].fileSystemType, "nfs4");
    // A bare chroot sees no table at all.
    EXPECT_TRUE(fileVolumesFrom(QString()).isEmpty());
    EXPECT_TRUE(fileVolumesFrom(QStringLiteral("proc /proc proc rw 0 0\n")).isEmpty());
}

// The figures of the machine the test runs on: they hold on a desktop as in a
// bare container that shows no mounted drive.
TEST(SystemInfo, TheMachinesOwnFigures) {
    const QString kernel = QSysInfo::kernelVersion();
    const SystemInfo& info = SystemInfoInstance();
    EXPECT_EQ(info.OSExtraInfo(), kernel);
    EXPECT_TRUE(info.OSVersion().startsWith(QSysInfo::prettyProductName()));
    EXPECT_TRUE(info.OSVersion().endsWith(kernel));
    // The account's name as the system's own tool tells it; a container
    // without a passwd entry has none to compare with.
    QProcess id;
    id.start(QStringLiteral("id"), {QStringLiteral("-un")});
    // The name is compared only if the tool started, ended normally and reported success;
    // otherwise this check is passed over.
    if (id.waitForFinished(60000) && id.exitStatus() == QProcess::NormalExit &&
        id.exitCode() == 0) {
        EXPECT_EQ(info.UserName(), QString::fromLocal8Bit(id.readAllStandardOutput()).trimmed());
    }
    EXPECT_GT(info.NumberOfProcessors(), 0);
    EXPECT_GT(info.PageSize(), 0);

    const MemoryFigures m = MemoryStatusInstance().read();
    if (QFile::exists(QStringLiteral("/proc/meminfo"))) {
        EXPECT_GT(m.totalPhysical, 0.0);
    }
    // Also holds where there is no memory table and both figures are zero.
    EXPECT_LE(m.availablePhysical, m.totalPhysical);
    EXPECT_GT(m.totalVirtual, 0.0);
    EXPECT_LE(m.availableVirtual, m.totalVirtual);

    // Every drive listed has a size; the list may be empty.
    for (const QString& drive : driveList()) {
        const DriveFigures d = driveFigures(drive);
        EXPECT_GT(d.totalBytes, 0.0) << drive.toStdString();
        EXPECT_LE(d.freeBytes, d.totalBytes) << drive.toStdString();
        EXPECT_FALSE(d.type.isEmpty());
    }
    // The drive of the temporary folder need not be in the list above, so its size may be zero
    // here; only the relation and a non-empty type are required.
    const DriveFigures temp = driveFigures(driveOf(QDir::tempPath()));
    EXPECT_LE(temp.freeBytes, temp.totalBytes);
    EXPECT_FALSE(temp.type.isEmpty());
}

}  // namespace
