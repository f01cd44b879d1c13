/*
 * Turns the text of an equation into a picture of mathematical notation, or into a one-line
 * notation of its structure. Each logical line passes through Lexer, Parser and display(), which
 * give tokens, a Node tree and a Math tree; readFormula gathers the lines and turns a ReadError
 * into a message. From the Math tree, structureOf writes the text form, while Setter measures
 * nested Boxes that equationPicture then paints. Measuring comes entirely before painting, because
 * the size of the image is taken from the finished Box.
 */
#include "ui/EquationTypesetting.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace {

// ---------------------------------------------------------------- reading

struct Token {
    enum class Kind { Name, Number, String, Word, Operator, End };
    // A token made without further settings is the end mark; Lexer::run relies on this for its
    // last token.
    Kind kind = Kind::End;
    QString text;
    // Counted from 0 in the logical line; the messages add 1.
    qsizetype column = 0;
};

// Words that stand between expressions; they are set upright.
const QSet<QString>& statementWords() {
    // The entries are lower case, and the lexer lowers a word before looking it up. The word
    // itself keeps the spelling of the source, so "THEN" is set as "THEN".
    static const QSet<QString> words = {
        "if",   "then",  "else",   "elseif", "end",  "dim",   "redim", "for",      "to",
        "step", "next",  "do",     "loop",   "while", "until", "wend",  "exit",     "select",
        "case", "const", "call",   "sub",    "function", "each", "in",  "option",   "explicit",
        "set",  "let",   "public", "private", "preserve", "erase", "on", "error",   "resume",
        "goto"};
    return words;
}

// Words that are operators.
const QHash<QString, QString>& operatorWords() {
    // The value is the one spelling the parser compares with: "MOD" and "mod" both become "Mod". A
    // new word needs its place in the parser's levels too, or it would be read as an operator that
    // no level takes.
    static const QHash<QString, QString> words = {{"mod", "Mod"}, {"and", "And"}, {"or", "Or"},
                                                  {"not", "Not"}, {"xor", "Xor"}, {"eqv", "Eqv"},
                                                  {"imp", "Imp"}, {"is", "Is"}};
    return words;
}

// Thrown by Lexer and Parser with a finished message, and caught in readFormula, which adds the
// line number where there are several lines.
struct ReadError {
    QString text;
};

class Lexer {
public:
    explicit Lexer(const QString& line) : s_(line) {}

    // Cuts the line into tokens from left to right. Each branch has to move i past what it read,
    // or throw; the loop has no other way forward.
    std::vector<Token> run() {
        std::vector<Token> out;
        qsizetype i = 0;
        const qsizetype n = s_.size();
        while (i < n) {
            const QChar c = s_[i];
            if (c.isSpace()) {
                ++i;
                continue;
            }
            if (c == QLatin1Char('\'')) {
                break;  // a comment to the end of the line
            }
            Token t;
            t.column = i;
            if (c.isLetter()) {
                qsizetype j = i + 1;
                // A dot belongs to the name, so "a.b" is one token, as is "x_1".
                while (j < n && (s_[j].isLetterOrNumber() || s_[j] == QLatin1Char('_') ||
                                 s_[j] == QLatin1Char('.')))
                    ++j;
                t.text = s_.mid(i, j - i);
                const QString lower = t.text.toLower();
                // The whole word must match: "Rem note" ends the line, "remainder" is a name.
                if (lower == QLatin1String("rem"))
                    break;
                t.kind = statementWords().contains(lower) ? Token::Kind::Word
                         : operatorWords().contains(lower) ? Token::Kind::Operator
                                                           : Token::Kind::Name;
                if (t.kind == Token::Kind::Operator)
                    t.text = operatorWords().value(lower);
                i = j;
            } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s_[i + 1].isDigit())) {
                // Reads digits, an optional point with more digits, and an optional exponent
                // marked by e or d in either case, as in "1.5E-3" or "2D4".
                qsizetype j = i;
                while (j < n && s_[j].isDigit())
                    ++j;
                if (j < n && s_[j] == QLatin1Char('.')) {
                    ++j;
                    while (j < n && s_[j].isDigit())
                        ++j;
                }
                // The exponent is taken only when a digit follows the letter and its sign. In
                // "2e+x" j therefore stays on the "e", and the check below reports a number that
                // runs into a name.
                if (j < n && QStringLiteral("eEdD").contains(s_[j])) {
                    qsizetype k = j + 1;
                    if (k < n && (s_[k] == QLatin1Char('+') || s_[k] == QLatin1Char('-')))
                        ++k;
                    if (k < n && s_[k].isDigit()) {
                        while (k < n && s_[k].isDigit())
                            ++k;
                        j = k;
                    }
                }
                if (j < n && (s_[j].isLetter() || s_[j] == QLatin1Char('_')))
                    throw ReadError{QStringLiteral("The number at column %1 runs into a name.")
                                        .arg(i + 1)};
                t.kind = Token::Kind::Number;
                t.text = s_.mid(i, j - i);
                i = j;
            } else if (c == QLatin1Char('&') && i + 1 < n &&
                       (s_[i + 1] == QLatin1Char('H') || s_[i + 1] == QLatin1Char('h'))) {
                // Hexadecimal numbers such as "&H1F" are tried before the operators, or their "&"
                // would be read as a joining of texts. A closing "&" belongs to the number.
                qsizetype j = i + 2;
                while (j < n && QStringLiteral("0123456789abcdefABCDEF").contains(s_[j]))
                    ++j;
                if (j < n && s_[j] == QLatin1Char('&'))
                    ++j;
                t.kind = Token::Kind::Number;
                t.text = s_.mid(i, j - i);
                i = j;
            } else if (c == QLatin1Char('"')) {
                qsizetype j = i + 1;
                QString text;
                bool closed = false;
                while (j < n) {
                    if (s_[j] == QLatin1Char('"')) {
                        // A doubled quotation mark stands for one mark inside the text: "a""b" in
                        // the source gives a"b. A single one closes it.
                        if (j + 1 < n && s_[j + 1] == QLatin1Char('"')) {
                            text += QLatin1Char('"');
                            j += 2;
                            continue;
                        }
                        closed = true;
                        ++j;
                        break;
                    }
                    text += s_[j++];
                }
                if (!closed)
                    throw ReadError{
                        QStringLiteral("The text in quotation marks at column %1 is not closed.")
                            .arg(i + 1)};
                t.kind = Token::Kind::String;
                t.text = text;
                i = j;
            } else {
                // Pairs are tried before single characters, so that "<=" is not read as "<" and
                // "=". The reversed forms "=<" and "=>" are turned round, which leaves the parser
                // one spelling of each.
                static const QStringList twoChar = {"<=", ">=", "<>", "=<", "=>"};
                const QString two = s_.mid(i, 2);
                if (twoChar.contains(two)) {
                    t.text = two == QLatin1String("=<")   ? QStringLiteral("<=")
                             : two == QLatin1String("=>") ? QStringLiteral(">=")
                                                          : two;
                    i += 2;
                } else if (QStringLiteral("+-*/\\^&=<>(),:").contains(c)) {
                    t.text = QString(c);
                    ++i;
                } else {
                    throw ReadError{QStringLiteral("The character \"%1\" at column %2 is no part "
                                                   "of an equation.")
                                        .arg(QString(c))
                                        .arg(i + 1)};
                }
                t.kind = Token::Kind::Operator;
            }
            out.push_back(t);
        }
        // The end mark lets the parser look at the next token without testing for the end of the
        // vector. Its column is the length of the line.
        Token end;
        end.column = n;
        out.push_back(end);
        return out;
    }

