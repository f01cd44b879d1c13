#pragma once
// The subject parameter of the growth tests: 10 +/- 1, two-sided, in tolerance
// units equal to its nominal units, with an exponential reliability model
// R(t) = e^(-0.1 t), BOP 1 and EOP 0.9, and a twelve-month interval.
#include "model/analysis/Analysis.h"

inline void useGrowthSubject(Analysis& analysis) {
    ParameterRecord& su = analysis.records.SUParameter;
    su.NominalValue = 10.0;
    su.LowerLimit = 9.0;
    su.UpperLimit = 11.0;
    su.TwoSided = true;
    su.SingleSidedUpper = false;
    su.ToleranceUnitFactor = 1.0;
    su.ReliabilityModel = QStringLiteral("Exponential");
    su.ReliabilityA = 1.0;
    su.ReliabilityB = 0.1;
    su.BOP = 1.0;
    su.EOP = 0.9;
    su.CalInterval = 12.0;
    su.CalIntervalFormat = QStringLiteral("#,##0");
    su.IntervalUnits = QStringLiteral("Months");
    analysis.mainTable.DeviationUnits = QStringLiteral("Nominal");
    analysis.bias.UGrowthValues[0] = 95.0;
}
