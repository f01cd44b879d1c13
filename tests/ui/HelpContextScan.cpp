/*
 * Reads a C++ source tree as plain text and works out which literal numbers can reach the two
 * help-opening functions, and from which places. The tree is loaded and blanked once, then a queue
 * of openers is worked off: the calls of an opener have their argument traced back through names,
 * fields, tables and functions. When the argument is a parameter of the function around the call,
 * that function joins the queue as an opener itself. An argument that cannot be traced is listed
 * as unresolved. Nothing is compiled, so the tracing rests on patterns and bracket matching.
 */
#include "HelpContextScan.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <optional>

namespace {

enum class Kind { Topic, Equation };

struct Source {
    QString path;  // "src/x/y.cpp"
    QString code;  // comments and the insides of strings blanked, lines kept
    QStringList includes;
};

// Comments and string contents become blanks, so that neither a number in a
// text nor a commented-out call counts.
QString blankCommentsAndStrings(const QString& text) {
    QString out = text;
    const qsizetype n = text.size();
    qsizetype i = 0;
    // Line feeds stay, since lineOf counts them to report a call's line.
    const auto blank = [&](qsizetype k) {
        if (out[k] != QLatin1Char('\n'))
            out[k] = QLatin1Char(' ');
    };
    while (i < n) {
        const QChar c = text[i];
        const QChar next = i + 1 < n ? text[i + 1] : QChar();
        if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            while (i < n && text[i] != QLatin1Char('\n'))
                blank(i++);
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            // The opening slash and star are passed together before the search for the end;
            // otherwise a slash right after them would close the comment at once with the same
            // star.
            blank(i++);
            blank(i++);
            while (i < n && !(text[i] == QLatin1Char('*') && i + 1 < n && text[i + 1] == QLatin1Char('/')))
                blank(i++);
            if (i < n) {
                blank(i++);
                blank(i++);
            }
        } else if (c == QLatin1Char('R') && next == QLatin1Char('"') &&
                   (i == 0 || !(text[i - 1].isLetterOrNumber() || text[i - 1] == QLatin1Char('_')))) {
            const qsizetype open = text.indexOf(QLatin1Char('('), i + 2);
            if (open < 0) {
                ++i;
                continue;
            }
            // For R"re(a)re" the text between quote and parenthesis is "re", so the end looked for
            // is )re". Quotes and backslashes before that are plain content.
            const QString delimiter =
                QLatin1Char(')') + text.mid(i + 2, open - i - 2) + QLatin1Char('"');
            const qsizetype end = text.indexOf(delimiter, open);
            // stop is the place of the closing quote, or the end of the text if there is none.
            // Both quotes stay, while delimiter, parentheses and content go blank, so no bracket
            // inside upsets the matching later.
            const qsizetype stop = end < 0 ? n : end + delimiter.size() - 1;
            Q_ASSERT(stop > i);
            for (qsizetype k = i + 2; k < stop; ++k)
                blank(k);
            i = stop + 1;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            // A digit separator (2'000'000) is no character literal.
            if (c == QLatin1Char('\'') && i > 0 && text[i - 1].isDigit()) {
                ++i;
                continue;
            }
            ++i;
            // An ordinary literal ends at its quote or at the end of the line. A backslash takes
            // the next character with it, which keeps an escaped quote from ending the string.
            while (i < n && text[i] != c && text[i] != QLatin1Char('\n')) {
                if (text[i] == QLatin1Char('\\') && i + 1 < n)
                    blank(i++);
                blank(i++);
            }
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool opens(QChar c) {
    return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{');
}
bool closes(QChar c) {
    return c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}');
}

// The index just past the bracket that closes the one at open, or -1.
qsizetype matching(const QString& s, qsizetype open) {
    // For "(a[1])" at 0 the result is 6, so the content is mid(open + 1, end - open - 2), the form
    // several callers use.
    int depth = 0;
    for (qsizetype i = open; i < s.size(); ++i) {
        if (opens(s[i]))
            ++depth;
        else if (closes(s[i]) && --depth == 0)
            return i + 1;
    }
    return -1;
}

// The parts of a list separated by commas outside brackets.
QStringList splitTopLevel(const QString& s) {
    // An empty list still gives one empty part, so f() counts as having one argument. "a, f(b, c)"
    // gives two parts, as the inner comma sits at depth 1.
    QStringList parts;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (opens(s[i]))
            ++depth;
        else if (closes(s[i]))
            --depth;
        else if (s[i] == QLatin1Char(',') && depth == 0) {
            parts << s.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    parts << s.mid(start).trimmed();
    return parts;
}

QList<int> integersIn(const QString& s) {
    // Whole decimal numbers only: nothing of "x2", "1.5" or "0x10" matches, since each digit run
    // touches a letter or a dot.
    static const QRegularExpression number(QStringLiteral(R"((?<![\w.])(\d+)(?![\w.]))"));
    QList<int> out;
    for (auto it = number.globalMatch(s); it.hasNext();)
        out << it.next().captured(1).toInt();
    return out;
}

// A function whose argument at the given place, counted from 0, ends up as a help number. Two
// openers are the same if all four fields agree; the queue relies on this to take each one once.
struct Opener {
    QString name;
    int argument = 0;
    Kind kind = Kind::Topic;
    QString onlyIn;  // a lambda's calls are in its own file
    bool operator==(const Opener&) const = default;
};

// What tracing an expression gave. forwarded means the value comes from a parameter whose callers
// are scanned later, so an empty set of numbers is then no failure. Merging keeps the text of the
// first failure.
struct Found {
    QSet<int> numbers;
    bool forwarded = false;
    QString failure;
    void add(const Found& o) {
        numbers.unite(o.numbers);
        forwarded = forwarded || o.forwarded;
        if (failure.isEmpty())
            failure = o.failure;
    }
};

Found failed(const QString& why) {
    Found f;
    f.failure = why;
    return f;
}

class Scanner {
public:
    // Loads the .cpp and .h files below the root; a file that cannot be opened is skipped. After
    // this sources_ does not change, and the references and pointers into it that the tracing
    // holds depend on that.
    explicit Scanner(const QString& root) : root_(QDir(root).absolutePath()) {
        QDirIterator it(root_, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s+"([^"]+)")re"),
                                                QRegularExpression::MultilineOption);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            Source s;
            // Files and includes get the same "src/" prefix whatever the root is called, so an
            // include written relative to the root finds its file in index_. Others find none and
            // are passed over.
            s.path = QStringLiteral("src/") + QDir(root_).relativeFilePath(path);
            s.code = blankCommentsAndStrings(text);
            // Taken from the raw text, as blanking has emptied the quoted paths in s.code.
            for (auto m = include.globalMatch(text); m.hasNext();)
                s.includes << QStringLiteral("src/") + m.next().captured(1);
            index_.insert(s.path, int(sources_.size()));
            sources_.push_back(s);
        }
    }

