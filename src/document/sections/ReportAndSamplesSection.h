#pragma once
// The report cover, the display of the main error-source table and the two
// Type A samples of the data entry worksheet.

struct Analysis;
class ItemWriter;
class SectionReader;

void writeReportCoverAndMainTable(ItemWriter& out, Analysis& analysis);
void writeRandomSamples(ItemWriter& out, Analysis& analysis);

void readReportCoverAndMainTable(SectionReader& r, Analysis& analysis);
void readRandomSamples(SectionReader& r, Analysis& analysis);
