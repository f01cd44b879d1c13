#pragma once
// The uncertainty-growth panel of the main screen worked out without the
// window: the subject parameter's uncertainty projected to a time since
// measurement, and the time at which an entered in-tolerance probability is
// reached. The window passes its boxes' texts and writes back what is given;
// an opened analysis is projected from what it holds.
#include <QString>
#include <optional>

#include "model/analysis/StateGroups.h"

struct GrowthBoxes {
    QString time;              // TimeBox
    QString confidence;        // UGrowthConfBox
    QString inTolProbability;  // txt_SU_InTolProb
    double meanDeviation = 0;  // the computed mean's deviation from nominal, in its units
    bool toToleranceLimits = true;  // opt_InTolReference(0) "SU Tolerances"
    bool adjustedChecked = false;   // chk_ParameterAdjusted
};

// New texts for the boxes; an empty optional leaves a box as it is.
struct GrowthView {
    bool ran = false;  // false when UserEdited was clear
    std::optional<QString> time, sigma, limits, inTolProbability, relModel, calInterval;
    bool timeSymbol = false;  // the infinity sign replaces a number
    bool sigmaSymbol = false;
    bool limitsSymbol = false;
};

// The inputs both computations start from, in tolerance units.
struct GrowthStart {
    double s0 = 0;    // standard uncertainty right after measurement
    double bias = 0;  // 0 when the parameter was adjusted
    double lowerOffset = 0, upperOffset = 0;  // A and B, the tolerance offsets
    double L1 = 0, L2 = 0;                    // the in-tolerance reference
    QString sidedness;
    double P0 = 0;  // in-tolerance probability (fraction) right after measurement
};
GrowthStart growthStart(const StateGroups& groups, const GrowthBoxes& boxes, bool adjusted);

// The projection to the time in TimeBox (runs only while UserEdited is set,
// which it clears). Writes UGrowthTime, UGrowthValues and
// SUInToleranceProbability.
GrowthView GrowthForward(const StateGroups& groups, const GrowthBoxes& boxes);

// The time at which the projection gives the probability in
// txt_SU_InTolProb (same gate), with the projection's uncertainty and limits
// at that time; a probability it never falls to gives the infinite time
// alone. A probability above the one at time 0 is refused with a message and
// the panel goes back to time 0.
GrowthView GrowthInverse(const StateGroups& groups, const GrowthBoxes& boxes);

// The boxes as the panel shows an analysis: its stored time and the
// deviation of its computed mean.
GrowthBoxes storedGrowthBoxes(const Analysis& analysis, const Session& session);

// The calibration interval box's text: the subject parameter's interval and
// its units, empty where it has none.
QString calibrationIntervalText(const Analysis& analysis);

// The time box's text for a time; the infinity sign above 1e100.
QString growthTimeText(double t, bool& symbol);

inline const QString kIllegalInputTitle = QStringLiteral("Illegal Input");
