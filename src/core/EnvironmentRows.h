#pragma once
#include <QtGlobal>

#include "model/EnvironmentParameters.h"
#include "model/analysis/StateGroups.h"
// Two services of the environmental-factors worksheets: removing one of the
// ten environment parameters with its correlations and paired samples, and
// the standard uncertainty of an environment parameter's correction.

// Removes environment parameter `row` (1 to 10): the parameters after it move
// up one slot with their correlations, paired samples and notes, the freed
// slot becomes an empty parameter, and the correlation table is made
// symmetric from its upper triangle. Refreshes no window and leaves
// AnalysisChanged alone.
// pairSampleCount: the largest sample count of a pair left.
void DeleteEnvironmentParameter(EnvironmentFactors& environment,
                                const environment::SessionSlots& sessionSlots,
                                qint16& pairSampleCount, int& row);

// The standard uncertainty `result` of a correction with limits +-limit held
// with `confidence` percent, times the interaction coefficient; `sampleSize`
// is the degrees of freedom plus one (Student's t for 1 < n < 5000). With
// coverageFactorEntered the entered coverageFactor divides the limit instead;
// otherwise the coverage factor used is written back.
void AncillaryCorrectionUncertainty(double& limit, double& confidence, double& coefficient,
                                    double& result, double& coverageFactor,
                                    bool coverageFactorEntered, double& sampleSize);
