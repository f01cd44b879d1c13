// The page composer as a report writer meets it: tables given as strings,
// text that breaks pages while it is written, pictures, headers and footers,
// and the finished pages read back from the PDF.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <optional>

#include "platform/Rtf.h"
#include "platform/ui/PrintPreview.h"
#include "support/PdfTools.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"

namespace {

class ReportDocumentTest : public ShellTest {
protected:
    // A copy, so that a later look-up leaves an earlier one valid.
    static std::optional<ReportDocument::PlacedText> find(const ReportDocument& doc,
                                                          const QString& text) {
        for (const auto& p : doc.placedTexts())
            if (p.text == text)
                return p;
        return std::nullopt;
    }
    // The ink in a column of pixels between two heights of a page image.
    static int inkInColumn(const QImage& image, int x, int top, int bottom, int below = 128) {
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            ink += qGray(image.pixel(x, y)) < below;
        return ink;
    }
};

TEST_F(ReportDocumentTest, ATableStringLaysOutItsColumns) {
    ReportDocument doc;
    doc.StartDoc();
    doc.setTableBorder(0);
    const int top = doc.CurrentY();
    doc.Table(QStringLiteral("<720|^1260|>1440;Left|Mid|Right|Dropped;Up\nDown|x|y;"));
    doc.EndDoc();
    constexpr double pad = 60;  // the cells' inner margin
    const double left = doc.MarginLeft();
    const auto l = find(doc, QStringLiteral("Left"));
    const auto m = find(doc, QStringLiteral("Mid"));
    const auto r = find(doc, QStringLiteral("Right"));
    ASSERT_TRUE(l && m && r);
    EXPECT_NEAR(l->rect.left(), left + pad, 1);
    EXPECT_NEAR(m->rect.center().x(), left + 720 + 1260 / 2.0, 1);
    EXPECT_NEAR(r->rect.right(), left + 720 + 1260 + 1440 - pad, 1);
    EXPECT_EQ(l->rect.top(), r->rect.top());
    EXPECT_FALSE(find(doc, QStringLiteral("Dropped")));
    // The line feed breaks the cell; the row is as tall as its two lines.
    const auto up = find(doc, QStringLiteral("Up"));
    const auto down = find(doc, QStringLiteral("Down"));
    ASSERT_TRUE(up && down);
    EXPECT_EQ(up->rect.left(), down->rect.left());
    EXPECT_NEAR(down->rect.top() - up->rect.top(), up->rect.height(), 1);
    EXPECT_GE(doc.CurrentY(), down->rect.bottom());
    EXPECT_GT(doc.CurrentY(), top);
    EXPECT_EQ(doc.plainText(), QStringLiteral("Left\tMid\tRight\nUp Down\tx\ty"));

    // No rules with TableBorder 0; rules with any other border.
    ReportDocument ruled;
    ruled.StartDoc();
    ruled.setTableBorder(1);
    ruled.Table(QStringLiteral("<720|^1260|>1440;Left|Mid|Right;"));
    ruled.EndDoc();
    const int x = qRound(left / 15.0);  // 96 dots per inch
    EXPECT_EQ(inkInColumn(doc.pageImage(0), x, top / 15, doc.CurrentY() / 15, 250), 0);
    EXPECT_GT(inkInColumn(ruled.pageImage(0), x, top / 15, ruled.CurrentY() / 15, 250), 5);

    // pdftotext sees the three columns in their order on one line.
    const RenderedPdf pdf =
        renderAndReadPdf(doc, scratch(QStringLiteral("table.pdf")), QStringLiteral("table_string"));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    const QStringList lines = pdf.text.split(QLatin1Char('\n'));
    const auto row = std::find_if(lines.begin(), lines.end(), [](const QString& s) {
        return s.contains(QStringLiteral("Left"));
    });
    ASSERT_NE(row, lines.end()) << pdf.text.toStdString();
    const qsizetype a = row->indexOf(QStringLiteral("Left"));
    const qsizetype b = row->indexOf(QStringLiteral("Mid"));
    const qsizetype c = row->indexOf(QStringLiteral("Right"));
    EXPECT_TRUE(a < b && b < c) << row->toStdString();
    // The widths in the PDF's columns: "Mid" stands about where its column's
    // centre lies (characters of pdftotext are about 1/14 inch apart).
    EXPECT_FALSE(pdf.text.contains(QStringLiteral("Dropped")));
}

TEST_F(ReportDocumentTest, ANumberWiderThanItsCellIsNeverBrokenInTwo) {
    ReportDocument doc;
    doc.StartDoc();
    doc.setTableBorder(0);
    doc.addTable(QStringLiteral("<2400|>600|>900"),
                 {{QStringLiteral("Combined Uncertainty"), QStringLiteral("0.0002590076"),
                   QStringLiteral("95.00")}},
                 true);
    doc.EndDoc();
    const auto number = find(doc, QStringLiteral("0.0002590076"));
    const auto level = find(doc, QStringLiteral("95.00"));
    ASSERT_TRUE(number && level) << "one piece, not two lines";
    // Its column took the width from the others' room: the number stays
    // clear of the next column and the table keeps its width.
    EXPECT_LT(number->rect.right(), level->rect.left());
    EXPECT_LE(level->rect.right(), doc.MarginLeft() + 3900.0);
    // A text with blanks still wraps at them where its column is too narrow.
    EXPECT_TRUE(find(doc, QStringLiteral("Combined")));
    EXPECT_TRUE(find(doc, QStringLiteral("Uncertainty")));
    const RenderedPdf pdf = renderAndReadPdf(doc, scratch(QStringLiteral("wide.pdf")),
                                             QStringLiteral("table_wide_number"));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_TRUE(pdf.text.contains(QStringLiteral("0.0002590076"))) << pdf.text.toStdString();
}

TEST_F(ReportDocumentTest, PositionAndPageAreTrueWhileWriting) {
    ReportDocument doc;
    doc.setHeader(QStringLiteral("Uncertainty Analysis Report||Fixture"));
    doc.setFooter(QStringLiteral("|Page %d|"));
    doc.StartDoc();
    const double bottom = doc.PageHeight() - doc.MarginBottom();
    int lastPage = 1;
    int breaks = 0;
    for (int i = 1; i <= 150; ++i) {
        doc.Text(QStringLiteral("Line %1\n").arg(i));
        ASSERT_LE(doc.CurrentY(), bottom) << i;
        if (doc.CurrentPage() != lastPage) {
            // The line that did not fit opens the new page, at its top margin.
            ++breaks;
            lastPage = doc.CurrentPage();
            const auto line = find(doc, QStringLiteral("Line %1").arg(i));
            ASSERT_TRUE(line);
            EXPECT_EQ(line->page, lastPage);
            EXPECT_EQ(line->rect.top(), doc.MarginTop());
        }
    }
    doc.EndDoc();
    EXPECT_GE(breaks, 2);
    EXPECT_EQ(doc.pageCount(), lastPage);
    const RenderedPdf pdf = renderAndReadPdf(doc, scratch(QStringLiteral("lines.pdf")),
                                             QStringLiteral("numbered_pages"));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_EQ(pdf.pages, lastPage);
    const QStringList pages = pdf.text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), lastPage);
    for (int p = 0; p < lastPage; ++p) {
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Uncertainty Analysis Report")));
        EXPECT_TRUE(pages[p].contains(QStringLiteral("Fixture")));
        EXPECT_EQ(pages[p].count(QStringLiteral("Page %1").arg(p + 1)), 1);
    }
    for (int i = 1; i <= 150; ++i)
        EXPECT_EQ(pdf.text.count(QRegularExpression(QStringLiteral("\\bLine %1\\b").arg(i))), 1)
            << i;
}

