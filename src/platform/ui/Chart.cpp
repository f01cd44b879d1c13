#include "platform/ui/Chart.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QHorizontalBarSeries>
#include <QImage>
#include <QLineSeries>
#include <QLinearGradient>
#include <QPainter>
#include <QScatterSeries>
#include <QSet>
#include <QVBoxLayout>
#include <QValueAxis>
#include <QXYSeries>
#include <algorithm>
#include <cmath>

#include "platform/numbers/NumberParsing.h"

namespace {
// Qt Charts wants printf formats; our plots give display formats.
QString printfFormat(const QString& displayFormat) {
    if (displayFormat.isEmpty())
        return QStringLiteral("%g");
    const std::optional<int> decimals = hashFormatDecimals(displayFormat);
    return QStringLiteral("%.%1f").arg(decimals.value_or(0));
}
}  // namespace

Chart::Chart(QWidget* parent) : QWidget(parent) {
    chart_ = new QChart;
    chart_->legend()->hide();
    x_ = new QValueAxis;
    y_ = new QValueAxis;
    chart_->addAxis(x_, Qt::AlignBottom);
    chart_->addAxis(y_, Qt::AlignLeft);
    // The bars' axis stays on the chart, hidden while lines are shown.
    categories_ = new QBarCategoryAxis;
    chart_->addAxis(categories_, Qt::AlignBottom);
    categories_->setVisible(false);
    // Its labels take their room but are drawn by the chart (setClassLabels).
    categories_->setLabelsColor(Qt::transparent);
    // The axis of horizontal bars, at the left.
    sideCategories_ = new QBarCategoryAxis;
    chart_->addAxis(sideCategories_, Qt::AlignLeft);
    sideCategories_->setVisible(false);
    connect(chart_, &QChart::plotAreaChanged, this, [this] {
        layoutClassLabels();
        fitSideCategories();
    });
    view_ = new QChartView(chart_, this);
    view_->setRenderHint(QPainter::Antialiasing);
    view_->setObjectName(QStringLiteral("qt_chartview"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    clear();
}

void Chart::clear() {
    chart_->removeAllSeries();
    bars_ = nullptr;
    spanTexts_.clear();
    setClassLabels({});
    categories_->clear();
    categories_->setTitleText(QString());
    categories_->setVisible(false);
    sideCategories_->clear();
    sideCategories_->setTitleText(QString());
    sideCategories_->setVisible(false);
    barsReversed_ = false;
    x_->setVisible(true);
    y_->setVisible(true);
    chart_->setTitle(QString());
    title_.clear();
    bottomTitle_.clear();
    leftTitle_.clear();
    x_->setTitleText(QString());
    y_->setTitleText(QString());
    x_->setRange(0.0, 1.0);
    y_->setRange(0.0, 1.0);
}

bool Chart::isEmpty() const {
    return chart_->series().isEmpty();
}

void Chart::setFontFamily(const QString& family) {
    fontFamily_ = family;
    applyFonts();
}

void Chart::applyFonts() {
    if (fontFamily_.isEmpty())
        return;
    auto withFamily = [this](QFont f) {
        f.setFamily(fontFamily_);
        return f;
    };
    chart_->setTitleFont(withFamily(chart_->titleFont()));
    for (QValueAxis* axis : {x_, y_}) {
        axis->setLabelsFont(withFamily(axis->labelsFont()));
        axis->setTitleFont(withFamily(axis->titleFont()));
    }
}

void Chart::setTitle(const QString& title) {
    title_ = title;
    // The chart shows its title as rich text: line breaks become <br>.
    QString shown = title.toHtmlEscaped();
    shown.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    chart_->setTitle(shown);
}
void Chart::setBottomTitle(const QString& title) {
    bottomTitle_ = title;
    x_->setTitleText(title);
    categories_->setTitleText(title);
}
void Chart::setLeftTitle(const QString& title) {
    leftTitle_ = title;
    y_->setTitleText(title);
}
QString Chart::title() const {
    return title_;
}
QString Chart::bottomTitle() const {
    return bottomTitle_;
}
QString Chart::leftTitle() const {
    return leftTitle_;
}

namespace {
bool rangeChanges(const QValueAxis* axis, double min, double max) {
    return max > min && (axis->min() != min || axis->max() != max);
}

// Each setting that changes lays the axis and the chart out again and
// repaints all of it: a setting that stays as it is is not made again.
void setAxis(QValueAxis* axis, double min, double max, int tickCount, const QString& labelFormat) {
    if (!(max > min))
        return;
    if (rangeChanges(axis, min, max))
        axis->setRange(min, max);
    if (axis->tickCount() != std::max(2, tickCount))
        axis->setTickCount(std::max(2, tickCount));
    if (const QString format = printfFormat(labelFormat); axis->labelFormat() != format)
        axis->setLabelFormat(format);
}
}  // namespace

void Chart::setXAxis(double min, double max, int tickCount, const QString& labelFormat) {
    setAxis(x_, min, max, tickCount, labelFormat);
}

void Chart::setYAxis(double min, double max, int tickCount, const QString& labelFormat) {
    setAxis(y_, min, max, tickCount, labelFormat);
}

double Chart::xMin() const {
    return x_->min();
}
double Chart::xMax() const {
    return x_->max();
}
double Chart::yMin() const {
    return y_->min();
}
double Chart::yMax() const {
    return y_->max();
}

namespace {
// A series keeps only the points it can draw; its index is its place in the chart.
int addSeries(QChart* chart, QValueAxis* x, QValueAxis* y, QXYSeries* series,
              const QList<QPointF>& points) {
    for (const QPointF& p : points) {
        if (std::isfinite(p.x()) && std::isfinite(p.y()))
            series->append(p);
    }
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    return int(chart->series().size()) - 1;
}

template <class Series>
QList<QPointF> pointsOf(const QChart* chart, int index) {
    const auto all = chart->series();
    if (index < 0 || index >= all.size())
        return {};
    if (auto* series = qobject_cast<Series*>(all[index]))
        return series->points();
    return {};
}
}  // namespace

int Chart::addLine(const QList<QPointF>& points, const QColor& color, qreal width) {
    auto* series = new QLineSeries;
    const int index = addSeries(chart_, x_, y_, series, points);
    QPen pen = series->pen();
    if (color.isValid())
        pen.setColor(color);
    pen.setWidthF(width);
    series->setPen(pen);
    return index;
}

int Chart::seriesCount() const {
    return int(chart_->series().size());
}

QList<QPointF> Chart::seriesPoints(int index) const {
    return pointsOf<QLineSeries>(chart_, index);
}

// The axis keeps one of equal categories, and lays out every label it holds:
// labels that do not fit beside each other are left out (every step-th one
// shown), and equal or left-out labels are told apart by a few zero-width
// characters (the index in base 4), so every bar keeps its place.
QStringList Chart::axisCategories(const QStringList& labels, bool horizontal) const {
    const auto n = labels.size();
    QBarCategoryAxis* axis = horizontal ? sideCategories_ : categories_;
    const QFontMetrics metrics(axis->labelsFont());
    const QRectF area = chart_->plotArea();
    double room = horizontal ? area.height() : area.width();
    if (!(room > 0.0))
        room = horizontal ? view_->height() : view_->width();
    double widest = 0.0;
    if (!horizontal) {
        for (const QString& label : labels)
            widest = std::max<double>(widest, metrics.horizontalAdvance(label));
    }
    const double extent = (horizontal ? 0.0 : widest) + metrics.height();
    const qsizetype fitting = std::max<qsizetype>(1, static_cast<qsizetype>(room / extent));
    const qsizetype step = (n + fitting - 1) / fitting;
    static const QChar marks[] = {QChar(0x200B), QChar(0x200C), QChar(0x200D), QChar(0x2060)};
    QStringList out;
    out.reserve(n);
    QSet<QString> seen;
    for (qsizetype i = 0; i < n; ++i) {
        QString l = step > 1 && i % step != 0 ? QString() : labels[i];
        // The axis drops a null category, and its bar with it.
        if (l.isNull())
            l = QStringLiteral("");
        if (seen.contains(l)) {
            l += QChar(0xFEFF);  // no index of another label ends the same way
            for (qsizetype k = i + 1; k > 0; k /= 4)
                l += marks[k % 4];
        }
        seen.insert(l);
        out << l;
    }
    return out;
}

void Chart::setBars(const QList<double>& heights, const QStringList& labels, const QColor& color) {
    if (bars_) {
        chart_->removeSeries(bars_);
        delete bars_;
        bars_ = nullptr;
    }
    barLabels_ = labels;
    const QStringList unique = axisCategories(labels, look_.horizontal);
    // The category axis stands where the bars stand on: below, or at the
    // left, where the first bar is at the top.
    const bool horizontal = look_.horizontal;
    QBarCategoryAxis* axis = horizontal ? sideCategories_ : categories_;
    QBarCategoryAxis* other = horizontal ? categories_ : sideCategories_;
    other->clear();
    other->setVisible(false);
    barsReversed_ = horizontal;
    axis->clear();
    if (horizontal) {
        axis->append(QStringList(unique.rbegin(), unique.rend()));
    } else {
        // The axis keeps a row of the labels' height with nothing to show;
        // the chart draws the labels itself.
        axis->append(axisCategories(QStringList(labels.size(), QString()), false));
    }
    axis->setTitleText(horizontal ? leftTitle_ : bottomTitle_);
    if (!fontFamily_.isEmpty()) {
        QFont f = axis->labelsFont();
        f.setFamily(fontFamily_);
        axis->setLabelsFont(f);
        axis->setTitleFont(x_->titleFont());
    }
    setClassLabels(horizontal ? QStringList() : spanTexts_.isEmpty() ? labels : spanTexts_);
    QValueAxis* values = horizontal ? x_ : y_;
    x_->setVisible(horizontal);
    y_->setVisible(!horizontal);
    axis->setVisible(true);
    auto* set = new QBarSet(QString());
    double top = 0.0;
    QList<double> shown = heights;
    if (barsReversed_)
        std::reverse(shown.begin(), shown.end());
    for (double h : shown) {
        const double v = std::isfinite(h) ? h : 0.0;
        set->append(v);
        top = std::max(top, v);
    }
    barColor_ = color;
    if (color.isValid())
        set->setColor(color);
    if (horizontal)
        bars_ = new QHorizontalBarSeries;
    else
        bars_ = new QBarSeries;
    bars_->setBarWidth(1.0);
    bars_->append(set);
    chart_->addSeries(bars_);
    bars_->attachAxis(axis);
    bars_->attachAxis(values);
    values->setLabelFormat(QStringLiteral("%.2f"));
    fitWeightsAxis(values, top);
    if (lookSet_) {
        values->setLabelFormat(QStringLiteral("%g"));
        applyBarLook();
    }
}

void Chart::fitWeightsAxis(QValueAxis* values, double top) const {
    values->setRange(0.0, top > 0.0 ? top * 1.1 : 1.0);
    if (lookSet_) {
        // Round figures on the weights' axis, from the same tick count each
        // time: the rounding changes the count, which would else carry over.
        values->setTickCount(5);
        values->applyNiceNumbers();
    }
}

bool Chart::updateBarHeights(const QList<double>& heights, const QStringList& labels,
                             const QColor& color) {
    if (!bars_ || chart_->series().size() != 1 || labels != barLabels_ || color != barColor_ ||
        barsReversed_ != look_.horizontal || bars_->barSets().size() != 1)
        return false;
    QBarSet* set = bars_->barSets().front();
    if (set->count() != heights.size())
        return false;
    double top = 0.0;
    const qsizetype n = heights.size();
    for (qsizetype i = 0; i < n; ++i) {
        const double h = heights[barsReversed_ ? n - 1 - i : i];
        const double v = std::isfinite(h) ? h : 0.0;
        if (set->at(i) != v)
            set->replace(i, v);
        top = std::max(top, v);
    }
    fitWeightsAxis(look_.horizontal ? x_ : y_, top);
    return true;
}

void Chart::setClassLabels(const QStringList& labels) {
    qDeleteAll(classLabels_);
    classLabels_.clear();
    for (const QString& label : labels) {
        auto* item = new QGraphicsSimpleTextItem(label, chart_);
        item->setFont(categories_->labelsFont());
        item->setBrush(x_->labelsBrush());
        classLabels_ << item;
    }
    layoutClassLabels();
}

void Chart::setSpanTexts(const QStringList& texts) {
    spanTexts_ = texts;
    if (bars_ && !look_.horizontal)
        setClassLabels(spanTexts_.isEmpty() ? barLabels_ : spanTexts_);
}

void Chart::fitSideCategories() {
    if (!bars_ || !look_.horizontal || barLabels_.isEmpty())
        return;
    const QStringList fitting = axisCategories(barLabels_, true);
    const QStringList topDown(fitting.rbegin(), fitting.rend());
    // Only a change: the same labels lay nothing out again.
    if (sideCategories_->categories() != topDown)
        sideCategories_->setCategories(topDown);
}

// Each label centred under its bar; where they do not fit beside each other
// every step-th one is shown, whole. Span texts stand at even steps from the
// first bar's low edge to the last one's high edge, all of them.
void Chart::layoutClassLabels() {
    if (classLabels_.isEmpty())
        return;
    const QRectF area = chart_->plotArea();
    const auto n = classLabels_.size();
    if (!(area.width() > 0.0))
        return;
    if (!spanTexts_.isEmpty()) {
        for (qsizetype i = 0; i < n; ++i) {
            QGraphicsSimpleTextItem* item = classLabels_[i];
            const double at =
                n > 1 ? area.left() + area.width() * static_cast<double>(i) / double(n - 1)
                      : area.center().x();
            item->setVisible(true);
            item->setPos(at - item->boundingRect().width() / 2.0, area.bottom() + 4.0);
        }
        return;
    }
    const double slot = area.width() / static_cast<double>(n);
    double widest = 0.0, height = 0.0;
    for (const QGraphicsSimpleTextItem* item : classLabels_) {
        widest = std::max(widest, item->boundingRect().width());
        height = std::max(height, item->boundingRect().height());
    }
    const qsizetype step =
        std::max<qsizetype>(1, static_cast<qsizetype>(std::ceil((widest + height) / slot)));
    for (qsizetype i = 0; i < n; ++i) {
        QGraphicsSimpleTextItem* item = classLabels_[i];
        item->setVisible(i % step == 0);
        const double centre = area.left() + (static_cast<double>(i) + 0.5) * slot;
        item->setPos(centre - item->boundingRect().width() / 2.0, area.bottom() + 4.0);
    }
}

QList<std::pair<QString, QRectF>> Chart::shownClassLabels() const {
    QList<std::pair<QString, QRectF>> out;
    for (const QGraphicsSimpleTextItem* item : classLabels_) {
        if (item->isVisible())
            out.append({item->text(), item->mapRectToParent(item->boundingRect())});
    }
    return out;
}

QList<double> Chart::barHeights() const {
    QList<double> out;
    if (bars_ && !bars_->barSets().isEmpty()) {
        const QBarSet* set = bars_->barSets().first();
        for (int i = 0; i < set->count(); ++i)
            out << set->at(i);
    }
    if (barsReversed_)
        std::reverse(out.begin(), out.end());
    return out;
}

QStringList Chart::barLabels() const {
    return bars_ ? barLabels_ : QStringList();
}

QPixmap Chart::picture(const QSize& size) {
    if (size.isValid() && size != view_->size()) {
        const QSize old = view_->size();
        view_->resize(size);
        QPixmap p = view_->grab();
        view_->resize(old);
        return p;
    }
    return view_->grab();
}

void Chart::copyToClipboard() {
    QClipboard* clipboard = QApplication::clipboard();
    if (!clipboard)
        return;
    clipboard->clear();
    clipboard->setPixmap(picture());
}

// ---- marker series ----
int Chart::addMarkers(const QList<QPointF>& points, const QColor& color, qreal size) {
    auto* series = new QScatterSeries;
    series->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    series->setMarkerSize(size);
    const int index = addSeries(chart_, x_, y_, series, points);
    if (color.isValid()) {
        series->setColor(color);
        series->setBorderColor(color);
    }
    return index;
}

QList<QPointF> Chart::markerPoints(int index) const {
    return pointsOf<QScatterSeries>(chart_, index);
}
namespace {
QList<QPointF> drawablePoints(const QList<QPointF>& points) {
    QList<QPointF> drawn;
    drawn.reserve(points.size());
    for (const QPointF& p : points) {
        if (std::isfinite(p.x()) && std::isfinite(p.y()))
            drawn << p;
    }
    return drawn;
}
}  // namespace

bool Chart::replacePoints(int index, const QList<QPointF>& points) {
    const auto all = chart_->series();
    if (index < 0 || index >= all.size())
        return false;
    auto* series = qobject_cast<QXYSeries*>(all[index]);
    if (!series)
        return false;
    series->replace(drawablePoints(points));
    return true;
}

bool Chart::replaceAllPoints(const QList<QList<QPointF>>& points, const AxisSettings& x,
                             const AxisSettings& y) {
    const auto all = chart_->series();
    if (points.size() != all.size())
        return false;
    QList<QXYSeries*> series;
    for (QAbstractSeries* s : all) {
        auto* xy = qobject_cast<QXYSeries*>(s);
        if (!xy)
            return false;
        series << xy;
    }
    // A moved range lays out every series with the points it holds: a line
    // emptied first is laid out only with its new points. Markers keep
    // theirs, as emptied they would be made again one by one.
    if (rangeChanges(x_, x.min, x.max) || rangeChanges(y_, y.min, y.max)) {
        for (QXYSeries* s : series) {
            if (s->type() == QAbstractSeries::SeriesTypeLine)
                s->replace(QList<QPointF>());
        }
    }
    setAxis(x_, x.min, x.max, x.tickCount, x.labelFormat);
    setAxis(y_, y.min, y.max, y.tickCount, y.labelFormat);
    for (qsizetype i = 0; i < series.size(); ++i)
        series[i]->replace(drawablePoints(points[i]));
    return true;
}
// ---- end of the marker series ----

// ---- bar look ----

void Chart::setBarLook(const BarLook& look) {
    look_ = look;
    lookSet_ = true;
    const QColor back =
        look.background == BarBackground::Grey ? QColor(192, 192, 192) : QColor(Qt::white);
    chart_->setBackgroundBrush(back);
    chart_->setBackgroundRoundness(0);
    view_->setBackgroundBrush(back);
    applyBarLook();
}

void Chart::applyBarLook() {
    if (!bars_ || bars_->barSets().isEmpty())
        return;
    QBarSet* set = bars_->barSets().first();
    const QColor base = barColor_.isValid() ? barColor_ : set->color();
    if (look_.shaded) {
        // Light on one face, dark on the other: a bar that stands out.
        QLinearGradient g(0, 0, look_.horizontal ? 0 : 1, look_.horizontal ? 1 : 0);
        g.setCoordinateMode(QGradient::ObjectBoundingMode);
        g.setColorAt(0.0, base.lighter(150));
        g.setColorAt(0.45, base);
        g.setColorAt(1.0, base.darker(220));
        set->setBrush(QBrush(g));
        set->setPen(QPen(base.darker(300), 1));
        bars_->setBarWidth(0.7);
    } else {
        set->setBrush(base);
        set->setPen(QPen(base.darker(200), 1));
        bars_->setBarWidth(0.8);
    }
}

QColor Chart::barColor() const {
    if (!bars_ || bars_->barSets().isEmpty())
        return QColor();
    return barColor_.isValid() ? barColor_ : bars_->barSets().first()->color();
}

QImage Chart::drawing(const QSize& size) {
    if (!size.isValid() || size.isEmpty())
        return QImage();
    // The chart laid out at the size, also when it is never shown, and drawn
    // at twice the size, so that it stays sharp on paper.
    const QSizeF old = chart_->size();
    chart_->resize(QSizeF(size));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The bars' labels as many as fit at this size, laid out once more.
    fitSideCategories();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QImage image(size * 2, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area(chart_->scenePos(), QSizeF(size));
        chart_->scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(size * 2)), area);
    }
    chart_->resize(old);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    fitSideCategories();
    return image;
}
