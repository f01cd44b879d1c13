// Opening a 1000-row root variables list into its window (the Open command
// with its dialog answered, the file checked and read into the grid, the
// caption and the changed mark), beside reading the same grid file alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "BenchWindowGroups.h"
#include "model/Screens.h"
#include "platform/GridFile.h"
#include "platform/UiServices.h"
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"
#include "worksheets/multivariate/ErrorSourceList.h"

namespace {

constexpr int kRows = 1000;

// Answers every open dialog with the list file; no message is expected.
class OpenListUi final : public UiServices {
public:
    // Must be set before the first open command, since openFileName returns it as it stands.
    QString path;
    // Answering at once keeps a message from stopping an unattended run.
    MsgAnswer messageBox(const MessageRequest&) override { return MsgAnswer::OK; }
    std::optional<QString> openFileName(const FileDialogRequest&) override { return path; }
    // An empty optional is what a cancelled dialog gives, so nothing is saved.
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return {}; }
    std::optional<QString> inputBox(const InputRequest&) override { return {}; }
    void setHourglass(bool) override {}
    bool hourglass() const override { return false; }
    void processEvents() override {}
};

// The folder is made on first use and, being static, lasts until the program ends, when
// QTemporaryDir deletes it with the list file.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// The lambda initialises a static, so the file is written on the first call and later calls only
// return its path. Both benchmarks call this before their loops, which keeps the writing out of
// the times.
QString listFile() {
    static const QString path = [] {
        const QString p = folder().filePath(QStringLiteral("variables.esl"));
        GridFileData data;
        for (int r = 1; r <= kRows; ++r) {
            data.setText(r, 1, QStringLiteral("Variable_%1").arg(r));
            data.setText(r, 2, QStringLiteral("Electrical"));
            data.setText(r, 3, QStringLiteral("V"));
            data.setText(r, 4, QStringLiteral("mV"));
        }
        data.columns = 4;
        for (int c = 1; c <= 4; ++c)
            data.columnWidths.insert(c, 150);
        writeGridFile(p, data);
        return p;
    }();
    return path;
}

void BM_ReadGridFileAlone(benchmark::State& state) {
    const QString path = listFile();
    for (auto _ : state) {
        // Each read starts with empty data, so nothing from the previous iteration is left in the
        // grid.
        GridFileData data;
        benchmark::DoNotOptimize(readGridFile(path, data));
        benchmark::DoNotOptimize(data.cells.size());
    }
}

void BM_OpenListIntoWindow(benchmark::State& state, ProcessState& groups) {
    groups = ProcessState{};
    groups.CurrentScreen = Screen::UserErrorWorksheet;
    // The plain pointer is kept only to set the path; ownership passes to installUiServices just
    // below, which hands back the services it replaces.
    auto* services = new OpenListUi;
    services->path = listFile();
    auto previous = installUiServices(std::unique_ptr<UiServices>(services));
    const StateGroups g = groupsOf(groups);
    ErrorSourceList w(ErrorSourceList::partsOf(g), servicesOver(g));
    // The window is loaded once, outside the timing. From the second iteration on, the command
    // therefore opens the list into a window that already holds it.
    w.Form_Load();
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.mnu_FileOpen_Click());
    }
    // Row 1000 must read "Variable_1000", which shows the list arrived down to its end. Otherwise
    // the benchmark is marked as failed instead of reporting a quick time for an open that did
    // nothing.
    if (w.SS->cellText(kRows, 1) != QStringLiteral("Variable_%1").arg(kRows))
        state.SkipWithError("the list was not read");
    // Reached after a failed check too, so the earlier services are put back either way.
    installUiServices(std::move(previous));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    benchmark::RegisterBenchmark("BM_ReadGridFileAlone", BM_ReadGridFileAlone)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_OpenListIntoWindow", BM_OpenListIntoWindow, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs before main returns, while the QApplication is still alive.
    SharedResources::unload();
    return 0;
}
