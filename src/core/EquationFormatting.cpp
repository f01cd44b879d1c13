/*
 * Turns an equation into its canonical layout and works out which stretches of it to colour, all
 * on plain strings. Formatting first tidies the line ends and leading quotes, then passes the text
 * to normalizeEquation. Colouring does not change the text: three independent passes each return
 * ranges, and equationColorRanges joins them in a fixed order in which ranges may overlap. The
 * overloads that take a Session fetch the evaluator's words and forward to the ones that take the
 * words directly. The font functions write through references into the caller's settings.
 */
#include "core/EquationFormatting.h"

#include <cmath>

#include "core/EquationText.h"
#include "core/EquationTextDetail.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "platform/script/ScriptEngine.h"

using namespace equationtext;

QString FormatEquationContent(const EvaluatorWords& words, const QString& input) {
    // Too long a text goes back exactly as it came, not even trimmed.
    if (IsEquationTooLong(input))
        return input;
    QString text = trimSpaces(input);
    if (text.isEmpty())
        return QString();
    // Strips all final line breaks, so that the one appended next is the only one.
    while (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    // The steps below need this final break: QuoteLinesToComments and codeParts stop at the last
    // line feed, so without it the last line would be neither turned into a comment nor respelled.
    text += QStringLiteral("\r\n");
    // Deletes the space in front of a carriage return until none is left there, so "A=1  \r\n"
    // becomes "A=1\r\n".
    text = RemoveLeadingCharOfPattern(text, QStringLiteral(" \r"));
    QuoteLinesToComments(text);
    // Calls normalizeEquation rather than NormalizeEquationText, which would test the length
    // again: an equation of exactly MaxEquationLength has just grown by a line break and would be
    // refused.
    return normalizeEquation(words, text);
}

namespace {

bool isFormattedEquationTooLong(const QString& text) {
    return text.size() > MaxFormattedEquationLength;
}

}  // namespace

std::vector<EquationColorRange> ColorStatementWords(const EvaluatorWords& words,
                                                    const QString& text) {
    std::vector<EquationColorRange> ranges;
    if (isFormattedEquationTooLong(text))
        return ranges;
    const std::vector<CodePart> parts = codeParts(text);
    // The ranges come out grouped by word in the order of the list, not by their position in the
    // text.
    for (const QString& word : words.statementWords) {
        for (const CodePart& part : parts) {
            const QString code = text.mid(part.start, part.length);
            // Hits count from the start of the part, so part.start is added. In "A=1\r\nIf x\r\n"
            // the second part starts at 5 and "If" is found at 0, which gives the range 5, length
            // 2.
            for (qsizetype at : wordOccurrences(code, word, WordRule::Colour))
                ranges.push_back({part.start + at, word.size(), EquationColor::StatementWord});
        }
    }
    return ranges;
}

bool isEquationScreen(const QString& screen) {
    return screen == Screen::SystemModules || screen == Screen::SystemGUI ||
           screen == Screen::UserErrorWorksheet || screen == Screen::Ordane;
}

bool IsKnownParameterName(const QStringList& parameterNames, const QString& word) {
    return parameterNames.contains(word, Qt::CaseSensitive);
}

void SkipOpeningBrackets(QString& text) {
    qsizetype end = 0;
    while (end < text.size() && text[end] != ' ' && text[end] != '\r' && text[end] != '\n')
        ++end;
    // Cuts at the last bracket of the word, so a function name in front goes too: "Sin((A) + B"
    // becomes "A) + B".
    const qsizetype bracket = text.left(end).lastIndexOf('(');
    if (bracket >= 0)
        text.remove(0, bracket + 1);
}

bool IsStatementWordOrPi(const QString& word) {
    static const QString words = QStringLiteral("If Else ElseIf End Then End If Pi pi PI ");
    return words.contains(word);
}

std::vector<EquationColorRange> ColorUndefinedNames(const EvaluatorWords& words,
                                                    const QString& text,
                                                    const QStringList& parameterNames,
                                                    const QString& screen) {
    std::vector<EquationColorRange> ranges;
    if (!isEquationScreen(screen) || isFormattedEquationTooLong(text))
        return ranges;
    QString rest = text;
    // Works on a copy, because the ranges must refer to text with its comments still in place.
    StripEquationComments(rest);
    // The word after each space, past its opening brackets, up to ")", a
    // carriage return or a space.
    QStringList candidates;
    qsizetype from = 0;
    while (true) {
        // Relies on the spacing that the normalisation leaves: an unspaced "X+Y" would be a single
        // candidate. A name at the start of a line has no space before it and is not collected,
        // which leaves out the usual left sides of assignments.
        const qsizetype space = rest.indexOf(' ', from);
        if (space < 0)
            break;
        from = space + 1;
        qsizetype wordEnd = from;
        while (wordEnd < rest.size() && rest[wordEnd] != ' ' && rest[wordEnd] != '\r' &&
               rest[wordEnd] != '\n')
            ++wordEnd;
        // Jumps past the last bracket inside the word, so " Sin(X)" yields "X" and not the
        // function name.
        const qsizetype bracket = QStringView(rest).mid(from, wordEnd - from).lastIndexOf(u'(');
        if (bracket >= 0)
            from += bracket + 1;
        qsizetype end = from;
        while (end < rest.size() && rest[end] != ')' && rest[end] != '\r' && rest[end] != ' ')
            ++end;
        candidates << rest.mid(from, end - from);
        from = end;
    }
    const QHash<QString, qsizetype> assigned = assignedNames(text, candidates);
    QStringList undefined;
    for (const QString& candidate : candidates) {
        // Words of the language (And, Mod, To, ...) are not names either.
        const bool languageWord =
            IsKeyword(words, candidate) || ScriptEngine::IsReservedWord(candidate);
        // Two spaces in a row give an empty candidate. It counts as a piece of the operator list
        // and so drops out at this first test.
        if (IsOperatorOrBracket(candidate) || isScriptNumber(candidate) ||
            IsKnownParameterName(parameterNames, candidate) || assigned.contains(candidate) ||
            IsStatementWordOrPi(candidate) || candidate.contains('.') || candidate.contains(',') ||
            languageWord)
            continue;
        undefined << candidate;
    }
    // Positions are looked up in text, since offsets in rest no longer fit once the comments are
    // gone.
    const QHash<QString, qsizetype> first = firstOccurrences(text, undefined);
    // A name used three times stands three times in undefined and gives three equal ranges, all at
    // its first occurrence.
    for (const QString& name : undefined) {
        const auto at = first.constFind(name);
        if (at != first.constEnd())
            ranges.push_back({at.value(), name.size(), EquationColor::UndefinedName});
    }
    // The sign is part of the test but not of the range, which covers the six letters alone.
    for (const char* start : {"Output =", "output =", "OUTPUT ="}) {
        if (text.startsWith(QLatin1String(start)))
            ranges.push_back({0, 6, EquationColor::UndefinedName});
    }
    for (const char* word : {" Output ", " output ", " OUTPUT "}) {
        const qsizetype at = text.indexOf(QLatin1String(word));
        // The match begins at the space, so the range starts one character later.
        if (at >= 0)
            ranges.push_back({at + 1, 6, EquationColor::UndefinedName});
    }
    return ranges;
}

std::vector<EquationColorRange> ColorEquationComments(const QString& text) {
    std::vector<EquationColorRange> ranges;
    if (isFormattedEquationTooLong(text))
        return ranges;
    qsizetype from = 0;
    while (true) {
        const qsizetype apostrophe = text.indexOf('\'', from);
        if (apostrophe < 0)
            break;
        qsizetype end = apostrophe;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        ranges.push_back({apostrophe, end - apostrophe, EquationColor::Comment});
        // Continuing after the line feed gives one range per line, even if the comment holds more
        // apostrophes. For "A=1 'x\r\nB=2" the range is 4, length 2, and the search resumes at 8.
        const qsizetype lf = text.indexOf('\n', end);
        if (lf < 0)
            break;
        from = lf + 1;
    }
    return ranges;
}

std::vector<EquationColorRange> equationColorRanges(const EvaluatorWords& words,
                                                    const QString& text,
                                                    const QStringList& parameterNames,
                                                    const QString& screen) {
    std::vector<EquationColorRange> all = ColorStatementWords(words, text);
    for (const auto& r : ColorUndefinedNames(words, text, parameterNames, screen))
        all.push_back(r);
    // Added last so that, when the ranges are applied in order, the comment colour covers a red
    // range inside a comment, such as the word Output there.
    for (const auto& r : ColorEquationComments(text))
        all.push_back(r);
    return all;
}

void LoadEquationFont(const EquationFontSettings& font) {
    const QString section = QStringLiteral("Equation Font");
    font.name = GetProfileString(section, QStringLiteral("Font Name"), font.name, 255);
    const QString size =
        GetProfileString(section, QStringLiteral("Font Size"), QString::number(font.size), 255);
    const double value = std::nearbyint(leadingNumber(size));
    // The test is made on the double, since converting an out-of-range double to int is undefined.
    // A value outside the range leaves the size as it was.
    if (value >= -32768 && value <= 32767)
        font.size = static_cast<int>(value);
    // The equation boxes never go without a font.
    if (font.name.trimmed().isEmpty())
        font.name = QStringLiteral("Arial");
    // Zero and negative sizes pass the range test above and are replaced here.
    if (font.size <= 0)
        font.size = 10;
    auto flag = [&](const char* key, bool current) {
        const QString text =
            GetProfileString(section, QLatin1String(key),
                             current ? QStringLiteral("True") : QStringLiteral("False"), 255);
        return leadingNumber(text) != 0;  // "True" reads as 0, so a missing key gives false
    };
    font.italic = flag("Font Italic", font.italic);
    font.bold = flag("Font Bold", font.bold);
}

// The result refers to the fields of settings, so it must not outlive them, and writing through it
// changes the settings at once.
EquationFontSettings equationFontOf(Settings& settings) {
    return {.name = settings.EquationFontName,
            .size = settings.EquationFontSize,
            .italic = settings.EquationFontItalic,
            .bold = settings.EquationFontBold};
}

QString FormatEquationContent(const Session& session, const QString& text) {
    return FormatEquationContent(evaluatorWordsOf(session), text);
}

std::vector<EquationColorRange> ColorStatementWords(const Session& session, const QString& text) {
    return ColorStatementWords(evaluatorWordsOf(session), text);
}

std::vector<EquationColorRange> ColorUndefinedNames(const Session& session, const QString& text,
                                                    const QStringList& parameterNames,
                                                    const QString& screen) {
    return ColorUndefinedNames(evaluatorWordsOf(session), text, parameterNames, screen);
}

std::vector<EquationColorRange> equationColorRanges(const Session& session, const QString& text,
                                                    const QStringList& parameterNames,
                                                    const QString& screen) {
    return equationColorRanges(evaluatorWordsOf(session), text, parameterNames, screen);
}
