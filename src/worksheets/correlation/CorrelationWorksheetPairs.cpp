// The correlation worksheet's pair on show: choosing it by dragging sources
// onto Error 1 and Error 2 or by clicking the pairs list, switching the two
// lists, and the coefficient box with its change rule.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDragEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <cmath>

#include "core/TemplateIdentification.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EntryHelpers.h"
#include "ui/ProcedureText.h"
#include "worksheets/correlation/CorrelationWorksheet.h"

namespace {

// The private data format that sourceDragData writes and draggedPosition looks for. Text dragged
// in from elsewhere lacks it, reads as position 0 and is turned away.
const QString kSourceFormat = QStringLiteral("application/x-velmoran-correlation-source");

bool within(const QWidget* owner, const QWidget* w) {
    return w && (w == owner || owner->isAncestorOf(w));
}

// An empty index box reads as 0, one below the first list position, so pairChosen takes it as no
// choice.
int positionIn(const QLabel* indexBox) {
    const QString t = indexBox->text().trimmed();
    return t.isEmpty() ? 0 : int(std::lround(localeFreeValue(t)));
}

}  // namespace

// Qt's grid signals count rows and columns from 0, the handlers here from 1: a click on cell (0,
// 1) arrives as ss_Pairs_Click(2, 1).
void CorrelationWorksheet::connectControls() {
    // textChanged also fires when code sets the text, not just on typing. Code that must not count
    // as an entry sets SuppressCoefficientChange around its change.
    connect(CoefficientBox, &QLineEdit::textChanged, this, [this] { CoefficientBox_Change(); });
    connect(CoefficientBox, &QLineEdit::editingFinished, this, [this] { CoefficientBox_Leave(); });
    CoefficientBox->installEventFilter(this);
    VariableList->viewport()->installEventFilter(this);
    VariableList->viewport()->setMouseTracking(true);
    Variable1Box->installEventFilter(this);
    Variable2Box->installEventFilter(this);
    connect(ss_Pairs, &QTableWidget::cellClicked, this,
            [this](int row, int column) { ss_Pairs_Click(column + 1, row + 1); });
    ss_Pairs->viewport()->setCursor(Qt::PointingHandCursor);
    // The handler wants the tab being left, while the signal gives the one now shown, so 1 is
    // passed on as 0 and 0 as 1.
    connect(tab_Lists, &QTabWidget::currentChanged, this,
            [this](int now) { tab_Lists_Click(now == 1 ? 0 : 1); });
    connect(btnInfo, &QPushButton::clicked, this, &CorrelationWorksheet::btnInfo_Click);

    connect(SS, &QTableWidget::currentCellChanged, this,
            [this](int newRow, int, int row, int) { SS_LeaveCell(row + 1, newRow + 1); });
    connect(SS, &SpreadGrid::cellEdited, this, &CorrelationWorksheet::SS_CellEdited);
    connect(SS, &QTableWidget::cellDoubleClicked, this, [this] {
        // Editing in place: the arrows move inside the text.
        SS->setArrowsExitEditMode(false);
    });
    // The Edit menu follows the focus: its last four items show for the
    // sample grid, and the whole menu is off for the two lists.
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus that goes nowhere, or to another window, leaves the menu as it stands.
        if (!now || now->window() != this)
            return;
        const bool grid = within(SS, now);
        for (int i = 4; i <= 7; ++i)
            mnu_Edit_Action[std::size_t(i)]->setVisible(grid);
        mnu_Edit->menuAction()->setEnabled(!within(VariableList, now) && !within(ss_Pairs, now));
        mnu_Edit_Click();
    });
}

// ---- the pair on show ----

int CorrelationWorksheet::FindSourcePosition(const QString& text) const {
    // The result counts from 0, with -1 for no match, while the index boxes count from 1, so a
    // caller adds 1. Of two equal names the first is found.
    for (int i = 0; i < VariableList->count(); ++i)
        if (VariableList->item(i)->text() == text)
            return i;
    return -1;
}

