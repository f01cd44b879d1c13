#include "platform/DelimitedText.h"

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

DelimitedScan scanDelimitedText(const QString& text, QChar delimiter,
                                const std::function<bool(const QStringList& row)>& take,
                                qsizetype longestCell) {
    QStringList row;
    QString cell;
    const qsizetype n = text.size();
    qsizetype i = 0;
    bool atCellStart = true;
    bool rowOpen = false;
    auto tooLong = [&] { return longestCell > 0 && cell.size() > longestCell; };
    while (i < n) {
        const QChar c = text[i];
        rowOpen = true;
        if (atCellStart && c == QLatin1Char('"')) {
            ++i;
            while (i < n) {
                if (text[i] == QLatin1Char('"')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('"')) {
                        cell += QLatin1Char('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += text[i++];
                if (tooLong())
                    return DelimitedScan::CellTooLong;
            }
            atCellStart = false;
            continue;
        }
        atCellStart = false;
        if (c == delimiter) {
            row << cell;
            cell.clear();
            atCellStart = true;
            ++i;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            row << cell;
            if (!take(row))
                return DelimitedScan::Stopped;
            row.clear();
            cell.clear();
            atCellStart = true;
            rowOpen = false;
            i += (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n')) ? 2 : 1;
        } else {
            // The run up to the next delimiter or line end, in one piece.
            qsizetype end = i + 1;
            while (end < n && text[end] != delimiter && text[end] != QLatin1Char('\r') &&
                   text[end] != QLatin1Char('\n'))
                ++end;
            if (longestCell > 0 && cell.size() + (end - i) > longestCell)
                return DelimitedScan::CellTooLong;
            cell += QStringView(text).mid(i, end - i);
            i = end;
        }
    }
    if (rowOpen) {
        row << cell;
        if (!take(row))
            return DelimitedScan::Stopped;
    }
    return DelimitedScan::Whole;
}

QList<QStringList> parseDelimitedText(const QString& text, QChar delimiter) {
    QList<QStringList> rows;
    scanDelimitedText(text, delimiter, [&](const QStringList& row) {
        rows << row;
        return true;
    });
    return rows;
}
