#pragma once
// The root variable most error-source worksheet tests start from.
#include <QString>

#include "model/RootVariableTables.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"

// Row `row` as a root variable of 10.00 V nominal, a fixed limit of 0.1 V
// and 1 % of nominal at 95 % normal, no sample.
inline void FillVoltageDriftRoot(Analysis& analysis, Session& session, int row,
                                 const QString& name) {
    if (analysis.root.RootStdUncertainty.size() <= row + 1)
        ResizeErrorSourceTables(analysis, session, row + 1);
    ClearErrorSourceTables(analysis, session, row);
    analysis.root.RootVariableNames[row] = name;
    analysis.notes.RootVariableDescriptions[row] = "Voltage drift";
    analysis.root.RootMeasurementArea[row] = "Electrical";
    analysis.root.RootNominalUnits[row] = "V";
    analysis.root.RootOffsetUnits[row] = "V";
    analysis.root.RootOffsetUnitFactor[row] = 1.0;
    analysis.root.RootReferenceNames.at(0, row) = "Nominal Value";
    analysis.root.RootReferenceValues.at(0, row) = 10.0;
    analysis.root.RootReferenceFormats.at(0, row) = "#,##0.00";
    analysis.root.RootFixedLimit[row] = 0.1;
    analysis.root.RootFixedLimitFormat[row] = "#,##0.0";
    analysis.root.RootPctTerms.at(0, row) = 1.0;
    analysis.root.RootPctTermFormats.at(0, row) = "#,##0";
    analysis.root.RootPctNominalUnits[row] = "pct";
    analysis.root.RootConfidence[row] = 95.0;
    analysis.root.RootConfidenceFormat[row] = "#,##0.00";
    analysis.root.RootDistribution[row] = "Normal";
    analysis.root.RootSampleConfidence[row] = 95.0;
    analysis.root.RootSampleConfidenceFormat[row] = "#,##0.00";
}
