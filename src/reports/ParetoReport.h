#pragma once
// The Pareto ranking in reports: a report of its own ("Pareto Analysis
// Results") and a section inside other reports. Neither computes weights:
// the ranking is the Pareto analysis's (reports/ParetoAnalysis.h).
#include <QList>
#include <QImage>
#include <QSizeF>
#include <QString>

#include "model/analysis/StateGroups.h"
#include "reports/ParetoAnalysis.h"

class ReportDocument;

// The components of one screen in descending order of weight, with the
// chart drawn from them.
struct ParetoRanking {
    QString caption;  // "Measurement Process Uncertainty Pareto Chart", ...
    QList<ParetoRow> rows;
    QImage chart;      // scaled into its place on the page
    QSizeF chartSize;  // twips, as the chart stands in a report section
};

// The ranking of a screen ("Velmoran" or a worksheet's name) as the Pareto
// chart window would show it loaded for that screen and the module slot (read
// by the module, computation and sampling screens only): CurrentScreen holds
// the name while it is made and is as before afterwards. The main screen's
// components take the report words; the chart is labelled by rank, or by
// name when ParetoDisplay shows the chart without the ranks.
ParetoRanking paretoRankingFor(const Analysis& analysis, Session& session, const Settings& settings,
                               const QString& screenName, int module);

// The Pareto report of a ranking as the window shows it: frame, caption,
// date, ranked table and the chart to its right, 432 twips a row and at
// least 2160 twips high. Writes into a document the caller has started;
// false when the title font could not be set (nothing more is written).
bool PrintParetoReport(const Analysis& analysis, Session& session, const Settings& settings,
                       ReportDocument& doc, const ParetoRanking& ranking);

// The Pareto section of screenName and the module slot (as paretoRankingFor)
// at the document's position, after ParetoDisplay: 0 ranked table with the
// chart to its right, 1 ranked table only, 2 (or another value) table without
// ranks and the chart below. The chart keeps within the right margin.
// CurrentScreen is as before afterwards.
void PrintParetoTable(const Analysis& analysis, Session& session, const Settings& settings,
                      ReportDocument& doc, const QString& screenName, int module);
// The same after an empty line, when the report's section (an index of
// ReportParetoSelected) asks for its Pareto table.
void PrintSelectedParetoTable(const Analysis& analysis, Session& session, const Settings& settings,
                              ReportDocument& doc, int section, const QString& screenName,
                              int module);
