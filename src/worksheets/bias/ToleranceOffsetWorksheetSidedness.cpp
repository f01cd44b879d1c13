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

// The sidedness of the working copy and of the parameter's store.
void setToleranceCategory(Analysis& analysis, Session& session, const BiasWorksheetState& state,
                          const QString& category) {
    ParameterRecord& t = session.TemplateParameter;
    t.ToleranceCategory = category;
    t.TwoSided = category == kTwoSided;
    t.SingleSidedUpper = category == kUpper;
    t.SingleSidedLower = category == kLower;
    if (state.isSubject() || state.isMeasuring()) {
        ParameterRecord& p = state.isMeasuring() ? analysis.MTEParameter : analysis.SUParameter;
        p.ToleranceCategory = category;
        p.TwoSided = t.TwoSided;
        p.SingleSidedUpper = t.SingleSidedUpper;
        p.SingleSidedLower = t.SingleSidedLower;
    }
}

}  // namespace

std::array<int, 5> ToleranceOffsetWorksheet::optionIndexes() const {
    const std::array<int, 3> units = limits_->percentUnitsIndexes();
    const int tolDisplay = limits_->tolDisplayChecked(0)   ? 0
                           : limits_->tolDisplayChecked(1) ? 1
                                                           : -1;
    const int displayUnits = opt_DisplayUnits[0]->isChecked()   ? 0
                             : opt_DisplayUnits[1]->isChecked() ? 1
                                                                : -1;
    return {units[0], units[1], units[2], displayUnits, tolDisplay};
}

void ToleranceOffsetWorksheet::restoreOptions(const std::array<int, 5>& options) {
    ParameterRecord& t = session_.TemplateParameter;
    limits_->restorePercentUnits({options[0], options[1], options[2]});
    if (options[3] >= 0)
        opt_DisplayUnits[options[3]]->setChecked(true);
    if (options[4] >= 0) {
        limits_->checkTolDisplay(options[4]);
        t.TolDisplay = options[4] == 0;
        if (state_.isSubject() || state_.isMeasuring())
            (state_.isMeasuring() ? analysis_.MTEParameter : analysis_.SUParameter).TolDisplay =
                t.TolDisplay;
    }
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
    m.symmetry = limits_->symmetric();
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
    limits_->setText(LimitBox::UpperTail, formatNumber(m.pctInTail, m.pctInTailFormat));
    t.Distribution = m.distribution;
}

