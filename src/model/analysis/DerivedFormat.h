#pragma once
// A display format that a computation derives from a value. A recompute that
// nobody looks at should cost no formatting: the computation leaves the value
// and the rule here, and the text is made the first time something reads it,
// then kept with the value it was made for. A text assigned (typed, read from
// a file, chosen) is held as it is. Reads see a QString either way.
#include <QString>
#include <bit>
#include <utility>

class DerivedFormat {
public:
    // The rule: the format of value, n a count the rule takes with it.
    using Maker = QString (*)(double value, int n);

    DerivedFormat() = default;
    DerivedFormat(QString text) : text_(std::move(text)) {}
    DerivedFormat& operator=(QString text) {
        text_ = std::move(text);
        make_ = nullptr;
        made_ = true;
        return *this;
    }

    // From now on the format is make(value, n), made when first read.
    void derive(Maker make, double value, int n = 0) {
        make_ = make;
        value_ = value;
        n_ = n;
        made_ = false;
    }
    // Whether the format is make's for this value, whatever its n (made or
    // not yet).
    bool derivedFrom(Maker make, double value) const {
        return make_ && make_ == make &&
               std::bit_cast<quint64>(value_) == std::bit_cast<quint64>(value);
    }

    const QString& text() const {
        if (!made_) {
            text_ = make_(value_, n_);
            made_ = true;
        }
        return text_;
    }
    operator const QString&() const { return text(); }
    bool isEmpty() const { return text().isEmpty(); }
    void clear() { *this = QString(); }

    friend bool operator==(const DerivedFormat& a, const DerivedFormat& b) {
        return a.text() == b.text();
    }
    friend bool operator==(const DerivedFormat& a, const QString& s) { return a.text() == s; }
    friend bool operator==(const DerivedFormat& a, QLatin1String s) { return a.text() == s; }
    friend bool operator==(const DerivedFormat& a, const char* s) {
        return a.text() == QString::fromUtf8(s);
    }

private:
    mutable QString text_;
    Maker make_ = nullptr;
    double value_ = 0.0;
    int n_ = 0;
    mutable bool made_ = true;
};
