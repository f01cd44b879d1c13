/*
 * Turns an open analysis into the bytes of an analysis file and puts that file, with a diagram
 * beside it when one is pending, on disk. The sections are appended to one in-memory ItemWriter in
 * a fixed order, and counts go ahead of the items they govern, so a reader can size its loops.
 * Writing is not read-only: tables are resized and some counts are set in the analysis along the
 * way, and the module slots are altered for the later sections and then restored. Errors while
 * building travel as exceptions up to WriteAnalysisFile, which shows them and gives up before it
 * prepares a file. Replacing the files comes last, the analysis first and its diagram second, with
 * a way back if the second step fails.
 */
#include "document/AnalysisWriter.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <new>
#include <optional>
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

// Thrown as std::out_of_range so that WriteAnalysisFile catches it and shows it as error 9; the
// partly filled buffer is dropped with the ItemWriter.
[[noreturn]] void outOfBounds(const char* what) {
    throw std::out_of_range(what);
}

// The pair block of the main and user contexts.
void writePairBlock(ItemWriter& out, qint16 compensating, qint16 count, double coefficient,
                    const TextTable3& xs, const TextTable3& ys, int i, int j, int sampleBound) {
    // The three numbers are written whatever the count is. A count of 2 is followed by four
    // strings in the order x1, y1, x2, y2, and a count of 0 by none.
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

// The measuring parameter's store holds the subject's nominal value with its
// physical limit moved onto it; the file holds the measuring parameter's own
// nominal value (its test point, in its own units) and physical limit, which
// a read moves again.
void writeOwnNominal(const Session& session, ParameterRecord& t) {
    // The number is taken over unconditionally, while the format and the units replace the loaded
    // ones only when the session holds some. An empty text in the session therefore leaves what
    // LoadParameterOf put into the record.
    t.NominalValue = session.MTETestPoint;
    if (!session.MTETestPointFormat.isEmpty())
        t.NominalValueFormat = session.MTETestPointFormat;
    if (!session.MTETestPointUnits.isEmpty())
        t.NominalUnits = session.MTETestPointUnits;
    t.PhysicalLimit = session.MTETestPointPhysicalLimit;
    if (!session.MTETestPointPhysicalLimitFormat.isEmpty())
        t.PhysicalLimitFormat = session.MTETestPointPhysicalLimitFormat;
}

// Both parameters pass through the same two local records, the subject first and the measuring
// parameter second, so each has to be written before the next load replaces it.
void writeHeaderAndParameters(ItemWriter& out, Session& session, Analysis& analysis) {
    out.putString(kMagic).putSingle(kVersion).endLine();
    WriteAnalysisSummary(out, session, analysis);
    out.putDouble(analysis.mainTable.TotalDegreesOfFreedom)
        .putSingle(analysis.bias.PlotDegreesOfFreedom)
        .putSingle(analysis.mainTable.EnteredDegreesOfFreedom)
        .endLine();
    ItemRecord item;
    ParameterRecord parameter;
    // The copies are aimed at the local item and parameter, so the changes made for the file stay
    // out of the session's own transfer records.
    const RecordCopies copies = recordCopiesOf(session, item, parameter);
    LoadParameterOf(analysis.records, copies, true);
    WriteItemRecord(out, item);
    WriteParameterRecord(out, analysis, parameter);
    LoadParameterOf(analysis.records, copies, false);
    WriteItemRecord(out, item);
    // This belongs between the load and the write: before the load it would be overwritten, and
    // after the write it would not reach the file.
    writeOwnNominal(session, parameter);
    WriteParameterRecord(out, analysis, parameter);
    // A save leaves the session's transfer copy holding the measuring
    // parameter as its store holds it, for what reads the copy later.
    LoadParameterOf(analysis, session, false);
    out.lineString(analysis.mainTable.MainScratchpadFile);
}

void writeMainCorrelations(ItemWriter& out, Analysis& analysis) {
    // Written ahead of the pairs because it is also the bound that writePairBlock checks each
    // pair's count against.
    out.lineInteger(analysis.correlation.MainPairSampleCount);
    // The indexes run from 0 to 11 and each unordered pair is written once with i below j, which
    // makes 12 * 11 / 2 = 66 blocks. At i = 11 the inner loop is empty.
    for (int i = 0; i <= 11; ++i) {
        for (int j = i + 1; j <= 11; ++j) {
            writePairBlock(out, analysis.correlation.MainPairCompensating.at(i, j),
                           analysis.correlation.MainPairCounts.at(i, j),
                           analysis.correlation.MainCorrelation.at(i, j),
                           analysis.correlation.MainPairSamplesX,
                           analysis.correlation.MainPairSamplesY, i, j,
                           analysis.correlation.MainPairSampleCount);
        }
    }
    out.lineInteger(analysis.mainTable.MeanOption[0]);
    out.lineInteger(analysis.records.ParameterAdjusted);
    out.lineInteger(analysis.bias.InToleranceReference);
}

void writeOperatorAndUser(ItemWriter& out, Analysis& analysis) {
    out.lineDouble(analysis.operatorWorksheet.OperatorCorrelation);
    // Element 0 is the number of sample pairs and element 1 a separate value written after it. The
    // samples follow both, and with a count of 0 nothing more is written for the operator.
    const qint16 n = analysis.operatorWorksheet.OperatorCorrelationFlags[0];
    out.lineInteger(n);
    out.lineInteger(analysis.operatorWorksheet.OperatorCorrelationFlags[1]);
    if (n > 0) {
        // The table is brought to n columns first, so that the loop's highest index, n, exists
        // even if the count was raised without the table.
        analysis.operatorWorksheet.OperatorPairData.resizeKeep(2, n);
        for (int t = 1; t <= n; ++t) {
            out.lineString(analysis.operatorWorksheet.OperatorPairData.at(1, t));
            out.lineString(analysis.operatorWorksheet.OperatorPairData.at(2, t));
        }
    }

    const qint32 r = analysis.root.RootVariableCount;
    out.lineLong(r);
    out.lineInteger(analysis.root.UserPairSampleCount);
    // With 0 or 1 variables there is no pair, so just the two counts are in the file. With r = 3
    // the blocks are (1,2), (1,3) and (2,3).
    if (r > 1) {
        // Checked before the resizes, so a refused count neither allocates r by r tables nor
        // changes the ones the analysis has.
        if (r > FileBounds::kIntegerCount)
            outOfBounds("Too many root variables.");
        // A table whose row count changed keeps its values where both shapes
        // have them.
        analysis.root.UserPairCompensating.resizeKeep(r, r);
        analysis.root.UserPairCounts.resizeKeep(r, r);
        analysis.root.UserCorrelation.resizeKeep(r, r);
        for (int i = 1; i <= r - 1; ++i) {
            for (int j = i + 1; j <= r; ++j) {
                writePairBlock(out, analysis.root.UserPairCompensating.at(i, j),
                               analysis.root.UserPairCounts.at(i, j),
                               analysis.root.UserCorrelation.at(i, j),
                               analysis.root.UserPairSamplesX, analysis.root.UserPairSamplesY, i, j,
                               analysis.root.UserPairSampleCount);
            }
        }
    }

    const qint16 rows = analysis.mainTable.EquipmentListCount[0];
    out.lineInteger(rows);
    // The table is indexed field first, but the file goes row by row: all 25 fields of row 1, then
    // those of row 2.
    for (int row = 1; row <= rows; ++row) {
        for (int f = 1; f <= 25; ++f)
            out.lineString(analysis.mainTable.EquipmentList.at(f, row));
    }
}

// Writes a slot's row count and then the numbers of its pairs, without their samples. A row count
// of 4 gives 6 pairs; 0 or 1 gives the count alone.
void writeComputationSlot(ItemWriter& out, Analysis& analysis, int s) {
    const qint16 rc = analysis.computation.ComputationRowCount[s];
    out.lineInteger(rc);
    for (int i = 1; i <= rc - 1; ++i) {
        for (int j = i + 1; j <= rc; ++j) {
            out.lineInteger(analysis.computation.ComputationPairCompensating.at(s, i, j));
            out.lineInteger(analysis.computation.ComputationPairCounts.at(s, i, j));
            out.lineDouble(analysis.computation.ComputationCorrelations.at(s, i, j));
        }
    }
}

void writeComputationAndEnvironment(ItemWriter& out, Analysis& analysis) {
    const int modules = analysis.system.ModuleCount;
    // The count is used below as an index into the slots, so it is refused here before it is
    // written or any table is resized.
    if (modules < 0 || modules > FileBounds::kChainModules)
        outOfBounds("The module count is outside the module slots.");
    out.lineInteger(analysis.system.ModuleCount);
    qint16 n = 0;
    for (int s = 1; s <= modules; ++s)
        n = std::max(n, analysis.computation.ComputationRowCount[s]);
    n = std::max(n, analysis.computation.ComputationRowCount[12]);
    // n is the largest row count among the chain's slots and slot 12. Two modules with 3 and 5
    // rows and a slot 12 with 4 give 5. It is stored in the analysis as well as written, so a save
    // updates this field.
    analysis.computation.ComputationPairSampleCount = n;
    out.lineInteger(n);
    // The last dimension is indexed by j, which runs up to a slot's row count, so n has to cover
    // the largest slot before any slot is written.
    analysis.computation.ComputationPairCompensating.resizeKeep(13, 30, n);
    analysis.computation.ComputationPairCounts.resizeKeep(13, 30, n);
    analysis.computation.ComputationCorrelations.resizeKeep(13, 30, n);
    for (int s = 1; s <= modules; ++s)
        writeComputationSlot(out, analysis, s);
    writeComputationSlot(out, analysis, 12);
    // Samples of the slots written above only: the reader knows the row
    // counts of no other slot.
    for (int s = 1; s <= 12; ++s) {
        if (s > modules && s != 12)
            continue;
        // The samples come in a second pass, after the pair counts of all written slots, so their
        // number is known before the first one is met. Here x and y of a sample share one line,
        // unlike in writePairBlock.
        const qint16 rc = analysis.computation.ComputationRowCount[s];
        for (int i = 1; i <= rc - 1; ++i) {
            for (int j = i + 1; j <= rc; ++j) {
                const qint16 count = analysis.computation.ComputationPairCounts.at(s, i, j);
                for (int t = 1; t <= count; ++t) {
                    out.putString(analysis.computation.ComputationPairSamplesX[s].at(i, j, t))
                        .putString(analysis.computation.ComputationPairSamplesY[s].at(i, j, t))
                        .endLine();
                }
            }
        }
    }

    // Contexts 1 to 10 give 45 pairs. The count stands before the compensating value here, the
    // reverse of writePairBlock, so that helper cannot be used for these blocks without changing
    // the file's layout.
    for (int i = 1; i <= 9; ++i) {
        for (int j = i + 1; j <= 10; ++j) {
            const qint16 count = analysis.environment.EnvironmentPairCounts.at(i, j);
            out.lineInteger(count);
            out.lineInteger(analysis.environment.EnvironmentPairCompensating.at(i, j));
            out.lineDouble(analysis.environment.EnvCorrelationMatrix.at(i, j));
            for (int t = 1; t <= count; ++t) {
                out.lineString(analysis.environment.EnvironmentPairSamplesX.at(i, j, t));
                out.lineString(analysis.environment.EnvironmentPairSamplesY.at(i, j, t));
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
    // take and put must cover the same six fields. The braces fill them by position, and four
    // neighbours are all QString, so a swapped pair would compile and put a text in the wrong
    // field.
    static InputSlot take(const Analysis& analysis) {
        return {analysis.system.SystemModuleTable.ModuleOutputValue[11],
                analysis.system[11].ModuleOutputValueFormat,
                analysis.system[11].ModuleOutputUnits,
                analysis.system[11].ModuleUncertaintyUnits,
                analysis.system[11].ModuleOutputParameter,
                analysis.system[11].ModuleFactor};
    }
    void put(Analysis& analysis) const {
        analysis.system.SystemModuleTable.ModuleOutputValue[11] = value;
        analysis.system[11].ModuleOutputValueFormat = format;
        analysis.system[11].ModuleOutputUnits = units;
        analysis.system[11].ModuleUncertaintyUnits = uncertaintyUnits;
        analysis.system[11].ModuleOutputParameter = parameter;
        analysis.system[11].ModuleFactor = factor;
    }
};

// Holds the analysis in its prepared form for as long as the object lives and puts the real count,
// rows and input slot back in the destructor. Since that also runs when a section throws, a failed
// save does not leave the analysis with 12 modules.
class PreparedModuleSlots {
public:
    // The initializers save the old values before the body changes any of them.
    explicit PreparedModuleSlots(Analysis& analysis)
        : analysis_(analysis),
          count_(analysis.system.ModuleCount),
          rows_(analysis.computation.ComputationRowCount),
          input_(InputSlot::take(analysis)) {
        if (analysis.system.ModuleCount >= 1) {
            // Starts at the last module itself, not after it. With 3 modules, slots 3 to 10 get
            // one row if they had none, and a slot that has rows keeps them. With no modules,
            // these slots stay as they are.
            for (int i = analysis.system.ModuleCount; i <= 10; ++i) {
                if (analysis.computation.ComputationRowCount[i] == 0)
                    analysis.computation.ComputationRowCount[i] = 1;
            }
        }
        analysis.computation.ComputationRowCount[11] = 1;
        // Set after the loop above, which still needs the chain's real count.
        analysis.system.ModuleCount = 12;
        InputSlot{analysis.records.SUParameter.NominalValue,
                  analysis.records.SUParameter.NominalValueFormat,
                  analysis.records.SUParameter.NominalUnits,
                  analysis.records.SUParameter.OffsetUnits,
                  analysis.records.MeasurementArea,
                  analysis.records.SUParameter.ToleranceUnitFactor}
            .put(analysis);
    }
    ~PreparedModuleSlots() {
        analysis_.system.ModuleCount = count_;
        analysis_.computation.ComputationRowCount = rows_;
        input_.put(analysis_);
    }
    // A copy would write the saved values back a second time when it was destroyed, possibly over
    // later changes.
    PreparedModuleSlots(const PreparedModuleSlots&) = delete;
    PreparedModuleSlots& operator=(const PreparedModuleSlots&) = delete;

private:
    Analysis& analysis_;
    qint16 count_;
    SlotIntegers rows_;
    InputSlot input_;
};

void writeRemainingSections(ItemWriter& out, Session& session, Analysis& analysis) {
    writeSystemModelAndSampling(out, session, analysis);
    writeOperatorStressAndUser(out, session, analysis);
    writeFlagsSpecificationsAndNotes(out, analysis);
}

// The order of the calls is the order of the file. When sectionEnds is given, it receives the
// buffer's size after each of the nine sections, so each entry is also where the next section
// starts.
void writeSections(ItemWriter& out, Session& session, Analysis& analysis, const QString& target,
                   DiagramCopy& copy, QList<qsizetype>* sectionEnds = nullptr) {
    const auto ended = [&] {
        if (sectionEnds)
            sectionEnds->append(out.size());
    };
    writeHeaderAndParameters(out, session, analysis);
    ended();
    writeMainCorrelations(out, analysis);
    ended();
    writeOperatorAndUser(out, analysis);
    ended();
    writeComputationAndEnvironment(out, analysis);
    ended();
    writeDiagramAndModuleCorrelations(out, session, analysis, target, copy);
    ended();
    // Created after the computation section, which has to record the real module count and row
    // counts, and kept to the end of the function because all the sections below rely on the
    // prepared slots.
    const PreparedModuleSlots prepared(analysis);
    writeReportCoverAndMainTable(out, analysis);
    ended();
    writeRandomSamples(out, analysis);
    ended();
    writeEnvironmentAndGrowth(out, analysis);
    ended();
    writeRemainingSections(out, session, analysis);
    ended();
}

void showWriteFailure(const QString& path, int number, const QString& description) {
    MsgBox(QStringLiteral("Error writing analysis file\r\n") + path +
               QStringLiteral("\r\n\r\nError # ") + QString::number(number) +
               QStringLiteral("\r\n") + description,
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("File Write Error"));
}

// After the analysis was replaced and its diagram could not follow: the
// analysis goes back as it was (a new one goes), so that the two files still
// agree. The sentence that says which, for the message.
QString putBackAnalysis(const QString& path, const std::optional<QByteArray>& previous) {
    // No value means there was no file at this path before the save, so undoing it means removing
    // the new one. An earlier file that was empty is a different case: it has a value and is
    // written back.
    if (!previous) {
        if (QFile::remove(path))
            return QStringLiteral("\r\nThe analysis file was not saved.");
        return QStringLiteral("\r\nThe analysis file was saved without its diagram.");
    }
    // If the old bytes cannot be written or committed, the new analysis stays in place, and the
    // sentence returned tells the user so.
    PendingSave back(path);
    if (back.write(*previous) && back.commit())
        return QStringLiteral("\r\nThe analysis file was kept as it was.");
    return QStringLiteral("\r\nThe analysis file was saved without its diagram.");
}

}  // namespace

// Produces the sections without saving them: the target path is empty and the diagram copy is
// dropped on return. Exceptions go on to the caller, and the analysis undergoes the same resizes
// as in a save.
void writeAnalysisSections(ItemWriter& out, Analysis& analysis, Session& session,
                           QList<qsizetype>* sectionEnds) {
    DiagramCopy copy;
    writeSections(out, session, analysis, QString(), copy, sectionEnds);
}

bool RefuseTempFolderTarget(Settings& settings, const QString& path) {
    return RefuseTempFolderTarget(settings.HomeFolder, path);
}

bool RefuseTempFolderTarget(const QString& homeFolder, const QString& path) {
    const QString temp = homeFolder + QStringLiteral("/Temp");
    const QString folder = GetFolder(path);
    // The names are compared as text without regard to case first; isSameFile is asked when they
    // differ, for a folder reached under another spelling. True means the save is refused and the
    // user has already been told, so the caller just stops.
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

bool WriteAnalysisFile(Analysis& analysis, Session& session, Settings& settings,
                       const QString& path) {
    if (RefuseTempFolderTarget(settings, path))
        return false;

    const qint16 moduleCount = analysis.system.ModuleCount;
    const QString diagramTitle = analysis.system.SystemDiagramTitle;
    // Every exit after the folder check goes through here. The title is restored on failure but
    // kept as the sections left it on success, and AnalysisChanged is cleared on success alone, so
    // a failed save still counts as unsaved.
    auto finish = [&](bool ok) {
        analysis.system.ModuleCount = moduleCount;
        if (!ok)
            analysis.system.SystemDiagramTitle = diagramTitle;
        ui().processEvents();
        ui().setHourglass(false);
        if (ok)
            session.AnalysisChanged = false;
        return ok;
    };

    QByteArray bytes;
    DiagramCopy diagram;
    try {
        ItemWriter out;
        // A save most often replaces the file it was read from: room for
        // about its size at once spares the copies of a growing buffer.
        const qint64 previous = QFileInfo(path).size();
        // A file of 800000 bytes reserves 900000, an eighth more. A new or small file gets the
        // floor of 65536.
        out.reserve(std::max<qint64>(1 << 16, previous + previous / 8));
        writeSections(out, session, analysis, path, diagram);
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
    PendingSave analysisSave(path);
    PendingSave drawing(diagram.to);
    // The order of the tests matters: the drawing is prepared only if the analysis was written and
    // a diagram is pending. Either failure fills the same FileFailure, and nothing has been
    // committed yet.
    if (!analysisSave.write(bytes, &failure) ||
        (diagram.pending() && !prepareDiagramFile(diagram, drawing, failure))) {
        showWriteFailure(path, failure.number, failure.description);
        return finish(false);
    }
    // The analysis as it was, to put back should the diagram not follow it.
    std::optional<QByteArray> previous;
    // The old bytes are needed only when a second commit can fail after the first, and they must
    // be read before the first replaces them. If they cannot be read the save stops here, since
    // there would be no way back.
    if (diagram.pending() && QFileInfo::exists(path)) {
        QFile old(path);
        if (!old.open(QIODevice::ReadOnly)) {
            showWriteFailure(path, 5, old.errorString());
            return finish(false);
        }
        previous = old.readAll();
    }
    if (!analysisSave.commit(&failure)) {
        showWriteFailure(path, failure.number, failure.description);
        return finish(false);
    }
    // By now the new analysis is in place, so this failure has to undo it. The message joins the
    // reason with the sentence from putBackAnalysis on which file the user is left with.
    if (diagram.pending() && !drawing.commit(&failure)) {
        showWriteFailure(path, failure.number,
                         failure.description + putBackAnalysis(path, previous));
        return finish(false);
    }
    return finish(true);
}
