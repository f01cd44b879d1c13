#include "worksheets/correlation/CorrelationContexts.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/ComputationErrors.h"
#include "core/MainScreenSteps.h"
#include "core/TemplateIdentification.h"
#include "model/ModuleCorrelationTables.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"

namespace {

const QString kLineEnd = QStringLiteral("\r\n");
const QString kPlainCaption = QStringLiteral("Correlation Analysis");

template <class T>
T valueAt(const Table2<T>& t, int i, int j) {
    return t.contains(i, j) ? t.at(i, j) : T{};
}
template <class T>
T valueAt(const Table3<T>& t, int i, int j, int k) {
    return t.contains(i, j, k) ? t.at(i, j, k) : T{};
}

QString moduleCaption(int m) {
    return kPlainCaption + QStringLiteral(" for Module ") + QString::number(m);
}

// Each pair with a non-zero coefficient once, under the heading of its first
// source: headings in list order, the pairs of a heading in the order of
// their second source. coefficient(i, j) takes list positions from 0, i < j.
template <class Coefficient>
PairsListing listCorrelatedPairs(const QStringList& names, Coefficient coefficient) {
    PairsListing out;
    const int n = int(names.size());
    for (int i = 0; i < n - 1; ++i) {
        bool heading = false;
        for (int j = i + 1; j < n; ++j) {
            const double r = coefficient(i, j);
            if (r == 0.0)
                continue;
            if (!heading) {
                out.markup += QStringLiteral("\\H") + names[i] + QStringLiteral("\\h") + kLineEnd;
                heading = true;
            }
            const QString s = pairsListCoefficientText(r);
            out.markup += QStringLiteral("  ") + names[j] + QStringLiteral(":  ") + s + kLineEnd;
            out.rows.push_back({names[i], names[j], s});
        }
    }
    return out;
}

// The tables of a context whose pairs (i, j), i < j, are elements of square
// tables: the coefficients, the counts and marks, the paired samples of
// every pair and their sample bound.
struct SquarePairTables {
    DoubleTable2& correlation;
    IntegerTable2& counts;
    IntegerTable2& flags;
    TextTable3& x;
    TextTable3& y;
    qint16& bound;
};

// Whole copies of square tables, so that Cancel brings back every sample,
// however many the analysis file held.
struct SquarePairCopies {
    DoubleTable2 correlation;
    IntegerTable2 counts, flags;
    TextTable3 x, y;
    qint16 bound = 0;

    void save(const SquarePairTables& t) {
        correlation = t.correlation;
        counts = t.counts;
        flags = t.flags;
        x = t.x;
        y = t.y;
        bound = t.bound;
    }
    void restore(const SquarePairTables& t) const {
        t.correlation = correlation;
        t.counts = counts;
        t.flags = flags;
        t.x = x;
        t.y = y;
        t.bound = bound;
    }
    // Whether a pair (i, j), first <= i < j <= last, is no longer as copied.
    bool differ(const SquarePairTables& t, int first, int last) const {
        for (int i = first; i < last; ++i)
            for (int j = i + 1; j <= last; ++j) {
                const int n = valueAt(t.counts, i, j);
                if (n != valueAt(counts, i, j) ||
                    valueAt(t.correlation, i, j) != valueAt(correlation, i, j) ||
                    valueAt(t.flags, i, j) != valueAt(flags, i, j))
                    return true;
                for (int k = 1; k <= n; ++k)
                    if (valueAt(t.x, i, j, k) != valueAt(x, i, j, k) ||
                        valueAt(t.y, i, j, k) != valueAt(y, i, j, k))
                        return true;
            }
        return false;
    }
};

// The pair (p, q) as the tables hold it.
PairEntry loadSquarePair(const SquarePairTables& t, int p, int q) {
    PairEntry e;
    e.compensating = valueAt(t.flags, p, q) == -1;
    const int n = valueAt(t.counts, p, q);
    for (int k = 1; k <= n; ++k) {
        e.first << valueAt(t.x, p, q, k);
        e.second << valueAt(t.y, p, q, k);
    }
    e.coefficient = valueAt(t.correlation, p, q);
    return e;
}

// The twelve sources of the main error-source table, rows 1 to 12.
class MainSources final : public CorrelationSources {
public:
    // The step mark of the main screen reads which sources the total takes.
    MainSources(CorrelationTables& correlation, const MainTable& mainTable,
                const QString& userSourceName, IntList& mainStepDone)
        : c_(correlation),
          mainTable_(mainTable),
          userSourceName_(userSourceName),
          mainStepDone_(mainStepDone) {}
    static constexpr int kLast = 11;

