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
#include "model/analysis/BiasGrowth.h"
#include "model/analysis/MainTable.h"
#include "model/analysis/ParameterRecords.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

namespace {

// These three spellings are what the category holds, and later clicks compare against them to
// learn which sidedness is being left. parameterBiasLostFocus tests the literal "Two-Sided" as
// well, so a changed spelling has to change there too.
const QString kTwoSided = QStringLiteral("Two-Sided");
const QString kUpper = QStringLiteral("SingleSidedUpper");
const QString kLower = QStringLiteral("SingleSidedLower");

// The sidedness of the working copy and of the parameter's store.
void setToleranceCategory(const ToleranceOffsetWorksheetParts& w, const BiasWorksheetState& state,
                          const QString& category) {
    // The category and its three flags are written together, so with one of the three constants
    // exactly one flag is true. The working copy always changes; the parameter's own record
    // follows only for a subject or measuring parameter.
    ParameterRecord& t = w.copies.templateParameter;
    t.ToleranceCategory = category;
    t.TwoSided = category == kTwoSided;
    t.SingleSidedUpper = category == kUpper;
    t.SingleSidedLower = category == kLower;
    if (state.isSubject() || state.isMeasuring()) {
        ParameterRecord& p = w.records.parameter(state.side());
        p.ToleranceCategory = category;
        p.TwoSided = t.TwoSided;
        p.SingleSidedUpper = t.SingleSidedUpper;
        p.SingleSidedLower = t.SingleSidedLower;
    }
}

}  // namespace

// Reads the controls into the form that RememberSide and RememberTwoSided take. It has to run
// before clearSidedness, which clears the bias and switches off its inclusion, both read here.
SidednessEntries ToleranceOffsetWorksheet::shownSidedness() const {
    SidednessEntries e;
    const std::array<int, 3> units = limits_->percentUnitsIndexes();
    // Gives 0 or 1 for the checked option and -1 when neither is checked; restoreSidedness leaves
    // the option alone on a negative value.
    const int tolDisplay = limits_->tolDisplayChecked(0)   ? 0
                           : limits_->tolDisplayChecked(1) ? 1
                                                           : -1;
    // Places 0 to 2 hold the percent units, 3 the display choice and 4 the tolerance display.
    // restoreSidedness reads them back by position, so the order must match there.
    e.options = {units[0], units[1], units[2], display_->checkedIndex(), tolDisplay};
    e.pctInToleranceText = txt_PctInTol->text();
    e.includeBias = bias_->includeBias();
    e.parameterBiasText = bias_->biasText();
    e.symmetry = limits_->symmetric();
    e.toleranceEntryFlag = p_.entryFlags[state_.parameterIndex != 0 ? 1 : 0];
    return e;
}

