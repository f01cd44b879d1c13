#pragma once
// The analysis results that open the analysis report: the subject
// parameter's name, nominal value, mean or estimated value and deviation,
// one line per error source included in the total, the total line and the
// projected standard uncertainty, written into the shared ReportTable.
#include <QList>
#include <QString>
#include "model/Types.h"
#include "model/analysis/StateGroups.h"
#include "reports/ReportFrame.h"

// Fills ReportTable (rows 1 to 4 the parameter, 5 on the included sources,
// then the total and the time row) and ReportTableLastRow, and refreshes
// ComponentUncertaintyType. The analysis itself is left as it is: a
// projected uncertainty not computed yet is only shown as it would be.
void PrintAnalysisResults(const Analysis& analysis, Session& session, const Settings& settings);

// The correlated pairs of error sources that the combined uncertainty holds:
// both included with an uncertainty and a coefficient other than 0, named as
// the results table names them.
QList<CorrelatedPair> MainCorrelatedPairs(const Analysis& analysis, const Settings& settings);

// The report name of a component: the default words replaced by the report
// nomenclature (case ignored); any other text comes back unchanged.
QString GetComponentNames(const Settings& settings, const QString& text);

// A component label ("SU Bias", "MTE Random", "Operator Bias", ...) with the
// default words replaced by the report words (case matters); a label without
// them comes back unchanged.
QString ApplyReportNomenclature(const Settings& settings, const QString& label);
QString ApplyReportNomenclature(const ReportWords& words, const QString& label);
