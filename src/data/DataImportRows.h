#pragma once
// The data import's writes into the reference databases, over plain rows: the
// source's headings and cells, the cross reference's assignments and the row
// range, so that every rule runs without the window. The three database
// imports share one row loop: the required fields, the duplicate rule and the
// write of each row, so that a row either lands whole or leaves the database
// as it was; the rows before a stop stay. The questions are asked through the
// user-interface services.
#include <QDate>
#include <QLocale>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

#include "data/DatabaseSchema.h"
#include "model/Records.h"

class DatabaseConnection;

// The rows of the source as the data grid shows them: rows from 1, columns
// from 0 in the order of the headings.
struct ImportSourceRows {
    QStringList headings;
    int rowCount = 0;
    std::function<QString(int row, int column)> cell;
    // The numbers are the reader's texts of the file's own numbers (a sheet's,
    // a table's): "." before the decimals whatever the regional settings, so
    // that form is read first. Typed texts (text files, HTML) are read in the
    // regional form first.
    bool plainNumbers = false;
    // The first column whose heading equals name; -1 for none or an empty name.
    int columnOf(const QString& name) const;
};

// The cross reference as the screen holds it: per row the target (column 1)
// and the source field assigned to it (column 2).
using ImportAssignments = QList<QPair<QString, QString>>;

// One run of an import.
struct ImportRun {
    int first = 1;  // the rows handled, from 1
    int last = 0;
    bool overwrite = false;  // "&Overwrite Existing Data"
    QDate today;             // the revision date where no source field is assigned
    QString dateFormat;      // the user's date order, as the settings keep it
    // The regional settings write dates in digits (as "dd.MM.yy" does, and
    // the C locale's "d MMM yyyy" does not): else a date in digits is read
    // in the order of dateFormat and the user is told so.
    bool localeOrdersDigitDates = true;
    // Before each row, the share of the range done (0 to 100).
    std::function<void(int percent)> progress;
    // After each row: lets pending messages run; true when Cancel Import was
    // pressed meanwhile.
    std::function<bool()> cancelRequested;
};

struct ImportRunResult {
    int count = 0;           // rows counted as imported
    bool summary = false;    // the count is reported (the run was not stopped by a question)
    bool cancelled = false;  // Cancel Import stopped it
    bool failed = false;     // a write was refused; it was told
    QString status;          // the status line, empty without a summary
};

// "  One item has been imported." and "  3 items have been imported.".
QString importedCountText(int count, const QString& one, const QString& many);

// The conversions of the cell texts.
// A number as the units import reads a multiplier: a trailing word, "%",
// "$", "#" and the thousands separators dropped; 0 when no number remains.
double importNumber(const QString& text);
// A field as a number: the whole field, trimmed, is one number in the
// regional form or in the plain form that files write ("." and an optional
// exponent); the regional reading comes first, the plain one when
// plainFirst. Nothing for any other text, the empty one too.
std::optional<double> importFieldNumber(const QString& text, bool plainFirst = false);

// What a target that is not text takes. A whole number is rounded to the
// nearest, a half to the even one; a small one lies within -32768 to 32767.
enum class ImportFieldKind { Number, WholeNumber, SmallWholeNumber, Date, Text };
struct ImportFieldCheck {
    int column;  // of the source
    ImportFieldKind kind;
    int longest = 0;  // Text: the characters its target column holds at most
    QString target;   // Text: that column, for the message
};
// The checks of the text targets that a source column feeds: each with the
// length of its column in the table (columns and feeds side by side, as
// feedingColumns gives them; a target that is no text column of the table
// is left out).
QList<ImportFieldCheck> importTextChecks(const QList<ColumnDefinition>& table,
                                         const QStringList& columns, const QList<int>& feeds);
// The text as its column takes it: cut to longest characters when cut; an
// empty cell (a missing value of the source) as the empty text.
QString importTextValue(const QString& text, int longest, bool cut);
// The text of source column `column` as its target takes it: importTextValue
// with that column's check of texts; a column without a text check as it is.
QString importTextOfColumn(const QList<ImportFieldCheck>& texts, int column, const QString& text,
                           bool cut);
