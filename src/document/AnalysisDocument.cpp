#include "document/AnalysisDocument.h"

#include <QDir>
#include <QFileInfo>
#include <utility>
#include <vector>

#include "core/CombinedUncertainty.h"
#include "core/ParameterBias.h"
#include "document/AnalysisReader.h"
#include "document/AnalysisWriter.h"
#include "document/FilePaths.h"
#include "document/RecentFiles.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"

namespace {

const QString kFilter = QStringLiteral("Analysis Files (*.vlm)|*.vlm");
const QString kPpm = QStringLiteral("ppm");

void defaultUnitsSelection(double /*value*/, const QString& unitsA, const QString& unitsB,
                           double& result, const QString& area) {
    if (area.isEmpty() || unitsA == kPpm || unitsA == unitsB)
        result = 1.0;
}

UnitsSelectionHandler& unitsSelection() {
    static UnitsSelectionHandler handler = defaultUnitsSelection;
    return handler;
}

void restorePointer() {
    ui().processEvents();
    ui().setHourglass(false);
}

// The store's limits from its nominal value and offsets, taken by the
// template copy together with the transfer copy.
void passThroughTemplate(ParameterRecord& store) {
    store.UpperLimit = store.NominalValue + store.UpperToleranceOffset;
    store.LowerLimit = store.NominalValue + store.LowerToleranceOffset;
    TemplateParameter.UpperLimit = store.UpperLimit;
    TemplateParameter.LowerLimit = store.LowerLimit;
    TemplateParameter.UpperToleranceOffset = store.UpperToleranceOffset;
    TemplateParameter.LowerToleranceOffset = store.LowerToleranceOffset;
    PutTemplateUnitID();
    PutTemplateParameter();
}

// The title of a path as the file system spells it.
QString titleOf(const QString& path) {
    return QFileInfo(path).fileName();
}

}  // namespace

