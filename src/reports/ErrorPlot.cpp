#include "reports/ErrorPlot.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/DistributionScales.h"
#include "core/MainScreenLogic.h"
#include "core/ParameterBias.h"
#include "document/ProgramSettings.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "reports/DistributionCurves.h"
#include "reports/ParameterPlot.h"
#include "reports/PlotRange.h"
#include "ui/HelpTopics.h"
#include "ui/ScreenCommands.h"

namespace {

ErrorPlot*& openPlot() {
    static ErrorPlot* p = nullptr;
    return p;
}

const QString kCaption = QStringLiteral("Measurement Process Error Distribution");

bool isParameterLimits(const QString& limits) {
    return limits == QLatin1String("SU") || limits == QLatin1String("MTE");
}

}  // namespace

ErrorPlotRange computeErrorPlotRange(double centre, double u, const QString& limits, double zoom) {
    ErrorPlotRange r;
    const double c = centre;
    r.centre = c;
    double h = 4.0 * u;
    if (isParameterLimits(limits)) {
        const ParameterRecord& P = limits == QLatin1String("SU") ? SUParameter : MTEParameter;
        const double U = P.UpperToleranceOffset;
        const double L = std::abs(P.LowerToleranceOffset);
        const ToleranceSides s = parameterSides(P);
        if (s.twoSided) {
            h = std::max({1.2 * U, 1.2 * L, h});
            r.upperLine = c + U;
            r.lowerLine = c - L;
        } else if (s.upper) {
            h = std::max(1.2 * U, h);
            r.upperLine = c + U;
            r.lowerLine = c - 2.0 * h;
        } else {
            h = std::max(1.2 * L, h);
            r.upperLine = c + 2.0 * h;
            r.lowerLine = c - L;
        }
    } else {
        r.upperLine = c + 2.0 * u;
        r.lowerLine = c - 2.0 * u;
    }
    r.halfWidth = h;
    r.upper = c + h / zoom;
    r.lower = c - h / zoom;
    return r;
}

ErrorPlot* ErrorPlot::instance() {
    return openPlot();
}

ErrorPlot::ErrorPlot(QWidget* parent, bool fromParameterPlot) : PlotWindow(parent) {
    setObjectName(QStringLiteral("ErrorPlot"));
    setWindowTitle(QStringLiteral("Process Error Distribution"));
    setModal(true);
    openPlot() = this;
    openerScreen_ = CurrentScreen;
    CtrlReturn = addCommand(QStringLiteral("CtrlReturn"), QStringLiteral("R&eturn"),
                            [this] { CtrlReturn_Click(); });
    mnu_Options = menuBar->addMenu(QStringLiteral("&Options"));
    mnu_Options->setObjectName(QStringLiteral("mnu_Options"));
    mnu_ErrorLimits = mnu_Options->addMenu(QStringLiteral("&Error Limits"));
    mnu_ErrorLimits->setObjectName(QStringLiteral("mnu_Options_Action(0)"));
    mnu_Options_Action[0] = mnu_ErrorLimits->menuAction();
    const char* limits[] = {"&Subject Parameter Tolerances", "&Measuring Parameter Tolerances",
                            "&2-Sigma Limits"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = mnu_ErrorLimits->addAction(QString::fromLatin1(limits[i]));
        a->setObjectName(QStringLiteral("mnu_Limits_option(%1)").arg(i));
        a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { mnu_Limits_option_Click(i); });
        mnu_Limits_option[i] = a;
    }
    const char* options[] = {nullptr,
                             "-",
                             "&Include Bias Uncertainty",
                             "-",
                             "Back &Color",
                             "&Plot Color",
                             "&Text Color",
                             "&Limits Color"};
    for (int i = 1; i < 8; ++i) {
        QAction* a = i == 1 || i == 3 ? mnu_Options->addSeparator()
                                      : mnu_Options->addAction(QString::fromLatin1(options[i]));
        a->setObjectName(QStringLiteral("mnu_Options_Action(%1)").arg(i));
        connect(a, &QAction::triggered, this, [this, i] { mnu_Options_Action_Click(i); });
        mnu_Options_Action[i] = a;
    }
    mnu_ZoomFactor =
        addZoomMenu(QStringLiteral("mnu_ZoomFactor"), [this](int i) { mnu_ZoomFactor_Click(i); });
    CtrlRefresh = addCommand(QStringLiteral("CtrlRefresh"), QStringLiteral("Re&draw"),
                             [this] { CtrlRefresh_Click(); });
    CtrlParameterPlot =
        addCommand(QStringLiteral("CtrlParameterPlot"), QStringLiteral("&ParameterPlot"),
                   [this] { CtrlParameterPlot_Click(); });
    mnu_copy = addCommand(QStringLiteral("mnu_copy"), QStringLiteral("&Copy Plot"),
                          [this] { mnu_Copy_Click(); });
    addRunMenu(QStringLiteral("mnu_Run_Options"), QStringLiteral("&Options"));
    mnu_Help = addCommand(QStringLiteral("mnu_Help"), QStringLiteral("&Help"),
                          [this] { mnu_Help_Click(); });
    if (fromParameterPlot)
        CtrlParameterPlot->setEnabled(false);
    Form_Load();
}

