// The worksheet's behaviour: the load from the random-sample record, the
// sample types, the units and counterparts of the grid rows, the statistics,
// and the Cancel path that puts the record back.
#include "worksheets/dataentry/DataEntryTemplate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <cmath>

#include "core/NotesText.h"
#include "core/Smpc.h"
#include "data/ui/UnitsSelection.h"
#include "model/RandomSample.h"
#include "model/Screens.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"
#include "ui/FrontWindows.h"
#include "ui/WindowHelpers.h"
#include "ui/WorksheetServices.h"
#include "worksheets/dataentry/ComputedStatisticsPanel.h"
#include "worksheets/dataentry/SampleCorrectionsPanel.h"
#include "worksheets/dataentry/SampleGridLayout.h"
#include "worksheets/dataentry/SampleHistogramPanel.h"
#include "worksheets/dataentry/SampleUnits.h"

namespace {

bool isSubject(int p) {
    return p == kSubjectSample;
}

// The side whose sample p is.
ParameterSide sideOf(int p) {
    return isSubject(p) ? ParameterSide::Subject : ParameterSide::Measuring;
}

// Returns a reference into the records passed in, so a change made through it changes those
// records.
ParameterRecord& parameterOf(ParameterRecords& records, int p) {
    return records.parameter(sideOf(p));
}

QString shownValue(double value, const QString& format, const QString& units) {
    return formatNumber(value, format) + QLatin1Char(' ') + units;
}

}  // namespace

