/*
 * Puts the analysis, the session and a few settings back to the values of a new analysis, and
 * deletes the working files the old one left in the Temp folder under the home folder.
 * ResetAnalysis is the full path: it deletes the files while the state still names them, then lets
 * resetAnalysisValues run the reset steps in a fixed order over the shared Analysis and Session.
 * Some fields are written by more than one step, so the last writer decides and the order is part
 * of the result. The scratch pad check only reads files and state; it has to run before the
 * cleaning, which removes both the files and their names.
 */
#include "document/AnalysisDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "document/SettingsReaders.h"
#include "document/WorksheetDefaults.h"
#include "document/exchange/TresvikFile.h"
#include "model/EnvironmentParameters.h"
#include "model/RecordProcedures.h"
#include "model/RootVariableTables.h"
#include "model/State.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"

namespace {

// These patterns are shared by all the steps below. Their decimals go with the digit counts
// resetMainTable stores beside them: three for uncertainties and limits (1234.5 as 1,234.500), two
// for confidence levels (95 as 95.00). Change a pattern and its count together.
const QString kIntegerFormat = QStringLiteral("#,##0");
const QString kUncertaintyFormat = QStringLiteral("#,##0.000");
const QString kConfidenceFormat = QStringLiteral("#,##0.00");
const QString kProbabilityFormat = QStringLiteral("##0.0000");
const QString kUntitled = QStringLiteral("(Untitled)");

// Works on local copies of the session's transfer item and parameter and hands them back at the
// end. Both parameters are stored twice: once from the cleared item, and again after the parameter
// is cleared and the defaults in between are set.
void resetRecords(Session& session, Analysis& analysis) {
    session.LoadingForReport = false;
    // The new parameters come from the transfer copy with its item cleared
    // and, of its parameter, what ClearParameterRecord keeps of the last one;
    // the copy is left as they are stored.
    ItemRecord item = session.TransferItem;
    ParameterRecord parameter = session.TransferParameter;
    const RecordCopies copies = recordCopiesOf(session, item, parameter);
    // The cast assigns only the ItemRecordFields part. Whatever ItemRecord holds beyond that base
    // keeps the value copied from the transfer item.
    static_cast<ItemRecordFields&>(item) = ItemRecordFields{};
    StoreParameterOf(analysis.records, copies, true);
    StoreParameterOf(analysis.records, copies, false);
    ClearParameterRecord(parameter);

    analysis.records.MeasurementArea.clear();
    session.TemplateParameter.CoverageFactorEntered = false;
    analysis.records.SUParameter.NominalUnitsIndex = -1;
    session.TemplateParameter.LowerToleranceOffset =
        session.TemplateParameter.UpperToleranceOffset = 0.0;
    session.TemplateParameter.LowerLimitFormat = session.TemplateParameter.UpperLimitFormat =
        kIntegerFormat;
    session.MTETestPoint = session.MTETestPointPhysicalLimit = 0.0;
    session.MTETestPointFormat.clear();
    session.MTETestPointUnits.clear();
    session.MTETestPointPhysicalLimitFormat.clear();
    session.OperatorDegreesOfFreedom = 0.0;
    for (ParameterRecord* p : {&analysis.records.SUParameter, &analysis.records.MTEParameter}) {
        p->OffsetUnits.clear();
        p->NominalUnits.clear();
        p->NominalValue = 0.0;
    }
    analysis.records.MTEParameter.NominalValueFormat = QStringLiteral("##0");

    // The second round of stores has to follow the assignments above and ClearParameterRecord,
    // since the first round ran before them. The template's unit and parameter are put after both
    // sides are stored.
    StoreParameterOf(analysis.records, copies, false);
    StoreParameterOf(analysis.records, copies, true);
    PutTemplateUnitID(copies);
    PutTemplateParameter(analysis.records, copies);
    // The local records replace the session's transfer records only here, after the last store and
    // put.
    session.TransferItem = item;
    session.TransferParameter = parameter;
}

// Handles the option flags, step marks, notes and the defaults of the bias and reliability values.
// Subject and measuring parameter mostly start alike; where they differ, as in the reliability
// point and model flags, the difference is set explicitly.
void resetOptionsAndNotes(Session& session, Analysis& analysis) {
    session.ToleranceFlag[ParameterSide::Subject] =
        session.ToleranceFlag[ParameterSide::Measuring] = true;
    analysis.mainTable.MeanOption[0] = 1;
    analysis.records.SUParameter.SpecOption = analysis.records.MTEParameter.SpecOption = 0;
    analysis.mainTable.TotalDegreesOfFreedom = 0.0;
    analysis.bias.PlotDegreesOfFreedom = analysis.mainTable.EnteredDegreesOfFreedom = 0.0f;
    // resetMainTable sets this flag again later in the same reset, so a different starting value
    // has to be changed in both places.
    analysis.mainTable.TestProcessUncertaintyIsTotal = true;
    for (ParameterRecord* p : {&analysis.records.SUParameter, &analysis.records.MTEParameter,
                               &session.TemplateParameter})
        p->CoverageFactorEntered = false;
    for (IntList* l : {&session.ReportPrinted, &session.ReportOptionsVisited, &session.MainStepDone,
                       &session.ProcessStepDone, &session.UserStepDone, &session.SystemStepDone})
        l->fill(0);
    // Goes with the configuration "None" that resetStoresAndSelection sets: nothing is chosen
    // until this flag is raised.
    analysis.mainTable.ConfigurationChosen = false;
    session.ModuleLibrarySelected = false;
    session.DegFreedomOption = session.ParameterDegFreedomOption[ParameterSide::Subject] =
        session.ParameterDegFreedomOption[ParameterSide::Measuring] =
            session.StressDegFreedomOption = session.AncillaryDegFreedomOption = true;
    session.StressCoverageFactorOption = 0;

    for (QString* s : {&analysis.notes.MainScreenNotes, &analysis.notes.EnvironmentNotes,
                       &analysis.notes.SystemAnalysisNotes, &analysis.notes.SUToleranceNotes,
                       &analysis.notes.MTEToleranceNotes, &analysis.notes.OperatorNotes,
                       &analysis.notes.UserWorksheetNotes, &analysis.notes.SUTemplateNotes,
                       &analysis.notes.MTETemplateNotes, &analysis.notes.StressNotes,
                       &analysis.notes.SmpcNotes}) {
        s->clear();
    }
    analysis.environment.EnvironmentParameterNotes.fill(QString());
    analysis.notes.SamplingNotes.fill(QString());
    analysis.notes.ModuleNotes.fill(QString());
    analysis.notes.DataEntryNotes.fill(QString());
    analysis.notes.ResolutionNotes.fill(QString());
    analysis.notes.OrdaneNotes.fill(QString());
    analysis.notes.ComputationNotes.fill(QString());
    // The error-source notes are a two-dimensional table, so they get their dimensions anew, while
    // the lists above are blanked entry by entry.
    analysis.notes.ErrorSourceNotes.redim(13, 30);
    analysis.root.UserVariableComments.clear();
    session.PlotRange = QStringLiteral("Full");
    analysis.samples.DataEntryMTEFormat = analysis.samples.DataEntrySUFormat = kUncertaintyFormat;
    for (QString* s : {&analysis.records.SUParameter.NominalValueFormat,
                       &analysis.records.MTEParameter.NominalValueFormat,
                       &analysis.records.SUParameter.PhysicalLimitFormat,
                       &analysis.records.MTEParameter.PhysicalLimitFormat,
                       &session.PlotLimitFormats[ParameterSide::Subject][0],
                       &session.PlotLimitFormats[ParameterSide::Subject][1],
                       &session.PlotLimitFormats[ParameterSide::Measuring][0],
                       &session.PlotLimitFormats[ParameterSide::Measuring][1]}) {
        *s = kIntegerFormat;
    }
    // The two sides start differently here: the subject's reliability point is blank, the
    // measuring one starts at "AOP". The loop below then treats both alike.
    analysis.records.SUParameter.ReliabilityPoint.clear();
    analysis.records.MTEParameter.ReliabilityPoint = QStringLiteral("AOP");
    analysis.records.SUBiasCalcValue = 0.0;
    for (ParameterRecord* p : {&analysis.records.SUParameter, &analysis.records.MTEParameter}) {
        p->BiasCalcTime = p->BiasCalcTimeShown = 0.0;
        p->BiasCalcTimeFormat.clear();
        p->BiasCalcTimeUnits.clear();
        p->EOP = p->AOP = p->BOP = 0.0;
        p->EOPFormat = p->AOPFormat = p->BOPFormat = kProbabilityFormat;
        p->ToleranceUnitFactor = 1.0;
    }
    // The two model flags start opposed, with the subject's raised and the measuring one lowered.
    session.ReliabilityModelForSubject = true;
    session.ReliabilityModelForMeasuring = false;
    for (ParameterRecord* p : {&analysis.records.SUParameter, &analysis.records.MTEParameter,
                               &session.TemplateParameter}) {
        p->ReliabilityModel.clear();
        p->ReliabilityModelIndex = 0;
    }
    analysis.records.ParameterBiasSign = {1, 1};
    session.ParameterIncludeBias = {false, false};
    analysis.bias.UGrowthTime = analysis.bias.SUInToleranceProbability = 0.0;
    // Only entry 1 is reset here. Entry 0 of the same array gets its 95.0 in resetMainTable, so
    // the array is complete only after both steps.
    analysis.bias.UGrowthValues[1] = 0.0;
    analysis.records.ParameterAdjusted = analysis.bias.InToleranceReference = 0;
    session.PlotZoom[ParameterSide::Subject] = session.PlotZoom[ParameterSide::Measuring] = 1.0f;
    analysis.records.MTEParameter.SpecFromDatabase = false;
}

// Empties every worksheet's correlation coefficients, pair samples, counts and flags. Tables with
// a fixed number of rows are redimensioned, so they stay indexable at once; those of the root
// variables are erased, because a new analysis has no root variables to pair.
void resetCorrelations(Session& session, Analysis& analysis) {
    analysis.correlation.MainCorrelation.redim(12, 12);
    analysis.correlation.MainPairSamplesX.redim(12, 12, 1);
    analysis.correlation.MainPairSamplesY.redim(12, 12, 1);
    analysis.correlation.MainPairCounts.redim(12, 12);
    analysis.correlation.MainPairCompensating.redim(12, 12);
    session.LegacyCorrelation.redim(12, 12);
    session.LegacyPairSamplesX.redim(12, 12, 1);
    session.LegacyPairSamplesY.redim(12, 12, 1);
    session.LegacyPairCounts.redim(12, 12);
    session.LegacyPairCompensating.redim(12, 12);
    analysis.correlation.MainPairSampleCount = 0;
    analysis.operatorWorksheet.OperatorCorrelation = 0.0;
    analysis.operatorWorksheet.OperatorPairData.redim(2, 1);
    analysis.operatorWorksheet.OperatorCorrelationFlags = {0, 0};
    analysis.root.UserPairSamplesX.erase();
    analysis.root.UserPairSamplesY.erase();
    analysis.root.UserPairCounts.erase();
    analysis.root.UserPairCompensating.erase();
    analysis.root.UserCorrelation.erase();
    // The equipment list goes together with its count two lines below. Entry 0 of that count is
    // the number of listed rows, so a count left standing would point into an erased table.
    analysis.mainTable.EquipmentList.erase();
    analysis.root.UserPairSampleCount = 0;
    analysis.mainTable.EquipmentListCount = {0, 0};
    // Only labels 1 and 2 are named here; entry 0 is not touched by this step.
    analysis.root.UserWorksheetLabels[1] = analysis.root.UserWorksheetLabels[2] =
        QStringLiteral("User Defined");
    // Each slot from 0 to 12 has sample tables of its own, so they are reset in a loop. The
    // counts, flags and coefficients of the same pairs are reset as single tables after it.
    for (int s = 0; s <= 12; ++s) {
        analysis.computation.ComputationPairSamplesX[s].redim(30, 30, 1);
        analysis.computation.ComputationPairSamplesY[s].redim(30, 30, 1);
        analysis.system.ModulePairSamplesX[s].redim(30, 30, 1);
        analysis.system.ModulePairSamplesY[s].redim(30, 30, 1);
    }
    analysis.computation.ComputationPairCounts.redim(13, 30, 1);
    analysis.computation.ComputationPairCompensating.redim(13, 30, 1);
    analysis.computation.ComputationCorrelations.redim(13, 30, 1);
    analysis.computation.ComputationPairSampleCount = 0;
    analysis.environment.EnvironmentPairSamplesX.redim(10, 10, 1);
    analysis.environment.EnvironmentPairSamplesY.redim(10, 10, 1);
    analysis.environment.EnvironmentPairCounts.redim(10, 10);
    analysis.environment.EnvironmentPairCompensating.redim(10, 10);
    analysis.environment.EnvCorrelationMatrix.redim(10, 10);
    session.EnvironmentPairSampleCount = 0;
    analysis.system.ModulePairCompensating.redim(13, 30, 1);
    analysis.system.ModulePairCounts.redim(13, 30, 1);
    analysis.system.ModuleCorrelations.redim(13, 30, 1);
    analysis.system.ModulePairSampleCount.fill(0);
    analysis.system.ModulePairSampleMax = 0;
    // Starts on the pair of rows 1 and 2, so the selection names two different rows from the
    // beginning.
    session.CorrelationPairIndex = {1, 2};
}

void resetSystemFiles(Session& session, Analysis& analysis) {
    // The diagram's working file keeps the name the start-up gave it.
    analysis.system.SystemDiagramTitle = session.SystemDiagramOpenPath = kUntitled;
    // The fill blanks the whole array first, then entries 1 to 13 get the untitled name. Entry 0
    // therefore stays blank.
    session.ModuleFilePath.fill(QString());
    for (int m = 1; m <= 13; ++m)
        session.ModuleFilePath[m] = kUntitled;
    session.ModuleFileName.fill(QString());
    session.ModuleFileFolder.fill(QString());
    session.ModuleChanged.fill(false);
    session.ModuleTitle.fill(QString());
    session.ModuleRowText.redim(13, 31);
    // An integer, not a bool: 1 is the starting state of a new analysis.
    analysis.system.ModuleEditAllowed = 1;
    // Each library list is emptied in place, so the number of lists stays what it was.
    for (QStringList& l : analysis.system.ModuleLibraryData)
        l.clear();
}

// The one reset step that takes the settings: a new analysis also puts the database sort keys
// back, whatever the user sorted by before.
void resetStoresAndSelection(Session& session, Settings& settings, Analysis& analysis) {
    session.DatabaseParameterFound = {false, false};
    session.InstrumentDbFile.clear();
    settings.ParameterSortKey = QStringLiteral("Parameter Name");
    settings.ItemSortKey = QStringLiteral("Control Number");
    // The template, subject and measuring parameters get identical values here. Each figure is
    // reset together with its pattern, so a zero bias uncertainty reads 0.000 and a zero coverage
    // factor 0.00.
    for (ParameterRecord* p : {&session.TemplateParameter, &analysis.records.SUParameter,
                               &analysis.records.MTEParameter}) {
        p->CoverageFactor = p->BiasUncertainty = p->SampleSize = p->ConfidenceLevel =
            p->BiasOffset = 0.0;
        p->CoverageFactorFormat = p->ConfidenceLevelFormat = kConfidenceFormat;
        p->BiasUncertaintyFormat = p->BiasOffsetFormat = kUncertaintyFormat;
        p->SampleSizeFormat = kIntegerFormat;
        p->StdUncertaintyEntered = p->BiasDataMode = p->BiasDataOption = false;
        p->LimitDistribution.clear();
        p->TolDisplay = true;
        p->TwoSided = true;
        p->SymmetricSpecs = true;
        p->DisplayUnitOption = 1;
        p->PctInTolerance = 0.0;
        p->PctInToleranceFormat = QStringLiteral("##0.00");
        p->CalIntervalFormat = kConfidenceFormat;
    }
    session.TemplateItem.ReferenceStandard =
        session.ParameterItem[ParameterSide::Subject].ReferenceStandard =
            session.ParameterItem[ParameterSide::Measuring].ReferenceStandard = false;
    analysis.bias.SUDistributionHalfWidth = analysis.bias.MTEDistributionHalfWidth = 0.0;
    session.TemplateUpdateInProgress = true;
    session.SuppressDataMessages = false;
    session.ErrorPlotTolDisplay = true;
    session.ErrorPlotLimits = QStringLiteral("Error");
    session.InToleranceSource = QStringLiteral("SU");
    session.OtherInTolerance = 0.0;
    analysis.mainTable.DeviationUnits = QStringLiteral("Nominal");
    session.SmpcConfiguration = QStringLiteral("Indirect");
    // A fraction of 1, unlike the total confidence of resetMainTable, which is stored in percent
    // as 95.0. Mixing the two scales would be off by a factor of 100.
    session.SmpcConfidenceLevel = 0.95;
    // The name and the option index are two records of one choice and are set as a pair, "None"
    // with 3. Code that changes one has to change the other.
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("None");
    analysis.mainTable.ConfigurationOptionIndex = 3;
    analysis.mainTable.UseDefaultCombination = true;
}

void resetMainTable(Session& session, Analysis& analysis) {
    // Runs before the assignments of this step, so where both write a field, the values below
    // stand.
    ReadMainScreenOptions(analysis);
    session.BiasStdUncertainty[ParameterSide::Measuring] =
        session.BiasStdUncertainty[ParameterSide::Subject] =
            analysis.mainTable.TestProcessUncertainty = session.TotalErrorLimits = 0.0;
    // A fraction again, while TotalConfidence two lines below holds the same level in percent:
    // 0.95 here, 95.0 there.
    session.ProcessInToleranceFraction = 0.95;
    analysis.mainTable.TestProcessUncertaintyIsTotal = true;
    analysis.mainTable.TotalConfidence = 95.0;
    analysis.mainTable.TotalConfidenceFormat = kConfidenceFormat;
    // The other half of the array begun in resetOptionsAndNotes, which sets entry 1 to 0.
    analysis.bias.UGrowthValues[0] = 95.0;
    // Covers rows 0 to 12, the extent of the per-row session flags written in the same pass.
    // Analysis rows and session flags share the index r, so they have to be reset over the same
    // range.
    for (int r = 0; r <= 12; ++r) {
        analysis.mainTable.rows[r].ErrorSourceLimits =
            analysis.mainTable.rows[r].ErrorSourceStdUncertainty =
                analysis.mainTable.rows[r].ErrorSourceDegFreedom = 0.0;
        analysis.mainTable.rows[r].ErrorSourceLimitsFormat =
            analysis.mainTable.rows[r].ErrorSourceStdUncertaintyFormat = kUncertaintyFormat;
        analysis.mainTable.rows[r].ErrorSourceConfidence = 95.0;
        analysis.mainTable.rows[r].ErrorSourceConfidenceFormat = kConfidenceFormat;
        analysis.mainTable.rows[r].ErrorSourceUnits.clear();
        // The digit counts repeat the decimals of the patterns set above: 3 for "#,##0.000", and 2
        // just below for the "#,##0.00" of the confidence.
        analysis.mainTable.rows[r].ErrorSourceStdUncertaintyDigits =
            analysis.mainTable.rows[r].ErrorSourceLimitsDigits = 3;
        analysis.mainTable.rows[r].ErrorSourceConfidenceDigits = 2;
        analysis.mainTable.rows[r].ErrorSourceStdUncertaintyPrecision =
            analysis.mainTable.rows[r].ErrorSourceLimitsPrecision =
                analysis.mainTable.rows[r].ErrorSourceConfidencePrecision =
                    analysis.mainTable.rows[r].ErrorSourcePrecisionSet = 0;
        // Of the two ways to give a row its size, the limits count as entered and the standard
        // uncertainty does not, so the two flags start opposed. The row itself starts undefined.
        session.RowErrorLimitsEntered[r] = true;
        session.RowStdUncertaintyEntered[r] = analysis.mainTable.rows[r].ErrorSourceDefined = false;
    }
    for (ParameterRecord* p : {&analysis.records.SUParameter, &analysis.records.MTEParameter}) {
        p->ResolutionDigits = 0;
        p->ResolutionIncrement = 0.0;
        p->ResolutionIncrementFormat = QStringLiteral("##0");
        p->ResolutionLimit = 0.0;
        p->ResolutionType = 0;
        p->ResolutionDefined = true;
    }
}

// What the later steps of the reset give the state that the analysis file's
// first sections carry.
void resetSectionState(Session& session, Analysis& analysis) {
    // resetRootVariables loops up to this count, so that step has to come before this one. With
    // the count already at zero it would clear no variable at all.
    analysis.root.RootVariableCount = 0;
    analysis.mainTable.MainScratchpadFile.clear();
    // A new analysis starts with one module, not none. resetWorksheets sets the same value again,
    // so the two have to agree.
    analysis.system.ModuleCount = 1;
    analysis.system.ModuleShown.fill(false);
    analysis.computation.ComputationRowCount.fill(0);
    session.ComponentUncertaintyType.fill(QString());
    for (ParameterRecord* p : {&analysis.records.SUParameter, &analysis.records.MTEParameter,
                               &session.TemplateParameter})
        p->PctOfReadingUnits = p->PctOfScaleUnits = p->PctOfRangeUnits = QStringLiteral("pct");
    analysis.samples.DataEntrySampleMean.fill(0.0);
    analysis.samples.DataEntryCorrectionFactor.fill(0.0);
    analysis.samples.DataEntryCorrectionOffset.fill(0.0);
    analysis.samples.DataEntryIncludeOffset = {false, false};
    analysis.mainTable.UseEstimatedValue = false;
    analysis.root.UserComputedValue = 0.0;
    // The figures were just replaced by defaults rather than computed, so the flags that call for
    // a new computation start raised.
    session.ToleranceRecomputeNeeded = session.BiasOutdated[ParameterSide::Measuring] =
        session.BiasOutdated[ParameterSide::Subject] = true;
}

// The values of the worksheets that a new analysis starts afresh: those of the
// analysis, then those the session keeps beside them.
#define VM_WORKSHEET_DEFAULTS(X) \
    X(system.ModuleLastRow) \
    X(report.ReportSubmitterDate) \
    X(report.ReportApproverDate) \
    X(report.ShowReportTitle) \
    X(report.ShowOrganization) \
    X(report.ShowFileName) \
    X(report.ShowSignatures) \
    X(mainTable.TestProcessLimitsFormat) \
    X(samples.DataEntryMode) \
    X(samples.DataEntrySampleCount) \
    X(samples.DataEntryComputedCount) \
    X(samples.DataEntryValueCount) \
    X(samples.DataEntryStdUncertainty) \
    X(samples.DataEntryMeasurementUnits) \
    X(samples.DataEntryDeviationUnits) \
    X(samples.DataEntryDataFormat) \
    X(samples.DataEntryTStatistic) \
    X(samples.DataEntryGridOption1) \
    X(samples.DataEntryGridOption2) \
    X(samples.DataEntryHistogramOfDeviations) \
    X(samples.DataEntryUseMeanUncertainty) \
    X(samples.DataEntryCorrectionFactorFormat) \
    X(samples.DataEntryCorrectionOption) \
    X(samples.DataEntryCorrectionOffsetFormat) \
    X(samples.DataEntrySampleSizeTyped) \
    X(samples.DataEntryMeanTyped) \
    X(samples.DataEntryConfidenceLimitsEntered) \
    X(samples.DataEntryMeasuredValues) \
    X(samples.DataEntryDeviations) \
    X(samples.DataEntryStdDeviations) \
    X(samples.DataEntryCellCounts) \
    X(samples.DataEntryEffectivePopulation) \
    X(samples.DataEntryDistributionUncertainty) \
    X(samples.DataEntryTStatisticEntered) \
    X(samples.DataEntryColumnCount) \
    X(samples.MTEHistogramLabels) \
    X(samples.SUHistogramLabels) \
    X(samples.MTEHistogramValues) \
    X(samples.SUHistogramValues) \
    X(samples.DataEntryOverride) \
    X(samples.DataEntrySampleSize) \
    X(samples.DataEntryUseComputedValue) \
    X(environment.EnvTotalVariance) \
    X(environment.EnvTotalFormat) \
    X(environment.EnvParamName) \
    X(environment.EnvParamMeasurementArea) \
    X(environment.EnvParamReadingUnits) \
    X(environment.EnvParamReadingUnitsIndex) \
    X(environment.EnvParamUnits) \
    X(environment.EnvParamOffsetUnitsIndex) \
    X(environment.EnvParamStoredValue) \
    X(environment.EnvParamConfidence) \
    X(environment.EnvParamConfidenceFormat) \
    X(environment.EnvParamCoefficient) \
    X(environment.EnvParamCoefficientFormat) \
    X(environment.EnvEngineeringCoefficient) \
    X(environment.EnvEngineeringCoefficientFormat) \
    X(environment.EnvCoefficientUnitsConversion) \
    X(environment.EnvCoefficientUnitsConversionFormat) \
    X(environment.EnvDeviationFromReference) \
    X(environment.EnvDeviationFromReferenceFormat) \
    X(environment.EnvParamStdUncertainty) \
    X(environment.EnvParamStdUncertaintyFormat) \
    X(environment.EnvParamLimit) \
    X(environment.EnvParamLimitFormat) \
    X(environment.EnvParamDegFreedom) \
    X(environment.EnvSpecFixed) \
    X(environment.EnvSpecPctReading) \
    X(environment.EnvSpecPctScale) \
    X(environment.EnvSpecPctRange) \
    X(environment.EnvParamReadingValue) \
    X(environment.EnvParamReadingText) \
    X(environment.EnvSpecRangeText) \
    X(environment.EnvSpecFullScaleText) \
    X(environment.EnvSpecFixedText) \
    X(environment.EnvSpecPctReadingText) \
    X(environment.EnvSpecPctScaleText) \
    X(environment.EnvSpecPctRangeText) \
    X(environment.EnvParamRecompute) \
    X(environment.EnvWorkupText) \
    X(environment.EnvParamOption) \
    X(environment.EnvParamComments) \
    X(environment.EnvSubjectValue) \
    X(environment.EnvSubjectValueFormat) \
    X(environment.EnvSubjectValueSource) \
    X(environment.EnvCorrectionValues) \
    X(environment.EnvCorrectionOption) \
    X(environment.EnvCorrectionApplied) \
    X(environment.EnvCorrectionDigits) \
    X(environment.EnvCorrectionTotal) \
    X(environment.EnvCorrectionAvailable) \
    X(environment.EnvCorrectionTotalDigits) \
    X(records.MTEBiasCalcValue)
// The counterpart for the session: the format of the environment's degrees of freedom lives there,
// although the values themselves are in the list above. In both lists each line but the last needs
// its trailing backslash; a backslash after the last entry would pull the next line into the
// macro.
#define VM_WORKSHEET_SESSION_DEFAULTS(X) X(EnvParamDegFreedomFormat)

// The environment worksheet, the samples of the data entry worksheet, the
// module rows and the report cover. What the defaults below do not name
// starts as in a fresh program, so that nothing of the previous analysis
// stays behind.
void resetWorksheets(Session& session, Analysis& analysis) {
    // Copied by value before the list below overwrites the member. Entries 11 to 13 are put back
    // from this copy; taken after the copying, it would hold fresh values and the rows of those
    // slots would be lost.
    const SlotIntegers lastRows = analysis.system.ModuleLastRow;
    // The values of a new analysis and session, made once: every open of a
    // file starts from them.
    static const Analysis freshAnalysis;
    static const Session freshSession;
// Turns each name of the list into one assignment. X(report.ShowFileName), for example, becomes
// analysis.report.ShowFileName = freshAnalysis.report.ShowFileName. The macro is undefined after
// use because the session's list needs the same name with another body.
#define VM_RESET_MEMBER(name) analysis.name = freshAnalysis.name;
    VM_WORKSHEET_DEFAULTS(VM_RESET_MEMBER)
#undef VM_RESET_MEMBER
#define VM_RESET_MEMBER(name) session.name = freshSession.name;
    VM_WORKSHEET_SESSION_DEFAULTS(VM_RESET_MEMBER)
#undef VM_RESET_MEMBER
    session.Import = ImportSettingsStore{};
    // The module slots after the chain keep their rows.
    for (int m = 11; m <= 13; ++m)
        analysis.system.ModuleLastRow[m] = lastRows[m];

    // Follows the copying on purpose: the list restores whole members, so anything set for a
    // single parameter before it would be overwritten. Parameters are numbered 1 to 10.
    for (int e = 1; e <= 10; ++e)
        clearEnvironmentParameter(analysis, session, e);
    // The list above has just given this format its value from the fresh analysis; the assignment
    // has to come later to prevail. The same holds for the test process limits format further
    // down.
    analysis.environment.EnvTotalFormat = kUncertaintyFormat;

    analysis.system.ModuleCount = 1;
    // Stops at 10, so the rows just restored for slots 11 to 13 survive.
    for (int m = 0; m <= 10; ++m)
        analysis.system.ModuleLastRow[m] = 0;

    analysis.mainTable.TestProcessLimits = 0.0;
    analysis.mainTable.TestProcessLimitsFormat = kUncertaintyFormat;
    analysis.samples.SUHistogramValues.clear();
    analysis.samples.MTEHistogramValues.clear();
    analysis.records.SUParameter.CoverageFactorEntered =
        analysis.records.MTEParameter.CoverageFactorEntered = false;
    // The cover's names and titles are blanked one by one, while its dates and display switches
    // came from the fresh analysis through the list above. A new cover field needs a place in one
    // of the two.
    for (QString* s :
         {&analysis.report.ReportTitle, &analysis.report.ReportSubmitter,
          &analysis.report.ReportSubmitterTitle, &analysis.report.ReportSubmitterOrg,
          &analysis.report.ReportApprover, &analysis.report.ReportApproverTitle,
          &analysis.report.ReportApproverOrg, &analysis.report.ReportOrganization,
          &analysis.report.ReportLocation, &analysis.records.SUParameter.AnalysisCategory,
          &analysis.records.MTEParameter.AnalysisCategory}) {
        s->clear();
    }
    // The report's section choices and the options dialog's remembered checks.
    session.ReportSectionSelected.fill(false);
    session.ReportItemSelection = {};
}

// The root variables of the user-defined worksheet are cleared one by one
// before their count goes; the imported summaries and the calculator counts
// go whole.
void resetRootVariables(Session& session, Analysis& analysis) {
    // Variables count from 1, so a count of 3 clears 1, 2 and 3, and a count of 0 clears none. The
    // bound is read again on each pass, so ClearErrorSourceTables must not lower the count, or the
    // loop would end early.
    for (qint32 i = 1; i <= analysis.root.RootVariableCount; ++i)
        ClearErrorSourceTables(analysis, session, i);
    analysis.root.RootImportedSummary.erase();
    analysis.root.RootUseImported.clear();
    analysis.root.UserDofCalcCountTotal.clear();
    analysis.root.UserDofCalcCountWithin.clear();
    analysis.root.RootVariableCount = 0;
    // No root variable is left to hold a sample.
    analysis.root.RootSampleCapacity = 0;
}

}  // namespace