private:
    // Held by reference: the line must live until run() has returned.
    const QString& s_;
};

// An expression as it was read. Binary has two kids, Unary and Paren have one, and Call has one
// per argument, possibly none. Paren is kept as a node of its own so that display() can choose
// between showing the brackets and dropping them.
struct Node {
    enum class Kind { Name, Number, String, Binary, Unary, Call, Paren };
    Kind kind = Kind::Name;
    QString text;  // the name, number, text or operator
    std::vector<std::unique_ptr<Node>> kids;
};
using NodePtr = std::unique_ptr<Node>;

// A line: expressions with the words and separators between them.
struct LineItem {
    // An Expression fills node, the other two kinds fill text.
    enum class Kind { Expression, Word, Separator };
    Kind kind = Kind::Expression;
    QString text;
    NodePtr node;
};

// Deeper nesting is refused, so that reading and setting never exhaust the stack.
constexpr int kMaxDepth = 64;

// A recursive-descent reader with one method per level of precedence, each calling the next
// tighter one for its operands. at_ moves forward only past a token that was recognised, so it
// stops at the end mark and does not run beyond the vector.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

    // "If x > 0 Then y = 1" gives the items If, x > 0, Then, y = 1. Commas inside a call are
    // consumed by primary(), so those met here stand between expressions. The loop ends because an
    // expression takes at least one token or throws.
    std::vector<LineItem> line() {
        std::vector<LineItem> items;
        while (peek().kind != Token::Kind::End) {
            const Token& t = peek();
            LineItem item;
            if (t.kind == Token::Kind::Word) {
                item.kind = LineItem::Kind::Word;
                item.text = t.text;
                ++at_;
            } else if (t.kind == Token::Kind::Operator &&
                       (t.text == QLatin1String(":") || t.text == QLatin1String(","))) {
                item.kind = LineItem::Kind::Separator;
                item.text = t.text;
                ++at_;
            } else {
                item.node = expression(0);
                // expression() stops at the first token it cannot use. A ")" left over here has no
                // opening partner, since primary() consumes the matching ones.
                if (peek().kind == Token::Kind::Operator && peek().text == QLatin1String(")"))
                    fail(QStringLiteral("The parenthesis at column %1 closes none that was "
                                        "opened.")
                             .arg(column()));
                // Two operands side by side: for "2 x" the x is found where an operator should be,
                // and the message names column 3.
                if (peek().kind == Token::Kind::Name || peek().kind == Token::Kind::Number ||
                    peek().kind == Token::Kind::String ||
                    (peek().kind == Token::Kind::Operator && peek().text == QLatin1String("(")))
                    fail(QStringLiteral("An operator is missing before column %1.").arg(column()));
            }
            items.push_back(std::move(item));
        }
        return items;
    }

