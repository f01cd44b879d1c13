#pragma once
#include "model/analysis/StateGroups.h"
// The operator bias worksheet, the gains and losses of the module
// interfaces, the stress events and the user-defined worksheet with its root
// variables.
struct Analysis;
class ItemWriter;
class SectionReader;

void writeOperatorStressAndUser(ItemWriter& out, Session& session, Analysis& analysis);
void readOperatorStressAndUser(SectionReader& r, Session& session, Analysis& analysis);
