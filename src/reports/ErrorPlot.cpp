#include "reports/ErrorPlot.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "core/DegreesOfFreedom.h"
#include "core/DistributionScales.h"
#include "core/MainScreenLogic.h"
#include "core/ParameterBias.h"
#include "document/MainTableComputations.h"
#include "document/ProgramSettings.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "reports/DistributionCurves.h"
#include "reports/ParameterPlot.h"
#include "reports/PlotRange.h"
#include "ui/ComputationFlags.h"
#include "ui/HelpTopics.h"
#include "ui/RunCommands.h"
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

ErrorPlotRange computeErrorPlotRange(const Analysis& analysis, double centre, double u,
                                     const QString& limits, double zoom) {
    ErrorPlotRange r;
    const double c = centre;
    r.centre = c;
    double h = 4.0 * u;
    if (isParameterLimits(limits)) {
        const ParameterRecord& P = limits == QLatin1String("SU") ? analysis.records.SUParameter
                                                                 : analysis.records.MTEParameter;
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

ErrorPlot::ErrorPlot(Analysis& analysis, Session& session, Settings& settings, QWidget* parent,
                     bool fromParameterPlot)
    : PlotWindow(parent), analysis_(analysis), session_(session), settings_(settings) {
    setObjectName(QStringLiteral("ErrorPlot"));
    setWindowTitle(QStringLiteral("Process Error Distribution"));
    setModal(true);
    openPlot() = this;
    openerScreen_ = session.CurrentScreen;
    CtrlReturn = addCommand(
        QStringLiteral("CtrlReturn"), QStringLiteral("R&eturn"),
        [&analysis, &session, &settings, this] { CtrlReturn_Click(analysis, session, settings); });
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
        connect(a, &QAction::triggered, this, [&analysis, &session, &settings, this, i] {
            mnu_Limits_option_Click(analysis, session, settings, i);
        });
        mnu_Limits_option[i] = a;
    }
    static constexpr const char* options[] = {nullptr, "-", "&Include Bias Uncertainty"};
    addOptionItems(mnu_Options, options, 1, 1, "Back &Color", mnu_Options_Action,
                   [&analysis, &session, &settings, this](int i) {
                       mnu_Options_Action_Click(analysis, session, settings, i);
                   });
    mnu_ZoomFactor = addZoomMenu(QStringLiteral("mnu_ZoomFactor"),
                                 [&analysis, &session, &settings, this](int i) {
                                     mnu_ZoomFactor_Click(analysis, session, settings, i);
                                 });
    const PlotCommands commands = addPlotCommands(
        [&analysis, &session, &settings](int i) {
            runMenuCommand({analysis, session, settings}, i);
        },
        [&analysis, &session, &settings, this] { CtrlRefresh_Click(analysis, session, settings); },
        {QStringLiteral("CtrlParameterPlot"), QStringLiteral("&ParameterPlot"),
         [&analysis, &session, &settings, this] {
             CtrlParameterPlot_Click(analysis, session, settings);
         }},
        QStringLiteral("mnu_copy"), [this] { mnu_Copy_Click(); }, QStringLiteral("&Options"),
        [this] { mnu_Help_Click(); });
    CtrlRefresh = commands.redraw;
    CtrlParameterPlot = commands.otherPlot;
    mnu_copy = commands.copy;
    mnu_Help = commands.help;
    if (fromParameterPlot)
        CtrlParameterPlot->setEnabled(false);
    Form_Load(analysis, session, settings);
}

ErrorPlot::~ErrorPlot() {
    if (openPlot() == this)
        openPlot() = nullptr;
}

void ErrorPlot::Form_Load(Analysis& analysis, Session& session, Settings& settings) {
    PlotLoading = true;
    session.PlotParameter = session.PlotKind = QStringLiteral("Error");
    session.ErrorPlotTolDisplay = true;
    LoadPlotColors(settings);
    if (analysis.mainTable.TestProcessUncertainty == 0.0) {
        // Nothing but the measuring parameter's bias could be plotted.
        if (!(session.MTEBiasStdUncertainty > 0.0)) {
            loaded_ = false;
            return;
        }
        session.PlotParameter = QStringLiteral("MTE");
        analysis.mainTable.TestProcessUncertaintyIsTotal = false;
        mnu_Options_Action[2]->setEnabled(false);
    }
    setWindowTitle(kCaption);
    mnu_Options_Action[2]->setText(analysis.mainTable.TestProcessUncertaintyIsTotal
                                       ? QStringLiteral("Include Parameter Bias")
                                       : QStringLiteral("Exclude Parameter Bias"));
    session.PlotViewFlags[1] = true;
    placeOnScreen(Place::Right);
    PlotRedrawPending = true;
    session.ToleranceDataChanged = true;
    if (session.MTEBiasOutdated) {
        session.TemplateParameter.Distribution = analysis.records.MTEParameter.Distribution;
        flaggedMTEBias(analysis, session);
    }
    if (analysis.mainTable.TestProcessUncertainty == 0.0) {
        session.PlotParameter = session.PlotKind = QStringLiteral("MTE");
        analysis.mainTable.TestProcessUncertaintyIsTotal = false;
        session.TemplateParameter.Distribution = analysis.records.MTEParameter.Distribution;
        flaggedMTEBias(analysis, session);
    }
    session.ErrorFlag = false;
    (void)PlotStatistics(analysis, session);
    session.ErrorFlag = false;

    // Tolerances that fail their checks cannot be shown; the 2-sigma limits stand in.
    const struct {
        BiasOutcome (*check)(const Analysis&, Session&);
        const char* limits;
    } parameters[] = {{CheckSuLimits, "SU"}, {CheckMteLimits, "MTE"}};
    for (int i = 0; i < 2; ++i) {
        const BiasOutcome checked = parameters[i].check(analysis, session);
        session.ErrorFlag = false;
        flagBiasOutcome(session, checked);
        if (!checked.failed)
            continue;
        mnu_Limits_option[i]->setChecked(false);
        mnu_Limits_option[i]->setEnabled(false);
        if (session.ErrorPlotLimits == QLatin1String(parameters[i].limits))
            session.ErrorPlotLimits = QStringLiteral("TwoSigma");
    }
    session.ErrorFlag = false;
    LimitsAtLoad = session.ErrorPlotLimits;
    ProcessTotalAtLoad = analysis.mainTable.TestProcessUncertaintyIsTotal;

    // The decimals of the value labels: from the main screen, those its total row shows the
    // process's error limits with.
    if (session.CurrentScreen == Screen::MainScreen) {
        ErrorPlotDigits = ControlDecimalPlaces(
            session.CombinedVarianceInvalid
                ? kNotComputedText
                : formatNumber(session.TotalErrorLimits,
                               analysis.mainTable.rows[12].ErrorSourceLimitsFormat));
    } else {
        const ParameterRecord& t = session.TemplateParameter;
        if (t.BiasDataMode)
            ErrorPlotDigits = DecimalPlacesOf(t.BiasUncertaintyFormat);
        else if (t.TwoSided)
            ErrorPlotDigits =
                std::max(DecimalPlacesOf(t.UpperLimitFormat), DecimalPlacesOf(t.LowerLimitFormat));
        else
            ErrorPlotDigits = DecimalPlacesOf(t.UpperLimitFormat);
    }
    ErrorPlotZoom = 1.0f;
    pic_Plot->onResize = [&analysis, &session, &settings, this] {
        if (!PlotLoading) {
            PlotRedrawPending = true;
            RedrawErrorPlot(analysis, session, settings);
        }
    };
}

void ErrorPlot::showEvent(QShowEvent* e) {
    Analysis& analysis = analysis_;
    Session& session = session_;
    Settings& settings = settings_;
    PlotWindow::showEvent(e);
    if (!activated_) {
        activated_ = true;
        RecomputeErrorPlot(analysis, session, settings);
    }
}

void ErrorPlot::RecomputeErrorPlot(Analysis& analysis, Session& session, Settings& settings) {
    if (!analysis.mainTable.TestProcessUncertaintyIsTotal) {
        if (analysis.mainTable.rows[1].IncludeInTotal &&
            analysis.mainTable.rows[1].ErrorSourceDefined) {
            session.TemplateParameter.Distribution = analysis.records.MTEParameter.Distribution;
            if (flaggedMTEBias(analysis, session)) {
                session.ErrorFlag = false;
                return;
            }
        }
        if (analysis.mainTable.rows[0].IncludeInTotal && analysis.mainTable.rows[0].ErrorSourceDefined) {
            if (flaggedSUBias(analysis, session)) {
                session.ErrorFlag = false;
                return;
            }
        }
    }
    session.ErrorFlag = false;
    if (!PlotStatistics(analysis, session)) {
        session.ErrorFlag = false;
        return;
    }
    PlotRedrawPending = true;
    RedrawErrorPlot(analysis, session, settings);
}

void ErrorPlot::RedrawErrorPlot(Analysis& analysis, Session& session, Settings& settings) {
    if (!PlotRedrawPending || closing_)
        return;
    PlotRedrawPending = false;
    const int checked = session.ErrorPlotLimits == QLatin1String("SU")    ? 0
                        : session.ErrorPlotLimits == QLatin1String("MTE") ? 1
                                                                          : 2;
    for (int i = 0; i < 3; ++i)
        mnu_Limits_option[i]->setChecked(i == checked);
    session.PlotParameter = QStringLiteral("Error");
    if (isParameterLimits(session.ErrorPlotLimits)) {
        const QString kind = session.CurrentParameterKind;
        session.ToleranceRecomputeNeeded = true;
        session.PlotParameter = session.CurrentParameterKind = session.ErrorPlotLimits;
        ui().setHourglass(true);
        flaggedParameterBias(analysis, session);
        ComputePlotLimits(analysis, session);
        ui().setHourglass(false);
        session.ErrorFlag = false;
        session.CurrentParameterKind = kind;
    }
    session.PlotParameter = QStringLiteral("Error");
    range_ = computeErrorPlotRange(analysis, session.ComputedMeanValue,
                                   session.TestProcessStdUncertainty, session.ErrorPlotLimits,
                                   ErrorPlotZoom);
    session.ErrorPlotUpperLine = range_.upperLine;
    session.ErrorPlotLowerLine = range_.lowerLine;
    session.ErrorPlotUpperLimit = range_.upper;
    session.ErrorPlotLowerLimit = range_.lower;
    session.ErrorPlotWidth = static_cast<float>(range_.upper - range_.lower);
    const bool curve = ComputeDistributionCurves(analysis, session);
    const DistributionCurve& c = session.ErrorDistributionCurve;
    PlotLoading = false;
    if (!curve || c.Peak == 0.0 || !std::isfinite(c.Peak)) {
        drawPicture(session, std::nullopt);
        return;
    }
    DistributionPlotInput in =
        distributionPlotContext(analysis, session, settings, QStringLiteral("Error"));
    session.PlotKind = QStringLiteral("Error");
    // Infinite degrees of freedom are the normal distribution, named as such.
    in.Distribution = isFiniteDegreesOfFreedom(analysis.bias.PlotDegreesOfFreedom)
                          ? QStringLiteral("Student's t")
                          : QStringLiteral("Normal");
    const PlotMargins m = GetPlotMargins(session, c.Peak);
    in.PlotHeight = m.PlotHeight;
    in.VerticalDivisor = m.VerticalDivisor;
    in.Points = c.Points;
    in.PointCount = 101;
    in.Markers = c.Markers;
    in.XMin = session.ErrorPlotLowerLimit;
    in.XMax = session.ErrorPlotUpperLimit;
    in.Centre = range_.centre;
    in.LowerLimit = range_.lowerLine;
    in.UpperLimit = range_.upperLine;
    in.StdUncertainty = session.TestProcessStdUncertainty;
    in.BiasOffset = 0.0;
    in.Digits = ErrorPlotDigits;
    in.DegreesOfFreedom = analysis.bias.PlotDegreesOfFreedom;
    session.ErrorFlag = false;
    if (!drawPicture(session, in)) {
        session.ErrorFlag = false;
        QTimer::singleShot(0, this, [&analysis, &session, &settings, this] {
            CtrlReturn_Click(analysis, session, settings);
        });
    }
}

void ErrorPlot::CtrlRefresh_Click(Analysis& analysis, Session& session, Settings& settings) {
    if (PlotLoading)
        return;
    PlotRedrawPending = true;
    RedrawErrorPlot(analysis, session, settings);
}

void ErrorPlot::mnu_Limits_option_Click(Analysis& analysis, Session& session, Settings& settings,
                                        int index) {
    if (index < 0 || index > 2 || PlotLoading)
        return;
    const char* values[] = {"SU", "MTE", "Error"};
    session.ErrorPlotLimits = QString::fromLatin1(values[index]);
    PlotRedrawPending = true;
    RedrawErrorPlot(analysis, session, settings);
}

void ErrorPlot::mnu_Options_Action_Click(Analysis& analysis, Session& session, Settings& settings,
                                         int index) {
    if (index == 2) {
        if (PlotLoading)
            return;
        analysis.mainTable.TestProcessUncertaintyIsTotal =
            !analysis.mainTable.TestProcessUncertaintyIsTotal;
        setWindowTitle(kCaption);
        if (analysis.mainTable.TestProcessUncertaintyIsTotal &&
            analysis.mainTable.TestProcessUncertainty == 0.0) {
            MsgBox(QStringLiteral("Computed process uncertainty is zero.\nPlot must be based on "
                                  "bias uncertainty only."),
                   MsgButtons::OK, MsgIcon::Information,
                   QStringLiteral("No Process Uncertainty Data"));
            analysis.mainTable.TestProcessUncertaintyIsTotal = false;
            return;
        }
        mnu_Options_Action[2]->setText(analysis.mainTable.TestProcessUncertaintyIsTotal
                                           ? QStringLiteral("Include Parameter Bias")
                                           : QStringLiteral("Exclude Parameter Bias"));
        RecomputeErrorPlot(analysis, session, settings);
        return;
    }
    if (index < 4 || index > 7)
        return;
    struct Choice {
        const char* title;
        int* value;
    };
    const Choice choices[] = {{"Select Plot Background Color", &settings.ErrorPlotBackColor},
                              {"Select Plot Color", &settings.ErrorPlotColor},
                              {"Select Plot Text Color", &settings.ErrorPlotTextColor},
                              {"Select Plot Limits Color", &settings.ErrorPlotLimitColor}};
    const Choice& c = choices[index - 4];
    if (const std::optional<int> colour = askColor(QString::fromLatin1(c.title)))
        *c.value = *colour;
    PlotRedrawPending = true;
    RedrawErrorPlot(analysis, session, settings);
}

void ErrorPlot::mnu_ZoomFactor_Click(Analysis& analysis, Session& session, Settings& settings,
                                     int index) {
    if (index < 0 || index > 7)
        return;
    ErrorPlotZoom = kZoom[index];
    for (int i = 0; i < 8; ++i)
        mnu_ZoomFactor[i]->setChecked(i == index);
    PlotRedrawPending = true;
    RedrawErrorPlot(analysis, session, settings);
}

void ErrorPlot::mnu_Copy_Click() {
    copyPicture();
}

void ErrorPlot::mnu_Help_Click() {
    ShowHelpTopic(801, QStringLiteral("Distribution Plots"));
}

void ErrorPlot::CtrlParameterPlot_Click(Analysis& analysis, Session& session, Settings& settings) {
    const QString kind = session.ParameterPlotKind == QLatin1String("MTE") ? QStringLiteral("MTE")
                                                                           : QStringLiteral("SU");
    for (const QString& k : {QStringLiteral("SU"), QStringLiteral("MTE")}) {
        ParameterRecord& p =
            k == QLatin1String("SU") ? analysis.records.SUParameter : analysis.records.MTEParameter;
        if (p.Distribution.isEmpty()) {
            (k == QLatin1String("SU") ? session.SUBiasOutdated : session.MTEBiasOutdated) = true;
            session.CurrentParameterKind = k;
            flaggedParameterBias(analysis, session);
        }
    }
    session.PlotViewFlags[1] = false;
    session.ErrorFlag = false;
    session.PlotParameter = session.CurrentParameterKind = kind;
    (kind == QLatin1String("SU") ? session.SUBiasOutdated : session.MTEBiasOutdated) = true;
    session.TemplateParameter.Distribution =
        (kind == QLatin1String("SU") ? analysis.records.SUParameter : analysis.records.MTEParameter)
            .Distribution;
    if (flaggedParameterBias(analysis, session)) {
        session.ErrorFlag = false;
        session.PlotParameter = QStringLiteral("Error");
        tellMissingToleranceInformation();
        return;
    }
    session.ParameterPlotOpen = true;
    session.CurrentScreen = openerScreen_;
    // One plot window at a time: this one steps aside while the parameter
    // plot is open, and closes once this handler is over.
    hide();
    {
        const StateGroups groups{analysis_, session_, settings_};
        ParameterPlot plot(ParameterPlot::partsOf(groups), ParameterPlot::hostOver(groups),
                           parentWidget());
        plot.CtrlShowCalProcess->setEnabled(false);
        plot.setModal(true);
        plot.exec();
    }
    session.PlotParameter = QStringLiteral("Error");
    CtrlReturn->setEnabled(true);
    CtrlReturn_Click(analysis, session, settings);
}

void ErrorPlot::CtrlReturn_Click(Analysis& analysis, Session& session, Settings& settings) {
    if (closing_)
        return;
    SavePlotColors(settings);
    session.PlotViewFlags[0] = false;
    if (session.ErrorPlotLimits != LimitsAtLoad ||
        analysis.mainTable.TestProcessUncertaintyIsTotal != ProcessTotalAtLoad)
        session.AnalysisChanged = true;
    // The opener's screen is in front again.
    session.CurrentScreen = openerScreen_;
    ui().processEvents();
    if (session.ParameterPlotOpen)
        session.PlotParameter = session.CurrentParameterKind = session.ParameterPlotKind;
    closing_ = true;
    returning_ = true;
    done(QDialog::Accepted);
}

bool ErrorPlot::queryUnload() {
    if (!CtrlReturn->isEnabled())
        return false;
    CtrlReturn_Click(analysis_, session_, settings_);
    return true;
}

void ShowErrorPlot(Analysis& analysis, Session& session, Settings& settings, QWidget* opener) {
    ErrorPlot plot(analysis, session, settings, opener ? opener->window() : nullptr, false);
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
