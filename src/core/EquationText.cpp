/*
 * Analyses and rewrites equations written as lines of script code with apostrophe comments and
 * double-quoted texts. Small scanners cut the text into code parts, mask quoted characters and
 * find whole words; the variable listing, the assignment checks and the normalisation build on
 * them. The normalisation spaces the operators, respells function words, capitalises exponent
 * marks, respells statement words and rejoins split comparison signs, and each step relies on the
 * spacing made by the first. Several scanners end a line at its line feed, so a last line without
 * one is treated differently. Name lookups go through a hash search that handles a whole list of
 * names at once.
 */
#include "core/EquationText.h"

#include <QSet>
#include <algorithm>
#include <cmath>

#include "core/EquationTextDetail.h"
#include "model/State.h"
#include "platform/Rtf.h"
#include "platform/script/ScriptValue.h"

using namespace equationtext;

namespace equationtext {

// Removes blanks only; tabs and line breaks at the ends stay, unlike with QString::trimmed. A text
// of blanks gives the empty text, as the second loop stops at b.
QString trimmedSpaces(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == ' ')
        ++b;
    while (e > b && s[e - 1] == ' ')
        --e;
    return s.mid(b, e - b);
}

// Quotes toggle a state, and only an apostrophe outside them counts: for A="it's" 'x the result is
// 9, not 5. After a quote that is never closed, no apostrophe on the line counts.
qsizetype commentStart(const QString& line) {
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        if (line[i] == '\'' && !quoted)
            return i;
    }
    return -1;
}

std::vector<CodePart> codeParts(const QString& text) {
    std::vector<CodePart> parts;
    qsizetype pos = 0;
    while (true) {
        const qsizetype lf = text.indexOf('\n', pos);
        if (lf < 0)
            break;  // the text after the last line feed is left alone
        // The line keeps its line break, because wordOccurrences accepts a word only when a
        // character follows it; otherwise "Else" at the end of a line would be missed.
        const QString line = text.mid(pos, lf - pos + 1);
        if (!line.startsWith('\'')) {
            const qsizetype c = commentStart(line);
            // A part ends just before the comment: "A=1 'x\r\nB=2\r\n" gives the parts 0, length
            // 4, and 8, length 5. Lines that begin with an apostrophe give none.
            parts.push_back({pos, c < 0 ? line.size() : c});
        }
        pos = lf + 1;
    }
    return parts;
}

// Marks the quote characters as well as what stands between them, so a"b"c gives false, true,
// true, true, false. An unclosed quote marks everything up to the end of the code passed in.
std::vector<bool> quoteMask(const QString& code) {
    std::vector<bool> mask(static_cast<size_t>(code.size()), false);
    bool quoted = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        if (code[i] == '"') {
            mask[i] = true;
            quoted = !quoted;
            continue;
        }
        mask[i] = quoted;
    }
    return mask;
}

std::vector<qsizetype> wordOccurrences(const QString& code, const QString& word, WordRule rule) {
    std::vector<qsizetype> found;
    if (word.isEmpty())
        return found;
    const std::vector<bool> quoted = quoteMask(code);
    qsizetype from = 0;
    qsizetype lastEnd = -1;
    while (true) {
        const qsizetype start = code.indexOf(word, from, Qt::CaseInsensitive);
        if (start < 0)
            break;
        const qsizetype end = start + word.size();
        bool inQuotes = false;
        // One quoted character is enough to rule the hit out.
        for (qsizetype i = start; i < end; ++i)
            inQuotes = inQuotes || quoted[i];
        const QChar before = start > 0 ? code[start - 1] : QChar();
        const QChar after = end < code.size() ? code[end] : QChar();
        bool whole = false;
        // Each rule asks for a character after the word, so a word at the very end of code does
        // not count. The rules differ in which neighbours they accept.
        switch (rule) {
            case WordRule::Function:
                // A hit may also begin where the previous hit ended, whether or not that one was a
                // whole word: in "SinSin(" the second, at 3, counts. Brackets are accepted as
                // neighbours only under this rule.
                whole = (start == 0 || start == lastEnd || before == ' ' || before == '(') &&
                        end < code.size() &&
                        (after == ' ' || after == '\r' || after == '\n' || after == '\t' ||
                         after == '(');
                break;
            case WordRule::Statement:
                whole = end < code.size() &&
                        ((start == 0 && (after == ' ' || after == '\r' || after == '\t')) ||
                         (start > 0 && before == ' ' &&
                          (after == ' ' || after == '\r' || after == '\n' || after == '\t')));
                break;
            // Like Statement, except that a tab before the word is accepted as well as a space.
            case WordRule::Colour:
                whole = end < code.size() &&
                        ((start == 0 && (after == '\r' || after == ' ' || after == '\t')) ||
                         (start > 0 && (before == ' ' || before == '\t') &&
                          (after == '\r' || after == ' ' || after == '\n' || after == '\t')));
                break;
        }
        if (whole && !inQuotes)
            found.push_back(start);
        lastEnd = end;
        // Moves on by one character, not by the length of the word, so overlapping hits are
        // examined too.
        from = start + 1;
    }
    return found;
}

