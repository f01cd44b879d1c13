#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <array>
#include <filesystem>
#include <system_error>

namespace {

// Bytes 0x80 to 0x9F; the rest of the page is Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The byte of a character, or -1 when the page lacks it.
int byteOf(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

std::function<bool(const QString&)>& failureHook() {
    static std::function<bool(const QString&)> hook;
    return hook;
}

std::filesystem::path fsPath(const QString& p) {
    return std::filesystem::path(p.toStdString());
}

}  // namespace

QString decodeWindows1252(const QByteArray& bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        d[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHighControls[b - 0x80]) : QChar(b);
    }
    return out;
}

QByteArray encodeWindows1252(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text[i + 1].unicode())) {
            ++i;
            out.append('?');
            continue;
        }
        const int b = byteOf(c);
        out.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

QString windows1252Repertoire(const QString& text) {
    if (fitsWindows1252(text))
        return text;
    return decodeWindows1252(encodeWindows1252(text));
}

bool fitsWindows1252(const QString& text) {
    for (const QChar c : text) {
        if (byteOf(c.unicode()) < 0)
            return false;
    }
    return true;
}

bool readWholeFile(const QString& path, QByteArray& bytes, FileFailure* failure) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (failure)
            *failure = {static_cast<int>(f.error()), f.errorString(), path};
        return false;
    }
    bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        if (failure)
            *failure = {static_cast<int>(f.error()), f.errorString(), path};
        return false;
    }
    return true;
}

bool saveFileAtomically(const QString& path, const QByteArray& bytes, FileFailure* failure) {
    QSaveFile f(path);
    auto fail = [&](int number, const QString& text) {
        f.cancelWriting();
        if (failure)
            *failure = {number, text, path};
        return false;
    };
    if (!f.open(QIODevice::WriteOnly))
        return fail(static_cast<int>(f.error()), f.errorString());
    if (f.write(bytes) != bytes.size())
        return fail(static_cast<int>(f.error()), f.errorString());
    if (failureHook() && failureHook()(path))
        return fail(static_cast<int>(QFileDevice::WriteError),
                    QStringLiteral("No space left on device"));
    if (!f.commit()) {
        if (failure)
            *failure = {static_cast<int>(f.error()), f.errorString(), path};
        return false;
    }
    return true;
}

void setSaveFailureHook(std::function<bool(const QString& path)> hook) {
    failureHook() = std::move(hook);
}

QString canonicalFilePath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

bool isSameFile(const QString& a, const QString& b) {
    std::error_code ec;
    const bool same = std::filesystem::equivalent(fsPath(a), fsPath(b), ec);
    return !ec && same;
}

bool isInsideFolder(const QString& path, const QString& folder) {
    std::error_code ec;
    if (!std::filesystem::is_directory(fsPath(folder), ec))
        return false;
    QString parent = QFileInfo(path).absolutePath();
    for (int depth = 0; depth < 256; ++depth) {
        if (isSameFile(parent, folder))
            return true;
        const QString up = QFileInfo(parent).absolutePath();
        if (up == parent)
            break;
        parent = up;
    }
    return false;
}

QString withFileExtension(const QString& fileName, const QString& extension) {
    const qsizetype point = fileName.lastIndexOf(QLatin1Char('.'));
    const QString stem = point >= 0 ? fileName.left(point) : fileName;
    return stem + QLatin1Char('.') + extension;
}
