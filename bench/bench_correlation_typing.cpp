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
#include <functional>

#include "BenchWindowGroups.h"
#include "core/ComputationErrors.h"
#include "platform/UiServices.h"
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/correlation/CorrelationContexts.h"
#include "worksheets/correlation/CorrelationWorksheet.h"

namespace {

// Also the row count in BM_ComputationKeystroke, which keeps both keystroke benchmarks at the same
// number of pairs.
constexpr int kSources = 30;

// Thirty sources with every pair correlated, listed as the main context
// lists its pairs.
class ThirtySources final : public CorrelationSources {
public:
    // Sources count from 1, and only cells with the smaller number first are filled, from 0.003
    // for (1, 2) to 0.059 for (29, 30). listPairs reads just these cells.
    ThirtySources() : table_(kSources, kSources) {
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
    // A pair outside the table yields a default entry instead of an access out of range.
    PairEntry load(int p, int q) const override {
        PairEntry e;
        if (table_.contains(p, q))
            e.coefficient = table_.at(p, q);
        return e;
    }
    // Only the coefficient is taken from the entry; both ways of writing end in writeCoefficient,
    // which ignores a pair outside the table.
    void store(int p, int q, const PairEntry& e) override { writeCoefficient(p, q, e.coefficient); }
    void writeCoefficient(int p, int q, double value) override {
        if (table_.contains(p, q))
            table_.at(p, q) = value;
    }
    // Builds the markup and the grid rows in one pass, so both list the pairs in the same order.
    // The numbers i and j count from 1 while the name list counts from 0, hence names[i - 1].
    PairsListing listPairs() const override {
        const QStringList names = sourceNames();
        PairsListing out;
        for (int i = 1; i < kSources; ++i) {
            // Each source heads the pairs it forms with later ones. Source 1 heads 29 lines,
            // Source 29 only one, and Source 30 has no heading because no source follows it.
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

// sendEvent delivers straight to the widget and returns once the key is handled, so the work falls
// inside the timed pass and no keyboard focus is needed. It does not take ownership of the event,
// which may therefore live on the stack.
void press(QWidget* w, Qt::Key key, const QString& text) {
    QKeyEvent k(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &k);
}

void BM_CoefficientKeystroke(benchmark::State& state, ProcessState& groups) {
    groups = ProcessState{};
    // These have to be names that ThirtySources::sourceNames returns.
    groups.CorrelationFirstSource = QStringLiteral("Source 1");
    groups.CorrelationSecondSource = QStringLiteral("Source 2");
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(groupsOf(groups)),
                           std::make_unique<ThirtySources>(), servicesOver(groupsOf(groups)));
    w.show();
    // Handles the events of the first showing before the loop, so that the first keystroke does
    // not pay for them.
    QApplication::processEvents();
    w.CoefficientBox->setText(QStringLiteral("0.3"));
    // Puts the cursor behind the last digit without selecting anything, so that the 5 is appended
    // and Backspace removes just that 5.
    w.CoefficientBox->end(false);
    // Tells whether the 5 is in the box. Alternating keeps the text between two lengths, however
    // many passes the library chooses, and makes every key change the number.
    bool typed = false;
    for (auto _ : state) {
        // "0.3" becomes "0.35" and back, one key each.
        if (typed)
            press(w.CoefficientBox, Qt::Key_Backspace, QString());
        else
            press(w.CoefficientBox, Qt::Key_5, QStringLiteral("5"));
        typed = !typed;
        benchmark::DoNotOptimize(groups.CorrelationPairsTable.ub1());
    }
    state.counters["pairs"] = groups.CorrelationPairsTable.ub1();
    w.close();
}

// The same keystroke in context "Computation": the thirty rows of slot 12,
// every pair of them correlated, through the context's own tables.
void BM_ComputationKeystroke(benchmark::State& state, ProcessState& groups) {
    groups = ProcessState{};
    groups.CurrentModule = computation::kMainSlot;
    // All of the state below has to be in place before the worksheet is constructed, since its
    // sources are drawn from these groups and not from a ThirtySources object.
    groups.computation.ComputationRowCount[computation::kMainSlot] = kSources;
    computation::coverPairRows(groups.computation, kSources);
    for (int i = 1; i <= kSources; ++i)
        groups.notes.ComputationDescription.at(computation::kMainSlot, i) =
            QStringLiteral("Row %1").arg(i);
    for (int i = 1; i < kSources; ++i)
        for (int j = i + 1; j <= kSources; ++j)
            groups.computation.ComputationCorrelations.at(computation::kMainSlot, i, j) =
                0.001 * (i + j);
    groups.CorrelationContext = QStringLiteral("Computation");
    // Has to match a description written above; rows 1 and 2 form the pair whose coefficient is
    // typed.
    groups.CorrelationFirstSource = QStringLiteral("Row 1");
    groups.CorrelationSecondSource = QStringLiteral("Row 2");
    CorrelationWorksheet w(CorrelationWorksheet::partsOf(groupsOf(groups)),
                           CorrelationWorksheet::sourcesOf(groupsOf(groups)),
                           servicesOver(groupsOf(groups)));
    w.show();
    QApplication::processEvents();
    w.CoefficientBox->setText(QStringLiteral("0.3"));
    w.CoefficientBox->end(false);
    bool typed = false;
    // The loop does not call processEvents, so a pass measures what happens before sendEvent
    // returns, not events left in the queue.
    for (auto _ : state) {
        if (typed)
            press(w.CoefficientBox, Qt::Key_Backspace, QString());
        else
            press(w.CoefficientBox, Qt::Key_5, QStringLiteral("5"));
        typed = !typed;
        benchmark::DoNotOptimize(groups.CorrelationPairsTable.ub1());
    }
    state.counters["pairs"] = groups.CorrelationPairsTable.ub1();
    w.close();
}

// Repeats the steps behind a keystroke without any widget: write the coefficient, build the
// listing, put it into the pairs table.
void BM_BareStoreAndListing(benchmark::State& state, ProcessState& groups) {
    groups = ProcessState{};
    ThirtySources sources;
    bool typed = false;
    for (auto _ : state) {
        // Alternates between the same two numbers as the typing, beginning with 0.35, so each pass
        // changes the stored coefficient of pair (1, 2).
        sources.writeCoefficient(1, 2, typed ? 0.3 : 0.35);
        typed = !typed;
        const PairsListing listing = sources.listPairs();
        storePairsTable(groups.CorrelationPairsTable, listing);
        benchmark::DoNotOptimize(listing.markup.size());
    }
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Declared after app and therefore destroyed before it. The benchmarks share this one object
    // by reference, and each resets it before use.
    ProcessState groups;
    bindProgramServicesTo(groups);
    benchmark::RegisterBenchmark("BM_CoefficientKeystroke", BM_CoefficientKeystroke,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ComputationKeystroke", BM_ComputationKeystroke,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BareStoreAndListing", BM_BareStoreAndListing, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Called explicitly here, while app still exists, and only after the last benchmark has closed
    // its worksheet.
    SharedResources::unload();
    return 0;
}
