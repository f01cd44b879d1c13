#pragma once
// The environment worksheet, the include flags of the main table, the percent
// units, the bias references and the uncertainty growth.

struct Analysis;
class ItemWriter;
class SectionReader;

void writeEnvironmentAndGrowth(ItemWriter& out, Analysis& analysis);
void readEnvironmentAndGrowth(SectionReader& r, Analysis& analysis);
