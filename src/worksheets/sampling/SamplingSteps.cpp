#include "worksheets/sampling/SamplingSteps.h"

namespace sampling {

std::array<int, 7> SamplingStepMarks(const StepInputs& in) {
    constexpr int done = -1, partly = 1, notDone = 0;
    // Every test is "above 0": a NaN counts as not done.
    const auto positive = [](double v) { return v > 0.0; };
    const auto entered = [&](int row) {
        return positive(in.coefficient[std::size_t(row)]) && positive(in.entry[std::size_t(row)])
                   ? done
                   : notDone;
    };
    std::array<int, 7> m{};
    if (positive(in.coefficient[1]) && positive(in.signalSamplingUncertainty))
        m[0] = done;
    else if (positive(in.coefficient[1]) && positive(in.entry[1]))
        m[0] = partly;
    m[1] = positive(in.entry[7]) ? done : notDone;
    m[2] = entered(2);
    m[3] = entered(3);
    // The impulse step does not look at its coefficient.
    if (positive(in.impulseResponseTime))
        m[4] = positive(in.impulseUncertainty) ? done : partly;
    m[5] = entered(5);
    m[6] = entered(6);
    return m;
}

}  // namespace sampling
