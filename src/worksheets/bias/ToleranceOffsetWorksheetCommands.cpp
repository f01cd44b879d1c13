// The menus and command buttons of the bias worksheet: Get Item through the
// instrument database, the reliability model, the bias reference, the units
// editor, the edit commands, the Run menu, notes and help, the Ordane,
// Estimate and Clear buttons, and the hidden button other windows press.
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
#include "core/TemplateBiasData.h"
#include "core/TemplateDisplay.h"
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/UnitsRevision.h"
#include "data/ui/UnitsSelection.h"
#include "document/NotesText.h"
#include "model/OrdaneSets.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/State.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "platform/ui/SpreadGrid.h"
#include "tools/NotesEditor.h"
#include "tools/OrdaneWorksheet.h"
#include "tools/RunCommands.h"
#include "tools/SampleSizeCalculator.h"
#include "ui/BiasCalcOption.h"
#include "ui/EditCommands.h"
#include "ui/EditMenuState.h"
#include "ui/EntryHelpers.h"
#include "ui/ExitProgram.h"
#include "ui/HelpTopics.h"
#include "worksheets/bias/BiasEntryRules.h"
#include "worksheets/bias/ToleranceOffsetWorksheet.h"
#include "worksheets/reliability/ReliabilityModelOpening.h"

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
    UserEdited = true;
    focusFirstControl();
    ui().processEvents();
}

void ToleranceOffsetWorksheet::EnableBiasReferenceMenu() {
    const ParameterRecord& t = TemplateParameter;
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
    if (UseEstimatedValue) {
        const QString text =
            QStringLiteral("Since you are using SMPC to estimate the subject parameter value, "
                           "importing a different unit and parameter may invalidate the "
                           "analysis.\n\nIf an item is imported, the recommended practice is to "
                           "start a new analysis or to select the MTE, SU or User option on the "
                           "Main Screen, as appropriate.\n\nDo you want to continue the import?");
        if (MsgBox(text, MsgButtons::YesNo, MsgIcon::Information, QStringLiteral("Warning!")) !=
            MsgAnswer::Yes)
            return;
    }
    ParameterRecord& t = TemplateParameter;
    // What a failing refresh puts back.
    itemBefore_ = TemplateItem;
    parameterBefore_ = t;
    areaBefore_ = MeasurementArea;
    GetTemplateUnitID(gSession);
    TransferItem.ItemIndex = SelectedItemIndex[state_.isSubject() ? 0 : 1];
    GetTemplateParameter(gAnalysis, gSession);
    savedBiasDataMode_ = t.BiasDataMode;
    TransferItem.BiasDataMode = t.BiasDataMode;
    ErrorFlag = false;
    CallerScreen = CurrentScreen;
    CurrentScreen = Screen::ToleranceOffsetWorksheet;
    ui().setHourglass(true);
    gettingItem_ = true;
    if (itemBrowser())
        itemBrowser()(this);
    else
        ShowInstrumentDataBase(gAnalysis, gSession, gSettings, this,
                               [this](const InstrumentBrowserResult& r) {
                                   if (!r.rowExported)
                                       cmd_Form_Click();
                               });
    gettingItem_ = false;
    ui().setHourglass(false);
    if (!ErrorFlag)
        SelectedItemIndex[state_.isSubject() ? 0 : 1] = TransferItem.ItemIndex;
    ui().processEvents();
    measAreaIndex_ = cbo_MeasArea->currentIndex();
    rememberedSymmetry_ = chk_Symmetry->isChecked();
    CurrentScreen = Screen::ToleranceOffsetWorksheet;
    ui().processEvents();
}

