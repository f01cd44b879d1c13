#pragma once
// What the analysis file holds: the parameters and items, the main table, the random
// samples, each worksheet family's values, the correlation tables, the system modules and
// the report set-up that the file keeps. A file read fills a fresh Analysis.
#include "model/analysis/Sampling.h"
#include "model/analysis/StateTypes.h"

// The parameter and item records and the values beside them.
#define VELMORAN_ANALYSIS_RECORDS(X) \
    X(ParameterRecord, SUParameter) \
    X(ParameterRecord, MTEParameter) \
    /* records: shared values beside the copies */ \
    X(QString, MeasurementArea) \
    X(IntegerPair, ParameterBiasSign, IntegerPair{1, 1}) \
    X(qint16, ParameterAdjusted, 0) \
    X(double, SUBiasCalcValue, 0.0) \
    /* the measuring parameter's twin of SUBiasCalcValue */ \
    X(double, MTEBiasCalcValue, 0.0) \
    /* specification sets: equations 1 upper, 2 lower; columns 1 to 4 by row */ \
    X(qint16, SULimitDisplayDigits, 0) \
    X(TextTriple, SUOrdaneLimitEquations) \
    X(QString, SUOrdaneEquationRtf) \
    X(qint16, SUOrdaneVariableCount, 0) \
    X(TextTable2, SUOrdaneVariableColumns) \
    X(qint16, MTELimitDisplayDigits, 0) \
    X(TextTriple, MTEOrdaneLimitEquations) \
    X(QString, MTEOrdaneEquationRtf) \
    X(qint16, MTEOrdaneVariableCount, 0) \
    X(TextTable2, MTEOrdaneVariableColumns)

// The main table: its rows, the total and the test process.
#define VELMORAN_ANALYSIS_MAIN_TABLE(X) \
    /* set while results use the estimated value: Student's t gives way */ \
    /* to the normal distribution whatever the degrees of freedom */ \
    X(bool, UseEstimatedValue, false) \
    X(RowFlags, IncludeInTotal) \
    X(double, TestProcessLimits, 0.0) \
    /* reader */ \
    X(float, AnalysisFileVersion, 0.0f) \
    X(AnalysisSummaryRecord, AnalysisSummary) \
    /* degrees of freedom, scratch pad, result options */ \
    X(double, TotalDegreesOfFreedom, 0.0) \
    X(float, EnteredDegreesOfFreedom, 0.0f) \
    X(QString, MainScratchpadFile) \
    X(IntegerPair, MeanOption) \
    /* equipment used list: element 0 the rows, 1 the measuring-system flag */ \
    X(IntegerPair, EquipmentListCount) \
    X(TextTable2, EquipmentList) \
    /* main error-source table, rows 0 to 12 */ \
    X(RowDoubles, ErrorSourceLimits) \
    X(RowDoubles, ErrorSourceStdUncertainty) \
    X(RowDoubles, ErrorSourceDegFreedom) \
    X(RowTexts, ErrorSourceLimitsFormat) \
    X(RowTexts, ErrorSourceStdUncertaintyFormat) \
    X(RowDoubles, ErrorSourceConfidence) \
    X(RowTexts, ErrorSourceConfidenceFormat) \
    X(RowTexts, ErrorSourceUnits) \
    X(RowIntegers, ErrorSourceStdUncertaintyDigits) \
    X(RowIntegers, ErrorSourceLimitsDigits) \
    X(RowIntegers, ErrorSourceConfidenceDigits) \
    X(RowIntegers, ErrorSourceStdUncertaintyPrecision) \
    X(RowIntegers, ErrorSourceLimitsPrecision) \
    X(RowIntegers, ErrorSourceConfidencePrecision) \
    X(RowIntegers, ErrorSourcePrecisionSet) \
    X(RowFlags, ErrorSourceDefined) \
    X(double, TotalConfidence, 0.0) \
    X(QString, TotalConfidenceFormat) \
    X(double, TestProcessUncertainty, 0.0) \
    X(bool, TestProcessUncertaintyIsTotal, false) \
    X(QString, MeasurementConfiguration) \
    X(qint16, ConfigurationOptionIndex, 0) \
    X(bool, ConfigurationChosen, false) \
    X(QString, DeviationUnits) \
    X(bool, UseDefaultCombination, false) \
    X(QString, TestProcessLimitsFormat) \
    /* Type B marks and the saved inputs of the degrees-of-freedom calculator */ \
    X(IntegerArray<13>, ErrorSourceTypeBFlag)

// The correlation tables of the main table.
#define VELMORAN_ANALYSIS_CORRELATION(X) \
    /* correlations of the main error sources, rows 0 to 12 */ \
    X(DoubleTable2, MainCorrelation) \
    X(IntegerTable2, MainPairCompensating) \
    X(IntegerTable2, MainPairCounts) \
    X(qint16, MainPairSampleCount, 0) \
    X(TextTable3, MainPairSamplesX) \
    X(TextTable3, MainPairSamplesY)

