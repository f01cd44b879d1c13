/*
 * Finds the help pages that hold every word of a search and ranks them. searchHelpPages walks the
 * folder, takes each page's title and words from indexedPage's cache, counts the matches and sorts
 * the hits. Pages and searches are split by the same helpSearchWords, so both sides are lower case
 * and parted alike and can be compared directly.
 */
#include "ui/HelpSearch.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>

namespace {

struct IndexedPage {
    QString title;
    QStringList titleWords;
    QStringList words;
};

// A page's words are read once per file and change; a search reads every page.
IndexedPage indexedPage(const QString& path) {
    // Lives as long as the program and has no lock, so searches must stay on one thread.
    static QHash<QString, std::pair<QDateTime, IndexedPage>> cache;
    const QFileInfo info(path);
    const QDateTime changed = info.lastModified();
    // An entry counts only while the file's modification time is the same; a changed page is read
    // again and its entry replaced.
    if (const auto it = cache.constFind(path); it != cache.constEnd() && it->first == changed)
        return it->second;
    IndexedPage page;
    QFile f(path);
    // A file that cannot be opened leaves the page without words, so it matches no search.
    if (f.open(QIODevice::ReadOnly)) {
        const QString html = QString::fromUtf8(f.readAll());
        static const QRegularExpression titleTag(
            QStringLiteral("<title>(.*?)</title>"),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
        QTextDocument doc;
        doc.setHtml(html);
        page.title = doc.metaInformation(QTextDocument::DocumentTitle).trimmed();
        // The title comes from the parsed document, else from the title tag in the raw text, else
        // from the file name: "12.html" gives "12".
        if (page.title.isEmpty()) {
            const QRegularExpressionMatch m = titleTag.match(html);
            page.title = m.hasMatch() ? m.captured(1).trimmed() : info.completeBaseName();
        }
        page.titleWords = helpSearchWords(page.title);
        // Takes the plain text, so tag and attribute names are not found as words.
        page.words = helpSearchWords(doc.toPlainText());
    }
    cache.insert(path, {changed, page});
    return page;
}

// A word of the search matches the words it begins; one of a single letter
// ("B" of "Type B") only itself, or it would match nearly every page.
int wordsBeginningWith(const QStringList& words, const QString& start) {
    const bool whole = start.size() == 1;
    return int(std::count_if(words.begin(), words.end(), [&start, whole](const QString& w) {
        return whole ? w == start : w.startsWith(start);
    }));
}

}  // namespace

QStringList helpSearchWords(const QString& search) {
    QStringList out;
    QString word;
    for (const QChar c : search) {
        // "Type-B, 2nd" gives "type", "b" and "2nd".
        if (c.isLetterOrNumber()) {
            word += c.toLower();
        } else if (!word.isEmpty()) {
            out << word;
            word.clear();
        }
    }
    // The last word has no separator after it to end it, so it is added here.
    if (!word.isEmpty())
        out << word;
    return out;
}

QList<HelpSearchHit> searchHelpPages(const QString& folder, const QString& search) {
    QList<HelpSearchHit> hits;
    const QStringList words = helpSearchWords(search);
    if (words.isEmpty())
        return hits;
    QDirIterator it(folder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The contents pages list every title: no topic of their own.
        if (it.fileName().compare(QLatin1String("contents.html"), Qt::CaseInsensitive) == 0)
            continue;
        const IndexedPage page = indexedPage(path);
        HelpSearchHit hit{page.title, path, 0, 0};
        bool every = true;
        for (const QString& w : words) {
            // The title scores at most one for each word of the search, but the text scores every
            // occurrence: for "type b", a title with both words gives 2, and a text with "type"
            // three times and "b" twice gives 5.
            const bool inTitle = wordsBeginningWith(page.titleWords, w) > 0;
            const int inText = wordsBeginningWith(page.words, w);
            if (!inTitle && inText == 0) {
                // One missing word rules the page out, so the counts left incomplete by the break
                // are never used.
                every = false;
                break;
            }
            hit.titleWords += inTitle ? 1 : 0;
            hit.textWords += inText;
        }
        if (every)
            hits << hit;
    }
    std::sort(hits.begin(), hits.end(), [](const HelpSearchHit& a, const HelpSearchHit& b) {
        if (a.titleWords != b.titleWords)
            return a.titleWords > b.titleWords;
        if (a.textWords != b.textWords)
            return a.textWords > b.textWords;
        const int byTitle = a.title.compare(b.title, Qt::CaseInsensitive);
        // The path settles equal titles, so the order does not depend on how the folder was
        // walked.
        return byTitle != 0 ? byTitle < 0 : a.path < b.path;
    });
    return hits;
}
