/*
 * Moves a root variables list between its files, the four-column grid that edits it and the root
 * variables' tables, and turns the variables' comments into text for display. ReadRootVariableList
 * checks a file before it empties the grid, and reports by its return value: an empty string means
 * the list was read, other text is the message to show. RootListRows takes the trimmed rows out of
 * the grid, for WriteRootVariableList's grid format and in the form TakeRootVariableList stores.
 * The three comment builders at the end share one selection of variables and one rule for titles,
 * so they agree on what is listed and in which order.
 */
#include "worksheets/multivariate/ErrorSourceListFiles.h"

#include <QFileInfo>

#include "document/UserDefinedAnalysis.h"
#include "model/RootVariableTables.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/DelimitedText.h"
#include "platform/GridFile.h"
#include "platform/TextFile.h"
#include "platform/ui/GridExport.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"
#include "ui/ProcedureText.h"

namespace {

QString fileNameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

// Starts with two spaces because it is appended to a finished sentence. It belongs only on
// refusals returned before clearList runs, since it tells the user that the list in the grid is
// unchanged.
QString nothingRead() {
    return QStringLiteral("  Nothing was read.");
}

QString tooManyRows(const QString& path) {
    return QStringLiteral("The list in %1 has more than %2 rows, more than the user-defined "
                          "worksheet holds.")
               .arg(fileNameOf(path))
               .arg(kRootListMaxRows) +
           nothingRead();
}

// Empties columns 1 to 4 of the rows that hold any text.
void clearList(SpreadGrid* grid) {
    // With no filled row the range would end at row 0, so nothing is cleared then. ClearRange is
    // given column before row, the reverse of cellText and setCellText.
    const int last = grid->DataRowCnt();
    if (last > 0)
        grid->ClearRange(1, 1, kRootListColumns, last, true);
}

// The texts of columns 1 to 4 of every row that holds any, to put back.
QList<QStringList> listTexts(SpreadGrid* grid) {
    QList<QStringList> rows;
    const int last = grid->DataRowCnt();
    for (int r = 1; r <= last; ++r) {
        QStringList row;
        for (int c = 1; c <= kRootListColumns; ++c)
            row << grid->cellText(r, c);
        // Blank rows between filled ones are stored too, so that entry i always belongs to grid
        // row i + 1. putBack depends on this to return each text to its own row.
        rows << row;
    }
    return rows;
}

void putBack(SpreadGrid* grid, const QList<QStringList>& rows) {
    // A failed import may have left some rows behind; clearing first keeps them from mixing with
    // the restored ones.
    clearList(grid);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        for (int c = 1; c <= kRootListColumns; ++c)
            grid->setCellText(static_cast<int>(i) + 1, c, rows[i][c - 1]);
    }
}

// Works in two passes over the cells, whose key is row, then column. The first pass only checks,
// so a refused file leaves the grid's list as it was; the second empties the grid and fills it.
QString readGridList(const QString& path, SpreadGrid* grid) {
    GridFileData data;
    if (!readGridFile(path, data))
        return QStringLiteral("The file %1 is not a root variables list, or it is damaged.")
                   .arg(fileNameOf(path)) +
               nothingRead();
    for (auto it = data.cells.cbegin(); it != data.cells.cend(); ++it) {
        // Blank cells are no reason to refuse: a file with only spaces in column 6 still passes,
        // and the second pass leaves that cell out.
        if (it.value().trimmed().isEmpty())
            continue;
        if (it.key().second > kRootListColumns)
            return QStringLiteral("The file %1 holds more than four columns; a root variables "
                                  "list holds name, measurement area, nominal units and "
                                  "tolerance units.")
                       .arg(fileNameOf(path)) +
                   nothingRead();
        if (it.key().first > kRootListMaxRows)
            return tooManyRows(path);
        if (it.value().size() > kRootListLongestField)
            return QStringLiteral(
                       "Row %1 of %2 has a field of more than %3 characters, longer than "
                       "any name, area or units of a root variables list.")
                       .arg(it.key().first)
                       .arg(fileNameOf(path))
                       .arg(kRootListLongestField) +
                   nothingRead();
    }
    clearList(grid);
    for (auto it = data.cells.cbegin(); it != data.cells.cend(); ++it) {
        if (it.key().second <= kRootListColumns)
            grid->setCellText(it.key().first, it.key().second, it.value());
    }
    return {};
}

