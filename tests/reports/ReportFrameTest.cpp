// The page frame, the font kinds, tables continued over pages, the preview
// window's new-page handler, its font question and rich-text documents, and
// the preview window itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>

#include "platform/DateText.h"
#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/ReportFrame.h"
#include "support/PdfTools.h"
#include "support/Screenshots.h"
#include "support/SeamSpy.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "tools/OptionsDialog.h"

namespace {

// The space at the end belongs to the text. These constants are compared with the recorded prompts
// as whole strings, so a change of wording has to be made in both places.
const QString kAskFont =
    QStringLiteral("Please select a scalable font for report viewing or printing. ");
const QString kNoFont = QStringLiteral("No report font selected.  Will use Arial.");
const QString kFontSet = QStringLiteral(
    "Please select a complete set of fonts for reports.\n\n"
    "To view font options, select Font Options from the Report Options menu.");

// Fixture for the frame, the fonts and the preview window. It gives known report fonts and a date
// format, a filter for the texts of one page, and a table writer long enough to run over pages.
class ReportFrameTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        // The fonts of a settings file without a "Report Fonts" section.
        const QString arial = QStringLiteral("Arial");
        // SetReportFont takes kinds 1 to 5 from slots 0 to 4. Slot 0 is the title at 14 points,
        // slot 1 the headings at 12, and slot 4 the body text, the one checked when a document is
        // started.
        settings.ReportFonts = {
            ReportFont{arial, true, false, 14}, ReportFont{arial, true, false, 12},
            ReportFont{arial, false, false, 9}, ReportFont{arial, true, false, 10},
            ReportFont{arial, false, false, 9}};
        settings.ReportTextFont = arial;
        settings.DateFormatString = QStringLiteral("mmmm d, yyyy");
    }
    void TearDown() override {
        // The handler is kept outside the fixture, so it is taken away here before another test
        // can meet it.
        setPreviewHandler({});
        ShellTest::TearDown();
    }
    // Pages count from 1. The texts keep the order of placedTexts(), which lets the tests address
    // cells by index; a page without text gives an empty list.
    static QList<ReportDocument::PlacedText> onPage(const ReportDocument& doc, int page) {
        QList<ReportDocument::PlacedText> out;
        for (const auto& p : doc.placedTexts())
            if (p.page == page)
                out << p;
        return out;
    }
    // A writer of a table of n rows that continues on new pages.
    void writeRows(ReportDocument& doc, int n) {
        // The heading is written in the 12-point kind, and the tests recognise the repeated
        // heading on later pages by that size. The table is told the page it starts on, so it can
        // notice when a row has landed on another one.
        SetReportFont(session, settings, doc, 2);
        doc.Text(QStringLiteral("Analysis Results:\n"));
        ContinuedTable table(doc, QStringLiteral("^770|<3000|>1440;"),
                             QStringLiteral("No.|Error Source|Value"),
                             QStringLiteral("Analysis Results: (cont.)"), doc.CurrentPage());
        table.printHeader(session, settings);
        // Row 3 reads "3|Source 3|1.50": arg(i) replaces both places of %1, and the value is half
        // the row number with two decimals. Numbered rows let the tests find one that is lost or
        // printed twice.
        for (int i = 1; i <= n; ++i)
            table.printRow(session, settings,
                           QStringLiteral("%1|Source %1|%2").arg(i).arg(i * 0.5, 0, 'f', 2));
    }
};

