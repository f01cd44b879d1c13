// The System Model window's module selection and naming, units and area,
// the module input strip, the modules table's double click, the status bar,
// the equation boxes' file questions and the receiver of the worksheets.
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
#include "system/ui/SystemModelForm.h"
#include "system/ui/SystemViewShared.h"
#include "ui/EquationFiles.h"
#include "worksheets/bias/ToleranceOffsetOpening.h"

namespace {

int currentModule(const Session& session) {
    return std::clamp(int(session.CurrentModule), 1, kLastChainModule);
}

// A refused entry: the box gets the focus back to correct it once the
// message is gone.
void focusAgain(QWidget* box) {
    QTimer::singleShot(0, box, [box] { box->setFocus(); });
}

}  // namespace

void SystemModelForm::showStatus(const QString& first, const QString& second) {
    auto* one = sb->findChild<QLabel*>(QStringLiteral("sb_Panel1"));
    auto* two = sb->findChild<QLabel*>(QStringLiteral("sb_Panel2"));
    if (!one) {
        one = new QLabel(sb);
        one->setObjectName(QStringLiteral("sb_Panel1"));
        two = new QLabel(sb);
        two->setObjectName(QStringLiteral("sb_Panel2"));
        sb->addWidget(one);
        sb->addWidget(two, 1);
    }
    one->setText(first);
    two->setText(second);
}

void SystemModelForm::SelectModuleNumber(int n) {
    if (updatingDisplay_)
        return;
    session_.ErrorFlag = false;
    if (n < 1 || n > kLastChainModule) {
        MsgBox(kModuleNumberRangeText, MsgButtons::OK, MsgIcon::Information,
               kModuleNumberRangeTitle);
        {
            const QSignalBlocker quiet(cbo_ModuleNumber);
            cbo_ModuleNumber->setCurrentIndex(currentModule(session_) - 1);
        }
        session_.ErrorFlag = true;
        return;
    }
    const int leaving = shownModule_;
    pressCommitButton();
    StoreParameterNames();
    DetectModuleChanges(snapshot_, files_, session_, analysis_, leaving);
    SwitchToModule(analysis_, session_, files_, leaving, n);
    session_.CurrentModuleRow = 1;
    RefreshModuleDisplay();
    snapshot_ = TakeModulePanelSnapshot(analysis_, n);
    StoreParameterNames();
    ss_data->SetActiveCell(1, 1);
    const PanelStatus st = ModuleStatus(analysis_.SystemModuleTable.ModuleName[std::size_t(n)], n);
    showStatus(st.first, st.second);
}

void SystemModelForm::ResetModuleSelection() {
    files_.clear();
    session_.UserEdited = false;
    const QSignalBlocker quiet(cbo_ModuleNumber);
    cbo_ModuleNumber->clear();
    cbo_ModuleNumber->addItem(QStringLiteral("1"));
    cbo_ModuleNumber->setCurrentIndex(0);
}

void SystemModelForm::cbo_ModuleNumber_KeyDown(int digit) {
    const int shown = cbo_ModuleNumber->currentText().toInt();
    const TypedModuleNumber t = ModuleNumberFromDigit(analysis_, session_, digit, shown);
    if (t.refusal) {
        ShowRefusals({*t.refusal});
        return;
    }
    if (t.grown) {
        const QSignalBlocker quiet(cbo_ModuleNumber);
        cbo_ModuleNumber->clear();
        cbo_ModuleNumber->addItems(ModuleNumberEntries(analysis_));
        cbo_ModuleNumber->setCurrentIndex(currentModule(session_) - 1);
    }
    if (t.number >= 1 && t.number != session_.CurrentModule)
        SelectModuleNumber(t.number);
    else if (t.grown)
        RefreshModuleDisplay();
}

void SystemModelForm::cbo_ModuleName_Picked(int index) {
    const int i = index + 1;
    if (updatingDisplay_ || i == session_.CurrentModule || i > analysis_.ModuleCount)
        return;
    SelectModuleNumber(i);
}