    QStringList sourceNames() const override {
        return {QStringLiteral("SU bias"),         QStringLiteral("MTE bias"),
                QStringLiteral("SU random"),       QStringLiteral("MTE random"),
                QStringLiteral("SU resolution"),   QStringLiteral("MTE resolution"),
                QStringLiteral("Operator bias"),   QStringLiteral("Digital sampling"),
                QStringLiteral("Computation"),     QStringLiteral("Environment"),
                QStringLiteral("Stress response"), userSourceName_};
    }
    int indexOffset() const override { return 1; }

    void saveCopies() override { saved_.save(t_); }

    PairEntry load(int p, int q) const override { return loadSquarePair(t_, p, q); }

    void store(int p, int q, const PairEntry& e) override {
        if (!isPair(p, q))
            return;
        const int n = int(e.first.size());
        if (n > c_.MainPairSampleCount)
            c_.MainPairSampleCount = qint16(n);
        for (TextTable3* t : {&c_.MainPairSamplesX, &c_.MainPairSamplesY})
            if (c_.MainPairSampleCount > 0 && t->ub2() < c_.MainPairSampleCount)
                t->resizeKeep(std::max(12, t->ub0()), std::max(12, t->ub1()),
                              c_.MainPairSampleCount);
        c_.MainPairCounts.at(p, q) = qint16(n);
        c_.MainPairCompensating.at(p, q) = e.compensating ? -1 : 0;
        for (int k = 1; k <= n; ++k) {
            c_.MainPairSamplesX.at(p, q, k) = e.first.value(k - 1);
            c_.MainPairSamplesY.at(p, q, k) = e.second.value(k - 1);
        }
        c_.MainCorrelation.at(p, q) = e.compensating ? -e.coefficient : e.coefficient;
    }

    void writeCoefficient(int p, int q, double value) override {
        if (c_.MainCorrelation.contains(p, q))
            c_.MainCorrelation.at(p, q) = value;
    }

    bool changed() const override { return saved_.differ(t_, 0, kLast); }

    void restore() override { saved_.restore(t_); }

    PairsListing listPairs() const override {
        return listCorrelatedPairs(
            sourceNames(), [this](int i, int j) { return valueAt(c_.MainCorrelation, i, j); });
    }

    void closedKeepingChanges() override {
        // The step is done when correlations exist, whether or not this
        // visit made them.
        while (mainStepDone_.size() < kMainStepCount)
            mainStepDone_.append(0);
        mainStepDone_[4] = CorrelationStepMark(c_, mainTable_);
    }

private:
    bool isPair(int p, int q) const {
        return p >= 0 && q <= kLast && p <= q && c_.MainCorrelation.contains(p, q) &&
               c_.MainPairCounts.contains(p, q) && c_.MainPairCompensating.contains(p, q);
    }

    CorrelationTables& c_;
    const MainTable& mainTable_;
    const QString& userSourceName_;
    IntList& mainStepDone_;
    const SquarePairTables t_{c_.MainCorrelation,  c_.MainPairCounts,   c_.MainPairCompensating,
                              c_.MainPairSamplesX, c_.MainPairSamplesY, c_.MainPairSampleCount};
    SquarePairCopies saved_;
};

// The operator biases of the subject and the measuring parameter: one pair.
class OperatorSources final : public CorrelationSources {
public:
    explicit OperatorSources(OperatorWorksheet& worksheet) : w_(worksheet) {}
    QStringList sourceNames() const override {
        return {QStringLiteral("Subject Parameter"), QStringLiteral("Measuring Parameter")};
    }

    void saveCopies() override {
        savedCorrelation_ = w_.OperatorCorrelation;
        savedFlags_ = w_.OperatorCorrelationFlags;
        savedData_ = w_.OperatorPairData;
    }

    PairEntry load(int, int) const override {
        PairEntry e;
        e.compensating = w_.OperatorCorrelationFlags[1] == -1;
        for (int k = 1; k <= w_.OperatorCorrelationFlags[0]; ++k) {
            e.first << valueAt(w_.OperatorPairData, 1, k);
            e.second << valueAt(w_.OperatorPairData, 2, k);
        }
        e.coefficient = w_.OperatorCorrelation;
        return e;
    }

