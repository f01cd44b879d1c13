/*
 * Packs a media type, a file name and a block of bytes into one length-prefixed object file, and
 * unpacks it again with every length checked against the bytes that are there. Reading goes from
 * path to raw bytes to parsed fields, and a caller's document is replaced only when the whole file
 * proved sound. A document can also be made from an ordinary file, its media type then being
 * worked out from name and content. Two further checks serve a document's way out of the program:
 * whether it looks like something that runs, and which bare file name to give it.
 */
#include "platform/ObjectDocument.h"

#include <QFileInfo>
#include <QMimeDatabase>
#include <QtEndian>
#include <array>
#include <cstring>

#include "platform/TextFile.h"

namespace {

// The subtraction leaves out the terminating zero, which is not written to the file. This holds
// only while kObjectFileMagic is a char array; for a pointer, sizeof would give the pointer's
// size.
constexpr qsizetype kMagicSize = sizeof(kObjectFileMagic) - 1;
const QString kUnknownType = QStringLiteral("application/octet-stream");

// Low byte first on every machine, so 258 is stored as 02 01 00 00. FieldReader::number32 is the
// counterpart and must change together with it.
void appendNumber32(QByteArray& out, std::uint32_t value) {
    std::array<char, 4> b{};
    qToLittleEndian(value, b.data());
    out.append(b.data(), 4);
}

void appendNumber64(QByteArray& out, std::uint64_t value) {
    std::array<char, 8> b{};
    qToLittleEndian(value, b.data());
    out.append(b.data(), 8);
}

// Reads the fields of an object file front to back; every take checks the
// length against what is left before anything is copied.
class FieldReader {
public:
    // Keeps a reference, not a copy: the array passed in must outlive the reader and stay
    // unchanged while it is used.
    explicit FieldReader(const QByteArray& bytes) : bytes_(bytes) {}

    qsizetype left() const { return bytes_.size() - at_; }

    bool number32(std::uint32_t& value) {
        if (left() < 4)
            return false;
        value = qFromLittleEndian<std::uint32_t>(bytes_.constData() + at_);
        at_ += 4;
        return true;
    }
    bool number64(std::uint64_t& value) {
        if (left() < 8)
            return false;
        value = qFromLittleEndian<std::uint64_t>(bytes_.constData() + at_);
        at_ += 8;
        return true;
    }
    // The comparison is made unsigned, before the length is narrowed to qsizetype; a huge length
    // from the file would otherwise turn negative and pass. With 10 bytes left, a length of 12
    // fails and leaves the position where it was, while 10 succeeds and leaves nothing.
    bool take(std::uint64_t length, QByteArray& out) {
        if (length > std::uint64_t(left()))
            return false;
        out = bytes_.mid(at_, qsizetype(length));
        at_ += qsizetype(length);
        return true;
    }
    // A 32-bit byte count, then that many bytes of UTF-8. The count is of bytes, not characters:
    // "é" is stored with length 2. If the bytes run short, the count has already been consumed, so
    // a caller must give up after a failure.
    bool text(QString& out) {
        std::uint32_t length = 0;
        QByteArray raw;
        if (!number32(length) || !take(length, raw))
            return false;
        out = QString::fromUtf8(raw);
        return true;
    }

private:
    const QByteArray& bytes_;
    qsizetype at_ = 0;
};

QString damaged(const QString& name) {
    return QStringLiteral("The object file ") + name +
           QStringLiteral(
               " is damaged: its contents are cut short or do not match their "
               "lengths.\r\n\r\nNothing was read.");
}

}  // namespace

