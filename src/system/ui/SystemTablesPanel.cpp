// The System GUI window's system tables: the modules grid and the results
// grid with the two values typed in.
#include "system/ui/SystemTablesPanel.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleSelection.h"
#include "system/panel/SystemResultsEntry.h"
#include "system/ui/SystemViewShared.h"

namespace {

const QColor kModulesHeading(220, 220, 255);
const QColor kCurrentModuleRow(200, 230, 255);
// The name of a module whose messages wait for Recalc or Update.
const QColor kHeldMessagesText(153, 0, 0);
// The results grid's two value cells, column 4 of rows 1 and 2.
constexpr int kResultsValueColumn = 4;

// Column and row count from 1: (4, 2) is a value cell, (4, 3) is not. Both the click handlers and
// the locks in SetupResultsGrid rely on this one test.
bool resultsValueCell(int column, int row) {
    return column == kResultsValueColumn && (row == 1 || row == 2);
}

}  // namespace

// Each control is stored twice, in the caller's pointer and in the member, so both name the same
// object. addTab gives the pages to the tab widget, while this panel belongs to `parent`.
// connectGrids comes last because it uses both grids and the button.
SystemTablesPanel::SystemTablesPanel(Analysis& analysis, Session& session, ModulePanel& panel,
                                     bool& quiet, QTabWidget* views, SpreadGrid*& modules,
                                     SpreadGrid*& results, QPushButton*& update, QObject* parent)
    : QObject(parent), analysis_(analysis), session_(session), panel_(panel), quiet_(quiet) {
    modules = ss_modules = new SpreadGrid;
    ss_modules->setObjectName(QStringLiteral("ss_modules"));
    views->addTab(ss_modules, QStringLiteral("System"));
    auto* page = new QWidget;
    auto* resultsLayout = new QVBoxLayout(page);
    resultsLayout->setContentsMargins(2, 2, 2, 2);
    results = ss_results = new SpreadGrid(page);
    ss_results->setObjectName(QStringLiteral("ss_results"));
    resultsLayout->addWidget(ss_results, 1);
    update = cmdUpdate = new QPushButton(QStringLiteral("Update"), page);
    cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
    resultsLayout->addWidget(cmdUpdate, 0, Qt::AlignRight);
    views->addTab(page, QStringLiteral("Analysis Results"));
    connectGrids();
}

// Qt's cell signals count rows and columns from 0, while this class's handlers and signals count
// from 1, hence the + 1 throughout. Qt also passes the row first, where the handlers take the
// column first.
void SystemTablesPanel::connectGrids() {
    // The grid is watched for losing the focus, its viewport and the results page for resizing;
    // eventFilter tells them apart by the watched object.
    ss_modules->installEventFilter(this);
    ss_modules->viewport()->installEventFilter(this);
    ss_results->parentWidget()->installEventFilter(this);
    connect(ss_modules, &QTableWidget::cellClicked, this,
            [this](int r, int c) { ss_modules_Click(c + 1, r + 1); });
    connect(ss_modules, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { emit moduleCellChosen(c + 1, r + 1); });
    connect(ss_modules->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int c) { emit moduleCellChosen(c + 1, 0); });
    // Qt reports row -1 when no cell is current, and that is ignored. While quiet_ is set, the
    // status line is left alone too.
    connect(ss_modules, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (quiet_ || r < 0)
            return;
        const PanelStatus st =
            ModuleStatus(ss_modules->cellText(r + 1, 1), r + 1, ModuleStatusStyle::DiagramView);
        emit statusChanged(st.first, st.second);
    });

    // The two value cells go into editing on a click; the text they had is
    // kept for a refused entry.
    const auto editValue = [this](int r, int c) {
        if (resultsValueCell(c + 1, r + 1))
            ss_results->editItem(ss_results->item(r, c));
    };
    connect(ss_results, &QTableWidget::cellClicked, this, editValue);
    connect(ss_results, &QTableWidget::cellDoubleClicked, this, editValue);
    // The text is kept as the cell becomes current, before anything is typed. An accepted entry
    // leaves the cell current, so ss_results_Change refreshes the kept text itself.
    connect(ss_results, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        if (resultsValueCell(c + 1, r + 1))
            resultsEntryText_ = ss_results->cellText(r + 1, c + 1);
    });
    // cellEdited already counts from 1, so the two numbers are only swapped, not raised.
    connect(ss_results, &SpreadGrid::cellEdited, this,
            [this](int row, int column) { ss_results_Change(column, row); });

    connect(cmdUpdate, &QPushButton::clicked, this, &SystemTablesPanel::updateClicked);
}

