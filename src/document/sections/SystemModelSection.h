#pragma once
// The system model (modules, their parameter rows and worksheets, the
// computation-error rows) and the digital sampling worksheets of the module
// slots 1 to 12.
struct Analysis;
struct Session;
class ItemWriter;
class SectionReader;

void writeSystemModelAndSampling(ItemWriter& out, Session& session, Analysis& analysis);
// `chainSlots` are the slots whose computation row counts the correlation
// section already gave (1 to the module count read there); theirs stay.
void readSystemModelAndSampling(SectionReader& r, Session& session, Analysis& analysis,
                                int chainSlots);
