/*
 * Builds the calculator window, fills its grid from the tables of one module and carries each cell
 * entry through recalculation to storing or undoing. Construction makes the widgets first and then
 * loads them, with filling_ set so that the load's own writes are not taken for entries. A later
 * entry goes from the grid through SS_Change and cellEntered to free calculation functions, which
 * work on a text copy of the grid that putGrid writes back. Without an accepted change, storing
 * and recounting leave the tables alone. OK stores and closes; Cancel puts back the snapshot taken
 * at loading.
 */
#include "system/ui/InterfaceDataForm.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/ContextHelp.h"
#include "ui/EditCommands.h"
#include "ui/RunExternal.h"
#include "ui/WindowHelpers.h"
#include "worksheets/WorksheetHostOverGroups.h"

namespace {
const QString kCaption = QStringLiteral("Module Gains / Losses Analysis Calculator");
const QString kCrLf = QStringLiteral("\r\n");
const QColor kOddRow(245, 240, 210);
const QColor kEvenRow(255, 250, 230);
const QColor kHeaderRow(240, 220, 160);

// The text can be selected with the mouse for copying but not typed into: these boxes only show
// results.
QLabel* valueBox(QWidget* parent, const QString& name, int width, Qt::Alignment align) {
    auto* box = new QLabel(parent);
    box->setObjectName(name);
    box->setFrameShape(QFrame::Panel);
    box->setFrameShadow(QFrame::Sunken);
    box->setMinimumWidth(width);
    box->setAlignment(align | Qt::AlignVCenter);
    box->setStyleSheet(QStringLiteral("background: white"));
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return box;
}
}  // namespace

InterfaceDataForm::InterfaceDataForm(const InterfaceFormParts& parts,
                                     std::unique_ptr<WorksheetHost> host, QWidget* parent)
    : SubWorksheetDialog(parent), p_(parts), host_(std::move(host)) {
    setObjectName(QStringLiteral("InterfaceDataForm"));
    setHelpPage(this, 282);  // the Help menu's page
    setWindowTitle(kCaption);
    buildWindow();
    Form_Load();
}

// The application and the clipboard outlive this window, and taking the controls down can still
// move the focus. Their signals are cut first, because the connected lambdas use the grid and the
// menu actions.
InterfaceDataForm::~InterfaceDataForm() {
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(QApplication::clipboard(), nullptr, this, nullptr);
    DetachControlsBeforeDestruction(this);
}

