// The description's editing and formatting commands: the format keys, raised
// and lowered text, Refresh, the size list and Find.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QToolBar>
#include <optional>

#include "support/ModalWindowDriver.h"
#include "tools/AnalysisDescriptionFixture.h"
#include "tools/FindReplace.h"

namespace {

// Adds keyboard input and a full selection to the screen tests; both helpers need a screen from
// open().
class DescriptionFormattingTest : public DescriptionTest {
protected:
    void ctrl(Qt::Key key) {
        // Qt offers a key as a ShortcutOverride first, which lets the focused widget claim it
        // ahead of the shortcuts, and then sends the press. Both are sent here in that order, and
        // sendEvent returns only when the widget has handled them.
        QKeyEvent override(QEvent::ShortcutOverride, key, Qt::ControlModifier);
        QApplication::sendEvent(screen_->txt_Notes, &override);
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(screen_->txt_Notes, &press);
    }
    void selectAll() {
        // A paragraph break counts as one character in the plain text and in cursor positions
        // alike, so the text's length is also the last position.
        selectChars(screen_->txt_Notes, 0, screen_->txt_Notes->toPlainText().size());
    }
};

}  // namespace

// Each key is pressed twice, on and then off. A command that ran twice for one press would already
// be off again at the first check. The whole text is selected, so a letter typed by mistake would
// replace it.
TEST_F(DescriptionFormattingTest, CtrlBIAndURunTheirCommandOnceAndTypeNothing) {
    analysis.notes.AnalysisDescription = arialRtf("plain words");
    form_Description& s = open();
    const struct {
        Qt::Key key;
        // An empty optional equals neither true nor false, so a selection without a single answer
        // fails both checks.
        std::function<std::optional<bool>()> read;
        const char* button;
    } cases[] = {
        {Qt::Key_B, [&] { return s.txt_Notes->SelBold(); }, "bold"},
        {Qt::Key_I, [&] { return s.txt_Notes->SelItalic(); }, "italic"},
        {Qt::Key_U, [&] { return s.txt_Notes->SelUnderline(); }, "underline"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        selectAll();
        ctrl(c.key);
        EXPECT_EQ(c.read(), true);
        EXPECT_TRUE(s.toolbarButton(c.button)->isChecked());
        ctrl(c.key);
        EXPECT_EQ(c.read(), false);
        EXPECT_EQ(s.txt_Notes->toPlainText(), "plain words");
    }
    // A formatting command is an edit of the description.
    EXPECT_TRUE(session.DescriptionScreen.DescriptionEdited);
}

TEST_F(DescriptionFormattingTest, RaisedAndLoweredTextTakeFourPointsOffAndBack) {
    const struct {
        double size;
        const char* key;
        // Twenty twips make a point: 60 raises the text by 3 points and -40 lowers it by 2.
        int offset;      // twips after the first press
        double smaller;  // points after the first press
        double back;     // points after the second
    } cases[] = {
        {12, "superscript", 60, 8, 12},
        {12, "subscript", -40, 8, 12},
        // 10.5 points is taken as 10, the half going to the even number.
        {10.5, "superscript", 60, 6, 10},
        {11.5, "subscript", -40, 8, 12},
    };
    // The lost half point does not come back: 10.5 becomes 10, shrinks to 6 and returns as 10. In
    // the other direction 11.5 becomes 12, shrinks to 8 and returns as 12.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.size));
        analysis.notes.AnalysisDescription = arialRtf("x2", c.size);
        form_Description& s = open();
        // Takes only the "2" of "x2".
        selectChars(s.txt_Notes, 1, 2);
        s.tb_ButtonClick(c.key);
        EXPECT_EQ(s.txt_Notes->SelCharOffset(), c.offset);
        EXPECT_EQ(s.txt_Notes->SelFontSize(), c.smaller);
        // Either button on raised or lowered text puts it back on the line.
        s.tb_ButtonClick(c.offset > 0 ? "subscript" : "superscript");
        // The opposite button does not swap the two states: subscript on text raised by 60 gives
        // 0, not -40.
        EXPECT_EQ(s.txt_Notes->SelCharOffset(), 0);
        EXPECT_EQ(s.txt_Notes->SelFontSize(), c.back);
        // Dropped here so that the next round's screen is not built while this one still exists.
        screen_.reset();
    }
}