void SystemModelForm::cbo_ModuleName_LostFocus() {
    if (updatingDisplay_)
        return;
    const int count = analysis_.ModuleCount;
    if (!RenameModule(analysis_, session_, cbo_ModuleName->currentText()) &&
        count == analysis_.ModuleCount)
        return;
    const bool was = updatingDisplay_;
    updatingDisplay_ = true;
    {
        const QSignalBlocker a(cbo_ModuleName), b(cbo_ModuleNumber);
        cbo_ModuleName->clear();
        cbo_ModuleName->addItems(ModuleNameEntries(analysis_));
        cbo_ModuleName->setCurrentIndex(currentModule(session_) - 1);
        cbo_ModuleNumber->clear();
        cbo_ModuleNumber->addItems(ModuleNumberEntries(analysis_));
        cbo_ModuleNumber->setCurrentIndex(currentModule(session_) - 1);
    }
    updatingDisplay_ = was;
    showSystemTables();
    RefreshStepCheckMarks();
}

void SystemModelForm::MeasAreaBox_Change() {
    if (updatingDisplay_ || MeasAreaBox->currentIndex() < 0)
        return;
    const std::size_t s = std::size_t(currentModule(session_));
    analysis_.ModuleOutputParameter[s] = MeasAreaBox->currentText();
    session_.AnalysisChanged = true;
    // The new area's first units become the module's.
    QString area = MeasAreaBox->currentText().trimmed();
    if (area.compare(QStringLiteral("NONE"), Qt::CaseInsensitive) == 0)
        area.clear();
    {
        const QSignalBlocker a(OutputUnitsBox), b(OffsetUnitsBox);
        UnitsFillScope scope;
        OutputUnitsBox->clear();
        OffsetUnitsBox->clear();
        QString none;
        QString areaCopy = area;
        FillUnitsCombo(settings_, OutputUnitsBox, areaCopy, none);
        areaCopy = area;
        none.clear();
        FillUnitsCombo(settings_, OffsetUnitsBox, areaCopy, none);
        session_.ErrorFlag = false;
    }
    analysis_.ModuleOutputUnits[s] = OutputUnitsBox->currentText();
    analysis_.ModuleUncertaintyUnits[s] = OffsetUnitsBox->currentText();
    RefreshModuleDisplay();
}

bool SystemModelForm::refuseInput(QLineEdit* box, const Refusals& refusals) {
    // Told once; the same text left again uncorrected gives way to what is
    // stored.
    if (box == refusedBox_ && box->text() == refusedText_) {
        refusedBox_ = nullptr;
        session_.UserEdited = false;
        showModuleInput();
        return false;
    }
    ShowRefusals(refusals);
    refusedBox_ = box;
    refusedText_ = box->text();
    session_.UserEdited = true;
    focusAgain(box);
    return false;
}

void SystemModelForm::txt_InputVariable_LostFocus() {
    showStatus(QString(), QString());
    if (updatingDisplay_ || !session_.UserEdited)
        return;
    session_.UserEdited = false;
    QString shown;
    const std::size_t s = std::size_t(currentModule(session_));
    const QString before = analysis_.ModuleParameterName.at(int(s), kModuleInputRow);
    if (const auto refusal =
            panel_->enterInputVariable(int(s), txt_InputVariable->text(), shown)) {
        // The text stays to correct.
        refuseInput(txt_InputVariable, {*refusal});
        return;
    }
    refusedBox_ = nullptr;
    txt_InputVariable->setText(shown);
    if (shown != before)
        session_.AnalysisChanged = true;
    MarkParametersNotInEquation();
    recomputeModule();
}

void SystemModelForm::inputBoxFocused() {
    session_.CurrentModuleRow = kModuleInputRow;
    const bool was = updatingDisplay_;
    updatingDisplay_ = true;
    showEquation(CoefficientEquationBox,
                 analysis_.ModuleInputText[std::size_t(currentModule(session_))]);
    updatingDisplay_ = was;
}

void SystemModelForm::InputSigmaBox_LostFocus() {
    if (updatingDisplay_ || !session_.UserEdited || InputSigmaBox->isReadOnly())
        return;
    session_.UserEdited = false;
    const int m = currentModule(session_);
    const Refusals r = panel_->enterInputSigma(m, InputSigmaBox->text());
    if (!r.empty() && r.front().title == kInputRefusalTitle) {
        // Nothing stored: the text stays to correct.
        refuseInput(InputSigmaBox, r);
        return;
    }
    refusedBox_ = nullptr;
    ShowRefusals(r);
    recomputeModule();
}

