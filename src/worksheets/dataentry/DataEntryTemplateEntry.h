#pragma once
// What the data entry worksheet binds at start-up beside its entry in the
// worksheet list: the sections of the analysis report for the samples of both
// parameters.
void bindDataEntryTemplate();
