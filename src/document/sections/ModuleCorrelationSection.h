#pragma once
// The system diagram file and the correlations between the parameter rows of
// the system modules.
#include <QString>
#include "model/analysis/StateGroups.h"

struct Analysis;
class ItemWriter;
class PendingSave;
struct FileFailure;
class SectionReader;

// The diagram file to copy beside the analysis once the file is complete.
struct DiagramCopy {
    QString from;
    QString to;
    bool pending() const { return !from.isEmpty(); }
};

// Writes the diagram path (beside target when the analysis has a diagram;
// SystemDiagramTitle takes that path) and the module correlations with their
// paired samples. With an empty target the title is written as it stands.
void writeDiagramAndModuleCorrelations(ItemWriter& out, Session& session, Analysis& analysis,
                                       const QString& target, DiagramCopy& copy);
// Writes the diagram file's bytes into save, which is to replace copy.to;
// false with the reason on failure.
bool prepareDiagramFile(const DiagramCopy& copy, PendingSave& save, FileFailure& failure);

// The diagram path is kept as text; SystemDiagramTempPath takes the diagram
// file beside the analysis being read when the path names that file, or a
// file of its name in another folder (the analysis was moved or copied with
// its diagram). No other file is ever read.
void readDiagramAndModuleCorrelations(SectionReader& r, Session& session, Analysis& analysis);
