// The template window's File menu: the analysis document commands, the
// instrument database commands and the item and parameter report.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "core/Reliability.h"
#include "data/ParameterLoading.h"
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/ItemUpdateWorksheet.h"
#include "data/ui/ParameterUpdateWorksheet.h"
#include "data/ui/UnitsSelection.h"
#include "document/AnalysisDocument.h"
#include "document/RecentFiles.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/ui/PrintPreview.h"
#include "reports/PrintPreviewWindow.h"
#include "reports/ReportOptions.h"
#include "reports/TemplateReport.h"
#include "screens/RecentFilesMenu.h"
#include "screens/ScreenSwitcher.h"
#include "screens/template/ParameterTemplate.h"
#include "screens/template/TemplateCommit.h"
#include "ui/EntryHelpers.h"
#include "ui/SharedResources.h"
#include "ui/WindowHelpers.h"

namespace {

void tellNotSaved() {
    MsgBox(QStringLiteral("The analysis was not saved. Correct the refused entry and save again."),
           MsgButtons::OK, MsgIcon::Information, QStringLiteral("Save Analysis"));
}

bool onSubjectTemplate() {
    return CurrentScreen == Screen::SUParameterTemplate;
}

QString templateTitle() {
    return onSubjectTemplate() ? QStringLiteral("Subject Parameter Template")
                               : QStringLiteral("Measuring Parameter Template");
}

// Enter /Update Item: the template's item into the item worksheet, on the
// side's selected item; a Select there comes back into the template. False
// when a read-only database refused it.
bool EnterUpdateItem(ParameterTemplate* t, QString& formCommand) {
    if (InstrumentDbReadOnly) {
        MsgBox(QStringLiteral("Database is read only"), MsgButtons::OK);
        return false;
    }
    ui().setHourglass(true);
    const int side = CurrentParameterKind == QLatin1String("SU") ? 0 : 1;
    GetTemplateUnitID(gSession);
    TransferItem.ItemIndex = SelectedItemIndex[side];
    GetTemplateParameter(gAnalysis, gSession);
    ErrorFlag = false;
    const bool biasDataMode = TemplateParameter.BiasDataMode;
    CallerScreen = CurrentScreen;
    ParameterEditFlag = false;
    ShowItemUpdateWorksheet(gAnalysis, gSession, gSettings, t);
    formCommand.clear();
    ui().processEvents();
    if (ErrorFlag) {
        // Closed by Return: the template keeps its own item.
        ErrorFlag = false;
        ParameterEditFlag = false;
    } else {
        if (ParameterEditFlag)
            t->ItemUpdateWentOn = true;
        else
            t->RefreshUnitIdentification();
        PutTemplateUnitID(gSession);
        SelectedItemIndex[side] = TransferItem.ItemIndex;
        PutTemplateParameter(gAnalysis, gSession);
        if (t->ItemUpdateWentOn && !ParameterEditFlag) {
            TemplateParameter.TwoSided = true;
            TemplateParameter.ToleranceCategory = QStringLiteral("Two-Sided");
        }
        if (TemplateParameter.BiasDataMode != biasDataMode)
            t->ArrangeTolerancePanels();
        if (!MeasurementArea.isEmpty())
            t->ComputeTemplateLimits();
        NormalizeTimeUnit(TemplateItem.RecallIntervalUnits);
        SetListIndexByText(t->RecallIntervalUnitsBox, TemplateItem.RecallIntervalUnits);
        UserEdited = false;
        t->ShowTemplateSpecification();
        t->UpperOffsetBox->setText(QStringLiteral("0"));
        t->LowerOffsetBox->setText(QStringLiteral("0"));
    }
    ui().processEvents();
    ui().setHourglass(false);
    return true;
}

}  // namespace

void ParameterTemplate::mnu_File_Click(int index) {
    // The path of the analysis being left, taken before anything changes.
    const QString path = CurrentAnalysisPath(gSession);
    switch (index) {
        case 1:
            FileNew(path);
            break;
        case 2:
            FileOpen(path);
            break;
        case 3:
        case 4:
            FileSave(path, index == 4);
            break;
        case 6:
            SelectItemFromDatabase();
            break;
        case 10:
            BrowseDatabase();
            break;
        case 7:
            if (EnterUpdateItem(this, FormCommand)) {
                ItemDatabaseVisited = true;
                // A parameter chosen on the way goes on to the parameter command.
                ParameterUpdateChained = ParameterEditFlag;
                if (ParameterUpdateChained)
                    mnu_File_Click(8);
            }
            break;
        case 8:
            EnterUpdateParameter();
            break;
        case 16:
        case 17:
            PrintItemReport(index == 17);
            break;
        case 18:
            ShowReportOptions(gAnalysis, gSession, gSettings, this);
            break;
        default:
            break;
    }
}

