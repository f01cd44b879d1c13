#pragma once
// Finding items in the rows of an items list: the find box's search as the
// user types (the first row, in the list's order, whose field begins with the
// typed text) and the item worksheet's Find menu (the first or next row whose
// field equals a box's value). Letter case is ignored for every script; the
// typed text is matched as typed, with "*" for any run of characters and "?"
// for any one character.
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

#include "data/RecordSet.h"

// A find pattern: the typed text with "*" appended, compiled once.
class FindPattern {
public:
    explicit FindPattern(const QString& typed);
    // Whether a value's text (already folded with foldForFind) matches.
    bool matchesFolded(QStringView folded) const;
    // The text before the first wildcard, folded: every match begins with it.
    const QString& literalPrefix() const { return prefix_; }

private:
    QString pattern_;  // folded, with the final "*"
    QString prefix_;
};

// The text that letter-case-blind comparisons use.
QString foldForFind(const QString& text);
// A stored value as the find box reads it: text as it stands, a number in its
// general form, a date in the general date form; Null and the empty text as
// nothing (such a row never matches).
// dateFormat: the date form of the settings (DateFormatString).
std::optional<QString> findTextOf(const QString& dateFormat, const QVariant& stored,
                                  const QString& field);

// The first row of the set, in its order, whose field matches the pattern of
// the typed text; -1 for none. Reads every row.
int findFirstLikeByScan(const QString& dateFormat, const RecordSet& set, const QString& field,
                        const QString& typed);

// The rows of one field of a set, folded and ordered, so that a keystroke's
// find looks at the rows that begin with the typed text only.
class ItemFindIndex {
public:
    // Built for the set's rows as they are now.
    ItemFindIndex(const QString& dateFormat, const RecordSet& set, const QString& field);
    const QString& field() const { return field_; }
    // As findFirstLikeByScan.
    int findFirstLike(const QString& typed) const;

private:
    struct Entry {
        QString folded;
        int row;
    };
    QString field_;
    QList<Entry> entries_;  // by folded text, then row
};

// The worksheet's Find menu: the criterion of box i (1 to 20) with its text.
struct FindCriterion {
    QString field;   // the `Instruments` field of the box
    QVariant value;  // the number, date or text to compare
};
// Nothing when the text is empty, the box index is none, or a number box
// (interval, reference standard) or the date box holds no number or date.
std::optional<FindCriterion> worksheetFindCriterion(const QString& dateFormat, int box,
                                                    const QString& text);
// The first row from `from` on whose field equals the criterion's value
// (texts without regard to letter case); -1 for none.
int findEqualFrom(const QString& dateFormat, const RecordSet& set, const FindCriterion& criterion,
                  int from);