bool isScriptNumber(const QString& text) {
    double v;
    return ScriptValue::parseNumber(text, v);
}

bool isWholeNumber(const QString& text) {
    double v;
    if (!ScriptValue::parseNumber(text, v))
        return false;
    // Whole means equal to its rounded value and within the 32-bit integer range: 2.5 fails the
    // comparison and 3000000000 fails the range.
    const double r = std::nearbyint(v);
    return r >= -2147483648.0 && r <= 2147483647.0 && r == v;
}

namespace {

// Polynomial hashes of a text's substrings, modulo the prime 2^61 - 1.
class SubstringHashes {
public:
    explicit SubstringHashes(const QString& text)
        : prefix_(static_cast<size_t>(text.size()) + 1, 0),
          power_(static_cast<size_t>(text.size()) + 1, 1) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            // prefix_[i] is the hash of the first i characters. Adding 1 to the code keeps a null
            // character from hashing like nothing at all.
            prefix_[i + 1] = add(mul(prefix_[i], kBase), text[i].unicode() + 1u);
            power_[i + 1] = mul(power_[i], kBase);
        }
    }
    quint64 of(qsizetype from, qsizetype length) const {
        // Takes the characters before from, shifted up by length places, out of the longer prefix.
        // For "ab" the prefixes are 98 and 98 * kBase + 99, so the piece at 1 of length 1 gives
        // 99, the same as the hash of "b" alone.
        return sub(prefix_[from + length], mul(prefix_[from], power_[length]));
    }
    static quint64 of(const QString& s) {
        quint64 h = 0;
        for (QChar c : s)
            h = add(mul(h, kBase), c.unicode() + 1u);
        return h;
    }

private:
    static constexpr quint64 kPrime = (quint64(1) << 61) - 1;
    static constexpr quint64 kBase = 1000003;
    static quint64 mul(quint64 a, quint64 b) {
        const unsigned __int128 p = static_cast<unsigned __int128>(a) * b;
        // 2^61 leaves the remainder 1, so the bits above the 61st can be added to the lower ones.
        // Both factors are below the prime, so the sum is below twice the prime and one
        // subtraction is enough.
        const quint64 r = static_cast<quint64>(p & kPrime) + static_cast<quint64>(p >> 61);
        return r >= kPrime ? r - kPrime : r;
    }
    static quint64 add(quint64 a, quint64 b) {
        const quint64 r = a + b;
        return r >= kPrime ? r - kPrime : r;
    }
    // Adds the prime before subtracting, because an unsigned difference below zero would wrap
    // modulo 2^64 and give a wrong remainder.
    static quint64 sub(quint64 a, quint64 b) { return a >= b ? a - b : a + kPrime - b; }

    std::vector<quint64> prefix_, power_;
};

}  // namespace

QHash<QString, qsizetype> firstOccurrences(const QString& text, const QStringList& names,
                                           const std::vector<qsizetype>* ends) {
    // The names by length, then by hash.
    QHash<qsizetype, QHash<quint64, QStringList>> byLength;
    QSet<QString> distinct;
    for (const QString& name : names) {
        // Empty names, repeated names and names longer than the text are dropped here, so a caller
        // must expect names that are missing from the result.
        if (!name.isEmpty() && name.size() <= text.size() && !distinct.contains(name)) {
            distinct.insert(name);
            byLength[name.size()][SubstringHashes::of(name)] << name;
        }
    }
    QHash<QString, qsizetype> found;
    if (byLength.isEmpty())
        return found;
    const SubstringHashes hashes(text);
    // Grouping by length means one hash per start and length, so the work grows with the number of
    // different lengths rather than with the number of names.
    for (auto group = byLength.cbegin(); group != byLength.cend(); ++group) {
        const qsizetype length = group.key();
        const auto& wanted = group.value();
        auto look = [&](qsizetype start) {
            const auto it = wanted.constFind(hashes.of(start, length));
            if (it == wanted.constEnd())
                return;
            const QStringView piece = QStringView(text).mid(start, length);
            for (const QString& name : it.value()) {
                // Equal hashes only suggest a match; the comparison settles it. Starts are visited
                // in ascending order, so the first one stored is the leftmost, and later ones are
                // ignored.
                if (piece == name && !found.contains(name))
                    found.insert(name, start);
            }
        };
        // With ends given, a name is tried only where it would finish at one of them. They must
        // ascend for the result to be the first occurrence.
        if (ends) {
            for (qsizetype end : *ends) {
                if (end >= length)
                    look(end - length);
            }
        } else {
            for (qsizetype start = 0; start + length <= text.size(); ++start)
                look(start);
        }
    }
    return found;
}

