// Builds a folder of help pages from page sources: "<n>.html" for every page
// and "contents.html" listing the pages by title, grouped by source file.
// A number given twice, a malformed line or a link to a page that does not
// exist fails the build, so the program never ships a broken page.
//
// A page source:
//   # ...                  before the first page: comments; the first one
//                          is the caption of the file's group in the contents
//   == <number> <Title>    starts a page
//   (blank line)           ends a paragraph
//   - <text>               a bullet item; consecutive items form one list
//   === <text>             a subheading inside the page
//   [[<number>|<text>]]    a link to another page, anywhere in a text line
//   example: <eq> => <v>   (with --examples) an equation, "; " between its
//                          lines, and its value ("error <n>" or
//                          "0, refused: <message>" for one that fails)
//   anything else          text, HTML-escaped
//
// usage: make_help_pages [--examples] [--also <page>=<text>] <title> <output folder>
//        <source.txt>...
// --also ends the contents with a link to a page outside the folder, such as
// the equation language's contents.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <vector>

namespace {

// Reads page sources into blocks, checks them as a whole and writes one HTML file per page plus a
// contents page. readSource turns each file into pages and one group, with inlineHtml escaping
// text and collecting links on the way. main then indexes all pages by number and checks
// duplicates, empty pages and link targets, which is possible only once every file has been read.
// Problems are gathered in one list of failures, and the output folder is not touched unless that
// list is empty. Only then do pageHtml and contentsHtml build the documents.
struct Block {
    enum class Kind { Paragraph, List, Heading, Example };
    Kind kind = Kind::Paragraph;
    QStringList lines;  // a paragraph's lines, a list's items, a heading, an example's two parts
};

struct Link {
    int target = 0;
    // The source line, kept because a missing target is found only after reading has finished.
    int line = 0;
};

struct Page {
    int number = 0;
    QString title;
    // The file name without its folder, used with line in messages about this page.
    QString file;
    int line = 0;
    QList<Block> blocks;
    QList<Link> links;
};

struct Group {
    QString caption;
    QList<int> pages;  // in the order of the file
};

// One problem as a finished message, already carrying its place in the sources where there is one.
struct Failure {
    QString text;
};

// The first part ends at the first "|" and the label may hold further ones: "[[3|a|b]]" gives the
// number 3 and the label "a|b".
const QRegularExpression kLink(QStringLiteral(R"(\[\[([^\]|]*)\|([^\]]*)\]\])"));

// Text with its links made anchors; a "[[" that is no well-formed link fails.
QString inlineHtml(const QString& text, QList<Link>* links, int line, QString* error) {
    QString out;
    // Where the text not yet copied begins, which is the end of the last link handled.
    qsizetype at = 0;
    auto it = kLink.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        // Plain text is escaped piece by piece between the links; escaping the finished string
        // would spoil the anchors as well.
        out += text.mid(at, m.capturedStart() - at).toHtmlEscaped();
        bool ok = false;
        const int target = m.captured(1).trimmed().toInt(&ok);
        const QString label = m.captured(2).trimmed();
        // Rejects "[[x|Title]]", "[[0|Title]]" and "[[5|]]". Whether the page exists is checked
        // later in main.
        if (!ok || target < 1 || label.isEmpty()) {
            *error = QStringLiteral("a link needs a page number and a text: %1").arg(m.captured(0));
            // Callers have to look at error first, since an empty result alone does not say that
            // something failed.
            return {};
        }
        if (links)
            links->push_back({target, line});
        // The label goes in last, so a "%1" inside it is not taken for a placeholder.
        out += QStringLiteral("<a href=\"%1.html\">%2</a>").arg(target).arg(label.toHtmlEscaped());
        at = m.capturedEnd();
    }
    // What follows the last link, or the whole text when there was none. Brackets still found here
    // belong to no complete link.
    const QString rest = text.mid(at);
    if (rest.contains(QLatin1String("[[")) || rest.contains(QLatin1String("]]"))) {
        *error = QStringLiteral("an unfinished link");
        return {};
    }
    out += rest.toHtmlEscaped();
    return out;
}