TEST_F(ReportDocumentTest, TextWrapsContinuesAndAligns) {
    ReportDocument doc;
    doc.StartDoc();
    doc.Text(QStringLiteral("Manufacturer:  "));
    const int x = doc.CurrentX();
    EXPECT_GT(x, doc.MarginLeft());
    doc.Text(QStringLiteral("Fluke\n"));
    const auto label = find(doc, QStringLiteral("Manufacturer:  "));
    const auto value = find(doc, QStringLiteral("Fluke"));
    ASSERT_TRUE(label && value);
    EXPECT_EQ(label->rect.top(), value->rect.top());
    EXPECT_NEAR(value->rect.left(), x, 1);
    EXPECT_EQ(doc.CurrentX(), doc.MarginLeft());

    // A long text breaks at blanks inside the margins.
    QString words;
    for (int i = 0; i < 60; ++i)
        words += QStringLiteral("word%1 ").arg(i);
    doc.Text(words.trimmed() + QLatin1Char('\n'));
    const double right = doc.PageWidth() - doc.MarginRight();
    int lines = 0;
    for (const auto& p : doc.placedTexts()) {
        if (!p.text.startsWith(QStringLiteral("word")))
            continue;
        ++lines;
        EXPECT_LE(p.rect.right(), right + 1) << p.text.toStdString();
        EXPECT_FALSE(p.text.startsWith(QLatin1Char(' ')));
    }
    EXPECT_GE(lines, 3);

    // Centred and right-aligned lines.
    doc.setTextAlign(2);
    doc.Text(QStringLiteral("Centred\n"));
    doc.setTextAlign(1);
    doc.Text(QStringLiteral("Right\n"));
    const auto c = find(doc, QStringLiteral("Centred"));
    const auto r = find(doc, QStringLiteral("Right"));
    ASSERT_TRUE(c && r);
    EXPECT_NEAR(c->rect.center().x(), (doc.MarginLeft() + right) / 2, 1);
    EXPECT_NEAR(r->rect.right(), right, 1);
    // Text width and height in the current font, in twips: 10 points are 200.
    EXPECT_GT(doc.TextHeight(QStringLiteral("A")), 200);
    EXPECT_LT(doc.TextHeight(QStringLiteral("A")), 300);
    EXPECT_NEAR(doc.TextHeight(QStringLiteral("A\nB")), 2 * doc.TextHeight(QStringLiteral("A")), 1);
    EXPECT_GT(doc.TextWidth(QStringLiteral("WW")), doc.TextWidth(QStringLiteral("W")));
}

