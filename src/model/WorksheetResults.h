#pragma once
// What a worksheet hands the window that opened it when the analyst presses
// OK: one result value per worksheet family, delivered once through the
// receiver the opener passed. Cancel delivers nothing. The receiver writes
// its own rows.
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

// The operator bias total (the operator bias worksheet) for the main table's
// row errorSource (0-based), in the subject parameter's offset units.
struct OperatorResult {
    int errorSource = 0;
    double stdUncertainty = 0.0;
    double limits = 0.0;                  // at the confidence below
    double confidence = 0.0;              // percent
    double storedDegreesOfFreedom = 0.0;  // the degrees of freedom plus one; 0 infinite
};

// Told when a worksheet closes without a result (Cancel), for an opener that
// puts its caption or focus back then; it carries no values.
using CancelReceiver = std::function<void()>;