// For "== 12 Powers" it captures "12" and "Powers". The title must start with a visible character,
// so a number alone does not match.
const QRegularExpression kPageLine(QStringLiteral(R"(^==\s+(\d+)\s+(\S.*)$)"));

// Reads one file line by line, keeping the current page and whether a block is open. Most errors
// are recorded and reading goes on, so one run can report many of them.
void readSource(const QString& path, bool examples, QList<Page>& pages, Group& group,
                QList<Failure>& failures) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        failures.push_back({path + QStringLiteral(": ") + file.errorString()});
        return;
    }
    const QString name = QFileInfo(path).fileName();
    const auto fail = [&](int line, const QString& why) {
        failures.push_back({QStringLiteral("%1:%2: %3").arg(path).arg(line).arg(why)});
    };
    // Points at the last element of pages and is null while no valid page is open. Adding a page
    // may move the list's elements, so the pointer is taken again after each push_back.
    Page* page = nullptr;
    // The kind of the block append last started; it means something only together with inBlock.
    Block::Kind open = Block::Kind::Paragraph;
    bool inBlock = false;
    const auto close = [&] { inBlock = false; };
    // Adds to the open block if it is of the same kind and starts a new one otherwise. This is how
    // consecutive bullets become one list. It uses page unchecked, so it may be called only when a
    // page is open.
    const auto append = [&](Block::Kind kind, const QString& html) {
        if (!inBlock || open != kind) {
            page->blocks.push_back({kind, {}});
            open = kind;
            inBlock = true;
        }
        page->blocks.back().lines << html;
    };
    int number = 0;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString raw : lines) {
        ++number;
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        // Indentation has no meaning; an indented "- item" is still a bullet.
        const QString line = raw.trimmed();
        // Once a page is open, a line starting with "#" is ordinary text.
        if (!page && line.startsWith(QLatin1Char('#'))) {
            // A bare "#" leaves the caption empty, so the next comment line can still supply it.
            if (group.caption.isEmpty())
                group.caption = line.mid(1).trimmed();
            continue;
        }
        // Catches "===" lines as well, so the subheading test has to come inside, before the line
        // is matched as a page start.
        if (line.startsWith(QLatin1String("=="))) {
            close();
            if (line.startsWith(QLatin1String("=== "))) {
                if (!page) {
                    fail(number, QStringLiteral("a subheading before the first page"));
                    continue;
                }
                QString error;
                const QString html = inlineHtml(line.mid(4).trimmed(), &page->links, number, &error);
                if (!error.isEmpty() || html.isEmpty()) {
                    fail(number, error.isEmpty() ? QStringLiteral("an empty subheading") : error);
                    continue;
                }
                // Added directly and not through append, so two subheadings in a row stay two
                // blocks.
                page->blocks.push_back({Block::Kind::Heading, {html}});
                continue;
            }
            const auto m = kPageLine.match(line);
            bool ok = false;
            // A number too large for an int matches the pattern but fails to convert, and is then
            // refused like 0.
            const int n = m.hasMatch() ? m.captured(1).toInt(&ok) : 0;
            if (!ok || n < 1) {
                fail(number, QStringLiteral("a page starts with \"== <number> <Title>\""));
                // Keeps the text below a malformed page line from being added to the page before
                // it.
                page = nullptr;
                continue;
            }
            // The title is stored as plain text, unlike the blocks; it is escaped where it is
            // written.
            pages.push_back({n, m.captured(2).trimmed(), name, number, {}, {}});
            page = &pages.back();
            group.pages << n;
            continue;
        }
        if (line.isEmpty()) {
            close();
            continue;
        }
        // Comes after the blank-line test, so blank lines ahead of the first page are accepted.
        if (!page) {
            fail(number, QStringLiteral("text before the first page"));
            continue;
        }
        QString error;
        // Needs a space after the dash, so "-5" is text. A lone "-" is let in so that it is
        // reported as an empty item.
        if (line.startsWith(QLatin1String("- ")) || line == QLatin1String("-")) {
            const QString html = inlineHtml(line.mid(1).trimmed(), &page->links, number, &error);
            if (!error.isEmpty() || html.isEmpty()) {
                fail(number, error.isEmpty() ? QStringLiteral("an empty bullet item") : error);
                continue;
            }
            append(Block::Kind::List, html);
            continue;
        }
        // Without --examples such a line falls through and becomes ordinary text.
        if (examples && line.startsWith(QLatin1String("example:"), Qt::CaseInsensitive)) {
            close();
            // Skips the 8 characters of "example:".
            const QString body = line.mid(8).trimmed();
            // The last arrow is the one that counts: "a => b => 3" parts into the equation "a =>
            // b" and the value "3".
            const qsizetype arrow = body.lastIndexOf(QLatin1String("=>"));
            const QString equation = arrow < 0 ? QString() : body.left(arrow).trimmed();
            const QString value = arrow < 0 ? QString() : body.mid(arrow + 2).trimmed();
            if (equation.isEmpty() || value.isEmpty()) {
                fail(number, QStringLiteral("an example is \"example: <equation> => <value>\""));
                continue;
            }
            // Stored as raw text, without links or escaping, while the other kinds hold finished
            // HTML. pageHtml therefore escapes examples and nothing else among the blocks.
            page->blocks.push_back({Block::Kind::Example, {equation, value}});
            continue;
        }
        const QString html = inlineHtml(line, &page->links, number, &error);
        if (!error.isEmpty()) {
            fail(number, error);
            continue;
        }
        if (open == Block::Kind::List || open == Block::Kind::Heading)
            close();
        // Consecutive text lines gather in one block. Text right after a bullet is of another
        // kind, so it starts a paragraph and does not continue the item.
        append(Block::Kind::Paragraph, html);
    }
    // pages holds this file's pages only, so a source without any page is reported even when
    // others have some.
    if (pages.isEmpty() || group.pages.isEmpty())
        failures.push_back({path + QStringLiteral(": no pages")});
}

