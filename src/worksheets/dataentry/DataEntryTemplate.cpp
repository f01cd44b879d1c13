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

#include "data/ui/UnitsSelection.h"
#include "core/NotesText.h"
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
#include "worksheets/dataentry/SampleGridLayout.h"
#include "worksheets/dataentry/SampleUnits.h"

namespace {

const QColor kExcludedText(192, 192, 192);
const QColor kNotANumber(255, 200, 200);
const QString kNotANumberTip =
    QStringLiteral("This entry is not a number: it is left out of the statistics.");

bool isSubject(int p) {
    return p == kSubjectSample;
}

ParameterRecord& parameterOf(Analysis& analysis, int p) {
    return isSubject(p) ? analysis.SUParameter : analysis.MTEParameter;
}

QString shownValue(double value, const QString& format, const QString& units) {
    return formatNumber(value, format) + QLatin1Char(' ') + units;
}

void tellPpmOfZero(const QString& text) {
    MsgBox(text + QLatin1Char('\n') + QStringLiteral("is zero.  Please select other units."),
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Undefined Relative Units"));
}

}  // namespace

void DataEntryTemplate::Form_Load() {
    loading_ = true;
    p_ = session_.DataEntryParameter == kMeasuringSample ? kMeasuringSample : kSubjectSample;
    atOpening_ = TakeDataSnapshot(analysis_, session_, p_);
    callingScreen_ = session_.CurrentScreen;
    session_.CurrentScreen = Screen::DataEntryTemplate;
    const int e = randomErrorSourceIndex(p_);
    ParameterRecord& par = parameterOf(analysis_, p_);
    const ItemRecord& item = isSubject(p_) ? session_.SUItem : session_.MTEItem;

    fontSize_ = dataEntryFontSize(session_.ScreenScaleY);
    QFont f = font();
    f.setPointSize(fontSize_);
    setFont(f);

    // The stored sample type sets the flags and the Statistics menu only.
    const auto stored = static_cast<int>(storedSampleType(analysis_, p_));
    opt_SampleType[stored]->setChecked(true);
    opt_SampleType_Click(stored);

    session_.TemplateParameter.UnitDigitOffset = static_cast<qint16>(std::lrint(par.UnitsDigits));
    statisticsFormat_ = isSubject(p_) ? analysis_.DataEntrySUFormat : analysis_.DataEntryMTEFormat;
    if (statisticsFormat_.isEmpty())
        statisticsFormat_ = QStringLiteral("#,##0.000");
    session_.DataEntryValueFormat = statisticsFormat_;
    displayDecimals_ = DecimalPlacesOf(statisticsFormat_);
    SamplingDistrChkBox->setChecked(analysis_.DataEntryUseMeanUncertainty[p_] != 0);

    // By meaning: n is the record's sample count, N its value count.
    form_.stats.valueCount = static_cast<qint64>(std::llround(storedSampleRows(analysis_, p_)));
    form_.stats.sampleCount = storedSampleObservations(analysis_, p_);
    form_.stats.sampleMean = analysis_.DataEntrySampleMean[p_];
    form_.stats.tStatistic = analysis_.DataEntryTStatistic[p_];
    form_.confidenceLevel = analysis_.ErrorSourceConfidence[e] / 100.0;
    form_.overrideSample = analysis_.DataEntryOverride[p_];
    form_.populationSize = analysis_.DataEntryEffectivePopulation[p_];
    form_.distributionUncertainty = analysis_.DataEntryDistributionUncertainty[p_];
    form_.sampleSizeTyped = analysis_.DataEntrySampleSizeTyped[p_];
    form_.meanTyped = analysis_.DataEntryMeanTyped[p_];
    form_.tStatisticEntered = analysis_.DataEntryTStatisticEntered[p_];
    form_.confidenceLimitsEntered = analysis_.DataEntryConfidenceLimitsEntered[p_];
    form_.useMeanUncertainty = SamplingDistrChkBox->isChecked();
    lastOutlierAction_ = session_.DataEntryOutlierAction[p_];
    if (form_.sampleSizeTyped)
        analysis_.DataEntrySampleCount[p_] = static_cast<double>(form_.stats.valueCount);

    takeSnapshot();
    // A subject parameter without nominal value and tolerances takes the
    // measuring parameter's, for as long as the worksheet is open; Cancel
    // puts the subject's store back.
    if (analysis_.SUParameter.NominalValue == 0.0 &&
        analysis_.SUParameter.UpperToleranceOffset == 0.0 &&
        analysis_.SUParameter.LowerToleranceOffset == 0.0 &&
        (analysis_.MTEParameter.NominalValue != 0.0 ||
         analysis_.MTEParameter.UpperToleranceOffset != 0.0 ||
         analysis_.MTEParameter.LowerToleranceOffset != 0.0)) {
        analysis_.SUParameter.NominalValue = analysis_.MTEParameter.NominalValue;
        analysis_.SUParameter.NominalUnits = analysis_.MTEParameter.NominalUnits;
        analysis_.SUParameter.NominalValueFormat = analysis_.MTEParameter.NominalValueFormat;
        analysis_.SUParameter.ToleranceUnitFactor = analysis_.MTEParameter.ToleranceUnitFactor;
    }
    txt_DispPrecision->setText(formatNumber(displayDecimals_, QStringLiteral("#,###")));

    // Parameter information.
    session_.TemplateItem.Manufacturer = item.Manufacturer;
    session_.TemplateItem.ModelNumber = item.ModelNumber;
    session_.TemplateParameter.ParameterName = par.ParameterName;
    loadParameterInformation();
    session_.TemplateParameter.NominalValue = analysis_.SUParameter.NominalValue;
    session_.TemplateParameter.NominalUnits = analysis_.SUParameter.NominalUnits;
    session_.TemplateParameter.NominalValueFormat = analysis_.SUParameter.NominalValueFormat;
    session_.TemplateParameter.OffsetUnits = analysis_.SUParameter.OffsetUnits;
    nominalDecimals_ = ControlDecimalPlaces(
        formatNumber(analysis_.SUParameter.NominalValue, analysis_.SUParameter.NominalValueFormat));

    loadUnits();

    // Corrections from the slot that OK writes; the subject parameter of an
    // indirect measurement has no correction of its own.
    const bool indirectSubject =
        isSubject(p_) && analysis_.MeasurementConfiguration == QStringLiteral("Indirect");
    CorrectionFactorOpt[analysis_.DataEntryCorrectionOption[p_] == 1 ? 1 : 0]->setChecked(true);
    if (!indirectSubject) {
        correctionFactor_ = analysis_.DataEntryCorrectionFactor[p_];
        correctionFactorFormat_ = analysis_.DataEntryCorrectionFactorFormat[p_];
    }
    envCorrection_ = analysis_.DataEntryCorrectionOffset[p_];
    envCorrectionFormat_ = analysis_.DataEntryCorrectionOffsetFormat[p_];
    worksheetEnvCorrection_ = analysis_.EnvCorrectionTotal[p_];
    chk_ComputedValue->setEnabled(analysis_.EnvCorrectionAvailable[p_]);
    chk_IncludeOffset->setEnabled(!indirectSubject);
    chk_IncludeOffset->setChecked(analysis_.DataEntryIncludeOffset[flagPairIndex(p_)]);
    chk_ComputedValue->setChecked(analysis_.DataEntryUseComputedValue[flagPairIndex(p_)]);
    if (chk_ComputedValue->isChecked())
        chk_ComputedValue_Click();

    ShadeGridColumns();
    SetUpGridColumns();
    loadStoredSample();
    session_.DataEntryFilledRows[p_] = LastFilledRow(SS, 1);
    SS->setChangeMade(false);
    opt_HistogramValues[analysis_.DataEntryHistogramOfDeviations[p_] == 1 ? 1 : 0]->setChecked(
        true);
    NumberOfColumnsBox->setText(QString::number(analysis_.DataEntryColumnCount[p_]));

    if (form_.overrideSample) {
        chk_Override->setChecked(true);
        SamplingDistrChkBox->setChecked(false);
        SamplingDistrChkBox->setEnabled(false);
    }
    // Summary values: the override takes the main table's row, a typed size
    // the stored spread.
    if (form_.sampleSizeTyped || form_.overrideSample) {
        const double factor = analysis_.SUParameter.ToleranceUnitFactor == 0.0
                                  ? 1.0
                                  : analysis_.SUParameter.ToleranceUnitFactor;
        GridStatistics& s = form_.stats;
        if (form_.overrideSample) {
            s.sampleMean = analysis_.DataEntrySampleMean[p_];
            s.meanDeviation = s.sampleMean - session_.TemplateParameter.NominalValue;
            s.stdDeviation = analysis_.ErrorSourceStdUncertainty[e] / factor;
            s.confidenceLimits = analysis_.ErrorSourceLimits[e] / factor;
        } else {
            // The inverse of what OK stores: tolerance units back to nominal
            // units, and the uncertainty of the mean back to the spread.
            s.stdDeviation = analysis_.DataEntryStdUncertainty[p_] / factor;
            syncForm();
            const double mean = meanUncertainty(form_);
            if (form_.useMeanUncertainty && s.valueCount > 0 && mean > 0.0)
                s.stdDeviation *= s.stdDeviation / mean;
            s.confidenceLimits = s.stdDeviation * s.tStatistic;
        }
    }
    RefreshAllRows();
    ComputeGridStatistics();

    // Captions.
    const QString maker = session_.TemplateItem.Manufacturer.trimmed();
    const QString model = session_.TemplateItem.ModelNumber.trimmed();
    if (QWidget* main = frontWindowOwner()) {
        if (!ownerCaption_)
            ownerCaption_ = main->windowTitle();
        main->setWindowTitle(!maker.isEmpty() && !model.isEmpty()
                                 ? QStringLiteral("Data Entry for Measurements Made with ") +
                                       session_.TemplateItem.Manufacturer + QLatin1Char(' ') +
                                       session_.TemplateItem.ModelNumber
                                 : QStringLiteral("Measurement Data Entry Worksheet"));
    }
    setWindowTitle(session_.AnalysisFileName.isEmpty()
                       ? QStringLiteral("Measurement Data Entry Worksheet")
                       : session_.AnalysisFileName);
    SetWindowStyle(SampleSizeBox);
    const int reportEntry = randomReportEntry(p_);
    if (IsRichTextNotEmpty(analysis_.DataEntryNotes[p_])) {
        mnu_Notes->setText(QStringLiteral("* &Notes *"));
        mnu_IncludeNotes->setEnabled(true);
        mnu_IncludeNotes->setChecked(session_.ReportNotesSelected[reportEntry] != 0);
    } else {
        mnu_Notes->setText(QStringLiteral("&Notes"));
        mnu_IncludeNotes->setEnabled(false);
    }
    // The grid as Remove would keep it is sized afresh, empty; the stored
    // option draws the chart; a last command Highlight is applied again.
    outlierMarks_.clear();
    outlierMarkRows_ = LastFilledRow(SS, 1);
    DrawHistogram();
    if (lastOutlierAction_ == kOutlierHighlight)
        mnu_Outliers_Click(kOutlierHighlight);
    UpdateOutlierCommands();
    afterLoad_ = TakeDataSnapshot(analysis_, session_, p_);
    afterLoad_.displayPrecision = windowState().displayPrecision;
    afterLoad_.deviationUnitsOption = CorrectionFactorOpt[1]->isChecked();
    afterLoad_.columnCountText = NumberOfColumnsBox->text();
    afterLoad_.overrideSample = form_.overrideSample;
    gridChanged_ = false;
    loading_ = false;
}

void DataEntryTemplate::loadParameterInformation() {
    const ParameterRecord& par = parameterOf(analysis_, p_);
    const bool su = isSubject(p_);
    pnl_MeasurementData->setProperty(
        "caption", su ? QStringLiteral("Subject Parameter Measurement Results")
                      : QStringLiteral("Measuring Parameter Measurement Results"));
    pnlHeader[1]->setText(QStringLiteral("  ") +
                          pnl_MeasurementData->property("caption").toString());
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

void DataEntryTemplate::loadUnits() {
    if (analysis_.DataEntryMeasurementUnits[p_].isEmpty())
        analysis_.DataEntryMeasurementUnits[p_] = analysis_.SUParameter.NominalUnits;
    if (analysis_.DataEntryDeviationUnits[p_].isEmpty())
        analysis_.DataEntryDeviationUnits[p_] = analysis_.SUParameter.OffsetUnits;
    const UnitsFillScope scope;
    suppressEvents_ = true;
    QString area = analysis_.MeasurementArea;
    QString units = session_.TemplateParameter.NominalUnits;
    FillUnitsCombo(settings_, NominalUnitsBox, area, units);
    units = session_.TemplateParameter.OffsetUnits;
    FillUnitsCombo(settings_, OffsetUnitsBox, area, units);
    analysis_.SUParameter.NominalUnitsIndex = NominalUnitsBox->currentIndex();
    units = analysis_.DataEntryMeasurementUnits[p_];
    FillUnitsCombo(settings_, MeasUnitsBox, area, units);
    MeasUnitsBox->setCurrentIndex(MeasUnitsBox->findText(units));
    units = analysis_.DataEntryDeviationUnits[p_];
    FillUnitsCombo(settings_, DevUnitsBox, area, units);
    DevUnitsBox->setCurrentIndex(DevUnitsBox->findText(units));
    suppressEvents_ = false;
    if (NominalUnitsBox->currentText() == kPpmUnits) {
        measurementRatio_ = deviationRatio_ = 1.0;
        measurementShift_ = deviationShift_ = 0;
        for (QComboBox* list : {MeasUnitsBox, DevUnitsBox}) {
            list->setCurrentIndex(NominalUnitsBox->currentIndex());
            list->setEnabled(false);
        }
    } else {
        ComputeUnitRatios();
        ComputeAllUnitsDecimalShifts();
        DevUnitsBox->setEnabled(MeasUnitsBox->currentText() != kPpmUnits);
    }
    previousMeasurementShift_ = measurementShift_;
}

void DataEntryTemplate::loadStoredSample() {
    SS->ClearRange(1, 1, 4, SS->MaxRows(), true);
    const qint32 rows = analysis_.DataEntryComputedCount[p_];
    const auto cell = [this](const TextTable2& t, int row) {
        return t.contains(p_, row) ? t.at(p_, row) : QString();
    };
    if ((form_.sampleSizeTyped && !form_.overrideSample) || rows < 1)
        return;
    const int last = std::min<int>(rows, SS->MaxRows());
    for (int i = 1; i <= last; ++i) {
        const QString measured = cell(analysis_.DataEntryMeasuredValues, i);
        SS->setCellText(i, 1, measured);
        SS->setCellText(i, 2, cell(analysis_.DataEntryDeviations, i));
        SS->setCellText(i, 3, cell(analysis_.DataEntryStdDeviations, i));
        SS->setCellText(i, 4, cell(analysis_.DataEntryCellCounts, i));
        if (measured.contains(QLatin1Char('*'))) {
            for (int c = 1; c <= 4; ++c)
                SS->setCellForeColor(i, c, kExcludedText);
        }
    }
}

void DataEntryTemplate::opt_SampleType_Click(int index) {
    if (suppressEvents_ || index < 0 || index > 3)
        return;
    form_.type = static_cast<SampleType>(index);
    // What the data import fills the grid with.
    static const std::array<QString, 4> layouts{QStringLiteral("Data"), QStringLiteral("Cells"),
                                                QStringLiteral("Means"), QStringLiteral("Mixed")};
    session_.DataEntryLayout = layouts[static_cast<size_t>(index)];
    if (form_.type == SampleType::Mixed) {
        SamplingDistrChkBox->setChecked(false);
        mnu_Statistics[0]->setEnabled(false);
        mnu_Statistics[1]->setEnabled(true);
    } else {
        mnu_Statistics[0]->setEnabled(true);
        mnu_Statistics[1]->setEnabled(true);
    }
    if (!loading_) {
        SetUpGridColumns();
        ComputeGridStatistics();
    }
}

void DataEntryTemplate::SetUpGridColumns() {
    const bool wasLoading = loading_;
    loading_ = true;
    const SampleGridLayout l =
        sampleGridLayout(form_.type, session_.ScreenScaleX, session_.ScreenScaleY);
    for (int c = 1; c <= 4; ++c) {
        SS->setColHidden(c, !l.shown[c]);
        SS->setColHeaderText(c, l.headers[c]);
        SS->setColAlignment(
            c, l.rightAligned[c] ? Qt::AlignRight | Qt::AlignVCenter : Qt::Alignment());
    }
    // Three text lines of header, 1.1 lines per data row.
    const int line = QFontMetrics(SS->font()).height();
    SS->setRowHeight(0, 3 * line + 6);
    SS->verticalHeader()->setDefaultSectionSize(static_cast<int>(std::lround(1.1 * line)) + 2);
    SS->setColWidth(0, QFontMetrics(SS->font()).horizontalAdvance(QStringLiteral("-1000-")));
    QHeaderView* h = SS->horizontalHeader();
    h->setSectionResizeMode(QHeaderView::Stretch);
    if (l.shown[4]) {
        h->setSectionResizeMode(3, QHeaderView::Fixed);
        SS->setColWidth(4, QFontMetrics(SS->font())
                               .horizontalAdvance(form_.type == SampleType::Cells
                                                      ? QStringLiteral("--Sample Size--")
                                                      : QStringLiteral("--Sample--")));
    }
    pnl_UnitsLabel[0]->setText(l.measurementLabel);
    pnl_UnitsLabel[1]->setText(l.deviationLabel);
    pnl_StatsLabel[4]->setText(l.statsLabel4);
    pnl_StatsLabel[5]->setText(l.statsLabel5);
    txt_WithinSample->setVisible(!l.populationEntries);
    txt_BetweenSample->setVisible(!l.populationEntries);
    txt_PopulationSigma->setVisible(l.populationEntries);
    txt_PopulationSize->setVisible(l.populationEntries);
    if (form_.overrideSample) {
        SamplingDistrChkBox->setChecked(false);
        SamplingDistrChkBox->setEnabled(false);
    } else {
        SamplingDistrChkBox->setEnabled(true);
    }
    loading_ = wasLoading;
}

UnitsChoice DataEntryTemplate::choiceOf(const QComboBox* list) const {
    const int i = list->currentIndex();
    return {list->currentText(), i, unitRatioAt(list, i)};
}

bool DataEntryTemplate::measurementRatioFromList(bool tell) {
    const UnitsChoice nominal = choiceOf(NominalUnitsBox);
    double ratio = measurementRatio_;
    switch (unitsPerNominalUnit(nominal, choiceOf(MeasUnitsBox),
                                session_.TemplateParameter.NominalValue, ratio)) {
        case UnitsRatioOutcome::Set:
            measurementRatio_ = ratio;
            break;
        case UnitsRatioOutcome::Refused:
            measurementRatio_ = 1.0;
            if (tell)
                tellRefusedConversion(settings_, NominalUnitsBox->currentText(),
                                      MeasUnitsBox->currentText());
            break;
        case UnitsRatioOutcome::PpmOfZeroNominal:
            if (tell && !loading_)
                tellPpmOfZero(QStringLiteral(
                    "Measured value units cannot be \"ppm\" when the nominal value"));
            MeasUnitsBox->setCurrentIndex(NominalUnitsBox->currentIndex());
            return false;
    }
    return true;
}

bool DataEntryTemplate::deviationRatioFromList(bool tell) {
    const UnitsChoice nominal = choiceOf(NominalUnitsBox);
    double ratio = deviationRatio_;
    switch (unitsPerNominalUnit(nominal, choiceOf(DevUnitsBox),
                                session_.TemplateParameter.NominalValue, ratio)) {
        case UnitsRatioOutcome::Set:
            deviationRatio_ = ratio;
            break;
        case UnitsRatioOutcome::Refused:
            deviationRatio_ = 1.0;
            if (tell)
                tellRefusedConversion(settings_, NominalUnitsBox->currentText(),
                                      DevUnitsBox->currentText());
            break;
        case UnitsRatioOutcome::PpmOfZeroNominal:
            if (tell && !loading_)
                tellPpmOfZero(QStringLiteral(
                    "Measured value units cannot be \"ppm\" when the nominal value"));
            DevUnitsBox->setCurrentIndex(NominalUnitsBox->currentIndex());
            return false;
    }
    return true;
}

void DataEntryTemplate::ComputeUnitRatios() {
    measurementRatioFromList(true);
    deviationRatioFromList(true);
    if (measurementRatio_ == 0.0)
        measurementRatio_ = 1.0;
    if (deviationRatio_ == 0.0)
        deviationRatio_ = 1.0;
    const UnitsChoice nominal = choiceOf(NominalUnitsBox);
    const UnitsChoice offset = choiceOf(OffsetUnitsBox);
    session_.TemplateParameter.ToleranceUnitFactor =
        offset.index < 0 || nominal.multiplier <= 0.0 || offset.multiplier <= 0.0
            ? 1.0
            : nominal.multiplier / offset.multiplier;
}

void DataEntryTemplate::ComputeAllUnitsDecimalShifts() {
    const UnitsChoice nominal = choiceOf(NominalUnitsBox);
    measurementShift_ =
        unitsDecimalShift(analysis_.MeasurementArea, nominal, choiceOf(MeasUnitsBox));
    deviationShift_ = unitsDecimalShift(analysis_.MeasurementArea, nominal, choiceOf(DevUnitsBox));
}

CounterpartUnits DataEntryTemplate::counterpartUnits() const {
    CounterpartUnits u;
    u.nominal = session_.TemplateParameter.NominalValue;
    u.measurementRatio = measurementRatio_;
    u.deviationRatio = deviationRatio_;
    u.measurementPpm = MeasUnitsBox->currentText() == kPpmUnits;
    u.deviationPpm = DevUnitsBox->currentText() == kPpmUnits;
    u.nominalDecimals = nominalDecimals_;
    u.measurementShift = measurementShift_;
    u.deviationShift = deviationShift_;
    u.plainPoint = plainNumberPoint();
    return u;
}

void DataEntryTemplate::showRowValidity(int row, bool notANumber) {
    QTableWidgetItem* it = SS->item(row - 1, 0);
    if (!it)
        return;
    if (notANumber) {
        it->setBackground(kNotANumber);
        it->setToolTip(kNotANumberTip);
    } else if (it->data(Qt::BackgroundRole).isValid() || !it->toolTip().isEmpty()) {
        // Only a mark is cleared: a write to an unmarked cell would repaint it for nothing.
        it->setData(Qt::BackgroundRole, QVariant());
        it->setToolTip(QString());
    }
}

void DataEntryTemplate::updateRow(int row, int column) {
    updateRow(row, column, counterpartUnits());
}

RowPair DataEntryTemplate::updateRow(int row, int column, const CounterpartUnits& units) {
    if (row < 1 || (column != 1 && column != 2))
        return {};
    const RowPair typed{SS->cellText(row, 1), SS->cellText(row, 2)};
    const RowCounterpart r = updateRowValues(units, column, typed);
    writeCounterparts(row, column, typed, r);
    return r.notANumber ? typed : r.texts;
}

void DataEntryTemplate::writeCounterparts(int row, int column, const RowPair& typed,
                                          const RowCounterpart& r) {
    showRowValidity(row, r.notANumber && column == 1);
    if (r.notANumber)
        return;
    SS->setCellText(row, 1, r.texts.measured);
    SS->setCellText(row, 2, r.texts.deviation);
    // The typed cell's number belongs to its text only where that was kept.
    if (written_.size() <= static_cast<size_t>(row))
        written_.resize(static_cast<size_t>(row) + 1);
    WrittenRow& w = written_[static_cast<size_t>(row)];
    w = {r.texts.measured, r.texts.deviation, std::nullopt, std::nullopt};
    if (r.written) {
        if (column == 2 ? std::isfinite(r.measured) : r.texts.measured == typed.measured)
            w.measuredValue = r.measured;
        if (column == 1 || r.texts.deviation == typed.deviation)
            w.deviationValue = r.deviation;
    }
}

void DataEntryTemplate::refreshRows(int keptColumn) {
    const int last = std::max(LastFilledRow(SS, 1), LastFilledRow(SS, 2));
    const CounterpartUnits units = counterpartUnits();
    for (int i = 1; i <= last; ++i)
        updateRow(i, keptColumn, units);
}

std::optional<DataEntryTemplate::KnownRows> DataEntryTemplate::pasteRows(
    const GridPasteBlock& block, int keptColumn) {
    const int first = block.row;
    const int end = block.row + static_cast<int>(block.rows.size());
    const auto pasted = [&](int row, int column) -> const QString* {
        if (row < first || row >= end)
            return nullptr;
        const QStringList& cells = block.rows[row - first];
        const int j = column - block.column;
        return j >= 0 && j < cells.size() && SS->pasteWrites(row, column) ? &cells[j] : nullptr;
    };
    const auto textAt = [&](int row, int column) {
        const QString* p = pasted(row, column);
        return p ? *p : SS->cellText(row, column);
    };
    // Rows past the last one with a measured value or a deviation keep the
    // pasted texts as they are.
    int last = SS->MaxRows();
    while (last >= 1 && textAt(last, 1).trimmed().isEmpty() && textAt(last, 2).trimmed().isEmpty())
        --last;
    const CounterpartUnits units = counterpartUnits();
    // Columns 1 and 2 of rows 1 to last as they stand once written.
    std::vector<RowPair> texts(static_cast<size_t>(std::max(last, 0)) + 1);
    for (int r = 1; r <= last; ++r) {
        if (r < first || r >= end)
            texts[static_cast<size_t>(r)] = updateRow(r, keptColumn, units);
    }
    for (int r = first; r < end; ++r) {
        const QStringList& cells = block.rows[r - first];
        const bool counterparts = r >= 1 && r <= last;
        RowPair typed;
        RowCounterpart row;
        if (counterparts) {
            // The other cell's text does not enter the kept column's counterpart.
            (keptColumn == 1 ? typed.measured : typed.deviation) = textAt(r, keptColumn);
            row = updateRowValues(units, keptColumn, typed);
        }
        const bool written = counterparts && !row.notANumber;
        for (int j = 0; j < static_cast<int>(cells.size()); ++j) {
            const int c = block.column + j;
            if (!(written && (c == 1 || c == 2)) && SS->pasteWrites(r, c))
                SS->setCellText(r, c, cells[j]);
        }
        if (!counterparts)
            continue;
        writeCounterparts(r, keptColumn, typed, row);
        texts[static_cast<size_t>(r)] =
            written ? row.texts : RowPair{SS->cellText(r, 1), SS->cellText(r, 2)};
    }

    // The rows for the statistics, unless the blank rows the statistics
    // remove first are among them.
    const int filled = SS->DataRowCnt();
    int measuredRows = last;
    while (measuredRows >= 1 &&
           QStringView(texts[static_cast<size_t>(measuredRows)].measured).trimmed().isEmpty())
        --measuredRows;
    const int counted = filled >= 3 ? filled : measuredRows;
    if (counted > last)
        return std::nullopt;
    // Only counts of cells and means read columns 3 and 4.
    const bool counts = form_.type == SampleType::Cells || form_.type == SampleType::MeanValues;
    KnownRows known;
    known.rows.reserve(counted);
    known.outliers.reserve(counted);
    for (int r = 1; r <= counted; ++r) {
        const RowPair& t = texts[static_cast<size_t>(r)];
        if (QStringView(t.measured).trimmed().isEmpty())
            return std::nullopt;
        const QColor fore = SS->cellForeColor(r, 1);
        known.rows.append(sampleRow(r, t.measured, t.deviation, counts ? textAt(r, 3) : QString(),
                                    counts ? textAt(r, 4) : QString(), fore));
        known.outliers.append(outlierState(r, t.measured, fore));
    }
    return known;
}

void DataEntryTemplate::RefreshAllRows() {
    const int last = LastFilledRow(SS, 1);
    for (int i = 1; i <= last; ++i) {
        if (!SS->cellText(i, 1).trimmed().isEmpty())
            updateRow(i, 1);
    }
}

void DataEntryTemplate::MeasUnitsBox_Change() {
    if (suppressEvents_)
        return;
    if (MeasUnitsBox->currentText() == kPpmUnits &&
        session_.TemplateParameter.NominalValue == 0.0 &&
        NominalUnitsBox->currentText() != kPpmUnits) {
        if (!loading_)
            tellPpmOfZero(QStringLiteral("Units cannot be \"ppm\" when the nominal value"));
        MeasUnitsBox->setCurrentIndex(NominalUnitsBox->currentIndex());
        return;
    }
    analysis_.DataEntryMeasurementUnits[p_] = MeasUnitsBox->currentText();
    ComputeUnitRatios();
    ComputeAllUnitsDecimalShifts();
    displayDecimals_ =
        displayDecimalsAfterShift(displayDecimals_, previousMeasurementShift_, measurementShift_);
    previousMeasurementShift_ = measurementShift_;
    statisticsFormat_ = DecimalFormat(displayDecimals_);
    txt_DispPrecision->setText(formatNumber(displayDecimals_, QStringLiteral("#,##0")));
    DevUnitsBox->setEnabled(MeasUnitsBox->currentText() != kPpmUnits);
    refreshRows(2);
    ComputeGridStatistics();
}

void DataEntryTemplate::DevUnitsBox_Change() {
    if (suppressEvents_)
        return;
    if (!deviationRatioFromList(true))
        return;
    analysis_.DataEntryDeviationUnits[p_] = DevUnitsBox->currentText();
    ComputeUnitRatios();
    ComputeAllUnitsDecimalShifts();
    refreshRows(1);
    ComputeGridStatistics();
}

std::optional<double> DataEntryTemplate::writtenMeasured(int row, const QString& text) const {
    if (row < 0 || static_cast<size_t>(row) >= written_.size())
        return std::nullopt;
    const WrittenRow& w = written_[static_cast<size_t>(row)];
    return w.measured == text ? w.measuredValue : std::nullopt;
}

SampleRowText DataEntryTemplate::sampleRow(int row, const QString& measured,
                                           const QString& deviation, const QString& stdDeviation,
                                           const QString& count, const QColor& fore) const {
    SampleRowText r;
    r.measured = measured;
    r.deviation = deviation;
    r.stdDeviation = stdDeviation;
    r.count = count;
    r.excluded = fore == kExcludedText;
    r.measuredValue = writtenMeasured(row, r.measured);
    if (static_cast<size_t>(row) < written_.size() &&
        written_[static_cast<size_t>(row)].deviation == r.deviation)
        r.deviationValue = written_[static_cast<size_t>(row)].deviationValue;
    return r;
}

QList<SampleRowText> DataEntryTemplate::gridRows(int last) const {
    QList<SampleRowText> rows;
    rows.reserve(last);
    for (int i = 1; i <= last; ++i)
        rows.append(sampleRow(i, SS->cellText(i, 1), SS->cellText(i, 2), SS->cellText(i, 3),
                              SS->cellText(i, 4), SS->cellForeColor(i, 1)));
    return rows;
}

void DataEntryTemplate::ComputeGridStatistics() {
    computeGridStatistics(std::nullopt);
}

void DataEntryTemplate::computeGridStatistics(std::optional<QList<SampleRowText>> known) {
    ++statisticsRuns_;
    const int activeRow = SS->ActiveRow(), activeCol = SS->ActiveCol();
    // Rows known from the paste that wrote them have no blank row to remove.
    if (!known)
        DeleteSpreadsheetRow(SS, 1);
    const QList<SampleRowText> rows = known ? std::move(*known) : gridRows(LastFilledRow(SS, 1));
    const auto last = static_cast<int>(rows.size());
    GridStatisticsInputs in;
    in.type = form_.type;
    in.nominal = session_.TemplateParameter.NominalValue;
    in.measurementRatio = measurementRatio_;
    in.deviationRatio = deviationRatio_;
    in.overrideSample = form_.overrideSample;
    in.sampleSizeTyped = form_.sampleSizeTyped;
    in.meanTyped = form_.meanTyped;
    in.populationSize = form_.populationSize;
    in.distributionUncertainty = form_.distributionUncertainty;
    in.tStatisticEntered = form_.tStatisticEntered;
    in.confidenceLevel = form_.confidenceLevel;
    ::ComputeGridStatistics(rows, in, form_.stats);
    for (int i = 1; i <= last; ++i)
        showRowValidity(i, form_.stats.notANumberRows.contains(i));
    if (activeRow > 0 && activeCol > 0)
        SS->SetActiveCell(activeCol, activeRow);
    syncForm();
    ::UpdateConfidenceLimits(form_);
    // A statistic beyond the largest number is no result: none is shown or
    // handed back, and the user is told which.
    const QString told = nonFiniteStatistic_;
    nonFiniteStatistic_ = nonFiniteStatistic(form_);
    if (!nonFiniteStatistic_.isEmpty()) {
        clearGridStatistics(form_.stats);
        if (!loading_ && nonFiniteStatistic_ != told)
            tellNonFiniteStatistic();
    }
    ShowConfidenceLimits();
    if (form_.stats.kurtosisTooLarge && !kurtosisWarned_ && !loading_) {
        kurtosisWarned_ = true;
        MsgBox(QStringLiteral("The coefficient of kurtosis of the sample exceeds 1,000,000.  "
                              "Check the sample for a wrong or misplaced value; the standard "
                              "deviation shown is that of the sample as entered."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Extreme Kurtosis"));
    }
    if (!form_.stats.kurtosisTooLarge)
        kurtosisWarned_ = false;
}

void DataEntryTemplate::tellNonFiniteStatistic() {
    ++nonFiniteTold_;
    MsgBox(QStringLiteral("%1: the sample gives a value beyond the largest number that can be "
                          "computed.  Check the sample for a wrong or misplaced value.")
               .arg(nonFiniteStatistic_),
           MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Statistic Out of Range"));
}

void DataEntryTemplate::takeSnapshot() {
    snapshot_.nominal = analysis_.SUParameter.NominalValue;
    snapshot_.units = analysis_.SUParameter.NominalUnits;
    snapshot_.format = analysis_.SUParameter.NominalValueFormat;
    snapshot_.factor = analysis_.SUParameter.ToleranceUnitFactor;
}

void DataEntryTemplate::restoreSnapshot() {
    RestoreDataSnapshot(analysis_, session_, atOpening_);
    analysis_.SUParameter.NominalValue = snapshot_.nominal;
    analysis_.SUParameter.NominalUnits = snapshot_.units;
    analysis_.SUParameter.NominalValueFormat = snapshot_.format;
    analysis_.SUParameter.ToleranceUnitFactor = snapshot_.factor;
}

void showDataEntryTemplate(const StateGroups& groups, ResultReceiver<RandomSourceResult> receiver) {
    if (QWidget* open = frontWorksheet(Screen::DataEntryTemplate)) {
        open->raise();
        open->activateWindow();
        return;
    }
    auto* w = new DataEntryTemplate(groups, frontWindowOwner());
    w->setResultReceiver(std::move(receiver));
    w->Form_Load();
    // A close of the main window presses the worksheet's hidden Cancel button.
    const QPointer<DataEntryTemplate> sheet(w);
    showInFront(w, {Screen::DataEntryTemplate, true, [sheet] {
                        if (sheet)
                            PressHiddenButton(sheet, QStringLiteral("cmd_Form"));
                    }});
}
