/*
 * Turns the cells of an import source into values for the database and drives the row loop of an
 * import. feedingColumns settles which source column feeds which target, and importFieldsReadable
 * goes over the rows and refuses or asks before the import writes. The value functions then read
 * the same cells through the same readers; they have to come after the check, since they turn
 * unreadable text into 0 or a missing value without a word. runImportRows hands each row to the
 * caller's handler and calls the caller's keep step before it reports the result.
 */
#include "data/DataImportRows.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

#include "data/DatabaseConnection.h"
#include "platform/DateText.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Rounds first and tests the range after: 32767.4 becomes 32767 and is accepted, 32767.5 becomes
// 32768 and is not. NaN and infinities give no value.
std::optional<qint16> wholeInRange(double value) {
    const double r = std::nearbyint(value);  // the default rounding: a half to even
    if (!std::isfinite(r) || r < -32768.0 || r > 32767.0)
        return std::nullopt;
    return static_cast<qint16>(r);
}

// The order of day, month and year in a stored date format, as "dmy", "mdy",
// "ymd"...; day, month, year when the format lacks one of them.
QString dateOrder(const QString& storedFormat) {
    // Only the first d, m and y count, and lower case is needed because a format writes months as
    // "M": "M/d/yyyy" gives "mdy", "yyyy-MM-dd" gives "ymd".
    QString order;
    for (const QChar c : storedFormat.toLower()) {
        if (QStringLiteral("dmy").contains(c) && !order.contains(c))
            order += c;
    }
    return order.size() == 3 ? order : QStringLiteral("dmy");
}

// "day, month, year" for the order of the format.
QString dateOrderWords(const QString& storedFormat) {
    QStringList words;
    for (const QChar f : dateOrder(storedFormat))
        words << (f == u'd'   ? QStringLiteral("day")
                  : f == u'm' ? QStringLiteral("month")
                              : QStringLiteral("year"));
    return words.join(u", ");
}

