/*
 * Shows the chain's modules and the system's results in two grids, and takes what is typed into
 * them back into the analysis. showTables has the texts worked out into results_ and writes them
 * to the grids. The LeaveCell handlers go the other way: they pass a typed text to the Enter
 * functions, which accept or refuse it, and then rewrite the cells that depend on it. The quiet
 * flag, shared by reference with the window, keeps the panel's own writes from being taken for
 * entries. Changes to the weights leave through systemChanged, and the panel does not refill its
 * grids itself then.
 */
#include "system/ui/SystemModelResultsPanel.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "core/ModuleTables.h"
#include "system/panel/ModuleSelection.h"
#include "system/ui/SystemModelControls.h"
#include "system/ui/SystemModelLayout.h"

namespace {

// Background of the row of the module being shown; SelectModuleRow paints the other rows white.
const QColor kCurrentModule(0xFF, 0xFF, 0xC0);

// The order is the row order of the results grid. The texts in showTables and the row numbers
// tested in setUpGrids and ss_results_LeaveCell follow it, so a row moved here has to move there
// too.
const char* const kResultRows[] = {
    "System Input",    "System Output",      "Total System Uncertainty", "Confidence Level (%)",
    "Coverage Factor", "Degrees of Freedom", "Tolerance Limits"};

}  // namespace

SystemModelResultsPanel::SystemModelResultsPanel(Analysis& analysis, Session& session, bool& quiet,
                                                 int spacing, QWidget* parent)
    : QWidget(parent), analysis_(analysis), session_(session), quiet_(quiet) {
    setObjectName(QStringLiteral("SystemResultsPanel"));
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(spacing);

    auto* sysHeader = new QHBoxLayout;
    sysHeader->addWidget(SystemModelCaption(QStringLiteral("  SYSTEM ANALYSIS"),
                                            QStringLiteral("pnl_SysModulesHdr"), this));
    chk_UseAsMeasReference = new QCheckBox(QStringLiteral("Use as Measuring System"), this);
    chk_UseAsMeasReference->setObjectName(QStringLiteral("chk_UseAsMeasReference"));
    connect(chk_UseAsMeasReference, &QCheckBox::toggled, this, [this](bool on) {
        if (!quiet_)
            session_.UseAsMeasReference = on;
    });
    chk_SeriesSystem = new QCheckBox(QStringLiteral("Series System"), this);
    chk_SeriesSystem->setObjectName(QStringLiteral("chk_SeriesSystem"));
    connect(chk_SeriesSystem, &QCheckBox::toggled, this, [this](bool on) {
        if (quiet_)
            return;
        analysis_.system.ModuleEditAllowed = on ? 1 : 0;
        // The chain is indexed from 1, and the clamp keeps the loops below within kLastChainModule
        // whatever count is stored.
        const int n = std::clamp(int(analysis_.system.ModuleCount), 0, kLastChainModule);
        const auto weights = [this, n] {
            std::vector<Weight> w;
            for (int m = 1; m <= n; ++m)
                w.push_back({analysis_.system[std::size_t(m)].ModuleCoefficient,
                             analysis_.system[std::size_t(m)].ModuleCoefficientFormat});
            return w;
        };
        // The weights are copied before SetSeriesSystemWeights replaces them; the other way round
        // there would be nothing to go back to.
        if (on) {
            weightsBeforeSeries_ = weights();
            SetSeriesSystemWeights(analysis_);
        } else if (!weightsBeforeSeries_.empty()) {
            // Ticked and cleared again, the series weights still in place:
            // the weights as they were.
            bool series = weightsBeforeSeries_.size() == std::size_t(n);
            // Series weights are 0 for every module but the last, which has 1, each with its own
            // format: for three modules 0, 0, 1 with "##0", "##0", "##0.0". One module that
            // differs, or a chain whose length has changed since the tick, means the kept weights
            // no longer fit, and the present ones stay. The exact comparison is sound because 0.0
            // and 1.0 are stored without rounding.
            for (int m = 1; series && m <= n; ++m) {
                const ChainModuleValues& v = analysis_.system[std::size_t(m)];
                series = v.ModuleCoefficient == (m == n ? 1.0 : 0.0) &&
                         v.ModuleCoefficientFormat ==
                             (m == n ? QStringLiteral("##0.0") : QStringLiteral("##0"));
            }
            // Runs only when the check above held for the whole chain. The kept list starts at 0
            // and the chain at 1, hence m - 1.
            for (int m = 1; series && m <= n; ++m) {
                analysis_.system[std::size_t(m)].ModuleCoefficient =
                    weightsBeforeSeries_[std::size_t(m - 1)].value;
                analysis_.system[std::size_t(m)].ModuleCoefficientFormat =
                    weightsBeforeSeries_[std::size_t(m - 1)].format;
            }
            // The copy serves one clearing of the box, used or not; the next tick takes a new one.
            weightsBeforeSeries_.clear();
        }
        // Sent for a clearing that restored nothing as well, since ModuleEditAllowed has changed
        // by then.
        emit systemChanged();
    });
    cmdUpdate = new QPushButton(QStringLiteral("Update"), this);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    connect(cmdUpdate, &QPushButton::clicked, this, &SystemModelResultsPanel::updateClicked);
    sysHeader->addWidget(chk_UseAsMeasReference);
    sysHeader->addWidget(chk_SeriesSystem);
    sysHeader->addStretch(1);
    sysHeader->addWidget(SystemModelCaption(QStringLiteral("System Analysis Results"),
                                            QStringLiteral("pnl_SysResultsHdr"), this));
    sysHeader->addWidget(cmdUpdate);
    rows->addLayout(sysHeader);

    auto* results = new QHBoxLayout;
    ss_modules = new SpreadGrid(this);
    ss_modules->setObjectName(QStringLiteral("ss_modules"));
    ss_results = new SpreadGrid(this);
    ss_results->setObjectName(QStringLiteral("ss_results"));
    results->addWidget(ss_modules, 3);
    results->addWidget(ss_results, 2);
    rows->addLayout(results, 0);
    // Has to come after both grids are created, as it sets them up and connects to them.
    setUpGrids();
}