// Both positions must lie in 1..n. StorePairData relies on this test to store nothing while either
// box is empty or names no source of the list.
bool CorrelationWorksheet::pairChosen() const {
    const int n = VariableList->count();
    const int p = positionIn(Index1Box), q = positionIn(Index2Box);
    return p >= 1 && p <= n && q >= 1 && q <= n;
}

// Reads the index boxes, so it has to run after they are set.
void CorrelationWorksheet::enableEntries() {
    const bool pair = pairChosen();
    CoefficientBox->setEnabled(pair);
    SS->setEnabled(pair);
    chk->setEnabled(pair);
}

// Keeps the pair with its lower index first, whichever box holds it, so that a pair has one key.
// With no offset, boxes holding 5 and 2 give the index {2, 5}, and the names swap along with the
// numbers. The boxes themselves keep the order in which they were filled.
void CorrelationWorksheet::SetPairIndexes() {
    int first = positionIn(Index1Box) - sources_->indexOffset();
    int second = positionIn(Index2Box) - sources_->indexOffset();
    if (second < first) {
        std::swap(first, second);
        p_.firstSource = Variable2Box->text();
        p_.secondSource = Variable1Box->text();
    } else {
        p_.firstSource = Variable1Box->text();
        p_.secondSource = Variable2Box->text();
    }
    p_.pairIndex = {qint16(first), qint16(second)};
    if (p_.firstSource.isEmpty())
        p_.firstSource = QStringLiteral("Error 1");
    if (p_.secondSource.isEmpty())
        p_.secondSource = QStringLiteral("Error 2");
}

// A position outside the list leaves everything as it was: the test comes before the store and
// before any box changes.
void CorrelationWorksheet::choosePair(int firstPosition, int secondPosition) {
    const int n = VariableList->count();
    if (firstPosition < 1 || firstPosition > n || secondPosition < 1 || secondPosition > n)
        return;
    // Must come before the boxes change: it decides from the index boxes whether there is a pair
    // to keep, and stores under the p_.pairIndex that SetPairIndexes is about to replace.
    StorePairData();
    Variable1Box->setText(VariableList->item(firstPosition - 1)->text());
    Index1Box->setText(QString::number(firstPosition));
    Variable2Box->setText(VariableList->item(secondPosition - 1)->text());
    Index2Box->setText(QString::number(secondPosition));
    SetPairIndexes();
    ShowPairCoefficient();
    enableEntries();
}

// Shows the pair in p_.pairIndex from a blank start: the former pair's samples and figures go, the
// new ones are loaded, the statistics are computed from them, and last the stored coefficient is
// put over the computed one where the two differ. Call it after SetPairIndexes.
void CorrelationWorksheet::ShowPairCoefficient() {
    SS->setColHeaderText(1, p_.firstSource);
    SS->setColHeaderText(2, p_.secondSource);
    Label5->setText(p_.firstSource);
    Label6->setText(p_.secondSource);
    // While storing_ is set SS_LeaveCell returns at once, so a move of the current cell during the
    // clearing cannot store a half-emptied grid.
    storing_ = true;
    SS->ClearRange(1, 1, 2, SS->MaxRows(), true);
    storing_ = false;
    // Without this, emptying the box would run CoefficientBox_Change as if the user had deleted
    // the coefficient.
    SuppressCoefficientChange = true;
    for (int c = 1; c <= 2; ++c) {
        MeanValueBox[std::size_t(c)]->clear();
        StdDeviationBox[std::size_t(c)]->clear();
    }
    SampleSizeBox->clear();
    CoefficientBox->clear();
    CoefficientBox->setPlaceholderText(QString());
    // Forgets the former pair's computed value; otherwise boxCoefficient could return it for a new
    // text that happens to look the same.
    valueText_.clear();
    lastBoxText_.clear();
    chk->setChecked(false);
    SuppressCoefficientChange = false;
    LoadPairSamples();
    // With fewer than two rows filled no statistics are computed, and the boxes stay blank as
    // cleared above.
    if (LastFilledRow(SS, 1) > 1)
        ComputeSampleCorrelation();
    // A stored 0 writes nothing, so the box keeps the samples' coefficient or stays blank. With
    // chk ticked the box shows the size without the sign: a stored -0.5 appears as 0.5.
    if (p_.coefficient != 0.0) {
        const double shown = chk->isChecked() ? std::fabs(p_.coefficient) : p_.coefficient;
        // The samples' own coefficient keeps its rounded look.
        const bool samples = !valueText_.isEmpty() && CoefficientBox->text() == valueText_;
        // The comparison is exact. A stored value that differs at all from the computed one is
        // written out, and from then on the box is read by its text.
        if (!samples || value_ != shown)
            setCoefficientText(formatNumber(shown, QString()));
    }
    // The text a refused entry falls back to. Set here, it belongs to this pair and not to the one
    // shown before.
    lastBoxText_ = CoefficientBox->text();
    // SS_CellEdited puts this text back when the cell is given something that is no number.
    cellTextOnEntry_ = SS->cellText(SS->ActiveRow(), SS->ActiveCol());
}

