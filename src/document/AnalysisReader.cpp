#include "document/AnalysisReader.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "document/AnalysisDefaults.h"
#include "document/legacy/ObsoleteAnalysisReader.h"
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

// One parameter's records through item and parameter into the template
// copies and its store.
void readParameter(ItemReader& in, Session& session, Analysis& analysis, ParameterSide side,
                   ItemRecord& item, ParameterRecord& parameter) {
    const bool subject = side == ParameterSide::Subject;
    const RecordCopies copies = recordCopiesOf(session, item, parameter);
    ReadItemRecord(in, analysis, item);
    PutTemplateUnitID(copies);
    StoreUnitIDOf(analysis.records, copies, subject);
    session.ActiveParameterIndex = subject ? 0 : 1;
    ReadParameterRecord(in, analysis, parameter);
    PutTemplateParameter(analysis.records, copies);
    ParameterRecord& p = analysis.records.parameter(side);
    if (subject) {
        StoreSUParameter(analysis.records, copies);
    } else {
        StoreMTEParameter(analysis.records, copies);
        // The file holds the measuring parameter's own nominal value and
        // physical limit: its test point, which the recomputation after the
        // read moves onto the subject's nominal value.
        session.MTETestPoint = p.NominalValue;
        session.MTETestPointFormat = p.NominalValueFormat;
        session.MTETestPointUnits = p.NominalUnits;
        session.MTETestPointPhysicalLimit = p.PhysicalLimit;
        session.MTETestPointPhysicalLimitFormat = p.PhysicalLimitFormat;
    }
    p.UpperLimit = p.NominalValue + p.UpperToleranceOffset;
    p.LowerLimit = p.NominalValue + p.LowerToleranceOffset;
    if (!std::isfinite(p.UpperLimit) || !std::isfinite(p.LowerLimit))
        in.fail(ItemReader::kOverflow, QStringLiteral("tolerance limit out of range"));
}

void readMainCorrelations(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    analysis.correlation.MainPairSampleCount =
        r.count("the main sample count", 0, FileBounds::kIntegerCount, 1);
    analysis.correlation.MainPairSamplesX.redim(12, 12, analysis.correlation.MainPairSampleCount);
    analysis.correlation.MainPairSamplesY.redim(12, 12, analysis.correlation.MainPairSampleCount);
    readPairTriangle(in, mainPairTables(analysis), 0, 11);
    analysis.mainTable.MeanOption[0] = in.readInteger();
    if (analysis.mainTable.AnalysisFileVersion > 1.23f) {
        analysis.records.ParameterAdjusted = in.readInteger();
        analysis.bias.InToleranceReference = in.readInteger();
    }
}

void readOperatorAndUser(SectionReader& r, Analysis& analysis) {
    ItemReader& in = r.in();
    readOperatorPairs(r, analysis, 2);
    readRootVariablePairs(r, analysis, 3);

    analysis.mainTable.EquipmentListCount[0] =
        r.count("the equipment row count", 0, FileBounds::kIntegerCount, 25);
    const qint16 rows = analysis.mainTable.EquipmentListCount[0];
    analysis.mainTable.EquipmentList.redim(25, rows);
    for (int row = 1; row <= rows; ++row) {
        for (int f = 1; f <= 25; ++f)
            analysis.mainTable.EquipmentList.at(f, row) = in.readString();
    }
}

void readComputationCorrelations(SectionReader& r, Analysis& analysis) {
    const qint16 bound = readComputationPairs(r, analysis, FileBounds::kChainModules, false);
    analysis.computation.ComputationRowCount[12] =
        readSlotPairs(r, computationPairTables(analysis), 12, bound, "a computation row count");
    for (int m = 1; m <= 12; ++m) {
        const qint16 c = analysis.computation.ComputationRowCount[m];
        if (c > 1) {
            readSlotSamples(r, analysis.computation.ComputationPairCounts,
                            analysis.computation.ComputationPairSamplesX[m],
                            analysis.computation.ComputationPairSamplesY[m], m, c);
        }
    }
}

// More than 30 samples are kept too: the tables grow to the count.
void readEnvironmentCorrelations(SectionReader& r, Analysis& analysis) {
    readEnvironmentPairs(r, analysis, 10, [](SectionReader& r, qint16 count) {
        r.check(count, "an environment pair count", -32768, 32767, 2);
    });
}

// From the system model on the file holds the module slots 1 to 12; the
// module count read so far is that of the chain.
void readRemainingSections(SectionReader& r, Session& session, Analysis& analysis) {
    const int chain = analysis.system.ModuleCount;
    readSystemModelAndSampling(r, session, analysis, chain);
    readOperatorStressAndUser(r, session, analysis);
    readFlagsSpecificationsAndNotes(r, analysis);
    keepModuleCount(analysis, chain);
}