// Resets values only and deletes no file; the names of working files should be dealt with first,
// as ResetAnalysis does. The root variables go first because their clearing depends on the old
// count, and the worksheet steps come late because they overwrite members that earlier steps also
// set.
void resetAnalysisValues(Session& session, Settings& settings, Analysis& analysis) {
    resetRootVariables(session, analysis);
    resetRecords(session, analysis);
    resetOptionsAndNotes(session, analysis);
    resetCorrelations(session, analysis);
    resetSystemFiles(session, analysis);
    resetStoresAndSelection(session, settings, analysis);
    resetMainTable(session, analysis);
    resetSectionState(session, analysis);
    resetWorksheets(session, analysis);
    // Comes after resetWorksheets, whose copying of whole members would otherwise replace the
    // defaults set here.
    resetWorksheetDefaults(session, analysis);
    // Lowered last, so that a change flag raised by any step above does not make the new analysis
    // look edited.
    session.AnalysisChanged = false;
}

// The single gate for deleting working files. Blank paths and files that are already gone are
// passed over, so callers may hand in unfilled or repeated names. A file that cannot be removed
// stays without a message.
void deleteWorkingFile(Settings& settings, const QString& path) {
    // With an empty home folder the comparison below would be against "/Temp" at the root of the
    // file system, so nothing is deleted then.
    if (settings.HomeFolder.isEmpty() || path.trimmed().isEmpty())
        return;
    // absolutePath gives the folder that holds the file, without its name. A file in Temp itself
    // matches; one in Temp/sub has the folder Temp/sub and is kept.
    const QFileInfo info(path);
    // Only a file of ours, directly in our folder: never a folder, never
    // a file elsewhere that happens to be named.
    if (info.isFile() &&
        isSameFile(info.absolutePath(), settings.HomeFolder + QStringLiteral("/Temp")))
        QFile::remove(path);
}

