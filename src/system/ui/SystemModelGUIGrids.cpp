// The System Model GUI window's modules, results and identification grids,
// and the reference copy of the current module that tells its changes.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

#include "document/FilePaths.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "core/ModuleTables.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModulePanelSnapshot.h"
#include "system/panel/ModuleSelection.h"
#include "system/panel/SystemResultsEntry.h"
#include "system/ui/SystemModelGUI.h"
#include "ui/MenuTree.h"
#include "ui/SharedResources.h"

namespace {

const QColor kModulesHeading(220, 220, 255);
// The button-like panels' back colour, and under the mouse pointer.
const QColor kNormalButtonColour(240, 235, 205);
const QColor kHoverButtonColour(250, 245, 220);
const QColor kIdentificationLabel(0, 0, 128);
const QColor kIdentificationBack(240, 240, 240);
// The results grid's two value cells, column 4 of rows 1 and 2.
constexpr int kResultsValueColumn = 4;

bool resultsValueCell(int column, int row) {
    return column == kResultsValueColumn && (row == 1 || row == 2);
}

}  // namespace

void SystemModelGUI::connectModuleGrids() {
    ss_modules->installEventFilter(this);
    ss_modules->viewport()->installEventFilter(this);
    ss_ModuleIDData->viewport()->installEventFilter(this);
    ss_results->parentWidget()->installEventFilter(this);
    txt_ModuleNumber->installEventFilter(this);
    for (QWidget* w : hoverButtons())
        w->installEventFilter(this);
    // A module number makes the module's notes reachable.
    connect(txt_ModuleNumber, &QLineEdit::textChanged, this, [this] {
        const bool module = ControlNumber(txt_ModuleNumber->text()) > 0.0;
        for (int i : {0, 1}) {
            QAction* a = findMenuItem(MenuBar, QStringLiteral("mnu_Notes"), i);
            a->setEnabled(module);
            if (!module)
                a->setChecked(false);
        }
    });
    connect(ss_modules, &QTableWidget::cellClicked, this,
            [this](int r, int c) { ss_modules_Click(c + 1, r + 1); });
    connect(ss_modules, &QTableWidget::cellDoubleClicked, this,
            [this](int r, int c) { ss_modules_CellClicked(c + 1, r + 1); });
    connect(ss_modules->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int c) { ss_modules_CellClicked(c + 1, 0); });
    connect(ss_modules, &QTableWidget::currentCellChanged, this, [this](int r) {
        if (panelQuiet_ || r < 0)
            return;
        const PanelStatus st =
            ModuleStatus(ss_modules->cellText(r + 1, 1), r + 1, ModuleStatusStyle::DiagramView);
        pnl_ParamName->setText(st.first);
        pnl_SSRow->setText(st.second);
    });

    // The two value cells go into editing on a click; the text they had is
    // kept for a refused entry.
    const auto editValue = [this](int r, int c) {
        if (resultsValueCell(c + 1, r + 1))
            ss_results->editItem(ss_results->item(r, c));
    };
    connect(ss_results, &QTableWidget::cellClicked, this, editValue);
    connect(ss_results, &QTableWidget::cellDoubleClicked, this, editValue);
    connect(ss_results, &QTableWidget::currentCellChanged, this, [this](int r, int c) {
        if (resultsValueCell(c + 1, r + 1))
            resultsEntryText_ = ss_results->cellText(r + 1, c + 1);
    });
    connect(ss_results, &SpreadGrid::cellEdited, this,
            [this](int row, int column) { ss_results_Change(column, row); });

    connect(ss_ModuleIDData, &SpreadGrid::cellEdited, this, [this] {
        if (!panelQuiet_)
            StoreModuleIdentification();
    });
    ss_ModuleIDData->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ss_ModuleIDData, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const QModelIndex i = ss_ModuleIDData->indexAt(at);
        if (i.isValid())
            ss_ModuleIDData_RightClick(i.column() + 1, i.row() + 1);
    });
}

void SystemModelGUI::ss_modules_LostFocus() {
    pnl_ParamName->setText(QStringLiteral(" System Modules Table "));
    pnl_SSRow->setText(QStringLiteral("  Row %1  ").arg(session_.CurrentModule));
}

void SystemModelGUI::SetTabStops(bool flag) {
    for (QWidget* w :
         {static_cast<QWidget*>(txt_SystemName), static_cast<QWidget*>(txt_ModuleName),
          static_cast<QWidget*>(txt_ModuleNumber), static_cast<QWidget*>(cbo_MeasArea),
          static_cast<QWidget*>(cbo_OutputUnits), static_cast<QWidget*>(cbo_UncertaintyUnits),
          static_cast<QWidget*>(cmdSysInput)})
        w->setFocusPolicy(flag ? Qt::StrongFocus : Qt::ClickFocus);
}

