// The find and replace dialog on its two kinds of target: a grid, whose whole
// cells of one column are compared, and a rich-text box searched by its own find.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextDocument>
#include <memory>
#include <random>

#include "model/Screens.h"
#include "platform/Rtf.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "tools/FindReplace.h"

namespace {

// Common beginning of the grid's closing reports, for finding as well as for Replace All. The
// message for a search without a match has its own wording and does not use it.
const QString kTable = QStringLiteral("The table has been searched and ");

// Common ground for both targets: open() builds the dialog on a grid or text box, the tests click
// its buttons, and messages are recorded in ui_->prompts instead of waiting for a user. In cmd, 0
// is Find, 2 is Replace and 3 is Replace All. In chk_Match, 0 is whole word and 1 is match case;
// in opt_Search, 0 is the selection and 1 the whole document.
class FindReplaceTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
    }
    // The target and the proposed text are stored before partsOf() reads them. It is handed the
    // member target_, not the parameter, so a reference to it would still be valid after this
    // call. A second call redirects target_ while an earlier dialog may still be open.
    std::unique_ptr<FindReplaceDialog> open(QObject* target, const QString& proposed = {}) {
        target_ = target;
        session.FindSelectedText = proposed;
        auto d = std::make_unique<FindReplaceDialog>(FindReplaceDialog::partsOf(target_, session));
        return d;
    }
    // Needs at least one recorded prompt, since back() on an empty container is undefined; check
    // the size with ASSERT_EQ first where that is in doubt.
    const RecordedPrompt& lastPrompt() { return ui_->prompts.back(); }
    // Becomes null by itself when the target is destroyed, so it does not dangle after a target
    // local to a test has gone.
    QPointer<QObject> target_;
};

// ---- grid ----

class GridFindTest : public FindReplaceTest {
protected:
    // Also called by hand from the Replace All test to put the names back, so it must be able to
    // run more than once in a test.
    void SetUp() override {
        FindReplaceTest::SetUp();
        grid.setMaxRows(10);
        grid.setMaxCols(3);
        // Chosen so that each rule shows. "x" without regard to case is found in rows 2, 3 and 6,
        // with case only in rows 3 and 6. Row 1 holds "x1", which contains the letter but is not a
        // whole match, and the empty row 4 must not end the search.
        const QStringList names = {"x1", "X", "x", "", "y", "x"};
        for (int r = 0; r < names.size(); ++r)
            grid.setCellText(r + 1, 1, names[r]);
        grid.setCellText(2, 2, "x");  // other columns are not searched
        // This caller makes column 1 the searched one.
        session.CallerScreen = Screen::UserErrorWorksheet;
    }
    SpreadGrid grid;
};

