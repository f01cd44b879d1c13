#pragma once
// The bias rows of the main table: the standard uncertainty of the subject
// and the measuring parameter's bias from their stored specification, after
// the checks of their tolerance data, and for the measuring parameter the
// test-process figures of the error plot.
//
// The caller names the parameter (its side); the
// solver reads the parameter's working copy in TemplateParameter, as the
// callers leave it. Every routine returns whether it failed, with the
// messages for the user in the order it met them; only the measuring
// parameter's checks have messages of their own, and only on its template and
// on the bias worksheet, beside those of the bias solver.

#include <QString>
#include "model/AnalysisTypes.h"
#include "model/ParameterSide.h"
#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct BiasGrowth;
struct MainTable;
struct ParameterRecord;
struct ParameterRecords;

// A failure sets the caller's failure flag; the refusals are told in order, even
// when nothing failed (the solver's warnings).
struct BiasOutcome {
    bool failed = false;
    Refusals refusals;

    // Takes in a later step: its messages after these.
    void add(const BiasOutcome& later) {
        failed = failed || later.failed;
        refusals.insert(refusals.end(), later.refusals.begin(), later.refusals.end());
    }
};

// Which parameter the checks are for, the input they blame
// (LastToleranceInput), the screen the messages are for and the switches that
// quiet them.
struct BiasCheckContext {
    ParameterSide side;
    QString& lastToleranceInput;
    const QString& currentScreen;
    const bool& worksheetChanged;
    const bool& suppressDataMessages;
    const bool& plotDataChanged;
};
BiasCheckContext biasCheckContextOf(Session& session, ParameterSide side);

// What the checks read of the state: the stores, the working copy, and the
// context above.
struct BiasCheckParts {
    const ParameterRecords& records;
    const ParameterRecord& workingCopy;
    BiasCheckContext context;
};
BiasCheckParts biasCheckPartsOf(const Analysis& analysis, Session& session, ParameterSide side);

// What the bias computation reads and writes: the stores, the half-widths and
// the main table's test-process figures, the working copy (TemplateParameter),
// the checks' values, the parameters' bias results and plot data, and the
// error plot's test-process values.
struct ParameterBiasParts {
    ParameterRecords& records;
    BiasGrowth& bias;
    MainTable& mainTable;
    ParameterRecord& workingCopy;
    BiasCheckContext context;
    bool& recomputeNeeded;
    const bool& subjectBiasOutdated;
    const bool& measuringBiasOutdated;
    const double& measuringEnteredLimitOffset;
    const bool& analysisLoading;
    const bool& screenUpdating;
    double& subjectBiasStdUncertainty;
    BiasSolverResults& subjectPlotData;
    bool& subjectPlotOutdated;
    double& measuringBiasStdUncertainty;
    BiasSolverResults& measuringPlotData;
    bool& measuringPlotOutdated;
    const double& measuringTestPoint;
    double& testProcessStdUncertainty;
    const QString& inToleranceSource;
    const double& otherInTolerance;
    double& processInToleranceFraction;
    double& errorPlotUpperLimit;
    double& errorPlotLowerLimit;
    const FlagPair& includeBias;
    bool& boundedDistributionUsed;

    BiasCheckParts checks() const {
        return {.records = records, .workingCopy = workingCopy, .context = context};
    }
};
ParameterBiasParts parameterBiasPartsOf(Analysis& analysis, Session& session, ParameterSide side);

// Checks the side's parameter when its tolerance inputs changed, then
// recomputes its bias when it is outdated. The caller's failure flag is this
// failure alone.
[[nodiscard]] BiasOutcome ComputeParameterBias(Analysis& analysis, Session& session,
                                               ParameterSide side);
[[nodiscard]] BiasOutcome ComputeParameterBias(const ParameterBiasParts& parts);
// One parameter's bias without the checks. `failed` when the solver failed or
// the in-tolerance probability is 0 outside a file read; `solved` says that
// the solver ran, whose success clears the failure flag.
struct ParameterBiasOutcome : BiasOutcome {
    bool solved = false;
};
[[nodiscard]] ParameterBiasOutcome ComputeSUBias(Analysis& analysis, Session& session);
[[nodiscard]] ParameterBiasOutcome ComputeMTEBias(Analysis& analysis, Session& session);
[[nodiscard]] ParameterBiasOutcome ComputeSUBias(const ParameterBiasParts& parts);
[[nodiscard]] ParameterBiasOutcome ComputeMTEBias(const ParameterBiasParts& parts);

// The checks; a failure sets the failure flag and a pass leaves it, except for
// CheckParameterDataEntered, whose pass clears it.
[[nodiscard]] BiasOutcome CheckParameterDataEntered(const Analysis& analysis,
                                                    const Session& session, ParameterSide side);
// The same for the side's parameter, with the measuring parameter's
// entered limit offset (MTEEnteredLimitOffset).
[[nodiscard]] BiasOutcome CheckParameterDataEntered(const ParameterRecords& records,
                                                    ParameterSide side,
                                                    double measuringEnteredLimitOffset);
[[nodiscard]] BiasOutcome CheckSuLimits(const Analysis& analysis, Session& session);
[[nodiscard]] BiasOutcome CheckSUPctInTolerance(const Analysis& analysis, Session& session);
[[nodiscard]] BiasOutcome CheckMteLimits(const Analysis& analysis, Session& session);
[[nodiscard]] BiasOutcome CheckMTEPctInTolerance(const Analysis& analysis, Session& session);
[[nodiscard]] BiasOutcome CheckSuLimits(const BiasCheckParts& parts);
[[nodiscard]] BiasOutcome CheckSUPctInTolerance(const BiasCheckParts& parts);
[[nodiscard]] BiasOutcome CheckMteLimits(const BiasCheckParts& parts);
[[nodiscard]] BiasOutcome CheckMTEPctInTolerance(const BiasCheckParts& parts);
// False when the in-tolerance probability is 0 or the sidedness leaves no
// interval.
bool CheckToleranceDefined(double pctInTolerance, double nominal, double lowerLimit,
                           double upperLimit, bool twoSided, bool singleSidedUpper,
                           bool singleSidedLower);
// True when the reliability data of "SU" or "MTE" lack an interval, its units,
// a model, coefficients, or the beginning or end-of-period probability.
bool ReliabilityDataIncomplete(const Analysis& analysis, const QString& kind);

// The names other screens use for the last two.
inline bool IsSUOrMTE(const Analysis& analysis, const QString& kind) {
    return ReliabilityDataIncomplete(analysis, kind);
}
inline bool CheckPositiveAndOrdered(double pctInTolerance, double nominal, double lowerLimit,
                                    double upperLimit, bool twoSided, bool singleSidedUpper,
                                    bool singleSidedLower) {
    return CheckToleranceDefined(pctInTolerance, nominal, lowerLimit, upperLimit, twoSided,
                                 singleSidedUpper, singleSidedLower);
}

inline const QString kTryAgainText = QStringLiteral("Try again.");