ErrorPlot::~ErrorPlot() {
    if (openPlot() == this)
        openPlot() = nullptr;
}

void ErrorPlot::Form_Load() {
    PlotLoading = true;
    PlotParameter = PlotKind = QStringLiteral("Error");
    ErrorPlotTolDisplay = true;
    LoadPlotColors(gSettings);
    if (TestProcessUncertainty == 0.0) {
        // Nothing but the measuring parameter's bias could be plotted.
        if (!(MTEBiasStdUncertainty > 0.0)) {
            loaded_ = false;
            return;
        }
        PlotParameter = QStringLiteral("MTE");
        TestProcessUncertaintyIsTotal = false;
        mnu_Options_Action[2]->setEnabled(false);
    }
    setWindowTitle(kCaption);
    mnu_Options_Action[2]->setText(TestProcessUncertaintyIsTotal
                                       ? QStringLiteral("Include Parameter Bias")
                                       : QStringLiteral("Exclude Parameter Bias"));
    PlotViewFlags[1] = true;
    placeOnScreen(Place::Right);
    PlotRedrawPending = true;
    ToleranceDataChanged = true;
    if (MTEBiasOutdated) {
        TemplateParameter.Distribution = MTEParameter.Distribution;
        ComputeMTEBias(gAnalysis, gSession);
    }
    if (TestProcessUncertainty == 0.0) {
        PlotParameter = PlotKind = QStringLiteral("MTE");
        TestProcessUncertaintyIsTotal = false;
        TemplateParameter.Distribution = MTEParameter.Distribution;
        ComputeMTEBias(gAnalysis, gSession);
    }
    ErrorFlag = false;
    PlotStatistics(gAnalysis, gSession);
    ErrorFlag = false;

    // Tolerances that fail their checks cannot be shown; the 2-sigma limits stand in.
    ErrorFlag = false;
    CheckSuLimits(gAnalysis, gSession);
    if (ErrorFlag) {
        mnu_Limits_option[0]->setChecked(false);
        mnu_Limits_option[0]->setEnabled(false);
        if (ErrorPlotLimits == QLatin1String("SU"))
            ErrorPlotLimits = QStringLiteral("TwoSigma");
    }
    ErrorFlag = false;
    CheckMteLimits(gAnalysis, gSession);
    if (ErrorFlag) {
        mnu_Limits_option[1]->setChecked(false);
        mnu_Limits_option[1]->setEnabled(false);
        if (ErrorPlotLimits == QLatin1String("MTE"))
            ErrorPlotLimits = QStringLiteral("TwoSigma");
    }
    ErrorFlag = false;
    LimitsAtLoad = ErrorPlotLimits;
    ProcessTotalAtLoad = TestProcessUncertaintyIsTotal;

    // The decimals of the value labels: from the main screen, those its total row shows the
    // process's error limits with.
    if (CurrentScreen == Screen::MainScreen) {
        ErrorPlotDigits = ControlDecimalPlaces(
            CombinedVarianceInvalid ? kNotComputedText
                                    : formatNumber(TotalErrorLimits, ErrorSourceLimitsFormat[12]));
    } else {
        const ParameterRecord& t = TemplateParameter;
        if (t.BiasDataMode)
            ErrorPlotDigits = DecimalPlacesOf(t.BiasUncertaintyFormat);
        else if (t.TwoSided)
            ErrorPlotDigits =
                std::max(DecimalPlacesOf(t.UpperLimitFormat), DecimalPlacesOf(t.LowerLimitFormat));
        else
            ErrorPlotDigits = DecimalPlacesOf(t.UpperLimitFormat);
    }
    ErrorPlotZoom = 1.0f;
    pic_Plot->onResize = [this] {
        if (!PlotLoading) {
            PlotRedrawPending = true;
            RedrawErrorPlot();
        }
    };
}

void ErrorPlot::showEvent(QShowEvent* e) {
    PlotWindow::showEvent(e);
    if (!activated_) {
        activated_ = true;
        RecomputeErrorPlot();
    }
}

