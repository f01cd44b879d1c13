// The System Model GUI window's parameter rows and modules: inserting and
// deleting them with their blocks, and the file and font buttons of its two
// equation boxes. The tables change through the module panel layer that the
// grid view uses; this view keeps its blocks numbered like the modules.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <algorithm>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "system/DiagramPage.h"
#include "system/ModuleChain.h"
#include "core/ModuleTables.h"
#include "system/panel/ModuleEquationFiles.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleSelection.h"
#include "system/panel/ModuleStructure.h"
#include "system/ui/SystemDiagramPanel.h"
#include "system/ui/ModuleEquationsPanel.h"
#include "system/ui/ModuleIdentityPanel.h"
#include "system/ui/ParameterGridPanel.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemTablesPanel.h"
#include "system/ui/SystemModelStructure.h"
#include "ui/HelpTopics.h"

namespace {

const QString kNumberKey = QStringLiteral("Number");

bool moduleShown(const Analysis& analysis, const Session& session) {
    return session.CurrentModule >= 1 && session.CurrentModule <= kLastChainModule &&
           session.CurrentModule <= analysis.system.ModuleCount;
}

}  // namespace

// ---- parameter rows ----

// ---- modules ----

void SystemModelGUI::commitShownModule() {
    pressCommitButton();
    if (moduleShown(analysis_, session_))
        grid_->StoreParameterNames();
    ModuleReference.detect();
    // The module's equation file moves with it.
    if (DisplayedModule >= 1 && DisplayedModule <= kLastChainModule)
        session_.ModuleTitle[std::size_t(DisplayedModule)] = files_.moduleEquation.path;
}

void SystemModelGUI::endModuleCommand() {
    ApplySeriesSystemWeights(analysis_);
    tables_->showSystemTables();
    ShowSeriesSystemWeights(analysis_, ss_modules, panelQuiet_);
}

void SystemModelGUI::InsertSystemModule() {
    if (const auto refusal = panel_->insertModule(session_.CurrentModule, files_)) {
        ShowRefusal(*refusal);
        return;
    }
    session_.CurrentModuleRow = 1;
    RefreshModuleDisplay();
    ModuleReference.take();
    ui().setHourglass(false);
}

void SystemModelGUI::addModule() {
    tab_ModuleData->setCurrentIndex(0);
    const int a = analysis_.system.ModuleCount + 1;
    if (a > kLastChainModule) {
        MsgBox(kModuleMaximumText);
        return;
    }
    if (const auto refusal = panel_->addModule()) {
        ShowRefusal(*refusal);
        return;
    }
    panelQuiet_ = true;
    identity_->setModuleNumber(QString::number(a));
    panelQuiet_ = false;
    // The one block selected becomes the new module's, unless it already
    // stands for a module: that one keeps its block.
    DiagramScene& md = canvas();
    if (md.selectedCount() == 1 &&
        diagramModuleNumber(md.attribute(md.walkFirstSelected(), kNumberKey)) < 1) {
        SetSelectedObjectKey(kNumberKey, QString::number(a));
    } else {
        // No block, or others' blocks, to take the name typed next.
        md.clearSelection();
    }
    if (session_.CurrentModule != a)
        SelectModuleByNumber();
    session_.ModuleChanged[std::size_t(a)] = false;
    identity_->focusModuleName();
    endModuleCommand();
}

void SystemModelGUI::insertModuleInBox() {
    const int n = identity_->moduleNumberForCommand();
    if (n == 0)
        return;
    commitShownModule();
    const int p = analysis_.system.ModuleCount;
    session_.CurrentModule = qint16(n);
    InsertSystemModule();
    if (analysis_.system.ModuleCount != p + 1) {
        // Refused: the module shown stays current.
        session_.CurrentModule = qint16(DisplayedModule);
        return;
    }
    ui().processEvents();
    RenumberDiagramModules(p, n, QStringLiteral("Insert"));
    canvas().clearSelection();
    endModuleCommand();
}

void SystemModelGUI::deleteModuleInBox() {
    const int n = identity_->moduleNumberForCommand();
    if (n == 0)
        return;
    // A number past the chain is refused below without a question.
    if (n <= analysis_.system.ModuleCount &&
        MsgBox(kModuleDeleteQuestion, MsgButtons::YesNo, MsgIcon::Question, kProgramTitle, 1) !=
            MsgAnswer::Yes)
        return;
    commitShownModule();
    int next = n;
    if (const auto refusal = panel_->deleteModule(n, files_, next)) {
        ShowRefusal(*refusal);
        return;
    }
    session_.CurrentModule = qint16(next);
    // The panel shows the tables as they now stand before anything that
    // runs next stores it into its module.
    session_.CurrentModuleRow = 1;
    RefreshModuleDisplay();
    ModuleReference.take();
    ui().processEvents();
    if (diagram_->FindDiagramObject(kNumberKey, QString::number(n)))
        diagram_->ClearDiagramSelection();
    if (analysis_.system.ModuleCount >= n)
        RenumberDiagramModules(analysis_.system.ModuleCount, n, QStringLiteral("Delete"));
    if (n <= 1) {
        RefreshModuleDisplay();
    } else {
        panelQuiet_ = true;
        identity_->setModuleNumber(QString::number(n - 1));
        panelQuiet_ = false;
        SelectModuleByNumber();
    }
    MetaDraw_ObjectSelected();
    endModuleCommand();
}

void SystemModelGUI::mnu_EditModule_Click(int index) {
    switch (index) {
        case 0:
            addModule();
            break;
        case 1:
            insertModuleInBox();
            break;
        case 2:
            deleteModuleInBox();
            break;
        default:
            break;
    }
}