// Fills the worksheet from the record before the window is shown. The steps depend on each other:
// the opening snapshots come first, the nominal value is settled before the grid needs its
// decimals and units, the grid is filled before the statistics run, and the baselines for the
// loaded state are taken last.
void DataEntryTemplate::Form_Load() {
    // While this is set, opt_SampleType_Click leaves the grid and statistics alone, and
    // computeGridStatistics opens no message boxes over a half-filled form.
    loading_ = true;
    p_ = parts_.parameter == kMeasuringSample ? kMeasuringSample : kSubjectSample;
    // Both copies must be taken before the lines below write to the record and the parameter
    // records, because restoreSnapshot puts back exactly what they hold.
    atOpening_ = TakeDataSnapshot(parts_.record, p_);
    recordsAtOpening_ = parts_.records;
    callingScreen_ = parts_.currentScreen;
    parts_.currentScreen = Screen::DataEntryTemplate;
    const int e = randomErrorSourceIndex(p_);
    ParameterRecord& par = parameterOf(parts_.records, p_);
    const ItemRecord& item = parts_.items[sideOf(p_)];

    fontSize_ = dataEntryFontSize(parts_.screenScaleY);
    QFont f = font();
    f.setPointSize(fontSize_);
    setFont(f);

    // The 0 decimals are provisional. The nominal value is not settled yet, so setParameter is
    // called again further down with the decimals it is shown with.
    data_->setParameter(p_, 0);
    histogram_->setParameter(p_);
    stats_->setParameter(p_);
    // The stored sample type sets the flags and the Statistics menu only.
    const auto stored = static_cast<int>(storedSampleType(parts_.record.samples, p_));
    // The button index and the enum value are the same number, converted by a plain cast in both
    // directions. The order of the radio buttons must therefore follow the order of SampleType.
    opt_SampleType[stored]->setChecked(true);
    opt_SampleType_Click(stored);

    // The digits are held as a floating-point number, so they are rounded rather than cut: 1.9999
    // becomes 2, where a plain cast would give 1.
    parts_.templateParameter.UnitDigitOffset = static_cast<qint16>(std::lrint(par.UnitsDigits));
    QString statisticsFormat = isSubject(p_) ? parts_.record.samples.DataEntrySUFormat
                                             : parts_.record.samples.DataEntryMTEFormat;
    if (statisticsFormat.isEmpty())
        statisticsFormat = QStringLiteral("#,##0.000");
    stats_->setStatisticsFormat(statisticsFormat);
    stats_->setUseMeanUncertainty(parts_.record.samples.DataEntryUseMeanUncertainty[p_] != 0);

    // By meaning: n is the record's sample count, N its value count.
    form_.stats.valueCount =
        static_cast<qint64>(std::llround(storedSampleRows(parts_.record.samples, p_)));
    form_.stats.sampleCount = storedSampleObservations(parts_.record.samples, p_);
    form_.stats.sampleMean = parts_.record.samples.DataEntrySampleMean[p_];
    form_.stats.tStatistic = parts_.record.samples.DataEntryTStatistic[p_];
    // The main table keeps the confidence as a percentage and the form as a fraction, so 95
    // becomes 0.95.
    form_.confidenceLevel = parts_.record.mainTable.rows[e].ErrorSourceConfidence / 100.0;
    form_.overrideSample = parts_.record.samples.DataEntryOverride[p_];
    form_.populationSize = parts_.record.samples.DataEntryEffectivePopulation[p_];
    form_.distributionUncertainty = parts_.record.samples.DataEntryDistributionUncertainty[p_];
    form_.sampleSizeTyped = parts_.record.samples.DataEntrySampleSizeTyped[p_];
    form_.meanTyped = parts_.record.samples.DataEntryMeanTyped[p_];
    form_.tStatisticEntered = parts_.record.samples.DataEntryTStatisticEntered[p_];
    form_.confidenceLimitsEntered = parts_.record.samples.DataEntryConfidenceLimitsEntered[p_];
    form_.useMeanUncertainty = stats_->useMeanUncertainty();
    lastOutlierAction_ = parts_.record.outlierAction[p_];
    if (form_.sampleSizeTyped)
        parts_.record.samples.DataEntrySampleCount[p_] =
            static_cast<double>(form_.stats.valueCount);

    // This has to run before the subject may borrow a nominal value below, since it reads the same
    // fields that the loan overwrites.
    takeSnapshot();
    // A subject parameter without nominal value and tolerances takes the
    // measuring parameter's, for as long as the worksheet is open; Cancel
    // puts the subject's store back.
    if (parts_.records.SUParameter.NominalValue == 0.0 &&
        parts_.records.SUParameter.UpperToleranceOffset == 0.0 &&
        parts_.records.SUParameter.LowerToleranceOffset == 0.0 &&
        (parts_.records.MTEParameter.NominalValue != 0.0 ||
         parts_.records.MTEParameter.UpperToleranceOffset != 0.0 ||
         parts_.records.MTEParameter.LowerToleranceOffset != 0.0)) {
        // The value, units, format and unit factor are borrowed, while the subject's tolerance
        // offsets stay zero. The loan is written into the records themselves, so whatever reads
        // the subject parameter from here on sees it.
        parts_.records.SUParameter.NominalValue = parts_.records.MTEParameter.NominalValue;
        parts_.records.SUParameter.NominalUnits = parts_.records.MTEParameter.NominalUnits;
        parts_.records.SUParameter.NominalValueFormat =
            parts_.records.MTEParameter.NominalValueFormat;
        parts_.records.SUParameter.ToleranceUnitFactor =
            parts_.records.MTEParameter.ToleranceUnitFactor;
    }
    stats_->showDisplayDecimals(QStringLiteral("#,###"));

    // Parameter information.
    parts_.templateItem.Manufacturer = item.Manufacturer;
    parts_.templateItem.ModelNumber = item.ModelNumber;
    parts_.templateParameter.ParameterName = par.ParameterName;
    loadParameterInformation();
    // The nominal value comes from the subject parameter even when the measuring sample is open,
    // and computeGridStatistics takes it from here. The copy must follow the loan above, or a
    // subject without its own value would pass on zero.
    parts_.templateParameter.NominalValue = parts_.records.SUParameter.NominalValue;
    parts_.templateParameter.NominalUnits = parts_.records.SUParameter.NominalUnits;
    parts_.templateParameter.NominalValueFormat = parts_.records.SUParameter.NominalValueFormat;
    parts_.templateParameter.OffsetUnits = parts_.records.SUParameter.OffsetUnits;
    // The decimals are counted in the formatted nominal value, so one shown as 10.000 gives the
    // grid 3.
    data_->setParameter(
        p_, ControlDecimalPlaces(formatNumber(parts_.records.SUParameter.NominalValue,
                                              parts_.records.SUParameter.NominalValueFormat)));

    data_->loadUnits();

    // Corrections from the slot that OK writes; the subject parameter of an
    // indirect measurement has no correction of its own.
    const bool indirectSubject =
        isSubject(p_) &&
        parts_.record.mainTable.MeasurementConfiguration == QStringLiteral("Indirect");
    corrections_->load(p_, indirectSubject);

    data_->ShadeGridColumns();
    SetUpGridColumns();
    data_->loadStoredSample(form_.sampleSizeTyped && !form_.overrideSample);
    parts_.record.filledRows[p_] = LastFilledRow(SS, 1);
    // Filling the grid is not an edit by the user, so the change mark is cleared once the stored
    // rows are in.
    SS->setChangeMade(false);
    histogram_->showStored();

    if (form_.overrideSample)
        stats_->showOverride();
    // Summary values: the override takes the main table's row, a typed size
    // the stored spread.
    if (form_.sampleSizeTyped || form_.overrideSample) {
        // A factor of zero is taken as 1, which leaves the stored figures unscaled and avoids a
        // division by zero.
        const double factor = parts_.records.SUParameter.ToleranceUnitFactor == 0.0
                                  ? 1.0
                                  : parts_.records.SUParameter.ToleranceUnitFactor;
        GridStatistics& s = form_.stats;
        if (form_.overrideSample) {
            s.sampleMean = parts_.record.samples.DataEntrySampleMean[p_];
            // With a stored mean of 10.02 and a nominal value of 10, the mean deviation is 0.02.
            s.meanDeviation = s.sampleMean - parts_.templateParameter.NominalValue;
            s.stdDeviation = parts_.record.mainTable.rows[e].ErrorSourceStdUncertainty / factor;
            s.confidenceLimits = parts_.record.mainTable.rows[e].ErrorSourceLimits / factor;
        } else {
            // The inverse of what OK stores: tolerance units back to nominal
            // units, and the uncertainty of the mean back to the spread.
            s.stdDeviation = parts_.record.samples.DataEntryStdUncertainty[p_] / factor;
            // The form must be current before meanUncertainty reads it. Since s refers to
            // form_.stats, the stored figure set just above is already part of what it reads.
            stats_->syncForm();
            const double mean = meanUncertainty(form_);
            // The stored figure is an uncertainty of the mean and has to be scaled up to the
            // spread. If 0.5 is stored and meanUncertainty turns it into 0.25, the reduction is a
            // half, so the spread is 0.5 * 0.5 / 0.25 = 1.0, which reduces to 0.5 again. The tests
            // keep an empty sample or a zero result out of the division.
            if (form_.useMeanUncertainty && s.valueCount > 0 && mean > 0.0)
                s.stdDeviation *= s.stdDeviation / mean;
            // The limits are computed last so that they use the restored spread: 1.0 with a t
            // statistic of 2 gives 2.
            s.confidenceLimits = s.stdDeviation * s.tStatistic;
        }
    }
    data_->RefreshAllRows();
    ComputeGridStatistics();

    // Captions.
    const QString maker = parts_.templateItem.Manufacturer.trimmed();
    const QString model = parts_.templateItem.ModelNumber.trimmed();
    // The main window's title is saved only if none is held yet, so that a caption set by this
    // worksheet cannot replace the one to go back to. The longer caption needs both a manufacturer
    // and a model number; if either is blank the general one is used.
    if (QWidget* main = frontWindowOwner()) {
        if (!ownerCaption_)
            ownerCaption_ = main->windowTitle();
        main->setWindowTitle(!maker.isEmpty() && !model.isEmpty()
                                 ? QStringLiteral("Data Entry for Measurements Made with ") +
                                       parts_.templateItem.Manufacturer + QLatin1Char(' ') +
                                       parts_.templateItem.ModelNumber
                                 : QStringLiteral("Measurement Data Entry Worksheet"));
    }
    setWindowTitle(parts_.analysisFileName.isEmpty()
                       ? QStringLiteral("Measurement Data Entry Worksheet")
                       : parts_.analysisFileName);
    SetWindowStyle(stats_->findChild<QLineEdit*>(QStringLiteral("SampleSizeBox")));
    const int reportEntry = randomReportEntry(p_);
    // Sets the same captions as showNotesState and in addition brings back the stored check mark,
    // which is done only when there are notes to include.
    if (IsRichTextNotEmpty(parts_.notes[p_])) {
        mnu_Notes->setText(QStringLiteral("* &Notes *"));
        mnu_IncludeNotes->setEnabled(true);
        mnu_IncludeNotes->setChecked(parts_.record.notesSelected[reportEntry] != 0);
    } else {
        mnu_Notes->setText(QStringLiteral("&Notes"));
        mnu_IncludeNotes->setEnabled(false);
    }
    // The grid as Remove would keep it is sized afresh, empty; the stored
    // option draws the chart; a last command Highlight is applied again.
    outlierMarks_.clear();
    outlierMarkRows_ = LastFilledRow(SS, 1);
    histogram_->DrawHistogram();
    if (lastOutlierAction_ == kOutlierHighlight)
        mnu_Outliers_Click(kOutlierHighlight);
    UpdateOutlierCommands();
    // Unlike atOpening_, this baseline includes what the load itself wrote, such as the filled row
    // count. Taken any earlier, it would make those writes look like changes by the user.
    afterLoad_ = TakeDataSnapshot(parts_.record, p_);
    afterLoad_.displayPrecision = windowState().displayPrecision;
    afterLoad_.deviationUnitsOption = corrections_->deviationUnits();
    afterLoad_.columnCountText = histogram_->columnCountText();
    afterLoad_.overrideSample = form_.overrideSample;
    gridChanged_ = false;
    // The form is brought up to date before it is copied, so that loadedForm_ matches what the
    // panels show.
    stats_->syncForm();
    loadedForm_ = form_;
    loadedInputs_ = commitInputs();
    loadedWindow_ = windowState();
    loadedRows_ = committedRows();
    // The first reading typed goes into the grid's first cell.
    if (SS->currentRow() < 0)
        SS->setCurrentCell(0, 0);
    SS->setFocus(Qt::OtherFocusReason);
    // Cleared last: from here on a change of type lays out the grid and recalculates, and the
    // statistics may open message boxes.
    loading_ = false;
}