void ParameterTemplate::mnu_File_List_Click(int index) {
    OpenRecentAnalysis(index);
}

void ParameterTemplate::FileNew(const QString& path) {
    ToleranceWorksheetChanged = true;
    // The question to save the analysis left comes next: a refused entry stops it.
    if (!validateBeforeLeaving()) {
        ToleranceWorksheetChanged = false;
        return;
    }
    ErrorFlag = false;
    if (!NewAnalysis(gAnalysis, gSession, gSettings) || ErrorFlag) {
        ToleranceWorksheetChanged = false;
        ui().setHourglass(false);
        return;
    }
    for (QComboBox* box : {MeasurementAreaBox, NominalUnitsBox, OffsetUnitsBox})
        if (box->count() > 0)
            box->setCurrentIndex(-1);
    LastAreaIndex = LastNominalUnitsIndex = LastOffsetUnitsIndex = -1;
    SetupParameterTemplate();
    ui().processEvents();
    NominalUnitRatio = unitRatioAt(NominalUnitsBox, NominalUnitsBox->currentIndex());
    TemplateFillInProgress = true;
    ScreenUpdating = false;
    if (!path.isEmpty()) {
        SaveRecentFiles(gSettings, QString(), path);
        LoadRecentFiles(gSettings);
        UpdateRecentFilesMenu(this);
    }
    ManufacturerBox->setFocus();
    ToleranceWorksheetChanged = false;
    TemplateFillInProgress = false;
}

void ParameterTemplate::FileOpen(const QString& path) {
    if (ScreenUpdating)
        return;
    ui().setHourglass(true);
    ToleranceWorksheetChanged = true;
    if (!validateBeforeLeaving()) {
        ToleranceWorksheetChanged = false;
        ui().setHourglass(false);
        return;
    }
    ErrorFlag = false;
    ::ScreenUpdating = true;
    TemplateFillInProgress = true;
    DisabledWhileRunning disabled(this);
    OpenAnalysis(gAnalysis, gSession, gSettings);
    if (ErrorFlag) {
        ErrorFlag = false;
        ::ScreenUpdating = false;
        TemplateFillInProgress = false;
        ToleranceWorksheetChanged = false;
        ui().setHourglass(false);
        return;
    }
    SUParameterUndefined = false;
    ScreenUpdating = true;
    SetupParameterTemplate();
    if (TemplateParameter.SpecOption == 2) {
        LoadOrdaneWorksheet();
        StoreOrdaneWorksheet();
        ShowToleranceOffsets();
    }
    ui().processEvents();
    ::ScreenUpdating = false;
    ScreenUpdating = false;
    if (!path.isEmpty()) {
        LoadRecentFiles(gSettings);
        UpdateRecentFilesMenu(this);
    }
    ui().setHourglass(false);
    ToleranceWorksheetChanged = false;
    TemplateFillInProgress = false;
}

void ParameterTemplate::FileSave(const QString& path, bool saveAs) {
    DisabledWhileRunning disabled(this);
    ToleranceWorksheetChanged = true;
    // A refused entry is never saved: the file keeps what was last accepted.
    if (!validateBeforeLeaving()) {
        ToleranceWorksheetChanged = false;
        tellNotSaved();
        return;
    }
    ui().processEvents();
    // A completed save recomputes both parameters through the template copy
    // and leaves the measuring one in it: the copy of this template is kept
    // aside, or the refresh below would store the other parameter into this
    // parameter's store.
    const ItemRecord keptItem = TemplateItem;
    const ParameterRecord keptParameter = TemplateParameter;
    const QString keptArea = MeasurementArea;
    ErrorFlag = false;
    if (saveAs)
        SaveAnalysisAs(gAnalysis, gSession, gSettings);
    else
        SaveAnalysis(gAnalysis, gSession, gSettings);
    const bool saved = !ErrorFlag;
    TemplateItem = keptItem;
    TemplateParameter = keptParameter;
    MeasurementArea = keptArea;
    // The records again from the store, as the save left it.
    GetTemplateUnitID(gSession);
    GetTemplateParameter(gAnalysis, gSession);
    if (onSubjectTemplate()) {
        ActiveParameterIndex = 0;
        StoreSUUnitID(gAnalysis, gSession);
        StoreSUParameter(gAnalysis, gSession);
        LoadSUUnitID(gAnalysis, gSession);
        LoadSUParameter(gAnalysis, gSession);
    } else {
        ActiveParameterIndex = 1;
        StoreMTEUnitID(gAnalysis, gSession);
        StoreMTEParameter(gAnalysis, gSession);
        LoadMTEUnitID(gAnalysis, gSession);
        LoadMTEParameter(gAnalysis, gSession);
    }
    PutTemplateUnitID(gSession);
    PutTemplateParameter(gAnalysis, gSession);
    if (saveAs) {
        SetScreenCaption(this, templateTitle());
        if (!path.isEmpty() && saved) {
            LoadRecentFiles(gSettings);
            UpdateRecentFilesMenu(this);
        }
    }
    ToleranceWorksheetChanged = false;
    // A cancelled or failed save leaves the analysis marked changed.
    if (saved) {
        AnalysisChanged = false;
        keepStores();
    }
    ui().setHourglass(false);
}