    void store(int, int, const PairEntry& e) override {
        w_.OperatorCorrelationFlags[1] = e.compensating ? -1 : 0;
        const int n = int(e.first.size());
        w_.OperatorCorrelationFlags[0] = qint16(n);
        if (n > 0) {
            w_.OperatorPairData.redim(2, n);
            for (int k = 1; k <= n; ++k) {
                w_.OperatorPairData.at(1, k) = e.first.value(k - 1);
                w_.OperatorPairData.at(2, k) = e.second.value(k - 1);
            }
        }
        w_.OperatorCorrelation = e.compensating ? -e.coefficient : e.coefficient;
    }

    void writeCoefficient(int, int, double value) override { w_.OperatorCorrelation = value; }

    bool changed() const override {
        if (w_.OperatorCorrelationFlags[1] != savedFlags_[1] ||
            w_.OperatorCorrelationFlags[0] != savedFlags_[0] ||
            w_.OperatorCorrelation != savedCorrelation_)
            return true;
        for (int k = 1; k <= savedFlags_[0]; ++k)
            if (valueAt(w_.OperatorPairData, 1, k) != valueAt(savedData_, 1, k) ||
                valueAt(w_.OperatorPairData, 2, k) != valueAt(savedData_, 2, k))
                return true;
        return false;
    }

    void restore() override {
        w_.OperatorCorrelation = savedCorrelation_;
        w_.OperatorCorrelationFlags = savedFlags_;
        w_.OperatorPairData = savedData_;
    }

    PairsListing listPairs() const override {
        PairsListing out;
        if (w_.OperatorCorrelation == 0.0)
            return out;
        const QStringList names = sourceNames();
        const QString s = pairsListCoefficientText(w_.OperatorCorrelation);
        out.rows.push_back({names[0], names[1], s});
        // The coefficient stands on a line of its own, with no line end after it.
        out.markup = QStringLiteral("\\H") + names[0] + QStringLiteral("\\h") + kLineEnd +
                     QStringLiteral("  ") + names[1] + QStringLiteral(":  ") + kLineEnd + s;
        return out;
    }

private:
    OperatorWorksheet& w_;
    double savedCorrelation_ = 0.0;
    IntegerPair savedFlags_{};
    TextTable2 savedData_;
};

template <class T>
void growSquare(Table2<T>& t, int n) {
    if (t.ub0() < n || t.ub1() < n)
        t.resizeKeep(std::max(n, t.ub0()), std::max(n, t.ub1()));
}

// The root variables of the user-defined worksheet and the ten environment
// parameters. The copies are of the whole tables, so that Cancel brings back
// every sample, however many the analysis file held.
class SquareTableSources : public CorrelationSources {
public:
    explicit SquareTableSources(SquarePairTables t) : t_(t) {}

    void saveCopies() override { saved_.save(t_); }

    PairEntry load(int p, int q) const override { return loadSquarePair(t_, p, q); }

    void store(int p, int q, const PairEntry& e) override {
        if (!isPair(p, q))
            return;
        coverPair(q);
        const int n = int(e.first.size());
        if (n > t_.bound)
            t_.bound = qint16(n);
        // Room for the bound, never less than the arrays have: a pair read
        // from a file may hold more samples than the bound says.
        const int r = std::max(q, sourceCount());
        for (TextTable3* t : {&t_.x, &t_.y})
            if (n > 0 && (t->ub0() < r || t->ub1() < r || t->ub2() < t_.bound))
                t->resizeKeep(std::max(r, t->ub0()), std::max(r, t->ub1()),
                              std::max<int>(t_.bound, t->ub2()));
        t_.counts.at(p, q) = qint16(n);
        for (int k = 1; k <= n; ++k) {
            t_.x.at(p, q, k) = e.first.value(k - 1);
            t_.y.at(p, q, k) = e.second.value(k - 1);
        }
        storeCoefficient(p, q, e);
    }

    void writeCoefficient(int p, int q, double value) override {
        if (isPair(p, q) && t_.correlation.contains(p, q))
            t_.correlation.at(p, q) = value;
    }

    // Every pair of the sources.
    bool changed() const override { return saved_.differ(t_, 1, sourceCount()); }

    void restore() override { saved_.restore(t_); }

