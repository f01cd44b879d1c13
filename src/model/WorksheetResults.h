#pragma once
// What a worksheet hands the window that opened it when the analyst presses
// OK: one result value per worksheet family, delivered once through the
// receiver the opener passed. Cancel delivers nothing. The receiver writes
// its own rows.
#include <QString>
#include <functional>
#include <optional>

template <class Result>
using ResultReceiver = std::function<void(const Result&)>;

// A random error source from its sample (the data entry worksheet): the main
// table's row errorSource (0-based) in tolerance units.
struct RandomSourceResult {
    int errorSource = 0;
    double stdUncertainty = 0.0;
    double tStatistic = 0.0;
    double storedDegreesOfFreedom = 0.0;  // the degrees of freedom plus one
    double confidence = 0.0;              // percent
};

// Told when a worksheet closes without a result (Cancel), for an opener that
// puts its caption or focus back then; it carries no values.
using CancelReceiver = std::function<void()>;

// The user-defined error source (the user-defined error worksheet): the
// main table's row errorSource (0-based) in displayed units.
struct UserDefinedResult {
    int errorSource = 11;
    double stdUncertainty = 0.0;
    double degreesOfFreedom = 0.0;
    // The result goes on into the measuring parameter's bias (row 2).
    bool toMeasuringParameter = false;
};

// One error source of the error-source worksheet, as its opener's grid row
// shows it: the texts the worksheet computed, for the opener to write into
// its own columns. A missing text leaves that cell as it is.
struct ErrorSourceRowResult {
    int row = 0;  // the opener's grid row, 1-based
    QString name;
    std::optional<QString> stdUncertainty;
    std::optional<QString> confidence;
    std::optional<QString> errorLimits;
    std::optional<QString> mean;  // the adjusted mean with its units
};