// The class names here have to match the ones pageHtml writes: "example" and "nav".
const QString kStyle = QStringLiteral(
    "body { font-family: 'DejaVu Sans', sans-serif; }\n"
    "h1 { font-size: x-large; }\n"
    "h2 { font-size: large; margin-top: 12px; }\n"
    "p.example { margin-left: 20px; }\n"
    "pre { margin-left: 20px; font-family: 'DejaVu Sans Mono', monospace; }\n"
    "code { font-family: 'DejaVu Sans Mono', monospace; }\n"
    "p.nav { margin-top: 18px; font-size: small; }\n");

// Escapes the title but inserts the body as it is, so callers must pass finished HTML. All three
// values are filled in by one call, so a "%1" within one of them is left alone.
QString document(const QString& title, const QString& body) {
    return QStringLiteral(
               "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>%1</title>\n"
               "<style>\n%2</style>\n</head>\n<body>\n%3</body>\n</html>\n")
        .arg(title.toHtmlEscaped(), kStyle, body);
}

// Renders the blocks in source order and ends with a link back to the contents.
QString pageHtml(const Page& p, const QString& helpTitle) {
    QString body = QStringLiteral("<h1>%1</h1>\n").arg(p.title.toHtmlEscaped());
    for (const Block& b : p.blocks) {
        switch (b.kind) {
            case Block::Kind::Paragraph:
                // The lines were escaped in readSource; escaping them again would show the markup
                // as text.
                body += QStringLiteral("<p>%1</p>\n").arg(b.lines.join(QLatin1Char(' ')));
                break;
            case Block::Kind::List:
                body += QStringLiteral("<ul>\n");
                for (const QString& item : b.lines)
                    body += QStringLiteral("<li>%1</li>\n").arg(item);
                body += QStringLiteral("</ul>\n");
                break;
            case Block::Kind::Heading:
                body += QStringLiteral("<h2>%1</h2>\n").arg(b.lines.front());
                break;
            case Block::Kind::Example: {
                // "; " parts an example's lines; the language itself has no ";".
                const QString equation = b.lines[0].split(QStringLiteral("; ")).join(QLatin1Char('\n'));
                // The start of the value picks the wording: "error 5" becomes "stops with error
                // 5", "0, refused: text" gives a 0 and the message, and anything else is shown as
                // the result. The 12 characters skipped below are the length of "0, refused: ".
                const QString& value = b.lines[1];
                QString outcome;
                if (value.startsWith(QLatin1String("error ")))
                    outcome = QStringLiteral("stops with %1").arg(value.toHtmlEscaped());
                else if (value.startsWith(QLatin1String("0, refused: ")))
                    outcome = QStringLiteral("gives <code>0</code> and the message \"%1\"")
                                  .arg(value.mid(12).toHtmlEscaped());
                else
                    outcome = QStringLiteral("gives <code>%1</code>").arg(value.toHtmlEscaped());
                // Several lines need a pre element, since inline code would run them together: "a
                // = 1; a + 2" is shown as two lines.
                if (equation.contains(QLatin1Char('\n')))
                    body += QStringLiteral(
                                "<p class=\"example\"><i>Example:</i></p>\n<pre>%1</pre>\n"
                                "<p class=\"example\">%2</p>\n")
                                .arg(equation.toHtmlEscaped(), outcome);
                else
                    body += QStringLiteral(
                                "<p class=\"example\"><i>Example:</i> <code>%1</code> %2</p>\n")
                                .arg(equation.toHtmlEscaped(), outcome);
                break;
            }
        }
    }
    body += QStringLiteral("<p class=\"nav\"><a href=\"contents.html\">Contents of %1</a></p>\n")
                .arg(helpTitle.toHtmlEscaped());
    return document(p.title, body);
}

