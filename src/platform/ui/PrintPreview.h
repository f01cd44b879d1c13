#pragma once
// Printing and print preview of reports. A report writer writes into a
// ReportDocument as onto paper: text at the current position, tables given as
// one string, pictures in rectangles, page breaks. The document lays out
// while it is written, so the current position and page are true after every
// call, and keeps the finished pages, which one painting routine draws onto
// any printer, the preview and PDF. Lengths are twips (1/1440 inch); text is
// measured without hinting, so every target breaks lines at the same places.
#include <QFont>
#include <QImage>
#include <QList>
#include <QPicture>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

#include "platform/Rtf.h"

class QPagedPaintDevice;
class QPainter;
class QPageLayout;
class QTextDocument;
class QWidget;
struct FileFailure;

class ReportDocument {
public:
    ReportDocument();

    // ---- document ----
    // Starts an empty document on page 1 with the page settings as they are.
    void StartDoc();
    // Ends the page being written; the document can then be painted.
    void EndDoc();
    // Empties the document and restores the default page settings.
    void clear();
    bool isEmpty() const;

    // ---- page (set before StartDoc; margins also between pages) ----
    int Orientation() const { return orientation_; }  // 0 portrait, 1 landscape
    void setOrientation(int orientation);
    int PaperSize() const { return paperSize_; }  // 1 Letter, 5 Legal, 9 A4; others Letter
    void setPaperSize(int code);
    int MarginLeft() const { return margins_[0]; }
    int MarginRight() const { return margins_[1]; }
    int MarginTop() const { return margins_[2]; }
    int MarginBottom() const { return margins_[3]; }
    void setMarginLeft(int twips) { margins_[0] = twips; }
    void setMarginRight(int twips) { margins_[1] = twips; }
    void setMarginTop(int twips) { margins_[2] = twips; }
    void setMarginBottom(int twips) { margins_[3] = twips; }
    int PageWidth() const;
    int PageHeight() const;
    // "left|centre|right"; "%d" stands for the page number. Taken for a page
    // as it stands when the page is finished.
    void setHeader(const QString& header) { header_ = header; }
    void setFooter(const QString& footer) { footer_ = footer; }
    QString Header() const { return header_; }
    QString Footer() const { return footer_; }
    void setHdrFontName(const QString& name) { hdrFont_.name = name; }
    void setHdrFontSize(double points) { hdrFont_.size = points; }
    void setHdrFontBold(bool bold) { hdrFont_.bold = bold; }
    // 0 no rules; otherwise a rule under the header.
    void setPageBorder(int border) { pageBorder_ = border; }

    // ---- text ----
    // Appends text at the current position; a line feed ends a line. A text
    // that is an RTF document is laid out as rich text.
    void Text(const QString& text);
    // ---- superscript runs ----
    // Appends text raised by half the text height of "1" in the current font,
    // in the given size, on the line being written; the font and the line
    // position are as before afterwards.
    void SuperscriptText(const QString& text, double points = 8);
    // ---- end: superscript runs ----
    int TextAlign() const { return textAlign_; }  // 0 left, 1 right, 2 centre
    void setTextAlign(int align) { textAlign_ = align; }
    int LineSpacing() const { return lineSpacing_; }  // percent
    void setLineSpacing(int percent) { lineSpacing_ = percent > 0 ? percent : 100; }
    // The font as family, bold, italic and size in points.
    struct FontChoice {
        QString name = QStringLiteral("Arial");
        bool bold = false;
        bool italic = false;
        double size = 10.0;
        bool operator==(const FontChoice&) const = default;
    };
    FontChoice Font() const { return font_; }
    void setFont(const FontChoice& font) { font_ = font; }
    void setFontName(const QString& name) { font_.name = name; }
    void setFontBold(bool bold) { font_.bold = bold; }
    void setFontItalic(bool italic) { font_.italic = italic; }
    void setFontSize(double points) { font_.size = points > 0 ? points : font_.size; }
    int CurrentX() const { return int(x_); }
    int CurrentY() const { return int(y_); }
    void setCurrentX(double twips) { x_ = twips; }
    void setCurrentY(double twips) { y_ = twips; }
    double TextWidth(const QString& text) const;
    double TextHeight(const QString& text) const;

    // ---- tables ----
    // "<720|^1260|>1440;" then rows "a|b|c;": each column an alignment ("<"
    // left, "^" centred, ">" right) and a width in twips; cells beyond the
    // format's columns are dropped; a line feed inside a cell breaks it. The
    // table starts at the left margin and CurrentY ends below it; a row that
    // does not fit moves to the next page.
    void Table(const QString& table);
    int TableBorder() const { return tableBorder_; }
    void setTableBorder(int border) { tableBorder_ = border; }

