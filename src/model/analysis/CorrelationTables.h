#pragma once
// The correlation tables of the main table.
#include "model/analysis/StateTypes.h"

struct CorrelationTables {
    // Correlations of the main error sources, rows 0 to 12
    DoubleTable2 MainCorrelation{};
    IntegerTable2 MainPairCompensating{};
    IntegerTable2 MainPairCounts{};
    qint16 MainPairSampleCount{0};
    TextTable3 MainPairSamplesX{};
    TextTable3 MainPairSamplesY{};

    bool operator==(const CorrelationTables&) const = default;
};
