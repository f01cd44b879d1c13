#pragma once
// How other windows open the sample size evaluator, without its window class.
#include <QString>

#include "model/analysis/StateGroups.h"

struct WorksheetServices;
class QWidget;

// Shows the evaluator modally over opener, over the inputs its opener wrote
// into StatsView; its notices are titled noticeTitle.
void ShowSampleSizeEvaluator(const StateGroups& groups, const WorksheetServices& services,
                             QWidget* opener, const QString& noticeTitle);