void ToleranceOffsetWorksheet::cmd_Form_Click() {
    if (ErrorFlag) {
        // The browser was left with Return: it has put the records back.
        ErrorFlag = false;
        TemplateParameter.BiasDataMode = savedBiasDataMode_;
        ui().setHourglass(false);
        return;
    }
    if (ShellClosing) {
        ShellClosing = false;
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
        TemplateItem = itemBefore_;
        TemplateParameter = parameterBefore_;
        MeasurementArea = areaBefore_;
        refreshingItem_ = settingSymmetry_ = false;
        fillingControls_ = true;
        loadUnits();
        showSpecification();
        fillingControls_ = false;
        ui().setHourglass(false);
        MsgBox(QStringLiteral("The item could not be taken from the instrument database:\n\n") +
                   QString::fromUtf8(e.what()) +
                   QStringLiteral("\n\nThe worksheet keeps the parameter it had."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Get Item"));
    }
}

void ToleranceOffsetWorksheet::refreshFromItem() {
    ParameterRecord& t = TemplateParameter;
    ParameterRecord& store = state_.isSubject() ? SUParameter : MTEParameter;
    refreshingItem_ = true;
    t.BiasDataMode = false;
    if (TemplateItem.ReferenceStandard &&
        MsgBox(QStringLiteral("Use as reference standard?"), MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("Reference Standard Option")) == MsgAnswer::Yes)
        t.BiasDataMode = true;
    store.BiasDataMode = t.BiasDataMode;
    if (TransferItem.ItemIndex != loadedItemIndex_) {
        loadedItemIndex_ = TransferItem.ItemIndex;
        settingSymmetry_ = true;
        if (cbo_MeasArea->count() > 0)
            cbo_MeasArea->setCurrentIndex(-1);
        measAreaIndex_ = -1;
        cbo_NominalUnits->clear();
        cbo_ToleranceUnits->clear();
        for (int r = 1; r <= ss_para->MaxRows(); ++r)
            setParaCell(r, QString());
        ui().processEvents();
        settingSymmetry_ = false;
    }
    PutTemplateUnitID(gSession);
    if (TransferParameter.ParameterIndex != loadedParameterIndex_) {
        MeasurementArea = TransferParameter.MeasurementArea;
        t.NominalUnits = TransferParameter.NominalUnits;
        t.OffsetUnits = TransferParameter.OffsetUnits;
        loadedParameterIndex_ = TransferParameter.ParameterIndex;
    }
    t.DisplayUnitOption = t.BiasDataMode ? 1 : 0;
    if (!state_.isSubject() && DatabaseParameterFound[0])
        SUParameterUndefined = false;
    fillingControls_ = true;
    loadUnits();
    refreshingItem_ = false;
    showSpecification();
    fillItemGrid();
    fillParameterGrid();
    EnableBiasReferenceMenu();
    ShowProcedureText();
    RememberAcceptedPercentages(state_, t);
    recomputeFromEntry_ = true;
    ToleranceWorksheetChanged = true;
    ErrorFlag = false;
    RecomputeBiasUncertainty();
    ToleranceWorksheetChanged = false;
    fillingControls_ = false;
    ui().setHourglass(false);
    settingSymmetry_ = false;
    recomputeFromEntry_ = true;
    setWorksheetTitle();
}

void ToleranceOffsetWorksheet::reliabilityModel() {
    CallerScreen = CurrentScreen;
    const bool subject = state_.isSubject();
    CurrentScreen = subject ? Screen::SUParameterOffset : Screen::MTEParameterOffset;
    ReliabilityModelForSubject = subject;
    ReliabilityModelForMeasuring = !subject;
    enableSpecOptions(false);
    // Nothing here reads the kept model but the working parameter, which the
    // worksheet itself keeps; the menus follow it below after OK and Cancel alike.
    ShowReliabilityModelWorksheet(ProcessGroups(), this, subject, {});
    enableSpecOptions(true);
    EnableBiasReferenceMenu();
    CurrentScreen = Screen::ToleranceOffsetWorksheet;
}

void ToleranceOffsetWorksheet::biasReference() {
    ParameterRecord& t = TemplateParameter;
    const ParameterRecord& store = state_.isSubject() ? SUParameter : MTEParameter;
    ErrorFlag = false;
    ui().processEvents();
    enableSpecOptions(false);
    {
        BiasCalcOption dialog(this);
        dialog.exec();
    }
    enableSpecOptions(true);
    if (ErrorFlag) {
        ErrorFlag = false;
        return;
    }
    state_.workReliabilityPoint = store.ReliabilityPoint;
    if (!store.PctInToleranceFormat.isEmpty())
        t.PctInToleranceFormat = store.PctInToleranceFormat;
    state_.biasOutdated = ToleranceDataChanged = true;
    t.PctInTailEntered = true;
    txt_PctInTol->setText(formatNumber(t.PctInTolerance, t.PctInToleranceFormat));
    t.PctInTolerance = TextNumber(txt_PctInTol->text());
    showTailPercentages();
    UserEdited = true;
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
    UserEdited = true;
    undoLastEdit(QApplication::focusWidget());
    ui().processEvents();
}

void ToleranceOffsetWorksheet::mnu_Edit_Click(int index) {
    ui().processEvents();
    QWidget* focus = QApplication::focusWidget();
    switch (index) {
        case 1:
            UserEdited = true;
            EditCut(focus);
            break;
        case 2:
            EditCopy(focus);
            break;
        case 3:
            UserEdited = true;
            EditPaste(focus);
            break;
        case 4:
            UserEdited = true;
            if (focus == ss_Item || (focus && focus->parentWidget() == ss_Item->viewport()))
                SpreadsheetEdit(ss_Item, QStringLiteral("Delete"));
            else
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
    ParameterRecord& t = TemplateParameter;
    ui().setHourglass(true);
    const QString a = MeasurementArea;
    const QString n = t.NominalUnits;
    QString tol = t.OffsetUnits;
    ErrorFlag = false;
    UnitsEditorArea = a;
    UnitsEditorUnits = n;
    enableSpecOptions(false);
    ShowUnitsRevision(gAnalysis, gSession, gSettings, this);
    enableSpecOptions(true);
    if (ErrorFlag) {
        ui().setHourglass(false);
        return;
    }
    const ParameterRecord before = t;
    try {
        fillingControls_ = true;
        if (UnitsEditorArea.isEmpty()) {
            // Only the area list follows the changed database.
            UnitsFillScope scope;
            FillMeasurementAreaList(gSession, gSettings, cbo_MeasArea);
            QString area = MeasurementArea;
            SelectComboText(cbo_MeasArea, area);
            ErrorFlag = false;
            fillingControls_ = false;
            ui().setHourglass(false);
            return;
        }
        MeasurementArea = UnitsEditorArea;
        // New nominal units take the tolerance units with them.
        if (UnitsEditorUnits != t.NominalUnits)
            tol = UnitsEditorUnits;
        t.NominalUnits = UnitsEditorUnits;
        t.OffsetUnits = tol;
        cbo_MeasArea->clear();
        cbo_NominalUnits->clear();
        cbo_ToleranceUnits->clear();
        loadUnits();
        if (ErrorFlag)
            throw std::runtime_error("The units database has no units for this area.");
        for (int i : {3, 0, 1, 2}) {
            const QString text = txt_Data[i]->text();
            txt_Data[i]->setText(
                ValueWithUnitsText(ControlNumber(text), FormatLike(text), t.NominalUnits)
                    .trimmed());
        }
        fillParameterGrid();
        fillingControls_ = false;
        applyToleranceUnits();
    } catch (const std::exception& e) {
        t = before;
        t.NominalUnits = n;
        t.OffsetUnits = before.OffsetUnits;
        MeasurementArea = a;
        fillingControls_ = true;
        loadUnits();
        fillParameterGrid();
        fillingControls_ = false;
        ui().setHourglass(false);
        MsgBox(QStringLiteral("The units could not be updated:\n\n") +
                   QString::fromUtf8(e.what()) +
                   QStringLiteral("\n\nThe worksheet keeps the units it had."),
               MsgButtons::OK, MsgIcon::Exclamation, QStringLiteral("Update Units"));
        return;
    }
    fillingControls_ = false;
    ui().setHourglass(false);
}

// ---- Run, Notes, Help ----

void ToleranceOffsetWorksheet::mnu_Run_Click(int index) {
    ui().processEvents();
    commitOpenEntry();
    if (index == 6) {
        const QString caller = CallerScreen;
        CallerScreen = Screen::Notes;
        OptionsTabIndex = 1;
        enableSpecOptions(false);
        showOptionsTab(1);
        enableSpecOptions(true);
        CallerScreen = caller;
        return;
    }
    if (index < 0 || index > 2)
        return;
    if (index == 0)
        enableSpecOptions(false);
    runMenuCommand(index);
    enableSpecOptions(true);
}

void ToleranceOffsetWorksheet::mnu_Notes_Click() {
    NotesContextKey = QStringLiteral("ToleranceWorksheet");
    enableSpecOptions(false);
    ShowNotesEditor(this);
    enableSpecOptions(true);
    const QString notes = state_.isSubject() ? SUToleranceNotes : MTEToleranceNotes;
    mnu_Notes->setText(IsRichTextNotEmpty(notes) ? QStringLiteral("* &Notes *")
                                                 : QStringLiteral("&Notes"));
}

void ToleranceOffsetWorksheet::mnu_Help_Click() {
    DeleteHelpIndexFiles();
    ShowHelpTopic(157, QStringLiteral("Parameter Bias Uncertainty Worksheet"));
}

void ToleranceOffsetWorksheet::btn_Info_Click(int index) {
    if (committing_ || index < 0 || index > 10)
        return;
    DeleteHelpIndexFiles();
    ShowHelpTopic(kInfoTopics[index]);
}

int ToleranceOffsetWorksheet::infoTopic(int index) {
    return index >= 0 && index <= 10 ? kInfoTopics[index] : 0;
}

// ---- Ordane, Estimate, Clear ----

void ToleranceOffsetWorksheet::cmd_SpecCombo_Click() {
    if (committing_)
        return;
    ParameterRecord& t = TemplateParameter;
    const QString kind = state_.isSubject() ? QStringLiteral("SU") : QStringLiteral("MTE");
    LoadOrdaneWorksheet(gAnalysis, gSession, kind);
    const QString a = MeasurementArea, n = t.NominalUnits, tol = t.OffsetUnits;
    t.SymmetricSpecs = chk_Symmetry->isChecked();
    ErrorFlag = false;
    enableSpecOptions(false);
    ShowOrdaneWorksheet(this);
    enableSpecOptions(true);
    if (ErrorFlag) {
        ErrorFlag = false;
        return;
    }
    fillingControls_ = true;
    chk_Symmetry->setChecked(t.SymmetricSpecs);
    {
        UnitsFillScope scope;
        QString area = MeasurementArea;
        if (MeasurementArea != a) {
            SelectComboText(cbo_MeasArea, area);
            ui().processEvents();
            QString units = t.NominalUnits;
            FillUnitsCombo(gSettings, cbo_NominalUnits, area, units);
            units = t.OffsetUnits;
            FillUnitsCombo(gSettings, cbo_ToleranceUnits, area, units);
        } else if (t.NominalUnits != n) {
            QString units = t.NominalUnits;
            FillUnitsCombo(gSettings, cbo_NominalUnits, area, units);
            if (t.OffsetUnits != tol) {
                units = t.OffsetUnits;
                FillUnitsCombo(gSettings, cbo_ToleranceUnits, area, units);
            }
        } else if (t.OffsetUnits != tol) {
            QString units = t.OffsetUnits;
            FillUnitsCombo(gSettings, cbo_ToleranceUnits, area, units);
        }
        ErrorFlag = false;
    }
    MeasurementArea = cbo_MeasArea->currentText();
    t.NominalUnits = cbo_NominalUnits->currentText();
    t.OffsetUnits = cbo_ToleranceUnits->currentText();
    fillItemGrid();
    fillParameterGrid();
    StoreOrdaneWorksheet(gAnalysis, gSession, kind);
    if (t.ToleranceUnitFactor == 0)
        t.ToleranceUnitFactor = 1;
    const bool tolerance = t.DisplayUnitOption == 1;
    int d = LimitDisplayDigits;
    double u = 0, l = 0;
    QString units;
    if (tolerance) {
        d = std::max(LimitDisplayDigits - static_cast<int>(t.UnitDigitOffset), 0);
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
    ToleranceRecomputeNeeded = false;
    if (t.ToleranceCategory == QLatin1String("Two-Sided")) {
        t.TwoSided = true;
        t.SingleSidedUpper = t.SingleSidedLower = false;
        txt_Offset[0]->setText(text(u));
        txt_Offset[1]->setText(text(l));
        t.UpperLimit = t.NominalValue + t.UpperToleranceOffset;
        t.LowerLimit = t.NominalValue + t.LowerToleranceOffset;
        opt_TwoSided->setChecked(true);
    } else if (t.ToleranceCategory == QLatin1String("SingleSidedUpper")) {
        t.TwoSided = t.SingleSidedLower = false;
        t.SingleSidedUpper = true;
        txt_Offset[0]->setText(text(u));
        t.UpperLimit = t.NominalValue + t.UpperToleranceOffset;
        opt_SingleSidedUpper->setChecked(true);
    } else if (t.ToleranceCategory == QLatin1String("SingleSidedLower")) {
        t.TwoSided = t.SingleSidedUpper = false;
        t.SingleSidedLower = true;
        // The single limit box of single-sided limits.
        txt_Offset[0]->setText(text(l));
        t.LowerLimit = t.NominalValue + t.LowerToleranceOffset;
        opt_SingleSidedLower->setChecked(true);
    }
    ui().processEvents();
    ToleranceRecomputeNeeded = true;
    fillingControls_ = false;
    UserEdited = true;
    pctInToleranceLostFocus();
    UserEdited = false;
    txt_Data[3]->setFocus();
}

void ToleranceOffsetWorksheet::CmdSampleSize_Click() {
    if (committing_)
        return;
    ParameterRecord& t = TemplateParameter;
    DofCalcSettings& r = BiasDofCalcSettings[state_.isSubject() ? 0 : 1];
    const QString limitText = txt_ExpandedUncertainty->text();
    DofCalcLimitText = formatNumber(BiasDataBoxNumber(limitText).value_or(0.0),
                                    FormatLike(limitText.trimmed().remove(QChar(0x00B1)).trimmed()));
    DofCalcUnits = cbo_ToleranceUnits->currentText();
    const QString sizeText = txt_SampleSize->text().trimmed();
    const bool dof = optDegFreedom[1]->isChecked();
    if (sizeText.startsWith(kInfinitySign))
        DofCalcEquivalentSampleSize = 0;
    else
        DofCalcEquivalentSampleSize = ControlNumber(sizeText) + (dof ? 1 : 0);
    DofCalcConfidence = ControlNumber(PctConfidenceBox->text());
    DofCalcSampleSize = std::nearbyint(r.SampleSize);
    DofCalcMethod = r.Method;
    DofCalcCountTotal = r.CountTotal;
    DofCalcCountWithin = r.CountWithin;
    DofCalcDeltaConfidence = r.DeltaConfidence;
    DofCalcDeltaLimits = r.DeltaLimits;
    const QString limitBefore = DofCalcLimitText;
    const QString screen = CurrentScreen;
    ErrorFlag = false;
    CurrentScreen = Screen::ToleranceOffsetWorksheet;
    enableSpecOptions(false);
    ShowSampleSizeCalculator();
    enableSpecOptions(true);
    CurrentScreen = screen;
    if (ErrorFlag) {
        ErrorFlag = false;
        return;
    }
    fillingControls_ = true;
    PctConfidenceBox->setText(formatNumber(DofCalcConfidence, QStringLiteral("#,##0.00")));
    t.CoverageFactorFormat = DecimalFormat(4);
    txt_SampleSize->setText(EstimatedSampleSizeText(DofCalcEquivalentSampleSize, dof));
    fillingControls_ = false;
    r.Method = DofCalcMethod;
    r.CountTotal = DofCalcCountTotal;
    r.CountWithin = DofCalcCountWithin;
    r.DeltaConfidence = DofCalcDeltaConfidence;
    r.DeltaLimits = DofCalcDeltaLimits;
    r.SampleSize = DofCalcSampleSize;
    // The bias row's own Type B flag, not the environment or stress rows'.
    ErrorSourceTypeBFlag[state_.parameterIndex != 0 ? 1 : 0] = -1;
    UserEdited = true;
    sampleSizeLostFocus();
    if (DofCalcLimitText != limitBefore) {
        UserEdited = true;
        txt_ExpandedUncertainty->setText(DofCalcLimitText);
        t.StdUncertaintyEntered = false;
        expandedUncertaintyLostFocus();
    }
    for (int i = 0; i < 2; ++i) {
        UserEdited = true;
        pctInToleranceLostFocus();
        ui().processEvents();
    }
}

void ToleranceOffsetWorksheet::cmd_ClearType_Click() {
    if (committing_)
        return;
    fillingControls_ = true;
    for (QRadioButton* o : opt_Category) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
    TemplateParameter.AnalysisCategory.clear();
    (state_.isSubject() ? SUParameter : MTEParameter).AnalysisCategory.clear();
    ErrorSourceTypeBFlag[state_.parameterIndex != 0 ? 1 : 0] = 0;
    fillingControls_ = false;
}
