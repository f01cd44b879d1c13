/*
 * Finds item rows by typed text in two ways. The pattern find compares the folded text of a field
 * with wildcards, either row by row or through a sorted index; both share one text conversion and
 * FindPattern, so they give the same row for the same set. The worksheet find turns a box and its
 * text into a typed criterion and looks for an equal value. Results are row numbers; the set's
 * current row is not moved.
 */
#include "data/ItemFind.h"

#include <algorithm>

#include "data/InstrumentDatabase.h"
#include "data/ItemWorksheetRows.h"
#include "model/State.h"
#include "platform/DateText.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/numbers/NumberText.h"

namespace {

// "*" any run of characters, "?" any one; everything else literally.
bool globMatch(QStringView pattern, QStringView text) {
    // starP marks the last "*" and starT the text position its run has reached. On a mismatch the
    // star takes one more character and matching resumes behind it: "a*c*" on "abbc" retries from
    // positions 2 and 3, meets the "c" at 3 and succeeds.
    qsizetype p = 0, t = 0, starP = -1, starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            starP = p++;
            starT = t;
        } else if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (starP >= 0) {
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    // Stars left over stand for empty runs; anything else left over means the text was too short.
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

FieldType typeOfItemField(const QString& field) {
    // A name that is no field of `Instruments` is treated as text.
    const std::optional<ColumnDefinition> c =
        instrumentDatabaseField(QStringLiteral("Instruments"), field);
    return c ? c->type : FieldType::Text;
}

}  // namespace

QString foldForFind(const QString& text) {
    return text.toCaseFolded();
}

// The added "*" makes each find a match on the beginning of the text. Typed "Ab?c" becomes
// "ab?c*", whose first wildcard is at 2, so the prefix is "ab"; a leading wildcard gives an empty
// prefix.
FindPattern::FindPattern(const QString& typed) : pattern_(foldForFind(typed) + u'*') {
    const qsizetype wild =
        std::min(pattern_.indexOf(u'*'),
                 pattern_.indexOf(u'?') < 0 ? pattern_.size() : pattern_.indexOf(u'?'));
    prefix_ = pattern_.left(wild);
}

bool FindPattern::matchesFolded(QStringView folded) const {
    return globMatch(pattern_, folded);
}

namespace {

std::optional<QString> textOfKind(const QString& dateFormat, const QVariant& stored,
                                  FieldType type) {
    if (!stored.isValid() || stored.isNull())
        return std::nullopt;
    QString text;
    switch (type) {
        case FieldType::Date:
            // A date that cannot be read keeps its stored text and can still be found by it.
            if (const std::optional<QDate> d = readDate(stored.toString(), dateFormat))
                text = formatDate(*d, dateFormat);
            else
                text = stored.toString();
            break;
        case FieldType::Double:
        case FieldType::Integer:
        case FieldType::Long:
        case FieldType::Boolean:
        case FieldType::AutoKey:
            text = plainNumberText(stored.toDouble());
            break;
        case FieldType::Text:
            text = stored.toString();
            break;
    }
    // Empty text counts as no text, like Null, so a blank field is met by no pattern, not even
    // "*".
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

}  // namespace

std::optional<QString> findTextOf(const QString& dateFormat, const QVariant& stored,
                                  const QString& field) {
    return textOfKind(dateFormat, stored, typeOfItemField(field));
}

int findFirstLikeByScan(const QString& dateFormat, const RecordSet& set, const QString& field,
                        const QString& typed) {
    const FindPattern pattern(typed);
    const FieldType type = typeOfItemField(field);
    for (int row = 0; row < set.recordCount(); ++row) {
        const std::optional<QString> text = textOfKind(dateFormat, set.value(row, field), type);
        if (text && pattern.matchesFolded(foldForFind(*text)))
            return row;
    }
    return -1;
}

// The entries keep folded texts and row numbers as they are now, so the index fits the set only
// while its rows and their order stay the same.
ItemFindIndex::ItemFindIndex(const QString& dateFormat, const RecordSet& set, const QString& field)
    : field_(field) {
    entries_.reserve(set.recordCount());
    const FieldType type = typeOfItemField(field);
    for (int row = 0; row < set.recordCount(); ++row) {
        if (const std::optional<QString> text = textOfKind(dateFormat, set.value(row, field), type))
            entries_.append({foldForFind(*text), row});
    }
    // The text order has to agree with the comparison in findFirstLike, or lower_bound could miss
    // entries.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        const int c = a.folded.compare(b.folded);
        return c != 0 ? c < 0 : a.row < b.row;
    });
}

int ItemFindIndex::findFirstLike(const QString& typed) const {
    const FindPattern pattern(typed);
    const QString& prefix = pattern.literalPrefix();
    auto it = std::lower_bound(entries_.begin(), entries_.end(), prefix,
                               [](const Entry& e, const QString& p) { return e.folded < p; });
    // Entries with the prefix stand together but in text order, so the whole run is walked for the
    // lowest row: "ba" at row 7 and "bb" at row 2 give row 2 for "b". An empty prefix walks every
    // entry.
    int best = -1;
    for (; it != entries_.end() && it->folded.startsWith(prefix); ++it) {
        if ((best < 0 || it->row < best) && pattern.matchesFolded(it->folded))
            best = it->row;
    }
    return best;
}

// The kind of value stored here picks the comparison in findEqualFrom. Text that does not read as
// the date or number its field needs gives no criterion, rather than a comparison as text.
std::optional<FindCriterion> worksheetFindCriterion(const QString& dateFormat, int box,
                                                    const QString& text) {
    if (box < 1 || box > 20 || text.isEmpty())
        return std::nullopt;
    const QString field = QLatin1String(itemBoxFields()[box].field);
    switch (typeOfItemField(field)) {
        case FieldType::Date:
            if (const std::optional<QDate> d = readDate(text, dateFormat))
                return FindCriterion{field, QVariant(*d)};
            return std::nullopt;
        case FieldType::Text:
            return FindCriterion{field, QVariant(text)};
        default:
            if (!isNumericText(text.trimmed()))
                return std::nullopt;
            return FindCriterion{field, QVariant(TextNumber(text.trimmed()))};
    }
}

int findEqualFrom(const QString& dateFormat, const RecordSet& set, const FindCriterion& c,
                  int from) {
    // Passing the row after the last hit continues a search; a negative start means row 0.
    for (int row = std::max(from, 0); row < set.recordCount(); ++row) {
        const QVariant v = set.value(row, c.field);
        if (!v.isValid() || v.isNull())
            continue;
        bool equal = false;
        // Stored dates are parsed again, so two spellings of one day are equal. Text must be equal
        // as a whole, letter case aside, and "*" or "?" stand for themselves.
        switch (c.value.typeId()) {
            case QMetaType::QDate:
                equal = readDate(v.toString(), dateFormat) == c.value.toDate();
                break;
            case QMetaType::Double:
                equal = v.toDouble() == c.value.toDouble();
                break;
            default:
                equal = v.toString().compare(c.value.toString(), Qt::CaseInsensitive) == 0;
                break;
        }
        if (equal)
            return row;
    }
    return -1;
}
