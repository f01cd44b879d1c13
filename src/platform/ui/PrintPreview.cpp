#include "platform/ui/PrintPreview.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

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

void ReportDocument::print(QPrinter* printer) const {
    QTextDocument doc;
    const QRectF page = printer->pageLayout().paintRectPixels(printer->resolution());
    build(doc, page.width());
    doc.print(printer);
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

bool printReport(const ReportDocument& document, QWidget* parent, const QString& title) {
    if (printHandler())
        return printHandler()(document);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setCopyCount(1);
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(title);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    document.print(&printer);
    return printer.printerState() != QPrinter::Error;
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
    const QFileInfo target(path);
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral("XXXXXX.pdf.tmp")));
    temp.setAutoRemove(true);
    if (!temp.open())
        return false;
    temp.close();
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(temp.fileName());
        document.print(&printer);
        if (printer.printerState() == QPrinter::Error)
            return false;
    }
    QFile::remove(path);
    if (!QFile::rename(temp.fileName(), path))
        return false;
    temp.setAutoRemove(false);
    return true;
}