TEST_F(ReportFrameTest, SetReportFontGivesTheEightKinds) {
    // Slots 3 and 4 get fonts unlike each other and unlike the Arial of slots 0 to 2, so a kind
    // that read the wrong slot would be noticed.
    settings.ReportFonts[3] = ReportFont{QStringLiteral("Times New Roman"), true, true, 11};
    settings.ReportFonts[4] = ReportFont{QStringLiteral("Courier New"), false, true, 10};
    struct Case {
        int kind;
        ReportDocument::FontChoice font;
    };
    // Kinds 1 to 5 take slot kind - 1 as it is. Kind 6 is slot 3 at 8 points, and kinds 7 and 8
    // are slot 4 at 8 and 7 points: the label kinds keep the typeface and style and replace the
    // size.
    const Case cases[] = {
        {1, {QStringLiteral("Arial"), true, false, 14}},
        {2, {QStringLiteral("Arial"), true, false, 12}},
        {3, {QStringLiteral("Arial"), false, false, 9}},
        {4, {QStringLiteral("Times New Roman"), true, true, 11}},
        {5, {QStringLiteral("Courier New"), false, true, 10}},
        {6, {QStringLiteral("Times New Roman"), true, true, 8}},  // labels at 8 points
        {7, {QStringLiteral("Courier New"), false, true, 8}},
        {8, {QStringLiteral("Courier New"), false, true, 7}},
    };
    ReportDocument doc;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Raised on purpose, to show that a successful call lowers the flag and does not merely
        // leave it alone.
        session.ErrorFlag = true;
        EXPECT_TRUE(SetReportFont(session, settings, doc, c.kind));
        EXPECT_FALSE(session.ErrorFlag);
        EXPECT_EQ(doc.Font(), c.font);
    }
    EXPECT_TRUE(ui_->prompts.empty());
    // No kind 9, and no family the font database cannot give.
    settings.ReportFonts[0].name = QStringLiteral("No Such Typeface");
    // 9 and 0 lie outside the kinds, while 1 is a valid kind whose typeface has just been made
    // unknown. All three fail alike: false, the flag raised and one message.
    for (int kind : {9, 0, 1}) {
        SCOPED_TRACE(kind);
        ui_->prompts.clear();
        EXPECT_FALSE(SetReportFont(session, settings, doc, kind));
        EXPECT_TRUE(session.ErrorFlag);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(ui_->prompts[0].text, kFontSet);
        EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("No Report Font"));
        EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::Exclamation);
    }
}

