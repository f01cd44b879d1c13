// The worksheet's hand-over between its groups: the statistics and the
// corrections shown from the form, and the questions before a typed entry
// gives up the grid's sample.
#include "model/analysis/Analysis.h"
#include "platform/UiServices.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EntryHelpers.h"
#include "worksheets/dataentry/ComputedStatisticsPanel.h"
#include "worksheets/dataentry/DataEntryTemplate.h"
#include "worksheets/dataentry/SampleCorrectionsPanel.h"
#include "worksheets/dataentry/SampleHistogramPanel.h"

namespace {

// The parameter whose sample the worksheet holds, as its messages name it.
QString parameterWord(int p) {
    return p == kMeasuringSample ? QStringLiteral("measuring") : QStringLiteral("subject");
}

}  // namespace

// Takes the form's values in first, then shows the corrections and last the statistics texts, so
// both are shown from the same synchronised form.
void DataEntryTemplate::ShowConfidenceLimits() {
    stats_->syncForm();
    data_->mendZeroRatios();
    // Both must be zero: a typed deviation without any values, or values without spread, keeps its
    // statistics.
    if (form_.stats.stdDeviation == 0.0 && form_.stats.valueCount == 0)
        ClearSampleStatistics();

    // The corrections; the stored values keep their precision whatever is shown.
    corrections_->showValues();

    parts_.userEdited = false;
    PanelUnits units;
    units.measurementRatio = data_->measurementUnitsRatio();
    units.deviationRatio = data_->deviationUnitsRatio();
    units.measurementUnits = parts_.record.samples.DataEntryMeasurementUnits[p_];
    units.deviationUnits = parts_.record.samples.DataEntryDeviationUnits[p_];
    QString confidenceFormat =
        parts_.record.mainTable.rows[randomErrorSourceIndex(p_)].ErrorSourceConfidenceFormat;
    // A row without a format of its own falls back to grouped thousands and two decimals, as in
    // 1,234.50.
    if (confidenceFormat.isEmpty())
        confidenceFormat = QStringLiteral("#,##0.00");
    stats_->showTexts(statisticsPanelTexts(form_, units, stats_->displayDecimals(),
                                           stats_->statisticsFormat(), confidenceFormat),
                      form_.type == SampleType::Mixed);
}

bool DataEntryTemplate::gridHoldsSample() {
    return LastFilledRow(SS, 1) > 0;
}

// ---- questions before a typed entry replaces the grid's sample ----

void DataEntryTemplate::ConfirmSampleOverride() {
    // The answer travels in record.errorFlag: false lets the caller go on, true tells it to stop.
    // While loading no question is asked and the flag stays as the caller set it.
    if (loading_)
        return;
    parts_.record.errorFlag = false;
    const QString w = parameterWord(p_);
    const QString crlf = QStringLiteral("\r\n");
    const QString text =
        QStringLiteral("WARNING - This action may delete your sample!") + crlf + crlf +
        QStringLiteral("Clicking the YES button will delete the ") + w +
        QStringLiteral(" parameter sample data ") +
        QStringLiteral(
            "and activate the Degrees of Freedom Calculator.  The Calculator allows "
            "you to ") +
        QStringLiteral(
            "develop a Type B estimate of the random uncertainty without a data "
            "sample.") +
        crlf + crlf +
        QStringLiteral(
            "Clicking the NO button will check the 'Override Sample Size and "
            "Uncertainty' box at the bottom ") +
        QStringLiteral(
            "right of the screen.  This will allow you to enter a Sample Size and a "
            "Standard Uncertainty ") +
        QStringLiteral("without deleting your sample.") + crlf + crlf +
        QStringLiteral(
            "Clicking the CANCEL button will cancel the operation and return you to "
            "the ") +
        w + QStringLiteral("  Data Entry ") +
        QStringLiteral("Worksheet with no change in your data.");
    switch (MsgBox(text, MsgButtons::YesNoCancel, MsgIcon::Exclamation,
                   QStringLiteral("Manual Data Override"))) {
        case MsgAnswer::Yes: {
            // The four columns may be filled to different depths, so the deepest one counts: 12
            // rows in column 1 and 15 in column 3 clear 15 rows.
            int m = 0;
            for (int c = 1; c <= 4; ++c)
                m = std::max(m, LastFilledRow(SS, c));
            clearSampleRows(m);
            break;
        }
        case MsgAnswer::No:
            // The sample stays, so the caller has to stop although an answer other than Cancel was
            // given; the override box takes over from here.
            parts_.record.errorFlag = true;
            stats_->checkOverride();
            break;
        // Cancel, or any answer besides Yes and No, changes nothing but the flag.
        default:
            parts_.record.errorFlag = true;
            break;
    }
}

void DataEntryTemplate::ConfirmMeanOverride() {
    if (loading_)
        return;
    // Same agreement as in ConfirmSampleOverride: the flag is lowered before the question and
    // raised again unless the answer is Yes.
    parts_.record.errorFlag = false;
    const QString text = QStringLiteral(
                             "To enter a sample mean or mean deviation, you must first "
                             "delete the ") +
                         parameterWord(p_) +
                         QStringLiteral(" parameter sample data.  Do you want to do this?");
    if (MsgBox(text, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Manual Data Override"),
               1) != MsgAnswer::Yes) {
        parts_.record.errorFlag = true;
        return;
    }
    clearSampleRows(LastFilledRow(SS, 1));
}

void DataEntryTemplate::clearSampleRows(int last) {
    // The edit mark is lowered while the cells are emptied and pending events run, then restored,
    // so clearing neither counts as a user's edit nor loses an earlier one.
    const bool edited = parts_.userEdited;
    parts_.userEdited = false;
    // With no filled row there is no range to clear, but the statistics below are still reset.
    if (last > 0)
        SS->ClearRange(1, 1, 4, last, true);
    gridChanged_ = true;
    ui().processEvents();
    ClearSampleStatistics();
    parts_.userEdited = edited;
}

void DataEntryTemplate::ClearSampleStatistics() {
    GridStatistics& s = form_.stats;
    // The value count itself is not reset here, only shown again; mean, mean deviation and
    // standard deviation go to zero.
    stats_->showSampleSize(s.valueCount);
    s.sampleMean = s.meanDeviation = s.stdDeviation = 0.0;
    form_.meanTyped = false;
    // A t statistic the user entered outlives the sample; a computed one does not.
    if (!form_.tStatisticEntered)
        s.tStatistic = 0.0;
    histogram_->clearColumnCount();
}

// ---- the degrees-of-freedom estimator ----

void DataEntryTemplate::mnu_SampleSize_Click() {
    pnl_SamplingOptions->setEnabled(false);
    // Taken before the question, because a Yes runs ClearSampleStatistics and zeroes the values
    // that the estimate is to start from.
    const ComputedStatisticsPanel::KeptSummary kept = stats_->keptSummary();
    // Lowered here because the question below may be skipped, for an empty grid or a Mixed sample,
    // and an old true would then read as a refusal.
    parts_.record.errorFlag = false;
    if (gridHoldsSample() && form_.type != SampleType::Mixed)
        ConfirmSampleOverride();
    if (parts_.record.errorFlag) {
        // This early exit has to enable the panel again itself, and it lowers the flag so that the
        // refusal does not reach later code.
        pnl_SamplingOptions->setEnabled(true);
        parts_.record.errorFlag = false;
        return;
    }
    stats_->estimateDegreesOfFreedom(kept);
    pnl_SamplingOptions->setEnabled(true);
}