// Collects the paths from the four places that hold them: the main screen, the root variables,
// each row of each module and the copies made when scratch pads were opened. The session fields
// called titles carry file paths. Existence is not checked and duplicates may remain;
// deleteWorkingFile copes with both.
QStringList scratchpadWorkingFiles(const Analysis& analysis, const Session& session) {
    QStringList files = {session.MainScratchpadTitle};
    files << session.RootScratchpadTitles;
    for (int m = 0; m < int(SystemChain::size()); ++m) {
        for (const ParameterRow& row : analysis.system[m].rows)
            files << row.ModuleScratchpadName;
    }
    files << session.ScratchpadOpenedCopies;
    // A null QString compares equal to an empty one, so this drops every unfilled entry. Names
    // made only of spaces stay and are skipped at deletion.
    files.removeAll(QString());
    return files;
}

void deleteScratchpadWorkingFiles(const Analysis& analysis, const Session& session,
                                  Settings& settings) {
    // The search for strays below lists a folder built from the home folder, so it needs the same
    // guard as deleteWorkingFile.
    if (settings.HomeFolder.isEmpty())
        return;
    for (const QString& path : scratchpadWorkingFiles(analysis, session))
        deleteWorkingFile(settings, path);
    // A row deleted from the tables took its entry along, not its file.
    // Matched by hand: name filters would build their patterns at every open.
    const auto isStray = [](const QString& name) {
        // The ending counts only for the first three prefixes: tempMSScratch1.usr is a stray,
        // tempMSScratch1.txt is not. A name that begins with tempScratchOpen matches with any
        // ending. The comparison is case-sensitive.
        const bool usr = name.endsWith(QLatin1String(".usr"));
        return (usr && (name.startsWith(QLatin1String("tempMSScratch")) ||
                        name.startsWith(QLatin1String("tempUserFileName")) ||
                        name.startsWith(QLatin1String("tempSysFileName")))) ||
               name.startsWith(QLatin1String("tempScratchOpen"));
    };
    // entryList returns a finished list, so deleting while looping does not disturb it, and a
    // missing folder simply gives no names. Hidden files are listed too, as they would otherwise
    // stay behind.
    const QDir temp(settings.HomeFolder + QStringLiteral("/Temp"));
    for (const QString& name : temp.entryList(QDir::Files | QDir::Hidden)) {
        if (isStray(name))
            deleteWorkingFile(settings, temp.filePath(name));
    }
}

