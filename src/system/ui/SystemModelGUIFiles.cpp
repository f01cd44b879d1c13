// The System Model GUI window's diagram files, the hand-over of the diagram
// and the system's results when the window loads, unloads or another
// analysis is opened, and the window's close.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTabWidget>
#include <cmath>

#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "reports/ReportOptions.h"
#include "screens/RecentFilesMenu.h"
#include "screens/ScreenSwitcher.h"
#include "system/DiagramHandOver.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleSelection.h"
#include "system/panel/SystemMenuCommands.h"
#include "system/ui/DiagramToolsPanel.h"
#include "system/ui/SystemDiagramPanel.h"
#include "system/ui/ModuleIdentityPanel.h"
#include "system/ui/ParameterGridPanel.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemTablesPanel.h"
#include "system/ui/SystemPopUps.h"
#include "system/ui/SystemReportCommands.h"
#include "system/ui/SystemViewShared.h"
#include "ui/ExitProgram.h"
#include "ui/MenuTree.h"

namespace {

// The windows that go with the screen; nothing reports to it any more.
void closeSatelliteWindows() {
    UnloadObjectPopUps();
    CloseSystemViewSatellites();
}

}  // namespace

// ---- the results and the unload ----

bool SystemModelGUI::SaveDiagramAndResults() {
    const QString backup = DiagramBackupFilePath(settings_);
    QDir().mkpath(QFileInfo(backup).absolutePath());
    const bool kept = settings_.HomeFolder.isEmpty() || diagram_->writeDiagram(backup);
    const std::size_t n =
        std::size_t(std::clamp(int(analysis_.system.ModuleCount), 0, kLastChainModule));
    if (analysis_.system[n].ModuleFactor == 0.0)
        analysis_.system[n].ModuleFactor = 1.0;
    if (tables_->resultsChanged())
        session_.AnalysisChanged = true;
    // The results come from the tables the engine fills, not from the
    // rounded texts of the grids.
    tables_->showSystemTables();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("form_RunExternal")) {
            w->hide();
            w->deleteLater();
        }
    return kept;
}

bool SystemModelGUI::Form_Unload() {
    if (unloaded_)
        return true;
    MetaDraw->commitTextEditing();
    grid_->StoreParameterNames();
    panel_->recomputeChain();
    session_.CorrelationPairIndex = {1, 2};
    const bool backup = SaveDiagramAndResults();
    closeSatelliteWindows();
    // Both writes are tried: each says what failed.
    const bool kept = diagram_->keepDiagram();
    if (!backup || !kept)
        return false;
    unloaded_ = true;
    return true;
}

bool SystemModelGUI::validateBeforeLeaving() {
    // Before the next screen loads, so that it shows what leaving changed; a
    // diagram that could not be kept keeps the screen in front.
    return Form_Unload();
}

void SystemModelGUI::LeaveForScreen(const QString& target) {
    pressCommitButton();
    grid_->StoreParameterNames();
    ShowRefusals(
        LeaveSystemView(*equations_, session_.CurrentModule,
                        ModulePanelForm(analysis_, std::clamp(int(session_.CurrentModule), 1,
                                                              kLastChainModule)),
                        analysis_, Screen::SystemGUI, target));
}

void SystemModelGUI::mnu_Exit_Click() {
    pressCommitButton();
    grid_->StoreParameterNames();
    ModuleReference.detect();
    // The exit's save takes the diagram from T: it must be the canvas's.
    // A failure has been told; the exit goes on with the user's choice.
    diagram_->keepDiagram();
    session_.ExitRequested = true;
    ExitProgram({analysis_, session_, settings_});
}

// ---- the analysis commands of the File menu ----

// This window as the view of the module panel's menu commands.
class SystemModelGUIMenuView final : public SystemMenuView {
public:
    // `module`: the module a module command works on, which the box may
    // name before the panel shows it.
    explicit SystemModelGUIMenuView(SystemModelGUI& form, int module = 0)
        : f_(form), module_(module) {}
    void detectModuleChanges() override {
        f_.pressCommitButton();
        f_.grid_->StoreParameterNames();
        f_.ModuleReference.detect();
    }
    void storeSystemTables() override {
        f_.pressCommitButton();
        if (f_.tables_->resultsChanged())
            f_.session_.AnalysisChanged = true;
    }
    void resetModuleSelection() override { f_.files_.clear(); }
    void refreshModuleDisplay() override { f_.RefreshModuleDisplay(); }
    void clearEquationBoxes() override {
        ClearEquationBoxes(f_.txt_ModuleEquation, f_.CoefficientEquationBox, f_.panelQuiet_);
    }
    void takeModuleSnapshot() override {
        f_.ModuleReference.take();
        f_.tables_->takeResultsSnapshot();
    }
    // The copy and the file ties are those of the module shown: a command on
    // another module leaves them to it.
    void rememberModuleData(int m) override {
        if (!another())
            f_.ModuleReference.takeOf(m);
    }
    void clearRememberedModuleData() override {
        if (another())
            return;
        f_.files_.clear();
        f_.session_.UserEdited = false;
    }
    void showModuleIdentification() override { f_.identity_->ShowModuleIdentification(); }
    void rebuildRecentFiles() override { f_.showRecentFiles(); }
    void setBusy(bool busy) override {
        f_.files_.busy = busy;
        f_.setEnabled(!busy);
    }
    void showCaption() override { f_.showCaption(); }
    void showModuleStatus() override { f_.showModuleStatus(); }
    void showOpenedModule(int m) override {
        f_.grid_->showRecalc(f_.panel_->recalcOpened(m), f_.showRecalcMessages_, &f_);
        const bool was = f_.panelQuiet_;
        f_.panelQuiet_ = true;
        f_.identity_->setModuleName(
            f_.analysis_.system.SystemModuleTable.ModuleName[std::size_t(m)]);
        f_.panelQuiet_ = was;
        f_.tab_ModuleData->setCurrentIndex(0);
        m == 1 ? f_.identity_->focusSystemName() : f_.identity_->focusModuleName();
        // The module's block, when there is one, is the diagram's selection;
        // without one the panel keeps showing the module opened.
        f_.diagram_->FindDiagramObject(QStringLiteral("Number"), QString::number(m));
        f_.UpdateEditMenu();
        ui().processEvents();
    }
    QString equationFile() const override {
        return another() ? f_.session_.ModuleTitle[std::size_t(module_)]
                         : f_.files_.moduleEquation.path;
    }
    void setEquationFile(const QString& path) override { f_.files_.moduleEquation.path = path; }
    int selectedModule() const override {
        return std::clamp(int(f_.session_.CurrentModule), 1, 10);
    }
    void setShownModule(int m, int row) override {
        f_.session_.CurrentModule = qint16(std::clamp(m, 1, kLastChainModule));
        if (row > 0)
            f_.session_.CurrentModuleRow = qint16(row);
    }

private:
    bool another() const { return module_ >= 1 && module_ != f_.DisplayedModule; }
    SystemModelGUI& f_;
    int module_ = 0;
};

