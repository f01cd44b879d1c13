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
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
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

std::function<void(QWidget*)>& itemBrowser() {
    static std::function<void(QWidget*)> browser;
    return browser;
}

// The help topics of the info buttons 0 to 10.
constexpr int kInfoTopics[] = {160, 161, 161, 803, 805, 804, 163, 675, 164, 166, 167};

}  // namespace

void ToleranceOffsetWorksheet::setItemBrowser(std::function<void(QWidget*)> browser) {
    itemBrowser() = std::move(browser);
}

void ToleranceOffsetWorksheet::commitOpenEntry() {
    session_.UserEdited = true;
    focusFirstControl();
    ui().processEvents();
}

void ToleranceOffsetWorksheet::EnableBiasReferenceMenu() {
    const ParameterRecord& t = session_.TemplateParameter;
    mnu_BiasReference->setEnabled(t.ReliabilityA != 0 || t.ReliabilityB != 0 ||
                                  t.ReliabilityC != 0);
}

// ---- Get Item, Reliability Model, Bias Reference ----

void ToleranceOffsetWorksheet::mnu_Click(int index) {
    if (index < 1 || index > 3)
        return;
    commitOpenEntry();
    if (index == 1)
        getItem();
    else if (index == 2)
        reliabilityModel();
    else if (mnu_BiasReference->isEnabled())
        biasReference();
}