    HelpContextScan run() {
        pending_ = {{QStringLiteral("ShowHelpTopic"), 0, Kind::Topic, {}},
                    {QStringLiteral("ShowEquationLanguageHelp"), 0, Kind::Equation, {}}};
        while (!pending_.isEmpty()) {
            const Opener o = pending_.takeFirst();
            // Marked done before the scan: a function that passes its own parameter to itself
            // would otherwise be queued again from within its own scan, without end.
            done_ << o;
            for (const Source& s : sources_)
                if (o.onlyIn.isEmpty() || o.onlyIn == s.path)
                    scanCalls(o, s);
        }
        return result_;
    }

private:
    static int lineOf(const Source& s, qsizetype pos) {
        return int(s.code.left(pos).count(QLatin1Char('\n'))) + 1;
    }

    void scanCalls(const Opener& o, const Source& s) {
        const QRegularExpression call(QStringLiteral(R"((?<![\w.])%1\s*\()")
                                          .arg(QRegularExpression::escape(o.name)));
        for (auto it = call.globalMatch(s.code); it.hasNext();) {
            const auto m = it.next();
            const qsizetype open = m.capturedEnd() - 1;
            const qsizetype end = matching(s.code, open);
            if (end < 0)
                continue;
            const QStringList args = splitTopLevel(s.code.mid(open + 1, end - open - 2));
            if (o.argument >= args.size())
                continue;
            const QString arg = args[o.argument];
            if (isDeclaration(arg))
                continue;
            const QString where = QStringLiteral("%1:%2").arg(s.path).arg(lineOf(s, open));
            const Found f = resolve(arg, s, open, o.kind, 0);
            // One failed branch makes the whole call unresolved, and its other numbers are not
            // recorded. No numbers and no forwarding is a failure as well.
            if (!f.failure.isEmpty() || (f.numbers.isEmpty() && !f.forwarded)) {
                result_.unresolved << QStringLiteral("%1: %2(%3): %4")
                                          .arg(where, o.name, arg,
                                               f.failure.isEmpty() ? QStringLiteral("no number")
                                                                   : f.failure);
                continue;
            }
            for (int n : f.numbers) {
                // Topic 0 is left out of the result without being reported; for equations 0 is
                // kept.
                if (o.kind == Kind::Topic && n == 0)
                    continue;
                QStringList& sites = (o.kind == Kind::Topic ? result_.topics : result_.equations)[n];
                if (!sites.contains(where))
                    sites << where;
            }
        }
    }

