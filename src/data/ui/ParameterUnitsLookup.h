#pragma once
#include "model/analysis/StateGroups.h"
// The units lists' services for loading a parameter from the instrument
// database and for checking a measuring parameter: the hidden lists of the
// resource window select the area and the units.

// Installs them for the loading and the checks (data/ParameterLoading.h).
void installParameterUnitsLookup(Analysis& analysis, Session& session, Settings& settings);
