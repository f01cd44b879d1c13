// The System Model GUI window's module panel edits: the parameter grid's
// cells, the two equation boxes, Add Parameters from Output Equation, the
// coefficient recalculation, the Update button and the receiver of the
// worksheets, each through the module panel layer that the grid view uses.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "system/DiagramPage.h"
#include "system/ModuleChain.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"
#include "system/ParameterRowEntry.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/EquationCommit.h"
#include "system/panel/ModuleEquationFiles.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleReportBack.h"
#include "system/panel/ModuleSelection.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemViewShared.h"
#include "ui/CoefficientMessage.h"
#include "ui/EquationHighlighter.h"
#include "worksheets/bias/ToleranceOffsetOpening.h"

namespace {

const ModulePanelColumns& kColumns = kDiagramViewColumns;

bool moduleShown(const Analysis& analysis, const Session& session) {
    return session.CurrentModule >= 1 && session.CurrentModule <= kLastChainModule &&
           session.CurrentModule <= analysis.ModuleCount;
}

}  // namespace

void SystemModelGUI::connectModulePanel() {
    connect(txt_ModuleNumber, &QLineEdit::textEdited, this, [this] { session_.UserEdited = true; });
    connect(txt_ModuleName, &QLineEdit::textEdited, this, [this] { session_.UserEdited = true; });
    connect(txt_ModuleNumber, &QLineEdit::editingFinished, this,
            &SystemModelGUI::txt_ModuleNumber_LostFocus);
    connect(txt_ModuleName, &QLineEdit::editingFinished, this,
            &SystemModelGUI::txt_ModuleName_LostFocus);
    connect(txt_SystemName, &QLineEdit::textChanged, this, [this] {
        if (!panelQuiet_)
            analysis_.SystemName = txt_SystemName->text().trimmed();
    });
    txt_SystemName->installEventFilter(this);
    connect(cbo_MeasArea, &QComboBox::currentIndexChanged, this,
            &SystemModelGUI::cbo_MeasArea_Change);
    connect(cbo_OutputUnits, &QComboBox::currentIndexChanged, this, [this] {
        if (moduleShown(analysis_, session_) && cbo_OutputUnits->currentIndex() >= 0)
            cbo_OutputUnits_Change();
    });
    connect(cbo_UncertaintyUnits, &QComboBox::currentIndexChanged, this, [this] {
        if (moduleShown(analysis_, session_) && cbo_UncertaintyUnits->currentIndex() >= 0)
            cbo_UncertaintyUnits_Change();
    });
    txt_InputVariableName->setReadOnly(false);
    connect(txt_InputVariableName, &QLineEdit::editingFinished, this,
            &SystemModelGUI::txt_InputVariableName_LostFocus);
    txt_InputVariableName->installEventFilter(this);
    connectModuleGrids();
    connect(ss_data, &SpreadGrid::cellEdited, this, &SystemModelGUI::ss_data_LeaveCell);
    connect(ss_data, &QTableWidget::currentCellChanged, this,
            [this](int r, int c) { ss_data_CellMoved(c + 1, r + 1); });
    connect(ss_data->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int c) { ss_data_CellMoved(c + 1, 0); });
    // A click on a cell, or on a row's header (column 0), chooses the row.
    connect(ss_data, &QTableWidget::cellClicked, this,
            [this](int r, int c) { ss_data_CellClicked(c + 1, r + 1); });
    connect(ss_data->verticalHeader(), &QHeaderView::sectionClicked, this,
            [this](int r) { ss_data_CellClicked(0, r + 1); });
    connect(cmdUpdate, &QPushButton::clicked, this, &SystemModelGUI::cmdUpdate_Click);
    connect(pnl_AddParameters, &QPushButton::clicked, this,
            &SystemModelGUI::pnl_AddParameters_Click);
    connect(cbo_ParamName, &QComboBox::currentIndexChanged, this,
            &SystemModelGUI::cbo_ParamName_Click);
    connect(txt_ModuleEquation, &QTextEdit::textChanged, this, [this] {
        if (!panelQuiet_)
            equationEdited_ = true;
        pnl_AddParameters->setEnabled(!txt_ModuleEquation->toPlainText().trimmed().isEmpty());
    });
    connect(CoefficientEquationBox, &QTextEdit::textChanged, this, [this] {
        if (!panelQuiet_)
            coefficientEdited_ = true;
    });
    for (QWidget* w : {static_cast<QWidget*>(txt_ModuleEquation), txt_ModuleEquation->viewport(),
                       static_cast<QWidget*>(CoefficientEquationBox)})
        w->installEventFilter(this);
}

