// The environmental factors worksheet's commands: the row buttons and the
// report back of the parameter worksheet, Delete Parameter, the change check,
// OK, Cancel and the close box, printing, the menus and the toolbar.
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <cmath>

#include "core/CombinedUncertainty.h"
#include "core/EnvironmentRows.h"
#include "core/UncertaintyTypes.h"
#include "model/EnvironmentParameters.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/UiServices.h"
#include "platform/ui/PrintPreview.h"
#include "reports/EnvironmentReport.h"
#include "reports/ParetoAnalysis.h"
#include "reports/ReportNotes.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuCommand.h"
#include "ui/EditMenuState.h"
#include "ui/FrontWindows.h"
#include "ui/HelpTopics.h"
#include "ui/RetainChangesPrompt.h"
#include "ui/RunExternal.h"
#include "ui/WorksheetMenus.h"
#include "ui/WorksheetServices.h"
#include "ui/WorksheetToolbar.h"
#include "worksheets/environment/AncillaryErrorWorksheet.h"
#include "worksheets/environment/ReportOutput.h"

using environment::kParameters;

namespace {

const QString kCaption = QStringLiteral("Environmental Factors Uncertainty Worksheet");

// The replacement is one function-local static shared by every worksheet instance. It is built on
// first use, so no start-up order matters, and it is returned by reference so that
// setParameterWorksheet can assign it in place.
std::function<void(AncillaryErrorWorksheet*, int)>& parameterWorksheet() {
    static std::function<void(AncillaryErrorWorksheet*, int)> w;
    return w;
}

// One parameter row as the change check and Cancel see it.
struct Row {
    QString readingUnits, units, comments, name;
    // sampleSize is filled from EnvParamDegFreedom, the record behind the DegFreedom column,
    // whichever way that column is displayed.
    double limit = 0, confidence = 0, coefficient = 0, uncertainty = 0, sampleSize = 0;
    QString limitFormat, confidenceFormat, coefficientFormat, uncertaintyFormat;
    bool recompute = false;
    int typeB = 0;
};

// r is the one-based parameter number used by the records, while cells count from zero: parameter
// 3 is shown in cell row 2. The result holds its own copies, so later edits of the records do not
// reach it.
Row rowOf(const EnvironmentFactors& environment, int r) {
    Row x;
    x.readingUnits = environment.EnvParamReadingUnits[r];
    x.units = environment.EnvParamUnits[r];
    x.comments = environment.EnvParamComments[r];
    x.name = environment.EnvParamName[r];
    x.limit = environment.EnvParamLimit[r];
    x.confidence = environment.EnvParamConfidence[r];
    x.coefficient = environment.EnvParamCoefficient[r];
    x.uncertainty = environment.EnvParamStdUncertainty[r];
    x.sampleSize = environment.EnvParamDegFreedom[r];
    x.limitFormat = environment.EnvParamLimitFormat[r];
    x.confidenceFormat = environment.EnvParamConfidenceFormat[r];
    x.coefficientFormat = environment.EnvParamCoefficientFormat[r];
    x.uncertaintyFormat = environment.EnvParamStdUncertaintyFormat[r];
    x.recompute = environment.EnvParamRecompute[r];
    x.typeB = environment.EnvTypeBFlag[r];
    return x;
}

// What a freed slot holds.
Row emptyRow() {
    // The numbers and switches keep the zero and false defaults of Row, and the texts stay empty;
    // only the formats need a value.
    Row x;
    x.limitFormat = x.coefficientFormat = x.uncertaintyFormat = QStringLiteral("#,##0.000");
    x.confidenceFormat = QStringLiteral("#,##0.00");
    return x;
}

// The difference is rounded at the twelfth decimal, so noise from recomputation does not count as
// an edit: 1e-13 scales to 0.1 and rounds to 0 (equal), 1e-12 scales to 1 (different). The
// tolerance is absolute, whatever the size of the values. A NaN on either side counts as
// different, because NaN != 0.0 is true.
bool differs(double a, double b) {
    return std::round((a - b) * 1e12) != 0.0;
}

}  // namespace

