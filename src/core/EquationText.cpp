#include "core/EquationText.h"

#include <algorithm>
#include <cmath>

#include "core/EquationTextDetail.h"
#include "model/State.h"
#include "platform/script/ScriptValue.h"

using namespace equationtext;

namespace equationtext {

QString trimSpaces(const QString& s) {
    qsizetype b = 0, e = s.size();
    while (b < e && s[b] == ' ')
        ++b;
    while (e > b && s[e - 1] == ' ')
        --e;
    return s.mid(b, e - b);
}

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
        const QString line = text.mid(pos, lf - pos + 1);
        if (!line.startsWith('\'')) {
            const qsizetype c = commentStart(line);
            parts.push_back({pos, c < 0 ? line.size() : c});
        }
        pos = lf + 1;
    }
    return parts;
}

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
        for (qsizetype i = start; i < end; ++i)
            inQuotes = inQuotes || quoted[i];
        const QChar before = start > 0 ? code[start - 1] : QChar();
        const QChar after = end < code.size() ? code[end] : QChar();
        bool whole = false;
        switch (rule) {
            case WordRule::Function:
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
    const double r = std::nearbyint(v);
    return r >= -2147483648.0 && r <= 2147483647.0 && r == v;
}

}  // namespace equationtext

namespace {

QString bracketRuns(QChar c) {
    QString out;
    for (int n = 1; n <= 8; ++n)
        out += QString(n, c) + QLatin1Char(' ');
    return out;
}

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
    return c == '\r' || c == '\n' || IsOperatorOrBracket(QString(c));
}

}  // namespace

bool IsOperatorOrBracket(const QString& text) {
    return operatorList().contains(text);
}

bool IsKeyword(const QString& word) {
    for (const QString& entry : EvaluatorFunctionNames) {
        if (entry.compare(QLatin1String("Pi"), Qt::CaseInsensitive) == 0)
            continue;
        if (word.size() > entry.size() && word.startsWith(entry, Qt::CaseInsensitive) &&
            word[entry.size()] == '(')
            return true;
    }
    return keywordList().contains(QLatin1Char(' ') + trimSpaces(word) + QLatin1Char(' '),
                                  Qt::CaseInsensitive);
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
        at = text.indexOf(name, at + 1);
    }
    return false;
}

QStringList ListEquationVariables(QString text, int& count) {
    StripEquationComments(text);
    text = trimSpaces(text);
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('\t'));
    const QString reference = text;
    const qsizetype eq = text.indexOf('=');
    if (eq < 0)
        return {};
    count = 0;
    QStringList collected;
    QString word;
    auto judge = [&] {
        if (IsAssignedName(reference, word) || IsKeyword(word) || word.contains('.') ||
            word.contains(',') || isWholeNumber(word)) {
            word.clear();
            return;
        }
        if (collected.size() < 1000)
            collected << word;
        word.clear();
    };
    qsizetype i = eq + 1;
    while (i < text.size()) {
        const QChar c = text[i];
        if (!isListSeparator(c)) {
            word += c;
            ++i;
            continue;
        }
        if (!word.isEmpty()) {
            judge();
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
    if (!word.isEmpty())
        judge();
    QStringList result;
    for (const QString& w : collected) {
        if (!isScriptNumber(w))
            result << w;
    }
    count = static_cast<int>(result.size());
    return result;
}

bool IsImproperAssignment(const QString& text) {
    const qsizetype eq = text.indexOf('=');
    if (eq < 0 || eq == text.size() - 1)
        return true;
    QString rest = trimSpaces(text.mid(eq + 1));
    while (true) {
        const qsizetype space = rest.indexOf(' ');
        if (space < 0)
            return false;
        const QString before = trimSpaces(space > 0 ? rest.mid(space - 1, 1) : QString());
        const QString after = trimSpaces(rest.mid(space + 1));
        if (after.startsWith('\r') || after.startsWith('\n') || after.startsWith('\t'))
            return false;
        if (IsKeyword(after.left(1)) || IsKeyword(before)) {
            rest = after;
            continue;
        }
        return true;
    }
}

void StripEquationComments(QString& text) {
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
        if (lf < 0)
            break;
        if (text[pos] == '"')
            text[pos] = '\'';
        pos = lf + 1;
    }
}

