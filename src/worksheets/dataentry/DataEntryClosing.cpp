// Closing the worksheet: OK stores the sample, Cancel puts the record back,
// and both report to the main screen and give the screen back.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EntryHelpers.h"
#include "ui/FrontWindows.h"
#include "ui/RetainChangesPrompt.h"
#include "ui/RunExternal.h"
#include "worksheets/dataentry/ComputedStatisticsPanel.h"
#include <QKeyEvent>

#include "worksheets/dataentry/DataEntryTemplate.h"
#include "worksheets/dataentry/SampleCorrectionsPanel.h"
#include "worksheets/dataentry/SampleHistogramPanel.h"

// Gathers the choices held by the panels and the grid data rather than by form_. The result serves
// both for storing and for the comparison with loadedInputs_, so a field left unfilled here would
// be neither stored nor noticed as changed.
SampleCommitInputs DataEntryTemplate::commitInputs() const {
    SampleCommitInputs in;
    in.measurementUnits = data_->measurementUnits();
    in.deviationUnits = data_->deviationUnits();
    in.deviationUnitsOption = corrections_->deviationUnits();
    in.correctionFactor = corrections_->correctionFactor();
    in.correctionFactorFormat = corrections_->correctionFactorFormat();
    in.envCorrection = corrections_->envCorrection();
    in.envCorrectionFormat = corrections_->envCorrectionFormat();
    in.useComputedEnvCorrection = corrections_->useComputedEnvCorrection();
    in.includeOffset = corrections_->includeOffset();
    in.statisticsFormat = stats_->statisticsFormat();
    in.displayDecimals = stats_->displayDecimals();
    in.measurementDecimalShift = data_->measurementDecimalShift();
    in.lastOutlierAction = lastOutlierAction_;
    return in;
}

SampleWindowState DataEntryTemplate::windowState() const {
    SampleWindowState w;
    w.tStatisticEntered = form_.tStatisticEntered;
    w.displayPrecision = stats_->typedDisplayPrecision();
    w.deviationUnitsOption = corrections_->deviationUnits();
    w.columnCountText = histogram_->columnCountText();
    w.overrideSample = form_.overrideSample;
    w.gridChanged = gridChanged_;
    // The window state holds percent and the form a fraction: 0.95 becomes 95.
    w.confidence = form_.confidenceLevel * 100.0;
    return w;
}

// Compares the present state with the one kept from loading, so an entry that was changed and then
// put back counts as nothing entered. For the same reason gridChanged is not consulted, although
// windowState carries it. Rows added or removed also count, since std::equal with both ends given
// fails on different lengths.
bool DataEntryTemplate::anythingEntered(const QList<SampleRowText>& rows) const {
    const auto sameRow = [](const SampleRowText& a, const SampleRowText& b) {
        return a.measured == b.measured && a.deviation == b.deviation &&
               a.stdDeviation == b.stdDeviation && a.count == b.count && a.excluded == b.excluded;
    };
    const SampleWindowState w = windowState();
    const SampleWindowState& l = loadedWindow_;
    return !(form_ == loadedForm_) || !(commitInputs() == loadedInputs_) ||
           w.tStatisticEntered != l.tStatisticEntered || w.displayPrecision != l.displayPrecision ||
           w.deviationUnitsOption != l.deviationUnitsOption ||
           w.columnCountText != l.columnCountText || w.overrideSample != l.overrideSample ||
           w.confidence != l.confidence ||
           !std::equal(rows.begin(), rows.end(), loadedRows_.begin(), loadedRows_.end(), sameRow);
}

QList<SampleRowText> DataEntryTemplate::committedRows() {
    return data_->gridRows(LastFilledRow(SS, 1));
}

void DataEntryTemplate::commitPendingEntry() {
    // The entry being edited commits as if the focus left it.
    suppressEvents_ = true;
    // The focus may be in another window of the application, whose boxes are not this worksheet's
    // to commit.
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        box && box->window() == this && !loading_) {
        stats_->commitEntry(box);
        histogram_->commitEntry(box);
    }
    // Events queued by the commit run while the suppression still holds; clearing the flag first
    // would let them through as ordinary ones.
    ui().processEvents();
    suppressEvents_ = false;
}

