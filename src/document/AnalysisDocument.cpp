#include "document/AnalysisDocument.h"

#include <QDir>
#include <QFileInfo>
#include <utility>
#include <vector>

#include "core/CombinedUncertainty.h"
#include "core/ParameterBias.h"
#include "document/AnalysisDefaults.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "document/AuxiliaryFiles.h"
#include "document/FilePaths.h"
#include "document/MainTableComputations.h"
#include "document/RecentFiles.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/ObjectDocument.h"
#include "platform/UiServices.h"

namespace {

const QString kFilter = QStringLiteral("Analysis Files (*.vlm)|*.vlm");
void restorePointer() {
    ui().processEvents();
    ui().setHourglass(false);
}

// The store's limits from its nominal value and offsets, taken by the
// template copy together with the transfer copy.
void passThroughTemplate(Analysis& analysis, Session& session, ParameterRecord& store) {
    store.UpperLimit = store.NominalValue + store.UpperToleranceOffset;
    store.LowerLimit = store.NominalValue + store.LowerToleranceOffset;
    session.TemplateParameter.UpperLimit = store.UpperLimit;
    session.TemplateParameter.LowerLimit = store.LowerLimit;
    session.TemplateParameter.UpperToleranceOffset = store.UpperToleranceOffset;
    session.TemplateParameter.LowerToleranceOffset = store.LowerToleranceOffset;
    PutTemplateUnitID(session);
    PutTemplateParameter(analysis, session);
}

// The title of a path as the file system spells it.
QString titleOf(const QString& path) {
    return QFileInfo(path).fileName();
}

}  // namespace