// The random samples and their statistics.
#define VELMORAN_ANALYSIS_SAMPLES(X) \
    /* results that the summary block shows */ \
    X(DoubleTriple, DataEntrySampleMean) \
    X(DoubleTriple, DataEntryCorrectionFactor) \
    X(DoubleTriple, DataEntryCorrectionOffset) \
    X(FlagPair, DataEntryIncludeOffset) \
    X(QString, DataEntryMTEFormat) \
    X(QString, DataEntrySUFormat) \
    /* Type A samples of the data entry worksheet, parameter 1 (measuring) */ \
    /* and 2 (subject) */ \
    X(IntegerTriple, DataEntryMode) \
    X(DoubleTriple, DataEntrySampleCount) \
    X(LongTriple, DataEntryComputedCount) \
    X(DoubleTriple, DataEntryValueCount) \
    X(DoubleTriple, DataEntryStdUncertainty) \
    X(TextTriple, DataEntryMeasurementUnits) \
    X(TextTriple, DataEntryDeviationUnits) \
    X(TextTriple, DataEntryDataFormat) \
    X(DoubleTriple, DataEntryTStatistic) \
    X(IntegerTriple, DataEntryGridOption1) \
    X(IntegerTriple, DataEntryGridOption2) \
    X(IntegerTriple, DataEntryHistogramOfDeviations) \
    X(IntegerTriple, DataEntryUseMeanUncertainty) \
    X(TextTriple, DataEntryCorrectionFactorFormat) \
    X(IntegerTriple, DataEntryCorrectionOption) \
    X(TextTriple, DataEntryCorrectionOffsetFormat) \
    X(FlagTriple, DataEntrySampleSizeTyped) \
    X(FlagTriple, DataEntryMeanTyped) \
    X(FlagTriple, DataEntryConfidenceLimitsEntered) \
    /* grid cells, parameter 1 to 2 by row 0 to the row count */ \
    X(TextTable2, DataEntryMeasuredValues) \
    X(TextTable2, DataEntryDeviations) \
    X(TextTable2, DataEntryStdDeviations) \
    X(TextTable2, DataEntryCellCounts) \
    X(LongTriple, DataEntryEffectivePopulation) \
    X(DoubleTriple, DataEntryDistributionUncertainty) \
    X(FlagTriple, DataEntryTStatisticEntered) \
    X(IntegerTriple, DataEntryColumnCount) \
    X(TextTriple, MTEHistogramLabels) \
    X(TextTriple, SUHistogramLabels) \
    X(SingleList, MTEHistogramValues) \
    X(SingleList, SUHistogramValues) \
    X(FlagTriple, DataEntryOverride) \
    X(LongTriple, DataEntrySampleSize) \
    /* index 0 the measuring parameter, 1 the subject parameter */ \
    X(FlagPair, DataEntryUseComputedValue) \
    X(DofCalcSettingsPair, DataEntryDofCalcSettings) \
    X(qint16, SmpcUnitsIndex, 0) \
    X(qint16, SmpcOptionIndex, 0)

// The bias worksheets and the uncertainty growth.
#define VELMORAN_ANALYSIS_BIAS(X) \
    /* the main screen's uncertainty-growth panel */ \
    X(UGrowthValueArray, UGrowthValues) \
    X(float, PlotDegreesOfFreedom, 0.0f) \
    X(qint16, InToleranceReference, 0) \
    X(double, UGrowthTime, 0.0) \
    X(double, SUInToleranceProbability, 0.0) \
    X(double, SUDistributionHalfWidth, 0.0) \
    X(double, MTEDistributionHalfWidth, 0.0) \
    X(DofCalcSettingsPair, BiasDofCalcSettings)

