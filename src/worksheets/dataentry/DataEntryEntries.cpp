// The worksheet's entries: the confidence level, coverage factor and limits,
// the typed summary of a sample and the questions before a typed entry gives
// up the grid's sample, the display precision and the corrections.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <cstdlib>

#include "core/TemplateBiasData.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "tools/SampleSizeCalculator.h"
#include "ui/EntryHelpers.h"
#include "worksheets/dataentry/DataEntryTemplate.h"
#include "worksheets/dataentry/StatisticsPanel.h"

namespace {

constexpr double kLargestSize = 2147483647.0;
const QString kIllegalEntry = QStringLiteral("Illegal Entry");

// The number at the start of a text (a point as decimal separator), 0 when
// there is none.
double leadingNumber(const QString& text) {
    const QByteArray bytes = text.trimmed().toLatin1();
    return std::strtod(bytes.constData(), nullptr);
}

void tellInfiniteSize() {
    MsgBox(QStringLiteral("The sample size entered is effectively infinite.  This is equivalent "
                          "to entering a zero value."),
           MsgButtons::OK, MsgIcon::Information, QStringLiteral("Overflow"));
}

QString parameterWord(const Session& session) {
    return session.CurrentParameterKind == QStringLiteral("MTE") ? QStringLiteral("measuring")
                                                                 : QStringLiteral("subject");
}

}  // namespace

// ---- the coupling and the panel ----

void DataEntryTemplate::syncForm() {
    form_.nominal = session_.TemplateParameter.NominalValue;
    form_.useMeanUncertainty = SamplingDistrChkBox->isChecked();
}

void DataEntryTemplate::afterCoupling(bool computed) {
    if (computed)
        ShowConfidenceLimits();
}

void DataEntryTemplate::UpdateConfidenceLimits() {
    syncForm();
    afterCoupling(::UpdateConfidenceLimits(form_));
}

void DataEntryTemplate::UpdateFromConfidenceEntry() {
    syncForm();
    afterCoupling(::UpdateFromConfidenceEntry(form_));
}

double DataEntryTemplate::correctionRatio() const {
    return CorrectionFactorOpt[1]->isChecked() ? deviationRatio_ : measurementRatio_;
}

int DataEntryTemplate::correctionShift() const {
    return CorrectionFactorOpt[1]->isChecked() ? deviationShift_ : measurementShift_;
}

void DataEntryTemplate::ShowConfidenceLimits() {
    syncForm();
    if (measurementRatio_ == 0.0)
        measurementRatio_ = 1.0;
    if (deviationRatio_ == 0.0)
        deviationRatio_ = 1.0;
    if (form_.stats.stdDeviation == 0.0 && form_.stats.valueCount == 0)
        ClearSampleStatistics();

    // The corrections; the stored values keep their precision whatever is shown.
    const double R = correctionRatio();
    const int S = correctionShift();
    CorrectionFactorBox->setText(
        correctionText(correctionFactor_, DecimalPlacesOf(correctionFactorFormat_), R, S));
    const int envDecimals = chk_ComputedValue->isChecked() ? analysis_.EnvCorrectionTotalDigits[p_]
                                                           : DecimalPlacesOf(envCorrectionFormat_);
    txt_EnvCorrection->setText(correctionText(envCorrection_, envDecimals, R, S));

    session_.UserEdited = false;
    PanelUnits units;
    units.measurementRatio = measurementRatio_;
    units.deviationRatio = deviationRatio_;
    units.measurementUnits = analysis_.DataEntryMeasurementUnits[p_];
    units.deviationUnits = analysis_.DataEntryDeviationUnits[p_];
    QString confidenceFormat = analysis_.ErrorSourceConfidenceFormat[randomErrorSourceIndex(p_)];
    if (confidenceFormat.isEmpty())
        confidenceFormat = QStringLiteral("#,##0.00");
    const StatisticsPanelTexts t =
        statisticsPanelTexts(form_, units, displayDecimals_, statisticsFormat_, confidenceFormat);
    SampleSizeBox->setText(t.sampleSize);
    MeanBox->setText(t.mean);
    MeanDeviationBox->setText(t.meanDeviation);
    StandardDeviationBox->setText(t.stdDeviation);
    if (form_.type == SampleType::Mixed) {
        txt_WithinSample->clear();
        txt_BetweenSample->clear();
        txt_PopulationSize->setText(t.populationSize);
    } else {
        txt_WithinSample->setText(t.withinSample);
        txt_BetweenSample->setText(t.betweenSample);
    }
    txt_PopulationSigma->setText(t.populationSigma);
    pnl_StatsLabel[8]->setText(t.limitsCaption);
    ConfidenceLimitsBox->setText(t.confidenceLimits);
    txt_MeanSigma->setText(t.meanSigma);
    StudentsTBox->setText(t.tStatistic);
    ConfidenceLevelBox->setText(t.confidenceLevel);
}

