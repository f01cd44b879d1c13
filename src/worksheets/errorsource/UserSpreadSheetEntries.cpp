// The entry fields of the error-source worksheet: what a key, a change, a
// click or leaving a field stores and recomputes.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/Distributions.h"
#include "data/ui/UnitsSelection.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EntryHelpers.h"
#include "worksheets/errorsource/FlagScope.h"
#include "worksheets/errorsource/TypeBEntry.h"
#include "worksheets/errorsource/UserSpreadSheet.h"

namespace {

constexpr int kEnter = 13;

bool isDigitKey(int key) {
    return (key >= '0' && key <= '9') || (key >= 96 && key <= 105);
}

double number(const QLineEdit* box) {
    return ControlNumber(box->text());
}

}  // namespace

void UserSpreadSheet::connectHandlers() {
    QList<QWidget*> watched{ParameterNameBox,
                            FixedBox,
                            PctNominalBox,
                            PctRef1Box,
                            PctRef2Box,
                            txt_PctSampleMean,
                            ConfidenceLevelBox,
                            txt_CoverageFactor,
                            BiasUncertaintyBox,
                            txt_DegFreedom,
                            MeanValueBox,
                            MeanOffsetBox,
                            SampleSizeBox,
                            SampleConfidenceBox,
                            StdDeviationBox,
                            tStatisticBox,
                            ExpandedUncertaintyBox,
                            CorrectionFactorBox,
                            MeasAreaBox,
                            NominalUnitsBox,
                            OffsetUnitsBox};
    for (int k = 0; k < 4; ++k)
        watched << ReferenceNameBox[k] << ReferenceValueBox[k];
    for (QWidget* w : watched)
        w->installEventFilter(this);

    connect(FixedBox, &QLineEdit::textChanged, this, [this] { FixedBox_Change(); });
    const std::array<QLineEdit*, 4> pct{PctNominalBox, PctRef1Box, PctRef2Box, txt_PctSampleMean};
    for (int k = 0; k < 4; ++k)
        connect(pct[k], &QLineEdit::textChanged, this, [this, k] { PctBox_Change(k); });
    connect(ConfidenceLevelBox, &QLineEdit::textChanged, this,
            [this] { ConfidenceLevelBox_Change(); });
    connect(txt_CoverageFactor, &QLineEdit::textChanged, this,
            [this] { txt_CoverageFactor_Change(); });
    connect(SampleConfidenceBox, &QLineEdit::textChanged, this,
            [this] { SampleConfidenceBox_Change(); });
    connect(txt_DegFreedom, &QLineEdit::textChanged, this, [this] { txt_DegFreedom_Change(); });
    connect(tStatisticBox, &QLineEdit::textChanged, this, [this] { tStatisticBox_Change(); });
    connect(spn_ResolutionDown, &QToolButton::clicked, this,
            [this] { spn_Resolution_Click(false); });
    connect(spn_ResolutionUp, &QToolButton::clicked, this, [this] { spn_Resolution_Click(true); });
    // The std uncertainty of the mean is a display: keys do nothing, and a
    // mouse edit (a drag or a paste) is put back on release.
    txt_SampledMeanSigma->installEventFilter(this);
    connect(ParameterNameBox, &QLineEdit::textChanged, this,
            [this](const QString& text) { d.ParameterName = text; });
    for (int k = 0; k < 4; ++k) {
        connect(ReferenceValueBox[k], &QLineEdit::textChanged, this,
                [this, k] { ReferenceValueBox_Change(k); });
        connect(ReferenceNameBox[k], &QLineEdit::textChanged, this, [this, k](const QString& t) {
            if (!Loading && k < 3)
                d.ReferenceNames[k] = t.trimmed();
        });
        for (int i = 0; i < 2; ++i)
            connect(percentOptions[k][i], &QRadioButton::clicked, this,
                    [this, k, i] { PercentOption_Click(k, i); });
    }
    for (int i = 0; i < 2; ++i) {
        connect(opt_SpecCombo[i], &QRadioButton::clicked, this,
                [this, i] { opt_SpecCombo_Click(i); });
        connect(MeasOption[i], &QRadioButton::clicked, this, [this, i] { MeasOption_Click(i); });
    }
    connect(chk_UseMeanValue, &QCheckBox::clicked, this, [this] { chk_UseMeanValue_Click(); });
    connect(chk_UseImported, &QCheckBox::clicked, this,
            [this](bool checked) { chk_UseImported_Click(checked); });
    connect(chk_ClearImported, &QCheckBox::clicked, this, [this] { chk_ClearImported_Click(); });
    connect(cbo_Distribution, &QComboBox::activated, this, [this] { cbo_Distribution_Click(); });
    // A pick from a units list is the user's choice, applied at once.
    connect(MeasAreaBox, &QComboBox::activated, this, [this] {
        session_.UserEdited = true;
        MeasAreaBox_LostFocus();
    });
    connect(NominalUnitsBox, &QComboBox::activated, this, [this] {
        if (Loading || SuppressEvents)
            return;
        session_.UserEdited = true;
        NominalUnitsBox_LostFocus();
    });
    connect(OffsetUnitsBox, &QComboBox::activated, this, [this] {
        session_.UserEdited = true;
        OffsetUnitsBox_LostFocus();
    });
    connect(ss, &SpreadGrid::cellEdited, this,
            [this](int row, int column) { ss_CellEdited(row, column); });
}

