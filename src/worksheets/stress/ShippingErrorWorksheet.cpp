/*
 * Lets the user enter stress events in a grid and works out the response uncertainty of an event,
 * the combined uncertainty and its degrees of freedom. An entry runs from SS_Change through
 * columnEntered, ComputeEventRow and ComputeTotal; the arithmetic is left to the functions of the
 * stress namespace, which work on EventRow copies that gridRow reads and putRow writes back. Some
 * results reach the tables while the window is still open, so Form_Load keeps a snapshot and
 * putBackAsFound restores it. fillGuard_ must be on while code writes cells, or the writes would
 * be taken for entries.
 */
#include "worksheets/stress/ShippingErrorWorksheet.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "core/CombinedUncertainty.h"
#include "core/MainScreenLogic.h"
#include "core/TemplateBiasData.h"
#include "core/TypeBDegreesOfFreedom.h"
#include "core/UncertaintyTypes.h"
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
#include "ui/EditCommands.h"
#include "ui/Fonts.h"
#include "ui/FrontWindows.h"
#include "ui/HelpTopics.h"
#include "ui/ProcedureStepColumn.h"
#include "ui/RunExternal.h"
#include "ui/WindowHelpers.h"
#include "ui/WindowTop.h"
#include "ui/WorksheetServices.h"
#include "ui/WorksheetToolbar.h"

using namespace stress;

namespace {
const QString kCaption = QStringLiteral("Stress Response Uncertainty Worksheet - ");
const QString kCrLf = QStringLiteral("\r\n");

QString header(const char* a, const char* b) {
    return QString::fromUtf8(a) + kCrLf + QString::fromUtf8(b);
}

// The degrees-of-freedom panel as the grid was last stored: a number, empty or
// the infinity sign. It outlives the worksheet for the program run; a new
// analysis leaves it.
QString& storedTotalDegFreedomText() {
    static QString text;
    return text;
}
}  // namespace

ShippingErrorWorksheet::ShippingErrorWorksheet(const ShippingWorksheetParts& parts,
                                               const Services& services, QWidget* parent,
                                               std::function<void()> repaintOpener)
    : SubWorksheetDialog(parent),
      p_(parts),
      services_(services),
      repaintOpener_(std::move(repaintOpener)) {
    setHelpPage(this, 219);
    setObjectName(Screen::ShippingErrorWorksheet);
    // The widgets and their connections have to exist before Form_Load fills them.
    buildWindow();
    Form_Load();
}

// The application object and the clipboard outlive this window. Their connections would otherwise
// last until the QObject base is destroyed, when the members that the handlers use are already
// gone.
ShippingErrorWorksheet::~ShippingErrorWorksheet() {
    // The grid goes before the window does: no focus report may reach it then.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(QApplication::clipboard(), nullptr, this, nullptr);
    // A cell editor still open commits as it goes: nothing reaches the window.
    DetachControlsBeforeDestruction(this);
}