    PairsListing listPairs() const override {
        return listCorrelatedPairs(sourceNames(), [this](int i, int j) {
            return valueAt(t_.correlation, i + 1, j + 1);
        });
    }

protected:
    virtual int sourceCount() const = 0;
    bool isPair(int p, int q) const { return p >= 1 && q > p && q <= sourceCount(); }
    // The square tables reach the pairs of sources 1 to n, every entry kept.
    void coverPair(int n) {
        growSquare(t_.correlation, n);
        growSquare(t_.counts, n);
        growSquare(t_.flags, n);
    }
    // The mark and the coefficient, which the mark negates.
    void storeCoefficient(int p, int q, const PairEntry& e) {
        t_.flags.at(p, q) = e.compensating ? -1 : 0;
        t_.correlation.at(p, q) = e.compensating ? -e.coefficient : e.coefficient;
    }

    SquarePairTables t_;

private:
    SquarePairCopies saved_;
};

// The root variables 1 to RootVariableCount, named by RootVariableNames.
class UserSources final : public SquareTableSources {
public:
    // The coefficient box opens on the first pair's coefficient.
    UserSources(RootVariableTables& root, double& correlationCoefficient)
        : SquareTableSources({.correlation = root.UserCorrelation,
                              .counts = root.UserPairCounts,
                              .flags = root.UserPairCompensating,
                              .x = root.UserPairSamplesX,
                              .y = root.UserPairSamplesY,
                              .bound = root.UserPairSampleCount}),
          root_(root),
          correlationCoefficient_(correlationCoefficient) {}
    QStringList sourceNames() const override {
        QStringList names;
        for (int i = 1; i <= sourceCount(); ++i)
            names << root_.RootVariableNames.value(i);
        return names;
    }
    bool findsPairByName() const override { return true; }

    void saveCopies() override {
        // The pair tables take the size of the root variables in use, the
        // pairs that remain keeping their values: a table of another size is
        // one the rows have outgrown, not one to empty.
        const int n = sourceCount();
        root_.UserCorrelation.resizeKeep(n, n);
        root_.UserPairCounts.resizeKeep(n, n);
        root_.UserPairCompensating.resizeKeep(n, n);
        correlationCoefficient_ = n >= 2 ? root_.UserCorrelation.at(1, 2) : 0.0;
        SquareTableSources::saveCopies();
    }

    // With an empty sample grid the pair keeps its samples and count; the
    // coefficient, and the mark that signs it, are stored all the same.
    void store(int p, int q, const PairEntry& e) override {
        if (!e.first.isEmpty()) {
            SquareTableSources::store(p, q, e);
            return;
        }
        if (!isPair(p, q))
            return;
        coverPair(q);
        storeCoefficient(p, q, e);
    }

protected:
    int sourceCount() const override { return std::max(0, int(root_.RootVariableCount)); }

private:
    RootVariableTables& root_;
    double& correlationCoefficient_;
};

// The ten environment parameters, blank names included.
class EnvironmentSources final : public SquareTableSources {
public:
    EnvironmentSources(EnvironmentFactors& environment, qint16& pairSampleCount,
                       double& correlationCoefficient)
        : SquareTableSources({.correlation = environment.EnvCorrelationMatrix,
                              .counts = environment.EnvironmentPairCounts,
                              .flags = environment.EnvironmentPairCompensating,
                              .x = environment.EnvironmentPairSamplesX,
                              .y = environment.EnvironmentPairSamplesY,
                              .bound = pairSampleCount}),
          environment_(environment),
          correlationCoefficient_(correlationCoefficient) {}
    QStringList sourceNames() const override {
        QStringList names;
        for (int i = 1; i <= kEnvironmentSources; ++i)
            names << environment_.EnvParamName[std::size_t(i)];
        return names;
    }

    void saveCopies() override {
        coverPair(kEnvironmentSources);
        correlationCoefficient_ = environment_.EnvCorrelationMatrix.at(1, 2);
        SquareTableSources::saveCopies();
    }

protected:
    int sourceCount() const override { return kEnvironmentSources; }

private:
    static constexpr int kEnvironmentSources = 10;
    EnvironmentFactors& environment_;
    double& correlationCoefficient_;
};

// The tables of a context whose pairs are rows (i, j) of one module slot,
// tables shared by every slot (slot, row, row): the coefficients, the counts
// and marks, and per slot 0 to 12 an array of the paired samples.
struct SlotPairTables {
    DoubleTable3& correlation;
    IntegerTable3& counts;
    IntegerTable3& flags;
    SlotTextTables& x;
    SlotTextTables& y;
};

// The rows 1 to n of slot CurrentModule (12 the main analysis, 1 to 10 a
// module), table indexes from 1. The copies, the compare and the restore are
// of this slot's part only; slot 13 keeps no sample texts.
class SlotTableSources : public CorrelationSources {
public:
    static constexpr int kRows = 30;

