#include "document/sections/ModuleCorrelationSection.h"

#include <QFileInfo>
#include <algorithm>
#include <stdexcept>

#include "document/sections/SectionReader.h"
#include "model/ModuleCorrelationTables.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/TextFile.h"

namespace {

const QString kUntitled = QStringLiteral("(Untitled)");

// The diagram file kept with the analysis: beside it, named like it.
QString diagramBeside(const QString& target) {
    const QString name = withFileExtension(QFileInfo(target).fileName(), QStringLiteral("mdr"));
    const qsizetype slash = target.lastIndexOf(u'/');
    return slash < 0 ? name : target.left(slash + 1) + name;
}

// Paired samples are kept for the modules of the chain only: the reader
// knows the last rows of no other slot.
int sampleSlots() {
    return std::min<int>(12, ModuleCount);
}

}  // namespace

void writeDiagramAndModuleCorrelations(ItemWriter& out, const QString& target, DiagramCopy& copy) {
    if (SystemDiagramTempPath != kUntitled && !target.isEmpty()) {
        SystemDiagramTitle = diagramBeside(target);
        // A diagram that was never saved is no error: the path is kept.
        if (QFileInfo(SystemDiagramTempPath).isFile())
            copy = {SystemDiagramTempPath, SystemDiagramTitle};
    }
    out.lineString(SystemDiagramTitle);

    const int modules = ModuleCount;
    if (modules < 0 || modules > FileBounds::kModuleSlots)
        throw std::out_of_range("The module count is outside the module slots.");
    out.lineInteger(ModuleCount);
    qint16 bound = 0;
    for (int m = 1; m <= modules; ++m)
        bound = std::max(bound, ModuleLastRow[m]);
    if (bound > FileBounds::kWorksheetRows)
        throw std::out_of_range("A module's last row is outside its table.");
    ModulePairSampleMax = bound;
    out.lineInteger(bound);
    CopyCorrelationArrays();

    for (int m = 1; m <= modules; ++m) {
        const qint16 last = ModuleLastRow[m];
        out.lineInteger(last);
        for (int i = 1; i <= last - 1; ++i) {
            for (int j = i + 1; j <= last; ++j) {
                out.putInteger(ModulePairCompensating.at(m, i, j))
                    .putInteger(ModulePairCounts.at(m, i, j))
                    .putDouble(ModuleCorrelations.at(m, i, j))
                    .endLine();
            }
        }
    }
    for (int s = 1; s <= sampleSlots(); ++s) {
        const qint16 last = ModuleLastRow[s];
        for (int i = 1; i <= last - 1; ++i) {
            for (int j = i + 1; j <= last; ++j) {
                const qint16 count = ModulePairCounts.at(s, i, j);
                for (int k = 1; k <= count; ++k) {
                    out.putString(ModulePairSamplesX[s].at(i, j, k))
                        .putString(ModulePairSamplesY[s].at(i, j, k))
                        .endLine();
                }
            }
        }
    }
}

bool prepareDiagramFile(const DiagramCopy& copy, PendingSave& save, FileFailure& failure) {
    // Read whole first: the diagram may already be the file beside the analysis.
    QByteArray bytes;
    return readWholeFile(copy.from, bytes, &failure) && save.write(bytes, &failure);
}

void readDiagramAndModuleCorrelations(SectionReader& r) {
    ItemReader& in = r.in();
    if (fileVersionAbove(1.33f))
        SystemDiagramTitle = in.readString();
    // Only the diagram kept beside the analysis goes with it; a path to any
    // other file, as a file from elsewhere may name, stays text, never read.
    const QString& analysis = r.analysisPath();
    const bool kept = !analysis.isEmpty() && QFileInfo(SystemDiagramTitle).isFile() &&
                      isSameFile(SystemDiagramTitle, diagramBeside(analysis));
    SystemDiagramTempPath = kept ? SystemDiagramTitle : kUntitled;

    ModuleCount = r.count("the module count", 0, FileBounds::kModuleSlots);
    const qint16 bound = r.count("the module pair bound", 0, FileBounds::kWorksheetRows);
    ModulePairSampleMax = bound;
    ModulePairCompensating.redim(13, 30, bound);
    ModulePairCounts.redim(13, 30, bound);
    ModuleCorrelations.redim(13, 30, bound);
    const SlotPairTables tables{ModulePairCompensating, ModulePairCounts, ModuleCorrelations};
    for (int m = 1; m <= ModuleCount; ++m)
        ModuleLastRow[m] = readSlotPairs(r, tables, m, bound, "a module's last row");
    for (int m = 1; m <= sampleSlots(); ++m) {
        const qint16 c = ModuleLastRow[m];
        if (c > 1) {
            ModulePairSampleCount[m] =
                readSlotSamples(r, ModulePairCounts, ModulePairSamplesX[m], ModulePairSamplesY[m],
                                m, c, ModulePairSampleCount[m]);
        }
    }
}
