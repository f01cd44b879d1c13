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

// A resolution error source (the resolution worksheet, rows 5 and 6): the
// readout's limits in tolerance units and their confidence; the receiver
// derives the standard uncertainty from them by the readout's shape.
struct ResolutionResult {
    int errorSource = 4;
    double limits = 0.0;
    double confidence = 0.0;      // percent; 100 for a digital readout
    double stdUncertainty = 0.0;  // the worksheet's, kept where the shape gives none
};

// The environment error source (the environmental factors worksheet): the
// combined standard uncertainty of its parameters and the effective degrees
// of freedom. The row's limits or confidence follow from the row's own.
struct EnvironmentResult {
    int errorSource = 9;
    double stdUncertainty = 0.0;
    double storedDegreesOfFreedom = 0.0;  // the degrees of freedom plus one; 0 infinite
};

// One environment parameter from its tolerance worksheet, already stored in
// the environment records: the table redraws from them.
struct EnvironmentParameterResult {
    int parameter = 1;  // 1-based, as SelectedEnvParam
};

// Told when a worksheet closes without a result (Cancel), for an opener that
// puts its caption or focus back then; it carries no values.
using CancelReceiver = std::function<void()>;