// The error sources and root variables of the user-defined worksheet.
#define VELMORAN_ANALYSIS_ROOT(X) \
    /* the root variable last worked on, from 1 */ \
    X(qint32, CurrentRootVariable, 0) \
    X(QStringList, RootScratchpadFiles) \
    X(int, RootVariableCount, 0) \
    /* root variables of the user-defined worksheet */ \
    X(qint16, UserPairSampleCount, 0) \
    X(IntegerTable2, UserPairCompensating) \
    X(IntegerTable2, UserPairCounts) \
    X(DoubleTable2, UserCorrelation) \
    X(TextTable3, UserPairSamplesX) \
    X(TextTable3, UserPairSamplesY) \
    X(TextTriple, UserWorksheetLabels) \
    X(double, UserComputedValue, 0.0) \
    X(QStringList, UserVariableComments) \
    /* user-defined worksheet results */ \
    X(double, UserCombinedUncertainty) \
    X(QString, UserCombinedUncertaintyFormat, QStringLiteral("#,##0.0000")) \
    X(QString, UserComputedValueFormat, QStringLiteral("#,##0.0000")) \
    X(QString, UserParameterEquation) \
    X(QString, RootVariablesFile) \
    X(double, UserDegreesOfFreedom) \
    X(double, UserResultExtra) \
    X(QString, ErrorEquationFile, QStringLiteral("(Untitled)")) \
    X(float, ErrorEquationZoom, 1.0f) \
    X(QStringList, RootVariableNames) \
    X(double, UserSigmaAtReport, 0.0) \
    /* root-variable tables */ \
    X(qint16, RootSampleCapacity, 0) \
    X(DoubleList, RootStdUncertainty) \
    X(QStringList, RootStdUncertaintyFormat) \
    X(DoubleList, RootConfidence) \
    X(QStringList, RootConfidenceFormat) \
    X(DoubleList, RootErrorLimits) \
    X(QStringList, RootErrorLimitsFormat) \
    X(DoubleList, RootSensitivityCoefficient) \
    X(QStringList, RootSensitivityCoefficientFormat) \
    X(QStringList, RootCoefficientEquations) \
    X(DoubleList, RootDegreesOfFreedom) \
    X(FlagList, RootIncluded) \
    X(QStringList, RootMeasurementArea) \
    X(QStringList, RootNominalUnits) \
    X(QStringList, RootOffsetUnits) \
    X(DoubleList, RootOffsetUnitFactor) \
    X(IntegerList, RootUnitDigitOffset) \
    X(IntegerList, RootMeasurementOption) \
    X(IntegerList, RootWorksheetOption) \
    X(IntegerList, RootUseMeanValue) \
    X(IntegerList, RootNoSamples) \
    X(DoubleList, RootSampleSize) \
    X(DoubleList, RootMeanValue) \
    X(QStringList, RootMeanValueFormat) \
    X(DoubleList, RootStdDeviation) \
    X(QStringList, RootStdDeviationFormat) \
    X(DoubleList, RootTStatistic) \
    X(QStringList, RootTStatisticFormat) \
    X(DoubleList, RootSampleConfidence) \
    X(QStringList, RootSampleConfidenceFormat) \
    X(DoubleList, RootExpandedUncertainty) \
    X(DoubleList, RootCorrectionFactor) \
    X(QStringList, RootCorrectionFactorFormat) \
    X(DoubleList, RootFixedLimit) \
    X(QStringList, RootFixedLimitFormat) \
    X(IntegerList, RootSpecCombination) \
    X(QStringList, RootPctNominalUnits) \
    X(QStringList, RootPctRef1Units) \
    X(QStringList, RootPctRef2Units) \
    X(QStringList, RootPctSampleMeanUnits) \
    X(QStringList, RootDistribution) \
    X(DoubleList, RootCoverageFactor) \
    X(QStringList, RootCoverageFactorFormat) \
    X(FlagList, RootCoverageFactorEntered) \
    X(DoubleList, RootLimitDegFreedom) \
    X(QStringList, RootLimitDegFreedomFormat) \
    X(DoubleList, UserTypeBFlag) \
    X(DoubleList, UserDofCalcDeltaConfidence) \
    X(DoubleList, UserDofCalcDeltaLimits) \
    X(DoubleList, UserDofCalcSampleSize) \
    X(IntegerList, UserDofCalcMethod) \
    X(LongList, UserDofCalcCountTotal) \
    X(LongList, UserDofCalcCountWithin) \
    X(IntegerList, RootWorksheetState1) \
    X(FlagList, RootWorksheetState2) \
    X(DoubleList, RootSpareValue1) \
    X(DoubleList, RootSpareValue2) \
    X(DoubleList, RootSpareValue3) \
    X(IntegerList, RootSpareFlag) \
    X(QStringList, RootSpareText) \
    /* the comment window's text; the worksheet's notes are UserVariableComments */ \
    X(QStringList, RootVariableComments) \
    X(FlagList, RootUseImported) \
    /* entry 0 to 3 by row */ \
    X(TextTable2, RootReferenceNames) \
    X(DoubleTable2, RootReferenceValues) \
    X(TextTable2, RootReferenceFormats) \
    X(DoubleTable2, RootPctTerms) \
    X(TextTable2, RootPctTermFormats) \
    /* row by sample 0 to RootSampleCapacity */ \
    X(DoubleTable2, RootSampleValues) \
    X(IntegerTable2, RootSampleFlags) \
    X(TextTable2, RootSampleFormats) \
    /* row by item 0 to 20 */ \
    X(TextTable2, RootImportedSummary)

