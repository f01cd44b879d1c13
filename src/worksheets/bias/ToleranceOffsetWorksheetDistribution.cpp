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
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/DistributionStatistics.h"
#include "core/Distributions.h"
#include "core/TemplateBiasData.h"
#include "core/TemplateDisplay.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "worksheets/bias/BiasPlot.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"
#include "worksheets/dataentry/ViewStatsOpening.h"

namespace {

// Puts a distribution chosen from the menu into the working parameter and the stored record of its
// side, checks it against the confidence level, then recomputes the bias uncertainty and redraws
// plot and caption. The two view commands branch off before any choice is made. Viewing the plot
// recomputes under temporary session flags that are put back on each way out, and viewing
// statistics gathers the inputs first and then opens the window. The record lookup here gives the
// subject record for anything that is not the measuring side, so the menu handler first checks
// that there is a side at all.
ParameterRecord& storeOf(Analysis& analysis, const BiasWorksheetState& s) {
    return s.isMeasuring() ? analysis.MTEParameter : analysis.SUParameter;
}

}  // namespace

// Keeps no count of callers, so the first unlock ends the lock even when calls are nested.
void ToleranceOffsetWorksheet::enableSpecOptions(bool on) {
    for (QRadioButton* o : opt_SpecOption)
        o->setEnabled(on);
}

// Item numbers start at 1, so passing 0 matches none of them and clears every tick.
void ToleranceOffsetWorksheet::markDistributionItem(int checked) {
    for (int i = 1; i <= kDistributionItems; ++i)
        mnu_Distribution[i]->setChecked(i == checked);
}

// Returns true when the choice may stand. Only a confidence level of exactly 100 is examined, so
// 95 passes at once, and 100 passes too for a distribution that has no refusal text.
bool ToleranceOffsetWorksheet::checkConfidenceLevel(const QString& name) {
    ParameterRecord& t = session_.TemplateParameter;
    if (t.ConfidenceLevel != 100)
        return true;
    const QString refusal = hundredPercentRefusalText(name);
    if (refusal.isEmpty())
        return true;
    standard_->markConfidence(true);
    MsgBox(refusal, MsgButtons::OK, MsgIcon::Information, kIllegalConfidenceTitle);
    standard_->markConfidence(false);
    // Without a coverage factor the choice is refused; the confidence and
    // the uncertainty the analyst entered stay.
    if (t.CoverageFactor == 0)
        return false;
    // The coverage factor is what remains to work from, so it supplies a new confidence in place
    // of the 100. Then an entered uncertainty yields the containment limit, or otherwise the limit
    // yields the uncertainty, so the analyst's own entry is the one kept.
    standard_->showConfidenceFromCoverage();
    if (t.StdUncertaintyEntered)
        standard_->containmentLimitFromUncertainty();
    else
        standard_->uncertaintyFromContainmentLimit();
    return true;
}

