#include "worksheets/correlation/CorrelationContexts.h"

#include <algorithm>
#include <cmath>

#include "model/State.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "screens/main/MainScreenSteps.h"
#include "screens/template/TemplateIdentification.h"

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

// The twelve sources of the main error-source table, rows 1 to 12.
class MainSources final : public CorrelationSources {
public:
    static constexpr int kLast = 11;

    QStringList sourceNames() const override {
        return {QStringLiteral("SU bias"),         QStringLiteral("MTE bias"),
                QStringLiteral("SU random"),       QStringLiteral("MTE random"),
                QStringLiteral("SU resolution"),   QStringLiteral("MTE resolution"),
                QStringLiteral("Operator bias"),   QStringLiteral("Digital sampling"),
                QStringLiteral("Computation"),     QStringLiteral("Environment"),
                QStringLiteral("Stress response"), UserWorksheetLabels[1]};
    }
    int indexOffset() const override { return 1; }

    void saveCopies() override {
        // Whole tables, so that Cancel brings back every sample, however many
        // the analysis file held.
        savedCorrelation_ = MainCorrelation;
        savedCounts_ = MainPairCounts;
        savedFlags_ = MainPairCompensating;
        savedX_ = MainPairSamplesX;
        savedY_ = MainPairSamplesY;
        savedSampleCount_ = MainPairSampleCount;
    }

    PairEntry load(int p, int q) const override {
        PairEntry e;
        e.compensating = valueAt(MainPairCompensating, p, q) == -1;
        const int n = valueAt(MainPairCounts, p, q);
        for (int k = 1; k <= n; ++k) {
            e.first << valueAt(MainPairSamplesX, p, q, k);
            e.second << valueAt(MainPairSamplesY, p, q, k);
        }
        e.coefficient = valueAt(MainCorrelation, p, q);
        return e;
    }

    void store(int p, int q, const PairEntry& e) override {
        if (!isPair(p, q))
            return;
        const int n = int(e.first.size());
        if (n > MainPairSampleCount)
            MainPairSampleCount = qint16(n);
        for (TextTable3* t : {&MainPairSamplesX, &MainPairSamplesY})
            if (MainPairSampleCount > 0 && t->ub2() < MainPairSampleCount)
                t->resizeKeep(std::max(12, t->ub0()), std::max(12, t->ub1()), MainPairSampleCount);
        MainPairCounts.at(p, q) = qint16(n);
        MainPairCompensating.at(p, q) = e.compensating ? -1 : 0;
        for (int k = 1; k <= n; ++k) {
            MainPairSamplesX.at(p, q, k) = e.first.value(k - 1);
            MainPairSamplesY.at(p, q, k) = e.second.value(k - 1);
        }
        MainCorrelation.at(p, q) = e.compensating ? -e.coefficient : e.coefficient;
    }

    void writeCoefficient(int p, int q, double value) override {
        if (MainCorrelation.contains(p, q))
            MainCorrelation.at(p, q) = value;
    }

    bool changed() const override {
        for (int i = 0; i < kLast; ++i)
            for (int j = i + 1; j <= kLast; ++j) {
                const int n = valueAt(MainPairCounts, i, j);
                if (n != valueAt(savedCounts_, i, j) ||
                    valueAt(MainCorrelation, i, j) != valueAt(savedCorrelation_, i, j) ||
                    valueAt(MainPairCompensating, i, j) != valueAt(savedFlags_, i, j))
                    return true;
                for (int k = 1; k <= n; ++k)
                    if (valueAt(MainPairSamplesX, i, j, k) != valueAt(savedX_, i, j, k) ||
                        valueAt(MainPairSamplesY, i, j, k) != valueAt(savedY_, i, j, k))
                        return true;
            }
        return false;
    }

    void restore() override {
        MainCorrelation = savedCorrelation_;
        MainPairCounts = savedCounts_;
        MainPairCompensating = savedFlags_;
        MainPairSamplesX = savedX_;
        MainPairSamplesY = savedY_;
        MainPairSampleCount = savedSampleCount_;
    }

