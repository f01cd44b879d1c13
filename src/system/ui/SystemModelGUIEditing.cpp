// The System Model GUI window's module panel edits: the parameter grid's
// cells, the two equation boxes, Add Parameters from Output Equation, the
// coefficient recalculation, the Update button and the receiver of the
// worksheets, each through the module panel layer that the grid view uses.
#include <QAction>
#include <QApplication>
#include <QScopedValueRollback>
#include <QCursor>
#include <QMenu>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

#include "core/EquationText.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/Rtf.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "system/DiagramPage.h"
#include "system/ModuleChain.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"
#include "system/ParameterRowEntry.h"
#include "system/panel/ChainRecompute.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/EquationCommit.h"
#include "system/panel/ModuleEquationFiles.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleReportBack.h"
#include "system/panel/ModuleSelection.h"
#include "system/ui/ModuleEquationsPanel.h"
#include "system/ui/ModuleIdentityPanel.h"
#include "system/ui/ParameterGridPanel.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemModelGUIControls.h"
#include "system/ui/SystemTablesPanel.h"
#include "system/ui/SystemViewShared.h"
#include "ui/CoefficientMessage.h"
#include "ui/EquationHighlighter.h"
#include "ui/MenuTree.h"
#include "worksheets/bias/ToleranceOffsetOpening.h"

namespace {

const ModulePanelColumns& kColumns = kDiagramViewColumns;

// Guards the commands that index the module table. CurrentModule is 0 while the panel stands for
// no module, and it can also lie beyond the chain: with ModuleCount 4, a current module of 5
// counts as not shown.
bool moduleShown(const Analysis& analysis, const Session& session) {
    return session.CurrentModule >= 1 && session.CurrentModule <= kLastChainModule &&
           session.CurrentModule <= analysis.system.ModuleCount;
}

}  // namespace

