#pragma once
// The marks of the digital sampling worksheet's seven procedure steps,
// judged from what the worksheet shows and from the slot's signal and
// impulse response results: -1 done, 1 partly done, 0 not done.
#include <array>

namespace sampling {

struct StepInputs {
    std::array<double, 8> entry{};        // rows 1 to 7 as shown
    std::array<double, 7> coefficient{};  // rows 1 to 6 as shown
    double impulseUncertainty = 0.0;      // row 4 as shown
    double signalSamplingUncertainty = 0.0;
    double impulseResponseTime = 0.0;
};

std::array<int, 7> SamplingStepMarks(const StepInputs& in);

}  // namespace sampling
