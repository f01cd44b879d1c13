/*
 * Turns a scratch pad object into the bytes of its file and back. The writer puts down a fixed
 * header, the name, the payload and a digest of everything before it; the parser walks the same
 * layout and refuses at the first mismatch. readScratchFile adds the file access and wraps the
 * parser's short reason in a full message.
 */
#include "tools/ScratchpadObject.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QtEndian>

#include "platform/TextFile.h"

namespace {

const QByteArray kMagic = QByteArrayLiteral("VLMSCRPD");
constexpr quint16 kVersion = 1;
// magic, version, kind, a reserved byte, the name's length
constexpr qsizetype kHeaderSize = 8 + 2 + 1 + 1 + 4;
constexpr qsizetype kDigestSize = 16;

// The digest only tells a damaged file from a good one; it guards nothing.
QByteArray digestOf(QByteArrayView bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

void appendU32(QByteArray& out, quint32 v) {
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

quint32 u32At(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

// Kind None is refused: an empty object is written as no bytes at all, so a file with a header
// never carries it.
bool knownKind(quint8 kind) {
    return kind >= quint8(ScratchObject::Kind::Picture) &&
           kind <= quint8(ScratchObject::Kind::File);
}

std::optional<ScratchObject> refuse(QString* problem, const char* why) {
    if (problem)
        *problem = QString::fromLatin1(why);
    return std::nullopt;
}

}  // namespace

// A picture named "png" with 10 payload bytes takes 16 + 3 + 4 + 10 + 16 = 49 bytes. Lengths are
// stored in 32 bits, so name and payload must fit that; kScratchObjectLimit lies well within it.
QByteArray scratchFileBytes(const ScratchObject& object) {
    if (object.isEmpty())
        return {};
    // The stored length counts UTF-8 bytes, not characters, so the conversion comes before the
    // size is taken.
    const QByteArray name = object.name.toUtf8();
    QByteArray out;
    out.reserve(kHeaderSize + name.size() + 4 + object.data.size() + kDigestSize);
    out.append(kMagic);
    char v[2];
    qToLittleEndian(kVersion, v);
    out.append(v, 2);
    out.append(char(object.kind));
    out.append('\0');
    appendU32(out, quint32(name.size()));
    out.append(name);
    appendU32(out, quint32(object.data.size()));
    out.append(object.data);
    // Must stay the last append, because the digest covers everything written so far.
    out.append(digestOf(out));
    return out;
}

std::optional<ScratchObject> scratchObjectOf(const QByteArray& bytes, QString* problem) {
    if (bytes.isEmpty())
        return ScratchObject{};
    if (!bytes.startsWith(kMagic))
        return refuse(problem, "is not a scratch pad file");
    if (bytes.size() < kHeaderSize)
        return refuse(problem, "is cut off");
    const quint16 version = qFromLittleEndian<quint16>(bytes.constData() + 8);
    // Checked before the kind, so a later format with further kinds is reported as newer and not
    // as damaged.
    if (version > kVersion)
        return refuse(problem, "was written by a newer version of Velmoran");
    const quint8 kind = quint8(bytes.at(10));
    if (version == 0 || !knownKind(kind))
        return refuse(problem, "is damaged");
    // Each length is compared with what the file still holds before any of
    // it is taken, so a length that claims more than is there allocates nothing.
    qsizetype at = kHeaderSize;
    const quint32 nameLength = u32At(bytes, at - 4);
    if (nameLength > quint64(bytes.size() - at))
        return refuse(problem, "is cut off");
    const qsizetype nameAt = at;
    at += nameLength;
    if (bytes.size() - at < 4)
        return refuse(problem, "is cut off");
    const quint32 dataLength = u32At(bytes, at);
    at += 4;
    // Widened to 64 bits, since adding the digest size to a length near the 32-bit maximum would
    // otherwise wrap to a small number.
    if (quint64(dataLength) + kDigestSize > quint64(bytes.size() - at))
        return refuse(problem, "is cut off");
    const qsizetype dataAt = at;
    at += dataLength;
    // Exactly the digest may follow the payload; extra bytes at the end are refused too.
    if (bytes.size() - at != kDigestSize)
        return refuse(problem, "is damaged");
    if (digestOf(QByteArrayView(bytes).first(at)) != bytes.mid(at))
        return refuse(problem, "is damaged");
    ScratchObject object;
    object.kind = ScratchObject::Kind(kind);
    object.name = QString::fromUtf8(bytes.constData() + nameAt, nameLength);
    object.data = bytes.mid(dataAt, dataLength);
    return object;
}

std::optional<ScratchObject> readScratchFile(const QString& path, QString* problem) {
    if (problem)
        problem->clear();
    const QFileInfo info(path);
    // A folder or a blank path counts as missing as well. Callers tell this from a failure by the
    // empty problem, and an existing file of no bytes gives an empty object.
    if (path.trimmed().isEmpty() || !info.isFile())
        return std::nullopt;
    auto named = [&](const QString& why) {
        if (problem)
            *problem = QStringLiteral("The scratch pad file\r\n") + path + QStringLiteral("\r\n") +
                       why + QStringLiteral(".\r\n\r\nThe scratch pad is left as it was.");
        return std::nullopt;
    };
    // Tested before reading, so an oversized file is never loaded. The 4096 bytes leave room for
    // the name and the 36 fixed bytes around the payload.
    if (info.size() > kScratchObjectLimit + 4096)
        return named(QStringLiteral("is too large to be a scratch pad file"));
    QByteArray bytes;
    FileFailure failure;
    if (!readWholeFile(path, bytes, &failure))
        return named(QStringLiteral("cannot be read: ") + failure.description);
    QString why;
    std::optional<ScratchObject> object = scratchObjectOf(bytes, &why);
    if (!object)
        return named(why);
    return object;
}
