#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <array>
#include <filesystem>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <ctime>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

std::function<int(SaveStep, const QString&)>& stepHook() {
    static std::function<int(SaveStep, const QString&)> hook;
    return hook;
}

// The error a test puts in at this step of the save of path; 0 for none.
int injectedError(SaveStep step, const QString& path) {
    return stepHook() ? stepHook()(step, path) : 0;
}

std::filesystem::path fsPath(const QString& p) {
    return std::filesystem::path(p.toStdString());
}

// The platform's number and text of an error.
FileFailure systemFailure(int error, const QString& path) {
    return {error, QString::fromStdString(std::generic_category().message(error)), path};
}

// When this process began (near enough: when the program was loaded).
const struct timespec kProcessStart = [] {
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}();

bool before(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// Whether name is one of our new files beside the target: the target's name,
// a point and one to six lowercase hexadecimal digits.
bool isTemporaryName(std::string_view name, std::string_view target) {
    if (name.size() < target.size() + 2 || name.size() > target.size() + 7 ||
        name.substr(0, target.size()) != target || name[target.size()] != '.')
        return false;
    for (const char c : name.substr(target.size() + 1)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

// A save that was killed leaves its new file beside the target. The next
// save removes those that are older than this process, which cannot belong
// to a save still running in it.
void removeStaleTemporaries(const QFileInfo& target) {
    const QByteArray folder = QFile::encodeName(target.absolutePath());
    const QByteArray name = QFile::encodeName(target.fileName());
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if (!isTemporaryName(entry->d_name, std::string_view(name.constData(), name.size())))
            continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && before(st.st_mtim, kProcessStart))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

}  // namespace

void decodeWindows1252Into(char16_t* out, QByteArrayView bytes) {
    static const auto page = [] {
        std::array<char16_t, 256> p{};
        for (int b = 0; b < 256; ++b)
            p[b] = (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : char16_t(b);
        return p;
    }();
    const qsizetype n = bytes.size();
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    qsizetype i = 0;
#if defined(__SSE2__)
    // Runs of ASCII, the most of every file, widen 16 bytes at a time.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        if (_mm_movemask_epi8(v) != 0) {
            for (qsizetype k = i; k < i + 16; ++k)
                out[k] = page[b[k]];
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(v, zero));
    }
#endif
    for (; i < n; ++i)
        out[i] = page[b[i]];
}

bool copyPlainAscii(const char16_t* text, qsizetype n, char* out) {
    qsizetype i = 0;
    bool plain = true;
#if defined(__SSE2__)
    // Eight characters at a time: a character above 0xFF packs to 0xFF, so
    // the high bit of a byte marks every one that is not ASCII.
    const __m128i quote = _mm_set1_epi8('"');
    for (; i + 8 <= n; i += 8) {
        const __m128i wide = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const __m128i bytes = _mm_packus_epi16(wide, wide);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), bytes);
        const int marks = _mm_movemask_epi8(_mm_or_si128(bytes, _mm_cmpeq_epi8(bytes, quote)));
        plain &= (marks & 0xFF) == 0;
    }
#endif
    for (; i < n; ++i) {
        const char16_t c = text[i];
        out[i] = static_cast<char>(c);
        plain &= (c < 0x80) & (c != u'"');
    }
    return plain;
}

QString decodeWindows1252(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    decodeWindows1252Into(reinterpret_cast<char16_t*>(out.data()), bytes);
    return out;
}

QByteArray encodeWindows1252(const QString& text) {
    QByteArray out;
    appendWindows1252(out, text);
    return out;
}

void appendWindows1252(QByteArray& out, QStringView text) {
    // One byte at most per character: write in place, then cut to length.
    const qsizetype start = out.size();
    out.resize(start + text.size());
    out.resize(writeWindows1252(out.data() + start, text) - out.constData());
}

char* writeWindows1252(char* out, QStringView text) {
    const char16_t* s = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = s[i];
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(s[i + 1])) {
            ++i;
            *out++ = '?';
            continue;
        }
        const int b = byteOf(c);
        *out++ = b < 0 ? '?' : static_cast<char>(b);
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