private:
    const Token& peek() const { return t_[size_t(at_)]; }
    bool isOp(const char* op) const {
        return peek().kind == Token::Kind::Operator && peek().text == QLatin1String(op);
    }
    // The column of the next token, counted from 1.
    qsizetype column() const { return peek().column + 1; }
    [[noreturn]] static void fail(const QString& text) { throw ReadError{text}; }
    [[noreturn]] static void tooDeep() {
        fail(QStringLiteral("The equation is nested too deeply to be set."));
    }
    // The column is that of the token after the operator, where the operand was expected; at the
    // end of the line it is one past the last character.
    [[noreturn]] void missingAfter(const QString& op) const {
        fail(QStringLiteral("Something is missing after \"%1\" at column %2.").arg(op).arg(column()));
    }

    static NodePtr binary(const QString& op, NodePtr a, NodePtr b) {
        auto n = std::make_unique<Node>();
        n->kind = Node::Kind::Binary;
        n->text = op;
        n->kids.push_back(std::move(a));
        n->kids.push_back(std::move(b));
        return n;
    }

    // Levels from the loosest: Imp, Eqv, Xor, Or, And, Not, comparisons, &,
    // + and -, Mod, \, * and /, unary minus, ^.
    NodePtr expression(int depth) {
        // Brackets and call arguments raise depth by one. The line starts at 0, so 64 nested
        // brackets are read and the 65th is refused.
        if (depth > kMaxDepth)
            throw ReadError{QStringLiteral("The equation is nested too deeply to be set.")};
        return level(0, depth);
    }

    // Levels 0 to 4 read the two-sided logical operators, level 5 reads Not. Reading a tighter
    // level first makes "a Or b And c" group as a Or (b And c). A run of the same operator groups
    // from the left.
    NodePtr level(int l, int depth) {
        static const std::vector<QStringList> levels = {
            {"Imp"}, {"Eqv"}, {"Xor"}, {"Or"}, {"And"}};
        if (l < int(levels.size())) {
            NodePtr left = level(l + 1, depth);
            while (peek().kind == Token::Kind::Operator && levels[size_t(l)].contains(peek().text)) {
                const QString op = peek().text;
                ++at_;
                left = binary(op, std::move(left), operand(l + 1, depth, op));
            }
            return left;
        }
        if (l == int(levels.size())) {
            if (isOp("Not")) {
                if (depth > kMaxDepth)
                    fail(QStringLiteral("The equation is nested too deeply to be set."));
                ++at_;
                auto n = std::make_unique<Node>();
                n->kind = Node::Kind::Unary;
                n->text = QStringLiteral("Not");
                // The operand is read at the same level, so "Not Not a" works and "Not a = b"
                // negates the whole comparison. The depth goes up because each Not is a further
                // recursion.
                n->kids.push_back(operand(l, depth + 1, QStringLiteral("Not")));
                return n;
            }
            return comparison(depth);
        }
        return comparison(depth);
    }

    // The operand after an operator: missing ones are named.
    NodePtr operand(int l, int depth, const QString& op) {
        // Testing the next token first gives a message that names the operator, where primary()
        // could only say that a token cannot stand there.
        if (startsOperand())
            return level(l, depth);
        missingAfter(op);
    }

    bool startsOperand() const {
        const Token& t = peek();
        return t.kind == Token::Kind::Name || t.kind == Token::Kind::Number ||
               t.kind == Token::Kind::String ||
               (t.kind == Token::Kind::Operator &&
                (t.text == QLatin1String("(") || t.text == QLatin1String("-") ||
                 t.text == QLatin1String("+") || t.text == QLatin1String("Not")));
    }

    // Reads next() and then as many pairs of operator and next() as follow, grouping from the
    // left: "a - b - c" becomes (a - b) - c. The length of a run is not limited here except for
    // "/", because display() walks other runs with a loop.
    template <class Next>
    NodePtr chain(const QStringList& ops, Next next) {
        NodePtr left = next();
        int fractions = 0;
        while (peek().kind == Token::Kind::Operator && ops.contains(peek().text)) {
            const QString op = peek().text;
            // a / b / c is set as fractions inside fractions: a long run nests as deep.
            if (op == QLatin1String("/") && ++fractions > kMaxDepth)
                tooDeep();
            ++at_;
            if (!startsOperand())
                missingAfter(op);
            left = binary(op, std::move(left), next());
        }
        return left;
    }

    NodePtr comparison(int depth) {
        // "=" is read the same way whether it assigns or compares, so "y = a + b" is one
        // comparison with the sum on its right.
        return chain({"=", "<>", "<", ">", "<=", ">=", "Is"}, [&] { return concat(depth); });
    }
    NodePtr concat(int depth) {
        return chain({"&"}, [&] { return additive(depth); });
    }
    NodePtr additive(int depth) {
        return chain({"+", "-"}, [&] { return modulo(depth); });
    }
    NodePtr modulo(int depth) {
        return chain({"Mod"}, [&] { return intDivision(depth); });
    }
    NodePtr intDivision(int depth) {
        return chain({"\\"}, [&] { return multiplicative(depth); });
    }
    NodePtr multiplicative(int depth) {
        return chain({"*", "/"}, [&] { return unary(depth); });
    }

    // A sign is read above the power, so "-a ^ 2" is the negative of a ^ 2, and below the product,
    // so "-a * b" is (-a) * b. Repeated signs such as "--a" recurse and count towards the depth
    // limit.
    NodePtr unary(int depth) {
        if (isOp("-") || isOp("+")) {
            if (depth > kMaxDepth)
                throw ReadError{QStringLiteral("The equation is nested too deeply to be set.")};
            const QString op = peek().text;
            ++at_;
            if (!startsOperand())
                missingAfter(op);
            auto n = std::make_unique<Node>();
            n->kind = Node::Kind::Unary;
            n->text = op;
            n->kids.push_back(unary(depth + 1));
            return n;
        }
        return power(depth);
    }

    // Powers group from the left: "2 ^ 3 ^ 2" becomes (2 ^ 3) ^ 2. Each one nests the tree a level
    // deeper, hence a count of its own, which depth does not cover.
    NodePtr power(int depth) {
        NodePtr left = primary(depth);
        int powers = 0;
        while (isOp("^")) {
            if (++powers > kMaxDepth)
                tooDeep();
            ++at_;
            NodePtr right;
            if (isOp("-") || isOp("+")) {
                // 2 ^ -1: the sign belongs to the exponent.
                const QString op = peek().text;
                ++at_;
                auto n = std::make_unique<Node>();
                n->kind = Node::Kind::Unary;
                n->text = op;
                // The sign takes a single primary and no further power, so "2 ^ -x ^ 2" is read as
                // (2 ^ (-x)) ^ 2.
                n->kids.push_back(primaryAfter(op, depth));
                right = std::move(n);
            } else {
                right = primaryAfter(QStringLiteral("^"), depth);
            }
            left = binary(QStringLiteral("^"), std::move(left), std::move(right));
        }
        return left;
    }

    NodePtr primaryAfter(const QString& op, int depth) {
        // A second sign or a Not is refused after "^" or its sign: "2 ^ --1" reports something
        // missing after "-".
        if (!startsOperand() || isOp("-") || isOp("+") || isOp("Not"))
            missingAfter(op);
        return primary(depth);
    }

    // Reads a number, a text, a name, a call or a bracket. Whatever else stands here is an error,
    // reported before at_ has moved, so that the column is that of the offending token.
    NodePtr primary(int depth) {
        const Token t = peek();
        auto n = std::make_unique<Node>();
        switch (t.kind) {
            case Token::Kind::Number:
                ++at_;
                n->kind = Node::Kind::Number;
                n->text = t.text;
                return n;
            case Token::Kind::String:
                ++at_;
                n->kind = Node::Kind::String;
                n->text = t.text;
                return n;
            case Token::Kind::Name:
                ++at_;
                n->kind = Node::Kind::Name;
                n->text = t.text;
                // A name directly followed by "(" becomes a Call, whether it is a function or an
                // indexed variable. "Rnd()" gives a Call without kids.
                if (isOp("(")) {
                    const qsizetype open = peek().column;
                    ++at_;
                    n->kind = Node::Kind::Call;
                    if (!isOp(")")) {
                        for (;;) {
                            n->kids.push_back(expression(depth + 1));
                            if (!isOp(","))
                                break;
                            ++at_;
                        }
                    }
                    closing(open);
                }
                return n;
            case Token::Kind::Operator:
                if (t.text == QLatin1String("(")) {
                    ++at_;
                    n->kind = Node::Kind::Paren;
                    if (isOp(")"))
                        fail(QStringLiteral("The parentheses at column %1 hold nothing.")
                                 .arg(t.column + 1));
                    n->kids.push_back(expression(depth + 1));
                    closing(t.column);
                    return n;
                }
                break;
            default:
                break;
        }
        // The end mark has no text to quote, so it gets a message of its own, for instance for
        // "f(".
        if (t.kind == Token::Kind::End)
            throw ReadError{QStringLiteral("The equation ends where something more is needed.")};
        fail(QStringLiteral("\"%1\" at column %2 cannot stand there.").arg(t.text).arg(column()));
    }

    // Takes the position of the opening bracket, because that is what the message points to: "(a +
    // b" reports column 1.
    void closing(qsizetype open) {
        if (isOp(")")) {
            ++at_;
            return;
        }
        throw ReadError{
            QStringLiteral("The parenthesis at column %1 is not closed.").arg(open + 1)};
    }

    std::vector<Token> t_;
    qsizetype at_ = 0;
};

// ---------------------------------------------------------------- the formula

// What the picture is drawn from.
struct Math {
    enum class Kind { Glyphs, Row, Fraction, Scripts, Root, Fence, Lines };
    // How much room a glyph takes either side.
    enum class Spacing { None, Binary, Relation, Punctuation, Word };
    Kind kind = Kind::Row;
    QString text;  // Glyphs; Fence: the opening and closing characters
    bool italic = false;
    Spacing spacing = Spacing::None;
    std::vector<Math> kids;  // Fraction: numerator, denominator; Scripts: base, sup, sub
    // Tell whether kids[1] and kids[2] hold real scripts. Both kids are present either way, with
    // an empty row in the place of a missing one, so the indexes stay fixed.
    bool hasSup = false, hasSub = false;
};

