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
#include "ui/WorksheetServices.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

namespace {

// The lookup may find no main frame, and then there is no tab to show.
void showScreenTab() {
    if (MainWindowFrame* form = MainWindowFrame::of())
        form->setScreenTabVisible(true);
}

}  // namespace

// Checks the four limit boxes before OK writes anything. On a refusal it sets the error flag,
// tells the user and puts the focus in the box at fault; true means OK must stop.
bool ToleranceOffsetWorksheet::okRefused() {
    const ParameterRecord& t = p_.copies.templateParameter;
    // Waiting events run first, so the boxes are read after any update still queued for them.
    ui().processEvents();
    const auto refusal =
        ToleranceEntryRefusal(t, ControlNumber(limits_->text(LimitBox::UpperFixed)),
                              ControlNumber(limits_->text(LimitBox::LowerFixed)),
                              ControlNumber(limits_->text(LimitBox::UpperReading)),
                              ControlNumber(limits_->text(LimitBox::LowerReading)));
    if (refusal) {
        p_.errorFlag = true;
        MsgBox(QStringLiteral("Must be greater than or equal to zero.\nTry again."), MsgButtons::OK,
               MsgIcon::Critical, refusal->title);
        // The refusal gives the box by object name. If no such box is found the message alone has
        // to do, and OK is still refused.
        if (auto* box = findChild<QLineEdit*>(refusal->box))
            box->setFocus();
        ui().processEvents();
        return true;
    }
    return false;
}