    // A parameter in a declaration or a definition: "int helpContext".
    static bool isDeclaration(const QString& arg) {
        // Wants a type, then a space, & or *, then a name and perhaps a default: "int id = 0"
        // matches, "id" and "12" do not. "return x" has the same shape and is ruled out
        // separately.
        static const QRegularExpression decl(
            QStringLiteral(R"(^(?:const\s+)?[A-Za-z_][\w:]*(?:<[^>]*>)?[\s&*]+[A-Za-z_]\w*(?:\s*=.*)?$)"));
        return decl.match(arg).hasMatch() && !arg.startsWith(QLatin1String("return "));
    }

    // Tries the shapes of an expression in turn: brackets, cast, literal, conditional,
    // dereference, then a name with whatever follows it. s and pos say where the expression
    // stands, which fixes the declarations it can see.
    Found resolve(QString e, const Source& s, qsizetype pos, Kind kind, int depth) {
        // Initializers could refer to each other in a circle; the limit ends that with a failure
        // instead of endless recursion.
        if (depth > 10)
            return failed(QStringLiteral("followed too far"));
        e = e.trimmed();
        while (e.startsWith(QLatin1Char('(')) && matching(e, 0) == e.size())
            e = e.mid(1, e.size() - 2).trimmed();
        static const QRegularExpression cast(
            QStringLiteral(R"(^(?:static_cast<[^>]*>|int|std::size_t|size_t)\s*\((.*)\)$)"));
        if (const auto m = cast.match(e); m.hasMatch())
            return resolve(m.captured(1), s, pos, kind, depth + 1);
        static const QRegularExpression literal(QStringLiteral(R"(^\d+$)"));
        if (literal.match(e).hasMatch()) {
            Found f;
            f.numbers << e.toInt();
            return f;
        }
        // The condition is not judged: "wide ? 10 : 20" gives both 10 and 20. This has to precede
        // the name step, which would take "wide" and fail on the rest.
        if (const auto branches = ternary(e)) {
            Found f = resolve(branches->first, s, pos, kind, depth + 1);
            f.add(resolve(branches->second, s, pos, kind, depth + 1));
            return f;
        }
        if (e.startsWith(QLatin1Char('*')))
            return resolve(e.mid(1), s, pos, kind, depth + 1);
        static const QRegularExpression head(QStringLiteral(R"(^([A-Za-z_][\w:]*)(.*)$)"));
        const auto m = head.match(e);
        if (!m.hasMatch())
            return failed(QStringLiteral("an expression the check cannot follow"));
        QString name = m.captured(1);
        name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
        QString rest = m.captured(2).trimmed();
        QString lastMember;
        bool called = false;
        // Peels off what follows the name. "pages[i].topic" ends with lastMember "topic";
        // "pageFor(x)" sets called. Parentheses after a member belong to a method, so they leave
        // called alone.
        while (!rest.isEmpty()) {
            if (opens(rest[0])) {
                const qsizetype end = matching(rest, 0);
                if (end < 0)
                    return failed(QStringLiteral("unbalanced brackets"));
                if (rest[0] == QLatin1Char('(') && lastMember.isEmpty())
                    called = true;
                rest = rest.mid(end).trimmed();
                continue;
            }
            static const QRegularExpression member(QStringLiteral(R"(^(?:\.|->)\s*(\w+)(.*)$)"));
            const auto mm = member.match(rest);
            if (!mm.hasMatch())
                return failed(QStringLiteral("an expression the check cannot follow"));
            lastMember = mm.captured(1);
            rest = mm.captured(2).trimmed();
        }
        if (!lastMember.isEmpty())
            return resolveField(lastMember, s, kind, depth);
        if (called)
            return resolveFunction(name, s);
        return resolveName(name, s, pos, kind, depth);
    }