// The panels' signals: each panel asks for what another panel or the
// window shows.
void SystemModelGUI::connectModulePanel() {
    // The panels do not call each other; their signals meet here and are passed on. This is to run
    // once per window, since a second run would connect every signal twice and each handler would
    // then act twice.
    connect(identity_, &ModuleIdentityPanel::moduleNumberEntered, this,
            &SystemModelGUI::txt_ModuleNumber_LostFocus);
    connect(identity_, &ModuleIdentityPanel::moduleNameEntered, this,
            &SystemModelGUI::txt_ModuleName_LostFocus);
    // A module number makes the module's notes reachable.
    connect(identity_, &ModuleIdentityPanel::moduleNumberChanged, this, [this](const QString& text) {
        // Without a module number the two items are unchecked as well as disabled, so neither
        // stays ticked for a module that is no longer there.
        const bool module = ControlNumber(text) > 0.0;
        for (int i : {0, 1}) {
            QAction* a = findMenuItem(MenuBar, QStringLiteral("mnu_Notes"), i);
            a->setEnabled(module);
            if (!module)
                a->setChecked(false);
        }
    });
    connect(identity_, &ModuleIdentityPanel::sysInputClicked, this,
            &SystemModelGUI::cmdSysInput_Click);
    connect(identity_, &ModuleIdentityPanel::tablesOutdated, this,
            [this] { tables_->showSystemTables(); });
    connect(identity_, &ModuleIdentityPanel::moduleOutdated, this,
            &SystemModelGUI::RefreshModuleDisplay);
    connect(equationsPanel_, &ModuleEquationsPanel::outputEquationLeft, this,
            &SystemModelGUI::UpdateToolsMenu);
    connect(equationsPanel_, &ModuleEquationsPanel::parameterNamesNeeded, grid_,
            &ParameterGridPanel::StoreParameterNames);
    connect(equationsPanel_, &ModuleEquationsPanel::outputEquationCommitted, this,
            [this](const QString& text, RecalcOutcome recalc) {
                // The names are marked against the stored form of the equation before the
                // recalculation is shown.
                grid_->MarkParametersNotInEquation(StoredEquationText(text));
                // Left for Add Parameters (its press took the focus, or its
                // click commits): nothing modal may take the click.
                const int held = addingParameters_ || QApplication::focusWidget() == pnl_AddParameters
                                     ? HoldRecalcMessages(recalc, session_, session_.CurrentModule)
                                     : 0;
                // The recalculation came in by value, so holding messages back works on this
                // handler's own copy. The summary of the held ones follows once the rows are
                // shown.
                grid_->showRecalc(recalc, showRecalcMessages_, this);
                if (held > 0)
                    grid_->showHeldMessages(HeldMessagesText(held));
            });
    connect(equationsPanel_, &ModuleEquationsPanel::coefficientCommitted, this,
            [this](int row, const CoefficientCommit& c) {
            // The flag covers the writes to the grid made below and is lowered at the single end
            // of this handler. An early return added in between would leave it raised.
            panelQuiet_ = true;
            // The module input's coefficient is shown through its own setter and not in a grid
            // row, so the current row and the active cell stay where they are.
            if (row == kModuleInputRow) {
                grid_->setInputCoefficient(c.coefficient);
            } else {
                session_.CurrentModuleRow = qint16(row);
                // A box without an equation leaves the row without a component.
                ParameterRowCells cells = c.cells;
                if (!c.evaluated)
                    cells.component.clear();
                ShowCommittedRow(ss_data, kColumns, row, cells);
                ss_data->SetActiveCell(kColumns.coefficient, row);
            }
            panelQuiet_ = false;
            });
    connect(equationsPanel_, &ModuleEquationsPanel::moduleResultsChanged, this, [this] {
        ErrorSigmaBox->setText(ModuleUncertaintyText(analysis_, session_.CurrentModule));
        grid_->showModuleInput();
        tables_->showSystemTables();
    });
    connect(equationsPanel_, &ModuleEquationsPanel::tabStopsChanged, identity_,
            &ModuleIdentityPanel::SetTabStops);
    connect(equationsPanel_, &ModuleEquationsPanel::equationEditCancelled, this, [this] {
        // With no current row the value is 0, which the clamp turns into row 1, so the active cell
        // always lands on a parameter row.
        ss_data->SetActiveCell(kColumns.name, std::clamp(int(session_.CurrentModuleRow), 1, 30));
    });
    connect(equationsPanel_, &ModuleEquationsPanel::addParametersClicked, this,
            &SystemModelGUI::pnl_AddParameters_Click);
    connect(grid_, &ParameterGridPanel::rowHeaderClicked, this, [this] {
        // The menu is built at the first click on a row header and then reused, so its actions are
        // connected only once. The position in the list is the index that mnu_Worksheet_Click
        // receives.
        if (!mnu_Worksheets) {
            mnu_Worksheets = new QMenu(QStringLiteral("Worksheets"), this);
            mnu_Worksheets->setObjectName(QStringLiteral("mnu_Worksheets"));
            // The menu bar's menus were scaled with the window; this one too.
            if (const auto* tools = MenuBar->findChild<QMenu*>(QStringLiteral("mnu_ToolsList")))
                mnu_Worksheets->setFont(tools->font());
            const char* const items[] = {"Error Source Worksheet",
                                         "Digital Sampling Error Worksheet",
                                         "Computation Error Worksheet"};
            for (int i = 0; i < 3; ++i) {
                QAction* a = mnu_Worksheets->addAction(QString::fromLatin1(items[i]));
                a->setObjectName(menuItemName(QStringLiteral("mnu_Worksheet"), i));
                connect(a, &QAction::triggered, this, [this, i] { mnu_Worksheet_Click(i); });
            }
        }
        // Returns at once instead of waiting for a choice; the chosen action's triggered signal
        // does the rest.
        mnu_Worksheets->popup(QCursor::pos());
    });
    connect(grid_, &ParameterGridPanel::rowsNamed, this, [this](bool named) {
        for (int i = 5; i <= 9; ++i)
            if (QAction* a = findMenuItem(MenuBar, QStringLiteral("mnu_EditOption"), i))
                a->setVisible(named);
    });
    connect(grid_, &ParameterGridPanel::parameterNamesChanged, equationsPanel_,
            &ModuleEquationsPanel::fillParameterPicker);
    connect(grid_, &ParameterGridPanel::moduleUncertaintyChanged, this, [this] {
        ErrorSigmaBox->setText(ModuleUncertaintyText(analysis_, session_.CurrentModule));
    });
    connect(grid_, &ParameterGridPanel::tablesOutdated, this,
            [this] { tables_->showSystemTables(); });
    connect(grid_, &ParameterGridPanel::inputVariableEntered, this, [this] {
        // The equation is read back from the stored module, so the box shows what the entry of the
        // input variable left there.
        equationsPanel_->showOutputEquation(
            analysis_.system[std::size_t(session_.CurrentModule)].ModuleEquationRtf);
    });
    connect(grid_, &ParameterGridPanel::editMenuOutdated, this, &SystemModelGUI::UpdateEditMenu);
    connect(grid_, &ParameterGridPanel::rowsMoved, this, [this] {
        // The rows have changed places, so the picker is filled again and the coefficient box is
        // emptied; otherwise it could go on showing the equation of a row that has moved.
        equationsPanel_->fillParameterPicker();
        equationsPanel_->clearCoefficientEquation();
    });
    connect(grid_, &ParameterGridPanel::rowsDeleted, this,
            [this](int m, const QStringList& names) {
                // The equation's names coloured by the rows left.
                if (const QString rich = equationsPanel_->takeOutputEquation(); !rich.isEmpty())
                    analysis_.system[std::size_t(m)].ModuleEquationRtf = rich;
                // The recoloured equation is stored before this recalculation. If the box gave
                // back nothing, the stored equation stays as it is. The deleted names are passed
                // along because their rows are already gone from the grid.
                grid_->showRecalc(panel_->recalcAfterDeletion(m, names), showRecalcMessages_,
                                  this);
            });
}

