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
#include "ui/RunExternal.h"
#include "tools/SampleSizeCalculator.h"
#include "ui/EditCommands.h"
#include "ui/Fonts.h"
#include "ui/FrontWindows.h"
#include "ui/HelpTopics.h"
#include "ui/ProcedureStepColumn.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetToolbar.h"
#include "ui/WindowTop.h"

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

ShippingErrorWorksheet::ShippingErrorWorksheet(const StateGroups& groups, QWidget* parent,
                                               std::function<void()> repaintOpener)
    : SubWorksheetDialog(parent),
      analysis_(groups.analysis),
      session_(groups.session),
      settings_(groups.settings),
      repaintOpener_(std::move(repaintOpener)) {
    setObjectName(Screen::ShippingErrorWorksheet);
    buildWindow();
    Form_Load();
}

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

void ShippingErrorWorksheet::writeHeaders() {
    SS->setColHeaderText(1, header("Event Description", ""));
    SS->setColHeaderText(2, header("\u00B1 Stress", "Limit"));
    SS->setColHeaderText(3, coverageMode_ ? header("Coverage", "Factor") : header("% Con-", "fidence"));
    SS->setColHeaderText(4, header("Stress", "Uncertainty"));
    SS->setColHeaderText(
        5, session_.StressDegFreedomOption ? header("Deg.", "Freedom") : header("Sample", "Size"));
    SS->setColHeaderText(6, header("Response", "Coefficient"));
    SS->setColHeaderText(7, header("Response", "Uncertainty"));
}

Modes ShippingErrorWorksheet::modes() const {
    return Modes{coverageMode_, session_.StressDegFreedomOption};
}

EventRow ShippingErrorWorksheet::gridRow(int row) const {
    EventRow r;
    for (int c = 1; c <= 7; ++c)
        r.cell[std::size_t(c)] = SS->cellText(row, c);
    r.u = lastU_[std::size_t(row)];
    r.R = lastR_[std::size_t(row)];
    r.responseDecimals = lastDecimals_[std::size_t(row)];
    return r;
}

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
    fillGuard_ = true;
    SetControlsBold(this, settings_.BoldFontsOption != 0);
    if (session_.LargeFontsFlag) {
        FitFormToScreen(session_, this);
        SizeSpreadsheet(session_, SS);
    }
    BuildToolbar();
    setWindowTitle(kCaption + QStringLiteral("Stress Event 1"));
    mnu_Options[1]->setChecked(session_.StressDegFreedomOption);
    mnu_Options[2]->setChecked(!session_.StressDegFreedomOption);
    mnu5->setText(session_.StressDegFreedomOption ? QStringLiteral("Degrees of &Freedom")
                                                  : QStringLiteral("&Sample Size"));
    coverageMode_ = false;
    writeHeaders();
    const std::vector<EventRow> rows =
        EventRowsFromTables(analysis_, session_.StressDegFreedomOption);
    putRows(rows, kMaxEvents);
    analysis_.stress.StressEventCount = qint16(LastFilledRow(rows));
    const double f = analysis_.records.SUParameter.ToleranceUnitFactor == 0.0
                         ? 1.0
                         : analysis_.records.SUParameter.ToleranceUnitFactor;
    const double shown = analysis_.stress.StressTotalUncertainty * f;
    ErrorSigmaBox->setText(
        shown == 0.0
            ? QString()
            : (formatNumber(shown,
                            DecimalFormat(DecimalPlacesOf(analysis_.stress.StressTotalFormat) -
                                          int(analysis_.records.SUParameter.UnitsDigits))) +
               QLatin1Char(' ') + analysis_.records.SUParameter.OffsetUnits)
                  .trimmed());
    SS->setChangeMade(false);

    // Every row, not only the events: rows past the count keep values of
    // their own (flags, calculator settings) that Cancel must not lose or leave.
    snap_.count = analysis_.stress.StressEventCount;
    Snapshot::forEachTable(analysis_, snap_, [](const auto& table, auto& kept) {
        for (int i = 1; i <= kMaxEvents; ++i)
            kept[std::size_t(i)] = table[i];
    });
    snap_.total = analysis_.stress.StressTotalUncertainty;
    snap_.totalFormat = analysis_.stress.StressTotalFormat;
    snap_.totalDofText = storedTotalDegFreedomText();
    snap_.sourceDof =
        analysis_.mainTable.rows[std::size_t(session_.CurrentErrorSource)].ErrorSourceDegFreedom;
    snap_.dofOption = session_.StressDegFreedomOption;
    ComputeTotal();
    if (session_.StressCoverageFactorOption) {
        std::vector<EventRow> all = gridRows();
        ShowCoverageFactors(session_, all, analysis_.stress.StressEventCount, modes());
        coverageMode_ = true;
        putRows(all, analysis_.stress.StressEventCount);
        writeHeaders();
    }
    snap_.coverageOption = session_.StressCoverageFactorOption;
    SS->setChangeMade(false);
    // The notes' marks; the report's notes choice stays as it is.
    {
        const qint16 choice = session_.ReportNotesSelected[10];
        notesShown();
        session_.ReportNotesSelected[10] = choice;
    }
    SetEditItems();
    mnu_Print[2]->setChecked(mnu_Print[2]->isEnabled() && session_.ReportNotesSelected[10] != 0);
    MarkEventSteps(1);
    fillGuard_ = false;
}

