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
#include "model/ModuleCorrelationTables.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/SpreadGrid.h"
#include "system/ModuleChain.h"
#include "system/ModuleEquations.h"
#include "system/ModuleTables.h"
#include "system/ParameterRowEntry.h"
#include "system/SensitivityCoefficients.h"
#include "system/panel/CoefficientRecalc.h"
#include "system/panel/ModulePanel.h"
#include "system/ui/EmpiricalEquation.h"
#include "system/ui/InterfaceDataForm.h"
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemViewShared.h"
#include "ui/CoefficientMessage.h"
#include "worksheets/computation/DataReductionWorksheet.h"
#include "worksheets/correlation/CorrelationOpening.h"
#include "worksheets/errorsource/ErrorSourceOpening.h"
#include "worksheets/sampling/DataAcquisitionWorksheet.h"

namespace {

const ModulePanelColumns& kColumns = kGridViewColumns;

bool blankEquation(const QString& text) {
    const QString t = text.trimmed();
    return t.isEmpty() || t == QLatin1String("\r\n");
}

int currentModule() {
    return std::clamp(int(CurrentModule), 1, kLastChainModule);
}

}  // namespace

ModuleForm SystemModelForm::moduleForm() const {
    return ModulePanelForm(gAnalysis, currentModule());
}

void SystemModelForm::ss_data_CellClicked(int row, int column) {
    if (row < 1 || row > kLastParameterRow)
        return;
    CurrentModuleRow = qint16(row);
    if (column == 0) {
        // The row's "Edit" button: the worksheets of the row.
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("Worksheets"));
        static const char* const kItems[] = {
            "Error Source Uncertainty Worksheet", "Digital Sampling Error Worksheet",
            "Computation Error Worksheet", "Empirical Function Worksheet",
            "Regression Analysis Worksheet"};
        for (int i = 0; i < 5; ++i) {
            QAction* a = menu.addAction(QString::fromLatin1(kItems[i]));
            a->setObjectName(QStringLiteral("mnu_WorksheetsOptions(%1)").arg(i));
            connect(a, &QAction::triggered, this, [this, row, i] {
                ss_data->SetActiveCell(kColumns.name, row);
                ss_data->setFocus();
                mnu_Worksheets_Action_Click(i);
            });
        }
        menu.exec(QCursor::pos());
    }
}

bool SystemModelForm::CheckParameterSelected() {
    const int m = currentModule();
    const bool named = LastNamedRow(gAnalysis, m) > 0;
    QWidget* focus = QApplication::focusWidget();
    const bool gridFocused = focus && (focus == ss_data || ss_data->isAncestorOf(focus));
    const int row = ss_data->ActiveRow();
    if (gridFocused && named && row >= 1 && row <= kLastParameterRow &&
        !ss_data->cellText(row, kColumns.name).trimmed().isEmpty()) {
        CurrentModuleRow = qint16(row);
        return true;
    }
    QString text;
    QString title = QStringLiteral("Parameter Not Selected");
    if (gridFocused) {
        if (named) {
            text = QStringLiteral("You need to enter a parameter prior to opening the worksheet.");
        } else {
            text = QStringLiteral(
                "At least one parameter must be entered in the Module Parameters Table to edit a "
                "Worksheet.");
            title = QStringLiteral("Error Source Not Selected");
        }
    } else {
        text = named ? QStringLiteral(
                           "Click on a parameter in the Module Parameters Table prior "
                           "to opening the worksheet.")
                     : QStringLiteral(
                           "No parameters have been entered in the Module Parameters "
                           "Table.");
    }
    if (!named)
        CurrentModuleRow = 1;
    MsgBox(text, MsgButtons::OK, MsgIcon::Information, title);
    return false;
}

void SystemModelForm::showRecalc(const RecalcOutcome& out) {
    const bool was = updatingDisplay_;
    updatingDisplay_ = true;
    ShowRecalculatedRows(ss_data, kColumns, out);
    if (out.inputComputed)
        SigmaCoefficientBox->setText(out.inputCoefficient);
    updatingDisplay_ = was;
    ShowRefusals(out.refusals);
    if (out.coefficientMessages) {
        // Every run shows what it found, also the menu's.
        CoefficientMessagesHeld = false;
        ShowCoefficientMessages(this);
    }
    CoefficientMessagesHeld = false;
    if (out.ran) {
        ErrorSigmaBox->setText(ModuleUncertaintyText(gAnalysis, currentModule()));
        showModuleInput();
        showSystemTables();
    }
}