// Only observes: the base class returns false, so the watched widgets still handle their events
// themselves.
bool SystemTablesPanel::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The viewport: its new width is known once it is resized itself.
    if (type == QEvent::Resize && watched == ss_modules->viewport())
        SetupModulesGrid();
    if (type == QEvent::FocusOut && watched == ss_modules)
        ss_modules_LostFocus();
    if (type == QEvent::Resize && watched == ss_results->parentWidget())
        SetupResultsGrid();
    return QObject::eventFilter(watched, event);
}

// Gives the grids the fixed shapes that the other methods count on: showSystemTables writes ten
// rows of six columns and four rows of results without asking for the size. All cells are locked
// here, the two value cells included; SetupResultsGrid opens those.
void SystemTablesPanel::setUpGrids() {
    ss_modules->setMaxCols(6);
    ss_modules->setMaxRows(10);
    const char* const moduleHeaders[] = {"Module Name", "Input", "Output",
                                         "Uncertainty", "Units", "Coefficient"};
    for (int c = 1; c <= 6; ++c)
        ss_modules->setColHeaderText(c, QString::fromLatin1(moduleHeaders[c - 1]));
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 6; ++c)
            ss_modules->setCellLocked(r, c, true);
    ss_modules->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ss_modules->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ss_results->setMaxCols(4);
    ss_results->setMaxRows(4);
    const char* const labels[][2] = {{"System Input", "Confidence Level (%)"},
                                     {"Input Uncertainty", "Coverage Factor"},
                                     {"System Output", "Degrees of Freedom"},
                                     {"Output Uncertainty", "Tolerance Limits"}};
    for (int r = 1; r <= 4; ++r) {
        ss_results->setCellText(r, 1, QString::fromLatin1(labels[r - 1][0]));
        ss_results->setCellText(r, 3, QString::fromLatin1(labels[r - 1][1]));
        for (int c = 1; c <= 4; ++c)
            ss_results->setCellLocked(r, c, true);
    }
    ss_results->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ss_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The marks are cleared and the confidence text is taken after the filling, so that nothing
    // done during the setup counts as a change in resultsChanged.
    ss_results->setChangeMade(false);
    ss_modules->setChangeMade(false);
    snapConfidenceText_ = ss_results->cellText(1, 4);
}

// A cell that never got an item returns null and is skipped. The marks stay off until
// showSystemTables paints the current row again.
void SystemTablesPanel::clearModuleMarks() {
    for (int r = 0; r < ss_modules->rowCount(); ++r)
        for (int c = 0; c < ss_modules->columnCount(); ++c)
            if (QTableWidgetItem* item = ss_modules->item(r, c))
                item->setBackground(Qt::white);
}

// The confidence is compared as text, not by a mark: going from 95 to 90 and back to 95 counts as
// unchanged.
bool SystemTablesPanel::resultsChanged() const {
    return ss_results->cellText(1, 4) != snapConfidenceText_ || ss_modules->ChangeMade();
}

// Runs again on each resize of the viewport, so every step must bear repeating. The small minimum
// section size comes first, since Qt would otherwise hold narrow columns at its own minimum.
void SystemTablesPanel::SetupModulesGrid() {
    QHeaderView* heading = ss_modules->horizontalHeader();
    heading->setMinimumSectionSize(8);
    // The units column hidden once its header no longer stretches: a
    // stretched section hidden keeps its room.
    heading->setSectionResizeMode(QHeaderView::Interactive);
    heading->setStretchLastSection(false);
    if (!ss_modules->isColHidden(5)) {
        ss_modules->setColWidth(5, 0);
        ss_modules->setColHidden(5, true);
    }
    // With no width yet, the columns keep their sizes, but the heading is still styled and the
    // signal still sent.
    const int width = ss_modules->viewport()->width();
    if (width > 0) {
        // Name 1.5 parts, input, output and uncertainty one part each, the
        // coefficient the rest: no column past the grid's edge.
        const QFontMetrics fm(heading->font());
        // With a width of 600 and a caption 80 wide, the coefficient gets min(150, 96) = 96 and a
        // part is 504 / 4.5 = 112. The name column becomes 167 and the next three 111 each. The
        // cap of a quarter keeps room for the others in a narrow grid.
        const int coefficient =
            std::min(width / 4, fm.horizontalAdvance(QStringLiteral("Coefficient")) + 16);
        const double part = (width - coefficient) / 4.5;
        ss_modules->setColWidth(1, int(1.5 * part) - 1);
        for (int c : {2, 3, 4})
            ss_modules->setColWidth(c, int(part) - 1);
        // Takes what rounding down left over: at a width of 601 the parts come to 168 and three
        // times 112, and this column gets 97 instead of 96.
        ss_modules->setColWidth(6, width - int(1.5 * part) - 3 * int(part));
    }
    QFont f = heading->font();
    f.setBold(false);
    heading->setFont(f);
    for (int c = 1; c <= 6; ++c)
        if (QTableWidgetItem* h = ss_modules->horizontalHeaderItem(c - 1))
            h->setBackground(kModulesHeading);
    ss_modules->setFrameShape(QFrame::NoFrame);
    ss_modules->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    emit modulesGridFitted();
}

