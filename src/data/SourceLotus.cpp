// Lotus 1-2-3 worksheets (WK1, WK3, WK4) read through libwps, which hands
// the cells over as a spreadsheet document. Run in the sheet reader's
// process (SourceSheetReader.cpp): a damaged file may crash the library.
#include <librevenge-stream/librevenge-stream.h>
#include <librevenge/librevenge.h>
#include <libwps/libwps.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "data/SourceFiles.h"

namespace {

using librevenge::RVNGPropertyList;

// The first sheet's cells by row and column; everything else the library
// tells is let go.
class FirstSheet final : public librevenge::RVNGSpreadsheetInterface {
public:
    std::map<int, std::map<int, QString>> cells;
    int columns = 0;

    void openSheet(const RVNGPropertyList&) override { ++sheets_; }
    void closeSheet() override {}
    void openSheetCell(const RVNGPropertyList& p) override {
        inCell_ = sheets_ == 1;
        if (!inCell_)
            return;
        row_ = p["librevenge:row"] ? p["librevenge:row"]->getInt() : 0;
        column_ = p["librevenge:column"] ? p["librevenge:column"]->getInt() : 0;
        repeated_ = p["table:number-columns-repeated"]
                        ? std::clamp(p["table:number-columns-repeated"]->getInt(), 1, 256)
                        : 1;
        text_.clear();
        value_.clear();
        const QString type = p["librevenge:value-type"]
                                 ? QString::fromUtf8(p["librevenge:value-type"]->getStr().cstr())
                                 : QString();
        if (type == QLatin1String("date") || type == QLatin1String("time"))
            value_ = dateTimeText(p);
        else if (p["librevenge:value"] && type != QLatin1String("string"))
            value_ = sheetNumberText(p["librevenge:value"]->getDouble());
    }
    void closeSheetCell() override {
        if (!inCell_ || row_ < 0 || column_ < 0 || column_ > 0xFFFF)
            return;
        inCell_ = false;
        const QString cell = value_.isEmpty() ? text_ : value_;
        for (int k = 0; k < repeated_; ++k)
            cells[row_][column_ + k] = cell;
        columns = std::max(columns, column_ + repeated_);
    }
    void insertText(const librevenge::RVNGString& text) override {
        if (inCell_)
            text_ += QString::fromUtf8(text.cstr());
    }
    void insertSpace() override {
        if (inCell_)
            text_ += u' ';
    }
    void insertTab() override {
        if (inCell_)
            text_ += u'\t';
    }
    void insertLineBreak() override {
        if (inCell_)
            text_ += u' ';
    }

