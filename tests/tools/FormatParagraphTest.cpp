// The formatting dialog form_Paragraph in its four modes, and what it computes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

#include "platform/Rtf.h"
#include "platform/ui/PrintPreview.h"
#include "platform/ui/RichTextBox.h"
#include "reports/PrintPreviewWindow.h"
#include "support/Screenshots.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "tools/FormatParagraphDialog.h"
#include "tools/FormatParagraphLogic.h"

namespace {

// Opens the formatting dialog on a text box held by the fixture, works its fields and click
// handlers directly, and checks what reaches the box, the settings and the session. The fixture
// fills that box with two paragraphs and selects them; open() then puts the mode into the session
// before it builds the dialog from it. The tests pass 0, 2, 4 or 6 to the exit handler to accept
// and the odd number after each to leave. Refusals are read from the prompts that the test
// environment records.
class FormatParagraphTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        session.PageSetup.marginUnits = 0;
        session.PageSetup.customWidth.clear();
        session.PageSetup.customLength.clear();
        settings.PageOrientation = 0;
        settings.PaperSizeCode = 1;
        settings.PageMargins = {1440, 1440, 1440, 1440};
        box.setTextRTF(text());
        selectAll();
        target_ = &box;
    }
    void TearDown() override {
        // The paper filter is set through a free function and belongs to no dialog, so one
        // installed by the page setup test is taken out here and cannot shrink the paper list in a
        // later test.
        setPaperSizeSupport({});
        ShellTest::TearDown();
    }
    static QString text() {
        RtfDocument d;
        RtfCharFormat f;
        f.font = "Arial";
        f.size = 10;
        d.appendText("first paragraph\nsecond paragraph", f);
        // The line break made two paragraphs, so index 1 exists here. Their alignments differ,
        // which leaves the selection without a common alignment, while equal tabs on both let
        // SelTabs report one list.
        d.paragraphs[1].alignment = RtfAlignment::Center;
        d.paragraphs[0].tabs = d.paragraphs[1].tabs = {1440, 2880};
        return writeRtf(d);
    }
    void selectAll() {
        QTextCursor c(box.document());
        c.select(QTextCursor::Document);
        box.setTextCursor(c);
    }
    std::unique_ptr<form_Paragraph> open(const QString& mode) {
        session.FormatDialogMode = mode;
        return std::make_unique<form_Paragraph>(
            form_Paragraph::partsOf(target_, session, settings));
    }
    static QStringList listed(const form_Paragraph& d) {
        QStringList out;
        for (int i = 0; i < d.Lst_Tabs->count(); ++i)
            out << d.Lst_Tabs->item(i)->text();
        return out;
    }
    RtfDocument document() const { return rtfDocumentOf(*box.document()); }

    RichTextBox box;
    QPointer<QObject> target_;
};

// A picture as a word processor sizes it: 2646 x 1323 pixels shown 1500 x 750 twips.
const QString kPictureRtf = QStringLiteral(
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 see "
    "{\\pict\\pngblip\\picw2646\\pich1323\\picwgoal1500\\pichgoal750 89504e470d0a1a0a}"
    " here\\par}");

}  // namespace

