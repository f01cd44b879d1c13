#pragma once
// Arrays with bounds, as the analysis keeps its tables: every index runs from
// 0 to its upper bound, a table can be erased (no elements) or dimensioned
// anew, and an index outside the bounds throws std::out_of_range instead of
// touching memory. The elements are made on the first write: most tables of
// a fresh analysis are never written, and a read of one gives the default.
#include <QtGlobal>
#include <algorithm>
#include <stdexcept>
#include <vector>

template <class T>
const T& defaultValue() {
    static const T value{};
    return value;
}

// Equal when every element is; elements not made yet are the default.
template <class T>
bool sameElements(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() == b.size())
        return a == b;
    const std::vector<T>& made = a.empty() ? b : a;
    if (!a.empty() && !b.empty())
        return false;
    return std::all_of(made.begin(), made.end(), [](const T& v) { return v == T{}; });
}

template <class T>
class Table2 {
public:
    Table2() = default;
    Table2(int ub0, int ub1) { redim(ub0, ub1); }

    // Bounds 0..ub0 by 0..ub1, every element its default; a negative bound
    // erases the table.
    void redim(int ub0, int ub1) {
        if (ub0 < 0 || ub1 < 0) {
            erase();
            return;
        }
        n0_ = ub0 + 1;
        n1_ = ub1 + 1;
        data_.clear();
    }
    // New bounds keeping every element that both shapes have.
    void resizeKeep(int ub0, int ub1) {
        if (ub0 == this->ub0() && ub1 == this->ub1())
            return;
        Table2 t(ub0, ub1);
        if (data_.empty()) {
            *this = std::move(t);
            return;
        }
        for (int i = 0; i < std::min(n0_, t.n0_); ++i)
            for (int j = 0; j < std::min(n1_, t.n1_); ++j)
                t.at(i, j) = std::move(at(i, j));
        *this = std::move(t);
    }
    void erase() {
        n0_ = n1_ = 0;
        data_.clear();
    }
    bool empty() const { return n0_ == 0; }
    // False while nothing was written since the table was dimensioned: every
    // element is then the default.
    bool written() const { return !data_.empty(); }
    // Upper bounds; -1 when erased.
    int ub0() const { return n0_ - 1; }
    int ub1() const { return n1_ - 1; }
    bool contains(int i, int j) const { return i >= 0 && j >= 0 && i < n0_ && j < n1_; }

    T& at(int i, int j) {
        check(i, j);
        made();
        return data_[static_cast<size_t>(i) * n1_ + j];
    }
    const T& at(int i, int j) const {
        check(i, j);
        if (data_.empty())
            return defaultValue<T>();
        return data_[static_cast<size_t>(i) * n1_ + j];
    }
    bool operator==(const Table2& o) const {
        return n0_ == o.n0_ && n1_ == o.n1_ && sameElements(data_, o.data_);
    }

private:
    void made() {
        if (data_.empty())
            data_.resize(static_cast<size_t>(n0_) * static_cast<size_t>(n1_));
    }
    void check(int i, int j) const {
        if (!contains(i, j))
            throw std::out_of_range("Subscript out of range");
    }
    int n0_ = 0;
    int n1_ = 0;
    std::vector<T> data_;
};

template <class T>
class Table3 {
public:
    Table3() = default;
    Table3(int ub0, int ub1, int ub2) { redim(ub0, ub1, ub2); }

    void redim(int ub0, int ub1, int ub2) {
        if (ub0 < 0 || ub1 < 0 || ub2 < 0) {
            erase();
            return;
        }
        n0_ = ub0 + 1;
        n1_ = ub1 + 1;
        n2_ = ub2 + 1;
        data_.clear();
    }
    void resizeKeep(int ub0, int ub1, int ub2) {
        if (ub0 == this->ub0() && ub1 == this->ub1() && ub2 == this->ub2())
            return;
        Table3 t(ub0, ub1, ub2);
        if (data_.empty()) {
            *this = std::move(t);
            return;
        }
        for (int i = 0; i < std::min(n0_, t.n0_); ++i)
            for (int j = 0; j < std::min(n1_, t.n1_); ++j)
                for (int k = 0; k < std::min(n2_, t.n2_); ++k)
                    t.at(i, j, k) = std::move(at(i, j, k));
        *this = std::move(t);
    }
    void erase() {
        n0_ = n1_ = n2_ = 0;
        data_.clear();
    }
    bool empty() const { return n0_ == 0; }
    int ub0() const { return n0_ - 1; }
    int ub1() const { return n1_ - 1; }
    int ub2() const { return n2_ - 1; }
    bool contains(int i, int j, int k) const {
        return i >= 0 && j >= 0 && k >= 0 && i < n0_ && j < n1_ && k < n2_;
    }

    T& at(int i, int j, int k) {
        check(i, j, k);
        made();
        return data_[(static_cast<size_t>(i) * n1_ + j) * n2_ + k];
    }
    const T& at(int i, int j, int k) const {
        check(i, j, k);
        if (data_.empty())
            return defaultValue<T>();
        return data_[(static_cast<size_t>(i) * n1_ + j) * n2_ + k];
    }
    bool operator==(const Table3& o) const {
        return n0_ == o.n0_ && n1_ == o.n1_ && n2_ == o.n2_ && sameElements(data_, o.data_);
    }

private:
    void made() {
        if (data_.empty())
            data_.resize(static_cast<size_t>(n0_) * n1_ * n2_);
    }
    void check(int i, int j, int k) const {
        if (!contains(i, j, k))
            throw std::out_of_range("Subscript out of range");
    }
    int n0_ = 0;
    int n1_ = 0;
    int n2_ = 0;
    std::vector<T> data_;
};
