#pragma once
// What each sidedness of the bias worksheet's limits held when another was
// chosen, so that choosing it again brings its entries back.
#include <QString>
#include <array>

#include "model/Records.h"
#include "worksheets/bias/BiasWorksheetLogic.h"

// What the window shows that a sidedness keeps beside the working copy.
struct SidednessEntries {
    QString pctInToleranceText;
    bool includeBias = false;
    QString parameterBiasText;
    // Reading, scale and range units, display units, tolerance display; -1 when none is checked.
    std::array<int, 5> options{-1, -1, -1, -1, -1};
    bool symmetry = false;
    qint16 toleranceEntryFlag = 0;
};

struct SideMemory {
    bool remembered = false;
    double fixed = 0;
    QString fixedFormat;
    double physicalLimit = 0;
    QString physicalLimitFormat;
    bool physicalLimitEntered = false;
    double pctInTail = 0;
    QString pctInTailFormat;
    double pctInTolerance = 0;
    QString pctInToleranceFormat;
    bool pctInTailEntered = false;
    qint16 toleranceEntryFlag = 0;
    bool includeBias = false;
    double parameterBias = 0;
    QString parameterBiasFormat;
    std::array<int, 5> options{};
    QString distribution;
};

struct TwoSidedMemory {
    bool remembered = false;
    std::array<double, 2> pctInTail{};
    std::array<QString, 2> pctInTailFormat;
    double lastPctInTolerance = 0;
    QString lastPctInToleranceFormat;
    std::array<int, 5> options{};
    qint16 toleranceEntryFlag = 0;
    bool includeBias = false;
    double parameterBias = 0;
    QString parameterBiasFormat;
    bool pctInTailEntered = false;
    QString distribution;
    bool symmetry = false;
};

struct SidednessMemory {
    SideMemory upper, lower;
    TwoSidedMemory twoSided;
};

// Keeps a single side as the working copy and the window show it.
void RememberSide(SidednessMemory& memory, bool upper, const ParameterRecord& t,
                  const SidednessEntries& shown);
// Keeps the two-sided limits; the fixed parts go to the side memories, which
// keep their physical limits (two-sided limits have none).
void RememberTwoSided(SidednessMemory& memory, const ParameterRecord& t,
                      const SidednessEntries& shown);
// Puts a side's limits, tails and in-tolerance back into the working copy,
// with the percentage parts last entered for that side.
void RestoreSideRecord(const SidednessMemory& memory, bool upper, ParameterRecord& t,
                       BiasWorksheetState& state);
// The same for the two-sided limits; a lower fixed part of 0 takes the upper's.
void RestoreTwoSidedRecord(const SidednessMemory& memory, ParameterRecord& t,
                           BiasWorksheetState& state);
