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
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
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
    if (!loading_)
        MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, title);
}

void ReliabilityModelCoefficients::focusControl(const QString& name) {
    if (loading_)
        return;
    if (auto* w = findChild<QWidget*>(name))
        w->setFocus();
}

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

bool ReliabilityModelCoefficients::acceptInputs(const std::optional<MissingEntry>& missing) {
    if (!missing)
        return true;
    MsgBox(missing->message, MsgButtons::OK, MsgIcon::None, kMissingEntryTitle);
    focusControl(missing->focus);
    return false;
}

void ReliabilityModelCoefficients::Compute_Click() {
    if (!loading_ && !ValidateProbabilityInputs()) {
        session_.ErrorFlag = true;
        return;
    }
    rememberedListPosition_ = cbo_RModels->currentIndex();
    ComputeCoefficientsFromProbabilities();
    if (session_.ErrorFlag)
        RestoreRelModel();
    computeTexts_ = {BOPBox->text(), AOPBox->text(), EOPBox->text()};
}

void ReliabilityModelCoefficients::ComputeCoefficientsFromProbabilities() {
    if (session_.TemplateParameter.CalInterval <= 0.0) {
        focusControl(QStringLiteral("CalibrationIntervalBox"));
        return;
    }
    if (session_.TemplateParameter.IntervalUnits.trimmed().isEmpty()) {
        focusControl(QStringLiteral("IntervalUnitsBox"));
        return;
    }
    session_.TemplateParameter.BOP = boxNumber(BOPBox) / 100.0;
    session_.TemplateParameter.AOP = boxNumber(AOPBox) / 100.0;
    session_.TemplateParameter.EOP = boxNumber(EOPBox) / 100.0;
    selectedModel_ = cbo_RModels->currentIndex() + 1;
    if (session_.TemplateParameter.BOP <= 0.0) {
        warn(QStringLiteral("Please enter a Beginning of Period % in-tolerance"),
             QStringLiteral("Missing Data"));
        focusControl(QStringLiteral("BOPBox"));
        return;
    }
    if (session_.TemplateParameter.EOP <= 0.0) {
        warn(QStringLiteral("Please enter an End of Period % in-tolerance"),
             QStringLiteral("Missing Data"));
        focusControl(QStringLiteral("EOPBox"));
        return;
    }
    if (modelFitsAop(selectedModel_) && session_.TemplateParameter.AOP <= 0.0) {
        warn(QStringLiteral("Please enter an Average over Period % in-tolerance"),
             QStringLiteral("Missing Data"));
        if (AOPBox->isEnabled())
            focusControl(QStringLiteral("AOPBox"));
        return;
    }
    ParameterRecord& t = session_.TemplateParameter;
    const ReliabilityFit fit =
        FitReliabilityModel(t.BOP, t.AOP, t.EOP, t.CalInterval, t.ReliabilityA, t.ReliabilityB,
                            t.ReliabilityC, selectedModel_);
    t.BOP = fit.BOP;
    t.AOP = fit.AOP;
    t.EOP = fit.EOP;
    t.ReliabilityA = fit.a;
    t.ReliabilityB = fit.b;
    t.ReliabilityC = fit.c;
    ShowRefusals(fit.refusals);
    session_.ErrorFlag = fit.failure;
    ui().processEvents();
    if (session_.ErrorFlag)
        return;
    a_ = session_.TemplateParameter.ReliabilityA;
    b_ = session_.TemplateParameter.ReliabilityB;
    c_ = session_.TemplateParameter.ReliabilityC;
    for (int i = 0; i < 3; ++i) {
        const double v = i == 0 ? a_ : (i == 1 ? b_ : c_);
        thetaBox[i]->setText(v != 0.0 ? formatNumber(v, ShortestFormat(v, 1e-9))
                                      : formatNumber(0.0, QStringLiteral("##0.0")));
    }
    if (!modelFitsAop(selectedModel_))
        session_.TemplateParameter.AOP = 0.0;
    if (session_.TemplateParameter.AOP == 0.0)
        ComputeProbabilitiesFromCoefficients();
    finishComputation();
}

void ReliabilityModelCoefficients::finishComputation() {
    startPlotAtInterval();
    // A second pass, from the first pass's span, settles the span shown.
    ComputePlotTimeSpan();
    showPlotData();
    RefreshPlotData();
}

void ReliabilityModelCoefficients::startPlotAtInterval() {
    plotTime_ = session_.TemplateParameter.CalInterval;
    session_.ReliabilityModelPercent = session_.TemplateParameter.EOP * 100.0;
    ComputePlotTimeSpan();
}

void ReliabilityModelCoefficients::showPlotData() {
    txt_RPlotData[0]->setText(formatNumber(plotTime_, QStringLiteral("#,##0.0")));
    txt_RPlotData[1]->setText(
        formatNumber(session_.ReliabilityModelPercent, QStringLiteral("#,##0.00")));
    txt_RPlotData[2]->setText(formatNumber(span_, QStringLiteral("#,##0.0")));
}

