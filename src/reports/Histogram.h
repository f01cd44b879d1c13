#pragma once
// The relative frequencies of a weighted sample in equal-width classes, for
// the data entry worksheet's histogram.

#include <vector>

// Sorts the n values (weights: how often each was observed) into k classes
// between their smallest and largest value. frequencies becomes k + 2 long,
// classes at 1 to k, each the weight in it over the total weight; a value on
// a class boundary goes to the higher class, the largest stays in the last.
// errorFlag is cleared, and set when the weights add up to 0 or less. A
// sample whose values are all equal computes nothing and leaves frequencies
// as passed; so does an empty sample or k below 1.
void BuildHistogram(bool& errorFlag, const std::vector<double>& values,
                    const std::vector<int>& weights, std::vector<float>& frequencies, int k,
                    double& minimum, double& maximum);

// The relative-frequency axis of a printed histogram: ticks 0, step, ...,
// ticks * step at round values (1, 2 or 5 times a power of ten), the last at
// or above the tallest class; decimals: what a tick's label needs.
struct FrequencyAxis {
    double step = 0.25;
    int ticks = 4;
    int decimals = 2;
    double top() const { return step * ticks; }
};
FrequencyAxis frequencyAxis(double tallest);
