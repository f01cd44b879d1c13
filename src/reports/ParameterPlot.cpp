#include "reports/ParameterPlot.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/DistributionScales.h"
#include "core/ParameterBias.h"
#include "document/ProgramSettings.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "reports/DistributionCurves.h"
#include "reports/ErrorPlot.h"
#include "reports/PlotRange.h"
#include "ui/HelpTopics.h"

namespace {

ParameterPlot*& openPlot() {
    static ParameterPlot* p = nullptr;
    return p;
}

}  // namespace

ParameterPlot* ParameterPlot::instance() {
    return openPlot();
}

ParameterPlot::ParameterPlot(QWidget* parent) : PlotWindow(parent) {
    setObjectName(QStringLiteral("ParameterPlot"));
    setWindowTitle(QStringLiteral("Parameter Distribution"));
    openPlot() = this;
    CtrlReturn = addCommand(QStringLiteral("CtrlReturn"), QStringLiteral("R&eturn"),
                            [this] { CtrlReturn_Click(); });
    mnu_Options = menuBar->addMenu(QStringLiteral("&Options"));
    mnu_Options->setObjectName(QStringLiteral("mnu_Options"));
    const char* options[] = {"&Display Tolerance Limits",
                             "Display &Tolerances",
                             "-",
                             "&Back Color",
                             "&Plot Color",
                             "&Text Color",
                             "&Limits Color"};
    for (int i = 0; i < 7; ++i) {
        QAction* a = i == 2 ? mnu_Options->addSeparator()
                            : mnu_Options->addAction(QString::fromLatin1(options[i]));
        a->setObjectName(QStringLiteral("mnu_Options_Action(%1)").arg(i));
        if (i < 2)
            a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { mnu_Options_Action_Click(i); });
        mnu_Options_Action[i] = a;
    }
    mnu_Zoom_Multiplier = addZoomMenu(QStringLiteral("mnu_Zoom_Multiplier"),
                                      [this](int i) { mnu_Zoom_Multiplier_Click(i); });
    CtrlRefresh = addCommand(QStringLiteral("CtrlRefresh"), QStringLiteral("Re&draw"),
                             [this] { CtrlRefresh_Click(); });
    CtrlShowCalProcess =
        addCommand(QStringLiteral("CtrlShowCalProcess"), QStringLiteral("&Error Plot"),
                   [this] { CtrlShowCalProcess_Click(); });
    mnu_CopyPlot = addCommand(QStringLiteral("mnu_CopyPlot"), QStringLiteral("&Copy Plot"),
                              [this] { mnu_CopyPlot_Click(); });
    addRunMenu(QStringLiteral("mnu_Run_Options"), QStringLiteral("Run &Options"));
    mnu_Help = addCommand(QStringLiteral("mnu_Help"), QStringLiteral("&Help"),
                          [this] { mnu_Help_Click(); });
    Form_Load();
}

ParameterPlot::~ParameterPlot() {
    if (openPlot() == this)
        openPlot() = nullptr;
}

ParameterRecord& ParameterPlot::parameter() const {
    return subject() ? SUParameter : MTEParameter;
}

void ParameterPlot::recomputeCurve() {
    PlotParameter = ParameterPlotKind;
    curveOk_ = ComputePlotLimits();
    PlotKind = QStringLiteral("Parameter");
    curveOk_ = curveOk_ && ComputeDistributionCurves();
    PlotParameter = ParameterPlotKind;
}

void ParameterPlot::Form_Load() {
    IsLoading = true;
    ParameterPlotKind =
        CurrentParameterKind == QLatin1String("MTE") ? QStringLiteral("MTE") : QStringLiteral("SU");
    PlotParameter = ParameterPlotKind;
    LoadPlotColors(gSettings);
    const ParameterRecord& P = parameter();
    setWindowTitle(subject() ? QStringLiteral("Subject Parameter Distribution")
                             : QStringLiteral("Measurement Bias Distribution"));
    // Bias data have no tolerance limits to display another way.
    for (int i = 0; i < 3; ++i)
        mnu_Options_Action[i]->setVisible(!P.BiasDataMode);

    // The decimals of the limit labels.
    const int offset = static_cast<int>(P.UnitsDigits);
    if (P.BiasDataMode) {
        LabelDigits = DecimalPlacesOf(P.BiasUncertaintyFormat) - offset;
    } else {
        const ToleranceSides s =
            CurrentScreen == Screen::MainScreen
                ? parameterSides(P)
                : ToleranceSides{TemplateParameter.TwoSided, TemplateParameter.SingleSidedUpper,
                                 TemplateParameter.SingleSidedLower};
        const int up = DecimalPlacesOf(P.UpperLimitFormat);
        const int low = DecimalPlacesOf(P.LowerLimitFormat);
        LabelDigits = s.twoSided ? std::max(up, low) - offset
                      : s.upper  ? up - offset
                      : s.lower  ? low - offset
                                 : 0;
    }
    const float zoom = subject() ? SUPlotZoom : MTEPlotZoom;
    for (int i = 0; i < 8; ++i)
        mnu_Zoom_Multiplier[i]->setChecked(kZoom[i] == zoom);
    ShowCalProcess = true;

    PlotDistributionName = P.Distribution;
    TemplateParameter.Distribution = P.Distribution;
    ToleranceDataChanged = true;
    SUCentre = SUParameter.NominalValue + (SUParameter.BiasDataMode ? SUParameter.BiasOffset : 0.0);
    // The measuring parameter is plotted about the point it measures.
    MTECentre = CurrentScreen == Screen::MTEParameterTemplate
                    ? MTETestPoint
                    : SUParameter.NominalValue +
                          (MTEParameter.BiasDataMode ? MTEParameter.BiasOffset : 0.0);
    if (ParameterSpecChanged) {
        placeOnScreen(Place::Centre);
    } else {
        placeOnScreen(Place::Left);
    }
    recomputeCurve();

    CtrlShowCalProcess->setEnabled(ErrorSourceStdUncertainty[12] > 0.0);
    // Opened from a template or the bias worksheet: no process error plot.
    CtrlShowCalProcess->setVisible(!ParameterSpecChanged);
    (subject() ? SUPlotOutdated : MTEPlotOutdated) = ToleranceDataChanged;
    TolDisplayAtOpen = P.TolDisplay;
    pic_Plot->onResize = [this] {
        if (!IsLoading)
            paintPlot();
    };
}

