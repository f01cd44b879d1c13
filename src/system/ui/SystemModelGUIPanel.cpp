// The System Model GUI window's module panel: the current module shown as
// the second view of the module panel, chosen through the blocks of the
// diagram, the module number and name boxes and the modules table.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <algorithm>

#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/SpreadGrid.h"
#include "system/DiagramPage.h"
#include "system/ModuleEquations.h"
#include "system/ModuleTables.h"
#include "system/SystemResults.h"
#include "system/panel/ModulePanel.h"
#include "system/ui/SystemModelGUI.h"

namespace {

const QColor kCurrentModuleRow(200, 230, 255);

// The module number a box holds: 1 to 10, else 0.
int moduleInBox(const QLineEdit* box) {
    const int m = diagramModuleNumber(box->text());
    return m >= 1 && m <= kLastChainModule ? m : 0;
}

}  // namespace

void SystemModelGUI::ClearModulePanel() {
    panelQuiet_ = true;
    txt_ModuleNumber->clear();
    txt_ModuleName->clear();
    cbo_MeasArea->setCurrentIndex(-1);
    cbo_OutputUnits->clear();
    cbo_UncertaintyUnits->clear();
    for (int r = 1; r <= ss_ModuleIDData->MaxRows(); ++r)
        ss_ModuleIDData->setCellText(r, 2, QString());
    txt_ModuleEquation->clear();
    CoefficientEquationBox->clear();
    cbo_ParamName->clear();
    PickerIndex = -1;
    ss_data->ClearRange(1, 1, ss_data->MaxCols(), ss_data->MaxRows(), true);
    for (int r = 0; r < ss_modules->rowCount(); ++r)
        for (int c = 0; c < ss_modules->columnCount(); ++c)
            if (QTableWidgetItem* item = ss_modules->item(r, c))
                item->setBackground(Qt::white);
    pnl_ParamName->clear();
    pnl_SSRow->clear();
    txt_InputVariableName->clear();
    pnl_InputSigma->clear();
    pnl_InputCoefficient->clear();
    pnl_InputUncertainty->clear();
    panelQuiet_ = false;
}

void SystemModelGUI::RefreshModuleDisplay() {
    const int m = CurrentModule;
    panelQuiet_ = true;
    txt_SystemName->setText(SystemName);
    panelQuiet_ = false;
    if (m < 1 || m > kLastChainModule || m > ModuleCount) {
        ClearModulePanel();
        showSystemTables();
        return;
    }
    panelQuiet_ = true;
    const std::size_t s = std::size_t(m);
    txt_ModuleNumber->setText(QString::number(m));
    txt_ModuleName->setText(SystemModuleTable.ModuleName[s]);
    cbo_MeasArea->setCurrentIndex(cbo_MeasArea->findText(ModuleOutputParameter[s]));
    cbo_OutputUnits->clear();
    cbo_OutputUnits->addItem(ModuleOutputUnits[s]);
    cbo_UncertaintyUnits->clear();
    cbo_UncertaintyUnits->addItem(ModuleUncertaintyUnits[s]);
    const QStringList ids = ModuleIdentificationView(gAnalysis, m);
    for (int r = 1; r <= ss_ModuleIDData->MaxRows(); ++r)
        ss_ModuleIDData->setCellText(r, 2, ids.value(r - 1));
    txt_ModuleEquation->setPlainText(StoredEquationText(ModuleEquationRtf[s])
                                         .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                                         .trimmed());
    CoefficientEquationBox->clear();
    showParameterRows();
    cbo_ParamName->clear();
    for (int r = 1; r <= 30; ++r)
        if (const QString name = ss_data->cellText(r, 1).trimmed(); !name.isEmpty())
            cbo_ParamName->addItem(name);
    cbo_ParamName->setCurrentIndex(-1);
    PickerIndex = -1;
    const ModuleInputView input = ModuleInputViewOf(gAnalysis, gSession, m);
    txt_InputVariableName->setText(input.variable);
    pnl_InputSigma->setText(input.stdUncertainty);
    pnl_InputCoefficient->setText(input.coefficient);
    pnl_InputUncertainty->setText(input.component);
    ErrorSigmaBox->setText(ModuleUncertaintyText(gAnalysis, m));
    panelQuiet_ = false;
    showSystemTables();
}

