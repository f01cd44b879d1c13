/*
 * Shows a modal plot of the process error density and keeps its settings in the shared analysis,
 * session and settings state, which it reaches through the references in ErrorPlotParts. Checks
 * and computations go through ErrorPlotHost, so the window itself holds little more than menu and
 * redraw logic. The constructor builds the menus and runs Form_Load(), the first show runs
 * RecomputeErrorPlot(), and that ends in RedrawErrorPlot(), which works out the range, asks for
 * the curve and draws it. Menu handlers change the state, set PlotRedrawPending and redraw. A
 * caller must test loaded() before showing the window.
 */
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
#include "reports/PlotHostOverGroups.h"
#include "reports/PlotRange.h"
#include "ui/ComputationFlags.h"
#include "ui/ContextHelp.h"
#include "ui/HelpTopics.h"
#include "ui/RunCommands.h"
#include "ui/ScreenCommands.h"

namespace {

// Returns a reference to the pointer, so the constructor and destructor can assign through it
// while instance() just reads it. It is null while no plot is registered.
ErrorPlot*& openPlot() {
    static ErrorPlot* p = nullptr;
    return p;
}

const QString kCaption = QStringLiteral("Measurement Process Error Distribution");

// A true result also means that parameterSideOf() may be dereferenced, as computeErrorPlotRange()
// does without a further check.
bool isParameterLimits(const QString& limits) {
    return limits == QLatin1String("SU") || limits == QLatin1String("MTE");
}

}  // namespace

// The half width is the larger of 4u and 1.2 times the widest tolerance offset in use, which
// leaves room around both the curve and the limit lines. With centre 10, u 0.5 and two-sided
// offsets +3 and -1, h is max(3.6, 1.2, 2) = 3.6 and the lines stand at 13 and 9. At zoom 2 the
// range then runs from 8.2 to 11.8. zoom must not be zero.
ErrorPlotRange computeErrorPlotRange(const ParameterRecords& records, double centre, double u,
                                     const QString& limits, double zoom) {
    ErrorPlotRange r;
    const double c = centre;
    r.centre = c;
    double h = 4.0 * u;
    if (isParameterLimits(limits)) {
        const ParameterRecord& P = records.parameter(*parameterSideOf(limits));
        const double U = P.UpperToleranceOffset;
        // The lower offset is used as a distance, so its sign is dropped here and it is subtracted
        // from the centre below.
        const double L = std::abs(P.LowerToleranceOffset);
        const ToleranceSides s = parameterSides(P);
        if (s.twoSided) {
            h = std::max({1.2 * U, 1.2 * L, h});
            r.upperLine = c + U;
            r.lowerLine = c - L;
        } else if (s.upper) {
            h = std::max(1.2 * U, h);
            r.upperLine = c + U;
            // At zoom 1 the range ends at c - h, so a line at c - 2h falls outside the picture and
            // the missing side shows no limit.
            r.lowerLine = c - 2.0 * h;
        } else {
            // Reached whenever the tolerance is neither two-sided nor upper, so it doubles as the
            // default case.
            h = std::max(1.2 * L, h);
            r.upperLine = c + 2.0 * h;
            r.lowerLine = c - L;
        }
    } else {
        // Here h stays 4u, so at zoom 1 the 2-sigma lines stand halfway between the centre and the
        // edges.
        r.upperLine = c + 2.0 * u;
        r.lowerLine = c - 2.0 * u;
    }
    // halfWidth keeps the unzoomed value; zoom narrows or widens just the upper and lower ends.
    r.halfWidth = h;
    r.upper = c + h / zoom;
    r.lower = c - h / zoom;
    return r;
}

ErrorPlot* ErrorPlot::instance() {
    return openPlot();
}

ErrorPlotHost::~ErrorPlotHost() = default;