// Fixed layout, locks and connections of both grids; the texts come later from showTables.
// SpreadGrid's own calls count rows and columns from 1, while the members inherited from
// QTableWidget count from 0, so rows are shifted by one wherever the two meet.
void SystemModelResultsPanel::setUpGrids() {
    ss_modules->setMaxCols(6);
    ss_modules->setMaxRows(kLastChainModule);
    const char* const moduleHeaders[] = {"Module Name", "Input", "Output",
                                         "Uncertainty", "Units", "Coefficient"};
    for (int c = 1; c <= 6; ++c)
        ss_modules->setColHeaderText(c, QString::fromLatin1(moduleHeaders[c - 1]));
    // Units stays a column of its own and is still filled, so the coefficient remains column 6
    // although column 5 is not seen.
    ss_modules->setColHidden(5, true);
    // Column 6 is left out: the coefficient is the one entry the modules grid takes.
    for (int r = 1; r <= kLastChainModule; ++r)
        for (int c = 1; c <= 5; ++c)
            ss_modules->setCellLocked(r, c, true);
    ss_modules->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(ss_modules, &SpreadGrid::cellEdited, this,
            &SystemModelResultsPanel::ss_modules_LeaveCell);
    connect(ss_modules, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { ss_modules_DblClick(row + 1); });
    // Qt gives row -1 when no cell is current, which the handler passes over. The new row's status
    // is shown without making it the current module.
    connect(ss_modules, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!quiet_ && row >= 0) {
            const PanelStatus st = ModuleStatus(ss_modules->cellText(row + 1, 1), row + 1);
            emit statusChanged(st.first, st.second);
        }
    });

    ss_results->setMaxCols(1);
    ss_results->setMaxRows(7);
    for (int r = 1; r <= 7; ++r) {
        ss_results->setVerticalHeaderItem(
            r - 1, new QTableWidgetItem(QString::fromLatin1(kResultRows[r - 1])));
        // Leaves rows 3, 4 and 5 open for typing: total uncertainty, confidence and coverage
        // factor. These are the rows ss_results_LeaveCell handles.
        ss_results->setCellLocked(r, 1, r < 3 || r > 5);
    }
    ss_results->horizontalHeader()->hide();
    ss_results->horizontalHeader()->setStretchLastSection(true);
    ss_results->setColAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    ss_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ss_results->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(ss_results, &SpreadGrid::cellEdited, this,
            &SystemModelResultsPanel::ss_results_LeaveCell);
}

