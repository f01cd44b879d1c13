// The menus and command buttons of the bias worksheet: Get Item through the
// instrument database, the reliability model, the bias reference, the units
// editor, the edit commands, the Run menu, notes and help, the Ordane
// button, and the hidden button other windows press.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>

#include "core/MainScreenLogic.h"
#include "core/NotesText.h"
#include "core/TemplateBiasData.h"
#include "core/TemplateDisplay.h"
#include "data/ui/UnitsSelection.h"
#include "model/OrdaneSets.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/analysis/BiasGrowth.h"
#include "model/analysis/MainTable.h"
#include "model/analysis/ParameterRecords.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuCommand.h"
#include "ui/EditMenuState.h"
#include "ui/EntryHelpers.h"
#include "ui/ExitProgram.h"
#include "ui/HelpTopics.h"
#include "ui/RunCommands.h"
#include "worksheets/bias/BiasEntryRules.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"

namespace {

// Carries out the worksheet's menu and button commands, mostly by opening a dialog through a
// service and then bringing its result into the working parameter, p_.copies.templateParameter.
// Commands that change it refill the controls with editing_.fillingControls raised and then have
// the bias uncertainty or the entered percentage worked through again. Get Item spans three
// methods: getItem saves a snapshot and opens the browser, cmd_Form_Click receives the hand-over,
// and refreshFromItem applies it, with the snapshot put back if it throws. Open entries are
// committed before a command reads the parameter, and the specification options are locked while
// most dialogs are open.
std::function<void(QWidget*)>& itemBrowser() {
    static std::function<void(QWidget*)> browser;
    return browser;
}

// The help topics of the info buttons 0 to 10.
constexpr int kInfoTopics[] = {160, 161, 161, 803, 805, 804, 163, 675, 164, 166, 167};

}  // namespace

// The browser set here serves every worksheet in the process, because it is kept in one static
// function object. Passing an empty function brings the instrument database browser back, since
// getItem tests the object before it calls it.
void ToleranceOffsetWorksheet::setItemBrowser(std::function<void(QWidget*)> browser) {
    itemBrowser() = std::move(browser);
}

// Moving the focus makes the box being edited lose it, so that its own handler takes the text. The
// flag goes up first so that the handler finds the entry marked as the user's, and the event pass
// lets queued work finish before the command reads the parameter.
void ToleranceOffsetWorksheet::commitOpenEntry() {
    p_.userEdited = true;
    focusFirstControl();
    ui().processEvents();
}

// One nonzero coefficient is enough: 0, 0 and 0.2 enable the menu, while three zeros disable it.
// The state is not bound to the parameter, so it has to be refreshed by a call here after anything
// that replaces these values.
void ToleranceOffsetWorksheet::EnableBiasReferenceMenu() {
    const ParameterRecord& t = p_.copies.templateParameter;
    mnu_BiasReference->setEnabled(t.ReliabilityA != 0 || t.ReliabilityB != 0 ||
                                  t.ReliabilityC != 0);
}

// ---- Get Item, Reliability Model, Bias Reference ----

void ToleranceOffsetWorksheet::mnu_Click(int index) {
    if (index < 1 || index > 3)
        return;
    // The commit comes before the choice below, so the enabled test for the bias reference sees
    // the menu as it stands after the open entry was taken.
    commitOpenEntry();
    if (index == 1)
        getItem();
    else if (index == 2)
        reliabilityModel();
    else if (mnu_BiasReference->isEnabled())
        biasReference();
}