void InterfaceDataForm::buildWindow() {
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));
    buildMenus(bar);
    auto* outer = new QVBoxLayout(this);
    outer->setMenuBar(bar);
    outer->setSpacing(6);

    pnlHeader = new QWidget(this);
    pnlHeader->setObjectName(QStringLiteral("pnlHeader"));
    auto* header = new QHBoxLayout(pnlHeader);
    header->setContentsMargins(0, 0, 0, 0);
    // The toolbar stays empty here; BuildToolbar fills it during Form_Load, so it has to exist by
    // then.
    tb = new QToolBar(pnlHeader);
    tb->setObjectName(QStringLiteral("tb"));
    header->addWidget(tb);
    outer->addWidget(pnlHeader);

    SS = new SpreadGrid(this);
    SS->setObjectName(QStringLiteral("SS"));
    SS->setMaxCols(kInterfaceColumns);
    SS->setMaxRows(kInterfaceGridRows);
    // Grid row r + 1 is interface r: row numbers would mislead.
    SS->verticalHeader()->hide();
    // Grid columns count from 1, so entry 0 is only a filler.
    const int widths[] = {0, 230, 92, 92, 100, 92, 110};
    for (int c = 1; c <= kInterfaceColumns; ++c)
        SS->setColWidth(c, widths[c]);
    for (int c = 2; c <= kInterfaceColumns; ++c)
        SS->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    SS->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: rgb(%1, %2, %3); color: black;"
                       " border: 1px solid rgb(160, 160, 160); padding: 2px }")
            .arg(kHeaderRow.red())
            .arg(kHeaderRow.green())
            .arg(kHeaderRow.blue()));
    // Two text lines high, since several captions hold a line break.
    SS->horizontalHeader()->setMinimumHeight(2 * fontMetrics().height() + 8);
    SS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Shown at all times, so that the fixed width worked out below, which includes the bar, fits
    // however many rows are visible.
    SS->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The widths set above add up to 716. Both frame edges, the scroll bar and 2 spare are added,
    // so that all the columns fit without the horizontal bar, which is switched off.
    int width = 2 * SS->frameWidth() + SS->verticalScrollBar()->sizeHint().width() + 2;
    for (int c = 1; c <= kInterfaceColumns; ++c)
        width += SS->ColWidth(c);
    SS->setFixedWidth(width);
    SS->setMinimumHeight(SS->horizontalHeader()->minimumHeight() + 16 * SS->RowHeight(1));
    SS->setArrowsExitEditMode(true);
    SS->installEventFilter(this);
    connect(SS, &SpreadGrid::cellEdited, this, [this](int r, int c) { SS_Change(r, c); });
    // QTableWidget counts rows and columns from 0, the SpreadGrid calls from 1. So pr == 0 is the
    // module input row, and a move to r = 2 reads the text of grid row 3. Each move also takes
    // back the caret mode that a double click may have set.
    connect(SS, &QTableWidget::currentCellChanged, this, [this](int r, int c, int pr, int) {
        SS->setArrowsExitEditMode(true);
        if (pr == 0 && !filling_ && !closing_) {
            // Leaving the module input row shows it again.
            ShowModuleInputRow();
        }
        // A negative row means that no cell is current, so there is no text to remember.
        if (r < 0)
            return;
        // Kept from before the typing starts: cellEntered hands it to EnterInterfaceCell along
        // with the new entry.
        cellTextOnEntry_ = SS->cellText(r + 1, c + 1);
        updateRowItems(r + 1);
    });
    // A double click edits inside the cell: the arrows move the caret.
    connect(SS, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { SS->setArrowsExitEditMode(false); });
    // The Edit items depend on which widget has the focus, so they are worked out again on each
    // change. When the focus comes into the grid or a child of it, such as a cell editor, the
    // remembered text is read again too.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (closing_)
            return;
        if (now && (now == SS || SS->isAncestorOf(now)))
            cellTextOnEntry_ = SS->cellText(SS->ActiveRow(), SS->ActiveCol());
        mnu_Edit_Click();
    });
    // A disabled action does not answer its shortcut, so the items must be right even while the
    // menu stays closed.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { mnu_Edit_Click(); });
    outer->addWidget(SS, 1, Qt::AlignHCenter);

    auto* panels = new QGridLayout;
    panels->setHorizontalSpacing(4);
    panels->setVerticalSpacing(4);
    // The index serves both as the number in the object name and as the slot in pnl_Label, so it
    // must lie from 0 to 5.
    const auto label = [this](int i, const char* caption) {
        QLabel* l =
            LabelPanel(this, QStringLiteral("pnl_Label(%1)").arg(i), QString::fromLatin1(caption));
        l->setAlignment(Qt::AlignCenter);
        pnl_Label[std::size_t(i)] = l;
        return l;
    };
    panels->addWidget(label(0, "# Interfaces"), 0, 0);
    panels->addWidget(label(1, "Gain/Loss"), 0, 1, 1, 4);
    panels->addWidget(label(2, "Input"), 0, 5);
    SignalInBox = valueBox(this, QStringLiteral("SignalInBox"), 110, Qt::AlignRight);
    SignalInUnitsBox = valueBox(this, QStringLiteral("SignalInUnitsBox"), 90, Qt::AlignLeft);
    panels->addWidget(SignalInBox, 0, 6);
    panels->addWidget(SignalInUnitsBox, 0, 7);
    NumberInterfacesBox =
        valueBox(this, QStringLiteral("NumberInterfacesBox"), 80, Qt::AlignCenter);
    panels->addWidget(NumberInterfacesBox, 1, 0);
    panels->addWidget(label(4, "dB"), 1, 1);
    InterfaceLoss_dBBox = valueBox(this, QStringLiteral("InterfaceLoss_dBBox"), 90, Qt::AlignRight);
    panels->addWidget(InterfaceLoss_dBBox, 1, 2);
    panels->addWidget(label(5, "%"), 1, 3);
    InterfaceLoss_PctBox =
        valueBox(this, QStringLiteral("InterfaceLoss_PctBox"), 90, Qt::AlignRight);
    panels->addWidget(InterfaceLoss_PctBox, 1, 4);
    panels->addWidget(label(3, "Output"), 1, 5);
    SignalOutBox = valueBox(this, QStringLiteral("SignalOutBox"), 110, Qt::AlignRight);
    SignalOutUnitsBox = valueBox(this, QStringLiteral("SignalOutUnitsBox"), 90, Qt::AlignLeft);
    panels->addWidget(SignalOutBox, 1, 6);
    panels->addWidget(SignalOutUnitsBox, 1, 7);
    panels->setColumnStretch(6, 1);
    outer->addLayout(panels);
}