namespace {

// Answers the plot's questions from the real state groups, adding the parameter checks to what
// PlotHostOverGroups supplies.
class GroupsErrorPlotHost final : public PlotHostOverGroups<ErrorPlotHost> {
public:
    using PlotHostOverGroups::PlotHostOverGroups;
    bool subjectBiasRefused() override { return flaggedSUBias(g_.analysis, g_.session); }
    bool measuringBiasRefused() override { return flaggedMTEBias(g_.analysis, g_.session); }
    bool limitsFailed(int parameter) override {
        const BiasOutcome checked = parameter == 0 ? CheckSuLimits(g_.analysis, g_.session)
                                                   : CheckMteLimits(g_.analysis, g_.session);
        // The flag is cleared between the check and flagBiasOutcome(), so an earlier value is not
        // mistaken for this outcome.
        g_.session.ErrorFlag = false;
        flagBiasOutcome(g_.session, checked);
        return checked.failed;
    }
    void showParameterPlot(ParameterSide side, QWidget* parent) override {
        ParameterPlot plot(ParameterPlot::partsOf(g_), ParameterPlot::hostOver(g_), side, parent);
        plot.CtrlShowCalProcess->setEnabled(false);
        plot.setModal(true);
        // exec() blocks until the parameter plot closes, so the caller's code after this call runs
        // once the user is done with it.
        plot.exec();
    }
};

}  // namespace

// Binds references and pointers straight into the groups' objects, so what the plot writes is seen
// by the rest of the program at once. The analysis, session and settings must therefore outlive
// the plot. The order of colors has to match the choices table in mnu_Options_Action_Click().
ErrorPlotParts ErrorPlot::partsOf(const StateGroups& groups) {
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    Settings& t = groups.settings;
    return {.mainTable = a.mainTable,
            .records = a.records,
            .degreesOfFreedom = a.bias.PlotDegreesOfFreedom,
            .plotKind = s.PlotKind,
            .tolDisplay = s.ErrorPlotTolDisplay,
            .measuringBiasUncertainty = s.BiasStdUncertainty[ParameterSide::Measuring],
            .plotViewFlags = s.PlotViewFlags,
            .toleranceDataChanged = s.ToleranceDataChanged,
            .biasOutdated = s.BiasOutdated,
            .templateParameter = s.TemplateParameter,
            .errorFlag = s.ErrorFlag,
            .limits = s.ErrorPlotLimits,
            .currentScreen = s.CurrentScreen,
            .combinedVarianceInvalid = s.CombinedVarianceInvalid,
            .toleranceRecomputeNeeded = s.ToleranceRecomputeNeeded,
            .meanValue = s.ComputedMeanValue,
            .processUncertainty = s.TestProcessStdUncertainty,
            .upperLine = s.ErrorPlotUpperLine,
            .lowerLine = s.ErrorPlotLowerLine,
            .upperLimit = s.ErrorPlotUpperLimit,
            .lowerLimit = s.ErrorPlotLowerLimit,
            .width = s.ErrorPlotWidth,
            .curve = s.ErrorDistributionCurve,
            .parameterPlotKind = s.ParameterPlotKind,
            .parameterPlotOpen = s.ParameterPlotOpen,
            .analysisChanged = s.AnalysisChanged,
            .colors = {&t.ErrorPlotBackColor, &t.ErrorPlotColor, &t.ErrorPlotTextColor,
                       &t.ErrorPlotLimitColor}};
}

std::unique_ptr<ErrorPlotHost> ErrorPlot::hostOver(const StateGroups& groups) {
    return std::make_unique<GroupsErrorPlotHost>(groups);
}

