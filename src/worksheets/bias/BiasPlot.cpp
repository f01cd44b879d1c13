/*
 * Maps scroll bar positions to zoom factors and back, and keeps a copy of the last plot so that
 * every repaint can draw it again through the host.
 */
#include "worksheets/bias/BiasPlot.h"

#include <QPainter>
#include <cmath>

#include "ui/BiasComputations.h"

double PlotZoomOfPosition(int position) {
    return (402 - position) / 100.0;
}

int PlotPositionOfZoom(double zoom) {
    // Rounds instead of truncating, because 100 * zoom can fall just beside a whole number.
    return static_cast<int>(std::lround(402 - 100 * zoom));
}

BiasPlotPicture::BiasPlotPicture(BiasComputations& bias, QWidget* parent)
    : QWidget(parent), bias_(bias) {
    // Without this the palette colour set in showPlot would not be filled in behind the plot.
    setAutoFillBackground(true);
}

void BiasPlotPicture::showPlot(const DistributionPlotInput& in) {
    plot_ = in;
    ++draws_;
    QPalette p = palette();
    p.setColor(QPalette::Window, in.BackColor.isValid() ? in.BackColor : QColor(Qt::white));
    setPalette(p);
    update();
}

void BiasPlotPicture::clearPlot() {
    plot_.reset();
    update();
}

void BiasPlotPicture::paintEvent(QPaintEvent*) {
    if (!plot_)
        return;
    QPainter painter(this);
    bias_.paintDistributionPlot(painter, rect(), *plot_);
}
