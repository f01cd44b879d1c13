// dBASE III and IV tables read from the fixed header the format has kept
// since dBASE III: a 32-byte file header, 32-byte field descriptors ended by
// 0x0D, then fixed-width records, each led by its deletion mark.
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <vector>

#include "data/SourceFiles.h"
#include "platform/TextFile.h"

namespace {

struct DbaseField {
    QString name;
    char type = 'C';
    int length = 0;
};

quint32 le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<quint32>(u[3]) << 24);
}
quint16 le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<quint16>(u[0] | (u[1] << 8));
}

bool knownVersion(unsigned char v) {
    // dBASE III/IV with or without memo, FoxBase and the FoxPro variants.
    switch (v) {
        case 0x02:
        case 0x03:
        case 0x04:
        case 0x05:
        case 0x30:
        case 0x31:
        case 0x43:
        case 0x63:
        case 0x7B:
        case 0x83:
        case 0x8B:
        case 0x8E:
        case 0xCB:
        case 0xF5:
        case 0xFB:
            return true;
        default:
            return false;
    }
}

// The code page of the table's texts, from the language driver in byte 29 of
// its header: the DOS ones by name; none, the Windows one of Western Europe
// and any other, windows-1252 (empty).
QByteArray codePageOf(unsigned char languageDriver) {
    switch (languageDriver) {
        case 0x01:
            return "IBM437";
        case 0x02:
            return "IBM850";
        case 0x64:
            return "IBM852";
        case 0x65:
            return "IBM866";
        case 0x66:
            return "IBM865";
        case 0x67:
            return "IBM861";
        case 0x6A:
            return "IBM737";
        case 0x6B:
            return "IBM857";
        case 0xC8:
            return "windows-1250";
        case 0xC9:
            return "windows-1251";
        case 0xCA:
            return "windows-1254";
        case 0xCB:
            return "windows-1253";
        default:
            return {};
    }
}

QString decodedText(QByteArrayView bytes, const QByteArray& codePage) {
    if (codePage.isEmpty())
        return decodeWindows1252(bytes);
    QStringDecoder decoder(codePage.constData(), QStringDecoder::Flag::Stateless);
    return decoder.isValid() ? QString(decoder.decode(bytes)) : decodeWindows1252(bytes);
}

