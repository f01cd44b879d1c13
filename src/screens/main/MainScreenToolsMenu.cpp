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
#include "document/TotalRowCells.h"
#include "model/RecordProcedures.h"
#include "model/Screens.h"
#include "model/TemplateLimits.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "platform/UiServices.h"
#include "platform/numbers/DisplayFormats.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/ui/SpreadGrid.h"
#include "screens/ScreenFunctions.h"
#include "screens/TresvikViewer.h"
#include "screens/main/MainScreen.h"
#include "screens/main/MainScreenCommands.h"
#include "tools/Scratchpad.h"
#include "ui/ComputationFlags.h"
#include "ui/EntryHelpers.h"
#include "ui/FrontWindows.h"
#include "ui/SharedResources.h"
#include "worksheets/correlation/CorrelationOpening.h"
#include "worksheets/dataentry/SPCResultsForm.h"

namespace {

// The correlation worksheet in context "Main"; true when its changes were kept.
bool correlationWorksheetSaved(const StateGroups& groups, Velmoran& v) {
    // The context is read from the session, so mnu_Correlations_Click has to set
    // CorrelationContext before calling this.
    return ShowCorrelationWorksheet(groups, v.services(), v.window(),
                                    groups.session.CorrelationContext);
}

}  // namespace

// A value still being typed is committed first, so that the configuration is not changed with an
// unfinished edit in the table.
void Velmoran::mnu_Configuration_Click() {
    table_->commitTypedCell();
    ChangeMeasurementConfiguration();
}

void Velmoran::mnu_Correlations_Click() {
    table_->commitTypedCell();
    session_.CorrelationContext = QStringLiteral("Main");
    // The pair 0 and 0 names no two different sources, so it is replaced by 0 and 1. Any other
    // pair, such as 0 and 2, is kept from before.
    if (session_.CorrelationPairIndex[0] == 0 && session_.CorrelationPairIndex[1] == 0)
        session_.CorrelationPairIndex = {0, 1};
    session_.CorrelationFirstSource = QStringLiteral("SU bias");
    session_.CorrelationSecondSource = QStringLiteral("MTE bias");
    const int i = session_.CorrelationPairIndex[0], j = session_.CorrelationPairIndex[1];
    // A pair with no stored entry opens with coefficient 0.0; asking contains first avoids reading
    // an entry that is not there.
    session_.CorrelationCoefficient = analysis_.correlation.MainCorrelation.contains(i, j)
                                          ? analysis_.correlation.MainCorrelation.at(i, j)
                                          : 0.0;
    session_.ErrorFlag = false;
    const bool saved = correlationWorksheetSaved(groups(), *this);
    QApplication::processEvents();
    // Nothing was kept, so the table is not recomputed, and a flag raised in the worksheet is
    // cleared instead of being left for the next command.
    if (!saved) {
        session_.ErrorFlag = false;
        return;
    }
    // Painting stays off until the total cell is written, so the intermediate states of the
    // refresh are not drawn.
    table_->setPainting(false);
    // The refresh computes the total and shows it.
    RefreshErrorSourceTable();
    RefreshStepCheckMarks();
    // Must follow the refresh, because ShownTotal then holds the newly computed total.
    table_->setCellText(MainGrid::TotalRow, MainGrid::StdUncertaintyColumn,
                        shownTotalUncertaintyText(table_->ShownTotal));
    table_->setPainting(true);
}