void ParameterTemplate::PrintItemReport(bool preview) {
    DegFreedomOption = optDegFreedom[1]->isChecked();
    GetTemplateUnitID(gSession);
    GetTemplateParameter(gAnalysis, gSession);
    ui().processEvents();
    ReportKind = QStringLiteral("Template");
    ReportDocument document;
    StartReportDocument(gSession, gSettings, document);
    PrintItemIdentification(gAnalysis, gSession, gSettings);
    if (!PrintTemplateReport(gAnalysis, gSession, gSettings, document))
        return;
    document.EndDoc();
    if (preview) {
        previewReport(gAnalysis, gSession, gSettings, document, this, templateTitle());
        return;
    }
    // The printer dialog gives the copies; a cancel prints and marks nothing.
    if (!printReport(document, this, templateTitle()))
        return;
    const int screen = onSubjectTemplate() ? 2 : 3;
    if (ReportPrinted.size() <= screen)
        ReportPrinted.resize(5);
    ReportPrinted[screen] = -1;
    RefreshProcedureSteps();
}

void ParameterTemplate::SelectItemFromDatabase() {
    if (ScreenUpdating)
        return;
    ui().setHourglass(true);
    GetTemplateUnitID(gSession);
    const int side = CurrentParameterKind == QLatin1String("SU") ? 0 : 1;
    TransferItem.ItemIndex = SelectedItemIndex[side];
    GetTemplateParameter(gAnalysis, gSession);
    const bool biasDataMode = TemplateParameter.BiasDataMode;
    TransferItem.BiasDataMode = biasDataMode;
    CallerScreen = CurrentScreen;
    ShowInstrumentDataBase(gAnalysis, gSession, gSettings, this);
    FormCommand.clear();
    TakeDatabaseSelection(biasDataMode);
}

// Browsing without a context of its own. The template stays the current
// screen, and what a Select takes into the side is shown here as after
// Select Item, so that the template never shows another item than its store.
void ParameterTemplate::BrowseDatabase() {
    if (ScreenUpdating)
        return;
    ui().setHourglass(true);
    const QString caller = CallerScreen;
    const bool biasDataMode = TemplateParameter.BiasDataMode;
    CallerScreen = CurrentScreen;
    ErrorFlag = false;
    ShowInstrumentDataBase(gAnalysis, gSession, gSettings, this);
    CallerScreen = caller;
    TakeDatabaseSelection(biasDataMode);
}

// The area and both units lists of the parameter just taken.
void ParameterTemplate::RefillTakenUnits(bool emptyOffsetUnits) {
    const ParameterRecord& t = TemplateParameter;
    ScreenUpdating = true;
    QString area = MeasurementArea;
    SelectComboText(gSession, MeasurementAreaBox, area);
    ui().processEvents();
    LastAreaIndex = MeasurementAreaBox->currentIndex();
    {
        const UnitsFillScope fills;
        QString nominal = t.NominalUnits, offset = t.OffsetUnits;
        area = MeasurementArea;
        FillUnitsCombo(gSettings, NominalUnitsBox, area, nominal);
        if (emptyOffsetUnits)
            OffsetUnitsBox->clear();
        area = MeasurementArea;
        FillUnitsCombo(gSettings, OffsetUnitsBox, area, offset);
    }
    ScreenUpdating = false;
}

// The data option of the parameter just taken, its titles and its limits.
void ParameterTemplate::ShowTakenDataOption() {
    ParameterRecord& t = TemplateParameter;
    {
        const bool before = TemplateFillInProgress;
        TemplateFillInProgress = true;
        if (t.BiasDataMode) {
            t.DisplayUnitOption = 1;
            opt_TolOption[t.BiasDataOption ? 2 : 1]->setChecked(true);
        } else {
            opt_TolOption[0]->setChecked(true);
        }
        TemplateFillInProgress = before;
    }
    UserEdited = false;
    SetupTemplateTitle();
    ApplyLimitSymmetry();
}

