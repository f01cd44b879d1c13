#include "data/EquipmentListFile.h"

#include <QFileInfo>

#include "document/FilePaths.h"
#include "platform/DelimitedText.h"
#include "platform/TextFile.h"

namespace {

const QString kMagic = QStringLiteral("Velmoran Equipment List");
const QString kEnd = QStringLiteral("End of Equipment List");
constexpr int kVersion = 1;
constexpr int kOlderColumns = 24;

QString nothingRead() {
    return QStringLiteral("  Nothing was read.");
}

EquipmentFileRead refused(const QString& text) {
    EquipmentFileRead r;
    r.refusal = text + nothingRead();
    return r;
}

QString damaged(const QString& fileName, const QString& why) {
    return QStringLiteral("The equipment list file %1 is damaged: %2.").arg(fileName, why);
}

// Fills the row out to the columns it has, or cuts it there.
QStringList sized(QStringList row, int columns) {
    while (row.size() < columns)
        row << QString();
    if (row.size() > columns)
        row = row.mid(0, columns);
    return row;
}

bool holdsText(const QStringList& row) {
    for (const QString& cell : row) {
        if (!cell.trimmed().isEmpty())
            return true;
    }
    return false;
}

EquipmentRows listed(const EquipmentRows& rows) {
    const int n = EquipmentRowCount(rows);
    EquipmentRows out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out << sized(rows[i], kEquipmentColumns);
    return out;
}

// The next line of bytes from at (its end not included), moving at past it.
QByteArray nextLine(const QByteArray& bytes, qsizetype& at) {
    const qsizetype end = bytes.indexOf('\n', at);
    const qsizetype stop = end < 0 ? bytes.size() : end;
    QByteArray line = bytes.mid(at, stop - at);
    if (line.endsWith('\r'))
        line.chop(1);
    at = end < 0 ? bytes.size() : end + 1;
    return line;
}

}  // namespace

const QStringList& EquipmentListHeaders() {
    static const QStringList headers = {QStringLiteral("Measured Quantity"),
                                        QStringLiteral("Manufacturer"),
                                        QStringLiteral("Model Number"),
                                        QStringLiteral("Description"),
                                        QStringLiteral("Parameter"),
                                        QStringLiteral("Qualifier 1"),
                                        QStringLiteral("Qualifier 2"),
                                        QStringLiteral("Meas. Area"),
                                        QStringLiteral("Nominal Value"),
                                        QStringLiteral("Nominal Units"),
                                        QStringLiteral("Lower Range Limit"),
                                        QStringLiteral("Upper Range Limit"),
                                        QStringLiteral("Scale"),
                                        QStringLiteral("Tolerance Units"),
                                        QStringLiteral("± Fixed Limit"),
                                        QStringLiteral("% of Nominal"),
                                        QStringLiteral("% of Range"),
                                        QStringLiteral("% of Scale"),
                                        QStringLiteral("% In-Tol"),
                                        QStringLiteral("Bias Offset"),
                                        QStringLiteral("Std Uncertainty"),
                                        QStringLiteral("Sample Size"),
                                        QStringLiteral("% Confidence"),
                                        QStringLiteral("Cov. Factor"),
                                        QStringLiteral("Use as Std")};
    return headers;
}

int EquipmentRowCount(const EquipmentRows& rows) {
    for (qsizetype i = rows.size(); i > 0; --i) {
        if (holdsText(rows[i - 1]))
            return static_cast<int>(i);
    }
    return 0;
}

QStringList equipmentRowFromOlderLayout(const QStringList& row) {
    QStringList out = sized(row, kOlderColumns);
    out.insert(10, QString());
    return out;
}

EquipmentFileFormat equipmentFormatOf(const QString& path) {
    return QFileInfo(path.trimmed()).suffix().compare(QLatin1String("eqp"), Qt::CaseInsensitive) ==
                   0
               ? EquipmentFileFormat::List
               : EquipmentFileFormat::Text;
}

QString equipmentPathForFormat(const QString& path, EquipmentFileFormat format, bool append) {
    const QString ext =
        format == EquipmentFileFormat::List ? QStringLiteral("eqp") : QStringLiteral("txt");
    const QString name = GetFileName(path).isEmpty() ? path : GetFileName(path);
    const QString current = GetFileExtension(name);
    if (!current.isEmpty()) {
        if (current.compare(ext, Qt::CaseInsensitive) == 0)
            return path;
        return path.left(path.size() - 4) + QLatin1Char('.') + ext;
    }
    return append ? path + QLatin1Char('.') + ext : path;
}

EquipmentFileRead parseEquipmentText(const QByteArray& bytes, QChar delimiter,
                                     const QString& fileName) {
    if (bytes.contains('\0'))
        return refused(
            QStringLiteral("The file %1 is not a text file: it holds binary data.").arg(fileName));
    const QString text = decodeTextSource(bytes);
    EquipmentFileRead r;
    r.delimiterMissing = !text.isEmpty() && !text.contains(delimiter);
    qsizetype widest = 0;
    EquipmentRows rows;
    scanDelimitedText(text, delimiter, [&](const QStringList& row) {
        if (rows.size() >= kEquipmentRows) {
            ++r.linesLeftOut;
            return true;
        }
        widest = std::max(widest, row.size());
        if (row.size() > kEquipmentColumns && holdsText(row.mid(kEquipmentColumns)))
            ++r.longLines;
        rows << row;
        return true;
    });
    // A list of the current layout has 25 fields on every line; only the
    // older one has no line longer than 24.
    r.olderLayout = widest == kOlderColumns;
    for (QStringList& row : rows)
        row = r.olderLayout ? equipmentRowFromOlderLayout(row) : sized(row, kEquipmentColumns);
    r.rows = std::move(rows);
    return r;
}