// Columns 1 and 3 hold labels, 2 and 4 values. Runs again on each resize of the page, and measures
// the caption afresh each time, so the columns can grow back after a narrow page.
void SystemTablesPanel::SetupResultsGrid() {
    // Each label column as wide as its longest caption with room around it,
    // each value column four fifths of that.
    // The grid as wide as its columns, centred on its page; narrower
    // columns where the page has less room.
    ss_results->horizontalHeader()->hide();
    ss_results->verticalHeader()->hide();
    const QFontMetrics fm(ss_results->font());
    double w = fm.horizontalAdvance(QStringLiteral("      Degrees of Freedom      "));
    const int rowHeader =
        ss_results->verticalHeader()->isVisible() ? ss_results->verticalHeader()->width() : 0;
    const int frame = 2 * ss_results->frameWidth();
    // The four columns need 1 + 0.8 + 1 + 0.8 = 3.6 label widths. On a page 400 wide with a frame
    // of 2 in all, w is at most 390 / 3.6 = 108.3, which gives columns of 107 and 85, 384
    // together.
    if (QWidget* page = ss_results->parentWidget(); page && page->width() > 0)
        w = std::min(w, (page->width() - 8 - frame - rowHeader) / 3.6);
    ss_results->horizontalHeader()->setMinimumSectionSize(8);
    ss_results->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ss_results->horizontalHeader()->setStretchLastSection(false);
    int total = 0;
    for (int c = 1; c <= 4; ++c) {
        // The floor of 8 matches the minimum section size set above, so the total agrees with the
        // real widths even when a tiny page makes w very small or negative.
        const int cw = std::max(8, int(c % 2 == 1 ? w : 0.8 * w) - 1);
        ss_results->setColWidth(c, cw);
        total += cw;
    }
    ss_results->setFixedWidth(total + frame + rowHeader);
    int height = frame;
    // rowHeight counts from 0, hence r - 1. The sum makes the grid end at its last row.
    for (int r = 1; r <= ss_results->MaxRows(); ++r)
        height += ss_results->rowHeight(r - 1);
    ss_results->setFixedHeight(height);
    if (QWidget* page = ss_results->parentWidget(); page && page->layout()) {
        page->layout()->setAlignment(ss_results, Qt::AlignHCenter | Qt::AlignTop);
        page->layout()->setAlignment(cmdUpdate, Qt::AlignHCenter | Qt::AlignTop);
    }
    // Opens the two value cells, which setUpGrids locked with the rest, and keeps all others
    // locked.
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            ss_results->setCellLocked(r, c, !resultsValueCell(c, r));
    ss_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    emit resultsGridFitted();
}

// Moves the grid's active row to `row` and leaves it there; only the active column is put back.
// Each cell is trimmed, so a row of blanks counts as empty.
bool IsGridRowEmpty(SpreadGrid* grid, int row) {
    const int column = grid->Col();
    grid->setRow(row);
    QString joined;
    for (int c = 1; c <= grid->MaxCols(); ++c)
        joined += grid->cellText(row, c).trimmed();
    grid->setCol(column);
    return joined.isEmpty();
}

// Row 0, the heading, is ignored. A row without a name shows the table's title in the status line
// instead.
void SystemTablesPanel::ss_modules_Click(int, int row) {
    if (row < 1)
        return;
    ss_modules->setRow(row);
    const QString name = ss_modules->cellText(row, 1).trimmed();
    emit statusChanged(name.isEmpty() ? QStringLiteral("System Modules Table") : name,
                       QStringLiteral("Row %1").arg(row));
}

// ---- the results grid ----

