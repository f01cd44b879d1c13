/*
 * Keeps the values of the uncertainty-growth panel, the two distribution half-widths and the bias
 * calculator settings, with access to a half-width by parameter side.
 */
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

    // The side's distribution half-width.
    double& distributionHalfWidth(ParameterSide side) {
        // Returns a reference, so callers can assign through it; a side other than Subject means
        // the measuring parameter.
        return side == ParameterSide::Subject ? SUDistributionHalfWidth : MTEDistributionHalfWidth;
    }
    // For a const object this gives a copy.
    double distributionHalfWidth(ParameterSide side) const {
        return side == ParameterSide::Subject ? SUDistributionHalfWidth : MTEDistributionHalfWidth;
    }

    bool operator==(const BiasGrowth&) const = default;
};
