/*
 * Turns ranked rows and three look settings into bar charts, drawn in a Chart the caller passes in
 * or in an off-screen one made for the call. The drawing paths meet in the drawParetoChart that
 * takes a ParetoChartStyle, which clears the chart, sets its look and then adds the bars. The
 * picture functions take their size in twips and convert it to pixels before asking the chart for
 * its drawing.
 */
#include "reports/ParetoCharts.h"

#include <QFont>
#include <cmath>

#include "model/State.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/PrintPreview.h"

namespace {

const QString kWeightTitle = QStringLiteral("Weight (%)");

// At 15 twips per pixel, 3240 twips become 216 pixels. The divisor is held at 1 or more, so a zero
// resolution cannot divide by zero.
int pixels(double twips, int twipsPerPixel) {
    return int(std::lround(twips / std::max(1, twipsPerPixel)));
}

}  // namespace

QColor chartPaletteColor(int index) {
    static const QColor palette[16] = {
        QColor(0, 0, 0),       QColor(0, 0, 128),     QColor(0, 128, 0),
        QColor(0, 128, 128),   QColor(128, 0, 0),     QColor(128, 0, 128),
        QColor(128, 128, 0),   QColor(192, 192, 192), QColor(128, 128, 128),
        QColor(0, 0, 255),     QColor(0, 255, 0),     QColor(0, 255, 255),
        QColor(255, 0, 0),     QColor(255, 0, 255),   QColor(255, 255, 0),
        QColor(255, 255, 255)};
    // An index outside 0 to 15 takes the nearest end: -1 gives black and 20 gives white.
    return palette[std::clamp(index, 0, 15)];
}

ParetoChartStyle paretoChartStyle(const Settings& settings) {
    return {settings.ParetoGraphStyle, settings.ParetoGraphType, settings.ParetoGraphBackground};
}

int paretoBarColorIndex(const ParetoChartStyle& style) {
    return style.background == 7 && style.type == 3 ? 8 : 7;
}

Chart::BarLook paretoBarLook(const ParetoChartStyle& style) {
    Chart::BarLook look;
    // Any style but 2 counts as horizontal, so the default 0 does too.
    look.horizontal = style.style != 2;
    look.background =
        style.background == 15 ? Chart::BarBackground::Clear : Chart::BarBackground::Grey;
    look.shaded = style.type != 3;
    return look;
}

void drawParetoChart(const Settings& settings, Chart& chart, const QList<ParetoRow>& rows,
                     bool namesAsLabels) {
    drawParetoChart(paretoChartStyle(settings), chart, rows, namesAsLabels);
}

void drawParetoChart(const ParetoChartStyle& style, Chart& chart, const QList<ParetoRow>& rows,
                     bool namesAsLabels) {
    chart.clear();
    const Chart::BarLook look = paretoBarLook(style);
    chart.setBarLook(look);
    // The chart is already cleared and has its look here, so an empty ranking leaves no bars or
    // axis title from an earlier drawing.
    if (rows.isEmpty())
        return;
    QList<double> heights;
    QStringList labels;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // Weights are held as display text, so a bar has the rounded height the table shows.
        heights << TextNumber(rows[i].weight);
        labels << (namesAsLabels ? rows[i].name : QString::number(i + 1));
    }
    // The weights' axis is titled; the bars' labels say what they are.
    if (look.horizontal)
        chart.setBottomTitle(kWeightTitle);
    else
        chart.setLeftTitle(kWeightTitle);
    chart.setBars(heights, labels, chartPaletteColor(paretoBarColorIndex(style)));
}

QImage paretoReportChartPicture(const ParetoChartStyle& style, const QString& fontName,
                                QSize twipsPerPixel, Chart& chart, const QList<ParetoRow>& rows,
                                QSizeF twips) {
    drawParetoChart(style, chart, rows, false);
    chart.setTitle(QStringLiteral("Pareto Diagram"));
    const QString family = reportFontFamily(fontName);
    if (!family.isEmpty())
        chart.setFontFamily(family);
    // Laid out half as large again as the page gives it, so that the axes keep
    // room for their labels and titles in a chart this small; the page scales
    // the drawing into its place.
    constexpr double kRoom = 1.5;
    // A width of 3240 twips at 15 per pixel is 216 pixels, drawn here as 324.
    return chart.drawing(
        QSize(int(std::lround(kRoom * pixels(twips.width(), twipsPerPixel.width()))),
              int(std::lround(kRoom * pixels(twips.height(), twipsPerPixel.height())))));
}

QImage paretoChartPicture(const Session& session, const Settings& settings,
                          const QList<ParetoRow>& rows, bool namesAsLabels, QSizeF twips) {
    Chart chart;
    chart.setAttribute(Qt::WA_DontShowOnScreen);
    drawParetoChart(settings, chart, rows, namesAsLabels);
    return chart.drawing(QSize(pixels(twips.width(), session.TwipsPerPixelX),
                               pixels(twips.height(), session.TwipsPerPixelY)));
}

QSizeF paretoWindowChartTwips(const Session& session) {
    // Heading 46, ten rows of 20 and 2 for the frame make 248 pixels, in step with
    // ParetoPlot::gridHeightFor when the grid's frame is one pixel wide.
    const int heading = int(std::lround(2.3 * kParetoRowHeight));
    const int grid = heading + kParetoVisibleRows * kParetoRowHeight + 2;
    return QSizeF(double(kParetoChartWidth) * session.TwipsPerPixelX,
                  double(grid) * session.TwipsPerPixelY);
}