bool UserSpreadSheet::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && loaded_)
        Form_Activate();
    return QDialog::event(e);
}

// Reformats the mean and takes the reference texts over; the boxes keep what
// was typed (an activation never refills them).
void UserSpreadSheet::Form_Activate() {
    // A grid sample's mean stays as computed, not as rounded for showing.
    session_.UserEdited = !gridHasValues();
    MeanValueBox_LostFocus();
    for (int k = 0; k < 3; ++k) {
        d.ReferenceNames[k] = ReferenceNameBox[k]->text();
        d.ReferenceValues[k] = number(ReferenceValueBox[k]);
    }
    if (moduleContext_ && cbo_SysModule->count() > 0)
        cbo_SysModule->setCurrentIndex(session_.CurrentModule > 0 ? session_.CurrentModule - 1 : 0);
    session_.UserEdited = false;
    StackPanels();
}

bool UserSpreadSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txt_SampledMeanSigma) {
        if (event->type() == QEvent::KeyPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            FlagScope quiet(SuppressEvents);
            txt_SampledMeanSigma->setText(FocusText);
        }
    }
    switch (event->type()) {
        case QEvent::KeyPress: {
            auto* key = static_cast<QKeyEvent*>(event);
            return keyDown(watched, windowsKeyCode(*key));
        }
        case QEvent::FocusIn:
            gotFocus(watched);
            break;
        case QEvent::FocusOut:
            lostFocus(watched);
            break;
        default:
            break;
    }
    return QDialog::eventFilter(watched, event);
}

void UserSpreadSheet::gotFocus(QObject* box) {
    if (box == MeasAreaBox && !Loading)
        AreaListPosition = MeasAreaBox->currentIndex();
    if (auto* edit = qobject_cast<QLineEdit*>(box)) {
        FocusText = edit->text();
        if (box == ConfidenceLevelBox)
            FocusText = FocusText.trimmed();
        edit->selectAll();
    }
}

// An entry is taken once: the flag is cleared as the box gives up its text.
bool UserSpreadSheet::takeUserEdit() {
    if (!session_.UserEdited)
        return false;
    session_.UserEdited = false;
    return true;
}

void UserSpreadSheet::lostFocus(QObject* box) {
    if (box == CorrectionFactorBox)
        CorrectionFactorBox_LostFocus();
    else if (box == ExpandedUncertaintyBox)
        ExpandedUncertaintyBox_LostFocus();
    else if (box == MeanValueBox)
        MeanValueBox_LostFocus();
    else if (box == SampleSizeBox)
        SampleSizeBox_LostFocus();
    else if (box == SampleConfidenceBox || box == tStatisticBox)
        sampleResultBox_LostFocus();
    else if (box == StdDeviationBox)
        StdDeviationBox_LostFocus();
    else if (box == txt_DegFreedom)
        txt_DegFreedom_LostFocus();
    else if (box == BiasUncertaintyBox)
        BiasUncertaintyBox->setText(BiasUncertaintyBox->text());
    for (int k = 0; k < 4; ++k)
        if (box == ReferenceValueBox[k])
            ReferenceValueBox_LostFocus(k);
}

// A key in a box whose value the sample grid derives, while the grid holds
// values: an editing key asks before the sample is deleted. True when the
// key is refused.
bool UserSpreadSheet::refusedOverride(int key) {
    session_.ErrorFlag = true;
    if (IsEditingKey(key) && ConfirmSampleDataOverride())
        session_.ErrorFlag = false;
    if (session_.ErrorFlag) {
        session_.ErrorFlag = false;
        return true;
    }
    return false;
}

