#pragma once
// An analysis in which every report item has data: each source defined with
// an uncertainty, samples of both parameters, root variables, an equipment
// list and a named first module. Tests take one thing away at a time.
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"

inline void fillEveryReportItem(Analysis& analysis, Session& session) {
    analysis.MeasurementConfiguration = QStringLiteral("Indirect");
    analysis.ErrorSourceStdUncertainty[12] = 0.5;
    for (int k = 0; k < 12; ++k) {
        analysis.ErrorSourceStdUncertainty[k] = 0.1;
        analysis.ErrorSourceDefined[k] = true;
        session.IncludedStdUncertainty[k] = 0.1;
    }
    analysis.SUParameter.ReliabilityCoefficients[1] = 0.02;
    analysis.SUParameter.UpperToleranceOffset = 1.0;
    analysis.MTEParameter.LowerToleranceOffset = -0.5;
    analysis.DataEntryMode[1] = analysis.DataEntryMode[2] = 0;
    analysis.DataEntrySampleCount[1] = analysis.DataEntrySampleCount[2] = 5;
    analysis.sampling[12].SamplingTotalUncertainty = 0.01;
    analysis.ComputationTotalUncertainty[12] = 0.01;
    analysis.OperatorTotalUncertainty = 0.02;
    analysis.RootVariableCount = 2;
    analysis.EquipmentListCount[0] = 1;
    analysis.EquipmentList.redim(25, 1);
    analysis.EquipmentList.at(2, 1) = QStringLiteral("Varno");
    analysis.ModuleCount = 1;
    analysis.SystemModuleTable.ModuleName[1] = QStringLiteral("Amplifier");
}