    // ---- pictures ----
    // The rectangle for the next picture, twips.
    void setX1(double v) { rect_[0] = v; }
    void setY1(double v) { rect_[1] = v; }
    void setX2(double v) { rect_[2] = v; }
    void setY2(double v) { rect_[3] = v; }
    void Picture(const QImage& picture);
    void Picture(const QPicture& picture);
    void DrawPicture(const QImage& picture, double left, double top, double width, double height);
    void DrawPicture(const QPicture& picture, double left, double top, double width, double height);

    // ---- pages ----
    void NewPage();
    int CurrentPage() const { return pages_.size(); }
    int pageCount() const { return pages_.size(); }
    // Called at the start of every page after the first; it may write.
    void setNewPageHandler(std::function<void(ReportDocument&)> handler) {
        newPageHandler_ = std::move(handler);
    }
    const std::function<void(ReportDocument&)>& newPageHandler() const { return newPageHandler_; }

    // A whole rich-text document (RTF, or plain text when it is not RTF)
    // from the current position, flowing over the pages it needs.
    void RichText(const QString& rtf);

    // Font kinds for the simple adders below: 1 title, 2 subheadings, 3 side
    // headings, 4 labels and table headings, 5 text and table rows, 6 to 8
    // small labels and text.
    void setKindFont(int kind, const FontChoice& font);
    FontChoice kindFont(int kind) const;
    void useKind(int kind);
    // The text family of kind 5.
    void setFontFamily(const QString& family);

    // ---- simple adders of the first report writers ----
    void addTitle(const QString& text);    // kind 1 text
    void addHeading(const QString& text);  // kind 2 text
    // A label and its value in a two-column row, label in kind 4, value in kind 5.
    void addField(const QString& label, const QString& value);
    // The field with its value trimmed; nothing for a blank value.
    void addFieldIfAny(const QString& label, const QString& value);
    void addText(const QString& text);  // kind 5 text and a line feed
    void addSpace();
    void addPicture(const QImage& picture);  // at the current position, centred
    // Rows laid out with one format ("<2880|^1296;"): header rows bold in kind
    // 4, others in kind 5, no rules.
    void addTable(const QString& format, const QList<QStringList>& rows, bool bold = false);

    // ---- results ----
    // The document's plain text, line by line; table cells separated by tabs.
    QString plainText() const;
    // The content as RTF (tables as tab-separated lines) and as HTML.
    QString toRtf() const;
    QString toHtml() const;
    // Writes the export (4 RTF, 1 HTML) whole or not at all.
    bool saveExport(const QString& path, int code, FileFailure* failure = nullptr) const;
    // Problems met while writing (bad table strings, misplaced pictures).
    QStringList problems() const { return problems_; }

    // The page in twips, as QPageLayout.
    QPageLayout pageLayout() const;
    // Paints a page (0-based) with the painter in twips.
    void paintPage(QPainter& painter, int page) const;
    // Sets the device's page to the document's and paints every page.
    void print(QPagedPaintDevice* device) const;
    // Paints every page onto a device whose page is set already.
    void paintPages(QPagedPaintDevice* device) const;
    // One page at the given resolution; a page past the end is blank.
    QImage pageImage(int page, int dpi = 96) const;

