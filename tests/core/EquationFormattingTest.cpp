#include <gtest/gtest.h>

#include "core/EquationFormatting.h"
#include "model/EvaluatorWords.h"
#include "model/Screens.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class EquationFormattingTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        ShellTest::SetUp();
        fillEvaluatorWords(session);
    }
    // The texts of the ranges of one colour, in order.
    static QStringList coloured(const QString& text, const std::vector<EquationColorRange>& ranges,
                                unsigned color) {
        QStringList out;
        for (const auto& r : ranges) {
            if (r.color == color)
                out << text.mid(r.start, r.length);
        }
        return out;
    }
};

TEST_F(EquationFormattingTest, ContentIsTrimmedEndedOnceAndNormalised) {
    EXPECT_EQ(FormatEquationContent(session, ""), "");
    EXPECT_EQ(FormatEquationContent(session, "    "), "");
    EXPECT_EQ(FormatEquationContent(session, "y=a*b\r\n\r\n\r\n"), "y = a * b\r\n");
    EXPECT_EQ(FormatEquationContent(session, "y = a   \r\nz=1"), "y = a\r\nz = 1\r\n");
    EXPECT_EQ(FormatEquationContent(session, "\"note\r\ny=1"), "'note\r\ny = 1\r\n");
}

TEST_F(EquationFormattingTest, StatementWordsAndComments) {
    const QString text = "If x > 0 Then ' positive\r\n y = 1\r\nEnd If\r\n";
    const auto words = ColorStatementWords(session, text);
    EXPECT_EQ(coloured(text, words, EquationColor::StatementWord),
              (QStringList{"If", "If", "End If", "Then", "End"}));  // the If of End If too
    const auto comments = ColorEquationComments(text);
    EXPECT_EQ(coloured(text, comments, EquationColor::Comment), (QStringList{"' positive"}));
    // A comment on a last line without a line break is coloured too.
    EXPECT_EQ(coloured("y = 1 'end", ColorEquationComments("y = 1 'end"), EquationColor::Comment),
              (QStringList{"'end"}));
    // Words inside comments and longer names are not statement words.
    const QString other = "y = Endless ' If Then\r\n";
    EXPECT_TRUE(ColorStatementWords(session, other).empty());
}

TEST_F(EquationFormattingTest, UndefinedNamesOnAnEquationScreen) {
    const QStringList params = {"a", "b"};
    const QString text = "Output = a * b + c\r\n";
    auto ranges = ColorUndefinedNames(session, text, params, Screen::SystemModules);
    EXPECT_EQ(coloured(text, ranges, EquationColor::UndefinedName), (QStringList{"c", "Output"}));

    // Elsewhere nothing is coloured red.
    EXPECT_TRUE(ColorUndefinedNames(session, text, params, Screen::MainScreen).empty());

    // First occurrence only, even inside a longer name; single letters of the
    // statement-word text are never coloured; assigned names and numbers are known.
    const QString t2 = "y = rate * rat + e + n + 2.5 + x\r\nx = 1\r\n";
    ranges = ColorUndefinedNames(session, t2, {}, "Ordane");
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_EQ(t2.mid(ranges[0].start, ranges[0].length), "rate");
    EXPECT_EQ(ranges[1].start, t2.indexOf("rat"));  // the place inside "rate"
    EXPECT_EQ(ranges[1].length, 3);

    // Function calls, language words and qualified names are not names.
    const QString t3 = "y = Sin(q) + a Mod b + Math.Sinh(1)\r\n";
    EXPECT_EQ(coloured(t3, ColorUndefinedNames(session, t3, {"a", "b"}, "UserErrorWorksheet"),
                       EquationColor::UndefinedName),
              (QStringList{"q"}));
}

TEST_F(EquationFormattingTest, SmallHelpers) {
    QString t = "Sin(Cos(x) + 1";
    SkipOpeningBrackets(t);
    EXPECT_EQ(t, "x) + 1");
    t = "abc (x";
    SkipOpeningBrackets(t);
    EXPECT_EQ(t, "abc (x");
    for (const char* w : {"If", "f", "E", "n", "i", "Pi", "End If"})
        EXPECT_TRUE(IsStatementWordOrPi(w)) << w;
    for (const char* w : {"x", "if", "Loop"})
        EXPECT_FALSE(IsStatementWordOrPi(w)) << w;
}

TEST_F(EquationFormattingTest, EquationFontFromTheSettings) {
    settings.EquationFontName = "Courier";
    settings.EquationFontSize = 10;
    settings.EquationFontItalic = true;
    settings.EquationFontBold = true;
    LoadEquationFont(
        equationFontOf(settings));  // no section: name and size stay, italic and bold become false
    EXPECT_EQ(settings.EquationFontName, "Courier");
    EXPECT_EQ(settings.EquationFontSize, 10);
    EXPECT_FALSE(settings.EquationFontItalic);
    EXPECT_FALSE(settings.EquationFontBold);

    writeIni(
        "[Equation Font]\r\nFont Name=Arial\r\nFont Size=12.5\r\nFont Italic=-1\r\nFont "
        "Bold=0\r\n");
    LoadEquationFont(equationFontOf(settings));
    EXPECT_EQ(settings.EquationFontName, "Arial");
    EXPECT_EQ(settings.EquationFontSize, 12);  // halves to even
    EXPECT_TRUE(settings.EquationFontItalic);
    EXPECT_FALSE(settings.EquationFontBold);
}

TEST_F(EquationFormattingTest, EquationFontNeverGoesWithoutANameOrSize) {
    struct Case {
        const char* ini;
        int sizeBefore;
        const char* name;
        int size;
        bool italic;
    };
    const Case cases[] = {
        {"", 0, "Arial", 10, false},
        {"[Equation Font]\r\nFont Name=\r\nFont Size=0\r\n", 12, "Arial", 10, false},
        {"[Equation Font]\r\nFont Name=Courier\r\nFont Italic=True\r\n", 0, "Courier", 10,
         false},
        {"[Equation Font]\r\nFont Size=14\r\nFont Italic=-1\r\n", 0, "Arial", 14, true},
    };
    for (const Case& c : cases) {
        settings.EquationFontName.clear();
        settings.EquationFontSize = c.sizeBefore;
        writeIni(c.ini);
        LoadEquationFont(equationFontOf(settings));
        EXPECT_EQ(settings.EquationFontName, c.name) << c.ini;
        EXPECT_EQ(settings.EquationFontSize, c.size) << c.ini;
        EXPECT_EQ(settings.EquationFontItalic, c.italic) << c.ini;
    }
}

}  // namespace
