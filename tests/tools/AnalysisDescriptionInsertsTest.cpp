// The description's inserts: a report through the report options' Select,
// the Ordane definition of either parameter, a picture and a text file.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QMimeData>
#include <QScrollBar>

#include "app/Startup.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ReportItemsFixture.h"
#include "reports/ReportOptions.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "support/ServicesUnderTest.h"
#include "support/StateComparison.h"
#include "support/TestSeparators.h"
#include "tools/AnalysisDescriptionFixture.h"
#include "ui/SharedResources.h"

namespace {

// The insert tests start from a selection and from two Ordane definitions that can be told apart
// in the inserted text.
class DescriptionInsertsTest : public DescriptionTest {
protected:
    void TearDown() override {
        // The receiver and the shared resources are let go before the base class destroys the
        // screen and clears its own handlers.
        setReportInsertionReceiver({});
        SharedResources::unload();
        DescriptionTest::TearDown();
    }
    // "Before after" with "after" selected.
    form_Description& openWithSelection() {
        analysis.notes.AnalysisDescription = arialRtf("Before after");
        form_Description& s = open();
        // "Before " is 7 characters long, so 7 to 12 covers the word up to the end of the text.
        selectChars(s.txt_Notes, 7, 12);
        return s;
    }
    void defineOrdane() {
        // The equations sit at index 1 and 2, with an empty entry at 0. The subject and meter sets
        // use different variables and factors, so the inserted text shows which of them was
        // printed.
        analysis.records.SUOrdaneLimitEquations = {QString(),
                                                   QStringLiteral("L2 = 0.125 * SubjectSpan"),
                                                   QStringLiteral("L1 = -0.125 * SubjectSpan")};
        analysis.records.MTEOrdaneLimitEquations = {QString(),
                                                    QStringLiteral("L2 = 0.004 * MeterSpan"),
                                                    QStringLiteral("L1 = -0.004 * MeterSpan")};
        analysis.records.SUParameter.ParameterName = QStringLiteral("Subject DC Voltage");
        analysis.records.MTEParameter.ParameterName = QStringLiteral("Meter DC Voltage");
    }
};

}  // namespace

TEST_F(DescriptionInsertsTest, SelectPutsTheReportAtTheSelectionsStartAndKeepsTheSelection) {
    settings.ThousandsSeparator = QStringLiteral(",");
    settings.DecimalSeparator = QStringLiteral(".");
    // Applies the separators just set, before any number of the report is formatted.
    useNumberSeparatorsOf(settings);
    loadReportWords(settings);
    fillEveryReportItem(analysis, session);
    form_Description& s = openWithSelection();
    // The options window is modal, so its handler is in place before InsertSelectedReport opens
    // it. The title serves as a marker to look for in the description afterwards.
    ModalWindowDriver<PrintOpt> driver([this](PrintOpt* d) {
        d->ReportTitleBox->setText(QStringLiteral("Inserted Report Title"));
        d->chkInclude[0]->click();
        d->ss->setCheckValue(1, 1, true);
        d->mnu_Select_Click();
    });
    s.InsertSelectedReport();
    EXPECT_EQ(driver.seen, 1);
    const QString text = s.txt_Notes->toPlainText();
    const qsizetype at = text.indexOf("Inserted Report Title");
    // 7 is the length of "Before ", the earliest place the report can start.
    ASSERT_GE(at, 7) << text.left(400).toStdString() << texts().join("|").toStdString();
    EXPECT_TRUE(text.startsWith("Before "));
    EXPECT_TRUE(text.endsWith("after"));
    // The last 5 characters are "after". The title standing in front of them shows that the report
    // was put before the selection and did not replace it.
    EXPECT_LT(at, text.size() - 5);
    EXPECT_TRUE(session.DescriptionScreen.DescriptionEdited);
    // Nothing was written into Temp, and the analysis's report options are as they were.
    EXPECT_TRUE(QDir(settings.HomeFolder + "/Temp").isEmpty());
    // The title typed into the options window was for this one report and must not end up in the
    // analysis.
    EXPECT_TRUE(analysis.report.ReportTitle.isEmpty());
}

TEST_F(DescriptionInsertsTest, CancelInsertsNothingEvenOverAnOldTemporaryReport) {
    // A file left under this name must not be taken for the result of a cancelled window.
    write("home/Temp/tempReportFile.rtf", arialRtf("stale report of an earlier run").toLatin1());
    form_Description& s = openWithSelection();
    ModalWindowDriver<PrintOpt> driver([this](PrintOpt* d) { d->mnu_Exit_Click(1); });
    s.InsertSelectedReport();
    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(s.txt_Notes->toPlainText(), "Before after");
    // Opening the screen and selecting text do not count as edits either.
    EXPECT_FALSE(session.DescriptionScreen.DescriptionEdited);
}

TEST_F(DescriptionInsertsTest, SelectWithoutTheDescriptionInFrontSaysItCannotTakeTheReport) {
    {
        // A screen is opened and destroyed first, so anything it had registered to receive reports
        // would be out of date by now. The message shows that Select does not call it.
        open();
        screen_.reset();
    }
    // The session names the description as the current screen although none exists, so that value
    // alone must not be enough to insert.
    session.CurrentScreen = Screen::AnalysisDescription;
    PrintOpt d(PrintOpt::partsOf({analysis, session, settings}),
               PrintOpt::hostOver({analysis, session, settings},
                                  servicesOver({analysis, session, settings})),
               nullptr);
    d.mnu_Select_Click();
    EXPECT_EQ(texts(), QStringList{"The analysis description cannot take a report yet."});
}

