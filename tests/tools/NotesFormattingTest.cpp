// The notes editor's character and paragraph formatting, its two toolbars
// and its status line.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "platform/ui/ColorDialog.h"
#include "support/ModalWindowDriver.h"
#include "support/Screenshots.h"
#include "tools/FormatParagraphDialog.h"
#include "tools/NotesEditorFixture.h"

namespace {

using NotesFormattingTest = NotesWindowTest;

// Gives the text as paragraphs and runs, for checks on single runs that the Sel functions of the
// box cannot make on a whole selection.
RtfDocument documentOf(const form_Notes& w) {
    return rtfDocumentOf(*w.txt_Notes->document());
}

// Two runs "bold plain" of which the first is bold, or of two fonts or sizes.
QString twoRuns(const std::function<void(RtfCharFormat&)>& second) {
    RtfDocument d;
    RtfCharFormat f;
    f.font = QStringLiteral("Arial");
    f.size = 10;
    d.appendText(QStringLiteral("first "), f);
    // The second run starts from the first one's format, Arial 10 regular, so the two differ just
    // in what the callback sets; a callback that does nothing gives one uniform format.
    second(f);
    d.appendText(QStringLiteral("second"), f);
    return writeRtf(d);
}

}  // namespace

TEST_F(NotesFormattingTest, BoldOnAPartlyBoldSelectionMakesItAllBoldThenAllRegular) {
    auto w = open(twoRuns([](RtfCharFormat& f) { f.bold = true; }));
    selectAllText(w->txt_Notes);
    // Brings the menu's check marks up to date with the selection; a partly bold one counts as not
    // bold.
    w->mnu_Format_Click();
    EXPECT_FALSE(w->mnu_Font[2]->isChecked());
    EXPECT_FALSE(w->toolbarButton("bold")->isChecked());
    w->mnu_Font_Click(2);
    EXPECT_EQ(w->txt_Notes->SelBold(), true);
    EXPECT_TRUE(w->toolbarButton("bold")->isChecked());
    w->tb_ButtonClick("bold");
    EXPECT_EQ(w->txt_Notes->SelBold(), false);
    // Ctrl+U in the text underlines once; the text's own line deletion never runs.
    QKeyEvent override(QEvent::ShortcutOverride, Qt::Key_U, Qt::ControlModifier);
    // Qt offers a key as a ShortcutOverride before the KeyPress, so both are sent as for a real
    // key. Were each to toggle the underline, it would be off again at the end.
    QApplication::sendEvent(w->txt_Notes, &override);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_U, Qt::ControlModifier);
    QApplication::sendEvent(w->txt_Notes, &press);
    EXPECT_EQ(w->txt_Notes->SelUnderline(), true);
    EXPECT_EQ(w->txt_Notes->toPlainText(), "first second");
}

