#pragma once
// The Type B degrees-of-freedom calculator (SampleSizeCalculator), run modally
// over DofCalculatorData; it sets ErrorFlag when cancelled. Until its window is
// built a notice says so and the call counts as cancelled.
#include <functional>

void ShowSampleSizeCalculator();

// Replaces the calculator (tests, and the calculator's window when it comes)
// and returns the opening it replaced; an empty function brings the notice back.
using SampleSizeCalculatorRunner = std::function<void()>;
SampleSizeCalculatorRunner setSampleSizeCalculator(SampleSizeCalculatorRunner runner);
