// The Distribution menu of the bias worksheet: choosing, clearing and viewing
// the parameter's distribution, and the window of its statistics.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/DistributionStatistics.h"
#include "core/Distributions.h"
#include "core/TemplateBiasData.h"
#include "core/TemplateDisplay.h"
#include "model/analysis/BiasGrowth.h"
#include "model/analysis/MainTable.h"
#include "model/analysis/ParameterRecords.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "worksheets/bias/BiasEntryRules.h"
#include "worksheets/bias/BiasPlot.h"
#include "worksheets/bias/BiasWorksheetLogic.h"
#include "worksheets/bias/ToleranceOffsetBiasPanel.h"
#include "worksheets/bias/ToleranceOffsetDistributionMenu.h"
#include "worksheets/bias/ToleranceOffsetEditing.h"
#include "worksheets/bias/ToleranceOffsetLimitsPanel.h"
#include "worksheets/bias/ToleranceOffsetPlotPanel.h"
#include "worksheets/bias/ToleranceOffsetStandardDataPanel.h"

namespace {

// Returns a reference, so an assignment through it changes the stored record of the side the
// worksheet stands on. The callers here first check that the state is the subject or the measuring
// side.
ParameterRecord& storeOf(ParameterRecords& records, const BiasWorksheetState& s) {
    return records.parameter(s.side());
}

// The centre of the distribution: the nominal value, shifted by the bias
// where it is included.
double biasCentre(const ParameterRecords& records, const ParameterRecord& t,
                  const FlagPair& includeBias, const BiasWorksheetState& state) {
    // Any index other than 0 counts as 1, since the include flags and the signs are read by that
    // pair of positions. With a nominal of 10, an offset of 0.2 and a sign of -1 the centre is
    // 9.8; with the bias not included it is 10.
    const int pi = state.parameterIndex != 0 ? 1 : 0;
    return t.NominalValue + (includeBias[pi] ? records.ParameterBiasSign[pi] * t.BiasOffset : 0.0);
}

}  // namespace

ToleranceOffsetDistributionMenu::ToleranceOffsetDistributionMenu(
    const ToleranceOffsetPanelParts& parts, BiasWorksheetState& state, Panels panels, Window window,
    QMenu* menu, QObject* parent)
    : QObject(parent), p_(parts), state_(state), panels_(panels), window_(std::move(window)) {
    // The order gives each item its number: the text at position i - 1 belongs to item i, and
    // click() tells the items apart by that number alone. Moving a text here means changing the
    // numbers tested there and the order of DistributionItemNames().
    const char* distributionItems[] = {"&Normal",
                                       "&Lognormal",
                                       "&Exponential",
                                       "&Quadratic",
                                       "&Cosine",
                                       "&U-shaped",
                                       "Uni&form",
                                       "&Triangular",
                                       "&Student's t",
                                       "-",
                                       "&View Distribution",
                                       "Vie&w Statistics",
                                       "-",
                                       "&Clear Distribution"};
    // Items are counted from 1, so slot 0 of the 15 stays null and must not be used.
    for (int i = 1; i <= 14; ++i) {
        QAction* a = nullptr;
        // Separators take a number and a slot too, which keeps View, Statistics and Clear at 11,
        // 12 and 14.
        if (i == 10 || i == 13) {
            a = menu->addSeparator();
        } else {
            a = menu->addAction(QString::fromUtf8(distributionItems[i - 1]));
            a->setCheckable(i <= 9);
            // Passing this as the context ends the connection when the menu object is destroyed,
            // so the captured pointer is not used after that.
            connect(a, &QAction::triggered, this, [this, i] {
                // A distribution is a choice; the views and Clear are commands.
                // The click has toggled the item: one left unchecked was in force.
                int inForce = 0;
                // Each mark is compared with what it would be if only item i were checked; the one
                // that differs was in force. With 1 in force and 7 clicked, both are now checked
                // and 1 differs. With 1 clicked again, 1 has become unchecked, so it differs and
                // is found as well.
                for (int k = 1; k <= kDistributionItems; ++k)
                    if (mnu_Distribution[k]->isChecked() != (k == i))
                        inForce = k;
                // Without a chooser, or with no distribution in force to come back to, the handler
                // runs directly.
                if (chooser_ && i <= kDistributionItems && inForce > 0)
                    chooser_(inForce, i, [this, i] { click(i); });
                else
                    click(i);
            });
        }
        a->setObjectName(QStringLiteral("mnu_Distribution(%1)").arg(i));
        mnu_Distribution[i] = a;
    }
}