void CorrelationWorksheet::FillPairList() {
    const PairsListing listing = sources_->listPairs();
    const int c = int(listing.rows.size());
    // Every pair gets its row, however many there are. Only the cells whose
    // text changes are written, so a keystroke costs one row, not the list.
    ss_Pairs->setUpdatesEnabled(false);
    const int last = LastFilledRow(ss_Pairs, 1);
    // The grid first has room for the old rows as well as the new, so that leftovers can be
    // cleared, and is cut to size afterwards. Going from 60 pairs to 40, rows 41 to 60 are blanked
    // before the grid shrinks to 40 or kPairsRows, whichever is larger.
    ss_Pairs->setMaxRows(std::max({kPairsRows, c, last}));
    for (int r = 1; r <= c; ++r)
        for (int col = 1; col <= 3; ++col) {
            const QString& text = listing.rows[std::size_t(r - 1)][std::size_t(col - 1)];
            if (ss_Pairs->cellText(r, col) == text)
                continue;
            ss_Pairs->setCellText(r, col, text);
            // A long source name is cut to the column: the tip shows it whole.
            if (QTableWidgetItem* item = ss_Pairs->item(r - 1, col - 1))
                item->setToolTip(text);
        }
    if (last > c)
        ss_Pairs->ClearRange(1, c + 1, 3, last, true);
    ss_Pairs->setMaxRows(std::max(kPairsRows, c));
    ss_Pairs->setUpdatesEnabled(true);
    storePairsTable(p_.pairsTable, listing);
    // The double blanks (indent, after the colon) would shrink to one in the panel's HTML.
    QString shown = listing.markup;
    shown.replace(QStringLiteral("  "), QStringLiteral("\u00a0\u00a0"));
    // Both sides have their blanks already replaced, so equal text means that the panel needs no
    // work.
    if (shown == coefficientListMarkup_)
        return;
    if (!patchCoefficientList(shown)) {
        // A paragraph per line, so that a line is laid out on its own.
        const QString p = QStringLiteral("<p style=\"margin:0\">");
        CoefficientList->setHtml(p +
                                 ProcedureHtml(shown, nullptr)
                                     .replace(QStringLiteral("<br>"), QStringLiteral("</p>") + p) +
                                 QStringLiteral("</p>"));
    }
    // Recorded once the panel shows it, because patchCoefficientList takes this text as the state
    // of the panel at the next call.
    coefficientListMarkup_ = shown;
}