FileOutcome askToSaveChanges(Analysis& analysis, Session& session, Settings& settings) {
    if (!session.AnalysisChanged)
        return FileOutcome::Done;
    const MsgAnswer a =
        MsgBox(QStringLiteral("Save changes to ") + session.AnalysisFileName + QStringLiteral("?"),
               MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save Analysis Results"));
    if (a == MsgAnswer::Cancel)
        return FileOutcome::Cancelled;
    // An analysis is never discarded after a save that did not happen.
    if (a == MsgAnswer::Yes)
        return SaveAnalysis(analysis, session, settings);
    return FileOutcome::Done;
}

QString CurrentAnalysisPath(Session& session) {
    const QString title = session.AnalysisFileName.trimmed();
    if (title.isEmpty() || title == kUntitled)
        return {};
    return session.AnalysisFileFolder + QLatin1Char('/') + title;
}

namespace {

std::function<void()>& userWorksheetCloser() {
    static std::function<void()> closer;
    return closer;
}

void closeUserWorksheet() {
    if (userWorksheetCloser())
        userWorksheetCloser()();
}

}  // namespace

void setUserWorksheetCloser(std::function<void()> closer) {
    userWorksheetCloser() = std::move(closer);
}

namespace {

std::vector<std::pair<QString, std::function<bool()>>>& openWorksheetClosers() {
    static std::vector<std::pair<QString, std::function<bool()>>> closers;
    return closers;
}

}  // namespace

void setOpenWorksheetCloser(const QString& name, std::function<bool()> closer) {
    auto& list = openWorksheetClosers();
    std::erase_if(list, [&](const auto& e) { return e.first == name; });
    if (closer)
        list.emplace_back(name, std::move(closer));
}

bool closeOpenWorksheets() {
    // A copy: a closer may install or remove closers while it runs.
    const auto list = openWorksheetClosers();
    for (const auto& e : list) {
        if (!e.second())
            return false;
    }
    return true;
}

bool NewAnalysis(Analysis& analysis, Session& session, Settings& settings) {
    if (!closeOpenWorksheets())
        return false;
    if (!askToDiscardScratchpads(analysis, session))
        return false;
    if (askToSaveChanges(analysis, session, settings) != FileOutcome::Done)
        return false;
    ui().setHourglass(true);
    ResetAnalysis(analysis, session, settings);
    // A new analysis holds what its recomputation gives, as a read one does:
    // the recomputation after a Save As then finds nothing to change, and a
    // second save writes what the first wrote.
    RecomputeAfterLoad(analysis, session, settings);
    session.AnalysisChanged = false;
    // A worksheet that itself asked for the new analysis stays and refills.
    if (session.CurrentScreen != Screen::UserErrorWorksheet)
        closeUserWorksheet();
    session.AnalysisFileName = kUntitled;
    session.SUParameterUndefined = true;
    // The tick belongs to the analysis it was given for.
    session.UseAsMeasReference = false;
    restorePointer();
    return true;
}

namespace {

// The subject or measuring parameter through the template copy and its bias.
void recomputeParameter(Analysis& analysis, Session& session, ParameterSide side) {
    const bool subject = side == ParameterSide::Subject;
    LoadParameterOf(analysis, session, subject);
    ParameterRecord& p = analysis.records.parameter(side);
    session.TemplateParameter.Distribution = p.Distribution;
    session.ActiveParameterIndex = subject ? 0 : 1;
    passThroughTemplate(analysis, session, p);
    if (subject)
        runSUBias(analysis, session);
    else
        runMTEBias(analysis, session);
}

}  // namespace

void RecomputeAfterLoad(Analysis& analysis, Session& session, Settings& settings) {
    session.SUParameterUndefined = false;
    session.BiasOutdated[ParameterSide::Subject] = true;
    session.BiasOutdated[ParameterSide::Measuring] = true;

    recomputeParameter(analysis, session, ParameterSide::Subject);
    DefaultMeasuringUnits(analysis.records);

    if (session.CurrentScreen == Screen::MTEParameterTemplate) {
        session.MTETestPoint = analysis.records.MTEParameter.NominalValue;
        session.MTETestPointFormat = analysis.records.MTEParameter.NominalValueFormat;
        session.MTETestPointUnits = analysis.records.MTEParameter.NominalUnits;
    } else {
        if (session.MTETestPointUnits.isEmpty())
            session.MTETestPointUnits = analysis.records.MTEParameter.NominalUnits;
        applyUnitsSelection(session.MTETestPointPhysicalLimit, session.MTETestPointUnits,
                            analysis.records.SUParameter.NominalUnits, session.MTETestPointResult,
                            analysis.records.MeasurementArea);
        analysis.records.MTEParameter.PhysicalLimit =
            (session.MTETestPointPhysicalLimit - session.MTETestPoint) *
                session.MTETestPointResult +
            analysis.records.SUParameter.NominalValue;
        analysis.records.MTEParameter.NominalValue = analysis.records.SUParameter.NominalValue;
        analysis.records.MTEParameter.NominalValueFormat =
            analysis.records.SUParameter.NominalValueFormat;
        analysis.records.MTEParameter.NominalUnits = analysis.records.SUParameter.NominalUnits;
    }

    recomputeParameter(analysis, session, ParameterSide::Measuring);

    analysis.system[0].ModuleOutputParameter = analysis.records.MeasurementArea;
    analysis.system[0].ModuleOutputUnits = analysis.records.SUParameter.NominalUnits;
    analysis.system[0].ModuleUncertaintyUnits = analysis.records.SUParameter.OffsetUnits;
    analysis.system[0].ModuleFactor = analysis.records.SUParameter.ToleranceUnitFactor;

    // The main table's rows 1 and 2 and its total follow the new bias values,
    // so that the opened analysis shows its results before any screen redraws.
    rebuildMainTableResults(analysis, session, settings);
    session.AnalysisLoading = false;
}

namespace {

// An object that lives only in its pop-up's working copy (the pop-up was
// never saved to a file of its own) is kept beside the analysis being saved,
// so that the analysis names a file that holds it: the analysis file keeps
// only the pop-ups' paths, and the working copies go at the next reset. A
// file of that name already there is never replaced.
void keepWorkingCopies(Analysis& analysis, Session& session, const QString& analysisPath) {
    struct Held {
        QString& path;
        const QString& workingCopy;
        const char* extension;
    };
    const Held held[] = {
        {analysis.system.SystemEquationFile, session.SystemEquationLastFile, "sqn"},
        {analysis.system.ErrorEquationFile, session.ErrorEquationLastFile, "erq"},
        {analysis.system.SystemDiagramFile, session.SystemDiagramLastFile, "dgm"}};
    const QFileInfo file(analysisPath);
    const QString base = file.absolutePath() + QLatin1Char('/') + file.completeBaseName();
    for (const Held& h : held) {
        const QString name = GetFileName(h.path).trimmed();
        if ((!name.isEmpty() && name != kUntitled) || h.workingCopy.isEmpty())
            continue;
        ObjectDocument document;
        QString message;
        if (!readObjectFile(h.workingCopy, document, message) || document.isEmpty())
            continue;
        QString target = base + QLatin1Char('.') + QLatin1String(h.extension);
        for (int n = 2; QFileInfo::exists(target); ++n)
            target = base + QStringLiteral(" %1.").arg(n) + QLatin1String(h.extension);
        // On a failure the analysis is saved all the same; the object stays
        // in its working copy.
        if (CopyAuxiliaryFile(h.workingCopy, target))
            h.path = target;
    }
}

}  // namespace

FileOutcome SaveAnalysis(Analysis& analysis, Session& session, Settings& settings) {
    if (session.AnalysisFileName.trimmed() == kUntitled) {
        restorePointer();
        return SaveAnalysisAs(analysis, session, settings);
    }
    ui().setHourglass(true);
    const QString path = session.AnalysisFileFolder + QLatin1Char('/') + session.AnalysisFileName;
    keepWorkingCopies(analysis, session, path);
    const bool written = WriteAnalysisFile(analysis, session, settings, path);
    if (written)
        session.AnalysisChanged = false;
    restorePointer();
    return written ? FileOutcome::Done : FileOutcome::Failed;
}

FileOutcome SaveAnalysisAs(Analysis& analysis, Session& session, Settings& settings) {
    QString proposed = session.AnalysisFileName.trimmed();
    const QString previousPath = CurrentAnalysisPath(session);
    proposed = proposed.mid(proposed.lastIndexOf(QLatin1Char('/')) + 1);

    FileDialogRequest request;
    request.title = QStringLiteral("Save Analysis As");
    request.filter = kFilter;
    request.fileName = proposed == kUntitled ? QStringLiteral("*.vlm") : proposed;
    request.folder = session.AnalysisFileFolder;
    request.promptOverwrite = true;
    const std::optional<QString> chosen = ui().saveFileName(request);
    if (!chosen || chosen->trimmed().isEmpty()) {
        ui().setHourglass(false);
        return FileOutcome::Cancelled;
    }

    const QString chosenPath = chosen->trimmed();
    QString title = titleOf(chosenPath).trimmed();
    if (!GetFileExtension(title).isEmpty())
        title.chop(4);
    title += QStringLiteral(".vlm");
    const QString folder = QFileInfo(chosenPath).absolutePath();
    const QString target = folder + QLatin1Char('/') + title;
    // The dialog asked about the name the user typed; a file that only the
    // forced extension reaches is not replaced without asking.
    if (target != QFileInfo(chosenPath).absoluteFilePath() && QFileInfo::exists(target) &&
        MsgBox(target + QStringLiteral(" already exists.\r\nDo you want to replace it?"),
               MsgButtons::YesNo, MsgIcon::Exclamation,
               QStringLiteral("Save Analysis As")) != MsgAnswer::Yes) {
        ui().setHourglass(false);
        return FileOutcome::Cancelled;
    }
    // A save that fails leaves the analysis named and tied as it was.
    const QString keptName = session.AnalysisFileName;
    const QString keptFolder = session.AnalysisFileFolder;
    const QString keptFiles[] = {analysis.system.SystemEquationFile,
                                 analysis.system.ErrorEquationFile,
                                 analysis.system.SystemDiagramFile};
    session.AnalysisFileName = title;
    session.AnalysisFileFolder = folder;

    ui().setHourglass(true);
    keepWorkingCopies(analysis, session, target);
    if (!WriteAnalysisFile(analysis, session, settings, target)) {
        session.AnalysisFileName = keptName;
        session.AnalysisFileFolder = keptFolder;
        analysis.system.SystemEquationFile = keptFiles[0];
        analysis.system.ErrorEquationFile = keptFiles[1];
        analysis.system.SystemDiagramFile = keptFiles[2];
        ui().setHourglass(false);
        return FileOutcome::Failed;
    }
    session.AnalysisChanged = false;
    ui().setHourglass(false);
    RecomputeAfterLoad(analysis, session, settings);
    if (!previousPath.isEmpty())
        SaveRecentFiles(settings, proposed, previousPath);
    session.AnalysisChanged = false;
    return FileOutcome::Done;
}

FileOutcome OpenAnalysisDialog(Analysis& analysis, Session& session, Settings& settings) {
    if (!closeOpenWorksheets() || !askToDiscardScratchpads(analysis, session)) {
        restorePointer();
        return FileOutcome::Cancelled;
    }
    const bool changedBefore = session.AnalysisChanged;
    if (const FileOutcome asked = askToSaveChanges(analysis, session, settings);
        asked != FileOutcome::Done) {
        restorePointer();
        return asked;
    }
    session.AnalysisChanged = false;

    FileDialogRequest request;
    request.title = QStringLiteral("Open Analysis File");
    request.filter = kFilter;
    request.folder =
        session.StartupAnalysisCreated ? settings.AnalysisFilesFolder : session.AnalysisFileFolder;
    request.mustExist = true;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen || chosen->trimmed().isEmpty()) {
        session.AnalysisChanged = changedBefore;
        restorePointer();
        return FileOutcome::Cancelled;
    }
    session.StartupAnalysisCreated = false;
    // The file the user chose is the one read, whatever its extension: the
    // reader refuses a file that is no analysis.
    const QString path = QFileInfo(chosen->trimmed()).absoluteFilePath();
    ui().processEvents();

    ui().setHourglass(true);
    // The reader fills a fresh analysis and keeps the open one on a failure.
    if (!ReadAnalysisFile(analysis, session, settings, path)) {
        session.AnalysisChanged = changedBefore;
        return FileOutcome::Failed;
    }
    closeUserWorksheet();
    session.UseAsMeasReference = false;
    session.AnalysisFileName = titleOf(path);
    session.AnalysisFileFolder = GetFolder(path);
    return FileOutcome::Done;
}