void ToleranceOffsetWorksheet::mnu_Distribution_Click(int index) {
    // Accepts 1 to 14 without 10 and 13. The second test also turns away a distribution whose menu
    // item is disabled, should the handler be called directly.
    if (index < 1 || index > 14 || index == 10 || index == 13)
        return;
    if (index <= kDistributionItems && !mnu_Distribution[index]->isEnabled())
        return;
    ui().processEvents();
    // Takes the focus from a box still being edited, so that its entry is in the parameter before
    // the parameter is read.
    focusFirstControl();
    ParameterRecord& t = session_.TemplateParameter;
    const bool hasStore = state_.isSubject() || state_.isMeasuring();
    if (t.TwoSided) {
        limits_->setSymmetryEnabled(true);
    } else {
        limits_->setSymmetryEnabled(false);
        t.SymmetricSpecs = false;
    }
    // The old names are saved for both the working parameter and the stored record, because a
    // refused choice has to be undone in each.
    const QString d0 = t.Distribution;
    const QString storedBefore = hasStore ? storeOf(analysis_, state_).Distribution : QString();
    session_.PlotDataChanged = true;
    // The tails as the boxes show them; a single side keeps its own.
    if (t.TwoSided)
        t.PctInTail = {ControlNumber(limits_->text(LimitBox::LowerTail)),
                       ControlNumber(limits_->text(LimitBox::UpperTail))};
    if (index == 11) {
        viewDistribution();
        return;
    }
    if (index == 12) {
        viewStatistics();
        return;
    }
    const bool subject = state_.isSubject();
    if (index == 14) {
        t.Distribution.clear();
        markDistributionItem(0);
    } else {
        // The menu index is used directly as the position in the name list, so the order of the
        // menu and that of the list have to agree.
        t.Distribution = DistributionItemNames()[index];
        if (hasStore)
            storeOf(analysis_, state_).Distribution = t.Distribution;
        if (index == 1)
            (subject ? analysis_.SUDistributionHalfWidth : analysis_.MTEDistributionHalfWidth) = 0;
        if (index == 2) {
            bias_->setEntryEnabled(true);
        }
        // This distribution is used with two-sided limits only in symmetric form. Asymmetric
        // limits are switched over and the click handler is called so that the change is carried
        // through, then the check box is locked; the next menu choice unlocks it near the top of
        // this method.
        if (index == 6 && t.TwoSided) {
            if (!limits_->symmetric()) {
                limits_->setSymmetryChecked(true);
                limits_->symmetryClicked();
            }
            limits_->setSymmetryEnabled(false);
        }
        if (index == 7 || index == 8)
            (subject ? session_.SUPlotZoom : session_.MTEPlotZoom) = 1.0f;
    }
    if (!t.Distribution.isEmpty()) {
        t.LimitDistribution = t.Distribution;
        // In bias data mode the confidence check can refuse the choice, and the method then leaves
        // before the recomputation with both names restored.
        if (t.BiasDataMode) {
            if (!checkConfidenceLevel(t.Distribution)) {
                t.Distribution = t.LimitDistribution = d0;
                if (hasStore)
                    storeOf(analysis_, state_).Distribution = storedBefore;
                limits_->showPhysicalLimitBox();
                return;
            }
            // Whichever of coverage factor and confidence was entered stays, and the other is
            // derived from it for the new distribution.
            if (t.CoverageFactorEntered)
                standard_->showConfidenceFromCoverage();
            else
                standard_->showCoverageFromConfidence();
        } else if (t.LimitDistribution != d0) {
            PlotInToleranceLimits();
        }
        markDistributionItem(index);
        if (t.PctInTolerance == 100 && hasStore)
            storeOf(analysis_, state_).Distribution = t.Distribution;
    }
    // The physical-limit box goes with a lognormal single side.
    limits_->showPhysicalLimitBox();
    recomputeFromEntry_ = true;
    t.LimitDistribution = t.Distribution;
    session_.ToleranceWorksheetChanged = false;
    // The flags are set before the recomputation, which is to find the data changed, the bias
    // outdated and no error left over from earlier work.
    session_.ToleranceDataChanged = state_.biasOutdated = true;
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    ui().processEvents();
    DrawBiasPlot();
    ui().processEvents();
    const double u = subject ? session_.SUBiasStdUncertainty : session_.MTEBiasStdUncertainty;
    const double p = ControlNumber(txt_PctInTol->text());
    // An uncertainty of 0 counts as no result, so the panel is emptied instead of showing a zero.
    pnlBiasUncertainty->setText(u != 0 ? BiasUncertaintyCaption(u, t, p, t.OffsetUnits)
                                       : QString());
}

void ToleranceOffsetWorksheet::viewDistribution() {
    ui().processEvents();
    focusFirstControl();
    ui().processEvents();
    const bool suppress = session_.SuppressDataMessages;
    const bool changed = session_.ToleranceWorksheetChanged;
    session_.SuppressDataMessages = session_.ToleranceWorksheetChanged = false;
    // Shared by the failure exit and the normal one, so the session flags regain the caller's
    // values either way.
    auto putBack = [&] {
        recomputeFromEntry_ = true;
        session_.SuppressDataMessages = suppress;
        session_.ToleranceWorksheetChanged = changed;
    };
    recomputeFromEntry_ = false;
    session_.ErrorFlag = false;
    session_.PlotDataChanged = false;
    // A first pass that shows whether the bias can be computed at all. On an error the method ends
    // here, before the plot's colour and zoom are touched; the second pass below runs with those
    // set.
    RecomputeBiasUncertainty();
    if (session_.ErrorFlag) {
        putBack();
        return;
    }
    ui().processEvents();
    recomputeFromEntry_ = true;
    plot_->setBackground(state_.isMeasuring() ? settings_.MTEPlotBackColor
                                              : settings_.SUPlotBackColor);
    plot_->setZoomPosition(
        PlotPositionOfZoom(state_.isMeasuring() ? session_.MTEPlotZoom : session_.SUPlotZoom));
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    putBack();
    const ParameterRecord& t = session_.TemplateParameter;
    if (!t.BiasDataMode) {
        // Finds the limit box that was last typed into. A lower limit maps to the lower box for
        // two-sided limits but to the upper one for a single side, because single-sided limits
        // share that box.
        std::optional<LimitBox> last;
        if (session_.LastToleranceInput == QLatin1String("UpperLimit"))
            last = LimitBox::UpperFixed;
        else if (session_.LastToleranceInput == QLatin1String("LowerLimit"))
            last = t.TwoSided ? LimitBox::LowerFixed : LimitBox::UpperFixed;
        else if (session_.LastToleranceInput == QLatin1String("PhysicalLimit"))
            last = LimitBox::LowerFixed;
        if (last && limits_->boxVisible(*last))
            limits_->focusBox(*last);
        else if (session_.LastToleranceInput == QLatin1String("PctInTol") &&
                 txt_PctInTol->isVisible())
            txt_PctInTol->setFocus();
    }
    plot_->focusPicture();
}

