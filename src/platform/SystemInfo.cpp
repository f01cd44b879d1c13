#include "platform/SystemInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QSysInfo>
#include <QThread>

#include <pwd.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/Profile.h"

namespace {

QString readProcText(const QString& path) {
    QFile f(path);
    // Files under /proc report a size of 0: read until the end.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromLocal8Bit(f.readAll());
}

// The value of "key:" in a "key: value" text, or empty.
QString fieldOf(const QString& text, const QString& key) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon > 0 && line.left(colon).trimmed() == key)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// A "12345 kB" figure in bytes; 0 when missing.
double kilobytesField(const QString& text, const QString& key) {
    const QString value = fieldOf(text, key);
    const QString number = value.section(QLatin1Char(' '), 0, 0);
    bool ok = false;
    const double kb = number.toDouble(&ok);
    return ok ? kb * 1024.0 : 0.0;
}

// The user part of the address space: the limit when one is set, else what
// the architecture gives a process.
double addressSpaceSize() {
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        return double(limit.rlim_cur);
    return QSysInfo::WordSize == 64 ? 140737488355328.0 /* 2^47 */ : 3221225472.0 /* 3 GiB */;
}

}  // namespace

MemoryFigures memoryFiguresFrom(const QString& meminfo, const QString& selfStatus,
                                double addressSpace) {
    MemoryFigures m;
    m.totalPhysical = kilobytesField(meminfo, QStringLiteral("MemTotal"));
    if (!fieldOf(meminfo, QStringLiteral("MemAvailable")).isEmpty()) {
        m.availablePhysical = kilobytesField(meminfo, QStringLiteral("MemAvailable"));
    } else {
        m.availablePhysical = kilobytesField(meminfo, QStringLiteral("MemFree")) +
                              kilobytesField(meminfo, QStringLiteral("Buffers")) +
                              kilobytesField(meminfo, QStringLiteral("Cached"));
    }
    m.availablePhysical = qMin(m.availablePhysical, m.totalPhysical);
    if (m.totalPhysical > 0)
        m.memoryLoad = qRound((1.0 - m.availablePhysical / m.totalPhysical) * 100.0);
    m.totalPageFile = kilobytesField(meminfo, QStringLiteral("SwapTotal"));
    m.availablePageFile =
        qMin(kilobytesField(meminfo, QStringLiteral("SwapFree")), m.totalPageFile);
    m.totalVirtual = addressSpace;
    m.availableVirtual =
        qMax(0.0, addressSpace - kilobytesField(selfStatus, QStringLiteral("VmSize")));
    return m;
}

MemoryFigures MemoryStatus::read() const {
    return memoryFiguresFrom(readProcText(QStringLiteral("/proc/meminfo")),
                             readProcText(QStringLiteral("/proc/self/status")), addressSpaceSize());
}

KernelVersion kernelVersionFrom(const QString& release) {
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch m = numbers.match(release.trimmed());
    KernelVersion v;
    if (m.hasMatch()) {
        v.major = m.captured(1).toInt();
        v.minor = m.captured(2).toInt();
        v.build = m.captured(3).toInt();
    }
    return v;
}

QString processorNameFrom(const QString& cpuinfo) {
    for (const char* key : {"model name", "Processor", "cpu model", "cpu"}) {
        const QString value = fieldOf(cpuinfo, QString::fromLatin1(key));
        if (!value.isEmpty())
            return value.simplified();
    }
    return {};
}

SystemInfo::SystemInfo() {
    kernelRelease_ = readProcText(QStringLiteral("/proc/sys/kernel/osrelease")).trimmed();
    if (kernelRelease_.isEmpty())
        kernelRelease_ = QSysInfo::kernelVersion();
    kernel_ = kernelVersionFrom(kernelRelease_);
    productName_ = QSysInfo::prettyProductName();
    architecture_ = QSysInfo::currentCpuArchitecture();
    processorName_ = processorNameFrom(readProcText(QStringLiteral("/proc/cpuinfo")));
    processors_ = QThread::idealThreadCount();
    pageSize_ = int(sysconf(_SC_PAGESIZE));
}

QString SystemInfo::OSVersion() const {
    QString kernelType = QSysInfo::kernelType();
    if (!kernelType.isEmpty())
        kernelType[0] = kernelType[0].toUpper();
    QString text = productName_;
    if (!kernelRelease_.isEmpty()) {
        if (!text.isEmpty())
            text += QStringLiteral(", ");
        text += kernelType + QLatin1Char(' ') + kernelRelease_;
    }
    return text;
}

QString SystemInfo::TempPath() const {
    return QDir::tempPath();
}

QString SystemInfo::WindowsDirectory() const {
    return windowsFolder();
}

QString SystemInfo::ComputerName() const {
    return QSysInfo::machineHostName();
}