TEST_F(GridFindTest, FindNextStepsThroughWholeCellMatchesAndReportsTheEnd) {
    struct Case {
        const char* what;
        bool matchCase;
        std::vector<int> rows;
        QString endText, endTitle, endCaption;
    };
    // The caption after the end tells the outcomes apart: a search that had matches ends with
    // "Find Fi&rst", one without stays at "&Find First". The count is written as a word for one
    // match and as a number for three.
    const std::vector<Case> cases = {
        {"x",
         false,
         {2, 3, 6},
         kTable + "3 instances of the search text were found.",
         "Search Finished",
         "Find Fi&rst"},
        {"X",
         true,
         {2},
         kTable + "one instance of the search text was found.",
         "Search Finished",
         "Find Fi&rst"},
        {"x2",
         false,
         {},
         "The search reached the last row in the table and found no matches.",
         "Search Text Not Found",
         "&Find First"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui_->prompts.clear();
        auto d = open(&grid, c.what);
        // Grid cells are compared whole and the entire column is searched, so the whole-word and
        // selection choices are not offered.
        EXPECT_FALSE(d->chk_Match[0]->isEnabled());
        EXPECT_FALSE(d->opt_Search[0]->isEnabled());
        d->chk_Match[1]->setChecked(c.matchCase);
        for (int row : c.rows) {
            d->cmd[0]->click();
            EXPECT_EQ(grid.ActiveRow(), row);
            EXPECT_EQ(grid.ActiveCol(), 1);
            EXPECT_EQ(d->cmd[0]->text(), "Find &Next");
            EXPECT_TRUE(d->cmd[2]->isEnabled());
        }
        EXPECT_TRUE(ui_->prompts.empty());
        // Reaching the last match is not yet reported; the message takes one more click. With
        // three matches it is the fourth click that shows it.
        d->cmd[0]->click();
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(lastPrompt().text, c.endText);
        EXPECT_EQ(lastPrompt().title, c.endTitle);
        EXPECT_EQ(lastPrompt().icon, MsgIcon::Information);
        EXPECT_EQ(d->cmd[0]->text(), c.endCaption);
        // No cell counts as found after the end, so there is nothing for Replace to write to.
        EXPECT_FALSE(d->cmd[2]->isEnabled());
        // The search starts over from the top.
        if (!c.rows.empty()) {
            d->cmd[0]->click();
            EXPECT_EQ(grid.ActiveRow(), c.rows.front());
        }
    }
}

TEST_F(GridFindTest, TheCallerChoosesTheSearchedColumn) {
    // Clears the block in which the marks are placed. The remaining names in column 1, "y" and
    // "x", do not match "k".
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c)
            grid.setCellText(r, c, "");
    // The marks lie on a diagonal, so row and column add up to 4 and a match in the wrong column
    // shows in the row as well.
    grid.setCellText(3, 1, "k");
    grid.setCellText(2, 2, "k");
    grid.setCellText(1, 3, "k");
    const std::vector<std::pair<QString, int>> cases = {{Screen::UserErrorWorksheet, 1},
                                                        {Screen::Ordane, 1},
                                                        {Screen::SystemModules, 2},
                                                        {Screen::SystemGUI, 1},
                                                        {Screen::InstrumentDataBase, 3}};
    for (const auto& [caller, column] : cases) {
        SCOPED_TRACE(caller.toStdString());
        session.CallerScreen = caller;
        // Makes column 3 and row 5 active. For the callers that expect column 1 or 2 the result
        // therefore cannot come from the active cell. Since the marks lie in rows 1 to 3, above
        // the active row, the search must also start from the top.
        grid.SetActiveCell(3, 5);  // the active column serves any other caller
        auto d = open(&grid, "k");
        d->cmd[0]->click();
        EXPECT_EQ(grid.ActiveCol(), column);
        EXPECT_EQ(grid.ActiveRow(), 4 - column);
    }
}

TEST_F(GridFindTest, ReplaceWritesTheFoundCellAndGoesOn) {
    auto d = open(&grid, "x");
    d->txt_Replace->setText("z");
    d->cmd[0]->click();
    EXPECT_EQ(grid.ActiveRow(), 2);
    // Replace writes the current match and moves to the next one in the same click: row 2 is
    // written and row 3 becomes active. The third click writes row 6, finds nothing further and
    // brings up the closing report.
    d->cmd[2]->click();
    EXPECT_EQ(grid.cellText(2, 1), "z");
    EXPECT_EQ(grid.ActiveRow(), 3);
    d->cmd[2]->click();
    d->cmd[2]->click();
    EXPECT_EQ(grid.cellText(3, 1), "z");
    EXPECT_EQ(grid.cellText(6, 1), "z");
    EXPECT_EQ(grid.cellText(1, 1), "x1");
    EXPECT_EQ(grid.cellText(2, 2), "x");
    EXPECT_TRUE(grid.ChangeMade());
    ASSERT_EQ(ui_->prompts.size(), 1u);
    // By now no cell of the column equals "x" any more, so the 3 has to be counted along the way
    // and cannot come from searching again at the end.
    EXPECT_EQ(lastPrompt().text, kTable + "3 instances of the search text were found.");
    // Without a found cell Replace writes nothing.
    grid.setCellText(5, 1, "x");
    d->txt_What->setText("y");
    d->cmd[2]->click();
    EXPECT_EQ(grid.cellText(5, 1), "x");
}