// Collects the inputs of the statistics from the parameter, the solver results and the controls,
// and leaves the finished texts in session_.StatsSettings, so it has to run before the window is
// shown.
void ToleranceOffsetWorksheet::prepareDistributionStatistics() {
    ParameterRecord& t = session_.TemplateParameter;
    const bool measuring = state_.isMeasuring();
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    const BiasSolverResults& solver =
        measuring ? session_.MTEBiasPlotData : session_.SUBiasPlotData;
    DistributionStatisticsInputs in;
    in.distribution = t.Distribution;
    in.halfWidth =
        measuring ? analysis_.MTEDistributionHalfWidth : analysis_.SUDistributionHalfWidth;
    // Bounded below is the default: it yields false only when OriginAbove is set and OriginBelow
    // is not.
    in.lognormalBoundedBelow = solver.OriginBelow || !solver.OriginAbove;
    in.lognormalShape = solver.LognormalShape;
    in.physicalLimit = t.PhysicalLimit;
    in.sampleSize = t.SampleSize;
    in.standardUncertainty =
        measuring ? session_.MTEBiasStdUncertainty : session_.SUBiasStdUncertainty;
    in.exponentialRunsUp = !t.SingleSidedLower;
    in.nominalUnits = t.NominalUnits;
    const QString boxFormat = FormatLike(bias_->biasText());
    const bool toleranceUnits = t.DisplayUnitOption == 1;
    double beta = 0;
    // A sign of -1 turns the offset round: a nominal value of 10 with an offset of 0.2 puts the
    // centre at 9.8, and any other sign puts it at 10.2. Without an included bias the centre stays
    // at 10.
    if (bias_->includeBias() && analysis_.ParameterBiasSign[pi] == -1) {
        beta = -t.BiasOffset;
        // Only the text is converted to tolerance units. With a factor of 1000 a beta of -0.002
        // reads -2, while beta itself stays in nominal units for the centre.
        in.populationBias =
            ValueWithUnitsText(toleranceUnits ? beta * UsableUnitFactor(session_.TemplateParameter) : beta, boxFormat,
                               toleranceUnits ? t.OffsetUnits : t.NominalUnits);
    } else if (bias_->includeBias()) {
        beta = t.BiasOffset;
        in.populationBias = bias_->biasText();
    } else {
        in.populationBias = ValueWithUnitsText(0, boxFormat, toleranceDisplay() ? session_.TemplateParameter.OffsetUnits : session_.TemplateParameter.NominalUnits);
    }
    in.centre = t.NominalValue + beta;
    in.nominalValue = ValueWithUnitsText(t.NominalValue, analysis_.SUParameter.NominalValueFormat,
                                         t.NominalUnits);
    // Taken as text from the panel, so the statistics show the uncertainty exactly as the
    // worksheet last displayed it.
    in.standardDeviation = pnlBiasUncertainty->text().trimmed();
    // The bias text may be in tolerance units, so the digit offset is added: 1 decimal with an
    // offset of 3 needs 4 in nominal units, and the larger of that and the nominal value's own
    // decimals is used.
    in.valueFormat = session_.ParameterIncludeBias[pi]
                         ? DecimalFormat(std::max<int>(
                               DecimalPlacesOf(analysis_.SUParameter.NominalValueFormat),
                               ControlDecimalPlaces(bias_->biasText()) + t.UnitDigitOffset))
                         : analysis_.SUParameter.NominalValueFormat;
    const auto s = PrepareDistributionStatistics(in);
    for (int i = 0; i < kDistributionStatistics; ++i)
        session_.StatsSettings[i] = s[i];
    if (t.LimitDistribution.isEmpty())
        t.LimitDistribution = t.Distribution;
}

void ToleranceOffsetWorksheet::viewStatistics() {
    prepareDistributionStatistics();
    // Raised just for the ShowViewStats call, to mark the worksheet as the source of the
    // statistics, and lowered once it returns.
    session_.StatsFromTolerance = true;
    enableSpecOptions(false);
    ShowViewStats({analysis_, session_, settings_}, this);
    enableSpecOptions(true);
    session_.StatsFromTolerance = false;
}
