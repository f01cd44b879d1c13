// The reliability model worksheet: its two computations and the plot.
#include "worksheets/reliability/ReliabilityModelCoefficients.h"

#include <QAbstractButton>
#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "core/CalibrationInterval.h"
#include "core/Reliability.h"
#include "core/ReliabilityFit.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/analysis/ParameterRecords.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/Chart.h"
#include "platform/ui/PrintPreview.h"
#include "reports/ReliabilityReport.h"
#include "ui/EntryHelpers.h"
#include "ui/ExitProgram.h"
#include "ui/Fonts.h"
#include "ui/SharedResources.h"
#include "ui/WindowHelpers.h"
#include "worksheets/reliability/ReliabilityModelDetail.h"
#include "worksheets/reliability/ReliabilityModelLogic.h"

using namespace reliability_worksheet;

// ---- computations ----

void ReliabilityModelCoefficients::warn(const QString& text, const QString& title) {
    // Messages are held back while the worksheet fills itself, because the same computations run
    // then without the user having asked for them.
    if (!loading_)
        MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, title);
}

void ReliabilityModelCoefficients::focusControl(const QString& name) {
    if (loading_)
        return;
    // The name is matched against object names, so a renamed widget would silently lose its focus
    // handling; an unknown name does nothing.
    if (auto* w = findChild<QWidget*>(name))
        w->setFocus();
}

// Tests the texts in the boxes and not the template, so that an entry not yet taken over is still
// judged as the user sees it.
bool ReliabilityModelCoefficients::ValidateProbabilityInputs() {
    return acceptInputs(checkProbabilityInputs(
        boxNumber(CalibrationIntervalBox), boxNumber(BOPBox), boxNumber(EOPBox), boxNumber(AOPBox),
        IntervalUnitsBox->currentText(), IntervalUnitsBox->currentIndex() >= 0, selectedModel_));
}

bool ReliabilityModelCoefficients::ValidateCoefficientInputs() {
    return acceptInputs(checkCoefficientInputs(
        boxNumber(CalibrationIntervalBox), boxNumber(thetaBox[0]), boxNumber(thetaBox[1]),
        boxNumber(thetaBox[2]), IntervalUnitsBox->currentText(),
        IntervalUnitsBox->currentIndex() >= 0, selectedModel_));
}

// Common end of both validations: no missing entry means the input is complete, otherwise the
// entry is named and focused. Unlike warn, the message also appears during loading, so the callers
// avoid validating then.
bool ReliabilityModelCoefficients::acceptInputs(const std::optional<MissingEntry>& missing) {
    if (!missing)
        return true;
    MsgBox(missing->message, MsgButtons::OK, MsgIcon::None, kMissingEntryTitle);
    focusControl(missing->focus);
    return false;
}

// Computes coefficients from the entered probabilities. During loading the validation is skipped,
// and the computation relies on its own checks.
void ReliabilityModelCoefficients::Compute_Click() {
    if (!loading_ && !ValidateProbabilityInputs()) {
        p_.errorFlag = true;
        return;
    }
    rememberedListPosition_ = cbo_RModels->currentIndex();
    ComputeCoefficientsFromProbabilities();
    if (p_.errorFlag)
        RestoreRelModel();
    // These texts are what RestoreRelModel puts back after a later failed fit. After a failure
    // now, they are the texts just restored, so the earlier fallback is kept.
    computeTexts_ = {BOPBox->text(), AOPBox->text(), EOPBox->text()};
}

