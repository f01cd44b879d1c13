/*
 * Runs the modal grid in which computation error sources are entered and combined into one total.
 * Loading takes a snapshot of the slot, fills the grid from a recomputed copy and shows the total.
 * Later calculations read the cells, going back to the full-precision value when a cell still has
 * the text it was given. OK writes the grid to the tables and hands a result row to the receiver;
 * Cancel puts the snapshot back. Two flags steer this: loading_ keeps the opening from storing or
 * warning, and closing_ tells the close handler that the decision is made.
 */
#include "worksheets/computation/DataReductionWorksheet.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>
#include <utility>

#include "core/CombinedUncertainty.h"
#include "core/ComputedTotalRow.h"
#include "core/MainScreenLogic.h"
#include "core/ModuleTables.h"
#include "document/MainTableComputations.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/ContextHelp.h"
#include "ui/EntryHelpers.h"
#include "ui/FrontWindows.h"
#include "ui/ProcedureStepColumn.h"
#include "ui/RunExternal.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetServices.h"
#include "ui/WorksheetToolbar.h"

using namespace computation;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kFixedFormat = QStringLiteral("#,##0.000");
const QString kRowFormat = QStringLiteral("#,##0.0000");

// Slots run from 1 to kMainSlot; any other number, 0 included, is taken as the main slot, so the
// result can index the tables.
int validSlot(int m) {
    return m >= 1 && m <= kMainSlot ? m : kMainSlot;
}

}  // namespace

// The widgets have to exist before Form_Load fills them. Loading is finished when the constructor
// returns, so the receivers, set afterwards, are not there yet during it.
DataReductionWorksheet::DataReductionWorksheet(const DataReductionWorksheetParts& parts,
                                               const Services& services, QWidget* parent,
                                               std::function<void()> repaintOpener)
    : QDialog(parent), p_(parts), services_(services), repaintOpener_(std::move(repaintOpener)) {
    setHelpPage(this, 147);
    setObjectName(Screen::DataReductionWorksheet);
    setModal(true);
    buildWindow();
    Form_Load();
}

DataReductionWorksheet::~DataReductionWorksheet() = default;


