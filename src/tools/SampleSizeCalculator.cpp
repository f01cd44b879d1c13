#include "tools/SampleSizeCalculator.h"

#include "model/State.h"
#include "platform/UiServices.h"
#include "ui/WindowSeam.h"

namespace {

WindowSeam<>& seam() {
    static WindowSeam<> s([] {
        MsgBox(QStringLiteral("The Type B Degrees of Freedom Calculator is not available yet."),
               MsgButtons::OK, MsgIcon::Information);
        ErrorFlag = true;
    });
    return s;
}

}  // namespace

void ShowSampleSizeCalculator() {
    seam().open();
}

SampleSizeCalculatorRunner setSampleSizeCalculator(SampleSizeCalculatorRunner runner) {
    return seam().replace(std::move(runner));
}
