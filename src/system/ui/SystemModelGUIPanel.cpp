// The System Model GUI window's module panel: the current module shown as
// the second view of the module panel (name in column 1, no description
// column), chosen through the blocks of the diagram, the module number and
// name boxes and the modules table; its units lists and the layout of its
// parameter grid.
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <cmath>

#include "data/ui/UnitsSelection.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/DiagramCanvas.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "system/DiagramPage.h"
#include "system/ModuleChain.h"
#include "system/ModuleEquations.h"
#include "core/ModuleTables.h"
#include "system/SystemResults.h"
#include "system/panel/ModuleInput.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleSelection.h"
#include "system/ui/SystemModelGUI.h"
#include "system/ui/SystemModelGUILayout.h"
#include "system/ui/SystemModelLayout.h"
#include "system/ui/SystemViewShared.h"

namespace {

const QColor kCurrentModuleRow(200, 230, 255);
const ModulePanelColumns& kColumns = kDiagramViewColumns;

// The module number a box holds: 1 to 10, else 0.
int moduleInBox(const QLineEdit* box) {
    const int m = diagramModuleNumber(box->text());
    return m >= 1 && m <= kLastChainModule ? m : 0;
}

}  // namespace

void SystemModelGUI::fillUnits() {
    const int m = session_.CurrentModule;
    const std::size_t s = std::size_t(std::clamp(m, 0, kLastModuleSlot));
    const QSignalBlocker a(cbo_MeasArea), b(cbo_OutputUnits), c(cbo_UncertaintyUnits);
    cbo_MeasArea->setCurrentIndex(cbo_MeasArea->findText(analysis_.ModuleOutputParameter[s]));
    measAreaIndex = cbo_MeasArea->currentIndex();
    cbo_OutputUnits->clear();
    cbo_UncertaintyUnits->clear();
    QString area = analysis_.ModuleOutputParameter[s];
    if (area.trimmed().isEmpty() || area.compare(QStringLiteral("NONE"), Qt::CaseInsensitive) == 0)
        return;
    UnitsFillScope scope;
    QString units = analysis_.ModuleOutputUnits[s];
    FillUnitsCombo(settings_, cbo_OutputUnits, area, units);
    area = analysis_.ModuleOutputParameter[s];
    units = analysis_.ModuleUncertaintyUnits[s];
    FillUnitsCombo(settings_, cbo_UncertaintyUnits, area, units);
    // The module's units factor: uncertainty units per output unit.
    if (m >= 1 && !analysis_.ModuleOutputUnits[s].trimmed().isEmpty() &&
        !analysis_.ModuleUncertaintyUnits[s].trimmed().isEmpty())
        ApplyUnitsSelection(settings_, analysis_.SystemModuleTable.ModuleOutputValue[s],
                            analysis_.ModuleOutputUnits[s], analysis_.ModuleUncertaintyUnits[s],
                            analysis_.ModuleFactor[s], analysis_.ModuleOutputParameter[s]);
    session_.ErrorFlag = false;
}

