#include "platform/ui/PrintPreview.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <cmath>

#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/ReportProgress.h"
#include "platform/ui/RichTextBox.h"

namespace {
std::function<bool(const ReportDocument&)>& printHandler() {
    static std::function<bool(const ReportDocument&)> handler;
    return handler;
}
std::function<void(const ReportDocument&)>& previewHandler() {
    static std::function<void(const ReportDocument&)> handler;
    return handler;
}

constexpr double kTwipsPerInch = 1440.0;
// Cell padding of tables: left and right, top and bottom.
constexpr double kCellPadX = 60.0;
constexpr double kCellPadY = 15.0;

// A paint device of 1440 dots per inch, on which rich text lays out in twips.
QPaintDevice* twipsDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(kTwipsPerInch / 0.0254));
        image.setDotsPerMeterY(qRound(kTwipsPerInch / 0.0254));
        return image;
    }();
    return &device;
}

QString escapeHtml(const QString& text) {
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

QString htmlStyle(const ReportDocument::FontChoice& f) {
    return QStringLiteral("font-family:'%1'; font-size:%2pt;%3%4")
        .arg(f.name)
        .arg(f.size)
        .arg(f.bold ? QStringLiteral(" font-weight:bold;") : QString())
        .arg(f.italic ? QStringLiteral(" font-style:italic;") : QString());
}

RtfCharFormat rtfFormat(const ReportDocument::FontChoice& f) {
    RtfCharFormat c;
    c.font = f.name;
    c.size = std::round(f.size * 2) / 2;
    c.bold = f.bold;
    c.italic = f.italic;
    return c;
}

}  // namespace

void setPrintHandler(std::function<bool(const ReportDocument&)> handler) {
    printHandler() = std::move(handler);
}
void setPreviewHandler(std::function<void(const ReportDocument&)> handler) {
    previewHandler() = std::move(handler);
}
const std::function<void(const ReportDocument&)>& previewHandlerInUse() {
    return previewHandler();
}

