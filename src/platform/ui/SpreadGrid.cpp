/*
 * Turns a QTableWidget into a spreadsheet-like grid whose own methods count rows and columns from
 * 1, while Qt's indexes count from 0. A user's entry runs from the delegate's editor through
 * commitData, which announces a changed text with cellEdited and notes whether the handler refused
 * it; closeEditor and endEdit then act on that note, so the commit has to come before the close.
 * Check cells bypass editing: mouse and keys flip a value held in the item, and the delegate draws
 * the matching picture. Copy and paste go through tab-separated text, with a paste first cut to
 * fit and then written. Loading and saving pass through a GridFileData that holds just what
 * differs from an empty grid.
 */
#include "platform/ui/SpreadGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>

#include "platform/DelimitedText.h"

namespace {

// These roles keep their values inside the cell's item, so they move with the item when rows are
// inserted or removed and vanish when it is deleted.
constexpr int kItemsRole = Qt::UserRole + 1;
constexpr int kComboRole = Qt::UserRole + 2;
constexpr int kCheckRole = Qt::UserRole + 3;  // the value of a check cell
// A cell without this value reads as 0 through toInt, which means no limit.
constexpr int kMaxLengthRole = Qt::UserRole + 4;

}  // namespace

// Opens a list editor on combo-box cells, remembers the open editor for the
// text-selection calls, and paints the odd and even row colours.
class SpreadGridDelegate : public QStyledItemDelegate {
public:
    explicit SpreadGridDelegate(SpreadGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // The grid's lookups take one-based numbers, hence the + 1 on each index here and in the other
    // delegate methods. Returning null makes the view open no editor.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = nullptr;
        // A check cell is clicked, never edited.
        if (grid_->checkPictures(index.row() + 1, index.column() + 1))
            return nullptr;
        if (index.data(kComboRole).toBool()) {
            auto* combo = new QComboBox(parent);
            combo->addItems(index.data(kItemsRole).toStringList());
            editor = combo;
        } else {
            editor = QStyledItemDelegate::createEditor(parent, option, index);
            // The entry stands where the value will.
            auto* line = qobject_cast<QLineEdit*>(editor);
            const Qt::Alignment align = grid_->colAlignment(index.column() + 1);
            if (line && align)
                line->setAlignment(align);
            // Applies to typing in the line editor; setCellText does not look at this limit.
            const int length = index.data(kMaxLengthRole).toInt();
            if (line && length > 0)
                line->setMaxLength(length);
            // Lets the grid's eventFilter see arrow keys typed in the entry. A combo box does not
            // get this filter, so its arrows go on choosing list entries.
            if (line)
                line->installEventFilter(grid_);
        }
        // The two belong together: commitData, endEdit and the arrow keys recognise the open entry
        // by editor_, and commitData takes the announced row and column from editorIndex_.
        grid_->editor_ = editor;
        grid_->editorIndex_ = index;
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // findText gives -1 for a text that is not in the list, so the box opens with nothing
            // chosen. With entries A and B and a cell holding X, the index stays -1 and
            // setModelData leaves X in place unless the user picks an entry.
            combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // Compared with the text after the write, so changeMade_ is set by a real difference and
        // not by an editor that was merely opened and closed.
        const QString before = index.data(Qt::EditRole).toString();
        if (auto* combo = qobject_cast<QComboBox*>(editor)) {
            // A list opened on a text that is none of its entries, and left
            // without a choice, keeps the text.
            if (combo->currentIndex() >= 0)
                model->setData(index, combo->currentText(), Qt::EditRole);
        } else
            QStyledItemDelegate::setModelData(editor, model, index);
        if (index.data(Qt::EditRole).toString() != before)
            grid_->changeMade_ = true;
    }

    // Cells without check pictures take the normal path. For a check cell the style draws the
    // background and selection, then the text and the picture are placed by hand.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const CheckPictures* pictures = grid_->checkPictures(index.row() + 1, index.column() + 1);
        if (!pictures) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The cell's background and text as usual, the picture drawn over the
        // place of the (absent) check box.
        QStyleOptionViewItem opt = option;
        // Goes through the override below, so row colours, column alignment and hidden text apply
        // to check cells as well.
        initStyleOption(&opt, index);
        const bool checked = index.data(kCheckRole).toBool();
        // pressedCheck_ holds the cell between mouse press and release, which selects the pressed
        // picture for that time.
        const bool pressed = grid_->pressedCheck_ == index;
        const QPixmap& pic = pressed
                                 ? (checked ? pictures->checkedPressed : pictures->uncheckedPressed)
                                 : (checked ? pictures->checked : pictures->unchecked);
        // The text is kept aside and blanked in the option; otherwise the style would draw it too,
        // underneath the picture.
        const QString text = opt.text;
        opt.text.clear();
        opt.widget->style()->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        // Size in logical pixels: a 32 by 32 pixmap with a device pixel ratio of 2 takes 16 by 16
        // in the cell.
        const QSize size = pic.deviceIndependentSize().toSize();
        QRect place(QPoint(0, 0), size);
        if (text.isEmpty()) {
            place.moveCenter(opt.rect.center());
        } else {
            // The picture sits 4 pixels from the left edge, centred in height: 16 high in a cell
            // 30 high, it starts 7 below the top. The text begins at width + 10, here 26, which
            // leaves 6 pixels after the picture's right edge at 20.
            place.moveTopLeft(QPoint(opt.rect.left() + 4,
                                     opt.rect.top() + (opt.rect.height() - size.height()) / 2));
            QRect textRect = opt.rect.adjusted(size.width() + 10, 0, 0, 0);
            painter->save();
            painter->setPen(opt.palette.color(QPalette::Text));
            painter->setFont(opt.font);
            painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, text);
            painter->restore();
        }
        painter->drawPixmap(place, pic);
    }

