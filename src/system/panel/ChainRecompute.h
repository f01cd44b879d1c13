#pragma once
// The module chain computed from what was entered: the system input, then
// every module in order (its input from the module before, its coefficients,
// components, uncertainty, degrees of freedom and output value), then the
// series system. Every derived value of the chain is written again; what the
// analyst typed (a row's uncertainty, a coefficient of a row the output
// equation does not use, the system input) is read and never changed. It
// runs after every edit of the chain, and a chain already current stays as
// it is.
#include <QString>
#include <array>
#include <vector>

#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

class ModuleEquations;

struct ModuleComputation {
    int module = 0;
    double outputValue = 0.0;
    double uncertainty = 0.0;        // after the module's units factor
    double degreesOfFreedom = 0.0;   // 0: infinite
    double inputCoefficient = 0.0;
    double inputComponent = 0.0;
    std::array<double, 30> coefficients{};  // rows 1 to 30
    std::array<double, 30> components{};    // |c| u of rows 1 to 30
    bool computed = false;  // clear when its uncertainty could not be computed
    // Its coefficient messages were met (shown by Recalc and Update).
    bool coefficientMessages = false;
    // The messages first met in this module, its coefficient messages as one.
    int heldMessages = 0;
};

struct ChainComputation {
    std::vector<ModuleComputation> modules;  // modules 1 to ModuleCount
    double systemUncertainty = 0.0;
    double systemDegreesOfFreedom = 0.0;  // 0: infinite
    // Every module computed.
    bool ok = true;
    // The messages met, each once, in the order met; nothing is shown here.
    Refusals refusals;
};

struct ChainRecomputeOptions {
    // The module whose coefficient messages stay in the session's table
    // afterwards (0: the table is left as the recompute found it).
    int messagesOf = 0;
    // A quiet recompute (after an edit) leaves the one-time notices untold,
    // so that the command that shows messages still tells them.
    bool quiet = true;
};

// The degrees of freedom of the system input (the subject parameter's bias):
// its sample's, 0 (infinite) when it has none.
double SystemInputDegreesOfFreedom(const Analysis& analysis);

ChainComputation RecomputeChain(ModuleEquations& equations, const ChainRecomputeOptions& options = {});

// What a view shows while a recompute's messages wait for Recalc or Update;
// empty when there are none.
QString HeldMessagesText(const ChainComputation& chain);
QString HeldMessagesText(int count);
