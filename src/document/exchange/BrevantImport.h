#pragma once
#include "document/FileOutcome.h"
#include "model/analysis/StateGroups.h"
// The import of an analysis that Brevant handed over in the file "BRTemp" of
// its home folder (LinkPartnerDirectory). The file is read whole before the
// analysis changes; a file that cannot be read, or a failure while it is taken
// over, leaves the analysis exactly as it was. Only "BRTemp" is ever deleted
// in the partner's folder, and the program's working folder is never changed.

// Asks whether to import, to save a changed analysis and to clear the
// existing entries, then takes the file into the main table, the samples and
// both parameters and recomputes them. Failed when there was nothing to
// import, a save he asked for did not happen, or the file could not be read;
// cancelled when the user declined or cancelled; AnalysisChanged after an
// import.
FileOutcome ImportFromBrevant(Analysis& analysis, Session& session, Settings& settings);

// The same for a file of Brevant's older layout; ImportFromBrevant hands such
// a file here once the user agreed to an incomplete import.
FileOutcome ImportSiblingData(Analysis& analysis, Session& session, Settings& settings);
