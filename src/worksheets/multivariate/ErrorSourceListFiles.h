#pragma once
// The root variables list without its window: the list files (".esl" and
// ".usr" grid files, ".txt" tab- or comma-delimited), taking a list into the
// root variables, and the comments page's text.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

struct AnalysisNotes;
struct RootVariableRowTables;
struct RootVariableTables;

class SpreadGrid;
struct FileFailure;

// A list row: name, measurement area, nominal units, tolerance units.
using RootListRow = std::array<QString, 4>;

inline constexpr int kRootListColumns = 4;
// As many rows as the user-defined worksheet's grid holds.
inline constexpr int kRootListMaxRows = 1000;
// No field of a list is longer: a name longer than the longest equation
// could never be used in one.
inline constexpr int kRootListLongestField = 32767;

// The format a list file's extension names, compared without regard to case.
enum class RootListFormat { Invalid, Grid, Text };
RootListFormat RootListFormatOf(const QString& path);
// The file name's extension in lower case ("" when it has none).
QString RootListExtension(const QString& path);

// The path of a Save As: as typed (trimmed); an extension other than "txt"
// or "esl" (in any case) is replaced by ".esl", a missing one gets ".esl".
QString RootListSaveAsPath(const QString& chosen);

// The list rows of a grid: rows 1 to the last row whose name is not blank.
int RootListRowCount(SpreadGrid* grid);
QList<RootListRow> RootListRows(SpreadGrid* grid);

// Reads a list file into columns 1 to 4 of the grid (its earlier list
// emptied first): a grid file through the grid format, a text file through
// ImportTextIntoGrid with the delimiter ("tab" or "comma"). The file is
// checked whole before the grid is touched: a file that cannot be read, that
// is not a list, or whose list has more than four columns or more than
// kRootListMaxRows rows leaves the grid as it was. Returns the message to
// show, empty when the list was read.
QString ReadRootVariableList(const QString& path, RootListFormat format, const QString& delimiter,
                             SpreadGrid* grid);

// Writes the grid's list rows: a grid file (the four columns' texts and
// widths) or a text file through ExportGridToText. The file is replaced in
// one step; false, with the failure filled, when it could not be written.
bool WriteRootVariableList(const QString& path, RootListFormat format, const QString& delimiter,
                           SpreadGrid* grid, FileFailure* failure = nullptr);

// True when there are root variables and their number differs from the list's.
bool RootVariableCountDiffers(const RootVariableTables& root, int listRows);

// Takes the list into the root variables. replace: every root variable is
// emptied first (ClearUserRootVariables) and the tables are sized for the
// list, all values empty; so they are too when there were no root variables.
// Otherwise only names, areas and units change. RootVariableCount becomes the
// number of rows.
void TakeRootVariableList(const RootVariableRowTables& tables, const QList<RootListRow>& rows,
                          bool replace);

// The comments page: the heading, the instruction and, for every root
// variable with a comment that is not blank, its description (its name when
// it has none) and the comment. As the hypertext panel's markup, as HTML for
// it, and as the text the page copies.
QString RootVariableCommentsMarkup(const RootVariableTables& root, const AnalysisNotes& notes);
QString RootVariableCommentsHtml(const RootVariableTables& root, const AnalysisNotes& notes);
QString RootVariableCommentsText(const RootVariableTables& root, const AnalysisNotes& notes);