// Index 2 starts the Tresvik viewer and index 1 the SMPC window; other values only commit the
// typed cell. SMPC has two conditions, tested in turn: a usable measurement configuration, then
// measured values for at least one parameter.
void Velmoran::mnu_SPC_Action_Click(int index) {
    table_->commitTypedCell();
    if (index == 2) {
        StartTresvikViewer(groups(), table_->ShownTotal);
        return;
    }
    if (index != 1)
        return;
    if (analysis_.mainTable.MeasurementConfiguration == QLatin1String("General") ||
        analysis_.mainTable.MeasurementConfiguration == QLatin1String("None")) {
        if (MsgBox(QStringLiteral("To utilize SMPC, the MTE Model, SU Model or Indirect Model "
                                  "Measurement Configuration must be selected.\r\n\r\n"
                                  "Do you want to do this now?"),
                   MsgButtons::YesNo, MsgIcon::Question,
                   QStringLiteral("Measurement Configuration Not Selected")) == MsgAnswer::Yes)
            ChangeMeasurementConfiguration();
        // Returns after a Yes as well: the configuration may have changed, but the user has to
        // choose the command again to open SMPC.
        return;
    }
    // Refused only if both counts are zero. Counts of 5 and 0 go on, since one measured side is
    // enough.
    if (analysis_.samples.DataEntrySampleCount[1] == 0.0 &&
        analysis_.samples.DataEntrySampleCount[2] == 0.0) {
        MsgBox(QStringLiteral("To utilize SMPC, measured values need to be entered for the "
                              "subject parameter, the measuring parameter or both.\r\n\r\n"
                              "Measured values are entered on the Data Entry Worksheet accessed "
                              "by clicking the 'Subject Parameter Random' or 'Measuring "
                              "Parameter Random' button  on this screen."),
               MsgButtons::OK, MsgIcon::Information,
               QStringLiteral("Measured Values Not Entered."));
        return;
    }
    // Read before the window opens, because the option chosen below must rest on the state before
    // SMPC and not on what its results leave behind.
    const qint16 remembered = analysis_.mainTable.MeanOption[0];
    QApplication::processEvents();
    session_.CurrentScreen = Screen::MainScreen;
    // Results are taken over on acceptance only, but the option and the refresh below are handled
    // however the window ended.
    if (ShowSPCResultsForm(groups(), table_->ShownTotal, services(), window()) ==
        SmpcWindowEnd::Accepted)
        receiveSmpcResults(groups(), *table_);
    // An estimated value forces option 3. Otherwise a remembered 3 or 4 falls back to 1, while 0,
    // 1 and 2 are kept.
    analysis_.mainTable.MeanOption[0] =
        analysis_.mainTable.UseEstimatedValue ? 3 : (remembered > 2 ? 1 : remembered);
    SS->setUpdatesEnabled(false);
    const int option = analysis_.mainTable.MeanOption[0];
    // Option 0 fails the range test and selects no button. If the button is already checked, its
    // handler is not run again.
    if (option >= 1 && option <= 4 && !info_->isSampleSource(option)) {
        info_->checkSampleSource(option);
        MeanOptionButton_Click(option);
    }
    RefreshErrorSourceTable();
    SS->setUpdatesEnabled(true);
}

// Standard exceptions are turned into a message here, because Qt does not support exceptions that
// travel out through its event loop.
void Velmoran::mnu_Scratchpad_Click() {
    try {
        ShowScratchpad(groups(), QStringLiteral("Main Screen"), this);
    } catch (const std::exception& e) {
        MsgBox(QString::fromLocal8Bit(e.what()), MsgButtons::OK, MsgIcon::None,
               QStringLiteral("Program Interruption"));
    }
}

// Goes through the growth panel's own label handler, so that the menu and the label share one
// path.
void Velmoran::mnu_Reliability_Click() {
    growth_->pnl_Lbl_Click(5);
}

// mnu_Options_Click opens the options dialog as the setup list does, beside
// it in MainScreenFunctionLists.cpp.

