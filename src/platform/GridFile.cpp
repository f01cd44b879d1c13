/*
 * Stores a spreadsheet grid as tab-separated lines and reads it back. Both directions rest on tabs
 * and line breaks being escaped inside texts, so that a split at tabs finds the fields again.
 * Reading collects everything in a local GridFileData and assigns it after the last line, and one
 * bad line refuses the whole file. The row and column counts grow when a cell lies outside them.
 */
#include "platform/GridFile.h"

#include "platform/TextEscape.h"
#include "platform/TextFile.h"

#include <QFile>
#include <QStringList>

namespace {

const QByteArray kMagic = "VELMORAN GRID 1";
const QByteArray kMagic2 = "VELMORAN GRID 2";

// Refuses absurd sizes, which would make a grid of millions of cells.
constexpr int kMaxIndex = 1000000;

// Serves for positions and for pixel sizes. least is 0 for widths and heights, where index 0 is
// the header, and 1 for the position of a cell format. Text that is no number gives false.
bool readIndex(const QString& text, int least, int& value) {
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= least && value <= kMaxIndex;
}

}  // namespace

void GridFileData::setText(int row, int column, const QString& text) {
    // An empty text removes the cell, so cells does not fill up with blanks. The size still grows:
    // clearing (10, 3) in a grid of 5 by 2 makes it 10 by 3.
    if (text.isEmpty()) {
        cells.remove({row, column});
    } else {
        cells.insert({row, column}, text);
    }
    rows = std::max(rows, row);
    columns = std::max(columns, column);
}

bool readGridFile(const QString& path, GridFileData& data) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = file.readAll().split('\n');
    if (lines.size() < 2)
        return false;
    const QByteArray magic = lines[0].trimmed();
    const bool extended = magic == kMagic2;
    if (magic != kMagic && !extended)
        return false;
    const QList<QByteArray> size = lines[1].trimmed().split('\t');
    bool okRows = false;
    bool okColumns = false;
    GridFileData read;
    if (size.size() != 2)
        return false;
    read.rows = size[0].toInt(&okRows);
    read.columns = size[1].toInt(&okColumns);
    if (!okRows || !okColumns || read.rows < 0 || read.columns < 0 || read.rows > kMaxIndex ||
        read.columns > kMaxIndex)
        return false;
    for (qsizetype i = 2; i < lines.size(); ++i) {
        // One CR is cut off and nothing else is trimmed, as a trailing tab can matter: in 5, tab,
        // 2, tab the third field is an empty text, and without the last tab the line would be
        // refused.
        QByteArray line = lines[i];
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const QString text = QString::fromUtf8(line);
        const QStringList parts = text.split(QLatin1Char('\t'));
        if (parts.size() < 3)
            return false;
        // In a version 1 file these letters reach the number parse below and make the file fail.
        if (extended && (parts[0] == QLatin1String("W") || parts[0] == QLatin1String("H"))) {
            int index = 0;
            int size = 0;
            if (!readIndex(parts[1], 0, index) || !readIndex(parts[2], 0, size))
                return false;
            (parts[0] == QLatin1String("W") ? read.columnWidths : read.rowHeights)
                .insert(index, size);
            continue;
        }
        if (extended && parts[0] == QLatin1String("F")) {
            int r = 0;
            int c = 0;
            if (parts.size() < 5 || !readIndex(parts[1], 1, r) || !readIndex(parts[2], 1, c))
                return false;
            GridCellFormat f;
            if (parts[3] == QLatin1String("combo"))
                f.type = GridCellFormat::Type::ComboBox;
            else if (parts[3] != QLatin1String("edit"))
                return false;
            f.locked = parts[4] == QLatin1String("1");
            for (qsizetype k = 5; k < parts.size(); ++k)
                f.items << unescapeTabsAndLines(parts[k]);
            read.formats.insert({r, c}, f);
            read.rows = std::max(read.rows, r);
            read.columns = std::max(read.columns, c);
            continue;
        }
        bool okR = false;
        bool okC = false;
        const int r = parts[0].toInt(&okR);
        const int c = parts[1].toInt(&okC);
        if (!okR || !okC || r < 1 || c < 1 || r > kMaxIndex || c > kMaxIndex)
            return false;
        // Tabs that stand unescaped in the text are joined back: the fields 2, 3, a, b give cell
        // (2, 3) the text a, tab, b.
        read.cells.insert({r, c}, unescapeTabsAndLines(parts.mid(2).join(QLatin1Char('\t'))));
        read.rows = std::max(read.rows, r);
        read.columns = std::max(read.columns, c);
    }
    data = read;
    return true;
}

bool writeGridFile(const QString& path, const GridFileData& data, FileFailure* failure) {
    // Version 2 is declared only when the extra lines are needed, because the reader accepts W, H
    // and F lines under that magic alone.
    const bool extended =
        !data.columnWidths.isEmpty() || !data.rowHeights.isEmpty() || !data.formats.isEmpty();
    QByteArray out = (extended ? kMagic2 : kMagic) + '\n';
    out += QByteArray::number(data.rows) + '\t' + QByteArray::number(data.columns) + '\n';
    for (auto it = data.columnWidths.cbegin(); it != data.columnWidths.cend(); ++it)
        out += "W\t" + QByteArray::number(it.key()) + '\t' + QByteArray::number(it.value()) + '\n';
    for (auto it = data.rowHeights.cbegin(); it != data.rowHeights.cend(); ++it)
        out += "H\t" + QByteArray::number(it.key()) + '\t' + QByteArray::number(it.value()) + '\n';
    for (auto it = data.formats.cbegin(); it != data.formats.cend(); ++it) {
        const GridCellFormat& f = it.value();
        out += "F\t" + QByteArray::number(it.key().first) + '\t' +
               QByteArray::number(it.key().second) + '\t' +
               (f.type == GridCellFormat::Type::ComboBox ? "combo" : "edit") + '\t' +
               (f.locked ? '1' : '0');
        for (const QString& item : f.items)
            out += '\t' + escapeTabsAndLines(item).toUtf8();
        out += '\n';
    }
    for (auto it = data.cells.cbegin(); it != data.cells.cend(); ++it) {
        out += QByteArray::number(it.key().first) + '\t' + QByteArray::number(it.key().second) +
               '\t' + escapeTabsAndLines(it.value()).toUtf8() + '\n';
    }
    return saveFileAtomically(path, out, failure);
}