// Sets up the widgets and their signal connections without reading the analysis. The menus are
// built before the focus handler is connected, since the handler indexes mnu_Edit.
void DataReductionWorksheet::buildWindow() {
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(4);
    outer->setContentsMargins(6, 0, 6, 6);
    tb = new QToolBar(this);
    tb->setObjectName(QStringLiteral("tb"));
    outer->addWidget(tb);

    auto* body = new QHBoxLayout;
    body->setSpacing(8);
    body->addWidget(buildStepColumn());

    auto* right = new QVBoxLayout;
    SS = new SpreadGrid(this);
    SS->setObjectName(QStringLiteral("SS"));
    SS->setMaxRows(kRows);
    SS->setMaxCols(6);
    const int widths[] = {0, 250, 115, 100, 90, 115, 115};
    for (int c = 1; c <= 6; ++c)
        SS->setColWidth(c, widths[c]);
    SS->horizontalHeader()->setMinimumHeight(38);
    SS->SetOddEvenRowColor(QColor(240, 240, 240), Qt::black, Qt::white, Qt::black);
    SS->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: rgb(225, 220, 190); }"));
    for (int c = 2; c <= 6; ++c)
        SS->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    SS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SS->setSelectionMode(QAbstractItemView::ContiguousSelection);
    // The horizontal scroll bar is off, so the grid must be wide enough for its columns: 785 for
    // the six, plus the row header, the frame, the vertical scroll bar and 4 spare.
    int gridWidth = SS->verticalHeader()->sizeHint().width() + 2 * SS->frameWidth() +
                    SS->verticalScrollBar()->sizeHint().width() + 4;
    for (int c = 1; c <= 6; ++c)
        gridWidth += widths[c];
    SS->setMinimumWidth(gridWidth);
    for (int r = 1; r <= kRows; ++r)
        SS->setRowHeight(r, 22);
    connect(SS, &SpreadGrid::cellEdited, this, [this](int r, int c) { SS_Change(r, c); });
    // A double-click edits inside the cell: the arrows move within its text.
    connect(SS, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { SS->setArrowsExitEditMode(false); });
    // QTableWidget reports rows and columns from 0 while the grid's own calls count from 1, hence
    // the added 1 here and in the next handler.
    connect(SS, &QTableWidget::cellClicked, this, [this](int r, int) {
        currentGridRow_ = r + 1;
        ShowRowSteps(currentGridRow_);
    });
    connect(SS, &QTableWidget::currentCellChanged, this,
            [this](int r, int c, int, int) {
                // The text of the newly current cell is kept as it was on arrival; with no current
                // cell Qt reports -1 and the text is empty.
                focusCellText_ = r >= 0 && c >= 0 ? SS->cellText(r + 1, c + 1) : QString();
                cellLeft(r + 1);
            });
    right->addWidget(SS, 1);

    auto* result = new QHBoxLayout;
    result->addStretch(1);
    pnl_UncertaintyLabel = new QLabel(QStringLiteral("Total Computation Uncertainty"), this);
    pnl_UncertaintyLabel->setObjectName(QStringLiteral("pnl_UncertaintyLabel"));
    pnl_UncertaintyLabel->setStyleSheet(QStringLiteral("font-weight: bold"));
    result->addWidget(pnl_UncertaintyLabel);
    DataReductionSigmaPanel = new QLabel(this);
    DataReductionSigmaPanel->setObjectName(QStringLiteral("DataReductionSigmaPanel"));
    DataReductionSigmaPanel->setFrameShape(QFrame::Panel);
    DataReductionSigmaPanel->setFrameShadow(QFrame::Sunken);
    DataReductionSigmaPanel->setMinimumWidth(130);
    DataReductionSigmaPanel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DataReductionSigmaPanel->setStyleSheet(QStringLiteral("background: white; font-weight: bold"));
    result->addWidget(DataReductionSigmaPanel);
    DataReductionUnitsPanel = new QLabel(this);
    DataReductionUnitsPanel->setObjectName(QStringLiteral("DataReductionUnitsPanel"));
    DataReductionUnitsPanel->setMinimumWidth(120);
    result->addWidget(DataReductionUnitsPanel);
    right->addLayout(result);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);
    buildMenus();
    // The qt application's focus decides Insert Row and Delete Row.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // Focus that leaves for another window, or for none, changes nothing, so the menu items
        // keep their state while a message box is up.
        if (!now || now->window() != this)
            return;
        // A cell being edited has its editor focused, a child of the grid, so descendants count as
        // the grid too.
        const bool grid = now == SS || SS->isAncestorOf(now);
        for (int i : {7, 8})
            mnu_Edit[std::size_t(i)]->setEnabled(grid);
        if (grid)
            for (int i : {1, 2, 3, 4, 5})
                mnu_Edit[std::size_t(i)]->setEnabled(true);
    });
    resize(gridWidth + pnl_Procedure->width() + 30, 720);
}

// ---- loading ----

