// The labels under vertical bars: each shown whole, centred under its bar,
// thinned out where they do not fit beside each other, and as many as fit.
#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QRegularExpression>

#include "platform/ui/Chart.h"

namespace {

QStringList classBounds() {
    QStringList labels;
    for (int i = 0; i < 12; ++i)
        labels << QStringLiteral("10.000%1").arg(700 + 100 * i, 4, 10, QLatin1Char('0'));
    return labels;
}

void expectWholeAndApart(const QList<std::pair<QString, QRectF>>& shown,
                         const QStringList& labels) {
    for (qsizetype i = 0; i < shown.size(); ++i) {
        EXPECT_TRUE(labels.contains(shown[i].first)) << shown[i].first.toStdString();
        if (i > 0)
            EXPECT_LT(shown[i - 1].second.right(), shown[i].second.left()) << i;
    }
}

TEST(ChartBarLabelsTest, LabelsAreWholeAndThinnedToTheRoomTheyHave) {
    const QStringList labels = classBounds();
    Chart chart;
    chart.resize(320, 220);
    chart.show();
    chart.setBars(QList<double>(12, 1.0), labels);
    QCoreApplication::processEvents();
    const auto narrow = chart.shownClassLabels();
    ASSERT_FALSE(narrow.isEmpty());
    EXPECT_LT(narrow.size(), labels.size()) << "twelve such labels cannot stand in 320 pixels";
    EXPECT_EQ(narrow.front().first, labels.front());
    expectWholeAndApart(narrow, labels);

    // Wider, more of them are shown; all of them once there is room.
    chart.resize(1800, 400);
    QCoreApplication::processEvents();
    const auto wide = chart.shownClassLabels();
    EXPECT_EQ(wide.size(), labels.size());
    expectWholeAndApart(wide, labels);

    // Bars on the left axis keep the axis' own labels; clear takes them all.
    chart.setBarLook({true});
    chart.setBars(QList<double>(12, 1.0), labels);
    EXPECT_TRUE(chart.shownClassLabels().isEmpty());
    chart.setBarLook({});
    chart.setBars(QList<double>(12, 1.0), labels);
    chart.clear();
    EXPECT_TRUE(chart.shownClassLabels().isEmpty());
}

// Horizontal bars set while the chart has no room yet (a report's chart is
// never shown) get every label once it is laid out at a size with room.
TEST(ChartBarLabelsTest, HorizontalBarsLabelEveryRankWhereTheyFit) {
    QStringList ranks;
    for (int i = 1; i <= 12; ++i)
        ranks << QString::number(i);
    Chart chart;
    chart.setAttribute(Qt::WA_DontShowOnScreen);
    chart.setBarLook({true});
    chart.setBars(QList<double>(12, 1.0), ranks);
    QChart* qchart = chart.findChild<QChartView*>(QStringLiteral("qt_chartview"))->chart();
    const auto shownRanks = [qchart] {
        QStringList shown;
        for (QAbstractAxis* axis : qchart->axes(Qt::Vertical)) {
            if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis);
                categories && categories->isVisible()) {
                for (const QString& c : categories->categories()) {
                    QString visible = c;
                    visible.remove(QRegularExpression(QStringLiteral("[\\x{200B}-\\x{200D}\\x{2060}]")));
                    if (!visible.isEmpty())
                        shown << visible;
                }
            }
        }
        return shown;
    };
    qchart->resize(QSizeF(500, 700));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    EXPECT_EQ(shownRanks().size(), 12) << shownRanks().join(' ').toStdString();
    EXPECT_FALSE(chart.drawing(QSize(500, 700)).isNull());
}

// New heights under the same classes move the bars only; anything else that
// would change is left to a full redraw.
TEST(ChartBarLabelsTest, HeightsUpdateInPlaceOnlyUnderTheSameClasses) {
    const QStringList labels = classBounds();
    QList<double> first, second;
    for (int i = 0; i < 12; ++i) {
        first << 0.01 * i;
        second << 0.5 - 0.02 * i;
    }
    for (const bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "bars on the left axis" : "bars on the bottom axis");
        Chart chart;
        chart.resize(640, 300);
        chart.setBarLook({horizontal});
        EXPECT_FALSE(chart.updateBarHeights(first, labels)) << "nothing drawn yet";
        chart.setBars(first, labels, Qt::blue);
        ASSERT_TRUE(chart.updateBarHeights(second, labels, Qt::blue));
        EXPECT_EQ(chart.barHeights(), second);
        EXPECT_EQ(chart.barLabels(), labels);
        // The weights' axis as a full redraw of the same bars sets it.
        Chart redrawn;
        redrawn.resize(640, 300);
        redrawn.setBarLook({horizontal});
        redrawn.setBars(second, labels, Qt::blue);
        EXPECT_EQ(chart.xMax(), redrawn.xMax());
        EXPECT_EQ(chart.yMax(), redrawn.yMax());
        EXPECT_GE(horizontal ? chart.xMax() : chart.yMax(), 0.5);

        QStringList other = labels;
        other.back() = QStringLiteral("10.002");
        EXPECT_FALSE(chart.updateBarHeights(first, other, Qt::blue));
        EXPECT_FALSE(chart.updateBarHeights(first, labels, Qt::red));
        EXPECT_FALSE(chart.updateBarHeights(first.mid(1), labels.mid(1), Qt::blue));
        EXPECT_EQ(chart.barHeights(), second) << "a refused update changes nothing";
        chart.clear();
        EXPECT_FALSE(chart.updateBarHeights(second, labels, Qt::blue));
    }
}

// Every bar has its slot on the category axis, also where its label is
// empty or left out for want of room.
TEST(ChartBarLabelsTest, EachBarKeepsItsCategory) {
    for (const bool horizontal : {false, true}) {
        SCOPED_TRACE(horizontal ? "bars on the left axis" : "bars on the bottom axis");
        for (const QStringList& labels : {QStringList(6, QString()), classBounds()}) {
            Chart chart;
            chart.resize(320, 220);
            chart.show();
            chart.setBarLook({horizontal});
            chart.setBars(QList<double>(labels.size(), 1.0), labels);
            QCoreApplication::processEvents();
            const QChart* c = chart.findChild<QChartView*>()->chart();
            qsizetype shown = 0;
            for (QAbstractAxis* axis : c->axes())
                if (auto* categories = qobject_cast<QBarCategoryAxis*>(axis);
                    categories && categories->isVisible())
                    shown = categories->count();
            EXPECT_EQ(shown, labels.size());
        }
    }
}

}  // namespace