// Shows the parameter of the open sample itself, so for a measuring sample the nominal value in
// the panel can differ from the subject's, which the deviations are reckoned from. It runs after
// the loan in Form_Load, so a borrowed nominal value is shown too. The full scale and the range
// limits are shown in the nominal units.
void DataEntryTemplate::loadParameterInformation() {
    const ParameterRecord& par = parameterOf(parts_.records, p_);
    const bool su = isSubject(p_);
    data_->showParameterKind(su);
    const QString kind = su ? QStringLiteral("  Subject Parameter Sample")
                            : QStringLiteral("  Measuring Parameter Sample");
    pnlHeader[0]->setText(par.ParameterName.trimmed().isEmpty()
                              ? kind
                              : kind + QStringLiteral(" - ") + par.ParameterName);
    pnl_NominalValue->setText(
        shownValue(par.NominalValue, par.NominalValueFormat, par.NominalUnits));
    pnl_FullScale->setText(shownValue(par.FullScale, par.FullScaleFormat, par.NominalUnits));
    pnl_Range[0]->setText(shownValue(par.LowerRangeLimit, par.RangeLimitFormat, par.NominalUnits));
    pnl_Range[1]->setText(shownValue(par.UpperRangeLimit, par.RangeLimitFormat, par.NominalUnits));
}

