// The System Model window's module selection, the status bar, the system
// input's worksheet and the receiver of the worksheets.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>

#include "data/ui/UnitsSelection.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Rtf.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/RecentFilesMenu.h"
#include "screens/ScreenSwitcher.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"
#include "system/panel/ModuleInput.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleReportBack.h"
#include "system/panel/ModuleSelection.h"
#include "system/ui/SystemModelDefinitionPanel.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelParameterPanel.h"
#include "system/ui/SystemModelStatusBar.h"
#include "system/ui/SystemViewShared.h"
#include "ui/EquationFiles.h"
#include "worksheets/bias/ToleranceOffsetOpening.h"

namespace {

// The session's number is brought into 1 to kLastChainModule, so 0 reads as module 1 and the
// result can stand for a module of the chain.
int currentModule(const Session& session) {
    return std::clamp(int(session.CurrentModule), 1, kLastChainModule);
}

}  // namespace

void SystemModelForm::SelectModuleNumber(int n) {
    if (updatingDisplay_)
        return;
    session_.ErrorFlag = false;
    if (n < 1 || n > kLastChainModule) {
        MsgBox(kModuleNumberRangeText, MsgButtons::OK, MsgIcon::Information,
               kModuleNumberRangeTitle);
        // The refused number is still in the module box, so the box is set back to the module the
        // session holds.
        definitionPanel_->setModuleNumber(currentModule(session_));
        session_.ErrorFlag = true;
        return;
    }
    // Taken before anything changes: the commit, the stored names and the change detection below
    // all concern the module being left, not n.
    const int leaving = shownModule_;
    // The order matters: the edit still open and the names must reach the analysis before
    // DetectModuleChanges compares it with the snapshot taken when the module was shown.
    pressCommitButton();
    parameterPanel_->StoreParameterNames();
    DetectModuleChanges(snapshot_, files_, session_, analysis_, leaving);
    session_.ErrorFlag = !SwitchToModule(analysis_, session_, files_, leaving, n);
    // The session moves to the new module only after a successful switch, and before the refresh,
    // which shows the session's module.
    if (!session_.ErrorFlag)
        session_.CurrentModule = qint16(n);
    session_.CurrentModuleRow = 1;
    RefreshModuleDisplay();
    // This becomes the baseline for the DetectModuleChanges call of the next switch.
    snapshot_ = TakeModulePanelSnapshot(analysis_, n);
    parameterPanel_->StoreParameterNames();
    ss_data->SetActiveCell(1, 1);
    showModuleStatus();
}

void SystemModelForm::ResetModuleSelection() {
    files_.clear();
    session_.UserEdited = false;
    definitionPanel_->resetModuleNumbers();
}

void SystemModelForm::receiveModuleRow(const ModuleRowResult& result) {
    // The system input's result concerns no row: the current one stays.
    const int row = result.row >= 1 ? result.row : session_.CurrentModuleRow;
    const ModuleReportBack back = panel_->receiveRowResult(result);
    ui().setHourglass(false);
    if (back.taken) {
        ShowRefusals(back.refusals);
        RefreshModuleDisplay();
        // Set after the refresh, so the row worked out above holds whatever the refresh selects. A
        // result for row 4 makes row 4 current; one with row 0 keeps the former row.
        session_.CurrentModuleRow = qint16(row);
    } else {
        // The worksheet named itself in the main window's title.
        showCaption();
    }
    if (back.taken && result.source == ModuleRowResult::Source::ErrorSource) {
        // The coefficients and the module follow the row at once.
        mnu_Autocalc_Action_Click(1);
        session_.SuppressNotices = false;
    }
    parameterPanel_->returnToCell();
}

void SystemModelForm::cmd_SUWorksheet_Click() {
    // The value being typed is committed first, so that the worksheet opens on it and not on the
    // older one.
    pressCommitButton();
    ui().setHourglass(true);
    OpenSystemInputWorksheet({analysis_, session_, settings_}, services(), Screen::SystemModules,
                             currentModule(session_),
                             [self = QPointer<SystemModelForm>(this)](const ModuleRowResult& r) {
                                 // The result may arrive after the window is gone; the QPointer is
                                 // then null and the result is dropped.
                                 if (self)
                                     self->receiveModuleRow(r);
                             });
    ui().setHourglass(false);
}