void SystemTablesPanel::ss_results_Change(int column, int row) {
    // Writes made by the program itself while quiet_ is set are not entries. Past this point
    // quiet_ is known to be false, which is why it can be set back to false below rather than to a
    // saved value.
    if (quiet_)
        return;
    ss_results->setRow(row);
    ss_results->setCol(column);
    if (!resultsValueCell(column, row))
        return;
    const QString typed = ss_results->cellText(row, column);
    const auto refusal = EnterSystemResult(
        analysis_, session_, results_,
        row == 1 ? SystemResultEntry::Confidence : SystemResultEntry::CoverageFactor, typed,
        systemTotalUncertainty_);
    quiet_ = true;
    // On a refusal the cell gets its earlier text back, and quiet_ is lowered before the user is
    // told.
    if (refusal) {
        ss_results->setCellText(row, column, resultsEntryText_);
        quiet_ = false;
        ss_results->rejectEdit();
        ShowRefusals({*refusal});
        return;
    }
    // All three texts are written from results_, whichever of the two values was typed, so the
    // cells agree with each other.
    ss_results->setCellText(1, kResultsValueColumn, results_.confidence);
    ss_results->setCellText(2, kResultsValueColumn, results_.coverageFactor);
    ss_results->setCellText(4, kResultsValueColumn, results_.limits);
    quiet_ = false;
    // The accepted text becomes the one to fall back on: if 90 replaces 95 and the next entry is
    // refused, 90 comes back.
    resultsEntryText_ = ss_results->cellText(row, column);
    ShowSystemToleranceLimits(analysis_, results_);
}

// The row named is the session's current module, not the row last clicked in the grid.
void SystemTablesPanel::ss_modules_LostFocus() {
    emit statusChanged(QStringLiteral(" System Modules Table "),
                       QStringLiteral("  Row %1  ").arg(session_.CurrentModule));
}

// Refills results_ and systemTotalUncertainty_, which later entries in ss_results_Change work
// from. The change marks are not reset here; takeResultsSnapshot does that.
void SystemTablesPanel::showSystemTables() {
    // The chain computed from what was entered; its messages wait for Recalc.
    const ChainComputation chain = panel_.recomputeChain();
    results_ = FillSystemTables(analysis_, systemTotalUncertainty_);
    const SystemResultTexts& t = results_;
    ShowSystemToleranceLimits(analysis_, t);
    // The earlier value is restored at the end, not simply false, so a caller that had already set
    // quiet_ stays quiet after this returns.
    const bool was = quiet_;
    quiet_ = true;
    {
        // The block ends the batch right after the last modules cell. Column c shows element c of
        // a module's texts, so element 0 is not shown.
        const SpreadGrid::CellBatch batch(*ss_modules);
        // Rows past the chain are emptied too, locked as they are: a deleted
        // module leaves no row behind.
        for (std::size_t i = 0; i < 10; ++i)
            for (int c = 1; c <= 6; ++c)
                ss_modules->setCellText(
                    int(i) + 1, c, i < t.modules.size() ? t.modules[i][std::size_t(c)] : QString());
    }
    // Both lists run in the order of the row labels in setUpGrids; a label moved there must be
    // moved here too.
    const QString left[] = {t.systemInput, t.systemInputUncertainty, t.systemOutput,
                            t.totalUncertainty};
    const QString right[] = {t.confidence, t.coverageFactor, t.degreesOfFreedom, t.limits};
    for (int r = 1; r <= 4; ++r) {
        ss_results->setCellText(r, 2, left[r - 1]);
        ss_results->setCellText(r, 4, right[r - 1]);
    }
    // Every row is painted, not just the current one, which also takes the mark off the module
    // that was current before.
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 6; ++c)
            if (QTableWidgetItem* item = ss_modules->item(r - 1, c - 1))
                item->setBackground(r == session_.CurrentModule ? kCurrentModuleRow
                                                                : QColor(Qt::white));
    // A module whose messages wait for Recalc or Update is marked on its row.
    for (int r = 1; r <= 10; ++r) {
        const std::size_t i = std::size_t(r - 1);
        // Rows past the end of the chain count as holding no messages, so a mark left by a removed
        // module goes back to the default colour.
        const int held = i < chain.modules.size() ? chain.modules[i].heldMessages : 0;
        ss_modules->setCellForeColor(r, 1, held > 0 ? kHeldMessagesText : QColor());
        if (QTableWidgetItem* item = ss_modules->item(r - 1, 0))
            item->setToolTip(HeldMessagesText(held));
    }
    quiet_ = was;
}

// Call it after the tables are filled, so that the values just shown become the state
// resultsChanged compares with.
void SystemTablesPanel::takeResultsSnapshot() {
    snapConfidenceText_ = ss_results->cellText(1, 4);
    ss_modules->setChangeMade(false);
    ss_results->setChangeMade(false);
}