void ErrorPlot::RecomputeErrorPlot() {
    if (!TestProcessUncertaintyIsTotal) {
        if (IncludeInTotal[1] && ErrorSourceDefined[1]) {
            TemplateParameter.Distribution = MTEParameter.Distribution;
            ComputeMTEBias(gAnalysis, gSession);
            if (ErrorFlag) {
                ErrorFlag = false;
                return;
            }
        }
        if (IncludeInTotal[0] && ErrorSourceDefined[0]) {
            ComputeSUBias(gAnalysis, gSession);
            if (ErrorFlag) {
                ErrorFlag = false;
                return;
            }
        }
    }
    ErrorFlag = false;
    PlotStatistics(gAnalysis, gSession);
    if (ErrorFlag) {
        ErrorFlag = false;
        return;
    }
    PlotRedrawPending = true;
    RedrawErrorPlot();
}

void ErrorPlot::RedrawErrorPlot() {
    if (!PlotRedrawPending || closing_)
        return;
    PlotRedrawPending = false;
    const int checked = ErrorPlotLimits == QLatin1String("SU")    ? 0
                        : ErrorPlotLimits == QLatin1String("MTE") ? 1
                                                                  : 2;
    for (int i = 0; i < 3; ++i)
        mnu_Limits_option[i]->setChecked(i == checked);
    PlotParameter = QStringLiteral("Error");
    if (isParameterLimits(ErrorPlotLimits)) {
        const QString kind = CurrentParameterKind;
        ToleranceRecomputeNeeded = true;
        PlotParameter = CurrentParameterKind = ErrorPlotLimits;
        ui().setHourglass(true);
        ComputeParameterBias(gAnalysis, gSession);
        ComputePlotLimits();
        ui().setHourglass(false);
        ErrorFlag = false;
        CurrentParameterKind = kind;
    }
    PlotParameter = QStringLiteral("Error");
    range_ = computeErrorPlotRange(ComputedMeanValue, TestProcessStdUncertainty, ErrorPlotLimits,
                                   ErrorPlotZoom);
    ErrorPlotUpperLine = range_.upperLine;
    ErrorPlotLowerLine = range_.lowerLine;
    ErrorPlotUpperLimit = range_.upper;
    ErrorPlotLowerLimit = range_.lower;
    ErrorPlotWidth = static_cast<float>(range_.upper - range_.lower);
    const bool curve = ComputeDistributionCurves();
    const DistributionCurve& c = ErrorDistributionCurve;
    PlotLoading = false;
    if (!curve || c.Peak == 0.0 || !std::isfinite(c.Peak)) {
        drawPicture(std::nullopt);
        return;
    }
    DistributionPlotInput in = distributionPlotContext(QStringLiteral("Error"));
    PlotKind = QStringLiteral("Error");
    in.Distribution =
        PlotDegreesOfFreedom > 0.0f ? QStringLiteral("Student's t") : QStringLiteral("Normal");
    const PlotMargins m = GetPlotMargins(c.Peak);
    in.PlotHeight = m.PlotHeight;
    in.VerticalDivisor = m.VerticalDivisor;
    in.Points = c.Points;
    in.PointCount = 101;
    in.Markers = c.Markers;
    in.XMin = ErrorPlotLowerLimit;
    in.XMax = ErrorPlotUpperLimit;
    in.Centre = range_.centre;
    in.LowerLimit = range_.lowerLine;
    in.UpperLimit = range_.upperLine;
    in.StdUncertainty = TestProcessStdUncertainty;
    in.BiasOffset = 0.0;
    in.Digits = ErrorPlotDigits;
    in.DegreesOfFreedom = PlotDegreesOfFreedom;
    ErrorFlag = false;
    if (!drawPicture(in)) {
        ErrorFlag = false;
        QTimer::singleShot(0, this, [this] { CtrlReturn_Click(); });
    }
}

void ErrorPlot::CtrlRefresh_Click() {
    if (PlotLoading)
        return;
    PlotRedrawPending = true;
    RedrawErrorPlot();
}

void ErrorPlot::mnu_Limits_option_Click(int index) {
    if (index < 0 || index > 2 || PlotLoading)
        return;
    const char* values[] = {"SU", "MTE", "Error"};
    ErrorPlotLimits = QString::fromLatin1(values[index]);
    PlotRedrawPending = true;
    RedrawErrorPlot();
}