void ToleranceOffsetWorksheet::getItem() {
    // The question comes before the snapshot and before the transfer records are touched, so any
    // answer but Yes leaves the item and its parameter as they are.
    if (p_.mainTable.UseEstimatedValue) {
        const QString text = QStringLiteral(
            "Since you are using SMPC to estimate the subject parameter value, "
            "importing a different unit and parameter may invalidate the "
            "analysis.\n\nIf an item is imported, the recommended practice is to "
            "start a new analysis or to select the MTE, SU or User option on the "
            "Main Screen, as appropriate.\n\nDo you want to continue the import?");
        if (MsgBox(text, MsgButtons::YesNo, MsgIcon::Information, QStringLiteral("Warning!")) !=
            MsgAnswer::Yes)
            return;
    }
    ParameterRecord& t = p_.copies.templateParameter;
    // What a failing refresh puts back.
    itemBefore_ = p_.copies.templateItem;
    // Together with the item above and the area below this forms the snapshot that cmd_Form_Click
    // restores. It has to be taken before the template and transfer calls that follow.
    parameterBefore_ = t;
    areaBefore_ = p_.records.MeasurementArea;
    GetTemplateUnitID(p_.copies);
    // Slot 0 remembers the item last chosen for the subject side and slot 1 the one for the
    // measuring side, so the browser starts from the choice of the side being worked on.
    p_.copies.transferItem.ItemIndex = p_.copies.selectedItemIndex[state_.isSubject() ? 0 : 1];
    GetTemplateParameter(p_.records, p_.copies);
    // Kept apart from the snapshot because leaving the browser with Return restores just this
    // mode, while a failing refresh restores the whole parameter.
    savedBiasDataMode_ = t.BiasDataMode;
    p_.copies.transferItem.BiasDataMode = t.BiasDataMode;
    p_.errorFlag = false;
    p_.callerScreen = p_.currentScreen;
    p_.currentScreen = Screen::ToleranceOffsetWorksheet;
    ui().setHourglass(true);
    // This flag is the gate in cmd_Form_Click: a press of the hidden button passes an item on only
    // while the browser call below is running.
    gettingItem_ = true;
    if (itemBrowser())
        itemBrowser()(this);
    else
        services_.databases.browseInstrumentItems(
            state_.side(), p_.copies.transferItem, p_.copies.transferParameter, this,
            [this](const InstrumentBrowserResult& r) {
                // The callback presses the hidden button itself, so the built-in browser and one
                // set through setItemBrowser can end in the same hand-over code. A result whose
                // row was exported is not handed over.
                if (!r.rowExported)
                    cmd_Form_Click();
            });
    gettingItem_ = false;
    ui().setHourglass(false);
    if (!p_.errorFlag)
        p_.copies.selectedItemIndex[state_.isSubject() ? 0 : 1] = p_.copies.transferItem.ItemIndex;
    ui().processEvents();
    summary_->rememberArea();
    limits_->setRememberedSymmetry(limits_->symmetric());
    p_.currentScreen = Screen::ToleranceOffsetWorksheet;
    ui().processEvents();
}