FileOutcome OpenAnalysis(Analysis& analysis, Session& session, Settings& settings) {
    const QString previousTitle = session.AnalysisFileName.trimmed();
    const QString previousPath = CurrentAnalysisPath(session);
    session.AnalysisLoading = true;
    const FileOutcome opened = OpenAnalysisDialog(analysis, session, settings);
    ui().processEvents();
    if (opened != FileOutcome::Done) {
        session.AnalysisLoading = false;
        return opened;
    }
    RecomputeAfterLoad(analysis, session, settings);
    if (!previousPath.isEmpty())
        SaveRecentFiles(settings, previousTitle, previousPath);
    session.AnalysisChanged = false;
    return FileOutcome::Done;
}

bool HasRecentFile(const Settings& settings, int index) {
    return index >= 1 && index <= 4 && !settings.RecentFiles[index].trimmed().isEmpty();
}

bool ReadRecentFileEntry(Analysis& analysis, Session& session, Settings& settings, int index) {
    ui().setHourglass(true);
    session.ScreenUpdating = true;
    if (OpenRecentFile(analysis, session, settings, settings.RecentFiles[index].trimmed()) ==
        FileOutcome::Done)
        return true;
    ui().setHourglass(false);
    session.ScreenUpdating = false;
    return false;
}

