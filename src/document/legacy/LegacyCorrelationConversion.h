#pragma once
#include "model/analysis/StateGroups.h"
// The main correlations of files before version 1.09 (ten sources) moved
// into the current tables of the main error-source rows.

struct Analysis;

// Copies every pair of the legacy tables into the main tables in the current
// numbering; pairs with digital sampling or computation become 0. The sample
// tables must already have their size.
void ConvertLegacyCorrelationTables(Session& session, Analysis& analysis);

// The older source number (1 to 10) of main row index r (0 to 11); 0 for the
// two rows the older layout did not have.
int legacySourceOfRow(int r);