// The operator bias worksheet.
#define VELMORAN_ANALYSIS_OPERATOR(X) \
    /* operator correlation */ \
    X(double, OperatorCorrelation, 0.0) \
    X(IntegerPair, OperatorCorrelationFlags) \
    X(TextTable2, OperatorPairData) \
    /* operator worksheet */ \
    X(double, OperatorSUFixedLimit) \
    X(QString, OperatorSUFixedLimitFormat, QStringLiteral("#,##0.000")) \
    X(double, OperatorSUPctResolution) \
    X(QString, OperatorSUPctResolutionFormat, QStringLiteral("#,##0.000")) \
    X(double, OperatorSUUncertainty) \
    X(QString, OperatorSUUncertaintyFormat, QStringLiteral("#,##0.000")) \
    X(double, OperatorMTEFixedLimit) \
    X(QString, OperatorMTEFixedLimitFormat, QStringLiteral("#,##0.000")) \
    X(double, OperatorMTEPctResolution) \
    X(QString, OperatorMTEPctResolutionFormat, QStringLiteral("#,##0.000")) \
    X(double, OperatorMTEUncertainty) \
    X(QString, OperatorMTEUncertaintyFormat, QStringLiteral("#,##0.000")) \
    X(double, OperatorSUConfidence) \
    X(QString, OperatorSUConfidenceFormat, QStringLiteral("#,##0.00")) \
    X(double, OperatorMTEConfidence) \
    X(QString, OperatorMTEConfidenceFormat, QStringLiteral("#,##0.00")) \
    X(qint16, OperatorSUUseResolution) \
    X(qint16, OperatorMTEUseResolution) \
    X(double, OperatorSUDegFreedom) \
    X(double, OperatorMTEDegFreedom) \
    X(double, OperatorStoredValue) \
    X(double, OperatorTotalLimits) \
    X(QString, OperatorTotalLimitsFormat, QStringLiteral("#,##0.000")) \
    X(double, OperatorTotalConfidence, 0.95) \
    X(QString, OperatorTotalConfidenceFormat, QStringLiteral("#,##0.00")) \
    X(double, OperatorTotalUncertainty) \
    X(QString, OperatorTotalUncertaintyFormat, QStringLiteral("#,##0.000")) \
    X(IntegerArray<3>, OperatorSourceIncluded) \
    X(qint16, OperatorTypeBFlag0) \
    X(qint16, OperatorTypeBFlag1) \
    X(DofCalcSettingsPair, OperatorDofCalcSettings) \
    X(FlagPair, OperatorColumnUsed)

// The environmental factors worksheet.
#define VELMORAN_ANALYSIS_ENVIRONMENT(X) \
    /* environment parameters 1 to 10 */ \
    X(DoubleTable2, EnvCorrelationMatrix) \
    X(IntegerTable2, EnvironmentPairCounts) \
    X(IntegerTable2, EnvironmentPairCompensating) \
    X(TextTable3, EnvironmentPairSamplesX) \
    X(TextTable3, EnvironmentPairSamplesY) \
    /* environment worksheet, parameters 1 to 10 */ \
    /* despite its name the combined standard uncertainty, row 10's u */ \
    X(double, EnvTotalVariance, 0.0) \
    X(QString, EnvTotalFormat) \
    X(EnvironmentTexts, EnvParamName) \
    X(EnvironmentTexts, EnvParamMeasurementArea) \
    X(EnvironmentTexts, EnvParamReadingUnits) \
    X(EnvironmentIntegers, EnvParamReadingUnitsIndex) \
    X(EnvironmentTexts, EnvParamUnits) \
    X(EnvironmentIntegers, EnvParamOffsetUnitsIndex) \
    X(EnvironmentDoubles, EnvParamStoredValue) \
    X(EnvironmentDoubles, EnvParamConfidence) \
    X(EnvironmentTexts, EnvParamConfidenceFormat) \
    X(EnvironmentDoubles, EnvParamCoefficient) \
    X(EnvironmentTexts, EnvParamCoefficientFormat) \
    X(EnvironmentDoubles, EnvEngineeringCoefficient) \
    X(EnvironmentTexts, EnvEngineeringCoefficientFormat) \
    X(EnvironmentDoubles, EnvCoefficientUnitsConversion) \
    X(EnvironmentTexts, EnvCoefficientUnitsConversionFormat) \
    X(EnvironmentDoubles, EnvDeviationFromReference) \
    X(EnvironmentTexts, EnvDeviationFromReferenceFormat) \
    X(EnvironmentDoubles, EnvParamStdUncertainty) \
    X(EnvironmentTexts, EnvParamStdUncertaintyFormat) \
    X(EnvironmentDoubles, EnvParamLimit) \
    X(EnvironmentTexts, EnvParamLimitFormat) \
    X(EnvironmentDoubles, EnvParamDegFreedom) \
    X(EnvironmentDoubles, EnvSpecFixed) \
    X(EnvironmentDoubles, EnvSpecPctReading) \
    X(EnvironmentDoubles, EnvSpecPctScale) \
    X(EnvironmentDoubles, EnvSpecPctRange) \
    X(EnvironmentDoubles, EnvParamReadingValue) \
    X(EnvironmentTexts, EnvParamReadingText) \
    X(EnvironmentTexts, EnvSpecRangeText) \
    X(EnvironmentTexts, EnvSpecFullScaleText) \
    X(EnvironmentTexts, EnvSpecFixedText) \
    X(EnvironmentTexts, EnvSpecPctReadingText) \
    X(EnvironmentTexts, EnvSpecPctScaleText) \
    X(EnvironmentTexts, EnvSpecPctRangeText) \
    X(EnvironmentFlags, EnvParamRecompute) \
    X(EnvironmentTexts, EnvWorkupText) \
    X(EnvironmentIntegers, EnvParamOption) \
    X(EnvironmentTexts, EnvParamComments) \
    X(EnvironmentDoubles, EnvSubjectValue) \
    X(EnvironmentTexts, EnvSubjectValueFormat) \
    X(EnvironmentIntegers, EnvSubjectValueSource) \
    /* corrections of the two samples, [role][parameter] */ \
    X(EnvironmentRoleDoubles, EnvCorrectionValues) \
    X(EnvironmentRoleFlags, EnvCorrectionOption) \
    X(EnvironmentRoleFlags, EnvCorrectionApplied) \
    X(EnvironmentRoleIntegers, EnvCorrectionDigits) \
    X(DoubleTriple, EnvCorrectionTotal) \
    X(FlagTriple, EnvCorrectionAvailable) \
    X(IntegerTriple, EnvCorrectionTotalDigits) \
    X(IntegerArray<11>, EnvTypeBFlag) \
    X(DoubleArray<11>, EnvDofCalcDeltaConfidence) \
    X(DoubleArray<11>, EnvDofCalcDeltaLimits) \
    X(DoubleArray<11>, EnvDofCalcSampleSize) \
    X(IntegerArray<11>, EnvDofCalcMethod) \
    X(LongArray<11>, EnvDofCalcCountTotal) \
    X(LongArray<11>, EnvDofCalcCountWithin)

