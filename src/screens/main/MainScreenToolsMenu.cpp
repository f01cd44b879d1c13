// The main screen's Tools menu and the units taken from the instrument database.
#include <QApplication>
#include <QRadioButton>
#include <exception>

#include "core/CombinedUncertainty.h"
#include "core/MainScreenLogic.h"
#include "core/ParameterBias.h"
#include "core/Reliability.h"
#include "core/TemplateDisplay.h"
#include "data/ui/InstrumentDataBase.h"
#include "data/ui/UnitsSelection.h"
#include "document/MainTableComputations.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/State.h"
#include "model/TemplateLimits.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/ScreenFunctions.h"
#include "screens/TresvikViewer.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenCommands.h"
#include "screens/main/TotalRowText.h"
#include "tools/Scratchpad.h"
#include "ui/EntryHelpers.h"
#include "ui/FrontWindows.h"
#include "ui/SharedResources.h"
#include "worksheets/correlation/CorrelationOpening.h"
#include "worksheets/dataentry/SPCResultsForm.h"

namespace {

// The correlation worksheet in context "Main"; true when its changes were kept.
bool correlationWorksheetSaved(Velmoran& v) {
    return ShowCorrelationWorksheet(ProcessGroups(), v.window(), CorrelationContext);
}

}  // namespace

void Velmoran::mnu_Configuration_Click() {
    commitTypedCell();
    ChangeMeasurementConfiguration();
}

void Velmoran::mnu_Correlations_Click() {
    commitTypedCell();
    CorrelationContext = QStringLiteral("Main");
    if (CorrelationPairIndex[0] == 0 && CorrelationPairIndex[1] == 0)
        CorrelationPairIndex = {0, 1};
    CorrelationFirstSource = QStringLiteral("SU bias");
    CorrelationSecondSource = QStringLiteral("MTE bias");
    const int i = CorrelationPairIndex[0], j = CorrelationPairIndex[1];
    CorrelationCoefficient = MainCorrelation.contains(i, j) ? MainCorrelation.at(i, j) : 0.0;
    ErrorFlag = false;
    const bool saved = correlationWorksheetSaved(*this);
    QApplication::processEvents();
    if (!saved) {
        ErrorFlag = false;
        return;
    }
    setPainting(false);
    computeTotalRow(gAnalysis, gSession, gSettings);
    RefreshErrorSourceTable();
    RefreshStepCheckMarks();
    setCellText(MainGrid::TotalRow, 3,
                formatNumber(ErrorSourceStdUncertainty[12], ErrorSourceStdUncertaintyFormat[12]));
    setPainting(true);
}

void Velmoran::mnu_SPC_Action_Click(int index) {
    commitTypedCell();
    if (index == 2) {
        StartTresvikViewer();
        return;
    }
    if (index != 1)
        return;
    if (MeasurementConfiguration == QLatin1String("General") ||
        MeasurementConfiguration == QLatin1String("None")) {
        if (MsgBox(QStringLiteral("To utilize SMPC, the MTE Model, SU Model or Indirect Model "
                                  "Measurement Configuration must be selected.\r\n\r\n"
                                  "Do you want to do this now?"),
                   MsgButtons::YesNo, MsgIcon::Question,
                   QStringLiteral("Measurement Configuration Not Selected")) == MsgAnswer::Yes)
            ChangeMeasurementConfiguration();
        return;
    }
    if (DataEntrySampleCount[1] == 0.0 && DataEntrySampleCount[2] == 0.0) {
        MsgBox(QStringLiteral("To utilize SMPC, measured values need to be entered for the "
                              "subject parameter, the measuring parameter or both.\r\n\r\n"
                              "Measured values are entered on the Data Entry Worksheet accessed "
                              "by clicking the 'Subject Parameter Random' or 'Measuring "
                              "Parameter Random' button  on this screen."),
               MsgButtons::OK, MsgIcon::Information, QStringLiteral("Measured Values Not Entered."));
        return;
    }
    const qint16 remembered = MeanOption[0];
    QApplication::processEvents();
    CurrentScreen = Screen::MainScreen;
    if (ShowSPCResultsForm(ProcessGroups(), window()) == SmpcWindowEnd::Accepted)
        receiveSmpcResults(*this);
    MeanOption[0] = UseEstimatedValue ? 3 : (remembered > 2 ? 1 : remembered);
    SS->setUpdatesEnabled(false);
    const int option = MeanOption[0];
    if (option >= 1 && option <= 4 && !MeanOptionButton[option]->isChecked()) {
        MeanOptionButton[option]->setChecked(true);
        MeanOptionButton_Click(option);
    }
    RefreshErrorSourceTable();
    SS->setUpdatesEnabled(true);
}