QHash<QString, qsizetype> assignedNames(const QString& text, const QStringList& names) {
    // A name is assigned where it ends right before "=" or before " =".
    std::vector<qsizetype> ends;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Both forms are noted: in "Rate =5" the ends are 4 and 5, and "Rate" finishes at 4. With
        // two spaces before the sign neither end touches the name, so it does not count as
        // assigned.
        if (text[i] == '=' || (text[i] == ' ' && i + 1 < text.size() && text[i + 1] == '='))
            ends.push_back(i);
    }
    return firstOccurrences(text, names, &ends);
}

qsizetype NextStop::from(qsizetype position) {
    // found_ is the first stop at or after asked_, so it is still the answer for a position
    // between the two. With a stop at 10, asking for 3 and then 7 scans once; asking for 11, or
    // for a position before the last one asked, scans again. When no stop follows, the result is
    // the size of the text.
    if (position > found_ || position < asked_) {
        found_ = position;
        while (found_ < text_.size() && !stops_.contains(text_[found_]))
            ++found_;
    }
    asked_ = position;
    return found_;
}

}  // namespace equationtext

namespace {

// Gives "( (( ((( " and so on up to eight, so that a run of brackets is found in the lists like
// any other entry.
QString bracketRuns(QChar c) {
    QString out;
    for (int n = 1; n <= 8; ++n)
        out += QString(n, c) + QLatin1Char(' ');
    return out;
}

// Each entry has a blank on both sides, including the first and the last, which lets IsKeyword
// look for a word together with its surrounding blanks.
const QString& keywordList() {
    static const QString list =
        QStringLiteral(
            " ABS AND ARCCOS ARCCOSH ARCCOT ARCCOTH ARCCSC ARCCSCH ARCSEC ARCSECH ARCSIN "
            "ARCSINH ATN ATNH CLG COS COSH COT COTH CSC CSCH EQV EXP FIX IMP INT LOG NOT "
            "OR RND ROUND SINH SEC SECH SGN SIN SQR TAN TANH XOR PI ^ - \\ = * / + < <= > "
            ">= MOD & ") +
        bracketRuns('(') + bracketRuns(')');
    return list;
}

const QString& operatorList() {
    static const QString list =
        QStringLiteral("^ - \\ = * / + < <= > >= & ") + bracketRuns('(') + bracketRuns(')');
    return list;
}

bool isListSeparator(QChar c) {
    // The operator list holds blanks between its entries, so a blank is a separator too; a tab is
    // not.
    return c == '\r' || c == '\n' || operatorList().contains(c);
}

// The list's words, for a word with no blank inside: the same answer as
// looking for " word " in the list, without searching its text.
const QSet<QString>& keywordWords() {
    static const QSet<QString> words = [] {
        QSet<QString> out;
        for (const QString& w : keywordList().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            out.insert(w.toCaseFolded());
        return out;
    }();
    return words;
}

// True for the digits of a number up to its exponent mark ("1E", "2.5e",
// ".5E"): a sign that follows belongs to the number, as in 1E-6.
bool isMantissaWithExponentMark(const QString& word) {
    if (word.size() < 2 || (word.back() != 'E' && word.back() != 'e'))
        return false;
    bool digit = false, point = false;
    for (qsizetype i = 0; i + 1 < word.size(); ++i) {
        const QChar c = word[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.' && !point)
            point = true;
        else
            return false;
    }
    // At least one digit is required, so ".E" is refused while ".5E" passes.
    return digit;
}

}  // namespace

// Looks for any piece of the list, so the empty text gives true, and so does a run of up to eight
// equal brackets.
bool IsOperatorOrBracket(const QString& text) {
    return operatorList().contains(text);
}

bool IsKeyword(const EvaluatorWords& words, const QString& word) {
    // A function name directly before a bracket makes the whole word a keyword, whatever follows
    // the bracket. The size test comes first because it protects the index entry.size().
    if (word.contains(QLatin1Char('('))) {
        for (const QString& entry : words.functionNames) {
            if (entry.compare(QLatin1String("Pi"), Qt::CaseInsensitive) == 0)
                continue;
            if (word.size() > entry.size() && word.startsWith(entry, Qt::CaseInsensitive) &&
                word[entry.size()] == '(')
                return true;
        }
    }
    const QString w = trimSpaces(word);
    // The set holds single words only, so a word with a blank inside has to be looked up in the
    // list's text.
    if (w.contains(QLatin1Char(' ')))
        return keywordList().contains(QLatin1Char(' ') + w + QLatin1Char(' '), Qt::CaseInsensitive);
    // An empty word gives false, as the set is built without empty parts.
    return keywordWords().contains(w.toCaseFolded());
}

bool IsAssignedName(const QString& text, const QString& name) {
    if (name.isEmpty())
        return false;
    qsizetype at = text.indexOf(name);
    while (at >= 0) {
        const qsizetype after = at + name.size();
        if (after < text.size() && text[after] == '=')
            return true;
        if (after + 1 < text.size() && text[after] == ' ' && text[after + 1] == '=')
            return true;
        // An occurrence without the sign does not end the search: in "B=A\r\nA =2" the first A
        // fails and the second one makes the name assigned.
        at = text.indexOf(name, at + 1);
    }
    return false;
}

bool IsEquationTooLong(const QString& text) {
    return text.size() > MaxEquationLength;
}

QStringList ListEquationVariables(const EvaluatorWords& language, QString text, int& count) {
    if (IsEquationTooLong(text)) {
        count = 0;
        return {};
    }
    StripEquationComments(text);
    text = trimSpaces(text);
    // With blanks and tabs gone, names touch the separators directly, and an assignment reads "A="
    // however it was typed.
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\t'));
    const QString reference = text;
    const qsizetype eq = text.indexOf('=');
    if (eq < 0)
        return {};
    count = 0;
    // The words on the right of the assignments, in order.
    QStringList words;
    QString word;
    qsizetype i = eq + 1;
    while (i < text.size()) {
        const QChar c = text[i];
        // Keeps the sign inside the number: in "1E-6*K" the word is "1E" when the minus is reached
        // and a digit follows, so the words are "1E-6" and "K" instead of "1E", "6" and "K".
        const bool exponentSign = (c == '+' || c == '-') && i + 1 < text.size() &&
                                  text[i + 1] >= '0' && text[i + 1] <= '9' &&
                                  isMantissaWithExponentMark(word);
        if (!isListSeparator(c) || exponentSign) {
            word += c;
            ++i;
            continue;
        }
        if (!word.isEmpty()) {
            words << word;
            word.clear();
            // Taken only when a word ends right at the break. After "A=(B)" the bracket has
            // already closed the word, so the next line's left name is collected as well and drops
            // out below because it is assigned.
            if (c == '\r' || c == '\n') {
                // Go on with the right side of the next assignment.
                const qsizetype next = text.indexOf('=', i);
                if (next < 0) {
                    i = text.size();
                    break;
                }
                i = next + 1;
                continue;
            }
        }
        ++i;
    }
    // A text that ends without a separator leaves its last word open; it is stored here.
    if (!word.isEmpty())
        words << word;
    const QHash<QString, qsizetype> assigned = assignedNames(reference, words);
    QStringList collected;
    for (const QString& w : words) {
        // Repeated words are kept, and each one counts towards this limit.
        if (collected.size() >= 1000)
            break;  // further words are dropped
        // The whole-number test leaves a number such as "1E-6" in the list, since it has neither a
        // point nor a whole value; the loop below removes it. Until then it takes up room under
        // the limit.
        if (assigned.contains(w) || IsKeyword(language, w) || w.contains('.') || w.contains(',') ||
            isWholeNumber(w))
            continue;
        collected << w;
    }
    QStringList result;
    for (const QString& w : collected) {
        if (!isScriptNumber(w))
            result << w;
    }
    count = static_cast<int>(result.size());
    return result;
}

bool IsImproperAssignment(const EvaluatorWords& words, const QString& text) {
    if (IsEquationTooLong(text))
        return true;
    const qsizetype eq = text.indexOf('=');
    // A missing sign, or one with nothing behind it, counts as improper.
    if (eq < 0 || eq == text.size() - 1)
        return true;
    // The part after the sign, trimmed, as [from, end) of text.
    qsizetype end = text.size();
    while (end > eq + 1 && text[end - 1] == ' ')
        --end;
    qsizetype from = eq + 1;
    while (from < end && text[from] == ' ')
        ++from;
    while (true) {
        const qsizetype space = text.indexOf(' ', from);
        if (space < 0 || space >= end)
            return false;
        // Compares the single characters on both sides of a run of blanks; one of them has to be
        // an operator or bracket. In "A=B + C" the plus passes at both blanks and the result is
        // false, while "A=B C" has B and C as neighbours and gives true.
        const QString before = space > from ? QString(text[space - 1]) : QString();
        qsizetype after = space + 1;
        while (after < end && text[after] == ' ')
            ++after;
        const QString first = after < end ? QString(text[after]) : QString();
        // A blank followed by a line break or tab ends the check as proper, and what comes after
        // it is not examined.
        if (first == u"\r" || first == u"\n" || first == u"\t")
            return false;
        if (IsKeyword(words, first) || IsKeyword(words, before)) {
            from = after;
            continue;
        }
        return true;
    }
}

void StripEquationComments(QString& text) {
    if (IsEquationTooLong(text))
        return;
    // The trimming applies even when there is no comment to remove.
    text = trimSpaces(text);
    if (text.isEmpty() || !text.contains('\''))
        return;
    QString out;
    qsizetype pos = 0;
    while (pos < text.size()) {
        qsizetype lf = text.indexOf('\n', pos);
        const qsizetype end = lf < 0 ? text.size() : lf + 1;
        const QString line = text.mid(pos, end - pos);
        // An apostrophe inside a quoted text does not start a comment.
        const qsizetype c = commentStart(line);
        if (c >= 0) {
            // The comment takes the line's own break with it, so a new one is added, also on a
            // last line that had none: "A=1 'x" becomes "A=1\r\n". A line that is all comment
            // stays as an empty line, which keeps the line count.
            out += trimSpaces(line.left(c)) + QStringLiteral("\r\n");
        } else {
            out += line;
        }
        pos = end;
    }
    text = out;
}

void QuoteLinesToComments(QString& text) {
    text = trimSpaces(text);
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype lf = text.indexOf('\n', pos);
        // A last line without a line feed is not converted, so callers that want it converted must
        // append a break first.
        if (lf < 0)
            break;
        // Only a quote in the first column counts, and it is replaced by one character, so the
        // positions in the text stay valid.
        if (text[pos] == '"')
            text[pos] = '\'';
        pos = lf + 1;
    }
}

void TrimEquationText(QString& text) {
    if (IsEquationTooLong(text))
        return;
    text = trimSpaces(text);
    if (text.isEmpty())
        return;
    QuoteLinesToComments(text);
    qsizetype from = 0;
    // Drops leading empty lines, so "\r\n\r\nA=1" becomes "A=1".
    while (from < text.size() && (text[from] == '\r' || text[from] == '\n')) {
        qsizetype lf = text.indexOf('\n', from);
        // Without a line feed ahead, the character at from must be a carriage return, so this
        // search succeeds at once and the loop moves on.
        if (lf < 0)
            lf = text.indexOf('\r', from);
        from = lf + 1;
    }
    text.remove(0, from);
}

QString EquationLinesAfterFirst(const QString& original) {
    if (IsEquationTooLong(original))
        return QString();
    QString text = original;
    while (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    // Leading comment lines: the first apostrophe stands before the first "=".
    qsizetype from = 0;
    qsizetype apostrophe = text.indexOf('\'');
    qsizetype eq = text.indexOf('=');
    // Drops one line per turn while an apostrophe comes before the first sign. For
    // "'c=1\r\nA=2\r\nB=3" the apostrophe is at 0 and the sign at 2, so from becomes 6; no
    // apostrophe follows, and the loop ends with "A=2" as the first line.
    while (eq >= 0 && apostrophe >= 0 && apostrophe <= eq) {
        const qsizetype lf = text.indexOf('\n', from);
        if (lf < 0)
            return QString();
        from = lf + 1;
        // The two positions are searched again only after the dropped line has passed them, which
        // saves rescanning the text on each turn.
        if (apostrophe < from)
            apostrophe = text.indexOf('\'', from);
        if (eq < from)
            eq = text.indexOf('=', from);
    }
    text.remove(0, from);
    // Makes sure a carriage return exists for the cut below. An equation of one line leaves
    // nothing after it, and the result is then a bare "\r\n".
    if (!text.contains('\r'))
        text += QStringLiteral("\r\n");
    const qsizetype cr = text.indexOf('\r');
    // Skips both characters of the line break.
    QString rest = trimSpaces(text.mid(cr + 2));
    if (!rest.endsWith(QLatin1String("\r\n")))
        rest += QStringLiteral("\r\n");
    return trimSpaces(rest);
}

namespace {

QString coefficientStatement(const QString& stored) {
    // Going through a plain "\n" first brings mixed line breaks to one form; replacing "\n"
    // directly would turn an existing "\r\n" into "\r\r\n".
    const QString t = rtfToPlainText(stored)
                          .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                          .replace(QLatin1Char('\n'), QStringLiteral("\r\n"))
                          .trimmed();
    // A text without an equals sign is no statement and gives the empty text.
    return t.contains(QLatin1Char('=')) ? t : QString();
}

}  // namespace

QString CoefficientStatement(const QString& stored) {
    return keptText<coefficientStatement>(stored);
}

QString RemoveTabs(QString& text) {
    // The caller's string is changed by this trimming but keeps its tabs; they are removed only
    // from the returned copy.
    text = trimSpaces(text);
    QString out = text;
    out.remove(QLatin1Char('\t'));
    return out;
}

QString CompactName(const QString& name) {
    if (name.isEmpty())
        return QStringLiteral("txfieofkop23pp");
    QString out = trimSpaces(name);
    out.remove(QLatin1Char(' '));
    return out;
}

QString RemoveLeadingCharOfPattern(QString text, const QString& pattern) {
    if (pattern.isEmpty())
        return text;
    // One pass: an occurrence is deleted as soon as it is complete. The text
    // before the last change holds none, so the one found is the first.
    QString out;
    out.reserve(text.size());
    const qsizetype m = pattern.size();
    for (QChar c : text) {
        out += c;
        qsizetype from = std::max<qsizetype>(0, out.size() - m);
        while (true) {
            const qsizetype at = out.indexOf(pattern, from);
            if (at < 0)
                break;
            out.remove(at, 1);
            // Deleting a character can complete an occurrence that starts up to m - 1 places
            // earlier, so the search steps back that far. With the pattern " \r", "1  \r" shrinks
            // to "1 \r" and then to "1\r".
            from = std::max<qsizetype>(0, at - m + 1);
        }
    }
    return out;
}

// ---- normalisation ----

const QStringList& spacedOperators() {
    // SpaceOperators makes one pass per entry, each over the result of the one before, so the
    // order matters. The single signs come before the double ones, which splits "A<=B" into "A < =
    // B"; RejoinComparisonOperators puts it together again.
    static const QStringList ops = {"(", ")", "^", "+",   "-", "\\", "/",  "=",
                                    ">", "<", "*", "Mod", "&", ">=", "<=", "<>"};
    return ops;
}

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

// The first occurrence of op in text at or after from; Mod only where it is no
// part of a longer name (text before from does not count).
qsizetype findOperator(const QString& text, const QString& op, qsizetype from = 0) {
    qsizetype at = text.indexOf(op, from);
    if (op != QLatin1String("Mod"))
        return at;
    // The other operators are signs and match anywhere, but these letters can be part of a name:
    // "Modulus" is passed over and "A Mod B" matches. The search is case-sensitive.
    while (at >= 0) {
        const bool before = at > from && isNameChar(text[at - 1]);
        const qsizetype end = at + op.size();
        const bool after = end < text.size() && isNameChar(text[end]);
        if (!before && !after)
            return at;
        at = text.indexOf(op, at + 1);
    }
    return -1;
}

// The scans of one operator pass over text, whose rest begins at from: each
// looks back no further than from, and the forward searches go through
// NextStop, so a pass looks at each character a bounded number of times.
struct OperatorScan {
    explicit OperatorScan(const QString& s)
        : text(s),
          quoteEnd(s, QLatin1String("'\n\"")),
          lineFeed(s, QLatin1String("\n")),
          carriageReturn(s, QLatin1String("\r")) {}

    // When op at p stands inside double quotes on its line: the closing quote
    // (and the opening one in open), else -1.
    qsizetype closingQuote(qsizetype from, qsizetype p, qsizetype opSize, qsizetype& open) {
        // Also covers an operator that was not found, where p is -1.
        if (p <= from)
            return -1;
        qsizetype lineStart = from;
        for (qsizetype i = p - 1; i >= from; --i) {
            if (text[i] == '\r' || text[i] == '\n') {
                lineStart = i + 1;
                break;
            }
            // An apostrophe between the line start and the operator makes this the wrong test; the
            // caller then tries commentEnd.
            if (text[i] == '\'')
                return -1;
        }
        // An odd number of quotes before the operator on its line means that a quoted text is
        // still open there.
        const qsizetype quotes = QStringView(text).mid(lineStart, p - lineStart).count(u'"');
        if (quotes == 0 || quotes % 2 == 0)
            return -1;
        open = -1;
        for (qsizetype i = p - 1; i >= from; --i) {
            if (text[i] == '\'' || text[i] == '\n')
                return -1;
            if (text[i] == '"') {
                open = i;
                break;
            }
        }
        if (open < 0)
            return -1;
        // The scan also stops at an apostrophe or line feed, so the closing quote must come before
        // either. For B="a+b" with the plus at 4, open is 2 and the result is 6.
        const qsizetype close = quoteEnd.from(p + opSize);
        return close < text.size() && text[close] == '"' ? close : -1;
    }

    // When op at p stands in a comment: the end of that line, else -1.
    qsizetype commentEnd(qsizetype from, qsizetype p) {
        if (p <= from)
            return -1;
        qsizetype apostrophe = -1;
        for (qsizetype i = p - 1; i >= from; --i) {
            if (text[i] == '\n')
                break;
            if (text[i] == '\'') {
                apostrophe = i;
                break;
            }
        }
        if (apostrophe < 0)
            return -1;
        // The comment needs a line break after it: a line feed, or failing that a carriage return.
        // With neither, the result is -1 and the operator is handled as code.
        qsizetype end = lineFeed.from(apostrophe);
        if (end >= text.size())
            end = carriageReturn.from(apostrophe);
        return end < text.size() ? end : -1;
    }

    // Held by reference, so the scanned string must outlive the scan and must not change while it
    // is in use.
    const QString& text;
    NextStop quoteEnd, lineFeed, carriageReturn;
};

}  // namespace

bool IsInsideQuotedText(QString& piece, const QString& op, QString& rest, int& offset) {
    OperatorScan scan(piece);
    qsizetype open = -1;
    const qsizetype close = scan.closingQuote(0, findOperator(piece, op), op.size(), open);
    if (close < 0)
        return false;
    // Taken before piece is cut, and rest likewise, since both need the full text. B="a+b"*C with
    // the plus gives offset 2, the rest *C and the piece B="a+b". When the function returns false,
    // the arguments are unchanged.
    offset = static_cast<int>(findOperator(piece, op) - open);
    rest = piece.mid(close + 1);
    piece = piece.left(close + 1);
    return true;
}

bool IsInsideComment(QString& piece, const QString& op, QString& rest) {
    OperatorScan scan(piece);
    const qsizetype end = scan.commentEnd(0, findOperator(piece, op));
    if (end < 0)
        return false;
    // The line feed stays with piece, so rest begins with the next line.
    rest = piece.mid(end + 1);
    piece = piece.left(end + 1);
    return true;
}

void SpaceOperator(QString& done, QString& rest, const QString& op) {
    // The scan refers to this copy, which lets rest be emptied at once; the whole result goes into
    // done.
    const QString text = rest;
    rest.clear();
    OperatorScan scan(text);
    // The rest is [from, end): trailing spaces are never part of the result.
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == ' ')
        --end;
    qsizetype from = 0;
    auto skipSpaces = [&] {
        while (from < end && text[from] == ' ')
            ++from;
    };
    while (true) {
        const qsizetype p = from < end ? findOperator(text, op, from) : -1;
        if (p < 0 || p >= end) {
            skipSpaces();
            done += QStringView(text).mid(from, std::max<qsizetype>(0, end - from));
            return;
        }
        qsizetype open = -1;
        qsizetype skipped = scan.closingQuote(from, p, op.size(), open);
        if (skipped < 0)
            skipped = scan.commentEnd(from, p);
        // Quoted texts and comments are copied unchanged. The next search starts behind them, so
        // their quotes are not counted again for a later operator.
        if (skipped >= 0) {
            done += QStringView(text).mid(from, skipped + 1 - from);
            from = skipped + 1;
            continue;
        }
        QString left = trimSpaces(text.mid(from, p - from));
        from = p + op.size();
        skipSpaces();
        if (op == QLatin1String("(") || op == QLatin1String(")")) {
            // Blanks beside a bracket are removed and none are added: after both bracket passes
            // "Sin ( X )" reads "Sin(X)".
            done += left + op;
        } else if ((op == QLatin1String("-") || op == QLatin1String("+")) && left.size() >= 2 &&
                   (left.back() == 'e' || left.back() == 'E') && left[left.size() - 2].isDigit()) {
            // The sign of a number's exponent: 1.5e-3 stays one number, 2e+5 becomes 2E5.
            left.back() = 'E';
            done += left;
            if (op == QLatin1String("-"))
                done += op;
        } else {
            // The blanks around the operator were dropped before, so exactly one is left on each
            // side and repeated passes do not add up: "X=-5" becomes "X= - 5" in the minus pass
            // and "X = - 5" in the equals pass. An operator at the very start leaves a leading
            // blank, which normalizeEquation trims.
            done += left + QLatin1Char(' ') + op + QLatin1Char(' ');
        }
    }
}

