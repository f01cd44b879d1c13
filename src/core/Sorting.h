#pragma once
// In-place ascending quicksorts with a random pivot (not stable) over the
// elements lo..hi of an array. Bounds outside the array are clipped to it.

#include <array>
#include <cstdint>
#include <span>

void SortIntegers(std::span<std::int16_t> values, int lo, int hi);
// Rows of two columns: element 0 is the key (column 1), element 1 moves with it.
void SortStatsRecords(std::span<std::array<double, 2>> rows, int lo, int hi);
void SortDoubleValues(std::span<double> values, int lo, int hi);
