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
#include "reports/PlotHostOverGroups.h"
#include "reports/PlotRange.h"
#include "ui/ComputationFlags.h"
#include "ui/ContextHelp.h"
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

ParameterPlotHost::~ParameterPlotHost() = default;

namespace {

class GroupsPlotHost final : public PlotHostOverGroups<ParameterPlotHost> {
public:
    using PlotHostOverGroups::PlotHostOverGroups;
    void showErrorPlot(QWidget* parent, const std::function<void()>& nothingToPlot) override {
        ErrorPlot plot(ErrorPlot::partsOf(g_), ErrorPlot::hostOver(g_), parent,
                       /*fromParameterPlot=*/true);
        if (plot.loaded())
            plot.exec();
        else
            nothingToPlot();
    }
};

}  // namespace

ParameterPlotParts ParameterPlot::partsOf(const StateGroups& groups) {
    Analysis& a = groups.analysis;
    Session& s = groups.session;
    Settings& t = groups.settings;
    return {
        .records = a.records,
        .biasSign = a.records.ParameterBiasSign,
        .mainTable = a.mainTable,
        .parameterPlotKind = s.ParameterPlotKind,
        .plotKind = s.PlotKind,
        .currentScreen = s.CurrentScreen,
        .templateParameter = s.TemplateParameter,
        .zoom = s.PlotZoom,
        .toleranceDataChanged = s.ToleranceDataChanged,
        .testPoint = s.MTETestPoint,
        .parameterSpecChanged = s.ParameterSpecChanged,
        .plotOutdated = s.PlotOutdated,
        .curves = s.ParameterCurve,
        .includeBias = s.ParameterIncludeBias,
        .biasUncertainty = s.BiasStdUncertainty,
        .processUncertainty = s.TestProcessStdUncertainty,
        .biasOutdated = s.BiasOutdated,
        .toleranceRecomputeNeeded = s.ToleranceRecomputeNeeded,
        .plotViewFlags = s.PlotViewFlags,
        .processPlotMode = s.ProcessPlotMode,
        .parameterPlotOpen = s.ParameterPlotOpen,
        .analysisChanged = s.AnalysisChanged,
        .errorFlag = s.ErrorFlag,
        .colors = {
            {{{&t.SUPlotBackColor, &t.SUPlotColor, &t.SUPlotTextColor, &t.SUPlotLimitColor},
              {&t.MTEPlotBackColor, &t.MTEPlotColor, &t.MTEPlotTextColor, &t.MTEPlotLimitColor}}}}};
}

std::unique_ptr<ParameterPlotHost> ParameterPlot::hostOver(const StateGroups& groups) {
    return std::make_unique<GroupsPlotHost>(groups);
}

ParameterPlot::ParameterPlot(const ParameterPlotParts& parts,
                             std::unique_ptr<ParameterPlotHost> host, ParameterSide side,
                             QWidget* parent)
    : PlotWindow(parent), p_(parts), host_(std::move(host)), side_(side) {
    setObjectName(QStringLiteral("ParameterPlot"));
    setWindowTitle(QStringLiteral("Parameter Distribution"));
    setHelpPage(this, 801, QStringLiteral("Distribution Plots"));  // the Help menu's page
    openPlot() = this;
    CtrlReturn = addCommand(QStringLiteral("CtrlReturn"), QStringLiteral("R&eturn"),
                            [this] { CtrlReturn_Click(); });
    mnu_Options = menuBar->addMenu(QStringLiteral("&Options"));
    mnu_Options->setObjectName(QStringLiteral("mnu_Options"));
    static constexpr const char* options[] = {"&Display Tolerance Limits", "Display &Tolerances"};
    addOptionItems(mnu_Options, options, 0, 2, "&Back Color", mnu_Options_Action,
                   [this](int i) { mnu_Options_Action_Click(i); });
    mnu_Zoom_Multiplier = addZoomMenu(QStringLiteral("mnu_Zoom_Multiplier"),
                                      [this](int i) { mnu_Zoom_Multiplier_Click(i); });
    const PlotCommands commands =
        addPlotCommands([this](int i) { host_->runMenu(i); }, [this] { CtrlRefresh_Click(); },
                        {QStringLiteral("CtrlShowCalProcess"), QStringLiteral("&Error Plot"),
                         [this] { CtrlShowCalProcess_Click(); }},
                        QStringLiteral("mnu_CopyPlot"), [this] { mnu_CopyPlot_Click(); },
                        QStringLiteral("Run &Options"), [this] { mnu_Help_Click(); });
    CtrlRefresh = commands.redraw;
    CtrlShowCalProcess = commands.otherPlot;
    mnu_CopyPlot = commands.copy;
    mnu_Help = commands.help;
    Form_Load();
}