    // The rest of the document is not the table's.
    void setDocumentMetaData(const RVNGPropertyList&) override {}
    void startDocument(const RVNGPropertyList&) override {}
    void endDocument() override {}
    void definePageStyle(const RVNGPropertyList&) override {}
    void defineEmbeddedFont(const RVNGPropertyList&) override {}
    void openPageSpan(const RVNGPropertyList&) override {}
    void closePageSpan() override {}
    void openHeader(const RVNGPropertyList&) override {}
    void closeHeader() override {}
    void openFooter(const RVNGPropertyList&) override {}
    void closeFooter() override {}
    void defineSheetNumberingStyle(const RVNGPropertyList&) override {}
    void openSheetRow(const RVNGPropertyList&) override {}
    void closeSheetRow() override {}
    void defineChartStyle(const RVNGPropertyList&) override {}
    void openChart(const RVNGPropertyList&) override {}
    void closeChart() override {}
    void openChartTextObject(const RVNGPropertyList&) override {}
    void closeChartTextObject() override {}
    void openChartPlotArea(const RVNGPropertyList&) override {}
    void closeChartPlotArea() override {}
    void insertChartAxis(const RVNGPropertyList&) override {}
    void openChartSerie(const RVNGPropertyList&) override {}
    void closeChartSerie() override {}
    void defineParagraphStyle(const RVNGPropertyList&) override {}
    void openParagraph(const RVNGPropertyList&) override {}
    void closeParagraph() override {}
    void defineCharacterStyle(const RVNGPropertyList&) override {}
    void openSpan(const RVNGPropertyList&) override {}
    void closeSpan() override {}
    void openLink(const RVNGPropertyList&) override {}
    void closeLink() override {}
    void defineSectionStyle(const RVNGPropertyList&) override {}
    void openSection(const RVNGPropertyList&) override {}
    void closeSection() override {}
    void insertField(const RVNGPropertyList&) override {}
    void openOrderedListLevel(const RVNGPropertyList&) override {}
    void openUnorderedListLevel(const RVNGPropertyList&) override {}
    void closeOrderedListLevel() override {}
    void closeUnorderedListLevel() override {}
    void openListElement(const RVNGPropertyList&) override {}
    void closeListElement() override {}
    void openFootnote(const RVNGPropertyList&) override {}
    void closeFootnote() override {}
    void openComment(const RVNGPropertyList&) override { ++hidden_; }
    void closeComment() override { --hidden_; }
    void openFrame(const RVNGPropertyList&) override {}
    void closeFrame() override {}
    void insertBinaryObject(const RVNGPropertyList&) override {}
    void openTextBox(const RVNGPropertyList&) override {}
    void closeTextBox() override {}
    void openTable(const RVNGPropertyList&) override {}
    void openTableRow(const RVNGPropertyList&) override {}
    void closeTableRow() override {}
    void openTableCell(const RVNGPropertyList&) override {}
    void closeTableCell() override {}
    void insertCoveredTableCell(const RVNGPropertyList&) override {}
    void closeTable() override {}
    void openGroup(const RVNGPropertyList&) override {}
    void closeGroup() override {}
    void defineGraphicStyle(const RVNGPropertyList&) override {}
    void drawRectangle(const RVNGPropertyList&) override {}
    void drawEllipse(const RVNGPropertyList&) override {}
    void drawPolygon(const RVNGPropertyList&) override {}
    void drawPolyline(const RVNGPropertyList&) override {}
    void drawPath(const RVNGPropertyList&) override {}
    void drawConnector(const RVNGPropertyList&) override {}
    void insertEquation(const RVNGPropertyList&) override {}

private:
    // A date or time cell comes as its parts, not as its serial number: it
    // is written as the Excel reader writes one, "2026-12-30", "14:05:00" or
    // both, blank apart.
    static QString dateTimeText(const RVNGPropertyList& p) {
        const auto part = [&](const char* name) -> std::optional<int> {
            if (!p[name])
                return std::nullopt;
            return static_cast<int>(std::floor(p[name]->getDouble() + 0.5));
        };
        QString text;
        const auto year = part("librevenge:year"), month = part("librevenge:month"),
                   day = part("librevenge:day");
        if (year && month && day)
            text = QStringLiteral("%1-%2-%3")
                       .arg(*year, 4, 10, QLatin1Char('0'))
                       .arg(*month, 2, 10, QLatin1Char('0'))
                       .arg(*day, 2, 10, QLatin1Char('0'));
        const auto hours = part("librevenge:hours"), minutes = part("librevenge:minutes"),
                   seconds = part("librevenge:seconds");
        if (hours || minutes || seconds) {
            if (!text.isEmpty())
                text += u' ';
            text += QStringLiteral("%1:%2:%3")
                        .arg(hours.value_or(0), 2, 10, QLatin1Char('0'))
                        .arg(minutes.value_or(0), 2, 10, QLatin1Char('0'))
                        .arg(seconds.value_or(0), 2, 10, QLatin1Char('0'));
        }
        return text;
    }