// ---- the parameter grid ----

void SystemModelGUI::pnl_AddParameters_Click() {
    // Commits the equation, adds rows for names the grid lacks, stores them and then recalculates.
    // Each step reads what the one before it stored, so the order matters.
    if (!moduleShown(analysis_, session_))
        return;
    if (!AddParametersInputsGiven(
            txt_ModuleEquation, findChild<QLineEdit*>(QStringLiteral("txt_InputVariableName")), false))
        return;
    // The equation as the box shows it is the one the names come from.
    const QScopedValueRollback adding(addingParameters_, true);
    // Leaving the box can commit the equation, which runs the outputEquationCommitted handler.
    // That handler sees addingParameters_ and holds its messages back. The rollback object
    // restores the flag on every return below.
    equationsPanel_->txt_ModuleEquation_LostFocus();
    const std::vector<int> added =
        AddParametersToGrid(*panel_, std::clamp(int(session_.CurrentModule), 1, kLastChainModule),
                            ss_data, kColumns.name, grid_->inputVariableName(), panelQuiet_);
    // The tab is switched even when no row was added. In that case the analysis is not marked as
    // changed here and nothing is recalculated.
    tab_Views->setCurrentIndex(2);
    if (added.empty())
        return;
    // The new names exist only in the grid until this call. The picker and the recalculation come
    // after it so that they find them stored.
    grid_->StoreParameterNames();
    session_.AnalysisChanged = true;
    equationsPanel_->fillParameterPicker();
    grid_->showParameterRows();
    // The rows just added have no values yet: what their coefficients
    // cannot give waits in the status line as well.
    RecalcAllCoefficientsQuietly();
}

// ---- coefficient recalculation ----

void SystemModelGUI::mnu_Autocalc_Click(int index) {
    // Index 0 recalculates the current row and index 1 all rows. The running flag turns away a
    // second call that arrives while the first is still at work, for example from a handler that
    // the commit below sets off.
    if (recalcRunning_ || (index != 0 && index != 1) || !moduleShown(analysis_, session_))
        return;
    // This is a plain flag with no scope guard, so every return from here on has to lower it
    // itself. One that did not would block all later recalculations.
    recalcRunning_ = true;
    // The box being edited is committed first. A stored output equation
    // recomputed every row and told what it met: running again would tell it twice.
    if (equationsPanel_->commitEdits()) {
        session_.CoefficientMessagesHeld = false;
        session_.ErrorFlag = false;
        recalcRunning_ = false;
        return;
    }
    // Row 0 means no current row, and the upper limit lets the module input's row through.
    const int row = std::clamp(int(session_.CurrentModuleRow), 0, int(kModuleInputRow));
    grid_->StoreParameterNames();
    // There is nothing to recalculate for a single row when none is current. The names have been
    // stored by then all the same.
    if (index == 0 && row == 0) {
        recalcRunning_ = false;
        return;
    }
    ui().setHourglass(true);
    // A row argument of 0 asks for all rows: with row 5 current, index 0 passes 5 and index 1
    // passes 0.
    const RecalcOutcome out = panel_->recalc(
        std::clamp(int(session_.CurrentModule), 1, kLastChainModule), index == 0 ? row : 0);
    ui().setHourglass(false);
    if (out.ran) {
        // The result is const, so a copy is made for HoldRecalcMessages to work on.
        RecalcOutcome shown = out;
        const int held =
            addingParameters_ ? HoldRecalcMessages(shown, session_, session_.CurrentModule) : 0;
        grid_->showRecalc(shown, showRecalcMessages_, this);
        if (held > 0)
            grid_->showHeldMessages(HeldMessagesText(held));
    }
    // Cleared even if nothing ran, so that no held state or error is carried into the next
    // command.
    session_.CoefficientMessagesHeld = false;
    session_.ErrorFlag = false;
    recalcRunning_ = false;
}

