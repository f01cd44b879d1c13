#pragma once
// The sample size evaluator (nEvalForm), shown modally over the inputs its
// opener wrote into StatsView. Until its window is built a notice says so,
// under the title its opener gives (the worksheets' notices differ there).
#include <QString>
#include <functional>

class QWidget;

void ShowSampleSizeEvaluator(QWidget* opener, const QString& noticeTitle);

// Replaces the evaluator (tests, and its window when it comes) and returns the
// opening it replaced; an empty function brings the notice back.
using SampleSizeEvaluatorOpener = std::function<void(QWidget*, const QString&)>;
SampleSizeEvaluatorOpener setSampleSizeEvaluator(SampleSizeEvaluatorOpener evaluator);