// Two views of the parameters are kept because they serve different ends: environment is what
// Cancel writes back, rows is only what the change check compares with. keepRowsInSnapshot moves
// the second on without touching the first.
struct AncillaryErrorWorksheet::Snapshot {
    // The parameters as the opening found them, before its combination
    // recomputed them: what Cancel puts back.
    EnvironmentFactors environment;
    // The main table's types as they were, which a report retypes.
    RowTexts componentTypes;
    // Kept beside componentTypes because AssignMainTableUncertaintyTypes works on both in
    // printReport; restoring one without the other would leave them out of step.
    double operatorDegreesOfFreedom;
    // The rows as the opening showed them, for the change check.
    std::array<Row, kParameters + 1> rows;
    double total;
    QString totalFormat;
    bool degFreedomOption;
    qint16 notesSelected;
    // Not simply the value at opening: parameterClosed raises it when a parameter worksheet closes
    // with the analysis marked as changed, and Cancel then leaves the mark standing.
    bool analysisChanged;
    double rowDegFreedom;
    // The parts are references into the live analysis and session, so the constructor copies the
    // values out. It has to run before anything recomputes the parameters, or Cancel would put
    // back recomputed values.
    explicit Snapshot(const AncillaryErrorWorksheetParts& parts)
        : environment(parts.environment),
          componentTypes(parts.componentTypes),
          operatorDegreesOfFreedom(parts.operatorDegreesOfFreedom),
          total(parts.environment.EnvTotalVariance),
          totalFormat(parts.environment.EnvTotalFormat),
          degFreedomOption(parts.degreesOfFreedomShown),
          notesSelected(parts.notesSelected),
          analysisChanged(parts.analysisChanged),
          rowDegFreedom(parts.rowDegreesOfFreedom) {
        // Slot 0 stays a default Row, so that rows is indexed by the same one-based number as the
        // records.
        for (int r = 1; r <= kParameters; ++r)
            rows[std::size_t(r)] = rowOf(parts.environment, r);
    }
};

// The destructor is defined here because Snapshot is only declared in the header; deleting it
// needs the complete type. The worksheet owns the snapshot, and deleting a null pointer does
// nothing.
AncillaryErrorWorksheet::~AncillaryErrorWorksheet() {
    delete snapshot_;
}

// The replacement holds for all instances and is looked up at each button click, so a change takes
// effect from the next click, even in a worksheet that is already open.
void AncillaryErrorWorksheet::setParameterWorksheet(
    std::function<void(AncillaryErrorWorksheet*, int)> worksheet) {
    parameterWorksheet() = std::move(worksheet);
}

void AncillaryErrorWorksheet::TakeWorksheetSnapshot() {
    // Freeing the earlier snapshot first lets this be called again without a leak.
    delete snapshot_;
    snapshot_ = new Snapshot(parts_);
}

// Makes the records as they stand now the baseline of the change check. Without this step, values
// that the combination recomputed would look like edits by the user. The parameters that Cancel
// restores are left alone.
void AncillaryErrorWorksheet::keepRowsInSnapshot() {
    if (!snapshot_)
        return;
    for (int r = 1; r <= kParameters; ++r)
        snapshot_->rows[std::size_t(r)] = rowOf(parts_.environment, r);
}

// n is the one-based number of the deleted parameter; a number outside 1 to kParameters changes
// nothing.
void AncillaryErrorWorksheet::ShiftSnapshotRows(int n) {
    if (!snapshot_ || n < 1 || n > kParameters)
        return;
    // Going upwards reads each row before it is overwritten. With n = 8 of ten, row 9 moves to 8
    // and row 10 to 9, and slot 10 is then emptied. With n = 10 the loop does not run and only the
    // last slot is emptied.
    for (int r = n; r < kParameters; ++r)
        snapshot_->rows[std::size_t(r)] = snapshot_->rows[std::size_t(r + 1)];
    snapshot_->rows[kParameters] = emptyRow();
    // A deletion is not taken back by Cancel: the parameters Cancel puts back
    // lose it too. The session's slots moved with the deletion itself.
    Session scratch;
    // A throwaway count: the live pair sample count was already handled by the deletion in
    // mnu_Delete_Click and must not be overwritten from the snapshot's parameters.
    qint16 pairs = 0;
    DeleteEnvironmentParameter(snapshot_->environment, environment::sessionSlotsOf(scratch), pairs,
                               n);
}