TEST_F(DescriptionInsertsTest, OrdaneInsertsPrintTheStoredDefinitionAndChangeNothing) {
    defineOrdane();
    // The subject parameter's set is the one last edited.
    session.OrdaneLimitEquations = analysis.records.SUOrdaneLimitEquations;
    session.ActiveParameterIndex = 0;
    // A marker for the parameter under edit. It must still be there after both inserts.
    session.TemplateParameter.ParameterName = QStringLiteral("being edited");
    form_Description& s = openWithSelection();
    EXPECT_TRUE(s.mnu_Insert_Action[3]->isEnabled());
    EXPECT_TRUE(s.mnu_Insert_Action[4]->isEnabled());
    const Analysis analysisBefore = analysis;
    const Session sessionBefore = session;
    // Asks for the meter's definition while the working equations are the subject's, so the right
    // text can only come from the stored records.
    s.mnu_Insert_Action_Click(4);
    const QString text = s.txt_Notes->toPlainText();
    EXPECT_TRUE(text.contains("0.004 * MeterSpan")) << text.toStdString();
    EXPECT_FALSE(text.contains("SubjectSpan"));
    EXPECT_TRUE(text.startsWith("Before "));
    EXPECT_TRUE(text.endsWith("after"));
    EXPECT_EQ(differingAnalysisValues(analysisBefore, analysis), QStringList{});
    QStringList changed = differingSessionValues(sessionBefore, session);
    // removeAll does nothing when the name is missing, so these two may change but need not. Any
    // other session value that differs fails the check.
    changed.removeAll("DescriptionScreen");  // the screen's own selection and flags
    changed.removeAll("CurrentReportName");
    EXPECT_EQ(changed, QStringList{});
    s.mnu_Insert_Action_Click(3);
    // The second report joins the first, so only the presence of the subject's equation is checked
    // here.
    EXPECT_TRUE(s.txt_Notes->toPlainText().contains("0.125 * SubjectSpan"));
    EXPECT_EQ(session.ActiveParameterIndex, 0);
    EXPECT_EQ(session.TemplateParameter.ParameterName, "being edited");
}

TEST_F(DescriptionInsertsTest, WithoutOrdaneEquationsItsInsertsAreOff) {
    form_Description& s = open();
    EXPECT_FALSE(s.mnu_Insert_Action[3]->isEnabled());
    EXPECT_FALSE(s.mnu_Insert_Action[4]->isEnabled());
}

TEST_F(DescriptionInsertsTest, APictureAndATextFileGoInAtTheCaretAndTheClipboardStays) {
    // Serves as a witness: an insert that went by way of the clipboard would overwrite this text.
    QApplication::clipboard()->setText(QStringLiteral("the user's clipboard"));
    analysis.notes.AnalysisDescription = arialRtf("ab");
    form_Description& s = open();
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    const QString picture = write("dot.png", png);
    // Equal positions put the caret between "a" and "b" with nothing selected.
    selectChars(s.txt_Notes, 1, 1);
    ui_->fileAnswers.push_back(picture);
    s.mnu_Insert_Action_Click(0);
    ASSERT_EQ(ui_->fileRequests.size(), 1u);
    // A picture takes up one character in the text, so position 2 below is the place right after
    // it.
    EXPECT_EQ(s.txt_Notes->toPlainText(), QString("a") + QChar(kRtfEmbeddedChar) + "b");
    EXPECT_TRUE(isRtfText(s.txt_Notes->TextRTF()));
    EXPECT_TRUE(s.txt_Notes->TextRTF().contains("\\pngblip"));
    const QString file = write("lines.txt", "first line\r\nsecond line");
    selectChars(s.txt_Notes, 2, 2);
    ui_->fileAnswers.push_back(file);
    s.mnu_Insert_Action_Click(5);
    // CR LF becomes a single break, and none is added at the end: the "b" follows "second line"
    // directly.
    EXPECT_EQ(s.txt_Notes->toPlainText(),
              QString("a") + QChar(kRtfEmbeddedChar) + "first line\nsecond lineb");
    // A file that is no text is told and inserts nothing.
    const QString before = s.txt_Notes->toPlainText();
    s.InsertTextFile(write("binary.txt", QByteArray("\x00\x01\x02", 3)));
    // The prompts were not cleared before, so this one title also shows that the two good inserts
    // gave no message.
    EXPECT_EQ(titles(), QStringList{"Insert Text File"});
    EXPECT_EQ(s.txt_Notes->toPlainText(), before);
    EXPECT_EQ(QApplication::clipboard()->text(), "the user's clipboard");
}

TEST_F(DescriptionInsertsTest, ScreenshotWithAReportInserted) {
    defineOrdane();
    settings.ShowNotesList = true;
    form_Description& s = open();
    s.mnu_Insert_Action_Click(4);
    s.show();
    // Lets pending layout and paint events run, so the picture is taken of the finished window.
    QCoreApplication::processEvents();
    const QImage shot = s.grab().toImage();
    expectShowsWindow(s, shot);
    // The inserted report has to fit the width of the text box in a window 1280 pixels wide.
    EXPECT_FALSE(s.txt_Notes->horizontalScrollBar()->isVisible());
    saveScreenshot(shot, "description_with_report.png");
}
