#pragma once

#include <functional>

// The root of f between lo and hi, where f changes sign once: the reference
// for quantities that have no closed form.
inline double bisect(double lo, double hi, const std::function<double(double)>& f) {
    const bool rising = f(hi) > f(lo);
    for (int k = 0; k < 300; ++k) {
        const double mid = (lo + hi) / 2;
        ((f(mid) > 0) == rising ? hi : lo) = mid;
    }
    return (lo + hi) / 2;
}