QString SystemInfo::UserName() const {
    if (const passwd* pw = getpwuid(geteuid()); pw && pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

SystemInfo& SystemInfoInstance() {
    static SystemInfo instance;
    return instance;
}

MemoryStatus& MemoryStatusInstance() {
    static MemoryStatus instance;
    return instance;
}

QString driveTypeText(const QString& fileSystemType, const QString& device, bool removable) {
    const QString fs = fileSystemType.toLower();
    static const QStringList remote = {
        QStringLiteral("nfs"),        QStringLiteral("nfs4"),      QStringLiteral("cifs"),
        QStringLiteral("smb3"),       QStringLiteral("smbfs"),     QStringLiteral("sshfs"),
        QStringLiteral("fuse.sshfs"), QStringLiteral("9p"),        QStringLiteral("afs"),
        QStringLiteral("ceph"),       QStringLiteral("glusterfs"), QStringLiteral("davfs"),
        QStringLiteral("fuse.davfs2")};
    if (remote.contains(fs))
        return QStringLiteral("Remote");
    if (fs == QStringLiteral("iso9660") || fs == QStringLiteral("udf"))
        return QStringLiteral("CD ROM");
    if (fs == QStringLiteral("tmpfs") || fs == QStringLiteral("ramfs"))
        return QStringLiteral("Ram Disk");
    if (device.startsWith(QStringLiteral("/dev/")))
        return removable ? QStringLiteral("Removable") : QStringLiteral("Fixed");
    return QStringLiteral("Undetermined");
}

namespace {

// Whether the block device (or the disk a partition lies on) is removable.
bool isRemovableDevice(const QString& device) {
    const QString block =
        QFileInfo(QStringLiteral("/sys/class/block/") + QFileInfo(device).fileName())
            .canonicalFilePath();
    if (block.isEmpty())
        return false;
    QString disk = block;
    if (QFileInfo::exists(block + QStringLiteral("/partition")))
        disk = QFileInfo(block).absolutePath();
    return readProcText(disk + QStringLiteral("/removable")).trimmed() == QStringLiteral("1");
}

// A field of a mount table: blanks, tabs, newlines and backslashes come as
// three octal digits after a backslash.
QString mountField(const QString& field) {
    QString out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == QLatin1Char('\\') && i + 3 < field.size()) {
            bool ok = false;
            const int code = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && code > 0 && code < 256) {
                out += QChar(code);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

bool belowFolder(const QString& path, const QString& folder) {
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

}  // namespace

QList<MountEntry> fileVolumesFrom(const QString& mountTable) {
    // The kernel's own file systems, which hold no files of the user.
    static const QStringList pseudo = {
        QStringLiteral("proc"),       QStringLiteral("sysfs"),       QStringLiteral("devtmpfs"),
        QStringLiteral("devpts"),     QStringLiteral("cgroup"),      QStringLiteral("cgroup2"),
        QStringLiteral("mqueue"),     QStringLiteral("debugfs"),     QStringLiteral("tracefs"),
        QStringLiteral("securityfs"), QStringLiteral("pstore"),      QStringLiteral("bpf"),
        QStringLiteral("configfs"),   QStringLiteral("fusectl"),     QStringLiteral("hugetlbfs"),
        QStringLiteral("autofs"),     QStringLiteral("binfmt_misc"), QStringLiteral("efivarfs"),
        QStringLiteral("nsfs"),       QStringLiteral("rpc_pipefs"),  QStringLiteral("selinuxfs"),
        QStringLiteral("rootfs"),     QStringLiteral("squashfs")};
    QList<MountEntry> volumes;
    for (const QString& line : mountTable.split(QLatin1Char('\n'))) {
        const QStringList f = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (f.size() < 3 || f[0].startsWith(QLatin1Char('#')))
            continue;
        const MountEntry e{mountField(f[0]), mountField(f[1]), f[2]};
        if (!e.mountPoint.startsWith(QLatin1Char('/')) || pseudo.contains(e.fileSystemType))
            continue;
        if (belowFolder(e.mountPoint, QStringLiteral("/dev")) ||
            belowFolder(e.mountPoint, QStringLiteral("/proc")) ||
            belowFolder(e.mountPoint, QStringLiteral("/sys")))
            continue;
        // A later mount on the same point hides the earlier one.
        volumes.removeIf([&](const MountEntry& v) { return v.mountPoint == e.mountPoint; });
        volumes.append(e);
    }
    return volumes;
}

QList<QString> driveList() {
    QString table = readProcText(QStringLiteral("/proc/self/mounts"));
    if (table.isEmpty())
        table = readProcText(QStringLiteral("/etc/mtab"));
    QList<QString> roots;
    for (const MountEntry& e : fileVolumesFrom(table)) {
        const QStorageInfo volume(e.mountPoint);
        if (volume.isValid() && volume.isReady() && volume.bytesTotal() > 0)
            roots.append(e.mountPoint);
    }
    return roots;
}

QString driveOf(const QString& path) {
    return QStorageInfo(path).rootPath();
}

DriveFigures driveFigures(const QString& rootPath) {
    DriveFigures d;
    d.rootPath = rootPath;
    const QStorageInfo volume(rootPath);
    if (!volume.isValid() || !volume.isReady()) {
        d.type = driveTypeText({}, {}, false);
        return d;
    }
    const QString device = QString::fromLocal8Bit(volume.device());
    d.type = driveTypeText(QString::fromLatin1(volume.fileSystemType()), device,
                           device.startsWith(QStringLiteral("/dev/")) && isRemovableDevice(device));
    d.totalBytes = double(volume.bytesTotal());
    d.freeBytes = double(volume.bytesAvailable());
    return d;
}
