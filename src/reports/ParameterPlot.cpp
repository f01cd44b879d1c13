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
#include "document/MainTableComputations.h"
#include "document/ProgramSettings.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "reports/DistributionCurves.h"
#include "reports/ErrorPlot.h"
#include "reports/PlotRange.h"
#include "ui/ComputationFlags.h"
#include "ui/HelpTopics.h"
#include "ui/RunCommands.h"
#include "ui/WindowHelpers.h"

namespace {

ParameterPlot*& openPlot() {
    static ParameterPlot* p = nullptr;
    return p;
}

}  // namespace

ParameterPlot* ParameterPlot::instance() {
    return openPlot();
}

ParameterPlot::ParameterPlot(Analysis& analysis, Session& session, Settings& settings,
                             QWidget* parent)
    : PlotWindow(parent), analysis_(analysis), session_(session), settings_(settings) {
    setObjectName(QStringLiteral("ParameterPlot"));
    setWindowTitle(QStringLiteral("Parameter Distribution"));
    openPlot() = this;
    CtrlReturn = addCommand(
        QStringLiteral("CtrlReturn"), QStringLiteral("R&eturn"),
        [&analysis, &session, &settings, this] { CtrlReturn_Click(analysis, session, settings); });
    mnu_Options = menuBar->addMenu(QStringLiteral("&Options"));
    mnu_Options->setObjectName(QStringLiteral("mnu_Options"));
    static constexpr const char* options[] = {"&Display Tolerance Limits", "Display &Tolerances"};
    addOptionItems(mnu_Options, options, 0, 2, "&Back Color", mnu_Options_Action,
                   [&analysis, &session, &settings, this](int i) {
                       mnu_Options_Action_Click(analysis, session, settings, i);
                   });
    mnu_Zoom_Multiplier = addZoomMenu(QStringLiteral("mnu_Zoom_Multiplier"),
                                      [&analysis, &session, &settings, this](int i) {
                                          mnu_Zoom_Multiplier_Click(analysis, session, settings, i);
                                      });
    const PlotCommands commands = addPlotCommands(
        [&analysis, &session, &settings](int i) {
            runMenuCommand({analysis, session, settings}, i);
        },
        [&analysis, &session, &settings, this] { CtrlRefresh_Click(analysis, session, settings); },
        {QStringLiteral("CtrlShowCalProcess"), QStringLiteral("&Error Plot"),
         [&analysis, &session, &settings, this] {
             CtrlShowCalProcess_Click(analysis, session, settings);
         }},
        QStringLiteral("mnu_CopyPlot"), [this] { mnu_CopyPlot_Click(); },
        QStringLiteral("Run &Options"), [this] { mnu_Help_Click(); });
    CtrlRefresh = commands.redraw;
    CtrlShowCalProcess = commands.otherPlot;
    mnu_CopyPlot = commands.copy;
    mnu_Help = commands.help;
    Form_Load(analysis, session, settings);
}

ParameterPlot::~ParameterPlot() {
    if (openPlot() == this)
        openPlot() = nullptr;
}

ParameterRecord& ParameterPlot::parameter(Analysis& analysis) const {
    return subject() ? analysis.records.SUParameter : analysis.records.MTEParameter;
}

void ParameterPlot::recomputeCurve(const Analysis& analysis, Session& session) {
    session.PlotParameter = session.ParameterPlotKind;
    curveOk_ = ComputePlotLimits(analysis, session);
    session.PlotKind = QStringLiteral("Parameter");
    curveOk_ = curveOk_ && ComputeDistributionCurves(analysis, session);
    session.PlotParameter = session.ParameterPlotKind;
}

void ParameterPlot::Form_Load(Analysis& analysis, Session& session, Settings& settings) {
    IsLoading = true;
    session.ParameterPlotKind = session.CurrentParameterKind == QLatin1String("MTE")
                                    ? QStringLiteral("MTE")
                                    : QStringLiteral("SU");
    session.PlotParameter = session.ParameterPlotKind;
    LoadPlotColors(settings);
    const ParameterRecord& P = parameter(analysis);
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
        const ToleranceSides s = session.CurrentScreen == Screen::MainScreen
                                     ? parameterSides(P)
                                     : ToleranceSides{session.TemplateParameter.TwoSided,
                                                      session.TemplateParameter.SingleSidedUpper,
                                                      session.TemplateParameter.SingleSidedLower};
        const int up = DecimalPlacesOf(P.UpperLimitFormat);
        const int low = DecimalPlacesOf(P.LowerLimitFormat);
        LabelDigits = s.twoSided ? std::max(up, low) - offset
                      : s.upper  ? up - offset
                      : s.lower  ? low - offset
                                 : 0;
    }
    const float zoom = subject() ? session.SUPlotZoom : session.MTEPlotZoom;
    for (int i = 0; i < 8; ++i)
        mnu_Zoom_Multiplier[i]->setChecked(kZoom[i] == zoom);

    PlotDistributionName = P.Distribution;
    session.TemplateParameter.Distribution = P.Distribution;
    session.ToleranceDataChanged = true;
    SUCentre =
        analysis.records.SUParameter.NominalValue +
        (analysis.records.SUParameter.BiasDataMode ? analysis.records.SUParameter.BiasOffset : 0.0);
    // The measuring parameter is plotted about the point it measures.
    MTECentre = session.CurrentScreen == Screen::MTEParameterTemplate
                    ? session.MTETestPoint
                    : analysis.records.SUParameter.NominalValue +
                          (analysis.records.MTEParameter.BiasDataMode
                               ? analysis.records.MTEParameter.BiasOffset
                               : 0.0);
    if (session.ParameterSpecChanged) {
        placeOnScreen(Place::Centre);
    } else {
        placeOnScreen(Place::Left);
    }
    recomputeCurve(analysis, session);

    CtrlShowCalProcess->setEnabled(analysis.mainTable.rows[12].ErrorSourceStdUncertainty > 0.0);
    // Opened from a template or the bias worksheet: no process error plot.
    CtrlShowCalProcess->setVisible(!session.ParameterSpecChanged);
    (subject() ? session.SUPlotOutdated : session.MTEPlotOutdated) = session.ToleranceDataChanged;
    TolDisplayAtOpen = P.TolDisplay;
    pic_Plot->onResize = [&analysis, &session, &settings, this] {
        if (!IsLoading)
            paintPlot(analysis, session, settings);
    };
}