void ToleranceOffsetWorksheet::restoreTwoSided() {
    TwoSidedMemory& m = twoSidedMemory_;
    if (editing_.fillingControls || !m.remembered)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    restoreOptions(m.options);
    if (t.LimitDistribution != QLatin1String("U-Shaped")) {
        limits_->setSymmetryEnabled(true);
        if (limits_->symmetric() != m.symmetry) {
            limits_->setSymmetryChecked(m.symmetry);
            limits_->symmetryClicked();
        }
    } else {
        limits_->setSymmetryEnabled(false);
        editing_.settingSymmetry = true;
        limits_->setSymmetryChecked(false);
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
    limits_->setText(LimitBox::LowerTail, formatNumber(m.pctInTail[0], m.pctInTailFormat[0]));
    limits_->setText(LimitBox::UpperTail, formatNumber(m.pctInTail[1], m.pctInTailFormat[1]));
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
    for (LimitBox b : {LimitBox::UpperFixed, LimitBox::LowerFixed, LimitBox::UpperReading,
                       LimitBox::LowerReading, LimitBox::UpperScale, LimitBox::LowerScale,
                       LimitBox::UpperRange, LimitBox::LowerRange})
        limits_->setText(b, {});
    session_.TemplateParameter.UpperToleranceOffset =
        session_.TemplateParameter.LowerToleranceOffset = 0;
    clearCommon();
}

void ToleranceOffsetWorksheet::clearSide(Side side) {
    session_.UserEdited = false;
    if (side == Side::Upper) {
        for (LimitBox b : {LimitBox::UpperFixed, LimitBox::UpperReading, LimitBox::UpperScale,
                           LimitBox::UpperRange, LimitBox::LowerFixed})
            limits_->setText(b, {});
        session_.TemplateParameter.UpperToleranceOffset = 0;
    } else {
        for (LimitBox b : {LimitBox::UpperFixed, LimitBox::LowerFixed, LimitBox::UpperReading,
                           LimitBox::LowerReading, LimitBox::UpperScale, LimitBox::LowerScale,
                           LimitBox::LowerRange})
            limits_->setText(b, {});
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
    setToleranceCategory(analysis_, session_, state_, kTwoSided);
    limits_->setFrameVisible(4, true);
    limits_->setBoxVisible(LimitBox::LowerFixed, true);
    for (int f : {6, 8, 10})
        limits_->setFrameVisible(f, true);
    limits_->setLowerLimitShown(true);
    for (int f : {11, 12})
        limits_->setFrameVisible(f, true);
    if (!t.BiasDataMode && state_.specCombination != kEnteredCombination)
        for (LimitBox b : {LimitBox::LowerReading, LimitBox::LowerScale, LimitBox::LowerRange})
            limits_->setBoxVisible(b, true);
    limits_->setBoxEnabled(LimitBox::LowerReading, true);
    limits_->setLabel(LimitLabel::Upper, QStringLiteral("Upper Limit"));
    limits_->setLabel(LimitLabel::Fixed, QStringLiteral("Fixed"));
    limits_->setLabel(LimitLabel::Lower, QStringLiteral("Lower Limit"));
    limits_->setLabelShown(LimitLabel::Lower, true);
    state_.commitTailChanges = false;
    if (twoSidedMemory_.remembered) {
        restoreTwoSided();
        PlotInToleranceLimits();
    }
    if (t.PctInTailEntered)
        limits_->showTailPercentages();
    ui().processEvents();
    focusFirstControl();
    state_.biasOutdated = session_.ToleranceDataChanged = true;
    editing_.settingSymmetry = true;
    limits_->setSymmetryChecked(limits_->rememberedSymmetry());
    editing_.settingSymmetry = false;
    bias_->enableBiasOffset();
    if (upperLimitLabelHeight_ > 0)
        limits_->setLowerLabelHeight(upperLimitLabelHeight_);
    limits_->showPercentParts(false, false);
    limits_->showPercentParts(true, true);
    ui().processEvents();
    limits_->setSymmetryEnabled(true);
    enableDistributionMenu();
    state_.commitTailChanges = false;
    if (!t.PctInTailEntered)
        limits_->applyTailPercentages();
    state_.commitTailChanges = true;
    session_.ToleranceRecomputeNeeded = true;
    if (t.SymmetricSpecs) {
        limits_->setText(LimitBox::LowerFixed, limits_->text(LimitBox::UpperFixed));
        limits_->setText(LimitBox::LowerReading, limits_->text(LimitBox::UpperReading));
        limits_->setText(LimitBox::LowerScale, limits_->text(LimitBox::UpperScale));
        for (LimitBox b : {LimitBox::LowerFixed, LimitBox::LowerReading, LimitBox::LowerScale})
            limits_->setBoxEnabled(b, false);
    }
    limits_->setTolDisplayCaptions(true);
    limits_->computeLimit(LimitSide::Lower);
    limits_->computeLimit(LimitSide::Upper);
    if (state_.specCombination < kEnteredCombination) {
        // The fixed parts as the display units show them.
        auto fixedText = [&t](double v, const QString& f) {
            return v > 0 ? FixedPartText(t, v, f) : QString();
        };
        limits_->setText(LimitBox::UpperFixed, fixedText(t.UpperFixedOffset, t.UpperFixedOffsetFormat));
        limits_->setText(LimitBox::LowerFixed, fixedText(t.LowerFixedOffset, t.LowerFixedOffsetFormat));
    }
    limits_->showPhysicalLimitBox();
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
    setToleranceCategory(analysis_, session_, state_, own);
    limits_->showTailPercentages();
    focusFirstControl();
    state_.biasOutdated = session_.ToleranceDataChanged = true;
    editing_.settingSymmetry = true;
    limits_->setSymmetryChecked(false);
    editing_.settingSymmetry = false;
    if (!up)
        limits_->setSymmetryEnabled(false);
    limits_->setLabel(LimitLabel::Upper, up ? QStringLiteral("Upper Limit") : QStringLiteral("Lower Limit"));
    limits_->setLowerLimitShown(false);
    limits_->setTolDisplayCaptions(false);
    limits_->setUpperRowFixed(side == Side::Upper);
    limits_->showPercentParts(side == Side::Upper, true);
    limits_->setFrameVisible(4, true);
    limits_->setText(LimitBox::LowerFixed, {});
    for (int f : {6, 8, 10})
        limits_->setFrameVisible(f, false);
    limits_->setLowerLimitShown(false);
    limits_->setLabel(LimitLabel::Fixed, QStringLiteral("Fixed"));
    if (t.PhysicalLimitEntered) {
        limits_->setText(LimitBox::LowerFixed, 
            ValueWithUnitsText(t.PhysicalLimit, t.PhysicalLimitFormat, t.NominalUnits));
        if (t.LimitDistribution == QLatin1String("Normal"))
            t.LimitDistribution = QStringLiteral("LogNormal");
    } else if (t.LimitDistribution == QLatin1String("LogNormal")) {
        t.LimitDistribution = QStringLiteral("Normal");
    }
    limits_->showPhysicalLimitBox();
    limits_->setFrameVisible(11, true);
    limits_->setFrameVisible(12, false);
    if (up) {
        if (t.PctInTailEntered)
            limits_->showTailPercentages();
        else
            limits_->applyTailPercentages();
    } else if (!t.PctInTailEntered) {
        limits_->applyTailPercentages();
    }
    session_.ToleranceRecomputeNeeded = true;
    if (!up)
        session_.AnalysisChanged = true;
    enableDistributionMenu();
    limits_->setSymmetryEnabled(false);
    limits_->computeLimit(up ? LimitSide::Upper : LimitSide::Lower);
    bias_->enableBiasOffset();
    session_.ErrorFlag = false;
    session_.ToleranceWorksheetChanged = true;
    RecomputeBiasUncertainty();
    session_.ToleranceWorksheetChanged = false;
    DrawBiasPlot();
}

void ToleranceOffsetWorksheet::sidednessClicked(int index) {
    if (index == 0)
        opt_TwoSided_Click();
    else if (index == 1)
        opt_SingleSidedUpper_Click();
    else
        opt_SingleSidedLower_Click();
}
