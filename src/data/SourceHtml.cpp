// HTML tables read by our own small scanner: <table>, <caption>, <tr>, <th>,
// <td> and the character entities; scripts, styles and comments are passed
// over, and nothing the page names is fetched.
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <vector>

#include "data/ImportScratch.h"
#include "data/SourceFiles.h"
#include "platform/TextFile.h"

namespace {

struct HtmlTable {
    QString caption;
    std::vector<QStringList> rows;
    bool cut = false;  // the page ended before the table's closing tag
};

const QHash<QString, char16_t>& namedEntities() {
    static const QHash<QString, char16_t> names = {
        {QStringLiteral("amp"), u'&'},         {QStringLiteral("lt"), u'<'},
        {QStringLiteral("gt"), u'>'},          {QStringLiteral("quot"), u'"'},
        {QStringLiteral("apos"), u'\''},       {QStringLiteral("nbsp"), u'\u00a0'},
        {QStringLiteral("micro"), u'\u00b5'},  {QStringLiteral("deg"), u'\u00b0'},
        {QStringLiteral("plusmn"), u'\u00b1'}, {QStringLiteral("copy"), u'\u00a9'},
        {QStringLiteral("reg"), u'\u00ae'},    {QStringLiteral("sup2"), u'\u00b2'},
        {QStringLiteral("sup3"), u'\u00b3'},   {QStringLiteral("times"), u'\u00d7'},
        {QStringLiteral("divide"), u'\u00f7'}, {QStringLiteral("ohm"), u'\u2126'},
        {QStringLiteral("Omega"), u'\u03a9'},  {QStringLiteral("mu"), u'\u03bc'},
        {QStringLiteral("euro"), u'\u20ac'},   {QStringLiteral("ndash"), u'\u2013'},
        {QStringLiteral("mdash"), u'\u2014'},  {QStringLiteral("permil"), u'\u2030'},
        {QStringLiteral("para"), u'\u00b6'},   {QStringLiteral("sect"), u'\u00a7'},
        {QStringLiteral("frac12"), u'\u00bd'}, {QStringLiteral("frac14"), u'\u00bc'},
        {QStringLiteral("frac34"), u'\u00be'}, {QStringLiteral("middot"), u'\u00b7'},
    };
    return names;
}

// The text between tags with its entities read and its blanks run together.
void appendText(QString& out, QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u'&') {
            const qsizetype semi = text.indexOf(u';', i + 1);
            if (semi > i + 1 && semi - i <= 12) {
                const QStringView name = text.sliced(i + 1, semi - i - 1);
                char32_t code = 0;
                bool known = false;
                if (name.startsWith(u'#')) {
                    const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
                    bool ok = false;
                    const uint v = name.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
                    known = ok && v > 0 && v <= 0x10FFFF;
                    code = v;
                } else if (auto it = namedEntities().constFind(name.toString());
                           it != namedEntities().constEnd()) {
                    known = true;
                    code = *it;
                }
                if (known) {
                    out += QString::fromUcs4(&code, 1);
                    i = semi;
                    continue;
                }
            }
        }
        if (c.isSpace() && c != QChar(0x00a0)) {
            if (!out.isEmpty() && !out.back().isSpace())
                out += u' ';
            continue;
        }
        out += c;
    }
}