void DataReductionWorksheet::Form_Load() {
    // While this is set, ComputeTotalUncertainty shows the total but neither writes the row count
    // nor warns about correlations.
    loading_ = true;
    // Kept because closing a module's worksheet returns to this screen, while closing the main
    // slot's goes to the main screen.
    openerScreen_ = p_.currentScreen;
    m_ = validSlot(p_.currentModule);
    const int m = m_;
    BuildToolbar();
    const bool main = m == kMainSlot;
    mnu_View->setVisible(!main);
    mnu_Pareto->setVisible(main);

    const auto heading = [](const char* a, const char* b) {
        return QString::fromUtf8(a) + kCrLf + QString::fromUtf8(b);
    };
    SS->setColHeaderText(1, heading("Error Source", "Description"));
    SS->setColHeaderText(2, heading("Typical Value", "(Optional)"));
    SS->setColHeaderText(3, heading("Approx.", "No. Calcs"));
    SS->setColHeaderText(4, heading("Decimal", "Digits"));
    SS->setColHeaderText(5, heading("Sensitivity", "Coefficient"));
    SS->setColHeaderText(6, heading("Computation", "Uncertainty"));

    // The slot as it stands, for Cancel: before the opening recomputes it.
    snap_.rowCount = p_.computation.ComputationRowCount[std::size_t(m)];
    for (int r = 1; r <= kRows; ++r) {
        const std::size_t k = std::size_t(r);
        snap_.description[k] = p_.descriptions.at(m, r);
        snap_.typical[k] = p_.computation.ComputationTypicalValue.at(m, r);
        snap_.typicalFormat[k] = p_.computation.ComputationTypicalValueFormat.at(m, r);
        snap_.calcs[k] = p_.computation.ComputationCalcCount.at(m, r);
        snap_.calcFormat[k] = p_.computation.ComputationCalcCountFormat.at(m, r);
        snap_.digits[k] = p_.computation.ComputationDecimalDigits.at(m, r);
        snap_.coefficient[k] = p_.computation.ComputationCoefficient.at(m, r);
        snap_.coefficientFormat[k] = p_.computation.ComputationCoefficientFormat.at(m, r);
        snap_.uncertainty[k] = p_.computation.ComputationUncertainty.at(m, r);
        snap_.uncertaintyFormat[k] = p_.computation.ComputationUncertaintyFormat.at(m, r);
    }
    snap_.total = p_.computation.ComputationTotalUncertainty[std::size_t(m)];
    snap_.totalFormat = p_.computation.ComputationTotalFormat[std::size_t(m)];
    snap_.units = p_.system[std::size_t(m)].ModuleUncertaintyUnits;
    snap_.notesSelected = p_.notesSelected;
    // These tables are kept whole, whereas the samples are kept for this slot alone and only if
    // their tables reach it. restoreSlot makes the same test.
    snap_.correlations = p_.computation.ComputationCorrelations;
    snap_.counts = p_.computation.ComputationPairCounts;
    snap_.compensating = p_.computation.ComputationPairCompensating;
    if (std::size_t(m) < p_.computation.ComputationPairSamplesX.size()) {
        snap_.samplesX = p_.computation.ComputationPairSamplesX[std::size_t(m)];
        snap_.samplesY = p_.computation.ComputationPairSamplesY[std::size_t(m)];
    }

    // Every filled row recomputed for the grid; the tables take what is shown
    // only when the user stores it.
    ComputationError computed = p_.computation;
    RecomputeComputationRows(computed, p_.descriptions, m);
    for (int r = 1; r <= kRows; ++r)
        showRow(computed, r);
    DataReductionUnitsPanel->setText(slotUncertaintyUnits(p_.system, p_.records.SUParameter, m));
    ComputeTotalUncertainty();
    // Cleared after the grid is filled, as OK reads ChangeMade and gridEdited_ to decide whether
    // the analysis changed, and Cancel reads worksheetChanged_ to decide whether to ask.
    SS->setChangeMade(false);
    mnu_Edit[7]->setEnabled(false);
    mnu_Edit[8]->setEnabled(false);
    worksheetChanged_ = false;
    gridEdited_ = false;
    currentGridRow_ = 1;
    SS->SetActiveCell(1, 1);
    focusCellText_ = SS->cellText(1, 1);
    showNotesState();
    setWindowTitle(kDataReductionCaption + QStringLiteral("Error Source 1"));
    loading_ = false;
    ShowRowSteps(1);
}