// ---- entry boxes ----

void DataEntryTemplate::watchEntry(QLineEdit* box) {
    box->installEventFilter(this);
    connect(box, &QLineEdit::textEdited, this, [this, box] { entryEdited(box); });
}

bool DataEntryTemplate::eventFilter(QObject* watched, QEvent* event) {
    if (watched == SS && event->type() == QEvent::KeyPress && !closing_) {
        // A key on the grid marks a user edit; Delete outside a cell clears the block.
        session_.UserEdited = true;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier &&
            !SS->activeLineEditor()) {
            mnu_Edit_Action_Click(4);
            return true;
        }
    }
    if (watched == NumberOfColumnsBox && !closing_) {
        switch (event->type()) {
            case QEvent::FocusIn:
                QTimer::singleShot(0, NumberOfColumnsBox,
                                   [this] { NumberOfColumnsBox->selectAll(); });
                break;
            case QEvent::FocusOut:
                NumberOfColumnsBox_LostFocus();
                break;
            case QEvent::KeyPress: {
                const int k = static_cast<QKeyEvent*>(event)->key();
                if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                    NumberOfColumnsBox_LostFocus();
                    return true;
                }
                break;
            }
            default:
                break;
        }
        return QMainWindow::eventFilter(watched, event);
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && !closing_) {
        switch (event->type()) {
            case QEvent::FocusIn:
                entryGotFocus(box);
                break;
            case QEvent::FocusOut:
                entryLeft(box);
                break;
            case QEvent::KeyPress:
                if (entryKey(box, static_cast<QKeyEvent*>(event)))
                    return true;
                break;
            default:
                break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void DataEntryTemplate::entryGotFocus(QLineEdit* box) {
    focusText_ = box->text();
    box->selectAll();
    QTimer::singleShot(0, box, [box] { box->selectAll(); });
}

bool DataEntryTemplate::entryKey(QLineEdit* box, QKeyEvent* key) {
    const int k = key->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        entryLeft(box);
        return true;
    }
    if (k == Qt::Key_Escape) {
        box->setText(focusText_);
        session_.UserEdited = false;
        return true;
    }
    const bool editing = !key->text().isEmpty() || k == Qt::Key_Backspace || k == Qt::Key_Delete;
    if (!editing || box->isReadOnly())
        return false;
    if ((box == MeanBox || box == MeanDeviationBox) && form_.overrideSample && gridHoldsSample())
        return true;
    if (box == txt_DispPrecision) {
        const bool inserts = !key->text().isEmpty() && key->text().at(0).isPrint();
        if (inserts && box->text().size() - box->selectedText().size() >= 2)
            return true;
        precisionKeyed_ = true;
        return false;
    }
    if (box == ConfidenceLevelBox)
        form_.tStatisticEntered = false;
    else if (box == StudentsTBox)
        form_.tStatisticEntered = true;
    session_.UserEdited = true;
    return false;
}

bool DataEntryTemplate::gridHoldsSample() {
    return LastFilledRow(SS, 1) > 0;
}

void DataEntryTemplate::entryEdited(QLineEdit* box) {
    if (loading_)
        return;
    if (box == CorrectionFactorBox || box == txt_EnvCorrection) {
        const CorrectionValue c =
            typedCorrection(box->text(), correctionRatio(), correctionShift());
        (box == CorrectionFactorBox ? correctionFactor_ : envCorrection_) = c.value;
        (box == CorrectionFactorBox ? correctionFactorFormat_ : envCorrectionFormat_) = c.format;
        return;
    }
    if (!session_.UserEdited)
        return;
    const bool sample = gridHoldsSample();
    if (box == SampleSizeBox || box == MeanBox || box == ConfidenceLimitsBox) {
        session_.UserEdited = false;
        session_.ErrorFlag = false;
        const QString typed = box->text();
        if (box == MeanBox ? sample : sample && !form_.overrideSample)
            box == MeanBox ? ConfirmMeanOverride() : ConfirmSampleOverride();
        if (session_.ErrorFlag) {
            session_.ErrorFlag = false;
            box->setText(focusText_);
            return;
        }
        // Giving the sample up rewrites the panel: what the user typed stays.
        if (box->text() != typed)
            box->setText(typed);
        session_.UserEdited = true;
        if (box != ConfidenceLimitsBox)
            form_.sampleSizeTyped = true;
        if (box == MeanBox)
            form_.meanTyped = true;
    } else if (box == StandardDeviationBox) {
        session_.ErrorFlag = false;
        const QString typed = box->text();
        if (sample && !form_.overrideSample && form_.type != SampleType::Mixed)
            ConfirmSampleOverride();
        if (session_.ErrorFlag) {
            session_.ErrorFlag = false;
            session_.UserEdited = false;
            box->setText(focusText_);
            return;
        }
        if (box->text() != typed)
            box->setText(typed);
        session_.UserEdited = true;
        // A typed spread stands for the sample, also after the grid was given up.
        form_.sampleSizeTyped = true;
    }
}

void DataEntryTemplate::entryLeft(QLineEdit* box) {
    if (loading_)
        return;
    // A text that is no number (1e309, a lone sign) is told, not read as 0.
    const bool statisticsBox = box == MeanBox || box == StandardDeviationBox ||
                               box == txt_PopulationSigma || box == ConfidenceLevelBox ||
                               box == StudentsTBox || box == ConfidenceLimitsBox;
    if (statisticsBox && session_.UserEdited &&
        !statisticsBoxReads(box->text(), box == ConfidenceLimitsBox)) {
        refuseEntry(
            box,
            box->text().trimmed() + QStringLiteral("\nis not a valid entry.\nPlease Try Again."),
            kIllegalEntry);
        return;
    }
    if (box == SampleSizeBox)
        SampleSizeBox_LostFocus();
    else if (box == MeanBox)
        MeanBox_LostFocus();
    else if (box == StandardDeviationBox)
        StandardDeviationBox_LostFocus();
    else if (box == txt_PopulationSigma)
        txt_PopulationSigma_LostFocus();
    else if (box == txt_PopulationSize)
        txt_PopulationSize_LostFocus();
    else if (box == ConfidenceLevelBox)
        ConfidenceLevelBox_LostFocus();
    else if (box == StudentsTBox)
        StudentsTBox_LostFocus();
    else if (box == ConfidenceLimitsBox)
        ConfidenceLimitsBox_LostFocus();
    else if (box == NumberOfColumnsBox)
        NumberOfColumnsBox_LostFocus();
}

void DataEntryTemplate::refuseEntry(QLineEdit* box, const QString& text, const QString& title) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, title);
    box->setText(focusText_);
    session_.UserEdited = false;
}

