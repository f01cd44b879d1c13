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
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "model/analysis/StateGroups.h"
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
#include "screens/template/TemplateIdentificationPanel.h"
#include "screens/template/TemplateTolerancePanel.h"
#include "ui/EntryHelpers.h"
#include "ui/SharedResources.h"
#include "ui/WindowHelpers.h"

namespace {

// FileSave shows this when validateBeforeLeaving refuses an entry, so that the user knows the file
// was not written.
void tellNotSaved() {
    MsgBox(QStringLiteral("The analysis was not saved. Correct the refused entry and save again."),
           MsgButtons::OK, MsgIcon::Information, QStringLiteral("Save Analysis"));
}

// The side is taken from the current screen: any screen other than the subject template counts as
// the measuring side here.
bool onSubjectTemplate(const Session& session) {
    return session.CurrentScreen == Screen::SUParameterTemplate;
}

QString templateTitle(const Session& session) {
    return onSubjectTemplate(session) ? QStringLiteral("Subject Parameter Template")
                                      : QStringLiteral("Measuring Parameter Template");
}

// Enter /Update Item: the template's item into the item worksheet, on the
// side's selected item; a Select there comes back into the template. False
// when a read-only database refused it.
bool EnterUpdateItem(const StateGroups& groups, ParameterTemplate* t, QString& formCommand) {
    Analysis& analysis = groups.analysis;
    Session& session = groups.session;
    Settings& settings = groups.settings;
    // Refused before the hourglass or any transfer record is touched, so there is nothing to put
    // back. The false returned keeps mnu_File_Click from marking the item database as visited.
    if (session.InstrumentDbReadOnly) {
        MsgBox(QStringLiteral("Database is read only"), MsgButtons::OK);
        return false;
    }
    ui().setHourglass(true);
    // Index 0 is the subject side and 1 the measuring side in SelectedItemIndex. The same index is
    // used after a Select to remember the item handed back.
    const int side = t->ShownSide == ParameterSide::Subject ? 0 : 1;
    GetTemplateUnitID(session);
    session.TransferItem.ItemIndex = session.SelectedItemIndex[side];
    GetTemplateParameter(analysis, session);
    session.ErrorFlag = false;
    // Kept from before the worksheet opens, because the parameter taken afterwards may carry the
    // other data mode. The comparison further down decides whether the tolerance panels are
    // rearranged.
    const bool biasDataMode = session.TemplateParameter.BiasDataMode;
    session.CallerScreen = session.CurrentScreen;
    // Lowered first, so that a raised flag after the call means a parameter was chosen on this
    // visit and is not left over from an earlier one.
    session.ParameterEditFlag = false;
    const bool selected =
        ShowItemUpdateWorksheet(analysis, session, settings, t->services(), t->ShownSide,
                                session.TransferItem, session.TransferParameter, t);
    formCommand.clear();
    ui().processEvents();
    if (!selected) {
        // Closed by Return: the template keeps its own item.
        session.ErrorFlag = false;
        // Without this mnu_File_Click would read the flag and go on to the parameter command after
        // a plain Return.
        session.ParameterEditFlag = false;
    } else {
        if (session.ParameterEditFlag)
            t->ItemUpdateWentOn = true;
        else
            t->RefreshUnitIdentification();
        PutTemplateUnitID(session);
        session.SelectedItemIndex[side] = session.TransferItem.ItemIndex;
        PutTemplateParameter(analysis, session);
        // ItemUpdateWentOn is not lowered in this function, so it can still be up from an earlier
        // visit. With no parameter chosen this time, the template then goes to a two-sided
        // tolerance, the flag and the category text being set together.
        if (t->ItemUpdateWentOn && !session.ParameterEditFlag) {
            session.TemplateParameter.TwoSided = true;
            session.TemplateParameter.ToleranceCategory = QStringLiteral("Two-Sided");
        }
        if (session.TemplateParameter.BiasDataMode != biasDataMode)
            t->tolerance()->ArrangeTolerancePanels();
        // The limits are worked out only once a measurement area is set; with an empty area the
        // step is left out.
        if (!analysis.records.MeasurementArea.isEmpty())
            t->tolerance()->ComputeTemplateLimits();
        // The time unit is normalized before the combo is told to show it, so that the record and
        // the display have the same text.
        NormalizeTimeUnit(session.TemplateItem.RecallIntervalUnits);
        t->identification()->showRecallIntervalUnits();
        // Filling the identification boxes raises UserEdited, because IdentificationBox_Change
        // sets it for text written by the program too. Lowered here, the fill does not pass for
        // typing.
        session.UserEdited = false;
        t->ShowTemplateSpecification();
        t->tolerance()->showZeroOffsets();
    }
    ui().processEvents();
    ui().setHourglass(false);
    // True after a Return as well as after a Select, so the caller counts the visit either way.
    return true;
}

}  // namespace