// Scans the file once to check it and then lets ImportTextIntoGrid read it again from the path.
// The grid is emptied only between the two, after the check has passed.
QString readTextList(const QString& path, const QString& delimiter, SpreadGrid* grid) {
    QByteArray bytes;
    FileFailure failure;
    if (!readWholeFile(path, bytes, &failure))
        return QStringLiteral("The file %1 could not be read: %2")
            .arg(fileNameOf(path), failure.description);
    // The same reading as ImportTextIntoGrid's, to see what it would take.
    const QChar d = delimiter == QLatin1String("tab") ? QLatin1Char('\t') : QLatin1Char(',');
    // Row by row, so that a huge file is refused at its first row too many
    // or its first field longer than any the list holds, not parsed whole.
    QString refusal;
    qsizetype line = 0;
    const DelimitedScan scan = scanDelimitedText(
        decodeWindows1252(bytes), d,
        [&](const QStringList& row) {
            // Counts before the checks, so that the messages name lines from 1.
            ++line;
            for (qsizetype j = 0; j < row.size(); ++j) {
                if (row[j].trimmed().isEmpty())
                    continue;
                // j counts from 0, so j = 4 is the fifth field and the first one too many.
                if (j >= kRootListColumns) {
                    refusal = QStringLiteral(
                                  "Line %1 of %2 has more than four fields; a root "
                                  "variables list holds name, measurement area, "
                                  "nominal units and tolerance units.")
                                  .arg(line)
                                  .arg(fileNameOf(path)) +
                              nothingRead();
                    return false;
                }
                // Reached only for a field that is not blank, so blank lines after the last
                // allowed row do not get the file refused.
                if (line > kRootListMaxRows) {
                    refusal = tooManyRows(path);
                    return false;
                }
            }
            return true;
        },
        kRootListLongestField);
    if (scan == DelimitedScan::CellTooLong)
        return QStringLiteral(
                   "Line %1 of %2 has a field of more than %3 characters, longer than "
                   "any name, area or units of a root variables list.")
                   .arg(line + 1)
                   .arg(fileNameOf(path))
                   .arg(kRootListLongestField) +
               nothingRead();
    if (!refusal.isEmpty())
        return refusal;
    // The import opens the file anew and can fail although the scan succeeded. The texts are kept
    // so that such a failure does not cost the user the list in the grid.
    const QList<QStringList> before = listTexts(grid);
    clearList(grid);
    if (!ImportTextIntoGrid(path, grid, delimiter)) {
        putBack(grid, before);
        return QStringLiteral("The file %1 could not be read.").arg(fileNameOf(path));
    }
    return {};
}

// The description wins over the name. A description of spaces only counts as none, so a variable
// named "Gain" is then titled "Gain".
QString commentTitle(const RootVariableTables& root, const AnalysisNotes& notes, int i) {
    const QString description = notes.RootVariableDescriptions.value(i).trimmed();
    return description.isEmpty() ? root.RootVariableNames.value(i).trimmed() : description;
}

// Root variables 1 to RootVariableCount with a comment that is not blank.
QList<int> commentedVariables(const RootVariableTables& root) {
    QList<int> out;
    for (int i = 1; i <= root.RootVariableCount; ++i) {
        if (!root.RootVariableComments.value(i).trimmed().isEmpty())
            out << i;
    }
    return out;
}

const QString kCrLf = QStringLiteral("\r\n");

