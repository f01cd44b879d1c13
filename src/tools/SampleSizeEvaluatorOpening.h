#pragma once
// How other windows open the sample size evaluator, without its window class.
#include <QString>

#include "model/analysis/StateGroups.h"

struct StatsViewInputs;
struct WorksheetServices;
class QWidget;

// Shows the evaluator modally over opener, over the sample's inputs; its
// notices are titled noticeTitle.
void ShowSampleSizeEvaluator(const StateGroups& groups, const WorksheetServices& services,
                             const StatsViewInputs& inputs, QWidget* opener,
                             const QString& noticeTitle);
