#pragma once
// The gains and losses of the module interfaces.
#include "model/analysis/StateTypes.h"

struct ModuleInterfaces {
    // Gains and losses of the module interfaces, slots 1 to 12, rows 1 to 30
    IntegerArray<14> InterfaceCount{};
    DoubleTable2 InterfaceGainDb{13, 30};
    TextTable2 InterfaceGainDbFormat{13, 30};
    DoubleTable2 InterfaceSignalLevel{13, 30};
    TextTable2 InterfaceSignalLevelFormat{13, 30};
    DoubleTable2 InterfaceGainPct{13, 30};
    TextTable2 InterfaceGainPctFormat{13, 30};
    DoubleTable2 InterfaceMultiplier{13, 30};
    TextTable2 InterfaceMultiplierFormat{13, 30};
    DoubleTable2 InterfaceFixedIncrement{13, 30};
    TextTable2 InterfaceFixedIncrementFormat{13, 30};
    DoubleArray<14> InterfaceTotalLossDb{};
    DoubleArray<14> InterfaceTotalLossPct{};

    bool operator==(const ModuleInterfaces&) const = default;
};
