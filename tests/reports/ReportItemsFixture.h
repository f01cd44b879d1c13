#pragma once
// An analysis in which every report item has data: each source defined with
// an uncertainty, samples of both parameters, root variables, an equipment
// list and a named first module. Tests take one thing away at a time.
#include "model/State.h"

inline void fillEveryReportItem() {
    MeasurementConfiguration = QStringLiteral("Indirect");
    ErrorSourceStdUncertainty[12] = 0.5;
    for (int k = 0; k < 12; ++k) {
        ErrorSourceStdUncertainty[k] = 0.1;
        ErrorSourceDefined[k] = true;
        IncludedStdUncertainty[k] = 0.1;
    }
    SUParameter.ReliabilityCoefficients[1] = 0.02;
    SUParameter.UpperToleranceOffset = 1.0;
    MTEParameter.LowerToleranceOffset = -0.5;
    DataEntryMode[1] = DataEntryMode[2] = 0;
    DataEntrySampleCount[1] = DataEntrySampleCount[2] = 5;
    SamplingTotalUncertainty[12] = 0.01;
    ComputationTotalUncertainty[12] = 0.01;
    OperatorTotalUncertainty = 0.02;
    RootVariableCount = 2;
    EquipmentListCount[0] = 1;
    EquipmentList.redim(25, 1);
    EquipmentList.at(2, 1) = QStringLiteral("Varno");
    ModuleCount = 1;
    SystemModuleTable.ModuleName[1] = QStringLiteral("Amplifier");
}