Math glyphs(const QString& text, bool italic, Math::Spacing spacing = Math::Spacing::None) {
    Math m;
    m.kind = Math::Kind::Glyphs;
    m.text = text;
    m.italic = italic;
    m.spacing = spacing;
    return m;
}

Math row(std::vector<Math> kids) {
    Math m;
    m.kind = Math::Kind::Row;
    m.kids = std::move(kids);
    return m;
}

Math fence(const QString& open, const QString& close, Math inner) {
    Math m;
    m.kind = Math::Kind::Fence;
    m.text = open + close;
    m.kids.push_back(std::move(inner));
    return m;
}

// For "x_1 ^ 2" the base arrives as x with the subscript 1, and the 2 is put into its free place.
// Without this the exponent would stand to the right of the subscript and not above it.
Math scripts(Math base, std::optional<Math> sup, std::optional<Math> sub) {
    // x_1 raised: one base with both scripts.
    if (base.kind == Math::Kind::Scripts && !base.hasSup && sup && !sub) {
        base.kids[1] = std::move(*sup);
        base.hasSup = true;
        return base;
    }
    Math m;
    m.kind = Math::Kind::Scripts;
    m.kids.push_back(std::move(base));
    m.kids.push_back(sup ? std::move(*sup) : row({}));
    m.kids.push_back(sub ? std::move(*sub) : row({}));
    m.hasSup = sup.has_value();
    m.hasSub = sub.has_value();
    return m;
}

const QHash<QString, QString>& greekLetters() {
    static const QHash<QString, QString> letters = [] {
        const char* names[] = {"alpha", "beta",  "gamma",   "delta", "epsilon", "zeta",
                               "eta",   "theta", "iota",    "kappa", "lambda",  "mu",
                               "nu",    "xi",    "omicron", "pi",    "rho",     "sigma",
                               "tau",   "upsilon", "phi",   "chi",   "psi",     "omega"};
        QHash<QString, QString> h;
        for (int i = 0; i < 24; ++i) {
            // The small letters run on from alpha at 0x03B1, but final sigma sits at 0x03C2.
            // Sigma, at index 17, is therefore 0x03B1 + 17 + 1 = 0x03C3.
            const char16_t small = char16_t(0x03B1 + i + (i >= 17 ? 1 : 0));  // no final sigma
            const QString name = QString::fromLatin1(names[i]);
            h.insert(name, QString(QChar(small)));
            QString capitalName = name;
            capitalName[0] = capitalName[0].toUpper();
            h.insert(capitalName, QString(QChar(small)).toUpper());
        }
        // Pi is the program's constant, in whatever case it is written.
        h.insert(QStringLiteral("PI"), QString(QChar(0x03C0)));
        // Replaces the capital letter that the loop stored under this name.
        h.insert(QStringLiteral("Pi"), QString(QChar(0x03C0)));
        return h;
    }();
    return letters;
}

// A name: its part before the first "_" with the rest as a subscript; Greek
// letters by their names; digits upright.
Math nameMath(const QString& name) {
    const qsizetype bar = name.indexOf(QLatin1Char('_'));
    // An underscore at the very start or end splits nothing: "x_" keeps it as part of the name.
    const QString base = bar > 0 && bar + 1 < name.size() ? name.left(bar) : name;
    Math b;
    if (const auto g = greekLetters().constFind(base); g != greekLetters().constEnd()) {
        // Capital Greek letters stand upright, small ones lean as Latin names do.
        b = glyphs(g.value(), g.value() != g.value().toUpper());
    } else {
        // The digits of a subscript such as the 1 of "x_1" stand upright; "x1" is no pure number
        // and leans as a whole.
        bool digits = !base.isEmpty();
        for (QChar c : base)
            digits = digits && c.isDigit();
        b = glyphs(base, !digits);
    }
    if (base.size() == name.size())
        return b;
    // The rest is treated as a name again, so "k_a_1" gives k with the subscript a, which has the
    // subscript 1.
    return scripts(std::move(b), std::nullopt, nameMath(name.mid(bar + 1)));
}

// Drops one pair of brackets where the notation itself groups: beside a fraction bar, under a
// root, between bars or in an exponent. A second pair, as in "((a + b)) / c", is shown.
const Node* stripped(const Node* n) {
    return n->kind == Node::Kind::Paren ? n->kids[0].get() : n;
}

// Functions set upright under the names mathematics gives them.
const QHash<QString, QString>& functionNames() {
    // The keys are lower case because display() lowers the name first. Log becomes ln, since in
    // Basic it is the natural logarithm. The table is consulted for calls alone; a plain variable
    // with one of these names goes through nameMath.
    static const QHash<QString, QString> names = {
        {"sin", "sin"},       {"cos", "cos"},         {"tan", "tan"},
        {"atn", "arctan"},    {"log", "ln"},          {"sgn", "sgn"},
        {"int", "Int"},       {"fix", "Fix"},         {"round", "round"},
        {"rnd", "Rnd"},       {"cdbl", "CDbl"},       {"csng", "CSng"},
        {"cint", "CInt"},     {"clng", "CLng"},       {"cstr", "CStr"},
        {"cbool", "CBool"},   {"len", "Len"},         {"left", "Left"},
        {"right", "Right"},   {"mid", "Mid"},         {"ucase", "UCase"},
        {"lcase", "LCase"},   {"trim", "Trim"},       {"instr", "InStr"},
        {"max", "max"},       {"min", "min"},         {"normal", "Normal"},
        {"invnorm", "InvNorm"}, {"tdistribution", "tDistribution"}, {"studentst", "StudentsT"},
        {"gammln", "Gammln"}, {"gammp", "Gammp"},     {"isnumeric", "IsNumeric"}};
    return names;
}

Math display(const Node* n);
Math operatorSign(const QString& op);

// Without arguments the row is empty, and rowBox gives it the height of a line so that the
// brackets still come out.
Math arguments(const Node* n) {
    std::vector<Math> items;
    for (size_t i = 0; i < n->kids.size(); ++i) {
        if (i > 0)
            items.push_back(glyphs(QStringLiteral(","), false, Math::Spacing::Punctuation));
        items.push_back(display(n->kids[i].get()));
    }
    return row(std::move(items));
}