// Fills row r from the tables passed in, which while loading are the recomputed copy, and notes
// for each number the value, format and text shown. cellValue and cellFormat rely on those notes.
void DataReductionWorksheet::showRow(const ComputationError& tables, int r) {
    const int m = m_;
    SS->setCellText(r, 1, p_.descriptions.at(m, r));
    const auto stored = [&](int c, double v, const QString& format) {
        Shown& s = shown_[std::size_t(r)][std::size_t(c)];
        s.value = v;
        s.format = format;
        s.text = storedValueText(v, format);
        SS->setCellText(r, c, s.text);
    };
    stored(2, tables.ComputationTypicalValue.at(m, r),
           tables.ComputationTypicalValueFormat.at(m, r));
    stored(3, tables.ComputationCalcCount.at(m, r),
           tables.ComputationCalcCountFormat.at(m, r));
    const qint16 d = tables.ComputationDecimalDigits.at(m, r);
    putValue(r, 4, d, QStringLiteral("0"));
    stored(5, tables.ComputationCoefficient.at(m, r),
           tables.ComputationCoefficientFormat.at(m, r));
    const RowUncertainty row = rowUncertainty(tables.ComputationCalcCount.at(m, r), d,
                                              tables.ComputationCoefficient.at(m, r));
    rowUnit_[std::size_t(r)] = row.perUnit;
    const double u = tables.ComputationUncertainty.at(m, r);
    // A typed uncertainty is flagged so that ComputeRowUncertainty does not replace it as long as
    // keepsTypedUncertainty agrees.
    const bool typed = keepsTypedUncertainty(tables.ComputationCalcCount.at(m, r), u);
    typedU_[std::size_t(r)] = typed;
    // A typed uncertainty shows as typed; a computed one, stored in an older
    // format, with its two significant digits.
    const QString& format = tables.ComputationUncertaintyFormat.at(m, r);
    putValue(r, 6, u, typed ? format : UncertaintyFormat(u, format));
}

// A zero is shown as a blank cell but is still noted as shown, so cellFormat returns its format
// for the untouched blank.
void DataReductionWorksheet::putValue(int r, int c, double value, const QString& format) {
    Shown& s = shown_[std::size_t(r)][std::size_t(c)];
    s.value = value;
    s.format = format;
    s.text = value == 0.0 ? QString() : formatNumber(value, format);
    SS->setCellText(r, c, s.text);
}

double DataReductionWorksheet::cellValue(int r, int c) const {
    const QString t = SS->cellText(r, c);
    const Shown& s = shown_[std::size_t(r)][std::size_t(c)];
    if (!t.isEmpty() && t == s.text)
        return s.value;
    return ControlNumber(t);
}

QString DataReductionWorksheet::cellFormat(int r, int c) const {
    const QString t = SS->cellText(r, c);
    // A cell as it was shown, blank or not, keeps the format it came with.
    const Shown& s = shown_[std::size_t(r)][std::size_t(c)];
    if (t == s.text && !s.format.isEmpty())
        return s.format;
    if (t.trimmed().isEmpty())
        return QStringLiteral("#,##0");
    return DecimalFormatQuiet(ControlDecimalPlaces(t));
}

double DataReductionWorksheet::RowUnitUncertainty(int row) const {
    return row >= 0 && row <= kRows ? rowUnit_[std::size_t(row)] : 0.0;
}

// ---- the row and the total ----

void DataReductionWorksheet::ComputeRowUncertainty(int row) {
    // Works out column 6 from the calculation count, digits and coefficient in columns 3 to 5,
    // read through cellValue. A row number outside the grid is ignored.
    if (row < 1 || row > kRows)
        return;
    const std::size_t k = std::size_t(row);
    const double N = cellValue(row, 3);
    const RowUncertainty r = rowUncertainty(N, cellValue(row, 4), cellValue(row, 5));
    // Updated before the typed case returns, so the per-unit figure follows the inputs even when
    // the typed uncertainty stays.
    rowUnit_[k] = r.perUnit;
    if (typedU_[k] && keepsTypedUncertainty(N, cellValue(row, 6)))
        return;
    // From here the row counts as computed, and later calculations overwrite column 6 unless the
    // row is flagged as typed again.
    typedU_[k] = false;
    putValue(row, 6, r.u, r.format);
    SS->setRow(row);
    SS->setCol(6);
}

// Finds the last row with text in any column, or 0 for an empty grid. A description alone counts,
// so uncertainties down to row 5 and a description in row 7 give 7.
int DataReductionWorksheet::enteredRowCount() const {
    for (int r = kRows; r >= 1; --r)
        for (int c = 1; c <= 6; ++c)
            if (!SS->cellText(r, c).trimmed().isEmpty())
                return r;
    return 0;
}

