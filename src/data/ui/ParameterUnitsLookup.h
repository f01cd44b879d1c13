#pragma once
// The units lists' services for loading a parameter from the instrument
// database and for checking a measuring parameter: the hidden lists of the
// resource window select the area and the units.
#include <QString>

// What the services read and change; they outlive the services.
struct ParameterUnitsLookupParts {
    // The shared MeasurementArea: "None" becomes no area when it is selected.
    QString& measurementArea;
    // Set when the area is not in the list (ErrorFlag).
    bool& errorFlag;
    const QString& unitsDatabasePath;
};

// Installs them for the loading and the checks (data/ParameterLoading.h).
void installParameterUnitsLookup(const ParameterUnitsLookupParts& parts);
