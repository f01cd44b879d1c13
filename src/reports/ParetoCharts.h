#pragma once
// The two Pareto charts, drawn from the ranked table: the window's chart
// beside the table, and the report chart that the Pareto report places on
// its page. Both take the look of the "Pareto" settings: the style (3
// horizontal, 2 vertical bars), the type (4 "3-D", 3 flat) and the background
// (7 grey, 15 clear).
#include <QColor>
#include <QList>
#include <QImage>
#include <QSizeF>
#include <QString>

#include "model/analysis/StateGroups.h"
#include "platform/ui/Chart.h"
#include "reports/ParetoAnalysis.h"

// The chart's look as the settings hold it.
struct ParetoChartStyle {
    int style = 0;
    int type = 0;
    int background = 0;
};
ParetoChartStyle paretoChartStyle(const Settings& settings);

// One of the sixteen colours the chart's colour indexes name (0 black to 15
// white, the classic palette).
QColor chartPaletteColor(int index);
// The bars' colour index: 8 on a grey background with flat bars, else 7.
int paretoBarColorIndex(const ParetoChartStyle& style);
// The bars' look.
Chart::BarLook paretoBarLook(const ParetoChartStyle& style);

// Twips of report chart per ranked row, and its width beside the table.
inline constexpr double kParetoTwipsPerBar = 0.3 * 1440;
inline constexpr double kParetoReportChartWidth = 3240;

// Clears the chart and, when there are rows, draws one bar per row at the
// weight it shows, labelled by its name or by its rank, in the settings' look.
void drawParetoChart(const ParetoChartStyle& style, Chart& chart, const QList<ParetoRow>& rows,
                     bool namesAsLabels);
void drawParetoChart(const Settings& settings, Chart& chart, const QList<ParetoRow>& rows,
                     bool namesAsLabels);
// The report chart: titled "Pareto Diagram", in the report font fontName,
// labelled by rank, drawn at the size (twips) into a picture.
QImage paretoReportChartPicture(const ParetoChartStyle& style, const QString& fontName,
                                QSize twipsPerPixel, Chart& chart, const QList<ParetoRow>& rows,
                                QSizeF twips);
// A chart of the rows drawn into a picture of the size (twips), as the
// window's chart shows them.
QImage paretoChartPicture(const Session& session, const Settings& settings,
                          const QList<ParetoRow>& rows, bool namesAsLabels, QSizeF twips);

// The window's designed measures, in pixels: the table's columns (0 the rank
// column) and the chart's width.
inline constexpr int kParetoColumnWidths[4] = {52, 200, 56, 84};
inline constexpr int kParetoChartWidth = 420;
inline constexpr int kParetoVisibleRows = 10;
inline constexpr int kParetoRowHeight = 20;
// The size of the window's chart as it stands at the end of a build, twips.
QSizeF paretoWindowChartTwips(const Session& session);