    // What lies where on the pages, for tests: every text line placed.
    struct PlacedText {
        int page;     // 1-based
        QRectF rect;  // twips
        QString text;
        FontChoice font;
        int align;  // 0 left, 1 right, 2 centre
    };
    QList<PlacedText> placedTexts() const;
    // Every picture placed, and the header a page (1-based) is printed with.
    struct PlacedPicture {
        int page;     // 1-based
        QRectF rect;  // twips
    };
    QList<PlacedPicture> placedPictures() const;
    QString pageHeader(int page) const;

private:
    struct Item {
        enum class Kind { Text, Rule, Image, Drawing, Rich } kind = Kind::Text;
        QRectF rect;  // twips; for rich text the place of the slice on the page
        QString text;
        FontChoice font;
        int align = 0;
        QImage image;
        QPicture picture;
        std::shared_ptr<QTextDocument> rich;
        double sliceTop = 0;  // the slice of the rich text, in its own coordinates
    };
    struct Page {
        QList<Item> items;
        bool closed = false;
        QString header, footer;
        FontChoice hdrFont;
        std::array<int, 4> margins{};
        int border = 0;
    };
    struct Content {
        enum class Kind { Run, Row, Picture, Rich } kind = Kind::Run;
        bool raised = false;  // a superscript run
        QString text;
        FontChoice font;
        QStringList cells;
        bool raw = false;  // a label and its value: cells kept as written
        RtfDocument rtf;
    };
    struct Column {
        int align;
        double width;
    };
    QList<Column> fittedColumns(QList<Column> columns, const QList<QStringList>& rows,
                                const QList<FontChoice>& cellFonts) const;
    QFont qfont(const FontChoice& choice) const;
    double lineHeight(const FontChoice& choice) const;
    double bottom() const { return PageHeight() - MarginBottom(); }
    double right() const { return PageWidth() - MarginRight(); }
    void ensurePage();
    void closePage();
    void startPage();
    void placeLine(const QString& line, double x, double width, int align);
    void placePicture(const QImage* image, const QPicture* picture, QRectF rect);
    void tableRows(const QList<Column>& columns, const QList<QStringList>& rows, bool raw,
                   const QList<FontChoice>& cellFonts = {});
    void textRun(const QString& run);
    void endLine();
    // Breaks text at blanks into lines of at most width; a word wider than a
    // line is cut where it must, unless keepWords, which keeps it whole (a
    // number in a table cell is never shown as two).
    QStringList wrap(const QString& text, const FontChoice& font, double width,
                     bool keepWords = false) const;

    int orientation_ = 0;
    int paperSize_ = 1;
    std::array<int, 4> margins_{1260, 1080, 1440, 770};
    QString header_, footer_;
    FontChoice hdrFont_{QStringLiteral("Arial"), true, false, 9.0};
    int pageBorder_ = 0;
    int textAlign_ = 0;
    int lineSpacing_ = 100;
    FontChoice font_;
    std::array<FontChoice, 9> kinds_;
    double x_ = 0, y_ = 0;
    bool lineOpen_ = false;  // text was appended to the line at y_
    double lineOpenHeight_ = 0;
    int tableBorder_ = 1;
    std::array<double, 4> rect_{0, 0, 0, 0};
    QList<Page> pages_;
    QList<Content> content_;
    QStringList problems_;
    std::function<void(ReportDocument&)> newPageHandler_;
    bool inHandler_ = false;
    bool ended_ = false;
};

// The family the font database gives a report font: the name itself, or its
// metric-compatible alias ("Arial" gives "Liberation Sans" where Arial itself
// is not installed); empty when neither is there.
QString reportFontFamily(const QString& name);

// The printer dialog, which always offers "Print to File (PDF)", then the
// document printed copies times (the dialog's count), or saved whole as the
// PDF file chosen there. When the printer fails (or no dialog can be shown)
// the user is told and offered to save the report as a PDF file. False when
// the report went nowhere: cancelled, refused or failed.
bool printReport(const ReportDocument& document, QWidget* parent, const QString& title);
// Tells why the report cannot be printed (reason) and offers to save it as a
// PDF file instead; true when it was saved.
bool saveReportAsPdf(const ReportDocument& document, const QString& title, const QString& reason);
// A printer chosen in the printer dialog for a report that is built anew for
// every copy: copies() is the number the analyst asked for, and each
// printCopy sends one built document as a job of its own (to a PDF file the
// last copy is the file). printCopy tells the user why a copy failed.
class ReportPrinter {
public:
    virtual ~ReportPrinter() = default;
    virtual int copies() const = 0;
    virtual bool printCopy(const ReportDocument& document) = 0;
};
// Shows the printer dialog (one copy proposed, no selection or page range);
// nothing when it was cancelled.
std::unique_ptr<ReportPrinter> chooseReportPrinter(QWidget* parent, const QString& title);
// Tests answer the printer dialog: the handler's printer, or nothing as if
// cancelled. An empty handler brings back the real dialog.
void setReportPrinterHandler(std::function<std::unique_ptr<ReportPrinter>()> handler);

// Renders the document into a PDF file, written whole or not at all.
bool renderReportToPdf(const ReportDocument& document, const QString& path);
// The document as the bytes of a PDF file.
QByteArray reportPdfBytes(const ReportDocument& document, const QString& title = QString());

// Tests replace the dialogs: the print handler answers for the printer dialog
// and the printing (false as if cancelled); the preview handler stands for the
// preview window. An empty handler brings back the real dialog.
void setPrintHandler(std::function<bool(const ReportDocument&)> handler);
void setPreviewHandler(std::function<void(const ReportDocument&)> handler);
// The preview handler when one is set (the preview window asks first).
const std::function<void(const ReportDocument&)>& previewHandlerInUse();