void ParameterPlot::showEvent(QShowEvent* e) {
    Analysis& analysis = analysis_;
    Session& session = session_;
    Settings& settings = settings_;
    PlotWindow::showEvent(e);
    if (IsLoading) {
        IsLoading = false;
        paintPlot(analysis, session, settings);
    }
}

void ParameterPlot::paintPlot(Analysis& analysis, Session& session, Settings& settings) {
    if (closing_)
        return;
    session.PlotParameter = session.CurrentParameterKind = session.ParameterPlotKind;
    const bool su = subject();
    const ParameterRecord& P = parameter(analysis);
    const DistributionCurve& curve =
        su ? session.SUDistributionCurve : session.MTEDistributionCurve;
    mnu_Options_Action[0]->setChecked(P.TolDisplay);
    mnu_Options_Action[1]->setChecked(!P.TolDisplay);
    if (!curveOk_ || curve.Peak == 0.0 || !std::isfinite(curve.Peak)) {
        drawPicture(session, std::nullopt);
        return;
    }
    DistributionPlotInput in =
        distributionPlotContext(analysis, session, settings, session.ParameterPlotKind);
    const double n = P.NominalValue;
    const double C = su ? SUCentre : MTECentre;
    if (P.BiasDataMode) {
        double centre = C;
        if (!su && session.CurrentScreen == Screen::MTEParameterTemplate)
            centre = analysis.records.MTEParameter.NominalValue +
                     (analysis.records.MTEParameter.IncludeBias
                          ? analysis.records.ParameterBiasSign[1] *
                                analysis.records.MTEParameter.BiasOffset
                          : 0.0);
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
        in.BiasOffset = session.ParameterIncludeBias[k]
                            ? analysis.records.ParameterBiasSign[k] * P.BiasOffset
                            : 0.0;
        in.DegreesOfFreedom = 0.0;
    }
    const PlotMargins m = GetPlotMargins(session, curve.Peak);
    in.PlotHeight = m.PlotHeight;
    in.VerticalDivisor = m.VerticalDivisor;
    in.Points = curve.Points;
    in.PointCount = curve.PointCount;
    in.Markers = curve.Markers;
    in.XMin = curve.XMin;
    in.XMax = curve.XMax;
    in.Distribution = PlotDistributionName;
    in.StdUncertainty = su ? session.SUBiasStdUncertainty : session.MTEBiasStdUncertainty;
    in.Digits = LabelDigits;
    session.ErrorFlag = false;
    const bool whole = drawPicture(session, in);
    if (!whole) {
        // A plot that cannot be drawn closes the window once this paint is over.
        session.ErrorFlag = false;
        QTimer::singleShot(0, this, [&analysis, &session, &settings, this] {
            CtrlReturn_Click(analysis, session, settings);
        });
    }
}

void ParameterPlot::CtrlRefresh_Click(Analysis& analysis, Session& session, Settings& settings) {
    if (IsLoading)
        return;
    paintPlot(analysis, session, settings);
}

