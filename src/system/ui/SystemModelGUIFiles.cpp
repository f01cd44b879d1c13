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
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemPopUps.h"
#include "system/ui/SystemReportCommands.h"
#include "system/ui/SystemViewShared.h"
#include "ui/ExitProgram.h"
#include "ui/MenuTree.h"

namespace {

const QString kDiagramFilter = QStringLiteral("System GUI Files (*.mdr)|*.mdr");

bool untitled(const QString& path) {
    return path.trimmed().isEmpty() || path == kUntitled;
}

// The windows that go with the screen; nothing reports to it any more.
void closeSatelliteWindows() {
    UnloadObjectPopUps();
    CloseSystemViewSatellites();
}

}  // namespace

// ---- diagram files ----

bool SystemModelGUI::writeDiagram(const QString& path) {
    QString message;
    if (canvas().save(path, message))
        return true;
    MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("File Write Error"));
    return false;
}

bool SystemModelGUI::askToSaveDiagram() {
    if (canvas().data().objects == savedObjects_)
        return true;
    const QString name = untitled(session_.SystemDiagramOpenPath)
                             ? QStringLiteral("the diagram")
                             : QDir::toNativeSeparators(session_.SystemDiagramOpenPath);
    const MsgAnswer a =
        MsgBox(QStringLiteral("Save changes to ") + name + QStringLiteral("?"),
               MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save Diagram?"));
    if (a == MsgAnswer::Cancel)
        return false;
    return a == MsgAnswer::No || cmd_FileGUI_Click(2);
}

bool SystemModelGUI::cmd_FileGUI_Click(int index) {
    MetaDraw->commitTextEditing();
    switch (index) {
        case 0:
            if (!askToSaveDiagram())
                return false;
            analysis_.SystemDiagramTitle = kUntitled;
            session_.SystemDiagramOpenPath = kUntitled;
            mnu_Clear_Click();
            savedObjects_.clear();
            return true;
        case 1: {
            if (!askToSaveDiagram())
                return false;
            FileDialogRequest request;
            request.title = QStringLiteral("Open System GUI File");
            request.filter = kDiagramFilter;
            request.fileName = untitled(session_.SystemDiagramOpenPath)
                                   ? QString()
                                   : session_.SystemDiagramOpenPath;
            request.mustExist = true;
            const std::optional<QString> chosen = ui().openFileName(request);
            ui().processEvents();
            if (!chosen || chosen->isEmpty())
                return false;
            // A file that is not a diagram leaves the canvas and the path as
            // they were: the next Save never writes over it.
            QString message;
            if (!canvas().load(*chosen, message)) {
                MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation,
                       QStringLiteral("File Read Error"));
                return false;
            }
            session_.SystemDiagramOpenPath = *chosen;
            canvas().setPageSize(QSize(session_.DiagramPageWidth, session_.DiagramPageHeight));
            MetaDraw_LostFocus();
            ui().processEvents();
            DiagramLoading = true;
            const int before = analysis_.ModuleCount;
            if (analysis_.ModuleCount == 1)
                ReadModuleNamesFromDiagram();
            DiagramLoading = false;
            cmdEdit_Click(11);
            savedObjects_ = canvas().data().objects;
            if (analysis_.ModuleCount != before)
                RefreshModuleDisplay();
            return true;
        }
        case 2:
            if (!untitled(session_.SystemDiagramOpenPath)) {
                if (!writeDiagram(session_.SystemDiagramOpenPath))
                    return false;
                savedObjects_ = canvas().data().objects;
                return true;
            }
            return cmd_FileGUI_Click(3);
        case 3: {
            FileDialogRequest request;
            request.title = QStringLiteral("Save File As");
            request.filter = kDiagramFilter;
            request.fileName = untitled(session_.SystemDiagramOpenPath)
                                   ? QString()
                                   : session_.SystemDiagramOpenPath;
            request.folder = QDir::currentPath();
            request.promptOverwrite = true;
            std::optional<QString> chosen = ui().saveFileName(request);
            if (!chosen || chosen->isEmpty())
                return false;
            QString path = *chosen;
            if (QFileInfo(path).suffix().isEmpty())
                path = QFileInfo(path).dir().filePath(
                    withFileExtension(QFileInfo(path).fileName(), QStringLiteral("mdr")));
            if (!writeDiagram(path))
                return false;
            session_.SystemDiagramOpenPath = path;
            savedObjects_ = canvas().data().objects;
            return true;
        }
        default:
            return false;
    }
}

