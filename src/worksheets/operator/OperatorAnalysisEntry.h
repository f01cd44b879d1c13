#pragma once
// What the operator bias worksheet binds at start-up beside its entry in the
// worksheet list: its section of the analysis report.
void bindOperatorAnalysisWorksheet();