void ToleranceOffsetWorksheet::getItem() {
    if (analysis_.mainTable.UseEstimatedValue) {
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
    ParameterRecord& t = session_.TemplateParameter;
    // What a failing refresh puts back.
    itemBefore_ = session_.TemplateItem;
    parameterBefore_ = t;
    areaBefore_ = analysis_.records.MeasurementArea;
    GetTemplateUnitID(session_);
    session_.TransferItem.ItemIndex = session_.SelectedItemIndex[state_.isSubject() ? 0 : 1];
    GetTemplateParameter(analysis_, session_);
    savedBiasDataMode_ = t.BiasDataMode;
    session_.TransferItem.BiasDataMode = t.BiasDataMode;
    session_.ErrorFlag = false;
    session_.CallerScreen = session_.CurrentScreen;
    session_.CurrentScreen = Screen::ToleranceOffsetWorksheet;
    ui().setHourglass(true);
    gettingItem_ = true;
    if (itemBrowser())
        itemBrowser()(this);
    else
        host_->browseInstrumentItems(this, [this](const InstrumentBrowserResult& r) {
            if (!r.rowExported)
                cmd_Form_Click();
        });
    gettingItem_ = false;
    ui().setHourglass(false);
    if (!session_.ErrorFlag)
        session_.SelectedItemIndex[state_.isSubject() ? 0 : 1] = session_.TransferItem.ItemIndex;
    ui().processEvents();
    summary_->rememberArea();
    limits_->setRememberedSymmetry(limits_->symmetric());
    session_.CurrentScreen = Screen::ToleranceOffsetWorksheet;
    ui().processEvents();
}

void ToleranceOffsetWorksheet::cmd_Form_Click() {
    if (session_.ErrorFlag) {
        // The browser was left with Return: it has put the records back.
        session_.ErrorFlag = false;
        session_.TemplateParameter.BiasDataMode = savedBiasDataMode_;
        ui().setHourglass(false);
        return;
    }
    if (session_.ShellClosing) {
        session_.ShellClosing = false;
        mnu_Cancel_Click();
        ui().setHourglass(false);
        return;
    }
    // Only a browser that Get Item opened hands an item over.
    if (!gettingItem_)
        return;
    try {
        refreshFromItem();
    } catch (const std::exception& e) {
        session_.TemplateItem = itemBefore_;
        session_.TemplateParameter = parameterBefore_;
        analysis_.records.MeasurementArea = areaBefore_;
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

void ToleranceOffsetWorksheet::refreshFromItem() {
    ParameterRecord& t = session_.TemplateParameter;
    ParameterRecord& store =
        state_.isSubject() ? analysis_.records.SUParameter : analysis_.records.MTEParameter;
    editing_.refreshingItem = true;
    t.BiasDataMode = false;
    if (session_.TemplateItem.ReferenceStandard &&
        MsgBox(QStringLiteral("Use as reference standard?"), MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("Reference Standard Option")) == MsgAnswer::Yes)
        t.BiasDataMode = true;
    store.BiasDataMode = t.BiasDataMode;
    if (session_.TransferItem.ItemIndex != loadedItemIndex_) {
        loadedItemIndex_ = session_.TransferItem.ItemIndex;
        editing_.settingSymmetry = true;
        summary_->clearForNewItem();
        ui().processEvents();
        editing_.settingSymmetry = false;
    }
    PutTemplateUnitID(session_);
    if (session_.TransferParameter.ParameterIndex != loadedParameterIndex_) {
        analysis_.records.MeasurementArea = session_.TransferParameter.MeasurementArea;
        t.NominalUnits = session_.TransferParameter.NominalUnits;
        t.OffsetUnits = session_.TransferParameter.OffsetUnits;
        loadedParameterIndex_ = session_.TransferParameter.ParameterIndex;
    }
    t.DisplayUnitOption = t.BiasDataMode ? 1 : 0;
    if (!state_.isSubject() && session_.DatabaseParameterFound[0])
        session_.SUParameterUndefined = false;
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
    session_.ToleranceWorksheetChanged = true;
    session_.ErrorFlag = false;
    RecomputeBiasUncertainty();
    session_.ToleranceWorksheetChanged = false;
    editing_.fillingControls = false;
    ui().setHourglass(false);
    editing_.settingSymmetry = false;
    recomputeFromEntry_ = true;
    ShowBiasWorksheetTitle(state_, session_.TemplateParameter);
}

void ToleranceOffsetWorksheet::reliabilityModel() {
    session_.CallerScreen = session_.CurrentScreen;
    const bool subject = state_.isSubject();
    session_.CurrentScreen = subject ? Screen::SUParameterOffset : Screen::MTEParameterOffset;
    session_.ReliabilityModelForSubject = subject;
    session_.ReliabilityModelForMeasuring = !subject;
    enableSpecOptions(false);
    // Nothing here reads the kept model but the working parameter, which the
    // worksheet itself keeps; the menus follow it below after OK and Cancel alike.
    host_->editReliabilityModel(subject, this);
    enableSpecOptions(true);
    EnableBiasReferenceMenu();
    session_.CurrentScreen = Screen::ToleranceOffsetWorksheet;
}

void ToleranceOffsetWorksheet::biasReference() {
    ParameterRecord& t = session_.TemplateParameter;
    const ParameterRecord& store =
        state_.isSubject() ? analysis_.records.SUParameter : analysis_.records.MTEParameter;
    session_.ErrorFlag = false;
    ui().processEvents();
    enableSpecOptions(false);
    host_->editBiasReference(this);
    enableSpecOptions(true);
    if (session_.ErrorFlag) {
        session_.ErrorFlag = false;
        return;
    }
    // The dialog stores its probability with the parameter.
    state_.workReliabilityPoint = store.ReliabilityPoint;
    t.PctInTolerance = store.PctInTolerance;
    if (!store.PctInToleranceFormat.isEmpty())
        t.PctInToleranceFormat = store.PctInToleranceFormat;
    state_.biasOutdated = session_.ToleranceDataChanged = true;
    t.PctInTailEntered = true;
    txt_PctInTol->setText(formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
    t.PctInTolerance = TextNumber(txt_PctInTol->text());
    limits_->showTailPercentages();
    session_.UserEdited = true;
    pctInToleranceLostFocus();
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
    session_.UserEdited = true;
    undoLastEdit(QApplication::focusWidget());
    ui().processEvents();
}

void ToleranceOffsetWorksheet::mnu_Edit_Click(int index) {
    ui().processEvents();
    QWidget* focus = QApplication::focusWidget();
    switch (index) {
        case 1:
        case 2:
        case 3:
            // Cut and Paste change the entry; Copy leaves it as it is.
            if (index != 2)
                session_.UserEdited = true;
            EditMenuCommand(focus, index - 1);
            break;
        case 4:
            session_.UserEdited = true;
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

void ToleranceOffsetWorksheet::updateUnits() {
    ParameterRecord& t = session_.TemplateParameter;
    ui().setHourglass(true);
    const QString a = analysis_.records.MeasurementArea;
    const QString n = t.NominalUnits;
    QString tol = t.OffsetUnits;
    session_.ErrorFlag = false;
    session_.UnitsEditorArea = a;
    session_.UnitsEditorUnits = n;
    enableSpecOptions(false);
    host_->editUnitsDatabase(this);
    enableSpecOptions(true);
    if (session_.ErrorFlag) {
        ui().setHourglass(false);
        return;
    }
    const ParameterRecord before = t;
    try {
        editing_.fillingControls = true;
        if (session_.UnitsEditorArea.isEmpty()) {
            // Only the area list follows the changed database.
            summary_->refillAreaList();
            session_.ErrorFlag = false;
            editing_.fillingControls = false;
            ui().setHourglass(false);
            return;
        }
        analysis_.records.MeasurementArea = session_.UnitsEditorArea;
        // New nominal units take the tolerance units with them.
        if (session_.UnitsEditorUnits != t.NominalUnits)
            tol = session_.UnitsEditorUnits;
        t.NominalUnits = session_.UnitsEditorUnits;
        t.OffsetUnits = tol;
        summary_->clearUnitLists();
        summary_->loadUnits();
        if (session_.ErrorFlag)
            throw std::runtime_error("The units database has no units for this area.");
        summary_->reshowDataUnits();
        summary_->fillParameterGrid();
        editing_.fillingControls = false;
        display_->applyToleranceUnits();
    } catch (const std::exception& e) {
        t = before;
        t.NominalUnits = n;
        t.OffsetUnits = before.OffsetUnits;
        analysis_.records.MeasurementArea = a;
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
        const QString caller = session_.CallerScreen;
        session_.CallerScreen = Screen::Notes;
        session_.OptionsTabIndex = 1;
        enableSpecOptions(false);
        showOptionsTab(session_, settings_, 1);
        enableSpecOptions(true);
        session_.CallerScreen = caller;
        return;
    }
    if (index < 0 || index > 2)
        return;
    if (index == 0)
        enableSpecOptions(false);
    host_->runMenuCommand(index);
    enableSpecOptions(true);
}

void ToleranceOffsetWorksheet::mnu_Notes_Click() {
    enableSpecOptions(false);
    host_->editNotes(QStringLiteral("ToleranceWorksheet"), this);
    enableSpecOptions(true);
    const QString notes =
        state_.isSubject() ? analysis_.notes.SUToleranceNotes : analysis_.notes.MTEToleranceNotes;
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

int ToleranceOffsetWorksheet::infoTopic(int index) {
    return index >= 0 && index <= 10 ? kInfoTopics[index] : 0;
}

// ---- Ordane, Estimate, Clear ----

void ToleranceOffsetWorksheet::cmd_SpecCombo_Click() {
    if (editing_.committing)
        return;
    ParameterRecord& t = session_.TemplateParameter;
    const QString kind = state_.isSubject() ? QStringLiteral("SU") : QStringLiteral("MTE");
    LoadOrdaneWorksheet(analysis_, session_, kind);
    const QString a = analysis_.records.MeasurementArea, n = t.NominalUnits, tol = t.OffsetUnits;
    t.SymmetricSpecs = limits_->symmetric();
    session_.ErrorFlag = false;
    enableSpecOptions(false);
    host_->showOrdaneWorksheet(this);
    enableSpecOptions(true);
    if (session_.ErrorFlag) {
        session_.ErrorFlag = false;
        return;
    }
    editing_.fillingControls = true;
    limits_->setSymmetryChecked(t.SymmetricSpecs);
    summary_->showUnitsChangedFrom(a, n, tol);
    summary_->fillItemGrid();
    summary_->fillParameterGrid();
    StoreOrdaneWorksheet(analysis_, session_, kind);
    if (t.ToleranceUnitFactor == 0)
        t.ToleranceUnitFactor = 1;
    const bool tolerance = t.DisplayUnitOption == 1;
    int d = session_.LimitDisplayDigits;
    double u = 0, l = 0;
    QString units;
    if (tolerance) {
        d = std::max(session_.LimitDisplayDigits - static_cast<int>(t.UnitDigitOffset), 0);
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
    session_.ToleranceRecomputeNeeded = false;
    if (t.ToleranceCategory == QLatin1String("Two-Sided")) {
        t.TwoSided = true;
        t.SingleSidedUpper = t.SingleSidedLower = false;
        limits_->setText(LimitBox::UpperLimit, text(u));
        limits_->setText(LimitBox::LowerLimit, text(l));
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
    session_.ToleranceRecomputeNeeded = true;
    editing_.fillingControls = false;
    session_.UserEdited = true;
    pctInToleranceLostFocus();
    session_.UserEdited = false;
    summary_->focusControl(3);
}

void ToleranceOffsetWorksheet::CmdSampleSize_Click() {
    standard_->CmdSampleSize_Click();
}
