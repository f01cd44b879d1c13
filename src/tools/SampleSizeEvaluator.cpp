#include "tools/SampleSizeEvaluator.h"

#include "platform/UiServices.h"
#include "ui/WindowSeam.h"

namespace {

WindowSeam<QWidget*, const QString&>& seam() {
    static WindowSeam<QWidget*, const QString&> s([](QWidget*, const QString& title) {
        MsgBox(QStringLiteral("The sample size evaluator is not available yet."), MsgButtons::OK,
               MsgIcon::Information, title);
    });
    return s;
}

}  // namespace

void ShowSampleSizeEvaluator(QWidget* opener, const QString& noticeTitle) {
    seam().open(opener, noticeTitle);
}

SampleSizeEvaluatorOpener setSampleSizeEvaluator(SampleSizeEvaluatorOpener evaluator) {
    return seam().replace(std::move(evaluator));
}