// The gains and losses of the module interfaces.
#define VELMORAN_ANALYSIS_INTERFACES(X) \
    /* gains and losses of the module interfaces, slots 1 to 12, rows 1 to 30 */ \
    X(IntegerArray<14>, InterfaceCount) \
    X(DoubleTable2, InterfaceGainDb, 13, 30) \
    X(TextTable2, InterfaceGainDbFormat, 13, 30) \
    X(DoubleTable2, InterfaceSignalLevel, 13, 30) \
    X(TextTable2, InterfaceSignalLevelFormat, 13, 30) \
    X(DoubleTable2, InterfaceGainPct, 13, 30) \
    X(TextTable2, InterfaceGainPctFormat, 13, 30) \
    X(DoubleTable2, InterfaceMultiplier, 13, 30) \
    X(TextTable2, InterfaceMultiplierFormat, 13, 30) \
    X(DoubleTable2, InterfaceFixedIncrement, 13, 30) \
    X(TextTable2, InterfaceFixedIncrementFormat, 13, 30) \
    X(DoubleArray<14>, InterfaceTotalLossDb) \
    X(DoubleArray<14>, InterfaceTotalLossPct)

// The stress response worksheet.
#define VELMORAN_ANALYSIS_STRESS(X) \
    /* stress-response worksheet, events 1 to 30 */ \
    X(qint16, StressEventCount) \
    X(TextArray<31>, StressEventName) \
    X(DoubleArray<31>, StressLimit) \
    X(TextArray<31>, StressLimitFormat) \
    X(DoubleArray<31>, StressResponseCoefficient) \
    X(TextArray<31>, StressResponseCoefficientFormat) \
    X(DoubleArray<31>, StressUncertainty) \
    X(TextArray<31>, StressUncertaintyFormat) \
    /* -1: the limit was given and the stress uncertainty is derived from it */ \
    X(IntegerArray<31>, StressLimitEntered) \
    X(DoubleArray<31>, StressConfidence) \
    X(TextArray<31>, StressConfidenceFormat) \
    X(DoubleArray<31>, StressDegFreedom) \
    X(double, StressTotalUncertainty) \
    X(QString, StressTotalFormat, QStringLiteral("#,##0.000")) \
    X(IntegerArray<31>, StressTypeBFlag) \
    X(DoubleArray<31>, StressDofCalcDeltaConfidence) \
    X(DoubleArray<31>, StressDofCalcDeltaLimits) \
    X(DoubleArray<31>, StressDofCalcSampleSize) \
    X(IntegerArray<31>, StressDofCalcMethod) \
    X(LongArray<31>, StressDofCalcCountTotal) \
    X(LongArray<31>, StressDofCalcCountWithin)

