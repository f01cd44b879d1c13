// Leaving the bias worksheet: OK writes the parameter back and hands its bias
// to the window that opened it, Cancel asks about changes and puts back what the
// worksheet found; the close box and a close of the main window run Cancel.
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "core/MainTableCommand.h"
#include "document/MainTableComputations.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/FrontWindows.h"
#include "ui/MainScreenPage.h"
#include "ui/MainWindowFrame.h"
#include "ui/WindowHelpers.h"
#include "worksheets/WorksheetHostOverGroups.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

namespace {

void showScreenTab() {
    if (MainWindowFrame* form = MainWindowFrame::of())
        form->setScreenTabVisible(true);
}

}  // namespace

// The steps of OK up to the report; false when OK stops and the worksheet
// stays open with nothing written.
bool ToleranceOffsetWorksheet::okSteps() {
    ParameterRecord& t = session_.TemplateParameter;
    ui().processEvents();
    const auto refusal = ToleranceEntryRefusal(
        t, ControlNumber(limits_->text(LimitBox::UpperFixed)), ControlNumber(limits_->text(LimitBox::LowerFixed)),
        ControlNumber(limits_->text(LimitBox::UpperReading)), ControlNumber(limits_->text(LimitBox::LowerReading)));
    if (refusal) {
        session_.ErrorFlag = true;
        MsgBox(QStringLiteral("Must be greater than or equal to zero.\nTry again."), MsgButtons::OK,
               MsgIcon::Critical, refusal->title);
        if (auto* box = findChild<QLineEdit*>(refusal->box))
            box->setFocus();
        ui().processEvents();
        return false;
    }
    // The answers to the nominal questions come before anything is written.
    const ParameterRecord before = t;
    const QString areaBefore = analysis_.records.MeasurementArea;
    summary_->takeParameterGrid(1, 6);
    bool replaceUnits = false, replaceValue = false;
    if (state_.isMeasuring()) {
        const QString closing = QStringLiteral(
            "\n\nIf YES, you may need to update the tolerances for the subject "
            "parameter and make changes to other error limits.");
        if (!analysis_.records.SUParameter.NominalUnits.trimmed().isEmpty() &&
            analysis_.records.SUParameter.NominalUnits.trimmed() != t.NominalUnits.trimmed()) {
            const MsgAnswer a = MsgBox(
                QStringLiteral("The nominal units (") + t.NominalUnits +
                    QStringLiteral(") are different from the subject parameter nominal units (") +
                    analysis_.records.SUParameter.NominalUnits +
                    QStringLiteral(").\nDo you want to replace the subject parameter nominal "
                                   "units?") +
                    closing,
                MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Nominal Units Discrepancy"));
            if (a != MsgAnswer::Yes) {
                t = before;
                analysis_.records.MeasurementArea = areaBefore;
                return false;
            }
            replaceUnits = true;
        }
        if (t.NominalValue != analysis_.records.SUParameter.NominalValue) {
            const MsgAnswer a = MsgBox(
                QStringLiteral("The nominal value (") +
                    formatNumber(t.NominalValue, t.NominalValueFormat) + QLatin1Char(' ') +
                    t.NominalUnits +
                    QStringLiteral(") is different from the subject parameter nominal value (") +
                    formatNumber(analysis_.records.SUParameter.NominalValue,
                                 analysis_.records.SUParameter.NominalValueFormat) +
                    QLatin1Char(' ') + analysis_.records.SUParameter.NominalUnits +
                    QStringLiteral(").\nDo you want to replace the subject parameter nominal "
                                   "value?") +
                    closing,
                MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Nominal Value Discrepancy"));
            replaceValue = a == MsgAnswer::Yes;
            if (!replaceValue) {
                // Asked before the write-back: No keeps the worksheet open
                // and the subject's nominal value as it is.
                const MsgAnswer ok =
                    MsgBox(QStringLiteral("The nominal value is different from that of the subject "
                                          "parameter.\nIs this OK?"),
                           MsgButtons::YesNo, MsgIcon::Question,
                           QStringLiteral("Nominal Value Discrepancy"));
                if (ok != MsgAnswer::Yes) {
                    t = before;
                    analysis_.records.MeasurementArea = areaBefore;
                    return false;
                }
            }
        }
        if (replaceUnits)
            analysis_.records.SUParameter.NominalUnits = t.NominalUnits;
        if (replaceValue)
            analysis_.records.SUParameter.NominalValue = t.NominalValue;
    }
    summary_->takeParameterGrid(7, 12);
    changesMade_ =
        DetectWorksheetChanges(analysis_, session_, state_) || session_.UserResultTransfer[0];
    if ((display_->checkedIndex() == 0) != initialDisplayUnits_ ||
        limits_->symmetric() != initialSymmetry_ || t.ParameterName != initialParameterName_)
        session_.AnalysisChanged = true;
    if (changesMade_) {
        double f = session_.TransferParameter.ToleranceUnitFactor;
        double g = f;
        const auto digits = static_cast<qint16>(qRound(session_.TransferParameter.UnitsDigits));
        SUDigits(analysis_, session_, f, digits, g, digits);
    }
    if (t.BiasDataMode) {
        if (t.PctInTolerance == 0) {
            t.PctInTolerance = t.ConfidenceLevel;
            t.PctInToleranceFormat = t.ConfidenceLevelFormat;
        }
        if (state_.isSubject()) {
            analysis_.records.SUParameter.AnalysisCategory = t.AnalysisCategory;
            session_.ComponentUncertaintyType[0] = t.AnalysisCategory;
        } else if (state_.isMeasuring()) {
            analysis_.records.MTEParameter.AnalysisCategory = t.AnalysisCategory;
            session_.ComponentUncertaintyType[1] = t.AnalysisCategory;
        }
    } else if (t.TwoSided) {
        limits_->computeLimit(LimitSide::Upper);
        limits_->computeLimit(LimitSide::Lower);
    } else if (t.SingleSidedUpper) {
        limits_->computeLimit(LimitSide::Upper);
        t.LowerToleranceOffset = 0;
    } else if (t.SingleSidedLower) {
        limits_->computeLimit(LimitSide::Lower);
        t.UpperToleranceOffset = 0;
    }
    summary_->takeItemGrid();
    if (t.TwoSided)
        t.ToleranceCategory = QStringLiteral("Two-Sided");
    else if (t.SingleSidedLower)
        t.ToleranceCategory = QStringLiteral("SingleSidedLower");
    else if (t.SingleSidedUpper)
        t.ToleranceCategory = QStringLiteral("SingleSidedUpper");
    if (state_.isSubject() || state_.isMeasuring()) {
        const ParameterRecord& store =
            state_.isSubject() ? analysis_.records.SUParameter : analysis_.records.MTEParameter;
        t.CalInterval = store.CalInterval;
        t.IntervalUnits = store.IntervalUnits;
    }
    GetTemplateUnitID(session_);
    GetTemplateParameter(analysis_, session_);
    OkInputs in;
    in.pctInTolShown = txt_PctInTol->text();
    in.parameterBiasShown = bias_->biasText();
    in.degFreedomShown = session_.DegFreedomOption;
    result_ = WriteBackParameter(analysis_, session_, state_, in, snapshot_);
    // The parameter's own reference point follows its % in-tolerance.
    session_.TemplateUpdateInProgress = session_.ParameterSpecChanged = session_.UserEdited = false;
    ui().processEvents();
    return true;
}

void ToleranceOffsetWorksheet::mnu_OK_Click() {
    if (closed_ || editing_.busy || editing_.committing)
        return;
    editing_.committing = true;
    editing_.busy = true;
    txt_GotFocus->setFocus();
    ui().setHourglass(true);
    const bool done = okSteps();
    ui().setHourglass(false);
    editing_.committing = false;
    editing_.busy = false;
    if (!done) {
        keepOpen_ = true;
        return;
    }
    keepOpen_ = false;
    reportBack(true);
    if (session_.UserResultTransfer[0]) {
        session_.UserResultTransfer[0] = false;
        session_.MTEBiasOutdated = session_.MTEPlotOutdated = true;
    }
    session_.SkipNextActivate = true;
    const bool subject = state_.isSubject();
    const bool tab = state_.callerScreen == Screen::MainScreen ||
                     ((state_.callerScreen == Screen::SystemModules ||
                       state_.callerScreen == Screen::SystemGUI) &&
                      subject);
    finishClose(tab);
}

void ToleranceOffsetWorksheet::reportBack(bool accepted) {
    const QString& caller = state_.callerScreen;
    const bool mainTable = caller == Screen::MainScreen;
    if (!accepted) {
        if (mainTable)
            session_.ErrorFlag = true;
        if (onCancel_)
            onCancel_();
        if (mainTable)
            session_.ErrorFlag = true;  // whatever the receiver did with it
        return;
    }
    if (mainTable) {
        session_.ErrorFlag = false;
        GetTemplateParameter(analysis_, session_);
    } else {
        // Opened elsewhere: the main table's bias row is kept for when it
        // shows again.
        WriteBiasRow(analysis_, result_);
    }
    // The module tables take the system input before the System Model
    // screen that opened the worksheet is told.
    if (!mainTable && (caller == Screen::SystemModules || caller == Screen::SystemGUI) &&
        state_.isSubject())
        WriteSystemInput(analysis_, session_);
    if (receiver_)
        receiver_(result_);
    if (mainTable)
        session_.ErrorFlag = false;
}

void ToleranceOffsetWorksheet::finishClose(bool restoreTab) {
    session_.PlotDataChanged = false;
    closed_ = true;
    hide();
    if (restoreTab)
        showScreenTab();
    session_.CurrentScreen = state_.callerScreen;
    if (session_.NavigatorOpen)
        NavigatorComeBack(session_);
    deleteLater();
}

void ToleranceOffsetWorksheet::mnu_Cancel_Click() {
    if (closed_ || editing_.busy || editing_.committing || !mnu_Cancel->isEnabled())
        return;
    changesMade_ = keepOpen_ = false;
    changesMade_ = DetectWorksheetChanges(analysis_, session_, state_);
    if (changesMade_) {
        const MsgAnswer a =
            MsgBox(QStringLiteral("Do you want to retain changes?"), MsgButtons::YesNoCancel,
                   MsgIcon::Question, QStringLiteral("Changes Made"));
        if (a == MsgAnswer::Yes) {
            mnu_OK_Click();
            return;
        }
        if (a == MsgAnswer::Cancel) {
            keepOpen_ = true;
            return;
        }
    }
    RestoreStateAtLoad(analysis_, session_, state_, snapshot_);
    RestoreRecordsAtLoad(analysis_, session_, state_, snapshot_);
    session_.TemplateUpdateInProgress = session_.ParameterSpecChanged = false;
    session_.PlotViewFlags[0] = false;
    session_.ParameterPlotOpen = session_.UserEdited = session_.PlotDataChanged = false;
    reportBack(false);
    session_.AnalysisChanged = snapshot_.analysisChanged;
    finishClose(true);
    session_.SkipNextActivate = true;
}

void ToleranceOffsetWorksheet::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    // The close box is Cancel; the window stays whenever Cancel or OK stops.
    event->ignore();
    mnu_Cancel_Click();
    if (!closed_ && !mnu_Cancel->isEnabled())
        keepOpen_ = true;
}

ToleranceOffsetWorksheet* ShowToleranceOffsetWorksheet(const StateGroups& groups,
                                                       ResultReceiver<BiasResult> receiver,
                                                       CancelReceiver onCancel) {
    Session& session = groups.session;
    auto* w = new ToleranceOffsetWorksheet(groups, worksheetHostOver(groups), frontWindowOwner());
    w->setResultReceiver(std::move(receiver), std::move(onCancel));
    QPointer<ToleranceOffsetWorksheet> guard(w);
    FrontWindowOptions options;
    options.screenName = Screen::ToleranceOffsetWorksheet;
    options.hideScreenTab = true;
    options.onMainWindowClose = [guard, &session = groups.session] {
        if (!guard)
            return;
        session.ShellClosing = true;
        session.ErrorFlag = false;
        guard->cmd_Form_Click();
    };
    showInFront(w, options);
    w->finishOpening();
    if (ScreenHost* host = ScreenHost::active())
        host->window()->setWindowTitle(
            BiasWorksheetTitle(w->state().kind, session.TemplateParameter));
    session.CurrentScreen = Screen::ToleranceOffsetWorksheet;
    return w;
}
