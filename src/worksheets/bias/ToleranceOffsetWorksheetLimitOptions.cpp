// The specification options of the bias worksheet: the three options with
// the captions, colours and entry frames of the panels they show, and the
// Distribution menu's items.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QPair>
#include <QSet>
#include <QList>
#include <QSignalBlocker>
#include <QPointer>
#include <algorithm>
#include <memory>
#include <utility>

#include "core/DistributionLimits.h"
#include "core/TemplateBiasData.h"
#include "core/TemplateDisplay.h"
#include "model/analysis/BiasGrowth.h"
#include "model/analysis/MainTable.h"
#include "model/analysis/ParameterRecords.h"
#include "model/analysis/RandomSamples.h"
#include "model/BiasWorksheetMemory.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "worksheets/bias/BiasEntryRules.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

namespace {

const LimitBox kPartBoxes[] = {LimitBox::UpperFixed,   LimitBox::UpperReading,
                                LimitBox::UpperRange,   LimitBox::UpperScale,
                                LimitBox::LowerFixed,   LimitBox::LowerReading,
                                LimitBox::LowerRange,   LimitBox::LowerScale};

ParameterRecord& storeOf(ParameterRecords& records, const BiasWorksheetState& s) {
    return records.parameter(s.side());
}

}  // namespace

void ToleranceOffsetWorksheet::setFrameWhite(int frame, bool white) {
    // The frames are the panels' own.
    if (frame >= 14 && frame <= 18)
        standard_->setFrameWhite(frame, white);
    else
        limits_->setFrameWhite(frame, white);
}

QLineEdit* ToleranceOffsetWorksheet::focusedEntry() const {
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!box || box == txt_GotFocus || box == txt_LostFocus || box->window() != this)
        return nullptr;
    return box;
}

void ToleranceOffsetWorksheet::focusFirstControl() {
    // The box being edited commits before a command or an option goes on.
    if (QLineEdit* box = focusedEntry())
        entryLostFocus(box);
    ui().processEvents();
}

void ToleranceOffsetWorksheet::arrangeEntryPanels(int mode) {
    ParameterRecord& t = p_.copies.templateParameter;
    const EntryPanelLayout l = ArrangeEntryPanels(mode, t.BiasDataOption, state_.specCombination,
                                                  t.Distribution, limits_->tolDisplayChecked(0));
    if (mode == -1 || mode == 0) {
        limits_->setEntriesEnabled(l.toleranceEnabled);
        standard_->setCategoryEnabled(l.categoryEnabled);
        standard_->setEnabled(l.standardEnabled);
        // The part boxes as the sidedness and the combination show them.
        limits_->showPhysicalLimitBox();
        if (!l.toleranceEnabled) {
            for (LimitBox b : kPartBoxes)
                limits_->setBoxVisible(b, false);
        }
        limits_->setTolDisplayShown(l.tailsShown);
        standard_->setBoxesShown(l.standardShown);
        standard_->setCategoryOptionsEnabled(l.categoryEnabledEach);
        if (l.selectCategoryB)
            standard_->selectCategory(1);
        if (l.sampleSizeButtonEnabled)
            standard_->setSampleSizeButtonEnabled(*l.sampleSizeButtonEnabled);
        if (mode == 0 && !l.specComboButtonEnabled)
            limits_->setCombinationButtonEnabled(false);
        for (int f = 3; f <= 18; ++f)
            if (f != 13)
                setFrameWhite(f, l.frameWhite[f]);
    }
    if (l.tolDisplay)
        t.TolDisplay = *l.tolDisplay;
    if (state_.isSubject() || state_.isMeasuring())
        storeOf(p_.records, state_).TolDisplay = t.TolDisplay;
}

