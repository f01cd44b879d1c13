#pragma once
// The analysis results that open the analysis report: the subject
// parameter's name, nominal value, mean or estimated value and deviation,
// one line per error source included in the total, the total line and the
// projected standard uncertainty, written into the shared ReportTable.
#include <QString>

// Fills ReportTable (rows 1 to 4 the parameter, 5 on the included sources,
// then the total and the time row) and ReportTableLastRow. Also refreshes
// ComponentUncertaintyType, and stores the projected standard uncertainty
// when it was 0.
void PrintAnalysisResults();

// The report name of a component: the default words replaced by the report
// nomenclature (case ignored); any other text comes back unchanged.
QString GetComponentNames(const QString& text);