void SystemModelForm::mnu_Autocalc_Action_Click(int index) {
    if (recalcRunning_ || (index != 0 && index != 1))
        return;
    recalcRunning_ = true;
    pressCommitButton();
    // The selected row stays the one recomputed.
    const int row = std::clamp(int(CurrentModuleRow), 1, int(kModuleInputRow));
    StoreParameterNames();
    ui().setHourglass(true);
    CoefficientMessagesHeld = true;
    const RecalcOutcome out = index == 0 ? RecalcSelectedCoefficient(*equations_, moduleForm(), row)
                                         : RecalcAllCoefficients(*equations_, moduleForm());
    ui().setHourglass(false);
    showRecalc(out);
    SelectModuleRow(currentModule());
    ErrorFlag = false;
    recalcRunning_ = false;
}

void SystemModelForm::cmdUpdate_Click() {
    pressCommitButton();
    const int n = std::clamp(int(ModuleCount), 0, kLastChainModule);
    const int shown = currentModule();
    for (int m = 1; m <= n; ++m) {
        CurrentModule = qint16(m);
        mnu_Autocalc_Action_Click(1);
    }
    CurrentModule = qint16(shown);
    RefreshModuleDisplay();
}

void SystemModelForm::takeWorksheetResult() {
    // What the hidden "Form Control" does after a worksheet wrote the row.
    const int m = currentModule();
    const ModuleUncertaintyResult r = ComputeModuleUncertainty(gAnalysis, gSession);
    ShowRefusals(r.refusals);
    ErrorSigmaBox->setText(ModuleUncertaintyText(gAnalysis, m));
    RefreshModuleDisplay();
}

void SystemModelForm::mnu_Worksheets_Action_Click(int index) {
    if (index < 0 || index > 5)
        return;
    pressCommitButton();
    StoreParameterNames();
    const int m = currentModule();
    cbo_ModuleNumber->setEnabled(false);
    const auto commonEnd = [this] { cbo_ModuleNumber->setEnabled(true); };
    switch (index) {
        case 0: {
            if (!CheckParameterSelected())
                break;
            const int r = CurrentModuleRow;
            ModuleParameterName.at(m, r) = ss_data->cellText(r, kColumns.name).trimmed();
            ErrorFlag = false;
            UserSpreadsheetExit = false;
            bool taken = false;
            ErrorSourceOpening o;
            o.receiver = this;
            o.screen = Screen::SystemModules;
            o.module = m;
            o.moduleRow = r;
            o.onResult = [&taken](const ErrorSourceRowResult&) { taken = true; };
            OpenErrorSourceWorksheet(o);
            CurrentScreen = Screen::SystemModules;
            CurrentModule = qint16(m);
            CurrentModuleRow = qint16(r);
            if (!taken) {
                // Cancelled: the row stays; the cell it was opened on is current again.
                UserSpreadsheetExit = false;
                ErrorFlag = false;
                ss_data->SetActiveCell(kColumns.name, r);
                activateWindow();
                ss_data->setFocus();
                break;
            }
            SuppressNotices = true;
            // Worksheet values: Student's t for the row's limits, until the
            // analyst types into the row.
            ModuleParameterUncertaintyEntered.at(m, r) = 0;
            ModuleParameterLimitsEntered.at(m, r) = 0;
            ModuleParameterFromWorksheet.at(m, r) = -1;
            ParameterRowCells cells = StoredParameterRowCells(gAnalysis, m, r);
            if (ModuleParameterStdUncertainty.at(m, r) > 0.0) {
                ShowRefusals(StandardUncertaintyToLimits(gAnalysis, m, r, cells));
            } else {
                ModuleParameterLimits.at(m, r) = 0.0;
            }
            const ModuleForm form = moduleForm();
            if (!blankEquation(form.equationText))
                ShowRefusals(RecalcModuleCoefficients(*equations_, form).refusals);
            takeWorksheetResult();
            mnu_Autocalc_Action_Click(1);
            SuppressNotices = false;
            ss_data->SetActiveCell(1, r);
            activateWindow();
            ss_data->setFocus();
            break;
        }
        case 1:
        case 2: {
            if (!CheckParameterSelected())
                break;
            const int r = CurrentModuleRow;
            bool cancelled = false;
            ErrorFlag = false;
            returnRow_ = r;
            returnCol_ = kColumns.name;
            if (index == 1) {
                SamplingWorksheetUpdated = false;
                WorksheetParameterRole = QStringLiteral("MTE");
                CurrentErrorSource = 4;
                // Its OK stores the total and reports back to the receiver.
                ShowDataAcquisitionWorksheet(
                    this, [this](const SourceRowResult&) { CmdFormControl->click(); },
                    [&cancelled] { cancelled = true; });
            } else {
                ComputationWorksheetUpdated = false;
                ShowDataReductionWorksheet(this, {}, [&cancelled] { cancelled = true; });
            }
            CurrentScreen = Screen::SystemModules;
            CurrentModule = qint16(m);
            CurrentModuleRow = qint16(r);
            if (cancelled || index == 2) {
                // The computation worksheet stored the row; a Cancel stored nothing.
                ErrorFlag = cancelled;
                CmdFormControl->click();
            }
            ErrorFlag = false;
            ss_data->SetActiveCell(kColumns.name, r);
            break;
        }
        case 3:
        case 5:
            ui().processEvents();
            if (index == 3)
                ShowEmpiricalEquation(this);
            else
                ShowInterfaceDataForm(this);
            CurrentScreen = Screen::SystemModules;
            CurrentModule = qint16(m);
            ui().processEvents();
            RefreshModuleDisplay();
            break;
        default:
            break;
    }
    commonEnd();
}