    static std::optional<std::pair<QString, QString>> ternary(const QString& e) {
        int depth = 0;
        qsizetype question = -1;
        // Splits at the first ? outside brackets and the first single colon after it; both halves
        // of :: are skipped. "a ? 1 : b ? 2 : 3" gives "1" and "b ? 2 : 3", and the second part is
        // split again when resolved. e[i - 1] exists because a question mark came before.
        for (qsizetype i = 0; i < e.size(); ++i) {
            if (opens(e[i]))
                ++depth;
            else if (closes(e[i]))
                --depth;
            else if (depth == 0 && e[i] == QLatin1Char('?') && question < 0)
                question = i;
            else if (depth == 0 && question >= 0 && e[i] == QLatin1Char(':') &&
                     (i + 1 >= e.size() || e[i + 1] != QLatin1Char(':')) &&
                     e[i - 1] != QLatin1Char(':'))
                return std::make_pair(e.mid(question + 1, i - question - 1), e.mid(i + 1));
        }
        return std::nullopt;
    }

    // The initializer after a declared name at `after`: a braced list or an
    // expression up to the end of the declaration.
    Found initializer(const Source& s, qsizetype after, Kind kind, int depth) {
        const QString& c = s.code;
        qsizetype i = after;
        while (i < c.size() && c[i].isSpace())
            ++i;
        if (i < c.size() && c[i] == QLatin1Char('=')) {
            ++i;
            while (i < c.size() && c[i].isSpace())
                ++i;
        }
        // All integers of a braced list count, because the index used at the call is not known:
        // {10, 20} gives both.
        if (i < c.size() && c[i] == QLatin1Char('{')) {
            const qsizetype end = matching(c, i);
            Found f;
            for (int n : integersIn(c.mid(i, end - i)))
                f.numbers << n;
            return f;
        }
        // Stops at a comma, semicolon or unmatched closing bracket at level 0, so "= f(a, b);" is
        // taken whole, while a default value in a parameter list ends at its comma.
        int level = 0;
        qsizetype j = i;
        for (; j < c.size(); ++j) {
            if (opens(c[j]))
                ++level;
            else if (closes(c[j])) {
                if (level == 0)
                    break;
                --level;
            } else if (level == 0 && (c[j] == QLatin1Char(';') || c[j] == QLatin1Char(',')))
                break;
        }
        return resolve(c.mid(i, j - i), s, i, kind, depth + 1);
    }

    // Tells whether a type could stand before the name: "int id" and "QList<int>& ids" pass, "(id"
    // does not. It is a rough test, so callers also look at what follows the name.
    static bool typeBefore(const QString& c, qsizetype at) {
        qsizetype k = at - 1;
        while (k >= 0 && c[k].isSpace())
            --k;
        return k >= 0 && (isWordChar(c[k]) || c[k] == QLatin1Char('>') || c[k] == QLatin1Char('&') ||
                          c[k] == QLatin1Char('*'));
    }

