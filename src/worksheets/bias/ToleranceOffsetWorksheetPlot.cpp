// The compact distribution plot of the bias worksheet and its zoom bar.
#include <QLineEdit>
#include <QScrollBar>
#include <stdexcept>

#include "core/DistributionLimits.h"
#include "core/TemplateBiasData.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "reports/DistributionCurves.h"
#include "worksheets/bias/BiasPlot.h"
#include "worksheets/bias/BiasWorksheetLogic.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

void ToleranceOffsetWorksheet::clearPlot() {
    pic_Plot->clearPlot();
}

BiasPlotPicture* ToleranceOffsetWorksheet::plotPicture() const {
    return pic_Plot;
}

CompactPlotRequest ToleranceOffsetWorksheet::plotRequest() const {
    const bool su = state_.isSubject();
    const ParameterRecord& store = su ? SUParameter : MTEParameter;
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    CompactPlotRequest r;
    r.kind = su ? QStringLiteral("SU") : QStringLiteral("MTE");
    // The curve is computed around the subject's nominal value for both
    // parameters; the measuring parameter's limits keep their distance from
    // its own nominal value.
    r.centre = SUParameter.NominalValue;
    const double shift = su ? 0.0 : r.centre - store.NominalValue;
    r.upper = store.UpperLimit + shift;
    r.lower = store.LowerLimit + shift;
    r.bias = ParameterIncludeBias[pi] ? ParameterBiasSign[pi] * store.BiasOffset : 0.0;
    r.distribution = store.Distribution;
    r.decimals = plotDecimals_;
    r.degreesOfFreedom = (su ? SUDegFreedomOption : MTEDegFreedomOption) ? -1 : 0;
    if (su) {
        r.upperLimitFormat = SUPlotUpperLimitFormat;
        r.lowerLimitFormat = SUPlotLowerLimitFormat;
    } else {
        r.upperLimitFormat = MTEPlotLimitFormats[0];
        r.lowerLimitFormat = MTEPlotLimitFormats[1];
    }
    return r;
}

bool ToleranceOffsetWorksheet::showCompactPlot(bool recomputeCurve) {
    const bool su = state_.isSubject();
    CompactPlotRequest r = plotRequest();
    r.recomputeCurve = recomputeCurve;
    TemplateParameter.TolDisplay = (su ? SUParameter : MTEParameter).TolDisplay;
    QString failure;
    CompactPlotResult result;
    const bool errorBefore = ErrorFlag;
    try {
        result = CompactPlotInput(r);
        failure = result.failure;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    PlotRange = QStringLiteral("Full");
    ErrorFlag = errorBefore;
    if (result.input) {
        pic_Plot->showPlot(*result.input);
        return true;
    }
    clearPlot();
    const double u = su ? SUBiasStdUncertainty : MTEBiasStdUncertainty;
    // Nothing to draw yet is no failure; a curve that cannot be drawn is.
    if (recomputeCurve && !failure.isEmpty() && u > 0)
        MsgBox(failure, MsgButtons::OK, MsgIcon::Information, QStringLiteral("Plot Error"));
    return false;
}

void ToleranceOffsetWorksheet::scl_Plot_Change() {
    DrawBiasPlot();
}

void ToleranceOffsetWorksheet::DrawBiasPlot() {
    if (fillingControls_)
        return;
    const bool su = state_.isSubject();
    if (!su && !state_.isMeasuring())
        return;
    ParameterRecord& t = TemplateParameter;
    ParameterRecord& store = su ? SUParameter : MTEParameter;
    PlotParameter = CurrentParameterKind;
    PlotDataChanged = true;
    const double z = PlotZoomOfPosition(scl_Plot->value());
    (su ? SUPlotZoom : MTEPlotZoom) = static_cast<float>(z);
    ToleranceWorksheetChanged = false;
    ToleranceDataChanged = false;
    CurrentScreen = Screen::ToleranceOffsetWorksheet;
    ErrorFlag = false;
    const auto refusal = ToleranceEntryRefusal(t, ControlNumber(txt_UpperFixed->text()),
                                               ControlNumber(txt_LowerFixed->text()),
                                               ControlNumber(txt_UpperPctReading->text()),
                                               ControlNumber(txt_LowerPctReading->text()));
    if (refusal) {
        MsgBox(QStringLiteral("Must be greater than or equal to zero.\nTry again."), MsgButtons::OK,
               MsgIcon::Critical, refusal->title);
        ErrorFlag = false;
        ui().processEvents();
        ui().setHourglass(false);
        return;
    }
    const bool biasData = t.BiasDataMode;
    const std::array<bool, 3> sides{t.TwoSided, t.SingleSidedUpper, t.SingleSidedLower};
    auto putSidesBack = [&] {
        t.TwoSided = sides[0];
        t.SingleSidedUpper = sides[1];
        t.SingleSidedLower = sides[2];
    };
    double upper = 0, lower = 0;
    if (biasData) {
        t.TwoSided = true;
        t.SingleSidedUpper = t.SingleSidedLower = false;
        if (t.StdUncertaintyEntered)
            containmentLimitFromUncertainty();
        else
            uncertaintyFromContainmentLimit();
        if (!(t.BiasUncertainty > 0 && t.ConfidenceLevel > 0)) {
            putSidesBack();
            return;
        }
        store.UpperLimit = upper = t.UpperLimit;
        store.LowerLimit = lower = t.LowerLimit;
        store.BiasDataMode = true;
    } else {
        if (t.SingleSidedLower || t.TwoSided)
            computeLimit(LimitSide::Lower);
        if (t.SingleSidedUpper || t.TwoSided)
            computeLimit(LimitSide::Upper);
    }
    const QString units = paraCell(7).trimmed();
    if (!units.isEmpty())
        t.OffsetUnits = units;
    ParameterPlotOpen = true;
    t.Distribution = store.Distribution;
    ToleranceDataChanged = true;
    (su ? SUPlotOutdated : MTEPlotOutdated) = true;
    ui().processEvents();
    showCompactPlot(true);
    ui().processEvents();
    (su ? SUPlotZoom : MTEPlotZoom) = static_cast<float>(z);
    if (biasData) {
        putSidesBack();
        store.UpperLimit = t.UpperLimit = upper;
        store.LowerLimit = t.LowerLimit = lower;
    }
}

void ToleranceOffsetWorksheet::PlotInToleranceLimits() {
    ParameterRecord& t = TemplateParameter;
    if (!(t.PctInTail[0] + t.PctInTail[1] > 0) ||
        t.ToleranceCategory != QLatin1String("Two-Sided"))
        return;
    double d = -t.LowerToleranceOffset;
    const double u = t.UpperToleranceOffset;
    if (d > 0 && u > 0) {
        ErrorFlag = false;
        const DistributionFromTails fit =
            SolveDistributionFromTails(gSession, d, u, t.PctInTail[0] / 100, t.PctInTail[1] / 100);
        ErrorFlag = fit.failed;
        ShowRefusals(fit.refusals);
        applyParameterBias();
    } else {
        clearPlot();
    }
}