// Taking a unit from the instrument database: the browser chooses an item and
// its parameter; the side's row of the table is then derived from it.
namespace {

// Works on local records while the browser is open and writes to the analysis only after a Select.
// From then on the order matters: the records are stored, units and digits derived, limits
// computed, the bias uncertainty found, and at last the table row filled and refreshed. Several
// helpers pass their results through the session's TemplateParameter, so it has to be set before
// each of them and read right after.
void takeUnitFromDatabase(const StateGroups& groups, Velmoran& v, bool subject) {
    const ParameterSide side = subject ? ParameterSide::Subject : ParameterSide::Measuring;
    v.table().commitTypedCell();
    // Paired with NavigatorComeBack, which is called before the test for a cancel so that both
    // outcomes reach it.
    NavigatorStepBack(groups.session, false);
    // One index serves the selected items, the found flags and the table rows: 0 for the subject
    // side, 1 for the measuring side.
    const int k = subject ? 0 : 1;
    // The side's item and parameter, which the browser opens on and a Select replaces.
    ItemRecord chosenItem;
    ParameterRecord chosen;
    // Built from the two locals; it serves the load here and the stores after a Select.
    const RecordCopies copies = recordCopiesOf(groups.session, chosenItem, chosen);
    LoadParameterOf(groups.analysis.records, copies, subject);
    chosenItem.ItemIndex = groups.session.SelectedItemIndex[k];
    groups.session.ErrorFlag = false;
    groups.session.CurrentScreen = Screen::MainScreen;
    const bool selected = ShowInstrumentDataBase(groups.analysis, groups.session, groups.settings,
                                                 v.services(), side, chosenItem, chosen, &v);
    NavigatorComeBack(groups.session);
    QApplication::processEvents();
    // A cancel changes nothing, not even the stored item index.
    if (!selected) {
        LeaveTransferRecords(groups.session, chosenItem, chosen);
        groups.session.ErrorFlag = false;
        groups.session.CurrentScreen = Screen::MainScreen;
        return;
    }
    ParameterRecord& p = groups.analysis.records.parameter(side);
    ItemRecord& item = groups.session.ParameterItem[side];
    // Written only now, after the cancel branch has returned.
    groups.session.SelectedItemIndex[k] = chosenItem.ItemIndex;
    groups.session.AnalysisChanged = true;
    // Starts as false and turns true only for a reference standard that the user confirms; for
    // other items the question is not asked.
    groups.session.TemplateParameter.BiasDataMode = false;
    if (groups.session.TemplateItem.ReferenceStandard &&
        MsgBox(QStringLiteral("Use as reference standard?"), MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("Reference Standard Option")) == MsgAnswer::Yes)
        groups.session.TemplateParameter.BiasDataMode = true;
    // The answer goes into the local records before the store calls below are made.
    chosenItem.ReferenceStandard = groups.session.TemplateItem.ReferenceStandard;
    chosen.BiasDataMode = groups.session.TemplateParameter.BiasDataMode;
    ui().setHourglass(true);
    StoreUnitIDOf(groups.analysis.records, copies, subject);
    NormalizeTimeUnit(item.RecallIntervalUnits);
    // The degrees of freedom belonged to the previous unit; the branch for bias data further down
    // sets them anew.
    groups.analysis.mainTable.rows[k].ErrorSourceDegFreedom = 0.0;
    groups.session.DatabaseParameterFound[k] = true;
    if (subject) {
        groups.session.AnalysisChanged = true;
        groups.session.BiasOutdated[ParameterSide::Subject] = true;
    }
    if (subject) {
        StoreSUParameter(groups.analysis.records, copies);
        groups.analysis.records.SUParameter.BiasDataMode =
            groups.session.TemplateParameter.BiasDataMode;
    } else {
        StoreMTEParameter(groups.analysis.records, copies);
    }
    LeaveTransferRecords(groups.session, chosenItem, chosen);
    NormalizeTimeUnit(p.IntervalUnits);
    // The result arrives in TemplateParameter, so it is copied to the record straight away.
    ReliabilityModelIndex(groups.session, p.ReliabilityModel);
    p.ReliabilityModelIndex = groups.session.TemplateParameter.ReliabilityModelIndex;

    SharedResources& lists = SharedResources::instance();
    {
        // The combo helpers get local copies, read again from the record before each fill, so
        // nothing they do to an argument reaches the record.
        QString area = groups.analysis.records.MeasurementArea;
        SelectComboText(groups.session, lists.MeasurementAreaBox, area);
        QApplication::processEvents();
        // Lives to the end of this block and so spans both fills.
        const UnitsFillScope fills;
        QString nominal = p.NominalUnits;
        area = groups.analysis.records.MeasurementArea;
        FillUnitsCombo(groups.settings, lists.NominalUnitsBox, area, nominal);
        // The index is the combo's selection from the fill just above; it would be wrong once the
        // list is filled for something else.
        if (subject)
            groups.analysis.records.SUParameter.NominalUnitsIndex =
                lists.NominalUnitsBox->currentIndex();
        QString offset = p.OffsetUnits;
        area = groups.analysis.records.MeasurementArea;
        FillUnitsCombo(groups.settings, lists.OffsetUnitsBox, area, offset);
    }
    groups.session.TemplateParameter.NominalValue = p.NominalValue;
    qint16 digits = 0;
    UnitsDigitsFromCombo(groups.analysis.records.MeasurementArea, digits,
                         groups.session.TemplateParameter.NominalValue);
    p.UnitsDigits = digits;
    double factor = 0.0;
    {
        QString nominal = p.NominalUnits, offset = p.OffsetUnits;
        ConvertToUnits(groups.analysis.records.MeasurementArea, groups.session.ErrorFlag,
                       groups.settings.UnitsDatabasePath, p.NominalValue, nominal, offset, factor);
    }
    // A factor still at 0.0 counts as no conversion and becomes 1.0; as a multiplier zero would
    // wipe out the value. A factor of 0.001 is kept.
    p.ToleranceUnitFactor = factor == 0.0 ? 1.0 : factor;

    // Without bias data the limits are computed from the stored specification; with it they come
    // from the template calculation and are copied back field by field.
    if (!p.BiasDataMode) {
        ComputeStoredLimitsFromSpec(groups.analysis, parameterSideKind(side));
        if (!subject)
            groups.analysis.mainTable.rows[1].ErrorSourceDegFreedom = 0.0;
    } else {
        groups.session.CurrentScreen = Screen::MainScreen;
        ShowTemplateUncertainty(groups.session, groups.session.TemplateParameter, std::nullopt);
        p.UpperToleranceOffset = groups.session.TemplateParameter.UpperToleranceOffset;
        p.LowerToleranceOffset = groups.session.TemplateParameter.LowerToleranceOffset;
        p.UpperLimitFormat = groups.session.TemplateParameter.UpperLimitFormat;
        p.LowerLimitFormat = groups.session.TemplateParameter.LowerLimitFormat;
        p.ErrorLimits = groups.session.TemplateParameter.UpperToleranceOffset;
        p.ErrorLimitsFormat = groups.session.TemplateParameter.ErrorLimitsFormat;
        groups.analysis.mainTable.rows[k].ErrorSourceDegFreedom = p.SampleSize;
        // Scaled by the subject parameter's factor for either side: error limits of 0.5 with a
        // factor of 1000 give 500 in the row.
        groups.analysis.mainTable.rows[k].ErrorSourceLimits =
            p.ErrorLimits * groups.analysis.records.SUParameter.ToleranceUnitFactor;
        p.DisplayUnitOption = 1;
    }
    // Both sides are centred on the subject's nominal value, and the lower offset carries its own
    // sign: nominal 10 with offsets 0.5 and -0.2 gives 10.5 and 9.8.
    p.UpperLimit = groups.analysis.records.SUParameter.NominalValue + p.UpperToleranceOffset;
    p.LowerLimit = groups.analysis.records.SUParameter.NominalValue + p.LowerToleranceOffset;
    // Equal limits leave no width and do not mark the row as defined, but a mark already set is
    // not removed.
    if (p.UpperLimit != p.LowerLimit)
        groups.analysis.mainTable.rows[k].ErrorSourceDefined = true;
    groups.session.TemplateParameter.Distribution = p.Distribution;
    if (subject) {
        flaggedParameterBias(groups.analysis, groups.session, ParameterSide::Subject);
    } else {
        // The measuring bias is computed only once the subject parameter counts as defined, which
        // taking both units from the database brings about.
        if (groups.session.DatabaseParameterFound[0] && groups.session.DatabaseParameterFound[1])
            groups.session.SUParameterUndefined = false;
        if (!groups.session.SUParameterUndefined)
            flaggedParameterBias(groups.analysis, groups.session, ParameterSide::Measuring);
    }
    p.ReliabilityPoint = QStringLiteral("EOP");
    // Replaced before the product below, where a zero factor would turn an uncertainty of 0.02
    // into 0; with 1.0 it stays 0.02.
    if (groups.analysis.records.SUParameter.ToleranceUnitFactor == 0.0)
        groups.analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
    groups.analysis.mainTable.rows[k].ErrorSourceStdUncertainty =
        groups.session.BiasStdUncertainty[side] *
        groups.analysis.records.SUParameter.ToleranceUnitFactor;
    QApplication::processEvents();
    ui().setHourglass(false);
    groups.session.UserEdited = false;
    v.table().setPainting(false);
    // Comes last because the row's limits, degrees of freedom and uncertainty are all in place by
    // now.
    v.RefreshErrorSourceTable();
    v.table().setPainting(true);
}

}  // namespace

void Velmoran::mnu_Select_SU_Click() {
    takeUnitFromDatabase(groups(), *this, true);
}

void Velmoran::mnu_Select_MTE_Click() {
    takeUnitFromDatabase(groups(), *this, false);
}