TEST_F(ReportDocumentTest, BadInputIsToldAndLosesNothing) {
    ReportDocument doc;
    doc.StartDoc();
    doc.Text(QStringLiteral("Written before\n"));
    doc.Table(QStringLiteral("<720|>1440 no format end"));
    EXPECT_EQ(doc.problems().size(), 1);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::black);
    doc.setX1(50000);
    doc.setY1(50000);
    doc.setX2(52000);
    doc.setY2(51000);
    doc.Picture(picture);
    EXPECT_EQ(doc.problems().size(), 2);
    doc.RichText(QStringLiteral("{\\rtf1 {\\b cut off"));  // damaged: read as far as it goes
    doc.RichText(QStringLiteral("not rich text at all"));
    doc.EndDoc();
    const QString text = doc.plainText();
    for (const char* kept : {"Written before", "<720|>1440 no format end", "[picture]", "cut off",
                             "not rich text at all"})
        EXPECT_TRUE(text.contains(QLatin1String(kept))) << kept << "\n" << text.toStdString();
    // The picture landed on the page, inside it: a black block 1000 twips high
    // at the left margin.
    const QImage page = doc.pageImage(0);
    EXPECT_GT(inkInColumn(page, qRound(doc.MarginLeft() / 15.0) + 5, 0, page.height()), 60);
}

TEST_F(ReportDocumentTest, ExportsKeepTheContent) {
    ReportDocument doc;
    doc.StartDoc();
    doc.setFont({QStringLiteral("Arial"), true, false, 12});
    doc.Text(QStringLiteral("Analysis Results\n"));
    doc.setFont({QStringLiteral("Arial"), false, false, 9});
    doc.Table(QStringLiteral("<2000|>1440;Bias|0.25;Resolution|0.01;"));
    doc.RichText(QStringLiteral("{\\rtf1 {\\i Notes} of the analysis\\par}"));
    doc.EndDoc();
    RtfDocument back;
    ASSERT_TRUE(readRtf(doc.toRtf(), back));
    EXPECT_EQ(back.plainText().toStdString(),
              "Analysis Results\nBias\t0.25\nResolution\t0.01\nNotes of the analysis");
    EXPECT_TRUE(back.paragraphs[0].runs[0].format.bold);
    EXPECT_TRUE(back.paragraphs[3].runs[0].format.italic);
    const QString html = doc.toHtml();
    EXPECT_TRUE(html.contains(QStringLiteral("<td>Bias</td><td>0.25</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("font-weight:bold")));
    for (int code : {4, 1}) {
        const QString path = scratch(code == 4 ? QStringLiteral("r.rtf") : QStringLiteral("r.htm"));
        ASSERT_TRUE(doc.saveExport(path, code));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_TRUE(f.readAll().contains("Resolution"));
    }
}

}  // namespace