// Three runs of digits with one of "." "/" "-" between them, as the regional
// date orders write them ("04.01.2025", "1/4/25", "2025-01-04").
std::optional<QDate> digitsDate(const QString& text, const QString& order) {
    // The back reference asks for the same separator twice, so "1/4-25" is no date. One blank may
    // stand on each side of a separator and a full stop may end the text, as in "4. 1. 2025.".
    static const QRegularExpression form(
        QStringLiteral("^([0-9]{1,4}) ?([./-]) ?([0-9]{1,4}) ?\\2 ?([0-9]{1,4})\\.?$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // Four digits first can only be a year: year, month, day.
    const QString& fields = m.captured(1).size() == 4 ? QStringLiteral("ymd") : order;
    // The starting values stand for "not read": a part with the wrong number of digits, such as a
    // year of three, leaves them as they are and the date is refused at the end.
    int day = 0, month = 0, year = -1;
    const QString parts[3] = {m.captured(1), m.captured(3), m.captured(4)};
    for (int k = 0; k < 3; ++k) {
        const QString& p = parts[k];
        const int v = p.toInt();
        if (fields[k] == u'y') {
            // Two digits as the regional settings read them: 1930 to 2029.
            if (p.size() == 4)
                year = v;
            else if (p.size() == 2)
                year = v < 30 ? 2000 + v : 1900 + v;
        } else if (p.size() <= 2) {
            (fields[k] == u'd' ? day : month) = v;
        }
    }
    const QDate d(year, month, day);
    // The year needs its own test because QDate takes -1 as a year before the common era. isValid
    // refuses the rest, such as 31.02.2025.
    if (year < 0 || !d.isValid())
        return std::nullopt;
    return d;
}

// The field without a time of day after the date ("04.01.2025 10:15").
QString withoutTime(const QString& t) {
    // Only the last word is looked at, and it has to hold a colon, so the 2025 of "4 Jan 2025"
    // stays. Callers pass trimmed text; a time alone has no blank and comes back whole.
    if (const qsizetype blank = t.lastIndexOf(QLatin1Char(' '));
        blank > 0 && t.mid(blank + 1).contains(QLatin1Char(':')))
        return t.left(blank).trimmed();
    return t;
}

// A date with the month by name as the regional settings write it, or the C
// locale does ("4 Jan 2025").
std::optional<QDate> namedMonthDate(const QString& t) {
    for (const QLocale& l : {QLocale(), QLocale::c()}) {
        for (const QLocale::FormatType f : {QLocale::ShortFormat, QLocale::LongFormat}) {
            const QString format = l.dateFormat(f);
            // "MMM" is also found in the long "MMMM". A format that writes the month in digits is
            // passed over, since the order of digits is the matter of digitsDate.
            if (!format.contains(QStringLiteral("MMM")))
                continue;
            if (const QDate d = l.toDate(t, format); d.isValid())
                return d;
        }
    }
    return std::nullopt;
}

// A field that is read as a date in digits in the order of the date format
// (not year first, which has one reading only).
bool readInDateOrder(const QString& text, const ImportRun& run) {
    const QString t = text.trimmed();
    // Follows the sequence of importFieldDate: a field that readDate or namedMonthDate takes does
    // not reach digitsDate there, so its reading does not hang on the order. The two functions
    // have to change together.
    if (t.isEmpty() || readDate(t, run.dateFormat) || namedMonthDate(withoutTime(t)))
        return false;
    const QString date = withoutTime(t);
    static const QRegularExpression yearFirst(QStringLiteral("^[0-9]{4}[./ -]"));
    return digitsDate(date, dateOrder(run.dateFormat)).has_value() &&
           !yearFirst.match(date).hasMatch();
}

// Characters as the database counts them: a surrogate pair is one.
qsizetype characterCount(const QString& text) {
    // Takes one off for the second half of each pair: a letter and one pair have size 3 and count
    // as 2.
    qsizetype n = text.size();
    for (const QChar c : text)
        n -= c.isLowSurrogate();
    return n;
}

}  // namespace

int ImportSourceRows::columnOf(const QString& name) const {
    // Without this test an empty name would match the first column that has no heading.
    if (name.isEmpty())
        return -1;
    return int(headings.indexOf(name));
}

QString importedCountText(int count, const QString& one, const QString& many) {
    if (count == 1)
        return QStringLiteral("  One ") + one + QStringLiteral(" has been imported.");
    return QStringLiteral("  ") + QString::number(count) + QLatin1Char(' ') + many +
           QStringLiteral(" have been imported.");
}

double importNumber(const QString& text) {
    return TextNumber(text);
}

// No value means an empty or an unreadable field; a caller that must tell them apart looks at the
// text. Two readings are tried, numericValue and the plain form with "." as decimal separator.
// plainFirst only changes which goes first: what one refuses, the other still gets.
std::optional<double> importFieldNumber(const QString& text, bool plainFirst) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    const auto plainForm = [&]() -> std::optional<double> {
        QLocale plain = QLocale::c();
        // Without this option the C locale would take "1,234" as 1234; with it the plain form
        // refuses the text.
        plain.setNumberOptions(QLocale::RejectGroupSeparator);
        bool ok = false;
        const double v = plain.toDouble(t, &ok);
        if (!ok || !std::isfinite(v))
            return std::nullopt;
        return v;
    };
    // A sheet's 1.234 read under "." thousands would be 1234.
    if (plainFirst) {
        if (const std::optional<double> v = plainForm())
            return v;
    }
    if (const std::optional<double> v = numericValue(t))
        return v;
    return plainForm();
}

// Cannot report a failure: empty or unreadable text gives 0, and so does a small whole number out
// of range, such as 40000. importFieldsReadable is what refuses the last two, so it has to run
// first with the same kind and the same plainNumbers.
double importFieldValue(const QString& text, ImportFieldKind kind, bool plainFirst) {
    const double v = importFieldNumber(text, plainFirst).value_or(0.0);
    switch (kind) {
        case ImportFieldKind::Number:
            return v;
        case ImportFieldKind::WholeNumber:
            return std::nearbyint(v);
        case ImportFieldKind::SmallWholeNumber:
            return wholeInRange(v).value_or(0);
        case ImportFieldKind::Date:  // no number
            break;
    }
    return v;
}