// Field order: magic, version, media type, file name, 64-bit content length, content.
// parseObjectFile takes them in the same order, so a change here needs one there and a new version
// number.
QByteArray objectFileBytes(const ObjectDocument& document) {
    const QByteArray type = document.mediaType.toUtf8();
    const QByteArray name = document.fileName.toUtf8();
    QByteArray out;
    // The number fields take 4 + 4 + 4 + 8 = 20 bytes; 24 covers them, so the appends need no
    // reallocation.
    out.reserve(kMagicSize + 24 + type.size() + name.size() + document.bytes.size());
    out.append(kObjectFileMagic, kMagicSize);
    appendNumber32(out, kObjectFileVersion);
    appendNumber32(out, std::uint32_t(type.size()));
    out.append(type);
    appendNumber32(out, std::uint32_t(name.size()));
    out.append(name);
    appendNumber64(out, std::uint64_t(document.bytes.size()));
    out.append(document.bytes);
    return out;
}

// On failure the message is set and the document is left as it was.
bool parseObjectFile(const QByteArray& bytes, const QString& name, ObjectDocument& document,
                     QString& message) {
    if (bytes.size() < kMagicSize || std::memcmp(bytes.constData(), kObjectFileMagic, kMagicSize)) {
        message = QStringLiteral("The file ") + name +
                  QStringLiteral(" is not an object file of Velmoran.\r\n\r\nNothing was read.");
        return false;
    }
    FieldReader r(bytes);
    QByteArray skip;
    r.take(std::uint64_t(kMagicSize), skip);
    std::uint32_t version = 0;
    if (!r.number32(version)) {
        message = damaged(name);
        return false;
    }
    // Tested before any length is read, since a later layout may differ and would otherwise be
    // reported as damage.
    if (version > kObjectFileVersion) {
        // The arg call binds to the last literal alone, so a "%1" within the file's name is not
        // replaced.
        message = QStringLiteral("The object file ") + name +
                  QStringLiteral(
                      " was written by a newer version of Velmoran (object file "
                      "version %1) and cannot be read by this one.")
                      .arg(version);
        return false;
    }
    if (version == 0) {
        message = damaged(name);
        return false;
    }
    // Fields go into a local document first, so a file that breaks off halfway leaves no
    // half-filled result with the caller.
    ObjectDocument read;
    std::uint64_t length = 0;
    // The order of the calls is the file's layout, and the first failure stops the chain. Bytes
    // left over after the content also count as damage.
    if (!r.text(read.mediaType) || !r.text(read.fileName) || !r.number64(length) ||
        !r.take(length, read.bytes) || r.left() != 0) {
        message = damaged(name);
        return false;
    }
    // An empty type stays empty only when there is no content either, as in an empty document.
    if (read.mediaType.isEmpty() && !read.bytes.isEmpty())
        read.mediaType = kUnknownType;
    document = std::move(read);
    return true;
}

bool readObjectFile(const QString& path, ObjectDocument& document, QString& message) {
    const QFileInfo info(path);
    // The size is looked at before reading, so an oversized file is never loaded into memory. A
    // missing path skips this test and gets its message from the failed read below.
    if (info.isFile() && info.size() > kObjectFileLimit) {
        message = QStringLiteral("The object file ") + path +
                  QStringLiteral(
                      " is too large to be an object file of Velmoran.\r\n\r\n"
                      "Nothing was read.");
        return false;
    }
    QByteArray bytes;
    FileFailure failure;
    if (!readWholeFile(path, bytes, &failure)) {
        message = QStringLiteral("The object file ") + path +
                  QStringLiteral(" could not be read.\r\n\r\n") + failure.description;
        return false;
    }
    return parseObjectFile(bytes, path, document, message);
}

bool writeObjectFile(const QString& path, const ObjectDocument& document, QString& message) {
    FileFailure failure;
    if (saveFileAtomically(path, objectFileBytes(document), &failure))
        return true;
    message = QStringLiteral("The object file ") + path +
              QStringLiteral(
                  " could not be written; the file there is as it was.\r\n\r\n"
                  "Error # ") +
              QString::number(failure.number) + QStringLiteral("\r\n") + failure.description;
    return false;
}

