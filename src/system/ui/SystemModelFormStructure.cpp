// The System Model window's module buttons: insert, delete and add a module.
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "core/ModuleTables.h"
#include "system/panel/ModuleEquationFiles.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleStructure.h"
#include "system/ui/SystemModelControls.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelParameterPanel.h"
#include "system/ui/SystemModelStructure.h"
#include "ui/EquationFiles.h"

namespace {

// Clamped to 1..kLastChainModule so that the result can index the module tables: 0 gives 1, and a
// number past the end gives kLastChainModule.
int currentModule(const Session& session) {
    return std::clamp(int(session.CurrentModule), 1, kLastChainModule);
}

}  // namespace

// Works on shownModule_, not on session_.CurrentModule. The button press and the parameter names
// come first, so that what they store is in place when DetectModuleChanges gets the snapshot.
void SystemModelForm::commitShownModule() {
    pressCommitButton();
    parameterPanel_->StoreParameterNames();
    DetectModuleChanges(snapshot_, files_, session_, analysis_, shownModule_);
    // The module's equation file moves with it.
    session_.ModuleTitle[std::size_t(std::clamp(shownModule_, 1, kLastChainModule))] =
        files_.moduleEquation.path;
}

// The snapshot is taken after the refresh; otherwise the next commitShownModule would hand
// DetectModuleChanges the state from before the insert or delete.
void SystemModelForm::showChangedChain() {
    session_.CurrentModuleRow = 1;
    RefreshModuleDisplay();
    snapshot_ = TakeModulePanelSnapshot(analysis_, session_.CurrentModule);
    files_.moduleEquation.text =
        analysis_.system[std::size_t(currentModule(session_))].ModuleEquationRtf;
}

void SystemModelForm::cmdEditModule_Click(int index) {
    // An empty optional means the chain was changed. A refusal is only shown, and the display and
    // snapshot stay as they are.
    const auto takeChainChange = [this](const std::optional<Refusal>& refusal) {
        if (refusal)
            ShowRefusals({*refusal});
        else
            showChangedChain();
    };
    switch (index) {
        case 0:
            MsgBox(kModuleInsertNotice);
            // A full chain skips the commit, but insertModule still runs and its refusal is shown.
            if (analysis_.system.ModuleCount < kLastChainModule)
                commitShownModule();
            takeChainChange(panel_->insertModule(session_.CurrentModule, files_));
            break;
        case 1:
            // Any answer but Yes leaves before the commit and skips moduleButtonsClosing as well.
            if (MsgBox(kModuleDeleteQuestion, MsgButtons::YesNo, MsgIcon::Question, kProgramTitle,
                       1) != MsgAnswer::Yes)
                return;
            commitShownModule();
            {
                int shown = session_.CurrentModule;
                const auto refusal = panel_->deleteModule(session_.CurrentModule, files_, shown);
                // Copied back before takeChainChange, because showChangedChain reads
                // CurrentModule; after a refusal the current module stays.
                if (!refusal)
                    session_.CurrentModule = qint16(shown);
                takeChainChange(refusal);
            }
            break;
        case 2:
            if (analysis_.system.ModuleCount < kLastChainModule)
                commitShownModule();
            if (const auto refusal = panel_->addModule()) {
                ShowRefusals({*refusal});
            } else {
                // The count is read after addModule has succeeded, as it serves as the new
                // module's number.
                SelectModuleNumber(analysis_.system.ModuleCount);
                // The module added is the reference of its own edits.
                snapshot_ = TakeModulePanelSnapshot(analysis_, session_.CurrentModule);
            }
            break;
        default:
            return;
    }
    // Refused commands come through here too.
    moduleButtonsClosing();
}

// The weights are applied to the analysis before the tables and the modules grid are shown from
// it.
void SystemModelForm::moduleButtonsClosing() {
    ss_data->SetActiveCell(1, 1);
    ApplySeriesSystemWeights(analysis_);
    showSystemTables();
    ShowSeriesSystemWeights(analysis_, ss_modules, updatingDisplay_);
    for (QPushButton* b : cmdEditModule)
        LightUpPanelButton(b, false);
}