TEST_F(DescriptionFormattingTest, RefreshSetsTheStandardIndentsOnEveryParagraph) {
    form_Description& s = open();
    s.txt_Notes->setPlainText("one\ntwo\nthree");
    selectAll();
    s.tb_ButtonClick("bullets");
    // These values and the bullets differ from the standard ones on purpose, so the checks below
    // can only pass if Refresh has set them again.
    s.txt_Notes->setSelIndent(1440);
    s.txt_Notes->setSelHangingIndent(360);
    s.txt_Notes->setSelRightIndent(720);
    s.mnu_Edit_Action_Click(12);
    // Everything was selected before the command, so a caret at 0 shows that Refresh drops the
    // selection as well.
    EXPECT_EQ(s.txt_Notes->textCursor().position(), 0);
    EXPECT_FALSE(s.txt_Notes->textCursor().hasSelection());
    for (int p = 0; p < 3; ++p) {
        SCOPED_TRACE(p);
        const QTextBlock b = s.txt_Notes->document()->findBlockByNumber(p);
        QTextCursor c(b);
        // The Sel properties describe the paragraph at the caret, so the caret visits each
        // paragraph before they are read.
        s.txt_Notes->setTextCursor(c);
        EXPECT_EQ(s.txt_Notes->SelIndent(), 500);
        EXPECT_EQ(s.txt_Notes->SelHangingIndent(), 0);
        EXPECT_EQ(s.txt_Notes->SelRightIndent(), 500);
    }
}

TEST_F(DescriptionFormattingTest, TheCombosAndToolbarsHoldWhatTheScreenOffers) {
    form_Description& s = open();
    QStringList sizes;
    for (int i = 0; i < s.cbo_FontSize->count(); ++i)
        sizes << s.cbo_FontSize->itemText(i);
    EXPECT_EQ(sizes, (QStringList{"6", "7", "8", "9", "10", "11", "12", "14", "16", "18", "20",
                                  "22", "24", "26", "28", "36", "48", "72"}));
    // The font names depend on the machine, so only their presence can be checked.
    EXPECT_GT(s.cbo_FontName->count(), 0);
    QStringList keys;
    for (QAction* a : s.tb_Files->actions())
        if (!a->objectName().isEmpty())
            keys << a->objectName();
    EXPECT_EQ(keys,
              (QStringList{"tb_exit", "tb_new", "tb_open", "tb_save", "tb_saveAs", "tb_newBlue",
                           "tb_openBlue", "tb_saveBlue", "tb_saveAsBlue", "tb_print", "tb_preview",
                           "tb_configuration", "tb_cbo_FontName", "tb_cbo_FontSize"}));
    // Counts the unnamed actions too, unlike the list of keys above.
    EXPECT_EQ(s.tb->actions().size(), 29);
    // A size from the list applies to the selection; 10.5-point text shows no entry.
    analysis.notes.AnalysisDescription = arialRtf("sized", 10.5);
    screen_.reset();
    form_Description& t = open();
    selectAll();
    EXPECT_EQ(t.cbo_FontSize->currentIndex(), -1);
    // Setting the index from code does not emit textActivated, which Qt keeps for a choice by the
    // user, so the signal is raised by hand afterwards.
    t.cbo_FontSize->setCurrentIndex(t.cbo_FontSize->findText("14"));
    emit t.cbo_FontSize->textActivated("14");
    EXPECT_EQ(t.txt_Notes->SelFontSize(), 14.0);
}