// Compares the records with the baseline rows, so an entry still being typed counts only after a
// commit; callers commit the focused cell first. Correlations are not compared here, and
// cmd_Cancel looks at CorrelationsEdited for them.
bool AncillaryErrorWorksheet::EnvironmentDataChanged() const {
    // Without a baseline the answer is "changed", so the user is asked instead of losing work
    // silently.
    if (!snapshot_)
        return true;
    for (int r = 1; r <= kParameters; ++r) {
        const Row& s = snapshot_->rows[std::size_t(r)];
        // The name is checked twice: the text on screen against the record, which catches a name
        // not yet stored, and further down the record against the baseline. The cell row is r - 1
        // because cells count from zero.
        if (cell(Name, r - 1)->text() != parts_.environment.EnvParamName[r] ||
            parts_.environment.EnvParamReadingUnits[r] != s.readingUnits ||
            parts_.environment.EnvParamUnits[r] != s.units ||
            differs(parts_.environment.EnvParamLimit[r], s.limit) ||
            differs(parts_.environment.EnvParamConfidence[r], s.confidence) ||
            differs(parts_.environment.EnvParamCoefficient[r], s.coefficient) ||
            differs(parts_.environment.EnvParamDegFreedom[r], s.sampleSize) ||
            differs(parts_.environment.EnvParamStdUncertainty[r], s.uncertainty) ||
            parts_.environment.EnvParamRecompute[r] != s.recompute ||
            parts_.environment.EnvParamComments[r] != s.comments ||
            parts_.environment.EnvParamName[r] != s.name)
            return true;
    }
    return false;
}

// The edits went straight into the shared analysis and session through the references in parts_,
// so cancelling means writing the old values back. Without a snapshot the function leaves
// everything as it is.
void AncillaryErrorWorksheet::restoreSnapshot() {
    if (!snapshot_)
        return;
    // The parameters, their correlations and the total as they were before
    // the opening, what the parameter worksheets stored since included.
    parts_.environment = snapshot_->environment;
    parts_.notesSelected = snapshot_->notesSelected;
    parts_.degreesOfFreedomShown = snapshot_->degFreedomOption;
    parts_.analysisChanged = snapshot_->analysisChanged;
    // Row 10's degrees of freedom as they were, whatever recomputed them since.
    parts_.rowDegreesOfFreedom = snapshot_->rowDegFreedom;
    // The flag described the edited correlations, which have just been replaced.
    parts_.totalInvalid = false;
    // A report since the opening typed the main table's rows from the edited
    // parameters; the types go back with the parameters.
    parts_.componentTypes = snapshot_->componentTypes;
    parts_.operatorDegreesOfFreedom = snapshot_->operatorDegreesOfFreedom;
}

// ---- row buttons and the parameter worksheet ----

void AncillaryErrorWorksheet::IDNumber_Click(int row) {
    // The entry in the focused cell has to be in the records before the parameter worksheet opens,
    // since the table is redrawn from the records when that worksheet closes and an uncommitted
    // entry would be lost.
    commitFocusedCell();
    // Cleared here so that the test after the worksheet has been opened sees only an error raised
    // by this opening.
    parts_.errorFlag = false;
    // Zero-based, and also the row that mnu_Delete_Click deletes.
    CurrentParameterRow = row;
    ui().setHourglass(true);
    if (parts_.parameterWorksheetOpen) {
        // An earlier opening did not complete: this click only clears it.
        parts_.errorFlag = false;
        parts_.parameterWorksheetOpen = false;
        ui().setHourglass(false);
        return;
    }
    ui().setHourglass(false);
    // Both ways take the one-based parameter number: the button of row 0 opens parameter 1. The
    // two callbacks given to the navigation service capture this, so they may run only while this
    // worksheet exists.
    if (parameterWorksheet())
        parameterWorksheet()(this, row + 1);
    else
        services_.navigation.editEnvironmentParameter(
            row + 1, this, [this](const EnvironmentParameterResult& r) { CmdFormControl_Click(r); },
            [this] { parameterCancelled(); });
    ui().setHourglass(false);
    // The corrections are summed only if no error was flagged. parameterCancelled clears the flag
    // itself, so a cancelled worksheet also passes this test.
    if (!parts_.errorFlag)
        environment::SumEnvironmentCorrections(parts_.environment);
    parts_.errorFlag = false;
    cell(Name, row)->setFocus();
}

void AncillaryErrorWorksheet::IDNumber_RightClick(int row, const QPoint& at) {
    const QPoint p = IDNumber[std::size_t(row)]->mapToGlobal(at);
    // The click position is in screen pixels but the comment window's position is kept in twips,
    // hence the factor. At 15 twips per pixel, a click at x = 200 stores 3000.
    parts_.commentLeft = p.x() * parts_.twipsPerPixelX;
    parts_.commentTop = p.y() * parts_.twipsPerPixelY;
    services_.tools.showCommentWindow({QStringLiteral("Environment"), row + 1}, this);
}

// The switch has to be cleared before parameterClosed, which redraws the rows and recombines them
// from the records. A result with a parameter number out of range changes no switch but still
// causes the redraw.
void AncillaryErrorWorksheet::CmdFormControl_Click(const EnvironmentParameterResult& result) {
    // The row follows the worksheet's limit from now on.
    if (result.parameter >= 1 && result.parameter <= kParameters)
        parts_.environment.EnvParamRecompute[result.parameter] = false;
    parameterClosed();
}