void showReadFailure(const QString& path, int number, const QString& description) {
    MsgBox(QStringLiteral("Error reading analysis file\r\n") + path +
               QStringLiteral("\r\n\r\nError # ") + QString::number(number) +
               QStringLiteral("\r\n") + description,
           MsgButtons::OK, MsgIcon::Critical, QStringLiteral("File Read Error"));
}

void readSections(ItemReader& in, Session& session, Analysis& analysis, const QString& path) {
    SectionReader r(in, path);
    analysis.mainTable.TotalDegreesOfFreedom = in.readDouble();
    analysis.bias.PlotDegreesOfFreedom = in.readSingle();
    analysis.mainTable.EnteredDegreesOfFreedom = in.readSingle();
    // An entry that the file's version lacks keeps what the records held: for
    // the subject what the reset left in the session's transfer copy, for
    // the measuring parameter what the subject's read left. The copy is then
    // left as the read leaves the records.
    ItemRecord item = session.TransferItem;
    ParameterRecord parameter = session.TransferParameter;
    readParameter(in, session, analysis, ParameterSide::Subject, item, parameter);
    readParameter(in, session, analysis, ParameterSide::Measuring, item, parameter);
    session.TransferItem = item;
    session.TransferParameter = parameter;
    if (analysis.mainTable.AnalysisFileVersion >= 1.26f)
        analysis.mainTable.MainScratchpadFile = in.readString();
    readMainCorrelations(r, analysis);
    readOperatorAndUser(r, analysis);
    readComputationCorrelations(r, analysis);
    readEnvironmentCorrelations(r, analysis);
    readDiagramAndModuleCorrelations(r, session, analysis);
    readReportCoverAndMainTable(r, analysis);
    readRandomSamples(r, analysis);
    readEnvironmentAndGrowth(r, analysis);
    readRemainingSections(r, session, analysis);
}

enum class Outcome { Read, Refused, Failed };

constexpr float kNewestVersion = 1.39f;

// The fresh analysis that a file of the version is read into.
void startReadInto(Session& session, Settings& settings, Analysis& analysis, float version) {
    // A file is read as a fresh program reads it: the display settings that
    // the last parameter worked on keeps for the next new one would reach,
    // through the reset, the entries an older file lacks (whether a
    // parameter is given by bias data among them).
    static_cast<ParameterRecordFields&>(session.TransferParameter) = ParameterRecordFields{};
    resetAnalysisValues(session, settings, analysis);
    analysis.mainTable.AnalysisFileVersion = version;
    session.AnalysisChanged = false;
    session.TemplateUpdateInProgress = false;
    session.SuppressDataMessages = false;
    session.ParameterSpecChanged = false;
    session.PlotDataChanged = true;
    session.BiasOutdated[ParameterSide::Measuring] = true;
    session.BiasOutdated[ParameterSide::Subject] = true;
}