// The value of a numeric field that importFieldsReadable let through; 0 for
// an empty one.
double importFieldValue(const QString& text, ImportFieldKind kind, bool plainFirst = false);
// Whether every non-empty field of the checked columns, in the rows of the
// run's range that the import would write (imported), is what its target
// takes. The first that is not is told, with its row, its field and its
// text, before anything is written: a file of decimal commas under decimal
// points would otherwise store 0 over the values the records held. A text
// longer than its column is told with its length; with cutTexts the user is
// offered to cut such texts (then set) instead of importing nothing.
bool importFieldsReadable(const ImportSourceRows& source, const ImportRun& run,
                          const QList<ImportFieldCheck>& checks,
                          const std::function<bool(int row)>& imported,
                          bool* cutTexts = nullptr);
// Lower-cased without blanks: "yes", "y", "true", "-1" and "1" are true;
// "no", "n", "false", "0" and the empty text false. Any other text is false
// and clears recognised.
bool importYesNo(const QString& text, bool* recognised = nullptr);
// The date of a field: an ISO date (a time of day after it passed over), the
// day, month and year as digits in the order of the user's date format (the
// year of two digits or four; "04.01.2025" under day-month-year), or a date
// in that format itself. Nothing for an empty field or one that is no date.
std::optional<QDate> importFieldDate(const QString& text, const ImportRun& run);
// Whether the locale's short date is written in digits, so that it gives the
// order of a date such as 01/04/2025.
bool localeOrdersDigitDates(const QLocale& locale);
// What the date column of a row stores: the run's today where no field is
// assigned (column -1), nothing (a blank) for an empty field, else the field's
// date as an ISO text.
QVariant importDateValue(const ImportSourceRows& source, int column, int row, const ImportRun& run);

// Asks once per import about a yes/no column holding another word.
class YesNoWarning {
public:
    bool read(const QString& text, const QString& column);

private:
    bool told_ = false;
};

// The parameters of the item in TransferItem, into `Parameters` of the
// instrument database at path. Refused, told, when the item is not in the
// database.
ImportRunResult importParameters(const QString& path, const ItemRecord& item,
                                 const ImportSourceRows& source,
                                 const ImportAssignments& assignments, const ImportRun& run);
// The items, into `Instruments`.
ImportRunResult importItems(const QString& path, const ImportSourceRows& source,
                            const ImportAssignments& assignments, const ImportRun& run);
// The units and their areas, into the units database at path.
ImportRunResult importUnits(const QString& path, const ImportSourceRows& source,
                            const ImportAssignments& assignments, const ImportRun& run);

// The cross-reference target of a `Parameters` column (the column's own
// name unless the import shows it otherwise).
QString parameterImportTarget(const QString& column);

// --- for the imports' own files ---------------------------------------------

// What one row came to.
enum class ImportRowOutcome {
    Counted,
    Uncounted,  // added in place of an existing row, not counted
    Skipped,
    MissingFieldsCancel,  // "Import Cancelled" ("Data Import"), no summary
    StopQuiet,            // a duplicate question's Cancel: no message
    Failed,               // a write was refused and told; the summary follows
};
struct ImportLoopRules {
    QString cancelTitle;               // the title of "Import Cancelled" after Cancel Import
    QString one, many;                 // the count's words
    bool quietStopSummarises = false;  // a quiet stop reports a count above 0
};
// handle sets failure (what could not be stored, and why) when it answers
// Failed; the loop tells it with the count of the rows kept. keep, for an
// import that writes its run in one transaction, commits it once however the
// run ends, before anything is told; it gives the engine's words when that
// failed and nothing of the run stayed.
ImportRunResult runImportRows(
    const ImportRun& run, const ImportLoopRules& rules,
    const std::function<ImportRowOutcome(int row, QString& failure)>& handle,
    const std::function<QString()>& keep = {});

// The assigned source field of each target, a later row winning.
QString assignedSource(const ImportAssignments& assignments, const QString& target);
// The columns that feed the targets, in the targets' order: a source column
// feeds only the first target (in that order) assigned to it. -1 for a target
// without a column.
QList<int> feedingColumns(const ImportSourceRows& source, const ImportAssignments& assignments,
                          const QStringList& targets);
// Whether the target database opened for the import; a failure is told
// ("what" names it: "The instrument database").
bool importTargetOpen(const DatabaseConnection& db, const QString& what, const QString& path);
// The "Missing Fields" question; false after Cancel.
bool askContinueWithout(const QString& text);
