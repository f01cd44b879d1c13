#pragma once
// Printing and print preview of reports: a simple page composer that report
// writers fill (titles, headings, label and value lines, text, pictures), the
// printer dialog, the preview window and a PDF rendering. The composed
// document is laid out once per printer, so preview, print and PDF agree.
#include <QImage>
#include <QList>
#include <QString>
#include <functional>

class QPagedPaintDevice;
class QTextDocument;
class QWidget;

class ReportDocument {
public:
    void clear();
    bool isEmpty() const { return blocks_.isEmpty(); }

    void addTitle(const QString& text);
    void addHeading(const QString& text);
    // A line of a label and its value, the values lined up in one column.
    void addField(const QString& label, const QString& value);
    // The field with its value trimmed; nothing for a blank value.
    void addFieldIfAny(const QString& label, const QString& value);
    void addText(const QString& text);
    void addSpace();
    void addPicture(const QImage& picture);
    // Rows of a table laid out by a column format of cells "<2880|^1296;":
    // "<" left, "^" centred, ">" right, then the width in twips (the widths
    // share the line in their proportions). A cell's line feeds break it.
    void addTable(const QString& format, const QList<QStringList>& rows, bool bold = false);
    void setFontFamily(const QString& family) { fontFamily_ = family; }

    // The document's plain text, line by line (for tests and export).
    QString plainText() const;
    // Lays the document out for the page of the printer (or PDF writer) and prints it.
    void print(QPagedPaintDevice* device) const;
    // One page as the printer's letter page with 20 mm margins shows it, at
    // 96 dots per inch; a page past the end is blank.
    QImage pageImage(int page) const;

private:
    struct Block {
        enum class Kind { Title, Heading, Field, Text, Space, Picture, Table } kind;
        QString text;
        QString value;
        QImage picture;
        QList<QStringList> rows;
        bool bold = false;
    };
    void push(int kind, const QString& text, const QString& value = QString(),
              const QImage& picture = QImage());
    void build(QTextDocument& doc, double pageWidth) const;
    QList<Block> blocks_;
    QString fontFamily_;
};

// The printer dialog, which always offers "Print to File (PDF)", then the
// document printed copies times (the dialog's count), or saved whole as the
// PDF file chosen there. When the printer fails (or no dialog can be shown)
// the user is told and offered to save the report as a PDF file. False when
// the report went nowhere: cancelled, refused or failed.
bool printReport(const ReportDocument& document, QWidget* parent, const QString& title);
// Tells why the report cannot be printed (reason) and offers to save it as a
// PDF file instead; true when it was saved.
bool saveReportAsPdf(const ReportDocument& document, const QString& title, const QString& reason);
// Shows the preview window modally.
void previewReport(const ReportDocument& document, QWidget* parent, const QString& title);
// Renders the document into a PDF file (written whole or not at all) on the
// default printer's page.
bool renderReportToPdf(const ReportDocument& document, const QString& path);

// Tests replace the dialogs: the print handler answers for the printer dialog
// and the printing (false as if cancelled); the preview handler stands for the
// preview window. An empty handler brings back the real dialog.
void setPrintHandler(std::function<bool(const ReportDocument&)> handler);
void setPreviewHandler(std::function<void(const ReportDocument&)> handler);