// Combines the uncertainties of column 6 and leaves the result in total_, which cmdOK and
// StoreGridRows read afterwards.
void DataReductionWorksheet::ComputeTotalUncertainty() {
    // Remembered so that the warning appears when the total turns invalid and not again at each
    // calculation while it stays so.
    const bool wasInvalid = total_.invalid;
    const int n = LastFilledRow(SS, 6);
    RowValues u{};
    for (int i = 1; i <= n; ++i)
        u[std::size_t(i)] = cellValue(i, 6);
    total_ = combineRows(p_.computation, m_, u, n);
    // Rows after the last uncertainty keep their entries; the opening only
    // shows the total.
    if (!loading_)
        p_.computation.ComputationRowCount[std::size_t(m_)] = qint16(enteredRowCount());
    if (total_.invalid) {
        DataReductionSigmaPanel->setText(kNotComputedText);
        DataReductionSigmaPanel->setToolTip(kInvalidCorrelationTitle);
        if (!wasInvalid && !loading_)
            MsgBox(kComputationInvalidText, MsgButtons::OK, MsgIcon::Exclamation,
                   kInvalidCorrelationTitle);
        return;
    }
    DataReductionSigmaPanel->setText(total_.text);
    DataReductionSigmaPanel->setToolTip(QString());
}

// Writes the grid to the slot's tables. It covers all rows up to kRows, so that rows emptied by
// the user overwrite what the tables held.
void DataReductionWorksheet::StoreGridRows() {
    const int m = m_;
    for (int r = 1; r <= kRows; ++r) {
        p_.descriptions.at(m, r) = SS->cellText(r, 1);
        p_.computation.ComputationTypicalValue.at(m, r) = cellValue(r, 2);
        p_.computation.ComputationTypicalValueFormat.at(m, r) = cellFormat(r, 2);
        p_.computation.ComputationCalcCount.at(m, r) = cellValue(r, 3);
        p_.computation.ComputationCalcCountFormat.at(m, r) = cellFormat(r, 3);
        p_.computation.ComputationDecimalDigits.at(m, r) = storedDigits(cellValue(r, 4));
        p_.computation.ComputationCoefficient.at(m, r) = cellValue(r, 5);
        p_.computation.ComputationCoefficientFormat.at(m, r) = cellFormat(r, 5);
        p_.computation.ComputationUncertainty.at(m, r) = cellValue(r, 6);
        p_.computation.ComputationUncertaintyFormat.at(m, r) = cellFormat(r, 6);
    }
    // The total from the rows as they stand, not from the panel's text.
    ComputeTotalUncertainty();
    p_.computation.ComputationTotalUncertainty[std::size_t(m)] = total_.value;
    p_.computation.ComputationTotalFormat[std::size_t(m)] = storedTotalFormat(total_);
}

// ---- OK and Cancel ----

void DataReductionWorksheet::mnu_Exit_Click(int index) {
    if (index == 1)
        cmdOK();
    else
        cmdCancel();
}

