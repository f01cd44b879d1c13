// The reliability model worksheet: commit, cancel, the parameter switch and the commands.
#include "worksheets/reliability/ReliabilityModelCoefficients.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <tuple>
#include <utility>

#include "core/CalibrationInterval.h"
#include "core/Reliability.h"
#include "core/ReliabilityFit.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/Chart.h"
#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/ReliabilityReport.h"
#include "ui/EntryHelpers.h"
#include "ui/ExitProgram.h"
#include "ui/Fonts.h"
#include "ui/HelpTopics.h"
#include "ui/RunExternal.h"
#include "ui/SharedResources.h"
#include "ui/WorksheetServices.h"
#include "worksheets/reliability/ReliabilityModelDetail.h"
#include "worksheets/reliability/ReliabilityModelLogic.h"
#include "worksheets/reliability/ReliabilityPrograms.h"

using namespace reliability_worksheet;

// ---- commit, cancel and the commands ----

bool ReliabilityModelCoefficients::refuseIncompleteModel() {
    // An empty model name means that no model is wanted, so there is nothing to complete. The
    // check reads the working template and not the boxes, because the template is what
    // CommitReliabilityModel copies.
    if (p_.templateParameter.ReliabilityModel.isEmpty())
        return false;
    const auto missing = checkCoefficientInputs(
        p_.templateParameter.CalInterval, p_.templateParameter.ReliabilityA,
        p_.templateParameter.ReliabilityB, p_.templateParameter.ReliabilityC,
        p_.templateParameter.IntervalUnits, !p_.templateParameter.IntervalUnits.trimmed().isEmpty(),
        reliabilityModelFromName(p_.templateParameter.ReliabilityModel) ==
                ReliabilityModelKind::None
            ? 0
            : int(reliabilityModelFromName(p_.templateParameter.ReliabilityModel)));
    // The interval is tested again here, so an interval of 0 is refused even when the entry check
    // names nothing missing. The first reason found is the one shown.
    if (!missing && p_.templateParameter.CalInterval > 0.0)
        return false;
    const QString reason =
        missing ? missing->message : QStringLiteral("The Cal / Test Interval must be above 0.");
    MsgBox(QStringLiteral("The reliability model is not complete and cannot be kept:\n") + reason +
               QStringLiteral("\n\nComplete the model, choose \"None\", or cancel."),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Incomplete Reliability Model"));
    // The focus text is a widget's object name, which focusControl looks up among the child
    // widgets. Returning true tells cmd_OK to stop before anything is committed, which leaves the
    // worksheet open.
    focusControl(missing ? missing->focus : QStringLiteral("CalibrationIntervalBox"));
    return true;
}

// Moves the working template into the record of the side that p_.forSubject names. Both cmd_OK and
// a side switch in optParameter_Click use it, so it must run while that flag still names the side
// being edited.
void ReliabilityModelCoefficients::CommitReliabilityModel() {
    if (!p_.templateParameter.ReliabilityModel.isEmpty()) {
        // The stored index is the list position plus one: the first row is kept as 1, which leaves
        // 0 free to mean no model, as in the branch below.
        p_.templateParameter.ReliabilityModelIndex = qint16(cbo_RModels->currentIndex() + 1);
        p_.templateParameter.ReliabilityModel = cbo_RModels->currentText();
    } else {
        p_.templateParameter.ReliabilityModelIndex = 0;
        p_.templateParameter.ReliabilityModel.clear();
    }
    const bool subject = p_.forSubject;
    const ParameterSide side = subject ? ParameterSide::Subject : ParameterSide::Measuring;
    ParameterRecord& target = p_.records.parameter(side);

    // The inputs mix the record's held values with the template's new ones. They must be gathered
    // before the copying below, which overwrites the held percentage and its format in the same
    // record.
    PctInToleranceInputs in;
    in.reliabilityPoint = target.ReliabilityPoint;
    in.biasCalcTime = target.BiasCalcTime;
    in.biasDataMode = p_.templateParameter.BiasDataMode;
    in.confidenceLevel = target.ConfidenceLevel;
    in.heldPct = target.PctInTolerance;
    in.heldFormat = target.PctInToleranceFormat;
    in.eopBoxDecimals = ControlDecimalPlaces(EOPBox->text());
    in.aopBoxDecimals = ControlDecimalPlaces(AOPBox->text());
    in.currentFormat = p_.templateParameter.PctInToleranceFormat;
    in.eopFormat = p_.templateParameter.EOPFormat;
    in.bop = p_.templateParameter.BOP;
    in.aop = p_.templateParameter.AOP;
    in.eop = p_.templateParameter.EOP;
    in.a = p_.templateParameter.ReliabilityA;
    in.b = p_.templateParameter.ReliabilityB;
    in.c = p_.templateParameter.ReliabilityC;
    const PctInTolerance pct = pctInToleranceForCommit(p_.templateParameter, in);
    // A refusal is shown and flagged but does not end the commit: the value and format that come
    // back with it are stored like any other result. When cmd_OK is the caller, it clears the flag
    // again afterwards.
    if (pct.refusal) {
        ShowRefusal(*pct.refusal);
        p_.errorFlag = true;
    }
    p_.templateParameter.PctInTolerance = pct.value;
    p_.templateParameter.PctInToleranceFormat = pct.format;

    target.ReliabilityModel = p_.templateParameter.ReliabilityModel;
    target.ReliabilityModelIndex = p_.templateParameter.ReliabilityModelIndex;
    target.CalInterval = p_.templateParameter.CalInterval;
    target.IntervalUnits = p_.templateParameter.IntervalUnits;
    target.PctInTolerance = p_.templateParameter.PctInTolerance;
    target.PctInToleranceFormat = p_.templateParameter.PctInToleranceFormat;
    target.BOP = p_.templateParameter.BOP;
    target.BOPFormat = p_.templateParameter.BOPFormat;
    target.EOP = p_.templateParameter.EOP;
    target.EOPFormat = p_.templateParameter.EOPFormat;
    target.AOP = p_.templateParameter.AOP;
    target.AOPFormat = p_.templateParameter.AOPFormat;
    target.ReliabilityA = p_.templateParameter.ReliabilityA;
    target.ReliabilityB = p_.templateParameter.ReliabilityB;
    target.ReliabilityC = p_.templateParameter.ReliabilityC;
    // The box shows the interval in a form of its own: only a typed interval brings its format.
    target.CalIntervalFormat = p_.templateParameter.CalIntervalFormat;

    // A side that was not loaded has no kept index to compare with, so it cannot count as changed.
    // Both sides are compared, whichever one was just committed.
    const auto modelChanged = [](const SavedParameter& s, const ParameterRecord& p) {
        return s.loaded && p.ReliabilityModelIndex != s.kept.ReliabilityModelIndex;
    };
    if (modelChanged(saved_[0], p_.records.SUParameter) ||
        modelChanged(saved_[1], p_.records.MTEParameter))
        p_.analysisChanged = true;

    // The result is taken once the record is complete, because commonEnd hands it to the receiver
    // after the dialog has closed. After commits on both sides it holds the later one.
    committed_ = committedModel(subject, target);

    // The transfer parameter is loaded again from the records, so that it follows the record just
    // written.
    LoadParameterRecord(p_.records, subject, p_.transferParameter);
}

// Accepts the worksheet. The completeness check comes first because a refusal must leave the
// records as they were; after it, the commit, the change test and the closing follow in that
// order.
void ReliabilityModelCoefficients::cmd_OK() {
    p_.errorFlag = false;
    if (refuseIncompleteModel())
        return;
    CommitReliabilityModel();
    DetectReliabilityChanges();
    // The flag is raised here but not lowered, so a change noted earlier, such as one from a side
    // switch, stays noted.
    if (changed_)
        p_.analysisChanged = true;
    // The caller's screen is taken over only when one of the two offset screens is current. This
    // is why mnu_Browse_Click has to put callerScreen back after borrowing it.
    if (p_.currentScreen == Screen::SUParameterOffset ||
        p_.currentScreen == Screen::MTEParameterOffset)
        p_.currentScreen = p_.callerScreen;
    // The commit may have raised the flag over the in-tolerance percentage; an accepted worksheet
    // leaves it false, whereas cmd_Cancel leaves it true.
    p_.errorFlag = false;
    commonEnd(QDialog::Accepted);
}

void ReliabilityModelCoefficients::cmd_Cancel() {
    p_.errorFlag = false;
    RestoreReliabilityOnCancel();
    p_.errorFlag = true;
    commonEnd(QDialog::Rejected);
}

// Puts back the state held in opening_, with the records of both sides. Commits made while
// switching between subject and measuring are therefore undone too, not just the edits on the side
// now shown. The error flag is not part of this state, so cmd_Cancel sets it itself.
void ReliabilityModelCoefficients::RestoreReliabilityOnCancel() {
    const Opening& o = opening_;
    p_.records.SUParameter = o.subject;
    p_.records.MTEParameter = o.measuring;
    p_.templateParameter = o.working;
    p_.transferParameter = o.transfer;
    p_.forSubject = o.forSubject;
    p_.forMeasuring = o.forMeasuring;
    p_.reliabilityPercent = o.reliabilityPercent;
    p_.analysisChanged = o.analysisChanged;
}

ReliabilityModelResult ReliabilityModelCoefficients::committedModel(bool subject,
                                                                    const ParameterRecord& p) {
    ReliabilityModelResult r;
    r.subject = subject;
    r.model = p.ReliabilityModel;
    r.modelIndex = p.ReliabilityModelIndex;
    r.a = p.ReliabilityA;
    r.b = p.ReliabilityB;
    r.c = p.ReliabilityC;
    r.calInterval = p.CalInterval;
    r.calIntervalFormat = p.CalIntervalFormat;
    r.intervalUnits = p.IntervalUnits;
    r.pctInTolerance = p.PctInTolerance;
    r.pctInToleranceFormat = p.PctInToleranceFormat;
    // The three probabilities are fractions, not percentages: a box showing 95 gives 0.95 here.
    r.bop = p.BOP;
    r.aop = p.AOP;
    r.eop = p.EOP;
    r.bopFormat = p.BOPFormat;
    r.aopFormat = p.AOPFormat;
    r.eopFormat = p.EOPFormat;
    return r;
}

// Both ways out end here. The flag is set before done(), so that a close event or a reject()
// arriving meanwhile goes straight to QDialog instead of asking about changes or cancelling a
// second time.
void ReliabilityModelCoefficients::commonEnd(int result) {
    ending_ = true;
    UnloadRunExternal();
    done(result);
    // Taken out first, so that each is told at most once.
    auto receiver = std::exchange(receiver_, {});
    auto cancelled = std::exchange(cancelled_, {});
    // One of the two receivers at most is called, and both members are already empty by then. The
    // call comes after done(), so the dialog has its result code before the receiver runs.
    if (result == QDialog::Accepted) {
        if (receiver)
            receiver(committed_);
    } else if (cancelled) {
        cancelled();
    }
}

// Turns the close box into a choice between cmd_OK and cmd_Cancel. The window really closes
// through commonEnd, which sets ending_ first.
void ReliabilityModelCoefficients::closeEvent(QCloseEvent* event) {
    if (ending_) {
        QDialog::closeEvent(event);
        return;
    }
    // The event is refused at once, so the window stays open if the question is cancelled or if
    // cmd_OK finds the model incomplete.
    event->ignore();
    DetectReliabilityChanges();
    if (!changed_) {
        // Closing without changes counts as a cancel: the opening state is restored and the cancel
        // receiver is told, not the result receiver.
        cmd_Cancel();
        return;
    }
    switch (MsgBox(QStringLiteral("Do you want to retain reliability model changes?"),
                   MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Changes Made"))) {
        case MsgAnswer::Yes:
            cmd_OK();
            break;
        case MsgAnswer::No:
            cmd_Cancel();
            break;
        default:
            break;
    }
}

void ReliabilityModelCoefficients::reject() {
    // Escape is the close box.
    if (ending_) {
        QDialog::reject();
        return;
    }
    // Going through close() brings Escape to closeEvent and its question. Calling
    // QDialog::reject() here would end the dialog without restoring the opening state or telling a
    // receiver.
    close();
}

// Switches the worksheet between the subject (index 0) and the measuring parameter (index 1).
// Changes on the side being left are settled first, then the other side is loaded and shown.
void ReliabilityModelCoefficients::optParameter_Click(int index) {
    // Setting a radio button from code can bring control back here; the two flags make such a call
    // do nothing.
    if (loading_ || switchGuard_)
        return;
    const bool leavingSubject = p_.forSubject;
    // Choosing the side already shown does nothing. With index 0 and forSubject true, both
    // comparisons agree and the method returns; when neither side is set yet, the last condition
    // fails and the side is loaded.
    if ((index == 0) == leavingSubject && (p_.forSubject || p_.forMeasuring))
        return;
    DetectReliabilityChanges();
    if (changed_) {
        const QString which = leavingSubject
                                  ? QStringLiteral("subject parameter reliability model?")
                                  : QStringLiteral("measuring parameter reliability model?");
        const MsgAnswer answer =
            MsgBox(QStringLiteral("Do you want to implement changes made to the ") + which,
                   MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save Changes?"));
        if (answer == MsgAnswer::Yes) {
            // The commit must come before the side flags change below, since it picks its target
            // record by forSubject. Answering No skips it, and the edits are given up when the
            // other side is loaded.
            CommitReliabilityModel();
        } else if (answer != MsgAnswer::No) {
            // The click has already moved the radio button, so it is set back to the side still
            // being edited. The guards keep this from starting another switch.
            switchGuard_ = loading_ = true;
            optParameter[leavingSubject ? 0 : 1]->setChecked(true);
            switchGuard_ = loading_ = false;
            return;
        }
    }
    const bool measuring = index == 1;
    p_.forMeasuring = measuring;
    p_.forSubject = !measuring;

    takeParameterModel(measuring);
    // The old side's curve and points go before the new model is loaded, so they cannot stay on
    // view if that side has nothing to plot.
    grf_RPlot->clear();
    points_.clear();

    LoadReliabilityModel();
    // The list is positioned with loading_ on, and its click handler is then called once by hand
    // with loading_ off. Positions count from 0 and models from 1, so model 3 is row 2.
    loading_ = true;
    selectListPosition(selectedModel_ - 1);
    loading_ = false;
    cbo_RModels_Click();
    ApplyReliabilityModel();
    ShowReliabilityModelInputs();
    // The snapshot is taken after the new side has been loaded and shown, so that the new side's
    // values and not the old ones are recorded.
    TakeReliabilitySnapshot();
    BuildReliabilityToolbar();
}

void ReliabilityModelCoefficients::mnu_Clear_Click() {
    ClearReliabilityData();
    a_ = b_ = c_ = 0.0;
    {
        // The blocker holds back the box's own signal while its index changes; the handler is then
        // called once, explicitly, after the block has ended.
        const QSignalBlocker block(IntervalUnitsBox);
        IntervalUnitsBox->setCurrentIndex(0);
    }
    IntervalUnitsBox_Click();
    selectListPosition(8);
    cbo_RModels_Click();
    // With the interval at 0, refuseIncompleteModel will not let a named model be kept until a new
    // interval is entered.
    p_.templateParameter.CalInterval = 0.0;
    CalibrationIntervalBox->clear();
}

void ReliabilityModelCoefficients::mnu_Browse_Click() {
    const ParameterRecord& transfer = p_.transferParameter;
    // These are copies on purpose: transfer refers to the very record passed to the browser, so it
    // would show the new values afterwards and no difference could be found.
    const QString name = transfer.ParameterName, q1 = transfer.Qualifier1, q2 = transfer.Qualifier2,
                  model = transfer.ReliabilityModel;
    // The bias worksheet's screen name in CallerScreen is needed again by OK.
    const QString caller = p_.callerScreen;
    // The current screen is parked in callerScreen while the browser is open. With current X and
    // caller Y, the browser sees this worksheet as current and X as caller; afterwards X and Y are
    // back in place.
    p_.callerScreen = p_.currentScreen;
    p_.currentScreen = Screen::ReliabilityModelWorksheet;
    services_.databases.browseInstrumentDatabase(
        p_.forSubject ? ParameterSide::Subject : ParameterSide::Measuring, p_.transferItem,
        p_.transferParameter, this);
    p_.currentScreen = p_.callerScreen;
    p_.callerScreen = caller;
    // The worksheet is loaded again only when the name, a qualifier or the model differs, so
    // closing the browser without choosing leaves the entries alone.
    if (name != p_.transferParameter.ParameterName || q1 != p_.transferParameter.Qualifier1 ||
        q2 != p_.transferParameter.Qualifier2 || model != p_.transferParameter.ReliabilityModel) {
        LoadReliabilityModel();
        p_.errorFlag = false;
        selectListPosition(selectedModel_ - 1);
        ApplyReliabilityModel();
    }
}

void ReliabilityModelCoefficients::mnu_CopyPlot_Click() {
    grf_RPlot->copyToClipboard();
}

void ReliabilityModelCoefficients::mnu_Help_Click() {
    ShowHelpTopic(315);
}

// Index 0 prints and index 1 previews the same document; other indexes go to the report fonts or
// labels. The texts come from the boxes, so the report shows what is on screen, committed or not.
void ReliabilityModelCoefficients::mnu_ReportOption_Click(int index) {
    p_.reportKind = QStringLiteral("Reliability");
    if (index == 0 || index == 1) {
        ReliabilityReportData data;
        data.subject = p_.forSubject;
        setReliabilityItemTexts(p_.transferItem, p_.transferParameter, data);
        data.modelText = cbo_RModels->currentText();
        data.formula = ReliabilityModelCaption->text();
        data.interval = CalibrationIntervalBox->text();
        data.units = IntervalUnitsBox->currentText();
        data.plotTime = txt_RPlotData[0]->text();
        data.bop = BOPBox->text();
        data.aop = AOPBox->text();
        data.eop = EOPBox->text();
        data.a = thetaBox[0]->text();
        data.b = thetaBox[1]->text();
        data.c = thetaBox[2]->text();
        // The curve at twice the resolution it stands on paper at 96 dpi.
        data.chart = grf_RPlot
                         ->picture(QSize(int(kReliabilityChartWidth / 15 * 2),
                                         int(kReliabilityChartHeight / 15 * 2)))
                         .toImage();
        ReportDocument document;
        // The lambda holds data by reference, so it must run before this method returns;
        // buildReport returns whether the document was written, and a false result ends the
        // command before printing or preview.
        const bool written = services_.reports.buildReport(
            document, [&data](Analysis& a, Session& s, Settings& settings, ReportDocument& d) {
                return PrintReliabilityReport(a, s, settings, d, data);
            });
        if (!written)
            return;
        // Pending events are handled first, so the window can repaint before the print or preview
        // window covers it.
        ui().processEvents();
        if (index == 0)
            printReport(document, this, windowTitle());
        else
            services_.viewing.previewDocument(document, this, windowTitle());
        ui().processEvents();
        return;
    }
    services_.viewing.showReportFontsOrLabels(index, 3);
}

void ReliabilityModelCoefficients::mnu_RunExternal_Click(int index) {
    // Indexes 0 and 4 go to the general menu command, 1 and 2 to this worksheet's own programs,
    // and other values do nothing.
    switch (index) {
        case 0:
        case 4:
            services_.navigation.runMenuCommand(index);
            break;
        case 1:
        case 2:
            ShowReliabilityProgram(services_.navigation, index, this);
            break;
        default:
            break;
    }
}

ReliabilityWorksheetParts ReliabilityModelCoefficients::partsOf(const StateGroups& groups) {
    Session& s = groups.session;
    // Designated initialisers have to follow the order in which the fields are declared, so a new
    // field must be placed here to match the struct.
    return {.records = groups.analysis.records,
            .templateParameter = s.TemplateParameter,
            .transferParameter = s.TransferParameter,
            .transferItem = s.TransferItem,
            .forSubject = s.ReliabilityModelForSubject,
            .forMeasuring = s.ReliabilityModelForMeasuring,
            .reliabilityPercent = s.ReliabilityModelPercent,
            .userEdited = s.UserEdited,
            .errorFlag = s.ErrorFlag,
            .analysisChanged = s.AnalysisChanged,
            .currentScreen = s.CurrentScreen,
            .callerScreen = s.CallerScreen,
            .reportKind = s.ReportKind,
            .boldFonts = groups.settings.BoldFontsOption != 0};
}

// Runs the worksheet modally for one side. The receivers are called from commonEnd, inside exec(),
// so the caller has its answer before this function returns and the local dialog is destroyed.
void ShowReliabilityModelWorksheet(const StateGroups& groups, const WorksheetServices& services,
                                   QWidget* opener, bool subject,
                                   ResultReceiver<ReliabilityModelResult> receiver,
                                   CancelReceiver cancelled) {
    Session& session = groups.session;
    // Exactly one of the two flags is set, and before the dialog is constructed, so the worksheet
    // starts on the requested side.
    session.ReliabilityModelForSubject = subject;
    session.ReliabilityModelForMeasuring = !subject;
    ReliabilityModelCoefficients worksheet(ReliabilityModelCoefficients::partsOf(groups), services,
                                           opener ? opener->window() : nullptr);
    worksheet.setResultReceiver(std::move(receiver));
    worksheet.setCancelReceiver(std::move(cancelled));
    worksheet.exec();
}