void ParameterTemplate::mnu_File_Click(int index) {
    // The path of the analysis being left, taken before anything changes.
    const QString path = CurrentAnalysisPath(session_);
    // Unlisted indexes fall through to the default and do nothing. Two pairs share a branch: 3 and
    // 4 differ in asking for a new file name, 16 and 17 in printing or previewing.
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
            if (EnterUpdateItem(groups(), this, FormCommand)) {
                ItemDatabaseVisited = true;
                // A parameter chosen on the way goes on to the parameter command.
                ParameterUpdateChained = session_.ParameterEditFlag;
                // Runs the parameter command once more through this same menu handler. The
                // recursion ends there, as command 8 does not call back into the menu.
                // ParameterUpdateChained has to be set first, because EnterUpdateParameter looks
                // at it to tell this hand-over from a click of the user.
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
            ShowReportOptions(analysis_, session_, settings_, services(), this);
            break;
        default:
            break;
    }
}

void ParameterTemplate::mnu_File_List_Click(int index) {
    OpenRecentAnalysis(index);
}

void ParameterTemplate::FileNew(const QString& path) {
    // Raised for the length of the command; each way out of this method lowers it again. A new
    // early return has to do the same. FileOpen and FileSave keep the same rule.
    session_.ToleranceWorksheetChanged = true;
    // The question to save the analysis left comes next: a refused entry stops it.
    if (!validateBeforeLeaving()) {
        session_.ToleranceWorksheetChanged = false;
        return;
    }
    // When no new analysis is made the method leaves before the selections are cleared, so the
    // template goes on showing the present one.
    if (!NewAnalysis(analysis_, session_, settings_)) {
        session_.ToleranceWorksheetChanged = false;
        ui().setHourglass(false);
        return;
    }
    identification_->clearUnitSelections();
    SetupParameterTemplate();
    ui().processEvents();
    identification_->takeNominalUnitRatio();
    // While this is up OffsetUnitsOption_Click returns at once, so the rest of the set-up cannot
    // switch the display units.
    session_.TemplateFillInProgress = true;
    ScreenUpdating = false;
    // The path was read by mnu_File_Click before NewAnalysis replaced the analysis. It is saved to
    // the list first and the list read again after, so that the menu built last includes it.
    if (!path.isEmpty()) {
        SaveRecentFiles(settings_, QString(), path);
        LoadRecentFiles(settings_);
        UpdateRecentFilesMenu(settings_, this);
    }
    identification_->focusItem();
    session_.ToleranceWorksheetChanged = false;
    session_.TemplateFillInProgress = false;
}