// The steps of OK up to the report; false when OK stops and the worksheet
// stays open with nothing written.
bool ToleranceOffsetWorksheet::okSteps() {
    ParameterRecord& t = p_.copies.templateParameter;
    // Each edit of the grids stored what was typed: their shown, rounded
    // texts are not read back. The answers to the nominal questions come
    // before anything is written.
    const ParameterRecord before = t;
    const QString areaBefore = p_.records.MeasurementArea;
    bool replaceUnits = false, replaceValue = false;
    // Only the measuring side asks, because its nominal must match the subject's or be knowingly
    // different. The answers are just noted until all questions are done: agreeing to new units
    // and then stopping at the value leaves the subject untouched.
    if (state_.isMeasuring()) {
        const QString closing = QStringLiteral(
            "\n\nIf YES, you may need to update the tolerances for the subject "
            "parameter and make changes to other error limits.");
        // A subject without units raises no question. Spaces around the units are ignored, so "mm
        // " and "mm" count as equal.
        if (!p_.records.SUParameter.NominalUnits.trimmed().isEmpty() &&
            p_.records.SUParameter.NominalUnits.trimmed() != t.NominalUnits.trimmed()) {
            const MsgAnswer a = MsgBox(
                QStringLiteral("The nominal units (") + t.NominalUnits +
                    QStringLiteral(") are different from the subject parameter nominal units (") +
                    p_.records.SUParameter.NominalUnits +
                    QStringLiteral(").\nDo you want to replace the subject parameter nominal "
                                   "units?") +
                    closing,
                MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Nominal Units Discrepancy"));
            // Differing units cannot be kept: the choice is to replace the subject's or to stay in
            // the worksheet. Differing values can be kept, after a second question.
            if (a != MsgAnswer::Yes) {
                t = before;
                p_.records.MeasurementArea = areaBefore;
                return false;
            }
            replaceUnits = true;
        }
        // The bare numbers are compared, with no conversion of units and no tolerance for small
        // differences.
        if (t.NominalValue != p_.records.SUParameter.NominalValue) {
            const MsgAnswer a = MsgBox(
                QStringLiteral("The nominal value (") +
                    formatNumber(t.NominalValue, t.NominalValueFormat) + QLatin1Char(' ') +
                    t.NominalUnits +
                    QStringLiteral(") is different from the subject parameter nominal value (") +
                    formatNumber(p_.records.SUParameter.NominalValue,
                                 p_.records.SUParameter.NominalValueFormat) +
                    QLatin1Char(' ') + p_.records.SUParameter.NominalUnits +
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
                    p_.records.MeasurementArea = areaBefore;
                    return false;
                }
            }
        }
        // From here on OK no longer stops, so the subject record may be changed.
        if (replaceUnits)
            p_.records.SUParameter.NominalUnits = t.NominalUnits;
        if (replaceValue)
            p_.records.SUParameter.NominalValue = t.NominalValue;
    }
    // A result transferred by the user counts as a change even if the comparison with the opening
    // finds none.
    changesMade_ = DetectWorksheetChanges(p_, state_) || p_.userResultTransfer[0];
    // The display units, the symmetry choice and the name are compared with their values at
    // opening. A difference marks the analysis as changed but does not set changesMade_.
    if ((display_->checkedIndex() == 0) != initialDisplayUnits_ ||
        limits_->symmetric() != initialSymmetry_ || t.ParameterName != initialParameterName_)
        p_.analysisChanged = true;
    if (changesMade_) {
        // Working copies: whatever SUDigits does with its arguments, the transfer parameter keeps
        // its own factor.
        double f = p_.copies.transferParameter.ToleranceUnitFactor;
        double g = f;
        const auto digits = static_cast<qint16>(qRound(p_.copies.transferParameter.UnitsDigits));
        SUDigits(p_.records, p_.mainTable, state_.isSubject(), f, digits, g, digits);
    }
    // Bias data carries its limits already, so only the in-tolerance default and the category are
    // settled. A tolerance entry instead has the limits of its used sides computed once more.
    if (t.BiasDataMode) {
        // Zero stands for no entry here, so the confidence fills in with its own format: a
        // confidence of 95.00 becomes 95.00 % in-tolerance.
        if (t.PctInTolerance == 0) {
            t.PctInTolerance = t.ConfidenceLevel;
            t.PctInToleranceFormat = t.ConfidenceLevelFormat;
        }
        // The category goes both to the record and to the uncertainty types, where index 0 is the
        // subject and 1 the measuring parameter.
        if (state_.isSubject()) {
            p_.records.SUParameter.AnalysisCategory = t.AnalysisCategory;
            p_.componentUncertaintyType[0] = t.AnalysisCategory;
        } else if (state_.isMeasuring()) {
            p_.records.MTEParameter.AnalysisCategory = t.AnalysisCategory;
            p_.componentUncertaintyType[1] = t.AnalysisCategory;
        }
    } else if (t.TwoSided) {
        limits_->computeLimit(LimitSide::Upper);
        limits_->computeLimit(LimitSide::Lower);
    } else if (t.SingleSidedUpper) {
        limits_->computeLimit(LimitSide::Upper);
        // The unused side gets an offset of 0, so a value left from an earlier two-sided entry is
        // not written back.
        t.LowerToleranceOffset = 0;
    } else if (t.SingleSidedLower) {
        limits_->computeLimit(LimitSide::Lower);
        t.UpperToleranceOffset = 0;
    }
    // With none of the three flags set, the category keeps its former text.
    if (t.TwoSided)
        t.ToleranceCategory = QStringLiteral("Two-Sided");
    else if (t.SingleSidedLower)
        t.ToleranceCategory = QStringLiteral("SingleSidedLower");
    else if (t.SingleSidedUpper)
        t.ToleranceCategory = QStringLiteral("SingleSidedUpper");
    // The interval is taken from the stored record, so the write-back does not replace it with
    // what the template happened to carry.
    if (state_.isSubject() || state_.isMeasuring()) {
        const ParameterRecord& store =
            state_.isSubject() ? p_.records.SUParameter : p_.records.MTEParameter;
        t.CalInterval = store.CalInterval;
        t.IntervalUnits = store.IntervalUnits;
    }
    // The unit ID is settled before the template is taken over, and both come before the
    // write-back, which works on these copies.
    GetTemplateUnitID(p_.copies);
    GetTemplateParameter(p_.records, p_.copies);
    // The write-back is also given the shown texts of the % in-tolerance and the parameter bias,
    // along with the choice between sample size and degrees of freedom.
    OkInputs in;
    in.pctInTolShown = txt_PctInTol->text();
    in.parameterBiasShown = bias_->biasText();
    in.degFreedomShown = p_.degreesOfFreedomShown;
    // The bias calculation is passed as a callback, so the write-back decides when it runs. The
    // result is kept in the member because reportBack hands it on after this method has ended.
    result_ = WriteBackParameter(p_, state_, in, snapshot_, [this] { return computeBias(); });
    // The parameter's own reference point follows its % in-tolerance.
    p_.templateUpdateInProgress = p_.parameterSpecChanged = p_.userEdited = false;
    ui().processEvents();
    return true;
}

