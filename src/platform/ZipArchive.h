#pragma once
// Zip archives read into memory: one member at a time, by its exact name,
// never extracted to a file. A member may be protected by the traditional zip
// password. Sizes are checked before anything is inflated, so that a damaged
// or hostile archive cannot make the program inflate gigabytes.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

enum class ZipFailure {
    None,
    NoArchive,      // no file at the path, or it cannot be read
    NotZip,         // the file does not begin as a zip archive does
    NoSuchMember,   // the archive holds no member of that name
    WrongPassword,  // the member is protected and the password is missing or wrong
    Damaged,        // the archive or the member's data is inconsistent
    TooLarge,       // the member would inflate beyond the limits below
};

class ZipArchive {
public:
    // A member larger than this, or larger than this many times its
    // compressed size, is refused.
    static constexpr qint64 kMaxMemberSize = 16 * 1024 * 1024;
    static constexpr qint64 kMaxInflationRatio = 100;

    ZipArchive();
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // Opens the archive read-only. A file that does not begin with a zip
    // signature is refused from its first bytes, whatever its size.
    ZipFailure open(const QString& path);
    bool isOpen() const;
    void close();

    // The names of the members as stored, in archive order.
    QStringList memberNames() const;
    // Reads the member named exactly name into data (cleared on failure);
    // password is used only for a protected member.
    ZipFailure read(const QString& name, QByteArray& data, const QString& password = {}) const;

private:
    struct Handle;
    std::unique_ptr<Handle> handle_;
};

// What a failure means, in a few words (for messages and logs).
QString zipFailureText(ZipFailure failure);

// A member to write: its name, its bytes.
struct ZipMember {
    QString name;
    QByteArray data;
};
// Writes a new archive of the members, deflated, each protected by the
// traditional zip password when password is not empty. The archive is
// written whole or not at all; false, with the reason in error, on failure.
bool writeZipArchive(const QString& path, const QList<ZipMember>& members,
                     const QString& password = {}, QString* error = nullptr);