protected:
    // Returning true ends the event here. The editor may already be closed by leaveByKey, so
    // neither it nor the base class should handle the key any more.
    bool eventFilter(QObject* editor, QEvent* event) override {
        // Before the delegate's own Tab handling, which moves to the next cell.
        if (event->type() == QEvent::KeyPress &&
            SpreadGrid::isLeavingKey(static_cast<QKeyEvent*>(event))) {
            grid_->leaveByKey(static_cast<QKeyEvent*>(event));
            return true;
        }
        return QStyledItemDelegate::eventFilter(editor, event);
    }

    // A value set on the cell itself wins; otherwise the row's colours and the column's alignment
    // fill in. An invalid colour or an empty alignment means none was set, and the style's default
    // stays.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const int row = index.row() + 1;
        if (!index.data(Qt::BackgroundRole).isValid()) {
            const QColor back = grid_->rowBackColor(row);
            if (back.isValid())
                option->backgroundBrush = back;
        }
        if (!index.data(Qt::TextAlignmentRole).isValid()) {
            const Qt::Alignment align = grid_->colAlignment(index.column() + 1);
            if (align)
                option->displayAlignment = align;
        }
        if (!index.data(Qt::ForegroundRole).isValid()) {
            const QColor fore = grid_->rowForeColor(row);
            if (fore.isValid())
                option->palette.setColor(QPalette::Text, fore);
        } else {
            const QColor fore = index.data(Qt::ForegroundRole).value<QBrush>().color();
            option->palette.setColor(QPalette::Text, fore);
            // Text in the cell's own back colour is meant not to be seen (zero
            // results shown blank): the selection's colours must not bring it out.
            const QColor back = option->backgroundBrush.style() != Qt::NoBrush
                                    ? option->backgroundBrush.color()
                                    : option->palette.color(QPalette::Base);
            if (fore == back) {
                // Both are needed: the text is emptied for paint, which then centres the picture
                // of a check cell, and the flag tells the style that there is nothing to display.
                option->text.clear();
                option->features &= ~QStyleOptionViewItem::HasDisplay;
            }
        }
    }

private:
    SpreadGrid* grid_;
};

// The grid starts as a single cell. Contiguous selection matters beyond looks: selectedBlock reads
// the first selected range and relies on there being no separate second one.
SpreadGrid::SpreadGrid(QWidget* parent) : QTableWidget(parent) {
    setItemDelegate(new SpreadGridDelegate(this));
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    // A selected row would turn every caption bold and past its column's width.
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setHighlightSections(false);
    setMaxRows(1);
    setMaxCols(1);
}

void SpreadGrid::setMaxRows(int rows) {
    setRowCount(std::max(0, rows));
}

void SpreadGrid::setMaxCols(int columns) {
    setColumnCount(std::max(0, columns));
}

// Searches upward from the last row and stops at the first row with text, so blank rows in between
// count: with text in rows 2 and 5 of 10 the result is 5. A grid without text gives 0. Formats and
// check values do not count as data.
int SpreadGrid::DataRowCnt() const {
    for (int r = rowCount(); r >= 1; --r) {
        for (int c = 1; c <= columnCount(); ++c) {
            if (!cellText(r, c).isEmpty())
                return r;
        }
    }
    return 0;
}

// Row 0 and column 0, which the size methods use for the captions, are not valid cells.
bool SpreadGrid::validCell(int row, int column) const {
    return row >= 1 && row <= rowCount() && column >= 1 && column <= columnCount();
}

// Takes a one-based row and column, unlike QTableWidget::itemAt, which takes a pixel position.
// Outside the grid the result is null even with create set; inside it is null when the cell has no
// item and create is false. The table owns a created item.
QTableWidgetItem* SpreadGrid::itemAt(int row, int column, bool create) {
    if (!validCell(row, column))
        return nullptr;
    QTableWidgetItem* it = item(row - 1, column - 1);
    if (!it && create) {
        it = new QTableWidgetItem();
        setItem(row - 1, column - 1, it);
    }
    return it;
}

QString SpreadGrid::cellText(int row, int column) const {
    if (!validCell(row, column))
        return {};
    const QTableWidgetItem* it = item(row - 1, column - 1);
    return it ? it->text() : QString();
}

// Emptying a cell that has no item creates none, which keeps the grid sparse. An existing item
// stays, so its colour, lock and list survive the loss of its text.
void SpreadGrid::setCellText(int row, int column, const QString& text) {
    QTableWidgetItem* it = itemAt(row, column, !text.isEmpty());
    if (!it)
        return;
    if (batchDepth_ > 0)
        batchBlock_ |= QRect(column - 1, row - 1, 1, 1);
    it->setText(text);
}

// While a batch lives, the model's signals are blocked, so many cell writes cost a single repaint.
// Batches may nest: the outermost one starts the rectangle afresh and does the blocking. Row and
// column insertions made meanwhile are muted too and are not replayed at the end.
SpreadGrid::CellBatch::CellBatch(SpreadGrid& grid)
    : grid_(grid), wasBlocked_(grid.model()->signalsBlocked()) {
    if (grid_.batchDepth_++ == 0) {
        grid_.batchBlock_ = QRect();
        grid_.model()->blockSignals(true);
    }
}

