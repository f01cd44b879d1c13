#pragma once
// The sum of a sample's values and the sum of their squares, kept exactly in
// fixed point: a value taken away again leaves no trace, so that sums kept up
// to date one edit at a time give the same bits as sums taken afresh over the
// values present, however long the worksheet is edited. The spread comes from
// n·Σx² - (Σx)² worked out exactly, so it neither loses the digits of a sample
// far from zero nor comes out above 0 for equal values.
//
// Values of magnitude outside 2^-200 to 2^200, and values that are not
// finite, are only counted; while one is present the sums are not exact.
#include <array>
#include <cstdint>

class ExactSampleSums {
public:
    void add(double x) { change(x, 1); }
    void remove(double x) { change(x, -1); }
    void clear() { *this = ExactSampleSums(); }

    std::int64_t count() const { return count_; }
    // Every value present lies in the exact range.
    bool exact() const { return outside_ == 0; }
    // The sum of the values, rounded once.
    double sum() const;
    // The sum of the squares about the mean, (n·Σx² - (Σx)²) / n: exactly 0
    // when the values are all equal, never below 0.
    double squaresAboutMean() const;

    static constexpr int kSumDigits = 17;
    static constexpr int kSquareDigits = 31;

private:
    void change(double x, int sign);
    void normalize();

    // Digits of 32 bits, least first, each held in 64 so that carries can
    // wait: Σx in units of 2^-252, Σx² in units of 2^-504.
    std::array<std::int64_t, kSumDigits> sum_{};
    std::array<std::int64_t, kSquareDigits> squares_{};
    std::int64_t count_ = 0;
    std::int64_t outside_ = 0;
    std::int64_t pending_ = 0;  // changes since the carries were last taken up
};