    PairsListing listPairs() const override {
        const QStringList names = sourceNames();
        PairsListing out;
        for (int i = 0; i < kLast; ++i) {
            bool heading = false;
            for (int j = i + 1; j <= kLast; ++j) {
                const double r = valueAt(MainCorrelation, i, j);
                if (r == 0.0)
                    continue;
                if (!heading) {
                    out.markup +=
                        QStringLiteral("\\H") + names[i] + QStringLiteral("\\h") + kLineEnd;
                    heading = true;
                }
                const QString s = pairsListCoefficientText(r);
                out.markup +=
                    QStringLiteral("  ") + names[j] + QStringLiteral(":  ") + s + kLineEnd;
                out.rows.push_back({names[i], names[j], s});
            }
        }
        return out;
    }

    void closedKeepingChanges() override {
        // The step is done when correlations exist, whether or not this
        // visit made them.
        while (MainStepDone.size() < kMainStepCount)
            MainStepDone.append(0);
        MainStepDone[4] = CorrelationStepMark();
    }

private:
    static bool isPair(int p, int q) {
        return p >= 0 && q <= kLast && p <= q && MainCorrelation.contains(p, q) &&
               MainPairCounts.contains(p, q) && MainPairCompensating.contains(p, q);
    }

    DoubleTable2 savedCorrelation_;
    IntegerTable2 savedCounts_, savedFlags_;
    TextTable3 savedX_, savedY_;
    qint16 savedSampleCount_ = 0;
};

// The operator biases of the subject and the measuring parameter: one pair.
class OperatorSources final : public CorrelationSources {
public:
    QStringList sourceNames() const override {
        return {QStringLiteral("Subject Parameter"), QStringLiteral("Measuring Parameter")};
    }

    void saveCopies() override {
        savedCorrelation_ = OperatorCorrelation;
        savedFlags_ = OperatorCorrelationFlags;
        savedData_ = OperatorPairData;
    }

    PairEntry load(int, int) const override {
        PairEntry e;
        e.compensating = OperatorCorrelationFlags[1] == -1;
        for (int k = 1; k <= OperatorCorrelationFlags[0]; ++k) {
            e.first << valueAt(OperatorPairData, 1, k);
            e.second << valueAt(OperatorPairData, 2, k);
        }
        e.coefficient = OperatorCorrelation;
        return e;
    }

    void store(int, int, const PairEntry& e) override {
        OperatorCorrelationFlags[1] = e.compensating ? -1 : 0;
        const int n = int(e.first.size());
        OperatorCorrelationFlags[0] = qint16(n);
        if (n > 0) {
            OperatorPairData.redim(2, n);
            for (int k = 1; k <= n; ++k) {
                OperatorPairData.at(1, k) = e.first.value(k - 1);
                OperatorPairData.at(2, k) = e.second.value(k - 1);
            }
        }
        OperatorCorrelation = e.compensating ? -e.coefficient : e.coefficient;
    }

    void writeCoefficient(int, int, double value) override { OperatorCorrelation = value; }

    bool changed() const override {
        if (OperatorCorrelationFlags[1] != savedFlags_[1] ||
            OperatorCorrelationFlags[0] != savedFlags_[0] ||
            OperatorCorrelation != savedCorrelation_)
            return true;
        for (int k = 1; k <= savedFlags_[0]; ++k)
            if (valueAt(OperatorPairData, 1, k) != valueAt(savedData_, 1, k) ||
                valueAt(OperatorPairData, 2, k) != valueAt(savedData_, 2, k))
                return true;
        return false;
    }

    void restore() override {
        OperatorCorrelation = savedCorrelation_;
        OperatorCorrelationFlags = savedFlags_;
        OperatorPairData = savedData_;
    }

    PairsListing listPairs() const override {
        PairsListing out;
        if (OperatorCorrelation == 0.0)
            return out;
        const QStringList names = sourceNames();
        const QString s = pairsListCoefficientText(OperatorCorrelation);
        out.rows.push_back({names[0], names[1], s});
        // The coefficient stands on a line of its own, with no line end after it.
        out.markup = QStringLiteral("\\H") + names[0] + QStringLiteral("\\h") + kLineEnd +
                     QStringLiteral("  ") + names[1] + QStringLiteral(":  ") + kLineEnd + s;
        return out;
    }

private:
    double savedCorrelation_ = 0.0;
    IntegerPair savedFlags_{};
    TextTable2 savedData_;
};