// Puts back what was kept for index 0 (two-sided), 1 (upper) or any other value (lower): options
// first, then symmetry, bias, record and percentage texts. While controls are being filled, or
// when nothing was remembered, it changes nothing.
void ToleranceOffsetWorksheet::restoreSidedness(int index) {
    const bool two = index == 0, up = index == 1;
    const bool remembered = two ? sidednessMemory_.twoSided.remembered
                                : (up ? sidednessMemory_.upper : sidednessMemory_.lower).remembered;
    if (editing_.fillingControls || !remembered)
        return;
    // For index 0 this names the lower side's memory, but the two-sided branches below read from
    // both instead.
    const SideMemory& side = up ? sidednessMemory_.upper : sidednessMemory_.lower;
    const TwoSidedMemory& both = sidednessMemory_.twoSided;
    ParameterRecord& t = p_.copies.templateParameter;
    const std::array<int, 5>& options = two ? both.options : side.options;
    limits_->restorePercentUnits({options[0], options[1], options[2]});
    if (options[3] >= 0)
        display_->check(options[3]);
    if (options[4] >= 0) {
        limits_->checkTolDisplay(options[4]);
        t.TolDisplay = options[4] == 0;
        if (state_.isSubject() || state_.isMeasuring())
            p_.records.parameter(state_.side()).TolDisplay = t.TolDisplay;
    }
    // Symmetry applies only to two-sided limits that are not U-Shaped. symmetryClicked is called
    // only when the remembered state differs from the shown one, so it does not run for an
    // unchanged check box.
    if (two && t.LimitDistribution != QLatin1String("U-Shaped")) {
        limits_->setSymmetryEnabled(true);
        if (limits_->symmetric() != both.symmetry) {
            limits_->setSymmetryChecked(both.symmetry);
            limits_->symmetryClicked();
        }
    } else if (two) {
        limits_->setSymmetryEnabled(false);
        editing_.settingSymmetry = true;
        limits_->setSymmetryChecked(false);
        editing_.settingSymmetry = false;
    }
    auto restoreBias = [&] {
        if (two)
            bias_->restoreBias(both.toleranceEntryFlag, both.parameterBias, both.parameterBiasFormat,
                               both.includeBias);
        else
            bias_->restoreBias(side.toleranceEntryFlag, side.parameterBias, side.parameterBiasFormat,
                               side.includeBias);
    };
    // The bias goes back before the record does. For two-sided limits whose tails were not entered
    // it is put back again below, after the tail texts have been set.
    restoreBias();
    if (two)
        RestoreTwoSidedRecord(sidednessMemory_, t, state_);
    else
        RestoreSideRecord(sidednessMemory_, up, t, state_);
    txt_PctInTol->setText(formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
    if (two) {
        limits_->setText(LimitBox::LowerTail, formatNumber(both.pctInTail[0], both.pctInTailFormat[0]));
        limits_->setText(LimitBox::UpperTail, formatNumber(both.pctInTail[1], both.pctInTailFormat[1]));
        if (!t.PctInTailEntered) {
            restoreBias();
            state_.commitTailChanges = false;
        }
    } else {
        // A single side has one tail, shown in the UpperTail box for the lower side too.
        // showParameterBias follows the same layout.
        limits_->setText(LimitBox::UpperTail, formatNumber(side.pctInTail, side.pctInTailFormat));
    }
    t.Distribution = two ? both.distribution : side.distribution;
}

// The index picks the sidedness whose entries go, which may be the one being left or, when it has
// no memory, the one being entered. Callers remember the old entries first, since the offset, the
// physical limit and the bias are wiped in the working copy as well.
void ToleranceOffsetWorksheet::clearSidedness(int index) {
    p_.userEdited = false;
    ParameterRecord& t = p_.copies.templateParameter;
    // Each sidedness clears its boxes in the order the window always has.
    static constexpr LimitBox kTwoSidedBoxes[] = {
        LimitBox::UpperFixed, LimitBox::LowerFixed, LimitBox::UpperReading, LimitBox::LowerReading,
        LimitBox::UpperScale, LimitBox::LowerScale, LimitBox::UpperRange,   LimitBox::LowerRange};
    // LowerFixed is in this list because a single-sided window shows the physical limit in that
    // box.
    static constexpr LimitBox kUpperBoxes[] = {LimitBox::UpperFixed, LimitBox::UpperReading,
                                               LimitBox::UpperScale, LimitBox::UpperRange,
                                               LimitBox::LowerFixed};
    static constexpr LimitBox kLowerBoxes[] = {
        LimitBox::UpperFixed, LimitBox::LowerFixed, LimitBox::UpperReading, LimitBox::LowerReading,
        LimitBox::UpperScale, LimitBox::LowerScale, LimitBox::LowerRange};
    if (index == 0)
        for (LimitBox b : kTwoSidedBoxes)
            limits_->setText(b, {});
    else if (index == 1)
        for (LimitBox b : kUpperBoxes)
            limits_->setText(b, {});
    else
        for (LimitBox b : kLowerBoxes)
            limits_->setText(b, {});
    // Index 0 zeroes both offsets, 1 only the upper and 2 only the lower. With 1, for example, the
    // first test passes and the second fails, so LowerToleranceOffset stays.
    if (index != 2)
        t.UpperToleranceOffset = 0;
    if (index != 1)
        t.LowerToleranceOffset = 0;
    t.PhysicalLimit = 0;
    t.PhysicalLimitEntered = false;
    p_.recomputeNeeded = p_.analysisChanged = true;
    distribution_->enableItems();
    bias_->clearBias();
    t.BiasOffset = 0;
    bias_->setIncludeBias(false);
}

// Switches to two-sided: keeps and clears a single side in force, sets the category, shows the
// lower row, restores any two-sided memory and then recomputes. When two-sided is already in force
// nothing is remembered or cleared, but the rest still runs. Ignored while a commit or an item
// refresh is under way.
void ToleranceOffsetWorksheet::opt_TwoSided_Click() {
    if (editing_.committing || editing_.refreshingItem)
        return;
    ParameterRecord& t = p_.copies.templateParameter;
    const QString inForce = t.ToleranceCategory;
    if (inForce == kUpper || inForce == kLower) {
        const bool up = inForce == kUpper;
        // The entries are captured before they are cleared; in the other order the memory would
        // hold a zero offset and no bias.
        RememberSide(sidednessMemory_, up, t, shownSidedness());
        clearSidedness(up ? 1 : 2);
    }
    setToleranceCategory(p_, state_, kTwoSided);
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
    // Held false while the remembered texts go back; it is raised again once the tail percentages
    // have been dealt with below.
    state_.commitTailChanges = false;
    if (sidednessMemory_.twoSided.remembered) {
        restoreSidedness(0);
        PlotInToleranceLimits();
    }
    if (t.PctInTailEntered)
        limits_->showTailPercentages();
    ui().processEvents();
    focusFirstControl();
    state_.biasOutdated = p_.toleranceDataChanged = true;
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
    distribution_->enableItems();
    state_.commitTailChanges = false;
    if (!t.PctInTailEntered)
        limits_->applyTailPercentages();
    state_.commitTailChanges = true;
    p_.recomputeNeeded = true;
    // Symmetric specifications copy the upper entries into the lower boxes and lock them. This
    // precedes computeLimit, so both limits are worked out with the copied texts in place.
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
    p_.errorFlag = false;
    // worksheetChanged is up only for the length of the recomputation.
    p_.worksheetChanged = true;
    RecomputeBiasUncertainty();
    p_.worksheetChanged = false;
}

void ToleranceOffsetWorksheet::opt_SingleSidedUpper_Click() {
    sidednessClicked(1);
}

void ToleranceOffsetWorksheet::opt_SingleSidedLower_Click() {
    sidednessClicked(2);
}

// Switches to the upper (1) or lower (2) side. From Two-Sided to lower, for example, the two-sided
// entries are remembered, clearSidedness(0) empties them, then restoreSidedness(2) brings back the
// lower side's memory or clearSidedness(2) starts it blank. Only after that is the category
// changed.
void ToleranceOffsetWorksheet::sidednessClicked(int index) {
    if (index == 0) {
        opt_TwoSided_Click();
        return;
    }
    if (editing_.refreshingItem)
        return;
    ui().processEvents();
    ParameterRecord& t = p_.copies.templateParameter;
    const bool up = index == 1;
    const QString own = up ? kUpper : kLower;
    const QString other = up ? kLower : kUpper;
    const QString inForce = t.ToleranceCategory;
    if (inForce == other) {
        RememberSide(sidednessMemory_, !up, t, shownSidedness());
        clearSidedness(up ? 2 : 1);
    } else if (inForce == kTwoSided) {
        RememberTwoSided(sidednessMemory_, t, shownSidedness());
        clearSidedness(0);
    }
    const SideMemory& memory = up ? sidednessMemory_.upper : sidednessMemory_.lower;
    // A blank distribution means nothing was kept for this side. Clicking the side already in
    // force without a memory leaves its entries alone, as neither branch runs.
    if (!memory.distribution.trimmed().isEmpty())
        restoreSidedness(index);
    else if (inForce != own)
        clearSidedness(index);
    setToleranceCategory(p_, state_, own);
    limits_->showTailPercentages();
    focusFirstControl();
    state_.biasOutdated = p_.toleranceDataChanged = true;
    editing_.settingSymmetry = true;
    limits_->setSymmetryChecked(false);
    editing_.settingSymmetry = false;
    if (!up)
        limits_->setSymmetryEnabled(false);
    // The upper row serves whichever limit is in force, so for the lower side it is relabelled and
    // the lower row is hidden.
    limits_->setLabel(LimitLabel::Upper, up ? QStringLiteral("Upper Limit") : QStringLiteral("Lower Limit"));
    limits_->setLowerLimitShown(false);
    limits_->setTolDisplayCaptions(false);
    limits_->setUpperRowFixed(up);
    limits_->showPercentParts(up, true);
    limits_->setFrameVisible(4, true);
    // Emptied first so that no two-sided lower offset remains here; the physical limit, if one was
    // entered, takes the box below.
    limits_->setText(LimitBox::LowerFixed, {});
    for (int f : {6, 8, 10})
        limits_->setFrameVisible(f, false);
    limits_->setLowerLimitShown(false);
    limits_->setLabel(LimitLabel::Fixed, QStringLiteral("Fixed"));
    if (t.PhysicalLimitEntered) {
        limits_->setText(LimitBox::LowerFixed, 
            ValueWithUnitsText(t.PhysicalLimit, t.PhysicalLimitFormat, t.NominalUnits));
        // A log-normal distribution is bounded on one side, which suits a physical limit. Normal
        // therefore becomes LogNormal with a limit, and LogNormal returns to Normal without one;
        // other distributions stay.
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
    p_.recomputeNeeded = true;
    if (!up)
        p_.analysisChanged = true;
    distribution_->enableItems();
    limits_->setSymmetryEnabled(false);
    limits_->computeLimit(up ? LimitSide::Upper : LimitSide::Lower);
    bias_->enableBiasOffset();
    p_.errorFlag = false;
    p_.worksheetChanged = true;
    RecomputeBiasUncertainty();
    p_.worksheetChanged = false;
    DrawBiasPlot();
}