std::array<QWidget*, 3> SystemModelGUI::hoverButtons() const {
    return {cmdSysInput, cmdUpdate, pnl_AddParameters};
}

void SystemModelGUI::setHoverLook(QWidget* button, bool over) {
    QPalette p = button->palette();
    p.setColor(QPalette::Button, over ? kHoverButtonColour : kNormalButtonColour);
    button->setPalette(p);
    if (over)
        button->setCursor(SharedResources::instance().customPointer());
    else
        button->unsetCursor();
}

// ---- layout ----

void SystemModelGUI::SetupModulesGrid() {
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
    const int width = ss_modules->viewport()->width();
    if (width > 0) {
        // Name 1.5 parts, input, output and uncertainty one part each, the
        // coefficient the rest: no column past the grid's edge.
        const QFontMetrics fm(heading->font());
        const int coefficient =
            std::min(width / 4, fm.horizontalAdvance(QStringLiteral("Coefficient")) + 16);
        const double part = (width - coefficient) / 4.5;
        ss_modules->setColWidth(1, int(1.5 * part) - 1);
        for (int c : {2, 3, 4})
            ss_modules->setColWidth(c, int(part) - 1);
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

    // The status line's second panel holds "Module 10" whole; the first
    // gives up the room.
    const int need = pnl_SSRow->fontMetrics().horizontalAdvance(QStringLiteral("Module 10")) + 10;
    if (const int more = need - pnl_SSRow->width(); more > 0 && pnl_ParamName->width() > more) {
        pnl_ParamName->resize(pnl_ParamName->width() - more, pnl_ParamName->height());
        pnl_SSRow->setGeometry(pnl_SSRow->x() - more, pnl_SSRow->y(), need, pnl_SSRow->height());
    }
}

void SystemModelGUI::SetupResultsGrid() {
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
    if (QWidget* page = ss_results->parentWidget(); page && page->width() > 0)
        w = std::min(w, (page->width() - 8 - frame - rowHeader) / 3.6);
    ss_results->horizontalHeader()->setMinimumSectionSize(8);
    ss_results->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    ss_results->horizontalHeader()->setStretchLastSection(false);
    int total = 0;
    for (int c = 1; c <= 4; ++c) {
        const int cw = std::max(8, int(c % 2 == 1 ? w : 0.8 * w) - 1);
        ss_results->setColWidth(c, cw);
        total += cw;
    }
    ss_results->setFixedWidth(total + frame + rowHeader);
    int height = frame;
    for (int r = 1; r <= ss_results->MaxRows(); ++r)
        height += ss_results->rowHeight(r - 1);
    ss_results->setFixedHeight(height);
    if (QWidget* page = ss_results->parentWidget(); page && page->layout()) {
        page->layout()->setAlignment(ss_results, Qt::AlignHCenter | Qt::AlignTop);
        page->layout()->setAlignment(cmdUpdate, Qt::AlignHCenter | Qt::AlignTop);
    }
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            ss_results->setCellLocked(r, c, !resultsValueCell(c, r));
    ss_results->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The identification grid: labels bold and dark blue on light grey,
    // the values editable, 40 and 60 % of the width.
    const bool was = panelQuiet_;
    panelQuiet_ = true;
    for (int r = 1; r <= ss_ModuleIDData->MaxRows(); ++r) {
        ss_ModuleIDData->setCellForeColor(r, 1, kIdentificationLabel);
        if (QTableWidgetItem* item = ss_ModuleIDData->item(r - 1, 0)) {
            QFont f = item->font();
            f.setBold(true);
            item->setFont(f);
            item->setBackground(kIdentificationBack);
        }
        ss_ModuleIDData->setCellLocked(r, 1, true);
        ss_ModuleIDData->setCellLocked(r, 2, false);
        ss_ModuleIDData->setRowHeight(r, 24);
    }
    panelQuiet_ = was;
    QFont bold = ss_ModuleIDData->horizontalHeader()->font();
    bold.setBold(true);
    for (int c = 1; c <= 2; ++c)
        if (QTableWidgetItem* h = ss_ModuleIDData->horizontalHeaderItem(c - 1))
            h->setFont(bold);
    fitIdentificationColumns();
}

void SystemModelGUI::fitIdentificationColumns() {
    if (const int width = ss_ModuleIDData->viewport()->width(); width > 0)
        ss_ModuleIDData->setColWidth(1, width * 2 / 5);
}

// ---- the modules grid ----

bool SystemModelGUI::IsGridRowEmpty(SpreadGrid* grid, int row) {
    const int column = grid->Col();
    grid->setRow(row);
    QString joined;
    for (int c = 1; c <= grid->MaxCols(); ++c)
        joined += grid->cellText(row, c).trimmed();
    grid->setCol(column);
    return joined.isEmpty();
}

void SystemModelGUI::ss_modules_Click(int, int row) {
    if (row < 1)
        return;
    ss_modules->setRow(row);
    const QString name = ss_modules->cellText(row, 1).trimmed();
    pnl_ParamName->setText(name.isEmpty() ? QStringLiteral("System Modules Table") : name);
    pnl_SSRow->setText(QStringLiteral("Row %1").arg(row));
}

// ---- the results grid ----

void SystemModelGUI::ss_results_Change(int column, int row) {
    if (panelQuiet_)
        return;
    ss_results->setRow(row);
    ss_results->setCol(column);
    if (!resultsValueCell(column, row))
        return;
    const QString typed = ss_results->cellText(row, column);
    const auto refusal = EnterSystemResult(
        analysis_, session_, results_,
        row == 1 ? SystemResultEntry::Confidence : SystemResultEntry::CoverageFactor, typed,
        SystemTotalUncertainty);
    panelQuiet_ = true;
    if (refusal) {
        ss_results->setCellText(row, column, resultsEntryText_);
        panelQuiet_ = false;
        ss_results->rejectEdit();
        ShowRefusals({*refusal});
        return;
    }
    ss_results->setCellText(1, kResultsValueColumn, results_.confidence);
    ss_results->setCellText(2, kResultsValueColumn, results_.coverageFactor);
    ss_results->setCellText(4, kResultsValueColumn, results_.limits);
    panelQuiet_ = false;
    resultsEntryText_ = ss_results->cellText(row, column);
    ShowSystemToleranceLimits(analysis_, results_);
}

// ---- the identification grid ----

void SystemModelGUI::ShowModuleIdentification() {
    const QStringList ids = ModuleIdentificationView(
        analysis_, session_, std::clamp(int(session_.CurrentModule), 0, 13));
    const bool was = panelQuiet_;
    panelQuiet_ = true;
    for (int r = 1; r <= ss_ModuleIDData->MaxRows(); ++r)
        ss_ModuleIDData->setCellText(r, 2, ids.value(r - 1));
    panelQuiet_ = was;
}

void SystemModelGUI::StoreModuleIdentification() {
    const int m = session_.CurrentModule;
    if (m < 1 || m > kLastChainModule)
        return;
    QStringList texts;
    for (int r = 1; r <= ss_ModuleIDData->MaxRows(); ++r)
        texts.append(ss_ModuleIDData->cellText(r, 2));
    ::StoreModuleIdentification(analysis_, session_, m, texts);
}

void SystemModelGUI::ss_ModuleIDData_RightClick(int, int row) {
    if (row != kIdentificationFileNameRow && row != kIdentificationFileFolderRow)
        return;
    const int m = session_.CurrentModule;
    if (m < 1 || m > kLastChainModule)
        return;
    FileDialogRequest request;
    request.title = QStringLiteral("Find Module File");
    request.filter = QStringLiteral("System Module Files (*.mdl)|*.mdl");
    request.fileName = GetFileName(session_.ModuleFilePath[std::size_t(m)]);
    request.mustExist = true;
    const std::optional<QString> path = ui().openFileName(request);
    if (!path || path->trimmed().isEmpty()) {
        ui().setHourglass(false);
        ui().processEvents();
        return;
    }
    ss_ModuleIDData->setCellText(kIdentificationFileNameRow, 2, GetFileName(*path));
    ss_ModuleIDData->setCellText(kIdentificationFileFolderRow, 2, GetFolder(*path));
    StoreModuleIdentification();
}

// ---- the module's reference copy ----

void SystemModelGUI::TakeModuleSnapshot() {
    snapshotModule_ = std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
    ModuleSnapshot = TakeModulePanelSnapshot(analysis_, snapshotModule_);
}

void SystemModelGUI::TakeModuleSnapshotOf(int k) {
    RememberModuleData(ModuleSnapshot, files_, analysis_, session_, k);
    snapshotModule_ = k;
}

// The module is compared with its own copy, whichever module is current now.
void SystemModelGUI::DetectModuleChanges() {
    if (snapshotModule_ >= 1 && snapshotModule_ <= kLastChainModule)
        ::DetectModuleChanges(ModuleSnapshot, files_, session_, analysis_, snapshotModule_);
}