void SystemModelForm::SigmaCoefficientBox_LostFocus() {
    if (updatingDisplay_ || !session_.UserEdited)
        return;
    session_.UserEdited = false;
    const int m = currentModule(session_);
    const Refusals r = panel_->enterInputCoefficient(m, SigmaCoefficientBox->text());
    if (!r.empty() && r.front().title == kInputRefusalTitle) {
        refuseInput(SigmaCoefficientBox, r);
        return;
    }
    refusedBox_ = nullptr;
    ShowRefusals(r);
    recomputeModule();
}

void SystemModelForm::ss_modules_DblClick(int row) {
    const PanelStatus st = ModuleStatus(ss_modules->cellText(row, 1), row);
    showStatus(st.first, st.second);
    if (row < 1 || row > analysis_.ModuleCount || row == session_.CurrentModule)
        return;
    SelectModuleNumber(row);
    ss_data->SetActiveCell(1, 1);
}

void SystemModelForm::returnToCell() {
    if (returnRow_ > 0 && returnCol_ > 0)
        ss_data->SetActiveCell(returnCol_, returnRow_);
    returnRow_ = 0;
    returnCol_ = 0;
}

void SystemModelForm::receiveModuleRow(const ModuleRowResult& result) {
    // The system input's result concerns no row: the current one stays.
    const int row = result.row >= 1 ? result.row : session_.CurrentModuleRow;
    const ModuleReportBack back = panel_->receiveRowResult(result);
    ui().setHourglass(false);
    if (back.taken) {
        ShowRefusals(back.refusals);
        RefreshModuleDisplay();
        session_.CurrentModuleRow = qint16(row);
    }
    if (back.taken && result.source == ModuleRowResult::Source::ErrorSource) {
        // The coefficients and the module follow the row at once.
        mnu_Autocalc_Action_Click(1);
        session_.SuppressNotices = false;
    }
    returnToCell();
}

void SystemModelForm::cmd_SUWorksheet_Click() {
    pressCommitButton();
    ui().setHourglass(true);
    OpenSystemInputWorksheet({analysis_, session_, settings_}, Screen::SystemModules, currentModule(session_),
                             [self = QPointer<SystemModelForm>(this)](const ModuleRowResult& r) {
                                 if (self)
                                     self->receiveModuleRow(r);
                             });
    ui().setHourglass(false);
}

void SystemModelForm::askModuleEquationFile() {
    EquationFileTie& tie = files_.moduleEquation;
    if (files_.busy) {
        files_.busy = false;
    } else if (files_.skipQuestion) {
        files_.skipQuestion = false;
    } else if (!tie.path.isEmpty() &&
               EquationTextDiffers(txt_ModuleEquation->toPlainText(), tie.text)) {
        const MsgAnswer a =
            MsgBox(QStringLiteral("The Module Equation has changed.  Do you want to update %1?")
                       .arg(EquationTieTitle(tie)),
                   MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Save Equation"));
        if (a == MsgAnswer::Yes) {
            // A failed write keeps the tie, to try again.
            if (WriteEquationFile(
                    tie.path, analysis_.ModuleEquationRtf[std::size_t(currentModule(session_))]))
                tie.text = analysis_.ModuleEquationRtf[std::size_t(currentModule(session_))];
        } else {
            tie.title.clear();
            tie.path.clear();
            tie.text.clear();
        }
    }
    tie.changed = false;
}

void SystemModelForm::askCoefficientEquationFile(int row) {
    EquationFileTie& tie = files_.coefficientEquation;
    if (files_.busy) {
        files_.busy = false;
        return;
    }
    const int m = currentModule(session_);
    const QString stored = row == kModuleInputRow ? analysis_.ModuleInputText[std::size_t(m)]
                           : row >= 1 ? analysis_.ModuleCoefficientEquationRtf.at(m, row)
                                      : QString();
    if (tie.path.isEmpty() || row < 1 || !EquationTextDiffers(stored, tie.text)) {
        tie.changed = false;
        return;
    }
    const MsgAnswer a =
        MsgBox(QStringLiteral("The Coefficient Equation has changed.  Do you want to update %1?")
                   .arg(EquationTieTitle(tie)),
               MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Save Equation"));
    if (a == MsgAnswer::Yes && !WriteEquationFile(tie.path, stored))
        return;
    tie.clear();
}
