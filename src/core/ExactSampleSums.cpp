#include "core/ExactSampleSums.h"

#include <cmath>
#include <span>

namespace {

using u128 = unsigned __int128;
using i128 = __int128;

constexpr std::int64_t kDigitMask = 0xFFFFFFFF;
constexpr int kSumUnit = 252;        // Σx counts in 2^-252
constexpr int kSquareUnit = 504;     // Σx² counts in 2^-504
constexpr std::int64_t kCarryEvery = std::int64_t(1) << 30;

// Adds sign·v·2^shift to the digits, v below 2^106.
void addShifted(std::span<std::int64_t> digits, u128 v, int shift, int sign) {
    std::size_t i = std::size_t(shift >> 5);
    const int b = shift & 31;
    digits[i] += sign * std::int64_t((std::uint64_t(v) << b) & kDigitMask);
    v >>= 32 - b;
    while (v != 0) {
        ++i;
        digits[i] += sign * std::int64_t(std::uint64_t(v) & kDigitMask);
        v >>= 32;
    }
}

// Every digit but the last into 0..2^32-1; the last keeps the sign.
void takeCarries(std::span<std::int64_t> digits) {
    for (std::size_t i = 0; i + 1 < digits.size(); ++i) {
        const std::int64_t carry = digits[i] >> 32;
        digits[i] &= kDigitMask;
        digits[i + 1] += carry;
    }
}

// The value of carried digits times 2^-unit, rounded once to the nearest
// double (a tie to even).
double roundedValue(std::span<std::int64_t> digits, int unit) {
    const bool negative = digits.back() < 0;
    if (negative) {
        for (std::int64_t& d : digits)
            d = -d;
        takeCarries(digits);
    }
    int h = int(digits.size()) - 1;
    while (h >= 0 && digits[std::size_t(h)] == 0)
        --h;
    if (h < 0)
        return 0.0;
    auto digit = [&](int i) { return i >= 0 ? std::uint64_t(digits[std::size_t(i)]) : 0u; };
    const u128 top = (u128(digit(h)) << 64) | (u128(digit(h - 1)) << 32) | u128(digit(h - 2));
    bool sticky = false;
    for (int i = 0; i < h - 2; ++i)
        sticky = sticky || digits[std::size_t(i)] != 0;
    const std::uint64_t high = std::uint64_t(top >> 64);
    const int lead = high != 0 ? __builtin_clzll(high) : 64 + __builtin_clzll(std::uint64_t(top));
    const u128 shifted = top << lead;
    std::uint64_t bits = std::uint64_t(shifted >> 64);
    // What lies below the 64 bits kept only decides a tie: one bit below the
    // rounding place carries it.
    if (std::uint64_t(shifted) != 0 || sticky)
        bits |= 1;
    const double r = double(bits);
    return std::ldexp(negative ? -r : r, 64 - lead + 32 * (h - 2) - unit);
}

}  // namespace

void ExactSampleSums::change(double x, int sign) {
    count_ += sign;
    if (x == 0.0)
        return;
    int k = 0;
    const double f = std::frexp(std::fabs(x), &k);  // |x| = f·2^k, f in [1/2, 1)
    if (!std::isfinite(x) || k < -199 || k > 200) {
        outside_ += sign;
        return;
    }
    const auto m = std::uint64_t(std::ldexp(f, 53));  // |x| = m·2^(k-53), exactly
    const int e = k - 53;
    addShifted(sum_, m, e + kSumUnit, x < 0.0 ? -sign : sign);
    addShifted(squares_, u128(m) * m, 2 * e + kSquareUnit, sign);
    if (++pending_ >= kCarryEvery)
        normalize();
}

void ExactSampleSums::normalize() {
    takeCarries(sum_);
    takeCarries(squares_);
    pending_ = 0;
}

double ExactSampleSums::sum() const {
    std::array<std::int64_t, kSumDigits> s = sum_;
    takeCarries(s);
    return roundedValue(s, kSumUnit);
}

double ExactSampleSums::squaresAboutMean() const {
    if (count_ < 2)
        return 0.0;
    std::array<std::int64_t, kSumDigits> s = sum_;
    takeCarries(s);
    if (s.back() < 0) {
        for (std::int64_t& d : s)
            d = -d;
        takeCarries(s);
    }
    std::array<std::int64_t, kSquareDigits> a = squares_;
    takeCarries(a);
    // n·Σx² - (Σx)², both in units of 2^-504, column by column.
    constexpr std::size_t kDigits = 2 * kSumDigits + 2;
    static_assert(kDigits > kSquareDigits + 1);
    std::array<i128, kDigits> columns{};
    for (std::size_t i = 0; i < a.size(); ++i)
        columns[i] += i128(a[i]) * count_;
    // A sample's values span a few digits of the many the range allows: the
    // square is taken over those alone.
    std::size_t low = 0, high = s.size();
    while (low < high && s[low] == 0)
        ++low;
    while (high > low && s[high - 1] == 0)
        --high;
    for (std::size_t i = low; i < high; ++i) {
        const u128 si = std::uint64_t(s[i]);
        for (std::size_t j = low; j < high; ++j)
            columns[i + j] -= i128(si * std::uint64_t(s[j]));
    }
    std::array<std::int64_t, kDigits> d{};
    for (std::size_t i = 0; i < kDigits; ++i) {
        if (i + 1 < kDigits)
            columns[i + 1] += columns[i] >> 32;
        d[i] = std::int64_t(columns[i] & kDigitMask);
    }
    d.back() = std::int64_t(columns.back());
    const double q = roundedValue(d, kSquareUnit);
    return q > 0.0 ? q / double(count_) : 0.0;
}