// Returns false with the document untouched as soon as a check fails, and the caller then rebuilds
// the panel. This holds because the changed lines are just collected at first, and written after
// the last line has passed.
bool CorrelationWorksheet::patchCoefficientList(const QString& markup) {
    // Laying out hundreds of pairs anew takes longer than a keystroke may:
    // when only plain lines of pairs changed, and the panel shows the lines
    // as it was built from them, those lines alone are rewritten.
    const QString lineEnd = QStringLiteral("\r\n");
    const QStringList before = coefficientListMarkup_.split(lineEnd);
    const QStringList after = markup.split(lineEnd);
    // A line added or removed would shift the blocks after it, so the counts must agree for line i
    // to be block i.
    if (coefficientListMarkup_.isEmpty() || before.size() != after.size())
        return false;
    // Gives a line as the panel displays it, without these codes, for comparison with the text of
    // its block.
    const auto shown = [](QString line) {
        for (const char* code : {"\\H", "\\h", "\\B", "\\b"})
            line.remove(QLatin1String(code));
        return line;
    };
    QStringList lines;
    for (const QString& l : before)
        lines << shown(l);
    QTextDocument* doc = CoefficientList->document();
    if (doc->blockCount() != lines.size())
        return false;
    QList<int> changed;
    for (qsizetype i = 0; i < after.size(); ++i) {
        if (doc->findBlockByNumber(int(i)).text() != lines[i])
            return false;
        if (before[i] == after[i])
            continue;
        // insertText writes plain text, so a code in the new line would appear as typed
        // characters, and one in the old line means a look that a single format may not carry
        // over.
        if (before[i].contains(QLatin1Char('\\')) || after[i].contains(QLatin1Char('\\')))
            return false;
        changed << int(i);
    }
    for (int i : changed) {
        const QTextBlock block = doc->findBlockByNumber(i);
        QTextCursor c(block);
        // The line's own look.
        QTextCharFormat look;
        // A block's length counts its separator, so an empty line has length 1 and no character to
        // take a format from. The cursor goes one past the start because charFormat reports the
        // character before it.
        if (block.length() > 1) {
            c.setPosition(block.position() + 1);
            look = c.charFormat();
            c.setPosition(block.position());
        }
        // Selects up to the separator but not the separator itself, so the insertion replaces the
        // text and the block numbers still to come in changed stay valid.
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        c.insertText(after[i], look);
    }
    return true;
}

// ---- choosing the pair ----

QMimeData* CorrelationWorksheet::sourceDragData(int position) const {
    // Created without a parent: the QDrag that receives it in setMimeData becomes its owner.
    auto* data = new QMimeData;
    data->setData(kSourceFormat, QByteArray::number(position));
    if (position >= 1 && position <= VariableList->count())
        data->setText(VariableList->item(position - 1)->text());
    return data;
}

int CorrelationWorksheet::draggedPosition(const QMimeData* data) {
    if (!data || !data->hasFormat(kSourceFormat))
        return 0;
    // toInt gives 0 for bytes that are no number, the same answer as for a missing format. Callers
    // refuse 0 and below; the upper end is checked in dropSource.
    return data->data(kSourceFormat).toInt();
}