namespace {

// True when the temporary file holds an object that the user file lacks.
bool holdsUnsavedObject(const QString& temporary, const QString& userFile) {
    // A missing, empty or unreadable temporary file counts as nothing to lose. Past that point
    // doubt goes the other way: a user file that is missing or cannot be read makes the contents
    // count as unsaved.
    const QFileInfo info(temporary);
    if (temporary.trimmed().isEmpty() || !info.isFile() || info.size() == 0)
        return false;
    QByteArray kept;
    QByteArray saved;
    if (!readWholeFile(temporary, kept))
        return false;
    // Evaluated left to right, so the contents are compared only once both were read in full. The
    // comparison is byte by byte: a single changed byte counts as unsaved, a saved identical copy
    // does not.
    return !QFileInfo(userFile).isFile() || !readWholeFile(userFile, saved) || saved != kept;
}

}  // namespace

// Compares each working file named by the session or a module row with the user's file for the
// same place, and returns readable names of the places that differ, ready for the message. An
// empty list means nothing would be lost. It changes neither state nor files.
QStringList unsavedScratchpads(const Analysis& analysis, const Session& session) {
    QStringList places;
    if (holdsUnsavedObject(session.MainScratchpadTitle, analysis.mainTable.MainScratchpadFile))
        places << QStringLiteral("the main screen");
    // The session's list sets the length. value(i) gives an empty string past the end of the
    // analysis's lists, so a shorter list there means no user file and the contents count as
    // unsaved.
    for (qsizetype i = 0; i < session.RootScratchpadTitles.size(); ++i) {
        if (!holdsUnsavedObject(session.RootScratchpadTitles[i],
                                analysis.root.RootScratchpadFiles.value(i)))
            continue;
        const QString name = analysis.root.RootVariableNames.value(i).trimmed();
        // Entry 0 belongs to the worksheet itself, later entries to the root variables. A variable
        // without a name is given by its number, so entry 3 reads "root variable 3".
        places << (i == 0 ? QStringLiteral("the user-defined worksheet")
                          : QStringLiteral("root variable ") +
                                (name.isEmpty() ? QString::number(i) : name));
    }
    for (int m = 0; m < int(SystemChain::size()); ++m) {
        // Goes through rows 0 to 31 by number rather than over the row container, because the
        // number appears in the message.
        for (int r = 0; r <= 31; ++r) {
            const ParameterRow& row = analysis.system[m].row(r);
            if (!holdsUnsavedObject(row.ModuleScratchpadName, row.ModuleScratchpadFile))
                continue;
            // Gives, for example, "module 2, row 5", followed by the parameter name in brackets if
            // there is one. The name is appended rather than passed to arg, so a percent sign in
            // it is not taken for a placeholder.
            QString place = QStringLiteral("module %1, row %2").arg(m).arg(r);
            if (!analysis.system[m].row(r).ModuleParameterName.trimmed().isEmpty())
                place += QStringLiteral(" (") +
                         analysis.system[m].row(r).ModuleParameterName.trimmed() + QLatin1Char(')');
            places << place;
        }
    }
    return places;
}