bool SystemModelGUI::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == parametersPage_ && (type == QEvent::Resize || type == QEvent::Show))
        SetupParameterGrid();
    // The viewport: its new width is known once it is resized itself.
    if (type == QEvent::Resize && ss_modules && watched == ss_modules->viewport())
        SetupModulesGrid();
    if (type == QEvent::Resize && ss_ModuleIDData && watched == ss_ModuleIDData->viewport())
        fitIdentificationColumns();
    if (type == QEvent::Enter || type == QEvent::Leave)
        for (QWidget* b : hoverButtons())
            if (b && watched == b)
                setHoverLook(b, type == QEvent::Enter);
    if (type == QEvent::Resize && watched == tab_Views)
        fitViewTabs();
    if (type == QEvent::FocusOut && watched == ss_modules)
        ss_modules_LostFocus();
    if (type == QEvent::FocusIn && watched == txt_ModuleNumber) {
        QTimer::singleShot(0, txt_ModuleNumber, [box = txt_ModuleNumber] { box->selectAll(); });
    }
    if (type == QEvent::Resize && ss_results && watched == ss_results->parentWidget())
        SetupResultsGrid();
    if (watched == txt_SystemName && type == QEvent::KeyPress) {
        // Any key counts, also one that leaves the text as it was.
        session_.UserEdited = true;
        session_.AnalysisChanged = true;
    }
    if (watched == txt_ModuleEquation->viewport() && type == QEvent::MouseButtonPress) {
        equationStartText_ = txt_ModuleEquation->TextRTF();
        SetTabStops(false);
    }
    if (watched == txt_ModuleEquation) {
        if (type == QEvent::FocusIn)
            equationStartText_ = txt_ModuleEquation->TextRTF();
        if (type == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // The text as it was when the box was entered; nothing to commit.
            panelQuiet_ = true;
            txt_ModuleEquation->setTextRTF(equationStartText_);
            panelQuiet_ = false;
            equationEdited_ = false;
            ss_data->SetActiveCell(kColumns.name,
                                   std::clamp(int(session_.CurrentModuleRow), 1, 30));
            return true;
        }
        if (type == QEvent::FocusOut) {
            SetTabStops(true);
            txt_ModuleEquation_LostFocus();
        }
    }
    if (watched == txt_InputVariableName && type == QEvent::FocusIn)
        txt_InputVariableName_GotFocus();
    if (watched == CoefficientEquationBox && type == QEvent::FocusIn)
        SetTabStops(false);
    if (watched == CoefficientEquationBox && type == QEvent::FocusOut)
        SetTabStops(true);
    if (watched == CoefficientEquationBox && type == QEvent::FocusOut)
        CoefficientEquationBox_LostFocus();
    return MainScreenPage::eventFilter(watched, event);
}

ModuleForm SystemModelGUI::moduleForm() const {
    return ModulePanelForm(analysis_, std::clamp(int(session_.CurrentModule), 1, kLastChainModule));
}

// ---- the parameter grid ----

void SystemModelGUI::ss_data_CellMoved(int newColumn, int newRow) {
    if (panelQuiet_ || newRow < 0)
        return;
    const int m = session_.CurrentModule;
    QString caption = QStringLiteral("Module Parameters Table");
    if (newRow > 0) {
        session_.CurrentModuleRow = qint16(newRow);
        // The cell a worksheet's report-back makes active again.
        if (newColumn >= 1 && newColumn <= 6) {
            SavedCellRow = newRow;
            SavedCellCol = newColumn;
        }
        editStartText_ = ss_data->cellText(newRow, newColumn);
        if (m >= 1 && m <= kLastChainModule)
            if (const QString d = analysis_.ModuleParameterDescription.at(m, newRow).trimmed();
                !d.isEmpty())
                caption = d;
    }
    pnl_ParamName->setText(caption);
    pnl_SSRow->setText(QStringLiteral("Row %1").arg(newRow));
}

