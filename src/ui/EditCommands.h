#pragma once
// The Edit menus' commands on the focused control, the grid editing they
// share, the clipboard probe, and grid and file routines of many screens.
#include <QString>
#include <optional>

class QWidget;
class SpreadGrid;
struct Session;
struct GridPasteBlock;

// Clipboard format codes, in the order ClipboardContentFormat tests them.
enum ClipboardFormatCode {
    kClipboardBitmap = 2,
    kClipboardDib = 8,
    kClipboardFileList = 15,
    kClipboardRichText = -16639,
    kClipboardText = 1,
};
// The code of the first format that the clipboard holds; nothing when it holds none.
std::optional<int> ClipboardContentFormat();
// The clipboard's text; of one that offers HTML alone, the text it shows.
QString ClipboardPlainText();
// Empties the clipboard and puts the text there, as the Copy commands do.
void PutClipboardText(const QString& text);

// "Delete", "Delete Row", "Insert Row", "Cut", "Copy", "Paste", "Copy Down"
// on the grid's selected block, or its active cell. Other commands do nothing.
void SpreadsheetEdit(SpreadGrid* grid, const QString& command);
// The block that "Paste" writes, with the selection set as the command sets
// it, and nothing written: for a screen that writes the cells itself.
GridPasteBlock SpreadsheetPasteBlock(SpreadGrid* grid);

// The Edit commands for a control (the focused widget when none is given):
// text fields, rich text boxes, pictures (a QLabel showing a pixmap) and grids.
void EditCopy(QWidget* control = nullptr);
void EditCut(QWidget* control = nullptr);
void EditDelete(QWidget* control = nullptr);
void EditPaste(QWidget* control = nullptr);

// Deletes every row whose cell in the column is blank.
void DeleteSpreadsheetRow(SpreadGrid* grid, int column);
// Scales the grid's column widths by ScreenScaleX and row heights by ScreenScaleY.
void SizeSpreadsheet(const Session& session, SpreadGrid* grid);
// The same by the scales given.
void SizeSpreadsheet(double scaleX, double scaleY, SpreadGrid* grid);
// Gives the file name of path the extension ("mdb"), replacing the one it has;
// false for an empty path or a folder (a path ending in "/").
bool ForceFileExtension(QString& path, const QString& extension);
// Reads a tab- or comma-delimited text file into the grid from row 1, column 1
// ("tab" exactly for tabs, anything else for commas); false when the file
// cannot be read. The user's clipboard is left alone.
bool ImportTextIntoGrid(const QString& path, SpreadGrid* grid, const QString& delimiter);
// Empties the specification worksheet (the window with the worksheet's named controls).
void ClearOrdaneWorksheet(QWidget* ordane);
