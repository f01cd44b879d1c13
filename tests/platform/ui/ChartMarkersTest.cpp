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
    // New points go into a series in place; the series keeps its kind.
    EXPECT_TRUE(chart.replacePoints(markers, {{0.5, 0.5}}));
    EXPECT_EQ(chart.markerPoints(markers), (QList<QPointF>{{0.5, 0.5}}));
    EXPECT_TRUE(chart.replacePoints(line, {{0, 1}, {1, 0}}));
    EXPECT_EQ(chart.seriesPoints(line), (QList<QPointF>{{0, 1}, {1, 0}}));
    EXPECT_FALSE(chart.replacePoints(5, {}));
    chart.clear();
    EXPECT_TRUE(chart.isEmpty());
}

}  // namespace