// columns[t] and feeds[t] belong to the same target. Only a fed column that the table defines as
// text gets a check, with its size as the limit; for others importTextOfColumn finds no entry and
// returns the text as it is.
QList<ImportFieldCheck> importTextChecks(const QList<ColumnDefinition>& table,
                                         const QStringList& columns, const QList<int>& feeds) {
    QList<ImportFieldCheck> out;
    for (qsizetype t = 0; t < columns.size() && t < feeds.size(); ++t) {
        if (feeds[t] < 0)
            continue;
        for (const ColumnDefinition& c : table) {
            if (c.type == FieldType::Text && c.name == columns[t]) {
                out.append({feeds[t], ImportFieldKind::Text, c.size, c.name});
                break;
            }
        }
    }
    return out;
}

QString importTextOfColumn(const QList<ImportFieldCheck>& texts, int column, const QString& text,
                           bool cut) {
    for (const ImportFieldCheck& c : texts) {
        if (c.column == column)
            return importTextValue(text, c.longest, cut);
    }
    return text;
}

QString importTextValue(const QString& text, int longest, bool cut) {
    // An empty cell is the empty text the tables hold, not a missing value.
    if (text.isNull())
        return QStringLiteral("");
    // Without cut, an overlong text is passed on whole; refusing it is left to the caller.
    if (!cut || characterCount(text) <= longest)
        return text;
    // The database counts characters, not UTF-16 units: a pair stays whole.
    qsizetype at = 0;
    // n counts characters, at counts UTF-16 units. With longest 2 and a text of letter, pair,
    // letter, at goes to 1 and then 3, so the letter and the pair remain. The bound on at + 1
    // keeps a lone high surrogate at the end from taking at past the text.
    for (int n = 0; n < longest && at < text.size(); ++n)
        at += text[at].isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
    return text.left(at);
}

