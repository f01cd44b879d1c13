#pragma once
#include "model/analysis/StateGroups.h"
// The last sections of the analysis file: the analysis-wide flags, degrees of
// freedom and calculator settings, the specification sets of both
// parameters, every notes text and the description; and the end of a read.
struct Analysis;
class ItemWriter;
class SectionReader;

void writeFlagsSpecificationsAndNotes(ItemWriter& out, Analysis& analysis);
void readFlagsSpecificationsAndNotes(SectionReader& r, Analysis& analysis);
// The derived values a completed read leaves: the system's input slots and
// the sample counts of the configuration.
void finishAnalysisRead(Session& session, Analysis& analysis);
// The part of it that the reader of the oldest files shares.
void setDerivedValuesAfterRead(Session& session, Analysis& analysis);
// The number of chain slots (1 to 10) in use, as the oldest files give the
// module count only so.
int usedModuleSlots(const Analysis& analysis);
// The module count a read gives (at most the chain's slots); the chain's
// slots beyond it are emptied, so that no later count of the slots in use
// differs from it.
void keepModuleCount(Analysis& analysis, int count);