void ParameterPlot::mnu_Options_Action_Click(Analysis& analysis, Session& session,
                                             Settings& settings, int index) {
    ParameterRecord& P = parameter(analysis);
    if (index == 0 || index == 1) {
        P.TolDisplay = index == 0;
        paintPlot(analysis, session, settings);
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
    const Choice choices[] = {
        {"Select Color Options", &settings.SUPlotBackColor, &settings.MTEPlotBackColor},
        {"Select Plot Background Color", &settings.SUPlotColor, &settings.MTEPlotColor},
        {"Select Plot Text Color", &settings.SUPlotTextColor, &settings.MTEPlotTextColor},
        {"Select Plot Limits Color", &settings.SUPlotLimitColor, &settings.MTEPlotLimitColor}};
    const Choice& c = choices[index - 3];
    const QString kind = session.CurrentParameterKind;
    const QString plot = session.PlotParameter;
    if (const std::optional<int> colour = askColor(QString::fromLatin1(c.title)))
        *(su ? c.su : c.mte) = *colour;
    session.CurrentParameterKind = kind;
    session.PlotParameter = plot;
    paintPlot(analysis, session, settings);
}

void ParameterPlot::mnu_Zoom_Multiplier_Click(Analysis& analysis, Session& session,
                                              Settings& settings, int index) {
    if (index < 0 || index > 7)
        return;
    for (int i = 0; i < 8; ++i)
        mnu_Zoom_Multiplier[i]->setChecked(i == index);
    float& zoom = subject() ? session.SUPlotZoom : session.MTEPlotZoom;
    if (kZoom[index] != zoom) {
        zoom = kZoom[index];
        session.ToleranceDataChanged = false;
        recomputeCurve(analysis, session);
    }
    paintPlot(analysis, session, settings);
}

void ParameterPlot::mnu_CopyPlot_Click() {
    copyPicture();
}

void ParameterPlot::mnu_Help_Click() {
    ShowHelpTopic(801, QStringLiteral("Distribution Plots"));
}

void ParameterPlot::CtrlShowCalProcess_Click(Analysis& analysis, Session& session,
                                             Settings& settings) {
    if (!(analysis.mainTable.rows[12].ErrorSourceStdUncertainty > 0.0)) {
        MsgBox(QStringLiteral("Combined uncertainty is zero."), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("Nothing to Plot"));
        ui().setHourglass(false);
    }
    if (analysis.mainTable.TestProcessUncertainty == 0.0) {
        session.CurrentParameterKind = QStringLiteral("MTE");
        session.MTEBiasOutdated = true;
        session.ToleranceRecomputeNeeded = true;
    }
    const QString kind = session.CurrentParameterKind;
    const QString screen = session.CurrentScreen;
    session.ErrorFlag = false;
    if (analysis.mainTable.rows[10].ErrorSourceDefined)
        session.ErrorFlag = flaggedParameterBias(analysis, session);
    else if (!PlotStatistics(analysis, session))
        session.ErrorFlag = true;
    session.CurrentParameterKind = kind;
    if (session.ErrorFlag) {
        paintPlot(analysis, session, settings);
        session.ErrorFlag = false;
        return;
    }
    if (session.TestProcessStdUncertainty == 0.0)
        return;
    const auto enableItems = [this](bool on) {
        CtrlReturn->setEnabled(on);
        CtrlShowCalProcess->setEnabled(on);
        CtrlRefresh->setEnabled(on);
        mnu_Options_Action[3]->setEnabled(on);
        mnu_Options->setEnabled(on);
    };
    enableItems(false);
    session.PlotViewFlags[1] = true;
    session.PlotViewFlags[0] = true;
    session.ProcessPlotMode = false;
    {
        // The process plot stands in front of this one; it cannot come back here.
        ErrorPlot plot(analysis_, session_, settings_, this, /*fromParameterPlot=*/true);
        if (plot.loaded())
            plot.exec();
        else
            MsgBox(QStringLiteral("No data to plot."), MsgButtons::OK, MsgIcon::Information,
                   QStringLiteral("Nothing to Plot"));
    }
    session.CurrentParameterKind = session.ParameterPlotKind;
    session.CurrentScreen = screen;
    session.PlotParameter = session.ParameterPlotKind;
    session.PlotViewFlags[0] = false;
    session.PlotViewFlags[1] = false;
    enableItems(true);
    session.ParameterPlotOpen = true;
    paintPlot(analysis, session, settings);
}

void ParameterPlot::CtrlReturn_Click(Analysis& analysis, Session& session, Settings& settings) {
    if (closing_)
        return;
    session.ParameterPlotOpen = false;
    ui().processEvents();
    if (session.PlotViewFlags[0])
        session.PlotViewFlags[1] = true;
    if (parameter(analysis).TolDisplay != TolDisplayAtOpen)
        session.AnalysisChanged = true;
    SavePlotColors(settings);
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
    CtrlReturn_Click(analysis_, session_, settings_);
    return true;
}

void ShowParameterPlot(Analysis& analysis, Session& session, Settings& settings, QWidget* opener,
                       bool modal) {
    QWidget* owner = opener ? opener->window() : nullptr;
    if (ParameterPlot* open = ParameterPlot::instance())
        open->CtrlReturn_Click(analysis, session, settings);
    setScreenTabStripOn(false);
    if (modal) {
        ParameterPlot plot(analysis, session, settings, owner);
        plot.setModal(true);
        plot.exec();
        return;
    }
    auto* plot = new ParameterPlot(analysis, session, settings, owner);
    plot->setAttribute(Qt::WA_DeleteOnClose);
    ShowRestoredInFront(plot);
}

void UnloadParameterPlot(Analysis& analysis, Session& session, Settings& settings) {
    if (ParameterPlot* open = ParameterPlot::instance())
        open->CtrlReturn_Click(analysis, session, settings);
}
