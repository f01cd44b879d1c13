/*
 * Builds the panel of statistics boxes beside a sample and turns what the user types there into
 * changes of the shared SampleForm. A key press marks an entry as the user's, the edit that
 * follows may ask whether the grid's sample is to be given up, and leaving the box reads the text,
 * checks it and recomputes. The flag parts_.userEdited links these steps and keeps texts set by
 * code from being taken as entries. Boxes hold values in display units, the form holds them
 * divided by the unit ratios. Changes are announced through valuesChanged.
 */
#include "worksheets/dataentry/ComputedStatisticsPanel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <cstdlib>

#include "core/TemplateBiasData.h"
#include "core/TemplateIdentification.h"
#include "core/TypeBDegreesOfFreedom.h"
#include "model/RandomSample.h"
#include "model/analysis/MainTable.h"
#include "model/analysis/RandomSamples.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "ui/WindowHelpers.h"
#include "worksheets/dataentry/DataEntryControls.h"
#include "worksheets/dataentry/SampleUnits.h"

namespace {

// The upper limit of a 32-bit signed integer. The population size is stored as qint32, so sizes
// are compared with this before they are cast.
constexpr double kLargestSize = 2147483647.0;
const QString kIllegalEntry = QStringLiteral("Illegal Entry");

// The number at the start of a text (a point as decimal separator, on every
// machine), 0 when there is none.
double leadingNumber(const QString& text) {
    return leadingCNumber(text);
}

// Only tells the user; the callers store and show the 0 themselves.
void tellInfiniteSize() {
    MsgBox(QStringLiteral("The sample size entered is effectively infinite.  This is equivalent "
                          "to entering a zero value."),
           MsgButtons::OK, MsgIcon::Information, QStringLiteral("Overflow"));
}

}  // namespace

