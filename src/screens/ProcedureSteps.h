#pragma once
// The marks of the template's nine procedure steps, judged from its data:
// -1 complete, 1 partly done, 0 not begun.
#include <QString>
#include <array>

#include "model/Records.h"

inline constexpr int kProcedureStepCount = 9;
using StepStateArray = std::array<qint16, kProcedureStepCount>;

// Step 0: the unit identification. The description is the text shown in its
// box, so that an entry not yet committed counts.
qint16 UnitStepState(const ItemRecord& item, const QString& descriptionShown);
// Step 1: parameter name, measurement area, nominal and offset units.
qint16 ParameterStepState(const ParameterRecord& t, const QString& measurementArea);
// Step 2: bias data by category, distribution and uncertainty; a
// specification by the offsets its sidedness needs (never partly done).
qint16 ToleranceStepState(const ParameterRecord& t);

// What the steps after the first three look at besides the template.
struct StepContext {
    bool templateChanged = false;  // the template differs from its transfer copy
    bool itemDatabaseVisited = false;
    bool parameterDatabaseVisited = false;
    bool notesVisited = false;
    bool notesEmpty = true;
    bool reportOptionsVisited = false;
    bool reportPrinted = false;
};
StepStateArray ComputeStepStates(const ItemRecord& item, const QString& descriptionShown,
                                 const ParameterRecord& t, const QString& measurementArea,
                                 const StepContext& context);
