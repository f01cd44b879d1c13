#pragma once
// The evaluation type of each error source: "A" when its uncertainty rests
// on measured samples, "B" when on other information, "A,B" when on both and
// empty when the row has no uncertainty. The main table's type column, the
// Pareto chart and the reports read ComponentUncertaintyType.
#include <QString>

// For the main screen ("Velmoran") writes entries 0 to 11; count is not used
// there. A screen name this function does not know changes nothing.
void AssignUncertaintyTypes(int count, const QString& screenName);

// The operator source's type; recomputes OperatorDegreesOfFreedom first.
void GetOperatorUncertaintyType(QString& type);
// OperatorDegreesOfFreedom (stored plus one) from the operator worksheet's
// two columns; format receives "#,##0.00" for a fractional value, else "#,##0".
void ComputeOperatorDegreesOfFreedom(QString& format);