// The outermost batch restores the earlier blocking state before it emits, or the signal would be
// lost. Writes to cells (2, 1) and (5, 3) are reported as one block, model rows 1 to 4 and columns
// 0 to 2, including untouched cells between them.
SpreadGrid::CellBatch::~CellBatch() {
    if (--grid_.batchDepth_ > 0)
        return;
    QAbstractItemModel* m = grid_.model();
    m->blockSignals(wasBlocked_);
    const QRect b = grid_.batchBlock_;
    // The rectangle is invalid when no text was written. A model that was already blocked before
    // the batch stays silent.
    if (b.isValid() && !wasBlocked_)
        emit m->dataChanged(m->index(b.top(), b.left()), m->index(b.bottom(), b.right()));
}

// The column comes first here, as in SetSelection and ClearRange, while the cell methods take the
// row first. A position outside the grid is ignored.
void SpreadGrid::SetActiveCell(int column, int row) {
    if (validCell(row, column))
        setCurrentCell(row - 1, column - 1);
}

// Null when no edit is running or when the open editor is a combo box; the text-selection methods
// then fall back to their values for a cell at rest.
QLineEdit* SpreadGrid::activeLineEditor() const {
    if (state() != QAbstractItemView::EditingState || !editor_)
        return nullptr;
    return qobject_cast<QLineEdit*>(editor_.data());
}

// Writes the entry to the cell and, if the cell's text really changed, emits cellEdited with a
// one-based row and column. A refusal does not undo anything here; it is recorded in
// refusedEditor_ for endEdit and closeEditor.
void SpreadGrid::commitData(QWidget* editor) {
    // A message box shown by a handler takes the focus, and the editor's
    // focus-out would commit the same entry a second time.
    if (!editor || editor == announcing_)
        return;
    // Read before the commit: writing the cell puts the text into the editor
    // again, which clears its modified flag.
    const auto* line = qobject_cast<const QLineEdit*>(editor);
    // An editor that is not a line edit has no modified flag and counts as typed.
    const bool typed = !line || line->isModified();
    const QString before = editorIndex_.isValid() ? editorIndex_.data(Qt::EditRole).toString()
                                                  : QString();
    QTableWidget::commitData(editor);
    // An editor other than the recorded one is written to the cell but not announced, as its row
    // and column are not known here.
    if (editor != editor_ || !editorIndex_.isValid())
        return;
    // An editor left as it came, or given back the text it opened with (the
    // same entry of a list, the same text retyped), enters nothing: the cell
    // may show a rounding of a value that it would otherwise replace.
    if (editorIndex_.data(Qt::EditRole).toString() == before)
        return;
    // announcing_ guards commitData and closeEditor against re-entry while handlers run. rejected_
    // is cleared before the signal and read after it, so a rejection counts only if it is made
    // during the announcement.
    announcing_ = editor;
    rejected_ = false;
    editTyped_ = typed;
    editBefore_ = before;
    emit cellEdited(editorIndex_.row() + 1, editorIndex_.column() + 1);
    // The previous text and the typed flag describe the entry just while handlers run; afterwards
    // they return to empty and true.
    editBefore_.clear();
    editTyped_ = true;
    announcing_ = nullptr;
    if (rejected_) {
        refusedEditor_ = editor;
        // A press inside the grid that took the focus from the editor is
        // delivered once this commit returns: it must not act on its target.
        swallowPendingPress(true);
    }
    rejected_ = false;
}

// The filter is set on the whole application because the press may be headed for the viewport, a
// header or another child widget. The early return lets the timer find swallowing already ended,
// when eventFilter has used up the press, and do nothing.
void SpreadGrid::swallowPendingPress(bool on) {
    if (on == swallowingPress_)
        return;
    swallowingPress_ = on;
    if (on) {
        qApp->installEventFilter(this);
        // Only the press now being delivered, never a later one.
        QTimer::singleShot(0, this, [this] { swallowPendingPress(false); });
    } else {
        qApp->removeEventFilter(this);
    }
}

// Serves two installations: on the application while a press is to be swallowed, and on the line
// editor for its arrow keys.
bool SpreadGrid::eventFilter(QObject* watched, QEvent* event) {
    if (swallowingPress_ && (event->type() == QEvent::MouseButtonPress ||
                             event->type() == QEvent::MouseButtonDblClick)) {
        // An application-wide filter also sees events for objects that are not widgets; for those
        // the cast gives null and the event passes.
        auto* w = qobject_cast<QWidget*>(watched);
        if (w && (w == this || isAncestorOf(w))) {
            // Switched off before the event is dropped, so exactly one press is lost.
            swallowPendingPress(false);
            return true;
        }
    }
    if (event->type() == QEvent::KeyPress && watched == editor_ &&
        editorArrowKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QTableWidget::eventFilter(watched, event);
}

// Chooses between the two explicit modes. ArrowMode::View, in which editorArrowKey leaves the
// arrows to Qt, cannot be set from here.
void SpreadGrid::setArrowsExitEditMode(bool on) {
    arrowMode_ = on ? ArrowMode::ExitCell : ArrowMode::InsideText;
}

// Returns true when the key is used up and must not reach the editor. The keypad modifier is
// tolerated because some arrow keys carry it; with Shift, Ctrl or Alt the key stays with the
// editor, for selecting text for example.
bool SpreadGrid::editorArrowKey(QKeyEvent* event) {
    if (arrowMode_ == ArrowMode::View || event->modifiers() & ~Qt::KeypadModifier)
        return false;
    int dr = 0, dc = 0;
    switch (event->key()) {
        case Qt::Key_Up:
            dr = -1;
            break;
        case Qt::Key_Down:
            dr = 1;
            break;
        case Qt::Key_Left:
            dc = -1;
            break;
        case Qt::Key_Right:
            dc = 1;
            break;
        default:
            return false;
    }
    if (arrowMode_ == ArrowMode::InsideText)
        // Left and right move the text cursor; up and down stay in the cell.
        return dr != 0;
    // The target is worked out before the entry ends, since handlers run by endEdit may move the
    // current cell. These are Qt's zero-based numbers.
    const int row = currentRow() + dr, column = currentColumn() + dc;
    // A refused entry does not move on, but the key is still used up.
    if (!endEdit())
        return true;
    // At the edge the entry ends and the cell stays: Up in the first row gives row -1, which is
    // skipped.
    if (row >= 0 && row < rowCount() && column >= 0 && column < columnCount())
        setCurrentCell(row, column);
    return true;
}

// Uses up the refusal noted by commitData. For a refused entry the next or previous hint is
// dropped, so Tab does not open a neighbour while the refused cell needs attention.
void SpreadGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Closed from inside the announcement (the focus-out of a message box):
    // the editor stays until the commit that announces it has closed it, as
    // the view still uses it then.
    if (editor && editor == announcing_)
        return;
    bool refused = false;
    if (editor && editor == refusedEditor_) {
        refusedEditor_ = nullptr;
        refused = true;
        if (hint == QAbstractItemDelegate::EditNextItem ||
            hint == QAbstractItemDelegate::EditPreviousItem)
            hint = QAbstractItemDelegate::NoHint;
    }
    // Remembered before the base call, which may itself move to another cell; the move down below
    // happens only if it did not. On the last row the cell stays.
    const QModelIndex edited = currentIndex();
    QTableWidget::closeEditor(editor, hint);
    // In a column of samples Enter ends an accepted entry on the cell below,
    // so the values are typed one after another without the mouse.
    if (enterMovesDown_ && !refused && hint == QAbstractItemDelegate::SubmitModelCache &&
        edited.isValid() &&
        edited.row() + 1 < rowCount() && currentIndex() == edited)
        setCurrentCell(edited.row() + 1, edited.column());
}