// Runs OK: check the limits, write back, report, close. It also serves the Yes answer of Cancel. A
// refusal or a stopping answer leaves the window open with keepOpen_ set.
void ToleranceOffsetWorksheet::mnu_OK_Click() {
    if (closed_ || editing_.busy || editing_.committing)
        return;
    // Both flags are up while events may run inside the steps below; a second OK or a Cancel
    // arriving then returns at its first line.
    editing_.committing = true;
    editing_.busy = true;
    // Takes the focus out of the box being edited before the limits are checked.
    txt_GotFocus->setFocus();
    ui().setHourglass(true);
    const bool refused = okRefused();
    // Nothing entered since the opening: what the opening's recompute wrote
    // is not stored, the analysis stays as it was and nothing is handed back.
    const bool nothingEntered = !refused && entriesAfterOpening_ && !p_.userResultTransfer[0] &&
                                (display_->checkedIndex() == 0) == initialDisplayUnits_ &&
                                limits_->symmetric() == initialSymmetry_ &&
                                SameEntriesState(p_, *entriesAfterOpening_);
    // The order matters: okSteps writes, so it is reached only when nothing was refused and
    // something was really entered.
    const bool done = !refused && (nothingEntered || okSteps());
    ui().setHourglass(false);
    // Lowered before any of the ways out, so a worksheet that stays open accepts OK and Cancel
    // again.
    editing_.committing = false;
    editing_.busy = false;
    // Closing through the discard path puts back the records of the opening, and the caller gets
    // the cancel notice instead of a result.
    if (nothingEntered) {
        keepOpen_ = false;
        discardAndClose();
        return;
    }
    if (!done) {
        keepOpen_ = true;
        return;
    }
    keepOpen_ = false;
    reportBack(true);
    // The transfer is used up once it has been reported. Clearing it prevents a second use, and
    // the measuring bias and plot are marked for renewal.
    if (p_.userResultTransfer[0]) {
        p_.userResultTransfer[0] = false;
        p_.measuringBiasOutdated = p_.measuringPlotOutdated = true;
    }
    p_.skipNextActivate = true;
    const bool subject = state_.isSubject();
    // The tab returns for the main screen whichever side was edited, but for the two system
    // screens only when the subject was edited.
    const bool tab = state_.callerScreen == Screen::MainScreen ||
                     ((state_.callerScreen == Screen::SystemModules ||
                       state_.callerScreen == Screen::SystemGUI) &&
                      subject);
    finishClose(tab);
}