EquipmentFileRead parseEquipmentList(const QByteArray& bytes, const QString& fileName) {
    qsizetype at = 0;
    if (QString::fromUtf8(nextLine(bytes, at)) != kMagic)
        return refused(QStringLiteral("The file %1 is not an equipment list file.").arg(fileName));
    bool ok = false;
    const int version = nextLine(bytes, at).trimmed().toInt(&ok);
    if (!ok || version < 1)
        return refused(damaged(fileName, QStringLiteral("its version is missing")));
    if (version > kVersion)
        return refused(QStringLiteral("The equipment list file %1 was written by a newer "
                                      "version of the program (list version %2); this version "
                                      "reads list version %3.")
                           .arg(fileName)
                           .arg(version)
                           .arg(kVersion));
    const QList<QByteArray> shape = nextLine(bytes, at).split('\t');
    bool rowsOk = false, columnsOk = false;
    const int count = shape.size() == 2 ? shape[0].toInt(&rowsOk) : 0;
    const int columns = shape.size() == 2 ? shape[1].toInt(&columnsOk) : 0;
    if (!rowsOk || !columnsOk || count < 0 || count > kEquipmentRows ||
        (columns != kEquipmentColumns && columns != kOlderColumns))
        return refused(damaged(fileName, QStringLiteral("its number of rows or columns is wrong")));
    const QList<QStringList> lines =
        parseDelimitedText(QString::fromUtf8(bytes.mid(at)), QLatin1Char('\t'));
    if (lines.size() < count + 1 || lines[count] != QStringList{kEnd})
        return refused(damaged(fileName, QStringLiteral("it ends before its last row")));
    if (lines.size() > count + 1)
        return refused(damaged(fileName, QStringLiteral("it goes on after its end")));
    EquipmentFileRead r;
    r.olderLayout = columns == kOlderColumns;
    for (int i = 0; i < count; ++i) {
        if (lines[i].size() != columns)
            return refused(damaged(fileName, QStringLiteral("row %1 has %2 columns, not %3")
                                                 .arg(i + 1)
                                                 .arg(lines[i].size())
                                                 .arg(columns)));
        r.rows << (r.olderLayout ? equipmentRowFromOlderLayout(lines[i]) : lines[i]);
    }
    return r;
}

EquipmentFileRead readEquipmentFile(const QString& path, EquipmentFileFormat format,
                                    QChar delimiter) {
    const QString name = QFileInfo(path).fileName();
    const QFileInfo info(path);
    if (!info.isFile())
        return refused(QStringLiteral("The file %1 could not be found.").arg(path));
    if (info.size() > kEquipmentFileLargest)
        return refused(QStringLiteral("The file %1 is too large to be an equipment list "
                                      "(%2 MB; a list of %3 rows is far smaller).")
                           .arg(name)
                           .arg(info.size() / (1024 * 1024))
                           .arg(kEquipmentRows));
    QByteArray bytes;
    FileFailure failure;
    if (!readWholeFile(path, bytes, &failure))
        return refused(
            QStringLiteral("The file %1 could not be read: %2.").arg(name, failure.description));
    return format == EquipmentFileFormat::List ? parseEquipmentList(bytes, name)
                                               : parseEquipmentText(bytes, delimiter, name);
}

QByteArray equipmentTextBytes(const EquipmentRows& rows, QChar delimiter) {
    return encodeWindows1252(toDelimitedText(listed(rows), delimiter));
}

QByteArray equipmentListBytes(const EquipmentRows& rows) {
    const EquipmentRows list = listed(rows);
    QString out = kMagic + QStringLiteral("\r\n%1\r\n%2\t%3\r\n")
                               .arg(kVersion)
                               .arg(list.size())
                               .arg(kEquipmentColumns);
    out += toDelimitedText(list, QLatin1Char('\t'));
    out += kEnd + QStringLiteral("\r\n");
    return out.toUtf8();
}

bool writeEquipmentFile(const QString& path, EquipmentFileFormat format, QChar delimiter,
                        const EquipmentRows& rows, FileFailure* failure) {
    return saveFileAtomically(path,
                              format == EquipmentFileFormat::List
                                  ? equipmentListBytes(rows)
                                  : equipmentTextBytes(rows, delimiter),
                              failure);
}

QString equipmentLeftOutNotice(const EquipmentFileRead& read, const QString& fileName) {
    QStringList parts;
    if (read.linesLeftOut > 0)
        parts << QStringLiteral(
                     "The file %1 has %2 more lines than the list's %3 rows; "
                     "they were left out.")
                     .arg(fileName)
                     .arg(read.linesLeftOut)
                     .arg(kEquipmentRows);
    if (read.longLines > 0)
        parts << QStringLiteral(
                     "%1 lines of %2 have fields beyond the list's %3 columns; "
                     "those fields were left out.")
                     .arg(read.longLines)
                     .arg(fileName)
                     .arg(kEquipmentColumns);
    return parts.join(QStringLiteral("\r\n\r\n"));
}