TEST(FormatParagraphLogicTest, NumbersUnitsAndLists) {
    // Unit 1 is centimetres and unit 0 inches. Indents count 567 twips to a centimetre, so 2.54
    // gives 1440.18, rounded to 1440; 1.5 inches gives 1.5 x 1440 = 2160.
    EXPECT_EQ(indentTwips(2.54, 1), std::lround(2.54 * 567));
    EXPECT_EQ(indentTwips(1.5, 0), 2160);
    EXPECT_EQ(marginTwips(2.54, 1), 1440);
    EXPECT_EQ(marginText(1440, 1), "2.54");
    EXPECT_EQ(marginText(567, 1), "1");  // 567 twips stored for 1 cm still shows 1
    EXPECT_EQ(marginText(0, 0), "");
    EXPECT_EQ(marginText(1080, 0), "0.75");
    EXPECT_EQ(convertTabList({"1.00", "0.50"}, 1), QStringList({"2.54", "1.27"}));
    EXPECT_EQ(convertTabList({"2.54"}, 0), QStringList{"1.00"});
    EXPECT_TRUE(isTabListed({"1.50"}, "1.50"));
    // The comparison is on text, not value: 1.50cm still matches the entry 1.50, but 1.5 does not,
    // so a position needs its two decimals before it is looked up.
    EXPECT_TRUE(isTabListed({"1.50"}, "1.50cm"));
    EXPECT_FALSE(isTabListed({"1.50"}, "1.5"));
    EXPECT_EQ(tabStopsOf({"1.00", "2.54"}, 1), (QList<int>{567, 1440}));
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // A leading number counts, and a percent, inch or cm sign after it is passed over. Blank text
    // is zero, while text that does not start with a number, or a number too large for a double,
    // gives no value, which keeps it apart from a typed 0.
    for (const Case& c : std::vector<Case>{{"75", 75},
                                           {"75%", 75},
                                           {"75 %", 75},
                                           {"1.5cm", 1.5},
                                           {"2.00\"", 2},
                                           {"", 0},
                                           {"  ", 0},
                                           {"-1", -1},
                                           {".5", 0.5},
                                           {"abc", std::nullopt},
                                           {"x1", std::nullopt},
                                           {"1e999", std::nullopt}}) {
        EXPECT_EQ(dialogNumber(c.text), c.value) << c.text;
    }
    // The predicate answers for a paper code; 256 is the custom entry and 5 is Legal. With both
    // left out five papers remain, so code 9 sits at index 4 and the absent code 5 falls back to
    // index 0.
    const QList<PaperEntry> noCustom =
        paperEntries([](int code) { return code != 256 && code != 5; }, "8", "10");
    QList<int> codes;
    for (const PaperEntry& e : noCustom)
        codes << e.code;
    EXPECT_EQ(codes, (QList<int>{1, 3, 7, 8, 9}));
    EXPECT_EQ(paperIndexFor(noCustom, 5), 0);
    EXPECT_EQ(paperIndexFor(noCustom, 9), 4);
    EXPECT_EQ(paperEntries({}, "8", "10").last().text, "Custom, 8 x 10");
    EXPECT_EQ(paperEntries({}, "", "10").last().text, "Custom");
}

TEST_F(FormatParagraphTest, ParagraphSetsIndentsAndAlignmentOnlyOnOK) {
    auto d = open("Paragraph");
    EXPECT_EQ(d->windowTitle(), "Paragraph");
    // Mixed alignments: no entry, and nothing changes on opening or Cancel.
    EXPECT_EQ(d->cbo_Alignment->currentIndex(), -1);
    d->cmd_ParaExit_Click(1);
    EXPECT_EQ(box.SelAlignment(), std::nullopt);

    d = open("Paragraph");
    EXPECT_EQ(d->txt_Indentation[0]->text(), "0.00");
    // In centimetres, 2.54 becomes 1440 twips and 1 becomes 567. Field 0 goes to the indent and
    // field 2 to the hanging indent.
    d->opt_IndentUnits[1]->setChecked(true);
    d->txt_Indentation[0]->setText("2.54");
    d->txt_Indentation[2]->setText("1");
    d->cmd_ParaExit_Click(0);
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(box.SelIndent(), std::lround(2.54 * 567));
    EXPECT_EQ(box.SelHangingIndent(), 567);
    EXPECT_EQ(box.SelAlignment(), std::nullopt);  // still each paragraph's own

    d = open("Paragraph");
    EXPECT_EQ(d->txt_Indentation[0]->text(), "1.00");  // inches
    d->cbo_Alignment->setCurrentIndex(1);
    d->cmd_ParaExit_Click(0);
    EXPECT_EQ(box.SelAlignment(), 1);
}

