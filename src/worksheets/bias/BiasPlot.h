#pragma once
// The compact density plot of the bias worksheet: the parameter's curve, its
// centre and limits drawn small in the worksheet, zoomed by the scroll bar
// beside it.
#include <QString>
#include <QWidget>
#include <optional>

#include "reports/DistributionPlot.h"
#include "worksheets/bias/BiasCompactPlot.h"

class BiasComputations;

// The zoom of a scroll bar position (2 to 400): 4.00 at 2, 0.02 at 400.
double PlotZoomOfPosition(int position);
// The position that shows a zoom, to the nearest whole number (1.0 gives 302).
int PlotPositionOfZoom(double zoom);

// The picture box: shows one plot, or its background when cleared.
class BiasPlotPicture final : public QWidget {
public:
    // The host paints the plot.
    explicit BiasPlotPicture(BiasComputations& bias, QWidget* parent = nullptr);
    void showPlot(const DistributionPlotInput& in);
    void clearPlot();
    const std::optional<DistributionPlotInput>& shownPlot() const { return plot_; }
    // How many times a plot was shown (a redraw counts).
    int drawCount() const { return draws_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BiasComputations& bias_;
    std::optional<DistributionPlotInput> plot_;
    int draws_ = 0;
};
