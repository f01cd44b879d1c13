// One keystroke in the correlation worksheet's coefficient box with 435
// pairs listed (30 sources, every pair correlated): the change rule stores
// the number and lists every pair again, in the grid and the hypertext
// panel; the same in context "Computation" with thirty rows. Beside it, the
// bare store and listing without the window. Each
// keystroke must stay within a frame (16 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "core/ComputationErrors.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "ui/SharedResources.h"
#include "worksheets/correlation/CorrelationContexts.h"
#include "worksheets/correlation/CorrelationWorksheet.h"

namespace {

constexpr int kSources = 30;

// Thirty sources with every pair correlated, listed as the main context
// lists its pairs.
class ThirtySources final : public CorrelationSources {
public:
    ThirtySources() : CorrelationSources(gAnalysis, gSession), table_(kSources, kSources) {
        for (int i = 1; i < kSources; ++i)
            for (int j = i + 1; j <= kSources; ++j)
                table_.at(i, j) = 0.001 * (i + j);
    }
    QStringList sourceNames() const override {
        QStringList names;
        for (int i = 1; i <= kSources; ++i)
            names << QStringLiteral("Source %1").arg(i);
        return names;
    }
    PairEntry load(int p, int q) const override {
        PairEntry e;
        if (table_.contains(p, q))
            e.coefficient = table_.at(p, q);
        return e;
    }
    void store(int p, int q, const PairEntry& e) override { writeCoefficient(p, q, e.coefficient); }
    void writeCoefficient(int p, int q, double value) override {
        if (table_.contains(p, q))
            table_.at(p, q) = value;
    }
    PairsListing listPairs() const override {
        const QStringList names = sourceNames();
        PairsListing out;
        for (int i = 1; i < kSources; ++i) {
            out.markup += QStringLiteral("\\H") + names[i - 1] + QStringLiteral("\\h\r\n");
            for (int j = i + 1; j <= kSources; ++j) {
                const QString s = pairsListCoefficientText(table_.at(i, j));
                out.markup += QStringLiteral("  ") + names[j - 1] + QStringLiteral(":  ") + s +
                              QStringLiteral("\r\n");
                out.rows.push_back({names[i - 1], names[j - 1], s});
            }
        }
        return out;
    }

private:
    DoubleTable2 table_;
};

void press(QWidget* w, Qt::Key key, const QString& text) {
    QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &k);
}

void BM_CoefficientKeystroke(benchmark::State& state) {
    resetProcessState();
    CorrelationFirstSource = QStringLiteral("Source 1");
    CorrelationSecondSource = QStringLiteral("Source 2");
    CorrelationWorksheet w(ProcessGroups(), std::make_unique<ThirtySources>(), nullptr);
    w.show();
    QApplication::processEvents();
    w.CoefficientBox->setText(QStringLiteral("0.3"));
    w.CoefficientBox->end(false);
    bool typed = false;
    for (auto _ : state) {
        // "0.3" becomes "0.35" and back, one key each.
        if (typed)
            press(w.CoefficientBox, Qt::Key_Backspace, QString());
        else
            press(w.CoefficientBox, Qt::Key_5, QStringLiteral("5"));
        typed = !typed;
        benchmark::DoNotOptimize(CorrelationPairsTable.ub1());
    }
    state.counters["pairs"] = CorrelationPairsTable.ub1();
    w.close();
}
BENCHMARK(BM_CoefficientKeystroke)->Unit(benchmark::kMillisecond);

// The same keystroke in context "Computation": the thirty rows of slot 12,
// every pair of them correlated, through the context's own tables.
void BM_ComputationKeystroke(benchmark::State& state) {
    resetProcessState();
    CurrentModule = computation::kMainSlot;
    ComputationRowCount[computation::kMainSlot] = kSources;
    computation::coverPairRows(gAnalysis, kSources);
    for (int i = 1; i <= kSources; ++i)
        ComputationDescription.at(computation::kMainSlot, i) = QStringLiteral("Row %1").arg(i);
    for (int i = 1; i < kSources; ++i)
        for (int j = i + 1; j <= kSources; ++j)
            ComputationCorrelations.at(computation::kMainSlot, i, j) = 0.001 * (i + j);
    CorrelationContext = QStringLiteral("Computation");
    CorrelationFirstSource = QStringLiteral("Row 1");
    CorrelationSecondSource = QStringLiteral("Row 2");
    CorrelationWorksheet w(ProcessGroups());
    w.show();
    QApplication::processEvents();
    w.CoefficientBox->setText(QStringLiteral("0.3"));
    w.CoefficientBox->end(false);
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            press(w.CoefficientBox, Qt::Key_Backspace, QString());
        else
            press(w.CoefficientBox, Qt::Key_5, QStringLiteral("5"));
        typed = !typed;
        benchmark::DoNotOptimize(CorrelationPairsTable.ub1());
    }
    state.counters["pairs"] = CorrelationPairsTable.ub1();
    w.close();
}
BENCHMARK(BM_ComputationKeystroke)->Unit(benchmark::kMillisecond);

void BM_BareStoreAndListing(benchmark::State& state) {
    resetProcessState();
    ThirtySources sources;
    bool typed = false;
    for (auto _ : state) {
        sources.writeCoefficient(1, 2, typed ? 0.3 : 0.35);
        typed = !typed;
        const PairsListing listing = sources.listPairs();
        storePairsTable(gSession, listing);
        benchmark::DoNotOptimize(listing.markup.size());
    }
}
BENCHMARK(BM_BareStoreAndListing)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SharedResources::bind(gSession, gSettings);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
