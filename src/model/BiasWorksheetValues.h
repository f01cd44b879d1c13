#pragma once
// The values that the bias worksheet shares with the windows it opens and the
// screens that read its parameter, beside the process-wide state of
// model/State.h and reset with it.
#include <QString>
#include <array>

#include "model/AnalysisTypes.h"
#include "model/StateMacros.h"

using StatisticsTexts = std::array<QString, 12>;

#define VELMORAN_BIAS_WORKSHEET_STATE(X) \
    /* per parameter (0 subject, 1 measuring): the display format of a typed bias */ \
    X(TextPair, BiasOffsetDisplayFormat) \
    /* the open worksheet's copy of SUToleranceFlag / MTEToleranceFlag */ \
    X(bool, WorksheetToleranceFlag, false) \
    /* the open worksheet's copy of the parameter's bias reference time */ \
    X(double, BiasCalcTime, 0.0) \
    X(QString, BiasCalcTimeUnits) \
    X(QString, BiasCalcTimeFormat) \
    /* the texts of the distribution statistics table, entries 0 to 11 */ \
    X(StatisticsTexts, StatsSettings) \
    /* set while the statistics window shows the worksheet's distribution */ \
    X(bool, StatsFromTolerance, false)

struct BiasWorksheetValues {
    VELMORAN_BIAS_WORKSHEET_STATE(VM_STATE_MEMBER)
};

inline BiasWorksheetValues gBiasWorksheetValues;

#define VM_BIAS_VALUE_ALIAS(type, name, ...) inline type& name = gBiasWorksheetValues.name;
VELMORAN_BIAS_WORKSHEET_STATE(VM_BIAS_VALUE_ALIAS)
#undef VM_BIAS_VALUE_ALIAS