void ErrorPlot::mnu_Options_Action_Click(int index) {
    if (index == 2) {
        if (PlotLoading)
            return;
        TestProcessUncertaintyIsTotal = !TestProcessUncertaintyIsTotal;
        setWindowTitle(kCaption);
        if (TestProcessUncertaintyIsTotal && TestProcessUncertainty == 0.0) {
            MsgBox(QStringLiteral("Computed process uncertainty is zero.\nPlot must be based on "
                                  "bias uncertainty only."),
                   MsgButtons::OK, MsgIcon::Information,
                   QStringLiteral("No Process Uncertainty Data"));
            TestProcessUncertaintyIsTotal = false;
            return;
        }
        mnu_Options_Action[2]->setText(TestProcessUncertaintyIsTotal
                                           ? QStringLiteral("Include Parameter Bias")
                                           : QStringLiteral("Exclude Parameter Bias"));
        RecomputeErrorPlot();
        return;
    }
    if (index < 4 || index > 7)
        return;
    struct Choice {
        const char* title;
        int* value;
    };
    const Choice choices[] = {{"Select Plot Background Color", &ErrorPlotBackColor},
                              {"Select Plot Color", &ErrorPlotColor},
                              {"Select Plot Text Color", &ErrorPlotTextColor},
                              {"Select Plot Limits Color", &ErrorPlotLimitColor}};
    const Choice& c = choices[index - 4];
    if (const std::optional<int> colour = askColor(QString::fromLatin1(c.title)))
        *c.value = *colour;
    PlotRedrawPending = true;
    RedrawErrorPlot();
}

void ErrorPlot::mnu_ZoomFactor_Click(int index) {
    if (index < 0 || index > 7)
        return;
    ErrorPlotZoom = kZoom[index];
    for (int i = 0; i < 8; ++i)
        mnu_ZoomFactor[i]->setChecked(i == index);
    PlotRedrawPending = true;
    RedrawErrorPlot();
}

void ErrorPlot::mnu_Copy_Click() {
    copyPicture();
}

void ErrorPlot::mnu_Help_Click() {
    ShowHelpTopic(801, QStringLiteral("Distribution Plots"));
}

void ErrorPlot::CtrlParameterPlot_Click() {
    const QString kind =
        ParameterPlotKind == QLatin1String("MTE") ? QStringLiteral("MTE") : QStringLiteral("SU");
    for (const QString& k : {QStringLiteral("SU"), QStringLiteral("MTE")}) {
        ParameterRecord& p = k == QLatin1String("SU") ? SUParameter : MTEParameter;
        if (p.Distribution.isEmpty()) {
            (k == QLatin1String("SU") ? SUBiasOutdated : MTEBiasOutdated) = true;
            CurrentParameterKind = k;
            ComputeParameterBias(gAnalysis, gSession);
        }
    }
    PlotViewFlags[1] = false;
    ShowCalProcess = true;
    ErrorFlag = false;
    PlotParameter = CurrentParameterKind = kind;
    (kind == QLatin1String("SU") ? SUBiasOutdated : MTEBiasOutdated) = true;
    TemplateParameter.Distribution =
        (kind == QLatin1String("SU") ? SUParameter : MTEParameter).Distribution;
    ComputeParameterBias(gAnalysis, gSession);
    if (ErrorFlag) {
        ErrorFlag = false;
        PlotParameter = QStringLiteral("Error");
        tellMissingToleranceInformation();
        return;
    }
    ParameterPlotOpen = true;
    PlotOpenedFromErrorPlot = true;
    CurrentScreen = openerScreen_;
    // One plot window at a time: this one steps aside while the parameter
    // plot is open, and closes once this handler is over.
    hide();
    {
        ParameterPlot plot(parentWidget());
        plot.CtrlShowCalProcess->setEnabled(false);
        plot.setModal(true);
        plot.exec();
    }
    PlotOpenedFromErrorPlot = false;
    PlotParameter = QStringLiteral("Error");
    CtrlReturn->setEnabled(true);
    CtrlReturn_Click();
}

void ErrorPlot::CtrlReturn_Click() {
    if (closing_)
        return;
    SavePlotColors(gSettings);
    PlotViewFlags[0] = false;
    if (ErrorPlotLimits != LimitsAtLoad || TestProcessUncertaintyIsTotal != ProcessTotalAtLoad)
        AnalysisChanged = true;
    // The opener's screen is in front again.
    CurrentScreen = openerScreen_;
    ui().processEvents();
    if (ParameterPlotOpen) {
        PlotParameter = CurrentParameterKind = ParameterPlotKind;
        PlotOpenedFromErrorPlot = false;
        ShowCalProcess = true;
    }
    closing_ = true;
    returning_ = true;
    done(QDialog::Accepted);
}

bool ErrorPlot::queryUnload() {
    if (!CtrlReturn->isEnabled())
        return false;
    CtrlReturn_Click();
    return true;
}

void ShowErrorPlot(QWidget* opener) {
    ErrorPlot plot(opener ? opener->window() : nullptr, false);
    if (!plot.loaded()) {
        MsgBox(QStringLiteral("Computed process uncertainty is zero.\nThere is no measuring "
                              "parameter bias uncertainty to plot."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("No Process Uncertainty Data"));
        return;
    }
    setScreenTabStripOn(false);
    plot.exec();
    setScreenTabStripOn(true);
}
