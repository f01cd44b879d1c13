#pragma once
// Reads a rendered report back as a reader would: the PDF's text laid out in
// columns (pdftotext -layout), its page count (pdfinfo), and its pages as PNG
// pictures (pdftoppm -r 100) in VELMORAN_SCREENSHOT_DIR for a person to look
// at. A missing tool is a failure with its name, never a silent skip.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>

#include "platform/ui/PrintPreview.h"

struct RenderedPdf {
    QString error;  // empty when the PDF was written and read
    QString text;   // pdftotext -layout, pages separated by form feeds
    int pages = 0;
};

// Runs a poppler tool; false with the reason in error.
inline bool runPdfTool(const QString& tool, const QStringList& arguments, QString& output,
                       QString& error) {
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        error = tool + QStringLiteral(
                           " is not installed: scripts/install-deps.sh installs it "
                           "with poppler-utils");
        return false;
    }
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        error =
            tool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    output = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

// Renders the document into pdfPath and reads it back; pngName names the
// pictures of its pages ("report" gives report-1.png, report-2.png, ...).
inline RenderedPdf renderAndReadPdf(const ReportDocument& doc, const QString& pdfPath,
                                    const QString& pngName) {
    RenderedPdf out;
    if (!renderReportToPdf(doc, pdfPath)) {
        out.error = QStringLiteral("the PDF could not be written to ") + pdfPath;
        return out;
    }
    QString info;
    if (!runPdfTool(QStringLiteral("pdfinfo"), {pdfPath}, info, out.error))
        return out;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(info);
    out.pages = m.hasMatch() ? m.captured(1).toInt() : 0;
    if (!runPdfTool(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")}, out.text, out.error))
        return out;
    const QString folder = qEnvironmentVariable("VELMORAN_SCREENSHOT_DIR");
    if (!folder.isEmpty()) {
        QString ignored;
        runPdfTool(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), pdfPath,
                    QDir(folder).filePath(pngName)},
                   ignored, out.error);
    } else if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
        out.error = QStringLiteral(
            "pdftoppm is not installed: scripts/install-deps.sh installs "
            "it with poppler-utils");
    }
    return out;
}