void AncillaryErrorWorksheet::parameterCancelled() {
    ui().processEvents();
    ui().setHourglass(false);
    parts_.errorFlag = false;
    // A typed standard uncertainty stays as it was.
    parameterClosed();
}

void AncillaryErrorWorksheet::parameterClosed() {
    // restoreSnapshot writes the snapshot's flag back, so a change marked by now is recorded there
    // too. Opened with the flag off and raised by the time a parameter worksheet closes, it stays
    // on after Cancel.
    if (parts_.analysisChanged && snapshot_)
        snapshot_->analysisChanged = true;
    FillParameterRows();
}

void AncillaryErrorWorksheet::mnu_Delete_Click() {
    // A negative row stands for no current row, and there is nothing to delete.
    if (CurrentParameterRow < 0)
        return;
    int n = CurrentParameterRow + 1;
    const MsgAnswer a = MsgBox(
        QStringLiteral("You have elected to permanently delete environment parameter ") +
            QString::number(n) + QStringLiteral(".\n") +
            QStringLiteral("This action cannot be reversed by the Undo or Cancel function.") +
            QStringLiteral("\n\nDo you want to do this?"),
        MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Delete Parameter"));
    if (a != MsgAnswer::Yes)
        return;
    // Records first, then the baseline, then the redraw. After parameter 3 is deleted, slot 3
    // holds the former parameter 4 in both the records and the baseline; without the shift the
    // change check would compare it with the deleted one and report rows nobody edited.
    DeleteEnvironmentParameter(parts_.environment, parts_.sessionSlots, parts_.pairSampleCount, n);
    ShiftSnapshotRows(CurrentParameterRow + 1);
    FillParameterRows();
}

// ---- OK, Cancel and closing ----

void AncillaryErrorWorksheet::cmd_OK() {
    // An entry that was refused stays in front of the user instead of closing.
    refused_ = false;
    // refused_ is reset just before this because it reports the last commit. If no cell has the
    // focus now, an old refusal would otherwise keep OK from working.
    commitFocusedCell();
    if (refused_)
        return;
    // The total and storedDegreesOfFreedom_ must include the entry committed above, as both are
    // handed to the receiver below.
    ComputeEnvironmentTotal();
    ui().processEvents();
    // This test comes before the one for an unedited table, so correlations that give a negative
    // variance block OK even when nothing was edited; the window then stays open and Cancel
    // remains available.
    if (parts_.totalInvalid) {
        MsgBox(QStringLiteral("The correlation coefficients of the environment parameters give a "
                              "negative combined variance.\n\nChange the correlations, or "
                              "cancel, before the result can be kept."),
               MsgButtons::OK, MsgIcon::Exclamation, kInvalidCorrelationTitle);
        return;
    }
    // opened_ holds the parameters after the opening's combination and the snapshot holds them
    // before it, so the comparison uses the first and the restore uses the second. The receiver is
    // not called on this path.
    if (snapshot_ && parts_.environment == opened_ && !CorrelationsEdited) {
        // Nothing edited: the parameters stay as the opening found them, not
        // as its combination recomputed them, and the main table's row stays.
        parts_.environment = snapshot_->environment;
        parts_.rowDegreesOfFreedom = snapshot_->rowDegFreedom;
        parts_.totalInvalid = false;
        // Entry 7 must exist before it is written, and a longer list must not be cut: a list of 3
        // grows to 8, a list of 12 stays at 12.
        parts_.processStepDone.resize(std::max<qsizetype>(parts_.processStepDone.size(), 8));
        parts_.processStepDone[7] = parts_.environment.EnvTotalVariance > 0.0 ? -1 : 0;
        UnloadRunExternal();
        closeWindow();
        return;
    }
    // The flag is only ever raised here; a change marked earlier by another window is not cleared
    // when this table is unchanged.
    if (EnvironmentDataChanged())
        parts_.analysisChanged = true;
    // The next correlation worksheet starts on the first pair.
    parts_.correlationPair = {1, 2};
    parts_.processStepDone.resize(std::max<qsizetype>(parts_.processStepDone.size(), 8));
    parts_.processStepDone[7] = parts_.environment.EnvTotalVariance > 0.0 ? -1 : 0;
    ui().processEvents();
    UnloadRunExternal();
    // The receiver may be empty, and calling an empty function would throw. The second number is
    // the effective degrees of freedom plus one, as storedDegreesOfFreedom_ keeps it.
    if (receiver_)
        receiver_(EnvironmentResult{FormCommand::Environment, parts_.environment.EnvTotalVariance,
                                    storedDegreesOfFreedom_});
    closeWindow();
}

void AncillaryErrorWorksheet::cmd_Cancel() {
    // Committing first makes an entry still being typed count as a change, so the user is asked
    // about it.
    commitFocusedCell();
    // Edited correlations are asked about first and with their own question, because
    // EnvironmentDataChanged does not compare them. No leaves the window open; Yes goes on to the
    // restore.
    if (CorrelationsEdited) {
        if (MsgBox(QStringLiteral("Cancelling will not undo correlation or parameter Tolerance ") +
                       QStringLiteral("Worksheet changes.  Do you want to cancel anyway?"),
                   MsgButtons::YesNo, MsgIcon::Question,
                   QStringLiteral("Cancel Changes")) != MsgAnswer::Yes)
            return;
    } else if (EnvironmentDataChanged()) {
        switch (
            AskRetainChanges(QStringLiteral("Changes have been made.  Do you want to retain them?"),
                             QStringLiteral("Cancel Changes?"))) {
            case RetainAnswer::Keep:
                // Keeping goes through the whole of OK, so a refused entry or an invalid total
                // still leaves the window open.
                cmd_OK();
                return;
            case RetainAnswer::Stay:
                return;
            // Leaves the switch and goes on to the restore below, as does a table without changes.
            case RetainAnswer::Drop:
                break;
        }
    }
    restoreSnapshot();
    UnloadRunExternal();
    closeWindow();
}

void AncillaryErrorWorksheet::closeWindow() {
    // Set before done(), so that a close event or an Escape arriving meanwhile ends quietly
    // instead of asking about changes again.
    closing_ = true;
    endedByCommand_ = true;
    ui().processEvents();
    parts_.currentScreen = Screen::MainScreen;
    // OK and Cancel both end with Accepted, so the dialog code does not tell them apart. What
    // differs is whether the receiver was called, and endedByCommand_ separates both from the
    // plain close box.
    done(QDialog::Accepted);
}

void AncillaryErrorWorksheet::closeEvent(QCloseEvent* event) {
    if (closing_) {
        event->accept();
        return;
    }
    // The event is refused at the start, so the window stays open unless one of the branches below
    // ends it through done(). Answering Cancel to the question therefore needs no code.
    event->ignore();
    commitFocusedCell();
    // endedByCommand_ stays false on this path, which is how ShowAncillaryErrorWorksheet knows not
    // to bring the navigator back.
    if (!EnvironmentDataChanged()) {
        closing_ = true;
        UnloadRunExternal();
        done(QDialog::Rejected);
        return;
    }
    const MsgAnswer a = MsgBox(
        QStringLiteral("The environmental factors data have changed.  Do you want to keep the "
                       "changes?"),
        MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Keep Changes"));
    // Both answers run the ordinary commands with their own checks. OK may still keep the window
    // open, and Cancel asks its own question before it drops anything.
    if (a == MsgAnswer::Yes)
        cmd_OK();
    else if (a == MsgAnswer::No)
        cmd_Cancel();
}

void AncillaryErrorWorksheet::reject() {
    // Escape asks as the close box does.
    if (!closing_)
        close();
}

// ---- printing ----

void AncillaryErrorWorksheet::printReport(bool preview) {
    // The report is built from the records, so the entry in the focused cell has to be stored
    // first.
    commitFocusedCell();
    // The report's summary reads row 10's degrees of freedom beside the total
    // of the rows as edited: both are of the same rows (Cancel puts the row's
    // back).
    parts_.rowDegreesOfFreedom = storedDegreesOfFreedom_;
    // The types are assigned even if the next test finds nothing to print; the snapshot holds the
    // earlier ones for Cancel.
    AssignMainTableUncertaintyTypes(parts_.typeSources, parts_.componentTypes,
                                    parts_.operatorDegreesOfFreedom);
    if (environment::nothingToPrint(parts_.environment)) {
        MsgBox(QStringLiteral("Insufficient environmental error sources data."), MsgButtons::OK,
               MsgIcon::Information,
               preview ? QStringLiteral("Nothing to View") : QStringLiteral("Nothing to Print"));
        return;
    }
    // Set only once there is something to print, so a refused request leaves the kind of an
    // earlier report in place.
    parts_.reportKind = QStringLiteral("Environment");
    // The worksheet holds only its own parts of the analysis, while the report needs the whole of
    // it with the session and settings. buildReport supplies them to the inner function, which
    // uses nothing of the worksheet.
    const auto build = [this](ReportDocument& doc) {
        return services_.reports.buildReport(
            doc, [](Analysis& a, Session& s, Settings& t, ReportDocument& d) {
                return PrintEnvironmentReport(a, s, t, d);
            });
    };
    PreviewOrPrintReport(services_.viewing, this, kCaption, preview, build);
}

void AncillaryErrorWorksheet::mnu_Output_Action_Click(int index) {
    // Index 0 prints and index 1 previews, so the comparison itself is the preview argument.
    if (index == 0 || index == 1)
        printReport(index == 1);
    else if (index == 2)
        parts_.notesSelected = mnu_Output_Action[2]->isChecked() ? -1 : 0;
}

void AncillaryErrorWorksheet::mnu_ReportOptions_Click(int index) {
    // True means that the call dealt with the chosen entry itself; otherwise the entry is left to
    // the options dialog.
    if (services_.viewing.showReportFontsOrLabels(index, 1))
        return;
    // The options dialog then offers the environment report's options.
    services_.navigation.showOptions(Screen::AncillaryErrorWorksheet, 20);
}

// ---- Edit, Run and the other commands ----

void AncillaryErrorWorksheet::mnu_Edit_Click(int index) {
    EditMenuCommand(QApplication::focusWidget(), index);
}

void AncillaryErrorWorksheet::mnu_Edit_Undo_Click() {
    undoLastEdit(QApplication::focusWidget());
    ui().processEvents();
}

void AncillaryErrorWorksheet::mnu_Run_Action_Click(int index) {
    services_.navigation.runMenuCommand(index);
}

void AncillaryErrorWorksheet::mnu_Click(int index) {
    commitFocusedCell();
    if (index == 0) {
        // The caller's screen name is parked in callerScreen while the plot is up, with this
        // worksheet as the current screen, and is put back afterwards.
        parts_.callerScreen = parts_.currentScreen;
        parts_.currentScreen = Screen::AncillaryErrorWorksheet;
        services_.bias.showParetoPlot(kParetoMainSlot, this);
        parts_.currentScreen = parts_.callerScreen;
    } else if (index == 1) {
        services_.tools.editNotes(QStringLiteral("EnvironmentWorksheet"), this);
        // The notes may have been written or emptied in the editor, so the Include Notes entry and
        // the starred caption are set again from the text. Both captions keep N as the access key.
        const bool notes = NotesHaveText(parts_.notes);
        mnu_Output_Action[2]->setEnabled(notes);
        mnu[1]->setText(notes ? QStringLiteral("* &Notes *") : QStringLiteral("&Notes"));
    } else if (index == 2) {
        ShowHelpTopic(148);
    }
}

void AncillaryErrorWorksheet::tb_ButtonClick(const QString& key) {
    toolbarCommands_.run(key);
}

void AncillaryErrorWorksheet::buildToolbar() {
    // The buttons call the same handlers as the menu entries, so both ways behave alike. The order
    // of the table is the order of the buttons, and entries with a null key carry no command. The
    // table stays in a member because tb_ButtonClick later looks commands up by key.
    toolbarCommands_ = ToolbarCommands(
        {{"OK", "OK", [this] { cmd_OK(); }},
         {"cancel", "Cancel", [this] { cmd_Cancel(); }},
         {nullptr, nullptr, {}},
         {"print", "Print Report", [this] { mnu_Output_Action_Click(0); }},
         {"preview", "Preview Report", [this] { mnu_Output_Action_Click(1); }},
         {nullptr, nullptr, {}},
         {"undo", "Undo", [this] { mnu_Edit_Undo_Click(); }},
         {"cutBlue", "Cut", [this] { mnu_Edit_Click(0); }},
         {"copyBlue", "Copy", [this] { mnu_Edit_Click(1); }},
         {"pasteBlue", "Paste", [this] { mnu_Edit_Click(2); }},
         {"deleteRed", "Delete", [this] { mnu_Edit_Click(3); }},
         {"deleteRow", "Delete Parameter", [this] { mnu_Delete_Click(); }},
         {nullptr, nullptr, {}},
         {"run", "Run External Application", [this] { mnu_Run_Action_Click(0); }},
         {"spreadsheet", "Run Spreadsheet", [this] { mnu_Run_Action_Click(1); }},
         {"calculator", "Run Calculator", [this] { mnu_Run_Action_Click(2); }},
         {nullptr, nullptr, {}},
         {"sampleSize", "Show Sample Size", [this] { mnu_Options_DegFreedom_Click(0); }},
         {"degreesFreedom", "Show Degrees of Freedom", [this] { mnu_Options_DegFreedom_Click(1); }},
         {nullptr, nullptr, {}},
         {"help", "Help", [this] { mnu_Click(2); }}});
    toolbarCommands_.build(tb);
}

void AncillaryErrorWorksheet::buildMenus() {
    // item adds an entry to a drop-down menu, while command adds one directly to the menu bar,
    // where it runs at once without opening a list.
    const auto item = [this](QMenu* m, const QString& name, const QString& text,
                             std::function<void()> run) {
        return addMenuCommand(m, name, text, this, std::move(run));
    };
    const auto command = [this](const QString& name, const QString& text,
                                std::function<void()> run) {
        return addMenuCommand(menuBar, name, text, this, std::move(run));
    };
    mnu_Exit[0] =
        command(QStringLiteral("mnu_Exit(0)"), QStringLiteral("&OK"), [this] { cmd_OK(); });
    mnu_Exit[1] =
        command(QStringLiteral("mnu_Exit(1)"), QStringLiteral("&Cancel"), [this] { cmd_Cancel(); });

    QMenu* output = menuBar->addMenu(QStringLiteral("&Print"));
    output->setObjectName(QStringLiteral("mnu_Output"));
    const char* const outputs[] = {"&Print", "Pre&view", "&Include Notes"};
    // The position in the list becomes the index passed to the handler, so the texts may not be
    // reordered without changing mnu_Output_Action_Click. i is captured by value because the
    // command runs long after the loop has ended.
    for (int i = 0; i < 3; ++i)
        mnu_Output_Action[std::size_t(i)] =
            item(output, QStringLiteral("mnu_Output_Action(%1)").arg(i),
                 QString::fromLatin1(outputs[i]), [this, i] { mnu_Output_Action_Click(i); });
    mnu_Output_Action[2]->setCheckable(true);
    output->addSeparator();
    const char* const options[] = {"Report &Elements", "&Fonts", "&Nomenclature"};
    for (int i = 0; i < 3; ++i)
        mnu_ReportOptions[std::size_t(i)] =
            item(output, QStringLiteral("mnu_ReportOptions(%1)").arg(i),
                 QString::fromLatin1(options[i]), [this, i] { mnu_ReportOptions_Click(i); });

    QMenu* edit = menuBar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("mnu_Edit"));
    mnu_Edit_Undo = item(edit, QStringLiteral("mnu_Edit_Undo"), QStringLiteral("&Undo"),
                         [this] { mnu_Edit_Undo_Click(); });
    edit->addSeparator();
    const char* const edits[] = {"Cu&t\tCtrl+X", "&Copy\tCtrl+C", "&Paste\tCtrl+V", "&Delete\tDel"};
    for (int i = 0; i < 4; ++i)
        mnu_Edit_Action[std::size_t(i)] =
            item(edit, QStringLiteral("mnu_Edit_Action(%1)").arg(i), QString::fromLatin1(edits[i]),
                 [this, i] { mnu_Edit_Click(i); });
    edit->addSeparator();
    mnu_Delete = item(edit, QStringLiteral("mnu_Delete"), QStringLiteral("De&lete Parameter"),
                      [this] { mnu_Delete_Click(); });
    mnu_Delete->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    // Adding the action to the dialog as well ties its shortcut to the window and not only to the
    // menu.
    addAction(mnu_Delete);
    // What can be cut, pasted or undone depends on the widget that has the focus, so the entries
    // are set each time the menu is about to open.
    connect(edit, &QMenu::aboutToShow, this, [this] {
        QWidget* f = QApplication::focusWidget();
        const EditMenuState s = editMenuStateFor(f);
        mnu_Edit_Action[0]->setEnabled(s.cut);
        mnu_Edit_Action[1]->setEnabled(s.copy);
        mnu_Edit_Action[2]->setEnabled(s.paste);
        mnu_Edit_Action[3]->setEnabled(s.del);
        mnu_Edit_Undo->setEnabled(s.undo);
        // Only a focused line edit decides this: a blank cell turns Delete Parameter off, a filled
        // one turns it on. With the focus elsewhere the entry keeps its last state.
        if (auto* box = qobject_cast<QLineEdit*>(f))
            mnu_Delete->setEnabled(!box->text().trimmed().isEmpty());
    });

    addRunMenu(
        menuBar, {.menu = QStringLiteral("mnu_Run"), .item = QStringLiteral("mnu_Run_Action(%1)")},
        this, [this](int i) { mnu_Run_Action_Click(i); }, mnu_Run_Action);

    // Alt+O is OK here as in every worksheet.
    QMenu* opts = menuBar->addMenu(QStringLiteral("Op&tions"));
    opts->setObjectName(QStringLiteral("mnu_Options"));
    const char* const dofs[] = {"Display &Sample Sizes", "Display &Degrees of Freedom"};
    for (int i = 0; i < 2; ++i) {
        mnu_Options_DegFreedom[std::size_t(i)] =
            item(opts, QStringLiteral("mnu_Options_DegFreedom(%1)").arg(i),
                 QString::fromLatin1(dofs[i]), [this, i] { mnu_Options_DegFreedom_Click(i); });
        mnu_Options_DegFreedom[std::size_t(i)]->setCheckable(true);
    }

    mnu_DegFreedom = command(QStringLiteral("mnu_DegFreedom"), QStringLiteral("Deg &Freedom"),
                             [this] { mnu_DegFreedom_Click(); });
    mnu_Correlations = command(QStringLiteral("mnu_Correlations"), QStringLiteral("Corre&lations"),
                               [this] { mnu_Correlations_Click(); });
    // Alt+D is the degrees of freedom; the diagram takes the letter it has
    // on the main screen.
    const char* const others[] = {"P&areto Diagram", "&Notes", "&Help"};
    // The order fixes the indices that mnu_Click tests: 0 for the diagram, 1 for the notes, 2 for
    // the help, which the toolbar's help button also uses.
    for (int i = 0; i < 3; ++i)
        mnu[std::size_t(i)] = command(QStringLiteral("mnu(%1)").arg(i),
                                      QString::fromLatin1(others[i]), [this, i] { mnu_Click(i); });
}

void ShowAncillaryErrorWorksheet(const StateGroups& groups, const WorksheetServices& services,
                                 QWidget* parent, ResultReceiver<EnvironmentResult> receiver) {
    // Kept outside the block so that the answer outlives the worksheet, which is destroyed,
    // snapshot included, before the navigator comes back.
    bool ended = false;
    {
        AncillaryErrorWorksheet w(AncillaryErrorWorksheet::partsOf(groups), services, parent,
                                  std::move(receiver));
        ui().setHourglass(false);
        w.exec();
        ended = w.endedByCommand();
    }
    // closeWindow sets this for OK and Cancel, but the close box without changes does not pass
    // through it, so it is set here for every ending.
    groups.session.CurrentScreen = Screen::MainScreen;
    // OK and Cancel bring the navigator back; the bare close box does not.
    if (ended)
        NavigatorComeBack(groups.session);
}

AncillaryErrorWorksheetParts AncillaryErrorWorksheet::partsOf(const StateGroups& groups) {
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    // Most members are references into the analysis and session, so both must outlive the
    // worksheet, and edits land in them directly. Row 10 of the main table is rows[9], counted
    // from zero. The initializers must keep the order in which the struct declares its members, or
    // the code does not compile.
    return {.environment = a.environment,
            .sessionSlots = environment::sessionSlotsOf(s),
            .rowDegreesOfFreedom = a.mainTable.rows[9].ErrorSourceDegFreedom,
            .subjectUnits = a.records.SUParameter.OffsetUnits,
            .notes = a.notes.EnvironmentNotes,
            .typeSources = mainTableTypeSourcesOf(a),
            .componentTypes = s.ComponentUncertaintyType,
            .operatorDegreesOfFreedom = s.OperatorDegreesOfFreedom,
            .degreesOfFreedomShown = s.AncillaryDegFreedomOption,
            .notesSelected = s.ReportNotesSelected[11],
            .parameterWorksheetOpen = s.EnvWorksheetOpen,
            .totalInvalid = s.EnvTotalInvalid,
            .pairSampleCount = s.EnvironmentPairSampleCount,
            .correlationPair = s.CorrelationPairIndex,
            .correlationFirstSource = s.CorrelationFirstSource,
            .correlationSecondSource = s.CorrelationSecondSource,
            .commentLeft = s.CommentFormLeft,
            .commentTop = s.CommentFormTop,
            .twipsPerPixelX = s.TwipsPerPixelX,
            .twipsPerPixelY = s.TwipsPerPixelY,
            .calculatorDeltaConfidence = s.DofCalcDeltaConfidence,
            .calculatorDeltaLimits = s.DofCalcDeltaLimits,
            .processStepDone = s.ProcessStepDone,
            .analysisChanged = s.AnalysisChanged,
            .userEdited = s.UserEdited,
            .errorFlag = s.ErrorFlag,
            .currentScreen = s.CurrentScreen,
            .callerScreen = s.CallerScreen,
            .reportKind = s.ReportKind};
}