// The computation error worksheet.
#define VELMORAN_ANALYSIS_COMPUTATION(X) \
    X(SlotIntegers, ComputationRowCount) \
    X(DoubleTable3, ComputationCorrelations) \
    X(IntegerTable3, ComputationPairCompensating) \
    X(IntegerTable3, ComputationPairCounts) \
    X(qint16, ComputationPairSampleCount, 0) \
    X(SlotTextTables, ComputationPairSamplesX) \
    X(SlotTextTables, ComputationPairSamplesY) \
    X(DoubleTable2, ComputationTypicalValue, 13, 30) \
    X(TextTable2, ComputationTypicalValueFormat, 13, 30) \
    X(DoubleTable2, ComputationCalcCount, 13, 30) \
    X(TextTable2, ComputationCalcCountFormat, 13, 30) \
    X(IntegerTable2, ComputationDecimalDigits, 13, 30) \
    X(DoubleTable2, ComputationCoefficient, 13, 30) \
    X(TextTable2, ComputationCoefficientFormat, 13, 30) \
    X(DoubleTable2, ComputationUncertainty, 13, 30) \
    X(TextTable2, ComputationUncertaintyFormat, 13, 30) \
    X(DoubleArray<14>, ComputationTotalUncertainty) \
    X(TextArray<14>, ComputationTotalFormat)