    Found resolveName(const QString& name, const Source& s, qsizetype pos, Kind kind, int depth) {
        const QRegularExpression occurrence(
            QStringLiteral(R"((?<![\w.>:])%1\b)").arg(QRegularExpression::escape(name)));
        static const QRegularExpression declared(QStringLiteral(R"(^\s*(?:\[[^\]]*\])?\s*(?:=(?!=)|\{))"));
        static const QRegularExpression parameter(QStringLiteral(R"(^\s*[,)])"));
        QList<qsizetype> before;
        for (auto it = occurrence.globalMatch(s.code); it.hasNext();) {
            const auto m = it.next();
            if (m.capturedStart() >= pos)
                break;
            before << m.capturedStart();
        }
        // Backwards, so the nearest declaration above the use wins. With "int id = 5;" above, the
        // text after the name begins with "=" and initializer yields 5. Nearness is judged by
        // position in the text alone.
        for (qsizetype k = before.size() - 1; k >= 0; --k) {
            const qsizetype at = before[k];
            if (!typeBefore(s.code, at))
                continue;
            const qsizetype after = at + name.size();
            const QString tail = s.code.mid(after, 200);
            if (const auto d = declared.match(tail); d.hasMatch()) {
                qsizetype init = after;
                if (tail.trimmed().startsWith(QLatin1Char('[')))
                    init = s.code.indexOf(QLatin1Char(']'), after) + 1;
                return initializer(s, init, kind, depth);
            }
            // Followed by a comma or closing parenthesis, it may be a parameter. If
            // forwardParameter finds no parameter list around it, the search goes on upwards.
            if (parameter.match(tail).hasMatch())
                if (const auto f = forwardParameter(s, at, kind))
                    return *f;
        }
        // A constant of an included header.
        QSet<QString> seen;
        // Breadth first through the includes; seen keeps headers that include each other from
        // looping, and those outside the tree are skipped for lack of an index_ entry.
        QStringList headers = s.includes;
        while (!headers.isEmpty()) {
            const QString h = headers.takeFirst();
            if (seen.contains(h) || !index_.contains(h))
                continue;
            seen << h;
            const Source& hs = sources_[index_.value(h)];
            for (auto it = occurrence.globalMatch(hs.code); it.hasNext();) {
                const auto m = it.next();
                const qsizetype after = m.capturedEnd();
                if (typeBefore(hs.code, m.capturedStart()) && declared.match(hs.code.mid(after, 200)).hasMatch()) {
                    qsizetype init = after;
                    if (hs.code.mid(after, 200).trimmed().startsWith(QLatin1Char('[')))
                        init = hs.code.indexOf(QLatin1Char(']'), after) + 1;
                    return initializer(hs, init, kind, depth);
                }
            }
            headers << hs.includes;
        }
        return failed(QStringLiteral("%1 is declared nowhere the check looks").arg(name));
    }

    // A parameter of the function or lambda around it: its calls are
    // scanned in turn, at the parameter's place.
    std::optional<Found> forwardParameter(const Source& s, qsizetype at, Kind kind) {
        const QString& c = s.code;
        int level = 0;
        qsizetype open = -1;
        // Walks left to the bracket that encloses the name. Anything but a round one, or a
        // semicolon first, means this is no parameter list.
        for (qsizetype k = at - 1; k >= 0; --k) {
            if (closes(c[k]))
                ++level;
            else if (opens(c[k])) {
                if (level == 0) {
                    if (c[k] == QLatin1Char('('))
                        open = k;
                    break;
                }
                --level;
            } else if (level == 0 && c[k] == QLatin1Char(';'))
                break;
        }
        if (open < 0)
            return std::nullopt;
        // The text before the name tells its place: "QWidget* w, int " splits into two parts, so
        // the index is 1.
        const int index = int(splitTopLevel(c.mid(open + 1, at - open - 1)).size()) - 1;
        qsizetype k = open - 1;
        while (k >= 0 && c[k].isSpace())
            --k;
        Opener o;
        o.argument = index;
        o.kind = kind;
        // A ] before the list marks a lambda. The capture list is skipped and an = must precede
        // it, as in "auto open = [&](int id)", where the opener is named open and searched for in
        // this file only.
        if (k >= 0 && c[k] == QLatin1Char(']')) {
            int depth = 0;
            for (; k >= 0; --k) {
                if (c[k] == QLatin1Char(']'))
                    ++depth;
                else if (c[k] == QLatin1Char('[') && --depth == 0)
                    break;
            }
            --k;
            while (k >= 0 && c[k].isSpace())
                --k;
            if (k < 0 || c[k] != QLatin1Char('='))
                return failed(QStringLiteral("a parameter of a lambda that has no name"));
            --k;
            while (k >= 0 && c[k].isSpace())
                --k;
            o.onlyIn = s.path;
        }
        const qsizetype end = k + 1;
        // Goes back to the first character that is not part of a word, so "Panel::open" is queued
        // as "open".
        while (k >= 0 && isWordChar(c[k]))
            --k;
        o.name = c.mid(k + 1, end - k - 1);
        static const QSet<QString> keywords{QStringLiteral("if"), QStringLiteral("for"),
                                            QStringLiteral("while"), QStringLiteral("switch"),
                                            QStringLiteral("catch"), QStringLiteral("return")};
        if (o.name.isEmpty() || keywords.contains(o.name))
            return std::nullopt;
        // Both lists are checked, as the opener may be waiting, finished or, already in done_,
        // just being scanned.
        if (!done_.contains(o) && !pending_.contains(o))
            pending_ << o;
        Found f;
        f.forwarded = true;
        return f;
    }