// ---- loading ----

void InterfaceDataForm::Form_Load() {
    // Stays set until the end of the load. The cell writes and the move of the active cell below
    // would otherwise run the handlers meant for the user's actions.
    filling_ = true;
    BuildToolbar();
    // Read before any entry can set the flag, so that Cancel can put back the value it had at
    // opening.
    analysisChangedAtLoad_ = p_.analysisChanged;
    // A copy: the window stays with this module even if the session's current module changes while
    // it is open.
    m_ = p_.currentModule;
    p_.userEdited = false;
    SS->setColHeaderText(1, QStringLiteral("Description"));
    SS->setColHeaderText(2, QStringLiteral("dB") + kCrLf + QStringLiteral("Gain/Loss"));
    SS->setColHeaderText(3, QStringLiteral("%") + kCrLf + QStringLiteral("Gain/Loss"));
    SS->setColHeaderText(4, QStringLiteral("Gain/Loss") + kCrLf + QStringLiteral("Multiplier"));
    SS->setColHeaderText(5, QStringLiteral("Fixed") + kCrLf + QStringLiteral("Increment"));
    SS->setColHeaderText(6, QStringLiteral("Signal Level"));
    setRowColours();
    putGrid(InterfaceGridFromTables(p_.tables, m_));
    // The units of a module's input are the output units of the module before it: for m_ = 3 they
    // come from entry 2. Module 0 has none before it, so both input boxes stay empty.
    if (m_ > 0 && m_ <= 13) {
        SignalInBox->setText(InterfaceModuleInputText(p_.tables.system, m_));
        SignalInUnitsBox->setText(p_.tables.system[m_ - 1].ModuleOutputUnits);
    }
    if (m_ >= 0 && m_ <= 13) {
        SignalOutUnitsBox->setText(p_.tables.system[m_].ModuleOutputUnits);
        SignalOutBox->setText(
            formatNumber(p_.tables.system.SystemModuleTable.ModuleOutputValue[std::size_t(m_)],
                         p_.tables.system[m_].ModuleOutputValueFormat));
        // At loading the totals come from the tables as stored; they are computed from the grid
        // only at a recount or a store.
        InterfaceLoss_dBBox->setText(
            InterfaceTotalText(p_.tables.interfaces.InterfaceTotalLossDb[m_], true));
        InterfaceLoss_PctBox->setText(
            InterfaceTotalText(p_.tables.interfaces.InterfaceTotalLossPct[m_], true));
        totals_.dbText = InterfaceLoss_dBBox->text();
        totals_.pctText = InterfaceLoss_PctBox->text();
        // A count of 0 leaves the box empty at loading; a count of 4 shows as " 4".
        NumberInterfacesBox->setText(
            p_.tables.interfaces.InterfaceCount[m_] == 0
                ? QString()
                : QStringLiteral(" %1").arg(p_.tables.interfaces.InterfaceCount[m_]));
    }
    // SetActiveCell takes the column first, cellText the row first: both lines mean column 1 of
    // row 2, the first interface's description.
    SS->SetActiveCell(1, 2);
    cellTextOnEntry_ = SS->cellText(2, 1);
    SS->setChangeMade(false);
    // Must be taken before the first entry, because RecountInterfaces already writes the interface
    // count to the tables during editing.
    snapshot_ = TakeInterfaceSnapshot(p_.tables, m_);
    p_.listFormsOpen[0] = -1;
    mnu_Edit_Click();
    updateRowItems(2);
    host_->setUpDialog(this);
    filling_ = false;
}