// ---- computation ----

bool ShippingErrorWorksheet::ComputeEventRow(int row) {
    EventRow r = gridRow(row);
    // Student's t for many degrees of freedom takes a moment.
    const bool slow = CombinationDegreesOfFreedom(r, modes()) > 250.0;
    if (slow)
        ui().setHourglass(true);
    const auto refused = stress::ComputeEventRow(
        r, modes(), analysis_.stress.StressLimitEntered[row] != 0, focusText_);
    if (slow)
        ui().setHourglass(false);
    putRow(row, r);
    for (const EventRefusal& x : refused)
        MsgBox(x.text, MsgButtons::OK, MsgIcon::None, x.title);
    return refused.empty();
}

void ShippingErrorWorksheet::ComputeTotal() {
    total_ = stress::ComputeTotal(gridRows(), analysis_.stress.StressEventCount, modes(),
                                  analysis_.records.SUParameter.OffsetUnits);
    analysis_.mainTable.rows[std::size_t(session_.CurrentErrorSource)].ErrorSourceDegFreedom =
        total_.storedDof;
    SampleSizeBox->setText(total_.dofText);
    ErrorSigmaBox->setText(total_.uText);
}

void ShippingErrorWorksheet::SS_Change(int row, int col) {
    if (fillGuard_ || row < 1 || row > kMaxEvents)
        return;
    // Leaving a cell without typing is no entry: a derived cell's rounding
    // would come back as a value typed.
    if (SS->announcingEdit() && !SS->editTyped())
        return;
    SS->setChangeMade(true);
    MarkEventSteps(row);
    analysis_.stress.StressEventCount = qint16(LastFilledRow(gridRows()));
    // A refused entry leaves the row as it was: which value was entered, and
    // the texts derived from it.
    EventRow before = gridRow(row);
    before.cell[std::size_t(col)] = focusText_;
    const qint16 limitEntered = analysis_.stress.StressLimitEntered[row];
    const qint16 typeB = analysis_.stress.StressTypeBFlag[row];
    columnEntered(row, col);
    if (!ComputeEventRow(row)) {
        analysis_.stress.StressLimitEntered[row] = limitEntered;
        analysis_.stress.StressTypeBFlag[row] = typeB;
        putRow(row, before);
    }
    // The row's text now stands: a later refusal puts this back.
    focusText_ = SS->cellText(row, col);
    ComputeTotal();
    // The marks follow the row as completed: a derived cell counts as entered.
    MarkEventSteps(row);
}