void ShippingErrorWorksheet::buildWindow() {
    QVBoxLayout* outer =
        AddMenuBarAndToolbar(this, [this](QMenuBar* bar) { buildMenus(bar); }, tb);
    auto* body = new QHBoxLayout;
    body->addWidget(buildStepColumn());

    auto* right = new QVBoxLayout;
    SS = new SpreadGrid(this);
    SS->setObjectName(QStringLiteral("SS"));
    SS->setMaxRows(kMaxEvents);
    SS->setMaxCols(7);
    // Entry 0 is padding, because the grid counts its columns from 1. The first column gets 1728 /
    // 9 = 192 pixels.
    const int widths[] = {0, 1728, 1176, 852, 1176, 840, 1116, 1176};
    for (int c = 1; c <= 7; ++c)
        SS->setColWidth(c, widths[c] / 9);  // the design widths, scaled to the window
    SS->horizontalHeader()->setMinimumHeight(36);
    SS->SetOddEvenRowColor(QColor(240, 240, 240), Qt::black, QColor(230, 230, 230), Qt::black);
    for (int c : {2, 4, 7})
        SS->setColAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c : {3, 5, 6})
        SS->setColAlignment(c, Qt::AlignCenter);
    SS->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid sizes itself to the window: the last column takes what is left.
    SS->horizontalHeader()->setStretchLastSection(true);
    // The header row takes the look of the procedure heading.
    SS->horizontalHeader()->setStyleSheet(QStringLiteral(
        "QHeaderView::section { background: rgb(0, 0, 128); color: white; font-weight: bold;"
        " border: 1px solid rgb(160, 160, 160); padding: 2px }"));
    connect(SS, &SpreadGrid::cellEdited, this, [this](int r, int c) { SS_Change(r, c); });
    // Qt reports rows and columns from 0 while the grid's own calls count from 1, hence the + 1. A
    // row below 0 means that there is no current cell. focusText_ takes the cell's text before it
    // is edited; SS_Change and ComputeEventRow put it back when an entry is refused.
    connect(SS, &QTableWidget::currentCellChanged, this, [this](int r, int c, int pr, int pc) {
        // Leaving a cell: the arrows leave an edit again.
        SS->setArrowsExitEditMode(true);
        if (r < 0) {
            setWindowTitle(kCaption);
            return;
        }
        if (r == pr && c == pc)
            return;
        currentRow_ = r + 1;
        focusText_ = SS->cellText(r + 1, c + 1);
        MarkEventSteps(currentRow_);
        setWindowTitle(kCaption + QStringLiteral("Stress Event %1").arg(currentRow_));
    });
    // A click on the cell that is already current does not change the current cell, so the marks
    // are brought up to date here as well.
    connect(SS, &QTableWidget::cellClicked, this, [this](int r, int) {
        currentRow_ = r + 1;
        MarkEventSteps(currentRow_);
    });
    // A double click edits inside the cell: the arrows move the caret.
    connect(SS, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { SS->setArrowsExitEditMode(false); });
    SS->setArrowsExitEditMode(true);
    SS->installEventFilter(this);
    // Paste and its shortcut follow the clipboard while the grid has the focus.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] { SetEditItems(); });
    // The signal reports focus moves of the whole program; the comparison lets through just those
    // that enter or leave the grid.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget*) {
        const bool in = gridHasFocus();
        if (in != gridFocused_)
            gridFocusChanged(in);
    });
    right->addWidget(SS, 1);
    auto* result = new QHBoxLayout;
    auto* dofLabel = new QLabel(QStringLiteral("Degrees of Freedom"), this);
    dofLabel->setObjectName(QStringLiteral("pnl_DegFreedomLabel"));
    result->addWidget(dofLabel);
    SampleSizeBox = new QLabel(this);
    SampleSizeBox->setObjectName(QStringLiteral("SampleSizeBox"));
    SampleSizeBox->setFrameShape(QFrame::Panel);
    SampleSizeBox->setFrameShadow(QFrame::Sunken);
    SampleSizeBox->setMinimumWidth(70);
    SampleSizeBox->setAlignment(Qt::AlignCenter);
    result->addWidget(SampleSizeBox);
    result->addSpacing(20);
    result->addWidget(new QLabel(QStringLiteral("Combined Uncertainty"), this));
    ErrorSigmaBox = new QLabel(this);
    ErrorSigmaBox->setObjectName(QStringLiteral("ErrorSigmaBox"));
    ErrorSigmaBox->setFrameShape(QFrame::Panel);
    ErrorSigmaBox->setFrameShadow(QFrame::Sunken);
    ErrorSigmaBox->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ErrorSigmaBox->setStyleSheet(QStringLiteral("background: white; font-weight: bold"));
    result->addWidget(ErrorSigmaBox, 1);
    right->addLayout(result);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);
    resize(1180, 720);
}

// The headings of columns 3 and 5 depend on the display modes, so this has to run again after
// either mode changes.
void ShippingErrorWorksheet::writeHeaders() {
    SS->setColHeaderText(1, header("Event Description", ""));
    SS->setColHeaderText(2, header("\u00B1 Stress", "Limit"));
    SS->setColHeaderText(3, coverageMode_ ? header("Coverage", "Factor") : header("% Con-", "fidence"));
    SS->setColHeaderText(4, header("Stress", "Uncertainty"));
    SS->setColHeaderText(
        5, p_.degreesOfFreedomShown ? header("Deg.", "Freedom") : header("Sample", "Size"));
    SS->setColHeaderText(6, header("Response", "Coefficient"));
    SS->setColHeaderText(7, header("Response", "Uncertainty"));
}

Modes ShippingErrorWorksheet::modes() const {
    return Modes{coverageMode_, p_.degreesOfFreedomShown};
}

// The cells hold formatted texts, so the numbers behind them come from the arrays that putRow
// filled for the same row, not from reading the cells back. Right after an entry the typed text is
// therefore newer than these numbers, until ComputeEventRow has run.
EventRow ShippingErrorWorksheet::gridRow(int row) const {
    EventRow r;
    for (int c = 1; c <= 7; ++c)
        r.cell[std::size_t(c)] = SS->cellText(row, c);
    r.u = lastU_[std::size_t(row)];
    r.R = lastR_[std::size_t(row)];
    r.responseDecimals = lastDecimals_[std::size_t(row)];
    return r;
}