// A size typed into the size combo and ended with Enter: a number applies to
// the selection; anything else is told once, stays to be corrected and
// changes nothing.
TEST_F(DescriptionFormattingTest, ATypedSizeAppliesOnEnterOrIsToldOnce) {
    const struct {
        const char* typed;
        // Empty where the entry must be refused. "1e309" is larger than a double can hold and
        // "nan" is not a number, so neither may reach the font; "30 pt" counts as 30.
        std::optional<double> applied;
    } cases[] = {{"15", 15.0},   {"10.5", 10.5}, {"30 pt", 30.0}, {"1e309", {}},
                 {"-1e309", {}}, {"nan", {}},    {"abc", {}},     {"", {}},
                 {"0", {}},      {"2000", {}},   {"-5", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        screen_.reset();
        analysis.notes.AnalysisDescription = arialRtf("sized text", 12);
        ui_->prompts.clear();
        form_Description& t = open();
        selectAll();
        QLineEdit* entry = t.cbo_FontSize->lineEdit();
        entry->setText(QString::fromUtf8(c.typed));
        // The keyboard's keys go to the combo, which has the focus for its entry.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(t.cbo_FontSize, &enter);
        if (c.applied) {
            EXPECT_TRUE(texts().isEmpty());
            EXPECT_EQ(t.txt_Notes->SelFontSize(), *c.applied);
        } else {
            // Exactly one message: Enter must not set off a second one by another route.
            ASSERT_EQ(texts().size(), 1);
            EXPECT_EQ(titles()[0], QStringLiteral("Font Size"));
            EXPECT_EQ(t.txt_Notes->SelFontSize(), 12.0);
            EXPECT_EQ(entry->text(), QString::fromUtf8(c.typed));
        }
        // The selection survives, so the Enter was not passed on to the text, where it would have
        // replaced the selected words.
        EXPECT_EQ(t.txt_Notes->textCursor().selectedText(), QStringLiteral("sized text"));
    }
}

TEST_F(DescriptionFormattingTest, FindOpensTheFindWindowOnTheDescription) {
    analysis.notes.AnalysisDescription = arialRtf("alpha beta gamma");
    form_Description& s = open();
    s.show();
    QObject* target = nullptr;
    QString proposed;
    // The driver is set up before the click because the Find window is modal and the click returns
    // only once it has closed. What the test wants to know is copied out while the dialog exists.
    ModalWindowDriver<FindReplaceDialog> driver([&](FindReplaceDialog* d) {
        target = d->target();
        proposed = d->txt_What->text();
        d->cmd_Click(1);
    });
    // "alpha " takes positions 0 to 5, so 6 to 10 is "beta", which the window should propose.
    selectChars(s.txt_Notes, 6, 10);
    s.tb_ButtonClick("find");
    EXPECT_EQ(driver.seen, 1);
    EXPECT_EQ(target, s.txt_Notes);
    EXPECT_EQ(proposed, "beta");
}

TEST_F(DescriptionFormattingTest, FormatAsPlainTextLeavesOnlyTheCharacters) {
    analysis.notes.AnalysisDescription = arialRtf("Bold red", 14, true);
    form_Description& s = open();
    selectAll();
    s.txt_Notes->setSelColor(0xFF0000);
    s.mnu_Format_Plain_Click();
    // Selected afresh, so that the checks cover the whole text whatever selection the command
    // leaves.
    selectAll();
    EXPECT_EQ(s.txt_Notes->toPlainText(), "Bold red");
    EXPECT_EQ(s.txt_Notes->SelBold(), false);
    EXPECT_EQ(s.txt_Notes->SelFontSize(), 10.0);
    EXPECT_EQ(s.txt_Notes->SelFontName(), "Arial");
    EXPECT_EQ(s.txt_Notes->SelColor(), 0);
    EXPECT_FALSE(s.mnu_Edit_Action[0]->isEnabled());
}