void ShippingErrorWorksheet::columnEntered(int row, int col) {
    switch (col) {
        case 2:
            analysis_.stress.StressLimitEntered[row] = -1;
            break;
        case 4:
            analysis_.stress.StressLimitEntered[row] = 0;
            analysis_.stress.StressTypeBFlag[row] = 0;
            break;
        case 5:
            if (analysis_.stress.StressLimitEntered[row] == 0)
                analysis_.stress.StressTypeBFlag[row] = 0;
            break;
        case 7: {
            analysis_.stress.StressTypeBFlag[row] = 0;
            EventRow r = gridRow(row);
            if (ControlNumber(r.cell[7]) > 0.0) {
                analysis_.stress.StressLimitEntered[row] = 0;
                ResponseUncertaintyTyped(r);
                putRow(row, r);
            }
            break;
        }
        default:
            break;
    }
}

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
    std::vector<EventRow> all = gridRows();
    const int n = LastFilledRow(all);
    if (index == 1 || index == 2) {
        const bool toDof = index == 1;
        if (session_.StressDegFreedomOption == toDof) {
            mnu_Options[std::size_t(index)]->setChecked(true);
            return;
        }
        session_.StressDegFreedomOption = toDof;
        mnu_Options[1]->setChecked(toDof);
        mnu_Options[2]->setChecked(!toDof);
        mnu5->setText(toDof ? QStringLiteral("Degrees of &Freedom") : QStringLiteral("&Sample Size"));
        SwitchDegreesOfFreedom(all, n, toDof);
    } else if (index == 4) {
        if (coverageMode_)
            ShowConfidenceLevels(all, analysis_.stress.StressEventCount, modes());
        coverageMode_ = false;
        session_.StressCoverageFactorOption = 0;
    } else if (index == 5) {
        if (!coverageMode_)
            ShowCoverageFactors(session_, all, analysis_.stress.StressEventCount, modes());
        coverageMode_ = true;
        session_.StressCoverageFactorOption = -1;
    }
    putRows(all, n);
    writeHeaders();
}

// ---- the Type B degrees-of-freedom calculator ----

void ShippingErrorWorksheet::mnu_DegreesOfFreedom_Click() {
    const int r = std::clamp(SS->ActiveRow(), 1, kMaxEvents);
    const std::size_t k = std::size_t(r);
    const bool dof = session_.StressDegFreedomOption;
    const QString limitText = SS->cellText(r, 2);
    session_.DofCalcLimitText = limitText;
    session_.DofCalcUnits.clear();
    const double x = ControlNumber(SS->cellText(r, 5));
    session_.DofCalcEquivalentSampleSize = dof ? (x > 0.0 ? x + 1.0 : 0.0) : (x > 1.0 ? x : 0.0);
    // The calculator takes a confidence: a coverage factor is converted first.
    double confidence = ControlNumber(SS->cellText(r, 3));
    QString confidenceFormat = FormatLike(SS->cellText(r, 3));
    if (coverageMode_) {
        std::vector<EventRow> rows(k + 1);
        rows[k] = gridRow(r);
        ShowConfidenceLevels(rows, r, modes());
        confidence = ControlNumber(rows[k].cell[3]);
        confidenceFormat = QStringLiteral("##0.00");
    }
    session_.DofCalcConfidence = confidence;
    session_.DofCalcConfidenceFormat = confidenceFormat;
    session_.DofCalcSampleSize = analysis_.stress.StressDofCalcSampleSize[r];
    session_.DofCalcDeltaConfidence = analysis_.stress.StressDofCalcDeltaConfidence[r];
    session_.DofCalcDeltaLimits = analysis_.stress.StressDofCalcDeltaLimits[r];
    session_.DofCalcMethod = analysis_.stress.StressDofCalcMethod[r];
    session_.DofCalcCountTotal = analysis_.stress.StressDofCalcCountTotal[r];
    session_.DofCalcCountWithin = analysis_.stress.StressDofCalcCountWithin[r];
    session_.ErrorFlag = false;
    ShowSampleSizeCalculator({analysis_, session_, settings_});
    if (session_.ErrorFlag) {
        session_.ErrorFlag = false;
        return;
    }
    analysis_.stress.StressLimitEntered[r] = -1;
    analysis_.stress.StressTypeBFlag[r] = -1;
    fillGuard_ = true;
    if (session_.DofCalcLimitText != limitText)
        SS->setCellText(r, 2, session_.DofCalcLimitText);
    QString col3 = session_.DofCalcConfidence == 0.0
                       ? QString()
                       : formatNumber(session_.DofCalcConfidence, session_.DofCalcConfidenceFormat);
    if (coverageMode_ && !col3.isEmpty()) {
        std::vector<EventRow> rows(k + 1);
        rows[k] = gridRow(r);
        rows[k].cell[3] = col3;
        const double n = session_.DofCalcEquivalentSampleSize;
        rows[k].cell[5] = dof ? (n > 1.0 ? formatNumber(n - 1.0, QStringLiteral("#,##0")) : QString())
                              : (n > 0.0 ? formatNumber(n, QStringLiteral("#,##0")) : QString());
        ShowCoverageFactors(session_, rows, r, modes());
        col3 = rows[k].cell[3];
    }
    SS->setCellText(r, 3, col3);
    const double n = session_.DofCalcEquivalentSampleSize;
    SS->setCellText(r, 5, dof ? (n > 1.0 ? formatNumber(n - 1.0, QStringLiteral("#,##0")) : QString())
                              : (n > 0.0 ? formatNumber(n, QStringLiteral("#,##0")) : QString()));
    analysis_.stress.StressDofCalcSampleSize[r] = session_.DofCalcSampleSize;
    analysis_.stress.StressDofCalcDeltaConfidence[r] = 0.0;
    analysis_.stress.StressDofCalcDeltaLimits[r] = 0.0;
    analysis_.stress.StressDofCalcMethod[r] = session_.DofCalcMethod;
    analysis_.stress.StressDofCalcCountTotal[r] = session_.DofCalcCountTotal;
    analysis_.stress.StressDofCalcCountWithin[r] = session_.DofCalcCountWithin;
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
    SS->endEdit();
    closing_ = true;
    const int r = session_.CurrentErrorSource;
    const std::size_t e = std::size_t(r);
    std::vector<EventRow> all = gridRows();
    if (coverageMode_) {
        ShowConfidenceLevels(all, analysis_.stress.StressEventCount, modes());
        putRows(all, analysis_.stress.StressEventCount);
    }
    storeEvents(all);
    if (SS->ChangeMade())
        session_.AnalysisChanged = true;
    // The combined value as computed, not as the panel rounds it; without
    // events the row has no limits and no degrees of freedom.
    const bool none = analysis_.stress.StressEventCount == 0;
    SourceRowResult row;
    row.errorSource = r;
    row.stdUncertainty = total_.u;
    row.storedDegreesOfFreedom = none ? 0.0 : total_.storedDof;
    row.confidence = analysis_.mainTable.rows[e].ErrorSourceConfidence;
    row.limits = none ? 0.0 : analysis_.mainTable.rows[e].ErrorSourceLimits;
    const MainRow m = StressMainRow(session_, row.stdUncertainty, row.confidence, row.limits,
                                    row.storedDegreesOfFreedom);
    if (m.limitsWritten)
        row.limits = m.limits;
    else if (m.confidenceWritten)
        row.confidence = m.confidence;
    ui().processEvents();
    if (auto deliver = std::exchange(receiver_, {}))
        deliver(row);
    closeWindow(QDialog::Accepted);
}

