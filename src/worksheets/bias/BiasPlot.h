#pragma once
// The compact density plot of the bias worksheet: the parameter's curve, its
// centre and limits drawn small in the worksheet, zoomed by the scroll bar
// beside it.
#include <QString>
#include <QWidget>
#include <optional>

#include "reports/DistributionPlot.h"

struct Analysis;
struct Session;
struct Settings;

// The zoom of a scroll bar position (2 to 400): 4.00 at 2, 0.02 at 400.
double PlotZoomOfPosition(int position);
// The position that shows a zoom, to the nearest whole number (1.0 gives 302).
int PlotPositionOfZoom(double zoom);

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

// The plot of the parameter from its store, its curve and the request.
CompactPlotResult CompactPlotInput(Analysis& analysis, Session& session, Settings& settings,
                                   const CompactPlotRequest& request);

// The picture box: shows one plot, or its background when cleared.
class BiasPlotPicture final : public QWidget {
public:
    // Drawing leaves the session's ErrorFlag as it found it.
    explicit BiasPlotPicture(Session& session, QWidget* parent = nullptr);
    void showPlot(const DistributionPlotInput& in);
    void clearPlot();
    const std::optional<DistributionPlotInput>& shownPlot() const { return plot_; }
    // How many times a plot was shown (a redraw counts).
    int drawCount() const { return draws_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Session& session_;
    std::optional<DistributionPlotInput> plot_;
    int draws_ = 0;
};
