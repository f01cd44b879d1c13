// The sidedness of the bias worksheet's limits: two-sided, single-sided
// upper and single-sided lower, each keeping what it held in a memory of the
// window while another is shown.
#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/TemplateDisplay.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

namespace {

const QString kTwoSided = QStringLiteral("Two-Sided");
const QString kUpper = QStringLiteral("SingleSidedUpper");
const QString kLower = QStringLiteral("SingleSidedLower");

// A percentage part as its box shows it: in its own format, or in ppm with
// four decimals fewer; empty when it is not above 0.
QString percentBoxText(double value, const QString& format, const QString& units) {
    if (units == QLatin1String("pct") || units.isEmpty())
        return value > 0 ? formatNumber(value, format) : QString();
    const double ppm = value * 10000;
    return ppm > 0 ? formatNumber(ppm, DecimalFormat(DecimalPlacesOf(format) - 4)) : QString();
}

}  // namespace

void ToleranceOffsetWorksheet::setToleranceCategory(const QString& category) {
    ParameterRecord& t = session_.TemplateParameter;
    t.ToleranceCategory = category;
    t.TwoSided = category == kTwoSided;
    t.SingleSidedUpper = category == kUpper;
    t.SingleSidedLower = category == kLower;
    if (state_.isSubject() || state_.isMeasuring()) {
        ParameterRecord& p = state_.isMeasuring() ? analysis_.MTEParameter : analysis_.SUParameter;
        p.ToleranceCategory = category;
        p.TwoSided = t.TwoSided;
        p.SingleSidedUpper = t.SingleSidedUpper;
        p.SingleSidedLower = t.SingleSidedLower;
    }
}

std::array<int, 5> ToleranceOffsetWorksheet::optionIndexes() const {
    auto index = [](const std::array<QRadioButton*, 2>& pair) {
        return pair[0]->isChecked() ? 0 : pair[1]->isChecked() ? 1 : -1;
    };
    return {index(opt_ReadingPct), index(opt_ScalePct), index(opt_RangePct),
            index(opt_DisplayUnits), index(opt_TolDisplay)};
}

void ToleranceOffsetWorksheet::restoreOptions(const std::array<int, 5>& options) {
    ParameterRecord& t = session_.TemplateParameter;
    // The units of the parts come back with the parts themselves; the boxes
    // are written from them afterwards, so nothing is converted here.
    QString* units[] = {&t.PctOfReadingUnits, &t.PctOfScaleUnits, &t.PctOfRangeUnits};
    std::array<QRadioButton*, 2>* pairs[] = {&opt_ReadingPct, &opt_ScalePct, &opt_RangePct};
    for (int i = 0; i < 3; ++i) {
        if (options[i] < 0)
            continue;
        *units[i] = options[i] == 1 ? QStringLiteral("ppm") : QStringLiteral("pct");
        (*pairs[i])[options[i]]->setChecked(true);
    }
    if (options[3] >= 0)
        opt_DisplayUnits[options[3]]->setChecked(true);
    if (options[4] >= 0) {
        opt_TolDisplay[options[4]]->setChecked(true);
        t.TolDisplay = options[4] == 0;
        if (state_.isSubject() || state_.isMeasuring())
            (state_.isMeasuring() ? analysis_.MTEParameter : analysis_.SUParameter).TolDisplay =
                t.TolDisplay;
    }
}

void ToleranceOffsetWorksheet::showPercentParts(Side side, bool upperRow) {
    const ParameterRecord& t = session_.TemplateParameter;
    const bool up = side == Side::Upper;
    (upperRow ? txt_UpperPctReading : txt_LowerPctReading)
        ->setText(percentBoxText(up ? t.UpperPctOfReading : t.LowerPctOfReading,
                                 up ? t.UpperPctOfReadingFormat : t.LowerPctOfReadingFormat,
                                 t.PctOfReadingUnits));
    (upperRow ? txt_UpperPctScale : txt_LowerPctScale)
        ->setText(percentBoxText(up ? t.UpperPctOfScale : t.LowerPctOfScale,
                                 up ? t.UpperPctOfScaleFormat : t.LowerPctOfScaleFormat,
                                 t.PctOfScaleUnits));
    (upperRow ? txt_UpperPctRange : txt_LowerPctRange)
        ->setText(percentBoxText(up ? t.UpperPctOfRange : t.LowerPctOfRange,
                                 up ? t.UpperPctOfRangeFormat : t.LowerPctOfRangeFormat,
                                 t.PctOfRangeUnits));
}