// Switches the sample type and, outside loading, rebuilds the columns and recalculates. Going from
// Values to Mixed and back to Values returns the summary that Values had, while a move between two
// types other than Mixed sets nothing aside.
void DataEntryTemplate::opt_SampleType_Click(int index) {
    if (suppressEvents_ || index < 0 || index > 3)
        return;
    const SampleType before = form_.type;
    const auto chosen = static_cast<SampleType>(index);
    // A mixed sample has a summary of its own: the one it sets aside comes
    // back with the type that had it.
    if (!loading_ && chosen == SampleType::Mixed && before != SampleType::Mixed)
        setAsideForMixed_ =
            SetAsideSummary{form_.stats, stats_->useMeanUncertainty(), form_.meanTyped};
    form_.type = chosen;
    if (form_.type == SampleType::Mixed) {
        // This must come after the summary is set aside above, because it overwrites the mean
        // uncertainty choice that is saved there.
        stats_->setUseMeanUncertainty(false);
        mnu_Statistics[0]->setEnabled(false);
        mnu_Statistics[1]->setEnabled(true);
    } else {
        mnu_Statistics[0]->setEnabled(true);
        mnu_Statistics[1]->setEnabled(true);
        // A worksheet loaded as Mixed has nothing set aside, since loading skips that step.
        // Leaving Mixed then keeps the present summary.
        if (before == SampleType::Mixed && setAsideForMixed_) {
            form_.stats = setAsideForMixed_->stats;
            form_.meanTyped = setAsideForMixed_->meanTyped;
            stats_->setUseMeanUncertainty(setAsideForMixed_->useMeanUncertainty);
        }
    }
    // The saved summary serves one return only. Choosing Mixed again while already in it keeps the
    // saved one, because only a change into Mixed writes it.
    if (form_.type != SampleType::Mixed)
        setAsideForMixed_.reset();
    // Form_Load does both steps itself later, once the units and parameters they need are in
    // place.
    if (!loading_) {
        SetUpGridColumns();
        ComputeGridStatistics();
    }
}

