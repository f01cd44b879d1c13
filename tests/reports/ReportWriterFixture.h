#pragma once
// What the tests of the worksheet and system report writers share: a started
// report document, its text line by line, and the rendered PDF read back.
#include <gtest/gtest.h>

#include <QStringList>

#include "app/Startup.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ParetoReport.h"
#include "reports/PrintPreviewWindow.h"
#include "support/GroupsUnderTest.h"
#include "support/PdfTools.h"
#include "support/TestEnvironment.h"

class ReportWriterTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        loadReportWords(settings);
        StartReportDocument(session, settings, doc_);
    }
    // A fresh document, as the preview window starts it.
    void restart(int orientation = 0) { StartReportDocument(session, settings, doc_, orientation); }
    QStringList lines() {
        doc_.EndDoc();
        return doc_.plainText().split(QLatin1Char('\n'));
    }
    // The PDF's text; the pages as PNG pictures named pngName when asked for.
    QString pdfText(const QString& pngName) {
        doc_.EndDoc();
        const RenderedPdf pdf =
            renderAndReadPdf(doc_, scratch(pngName + QStringLiteral(".pdf")), pngName);
        EXPECT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
        EXPECT_EQ(pdf.pages, doc_.pageCount());
        return pdf.text;
    }
    ReportDocument doc_;
};

// Every text once and in the order given.
inline void expectOnceInOrder(const QString& text, const QStringList& parts) {
    qsizetype at = 0;
    for (const QString& part : parts) {
        const qsizetype next = text.indexOf(part, at);
        ASSERT_GE(next, at) << part.toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(text.count(part), 1) << part.toStdString();
        at = next + part.size();
    }
}

// The cells of the table row whose first cell is first; none when there is no such row.
inline QStringList cellsOf(const QStringList& text, const QString& first) {
    for (const QString& line : text)
        if (line.startsWith(first + QLatin1Char('\t')))
            return line.split(QLatin1Char('\t'));
    return {};
}
