#pragma once
// A number that a computation derives from two others by a costly rule (a
// coverage factor from a confidence and degrees of freedom). A recompute that
// nobody reads leaves the rule and its arguments; the number is made the first
// time something reads it, then kept. A number assigned (typed, read from a
// file) is held as it is. Reads see a double either way.
#include <utility>

class DeferredValue {
public:
    using Maker = double (*)(double a, double b);

    DeferredValue() = default;
    DeferredValue(double value) : value_(value) {}
    DeferredValue& operator=(double value) {
        value_ = value;
        make_ = nullptr;
        return *this;
    }

    // From now on the number is make(a, b), made when first read.
    void derive(Maker make, double a, double b) {
        make_ = make;
        a_ = a;
        b_ = b;
    }

    double value() const {
        if (make_)
            value_ = std::exchange(make_, nullptr)(a_, b_);
        return value_;
    }
    operator double() const { return value(); }

private:
    mutable double value_ = 0.0;
    mutable Maker make_ = nullptr;
    double a_ = 0.0;
    double b_ = 0.0;
};