void ParameterPlot::showEvent(QShowEvent* e) {
    PlotWindow::showEvent(e);
    if (IsLoading) {
        IsLoading = false;
        paintPlot();
    }
}

void ParameterPlot::paintPlot() {
    if (closing_)
        return;
    PlotParameter = CurrentParameterKind = ParameterPlotKind;
    const bool su = subject();
    const ParameterRecord& P = parameter();
    const DistributionCurve& curve = su ? SUDistributionCurve : MTEDistributionCurve;
    mnu_Options_Action[0]->setChecked(P.TolDisplay);
    mnu_Options_Action[1]->setChecked(!P.TolDisplay);
    if (!curveOk_ || curve.Peak == 0.0 || !std::isfinite(curve.Peak)) {
        drawPicture(std::nullopt);
        return;
    }
    DistributionPlotInput in = distributionPlotContext(ParameterPlotKind);
    const double n = P.NominalValue;
    const double C = su ? SUCentre : MTECentre;
    if (P.BiasDataMode) {
        double centre = C;
        if (!su && CurrentScreen == Screen::MTEParameterTemplate)
            centre =
                MTEParameter.NominalValue +
                (MTEParameter.IncludeBias ? ParameterBiasSign[1] * MTEParameter.BiasOffset : 0.0);
        in.Centre = centre;
        in.LowerLimit = centre - P.ErrorLimits;
        in.UpperLimit = centre + P.ErrorLimits;
        in.DegreesOfFreedom = P.SampleSize > 1.0 ? P.SampleSize - 1.0 : 0.0;
        in.BiasOffset = 0.0;
    } else {
        in.Centre = C;
        in.LowerLimit = P.LowerLimit - n + C;
        in.UpperLimit = P.UpperLimit - n + C;
        // The centre label shows the centre the curve is drawn about.
        const int k = su ? 0 : 1;
        in.BiasOffset = ParameterIncludeBias[k] ? ParameterBiasSign[k] * P.BiasOffset : 0.0;
        in.DegreesOfFreedom = 0.0;
    }
    const PlotMargins m = GetPlotMargins(curve.Peak);
    in.PlotHeight = m.PlotHeight;
    in.VerticalDivisor = m.VerticalDivisor;
    in.Points = curve.Points;
    in.PointCount = curve.PointCount;
    in.Markers = curve.Markers;
    in.XMin = curve.XMin;
    in.XMax = curve.XMax;
    in.Distribution = PlotDistributionName;
    in.StdUncertainty = su ? SUBiasStdUncertainty : MTEBiasStdUncertainty;
    in.Digits = LabelDigits;
    ErrorFlag = false;
    const bool whole = drawPicture(in);
    if (!whole) {
        // A plot that cannot be drawn closes the window once this paint is over.
        ErrorFlag = false;
        QTimer::singleShot(0, this, [this] { CtrlReturn_Click(); });
    }
}

void ParameterPlot::CtrlRefresh_Click() {
    if (IsLoading)
        return;
    paintPlot();
}

