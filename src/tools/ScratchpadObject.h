#pragma once
// The one object a scratch pad holds (a picture, a rich-text note or an
// attached file) and its ".usr" file. The file is ours: a magic, the format's
// version, the kind, the name and the payload with their lengths, and a digest
// over all of it, so that a damaged or cut-off file is told apart from a good
// one before anything of it is used. An empty pad is a file of no bytes.
#include <QByteArray>
#include <QString>
#include <optional>

struct ScratchObject {
    enum class Kind : quint8 { None = 0, Picture = 1, Note = 2, File = 3 };
    Kind kind = Kind::None;
    // The attached file's name, or the picture's format ("png", "jpg").
    QString name;
    // A picture's encoded bytes as they came, a note's RTF, a file's bytes.
    QByteArray data;

    bool isEmpty() const { return kind == Kind::None; }
    bool operator==(const ScratchObject&) const = default;
};

// The largest payload an object may carry, so that every length of the file
// fits its field and no file makes us allocate without end.
inline constexpr qint64 kScratchObjectLimit = qint64(1) << 30;

// The bytes of the object's ".usr" file; none for an empty object.
QByteArray scratchFileBytes(const ScratchObject& object);

// The object of a ".usr" file's bytes, or nothing with why in problem ("is
// not a scratch pad file", "is damaged", ...), worded to follow the file's
// name. No length is believed before it is checked against the bytes there.
std::optional<ScratchObject> scratchObjectOf(const QByteArray& bytes, QString* problem = nullptr);

// Reads the ".usr" file at path: its object, or nothing with the message
// that names the file. A missing file reads as nothing with an empty problem.
std::optional<ScratchObject> readScratchFile(const QString& path, QString* problem);
