// The Analysis Guide: a topic of 100 pages shown from a password-protected
// archive of 243 topics, beside reading the same RTF bytes from memory; and
// the guide screen opened (archive, tree, first topic) beside reading the
// archive's bytes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <functional>

#include "BenchWindowGroups.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/Rtf.h"
#include "platform/ZipArchive.h"
#include "tools/guide/AnalysisGuideScreen.h"
#include "tools/guide/GuideTopicArchive.h"
#include "tools/guide/GuideTopicPane.h"
#include "tools/guide/GuideTopicTree.h"
#include "ui/HelpTopics.h"
#include "ui/SharedResources.h"

namespace {

// Has to equal what guideTopicName gives for one of the topics: setUpGuide puts the long text
// under that name alone, and all other topics get one line.
const QString kLongTopic = QStringLiteral("Glossary of Terms and Definitions");

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// About 100 pages of varied words, so that it compresses as prose does.
QByteArray longTopic() {
    static const char* const words[] = {"uncertainty", "measurement", "standard", "error",
                                        "limits",      "confidence",  "degrees",  "freedom",
                                        "bias",        "tolerance",   "the",      "of",
                                        "and",         "a",           "sample",   "mean"};
    // The fixed seed gives the same text on every call, so the archive's topic and the RTF read
    // from memory are the same bytes.
    QRandomGenerator gen(11);
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ";
    // 1200 paragraphs of 45 words are 54,000 words, about 540 to a page.
    for (int paragraph = 0; paragraph < 1200; ++paragraph) {
        for (int w = 0; w < 45; ++w) {
            rtf += words[gen.bounded(16)];
            rtf += w % 9 == 8 ? ", " : " ";
        }
        rtf += QByteArray::number(paragraph) + ".\\par\n";
    }
    return rtf + "}";
}

// The library may call a benchmark function several times, and three benchmarks share this set-up;
// the flag lets the archive be written once per process. This works because all of them are handed
// the same groups, whose home folder stays set.
void setUpGuide(ProcessState& groups) {
    static bool done = false;
    if (done)
        return;
    done = true;
    qputenv("VELMORAN_WINDOWS_DIR", folder().filePath("windows").toLocal8Bit());
    QDir().mkpath(folder().filePath("windows"));
    groups.HomeFolder = folder().filePath("home");
    QDir().mkpath(groups.HomeFolder + "/Analysis Guide Files");
    QList<ZipMember> members;
    for (const GuideTopicNode& n : guideTopicNodes()) {
        const QString topic = guideTopicName(n.caption);
        members.push_back({topic + ".rtf", topic == kLongTopic
                                               ? longTopic()
                                               : ("{\\rtf1 " + topic.toLatin1() + "\\par}")});
    }
    // The archive and the profile entry must carry the same key, or the topics could not be read
    // back.
    writeZipArchive(guideArchivePath(groups), members, QStringLiteral("bench-only-key"));
    WriteProfileString("Analysis Guide", "Archive Password", "bench-only-key");
}

void BM_ShowLongTopicFromTheArchive(benchmark::State& state, ProcessState& groups) {
    setUpGuide(groups);
    // The pane is built before the loop, so its construction is not timed, only the loading of the
    // topic.
    GuideTopicPane pane(static_cast<Settings&>(groups).HomeFolder);
    for (auto _ : state) {
        const ZipFailure f = pane.LoadGuideTopic(kLongTopic, true);
        if (f != ZipFailure::None)
            state.SkipWithError("the topic was not read");
        benchmark::DoNotOptimize(pane.document());
    }
}

void BM_ReadTheSameRtfFromMemory(benchmark::State& state) {
    // The text is generated and converted before the loop, which leaves only the RTF reading in
    // the figure.
    const QString rtf = QString::fromLatin1(longTopic());
    for (auto _ : state) {
        // A new document on each turn keeps one reading from adding to the last.
        RtfDocument doc;
        readRtf(rtf, doc);
        benchmark::DoNotOptimize(doc);
    }
}

void BM_OpenTheGuideScreen(benchmark::State& state, ProcessState& groups) {
    setUpGuide(groups);
    for (auto _ : state) {
        // The screen is built and destroyed within each iteration, so both count in the time. The
        // click handler is called directly with the first top-level topic, as no event loop runs
        // here.
        AnalysisGuideScreen screen(*mainScreenByNumber(1), groupsOf(groups));
        screen.trv_Topics_NodeClick(screen.trv_Topics->topLevelItem(0));
        benchmark::DoNotOptimize(screen.txt_Contents->document());
    }
}

// A floor for opening the guide: the stored bytes are read whole, but neither decrypted nor
// unpacked.
void BM_ReadTheArchiveBytes(benchmark::State& state, ProcessState& groups) {
    setUpGuide(groups);
    for (auto _ : state) {
        QFile file(guideArchivePath(groups));
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(file.readAll());
    }
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin when it is constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ProcessState groups;
    bindProgramServicesTo(groups);
    // std::ref hands every benchmark the one ProcessState of main; a plain argument would be
    // copied, and the home folder set by setUpGuide would then be lost to the others.
    benchmark::RegisterBenchmark("BM_ShowLongTopicFromTheArchive", BM_ShowLongTopicFromTheArchive,
                                 std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ReadTheSameRtfFromMemory", BM_ReadTheSameRtfFromMemory)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_OpenTheGuideScreen", BM_OpenTheGuideScreen, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_ReadTheArchiveBytes", BM_ReadTheArchiveBytes, std::ref(groups))
        ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Released while the QApplication still exists, since app is destroyed only when main returns.
    SharedResources::unload();
    return 0;
}
