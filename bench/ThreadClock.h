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

// The CPU seconds of n runs of work between two clock reads. A read costs a
// few hundred nanoseconds, as much as a short run: one per run would time
// the clock.
template <class Work>
double batchSeconds(long n, Work&& work) {
    const double start = threadSeconds();
    for (long i = 0; i < n; ++i)
        work();
    return threadSeconds() - start;
}

// The runs a batch of work needs to take at least minimum seconds, so that
// the two reads around it are lost in it; the doubling warms the work up.
template <class Work>
long batchFor(Work&& work, double minimum = 0.01) {
    long n = 1;
    while (batchSeconds(n, work) < minimum && n < (1L << 30))
        n *= 2;
    return n;
}