// The pictures live in checkPictures_, the value in the cell's item. A cell that becomes a check
// cell starts unchecked; one that already is gets new pictures and keeps its value.
void SpreadGrid::setCheckCell(int row, int column, const CheckPictures& pictures) {
    QTableWidgetItem* it = itemAt(row, column, true);
    if (!it)
        return;
    const bool wasCheck = checkPictures_.contains(checkKey(row, column));
    checkPictures_.insert(checkKey(row, column), pictures);
    if (!wasCheck)
        it->setData(kCheckRole, false);
    viewport()->update(visualItemRect(it));
}

// remove returns 0 when the cell was no check cell, and then nothing is touched. The cell's text
// stays; just the pictures and the value go.
void SpreadGrid::setTextCell(int row, int column) {
    if (checkPictures_.remove(checkKey(row, column)) == 0)
        return;
    if (QTableWidgetItem* it = itemAt(row, column, false)) {
        it->setData(kCheckRole, QVariant());
        viewport()->update(visualItemRect(it));
    }
}

bool SpreadGrid::isCheckCell(int row, int column) const {
    return validCell(row, column) && checkPictures_.contains(checkKey(row, column));
}

// Null means the cell is not a check cell, which is how the delegate tells them apart. The pointer
// leads into the container, so use it at once and do not keep it across a change of
// checkPictures_.
const CheckPictures* SpreadGrid::checkPictures(int row, int column) const {
    const auto it = checkPictures_.constFind(checkKey(row, column));
    return it == checkPictures_.constEnd() ? nullptr : &it.value();
}

// Swaps the pictures of an existing check cell; unlike setCheckCell it does not turn other cells
// into one.
void SpreadGrid::setCheckPictures(int row, int column, const CheckPictures& pictures) {
    if (!isCheckCell(row, column))
        return;
    checkPictures_.insert(checkKey(row, column), pictures);
    if (QTableWidgetItem* it = itemAt(row, column, false))
        viewport()->update(visualItemRect(it));
}

bool SpreadGrid::checkValue(int row, int column) const {
    if (!isCheckCell(row, column))
        return false;
    const QTableWidgetItem* it = item(row - 1, column - 1);
    return it && it->data(kCheckRole).toBool();
}

// Clicks, keys and program calls all come through here, so each real change is announced. Setting
// the value a cell already has emits nothing, which stops a handler that sets it again from
// looping. The value is stored first, so handlers read the new one.
void SpreadGrid::setCheckValue(int row, int column, bool checked) {
    if (!isCheckCell(row, column) || checkValue(row, column) == checked)
        return;
    itemAt(row, column, true)->setData(kCheckRole, checked);
    emit checkChanged(row, column);
}

