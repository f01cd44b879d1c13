#include "platform/ui/PrintPreview.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include "platform/TextFile.h"
#include "platform/UiServices.h"

namespace {
std::function<bool(const ReportDocument&)>& printHandler() {
    static std::function<bool(const ReportDocument&)> handler;
    return handler;
}
std::function<void(const ReportDocument&)>& previewHandler() {
    static std::function<void(const ReportDocument&)> handler;
    return handler;
}
}  // namespace

void setPrintHandler(std::function<bool(const ReportDocument&)> handler) {
    printHandler() = std::move(handler);
}
void setPreviewHandler(std::function<void(const ReportDocument&)> handler) {
    previewHandler() = std::move(handler);
}

void ReportDocument::clear() {
    blocks_.clear();
}
void ReportDocument::push(int kind, const QString& text, const QString& value,
                          const QImage& picture) {
    blocks_.append(Block{static_cast<Block::Kind>(kind), text, value, picture, {}, false});
}
void ReportDocument::addTitle(const QString& text) {
    push(int(Block::Kind::Title), text);
}
void ReportDocument::addHeading(const QString& text) {
    push(int(Block::Kind::Heading), text);
}
void ReportDocument::addField(const QString& label, const QString& value) {
    push(int(Block::Kind::Field), label, value);
}
void ReportDocument::addFieldIfAny(const QString& label, const QString& value) {
    if (!value.trimmed().isEmpty())
        addField(label, value.trimmed());
}
void ReportDocument::addText(const QString& text) {
    push(int(Block::Kind::Text), text);
}
void ReportDocument::addSpace() {
    push(int(Block::Kind::Space), QString());
}
void ReportDocument::addPicture(const QImage& picture) {
    push(int(Block::Kind::Picture), QString(), QString(), picture);
}
void ReportDocument::addTable(const QString& format, const QList<QStringList>& rows, bool bold) {
    Block b{Block::Kind::Table, format, QString(), QImage(), rows, bold};
    blocks_.append(b);
}

QString ReportDocument::plainText() const {
    QStringList lines;
    for (const Block& b : blocks_) {
        switch (b.kind) {
            case Block::Kind::Field:
                lines << b.text + QLatin1Char('\t') + b.value;
                break;
            case Block::Kind::Picture:
                lines << QStringLiteral("[picture]");
                break;
            case Block::Kind::Table:
                for (const QStringList& row : b.rows) {
                    QStringList cells;
                    for (const QString& cell : row)
                        cells << QString(cell)
                                     .replace(QLatin1Char('\n'), QLatin1Char(' '))
                                     .simplified();
                    lines << cells.join(QLatin1Char('\t'));
                }
                break;
            default:
                lines << b.text;
        }
    }
    return lines.join(QLatin1Char('\n'));
}

