#pragma once
// The widget-free part of the equation boxes' formatting: the rewrite of an
// equation into its canonical layout, the ranges to colour (statement words
// dark blue, undefined names and the word Output red, comments green) and the
// equation font from the settings. platform/ui/EquationHighlighter applies
// them to a text document.
//
// Positions and lengths count in the text as given, where a line break is
// "\r\n" (two characters).

#include <QString>
#include <QStringList>
#include <vector>

#include "core/EquationText.h"
#include "model/analysis/StateGroups.h"

// Colours as 0xRRGGBB.
namespace EquationColor {
constexpr unsigned Black = 0x000000;
constexpr unsigned StatementWord = 0x0000C0;  // dark blue
constexpr unsigned UndefinedName = 0xFF0000;  // red
constexpr unsigned Comment = 0x008000;        // green
}  // namespace EquationColor

struct EquationColorRange {
    qsizetype start = 0;
    qsizetype length = 0;
    unsigned color = EquationColor::Black;
    bool operator==(const EquationColorRange&) const = default;
};

// Formatting spaces the operators, so the formatted text of the longest
// equation may be about three times as long. The colouring leaves a longer
// text alone; the formatting leaves an equation longer than MaxEquationLength
// as it is.
constexpr qsizetype MaxFormattedEquationLength = 4 * MaxEquationLength;

// Steps of the formatting that rewrite the text: trimmed, exactly one final
// line break, no spaces at line ends, lines led by a quote made comments, then
// the normalisation. An empty or all-space text gives the empty text.
QString FormatEquationContent(const EvaluatorWords& words, const QString& text);
QString FormatEquationContent(const Session& session, const QString& text);

// Ranges of the statement words outside comments.
std::vector<EquationColorRange> ColorStatementWords(const EvaluatorWords& words,
                                                    const QString& text);
std::vector<EquationColorRange> ColorStatementWords(const Session& session, const QString& text);
// Ranges of the names that the equation uses but that are neither parameters
// of the window (parameterNames) nor defined in the equation, each at its
// first occurrence, and of the word Output. Nothing on a screen that is not
// one of the equation windows.
std::vector<EquationColorRange> ColorUndefinedNames(const EvaluatorWords& words,
                                                    const QString& text,
                                                    const QStringList& parameterNames,
                                                    const QString& screen);
std::vector<EquationColorRange> ColorUndefinedNames(const Session& session, const QString& text,
                                                    const QStringList& parameterNames,
                                                    const QString& screen);
// Ranges from each apostrophe to the end of its line.
std::vector<EquationColorRange> ColorEquationComments(const QString& text);
// The three above in the order they are applied.
std::vector<EquationColorRange> equationColorRanges(const EvaluatorWords& words,
                                                    const QString& text,
                                                    const QStringList& parameterNames,
                                                    const QString& screen);
std::vector<EquationColorRange> equationColorRanges(const Session& session, const QString& text,
                                                    const QStringList& parameterNames,
                                                    const QString& screen);

// True for the screens whose equations get their undefined names coloured.
bool isEquationScreen(const QString& screen);
// True when word is one of the window's parameter names (exact).
bool IsKnownParameterName(const QStringList& parameterNames, const QString& word);
// In the next word (up to a space or line break), removes everything through its last "(".
void SkipOpeningBrackets(QString& text);
// True when word occurs in "If Else ElseIf End Then End If Pi pi PI " (any piece of it).
bool IsStatementWordOrPi(const QString& word);

// The equation font as the settings keep it.
struct EquationFontSettings {
    QString& name;
    int& size;
    bool& italic;
    bool& bold;
};
EquationFontSettings equationFontOf(Settings& settings);
// Reads EquationFontName, EquationFontSize, EquationFontItalic and
// EquationFontBold from the settings file's section "Equation Font".
void LoadEquationFont(const EquationFontSettings& font);