void SystemModelForm::mnu_Correlations_Click() {
    pressCommitButton();
    StoreParameterNames();
    const int m = currentModule();
    CorrelationPairIndex = {1, 2};
    CorrelationFirstSource = ModuleParameterDescription.at(m, 1);
    CorrelationSecondSource = ModuleParameterDescription.at(m, 2);
    int active = 0;
    int last = 0;
    for (int r = 1; r <= kLastParameterRow; ++r) {
        if (ModuleParameterStdUncertainty.at(m, r) > 0.0)
            ++active;
        if (!ModuleParameterLabel.at(m, r).trimmed().isEmpty())
            last = r;
    }
    ModuleActiveRowCount[std::size_t(m)] = qint16(active);
    if (last > 0)
        ModuleLastRow[std::size_t(m)] = qint16(last);
    if (!EnoughSourcesToCorrelate(ModuleLastRow[std::size_t(m)]))
        return;
    ModulePairSampleMax = qint16(std::max<int>(ModulePairSampleMax, ModuleLastRow[std::size_t(m)]));
    CopyCorrelationArrays(gAnalysis);
    CorrelationCoefficient =
        ModuleCorrelations.contains(m, 1, 2) ? ModuleCorrelations.at(m, 1, 2) : 0.0;
    ErrorFlag = false;
    const bool kept = ShowCorrelationWorksheet(this, QStringLiteral("System"));
    CurrentScreen = Screen::SystemModules;
    CurrentModule = qint16(m);
    ui().processEvents();
    if (!kept || ErrorFlag) {
        ErrorFlag = false;
        return;
    }
    recomputeModule();
}

void SystemModelForm::mnu_AddParameters_Click() {
    pressCommitButton();
    tab_ModuleData->setCurrentIndex(0);
    if (!AddParametersInputsGiven(txt_ModuleEquation, txt_InputVariable, true))
        return;
    int count = 0;
    const QStringList variables = ListEquationVariables(gSession, moduleForm().equationText, count);
    QStringList names;
    for (int r = 1; r <= kLastParameterRow; ++r)
        names.append(ss_data->cellText(r, kColumns.name));
    const AddedParameters added =
        AddParametersFromEquation(names, variables.mid(0, count), txt_InputVariable->text());
    {
        const bool was = updatingDisplay_;
        updatingDisplay_ = true;
        for (int r : added.rows)
            ss_data->setCellText(r, kColumns.name, names[r - 1]);
        updatingDisplay_ = was;
    }
    if (const auto refusal = NotPlacedParametersRefusal(added))
        ShowRefusals({*refusal});
    if (added.rows.empty())
        return;
    StoreParameterNames();
    for (int r : added.rows)
        writeRowCells(r);
    AnalysisChanged = true;
    recomputeModule();
}