TEST_F(ReportFrameTest, TheFramePrintsTheTitleOnlyWhenThereIsOne) {
    struct Case {
        const char* title;
        qint16 show;
        bool printed;
    };
    // -1 means that the title is to be shown and 0 that it is not. A title of spaces counts as
    // none, the same as an empty one, and a real title stays out when its flag is 0.
    const Case cases[] = {{"Calibration of a DMM", -1, true},
                          {"", -1, false},
                          {"    ", -1, false},
                          {"Calibration of a DMM", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        analysis.report.ReportTitle = QString::fromLatin1(c.title);
        analysis.report.ShowReportTitle = c.show;
        ReportDocument doc;
        // Today's date: the day before the frame or after it, should midnight fall between.
        const QString before = formatDate(QDate::currentDate(), settings.DateFormatString);
        StartReportDocument(session, settings, doc);
        ASSERT_TRUE(PrintReportFrame(analysis, session, settings, doc,
                                     QStringLiteral("Computation Uncertainty")));
        doc.EndDoc();
        // Formatted a second time after the frame is written; together with the date taken before,
        // it covers both sides of midnight.
        const auto date =
            testing::AnyOf(before, formatDate(QDate::currentDate(), settings.DateFormatString));
        EXPECT_EQ(doc.Header(),
                  QStringLiteral("Uncertainty Analysis Report||Computation Uncertainty"));
        EXPECT_EQ(doc.Footer(), QStringLiteral("|Page %d|"));
        const QStringList lines = doc.plainText().split(QLatin1Char('\n'));
        if (c.printed) {
            // Splitting gives one part more than there are line breaks. Title and date end in a
            // break each, which makes three parts; the date alone makes two.
            ASSERT_EQ(lines.size(), 3);
            EXPECT_EQ(lines[0], analysis.report.ReportTitle);
            EXPECT_EQ(doc.placedTexts()[0].font.size, 14);
            EXPECT_THAT(lines[1], date);
        } else {
            ASSERT_EQ(lines.size(), 2);
            EXPECT_THAT(lines[0], date);  // the date line follows the header
        }
    }
    // A title font that cannot be had ends the writer with nothing written.
    analysis.report.ReportTitle = QStringLiteral("Calibration of a DMM");
    analysis.report.ShowReportTitle = -1;
    // Only the title font is broken. The text font in slot 4 is still Arial, so starting the
    // document raises no question and the failure comes from the title.
    settings.ReportFonts[0].name = QStringLiteral("No Such Typeface");
    ReportDocument doc;
    StartReportDocument(session, settings, doc);
    EXPECT_FALSE(PrintReportFrame(analysis, session, settings, doc,
                                  QStringLiteral("Computation Uncertainty")));
    // SetReportFont raises the flag when it fails, yet it is down again after the frame has
    // returned. A caller has to go by the return value to learn that nothing was written.
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_TRUE(doc.isEmpty());
    EXPECT_EQ(ui_->messageTexts().back(), kFontSet);
}

TEST_F(ReportFrameTest, ATableContinuesOnEveryNewPage) {
    ReportDocument doc;
    StartReportDocument(session, settings, doc);
    ASSERT_TRUE(PrintReportFrame(analysis, session, settings, doc, QStringLiteral("Fixture")));
    writeRows(doc, 120);
    doc.EndDoc();
    // At least three pages, so the continuation is seen on more than one page.
    ASSERT_GE(doc.pageCount(), 3);
    for (int page = 2; page <= doc.pageCount(); ++page) {
        SCOPED_TRACE(page);
        const auto texts = onPage(doc, page);
        // Indices up to 7 are read below. A row has three cells: 0 to 2 are the row that ran over,
        // 3 is the heading, 4 to 6 are the header row, and 7 is the number of the next row.
        ASSERT_GE(texts.size(), 8);
        // The row that ran over, then the heading and the header row, then the next row.
        const int ranOver = texts[0].text.toInt();
        // toInt() gives 0 for text that is not a number, so this also fails if a heading comes
        // first on the page.
        EXPECT_GT(ranOver, 0) << texts[0].text.toStdString();
        EXPECT_EQ(texts[3].text, QStringLiteral("Analysis Results: (cont.)"));
        EXPECT_EQ(texts[3].font.size, 12);
        EXPECT_EQ(texts[4].text, QStringLiteral("No."));
        EXPECT_TRUE(texts[4].font.bold);
        // If the row that ran over is 41, the first one below the header must be 42: nothing is
        // lost or repeated at the page break.
        EXPECT_EQ(texts[7].text, QString::number(ranOver + 1));
    }
    const RenderedPdf pdf = renderAndReadPdf(doc, scratch(QStringLiteral("rows.pdf")),
                                             QStringLiteral("continued_table"));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_EQ(pdf.pages, doc.pageCount());
    // The word boundaries keep "Source 1" from being found inside "Source 12". Each of the 120
    // rows must be in the PDF exactly once.
    for (int i = 1; i <= 120; ++i)
        EXPECT_EQ(pdf.text.count(QRegularExpression(QStringLiteral("\\bSource %1\\b").arg(i))), 1)
            << i;
    // The first page has the plain heading and every later page the continued one, hence one less
    // than the pages.
    EXPECT_EQ(pdf.text.count(QStringLiteral("Analysis Results: (cont.)")), doc.pageCount() - 1);
}

TEST_F(ReportFrameTest, LaterPagesTakeTheirTopMarginAndHeader) {
    struct Case {
        qint16 logo;
        bool analysis;
        int firstTop, laterTop;
        bool headerSwitched;
    };
    // The first page starts at 2160 only with both switches on. The top margin of later pages
    // follows the logo switch alone, 1512 with it and 1440 without. The header changes only with
    // both on. At 1440 to the inch these are 1.5, 1.05 and 1 inch.
    const Case cases[] = {{-1, true, 2160, 1512, true},
                          {-1, false, 1440, 1512, false},
                          {0, true, 1440, 1440, false},
                          {0, false, 1440, 1440, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.logo << " " << c.analysis);
        // Both switches have to be set before the document is started, since the top of the first
        // page already depends on them.
        session.PrintPageHeaders = c.logo;
        session.AnalysisReportHeader = c.analysis;
        ReportDocument doc;
        StartReportDocument(session, settings, doc);
        EXPECT_EQ(doc.MarginBottom(), 770);
        EXPECT_EQ(doc.MarginLeft(), 1260);
        EXPECT_EQ(doc.MarginRight(), 1080);
        // Set after the start so that a header of the writer's own is in place when the page
        // turns; it must survive in the three cases that do not switch.
        doc.setHeader(QStringLiteral("Uncertainty Analysis Report||Summary"));
        for (int i = 1; i <= 90; ++i)
            doc.Text(QStringLiteral("Line %1\n").arg(i));
        doc.EndDoc();
        ASSERT_GE(doc.pageCount(), 2);
        EXPECT_EQ(onPage(doc, 1).first().rect.top(), c.firstTop);
        EXPECT_EQ(onPage(doc, 2).first().rect.top(), c.laterTop);
        // Read after the last page, so this is the header the later pages ended up with.
        EXPECT_EQ(doc.Header(), c.headerSwitched ? QStringLiteral("Uncertainty Analysis "
                                                                  "Report||Measurement Process "
                                                                  "Uncertainty")
                                                 : QStringLiteral("Uncertainty Analysis "
                                                                  "Report||Summary"));
    }
}

TEST_F(ReportFrameTest, TheNewPageHandlerContinuesTheWritersTables) {
    // The unit the handler prints in brackets: this entry comes back as "(mV)" in the third header
    // cell of a continued data table.
    session.ReportTable[23][1] = QStringLiteral("mV");
    setContinuedColumnHeading([] { return QStringLiteral("Deviation"); });
    // Round 0 continues the comments on root variables, round 1 a table of data. One flag is
    // raised in each round, and it decides which heading the new page gets.
    for (int which = 0; which < 2; ++which) {
        SCOPED_TRACE(which);
        ReportDocument doc;
        StartReportDocument(session, settings, doc);
        (which == 0 ? session.RootCommentsContinued : session.TableContinued) = -1;
        session.ContinuedTableHeader = QStringLiteral("Sample Data (cont.)\n");
        // Written with plain Table calls and no ContinuedTable, so any heading on a later page
        // comes from the new-page handler.
        for (int i = 1; i <= 140; ++i)
            doc.Table(QStringLiteral("^770|>1440;%1|%2;").arg(i).arg(i * 0.1));
        // Both flags are lowered, so the next round starts with only its own one raised.
        session.RootCommentsContinued = session.TableContinued = 0;
        doc.EndDoc();
        ASSERT_GE(doc.pageCount(), 3);
        const QString heading = which == 0 ? QStringLiteral("Root Variables Comments (cont.):")
                                           : QStringLiteral("Sample Data (cont.)");
        // Counts the heading page by page: none on the first, where the table starts, and exactly
        // one on each page after it. A handler that ran twice would show as 2.
        for (int page = 1; page <= doc.pageCount(); ++page) {
            int headings = 0;
            for (const auto& p : onPage(doc, page))
                headings += p.text == heading;
            EXPECT_EQ(headings, page == 1 ? 0 : 1) << page;
        }
        const auto second = onPage(doc, 2);
        EXPECT_EQ(second[0].text, heading);
        // 1440 * 1.1 is 1584, with one unit allowed for rounding.
        EXPECT_NEAR(second[0].rect.top(), 1440 * 1.1, 1);
        if (which == 1) {
            EXPECT_EQ(second[1].text, QStringLiteral("No."));
            EXPECT_EQ(second[2].text, QStringLiteral("Deviation"));
            EXPECT_EQ(second[3].text, QStringLiteral("(mV)"));
        } else {
            EXPECT_EQ(second[3].text, QStringLiteral("Comment"));
        }
    }
    // The heading callback is kept outside the fixture, so it is removed before other tests run.
    setContinuedColumnHeading({});
}

TEST_F(ReportFrameTest, AnUnusableTextFontAsksOnceAndFallsBackToArial) {
    struct Case {
        const char* what;
        MsgAnswer answer;
        const char* titleFont;
        int optionsOpened;
    };
    // Both cases end in the same two messages by different ways. Cancel goes straight to Arial
    // although the title font is usable. OK opens the options once, finds the title font still
    // unusable and falls back without asking again.
    const Case cases[] = {
        {"cancelled", MsgAnswer::Cancel, "Arial", 0},
        // The options dialog gave no usable font: no second question.
        {"no font chosen", MsgAnswer::OK, "No Such Typeface", 1},
    };
    // Takes the place of the options dialog and counts how often it is opened; it chooses no font.
    SeamSpy options(setOptionsDialog);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui_->prompts.clear();
        options.opened = 0;
        ui_->answers = {c.answer};
        // Broken again in each round, because the fallback of the round before has put Arial into
        // this slot.
        settings.ReportFonts[4].name = QStringLiteral("No Such Typeface");
        settings.ReportFonts[0].name = QString::fromLatin1(c.titleFont);
        session.CallerScreen = QStringLiteral("MainScreen");
        ReportDocument doc;
        // Starting a document is what checks the text font and brings up the question.
        StartReportDocument(session, settings, doc);
        EXPECT_EQ(ui_->messageTexts(), (std::vector<QString>{kAskFont, kNoFont}));
        EXPECT_EQ(options.opened, c.optionsOpened);
        EXPECT_EQ(ui_->prompts[0].title, QStringLiteral("Select Screen/Printer Font"));
        EXPECT_EQ(ui_->prompts[0].buttons, MsgButtons::OKCancel);
        EXPECT_EQ(settings.ReportFonts[4].name, QStringLiteral("Arial"));
        // The name of the calling screen must read as before, also in the case where the options
        // were opened on the way.
        EXPECT_EQ(session.CallerScreen, QStringLiteral("MainScreen"));
        EXPECT_FALSE(session.ErrorFlag);
    }
    // A usable title font chosen in the options becomes the text font.
    ui_->prompts.clear();
    ui_->answers = {MsgAnswer::OK};
    settings.ReportFonts[4].name = QStringLiteral("No Such Typeface");
    settings.ReportFonts[0].name = QStringLiteral("Arial");
    // Emptied first, so the Arial found afterwards can only have been put there by this call.
    settings.ReportTextFont.clear();
    EXPECT_TRUE(AskForScalableFont(session, settings));
    EXPECT_EQ(settings.ReportTextFont, QStringLiteral("Arial"));
}

