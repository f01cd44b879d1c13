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
#include "system/ModuleTables.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModulePanelSnapshot.h"
#include "system/panel/ModuleSelection.h"
#include "system/panel/SystemResultsEntry.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemTablesPanel.h"
#include "ui/MenuTree.h"
#include "ui/SharedResources.h"

namespace {

const QColor kIdentificationLabel(0, 0, 128);
const QColor kIdentificationBack(240, 240, 240);
}  // namespace

void SystemModelGUI::connectModuleGrids() {
    ss_ModuleIDData->viewport()->installEventFilter(this);
    txt_ModuleNumber->installEventFilter(this);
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

void SystemModelGUI::SetTabStops(bool flag) {
    for (QWidget* w :
         {static_cast<QWidget*>(txt_SystemName), static_cast<QWidget*>(txt_ModuleName),
          static_cast<QWidget*>(txt_ModuleNumber), static_cast<QWidget*>(cbo_MeasArea),
          static_cast<QWidget*>(cbo_OutputUnits), static_cast<QWidget*>(cbo_UncertaintyUnits),
          static_cast<QWidget*>(cmdSysInput)})
        w->setFocusPolicy(flag ? Qt::StrongFocus : Qt::ClickFocus);
}

// ---- layout ----

void SystemModelGUI::fitStatusStrip() {
    // The first panel gives up the room.
    const int need = pnl_SSRow->fontMetrics().horizontalAdvance(QStringLiteral("Module 10")) + 10;
    if (const int more = need - pnl_SSRow->width(); more > 0 && pnl_ParamName->width() > more) {
        pnl_ParamName->resize(pnl_ParamName->width() - more, pnl_ParamName->height());
        pnl_SSRow->setGeometry(pnl_SSRow->x() - more, pnl_SSRow->y(), need, pnl_SSRow->height());
    }
}

void SystemModelGUI::setUpIdentificationGrid() {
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