    // currentModule is the slot on show.
    SlotTableSources(SlotPairTables t, const int& currentModule)
        : currentModule_(currentModule), t_(t) {}

    QStringList sourceNames() const override {
        QStringList names;
        const int m = currentModule_;
        for (int i = 1; i <= rowCount(m); ++i)
            names << rowName(m, i);
        return names;
    }
    bool findsPairByName() const override { return true; }

    void saveCopies() override {
        slot_ = currentModule_;
        rows_ = rowCount(slot_);
        // The pair tables reach every pair of the rows, every slot's entries kept.
        if (rows_ >= 2 && isSlot(slot_))
            coverRows(slot_, rows_);
        saveBounds(slot_);
        savedCorrelation_ = t_.correlation;
        savedCounts_ = t_.counts;
        savedFlags_ = t_.flags;
        // The slot's samples whole, so that Cancel brings back every one,
        // however many the analysis file held.
        if (hasSamples(slot_)) {
            savedX_ = t_.x[std::size_t(slot_)];
            savedY_ = t_.y[std::size_t(slot_)];
        }
    }

    PairEntry load(int p, int q) const override {
        const int m = currentModule_;
        PairEntry e;
        e.compensating = valueAt(t_.flags, m, p, q) == -1;
        if (hasSamples(m)) {
            const std::size_t s = std::size_t(m);
            const int n = valueAt(t_.counts, m, p, q);
            for (int k = 1; k <= n; ++k) {
                e.first << valueAt(t_.x[s], p, q, k);
                e.second << valueAt(t_.y[s], p, q, k);
            }
        }
        e.coefficient = valueAt(t_.correlation, m, p, q);
        return e;
    }

    void store(int p, int q, const PairEntry& e) override {
        const int m = currentModule_;
        if (!isSlot(m) || p < 1 || q <= p || q > kRows)
            return;
        coverRows(m, q);
        const int n = int(e.first.size());
        t_.counts.at(m, p, q) = qint16(n);
        raiseBounds(m, n);
        t_.flags.at(m, p, q) = e.compensating ? -1 : 0;
        if (n > 0 && hasSamples(m)) {
            const std::size_t s = std::size_t(m);
            const int bound = sampleBound(m);
            // Room for the bound, never less than the slot has: a pair read
            // from a file may hold more samples than any slot has rows.
            for (TextTable3* t : {&t_.x[s], &t_.y[s]})
                if (t->ub0() < kRows || t->ub1() < kRows || t->ub2() < bound)
                    t->resizeKeep(std::max(kRows, t->ub0()), std::max(kRows, t->ub1()),
                                  std::max(bound, t->ub2()));
            for (int k = 1; k <= n; ++k) {
                t_.x[s].at(p, q, k) = e.first.value(k - 1);
                t_.y[s].at(p, q, k) = e.second.value(k - 1);
            }
        }
        t_.correlation.at(m, p, q) = e.compensating ? -e.coefficient : e.coefficient;
    }

    void writeCoefficient(int p, int q, double value) override {
        const int m = currentModule_;
        if (p >= 1 && q > p && t_.correlation.contains(m, p, q))
            t_.correlation.at(m, p, q) = value;
    }

    // Every pair of the rows at opening; a store that only raised the
    // sample bound is no change.
    bool changed() const override {
        const int m = slot_;
        for (int i = 1; i < rows_; ++i)
            for (int j = i + 1; j <= rows_; ++j) {
                const int n = valueAt(t_.counts, m, i, j);
                if (n != valueAt(savedCounts_, m, i, j) ||
                    valueAt(t_.correlation, m, i, j) != valueAt(savedCorrelation_, m, i, j) ||
                    valueAt(t_.flags, m, i, j) != valueAt(savedFlags_, m, i, j))
                    return true;
                if (!hasSamples(m))
                    continue;
                const std::size_t s = std::size_t(m);
                for (int k = 1; k <= n; ++k)
                    if (valueAt(t_.x[s], i, j, k) != valueAt(savedX_, i, j, k) ||
                        valueAt(t_.y[s], i, j, k) != valueAt(savedY_, i, j, k))
                        return true;
            }
        return false;
    }