    struct Struct {
        QString name;
        int member = -1;
    };

    // The struct with the member, and the member's place among its fields.
    std::optional<Struct> structWith(const QString& field, const Source& s) {
        // Several structs may have a field of this name. The file itself comes first, then its
        // includes by distance, then the rest, so the closest one is taken.
        QList<int> order;
        QSet<QString> seen;
        QStringList files{s.path};
        while (!files.isEmpty()) {
            const QString f = files.takeFirst();
            if (seen.contains(f) || !index_.contains(f))
                continue;
            seen << f;
            order << index_.value(f);
            files << sources_[index_.value(f)].includes;
        }
        for (int i = 0; i < int(sources_.size()); ++i)
            if (!order.contains(i))
                order << i;
        static const QRegularExpression head(QStringLiteral(R"(\b(?:struct|class)\s+(\w+)[^;{()]*\{)"));
        const QRegularExpression word(QStringLiteral(R"(\b%1\b)").arg(QRegularExpression::escape(field)));
        for (int i : order) {
            const QString& c = sources_[i].code;
            for (auto it = head.globalMatch(c); it.hasNext();) {
                const auto m = it.next();
                const qsizetype open = m.capturedEnd() - 1;
                const qsizetype end = matching(c, open);
                if (end < 0)
                    continue;
                const QString body = c.mid(open + 1, end - open - 2);
                if (!word.match(body).hasMatch())
                    continue;
                // Counts the fields before the wanted one, from 0. In "QString title; int x, y;
                // int topic;" title adds 1 and "int x, y" adds 2, so topic is at 3. resolveField
                // uses this place to index the braced rows, so it must follow the order of the
                // initializers.
                int place = 0;
                for (QString piece : body.split(QLatin1Char(';'))) {
                    piece = piece.trimmed();
                    static const QRegularExpression access(QStringLiteral(R"(^(?:public|private|protected)\s*:)"));
                    piece.remove(access);
                    piece = piece.trimmed();
                    if (piece.isEmpty() || piece.contains(QLatin1Char('(')) || piece.contains(QLatin1Char('{')) ||
                        piece.startsWith(QLatin1String("static")) || piece.startsWith(QLatin1String("using")))
                        continue;
                    const QString declarators = piece.section(QLatin1Char('='), 0, 0);
                    if (word.match(declarators).hasMatch())
                        return Struct{m.captured(1), place};
                    place += int(declarators.count(QLatin1Char(','))) + 1;
                }
            }
        }
        return std::nullopt;
    }

    // Which object the call uses is not known, so values are gathered from the struct's tables and
    // from assignments such as "p->topic = 7;" throughout the tree.
    Found resolveField(const QString& field, const Source& s, Kind kind, int depth) {
        Found f;
        bool any = false;
        if (const auto st = structWith(field, s)) {
            const QRegularExpression table(
                QStringLiteral(R"(\b%1\s+\w+\s*(?:\[[^\]]*\])?\s*(?:=\s*)?\{)").arg(st->name));
            for (const Source& t : sources_) {
                for (auto it = table.globalMatch(t.code); it.hasNext();) {
                    const auto m = it.next();
                    const qsizetype open = m.capturedEnd() - 1;
                    const qsizetype end = matching(t.code, open);
                    if (end < 0)
                        continue;
                    for (const QString& element : splitTopLevel(t.code.mid(open + 1, end - open - 2))) {
                        if (!element.startsWith(QLatin1Char('{')))
                            continue;
                        const QStringList fields = splitTopLevel(element.mid(1, element.size() - 2));
                        if (st->member >= fields.size() || !pageOfKind(fields, kind))
                            continue;
                        any = true;
                        // Names in a row are looked up from the table's own file and place. One
                        // row that fails marks the whole field as failed.
                        f.add(resolve(fields[st->member], t, open, kind, depth + 1));
                    }
                }
            }
        }
        const QRegularExpression assigned(
            QStringLiteral(R"([.>]\s*%1\s*=(?!=)\s*(\d+)\s*;)").arg(QRegularExpression::escape(field)));
        for (const Source& t : sources_) {
            for (auto it = assigned.globalMatch(t.code); it.hasNext();) {
                any = true;
                f.numbers << it.next().captured(1).toInt();
            }
        }
        if (!any)
            return failed(QStringLiteral("the field %1 is set nowhere the check looks").arg(field));
        return f;
    }