void ReportDocument::build(QTextDocument& doc, double pageWidth) const {
    QFont base = doc.defaultFont();
    if (!fontFamily_.isEmpty())
        base.setFamily(fontFamily_);
    base.setPointSizeF(10.0);
    doc.setDefaultFont(base);
    doc.setPageSize(QSizeF(pageWidth, -1));
    QTextCursor cursor(&doc);
    QTextBlockFormat plain;
    QTextCharFormat text;
    text.setFont(base);
    bool first = true;
    auto newBlock = [&](const QTextBlockFormat& bf, const QTextCharFormat& cf) {
        if (first) {
            cursor.setBlockFormat(bf);
            cursor.setCharFormat(cf);
            first = false;
        } else {
            cursor.insertBlock(bf, cf);
        }
    };
    for (const Block& b : blocks_) {
        switch (b.kind) {
            case Block::Kind::Title: {
                QTextBlockFormat bf;
                bf.setAlignment(Qt::AlignHCenter);
                bf.setBottomMargin(12);
                QTextCharFormat cf = text;
                cf.setFontPointSize(14);
                cf.setFontWeight(QFont::Bold);
                newBlock(bf, cf);
                cursor.insertText(b.text, cf);
                break;
            }
            case Block::Kind::Heading: {
                QTextBlockFormat bf;
                bf.setTopMargin(10);
                bf.setBottomMargin(4);
                QTextCharFormat cf = text;
                cf.setFontWeight(QFont::Bold);
                cf.setFontUnderline(true);
                newBlock(bf, cf);
                cursor.insertText(b.text, cf);
                break;
            }
            case Block::Kind::Field: {
                // A borderless two-column row lines the values up.
                newBlock(plain, text);
                QTextTableFormat tf;
                tf.setBorder(0);
                tf.setCellPadding(1);
                tf.setCellSpacing(0);
                tf.setLeftMargin(18);
                tf.setWidth(QTextLength(QTextLength::PercentageLength, 95));
                tf.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 40),
                                              QTextLength(QTextLength::PercentageLength, 60)});
                QTextTable* table = cursor.insertTable(1, 2, tf);
                table->cellAt(0, 0).firstCursorPosition().insertText(b.text, text);
                table->cellAt(0, 1).firstCursorPosition().insertText(b.value, text);
                cursor = table->lastCursorPosition();
                cursor.movePosition(QTextCursor::NextBlock);
                break;
            }
            case Block::Kind::Text:
                newBlock(plain, text);
                cursor.insertText(b.text, text);
                break;
            case Block::Kind::Space:
                newBlock(plain, text);
                break;
            case Block::Kind::Table: {
                struct Column {
                    Qt::Alignment align;
                    double width;
                };
                QList<Column> columns;
                double sum = 0;
                QString layout = b.text;
                layout.remove(QLatin1Char(';'));
                for (const QString& cell : layout.split(QLatin1Char('|'))) {
                    const QChar a = cell.isEmpty() ? QLatin1Char('<') : cell.front();
                    const Qt::Alignment align = a == QLatin1Char('^')   ? Qt::AlignHCenter
                                                : a == QLatin1Char('>') ? Qt::AlignRight
                                                                        : Qt::AlignLeft;
                    const double w = std::max(1.0, cell.mid(1).toDouble());
                    columns.append({align, w});
                    sum += w;
                }
                if (columns.isEmpty() || b.rows.isEmpty())
                    break;
                newBlock(plain, text);
                QTextTableFormat tf;
                tf.setBorder(0);
                tf.setCellPadding(1);
                tf.setCellSpacing(0);
                QList<QTextLength> widths;
                for (const Column& c : columns)
                    widths << QTextLength(QTextLength::PercentageLength, 100.0 * c.width / sum);
                tf.setColumnWidthConstraints(widths);
                tf.setWidth(QTextLength(QTextLength::PercentageLength, 100));
                // A size smaller than the text's lets wide tables keep their captions on one line.
                QTextCharFormat cf = text;
                cf.setFontPointSize(8.5);
                if (b.bold)
                    cf.setFontWeight(QFont::Bold);
                QTextTable* table = cursor.insertTable(b.rows.size(), columns.size(), tf);
                for (int r = 0; r < b.rows.size(); ++r) {
                    for (int c = 0; c < columns.size() && c < b.rows[r].size(); ++c) {
                        QTextCursor cell = table->cellAt(r, c).firstCursorPosition();
                        QTextBlockFormat cb;
                        cb.setAlignment(columns[c].align);
                        cell.setBlockFormat(cb);
                        const QStringList lines = b.rows[r][c].split(QLatin1Char('\n'));
                        for (int l = 0; l < lines.size(); ++l) {
                            if (l > 0)
                                cell.insertBlock(cb, cf);
                            cell.insertText(lines[l], cf);
                        }
                    }
                }
                cursor = table->lastCursorPosition();
                cursor.movePosition(QTextCursor::NextBlock);
                break;
            }
            case Block::Kind::Picture: {
                QTextBlockFormat bf;
                bf.setAlignment(Qt::AlignHCenter);
                newBlock(bf, text);
                if (!b.picture.isNull()) {
                    const QString name = QStringLiteral("picture%1").arg(cursor.position());
                    doc.addResource(QTextDocument::ImageResource, QUrl(name), b.picture);
                    QTextImageFormat img;
                    img.setName(name);
                    const double w = std::min<double>(pageWidth * 0.9, b.picture.width());
                    img.setWidth(w);
                    img.setHeight(w * b.picture.height() / std::max(1, b.picture.width()));
                    cursor.insertImage(img);
                }
                break;
            }
        }
    }
}