// Expects every page number in the groups to be present in byNumber; main calls it only after the
// checks have passed.
QString contentsHtml(const QString& helpTitle, const QList<Group>& groups,
                     const QMap<int, const Page*>& byNumber, const QStringList& also) {
    QString body = QStringLiteral("<h1>%1</h1>\n").arg(helpTitle.toHtmlEscaped());
    for (const Group& g : groups) {
        body += QStringLiteral("<h2>%1</h2>\n<ul>\n").arg(g.caption.toHtmlEscaped());
        // A separate list of pointers is sorted, so the group keeps its pages in file order.
        QList<const Page*> pages;
        for (int n : g.pages)
            pages << byNumber.value(n);
        // Compares by the rules of the current locale. Pages with equal titles keep their order in
        // the file, because the sort is stable.
        std::stable_sort(pages.begin(), pages.end(), [](const Page* a, const Page* b) {
            return QString::localeAwareCompare(a->title, b->title) < 0;
        });
        for (const Page* p : pages)
            body += QStringLiteral("<li><a href=\"%1.html\">%2</a></li>\n")
                        .arg(p->number)
                        .arg(p->title.toHtmlEscaped());
        body += QStringLiteral("</ul>\n");
    }
    if (!also.isEmpty()) {
        body += QStringLiteral("<h2>See also</h2>\n<ul>\n");
        // Splits at the first "=" only, so "x.html=a=b" links to x.html with the text "a=b".
        for (const QString& a : also)
            body += QStringLiteral("<li><a href=\"%1\">%2</a></li>\n")
                        .arg(a.section(QLatin1Char('='), 0, 0).toHtmlEscaped(),
                             a.section(QLatin1Char('='), 1).toHtmlEscaped());
        body += QStringLiteral("</ul>\n");
    }
    return document(QStringLiteral("Contents"), body);
}