// The minimum height is the header, ten rows and the frame, but at most two fifths of the screen's
// usable height. With a font 16 px high, a 24 px header and a 1 px frame, that is 24 + 10 * 22 + 2
// + 2 = 248 px; a usable height of 500 px would limit it to 200. Without a screen, 800 px is
// assumed.
void SystemModelResultsPanel::applyFonts() {
    const int rowHeight = QFontMetrics(ss_modules->font()).height() + 6;
    const int wanted = ss_modules->horizontalHeader()->sizeHint().height() + 10 * rowHeight +
                       2 * ss_modules->frameWidth() + 2;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int screenHeight = screen ? screen->availableGeometry().height() : 800;
    ss_modules->setMinimumHeight(std::min(wanted, screenHeight * 2 / 5));
    ss_results->setMinimumHeight(ss_modules->minimumHeight());
    QFont bold = cmdUpdate->font();
    bold.setBold(true);
    cmdUpdate->setFont(bold);
}

void SystemModelResultsPanel::sizeColumns(int rowHeight, int twipsPerPixelY) {
    // Used as a factor and as a divisor below, so it must not be zero.
    const int ty = std::max(1, twipsPerPixelY);
    // Modules grid: all ten rows when they fit, else as many with a scroll bar.
    const int headerHeight = ss_modules->horizontalHeader()->sizeHint().height();
    const int rowsRoom = (ss_modules->height() - 2 * ss_modules->frameWidth() - headerHeight) * ty;
    // The room and the row height go in as pixels times ty, and the row height that comes back is
    // divided by ty again.
    const ModuleGridRows rows = ModuleGridRowsFor(rowsRoom, rowHeight * ty, ty);
    // When no usable row height comes back, the caller's height is taken.
    const int h = rows.rowHeight > 0 ? rows.rowHeight / ty : rowHeight;
    for (int r = 1; r <= kLastChainModule; ++r)
        ss_modules->setRowHeight(r, h);
    ss_modules->setVerticalScrollBarPolicy(rows.scrollBar ? Qt::ScrollBarAlwaysOn
                                                          : Qt::ScrollBarAlwaysOff);
    // The scroll bar's width is subtracted only when it will be shown; this is why the rows are
    // settled before the columns.
    const int mroom =
        ss_modules->width() - 2 * ss_modules->frameWidth() - ss_modules->verticalHeader()->width() -
        (rows.scrollBar ? ss_modules->verticalScrollBar()->sizeHint().width() : 0) - 8;
    const QFontMetrics mf(ss_modules->font());
    // Indexed by column number. Slot 0 is unused and slot 5 belongs to the hidden column, so
    // neither takes a share of the width.
    const int sample[] = {0,
                          mf.horizontalAdvance(QStringLiteral("   Module Name   ")),
                          mf.horizontalAdvance(QStringLiteral("Uncertainty")),
                          mf.horizontalAdvance(QStringLiteral("Uncertainty")),
                          mf.horizontalAdvance(QStringLiteral("Uncertainty")),
                          0,
                          mf.horizontalAdvance(QStringLiteral("Coefficient"))};
    int sum = 0;
    for (int s : sample)
        sum += s;
    // Integer division rounds down, so the columns do not outgrow a positive room: 500 px with
    // samples of 140 and four times 70 gives 166 and four times 83, 498 in all.
    for (int c = 1; c <= 6; ++c)
        if (c != 5)
            ss_modules->setColWidth(c, sum > 0 ? mroom * sample[c] / sum : 0);
    // Results grid: the row headers 0.6 of the width, the rows sharing the height.
    const int w2 = ss_results->width() - 2 * ss_results->frameWidth() - 2;
    // Column 0 holds the row headers. The value column needs no width here, as the last section
    // stretches over what is left.
    ss_results->setColWidth(0, w2 * 6 / 10);
    // A seventh of the inner height less one pixel, but not below the module row height: a 212 px
    // grid with a 1 px frame gives 210 / 7 - 1 = 29.
    const int rh =
        std::max(rowHeight, (ss_results->height() - 2 * ss_results->frameWidth()) / 7 - 1);
    for (int r = 1; r <= 7; ++r)
        ss_results->setRowHeight(r, rh);
}