bool documentFromFile(const QString& path, ObjectDocument& document, QString& message) {
    const QFileInfo info(path);
    if (info.isFile() && info.size() > kObjectFileLimit) {
        message = QStringLiteral("The file ") + path +
                  QStringLiteral(" is too large to be kept beside an analysis.");
        return false;
    }
    QByteArray bytes;
    FileFailure failure;
    // A folder or missing path is turned away without a read, which leaves no failure description;
    // the message then ends after its first sentence.
    if (!info.isFile() || !readWholeFile(path, bytes, &failure)) {
        message =
            QStringLiteral("The file ") + path + QStringLiteral(" could not be read.") +
            (failure.description.isEmpty() ? QString()
                                           : QStringLiteral("\r\n\r\n") + failure.description);
        return false;
    }
    document.fileName = info.fileName();
    // Needs the file name set above and the bytes before they are moved away below.
    document.mediaType = mediaTypeOf(bytes, document.fileName);
    document.bytes = std::move(bytes);
    return true;
}

QString mediaTypeOf(const QByteArray& bytes, const QString& fileName) {
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(fileName, bytes);
    return type.isValid() ? type.name() : kUnknownType;
}

// Content signature, media type and name suffix are tried in turn, and one hit is enough. A
// document named "notes.txt" that starts with "#!" therefore counts as a program.
bool isProgramDocument(const ObjectDocument& document) {
    const QByteArray& b = document.bytes;
    // The literal is split because "E" is a hex digit and would be read as part of the \x7f
    // escape.
    if (b.startsWith("\x7f"
                     "ELF") ||
        b.startsWith("MZ") || b.startsWith("#!"))
        return true;
    static const char* const programTypes[] = {"application/x-executable",
                                               "application/x-sharedlib",
                                               "application/x-shellscript",
                                               "application/x-desktop",
                                               "application/x-ms-dos-executable",
                                               "application/x-msdownload",
                                               "application/x-msi",
                                               "application/java-archive",
                                               "application/x-java-archive",
                                               "application/vnd.appimage",
                                               "application/x-perl",
                                               "text/x-python",
                                               "text/x-python3",
                                               "application/x-ruby"};
    const QMimeDatabase db;
    // The stored type, the type found from name and content, and the type of the extension alone
    // can disagree, so each is tested. inherits also matches types derived from a listed one.
    for (const QMimeType& type :
         {db.mimeTypeForName(document.mediaType),
          db.mimeTypeForFileNameAndData(document.fileName, b),
          db.mimeTypeForFile(document.fileName, QMimeDatabase::MatchExtension)}) {
        if (!type.isValid())
            continue;
        for (const char* p : programTypes)
            if (type.inherits(QString::fromLatin1(p)))
                return true;
    }
    static const char* const programSuffixes[] = {
        "desktop", "sh",  "bash",     "zsh", "csh", "ksh", "exe", "com", "bat", "cmd",
        "msi",     "jar", "appimage", "run", "bin", "ps1", "vbs", "py",  "pl",  "rb"};
    // Only the part after the last dot, in lower case: "setup.txt.EXE" gives "exe".
    const QString suffix = QFileInfo(document.fileName).suffix().toLower();
    for (const char* s : programSuffixes)
        if (suffix == QLatin1String(s))
            return true;
    return false;
}

QString safeDocumentFileName(const ObjectDocument& document) {
    QString name = document.fileName;
    // Both separators are cut on every platform, as the name may come from another system:
    // "a/b\.c.txt" becomes "b\.c.txt", then ".c.txt", and the dot loop leaves "c.txt".
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    name = name.mid(name.lastIndexOf(QLatin1Char('\\')) + 1);
    // Must come before the dots are stripped, or a zero character in front would shield a leading
    // dot.
    name.remove(QChar(0));
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    // Names such as ".." are used up by the loop above and end here.
    if (name.trimmed().isEmpty())
        name = QStringLiteral("Object");
    // An existing suffix is kept even if it does not fit the media type. "report" with type
    // application/pdf becomes "report.pdf"; the fallback name gets a suffix the same way.
    if (QFileInfo(name).suffix().isEmpty()) {
        const QString suffix =
            QMimeDatabase().mimeTypeForName(document.mediaType).preferredSuffix();
        if (!suffix.isEmpty())
            name += QLatin1Char('.') + suffix;
    }
    return name;
}
