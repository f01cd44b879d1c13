// HTML tables read by our own small scanner: <table>, <caption>, <tr>, <th>,
// <td> and the character entities; scripts, styles and comments are passed
// over, and nothing the page names is fetched.
#include <QFile>
#include <QHash>
#include <algorithm>
#include <vector>

#include "data/ImportScratch.h"
#include "data/SourceFiles.h"
#include "platform/TextFile.h"

namespace {

// One table as the scan leaves it: the caption as collected, with its name worked out later by
// tableName, and the rows with spans already widened into cells, so that a row's size is its
// width. Rows may differ in width here; readHtmlTable is what refuses that.
struct HtmlTable {
    QString caption;
    std::vector<QStringList> rows;
    bool cut = false;  // the page ended before the table's closing tag
};

// The character references of HTML 4 (its Latin-1, symbol and special sets),
// with "apos" and "ohm", which pages write as well.
const QHash<QString, char32_t>& namedEntities() {
    // The names stand without "&" and ";" and keep their letter case, which tells characters
    // apart: "Agrave" is 0x00C0 and "agrave" 0x00E0.
    struct Reference {
        const char16_t* name;
        char32_t code;
    };
    static constexpr Reference kReferences[] = {
        {u"apos", 0x0027},    {u"ohm", 0x2126},     {u"quot", 0x0022},    {u"amp", 0x0026},
        {u"lt", 0x003C},      {u"gt", 0x003E},      {u"nbsp", 0x00A0},    {u"iexcl", 0x00A1},
        {u"cent", 0x00A2},    {u"pound", 0x00A3},   {u"curren", 0x00A4},  {u"yen", 0x00A5},
        {u"brvbar", 0x00A6},  {u"sect", 0x00A7},    {u"uml", 0x00A8},     {u"copy", 0x00A9},
        {u"ordf", 0x00AA},    {u"laquo", 0x00AB},   {u"not", 0x00AC},     {u"shy", 0x00AD},
        {u"reg", 0x00AE},     {u"macr", 0x00AF},    {u"deg", 0x00B0},     {u"plusmn", 0x00B1},
        {u"sup2", 0x00B2},    {u"sup3", 0x00B3},    {u"acute", 0x00B4},   {u"micro", 0x00B5},
        {u"para", 0x00B6},    {u"middot", 0x00B7},  {u"cedil", 0x00B8},   {u"sup1", 0x00B9},
        {u"ordm", 0x00BA},    {u"raquo", 0x00BB},   {u"frac14", 0x00BC},  {u"frac12", 0x00BD},
        {u"frac34", 0x00BE},  {u"iquest", 0x00BF},  {u"Agrave", 0x00C0},  {u"Aacute", 0x00C1},
        {u"Acirc", 0x00C2},   {u"Atilde", 0x00C3},  {u"Auml", 0x00C4},    {u"Aring", 0x00C5},
        {u"AElig", 0x00C6},   {u"Ccedil", 0x00C7},  {u"Egrave", 0x00C8},  {u"Eacute", 0x00C9},
        {u"Ecirc", 0x00CA},   {u"Euml", 0x00CB},    {u"Igrave", 0x00CC},  {u"Iacute", 0x00CD},
        {u"Icirc", 0x00CE},   {u"Iuml", 0x00CF},    {u"ETH", 0x00D0},     {u"Ntilde", 0x00D1},
        {u"Ograve", 0x00D2},  {u"Oacute", 0x00D3},  {u"Ocirc", 0x00D4},   {u"Otilde", 0x00D5},
        {u"Ouml", 0x00D6},    {u"times", 0x00D7},   {u"Oslash", 0x00D8},  {u"Ugrave", 0x00D9},
        {u"Uacute", 0x00DA},  {u"Ucirc", 0x00DB},   {u"Uuml", 0x00DC},    {u"Yacute", 0x00DD},
        {u"THORN", 0x00DE},   {u"szlig", 0x00DF},   {u"agrave", 0x00E0},  {u"aacute", 0x00E1},
        {u"acirc", 0x00E2},   {u"atilde", 0x00E3},  {u"auml", 0x00E4},    {u"aring", 0x00E5},
        {u"aelig", 0x00E6},   {u"ccedil", 0x00E7},  {u"egrave", 0x00E8},  {u"eacute", 0x00E9},
        {u"ecirc", 0x00EA},   {u"euml", 0x00EB},    {u"igrave", 0x00EC},  {u"iacute", 0x00ED},
        {u"icirc", 0x00EE},   {u"iuml", 0x00EF},    {u"eth", 0x00F0},     {u"ntilde", 0x00F1},
        {u"ograve", 0x00F2},  {u"oacute", 0x00F3},  {u"ocirc", 0x00F4},   {u"otilde", 0x00F5},
        {u"ouml", 0x00F6},    {u"divide", 0x00F7},  {u"oslash", 0x00F8},  {u"ugrave", 0x00F9},
        {u"uacute", 0x00FA},  {u"ucirc", 0x00FB},   {u"uuml", 0x00FC},    {u"yacute", 0x00FD},
        {u"thorn", 0x00FE},   {u"yuml", 0x00FF},    {u"OElig", 0x0152},   {u"oelig", 0x0153},
        {u"Scaron", 0x0160},  {u"scaron", 0x0161},  {u"Yuml", 0x0178},    {u"fnof", 0x0192},
        {u"circ", 0x02C6},    {u"tilde", 0x02DC},   {u"Alpha", 0x0391},   {u"Beta", 0x0392},
        {u"Gamma", 0x0393},   {u"Delta", 0x0394},   {u"Epsilon", 0x0395}, {u"Zeta", 0x0396},
        {u"Eta", 0x0397},     {u"Theta", 0x0398},   {u"Iota", 0x0399},    {u"Kappa", 0x039A},
        {u"Lambda", 0x039B},  {u"Mu", 0x039C},      {u"Nu", 0x039D},      {u"Xi", 0x039E},
        {u"Omicron", 0x039F}, {u"Pi", 0x03A0},      {u"Rho", 0x03A1},     {u"Sigma", 0x03A3},
        {u"Tau", 0x03A4},     {u"Upsilon", 0x03A5}, {u"Phi", 0x03A6},     {u"Chi", 0x03A7},
        {u"Psi", 0x03A8},     {u"Omega", 0x03A9},   {u"alpha", 0x03B1},   {u"beta", 0x03B2},
        {u"gamma", 0x03B3},   {u"delta", 0x03B4},   {u"epsilon", 0x03B5}, {u"zeta", 0x03B6},
        {u"eta", 0x03B7},     {u"theta", 0x03B8},   {u"iota", 0x03B9},    {u"kappa", 0x03BA},
        {u"lambda", 0x03BB},  {u"mu", 0x03BC},      {u"nu", 0x03BD},      {u"xi", 0x03BE},
        {u"omicron", 0x03BF}, {u"pi", 0x03C0},      {u"rho", 0x03C1},     {u"sigmaf", 0x03C2},
        {u"sigma", 0x03C3},   {u"tau", 0x03C4},     {u"upsilon", 0x03C5}, {u"phi", 0x03C6},
        {u"chi", 0x03C7},     {u"psi", 0x03C8},     {u"omega", 0x03C9},   {u"thetasym", 0x03D1},
        {u"upsih", 0x03D2},   {u"piv", 0x03D6},     {u"ensp", 0x2002},    {u"emsp", 0x2003},
        {u"thinsp", 0x2009},  {u"zwnj", 0x200C},    {u"zwj", 0x200D},     {u"lrm", 0x200E},
        {u"rlm", 0x200F},     {u"ndash", 0x2013},   {u"mdash", 0x2014},   {u"lsquo", 0x2018},
        {u"rsquo", 0x2019},   {u"sbquo", 0x201A},   {u"ldquo", 0x201C},   {u"rdquo", 0x201D},
        {u"bdquo", 0x201E},   {u"dagger", 0x2020},  {u"Dagger", 0x2021},  {u"bull", 0x2022},
        {u"hellip", 0x2026},  {u"permil", 0x2030},  {u"prime", 0x2032},   {u"Prime", 0x2033},
        {u"lsaquo", 0x2039},  {u"rsaquo", 0x203A},  {u"oline", 0x203E},   {u"frasl", 0x2044},
        {u"euro", 0x20AC},    {u"image", 0x2111},   {u"weierp", 0x2118},  {u"real", 0x211C},
        {u"trade", 0x2122},   {u"alefsym", 0x2135}, {u"larr", 0x2190},    {u"uarr", 0x2191},
        {u"rarr", 0x2192},    {u"darr", 0x2193},    {u"harr", 0x2194},    {u"crarr", 0x21B5},
        {u"lArr", 0x21D0},    {u"uArr", 0x21D1},    {u"rArr", 0x21D2},    {u"dArr", 0x21D3},
        {u"hArr", 0x21D4},    {u"forall", 0x2200},  {u"part", 0x2202},    {u"exist", 0x2203},
        {u"empty", 0x2205},   {u"nabla", 0x2207},   {u"isin", 0x2208},    {u"notin", 0x2209},
        {u"ni", 0x220B},      {u"prod", 0x220F},    {u"sum", 0x2211},     {u"minus", 0x2212},
        {u"lowast", 0x2217},  {u"radic", 0x221A},   {u"prop", 0x221D},    {u"infin", 0x221E},
        {u"ang", 0x2220},     {u"and", 0x2227},     {u"or", 0x2228},      {u"cap", 0x2229},
        {u"cup", 0x222A},     {u"int", 0x222B},     {u"there4", 0x2234},  {u"sim", 0x223C},
        {u"cong", 0x2245},    {u"asymp", 0x2248},   {u"ne", 0x2260},      {u"equiv", 0x2261},
        {u"le", 0x2264},      {u"ge", 0x2265},      {u"sub", 0x2282},     {u"sup", 0x2283},
        {u"nsub", 0x2284},    {u"sube", 0x2286},    {u"supe", 0x2287},    {u"oplus", 0x2295},
        {u"otimes", 0x2297},  {u"perp", 0x22A5},    {u"sdot", 0x22C5},    {u"lceil", 0x2308},
        {u"rceil", 0x2309},   {u"lfloor", 0x230A},  {u"rfloor", 0x230B},  {u"lang", 0x2329},
        {u"rang", 0x232A},    {u"loz", 0x25CA},     {u"spades", 0x2660},  {u"clubs", 0x2663},
        {u"hearts", 0x2665},  {u"diams", 0x2666},
    };
    // Built at the first call and kept for the life of the program, so the reference and the
    // iterators that appendText takes from it stay valid.
    static const QHash<QString, char32_t> names = [] {
        QHash<QString, char32_t> h;
        for (const Reference& r : kReferences)
            h.insert(QString::fromUtf16(r.name), r.code);
        return h;
    }();
    return names;
}

// The text between tags with its entities read and its blanks run together.
void appendText(QString& out, QStringView text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text[i];
        if (c == u'&') {
            const qsizetype semi = text.indexOf(u';', i + 1);
            // A reference needs a name of 1 to 11 characters before its ";". The bound keeps a
            // lone "&" from pairing with a semicolon far on in the text. In "&amp;" at 0 the ";"
            // is at 4, and the name is the 3 characters from 1.
            if (semi > i + 1 && semi - i <= 12) {
                const QStringView name = text.sliced(i + 1, semi - i - 1);
                char32_t code = 0;
                bool known = false;
                if (name.startsWith(u'#')) {
                    // "#233" is read in base 10 from its second character, "#xE9" in base 16 from
                    // its third; both give 233. With no digits after the mark the conversion fails
                    // and the reference counts as unknown.
                    const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
                    bool ok = false;
                    const uint v = name.sliced(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
                    // Zero and numbers beyond the last Unicode code point are not taken, so "&#0;"
                    // stays in the text as written.
                    known = ok && v > 0 && v <= 0x10FFFF;
                    code = v;
                } else if (auto it = namedEntities().constFind(name.toString());
                           it != namedEntities().constEnd()) {
                    known = true;
                    code = *it;
                }
                // A known reference is appended as it is, past the joining of blanks below, and
                // the loop goes on after its ";". An unknown one falls through: the "&" is kept as
                // text and its name follows character by character.
                if (known) {
                    out += QString::fromUcs4(&code, 1);
                    i = semi;
                    continue;
                }
            }
        }
        // QChar counts the no-break space as a space, so it is excepted here to keep it inside a
        // text. An ordinary blank right after one is still dropped, since back().isSpace() is true
        // for it.
        if (c.isSpace() && c != QChar(0x00a0)) {
            if (!out.isEmpty() && !out.back().isSpace())
                out += u' ';
            continue;
        }
        out += c;
    }
}

QString decodedPage(const QByteArray& bytes) {
    return decodeTextSource(bytes);
}

// Ends a tag's name at the first other character, so "h1" is a whole name, and of "o:p" only "o"
// is taken, the rest going to the attributes.
bool isNameChar(QChar c) {
    return c.isLetterOrNumber();
}

// Every table of the page, in the order their tags open. A row wider than
// the scratch table takes, or more cells than the page has characters (a
// span makes cells of no text), ends the scan with why in tooLarge.
std::vector<HtmlTable> scanTables(const QString& page, QString& tooLarge) {
    std::vector<HtmlTable> tables;
    // Pages under 65536 characters may still claim 65536 cells; a longer one may claim as many as
    // it has characters. Without this bound a short tag with colspan="1000" would cost a thousand
    // cells each time it is repeated.
    const qsizetype mostCells = std::max<qsizetype>(page.size(), 65536);
    qsizetype cellCount = 0;
    std::vector<size_t> open;  // the tables whose tags are open, innermost last
    // One set of flags serves all open tables and describes the innermost one. They must therefore
    // be brought up to date whenever a table is opened or closed.
    bool inCell = false, inCaption = false, inRow = false;
    QString cell;
    // Taken from the cell's opening tag and kept until endCell writes the cell.
    int cellSpan = 1;

    // The open tables are held by index, as adding to tables may move its elements. For the same
    // reason the pointer given here must not be kept across the opening of another table.
    const auto current = [&]() -> HtmlTable* {
        return open.empty() ? nullptr : &tables[open.back()];
    };
    // Writes the collected cell to the innermost open table; does nothing when no cell is open, so
    // it can be called at each tag that may end one.
    const auto endCell = [&] {
        if (!inCell)
            return;
        if (HtmlTable* t = current()) {
            // A row comes into being with its first finished cell, not with its <tr>. So an empty
            // <tr></tr> leaves no row, and cells without a <tr> before them still get one.
            if (!inRow) {
                t->rows.emplace_back();
                inRow = true;
            }
            QStringList& row = t->rows.back();
            // Both bounds are tested before anything is added, so a span that breaks one never
            // reaches the row. Once tooLarge is set, no later cell is stored either.
            cellCount += cellSpan;
            if (row.size() + cellSpan > ImportScratch::kMostColumns)
                tooLarge = QStringLiteral("A table of the page has a row of more than %1 cells.")
                               .arg(ImportScratch::kMostColumns);
            else if (cellCount > mostCells)
                tooLarge = QStringLiteral("The page's tables claim more cells than the page "
                                          "holds characters.");
            if (tooLarge.isEmpty()) {
                // A spanning cell puts its text in its first column and empty texts in the others:
                // "x" with a span of 3 becomes "x", "", "". Trimming also removes no-break spaces
                // at the ends, so a cell of just "&nbsp;" is empty.
                row << cell.trimmed();
                for (int k = 1; k < cellSpan; ++k)
                    row << QString();
            }
        }
        inCell = false;
        cell.clear();
    };
    // Only marks the row as ended; the next cell starts a new one. Calling it twice, as for
    // "</tr><tr>", adds nothing.
    const auto endRow = [&] {
        endCell();
        inRow = false;
    };

    const qsizetype n = page.size();
    qsizetype i = 0;
    // Each pass handles the text up to the next "<" and then the tag there, and leaves i beyond
    // that "<", so the scan always moves forward.
    while (i < n && tooLarge.isEmpty()) {
        const qsizetype lt = page.indexOf(u'<', i);
        const qsizetype textEnd = lt < 0 ? n : lt;
        // Text outside a cell or caption is dropped.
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
            // A comment that is never closed takes the rest of the page with it, and the tables
            // still open are then marked as cut.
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
        // This is the case for "a < b", but also for "<!DOCTYPE ...>", whose remaining characters
        // are then treated as text and dropped when outside a cell or caption.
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
        // A null quote means outside any quoted value. In <td title="a>b"> the first ">" is passed
        // over and the second ends the tag. If the tag never ends, p stops at n and so does the
        // scan.
        while (p < n && (!quote.isNull() || page[p] != u'>')) {
            if (quote.isNull() && (page[p] == u'"' || page[p] == u'\''))
                quote = page[p];
            else if (page[p] == quote)
                quote = QChar();
            ++p;
        }
        const QStringView attributes = QStringView(page).sliced(attrStart, p - attrStart);
        i = p < n ? p + 1 : n;

        // The content is skipped unread, since a "<td>" inside a script's string would otherwise
        // count as a cell. The scan resumes at the closing tag itself, which is then passed over
        // as a tag of no interest.
        if (!closing && (name == u"script" || name == u"style")) {
            const qsizetype end = page.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive);
            i = end < 0 ? n : end;
            continue;
        }
        if (name == u"table") {
            if (!closing) {
                // The outer table's cell must be written before the new table is pushed, while
                // current() is still the outer table; afterwards its text would go into the inner
                // one.
                endCell();
                inCaption = false;
                tables.emplace_back();
                open.push_back(tables.size() - 1);
                inRow = false;
            } else if (!open.empty()) {
                // Before the pop, so that a last cell without a closing tag still lands in the
                // table being closed.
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
            // Opening and closing tags alike end the row, so pages that leave out </tr> read the
            // same.
            endRow();
        } else if (name == u"td" || name == u"th") {
            // An opening tag also ends the cell before it: "<tr><td>a<td>b<tr><td>c" gives the
            // rows "a", "b" and "c".
            endCell();
            if (!closing) {
                inCell = true;
                // Ends a caption whose closing tag is missing; without this, text between later
                // cells would be added to the table's name.
                inCaption = false;
                cellSpan = 1;
                const qsizetype at = attributes.indexOf(u"colspan", 0, Qt::CaseInsensitive);
                if (at >= 0) {
                    // Steps over the 7 letters of "colspan" and then over blanks, "=" and quotes,
                    // so that colspan=3 and colspan = "3" are both read as 3. With no digits
                    // there, toInt gives 0 and the span counts as 1.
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
            // A line break counts as one blank and joins with blanks beside it: "a<br>b" becomes
            // "a b". Other tags inside a cell add nothing, so "a<b>b</b>" becomes "ab".
            appendText(cell, u" ");
        }
    }
    // Whatever is still open at the end of the page is cut, the outer tables as well as the inner
    // one. The last unfinished cell goes to the innermost table, and may itself still set
    // tooLarge.
    while (!open.empty()) {
        endRow();
        tables[open.back()].cut = true;
        open.pop_back();
    }
    return tables;
}

// The number is the table's place among all tables of the page, nested and captioned ones
// included: an uncaptioned table after a captioned first one is "Table2". Names need not be
// unique, as two captions may be equal.
QString tableName(const HtmlTable& t, size_t index) {
    const QString caption = t.caption.trimmed();
    return caption.isEmpty() ? QStringLiteral("Table%1").arg(index + 1) : caption;
}

QString cellCount(qsizetype n) {
    return n == 1 ? QStringLiteral("1 cell") : QStringLiteral("%1 cells").arg(n);
}

// The common start of listing and reading: loads and scans the whole page, so both see the same
// tables in the same order and give them the same names. On success tables holds at least one.
SourceReadResult readPage(const QString& path, std::vector<HtmlTable>& tables) {
    QFile file(path);
    if (!file.exists())
        return {SourceReadResult::Error::FileMissing, path};
    if (!file.open(QIODevice::ReadOnly))
        return {SourceReadResult::Error::Damaged, file.errorString()};
    QString tooLarge;
    tables = scanTables(decodedPage(file.readAll()), tooLarge);
    if (!tooLarge.isEmpty()) {
        // The scan stopped midway, so its tables are incomplete and none is handed on.
        tables.clear();
        return {SourceReadResult::Error::Damaged, tooLarge};
    }
    if (tables.empty())
        return {SourceReadResult::Error::NotThisType, QStringLiteral("The page holds no table.")};
    return {};
}

}  // namespace

// Gives exactly as many headings as columns, whatever the width of the first row: "Name" and ""
// with 3 columns give "Name", "F2", "F3". Equal headings are left equal.
QStringList headingsOfFirstRow(const QStringList& firstRow, int columns) {
    QStringList headings;
    for (int c = 0; c < columns; ++c) {
        const QString h = c < firstRow.size() ? firstRow[c].trimmed() : QString();
        headings << (h.isEmpty() ? QStringLiteral("F%1").arg(c + 1) : h);
    }
    return headings;
}

// Cut or uneven tables are listed too; they are refused only when read. After a failure names is
// empty.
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
    // The count of tables stands for "not found yet" and ends both loops as soon as k is set, so
    // the first of several equal names is taken. With tables "Prices" and "prices", asking for
    // "prices" gives the second, which a single search ignoring case would miss.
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
        // A table without rows is no error: the sink gets an empty list of headings and no row.
        const QStringList first = rows.empty() ? QStringList() : rows.front();
        const qsizetype columns = first.size();
        // All widths are checked before the sink is first called, so a refused table leaves
        // nothing half stored with the caller.
        for (size_t j = 1; j < rows.size(); ++j) {
            // Row numbers in the message count from 1 with the heading row included, so j = 3 is
            // reported as row 4. The name and both counts go in through one arg call, so a "%3"
            // within a caption is not taken for a place to fill.
            if (rows[j].size() != columns)
                return {SourceReadResult::Error::Damaged,
                        QStringLiteral("row %1 of the table \"%2\" has %3, where its first row "
                                       "has %4.")
                            .arg(j + 1)
                            .arg(name, cellCount(rows[j].size()), cellCount(columns))};
        }
        if (!sink.headings(headingsOfFirstRow(first, int(columns))))
            return {SourceReadResult::Error::Stopped, {}};
        // Starts at 1, as the first row has already gone out as the headings.
        for (size_t j = 1; j < rows.size(); ++j) {
            if (!sink.row(rows[j]))
                return {SourceReadResult::Error::Stopped, {}};
        }
        return {};
    }
    return {SourceReadResult::Error::TableMissing, table};
}