// Checks the position and the box, refuses a source that the other box already holds, and only
// then stores the old pair and shows the new one. A refused drop therefore changes neither box.
void CorrelationWorksheet::dropSource(int box, int position) {
    if (position < 1 || position > VariableList->count() || (box != 1 && box != 2))
        return;
    DraggedItemNumber = position;
    const QString name = VariableList->item(position - 1)->text();
    QLabel* target = box == 1 ? Variable1Box : Variable2Box;
    QLabel* index = box == 1 ? Index1Box : Index2Box;
    // Names are compared, not positions, so two list entries with the same name cannot form a pair
    // by dropping.
    const QString other = (box == 1 ? Variable2Box : Variable1Box)->text().trimmed();
    if (name.trimmed() == other) {
        MsgBox(other + (box == 1 ? QStringLiteral(" is already chosen as Error 2.")
                                 : QStringLiteral(" is already chosen as Error 1.")),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Already Selected."));
        return;
    }
    // What was typed for the pair on show is kept before another is shown.
    StorePairData();
    target->setText(name);
    index->setText(QString::number(position));
    SetPairIndexes();
    ShowPairCoefficient();
    enableEntries();
}

void CorrelationWorksheet::ss_Pairs_Click(int, int row) {
    if (row < 1 || row > ss_Pairs->MaxRows())
        return;
    // Runs while the boxes still hold the former pair, whose entries would otherwise be lost.
    StorePairData();
    const auto paint = [this](int r, const QColor& back, const QColor& fore) {
        for (int c = 1; c <= 3; ++c) {
            QTableWidgetItem* it = ss_Pairs->item(r - 1, c - 1);
            // A cell that was never written may have no item, and the colours need one to sit on.
            if (!it) {
                it = new QTableWidgetItem;
                ss_Pairs->setItem(r - 1, c - 1, it);
            }
            it->setBackground(back);
            it->setForeground(fore);
        }
    };
    // Repainting the whole table takes the highlight off the row clicked before, without having to
    // remember which it was.
    for (int r = 1; r <= ss_Pairs->MaxRows(); ++r)
        paint(r, Qt::white, Qt::black);
    const QString first = ss_Pairs->cellText(row, 1);
    const QString second = ss_Pairs->cellText(row, 2);
    const int p = FindSourcePosition(first);
    const int q = FindSourcePosition(second);
    Variable1Box->setText(first);
    // A name that is no source of the list chooses none.
    Index1Box->setText(p >= 0 ? QString::number(p + 1) : QString());
    Variable2Box->setText(second);
    Index2Box->setText(q >= 0 ? QString::number(q + 1) : QString());
    SetPairIndexes();
    ShowPairCoefficient();
    if (row > LastFilledRow(ss_Pairs, 1)) {
        SS->setColHeaderText(1, QStringLiteral("Error 1"));
        SS->setColHeaderText(2, QStringLiteral("Error 2"));
    }
    paint(row, Qt::black, Qt::white);
    enableEntries();
}

void CorrelationWorksheet::tab_Lists_Click(int previous) {
    if (previous == 0) {
        pnlHeader[0]->setText(QStringLiteral("Click the table below to display correlation data"));
        pnl_VariablesList->hide();
        ss_Pairs->show();
    } else if (previous == 1) {
        pnlHeader[0]->setText(
            QStringLiteral("Drag and Drop from the Error List to Errors 1 and 2"));
        pnl_VariablesList->show();
        ss_Pairs->hide();
    }
}

// ---- dragging a source ----

void CorrelationWorksheet::startSourceDrag() {
    // The drag swallows the button's release, so the list's filter does not see it. Left set, the
    // flag could start another drag at the next move.
    pressed_ = false;
    const int position = DraggedItemNumber;
    if (position < 1 || position > VariableList->count())
        return;
    Lbl_Drag->setText(VariableList->item(position - 1)->text());
    Lbl_Drag->adjustSize();
    Lbl_Drag->resize(std::max(Lbl_Drag->width(), Variable1Box->width() / 2), Lbl_Drag->height());
    auto* drag = new QDrag(VariableList);
    drag->setMimeData(sourceDragData(position));
    // Blocks until the drop or a cancel, with the drag handlers below running meanwhile. The
    // endDrag after it also covers a drop outside the window, which reaches none of them.
    drag->exec(Qt::CopyAction);
    endDrag();
}

// Takes a point in the window's coordinates. The label's text is filled only when empty, as after
// endDrag; leaving merely hides the label, so coming back shows the same name.
void CorrelationWorksheet::followDrag(const QPoint& inWindow) {
    if (Lbl_Drag->text().isEmpty() || Lbl_Drag->isHidden()) {
        const int position = DraggedItemNumber;
        if (position >= 1 && position <= VariableList->count() && Lbl_Drag->text().isEmpty()) {
            Lbl_Drag->setText(VariableList->item(position - 1)->text());
            Lbl_Drag->adjustSize();
            Lbl_Drag->resize(std::max(Lbl_Drag->width(), Variable1Box->width() / 2),
                             Lbl_Drag->height());
        }
    }
    // Places the label 14 pixels right of the pointer and centres it on the pointer's height: a
    // label 20 high with the pointer at (100, 50) goes to (114, 40).
    Lbl_Drag->move(inWindow + QPoint(14, -Lbl_Drag->height() / 2));
    Lbl_Drag->show();
    Lbl_Drag->raise();
}

void CorrelationWorksheet::endDrag() {
    Lbl_Drag->hide();
    Lbl_Drag->clear();
}

void CorrelationWorksheet::dragEnterEvent(QDragEnterEvent* event) {
    const int position = draggedPosition(event->mimeData());
    if (position <= 0) {
        event->ignore();
        return;
    }
    DraggedItemNumber = position;
    // The window accepts the entry although it takes no drop, since Qt sends move events only to a
    // widget that accepted it, and the label follows those moves.
    event->acceptProposedAction();
    followDrag(event->position().toPoint());
}

void CorrelationWorksheet::dragMoveEvent(QDragMoveEvent* event) {
    followDrag(event->position().toPoint());
    // Only Error 1 and Error 2 take the name.
    event->ignore();
}

void CorrelationWorksheet::dragLeaveEvent(QDragLeaveEvent* event) {
    Lbl_Drag->hide();
    event->accept();
}

void CorrelationWorksheet::dropEvent(QDropEvent* event) {
    endDrag();
    event->ignore();
}

// Returning true ends the event here; false lets the watched widget handle it as usual.
bool CorrelationWorksheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == VariableList->viewport()) {
        const QEvent::Type type = event->type();
        // The type is tested before the cast below, which holds for mouse events alone.
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseMove)
            return false;
        auto* m = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress) {
            pressed_ = true;
            pressAt_ = m->position().toPoint();
            const QListWidgetItem* item = VariableList->itemAt(pressAt_);
            // A press below the last entry gives 0, which the test in the move branch refuses.
            DraggedItemNumber = item ? VariableList->row(item) + 1 : 0;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            pressed_ = false;
        } else if (event->type() == QEvent::MouseMove) {
            const QPoint at = m->position().toPoint();
            // The distance is the sum of both directions: with a threshold of 10, a move by 6 and
            // 5 makes 11 and starts the drag. A shorter one remains a plain click.
            if (pressed_ && (m->buttons() & Qt::LeftButton) && DraggedItemNumber > 0 &&
                (at - pressAt_).manhattanLength() >= QApplication::startDragDistance()) {
                startSourceDrag();
                return true;
            }
            // The drag pointer over an entry, the usual one below the last.
            if (VariableList->itemAt(at))
                VariableList->viewport()->setCursor(Qt::OpenHandCursor);
            else
                VariableList->viewport()->unsetCursor();
        }
        return false;
    }
    if (watched == Variable1Box || watched == Variable2Box) {
        auto* box = static_cast<QWidget*>(watched);
        const int which = watched == Variable1Box ? 1 : 2;
        switch (event->type()) {
            case QEvent::DragEnter:
            case QEvent::DragMove: {
                // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
                auto* d = static_cast<QDragMoveEvent*>(event);
                const int position = draggedPosition(d->mimeData());
                if (position <= 0)
                    return false;
                DraggedItemNumber = position;
                d->acceptProposedAction();
                // The event gives its place within the box, while followDrag wants it within the
                // window.
                followDrag(box->mapTo(this, d->position().toPoint()));
                return true;
            }
            case QEvent::DragLeave:
                Lbl_Drag->hide();
                return false;
            case QEvent::Drop: {
                auto* d = static_cast<QDropEvent*>(event);
                const int position = draggedPosition(d->mimeData());
                if (position <= 0)
                    return false;
                d->acceptProposedAction();
                // Comes before dropSource, whose message box would otherwise open with the label
                // still hanging in the window.
                endDrag();
                dropSource(which, position);
                return true;
            }
            default:
                return false;
        }
    }
    if (watched == CoefficientBox && event->type() == QEvent::FocusIn) {
        // Kept for CoefficientBox_Change, which goes back to it when an exponent runs out of
        // range.
        entryText_ = CoefficientBox->text();
        // After the click that gave the focus has placed the caret.
        QTimer::singleShot(0, CoefficientBox, [this] { SelectAllText(CoefficientBox); });
        return false;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- the coefficient box ----

double CorrelationWorksheet::boxCoefficient() const {
    // While the box still shows the computed text, the unrounded number behind it is returned:
    // 0.81234 shown as "0.812" reads as 0.81234. Once the text is edited to something else, the
    // text itself counts.
    const QString t = CoefficientBox->text();
    if (!valueText_.isEmpty() && t == valueText_)
        return value_;
    return coefficientBoxNumber(t);
}

void CorrelationWorksheet::setCoefficientText(const QString& text, std::optional<double> value) {
    // The number is recorded before the box changes, because the change handler reads it through
    // boxCoefficient. Without a value the old one is dropped, and the text is what counts.
    if (value) {
        valueText_ = text;
        value_ = *value;
    } else {
        valueText_.clear();
    }
    // setText sends no signal when the text stays the same, so the handler is called directly;
    // otherwise a new number behind an unchanged text would not be passed on.
    if (CoefficientBox->text() == text)
        CoefficientBox_Change();
    else
        CoefficientBox->setText(text);
}

// Runs at each change of the text and ends in one of four ways: a text that is no number is taken
// back, an exponent still being typed waits, a value beyond -1 to 1 is replaced by the bound, and
// anything else is recorded and refreshed.
void CorrelationWorksheet::CoefficientBox_Change() {
    if (SuppressCoefficientChange)
        return;
    const QString text = CoefficientBox->text();
    const bool exponent = text.contains(QLatin1Char('e'), Qt::CaseInsensitive);
    if (ReadTypedNumber(text).state == TypedNumberState::NotNumber) {
        // A number out of range was typed through beginnings that were
        // numbers ("1e309" through "1", "1e3"): back to the entry's own start.
        const QString earlier =
            exponent && CoefficientBox->hasFocus() ? entryText_ : lastBoxText_;
        // The earlier text is written with its number stored: what the box
        // shows is what the table holds.
        const bool changed = earlier != text;
        SuppressCoefficientChange = true;
        CoefficientBox->setText(earlier);
        SuppressCoefficientChange = false;
        MsgBox(TypedNumberRefusal(text.trimmed()), MsgButtons::OK, MsgIcon::Information,
               kTypedNumberRefusalTitle);
        // Needed when the entry's start comes back over something recorded since: with "0.5" at
        // the start and "1" taken on the way to "1e309", the return to "0.5" must be refreshed
        // too. If the text is the last one recorded, nothing is left to do.
        if (changed && earlier != lastBoxText_) {
            lastBoxText_ = earlier;
            mnu_Refresh_Click();
        }
        return;
    }
    const double v = boxCoefficient();
    // An exponent being typed ("1e3" on its way to "1e-3") is bounded when the
    // box is left; until then nothing is stored.
    if ((v < -1.0 || v > 1.0) && exponent && CoefficientBox->hasFocus())
        return;
    if (v < -1.0 || v > 1.0) {
        // Typing 5 gives 1 and -3 gives -1, in the format of what was typed.
        const QString bound = formatNumber(v < 0 ? -1.0 : 1.0, FormatLike(text));
        valueText_.clear();
        // Deliberately not suppressed: the signal runs this method again with the bound, which is
        // in range and so gets recorded and refreshed. That is why this pass just returns.
        CoefficientBox->setText(bound);
        CoefficientBox->setCursorPosition(int(bound.size()));
        return;
    }
    lastBoxText_ = text;
    mnu_Refresh_Click();
}

// Finishes what the change handler let wait: "1e3" becomes 1 here, and "-0" becomes 0. An
// unfinished number, or one already in range, stays as typed.
void CorrelationWorksheet::CoefficientBox_Leave() {
    if (SuppressCoefficientChange)
        return;
    const QString text = CoefficientBox->text();
    const TypedNumber typed = ReadTypedNumber(text);
    if (!typed.isNumber())
        return;
    const double v = typed.value;
    // The bound of an exponent typed out of range; a zero typed with its sign is 0.
    QString shown;
    if (v < -1.0 || v > 1.0)
        shown = formatNumber(v < 0 ? -1.0 : 1.0, FormatLike(text));
    else if (v == 0.0 && text.trimmed().startsWith(QLatin1Char('-')))
        shown = formatNumber(0.0, FormatLike(text));
    else
        return;
    // Cleared first so that the new text is read as it stands. Setting it then runs
    // CoefficientBox_Change, which does the recording.
    valueText_.clear();
    CoefficientBox->setText(shown);
    CoefficientBox->setCursorPosition(int(shown.size()));
}
