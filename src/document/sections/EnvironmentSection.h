#pragma once
// The environment worksheet, the include flags of the main table, the percent
// units, the bias references and the uncertainty growth.

class ItemWriter;
class SectionReader;

void writeEnvironmentAndGrowth(ItemWriter& out);
void readEnvironmentAndGrowth(SectionReader& r);