void SystemModelGUI::RefreshModuleDisplay() {
    const int m = session_.CurrentModule;
    panelQuiet_ = true;
    setCaption(session_.AnalysisFileName);
    txt_SystemName->setText(analysis_.SystemName);
    panelQuiet_ = false;
    if (m < 1 || m > kLastChainModule || m > analysis_.ModuleCount) {
        ClearModulePanel();
        if (m == 0) {
            // Slot 0 is the system input: its name, area and units show.
            panelQuiet_ = true;
            txt_ModuleNumber->setText(QStringLiteral("0"));
            txt_ModuleName->setText(analysis_.SystemModuleTable.ModuleName[0]);
            fillUnits();
            panelQuiet_ = false;
        }
        DisplayedModule = m;
        showSystemTables();
        return;
    }
    panelQuiet_ = true;
    const std::size_t s = std::size_t(m);
    DisplayedModule = m;
    txt_ModuleNumber->setText(QString::number(m));
    txt_ModuleName->setText(analysis_.SystemModuleTable.ModuleName[s]);
    fillUnits();
    ShowModuleIdentification();
    showEquation(txt_ModuleEquation, analysis_.ModuleEquationRtf[s]);
    equationEdited_ = false;
    CoefficientEquationBox->clear();
    coefficientEdited_ = false;
    ss_data->setColHeaderText(kColumns.component,
                              ComponentColumnHeader(analysis_.ModuleOutputUnits[s]));
    showParameterRows();
    fillParameterPicker();
    showModuleInput();
    MarkParametersNotInEquation(StoredEquationText(analysis_.ModuleEquationRtf[s]));
    panelQuiet_ = false;
    // What the recomputation would tell was told when the values were typed.
    ComputeModuleUncertainty(analysis_, session_);
    ErrorSigmaBox->setText(ModuleUncertaintyText(analysis_, m));
    session_.ErrorFlag = false;
    showSystemTables();
    pnl_AddParameters->setEnabled(!txt_ModuleEquation->toPlainText().trimmed().isEmpty());
}

void SystemModelGUI::showModuleInput() {
    const int m = session_.CurrentModule;
    if (m < 1 || m > kLastChainModule)
        return;
    const bool was = panelQuiet_;
    panelQuiet_ = true;
    const ModuleInputView input = ModuleInputViewOf(analysis_, session_, m);
    txt_InputVariableName->setText(input.variable);
    pnl_InputSigma->setText(input.stdUncertainty);
    pnl_InputCoefficient->setText(input.coefficient);
    // No component: "0.000 " and the output units.
    pnl_InputUncertainty->setText(input.component.isEmpty()
                                      ? QStringLiteral("0.000 ") +
                                            analysis_.ModuleOutputUnits[std::size_t(m)]
                                      : input.component);
    panelQuiet_ = was;
}

void SystemModelGUI::fillParameterPicker() {
    FillParameterPicker(cbo_ParamName, analysis_, session_.CurrentModule, panelQuiet_);
    PickerIndex = -1;
    lastParamIndex_ = -1;
}

void SystemModelGUI::showParameterRows() {
    const int m = session_.CurrentModule;
    const std::vector<ModuleParameterRowView> rows = ParameterGridView(analysis_, m);
    const bool was = panelQuiet_;
    panelQuiet_ = true;
    {
        const SpreadGrid::CellBatch batch(*ss_data);
        for (int r = 1; r <= kLastParameterRow; ++r) {
            const auto texts = ParameterRowTexts(rows[std::size_t(r - 1)], kColumns);
            for (int c = 1; c <= kColumns.count; ++c)
                ss_data->setCellText(r, c, texts[std::size_t(c)]);
        }
    }
    panelQuiet_ = was;
}

