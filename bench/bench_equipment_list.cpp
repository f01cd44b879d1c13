// Opening a full equipment list (500 rows of 25 fields, tab-delimited) into
// its window: the Open command with its dialog and delimiter question
// answered, the file read and checked, the grid filled. Beside it, the same
// bytes through parseDelimitedText alone.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <memory>

#include "BenchWindowGroups.h"
#include "data/EquipmentListFile.h"
#include "data/ui/UserSystemList.h"
#include "model/Screens.h"
#include "platform/DelimitedText.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "support/ServicesUnderTest.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

// Answers the open dialog with the list and Yes (tab-delimited) to every question.
class OpenListUi final : public UiServices {
public:
    QString path;
    MsgAnswer messageBox(const MessageRequest&) override { return MsgAnswer::Yes; }
    // Returns path whatever the request asks for, so it must be set before the command runs.
    std::optional<QString> openFileName(const FileDialogRequest&) override { return path; }
    std::optional<QString> saveFileName(const FileDialogRequest&) override { return {}; }
    std::optional<QString> inputBox(const InputRequest&) override { return {}; }
    void setHourglass(bool) override {}
    bool hourglass() const override { return false; }
    void processEvents() override {}
};

// Created at the first call and kept until static destruction after main, when QTemporaryDir
// deletes the folder with the list in it.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// The initializer runs once, at the first call, however often the library calls the benchmarks.
// Both call this before their timing loop, which keeps the writing out of the measured time.
QString listFile() {
    static const QString path = [] {
        EquipmentRows rows;
        // Counting from 1 lets each text name its own grid cell: the last one reads "Row 500 entry
        // 25", which the window benchmark looks for at its end.
        for (int r = 1; r <= kEquipmentRows; ++r) {
            QStringList cells;
            for (int c = 1; c <= kEquipmentColumns; ++c)
                cells << QStringLiteral("Row %1 entry %2").arg(r).arg(c);
            rows << cells;
        }
        const QString p = folder().filePath(QStringLiteral("equipment.txt"));
        writeEquipmentFile(p, EquipmentFileFormat::Text, QLatin1Char('\t'), rows);
        return p;
    }();
    return path;
}

// The bytes are read before the loop, so the time holds decoding and parsing but no disk access.
void BM_ParseDelimitedTextAlone(benchmark::State& state) {
    QByteArray bytes;
    readWholeFile(listFile(), bytes);
    for (auto _ : state) {
        const QList<QStringList> rows =
            parseDelimitedText(decodeWindows1252(bytes), QLatin1Char('\t'));
        benchmark::DoNotOptimize(rows.size());
    }
}

void BM_OpenListIntoWindow(benchmark::State& state, ProcessState& groups) {
    groups = ProcessState{};
    groups.CurrentScreen = Screen::UserErrorWorksheet;
    // The raw pointer serves to set path; the unique_ptr below then takes ownership.
    auto* services = new OpenListUi;
    services->path = listFile();
    auto previous = installUiServices(std::unique_ptr<UiServices>(services));
    EquipmentListMemory memory;
    UserSystemList w(UserSystemList::partsOf(groupsOf(groups)), servicesOver(groupsOf(groups)),
                     memory);
    w.Form_Load();
    // The same window opens the same list each time, so from the second iteration on the grid is
    // already filled when the command starts.
    for (auto _ : state)
        benchmark::DoNotOptimize(w.mnu_File_Open_Click());
    if (w.SS->cellText(kEquipmentRows, kEquipmentColumns) !=
        QStringLiteral("Row %1 entry %2").arg(kEquipmentRows).arg(kEquipmentColumns))
        state.SkipWithError("the list was not read");
    installUiServices(std::move(previous));
}

}  // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which chooses its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    benchmark::RegisterBenchmark("BM_ParseDelimitedTextAlone", BM_ParseDelimitedTextAlone)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_OpenListIntoWindow", BM_OpenListIntoWindow, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs while app still exists, since app lives until main returns.
    SharedResources::unload();
    return 0;
}
