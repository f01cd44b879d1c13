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

// The points of every series and the axes fitted to them go in together;
// lists that do not match the series shown change nothing.
TEST(ChartMarkersTest, AllPointsAndTheAxesGoInTogether) {
    Chart chart;
    chart.addLine({{0, 0}, {1, 1}, {2, 0}});
    chart.addMarkers({{1, 1}});
    chart.setXAxis(0.0, 2.0, 5, QStringLiteral("##0"));
    chart.setYAxis(-1.1, 1.1, 5, QStringLiteral("##0.00"));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QList<QPointF> line{{0, 0}, {1, 3}, {2, nan}, {3, -3}};
    const QList<QPointF> markers{{1, 3}, {3, -3}};
    const Chart::AxisSettings x{0.0, 3.0, 4, QStringLiteral("##0")};
    const Chart::AxisSettings y{-3.3, 3.3, 5, QStringLiteral("##0.0")};
    ASSERT_TRUE(chart.replaceAllPoints({line, markers}, x, y));
    EXPECT_EQ(chart.seriesPoints(0), (QList<QPointF>{{0, 0}, {1, 3}, {3, -3}}));
    EXPECT_EQ(chart.markerPoints(1), markers);
    EXPECT_EQ(chart.xMax(), 3.0);
    EXPECT_EQ(chart.yMin(), -3.3);
    EXPECT_EQ(chart.yMax(), 3.3);
    auto* view = chart.findChild<QChartView*>(QStringLiteral("qt_chartview"));
    ASSERT_NE(view, nullptr);
    auto* yAxis = qobject_cast<QValueAxis*>(view->chart()->axes(Qt::Vertical).value(0));
    ASSERT_NE(yAxis, nullptr);
    EXPECT_EQ(yAxis->labelFormat(), QStringLiteral("%.1f"));
    // The same axes with new points: the points alone change.
    ASSERT_TRUE(chart.replaceAllPoints({{{0, 1}}, {{0, 1}}}, x, y));
    EXPECT_EQ(chart.seriesPoints(0), (QList<QPointF>{{0, 1}}));
    EXPECT_EQ(chart.yMax(), 3.3);

    const Chart::AxisSettings other{-9.0, 9.0, 3, QString()};
    const struct {
        const char* what;
        QList<QList<QPointF>> points;
    } refused[] = {
        {"one list short", {line}},
        {"one list too many", {line, markers, markers}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(chart.replaceAllPoints(c.points, other, other));
        EXPECT_EQ(chart.seriesPoints(0), (QList<QPointF>{{0, 1}}));
        EXPECT_EQ(chart.markerPoints(1), (QList<QPointF>{{0, 1}}));
        EXPECT_EQ(chart.yMax(), 3.3);
        EXPECT_EQ(chart.xMax(), 3.0);
    }
    // Bars take no points.
    chart.clear();
    chart.setBars({1.0, 2.0}, {QStringLiteral("a"), QStringLiteral("b")});
    EXPECT_FALSE(chart.replaceAllPoints({line}, x, y));
    EXPECT_EQ(chart.barHeights(), (QList<double>{1.0, 2.0}));
}

}  // namespace
