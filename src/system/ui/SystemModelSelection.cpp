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
#include "system/ModuleTables.h"
#include "system/panel/ModuleInput.h"
#include "system/panel/ModulePanel.h"
#include "system/panel/ModuleReportBack.h"
#include "system/panel/ModuleSelection.h"
#include "system/ui/SystemModelDefinitionPanel.h"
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
        definitionPanel_->setModuleNumber(currentModule(session_));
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
    definitionPanel_->resetModuleNumbers();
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
    ShowModuleEquation(CoefficientEquationBox,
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