// Returns true when the caller may go on, which includes the case without unsaved contents, where
// no question appears. It only asks; the deletion is left to the caller and has to come
// afterwards, since cleanWorkingFiles clears the names this check reads.
bool askToDiscardScratchpads(const Analysis& analysis, const Session& session) {
    const QStringList places = unsavedScratchpads(analysis, session);
    if (places.isEmpty())
        return true;
    // Only Yes lets the caller continue; any other answer of the box returns false.
    return MsgBox(QStringLiteral("The scratch pad of ") + places.join(QStringLiteral(", ")) +
                      QStringLiteral(" holds contents that were never saved to a scratchpad "
                                     "file.  They are deleted now.") +
                      QStringLiteral("\r\n\r\n") +
                      QStringLiteral("Do you want to continue without them?"),
                  MsgButtons::YesNo, MsgIcon::Exclamation,
                  QStringLiteral("Scratchpad Not Saved")) == MsgAnswer::Yes;
}

// Deletes first and forgets the names afterwards; the other way round the files could no longer be
// found by name. Without a home folder it returns at once and leaves the names in the state as
// they are.
void cleanWorkingFiles(Analysis& analysis, Session& session, Settings& settings) {
    if (settings.HomeFolder.isEmpty())
        return;
    const QString temp = settings.HomeFolder + QStringLiteral("/Temp");
    // The first three names come from the session and may be blank, which deleteWorkingFile skips.
    // The last is a fixed name that no state records.
    QStringList named = {session.SystemDiagramLastFile, session.SystemEquationLastFile,
                         session.ErrorEquationLastFile, temp + QStringLiteral("/tempFile.vlm")};
    for (const QString& path : named)
        deleteWorkingFile(settings, path);
    deleteScratchpadWorkingFiles(analysis, session, settings);
    // Makes the Temp folder if it is missing, so that later working files have a place; an
    // existing folder is left as it is.
    QDir().mkpath(temp);
    session.MainScratchpadTitle.clear();
    session.MainScratchpadState = 0;
    session.ScratchpadOpenedCopies.clear();
    analysis.system.forEachRow([](ParameterRow& row) {
        row.ModuleScratchpadName.clear();
        row.ModuleScratchpadState = 0;
    });
    session.SystemDiagramLastFile.clear();
    session.SystemEquationLastFile.clear();
    session.ErrorEquationLastFile.clear();
    // The three lists run in parallel by index and restart with two entries: 0 for the worksheet
    // and 1 for a first root variable. The user's own scratchpad files are only forgotten here;
    // this function does not pass them to deletion.
    analysis.root.RootScratchpadFiles = QStringList(2);
    session.RootScratchpadTitles = QStringList(2);
    session.RootScratchpadStates = IntList(2);
}

// Carries out the whole reset without asking. A caller that wants the user's consent to lose
// unsaved scratch pads has to call askToDiscardScratchpads before it.
void ResetAnalysis(Analysis& analysis, Session& session, Settings& settings) {
    // The working files are named by the state that the values reset clears.
    deleteSpcHandoffFile(session);
    cleanWorkingFiles(analysis, session, settings);
    resetAnalysisValues(session, settings, analysis);
    session.UseAsMeasReference = false;
}
