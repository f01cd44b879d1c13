/*
 * Puts equation text into a document, has FormatEquationText rewrite it in place, and reads back
 * the text, the colours and the font. The rewrite changes the spacing and so moves the characters,
 * which is why places are mostly looked up in the resulting text before their colour is read. The
 * outcome also depends on the session's current screen and on the font entries of the ini file,
 * which the tests set before the call.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>

#include "model/EvaluatorWords.h"
#include "model/Screens.h"
#include "support/TestEnvironment.h"
#include "support/WindowBindings.h"
#include "ui/EquationHighlighter.h"

namespace {

class EquationHighlighterTest : public ShellTest, protected WindowGroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch("home");
        fillEvaluatorWords(session);
    }
    // The colour of the character at a position of the document.
    static QColor colorAt(QTextDocument& doc, int position) {
        QTextCursor c(&doc);
        c.setPosition(position);
        // charFormat gives the format of the character before the cursor, so the cursor has to end
        // one past the character asked for.
        c.setPosition(position + 1, QTextCursor::KeepAnchor);
        return c.charFormat().foreground().color();
    }
};

TEST_F(EquationHighlighterTest, BoxShowsNormalisedColouredText) {
    // On this screen a name missing from the list passed below turns red; on the main screen, in
    // the next test, an unlisted name stays black.
    session.CurrentScreen = Screen::SystemModules;
    QTextDocument doc;
    doc.setPlainText("if x>0 then ' positive\ny=a*b+c\nend if\n\n\n");
    FormatEquationText(session, settings, &doc, {"a", "b", "x"});
    const QString text = doc.toPlainText();
    EXPECT_EQ(text, "If x > 0 Then ' positive\ny = a * b + c\nEnd If\n");

    const QColor blue(0, 0, 0xC0), red(0xFF, 0, 0), green(0, 0x80, 0), black(0, 0, 0);
    EXPECT_EQ(colorAt(doc, text.indexOf("If")), blue);
    // This is the last letter of "Then", and the next check takes the last letter of "End If", so
    // a colour that stopped at the first letter or word would fail.
    EXPECT_EQ(colorAt(doc, text.indexOf("Then") + 3), blue);
    EXPECT_EQ(colorAt(doc, text.indexOf("End If") + 5), blue);
    EXPECT_EQ(colorAt(doc, text.indexOf("' positive") + 4), green);
    EXPECT_EQ(colorAt(doc, text.indexOf("c\n")), red);  // c is no parameter
    EXPECT_EQ(colorAt(doc, text.indexOf("a *")), black);
    EXPECT_EQ(colorAt(doc, text.indexOf("x >")), black);
}

TEST_F(EquationHighlighterTest, OtherScreensGetNoRedAndEmptyBoxesStayEmpty) {
    session.CurrentScreen = Screen::MainScreen;
    QTextDocument doc;
    doc.setPlainText("Output = q ' note");
    FormatEquationText(session, settings, &doc);
    const QString text = doc.toPlainText();
    EXPECT_EQ(text, "Output = q ' note\n");
    EXPECT_EQ(colorAt(doc, 0), QColor(0, 0, 0));
    EXPECT_EQ(colorAt(doc, text.indexOf("q")), QColor(0, 0, 0));
    EXPECT_EQ(colorAt(doc, text.indexOf("note")), QColor(0, 0x80, 0));

    QTextDocument empty;
    // Blanks alone count as empty, so not even the line break that ends other texts is added.
    empty.setPlainText("   ");
    FormatEquationText(session, settings, &empty);
    EXPECT_EQ(empty.toPlainText(), "");
}

TEST_F(EquationHighlighterTest, EquationFontIsApplied) {
    // A value of -1 switches bold on. No entry is given for italic, which must come out off.
    writeIni("[Equation Font]\r\nFont Name=Courier New\r\nFont Size=14\r\nFont Bold=-1\r\n");
    QTextDocument doc;
    doc.setPlainText("y=1");
    FormatEquationText(session, settings, &doc);
    QTextCursor c(&doc);
    // Behind the first character, the cursor reads the format of the "y".
    c.setPosition(1);
    EXPECT_EQ(c.charFormat().fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_EQ(c.charFormat().fontPointSize(), 14.0);
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_FALSE(c.charFormat().fontItalic());
}

}  // namespace
