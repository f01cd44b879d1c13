#pragma once
// Helpers shared by the equation text procedures and the equation colouring.

#include <QHash>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>
#include "model/EvaluatorWords.h"
#include "platform/TextIdentity.h"

namespace equationtext {

// What make gives for a text, kept per thread with the last texts asked: the
// chain reads the same stored equations at every recompute. A text is the
// same when it holds the same characters.
template <QString (*make)(const QString&)>
QString keptText(const QString& text) {
    struct Kept {
        QString text;
        QString answer;
    };
    constexpr std::size_t kKept = 16;
    thread_local std::array<Kept, kKept> kept;
    thread_local std::size_t next = 0;
    // Most rows have no text at all: its answer is made once, a null text's apart.
    if (text.isEmpty()) {
        thread_local const QString forNull = make(QString());
        thread_local const QString forEmpty = make(QString(QLatin1String("")));
        return text.isNull() ? forNull : forEmpty;
    }
    // (A text not yet kept is null, and equals no text asked for here.)
    if (const auto k = findText(kept.begin(), kept.end(), text, [](const Kept& k) -> const QString& {
            return k.text;
        });
        k != kept.end())
        return k->answer;
    const QString answer = make(text);
    if (!text.isNull()) {
        kept[next] = Kept{text, answer};
        next = (next + 1) % kKept;
    }
    return answer;
}

// Spaces only, as the equation procedures trim.
QString trimmedSpaces(const QString& s);
inline QString trimSpaces(const QString& s) {
    // Most texts have no space at either end: the text itself, shared.
    if (s.isEmpty() || (s.front() != QLatin1Char(' ') && s.back() != QLatin1Char(' ')))
        return s;
    return trimmedSpaces(s);
}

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

// For each of names, the first position of text where it occurs, restricted
// to the occurrences that end at one of ends (ascending) when ends is given.
// Names that do not occur are left out. Time grows with the text times the
// number of distinct name lengths, not with the number of names.
QHash<QString, qsizetype> firstOccurrences(const QString& text, const QStringList& names,
                                           const std::vector<qsizetype>* ends = nullptr);

// The names among names for which IsAssignedName(text, name) holds, found in
// one pass over the text's "=" signs.
QHash<QString, qsizetype> assignedNames(const QString& text, const QStringList& names);

// The first position at or after from where text holds one of stops, or
// text.size(); asked with rising positions, each character is looked at once.
class NextStop {
public:
    NextStop(const QString& text, QLatin1String stops) : text_(text), stops_(stops) {}
    qsizetype from(qsizetype position);

private:
    const QString& text_;
    QLatin1String stops_;
    qsizetype asked_ = -1;
    qsizetype found_ = -1;
};

// NormalizeEquationText without the length limit, for the steps of a
// formatting whose input was checked.
QString normalizeEquation(const EvaluatorWords& words, const QString& text);

}  // namespace equationtext
