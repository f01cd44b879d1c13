#pragma once
// The chart of every plot: a line chart over Qt Charts with the calls the
// plots use (titles, two value axes with label formats, line series, clear,
// picture and clipboard copy). Settings that do not apply are ignored, as the
// plots expect of their chart.
#include <QColor>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <utility>

class QAbstractBarSeries;
class QBarCategoryAxis;
class QGraphicsSimpleTextItem;
class QChart;
class QChartView;
class QValueAxis;

class Chart final : public QWidget {
    Q_OBJECT
public:
    explicit Chart(QWidget* parent = nullptr);

    // Removes every series and title; the axes go back to 0..1.
    void clear();
    bool isEmpty() const;

    void setFontFamily(const QString& family);
    void setTitle(const QString& title);
    void setBottomTitle(const QString& title);
    void setLeftTitle(const QString& title);
    QString title() const;
    QString bottomTitle() const;
    QString leftTitle() const;

    // An axis from min to max with ticks equally spaced and the labels in a
    // display format ("##0.0"); an empty format shows plain numbers.
    void setXAxis(double min, double max, int tickCount, const QString& labelFormat);
    void setYAxis(double min, double max, int tickCount, const QString& labelFormat);
    double xMin() const;
    double xMax() const;
    double yMin() const;
    double yMax() const;

    // Adds a line through the points, in order; returns its index.
    int addLine(const QList<QPointF>& points, const QColor& color = QColor(), qreal width = 2.0);
    int seriesCount() const;
    QList<QPointF> seriesPoints(int index) const;

    // Shows bars of the heights in place of the lines, one under each label;
    // the left axis runs from 0 to a little above the highest bar. clear()
    // takes them away.
    void setBars(const QList<double>& heights, const QStringList& labels,
                 const QColor& color = QColor());
    QList<double> barHeights() const;
    QStringList barLabels() const;
    // Gives the bars already shown new heights, where only their heights
    // change (the same labels, colour and nothing else drawn): the axes keep
    // their layout. False, changing nothing, when anything else would change.
    bool updateBarHeights(const QList<double>& heights, const QStringList& labels,
                          const QColor& color = QColor());

    // ---- marker series ----
    // Adds the points as round markers without a line (the samples of a
    // signal, say), on the same axes as the lines; returns its index.
    int addMarkers(const QList<QPointF>& points, const QColor& color = QColor(),
                   qreal size = 8.0);
    // The points of a marker series; empty for a line or an index out of range.
    QList<QPointF> markerPoints(int index) const;
    // Puts new points into a line or marker series in place, which redraws
    // far faster than clearing and adding it again; false for an index out
    // of range.
    bool replacePoints(int index, const QList<QPointF>& points);
    // The settings of one value axis, as setXAxis and setYAxis take them.
    struct AxisSettings {
        double min = 0.0;
        double max = 1.0;
        int tickCount = 5;
        QString labelFormat;
    };
    // New points for every series shown (a list for each, in order) and the
    // axes fitted to them, in one step: a line is laid out once, where a
    // range set after its new points lays it out again. False, changing
    // nothing, when the lists do not match the line and marker series shown.
    bool replaceAllPoints(const QList<QList<QPointF>>& points, const AxisSettings& x,
                          const AxisSettings& y);
    // ---- end of the marker series ----

    // ---- bar look: orientation, background and the shaded ("3-D") bar ----
    enum class BarBackground { Clear, Grey };
    struct BarLook {
        // Bars standing on the left axis, the first label at the top.
        bool horizontal = false;
        BarBackground background = BarBackground::Clear;
        // Shaded across its width, with an outline: the bar's "3-D" look.
        bool shaded = false;
        bool operator==(const BarLook&) const = default;
    };
    // For the bars shown now and those set later; clear() keeps it.
    void setBarLook(const BarLook& look);
    BarLook barLook() const { return look_; }
    QColor barColor() const;
    // The chart drawn at the size (pixels), at twice the resolution, for a
    // report page.
    QImage drawing(const QSize& size);
    // ---- end of the bar look ----

    // Texts spread evenly under vertical bars from the low edge of the first
    // to the high edge of the last, in place of a label under each bar (a
    // histogram's low end, middle and high end); empty: the bars' labels.
    // clear() takes them away.
    void setSpanTexts(const QStringList& texts);

    // The class labels under vertical bars that are shown now, with their
    // places in the chart's coordinates.
    QList<std::pair<QString, QRectF>> shownClassLabels() const;

    // The chart as it is drawn now.
    QPixmap picture(const QSize& size = QSize());
    // Empties the clipboard and puts the picture there.
    void copyToClipboard();

private:
    void fitWeightsAxis(QValueAxis* values, double top) const;
    void applyFonts();
    void applyBarLook();
    QStringList axisCategories(const QStringList& labels, bool horizontal) const;
    // The labels under vertical bars, drawn by the chart itself: Qt's axis
    // cuts a label to its bar's width, also where the neighbours' are left out.
    void setClassLabels(const QStringList& labels);
    // The left axis' labels of horizontal bars thinned to the room the chart
    // has now: on every layout, also one at a report's size.
    void fitSideCategories();
    void layoutClassLabels();
    QList<QGraphicsSimpleTextItem*> classLabels_;
    QChart* chart_;
    QChartView* view_;
    QValueAxis* x_;
    QValueAxis* y_;
    QAbstractBarSeries* bars_ = nullptr;
    BarLook look_;
    bool lookSet_ = false;
    QColor barColor_;
    QBarCategoryAxis* categories_ = nullptr;
    QBarCategoryAxis* sideCategories_ = nullptr;
    bool barsReversed_ = false;
    QStringList barLabels_;
    QStringList spanTexts_;
    QString title_;
    QString bottomTitle_;
    QString leftTitle_;
    QString fontFamily_;
};
