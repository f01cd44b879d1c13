#pragma once
// The CPU time of the calling thread, for a benchmark that times its work and
// its reference in turns: neither the load of a shared machine nor the other
// programs on it move either side.
#include <ctime>

inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}