    int sheets_ = 0;
    int hidden_ = 0;
    bool inCell_ = false;
    int row_ = 0, column_ = 0, repeated_ = 1;
    QString text_, value_;
};

// A worksheet of these releases is a stream of records (kind and length,
// two bytes each, then the data) from a beginning-of-file record to an
// end-of-file one. The library reads a stream cut short as far as it goes,
// which would pass a cut file off as a whole one. False when the stream
// ends, or a record runs, past the end of the file before the end record.
bool reachesItsEndRecord(QFile& file) {
    const auto header = [&](quint16& kind, quint16& length) {
        uchar b[4];
        if (file.read(reinterpret_cast<char*>(b), 4) != 4)
            return false;
        kind = quint16(b[0] | (b[1] << 8));
        length = quint16(b[2] | (b[3] << 8));
        return true;
    };
    const qint64 size = file.size();
    qint64 at = 0;
    quint16 kind = 0, length = 0;
    while (file.seek(at) && header(kind, length)) {
        at += 4 + length;
        if (at > size)
            return false;
        if (kind == 0x01)
            return true;
    }
    return false;
}

// Only a file that opens with a beginning-of-file record is a record stream;
// the library's other Lotus files (of later releases) are not walked.
bool startsARecordStream(QFile& file) {
    const QByteArray head = file.read(4);
    return head.size() == 4 && head[0] == '\0' && head[1] == '\0' &&
           (head[2] == '\x02' || head[2] == '\x1a') && head[3] == '\0';
}

}  // namespace

SourceReadResult readLotusSheetHere(const QString& path, const SourceRowSink& sink) {
    using E = SourceReadResult::Error;
    if (!QFileInfo(path).isFile())
        return {E::FileMissing, path};
    {
        QFile probe(path);
        if (!probe.open(QIODevice::ReadOnly))
            return {E::Damaged, probe.errorString()};
    }
    librevenge::RVNGFileStream input(QFile::encodeName(path).constData());
    libwps::WPSKind kind = libwps::WPS_TEXT;
    libwps::WPSCreator creator = libwps::WPS_MSWORKS;
    bool needsEncoding = false;  // the file names no character set
    const libwps::WPSConfidence confidence =
        libwps::WPSDocument::isFileFormatSupported(&input, kind, creator, needsEncoding);
    if (confidence == libwps::WPS_CONFIDENCE_NONE || kind != libwps::WPS_SPREADSHEET ||
        creator != libwps::WPS_LOTUS)
        return {E::NotThisType, QStringLiteral("The file is not a Lotus 1-2-3 worksheet.")};
    if (confidence == libwps::WPS_CONFIDENCE_SUPPORTED_ENCRYPTION)
        return {E::Damaged, QStringLiteral("The worksheet is protected by a password.")};
    bool releaseTwo = false;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {E::Damaged, file.errorString()};
        if (startsARecordStream(file) && !reachesItsEndRecord(file))
            return {E::Damaged, QStringLiteral("The worksheet ends before its end-of-file "
                                               "record: the file was cut short.")};
        file.seek(0);
        releaseTwo = file.read(4) == QByteArrayView("\0\0\x02\0", 4);
    }
    FirstSheet sheet;
    // A file of release 1 or 2 (WKS, WK1) names no character set: it is read
    // in code page 850, the DOS one of Western Europe, where the library would
    // take 437 and turn "³" into "ⁿ" and "Ø" into "¥". Later releases keep
    // the library's own choice.
    if (libwps::WPSDocument::parse(&input, &sheet, "",
                                   needsEncoding && releaseTwo ? "CP850" : "") != libwps::WPS_OK)
        return {E::Damaged, QStringLiteral("The worksheet cannot be read to its end.")};
    if (sheet.cells.empty())
        return {E::Damaged, QStringLiteral("The worksheet holds no cells.")};
    const auto rowOf = [&](const std::map<int, QString>& cells) {
        QStringList out;
        for (int c = 0; c < sheet.columns; ++c) {
            const auto it = cells.find(c);
            out << (it == cells.end() ? QString() : it->second);
        }
        return out;
    };
    // Rows from the first that holds a cell; a row without cells between
    // them is a row of empty cells.
    auto it = sheet.cells.begin();
    const int first = it->first;
    if (!sink.headings(headingsOfFirstRow(rowOf(it->second), sheet.columns)))
        return {E::Stopped, {}};
    const std::map<int, QString> none;
    const int last = sheet.cells.rbegin()->first;
    for (int r = first + 1; r <= last; ++r) {
        const auto found = sheet.cells.find(r);
        if (!sink.row(rowOf(found == sheet.cells.end() ? none : found->second)))
            return {E::Stopped, {}};
    }
    return {};
}