// Reads the percentages from the boxes, fits the selected model and, if that succeeds, shows the
// coefficients and redraws the plot. Each missing value ends the method before the fit, with the
// coefficients unchanged.
void ReliabilityModelCoefficients::ComputeCoefficientsFromProbabilities() {
    // The interval and the units are read from the template. When one is missing the focus moves
    // there without a message.
    if (p_.templateParameter.CalInterval <= 0.0) {
        focusControl(QStringLiteral("CalibrationIntervalBox"));
        return;
    }
    if (p_.templateParameter.IntervalUnits.trimmed().isEmpty()) {
        focusControl(QStringLiteral("IntervalUnitsBox"));
        return;
    }
    // The boxes hold percentages and the template fractions, so 95 becomes 0.95. They are stored
    // before the checks below, which test the fractions.
    p_.templateParameter.BOP = boxNumber(BOPBox) / 100.0;
    p_.templateParameter.AOP = boxNumber(AOPBox) / 100.0;
    p_.templateParameter.EOP = boxNumber(EOPBox) / 100.0;
    selectedModel_ = cbo_RModels->currentIndex() + 1;
    if (p_.templateParameter.BOP <= 0.0) {
        warn(QStringLiteral("Please enter a Beginning of Period % in-tolerance"),
             QStringLiteral("Missing Data"));
        focusControl(QStringLiteral("BOPBox"));
        return;
    }
    if (p_.templateParameter.EOP <= 0.0) {
        warn(QStringLiteral("Please enter an End of Period % in-tolerance"),
             QStringLiteral("Missing Data"));
        focusControl(QStringLiteral("EOPBox"));
        return;
    }
    // The average is demanded only for models that are fitted to it; for the others it is derived
    // from the coefficients further down.
    if (modelFitsAop(selectedModel_) && p_.templateParameter.AOP <= 0.0) {
        warn(QStringLiteral("Please enter an Average over Period % in-tolerance"),
             QStringLiteral("Missing Data"));
        if (AOPBox->isEnabled())
            focusControl(QStringLiteral("AOPBox"));
        return;
    }
    ParameterRecord& t = p_.templateParameter;
    const ReliabilityFit fit =
        FitReliabilityModel(t.BOP, t.AOP, t.EOP, t.CalInterval, t.ReliabilityA, t.ReliabilityB,
                            t.ReliabilityC, selectedModel_);
    // The fit's values go into the template even when it fails, but a_, b_ and c_ are left alone
    // until the failure test has passed. The plot therefore keeps the last good coefficients.
    t.BOP = fit.BOP;
    t.AOP = fit.AOP;
    t.EOP = fit.EOP;
    t.ReliabilityA = fit.a;
    t.ReliabilityB = fit.b;
    t.ReliabilityC = fit.c;
    ShowRefusals(fit.refusals);
    p_.errorFlag = fit.failure;
    ui().processEvents();
    if (p_.errorFlag)
        return;
    a_ = p_.templateParameter.ReliabilityA;
    b_ = p_.templateParameter.ReliabilityB;
    c_ = p_.templateParameter.ReliabilityC;
    for (int i = 0; i < 3; ++i) {
        const double v = i == 0 ? a_ : (i == 1 ? b_ : c_);
        // Zero gets a fixed format of its own and shows as 0.0; other values get a format chosen
        // to suit their size.
        thetaBox[i]->setText(v != 0.0 ? formatNumber(v, ShortestFormat(v, 1e-9))
                                      : formatNumber(0.0, QStringLiteral("##0.0")));
    }
    // Clearing the average makes the next test true for a model that was not fitted to it. All
    // three probabilities are then computed from the new coefficients and shown, in place of an
    // average the fit did not use.
    if (!modelFitsAop(selectedModel_))
        p_.templateParameter.AOP = 0.0;
    if (p_.templateParameter.AOP == 0.0)
        ComputeProbabilitiesFromCoefficients();
    finishComputation();
}

// Shared last part of both computations. The order matters: the span depends on the plot time, and
// RefreshPlotData reads decimals and the span from the texts that showPlotData writes.
void ReliabilityModelCoefficients::finishComputation() {
    startPlotAtInterval();
    // A second pass, from the first pass's span, settles the span shown.
    ComputePlotTimeSpan();
    showPlotData();
    RefreshPlotData();
}

// The plot starts at the end of the calibration interval, where the reliability is the
// end-of-period value; 0.95 there becomes 95 percent. The plot time must be set before the span is
// computed from it.
void ReliabilityModelCoefficients::startPlotAtInterval() {
    plotTime_ = p_.templateParameter.CalInterval;
    p_.reliabilityPercent = p_.templateParameter.EOP * 100.0;
    ComputePlotTimeSpan();
}

void ReliabilityModelCoefficients::showPlotData() {
    txt_RPlotData[0]->setText(formatNumber(plotTime_, QStringLiteral("#,##0.0")));
    txt_RPlotData[1]->setText(formatNumber(p_.reliabilityPercent, QStringLiteral("#,##0.00")));
    txt_RPlotData[2]->setText(formatNumber(span_, QStringLiteral("#,##0.0")));
}