void DataEntryTemplate::SampleSizeBox_LostFocus() {
    const double typed = std::nearbyint(ControlNumber(SampleSizeBox->text()));
    if (typed < 0.0) {
        refuseEntry(SampleSizeBox, QStringLiteral("The sample size cannot be negative."),
                    kIllegalEntry);
        return;
    }
    qint64 n = static_cast<qint64>(std::min(typed, kLargestSize + 1.0));
    if (typed > kLargestSize) {
        tellInfiniteSize();
        SampleSizeBox->setText(QStringLiteral("0"));
        n = 0;
    }
    if (n == form_.stats.valueCount)
        return;
    if (n == 0 && SamplingDistrChkBox->isChecked()) {
        MsgBox(
            QStringLiteral(
                "To delete the sample size, you must first uncheck the Sampling Distribution box."),
            MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Disable Sampling Distribution"));
        SampleSizeBox->setText(focusText_);
        return;
    }
    session_.UserEdited = false;
    form_.stats.valueCount = n;
    if (form_.sampleSizeTyped)
        form_.stats.sampleCount = static_cast<double>(n);
    analysis_.ErrorSourceTypeBFlag[randomErrorSourceIndex(p_)] = 0;
    form_.stats.tStatistic = 0.0;
    UpdateConfidenceLimits();
}

void DataEntryTemplate::MeanBox_LostFocus() {
    if (!session_.UserEdited)
        return;
    session_.UserEdited = false;
    // A mean typed away again leaves the summary without one.
    form_.meanTyped = !MeanBox->text().trimmed().isEmpty();
    form_.stats.sampleMean = ControlNumber(MeanBox->text()) / measurementRatio_;
    UpdateConfidenceLimits();
}

void DataEntryTemplate::StandardDeviationBox_LostFocus() {
    if (!session_.UserEdited)
        return;
    const double sd = ControlNumber(StandardDeviationBox->text()) / deviationRatio_;
    if (sd < 0.0) {
        refuseEntry(StandardDeviationBox,
                    QStringLiteral("The standard deviation cannot be negative."), kIllegalEntry);
        return;
    }
    session_.UserEdited = false;
    form_.stats.stdDeviation = sd;
    if (sd > 0.0) {
        form_.confidenceLimitsEntered = false;
        UpdateConfidenceLimits();
    } else {
        ShowConfidenceLimits();
    }
}

void DataEntryTemplate::txt_PopulationSigma_LostFocus() {
    if (form_.type != SampleType::Mixed || !session_.UserEdited)
        return;
    const double u = ControlNumber(txt_PopulationSigma->text()) / deviationRatio_;
    if (u < 0.0) {
        refuseEntry(txt_PopulationSigma,
                    QStringLiteral("The distribution uncertainty estimate cannot be negative."),
                    kIllegalEntry);
        return;
    }
    session_.UserEdited = false;
    form_.distributionUncertainty = u;
    form_.stats.meanStdDeviation = meanUncertainty(form_);
    ShowConfidenceLimits();
    if (u > 0.0) {
        form_.confidenceLimitsEntered = false;
        UpdateConfidenceLimits();
    }
}

void DataEntryTemplate::txt_PopulationSize_LostFocus() {
    if (form_.type != SampleType::Mixed || !session_.UserEdited)
        return;
    const double typed = std::nearbyint(leadingNumber(txt_PopulationSize->text()));
    if (typed < 0.0) {
        refuseEntry(txt_PopulationSize, QStringLiteral("The population size cannot be negative."),
                    kIllegalEntry);
        return;
    }
    session_.UserEdited = false;
    if (typed > kLargestSize) {
        tellInfiniteSize();
        form_.populationSize = 0;
        txt_PopulationSize->setText(QStringLiteral("0"));
    } else {
        form_.populationSize = static_cast<qint32>(typed);
    }
    analysis_.ErrorSourceTypeBFlag[randomErrorSourceIndex(p_)] = 0;
    form_.stats.tStatistic = 0.0;
    UpdateConfidenceLimits();
}

void DataEntryTemplate::ConfidenceLevelBox_LostFocus() {
    if (!session_.UserEdited)
        return;
    const double x = ControlNumber(ConfidenceLevelBox->text());
    if (x < 0.0) {
        refuseEntry(ConfidenceLevelBox, QStringLiteral("Confidence level cannot be negative."),
                    kIllegalEntry);
        return;
    }
    if (x > 100.0) {
        refuseEntry(ConfidenceLevelBox,
                    QStringLiteral("Confidence level cannot be greater than 100."), kIllegalEntry);
        return;
    }
    session_.UserEdited = false;
    form_.stats.tStatistic = 0.0;
    form_.confidenceLevel = x / 100.0;
    form_.confidenceLimitsEntered ? UpdateFromConfidenceEntry() : UpdateConfidenceLimits();
}

void DataEntryTemplate::StudentsTBox_LostFocus() {
    if (!session_.UserEdited)
        return;
    session_.UserEdited = false;
    form_.stats.tStatistic = ControlNumber(StudentsTBox->text());
    form_.confidenceLevel = 0.0;
    form_.confidenceLimitsEntered ? UpdateFromConfidenceEntry() : UpdateConfidenceLimits();
}

void DataEntryTemplate::ConfidenceLimitsBox_LostFocus() {
    if (!session_.UserEdited)
        return;
    const double L = limitsBoxNumber(ConfidenceLimitsBox->text()) / deviationRatio_;
    if (L <= 0.0) {
        // Limits of 0 would leave no spread at all: the entry is refused.
        refuseEntry(ConfidenceLimitsBox,
                    QStringLiteral("Confidence limits must be greater than zero."), kIllegalEntry);
        return;
    }
    session_.UserEdited = false;
    form_.stats.confidenceLimits = L;
    form_.confidenceLimitsEntered = true;
    UpdateFromConfidenceEntry();
}

// ---- check boxes ----

void DataEntryTemplate::SamplingDistrChkBox_Click() {
    if (loading_ || suppressEvents_)
        return;
    const bool checked = SamplingDistrChkBox->isChecked();
    const bool byRows = form_.type == SampleType::Values || form_.type == SampleType::Mixed;
    const double count =
        byRows ? static_cast<double>(form_.stats.valueCount) : form_.stats.sampleCount;
    const qint16 value = checked ? -1 : 0;
    if (count > 1.0) {
        if (analysis_.DataEntryUseMeanUncertainty[p_] == value)
            return;
        analysis_.DataEntryUseMeanUncertainty[p_] = value;
        form_.confidenceLimitsEntered = false;
        UpdateConfidenceLimits();
        ShowConfidenceLimits();
        return;
    }
    analysis_.DataEntryUseMeanUncertainty[p_] = 0;
    if (checked) {
        MsgBox(QStringLiteral("The sample size must be greater than 1."), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("Sampling Distribution not Applicable."));
        SamplingDistrChkBox->setChecked(false);
    }
}

void DataEntryTemplate::chk_Override_Click() {
    if (suppressEvents_)
        return;
    form_.overrideSample = chk_Override->isChecked();
    if (!form_.overrideSample) {
        session_.DataEntryFilledRows[p_] = LastFilledRow(SS, 1);
        if (session_.DataEntryFilledRows[p_] > 0)
            form_.sampleSizeTyped = false;
        ComputeGridStatistics();
        if (!loading_)
            gridChanged_ = true;
    }
    if (form_.overrideSample)
        SamplingDistrChkBox->setChecked(false);
    SamplingDistrChkBox->setEnabled(!form_.overrideSample);
}

// ---- questions before a typed entry replaces the grid's sample ----

void DataEntryTemplate::ConfirmSampleOverride() {
    if (loading_)
        return;
    session_.ErrorFlag = false;
    const QString w = parameterWord(session_);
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
            const bool edited = session_.UserEdited;
            session_.UserEdited = false;
            int m = 0;
            for (int c = 1; c <= 4; ++c)
                m = std::max(m, LastFilledRow(SS, c));
            if (m > 0)
                SS->ClearRange(1, 1, 4, m, true);
            gridChanged_ = true;
            ui().processEvents();
            ClearSampleStatistics();
            session_.UserEdited = edited;
            break;
        }
        case MsgAnswer::No:
            session_.ErrorFlag = true;
            chk_Override->setChecked(true);
            chk_Override_Click();
            break;
        default:
            session_.ErrorFlag = true;
            break;
    }
}

