#pragma once
// The report cover, the display of the main error-source table and the two
// Type A samples of the data entry worksheet.

class ItemWriter;
class SectionReader;

void writeReportCoverAndMainTable(ItemWriter& out);
void writeRandomSamples(ItemWriter& out);

void readReportCoverAndMainTable(SectionReader& r);
void readRandomSamples(SectionReader& r);