void ParameterTemplate::FileOpen(const QString& path) {
    // A call that arrives while the template is being filled is dropped, before the hourglass or a
    // flag is changed.
    if (ScreenUpdating)
        return;
    ui().setHourglass(true);
    session_.ToleranceWorksheetChanged = true;
    if (!validateBeforeLeaving()) {
        session_.ToleranceWorksheetChanged = false;
        ui().setHourglass(false);
        return;
    }
    // This is the session's flag, not the window's own ScreenUpdating. The nominal and tolerance
    // units handlers check both, the measurement area handler only the window's, which is raised
    // further down for the set-up.
    session_.ScreenUpdating = true;
    session_.TemplateFillInProgress = true;
    // A local object, so its effect lasts until the method is left, by whichever return.
    DisabledWhileRunning disabled(this);
    // Any outcome other than Done takes this way: the flags come down and the template is not set
    // up again.
    if (OpenAnalysis(analysis_, session_, settings_) != FileOutcome::Done) {
        session_.ScreenUpdating = false;
        session_.TemplateFillInProgress = false;
        session_.ToleranceWorksheetChanged = false;
        ui().setHourglass(false);
        return;
    }
    session_.SUParameterUndefined = false;
    // Raised before the set-up writes into the boxes. The numeric change handlers return at once
    // while it is up, so the values read from the file are not taken for entries and stored a
    // second time.
    ScreenUpdating = true;
    SetupParameterTemplate();
    if (session_.TemplateParameter.SpecOption == 2) {
        LoadOrdaneWorksheet();
        StoreOrdaneWorksheet();
        tolerance_->ShowToleranceOffsets();
    }
    // Waiting events are run while both updating flags are still up, so that units handlers
    // reached by them return without converting anything.
    ui().processEvents();
    session_.ScreenUpdating = false;
    ScreenUpdating = false;
    if (!path.isEmpty()) {
        LoadRecentFiles(settings_);
        UpdateRecentFilesMenu(settings_, this);
    }
    ui().setHourglass(false);
    session_.ToleranceWorksheetChanged = false;
    session_.TemplateFillInProgress = false;
}

void ParameterTemplate::FileSave(const QString& path, bool saveAs) {
    DisabledWhileRunning disabled(this);
    session_.ToleranceWorksheetChanged = true;
    // A refused entry is never saved: the file keeps what was last accepted.
    if (!validateBeforeLeaving()) {
        session_.ToleranceWorksheetChanged = false;
        tellNotSaved();
        return;
    }
    ui().processEvents();
    // A completed save recomputes both parameters through the template copy
    // and leaves the measuring one in it: the copy of this template is kept
    // aside, or the refresh below would store the other parameter into this
    // parameter's store.
    const ItemRecord keptItem = session_.TemplateItem;
    const ParameterRecord keptParameter = session_.TemplateParameter;
    const QString keptArea = analysis_.records.MeasurementArea;
    // A cancelled and a failed save both come out as false here, since only Done counts.
    const bool saved = (saveAs ? SaveAnalysisAs(analysis_, session_, settings_)
                               : SaveAnalysis(analysis_, session_, settings_)) == FileOutcome::Done;
    // Put back whatever the outcome, as the kept copies are the only ones known to belong to this
    // template after the save has used the shared records.
    session_.TemplateItem = keptItem;
    session_.TemplateParameter = keptParameter;
    analysis_.records.MeasurementArea = keptArea;
    // The records again from the store, as the save left it.
    GetTemplateUnitID(session_);
    GetTemplateParameter(analysis_, session_);
    const bool subject = onSubjectTemplate(session_);
    session_.ActiveParameterIndex = subject ? 0 : 1;
    // Stored before it is loaded: the load then reads back what this template holds. The other way
    // round, the store's content would replace the template's values first. Subject is index 0,
    // measuring index 1.
    StoreParameterOf(analysis_, session_, subject);
    LoadParameterOf(analysis_, session_, subject);
    PutTemplateUnitID(session_);
    PutTemplateParameter(analysis_, session_);
    // A save of an untitled analysis names it: the title follows either way.
    SetScreenCaption(analysis_, session_, this, templateTitle(session_));
    if (saveAs) {
        if (!path.isEmpty() && saved) {
            LoadRecentFiles(settings_);
            UpdateRecentFilesMenu(settings_, this);
        }
    }
    session_.ToleranceWorksheetChanged = false;
    // A cancelled or failed save leaves the analysis marked changed.
    if (saved) {
        session_.AnalysisChanged = false;
        // Renewed only by a completed save. After a cancelled one KeptStores is still the state
        // kept earlier.
        KeptStores = KeepTemplateStores(analysis_, session_);
    }
    ui().setHourglass(false);
}