QString fieldText(const DbaseField& f, QByteArrayView bytes, const QByteArray& codePage) {
    switch (f.type) {
        case 'L': {
            const char c = bytes.isEmpty() ? ' ' : bytes[0];
            if (c == 'T' || c == 't' || c == 'Y' || c == 'y')
                return QStringLiteral("True");
            if (c == 'F' || c == 'f' || c == 'N' || c == 'n')
                return QStringLiteral("False");
            return {};
        }
        case 'D': {
            const QString digits = QString::fromLatin1(bytes).trimmed();
            const QDate d = QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
            return d.isValid() ? d.toString(Qt::ISODate) : QString();
        }
        case 'G':
        case 'B':
        case 'P':
            // Pictures and binary objects are no cell texts.
            return {};
        case 'C':
        default: {
            qsizetype end = bytes.size();
            while (end > 0 && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0'))
                --end;
            if (f.type == 'C')
                return decodedText(bytes.first(end), codePage);
            return decodedText(bytes.first(end), codePage).trimmed();
        }
    }
}

// The memo file beside a table: ".dbt" of dBASE III (blocks of 512 bytes, a
// text ended by 0x1A) and dBASE IV (a block size in its header, a text led by
// its length), ".fpt" of FoxPro (big-endian block size and lengths).
class MemoFile {
public:
    enum class Kind { DbaseIII, DbaseIV, FoxPro };

    // The table's memo file, when one stands beside it.
    bool open(const QString& tablePath, unsigned char version) {
        const QFileInfo table(tablePath);
        const bool fox = version == 0xF5 || version == 0x30 || version == 0x31;
        const QString base = table.path() + u'/' + table.completeBaseName();
        static const char* const kFox[] = {".fpt", ".FPT"};
        static const char* const kDbase[] = {".dbt", ".DBT"};
        for (const char* extension : fox ? kFox : kDbase) {
            file_.setFileName(base + QLatin1String(extension));
            if (file_.open(QIODevice::ReadOnly))
                break;
        }
        if (!file_.isOpen())
            return false;
        const QByteArray head = file_.read(32);
        if (head.size() < 32)
            return false;
        const auto* u = reinterpret_cast<const unsigned char*>(head.constData());
        if (fox) {
            kind_ = Kind::FoxPro;
            block_ = (u[6] << 8) | u[7];
        } else if (version == 0x8B || version == 0x7B || version == 0xCB) {
            kind_ = Kind::DbaseIV;
            block_ = u[20] | (u[21] << 8);
        } else {
            kind_ = Kind::DbaseIII;
            block_ = 512;
        }
        if (block_ <= 0)
            block_ = 512;
        return true;
    }
    QString name() const { return QFileInfo(file_.fileName()).fileName(); }

    // The text of a record's memo field (the block number as digits); false
    // when the memo file does not hold it.
    bool text(QByteArrayView field, const QByteArray& codePage, QString& out) {
        out.clear();
        bool ok = false;
        // Visual FoxPro keeps the block number as four bytes, the others as digits.
        const qint64 block = field.size() == 4 ? qint64(le32(field.data()))
                                               : QString::fromLatin1(field).trimmed().toLongLong(&ok);
        ok = ok || field.size() == 4;
        if ((field.size() != 4 && QString::fromLatin1(field).trimmed().isEmpty()) ||
            (ok && block == 0))
            return true;  // no memo
        if (!ok || block < 0)
            return false;
        const qint64 at = block * block_;
        const qint64 size = file_.size();
        if (at >= size || !file_.seek(at))
            return false;
        QByteArray bytes;
        if (kind_ == Kind::DbaseIII) {
            // Up to the end mark, read a block at a time within the file.
            while (true) {
                const QByteArray piece = file_.read(512);
                if (piece.isEmpty())
                    break;
                const qsizetype end = piece.indexOf('\x1A');
                bytes += end < 0 ? piece : piece.first(end);
                if (end >= 0 || bytes.size() > kLongestMemo)
                    break;
            }
        } else {
            const QByteArray head = file_.read(8);
            if (head.size() < 8)
                return false;
            const auto* u = reinterpret_cast<const unsigned char*>(head.constData());
            qint64 length = 0;
            if (kind_ == Kind::FoxPro) {
                length = (qint64(u[4]) << 24) | (u[5] << 16) | (u[6] << 8) | u[7];
            } else {
                if (u[0] != 0xFF || u[1] != 0xFF)
                    return false;
                length = (u[4] | (u[5] << 8) | (u[6] << 16) | (qint64(u[7]) << 24)) - 8;
            }
            if (length < 0 || length > size - at - 8 || length > kLongestMemo)
                return false;
            bytes = file_.read(length);
            if (bytes.size() != length)
                return false;
        }
        while (!bytes.isEmpty() && (bytes.back() == '\0' || bytes.back() == ' '))
            bytes.chop(1);
        // The soft line ends of the dBASE editor (0x8D before a line feed) are
        // no characters of the text, in whatever code page it stands.
        bytes.replace("\x8D\n", "\n");
        out = decodedText(bytes, codePage);
        out.remove(QChar(0x8D));
        return true;
    }

private:
    static constexpr qint64 kLongestMemo = 1 << 20;
    QFile file_;
    Kind kind_ = Kind::DbaseIII;
    qint64 block_ = 512;
};

}  // namespace