// Accepts the grid and delivers the total, unless the total is invalid; then it explains, stores
// no row and leaves the dialog open with closing_ still false.
void DataReductionWorksheet::cmdOK() {
    // Ends an open cell edit first, so that its text is part of the total and of the stored rows.
    SS->endEdit();
    ComputeTotalUncertainty();
    if (total_.invalid) {
        MsgBox(kComputationInvalidText, MsgButtons::OK, MsgIcon::Exclamation,
               kInvalidCorrelationTitle);
        return;
    }
    // Set before events are processed below, so a close request arriving meanwhile is accepted
    // without a question.
    closing_ = true;
    const bool main = m_ == kMainSlot;
    if (!main)
        p_.notesSelected = snap_.notesSelected;
    StoreGridRows();
    ui().processEvents();
    p_.worksheetUpdated = true;
    const int source = p_.currentErrorSource;
    if (main && source >= 0 && source <= 11) {
        if (p_.records.SUParameter.ToleranceUnitFactor == 0.0)
            p_.records.SUParameter.ToleranceUnitFactor = 1.0;
        CountUsedEntries(p_.system);
    }
    // The row is built from the total worked out here.
    std::optional<SourceRowResult> row =
        ComputedTotalAsRow(p_.mainTable, m_, source, total_.value);
    // The decimals the total panel shows, not those its format could.
    if (row)
        row->stdUncertaintyFormat = FormatLike(total_.text);
    // An OK without edits leaves analysisChanged as it was.
    if (SS->ChangeMade() || gridEdited_)
        p_.analysisChanged = true;
    p_.correlationPairIndex = {1, 2};
    // Emptying receiver_ in the same step as taking it means the row is delivered at most once. If
    // no row was made, the dialog still closes as accepted.
    if (row) {
        ui().processEvents();
        if (main && row->stdUncertainty > 0.0) {
            // The list is lengthened if needed so that place 6 exists. Nothing is marked for a
            // total of zero.
            if (p_.processStepDone.size() < 10)
                p_.processStepDone.resize(10);
            p_.processStepDone[6] = -1;
        }
        // The main screen writes its row; a module row goes to the System
        // Model's panel.
        if (auto deliver = std::exchange(receiver_, {}))
            deliver(*row);
    }
    ui().processEvents();
    closeWindow(QDialog::Accepted);
}

// Asks only when worksheetChanged_ is set. Yes goes through cmdOK, which may refuse and stay open;
// No restores the snapshot and closes; Cancel sets exitCancelled_ and leaves the dialog open.
void DataReductionWorksheet::cmdCancel() {
    SS->endEdit();
    exitCancelled_ = false;
    if (m_ != kMainSlot)
        p_.notesSelected = snap_.notesSelected;
    if (worksheetChanged_) {
        const MsgAnswer a =
            MsgBox(QStringLiteral("Do you want to retain computation error changes?"),
                   MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Changes Made"));
        if (a == MsgAnswer::Yes) {
            cmdOK();
            return;
        }
        if (a != MsgAnswer::No) {
            exitCancelled_ = true;
            return;
        }
    }
    closing_ = true;
    restoreSlot();
    ui().processEvents();
    exitCancelled_ = false;
    closeWindow(QDialog::Rejected);
}

// Undoes what reached the tables while the dialog was open. The row count belongs to it, as
// ComputeTotalUncertainty writes that after loading without waiting for OK.
void DataReductionWorksheet::restoreSlot() {
    const int m = m_;
    p_.computation.ComputationRowCount[std::size_t(m)] = snap_.rowCount;
    for (int r = 1; r <= kRows; ++r) {
        const std::size_t k = std::size_t(r);
        p_.descriptions.at(m, r) = snap_.description[k];
        p_.computation.ComputationTypicalValue.at(m, r) = snap_.typical[k];
        p_.computation.ComputationTypicalValueFormat.at(m, r) = snap_.typicalFormat[k];
        p_.computation.ComputationCalcCount.at(m, r) = snap_.calcs[k];
        p_.computation.ComputationCalcCountFormat.at(m, r) = snap_.calcFormat[k];
        p_.computation.ComputationDecimalDigits.at(m, r) = snap_.digits[k];
        p_.computation.ComputationCoefficient.at(m, r) = snap_.coefficient[k];
        p_.computation.ComputationCoefficientFormat.at(m, r) = snap_.coefficientFormat[k];
        p_.computation.ComputationUncertainty.at(m, r) = snap_.uncertainty[k];
        p_.computation.ComputationUncertaintyFormat.at(m, r) = snap_.uncertaintyFormat[k];
    }
    p_.computation.ComputationTotalUncertainty[std::size_t(m)] = snap_.total;
    p_.computation.ComputationTotalFormat[std::size_t(m)] = snap_.totalFormat;
    p_.system[std::size_t(m)].ModuleUncertaintyUnits = snap_.units;
    p_.notesSelected = snap_.notesSelected;
    // Rows inserted or deleted moved the slot's pairs, and the computations
    // made the tables reach the rows typed: the tables go back as they were.
    p_.computation.ComputationCorrelations = snap_.correlations;
    p_.computation.ComputationPairCounts = snap_.counts;
    p_.computation.ComputationPairCompensating = snap_.compensating;
    if (std::size_t(m) < p_.computation.ComputationPairSamplesX.size()) {
        p_.computation.ComputationPairSamplesX[std::size_t(m)] = snap_.samplesX;
        p_.computation.ComputationPairSamplesY[std::size_t(m)] = snap_.samplesY;
    }
}

// Common end of OK and Cancel: sets the current screen, closes the external applications window
// and ends the modal loop with the result.
void DataReductionWorksheet::closeWindow(int result) {
    closing_ = true;
    // On Cancel the cancel receiver is emptied as it is called, so it runs at most once. A
    // module's worksheet has just its opener's screen restored.
    if (m_ == kMainSlot) {
        // After OK the receiver made the row current and repainted.
        if (result != QDialog::Accepted && cancelReceiver_)
            std::exchange(cancelReceiver_, {})();
        ui().processEvents();
        ui().setHourglass(false);
        p_.currentScreen = Screen::MainScreen;
    } else {
        p_.currentScreen = openerScreen_;
    }
    // The external applications window that the Run menu may have opened.
    UnloadRunExternal();
    done(result);
}

// QDialog calls this for Escape and would otherwise hide the dialog without the retain question.
// The event is local and only serves to reach closeEvent.
void DataReductionWorksheet::reject() {
    // Escape is the close box.
    QCloseEvent e;
    closeEvent(&e);
}

// With closing_ set the decision has been taken and the event is accepted. Otherwise cmdCancel
// decides, and closing_ afterwards tells whether it closed.
void DataReductionWorksheet::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    cmdCancel();
    // Staying open: the retain question was cancelled, or its Yes met an OK
    // that was refused.
    if (closing_)
        event->accept();
    else
        event->ignore();
}