// Qt reports Shift+Tab as Key_Backtab, so both key codes are tested to cover Ctrl+Tab and
// Ctrl+Shift+Tab.
bool SpreadGrid::isLeavingKey(const QKeyEvent* event) {
    return (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
           (event->modifiers() & Qt::ControlModifier);
}

void SpreadGrid::leaveByKey(const QKeyEvent* event) {
    // Ctrl+Tab goes forward; Backtab, or Tab with Shift held, goes back.
    const bool next = event->key() == Qt::Key_Tab && !(event->modifiers() & Qt::ShiftModifier);
    // A refused entry keeps its cell, and the focus with it.
    if (!endEdit())
        return;
    // The grid takes the focus first, so the step along the chain starts from it and not from the
    // editor just closed.
    setFocus(Qt::OtherFocusReason);
    // The window's focus chain, not the view's own Tab, which moves to a cell.
    QWidget::focusNextPrevChild(next);
}

void SpreadGrid::keyPressEvent(QKeyEvent* event) {
    if (isLeavingKey(event)) {
        leaveByKey(event);
        event->accept();
        return;
    }
    // Without a current cell Qt gives -1, which becomes 0 here and fails the isCheckCell test.
    const int row = currentRow() + 1, column = currentColumn() + 1;
    if ((event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
         event->key() == Qt::Key_Enter) &&
        isCheckCell(row, column) && !isCellLocked(row, column)) {
        setCheckValue(row, column, !checkValue(row, column));
        event->accept();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

// Marks the cell and repaints it with the pressed picture; the value changes on release. The base
// class still gets the press, so selection works as in other cells.
void SpreadGrid::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid() &&
        isCheckCell(index.row() + 1, index.column() + 1)) {
        pressedCheck_ = index;
        viewport()->update(visualRect(index));
    }
    QTableWidget::mousePressEvent(event);
}

void SpreadGrid::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex pressed = pressedCheck_;
    // Cleared first so that repaints from now on show the normal picture, even when the mouse was
    // dragged away and nothing is toggled.
    pressedCheck_ = QPersistentModelIndex();
    QTableWidget::mouseReleaseEvent(event);
    if (!pressed.isValid())
        return;
    viewport()->update(visualRect(pressed));
    // A click: released over the cell it was pressed on.
    const int row = pressed.row() + 1, column = pressed.column() + 1;
    if (indexAt(event->position().toPoint()) == pressed && isCheckCell(row, column) &&
        !isCellLocked(row, column))
        setCheckValue(row, column, !checkValue(row, column));
}

// Returns true when no edit was running or the entry was accepted, false when a handler refused
// it. The editor closes in both cases.
bool SpreadGrid::endEdit() {
    if (state() != QAbstractItemView::EditingState || !editor_)
        return true;
    QWidget* editor = editor_;
    commitData(editor);
    // Read before closeEditor, which clears refusedEditor_; asked afterwards, a refusal would look
    // like an acceptance.
    const bool refused = editor == refusedEditor_;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    return !refused;
}

// Without a selection this is the cursor position. With no line editor open it is the length of
// the active cell's text, as if the cursor stood at its end: 3 for abc.
int SpreadGrid::SelStart() const {
    if (QLineEdit* e = activeLineEditor())
        return e->hasSelectedText() ? e->selectionStart() : e->cursorPosition();
    return static_cast<int>(cellText(ActiveRow(), ActiveCol()).size());
}

int SpreadGrid::SelLength() const {
    if (QLineEdit* e = activeLineEditor())
        return static_cast<int>(e->selectedText().size());
    return 0;
}

QString SpreadGrid::SelText() const {
    if (QLineEdit* e = activeLineEditor())
        return e->selectedText();
    return {};
}

void SpreadGrid::removeSelectedText() {
    if (QLineEdit* e = activeLineEditor()) {
        // del without a selection would delete the character after the cursor.
        if (e->hasSelectedText())
            e->del();
    }
}

// One-based corners, top left to bottom right. With nothing selected the block is the active cell
// alone; clipboard callers test it with validCell before use.
SpreadGrid::Block SpreadGrid::selectedBlock() const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return {ActiveRow(), ActiveCol(), ActiveRow(), ActiveCol()};
    const QTableWidgetSelectionRange& r = ranges.first();
    return {r.topRow() + 1, r.leftColumn() + 1, r.bottomRow() + 1, r.rightColumn() + 1};
}

bool SpreadGrid::IsBlockSelected() const {
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    return !ranges.isEmpty() && (ranges.first().rowCount() > 1 || ranges.first().columnCount() > 1);
}

int SpreadGrid::SelBlockRow() const {
    return selectedBlock().row;
}
int SpreadGrid::SelBlockRow2() const {
    return selectedBlock().row2;
}
int SpreadGrid::SelBlockCol() const {
    return selectedBlock().col;
}
int SpreadGrid::SelBlockCol2() const {
    return selectedBlock().col2;
}

// The corners may come in either order: columns 4 to 2 and rows 5 to 1 select rows 1 to 5 of
// columns 2 to 4, with the current cell at row 1, column 2.
void SpreadGrid::SetSelection(int column, int row, int column2, int row2) {
    clearSelection();
    const int r1 = std::clamp(std::min(row, row2), 1, rowCount());
    const int r2 = std::clamp(std::max(row, row2), 1, rowCount());
    const int c1 = std::clamp(std::min(column, column2), 1, columnCount());
    const int c2 = std::clamp(std::max(column, column2), 1, columnCount());
    if (rowCount() == 0 || columnCount() == 0)
        return;
    // NoUpdate moves the current cell without selecting it, leaving the selection to the next
    // call.
    setCurrentCell(r1 - 1, c1 - 1, QItemSelectionModel::NoUpdate);
    setRangeSelected(QTableWidgetSelectionRange(r1 - 1, c1 - 1, r2 - 1, c2 - 1), true);
}

// Corners may come in either order and are cut to the grid; a range wholly outside gives empty
// loops. Locked cells are left alone.
void SpreadGrid::ClearRange(int column, int row, int column2, int row2, bool dataOnly) {
    const int r1 = std::max(1, std::min(row, row2));
    const int r2 = std::min(rowCount(), std::max(row, row2));
    const int c1 = std::max(1, std::min(column, column2));
    const int c2 = std::min(columnCount(), std::max(column, column2));
    for (int r = r1; r <= r2; ++r) {
        for (int c = c1; c <= c2; ++c) {
            if (isCellLocked(r, c))
                continue;
            // dataOnly empties the text and keeps the item's formats. Otherwise the whole item
            // goes, with its colour, list and length limit; takeItem hands over ownership, so it
            // must be deleted here.
            if (dataOnly) {
                setCellText(r, c, QString());
            } else {
                delete takeItem(r - 1, c - 1);
            }
        }
    }
}

