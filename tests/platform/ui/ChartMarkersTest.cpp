// The chart's marker series: points drawn as markers beside the lines, on the
// same axes, and gone with clear().
#include <gtest/gtest.h>

#include <QChartView>
#include <QPointF>
#include <QValueAxis>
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

// An axis given the settings it has already is left as it is: each change
// lays the chart out again and repaints it whole, so a plot redrawn with the
// same axes pays only for its new points.
TEST(ChartMarkersTest, AnAxisSetAsItIsStaysUntouched) {
    Chart chart;
    chart.addLine({{0, 0}, {200, 1}});
    chart.setYAxis(-1.1, 1.1, 5, QStringLiteral("##0.00"));
    auto* view = chart.findChild<QChartView*>(QStringLiteral("qt_chartview"));
    ASSERT_NE(view, nullptr);
    auto* axis = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(axis, nullptr);
    int range = 0, ticks = 0, format = 0;
    QObject::connect(axis, &QValueAxis::rangeChanged, [&] { ++range; });
    QObject::connect(axis, &QValueAxis::tickCountChanged, [&] { ++ticks; });
    QObject::connect(axis, &QValueAxis::labelFormatChanged, [&] { ++format; });
    chart.setYAxis(-1.1, 1.1, 5, QStringLiteral("##0.00"));
    EXPECT_EQ(range + ticks + format, 0);
    chart.setYAxis(-1.2, 1.2, 5, QStringLiteral("##0.00"));
    EXPECT_EQ(range, 1);
    EXPECT_EQ(ticks + format, 0);
    chart.setYAxis(-1.2, 1.2, 7, QStringLiteral("##0.0"));
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(format, 1);
    EXPECT_EQ(axis->labelFormat(), QStringLiteral("%.1f"));
    EXPECT_EQ(chart.yMin(), -1.2);
    EXPECT_EQ(chart.yMax(), 1.2);
}

}  // namespace