void SystemModelGUI::ss_data_LeaveCell(int row, int column) {
    if (panelQuiet_ || row < 1 || row > kLastParameterRow)
        return;
    const auto restore = [&] {
        panelQuiet_ = true;
        ss_data->setCellText(row, column, editStartText_);
        panelQuiet_ = false;
        ss_data->rejectEdit();
    };
    if (!moduleShown(analysis_, session_)) {
        // No module to take the value: the cell is emptied again.
        panelQuiet_ = true;
        ss_data->setCellText(row, column, QString());
        panelQuiet_ = false;
        return;
    }
    const int m = session_.CurrentModule;
    session_.CurrentModuleRow = qint16(row);
    const PanelColumnKind kind = PanelColumnKindOf(kColumns, column);
    if (kind == PanelColumnKind::None)
        return;
    if (kind == PanelColumnKind::Name) {
        QStringList names;
        for (int r = 1; r <= kLastParameterRow; ++r)
            names << ss_data->cellText(r, kColumns.name);
        const QString name = names[row - 1].trimmed();
        if (const auto refusal = ParameterNameRefusal(*equations_, names, row)) {
            ShowRefusals({*refusal});
            restore();
            return;
        }
        if (NameIsInputVariable(name, txt_InputVariableName->text()) &&
            MsgBox(InputVariableQuestion(row), MsgButtons::YesNo, MsgIcon::Question,
                   kDuplicateVariableTitle) == MsgAnswer::No) {
            restore();
            return;
        }
        panelQuiet_ = true;
        ss_data->setCellText(row, column, name);
        panelQuiet_ = false;
        StoreParameterNames();
        editStartText_ = name;
        fillParameterPicker();
        showParameterRows();
        session_.AnalysisChanged = true;
    } else {
        const QString typed = ss_data->cellText(row, column);
        if (analysis_.ModuleParameterName.at(m, row).trimmed().isEmpty() &&
            typed.trimmed().isEmpty())
            return;
        ParameterRowCells cells = StoredParameterRowCells(analysis_, m, row);
        const Refusals refusals = EnterPanelCell(analysis_, m, row, kColumns, column, typed, cells);
        if (!refusals.empty()) {
            // The tables stay as they were; so does the cell.
            ShowRefusals(refusals);
            restore();
            return;
        }
        session_.AnalysisChanged = true;
        const ModuleParameterRowView view{QString(), ss_data->cellText(row, kColumns.name),
                                    StoredParameterRowCells(analysis_, m, row)};
        const auto texts = ParameterRowTexts(view, kColumns);
        panelQuiet_ = true;
        for (int c = kColumns.stdUncertainty; c <= kColumns.count; ++c)
            ss_data->setCellText(row, c, texts[std::size_t(c)]);
        panelQuiet_ = false;
        editStartText_ = ss_data->cellText(row, column);
    }
    const ModuleUncertaintyResult r = ComputeModuleUncertainty(analysis_, session_);
    ShowRefusals(r.refusals);
    ErrorSigmaBox->setText(ModuleUncertaintyText(analysis_, m));
    showModuleInput();
    showSystemTables();
    MarkParametersNotInEquation(StoredEquationText(analysis_.ModuleEquationRtf[std::size_t(m)]));
}

// ---- the equation boxes ----

void SystemModelGUI::showEquation(RichTextBox* box, const QString& stored) {
    const bool was = panelQuiet_;
    panelQuiet_ = true;
    ShowModuleEquation(box, stored);
    panelQuiet_ = was;
}

QString SystemModelGUI::takeEquation(RichTextBox* box) {
    return TakeModuleEquation(analysis_, session_, settings_, box, session_.CurrentModule,
                              panelQuiet_);
}

void SystemModelGUI::showRecalc(const RecalcOutcome& out) {
    const bool was = panelQuiet_;
    panelQuiet_ = true;
    ShowRecalculatedRows(ss_data, kColumns, out);
    panelQuiet_ = was;
    ShowRefusals(out.refusals);
    // The message window is the module update's: the other runs keep theirs.
    if (out.coefficientMessages && showRecalcMessages_) {
        session_.CoefficientMessagesHeld = false;
        ShowCoefficientMessages(analysis_, session_, this);
    }
    session_.CoefficientMessagesHeld = false;
    // Also after a failure: the input, the uncertainty and the tables follow.
    ErrorSigmaBox->setText(ModuleUncertaintyText(analysis_, session_.CurrentModule));
    showModuleInput();
    showSystemTables();
}