// Goes the opposite way to Compute_Click: the typed coefficients are taken as given and the
// probabilities follow from them. Nothing is taken over until they have passed both the entry
// check and the range check.
void ReliabilityModelCoefficients::cmdComputePct_Click() {
    if (loading_ || !ValidateCoefficientInputs())
        return;
    // Coefficients whose model leaves 0 to 100 % within the interval give no
    // probabilities: the coefficient is named and nothing changes.
    if (const auto outside = ReliabilityLeavesUnitRange(
            p_.templateParameter, boxNumber(thetaBox[0]), boxNumber(thetaBox[1]),
            boxNumber(thetaBox[2]), p_.templateParameter.CalInterval)) {
        MsgBox(coefficientOutOfRangeText(*outside), MsgButtons::OK, MsgIcon::Exclamation,
               kCoefficientOutOfRangeTitle);
        // The refused coefficients go; the model the plot shows stays.
        ParameterRecord& t = p_.templateParameter;
        t.ReliabilityA = a_;
        t.ReliabilityB = b_;
        t.ReliabilityC = c_;
        for (int i = 0; i < 3; ++i) {
            const double v = i == 0 ? a_ : (i == 1 ? b_ : c_);
            // A box is rewritten only when its number differs from the one kept, so a coefficient
            // that was not changed keeps the form in which it was typed.
            if (boxNumber(thetaBox[i]) != v)
                thetaBox[i]->setText(v != 0.0 ? formatNumber(v, ShortestFormat(v, 1e-9))
                                              : formatNumber(0.0, QStringLiteral("##0.0")));
        }
        // The coefficient letter gives the box name by its distance from a: for c this is 2 + 1,
        // so theta3Box gets the focus.
        focusControl(QStringLiteral("theta%1Box").arg(outside->coefficient - 'a' + 1));
        return;
    }
    // The template and the plotted set take the same values together, because the probabilities
    // are computed from the template while R uses a_, b_ and c_.
    a_ = p_.templateParameter.ReliabilityA = boxNumber(thetaBox[0]);
    b_ = p_.templateParameter.ReliabilityB = boxNumber(thetaBox[1]);
    c_ = p_.templateParameter.ReliabilityC = boxNumber(thetaBox[2]);
    rememberedListPosition_ = cbo_RModels->currentIndex();
    // This must come before finishComputation, which takes the end-of-period value from the
    // template as the first reliability shown.
    ComputeProbabilitiesFromCoefficients();
    finishComputation();
}

// Replaces the template's three probabilities by those that follow from its coefficients and
// interval. The present values are passed in as well, and the returned ones overwrite them.
void ReliabilityModelCoefficients::ComputeProbabilitiesFromCoefficients() {
    const ReliabilityProbabilities p = ReliabilityProbabilitiesFromCoefficients(
        p_.templateParameter, p_.templateParameter.ReliabilityA, p_.templateParameter.ReliabilityB,
        p_.templateParameter.ReliabilityC, p_.templateParameter.CalInterval,
        p_.templateParameter.BOP, p_.templateParameter.AOP, p_.templateParameter.EOP);
    p_.templateParameter.BOP = p.BOP;
    p_.templateParameter.AOP = p.AOP;
    p_.templateParameter.EOP = p.EOP;
    ShowRefusals(p.refusals);
    // The failure is optional: when the calculation reports none either way, the flag keeps its
    // earlier state.
    if (p.failure)
        p_.errorFlag = *p.failure;
    showProbabilities();
}

// The template holds fractions and the boxes percentages, so 0.95 is shown as 95, each box in the
// format kept for its own value.
void ReliabilityModelCoefficients::showProbabilities() {
    const ParameterRecord& t = p_.templateParameter;
    EOPBox->setText(formatNumber(t.EOP * 100.0, percentBoxFormat(t.EOPFormat)));
    BOPBox->setText(formatNumber(t.BOP * 100.0, percentBoxFormat(t.BOPFormat)));
    AOPBox->setText(formatNumber(t.AOP * 100.0, percentBoxFormat(t.AOPFormat)));
}

// Undoes a failed fit on screen with the remembered list row and box texts. Clearing the flag here
// means that Compute_Click does not leave it raised after a fit that was rolled back.
void ReliabilityModelCoefficients::RestoreRelModel() {
    selectListPosition(rememberedListPosition_);
    BOPBox->setText(computeTexts_[0]);
    AOPBox->setText(computeTexts_[1]);
    EOPBox->setText(computeTexts_[2]);
    p_.errorFlag = false;
}

// ---- plot ----

double ReliabilityModelCoefficients::R(double t) const {
    // Gives the reliability at time t as a fraction, from the coefficients last accepted and not
    // from what is typed in the boxes.
    return ReliabilityModelValue(p_.templateParameter, t, a_, b_, c_);
}

void ReliabilityModelCoefficients::ComputePlotTimeSpan() {
    // The present span is also an input, so a second call can give a different result from the
    // first; finishComputation makes use of this.
    span_ = computePlotTimeSpan(p_.templateParameter, a_, b_, c_, plotTime_, span_);
}