// Puts back the earlier setting instead of simply switching messages on, so a caller that had
// already silenced them stays silent. The setting also covers an equation committed on the way,
// because that handler reads the same member.
void SystemModelGUI::RecalcAllCoefficientsQuietly() {
    const bool was = showRecalcMessages_;
    showRecalcMessages_ = false;
    mnu_Autocalc_Click(1);
    showRecalcMessages_ = was;
}

// The diagram view as the panel's commands see it.
class DiagramModulePanelView final : public ModulePanelView {
public:
    // Holds only a reference, so it must not outlive the window; cmdUpdate_Click keeps it on the
    // stack for the length of one update.
    explicit DiagramModulePanelView(SystemModelGUI& view) : v_(view) {}
    int shownModule() const override { return v_.identity_->moduleInBox(); }
    bool showModule(int m) override {
        // Only filling the box is done quietly. The flag is lowered again before
        // SelectModuleByNumber, whose result tells the caller whether the module could be shown.
        v_.panelQuiet_ = true;
        v_.identity_->setModuleNumber(QString::number(m));
        v_.panelQuiet_ = false;
        return v_.SelectModuleByNumber();
    }
    void commitShownModule() override {
        // The equation boxes are committed before the grid's names are stored, the same order that
        // mnu_Autocalc_Click keeps.
        v_.equationsPanel_->commitEdits();
        v_.grid_->StoreParameterNames();
    }
    void showRecalc(const RecalcOutcome& out) override {
        if (out.ran)
            v_.grid_->showRecalc(out, v_.showRecalcMessages_, &v_);
        // Reset even when the recalculation did not run, as at the end of mnu_Autocalc_Click.
        v_.session_.CoefficientMessagesHeld = false;
        v_.session_.ErrorFlag = false;
    }

private:
    SystemModelGUI& v_;
};

void SystemModelGUI::cmdUpdate_Click() {
    // Read before the selection is cleared, because MetaDraw_ObjectSelected empties the number box
    // when nothing is selected.
    const int shown = identity_->moduleInBox();
    canvas().clearSelection();
    const bool was = showRecalcMessages_;
    // An explicit update reports its messages whatever the setting was; the earlier setting
    // returns right after it.
    showRecalcMessages_ = true;
    DiagramModulePanelView view(*this);
    panel_->update(view);
    showRecalcMessages_ = was;
    RefreshModuleDisplay();
    // The count is taken after the update, which may have changed it. If module 6 was shown and 5
    // remain, the display falls back to the state for an empty selection instead of selecting a
    // module outside the chain.
    const int n = std::clamp(int(analysis_.system.ModuleCount), 0, kLastChainModule);
    if (shown > 0 && shown <= n)
        ss_modules_CellClicked(1, shown);
    else
        MetaDraw_ObjectSelected();
}

// ---- the worksheets' receiver ----

void SystemModelGUI::receiveModuleRow(const ModuleRowResult& result) {
    // The system input's result concerns no row: the current one stays.
    const int row = result.row >= 1 ? result.row : session_.CurrentModuleRow;
    // The panel layer decides whether the result is taken, and everything below follows from that
    // answer. A result for row 0 while row 4 is current leaves row 4 current.
    const ModuleReportBack back = panel_->receiveRowResult(result);
    if (!back.taken) {
        // A Cancel recomputes and refreshes nothing; the worksheet named
        // itself in the main window's title.
        ui().processEvents();
        ui().setHourglass(false);
        showCaption();
    } else {
        ShowRefusals(back.refusals);
        RefreshModuleDisplay();
        // Set after the refresh, so the row holds whatever the refresh did to it, and before the
        // recalculation, which reads it.
        session_.CurrentModuleRow = qint16(row);
        ui().setHourglass(false);
        if (result.source == ModuleRowResult::Source::ErrorSource) {
            // The coefficients and the module follow the row at once.
            mnu_Autocalc_Click(1);
            session_.SuppressNotices = false;
            // Runs last, so the row is selected with its new coefficients already in place.
            grid_->ss_data_CellClicked(kDiagramViewColumns.name, result.row);
        }
    }
    // Done for a cancelled worksheet as well as for an accepted one.
    grid_->restoreSavedCell();
}

void SystemModelGUI::cmdSysInput_Click() {
    // Pending edits are committed first, so that the worksheet opens on the current values.
    pressCommitButton();
    ui().setHourglass(true);
    // The worksheet may report back after this window has closed. The guarded pointer is null by
    // then and the result is dropped.
    OpenSystemInputWorksheet({analysis_, session_, settings_}, services(), Screen::SystemGUI,
                             std::clamp(int(session_.CurrentModule), 1, kLastChainModule),
                             [self = QPointer<SystemModelGUI>(this)](const ModuleRowResult& r) {
                                 if (self)
                                     self->receiveModuleRow(r);
                             });
    ui().setHourglass(false);
}
