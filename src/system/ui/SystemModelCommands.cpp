// The System Model window's Tools commands: the coefficient recalculation,
// the worksheets of a module row or the module, the correlations of the
// module's rows and Add Parameters from Output Equation.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>

#include "core/EquationText.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "system/ModuleChain.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"
#include "system/ParameterRowEntry.h"
#include "system/SensitivityCoefficients.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleReportBack.h"
#include "system/ui/SystemModelDefinitionPanel.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemModelInputPanel.h"
#include "system/ui/SystemModelParameterPanel.h"
#include "system/ui/SystemModelResultsPanel.h"
#include "system/ui/SystemViewShared.h"
#include "system/ui/SystemViewSharedTools.h"
#include "ui/CoefficientMessage.h"

namespace {

const ModulePanelColumns& kColumns = kGridViewColumns;

// Keeps the number within the chain, so it can index the module table: a stored 0 is read as
// module 1.
int currentModule(const Session& session) {
    return std::clamp(int(session.CurrentModule), 1, kLastChainModule);
}

}  // namespace

// Puts the outcome of a recalculation on the form: first the cells, then the refusals and
// messages, and last the displays that depend on a completed run.
void SystemModelForm::showRecalc(const RecalcOutcome& out) {
    const bool was = updatingDisplay_;
    updatingDisplay_ = true;
    ShowRecalculatedRows(ss_data, kColumns, out);
    if (out.inputComputed)
        inputPanel_->showInputCoefficient(out.inputCoefficient);
    // The earlier value is put back, not false, so a caller that had already raised the flag keeps
    // it.
    updatingDisplay_ = was;
    ShowRefusals(out.refusals);
    if (out.coefficientMessages) {
        // Every run shows what it found, also the menu's.
        session_.CoefficientMessagesHeld = false;
        ShowCoefficientMessages(analysis_, session_, this);
    }
    // Cleared on both paths, so a hold does not outlast this call.
    session_.CoefficientMessagesHeld = false;
    // A recalculation that did not run leaves the uncertainty, the module input and the system
    // tables as they were.
    if (out.ran) {
        ErrorSigmaBox->setText(ModuleUncertaintyText(analysis_, currentModule(session_)));
        inputPanel_->showModuleInput();
        showSystemTables();
    }
}

// Index 0 recomputes the selected row, 1 the module; other indexes do nothing. The running flag
// turns away a second call that arrives before the first has finished.
void SystemModelForm::mnu_Autocalc_Action_Click(int index) {
    if (recalcRunning_ || (index != 0 && index != 1))
        return;
    recalcRunning_ = true;
    // An edited output equation is committed first; its commit recomputed
    // every row and told what it met, so a second run would tell it again.
    if (!commitEdits()) {
        // The selected row stays the one recomputed.
        const int row = std::clamp(int(session_.CurrentModuleRow), 1, int(kModuleInputRow));
        parameterPanel_->StoreParameterNames();
        ui().setHourglass(true);
        // Row numbers start at 1 here, so 0 can stand for no single row: with row 5 selected,
        // index 0 passes 5 and index 1 passes 0.
        const RecalcOutcome out = panel_->recalc(currentModule(session_), index == 0 ? row : 0);
        // Taken off before the outcome is shown, since that may put messages before the user.
        ui().setHourglass(false);
        showRecalc(out);
    }
    resultsPanel_->SelectModuleRow(currentModule(session_));
    session_.ErrorFlag = false;
    // Released last, so a recalculation triggered by selecting the row again is still turned away.
    recalcRunning_ = false;
}

// The grid view as the panel's commands see it.
class GridModulePanelView final : public ModulePanelView {
public:
    explicit GridModulePanelView(SystemModelForm& form) : f_(form) {}
    int shownModule() const override { return currentModule(f_.session_); }
    // The error flag is cleared first, so one found afterwards comes from this selection. The
    // number is compared too: asking for module 0 fails, because the clamped current module is at
    // least 1.
    bool showModule(int m) override {
        f_.session_.ErrorFlag = false;
        f_.SelectModuleNumber(m);
        return !f_.session_.ErrorFlag && currentModule(f_.session_) == m;
    }
    void commitShownModule() override {
        f_.pressCommitButton();
        f_.parameterPanel_->StoreParameterNames();
    }
    // Ends as the menu's recalculation does, with the row selected again and the error flag down.
    void showRecalc(const RecalcOutcome& out) override {
        f_.showRecalc(out);
        f_.resultsPanel_->SelectModuleRow(currentModule(f_.session_));
        f_.session_.ErrorFlag = false;
    }

private:
    // Only borrowed: the view must not outlive the form.
    SystemModelForm& f_;
};