// The guard goes back to what it was instead of being cleared: Form_Load calls this with the guard
// already on and still needs it afterwards. The numbers are stored even when no text differs,
// since a rounded text can stay the same while the value behind it moves.
void ShippingErrorWorksheet::putRow(int row, const EventRow& r) {
    const bool guard = fillGuard_;
    fillGuard_ = true;
    for (int c = 1; c <= 7; ++c) {
        if (SS->cellText(row, c) != r.cell[std::size_t(c)])
            SS->setCellText(row, c, r.cell[std::size_t(c)]);
    }
    lastU_[std::size_t(row)] = r.u;
    lastR_[std::size_t(row)] = r.R;
    lastDecimals_[std::size_t(row)] = r.responseDecimals;
    fillGuard_ = guard;
}

// Entry 0 stays blank, so that rows[i] is event i as in the event tables.
std::vector<EventRow> ShippingErrorWorksheet::gridRows() const {
    std::vector<EventRow> rows(kMaxEvents + 1);
    for (int i = 1; i <= kMaxEvents; ++i)
        rows[std::size_t(i)] = gridRow(i);
    return rows;
}

void ShippingErrorWorksheet::putRows(const std::vector<EventRow>& rows, int count) {
    for (int i = 1; i <= count && i < int(rows.size()); ++i)
        putRow(i, rows[std::size_t(i)]);
}

// ---- loading ----

void ShippingErrorWorksheet::Form_Load() {
    // The guard stays on until the last line; without it, filling the grid would run SS_Change on
    // a window that is only half loaded.
    fillGuard_ = true;
    SetControlsBold(this, p_.boldFonts);
    services_.fitting.fitToScreen(this);
    services_.fitting.fitGridToScreen(SS);
    BuildToolbar();
    setWindowTitle(kCaption + QStringLiteral("Stress Event 1"));
    mnu_Options[1]->setChecked(p_.degreesOfFreedomShown);
    mnu_Options[2]->setChecked(!p_.degreesOfFreedomShown);
    mnu5->setText(p_.degreesOfFreedomShown ? QStringLiteral("Degrees of &Freedom")
                                           : QStringLiteral("&Sample Size"));
    // The rows built from the tables show confidence levels. If coverage factors are the chosen
    // display, they are converted further down, after the total has been computed.
    coverageMode_ = false;
    writeHeaders();
    const std::vector<EventRow> rows =
        EventRowsFromTables(p_.events, p_.subjectParameter, p_.degreesOfFreedomShown);
    putRows(rows, kMaxEvents);
    // Cancel puts back the count the analysis held, not the one the grid
    // makes of the rows it filled.
    snap_.count = p_.events.StressEventCount;
    // From here on the tables already differ from what was found, even if the user never types
    // anything. This is one reason why closing without an edit also goes through putBackAsFound.
    p_.events.StressEventCount = qint16(LastFilledRow(rows));
    const double f = p_.subjectParameter.ToleranceUnitFactor == 0.0
                         ? 1.0
                         : p_.subjectParameter.ToleranceUnitFactor;
    const double shown = p_.events.StressTotalUncertainty * f;
    ErrorSigmaBox->setText(
        shown == 0.0
            ? QString()
            : (formatNumber(shown, DecimalFormat(DecimalPlacesOf(p_.events.StressTotalFormat) -
                                                 int(p_.subjectParameter.UnitsDigits))) +
               QLatin1Char(' ') + p_.subjectParameter.OffsetUnits)
                  .trimmed());
    SS->setChangeMade(false);

    // Every row, not only the events: rows past the count keep values of
    // their own (flags, calculator settings) that Cancel must not lose or leave.
    Snapshot::forEachTable(p_.events, snap_, [](const auto& table, auto& kept) {
        for (int i = 1; i <= kMaxEvents; ++i)
            kept[std::size_t(i)] = table[i];
    });
    snap_.total = p_.events.StressTotalUncertainty;
    snap_.totalFormat = p_.events.StressTotalFormat;
    snap_.totalDofText = storedTotalDegFreedomText();
    // Has to be read before ComputeTotal below, which overwrites this value in the main table.
    snap_.sourceDof = p_.mainTable.rows[std::size_t(p_.currentErrorSource)].ErrorSourceDegFreedom;
    snap_.dofOption = p_.degreesOfFreedomShown;
    ComputeTotal();
    if (p_.coverageFactorOption) {
        std::vector<EventRow> all = gridRows();
        ShowCoverageFactors(p_.errorFlag, all, p_.events.StressEventCount, modes());
        // Set once the rows are converted and before writeHeaders, which picks the heading of
        // column 3 from it.
        coverageMode_ = true;
        putRows(all, p_.events.StressEventCount);
        writeHeaders();
    }
    snap_.coverageOption = p_.coverageFactorOption;
    // Filling and converting the grid is no edit. cmdOK and cmdCancel rely on this flag to tell
    // whether there is anything to store or to ask about.
    SS->setChangeMade(false);
    // The notes' marks; the report's notes choice stays as it is.
    {
        const qint16 choice = p_.notesSelected;
        notesShown();
        p_.notesSelected = choice;
    }
    SetEditItems();
    mnu_Print[2]->setChecked(mnu_Print[2]->isEnabled() && p_.notesSelected != 0);
    MarkEventSteps(1);
    fillGuard_ = false;
}