// Splits at the exponent letter and writes a power of ten: "1.5E-03" becomes 1.5 × 10 with the
// exponent −3. Hexadecimal numbers are left whole, because their digits may include d and e.
Math numberMath(const QString& text) {
    qsizetype e = -1;
    for (qsizetype i = 0; i < text.size() && !text.startsWith(QLatin1Char('&')); ++i)
        if (QStringLiteral("eEdD").contains(text[i]))
            e = i;
    if (e < 0)
        return glyphs(text, false);
    QString exponent = text.mid(e + 1);
    bool negative = false;
    if (exponent.startsWith(QLatin1Char('+')) || exponent.startsWith(QLatin1Char('-'))) {
        negative = exponent.startsWith(QLatin1Char('-'));
        exponent.remove(0, 1);
    }
    // Leading zeros go, but one digit is kept, so "1E00" ends as 10 to the power 0.
    while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
        exponent.remove(0, 1);
    return row({glyphs(text.left(e), false), glyphs(QString(QChar(0x00D7)), false,
                                                   Math::Spacing::Binary),
                scripts(glyphs(QStringLiteral("10"), false),
                        glyphs((negative ? QString(QChar(0x2212)) : QString()) + exponent, false),
                        std::nullopt)});
}

// Chooses the notation for a node and builds its kids the same way. Brackets come from Paren
// nodes, from calls and from the power case below; other operators need none, because the tree has
// the grouping of the source.
Math display(const Node* n) {
    switch (n->kind) {
        case Node::Kind::Name:
            return nameMath(n->text);
        case Node::Kind::Number:
            return numberMath(n->text);
        case Node::Kind::String:
            return glyphs(QChar(0x201C) + n->text + QChar(0x201D), false);
        case Node::Kind::Paren:
            return fence(QStringLiteral("("), QStringLiteral(")"), display(n->kids[0].get()));
        case Node::Kind::Unary:
            if (n->text == QLatin1String("Not"))
                return row({glyphs(n->text, false, Math::Spacing::Word),
                            display(n->kids[0].get())});
            return row({glyphs(n->text == QLatin1String("-") ? QString(QChar(0x2212)) : n->text,
                               false),
                        display(n->kids[0].get())});
        case Node::Kind::Call: {
            const QString lower = n->text.toLower();
            // Root, bars and power of e apply to one argument. With another number of arguments
            // the call is set like an ordinary one.
            if (n->kids.size() == 1) {
                const Node* arg = stripped(n->kids[0].get());
                if (lower == QLatin1String("sqr")) {
                    Math m;
                    m.kind = Math::Kind::Root;
                    m.kids.push_back(display(arg));
                    return m;
                }
                if (lower == QLatin1String("abs"))
                    return fence(QStringLiteral("|"), QStringLiteral("|"), display(arg));
                if (lower == QLatin1String("exp"))
                    return scripts(glyphs(QStringLiteral("e"), false), display(arg), std::nullopt);
            }
            const auto f = functionNames().constFind(lower);
            Math name = f != functionNames().constEnd() ? glyphs(f.value(), false)
                                                        : nameMath(n->text);
            return row({std::move(name), fence(QStringLiteral("("), QStringLiteral(")"),
                                               arguments(n))});
        }
        case Node::Kind::Binary:
            break;
    }
    const Node* a = n->kids[0].get();
    const Node* b = n->kids[1].get();
    const QString& op = n->text;
    if (op == QLatin1String("/")) {
        Math m;
        m.kind = Math::Kind::Fraction;
        // The bar separates the two parts, so "(a + b) / (c + d)" loses both pairs of brackets.
        m.kids.push_back(display(stripped(a)));
        m.kids.push_back(display(stripped(b)));
        return m;
    }
    if (op == QLatin1String("^")) {
        // A base that is itself a sum, a sign or a power is bracketed.
        Math base = display(a);
        // "2 ^ 3 ^ 2" arrives with 2 ^ 3 as its base and needs brackets added. A base written in
        // brackets is a Paren and already has them.
        if (a->kind == Node::Kind::Binary || a->kind == Node::Kind::Unary)
            base = fence(QStringLiteral("("), QStringLiteral(")"), std::move(base));
        return scripts(std::move(base), display(stripped(b)), std::nullopt);
    }
    // A run of operators set side by side (a + b - c, x = a + b) is read
    // left-deep; walk down its left side here, not by recursion, so that the
    // longest accepted sum does not exhaust the stack.
    std::vector<const Node*> rights;
    // For "a + b - c" rights collects the minus node and then the plus node, and leftmost ends at
    // a. Read backwards this gives a, +, b, −, c. Fractions and powers stop the walk, as they are
    // set as one item.
    const Node* leftmost = n;
    while (leftmost->kind == Node::Kind::Binary && leftmost->text != QLatin1String("/") &&
           leftmost->text != QLatin1String("^")) {
        rights.push_back(leftmost);
        leftmost = leftmost->kids[0].get();
    }
    std::vector<Math> items;
    items.reserve(2 * rights.size() + 1);
    items.push_back(display(leftmost));
    for (auto it = rights.rbegin(); it != rights.rend(); ++it) {
        items.push_back(operatorSign((*it)->text));
        items.push_back(display((*it)->kids[1].get()));
    }
    return row(std::move(items));
}

Math operatorSign(const QString& op) {
    static const QHash<QString, std::pair<QString, Math::Spacing>> symbols = {
        {"+", {"+", Math::Spacing::Binary}},
        {"-", {QString(QChar(0x2212)), Math::Spacing::Binary}},
        {"*", {QString(QChar(0x00B7)), Math::Spacing::Binary}},
        {"\\", {"\\", Math::Spacing::Binary}},
        {"&", {"&", Math::Spacing::Binary}},
        {"Mod", {"mod", Math::Spacing::Word}},
        {"=", {"=", Math::Spacing::Relation}},
        {"<>", {QString(QChar(0x2260)), Math::Spacing::Relation}},
        {"<", {"<", Math::Spacing::Relation}},
        {">", {">", Math::Spacing::Relation}},
        {"<=", {QString(QChar(0x2264)), Math::Spacing::Relation}},
        {">=", {QString(QChar(0x2265)), Math::Spacing::Relation}},
    };
    const auto s = symbols.constFind(op);
    // Operators outside the table, such as And or Is, are set as upright words with space around
    // them.
    return s != symbols.constEnd() ? glyphs(s->first, false, s->second)
                                   : glyphs(op, false, Math::Spacing::Word);
}

// ---------------------------------------------------------------- the notation

