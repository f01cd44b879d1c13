#pragma once
// The system diagram file and the correlations between the parameter rows of
// the system modules.
#include <QString>

class ItemWriter;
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
void writeDiagramAndModuleCorrelations(ItemWriter& out, const QString& target, DiagramCopy& copy);
// Copies the diagram file over copy.to; false with the reason on failure.
bool copyDiagramFile(const DiagramCopy& copy, int& number, QString& description);

void readDiagramAndModuleCorrelations(SectionReader& r);
