// The compact distribution plot of the bias worksheet and its zoom bar.
#include <QLineEdit>
#include <QScrollBar>
#include <stdexcept>

#include "core/DistributionLimits.h"
#include "core/TemplateBiasData.h"
#include "model/Screens.h"
#include "model/analysis/BiasGrowth.h"
#include "model/analysis/MainTable.h"
#include "model/analysis/ParameterRecords.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "reports/DistributionCurves.h"
#include "worksheets/bias/BiasPlot.h"
#include "worksheets/bias/BiasWorksheetLogic.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

// Draws the compact distribution plot from the working copy of the parameter, and fits that copy's
// distribution to entered tail percentages. Drawing refuses bad limit entries first, then brings
// the limits up to date, marks the side's plot outdated and has the plot panel show it. Bias data
// takes its limits from the working copy, while a toleranced parameter has them computed for the
// sides it uses. The fit ends in the bias panel when both offsets allow it and clears the plot
// otherwise.
void ToleranceOffsetWorksheet::DrawBiasPlot() {
    if (editing_.fillingControls)
        return;
    if (!state_.isSubject() && !state_.isMeasuring())
        return;
    const ParameterSide side = state_.side();
    ParameterRecord& t = p_.copies.templateParameter;
    ParameterRecord& store = p_.records.parameter(side);
    p_.plotDataChanged = true;
    const double z = plot_->zoom();
    p_.plotZoom[side] = static_cast<float>(z);
    p_.worksheetChanged = false;
    p_.toleranceDataChanged = false;
    p_.currentScreen = Screen::ToleranceOffsetWorksheet;
    p_.errorFlag = false;
    // The check takes the numbers from the boxes as they read now, beside the record. A refusal
    // leaves before any limit is computed or stored.
    const auto refusal = ToleranceEntryRefusal(
        t, ControlNumber(limits_->text(LimitBox::UpperFixed)), ControlNumber(limits_->text(LimitBox::LowerFixed)),
        ControlNumber(limits_->text(LimitBox::UpperReading)), ControlNumber(limits_->text(LimitBox::LowerReading)));
    if (refusal) {
        MsgBox(QStringLiteral("Must be greater than or equal to zero.\nTry again."), MsgButtons::OK,
               MsgIcon::Critical, refusal->title);
        p_.errorFlag = false;
        ui().processEvents();
        ui().setHourglass(false);
        return;
    }
    const bool biasData = t.BiasDataMode;
    // The sidedness flags are kept because bias data is drawn as two-sided; they go back on the
    // early return and after the drawing.
    const std::array<bool, 3> sides{t.TwoSided, t.SingleSidedUpper, t.SingleSidedLower};
    auto putSidesBack = [&] {
        t.TwoSided = sides[0];
        t.SingleSidedUpper = sides[1];
        t.SingleSidedLower = sides[2];
    };
    double upper = 0, lower = 0;
    if (biasData) {
        if (!standard_->twoSidedForBiasData(t)) {
            putSidesBack();
            return;
        }
        store.UpperLimit = upper = t.UpperLimit;
        store.LowerLimit = lower = t.LowerLimit;
        store.BiasDataMode = true;
    } else {
        // A two-sided parameter computes both limits, a single-sided one just its own.
        if (t.SingleSidedLower || t.TwoSided)
            limits_->computeLimit(LimitSide::Lower);
        if (t.SingleSidedUpper || t.TwoSided)
            limits_->computeLimit(LimitSide::Upper);
    }
    // A blank units cell leaves the record's offset units as they were.
    const QString units = summary_->paraCell(7).trimmed();
    if (!units.isEmpty())
        t.OffsetUnits = units;
    p_.parameterPlotOpen = true;
    t.Distribution = store.Distribution;
    p_.toleranceDataChanged = true;
    p_.plotOutdated[side] = true;
    ui().processEvents();
    plot_->showCompactPlot(true);
    ui().processEvents();
    // Events have run since the zoom was read, so the value from the start is stored again.
    p_.plotZoom[side] = static_cast<float>(z);
    if (biasData) {
        putSidesBack();
        // Both records get back the limits held before the drawing.
        store.UpperLimit = t.UpperLimit = upper;
        store.LowerLimit = t.LowerLimit = lower;
    }
}

void ToleranceOffsetWorksheet::PlotInToleranceLimits() {
    ParameterRecord& t = p_.copies.templateParameter;
    if (!(t.PctInTail[0] + t.PctInTail[1] > 0) || t.ToleranceCategory != QLatin1String("Two-Sided"))
        return;
    // Only typed tails place the distribution; while the % in-tolerance
    // governs, the tails are the last fit's and refitting to them would
    // invent a bias.
    if (t.PctInTailEntered)
        return;
    // The lower offset is negated into a distance: offsets of -5 and 10 give 5 and 10. A lower
    // offset of 2 gives -2, so nothing is fitted and the plot is cleared.
    double d = -t.LowerToleranceOffset;
    const double u = t.UpperToleranceOffset;
    if (d > 0 && u > 0) {
        p_.errorFlag = false;
        // The solver takes the tails as fractions, so 2.5 percent goes in as 0.025.
        const DistributionFromTails fit =
            SolveDistributionFromTails(p_.copies.templateParameter, p_.distributionHalfWidth, d, u,
                                       t.PctInTail[0] / 100, t.PctInTail[1] / 100);
        p_.errorFlag = fit.failed;
        ShowRefusals(fit.refusals);
        bias_->applyParameterBias();
    } else {
        plot_->clearPlot();
    }
}