// Replaces results_ as a whole, so both grids and the reports' copy come from the same
// calculation. The texts kept here are also what the handlers put back after a refused entry.
void SystemModelResultsPanel::showTables() {
    results_ = FillSystemTables(analysis_, total_);
    // The earlier value is kept and put back at the end, because the window may already have the
    // flag set when it calls this.
    const bool was = quiet_;
    quiet_ = true;
    {
        const SpreadGrid::CellBatch batch(*ss_modules);
        // Rows past the chain are emptied too, locked as they are: a deleted
        // module leaves no row behind.
        for (std::size_t i = 0; i < std::size_t(kLastChainModule); ++i)
            for (int c = 1; c <= 6; ++c)
                ss_modules->setCellText(
                    int(i) + 1, c,
                    i < results_.modules.size() ? results_.modules[i][std::size_t(c)] : QString());
    }
    const QString texts[] = {
        results_.systemInput, results_.systemOutput,   results_.totalUncertainty,
        results_.confidence,  results_.coverageFactor, results_.degreesOfFreedom,
        results_.limits};
    for (int r = 1; r <= 7; ++r)
        ss_results->setCellText(r, 1, texts[r - 1]);
    // The reports' copy of the total and its limits.
    ShowSystemToleranceLimits(analysis_, results_);
    // Done after the cells are filled, since SelectModuleRow passes over cells that have no item
    // yet.
    SelectModuleRow(session_.CurrentModule);
    quiet_ = was;
}

// Repaints the whole grid, so the earlier mark goes without having to be remembered. With an empty
// chain no row is marked, whatever row is asked for.
void SystemModelResultsPanel::SelectModuleRow(int row) {
    for (int r = 1; r <= kLastChainModule; ++r)
        for (int c = 1; c <= 6; ++c)
            if (QTableWidgetItem* item = ss_modules->item(r - 1, c - 1))
                item->setBackground(r == row && analysis_.system.ModuleCount > 0
                                        ? kCurrentModule
                                        : QColor(Qt::white));
}

// Needs no quiet flag: the grid's edit handler acts on column 6 alone.
void SystemModelResultsPanel::showModuleName(int m, const QString& name) {
    ss_modules->setCellText(m, 1, name);
}

void SystemModelResultsPanel::setUseAsMeasuringSystem(bool on) {
    // Without the blocker, setting the tick would run the toggled handler and write the session's
    // value again.
    const QSignalBlocker quiet(chk_UseAsMeasReference);
    chk_UseAsMeasReference->setChecked(on);
}

void SystemModelResultsPanel::setSeriesSystem(bool on) {
    // The blocker matters here: the toggled handler would replace or restore the chain's weights
    // and emit systemChanged, where just the tick is to follow the analysis.
    const QSignalBlocker quiet(chk_SeriesSystem);
    chk_SeriesSystem->setChecked(on);
}

// To be called once the tables show the state that later edits are measured against, so after
// showTables and not before.
void SystemModelResultsPanel::takeSnapshot() {
    confidenceTextShown_ = ss_results->cellText(4, 1);
    ss_modules->setChangeMade(false);
    ss_results->setChangeMade(false);
}

bool SystemModelResultsPanel::edited() const {
    // The confidence is compared as text, so one typed over and then put back to the same text is
    // no edit. A new coverage factor counts through the confidence it leads to.
    return ss_results->cellText(4, 1) != confidenceTextShown_ || ss_modules->ChangeMade();
}

bool SystemModelResultsPanel::modulesEdited() const {
    return ss_modules->ChangeMade();
}