Outcome readFile(Session& session, Settings& settings, Analysis& analysis, const QString& path) {
    QByteArray bytes;
    FileFailure failure;
    if (!readWholeFile(path, bytes, &failure)) {
        showReadFailure(path, 53, failure.description);
        return Outcome::Failed;
    }
    ItemReader in(std::move(bytes));
    const float savedVersion = analysis.mainTable.AnalysisFileVersion;
    try {
        const QString magic = in.readString();
        if (magic != QStringLiteral("ZVKVLM")) {
            ui().processEvents();
            ui().setHourglass(false);
            MsgBox(QStringLiteral("Not a valid Analysis file."), MsgButtons::OK,
                   MsgIcon::Information, path);
            return Outcome::Refused;
        }
        analysis.mainTable.AnalysisFileVersion = in.readSingle();
        const float version = analysis.mainTable.AnalysisFileVersion;
        // A later program may have added items anywhere: such a file is not
        // guessed at.
        if (version > kNewestVersion) {
            analysis.mainTable.AnalysisFileVersion = savedVersion;
            ui().processEvents();
            ui().setHourglass(false);
            MsgBox(QStringLiteral("The file ") + path +
                       QStringLiteral(" was saved by a later version of Velmoran (file version ") +
                       formatSingleItem(version) +
                       QStringLiteral(") and cannot be read by this version."),
                   MsgButtons::OK, MsgIcon::Information, QStringLiteral("File Read Error"));
            return Outcome::Refused;
        }
        if (version < 1.1f) {
            analysis.mainTable.AnalysisFileVersion = savedVersion;
            if (session.SummaryOnlyMode) {
                MsgBox(
                    QStringLiteral("The file ") + path +
                        QStringLiteral(" is from an earlier version of Velmoran.  No summary, ") +
                        QStringLiteral("analysis results are available."),
                    MsgButtons::OK, MsgIcon::Information, QStringLiteral("No Data Available"));
                return Outcome::Refused;
            }
            const MsgAnswer a = MsgBox(
                QStringLiteral("The file ") + path +
                    QStringLiteral(" is from an earlier version of Velmoran.  When saved, ") +
                    QStringLiteral(
                        "it will be saved in the current file format.  Do you want to continue?"),
                MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Obsolete File Format"));
            if (a != MsgAnswer::Yes)
                return Outcome::Refused;
            startReadInto(session, settings, analysis, version);
            return ReadObsoleteAnalysisFile(session, analysis, path, in) ? Outcome::Read
                                                                         : Outcome::Failed;
        }
        if (version < 1.2f) {
            if (session.SummaryOnlyMode) {
                analysis.mainTable.AnalysisFileVersion = savedVersion;
                MsgBox(QStringLiteral("The file ") + path +
                           QStringLiteral(" is from an earlier Velmoran build version.  ") +
                           QStringLiteral("Summary analysis results are available from files "
                                          "saved using Service Update 0.0415 or later."),
                       MsgButtons::OK, MsgIcon::Information, QStringLiteral("No Data Available"));
                return Outcome::Refused;
            }
        } else {
            ReadAnalysisSummary(in, session);
            if (session.SummaryOnlyMode) {
                session.SummaryFileVersion = version;
                analysis.mainTable.AnalysisFileVersion = savedVersion;
                return Outcome::Read;
            }
        }
        startReadInto(session, settings, analysis, version);
        readSections(in, session, analysis, path);
        finishAnalysisRead(session, analysis);
        return Outcome::Read;
    } catch (const ItemReadError& e) {
        showReadFailure(path, e.number, e.description);
    } catch (const std::out_of_range&) {
        showReadFailure(path, ItemReader::kOutOfRange,
                        QStringLiteral("Subscript out of range (line %1)").arg(in.lineNumber()));
    } catch (const std::bad_alloc&) {
        showReadFailure(path, 7, QStringLiteral("Out of memory"));
    }
    return Outcome::Failed;
}

// The analysis that a read replaces is let go on a thread of its own: its
// tables can hold a million texts, and the window that opened the file need
// not wait while their memory is given back. One release at a time: the next
// waits for the one before, and the program waits for the last at its end.
class BackgroundRelease {
public:
    ~BackgroundRelease() {
        const std::lock_guard lock(mutex_);
        wait();
    }
    void release(std::unique_ptr<Analysis> old) {
        const std::lock_guard lock(mutex_);
        wait();
        try {
            thread_ = std::thread([old = std::move(old)]() mutable { old.reset(); });
        } catch (const std::system_error&) {
            // No thread to be had: the analysis goes here and now, with the
            // lambda that held it.
        }
    }

private:
    void wait() {
        if (thread_.joinable())
            thread_.join();
    }
    std::mutex mutex_;
    std::thread thread_;
};

void releaseLater(std::unique_ptr<Analysis> old) {
    static BackgroundRelease releaser;
    releaser.release(std::move(old));
}

}  // namespace

void readAnalysisSections(ItemReader& in, Analysis& analysis, Session& session,
                          const QString& path) {
    readSections(in, session, analysis, path);
}

bool ReadAnalysisFile(Analysis& analysis, Session& session, Settings& settings,
                      const QString& path) {
    // The file is read into a fresh analysis and working copies of the
    // session and settings: the open ones change only when the whole file
    // has been read.
    // A summary is read over a copy of the open analysis, whose other values
    // it keeps.
    auto read = session.SummaryOnlyMode ? std::make_unique<Analysis>(analysis)
                                        : std::make_unique<Analysis>();
    auto working = std::make_unique<Session>(session);
    // The read resets what the settings hold of a new analysis (the sort
    // keys); a file that is not read leaves them as they were.
    auto workingSettings = std::make_unique<Settings>(settings);
    working->ReadingFile = true;
    const Outcome outcome = readFile(*working, *workingSettings, *read, path);
    if (outcome == Outcome::Read) {
        auto replaced = std::make_unique<Analysis>(std::move(analysis));
        analysis = std::move(*read);
        read.reset();
        releaseLater(std::move(replaced));
        session = std::move(*working);
        settings = std::move(*workingSettings);
        if (!session.SummaryOnlyMode) {
            // The scratch pads named by the file stay named; only the
            // working copies of the analysis before are let go.
            const QStringList pads = analysis.root.RootScratchpadFiles;
            cleanWorkingFiles(analysis, session, settings);
            analysis.root.RootScratchpadFiles = pads;
            session.RootScratchpadTitles.resize(pads.size());
            session.RootScratchpadStates.resize(pads.size());
        }
        session.ReadingFile = false;
        ui().processEvents();
        ui().setHourglass(false);
        return true;
    }
    ui().processEvents();
    ui().setHourglass(false);
    return false;
}
