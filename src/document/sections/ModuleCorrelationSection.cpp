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
int sampleSlots(Analysis& analysis) {
    return std::min<int>(12, analysis.system.ModuleCount);
}

}  // namespace

void writeDiagramAndModuleCorrelations(ItemWriter& out, Session& session, Analysis& analysis,
                                       const QString& target, DiagramCopy& copy) {
    if (session.SystemDiagramTempPath != kUntitled && !target.isEmpty()) {
        analysis.system.SystemDiagramTitle = diagramBeside(target);
        // A diagram that was never saved is no error: the path is kept.
        if (QFileInfo(session.SystemDiagramTempPath).isFile())
            copy = {session.SystemDiagramTempPath, analysis.system.SystemDiagramTitle};
    }
    out.lineString(analysis.system.SystemDiagramTitle);

    const int modules = analysis.system.ModuleCount;
    if (modules < 0 || modules > FileBounds::kChainModules)
        throw std::out_of_range("The module count is outside the module slots.");
    out.lineInteger(analysis.system.ModuleCount);
    qint16 bound = 0;
    for (int m = 1; m <= modules; ++m)
        bound = std::max(bound, analysis.system.ModuleLastRow[m]);
    if (bound > FileBounds::kWorksheetRows)
        throw std::out_of_range("A module's last row is outside its table.");
    analysis.system.ModulePairSampleMax = bound;
    out.lineInteger(bound);
    CopyCorrelationArrays(analysis);

    for (int m = 1; m <= modules; ++m) {
        const qint16 last = analysis.system.ModuleLastRow[m];
        out.lineInteger(last);
        for (int i = 1; i <= last - 1; ++i) {
            for (int j = i + 1; j <= last; ++j) {
                out.putInteger(analysis.system.ModulePairCompensating.at(m, i, j))
                    .putInteger(analysis.system.ModulePairCounts.at(m, i, j))
                    .putDouble(analysis.system.ModuleCorrelations.at(m, i, j))
                    .endLine();
            }
        }
    }
    for (int s = 1; s <= sampleSlots(analysis); ++s) {
        const qint16 last = analysis.system.ModuleLastRow[s];
        for (int i = 1; i <= last - 1; ++i) {
            for (int j = i + 1; j <= last; ++j) {
                const qint16 count = analysis.system.ModulePairCounts.at(s, i, j);
                for (int k = 1; k <= count; ++k) {
                    out.putString(analysis.system.ModulePairSamplesX[s].at(i, j, k))
                        .putString(analysis.system.ModulePairSamplesY[s].at(i, j, k))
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

void readDiagramAndModuleCorrelations(SectionReader& r, Session& session, Analysis& analysis) {
    ItemReader& in = r.in();
    if (fileVersionAbove(analysis, 1.33f))
        analysis.system.SystemDiagramTitle = in.readString();
    // Only the diagram kept beside the analysis goes with it; a path to any
    // other file, as a file from elsewhere may name, stays text, never read.
    // An analysis moved or copied with its diagram (under its own name or
    // another) still names the file it was saved with: the diagram beside it
    // is its diagram, and is read, so that a save never writes an empty
    // canvas over a diagram nobody saw.
    const QString& analysisPath = r.analysisPath();
    const QString beside = analysisPath.isEmpty() ? QString() : diagramBeside(analysisPath);
    session.SystemDiagramTempPath = kUntitled;
    if (!beside.isEmpty() && QFileInfo(beside).isFile())
        session.SystemDiagramTempPath = beside;

    readModulePairs(r, analysis, FileBounds::kChainModules);
    for (int m = 1; m <= sampleSlots(analysis); ++m) {
        const qint16 c = analysis.system.ModuleLastRow[m];
        if (c > 1) {
            analysis.system.ModulePairSampleCount[m] = readSlotSamples(
                r, analysis.system.ModulePairCounts, analysis.system.ModulePairSamplesX[m],
                analysis.system.ModulePairSamplesY[m], m, c,
                analysis.system.ModulePairSampleCount[m]);
        }
    }
}