namespace {

// What a choice of an option may change.
struct ChoiceData {
    ParameterRecord working;
    ItemRecord item;
    ParameterRecords records;
    BiasGrowth bias;
    MainTable mainTable;
    RandomSamples samples;
    BiasWorksheetMemory memory;
    // The measuring store takes the nominal into a test point of 0.
    double testPoint = 0;
    bool operator==(const ChoiceData&) const = default;
};

ChoiceData choiceData(const ToleranceOffsetWorksheetParts& p) {
    return {p.copies.templateParameter, p.copies.templateItem, p.records, p.bias,
            p.mainTable,               p.samples,             p.memory, p.copies.measuringTestPoint};
}

void putBack(const ToleranceOffsetWorksheetParts& p, const ChoiceData& data) {
    p.copies.templateParameter = data.working;
    p.copies.templateItem = data.item;
    p.records = data.records;
    p.bias = data.bias;
    p.mainTable = data.mainTable;
    p.samples = data.samples;
    p.memory = data.memory;
    p.copies.measuringTestPoint = data.testPoint;
}

}  // namespace

struct ToleranceOffsetWorksheet::ChoiceMade {
    int group = -1, from = -1, to = -1;
    ChoiceData before, after;
    SidednessMemory sides;
    bool symmetryShown = false, symmetryRemembered = false;
    // The texts the boxes showed before the first choice.
    QList<QPair<QPointer<QLineEdit>, QString>> shown;
    // And the check boxes and options, checked or clear.
    QList<QPair<QPointer<QAbstractButton>, bool>> checks;
    QSet<const QAbstractButton*> changedByHandler;
};


int ToleranceOffsetWorksheet::specOptionInForce() const {
    const ParameterRecord& t = p_.copies.templateParameter;
    return t.BiasDataOption ? 2 : (t.BiasDataMode ? 1 : 0);
}

int ToleranceOffsetWorksheet::sidednessInForce() const {
    const ParameterRecord& t = p_.copies.templateParameter;
    return t.TwoSided ? 0 : (t.SingleSidedUpper ? 1 : (t.SingleSidedLower ? 2 : -1));
}

// A choice and the choice back are no edit, nor is the option in force
// chosen again: the handlers run as for any choice, so that the window shows
// the option anew, and what they changed (formats taken from shown boxes, a
// category, the limits of another combination) is then given back as it was.
void ToleranceOffsetWorksheet::choose(int group, int from, int to,
                                      const std::function<void()>& handler) {
    ChoiceData now = choiceData(p_);
    const bool back = from != to && lastChoice_ && lastChoice_->group == group &&
                      lastChoice_->from == to && lastChoice_->to == from &&
                      lastChoice_->after == now;
    if (back) {
        const std::shared_ptr<const ChoiceMade> made = std::exchange(lastChoice_, {});
        putBack(p_, made->before);
        sidednessMemory_ = made->sides;
        QList<bool> clickedBack;
        for (const auto& c : made->checks)
            clickedBack.append(c.first && c.first->isChecked());
        handler();
        putBack(p_, made->before);
        sidednessMemory_ = made->sides;
        // The symmetry box shows what it showed before the first choice.
        editing_.settingSymmetry = true;
        limits_->setSymmetryChecked(made->symmetryShown);
        editing_.settingSymmetry = false;
        limits_->setRememberedSymmetry(made->symmetryRemembered);
        // The boxes show again what they showed: what they show is held again.
        for (const auto& [box, text] : made->shown) {
            if (box && box->text() != text) {
                const QSignalBlocker block(box);
                box->setText(text);
            }
        }
        // What either handler checked or cleared shows as before; the clear
        // ones first, as an option checked clears its group's others.
        for (bool checked : {false, true})
            for (qsizetype i = 0; i < made->checks.size(); ++i) {
                const auto& [button, was] = made->checks[i];
                if (!button || was != checked || button->isChecked() == was)
                    continue;
                const bool byHandler = made->changedByHandler.contains(button.data()) ||
                                       button->isChecked() != clickedBack[i];
                if (byHandler) {
                    // An option of a group with none checked is cleared alone.
                    const QSignalBlocker block(button);
                    const bool exclusive = button->autoExclusive();
                    button->setAutoExclusive(exclusive && was);
                    button->setChecked(was);
                    button->setAutoExclusive(exclusive);
                }
            }
        return;
    }
    const SidednessMemory sides = sidednessMemory_;
    const bool symmetryShown = limits_->symmetric();
    const bool symmetryRemembered = limits_->rememberedSymmetry();
    QList<QPair<QPointer<QLineEdit>, QString>> shown;
    for (QLineEdit* box : findChildren<QLineEdit*>())
        shown.append({box, box->text()});
    // The option clicked is checked before its handler runs: what the
    // handler checks or clears is what the choice back gives back.
    QList<QPair<QPointer<QAbstractButton>, bool>> checks;
    for (QAbstractButton* button : findChildren<QAbstractButton*>())
        if (button->isCheckable())
            checks.append({button, button->isChecked()});
    handler();
    QSet<const QAbstractButton*> changedByHandler;
    for (const auto& [button, was] : checks)
        if (button && button->isChecked() != was)
            changedByHandler.insert(button.data());
    if (from == to) {
        // The option in force chosen again is shown anew and changes nothing.
        putBack(p_, now);
        sidednessMemory_ = sides;
        lastChoice_.reset();
        return;
    }
    lastChoice_ = std::make_shared<const ChoiceMade>(ChoiceMade{
        group, from, to, std::move(now), choiceData(p_), sides, symmetryShown, symmetryRemembered,
        std::move(shown), std::move(checks), std::move(changedByHandler)});
}