void ToleranceOffsetDistributionMenu::enableItems() {
    // The centre is passed rather than the bare nominal value, so the items offered take an
    // included bias into account.
    const WorksheetDistributionMenu m = EnableDistributionMenu(
        p_.parameter, biasCentre(p_.records, p_.parameter, p_.includeBias, state_));
    for (int i = 1; i <= 9; ++i) {
        mnu_Distribution[i]->setEnabled(m.enabled[i]);
        // setChecked() does not emit triggered, so marking an item here does not run click().
        mnu_Distribution[i]->setChecked(m.checked == i);
    }
}

void ToleranceOffsetDistributionMenu::markSampleSize(bool sample) {
    mnu_Distribution[9]->setChecked(sample);
    mnu_Distribution[1]->setChecked(!sample);
}

void ToleranceOffsetDistributionMenu::markItem(int checked) {
    for (int i = 1; i <= kDistributionItems; ++i)
        mnu_Distribution[i]->setChecked(i == checked);
}

// Tells whether the distribution can stand with the current confidence level. Only a level of
// exactly 100 is questioned, and then only if there is a refusal text for this distribution. A
// false result obliges click() to put the former distribution back.
bool ToleranceOffsetDistributionMenu::checkConfidenceLevel(const QString& name) {
    ParameterRecord& t = p_.parameter;
    if (t.ConfidenceLevel != 100)
        return true;
    const QString refusal = hundredPercentRefusalText(name);
    if (refusal.isEmpty())
        return true;
    panels_.standard->markConfidence(true);
    MsgBox(refusal, MsgButtons::OK, MsgIcon::Information, kIllegalConfidenceTitle);
    panels_.standard->markConfidence(false);
    // Without a coverage factor the choice is refused; the confidence and
    // the uncertainty the analyst entered stay.
    if (t.CoverageFactor == 0)
        return false;
    // With a coverage factor at hand the confidence is worked out from it in place of the 100.
    // Then the uncertainty or the containment limit is renewed from the other: an entered
    // uncertainty is kept and gives the limit, otherwise the limit gives the uncertainty.
    panels_.standard->showConfidenceFromCoverage();
    if (t.StdUncertaintyEntered)
        panels_.standard->containmentLimitFromUncertainty();
    else
        panels_.standard->uncertaintyFromContainmentLimit();
    return true;
}