// Also called after rows are inserted or deleted, so that the colours alternate by position again.
void InterfaceDataForm::setRowColours() {
    SS->SetOddEvenRowColor(kOddRow, Qt::black, kEvenRow, Qt::black);
}

// ---- grid texts ----

InterfaceGrid InterfaceDataForm::gridTexts() const {
    // The result is a separate copy: the calculations change it freely, and the window shows
    // nothing of that until putGrid.
    InterfaceGrid g;
    for (int r = 1; r <= kInterfaceGridRows; ++r)
        for (int c = 1; c <= kInterfaceColumns; ++c)
            g.at(r, c) = SS->cellText(r, c);
    return g;
}

// Writes only the cells whose text differs. The earlier value of filling_ is put back instead of
// false, because Form_Load calls this with the flag already set and still needs it afterwards.
void InterfaceDataForm::putGrid(const InterfaceGrid& g) {
    const bool was = filling_;
    filling_ = true;
    for (int r = 1; r <= kInterfaceGridRows; ++r)
        for (int c = 1; c <= kInterfaceColumns; ++c)
            if (SS->cellText(r, c) != g.at(r, c))
                SS->setCellText(r, c, g.at(r, c));
    filling_ = was;
}

// The leading :: picks the free function of the same name, which works on the copy; the bare name
// would find this member.
void InterfaceDataForm::ShowModuleInputRow() {
    InterfaceGrid g = gridTexts();
    ::ShowModuleInputRow(g, p_.tables.system, m_);
    putGrid(g);
}

void InterfaceDataForm::showTotals(const InterfaceTotals& totals) {
    totals_ = totals;
    InterfaceLoss_dBBox->setText(totals.dbText);
    InterfaceLoss_PctBox->setText(totals.pctText);
}

// The module input row is refreshed in the copy before the recount, since the signal levels are
// chained from it. The grid, the count, the output and the totals are then shown from that one
// result.
void InterfaceDataForm::RecountInterfaces() {
    InterfaceGrid g = gridTexts();
    ::ShowModuleInputRow(g, p_.tables.system, m_);
    const InterfaceRecount r = ::RecountInterfaces(g);
    putGrid(g);
    // A recount after no entry (a refused one, a command that changed no
    // cell) writes nothing.
    if (changed_ && m_ >= 0 && m_ <= 13)
        p_.tables.interfaces.InterfaceCount[m_] = qint16(r.count);
    NumberInterfacesBox->setText(QStringLiteral(" %1").arg(r.count));
    // StoreInterfaceData later passes on the text of this box as the module's output, so it is
    // more than display.
    SignalOutBox->setText(r.output);
    showTotals(r.totals);
}

void InterfaceDataForm::StoreInterfaceData() {
    // Has to come before the test of changed_, which an entry still open in a cell can set.
    SS->endEdit();
    // Nothing entered: the tables keep what they hold. The grid shows it
    // rounded, and stored again it would be the rounded values.
    if (!changed_)
        return;
    const InterfaceGrid g = gridTexts();
    // Computed from the same texts that are stored next, so the totals and the rows agree.
    const InterfaceTotals t = ComputeTotalGainLoss(g);
    showTotals(t);
    ::StoreInterfaceData(p_.tables, m_, g, t, SignalOutBox->text());
}

// ---- editing ----

void InterfaceDataForm::markChanged() {
    // changed_ belongs to this window and decides whether to store and whether Cancel asks. The
    // other two are references to values shared with other windows, which see them at once.
    changed_ = true;
    p_.userEdited = true;
    p_.analysisChanged = true;
}

// Writes made by putGrid and anything reported while the window closes are not entries by the
// user.
void InterfaceDataForm::SS_Change(int row, int column) {
    if (filling_ || closing_)
        return;
    // Leaving a cell without typing is no entry.
    if (SS->announcingEdit() && !SS->editTyped())
        return;
    cellEntered(row, column);
}

