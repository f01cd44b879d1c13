#pragma once
// The link data file "VLMTEMP" that Brevant reads from this program's home
// folder when it asks for the analysis over the link: the main table in
// Brevant's row order, the two samples, both parameters and the correlations.
#include <QString>

// The file's text (windows-1252 before encoding). Like the write, it gives the
// measuring parameter the subject parameter's nominal value and units unless
// its specification came from the database; AnalysisChanged is set when that
// changed them.
QString siblingLinkFileText();

// Writes HomeFolder + "/VLMTEMP" in one step; false when it could not be
// written (the partner then finds the file as it was).
bool WriteSiblingLinkFile();
