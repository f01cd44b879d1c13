#pragma once
// The document an object pop-up holds in place of an embedded object: the
// bytes of a file of another program, its media type and the name it came
// with. Object files (".sqn", ".erq", ".dgm" and the working copies) keep one
// document in a format of our own:
//
//   magic "VLMOBJ" CR LF, version (4 bytes), then three fields, each a length
//   and as many bytes: the media type (4-byte length, UTF-8), the original
//   file name (4-byte length, UTF-8) and the document (8-byte length). Every
//   number is little-endian; nothing follows the document.
//
// A reader checks every length against what is left of the file before it
// takes any memory, so a damaged file is refused and never allocates.
#include <QByteArray>
#include <QString>
#include <cstdint>

struct ObjectDocument {
    QByteArray bytes;
    QString mediaType;  // "image/png"; "application/octet-stream" when unknown
    QString fileName;   // without folder; what the document is called

    bool isEmpty() const { return bytes.isEmpty() && mediaType.isEmpty(); }
    bool operator==(const ObjectDocument&) const = default;
};

inline constexpr char kObjectFileMagic[] = "VLMOBJ\r\n";
inline constexpr std::uint32_t kObjectFileVersion = 1;
// Larger object files are refused unread.
inline constexpr std::int64_t kObjectFileLimit = std::int64_t(1) << 30;

// The bytes of an object file holding the document.
QByteArray objectFileBytes(const ObjectDocument& document);

// Reads the bytes of an object file named name (for messages). False with a
// message naming the file when they are not one this program can read; the
// document is then untouched.
bool parseObjectFile(const QByteArray& bytes, const QString& name, ObjectDocument& document,
                     QString& message);

// Reads the object file at path; false with a message naming it when it
// cannot be read or is not an object file. The document is untouched then.
bool readObjectFile(const QString& path, ObjectDocument& document, QString& message);

// Replaces the object file at path in one step; false with a message naming
// it when the write failed, the old file kept as it was.
bool writeObjectFile(const QString& path, const ObjectDocument& document, QString& message);

// A document from a file of any program (Insert, a pasted file); false with a
// message when it cannot be read or is too large.
bool documentFromFile(const QString& path, ObjectDocument& document, QString& message);

// The media type of the bytes, judged by their content and then their name.
QString mediaTypeOf(const QByteArray& bytes, const QString& fileName);

// True when the document is a program or a launcher (an executable, a script
// that names its interpreter, a desktop launcher): never handed to the
// desktop to open.
bool isProgramDocument(const ObjectDocument& document);

// A file name that is safe to create in a folder of ours: no folder parts,
// no leading point, with the extension the media type asks for when it has
// none; "Object" and that extension for an empty name.
QString safeDocumentFileName(const ObjectDocument& document);