bool UserSpreadSheet::keyDown(QObject* box, int key) {
    if (box == FixedBox || box == PctNominalBox || box == PctRef1Box || box == PctRef2Box ||
        box == txt_PctSampleMean) {
        if (key != kEnter)
            session_.UserEdited = true;
        return false;
    }
    if (box == ConfidenceLevelBox) {
        if (isDigitKey(key))
            CoverageFactorTyped = false;
        return false;
    }
    if (box == txt_CoverageFactor) {
        if (isDigitKey(key))
            CoverageFactorTyped = true;
        session_.UserEdited = key != kEnter;
        return false;
    }
    if (box == BiasUncertaintyBox)
        return IsEditingKey(key) && key != 'C';
    if (box == CorrectionFactorBox || box == txt_DegFreedom) {
        if (key == kEnter)
            lostFocus(box);
        else
            session_.UserEdited = true;
        return false;
    }
    if (box == ExpandedUncertaintyBox || box == StdDeviationBox) {
        if (key == kEnter) {
            lostFocus(box);
            return false;
        }
        if (gridHasValues()) {
            const bool editing = IsEditingKey(key);
            if (refusedOverride(key))
                return editing;  // a refused override does not reach the box
        }
        session_.UserEdited = true;
        return false;
    }
    if (box == MeanValueBox) {
        if (d.MeanValueEntered || !gridHasValues()) {
            if (key == kEnter) {
                lostFocus(box);
                return false;
            }
            // A mean typed with no sample in the grid is a typed result.
            session_.UserEdited = IsEditingKey(key);
            if (session_.UserEdited)
                d.MeanValueEntered = true;
            return false;
        }
        const bool editing = IsEditingKey(key);
        if (refusedOverride(key))
            return editing;
        session_.UserEdited = true;
        d.MeanValueEntered = true;
        MeanValueBox->clear();
        MeanValueBox->setFocus();
        return false;
    }
    if (box == SampleSizeBox) {
        if (key == kEnter) {
            lostFocus(box);
            return false;
        }
        if (gridHasValues()) {
            const bool editing = IsEditingKey(key);
            if (refusedOverride(key))
                return editing;
        }
        session_.UserEdited = true;
        d.NoSampleData = true;
        return false;
    }
    if (box == SampleConfidenceBox || box == tStatisticBox) {
        if (key == kEnter) {
            lostFocus(box);
            return false;
        }
        TStatisticEntered = box == tStatisticBox;
        session_.UserEdited = true;
        return false;
    }
    for (int k = 0; k < 4; ++k) {
        if (box != ReferenceValueBox[k])
            continue;
        if (k == 3)
            return true;
        if (key == kEnter)
            lostFocus(box);
        else
            session_.UserEdited = true;
        return false;
    }
    return false;
}

