#pragma once
// The spreadsheet grid of the worksheets: a QTableWidget driven through the
// calls that the screens make of a spreadsheet control. Rows and columns count
// from 1; row 0 and column 0 are the headers (their height and width only).
//
// Two cell pointers, as the screens expect: `Row`/`Col` address the cell that
// `Text` and `TypeComboBoxCurSel` read and write, and move nothing on screen;
// `ActiveRow`/`ActiveCol` are the cell with the focus.
//
// Blocks go to and from the clipboard as tab-separated text, the form that
// spreadsheet programs exchange.
//
// An edit that the user ends (Enter, Tab, a click elsewhere) is announced
// once by `cellEdited`, after its text went into the cell and before the
// editor closes; a handler may show messages and may reject the entry, which
// keeps the cell current: a Tab does not move on, and the click that ended
// the edit does nothing more. An edit that leaves the cell's text as it was
// (an editor opened and closed, the same text retyped, the same entry of a
// list chosen) is no entry and is not announced.
#include <QColor>
#include <QPixmap>
#include <QPointer>
#include <QHash>
#include <QTableWidget>

#include "platform/GridFile.h"

class QLineEdit;

// The four pictures of a check cell: its unchecked and checked state, and the
// two shown while the mouse presses it. Pictures with the same look in every
// state make a cell that acts as a button.
struct CheckPictures {
    QPixmap unchecked, checked, uncheckedPressed, checkedPressed;
};

// A paste taken apart, for a screen that writes the cells with what they
// imply in one pass: the rows of cells from (column, row) on, already cut
// where the paste cuts them. The cells of a row go to the shown columns from
// `column` on: a hidden column takes none, as a copy gives none of it.
struct GridPasteBlock {
    int column = 0, row = 0;
    QList<QStringList> rows;
    QList<int> columns;  // the grid column of cell j of a row
    int columnOf(qsizetype j) const {
        return j < columns.size() ? columns[j] : column + static_cast<int>(j);
    }
};

class SpreadGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit SpreadGrid(QWidget* parent = nullptr);

    // Size of the sheet.
    int MaxRows() const { return rowCount(); }
    void setMaxRows(int rows);
    int MaxCols() const { return columnCount(); }
    void setMaxCols(int columns);
    // The last row that holds any text; 0 for an empty sheet.
    int DataRowCnt() const;

    // The addressed cell.
    int Row() const { return row_; }
    void setRow(int row) { row_ = row; }
    int Col() const { return col_; }
    void setCol(int column) { col_ = column; }
    QString Text() const { return cellText(row_, col_); }
    void setText(const QString& text) { setCellText(row_, col_, text); }

    QString cellText(int row, int column) const;
    void setCellText(int row, int column, const QString& text);

    // While one lives, cell writes announce nothing; when the last one ends,
    // the block they touched is announced as one change (one dataChanged, one
    // itemChanged for its first cell). For writes of many cells at once, on
    // a sheet whose rows and columns stay as they are meanwhile.
    class CellBatch {
    public:
        explicit CellBatch(SpreadGrid& grid);
        ~CellBatch();
        CellBatch(const CellBatch&) = delete;
        CellBatch& operator=(const CellBatch&) = delete;

    private:
        SpreadGrid& grid_;
        bool wasBlocked_;
    };

    // Enter ends an accepted entry on the cell below (off: it stays).
    void setEnterMovesDown(bool on) { enterMovesDown_ = on; }

    // The cell with the focus; 0 when there is none.
    int ActiveRow() const { return currentRow() + 1; }
    int ActiveCol() const { return currentColumn() + 1; }
    void SetActiveCell(int column, int row);

    // The text selection of the active cell while it is being edited; with no
    // editor open the length is 0 and the start is the text's length.
    int SelStart() const;
    int SelLength() const;
    QString SelText() const;
    // Removes the selected part of the text being edited.
    void removeSelectedText();

    // Block selection.
    bool IsBlockSelected() const;
    int SelBlockRow() const;
    int SelBlockRow2() const;
    int SelBlockCol() const;
    int SelBlockCol2() const;
    void SetSelection(int column, int row, int column2, int row2);

    void ClearRange(int column, int row, int column2, int row2, bool dataOnly);
    // Removes rows; the sheet keeps its number of rows, blank rows coming in at the end.
    void DeleteRows(int row, int count);
    // Inserts blank rows before row; the sheet grows by count rows, so no text is lost.
    void InsertRows(int row, int count);

    // Clipboard commands on the selected block (or the active cell).
    void ClipboardCopy();
    void ClipboardCut();
    void ClipboardPaste();

    // The selected block as tab-separated text (its shown columns), and
    // tab-separated text written into the sheet's shown columns from a cell on,
    // cut at the sheet's edges or, when limit is given, at the block (column2,
    // row2). Neither touches the clipboard.
    QString blockText(int column, int row, int column2, int row2) const;
    void pasteText(int column, int row, const QString& text, int column2 = 0, int row2 = 0);
    // What pasteText and ClipboardPaste would write, unwritten; both set pasteLeftOut.
    GridPasteBlock cutPasteBlock(int column, int row, const QString& text, int column2 = 0,
                                 int row2 = 0);
    GridPasteBlock clipboardPasteBlock();
    // Whether a cell of the block is written (inside the sheet, not locked).
    bool pasteWrites(int row, int column) const {
        return validCell(row, column) && !isCellLocked(row, column);
    }
    void writePasteBlock(const GridPasteBlock& block);
    // Whether the last paste had cells beyond the sheet's last row or column.
    bool pasteLeftOut() const { return pasteLeftOut_; }

    // Column widths and row heights in pixels; 0 is the header.
    int ColWidth(int column) const;
    void setColWidth(int column, int width);
    int RowHeight(int row) const;
    void setRowHeight(int row, int height);

    // Combo-box cells.
    void setComboBoxCell(int row, int column, const QStringList& items);
    QStringList comboBoxItems(int row, int column) const;
    bool isComboBoxCell(int row, int column) const;
    // The most characters the editor of a text cell takes; 0 for no limit.
    void setCellMaxLength(int row, int column, int length);
    int cellMaxLength(int row, int column) const;
    // The list position of the addressed cell's text; -1 when none. Setting -1 clears the cell.
    int TypeComboBoxCurSel() const;
    void setTypeComboBoxCurSel(int index);
    // The addressed cell's item list as one text, every item followed by a tab;
    // setting it makes the cell a combo-box cell and keeps its text.
    QString TypeComboBoxList() const;
    void setTypeComboBoxList(const QString& items);

    // Hidden columns keep their texts.
    void setColHidden(int column, bool hidden);
    bool isColHidden(int column) const;
    // The column-header text (lines separated by "\n") of a data column.
    void setColHeaderText(int column, const QString& text);
    QString colHeaderText(int column) const;
    // The text colour of one cell; an invalid colour gives the row's colour back.
    void setCellForeColor(int row, int column, const QColor& color);
    QColor cellForeColor(int row, int column) const;
    // The text alignment of every cell of a data column, filled or not; an
    // empty alignment gives the style's back.
    void setColAlignment(int column, Qt::Alignment alignment);
    Qt::Alignment colAlignment(int column) const;

    // Check cells: a picture (centred, or before the cell's text when it has
    // one) in place of an editor. A click or Space turns the value over; every
    // change of the value, by the user or by the program, is announced by
    // checkChanged. Making a cell a text cell again drops its check.
    void setCheckCell(int row, int column, const CheckPictures& pictures);
    void setTextCell(int row, int column);
    bool isCheckCell(int row, int column) const;
    bool checkValue(int row, int column) const;
    void setCheckValue(int row, int column, bool checked);
    // New pictures for a check cell; its value stays.
    void setCheckPictures(int row, int column, const CheckPictures& pictures);
    const CheckPictures* checkPictures(int row, int column) const;

    void setCellLocked(int row, int column, bool locked);
    bool isCellLocked(int row, int column) const;

    // Row colours: odd rows (1, 3, ...) and even rows; an invalid colour keeps the style's.
    void SetOddEvenRowColor(const QColor& oddBack, const QColor& oddFore, const QColor& evenBack,
                            const QColor& evenFore);
    QColor rowBackColor(int row) const;
    QColor rowForeColor(int row) const;

    // Set when the user changed a cell; the screens reset it.
    bool ChangeMade() const { return changeMade_; }
    void setChangeMade(bool changed) { changeMade_ = changed; }

    // The sheet to and from a grid file (".ss3"); false when it cannot be read or written.
    bool LoadFromFile(const QString& path);
    bool SaveToFile(const QString& path) const;
    GridFileData toGridData() const;
    void fromGridData(const GridFileData& data);

    // The editor open on the active cell, when it is a line editor.
    QLineEdit* activeLineEditor() const;

    // The arrow keys in a cell being edited: on, every arrow ends the edit
    // and moves to the next cell that way; off, they move inside the text
    // only. Until set, the view's own keys apply (left and right in the text,
    // up and down to the next row).
    void setArrowsExitEditMode(bool on);
    bool arrowsExitEditMode() const { return arrowMode_ == ArrowMode::ExitCell; }

    // From a cellEdited handler: the entry is refused, the cell stays current.
    void rejectEdit() { rejected_ = true; }
    // While the handlers of cellEdited run.
    bool announcingEdit() const { return !announcing_.isNull(); }
    // While the handlers of cellEdited run: whether the user typed or pasted
    // into the cell, or chose from its list; false when the program wrote the
    // editor's new text.
    bool editTyped() const { return editTyped_; }
    // While the handlers of cellEdited run: the cell's text before the entry,
    // the text a refused entry gives back.
    const QString& textBeforeEdit() const { return editBefore_; }
    // Ends an open edit as the user would, for a control that acts on the
    // grid's values without taking the focus; false when the entry was refused.
    bool endEdit();

