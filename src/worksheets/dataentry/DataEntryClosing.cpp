// Closing the worksheet: OK stores the sample, Cancel puts the record back,
// and both report to the main screen and give the screen back.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <cmath>
#include <cstdlib>

#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/RunExternal.h"
#include "ui/EntryHelpers.h"
#include "ui/FrontWindows.h"
#include "worksheets/dataentry/DataEntryTemplate.h"

SampleCommitInputs DataEntryTemplate::commitInputs() const {
    SampleCommitInputs in;
    in.measurementUnits = MeasUnitsBox->currentText();
    in.deviationUnits = DevUnitsBox->currentText();
    in.deviationUnitsOption = CorrectionFactorOpt[1]->isChecked();
    in.correctionFactor = correctionFactor_;
    in.correctionFactorFormat = correctionFactorFormat_;
    in.envCorrection = envCorrection_;
    in.envCorrectionFormat = envCorrectionFormat_;
    in.useComputedEnvCorrection = chk_ComputedValue->isChecked();
    in.includeOffset = chk_IncludeOffset->isChecked();
    in.statisticsFormat = statisticsFormat_;
    in.displayDecimals = displayDecimals_;
    in.measurementDecimalShift = measurementShift_;
    in.lastOutlierAction = lastOutlierAction_;
    return in;
}

SampleWindowState DataEntryTemplate::windowState() const {
    SampleWindowState w;
    w.tStatisticEntered = form_.tStatisticEntered;
    const QByteArray precision = txt_DispPrecision->text().trimmed().toLatin1();
    w.displayPrecision =
        static_cast<int>(std::nearbyint(std::strtod(precision.constData(), nullptr)));
    w.deviationUnitsOption = CorrectionFactorOpt[1]->isChecked();
    w.columnCountText = NumberOfColumnsBox->text();
    w.overrideSample = form_.overrideSample;
    w.gridChanged = gridChanged_;
    w.confidence = form_.confidenceLevel * 100.0;
    return w;
}

QList<SampleRowText> DataEntryTemplate::committedRows() {
    return gridRows(LastFilledRow(SS, 1));
}

void DataEntryTemplate::commitPendingEntry() {
    // The entry being edited commits as if the focus left it.
    suppressEvents_ = true;
    if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        box && box->window() == this)
        entryLeft(box);
    ui().processEvents();
    suppressEvents_ = false;
}

void DataEntryTemplate::mnu_Exit_Click(int index) {
    if (closing_)
        return;
    commitPendingEntry();
    const int toldBefore = nonFiniteTold_;
    ComputeGridStatistics();
    syncForm();
    const QList<SampleRowText> rows = committedRows();
    if (index == 1) {
        closeRefused_ = false;
        if (WouldChangeRecord(analysis_, session_, p_, form_, commitInputs(), rows, afterLoad_,
                              windowState())) {
            switch (MsgBox(QStringLiteral("Do you want to retain changes?"),
                           MsgButtons::YesNoCancel, MsgIcon::Question,
                           QStringLiteral("Changes Made"))) {
                case MsgAnswer::Yes:
                    index = 0;
                    break;
                case MsgAnswer::No:
                    break;
                default:
                    closeRefused_ = true;
                    return;
            }
        }
    }
    if (index == 0 && !nonFiniteStatistic_.isEmpty()) {
        if (nonFiniteTold_ == toldBefore)
            tellNonFiniteStatistic();
        closeRefused_ = true;
        return;
    }
    if (index == 0) {
        CommitSample(analysis_, session_, p_, form_, commitInputs(), rows);
        const SampleWindowState w = windowState();
        // The subject's nominal borrowed from the measuring parameter stays.
        const bool borrowed = analysis_.SUParameter.NominalValue != snapshot_.nominal ||
                              analysis_.SUParameter.NominalUnits != snapshot_.units;
        if (borrowed || DetectResultChanges(analysis_, session_, afterLoad_, w) ||
            DetectOptionChanges(analysis_, afterLoad_, w))
            session_.AnalysisChanged = true;
        reportBack(true);
        return;
    }
    restoreSnapshot();
    session_.ErrorFlag = true;
    reportBack(false);
}

RandomSourceResult DataEntryTemplate::result() const {
    return SampleResultOf(p_, form_, analysis_.SUParameter.ToleranceUnitFactor);
}

void DataEntryTemplate::reportBack(bool accepted) {
    closing_ = true;
    session_.CurrentScreen = callingScreen_.isEmpty() ? Screen::MainScreen : callingScreen_;
    session_.ErrorFlag = false;
    if (QWidget* main = frontWindowOwner(); main && ownerCaption_)
        main->setWindowTitle(*ownerCaption_);
    if (accepted && receiver_)
        receiver_(result());
    UnloadRunExternal();
    session_.SkipNextActivate = true;
    close();
    session_.CurrentScreen = Screen::MainScreen;
    NavigatorComeBack(session_);
}

void DataEntryTemplate::closeEvent(QCloseEvent* event) {
    // The close box cancels as the Cancel command does; the window stays
    // when the user keeps it.
    if (!closing_) {
        mnu_Exit_Click(1);
        if (!closing_) {
            event->ignore();
            return;
        }
    }
    event->accept();
    QMainWindow::closeEvent(event);
}
