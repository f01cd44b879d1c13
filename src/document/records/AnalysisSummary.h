#pragma once
// The summary block at the head of an analysis file: fifteen texts that let
// another window show the results of a saved analysis without loading it.
#include <QString>
#include "model/analysis/StateGroups.h"

struct Analysis;
class ItemReader;
class ItemWriter;

void WriteAnalysisSummary(ItemWriter& out, Session& session, Analysis& analysis);
// Into AnalysisSummary; touches nothing else.
void ReadAnalysisSummary(ItemReader& in, Session& session);
// The mean of the main screen's results panel, in the total's display format.
QString SummaryMeanValue();
// "A", "B", "A,B" or empty: the evaluation type of the included sources.
QString SummaryUncertaintyType();