// Holds backslash codes that ProcedureHtml interprets, and ends with an empty line to set the
// first comment apart.
QString commentsHeading() {
    return QStringLiteral("\\HRoot Variables Comments\\h") + kCrLf + kCrLf +
           QStringLiteral("Below are listed comments for the root variables defined on the ") +
           QStringLiteral("\\BUser Defined Error Worksheet\\b.  ") +
           QStringLiteral("To enter comments, right-click the desired \\BVariable Name\\b on the ") +
           QStringLiteral("Worksheet.") + kCrLf + kCrLf;
}

QString htmlLines(const QString& text) {
    QString t = text;
    // The pair of carriage return and line feed must be replaced before the single carriage
    // return, otherwise each Windows line end would give two breaks.
    t.replace(kCrLf, QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Escaping comes before the break tags are put in; the other way round the tags themselves
    // would be escaped and shown as text.
    return t.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"));
}

}  // namespace

// Gives what follows the last dot, in lower case and without the dot: "Old.List.TXT " gives "txt".
// A name without a dot gives an empty string, which RootListFormatOf reports as Invalid.
QString RootListExtension(const QString& path) {
    return QFileInfo(path.trimmed()).suffix().toLower();
}

RootListFormat RootListFormatOf(const QString& path) {
    const QString ext = RootListExtension(path);
    if (ext == QLatin1String("txt"))
        return RootListFormat::Text;
    if (ext == QLatin1String("esl") || ext == QLatin1String("usr"))
        return RootListFormat::Grid;
    return RootListFormat::Invalid;
}

QString RootListSaveAsPath(const QString& chosen) {
    QString path = chosen.trimmed();
    const QString ext = RootListExtension(path);
    // Stricter than RootListFormatOf: "usr" can be opened, but a name chosen under Save As with
    // that extension is forced to "esl".
    if (ext != QLatin1String("txt") && ext != QLatin1String("esl"))
        ForceFileExtension(path, QStringLiteral("esl"));
    return path;
}

int RootListRowCount(SpreadGrid* grid) {
    return std::min(LastFilledRow(grid, 1), kRootListMaxRows);
}

QList<RootListRow> RootListRows(SpreadGrid* grid) {
    QList<RootListRow> rows;
    const int n = RootListRowCount(grid);
    // Blank rows above the last counted one are kept as empty entries, so grid row r is always
    // rows[r - 1].
    for (int r = 1; r <= n; ++r) {
        RootListRow row;
        for (int c = 1; c <= kRootListColumns; ++c)
            row[c - 1] = grid->cellText(r, c).trimmed();
        rows << row;
    }
    return rows;
}

// The format comes from the caller and is not derived from the path here. The delimiter matters
// for text files only: "tab" means a tab, and the check of the file takes any other value as a
// comma.
QString ReadRootVariableList(const QString& path, RootListFormat format, const QString& delimiter,
                             SpreadGrid* grid) {
    if (!grid)
        return QStringLiteral("No list to read into.");
    if (!QFileInfo(path).isFile())
        return QStringLiteral("The file %1 could not be found.").arg(path);
    switch (format) {
        case RootListFormat::Grid:
            return readGridList(path, grid);
        case RootListFormat::Text:
            return readTextList(path, delimiter, grid);
        case RootListFormat::Invalid:
            break;
    }
    return QStringLiteral("File type is not valid.  Must have either a 'usr', 'txt' or 'esl' "
                          "extension.");
}

// The text format exports the grid directly, while the grid format writes the trimmed rows of
// RootListRows together with the column widths. The failure argument may be null when the caller
// wants no details.
bool WriteRootVariableList(const QString& path, RootListFormat format, const QString& delimiter,
                           SpreadGrid* grid, FileFailure* failure) {
    if (format == RootListFormat::Text)
        return ExportGridToText(path, grid, delimiter, failure);
    if (format != RootListFormat::Grid || !grid) {
        if (failure)
            *failure = {0, QStringLiteral("Not a root variables list file."), path};
        return false;
    }
    GridFileData data;
    const QList<RootListRow> rows = RootListRows(grid);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        for (int c = 1; c <= kRootListColumns; ++c)
            data.setText(static_cast<int>(i) + 1, c, rows[i][c - 1]);
    }
    data.rows = static_cast<int>(rows.size());
    data.columns = kRootListColumns;
    for (int c = 1; c <= kRootListColumns; ++c)
        data.columnWidths.insert(c, grid->ColWidth(c));
    return writeGridFile(path, data, failure);
}