void DataEntryTemplate::ConfirmMeanOverride() {
    if (loading_)
        return;
    session_.ErrorFlag = false;
    const QString text = QStringLiteral(
                             "To enter a sample mean or mean deviation, you must first "
                             "delete the ") +
                         parameterWord(session_) +
                         QStringLiteral(" parameter sample data.  Do you want to do this?");
    if (MsgBox(text, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Manual Data Override"),
               1) != MsgAnswer::Yes) {
        session_.ErrorFlag = true;
        return;
    }
    const bool edited = session_.UserEdited;
    session_.UserEdited = false;
    const int last = LastFilledRow(SS, 1);
    if (last > 0)
        SS->ClearRange(1, 1, 4, last, true);
    gridChanged_ = true;
    ui().processEvents();
    ClearSampleStatistics();
    session_.UserEdited = edited;
}

void DataEntryTemplate::ClearSampleStatistics() {
    GridStatistics& s = form_.stats;
    SampleSizeBox->setText(QString::number(s.valueCount));
    s.sampleMean = s.meanDeviation = s.stdDeviation = 0.0;
    form_.meanTyped = false;
    if (!form_.tStatisticEntered)
        s.tStatistic = 0.0;
    NumberOfColumnsBox->setText(QStringLiteral("0"));
    analysis_.DataEntryColumnCount[p_] = 0;
}

