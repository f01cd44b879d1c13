// dBASE III and IV tables read from the fixed header the format has kept
// since dBASE III: a 32-byte file header, 32-byte field descriptors ended by
// 0x0D, then fixed-width records, each led by its deletion mark.
#include <QDate>
#include <QFile>
#include <QFileInfo>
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

QString fieldText(const DbaseField& f, QByteArrayView bytes) {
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
        case 'M':
        case 'G':
        case 'B':
        case 'P':
            // Memo texts stand in a file of their own, which is not read.
            return {};
        case 'C':
        default: {
            qsizetype end = bytes.size();
            while (end > 0 && (bytes[end - 1] == ' ' || bytes[end - 1] == '\0'))
                --end;
            if (f.type == 'C')
                return decodeWindows1252(bytes.first(end));
            return decodeWindows1252(bytes.first(end)).trimmed();
        }
    }
}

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

    const QByteArray descriptors = file.read(headerLength - 32);
    if (descriptors.size() != headerLength - 32)
        return {E::Damaged, QStringLiteral("The table's header is cut short.")};
    std::vector<DbaseField> fields;
    int width = 1;
    for (qsizetype at = 0; at + 32 <= descriptors.size() && descriptors[at] != '\r'; at += 32) {
        const char* d = descriptors.constData() + at;
        DbaseField f;
        f.name = decodeWindows1252(QByteArrayView(d, qstrnlen(d, 11))).trimmed();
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
                cells << fieldText(f, QByteArrayView(rec + at, f.length));
                at += f.length;
            }
            if (!sink.row(cells))
                return {E::Stopped, {}};
        }
        done += count;
    }
    return {};
}