void ReliabilityModelCoefficients::RefreshPlotData() {
    // With no model, or with all three coefficients at 0, there is no curve to compute, and the
    // boxes and the plot are left as they stand.
    if ((a_ == 0.0 && b_ == 0.0 && c_ == 0.0) || selectedModel_ == 0)
        return;
    QString timeFormat = QStringLiteral("##0.0"), pctFormat = QStringLiteral("##0.00");
    // The decimals are counted before the boxes are rewritten below, while they still hold what
    // was entered.
    const int intervalDecimals = ControlDecimalPlaces(txt_RPlotData[0]->text());
    const int pctDecimals = ControlDecimalPlaces(txt_RPlotData[1]->text());
    switch (editedLast_) {
        case PlotBox::Interval:
            timeFormat = DecimalFormat(std::max(intervalDecimals, 1));
            pctFormat = QStringLiteral("#,##0.00");
            break;
        case PlotBox::Reliability:
            timeFormat = QStringLiteral("#,##0.00");
            pctFormat = DecimalFormat(std::max(pctDecimals, 2));
            break;
        case PlotBox::PlotLimit:
            timeFormat = DecimalFormat(std::max(intervalDecimals, 1));
            pctFormat = DecimalFormat(std::max(pctDecimals, 2));
            break;
        case PlotBox::None:
            break;
    }
    const double t = plotTime_;
    // The box edited last is the given value, and what follows from it is rewritten: an interval
    // gives a new percentage, a percentage gives a new time, and a plot limit rewrites just the
    // span. With none edited, all three are filled.
    if (editedLast_ == PlotBox::Interval || editedLast_ == PlotBox::None) {
        if (editedLast_ == PlotBox::None)
            txt_RPlotData[0]->setText(t < 0.0 ? QString() : formatNumber(t, timeFormat));
        else if (t < 0.0)
            txt_RPlotData[0]->clear();
        // A negative plot time stands for no time: its box is left empty, and the reliability is
        // taken at time 0 so the model is not evaluated before the start.
        p_.reliabilityPercent = R(t < 0.0 ? 0.0 : t) * 100.0;
        txt_RPlotData[1]->setText(formatNumber(p_.reliabilityPercent, pctFormat));
    } else if (editedLast_ == PlotBox::Reliability) {
        txt_RPlotData[0]->setText(t < 0.0 ? QString() : formatNumber(t, timeFormat));
    }
    if (editedLast_ == PlotBox::PlotLimit || editedLast_ == PlotBox::None)
        txt_RPlotData[2]->setText(formatNumber(span_, QStringLiteral("#,###")));
    // Drawing comes last because the plot takes its span from the third box, which may just have
    // been rewritten.
    DrawReliabilityPlot();
    ui().processEvents();
}

void ReliabilityModelCoefficients::DrawReliabilityPlot() {
    // Three boxes that add up to 0 mean there are no probabilities to show, so an earlier curve is
    // removed instead of being left beside empty figures.
    if (boxNumber(BOPBox) + boxNumber(AOPBox) + boxNumber(EOPBox) == 0.0) {
        grf_RPlot->clear();
        points_.clear();
        return;
    }
    const int n = 100;
    // The span is read back from the box, so the axis ends at the rounded figure the user sees and
    // not at the exact span_.
    const double span = boxNumber(txt_RPlotData[2]);
    points_ = computePlotPoints(p_.templateParameter, span, a_, b_, c_, n);
    // The label format is chosen from the width of one step: a span of 12 over 100 steps gives
    // 0.12.
    const QString timeFormat = axisLabelFormat(span / n);
    grf_RPlot->clear();
    grf_RPlot->setFontFamily(QStringLiteral("Arial"));
    grf_RPlot->setXAxis(0.0, span, 6, timeFormat);
    // This axis runs from 0 to 1 because R gives fractions; a reliability of 95 percent lies at
    // 0.95.
    grf_RPlot->setYAxis(0.0, 1.0, 6, axisLabelFormat(0.2));
    grf_RPlot->setLeftTitle(QStringLiteral("R( t )"));
    grf_RPlot->setTitle(
        reliabilityPlotTitle(cbo_RModels->currentIndex(), cbo_RModels->currentText()));
    grf_RPlot->setBottomTitle(reliabilityPlotBottomTitle(IntervalUnitsBox->currentText()));
    grf_RPlot->addLine(points_, QColor(0, 0, 160));
    const double t = plotTime_;
    // The marker is placed at the plot time and the reliability there, using the same span as the
    // curve so that both fit the same axis.
    grf_RPlot->addLine(reliabilityMarker(t, R(t), span), QColor(200, 0, 0), 1.0);
}
