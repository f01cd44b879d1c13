#pragma once
// How the last parameter through the working records was shown: the fields
// that a parameter record cleared after it keeps, so that a new analysis, a
// parameter of another item and an older file's missing entries show their
// units and formats as the user last had them.
#include <QString>
#include <QtGlobal>

struct ParameterRecordFields;

struct ParameterDisplaySettings {
    bool SpecFromDatabase = false;
    qint32 DisplayUnitOption = 0;
    bool TolDisplay = false;
    double ToleranceUnitFactor = 0.0;
    double UnitsDigits = 0.0;
    QString PctOfReadingUnits;
    QString PctOfScaleUnits;
    QString PctOfRangeUnits;
    bool ResolutionIncrementEntered = false;
    QString TestMultiplierFormat;
    QString AdjMultiplierFormat;
    QString SigMultiplierFormat;
    qint16 ReliabilityModelIndex = 0;
    bool BiasDataOption = false;
    bool operator==(const ParameterDisplaySettings&) const = default;
};

// The settings of parameter.
ParameterDisplaySettings displaySettingsOf(const ParameterRecordFields& parameter);
