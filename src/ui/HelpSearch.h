#pragma once
// The help's keyword search: every page of a help folder (the equation
// language's pages below it included) read for its title and its words, and
// the pages that hold every word of a search, those with the words in their
// title first.
#include <QList>
#include <QString>

struct HelpSearchHit {
    QString title;
    QString path;  // the page's file
    int titleWords = 0;  // words of the search that begin a word of the title
    int textWords = 0;   // words of the page that begin with a word of the search
};

// The words of a search: letters and digits, lower case; the rest parts them.
QStringList helpSearchWords(const QString& search);

// The pages of the folder (its contents pages aside) that hold each word of the search (as the beginning
// of a word of their title or text, case aside; a word of one letter as a
// whole word), ranked by the words in their
// title, then by how often the words occur, then by title. Empty for a search
// without words.
QList<HelpSearchHit> searchHelpPages(const QString& folder, const QString& search);