// The hooks are moved into hooks_, so the body must use the member and not the emptied parameter.
ComputedStatisticsPanel::ComputedStatisticsPanel(const ComputedStatisticsParts& parts,
                                                 SampleForm& form, Hooks hooks, QWidget* parent)
    : QFrame(parent), parts_(parts), form_(form), hooks_(std::move(hooks)) {
    styleDataEntryGroup(this, QStringLiteral("pnl_ComputedStats"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(2, 2, 2, 2);
    g->setVerticalSpacing(2);
    QLabel* title =
        dataEntryHeader(this, QStringLiteral("pnlHeader_4"), QStringLiteral("Computed Statistics"));
    title->setAlignment(Qt::AlignCenter);
    g->addWidget(title, 0, 0, 1, 3);
    const QStringList captions{QStringLiteral("Sample Size"),
                               QStringLiteral("Sample Mean"),
                               QStringLiteral("Mean Deviation from Nominal"),
                               QStringLiteral("Sample Standard Deviation"),
                               QStringLiteral("Within Sample Sigma"),
                               QStringLiteral("Between Sample Sigma"),
                               QStringLiteral("Confidence Level (%)"),
                               QStringLiteral("Coverage Factor"),
                               QStringLiteral("Confidence Limits"),
                               QStringLiteral("Standard Deviation of the Mean")};
    SampleSizeBox = dataEntryBox(this, QStringLiteral("SampleSizeBox"));
    MeanBox = dataEntryBox(this, QStringLiteral("MeanBox"));
    MeanDeviationBox = dataEntryBox(this, QStringLiteral("MeanDeviationBox"), true);
    StandardDeviationBox = dataEntryBox(this, QStringLiteral("StandardDeviationBox"));
    txt_WithinSample = dataEntryBox(this, QStringLiteral("txt_WithinSample"), true);
    txt_PopulationSigma = dataEntryBox(this, QStringLiteral("txt_PopulationSigma"));
    txt_BetweenSample = dataEntryBox(this, QStringLiteral("txt_BetweenSample"), true);
    txt_PopulationSize = dataEntryBox(this, QStringLiteral("txt_PopulationSize"));
    ConfidenceLevelBox = dataEntryBox(this, QStringLiteral("ConfidenceLevelBox"));
    StudentsTBox = dataEntryBox(this, QStringLiteral("StudentsTBox"));
    ConfidenceLimitsBox = dataEntryBox(this, QStringLiteral("ConfidenceLimitsBox"));
    txt_MeanSigma = dataEntryBox(this, QStringLiteral("txt_MeanSigma"), true);
    // Two boxes in one row share one place: layOut shows either the within and between sigmas or
    // the population entries. The row number is also the index into captions and pnl_StatsLabel,
    // where layOut rewrites 4 and 5 and showTexts rewrites 8, so a row inserted here shifts those
    // indexes too.
    const std::array<std::array<QLineEdit*, 2>, 10> boxes{{{SampleSizeBox, nullptr},
                                                           {MeanBox, nullptr},
                                                           {MeanDeviationBox, nullptr},
                                                           {StandardDeviationBox, nullptr},
                                                           {txt_WithinSample, txt_PopulationSigma},
                                                           {txt_BetweenSample, txt_PopulationSize},
                                                           {ConfidenceLevelBox, nullptr},
                                                           {StudentsTBox, nullptr},
                                                           {ConfidenceLimitsBox, nullptr},
                                                           {txt_MeanSigma, nullptr}}};
    // The title takes grid row 0, so entry i stands in row i + 1 and the ten entries end at row
    // 10, just above the precision row.
    for (int i = 0; i < 10; ++i) {
        pnl_StatsLabel[i] =
            dataEntryCaption(this, QStringLiteral("pnl_StatsLabel_%1").arg(i), captions[i]);
        g->addWidget(pnl_StatsLabel[i], i + 1, 0);
        auto* holder = new QFrame(this);
        holder->setObjectName(QStringLiteral("pnl_StatsText_%1").arg(i));
        auto* h = new QHBoxLayout(holder);
        h->setContentsMargins(2, 0, 2, 0);
        for (QLineEdit* b : boxes[i]) {
            if (!b)
                continue;
            // The boxes were created as children of the panel and now belong to their holder. They
            // stay descendants of the panel, which commitEntry relies on.
            b->setParent(holder);
            h->addWidget(b);
        }
        g->addWidget(holder, i + 1, 1, 1, 2);
    }
    txt_PopulationSigma->hide();
    txt_PopulationSize->hide();
    auto* precisionRow = new QHBoxLayout();
    precisionRow->addWidget(dataEntryCaption(this, QStringLiteral("pnl_PrecisionLabel"),
                                             QStringLiteral("Display Precision")));
    txt_DispPrecision = dataEntryBox(this, QStringLiteral("txt_DispPrecision"));
    txt_DispPrecision->setMaximumWidth(50);
    precisionRow->addWidget(PanelWith(this, QStringLiteral("Pnl_0"), txt_DispPrecision));
    auto* spin = new QWidget(this);
    spin->setObjectName(QStringLiteral("Spin1"));
    auto* spinLayout = new QVBoxLayout(spin);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    spinLayout->setSpacing(0);
    // Button 1 is added first so that the up arrow stands above the down arrow.
    for (int i : {1, 0}) {
        Spin1[i] = new QToolButton(spin);
        Spin1[i]->setObjectName(QStringLiteral("Spin1_%1").arg(i));
        Spin1[i]->setArrowType(i == 1 ? Qt::UpArrow : Qt::DownArrow);
        Spin1[i]->setToolTip(i == 1 ? QStringLiteral("More decimals")
                                    : QStringLiteral("Fewer decimals"));
        Spin1[i]->setFixedSize(16, 10);
        spinLayout->addWidget(Spin1[i]);
        connect(Spin1[i], &QToolButton::clicked, this, [this, i] { Spin1_Click(i == 1); });
    }
    precisionRow->addWidget(spin);
    precisionRow->addStretch(1);
    // textChanged also fires when code sets the text; precisionKeyed_ tells the handler which
    // changes are the user's.
    connect(txt_DispPrecision, &QLineEdit::textChanged, this,
            [this] { txt_DispPrecision_Change(); });
    g->addLayout(precisionRow, 11, 0);
    SamplingDistrChkBox = new QCheckBox(QStringLiteral("Use Uncertainty in the Mean"), this);
    SamplingDistrChkBox->setObjectName(QStringLiteral("SamplingDistrChkBox"));
    g->addWidget(SamplingDistrChkBox, 11, 1, 1, 2);
    chk_Override = new QCheckBox(QStringLiteral("Override Sample Size and Uncertainty"), this);
    chk_Override->setObjectName(QStringLiteral("chk_Override"));
    g->addWidget(chk_Override, 12, 1, 1, 2);
    // clicked is not emitted by setChecked, so code can set these boxes without running their
    // handlers. checkOverride has to call its handler itself for that reason.
    connect(SamplingDistrChkBox, &QCheckBox::clicked, this,
            [this] { SamplingDistrChkBox_Click(); });
    connect(chk_Override, &QCheckBox::clicked, this, [this] { chk_Override_Click(); });

    // Focus stores which of confidence level and coverage factor was entered last, so that
    // entryLeft can restore it when the text ends up unchanged. Escape drops the mark of a user's
    // entry.
    EntryWatch::Handlers w;
    w.quiet = hooks_.closing;
    w.left = [this](QLineEdit* box) { entryLeft(box); };
    w.key = [this](QLineEdit* box, QKeyEvent* key) { return entryKey(box, key); };
    w.edited = [this](QLineEdit* box) { entryEdited(box); };
    w.escaped = [this](QLineEdit*) { parts_.userEdited = false; };
    w.focused = [this](QLineEdit*) { tStatisticEnteredAtFocus_ = form_.tStatisticEntered; };
    watch_ = new EntryWatch(this, std::move(w));
    for (QLineEdit* e :
         {SampleSizeBox, MeanBox, MeanDeviationBox, StandardDeviationBox, txt_WithinSample,
          txt_BetweenSample, txt_PopulationSigma, txt_PopulationSize, ConfidenceLevelBox,
          StudentsTBox, ConfidenceLimitsBox, txt_MeanSigma, txt_DispPrecision})
        watch_->watch(e);
    g->setColumnStretch(0, 2556);
    g->setColumnStretch(1, 2796);
}

// ---- the coupling and the panel ----

void ComputedStatisticsPanel::syncForm() {
    // The calculations read the nominal value and the check box state from the form, so both are
    // copied in before each recalculation.
    form_.nominal = parts_.nominal;
    form_.useMeanUncertainty = SamplingDistrChkBox->isChecked();
}

// Works from the spread to the limits. The leading :: reaches the free function of the same name,
// which this member would otherwise hide. Its result decides whether valuesChanged is emitted.
void ComputedStatisticsPanel::UpdateConfidenceLimits() {
    syncForm();
    if (::UpdateConfidenceLimits(form_))
        emit valuesChanged();
}

// The counterpart of UpdateConfidenceLimits, used when the confidence limits are what the user
// entered.
void ComputedStatisticsPanel::UpdateFromConfidenceEntry() {
    syncForm();
    if (::UpdateFromConfidenceEntry(form_))
        emit valuesChanged();
}

// Fills the boxes from texts that are already formatted; the form is not touched here.
void ComputedStatisticsPanel::showTexts(const StatisticsPanelTexts& t, bool mixed) {
    SampleSizeBox->setText(t.sampleSize);
    MeanBox->setText(t.mean);
    MeanDeviationBox->setText(t.meanDeviation);
    StandardDeviationBox->setText(t.stdDeviation);
    if (mixed) {
        txt_WithinSample->clear();
        txt_BetweenSample->clear();
        txt_PopulationSize->setText(t.populationSize);
    } else {
        txt_WithinSample->setText(t.withinSample);
        txt_BetweenSample->setText(t.betweenSample);
        // The population size is a mixed sample's only.
        txt_PopulationSize->clear();
    }
    txt_PopulationSigma->setText(t.populationSigma);
    pnl_StatsLabel[8]->setText(t.limitsCaption);
    ConfidenceLimitsBox->setText(t.confidenceLimits);
    txt_MeanSigma->setText(t.meanSigma);
    StudentsTBox->setText(t.tStatistic);
    ConfidenceLevelBox->setText(t.confidenceLevel);
}

// Exactly one pair of boxes is visible in rows 4 and 5. An overridden sample also loses the mean
// uncertainty option; without the override the option is enabled again but its check mark is left
// as it stands.
void ComputedStatisticsPanel::layOut(const SampleGridLayout& l, bool overrideSample) {
    pnl_StatsLabel[4]->setText(l.statsLabel4);
    pnl_StatsLabel[5]->setText(l.statsLabel5);
    txt_WithinSample->setVisible(!l.populationEntries);
    txt_BetweenSample->setVisible(!l.populationEntries);
    txt_PopulationSigma->setVisible(l.populationEntries);
    txt_PopulationSize->setVisible(l.populationEntries);
    if (overrideSample) {
        SamplingDistrChkBox->setChecked(false);
        SamplingDistrChkBox->setEnabled(false);
    } else {
        SamplingDistrChkBox->setEnabled(true);
    }
}

void ComputedStatisticsPanel::showSampleSize(qint64 n) {
    SampleSizeBox->setText(QString::number(n));
}

// Shows the override in the check boxes only: the form keeps its flag and no signal is emitted.
// checkOverride is the one that also carries the override out.
void ComputedStatisticsPanel::showOverride() {
    chk_Override->setChecked(true);
    SamplingDistrChkBox->setChecked(false);
    SamplingDistrChkBox->setEnabled(false);
}

void ComputedStatisticsPanel::checkOverride() {
    chk_Override->setChecked(true);
    chk_Override_Click();
}

// The format and its count of decimals are kept in step, since the format is used for texts and
// the count for the precision box.
void ComputedStatisticsPanel::setStatisticsFormat(const QString& format) {
    statisticsFormat_ = format;
    displayDecimals_ = DecimalPlacesOf(statisticsFormat_);
}

void ComputedStatisticsPanel::showDisplayDecimals(const QString& format) {
    txt_DispPrecision->setText(formatNumber(displayDecimals_, format));
}

// The decimals are moved first, because both the new format and the text of the precision box are
// derived from them.
void ComputedStatisticsPanel::followDecimalShift(int previousShift, int shift) {
    displayDecimals_ = displayDecimalsAfterShift(displayDecimals_, previousShift, shift);
    statisticsFormat_ = DecimalFormat(displayDecimals_);
    showDisplayDecimals(QStringLiteral("#,##0"));
}

// Rounds to the nearest whole number, with halves going to the even one in the default rounding
// mode. An empty box gives 0.
int ComputedStatisticsPanel::typedDisplayPrecision() const {
    return static_cast<int>(std::nearbyint(leadingNumber(txt_DispPrecision->text())));
}

bool ComputedStatisticsPanel::useMeanUncertainty() const {
    return SamplingDistrChkBox->isChecked();
}

void ComputedStatisticsPanel::setUseMeanUncertainty(bool use) {
    SamplingDistrChkBox->setChecked(use);
}

QString ComputedStatisticsPanel::meanText() const {
    return MeanBox->text();
}

QString ComputedStatisticsPanel::meanDeviationText() const {
    return MeanDeviationBox->text();
}

QString ComputedStatisticsPanel::sampleSizeText() const {
    return SampleSizeBox->text();
}

// Ratios come from the hooks at the time of the call, so a change of units is seen without any
// update here.
PanelUnits ComputedStatisticsPanel::panelUnits() const {
    PanelUnits units;
    units.measurementRatio = hooks_.measurementRatio();
    units.deviationRatio = hooks_.deviationRatio();
    units.measurementUnits = parts_.samples.DataEntryMeasurementUnits[p_];
    units.deviationUnits = parts_.samples.DataEntryDeviationUnits[p_];
    return units;
}

// Takes in an entry whose box still has the focus, by the same path as leaving it. A null pointer
// or a box outside the panel is ignored.
void ComputedStatisticsPanel::commitEntry(QLineEdit* focused) {
    if (focused && isAncestorOf(focused))
        entryLeft(focused);
}

// Decides on a key before the box gets it: true refuses the key, false lets it through. Keys
// without text, such as the arrows, pass without marking an entry, while Backspace and Delete
// count as editing whether or not they carry text.
bool ComputedStatisticsPanel::entryKey(QLineEdit* box, QKeyEvent* key) {
    const int k = key->key();
    const bool editing = !key->text().isEmpty() || k == Qt::Key_Backspace || k == Qt::Key_Delete;
    if (!editing || box->isReadOnly())
        return false;
    // The override covers sample size and uncertainty, so while the grid holds a sample its mean
    // cannot be typed over.
    if ((box == MeanBox || box == MeanDeviationBox) && form_.overrideSample &&
        hooks_.gridHoldsSample())
        return true;
    if (box == txt_DispPrecision) {
        // Selected characters are about to be replaced and do not count. With 12 in the box a
        // third digit is refused, but with the 2 selected the length counts as 1 and the digit is
        // accepted.
        const bool inserts = !key->text().isEmpty() && key->text().at(0).isPrint();
        // A count of decimals takes digits only, two at most.
        if (inserts &&
            (!key->text().at(0).isDigit() || box->text().size() - box->selectedText().size() >= 2))
            return true;
        precisionKeyed_ = true;
        return false;
    }
    // Level and coverage factor determine each other, so the form notes which of them was typed
    // last.
    if (box == ConfidenceLevelBox)
        form_.tStatisticEntered = false;
    else if (box == StudentsTBox)
        form_.tStatisticEntered = true;
    // Without this mark entryEdited returns at once, and so do the handlers that test it when the
    // box is left.
    parts_.userEdited = true;
    return false;
}

// Runs when the text of a box changes. The first edit may have to give up the grid's sample; if
// that is declined the box returns to the text it had on focus.
void ComputedStatisticsPanel::entryEdited(QLineEdit* box) {
    if (hooks_.loading())
        return;
    if (!parts_.userEdited)
        return;
    const bool sample = hooks_.gridHoldsSample();
    if (box == SampleSizeBox || box == MeanBox || box == ConfidenceLimitsBox) {
        // Cleared before the question, since the hook may rewrite the boxes and those changes must
        // not come back here as the user's. It is set again once the edit stands.
        parts_.userEdited = false;
        parts_.errorFlag = false;
        const QString typed = box->text();
        // A typed mean asks whenever the grid holds a sample. Size and limits ask only while the
        // sample is not overridden yet.
        if (box == MeanBox ? sample : sample && !form_.overrideSample)
            box == MeanBox ? hooks_.confirmMeanOverride() : hooks_.confirmSampleOverride();
        // The hook reports a refusal through errorFlag, which is why the flag is cleared before
        // the call and again after it is read.
        if (parts_.errorFlag) {
            parts_.errorFlag = false;
            box->setText(watch_->focusText());
            return;
        }
        // Giving the sample up rewrites the panel: what the user typed stays.
        if (box->text() != typed)
            box->setText(typed);
        parts_.userEdited = true;
        // Limits say nothing about the size, so typing them does not mark the size as typed.
        if (box != ConfidenceLimitsBox)
            form_.sampleSizeTyped = true;
        if (box == MeanBox)
            form_.meanTyped = true;
    } else if (box == StandardDeviationBox) {
        parts_.errorFlag = false;
        const QString typed = box->text();
        // A mixed sample takes a typed deviation without the question.
        if (sample && !form_.overrideSample && form_.type != SampleType::Mixed)
            hooks_.confirmSampleOverride();
        if (parts_.errorFlag) {
            parts_.errorFlag = false;
            parts_.userEdited = false;
            box->setText(watch_->focusText());
            return;
        }
        if (box->text() != typed)
            box->setText(typed);
        parts_.userEdited = true;
        // A typed spread stands for the sample, also after the grid was given up.
        form_.sampleSizeTyped = true;
    }
}

// Ends an entry: unchanged texts are dropped, unreadable ones refused, and the rest goes to the
// handler of the box. Boxes without a handler here enter nothing.
void ComputedStatisticsPanel::entryLeft(QLineEdit* box) {
    if (hooks_.loading())
        return;
    // The text the box showed, left as it was or typed again, enters nothing:
    // a rounded statistic read back would replace the value behind it.
    if (box->text() == watch_->focusText()) {
        // The keys may already have switched tStatisticEntered. If 95 is changed to 9 and back to
        // 95, the switch is undone along with the mark, so the earlier choice holds.
        if (parts_.userEdited) {
            form_.tStatisticEntered = tStatisticEnteredAtFocus_;
            parts_.userEdited = false;
        }
        return;
    }
    // A text that is no number (1e309, a lone sign) is told, not read as 0.
    const bool statisticsBox = box == MeanBox || box == StandardDeviationBox ||
                               box == txt_PopulationSigma || box == ConfidenceLevelBox ||
                               box == StudentsTBox || box == ConfidenceLimitsBox;
    // The two size boxes are not checked here; their handlers read the text in their own way.
    if (statisticsBox && parts_.userEdited &&
        !statisticsBoxReads(box->text(), box == ConfidenceLimitsBox)) {
        refuseEntry(box, TypedNumberRefusal(box->text().trimmed()), kTypedNumberRefusalTitle);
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
}

// Callers return right after this without storing anything, so the form still matches the text
// that is put back.
void ComputedStatisticsPanel::refuseEntry(QLineEdit* box, const QString& text,
                                          const QString& title) {
    // Put back before the message: the focus it takes and gives back, from
    // this box or the one the Tab key moved to, then finds no entry to take.
    box->setText(watch_->focusText());
    parts_.userEdited = false;
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, title);
}

// Does not ask for userEdited: the comparison with the stored count decides whether there is
// anything to do.
void ComputedStatisticsPanel::SampleSizeBox_LostFocus() {
    const double typed = std::nearbyint(ControlNumber(SampleSizeBox->text()));
    if (typed < 0.0) {
        refuseEntry(SampleSizeBox, QStringLiteral("The sample size cannot be negative."),
                    kIllegalEntry);
        return;
    }
    // The value is capped before the cast, because converting a double outside the range of qint64
    // is undefined. The cap lies one above the limit, so 1e300 becomes 2147483648 here and is then
    // replaced by 0.
    qint64 n = static_cast<qint64>(std::min(typed, kLargestSize + 1.0));
    if (typed > kLargestSize) {
        tellInfiniteSize();
        SampleSizeBox->setText(QStringLiteral("0"));
        n = 0;
    }
    // A size that rounds to the stored one is no change: with 5 stored, 5.2 recomputes nothing.
    if (n == form_.stats.valueCount)
        return;
    // The uncertainty in the mean needs a sample size, so the size cannot be removed while that
    // option is checked.
    if (n == 0 && SamplingDistrChkBox->isChecked()) {
        MsgBox(
            QStringLiteral(
                "To delete the sample size, you must first uncheck the Sampling Distribution box."),
            MsgButtons::OK, MsgIcon::Critical, QStringLiteral("Disable Sampling Distribution"));
        SampleSizeBox->setText(watch_->focusText());
        return;
    }
    parts_.userEdited = false;
    form_.stats.valueCount = n;
    // sampleCount follows the typed size only when the summary was typed; otherwise it keeps its
    // own value.
    if (form_.sampleSizeTyped)
        form_.stats.sampleCount = static_cast<double>(n);
    // A size typed by hand is no longer the estimator's, whose mark is -1. The coverage factor
    // belonged to the old size and is dropped before the limits are recomputed.
    parts_.mainTable.rows[randomErrorSourceIndex(p_)].ErrorSourceTypeBFlag = 0;
    form_.stats.tStatistic = 0.0;
    UpdateConfidenceLimits();
}

void ComputedStatisticsPanel::MeanBox_LostFocus() {
    if (!parts_.userEdited)
        return;
    parts_.userEdited = false;
    // A mean typed away again leaves the summary without one.
    form_.meanTyped = !MeanBox->text().trimmed().isEmpty();
    // From display units to those of the form: with a ratio of 1000, a typed 2500 is stored as
    // 2.5.
    form_.stats.sampleMean = ControlNumber(MeanBox->text()) / hooks_.measurementRatio();
    UpdateConfidenceLimits();
}

// A positive deviation replaces limits entered earlier as the source of the spread. A deviation of
// 0 is stored and announced, but the limits are not recomputed from it.
void ComputedStatisticsPanel::StandardDeviationBox_LostFocus() {
    if (!parts_.userEdited)
        return;
    const double sd = ControlNumber(StandardDeviationBox->text()) / hooks_.deviationRatio();
    // Checked while the entry is still marked; refuseEntry restores the text and clears the mark.
    if (sd < 0.0) {
        refuseEntry(StandardDeviationBox,
                    QStringLiteral("The standard deviation cannot be negative."), kIllegalEntry);
        return;
    }
    parts_.userEdited = false;
    form_.stats.stdDeviation = sd;
    if (sd > 0.0) {
        form_.confidenceLimitsEntered = false;
        UpdateConfidenceLimits();
    } else {
        emit valuesChanged();
    }
}

// Applies to mixed samples only; for other types the box is hidden and its text is ignored.
void ComputedStatisticsPanel::txt_PopulationSigma_LostFocus() {
    if (form_.type != SampleType::Mixed || !parts_.userEdited)
        return;
    const double u = ControlNumber(txt_PopulationSigma->text()) / hooks_.deviationRatio();
    if (u < 0.0) {
        refuseEntry(txt_PopulationSigma,
                    QStringLiteral("The distribution uncertainty estimate cannot be negative."),
                    kIllegalEntry);
        return;
    }
    parts_.userEdited = false;
    // Must be stored first, since meanUncertainty works from the form. The new value is announced
    // even when it is 0, while the limits are recomputed only for a positive one.
    form_.distributionUncertainty = u;
    form_.stats.meanStdDeviation = meanUncertainty(form_);
    emit valuesChanged();
    if (u > 0.0) {
        form_.confidenceLimitsEntered = false;
        UpdateConfidenceLimits();
    }
}

void ComputedStatisticsPanel::txt_PopulationSize_LostFocus() {
    if (form_.type != SampleType::Mixed || !parts_.userEdited)
        return;
    const double typed = std::nearbyint(leadingNumber(txt_PopulationSize->text()));
    if (typed < 0.0) {
        refuseEntry(txt_PopulationSize, QStringLiteral("The population size cannot be negative."),
                    kIllegalEntry);
        return;
    }
    parts_.userEdited = false;
    // The limit is tested before the cast to qint32, which could not hold a larger value. Too
    // large a size is stored as 0, the same as a zero entry.
    if (typed > kLargestSize) {
        tellInfiniteSize();
        form_.populationSize = 0;
        txt_PopulationSize->setText(QStringLiteral("0"));
    } else {
        form_.populationSize = static_cast<qint32>(typed);
    }
    // As with the sample size, a typed population size ends the estimator's mark and the old
    // coverage factor.
    parts_.mainTable.rows[randomErrorSourceIndex(p_)].ErrorSourceTypeBFlag = 0;
    form_.stats.tStatistic = 0.0;
    UpdateConfidenceLimits();
}

// Accepts 0 to 100 percent, both ends included, and stores a fraction: 95 becomes 0.95.
void ComputedStatisticsPanel::ConfidenceLevelBox_LostFocus() {
    if (!parts_.userEdited)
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
    parts_.userEdited = false;
    // Only one of level and factor is given at a time. The other is set to 0 so that its old value
    // does not stand beside the new entry; StudentsTBox_LostFocus does the reverse.
    form_.stats.tStatistic = 0.0;
    form_.confidenceLevel = x / 100.0;
    // Limits the user entered stay the input and the spread follows from them; otherwise the
    // spread stays and the limits follow.
    form_.confidenceLimitsEntered ? UpdateFromConfidenceEntry() : UpdateConfidenceLimits();
}

void ComputedStatisticsPanel::StudentsTBox_LostFocus() {
    if (!parts_.userEdited)
        return;
    parts_.userEdited = false;
    form_.stats.tStatistic = ControlNumber(StudentsTBox->text());
    form_.confidenceLevel = 0.0;
    form_.confidenceLimitsEntered ? UpdateFromConfidenceEntry() : UpdateConfidenceLimits();
}

void ComputedStatisticsPanel::ConfidenceLimitsBox_LostFocus() {
    if (!parts_.userEdited)
        return;
    // Divided by the deviation ratio, not the measurement ratio that applies to the mean.
    const double L = limitsBoxNumber(ConfidenceLimitsBox->text()) / hooks_.deviationRatio();
    if (L <= 0.0) {
        // Limits of 0 would leave no spread at all: the entry is refused.
        refuseEntry(ConfidenceLimitsBox,
                    QStringLiteral("Confidence limits must be greater than zero."), kIllegalEntry);
        return;
    }
    parts_.userEdited = false;
    // Both must be set before the recalculation, which starts from the limits. The flag stays set
    // for later changes of level or factor, until a positive deviation is typed or the mean option
    // changes.
    form_.stats.confidenceLimits = L;
    form_.confidenceLimitsEntered = true;
    UpdateFromConfidenceEntry();
}

// Turns the mean uncertainty on or off. The choice is stored as -1 or 0 and is kept only for a
// count above 1.
void ComputedStatisticsPanel::SamplingDistrChkBox_Click() {
    if (hooks_.loading() || hooks_.suppressed())
        return;
    const bool checked = SamplingDistrChkBox->isChecked();
    // Single values and mixed samples are counted by valueCount, other types by sampleCount.
    const bool byRows = form_.type == SampleType::Values || form_.type == SampleType::Mixed;
    const double count =
        byRows ? static_cast<double>(form_.stats.valueCount) : form_.stats.sampleCount;
    const qint16 value = checked ? -1 : 0;
    if (count > 1.0) {
        if (parts_.samples.DataEntryUseMeanUncertainty[p_] == value)
            return;
        parts_.samples.DataEntryUseMeanUncertainty[p_] = value;
        form_.confidenceLimitsEntered = false;
        // Takes the new state of the check box into the form through syncForm. The signal after it
        // goes out even if the limits come out the same, because the option itself has changed.
        UpdateConfidenceLimits();
        emit valuesChanged();
        return;
    }
    // With a count of 1 or less the stored option is cleared in either case, but the message
    // appears only when the user tried to turn it on.
    parts_.samples.DataEntryUseMeanUncertainty[p_] = 0;
    if (checked) {
        MsgBox(QStringLiteral("The sample size must be greater than 1."), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("Sampling Distribution not Applicable."));
        SamplingDistrChkBox->setChecked(false);
    }
}

// Carries the override into the form. Setting it unchecks and disables the mean uncertainty option
// before overrideSet goes out, and that signal is held back while loading.
void ComputedStatisticsPanel::chk_Override_Click() {
    if (hooks_.suppressed())
        return;
    form_.overrideSample = chk_Override->isChecked();
    // Slots connected directly run during this emit. The flag is read from the form again
    // afterwards, so a change they make to it is respected.
    if (!form_.overrideSample)
        emit overrideReleased();
    if (form_.overrideSample)
        SamplingDistrChkBox->setChecked(false);
    SamplingDistrChkBox->setEnabled(!form_.overrideSample);
    if (form_.overrideSample && !hooks_.loading())
        emit overrideSet();
}

// A copy of the values that the recalculation in estimateDegreesOfFreedom may replace; it has to
// be taken before that call.
ComputedStatisticsPanel::KeptSummary ComputedStatisticsPanel::keptSummary() const {
    return {form_.stats.sampleMean, form_.stats.meanDeviation, formHasMean(form_),
            statisticsFormat_};
}

// Hands limits, level and size to the estimator and takes its answer as if the limits had been
// typed. The mean, its deviation and the format are put back from kept at the end.
void ComputedStatisticsPanel::estimateDegreesOfFreedom(const KeptSummary& kept) {
    const bool mixed = form_.type == SampleType::Mixed;
    const int k = dofSettingsIndex(p_);
    // The second word of the box: a text such as "± 0.25" gives 0.25. A text without a space gives
    // nothing here, and the whole text then serves as the pattern for the format.
    const QString limitsNumber = ConfidenceLimitsBox->text().section(QLatin1Char(' '), 1, 1);
    DofCalcExchange x;
    x.limitText = formatNumber(
        limitsBoxNumber(ConfidenceLimitsBox->text()),
        FormatLike(limitsNumber.isEmpty() ? ConfidenceLimitsBox->text() : limitsNumber));
    x.units = parts_.samples.DataEntryDeviationUnits[p_];
    x.equivalentSampleSize = ControlNumber(SampleSizeBox->text());
    x.confidence = ControlNumber(ConfidenceLevelBox->text());
    QString confidenceFormat = FormatLike(ConfidenceLevelBox->text());
    x.settings = parts_.samples.DataEntryDofCalcSettings[k];
    x.settings.SampleSize = std::nearbyint(x.settings.SampleSize);
    // The copies must be made before the call, because the estimator writes its answers into x and
    // confidenceFormat.
    const DofCalcExchange sent = x;
    const QString sentFormat = confidenceFormat;
    if (!hooks_.dofCalculator(x, confidenceFormat))
        return;
    // An OK with nothing changed in the estimator keeps the sample as it is:
    // its estimate from untouched inputs is no entry of the user's.
    const DofCalcSettings& a = sent.settings;
    const DofCalcSettings& b = x.settings;
    // The sizes are left out of the comparison: a new equivalent size alone does not count as a
    // change.
    if (x.limitText == sent.limitText && x.confidence == sent.confidence &&
        confidenceFormat == sentFormat && a.DeltaConfidence == b.DeltaConfidence &&
        a.DeltaLimits == b.DeltaLimits && a.Method == b.Method &&
        a.CountTotal == b.CountTotal && a.CountWithin == b.CountWithin)
        return;
    form_.confidenceLevel = x.confidence / 100.0;
    ConfidenceLevelBox->setText(formatNumber(x.confidence, confidenceFormat));
    const int d = deviationDecimalShift(panelUnits());
    // Typed decimals less the unit shift: 3 with a shift of 1 gives 2, and 3 with a shift of 5 is
    // raised to 1. The upper bound stays below 30, from where DecimalFormat gives no format.
    const QString f = DecimalFormat(std::clamp(
        static_cast<int>(std::nearbyint(leadingNumber(txt_DispPrecision->text()))) - d, 1, 29));
    const double limits = TextNumber(x.limitText);
    // The box has to be filled before ConfidenceLimitsBox_LostFocus is called below, because that
    // handler reads the limits back from its text.
    ConfidenceLimitsBox->setText(formatNumber(limits, f));
    form_.stats.confidenceLimits = limits / hooks_.deviationRatio();
    // Limits of 0 are not an entry, and the summary then does not count as typed either.
    form_.confidenceLimitsEntered = form_.stats.confidenceLimits > 0.0;
    form_.sampleSizeTyped = form_.confidenceLimitsEntered;
    ui().processEvents();
    const double size = std::nearbyint(x.equivalentSampleSize);
    const bool tooLarge = size > kLargestSize;
    if (tooLarge)
        tellInfiniteSize();
    // The conditions come before the cast, so a size that is negative or too large becomes 0
    // without being converted.
    const qint64 n = tooLarge || size < 0.0 ? 0 : static_cast<qint64>(size);
    if (mixed) {
        form_.populationSize = static_cast<qint32>(n);
        txt_PopulationSize->setText(QString::number(n));
    } else {
        form_.stats.valueCount = n;
        SampleSizeBox->setText(QString::number(n));
    }
    // For a mixed sample the estimate went to the population size, so this copies the value count
    // it already had.
    if (form_.sampleSizeTyped)
        form_.stats.sampleCount = static_cast<double>(form_.stats.valueCount);
    form_.stats.tStatistic = 0.0;
    // The handler returns at once without this mark. It clears the mark again, whether it accepts
    // the limits or refuses them.
    parts_.userEdited = true;
    ConfidenceLimitsBox_LostFocus();
    // Restored after the recalculation and before the signal, so listeners see the new spread
    // together with the old mean.
    form_.stats.sampleMean = kept.mean;
    form_.stats.meanDeviation = kept.meanDeviation;
    form_.meanTyped = kept.hasMean;
    statisticsFormat_ = kept.format;
    emit valuesChanged();
    // Marks the size as estimated until one is typed. The settings are stored under the index they
    // were read from, so the next call starts with them.
    parts_.mainTable.rows[randomErrorSourceIndex(p_)].ErrorSourceTypeBFlag = -1;
    parts_.samples.DataEntryDofCalcSettings[k] = x.settings;
}

void ComputedStatisticsPanel::Spin1_Click(bool up) {
    if (hooks_.loading())
        return;
    // Read before toFirstCell, so nothing that hook does to the box can alter the starting value.
    const int now = static_cast<int>(std::nearbyint(leadingNumber(txt_DispPrecision->text())));
    if (up)
        hooks_.toFirstCell();
    // Set before setText, because the change signal runs txt_DispPrecision_Change during that
    // call. The arrows stay within 0 to 14, while typing can go up to 29.
    precisionKeyed_ = true;
    txt_DispPrecision->setText(QString::number(up ? std::min(now + 1, 14) : std::max(now - 1, 0)));
}

void ComputedStatisticsPanel::txt_DispPrecision_Change() {
    if (hooks_.loading() || !precisionKeyed_)
        return;
    // Cleared first, so that putting the old precision back below does not run this handler a
    // second time.
    precisionKeyed_ = false;
    const int n = static_cast<int>(std::nearbyint(leadingNumber(txt_DispPrecision->text())));
    if (n >= 30) {
        // DecimalFormat tells the user and gives no format: the old precision stays.
        DecimalFormat(n);
        parts_.errorFlag = false;
        txt_DispPrecision->setText(formatNumber(displayDecimals_, QStringLiteral("#,###")));
        return;
    }
    // Format and count are both set before the signal, since listeners may read either. An empty
    // box counts as 0 decimals.
    statisticsFormat_ = DecimalFormat(n);
    displayDecimals_ = std::max(n, 0);
    emit valuesChanged();
}