// ---- computation ----

bool ShippingErrorWorksheet::ComputeEventRow(int row) {
    // Works on a copy: the stress function completes the row's derived cells or hands back
    // refusals, and the grid sees the outcome at putRow. A false result tells SS_Change to put the
    // row back.
    EventRow r = gridRow(row);
    // Student's t for many degrees of freedom takes a moment.
    const bool slow = CombinationDegreesOfFreedom(r, modes()) > 250.0;
    if (slow)
        ui().setHourglass(true);
    auto refused =
        stress::ComputeEventRow(r, modes(), p_.events.StressLimitEntered[row] != 0, focusText_);
    if (slow)
        ui().setHourglass(false);
    if (refused.empty()) {
        // A row fine by itself may still take the total beyond the largest
        // number: its largest entry is refused as a cell of the row would be.
        if (auto over = stress::TotalOverflowRefusal(gridRows(), p_.events.StressEventCount, row, r)) {
            // The earlier text returns to the refused cell and the row is computed once more, so
            // that its derived cells fit that text again. The second result is dropped, because
            // the refusal to report is already in the list.
            refused.push_back(*over);
            r.cell[std::size_t(over->column)] = focusText_;
            (void)stress::ComputeEventRow(r, modes(), p_.events.StressLimitEntered[row] != 0,
                                          focusText_);
        }
    }
    // The row is written before the messages open, so the grid behind them no longer shows a
    // half-computed state.
    putRow(row, r);
    for (const EventRefusal& x : refused)
        MsgBox(x.text, MsgButtons::OK, MsgIcon::None, x.title);
    return refused.empty();
}

// Besides filling the two panels, this writes the source row's degrees of freedom into the main
// table at once, on opening and after an entry, which is why putBackAsFound has to undo it. total_
// is kept because cmdOK and storeEvents use the computed values and not the panel texts.
void ShippingErrorWorksheet::ComputeTotal() {
    total_ = stress::ComputeTotal(gridRows(), p_.events.StressEventCount, modes(),
                                  p_.subjectParameter.OffsetUnits);
    p_.mainTable.rows[std::size_t(p_.currentErrorSource)].ErrorSourceDegFreedom = total_.storedDof;
    SampleSizeBox->setText(total_.dofText);
    ErrorSigmaBox->setText(total_.uText);
}

// Completes the grid after an entry. columnEntered must run before ComputeEventRow, since it sets
// the flag for a typed limit that the computation reads; the total comes after both, from the
// completed rows. Cells that the program itself writes are turned away by the guard.
void ShippingErrorWorksheet::SS_Change(int row, int col) {
    if (fillGuard_ || row < 1 || row > kMaxEvents)
        return;
    // Leaving a cell without typing is no entry: a derived cell's rounding
    // would come back as a value typed.
    if (SS->announcingEdit() && !SS->editTyped())
        return;
    SS->setChangeMade(true);
    MarkEventSteps(row);
    // Brought up to date before the computation, because the overflow check and the total both
    // take the number of events from it.
    p_.events.StressEventCount = qint16(LastFilledRow(gridRows()));
    // A refused entry leaves the row as it was: which value was entered, and
    // the texts derived from it.
    EventRow before = gridRow(row);
    // The grid already holds the new text at this point, so the copy gets the earlier one in its
    // place; without this, putting the row back would keep the refused entry.
    before.cell[std::size_t(col)] = focusText_;
    const qint16 limitEntered = p_.events.StressLimitEntered[row];
    const qint16 typeB = p_.events.StressTypeBFlag[row];
    columnEntered(row, col);
    if (!ComputeEventRow(row)) {
        // columnEntered has already changed the flags for the refused entry, so they must go back
        // together with the texts. Otherwise the next computation would start from the wrong one
        // of limit and uncertainty.
        p_.events.StressLimitEntered[row] = limitEntered;
        p_.events.StressTypeBFlag[row] = typeB;
        putRow(row, before);
    }
    // The row's text now stands: a later refusal puts this back.
    focusText_ = SS->cellText(row, col);
    ComputeTotal();
    // The marks follow the row as completed: a derived cell counts as entered.
    MarkEventSteps(row);
}