void ParameterTemplate::PrintItemReport(bool preview) {
    // The degrees of freedom option is read from the panel at this point, so the report built
    // below goes by what is chosen on screen now.
    session_.DegFreedomOption = tolerance_->degreesOfFreedomChosen();
    GetTemplateUnitID(session_);
    GetTemplateParameter(analysis_, session_);
    ui().processEvents();
    session_.ReportKind = QStringLiteral("Template");
    ReportDocument document;
    const ParameterSide side =
        onSubjectTemplate(session_) ? ParameterSide::Subject : ParameterSide::Measuring;
    // The lambda is the content of the report: the item identification comes first, then the
    // template's own part, whose result decides whether a document was made. If none was, neither
    // the preview nor the printer dialog opens.
    if (!BuildReportDocument(analysis_, session_, settings_, document,
                             [this, side](Analysis& a, Session& s, ReportDocument& d) {
                                 PrintItemIdentification(a, s, settings_, side, s.TransferItem,
                                                         s.TransferParameter);
                                 return PrintTemplateReport(a, s, settings_, d, side);
                             }))
        return;
    // A preview leaves before the mark below, so looking at the report does not count as having
    // printed it.
    if (preview) {
        previewReport(analysis_, session_, settings_, document, this, templateTitle(session_));
        return;
    }
    // The printer dialog gives the copies; a cancel prints and marks nothing.
    if (!printReport(document, this, templateTitle(session_)))
        return;
    const int screen = onSubjectTemplate(session_) ? 2 : 3;
    // The list may be shorter than the index needs. With 3 entries and the measuring template, 3
    // <= 3 holds, and the list grows to 5 so that index 3 exists.
    if (session_.ReportPrinted.size() <= screen)
        session_.ReportPrinted.resize(5);
    session_.ReportPrinted[screen] = -1;
    RefreshProcedureSteps();
}

void ParameterTemplate::SelectItemFromDatabase() {
    if (ScreenUpdating)
        return;
    // Not lowered in this method: TakeDatabaseSelection takes the hourglass down, with or without
    // a selection.
    ui().setHourglass(true);
    GetTemplateUnitID(session_);
    const int side = ShownSide == ParameterSide::Subject ? 0 : 1;
    session_.TransferItem.ItemIndex = session_.SelectedItemIndex[side];
    GetTemplateParameter(analysis_, session_);
    // The mode before the database opens is handed to TakeDatabaseSelection, which compares it
    // with the mode of the parameter taken.
    const bool biasDataMode = session_.TemplateParameter.BiasDataMode;
    session_.TransferItem.BiasDataMode = biasDataMode;
    session_.CallerScreen = session_.CurrentScreen;
    const bool selected =
        ShowInstrumentDataBase(analysis_, session_, settings_, services(), ShownSide,
                               session_.TransferItem, session_.TransferParameter, this);
    FormCommand.clear();
    TakeDatabaseSelection(selected, biasDataMode);
}