// The row count stays the same: rows below move up and blank ones are added at the end. Deleting 5
// rows from row 9 of 10 removes min(5, 2) = 2 rows, then setRowCount brings the count back to 10.
void SpreadGrid::DeleteRows(int row, int count) {
    if (row < 1 || row > rowCount() || count < 1)
        return;
    const int n = std::min(count, rowCount() - row + 1);
    const int keep = rowCount();
    for (int i = 0; i < n; ++i)
        removeRow(row - 1);
    setRowCount(keep);
}

// Unlike DeleteRows this changes the row count: the grid grows by count. A row of rowCount() + 1
// appends at the end.
void SpreadGrid::InsertRows(int row, int count) {
    if (row < 1 || row > rowCount() + 1 || count < 1)
        return;
    for (int i = 0; i < count; ++i)
        insertRow(row - 1);
}

// Hidden columns are left out, so the text holds what the user sees. The corners are cut to the
// grid but not sorted; they must come top left first, or the result is empty.
QString SpreadGrid::blockText(int column, int row, int column2, int row2) const {
    QList<QStringList> rows;
    for (int r = std::max(1, row); r <= std::min(rowCount(), row2); ++r) {
        QStringList cells;
        for (int c = std::max(1, column); c <= std::min(columnCount(), column2); ++c) {
            if (!isColHidden(c))
                cells << cellText(r, c);
        }
        rows << cells;
    }
    return toTabSeparated(rows);
}

// A column2 or row2 of 0 sets no limit of its own, and the paste then runs to the edge of the
// grid.
void SpreadGrid::pasteText(int column, int row, const QString& text, int column2, int row2) {
    writePasteBlock(cutPasteBlock(column, row, text, column2, row2));
}

// Parses the text and cuts it to what fits, without writing a cell. Hidden columns are stepped
// over: from column 2 with column 3 hidden, three cells go to columns 2, 4 and 5. The block
// carries that column list for writePasteBlock.
GridPasteBlock SpreadGrid::cutPasteBlock(int column, int row, const QString& text, int column2,
                                         int row2) {
    const int lastRow = row2 > 0 ? std::min(row2, rowCount()) : rowCount();
    const int lastCol = column2 > 0 ? std::min(column2, columnCount()) : columnCount();
    GridPasteBlock block{column, row, parseTabSeparated(text), {}};
    QList<QStringList>& rows = block.rows;
    // The shown columns a row's cells go to, to the sheet's edge.
    QList<int> shown;
    for (int c = std::max(column, 1); c <= columnCount(); ++c) {
        if (!isColHidden(c))
            shown << c;
    }
    // Measured against the grid's edge and not against row2 or column2, so a selection that cuts
    // the block does not count as left out. Four rows pasted at row 8 of 10 would end at 11, so
    // the flag is set.
    pasteLeftOut_ = row + rows.size() - 1 > rowCount();
    for (const QStringList& r : rows)
        pasteLeftOut_ = pasteLeftOut_ || r.size() > shown.size();
    // In the same example 10 - 8 + 1 = 3 rows remain. The upper bound keeps resize from adding
    // rows, and the lower one covers a start below the last row.
    rows.resize(std::clamp<qsizetype>(lastRow - row + 1, 0, rows.size()));
    for (const int c : shown) {
        if (c <= lastCol)
            block.columns << c;
    }
    for (QStringList& r : rows) {
        // Rows are shortened, not padded: cells beyond the end of a short row keep their contents.
        if (r.size() > block.columns.size())
            r.resize(block.columns.size());
    }
    return block;
}

// pasteWrites is asked for each target cell. An empty pasted cell empties its target. The writes
// go through setCellText, so neither cellEdited nor changeMade_ is involved here.
void SpreadGrid::writePasteBlock(const GridPasteBlock& block) {
    for (qsizetype i = 0; i < block.rows.size(); ++i) {
        const int r = block.row + static_cast<int>(i);
        const QStringList& cells = block.rows[i];
        for (qsizetype j = 0; j < cells.size(); ++j) {
            const int c = block.columnOf(j);
            if (pasteWrites(r, c))
                setCellText(r, c, cells[j]);
        }
    }
}

void SpreadGrid::ClipboardCopy() {
    const Block b = selectedBlock();
    if (!validCell(b.row, b.col))
        return;
    QApplication::clipboard()->setText(blockText(b.col, b.row, b.col2, b.row2));
}

void SpreadGrid::ClipboardCut() {
    const Block b = selectedBlock();
    if (!validCell(b.row, b.col))
        return;
    // Copied before the clearing, or the text would be gone. Locked cells are copied but keep
    // their text, as ClearRange skips them.
    ClipboardCopy();
    ClearRange(b.col, b.row, b.col2, b.row2, true);
}

void SpreadGrid::ClipboardPaste() {
    writePasteBlock(clipboardPasteBlock());
}

GridPasteBlock SpreadGrid::clipboardPasteBlock() {
    const Block b = selectedBlock();
    // Reset before the early returns, so a paste that does nothing does not show the result of an
    // earlier one. The empty block returned then writes nothing.
    pasteLeftOut_ = false;
    if (!validCell(b.row, b.col))
        return {};
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return {};
    // A single cell takes the whole clipboard block; a larger block cuts it.
    const bool single = b.row == b.row2 && b.col == b.col2;
    // Zeros lift the limit. With a selection of 2 by 2 cells, a clipboard block of 3 by 3 loses
    // its last row and column.
    return cutPasteBlock(b.col, b.row, text, single ? 0 : b.col2, single ? 0 : b.row2);
}