void SystemModelGUI::txt_ModuleEquation_LostFocus() {
    UpdateToolsMenu();
    if (!equationEdited_ || panelQuiet_ || equationCommitRunning_ ||
        !moduleShown(analysis_, session_))
        return;
    equationCommitRunning_ = true;
    equationEdited_ = false;
    StoreParameterNames();
    const QString text = takeEquation(txt_ModuleEquation);
    session_.CoefficientMessagesHeld = true;
    const OutputEquationCommit c = panel_->commitOutputEquation(
        std::clamp(int(session_.CurrentModule), 1, kLastChainModule), text);
    if (c.refused) {
        session_.CoefficientMessagesHeld = false;
        ShowRefusals(c.recalc.refusals);
        equationCommitRunning_ = false;
        return;
    }
    session_.AnalysisChanged = true;
    MarkParametersNotInEquation(StoredEquationText(text));
    showRecalc(c.recalc);
    files_.skipQuestion = false;
    files_.moduleEquation.changed = false;
    equationCommitRunning_ = false;
}

void SystemModelGUI::CoefficientEquationBox_LostFocus() {
    // Only an edit is committed: a click in and out changes no coefficient.
    if (panelQuiet_ || !coefficientEdited_ || !moduleShown(analysis_, session_))
        return;
    coefficientEdited_ = false;
    const int row =
        session_.CurrentModuleRow == kModuleInputRow
            ? int(kModuleInputRow)
            : (cbo_ParamName->currentIndex() >= 0 ? cbo_ParamName->currentIndex() + 1 : 0);
    if (row == 0)
        return;
    const QString text = takeEquation(CoefficientEquationBox);
    const CoefficientCommit c = panel_->commitCoefficientEquation(
        std::clamp(int(session_.CurrentModule), 1, kLastChainModule), row, text);
    ShowRefusals(c.refusals);
    if (!c.stored)
        return;
    session_.AnalysisChanged = true;
    panelQuiet_ = true;
    if (row == kModuleInputRow) {
        pnl_InputCoefficient->setText(c.coefficient);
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
    showEquation(CoefficientEquationBox, c.boxText);
    coefficientEdited_ = false;
    ErrorSigmaBox->setText(ModuleUncertaintyText(analysis_, session_.CurrentModule));
    showModuleInput();
    showSystemTables();
}

void SystemModelGUI::cbo_ParamName_Click(int index) {
    if (panelQuiet_ || index == lastParamIndex_)
        return;
    lastParamIndex_ = index;
    PickerIndex = index;
    const int m = std::clamp(int(session_.CurrentModule), 1, kLastChainModule);
    const int row = index + 1;
    if (!TieCoefficientEquationToRow(files_, analysis_, session_, m, row))
        return;
    showEquation(CoefficientEquationBox, analysis_.ModuleCoefficientEquationRtf.at(m, row));
    coefficientEdited_ = false;
}

void SystemModelGUI::pnl_AddParameters_Click() {
    if (!moduleShown(analysis_, session_))
        return;
    if (!AddParametersInputsGiven(txt_ModuleEquation, txt_InputVariableName, false))
        return;
    // The equation as the box shows it is the one the names come from.
    txt_ModuleEquation_LostFocus();
    const std::vector<int> added =
        AddParametersToGrid(*panel_, std::clamp(int(session_.CurrentModule), 1, kLastChainModule),
                            ss_data, kColumns.name, txt_InputVariableName->text(), panelQuiet_);
    tab_Views->setCurrentIndex(2);
    if (added.empty())
        return;
    StoreParameterNames();
    session_.AnalysisChanged = true;
    fillParameterPicker();
    showParameterRows();
    RecalcAllCoefficientsQuietly();
}

// ---- coefficient recalculation ----

void SystemModelGUI::mnu_Autocalc_Click(int index) {
    if (recalcRunning_ || (index != 0 && index != 1) || !moduleShown(analysis_, session_))
        return;
    recalcRunning_ = true;
    // The box being edited is committed first; its commit recomputes too.
    if (CoefficientEquationBox->hasFocus())
        CoefficientEquationBox_LostFocus();
    txt_ModuleEquation_LostFocus();
    const int row = std::clamp(int(session_.CurrentModuleRow), 0, int(kModuleInputRow));
    StoreParameterNames();
    if (index == 0 && row == 0) {
        recalcRunning_ = false;
        return;
    }
    ui().setHourglass(true);
    const RecalcOutcome out = panel_->recalc(
        std::clamp(int(session_.CurrentModule), 1, kLastChainModule), index == 0 ? row : 0);
    ui().setHourglass(false);
    if (out.ran)
        showRecalc(out);
    session_.CoefficientMessagesHeld = false;
    session_.ErrorFlag = false;
    recalcRunning_ = false;
}

void SystemModelGUI::RecalcAllCoefficientsQuietly() {
    const bool was = showRecalcMessages_;
    showRecalcMessages_ = false;
    mnu_Autocalc_Click(1);
    showRecalcMessages_ = was;
}

// The diagram view as the panel's commands see it.
class DiagramModulePanelView final : public ModulePanelView {
public:
    explicit DiagramModulePanelView(SystemModelGUI& view) : v_(view) {}
    int shownModule() const override { return v_.moduleInBoxNumber(); }
    bool showModule(int m) override {
        v_.panelQuiet_ = true;
        v_.txt_ModuleNumber->setText(QString::number(m));
        v_.panelQuiet_ = false;
        return v_.SelectModuleByNumber();
    }
    void commitShownModule() override {
        if (v_.CoefficientEquationBox->hasFocus())
            v_.CoefficientEquationBox_LostFocus();
        v_.txt_ModuleEquation_LostFocus();
        v_.StoreParameterNames();
    }
    void showRecalc(const RecalcOutcome& out) override {
        if (out.ran)
            v_.showRecalc(out);
        v_.session_.CoefficientMessagesHeld = false;
        v_.session_.ErrorFlag = false;
    }

private:
    SystemModelGUI& v_;
};

void SystemModelGUI::cmdUpdate_Click() {
    const int shown = moduleInBoxNumber();
    canvas().clearSelection();
    const bool was = showRecalcMessages_;
    showRecalcMessages_ = true;
    DiagramModulePanelView view(*this);
    panel_->update(view);
    showRecalcMessages_ = was;
    RefreshModuleDisplay();
    const int n = std::clamp(int(analysis_.ModuleCount), 0, kLastChainModule);
    if (shown > 0 && shown <= n)
        ss_modules_CellClicked(1, shown);
    else
        MetaDraw_ObjectSelected();
}

int SystemModelGUI::moduleInBoxNumber() const {
    const int m = diagramModuleNumber(txt_ModuleNumber->text());
    return m >= 1 && m <= kLastChainModule ? m : 0;
}

// ---- the worksheets' receiver ----

void SystemModelGUI::receiveModuleRow(const ModuleRowResult& result) {
    // The system input's result concerns no row: the current one stays.
    const int row = result.row >= 1 ? result.row : session_.CurrentModuleRow;
    const ModuleReportBack back = panel_->receiveRowResult(result);
    if (!back.taken) {
        // A Cancel recomputes and refreshes nothing.
        ui().processEvents();
        ui().setHourglass(false);
    } else {
        ShowRefusals(back.refusals);
        RefreshModuleDisplay();
        session_.CurrentModuleRow = qint16(row);
        ui().setHourglass(false);
        if (result.source == ModuleRowResult::Source::ErrorSource) {
            // The coefficients and the module follow the row at once.
            mnu_Autocalc_Click(1);
            session_.SuppressNotices = false;
            ss_data_CellClicked(kDiagramViewColumns.name, result.row);
        }
    }
    restoreSavedCell();
}

void SystemModelGUI::restoreSavedCell() {
    if (SavedCellRow > 0 && SavedCellCol > 0)
        ss_data->SetActiveCell(SavedCellCol, SavedCellRow);
    SavedCellRow = 0;
    SavedCellCol = 0;
}

void SystemModelGUI::cmdSysInput_Click() {
    pressCommitButton();
    ui().setHourglass(true);
    OpenSystemInputWorksheet({analysis_, session_, settings_}, Screen::SystemGUI,
                             std::clamp(int(session_.CurrentModule), 1, kLastChainModule),
                             [self = QPointer<SystemModelGUI>(this)](const ModuleRowResult& r) {
                                 if (self)
                                     self->receiveModuleRow(r);
                             });
    ui().setHourglass(false);
}