// ---- the diagram of the analysis ----

void SystemModelGUI::loadAnalysisDiagram() {
    const QString temp = TemporaryDiagramPath(settings_);
    diagramUnread_ = false;
    unreadDiagramPath_.clear();
    canvas().clear();
    if (untitled(session_.SystemDiagramTempPath) ||
        !QFileInfo(session_.SystemDiagramTempPath).isFile()) {
        ResetTemporaryDiagram(session_, settings_);
    } else {
        QString message;
        DiagramLoading = true;
        const QString from = session_.SystemDiagramTempPath;
        if (canvas().load(from, message)) {
            canvas().setPageSize(QSize(session_.DiagramPageWidth, session_.DiagramPageHeight));
            // The blocks name a chain of one module only, as Open Diagram
            // does: a longer chain never shrinks to the blocks drawn.
            if (analysis_.ModuleCount <= 1)
                ReadModuleNamesFromDiagram();
            session_.SystemDiagramTempPath = temp;
            // Failing here is told at the unload, which writes it again.
            QDir().mkpath(QFileInfo(temp).absolutePath());
            QString ignored;
            if (!isSameFile(from, temp))
                canvas().save(temp, ignored);
        } else {
            // The analysis's file stays as it is: nothing is written over it.
            MsgBox(message, MsgButtons::OK, MsgIcon::Exclamation,
                   QStringLiteral("File Read Error"));
            diagramUnread_ = true;
            unreadDiagramPath_ = from;
            session_.SystemDiagramTempPath = temp;
        }
        DiagramLoading = false;
    }
    loadedObjects_ = savedObjects_ = canvas().data().objects;
}

void SystemModelGUI::ResetDiagramCanvas() {
    canvas().clear();
    ResetDiagramPage();
    ResetTemporaryDiagram(session_, settings_);
    diagramUnread_ = false;
    loadedObjects_.clear();
    savedObjects_.clear();
}

void SystemModelGUI::markDiagramChange() {
    // The diagram goes with the analysis: a changed one is a changed analysis.
    if (canvas().data().objects != loadedObjects_)
        session_.AnalysisChanged = true;
}

bool SystemModelGUI::keepDiagram() {
    MetaDraw->commitTextEditing();
    // Start-up always names the home folder; without one there is no place.
    if (settings_.HomeFolder.isEmpty())
        return true;
    markDiagramChange();
    // An unreadable diagram of the analysis, nothing drawn since: the file
    // stays the analysis's diagram, untouched.
    if (diagramUnread_ && canvas().objectCount() == 0) {
        session_.SystemDiagramTempPath = unreadDiagramPath_;
        return true;
    }
    const QString temp = TemporaryDiagramPath(settings_);
    QDir().mkpath(QFileInfo(temp).absolutePath());
    session_.SystemDiagramTempPath = temp;
    if (!writeDiagram(temp))
        return false;
    diagramUnread_ = false;
    loadedObjects_ = canvas().data().objects;
    return true;
}

// ---- the results and the unload ----

void SystemModelGUI::takeResultsSnapshot() {
    SnapConfidenceText = ss_results->cellText(1, 4);
    ss_modules->setChangeMade(false);
    ss_results->setChangeMade(false);
}

