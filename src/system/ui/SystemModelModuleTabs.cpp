/*
 * Builds a tab widget with a definition page and an identification grid, and fills the grid from
 * the stored data of the current module. The grid is set up once in the constructor, and
 * showIdentification then only rewrites its value column, so it has to be called again whenever
 * the module or its data changes.
 */
#include "system/ui/SystemModelModuleTabs.h"

#include <QTabBar>
#include <algorithm>

#include "core/ModuleTables.h"
#include "model/analysis/Analysis.h"
#include "platform/ui/SpreadGrid.h"
#include "system/panel/ModulePanel.h"
#include "system/ui/SystemModelDefinitionPanel.h"
#include "system/ui/SystemModelLayout.h"
#include "system/ui/SystemViewShared.h"

SystemModelModuleTabs::SystemModelModuleTabs(const SystemDefinitionParts& parts,
                                             const SystemModelDefinitionPanel::Services& services,
                                             bool& quiet, QWidget* parent)
    : QTabWidget(parent), p_(parts) {
    setObjectName(QStringLiteral("tab_ModuleData"));
    definition_ = new SystemModelDefinitionPanel(parts, services, quiet);
    addTab(definition_, QStringLiteral("System / Module Definition"));
    ss_ModuleIDData = new SpreadGrid;
    ss_ModuleIDData->setObjectName(QStringLiteral("ss_ModuleIDData"));
    addTab(ss_ModuleIDData, QStringLiteral("Module ID Data"));
    setCurrentIndex(0);
    // The equation panels lie right of the tabs; a widened panel takes the
    // tabs' room, down to none.
    setSizePolicy(QSizePolicy::Ignored, sizePolicy().verticalPolicy());
    SetUpIdentificationGrid(ss_ModuleIDData);
}

void SystemModelModuleTabs::showIdentification() {
    const int m = std::clamp(p_.currentModule, 1, kLastChainModule);
    const QStringList texts =
        ModuleIdentificationView(p_.system, p_.moduleFileNames, p_.moduleFileFolders, m);
    // Rows count from 1 and the list from 0. A list shorter than the field table leaves the
    // remaining values blank, since value() returns an empty string past the end.
    for (int r = 1; r <= int(kModuleIdFields.size()); ++r)
        ss_ModuleIDData->setCellText(r, 2, texts.value(r - 1));
}

// The page is adjusted first so that its size hint is current; the tab bar and 8 pixels are added
// to it.
void SystemModelModuleTabs::fitHeight() {
    definition_->adjustSize();
    setFixedHeight(definition_->sizeHint().height() + tabBar()->sizeHint().height() + 8);
}