// The coefficient of the pair (p, q) of a context's table, in contexts
// "Computation" and "System" of slot CurrentModule; nothing outside it.
double* coefficientCell(DoubleTable2& t, int p, int q) {
    return p >= 1 && q >= 1 && t.contains(p, q) ? &t.at(p, q) : nullptr;
}
double* coefficientCell(DoubleTable3& t, int p, int q) {
    const int m = CurrentModule;
    return p >= 1 && q >= 1 && t.contains(m, p, q) ? &t.at(m, p, q) : nullptr;
}

// The contexts whose paired samples are not entered here yet: their
// coefficients are, into the context's table, which Cancel restores.
template <class Table>
class CoefficientOnlySources : public CorrelationSources {
public:
    explicit CoefficientOnlySources(Table& table) : table_(table) {}
    bool storesSamples() const override { return false; }

    void saveCopies() override { saved_ = table_; }
    PairEntry load(int p, int q) const override {
        PairEntry e;
        if (const double* c = coefficientCell(table_, p, q))
            e.coefficient = *c;
        return e;
    }
    void store(int p, int q, const PairEntry& e) override {
        writeCoefficient(p, q, e.compensating ? -e.coefficient : e.coefficient);
    }
    void writeCoefficient(int p, int q, double value) override {
        if (double* c = coefficientCell(table_, p, q))
            *c = value;
    }
    bool changed() const override { return !(table_ == saved_); }
    void restore() override { table_ = saved_; }

private:
    Table& table_;
    Table saved_;
};

class UserSources final : public CoefficientOnlySources<DoubleTable2> {
public:
    UserSources() : CoefficientOnlySources(UserCorrelation) {}
    QStringList sourceNames() const override {
        QStringList names;
        for (int i = 1; i <= RootVariableCount; ++i)
            names << RootVariableNames.value(i);
        return names;
    }
    bool findsPairByName() const override { return true; }
};

class EnvironmentSources final : public CoefficientOnlySources<DoubleTable2> {
public:
    EnvironmentSources() : CoefficientOnlySources(EnvCorrelationMatrix) {}
    QStringList sourceNames() const override {
        QStringList names;
        for (int i = 1; i <= 10; ++i)
            names << EnvParamName[std::size_t(i)];
        return names;
    }
};

class ComputationSources final : public CoefficientOnlySources<DoubleTable3> {
public:
    ComputationSources() : CoefficientOnlySources(ComputationCorrelations) {}
    QStringList sourceNames() const override {
        QStringList names;
        const int m = CurrentModule;
        if (m < 0 || m >= int(ComputationRowCount.size()))
            return names;
        for (int i = 1; i <= ComputationRowCount[std::size_t(m)]; ++i)
            names << valueAt(ComputationDescription, m, i);
        return names;
    }
    bool findsPairByName() const override { return true; }
    QString caption() const override {
        return CurrentModule >= 1 && CurrentModule <= 10 ? moduleCaption(CurrentModule)
                                                         : kPlainCaption;
    }
};

class SystemSources final : public CoefficientOnlySources<DoubleTable3> {
public:
    SystemSources() : CoefficientOnlySources(ModuleCorrelations) {}
    QStringList sourceNames() const override {
        QStringList names;
        const int m = CurrentModule;
        if (m < 0 || m >= int(ModuleLastRow.size()))
            return names;
        for (int i = 1; i <= ModuleLastRow[std::size_t(m)]; ++i)
            names << valueAt(ModuleParameterDescription, m, i);
        return names;
    }
    bool findsPairByName() const override { return true; }
    QString caption() const override { return moduleCaption(CurrentModule); }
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

std::unique_ptr<CorrelationSources> makeCorrelationSources(const QString& context) {
    if (context == QLatin1String("Main"))
        return std::make_unique<MainSources>();
    if (context == QLatin1String("Operator"))
        return std::make_unique<OperatorSources>();
    if (context == QLatin1String("User"))
        return std::make_unique<UserSources>();
    if (context == QLatin1String("Computation"))
        return std::make_unique<ComputationSources>();
    if (context == QLatin1String("Environment"))
        return std::make_unique<EnvironmentSources>();
    if (context == QLatin1String("System"))
        return std::make_unique<SystemSources>();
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

void storePairsTable(const PairsListing& listing) {
    const int c = int(listing.rows.size());
    CorrelationPairsTable.redim(3, c);
    for (int r = 1; r <= c; ++r)
        for (int col = 1; col <= 3; ++col)
            CorrelationPairsTable.at(col, r) =
                listing.rows[std::size_t(r - 1)][std::size_t(col - 1)];
}
