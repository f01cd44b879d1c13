#pragma once
// The marks of the main screen's eight procedure steps, judged from the
// analysis: -1 done, 1 partly done, 0 not begun (MainStepDone).
#include <array>

#include "model/Records.h"
#include "model/Types.h"
#include "model/analysis/StateGroups.h"

struct CorrelationTables;
struct MainTable;

inline constexpr int kMainStepCount = 8;
inline constexpr int kProcessSubStepCount = 10;

// Steps 1 and 2: a parameter with its % in-tolerance and bias standard
// uncertainty is done; one with any of the data its mode asks for is begun.
int ParameterStepMark(const ParameterRecord& p, double biasStdUncertainty);

// Step 4 from MainCorrelation and IncludeInTotal (sources 1 to 12): partly
// done as soon as a correlation joins an included and an excluded source,
// done when correlations exist and all join included sources.
int CorrelationStepMark(const Analysis& analysis);
int CorrelationStepMark(const CorrelationTables& correlation, const MainTable& mainTable);

// The sub-steps of step 3: error sources 2 to 11 (table rows 3 to 12).
struct ProcessSubStep {
    bool valued = false;    // a standard uncertainty above 0
    bool included = false;  // taken into the total
};
using ProcessSubSteps = std::array<ProcessSubStep, kProcessSubStepCount>;
ProcessSubSteps processSubSteps(const MainTable& mainTable);

// The numbers the growth sigma box showed when the notes were last opened
// and when the report options were last opened or the summary printed, and
// the number it shows now: a stamp equal to it means the results are those.
struct StepStamps {
    double growthSigma = 0;
    double notesGrowthSigma = 0;
    double reportGrowthSigma = 0;
};

// Recomputes MainStepDone (sized to the eight steps first) and returns the
// sub-steps it judged step 3 from. The session gives the bias uncertainties
// and the report marks; the marks go to mainStepDone.
ProcessSubSteps RefreshMainStepDone(const Analysis& analysis, const Session& session,
                                    IntList& mainStepDone, const StepStamps& stamps);
ProcessSubSteps RefreshMainStepDone(const Analysis& analysis, Session& session,
                                    const StepStamps& stamps);
