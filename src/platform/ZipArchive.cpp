#include "platform/ZipArchive.h"

#include <zip.h>

#include <QFile>
#include <QFileInfo>

struct ZipArchive::Handle {
    zip_t* zip = nullptr;
    ~Handle() {
        if (zip)
            zip_discard(zip);
    }
};

namespace {

// The local file header or the end record of an empty archive.
bool beginsAsZip(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head == QByteArrayLiteral("PK\x03\x04") || head == QByteArrayLiteral("PK\x05\x06");
}

ZipFailure failureOf(int code) {
    switch (code) {
        case ZIP_ER_NOENT:
        case ZIP_ER_OPEN:
        case ZIP_ER_READ:
            return ZipFailure::NoArchive;
        case ZIP_ER_NOZIP:
            return ZipFailure::NotZip;
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
            return ZipFailure::WrongPassword;
        default:
            return ZipFailure::Damaged;
    }
}

}  // namespace

ZipArchive::ZipArchive() = default;
ZipArchive::~ZipArchive() = default;

ZipFailure ZipArchive::open(const QString& path) {
    close();
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        return ZipFailure::NoArchive;
    if (!beginsAsZip(path))
        return ZipFailure::NotZip;
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!zip)
        return code == ZIP_ER_NOZIP ? ZipFailure::Damaged : failureOf(code);
    handle_ = std::make_unique<Handle>();
    handle_->zip = zip;
    return ZipFailure::None;
}

bool ZipArchive::isOpen() const {
    return handle_ != nullptr;
}

void ZipArchive::close() {
    handle_.reset();
}

QStringList ZipArchive::memberNames() const {
    QStringList names;
    if (!handle_)
        return names;
    const zip_int64_t n = zip_get_num_entries(handle_->zip, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        if (const char* name = zip_get_name(handle_->zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS))
            names << QString::fromUtf8(name);
    }
    return names;
}

ZipFailure ZipArchive::read(const QString& name, QByteArray& data, const QString& password) const {
    data.clear();
    if (!handle_)
        return ZipFailure::NoArchive;
    zip_t* zip = handle_->zip;
    const QByteArray wanted = name.toUtf8();
    if (name.isEmpty())
        return ZipFailure::NoSuchMember;
    const zip_int64_t index = zip_name_locate(zip, wanted.constData(), ZIP_FL_ENC_GUESS);
    if (index < 0)
        return ZipFailure::NoSuchMember;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        !(st.valid & ZIP_STAT_COMP_SIZE))
        return ZipFailure::Damaged;
    // Checked before a byte is inflated.
    if (st.size > zip_uint64_t(kMaxMemberSize) ||
        st.size > zip_uint64_t(kMaxInflationRatio) * std::max<zip_uint64_t>(st.comp_size, 1))
        return ZipFailure::TooLarge;

    const QByteArray key = password.toUtf8();
    zip_file_t* file = zip_fopen_index_encrypted(zip, zip_uint64_t(index), 0,
                                                 key.isEmpty() ? nullptr : key.constData());
    if (!file) {
        const int code = zip_error_code_zip(zip_get_error(zip));
        zip_error_clear(zip);
        return failureOf(code);
    }
    QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
    qint64 got = 0;
    ZipFailure failure = ZipFailure::None;
    // One byte more than the directory says: a member that runs on is damaged.
    while (true) {
        char extra = 0;
        char* into = got < bytes.size() ? bytes.data() + got : &extra;
        const zip_uint64_t room = got < bytes.size() ? zip_uint64_t(bytes.size() - got) : 1;
        const zip_int64_t n = zip_fread(file, into, room);
        if (n < 0) {
            const int code = zip_error_code_zip(zip_file_get_error(file));
            failure = code == ZIP_ER_CRC && !key.isEmpty() ? ZipFailure::WrongPassword
                                                           : ZipFailure::Damaged;
            break;
        }
        if (n == 0)
            break;
        if (into == &extra) {
            failure = ZipFailure::Damaged;
            break;
        }
        got += n;
    }
    zip_fclose(file);
    if (failure == ZipFailure::None && got != bytes.size())
        failure = ZipFailure::Damaged;
    if (failure == ZipFailure::None)
        data = std::move(bytes);
    return failure;
}

QString zipFailureText(ZipFailure failure) {
    switch (failure) {
        case ZipFailure::None:
            return QStringLiteral("read");
        case ZipFailure::NoArchive:
            return QStringLiteral("the archive is missing or cannot be read");
        case ZipFailure::NotZip:
            return QStringLiteral("the file is not a zip archive");
        case ZipFailure::NoSuchMember:
            return QStringLiteral("the archive holds no such topic");
        case ZipFailure::WrongPassword:
            return QStringLiteral("the archive's password is missing or wrong");
        case ZipFailure::Damaged:
            return QStringLiteral("the archive is damaged");
        case ZipFailure::TooLarge:
            return QStringLiteral("the topic is too large");
    }
    return QString();
}

bool writeZipArchive(const QString& path, const QList<ZipMember>& members, const QString& password,
                     QString* error) {
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        const QString why = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return fail(why);
    }
    const QByteArray key = password.toUtf8();
    for (const ZipMember& m : members) {
        // The source takes the bytes as they are; the list outlives zip_close.
        zip_source_t* source =
            zip_source_buffer(zip, m.data.constData(), zip_uint64_t(m.data.size()), 0);
        const zip_int64_t index =
            source ? zip_file_add(zip, m.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source)
                zip_source_free(source);
            const QString why = QString::fromUtf8(zip_strerror(zip));
            zip_discard(zip);
            return fail(why);
        }
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_DEFLATE, 9);
        if (!key.isEmpty() && zip_file_set_encryption(zip, zip_uint64_t(index), ZIP_EM_TRAD_PKWARE,
                                                      key.constData()) != 0) {
            const QString why = QString::fromUtf8(zip_strerror(zip));
            zip_discard(zip);
            return fail(why);
        }
    }
    // libzip writes a temporary file beside the target and renames it.
    if (zip_close(zip) != 0) {
        const QString why = QString::fromUtf8(zip_strerror(zip));
        zip_discard(zip);
        return fail(why);
    }
    return true;
}