void SystemModelGUI::showParameterRows() {
    const int m = CurrentModule;
    const std::vector<ParameterRowView> rows = ParameterGridView(gAnalysis, m);
    const SpreadGrid::CellBatch batch(*ss_data);
    for (int r = 1; r <= 30; ++r) {
        const auto texts = ParameterRowTexts(rows[std::size_t(r - 1)], kDiagramViewColumns);
        for (int c = 1; c <= kDiagramViewColumns.count; ++c)
            ss_data->setCellText(r, c, texts[std::size_t(c)]);
    }
}

void SystemModelGUI::showSystemTables() {
    double total = 0.0;
    const SystemResultTexts t = FillSystemTables(gAnalysis, total);
    const bool was = panelQuiet_;
    panelQuiet_ = true;
    {
        const SpreadGrid::CellBatch batch(*ss_modules);
        ss_modules->ClearRange(1, 1, 6, 10, true);
        for (std::size_t i = 0; i < t.modules.size() && i < 10; ++i)
            for (int c = 1; c <= 6; ++c)
                ss_modules->setCellText(int(i) + 1, c, t.modules[i][std::size_t(c)]);
    }
    const QString left[] = {t.systemInput, t.systemInputUncertainty, t.systemOutput,
                            t.totalUncertainty};
    const QString right[] = {t.confidence, t.coverageFactor, t.degreesOfFreedom, t.limits};
    for (int r = 1; r <= 4; ++r) {
        ss_results->setCellText(r, 2, left[r - 1]);
        ss_results->setCellText(r, 4, right[r - 1]);
    }
    for (int r = 1; r <= 10; ++r)
        for (int c = 1; c <= 6; ++c)
            if (QTableWidgetItem* item = ss_modules->item(r - 1, c - 1))
                item->setBackground(r == CurrentModule ? kCurrentModuleRow : QColor(Qt::white));
    panelQuiet_ = was;
}

void SystemModelGUI::ss_modules_CellClicked(int, int row) {
    if (row <= 0) {
        pnl_ParamName->clear();
        pnl_SSRow->clear();
        return;
    }
    if (row > 10 || ss_modules->cellText(row, 1).trimmed().isEmpty())
        return;
    pnl_ParamName->setText(QStringLiteral("Module ") + ss_modules->cellText(row, 1));
    pnl_SSRow->setText(QStringLiteral("Row %1").arg(row));
    if (row > ModuleCount)
        return;
    txt_ModuleNumber->setText(QString::number(row));
    if (!SelectModuleByNumber())
        return;
    ss_data->SetActiveCell(1, 1);
    MetaDraw->setFocus();
    FindDiagramObject(QStringLiteral("Number"), QString::number(row));
    UpdateEditMenu();
    UpdateToolsMenu();
}

// The module selection of this view: the module in the number box becomes
// the current one and the panel shows it.
bool SystemModelGUI::SelectModuleByNumber() {
    const int m = moduleInBox(txt_ModuleNumber);
    if (m == 0) {
        MsgBox(QStringLiteral("Must be a number from 1 to 10."), MsgButtons::OK,
               MsgIcon::Exclamation, QStringLiteral("System Number Out of Range"));
        return false;
    }
    CurrentModule = m;
    RefreshModuleDisplay();
    return true;
}

bool SystemModelGUI::FindDiagramObject(const QString& key, const QString& value) {
    DiagramScene& md = canvas();
    md.clearSelection();
    const std::vector<int> found = md.findByAttribute(key, value);
    if (found.empty())
        return false;
    md.setSelection(found);
    md.setEditMode(DiagramEditMode::Select);
    return true;
}

void SystemModelGUI::txt_ModuleName_LostFocus() {
    if (panelQuiet_ || !UserEdited)
        return;
    UserEdited = false;
    const int m = moduleInBox(txt_ModuleNumber);
    if (m == 0)
        return;
    const QString name = txt_ModuleName->text();
    if (SystemModuleTable.ModuleName[std::size_t(m)] != name) {
        SystemModuleTable.ModuleName[std::size_t(m)] = name;
        AnalysisChanged = true;
    }
    DiagramScene& md = canvas();
    if (md.selectedCount() == 1)
        md.setAttribute(md.walkFirstSelected(), QStringLiteral("Name"), name);
    FindDiagramObject(QStringLiteral("Number"), QString::number(m));
    showSystemTables();
}

