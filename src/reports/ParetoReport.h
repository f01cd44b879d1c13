#pragma once
// The Pareto ranking in reports: a report of its own ("Pareto Analysis
// Results") and a section inside other reports. Neither computes weights: the
// Pareto analysis gives its ranking through the one seam below.
#include <QList>
#include <QPicture>
#include <QSizeF>
#include <QString>
#include <functional>

class ReportDocument;

struct ParetoRow {
    QString name;    // the component's default name ("SU Bias", "Computation", ...)
    QString type;    // its evaluation type, "A", "B", "A,B" or empty
    QString weight;  // its weight in percent as shown ("##0.000")
};

// The components of one screen in descending order of weight, with the
// chart drawn from them.
struct ParetoRanking {
    QString caption;  // "Measurement Process Uncertainty Pareto Chart", ...
    QList<ParetoRow> rows;
    QPicture chart;    // drawn in any units; scaled into its place on the page
    QSizeF chartSize;  // twips, as the chart stands in a report section
};

// The Pareto analysis ranks the components of a screen ("Velmoran" or a
// worksheet name) when asked; it may read CurrentScreen, which holds that
// name while it is asked. No provider: no ranking can be had yet.
using ParetoRankingProvider = std::function<ParetoRanking(const QString& screenName)>;
void setParetoRankingProvider(ParetoRankingProvider provider);
bool paretoRankingAvailable();

// The Pareto report of the screen named by CurrentScreen: frame, caption,
// date, ranked table and the chart to its right, 432 twips a row and at
// least 2160 twips high. Writes into a document the caller has started;
// false when the title font could not be set (nothing more is written).
bool PrintParetoReport(ReportDocument& doc);

// The Pareto section of screenName at the document's position, after
// ParetoDisplay: 0 ranked table with the chart to its right, 1 ranked table
// only, 2 (or another value) table without ranks and the chart below. The
// main screen's components take the report words. CurrentScreen is as before
// afterwards.
void PrintParetoTable(ReportDocument& doc, const QString& screenName);