// Handles an item by number. The views leave early; a choice or Clear changes the working record
// first, then settles limits or bias data, and last recomputes and redraws. Separator numbers and
// numbers outside 1 to 14 do nothing.
void ToleranceOffsetDistributionMenu::click(int index) {
    if (index < 1 || index > 14 || index == 10 || index == 13)
        return;
    // This also covers calls that do not come from the menu, where a disabled item would not stop
    // them.
    if (index <= kDistributionItems && !mnu_Distribution[index]->isEnabled())
        return;
    // An entry still open in a box is committed before the record is read, or the choice would
    // work with the value from before it.
    ui().processEvents();
    window_.commitOpenEntry();
    ParameterRecord& t = p_.parameter;
    const bool hasStore = state_.isSubject() || state_.isMeasuring();
    if (t.TwoSided) {
        panels_.limits->setSymmetryEnabled(true);
    } else {
        // A single-sided parameter has no second limit to mirror, so the symmetry is cleared in
        // the record as well as locked on the panel.
        panels_.limits->setSymmetryEnabled(false);
        t.SymmetricSpecs = false;
    }
    // Both names are kept because the confidence check comes after they are overwritten and may
    // refuse the choice. The working name also shows later whether the distribution really
    // changed.
    const QString d0 = t.Distribution;
    const QString storedBefore = hasStore ? storeOf(p_.records, state_).Distribution : QString();
    p_.plotDataChanged = true;
    // The tails as the analyst typed them; a single side keeps its own. Tails
    // the program derived from the % in-tolerance are rounded texts, never an entry.
    if (t.TwoSided && !t.PctInTailEntered)
        t.PctInTail = {ControlNumber(panels_.limits->text(LimitBox::LowerTail)),
                       ControlNumber(panels_.limits->text(LimitBox::UpperTail))};
    // The views return before the distribution is touched, but after the open entry and the typed
    // tails have been taken over.
    if (index == 11) {
        viewDistribution();
        return;
    }
    if (index == 12) {
        viewStatistics();
        return;
    }
    const ParameterSide side = state_.side();
    // Clear leaves the name empty, which skips the confidence check and the limit handling below,
    // yet the recompute and the redraw still follow.
    if (index == 14) {
        t.Distribution.clear();
        markItem(0);
    } else {
        t.Distribution = DistributionItemNames()[index];
        if (hasStore)
            storeOf(p_.records, state_).Distribution = t.Distribution;
        // The statistics read this half-width, so one left by an earlier distribution must not
        // stay with a normal one.
        if (index == 1)
            p_.bias.distributionHalfWidth(side) = 0;
        if (index == 2) {
            panels_.bias->setEntryEnabled(true);
        }
        if (index == 6 && t.TwoSided) {
            if (!panels_.limits->symmetric()) {
                // The parts are compared before symmetryClicked() runs, since afterwards the lower
                // limit already has the upper one's parts. A lower fixed part of 2 against an
                // upper of 3 brings the message; equal parts are made symmetric silently.
                const bool lowerDiffers = t.LowerFixedOffset != t.UpperFixedOffset ||
                                          t.LowerPctOfReading != t.UpperPctOfReading ||
                                          t.LowerPctOfRange != t.UpperPctOfRange ||
                                          t.LowerPctOfScale != t.UpperPctOfScale;
                // The symmetric limits' recompute already works with the
                // U-shaped distribution.
                t.LimitDistribution = t.Distribution;
                // The mark is set first and the handler called after it, so that the handler finds
                // the box checked.
                panels_.limits->setSymmetryChecked(true);
                panels_.limits->symmetryClicked();
                if (lowerDiffers)
                    MsgBox(QStringLiteral("The U-shaped distribution needs symmetric limits: the "
                                          "lower limit now takes the parts of the upper limit."),
                           MsgButtons::OK, MsgIcon::Information, QStringLiteral("Symmetric Limits"));
            }
            // The box stays locked while the U-shaped distribution is in force; the next choice
            // for a two-sided parameter unlocks it again near the top of this method.
            panels_.limits->setSymmetryEnabled(false);
        }
        if (index == 7 || index == 8)
            p_.plotZoom[side] = 1.0f;
    }
    if (!t.Distribution.isEmpty()) {
        t.LimitDistribution = t.Distribution;
        if (t.BiasDataMode) {
            if (!checkConfidenceLevel(t.Distribution)) {
                // A refusal undoes the working and the stored name and returns before the
                // recompute, so the results shown remain those of the former distribution.
                t.Distribution = t.LimitDistribution = d0;
                if (hasStore)
                    storeOf(p_.records, state_).Distribution = storedBefore;
                panels_.limits->showPhysicalLimitBox();
                return;
            }
            // The value the analyst entered is the one kept: an entered coverage factor gives the
            // confidence, otherwise the confidence gives the factor.
            if (t.CoverageFactorEntered)
                panels_.standard->showConfidenceFromCoverage();
            else
                panels_.standard->showCoverageFromConfidence();
        } else if (t.LimitDistribution != d0) {
            window_.plotInToleranceLimits();
        }
        // The click may have unchecked the item in force when it was chosen again; this checks it
        // and clears the others.
        markItem(index);
        if (t.PctInTolerance == 100 && hasStore)
            storeOf(p_.records, state_).Distribution = t.Distribution;
    }
    // The physical-limit box goes with a lognormal single side.
    panels_.limits->showPhysicalLimitBox();
    window_.setRecomputeFromEntry(true);
    // After Clear this empties the limits' distribution too, which the block above did not reach.
    t.LimitDistribution = t.Distribution;
    p_.worksheetChanged = false;
    p_.toleranceDataChanged = state_.biasOutdated = true;
    p_.errorFlag = false;
    window_.recompute();
    ui().processEvents();
    window_.drawPlot();
    ui().processEvents();
    // The uncertainty and the % in-tolerance are read only now because the recompute renews them.
    // An uncertainty of 0 gives an empty caption.
    const double u = p_.biasStdUncertainty[side];
    const double p = ControlNumber(window_.pctInToleranceText());
    window_.setBiasUncertaintyCaption(u != 0 ? BiasUncertaintyCaption(u, t, p, t.OffsetUnits)
                                             : QString());
}