// Browsing without a context of its own. The template stays the current
// screen, and what a Select takes into the side is shown here as after
// Select Item, so that the template never shows another item than its store.
void ParameterTemplate::BrowseDatabase() {
    if (ScreenUpdating)
        return;
    ui().setHourglass(true);
    // CallerScreen is lent to the database window and put back after it, so that browsing does not
    // change which screen counts as the caller.
    const QString caller = session_.CallerScreen;
    const bool biasDataMode = session_.TemplateParameter.BiasDataMode;
    session_.CallerScreen = session_.CurrentScreen;
    session_.ErrorFlag = false;
    const bool selected =
        ShowInstrumentDataBase(analysis_, session_, settings_, services(), ShownSide,
                               session_.TransferItem, session_.TransferParameter, this);
    session_.CallerScreen = caller;
    TakeDatabaseSelection(selected, biasDataMode);
}

// The data option of the parameter just taken, its titles and its limits.
void ParameterTemplate::ShowTakenDataOption() {
    ParameterRecord& t = session_.TemplateParameter;
    // The taken parameter's own combination, before the option shown is read back.
    {
        // The earlier value is put back instead of a plain false, so a caller that has the flag
        // raised already still has it raised afterwards.
        const bool before = ScreenUpdating;
        ScreenUpdating = true;
        tolerance_->showSpecOption(t.SpecOption);
        ScreenUpdating = before;
    }
    {
        const bool before = session_.TemplateFillInProgress;
        // Keeps OffsetUnitsOption_Click from converting the boxes while the option is only being
        // shown.
        session_.TemplateFillInProgress = true;
        // Bias data is shown in the tolerance units: option 1 is the one for which
        // writeUnitCaptions reads OffsetUnitsBox. Set before showDataOption, so that the panel is
        // shown with it.
        if (t.BiasDataMode)
            t.DisplayUnitOption = 1;
        tolerance_->showDataOption();
        session_.TemplateFillInProgress = before;
    }
    session_.UserEdited = false;
    SetupTemplateTitle();
    tolerance_->ApplyLimitSymmetry();
}

// Enter /Update Parameter: the template's item and parameter into the
// parameter worksheet; what it hands back comes into the template. Handed
// over from Enter /Update Item, the parameter chosen there is taken as it is.
void ParameterTemplate::EnterUpdateParameter() {
    // The parameter was already chosen in the item worksheet, so the parameter worksheet is not
    // opened. Both flags come down, and a later click on the command takes the full way.
    if (session_.ParameterEditFlag && ParameterUpdateChained) {
        session_.ParameterEditFlag = ParameterUpdateChained = false;
        GetTemplateParameter(analysis_, session_);
        return;
    }
    // Lowered before the checks that may return, so a flag left standing cannot turn a later call
    // into the short way above.
    session_.ParameterEditFlag = ParameterUpdateChained = false;
    if (ScreenUpdating)
        return;
    if (session_.InstrumentDbReadOnly) {
        MsgBox(QStringLiteral("Database is read only"), MsgButtons::OK);
        return;
    }
    GetTemplateUnitID(session_);
    // The side keeps its item's index, as Select Item and Enter /Update Item take it.
    session_.TransferItem.ItemIndex =
        session_.SelectedItemIndex[ShownSide == ParameterSide::Subject ? 0 : 1];
    GetTemplateParameter(analysis_, session_);
    // The check reports through ErrorFlag. A refused item stops the command before CallerScreen is
    // changed or the worksheet opens.
    CheckParameterFileItem(session_.TransferItem, session_.ErrorFlag);
    if (session_.ErrorFlag)
        return;
    session_.ErrorFlag = false;
    session_.CallerScreen = session_.CurrentScreen;
    const bool handedBack =
        ShowParameterUpdateWorksheet(analysis_, session_, settings_, services(), ShownSide,
                                     session_.TransferItem, session_.TransferParameter, this);
    session_.TransferParameter.BiasDataMode = session_.TemplateParameter.BiasDataMode;
    FormCommand.clear();
    ui().processEvents();
    if (!handedBack) {
        session_.ErrorFlag = false;
        return;
    }
    ParameterRecord& t = session_.TemplateParameter;
    if (t.Distribution == QLatin1String("Normal")) {
        t.PhysicalLimit = 0.0;
        t.PhysicalLimitEntered = false;
        t.PhysicalLimitFormat = QStringLiteral("#,##0");
    }
    PutTemplateUnitID(session_);
    PutTemplateParameter(analysis_, session_);
    // Applies on the measuring template only: if a parameter was found for index 0, the subject
    // one no longer counts as undefined.
    if (ShownSide != ParameterSide::Subject && session_.DatabaseParameterFound[0])
        session_.SUParameterUndefined = false;
    identification_->refillTakenUnits(true);
    ReliabilityModelIndex(session_, t.ReliabilityModel);
    identification_->showCalIntervalUnits();
    ShowTakenDataOption();
    {
        // Checking the options here only shows the choice. With the clicks suppressed, and the
        // former value put back after, the display follows the parameter without the switch being
        // carried out again.
        const bool before = SuppressOptionClicks;
        SuppressOptionClicks = true;
        tolerance_->setDisplayUnitOptionChecked(0, true);
        tolerance_->setDisplayUnitOptionChecked(t.DisplayUnitOption, true);
        writeUnitCaptions();
        SuppressOptionClicks = before;
    }
    session_.PlotOutdated[ShownSide] = true;
    ParameterDatabaseVisited = true;
}