TEST_F(ReportFrameTest, ARichTextDocumentFlowsOverItsPages) {
    // Rich text gives font sizes in half points, so \fs24 is 12 points. The size matters, because
    // the test expects exactly three pages.
    QString rtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ");
    for (int i = 1; i <= 56; ++i)
        rtf += QStringLiteral(
                   "{\\b Paragraph %1} is bold, {\\i and this part italic}, and the "
                   "rest plain text that runs on over the line to fill the page.\\par ")
                   .arg(i);
    rtf += QLatin1Char('}');
    session.PrintText = rtf;
    // Portrait on paper of 12240 by 15840 units, which is 8.5 by 11 inches; the checks on the
    // right and bottom edges rest on these two numbers.
    settings.PageOrientation = 0;
    settings.PaperSizeCode = 1;
    settings.PageMargins = {1800, 1440, 2000, 1500};  // left, right, top, bottom
    ReportDocument doc;
    PrintRichTextDocument(session, settings, doc);
    EXPECT_EQ(doc.MarginBottom(), 1500);
    EXPECT_EQ(doc.MarginLeft(), 1800);
    EXPECT_EQ(doc.MarginRight(), 1440);
    EXPECT_EQ(doc.MarginTop(), 2000);
    EXPECT_EQ(doc.pageCount(), 3);
    // Ink only inside the margins.
    for (int page = 0; page < doc.pageCount(); ++page) {
        // At 96 dots to the inch one pixel is 1440 / 96 = 15 units, which is why the margins are
        // divided by 15 below. pageImage counts pages from 0.
        const QImage image = doc.pageImage(page, 96);
        // The bounds start inside out, so the first dark pixel sets all four. A blank page leaves
        // left at the image width and fails the check on the left edge.
        int left = image.width(), top = image.height(), right = 0, bottom = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 160) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        SCOPED_TRACE(page);
        // In pixels: the left margin of 1800 is 120, and ink must begin between 119 and 124. The
        // right limit is 10800 / 15 = 720, the top 2000 / 15 = 133 less one for rounding, the
        // bottom 14340 / 15 = 956.
        EXPECT_GE(left, 1800 / 15 - 1);
        EXPECT_LE(left, 1800 / 15 + 4);
        EXPECT_LE(right, (12240 - 1440) / 15);
        EXPECT_GE(top, 2000 / 15 - 1);
        EXPECT_LE(bottom, (15840 - 1500) / 15);
    }
    const RenderedPdf pdf =
        renderAndReadPdf(doc, scratch(QStringLiteral("notes.pdf")), QStringLiteral("rich_text"));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_EQ(pdf.pages, 3);
    // Each search starts where the last paragraph was found, so the paragraphs must come in order
    // across the pages. One that is missing gives -1 and fails. The space after the number keeps
    // "Paragraph 1 " from matching "Paragraph 10".
    qsizetype at = 0;
    for (int i = 1; i <= 56; ++i) {
        const qsizetype next = pdf.text.indexOf(QStringLiteral("Paragraph %1 ").arg(i), at);
        ASSERT_GE(next, at) << i;
        at = next;
    }
}

