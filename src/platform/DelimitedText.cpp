/*
 * Writes rows of cells as delimited text and reads such text back through a character-driven state
 * machine. The reader keeps its whole state in members, so a piece may end anywhere, even between
 * CR and LF or between two doubled quotes. feed() collects cells into a row and endRow() hands it
 * to the callback; finish() must follow the last piece to deliver a row without a line end. The
 * two free reading functions run this sequence over a single text.
 */
#include "platform/DelimitedText.h"

#include <utility>

namespace {

bool needsQuotes(const QString& cell, QChar delimiter) {
    for (const QChar c : cell) {
        if (c == delimiter || c == QLatin1Char('"') || c == QLatin1Char('\r') ||
            c == QLatin1Char('\n'))
            return true;
    }
    return false;
}

}  // namespace

// An empty row is written as a bare line end, which reads back as a row with one empty cell. The
// cell a"b is written as "a""b".
QString toDelimitedText(const QList<QStringList>& rows, QChar delimiter) {
    QString out;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += delimiter;
            if (needsQuotes(row[i], delimiter)) {
                QString q = row[i];
                q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
                out += QLatin1Char('"') + q + QLatin1Char('"');
            } else {
                out += row[i];
            }
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

DelimitedReader::DelimitedReader(QChar delimiter, std::function<bool(const QStringList& row)> take,
                                 qsizetype longestCell)
    : delimiter_(delimiter), take_(std::move(take)), longestCell_(longestCell) {}

// The row passed to take_ is cleared right after the call, so a callback that wants to keep it
// must copy it.
bool DelimitedReader::endRow() {
    row_ << cell_;
    cell_.clear();
    atCellStart_ = true;
    rowOpen_ = false;
    const bool more = take_(row_);
    row_.clear();
    if (!more)
        status_ = DelimitedScan::Stopped;
    return more;
}

bool DelimitedReader::feed(QStringView text) {
    if (status_ != DelimitedScan::Whole)
        return false;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text[i];
        // The flag outlives the piece, so a CR LF split over two calls still ends one row, not
        // two.
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (c == QLatin1Char('\n')) {
                ++i;
                continue;
            }
        }
        if (inQuotes_) {
            // Only the character after a quote tells whether it closes the cell or stands for
            // itself, and that character may come with the next piece.
            if (quotePending_) {
                quotePending_ = false;
                if (c == QLatin1Char('"')) {
                    cell_ += c;
                    ++i;
                    continue;
                }
                // The quote closed the cell's quoted part; c is read as usual.
                inQuotes_ = false;
                continue;
            }
            // Inside quotes, delimiters and line breaks are plain content, so the run goes up to
            // the next quote.
            qsizetype end = i;
            while (end < n && text[end] != QLatin1Char('"'))
                ++end;
            cell_ += text.mid(i, end - i);
            if (tooLong()) {
                status_ = DelimitedScan::CellTooLong;
                return false;
            }
            if (end < n)
                quotePending_ = true;
            i = end < n ? end + 1 : end;
            continue;
        }
        // Set by any character outside quotes, a delimiter included: "a," without a line end still
        // yields a row of two cells at finish().
        rowOpen_ = true;
        if (atCellStart_ && c == QLatin1Char('"')) {
            inQuotes_ = true;
            atCellStart_ = false;
            ++i;
            continue;
        }
        atCellStart_ = false;
        if (c == delimiter_) {
            // The field that this delimiter ends would be one too many.
            if (tooWide()) {
                status_ = DelimitedScan::RowTooLong;
                return false;
            }
            row_ << cell_;
            cell_.clear();
            atCellStart_ = true;
            ++i;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++i;
            skipLineFeed_ = c == QLatin1Char('\r');
            if (!endRow())
                return false;
        } else {
            // The run up to the next delimiter or line end, in one piece.
            qsizetype end = i + 1;
            while (end < n && text[end] != delimiter_ && text[end] != QLatin1Char('\r') &&
                   text[end] != QLatin1Char('\n'))
                ++end;
            // Checked before the append, so an overlong run is never copied into the cell.
            if (longestCell_ > 0 && cell_.size() + (end - i) > longestCell_) {
                status_ = DelimitedScan::CellTooLong;
                return false;
            }
            cell_ += text.mid(i, end - i);
            i = end;
        }
    }
    return true;
}

DelimitedScan DelimitedReader::finish() {
    if (status_ != DelimitedScan::Whole)
        return status_;
    // A quote left open at the end of the text counts as closed there, and the cell keeps what was
    // read.
    quotePending_ = inQuotes_ = false;
    if (rowOpen_)
        endRow();
    // Read after endRow(), since take_ may also refuse the last row and turn the status to
    // Stopped.
    return status_;
}

DelimitedScan scanDelimitedText(const QString& text, QChar delimiter,
                                const std::function<bool(const QStringList& row)>& take,
                                qsizetype longestCell) {
    DelimitedReader reader(delimiter, take, longestCell);
    // The result can be ignored: finish() returns the status that a stopped feed() left behind.
    reader.feed(text);
    return reader.finish();
}

QList<QStringList> parseDelimitedText(const QString& text, QChar delimiter) {
    QList<QStringList> rows;
    scanDelimitedText(text, delimiter, [&](const QStringList& row) {
        rows << row;
        return true;
    });
    return rows;
}
