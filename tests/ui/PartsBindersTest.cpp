// The binders that hand a window its parts (partsOf, and the *PartsOf
// functions) name every member they bind: most parts share a type among their
// members, so a positional list that binds one to the other's source compiles.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

bool identifierChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Whether the quote at i separates digits (40'000) rather than opening a
// character literal.
bool digitSeparator(const QString& text, qsizetype i) {
    qsizetype start = i;
    while (start > 0 && (identifierChar(text[start - 1]) || text[start - 1] == u'\''))
        --start;
    return start < i && text[start].isDigit();
}

// The text with comments and the insides of string and character literals
// blanked, so that their braces and commas count for nothing.
QString codeOnly(const QString& text) {
    QString out = text;
    const qsizetype n = out.size();
    const auto blank = [&out](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to; ++k)
            if (out[k] != u'\n')
                out[k] = u' ';
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = out[i];
        if (c == u'/' && i + 1 < n && out[i + 1] == u'/') {
            const qsizetype end = out.indexOf(u'\n', i);
            blank(i, end < 0 ? n : end);
            i = end < 0 ? n : end;
        } else if (c == u'/' && i + 1 < n && out[i + 1] == u'*') {
            const qsizetype end = out.indexOf(QStringLiteral("*/"), i + 2);
            blank(i, end < 0 ? n : end + 2);
            i = end < 0 ? n : end + 1;
        } else if (c == u'"' && i > 0 && out[i - 1] == u'R' &&
                   (i < 2 || !identifierChar(out[i - 2]) || out[i - 2] == u'8' ||
                    QStringLiteral("uUL").contains(out[i - 2]))) {
            // A raw string: R"delimiter( ... )delimiter"
            const qsizetype paren = out.indexOf(u'(', i);
            if (paren < 0)
                break;
            const QString closing = u')' + out.mid(i + 1, paren - i - 1) + u'"';
            const qsizetype end = out.indexOf(closing, paren);
            blank(i + 1, end < 0 ? n : end + closing.size() - 1);
            i = end < 0 ? n : end + closing.size() - 1;
        } else if (c == u'"' || (c == u'\'' && !digitSeparator(out, i))) {
            qsizetype j = i + 1;
            while (j < n && out[j] != c)
                j += out[j] == u'\\' ? 2 : 1;
            blank(i + 1, std::min(j, n));
            i = j;
        }
    }
    return out;
}

// The index just past the bracket that closes the one at open, or -1.
qsizetype pastClosing(const QString& code, qsizetype open) {
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'{' || c == u'(' || c == u'[')
            ++depth;
        else if ((c == u'}' || c == u')' || c == u']') && --depth == 0)
            return i + 1;
    }
    return -1;
}