// Column 0 means the strip of row captions, and in RowHeight row 0 means the column captions; a
// hidden strip measures 0.
int SpreadGrid::ColWidth(int column) const {
    if (column == 0)
        return verticalHeader()->isVisible() ? verticalHeader()->width() : 0;
    return columnWidth(column - 1);
}

void SpreadGrid::setColWidth(int column, int width) {
    width = std::max(0, width);
    if (column == 0) {
        // Fixes the caption strip's width, so it no longer follows the length of the captions.
        verticalHeader()->setFixedWidth(width);
    } else if (column >= 1 && column <= columnCount()) {
        setColumnWidth(column - 1, width);
    }
}

int SpreadGrid::RowHeight(int row) const {
    if (row == 0)
        return horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    return rowHeight(row - 1);
}

void SpreadGrid::setRowHeight(int row, int height) {
    height = std::max(0, height);
    if (row == 0) {
        horizontalHeader()->setFixedHeight(height);
    } else if (row >= 1 && row <= rowCount()) {
        // The qualified name is needed: a plain setRowHeight would call this method again with a
        // lower row.
        QTableWidget::setRowHeight(row - 1, height);
    }
}

// The flag is kept apart from the list, so a cell with no entries still counts as a combo-box
// cell. The cell's text is not checked against the list.
void SpreadGrid::setComboBoxCell(int row, int column, const QStringList& items) {
    if (QTableWidgetItem* it = itemAt(row, column, true)) {
        it->setData(kComboRole, true);
        it->setData(kItemsRole, items);
    }
}

QStringList SpreadGrid::comboBoxItems(int row, int column) const {
    if (!validCell(row, column) || !item(row - 1, column - 1))
        return {};
    return item(row - 1, column - 1)->data(kItemsRole).toStringList();
}

bool SpreadGrid::isComboBoxCell(int row, int column) const {
    return validCell(row, column) && item(row - 1, column - 1) &&
           item(row - 1, column - 1)->data(kComboRole).toBool();
}

// A length of 0 or less removes the limit, and for that no item is created.
void SpreadGrid::setCellMaxLength(int row, int column, int length) {
    if (QTableWidgetItem* it = itemAt(row, column, length > 0))
        it->setData(kMaxLengthRole, length > 0 ? QVariant(length) : QVariant());
}

int SpreadGrid::cellMaxLength(int row, int column) const {
    if (!validCell(row, column) || !item(row - 1, column - 1))
        return 0;
    return item(row - 1, column - 1)->data(kMaxLengthRole).toInt();
}

// The index of the cell's text in its list, or -1 when the text is empty or not an entry. This and
// the next three methods work on the cell at row_ and col_.
int SpreadGrid::TypeComboBoxCurSel() const {
    const QString text = Text();
    if (text.isEmpty())
        return -1;
    return static_cast<int>(comboBoxItems(row_, col_).indexOf(text));
}

// An index outside the list, such as -1, empties the cell.
void SpreadGrid::setTypeComboBoxCurSel(int index) {
    const QStringList items = comboBoxItems(row_, col_);
    setText(index >= 0 && index < items.size() ? items[index] : QString());
}

// Each entry is followed by a tab, the last one too: A and B give A, tab, B, tab.
QString SpreadGrid::TypeComboBoxList() const {
    QString out;
    for (const QString& item : comboBoxItems(row_, col_))
        out += item + QLatin1Char('\t');
    return out;
}

void SpreadGrid::setTypeComboBoxList(const QString& items) {
    QStringList list = items.split(QLatin1Char('\t'));
    // Splitting A, tab, B, tab yields A, B and an empty piece; dropping that one piece gives back
    // the list TypeComboBoxList wrote.
    if (!list.isEmpty() && list.last().isEmpty())
        list.removeLast();
    setComboBoxCell(row_, col_, list);
}

void SpreadGrid::setColHidden(int column, bool hidden) {
    if (column >= 1 && column <= columnCount())
        setColumnHidden(column - 1, hidden);
}

bool SpreadGrid::isColHidden(int column) const {
    return column >= 1 && column <= columnCount() && isColumnHidden(column - 1);
}

void SpreadGrid::setColHeaderText(int column, const QString& text) {
    if (column < 1 || column > columnCount())
        return;
    QTableWidgetItem* header = horizontalHeaderItem(column - 1);
    // A column without its own caption has no header item, so one is created on first use and
    // handed to the table.
    if (!header) {
        header = new QTableWidgetItem();
        setHorizontalHeaderItem(column - 1, header);
    }
    header->setText(text);
}

QString SpreadGrid::colHeaderText(int column) const {
    if (column < 1 || column > columnCount())
        return {};
    const QTableWidgetItem* header = horizontalHeaderItem(column - 1);
    return header ? header->text() : QString();
}

// An invalid colour removes the cell's own colour, so the row's colour shows again; for that no
// item needs to be created.
void SpreadGrid::setCellForeColor(int row, int column, const QColor& color) {
    QTableWidgetItem* it = itemAt(row, column, color.isValid());
    if (!it)
        return;
    if (color.isValid())
        it->setForeground(color);
    else
        it->setData(Qt::ForegroundRole, QVariant());
}

QColor SpreadGrid::cellForeColor(int row, int column) const {
    if (!validCell(row, column))
        return {};
    const QTableWidgetItem* it = item(row - 1, column - 1);
    const QVariant fore = it ? it->data(Qt::ForegroundRole) : QVariant();
    return fore.isValid() ? fore.value<QBrush>().color() : rowForeColor(row);
}