void ShippingErrorWorksheet::storeEvents(const std::vector<EventRow>& rows) {
    storedTotalDegFreedomText() =
        StoreEvents(analysis_, session_, rows, total_, session_.StressDegFreedomOption);
}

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
        if (a != MsgAnswer::No) {
            closeRefused_ = true;
            return;
        }
    }
    closing_ = true;
    analysis_.stress.StressEventCount = qint16(snap_.count);
    Snapshot::forEachTable(analysis_, snap_, [](auto& table, const auto& kept) {
        for (int i = 1; i <= kMaxEvents; ++i)
            table[i] = kept[std::size_t(i)];
    });
    analysis_.stress.StressTotalUncertainty = snap_.total;
    analysis_.stress.StressTotalFormat = snap_.totalFormat;
    // A print's store wrote the panel's text too.
    storedTotalDegFreedomText() = snap_.totalDofText;
    analysis_.mainTable.rows[std::size_t(session_.CurrentErrorSource)].ErrorSourceDegFreedom =
        snap_.sourceDof;
    session_.StressDegFreedomOption = snap_.dofOption;
    session_.StressCoverageFactorOption = snap_.coverageOption;
    session_.ErrorFlag = true;
    closeWindow(QDialog::Rejected);
}

void ShippingErrorWorksheet::closeWindow(int result) {
    closing_ = true;
    UnloadRunExternal();
    session_.CurrentScreen = Screen::MainScreen;
    // After OK the receiver made the row current and repainted.
    if (result != QDialog::Accepted && cancelReceiver_)
        std::exchange(cancelReceiver_, {})();
    ui().processEvents();
    ui().setHourglass(false);
    done(result);
    NavigatorComeBack(session_);
}

void ShowShippingErrorWorksheet(const StateGroups& groups, QWidget* parent,
                                ResultReceiver<SourceRowResult> onResult, CancelReceiver onCancel,
                                std::function<void()> repaintOpener) {
    NavigatorStepBack(groups.session, false);
    ShippingErrorWorksheet w(groups, parent, std::move(repaintOpener));
    w.setResultReceiver(std::move(onResult));
    w.setCancelReceiver(std::move(onCancel));
    w.exec();
}