ParameterPlot::~ParameterPlot() {
    if (openPlot() == this)
        openPlot() = nullptr;
}

ParameterRecord& ParameterPlot::parameter() const {
    return p_.records.parameter(side_);
}

void ParameterPlot::recomputeCurve() {
    curveOk_ = host_->computePlotLimits(side_);
    p_.plotKind = QStringLiteral("Parameter");
    curveOk_ = curveOk_ && host_->computeCurve(side_);
}

void ParameterPlot::Form_Load() {
    IsLoading = true;
    p_.parameterPlotKind = parameterSideKind(side_);
    host_->loadColors();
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
        const ToleranceSides s = p_.currentScreen == Screen::MainScreen
                                     ? parameterSides(P)
                                     : ToleranceSides{p_.templateParameter.TwoSided,
                                                      p_.templateParameter.SingleSidedUpper,
                                                      p_.templateParameter.SingleSidedLower};
        const int up = DecimalPlacesOf(P.UpperLimitFormat);
        const int low = DecimalPlacesOf(P.LowerLimitFormat);
        LabelDigits = s.twoSided ? std::max(up, low) - offset
                      : s.upper  ? up - offset
                      : s.lower  ? low - offset
                                 : 0;
    }
    const float zoom = p_.zoom[side_];
    for (int i = 0; i < 8; ++i)
        mnu_Zoom_Multiplier[i]->setChecked(kZoom[i] == zoom);

    PlotDistributionName = P.Distribution;
    p_.templateParameter.Distribution = P.Distribution;
    p_.toleranceDataChanged = true;
    const ParameterRecord& su = p_.records.SUParameter;
    const ParameterRecord& mte = p_.records.MTEParameter;
    centre_[ParameterSide::Subject] = su.NominalValue + (su.BiasDataMode ? su.BiasOffset : 0.0);
    // The measuring parameter is plotted about the point it measures.
    centre_[ParameterSide::Measuring] =
        p_.currentScreen == Screen::MTEParameterTemplate
            ? p_.testPoint
            : su.NominalValue + (mte.BiasDataMode ? mte.BiasOffset : 0.0);
    if (p_.parameterSpecChanged) {
        placeOnScreen(Place::Centre);
    } else {
        placeOnScreen(Place::Left);
    }
    recomputeCurve();

    CtrlShowCalProcess->setEnabled(p_.mainTable.rows[12].ErrorSourceStdUncertainty > 0.0);
    // Opened from a template or the bias worksheet: no process error plot.
    CtrlShowCalProcess->setVisible(!p_.parameterSpecChanged);
    p_.plotOutdated[side_] = p_.toleranceDataChanged;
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
    const bool su = subject();
    const ParameterRecord& P = parameter();
    const DistributionCurve& curve = p_.curves[side_];
    mnu_Options_Action[0]->setChecked(P.TolDisplay);
    mnu_Options_Action[1]->setChecked(!P.TolDisplay);
    if (!curveOk_ || curve.Peak == 0.0 || !std::isfinite(curve.Peak)) {
        drawPicture(*host_, std::nullopt);
        return;
    }
    DistributionPlotInput in = host_->plotContext(p_.parameterPlotKind);
    const double n = P.NominalValue;
    const double C = centre_[side_];
    if (P.BiasDataMode) {
        double centre = C;
        if (!su && p_.currentScreen == Screen::MTEParameterTemplate)
            centre = P.NominalValue + (P.IncludeBias ? p_.biasSign[1] * P.BiasOffset : 0.0);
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
        in.BiasOffset = p_.includeBias[k] ? p_.biasSign[k] * P.BiasOffset : 0.0;
        in.DegreesOfFreedom = 0.0;
    }
    const PlotMargins m = host_->margins(curve.Peak);
    in.PlotHeight = m.PlotHeight;
    in.VerticalDivisor = m.VerticalDivisor;
    in.Points = curve.Points;
    in.PointCount = curve.PointCount;
    in.Markers = curve.Markers;
    in.XMin = curve.XMin;
    in.XMax = curve.XMax;
    in.Distribution = PlotDistributionName;
    in.StdUncertainty = p_.biasUncertainty[side_];
    in.Digits = LabelDigits;
    p_.errorFlag = false;
    const bool whole = drawPicture(*host_, in);
    if (!whole) {
        // A plot that cannot be drawn closes the window once this paint is over.
        p_.errorFlag = false;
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
    const char* const titles[] = {"Select Color Options", "Select Plot Background Color",
                                  "Select Plot Text Color", "Select Plot Limits Color"};
    const int c = index - 3;
    if (const std::optional<int> colour = askColor(QString::fromLatin1(titles[c])))
        *p_.colors[side_][c] = *colour;
    paintPlot();
}

