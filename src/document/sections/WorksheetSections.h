#pragma once
#include "model/analysis/StateGroups.h"
// The operator bias worksheet, the gains and losses of the module
// interfaces, the stress events and the user-defined worksheet with its root
// variables.
struct Analysis;
class ItemWriter;
class SectionReader;

void writeOperatorStressAndUser(Session& session, ItemWriter& out, Analysis& analysis);
void readOperatorStressAndUser(Session& session, SectionReader& r, Analysis& analysis);
