#pragma once
// What a worksheet hands the window that opened it when the analyst presses
// OK: one result value per worksheet family, delivered once through the
// receiver the opener passed. Cancel delivers nothing. The receiver writes
// its own rows.
#include <QString>
#include <functional>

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

// A parameter's bias (the bias worksheet): the main table's row errorSource
// (0 the subject, 1 the measuring parameter) and the parameter's units.
struct BiasResult {
    int errorSource = 0;
    double stdUncertainty = 0.0;  // in the main table's units
    double confidence = 0.0;      // percent in tolerance; 0: the row keeps its own
    QString confidenceFormat;
    double storedDegreesOfFreedom = 0.0;  // the degrees of freedom plus one, 0 for none
    QString nominalUnits;
    QString offsetUnits;
};

// Told when a worksheet closes without a result (Cancel), for an opener that
// puts its caption or focus back then; it carries no values.
using CancelReceiver = std::function<void()>;
