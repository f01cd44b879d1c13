#pragma once
// What the analysis file holds: the parameters and items, the main table, the random
// samples, each worksheet family's values, the correlation tables, the system modules and
// the report set-up that the file keeps. A file read fills a fresh Analysis.
#include "model/analysis/AnalysisNotes.h"
#include "model/analysis/BiasGrowth.h"
#include "model/analysis/ComputationError.h"
#include "model/analysis/CorrelationTables.h"
#include "model/analysis/EnvironmentFactors.h"
#include "model/analysis/MainTable.h"
#include "model/analysis/ModuleInterfaces.h"
#include "model/analysis/OperatorWorksheet.h"
#include "model/analysis/ParameterRecords.h"
#include "model/analysis/RandomSamples.h"
#include "model/analysis/ReportCover.h"
#include "model/analysis/RootVariableTables.h"
#include "model/analysis/Sampling.h"
#include "model/analysis/StressWorksheet.h"
#include "model/analysis/SystemChain.h"

struct Analysis {
    ParameterRecords records;
    MainTable mainTable;
    CorrelationTables correlation;
    RandomSamples samples;
    BiasGrowth bias;
    RootVariableTables root;
    OperatorWorksheet operatorWorksheet;
    EnvironmentFactors environment;
    ModuleInterfaces interfaces;
    StressWorksheet stress;
    ComputationError computation;
    SystemChain system;
    AnalysisNotes notes;
    ReportCover report;
    // The digital sampling worksheets, module slots 0 to 13.
    Sampling sampling;

    bool operator==(const Analysis&) const = default;
};