// Enter /Update Parameter: the template's item and parameter into the
// parameter worksheet; what it hands back comes into the template. Handed
// over from Enter /Update Item, the parameter chosen there is taken as it is.
void ParameterTemplate::EnterUpdateParameter() {
    if (ParameterEditFlag && ParameterUpdateChained) {
        ParameterEditFlag = ParameterUpdateChained = false;
        GetTemplateParameter(gAnalysis, gSession);
        return;
    }
    ParameterEditFlag = ParameterUpdateChained = false;
    if (ScreenUpdating)
        return;
    if (InstrumentDbReadOnly) {
        MsgBox(QStringLiteral("Database is read only"), MsgButtons::OK);
        return;
    }
    GetTemplateUnitID(gSession);
    // The side keeps its item's index, as Select Item and Enter /Update Item take it.
    TransferItem.ItemIndex = SelectedItemIndex[CurrentParameterKind == QLatin1String("SU") ? 0 : 1];
    GetTemplateParameter(gAnalysis, gSession);
    CheckParameterFileItem(gSession);
    if (ErrorFlag)
        return;
    ErrorFlag = false;
    CallerScreen = CurrentScreen;
    ShowParameterUpdateWorksheet(gAnalysis, gSession, gSettings, this);
    TransferParameter.BiasDataMode = TemplateParameter.BiasDataMode;
    FormCommand.clear();
    ui().processEvents();
    if (ErrorFlag) {
        ErrorFlag = false;
        return;
    }
    ParameterRecord& t = TemplateParameter;
    if (t.Distribution == QLatin1String("Normal")) {
        t.PhysicalLimit = 0.0;
        t.PhysicalLimitEntered = false;
        t.PhysicalLimitFormat = QStringLiteral("#,##0");
    }
    PutTemplateUnitID(gSession);
    PutTemplateParameter(gAnalysis, gSession);
    if (CurrentParameterKind != QLatin1String("SU") && DatabaseParameterFound[0])
        SUParameterUndefined = false;
    RefillTakenUnits(true);
    ReliabilityModelIndex(gSession, t.ReliabilityModel);
    SetListIndexByText(CalIntervalUnitsBox, t.IntervalUnits);
    ShowTakenDataOption();
    {
        const bool before = SuppressOptionClicks;
        SuppressOptionClicks = true;
        OffsetUnitsOption[0]->setChecked(true);
        OffsetUnitsOption[t.DisplayUnitOption == 1 ? 1 : 0]->setChecked(true);
        writeUnitCaptions();
        SuppressOptionClicks = before;
    }
    (CurrentParameterKind == QLatin1String("SU") ? SUPlotOutdated : MTEPlotOutdated) = true;
    ParameterDatabaseVisited = true;
}

void ParameterTemplate::TakeDatabaseSelection(bool biasDataMode) {
    ui().processEvents();
    // Nothing was selected.
    if (ErrorFlag) {
        ErrorFlag = false;
        ui().setHourglass(false);
        return;
    }
    const int side = CurrentParameterKind == QLatin1String("SU") ? 0 : 1;
    ParameterRecord& t = TemplateParameter;
    PutTemplateUnitID(gSession);
    SelectedItemIndex[side] = TransferItem.ItemIndex;
    PutTemplateParameter(gAnalysis, gSession);
    NormalizeTimeUnit(TemplateItem.RecallIntervalUnits);
    SetListIndexByText(RecallIntervalUnitsBox, TemplateItem.RecallIntervalUnits);
    UserEdited = false;
    if (t.BiasDataMode != biasDataMode)
        ArrangeTolerancePanels();
    ParameterRecord& store = side == 0 ? SUParameter : MTEParameter;
    store.BiasDataMode = t.BiasDataMode;
    store.BiasDataOption = t.BiasDataOption;
    if (side == 1 && DatabaseParameterFound[0])
        SUParameterUndefined = false;
    NormalizeTimeUnit(t.IntervalUnits);
    SetListIndexByText(CalIntervalUnitsBox, t.IntervalUnits);
    RefillTakenUnits(false);
    ReliabilityModelIndex(gSession, t.ReliabilityModel);
    ShowTakenDataOption();
    const int shownOption = t.DisplayUnitOption == 1 ? 1 : 0;
    OffsetUnitsOption[1]->setChecked(false);
    ui().processEvents();
    // The display units again from nominal units, then as the parameter keeps them.
    OffsetUnitsOption_Click(0);
    OffsetUnitsOption[0]->setChecked(true);
    if (shownOption == 1)
        OffsetUnitsOption_Click(1);
    OffsetUnitsOption[shownOption]->setChecked(true);
    writeUnitCaptions();
    (side == 1 ? MTEPlotOutdated : SUPlotOutdated) = true;
    ItemDatabaseVisited = ParameterDatabaseVisited = true;
    ui().setHourglass(false);
}