QString SpaceOperators(const QString& input) {
    QString text = trimSpaces(input);
    for (const QString& op : spacedOperators()) {
        QString done;
        QString rest = text;
        SpaceOperator(done, rest, op);
        text = done;
    }
    return text;
}

namespace {

// Rewrites the whole-word occurrences of each word in every code part.
void respellWords(QString& text, const QStringList& words, WordRule rule) {
    // Respelling keeps every length, so the code parts stay where they are.
    const std::vector<CodePart> parts = codeParts(text);
    for (const QString& word : words) {
        for (const CodePart& part : parts) {
            // Read afresh for each word, since an earlier word may already have respelled this
            // part.
            const QString code = text.mid(part.start, part.length);
            for (qsizetype at : wordOccurrences(code, word, rule))
                text.replace(part.start + at, word.size(), word);
        }
    }
}

}  // namespace

void NormalizeFunctionWords(const EvaluatorWords& words, QString& text) {
    // Adds a character per replacement, so it must come before respellWords takes its positions.
    // Only the all-lowercase spelling is matched, wherever it stands in the text.
    text.replace(QLatin1String("endif"), QLatin1String("End If"));
    respellWords(text, words.functionNames, WordRule::Function);
}

void NormalizeStatementWords(const EvaluatorWords& words, QString& text) {
    respellWords(text, words.statementWords, WordRule::Statement);
}

