#pragma once
// What the program tells about the machine it runs on: the operating system,
// the processor, the user and computer names, the memory figures and the
// drives. Read from /proc, /sys, QSysInfo and QStorageInfo. The version and
// processor data are read once per run; every memory figure is read fresh.

#include <QList>
#include <QString>

// ---- memory ----

// Memory figures in bytes. The page file is the swap space; the virtual
// figures are the process's own address space.
struct MemoryFigures {
    double memoryLoad = 0.0;  // percentage of physical memory in use
    double totalPhysical = 0.0;
    double availablePhysical = 0.0;
    double totalPageFile = 0.0;
    double availablePageFile = 0.0;
    double totalVirtual = 0.0;
    double availableVirtual = 0.0;
};

// The figures from the texts of /proc/meminfo and /proc/self/status and the
// size of the address space. A missing line gives 0 for its figures; without
// "MemAvailable" (old kernels) the free, buffer and cache memory count as
// available.
MemoryFigures memoryFiguresFrom(const QString& meminfo, const QString& selfStatus,
                                double addressSpace);

class MemoryStatus {
public:
    double MemoryLoad() const { return read().memoryLoad; }
    double TotalPhysical() const { return read().totalPhysical; }
    double AvailablePhysical() const { return read().availablePhysical; }
    double TotalPageFile() const { return read().totalPageFile; }
    double AvailablePageFile() const { return read().availablePageFile; }
    double TotalVirtual() const { return read().totalVirtual; }
    double AvailableVirtual() const { return read().availableVirtual; }
    // All figures of one reading.
    MemoryFigures read() const;
};

// ---- system ----

// The kernel release "6.1.0-18-amd64" taken apart: major, minor and the third
// number (the build); 0 for a missing part.
struct KernelVersion {
    int major = 0;
    int minor = 0;
    int build = 0;
};
KernelVersion kernelVersionFrom(const QString& release);

// The processor's model name from the text of /proc/cpuinfo ("model name",
// else "Processor", "cpu model" or "cpu"); empty when it names none.
QString processorNameFrom(const QString& cpuinfo);

class SystemInfo {
public:
    SystemInfo();

    int OSMajorVersion() const { return kernel_.major; }
    int OSMinorVersion() const { return kernel_.minor; }
    int OSBuild() const { return kernel_.build; }
    // The kernel release as the kernel gives it.
    QString OSExtraInfo() const { return kernelRelease_; }
    // The distribution's name with the kernel, as "Debian GNU/Linux 12
    // (bookworm), Linux 6.1.0-18-amd64".
    QString OSVersion() const;
    // The processor architecture ("x86_64", "arm64") and the model name.
    QString ProcessorArchitecture() const { return architecture_; }
    QString ProcessorName() const { return processorName_; }
    int NumberOfProcessors() const { return processors_; }
    int PageSize() const { return pageSize_; }
    QString TempPath() const;
    // The folder of the settings file.
    QString WindowsDirectory() const;
    QString ComputerName() const;
    QString UserName() const;

private:
    KernelVersion kernel_;
    QString kernelRelease_;
    QString productName_;
    QString architecture_;
    QString processorName_;
    int processors_ = 0;
    int pageSize_ = 0;
};

SystemInfo& SystemInfoInstance();
MemoryStatus& MemoryStatusInstance();

// ---- drives ----

// The kind of a mounted volume: "Removable", "Fixed", "Remote", "CD ROM",
// "Ram Disk" or "Undetermined", from its file-system type, its device and
// whether the device is removable.
QString driveTypeText(const QString& fileSystemType, const QString& device, bool removable);

struct DriveFigures {
    QString rootPath;
    QString type;
    double totalBytes = 0.0;
    double freeBytes = 0.0;  // free to this user
};

// One line of a mount table.
struct MountEntry {
    QString device;
    QString mountPoint;
    QString fileSystemType;
};
// The volumes of a mount table in the layout of /proc/self/mounts ("device
// mount-point type options 0 0", a blank in a name written \040) that can
// hold the user's files, in the table's order, each mount point once: no
// kernel file system, nothing mounted below /dev, /proc or /sys, no squashfs
// image.
QList<MountEntry> fileVolumesFrom(const QString& mountTable);

// The mount points of the volumes that hold files, in the system's order;
// empty where the process sees no mount table (a bare chroot).
QList<QString> driveList();
// The volume that holds path.
QString driveOf(const QString& path);
DriveFigures driveFigures(const QString& rootPath);
