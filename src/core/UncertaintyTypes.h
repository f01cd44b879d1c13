#pragma once
// The evaluation type of each error source: "A" when its uncertainty rests
// on measured samples, "B" when on other information, "A,B" when on both and
// empty when the row has no uncertainty. The main table's type column, the
// Pareto chart and the reports read ComponentUncertaintyType.
#include <QString>
#include <QStringList>
#include "model/AnalysisTypes.h"
#include "model/analysis/StateGroups.h"

struct EnvironmentFactors;
struct MainTable;
struct OperatorWorksheet;
struct ParameterRecord;
struct RootVariableTables;
struct StressWorksheet;

// The types of a screen's rows, element l for row l. For the main screen
// ("Velmoran") elements 0 to 11 are the error sources, also written into
// ComponentUncertaintyType; count is not used there. For a worksheet
// ("UserErrorWorksheet", "SystemModules", "ShippingErrorWorksheet",
// "DataReductionWorksheet", "DataAcquisitionWorksheet",
// "AncillaryErrorWorksheet") elements 1 to its rows, element 0 empty; the
// shared list stays the main screen's; "SystemModules" takes the slot the
// session shows (CurrentModule). A screen name this function does not know
// gives an empty list and changes nothing.
QStringList AssignUncertaintyTypes(const Analysis& analysis, Session& session, int count,
                                   const QString& screenName);

// What the main screen's types are read from.
struct MainTableTypeSources {
    const MainTable& mainTable;
    const ParameterRecord& subjectParameter;
    const ParameterRecord& measuringParameter;
    const OperatorWorksheet& operatorWorksheet;
    const EnvironmentFactors& environment;
    const StressWorksheet& stress;
    const RootVariableTables& root;
};
MainTableTypeSources mainTableTypeSourcesOf(const Analysis& analysis);
// The main screen's types, as AssignUncertaintyTypes gives them for it, into
// componentTypes; the operator row recomputes operatorDegreesOfFreedom.
QStringList AssignMainTableUncertaintyTypes(const MainTableTypeSources& sources,
                                            RowTexts& componentTypes,
                                            double& operatorDegreesOfFreedom);

// The types of the rows of one system module (slot 0 to 13), element l for
// row l, 1 to count - 1 (row count is the module's input, which has none).
QStringList ModuleUncertaintyTypes(const Analysis& analysis, int module, int count);

// The total's type from the types of the rows that take part in it: the first
// non-empty type, or "A,B" when another non-empty type differs from it. A row
// without a type neither sets nor mixes it.
QString CombinedUncertaintyType(const QStringList& rowTypes);

// The operator source's type; recomputes OperatorDegreesOfFreedom first.
void GetOperatorUncertaintyType(const Analysis& analysis, Session& session, QString& type);
void GetOperatorUncertaintyType(const OperatorWorksheet& worksheet,
                                double& operatorDegreesOfFreedom, QString& type);
// The operator total's degrees of freedom (stored plus one) from the
// worksheet's two columns; format receives "#,##0.00" for a fractional value,
// else "#,##0".
double OperatorDegreesOfFreedom(const OperatorWorksheet& worksheet, QString& format);
// The same into OperatorDegreesOfFreedom.
void ComputeOperatorDegreesOfFreedom(const Analysis& analysis, Session& session, QString& format);
