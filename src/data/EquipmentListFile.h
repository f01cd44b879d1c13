#pragma once
// The equipment used list without its window: its 25 columns, the rows a
// list holds, and its two kinds of file.
//
// Text files (".txt", or any other name): one line per list row, 25 fields
// separated by tabs or commas, lines ending in CR LF, written in windows-1252
// and read as UTF-8 when all valid UTF-8, no header line; a field holding
// the delimiter, a quote or a line break is quoted.
// Lists of the older 24-column layout (one range column) are read into the
// current columns.
//
// List files (".eqp"), a text format of our own, UTF-8:
//   Velmoran Equipment List
//   1                               the format's version
//   <rows>\t<columns>               rows at most 500; columns 25 (24: older layout)
//   <row>                           rows times: columns fields, tab-delimited as above
//   End of Equipment List
#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

struct FileFailure;

inline constexpr int kEquipmentColumns = 25;
inline constexpr int kEquipmentRows = 500;
// A file larger than this is no equipment list; it is refused unread.
inline constexpr qint64 kEquipmentFileLargest = 64 * 1024 * 1024;

// A list row: the texts of columns 1 to 25 at positions 0 to 24.
using EquipmentRows = QList<QStringList>;

// The column titles, column 1 first.
const QStringList& EquipmentListHeaders();

// The rows a list holds: up to the last row with non-blank text in any
// column; blank rows before it count. 0 for an empty list.
int EquipmentRowCount(const EquipmentRows& rows);

// A row of the older layout in the current columns: its columns 11 to 24
// move one to the right and column 11 (the lower range limit) is empty.
QStringList equipmentRowFromOlderLayout(const QStringList& row);

enum class EquipmentFileFormat { List, Text };
// ".eqp" (in any case) is a list file; every other name a text file.
EquipmentFileFormat equipmentFormatOf(const QString& path);

// The path named for the format written or read: a three-character
// extension that is not the format's own (in any case) becomes ".eqp" or
// ".txt"; a name without one gets it appended when append, else stays.
QString equipmentPathForFormat(const QString& path, EquipmentFileFormat format, bool append);

struct EquipmentFileRead {
    QString refusal;                // not empty: nothing was read, and this says why
    EquipmentRows rows;             // at most kEquipmentRows, each of 25 texts
    qsizetype linesLeftOut = 0;     // text lines beyond the list's last row
    qsizetype longLines = 0;        // text lines with fields beyond the 25th
    bool olderLayout = false;       // read from 24 columns
    bool delimiterMissing = false;  // a text file without one delimiter in it
};

EquipmentFileRead parseEquipmentText(const QByteArray& bytes, QChar delimiter,
                                     const QString& fileName);
EquipmentFileRead parseEquipmentList(const QByteArray& bytes, const QString& fileName);
// Reads a file of either format; the delimiter serves text files only.
EquipmentFileRead readEquipmentFile(const QString& path, EquipmentFileFormat format,
                                    QChar delimiter);

// The file's bytes: the rows 1 to EquipmentRowCount, 25 fields each.
QByteArray equipmentTextBytes(const EquipmentRows& rows, QChar delimiter);
QByteArray equipmentListBytes(const EquipmentRows& rows);
// Replaces the file in one step; false, with the failure filled, when it
// could not be written (the file is then as it was).
bool writeEquipmentFile(const QString& path, EquipmentFileFormat format, QChar delimiter,
                        const EquipmentRows& rows, FileFailure* failure = nullptr);

// The message that tells of lines that a text file had beyond the list's
// rows or fields; empty when nothing was left out.
QString equipmentLeftOutNotice(const EquipmentFileRead& read, const QString& fileName);
