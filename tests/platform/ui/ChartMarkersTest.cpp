// The chart's marker series: points drawn as markers beside the lines, on the
// same axes, and gone with clear().
#include <gtest/gtest.h>

#include <QPointF>
#include <limits>

#include "platform/ui/Chart.h"

namespace {

TEST(ChartMarkersTest, MarkersSitBesideTheLinesAndClearWithThem) {
    Chart chart;
    const int line = chart.addLine({{0, 0}, {1, 1}, {2, 0}});
    const int markers = chart.addMarkers(
        {{1, 1}, {std::numeric_limits<double>::quiet_NaN(), 2}, {2, 0}}, QColor(Qt::red));
    EXPECT_EQ(chart.seriesCount(), 2);
    EXPECT_EQ(markers, line + 1);
    // A point that cannot be drawn is left out.
    EXPECT_EQ(chart.markerPoints(markers), (QList<QPointF>{{1, 1}, {2, 0}}));
    EXPECT_TRUE(chart.markerPoints(line).isEmpty());
    EXPECT_TRUE(chart.markerPoints(7).isEmpty());
    EXPECT_TRUE(chart.seriesPoints(markers).isEmpty());
    EXPECT_FALSE(chart.picture(QSize(200, 150)).isNull());
    chart.clear();
    EXPECT_TRUE(chart.isEmpty());
}

}  // namespace
