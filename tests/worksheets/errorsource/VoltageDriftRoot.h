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
    if (analysis.RootStdUncertainty.size() <= row + 1)
        ResizeErrorSourceTables(analysis, session, row + 1);
    ClearErrorSourceTables(analysis, session, row);
    analysis.RootVariableNames[row] = name;
    analysis.RootVariableDescriptions[row] = "Voltage drift";
    analysis.RootMeasurementArea[row] = "Electrical";
    analysis.RootNominalUnits[row] = "V";
    analysis.RootOffsetUnits[row] = "V";
    analysis.RootOffsetUnitFactor[row] = 1.0;
    analysis.RootReferenceNames.at(0, row) = "Nominal Value";
    analysis.RootReferenceValues.at(0, row) = 10.0;
    analysis.RootReferenceFormats.at(0, row) = "#,##0.00";
    analysis.RootFixedLimit[row] = 0.1;
    analysis.RootFixedLimitFormat[row] = "#,##0.0";
    analysis.RootPctTerms.at(0, row) = 1.0;
    analysis.RootPctTermFormats.at(0, row) = "#,##0";
    analysis.RootPctNominalUnits[row] = "pct";
    analysis.RootConfidence[row] = 95.0;
    analysis.RootConfidenceFormat[row] = "#,##0.00";
    analysis.RootDistribution[row] = "Normal";
    analysis.RootSampleConfidence[row] = 95.0;
    analysis.RootSampleConfidenceFormat[row] = "#,##0.00";
}
