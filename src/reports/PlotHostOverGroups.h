/*
 * Answers the calls that both plot windows make on their host by passing them on to free functions
 * over the analysis, session and settings groups. A concrete host derives from the template,
 * naming its window's interface as Host, and adds what differs. Nothing is cached here: each call
 * reads the groups as they are at that moment, and computed ranges go into the session.
 */
#pragma once
// What both plot windows' hosts over the groups do alike; each host adds the
// plot it opens and its own checks.
#include "core/DistributionScales.h"
#include "document/ProgramSettings.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "reports/DistributionCurves.h"
#include "reports/DistributionPlot.h"
#include "reports/PlotRange.h"
#include "ui/ComputationFlags.h"
#include "ui/RunCommands.h"

// Each override must match a virtual function of Host, or the instantiation does not compile.
template <class Host>
class PlotHostOverGroups : public Host {
public:
    explicit PlotHostOverGroups(const StateGroups& groups) : g_(groups) {}
    bool parameterBiasRefused(ParameterSide side) override {
        return flaggedParameterBias(g_.analysis, g_.session, side);
    }
    bool processStatistics() override { return PlotStatistics(g_.analysis, g_.session); }
    // On false the side's curve keeps its earlier range, so the result has to be checked.
    bool computePlotLimits(ParameterSide side) override {
        return ComputePlotLimits(g_.analysis, g_.session, side);
    }
    bool computeCurve(ParameterSide side) override {
        return ComputeDistributionCurves(g_.analysis, g_.session, side);
    }
    bool computeErrorCurve() override { return ComputeErrorDistributionCurve(g_.analysis, g_.session); }
    DistributionPlotInput plotContext(const QString& kind) override {
        return distributionPlotContext(g_.analysis, g_.session, g_.settings, kind);
    }
    PlotMargins margins(double peak) override { return GetPlotMargins(g_.session.ErrorFlag, peak); }
    PlotLayout paint(QPainter& painter, const QRect& area,
                     const DistributionPlotInput& input) override {
        return DrawDistributionPlot(g_.session.ErrorFlag, painter, area, input);
    }
    void loadColors() override { LoadPlotColors(g_.settings); }
    void saveColors() override { SavePlotColors(g_.settings); }
    void runMenu(int index) override { runMenuCommand(g_, index); }

protected:
    // Protected, so that a derived host works on the same groups as the calls above.
    StateGroups g_;
};