    void restore() override {
        const int m = slot_;
        restoreBounds(m);
        if (!isSlot(m))
            return;
        computation::copySlot(savedCorrelation_, t_.correlation, m);
        computation::copySlot(savedCounts_, t_.counts, m);
        computation::copySlot(savedFlags_, t_.flags, m);
        if (hasSamples(m)) {
            t_.x[std::size_t(m)] = savedX_;
            t_.y[std::size_t(m)] = savedY_;
        }
    }

    PairsListing listPairs() const override {
        const int m = currentModule_;
        return listCorrelatedPairs(sourceNames(), [this, m](int i, int j) {
            return valueAt(t_.correlation, m, i + 1, j + 1);
        });
    }

protected:
    static bool isSlot(int m) { return m >= 0 && m <= 13; }
    bool hasSamples(int m) const { return m >= 0 && m < int(t_.x.size()); }
    static int clampedRows(const SlotIntegers& counts, int m) {
        if (m < 0 || m >= int(counts.size()))
            return 0;
        return std::clamp<int>(counts[std::size_t(m)], 0, kRows);
    }

    virtual int rowCount(int m) const = 0;
    virtual QString rowName(int m, int i) const = 0;
    // The pair tables reach the pairs of rows 1 to n of slot m.
    virtual void coverRows(int m, int n) = 0;
    // The upper bound of the sample index of slot m's arrays.
    virtual qint16& sampleBound(int m) = 0;
    // A store of n samples raises the bounds it outgrows.
    virtual void raiseBounds(int m, int n) {
        if (n > sampleBound(m))
            sampleBound(m) = qint16(n);
    }
    virtual void saveBounds(int m) { savedBound_ = isSlot(m) ? sampleBound(m) : 0; }
    virtual void restoreBounds(int m) {
        if (isSlot(m))
            sampleBound(m) = savedBound_;
    }

    const int& currentModule_;
    int slot_ = computation::kMainSlot;
    int rows_ = 0;

private:
    SlotPairTables t_;
    qint16 savedBound_ = 0;
    DoubleTable3 savedCorrelation_;
    IntegerTable3 savedCounts_, savedFlags_;
    TextTable3 savedX_, savedY_;
};

// The rows of the computation error worksheet; one sample bound for every slot.
class ComputationSources final : public SlotTableSources {
public:
    // The rows are named by their descriptions.
    ComputationSources(ComputationError& computation, const TextTable2& descriptions,
                       const int& currentModule, double& correlationCoefficient)
        : SlotTableSources(
              {computation.ComputationCorrelations, computation.ComputationPairCounts,
               computation.ComputationPairCompensating, computation.ComputationPairSamplesX,
               computation.ComputationPairSamplesY},
              currentModule),
          computation_(computation),
          descriptions_(descriptions),
          correlationCoefficient_(correlationCoefficient) {}
    QString caption() const override {
        return currentModule_ >= 1 && currentModule_ <= 10 ? moduleCaption(currentModule_)
                                                           : kPlainCaption;
    }
    void saveCopies() override {
        SlotTableSources::saveCopies();
        correlationCoefficient_ =
            rows_ <= 1 ? 0.0 : valueAt(computation_.ComputationCorrelations, slot_, 1, 2);
    }

protected:
    int rowCount(int m) const override { return clampedRows(computation_.ComputationRowCount, m); }
    QString rowName(int m, int i) const override { return valueAt(descriptions_, m, i); }
    void coverRows(int, int n) override { computation::coverPairRows(computation_, n); }
    qint16& sampleBound(int) override { return computation_.ComputationPairSampleCount; }

private:
    ComputationError& computation_;
    const TextTable2& descriptions_;
    double& correlationCoefficient_;
};

// The parameter rows 1 to ModuleLastRow of a system module. Besides each
// slot's own sample bound, ModulePairSampleMax is raised to the largest
// sample count stored.
class SystemSources final : public SlotTableSources {
public:
    // The rows are named by their parameter descriptions; a row without one
    // (its u counts all the same) by its parameter name.
    SystemSources(SystemChain& system, const TextTable2& descriptions, const int& currentModule)
        : SlotTableSources(
              {system.ModuleCorrelations, system.ModulePairCounts, system.ModulePairCompensating,
               system.ModulePairSamplesX, system.ModulePairSamplesY},
              currentModule),
          system_(system),
          descriptions_(descriptions) {}
    QString caption() const override { return moduleCaption(currentModule_); }

protected:
    int rowCount(int m) const override { return clampedRows(system_.ModuleLastRow, m); }
    QString rowName(int m, int i) const override {
        const QString described = valueAt(descriptions_, m, i);
        if (!described.trimmed().isEmpty() || !SystemChain::hasRow(m, i))
            return described;
        return system_[std::size_t(m)].row(i).ModuleParameterName.trimmed();
    }
    // As the System Model leaves the tables before it opens the worksheet.
    void coverRows(int m, int n) override {
        if (n < 2 || (system_.ModuleCorrelations.contains(m, n - 1, n) &&
                      system_.ModulePairCounts.contains(m, n - 1, n) &&
                      system_.ModulePairCompensating.contains(m, n - 1, n)))
            return;
        if (system_.ModulePairSampleMax < n)
            system_.ModulePairSampleMax = qint16(n);
        CopyCorrelationArrays(system_);
    }
    qint16& sampleBound(int m) override { return system_.ModulePairSampleCount[std::size_t(m)]; }
    void raiseBounds(int m, int n) override {
        SlotTableSources::raiseBounds(m, n);
        if (n > system_.ModulePairSampleMax)
            system_.ModulePairSampleMax = qint16(n);
    }
    void saveBounds(int m) override {
        SlotTableSources::saveBounds(m);
        savedMax_ = system_.ModulePairSampleMax;
    }
    void restoreBounds(int m) override {
        SlotTableSources::restoreBounds(m);
        system_.ModulePairSampleMax = savedMax_;
    }

private:
    SystemChain& system_;
    const TextTable2& descriptions_;
    qint16 savedMax_ = 0;
};

class NoSources final : public CorrelationSources {
public:
    QStringList sourceNames() const override { return {}; }
};

}  // namespace

