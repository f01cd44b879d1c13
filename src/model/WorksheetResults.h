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

// A source the worksheet computes (digital sampling, computation error,
// stress response): the main table's row errorSource (0-based) in tolerance
// units, as the row stores it.
struct SourceRowResult {
    int errorSource = 0;
    double stdUncertainty = 0.0;
    double limits = 0.0;
    double confidence = 0.0;              // percent
    double storedDegreesOfFreedom = 0.0;  // 0 for infinite
    // The decimal format the worksheet showed its total with; the row shows
    // at least its decimals. Empty: the row's own.
    QString stdUncertaintyFormat;
};

// The reliability model of the subject or the measuring parameter as the
// worksheet committed it to the parameter store; probabilities are fractions.
struct ReliabilityModelResult {
    bool subject = true;  // else the measuring parameter
    QString model;        // the model's name, empty for none
    int modelIndex = 0;   // 1-based position in the models list, 0 for none
    double a = 0.0, b = 0.0, c = 0.0;
    double calInterval = 0.0;
    QString calIntervalFormat;
    QString intervalUnits;
    double pctInTolerance = 0.0;  // percent
    QString pctInToleranceFormat;
    double bop = 0.0, aop = 0.0, eop = 0.0;
    QString bopFormat, aopFormat, eopFormat;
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
    int parameter = 1;  // 1-based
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

// What a worksheet opened on a System Model module row, or on the module
// input, hands the module panel that opened it, for the module and row it
// was opened on. The error-source worksheet has written the row's worksheet
// tables; the digital sampling and computation error worksheets hand their
// total for the panel to write; the system input's bias worksheet has
// written the subject's bias. Cancel: `cancelled`, nothing else holds.
struct ModuleRowResult {
    enum class Source { ErrorSource, Sampling, Computation, SystemInput };
    Source source = Source::ErrorSource;
    int module = 0;  // 1 to 10
    int row = 0;     // 1 to 30; 0 for the system input
    bool cancelled = false;
    double stdUncertainty = 0.0;  // the total, in the worksheet's units
    QString stdUncertaintyFormat;
};

// Told when a worksheet closes without a result (Cancel), for an opener that
// puts its caption or focus back then; it carries no values.
using CancelReceiver = std::function<void()>;

// The main screen's display precision dialog applied a precision, the notes
// editor kept the main screen's notes, the report options window was kept or
// printed from: the main screen reads what they stored.
struct DisplayPrecisionResult {};
struct NotesResult {};
struct ReportOptionsResult {};

// The instrument database browser left with Return or Select for its opener,
// which reads the records it put back or picked; rowExported: Select handed
// a row to the equipment list.
struct InstrumentBrowserResult {
    bool rowExported = false;
};

// The user-defined row's label, for the main screen's row button and step.
struct UserLabelResult {
    QString label;
};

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
// its own columns. A missing text leaves that cell as it is. Where the
// worksheet computed a number, it comes with its text: the opener computes
// with it, not with its rounded text.
struct ErrorSourceRowResult {
    int row = 0;  // the opener's grid row, 1-based
    QString name;
    std::optional<QString> stdUncertainty;
    std::optional<QString> confidence;
    std::optional<QString> errorLimits;
    std::optional<QString> mean;  // the adjusted mean with its units
    std::optional<double> stdUncertaintyValue;
    std::optional<double> errorLimitsValue;
    std::optional<double> meanValue;
};
