// The specification panel of the bias worksheet: the three specification
// options with their captions, colours and entry panels, the analysis
// category, the Distribution menu's items, and the parameter bias that a
// fit of the tails leaves.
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

#include "core/DistributionLimits.h"
#include "core/TemplateBiasData.h"
#include "core/TemplateDisplay.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "worksheets/bias/BiasEntryRules.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

namespace {

ParameterRecord& storeOf(Analysis& analysis, const BiasWorksheetState& s) {
    return s.isMeasuring() ? analysis.MTEParameter : analysis.SUParameter;
}

}  // namespace

void ToleranceOffsetWorksheet::setFrameWhite(int frame, bool white) {
    // The reference standard data's frames are its own.
    if (frame >= 14 && frame <= 18)
        standard_->setFrameWhite(frame, white);
    else
        SetBiasFrameWhite(pnl[frame], white);
}

double ToleranceOffsetWorksheet::biasCentre() const {
    const ParameterRecord& t = session_.TemplateParameter;
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    return t.NominalValue + (session_.ParameterIncludeBias[pi]
                                 ? analysis_.ParameterBiasSign[pi] * t.BiasOffset
                                 : 0.0);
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

void ToleranceOffsetWorksheet::enableDistributionMenu() {
    const WorksheetDistributionMenu m =
        EnableDistributionMenu(session_.TemplateParameter, biasCentre());
    for (int i = 1; i <= 9; ++i) {
        mnu_Distribution[i]->setEnabled(m.enabled[i]);
        mnu_Distribution[i]->setChecked(m.checked == i);
    }
}

void ToleranceOffsetWorksheet::showPhysicalLimitBox() {
    const ParameterRecord& t = session_.TemplateParameter;
    const bool entered = state_.specCombination == kEnteredCombination;
    const bool biasData = t.BiasDataMode;
    const bool logNormal = t.Distribution == QLatin1String("LogNormal") ||
                           t.LimitDistribution == QLatin1String("LogNormal");
    const bool two = t.TwoSided;
    for (QLineEdit* e : {txt_UpperFixed, txt_UpperPctReading, txt_UpperPctRange, txt_UpperPctScale})
        e->setVisible(!biasData && !entered);
    for (QLineEdit* e : {txt_LowerPctReading, txt_LowerPctRange, txt_LowerPctScale})
        e->setVisible(!biasData && !entered && two);
    txt_LowerFixed->setVisible(!biasData && (entered || !two ? logNormal : true));
    // A single side's frame of the physical limit goes with its box.
    pnl[4]->setVisible(two || txt_LowerFixed->isVisibleTo(pnl[4]));
    for (int f : {6, 8, 10})
        pnl[f]->setVisible(two);
    pnl[12]->setVisible(two);
    LowerOffsetBox->setVisible(two);
    if (!two) {
        LowerLimitLabel->setText(physicalLimitLabelText());
        LowerLimitLabel->setVisible(logNormal);
        LowerLimitLabel->setEnabled(logNormal);
    }
}

QString ToleranceOffsetWorksheet::physicalLimitLabelText() const {
    return session_.ScreenScaleX < 1 || session_.ScreenScaleY < 1
               ? QStringLiteral("Phys Limit")
               : QStringLiteral("Physical Limit");
}

void ToleranceOffsetWorksheet::arrangeEntryPanels(int mode) {
    ParameterRecord& t = session_.TemplateParameter;
    const EntryPanelLayout l = ArrangeEntryPanels(mode, t.BiasDataOption, state_.specCombination,
                                                  t.Distribution, opt_TolDisplay[0]->isChecked());
    if (mode == -1 || mode == 0) {
        for (QWidget* w : std::initializer_list<QWidget*>{pnl_ToleranceData, pnl_ToleranceOptions,
                                                          pnl_SpecCombination, pctPanels[0],
                                                          pctPanels[1], pctPanels[2]})
            w->setEnabled(l.toleranceEnabled);
        standard_->setCategoryEnabled(l.categoryEnabled);
        standard_->setEnabled(l.standardEnabled);
        // The part boxes as the sidedness and the combination show them.
        showPhysicalLimitBox();
        if (!l.toleranceEnabled) {
            for (QLineEdit* e :
                 {txt_UpperFixed, txt_UpperPctReading, txt_UpperPctRange, txt_UpperPctScale,
                  txt_LowerFixed, txt_LowerPctReading, txt_LowerPctRange, txt_LowerPctScale})
                e->setVisible(false);
        }
        for (QWidget* w :
             std::initializer_list<QWidget*>{txt_PctInTail[0], txt_PctInTail[1], txt_Offset[0],
                                             txt_Offset[1], opt_TolDisplay[0], opt_TolDisplay[1]})
            w->setVisible(l.tailsShown);
        standard_->setBoxesShown(l.standardShown);
        standard_->setCategoryOptionsEnabled(l.categoryEnabledEach);
        if (l.selectCategoryB)
            standard_->selectCategory(1);
        if (l.sampleSizeButtonEnabled)
            standard_->setSampleSizeButtonEnabled(*l.sampleSizeButtonEnabled);
        if (mode == 0 && !l.specComboButtonEnabled)
            cmd_SpecCombo->setEnabled(false);
        for (int f = 3; f <= 18; ++f)
            if (f != 13)
                setFrameWhite(f, l.frameWhite[f]);
    }
    if (l.tolDisplay)
        t.TolDisplay = *l.tolDisplay;
    if (state_.isSubject() || state_.isMeasuring())
        storeOf(analysis_, state_).TolDisplay = t.TolDisplay;
}

void ToleranceOffsetWorksheet::opt_SpecOption_Click(int index) {
    if (editing_.committing || editing_.fillingControls || editing_.refreshingItem)
        return;
    focusFirstControl();
    ParameterRecord& t = session_.TemplateParameter;
    t.BiasDataMode = index != 0;
    t.BiasDataOption = index == 2;
    if (index == 0)
        bias_->enableBiasOffset();
    else
        bias_->disableBiasOffset();
    chk_Symmetry->setEnabled(false);
    auto uncheckSymmetry = [this] {
        editing_.settingSymmetry = true;
        chk_Symmetry->setChecked(false);
        editing_.settingSymmetry = false;
    };
    if (index == 2) {
        standard_->setStdUncertaintyReadOnly(true);
        opt_DisplayUnits[1]->setText(QStringLiteral("Containment"));
        summary_->setToleranceUnitsCaption(QStringLiteral("Containment Units"));
        standard_->setTitle(QStringLiteral("  Containment Limit Data"));
        Lbl_PctInTol->setText(QStringLiteral("Percent Containment at Time of Measurement"));
        standard_->selectCategory(1);
        uncheckSymmetry();
    } else if (index == 1) {
        standard_->setStdUncertaintyReadOnly(false);
        opt_DisplayUnits[1]->setText(QStringLiteral("Uncertainty"));
        summary_->setToleranceUnitsCaption(QStringLiteral("Uncertainty Units"));
        standard_->setTitle(QStringLiteral("  Reference Standard Data"));
        Lbl_PctInTol->setText(QStringLiteral("Confidence Level at Time of Measurement"));
        uncheckSymmetry();
    } else {
        standard_->setStdUncertaintyReadOnly(false);
        opt_DisplayUnits[1]->setText(QStringLiteral("Tolerance"));
        summary_->setToleranceUnitsCaption(QStringLiteral("Tolerance Units"));
        for (QRadioButton* o : opt_SpecCombo)
            o->setEnabled(true);
        if (t.TwoSided) {
            chk_Symmetry->setEnabled(true);
            if (chk_Symmetry->isChecked() != rememberedSymmetry_) {
                chk_Symmetry->setChecked(rememberedSymmetry_);
                symmetryClicked();
            }
        } else {
            uncheckSymmetry();
            chk_Symmetry->setEnabled(false);
        }
        Lbl_PctInTol->setText(QStringLiteral("Percent In-Tolerance at Time of Measurement"));
    }
    showSpecification();
    // Bias data shown anew: the derived one of k and p follows the other.
    if (t.BiasDataMode)
        standard_->syncCoverageAndConfidence();
    state_.biasOutdated = session_.ToleranceDataChanged = true;
    enableDistributionMenu();
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
}

void ToleranceOffsetWorksheet::showSpecification() {
    ParameterRecord& t = session_.TemplateParameter;
    const bool containment = t.BiasDataOption;
    const bool biasData = t.BiasDataMode;
    const bool reference = !containment && biasData;
    t.AnalysisCategory = QStringLiteral("B");
    standard_->setSampleSizeButtonEnabled(true);
    if (containment) {
        opt_SpecOption[2]->setChecked(true);
        standard_->setStdUncertaintyReadOnly(true);
        opt_DisplayUnits[1]->setText(QStringLiteral("Containment"));
        summary_->setToleranceUnitsCaption(QStringLiteral("Containment Units"));
        standard_->selectCategory(1);
        standard_->setBoxCaptions(QStringLiteral("Uncertainty"), QStringLiteral("Containment Limits"));
        standard_->setTitle(QStringLiteral("  Containment Limit Data"));
    } else if (reference) {
        opt_SpecOption[1]->setChecked(true);
        standard_->setStdUncertaintyReadOnly(false);
        opt_DisplayUnits[1]->setText(QStringLiteral("Uncertainty"));
        summary_->setToleranceUnitsCaption(QStringLiteral("Uncertainty Units"));
        standard_->setBoxCaptions(QStringLiteral("Standard Uncertainty"),
                                  QStringLiteral("Expanded Uncertainty"));
        standard_->setTitle(QStringLiteral("  Reference Standard Data"));
    } else {
        opt_SpecOption[0]->setChecked(true);
        standard_->setSampleSizeButtonEnabled(false);
        opt_DisplayUnits[1]->setText(QStringLiteral("Tolerance"));
        summary_->setToleranceUnitsCaption(QStringLiteral("Tolerance Units"));
        opt_TolDisplay[t.TolDisplay ? 0 : 1]->setChecked(true);
    }
    if (biasData) {
        for (int f = 3; f <= 12; ++f)
            setFrameWhite(f, false);
        for (int f = 14; f <= 18; ++f)
            setFrameWhite(f, true);
        txt_PctInTail[0]->hide();
        txt_PctInTail[1]->hide();
        standard_->setConfidenceCaption(containment ? QStringLiteral("% Containment")
                                                    : QStringLiteral("% Confidence"));
    } else {
        const bool entered = state_.specCombination == kEnteredCombination;
        for (int f = 3; f <= 12; ++f)
            setFrameWhite(f, !entered || f >= 11);
        for (int f = 14; f <= 18; ++f)
            setFrameWhite(f, false);
        txt_PctInTail[0]->show();
        txt_PctInTail[1]->show();
        chk_Symmetry->setEnabled(t.TwoSided);
    }
    // A sample size beyond the infinite ones is none (5000 itself stays).
    if (t.SampleSize > 5000)
        t.SampleSize = 0;
    const ParameterRecord& store =
        state_.isMeasuring() ? analysis_.MTEParameter : analysis_.SUParameter;
    t.AnalysisCategory = store.AnalysisCategory;
    const int category = AnalysisCategoryOptionIndex(t.AnalysisCategory);
    standard_->showCategory(category);
    standard_->enableCategoriesFor(containment, reference);
    standard_->showStoredData(t, session_.DegFreedomOption);
    if (t.ToleranceUnitFactor == 0)
        t.ToleranceUnitFactor = 1.0;
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    const bool tolUnits = t.DisplayUnitOption == 1;
    if (session_.BiasOffsetDisplayFormat[pi].isEmpty())
        session_.BiasOffsetDisplayFormat[pi] =
            DecimalFormat(DecimalPlacesOf(t.BiasOffsetFormat) - (tolUnits ? t.UnitDigitOffset : 0));
    // Bias data has no parameter bias: its box stays empty.
    bias_->setBiasText(
        biasData   ? QString()
        : tolUnits ? ValueWithUnitsText(t.BiasOffset * t.ToleranceUnitFactor,
                                        session_.BiasOffsetDisplayFormat[pi], t.OffsetUnits)
                   : ValueWithUnitsText(t.BiasOffset, session_.BiasOffsetDisplayFormat[pi],
                                        t.NominalUnits));
    const QString sign = containment ? QStringLiteral("\u00B1 ") : QString();
    if (tolUnits) {
        standard_->setStdUncertaintyText(ValueWithUnitsText(
            t.BiasUncertainty * t.ToleranceUnitFactor,
            DecimalFormat(DecimalPlacesOf(t.BiasUncertaintyFormat) - t.UnitDigitOffset),
            t.OffsetUnits));
        standard_->setExpandedUncertaintyText(
            sign + ValueWithUnitsText(
                       t.ErrorLimits * t.ToleranceUnitFactor,
                       DecimalFormat(DecimalPlacesOf(t.ErrorLimitsFormat) - t.UnitDigitOffset),
                       t.OffsetUnits));
    } else {
        standard_->setStdUncertaintyText(
            ValueWithUnitsText(t.BiasUncertainty, t.BiasUncertaintyFormat, t.NominalUnits));
        standard_->setExpandedUncertaintyText(
            sign + ValueWithUnitsText(t.ErrorLimits, t.ErrorLimitsFormat, t.NominalUnits));
    }
    session_.ToleranceDataChanged =
        state_.isMeasuring() ? session_.MTEPlotOutdated : session_.SUPlotOutdated;
    upperLimitLabelHeight_ = UpperLimitLabel->height();
    if (!biasData) {
        editing_.settingSymmetry = true;
        chk_Symmetry->setChecked(t.SymmetricSpecs);
        editing_.settingSymmetry = false;
        rememberedSymmetry_ = t.SymmetricSpecs;
        // Selecting the stored sidedness runs its handler when it changes.
        if (t.TwoSided && !opt_TwoSided->isChecked()) {
            opt_TwoSided->setChecked(true);
            opt_TwoSided_Click();
        } else if (t.SingleSidedUpper && !opt_SingleSidedUpper->isChecked()) {
            opt_SingleSidedUpper->setChecked(true);
            opt_SingleSidedUpper_Click();
        } else if (t.SingleSidedLower && !opt_SingleSidedLower->isChecked()) {
            opt_SingleSidedLower->setChecked(true);
            opt_SingleSidedLower_Click();
        }
    }
    opt_DisplayUnits[t.DisplayUnitOption == 1 ? 1 : 0]->setChecked(true);
    // Bias data works with "Normal" in place of the distributions it does
    // not offer; the menu then keeps a distribution checked.
    if (biasData)
        AdjustForBiasData(t);
    enableDistributionMenu();
    if (!biasData && !containment) {
        fillSpecificationParts();
        editing_.fillingControls = true;
        opt_ReadingPct[t.PctOfReadingUnits == QLatin1String("ppm") ? 1 : 0]->setChecked(true);
        opt_RangePct[t.PctOfRangeUnits == QLatin1String("ppm") ? 1 : 0]->setChecked(true);
        opt_ScalePct[t.PctOfScaleUnits == QLatin1String("ppm") ? 1 : 0]->setChecked(true);
        editing_.fillingControls = false;
        txt_PctInTol->setText(formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
    }
    enableDistributionMenu();
    summary_->fillParameterGrid();
    summary_->fillItemGrid();
    summary_->setNominalText(ValueWithUnitsText(t.NominalValue, t.NominalValueFormat, t.NominalUnits));
    arrangeSpecCombination();
    arrangeEntryPanels(biasData ? -1 : 0);
    for (QRadioButton* o : opt_SpecCombo)
        o->setEnabled(!biasData && !containment);
}

void ToleranceOffsetWorksheet::fillSpecificationParts() {
    ParameterRecord& t = session_.TemplateParameter;
    auto fixedText = [&t](double v, const QString& f) {
        return v > 0 ? FixedPartText(t, v, f) : QString();
    };
    if (t.TwoSided) {
        txt_UpperFixed->setText(fixedText(t.UpperFixedOffset, t.UpperFixedOffsetFormat));
        txt_LowerFixed->setText(fixedText(t.LowerFixedOffset, t.LowerFixedOffsetFormat));
        showPercentParts(Side::Upper, true);
        showPercentParts(Side::Lower, false);
        LowerLimitLabel->setText(QStringLiteral("Lower Limit"));
        LowerLimitLabel->setVisible(true);
        LowerLimitLabel->setEnabled(true);
        for (QWidget* w : std::initializer_list<QWidget*>{txt_LowerFixed, txt_LowerPctReading,
                                                          txt_LowerPctScale, LowerOffsetBox})
            w->setEnabled(true);
        pnl[12]->setVisible(true);
        const bool uShaped = t.LimitDistribution == QLatin1String("U-Shaped");
        if (!uShaped) {
            chk_Symmetry->setEnabled(true);
            if (t.SymmetricSpecs) {
                editing_.settingSymmetry = true;
                chk_Symmetry->setChecked(true);
                editing_.settingSymmetry = false;
                symmetryClicked();
            }
        } else {
            editing_.settingSymmetry = true;
            chk_Symmetry->setChecked(true);
            editing_.settingSymmetry = false;
            chk_Symmetry->setEnabled(false);
        }
    } else if (t.SingleSidedUpper || t.SingleSidedLower) {
        const Side side = t.SingleSidedLower ? Side::Lower : Side::Upper;
        setUpperRowFixed(side);
        showPercentParts(side, true);
        txt_LowerFixed->clear();
        if (t.LimitDistribution == QLatin1String("LogNormal"))
            txt_LowerFixed->setText(
                ValueWithUnitsText(t.PhysicalLimit, t.PhysicalLimitFormat, t.NominalUnits));
        if (side == Side::Upper)
            LowerLimitLabel->setVisible(true);
        showPhysicalLimitBox();
        computeLimit(side == Side::Upper ? LimitSide::Upper : LimitSide::Lower);
    }
}

