#pragma once
// What the digital sampling worksheet binds at start-up beside its entry in
// the worksheet list: its opener from row 8, its section of the analysis
// report and the Pareto chart of its error sources.
void bindDataAcquisitionWorksheet();