void SystemModelGUI::txt_ModuleNumber_LostFocus() {
    if (!panelQuiet_ && UserEdited) {
        UserEdited = false;
        const QString text = txt_ModuleNumber->text().trimmed();
        DiagramScene& md = canvas();
        // A number outside 1 to 10 is refused before anything takes it: the
        // block and the current module stay as they were.
        if (!text.isEmpty() && moduleInBox(txt_ModuleNumber) == 0) {
            SelectModuleByNumber();
            const int h = md.selectedCount() == 1 ? md.selection().front() : 0;
            txt_ModuleNumber->setText(
                h ? md.attribute(h, QStringLiteral("Number"))
                  : (CurrentModule > 0 ? QString::number(CurrentModule) : QString()));
        } else if (!text.isEmpty()) {
            if (md.selectedCount() == 1)
                md.setAttribute(md.walkFirstSelected(), QStringLiteral("Number"), text);
            if (FindDiagramObject(QStringLiteral("Number"), text))
                txt_ModuleName->setText(
                    md.attribute(md.walkFirstSelected(), QStringLiteral("Name")).trimmed());
            SelectModuleByNumber();
        }
    }
    UpdateEditMenu();
}

void SystemModelGUI::ReadModuleNamesFromDiagram() {
    DiagramScene& md = canvas();
    int counted = 0;
    for (int j = 1; j <= md.objectCount(); ++j) {
        const int h = md.handleAt(j);
        const QString name = md.attribute(h, QStringLiteral("Name")).trimmed();
        if (name.isEmpty())
            continue;
        const int m = diagramModuleNumber(md.attribute(h, QStringLiteral("Number")));
        // A number past the chain's last slot names no module.
        if (m >= 1 && m <= kLastChainModule) {
            SystemModuleTable.ModuleName[std::size_t(m)] = name;
            ++counted;
        }
    }
    if (counted > 0)
        ModuleCount = qint16(counted);
}

void SystemModelGUI::tab_Views_TabClicked(int index) {
    tab_Views->setCurrentIndex(std::clamp(index, 0, tab_Views->count() - 1));
}

void SystemModelGUI::ss_data_LeaveCell(int row, int column) {
    if (panelQuiet_)
        return;
    const int m = CurrentModule;
    if (m < 1 || m > ModuleCount) {
        // No module to take the value: the cell is emptied again.
        panelQuiet_ = true;
        ss_data->setCellText(row, column, QString());
        panelQuiet_ = false;
        return;
    }
    const QString typed = ss_data->cellText(row, column);
    if (PanelColumnKindOf(kDiagramViewColumns, column) == PanelColumnKind::Name) {
        QStringList names;
        for (int r = 1; r <= 30; ++r)
            names << ss_data->cellText(r, 1);
        const ModuleEquations equations(gSession, gAnalysis);
        if (const auto refusal = ParameterNameRefusal(equations, names, row)) {
            ShowRefusals({*refusal});
            panelQuiet_ = true;
            ss_data->setCellText(row, column, editStartText_);
            panelQuiet_ = false;
            return;
        }
        StoreParameterNames(gAnalysis, m, QStringList(), names);
        AnalysisChanged = true;
        showParameterRows();
        return;
    }
    ParameterRowCells cells;
    const Refusals refusals =
        EnterPanelCell(gAnalysis, m, row, kDiagramViewColumns, column, typed, cells);
    panelQuiet_ = true;
    if (!refusals.empty()) {
        ShowRefusals(refusals);
        ss_data->setCellText(row, column, editStartText_);
    } else {
        AnalysisChanged = true;
        const ParameterRowView view{QString(), ss_data->cellText(row, 1), cells};
        const auto texts = ParameterRowTexts(view, kDiagramViewColumns);
        for (int c = 2; c <= kDiagramViewColumns.count; ++c)
            ss_data->setCellText(row, c, texts[std::size_t(c)]);
    }
    panelQuiet_ = false;
    if (refusals.empty())
        showSystemTables();
}