TEST_F(NotesFormattingTest, CombosShowNoEntryForMixedOrUnlistedFontsAndSizes) {
    struct Case {
        const char* name;
        std::function<void(RtfCharFormat&)> second;
        bool nameShown;
        QString size;  // the size combo's entry, empty for none
    };
    const std::vector<Case> cases = {
        {"one font and size", [](RtfCharFormat&) {}, true, "10"},
        {"two fonts", [](RtfCharFormat& f) { f.font = "Courier New"; }, false, "10"},
        {"two sizes", [](RtfCharFormat& f) { f.size = 12; }, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = open(twoRuns(c.second));
        selectAllText(w->txt_Notes);
        // An entry or a text in the edit line counts as shown, so the check holds also where Arial
        // is not in the font list. With two fonts both must be missing.
        EXPECT_EQ(w->cbo_FontName->currentIndex() >= 0 || !w->cbo_FontName->currentText().isEmpty(),
                  c.nameShown);
        EXPECT_EQ(w->cbo_FontSize->currentText(), c.size);
        EXPECT_EQ(w->cbo_FontSize->currentIndex() >= 0, !c.size.isEmpty());
    }
    // The selection has one size here, but 10.5 and 13 are not in the list, and no near entry may
    // be picked in their place.
    for (double size : {10.5, 13.0}) {
        auto w = open(arialText("odd size", size));
        selectAllText(w->txt_Notes);
        EXPECT_EQ(w->cbo_FontSize->currentIndex(), -1) << size;
    }
    auto w = open();
    QStringList sizes;
    for (int i = 0; i < w->cbo_FontSize->count(); ++i)
        sizes << w->cbo_FontSize->itemText(i);
    EXPECT_EQ(sizes, QStringList({"8", "9", "10", "11", "12", "14", "16", "18", "20", "22", "24",
                                  "26", "28", "36", "48", "72"}));
}

TEST_F(NotesFormattingTest, ATypedFontNameAppliesTheEntryChosenLast) {
    auto w = open(arialText("one two"));
    ASSERT_GE(w->cbo_FontName->count(), 2);
    const int chosen = w->cbo_FontName->count() - 1;
    const QString chosenName = w->cbo_FontName->itemText(chosen);
    selectRange(w->txt_Notes, 0, 3);
    w->cbo_FontName->setCurrentIndex(chosen);
    // setCurrentIndex does not emit textActivated, which Qt keeps for a choice by the user, so the
    // test emits it.
    emit w->cbo_FontName->textActivated(chosenName);
    selectRange(w->txt_Notes, 4, 7);
    QLineEdit* edit = w->cbo_FontName->lineEdit();
    edit->setText("No Such Face");
    // setText sends no key event, so one key press stands for the typing that the window has to
    // notice.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(edit, &typed);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(edit, &enter);
    const RtfDocument d = documentOf(*w);
    // The three runs are "one", the untouched space at position 3 and "two". The unknown name is
    // dropped, and "two" gets the font chosen for "one".
    ASSERT_EQ(d.paragraphs[0].runs.size(), 3);
    EXPECT_EQ(d.paragraphs[0].runs[0].format.font, chosenName);
    EXPECT_EQ(d.paragraphs[0].runs[2].format.font, chosenName);
    EXPECT_FALSE(w->FontNameTyped);
}

TEST_F(NotesFormattingTest, PlainTextLeavesArial10RegularBlackWithoutObjects) {
    RtfDocument d;
    RtfCharFormat fancy;
    fancy.font = "Courier New";
    fancy.size = 18;
    fancy.bold = fancy.italic = fancy.underline = true;
    fancy.color = 0xFF0000;
    fancy.offset = 6;
    d.appendText("styled ", fancy);
    RtfEmbedded picture;
    picture.format = "png";
    picture.data = QByteArray::fromHex("89504e47");
    picture.width = picture.height = 4;
    d.appendEmbedded(picture, fancy);
    d.appendText(" text", fancy);
    auto w = open(writeRtf(d));
    selectAllText(w->txt_Notes);
    w->mnu_Format_Plain_Click();
    // The object goes but the space on either side of it stays, hence two in a row.
    EXPECT_EQ(w->txt_Notes->toPlainText(), "styled  text");
    selectAllText(w->txt_Notes);
    EXPECT_EQ(w->txt_Notes->SelFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(w->txt_Notes->SelFontSize(), 10.0);
    EXPECT_EQ(w->txt_Notes->SelBold(), false);
    EXPECT_EQ(w->txt_Notes->SelItalic(), false);
    EXPECT_EQ(w->txt_Notes->SelUnderline(), false);
    EXPECT_EQ(w->txt_Notes->SelColor(), 0);
    EXPECT_EQ(w->txt_Notes->SelCharOffset(), 0);
    // The conversion cannot be undone: the undo entry is disabled after it.
    EXPECT_FALSE(w->mnu_Edit_Undo[0]->isEnabled());
}

TEST_F(NotesFormattingTest, ToolbarArithmetic) {
    struct Case {
        const char* name;
        QString text;  // stored notes
        // Changes the first paragraph of the stored notes before they are opened; an empty
        // function leaves the notes as they are.
        std::function<void(RtfParagraph&)> paragraph;
        QStringList keys;  // buttons pressed (or "refresh")
        std::function<void(form_Notes&)> check;
    };
    auto offsetAndSize = [](int twips, double points) {
        return [twips, points](form_Notes& w) {
            selectAllText(w.txt_Notes);
            EXPECT_EQ(w.txt_Notes->SelCharOffset(), twips);
            EXPECT_EQ(w.txt_Notes->SelFontSize(), points);
        };
    };
    // A point is 20 twips. Superscript turns 12 pt into 8 pt raised by 60 twips, or 3 points;
    // subscript turns 10.5 pt into 6 pt lowered by 40 twips, or 2 points. Both sizes come out
    // whole, so 10.5 does not give its two thirds, 7. On raised text either button restores the
    // baseline and the old size; subscript does not go on to lower it.
    const std::vector<Case> cases = {
        {"superscript on 12 pt", arialText("x", 12), {}, {"superscript"}, offsetAndSize(60, 8)},
        {"superscript twice",
         arialText("x", 12),
         {},
         {"superscript", "superscript"},
         offsetAndSize(0, 12)},
        {"subscript on raised text",
         arialText("x", 12),
         {},
         {"superscript", "subscript"},
         offsetAndSize(0, 12)},
        {"subscript on 10.5 pt", arialText("x", 10.5), {}, {"subscript"}, offsetAndSize(-40, 6)},
        {"refresh",
         arialText("x"),
         [](RtfParagraph& p) {
             p.bullet = true;
             p.leftIndent = 100;
             p.firstIndent = 50;
         },
         {"refresh"},
         [](form_Notes& w) {
             EXPECT_EQ(w.txt_Notes->textCursor().position(), 0);
             selectAllText(w.txt_Notes);
             EXPECT_EQ(w.txt_Notes->SelIndent(), 500);
             EXPECT_EQ(w.txt_Notes->SelHangingIndent(), 0);
             EXPECT_EQ(w.txt_Notes->SelRightIndent(), 500);
             EXPECT_EQ(w.txt_Notes->BulletIndent(), 240);
         }},
        {"bullets on a partly bulleted selection",
         arialText("a\nb\nc"),
         [](RtfParagraph& p) { p.bullet = true; },
         {"bullets"},
         [](form_Notes& w) {
             // The selection started with one bulleted paragraph out of three. As with bold, a
             // mixed state turns on for all, and the first paragraph gets the same bullet indent
             // as the new ones.
             for (const RtfParagraph& p : documentOf(w).paragraphs) {
                 EXPECT_TRUE(p.bullet);
                 EXPECT_EQ(p.bulletIndent, 288);
             }
             EXPECT_TRUE(w.toolbarButton("bullets")->isChecked());
         }},
        {"centre",
         arialText("a\nb"),
         {},
         {"center"},
         [](form_Notes& w) {
             EXPECT_EQ(w.txt_Notes->SelAlignment(), 2);
             EXPECT_TRUE(w.toolbarButton("center")->isChecked());
             EXPECT_FALSE(w.toolbarButton("left")->isChecked());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString text = c.text;
        // Notes are stored as RTF text, so a paragraph is changed by reading them, editing the
        // parsed form and writing them again.
        if (c.paragraph) {
            RtfDocument d;
            ASSERT_TRUE(readRtf(text, d));
            c.paragraph(d.paragraphs[0]);
            text = writeRtf(d);
        }
        auto w = open(text);
        for (const QString& key : c.keys) {
            // Each command acts on the selection, and one may move it: the refresh leaves the
            // cursor at 0.
            selectAllText(w->txt_Notes);
            if (key == "refresh")
                w->mnu_Edit_Action_Click(8);
            else
                w->tb_ButtonClick(key);
        }
        c.check(*w);
    }
}

TEST_F(NotesFormattingTest, TheToolbarsHoldTheirButtonsInOrderAndIgnoreClicksDuringARefresh) {
    auto w = open(arialText("x"));
    // Names are compared without their first three characters and a separator shows as a dash, so
    // one list checks both the order and the grouping.
    auto keys = [](QToolBar* bar) {
        QStringList out;
        for (QAction* a : bar->actions())
            out << (a->isSeparator() ? QStringLiteral("-") : a->objectName().mid(3));
        return out;
    };
    EXPECT_EQ(
        keys(w->tb),
        QStringList({"OK",        "cancel",    "-",      "undo",      "cutBlue",     "copyBlue",
                     "pasteBlue", "deleteRed", "find",   "-",         "bold",        "italic",
                     "underline", "fontColor", "-",      "subscript", "superscript", "eqnEd",
                     "-",         "left",      "center", "right",     "bullets",     "paragraph",
                     "tabs",      "picture",   "-",      "help"}));
    EXPECT_EQ(keys(w->tb_Files),
              QStringList({"newBlue", "openBlue", "saveBlue", "saveAsBlue", "-", "print", "preview",
                           "-", "cbo_FontName", "-", "cbo_FontSize"}));
    for (QAction* a : w->tb->actions()) {
        if (!a->isSeparator()) {
            EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
            EXPECT_EQ(a->toolTip(), a->statusTip());
        }
    }
    EXPECT_EQ(w->toolbarButton("help")->toolTip(), "Show Help Menu");

    selectAllText(w->txt_Notes);
    // The flag marks a refresh of the buttons by the window itself; a click in that time must not
    // format the text.
    w->RefreshingToolbar = true;
    w->tb_ButtonClick("bold");
    w->RefreshingToolbar = false;
    EXPECT_EQ(w->txt_Notes->SelBold(), false);
}

TEST_F(NotesFormattingTest, TheFontDialogIsPresetWithTheSelectionAndAppliesItsChoice) {
    auto w = open(twoRuns([](RtfCharFormat& f) { f.font = "Courier New"; }));
    selectAllText(w->txt_Notes);
    ui_->fontAnswers.push_back(std::nullopt);  // cancelled: nothing changes
    w->mnu_Font_Click(0);
    ASSERT_EQ(ui_->fontRequests.size(), 1u);
    EXPECT_EQ(ui_->fontRequests[0].name, "");  // the selection mixes fonts
    EXPECT_EQ(ui_->fontRequests[0].size, 10);
    // No value means a mixed selection, which also shows that the cancelled dialog left the two
    // fonts alone.
    EXPECT_EQ(w->txt_Notes->SelFontName(), std::nullopt);
    FontChoice chosen;
    chosen.name = "Arial";
    chosen.size = 14;
    chosen.bold = true;
    ui_->fontAnswers.push_back(chosen);
    w->mnu_Font_Click(0);
    EXPECT_EQ(w->txt_Notes->SelFontName(), QStringLiteral("Arial"));
    EXPECT_EQ(w->txt_Notes->SelFontSize(), 14.0);
    EXPECT_EQ(w->txt_Notes->SelBold(), true);
    EXPECT_EQ(w->cbo_FontSize->currentText(), "14");
}

TEST_F(NotesFormattingTest, FontColorIsPresetWithTheSelectionsColour) {
    auto w = open(twoRuns([](RtfCharFormat&) {}));
    selectAllText(w->txt_Notes);
    // The box takes red in the high byte, 0xFF0000, while the chooser works with red in the low
    // byte, so the preset must arrive as 0x0000FF. Green is the same in both orders, so the swap
    // shows in the preset and not in the answer.
    w->txt_Notes->setSelColor(0xFF0000);
    std::vector<int> presets;
    const ColorChooser previous = installColorChooser([&presets](const ColorRequest& r) {
        presets.push_back(r.initial);
        return std::optional<int>(0x00FF00);  // Windows numbers: blue in the high byte
    });
    w->tb_ButtonClick("fontColor");
    // Put back before the checks, since an ASSERT that leaves early would otherwise keep a chooser
    // with a reference to the dead presets.
    installColorChooser(previous);
    ASSERT_EQ(presets.size(), 1u);
    EXPECT_EQ(presets[0], 0x0000FF);                // red
    EXPECT_EQ(w->txt_Notes->SelColor(), 0x00FF00);  // green
}

TEST_F(NotesFormattingTest, TheFormatDialogOpensOnTheTextAndPictureSizeOnlyOnAPicture) {
    auto w = open(arialText("x"));
    QObject* target = nullptr;
    // The click that opens the dialog returns once it is closed, so the driver inspects and closes
    // it from inside. The target is noted here because the dialog is gone afterwards.
    ModalWindowDriver<form_Paragraph> driver([this, &target](form_Paragraph* d) {
        target = d->target();
        EXPECT_EQ(d->mode(), session.FormatDialogMode);
        d->cmd_ParaExit_Click(d->mode() == "Tabs" ? 3 : 1);
    });
    w->mnu_Format_Paragraph_Click();
    EXPECT_EQ(target, w->txt_Notes);
    w->tb_ButtonClick("tabs");
    EXPECT_EQ(session.FormatDialogMode, "Tabs");
    EXPECT_EQ(driver.seen, 2);
    selectAllText(w->txt_Notes);
    // The selected x is no picture, so no dialog opens and the count stays at 2.
    w->tb_ButtonClick("picture");
    EXPECT_EQ(driver.seen, 2);
    EXPECT_FALSE(w->mnu_Format_Picture->isEnabled());
}

TEST_F(NotesFormattingTest, TheStatusLineTellsWhatLiesUnderThePointer) {
    auto w = open(arialText("x"));
    w->NotesFileTitle = "notes.rtf";
    w->show();
    // Lets the layout run, since the screenshot and the check for folded buttons below need final
    // sizes.
    QApplication::processEvents();
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(w->cbo_FontName, &enter);
    EXPECT_EQ(w->sb_Status->currentMessage(), "Font Name");
    QApplication::sendEvent(w->cbo_FontSize, &enter);
    EXPECT_EQ(w->sb_Status->currentMessage(), "Font Size");
    // The pointer over the text is over the viewport, a child widget of the box, so that is where
    // Qt sends the event.
    QApplication::sendEvent(w->txt_Notes->viewport(), &enter);
    EXPECT_EQ(w->sb_Status->currentMessage(), "notes.rtf");
    const QImage shot = w->grab().toImage();
    expectShowsWindow(*w, shot);
    saveScreenshot(shot, "notes_editor_toolbars.png");
    // Every button shows: no toolbar folds its end away.
    for (QToolBar* bar : {w->tb, w->tb_Files}) {
        // Qt shows this button on a toolbar when the actions do not fit. Absent and hidden both
        // pass.
        const auto* more = bar->findChild<QToolButton*>("qt_toolbar_ext_button");
        EXPECT_FALSE(more && more->isVisible()) << bar->objectName().toStdString();
    }
    w->mnu_Exit[1]->trigger();
}