// Unlike stepping with Replace, one click handles the whole column, and one message gives the
// number replaced. None and one have their own wording.
TEST_F(GridFindTest, ReplaceAllCountsItsReplacements) {
    struct Case {
        const char* what;
        bool matchCase;
        const char* replacement;
        QString report;
        QStringList column;
    };
    const std::vector<Case> cases = {
        {"x", false, "z", kTable + "3 replacements were made.", {"x1", "z", "z", "", "y", "z"}},
        {"x", true, "z", kTable + "2 replacements were made.", {"x1", "X", "z", "", "y", "z"}},
        {"y", false, "w", kTable + "one replacement was made.", {"x1", "X", "x", "", "w", "x"}},
        {"q", false, "w", kTable + "no replacements were made.", {"x1", "X", "x", "", "y", "x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Refills the names that the previous case replaced; the expected columns assume the
        // original contents.
        SetUp();
        auto d = open(&grid, c.what);
        d->chk_Match[1]->setChecked(c.matchCase);
        d->txt_Replace->setText(c.replacement);
        d->cmd[3]->click();
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(lastPrompt().text, c.report);
        EXPECT_EQ(lastPrompt().title, "Replace Finished");
        // The list counts from 0 and the grid rows from 1, hence r + 1. The cells without a match
        // are compared too, so an unwanted change also shows.
        for (int r = 0; r < c.column.size(); ++r)
            EXPECT_EQ(grid.cellText(r + 1, 1), c.column[r]) << r + 1;
        ui_->prompts.clear();
    }
}

// Column 2, which this caller selects, is emptied while column 1 still has matches. The search
// must neither fall back to them nor run on without a message.
TEST_F(GridFindTest, AnEmptyColumnEndsTheSearchAtOnce) {
    session.CallerScreen = Screen::SystemModules;
    for (int r = 1; r <= 6; ++r)
        grid.setCellText(r, 2, "");
    auto d = open(&grid, "x");
    d->cmd[0]->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(lastPrompt().title, "Search Text Not Found");
}

// ---- rich text ----

class RichFindTest : public FindReplaceTest {
protected:
    // Sets the text and selects selLength characters from selStart, counted from 0. With a length
    // of 0 only a caret remains. The selection must be made before open(), because the dialog
    // takes its search range from it. textCursor() returns a copy, so the change takes effect only
    // through setTextCursor().
    void setText(const QString& text, int selStart = 0, int selLength = 0) {
        box.setText(text);
        QTextCursor c = box.textCursor();
        c.setPosition(selStart);
        c.setPosition(selStart + selLength, QTextCursor::KeepAnchor);
        box.setTextCursor(c);
    }
    // Gives start and length instead of start and end; a length of 0 means that only a caret is
    // left.
    std::pair<int, int> selection() const {
        const QTextCursor c = box.textCursor();
        return {c.selectionStart(), c.selectionEnd() - c.selectionStart()};
    }
    RichTextBox box;
};

TEST_F(RichFindTest, WholeWordAndMatchCaseChooseTheOccurrence) {
    struct Case {
        bool wholeWord, matchCase;
        int start;
    };
    // In "Cat concat cat" the letters occur at 0, 7 and 11. Without options, or with whole words
    // only, "Cat" at 0 is taken. Match case skips it and lands inside "concat" at 7, and both
    // options together leave only the last word at 11.
    for (const Case& c : {Case{false, false, 0}, Case{true, false, 0}, Case{false, true, 7},
                          Case{true, true, 11}}) {
        SCOPED_TRACE(testing::Message() << c.wholeWord << c.matchCase);
        setText("Cat concat cat");
        auto d = open(&box, "cat");
        // Nothing was selected at opening, so the whole document is preset and the selection
        // cannot be chosen.
        EXPECT_TRUE(d->opt_Search[1]->isChecked());
        EXPECT_FALSE(d->opt_Search[0]->isEnabled());
        d->chk_Match[0]->setChecked(c.wholeWord);
        d->chk_Match[1]->setChecked(c.matchCase);
        d->cmd[0]->click();
        EXPECT_EQ(selection(), std::make_pair(c.start, 3));
        EXPECT_EQ(d->cmd[0]->text(), "Find &Next");
    }
}

// The two matches lie at 2 and 6. A text box asks at the end whether to resume, where a grid only
// reports.
TEST_F(RichFindTest, TheEndOfTheDocumentAsksToResume) {
    setText("x cat cat");
    auto d = open(&box, "cat");
    EXPECT_EQ(d->cmd[0]->text(), "&Find First");
    d->cmd[0]->click();
    EXPECT_EQ(selection(), std::make_pair(2, 3));
    d->cmd[0]->click();
    EXPECT_EQ(selection(), std::make_pair(6, 3));
    // The answer must be queued before the click, because the question is put and answered while
    // the click is handled.
    ui_->answers.push_back(MsgAnswer::Yes);
    d->cmd[0]->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(lastPrompt().title, "Resume Search");
    EXPECT_EQ(lastPrompt().buttons, MsgButtons::YesNo);
    EXPECT_EQ(lastPrompt().icon, MsgIcon::Question);
    EXPECT_EQ(lastPrompt().text,
              "No further occurrences of cat were found.\n"
              "Do you want to resume searching at the beginning of the document?");
    // Yes resumes within the same click: the first match is selected again without another press
    // of the button.
    EXPECT_EQ(selection(), std::make_pair(2, 3));
    d->cmd[0]->click();
    EXPECT_EQ(selection(), std::make_pair(6, 3));
    // No: the next Find Next starts at the beginning without asking.
    ui_->answers.push_back(MsgAnswer::No);
    d->cmd[0]->click();
    EXPECT_EQ(ui_->prompts.size(), 2u);
    // No leaves nothing selected, so Replace has no match to work on and is disabled.
    EXPECT_EQ(selection().second, 0);
    EXPECT_EQ(d->cmd[0]->text(), "&Find First");
    EXPECT_FALSE(d->cmd[2]->isEnabled());
    d->cmd[0]->click();
    EXPECT_EQ(selection(), std::make_pair(2, 3));
    EXPECT_EQ(ui_->prompts.size(), 2u);
}

TEST_F(RichFindTest, ASelectionLimitsTheSearchAlsoWhenItResumes) {
    // The selection runs from 4 to 9, which leaves out the first "cat" at 0.
    setText("cat x cat", 4, 5);  // "x cat"
    auto d = open(&box, "cat");
    EXPECT_TRUE(d->opt_Search[0]->isChecked());
    d->cmd[0]->click();
    EXPECT_EQ(selection(), std::make_pair(6, 3));
    ui_->answers.push_back(MsgAnswer::Yes);
    d->cmd[0]->click();
    // Resuming goes back to the start of the selected range and finds 6 again, not 0. Finding has
    // changed the selection of the box by then, so the dialog has to remember the range it was
    // opened with.
    EXPECT_EQ(selection(), std::make_pair(6, 3));
}

// The selection supplies both the search text and the range. Its own word at 2 is the first match,
// and the next click already asks to resume, because the second "cat" at 6 lies outside the range.
TEST_F(RichFindTest, ASelectedWordIsProposedAndFoundItself) {
    setText("x cat cat", 2, 3);
    box.textCursor();
    auto d = open(&box, box.textCursor().selectedText());
    EXPECT_EQ(d->txt_What->text(), "cat");
    EXPECT_TRUE(d->cmd[0]->isEnabled());
    d->cmd[0]->click();
    EXPECT_EQ(selection(), std::make_pair(2, 3));
    ui_->answers.push_back(MsgAnswer::No);
    d->cmd[0]->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(lastPrompt().title, "Resume Search");
}

TEST_F(RichFindTest, NotFoundIsSaidUnlessTheSearchTextIsBlank) {
    setText("abc");
    auto d = open(&box, "dog");
    d->cmd[0]->click();
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(lastPrompt().text, "Search text not found.");
    EXPECT_EQ(lastPrompt().title, kProgramTitle);
    // Only spaces count as blank: the click is ignored without a message, and the number of
    // prompts stays at 1.
    d->txt_What->setText("   ");
    d->cmd[0]->click();
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

TEST_F(RichFindTest, ReplaceKeepsACapitalAndGoesOn) {
    setText("Cat cat 1at");
    auto d = open(&box, "?at");
    d->txt_What->setText("cat");
    d->txt_Replace->setText("dog");
    // Replace before anything was found only looks for the first occurrence.
    d->cmd[2]->click();
    EXPECT_EQ(box.Text(), "Cat cat 1at");
    EXPECT_EQ(selection(), std::make_pair(0, 3));
    // "Cat" begins with a capital, so "dog" is written as "Dog", and the match at 4 is selected in
    // the same click.
    d->cmd[2]->click();
    EXPECT_EQ(box.Text(), "Dog cat 1at");
    EXPECT_EQ(selection(), std::make_pair(4, 3));
    // After the second match is replaced there is no other, so the same click leads to the resume
    // question. The replacement has already been made and stays whatever the answer is.
    ui_->answers.push_back(MsgAnswer::No);
    d->cmd[2]->click();
    EXPECT_EQ(box.Text(), "Dog dog 1at");
    EXPECT_EQ(ui_->prompts.size(), 1u);  // the resume question at the end
    // A found text that begins with a digit gets a capital as well.
    d->txt_What->setText("1at");
    d->cmd[0]->click();
    d->cmd[2]->click();
    EXPECT_EQ(box.Text(), "Dog dog Dog");
}

TEST_F(RichFindTest, ReplaceAllReportsWhatItReplaced) {
    struct Case {
        const char* text;
        int selStart, selLength;
        const char* replacement;
        const char* result;
        QString report;
    };
    // In the first case the replacement contains the search text; it must not be found again, so
    // the count is 2. The last two cases select positions 4 to 11, the second and third word, with
    // replacements that change the length. Were the end kept at 11 while replacing, "c" would draw
    // the fourth word in, as it moves to 8 to 11, and "kitten" would push the third out to 11 to
    // 14.
    const std::vector<Case> cases = {
        {"cat cat", 0, 0, "cats", "cats cats", "2 occurrences of cat were found and replaced."},
        {"a cat", 0, 0, "dog", "a dog", "One occurrence of cat was found."},
        {"a dog", 0, 0, "cow", "a dog", "No occurrences of cat were found."},
        {"cat cat cat cat", 4, 7, "c", "cat c c cat",
         "2 occurrences of cat were found and replaced."},
        {"cat cat cat cat", 4, 7, "kitten", "cat kitten kitten cat",
         "2 occurrences of cat were found and replaced."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui_->prompts.clear();
        setText(c.text, c.selStart, c.selLength);
        auto d = open(&box, "cat");
        d->txt_Replace->setText(c.replacement);
        d->cmd[3]->click();
        EXPECT_EQ(box.Text(), c.result);
        ASSERT_EQ(ui_->prompts.size(), 1u);
        EXPECT_EQ(lastPrompt().text, c.report);
        EXPECT_EQ(lastPrompt().title, "Action Completed");
        EXPECT_EQ(lastPrompt().icon, MsgIcon::Information);
        EXPECT_EQ(d->cmd[0]->text(), "&Find First");
        // After Replace All the button stays disabled and the search is back at its beginning.
        EXPECT_FALSE(d->cmd[3]->isEnabled());
    }
}

// Guards two things a plain rewrite of the text would lose: the formatting of the runs between and
// around the matches, and a single undo step for the whole operation.
TEST_F(RichFindTest, ReplaceAllIsOneUndoStepAndLeavesTheTextBetweenAsItWas) {
    // "cat" plain, "between" bold, "Cat" italic, then a found occurrence.
    RtfDocument d;
    RtfCharFormat plain;
    plain.font = "Arial";
    RtfCharFormat bold = plain;
    bold.bold = true;
    RtfCharFormat italic = plain;
    italic.italic = true;
    d.appendText("a cat ", plain);
    d.appendText("between", bold);
    d.appendText(" Cat\nlast cat", italic);
    box.setTextRTF(writeRtf(d));
    // Kept as RTF and not as plain text, so the comparison after the undo covers the formatting
    // too.
    const QString before = box.TextRTF();
    // Empties the undo history, so that afterwards it can hold only what the replacement adds.
    // Without this the last check could not tell one step from several.
    box.document()->clearUndoRedoStacks();
    auto dlg = open(&box, "cat");
    dlg->txt_Replace->setText("dog");
    dlg->cmd[0]->click();  // Find Next selects the first; Replace All takes it too
    dlg->cmd[3]->click();
    EXPECT_EQ(box.Text(), "a dog between Dog\nlast dog");
    EXPECT_EQ(lastPrompt().text, "3 occurrences of cat were found and replaced.");
    RtfDocument after;
    ASSERT_TRUE(readRtf(box.TextRTF(), after));
    ASSERT_EQ(after.paragraphs.size(), 2);
    // Three runs, as before: the plain beginning, the bold word and the italic rest. A replacement
    // that brought its own format would split a run or change its style.
    ASSERT_EQ(after.paragraphs[0].runs.size(), 3);
    EXPECT_EQ(after.paragraphs[0].runs[1].text, "between");
    EXPECT_TRUE(after.paragraphs[0].runs[1].format.bold);
    EXPECT_TRUE(after.paragraphs[0].runs[2].format.italic);
    EXPECT_EQ(after.paragraphs[0].runs[2].text, " Dog");
    // The caret stands after the last replacement.
    EXPECT_EQ(box.textCursor().position(), int(box.Text().size()));
    // One undo brings the whole text back.
    box.document()->undo();
    // A single undo must restore text and formatting together; the next line shows that no further
    // step was left.
    EXPECT_EQ(box.TextRTF(), before);
    EXPECT_FALSE(box.document()->isUndoAvailable());
}

// Compares findOccurrences() with repeated calls of QTextDocument::find() over 400 random texts,
// ranges and option combinations. The two must agree in positions, lengths and order.
TEST_F(RichFindTest, EveryOccurrenceIsWhereFindNextWouldStepToIt) {
    // The document's own find, one step after the other, is the reference.
    std::mt19937 random(7);
    // Few characters make matches frequent. The space, hyphen, no-break space and line break put
    // word boundaries and paragraph ends in many places, and the digit counts as part of a word.
    const QString letters = QStringLiteral("aA b-\u00a0\n1");
    for (int round = 0; round < 400; ++round) {
        QString text;
        // Lengths run from 0 to 39, so empty documents occur as well.
        const int length = int(random() % 40);
        for (int i = 0; i < length; ++i)
            text += letters[int(random() % letters.size())];
        QString what;
        const int whatLength = 1 + int(random() % 3);
        for (int i = 0; i < whatLength; ++i)
            what += QStringLiteral("aAb- ")[int(random() % 5)];
        QTextDocument::FindFlags flags;
        if (random() % 2)
            flags |= QTextDocument::FindWholeWords;
        if (random() % 2)
            flags |= QTextDocument::FindCaseSensitively;
        QTextDocument doc;
        doc.setPlainText(text);
        // characterCount() includes the closing paragraph separator, so one less is the last
        // position a cursor can take; it is 0 for an empty document.
        const int end = doc.characterCount() - 1;
        // An empty document would mean a remainder by zero, hence the fixed 0.
        const int from = end > 0 ? int(random() % end) : 0;
        // The end lies between from and end, both included. The added 1 keeps the divisor above
        // zero and also allows an empty range.
        const int to = from + int(random() % (end - from + 1));
        std::vector<std::pair<int, int>> expected;
        for (int at = from;;) {
            const QTextCursor c = doc.find(what, at, flags);
            // A match that starts inside the range but ends beyond it does not count. Later
            // matches end further on still, so the loop can stop here.
            if (c.isNull() || c.selectionEnd() > to)
                break;
            expected.emplace_back(c.selectionStart(), c.selectionEnd() - c.selectionStart());
            // Goes on behind the match, so occurrences do not overlap: "aa" is found once in
            // "aaa", at 0.
            at = c.selectionEnd();
        }
        std::vector<TextOccurrence> found;
        findOccurrences(doc, what, from, to, flags, found);
        std::vector<std::pair<int, int>> got;
        for (const TextOccurrence& o : found)
            got.emplace_back(o.start, o.length);
        ASSERT_EQ(got, expected) << "text \"" << text.toStdString() << "\" what \""
                                 << what.toStdString() << "\" from " << from << " to " << to
                                 << " flags " << int(flags);
    }
}

// The first occurrence lies at 3, inside "concat". With whole words on, Match() therefore fails
// although the separate word at 7 would qualify; with them off it succeeds and selects position 3.
TEST_F(RichFindTest, MatchLooksOnlyAtTheFirstOccurrence) {
    setText("concat cat");
    auto d = open(&box);
    d->chk_Match[0]->setChecked(true);
    EXPECT_FALSE(d->Match("cat"));
    d->chk_Match[0]->setChecked(false);
    EXPECT_TRUE(d->Match("CAT"));
    EXPECT_EQ(selection(), std::make_pair(3, 3));
    d->chk_Match[1]->setChecked(true);
    EXPECT_FALSE(d->Match("CAT"));
}

TEST_F(RichFindTest, TheGuideTopicIsOnlySearched) {
    QWidget guide;
    // The object names and the parent distinguish this text box from the plain one opened at the
    // end, which gets the full dialog.
    guide.setObjectName("form_Start");
    // Owned by guide, which deletes it. The dialog is declared later and so is destroyed before
    // its target.
    auto* topic = new RichTextBox(&guide);
    topic->setObjectName("txt_Contents");
    topic->setText("a topic");
    session.FindSelectedText = "topic";
    auto d = open(topic, "topic");
    EXPECT_EQ(d->windowTitle(), "Find");
    EXPECT_TRUE(d->txt_Replace->isHidden() || !d->txt_Replace->isVisibleTo(d.get()));
    // The dialog itself is not shown, so isVisible() would be false for each button. isVisibleTo()
    // tells whether the button would appear together with the dialog.
    EXPECT_FALSE(d->cmd[2]->isVisibleTo(d.get()));
    EXPECT_FALSE(d->cmd[3]->isVisibleTo(d.get()));
    // The counter-check: an ordinary text box still gets the replace controls, so hiding them is
    // tied to the topic and not general.
    auto other = open(&box);
    EXPECT_EQ(other->windowTitle(), "Find/Replace");
    EXPECT_TRUE(other->cmd[3]->isVisibleTo(other.get()));
}

}  // namespace