// A report of three pages with every font kind, a continued table and a picture.
void writeFixtureReport(Analysis& analysis, Session& session, Settings& settings,
                        ReportDocument& doc) {
    // The document is left open: callers add their table rows and call EndDoc themselves. A failed
    // assertion here ends this function and not the calling test.
    StartReportDocument(session, settings, doc);
    ASSERT_TRUE(
        PrintReportFrame(analysis, session, settings, doc, QStringLiteral("Fixture Report")));
    for (int kind = 1; kind <= 8; ++kind) {
        SetReportFont(session, settings, doc, kind);
        doc.Text(QStringLiteral("Font kind %1 text\n").arg(kind));
    }
    // Back to the body text font, since the loop above ends with the smallest label kind.
    SetReportFont(session, settings, doc, 5);
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        // The painter has a block of its own because it must have finished with the image before
        // the image is handed to the document.
        QPainter p(&picture);
        p.setPen(QPen(Qt::darkBlue, 6));
        p.drawEllipse(QRect(20, 20, 260, 110));
    }
    // The corners are set before Picture is called. 4320 by 2160 keeps the two-to-one shape of the
    // 300 by 150 image, so it is not distorted.
    doc.setX1(doc.MarginLeft());
    doc.setY1(doc.CurrentY());
    doc.setX2(doc.MarginLeft() + 4320);
    doc.setY2(doc.CurrentY() + 2160);
    doc.Picture(picture);
    // Moves the text position past the picture by hand: its height of 2160 and 144 more as a gap.
    doc.setCurrentY(doc.CurrentY() + 2304);
    doc.setTableBorder(0);
}