void TrimEquationText(QString& text) {
    text = trimSpaces(text);
    if (text.isEmpty())
        return;
    QuoteLinesToComments(text);
    while (!text.isEmpty() && (text[0] == '\r' || text[0] == '\n')) {
        qsizetype lf = text.indexOf('\n');
        if (lf < 0)
            lf = text.indexOf('\r');
        text.remove(0, lf + 1);
    }
}

QString EquationLinesAfterFirst(const QString& original) {
    QString text = original;
    while (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    while (true) {
        const qsizetype apostrophe = text.indexOf('\'');
        const qsizetype eq = text.indexOf('=');
        if (eq < 0 || apostrophe < 0 || apostrophe > eq)
            break;
        const qsizetype lf = text.indexOf('\n');
        if (lf < 0)
            return QString();
        text.remove(0, lf + 1);
    }
    if (!text.contains('\r'))
        text += QStringLiteral("\r\n");
    const qsizetype cr = text.indexOf('\r');
    QString rest = trimSpaces(text.mid(cr + 2));
    if (!rest.endsWith(QLatin1String("\r\n")))
        rest += QStringLiteral("\r\n");
    return trimSpaces(rest);
}

QString RemoveTabs(QString& text) {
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
    qsizetype at = text.indexOf(pattern);
    while (at >= 0) {
        text.remove(at, 1);
        at = text.indexOf(pattern, std::max<qsizetype>(0, at - pattern.size()));
    }
    return text;
}

// ---- normalisation ----

const QStringList& spacedOperators() {
    static const QStringList ops = {"(", ")", "^", "+",   "-", "\\", "/",  "=",
                                    ">", "<", "*", "Mod", "&", ">=", "<=", "<>"};
    return ops;
}

namespace {

bool isNameChar(QChar c) {
    return c.isLetterOrNumber() || c == '_';
}

// The first occurrence of op in text; Mod only where it is no part of a longer name.
qsizetype findOperator(const QString& text, const QString& op) {
    qsizetype at = text.indexOf(op);
    if (op != QLatin1String("Mod"))
        return at;
    while (at >= 0) {
        const bool before = at > 0 && isNameChar(text[at - 1]);
        const qsizetype end = at + op.size();
        const bool after = end < text.size() && isNameChar(text[end]);
        if (!before && !after)
            return at;
        at = text.indexOf(op, at + 1);
    }
    return -1;
}

}  // namespace

bool IsInsideQuotedText(QString& piece, const QString& op, QString& rest, int& offset) {
    const qsizetype p = findOperator(piece, op);
    if (p <= 0)
        return false;
    qsizetype lineStart = 0;
    for (qsizetype i = p - 1; i >= 0; --i) {
        if (piece[i] == '\r' || piece[i] == '\n') {
            lineStart = i + 1;
            break;
        }
        if (piece[i] == '\'')
            return false;
    }
    const qsizetype quotes = piece.mid(lineStart, p - lineStart).count('"');
    if (quotes == 0 || quotes % 2 == 0)
        return false;
    qsizetype open = -1;
    for (qsizetype i = p - 1; i >= 0; --i) {
        if (piece[i] == '\'' || piece[i] == '\n')
            return false;
        if (piece[i] == '"') {
            open = i;
            break;
        }
    }
    if (open < 0)
        return false;
    qsizetype close = -1;
    for (qsizetype i = p + op.size(); i < piece.size(); ++i) {
        if (piece[i] == '\'' || piece[i] == '\n')
            return false;
        if (piece[i] == '"') {
            close = i;
            break;
        }
    }
    if (close < 0)
        return false;
    offset = static_cast<int>(p - open);
    rest = piece.mid(close + 1);
    piece = piece.left(close + 1);
    return true;
}

bool IsInsideComment(QString& piece, const QString& op, QString& rest) {
    const qsizetype p = findOperator(piece, op);
    if (p <= 0)
        return false;
    qsizetype apostrophe = -1;
    for (qsizetype i = p - 1; i >= 0; --i) {
        if (piece[i] == '\n')
            break;
        if (piece[i] == '\'') {
            apostrophe = i;
            break;
        }
    }
    if (apostrophe < 0)
        return false;
    qsizetype end = piece.indexOf('\n', apostrophe);
    if (end < 0)
        end = piece.indexOf('\r', apostrophe);
    if (end < 0)
        return false;
    rest = piece.mid(end + 1);
    piece = piece.left(end + 1);
    return true;
}

void SpaceOperator(QString& done, QString& rest, const QString& op) {
    while (true) {
        const qsizetype p = findOperator(rest, op);
        if (p < 0) {
            done += trimSpaces(rest);
            rest.clear();
            return;
        }
        QString piece = rest;
        QString after;
        int offset = 0;
        if (IsInsideQuotedText(piece, op, after, offset) || IsInsideComment(piece, op, after)) {
            done += piece;
            rest = after;
            continue;
        }
        QString left = trimSpaces(rest.left(p));
        rest = trimSpaces(rest.mid(p + op.size()));
        if (op == QLatin1String("(") || op == QLatin1String(")")) {
            done += left + op;
        } else if ((op == QLatin1String("-") || op == QLatin1String("+")) && left.size() >= 2 &&
                   (left.back() == 'e' || left.back() == 'E') && left[left.size() - 2].isDigit()) {
            // The sign of a number's exponent: 1.5e-3 stays one number, 2e+5 becomes 2E5.
            left.back() = 'E';
            done += left;
            if (op == QLatin1String("-"))
                done += op;
        } else {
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
    for (const QString& word : words) {
        for (const CodePart& part : codeParts(text)) {
            const QString code = text.mid(part.start, part.length);
            for (qsizetype at : wordOccurrences(code, word, rule))
                text.replace(part.start + at, word.size(), word);
        }
    }
}

}  // namespace

void NormalizeFunctionWords(QString& text) {
    text.replace(QLatin1String("endif"), QLatin1String("End If"));
    respellWords(text, EvaluatorFunctionNames, WordRule::Function);
}

void NormalizeStatementWords(QString& text) {
    respellWords(text, EvaluatorStatementWords, WordRule::Statement);
}

void CapitalizeExponentMarks(QString& text) {
    QString out = text;
    for (const CodePart& part : codeParts(text)) {
        const QString code = text.mid(part.start, part.length);
        const std::vector<bool> quoted = quoteMask(code);
        for (qsizetype i = 1; i + 1 < code.size(); ++i) {
            if ((code[i] != 'e' && code[i] != 'E') || quoted[i])
                continue;
            qsizetype b = i;
            while (b > 0 && code[b - 1] != ' ')
                --b;
            qsizetype e = i + 1;
            while (e < code.size() - 1 && code[e] != ' ' && code[e] != '\r' && code[e] != '\n')
                ++e;
            const QString before = code.mid(b, i - b);
            const QString after = code.mid(i + 1, e - i - 1);
            if (isScriptNumber(before) && isScriptNumber(after))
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
        const QString spaced = QLatin1String(pr.spaced);
        qsizetype at = text.indexOf(spaced);
        while (at >= 0) {
            // The space after the operator is taken into the joined form, when there is one.
            const qsizetype length = at + 3 < text.size() && text[at + 3] == ' ' ? 4 : 3;
            text.replace(at, length, QLatin1String(pr.joined));
            at = text.indexOf(spaced, at);
        }
    }
}

QString NormalizeEquationText(const QString& input) {
    QString text = trimSpaces(SpaceOperators(input));
    NormalizeFunctionWords(text);
    CapitalizeExponentMarks(text);
    NormalizeStatementWords(text);
    RejoinComparisonOperators(text);
    return text;
}