QString decodedPage(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

bool isNameChar(QChar c) {
    return c.isLetterOrNumber();
}

// Every table of the page, in the order their tags open. A row wider than
// the scratch table takes, or more cells than the page has characters (a
// span makes cells of no text), ends the scan with why in tooLarge.
std::vector<HtmlTable> scanTables(const QString& page, QString& tooLarge) {
    std::vector<HtmlTable> tables;
    const qsizetype mostCells = std::max<qsizetype>(page.size(), 65536);
    qsizetype cellCount = 0;
    std::vector<size_t> open;  // the tables whose tags are open, innermost last
    bool inCell = false, inCaption = false, inRow = false;
    QString cell;
    int cellSpan = 1;

    const auto current = [&]() -> HtmlTable* {
        return open.empty() ? nullptr : &tables[open.back()];
    };
    const auto endCell = [&] {
        if (!inCell)
            return;
        if (HtmlTable* t = current()) {
            if (!inRow) {
                t->rows.emplace_back();
                inRow = true;
            }
            QStringList& row = t->rows.back();
            cellCount += cellSpan;
            if (row.size() + cellSpan > ImportScratch::kMostColumns)
                tooLarge = QStringLiteral("A table of the page has a row of more than %1 cells.")
                               .arg(ImportScratch::kMostColumns);
            else if (cellCount > mostCells)
                tooLarge = QStringLiteral("The page's tables claim more cells than the page "
                                          "holds characters.");
            if (tooLarge.isEmpty()) {
                row << cell.trimmed();
                for (int k = 1; k < cellSpan; ++k)
                    row << QString();
            }
        }
        inCell = false;
        cell.clear();
    };
    const auto endRow = [&] {
        endCell();
        inRow = false;
    };

    const qsizetype n = page.size();
    qsizetype i = 0;
    while (i < n && tooLarge.isEmpty()) {
        const qsizetype lt = page.indexOf(u'<', i);
        const qsizetype textEnd = lt < 0 ? n : lt;
        if (textEnd > i) {
            if (inCell)
                appendText(cell, QStringView(page).sliced(i, textEnd - i));
            else if (inCaption && current())
                appendText(current()->caption, QStringView(page).sliced(i, textEnd - i));
        }
        if (lt < 0)
            break;
        i = lt;
        if (QStringView(page).sliced(i).startsWith(u"<!--")) {
            const qsizetype end = page.indexOf(QStringLiteral("-->"), i + 4);
            i = end < 0 ? n : end + 3;
            continue;
        }
        qsizetype p = i + 1;
        const bool closing = p < n && page[p] == u'/';
        if (closing)
            ++p;
        const qsizetype nameStart = p;
        while (p < n && isNameChar(page[p]))
            ++p;
        const QString name = page.sliced(nameStart, p - nameStart).toLower();
        if (name.isEmpty()) {
            // A "<" that opens no tag is text.
            if (inCell)
                cell += u'<';
            i = lt + 1;
            continue;
        }
        // The tag ends at the first ">" outside a quoted attribute value.
        QChar quote;
        QString spanText;
        const qsizetype attrStart = p;
        while (p < n && (!quote.isNull() || page[p] != u'>')) {
            if (quote.isNull() && (page[p] == u'"' || page[p] == u'\''))
                quote = page[p];
            else if (page[p] == quote)
                quote = QChar();
            ++p;
        }
        const QStringView attributes = QStringView(page).sliced(attrStart, p - attrStart);
        i = p < n ? p + 1 : n;

        if (!closing && (name == u"script" || name == u"style")) {
            const qsizetype end = page.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
            i = end < 0 ? n : end;
            continue;
        }
        if (name == u"table") {
            if (!closing) {
                endCell();
                inCaption = false;
                tables.emplace_back();
                open.push_back(tables.size() - 1);
                inRow = false;
            } else if (!open.empty()) {
                endRow();
                inCaption = false;
                open.pop_back();
                // Back in the outer table's cell, whose text the inner table ended.
                inRow = current() && !current()->rows.empty();
            }
        } else if (!current()) {
            continue;
        } else if (name == u"caption") {
            inCaption = !closing;
        } else if (name == u"tr") {
            endRow();
        } else if (name == u"td" || name == u"th") {
            endCell();
            if (!closing) {
                inCell = true;
                inCaption = false;
                cellSpan = 1;
                const qsizetype at = attributes.indexOf(u"colspan", 0, Qt::CaseInsensitive);
                if (at >= 0) {
                    qsizetype q = at + 7;
                    while (q < attributes.size() &&
                           (attributes[q].isSpace() || attributes[q] == u'=' ||
                            attributes[q] == u'"' || attributes[q] == u'\''))
                        ++q;
                    qsizetype e = q;
                    while (e < attributes.size() && attributes[e].isDigit())
                        ++e;
                    const int span = attributes.sliced(q, e - q).toInt();
                    // Browsers count a span of 0 or beyond 1000 as 1 and 1000.
                    cellSpan = span < 1 ? 1 : std::min(span, 1000);
                }
            }
        } else if (name == u"br" && inCell) {
            appendText(cell, u" ");
        }
    }
    while (!open.empty()) {
        endRow();
        tables[open.back()].cut = true;
        open.pop_back();
    }
    return tables;
}

QString tableName(const HtmlTable& t, size_t index) {
    const QString caption = t.caption.trimmed();
    return caption.isEmpty() ? QStringLiteral("Table%1").arg(index + 1) : caption;
}

QString cellCount(qsizetype n) {
    return n == 1 ? QStringLiteral("1 cell") : QStringLiteral("%1 cells").arg(n);
}

SourceReadResult readPage(const QString& path, std::vector<HtmlTable>& tables) {
    QFile file(path);
    if (!file.exists())
        return {SourceReadResult::Error::FileMissing, path};
    if (!file.open(QIODevice::ReadOnly))
        return {SourceReadResult::Error::Damaged, file.errorString()};
    QString tooLarge;
    tables = scanTables(decodedPage(file.readAll()), tooLarge);
    if (!tooLarge.isEmpty()) {
        tables.clear();
        return {SourceReadResult::Error::Damaged, tooLarge};
    }
    if (tables.empty())
        return {SourceReadResult::Error::NotThisType, QStringLiteral("The page holds no table.")};
    return {};
}

}  // namespace