TEST_F(FormatParagraphTest, BadNumbersAreRefusedAndNothingIsApplied) {
    const RtfDocument before = document();
    struct Case {
        const char* mode;
        std::function<void(form_Paragraph&)> enter;
        // The number of the accepting button, or -1 when the refusal comes from the edit itself
        // and no button is to be pressed.
        int ok;
    };
    const std::vector<Case> cases = {
        {"Paragraph", [](form_Paragraph& d) { d.txt_Indentation[0]->setText("-1"); }, 0},
        {"Paragraph", [](form_Paragraph& d) { d.txt_Indentation[1]->setText("abc"); }, 0},
        {"Paragraph", [](form_Paragraph& d) { d.txt_Indentation[2]->setText("-0.5"); }, 0},
        // Beyond any page: no indent or stop of that size can be laid out.
        {"Paragraph", [](form_Paragraph& d) { d.txt_Indentation[0]->setText("1e20"); }, 0},
        {"Paragraph", [](form_Paragraph& d) { d.txt_Indentation[1]->setText("1e9"); }, 0},
        {"Paragraph", [](form_Paragraph& d) { d.txt_Indentation[2]->setText("23"); }, 0},
        {"Paragraph", [](form_Paragraph& d) { d.txt_Indentation[0]->setText("1e309"); }, 0},
        {"Paragraph", [](form_Paragraph& d) { d.txt_Indentation[0]->setText("nan"); }, 0},
        {"PageSetup", [](form_Paragraph& d) { d.txt_Margin[1]->setText("-1e309"); }, 4},
        {"PageSetup", [](form_Paragraph& d) { d.txt_Margin[2]->setText("-1"); }, 4},
        {"PageSetup", [](form_Paragraph& d) { d.txt_Margin[0]->setText("one"); }, 4},
        {"Tabs",
         [](form_Paragraph& d) {
             // The list is emptied first, so a count of 0 proves that neither position got in.
             // Both attempts prompt, which is why the Tabs cases expect two messages.
             d.cmd_ClearTabs_Click();
             d.txt_TabPosition->setText("-2");
             d.cmd_TabAction_Click(0);
             d.txt_TabPosition->setText("x");
             d.cmd_TabAction_Click(0);
             EXPECT_EQ(d.Lst_Tabs->count(), 0);
         },
         -1},
        {"Tabs",
         [](form_Paragraph& d) {
             d.cmd_ClearTabs_Click();
             d.txt_TabPosition->setText("1e20");
             d.cmd_TabAction_Click(0);
             EXPECT_EQ(d.txt_TabPosition->text(), "1e20");
             d.txt_TabPosition->setText("1e309");
             d.cmd_TabAction_Click(0);
             EXPECT_EQ(d.Lst_Tabs->count(), 0);
         },
         -1},
        {"PictureSize",
         [](form_Paragraph& d) {
             d.txt_Scale[0]->setText("q");
             // setText does not emit textEdited, so the signal is sent by hand to pass for typing.
             // Leaving the field with q in it prompts and puts back 100 %.
             emit d.txt_Scale[0]->textEdited("q");
             d.txt_Scale_LostFocus(0);
             EXPECT_EQ(d.txt_Scale[0]->text(), "100 %");
         },
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ui_->prompts.clear();
        auto d = open(c.mode);
        c.enter(*d);
        if (c.ok >= 0)
            d->cmd_ParaExit_Click(c.ok);
        EXPECT_EQ(ui_->prompts.size(), c.mode == QLatin1String("Tabs") ? 2u : 1u);
        EXPECT_NE(d->result(), QDialog::Accepted);
        EXPECT_EQ(document(), before);
        EXPECT_EQ(settings.PageMargins, (PageMarginArray{1440, 1440, 1440, 1440}));
    }
}

TEST_F(FormatParagraphTest, TabsListConvertSetApplyAndCancel) {
    auto d = open("Tabs");
    EXPECT_EQ(listed(*d), QStringList({"1.00", "2.00"}));
    EXPECT_EQ(d->txt_TabPosition->text(), "1.00");
    d->opt_TabUnits[1]->setChecked(true);
    // setChecked emits no clicked signal, so the handler is called directly. It converts the
    // listed positions: 1.00 x 2.54 = 2.54 and 2.00 x 2.54 = 5.08.
    d->opt_TabUnits_Click(1);
    EXPECT_EQ(listed(*d), QStringList({"2.54", "5.08"}));
    d->opt_TabUnits_Click(1);  // already centimetres: nothing converts
    EXPECT_EQ(listed(*d), QStringList({"2.54", "5.08"}));
    d->opt_TabUnits[0]->setChecked(true);
    d->opt_TabUnits_Click(0);
    EXPECT_EQ(listed(*d), QStringList({"1.00", "2.00"}));
    d->txt_TabPosition->setText("2");
    d->cmd_TabAction_Click(0);
    EXPECT_EQ(listed(*d), QStringList({"1.00", "2.00"}));
    // The cm suffix does not switch the unit: with inches chosen this is 1.5 inches, or 2160
    // twips. The new position goes to the end of the list, so Apply writes 1440, 2880, 2160 in
    // that order.
    d->txt_TabPosition->setText("1.5cm");
    d->cmd_TabAction_Click(0);
    EXPECT_EQ(listed(*d), QStringList({"1.00", "2.00", "1.50"}));
    d->cmd_Tabs_Apply_Click();
    EXPECT_EQ(box.SelTabs(), (QList<int>{1440, 2880, 2160}));
    // Apply has already changed the box, so Cancel has to write back the tabs found on opening.
    d->cmd_ParaExit_Click(3);
    EXPECT_EQ(box.SelTabs(), (QList<int>{1440, 2880}));

    // The position box left with nothing typed stays as it was; a typed
    // position is shown with two decimals.
    d = open("Tabs");
    d->cmd_ClearTabs_Click();
    d->txt_TabPosition->setText("");
    emit d->txt_TabPosition->editingFinished();
    EXPECT_EQ(d->txt_TabPosition->text(), "");
    d->txt_TabPosition->setText("2");
    // QLineEdit::setText clears the modified flag, so the flag is set by hand to stand for typing.
    d->txt_TabPosition->setModified(true);
    emit d->txt_TabPosition->editingFinished();
    EXPECT_EQ(d->txt_TabPosition->text(), "2.00");
    d->cmd_ParaExit_Click(3);

    d = open("Tabs");
    d->cmd_ClearTabs_Click();
    d->cmd_ParaExit_Click(2);
    // An empty list is a value of its own, apart from the missing value that paragraphs with
    // differing settings give, as SelAlignment does for mixed alignments.
    ASSERT_TRUE(box.SelTabs());
    EXPECT_TRUE(box.SelTabs()->isEmpty());
}

TEST_F(FormatParagraphTest, PageSetupKeepsMarginsInTwipsAndOffersThePrintersPapers) {
    auto d = open("PageSetup");
    EXPECT_EQ(d->windowTitle(), "Page Setup");
    EXPECT_TRUE(d->opt_MarginUnits[0]->isChecked());
    EXPECT_EQ(d->txt_Margin[0]->text(), "1");
    d->opt_MarginUnits[1]->setChecked(true);
    d->txt_Margin[0]->setText("2.54");
    d->txt_Margin[1]->setText("");
    d->cmd_ParaExit_Click(4);
    EXPECT_EQ(settings.PageMargins[0], 1440);
    EXPECT_EQ(settings.PageMargins[1], 0);
    EXPECT_EQ(session.PageSetup.marginUnits, 1);
    d = open("PageSetup");
    EXPECT_TRUE(d->opt_MarginUnits[1]->isChecked());
    EXPECT_EQ(d->txt_Margin[0]->text(), "2.54");
    EXPECT_EQ(d->txt_Margin[1]->text(), "");
    d->cmd_ParaExit_Click(5);

    // Code 0 names no listed paper, so opening the dialog writes 1 into the settings before any
    // button is pressed.
    settings.PaperSizeCode = 0;
    d = open("PageSetup");
    EXPECT_EQ(settings.PaperSizeCode, 1);
    EXPECT_EQ(d->cbo_PaperSize->currentData().toInt(), 1);

    // A printer without Legal and custom sizes.
    setPaperSizeSupport([](int code) { return code != 5 && code != 256; });
    // Legal is stored but not offered, so the list falls back to its first entry, and OK then
    // replaces the stored 5 by 1. The custom size texts are still filled in although their fields
    // are disabled.
    settings.PaperSizeCode = 5;
    session.PageSetup.customWidth = "8";
    session.PageSetup.customLength = "10";
    d = open("PageSetup");
    EXPECT_EQ(d->cbo_PaperSize->currentIndex(), 0);
    EXPECT_FALSE(d->txt_CustomSize[0]->isEnabled());
    EXPECT_FALSE(d->lbl_CustomSize->isEnabled());
    EXPECT_EQ(d->txt_CustomSize[0]->text(), "8");
    EXPECT_EQ(d->cbo_PaperSize->findData(256), -1);
    d->opt_Orientation[1]->setChecked(true);
    d->cmd_ParaExit_Click(4);
    EXPECT_EQ(settings.PaperSizeCode, 1);
    EXPECT_EQ(settings.PageOrientation, 1);
}

TEST_F(FormatParagraphTest, EveryPaperThePageSetUpOffersPrintsOnItsOwnSize) {
    // The Windows paper codes and their sizes in inches.
    struct Paper {
        int code;
        double width, height;
    };
    // These are the codes the dialog lists apart from the custom one. Metric sizes are turned into
    // inches, so code 9 expects 210 / 25.4 x 1440, about 11906 twips; the tolerance of 15 twips,
    // about a hundredth of an inch, absorbs rounding.
    for (const Paper& p :
         {Paper{1, 8.5, 11}, Paper{5, 8.5, 14}, Paper{3, 11, 17}, Paper{7, 7.25, 10.5},
          Paper{8, 297 / 25.4, 420 / 25.4}, Paper{9, 210 / 25.4, 297 / 25.4}}) {
        settings.PaperSizeCode = p.code;
        session.PrintText = "x";
        ReportDocument doc;
        PrintRichTextDocument(session, settings, doc);
        EXPECT_NEAR(doc.PageWidth(), p.width * 1440, 15) << p.code;
        EXPECT_NEAR(doc.PageHeight(), p.height * 1440, 15) << p.code;
    }
}

TEST_F(FormatParagraphTest, PictureScalesWithAndWithoutTheLock) {
    box.setTextRTF(kPictureRtf);
    selectAll();
    auto type = [](QLineEdit* e, const QString& t) {
        e->setText(t);
        emit e->textEdited(t);
    };
    auto d = open("PictureSize");
    EXPECT_EQ(d->windowTitle(), "Format Picture");
    // The size shown, from the goal size: 1500 x 750 twips.
    EXPECT_EQ(d->Lbl_OriginalSize[0]->text(), "0.52\"");
    EXPECT_EQ(d->Lbl_OriginalSize[1]->text(), "1.04\"");
    EXPECT_TRUE(d->chk_AspectRatio->isChecked());
    // Index 0 is the height and 1 the width. With the lock on, one scale of 50 moves both: 0.52
    // becomes 0.26 inch high and 1.04 becomes 0.52 inch wide.
    type(d->txt_Scale[0], "50");
    d->txt_Scale_LostFocus(0);
    EXPECT_EQ(d->txt_Scale[1]->text(), "50 %");
    EXPECT_EQ(d->txt_Size[0]->text(), "0.26\"");
    EXPECT_EQ(d->txt_Size[1]->text(), "0.52\"");
    d->chk_AspectRatio->setChecked(false);
    d->chk_AspectRatio_Click();
    for (const char* t : {"75", "75%"}) {
        type(d->txt_Scale[0], t);
        d->txt_Scale_LostFocus(0);
        EXPECT_EQ(d->txt_Scale[0]->text(), "75 %") << t;
        EXPECT_EQ(d->txt_Scale[1]->text(), "50 %");
        EXPECT_EQ(d->txt_Size[1]->text(), "0.52\"");
    }
    d->chk_AspectRatio->setChecked(true);
    d->chk_AspectRatio_Click();
    // A typed size is turned back into a scale: 2.08 over 1500 / 1440 = 1.0417 inches is 199.7,
    // shown as 200 %, and the lock carries it to the height.
    type(d->txt_Size[1], "2.08");  // twice the width
    d->txt_Size_LostFocus(1);
    EXPECT_EQ(d->txt_Scale[0]->text(), "200 %");
    EXPECT_EQ(d->txt_Scale[1]->text(), "200 %");
    EXPECT_EQ(d->txt_Size[0]->text(), "1.04\"");
    // Reset then OK: the picture as it was.
    d->cmd_ResetSize_Click();
    EXPECT_EQ(d->txt_Size[1]->text(), "1.04\"");
    d->cmd_ParaExit_Click(6);
    // The expected text comes from a fresh box loaded with the same source, because the box writes
    // RTF in its own form and the literal need not match it.
    EXPECT_EQ(box.TextRTF(), [] {
        RichTextBox fresh;
        fresh.setTextRTF(kPictureRtf);
        return fresh.TextRTF();
    }());
}

TEST_F(FormatParagraphTest, HalfTheWidthChangesTheGoalSizeAndKeepsThePixels) {
    box.setTextRTF(kPictureRtf);
    selectAll();
    auto d = open("PictureSize");
    d->chk_AspectRatio->setChecked(false);
    d->chk_AspectRatio_Click();
    d->txt_Scale[1]->setText("50");
    emit d->txt_Scale[1]->textEdited("50");
    d->txt_Scale[1]->setFocus();
    d->cmd_ParaExit_Click(6);  // the entry still being typed counts
    const QString rtf = box.TextRTF();
    // Half of the goal width 1500 is 750, and the goal height stays 750. The pixel counts describe
    // the stored image, whose bytes are not touched, so they stay as well.
    EXPECT_TRUE(rtf.contains("\\picw2646\\pich1323\\picwgoal750\\pichgoal750"))
        << rtf.toStdString();
    RtfDocument doc;
    ASSERT_TRUE(readRtf(rtf, doc));
    ASSERT_TRUE(doc.paragraphs[0].runs[1].embedded);
    EXPECT_EQ(doc.paragraphs[0].runs[1].embedded->data, QByteArray::fromHex("89504e470d0a1a0a"));
    EXPECT_EQ(doc.plainText(), QString("see ") + QChar(kRtfEmbeddedChar) + " here");
}

TEST_F(FormatParagraphTest, EachModeShowsWhole) {
    box.setTextRTF(kPictureRtf);
    selectAll();
    for (const char* mode : {"Paragraph", "Tabs", "PageSetup", "PictureSize"}) {
        SCOPED_TRACE(mode);
        auto d = open(mode);
        d->show();
        QApplication::processEvents();
        const QImage shot = d->grab().toImage();
        expectShowsWindow(*d, shot);
        saveScreenshot(shot, QStringLiteral("form_paragraph_%1.png").arg(mode));
        // The leaving buttons follow the mode order: index 0 gives 1, Tabs at index 1 gives 3, and
        // the picture mode at index 3 gives 7.
        d->cmd_ParaExit_Click(
            1 +
            2 * int(QStringList({"Paragraph", "Tabs", "PageSetup", "PictureSize"}).indexOf(mode)));
    }
}