ErrorPlot::ErrorPlot(const ErrorPlotParts& parts, std::unique_ptr<ErrorPlotHost> host,
                     QWidget* parent, bool fromParameterPlot)
    : PlotWindow(parent), p_(parts), host_(std::move(host)) {
    setObjectName(QStringLiteral("ErrorPlot"));
    setWindowTitle(QStringLiteral("Process Error Distribution"));
    setHelpPage(this, 801, QStringLiteral("Distribution Plots"));  // the Help menu's page
    setModal(true);
    openPlot() = this;
    // Remembered so that CtrlReturn_Click() and the switch to the parameter plot can put the
    // opener's screen back.
    openerScreen_ = p_.currentScreen;
    CtrlReturn = addCommand(QStringLiteral("CtrlReturn"), QStringLiteral("R&eturn"),
                            [this] { CtrlReturn_Click(); });
    mnu_Options = menuBar->addMenu(QStringLiteral("&Options"));
    mnu_Options->setObjectName(QStringLiteral("mnu_Options"));
    mnu_ErrorLimits = mnu_Options->addMenu(QStringLiteral("&Error Limits"));
    mnu_ErrorLimits->setObjectName(QStringLiteral("mnu_Options_Action(0)"));
    // Slot 0 is the submenu's own action. In this array slot 2 is the bias switch and slots 4 to 7
    // are the colours, the indexes that mnu_Options_Action_Click() goes by.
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
    static constexpr const char* options[] = {nullptr, "-", "&Include Bias Uncertainty"};
    addOptionItems(mnu_Options, options, 1, 1, "Back &Color", mnu_Options_Action,
                   [this](int i) { mnu_Options_Action_Click(i); });
    mnu_ZoomFactor =
        addZoomMenu(QStringLiteral("mnu_ZoomFactor"), [this](int i) { mnu_ZoomFactor_Click(i); });
    const PlotCommands commands =
        addPlotCommands([this](int i) { host_->runMenu(i); }, [this] { CtrlRefresh_Click(); },
                        {QStringLiteral("CtrlParameterPlot"), QStringLiteral("&ParameterPlot"),
                         [this] { CtrlParameterPlot_Click(); }},
                        QStringLiteral("mnu_copy"), [this] { mnu_Copy_Click(); },
                        QStringLiteral("&Options"), [this] { mnu_Help_Click(); });
    CtrlRefresh = commands.redraw;
    CtrlParameterPlot = commands.otherPlot;
    mnu_copy = commands.copy;
    mnu_Help = commands.help;
    if (fromParameterPlot)
        CtrlParameterPlot->setEnabled(false);
    // Has to come last: loading renames, unchecks and disables actions that are created above.
    Form_Load();
}

ErrorPlot::~ErrorPlot() {
    // Clears the registration just when it is still this window's, so a plot registered later is
    // not forgotten.
    if (openPlot() == this)
        openPlot() = nullptr;
}

// Prepares the shared state and the menus but draws nothing; drawing waits for the first show.
// PlotLoading stays true until RedrawErrorPlot() has worked out a range, and until then the
// resize, refresh and limits handlers do nothing.
void ErrorPlot::Form_Load() {
    PlotLoading = true;
    p_.plotKind = QStringLiteral("Error");
    p_.tolDisplay = true;
    host_->loadColors();
    if (p_.mainTable.TestProcessUncertainty == 0.0) {
        // Nothing but the measuring parameter's bias could be plotted.
        if (!(p_.measuringBiasUncertainty > 0.0)) {
            // Written as a negated comparison, so a bias uncertainty that is NaN stops the loading
            // too.
            loaded_ = false;
            return;
        }
        // With no process uncertainty the plot has to rest on bias, so the process-only mode is
        // switched off and its menu item disabled.
        p_.mainTable.TestProcessUncertaintyIsTotal = false;
        mnu_Options_Action[2]->setEnabled(false);
    }
    setWindowTitle(kCaption);
    // The text names what a click would do, not the present state: while the process-only mode is
    // on, the item offers to include the bias.
    mnu_Options_Action[2]->setText(p_.mainTable.TestProcessUncertaintyIsTotal
                                       ? QStringLiteral("Include Parameter Bias")
                                       : QStringLiteral("Exclude Parameter Bias"));
    p_.plotViewFlags[1] = true;
    placeOnScreen(Place::Right);
    PlotRedrawPending = true;
    p_.toleranceDataChanged = true;
    if (p_.biasOutdated[ParameterSide::Measuring]) {
        // The template takes the measuring parameter's distribution before the bias check runs.
        // The answer is ignored here because RecomputeErrorPlot() checks again when the bias is
        // part of the plot.
        p_.templateParameter.Distribution = p_.records.MTEParameter.Distribution;
        (void)host_->measuringBiasRefused();
    }
    if (p_.mainTable.TestProcessUncertainty == 0.0) {
        p_.plotKind = QStringLiteral("MTE");
        p_.mainTable.TestProcessUncertaintyIsTotal = false;
        p_.templateParameter.Distribution = p_.records.MTEParameter.Distribution;
        (void)host_->measuringBiasRefused();
    }
    p_.errorFlag = false;
    (void)host_->processStatistics();
    p_.errorFlag = false;

    // Tolerances that fail their checks cannot be shown; the 2-sigma limits stand in.
    const char* const parameters[] = {"SU", "MTE"};
    // Checks both parameters, not just the chosen one, so every failing tolerance is disabled in
    // the menu. If the stored choice is "MTE" and that check fails, the choice becomes "TwoSigma".
    for (int i = 0; i < 2; ++i) {
        if (!host_->limitsFailed(i))
            continue;
        mnu_Limits_option[i]->setChecked(false);
        mnu_Limits_option[i]->setEnabled(false);
        if (p_.limits == QLatin1String(parameters[i]))
            p_.limits = QStringLiteral("TwoSigma");
    }
    p_.errorFlag = false;
    // Both values are noted after the corrections above, so a fallback made while loading does not
    // count as a change by the user when the window closes.
    LimitsAtLoad = p_.limits;
    ProcessTotalAtLoad = p_.mainTable.TestProcessUncertaintyIsTotal;

    // The decimals of the value labels: from the main screen, those its total row shows the
    // process's error limits with.
    if (p_.currentScreen == Screen::MainScreen) {
        ErrorPlotDigits =
            ControlDecimalPlaces(p_.combinedVarianceInvalid
                                     ? kNotComputedText
                                     : formatNumber(p_.mainTable.rows[12].ErrorSourceLimits,
                                                    p_.mainTable.rows[12].ErrorSourceLimitsFormat));
    } else {
        // Away from the main screen the template parameter decides. Bias data uses the bias
        // uncertainty's format; two-sided limits use the finer of their two formats, so 3 and 2
        // decimals give 3; single-sided limits use the upper limit's format.
        const ParameterRecord& t = p_.templateParameter;
        if (t.BiasDataMode)
            ErrorPlotDigits = DecimalPlacesOf(t.BiasUncertaintyFormat);
        else if (t.TwoSided)
            ErrorPlotDigits =
                std::max(DecimalPlacesOf(t.UpperLimitFormat), DecimalPlacesOf(t.LowerLimitFormat));
        else
            ErrorPlotDigits = DecimalPlacesOf(t.UpperLimitFormat);
    }
    ErrorPlotZoom = 1.0f;
    // A resize needs a full redraw, since the picture is made for the widget's size. The guard
    // skips resizes that arrive before the first redraw.
    pic_Plot->onResize = [this] {
        if (!PlotLoading) {
            PlotRedrawPending = true;
            RedrawErrorPlot();
        }
    };
}