SourceReadResult readDbaseTable(const QString& path, const SourceRowSink& sink) {
    using E = SourceReadResult::Error;
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return {E::FileMissing, path};
    if (!file.open(QIODevice::ReadOnly))
        return {E::Damaged, file.errorString()};
    const qint64 size = file.size();
    const QByteArray head = file.read(32);
    if (head.size() < 32 || !knownVersion(static_cast<unsigned char>(head[0])))
        return {E::NotThisType, QStringLiteral("The file is not a dBASE table.")};
    const quint32 records = le32(head.constData() + 4);
    const int headerLength = le16(head.constData() + 8);
    const int recordLength = le16(head.constData() + 10);
    if (headerLength < 33 || headerLength > size || recordLength < 1)
        return {E::NotThisType, QStringLiteral("The file is not a dBASE table.")};

    const QByteArray codePage = codePageOf(static_cast<unsigned char>(head[29]));

    const QByteArray descriptors = file.read(headerLength - 32);
    if (descriptors.size() != headerLength - 32)
        return {E::Damaged, QStringLiteral("The table's header is cut short.")};
    std::vector<DbaseField> fields;
    int width = 1;
    for (qsizetype at = 0; at + 32 <= descriptors.size() && descriptors[at] != '\r'; at += 32) {
        const char* d = descriptors.constData() + at;
        DbaseField f;
        f.name = decodedText(QByteArrayView(d, qstrnlen(d, 11)), codePage).trimmed();
        f.type = d[11];
        f.length = static_cast<unsigned char>(d[16]);
        if (f.type == 'C')  // character fields may use the decimals byte as the high byte
            f.length |= static_cast<unsigned char>(d[17]) << 8;
        width += f.length;
        fields.push_back(f);
    }
    if (fields.empty() || width > recordLength)
        return {E::Damaged,
                QStringLiteral("The table's field descriptions do not fit its records.")};
    // The count in the header is held against the file before anything is read.
    const qint64 room = (size - headerLength) / recordLength;
    if (static_cast<qint64>(records) > room)
        return {E::Damaged,
                QStringLiteral("The table's header names %1 records; the file holds %2.")
                    .arg(records)
                    .arg(room)};

    // Memo texts stand in a file of their own beside the table.
    MemoFile memo;
    bool hasMemo = false;
    for (const DbaseField& f : fields)
        hasMemo = hasMemo || f.type == 'M';
    if (hasMemo && !memo.open(path, static_cast<unsigned char>(head[0])))
        return {E::Damaged,
                QStringLiteral("The table's memo file (%1.dbt) is missing beside it, or cut "
                               "short.")
                    .arg(QFileInfo(path).completeBaseName())};

    QStringList headings;
    for (const DbaseField& f : fields)
        headings << f.name;
    if (!sink.headings(headings))
        return {E::Stopped, {}};
    file.seek(headerLength);
    constexpr quint32 kChunk = 1024;
    QStringList cells;
    for (quint32 done = 0; done < records;) {
        const quint32 count = std::min(kChunk, records - done);
        const QByteArray block = file.read(static_cast<qint64>(count) * recordLength);
        if (block.size() != static_cast<qint64>(count) * recordLength)
            return {E::Damaged, QStringLiteral("The table ends before its last record.")};
        for (quint32 k = 0; k < count; ++k) {
            const char* rec = block.constData() + static_cast<qsizetype>(k) * recordLength;
            if (rec[0] == '*')
                continue;  // a deleted record
            cells.clear();
            int at = 1;
            for (const DbaseField& f : fields) {
                const QByteArrayView bytes(rec + at, f.length);
                if (f.type == 'M') {
                    QString text;
                    if (!memo.text(bytes, codePage, text))
                        return {E::Damaged,
                                QStringLiteral("A memo of record %1 is not in the memo file %2.")
                                    .arg(done + k + 1)
                                    .arg(memo.name())};
                    cells << text;
                } else {
                    cells << fieldText(f, bytes, codePage);
                }
                at += f.length;
            }
            if (!sink.row(cells))
                return {E::Stopped, {}};
        }
        done += count;
    }
    return {};
}