// The analysis's diagram on the canvas after another analysis was read,
// module 1's block selected.
void SystemModelGUI::showOpenedAnalysis() {
    diagram_->loadAnalysisDiagram();
    session_.CurrentModule = 1;
    RefreshModuleDisplay();
    diagram_->FindDiagramObject(QStringLiteral("Number"), QStringLiteral("1"));
    identity_->ShowModuleIdentification();
    ModuleReference.take();
    tables_->takeResultsSnapshot();
    UpdateEditMenu();
}

void SystemModelGUI::mnu_FileOption_Click(int index) {
    SystemModelGUIMenuView view(*this);
    // A save that a command asks for first takes the canvas from T.
    switch (index) {
        case 0:
            if (!diagram_->keepDiagram())
                return;
            session_.ErrorFlag =
                RunAnalysisFileCommand(analysis_, session_, settings_, view, 1) != FileOutcome::Done;
            if (session_.ErrorFlag)
                return;
            diagram_->ResetDiagramCanvas();
            session_.CurrentModule = 1;
            RefreshModuleDisplay();
            ModuleReference.take();
            tables_->takeResultsSnapshot();
            session_.AnalysisChanged = false;
            break;
        case 1: {
            // A failed opening gets the canvas back from the backup.
            if (!diagram_->keepDiagram() || !SaveDiagramAndResults())
                return;
            const QString backup = DiagramBackupFilePath(settings_);
            session_.ErrorFlag =
                RunAnalysisFileCommand(analysis_, session_, settings_, view, 2) != FileOutcome::Done;
            if (session_.ErrorFlag) {
                QString message;
                if (QFileInfo(backup).isFile() && canvas().load(backup, message)) {
                    canvas().setPageSize(
                        QSize(session_.DiagramPageWidth, session_.DiagramPageHeight));
                    diagram_->keepDiagram();
                    QFile::remove(backup);
                }
            } else {
                showOpenedAnalysis();
            }
            break;
        }
        case 2:
        case 3:
            if (!diagram_->keepDiagram() || !SaveDiagramAndResults())
                return;
            session_.ErrorFlag = RunAnalysisFileCommand(analysis_, session_, settings_, view,
                                                         index + 1) != FileOutcome::Done;
            break;
        default:
            break;
    }
}

void SystemModelGUI::showRecentFiles() {
    UpdateRecentFilesMenu(settings_, this);
}

void SystemModelGUI::mnu_File_List_Click(int index) {
    OpenRecentAnalysis(index);
}

void SystemModelGUI::OpenRecentAnalysis(int index) {
    // The save question takes the canvas from T; an entry that cannot be
    // read leaves the canvas as it is.
    if (!diagram_->keepDiagram())
        return;
    SystemModelGUIMenuView view(*this);
    const bool entry = HasRecentFile(settings_, index);
    const bool opened = RunOpenRecentAnalysis(analysis_, session_, settings_, view, index);
    if (entry)
        session_.ErrorFlag = !opened;
    if (!opened) {
        diagram_->keepDiagram();
        return;
    }
    showOpenedAnalysis();
    session_.AnalysisChanged = false;
}

void SystemModelGUI::mnu_FileModule_Click(int index) {
    if (index < 0 || index > 3)
        return;
    const int n = identity_->moduleCommandNumber();
    if (n == 0)
        return;
    SystemModelGUIMenuView view(*this, n);
    SystemMenuFlags flags{OpenLibraryModule, SaveModuleAsNext};
    if (const auto outcome = RunModuleFileCommand(analysis_, session_, view, flags, index + 1, n))
        session_.ErrorFlag = *outcome != FileOutcome::Done;
    OpenLibraryModule = flags.openFromLibrary;
    SaveModuleAsNext = flags.saveAsPending;
}