void SystemModelGUI::showSystemTables() {
    // What was edited in the module shown reaches the modules after it.
    if (session_.AnalysisChanged)
        ShowRefusals(panel_->followFrom(session_.CurrentModule));
    results_ = FillSystemTables(analysis_, SystemTotalUncertainty);
    const SystemResultTexts& t = results_;
    ShowSystemToleranceLimits(analysis_, t);
    const bool was = panelQuiet_;
    panelQuiet_ = true;
    {
        const SpreadGrid::CellBatch batch(*ss_modules);
        // Rows past the chain are emptied too, locked as they are: a deleted
        // module leaves no row behind.
        for (std::size_t i = 0; i < 10; ++i)
            for (int c = 1; c <= 6; ++c)
                ss_modules->setCellText(
                    int(i) + 1, c, i < t.modules.size() ? t.modules[i][std::size_t(c)] : QString());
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
                item->setBackground(r == session_.CurrentModule ? kCurrentModuleRow
                                                                : QColor(Qt::white));
    panelQuiet_ = was;
}

void SystemModelGUI::ss_modules_CellClicked(int, int row) {
    if (row <= 0) {
        pnl_ParamName->clear();
        pnl_SSRow->clear();
        return;
    }
    if (row > ss_modules->MaxRows() || IsGridRowEmpty(ss_modules, row))
        return;
    const auto showStatus = [&] {
        const PanelStatus st =
            ModuleStatus(ss_modules->cellText(row, 1), row, ModuleStatusStyle::DiagramView);
        pnl_ParamName->setText(st.first);
        pnl_SSRow->setText(st.second);
    };
    showStatus();
    if (row > analysis_.ModuleCount)
        return;
    panelQuiet_ = true;
    txt_ModuleNumber->setText(QString::number(row));
    panelQuiet_ = false;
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
    if (panelQuiet_ || txt_ModuleNumber->text().trimmed().isEmpty())
        return false;
    int n = 0;
    session_.ErrorFlag = false;
    if (ModuleNumberRefusal(txt_ModuleNumber->text(), n,
                            ModuleNumberReading::LeadingNumberRounded)) {
        MsgBox(kModuleNumberRangeText, MsgButtons::OK, MsgIcon::Information,
               kModuleNumberRangeTitle);
        // The panel still shows the module it showed; the box follows it.
        panelQuiet_ = true;
        if (DisplayedModule >= 1 && DisplayedModule <= kLastChainModule) {
            txt_ModuleNumber->setText(QString::number(DisplayedModule));
            session_.CurrentModule = qint16(DisplayedModule);
        } else {
            txt_ModuleNumber->clear();
            DisplayedModule = 1;
            session_.CurrentModule = 1;
        }
        panelQuiet_ = false;
        ui().processEvents();
        session_.ErrorFlag = true;
        return false;
    }
    pressCommitButton();
    // An empty panel shows no module: no module takes the panel's equation
    // file.
    const int leaving =
        DisplayedModule >= 1 &&
                DisplayedModule <= std::min<int>(analysis_.ModuleCount, kLastChainModule)
            ? DisplayedModule
            : 0;
    if (session_.CurrentModule >= 1 && session_.CurrentModule <= analysis_.ModuleCount)
        StoreParameterNames();
    DetectModuleChanges();
    SwitchToModule(analysis_, session_, files_, leaving, n, GrownSlotNames::Kept);
    session_.CurrentModuleRow = 1;
    RefreshModuleDisplay();
    ui().processEvents();
    TakeModuleSnapshot();
    panelQuiet_ = true;
    txt_ModuleName->setText(analysis_.SystemModuleTable.ModuleName[std::size_t(n)]);
    txt_ModuleNumber->setText(QString::number(n));
    panelQuiet_ = false;
    StoreParameterNames();
    ss_data->SetActiveCell(1, 1);
    const PanelStatus st =
        ModuleStatus(ss_modules->cellText(n, 1), n, ModuleStatusStyle::DiagramView);
    pnl_ParamName->setText(st.first);
    pnl_SSRow->setText(st.second);
    UpdateNotesMenu();
    ui().setHourglass(false);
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
    if (panelQuiet_ || !session_.UserEdited)
        return;
    session_.UserEdited = false;
    const int m = moduleInBox(txt_ModuleNumber);
    if (m == 0 || m != session_.CurrentModule)
        return;
    RenameModule(analysis_, session_, txt_ModuleName->text());
    DiagramScene& md = canvas();
    // Several blocks or none: the module alone takes the name.
    if (md.selectedCount() == 1)
        md.setAttribute(md.walkFirstSelected(), QStringLiteral("Name"),
                        analysis_.SystemModuleTable.ModuleName[std::size_t(m)]);
    FindDiagramObject(QStringLiteral("Number"), QString::number(m));
    showSystemTables();
}

void SystemModelGUI::txt_ModuleNumber_LostFocus() {
    if (!panelQuiet_ && session_.UserEdited) {
        session_.UserEdited = false;
        DiagramScene& md = canvas();
        int n = 0;
        // A refused number reaches no block: the selected one keeps its own.
        if (!ModuleNumberRefusal(txt_ModuleNumber->text(), n,
                                 ModuleNumberReading::LeadingNumberRounded)) {
            if (md.selectedCount() == 1)
                md.setAttribute(md.walkFirstSelected(), QStringLiteral("Number"),
                                QString::number(n));
            if (FindDiagramObject(QStringLiteral("Number"), QString::number(n))) {
                panelQuiet_ = true;
                txt_ModuleName->setText(
                    md.attribute(md.walkFirstSelected(), QStringLiteral("Name")).trimmed());
                panelQuiet_ = false;
            }
        }
        if (SelectModuleByNumber()) {
            panelQuiet_ = true;
            txt_ModuleName->setText(analysis_.SystemModuleTable.ModuleName[std::size_t(n)]);
            panelQuiet_ = false;
        }
        showSystemTables();
    }
    UpdateEditMenu();
}

void SystemModelGUI::cbo_MeasArea_Change() {
    if (panelQuiet_ || cbo_MeasArea->currentIndex() == measAreaIndex)
        return;
    const int m = moduleInBox(txt_ModuleNumber);
    if (cbo_MeasArea->currentIndex() < 0 || m == 0) {
        const QSignalBlocker a(cbo_OutputUnits), b(cbo_UncertaintyUnits);
        cbo_OutputUnits->clear();
        cbo_UncertaintyUnits->clear();
        return;
    }
    session_.CurrentModule = qint16(m);
    analysis_.ModuleOutputParameter[std::size_t(m)] = cbo_MeasArea->currentText();
    ui().processEvents();
    measAreaIndex = cbo_MeasArea->currentIndex();
    session_.AnalysisChanged = true;
    FillModuleUnitsCombos();
    // No unit is named so: both store what the lists now show, the area's
    // base unit.
    LastOutputUnits = QStringLiteral("-30");
    cbo_OutputUnits_Change();
    LastUncertaintyUnits = QStringLiteral("-30");
    cbo_UncertaintyUnits_Change();
    ui().setHourglass(false);
    showSystemTables();
}

void SystemModelGUI::FillModuleUnitsCombos() {
    const QSignalBlocker a(cbo_OutputUnits), b(cbo_UncertaintyUnits);
    cbo_OutputUnits->clear();
    cbo_UncertaintyUnits->clear();
    LastOutputUnits.clear();
    LastUncertaintyUnits.clear();
    QString area = cbo_MeasArea->currentText();
    if (area.trimmed().compare(QStringLiteral("NONE"), Qt::CaseInsensitive) == 0)
        area.clear();
    if (!area.trimmed().isEmpty()) {
        UnitsFillScope scope;
        for (QComboBox* list : {cbo_OutputUnits, cbo_UncertaintyUnits}) {
            QString listArea = area;
            QString units;
            FillUnitsCombo(settings_, list, listArea, units);
        }
    }
    LastOutputUnits = cbo_OutputUnits->currentText();
    LastUncertaintyUnits = cbo_UncertaintyUnits->currentText();
}

void SystemModelGUI::cbo_OutputUnits_Change() {
    if (panelQuiet_)
        return;
    const int m = session_.CurrentModule;
    if (m >= 1 && m <= kLastChainModule && cbo_OutputUnits->currentText() != LastOutputUnits) {
        analysis_.ModuleOutputUnits[std::size_t(m)] = cbo_OutputUnits->currentText();
        LastOutputUnits = cbo_OutputUnits->currentText();
        session_.AnalysisChanged = true;
    }
    showSystemTables();
}

void SystemModelGUI::cbo_UncertaintyUnits_Change() {
    if (panelQuiet_)
        return;
    const int m = session_.CurrentModule;
    if (m >= 1 && m <= kLastChainModule &&
        cbo_UncertaintyUnits->currentText() != LastUncertaintyUnits) {
        analysis_.ModuleUncertaintyUnits[std::size_t(m)] = cbo_UncertaintyUnits->currentText();
        LastUncertaintyUnits = cbo_UncertaintyUnits->currentText();
        session_.AnalysisChanged = true;
        RefreshModuleDisplay();
    }
    showSystemTables();
}

void SystemModelGUI::txt_InputVariableName_GotFocus() {
    const int m = session_.CurrentModule;
    if (m < 1 || m > kLastChainModule)
        return;
    pnl_ParamName->setText(QStringLiteral("Input Parameter"));
    const double v = analysis_.ModuleParameterNominal.at(m, kModuleInputRow);
    pnl_SSRow->setText(
        QStringLiteral("Value = ") +
        (std::fabs(v) < 1e-12
             ? QStringLiteral("0.0")
             : formatNumber(v, analysis_.ModuleParameterNominalFormat.at(m, kModuleInputRow))));
    UpdateEditMenu();
}

void SystemModelGUI::txt_InputVariableName_LostFocus() {
    pnl_ParamName->clear();
    pnl_SSRow->clear();
    if (panelQuiet_ || !moduleInBox(txt_ModuleNumber) ||
        session_.CurrentModule > analysis_.ModuleCount)
        return;
    const int m = session_.CurrentModule;
    QString shown;
    const auto refusal =
        panel_->enterInputVariable(m, txt_InputVariableName->text(), shown);
    panelQuiet_ = true;
    txt_InputVariableName->setText(refusal ? analysis_.ModuleParameterName.at(m, kModuleInputRow)
                                           : shown);
    panelQuiet_ = false;
    if (refusal)
        ShowRefusals({*refusal});
    else
        session_.AnalysisChanged = true;
    const QString equation = StoredEquationText(analysis_.ModuleEquationRtf[std::size_t(m)]);
    MarkParametersNotInEquation(equation);
    showEquation(txt_ModuleEquation, analysis_.ModuleEquationRtf[std::size_t(m)]);
}

// ---- the parameter grid's layout ----

void SystemModelGUI::SetupParameterGrid() {
    if (!parametersPage_ || parametersPage_->width() <= 0)
        return;
    const QString headers[] = {QString(),
                               QStringLiteral("Parameter\nName"),
                               QStringLiteral("Standard\nUncertainty"),
                               QStringLiteral("%\nConfidence"),
                               QStringLiteral("\u00b1 Error Limits"),
                               QStringLiteral("Coefficient"),
                               QStringLiteral("Component\nUncertainty")};
    for (int c = 1; c <= 6; ++c)
        if (c != kColumns.component || ss_data->colHeaderText(c).isEmpty())
            ss_data->setColHeaderText(c, headers[c]);
    const int px = session_.TwipsPerPixelX;
    const int py = session_.TwipsPerPixelY;
    const int scrollBar = session_.ScrollBarWidth > 0
                              ? int(session_.ScrollBarWidth)
                              : style()->pixelMetric(QStyle::PM_ScrollBarExtent) * px;
    // The grid under the page's top edge, 2 pixels in from its sides.
    const int width = parametersPage_->width() - 4;
    const int frame = 2 * ss_data->frameWidth();
    const int rowHeader =
        ss_data->verticalHeader()->isVisible() ? ss_data->verticalHeader()->sizeHint().width() : 0;
    const GuiGridColumns cols =
        GuiParameterColumnWidths((width - frame - rowHeader) * px - scrollBar - 6 * px);
    for (int c = 1; c <= 6; ++c) {
        const int twips = (c % 2 == 1 ? cols.narrow : cols.wide) - px;
        ss_data->setColWidth(c, std::max(1, twips / px));
    }
    const int header = ss_data->horizontalHeader()->sizeHint().height();
    const int rowHeight = std::max(1, ss_data->rowHeight(0));
    const int room = parametersPage_->height() - 2 - header - frame;
    // R rows with the heading must fit the page, the tab's own captions
    // left out: one row less when they do not.
    const int rows = GuiParameterVisibleRows(room * py, rowHeight * py, (header + frame) * py,
                                             (parametersPage_->height() - 1) * py);
    ss_data->setGeometry(2, 1, width, header + frame + std::max(rows, 1) * rowHeight);
    ss_data->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ss_data->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // The module input strip, lined up with the grid's columns.
    const auto columnLeft = [&](int c) {
        return ss_data->viewport()
                   ->mapTo(pnl_ModuleData, QPoint(ss_data->columnViewportPosition(c - 1), 0))
                   .x() -
               pnl_InputLabel->x();
    };
    const int h = pnl_InputLabel->height();
    pnl_InputName->setGeometry(columnLeft(1), 0, ss_data->columnWidth(0) + 1, h);
    pnl_InputSigma->setGeometry(pnl_InputName->geometry().right() + 2, 0,
                                ss_data->columnWidth(1) + 1, h);
    pnl_InputCoefficient->setGeometry(columnLeft(5), 0, ss_data->columnWidth(4), h);
    const int gridRight = ss_data->mapTo(pnl_ModuleData, QPoint(ss_data->width(), 0)).x() -
                          pnl_InputLabel->x() - scrollBar / px;
    pnl_InputUncertainty->setGeometry(gridRight - ss_data->columnWidth(5) - 2, 0,
                                      ss_data->columnWidth(5), h);
    const int textHeight = std::min(h - 2, fontMetrics().height() + 4);
    txt_InputVariableName->setGeometry(4, (h - textHeight) / 2, pnl_InputName->width() - 8,
                                       textHeight);
}

int SystemModelGUI::MarkParametersNotInEquation(const QString& equation) {
    QStringList names;
    for (int r = 1; r <= kLastParameterRow; ++r)
        names.append(ss_data->cellText(r, kColumns.name));
    int last = 0;
    for (int r = kLastParameterRow; r >= 1; --r)
        if (!names[r - 1].trimmed().isEmpty()) {
            last = r;
            break;
        }
    names.append(txt_InputVariableName->text());
    const QList<bool> marks = NamesNotInEquation(session_, equation, names);
    const QColor absent(180, 0, 0);
    const bool was = panelQuiet_;
    panelQuiet_ = true;
    int present = 0;
    for (int r = 1; r <= last; ++r) {
        if (QTableWidgetItem* item = ss_data->item(r - 1, kColumns.name - 1)) {
            QFont f = item->font();
            f.setBold(marks[r - 1]);
            item->setFont(f);
        }
        ss_data->setCellForeColor(r, kColumns.name, marks[r - 1] ? absent : QColor(Qt::black));
        present += marks[r - 1] ? 0 : 1;
    }
    const bool inputAbsent = marks.last();
    MarkInputVariable(txt_InputVariableName, inputAbsent, absent);
    present += inputAbsent ? 0 : 1;
    panelQuiet_ = was;
    return present == last + 1 ? -1 : present > 0 ? 1 : 0;
}

void SystemModelGUI::StoreParameterNames() {
    const int m = session_.CurrentModule;
    if (m < 1 || m > kLastChainModule || m > analysis_.ModuleCount)
        return;
    QStringList names;
    for (int r = 1; r <= kLastParameterRow; ++r) {
        const QString name = ss_data->cellText(r, kColumns.name).trimmed();
        // A name the equations could not see stays in its cell to correct.
        names.append(name.isEmpty() || equations_->nameRefusal(name).isEmpty()
                         ? name
                         : analysis_.ModuleParameterName.at(m, r));
    }
    QStringList descriptions;
    for (int r = 1; r <= kLastParameterRow; ++r)
        descriptions.append(analysis_.ModuleParameterDescription.at(m, r));
    ::StoreParameterNames(analysis_, m, descriptions, names);
}