// ---- the degrees-of-freedom estimator ----

void DataEntryTemplate::mnu_SampleSize_Click() {
    pnl_SamplingOptions->setEnabled(false);
    const double keptMean = form_.stats.sampleMean;
    const double keptMeanDeviation = form_.stats.meanDeviation;
    const bool keptHasMean = formHasMean(form_);
    const QString keptFormat = statisticsFormat_;
    session_.ErrorFlag = false;
    const bool mixed = form_.type == SampleType::Mixed;
    if (gridHoldsSample() && !mixed)
        ConfirmSampleOverride();
    if (session_.ErrorFlag) {
        pnl_SamplingOptions->setEnabled(true);
        session_.ErrorFlag = false;
        return;
    }
    const int k = dofSettingsIndex(p_);
    const QString limitsNumber = ConfidenceLimitsBox->text().section(QLatin1Char(' '), 1, 1);
    session_.DofCalcLimitText = formatNumber(
        limitsBoxNumber(ConfidenceLimitsBox->text()),
        FormatLike(limitsNumber.isEmpty() ? ConfidenceLimitsBox->text() : limitsNumber));
    session_.DofCalcUnits = analysis_.DataEntryDeviationUnits[p_];
    session_.DofCalcEquivalentSampleSize = ControlNumber(SampleSizeBox->text());
    session_.DofCalcConfidence = ControlNumber(ConfidenceLevelBox->text());
    session_.DofCalcConfidenceFormat = FormatLike(ConfidenceLevelBox->text());
    const DofCalcSettings& saved = analysis_.DataEntryDofCalcSettings[k];
    session_.DofCalcDeltaConfidence = saved.DeltaConfidence;
    session_.DofCalcDeltaLimits = saved.DeltaLimits;
    session_.DofCalcSampleSize = std::nearbyint(saved.SampleSize);
    session_.DofCalcMethod = saved.Method;
    session_.DofCalcCountTotal = saved.CountTotal;
    session_.DofCalcCountWithin = saved.CountWithin;
    session_.ErrorFlag = false;
    ShowSampleSizeCalculator({analysis_, session_, settings_});
    if (session_.ErrorFlag) {
        pnl_SamplingOptions->setEnabled(true);
        session_.ErrorFlag = false;
        return;
    }
    form_.confidenceLevel = session_.DofCalcConfidence / 100.0;
    ConfidenceLevelBox->setText(
        formatNumber(session_.DofCalcConfidence, session_.DofCalcConfidenceFormat));
    PanelUnits units;
    units.measurementRatio = measurementRatio_;
    units.deviationRatio = deviationRatio_;
    units.measurementUnits = analysis_.DataEntryMeasurementUnits[p_];
    units.deviationUnits = analysis_.DataEntryDeviationUnits[p_];
    const int d = deviationDecimalShift(units);
    const QString f = DecimalFormat(std::clamp(
        static_cast<int>(std::nearbyint(leadingNumber(txt_DispPrecision->text()))) - d, 1, 29));
    const double limits = TextNumber(session_.DofCalcLimitText);
    ConfidenceLimitsBox->setText(formatNumber(limits, f));
    form_.stats.confidenceLimits = limits / deviationRatio_;
    form_.confidenceLimitsEntered = form_.stats.confidenceLimits > 0.0;
    form_.sampleSizeTyped = form_.confidenceLimitsEntered;
    ui().processEvents();
    const double size = std::nearbyint(session_.DofCalcEquivalentSampleSize);
    const bool tooLarge = size > kLargestSize;
    if (tooLarge)
        tellInfiniteSize();
    const qint64 n = tooLarge || size < 0.0 ? 0 : static_cast<qint64>(size);
    if (mixed) {
        form_.populationSize = static_cast<qint32>(n);
        txt_PopulationSize->setText(QString::number(n));
    } else {
        form_.stats.valueCount = n;
        SampleSizeBox->setText(QString::number(n));
    }
    if (form_.sampleSizeTyped)
        form_.stats.sampleCount = static_cast<double>(form_.stats.valueCount);
    form_.stats.tStatistic = 0.0;
    session_.UserEdited = true;
    ConfidenceLimitsBox_LostFocus();
    form_.stats.sampleMean = keptMean;
    form_.stats.meanDeviation = keptMeanDeviation;
    form_.meanTyped = keptHasMean;
    statisticsFormat_ = keptFormat;
    ShowConfidenceLimits();
    analysis_.ErrorSourceTypeBFlag[randomErrorSourceIndex(p_)] = -1;
    DofCalcSettings& back = analysis_.DataEntryDofCalcSettings[k];
    back.DeltaConfidence = session_.DofCalcDeltaConfidence;
    back.DeltaLimits = session_.DofCalcDeltaLimits;
    back.SampleSize = session_.DofCalcSampleSize;
    back.Method = session_.DofCalcMethod;
    back.CountTotal = session_.DofCalcCountTotal;
    back.CountWithin = session_.DofCalcCountWithin;
    session_.DofCalcDeltaConfidence = session_.DofCalcDeltaLimits = 0.0;
    pnl_SamplingOptions->setEnabled(true);
}