// Returns false at the first field that cannot be taken, after telling or asking the user. An
// empty imported function means that all rows count; a null cutTexts means that an overlong text
// is refused without a question. *cutTexts is only ever set to true, so the caller starts it as
// false.
bool importFieldsReadable(const ImportSourceRows& source, const ImportRun& run,
                          const QList<ImportFieldCheck>& checks,
                          const std::function<bool(int row)>& imported, bool* cutTexts) {
    // Both flags last for the whole run: one Yes to cutting covers the later texts too, and the
    // notice about date order is not repeated.
    bool cutAsked = false;
    bool orderTold = false;
    for (int r = run.first; r <= run.last; ++r) {
        if (checks.isEmpty() || (imported && !imported(r)))
            continue;
        for (const ImportFieldCheck& c : checks) {
            if (c.kind == ImportFieldKind::Text) {
                // Text is measured with its blanks, because importTextValue keeps them; numbers
                // and dates below are trimmed first.
                const qsizetype length = characterCount(source.cell(r, c.column));
                if (length <= c.longest || cutAsked)
                    continue;
                const QString told =
                    QStringLiteral("Row %1, field \"%2\" holds %3 characters, where its target "
                                   "\"%4\" takes at most %5.")
                        .arg(r)
                        .arg(source.headings.value(c.column))
                        .arg(length)
                        .arg(c.target)
                        .arg(c.longest);
                if (!cutTexts) {
                    MsgBox(told + kCrLf + kCrLf + QStringLiteral("Nothing was imported."),
                           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Data Import"));
                    return false;
                }
                if (MsgBox(told + kCrLf + kCrLf +
                               QStringLiteral("Do you want to import each text that is too long "
                                              "cut to the length of its target?  If not, "
                                              "nothing is imported."),
                           MsgButtons::YesNo, MsgIcon::Question,
                           QStringLiteral("Data Import")) != MsgAnswer::Yes)
                    return false;
                cutAsked = true;
                *cutTexts = true;
                continue;
            }
            const QString text = source.cell(r, c.column).trimmed();
            // An empty field is no error: it becomes 0 as a number and a missing value as a date.
            if (text.isEmpty())
                continue;
            QString why;
            const std::optional<double> v = c.kind == ImportFieldKind::Date
                                                ? std::nullopt
                                                : importFieldNumber(text, source.plainNumbers);
            if (c.kind == ImportFieldKind::Date) {
                const std::optional<QDate> date = importFieldDate(text, run);
                // A year-first date or one with a named month raises no notice, as its reading
                // does not depend on the order.
                if (date && !run.localeOrdersDigitDates && !orderTold &&
                    readInDateOrder(text, run)) {
                    // Said once, before anything is written: 01/04/2025 is
                    // 1 April or 4 January by the order alone.
                    orderTold = true;
                    MsgBox(QStringLiteral("Row %1, field \"%2\": \"%3\" is a date in digits, and "
                                          "the regional settings give no order for such dates: "
                                          "it is read as %4 (%5), and so are the others.")
                               .arg(r)
                               .arg(source.headings.value(c.column), text,
                                    dateOrderWords(run.dateFormat),
                                    date->toString(Qt::ISODate)),
                           MsgButtons::OK, MsgIcon::Information, QStringLiteral("Data Import"));
                }
                if (!date) {
                    why = QStringLiteral("is not a date.") + kCrLf + kCrLf +
                          QStringLiteral("A date is read with its ") +
                          dateOrderWords(run.dateFormat) +
                          QStringLiteral(
                              " in the order of the regional settings, or as "
                              "year-month-day (2025-01-04).");
                }
            } else if (!v) {
                const QString dec = decimalSeparatorInUse();
                why = QStringLiteral("is not a number.") + kCrLf + kCrLf +
                      QStringLiteral("A number is read from the whole field, with \"") + dec +
                      QStringLiteral(
                          "\" as its decimal separator as the regional settings "
                          "give it") +
                      (dec == QLatin1String(".") ? QStringLiteral(".")
                                                 : QStringLiteral(", or with \".\" as files "
                                                                  "write it."));
            } else if (c.kind == ImportFieldKind::SmallWholeNumber && !wholeInRange(*v)) {
                // Reached only by a field that is a number, such as 40000. A WholeNumber field has
                // no such range.
                why = QStringLiteral("is not a whole number from -32768 to 32767.");
            }
            if (why.isEmpty())
                continue;
            MsgBox(QStringLiteral("Row %1, field \"%2\": \"%3\" ")
                           .arg(r)
                           .arg(source.headings.value(c.column), text) +
                       why + kCrLf + kCrLf + QStringLiteral("Nothing was imported."),
                   MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Data Import"));
            return false;
        }
    }
    return true;
}

// Letter case and blanks are set aside, so "- 1" reads as "-1". recognised is written only when
// the text is not a yes; a caller sets it to true beforehand, as YesNoWarning::read does.
bool importYesNo(const QString& text, bool* recognised) {
    QString t = text.toLower();
    t.remove(QLatin1Char(' '));
    static const char* const yes[] = {"yes", "y", "true", "-1", "1"};
    // The empty text is a known no, so an empty cell raises no warning.
    static const char* const no[] = {"no", "n", "false", "0", ""};
    for (const char* w : yes) {
        if (t == QLatin1String(w))
            return true;
    }
    bool known = false;
    for (const char* w : no)
        known = known || t == QLatin1String(w);
    if (recognised)
        *recognised = known;
    return false;
}

bool YesNoWarning::read(const QString& text, const QString& column) {
    bool known = true;
    const bool value = importYesNo(text, &known);
    // told_ belongs to the object, so one object warns once, for the first odd text of whichever
    // column; later ones become No silently.
    if (!known && !told_) {
        told_ = true;
        MsgBox(QStringLiteral("The column \"") + column + QStringLiteral("\" holds \"") + text +
                   QStringLiteral("\", which is neither a yes nor a no.") + kCrLf +
                   QStringLiteral("Texts other than Yes, No, True, False, -1, 1 and 0 are "
                                  "imported as No."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Data Import"));
    }
    return value;
}


// A short format with the month by name, like "d MMM yyyy", gives no order for dates in digits;
// "dd.MM.yyyy" does.
bool localeOrdersDigitDates(const QLocale& locale) {
    return !locale.dateFormat(QLocale::ShortFormat).contains(QStringLiteral("MMM"));
}

// The first reading that gives a date wins: readDate on the whole text, then, with a time of day
// taken off, the month by name, then digits. With "dd.MM.yyyy" as the format, digitsDate reads
// "4/1/25" as 4 January 2025.
std::optional<QDate> importFieldDate(const QString& text, const ImportRun& run) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (const std::optional<QDate> d = readDate(t, run.dateFormat))
        return d;
    const QString date = withoutTime(t);
    if (const std::optional<QDate> d = namedMonthDate(date))
        return d;
    return digitsDate(date, dateOrder(run.dateFormat));
}

// Keeps an unfed target apart from an empty field: a negative column gives the run's day, while a
// fed field that is empty or no date gives a missing value.
QVariant importDateValue(const ImportSourceRows& source, int column, int row,
                         const ImportRun& run) {
    if (column < 0)
        return run.today.toString(Qt::ISODate);
    const std::optional<QDate> d = importFieldDate(source.cell(row, column), run);
    return d ? QVariant(d->toString(Qt::ISODate)) : QVariant();
}

// The loop goes on after a match, so of several assignments to one target the last one counts.
// Empty text means that the target has no source.
QString assignedSource(const ImportAssignments& assignments, const QString& target) {
    QString source;
    for (const auto& [t, s] : assignments) {
        if (t == target)
            source = s;
    }
    return source;
}

// Entry t of the result is the source column for targets[t], or -1. A source column feeds only the
// first target that names it: if targets 2 and 5 both name "Units", 2 gets the column and 5 stays
// -1. Where two source columns share a heading, the later one is used.
QList<int> feedingColumns(const ImportSourceRows& source, const ImportAssignments& assignments,
                          const QStringList& targets) {
    QStringList fields;
    for (const QString& t : targets)
        fields << assignedSource(assignments, t);
    QList<int> columns(targets.size(), -1);
    for (int c = 0; c < source.headings.size(); ++c) {
        const QString& heading = source.headings[c];
        // An unassigned target has empty text in fields, so a column without a heading would feed
        // the first such target.
        if (heading.isEmpty())
            continue;
        const qsizetype t = fields.indexOf(heading);
        if (t >= 0)
            columns[t] = c;
    }
    return columns;
}

bool importTargetOpen(const DatabaseConnection& db, const QString& what, const QString& path) {
    if (db.isOpen())
        return true;
    MsgBox(what + QLatin1Char(' ') + path + QStringLiteral(" could not be opened for the import:") +
               kCrLf + db.status().description + kCrLf + QStringLiteral("Nothing was imported."),
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Import Failed"));
    return false;
}

bool askContinueWithout(const QString& text) {
    return MsgBox(text, MsgButtons::OKCancel, MsgIcon::Question,
                  QStringLiteral("Missing Fields")) != MsgAnswer::Cancel;
}

namespace {

// Called only after keepRun has returned true, since the text promises that the earlier records
// stay.
void tellImportWriteFailure(const QString& failure, int kept) {
    const QString keptText = kept == 1 ? QStringLiteral("The one record imported before it stays.")
                                       : QStringLiteral("The ") + QString::number(kept) +
                                             QStringLiteral(" records imported before it stay.");
    MsgBox(failure + kCrLf + kCrLf +
               QStringLiteral("Nothing of that record was written, and the import stopped "
                              "there.  ") +
               keptText,
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Import Failed"));
}

// The run's rows made to last; false, told, when none of them could be.
bool keepRun(const std::function<QString()>& keep, const ImportLoopRules& rules,
             const QString& failure, ImportRunResult& out) {
    // A caller that gives no keep has no closing step, and its rows count as kept.
    if (!keep)
        return true;
    const QString why = keep();
    if (why.isEmpty())
        return true;
    // Built before out.count is set to 0 below, as it names the number of rows that were lost.
    const QString count = out.count == 0   ? QStringLiteral("The import")
                          : out.count == 1 ? QStringLiteral("The one record imported")
                                           : QStringLiteral("The ") + QString::number(out.count) +
                                                 QStringLiteral(" records imported");
    // The row's own failure goes in front, because the caller returns at once on false and would
    // not show it.
    MsgBox((failure.isEmpty() ? QString() : failure + kCrLf + kCrLf) + count +
               QStringLiteral(" could not be kept:") + kCrLf + why + kCrLf + kCrLf +
               QStringLiteral("The database is as it was before the import; nothing was "
                              "imported."),
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Import Failed"));
    // keep has to undo the rows itself when it fails; the message above and this 0 rely on it.
    out.count = 0;
    out.failed = true;
    out.summary = true;
    out.status = importedCountText(0, rules.one, rules.many);
    return false;
}

}  // namespace

// Handles the rows from run.first to run.last, both included. Each way out goes through keepRun
// once, before the user hears the result, so rows are said to stay only when they do. Ending early
// undoes nothing: rows counted before a cancel or a failure are kept.
ImportRunResult runImportRows(
    const ImportRun& run, const ImportLoopRules& rules,
    const std::function<ImportRowOutcome(int row, QString& failure)>& handle,
    const std::function<QString()>& keep) {
    ImportRunResult out;
    // With last before first the loop is passed over, so a span of 0 is not divided by; the run
    // then ends with a count of 0.
    const int span = run.last - run.first + 1;
    for (int r = run.first; r <= run.last; ++r) {
        // Reported before the row is handled: four rows give 25, 50, 75 and 100, the last while
        // the fourth row is still to do.
        if (run.progress)
            run.progress(int(std::lround((r - run.first + 1) * 100.0 / span)));
        QString failure;
        switch (handle(r, failure)) {
            case ImportRowOutcome::Counted:
                ++out.count;
                break;
            case ImportRowOutcome::Uncounted:
            case ImportRowOutcome::Skipped:
                break;
            // Sets neither summary nor status: the message is the whole report, though the rows
            // before are kept and counted.
            case ImportRowOutcome::MissingFieldsCancel:
                if (!keepRun(keep, rules, QString(), out))
                    return out;
                MsgBox(QStringLiteral("Import Cancelled"), MsgButtons::OK, MsgIcon::Critical,
                       QStringLiteral("Data Import"));
                return out;
            case ImportRowOutcome::StopQuiet:
                if (!keepRun(keep, rules, QString(), out))
                    return out;
                if (rules.quietStopSummarises && out.count > 0)
                    out.status = importedCountText(out.count, rules.one, rules.many);
                // Without quietStopSummarises, or with nothing counted, status is left empty and
                // so no summary is asked for.
                out.summary = !out.status.isEmpty();
                return out;
            // A handler that returns Failed must have left nothing of its row behind: keepRun
            // makes lasting what was written, and the message says that this record was not.
            case ImportRowOutcome::Failed:
                if (!keepRun(keep, rules, failure, out))
                    return out;
                tellImportWriteFailure(failure, out.count);
                out.failed = true;
                out.summary = true;
                out.status = importedCountText(out.count, rules.one, rules.many);
                return out;
        }
        // Asked after the row is done, so the row just handled is part of what is kept. A request
        // made during the last row still ends the run as cancelled.
        if (run.cancelRequested && run.cancelRequested()) {
            if (!keepRun(keep, rules, QString(), out))
                return out;
            MsgBox(QStringLiteral("Import Cancelled"), MsgButtons::OK, MsgIcon::Critical,
                   rules.cancelTitle);
            out.cancelled = true;
            out.summary = true;
            out.status = importedCountText(out.count, rules.one, rules.many);
            return out;
        }
    }
    // Also reached when all rows were skipped or the range is empty, so keep closes the run there
    // too.
    if (!keepRun(keep, rules, QString(), out))
        return out;
    out.summary = true;
    out.status = importedCountText(out.count, rules.one, rules.many);
    return out;
}