// StressLimitEntered records which of two linked values was typed: -1 for the limit in column 2, 0
// for the uncertainty in column 4 or a response uncertainty above 0 in column 7. StressTypeBFlag
// is set by the degrees-of-freedom calculator and cleared when a typed value takes over. Columns
// 1, 3 and 6 change neither flag.
void ShippingErrorWorksheet::columnEntered(int row, int col) {
    switch (col) {
        case 2:
            p_.events.StressLimitEntered[row] = -1;
            break;
        case 4:
            p_.events.StressLimitEntered[row] = 0;
            p_.events.StressTypeBFlag[row] = 0;
            break;
        case 5:
            // While a limit is the entered value, the Type B mark outlasts a change in this
            // column; with a typed uncertainty it is cleared.
            if (p_.events.StressLimitEntered[row] == 0)
                p_.events.StressTypeBFlag[row] = 0;
            break;
        case 7: {
            p_.events.StressTypeBFlag[row] = 0;
            EventRow r = gridRow(row);
            // A typed response uncertainty above 0 is worked back into the row, which then counts
            // as entered by uncertainty. For an empty, zero or negative entry the limit flag stays
            // as it is and the row is left to ComputeEventRow.
            if (ControlNumber(r.cell[7]) > 0.0) {
                p_.events.StressLimitEntered[row] = 0;
                ResponseUncertaintyTyped(r);
                putRow(row, r);
            }
            break;
        }
        default:
            break;
    }
}

// A row outside the grid is treated as blank and clears the marks. Columns 2 to 4 need a number
// above 0, the others just some text: an event with a name and a limit of 5 and nothing else marks
// the first two steps, which stepMarks gives as 11 followed by zeros.
void ShippingErrorWorksheet::MarkEventSteps(int row) {
    const EventRow r = row >= 1 && row <= kMaxEvents ? gridRow(row) : EventRow{};
    bool any = false;
    for (int c = 1; c <= 6; ++c)
        any = any || !r.cell[std::size_t(c)].trimmed().isEmpty();
    const bool done[] = {!r.cell[1].trimmed().isEmpty(), ControlNumber(r.cell[2]) > 0.0,
                         ControlNumber(r.cell[3]) > 0.0, ControlNumber(r.cell[4]) > 0.0,
                         !r.cell[5].trimmed().isEmpty(), !r.cell[6].trimmed().isEmpty()};
    for (std::size_t i = 0; i < 6; ++i)
        pnl_Step[i]->setState(any && done[i] ? StepState::Done : StepState::NotDone);
}

QString ShippingErrorWorksheet::stepMarks() const {
    QString s;
    for (const ProcedureStep* step : pnl_Step)
        s += step->state() == StepState::Done ? QLatin1Char('1') : QLatin1Char('0');
    return s;
}

// ---- display options ----

void ShippingErrorWorksheet::mnu_Options_Click(int index) {
    // Index 1 shows degrees of freedom, 2 sample sizes, 4 confidence levels and 5 coverage
    // factors. The conversion runs on copies of the rows, which reach the grid at the end together
    // with the headings.
    std::vector<EventRow> all = gridRows();
    const int n = LastFilledRow(all);
    if (index == 1 || index == 2) {
        const bool toDof = index == 1;
        // Clicking a checkable menu item toggles its mark, so choosing the option already shown
        // would lose it. The mark is set again and the column is not converted a second time.
        if (p_.degreesOfFreedomShown == toDof) {
            mnu_Options[std::size_t(index)]->setChecked(true);
            return;
        }
        p_.degreesOfFreedomShown = toDof;
        mnu_Options[1]->setChecked(toDof);
        mnu_Options[2]->setChecked(!toDof);
        mnu5->setText(toDof ? QStringLiteral("Degrees of &Freedom") : QStringLiteral("&Sample Size"));
        SwitchDegreesOfFreedom(all, n, toDof);
    } else if (index == 4) {
        if (coverageMode_)
            switchConfidenceColumn(all, false);
        // Changed after the conversion, which still reads the old mode through modes().
        coverageMode_ = false;
        p_.coverageFactorOption = 0;
    } else if (index == 5) {
        if (!coverageMode_)
            switchConfidenceColumn(all, true);
        coverageMode_ = true;
        p_.coverageFactorOption = -1;
    }
    putRows(all, n);
    writeHeaders();
}