bool SystemModelGUI::SaveDiagramAndResults() {
    const QString backup = DiagramBackupFilePath(settings_);
    QDir().mkpath(QFileInfo(backup).absolutePath());
    const bool kept = settings_.HomeFolder.isEmpty() || writeDiagram(backup);
    const std::size_t n = std::size_t(std::clamp(int(analysis_.ModuleCount), 0, kLastChainModule));
    if (analysis_.ModuleFactor[n] == 0.0)
        analysis_.ModuleFactor[n] = 1.0;
    if (ss_results->cellText(1, 4) != SnapConfidenceText || ss_modules->ChangeMade())
        session_.AnalysisChanged = true;
    // The results come from the tables the engine fills, not from the
    // rounded texts of the grids.
    showSystemTables();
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
    StoreParameterNames();
    RecomputeModuleChain(analysis_, session_);
    session_.CorrelationPairIndex = {1, 2};
    const bool backup = SaveDiagramAndResults();
    closeSatelliteWindows();
    // Both writes are tried: each says what failed.
    const bool kept = keepDiagram();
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
    StoreParameterNames();
    ShowRefusals(
        LeaveSystemView(*equations_, moduleForm(), analysis_, session_, Screen::SystemGUI, target));
}

void SystemModelGUI::mnu_Exit_Click() {
    pressCommitButton();
    StoreParameterNames();
    DetectModuleChanges();
    // The exit's save takes the diagram from T: it must be the canvas's.
    // A failure has been told; the exit goes on with the user's choice.
    keepDiagram();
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
        f_.StoreParameterNames();
        f_.DetectModuleChanges();
    }
    void storeSystemTables() override {
        f_.pressCommitButton();
        if (f_.ss_results->cellText(1, 4) != f_.SnapConfidenceText || f_.ss_modules->ChangeMade())
            f_.session_.AnalysisChanged = true;
    }
    void resetModuleSelection() override { f_.files_.clear(); }
    void refreshModuleDisplay() override { f_.RefreshModuleDisplay(); }
    void clearEquationBoxes() override {
        ClearEquationBoxes(f_.txt_ModuleEquation, f_.CoefficientEquationBox, f_.panelQuiet_);
    }
    void takeModuleSnapshot() override {
        f_.TakeModuleSnapshot();
        f_.takeResultsSnapshot();
    }
    // The copy and the file ties are those of the module shown: a command on
    // another module leaves them to it.
    void rememberModuleData(int m) override {
        if (!another())
            f_.TakeModuleSnapshotOf(m);
    }
    void clearRememberedModuleData() override {
        if (another())
            return;
        f_.files_.clear();
        f_.session_.UserEdited = false;
    }
    void showModuleIdentification() override { f_.ShowModuleIdentification(); }
    void rebuildRecentFiles() override { f_.showRecentFiles(); }
    void setBusy(bool busy) override {
        f_.files_.busy = busy;
        f_.setEnabled(!busy);
    }
    void showCaption() override {
        SetScreenCaption(f_.analysis_, f_.session_, &f_, f_.info().title);
    }
    void showModuleStatus() override {
        const int m = std::clamp(int(f_.session_.CurrentModule), 1, kLastChainModule);
        const PanelStatus st = ModuleStatus(f_.analysis_.SystemModuleTable.ModuleName[std::size_t(m)],
                                            m, ModuleStatusStyle::DiagramView);
        f_.pnl_ParamName->setText(st.first);
        f_.pnl_SSRow->setText(st.second);
    }
    void showOpenedModule(int m) override {
        f_.showRecalc(f_.panel_->recalcOpened(m));
        const bool was = f_.panelQuiet_;
        f_.panelQuiet_ = true;
        f_.txt_ModuleName->setText(f_.analysis_.SystemModuleTable.ModuleName[std::size_t(m)]);
        f_.panelQuiet_ = was;
        f_.tab_ModuleData->setCurrentIndex(0);
        (m == 1 ? f_.txt_SystemName : f_.txt_ModuleName)->setFocus();
        // The module's block, when there is one, is the diagram's selection;
        // without one the panel keeps showing the module opened.
        f_.FindDiagramObject(QStringLiteral("Number"), QString::number(m));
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

private:
    bool another() const { return module_ >= 1 && module_ != f_.DisplayedModule; }
    SystemModelGUI& f_;
    int module_ = 0;
};