void ToleranceOffsetWorksheet::setUpperRowFixed(Side side) {
    const ParameterRecord& t = session_.TemplateParameter;
    const double v = side == Side::Upper ? t.UpperFixedOffset : t.LowerFixedOffset;
    const QString& f = side == Side::Upper ? t.UpperFixedOffsetFormat : t.LowerFixedOffsetFormat;
    txt_UpperFixed->setText(v > 0 ? FixedPartText(t, v, f) : QString());
}

void ToleranceOffsetWorksheet::rememberSide(Side side) {
    const ParameterRecord& t = session_.TemplateParameter;
    SideMemory& m = side == Side::Upper ? upperMemory_ : lowerMemory_;
    const bool up = side == Side::Upper;
    m.fixed = up ? t.UpperFixedOffset : t.LowerFixedOffset;
    m.fixedFormat = up ? t.UpperFixedOffsetFormat : t.LowerFixedOffsetFormat;
    m.physicalLimit = t.PhysicalLimit;
    m.physicalLimitFormat = t.PhysicalLimitFormat;
    m.physicalLimitEntered = t.PhysicalLimitEntered;
    m.pctInTail = t.PctInTail[up ? 1 : 0];
    m.pctInTailFormat = t.PctInTailFormat[up ? 1 : 0];
    m.pctInTolerance = ControlNumber(txt_PctInTol->text());
    m.pctInToleranceFormat = FormatLike(txt_PctInTol->text());
    m.pctInTailEntered = t.PctInTailEntered;
    m.toleranceEntryFlag = session_.ToleranceEntryFlags[state_.parameterIndex != 0 ? 1 : 0];
    m.includeBias = bias_->includeBias();
    m.parameterBias = ControlNumber(bias_->biasText());
    m.parameterBiasFormat = FormatLike(bias_->biasText());
    const std::array<int, 5> o = optionIndexes();
    for (int i = 0; i < 5; ++i)
        if (o[i] >= 0)
            m.options[i] = o[i];
    m.distribution = t.Distribution;
    m.remembered = true;
}

void ToleranceOffsetWorksheet::rememberTwoSided() {
    const ParameterRecord& t = session_.TemplateParameter;
    upperMemory_.fixed = t.UpperFixedOffset;
    upperMemory_.fixedFormat = t.UpperFixedOffsetFormat;
    lowerMemory_.fixed = t.LowerFixedOffset;
    lowerMemory_.fixedFormat = t.LowerFixedOffsetFormat;
    // The side memories keep their physical limits: two-sided limits have
    // none, and a single side gets its own back after passing through them.
    TwoSidedMemory& m = twoSidedMemory_;
    m.pctInTail = t.PctInTail;
    m.pctInTailFormat = t.PctInTailFormat;
    m.lastPctInTolerance = ControlNumber(txt_PctInTol->text());
    m.lastPctInToleranceFormat = FormatLike(txt_PctInTol->text());
    const std::array<int, 5> o = optionIndexes();
    for (int i = 0; i < 5; ++i)
        if (o[i] >= 0)
            m.options[i] = o[i];
    m.toleranceEntryFlag = session_.ToleranceEntryFlags[state_.parameterIndex != 0 ? 1 : 0];
    m.includeBias = bias_->includeBias();
    m.parameterBias = ControlNumber(bias_->biasText());
    m.parameterBiasFormat = FormatLike(bias_->biasText());
    m.pctInTailEntered = t.PctInTailEntered;
    m.distribution = t.Distribution;
    m.symmetry = chk_Symmetry->isChecked();
    m.remembered = true;
}