QString structureOf(const Math& m) {
    // Writes the tree as text in the manner of TeX: "y = a / b_1" gives y = \frac{a}{b_{1}}. The
    // spaces around operators follow the glyph's spacing, and the enclosing kinds trim them at the
    // edges.
    switch (m.kind) {
        case Math::Kind::Glyphs: {
            bool letters = false;
            for (QChar c : m.text)
                letters = letters || c.isLetter();
            // Upright text that contains letters is marked as roman, which tells the function sin
            // from a product of leaning letters. Digits and signs need no mark.
            const QString text = !m.italic && letters && m.text.size() > 0 &&
                                         m.spacing != Math::Spacing::Relation
                                     ? QStringLiteral("\\mathrm{%1}").arg(m.text)
                                     : m.text;
            switch (m.spacing) {
                case Math::Spacing::Binary:
                case Math::Spacing::Relation:
                case Math::Spacing::Word:
                    return QLatin1Char(' ') + text + QLatin1Char(' ');
                case Math::Spacing::Punctuation:
                    return text + QLatin1Char(' ');
                case Math::Spacing::None:
                    break;
            }
            return text;
        }
        case Math::Kind::Row: {
            QString out;
            for (const Math& k : m.kids)
                out += structureOf(k);
            return out;
        }
        case Math::Kind::Fraction:
            // Both parts go into one arg() call. Chained calls would also replace a "%2" that came
            // in with the first part, for example from a quoted text.
            return QStringLiteral("\\frac{%1}{%2}")
                .arg(structureOf(m.kids[0]).trimmed(), structureOf(m.kids[1]).trimmed());
        case Math::Kind::Scripts: {
            QString out = structureOf(m.kids[0]);
            // The subscript is written first, whatever order the scripts were added in.
            if (m.hasSub)
                out += QStringLiteral("_{%1}").arg(structureOf(m.kids[2]).trimmed());
            if (m.hasSup)
                out += QStringLiteral("^{%1}").arg(structureOf(m.kids[1]).trimmed());
            return out;
        }
        case Math::Kind::Root:
            return QStringLiteral("\\sqrt{%1}").arg(structureOf(m.kids[0]).trimmed());
        case Math::Kind::Fence:
            return m.text.left(1) + structureOf(m.kids[0]).trimmed() + m.text.mid(1);
        case Math::Kind::Lines: {
            QStringList lines;
            for (const Math& k : m.kids)
                lines << structureOf(k).simplified();
            return lines.join(QStringLiteral(" \\\\ "));
        }
    }
    return {};
}

// The lines of a text, a line that ends in " _" joined to the next.
QStringList logicalLines(const QString& source) {
    QString text = source;
    // Pairs are replaced before single "\r" characters; the other way round a "\r\n" would count
    // as two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList out;
    QString pending;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        // The space before the underscore is required, so a line that ends in the name "x_" is not
        // continued. "y = a + _" followed by "b" is read as one line, and columns are counted in
        // that joined text.
        if (trimmed == QLatin1String("_") || trimmed.endsWith(QLatin1String(" _"))) {
            pending += trimmed.chopped(1) + QLatin1Char(' ');
            continue;
        }
        out << pending + line;
        pending.clear();
    }
    // The last line ended in a continuation mark; what was gathered so far is kept as a line.
    if (!pending.isEmpty())
        out << pending;
    return out;
}