// Takes an entry in row 3, 4 or 5, brings the dependent texts in results_ up to date and then
// writes them back to the grid. A refused entry returns early, before the analysis is marked as
// changed.
void SystemModelResultsPanel::ss_results_LeaveCell(int row, int column) {
    if (quiet_ || column != 1)
        return;
    const QString typed = ss_results->cellText(row, 1);
    // A refused entry: the message, and the cell's text as it was.
    const auto refuse = [this](const QString& message, int r, const QString& was) {
        MsgBox(message, MsgButtons::OK, MsgIcon::Information, QStringLiteral("Illegal Entry"));
        // The old text is written under the quiet flag, so that it is not taken as another entry.
        const bool quiet = quiet_;
        quiet_ = true;
        ss_results->setCellText(r, 1, was);
        quiet_ = quiet;
    };
    if (row == 3) {
        if (!EnterSystemTotalUncertainty(analysis_, results_, typed, total_)) {
            refuse(QStringLiteral("The total system uncertainty must be a number of zero or more."),
                   3, results_.totalUncertainty);
            return;
        }
    } else if (row == 4) {
        QString shown;
        if (!EnterSystemConfidence(analysis_, typed, shown)) {
            refuse(QStringLiteral("Must be between 0 and 100"), 4, results_.confidence);
            return;
        }
        // The text handed back in `shown` replaces the typed one, and the limits are then worked
        // out anew for it.
        results_.confidence = shown;
        ConfidenceToToleranceLimits(analysis_, results_, total_);
    } else if (row == 5) {
        if (!EnterSystemCoverageFactor(analysis_, typed)) {
            refuse(QStringLiteral("Must be greater than zero"), 5, results_.coverageFactor);
            return;
        }
        // The typed factor goes into results_ first, the confidence follows from it, and the
        // limits come last because they follow from the confidence. In another order they would be
        // based on the previous values.
        results_.coverageFactor = typed.trimmed();
        ToleranceLimitsToConfidence(analysis_, results_, total_);
        ConfidenceToToleranceLimits(analysis_, results_, total_);
        // The stored number is read from the confidence text, so the analysis holds the value as
        // displayed.
        analysis_.system.SystemConfidence = ControlNumber(results_.confidence);
    } else {
        // The remaining rows are calculated and take no entry, so nothing is marked as changed.
        return;
    }
    session_.AnalysisChanged = true;
    // One entry can alter several rows, so the three open ones and the limits are all rewritten.
    // The flag can simply be cleared afterwards, because the handler returns at its start when it
    // is set.
    quiet_ = true;
    ss_results->setCellText(3, 1, results_.totalUncertainty);
    ss_results->setCellText(4, 1, results_.confidence);
    ss_results->setCellText(5, 1, results_.coverageFactor);
    ss_results->setCellText(7, 1, results_.limits);
    quiet_ = false;
    // The reports' copy of the total and its limits.
    ShowSystemToleranceLimits(analysis_, results_);
}

// Takes a typed coefficient for a module of the chain; the empty rows below the chain are ignored.
void SystemModelResultsPanel::ss_modules_LeaveCell(int row, int column) {
    if (quiet_ || column != 6 || row < 1 ||
        row > std::clamp(int(analysis_.system.ModuleCount), 0, kLastChainModule))
        return;
    // A typed weight is the chain's own: clearing the box keeps it.
    weightsBeforeSeries_.clear();
    const ModuleCoefficientEntry e =
        EnterModuleCoefficient(analysis_, session_, row, ss_modules->cellText(row, 6));
    if (e.refusal) {
        ShowRefusals({*e.refusal});
        // The previous text comes back.
        const bool was = quiet_;
        quiet_ = true;
        // results_ still has the text from the last showTables, with its list of modules counted
        // from 0 and the coefficient at index 6.
        ss_modules->setCellText(row, 6, results_.modules[std::size_t(row - 1)][6]);
        quiet_ = was;
        return;
    }
    // The typed weight ended the series system. The tick is cleared with its signal blocked, so
    // systemChanged goes out once, below.
    if (e.seriesEnded)
        setSeriesSystem(false);
    emit systemChanged();
}

// The status is shown for any row, but the switch to another module is asked for only when the row
// is in the chain and not the current one. The panel leaves CurrentModule as it is and lets the
// receiver of the signal act.
void SystemModelResultsPanel::ss_modules_DblClick(int row) {
    const PanelStatus st = ModuleStatus(ss_modules->cellText(row, 1), row);
    emit statusChanged(st.first, st.second);
    if (row < 1 || row > analysis_.system.ModuleCount || row == session_.CurrentModule)
        return;
    emit moduleDoubleClicked(row);
}
