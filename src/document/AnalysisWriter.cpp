#include "document/AnalysisWriter.h"

#include <algorithm>
#include <new>
#include <stdexcept>

#include "document/FilePaths.h"
#include "document/records/AnalysisSummary.h"
#include "document/records/RecordForms.h"
#include "document/sections/ClosingSections.h"
#include "document/sections/EnvironmentSection.h"
#include "document/sections/ModuleCorrelationSection.h"
#include "document/sections/ReportAndSamplesSection.h"
#include "document/sections/SectionReader.h"
#include "document/sections/SystemModelSection.h"
#include "document/sections/WorksheetSections.h"
#include "model/RecordProcedures.h"
#include "model/State.h"
#include "platform/ItemNotation.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"

namespace {

const QString kMagic = QStringLiteral("ZVKVLM");
constexpr float kVersion = 1.39f;

[[noreturn]] void outOfBounds(const char* what) {
    throw std::out_of_range(what);
}

// The pair block of the main and user contexts.
void writePairBlock(ItemWriter& out, qint16 compensating, qint16 count, double coefficient,
                    const TextTable3& xs, const TextTable3& ys, int i, int j, int sampleBound) {
    out.lineInteger(compensating);
    out.lineInteger(count);
    out.lineDouble(coefficient);
    // A count beyond the declared sample bound could not be read back.
    if (count > sampleBound)
        outOfBounds("A pair count exceeds the sample count of its table.");
    for (int t = 1; t <= count; ++t) {
        out.lineString(xs.at(i, j, t));
        out.lineString(ys.at(i, j, t));
    }
}

void writeHeaderAndParameters(ItemWriter& out) {
    out.putString(kMagic).putSingle(kVersion).endLine();
    WriteAnalysisSummary(out);
    out.putDouble(TotalDegreesOfFreedom)
        .putSingle(PlotDegreesOfFreedom)
        .putSingle(EnteredDegreesOfFreedom)
        .endLine();
    LoadSUUnitID();
    WriteItemRecord(out);
    LoadSUParameter();
    WriteParameterRecord(out);
    LoadMTEUnitID();
    WriteItemRecord(out);
    LoadMTEParameter();
    WriteParameterRecord(out);
    out.lineString(MainScratchpadFile);
}

void writeMainCorrelations(ItemWriter& out) {
    out.lineInteger(MainPairSampleCount);
    for (int i = 0; i <= 11; ++i) {
        for (int j = i + 1; j <= 11; ++j) {
            writePairBlock(out, MainPairCompensating.at(i, j), MainPairCounts.at(i, j),
                           MainCorrelation.at(i, j), MainPairSamplesX, MainPairSamplesY, i, j,
                           MainPairSampleCount);
        }
    }
    out.lineInteger(MeanOption[0]);
    out.lineInteger(ParameterAdjusted);
    out.lineInteger(InToleranceReference);
}

void writeOperatorAndUser(ItemWriter& out) {
    out.lineDouble(OperatorCorrelation);
    const qint16 n = OperatorCorrelationFlags[0];
    out.lineInteger(n);
    out.lineInteger(OperatorCorrelationFlags[1]);
    if (n > 0) {
        OperatorPairData.resizeKeep(2, n);
        for (int t = 1; t <= n; ++t) {
            out.lineString(OperatorPairData.at(1, t));
            out.lineString(OperatorPairData.at(2, t));
        }
    }

    const qint32 r = RootVariableCount;
    out.lineLong(r);
    out.lineInteger(UserPairSampleCount);
    if (r > 1) {
        if (r > FileBounds::kIntegerCount)
            outOfBounds("Too many root variables.");
        // A table whose row count changed keeps its values where both shapes
        // have them.
        UserPairCompensating.resizeKeep(r, r);
        UserPairCounts.resizeKeep(r, r);
        UserCorrelation.resizeKeep(r, r);
        for (int i = 1; i <= r - 1; ++i) {
            for (int j = i + 1; j <= r; ++j) {
                writePairBlock(out, UserPairCompensating.at(i, j), UserPairCounts.at(i, j),
                               UserCorrelation.at(i, j), UserPairSamplesX, UserPairSamplesY, i, j,
                               UserPairSampleCount);
            }
        }
    }

    const qint16 rows = EquipmentListCount[0];
    out.lineInteger(rows);
    for (int row = 1; row <= rows; ++row) {
        for (int f = 1; f <= 25; ++f)
            out.lineString(EquipmentList.at(f, row));
    }
}

void writeComputationSlot(ItemWriter& out, int s) {
    const qint16 rc = ComputationRowCount[s];
    out.lineInteger(rc);
    for (int i = 1; i <= rc - 1; ++i) {
        for (int j = i + 1; j <= rc; ++j) {
            out.lineInteger(ComputationPairCompensating.at(s, i, j));
            out.lineInteger(ComputationPairCounts.at(s, i, j));
            out.lineDouble(ComputationCorrelations.at(s, i, j));
        }
    }
}

void writeComputationAndEnvironment(ItemWriter& out) {
    const int modules = ModuleCount;
    if (modules < 0 || modules > FileBounds::kModuleSlots)
        outOfBounds("The module count is outside the module slots.");
    out.lineInteger(ModuleCount);
    qint16 n = 0;
    for (int s = 1; s <= modules; ++s)
        n = std::max(n, ComputationRowCount[s]);
    n = std::max(n, ComputationRowCount[12]);
    ComputationPairSampleCount = n;
    out.lineInteger(n);
    ComputationPairCompensating.resizeKeep(13, 30, n);
    ComputationPairCounts.resizeKeep(13, 30, n);
    ComputationCorrelations.resizeKeep(13, 30, n);
    for (int s = 1; s <= modules; ++s)
        writeComputationSlot(out, s);
    writeComputationSlot(out, 12);
    // Samples of the slots written above only: the reader knows the row
    // counts of no other slot.
    for (int s = 1; s <= 12; ++s) {
        if (s > modules && s != 12)
            continue;
        const qint16 rc = ComputationRowCount[s];
        for (int i = 1; i <= rc - 1; ++i) {
            for (int j = i + 1; j <= rc; ++j) {
                const qint16 count = ComputationPairCounts.at(s, i, j);
                for (int t = 1; t <= count; ++t) {
                    out.putString(ComputationPairSamplesX[s].at(i, j, t))
                        .putString(ComputationPairSamplesY[s].at(i, j, t))
                        .endLine();
                }
            }
        }
    }

    for (int i = 1; i <= 9; ++i) {
        for (int j = i + 1; j <= 10; ++j) {
            const qint16 count = EnvironmentPairCounts.at(i, j);
            out.lineInteger(count);
            out.lineInteger(EnvironmentPairCompensating.at(i, j));
            out.lineDouble(EnvCorrelationMatrix.at(i, j));
            for (int t = 1; t <= count; ++t) {
                out.lineString(EnvironmentPairSamplesX.at(i, j, t));
                out.lineString(EnvironmentPairSamplesY.at(i, j, t));
            }
        }
    }
}

// From the system model on, every section runs over the module slots 1 to
// 12: the chain's modules, the slots after them and slot 12, the main
// analysis's own worksheets. The analysis keeps its module count and its
// computation rows; only the file sees the prepared slots.
// Slot 11 carries the subject parameter as the system's input, as every
// read leaves it, so that a file read and written again is the same file.
struct InputSlot {
    double value;
    QString format, units, uncertaintyUnits, parameter;
    double factor;
    static InputSlot take() {
        return {SystemModuleTable.ModuleOutputValue[11],
                ModuleOutputValueFormat[11],
                ModuleOutputUnits[11],
                ModuleUncertaintyUnits[11],
                ModuleOutputParameter[11],
                ModuleFactor[11]};
    }
    void put() const {
        SystemModuleTable.ModuleOutputValue[11] = value;
        ModuleOutputValueFormat[11] = format;
        ModuleOutputUnits[11] = units;
        ModuleUncertaintyUnits[11] = uncertaintyUnits;
        ModuleOutputParameter[11] = parameter;
        ModuleFactor[11] = factor;
    }
};

class PreparedModuleSlots {
public:
    PreparedModuleSlots()
        : count_(ModuleCount), rows_(ComputationRowCount), input_(InputSlot::take()) {
        if (ModuleCount >= 1) {
            for (int i = ModuleCount; i <= 10; ++i) {
                if (ComputationRowCount[i] == 0)
                    ComputationRowCount[i] = 1;
            }
        }
        ComputationRowCount[11] = 1;
        ModuleCount = 12;
        InputSlot{SUParameter.NominalValue, SUParameter.NominalValueFormat,
                  SUParameter.NominalUnits, SUParameter.OffsetUnits,
                  MeasurementArea,          SUParameter.ToleranceUnitFactor}
            .put();
    }
    ~PreparedModuleSlots() {
        ModuleCount = count_;
        ComputationRowCount = rows_;
        input_.put();
    }
    PreparedModuleSlots(const PreparedModuleSlots&) = delete;
    PreparedModuleSlots& operator=(const PreparedModuleSlots&) = delete;

private:
    qint16 count_;
    SlotIntegers rows_;
    InputSlot input_;
};

void writeRemainingSections(ItemWriter& out) {
    writeSystemModelAndSampling(out);
    writeOperatorStressAndUser(out);
    writeFlagsSpecificationsAndNotes(out);
}

void writeSections(ItemWriter& out, const QString& target, DiagramCopy& copy,
                   QList<qsizetype>* sectionEnds = nullptr) {
    const auto ended = [&] {
        if (sectionEnds)
            sectionEnds->append(out.size());
    };
    writeHeaderAndParameters(out);
    ended();
    writeMainCorrelations(out);
    ended();
    writeOperatorAndUser(out);
    ended();
    writeComputationAndEnvironment(out);
    ended();
    writeDiagramAndModuleCorrelations(out, target, copy);
    ended();
    const PreparedModuleSlots prepared;
    writeReportCoverAndMainTable(out);
    ended();
    writeRandomSamples(out);
    ended();
    writeEnvironmentAndGrowth(out);
    ended();
    writeRemainingSections(out);
    ended();
}

void showWriteFailure(const QString& path, int number, const QString& description) {
    MsgBox(QStringLiteral("Error writing analysis file\r\n") + path +
               QStringLiteral("\r\n\r\nError # ") + QString::number(number) +
               QStringLiteral("\r\n") + description,
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("File Write Error"));
}

}  // namespace