QStringList headingsOfFirstRow(const QStringList& firstRow, int columns) {
    QStringList headings;
    for (int c = 0; c < columns; ++c) {
        const QString h = c < firstRow.size() ? firstRow[c].trimmed() : QString();
        headings << (h.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : h);
    }
    return headings;
}

SourceReadResult listHtmlTables(const QString& path, QStringList& names) {
    names.clear();
    std::vector<HtmlTable> tables;
    SourceReadResult r = readPage(path, tables);
    if (!r.ok())
        return r;
    for (size_t k = 0; k < tables.size(); ++k)
        names << tableName(tables[k], k);
    return {};
}

SourceReadResult readHtmlTable(const QString& path, const QString& table,
                               const SourceRowSink& sink) {
    std::vector<HtmlTable> tables;
    SourceReadResult r = readPage(path, tables);
    if (!r.ok())
        return r;
    // The exact name first, then the name letter case aside, as for a worksheet.
    const QString wanted = table.trimmed();
    size_t k = tables.size();
    for (size_t j = 0; j < tables.size() && k == tables.size(); ++j) {
        if (tableName(tables[j], j) == wanted)
            k = j;
    }
    for (size_t j = 0; j < tables.size() && k == tables.size(); ++j) {
        if (tableName(tables[j], j).compare(wanted, Qt::CaseInsensitive) == 0)
            k = j;
    }
    if (k < tables.size()) {
        const HtmlTable& t = tables[k];
        const QString name = tableName(t, k);
        if (t.cut)
            return {SourceReadResult::Error::Damaged,
                    QStringLiteral("the table \"%1\" is cut: the page ends before the table's "
                                   "closing tag.")
                        .arg(name)};
        // A row of another width has lost or gained a cell somewhere: its
        // later cells would land under the wrong headings, so none is read.
        const std::vector<QStringList>& rows = t.rows;
        const QStringList first = rows.empty() ? QStringList() : rows.front();
        const qsizetype columns = first.size();
        for (size_t j = 1; j < rows.size(); ++j) {
            if (rows[j].size() != columns)
                return {SourceReadResult::Error::Damaged,
                        QStringLiteral("row %1 of the table \"%2\" has %3, where its first row "
                                       "has %4.")
                            .arg(j + 1)
                            .arg(name, cellCount(rows[j].size()), cellCount(columns))};
        }
        if (!sink.headings(headingsOfFirstRow(first, int(columns))))
            return {SourceReadResult::Error::Stopped, {}};
        for (size_t j = 1; j < rows.size(); ++j) {
            if (!sink.row(rows[j]))
                return {SourceReadResult::Error::Stopped, {}};
        }
        return {};
    }
    return {SourceReadResult::Error::TableMissing, table};
}