bool write(const QString& path, const QString& text, QTextStream& err) {
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write does
    // not leave a half-written page under the final name.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit()) {
        err << path << ": " << file.errorString() << "\n";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QTextStream err(stderr);
    bool examples = false;
    QStringList also;
    // Options are recognised only ahead of the title; the first argument without "--" ends them.
    while (!args.isEmpty() && args.front().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        if (option == QLatin1String("--examples")) {
            examples = true;
        } else if (option == QLatin1String("--also") && !args.isEmpty() &&
                   args.front().contains(QLatin1Char('='))) {
            also << args.takeFirst();
        } else {
            err << "make_help_pages: unknown option " << option << "\n";
            return 2;
        }
    }
    // The least is a title, an output folder and one source.
    if (args.size() < 3) {
        err << "usage: make_help_pages [--examples] [--also <page>=<text>] <title> <output folder> "
               "<source.txt>...\n";
        return 2;
    }
    const QString title = args[0];
    const QString outFolder = args[1];
    QStringList sources = args.mid(2);
    // Sorted so that the order of the groups in the contents does not depend on the order of the
    // arguments.
    sources.sort();

    QList<Group> groups;
    QList<Failure> failures;
    // One list of pages per file, none changed after it is read.
    std::vector<QList<Page>> perFile(std::size_t(sources.size()));
    // The vector has its full size before this loop, and byNumber later keeps the addresses of
    // pages inside these lists, so nothing may be added to them afterwards.
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const QString& s = sources[i];
        Group g;
        readSource(s, examples, perFile[std::size_t(i)], g, failures);
        // Without a caption comment the file's name stands in: "powers.txt" gives "powers".
        if (g.caption.isEmpty())
            g.caption = QFileInfo(s).completeBaseName();
        groups.push_back(g);
    }
    QMap<int, const Page*> byNumber;
    for (const QList<Page>& list : perFile) {
        for (const Page& p : list) {
            // The first page with a number stays in the map, and the message about a later one
            // names both places.
            if (const Page* first = byNumber.value(p.number)) {
                failures.push_back({QStringLiteral("%1:%2: the page %3 is also given at %4:%5")
                                        .arg(p.file)
                                        .arg(p.line)
                                        .arg(p.number)
                                        .arg(first->file)
                                        .arg(first->line)});
                continue;
            }
            if (p.blocks.isEmpty())
                failures.push_back(
                    {QStringLiteral("%1:%2: the page %3 has no text").arg(p.file).arg(p.line).arg(p.number)});
            // A page without text is still entered, so links to it are not reported as well.
            byNumber.insert(p.number, &p);
        }
    }
    // Runs after the map is complete, because a link may point to a later page or to another file.
    for (const QList<Page>& list : perFile)
        for (const Page& p : list)
            for (const Link& l : p.links)
                if (!byNumber.contains(l.target))
                    failures.push_back({QStringLiteral("%1:%2: a link to the page %3, which does not exist")
                                            .arg(p.file)
                                            .arg(l.line)
                                            .arg(l.target)});
    // Nothing has been written or removed up to here, so a failed check leaves an earlier output
    // folder as it was.
    if (!failures.isEmpty()) {
        for (const Failure& f : failures)
            err << f.text << "\n";
        return 1;
    }

    QDir out(outFolder);
    // Makes the folder with any missing parents, and also succeeds if it already exists.
    if (!out.mkpath(QStringLiteral("."))) {
        err << outFolder << ": the folder cannot be made\n";
        return 1;
    }
    // Pages of an earlier build that are no longer in the sources go.
    for (const QString& old : out.entryList({QStringLiteral("*.html")}, QDir::Files))
        out.remove(old);
    // Goes through the pages in ascending order of number and stops at the first one that cannot
    // be written.
    for (const auto* p : byNumber)
        if (!write(out.filePath(QStringLiteral("%1.html").arg(p->number)), pageHtml(*p, title), err))
            return 1;
    // Written last, after every page it lists.
    if (!write(out.filePath(QStringLiteral("contents.html")), contentsHtml(title, groups, byNumber, also), err))
        return 1;
    return 0;
}