// Recomputes twice: first with the entry flag off, to see whether the data give an error, then
// with it on, after the plot's background and zoom are set. Data messages are let through during
// both passes.
void ToleranceOffsetDistributionMenu::viewDistribution() {
    ui().processEvents();
    window_.commitOpenEntry();
    ui().processEvents();
    const bool suppress = p_.suppressDataMessages;
    const bool changed = p_.worksheetChanged;
    p_.suppressDataMessages = p_.worksheetChanged = false;
    // Both ways out after the first recompute must run this, or the worksheet would keep the
    // message and change flags set for the view.
    auto putBack = [&] {
        window_.setRecomputeFromEntry(true);
        p_.suppressDataMessages = suppress;
        p_.worksheetChanged = changed;
    };
    window_.setRecomputeFromEntry(false);
    p_.errorFlag = false;
    p_.plotDataChanged = false;
    window_.recompute();
    if (p_.errorFlag) {
        putBack();
        return;
    }
    ui().processEvents();
    window_.setRecomputeFromEntry(true);
    panels_.plot->setBackground(state_.isMeasuring() ? p_.measuringPlotBackColor
                                                     : p_.subjectPlotBackColor);
    panels_.plot->setZoomPosition(PlotPositionOfZoom(p_.plotZoom[state_.side()]));
    p_.errorFlag = false;
    window_.recompute();
    putBack();
    const ParameterRecord& t = p_.parameter;
    // With specification limits the box of the last input is looked up by name. A single-sided
    // parameter has its one limit in the UpperFixed box even when it is a lower limit, which
    // leaves LowerFixed for the physical limit.
    if (!t.BiasDataMode) {
        std::optional<LimitBox> last;
        if (p_.lastToleranceInput == QLatin1String("UpperLimit"))
            last = LimitBox::UpperFixed;
        else if (p_.lastToleranceInput == QLatin1String("LowerLimit"))
            last = t.TwoSided ? LimitBox::LowerFixed : LimitBox::UpperFixed;
        else if (p_.lastToleranceInput == QLatin1String("PhysicalLimit"))
            last = LimitBox::LowerFixed;
        if (last && panels_.limits->boxVisible(*last))
            panels_.limits->focusBox(*last);
        else if (p_.lastToleranceInput == QLatin1String("PctInTol"))
            window_.focusPctInTolerance();
    }
    panels_.plot->focusPicture();
}