// Tells the opener how the worksheet ended. The error flag is its signal to the main table: true
// for cancelled, false for accepted. It is written before and after the callback, so the callback
// sees it and cannot leave it different.
void ToleranceOffsetWorksheet::reportBack(bool accepted) {
    const QString& caller = state_.callerScreen;
    const bool mainTable = caller == Screen::MainScreen;
    if (!accepted) {
        if (mainTable)
            p_.errorFlag = true;
        // The callback is optional; without one the flag alone carries the outcome.
        if (onCancel_)
            onCancel_();
        if (mainTable)
            p_.errorFlag = true;  // whatever the receiver did with it
        return;
    }
    if (mainTable) {
        p_.errorFlag = false;
        // The main table reads the records, so the template is taken over again before its
        // receiver runs.
        GetTemplateParameter(p_.records, p_.copies);
    } else {
        // Opened elsewhere: the main table's bias row is kept for when it
        // shows again.
        WriteBiasRow(p_.mainTable, result_);
    }
    // The module tables take the system input before the System Model
    // screen that opened the worksheet is told.
    if (!mainTable && (caller == Screen::SystemModules || caller == Screen::SystemGUI) &&
        state_.isSubject())
        WriteSystemInput(p_.records, p_.system, p_.subjectBiasStdUncertainty);
    // The receiver is called after the bias row or the system input has been stored, so it can
    // rely on them.
    if (receiver_)
        receiver_(result_);
    if (mainTable)
        p_.errorFlag = false;
}

// The shared end of OK and Cancel. The worksheet marks itself closed, hides, makes the caller's
// screen current again and schedules its own deletion.
void ToleranceOffsetWorksheet::finishClose(bool restoreTab) {
    p_.plotDataChanged = false;
    // Set before hiding, so a close request that still arrives is accepted by closeEvent and does
    // not run Cancel again.
    closed_ = true;
    hide();
    if (restoreTab)
        showScreenTab();
    p_.currentScreen = state_.callerScreen;
    // With the navigator open, it is told that the worksheet has gone; this comes after the
    // current screen has been set back.
    if (p_.navigatorOpen)
        NavigatorComeBack(p_.navigatorOpen);
    // The deletion waits for the event loop because this runs inside the window's own handlers,
    // which still use members after the call returns.
    deleteLater();
}

// Closes without saving, asking first if something changed. It does nothing while OK is running,
// after closing, or when the Cancel action is disabled.
void ToleranceOffsetWorksheet::mnu_Cancel_Click() {
    if (closed_ || editing_.busy || editing_.committing || !mnu_Cancel->isEnabled())
        return;
    changesMade_ = keepOpen_ = false;
    // Compared afresh at each Cancel, so an edit the user has undone since raises no question.
    changesMade_ = DetectWorksheetChanges(p_, state_);
    if (changesMade_) {
        const MsgAnswer a =
            MsgBox(QStringLiteral("Do you want to retain changes?"), MsgButtons::YesNoCancel,
                   MsgIcon::Question, QStringLiteral("Changes Made"));
        if (a == MsgAnswer::Yes) {
            // OK takes over completely, including the closing. If it is refused, the worksheet
            // stays open and nothing is discarded.
            mnu_OK_Click();
            return;
        }
        if (a == MsgAnswer::Cancel) {
            keepOpen_ = true;
            return;
        }
    }
    discardAndClose();
}

// Puts back what the worksheet found, then reports a cancel and closes. State, records and
// analysis are restored before the report, so the cancel receiver already sees the old data. It
// needs the snapshots taken at the opening.
void ToleranceOffsetWorksheet::discardAndClose() {
    RestoreStateAtLoad(p_, state_, snapshot_);
    RestoreRecordsAtLoad(p_, state_, snapshot_);
    RestoreAnalysisAtOpening(p_, *analysisAtOpening_);
    p_.templateUpdateInProgress = p_.parameterSpecChanged = false;
    p_.plotViewFlags[0] = false;
    p_.parameterPlotOpen = p_.userEdited = p_.plotDataChanged = false;
    reportBack(false);
    // Put back after the report, so a change of this flag by the cancel receiver does not outlast
    // the closing.
    p_.analysisChanged = snapshot_.analysisChanged;
    finishClose(true);
    // Comes last here, after the navigator may have been called by finishClose.
    p_.skipNextActivate = true;
}