bool UserSpreadSheet::ConfirmSampleDataOverride() {
    if (SuppressEvents || !gridHasValues())
        return true;
    session_.ErrorFlag = false;
    const MsgAnswer a = MsgBox(
        QStringLiteral("Entering a value will delete the sample data.\r\nDo you want to do this?"),
        MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Manual Data Override"), 1);
    if (a != MsgAnswer::Yes) {
        if (auto* edit = qobject_cast<QLineEdit*>(focusWidget()))
            edit->setText(FocusText);
        session_.ErrorFlag = true;
        return false;
    }
    FlagScope quiet(SuppressEvents);
    ss->ClearRange(1, 1, 1, ss->MaxRows(), true);
    d.SampleValues.clear();
    d.SampleDecimalPlaces.clear();
    d.SampleFormats.clear();
    d.SampleSize = 0;
    d.SampleMean = number(ReferenceValueBox[0]);
    MeanValueBox->setText(ReferenceValueBox[0]->text());
    MeanOffsetBox->clear();
    d.StdDeviation = 0.0;
    d.UseMeanValue = false;
    chk_UseMeanValue->setChecked(false);
    return true;
}

// ---- change handlers ----

void UserSpreadSheet::FixedBox_Change() {
    if (!takeUserEdit())
        return;
    d.FixedLimit = number(FixedBox);
    d.FixedLimitFormat = FormatLike(FixedBox->text());
    ComputeErrorLimit();
    ComputeStandardUncertainty();
}

void UserSpreadSheet::PctBox_Change(int k) {
    if (!takeUserEdit())
        return;
    const std::array<QLineEdit*, 4> pct{PctNominalBox, PctRef1Box, PctRef2Box, txt_PctSampleMean};
    d.PercentValues[k] = number(pct[k]);
    d.PercentFormats[k] = FormatLike(pct[k]->text());
    ComputeErrorLimit();
    ComputeStandardUncertainty();
}

void UserSpreadSheet::ConfidenceLevelBox_Change() {
    if (SuppressEvents || Loading)
        return;
    const double x = number(ConfidenceLevelBox);
    const QString refusal = TypeBConfidenceRefusal(x, cbo_Distribution->currentText());
    if (!refusal.isEmpty()) {
        MsgBox(refusal, MsgButtons::OK, MsgIcon::Exclamation, kIllegalEntryTitle);
        // The text at focus comes back and is taken again.
        ConfidenceLevelBox->setText(FocusText);
        return;
    }
    d.ConfidenceLevel = x;
    d.ConfidenceLevelFormat = FormatLike(ConfidenceLevelBox->text());
    d.CoverageFactorEntered = CoverageFactorTyped;
    if (!d.CoverageFactorEntered) {
        ComputeCoverageFactor();
        ComputeStandardUncertainty();
    }
}

void UserSpreadSheet::txt_CoverageFactor_Change() {
    if (SuppressEvents || Loading || !session_.UserEdited || !CoverageFactorTyped)
        return;
    const double k = number(txt_CoverageFactor);
    if (k == 0.0)
        return;
    session_.UserEdited = false;
    d.CoverageFactorEntered = true;
    d.CoverageFactor = k;
    d.CoverageFactorFormat = FormatLike(txt_CoverageFactor->text());
    ComputeConfidenceLevel();
    ComputeStandardUncertainty();
}

void UserSpreadSheet::txt_DegFreedom_Change() {
    if (Loading)
        return;
    // 0, a negative number, 5000 or more, or no number at all: infinite at once.
    if (TypeBDegreesOfFreedomShownInfinite(txt_DegFreedom->text()) &&
        txt_DegFreedom->text() != kInfinitySign)
        txt_DegFreedom->setText(kInfinitySign);
}

void UserSpreadSheet::txt_DegFreedom_LostFocus() {
    const QString text = txt_DegFreedom->text();
    if (text == FocusText)
        return;
    FocusText = text;
    session_.UserEdited = false;
    const double v = text.trimmed() == kInfinitySign ? 0.0 : number(txt_DegFreedom);
    if (v > 0.0) {
        d.TypeBSampleSize = v + 1.0;
    } else {
        d.TypeBSampleSize = 0.0;
        FlagScope quiet(SuppressEvents);
        txt_DegFreedom->setText(kInfinitySign);
        FocusText = kInfinitySign;
    }
    d.TypeBSampleSizeFormat = FormatLike(text);
    fillDistributionList();
    d.DistributionName =
        d.TypeBSampleSize > 0.0 ? distribution::kStudentsT : cbo_Distribution->currentText();
    ComputeStandardUncertainty();
}

void UserSpreadSheet::spn_Resolution_Click(bool up) {
    if (Loading)
        return;
    d.ResultDecimalsSet = true;
    d.ResultDecimals =
        static_cast<qint16>(ResolutionAfterStep(ControlDecimalPlaces(UncertaintyBox->text()), up));
    UncertaintyBox->setText(QStringLiteral("  ") +
                            formatNumber(StandardUncertainty, DecimalFormat(d.ResultDecimals)) +
                            QLatin1Char(' ') + OffsetUnitsBox->currentText());
}

void UserSpreadSheet::ReferenceValueBox_Change(int k) {
    if (!session_.UserEdited)
        return;
    d.ReferenceValues[k] = number(ReferenceValueBox[k]);
    d.ReferenceFormats[k] = FormatLike(ReferenceValueBox[k]->text());
    if (k == 0 && !gridHasValues()) {
        FlagScope quiet(SuppressEvents);
        const QString units = NominalUnitsBox->currentText();
        d.SampleMean = d.ReferenceValues[0];
        MeanValueBox->setText(WithUnits(formatNumber(d.SampleMean, d.ReferenceFormats[0]), units));
        const double c = number(CorrectionFactorBox);
        QString format = d.ReferenceFormats[0];
        if (c != 0.0)
            format =
                DecimalFormat(std::max<int>(ControlDecimalPlaces(MeanValueBox->text()),
                                            ControlDecimalPlaces(CorrectionFactorBox->text())));
        else
            CorrectionFactorBox->setText(WithUnits(QStringLiteral("0"), units));
        ReferenceValueBox[3]->setText(WithUnits(formatNumber(c + d.SampleMean, format), units));
        MeanOffsetBox->setText(WithUnits(QStringLiteral("0"), OffsetUnitsBox->currentText()));
    }
    ComputeErrorLimit();
    ComputeStandardUncertainty();
}

void UserSpreadSheet::ReferenceValueBox_LostFocus(int k) {
    if (k == 3) {
        ReferenceValueBox[3]->setText(FocusText);
        return;
    }
    if (gridHasValues())
        ComputeSampleStatistics();
    if (!takeUserEdit())
        return;
    QLineEdit* box = ReferenceValueBox[k];
    if (k == 0 && number(box) == 0.0 &&
        OffsetUnitsBox->currentText().trimmed().toUpper() == QStringLiteral("PPM") &&
        NominalUnitsBox->currentText() != kPpm) {
        MsgBox(QStringLiteral("Nominal Value can't be zero when tolerance units are \"ppm\"."),
               MsgButtons::OK, MsgIcon::None, QStringLiteral("Illegal Nominal Value"));
        session_.UserEdited = true;
        box->setText(FocusText);
        session_.UserEdited = false;
    }
    {
        FlagScope quiet(SuppressEvents);
        box->setText(WithUnits(formatNumber(number(box), FormatLike(box->text())), d.NominalUnits));
    }
    if (k == 0 && OffsetUnitsBox->currentText() == kPpm) {
        // Relative error units follow the nominal value they are relative to.
        NominalValue = number(box);
        int n = NominalUnitsBox->currentIndex();
        int o = OffsetUnitsBox->currentIndex();
        CheckRelativeUnits(session_, settings_, NominalUnitsBox->currentText(),
                           OffsetUnitsBox->currentText(), n, o, NominalValue, d.MeasurementArea,
                           d.UnitFactor);
        ComputeErrorLimit();
        if (gridHasValues())
            ComputeSampleStatistics();
        else
            ComputeStandardUncertainty();
    }
}

void UserSpreadSheet::MeanValueBox_LostFocus() {
    if (!session_.UserEdited || SuppressEvents)
        return;
    const QString units = NominalUnitsBox->currentText();
    d.SampleMean = number(MeanValueBox);
    FlagScope quiet(SuppressEvents);
    MeanValueBox->setText(
        WithUnits(formatNumber(d.SampleMean, FormatLike(MeanValueBox->text())), units));
    const double c = number(CorrectionFactorBox);
    const int places = std::max<int>(ControlDecimalPlaces(MeanValueBox->text()),
                                     ControlDecimalPlaces(CorrectionFactorBox->text()));
    d.ReferenceValues[3] = c + d.SampleMean;
    ReferenceValueBox[3]->setText(
        WithUnits(formatNumber(c + d.SampleMean, DecimalFormat(places)), units));
    ComputeErrorLimit();
    ComputeStandardUncertainty();
}

void UserSpreadSheet::confidenceFromTStatistic() {
    const DerivedValue p =
        SampleConfidenceFromT(number(tStatisticBox), ControlDecimalPlaces(tStatisticBox->text()),
                              number(SampleSizeBox), number(SampleConfidenceBox));
    d.SampleConfidence = p.value;
    d.SampleConfidenceFormat = p.format;
    FlagScope quiet(SuppressEvents);
    SampleConfidenceBox->setText(formatNumber(p.value, p.format));
}

void UserSpreadSheet::tStatisticBox_Change() {
    if (!session_.UserEdited || SuppressEvents)
        return;
    const double t = number(tStatisticBox);
    if (t < 0.0) {
        MsgBox(QStringLiteral("Can't be less than zero."));
        FlagScope quiet(SuppressEvents);
        tStatisticBox->setText(FocusText);
        return;
    }
    FlagScope quiet(SuppressEvents);
    SampleConfidenceBox->clear();
    d.SampleConfidence = 0.0;
    d.SampleConfidenceFormat = DecimalFormat(0);
    d.TStatistic = t;
    d.TStatisticFormat = FormatLike(tStatisticBox->text());
    if (t != 0.0) {
        confidenceFromTStatistic();
    } else if (d.ManualSampleResults) {
        ExpandedUncertaintyBox->clear();
    } else {
        if (!ExpandedUncertaintyEntered)
            ExpandedUncertaintyBox->clear();
        StdDeviationBox->clear();
    }
}

void UserSpreadSheet::SampleSizeBox_LostFocus() {
    if (!takeUserEdit())
        return;
    if (TextNumber(FocusText) == number(SampleSizeBox))
        return;
    d.SampleSize = roundedToInteger(number(SampleSizeBox));
    if (TStatisticEntered)
        confidenceFromTStatistic();
    else if (d.SampleConfidence > 0.0)
        ComputeTStatistic();
    d.NoSampleData = true;
    if (d.ManualSampleResults)
        ComputeSampleExpandedUncertainty();
    else
        ComputeSampleStdDeviation();
}

void UserSpreadSheet::SampleConfidenceBox_Change() {
    if (!session_.UserEdited || SuppressEvents)
        return;
    const QString text = SampleConfidenceBox->text().trimmed();
    if (!text.isEmpty() && !IsSampleNumber(text))
        return;  // a sign or a separator alone: the number is still being typed
    const double v = number(SampleConfidenceBox);
    if (v > 100.0 || v < 0.0) {
        MsgBox(kSampleConfidenceRefusal);
        SampleConfidenceBox->setText(FocusText);
        return;
    }
    d.SampleConfidence = v;
    d.SampleConfidenceFormat = FormatLike(SampleConfidenceBox->text());
    FlagScope quiet(SuppressEvents);
    if (v != 0.0) {
        ComputeTStatistic();
    } else {
        if (d.ManualSampleResults || !ExpandedUncertaintyEntered)
            ExpandedUncertaintyBox->clear();
        if (!d.ManualSampleResults)
            StdDeviationBox->clear();
        d.TStatistic = 0.0;
        tStatisticBox->clear();
    }
}

// From the sample when there is one, else from what the user typed.
void UserSpreadSheet::recomputeSampleResults() {
    if (gridHasValues())
        ComputeSampleStatistics();
    else if (d.ManualSampleResults)
        ComputeSampleExpandedUncertainty();
    else
        ComputeSampleStdDeviation();
}

// The confidence and the t statistic both give the sample results again.
void UserSpreadSheet::sampleResultBox_LostFocus() {
    if (!takeUserEdit())
        return;
    recomputeSampleResults();
}

void UserSpreadSheet::StdDeviationBox_LostFocus() {
    if (!takeUserEdit())
        return;
    const double v = number(StdDeviationBox);
    const QString format = FormatLike(StdDeviationBox->text());
    {
        FlagScope quiet(SuppressEvents);
        StdDeviationBox->setText(WithUnits(formatNumber(v, format), OffsetUnitsBox->currentText()));
    }
    if (v == TextNumber(FocusText))
        return;
    const double factor = d.UnitFactor == 0.0 ? 1.0 : d.UnitFactor;
    d.StdDeviation = v / factor;
    d.StdDeviationFormat =
        DecimalFormat(ControlDecimalPlaces(StdDeviationBox->text()) + d.UnitsDecimalShift);
    d.ManualSampleResults = !StdDeviationBox->text().trimmed().isEmpty();
    if (d.ManualSampleResults)
        ExpandedUncertaintyEntered = false;
    // A standard deviation needs a sample size: none counts as one sample.
    d.SampleSize = roundedToInteger(number(SampleSizeBox));
    if (d.SampleSize == 0) {
        d.SampleSize = 1;
        FlagScope quiet(SuppressEvents);
        SampleSizeBox->setText(QStringLiteral("1"));
    }
    {
        FlagScope quiet(SuppressEvents);
        txt_SampledMeanSigma->setText(
            WithUnits(formatNumber(v / std::sqrt(double(d.SampleSize)), format),
                      OffsetUnitsBox->currentText()));
    }
    d.NoSampleData = true;
    ComputeSampleExpandedUncertainty();
}

void UserSpreadSheet::ExpandedUncertaintyBox_LostFocus() {
    if (!takeUserEdit())
        return;
    const double v = number(ExpandedUncertaintyBox);
    const double w = TextNumber(FocusText);
    int places = ControlDecimalPlaces(ExpandedUncertaintyBox->text());
    if (v != w) {
        d.ManualSampleResults = false;
        ExpandedUncertaintyEntered = true;
        d.NoSampleData = true;
        if (d.UnitFactor == 0.0)
            d.UnitFactor = 1.0;
        d.SampleExpandedUncertainty = v / d.UnitFactor;
        d.StdDeviationFormat = DecimalFormat(d.UnitsDecimalShift + places);
        ComputeSampleStdDeviation();
    } else if (ExpandedUncertaintyBox->text() == FocusText) {
        return;
    }
    FlagScope quiet(SuppressEvents);
    ExpandedUncertaintyBox->setText(
        WithUnits(formatNumber(v, DecimalFormat(places)), OffsetUnitsBox->currentText()));
}

void UserSpreadSheet::CorrectionFactorBox_LostFocus() {
    if (!session_.UserEdited)
        return;
    FlagScope quiet(SuppressEvents);
    const QString units = NominalUnitsBox->currentText();
    const double c = number(CorrectionFactorBox);
    const QString f = FormatLike(CorrectionFactorBox->text());
    CorrectionFactorBox->setText(WithUnits(formatNumber(c, f), units));
    d.MeanCorrection = c;
    d.MeanCorrectionFormat = f;
    const QString meanFormat =
        c != 0.0 || d.SampleSize != 0
            ? DecimalFormat(std::max<int>(ControlDecimalPlaces(MeanValueBox->text()),
                                          ControlDecimalPlaces(CorrectionFactorBox->text())))
            : FormatLike(ReferenceValueBox[0]->text());
    d.ReferenceValues[3] = c + d.SampleMean;
    ReferenceValueBox[3]->setText(WithUnits(formatNumber(c + d.SampleMean, meanFormat), units));
    const QString name =
        c != 0.0 ? QStringLiteral("Corrected Sample Mean") : QStringLiteral("Sample Mean");
    ReferenceNameBox[3]->setText(name);
    pnl_ReferenceName[3]->setText(name);
    ComputeErrorLimit();
    ComputeStandardUncertainty();
}

// ---- units ----

void UserSpreadSheet::MeasAreaBox_LostFocus() {
    if (!takeUserEdit())
        return;
    if (MeasAreaBox->currentIndex() == AreaListPosition)
        return;
    AreaListPosition = MeasAreaBox->currentIndex();
    ui().setHourglass(true);
    const QString text = MeasAreaBox->currentText().trimmed();
    if (text.toUpper() != QStringLiteral("NONE")) {
        d.MeasurementArea = text;
        MeasurementAreaEdited = true;
        {
            UnitsFillScope scope;
            QString area = text;
            QString none;
            FillUnitsCombo(settings_, ListHolder(NominalUnitsBox), area, none);
            session_.UserEdited = true;
            NominalUnitsListPosition = -5;
            NominalUnitsBox_LostFocus();
            area = text;
            none.clear();
            FillUnitsCombo(settings_, ListHolder(OffsetUnitsBox), area, none);
            session_.UserEdited = true;
            OffsetUnitsListPosition = -5;
            OffsetUnitsBox_LostFocus();
        }
        MeasurementAreaEdited = false;
        session_.UserEdited = false;
        NominalValue = number(ReferenceValueBox[0]);
        int n = NominalUnitsBox->currentIndex();
        int o = OffsetUnitsBox->currentIndex();
        CheckRelativeUnits(session_, settings_, NominalUnitsBox->currentText(),
                           OffsetUnitsBox->currentText(), n, o, NominalValue, d.MeasurementArea,
                           d.UnitFactor);
        ComputeUnitsDecimalShift();
    } else {
        NominalUnitsBox->clear();
        OffsetUnitsBox->clear();
        NominalUnitsListPosition = -1;
        OffsetUnitsListPosition = -1;
        d.NominalUnits.clear();
        d.OffsetUnits.clear();
        d.UnitFactor = 1.0;
        d.UnitsDecimalShift = 0;
        MeasAreaBox->setCurrentIndex(-1);
        AreaListPosition = -1;
        session_.UserEdited = false;
    }
    ComputeErrorLimit();
    ComputeStandardUncertainty();
    ui().setHourglass(false);
}

void UserSpreadSheet::showNominalValuesInUnits() {
    FlagScope quiet(SuppressEvents);
    const QString units = d.NominalUnits;
    auto reshow = [](QLineEdit* box, const QString& u) {
        box->setText(
            WithUnits(formatNumber(ControlNumber(box->text()), FormatLike(box->text())), u));
    };
    reshow(MeanValueBox, units);
    for (QLineEdit* box : ReferenceValueBox)
        reshow(box, units);
    reshow(MeanOffsetBox, d.OffsetUnits);
    reshow(CorrectionFactorBox, NominalUnitsBox->currentText());
}

void UserSpreadSheet::NominalUnitsBox_LostFocus() {
    if (!takeUserEdit())
        return;
    FlagScope quiet(SuppressEvents);
    const int position = NominalUnitsBox->currentIndex();
    if (position == NominalUnitsListPosition)
        return;
    NominalUnitsListPosition = position;
    if (!Loading)
        d.ResultDecimalsSet = false;
    d.NominalUnits = NominalUnitsBox->currentText();
    if (d.NominalUnits == kPpm) {
        OffsetUnitsBox->setCurrentIndex(position);
        OffsetUnitsBox->setEnabled(false);
        OffsetUnitsListPosition = position;
        d.OffsetUnits = OffsetUnitsBox->currentText();
    } else {
        if (OffsetUnitsBox->currentText() == kPpm && number(ReferenceValueBox[0]) == 0.0) {
            OffsetUnitsBox->setCurrentIndex(position);
            OffsetUnitsListPosition = position;
            d.OffsetUnits = OffsetUnitsBox->currentText();
        }
        OffsetUnitsBox->setEnabled(true);
    }
    NominalValue = number(ReferenceValueBox[0]);
    ComputeUnitsDecimalShift();
    int n = NominalUnitsBox->currentIndex();
    int o = OffsetUnitsBox->currentIndex();
    CheckRelativeUnits(session_, settings_, d.NominalUnits, OffsetUnitsBox->currentText(), n, o,
                       NominalValue, d.MeasurementArea, d.UnitFactor);
    ComputeErrorLimit();
    if (gridHasValues()) {
        ComputeSampleStatistics();
        return;
    }
    showNominalValuesInUnits();
    ComputeStandardUncertainty();
}

void UserSpreadSheet::OffsetUnitsBox_LostFocus() {
    if (!session_.UserEdited)
        return;
    const int position = OffsetUnitsBox->currentIndex();
    if (position == OffsetUnitsListPosition)
        return;
    if (NominalUnitsBox->currentText().isEmpty() && !OffsetUnitsBox->currentText().isEmpty())
        return;
    OffsetUnitsListPosition = position;
    if (!Loading)
        d.ResultDecimalsSet = false;
    d.OffsetUnits = OffsetUnitsBox->currentText();
    NominalValue = number(ReferenceValueBox[0]);
    int n = NominalUnitsBox->currentIndex();
    int o = position;
    CheckRelativeUnits(session_, settings_, NominalUnitsBox->currentText(), d.OffsetUnits, n, o,
                       NominalValue, d.MeasurementArea, d.UnitFactor);
    if (o != position) {
        // A relative unit of a zero nominal value was refused: back to the nominal unit.
        FlagScope quiet(SuppressEvents);
        OffsetUnitsBox->setCurrentIndex(o);
        OffsetUnitsListPosition = o;
        d.OffsetUnits = OffsetUnitsBox->currentText();
    }
    ComputeUnitsDecimalShift();
    ComputeErrorLimit();
    lbl_LimitUnits->setText(d.OffsetUnits);
    if (gridHasValues()) {
        ComputeSampleStatistics();
        return;
    }
    ComputeStandardUncertainty();
    FlagScope quiet(SuppressEvents);
    SampleUnitsLabel = d.OffsetUnits;
    const QString sdFormat = FormatLike(StdDeviationBox->text());
    if (!StdDeviationBox->text().isEmpty())
        StdDeviationBox->setText(
            WithUnits(formatNumber(number(StdDeviationBox), sdFormat), d.OffsetUnits));
    if (!ExpandedUncertaintyBox->text().isEmpty())
        ExpandedUncertaintyBox->setText(
            WithUnits(formatNumber(number(ExpandedUncertaintyBox), sdFormat), d.OffsetUnits));
    MeanOffsetBox->setText(WithUnits(
        formatNumber(number(MeanOffsetBox), FormatLike(MeanOffsetBox->text())), d.OffsetUnits));
}

// ---- options ----

void UserSpreadSheet::PercentOption_Click(int k, int i) {
    if (Loading)
        return;
    d.PercentUnits[k] = i == 0 ? kPct : kPpm;
    const std::array<QLineEdit*, 4> pct{PctNominalBox, PctRef1Box, PctRef2Box, txt_PctSampleMean};
    if (!(number(pct[k]) > 0.0)) {
        pct[k]->clear();
        d.PercentValues[k] = 0.0;
    }
    ComputeErrorLimit();
    ComputeStandardUncertainty();
}

void UserSpreadSheet::opt_SpecCombo_Click(int i) {
    if (SuppressEvents || i == d.SpecCombination)
        return;
    d.SpecCombination = static_cast<qint16>(i);
    ComputeErrorLimit();
    ComputeStandardUncertainty();
}

void UserSpreadSheet::correctionToUnits() {
    const double c = number(CorrectionFactorBox);
    const int places = c != 0.0 ? std::max<int>(ControlDecimalPlaces(MeanValueBox->text()),
                                                ControlDecimalPlaces(CorrectionFactorBox->text()))
                                : 0;
    FlagScope quiet(SuppressEvents);
    CorrectionFactorBox->setText(formatNumber(c, DecimalFormat(places)) + QLatin1Char(' ') +
                                 NominalUnitsBox->currentText());
}

void UserSpreadSheet::ConvertSampleToDeviations() {
    NominalValue = number(ReferenceValueBox[0]);
    const int last = LastFilledRow(ss, 1);
    for (int r = 1; r <= last; ++r) {
        const QString text = ss->cellText(r, 1);
        if (!text.trimmed().isEmpty())
            ss->setCellText(
                r, 1, DeviationCellText(text, NominalValue, d.UnitFactor, d.UnitsDecimalShift));
    }
    correctionToUnits();
}

void UserSpreadSheet::ConvertSampleToMeasurements() {
    if (d.UnitFactor == 0.0)
        d.UnitFactor = 1.0;
    NominalValue = number(ReferenceValueBox[0]);
    const int last = LastFilledRow(ss, 1);
    for (int r = 1; r <= last; ++r) {
        const QString text = ss->cellText(r, 1);
        if (!text.trimmed().isEmpty())
            ss->setCellText(
                r, 1, MeasurementCellText(text, NominalValue, d.UnitFactor, d.UnitsDecimalShift));
    }
    correctionToUnits();
}

void UserSpreadSheet::MeasOption_Click(int i) {
    if (Loading || i == d.MeasurementOption)
        return;
    session_.UserEdited = true;
    const bool values = gridHasValues();
    if (values) {
        if (d.MeasurementOption != 0)
            ConvertSampleToMeasurements();
        else
            ConvertSampleToDeviations();
    }
    d.MeasurementOption = static_cast<qint16>(i);
    ss->setHorizontalHeaderLabels(
        {i == 1 ? QStringLiteral("Deviation") : QStringLiteral("Measurement")});
    if (values)
        ComputeSampleStatistics();
    session_.UserEdited = false;
}

void UserSpreadSheet::chk_UseMeanValue_Click() {
    if (SuppressEvents)
        return;
    d.UseMeanValue = chk_UseMeanValue->isChecked();
    if (!gridHasValues())
        ComputeSampleExpandedUncertainty();
    else
        ComputeSampleStatistics();
}

void UserSpreadSheet::cbo_Distribution_Click() {
    if (SuppressEvents)
        return;
    d.DistributionName = cbo_Distribution->currentText();
    ComputeCoverageFactor();
    ComputeStandardUncertainty();
}

void UserSpreadSheet::ss_CellEdited(int row, int column) {
    if (column != 1)
        return;
    const QString text = ss->cellText(row, column);
    if (!text.trimmed().isEmpty() && !IsSampleNumber(text)) {
        MsgBox(QStringLiteral("The sample value \"%1\" is not a number.").arg(text.trimmed()),
               MsgButtons::OK, MsgIcon::Exclamation, kIllegalEntryTitle);
        ss->setCellText(row, column, QString());
        // The cell stays current for the value to be typed again.
        ss->rejectEdit();
    }
    ComputeSampleStatistics();
}