bool RootVariableCountDiffers(const RootVariableTables& root, int listRows) {
    // A count of 0 means there is nothing yet to differ from: 0 variables and 7 rows give false, 5
    // variables and 7 rows give true.
    return root.RootVariableCount != 0 && root.RootVariableCount != listRows;
}

void TakeRootVariableList(const RootVariableRowTables& tables, const QList<RootListRow>& rows,
                          bool replace) {
    RootVariableTables& root = tables.root;
    const int n = static_cast<int>(rows.size());
    if (replace)
        ClearUserRootVariables(tables);
    // The tables need room for n variables before the loops below write entries 1 to n.
    ResizeErrorSourceTables(tables, n);
    if (root.RootVariableCount == 0) {
        // New root variables start from their cleared values, with no
        // correlations between them.
        for (int i = 1; i <= n; ++i) {
            ClearErrorSourceTables(tables, i);
            tables.variableFlags[i] = false;
            tables.scratchpadStates[i] = 0;
        }
        root.UserCorrelation.redim(n, n);
        root.UserPairCounts.redim(n, n);
        root.UserPairCompensating.redim(n, n);
    } else {
        // With variables already present their correlations are to survive, hence resizeKeep here
        // and not redim.
        root.UserCorrelation.resizeKeep(n, n);
    }
    // The tables count from 1 and the rows from 0, so rows[0] becomes variable 1. Matching is by
    // position alone: a name moved to another row takes on the other values kept under that
    // number.
    for (int i = 1; i <= n; ++i) {
        root.RootVariableNames[i] = rows[i - 1][0];
        root.RootMeasurementArea[i] = rows[i - 1][1];
        root.RootNominalUnits[i] = rows[i - 1][2];
        root.RootOffsetUnits[i] = rows[i - 1][3];
    }
    // Set last, because the branch above must still see the count from before this list to tell
    // new variables from existing ones.
    root.RootVariableCount = n;
}

QString RootVariableCommentsMarkup(const RootVariableTables& root, const AnalysisNotes& notes) {
    QString out = commentsHeading();
    for (int i : commentedVariables(root))
        out += QStringLiteral("\\H") + commentTitle(root, notes, i) + QStringLiteral(":\\h") +
               kCrLf + root.RootVariableComments.value(i) + kCrLf + kCrLf;
    return out;
}

// Only the fixed heading goes through ProcedureHtml; titles and comments go through htmlLines.
// With no commented variable the heading is still returned.
QString RootVariableCommentsHtml(const RootVariableTables& root, const AnalysisNotes& notes) {
    // The texts of the root variables are shown as they stand: a backslash
    // in them is no markup.
    QString out = ProcedureHtml(commentsHeading(), nullptr);
    for (int i : commentedVariables(root))
        out += QStringLiteral("<b><u>") + htmlLines(commentTitle(root, notes, i)) +
               QStringLiteral(":</u></b><br>") + htmlLines(root.RootVariableComments.value(i)) +
               QStringLiteral("<br><br>");
    return out;
}

// Plain text without the heading, so the result is empty when no variable has a comment.
QString RootVariableCommentsText(const RootVariableTables& root, const AnalysisNotes& notes) {
    QString out;
    for (int i : commentedVariables(root))
        out += commentTitle(root, notes, i) + kCrLf + root.RootVariableComments.value(i) + kCrLf +
               kCrLf;
    return out;
}