TEST_F(ReportFrameTest, AFixtureReportReadsBackFromThePdf) {
    analysis.report.ReportTitle = QStringLiteral("Calibration of a DMM");
    analysis.report.ShowReportTitle = -1;
    ReportDocument doc;
    writeFixtureReport(analysis, session, settings, doc);
    writeRows(doc, 110);
    doc.EndDoc();
    EXPECT_TRUE(doc.problems().isEmpty()) << doc.problems().join('\n').toStdString();
    const RenderedPdf pdf = renderAndReadPdf(doc, scratch(QStringLiteral("fixture.pdf")),
                                             QStringLiteral("fixture_report"));
    ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
    EXPECT_EQ(pdf.pages, 3);
    EXPECT_EQ(doc.pageCount(), 3);
    EXPECT_TRUE(pdf.text.contains(QStringLiteral("Calibration of a DMM")));
    for (int kind = 1; kind <= 8; ++kind)
        EXPECT_TRUE(pdf.text.contains(QStringLiteral("Font kind %1 text").arg(kind))) << kind;
    // The footer is "|Page %d|", so finding these numbers shows that it was filled in for the
    // three pages.
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(pdf.text.contains(QStringLiteral("Page %1").arg(p))) << p;
    // 110 is the last row, so finding it once shows that the table was written to its end.
    EXPECT_EQ(pdf.text.count(QStringLiteral("Source 110")), 1);
    // The table starts on page 1 and is continued on pages 2 and 3.
    EXPECT_EQ(pdf.text.count(QStringLiteral("(cont.)")), 2);
}

// Takes over the fixture unchanged; the class gives the tests of the window a suite name of their
// own.
class PrintPreviewWindowTest : public ReportFrameTest {};