// After finishClose a close event is simply accepted. Before that the event is refused and Cancel
// is run instead.
void ToleranceOffsetWorksheet::closeEvent(QCloseEvent* event) {
    if (closed_) {
        event->accept();
        return;
    }
    // The close box is Cancel; the window stays whenever Cancel or OK stops.
    event->ignore();
    mnu_Cancel_Click();
    // A disabled Cancel returns without recording anything, so the decision to stay open is noted
    // here.
    if (!closed_ && !mnu_Cancel->isEnabled())
        keepOpen_ = true;
}

// Creates the worksheet, shows it in front and returns it at once; the outcome comes later through
// the receiver or the cancel callback. The window deletes itself on closing, so the returned
// pointer must not be used after that.
ToleranceOffsetWorksheet* ShowToleranceOffsetWorksheet(const StateGroups& groups,
                                                       const WorksheetServices& services,
                                                       ParameterSide side,
                                                       ResultReceiver<BiasResult> receiver,
                                                       CancelReceiver onCancel) {
    Session& session = groups.session;
    auto* w = new ToleranceOffsetWorksheet(ToleranceOffsetWorksheet::partsOf(groups), services,
                                           side, frontWindowOwner());
    w->setResultReceiver(std::move(receiver), std::move(onCancel));
    // The main window may close after the worksheet has deleted itself. The guarded pointer is
    // then null and the handler returns.
    QPointer<ToleranceOffsetWorksheet> guard(w);
    FrontWindowOptions options;
    options.screenName = Screen::ToleranceOffsetWorksheet;
    options.hideScreenTab = true;
    // The session is captured by reference, so it must outlive this handler.
    options.onMainWindowClose = [guard, &session = groups.session] {
        if (!guard)
            return;
        // Set before the worksheet is asked to close, so the steps that follow can tell a shutdown
        // from an ordinary Cancel.
        session.ShellClosing = true;
        session.ErrorFlag = false;
        guard->cmd_Form_Click();
    };
    // The window is shown before finishOpening runs, and the title comes after it.
    showInFront(w, options);
    w->finishOpening();
    // Without an active host there is no window to name. The title depends on the worksheet's kind
    // and on the template parameter in the session.
    if (ScreenHost* host = ScreenHost::active())
        host->window()->setWindowTitle(
            BiasWorksheetTitle(w->state().kind, session.TemplateParameter));
    // Set once the opening is complete; finishClose later replaces it with the caller's screen.
    session.CurrentScreen = Screen::ToleranceOffsetWorksheet;
    return w;
}

