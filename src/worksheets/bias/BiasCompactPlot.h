#pragma once
// What the bias worksheet's compact plot is drawn from: the request of the
// window and the plot input computed from the parameter's store and curve.
#include <QString>
#include <optional>

#include "reports/DistributionPlot.h"

struct Analysis;
struct Session;
struct Settings;

// What the compact plot is drawn about. The centre is the value the curve
// was computed around; the bias is drawn apart from it.
struct CompactPlotRequest {
    QString kind;  // "SU" or "MTE"
    double centre = 0.0;
    double lower = 0.0;
    double upper = 0.0;
    double bias = 0.0;
    QString distribution;
    int decimals = 0;
    double degreesOfFreedom = 0.0;
    QString upperLimitFormat;
    QString lowerLimitFormat;
    // Compute the plot range and the curve anew from the stored parameter.
    bool recomputeCurve = true;
};

// Why a compact plot could not be drawn; empty when there was nothing to
// draw (no curve yet).
struct CompactPlotResult {
    std::optional<DistributionPlotInput> input;
    QString failure;
};

// The plot of the parameter from its store, its curve and the request. The
// analysis and the settings are only read; the curve is computed into the
// session's plot data.
CompactPlotResult CompactPlotInput(const Analysis& analysis, Session& session,
                                   const Settings& settings, const CompactPlotRequest& request);