QString reportFontFamily(const QString& name) {
    const QString family = name.trimmed();
    if (family.isEmpty())
        return QString();
    // The font database is asked once per name: a report asks for every line.
    static QHash<QString, QString> known;
    const auto found = known.constFind(family);
    if (found != known.constEnd())
        return *found;
    QString& resolved = known[family];
    if (QFontDatabase::hasFamily(family))
        return resolved = family;
    static const QList<std::pair<QString, QStringList>> aliases = {
        {QStringLiteral("arial"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}},
        {QStringLiteral("helvetica"), {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}},
        {QStringLiteral("arial narrow"), {QStringLiteral("Liberation Sans Narrow")}},
        {QStringLiteral("times new roman"),
         {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos")}},
        {QStringLiteral("courier new"),
         {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")}},
    };
    for (const auto& [alias, targets] : aliases) {
        if (alias != family.toLower())
            continue;
        for (const QString& t : targets) {
            if (QFontDatabase::hasFamily(t))
                return resolved = t;
        }
    }
    return resolved;
}

// ---------------------------------------------------------------- set-up

ReportDocument::ReportDocument() {
    clear();
}

void ReportDocument::clear() {
    orientation_ = 0;
    paperSize_ = 1;
    margins_ = {1260, 1080, 1440, 770};
    header_.clear();
    footer_.clear();
    hdrFont_ = FontChoice{QStringLiteral("Arial"), true, false, 9.0};
    pageBorder_ = 0;
    textAlign_ = 0;
    lineSpacing_ = 100;
    const QString arial = QStringLiteral("Arial");
    kinds_ = {FontChoice{arial, false, false, 9}, FontChoice{arial, true, false, 14},
              FontChoice{arial, true, false, 12}, FontChoice{arial, false, false, 9},
              FontChoice{arial, true, false, 10}, FontChoice{arial, false, false, 9},
              FontChoice{arial, true, false, 8},  FontChoice{arial, false, false, 8},
              FontChoice{arial, false, false, 7}};
    font_ = kinds_[5];
    tableBorder_ = 1;
    rect_ = {0, 0, 0, 0};
    pages_.clear();
    content_.clear();
    problems_.clear();
    newPageHandler_ = nullptr;
    x_ = margins_[0];
    y_ = margins_[2];
    lineOpen_ = false;
    lineOpenHeight_ = 0;
    ended_ = false;
}

bool ReportDocument::isEmpty() const {
    return content_.isEmpty();
}

void ReportDocument::setOrientation(int orientation) {
    orientation_ = orientation == 1 ? 1 : 0;
}
void ReportDocument::setPaperSize(int code) {
    paperSize_ = code;
}

namespace {
QPageSize::PageSizeId pageSizeOf(int code) {
    // The Windows paper codes: 3 Tabloid, 7 Executive (7.25 x 10.5 in.).
    switch (code) {
        case 3:
            return QPageSize::Tabloid;
        case 5:
            return QPageSize::Legal;
        case 7:
            return QPageSize::ExecutiveStandard;
        case 8:
            return QPageSize::A3;
        case 9:
            return QPageSize::A4;
        case 11:
            return QPageSize::A5;
        default:
            return QPageSize::Letter;
    }
}
}  // namespace

int ReportDocument::PageWidth() const {
    const QSizeF s = QPageSize(pageSizeOf(paperSize_)).size(QPageSize::Inch) * kTwipsPerInch;
    return qRound(orientation_ == 1 ? s.height() : s.width());
}
int ReportDocument::PageHeight() const {
    const QSizeF s = QPageSize(pageSizeOf(paperSize_)).size(QPageSize::Inch) * kTwipsPerInch;
    return qRound(orientation_ == 1 ? s.width() : s.height());
}

QPageLayout ReportDocument::pageLayout() const {
    return QPageLayout(QPageSize(pageSizeOf(paperSize_)),
                       orientation_ == 1 ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
}

void ReportDocument::setKindFont(int kind, const FontChoice& font) {
    if (kind >= 1 && kind <= 8)
        kinds_[kind] = font;
}
ReportDocument::FontChoice ReportDocument::kindFont(int kind) const {
    return kind >= 1 && kind <= 8 ? kinds_[kind] : kinds_[5];
}
void ReportDocument::useKind(int kind) {
    font_ = kindFont(kind);
}
void ReportDocument::setFontFamily(const QString& family) {
    if (family.trimmed().isEmpty())
        return;
    for (int k : {5, 7, 8})
        kinds_[k].name = family.trimmed();
}

// ---------------------------------------------------------------- measuring

QFont ReportDocument::qfont(const FontChoice& choice) const {
    const QString family = reportFontFamily(choice.name);
    QFont f(family.isEmpty() ? choice.name : family);
    // A pixel is a twip: the metrics are those of the design, the same on every device.
    f.setPixelSize(std::max(1, int(std::lround(choice.size * 20))));
    f.setBold(choice.bold);
    f.setItalic(choice.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    return f;
}

double ReportDocument::lineHeight(const FontChoice& choice) const {
    return QFontMetricsF(qfont(choice)).lineSpacing() * lineSpacing_ / 100.0;
}

double ReportDocument::TextWidth(const QString& text) const {
    const QFontMetricsF fm(qfont(font_));
    double w = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

double ReportDocument::TextHeight(const QString& text) const {
    return lineHeight(font_) * (text.count(QLatin1Char('\n')) + 1);
}

// Breaks a text at blanks into lines no wider than width; a word wider than
// the width is broken between characters.
QStringList ReportDocument::wrap(const QString& text, const FontChoice& font, double width,
                                 bool keepWords) const {
    const QFontMetricsF fm(qfont(font));
    QStringList lines;
    QString rest = text;
    while (!rest.isEmpty()) {
        if (fm.horizontalAdvance(rest) <= width) {
            lines << rest;
            break;
        }
        qsizetype cut = -1;
        for (qsizetype i = rest.size() - 1; i > 0; --i) {
            if (rest[i] == QLatin1Char(' ') && fm.horizontalAdvance(rest.left(i)) <= width) {
                cut = i;
                break;
            }
        }
        if (cut < 0 && keepWords) {
            const qsizetype blank = rest.indexOf(QLatin1Char(' '));
            lines << (blank < 0 ? rest : rest.left(blank));
            if (blank < 0)
                break;
            rest = rest.mid(blank + 1);
        } else if (cut < 0) {
            cut = 1;
            while (cut < rest.size() && fm.horizontalAdvance(rest.left(cut + 1)) <= width)
                ++cut;
            lines << rest.left(cut);
            rest = rest.mid(cut);
        } else {
            lines << rest.left(cut);
            rest = rest.mid(cut + 1);
        }
    }
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

// ---------------------------------------------------------------- pages

void ReportDocument::StartDoc() {
    pages_.clear();
    content_.clear();
    problems_.clear();
    ended_ = false;
    startPage();
}

void ReportDocument::EndDoc() {
    if (lineOpen_)
        endLine();
    closePage();
    ended_ = true;
}

void ReportDocument::ensurePage() {
    if (pages_.isEmpty())
        startPage();
    ended_ = false;
}

void ReportDocument::closePage() {
    if (pages_.isEmpty())
        return;
    Page& p = pages_.last();
    p.closed = true;
    p.header = header_;
    p.footer = footer_;
    p.hdrFont = hdrFont_;
    p.margins = margins_;
    p.border = pageBorder_;
}

void ReportDocument::startPage() {
    // A long report answers its windows, and may be cancelled, page by page.
    reportPageBegun(int(pages_.size()) + 1);
    pages_.append(Page{});
    x_ = MarginLeft();
    y_ = MarginTop();
    lineOpen_ = false;
    lineOpenHeight_ = 0;
    if (newPageHandler_ && !inHandler_) {
        const int top = MarginTop();
        inHandler_ = true;
        newPageHandler_(*this);
        inHandler_ = false;
        // A handler that only moved the top margin moves the first line with it.
        if (MarginTop() != top && int(y_) == top && !lineOpen_)
            y_ = MarginTop();
    }
}

void ReportDocument::NewPage() {
    // A cancelled print or preview makes no more pages.
    if (reportCancelled() && !pages_.isEmpty())
        return;
    if (pages_.isEmpty()) {
        startPage();
        return;
    }
    if (lineOpen_)
        endLine();
    closePage();
    startPage();
}

// ---------------------------------------------------------------- text

void ReportDocument::endLine() {
    y_ += lineOpen_ ? lineOpenHeight_ : lineHeight(font_);
    x_ = MarginLeft();
    lineOpen_ = false;
    lineOpenHeight_ = 0;
}

void ReportDocument::placeLine(const QString& line, double x, double width, int align) {
    const double h = lineHeight(font_);
    Item item;
    item.kind = Item::Kind::Text;
    item.rect = QRectF(x, y_, width, h);
    item.text = line;
    item.font = font_;
    item.align = align;
    pages_.last().items.append(item);
}

void ReportDocument::textRun(const QString& run) {
    QString rest = run;
    while (!rest.isEmpty()) {
        const double h = lineHeight(font_);
        if (!lineOpen_ && y_ + h > bottom() && y_ > MarginTop() + 1)
            NewPage();
        const QStringList lines = wrap(rest, font_, std::max(1.0, right() - x_));
        const QString piece = lines.first();
        if (lines.size() > 1 && lineOpen_ && x_ > MarginLeft() + 1 &&
            rest.at(piece.size()) != QLatin1Char(' ')) {
            // The next word does not fit behind the text already on the line.
            endLine();
            continue;
        }
        const double w = QFontMetricsF(qfont(font_)).horizontalAdvance(piece);
        if (!lineOpen_ && textAlign_ != 0 && std::abs(x_ - MarginLeft()) < 1)
            placeLine(piece, MarginLeft(), right() - MarginLeft(), textAlign_);
        else
            placeLine(piece, x_, w, 0);
        lineOpen_ = true;
        lineOpenHeight_ = std::max(lineOpenHeight_, h);
        x_ += w;
        rest = rest.mid(piece.size());
        if (!rest.isEmpty()) {
            if (rest.startsWith(QLatin1Char(' ')))
                rest = rest.mid(1);
            endLine();
        }
    }
}

void ReportDocument::Text(const QString& text) {
    if (reportCancelled())
        return;
    if (isRtfText(text)) {
        RichText(text);
        return;
    }
    ensurePage();
    Content c;
    c.kind = Content::Kind::Run;
    c.text = text;
    c.font = font_;
    content_.append(c);
    const QStringList parts = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (!parts[i].isEmpty())
            textRun(parts[i]);
        if (i + 1 < parts.size()) {
            if (!lineOpen_ && y_ + lineHeight(font_) > bottom() && y_ > MarginTop() + 1)
                NewPage();  // an empty line that does not fit starts the next page
            endLine();
        }
    }
}

// ---- superscript runs ----
void ReportDocument::SuperscriptText(const QString& text, double points) {
    if (reportCancelled())
        return;
    if (text.isEmpty())
        return;
    ensurePage();
    const double raise = TextHeight(QStringLiteral("1")) / 2;
    const FontChoice kept = font_;
    font_.size = points > 0 ? points : kept.size;
    Content c;
    c.kind = Content::Kind::Run;
    c.text = text;
    c.font = font_;
    c.raised = true;
    content_.append(c);
    y_ -= raise;
    textRun(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    y_ += raise;
    font_ = kept;
}
// ---- end: superscript runs ----

// ---------------------------------------------------------------- tables

void ReportDocument::Table(const QString& table) {
    if (reportCancelled())
        return;
    const qsizetype end = table.indexOf(QLatin1Char(';'));
    if (end < 0) {
        problems_ << QStringLiteral(
                         "The table \"%1\" has no column format ended by \";\"; "
                         "it is written as text.")
                         .arg(table);
        Text(table + QLatin1Char('\n'));
        return;
    }
    QList<Column> columns;
    for (const QString& choice : table.left(end).split(QLatin1Char('|'))) {
        const QString s = choice.trimmed();
        int align = 0;
        QString number = s;
        if (!s.isEmpty() && QStringLiteral("<^>").contains(s.front())) {
            align = s.front() == QLatin1Char('^') ? 2 : s.front() == QLatin1Char('>') ? 1 : 0;
            number = s.mid(1);
        }
        bool ok = false;
        double width = number.toDouble(&ok);
        if (!ok || width <= 0) {
            problems_ << QStringLiteral(
                             "The column \"%1\" of a table has no width; it is 1440 "
                             "twips wide.")
                             .arg(s);
            width = 1440;
        }
        columns.append({align, width});
    }
    QList<QStringList> rows;
    QStringList rowTexts = table.mid(end + 1).split(QLatin1Char(';'));
    if (!rowTexts.isEmpty() && rowTexts.last().isEmpty())
        rowTexts.removeLast();
    for (const QString& r : rowTexts)
        rows << r.split(QLatin1Char('|'));
    tableRows(columns, rows, false);
}

// A column narrower than its widest word (a number above all) takes the width
// it needs from the others' room beyond their own widest words; the table
// grows only where the others have none to give.
QList<ReportDocument::Column> ReportDocument::fittedColumns(
    QList<Column> columns, const QList<QStringList>& rows,
    const QList<FontChoice>& cellFonts) const {
    const qsizetype n = columns.size();
    QList<double> need(n, 0.0);
    for (qsizetype c = 0; c < n; ++c) {
        const QFontMetricsF fm(qfont(cellFonts.value(c, font_)));
        for (const QStringList& row : rows) {
            if (c >= row.size())
                continue;
            for (const QString& part : row[c].split(QLatin1Char('\n')))
                for (const QString& word : part.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    need[c] = std::max(need[c], fm.horizontalAdvance(word) + 2 * kCellPadX + 1.0);
        }
    }
    double short_ = 0.0, room = 0.0;
    for (qsizetype c = 0; c < n; ++c) {
        if (need[c] > columns[c].width)
            short_ += need[c] - columns[c].width;
        else
            room += columns[c].width - need[c];
    }
    if (short_ <= 0.0)
        return columns;
    const double given = std::min(short_, room);
    for (qsizetype c = 0; c < n; ++c) {
        if (need[c] > columns[c].width)
            columns[c].width = need[c];
        else if (room > 0.0)
            columns[c].width -= (columns[c].width - need[c]) * given / room;
    }
    return columns;
}

void ReportDocument::tableRows(const QList<Column>& givenColumns, const QList<QStringList>& rows,
                               bool raw, const QList<FontChoice>& cellFonts) {
    const QList<Column> columns = fittedColumns(givenColumns, rows, cellFonts);
    ensurePage();
    if (lineOpen_)
        endLine();
    x_ = MarginLeft();
    const FontChoice rowFont = font_;
    for (const QStringList& row : rows) {
        QStringList cells = row.mid(0, columns.size());
        QList<QStringList> lines;
        double tallest = lineHeight(font_);
        for (qsizetype c = 0; c < cells.size(); ++c) {
            const FontChoice f = cellFonts.value(c, rowFont);
            QStringList cellLines;
            for (const QString& part : cells[c].split(QLatin1Char('\n')))
                cellLines << wrap(part, f, std::max(1.0, columns[c].width - 2 * kCellPadX), true);
            tallest = std::max(tallest, cellLines.size() * lineHeight(f));
            lines << cellLines;
        }
        const double rowHeight = tallest + 2 * kCellPadY;
        if (y_ + rowHeight > bottom() && y_ > MarginTop() + 1) {
            NewPage();
            x_ = MarginLeft();
        }
        double left = MarginLeft();
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const double w = columns[c].width;
            if (c < lines.size()) {
                font_ = cellFonts.value(c, rowFont);
                const double h = lineHeight(font_);
                for (qsizetype l = 0; l < lines[c].size(); ++l) {
                    if (lines[c][l].isEmpty())
                        continue;
                    const double saved = y_;
                    y_ += kCellPadY + l * h;
                    placeLine(lines[c][l], left + kCellPadX, w - 2 * kCellPadX, columns[c].align);
                    y_ = saved;
                }
                font_ = rowFont;
            }
            if (tableBorder_ != 0) {
                Item rule;
                rule.kind = Item::Kind::Rule;
                rule.rect = QRectF(left, y_, w, rowHeight);
                pages_.last().items.append(rule);
            }
            left += w;
        }
        y_ += rowHeight;
        Content content;
        content.kind = Content::Kind::Row;
        content.cells = cells;
        content.font = font_;
        content.raw = raw;
        content_.append(content);
    }
    x_ = MarginLeft();
}

// ---------------------------------------------------------------- pictures

void ReportDocument::placePicture(const QImage* image, const QPicture* picture, QRectF rect) {
    if (reportCancelled())
        return;
    ensurePage();
    rect = rect.normalized();
    const QRectF page(0, 0, PageWidth(), PageHeight());
    const QRectF printable(MarginLeft(), MarginTop(), right() - MarginLeft(),
                           bottom() - MarginTop());
    if (rect.width() < 1 || rect.height() < 1 || !page.contains(rect)) {
        QRectF fitted = rect.intersected(page);
        if (fitted.width() < 1 || fitted.height() < 1) {
            // Nothing of it on the page: at the current position, as wide as it fits.
            const double w = std::clamp(rect.width(), 1.0, printable.width());
            const double hgt = rect.width() > 0 ? rect.height() * w / rect.width() : 1440;
            fitted = QRectF(MarginLeft(), y_, w, std::clamp(hgt, 1.0, printable.height()));
        }
        problems_ << QStringLiteral(
                         "A picture's rectangle (%1, %2)-(%3, %4) lies outside the "
                         "page; it is drawn at (%5, %6)-(%7, %8).")
                         .arg(rect.left())
                         .arg(rect.top())
                         .arg(rect.right())
                         .arg(rect.bottom())
                         .arg(fitted.left())
                         .arg(fitted.top())
                         .arg(fitted.right())
                         .arg(fitted.bottom());
        rect = fitted;
    }
    Item item;
    item.rect = rect;
    if (image) {
        item.kind = Item::Kind::Image;
        item.image = *image;
    } else {
        item.kind = Item::Kind::Drawing;
        item.picture = *picture;
    }
    pages_.last().items.append(item);
    Content c;
    c.kind = Content::Kind::Picture;
    content_.append(c);
}

void ReportDocument::Picture(const QImage& picture) {
    placePicture(&picture, nullptr,
                 QRectF(QPointF(rect_[0], rect_[1]), QPointF(rect_[2], rect_[3])));
}
void ReportDocument::Picture(const QPicture& picture) {
    placePicture(nullptr, &picture,
                 QRectF(QPointF(rect_[0], rect_[1]), QPointF(rect_[2], rect_[3])));
}
void ReportDocument::DrawPicture(const QImage& picture, double left, double top, double width,
                                 double height) {
    placePicture(&picture, nullptr, QRectF(left, top, width, height));
}
void ReportDocument::DrawPicture(const QPicture& picture, double left, double top, double width,
                                 double height) {
    placePicture(nullptr, &picture, QRectF(left, top, width, height));
}

// ---------------------------------------------------------------- rich text

void ReportDocument::RichText(const QString& rtf) {
    if (reportCancelled())
        return;
    ensurePage();
    RtfDocument model;
    if (!readRtf(rtf, model)) {
        // Not RTF: the text as it stands, in the current font.
        model = RtfDocument{};
        model.appendText(rtf, rtfFormat(font_));
    }
    Content content;
    content.kind = Content::Kind::Rich;
    content.rtf = model;
    content_.append(content);
    if (lineOpen_)
        endLine();

    auto doc = std::make_shared<QTextDocument>();
    doc->documentLayout()->setPaintDevice(twipsDevice());
    doc->setDocumentMargin(0);
    QFont base = qfont(font_);
    base.setPointSizeF(font_.size);
    doc->setDefaultFont(base);
    QTextCursor cursor(doc.get());
    insertRtfDocument(cursor, model);
    const double width = right() - MarginLeft();
    doc->setTextWidth(width);

    double sliceTop = 0;
    double pageY = y_;
    auto addSlice = [&](double sliceBottom) {
        Item item;
        item.kind = Item::Kind::Rich;
        item.rich = doc;
        item.sliceTop = sliceTop;
        item.rect = QRectF(MarginLeft(), pageY, width, sliceBottom - sliceTop);
        pages_.last().items.append(item);
    };
    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        QTextLayout* lines = block.layout();
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double top = box.top() + line.y();
            const double lineBottom = top + line.height();
            if (pageY + (lineBottom - sliceTop) > bottom() && top > sliceTop + 0.5) {
                addSlice(top);
                NewPage();
                sliceTop = top;
                pageY = y_;
            }
        }
    }
    const double end = layout->documentSize().height();
    addSlice(end);
    y_ = pageY + (end - sliceTop);
    x_ = MarginLeft();
}

// ---------------------------------------------------------------- adders

void ReportDocument::addTitle(const QString& text) {
    useKind(1);
    Text(text + QLatin1Char('\n'));
    useKind(5);
}
void ReportDocument::addHeading(const QString& text) {
    useKind(2);
    Text(text + QLatin1Char('\n'));
    useKind(5);
}
void ReportDocument::addField(const QString& label, const QString& value) {
    // The label in kind 4 and the value in kind 5, the values lined up.
    const double width = right() - MarginLeft();
    const QList<Column> columns{{0, std::round(width * 0.4)}, {0, std::round(width * 0.6)}};
    useKind(5);
    const int border = tableBorder_;
    tableBorder_ = 0;
    tableRows(columns, {{label, value}}, true, {kindFont(4), kindFont(5)});
    tableBorder_ = border;
}
void ReportDocument::addFieldIfAny(const QString& label, const QString& value) {
    if (!value.trimmed().isEmpty())
        addField(label, value.trimmed());
}
void ReportDocument::addText(const QString& text) {
    useKind(5);
    Text(text + QLatin1Char('\n'));
}
void ReportDocument::addSpace() {
    useKind(5);
    Text(QStringLiteral("\n"));
}
void ReportDocument::addPicture(const QImage& picture) {
    if (picture.isNull())
        return;
    ensurePage();
    if (lineOpen_)
        endLine();
    const double printable = right() - MarginLeft();
    // 96 pixels to the inch.
    double w = std::min(printable * 0.9, picture.width() * 15.0);
    double h = w * picture.height() / std::max(1, picture.width());
    if (y_ + h > bottom() && y_ > MarginTop() + 1)
        NewPage();
    h = std::min(h, bottom() - y_);
    w = std::min(w, h * picture.width() / std::max(1, picture.height()));
    DrawPicture(picture, MarginLeft() + (printable - w) / 2, y_, w, h);
    y_ += h;
}
void ReportDocument::addTable(const QString& format, const QList<QStringList>& rows, bool bold) {
    const int border = tableBorder_;
    tableBorder_ = 0;
    useKind(bold ? 4 : 5);
    QString table = format;
    if (!table.contains(QLatin1Char(';')))
        table += QLatin1Char(';');
    for (const QStringList& row : rows)
        table += row.join(QLatin1Char('|')) + QLatin1Char(';');
    Table(table);
    useKind(5);
    tableBorder_ = border;
}

// ---------------------------------------------------------------- results

QString ReportDocument::plainText() const {
    QString out;
    auto lineStart = [&out] {
        if (!out.isEmpty() && !out.endsWith(QLatin1Char('\n')))
            out += QLatin1Char('\n');
    };
    for (const Content& c : content_) {
        switch (c.kind) {
            case Content::Kind::Run:
                out += c.text;
                break;
            case Content::Kind::Row: {
                lineStart();
                QStringList cells;
                for (const QString& cell : c.cells)
                    cells << (c.raw ? cell
                                    : QString(cell)
                                          .replace(QLatin1Char('\n'), QLatin1Char(' '))
                                          .simplified());
                out += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
                break;
            }
            case Content::Kind::Picture:
                lineStart();
                out += QStringLiteral("[picture]\n");
                break;
            case Content::Kind::Rich:
                lineStart();
                for (const RtfParagraph& p : c.rtf.paragraphs)
                    out += p.text() + QLatin1Char('\n');
                break;
        }
    }
    if (out.endsWith(QLatin1Char('\n')))
        out.chop(1);
    return out;
}

QString ReportDocument::toRtf() const {
    RtfDocument out;
    auto atLineStart = [&out] {
        return out.paragraphs.isEmpty() || out.paragraphs.last().runs.isEmpty();
    };
    for (const Content& c : content_) {
        switch (c.kind) {
            case Content::Kind::Run:
                out.appendText(c.text, rtfFormat(c.font));
                break;
            case Content::Kind::Row: {
                if (!atLineStart())
                    out.appendText(QStringLiteral("\n"), rtfFormat(c.font));
                QStringList cells;
                for (const QString& cell : c.cells)
                    cells << QString(cell).replace(QLatin1Char('\n'), QLatin1Char(' '));
                out.appendText(cells.join(QLatin1Char('\t')) + QLatin1Char('\n'),
                               rtfFormat(c.font));
                break;
            }
            case Content::Kind::Picture:
                break;
            case Content::Kind::Rich:
                if (!out.paragraphs.isEmpty() && out.paragraphs.last().runs.isEmpty())
                    out.paragraphs.removeLast();
                out.paragraphs += c.rtf.paragraphs;
                out.paragraphs.append(RtfParagraph{});
                break;
        }
    }
    if (!out.paragraphs.isEmpty() && out.paragraphs.last().runs.isEmpty())
        out.paragraphs.removeLast();
    return writeRtf(out);
}

QString ReportDocument::toHtml() const {
    QString body;
    bool inTable = false;
    for (const Content& c : content_) {
        if (c.kind != Content::Kind::Row && inTable) {
            body += QStringLiteral("</table>\n");
            inTable = false;
        }
        switch (c.kind) {
            case Content::Kind::Run:
                body += QStringLiteral("<span style=\"%1%3\">%2</span>")
                            .arg(htmlStyle(c.font), escapeHtml(c.text),
                                 c.raised ? QStringLiteral(" vertical-align:super;") : QString());
                break;
            case Content::Kind::Row: {
                if (!inTable)
                    body += QStringLiteral("<table>\n");
                inTable = true;
                body += QStringLiteral("<tr style=\"%1\">").arg(htmlStyle(c.font));
                for (const QString& cell : c.cells)
                    body += QStringLiteral("<td>%1</td>").arg(escapeHtml(cell));
                body += QStringLiteral("</tr>\n");
                break;
            }
            case Content::Kind::Picture:
                break;
            case Content::Kind::Rich:
                for (const RtfParagraph& p : c.rtf.paragraphs) {
                    body += QStringLiteral("<p>");
                    for (const RtfRun& r : p.runs) {
                        FontChoice f{r.format.font, r.format.bold, r.format.italic, r.format.size};
                        body += QStringLiteral("<span style=\"%1\">%2</span>")
                                    .arg(htmlStyle(f), escapeHtml(r.text));
                    }
                    body += QStringLiteral("</p>\n");
                }
                break;
        }
    }
    if (inTable)
        body += QStringLiteral("</table>\n");
    return QStringLiteral(
               "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"></head>\n<body>\n") +
           body + QStringLiteral("\n</body></html>\n");
}

bool ReportDocument::saveExport(const QString& path, int code, FileFailure* failure) const {
    const QByteArray bytes = code == 4 ? toRtf().toLatin1() : toHtml().toUtf8();
    return saveFileAtomically(path, bytes, failure);
}

QList<ReportDocument::PlacedText> ReportDocument::placedTexts() const {
    QList<PlacedText> out;
    for (qsizetype p = 0; p < pages_.size(); ++p) {
        for (const Item& item : pages_[p].items) {
            if (item.kind != Item::Kind::Text)
                continue;
            QRectF rect = item.rect;
            if (item.align != 0) {
                const double w = QFontMetricsF(qfont(item.font)).horizontalAdvance(item.text);
                const double left =
                    item.align == 1 ? rect.right() - w : rect.left() + (rect.width() - w) / 2;
                rect = QRectF(left, rect.top(), w, rect.height());
            } else {
                rect.setWidth(QFontMetricsF(qfont(item.font)).horizontalAdvance(item.text));
            }
            out.append(PlacedText{int(p) + 1, rect, item.text, item.font, item.align});
        }
    }
    return out;
}

QList<ReportDocument::PlacedPicture> ReportDocument::placedPictures() const {
    QList<PlacedPicture> out;
    for (qsizetype p = 0; p < pages_.size(); ++p)
        for (const Item& item : pages_[p].items)
            if (item.kind == Item::Kind::Image || item.kind == Item::Kind::Drawing)
                out.append(PlacedPicture{int(p) + 1, item.rect});
    return out;
}

QString ReportDocument::pageHeader(int page) const {
    if (page < 1 || page > pages_.size())
        return QString();
    const Page& p = pages_[page - 1];
    return p.closed ? p.header : header_;
}

// ---------------------------------------------------------------- painting

void ReportDocument::paintPage(QPainter& painter, int index) const {
    if (index < 0 || index >= pages_.size())
        return;
    const Page& page = pages_[index];
    const std::array<int, 4> margins = page.closed ? page.margins : margins_;
    const FontChoice hdrFont = page.closed ? page.hdrFont : hdrFont_;
    const QString header = page.closed ? page.header : header_;
    const QString footer = page.closed ? page.footer : footer_;
    const int border = page.closed ? page.border : pageBorder_;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Header and footer first, so that a logo in the top margin covers the
    // header's rule: "left|centre|right", "%d" the page number.
    const QFont hf = qfont(hdrFont);
    const QFontMetricsF hfm(hf);
    painter.setFont(hf);
    const double left = margins[0];
    const double right = PageWidth() - margins[1];
    const auto split = [index](const QString& text) {
        QStringList parts = QString(text)
                                .replace(QStringLiteral("%d"), QString::number(index + 1))
                                .split(QLatin1Char('|'));
        while (parts.size() < 3)
            parts << QString();
        return parts;
    };
    // A field may hold several lines (a line feed between them).
    const auto lineCount = [&split](const QString& text) {
        qsizetype n = 1;
        for (const QString& part : split(text))
            n = std::max(n, part.split(QLatin1Char('\n')).size());
        return int(n);
    };
    auto fields = [&](const QString& text, double top) {
        const QStringList parts = split(text);
        for (int column = 0; column < 3; ++column) {
            const QStringList lines = parts[column].split(QLatin1Char('\n'));
            for (int i = 0; i < lines.size(); ++i) {
                const double base = top + i * hfm.height() + hfm.ascent();
                const double width = hfm.horizontalAdvance(lines[i]);
                const double x = column == 0   ? left
                                 : column == 1 ? (left + right - width) / 2
                                               : right - width;
                painter.drawText(QPointF(x, base), lines[i]);
            }
        }
    };
    const double h = hfm.height();
    if (!header.isEmpty()) {
        const double block = h * lineCount(header);
        const double headerTop = std::max(240.0, margins[2] / 2.0 - block / 2);
        fields(header, headerTop);
        if (border != 0) {
            QPen pen(Qt::black);
            pen.setWidthF(15);
            painter.setPen(pen);
            painter.drawLine(QPointF(left, headerTop + block + 40),
                             QPointF(right, headerTop + block + 40));
        }
    }
    if (!footer.isEmpty())
        fields(footer, PageHeight() - margins[3] / 2.0 - h / 2);
    painter.setPen(Qt::black);
    for (const Item& item : page.items) {
        switch (item.kind) {
            case Item::Kind::Text: {
                const QFont f = qfont(item.font);
                painter.setFont(f);
                const QFontMetricsF fm(f);
                double x = item.rect.left();
                if (item.align != 0) {
                    const double w = fm.horizontalAdvance(item.text);
                    x = item.align == 1 ? item.rect.right() - w
                                        : item.rect.left() + (item.rect.width() - w) / 2;
                }
                painter.drawText(QPointF(x, item.rect.top() + fm.ascent()), item.text);
                break;
            }
            case Item::Kind::Rule: {
                QPen pen(Qt::black);
                pen.setWidthF(10);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(item.rect);
                painter.setPen(Qt::black);
                break;
            }
            case Item::Kind::Image:
                painter.setRenderHint(QPainter::SmoothPixmapTransform);
                painter.drawImage(item.rect, item.image);
                break;
            case Item::Kind::Drawing: {
                const QRectF bounds = item.picture.boundingRect();
                if (bounds.width() < 1 || bounds.height() < 1)
                    break;
                painter.save();
                painter.translate(item.rect.topLeft());
                painter.scale(item.rect.width() / bounds.width(),
                              item.rect.height() / bounds.height());
                // A picture replays scaled by the device's resolution over
                // its own; the rectangle alone decides its size here.
                if (const QPaintDevice* device = painter.device()) {
                    const double dpiX = device->logicalDpiX(), dpiY = device->logicalDpiY();
                    if (dpiX > 0 && dpiY > 0)
                        painter.scale(item.picture.logicalDpiX() / dpiX,
                                      item.picture.logicalDpiY() / dpiY);
                }
                painter.translate(-bounds.topLeft());
                painter.drawPicture(0, 0, item.picture);
                painter.restore();
                break;
            }
            case Item::Kind::Rich: {
                painter.save();
                painter.translate(item.rect.left(), item.rect.top() - item.sliceTop);
                const QRectF clip(0, item.sliceTop, item.rect.width(), item.rect.height());
                painter.setClipRect(clip);
                QAbstractTextDocumentLayout::PaintContext context;
                context.clip = clip;
                context.palette.setColor(QPalette::Text, Qt::black);
                item.rich->documentLayout()->draw(&painter, context);
                painter.restore();
                break;
            }
        }
    }
    painter.restore();
}

void ReportDocument::paintPages(QPagedPaintDevice* device) const {
    QPainter painter(device);
    if (!painter.isActive())
        return;
    // The painter starts at the top-left of the paper (margins are 0 or ignored).
    const QRectF paint = device->pageLayout().paintRectPixels(device->logicalDpiX());
    for (qsizetype p = 0; p < pages_.size(); ++p) {
        if (reportPageBegun(int(p) + 1)) {
            // Cancelled: the printer's job goes no further.
            if (auto* printer = dynamic_cast<QPrinter*>(device))
                printer->abort();
            break;
        }
        if (p > 0)
            device->newPage();
        painter.save();
        painter.translate(-paint.left(), -paint.top());
        painter.scale(device->logicalDpiX() / kTwipsPerInch, device->logicalDpiY() / kTwipsPerInch);
        paintPage(painter, int(p));
        painter.restore();
    }
}

void ReportDocument::print(QPagedPaintDevice* device) const {
    if (auto* printer = dynamic_cast<QPrinter*>(device))
        printer->setFullPage(true);
    if (!device->setPageLayout(pageLayout())) {
        device->setPageSize(pageLayout().pageSize());
        device->setPageOrientation(pageLayout().orientation());
    }
    paintPages(device);
}

QImage ReportDocument::pageImage(int page, int dpi) const {
    const double scale = dpi / kTwipsPerInch;
    QImage image(std::max(1, int(std::lround(PageWidth() * scale))),
                 std::max(1, int(std::lround(PageHeight() * scale))), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    if (page >= 0 && page < pages_.size()) {
        QPainter painter(&image);
        painter.scale(scale, scale);
        paintPage(painter, page);
    }
    return image;
}

// ---------------------------------------------------------------- printing

QByteArray reportPdfBytes(const ReportDocument& document, const QString& title) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Velmoran"));
        document.print(&writer);
    }
    return buffer.data();
}

namespace {

// The report's title as the name of its PDF file.
QString pdfFileName(const QString& title) {
    QString name = title.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return (name.isEmpty() ? QStringLiteral("Report") : name) + QStringLiteral(".pdf");
}

// Writes the PDF in one step; a failure is told with the system's reason.
bool savePdf(const ReportDocument& document, const QString& path, const QString& title) {
    FileFailure failure;
    if (saveFileAtomically(path, reportPdfBytes(document, title), &failure))
        return true;
    MsgBox(QStringLiteral("The report could not be saved as %1:\n%2.")
               .arg(QDir::toNativeSeparators(path), failure.description),
           MsgButtons::OK, MsgIcon::Exclamation, title);
    return false;
}

}  // namespace

bool saveReportAsPdf(const ReportDocument& document, const QString& title, const QString& reason) {
    const MsgAnswer answer =
        MsgBox(reason + QStringLiteral("\n\nSave the report as a PDF file instead?"),
               MsgButtons::YesNo, MsgIcon::Exclamation, title);
    if (answer != MsgAnswer::Yes)
        return false;
    FileDialogRequest request;
    request.title = QStringLiteral("Save Report as PDF");
    request.filter = QStringLiteral("PDF Files (*.pdf)|*.pdf");
    request.fileName = pdfFileName(title);
    request.promptOverwrite = true;
    const std::optional<QString> chosen = ui().saveFileName(request);
    if (!chosen || chosen->trimmed().isEmpty())
        return false;
    const QFileInfo target(chosen->trimmed());
    const QString path =
        target.dir().filePath(withFileExtension(target.fileName(), QStringLiteral("pdf")));
    return savePdf(document, path, title);
}

#if QT_CONFIG(printdialog)
namespace {
// The print dialog on `printer`, for one copy of the report on full pages
// (on `layout` when given); with no printer installed the dialog starts on
// the PDF file, named for the report in the home folder. False when cancelled.
bool choosePrinter(QPrinter& printer, QWidget* parent, const QString& title,
                   const QPageLayout* layout) {
    printer.setDocName(title);
    printer.setCopyCount(1);
    printer.setFullPage(true);
    if (layout)
        printer.setPageLayout(*layout);
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFileName(QDir::home().filePath(pdfFileName(title)));
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowTitle(title);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    // Without a printer installed the file is the one place a report can go.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

// Prints the report where the dialog sent it: a PDF file is written as the
// preview writes one, and a failed print is offered as a PDF file instead.
bool printOn(QPrinter& printer, const ReportDocument& document, const QString& title) {
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return savePdf(document, printer.outputFileName(), title);
    document.print(&printer);
    if (printer.printerState() != QPrinter::Error)
        return true;
    const QString reason =
        printer.printerName().isEmpty()
            ? QStringLiteral("The report could not be printed.")
            : QStringLiteral("The report could not be printed on %1.").arg(printer.printerName());
    return saveReportAsPdf(document, title, reason);
}
}  // namespace
#endif

bool printReport(const ReportDocument& document, QWidget* parent, const QString& title) {
    if (printHandler())
        return printHandler()(document);
#if QT_CONFIG(printdialog)
    QPrinter printer(QPrinter::HighResolution);
    const QPageLayout layout = document.pageLayout();
    if (!choosePrinter(printer, parent, title, &layout))
        return false;
    return printOn(printer, document, title);
#else
    Q_UNUSED(parent);
    return saveReportAsPdf(
        document, title, QStringLiteral("This system offers no print dialog to print the report."));
#endif
}

namespace {

std::function<std::unique_ptr<ReportPrinter>()>& reportPrinterHandler() {
    static std::function<std::unique_ptr<ReportPrinter>()> handler;
    return handler;
}

#if QT_CONFIG(printdialog)
class DialogReportPrinter final : public ReportPrinter {
public:
    explicit DialogReportPrinter(const QString& title)
        : printer_(QPrinter::HighResolution), title_(title) {}
    bool choose(QWidget* parent) {
        if (!choosePrinter(printer_, parent, title_, nullptr))
            return false;
        copies_ = std::max(1, printer_.copyCount());
        // Every copy is a document of its own.
        printer_.setCopyCount(1);
        return true;
    }
    int copies() const override { return copies_; }
    bool printCopy(const ReportDocument& document) override {
        return printOn(printer_, document, title_);
    }

private:
    QPrinter printer_;
    QString title_;
    int copies_ = 1;
};
#endif

}  // namespace

void setReportPrinterHandler(std::function<std::unique_ptr<ReportPrinter>()> handler) {
    reportPrinterHandler() = std::move(handler);
}

std::unique_ptr<ReportPrinter> chooseReportPrinter(QWidget* parent, const QString& title) {
    if (reportPrinterHandler())
        return reportPrinterHandler()();
#if QT_CONFIG(printdialog)
    auto printer = std::make_unique<DialogReportPrinter>(title);
    if (!printer->choose(parent))
        return nullptr;
    return printer;
#else
    Q_UNUSED(parent);
    Q_UNUSED(title);
    MsgBox(QStringLiteral("This system offers no print dialog to print the report."),
           MsgButtons::OK, MsgIcon::Exclamation, title);
    return nullptr;
#endif
}

bool renderReportToPdf(const ReportDocument& document, const QString& path) {
    return saveFileAtomically(path, reportPdfBytes(document));
}
