#pragma once
// A system module's combined standard uncertainty: its rows' components
// (coefficient times standard uncertainty) with the correlations between the
// rows and the module input's component, the effective degrees of freedom by
// Welch-Satterthwaite, the display format, the module's uncertainty units,
// and the hand-off to the next module of the chain.
#include <QString>

#include "model/analysis/StateGroups.h"
#include "platform/Refusal.h"

struct ModuleUncertaintyResult {
    bool computed = false;  // clear when m is no module
    // The correlations gave a negative combined variance: the stored
    // uncertainty is the square root of its magnitude.
    bool invalidCorrelations = false;
    // A slot outside 1 to 13; components beyond the range of a number (the
    // module's results are left as they were); the invalid correlations.
    Refusals refusals;
};

// Recomputes ModuleOutputUncertainty (after ModuleFactor, 0 taken and stored
// as 1), its format, ModuleOutputDegFreedom (0: infinite), ModuleLastRow and
// ModuleActiveRowCount of module m over its rows 1 to the last
// used row, and, for a module below ModuleCount and below 10, the next
// module's input uncertainty: the value before the factor, with this
// module's previous output format. The input coefficient and component of
// the next module are left to the views.
// The correlation tables are taken to their bounds first (CopyCorrelationArrays)
// unless the caller did so already for the modules it computes in a row.
enum class CorrelationBounds { Take, Taken };
ModuleUncertaintyResult ComputeModuleUncertainty(Analysis& analysis, int m,
                                                 CorrelationBounds bounds = CorrelationBounds::Take);

// The input uncertainty of module k (1 to 13) when it is opened or created:
// for k above 1 the output uncertainty of module k - 1 in its output units
// (the stored one over its factor), as the chain hands it on; for module 1 the subject parameter's bias standard
// uncertainty, formatted with the decimals of its upper-limit format (at
// least 4), also as row 31's uncertainty and as the input component.
std::optional<Refusal> SetModuleInputUncertainty(Analysis& analysis, Session& session, int k);

// The message of a module whose correlations give a negative variance.
QString InvalidModuleCorrelationText(const Analysis& analysis, int m);
// The message of a module whose components overflow; it keeps its results.
QString TooLargeModuleUncertaintyText(int m);
