// The compact distribution plot of the bias worksheet and its zoom bar.
#include "worksheets/bias/ToleranceOffsetPlotPanel.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <stdexcept>

#include "model/analysis/ParameterRecords.h"
#include "platform/UiServices.h"
#include "ui/BiasComputations.h"
#include "worksheets/bias/BiasPlot.h"
#include "worksheets/bias/BiasWorksheetLogic.h"

ToleranceOffsetPlotPanel::ToleranceOffsetPlotPanel(const ToleranceOffsetPlotParts& parts,
                                                   BiasComputations& bias,
                                                   const BiasWorksheetState& state, QWidget* parent)
    : QFrame(parent), p_(parts), bias_(bias), state_(state) {
    setObjectName(QStringLiteral("pnl_Plot"));
    setFrameShape(QFrame::StyledPanel);
    auto* plotRow = new QHBoxLayout(this);
    plotRow->setContentsMargins(2, 2, 2, 2);
    plotRow->setSpacing(2);
    pic_Plot = new BiasPlotPicture(bias_, this);
    pic_Plot->setObjectName(QStringLiteral("pic_Plot"));
    pic_Plot->setMinimumHeight(110);
    pic_Plot->setFocusPolicy(Qt::StrongFocus);
    plotRow->addWidget(pic_Plot, 1);
    scl_Plot = new QScrollBar(Qt::Vertical, this);
    scl_Plot->setObjectName(QStringLiteral("scl_Plot"));
    scl_Plot->setRange(2, 400);
    scl_Plot->setSingleStep(2);
    scl_Plot->setPageStep(20);
    // Dragging the thumb redraws once, when it is let go.
    scl_Plot->setTracking(false);
    scl_Plot->setToolTip(QStringLiteral("Zoom"));
    // Connected after setRange, which already lifts the bar's value from 0 to 2 and signals that
    // change; connecting earlier would ask for a redraw while the panel is still being built.
    connect(scl_Plot, &QScrollBar::valueChanged, this, [this] { scl_Plot_Change(); });
    plotRow->addWidget(scl_Plot);
}

void ToleranceOffsetPlotPanel::clearPlot() {
    pic_Plot->clearPlot();
}

CompactPlotRequest ToleranceOffsetPlotPanel::plotRequest() const {
    const ParameterSide side = state_.side();
    const bool su = side == ParameterSide::Subject;
    const ParameterRecord& store = p_.records.parameter(side);
    const int pi = state_.parameterIndex != 0 ? 1 : 0;
    CompactPlotRequest r;
    r.kind = parameterSideKind(side);
    // The curve is computed around the subject's nominal value for both
    // parameters; the measuring parameter's limits keep their distance from
    // its own nominal value.
    r.centre = p_.records.SUParameter.NominalValue;
    // With a subject nominal of 10 and a measuring nominal of 10.2, the shift is -0.2, so an upper
    // limit of 10.5 is passed on as 10.3, still 0.3 above the centre.
    const double shift = su ? 0.0 : r.centre - store.NominalValue;
    r.upper = store.UpperLimit + shift;
    r.lower = store.LowerLimit + shift;
    // The bias is a signed distance, so it takes no shift, and it is 0 while the parameter's bias
    // is not included.
    r.bias = p_.includeBias[pi] ? p_.records.ParameterBiasSign[pi] * store.BiasOffset : 0.0;
    r.distribution = store.Distribution;
    r.decimals = decimals_;
    r.degreesOfFreedom = p_.sideDegreesOfFreedomShown[side] ? -1 : 0;
    r.upperLimitFormat = p_.limitFormats[side][0];
    r.lowerLimitFormat = p_.limitFormats[side][1];
    return r;
}

// Returns true only when a picture was drawn. An exception from the computation becomes failure
// text and does not reach the caller; without input to draw, the old picture is cleared so that it
// cannot pass for the current limits.
bool ToleranceOffsetPlotPanel::showCompactPlot(bool recomputeCurve) {
    const ParameterSide side = state_.side();
    CompactPlotRequest r = plotRequest();
    r.recomputeCurve = recomputeCurve;
    p_.parameter.TolDisplay = p_.records.parameter(side).TolDisplay;
    QString failure;
    CompactPlotResult result;
    // Kept across the computation and put back afterwards, so plotting leaves the shared error
    // flag as it found it, even after an exception.
    const bool errorBefore = p_.errorFlag;
    try {
        result = bias_.compactPlot(r);
        failure = result.failure;
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    p_.plotRange = QStringLiteral("Full");
    p_.errorFlag = errorBefore;
    // Input decides the outcome: when it is present the plot is shown and any failure text is
    // dropped.
    if (result.input) {
        pic_Plot->showPlot(*result.input);
        return true;
    }
    clearPlot();
    const double u = p_.biasStdUncertainty[side];
    // Nothing to draw yet is no failure; a curve that cannot be drawn is.
    if (recomputeCurve && !failure.isEmpty() && u > 0)
        MsgBox(failure, MsgButtons::OK, MsgIcon::Information, QStringLiteral("Plot Error"));
    return false;
}

double ToleranceOffsetPlotPanel::zoom() const {
    return PlotZoomOfPosition(scl_Plot->value());
}

// The flag is raised around setValue because the bar signals the change before that call returns.
// The bar holds positions to 2..400, so 500 becomes 400. A caller that wants the new zoom drawn
// must redraw itself.
void ToleranceOffsetPlotPanel::setZoomPosition(int position) {
    settingZoom_ = true;
    scl_Plot->setValue(position);
    settingZoom_ = false;
}

// Takes effect with the next plot request; the picture on screen stays as it is.
void ToleranceOffsetPlotPanel::setDecimals(int decimals) {
    decimals_ = decimals;
}

void ToleranceOffsetPlotPanel::setBackground(int c) {
    QPalette palette = pic_Plot->palette();
    // Red sits in the low byte, then green, then blue: 0xFF8000 gives red 0, green 128, blue 255.
    // Higher bits are ignored.
    palette.setColor(QPalette::Window, QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    pic_Plot->setPalette(palette);
}

void ToleranceOffsetPlotPanel::focusPicture() {
    pic_Plot->setFocus();
}

void ToleranceOffsetPlotPanel::scl_Plot_Change() {
    // A position set from code draws nothing.
    if (!settingZoom_)
        emit redrawNeeded();
}