void ReliabilityModelCoefficients::cmdComputePct_Click() {
    if (loading_ || !ValidateCoefficientInputs())
        return;
    // Coefficients whose model leaves 0 to 100 % within the interval give no
    // probabilities: the coefficient is named and nothing changes.
    if (const auto outside = ReliabilityLeavesUnitRange(
            session_, boxNumber(thetaBox[0]), boxNumber(thetaBox[1]), boxNumber(thetaBox[2]),
            session_.TemplateParameter.CalInterval)) {
        MsgBox(coefficientOutOfRangeText(*outside), MsgButtons::OK, MsgIcon::Exclamation,
               kCoefficientOutOfRangeTitle);
        focusControl(QStringLiteral("theta%1Box").arg(outside->coefficient - 'a' + 1));
        return;
    }
    a_ = session_.TemplateParameter.ReliabilityA = boxNumber(thetaBox[0]);
    b_ = session_.TemplateParameter.ReliabilityB = boxNumber(thetaBox[1]);
    c_ = session_.TemplateParameter.ReliabilityC = boxNumber(thetaBox[2]);
    rememberedListPosition_ = cbo_RModels->currentIndex();
    ComputeProbabilitiesFromCoefficients();
    finishComputation();
}

void ReliabilityModelCoefficients::ComputeProbabilitiesFromCoefficients() {
    const ReliabilityProbabilities p = ReliabilityProbabilitiesFromCoefficients(
        session_, session_.TemplateParameter.ReliabilityA, session_.TemplateParameter.ReliabilityB,
        session_.TemplateParameter.ReliabilityC, session_.TemplateParameter.CalInterval,
        session_.TemplateParameter.BOP, session_.TemplateParameter.AOP,
        session_.TemplateParameter.EOP);
    session_.TemplateParameter.BOP = p.BOP;
    session_.TemplateParameter.AOP = p.AOP;
    session_.TemplateParameter.EOP = p.EOP;
    ShowRefusals(p.refusals);
    if (p.failure)
        session_.ErrorFlag = *p.failure;
    showProbabilities();
}

void ReliabilityModelCoefficients::showProbabilities() {
    const ParameterRecord& t = session_.TemplateParameter;
    EOPBox->setText(formatNumber(t.EOP * 100.0, percentBoxFormat(t.EOPFormat)));
    BOPBox->setText(formatNumber(t.BOP * 100.0, percentBoxFormat(t.BOPFormat)));
    AOPBox->setText(formatNumber(t.AOP * 100.0, percentBoxFormat(t.AOPFormat)));
}

void ReliabilityModelCoefficients::RestoreRelModel() {
    selectListPosition(rememberedListPosition_);
    BOPBox->setText(computeTexts_[0]);
    AOPBox->setText(computeTexts_[1]);
    EOPBox->setText(computeTexts_[2]);
    session_.ErrorFlag = false;
}

// ---- plot ----

double ReliabilityModelCoefficients::R(double t) const {
    return ReliabilityModelValue(session_, t, a_, b_, c_);
}

void ReliabilityModelCoefficients::ComputePlotTimeSpan() {
    span_ = computePlotTimeSpan(session_, a_, b_, c_, plotTime_, span_);
}

void ReliabilityModelCoefficients::RefreshPlotData() {
    if ((a_ == 0.0 && b_ == 0.0 && c_ == 0.0) || selectedModel_ == 0)
        return;
    QString timeFormat = QStringLiteral("##0.0"), pctFormat = QStringLiteral("##0.00");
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
    if (editedLast_ == PlotBox::Interval || editedLast_ == PlotBox::None) {
        if (editedLast_ == PlotBox::None)
            txt_RPlotData[0]->setText(t < 0.0 ? QString() : formatNumber(t, timeFormat));
        else if (t < 0.0)
            txt_RPlotData[0]->clear();
        session_.ReliabilityModelPercent = R(t < 0.0 ? 0.0 : t) * 100.0;
        txt_RPlotData[1]->setText(formatNumber(session_.ReliabilityModelPercent, pctFormat));
    } else if (editedLast_ == PlotBox::Reliability) {
        txt_RPlotData[0]->setText(t < 0.0 ? QString() : formatNumber(t, timeFormat));
    }
    if (editedLast_ == PlotBox::PlotLimit || editedLast_ == PlotBox::None)
        txt_RPlotData[2]->setText(formatNumber(span_, QStringLiteral("#,###")));
    DrawReliabilityPlot();
    ui().processEvents();
}

void ReliabilityModelCoefficients::DrawReliabilityPlot() {
    if (boxNumber(BOPBox) + boxNumber(AOPBox) + boxNumber(EOPBox) == 0.0) {
        grf_RPlot->clear();
        points_.clear();
        return;
    }
    const int n = 100;
    const double span = boxNumber(txt_RPlotData[2]);
    points_ = computePlotPoints(session_, span, a_, b_, c_, n);
    const QString timeFormat = axisLabelFormat(span / n);
    grf_RPlot->clear();
    grf_RPlot->setFontFamily(QStringLiteral("Arial"));
    grf_RPlot->setXAxis(0.0, span, 6, timeFormat);
    grf_RPlot->setYAxis(0.0, 1.0, 6, axisLabelFormat(0.2));
    grf_RPlot->setLeftTitle(QStringLiteral("R( t )"));
    grf_RPlot->setTitle(
        reliabilityPlotTitle(cbo_RModels->currentIndex(), cbo_RModels->currentText()));
    grf_RPlot->setBottomTitle(reliabilityPlotBottomTitle(IntervalUnitsBox->currentText()));
    grf_RPlot->addLine(points_, QColor(0, 0, 160));
    const double t = plotTime_;
    grf_RPlot->addLine(reliabilityMarker(t, R(t), span), QColor(200, 0, 0), 1.0);
}
