#pragma once
// What the user-defined worksheet binds at start-up beside its entry in the
// worksheet list: its section of the analysis report.
void bindUserErrorWorksheet();
