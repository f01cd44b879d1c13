#pragma once
// The analysis as a document: new, reset, recompute after a load, save.

// Starts a new analysis named "(Untitled)"; asks first whether to save a
// changed analysis. Returns false when the user cancelled.
bool NewAnalysis();

// Puts every value of the analysis back to its default.
void ResetAnalysis();

// Recomputes the derived limits and the bias of the parameters marked outdated.
void RecomputeAfterLoad();

// File/Save; sets ErrorFlag when the save failed or was cancelled.
void SaveAnalysis();
