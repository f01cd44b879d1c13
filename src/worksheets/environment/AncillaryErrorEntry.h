#pragma once
// What the environmental factors worksheet binds at start-up beside its entry
// in the worksheet list: its section of the analysis report and the Pareto
// chart of its parameters.
void bindAncillaryErrorWorksheet();