// Index 0 stores and index 1 cancels. Every path that ends the worksheet goes through reportBack,
// which sets closing_; the paths that keep the window open return with closeRefused_ set and
// closing_ still false.
void DataEntryTemplate::mnu_Exit_Click(int index) {
    if (closing_)
        return;
    // The order matters: the entry being edited must reach the form before the statistics are
    // computed, and the form must be complete before it is compared or stored.
    commitPendingEntry();
    // Taken before the statistics are computed, so that a message shown during that computation
    // can be recognized below.
    const int toldBefore = nonFiniteTold_;
    ComputeGridStatistics();
    stats_->syncForm();
    const QList<SampleRowText> rows = committedRows();
    if (index == 1) {
        closeRefused_ = false;
        // Only what the user entered is asked about: a stored record that its
        // own sample would give otherwise is no change of the user's.
        if (anythingEntered(rows) && WouldChangeRecord(parts_.record, p_, form_, commitInputs(),
                                                       rows, afterLoad_, windowState())) {
            switch (AskRetainChanges(QStringLiteral("Do you want to retain changes?"))) {
                // Keep turns the cancel into an OK, which must still pass the checks below. Drop
                // goes on to the restore at the end.
                case RetainAnswer::Keep:
                    index = 0;
                    break;
                case RetainAnswer::Drop:
                    break;
                case RetainAnswer::Stay:
                    closeRefused_ = true;
                    return;
            }
        }
    }
    // Nothing entered over a stored result: the record stays as the opening
    // found it, without the recomputed and reformatted values a store would
    // write. A sample without a result yet takes the one it shows.
    const bool resultStored = atOpening_.stdUncertainty[p_] != 0.0 ||
                              atOpening_.distributionUncertainty[p_] != 0.0;
    if (index == 0 && resultStored && !anythingEntered(rows)) {
        restoreSnapshot();
        reportBack(false);
        return;
    }
    // Only storing is refused: a cancel still gets out of a sample whose statistics are not
    // finite.
    if (index == 0 && !nonFiniteStatistic_.isEmpty()) {
        // An unchanged count means the user has not yet been told during this command; otherwise a
        // second message would repeat the first.
        if (nonFiniteTold_ == toldBefore)
            tellNonFiniteStatistic();
        closeRefused_ = true;
        return;
    }
    if (index == 0) {
        // The record must be written before the detection below, which compares it with its state
        // after loading.
        CommitSample(parts_.record, p_, form_, commitInputs(), rows);
        const SampleWindowState w = windowState();
        // The subject's nominal borrowed from the measuring parameter stays.
        const bool borrowed = parts_.records.SUParameter.NominalValue != snapshot_.nominal ||
                              parts_.records.SUParameter.NominalUnits != snapshot_.units;
        // The flag is only raised here and not cleared, so a change noted earlier survives an OK
        // that changes nothing.
        if (borrowed || DetectResultChanges(parts_.record, afterLoad_, w) ||
            DetectOptionChanges(parts_.record.samples, afterLoad_, w))
            parts_.analysisChanged = true;
        reportBack(true);
        return;
    }
    // Reached by a cancel with nothing to ask about and by the answer Drop.
    restoreSnapshot();
    parts_.record.errorFlag = true;
    reportBack(false);
}

RandomSourceResult DataEntryTemplate::result() const {
    return SampleResultOf(p_, form_, parts_.records.SUParameter.ToleranceUnitFactor);
}

// Ends the worksheet for both outcomes; the receiver gets a result only when the sample was
// accepted.
void DataEntryTemplate::reportBack(bool accepted) {
    // Must come before close(): closeEvent would otherwise take the closing for a new cancel and
    // run the exit command again.
    closing_ = true;
    parts_.currentScreen = callingScreen_.isEmpty() ? Screen::MainScreen : callingScreen_;
    parts_.record.errorFlag = false;
    if (QWidget* main = frontWindowOwner(); main && ownerCaption_)
        main->setWindowTitle(*ownerCaption_);
    // Called while the form still stands, since result() is built from it.
    if (accepted && receiver_)
        receiver_(result());
    UnloadRunExternal();
    parts_.skipNextActivate = true;
    close();
    services_.navigation.backToMainScreen();
}

void DataEntryTemplate::keyPressEvent(QKeyEvent* event) {
    // Qt passes the key on to the window only when the focused widget has not accepted it, so a
    // box that uses Escape itself does not cancel the worksheet.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        mnu_Exit_Click(1);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void DataEntryTemplate::closeEvent(QCloseEvent* event) {
    // The close box cancels as the Cancel command does; the window stays
    // when the user keeps it.
    if (!closing_) {
        mnu_Exit_Click(1);
        // Still false when the user chose to stay, or chose to keep changes whose statistics are
        // not finite. The event must then be ignored, because Qt closes the window on an accepted
        // one.
        if (!closing_) {
            event->ignore();
            return;
        }
    }
    event->accept();
    QMainWindow::closeEvent(event);
}
