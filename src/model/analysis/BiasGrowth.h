#pragma once
// The bias worksheets and the uncertainty growth.
#include "model/analysis/StateTypes.h"

struct BiasGrowth {
    // The main screen's uncertainty-growth panel
    UGrowthValueArray UGrowthValues{};
    float PlotDegreesOfFreedom{0.0f};
    qint16 InToleranceReference{0};
    double UGrowthTime{0.0};
    double SUInToleranceProbability{0.0};
    double SUDistributionHalfWidth{0.0};
    double MTEDistributionHalfWidth{0.0};
    DofCalcSettingsPair BiasDofCalcSettings{};

    bool operator==(const BiasGrowth&) const = default;
};