void ErrorPlot::showEvent(QShowEvent* e) {
    PlotWindow::showEvent(e);
    // Computes on the first show alone; showing the window again keeps the picture it has.
    if (!activated_) {
        activated_ = true;
        RecomputeErrorPlot();
    }
}

// Brings the statistics up to date before redrawing. The bias checks matter when bias is included,
// and each runs only if its row is both defined and included in the total: row 1 for the measuring
// parameter, row 0 for the subject. A refusal or failed statistics clears the error flag and
// returns before the redraw, leaving the picture as it was.
void ErrorPlot::RecomputeErrorPlot() {
    if (!p_.mainTable.TestProcessUncertaintyIsTotal) {
        if (p_.mainTable.rows[1].IncludeInTotal && p_.mainTable.rows[1].ErrorSourceDefined) {
            p_.templateParameter.Distribution = p_.records.MTEParameter.Distribution;
            if (host_->measuringBiasRefused()) {
                p_.errorFlag = false;
                return;
            }
        }
        if (p_.mainTable.rows[0].IncludeInTotal && p_.mainTable.rows[0].ErrorSourceDefined) {
            if (host_->subjectBiasRefused()) {
                p_.errorFlag = false;
                return;
            }
        }
    }
    p_.errorFlag = false;
    if (!host_->processStatistics()) {
        p_.errorFlag = false;
        return;
    }
    PlotRedrawPending = true;
    RedrawErrorPlot();
}

