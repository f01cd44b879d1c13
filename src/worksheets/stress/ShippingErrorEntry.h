#pragma once
// What the stress response worksheet binds at start-up beside its entry in
// the worksheet list: its opener from row 11, its section of the analysis
// report and the Pareto chart of its events.
void bindShippingErrorWorksheet();