// Collects the parts of the analysis, session and settings that the worksheet works with. The
// names on the left are the worksheet's own and often differ from the session's:
// degreesOfFreedomShown comes from DegFreedomOption, memory from BiasMemory.
ToleranceOffsetWorksheetParts ToleranceOffsetWorksheet::partsOf(const StateGroups& groups) {
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    // Designated initializers must follow the order in which the struct declares its members, so a
    // new part belongs at the matching place, not simply at the end.
    return {.records = a.records,
            .bias = a.bias,
            .mainTable = a.mainTable,
            .subjectNotes = a.notes.SUToleranceNotes,
            .measuringNotes = a.notes.MTEToleranceNotes,
            .samples = a.samples,
            .system = a.system,
            .copies = recordCopiesOf(s),
            .ordane = ordaneWorkingSetOf(s),
            .unitsDatabasePath = groups.settings.UnitsDatabasePath,
            .dateFormatString = groups.settings.DateFormatString,
            .subjectPlotBackColor = groups.settings.SUPlotBackColor,
            .measuringPlotBackColor = groups.settings.MTEPlotBackColor,
            .analysisChanged = s.AnalysisChanged,
            .analysisFileName = s.AnalysisFileName,
            .biasCalcTime = s.BiasCalcTime,
            .biasCalcTimeFormat = s.BiasCalcTimeFormat,
            .biasCalcTimeUnits = s.BiasCalcTimeUnits,
            .memory = s.BiasMemory,
            .boundedDistributionUsed = s.BoundedDistributionUsed,
            .callerScreen = s.CallerScreen,
            .componentUncertaintyType = s.ComponentUncertaintyType,
            .currentScreen = s.CurrentScreen,
            .databaseParameterFound = s.DatabaseParameterFound,
            .degreesOfFreedomShown = s.DegFreedomOption,
            .errorFlag = s.ErrorFlag,
            .lastToleranceInput = s.LastToleranceInput,
            .measuringBiasOutdated = s.MTEBiasOutdated,
            .measuringBiasStdUncertainty = s.MTEBiasStdUncertainty,
            .measuringDegreesOfFreedomShown = s.MTEDegFreedomOption,
            .measuringCurve = s.MTEDistributionCurve,
            .measuringPlotOutdated = s.MTEPlotOutdated,
            .measuringPlotZoom = s.MTEPlotZoom,
            .measuringToleranceFlag = s.MTEToleranceFlag,
            .mainStepDone = s.MainStepDone,
            .navigatorOpen = s.NavigatorOpen,
            .nominalDecimals = s.NominalDecimals,
            .optionsTabIndex = s.OptionsTabIndex,
            .parameterPlotOpen = s.ParameterPlotOpen,
            .parameterSpecChanged = s.ParameterSpecChanged,
            .plotDataChanged = s.PlotDataChanged,
            .plotViewFlags = s.PlotViewFlags,
            .reliabilityModelForMeasuring = s.ReliabilityModelForMeasuring,
            .reliabilityModelForSubject = s.ReliabilityModelForSubject,
            .reliabilityModelPercent = s.ReliabilityModelPercent,
            .subjectBiasOutdated = s.SUBiasOutdated,
            .subjectBiasStdUncertainty = s.SUBiasStdUncertainty,
            .subjectDegreesOfFreedomShown = s.SUDegFreedomOption,
            .subjectCurve = s.SUDistributionCurve,
            .subjectParameterUndefined = s.SUParameterUndefined,
            .subjectPlotOutdated = s.SUPlotOutdated,
            .subjectPlotZoom = s.SUPlotZoom,
            .subjectToleranceFlag = s.SUToleranceFlag,
            .screenScaleX = s.ScreenScaleX,
            .screenScaleY = s.ScreenScaleY,
            .shellClosing = s.ShellClosing,
            .skipNextActivate = s.SkipNextActivate,
            .distributionHalfWidth = s.TemplateDistributionHalfWidth,
            .templateUpdateInProgress = s.TemplateUpdateInProgress,
            .toleranceDataChanged = s.ToleranceDataChanged,
            .entryFlags = s.ToleranceEntryFlags,
            .recomputeNeeded = s.ToleranceRecomputeNeeded,
            .worksheetChanged = s.ToleranceWorksheetChanged,
            .userEdited = s.UserEdited,
            .userResultTransfer = s.UserResultTransfer,
            .sampleSizeLimitsText = s.SampleSizeLimitsText,
            .subjectPlotData = s.SUBiasPlotData,
            .measuringPlotData = s.MTEBiasPlotData,
            .statsFromTolerance = s.StatsFromTolerance,
            .statsSettings = s.StatsSettings,
            .suppressDataMessages = s.SuppressDataMessages,
            .testPointPhysicalLimitFormat = s.MTETestPointPhysicalLimitFormat,
            .subjectPlotUpperLimitFormat = s.SUPlotUpperLimitFormat,
            .subjectPlotLowerLimitFormat = s.SUPlotLowerLimitFormat,
            .measuringPlotLimitFormats = s.MTEPlotLimitFormats,
            .plotRange = s.PlotRange,
            .twipsPerPixelX = s.TwipsPerPixelX,
            .twipsPerPixelY = s.TwipsPerPixelY,
            .smallFonts = s.SmallFontsFlag};
}
