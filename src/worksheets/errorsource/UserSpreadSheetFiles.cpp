// The error source file commands of the error-source worksheet: New, Open,
// Save and Save As over the worksheet's working copy.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "core/Distributions.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EditCommands.h"
#include "ui/EntryHelpers.h"
#include "worksheets/errorsource/ErrorSourceFile.h"
#include "worksheets/errorsource/ReferenceValuesPanel.h"
#include "worksheets/errorsource/SampleAnalysisPanel.h"
#include "worksheets/errorsource/TypeBLimitsPanel.h"
#include "worksheets/errorsource/UserSpreadSheet.h"

namespace {

const QString kFilter = QStringLiteral("Error Source Files (*.esu)|*.esu");

}  // namespace

void UserSpreadSheet::showCaption() {
    const QString name = d.VariableName.trimmed();
    QString caption = name.isEmpty() ? QStringLiteral("Error Source Uncertainty Worksheet")
                                     : name + QStringLiteral(" Uncertainty Worksheet");
    if (!ErrorSourcePath.isEmpty())
        caption += QStringLiteral(" - ") + ErrorSourcePath;
    setWindowTitle(caption);
}

// The working values as the boxes show them, the way OK takes them.
ErrorSourceData UserSpreadSheet::shownSource() {
    const ReferenceTexts r = references_->texts();
    const TypeBTexts b = typeB_->texts();
    const SampleTexts a = typeA_->texts();
    ErrorSourceData s = d;
    s.ParameterName = ParameterNameBox->text();
    for (int k = 0; k < 3; ++k) {
        s.ReferenceNames[k] = r.names[k];
        s.ReferenceValues[k] = ControlNumber(r.values[k]);
        s.ReferenceFormats[k] = FormatLike(r.values[k]);
    }
    for (int k = 0; k < 4; ++k) {
        s.PercentValues[k] = ControlNumber(b.percent[k]);
        s.PercentFormats[k] = FormatLike(b.percent[k]);
    }
    for (int k = 1; k < 4; ++k)
        s.PercentUnits[k] = b.ppm[k] ? QStringLiteral("ppm") : QStringLiteral("pct");
    s.FixedLimit = ControlNumber(b.fixed);
    s.FixedLimitFormat = FormatLike(b.fixed);
    s.ConfidenceLevel = ControlNumber(b.confidenceLevel);
    s.ConfidenceLevelFormat = FormatLike(b.confidenceLevel);
    s.UseMeanValue = a.useMeanValue;
    s.MeanCorrection = ControlNumber(a.correction);
    s.MeanCorrectionFormat = FormatLike(a.correction);
    if (typeA_->sampleCells().isEmpty()) {
        // Results typed in their boxes: the source has no sample lines.
        s.SampleSize = roundedToInteger(ControlNumber(a.sampleSize));
        s.SampleMean = ControlNumber(a.mean);
        const double f = d.UnitFactor == 0.0 ? 1.0 : d.UnitFactor;
        s.SampleExpandedUncertainty = ControlNumber(a.expanded) / f;
        s.TStatistic = ControlNumber(a.tStatistic);
        s.TStatisticFormat = FormatLike(a.tStatistic);
        if (s.SampleSize > 0)
            s.NoSampleData = true;
    }
    return s;
}

bool UserSpreadSheet::WriteErrorSourceFile() {
    p_.flags.errorFlag = false;
    const QString failure =
        ::WriteErrorSourceFile(ErrorSourcePath, shownSource(), StandardUncertainty, sourceNotes());
    ui().setHourglass(false);
    if (!failure.isEmpty()) {
        MsgBox(failure, MsgButtons::OK, MsgIcon::Information, QStringLiteral("File Save Error"));
        p_.flags.errorFlag = true;
        return false;
    }
    showCaption();
    return true;
}

bool UserSpreadSheet::GetErrorSource(const QString& path) {
    ErrorSourceData read = d;
    ErrorSourceFileExtras extras;
    QString message, title;
    if (!ReadErrorSourceFile(path, read, extras, &message, &title)) {
        ui().processEvents();
        ui().setHourglass(false);
        MsgBox(message, MsgButtons::OK, MsgIcon::Information, title);
        p_.flags.errorFlag = true;
        return false;
    }
    d = std::move(read);
    pendingNotes_ = extras.Notes;
    // The flag read counts as unchanged.
    LoadSnapshot.coverageFactorEntered = d.CoverageFactorEntered;
    p_.flags.errorFlag = false;
    return true;
}