// The entry is worked out on a copy, and the grid shows the outcome before any message appears. A
// refused entry changes neither changed_ nor the session flags.
void InterfaceDataForm::cellEntered(int row, int column) {
    InterfaceGrid g = gridTexts();
    const InterfaceEntry e =
        EnterInterfaceCell(g, p_.tables.system, m_, row, column, cellTextOnEntry_);
    putGrid(g);
    if (e.refusal) {
        if (SS->announcingEdit())
            SS->rejectEdit();
        MsgBox(e.refusal->text, MsgButtons::OK, e.refusal->icon, e.refusal->title);
    }
    // Marked before the recount, which writes the interface count to the tables only once changed_
    // is set.
    if (e.accepted)
        markChanged();
    // Only columns 2 to 5 of the interface rows feed the chain of levels. An entry in the
    // description, column 1, leaves the results as they are.
    if (row >= 2 && column >= 2 && column <= 5)
        RecountInterfaces();
    // A second entry in the same cell brings no change of current cell, so the text it is compared
    // with is renewed here.
    cellTextOnEntry_ = SS->cellText(row, column);
}

// Takes a plain Del only while no cell is being edited; in an editor the key keeps its usual
// meaning. With Shift held it is left to the Delete Row shortcut.
bool InterfaceDataForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SS && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier &&
            !SS->activeLineEditor()) {
            mnu_Edit_Action_Click(3);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---- OK and Cancel ----

void InterfaceDataForm::mnu_Exit_Click(int index) {
    if (index == 0)
        cmdOK();
    else
        cmdCancel();
}

void InterfaceDataForm::cmdOK() {
    // The open edit has to end before closing_ is set: SS_Change ignores whatever arrives after
    // that, and the last entry would be lost.
    SS->endEdit();
    closing_ = true;
    StoreInterfaceData();
    p_.listFormsOpen[0] = 0;
    if (changed_)
        p_.analysisChanged = true;
    closeWindow(QDialog::Accepted);
}

void InterfaceDataForm::cmdCancel() {
    SS->endEdit();
    // Cleared on each attempt, so that an earlier decision to stay does not count for this one.
    closeCancelled_ = false;
    if (changed_) {
        const MsgAnswer a =
            MsgBox(QStringLiteral("Do you want to retain gain/loss changes?"),
                   MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Changes Made"));
        if (a == MsgAnswer::Yes) {
            cmdOK();
            return;
        }
        // Anything but Yes or No keeps the window open with its entries; keptOpen reports this
        // through closeCancelled_.
        if (a != MsgAnswer::No) {
            closeCancelled_ = true;
            return;
        }
    }
    closing_ = true;
    // Also undoes what Print, Preview and the recounts wrote to the tables since loading.
    RestoreInterfaceSnapshot(p_.tables, m_, snapshot_);
    // If the analysis already counted as changed at opening, it still does after Cancel.
    p_.analysisChanged = analysisChangedAtLoad_;
    p_.listFormsOpen[0] = 0;
    closeWindow(QDialog::Rejected);
}

void InterfaceDataForm::closeWindow(int result) {
    // Set before done(), as closingItself returns it and the focus and grid handlers test it while
    // the window goes down.
    closing_ = true;
    UnloadRunExternal();
    done(result);
}

InterfaceFormParts InterfaceDataForm::partsOf(const MainScreenGroups& groups) {
    // The values follow the member order of InterfaceFormParts. UserEdited and AnalysisChanged are
    // both bool references, so swapping them would still compile. The references point into
    // groups, which must outlive the window.
    Session& s = groups.session;
    return {InterfaceTables::of(groups.analysis),
            s.CurrentModule,
            s.UserEdited,
            s.AnalysisChanged,
            s.ListFormsOpen,
            s.ReportKind};
}

void ShowInterfaceDataForm(const MainScreenGroups& groups, QWidget* owner) {
    InterfaceDataForm w(InterfaceDataForm::partsOf(groups), worksheetHostOver(groups), owner);
    w.exec();
}