TEST_F(PrintPreviewWindowTest, TheWindowShowsCopiesAndOffersItsMenus) {
    analysis.report.ReportTitle = QStringLiteral("Calibration of a DMM");
    analysis.report.ShowReportTitle = -1;
    session.ReportKind = QStringLiteral("Analysis");
    ReportDocument doc;
    writeFixtureReport(analysis, session, settings, doc);
    writeRows(doc, 110);
    doc.EndDoc();
    // Put there before the window is built, because laying out the report is what must not touch
    // it.
    QApplication::clipboard()->setText(QStringLiteral("the user's own clipboard"));
    PrintSS window(PrintSS::partsOf({analysis, session, settings}),
                   PrintSS::hostOver({analysis, session, settings}), doc);
    EXPECT_EQ(window.objectName(), QStringLiteral("Print_SS"));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Print Preview"));
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    // Looked at on a screen of 1280 by 800.
    window.setWindowState(Qt::WindowNoState);
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();
    // Laying out the report leaves the clipboard alone.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the user's own clipboard"));

    auto* bar = window.findChild<QMenuBar*>();
    ASSERT_TRUE(bar);
    QStringList captions;
    for (QAction* a : bar->actions())
        captions << a->text();
    EXPECT_EQ(captions, (QStringList{"&Close", "Cop&y", "&Export to File", "&Run"}));
    auto* run = window.findChild<QMenu*>(QStringLiteral("mnu_Run"));
    ASSERT_TRUE(run);
    // Separators are written as "-", so their place in the menu is checked along with the
    // captions.
    QStringList runs;
    for (QAction* a : run->actions())
        runs << (a->isSeparator() ? QStringLiteral("-") : a->text());
    EXPECT_EQ(runs, (QStringList{"&External Application", "&Spreadsheet", "&Calculator", "-",
                                 "Run &Options"}));
    auto* exports = window.findChild<QMenu*>(QStringLiteral("mnu_Export"));
    ASSERT_TRUE(exports);
    EXPECT_EQ(exports->actions().size(), 2);

    // A page at 100 %, from its top-left corner, without a horizontal scroll bar.
    window.showPage(2);
    QApplication::processEvents();
    // showPage and currentPage count from 1, while pageImage counts from 0; the copied page 2 is
    // therefore compared with pageImage(1, 150) below.
    EXPECT_EQ(window.currentPage(), 2);
    for (auto* area : window.findChildren<QAbstractScrollArea*>())
        EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("PageLabel"))->text(),
              QStringLiteral("Page 2 of 3"));
    saveScreenshot(window.grab().toImage(), QStringLiteral("print_preview_window.png"));

    // Copy puts the page shown on the clipboard as a picture.
    window.findChild<QAction*>(QStringLiteral("mnu_Copy"))->trigger();
    const QImage copied = QApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // Converted first, because the clipboard may hand the picture back in another pixel format and
    // images of different formats do not compare equal.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), doc.pageImage(1, 150));

    // Run Options leaves the caller as it was; a cancelled export says nothing.
    session.CallerScreen = QStringLiteral("MainScreen");
    ui_->prompts.clear();
    SeamSpy options(setOptionsDialog);
    // The number is the position in the Run menu counted from 0 with the separator included, which
    // makes Run Options number 4.
    window.findChild<QAction*>(QStringLiteral("mnu_Run_Option_4"))->trigger();
    EXPECT_EQ(options.opened, 1);
    EXPECT_EQ(session.CallerScreen, QStringLiteral("MainScreen"));
    // No file answer has been queued, so both exports meet a cancelled file dialog.
    window.findChild<QAction*>(QStringLiteral("mnu_Export_Action_0"))->trigger();
    window.findChild<QAction*>(QStringLiteral("mnu_Export_Action_1"))->trigger();
    EXPECT_TRUE(ui_->messageTexts().empty());
}

TEST_F(PrintPreviewWindowTest, AGuideTopicHasNoCopyAndNoExport) {
    // The kind is set before the window is built, as it decides which menus are shown.
    session.ReportKind = QStringLiteral("Guide");
    session.PrintText = QStringLiteral("{\\rtf1 A topic of the Analysis Guide.\\par}");
    ReportDocument doc;
    PrintRichTextDocument(session, settings, doc);
    PrintSS window(PrintSS::partsOf({analysis, session, settings}),
                   PrintSS::hostOver({analysis, session, settings}), doc);
    // Copy and Export still exist as objects and are merely hidden, so findChild finds them. Code
    // that looks them up by name works for a guide topic too.
    EXPECT_FALSE(window.findChild<QAction*>(QStringLiteral("mnu_Copy"))->isVisible());
    EXPECT_FALSE(window.findChild<QMenu*>(QStringLiteral("mnu_Export"))->menuAction()->isVisible());
    EXPECT_TRUE(window.findChild<QMenu*>(QStringLiteral("mnu_Run"))->menuAction()->isVisible());
}

}  // namespace