FileOutcome OpenRecentFile(Analysis& analysis, Session& session, Settings& settings,
                           const QString& path) {
    const QString previousTitle = session.AnalysisFileName.trimmed();
    const QString previousPath = CurrentAnalysisPath(session);
    if (previousPath == path && !session.AnalysisChanged)
        return FileOutcome::Done;
    if (!closeOpenWorksheets())
        return FileOutcome::Cancelled;
    // Reading over changed work asks first, also for the file that is open.
    if (const FileOutcome asked = askToSaveChanges(analysis, session, settings);
        asked != FileOutcome::Done)
        return asked;
    const QString folder = GetFolder(path);
    const QString title = GetFileName(path);
    if (!ReadAnalysisFile(analysis, session, settings, path))
        return FileOutcome::Failed;
    closeUserWorksheet();
    session.UseAsMeasReference = false;
    session.AnalysisFileFolder = folder;
    session.AnalysisFileName = title;
    if (!QDir::setCurrent(folder)) {
        MsgBox(QStringLiteral("Path not found: ") + folder);
    }
    session.AnalysisLoading = true;
    RecomputeAfterLoad(analysis, session, settings);
    if (!previousPath.isEmpty() && previousPath != path)
        SaveRecentFiles(settings, previousTitle, previousPath);
    return FileOutcome::Done;
}