void ToleranceOffsetDistributionMenu::prepareDistributionStatistics() {
    ParameterRecord& t = p_.parameter;
    const bool measuring = state_.isMeasuring();
    const ParameterSide side = state_.side();
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    const BiasSolverResults& solver = p_.plotData[side];
    DistributionStatisticsInputs in;
    in.distribution = t.Distribution;
    in.halfWidth = p_.bias.distributionHalfWidth(side);
    // Below is the default: the result is false only when the solver reports an origin above and
    // none below. With neither flag set it is true.
    in.lognormalBoundedBelow = solver.OriginBelow || !solver.OriginAbove;
    in.lognormalShape = solver.LognormalShape;
    // The recompute leaves the origin it used (entered or fitted) in the store.
    in.physicalLimit = state_.isSubject() || measuring ? storeOf(p_.records, state_).PhysicalLimit
                                                       : t.PhysicalLimit;
    in.sampleSize = t.SampleSize;
    in.standardUncertainty = p_.biasStdUncertainty[side];
    in.exponentialRunsUp = !t.SingleSidedLower;
    in.nominalUnits = t.NominalUnits;
    const QString boxFormat = FormatLike(panels_.bias->biasText());
    const bool toleranceUnits = t.DisplayUnitOption == 1;
    // beta stays in nominal units, as it is added to the nominal value below; only the text
    // follows the display units. An offset of 0.5 with a sign of -1 and a unit factor of 1000
    // gives a beta of -0.5 and a text of -500.
    double beta = 0;
    if (panels_.bias->includeBias() && p_.records.ParameterBiasSign[pi] == -1) {
        beta = -t.BiasOffset;
        in.populationBias =
            ValueWithUnitsText(toleranceUnits ? beta * UsableUnitFactor(p_.parameter) : beta,
                               boxFormat, toleranceUnits ? t.OffsetUnits : t.NominalUnits);
    } else if (panels_.bias->includeBias()) {
        beta = t.BiasOffset;
        in.populationBias = panels_.bias->biasText();
    } else {
        in.populationBias = ValueWithUnitsText(
            0, boxFormat,
            window_.toleranceDisplay() ? p_.parameter.OffsetUnits : p_.parameter.NominalUnits);
    }
    in.centre = t.NominalValue + beta;
    in.nominalValue = ValueWithUnitsText(t.NominalValue, p_.records.SUParameter.NominalValueFormat,
                                         t.NominalUnits);
    // The deviation is taken from the caption as shown, and its decimals help choose the format
    // below, so the caption has to be current when this runs.
    in.standardDeviation = window_.biasUncertaintyCaption().trimmed();
    // The mean, median and bounds are shown no coarser than the standard
    // deviation beside them: a nominal value typed as "10" must not round a
    // lognormal mean of 10.228 to "10".
    int decimals = DecimalPlacesOf(p_.records.SUParameter.NominalValueFormat);
    // The bias adds its own decimals plus the digit offset between the units. A nominal format
    // with 1 decimal, a bias shown with 2 and an offset of 1 give 3.
    if (p_.includeBias[pi])
        decimals = std::max<int>(decimals, ControlDecimalPlaces(panels_.bias->biasText()) +
                                               t.UnitDigitOffset);
    const int deviationDecimals = ControlDecimalPlaces(in.standardDeviation);
    // The nominal value's own format is kept only when no bias is included and the deviation is no
    // finer. With 0 decimals in the nominal and 3 in the deviation, the values get 3.
    in.valueFormat = p_.includeBias[pi] || deviationDecimals > decimals
                         ? DecimalFormat(std::max(decimals, deviationDecimals))
                         : p_.records.SUParameter.NominalValueFormat;
    const auto s = PrepareDistributionStatistics(in);
    for (int i = 0; i < kDistributionStatistics; ++i)
        p_.statsSettings[i] = s[i];
    if (t.LimitDistribution.isEmpty())
        t.LimitDistribution = t.Distribution;
}

// The settings must be filled before the window is shown. The flag and the disabled specification
// options last only as long as showStatistics() runs, so it has to return after the window is done
// with.
void ToleranceOffsetDistributionMenu::viewStatistics() {
    prepareDistributionStatistics();
    p_.statsFromTolerance = true;
    window_.enableSpecOptions(false);
    window_.showStatistics();
    window_.enableSpecOptions(true);
    p_.statsFromTolerance = false;
}