// The system modules.
#define VELMORAN_ANALYSIS_SYSTEM(X) \
    /* computation rows per module slot */ \
    X(qint16, ModuleCount, 1) \
    X(SlotFlags, ModuleShown) \
    /* system-module correlations */ \
    /* also ModulePairSamplesX0..X12 and Y0..Y12 */ \
    X(SlotTextTables, ModulePairSamplesX) \
    X(SlotTextTables, ModulePairSamplesY) \
    /* also ModulePairCompensatingFlags and ModulePairCountsX */ \
    X(IntegerTable3, ModulePairCompensating) \
    X(IntegerTable3, ModulePairCounts) \
    X(DoubleTable3, ModuleCorrelations) \
    X(SlotIntegers, ModulePairSampleCount) \
    X(qint16, ModulePairSampleMax, 0) \
    /* system-model files and library fields */ \
    X(QString, SystemDiagramTitle) \
    /* the series-system option (also called SeriesSystemOption, SeriesSystem) */ \
    X(qint16, ModuleEditAllowed, 0) \
    X(LibraryDataLists, ModuleLibraryData) \
    /* system modules: last used parameter row per slot 0 to 13 */ \
    X(SlotIntegers, ModuleLastRow) \
    /* pop-up files of the system model */ \
    X(QString, SystemDiagramFile, QStringLiteral("(Untitled)")) \
    X(QString, SystemEquationFile, QStringLiteral("(Untitled)")) \
    X(float, SystemDiagramZoom, 1.0f) \
    X(float, SystemEquationZoom, 1.0f) \
    /* system model */ \
    X(QString, SystemName) \
    X(QString, SystemLimitFormat) \
    X(QString, SystemResultFormat) \
    /* the total system uncertainty (also called SystemOutputUncertainty) */ \
    X(double, SystemOutputValue) \
    X(QString, SystemOutputFormat, QStringLiteral("#,##0.###")) \
    /* the system tolerance limits (also called SystemToleranceLimits) */ \
    X(double, SystemUncertainty) \
    X(QString, SystemUncertaintyFormat, QStringLiteral("#,##0.###")) \
    X(double, SystemConfidence, 95.0) \
    X(QString, SystemConfidenceFormat, QStringLiteral("##0.00")) \
    X(double, SystemLimitValue) \
    X(double, SystemResultValue) \
    X(double, SystemDegFreedom) \
    X(qint16, KeepModuleFormats) \
    X(TextArray<14>, ModuleOutputParameter) \
    X(TextArray<14>, ModuleEquationRtf) \
    X(TextArray<14>, ModuleOutputUnits) \
    X(TextArray<14>, ModuleUncertaintyUnits) \
    /* the input row's coefficient equation (also ModuleInputCoefficientEquationRtf) */ \
    X(TextArray<14>, ModuleInputText) \
    X(TextArray<14>, ModuleOutputValueFormat) \
    X(TextArray<14>, ModuleOutputUncertaintyFormat) \
    X(DoubleArray<14>, ModuleInputUncertainty) \
    X(TextArray<14>, ModuleInputUncertaintyFormat) \
    X(DoubleArray<14>, ModuleInputCoefficient) \
    X(TextArray<14>, ModuleInputCoefficientFormat) \
    X(DoubleArray<14>, ModuleInputComponent) \
    X(TextArray<14>, ModuleInputComponentFormat) \
    X(DoubleArray<14>, ModuleFactor) \
    X(DoubleArray<14>, ModuleCoefficient) \
    X(TextArray<14>, ModuleCoefficientFormat) \
    X(IntegerArray<14>, ModuleActiveRowCount) \
    X(IntegerArray<14>, ModuleRowCount) \
    X(DoubleArray<14>, ModuleOutputDegFreedom) \
    X(TextTable2, ModuleParameterLabel, 13, 31) \
    X(TextTable2, ModuleCoefficientEquationRtf, 13, 31) \
    X(DoubleTable2, ModuleParameterLimits, 13, 31) \
    X(TextTable2, ModuleParameterLimitsFormat, 13, 31) \
    X(DoubleTable2, ModuleParameterStdUncertainty, 13, 31) \
    X(TextTable2, ModuleParameterStdUncertaintyFormat, 13, 31) \
    X(DoubleTable2, ModuleParameterConfidence, 13, 31) \
    X(TextTable2, ModuleParameterConfidenceFormat, 13, 31) \
    X(DoubleTable2, ModuleParameterCoefficient, 13, 31) \
    X(TextTable2, ModuleParameterCoefficientFormat, 13, 31) \
    X(IntegerTable2, ModuleParameterUncertaintyEntered, 13, 31) \
    X(IntegerTable2, ModuleParameterLimitsEntered, 13, 31) \
    /* -1 when the row's values came back from its error-source worksheet */ \
    X(IntegerTable2, ModuleParameterFromWorksheet, 13, 31) \
    X(DoubleTable2, ModuleParameterDegFreedom, 13, 31) \
    X(IntegerTable2, ModuleWorksheetSpecCombination, 13, 31) \
    X(IntegerTable2, ModuleWorksheetUseMeanValue, 13, 31) \
    X(IntegerTable2, ModuleWorksheetOption, 13, 31) \
    X(IntegerTable2, ModuleWorksheetNoSamples, 13, 31) \
    X(IntegerTable2, ModuleWorksheetMeasOption, 13, 31) \
    X(IntegerTable2, ModuleWorksheetSampleBase, 13, 31) \
    X(IntegerTable2, ModuleWorksheetCoverageFactorEntered, 13, 31) \
    X(IntegerTable2, ModuleWorksheetState1, 13, 31) \
    X(IntegerTable2, ModuleWorksheetState2, 13, 31) \
    X(TextTable2, ModuleWorksheetMeasArea, 13, 31) \
    X(TextTable2, ModuleWorksheetOffsetUnits, 13, 31) \
    X(TextTable2, ModuleWorksheetCoverageFactorFormat, 13, 31) \
    X(DoubleTable2, ModuleWorksheetFixedLimit, 13, 31) \
    X(TextTable2, ModuleWorksheetFixedLimitFormat, 13, 31) \
    X(DoubleTable2, ModuleWorksheetTStatistic, 13, 31) \
    X(TextTable2, ModuleWorksheetTStatisticFormat, 13, 31) \
    X(DoubleTable2, ModuleWorksheetSampleMean, 13, 31) \
    X(TextTable2, ModuleWorksheetSampleMeanFormat, 13, 31) \
    X(DoubleTable2, ModuleWorksheetStdDeviation, 13, 31) \
    X(TextTable2, ModuleWorksheetStdDeviationFormat, 13, 31) \
    X(DoubleTable2, ModuleWorksheetCorrection, 13, 31) \
    X(TextTable2, ModuleWorksheetCorrectionFormat, 13, 31) \
    X(DoubleTable2, ModuleWorksheetMeanSigma, 13, 31) \
    X(TextTable2, ModuleWorksheetMeanSigmaFormat, 13, 31) \
    X(DoubleTable2, ModuleWorksheetSampleConfidence, 13, 31) \
    X(TextTable2, ModuleWorksheetSampleConfidenceFormat, 13, 31) \
    X(DoubleTable2, ModuleWorksheetConfidence, 13, 31) \
    X(TextTable2, ModuleWorksheetConfidenceFormat, 13, 31) \
    X(DoubleTable2, ModuleWorksheetSampleSize, 13, 31) \
    X(DoubleTable2, ModuleWorksheetUnitFactor, 13, 31) \
    X(DoubleTable2, ModuleWorksheetCoverageFactor, 13, 31) \
    X(TextTable2, ModuleParameterName, 13, 31) \
    X(TextTable2, ModuleParameterNominalUnits, 13, 31) \
    X(DoubleTable2, ModuleParameterNominal, 13, 31) \
    X(TextTable2, ModuleParameterNominalFormat, 13, 31) \
    X(TextTable3, ModuleWorksheetReferenceNames, 13, 31, 3) \
    X(TextTable3, ModuleWorksheetReferenceFormats, 13, 31, 3) \
    X(DoubleTable3, ModuleWorksheetReferenceValues, 13, 31, 3) \
    X(DoubleTable3, ModuleWorksheetPctValues, 13, 31, 3) \
    X(TextTable3, ModuleWorksheetPctFormats, 13, 31, 3) \
    X(TextTable3, ModuleWorksheetPctUnits, 13, 31, 3) \
    X(TextTable2, ModuleWorksheetDistribution, 13, 30) \
    X(SystemModuleRecords, SystemModuleTable) \
    X(qint16, ModuleWorksheetSampleCapacity, 0) \
    X(DoubleTable3, ModuleWorksheetSamples, 13, 30, 0) \
    X(IntegerTable3, ModuleWorksheetSampleFlags, 13, 30, 0) \
    X(TextTable3, ModuleWorksheetSampleTexts, 13, 30, 0) \
    X(TextTable3, ModuleWorksheetImportTexts, 13, 30, 20) \
    X(IntegerTable2, ModuleRowState, 13, 30) /* a Boolean in the file */ \
    X(TextTable2, ModuleScratchpadFile, 13, 31) \
    /* the scratch pad's temporary file of each row and its zoom in percent */ \
    X(TextTable2, ModuleScratchpadName, 13, 31) \
    X(LongTable2, ModuleScratchpadState, 13, 31)