// The panel runs the update and reaches the form through the view, which lives only for this call;
// the panel must not keep it.
void SystemModelForm::cmdUpdate_Click() {
    GridModulePanelView view(*this);
    panel_->update(view);
    RefreshModuleDisplay();
}

// Indexes 0 to 2 open a worksheet of the selected row, 3 and 5 a calculator of the module; 4
// commits the edits but opens nothing.
void SystemModelForm::mnu_Worksheets_Action_Click(int index) {
    if (index < 0 || index > 5)
        return;
    // Pending edits and names are stored before the module and row are read, so the worksheet
    // starts from what the grid shows.
    pressCommitButton();
    parameterPanel_->StoreParameterNames();
    const int m = currentModule(session_);
    // The module is fixed in m from here on, so the choice stays locked while a worksheet is
    // opened. Cases leave by break, not return, to reach the line that unlocks it.
    definitionPanel_->setModuleChoiceEnabled(false);
    switch (index) {
        case 0:
        case 1:
        case 2: {
            if (!ModuleParameterSelected(analysis_, session_, ss_data, kColumns.name, m))
                break;
            const int r = session_.CurrentModuleRow;
            // Only worksheet 0 takes the name from the grid into the module's row first.
            if (index == 0)
                analysis_.system[m].row(r).ModuleParameterName =
                    ss_data->cellText(r, kColumns.name).trimmed();
            // The cell it was opened on is current again, also after a Cancel.
            parameterPanel_->setReturnCell(r, kColumns.name);
            OpenModuleRowWorksheet(
                {analysis_, session_, settings_}, services(), this, Screen::SystemModules,
                [this](const ModuleRowResult& result) {
                    // The return column is changed before the result is received, and only for an
                    // error source that was accepted; a cancelled result is still passed on.
                    if (result.source == ModuleRowResult::Source::ErrorSource && !result.cancelled)
                        parameterPanel_->setReturnColumn(1);
                    receiveModuleRow(result);
                },
                index, m, r, {ss_data->MaxRows(), ss_data->cellText(r, kColumns.name + 2)},
                ss_data);
            break;
        }
        case 3:
        case 5:
            OpenModuleCalculator({analysis_, session_, settings_}, services(), this,
                                 Screen::SystemModules, index, m);
            RefreshModuleDisplay();
            break;
        default:
            break;
    }
    definitionPanel_->setModuleChoiceEnabled(true);
}

void SystemModelForm::mnu_Correlations_Click() {
    pressCommitButton();
    parameterPanel_->StoreParameterNames();
    // The module is recomputed only when the call reports true.
    if (OpenModuleCorrelations({analysis_, session_, settings_}, services(), this,
                               Screen::SystemModules, currentModule(session_)))
        recomputeModule();
}

// Adds the output equation's parameters as rows. The flag is up only during the commit, which lets
// code run by it tell this command from an ordinary commit.
void SystemModelForm::mnu_AddParameters_Click() {
    addingParameters_ = true;
    pressCommitButton();
    addingParameters_ = false;
    tab_ModuleData->setCurrentIndex(0);
    if (!inputPanel_->addParametersInputsGiven(txt_ModuleEquation))
        return;
    const std::vector<int> added =
        AddParametersToGrid(*panel_, currentModule(session_), ss_data, kColumns.name,
                            inputPanel_->inputVariable(), updatingDisplay_);
    // With no row added the analysis is not marked as changed and nothing is recomputed.
    if (added.empty())
        return;
    // The names go into the module before the added rows' cells are written, and the recalculation
    // comes last so that it includes the new rows.
    parameterPanel_->StoreParameterNames();
    for (int r : added)
        parameterPanel_->writeRowCells(r);
    session_.AnalysisChanged = true;
    recomputeModule();
}