// Converting there and back would round the user's entry, so the texts before and after a switch
// are remembered. If a confidence of 95.123 became a factor of, say, 1.97 and the cell still reads
// 1.97 at the next switch, 95.123 comes back as typed. Had the factor been edited meanwhile, the
// texts would no longer match and the newly computed level would stand.
void ShippingErrorWorksheet::switchConfidenceColumn(std::vector<EventRow>& rows, bool toCoverage) {
    const int count = std::min<int>(p_.events.StressEventCount, int(rows.size()) - 1);
    std::vector<SwitchedText> found(rows.size());
    for (int i = 1; i <= count; ++i)
        found[std::size_t(i)].found = rows[std::size_t(i)].cell[3];
    if (toCoverage)
        ShowCoverageFactors(p_.errorFlag, rows, count, modes());
    else
        ShowConfidenceLevels(rows, count, modes());
    for (int i = 1; i <= count; ++i) {
        const std::size_t k = std::size_t(i);
        QString& cell = rows[k].cell[3];
        if (k < switched_.size() && switched_[k].shown == found[k].found &&
            !switched_[k].found.isEmpty())
            cell = switched_[k].found;
        found[k].shown = cell;
    }
    // The pairs of this switch replace those of the last one, ready for the switch in the other
    // direction.
    switched_ = std::move(found);
}

// ---- the Type B degrees-of-freedom calculator ----

void ShippingErrorWorksheet::mnu_DegreesOfFreedom_Click() {
    const int r = std::clamp(SS->ActiveRow(), 1, kMaxEvents);
    const std::size_t k = std::size_t(r);
    const bool dof = p_.degreesOfFreedomShown;
    const QString limitText = SS->cellText(r, 2);
    DofCalcExchange calc;
    calc.limitText = limitText;
    const double x = ControlNumber(SS->cellText(r, 5));
    // The calculator takes sample sizes: 9 degrees of freedom go in as 10, while a sample size of
    // 10 goes in as it is. 0 stands for no value, which also covers a sample size of 1 or less.
    calc.equivalentSampleSize = dof ? (x > 0.0 ? x + 1.0 : 0.0) : (x > 1.0 ? x : 0.0);
    // The calculator takes a confidence: a coverage factor is converted first.
    double confidence = ControlNumber(SS->cellText(r, 3));
    QString confidenceFormat = FormatLike(SS->cellText(r, 3));
    if (coverageMode_) {
        // The conversion takes rows counted from 1, so the row is placed at its own index and the
        // entries before it stay blank. The grid is not touched, as the calculator may still be
        // cancelled.
        std::vector<EventRow> rows(k + 1);
        rows[k] = gridRow(r);
        ShowConfidenceLevels(rows, r, modes());
        confidence = ControlNumber(rows[k].cell[3]);
        confidenceFormat = QStringLiteral("##0.00");
    }
    calc.confidence = confidence;
    calc.confidenceFormat = confidenceFormat;
    calc.settings.SampleSize = p_.events.StressDofCalcSampleSize[r];
    calc.settings.DeltaConfidence = p_.events.StressDofCalcDeltaConfidence[r];
    calc.settings.DeltaLimits = p_.events.StressDofCalcDeltaLimits[r];
    calc.settings.Method = p_.events.StressDofCalcMethod[r];
    calc.settings.CountTotal = p_.events.StressDofCalcCountTotal[r];
    calc.settings.CountWithin = p_.events.StressDofCalcCountWithin[r];
    // Nothing has been written up to here, so a false result leaves the tables and the grid as
    // they were.
    if (!services_.tools.runSampleSizeCalculator(p_.currentScreen, calc))
        return;
    // The limit now counts as entered and the degrees of freedom as Type B. The closing SS_Change
    // names column 2 because that column keeps both flags; column 4 or 7 would clear the Type B
    // mark.
    p_.events.StressLimitEntered[r] = -1;
    p_.events.StressTypeBFlag[r] = -1;
    // Several cells change together, and SS_Change must not compute from a row that is only partly
    // written. The guard comes off before the single call at the end, which handles the row as one
    // entry and would return at once with the guard on.
    fillGuard_ = true;
    if (calc.limitText != limitText)
        SS->setCellText(r, 2, calc.limitText);
    QString col3 = calc.confidence == 0.0
                       ? QString()
                       : formatNumber(calc.confidence, calc.confidenceFormat.value_or(QString()));
    if (coverageMode_ && !col3.isEmpty()) {
        std::vector<EventRow> rows(k + 1);
        rows[k] = gridRow(r);
        rows[k].cell[3] = col3;
        const double n = calc.equivalentSampleSize;
        // A coverage factor depends on the degrees of freedom, so the new ones go into the copy
        // before the conversion. A sample size of 10 is written as 9 or as 10, depending on the
        // display; a size of 1 leaves the degrees of freedom empty.
        rows[k].cell[5] = dof ? (n > 1.0 ? formatNumber(n - 1.0, QStringLiteral("#,##0")) : QString())
                              : (n > 0.0 ? formatNumber(n, QStringLiteral("#,##0")) : QString());
        ShowCoverageFactors(p_.errorFlag, rows, r, modes());
        col3 = rows[k].cell[3];
    }
    SS->setCellText(r, 3, col3);
    const double n = calc.equivalentSampleSize;
    SS->setCellText(r, 5, dof ? (n > 1.0 ? formatNumber(n - 1.0, QStringLiteral("#,##0")) : QString())
                              : (n > 0.0 ? formatNumber(n, QStringLiteral("#,##0")) : QString()));
    p_.events.StressDofCalcSampleSize[r] = calc.settings.SampleSize;
    p_.events.StressDofCalcDeltaConfidence[r] = 0.0;
    p_.events.StressDofCalcDeltaLimits[r] = 0.0;
    p_.events.StressDofCalcMethod[r] = calc.settings.Method;
    p_.events.StressDofCalcCountTotal[r] = calc.settings.CountTotal;
    p_.events.StressDofCalcCountWithin[r] = calc.settings.CountWithin;
    fillGuard_ = false;
    SS_Change(r, 2);
}

