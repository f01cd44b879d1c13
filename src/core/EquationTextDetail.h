#pragma once
// Helpers shared by the equation text procedures and the equation colouring.

#include <QString>
#include <vector>

namespace equationtext {

// Spaces only, as the equation procedures trim.
QString trimSpaces(const QString& s);

// The position of a line's first apostrophe outside double quotes, or -1.
qsizetype commentStart(const QString& line);

// The code part of a line: the line (through its line feed) up to its
// comment. Lines that are comments and the text after the last line feed
// have none.
struct CodePart {
    qsizetype start;
    qsizetype length;
};
std::vector<CodePart> codeParts(const QString& text);

// True for each character of code that lies in a double-quoted text (the quotes included).
std::vector<bool> quoteMask(const QString& code);

// What counts as a whole word: for the function words, for the statement
// words, and for colouring statement words.
enum class WordRule { Function, Statement, Colour };
// Where word (ignoring case) stands as a whole word in code, outside quoted texts.
std::vector<qsizetype> wordOccurrences(const QString& code, const QString& word, WordRule rule);

// A number as the script language reads it (1E5, &H10).
bool isScriptNumber(const QString& text);
// A number whose value is a whole number in the Long range.
bool isWholeNumber(const QString& text);

}  // namespace equationtext