void writeAnalysisSections(ItemWriter& out, QList<qsizetype>* sectionEnds) {
    DiagramCopy copy;
    writeSections(out, QString(), copy, sectionEnds);
}

bool RefuseTempFolderTarget(const QString& path) {
    const QString temp = HomeFolder + QStringLiteral("/Temp");
    const QString folder = GetFolder(path);
    if (folder.compare(temp, Qt::CaseInsensitive) != 0 && !isSameFile(folder, temp))
        return false;
    MsgBox(QStringLiteral("The Velmoran 'Temp' folder is used by Velmoran for ") +
               QStringLiteral("temporary file creation and manipulation.") +
               QStringLiteral("\r\n\r\n") +
               QStringLiteral("All files written to this folder are erased.  ") +
               QStringLiteral("Please select another location for the file you are saving."),
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("File Erase Warning"));
    return true;
}

bool WriteAnalysisFile(const QString& path) {
    ErrorFlag = false;
    if (RefuseTempFolderTarget(path)) {
        ErrorFlag = true;
        return false;
    }

    const qint16 moduleCount = ModuleCount;
    const QString diagramTitle = SystemDiagramTitle;
    auto finish = [&](bool ok) {
        ModuleCount = moduleCount;
        if (!ok)
            SystemDiagramTitle = diagramTitle;
        ui().processEvents();
        ui().setHourglass(false);
        if (ok)
            AnalysisChanged = false;
        else
            ErrorFlag = true;
        return ok;
    };

    QByteArray bytes;
    DiagramCopy diagram;
    try {
        ItemWriter out;
        out.reserve(1 << 16);
        writeSections(out, path, diagram);
        bytes = out.bytes();
    } catch (const ItemWriteError& e) {
        showWriteFailure(path, 6, QString::fromUtf8(e.what()));
        return finish(false);
    } catch (const std::out_of_range& e) {
        showWriteFailure(path, 9, QString::fromUtf8(e.what()));
        return finish(false);
    } catch (const std::bad_alloc&) {
        showWriteFailure(path, 7, QStringLiteral("Out of memory"));
        return finish(false);
    }

    // Both files are written in full before either is replaced, and the
    // diagram only after the analysis: a failed save leaves both as they were.
    FileFailure failure;
    PendingSave analysis(path);
    PendingSave drawing(diagram.to);
    if (!analysis.write(bytes, &failure) ||
        (diagram.pending() && !prepareDiagramFile(diagram, drawing, failure)) ||
        !analysis.commit(&failure) || (diagram.pending() && !drawing.commit(&failure))) {
        showWriteFailure(path, failure.number, failure.description);
        return finish(false);
    }
    return finish(true);
}