void ToleranceOffsetWorksheet::opt_SpecOption_Click(int index) {
    if (editing_.committing || editing_.fillingControls || editing_.refreshingItem)
        return;
    focusFirstControl();
    ParameterRecord& t = p_.copies.templateParameter;
    t.BiasDataMode = index != 0;
    t.BiasDataOption = index == 2;
    if (index == 0)
        bias_->enableBiasOffset();
    else
        bias_->disableBiasOffset();
    limits_->setSymmetryEnabled(false);
    auto uncheckSymmetry = [this] {
        editing_.settingSymmetry = true;
        limits_->setSymmetryChecked(false);
        editing_.settingSymmetry = false;
    };
    if (index == 2) {
        standard_->setStdUncertaintyReadOnly(true);
        display_->setToleranceCaption(QStringLiteral("Containment"));
        summary_->setToleranceUnitsCaption(QStringLiteral("Containment Units"));
        standard_->setTitle(QStringLiteral("  Containment Limit Data"));
        Lbl_PctInTol->setText(QStringLiteral("Percent Containment at Time of Measurement"));
        standard_->selectCategory(1);
        uncheckSymmetry();
    } else if (index == 1) {
        standard_->setStdUncertaintyReadOnly(false);
        display_->setToleranceCaption(QStringLiteral("Uncertainty"));
        summary_->setToleranceUnitsCaption(QStringLiteral("Uncertainty Units"));
        standard_->setTitle(QStringLiteral("  Reference Standard Data"));
        Lbl_PctInTol->setText(QStringLiteral("Confidence Level at Time of Measurement"));
        uncheckSymmetry();
    } else {
        standard_->setStdUncertaintyReadOnly(false);
        display_->setToleranceCaption(QStringLiteral("Tolerance"));
        summary_->setToleranceUnitsCaption(QStringLiteral("Tolerance Units"));
        limits_->setCombinationEnabled(true);
        if (t.TwoSided) {
            limits_->setSymmetryEnabled(true);
            if (limits_->symmetric() != limits_->rememberedSymmetry()) {
                limits_->setSymmetryChecked(limits_->rememberedSymmetry());
                limits_->symmetryClicked();
            }
        } else {
            uncheckSymmetry();
            limits_->setSymmetryEnabled(false);
        }
        Lbl_PctInTol->setText(QStringLiteral("Percent In-Tolerance at Time of Measurement"));
    }
    showSpecification();
    // Bias data shown anew: the derived one of k and p follows the other.
    if (t.BiasDataMode)
        standard_->syncCoverageAndConfidence();
    state_.biasOutdated = p_.toleranceDataChanged = true;
    distribution_->enableItems();
    p_.errorFlag = false;
    RecomputeBiasUncertainty();
}