void ToleranceOffsetWorksheet::restoreSide(Side side) {
    SideMemory& m = side == Side::Upper ? upperMemory_ : lowerMemory_;
    if (editing_.fillingControls || !m.remembered)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    restoreOptions(m.options);
    bias_->restoreBias(m.toleranceEntryFlag, m.parameterBias, m.parameterBiasFormat, m.includeBias);
    const bool up = side == Side::Upper;
    if (up) {
        t.UpperFixedOffset = m.fixed;
        t.UpperFixedOffsetFormat = m.fixedFormat;
        t.UpperPctOfReading = state_.lastUpperPctOfReading;
        t.UpperPctOfRange = state_.lastUpperPctOfRange;
        t.UpperPctOfScale = state_.lastUpperPctOfScale;
    } else {
        t.LowerFixedOffset = m.fixed;
        t.LowerFixedOffsetFormat = m.fixedFormat;
        t.LowerPctOfReading = state_.lastLowerPctOfReading;
        t.LowerPctOfRange = state_.lastLowerPctOfRange;
        t.LowerPctOfScale = state_.lastLowerPctOfScale;
    }
    // The physical limit comes back with its entered mark, so that it is
    // shown and keeps a lognormal distribution.
    t.PhysicalLimit = m.physicalLimit;
    t.PhysicalLimitFormat = m.physicalLimitFormat;
    t.PhysicalLimitEntered = m.physicalLimitEntered;
    const int slot = up ? 1 : 0;
    t.PctInTail[slot] = m.pctInTail;
    t.PctInTailFormat[slot] = m.pctInTailFormat;
    t.PctInTailEntered = m.pctInTailEntered;
    t.PctInTolerance = m.pctInTolerance;
    t.PctInToleranceFormat = m.pctInToleranceFormat;
    state_.lastPctInTolerance = t.PctInTolerance;
    state_.lastPctInToleranceFormat = t.PctInToleranceFormat;
    txt_PctInTol->setText(formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
    txt_PctInTail[1]->setText(formatNumber(m.pctInTail, m.pctInTailFormat));
    t.Distribution = m.distribution;
}

void ToleranceOffsetWorksheet::restoreTwoSided() {
    TwoSidedMemory& m = twoSidedMemory_;
    if (editing_.fillingControls || !m.remembered)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    restoreOptions(m.options);
    if (t.LimitDistribution != QLatin1String("U-Shaped")) {
        chk_Symmetry->setEnabled(true);
        if (chk_Symmetry->isChecked() != m.symmetry) {
            chk_Symmetry->setChecked(m.symmetry);
            symmetryClicked();
        }
    } else {
        chk_Symmetry->setEnabled(false);
        editing_.settingSymmetry = true;
        chk_Symmetry->setChecked(false);
        editing_.settingSymmetry = false;
    }
    bias_->restoreBias(m.toleranceEntryFlag, m.parameterBias, m.parameterBiasFormat, m.includeBias);
    t.UpperFixedOffset = upperMemory_.fixed;
    t.UpperFixedOffsetFormat = upperMemory_.fixedFormat;
    t.UpperPctOfReading = state_.lastUpperPctOfReading;
    t.UpperPctOfRange = state_.lastUpperPctOfRange;
    t.UpperPctOfScale = state_.lastUpperPctOfScale;
    t.LowerFixedOffset = lowerMemory_.fixed != 0 ? lowerMemory_.fixed : upperMemory_.fixed;
    t.LowerFixedOffsetFormat = lowerMemory_.fixedFormat;
    t.LowerPctOfReading = state_.lastLowerPctOfReading;
    t.LowerPctOfRange = state_.lastLowerPctOfRange;
    t.LowerPctOfScale = state_.lastLowerPctOfScale;
    t.PctInTail = m.pctInTail;
    t.PctInTailFormat = m.pctInTailFormat;
    t.PctInTailEntered = m.pctInTailEntered;
    t.PctInTolerance = m.lastPctInTolerance;
    t.PctInToleranceFormat = m.lastPctInToleranceFormat;
    state_.lastPctInTolerance = t.PctInTolerance;
    state_.lastPctInToleranceFormat = t.PctInToleranceFormat;
    txt_PctInTol->setText(formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
    txt_PctInTail[0]->setText(formatNumber(m.pctInTail[0], m.pctInTailFormat[0]));
    txt_PctInTail[1]->setText(formatNumber(m.pctInTail[1], m.pctInTailFormat[1]));
    if (!t.PctInTailEntered) {
        bias_->restoreBias(m.toleranceEntryFlag, m.parameterBias, m.parameterBiasFormat, m.includeBias);
        state_.commitTailChanges = false;
    }
    t.Distribution = m.distribution;
}

void ToleranceOffsetWorksheet::clearCommon() {
    ParameterRecord& t = session_.TemplateParameter;
    t.PhysicalLimit = 0;
    t.PhysicalLimitEntered = false;
    session_.ToleranceRecomputeNeeded = session_.AnalysisChanged = true;
    enableDistributionMenu();
    bias_->clearBias();
    t.BiasOffset = 0;
    bias_->setIncludeBias(false);
}

void ToleranceOffsetWorksheet::clearTwoSided() {
    session_.UserEdited = false;
    for (QLineEdit* e :
         {txt_UpperFixed, txt_LowerFixed, txt_UpperPctReading, txt_LowerPctReading,
          txt_UpperPctScale, txt_LowerPctScale, txt_UpperPctRange, txt_LowerPctRange})
        e->clear();
    session_.TemplateParameter.UpperToleranceOffset =
        session_.TemplateParameter.LowerToleranceOffset = 0;
    clearCommon();
}

void ToleranceOffsetWorksheet::clearSide(Side side) {
    session_.UserEdited = false;
    if (side == Side::Upper) {
        for (QLineEdit* e : {txt_UpperFixed, txt_UpperPctReading, txt_UpperPctScale,
                             txt_UpperPctRange, txt_LowerFixed})
            e->clear();
        session_.TemplateParameter.UpperToleranceOffset = 0;
    } else {
        for (QLineEdit* e :
             {txt_UpperFixed, txt_LowerFixed, txt_UpperPctReading, txt_LowerPctReading,
              txt_UpperPctScale, txt_LowerPctScale, txt_LowerPctRange})
            e->clear();
        session_.TemplateParameter.LowerToleranceOffset = 0;
    }
    clearCommon();
}

void ToleranceOffsetWorksheet::opt_TwoSided_Click() {
    if (editing_.committing || editing_.refreshingItem)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    const QString inForce = t.ToleranceCategory;
    if (inForce == kUpper) {
        rememberSide(Side::Upper);
        clearSide(Side::Upper);
    } else if (inForce == kLower) {
        rememberSide(Side::Lower);
        clearSide(Side::Lower);
    }
    setToleranceCategory(kTwoSided);
    for (QWidget* w : std::initializer_list<QWidget*>{pnl[4], txt_LowerFixed, pnl[6], pnl[8],
                                                      pnl[10], LowerOffsetBox, pnl[11], pnl[12]})
        w->setVisible(true);
    if (!t.BiasDataMode && state_.specCombination != kEnteredCombination)
        for (QLineEdit* e : {txt_LowerPctReading, txt_LowerPctScale, txt_LowerPctRange})
            e->setVisible(true);
    txt_LowerPctReading->setEnabled(true);
    UpperLimitLabel->setText(QStringLiteral("Upper Limit"));
    FixedOffsetlabel->setText(QStringLiteral("Fixed"));
    LowerLimitLabel->setText(QStringLiteral("Lower Limit"));
    LowerLimitLabel->setVisible(true);
    LowerLimitLabel->setEnabled(true);
    state_.commitTailChanges = false;
    if (twoSidedMemory_.remembered) {
        restoreTwoSided();
        PlotInToleranceLimits();
    }
    if (t.PctInTailEntered)
        showTailPercentages();
    ui().processEvents();
    focusFirstControl();
    state_.biasOutdated = session_.ToleranceDataChanged = true;
    editing_.settingSymmetry = true;
    chk_Symmetry->setChecked(rememberedSymmetry_);
    editing_.settingSymmetry = false;
    bias_->enableBiasOffset();
    if (upperLimitLabelHeight_ > 0)
        LowerLimitLabel->setMinimumHeight(upperLimitLabelHeight_);
    showPercentParts(Side::Lower, false);
    showPercentParts(Side::Upper, true);
    ui().processEvents();
    chk_Symmetry->setEnabled(true);
    enableDistributionMenu();
    state_.commitTailChanges = false;
    if (!t.PctInTailEntered)
        applyTailPercentages();
    state_.commitTailChanges = true;
    session_.ToleranceRecomputeNeeded = true;
    if (t.SymmetricSpecs) {
        txt_LowerFixed->setText(txt_UpperFixed->text());
        txt_LowerPctReading->setText(txt_UpperPctReading->text());
        txt_LowerPctScale->setText(txt_UpperPctScale->text());
        for (QLineEdit* e : {txt_LowerFixed, txt_LowerPctReading, txt_LowerPctScale})
            e->setEnabled(false);
    }
    opt_TolDisplay[0]->setText(QStringLiteral("Show Limits"));
    opt_TolDisplay[1]->setText(QStringLiteral("Show Tolerances"));
    computeLimit(LimitSide::Lower);
    computeLimit(LimitSide::Upper);
    if (state_.specCombination < kEnteredCombination) {
        // The fixed parts as the display units show them.
        auto fixedText = [&t](double v, const QString& f) {
            return v > 0 ? FixedPartText(t, v, f) : QString();
        };
        txt_UpperFixed->setText(fixedText(t.UpperFixedOffset, t.UpperFixedOffsetFormat));
        txt_LowerFixed->setText(fixedText(t.LowerFixedOffset, t.LowerFixedOffsetFormat));
    }
    showPhysicalLimitBox();
    session_.ErrorFlag = false;
    session_.ToleranceWorksheetChanged = true;
    RecomputeBiasUncertainty();
    session_.ToleranceWorksheetChanged = false;
}

void ToleranceOffsetWorksheet::opt_SingleSidedUpper_Click() {
    singleSidedClicked(Side::Upper);
}

void ToleranceOffsetWorksheet::opt_SingleSidedLower_Click() {
    singleSidedClicked(Side::Lower);
}

void ToleranceOffsetWorksheet::singleSidedClicked(Side side) {
    if (editing_.refreshingItem)
        return;
    ui().processEvents();
    ParameterRecord& t = session_.TemplateParameter;
    const bool up = side == Side::Upper;
    const QString own = up ? kUpper : kLower;
    const QString other = up ? kLower : kUpper;
    const QString inForce = t.ToleranceCategory;
    if (inForce == other) {
        rememberSide(up ? Side::Lower : Side::Upper);
        clearSide(up ? Side::Lower : Side::Upper);
    } else if (inForce == kTwoSided) {
        rememberTwoSided();
        clearTwoSided();
    }
    SideMemory& memory = up ? upperMemory_ : lowerMemory_;
    if (!memory.distribution.trimmed().isEmpty())
        restoreSide(side);
    else if (inForce != own)
        clearSide(side);
    setToleranceCategory(own);
    showTailPercentages();
    focusFirstControl();
    state_.biasOutdated = session_.ToleranceDataChanged = true;
    editing_.settingSymmetry = true;
    chk_Symmetry->setChecked(false);
    editing_.settingSymmetry = false;
    if (!up)
        chk_Symmetry->setEnabled(false);
    UpperLimitLabel->setText(up ? QStringLiteral("Upper Limit") : QStringLiteral("Lower Limit"));
    LowerOffsetBox->hide();
    opt_TolDisplay[0]->setText(QStringLiteral("Show Limit"));
    opt_TolDisplay[1]->setText(QStringLiteral("Show Tolerance"));
    setUpperRowFixed(side);
    showPercentParts(side, true);
    pnl[4]->setVisible(true);
    txt_LowerFixed->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{pnl[6], pnl[8], pnl[10], LowerOffsetBox})
        w->hide();
    FixedOffsetlabel->setText(QStringLiteral("Fixed"));
    if (t.PhysicalLimitEntered) {
        txt_LowerFixed->setText(
            ValueWithUnitsText(t.PhysicalLimit, t.PhysicalLimitFormat, t.NominalUnits));
        if (t.LimitDistribution == QLatin1String("Normal"))
            t.LimitDistribution = QStringLiteral("LogNormal");
    } else if (t.LimitDistribution == QLatin1String("LogNormal")) {
        t.LimitDistribution = QStringLiteral("Normal");
    }
    showPhysicalLimitBox();
    pnl[11]->setVisible(true);
    pnl[12]->setVisible(false);
    if (up) {
        if (t.PctInTailEntered)
            showTailPercentages();
        else
            applyTailPercentages();
    } else if (!t.PctInTailEntered) {
        applyTailPercentages();
    }
    session_.ToleranceRecomputeNeeded = true;
    if (!up)
        session_.AnalysisChanged = true;
    enableDistributionMenu();
    chk_Symmetry->setEnabled(false);
    computeLimit(up ? LimitSide::Upper : LimitSide::Lower);
    bias_->enableBiasOffset();
    session_.ErrorFlag = false;
    session_.ToleranceWorksheetChanged = true;
    RecomputeBiasUncertainty();
    session_.ToleranceWorksheetChanged = false;
    DrawBiasPlot();
}
