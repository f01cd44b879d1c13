#pragma once
// What the module panel does with the result a worksheet opened on one of
// its rows hands back: a Cancel leaves the module; the digital sampling
// worksheet's total becomes the row's standard uncertainty after the
// module's input factor; the computation error worksheet's total becomes the
// row's, with normal-coverage limits and a worksheet row's marks; after the
// error-source worksheet the row is a worksheet row and the coefficients
// are recomputed; the system input's bias worksheet leaves the rows. The
// module's uncertainty follows except on a Cancel.
#include "model/WorksheetResults.h"
#include "platform/Refusal.h"

class ModuleEquations;

struct ModuleReportBack {
    bool taken = false;  // false for a Cancel or a module outside the chain
    Refusals refusals;
};

// Module result.module becomes the current module.
ModuleReportBack ReceiveModuleRowResult(ModuleEquations& equations, const ModuleRowResult& result);