// Does nothing unless PlotRedrawPending was set first, so each handler sets it before calling.
// Once closing has begun, no redraw takes place.
void ErrorPlot::RedrawErrorPlot() {
    if (!PlotRedrawPending || closing_)
        return;
    PlotRedrawPending = false;
    // Any value other than "SU" and "MTE" checks the 2-sigma item, which covers both "TwoSigma"
    // and "Error".
    const int checked = p_.limits == QLatin1String("SU")    ? 0
                        : p_.limits == QLatin1String("MTE") ? 1
                                                            : 2;
    for (int i = 0; i < 3; ++i)
        mnu_Limits_option[i]->setChecked(i == checked);
    if (const std::optional<ParameterSide> side = parameterSideOf(p_.limits)) {
        // Refreshes the chosen parameter's bias and limits before the range is read from its
        // records. The results are discarded and the flag cleared, so a failure here does not stop
        // the drawing.
        p_.toleranceRecomputeNeeded = true;
        ui().setHourglass(true);
        (void)host_->parameterBiasRefused(*side);
        (void)host_->computePlotLimits(*side);
        ui().setHourglass(false);
        p_.errorFlag = false;
    }
    range_ = computeErrorPlotRange(p_.records, p_.meanValue, p_.processUncertainty, p_.limits,
                                   ErrorPlotZoom);
    // The range goes into the shared state before computeErrorCurve(), which takes no arguments.
    // Keep this order.
    p_.upperLine = range_.upperLine;
    p_.lowerLine = range_.lowerLine;
    p_.upperLimit = range_.upper;
    p_.lowerLimit = range_.lower;
    p_.width = static_cast<float>(range_.upper - range_.lower);
    const bool curve = host_->computeErrorCurve();
    const DistributionCurve& c = p_.curve;
    // Cleared before the curve is judged, so the menus respond even when there is no curve and the
    // user can pick other limits.
    PlotLoading = false;
    // A zero or non-finite peak cannot set the vertical scale, so the picture is drawn without any
    // plot input.
    if (!curve || c.Peak == 0.0 || !std::isfinite(c.Peak)) {
        drawPicture(*host_, std::nullopt);
        return;
    }
    DistributionPlotInput in = host_->plotContext(QStringLiteral("Error"));
    // Form_Load() may have left "MTE" here; from the first drawn curve on, the kind is "Error".
    p_.plotKind = QStringLiteral("Error");
    // Infinite degrees of freedom are the normal distribution, named as such.
    in.Distribution = isFiniteDegreesOfFreedom(p_.degreesOfFreedom) ? QStringLiteral("Student's t")
                                                                    : QStringLiteral("Normal");
    const PlotMargins m = host_->margins(c.Peak);
    in.PlotHeight = m.PlotHeight;
    in.VerticalDivisor = m.VerticalDivisor;
    in.Points = c.Points;
    in.PointCount = 101;
    in.Markers = c.Markers;
    // Mind the similar names: XMin and XMax are the ends of the zoomed range, while LowerLimit and
    // UpperLimit below are the positions of the limit lines.
    in.XMin = p_.lowerLimit;
    in.XMax = p_.upperLimit;
    in.Centre = range_.centre;
    in.LowerLimit = range_.lowerLine;
    in.UpperLimit = range_.upperLine;
    in.StdUncertainty = p_.processUncertainty;
    in.BiasOffset = 0.0;
    in.Digits = ErrorPlotDigits;
    in.DegreesOfFreedom = p_.degreesOfFreedom;
    p_.errorFlag = false;
    if (!drawPicture(*host_, in)) {
        p_.errorFlag = false;
        // Closing is put off to the event loop because this can run inside showEvent() or a
        // resize, where ending the dialog at once would pull it down under its caller.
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
    // "Error" stands for the 2-sigma limits here; like "TwoSigma", it matches neither parameter.
    const char* values[] = {"SU", "MTE", "Error"};
    p_.limits = QString::fromLatin1(values[index]);
    PlotRedrawPending = true;
    RedrawErrorPlot();
}

// Index 2 flips the bias switch, 4 to 7 set a colour, and other indexes are ignored. The bias
// switch changes the statistics and so needs RecomputeErrorPlot(), while a colour needs no more
// than a redraw.
void ErrorPlot::mnu_Options_Action_Click(int index) {
    if (index == 2) {
        if (PlotLoading)
            return;
        p_.mainTable.TestProcessUncertaintyIsTotal = !p_.mainTable.TestProcessUncertaintyIsTotal;
        setWindowTitle(kCaption);
        // Refuses the process-only mode when there is no process uncertainty: the switch goes back
        // to false, and the menu text and picture stay as they were.
        if (p_.mainTable.TestProcessUncertaintyIsTotal &&
            p_.mainTable.TestProcessUncertainty == 0.0) {
            MsgBox(QStringLiteral("Computed process uncertainty is zero.\nPlot must be based on "
                                  "bias uncertainty only."),
                   MsgButtons::OK, MsgIcon::Information,
                   QStringLiteral("No Process Uncertainty Data"));
            p_.mainTable.TestProcessUncertaintyIsTotal = false;
            return;
        }
        mnu_Options_Action[2]->setText(p_.mainTable.TestProcessUncertaintyIsTotal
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
    const Choice choices[] = {{"Select Plot Background Color", p_.colors[0]},
                              {"Select Plot Color", p_.colors[1]},
                              {"Select Plot Text Color", p_.colors[2]},
                              {"Select Plot Limits Color", p_.colors[3]}};
    // Index 4 maps to the first entry, so index 6, for example, edits colors[2], the text colour.
    const Choice& c = choices[index - 4];
    // A dismissed dialog yields no value and leaves the stored colour alone.
    if (const std::optional<int> colour = askColor(QString::fromLatin1(c.title)))
        *c.value = *colour;
    PlotRedrawPending = true;
    RedrawErrorPlot();
}

void ErrorPlot::mnu_ZoomFactor_Click(int index) {
    if (index < 0 || index > 7)
        return;
    ErrorPlotZoom = kZoom[index];
    // The checks are set by hand so that exactly one zoom item is marked. Zoom affects the range
    // but not the statistics, so redrawing is enough.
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
    // Anything other than the measuring parameter's kind, an empty or unknown one included, opens
    // the subject's plot.
    const ParameterSide side = parameterSideOf(p_.parameterPlotKind) == ParameterSide::Measuring
                                   ? ParameterSide::Measuring
                                   : ParameterSide::Subject;
    // A parameter without a distribution has its bias marked outdated and checked, so that both
    // records are brought up to date before the switch. These answers are ignored; the check of
    // the chosen side below decides.
    for (const ParameterSide k : kParameterSides) {
        if (p_.records.parameter(k).Distribution.isEmpty()) {
            p_.biasOutdated[k] = true;
            (void)host_->parameterBiasRefused(k);
        }
    }
    p_.plotViewFlags[1] = false;
    p_.errorFlag = false;
    // Marking the side outdated asks for a fresh check instead of relying on an earlier one. If it
    // refuses, the user is told and this window stays open.
    p_.biasOutdated[side] = true;
    p_.templateParameter.Distribution = p_.records.parameter(side).Distribution;
    if (host_->parameterBiasRefused(side)) {
        p_.errorFlag = false;
        tellMissingToleranceInformation();
        return;
    }
    p_.parameterPlotOpen = true;
    p_.currentScreen = openerScreen_;
    // One plot window at a time: this one steps aside while the parameter
    // plot is open, and closes once this handler is over.
    hide();
    host_->showParameterPlot(side, parentWidget());
    CtrlReturn->setEnabled(true);
    CtrlReturn_Click();
}

// The common way out for the menu command, a failed drawing, the switch to the parameter plot and
// queryUnload(). closing_ makes a later call return at once.
void ErrorPlot::CtrlReturn_Click() {
    if (closing_)
        return;
    host_->saveColors();
    p_.plotViewFlags[0] = false;
    // analysisChanged is set but never cleared here, so a change recorded elsewhere survives. Zoom
    // and colours do not count as changes to the analysis.
    if (p_.limits != LimitsAtLoad ||
        p_.mainTable.TestProcessUncertaintyIsTotal != ProcessTotalAtLoad)
        p_.analysisChanged = true;
    // The opener's screen is in front again.
    p_.currentScreen = openerScreen_;
    ui().processEvents();
    closing_ = true;
    returning_ = true;
    done(QDialog::Accepted);
}

bool ErrorPlot::queryUnload() {
    // While Return is disabled the window refuses to close; otherwise closing it takes the same
    // path as Return, so colours and changes are kept.
    if (!CtrlReturn->isEnabled())
        return false;
    CtrlReturn_Click();
    return true;
}

// The plot lives on the stack and works on references to the three arguments, which is sound
// because exec() does not return until it closes.
void ShowErrorPlot(Analysis& analysis, Session& session, Settings& settings, QWidget* opener) {
    const StateGroups groups{analysis, session, settings};
    ErrorPlot plot(ErrorPlot::partsOf(groups), ErrorPlot::hostOver(groups),
                   opener ? opener->window() : nullptr, false);
    // Loading has already run in the constructor, so a plot with nothing to show is caught before
    // it appears and before the tab strip is switched off.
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
