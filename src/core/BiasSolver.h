#pragma once
// The bias solver: from a parameter's tolerance limits, its in-tolerance
// probability (or the percentages in its two tails), its sidedness, its
// physical limit and the selected distribution, the distribution that
// describes the parameter's bias, that distribution's spread and the standard
// uncertainty of the bias.
//
// It reads the working copy of the parameter (offsets, tails, selected
// distributions, nominal value), which parameter it is, ParameterIncludeBias
// and ParameterBiasSign with the bias offsets of SUParameter and MTEParameter,
// and writes BoundedDistributionUsed, the working copy's PctInTail, BiasOffset
// and ToleranceUnitFactor, the half-width store of the parameter and
// SUParameter.LimitDistribution. After a failure the caller discards the
// results.

#include <QString>
#include <vector>

#include "model/AnalysisTypes.h"
#include "model/ParameterSide.h"
#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct ParameterRecord;
struct ParameterRecords;

// Everything the solver reads and writes through its arguments.
struct BiasSolverArguments {
    double inTolerance = 0.0;  // in/out: p; 1 - both tails when the tails were entered
    bool twoSided = false;
    bool singleSidedUpper = false;
    bool singleSidedLower = false;
    double upperLimit = 0.0;  // absolute limits
    double lowerLimit = 0.0;
    double centre = 0.0;  // in: the nominal value; out: the centre of the distribution
    bool physicalLimitEntered = false;
    double physicalLimit = 0.0;        // in/out: the lognormal case puts its fitted origin here
    QString distribution;              // in: the stored name; out: the distribution used
    double standardUncertainty = 0.0;  // out
    BiasSolverResults results;
    double lowerTail = 0.0;  // out: fractions (the entered-tails paths leave percentages)
    double upperTail = 0.0;
};

// Whether the solver failed, and the messages for the user in the order the
// solver met them (a failure may have none).
struct BiasSolverOutcome {
    bool failed = false;
    Refusals refusals;
};

// What the solver reads and writes of the state: the parameter's working
// copy, the stores (their bias offsets and signs read, the subject's
// LimitDistribution written), the half-width store of the parameter, which
// of the two it is, and the session values it shares with its callers.
struct BiasSolverParts {
    ParameterRecord& parameter;
    ParameterRecords& records;
    double& halfWidth;
    bool subject = false;
    const FlagPair& includeBias;
    bool& boundedDistributionUsed;
    // Set while plot data are recomputed: the 50 % refusal is not told.
    const bool& plotDataChanged;
    QString& lastToleranceInput;
};
// The parts of the side's parameter, working on TemplateParameter.
BiasSolverParts biasSolverPartsOf(Analysis& analysis, Session& session, ParameterSide side);

BiasSolverOutcome solveBiasUncertainty(const BiasSolverParts& parts, BiasSolverArguments& args);
BiasSolverOutcome solveBiasUncertainty(Analysis& analysis, Session& session, ParameterSide side,
                                       BiasSolverArguments& args);
// The same with the arguments in their traditional order.
BiasSolverOutcome BiasUncertaintyFromLimits(
    Analysis& analysis, Session& session, ParameterSide side, double& inTolerance, bool twoSided,
    bool singleSidedUpper, bool singleSidedLower, double upperLimit, double lowerLimit,
    double& centre, bool physicalLimitEntered, double& physicalLimit, QString& distribution,
    bool& OriginBelow, bool& OriginAbove, double& standardUncertainty, double& LognormalShape,
    double& LognormalSdFactor, double& LognormalExpShape, double& ExponentialLogTerm,
    double& ExponentialRate, bool& DistributionComputed, double& lowerTail, double& upperTail);

inline const QString kUnrealisticInToleranceText =
    QStringLiteral("The in-tolerance probability is unrealistic");
inline const QString kApproximateDeviationText =
    QStringLiteral("The estimated standard deviation for the distribution is only approximate.");
inline const QString kNoBiasSolutionText = QStringLiteral(
    "No distribution with these tolerance limits and in-tolerance probability was found.");