// Builds a Lines node with one row per line that holds something. On false, error has the message
// and formula may be partly filled, so callers must not use it. On true there is at least one row.
bool readFormula(const QString& source, Math& formula, QString& error) {
    if (source.trimmed().isEmpty()) {
        error = QStringLiteral("There is no equation to set.");
        return false;
    }
    if (source.size() > kMaxTypesetEquationLength) {
        error = QStringLiteral("The equation is longer than %1 characters, the most that is set.")
                    .arg(kMaxTypesetEquationLength);
        return false;
    }
    formula = Math{};
    formula.kind = Math::Kind::Lines;
    const QStringList lines = logicalLines(source);
    for (qsizetype l = 0; l < lines.size(); ++l) {
        try {
            // The string in lines outlives the temporary Lexer, which refers to it, and the parser
            // takes over the tokens.
            Parser parser(Lexer(lines[l]).run());
            std::vector<Math> items;
            for (LineItem& item : parser.line()) {
                switch (item.kind) {
                    case LineItem::Kind::Word:
                        items.push_back(glyphs(item.text, false, Math::Spacing::Word));
                        break;
                    case LineItem::Kind::Separator:
                        items.push_back(glyphs(item.text, false, Math::Spacing::Punctuation));
                        break;
                    case LineItem::Kind::Expression:
                        items.push_back(display(item.node.get()));
                        break;
                }
            }
            // Blank lines and comments give no items and leave no gap in the formula.
            if (!items.empty())
                formula.kids.push_back(row(std::move(items)));
        } catch (const ReadError& e) {
            // The first line that cannot be read ends the work. The number counts joined lines,
            // blank ones included, and is left out when there is just one.
            error = lines.size() > 1 ? QStringLiteral("Line %1: %2").arg(l + 1).arg(e.text)
                                     : e.text;
            return false;
        }
    }
    if (formula.kids.empty()) {
        error = QStringLiteral("The text holds only comments: there is no equation to set.");
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- setting

struct Box {
    // ascent and descent are the distances above and below the baseline, both in pixels of the
    // target device. paint takes the left edge and the baseline, with y growing downwards.
    double width = 0, ascent = 0, descent = 0;
    std::function<void(QPainter&, double x, double baseline)> paint;
};

// Measures a Math tree from the leaves up. The paint functions capture their kids and sizes by
// value, because they run after the measuring methods have returned. They set the fonts and leave
// the painter's colour as the caller chose it.
class Setter {
public:
    // The device supplies the resolution for the metrics; it is not owned and must outlive the
    // setter.
    Setter(const QFont& font, const QPaintDevice* device) : base_(font), device_(device) {}

    Box set(const Math& m, int level) {
        switch (m.kind) {
            case Math::Kind::Glyphs:
                return glyphBox(m, level);
            case Math::Kind::Row:
                return rowBox(m, level);
            case Math::Kind::Fraction:
                return fractionBox(m, level);
            case Math::Kind::Scripts:
                return scriptsBox(m, level);
            case Math::Kind::Root:
                return rootBox(m, level);
            case Math::Kind::Fence:
                return fenceBox(m, level);
            case Math::Kind::Lines:
                return linesBox(m, level);
        }
        return {};
    }

private:
    QFont font(int level, bool italic) const {
        static const double factors[] = {1.0, 0.72, 0.58};
        QFont f = base_;
        // Level 0 is the line itself, 1 a script, 2 and beyond a script in a script. A 12 point
        // font gives 8.64 and 6.96 points, and the clamp stops the shrinking there. The base font
        // needs a point size, since pointSizeF() is -1 for one set in pixels.
        f.setPointSizeF(base_.pointSizeF() * factors[std::clamp(level, 0, 2)]);
        f.setItalic(italic);
        return f;
    }
    QFontMetricsF metrics(int level, bool italic = false) const {
        return QFontMetricsF(font(level, italic), device_);
    }
    double em(int level) const { return metrics(level).height() * 0.85; }
    // The height of the strike-out line above the baseline, used as the middle on which fraction
    // bars lie.
    double axis(int level) const { return metrics(level).strikeOutPos(); }
    // Never thinner than one pixel, so that bars and roots stay visible in small scripts.
    double rule(int level) const { return std::max(1.0, metrics(level).lineWidth()); }

    Box glyphBox(const Math& m, int level) {
        const QFont f = font(level, m.italic);
        const QFontMetricsF fm(f, device_);
        const double e = em(level);
        double before = 0, after = 0;
        switch (m.spacing) {
            case Math::Spacing::Binary:
                // Operators stand closer in scripts: with e = 20 a plus sign has 4.4 pixels on
                // either side in the line and 2.4 with the same e in a script.
                before = after = level == 0 ? 0.22 * e : 0.12 * e;
                break;
            case Math::Spacing::Relation:
                before = after = level == 0 ? 0.28 * e : 0.15 * e;
                break;
            case Math::Spacing::Word:
                before = after = 0.2 * e;
                break;
            case Math::Spacing::Punctuation:
                after = 0.2 * e;
                break;
            case Math::Spacing::None:
                break;
        }
        Box b;
        const double advance = fm.horizontalAdvance(m.text);
        // A leaning letter reaches past its advance; keep room for it.
        const double lean = m.italic ? 0.08 * e : 0.0;
        b.width = before + advance + lean + after;
        // The height is that of the font and not of the characters, so text of the same font and
        // size gives boxes of equal height. fenceBox depends on this to recognise plain content.
        b.ascent = fm.ascent();
        b.descent = fm.descent();
        const QString text = m.text;
        b.paint = [f, text, before](QPainter& p, double x, double y) {
            p.setFont(f);
            p.drawText(QPointF(x + before, y), text);
        };
        return b;
    }

    // Sets the kids side by side on one baseline; the row is as high and as deep as its tallest
    // and deepest kid.
    Box rowBox(const Math& m, int level) {
        std::vector<Box> kids;
        Box b;
        for (const Math& k : m.kids) {
            kids.push_back(set(k, level));
            b.width += kids.back().width;
            b.ascent = std::max(b.ascent, kids.back().ascent);
            b.descent = std::max(b.descent, kids.back().descent);
        }
        // An empty row still takes the height of a line, but no width.
        if (kids.empty()) {
            b.ascent = metrics(level).ascent();
            b.descent = metrics(level).descent();
        }
        b.paint = [kids](QPainter& p, double x, double y) {
            for (const Box& k : kids) {
                k.paint(p, x, y);
                x += k.width;
            }
        };
        return b;
    }

    // Both parts keep the level of the fraction, so fractions inside fractions grow in height and
    // do not shrink in type.
    Box fractionBox(const Math& m, int level) {
        const Box num = set(m.kids[0], level);
        const Box den = set(m.kids[1], level);
        const double e = em(level), gap = 0.12 * e, t = rule(level), a = axis(level);
        const double pad = 0.1 * e;
        Box b;
        b.width = std::max(num.width, den.width) + 2 * pad;
        // Offsets from the baseline, negative upwards. With a = 5, t = 1, gap = 2, a numerator
        // descent of 3 and a denominator ascent of 10, numBase is -(5 + 0.5 + 2 + 3) = -10.5 and
        // denBase is -5 + 0.5 + 2 + 10 = 7.5.
        const double numBase = -(a + t / 2 + gap + num.descent);
        const double denBase = -a + t / 2 + gap + den.ascent;
        b.ascent = -numBase + num.ascent;
        b.descent = denBase + den.descent;
        const double w = b.width;
        b.paint = [num, den, numBase, denBase, w, t, a, pad](QPainter& p, double x, double y) {
            num.paint(p, x + (w - num.width) / 2, y + numBase);
            den.paint(p, x + (w - den.width) / 2, y + denBase);
            // The bar stops half a pad short of either edge, so the bars of neighbouring fractions
            // do not touch.
            p.fillRect(QRectF(x + pad / 2, y - a - t / 2, w - pad, t), p.pen().color());
        };
        return b;
    }

    Box scriptsBox(const Math& m, int level) {
        const Box base = set(m.kids[0], level);
        const double e = em(level);
        std::optional<Box> sup, sub;
        double supShift = 0, subShift = 0;
        if (m.hasSup) {
            sup = set(m.kids[1], level + 1);
            // A tall base lifts its exponent. With e = 20 and a script ascent of 10, a base ascent
            // of 16 gives max(7.6, 9.8) = 9.8, and a fraction with an ascent of 30 gives 23.8.
            supShift = std::max(0.38 * e, base.ascent - 0.62 * sup->ascent);
        }
        if (m.hasSub) {
            sub = set(m.kids[2], level + 1);
            subShift = std::max(0.2 * e, base.descent - 0.15 * sub->ascent);
            if (sup) {
                // Both scripts: keep a gap between them.
                const double clash = (supShift - sup->descent) - (sub->ascent - subShift);
                if (clash < 0.12 * e)
                    subShift += 0.12 * e - clash;
            }
        }
        Box b;
        const double scriptsWidth =
            std::max(sup ? sup->width : 0.0, sub ? sub->width : 0.0) + 0.04 * e;
        // The scripts stand one above the other from the same left edge, so the wider one decides.
        b.width = base.width + scriptsWidth;
        b.ascent = std::max(base.ascent, sup ? supShift + sup->ascent : 0.0);
        b.descent = std::max(base.descent, sub ? subShift + sub->descent : 0.0);
        b.paint = [base, sup, sub, supShift, subShift](QPainter& p, double x, double y) {
            base.paint(p, x, y);
            if (sup)
                sup->paint(p, x + base.width, y - supShift);
            if (sub)
                sub->paint(p, x + base.width, y + subShift);
        };
        return b;
    }

    // Leaves 0.6 e for the sign on the left, and room for the gap and the bar above the content.
    Box rootBox(const Math& m, int level) {
        const Box inner = set(m.kids[0], level);
        const double e = em(level), t = rule(level), gap = 0.12 * e;
        const double sign = 0.6 * e;
        Box b;
        b.width = sign + inner.width + 0.15 * e;
        b.ascent = inner.ascent + gap + t;
        b.descent = inner.descent + 0.05 * e;
        const double ascent = b.ascent, descent = b.descent, w = b.width;
        b.paint = [inner, sign, e, t, ascent, descent, w](QPainter& p, double x, double y) {
            // A pen draws half its width to either side of the path, so half of t is added to keep
            // the bar inside the ascent.
            const double top = y - ascent + t / 2, bottom = y + descent;
            const double tick = bottom - 0.45 * (bottom - top);
            QPainterPath path;
            path.moveTo(x + 0.05 * e, tick + 0.06 * e);
            path.lineTo(x + 0.17 * e, tick);
            path.lineTo(x + 0.34 * e, bottom);
            path.lineTo(x + sign - 0.04 * e, top);
            path.lineTo(x + w, top);
            // The thicker pen and the cleared brush are confined to the sign; the content is
            // painted with the caller's pen again.
            p.save();
            QPen pen(p.pen().color(), t);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            p.setBrush(Qt::NoBrush);
            p.drawPath(path);
            p.restore();
            inner.paint(p, x + sign + 0.05 * e, y);
        };
        return b;
    }

    // Puts brackets or bars round the content. Text no higher than a line gets the font's
    // characters; something taller, such as a fraction, gets strokes drawn to its height, since a
    // glyph has one height per size.
    Box fenceBox(const Math& m, int level) {
        const Box inner = set(m.kids[0], level);
        const QFontMetricsF fm = metrics(level);
        const QFont f = font(level, false);
        const QString open = m.text.left(1), close = m.text.mid(1);
        const double e = em(level);
        Box b;
        // The small allowance keeps slight differences, such as those between upright and italic
        // metrics, from switching to drawn brackets.
        if (inner.ascent <= fm.ascent() * 1.02 && inner.descent <= fm.descent() * 1.05) {
            // As high as a line: the font's own characters.
            const double wo = fm.horizontalAdvance(open), wc = fm.horizontalAdvance(close);
            const double inside = open == QLatin1String("|") ? 0.08 * e : 0.0;
            b.width = wo + inner.width + wc + 2 * inside;
            b.ascent = fm.ascent();
            b.descent = fm.descent();
            b.paint = [f, open, close, inner, wo, inside](QPainter& p, double x, double y) {
                p.setFont(f);
                p.drawText(QPointF(x, y), open);
                inner.paint(p, x + wo + inside, y);
                // Painting the content may have left another font in the painter, so the closing
                // character needs its font set again.
                p.setFont(f);
                p.drawText(QPointF(x + wo + inside + inner.width + inside, y), close);
            };
            return b;
        }
        // Taller: drawn to the height of what they hold.
        const double pad = 0.08 * e;
        const double top = inner.ascent + pad, bottom = inner.descent + pad;
        // Brackets widen with their height up to 0.55 e. With e = 20 and a height of 50 the width
        // is 4 + 3 = 7 pixels; the limit is 11.
        const double fw = open == QLatin1String("|") ? 0.25 * e
                                                     : std::min(0.55 * e, 0.2 * e + 0.06 * (top + bottom));
        const double t = rule(level) * 1.2;
        b.width = fw + inner.width + fw;
        b.ascent = top;
        b.descent = bottom;
        const bool bars = open == QLatin1String("|");
        b.paint = [inner, fw, top, bottom, t, bars](QPainter& p, double x, double y) {
            p.save();
            p.setPen(QPen(p.pen().color(), t, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            const double y0 = y - top, y1 = y + bottom;
            const double right = x + fw + inner.width;
            if (bars) {
                p.drawLine(QPointF(x + fw / 2, y0), QPointF(x + fw / 2, y1));
                p.drawLine(QPointF(right + fw / 2, y0), QPointF(right + fw / 2, y1));
            } else {
                QPainterPath l;
                l.moveTo(x + fw * 0.85, y0);
                // A quadratic curve passes halfway between its control point and the chord, so the
                // deepest point of the bracket is at 0.45 fw and not at 0.05 fw. The right one
                // mirrors it.
                l.quadTo(x + fw * 0.05, (y0 + y1) / 2, x + fw * 0.85, y1);
                QPainterPath r;
                r.moveTo(right + fw * 0.15, y0);
                r.quadTo(right + fw * 0.95, (y0 + y1) / 2, right + fw * 0.15, y1);
                p.drawPath(l);
                p.drawPath(r);
            }
            p.restore();
            inner.paint(p, x + fw, y);
        };
        return b;
    }

    // Stacks the lines flush left with a gap between them.
    Box linesBox(const Math& m, int level) {
        std::vector<Box> lines;
        std::vector<double> baselines;
        Box b;
        const double gap = 0.35 * em(level);
        double y = 0;
        for (const Math& k : m.kids) {
            lines.push_back(set(k, level));
            const Box& l = lines.back();
            // y runs down from the top of the first line. Two lines with ascent 16 and descent 4
            // and a gap of 7 have baselines at 16 and 43 and end at 47, which makes ascent 16 and
            // descent 31.
            y += (lines.size() > 1 ? gap : 0.0) + l.ascent;
            baselines.push_back(y);
            y += l.descent;
            b.width = std::max(b.width, l.width);
        }
        // The first line's baseline is the box's.
        const double first = lines.empty() ? 0.0 : baselines.front();
        b.ascent = first;
        b.descent = y - first;
        b.paint = [lines, baselines, first](QPainter& p, double x, double y0) {
            for (size_t i = 0; i < lines.size(); ++i)
                lines[i].paint(p, x, y0 - first + baselines[i]);
        };
        return b;
    }

    QFont base_;
    const QPaintDevice* device_;
};

// The largest picture an equation makes, in pixels either way.
constexpr int kMaxPictureSide = 16000;

}  // namespace

// Needs no font or device. On success structure is filled; on failure error says why and structure
// is left untouched.
TypesetEquation typesetEquation(const QString& source) {
    TypesetEquation out;
    Math formula;
    if (readFormula(source, formula, out.error))
        out.structure = structureOf(formula);
    return out;
}

QFont equationPictureFont(double points) {
    // Liberation Serif stands in for Times New Roman where it is missing.
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    // Zero or a negative size falls back to 12 points.
    f.setPointSizeF(points > 0 ? points : 12.0);
    return f;
}

// Gives a null image when the text cannot be read or the picture would be too large; the reason is
// not passed on. typesetEquation gives the message for a text that cannot be read.
QImage equationPicture(const QString& source, const QFont& font, double scale) {
    Math formula;
    QString error;
    if (!readFormula(source, formula, error))
        return {};
    scale = std::clamp(scale, 1.0, 4.0);
    // The scale raises the resolution and not the font size: 96 dots per inch is 3780 per metre at
    // scale 1 and 7559 at scale 2, so a 12 point font takes about 16 and 32 pixels.
    const int dotsPerMeter = int(std::lround(96.0 * scale / 0.0254));
    // The size of the image is unknown until the formula is measured, so a one-pixel image of the
    // same resolution serves for the metrics. With another resolution the text would be drawn in a
    // size that does not fit its boxes.
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(dotsPerMeter);
    probe.setDotsPerMeterY(dotsPerMeter);
    Setter setter(font, &probe);
    const Box box = setter.set(formula, 0);
    const double margin = QFontMetricsF(font, &probe).height() * 0.15;
    const double w = std::ceil(box.width + 2 * margin), h = std::ceil(box.ascent + box.descent + 2 * margin);
    // Checked before the image is made, so that a very long line does not ask for its memory.
    if (w > kMaxPictureSide || h > kMaxPictureSide)
        return {};
    QImage image(int(w), int(h), QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is changed further and returned.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Bars, roots and drawn brackets take their colour from this pen, as the text does.
        p.setPen(Qt::black);
        box.paint(p, margin, margin + box.ascent);
    }
    // Set after painting, because a painter would scale its coordinates by the ratio, and the
    // boxes are already measured in device pixels. A viewer then shows the picture at its size for
    // scale 1, with finer detail.
    image.setDevicePixelRatio(scale);
    return image;
}