// ---- OK and Cancel ----

void ShippingErrorWorksheet::mnu_Exit_Click(int index) {
    if (index == 1)
        cmdOK();
    else
        cmdCancel();
}

void ShippingErrorWorksheet::cmdOK() {
    // A cell editor that is still open has to commit first, or its text would be missing from the
    // change flag and from the rows read below.
    SS->endEdit();
    closing_ = true;
    if (!SS->ChangeMade()) {
        // Nothing edited: the events stay as found, not as the grid's texts
        // would store them again, and the main table's row as it is.
        putBackAsFound();
        closeWindow(QDialog::Accepted);
        return;
    }
    const int r = p_.currentErrorSource;
    const std::size_t e = std::size_t(r);
    std::vector<EventRow> all = gridRows();
    // Confidence levels are what the tables store, as Form_Load reads them, so coverage factors
    // are converted back before storeEvents.
    if (coverageMode_) {
        ShowConfidenceLevels(all, p_.events.StressEventCount, modes());
        putRows(all, p_.events.StressEventCount);
    }
    storeEvents(all);
    if (SS->ChangeMade())
        p_.analysisChanged = true;
    // The combined value as computed, not as the panel rounds it; without
    // events the row has no limits and no degrees of freedom.
    const bool none = p_.events.StressEventCount == 0;
    SourceRowResult row;
    row.errorSource = r;
    row.stdUncertainty = total_.u;
    row.storedDegreesOfFreedom = none ? 0.0 : total_.storedDof;
    row.confidence = p_.mainTable.rows[e].ErrorSourceConfidence;
    row.limits = none ? 0.0 : p_.mainTable.rows[e].ErrorSourceLimits;
    const MainRow m = StressMainRow(p_.errorFlag, row.stdUncertainty, row.confidence, row.limits,
                                    row.storedDegreesOfFreedom);
    // One of the two values follows from the other: written limits take precedence, and the value
    // that is not written keeps what the main table held.
    if (m.limitsWritten)
        row.limits = m.limits;
    else if (m.confidenceWritten)
        row.confidence = m.confidence;
    ui().processEvents();
    // The exchange empties receiver_ before the call, so the result is delivered at most once even
    // if the receiver leads back into this window.
    if (auto deliver = std::exchange(receiver_, {}))
        deliver(row);
    closeWindow(QDialog::Accepted);
}

// StoreEvents fills the event tables and gives back the text of the degrees-of-freedom panel,
// which is kept beyond the life of this window and goes into the snapshot at the next opening.
void ShippingErrorWorksheet::storeEvents(const std::vector<EventRow>& rows) {
    storedTotalDegFreedomText() =
        StoreEvents(p_.events, p_.subjectParameter, p_.degreesOfFreedomFormats, rows, total_,
                    p_.degreesOfFreedomShown);
}

