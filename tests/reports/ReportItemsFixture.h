#pragma once
// An analysis in which every report item has data: each source defined with
// an uncertainty, samples of both parameters, root variables, an equipment
// list and a named first module. Tests take one thing away at a time.
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"

inline void fillEveryReportItem(Analysis& analysis, Session& session) {
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("Indirect");
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 0.5;
    for (int k = 0; k < 12; ++k) {
        analysis.mainTable.rows[k].ErrorSourceStdUncertainty = 0.1;
        analysis.mainTable.rows[k].ErrorSourceDefined = true;
        session.IncludedStdUncertainty[k] = 0.1;
    }
    analysis.records.SUParameter.ReliabilityCoefficients[1] = 0.02;
    analysis.records.SUParameter.UpperToleranceOffset = 1.0;
    analysis.records.MTEParameter.LowerToleranceOffset = -0.5;
    analysis.samples.DataEntryMode[1] = analysis.samples.DataEntryMode[2] = 0;
    analysis.samples.DataEntrySampleCount[1] = analysis.samples.DataEntrySampleCount[2] = 5;
    analysis.sampling[12].SamplingTotalUncertainty = 0.01;
    analysis.computation.ComputationTotalUncertainty[12] = 0.01;
    analysis.operatorWorksheet.OperatorTotalUncertainty = 0.02;
    analysis.root.RootVariableCount = 2;
    analysis.mainTable.EquipmentListCount[0] = 1;
    analysis.mainTable.EquipmentList.redim(25, 1);
    analysis.mainTable.EquipmentList.at(2, 1) = QStringLiteral("Varno");
    analysis.system.ModuleCount = 1;
    analysis.system.SystemModuleTable.ModuleName[1] = QStringLiteral("Amplifier");
}