void UserSpreadSheet::NewErrorSource() {
    ErrorSourceData n;
    // What New keeps: the name, the coverage factor, and what the worksheet
    // keeps from its load and its import.
    n.VariableName = d.VariableName;
    n.CoverageFactor = d.CoverageFactor;
    n.CoverageFactorFormat = d.CoverageFactorFormat;
    n.ParameterNameAtLoad = d.ParameterNameAtLoad;
    n.NotesAtLoad = d.NotesAtLoad;
    n.ImportedSummary = d.ImportedSummary;
    n.UseImported = d.UseImported;
    n.UnitFactor = 0.0;
    n.SampleValues = {0.0};
    n.SampleDecimalPlaces = {0};
    n.SampleFormats = {QString()};
    for (QString& u : n.PercentUnits)
        u = QStringLiteral("0");
    n.DistributionName = distribution::kNormal;
    d = std::move(n);
    ErrorSourcePath.clear();
    pendingNotes_ = QString();
    typeA_->clearSample();
    ShowErrorSource();
    references_->clearArea();
    limitInputsChanged();
}

bool UserSpreadSheet::OpenErrorSourceFile() {
    DetectWorksheetChanges();
    const bool changed = WorksheetChanged;
    if (changed && !ErrorSourcePath.isEmpty()) {
        const MsgAnswer a = MsgBox(
            QStringLiteral("Save changes to ") + ErrorSourcePath + QStringLiteral("?"),
            MsgButtons::YesNoCancel, MsgIcon::Question, QStringLiteral("Save Error Source Data"));
        if (a == MsgAnswer::Cancel) {
            p_.flags.errorFlag = true;
            ui().setHourglass(false);
            return false;
        }
        // A save that fails stops the open: the edits are still only here.
        if (a == MsgAnswer::Yes && !WriteErrorSourceFile())
            return false;
        if (a == MsgAnswer::No)
            WorksheetChanged = false;
    }
    FileDialogRequest request;
    request.title = QStringLiteral("Open Error Source File");
    request.filter = kFilter;
    request.mustExist = true;
    const std::optional<QString> chosen = ui().openFileName(request);
    const QString path = chosen ? chosen->trimmed() : QString();
    if (path.isEmpty()) {
        WorksheetChanged = changed;
        p_.flags.errorFlag = true;
        return false;
    }
    p_.flags.errorFlag = false;
    ui().setHourglass(true);
    // The path is the file's only once it has been read: after a refused
    // file, Save still writes where the worksheet's own file is.
    if (!GetErrorSource(path)) {
        WorksheetChanged = changed;
        ui().setHourglass(false);
        return false;
    }
    ErrorSourcePath = path;
    WorksheetChanged = false;
    {
        // The read values replace what the boxes and the grid held.
        typeA_->clearSample();
        ShowErrorSource();
    }
    limitInputsChanged();
    showNotesCaption();
    ui().setHourglass(false);
    return true;
}

bool UserSpreadSheet::SaveErrorSourceAs() {
    p_.flags.errorFlag = false;
    FileDialogRequest request;
    request.title = QStringLiteral("Save Error Source As");
    request.filter = kFilter;
    request.promptOverwrite = true;
    request.fileName =
        ErrorSourcePath.trimmed().isEmpty() ? QStringLiteral("*.esu") : ErrorSourcePath.trimmed();
    const std::optional<QString> chosen = ui().saveFileName(request);
    if (!chosen || chosen->trimmed().isEmpty()) {
        p_.flags.errorFlag = true;
        ui().setHourglass(false);
        return false;
    }
    QString path = *chosen;
    // A name typed without an extension gets the file's own, so that the
    // Open dialog's filter finds it again; any other extension is kept.
    if (QFileInfo(path).suffix().isEmpty())
        ForceFileExtension(path, QStringLiteral("esu"));
    const QString previous = ErrorSourcePath;
    ErrorSourcePath = path;
    if (!WriteErrorSourceFile()) {
        ErrorSourcePath = previous;
        return false;
    }
    return true;
}