// ---- display precision ----

void DataEntryTemplate::Spin1_Click(bool up) {
    if (loading_)
        return;
    const int now = static_cast<int>(std::nearbyint(leadingNumber(txt_DispPrecision->text())));
    if (up)
        SS->SetActiveCell(1, 1);
    precisionKeyed_ = true;
    txt_DispPrecision->setText(QString::number(up ? std::min(now + 1, 14) : std::max(now - 1, 0)));
}

void DataEntryTemplate::txt_DispPrecision_Change() {
    if (loading_ || !precisionKeyed_)
        return;
    precisionKeyed_ = false;
    const int n = static_cast<int>(std::nearbyint(leadingNumber(txt_DispPrecision->text())));
    if (n >= 30) {
        // DecimalFormat tells the user and gives no format: the old precision stays.
        DecimalFormat(n);
        session_.ErrorFlag = false;
        txt_DispPrecision->setText(formatNumber(displayDecimals_, QStringLiteral("#,###")));
        return;
    }
    statisticsFormat_ = DecimalFormat(n);
    displayDecimals_ = std::max(n, 0);
    ShowConfidenceLimits();
}

// ---- corrections ----

void DataEntryTemplate::CorrectionFactorOpt_Click() {
    if (loading_ || suppressEvents_)
        return;
    if (gridHoldsSample())
        ShowConfidenceLimits();
}

void DataEntryTemplate::chk_ComputedValue_Click() {
    if (!chk_ComputedValue->isChecked())
        return;
    envCorrection_ = worksheetEnvCorrection_;
    envCorrectionFormat_ = DecimalFormat(analysis_.EnvCorrectionTotalDigits[p_]);
    ShowConfidenceLimits();
}

void DataEntryTemplate::chk_IncludeOffset_Click() {
    if (loading_ || suppressEvents_)
        return;
    analysis_.DataEntryIncludeOffset[flagPairIndex(p_)] = chk_IncludeOffset->isChecked();
}