void ToleranceOffsetWorksheet::showSpecification() {
    ParameterRecord& t = p_.copies.templateParameter;
    const bool containment = t.BiasDataOption;
    const bool biasData = t.BiasDataMode;
    const bool reference = !containment && biasData;
    t.AnalysisCategory = QStringLiteral("B");
    standard_->setSampleSizeButtonEnabled(true);
    if (containment) {
        opt_SpecOption[2]->setChecked(true);
        standard_->setStdUncertaintyReadOnly(true);
        display_->setToleranceCaption(QStringLiteral("Containment"));
        summary_->setToleranceUnitsCaption(QStringLiteral("Containment Units"));
        standard_->selectCategory(1);
        standard_->setBoxCaptions(QStringLiteral("Uncertainty"), QStringLiteral("Containment Limits"));
        standard_->setTitle(QStringLiteral("  Containment Limit Data"));
    } else if (reference) {
        opt_SpecOption[1]->setChecked(true);
        standard_->setStdUncertaintyReadOnly(false);
        display_->setToleranceCaption(QStringLiteral("Uncertainty"));
        summary_->setToleranceUnitsCaption(QStringLiteral("Uncertainty Units"));
        standard_->setBoxCaptions(QStringLiteral("Standard Uncertainty"),
                                  QStringLiteral("Expanded Uncertainty"));
        standard_->setTitle(QStringLiteral("  Reference Standard Data"));
    } else {
        opt_SpecOption[0]->setChecked(true);
        standard_->setSampleSizeButtonEnabled(false);
        display_->setToleranceCaption(QStringLiteral("Tolerance"));
        summary_->setToleranceUnitsCaption(QStringLiteral("Tolerance Units"));
        // The bias data boxes keep the captions they open with, after
        // containment limits as well.
        standard_->setBoxCaptions(QStringLiteral("Standard Uncertainty"),
                                  QStringLiteral("Expanded Uncertainty"));
        standard_->setConfidenceCaption(QStringLiteral("% Confidence"));
        limits_->checkTolDisplay(t.TolDisplay ? 0 : 1);
    }
    if (biasData) {
        for (int f = 3; f <= 12; ++f)
            setFrameWhite(f, false);
        for (int f = 14; f <= 18; ++f)
            setFrameWhite(f, true);
        limits_->setBoxVisible(LimitBox::LowerTail, false);
        limits_->setBoxVisible(LimitBox::UpperTail, false);
        standard_->setConfidenceCaption(containment ? QStringLiteral("% Containment")
                                                    : QStringLiteral("% Confidence"));
    } else {
        const bool entered = state_.specCombination == kEnteredCombination;
        for (int f = 3; f <= 12; ++f)
            setFrameWhite(f, !entered || f >= 11);
        for (int f = 14; f <= 18; ++f)
            setFrameWhite(f, false);
        limits_->setBoxVisible(LimitBox::LowerTail, true);
        limits_->setBoxVisible(LimitBox::UpperTail, true);
        limits_->setSymmetryEnabled(t.TwoSided);
    }
    // A sample size beyond the infinite ones is none (5000 itself stays).
    if (t.SampleSize > 5000)
        t.SampleSize = 0;
    const ParameterRecord& store = p_.records.parameter(state_.side());
    t.AnalysisCategory = store.AnalysisCategory;
    const int category = AnalysisCategoryOptionIndex(t.AnalysisCategory);
    standard_->showCategory(category);
    standard_->enableCategoriesFor(containment, reference);
    standard_->showStoredData(t, p_.degreesOfFreedomShown);
    if (t.ToleranceUnitFactor == 0)
        t.ToleranceUnitFactor = 1.0;
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    const bool tolUnits = t.DisplayUnitOption == 1;
    if (p_.memory.offsetDisplayFormat[pi].isEmpty())
        p_.memory.offsetDisplayFormat[pi] =
            DecimalFormat(DecimalPlacesOf(t.BiasOffsetFormat) - (tolUnits ? t.UnitDigitOffset : 0));
    // A bias held with more digits than its format shows them all: the box
    // never shows a rounded bias that is not the one used.
    if (!biasData && t.BiasOffset != 0)
        p_.memory.offsetDisplayFormat[pi] =
            BiasShownFormat(tolUnits ? t.BiasOffset * t.ToleranceUnitFactor : t.BiasOffset,
                            DecimalPlacesOf(p_.memory.offsetDisplayFormat[pi]));
    // Bias data has no parameter bias: its box stays empty.
    bias_->setBiasText(
        biasData ? QString()
        : tolUnits
            ? ValueWithUnitsText(t.BiasOffset * t.ToleranceUnitFactor,
                                 p_.memory.offsetDisplayFormat[pi], t.OffsetUnits)
            : ValueWithUnitsText(t.BiasOffset, p_.memory.offsetDisplayFormat[pi], t.NominalUnits));
    const QString sign = containment ? QStringLiteral("\u00B1 ") : QString();
    if (tolUnits) {
        // As a change to tolerance units shows them (a zero without decimals).
        const QString format = t.BiasUncertainty == 0
                                   ? QStringLiteral("#,##0")
                                   : DecimalFormat(std::max(
                                         DecimalPlacesOf(t.BiasUncertaintyFormat) - t.UnitDigitOffset, 1));
        standard_->setStdUncertaintyText(
            ValueWithUnitsText(t.BiasUncertainty * t.ToleranceUnitFactor, format, t.OffsetUnits));
        standard_->setExpandedUncertaintyText(
            sign + ValueWithUnitsText(t.ErrorLimits * t.ToleranceUnitFactor, format, t.OffsetUnits));
    } else {
        standard_->setStdUncertaintyText(
            ValueWithUnitsText(t.BiasUncertainty, t.BiasUncertaintyFormat, t.NominalUnits));
        standard_->setExpandedUncertaintyText(
            sign + ValueWithUnitsText(t.ErrorLimits, t.ErrorLimitsFormat, t.NominalUnits));
    }
    p_.toleranceDataChanged = p_.plotOutdated[state_.side()];
    upperLimitLabelHeight_ = limits_->upperLabelHeight();
    if (!biasData) {
        editing_.settingSymmetry = true;
        limits_->setSymmetryChecked(t.SymmetricSpecs);
        editing_.settingSymmetry = false;
        limits_->setRememberedSymmetry(t.SymmetricSpecs);
        // Selecting the stored sidedness runs its handler when it changes.
        if (t.TwoSided && !limits_->sidednessChecked(0)) {
            limits_->checkSidedness(0);
            opt_TwoSided_Click();
        } else if (t.SingleSidedUpper && !limits_->sidednessChecked(1)) {
            limits_->checkSidedness(1);
            opt_SingleSidedUpper_Click();
        } else if (t.SingleSidedLower && !limits_->sidednessChecked(2)) {
            limits_->checkSidedness(2);
            opt_SingleSidedLower_Click();
        }
    }
    display_->check(t.DisplayUnitOption == 1 ? 1 : 0);
    // Bias data works with "Normal" in place of the distributions it does
    // not offer; the menu then keeps a distribution checked.
    if (biasData)
        AdjustForBiasData(t);
    distribution_->enableItems();
    if (!biasData && !containment) {
        limits_->fillSpecificationParts();
        editing_.fillingControls = true;
        limits_->showPercentUnits();
        editing_.fillingControls = false;
        txt_PctInTol->setText(formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
    }
    distribution_->enableItems();
    summary_->fillParameterGrid();
    summary_->fillItemGrid();
    summary_->setNominalText(ValueWithUnitsText(t.NominalValue, t.NominalValueFormat, t.NominalUnits));
    limits_->arrangeSpecCombination();
    arrangeEntryPanels(biasData ? -1 : 0);
    limits_->setCombinationEnabled(!biasData && !containment);
}


void ToleranceOffsetWorksheet::enableSpecOptions(bool on) {
    for (QRadioButton* o : opt_SpecOption)
        o->setEnabled(on);
}

void ToleranceOffsetWorksheet::mnu_Distribution_Click(int index) {
    distribution_->click(index);
}