    // A table entry that says which help it opens (HelpPage::Topic or
    // HelpPage::Script) counts only for that help.
    static bool pageOfKind(const QStringList& fields, Kind kind) {
        for (const QString& field : fields) {
            if (!field.startsWith(QLatin1String("HelpPage::")))
                continue;
            // 10 is the length of "HelpPage::". A row without such a mark counts for both kinds.
            const QString page = field.mid(10);
            return kind == Kind::Topic ? page == QLatin1String("Topic") : page == QLatin1String("Script");
        }
        return true;
    }

    Found resolveFunction(const QString& name, const Source& s) {
        const QRegularExpression def(QStringLiteral(R"((?<![\w.])%1\s*\()").arg(QRegularExpression::escape(name)));
        // Tells a definition from a call: after the parameter list there must come a {, with
        // const, noexcept or a return type allowed between.
        static const QRegularExpression afterList(QStringLiteral(R"(^\s*(?:const\s*)?(?:noexcept\s*)?(?:->\s*[\w:<>]+\s*)?\{)"));
        static const QRegularExpression returned(QStringLiteral(R"(\breturn\s+(\d+)\s*;)"));
        QList<const Source*> order{&s};
        for (const Source& t : sources_)
            if (&t != &s)
                order << &t;
        for (const Source* t : order) {
            for (auto it = def.globalMatch(t->code); it.hasNext();) {
                const auto m = it.next();
                const qsizetype close = matching(t->code, m.capturedEnd() - 1);
                if (close < 0)
                    continue;
                const auto a = afterList.match(t->code.mid(close, 200));
                if (!a.hasMatch())
                    continue;
                const qsizetype open = close + a.capturedEnd() - 1;
                const qsizetype end = matching(t->code, open);
                const QString body = t->code.mid(open + 1, end - open - 2);
                Found f;
                // The numbers of its tables (braced lists) and of its returns.
                for (qsizetype i = 0; i < body.size(); ++i) {
                    if (body[i] != QLatin1Char('{'))
                        continue;
                    const qsizetype e = matching(body, i);
                    if (e < 0)
                        break;
                    const QString list = body.mid(i, e - i);
                    // A brace without a semicolon inside is a table; one with a semicolon is a
                    // block, and the loop walks on into it. "{101, 102}" inside an if block is
                    // found this way.
                    if (!list.contains(QLatin1Char(';'))) {
                        for (int n : integersIn(list))
                            f.numbers << n;
                        i = e - 1;
                    }
                }
                for (auto r = returned.globalMatch(body); r.hasNext();)
                    f.numbers << r.next().captured(1).toInt();
                // 0 does not count as a page here, for either kind, so a function with nothing but
                // "return 0;" fails.
                f.numbers.remove(0);
                if (f.numbers.isEmpty())
                    return failed(QStringLiteral("the function %1 holds no number").arg(name));
                return f;
            }
        }
        return failed(QStringLiteral("the function %1 is defined nowhere").arg(name));
    }

    QString root_;
    std::vector<Source> sources_;
    QHash<QString, int> index_;
    QList<Opener> pending_;
    QList<Opener> done_;
    HelpContextScan result_;
};

}  // namespace

// Each call builds a new Scanner and reads the tree again. A root without sources gives an empty
// result.
HelpContextScan scanHelpContexts(const QString& sourceRoot) {
    return Scanner(sourceRoot).run();
}