// What a press means depends on the shared flags, tested in a fixed order: errorFlag first, then
// shellClosing, and last the hand-over of an item. The first two are lowered as they are acted on,
// so the next press is not taken for the same event.
void ToleranceOffsetWorksheet::cmd_Form_Click() {
    if (p_.errorFlag) {
        // The browser was left with Return: it has put the records back.
        p_.errorFlag = false;
        p_.copies.templateParameter.BiasDataMode = savedBiasDataMode_;
        ui().setHourglass(false);
        return;
    }
    if (p_.shellClosing) {
        p_.shellClosing = false;
        mnu_Cancel_Click();
        ui().setHourglass(false);
        return;
    }
    // Only a browser that Get Item opened hands an item over.
    if (!gettingItem_)
        return;
    // The refresh changes the records and controls step by step and can throw halfway. The catch
    // puts item, parameter and area back first and then redraws from them, because the redraw
    // reads those records.
    try {
        refreshFromItem();
    } catch (const std::exception& e) {
        p_.copies.templateItem = itemBefore_;
        p_.copies.templateParameter = parameterBefore_;
        p_.records.MeasurementArea = areaBefore_;
        // The exception jumped over the lines that lower these flags, so they are lowered here.
        // fillingControls is raised again just for the redraw.
        editing_.refreshingItem = editing_.settingSymmetry = false;
        editing_.fillingControls = true;
        summary_->loadUnits();
        showSpecification();
        editing_.fillingControls = false;
        ui().setHourglass(false);
        MsgBox(QStringLiteral("The item could not be taken from the instrument database:\n\n") +
                   QString::fromUtf8(e.what()) +
                   QStringLiteral("\n\nThe worksheet keeps the parameter it had."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Get Item"));
    }
}

// Works in a fixed order: the bias mode, then the item, then area and units, then the controls,
// and the recomputation last, so that each step finds what the earlier ones settled. Exceptions
// are left to cmd_Form_Click, which holds the snapshot.
void ToleranceOffsetWorksheet::refreshFromItem() {
    ParameterRecord& t = p_.copies.templateParameter;
    ParameterRecord& store = p_.records.parameter(state_.side());
    editing_.refreshingItem = true;
    // The mode starts out false, so only a Yes for an item marked as a reference standard turns it
    // on; an unmarked item is never asked about.
    t.BiasDataMode = false;
    if (p_.copies.templateItem.ReferenceStandard &&
        MsgBox(QStringLiteral("Use as reference standard?"), MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("Reference Standard Option")) == MsgAnswer::Yes)
        t.BiasDataMode = true;
    store.BiasDataMode = t.BiasDataMode;
    // Choosing the item that is already loaded does not clear the summary. For another item the
    // event pass runs while settingSymmetry is still up, so that events raised by the clearing are
    // handled under that flag.
    if (p_.copies.transferItem.ItemIndex != loadedItemIndex_) {
        loadedItemIndex_ = p_.copies.transferItem.ItemIndex;
        editing_.settingSymmetry = true;
        summary_->clearForNewItem();
        ui().processEvents();
        editing_.settingSymmetry = false;
    }
    PutTemplateUnitID(p_.copies);
    // Area and units are taken over only when the parameter differs from the last one loaded.
    // Importing the same parameter again leaves this step out, and with it any units chosen since
    // then.
    if (p_.copies.transferParameter.ParameterIndex != loadedParameterIndex_) {
        p_.records.MeasurementArea = p_.copies.transferParameter.MeasurementArea;
        t.NominalUnits = p_.copies.transferParameter.NominalUnits;
        t.OffsetUnits = p_.copies.transferParameter.OffsetUnits;
        loadedParameterIndex_ = p_.copies.transferParameter.ParameterIndex;
    }
    // Option 1 shows the limits in tolerance units and 0 in nominal units, so a reference standard
    // opens in tolerance units and any other item in nominal ones.
    t.DisplayUnitOption = t.BiasDataMode ? 1 : 0;
    if (!state_.isSubject() && p_.databaseParameterFound[0])
        p_.subjectParameterUndefined = false;
    editing_.fillingControls = true;
    summary_->loadUnits();
    editing_.refreshingItem = false;
    showSpecification();
    summary_->fillItemGrid();
    summary_->fillParameterGrid();
    EnableBiasReferenceMenu();
    ShowProcedureText();
    RememberAcceptedPercentages(state_, t);
    recomputeFromEntry_ = true;
    // Raised for the recomputation alone and lowered right after it. errorFlag is cleared in
    // between so that an earlier failure is not mistaken for one of this run.
    p_.worksheetChanged = true;
    p_.errorFlag = false;
    RecomputeBiasUncertainty();
    p_.worksheetChanged = false;
    editing_.fillingControls = false;
    ui().setHourglass(false);
    editing_.settingSymmetry = false;
    recomputeFromEntry_ = true;
    ShowBiasWorksheetTitle(state_, p_.copies.templateParameter);
}

void ToleranceOffsetWorksheet::reliabilityModel() {
    p_.callerScreen = p_.currentScreen;
    const bool subject = state_.isSubject();
    // The current screen names the dialog's side while it is open and returns to the worksheet at
    // the end. For the subject this gives SUParameterOffset, with the subject flag true and the
    // measuring flag false; the two flags are always set as opposites.
    p_.currentScreen = subject ? Screen::SUParameterOffset : Screen::MTEParameterOffset;
    p_.reliabilityModelForSubject = subject;
    p_.reliabilityModelForMeasuring = !subject;
    enableSpecOptions(false);
    // Nothing here reads the kept model but the working parameter, which the
    // worksheet itself keeps; the menus follow it below after OK and Cancel alike.
    services_.bias.editReliabilityModel(subject, this);
    enableSpecOptions(true);
    EnableBiasReferenceMenu();
    p_.currentScreen = Screen::ToleranceOffsetWorksheet;
}

void ToleranceOffsetWorksheet::biasReference() {
    ParameterRecord& t = p_.copies.templateParameter;
    const ParameterRecord& store = p_.records.parameter(state_.side());
    p_.errorFlag = false;
    ui().processEvents();
    enableSpecOptions(false);
    // The result comes back through the stored record of the side, not through the working
    // parameter, so the values are copied across below. When the dialog was not kept, nothing is
    // copied.
    const bool kept = services_.bias.editBiasReference(
        state_.isSubject() ? ParameterSide::Subject : ParameterSide::Measuring, this);
    enableSpecOptions(true);
    if (!kept) {
        p_.errorFlag = false;
        return;
    }
    // The dialog stores its probability with the parameter.
    state_.workReliabilityPoint = store.ReliabilityPoint;
    t.PctInTolerance = store.PctInTolerance;
    if (!store.PctInToleranceFormat.isEmpty())
        t.PctInToleranceFormat = store.PctInToleranceFormat;
    state_.biasOutdated = p_.toleranceDataChanged = true;
    t.PctInTailEntered = true;
    // The percentage goes out to the box and is read back, so the working value equals what is
    // displayed: with a two-decimal format 95.4499 is shown as 95.45, and 95.45 is what the
    // parameter then holds.
    txt_PctInTol->setText(formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
    t.PctInTolerance = TextNumber(txt_PctInTol->text());
    limits_->showTailPercentages();
    // The handler of the percentage box is called directly, with the entry marked as the user's,
    // so that the dialog's value takes the same path as a typed one.
    p_.userEdited = true;
    pctInToleranceLostFocus();
    // Set a second time so that the stored probability is the one that stands, whatever the
    // handler just did to it.
    state_.workReliabilityPoint = store.ReliabilityPoint;
}

// ---- Edit ----

void ToleranceOffsetWorksheet::mnu_Edit_Dropdown_Click() {
    QWidget* focus = QApplication::focusWidget();
    EditMenuState s;
    if (qobject_cast<QComboBox*>(focus)) {
        // The area and units lists: their text can be copied, never deleted.
        const QMimeData* m = QApplication::clipboard()->mimeData();
        s.cut = s.copy = true;
        // The clipboard can return no data object at all, hence the null test before asking for
        // text.
        s.paste = m && m->hasText();
    } else {
        s = editMenuStateFor(focus);
    }
    mnu_Undo->setEnabled(s.undo);
    mnu_Edit[1]->setEnabled(s.cut);
    mnu_Edit[2]->setEnabled(s.copy);
    mnu_Edit[3]->setEnabled(s.paste);
    mnu_Edit[4]->setEnabled(s.del);
    mnu_Edit[6]->setEnabled(true);
}

void ToleranceOffsetWorksheet::mnu_Undo_Click(int index) {
    if (index != 0)
        return;
    p_.userEdited = true;
    undoLastEdit(QApplication::focusWidget());
    ui().processEvents();
}

void ToleranceOffsetWorksheet::mnu_Edit_Click(int index) {
    // Queued events can move the focus, so they are worked off before the focused widget is looked
    // up.
    ui().processEvents();
    QWidget* focus = QApplication::focusWidget();
    switch (index) {
        case 1:
        case 2:
        case 3:
            // Cut and Paste change the entry; Copy leaves it as it is.
            if (index != 2)
                p_.userEdited = true;
            // Menu entries 1 to 3 map to commands 0 to 2, so Paste, entry 3, is sent as 2.
            EditMenuCommand(focus, index - 1);
            break;
        case 4:
            p_.userEdited = true;
            // The item grid gets the first chance, and the general delete runs only when the grid
            // reports that it did not handle the key widget.
            if (!summary_->deleteInItemGrid(focus))
                EditDelete(focus);
            break;
        case 6:
            updateUnits();
            break;
        default:
            break;
    }
}

// Edits the units database and applies the chosen area and units. All changes to the records
// happen inside the try block, so a failure can return to the values saved before it.
void ToleranceOffsetWorksheet::updateUnits() {
    ParameterRecord& t = p_.copies.templateParameter;
    ui().setHourglass(true);
    const QString a = p_.records.MeasurementArea;
    const QString n = t.NominalUnits;
    QString tol = t.OffsetUnits;
    // The unit loading below marks a failure here.
    p_.errorFlag = false;
    enableSpecOptions(false);
    const std::optional<UnitsSelection> chosen = services_.databases.editUnitsDatabase(a, n, this);
    enableSpecOptions(true);
    if (!chosen) {
        ui().setHourglass(false);
        return;
    }
    const ParameterRecord before = t;
    try {
        editing_.fillingControls = true;
        // An empty area means that the dialog was closed without a choice of units, although the
        // database itself may have been edited.
        if (chosen->area.isEmpty()) {
            // Only the area list follows the changed database.
            summary_->refillAreaList();
            p_.errorFlag = false;
            editing_.fillingControls = false;
            ui().setHourglass(false);
            return;
        }
        p_.records.MeasurementArea = chosen->area;
        // New nominal units take the tolerance units with them.
        if (chosen->units != t.NominalUnits)
            tol = chosen->units;
        t.NominalUnits = chosen->units;
        // With nominal mm and tolerance um, choosing mm again keeps um, while choosing in sets
        // both to in, because tolerance units of the old nominal unit need not fit the new one.
        t.OffsetUnits = tol;
        summary_->clearUnitLists();
        summary_->loadUnits();
        // Unit loading reports trouble through the flag. Turning it into an exception sends it
        // down the same restoring path as anything thrown by the calls around it.
        if (p_.errorFlag)
            throw std::runtime_error("The units database has no units for this area.");
        summary_->reshowDataUnits();
        summary_->fillParameterGrid();
        // Lowered before the tolerance units are applied, so that this last call does not run as a
        // mere filling of controls. It is still inside the try block, so its failure is rolled
        // back too.
        editing_.fillingControls = false;
        display_->applyToleranceUnits();
    } catch (const std::exception& e) {
        t = before;
        t.NominalUnits = n;
        t.OffsetUnits = before.OffsetUnits;
        p_.records.MeasurementArea = a;
        editing_.fillingControls = true;
        summary_->loadUnits();
        summary_->fillParameterGrid();
        editing_.fillingControls = false;
        ui().setHourglass(false);
        MsgBox(QStringLiteral("The units could not be updated:\n\n") + QString::fromUtf8(e.what()) +
                   QStringLiteral("\n\nThe worksheet keeps the units it had."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Update Units"));
        return;
    }
    editing_.fillingControls = false;
    ui().setHourglass(false);
}

// ---- Run, Notes, Help ----

void ToleranceOffsetWorksheet::mnu_Run_Click(int index) {
    ui().processEvents();
    commitOpenEntry();
    if (index == 6) {
        // The options window is opened as if called from the notes screen, so the real caller is
        // saved here and put back once it returns.
        const QString caller = p_.callerScreen;
        p_.callerScreen = Screen::Notes;
        p_.optionsTabIndex = 1;
        enableSpecOptions(false);
        services_.navigation.showOptions(Screen::Notes, 1);
        enableSpecOptions(true);
        p_.callerScreen = caller;
        return;
    }
    if (index < 0 || index > 2)
        return;
    if (index == 0)
        enableSpecOptions(false);
    services_.navigation.runMenuCommand(index);
    // Only command 0 locks the options above, but unlocking after every command does no harm, as
    // enabling an enabled button changes nothing.
    enableSpecOptions(true);
}

void ToleranceOffsetWorksheet::mnu_Notes_Click() {
    enableSpecOptions(false);
    services_.tools.editParameterNotes(state_.side(), this);
    enableSpecOptions(true);
    // Read after the dialog has returned, so the starred caption follows the notes as they now
    // are, for the side being edited.
    const QString notes = state_.isSubject() ? p_.subjectNotes : p_.measuringNotes;
    mnu_Notes->setText(IsRichTextNotEmpty(notes) ? QStringLiteral("* &Notes *")
                                                 : QStringLiteral("&Notes"));
}

void ToleranceOffsetWorksheet::mnu_Help_Click() {
    DeleteHelpIndexFiles();
    ShowHelpTopic(157, QStringLiteral("Parameter Bias Uncertainty Worksheet"));
}

void ToleranceOffsetWorksheet::btn_Info_Click(int index) {
    if (editing_.committing || index < 0 || index > 10)
        return;
    DeleteHelpIndexFiles();
    ShowHelpTopic(kInfoTopics[index]);
}

// Gives 803 for button 3, and 0 for an index outside the table, such as 11, so callers can ask
// without checking the range.
int ToleranceOffsetWorksheet::infoTopic(int index) {
    return index >= 0 && index <= 10 ? kInfoTopics[index] : 0;
}

// ---- Ordane, Estimate, Clear ----

void ToleranceOffsetWorksheet::cmd_SpecCombo_Click() {
    if (editing_.committing)
        return;
    ParameterRecord& t = p_.copies.templateParameter;
    const QString kind = state_.isSubject() ? QStringLiteral("SU") : QStringLiteral("MTE");
    // The side's Ordane data is loaded before the dialog and stored only after it was accepted.
    // The same kind text has to go to both calls, or one side's data would land in the other.
    LoadOrdaneWorksheet(p_.records, p_.ordane, kind);
    // Copies, not references: the dialog may change the units, and the summary needs the old ones
    // to compare with afterwards.
    const QString a = p_.records.MeasurementArea, n = t.NominalUnits, tol = t.OffsetUnits;
    t.SymmetricSpecs = limits_->symmetric();
    enableSpecOptions(false);
    const bool ok = services_.bias.showOrdaneWorksheet(
        state_.isSubject() ? ParameterSide::Subject : ParameterSide::Measuring, this);
    enableSpecOptions(true);
    if (!ok) {
        p_.errorFlag = false;
        return;
    }
    editing_.fillingControls = true;
    limits_->setSymmetryChecked(t.SymmetricSpecs);
    summary_->showUnitsChangedFrom(a, n, tol);
    summary_->fillItemGrid();
    summary_->fillParameterGrid();
    StoreOrdaneWorksheet(p_.records, p_.ordane, kind);
    // A factor of 0 would turn both limits into 0 when they are shown in tolerance units.
    if (t.ToleranceUnitFactor == 0)
        t.ToleranceUnitFactor = 1;
    const bool tolerance = t.DisplayUnitOption == 1;
    int d = p_.ordane.digits;
    // Lower offsets carry their sign. With nominal 10, offsets 0.5 and -0.5 and a factor of 1000,
    // tolerance units give 500 and 500, the tolerance display gives 0.5 and 0.5, and the plain
    // display gives the limits 10.5 and 9.5.
    double u = 0, l = 0;
    QString units;
    if (tolerance) {
        // Larger units need fewer decimals: 4 digits with an offset of 3 leave 1, and 2 digits
        // with the same offset would give -1, which is held at 0.
        d = std::max(p_.ordane.digits - static_cast<int>(t.UnitDigitOffset), 0);
        u = t.UpperToleranceOffset * t.ToleranceUnitFactor;
        l = -t.LowerToleranceOffset * t.ToleranceUnitFactor;
        units = t.OffsetUnits;
    } else if (t.TolDisplay) {
        u = t.UpperToleranceOffset;
        l = -t.LowerToleranceOffset;
        units = t.NominalUnits;
    } else {
        u = t.NominalValue + t.UpperToleranceOffset;
        l = t.NominalValue + t.LowerToleranceOffset;
        units = t.NominalUnits;
    }
    const QString format = DecimalFormat(d);
    auto text = [&](double v) { return formatNumber(v, format) + QLatin1Char(' ') + units; };
    // Held down while the boxes are written and until their queued events are done, so that
    // recomputation does not start from half-filled limits.
    p_.recomputeNeeded = false;
    if (t.ToleranceCategory == QLatin1String("Two-Sided")) {
        t.TwoSided = true;
        t.SingleSidedUpper = t.SingleSidedLower = false;
        limits_->setText(LimitBox::UpperLimit, text(u));
        limits_->setText(LimitBox::LowerLimit, text(l));
        // The stored limits are absolute values in nominal units, whichever of the three displays
        // was used for the boxes.
        t.UpperLimit = t.NominalValue + t.UpperToleranceOffset;
        t.LowerLimit = t.NominalValue + t.LowerToleranceOffset;
        limits_->checkSidedness(0);
    } else if (t.ToleranceCategory == QLatin1String("SingleSidedUpper")) {
        t.TwoSided = t.SingleSidedLower = false;
        t.SingleSidedUpper = true;
        limits_->setText(LimitBox::UpperLimit, text(u));
        t.UpperLimit = t.NominalValue + t.UpperToleranceOffset;
        limits_->checkSidedness(1);
    } else if (t.ToleranceCategory == QLatin1String("SingleSidedLower")) {
        t.TwoSided = t.SingleSidedUpper = false;
        t.SingleSidedLower = true;
        // The single limit box of single-sided limits.
        limits_->setText(LimitBox::UpperLimit, text(l));
        t.LowerLimit = t.NominalValue + t.LowerToleranceOffset;
        limits_->checkSidedness(2);
    }
    ui().processEvents();
    p_.recomputeNeeded = true;
    editing_.fillingControls = false;
    // With the limits in place, the percentage handler is run as for a user's entry; the mark is
    // taken down again afterwards so that later events do not count as typing.
    p_.userEdited = true;
    pctInToleranceLostFocus();
    p_.userEdited = false;
    summary_->focusControl(3);
}

void ToleranceOffsetWorksheet::CmdSampleSize_Click() {
    standard_->CmdSampleSize_Click();
}