void DataEntryTemplate::SetUpGridColumns() {
    // The flag is put back to its former value and not simply cleared, because Form_Load calls
    // this in the middle of loading and needs it to stay set.
    const bool wasLoading = loading_;
    loading_ = true;
    const SampleGridLayout l =
        sampleGridLayout(form_.type, parts_.screenScaleX, parts_.screenScaleY);
    data_->layOutColumns(l, form_.type);
    stats_->layOut(l, form_.overrideSample);
    loading_ = wasLoading;
}

void DataEntryTemplate::ComputeGridStatistics() {
    computeGridStatistics(std::nullopt);
}

// Does the whole calculation: it gathers the rows and inputs, computes into form_.stats, marks the
// bad rows, derives the limits, rejects results that are not finite and shows the rest. Rows
// passed in are used as they are; otherwise blank rows are removed and the grid is read.
void DataEntryTemplate::computeGridStatistics(std::optional<QList<SampleRowText>> known) {
    ++statisticsRuns_;
    // The active cell is noted before rows are removed, so that the cursor can be put back after
    // the calculation.
    const int activeRow = SS->ActiveRow(), activeCol = SS->ActiveCol();
    // Rows known from the paste that wrote them have no blank row to remove.
    if (!known)
        DeleteSpreadsheetRow(SS, 1);
    // Blank rows have to be gone before this reading, so that entry 0 of the list is grid row 1
    // and the row numbers used for marking agree with the grid. The passed list is moved from and
    // must not be used again below.
    const QList<SampleRowText> rows =
        known ? std::move(*known) : data_->gridRows(LastFilledRow(SS, 1));
    const auto last = static_cast<int>(rows.size());
    GridStatisticsInputs in;
    in.type = form_.type;
    in.nominal = parts_.templateParameter.NominalValue;
    in.measurementRatio = data_->measurementUnitsRatio();
    in.deviationRatio = data_->deviationUnitsRatio();
    // These flags tell the calculation which figures were entered by hand, so they have to be
    // passed along with the rows.
    in.overrideSample = form_.overrideSample;
    in.sampleSizeTyped = form_.sampleSizeTyped;
    in.meanTyped = form_.meanTyped;
    in.populationSize = form_.populationSize;
    in.distributionUncertainty = form_.distributionUncertainty;
    in.tStatisticEntered = form_.tStatisticEntered;
    in.confidenceLevel = form_.confidenceLevel;
    ::ComputeGridStatistics(rows, in, form_.stats);
    // Each row is given its state on every run, valid ones included, so a corrected reading loses
    // its mark.
    for (int i = 1; i <= last; ++i)
        data_->showRowValidity(i, form_.stats.notANumberRows.contains(i));
    // Without an active cell there is nothing to put back. The column goes first in this call.
    if (activeRow > 0 && activeCol > 0)
        SS->SetActiveCell(activeCol, activeRow);
    stats_->syncForm();
    ::UpdateConfidenceLimits(form_);
    // A statistic beyond the largest number is no result: none is shown or
    // handed back, and the user is told which.
    const QString told = nonFiniteStatistic_;
    // The earlier name is kept in told so that the same statistic is reported once and not after
    // each edit. Another statistic going out of range is reported again, and a finite result
    // empties the name, so a later overflow counts as new.
    nonFiniteStatistic_ = nonFiniteStatistic(form_);
    if (!nonFiniteStatistic_.isEmpty()) {
        // Clearing comes before ShowConfidenceLimits, so the unusable figures never reach the
        // panel.
        clearGridStatistics(form_.stats);
        if (!loading_ && nonFiniteStatistic_ != told)
            tellNonFiniteStatistic();
    }
    ShowConfidenceLimits();
    // The warning appears once for as long as the kurtosis stays too large. The flag is set before
    // the box opens, so a recalculation in the meantime does not open a second one. Loading leaves
    // it unset, and the first run afterwards can still warn.
    if (form_.stats.kurtosisTooLarge && !kurtosisWarned_ && !loading_) {
        kurtosisWarned_ = true;
        MsgBox(QStringLiteral("The coefficient of kurtosis of the sample exceeds 1,000,000.  "
                              "Check the sample for a wrong or misplaced value; the standard "
                              "deviation shown is that of the sample as entered."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Extreme Kurtosis"));
    }
    // Once the kurtosis is back in range the warning is armed again for the next extreme value.
    if (!form_.stats.kurtosisTooLarge)
        kurtosisWarned_ = false;
}

// The message names the statistic held in nonFiniteStatistic_, so that must be set before the
// call.
void DataEntryTemplate::tellNonFiniteStatistic() {
    ++nonFiniteTold_;
    MsgBox(QStringLiteral("%1: the sample gives a value beyond the largest number that can be "
                          "computed.  Check the sample for a wrong or misplaced value.")
               .arg(nonFiniteStatistic_),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Statistic Out of Range"));
}

// Keeps the four subject fields that Form_Load may fill from the measuring parameter, as they were
// before the loan.
void DataEntryTemplate::takeSnapshot() {
    snapshot_.nominal = parts_.records.SUParameter.NominalValue;
    snapshot_.units = parts_.records.SUParameter.NominalUnits;
    snapshot_.format = parts_.records.SUParameter.NominalValueFormat;
    snapshot_.factor = parts_.records.SUParameter.ToleranceUnitFactor;
}

// Puts back the sample's part of the record and the parameter records as a whole, so any change
// made to those records since opening is lost, the borrowed nominal value included. The form and
// the panels are not touched.
void DataEntryTemplate::restoreSnapshot() {
    RestoreDataSnapshot(parts_.record, atOpening_);
    parts_.records = recordsAtOpening_;
}

// Gathers from the analysis, session and settings the parts the worksheet works with. The
// mirrorForSmpc callback refers to the analysis and session themselves, so both must outlive the
// worksheet that holds it.
DataEntryWorksheetParts DataEntryTemplate::partsOf(const StateGroups& groups) {
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    return {.record = {.samples = a.samples,
                       .mainTable = a.mainTable,
                       .subject = a.records.SUParameter,
                       .dataCount = s.DataEntryDataCount,
                       .dataDigits = s.DataEntryDataDigits,
                       .chartView = s.DataEntryMemory.chartView,
                       .outlierAction = s.DataEntryMemory.outlierAction,
                       .filledRows = s.DataEntryMemory.filledRows,
                       .notesSelected = s.ReportNotesSelected,
                       .reportSections = s.ReportSectionSelected,
                       .processStepDone = s.ProcessStepDone,
                       .errorFlag = s.ErrorFlag,
                       .mirrorForSmpc = [&a, &s] { ShowSmpcResults(a, s); }},
            .records = a.records,
            .environment = a.environment,
            .notes = a.notes.DataEntryNotes,
            .unitsDatabasePath = groups.settings.UnitsDatabasePath,
            .parameter = s.DataEntryParameter,
            .items = s.ParameterItem,
            .templateItem = s.TemplateItem,
            .templateParameter = s.TemplateParameter,
            .screenScaleX = s.ScreenScaleX,
            .screenScaleY = s.ScreenScaleY,
            .analysisFileName = s.AnalysisFileName,
            .currentScreen = s.CurrentScreen,
            .userEdited = s.UserEdited,
            .analysisChanged = s.AnalysisChanged,
            .skipNextActivate = s.SkipNextActivate,
            .reportKind = s.ReportKind};
}

// Keeps to one data entry worksheet at a time. If one is open it is brought to the front and the
// call ends there: no second sheet is made and the receiver passed in is not attached.
void showDataEntryTemplate(const StateGroups& groups, const WorksheetServices& services,
                           ResultReceiver<RandomSourceResult> receiver) {
    if (QWidget* open = frontWorksheet(Screen::DataEntryTemplate)) {
        ShowRestoredInFront(open);
        return;
    }
    auto* w =
        new DataEntryTemplate(DataEntryTemplate::partsOf(groups), services, frontWindowOwner());
    w->setResultReceiver(std::move(receiver));
    // The load runs before the window is shown, so the user does not see it half filled, and after
    // the receiver is in place.
    w->Form_Load();
    // A close of the main window presses the worksheet's hidden Cancel button.
    const QPointer<DataEntryTemplate> sheet(w);
    // The callback holds a QPointer, which turns null when the worksheet is deleted. A main window
    // closed after that finds no sheet and presses nothing.
    showInFront(w, {Screen::DataEntryTemplate, true, [sheet] {
                        if (sheet)
                            PressHiddenButton(sheet, QStringLiteral("cmd_Form"));
                    }});
}