DataReductionWorksheetParts DataReductionWorksheet::partsOf(const StateGroups& groups) {
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    // Designated initialisers have to follow the order in which the struct declares its members,
    // so a new member goes in at the matching place.
    return {.computation = a.computation,
            .descriptions = a.notes.ComputationDescription,
            .notes = a.notes.ComputationNotes,
            .system = a.system,
            .records = a.records,
            .mainTable = a.mainTable,
            .currentModule = s.CurrentModule,
            .currentErrorSource = s.CurrentErrorSource,
            .currentScreen = s.CurrentScreen,
            .callerScreen = s.CallerScreen,
            .errorFlag = s.ErrorFlag,
            .analysisChanged = s.AnalysisChanged,
            .worksheetUpdated = s.ComputationWorksheetUpdated,
            .notesSelected = s.ReportNotesSelected[8],
            .processStepDone = s.ProcessStepDone,
            .correlationPairIndex = s.CorrelationPairIndex,
            .correlationFirstSource = s.CorrelationFirstSource,
            .correlationSecondSource = s.CorrelationSecondSource,
            .correlationCoefficient = s.CorrelationCoefficient,
            .reportKind = s.ReportKind};
}

// Opens the worksheet and returns when it has closed. validSlot is applied as in Form_Load, so an
// out-of-range module steps the navigator back just as the main slot does.
void ShowDataReductionWorksheet(const StateGroups& groups, const WorksheetServices& services,
                                QWidget* parent, ResultReceiver<SourceRowResult> onResult,
                                CancelReceiver onCancel, std::function<void()> repaintOpener) {
    const bool main = validSlot(groups.session.CurrentModule) == kMainSlot;
    if (main)
        NavigatorStepBack(groups.session, true);
    {
        // The inner block destroys the dialog before the navigator comes back. The receivers must
        // be set before exec, since OK and Cancel call them while it runs.
        DataReductionWorksheet w(DataReductionWorksheet::partsOf(groups), services, parent,
                                 std::move(repaintOpener));
        w.setResultReceiver(std::move(onResult));
        w.setCancelReceiver(std::move(onCancel));
        ui().setHourglass(false);
        w.exec();
    }
    if (main)
        NavigatorComeBack(groups.session);
}