signals:
    void cellEdited(int row, int column);
    void checkChanged(int row, int column);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

protected slots:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    friend class SpreadGridDelegate;
    QTableWidgetItem* itemAt(int row, int column, bool create);
    struct Block {
        int row, col, row2, col2;
    };
    Block selectedBlock() const;
    bool validCell(int row, int column) const;

    int row_ = 1;
    int col_ = 1;
    bool changeMade_ = false;
    bool pasteLeftOut_ = false;
    int batchDepth_ = 0;
    QRect batchBlock_;  // 0-based cells written under the batch
    bool enterMovesDown_ = false;
    int programmatic_ = 0;
    QColor oddBack_, oddFore_, evenBack_, evenFore_;
    QHash<int, Qt::Alignment> colAlignment_;
    // Check cells by (row - 1) * 4096 + column - 1.
    QHash<qint64, CheckPictures> checkPictures_;
    qint64 checkKey(int row, int column) const { return qint64(row - 1) * 4096 + column - 1; }
    QPersistentModelIndex pressedCheck_;
    QPointer<QWidget> editor_;
    QPersistentModelIndex editorIndex_;
    // The editor whose entry is being announced, and one whose entry was refused.
    QPointer<QWidget> announcing_;
    QPointer<QWidget> refusedEditor_;
    bool rejected_ = false;
    bool editTyped_ = true;
    QString editBefore_;
    bool swallowingPress_ = false;
    void swallowPendingPress(bool on);
    enum class ArrowMode { View, ExitCell, InsideText };
    ArrowMode arrowMode_ = ArrowMode::View;
    bool editorArrowKey(QKeyEvent* event);
    // Ctrl+Tab and Ctrl+Shift+Tab: the grid keeps Tab for its cells, so these
    // leave it for the next or previous control, after the edit is taken.
    static bool isLeavingKey(const QKeyEvent* event);
    void leaveByKey(const QKeyEvent* event);
};

// Tab-separated text as spreadsheet programs put it on the clipboard: rows end
// in "\r\n" or "\n"; a cell in double quotes may hold tabs, line breaks and
// doubled quotes. A line end at the very end makes no further row.
QList<QStringList> parseTabSeparated(const QString& text);
QString toTabSeparated(const QList<QStringList>& rows);