void ParameterPlot::mnu_Options_Action_Click(int index) {
    ParameterRecord& P = parameter();
    if (index == 0 || index == 1) {
        P.TolDisplay = index == 0;
        paintPlot();
        return;
    }
    if (index < 3 || index > 6)
        return;
    const bool su = subject();
    struct Choice {
        const char* title;
        int* su;
        int* mte;
    };
    const Choice choices[] = {{"Select Color Options", &SUPlotBackColor, &MTEPlotBackColor},
                              {"Select Plot Background Color", &SUPlotColor, &MTEPlotColor},
                              {"Select Plot Text Color", &SUPlotTextColor, &MTEPlotTextColor},
                              {"Select Plot Limits Color", &SUPlotLimitColor, &MTEPlotLimitColor}};
    const Choice& c = choices[index - 3];
    const QString kind = CurrentParameterKind;
    const QString plot = PlotParameter;
    if (const std::optional<int> colour = askColor(QString::fromLatin1(c.title)))
        *(su ? c.su : c.mte) = *colour;
    CurrentParameterKind = kind;
    PlotParameter = plot;
    paintPlot();
}

void ParameterPlot::mnu_Zoom_Multiplier_Click(int index) {
    if (index < 0 || index > 7)
        return;
    for (int i = 0; i < 8; ++i)
        mnu_Zoom_Multiplier[i]->setChecked(i == index);
    float& zoom = subject() ? SUPlotZoom : MTEPlotZoom;
    if (kZoom[index] != zoom) {
        zoom = kZoom[index];
        ToleranceDataChanged = false;
        recomputeCurve();
    }
    paintPlot();
}

void ParameterPlot::mnu_CopyPlot_Click() {
    copyPicture();
}

void ParameterPlot::mnu_Help_Click() {
    ShowHelpTopic(801, QStringLiteral("Distribution Plots"));
}

void ParameterPlot::CtrlShowCalProcess_Click() {
    if (!(ErrorSourceStdUncertainty[12] > 0.0)) {
        MsgBox(QStringLiteral("Combined uncertainty is zero."), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("Nothing to Plot"));
        ui().setHourglass(false);
    }
    if (TestProcessUncertainty == 0.0) {
        CurrentParameterKind = QStringLiteral("MTE");
        MTEBiasOutdated = true;
        ToleranceRecomputeNeeded = true;
    }
    const QString kind = CurrentParameterKind;
    const QString screen = CurrentScreen;
    ErrorFlag = false;
    if (ErrorSourceDefined[10])
        ComputeParameterBias(gAnalysis, gSession);
    else
        PlotStatistics(gAnalysis, gSession);
    CurrentParameterKind = kind;
    if (ErrorFlag) {
        paintPlot();
        ErrorFlag = false;
        return;
    }
    if (TestProcessStdUncertainty == 0.0)
        return;
    const auto enableItems = [this](bool on) {
        CtrlReturn->setEnabled(on);
        CtrlShowCalProcess->setEnabled(on);
        CtrlRefresh->setEnabled(on);
        mnu_Options_Action[3]->setEnabled(on);
        mnu_Options->setEnabled(on);
    };
    enableItems(false);
    ShowCalProcess = false;
    PlotViewFlags[1] = true;
    PlotViewFlags[0] = true;
    ProcessPlotMode = false;
    {
        // The process plot stands in front of this one; it cannot come back here.
        ErrorPlot plot(this, /*fromParameterPlot=*/true);
        if (plot.loaded())
            plot.exec();
        else
            MsgBox(QStringLiteral("No data to plot."), MsgButtons::OK, MsgIcon::Information,
                   QStringLiteral("Nothing to Plot"));
    }
    CurrentParameterKind = ParameterPlotKind;
    CurrentScreen = screen;
    PlotParameter = ParameterPlotKind;
    PlotViewFlags[0] = false;
    PlotViewFlags[1] = false;
    enableItems(true);
    ParameterPlotOpen = true;
    paintPlot();
}

void ParameterPlot::CtrlReturn_Click() {
    if (closing_)
        return;
    ParameterPlotOpen = false;
    ui().processEvents();
    if (PlotViewFlags[0]) {
        CalProcessShown = false;
        PlotViewFlags[1] = true;
    }
    if (parameter().TolDisplay != TolDisplayAtOpen)
        AnalysisChanged = true;
    SavePlotColors(gSettings);
    closing_ = true;
    returning_ = true;
    done(QDialog::Accepted);
    if (testAttribute(Qt::WA_DeleteOnClose))
        deleteLater();
    setScreenTabStripOn(true);
}

bool ParameterPlot::queryUnload() {
    if (!CtrlReturn->isEnabled())
        return false;
    CtrlReturn_Click();
    return true;
}

void ShowParameterPlot(QWidget* opener, bool modal) {
    QWidget* owner = opener ? opener->window() : nullptr;
    if (ParameterPlot* open = ParameterPlot::instance())
        open->CtrlReturn_Click();
    setScreenTabStripOn(false);
    if (modal) {
        ParameterPlot plot(owner);
        plot.setModal(true);
        plot.exec();
        return;
    }
    auto* plot = new ParameterPlot(owner);
    plot->setAttribute(Qt::WA_DeleteOnClose);
    plot->show();
    plot->raise();
    plot->activateWindow();
}

void UnloadParameterPlot() {
    if (ParameterPlot* open = ParameterPlot::instance())
        open->CtrlReturn_Click();
}