void ReportDocument::print(QPagedPaintDevice* device) const {
    QTextDocument doc;
    const QRectF page = device->pageLayout().paintRectPixels(device->logicalDpiX());
    build(doc, page.width());
    doc.print(device);
}

QImage ReportDocument::pageImage(int page) const {
    const QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                             QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    constexpr int kDpi = 96;
    const QRect paint = layout.paintRectPixels(kDpi);
    QTextDocument doc;
    build(doc, paint.width());
    doc.setPageSize(paint.size());
    QImage image(layout.fullRectPixels(kDpi).size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(paint.topLeft());
    const QRectF clip(0, page * paint.height(), paint.width(), paint.height());
    painter.setClipRect(QRectF(QPointF(0, 0), clip.size()));
    painter.translate(0, -clip.top());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    doc.documentLayout()->draw(&painter, context);
    return image;
}

namespace {

// The document as the bytes of a PDF file, laid out on the given page.
QByteArray pdfBytes(const ReportDocument& document, const QPageLayout& layout,
                    const QString& title) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setPageLayout(layout);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Velmoran"));
        document.print(&writer);
    }
    return buffer.data();
}

// The report's title as the name of its PDF file.
QString pdfFileName(const QString& title) {
    QString name = title.trimmed();
    name.replace(QLatin1Char('/'), QLatin1Char('-'));
    return (name.isEmpty() ? QStringLiteral("Report") : name) + QStringLiteral(".pdf");
}

QPageLayout defaultPageLayout() {
    return QPrinter(QPrinter::HighResolution).pageLayout();
}

// Writes the PDF in one step; a failure is told with the system's reason.
bool savePdf(const ReportDocument& document, const QString& path, const QPageLayout& layout,
             const QString& title) {
    FileFailure failure;
    if (saveFileAtomically(path, pdfBytes(document, layout, title), &failure))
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
    return savePdf(document, path, defaultPageLayout(), title);
}

bool printReport(const ReportDocument& document, QWidget* parent, const QString& title) {
    if (printHandler())
        return printHandler()(document);
#if QT_CONFIG(printdialog)
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setCopyCount(1);
    // With no printer installed the dialog starts on the PDF file, named for
    // the report in the home folder.
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        printer.setOutputFileName(QDir::home().filePath(pdfFileName(title)));
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintDialog"));
    dialog.setWindowTitle(title);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    // Without a printer installed the file is the one place a report can go.
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return savePdf(document, printer.outputFileName(), printer.pageLayout(), title);
    document.print(&printer);
    if (printer.printerState() != QPrinter::Error)
        return true;
    const QString reason =
        printer.printerName().isEmpty()
            ? QStringLiteral("The report could not be printed.")
            : QStringLiteral("The report could not be printed on %1.").arg(printer.printerName());
    return saveReportAsPdf(document, title, reason);
#else
    Q_UNUSED(parent);
    return saveReportAsPdf(
        document, title, QStringLiteral("This system offers no print dialog to print the report."));
#endif
}

void previewReport(const ReportDocument& document, QWidget* parent, const QString& title) {
    if (previewHandler()) {
        previewHandler()(document);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("Print_SS"));
    dialog.setWindowTitle(title);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&document](QPrinter* p) { document.print(p); });
    dialog.exec();
}

bool renderReportToPdf(const ReportDocument& document, const QString& path) {
    return saveFileAtomically(path, pdfBytes(document, defaultPageLayout(), QString()));
}