// The notes and the descriptions.
#define VELMORAN_ANALYSIS_NOTES(X) \
    /* notes */ \
    X(QString, MainScreenNotes) \
    X(QString, EnvironmentNotes) \
    X(QString, SystemAnalysisNotes) \
    X(QString, SUToleranceNotes) \
    X(QString, MTEToleranceNotes) \
    X(QString, OperatorNotes) \
    X(QString, UserWorksheetNotes) \
    X(QString, SUTemplateNotes) \
    X(QString, MTETemplateNotes) \
    X(QString, StressNotes) \
    X(QString, SmpcNotes) \
    X(EnvironmentTexts, EnvironmentParameterNotes) \
    X(SlotTexts, SamplingNotes) \
    X(SlotTexts, ModuleNotes) \
    X(TextTriple, DataEntryNotes) \
    X(TextPair, ResolutionNotes) \
    X(TextPair, OrdaneNotes) \
    X(SlotTexts, ComputationNotes) \
    X(TextTable2, ErrorSourceNotes) \
    X(TextTable2, InterfaceDescription, 13, 30) \
    /* computation-error worksheet, slots by rows 1 to 30 */ \
    X(TextTable2, ComputationDescription, 13, 30) \
    X(TextTable2, ModuleParameterDescription, 13, 31) \
    /* description of the analysis */ \
    X(QString, AnalysisDescription) \
    X(double, UserSigmaAtNotes, 0.0) \
    X(QStringList, RootVariableDescriptions)

// The report set-up that the file keeps.
#define VELMORAN_ANALYSIS_REPORT(X) \
    /* report cover defaults and naming options */ \
    X(QString, ReportTitle) \
    X(QString, ReportSubmitter) \
    X(QString, ReportSubmitterTitle) \
    X(QString, ReportSubmitterOrg) \
    X(QString, ReportApprover) \
    X(QString, ReportApproverTitle) \
    X(QString, ReportApproverOrg) \
    X(QString, ReportOrganization) \
    X(QString, ReportLocation) \
    /* report cover */ \
    X(QString, ReportSubmitterDate) \
    X(QString, ReportApproverDate) \
    X(qint16, ShowReportTitle, 0) \
    X(qint16, ShowOrganization, 0) \
    X(qint16, ShowFileName, 0) \
    /* element 0 the submitter block, 1 the approver block */ \
    X(IntegerPair, ShowSignatures)

#define VELMORAN_ANALYSIS_LISTS(X) \
    VELMORAN_ANALYSIS_RECORDS(X) \
    VELMORAN_ANALYSIS_MAIN_TABLE(X) \
    VELMORAN_ANALYSIS_CORRELATION(X) \
    VELMORAN_ANALYSIS_SAMPLES(X) \
    VELMORAN_ANALYSIS_BIAS(X) \
    VELMORAN_ANALYSIS_ROOT(X) \
    VELMORAN_ANALYSIS_OPERATOR(X) \
    VELMORAN_ANALYSIS_ENVIRONMENT(X) \
    VELMORAN_ANALYSIS_INTERFACES(X) \
    VELMORAN_ANALYSIS_STRESS(X) \
    VELMORAN_ANALYSIS_COMPUTATION(X) \
    VELMORAN_ANALYSIS_SYSTEM(X) \
    VELMORAN_ANALYSIS_NOTES(X) \
    VELMORAN_ANALYSIS_REPORT(X)

struct Analysis {
    VELMORAN_ANALYSIS_LISTS(VM_STATE_MEMBER)
    // The digital sampling worksheets, module slots 0 to 13.
    Sampling sampling;
};