QString decodeTextSource(QByteArrayView bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes = bytes.sliced(3);
    if (bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    return decodeWindows1252(bytes);
}

void Utf8Scan::feed(QByteArrayView bytes) {
    if (!valid_ || bytes.isEmpty())
        return;
    QByteArray whole = held_;
    whole.append(bytes);
    // Hold back a last sequence the block may have cut: its lead byte lies
    // at most three bytes before the end.
    qsizetype cut = whole.size();
    for (qsizetype i = whole.size() - 1; i >= 0 && i >= whole.size() - 3; --i) {
        const auto c = static_cast<unsigned char>(whole[i]);
        if ((c & 0xC0) == 0x80)
            continue;
        const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        if (i + length > whole.size())
            cut = i;
        break;
    }
    held_ = whole.sliced(cut);
    whole.truncate(cut);
    valid_ = whole.isValidUtf8();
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
    PendingSave save(path);
    return save.write(bytes, failure) && save.commit(failure);
}

PendingSave::PendingSave(const QString& path) : path_(path), target_(path) {
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString linked = info.canonicalFilePath();
        target_ = linked.isEmpty() ? info.symLinkTarget() : linked;
    }
}

PendingSave::~PendingSave() {
    discard();
}

int PendingSave::openNew(QByteArray& temp, FileFailure* failure) {
    discard();
    auto fail = [&](int error) {
        if (failure)
            *failure = systemFailure(error, path_);
        return -1;
    };
    const QByteArray target = QFile::encodeName(target_);
    struct stat existing {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return fail(EISDIR);
    if (exists && ::access(target.constData(), W_OK) != 0)
        return fail(errno);

    if (const int injected = injectedError(SaveStep::Open, path_))
        return fail(injected);
    const QFileInfo info(target_);
    removeStaleTemporaries(info);
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        const QString suffix =
            QString::number(QRandomGenerator::global()->generate() & 0xFFFFFF, 16);
        temp = QFile::encodeName(info.absolutePath() + QLatin1Char('/') + info.fileName() +
                                 QLatin1Char('.') + suffix);
        fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return fail(errno);
    }
    if (fd < 0)
        return fail(EEXIST);
    // The replacement keeps the rights of the file it replaces.
    if (exists)
        (void)::fchmod(fd, existing.st_mode & 07777);
    return fd;
}

QString PendingSave::createEmpty(FileFailure* failure) {
    QByteArray temp;
    const int fd = openNew(temp, failure);
    if (fd < 0)
        return {};
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        if (failure)
            *failure = systemFailure(error, path_);
        return {};
    }
    temp_ = QFile::decodeName(temp);
    return temp_;
}

bool PendingSave::write(const QByteArray& bytes, FileFailure* failure) {
    QByteArray temp;
    const int fd = openNew(temp, failure);
    if (fd < 0)
        return false;
    auto fail = [&](int error) {
        if (failure)
            *failure = systemFailure(error, path_);
        return false;
    };

    int error = 0;
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0 && error == 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno != EINTR)
            error = errno;
        else if (n > 0) {
            data += n;
            left -= n;
        }
    }
    if (error == 0)
        error = injectedError(SaveStep::Write, path_);
    // A full disk may show only when the data reaches it.
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(temp.constData());
        return fail(error);
    }
    temp_ = QFile::decodeName(temp);
    return true;
}

bool PendingSave::commit(FileFailure* failure) {
    if (temp_.isEmpty()) {
        if (failure)
            *failure = systemFailure(ENOENT, path_);
        return false;
    }
    const QByteArray temp = QFile::encodeName(temp_);
    int error = injectedError(SaveStep::Commit, path_);
    if (error == 0 && ::rename(temp.constData(), QFile::encodeName(target_).constData()) != 0)
        error = errno;
    if (error != 0) {
        discard();
        if (failure)
            *failure = systemFailure(error, path_);
        return false;
    }
    temp_.clear();
    // The new name itself reaches the disk.
    const int folder = ::open(QFile::encodeName(QFileInfo(target_).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return true;
}

void PendingSave::discard() {
    if (temp_.isEmpty())
        return;
    ::unlink(QFile::encodeName(temp_).constData());
    temp_.clear();
}

void setSaveStepHook(std::function<int(SaveStep step, const QString& path)> hook) {
    stepHook() = std::move(hook);
}

void setSaveFailureHook(std::function<bool(const QString& path)> hook) {
    if (!hook) {
        stepHook() = {};
        return;
    }
    stepHook() = [hook = std::move(hook)](SaveStep step, const QString& path) {
        return step == SaveStep::Write && hook(path) ? ENOSPC : 0;
    };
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