void Velmoran::mnu_Scratchpad_Click() {
    ScratchpadContext = QStringLiteral("Main Screen");
    try {
        ShowScratchpad(this);
    } catch (const std::exception& e) {
        MsgBox(QString::fromLocal8Bit(e.what()), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Program Interruption"));
    }
}

void Velmoran::mnu_Reliability_Click() {
    pnl_Lbl_Click(5);
}

// mnu_Options_Click opens the options dialog as the setup list does, beside
// it in MainScreenFunctionLists.cpp.

// Taking a unit from the instrument database: the browser chooses an item and
// its parameter; the side's row of the table is then derived from it.
namespace {

void takeUnitFromDatabase(Velmoran& v, bool subject) {
    v.commitTypedCell();
    NavigatorStepBack(gSession, false);
    const int k = subject ? 0 : 1;
    if (subject) {
        LoadSUUnitID(gAnalysis, gSession);
        TransferItem.ItemIndex = SelectedItemIndex[k];
        LoadSUParameter(gAnalysis, gSession);
    } else {
        LoadMTEUnitID(gAnalysis, gSession);
        TransferItem.ItemIndex = SelectedItemIndex[k];
        LoadMTEParameter(gAnalysis, gSession);
    }
    ErrorFlag = false;
    CurrentParameterKind = subject ? QStringLiteral("SU") : QStringLiteral("MTE");
    CurrentScreen = Screen::MainScreen;
    ShowInstrumentDataBase(gAnalysis, gSession, gSettings, &v);
    NavigatorComeBack(gSession);
    QApplication::processEvents();
    // A cancel changes nothing, not even the stored item index.
    if (ErrorFlag) {
        ErrorFlag = false;
        CurrentScreen = Screen::MainScreen;
        return;
    }
    ParameterRecord& p = subject ? SUParameter : MTEParameter;
    ItemRecord& item = subject ? SUItem : MTEItem;
    SelectedItemIndex[k] = TransferItem.ItemIndex;
    AnalysisChanged = true;
    TemplateParameter.BiasDataMode = false;
    if (TemplateItem.ReferenceStandard &&
        MsgBox(QStringLiteral("Use as reference standard?"), MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("Reference Standard Option")) == MsgAnswer::Yes)
        TemplateParameter.BiasDataMode = true;
    TransferItem.ReferenceStandard = TemplateItem.ReferenceStandard;
    TransferParameter.BiasDataMode = TemplateParameter.BiasDataMode;
    ui().setHourglass(true);
    if (subject)
        StoreSUUnitID(gAnalysis, gSession);
    else
        StoreMTEUnitID(gAnalysis, gSession);
    NormalizeTimeUnit(item.RecallIntervalUnits);
    ErrorSourceDegFreedom[k] = 0.0;
    DatabaseParameterFound[k] = true;
    if (subject) {
        AnalysisChanged = true;
        SUBiasOutdated = true;
    }
    if (subject) {
        StoreSUParameter(gAnalysis, gSession);
        SUParameter.BiasDataMode = TemplateParameter.BiasDataMode;
    } else {
        StoreMTEParameter(gAnalysis, gSession);
    }
    NormalizeTimeUnit(p.IntervalUnits);
    ReliabilityModelIndex(gSession, p.ReliabilityModel);
    p.ReliabilityModelIndex = TemplateParameter.ReliabilityModelIndex;

    SharedResources& lists = SharedResources::instance();
    {
        QString area = MeasurementArea;
        SelectComboText(gSession, lists.MeasurementAreaBox, area);
        QApplication::processEvents();
        const UnitsFillScope fills;
        QString nominal = p.NominalUnits;
        area = MeasurementArea;
        FillUnitsCombo(gSettings, lists.NominalUnitsBox, area, nominal);
        if (subject)
            SUParameter.NominalUnitsIndex = lists.NominalUnitsBox->currentIndex();
        QString offset = p.OffsetUnits;
        area = MeasurementArea;
        FillUnitsCombo(gSettings, lists.OffsetUnitsBox, area, offset);
    }
    TemplateParameter.NominalValue = p.NominalValue;
    qint16 digits = 0;
    UnitsDigitsFromCombo(gAnalysis, gSession, digits);
    p.UnitsDigits = digits;
    double factor = 0.0;
    {
        QString nominal = p.NominalUnits, offset = p.OffsetUnits;
        ConvertToUnits(gAnalysis, gSession, gSettings, p.NominalValue, nominal, offset, factor);
    }
    p.ToleranceUnitFactor = factor == 0.0 ? 1.0 : factor;

    if (!p.BiasDataMode) {
        ComputeStoredLimitsFromSpec(gAnalysis,
                                    subject ? QStringLiteral("SU") : QStringLiteral("MTE"));
        if (!subject)
            ErrorSourceDegFreedom[1] = 0.0;
    } else {
        CurrentScreen = Screen::MainScreen;
        ShowTemplateUncertainty(gSession, TemplateParameter, std::nullopt);
        p.UpperToleranceOffset = TemplateParameter.UpperToleranceOffset;
        p.LowerToleranceOffset = TemplateParameter.LowerToleranceOffset;
        p.UpperLimitFormat = TemplateParameter.UpperLimitFormat;
        p.LowerLimitFormat = TemplateParameter.LowerLimitFormat;
        p.ErrorLimits = TemplateParameter.UpperToleranceOffset;
        p.ErrorLimitsFormat = TemplateParameter.ErrorLimitsFormat;
        ErrorSourceDegFreedom[k] = p.SampleSize;
        ErrorSourceLimits[k] = p.ErrorLimits * SUParameter.ToleranceUnitFactor;
        p.DisplayUnitOption = 1;
    }
    p.UpperLimit = SUParameter.NominalValue + p.UpperToleranceOffset;
    p.LowerLimit = SUParameter.NominalValue + p.LowerToleranceOffset;
    if (p.UpperLimit != p.LowerLimit)
        ErrorSourceDefined[k] = true;
    TemplateParameter.Distribution = p.Distribution;
    if (subject) {
        CurrentParameterKind = QStringLiteral("SU");
        runParameterBias(gAnalysis, gSession);
    } else {
        if (DatabaseParameterFound[0] && DatabaseParameterFound[1])
            SUParameterUndefined = false;
        if (!SUParameterUndefined)
            runParameterBias(gAnalysis, gSession);
    }
    p.ReliabilityPoint = QStringLiteral("EOP");
    if (SUParameter.ToleranceUnitFactor == 0.0)
        SUParameter.ToleranceUnitFactor = 1.0;
    ErrorSourceStdUncertainty[k] =
        (subject ? SUBiasStdUncertainty : MTEBiasStdUncertainty) * SUParameter.ToleranceUnitFactor;
    QApplication::processEvents();
    ui().setHourglass(false);
    UserEdited = false;
    v.setPainting(false);
    v.RefreshErrorSourceTable();
    v.setPainting(true);
}

}  // namespace

void Velmoran::mnu_Select_SU_Click() {
    takeUnitFromDatabase(*this, true);
}

void Velmoran::mnu_Select_MTE_Click() {
    takeUnitFromDatabase(*this, false);
}