// An empty alignment removes the column's entry, and colAlignment then returns an empty value,
// which the delegate takes as not set. The same setting is used for painting and for the line
// editor.
void SpreadGrid::setColAlignment(int column, Qt::Alignment alignment) {
    if (alignment)
        colAlignment_.insert(column, alignment);
    else
        colAlignment_.remove(column);
    viewport()->update();
}

Qt::Alignment SpreadGrid::colAlignment(int column) const {
    return colAlignment_.value(column);
}

// The lock is the missing ItemIsEditable flag on the item, so a cell without an item is unlocked.
// It holds back the user and ClearRange, not setCellText.
void SpreadGrid::setCellLocked(int row, int column, bool locked) {
    if (QTableWidgetItem* it = itemAt(row, column, true)) {
        Qt::ItemFlags f = it->flags();
        it->setFlags(locked ? f & ~Qt::ItemIsEditable : f | Qt::ItemIsEditable);
    }
}

bool SpreadGrid::isCellLocked(int row, int column) const {
    const QTableWidgetItem* it = validCell(row, column) ? item(row - 1, column - 1) : nullptr;
    return it && !(it->flags() & Qt::ItemIsEditable);
}

void SpreadGrid::SetOddEvenRowColor(const QColor& oddBack, const QColor& oddFore,
                                    const QColor& evenBack, const QColor& evenFore) {
    oddBack_ = oddBack;
    oddFore_ = oddFore;
    evenBack_ = evenBack;
    evenFore_ = evenFore;
    viewport()->update();
}

// Rows count from 1, so the first row takes the odd colours. An invalid colour means that none was
// set.
QColor SpreadGrid::rowBackColor(int row) const {
    return row % 2 ? oddBack_ : evenBack_;
}

QColor SpreadGrid::rowForeColor(int row) const {
    return row % 2 ? oddFore_ : evenFore_;
}

// Stores a sparse picture: texts that are not empty, combo lists, locks, and sizes that differ
// from the header's default. Colours, check values and length limits are not included.
GridFileData SpreadGrid::toGridData() const {
    GridFileData d;
    d.rows = rowCount();
    d.columns = columnCount();
    for (int r = 1; r <= rowCount(); ++r) {
        for (int c = 1; c <= columnCount(); ++c) {
            const QTableWidgetItem* it = item(r - 1, c - 1);
            if (!it)
                continue;
            if (!it->text().isEmpty())
                d.cells.insert({r, c}, it->text());
            GridCellFormat f;
            if (it->data(kComboRole).toBool()) {
                f.type = GridCellFormat::Type::ComboBox;
                f.items = it->data(kItemsRole).toStringList();
            }
            f.locked = isCellLocked(r, c);
            if (!f.isDefault())
                d.formats.insert({r, c}, f);
        }
    }
    const int defaultWidth = horizontalHeader()->defaultSectionSize();
    for (int c = 1; c <= columnCount(); ++c) {
        if (columnWidth(c - 1) != defaultWidth)
            d.columnWidths.insert(c, columnWidth(c - 1));
    }
    const int defaultHeight = verticalHeader()->defaultSectionSize();
    for (int r = 1; r <= rowCount(); ++r) {
        if (rowHeight(r - 1) != defaultHeight)
            d.rowHeights.insert(r, rowHeight(r - 1));
    }
    return d;
}

// The size is set before the cells are filled, because setCellText and the format calls ignore
// positions outside the grid.
void SpreadGrid::fromGridData(const GridFileData& data) {
    clearContents();
    setMaxRows(data.rows);
    setMaxCols(data.columns);
    for (auto it = data.cells.cbegin(); it != data.cells.cend(); ++it)
        setCellText(it.key().first, it.key().second, it.value());
    for (auto it = data.formats.cbegin(); it != data.formats.cend(); ++it) {
        const auto [r, c] = it.key();
        if (it.value().type == GridCellFormat::Type::ComboBox)
            setComboBoxCell(r, c, it.value().items);
        if (it.value().locked)
            setCellLocked(r, c, true);
    }
    for (auto it = data.columnWidths.cbegin(); it != data.columnWidths.cend(); ++it)
        setColWidth(it.key(), it.value());
    for (auto it = data.rowHeights.cbegin(); it != data.rowHeights.cend(); ++it)
        setRowHeight(it.key(), it.value());
}

// The file is read into a local object first, so a failed read leaves the grid and changeMade_ as
// they were. A successful load counts as unchanged.
bool SpreadGrid::LoadFromFile(const QString& path) {
    GridFileData data;
    if (!readGridFile(path, data))
        return false;
    fromGridData(data);
    changeMade_ = false;
    return true;
}

// Being const, it does not reset changeMade_; that is up to the caller.
bool SpreadGrid::SaveToFile(const QString& path) const {
    return writeGridFile(path, toGridData());
}

QList<QStringList> parseTabSeparated(const QString& text) {
    return parseDelimitedText(text, QLatin1Char('\t'));
}

// A cell is quoted when it holds a tab or line break, which would split it, or starts with a
// quote, which would be read as quoting. Inner quotes are then doubled: "hi" becomes """hi""",
// while 5" pipe stays as it is. Each row ends with a carriage return and line feed, the last one
// too.
QString toTabSeparated(const QList<QStringList>& rows) {
    QString out;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (const QString& cell : row) {
            if (cell.contains(QLatin1Char('\t')) || cell.contains(QLatin1Char('\n')) ||
                cell.contains(QLatin1Char('\r')) || cell.startsWith(QLatin1Char('"'))) {
                QString q = cell;
                q.replace(QStringLiteral("\""), QStringLiteral("\"\""));
                cells << QLatin1Char('"') + q + QLatin1Char('"');
            } else {
                cells << cell;
            }
        }
        out += cells.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    }
    return out;
}
