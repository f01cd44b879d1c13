#include "document/AnalysisDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <memory>

#include "document/AnalysisDocument.h"
#include "document/SettingsReaders.h"
#include "document/WorksheetDefaults.h"
#include "document/exchange/TresvikFile.h"
#include "model/EnvironmentParameters.h"
#include "model/RecordProcedures.h"
#include "model/RootVariableTables.h"
#include "model/State.h"
#include "platform/TextFile.h"

namespace {

const QString kIntegerFormat = QStringLiteral("#,##0");
const QString kUncertaintyFormat = QStringLiteral("#,##0.000");
const QString kConfidenceFormat = QStringLiteral("#,##0.00");
const QString kProbabilityFormat = QStringLiteral("##0.0000");
const QString kUntitled = QStringLiteral("(Untitled)");

void resetRecords() {
    LoadingForReport = false;
    ClearItemRecord();
    StoreSUUnitID();
    StoreSUParameter();
    StoreMTEUnitID();
    StoreMTEParameter();
    ClearParameterRecord();

    MeasurementArea.clear();
    TemplateParameter.CoverageFactorEntered = false;
    SUParameter.NominalUnitsIndex = -1;
    TemplateParameter.LowerToleranceOffset = TemplateParameter.UpperToleranceOffset = 0.0;
    TemplateParameter.LowerLimitFormat = TemplateParameter.UpperLimitFormat = kIntegerFormat;
    MTETestPoint = MTETestPointPhysicalLimit = 0.0;
    MTETestPointFormat.clear();
    MTETestPointPhysicalLimitFormat.clear();
    OperatorDegreesOfFreedom = 0.0;
    for (ParameterRecord* p : {&SUParameter, &MTEParameter}) {
        p->OffsetUnits.clear();
        p->NominalUnits.clear();
        p->NominalValue = 0.0;
    }
    MTEParameter.NominalValueFormat = QStringLiteral("##0");

    StoreMTEUnitID();
    StoreMTEParameter();
    StoreSUUnitID();
    StoreSUParameter();
    PutTemplateUnitID();
    PutTemplateParameter();
}

void resetOptionsAndNotes() {
    SUToleranceFlag = MTEToleranceFlag = ToleranceWorksheetFlag = true;
    MeanOption[0] = 1;
    SUParameter.SpecOption = MTEParameter.SpecOption = 0;
    TotalsComputed = false;
    TotalDegreesOfFreedom = 0.0;
    PlotDegreesOfFreedom = EnteredDegreesOfFreedom = 0.0f;
    TestProcessUncertaintyIsTotal = true;
    for (ParameterRecord* p : {&SUParameter, &MTEParameter, &TemplateParameter})
        p->CoverageFactorEntered = false;
    MessageFormResult = -1;
    for (IntList* l :
         {&ReportPrinted, &ReportOptionsVisited, &MainStepDone, &ProcessStepDone, &UserStepDone,
          &SystemStepDone})
        l->fill(0);
    ConfigurationChosen = false;
    ModuleLibrarySelected = false;
    DegFreedomOption = SUDegFreedomOption = MTEDegFreedomOption = StressDegFreedomOption =
        AncillaryDegFreedomOption = true;
    StressCoverageFactorOption = 0;

    for (QString* s : {&MainScreenNotes, &EnvironmentNotes, &SystemAnalysisNotes, &SUToleranceNotes,
                       &MTEToleranceNotes, &OperatorNotes, &UserWorksheetNotes, &SUTemplateNotes,
                       &MTETemplateNotes, &StressNotes, &SmpcNotes, &NotesContextKey}) {
        s->clear();
    }
    EnvironmentParameterNotes.fill(QString());
    SamplingNotes.fill(QString());
    ModuleNotes.fill(QString());
    DataEntryNotes.fill(QString());
    ResolutionNotes.fill(QString());
    OrdaneNotes.fill(QString());
    ComputationNotes.fill(QString());
    ErrorSourceNotes.redim(13, 30);
    UserVariableComments.clear();
    PlotRange = QStringLiteral("Full");
    DataEntryValueFormat = DataEntryMTEFormat = DataEntrySUFormat = kUncertaintyFormat;
    for (QString* s : {&SUParameter.NominalValueFormat, &MTEParameter.NominalValueFormat,
                       &SUParameter.PhysicalLimitFormat, &MTEParameter.PhysicalLimitFormat,
                       &SUPlotUpperLimitFormat, &SUPlotLowerLimitFormat, &MTEPlotLimitFormats[0],
                       &MTEPlotLimitFormats[1]}) {
        *s = kIntegerFormat;
    }
    SUParameter.ReliabilityPoint.clear();
    MTEParameter.ReliabilityPoint = QStringLiteral("AOP");
    SUBiasCalcValue = 0.0;
    for (ParameterRecord* p : {&SUParameter, &MTEParameter}) {
        p->BiasCalcTime = p->BiasCalcTimeShown = 0.0;
        p->BiasCalcTimeFormat.clear();
        p->BiasCalcTimeUnits.clear();
        p->EOP = p->AOP = p->BOP = 0.0;
        p->EOPFormat = p->AOPFormat = p->BOPFormat = kProbabilityFormat;
        p->ToleranceUnitFactor = 1.0;
    }
    ReliabilityModelForSubject = true;
    ReliabilityModelForMeasuring = false;
    for (ParameterRecord* p : {&SUParameter, &MTEParameter, &TemplateParameter}) {
        p->ReliabilityModel.clear();
        p->ReliabilityModelIndex = 0;
    }
    ParameterBiasSign = {1, 1};
    ParameterIncludeBias = {false, false};
    UGrowthTime = SUInToleranceProbability = 0.0;
    UGrowthValues[1] = 0.0;
    ParameterAdjusted = InToleranceReference = 0;
    SUPlotZoom = MTEPlotZoom = 1.0f;
    MTEParameter.SpecFromDatabase = false;
}

void resetCorrelations() {
    MainCorrelation.redim(12, 12);
    MainPairSamplesX.redim(12, 12, 1);
    MainPairSamplesY.redim(12, 12, 1);
    MainPairCounts.redim(12, 12);
    MainPairCompensating.redim(12, 12);
    LegacyCorrelation.redim(12, 12);
    LegacyPairSamplesX.redim(12, 12, 1);
    LegacyPairSamplesY.redim(12, 12, 1);
    LegacyPairCounts.redim(12, 12);
    LegacyPairCompensating.redim(12, 12);
    MainPairSampleCount = 0;
    OperatorCorrelation = 0.0;
    OperatorPairData.redim(2, 1);
    OperatorCorrelationFlags = {0, 0};
    UserPairSamplesX.erase();
    UserPairSamplesY.erase();
    UserPairCounts.erase();
    UserPairCompensating.erase();
    UserCorrelation.erase();
    EquipmentList.erase();
    UserPairSampleCount = 0;
    EquipmentListCount = {0, 0};
    UserWorksheetLabels[1] = UserWorksheetLabels[2] = QStringLiteral("User Defined");
    for (int s = 0; s <= 12; ++s) {
        ComputationPairSamplesX[s].redim(30, 30, 1);
        ComputationPairSamplesY[s].redim(30, 30, 1);
        ModulePairSamplesX[s].redim(30, 30, 1);
        ModulePairSamplesY[s].redim(30, 30, 1);
    }
    ComputationPairCounts.redim(13, 30, 1);
    ComputationPairCompensating.redim(13, 30, 1);
    ComputationCorrelations.redim(13, 30, 1);
    ComputationPairSampleCount = 0;
    EnvironmentPairSamplesX.redim(10, 10, 1);
    EnvironmentPairSamplesY.redim(10, 10, 1);
    EnvironmentPairCounts.redim(10, 10);
    EnvironmentPairCompensating.redim(10, 10);
    EnvCorrelationMatrix.redim(10, 10);
    EnvironmentPairSampleCount = 0;
    ModulePairCompensating.redim(13, 30, 1);
    ModulePairCounts.redim(13, 30, 1);
    ModuleCorrelations.redim(13, 30, 1);
    ModulePairSampleCount.fill(0);
    ModulePairSampleMax = 0;
    CorrelationPairIndex = {1, 2};
}

void resetSystemFiles() {
    // The diagram's working file keeps the name the start-up gave it.
    SystemDiagramTitle = SystemDiagramOpenPath = kUntitled;
    ModuleFilePath.fill(QString());
    for (int m = 1; m <= 13; ++m)
        ModuleFilePath[m] = kUntitled;
    ModuleFileName.fill(QString());
    ModuleFileFolder.fill(QString());
    ModuleChanged.fill(false);
    ModuleTitle.clear();
    ModuleRowText.clear();
    ModuleFileLoading = false;
    ModuleEditAllowed = 1;
    for (QStringList& l : ModuleLibraryData)
        l.clear();
}

void resetStoresAndSelection() {
    DatabaseParameterFound = {false, false};
    InstrumentDbFile.clear();
    ParameterSortKey = QStringLiteral("Parameter Name");
    ItemSortKey = QStringLiteral("Control Number");
    for (ParameterRecord* p : {&TemplateParameter, &SUParameter, &MTEParameter}) {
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
    TemplateItem.ReferenceStandard = SUItem.ReferenceStandard = MTEItem.ReferenceStandard = false;
    SUDistributionHalfWidth = MTEDistributionHalfWidth = 0.0;
    TemplateUpdateInProgress = true;
    SuppressDataMessages = false;
    ErrorPlotTolDisplay = true;
    ErrorPlotLimits = QStringLiteral("Error");
    InToleranceSource = QStringLiteral("SU");
    OtherInTolerance = 0.0;
    DeviationUnits = QStringLiteral("Nominal");
    SmpcConfiguration = QStringLiteral("Indirect");
    SmpcConfidenceLevel = 0.95;
    MeasurementConfiguration = QStringLiteral("None");
    ConfigurationOptionIndex = 3;
    UseDefaultCombination = true;
}

void resetMainTable() {
    ReadMainScreenOptions();
    MTEBiasStdUncertainty = SUBiasStdUncertainty = TestProcessUncertainty = TotalErrorLimits = 0.0;
    ProcessInToleranceFraction = 0.95;
    TestProcessUncertaintyIsTotal = true;
    TotalConfidence = 95.0;
    TotalConfidenceFormat = kConfidenceFormat;
    UGrowthValues[0] = 95.0;
    for (int r = 0; r <= 12; ++r) {
        ErrorSourceLimits[r] = ErrorSourceStdUncertainty[r] = ErrorSourceDegFreedom[r] = 0.0;
        ErrorSourceLimitsFormat[r] = ErrorSourceStdUncertaintyFormat[r] = kUncertaintyFormat;
        ErrorSourceConfidence[r] = 95.0;
        ErrorSourceConfidenceFormat[r] = kConfidenceFormat;
        ErrorSourceUnits[r].clear();
        ErrorSourceStdUncertaintyDigits[r] = ErrorSourceLimitsDigits[r] = 3;
        ErrorSourceConfidenceDigits[r] = 2;
        ErrorSourceStdUncertaintyPrecision[r] = ErrorSourceLimitsPrecision[r] =
            ErrorSourceConfidencePrecision[r] = ErrorSourcePrecisionSet[r] = 0;
        RowErrorLimitsEntered[r] = true;
        RowStdUncertaintyEntered[r] = ErrorSourceDefined[r] = false;
    }
    for (ParameterRecord* p : {&SUParameter, &MTEParameter}) {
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
void resetSectionState() {
    RootVariableCount = 0;
    MainScratchpadFile.clear();
    ModuleCount = 1;
    ModuleShown.fill(false);
    ComputationRowCount.fill(0);
    ComponentUncertaintyType.fill(QString());
    for (ParameterRecord* p : {&SUParameter, &MTEParameter, &TemplateParameter})
        p->PctOfReadingUnits = p->PctOfScaleUnits = p->PctOfRangeUnits = QStringLiteral("pct");
    DataEntrySampleMean.fill(0.0);
    DataEntryCorrectionFactor.fill(0.0);
    DataEntryCorrectionOffset.fill(0.0);
    DataEntryIncludeOffset = {false, false};
    UseEstimatedValue = false;
    UserComputedValue = 0.0;
    ToleranceRecomputeNeeded = MTEBiasOutdated = SUBiasOutdated = true;
}

// The values of the worksheets that a new analysis starts afresh.
#define VM_WORKSHEET_DEFAULTS(X) \
    X(ModuleLastRow) X(ReportSubmitterDate) X(ReportApproverDate) X(ShowReportTitle) \
    X(ShowOrganization) X(ShowFileName) X(ShowSignatures) X(TestProcessLimitsFormat) \
    X(DataEntryMode) X(DataEntrySampleCount) X(DataEntryComputedCount) X(DataEntryValueCount) \
    X(DataEntryStdUncertainty) X(DataEntryMeasurementUnits) X(DataEntryDeviationUnits) \
    X(DataEntryDataFormat) X(DataEntryTStatistic) X(DataEntryGridOption1) X(DataEntryGridOption2) \
    X(DataEntryHistogramOfDeviations) X(DataEntryUseMeanUncertainty) \
    X(DataEntryCorrectionFactorFormat) X(DataEntryCorrectionOption) \
    X(DataEntryCorrectionOffsetFormat) X(DataEntrySampleSizeTyped) \
    X(DataEntryConfidenceLimitsEntered) X(DataEntryMeasuredValues) X(DataEntryDeviations) \
    X(DataEntryStdDeviations) X(DataEntryCellCounts) X(DataEntryEffectivePopulation) \
    X(DataEntryDistributionUncertainty) X(DataEntryTStatisticEntered) X(DataEntryColumnCount) \
    X(MTEHistogramLabels) X(SUHistogramLabels) X(MTEHistogramValues) X(SUHistogramValues) \
    X(DataEntryOverride) X(DataEntrySampleSize) X(DataEntryUseComputedValue) X(EnvTotalVariance) \
    X(EnvTotalFormat) X(EnvParamName) X(EnvParamMeasurementArea) X(EnvParamReadingUnits) \
    X(EnvParamReadingUnitsIndex) X(EnvParamUnits) X(EnvParamOffsetUnitsIndex) \
    X(EnvParamStoredValue) X(EnvParamConfidence) X(EnvParamConfidenceFormat) \
    X(EnvParamCoefficient) X(EnvParamCoefficientFormat) X(EnvEngineeringCoefficient) \
    X(EnvEngineeringCoefficientFormat) X(EnvCoefficientUnitsConversion) \
    X(EnvCoefficientUnitsConversionFormat) X(EnvDeviationFromReference) \
    X(EnvDeviationFromReferenceFormat) X(EnvParamStdUncertainty) X(EnvParamStdUncertaintyFormat) \
    X(EnvParamLimit) X(EnvParamLimitFormat) X(EnvParamDegFreedom) X(EnvParamDegFreedomFormat) \
    X(EnvSpecFixed) X(EnvSpecPctReading) X(EnvSpecPctScale) X(EnvSpecPctRange) \
    X(EnvParamReadingValue) X(EnvParamReadingText) X(EnvSpecRangeText) X(EnvSpecFullScaleText) \
    X(EnvSpecFixedText) X(EnvSpecPctReadingText) X(EnvSpecPctScaleText) X(EnvSpecPctRangeText) \
    X(EnvParamRecompute) X(EnvWorkupText) X(EnvParamOption) X(EnvParamComments) X(EnvSubjectValue) \
    X(EnvSubjectValueFormat) X(EnvSubjectValueSource) X(EnvCorrectionValues) \
    X(EnvCorrectionOption) X(EnvCorrectionApplied) X(EnvCorrectionDigits) X(EnvCorrectionTotal) \
    X(EnvCorrectionAvailable) X(EnvCorrectionTotalDigits) X(MTEBiasCalcValue)

// The environment worksheet, the samples of the data entry worksheet, the
// module rows and the report cover. What the defaults below do not name
// starts as in a fresh program, so that nothing of the previous analysis
// stays behind.
void resetWorksheets() {
    const SlotIntegers lastRows = ModuleLastRow;
    const auto fresh = std::make_unique<ProcessState>();
#define VM_RESET_MEMBER(name) name = fresh->name;
    VM_WORKSHEET_DEFAULTS(VM_RESET_MEMBER)
#undef VM_RESET_MEMBER
    // The module slots after the chain keep their rows.
    for (int m = 11; m <= 13; ++m)
        ModuleLastRow[m] = lastRows[m];

    for (int e = 1; e <= 10; ++e)
        clearEnvironmentParameter(e);
    EnvTotalFormat = kUncertaintyFormat;

    ModuleCount = 1;
    for (int m = 0; m <= 10; ++m)
        ModuleLastRow[m] = 0;

    TestProcessLimits = 0.0;
    TestProcessLimitsFormat = kUncertaintyFormat;
    SUHistogramValues.clear();
    MTEHistogramValues.clear();
    SUParameter.CoverageFactorEntered = MTEParameter.CoverageFactorEntered = false;
    for (QString* s :
         {&ReportTitle, &ReportSubmitter, &ReportSubmitterTitle, &ReportSubmitterOrg,
          &ReportApprover, &ReportApproverTitle, &ReportApproverOrg, &ReportOrganization,
          &ReportLocation, &SUParameter.AnalysisCategory, &MTEParameter.AnalysisCategory}) {
        s->clear();
    }
    // The report's section choices and the options dialog's remembered checks.
    ReportSectionSelected.fill(false);
    ReportItemSelection = {};
}

// The root variables of the user-defined worksheet are cleared one by one
// before their count goes; the imported summaries and the calculator counts
// go whole.
void resetRootVariables() {
    for (qint32 i = 1; i <= RootVariableCount; ++i)
        ClearErrorSourceTables(i);
    RootImportedSummary.erase();
    RootUseImported.clear();
    UserDofCalcCountTotal.clear();
    UserDofCalcCountWithin.clear();
    RootVariableCount = 0;
    // No root variable is left to hold a sample.
    RootSampleCapacity = 0;
}

}  // namespace

void resetAnalysisValues() {
    resetRootVariables();
    resetRecords();
    resetOptionsAndNotes();
    resetCorrelations();
    resetSystemFiles();
    resetStoresAndSelection();
    resetMainTable();
    resetSectionState();
    resetWorksheets();
    resetWorksheetDefaults();
    ErrorFlag = false;
    AnalysisChanged = false;
}

void deleteWorkingFile(const QString& path) {
    if (HomeFolder.isEmpty() || path.trimmed().isEmpty())
        return;
    const QFileInfo info(path);
    // Only a file of ours, directly in our folder: never a folder, never
    // a file elsewhere that happens to be named.
    if (info.isFile() && isSameFile(info.absolutePath(), HomeFolder + QStringLiteral("/Temp")))
        QFile::remove(path);
}

void cleanWorkingFiles() {
    if (HomeFolder.isEmpty())
        return;
    const QString temp = HomeFolder + QStringLiteral("/Temp");
    QStringList named = {MainScratchpadTitle, SystemDiagramLastFile, SystemEquationLastFile,
                         ErrorEquationLastFile, temp + QStringLiteral("/tempFile.vlm")};
    named << RootScratchpadTitles;
    for (const QString& path : named)
        deleteWorkingFile(path);
    QDir().mkpath(temp);
    MainScratchpadTitle.clear();
    SystemDiagramLastFile.clear();
    SystemEquationLastFile.clear();
    ErrorEquationLastFile.clear();
    RootScratchpadFiles = QStringList(2);
    RootScratchpadTitles = QStringList(2);
    RootScratchpadStates = IntList(2);
}

void ResetAnalysis() {
    // The working files are named by the state that the values reset clears.
    deleteSpcHandoffFile();
    cleanWorkingFiles();
    resetAnalysisValues();
}
