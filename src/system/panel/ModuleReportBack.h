#pragma once
// What the module panel's receiver does when a worksheet opened from it
// closes: a Cancel (ErrorFlag set) leaves the module; the digital sampling
// worksheet's total (SamplingWorksheetUpdated) becomes the row's standard
// uncertainty; the system input's bias worksheet (`systemInputPending`,
// the panel's ModuleStepPending, set when it opened that worksheet) leaves
// the rows; any other worksheet's row becomes a worksheet row, and the
// coefficients are recomputed. The module's uncertainty follows except on a
// Cancel. The receiver of either view calls this and then refreshes.
#include "platform/Refusal.h"

class ModuleEquations;
struct ModuleForm;

enum class ModuleReportBackKind { Cancelled, Sampling, SystemInput, Row };

struct ModuleReportBack {
    ModuleReportBackKind kind = ModuleReportBackKind::Cancelled;
    Refusals refusals;
};

// For row CurrentModuleRow of CurrentModule; `form` is what the view shows.
// Clears `systemInputPending` when it served that case.
ModuleReportBack ReceiveModuleReportBack(ModuleEquations& equations, const ModuleForm& form,
                                         bool& systemInputPending);
