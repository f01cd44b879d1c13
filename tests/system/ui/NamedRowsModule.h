#pragma once
// One module "Bridge" (Y = a + c + x, in V) with rows 1 "a" (0.3) and 3
// "c" (0.4) named and row 2 empty, for the Tools commands of both System
// Model views. The analysis is reset by the caller.
#include <QString>

#include "model/State.h"

// A named row of module 1 with standard uncertainty u, coefficient 1, 95 %.
inline void SetNamedModuleRow(int r, const char* name, double u) {
    ModuleParameterName.at(1, r) = QString::fromLatin1(name);
    ModuleParameterLabel.at(1, r) = QString::fromLatin1(name);
    ModuleParameterDescription.at(1, r) = QStringLiteral("Source ") + QString::fromLatin1(name);
    ModuleParameterStdUncertainty.at(1, r) = u;
    ModuleParameterStdUncertaintyFormat.at(1, r) = QStringLiteral("#,##0.000");
    ModuleParameterCoefficient.at(1, r) = 1.0;
    ModuleParameterCoefficientFormat.at(1, r) = QStringLiteral("##0.0");
    ModuleParameterConfidence.at(1, r) = 95.0;
    ModuleParameterConfidenceFormat.at(1, r) = QStringLiteral("##0.00");
}

inline void SetUpNamedRowsModule() {
    ModuleCount = 1;
    SystemModuleTable.ModuleName[1] = QStringLiteral("Bridge");
    ModuleCoefficient[1] = 1.0;
    ModuleOutputUnits[1] = QStringLiteral("V");
    ModuleUncertaintyUnits[1] = QStringLiteral("V");
    ModuleEquationRtf[1] = QStringLiteral("Y = a + c + x");
    ModuleParameterName.at(1, 31) = QStringLiteral("x");
    SetNamedModuleRow(1, "a", 0.3);
    SetNamedModuleRow(3, "c", 0.4);
    ModuleRowCount[1] = 3;
}