QString CorrelationSources::caption() const {
    return kPlainCaption;
}
PairEntry CorrelationSources::load(int, int) const {
    return {};
}
void CorrelationSources::store(int, int, const PairEntry&) {}
void CorrelationSources::writeCoefficient(int, int, double) {}

std::unique_ptr<CorrelationSources> makeCorrelationSources(Analysis& analysis, Session& session,
                                                           const QString& context) {
    Analysis& a = analysis;
    Session& s = session;
    if (context == QLatin1String("Main"))
        return std::make_unique<MainSources>(a.correlation, a.mainTable,
                                             a.root.UserWorksheetLabels[1], s.MainStepDone);
    if (context == QLatin1String("Operator"))
        return std::make_unique<OperatorSources>(a.operatorWorksheet);
    if (context == QLatin1String("User"))
        return std::make_unique<UserSources>(a.root, s.CorrelationCoefficient);
    if (context == QLatin1String("Computation"))
        return std::make_unique<ComputationSources>(a.computation, a.notes.ComputationDescription,
                                                    s.CurrentModule, s.CorrelationCoefficient);
    if (context == QLatin1String("Environment"))
        return std::make_unique<EnvironmentSources>(a.environment, s.EnvironmentPairSampleCount,
                                                    s.CorrelationCoefficient);
    if (context == QLatin1String("System"))
        return std::make_unique<SystemSources>(a.system, a.notes.ModuleParameterDescription,
                                               s.CurrentModule);
    return std::make_unique<NoSources>();
}

QString pairsListCoefficientText(double value) {
    const QString reference = QStringLiteral("#,##0.000");
    QString format = reference;
    FormatSignificant(value, reference, format);
    return formatNumber(value, format);
}

double coefficientBoxNumber(const QString& text) {
    const TypedNumber t = ReadTypedNumber(text);
    return t.isNumber() && std::isfinite(t.value) ? t.value : 0.0;
}

bool isCoefficientText(const QString& text) {
    const TypedNumber t = ReadTypedNumber(text);
    if (t.state == TypedNumberState::NotNumber)
        return false;
    return !t.isNumber() || (std::isfinite(t.value) && std::fabs(t.value) <= 1.0);
}

void storePairsTable(TextTable2& table, const PairsListing& listing) {
    const int c = int(listing.rows.size());
    table.redim(3, c);
    for (int r = 1; r <= c; ++r)
        for (int col = 1; col <= 3; ++col)
            table.at(col, r) = listing.rows[std::size_t(r - 1)][std::size_t(col - 1)];
}