// Without an edit the window closes without a question. The tables are put back even then, because
// Form_Load has already rewritten the event count and the source row's degrees of freedom.
void ShippingErrorWorksheet::cmdCancel() {
    SS->endEdit();
    closeRefused_ = false;
    if (SS->ChangeMade()) {
        const MsgAnswer a = MsgBox(QStringLiteral("Do you want to retain changes?"),
                                   MsgButtons::YesNoCancel, MsgIcon::Question,
                                   QStringLiteral("Changes Made"));
        if (a == MsgAnswer::Yes) {
            cmdOK();
            return;
        }
        // Any answer other than Yes or No keeps the window open with its entries untouched, and
        // closeRefused_ records that.
        if (a != MsgAnswer::No) {
            closeRefused_ = true;
            return;
        }
    }
    closing_ = true;
    putBackAsFound();
    // The display options go back here and not in putBackAsFound, because cmdOK calls that method
    // as well and a display chosen before OK should stay.
    p_.degreesOfFreedomShown = snap_.dofOption;
    p_.coverageFactorOption = snap_.coverageOption;
    p_.errorFlag = true;
    closeWindow(QDialog::Rejected);
}

// Undoes what opening, editing and printing wrote into the tables. Both cmdCancel and an OK
// without edits depend on it, so a new table value that this window writes needs a place in the
// snapshot and a line here.
void ShippingErrorWorksheet::putBackAsFound() {
    p_.events.StressEventCount = qint16(snap_.count);
    Snapshot::forEachTable(p_.events, snap_, [](auto& table, const auto& kept) {
        // Covers the whole range and not just the count found, since an edit may have filled rows
        // beyond it.
        for (int i = 1; i <= kMaxEvents; ++i)
            table[i] = kept[std::size_t(i)];
    });
    p_.events.StressTotalUncertainty = snap_.total;
    p_.events.StressTotalFormat = snap_.totalFormat;
    // A print's store wrote the panel's text too.
    storedTotalDegFreedomText() = snap_.totalDofText;
    p_.mainTable.rows[std::size_t(p_.currentErrorSource)].ErrorSourceDegFreedom = snap_.sourceDof;
}

// The common end of OK and Cancel. The current screen is set back before the cancel receiver runs,
// so code called from there already finds the main screen as current.
void ShippingErrorWorksheet::closeWindow(int result) {
    closing_ = true;
    UnloadRunExternal();
    p_.currentScreen = Screen::MainScreen;
    // After OK the receiver made the row current and repainted.
    if (result != QDialog::Accepted && cancelReceiver_)
        std::exchange(cancelReceiver_, {})();
    ui().processEvents();
    ui().setHourglass(false);
    // Ends the modal loop but does not destroy the window: opened through
    // ShowShippingErrorWorksheet, it is a local variable there and lives until exec returns, so
    // the member used on the next line is still valid.
    done(result);
    services_.navigation.backToMainScreen();
}

void ShowShippingErrorWorksheet(const StateGroups& groups, const WorksheetServices& services,
                                QWidget* parent, ResultReceiver<SourceRowResult> onResult,
                                CancelReceiver onCancel, std::function<void()> repaintOpener) {
    // Runs before partsOf reads the session.
    NavigatorStepBack(groups.session, false);
    ShippingErrorWorksheet w(ShippingErrorWorksheet::partsOf(groups), services, parent,
                             std::move(repaintOpener));
    // Both receivers must be in place before exec, since cmdOK and closeWindow call them while
    // exec is still running.
    w.setResultReceiver(std::move(onResult));
    w.setCancelReceiver(std::move(onCancel));
    w.exec();
}

// Gathers what the worksheet works on from the analysis, the session and the settings. The current
// error source has to be set in the session beforehand: it selects the main table row that the
// window reads and writes. Entry 10 of the notes choices matches the source number that the report
// section sets.
ShippingWorksheetParts ShippingErrorWorksheet::partsOf(const StateGroups& groups) {
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    return {.events = a.stress,
            .subjectParameter = a.records.SUParameter,
            .mainTable = a.mainTable,
            .notes = a.notes.StressNotes,
            .degreesOfFreedomShown = s.StressDegFreedomOption,
            .coverageFactorOption = s.StressCoverageFactorOption,
            .degreesOfFreedomFormats = s.StressMemory.degreesOfFreedomFormats,
            .notesSelected = s.ReportNotesSelected[10],
            .currentErrorSource = s.CurrentErrorSource,
            .errorFlag = s.ErrorFlag,
            .analysisChanged = s.AnalysisChanged,
            .currentScreen = s.CurrentScreen,
            .callerScreen = s.CallerScreen,
            .reportKind = s.ReportKind,
            .screenScaleY = s.ScreenScaleY,
            .boldFonts = groups.settings.BoldFontsOption != 0};
}
