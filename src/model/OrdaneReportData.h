#pragma once
// The data of the tolerance-limit report of one parameter whose limits the
// Ordane worksheet defines by equations: filled by the worksheet from what it
// shows, or by LoadToleranceTemplate from the parameter's stored set.
#include <QString>
#include <QtGlobal>

struct OrdaneReportData {
    QString Manufacturer;
    QString ModelNumber;
    QString Option;
    QString Description;
    QString ParameterName;
    QString Qualifier1;
    QString Qualifier2;
    QString MeasurementArea;
    QString NominalUnits;
    QString ToleranceUnits;
    QString UpperLimitEquation;  // right-hand sides of the limit equations
    QString LowerLimitEquation;
    QString EquationRtf;  // the worksheet's equation section
    double UpperLimit = 0.0;  // in tolerance units
    QString UpperLimitFormat;
    double LowerLimit = 0.0;
    QString LowerLimitFormat;
    qint16 HasVariables = 0;  // -1 when the specification has variables
    QString ToleranceCategory;  // "Two-Sided", "SingleSidedUpper" or "SingleSidedLower"
    QString ParameterKind;      // "SU" or "MTE"
    bool operator==(const OrdaneReportData&) const = default;
};