// The analysis's diagram on the canvas after another analysis was read,
// module 1's block selected.
void SystemModelGUI::showOpenedAnalysis() {
    loadAnalysisDiagram();
    session_.CurrentModule = 1;
    RefreshModuleDisplay();
    FindDiagramObject(QStringLiteral("Number"), QStringLiteral("1"));
    ShowModuleIdentification();
    TakeModuleSnapshot();
    takeResultsSnapshot();
    UpdateEditMenu();
}

void SystemModelGUI::mnu_FileOption_Click(int index) {
    SystemModelGUIMenuView view(*this);
    // A save that a command asks for first takes the canvas from T.
    switch (index) {
        case 0:
            if (!keepDiagram())
                return;
            RunAnalysisFileCommand(analysis_, session_, settings_, view, 1);
            if (session_.ErrorFlag)
                return;
            ResetDiagramCanvas();
            session_.CurrentModule = 1;
            RefreshModuleDisplay();
            TakeModuleSnapshot();
            takeResultsSnapshot();
            session_.AnalysisChanged = false;
            break;
        case 1: {
            // A failed opening gets the canvas back from the backup.
            if (!keepDiagram() || !SaveDiagramAndResults())
                return;
            const QString backup = DiagramBackupFilePath(settings_);
            RunAnalysisFileCommand(analysis_, session_, settings_, view, 2);
            if (session_.ErrorFlag) {
                QString message;
                if (QFileInfo(backup).isFile() && canvas().load(backup, message)) {
                    canvas().setPageSize(
                        QSize(session_.DiagramPageWidth, session_.DiagramPageHeight));
                    keepDiagram();
                    QFile::remove(backup);
                }
            } else {
                showOpenedAnalysis();
            }
            break;
        }
        case 2:
        case 3:
            if (!keepDiagram() || !SaveDiagramAndResults())
                return;
            RunAnalysisFileCommand(analysis_, session_, settings_, view, index + 1);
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
    if (!keepDiagram())
        return;
    SystemModelGUIMenuView view(*this);
    if (!RunOpenRecentAnalysis(analysis_, session_, settings_, view, index)) {
        keepDiagram();
        return;
    }
    showOpenedAnalysis();
    session_.AnalysisChanged = false;
}

int SystemModelGUI::moduleCommandNumber() {
    const double read = std::nearbyint(leadingNumber(txt_ModuleNumber->text()));
    if (read < 1) {
        MsgBox(QStringLiteral("Please enter a module number in the Module Number box."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Missing Module Number"));
        tab_ModuleData->setCurrentIndex(0);
        txt_ModuleNumber->setFocus();
        return 0;
    }
    if (read > kLastChainModule) {
        MsgBox(kModuleNumberRangeText, MsgButtons::OK, MsgIcon::Information,
               kModuleNumberRangeTitle);
        tab_ModuleData->setCurrentIndex(0);
        txt_ModuleNumber->setFocus();
        return 0;
    }
    return int(read);
}

void SystemModelGUI::mnu_FileModule_Click(int index) {
    if (index < 0 || index > 3)
        return;
    const int n = moduleCommandNumber();
    if (n == 0)
        return;
    SystemModelGUIMenuView view(*this, n);
    SystemMenuFlags flags{OpenLibraryModule, SaveModuleAsNext};
    RunModuleFileCommand(analysis_, session_, view, flags, index + 1, n);
    OpenLibraryModule = flags.openFromLibrary;
    SaveModuleAsNext = flags.saveAsPending;
}