// The elements of a braced list (without its braces), split at its own commas.
QStringList elementsOf(const QString& list) {
    QStringList elements;
    qsizetype from = 0;
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QChar c = list[i];
        if (c == u'{' || c == u'(' || c == u'[') {
            i = pastClosing(list, i) - 1;
            if (i < 0)
                break;
        } else if (c == u',') {
            elements << list.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    elements << list.mid(from).trimmed();
    elements.removeAll(QString());
    return elements;
}

struct Binder {
    QString name;
    QStringList positional;  // the elements bound by place
};

// The binders defined in text, each with the elements of its returned lists
// that name no member.
QList<Binder> bindersIn(const QString& text) {
    static const QRegularExpression kBinder(
        QStringLiteral(R"(\b((?:\w+::)?(?:partsOf|\w+PartsOf))\s*\()"));
    static const QRegularExpression kReturn(QStringLiteral(R"(\breturn\s+(?:[\w:]+\s*)?\{)"));
    const QString code = codeOnly(text);
    QList<Binder> binders;
    auto it = kBinder.globalMatch(code);
    while (it.hasNext()) {
        const auto m = it.next();
        const qsizetype afterParameters = pastClosing(code, m.capturedEnd() - 1);
        if (afterParameters < 0)
            continue;
        // A definition: the parameters, perhaps const, then the body.
        static const QRegularExpression kBodyStart(QStringLiteral(R"(^\s*(?:const\s*)?\{)"));
        const auto start = kBodyStart.match(code.mid(afterParameters, 64));
        if (!start.hasMatch())
            continue;
        const qsizetype open = afterParameters + start.capturedEnd() - 1;
        const qsizetype end = pastClosing(code, open);
        if (end < 0)
            continue;
        const QString body = code.mid(open, end - open);
        Binder binder{m.captured(1), {}};
        auto returns = kReturn.globalMatch(body);
        while (returns.hasNext()) {
            const auto r = returns.next();
            const qsizetype listEnd = pastClosing(body, r.capturedEnd() - 1);
            if (listEnd < 0)
                continue;
            const QString list = body.mid(r.capturedEnd(), listEnd - 1 - r.capturedEnd());
            for (const QString& element : elementsOf(list))
                if (!element.startsWith(u'.'))
                    binder.positional << element.simplified();
        }
        binders << binder;
    }
    return binders;
}

TEST(PartsBinders, APositionalElementIsFoundAndANamedOneIsNot) {
    struct Case {
        const char* what;
        const char* text;
        QStringList positional;
    };
    const QList<Case> cases = {
        {"positional", "P W::partsOf(const G& g) {\n    return {g.a, g.b};\n}", {"g.a", "g.b"}},
        {"one left positional",
         "P W::partsOf(const G& g) {\n    return {.a = g.a, g.b};\n}",
         {"g.b"}},
        {"named", "P W::partsOf(const G& g) {\n    return {.a = g.a,\n .b = g.b};\n}", {}},
        {"named through a type", "P partsOf(G& g) { return P{.a = g.a}; }", {}},
        {"a free *PartsOf", "P bPartsOf(G& g)\n{\n    return {g.a};\n}", {"g.a"}},
        {"nested lists, lambdas and calls are one element each",
         "P W::partsOf(const G& g) {\n"
         "    return {.f = {g.x, g.y}, .h = [&g](int a, int b) { return f(a, b); },\n"
         "            .k = std::clamp<int>(g.k, 0, 3)};\n}",
         {}},
        {"commas and braces in comments and texts count for nothing",
         "P W::partsOf(const G& g) {\n    return {// a, b {\n .a = g.a, .s = \"x, {y\"};\n}",
         {}},
        {"several returns",
         "P partsOf(G& g, bool u) {\n    if (u)\n        return {.a = g.u};\n"
         "    return {g.l};\n}",
         {"g.l"}},
        {"a declaration and a call bind nothing",
         "static P partsOf(const G& g);\nW w(W::partsOf(g), host);",
         {}},
        {"a binder handing on another's", "P S::partsOf(const G& g) { return B::partsOf(g); }", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QStringList found;
        for (const Binder& b : bindersIn(QString::fromUtf8(c.text)))
            found << b.positional;
        EXPECT_EQ(found, c.positional);
    }
}

TEST(PartsBinders, EveryBinderOfTheSourcesNamesTheMembersItBinds) {
    QStringList faults;
    QStringList binders;
    QDirIterator files(QStringLiteral(VELMORAN_SOURCE_DIR), {"*.cpp", "*.h"}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        for (const Binder& b : bindersIn(QString::fromUtf8(file.readAll()))) {
            binders << b.name;
            if (!b.positional.isEmpty())
                faults << QStringLiteral("%1: %2 binds by place: %3")
                              .arg(path, b.name, b.positional.join(QStringLiteral(" | ")));
        }
    }
    // The scan reaches the sources: the error-source worksheet's binder is among them.
    EXPECT_TRUE(binders.contains(QStringLiteral("UserSpreadSheet::partsOf")));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

}  // namespace