void ParameterPlot::mnu_Zoom_Multiplier_Click(int index) {
    if (index < 0 || index > 7)
        return;
    for (int i = 0; i < 8; ++i)
        mnu_Zoom_Multiplier[i]->setChecked(i == index);
    float& zoom = p_.zoom[side_];
    if (kZoom[index] != zoom) {
        zoom = kZoom[index];
        p_.toleranceDataChanged = false;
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
    if (!(p_.mainTable.rows[12].ErrorSourceStdUncertainty > 0.0)) {
        MsgBox(QStringLiteral("Combined uncertainty is zero."), MsgButtons::OK,
               MsgIcon::Information, QStringLiteral("Nothing to Plot"));
        ui().setHourglass(false);
    }
    // With no process uncertainty yet the measuring parameter's bias is the one checked.
    const bool measuringChecked = p_.mainTable.TestProcessUncertainty == 0.0;
    if (measuringChecked) {
        p_.biasOutdated[ParameterSide::Measuring] = true;
        p_.toleranceRecomputeNeeded = true;
    }
    const QString screen = p_.currentScreen;
    p_.errorFlag = false;
    if (p_.mainTable.rows[10].ErrorSourceDefined)
        p_.errorFlag =
            host_->parameterBiasRefused(measuringChecked ? ParameterSide::Measuring : side_);
    else if (!host_->processStatistics())
        p_.errorFlag = true;
    if (p_.errorFlag) {
        paintPlot();
        p_.errorFlag = false;
        return;
    }
    if (p_.processUncertainty == 0.0)
        return;
    const auto enableItems = [this](bool on) {
        CtrlReturn->setEnabled(on);
        CtrlShowCalProcess->setEnabled(on);
        CtrlRefresh->setEnabled(on);
        mnu_Options_Action[3]->setEnabled(on);
        mnu_Options->setEnabled(on);
    };
    enableItems(false);
    p_.plotViewFlags[1] = true;
    p_.plotViewFlags[0] = true;
    p_.processPlotMode = false;
    // The process plot stands in front of this one; it cannot come back here.
    host_->showErrorPlot(this, [] {
        MsgBox(QStringLiteral("No data to plot."), MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Nothing to Plot"));
    });
    p_.currentScreen = screen;
    p_.plotViewFlags[0] = false;
    p_.plotViewFlags[1] = false;
    enableItems(true);
    p_.parameterPlotOpen = true;
    paintPlot();
}

void ParameterPlot::CtrlReturn_Click() {
    if (closing_)
        return;
    p_.parameterPlotOpen = false;
    ui().processEvents();
    if (p_.plotViewFlags[0])
        p_.plotViewFlags[1] = true;
    if (parameter().TolDisplay != TolDisplayAtOpen)
        p_.analysisChanged = true;
    host_->saveColors();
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

void ShowParameterPlot(Analysis& analysis, Session& session, Settings& settings,
                       ParameterSide side, QWidget* opener, bool modal) {
    QWidget* owner = opener ? opener->window() : nullptr;
    if (ParameterPlot* open = ParameterPlot::instance())
        open->CtrlReturn_Click();
    setScreenTabStripOn(false);
    const StateGroups groups{analysis, session, settings};
    if (modal) {
        ParameterPlot plot(ParameterPlot::partsOf(groups), ParameterPlot::hostOver(groups), side,
                           owner);
        plot.setModal(true);
        plot.exec();
        return;
    }
    auto* plot = new ParameterPlot(ParameterPlot::partsOf(groups), ParameterPlot::hostOver(groups),
                                   side, owner);
    plot->setAttribute(Qt::WA_DeleteOnClose);
    ShowRestoredInFront(plot);
}

void UnloadParameterPlot() {
    if (ParameterPlot* open = ParameterPlot::instance())
        open->CtrlReturn_Click();
}