namespace {

// Counts of character kinds over a text's prefixes, for quick tests of
// whether a piece can be a number at all.
class NumberCharCounts {
public:
    explicit NumberCharCounts(const QString& code) {
        const size_t n = static_cast<size_t>(code.size());
        foreign_.assign(n + 1, 0);
        marks_.assign(n + 1, 0);
        digits_.assign(n + 1, 0);
        ampersands_.assign(n + 1, 0);
        for (qsizetype i = 0; i < code.size(); ++i) {
            const char16_t c = code[i].unicode();
            const bool hex =
                (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            const bool other = c == '.' || c == '+' || c == '-' || c == '&' || c == 'H' ||
                               c == 'h' || c == 'O' || c == 'o' || c == 'x' || c == 'X' ||
                               code[i].isSpace();
            // Each array holds running totals with a leading 0, so the count for any piece is one
            // subtraction.
            foreign_[i + 1] = foreign_[i] + (hex || other ? 0 : 1);
            marks_[i + 1] = marks_[i] + (c == 'e' || c == 'E' || c == 'd' || c == 'D' ? 1 : 0);
            // Zeros are left out of the count, so leading zeros cannot push a number over the
            // limit in mayBeNumber.
            digits_[i + 1] = digits_[i] + (hex && c != '0' ? 1 : 0);
            ampersands_[i + 1] = ampersands_[i] + (c == '&' ? 1 : 0);
        }
    }
    // False when [from, to) cannot be a number of the script language: a
    // character no number has, two exponent marks in a decimal number, or
    // more significant digits than a hexadecimal or octal number holds.
    bool mayBeNumber(qsizetype from, qsizetype to) const {
        // True only means that parsing is worth trying; isScriptNumber makes the decision.
        if (count(foreign_, from, to) > 0)
            return false;
        if (count(ampersands_, from, to) == 0)
            return count(marks_, from, to) <= 1;
        return count(digits_, from, to) <= 11;
    }

private:
    static int count(const std::vector<int>& v, qsizetype from, qsizetype to) {
        return v[static_cast<size_t>(to)] - v[static_cast<size_t>(from)];
    }
    std::vector<int> foreign_, marks_, digits_, ampersands_;
};

}  // namespace

void CapitalizeExponentMarks(QString& text) {
    // Positions are read from text and written to out. Only single characters are swapped, so both
    // keep the same length.
    QString out = text;
    for (const CodePart& part : codeParts(text)) {
        const QString code = text.mid(part.start, part.length);
        const std::vector<bool> quoted = quoteMask(code);
        const NumberCharCounts counts(code);
        NextStop wordEnd(code, QLatin1String(" \r\n"));
        qsizetype b = 0;  // after the last space before i
        for (qsizetype i = 1; i + 1 < code.size(); ++i) {
            // b follows the start of the current word, which is where the number before the mark
            // has to begin.
            if (code[i - 1] == ' ')
                b = i;
            if ((code[i] != 'e' && code[i] != 'E') || quoted[i])
                continue;
            const qsizetype e = std::min(wordEnd.from(i + 1), code.size() - 1);
            // The counts come first because they cost the same for any length, while parsing
            // copies the pieces. In "A = 1.5e3\r\n" the mark is at 7, b is 4 and e is 9; "1.5" and
            // "3" are both numbers, so the mark becomes "E".
            if (counts.mayBeNumber(b, i) && counts.mayBeNumber(i + 1, e) &&
                isScriptNumber(code.mid(b, i - b)) && isScriptNumber(code.mid(i + 1, e - i - 1)))
                out[part.start + i] = 'E';
        }
    }
    text = out;
}

void RejoinComparisonOperators(QString& text) {
    const struct {
        const char* spaced;
        const char* joined;
    } pairs[] = {{"< =", "<= "}, {"> =", ">= "}, {"< >", "<> "}};
    for (const auto& pr : pairs) {
        const QLatin1String spaced(pr.spaced);
        if (!text.contains(spaced))
            continue;
        QString out;
        out.reserve(text.size());
        qsizetype from = 0;
        while (true) {
            const qsizetype at = text.indexOf(spaced, from);
            if (at < 0)
                break;
            out += QStringView(text).mid(from, at - from);
            out += QLatin1String(pr.joined);
            // The space after the operator is taken into the joined form, when there is one.
            from = at + (at + 3 < text.size() && text[at + 3] == ' ' ? 4 : 3);
        }
        out += QStringView(text).mid(from);
        text = out;
    }
}

QString NormalizeEquationText(const EvaluatorWords& words, const QString& input) {
    // The length is tested here and not in normalizeEquation, so code that calls the latter
    // directly has to do its own test.
    return IsEquationTooLong(input) ? input : normalizeEquation(words, input);
}

QString equationtext::normalizeEquation(const EvaluatorWords& words, const QString& input) {
    // Spacing comes first because the word rules recognise a word by the blanks or brackets around
    // it: in "A=sin(x)" the function name has a blank before it only after this step.
    QString text = trimSpaces(SpaceOperators(input));
    NormalizeFunctionWords(words, text);
    CapitalizeExponentMarks(text);
    NormalizeStatementWords(words, text);
    // Has to follow SpaceOperators, which is what splits the comparison signs.
    RejoinComparisonOperators(text);
    return text;
}

QStringList ListEquationVariables(const Session& session, QString text, int& count) {
    // The text is passed by value, so the caller's string stays as it is although the work strips
    // its comments and blanks.
    return ListEquationVariables(evaluatorWordsOf(session), std::move(text), count);
}

bool IsKeyword(const Session& session, const QString& word) {
    return IsKeyword(evaluatorWordsOf(session), word);
}

bool IsImproperAssignment(const Session& session, const QString& text) {
    return IsImproperAssignment(evaluatorWordsOf(session), text);
}

QString NormalizeEquationText(const Session& session, const QString& text) {
    return NormalizeEquationText(evaluatorWordsOf(session), text);
}