// The common end of Select Item and Browse. The parameter is taken first, then shown, and the
// display units are settled last, because their texts are derived from the boxes filled before.
void ParameterTemplate::TakeDatabaseSelection(bool selected, bool biasDataMode) {
    ui().processEvents();
    // Nothing was selected.
    if (!selected) {
        session_.ErrorFlag = false;
        ui().setHourglass(false);
        return;
    }
    const ParameterSide side = ShownSide;
    const int k = side == ParameterSide::Subject ? 0 : 1;
    ParameterRecord& t = session_.TemplateParameter;
    PutTemplateUnitID(session_);
    session_.SelectedItemIndex[k] = session_.TransferItem.ItemIndex;
    PutTemplateParameter(analysis_, session_);
    NormalizeTimeUnit(session_.TemplateItem.RecallIntervalUnits);
    identification_->showRecallIntervalUnits();
    session_.UserEdited = false;
    if (t.BiasDataMode != biasDataMode)
        tolerance_->ArrangeTolerancePanels();
    // The data mode and option go straight into this side's store as well, so that the store
    // agrees with the template on what kind of data it holds.
    ParameterRecord& store = analysis_.records.parameter(side);
    store.BiasDataMode = t.BiasDataMode;
    store.BiasDataOption = t.BiasDataOption;
    if (side == ParameterSide::Measuring && session_.DatabaseParameterFound[0])
        session_.SUParameterUndefined = false;
    NormalizeTimeUnit(t.IntervalUnits);
    identification_->showCalIntervalUnits();
    identification_->refillTakenUnits(false);
    ReliabilityModelIndex(session_, t.ReliabilityModel);
    ShowTakenDataOption();
    // Kept now because the click on option 0 overwrites DisplayUnitOption. If it was 1, click 0
    // changes the boxes to nominal units and click 1 changes them back; if it was 0, the first
    // click returns at once, as the option is already 0, and the second is not made.
    const int shownOption = t.DisplayUnitOption == 1 ? 1 : 0;
    tolerance_->setDisplayUnitOptionChecked(1, false);
    ui().processEvents();
    // The display units again from nominal units, then as the parameter keeps them.
    tolerance_->OffsetUnitsOption_Click(0);
    tolerance_->setDisplayUnitOptionChecked(0, true);
    if (shownOption == 1)
        tolerance_->OffsetUnitsOption_Click(1);
    tolerance_->setDisplayUnitOptionChecked(shownOption, true);
    writeUnitCaptions();
    session_.PlotOutdated[side] = true;
    ItemDatabaseVisited = ParameterDatabaseVisited = true;
    ui().setHourglass(false);
}