bool askToSaveChanges() {
    if (!AnalysisChanged)
        return true;
    const MsgAnswer a =
        MsgBox(QStringLiteral("Save changes to ") + AnalysisFileName + QStringLiteral("?"),
               MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save Analysis Results"));
    if (a == MsgAnswer::Cancel) {
        ErrorFlag = true;
        return false;
    }
    if (a == MsgAnswer::Yes) {
        // An analysis is never discarded after a save that did not happen.
        ErrorFlag = false;
        SaveAnalysis();
        if (ErrorFlag)
            return false;
    }
    return true;
}

void setUnitsSelectionHandler(UnitsSelectionHandler handler) {
    unitsSelection() = handler ? std::move(handler) : defaultUnitsSelection;
}

void applyUnitsSelection(double value, const QString& unitsA, const QString& unitsB, double& result,
                         const QString& area) {
    unitsSelection()(value, unitsA, unitsB, result, area);
}

QString CurrentAnalysisPath() {
    const QString title = AnalysisFileName.trimmed();
    if (title.isEmpty() || title == kUntitled)
        return {};
    return AnalysisFileFolder + QLatin1Char('/') + title;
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

bool NewAnalysis() {
    if (!closeOpenWorksheets()) {
        ErrorFlag = true;
        return false;
    }
    if (!askToSaveChanges())
        return false;
    ui().setHourglass(true);
    ResetAnalysis();
    // A worksheet that itself asked for the new analysis stays and refills.
    if (CurrentScreen != Screen::UserErrorWorksheet)
        closeUserWorksheet();
    AnalysisFileName = kUntitled;
    SUParameterUndefined = true;
    restorePointer();
    return true;
}

void RecomputeAfterLoad() {
    Analysis& analysis = gAnalysis;
    SUParameterUndefined = false;
    SUBiasOutdated = true;
    MTEBiasOutdated = true;

    LoadSUUnitID();
    LoadSUParameter();
    TemplateParameter.Distribution = analysis.SUParameter.Distribution;
    ActiveParameterIndex = 0;
    passThroughTemplate(analysis.SUParameter);
    ComputeSUBias();

    if (CurrentScreen == Screen::MTEParameterTemplate) {
        MTETestPoint = analysis.MTEParameter.NominalValue;
        MTETestPointFormat = analysis.MTEParameter.NominalValueFormat;
    } else {
        unitsSelection()(MTETestPointPhysicalLimit, analysis.MTEParameter.NominalUnits,
                         analysis.SUParameter.NominalUnits, MTETestPointResult,
                         analysis.MeasurementArea);
        analysis.MTEParameter.PhysicalLimit =
            (MTETestPointPhysicalLimit - MTETestPoint) * MTETestPointResult +
            analysis.SUParameter.NominalValue;
        analysis.MTEParameter.NominalValue = analysis.SUParameter.NominalValue;
        analysis.MTEParameter.NominalValueFormat = analysis.SUParameter.NominalValueFormat;
        analysis.MTEParameter.NominalUnits = analysis.SUParameter.NominalUnits;
    }

    LoadMTEUnitID();
    LoadMTEParameter();
    TemplateParameter.Distribution = analysis.MTEParameter.Distribution;
    ActiveParameterIndex = 1;
    passThroughTemplate(analysis.MTEParameter);
    ComputeMTEBias();

    ErrorFlag = false;
    analysis.ModuleOutputParameter[0] = analysis.MeasurementArea;
    analysis.ModuleOutputUnits[0] = analysis.SUParameter.NominalUnits;
    analysis.ModuleUncertaintyUnits[0] = analysis.SUParameter.OffsetUnits;
    analysis.ModuleFactor[0] = analysis.SUParameter.ToleranceUnitFactor;

    // The main table's rows 1 and 2 and its total follow the new bias values,
    // so that the opened analysis shows its results before any screen redraws.
    ComputeCombinedUncertainty();
    ErrorFlag = false;
    AnalysisLoading = false;
}

void SaveAnalysis() {
    if (AnalysisFileName.trimmed() == kUntitled) {
        restorePointer();
        SaveAnalysisAs();
        return;
    }
    ui().setHourglass(true);
    WriteAnalysisFile(AnalysisFileFolder + QLatin1Char('/') + AnalysisFileName);
    if (!ErrorFlag)
        AnalysisChanged = false;
    restorePointer();
}

void SaveAnalysisAs() {
    QString proposed = AnalysisFileName.trimmed();
    const QString previousPath = CurrentAnalysisPath();
    proposed = proposed.mid(proposed.lastIndexOf(QLatin1Char('/')) + 1);

    FileDialogRequest request;
    request.title = QStringLiteral("Save Analysis As");
    request.filter = kFilter;
    request.fileName = proposed == kUntitled ? QStringLiteral("*.vlm") : proposed;
    request.folder = AnalysisFileFolder;
    request.promptOverwrite = true;
    ErrorFlag = false;
    const std::optional<QString> chosen = ui().saveFileName(request);
    if (!chosen || chosen->trimmed().isEmpty()) {
        ErrorFlag = true;
        ui().setHourglass(false);
        return;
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
        ErrorFlag = true;
        ui().setHourglass(false);
        return;
    }
    AnalysisFileName = title;
    AnalysisFileFolder = folder;

    ui().setHourglass(true);
    WriteAnalysisFile(target);
    if (ErrorFlag) {
        ui().setHourglass(false);
        return;
    }
    AnalysisChanged = false;
    ui().setHourglass(false);
    RecomputeAfterLoad();
    if (!previousPath.isEmpty())
        SaveRecentFiles(proposed, previousPath);
    AnalysisChanged = false;
}

void OpenAnalysisDialog() {
    if (!closeOpenWorksheets()) {
        ErrorFlag = true;
        restorePointer();
        return;
    }
    const bool changedBefore = AnalysisChanged;
    if (!askToSaveChanges()) {
        ErrorFlag = true;
        restorePointer();
        return;
    }
    AnalysisChanged = false;

    FileDialogRequest request;
    request.title = QStringLiteral("Open Analyis File");
    request.filter = kFilter;
    request.folder = StartupAnalysisCreated ? AnalysisFilesFolder : AnalysisFileFolder;
    request.mustExist = true;
    const std::optional<QString> chosen = ui().openFileName(request);
    if (!chosen || chosen->trimmed().isEmpty()) {
        AnalysisChanged = changedBefore;
        ErrorFlag = true;
        restorePointer();
        return;
    }
    StartupAnalysisCreated = false;
    // The file the user chose is the one read, whatever its extension: the
    // reader refuses a file that is no analysis.
    const QString path = QFileInfo(chosen->trimmed()).absoluteFilePath();
    ui().processEvents();

    ui().setHourglass(true);
    ErrorFlag = false;
    // The reader fills a fresh analysis and keeps the open one on a failure.
    ReadAnalysisFile(path);
    if (ErrorFlag) {
        AnalysisChanged = changedBefore;
        return;
    }
    closeUserWorksheet();
    AnalysisFileName = titleOf(path);
    AnalysisFileFolder = GetFolder(path);
}

void OpenAnalysis() {
    const QString previousTitle = AnalysisFileName.trimmed();
    const QString previousPath = CurrentAnalysisPath();
    AnalysisLoading = true;
    ErrorFlag = false;
    OpenAnalysisDialog();
    ui().processEvents();
    if (ErrorFlag) {
        AnalysisLoading = false;
        return;
    }
    RecomputeAfterLoad();
    if (!previousPath.isEmpty())
        SaveRecentFiles(previousTitle, previousPath);
    AnalysisChanged = false;
}

void OpenRecentFile(const QString& path) {
    const QString previousTitle = AnalysisFileName.trimmed();
    const QString previousPath = CurrentAnalysisPath();
    if (previousPath == path && !AnalysisChanged)
        return;
    if (!closeOpenWorksheets()) {
        ErrorFlag = true;
        return;
    }
    // Reading over changed work asks first, also for the file that is open.
    if (!askToSaveChanges())
        return;
    const QString folder = GetFolder(path);
    const QString title = GetFileName(path);
    ErrorFlag = false;
    ReadAnalysisFile(path);
    if (ErrorFlag)
        return;
    closeUserWorksheet();
    AnalysisFileFolder = folder;
    AnalysisFileName = title;
    if (!QDir::setCurrent(folder)) {
        MsgBox(QStringLiteral("Path not found: ") + folder);
    }
    AnalysisLoading = true;
    RecomputeAfterLoad();
    if (!previousPath.isEmpty() && previousPath != path)
        SaveRecentFiles(previousTitle, previousPath);
}
