#pragma once
// The process-wide state of the program, under the names that every screen
// uses. Each list below belongs to the subsystem named in its heading; a
// later subsystem adds its own list here.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "model/AnalysisTypes.h"
#include "model/Records.h"
#include "model/StateMacros.h"
#include "model/Types.h"
#include "model/OrdaneReportData.h"
#include "platform/numbers/NumberSettings.h"

// Application shell: start-up, conventions, screen metrics, settings values.
#define VELMORAN_SHELL_STATE(X) \
    /* conventions detected at start-up; a blank until detected */ \
    X(QString, ThousandsSeparator, QStringLiteral(" ")) \
    X(QString, DecimalSeparator, QStringLiteral(" ")) \
    X(QString, DateFormatString) \
    /* screen metrics */ \
    X(int, TwipsPerPixelX, 15) \
    X(int, TwipsPerPixelY, 15) \
    X(bool, SmallFontsFlag, false) \
    X(double, ScreenScaleX, 1.0) \
    X(double, ScreenScaleY, 1.0) \
    X(int, CaptionHeight, 0) \
    X(int, MenuHeight, 0) \
    X(int, FrameHeight, 0) \
    X(int, FrameWidth, 0) \
    X(double, ScrollBarWidth, 0.0) \
    X(double, ReportGraphWidth, 0.0) \
    X(double, ReportGraphHeight, 0.0) \
    /* fonts and colours */ \
    X(QString, TextFontName) \
    X(QString, SymbolFontName) \
    X(QString, ReportTextFont) \
    X(int, InstrumentPanelColor, 0) \
    X(int, DisplayBackColor, 0) \
    X(int, DisplayForeColor, 0) \
    /* word tables of the equation language, in their order */ \
    X(QStringList, EvaluatorFunctionNames) \
    X(QStringList, EvaluatorStatementWords) \
    /* report words, entries 1 to 10 */ \
    X(ReportWords, DefaultReportNomenclature) \
    X(ReportWords, ReportNomenclature) \
    /* page set-up */ \
    X(int, PageOrientation, 0) \
    X(int, PaperSizeCode, 0) \
    X(PageMarginArray, PageMargins) \
    X(ReportSectionFlags, ReportSectionSelected) \
    /* folders and files */ \
    X(QString, HomeFolder) \
    X(QString, HelpFilePath) \
    X(QString, HelpFolder) \
    X(QString, ScriptHelpFilePath) \
    X(QString, AnalysisFilesFolder) \
    X(QString, AnalysisFileFolder) \
    X(QString, AnalysisFileName) \
    X(QString, SystemDiagramTempPath) \
    X(QString, InstrumentDatabasePath) \
    X(QString, UnitsDatabasePath) \
    X(QString, TresvikProgramFolder) \
    X(QString, TresvikFilesFolder) \
    X(QString, OrdaneFilesFolder) \
    X(QString, CompanyLogoFile) \
    X(QString, AutosaveEnabled) \
    X(int, AutosaveMinutes, 0) \
    X(QString, EquationEditorClass) \
    X(QString, ItemSortKey) \
    X(QString, ParameterSortKey) \
    X(bool, StartupAnalysisCreated, false) \
    X(bool, StartupLinkLoaded, false) \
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
    X(int, UserDefinedNamesOption, 0) \
    X(int, SysNamesOption, 0) \
    X(int, ParetoNomenclatureOption, 0) \
    X(ReportFontTable, ReportFonts, unsetReportFonts()) \
    /* plot colours, Windows colour numbers (red + 256 green + 65536 blue) */ \
    X(int, SUPlotBackColor, 0) \
    X(int, MTEPlotBackColor, 0) \
    X(int, ErrorPlotBackColor, 0) \
    X(int, SUPlotColor, 0) \
    X(int, SUPlotTextColor, 0) \
    X(int, SUPlotLimitColor, 0) \
    X(int, MTEPlotColor, 0) \
    X(int, MTEPlotTextColor, 0) \
    X(int, MTEPlotLimitColor, 0) \
    X(int, ErrorPlotColor, 0) \
    X(int, ErrorPlotTextColor, 0) \
    X(int, ErrorPlotLimitColor, 0) \
    X(int, BoldFontsOption, 0) /* -1 bold screen typeface, 0 regular */ \
    X(int, ParetoGraphStyle, 0) \
    X(int, ParetoGraphType, 0) \
    X(int, ParetoGraphBackground, 0) \
    X(bool, ShowNotesList, false) \
    X(bool, BlankZerosOption, false) \
    X(bool, ShowUserWorksheetMessage, true) \
    X(bool, ShowUserDeleteMessage, true) \
    X(bool, ShowUserInsertMessage, true) \
    X(RecentFileSlots, RecentFiles) \
    /* screens and the exit */ \
    X(QString, StartupScreenName) \
    X(int, StartupScreenIndex, 0) \
    X(QString, CurrentScreen) \
    X(QString, PreviousScreen) \
    X(QString, CallerScreen) \
    X(int, FormControlCommand, 0) \
    X(bool, ExitRequested, false) \
    X(bool, ExitConfirmed, false) \
    X(bool, ShellClosing, false) \
    X(bool, InstrumentDbOpen, false) \
    X(QString, LinkPartnerDirectory)

// The analysis: records, flags and working files shared by every screen.
#define VELMORAN_ANALYSIS_STATE(X) \
    X(bool, AnalysisChanged, false) \
    X(bool, ErrorFlag, false) \
    X(bool, UserEdited, false) \
    X(ParameterRecord, SUParameter) \
    X(ParameterRecord, MTEParameter) \
    X(ParameterRecord, TemplateParameter) \
    X(ParameterRecord, TransferParameter) \
    X(ItemRecord, SUItem) \
    X(ItemRecord, MTEItem) \
    X(ItemRecord, TemplateItem) \
    X(ItemRecord, TransferItem) \
    X(RowFlags, IncludeInTotal) \
    X(bool, ToleranceRecomputeNeeded, false) \
    X(bool, TemplateUpdateInProgress, false) \
    X(bool, SuppressDataMessages, false) \
    X(bool, ParameterSpecChanged, false) \
    X(bool, SUBiasOutdated, false) \
    X(bool, MTEBiasOutdated, false) \
    /* computation core */ \
    /* set while results use the estimated value: Student's t gives way */ \
    /* to the normal distribution whatever the degrees of freedom */ \
    X(bool, UseEstimatedValue, false) \
    /* set while plot data are recomputed: the bias solver keeps quiet */ \
    X(bool, PlotDataChanged, false) \
    /* distributions and the bias solver */ \
    /* 0 while the screen is not being redrawn: the solver shows the hourglass */ \
    X(bool, ScreenUpdating, false) \
    /* set when a single-sided distribution is bounded at the physical limit */ \
    X(bool, BoundedDistributionUsed, false) \
    /* set while the bias worksheet's OK recomputes the parameter bias */ \
    X(bool, BiasWorksheetCommitting, false) \
    /* "PctInTol", "UpperLimit", "LowerLimit" or "PhysicalLimit" */ \
    X(QString, LastToleranceInput) \
    /* test-process figures */ \
    X(double, TestProcessStdUncertainty, 0.0) \
    X(double, TestProcessLimits, 0.0) \
    /* the main screen's uncertainty-growth panel */ \
    X(UGrowthValueArray, UGrowthValues) \
    /* working files of the scratch pads and pop-ups */ \
    X(QString, MainScratchpadTitle) \
    X(QStringList, RootScratchpadFiles) \
    X(QStringList, RootScratchpadTitles) \
    X(IntList, RootScratchpadStates) \
    X(int, RootVariableCount, 0) \
    X(QString, SpcHandoffFile) \
    X(QString, SystemDiagramLastFile) \
    X(QString, SystemEquationLastFile) \
    X(QString, ErrorEquationLastFile)

// ---- analysis file and analysis defaults (added block) ----
// The analysis-file sections up to the environment correlations, the state
// that the defaults of a new analysis give values, and the reader's flags.
#define VELMORAN_ANALYSIS_FILE_STATE(X) \
    /* reader */ \
    X(float, AnalysisFileVersion, 0.0f) \
    X(bool, SummaryOnlyMode, false) \
    X(float, SummaryFileVersion, 0.0f) \
    X(bool, ReadingFile, false) \
    X(AnalysisSummaryRecord, AnalysisSummary) \
    /* records: shared values beside the copies */ \
    X(QString, MeasurementArea) \
    X(ItemRecord, ItemRecordBackup, zeroItemRecord()) \
    X(ParameterRecordBackupType, ParameterRecordBackup, zeroParameterBackup()) \
    X(QString, CurrentParameterKind) \
    X(qint16, ActiveParameterIndex, 0) \
    X(LongPair, SelectedItemIndex) \
    X(FlagPair, ParameterIncludeBias) \
    X(IntegerPair, ParameterBiasSign, IntegerPair{1, 1}) \
    X(FlagPair, DatabaseParameterFound) \
    X(double, MTETestPoint, 0.0) \
    X(QString, MTETestPointFormat) \
    X(double, MTETestPointPhysicalLimit, 0.0) \
    /* degrees of freedom, scratch pad, result options */ \
    X(double, TotalDegreesOfFreedom, 0.0) \
    X(float, PlotDegreesOfFreedom, 0.0f) \
    X(float, EnteredDegreesOfFreedom, 0.0f) \
    X(QString, MainScratchpadFile) \
    X(IntegerPair, MeanOption) \
    X(qint16, ParameterAdjusted, 0) \
    X(qint16, InToleranceReference, 0) \
    /* correlations of the main error sources, rows 0 to 12 */ \
    X(DoubleTable2, MainCorrelation) \
    X(IntegerTable2, MainPairCompensating) \
    X(IntegerTable2, MainPairCounts) \
    X(qint16, MainPairSampleCount, 0) \
    X(TextTable3, MainPairSamplesX) \
    X(TextTable3, MainPairSamplesY) \
    X(DoubleTable2, LegacyCorrelation) \
    X(IntegerTable2, LegacyPairCompensating) \
    X(IntegerTable2, LegacyPairCounts) \
    X(TextTable3, LegacyPairSamplesX) \
    X(TextTable3, LegacyPairSamplesY) \
    /* operator correlation */ \
    X(double, OperatorCorrelation, 0.0) \
    X(IntegerPair, OperatorCorrelationFlags) \
    X(TextTable2, OperatorPairData) \
    /* root variables of the user-defined worksheet */ \
    X(qint16, UserPairSampleCount, 0) \
    X(IntegerTable2, UserPairCompensating) \
    X(IntegerTable2, UserPairCounts) \
    X(DoubleTable2, UserCorrelation) \
    X(TextTable3, UserPairSamplesX) \
    X(TextTable3, UserPairSamplesY) \
    X(TextTriple, UserWorksheetLabels) \
    /* equipment used list: element 0 the rows, 1 the measuring-system flag */ \
    X(IntegerPair, EquipmentListCount) \
    X(TextTable2, EquipmentList) \
    /* computation rows per module slot */ \
    X(qint16, ModuleCount, 1) \
    X(SlotFlags, ModuleShown) \
    X(SlotIntegers, ComputationRowCount) \
    X(DoubleTable3, ComputationCorrelations) \
    X(IntegerTable3, ComputationPairCompensating) \
    X(IntegerTable3, ComputationPairCounts) \
    X(qint16, ComputationPairSampleCount, 0) \
    X(SlotTextTables, ComputationPairSamplesX) \
    X(SlotTextTables, ComputationPairSamplesY) \
    /* environment parameters 1 to 10 */ \
    X(DoubleTable2, EnvCorrelationMatrix) \
    X(IntegerTable2, EnvironmentPairCounts) \
    X(IntegerTable2, EnvironmentPairCompensating) \
    X(TextTable3, EnvironmentPairSamplesX) \
    X(TextTable3, EnvironmentPairSamplesY) \
    X(qint16, EnvironmentPairSampleCount, 0) \
    /* system-module correlations */ \
    X(SlotTextTables, ModulePairSamplesX) \
    X(SlotTextTables, ModulePairSamplesY) \
    X(IntegerTable3, ModulePairCompensating) \
    X(IntegerTable3, ModulePairCounts) \
    X(DoubleTable3, ModuleCorrelations) \
    X(SlotIntegers, ModulePairSampleCount) \
    X(qint16, ModulePairSampleMax, 0) \
    X(IntegerPair, CorrelationPairIndex) \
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
    X(RowFlags, RowErrorLimitsEntered) \
    X(RowFlags, RowStdUncertaintyEntered) \
    X(RowFlags, ErrorSourceDefined) \
    X(RowTexts, ComponentUncertaintyType) \
    X(double, TotalConfidence, 0.0) \
    X(QString, TotalConfidenceFormat) \
    X(double, TotalErrorLimits, 0.0) \
    X(double, MTEBiasStdUncertainty, 0.0) \
    X(double, SUBiasStdUncertainty, 0.0) \
    X(double, TestProcessUncertainty, 0.0) \
    X(bool, TestProcessUncertaintyIsTotal, false) \
    X(double, ProcessInToleranceFraction, 0.0) \
    /* results that the summary block shows */ \
    X(DoubleTriple, DataEntrySampleMean) \
    X(DoubleTriple, DataEntryCorrectionFactor) \
    X(DoubleTriple, DataEntryCorrectionOffset) \
    X(FlagPair, DataEntryIncludeOffset) \
    X(double, SmpcEstimatedValue, 0.0) \
    X(double, UserComputedValue, 0.0) \
    X(QString, MeasurementConfiguration) \
    X(qint16, ConfigurationOptionIndex, 0) \
    /* flags and options of the main screen and the worksheets */ \
    X(bool, LoadingForReport, false) \
    X(bool, SUToleranceFlag, false) \
    X(bool, MTEToleranceFlag, false) \
    X(bool, ToleranceWorksheetFlag, false) \
    X(bool, TotalsComputed, false) \
    X(qint16, MessageFormResult, 0) \
    X(IntList, ReportPrinted) \
    X(IntList, ReportOptionsVisited) \
    X(IntList, MainStepDone) \
    X(IntList, ProcessStepDone) \
    X(IntList, UserStepDone) \
    X(IntList, SystemStepDone) \
    X(bool, ConfigurationChosen, false) \
    X(bool, ModuleLibrarySelected, false) \
    X(bool, DegFreedomOption, false) \
    X(bool, SUDegFreedomOption, false) \
    X(bool, MTEDegFreedomOption, false) \
    X(bool, StressDegFreedomOption, false) \
    X(bool, AncillaryDegFreedomOption, false) \
    X(qint16, StressCoverageFactorOption, 0) \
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
    X(QString, NotesContextKey) \
    X(EnvironmentTexts, EnvironmentParameterNotes) \
    X(SlotTexts, SamplingNotes) \
    X(SlotTexts, ModuleNotes) \
    X(TextTriple, DataEntryNotes) \
    X(TextPair, ResolutionNotes) \
    X(TextPair, OrdaneNotes) \
    X(SlotTexts, ComputationNotes) \
    X(TextTable2, ErrorSourceNotes) \
    X(QStringList, UserVariableComments) \
    /* display and reliability settings */ \
    X(QString, PlotRange) \
    X(QString, DataEntryValueFormat) \
    X(QString, DataEntryMTEFormat) \
    X(QString, DataEntrySUFormat) \
    X(QString, SUPlotUpperLimitFormat) \
    X(QString, SUPlotLowerLimitFormat) \
    X(TextPair, MTEPlotLimitFormats) \
    X(double, SUBiasCalcValue, 0.0) \
    X(bool, ReliabilityModelForSubject, false) \
    X(bool, ReliabilityModelForMeasuring, false) \
    X(double, UGrowthTime, 0.0) \
    X(double, SUInToleranceProbability, 0.0) \
    X(float, SUPlotZoom, 1.0f) \
    X(float, MTEPlotZoom, 1.0f) \
    /* system-model files and library fields */ \
    X(QString, SystemDiagramTitle) \
    X(QString, SystemDiagramOpenPath) \
    X(SlotTexts, ModuleFilePath) \
    X(SlotTexts, ModuleFileName) \
    X(SlotTexts, ModuleFileFolder) \
    X(SlotFlags, ModuleChanged) \
    X(QStringList, ModuleTitle) \
    X(QStringList, ModuleRowText) \
    X(bool, ModuleFileLoading, false) \
    X(qint16, ModuleEditAllowed, 0) \
    X(LibraryDataLists, ModuleLibraryData) \
    /* database selection and bias settings */ \
    X(QString, InstrumentDbFile) \
    X(double, SUDistributionHalfWidth, 0.0) \
    X(double, MTEDistributionHalfWidth, 0.0) \
    X(bool, ErrorPlotTolDisplay, false) \
    X(QString, ErrorPlotLimits) \
    X(QString, InToleranceSource) \
    X(double, OtherInTolerance, 0.0) \
    X(QString, DeviationUnits) \
    X(QString, SmpcConfiguration) \
    X(bool, UseDefaultCombination, false)
// ---- end of the analysis file block ----
// ---- analysis file II: diagram, module correlations, report cover, samples, environment ----
// The state of the sections from the system diagram to the uncertainty growth.
#define VELMORAN_ANALYSIS_FILE_II_STATE(X) \
    /* system modules: last used parameter row per slot 0 to 13 */ \
    X(SlotIntegers, ModuleLastRow) \
    /* report cover */ \
    X(QString, ReportSubmitterDate) \
    X(QString, ReportApproverDate) \
    X(qint16, ShowReportTitle, 0) \
    X(qint16, ShowOrganization, 0) \
    X(qint16, ShowFileName, 0) \
    /* element 0 the submitter block, 1 the approver block */ \
    X(IntegerPair, ShowSignatures) \
    X(QString, TestProcessLimitsFormat) \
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
    X(EnvironmentTexts, EnvParamDegFreedomFormat) \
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
    /* the measuring parameter's twin of SUBiasCalcValue */ \
    X(double, MTEBiasCalcValue, 0.0)
// ---- end of the analysis file II block ----
// ---- worksheet defaults: the worksheets, the system model and the Type B inputs ----
// What a new analysis gives every worksheet; the sections of the analysis
// file from the system model on carry them.
#define VELMORAN_WORKSHEET_STATE(X) \
    /* digital sampling worksheets, module slots 0 to 13 */ \
    X(DoubleArray<14>, SamplingTotalUncertainty) \
    X(TextArray<14>, SamplingTotalFormat) \
    X(DoubleTable2, SamplingRowLimits, 13, 10) \
    X(TextTable2, SamplingRowLimitsFormat, 13, 10) \
    X(DoubleTable2, SamplingRowUncertainty, 13, 10) \
    X(TextTable2, SamplingRowUncertaintyFormat, 13, 10) \
    X(DoubleTable2, SamplingRowConfidence, 13, 10) \
    X(TextTable2, SamplingRowConfidenceFormat, 13, 10) \
    X(DoubleTable2, SamplingRowCoefficient, 13, 10) \
    X(TextTable2, SamplingRowCoefficientFormat, 13, 10) \
    X(DoubleArray<14>, SamplingNoiseUncertainty) \
    X(DoubleArray<14>, SignificantBits) \
    X(DoubleArray<14>, SamplingSpareLevel) \
    X(DoubleArray<14>, ApertureTime) \
    X(DoubleArray<14>, SamplingRate) \
    X(DoubleArray<14>, SignalSamplingUncertainty) \
    X(DoubleArray<14>, SamplingFullScale) \
    X(DoubleArray<14>, ImpulseRmsAmplitude) \
    X(DoubleArray<14>, SensorErrorLimits) \
    X(DoubleArray<14>, SamplingSpareFrequency) \
    X(TextArray<14>, SamplingSpareFrequencyFormat) \
    X(TextArray<14>, SamplingSpareFrequencyUnits) \
    X(TextArray<14>, SamplingRateUnits) \
    X(TextArray<14>, SignalFrequencyUnits) \
    X(TextArray<14>, SamplingSpareLevelUnits) \
    X(TextArray<14>, ApertureTimeUnits) \
    X(DoubleArray<14>, TimeUnitFactor) \
    X(DoubleArray<14>, SignalResultUnitFactor) \
    X(DoubleArray<14>, SignalFrequencyUnitFactor) \
    X(DoubleArray<14>, SignalUnitFactor) \
    X(TextArray<14>, SamplingSpareText) \
    X(TextArray<14>, SignalResultUnits) \
    X(TextArray<14>, SamplingFullScaleUnits) \
    X(TextArray<14>, SignalUnits) \
    X(TextArray<14>, SignalSpareText) \
    X(TextArray<14>, SignalSpareText2) \
    X(IntegerArray<14>, SignalResultUnitsIndex) \
    X(IntegerArray<14>, SignalUnitsIndex) \
    X(IntegerArray<14>, SignalFrequencyUnitsIndex) \
    X(IntegerArray<14>, SamplingRateUnitsIndex) \
    X(TextTable2, OtherNoiseName, 13, 4) \
    X(DoubleTable2, OtherNoiseLimits, 13, 4) \
    X(TextTable2, OtherNoiseLimitsFormat, 13, 4) \
    X(DoubleTable2, OtherNoiseConfidence, 13, 4) \
    X(TextTable2, OtherNoiseConfidenceFormat, 13, 4) \
    X(DoubleTable2, OtherNoiseCoefficient, 13, 4) \
    X(TextTable2, OtherNoiseCoefficientFormat, 13, 4) \
    X(DoubleTable2, OtherNoiseUncertainty, 13, 4) \
    X(DoubleArray<14>, NoiseBandwidth) \
    X(DoubleArray<14>, NoiseTemperature) \
    X(DoubleArray<14>, NoiseResistance) \
    X(DoubleArray<14>, NoiseCurrent) \
    X(TextArray<14>, NoiseBandwidthUnits) \
    X(TextArray<14>, NoiseTemperatureUnits) \
    X(TextArray<14>, NoiseResistanceUnits) \
    X(TextArray<14>, NoiseCurrentUnits) \
    X(DoubleArray<14>, NoiseBandwidthUnitFactor) \
    X(DoubleArray<14>, NoiseTemperatureUnitFactor) \
    X(DoubleArray<14>, NoiseResistanceUnitFactor) \
    X(DoubleArray<14>, NoiseCurrentUnitFactor) \
    X(DoubleArray<14>, NoiseSignalToNoiseRatio) \
    X(DoubleArray<14>, ThermalNoise) \
    X(DoubleArray<14>, ShotNoise) \
    X(DoubleArray<14>, NoiseJunctionCount) \
    X(DoubleArray<14>, NoiseTotalUncertainty) \
    X(IntegerArray<14>, NoiseSpareFlag) \
    X(IntegerArray<14>, NoiseFromThermalShot) \
    X(IntegerTable2, NoiseTermIncluded, 13, 2) \
    X(DoubleArray<14>, NoiseSpareValue1) \
    X(TextArray<14>, NoiseSpareFormat1) \
    X(DoubleArray<14>, NoiseSpareValue2) \
    X(TextArray<14>, NoiseSpareFormat2) \
    X(DoubleArray<14>, ImpulseTimeBase) \
    X(DoubleArray<14>, ImpulseResponseTime) \
    X(DoubleArray<14>, ImpulsePlotLimit) \
    X(DoubleArray<14>, ImpulseSpareValue) \
    X(DoubleArray<14>, SensorFixedLimit) \
    X(TextArray<14>, SensorFixedLimitFormat) \
    X(DoubleArray<14>, SensorPctReading) \
    X(TextArray<14>, SensorPctReadingFormat) \
    X(DoubleArray<14>, SensorPctSignal) \
    X(TextArray<14>, SensorPctSignalFormat) \
    X(IntegerArray<14>, SensorReadingInPercent) \
    X(IntegerArray<14>, SensorSignalInPercent) \
    X(IntegerArray<14>, SensorOptionFlag) \
    X(DoubleTable2, SignalComponentFrequency, 13, 11) \
    X(DoubleTable2, SignalComponentAmplitude, 13, 11) \
    X(DoubleTable2, SignalComponentPhase, 13, 11) \
    X(IntegerTable2, SignalComponentIncluded, 13, 11) \
    X(DoubleArray<14>, SignalSpareValue) \
    X(IntegerArray<14>, SignalPlotEnabled) \
    X(IntegerArray<14>, SignalSpareFlag) \
    X(IntegerArray<14>, SignalHarmonicMode) \
    X(IntegerArray<14>, SignalErrorModel) \
    X(TextArray<14>, SignalPhaseUnits) \
    /* operator worksheet */ \
    X(double, OperatorSUFixedLimit) \
    X(QString, OperatorSUFixedLimitFormat) \
    X(double, OperatorSUPctResolution) \
    X(QString, OperatorSUPctResolutionFormat) \
    X(double, OperatorSUUncertainty) \
    X(QString, OperatorSUUncertaintyFormat) \
    X(double, OperatorMTEFixedLimit) \
    X(QString, OperatorMTEFixedLimitFormat) \
    X(double, OperatorMTEPctResolution) \
    X(QString, OperatorMTEPctResolutionFormat) \
    X(double, OperatorMTEUncertainty) \
    X(QString, OperatorMTEUncertaintyFormat) \
    X(double, OperatorSUConfidence) \
    X(QString, OperatorSUConfidenceFormat) \
    X(double, OperatorMTEConfidence) \
    X(QString, OperatorMTEConfidenceFormat) \
    X(qint16, OperatorSUUseResolution) \
    X(qint16, OperatorMTEUseResolution) \
    X(double, OperatorSUDegFreedom) \
    X(double, OperatorMTEDegFreedom) \
    X(double, OperatorStoredValue) \
    X(double, OperatorTotalLimits) \
    X(QString, OperatorTotalLimitsFormat) \
    X(double, OperatorTotalConfidence) \
    X(QString, OperatorTotalConfidenceFormat) \
    X(double, OperatorTotalUncertainty) \
    X(QString, OperatorTotalUncertaintyFormat) \
    X(IntegerArray<3>, OperatorSourceIncluded) \
    /* gains and losses of the module interfaces, slots 1 to 12, rows 1 to 30 */ \
    X(IntegerArray<14>, InterfaceCount) \
    X(TextTable2, InterfaceDescription, 13, 30) \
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
    X(DoubleArray<14>, InterfaceTotalLossPct) \
    /* computation-error worksheet, slots by rows 1 to 30 */ \
    X(TextTable2, ComputationDescription, 13, 30) \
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
    X(TextArray<14>, ComputationTotalFormat) \
    /* stress-response worksheet, events 1 to 30 */ \
    X(qint16, StressEventCount) \
    X(TextArray<31>, StressEventName) \
    X(TextArray<31>, StressSpareText) \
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
    X(TextArray<31>, StressDegFreedomFormat) \
    X(double, StressTotalUncertainty) \
    X(QString, StressTotalFormat) \
    /* user-defined worksheet results */ \
    X(double, UserCombinedUncertainty) \
    X(QString, UserCombinedUncertaintyFormat) \
    X(QString, UserComputedValueFormat) \
    X(QString, UserParameterEquation) \
    X(QString, RootVariablesFile) \
    X(double, UserDegreesOfFreedom) \
    X(double, UserResultExtra) \
    /* pop-up files of the system model */ \
    X(QString, SystemDiagramFile) \
    X(QString, SystemEquationFile) \
    X(QString, ErrorEquationFile) \
    X(float, SystemDiagramZoom) \
    X(float, SystemEquationZoom) \
    X(float, ErrorEquationZoom) \
    /* system model */ \
    X(QString, SystemName) \
    X(QString, SystemLimitFormat) \
    X(QString, SystemResultFormat) \
    X(double, SystemOutputValue) \
    X(QString, SystemOutputFormat) \
    X(double, SystemUncertainty) \
    X(QString, SystemUncertaintyFormat) \
    X(double, SystemConfidence) \
    X(QString, SystemConfidenceFormat) \
    X(double, SystemLimitValue) \
    X(double, SystemResultValue) \
    X(double, SystemDegFreedom) \
    X(qint16, CurrentModuleRow) \
    X(qint16, KeepModuleFormats) \
    X(qint32, SystemDiagramState) \
    X(TextArray<14>, ModuleOutputParameter) \
    X(TextArray<14>, ModuleEquationRtf) \
    X(TextArray<14>, ModuleOutputUnits) \
    X(TextArray<14>, ModuleUncertaintyUnits) \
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
    X(TextTable2, ModuleParameterDescription, 13, 31) \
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
    /* Type B marks and the saved inputs of the degrees-of-freedom calculator */ \
    X(IntegerArray<13>, ErrorSourceTypeBFlag) \
    X(IntegerArray<11>, EnvTypeBFlag) \
    X(IntegerArray<31>, StressTypeBFlag) \
    X(DoubleArray<11>, EnvDofCalcDeltaConfidence) \
    X(DoubleArray<11>, EnvDofCalcDeltaLimits) \
    X(DoubleArray<11>, EnvDofCalcSampleSize) \
    X(IntegerArray<11>, EnvDofCalcMethod) \
    X(LongArray<11>, EnvDofCalcCountTotal) \
    X(LongArray<11>, EnvDofCalcCountWithin) \
    X(DoubleArray<31>, StressDofCalcDeltaConfidence) \
    X(DoubleArray<31>, StressDofCalcDeltaLimits) \
    X(DoubleArray<31>, StressDofCalcSampleSize) \
    X(IntegerArray<31>, StressDofCalcMethod) \
    X(LongArray<31>, StressDofCalcCountTotal) \
    X(LongArray<31>, StressDofCalcCountWithin) \
    X(IntegerTable2, ModuleTypeBFlag, 13, 30) \
    X(DoubleTable2, ModuleDofCalcDeltaConfidence, 13, 30) \
    X(DoubleTable2, ModuleDofCalcDeltaLimits, 13, 30) \
    X(DoubleTable2, ModuleDofCalcSampleSize, 13, 30) \
    X(DoubleTable2, ModuleWorksheetErrorLimit, 13, 30) \
    X(IntegerTable2, ModuleDofCalcMethod, 13, 30) \
    X(TextTable2, ModuleWorksheetErrorLimitFormat, 13, 30) \
    X(TextTable2, ModuleWorksheetDistribution, 13, 30) \
    X(LongTable2, ModuleDofCalcCountTotal, 13, 30) \
    X(LongTable2, ModuleDofCalcCountWithin, 13, 30) \
    X(double, DofCalcDeltaConfidence) \
    X(double, DofCalcDeltaLimits) \
    X(double, DofCalcSampleSize) \
    X(qint32, DofCalcCountTotal) \
    X(qint32, DofCalcCountWithin) \
    X(qint16, DofCalcMethod) \
    X(QString, DofCalcConfidenceFormat) \
    X(qint16, OperatorTypeBFlag0) \
    X(qint16, OperatorTypeBFlag1) \
    X(DofCalcSettingsPair, OperatorDofCalcSettings) \
    X(DofCalcSettingsPair, DataEntryDofCalcSettings) \
    X(DofCalcSettingsPair, BiasDofCalcSettings) \
    /* SMPC estimates: results 1 and 2 */ \
    X(double, SmpcConfidenceLevel, 0.95) \
    X(TextTriple, SmpcResultFormats) \
    X(TextTriple, SmpcResultTexts) \
    X(qint16, SmpcUnitsIndex, 0) \
    X(qint16, SmpcOptionIndex, 0) \
    /* description of the analysis */ \
    X(QString, AnalysisDescription) \
    X(QString, DescriptionFileName)
// ---- end of the worksheet defaults block ----
// ---- equation language (script results, limit captions, equation font) ----
// Written by the script objects "Output" and "Math" and by the equation
// formatter; ScriptLimitFormat is set by the specification worksheet.
#define VELMORAN_EQUATION_STATE(X) \
    X(double, ScriptLowerLimit, 0.0) \
    X(double, ScriptUpperLimit, 0.0) \
    X(double, ScriptParameterValue, 0.0) \
    X(double, ScriptCoefficientValue, 0.0) \
    X(QString, ScriptLimitFormat) \
    /* captions of the specification worksheet's two limit panels */ \
    X(QString, OrdaneLowerLimitCaption) \
    X(QString, OrdaneUpperLimitCaption) \
    X(QString, EquationFontName) \
    X(int, EquationFontSize, 0) \
    X(bool, EquationFontItalic, false) \
    X(bool, EquationFontBold, false)
// ---- end of the equation language's block ----
// ---- begin: shared window services (edit, grid and font helpers) ----
// The system modules' outputs as the shell's helpers read them; modules 0 to 13.
struct SystemModuleRecords {
    std::array<double, 14> ModuleOutputValue{};
    std::array<double, 14> ModuleOutputUncertainty{};
    std::array<int, 14> ModuleShown{};
    std::array<QString, 14> ModuleName{};
};
#define VELMORAN_WINDOW_SERVICES_STATE(X) \
    X(ReportFontTable, DefaultReportFonts) \
    X(int, CurrentModule, 0) \
    X(SystemModuleRecords, SystemModuleTable)
// ---- end: shared window services ----

// ---- reliability model worksheet, reports and options ----
#define VELMORAN_RELIABILITY_WORKSHEET_STATE(X) \
    /* the reliability in percent shown in the worksheet's plot data */ \
    X(double, ReliabilityModelPercent, 0.0) \
    /* set while the functions navigator is open */ \
    X(bool, NavigatorOpen, false) \
    X(bool, LargeFontsFlag, false) \
    /* the report being printed and the options dialog's tab (1 run, 2 fonts, 4 nomenclature) */ \
    X(QString, ReportKind) \
    X(QString, CurrentReportName) \
    X(int, OptionsTabIndex, 0)
// ---- end of the reliability model worksheet's block ----
// ---- begin: parameter bias, combined uncertainty, SMPC and environment rows ----
// The bias rows of the two parameters, the total row of the main table, the
// SMPC estimates (instrument 1 the measuring, 2 the subject parameter) and the
// data of the measured samples they read (1 the measuring, 2 the subject
// parameter), and the ten environment parameters.
#define VELMORAN_COMBINED_STATE(X) \
    /* parameter bias */ \
    X(BiasSolverResults, SUBiasPlotData) \
    X(BiasSolverResults, MTEBiasPlotData) \
    X(bool, SUPlotOutdated, false) \
    X(bool, MTEPlotOutdated, false) \
    /* the measuring parameter's offset last derived from an error-limits entry */ \
    X(double, MTEEnteredLimitOffset, 0.0) \
    X(bool, AnalysisLoading, false) \
    X(bool, ToleranceWorksheetChanged, false) \
    X(double, ErrorPlotUpperLimit, 0.0) \
    X(double, ErrorPlotLowerLimit, 0.0) \
    /* combined uncertainty */ \
    X(RowDoubles, IncludedStdUncertainty) \
    X(double, CombinedVariance, 0.0) \
    /* set when the correlations give a negative combined variance: no total */ \
    X(bool, CombinedVarianceInvalid, false) \
    X(bool, ParetoComputing, false) \
    X(TotalRowCells, TotalRowDisplay) \
    /* SMPC */ \
    X(qint16, SmpcInstrumentCount, 0) \
    X(DoubleTriple, SmpcConfidence) \
    X(DoubleTriple, SmpcParameterLimits) \
    X(DoubleTriple, SmpcBiasStdUncertainty) \
    X(DoubleTriple, SmpcBiasEstimate) \
    X(DoubleTriple, SmpcInTolerance) \
    X(DoubleTriple, SmpcBiasUncertainty) \
    X(DoubleTriple, SmpcBiasLimits) \
    X(TextTriple, SmpcLimitsFormat) \
    X(TextTriple, SmpcLowerLimitText) \
    X(TextTriple, SmpcUpperLimitText) \
    /* clear: "SMPC Not Available" is not shown (the results window sets it) */ \
    X(bool, SmpcShowMessages, false) \
    /* measured samples */ \
    X(LongTriple, DataEntryDataCount) \
    X(IntegerTriple, DataEntryDataDigits) \
    X(IntegerTriple, DataEntryDigitsExtra) \
    X(IntegerTriple, DataEntryMeasUnitsIndex) \
    X(IntegerTriple, DataEntryDevUnitsIndex)
// ---- end: parameter bias, combined uncertainty, SMPC and environment rows ----
// ---- begin: shared message windows (warning, coefficient messages, comments) ----
// The warning window's key, the coefficient messages of a sensitivity
// computation, and what the comment window edits. The root-variable names and
// the environment comments belong to the user-defined and environment
// worksheets, whose windows extend them.
#define VELMORAN_MESSAGE_WINDOWS_STATE(X) \
    /* key of the warning to show; set by the caller before it shows the window */ \
    X(QString, MessageFormKey) \
    /* slots 0..n by fields 0..3: 1 the row number, 2 the name, 3 the message */ \
    X(TextTable2, CoefficientMessages) \
    X(bool, CoefficientMessagesPending, false) \
    X(bool, CoefficientMessagesHeld, false) \
    /* the comment window: "User" or "Environment", and where it opens (twips) */ \
    X(QString, CommentContext) \
    X(int, CommentFormLeft, 0) \
    X(int, CommentFormTop, 0) \
    /* root variables of the user-defined worksheet, from 1 */ \
    X(qint32, CurrentRootVariable, 0) \
    X(QStringList, RootVariableNames) \
    /* the environment parameter (1 to 10) whose comment is edited */ \
    X(qint16, SelectedEnvParam, 0)
// ---- end: shared message windows ----

// ---- begin: parameter templates (limits from the specification) ----
// The decimals of the template's nominal format, kept from the last positive
// nominal value, and the display precision of entered limits that the
// equation worksheet sets.
#define VELMORAN_PARAMETER_TEMPLATE_STATE(X) \
    X(qint16, NominalDecimals, 0) \
    X(qint16, LimitDisplayDigits, 0) \
    /* set while the template window is filled: the check boxes' reactions wait */ \
    X(bool, TemplateFillInProgress, false) \
    /* the specification set that the equation worksheet edits; equations 1 */ \
    /* upper, 2 lower; variable columns 1 to 4 by row */ \
    X(TextTriple, OrdaneLimitEquations) \
    X(QString, OrdaneEquationRtf) \
    X(qint16, OrdaneVariableCount, 0) \
    X(TextTable2, OrdaneVariableColumns) \
    /* by screen: whether the report prints its notes (3 the subject, 4 the */ \
    /* measuring parameter template); -1 yes */ \
    X(IntegerArray<23>, ReportNotesSelected)
// ---- end: parameter templates ----
// ---- begin: analysis document commands ----
// What New, Open, Save and the recomputation after a load keep beside the
// analysis's name and folder.
#define VELMORAN_DOCUMENT_STATE(X) \
    /* set after New: no subject parameter has been defined yet */ \
    X(bool, SUParameterUndefined, false) \
    /* measuring units per subject unit at the test point, from the units lists */ \
    X(double, MTETestPointResult, 1.0)
// ---- end: analysis document commands ----

// ---- analysis file III: system model to the description; root-variable tables ----
// The module rows' samples and import texts, the interface and operator
// extras, the specification sets of both parameters, and the parallel tables
// of the root variables of the user-defined worksheet (row 0 carries no root
// variable; the scratch pad lists run to one row more).
#define VELMORAN_ANALYSIS_FILE_III_STATE(X) \
    X(qint16, ModuleWorksheetSampleCapacity, 0) \
    X(DoubleTable3, ModuleWorksheetSamples, 13, 30, 0) \
    X(IntegerTable3, ModuleWorksheetSampleFlags, 13, 30, 0) \
    X(TextTable3, ModuleWorksheetSampleTexts, 13, 30, 0) \
    X(TextTable3, ModuleWorksheetImportTexts, 13, 30, 20) \
    X(IntegerTable2, ModuleRowState, 13, 30) /* a Boolean in the file */ \
    X(TextTable2, ModuleScratchpadFile, 13, 31) \
    X(FlagPair, OperatorColumnUsed) \
    X(double, UserSigmaAtNotes, 0.0) \
    X(double, UserSigmaAtReport, 0.0) \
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
    X(TextTable2, MTEOrdaneVariableColumns) \
    /* root-variable tables */ \
    X(qint16, RootSampleCapacity, 0) \
    X(QStringList, RootVariableDescriptions) \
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
    X(FlagList, RootVariableFlags) \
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
// ---- end of the analysis file III block ----

// ---- open user-defined windows ----
// Element 0 is -1 while the user-defined worksheet is loaded, element 1 while
// the error-source worksheet is open for one of its root variables.
#define VELMORAN_USER_WINDOWS_STATE(X) \
    X(IntegerPair, UserFormsOpen)
// ---- end: open user-defined windows ----
// ---- begin: reader of the oldest analysis files ----
// What only files of the oldest versions carry beside the current state.
#define VELMORAN_OBSOLETE_READER_STATE(X) \
    X(QString, MTETestPointPhysicalLimitFormat)
// ---- end: reader of the oldest analysis files ----
// ---- begin: main screen II (cell edits, command receiver, worksheet dispatch) ----
// The context that the main screen's grid sets before it opens a worksheet,
// and the results that worksheets leave for its command receiver.
#define VELMORAN_MAIN_SCREEN_EDITS_STATE(X) \
    /* 2 the subject, 1 the measuring parameter: whose sample data entry shows */ \
    X(qint16, DataEntryParameter, 0) \
    /* "SU" or "MTE": whose error the resolution or sampling worksheet works */ \
    X(QString, WorksheetParameterRole) \
    X(bool, SamplingWorksheetUpdated, false) \
    X(bool, ComputationWorksheetUpdated, false) \
    /* element 0 set after the user-defined worksheet passed its result on */ \
    X(FlagPair, UserResultTransfer) \
    /* set after the display precision changed: cells only show stored values */ \
    X(bool, PrecisionChanged, false)
// ---- end: main screen II ----
// ---- begin: main screen (error-source table) ----
// The row names of the main table, the flags its refresh and worksheets pass,
// and the evaluation-type figures of the operator source.
#define VELMORAN_MAIN_SCREEN_STATE(X) \
    /* names of rows 0 to 12, written whenever the main screen is set up */ \
    X(RowTexts, ErrorSourceNames) \
    /* the entry whose worksheet, cell or precision is being edited */ \
    X(qint16, CurrentErrorSource, 0) \
    /* set while the refresh after the user-defined row keeps the row colours */ \
    X(bool, KeepConfigurationColours, false) \
    /* the measuring parameter's upper offset last typed into row 2; 0 before */ \
    X(double, MTEGridUpperLimit, 0.0) \
    /* the operator source's effective degrees of freedom, stored plus one */ \
    X(double, OperatorDegreesOfFreedom, 0.0) \
    /* the mean the results panel last showed; the plots centre on it */ \
    X(double, ComputedMeanValue, 0.0) \
    /* the too large decimal count of the mean already told to the user; 0 */ \
    X(int, MeanFormatDigitsTold, 0)
// ---- end: main screen ----
// ---- begin: exchange with Brevant and Tresvik ----
// Brevant's error-source table as a hand-off file gives it, rows 1 to 8 (row
// 0 is Brevant's own and not taken), before it is placed on the main table.
#define VELMORAN_EXCHANGE_STATE(X) \
    X(RowTexts, SiblingLimitsText) \
    X(RowTexts, SiblingConfidenceText) \
    X(RowTexts, SiblingStdUncertaintyText) \
    X(RowTexts, SiblingDegFreedomText) \
    X(RowIntegers, SiblingIncludeFlags) \
    /* plot modes that an import ends */ \
    X(bool, ProcessPlotMode, false) \
    X(bool, ParameterPlotOpen, false)
// ---- end: exchange with Brevant and Tresvik ----
// ---- begin: main screen menus (plots, units editor, navigator) ----
// The context that the main screen's View, Edit and Help menus hand to the
// plot windows, the units editor and the functions navigator.
#define VELMORAN_MAIN_SCREEN_MENUS_STATE(X) \
    /* "SU", "MTE" or "Error": what the plot window shows */ \
    X(QString, PlotParameter) \
    /* element 0 the error plot's view, element 1 the parameter plot's */ \
    X(FlagPair, PlotViewFlags) \
    X(bool, ShowCalProcess, false) \
    X(bool, CalProcessShown, false) \
    X(bool, PlotOpenedFromErrorPlot, false) \
    X(bool, ToleranceDataChanged, false) \
    /* the area and units the units editor opens on */ \
    X(QString, UnitsEditorArea) \
    X(QString, UnitsEditorUnits) \
    /* the tab the functions navigator opens on */ \
    X(int, NavigatorTab, 0)
// ---- end: main screen menus ----
// ---- begin: bias uncertainty data of the templates ----
// The fields of the Type B degrees-of-freedom calculator's exchange block that
// the worksheet defaults do not hold already.
#define VELMORAN_BIAS_DATA_STATE(X) \
    /* degrees of freedom plus one; 0 for infinite */ \
    X(double, DofCalcEquivalentSampleSize, 0.0) \
    X(QString, DofCalcLimitText) \
    X(QString, DofCalcUnits) \
    X(double, DofCalcConfidence, 0.0)
// ---- end: bias uncertainty data of the templates ----
// ---- begin: main screen tools, function lists and navigator ----
// The context that the main screen's Tools menu hands to the correlation
// worksheet and the scratch pad, and the gate of its activation layout.
#define VELMORAN_MAIN_SCREEN_TOOLS_STATE(X) \
    /* set by a worksheet that the main screen opened without blocking when it closes */ \
    X(bool, SkipNextActivate, false) \
    /* "Main": the correlation worksheet works on the main table's pair */ \
    X(QString, CorrelationContext) \
    X(QString, CorrelationFirstSource) \
    X(QString, CorrelationSecondSource) \
    X(double, CorrelationCoefficient, 0.0) \
    /* "Main Screen": the scratch pad data the scratch pad loads and saves */ \
    X(QString, ScratchpadContext)
// ---- end: main screen tools ----
// ---- begin: display precision, user label and summary report ----
// The display precision dialog's digits and precision, and the analysis
// results table that the report generator fills for the analysis report.
// Rows 0 to 25 and columns 0 to 8 until a section preparer re-dimensions it;
// row 0 and column 0 are not used.
class ReportTextTable {
public:
    ReportTextTable() { redim(25, 8); }
    // Rows 0 to lastRow and columns 0 to lastColumn, all empty.
    void redim(int lastRow, int lastColumn) {
        rows_.assign(std::size_t(std::max(0, lastRow) + 1),
                     std::vector<QString>(std::size_t(std::max(0, lastColumn) + 1)));
    }
    int lastRow() const { return int(rows_.size()) - 1; }
    int lastColumn() const { return rows_.empty() ? -1 : int(rows_.front().size()) - 1; }
    // A row outside the table throws std::out_of_range rather than read past it.
    std::vector<QString>& operator[](std::size_t row) { return rows_.at(row); }
    const std::vector<QString>& operator[](std::size_t row) const { return rows_.at(row); }
    bool operator==(const ReportTextTable&) const = default;

private:
    std::vector<std::vector<QString>> rows_;
};
#define VELMORAN_SUMMARY_REPORT_STATE(X) \
    X(qint16, PrecisionDialogDigits, 0) \
    X(qint16, PrecisionDialogPrecision, 0) \
    X(ReportTextTable, ReportTable) \
    /* the row of "Time From Measurement", the last one filled */ \
    X(qint16, ReportTableLastRow, 0) \
    /* set once an analysis report was produced */ \
    X(bool, ReportProduced, false) \
    /* set while the analysis report's page header goes on new pages */ \
    X(bool, AnalysisReportHeader, false)
// ---- end: display precision, user label and summary report ----
// ---- begin: distribution solvers and plot curves ----
// The density curve of one parameter (or of the process error) for plotting:
// the x range, points 1 to PointCount as (fraction of the range, density),
// markers 1 to 5 (0, 1, the centre and the two limit lines as fractions), the
// largest density, and the limit lines and shape the curve was drawn with, so
// that plotting leaves the parameter being edited alone.
using CurvePointTable = std::array<std::array<double, 3>, 103>;
struct DistributionCurve {
    double XMax = 0.0;
    double XMin = 0.0;
    CurvePointTable Points{};
    std::array<double, 6> Markers{};
    int PointCount = 0;
    double Peak = 0.0;
    double UpperLine = 0.0;
    double LowerLine = 0.0;
    QString Distribution;
    bool BoundBelow = false;
    bool BoundAbove = false;
    bool operator==(const DistributionCurve&) const = default;
};
using ToleranceEntryFlagArray = std::array<qint16, 3>;
#define VELMORAN_PLOTS_STATE(X) \
    /* per bias-worksheet parameter: -1 when its bias was typed last, 0 after */ \
    /* the % in-tolerance or a tail */ \
    X(ToleranceEntryFlagArray, ToleranceEntryFlags) \
    /* half-width of the working parameter's bounded distribution; 0 for normal */ \
    X(double, TemplateDistributionHalfWidth, 0.0) \
    X(DistributionCurve, SUDistributionCurve) \
    X(DistributionCurve, MTEDistributionCurve) \
    X(DistributionCurve, ErrorDistributionCurve) \
    /* the bound flags of the parameter whose range was computed last */ \
    X(bool, CurveBoundBelow, false) \
    X(bool, CurveBoundAbove, false) \
    /* "SU", "MTE", "Error" or "Parameter": which plot is computing */ \
    X(QString, PlotKind) \
    /* the process-error plot's range start, width and limit lines */ \
    X(double, ErrorPlotWidth, 0.0) \
    X(double, ErrorPlotUpperLine, 0.0) \
    X(double, ErrorPlotLowerLine, 0.0)
// ---- end: distribution solvers and plot curves ----
// ---- begin: units editor ----
#define VELMORAN_UNITS_EDITOR_STATE(X) \
    /* set by a units import that ran to its end; the units editor then \
       refills its area list */ \
    X(bool, UnitsImportFlag, false)
// ---- end: units editor ----
// ---- begin: loading from the instrument database ----
// Notices of the parameter loading, and the shared measurement area that the
// last load replaced (the subject's area when a measuring parameter is taken).
#define VELMORAN_INSTRUMENT_LOADING_STATE(X) \
    /* set while a window loads a parameter by program: the load shows no notice */ \
    X(bool, SuppressNotices, false) \
    /* the browser's reference-standards box */ \
    X(bool, ShowStandardsOnly, false) \
    X(QString, MeasurementAreaBeforeLoad)
// ---- end: loading from the instrument database ----
// ---- begin: data entry worksheet (not saved) ----
// What the data entry worksheet keeps per parameter 1 (measuring) and 2
// (subject) beside the random-sample record, not kept in the analysis file.
#define VELMORAN_DATA_ENTRY_STATE(X) \
    /* the last filled row of grid column 1 as the grid handlers last counted it */ \
    X(LongTriple, DataEntryFilledRows) \
    /* the chart of the View menu: 0 the histogram, 1 the control chart */ \
    X(IntegerTriple, DataEntryChartView) \
    /* the last Outliers command, 0 Remove to 5 Include */ \
    X(IntegerTriple, DataEntryOutlierAction)
// ---- end: data entry worksheet (not saved) ----
// ---- begin: report settings and the preview window ----
// The report items grid's remembered checks: rows 0 to 30, columns 0 to 5.
using ReportItemChecks = std::array<std::array<qint16, 6>, 31>;
#define VELMORAN_REPORT_SETTINGS_STATE(X) \
    /* the logo option: the logo on the cover and the larger first top margin */ \
    X(qint16, PrintPageHeaders, 0) \
    X(qint16, ShowDescription, 0) \
    /* by report section 0 to 22: print the section's Pareto chart */ \
    X(IntegerArray<23>, ReportParetoSelected) \
    X(ReportItemChecks, ReportItemSelection) \
    /* by report section: the worksheet is open for its own report */ \
    X(IntegerArray<23>, WorksheetOpenForReport) \
    /* -1 while the preview window rebuilds a report */ \
    X(qint16, PreviewRendering, 0) \
    /* tables that the preview window's new-page handler continues */ \
    X(qint16, RootCommentsContinued, 0) \
    X(qint16, TableContinued, 0) \
    X(QString, ContinuedTableHeader) \
    X(qint16, UserWorksheetInFullReport, 0) \
    /* the rich text of a "Notes" or "Guide" document */ \
    X(QString, PrintText)
// ---- end: report settings and the preview window ----
// ---- begin: Pareto section of the reports ----
#define VELMORAN_PARETO_REPORT_STATE(X) \
    /* 0 table and diagram, 1 table only, 2 diagram only */ \
    X(int, ParetoDisplay, 0)
// ---- end: Pareto section of the reports ----
// ---- begin: instrument database browser ----
// The exported row of the browser: cells 1 to 24 (cell 0 unused).
using SelectedItemCells = std::array<QString, 25>;
#define VELMORAN_INSTRUMENT_BROWSER_STATE(X) \
    /* element 0 subject, 1 measuring: the Parameter Index last taken */ \
    X(LongPair, SelectedParameterIndex, LongPair{-1, -1}) \
    /* the standards-only box as the last browsing of each side left it */ \
    X(bool, SUStandardsOnly, false) \
    X(bool, MTEStandardsOnly, false) \
    /* set by an opener that wants one exported row */ \
    X(bool, ListItemRequest, false) \
    X(SelectedItemCells, SelectedItemRow) \
    X(bool, InstrumentBrowserOpen, false)
// ---- end: instrument database browser ----
// ---- begin: item update worksheet ----
#define VELMORAN_ITEM_WORKSHEET_STATE(X) \
    /* set once a parameter was selected in the parameter update worksheet; \
       the template clears it before it opens the item worksheet */ \
    X(bool, ParameterEditFlag, false) \
    /* the instrument database file in use cannot be written; taken when a \
       window binds the database */ \
    X(bool, InstrumentDbReadOnly, false)
// ---- end: item update worksheet ----
// ---- begin: SMPC results window ----
#define VELMORAN_SMPC_WINDOW_STATE(X) \
    /* the name of the units the SMPC results are shown in */ \
    X(QString, SmpcUnitsText)
// ---- end: SMPC results window ----
// ---- begin: operator bias worksheet (not saved) ----
// Per column (0 the subject, 1 the measuring parameter): the coverage factor,
// not the confidence, was entered last. Lasts until the program ends.
#define VELMORAN_OPERATOR_WORKSHEET_STATE(X) \
    X(FlagPair, OperatorCoverageFactorEntered) \
    /* the resolution entry of the column whose calculator is open */ \
    X(QString, SampleSizeLimitsText)
// ---- end: operator bias worksheet ----
// ---- begin: Ordane tolerance-limit report ----
#define VELMORAN_ORDANE_REPORT_STATE(X) \
    X(OrdaneReportData, OrdaneReport) \
    /* by ActiveParameterIndex: the Ordane worksheet's Include Notes switch, -1 on */ \
    X(IntegerPair, OrdaneIncludeNotes)
// ---- end: Ordane tolerance-limit report ----
// ---- begin: environmental factors worksheet ----
// What the environment worksheets keep beside the saved records: per
// parameter (slots 1 to 10) the limit's units for the degrees-of-freedom
// calculator and the coverage factor typed in the parameter's worksheet, none
// of them saved; the hand-over flag of the parameter worksheet; and whether
// the correlations gave an impossible (negative) combined variance.
#define VELMORAN_ENVIRONMENT_WORKSHEET_STATE(X) \
    X(EnvironmentTexts, EnvParamLimitUnits) \
    X(EnvironmentDoubles, EnvCoverageFactor) \
    X(EnvironmentTexts, EnvCoverageFactorFormat) \
    X(EnvironmentFlags, EnvCoverageFactorEntered) \
    X(bool, EnvWorksheetOpen, false) \
    X(bool, EnvTotalInvalid, false)
// ---- end: environmental factors worksheet ----
// ---- begin: correlation worksheet ----
// The pairs that the correlation worksheet lists last: columns 1 to 3 (first
// source, second source, coefficient as shown) of rows 1 to the number of
// pairs; column 0 and row 0 are not used. The correlation report prints it.
#define VELMORAN_CORRELATION_WORKSHEET_STATE(X) \
    X(TextTable2, CorrelationPairsTable, 3, 0)
// ---- end: correlation worksheet ----
// ---- begin: stress response worksheet ----
#define VELMORAN_STRESS_WORKSHEET_STATE(X) \
    /* the degrees-of-freedom panel as the grid was last stored: a number, \
       empty or the infinity sign; not touched by a reset */ \
    X(QString, StressTotalDegFreedomText)
// ---- end: stress response worksheet ----
// ---- begin: root variables list ----
// Element 0 is set by the root variables list when its OK replaced the root
// variables; the user-defined worksheet clears it before it opens the list.
#define VELMORAN_ROOT_VARIABLES_LIST_STATE(X) \
    X(IntegerPair, VariablesChanged)
// ---- end: root variables list ----
// ---- begin: find and replace ----
// The control the Find/Replace dialog acts on (a rich-text box or a grid),
// set by its opener, and the text it proposes to look for.
#define VELMORAN_FIND_REPLACE_STATE(X) \
    X(QPointer<QObject>, EditTargetControl) \
    X(QString, FindSelectedText)
// ---- end: find and replace ----
struct ProcessState {
    VELMORAN_SHELL_STATE(VM_STATE_MEMBER)
    VELMORAN_ANALYSIS_STATE(VM_STATE_MEMBER)
    VELMORAN_ANALYSIS_FILE_STATE(VM_STATE_MEMBER)
    VELMORAN_ANALYSIS_FILE_II_STATE(VM_STATE_MEMBER)
    VELMORAN_WORKSHEET_STATE(VM_STATE_MEMBER)
    VELMORAN_EQUATION_STATE(VM_STATE_MEMBER)
    VELMORAN_WINDOW_SERVICES_STATE(VM_STATE_MEMBER)  // shared window services
    VELMORAN_RELIABILITY_WORKSHEET_STATE(VM_STATE_MEMBER)
    VELMORAN_COMBINED_STATE(VM_STATE_MEMBER)
    VELMORAN_MESSAGE_WINDOWS_STATE(VM_STATE_MEMBER)     // shared message windows
    VELMORAN_PARAMETER_TEMPLATE_STATE(VM_STATE_MEMBER)  // parameter templates
    VELMORAN_DOCUMENT_STATE(VM_STATE_MEMBER)            // analysis document commands
    VELMORAN_ANALYSIS_FILE_III_STATE(VM_STATE_MEMBER)
    VELMORAN_USER_WINDOWS_STATE(VM_STATE_MEMBER)
    VELMORAN_OBSOLETE_READER_STATE(VM_STATE_MEMBER)
    VELMORAN_MAIN_SCREEN_STATE(VM_STATE_MEMBER)  // main screen
    VELMORAN_EXCHANGE_STATE(VM_STATE_MEMBER)
    VELMORAN_MAIN_SCREEN_EDITS_STATE(VM_STATE_MEMBER)
    VELMORAN_MAIN_SCREEN_MENUS_STATE(VM_STATE_MEMBER)
    VELMORAN_BIAS_DATA_STATE(VM_STATE_MEMBER)
    VELMORAN_MAIN_SCREEN_TOOLS_STATE(VM_STATE_MEMBER)
    VELMORAN_SUMMARY_REPORT_STATE(VM_STATE_MEMBER)
    VELMORAN_PLOTS_STATE(VM_STATE_MEMBER)
    VELMORAN_UNITS_EDITOR_STATE(VM_STATE_MEMBER)
    VELMORAN_INSTRUMENT_LOADING_STATE(VM_STATE_MEMBER)
    VELMORAN_DATA_ENTRY_STATE(VM_STATE_MEMBER)
    VELMORAN_REPORT_SETTINGS_STATE(VM_STATE_MEMBER)
    VELMORAN_PARETO_REPORT_STATE(VM_STATE_MEMBER)
    VELMORAN_INSTRUMENT_BROWSER_STATE(VM_STATE_MEMBER)
    VELMORAN_ITEM_WORKSHEET_STATE(VM_STATE_MEMBER)
    VELMORAN_SMPC_WINDOW_STATE(VM_STATE_MEMBER)
    VELMORAN_OPERATOR_WORKSHEET_STATE(VM_STATE_MEMBER)
    VELMORAN_ORDANE_REPORT_STATE(VM_STATE_MEMBER)
    VELMORAN_ENVIRONMENT_WORKSHEET_STATE(VM_STATE_MEMBER)
    VELMORAN_CORRELATION_WORKSHEET_STATE(VM_STATE_MEMBER)
    VELMORAN_STRESS_WORKSHEET_STATE(VM_STATE_MEMBER)
    VELMORAN_ROOT_VARIABLES_LIST_STATE(VM_STATE_MEMBER)  // root variables list
    VELMORAN_FIND_REPLACE_STATE(VM_STATE_MEMBER)         // find and replace
};

inline ProcessState gProcessState;

VELMORAN_SHELL_STATE(VM_STATE_ALIAS)
VELMORAN_ANALYSIS_STATE(VM_STATE_ALIAS)
VELMORAN_ANALYSIS_FILE_STATE(VM_STATE_ALIAS)
VELMORAN_ANALYSIS_FILE_II_STATE(VM_STATE_ALIAS)
VELMORAN_WORKSHEET_STATE(VM_STATE_ALIAS)
VELMORAN_EQUATION_STATE(VM_STATE_ALIAS)
VELMORAN_WINDOW_SERVICES_STATE(VM_STATE_ALIAS)  // shared window services
VELMORAN_RELIABILITY_WORKSHEET_STATE(VM_STATE_ALIAS)
VELMORAN_COMBINED_STATE(VM_STATE_ALIAS)
VELMORAN_MESSAGE_WINDOWS_STATE(VM_STATE_ALIAS)     // shared message windows
VELMORAN_PARAMETER_TEMPLATE_STATE(VM_STATE_ALIAS)  // parameter templates
VELMORAN_DOCUMENT_STATE(VM_STATE_ALIAS)            // analysis document commands
VELMORAN_ANALYSIS_FILE_III_STATE(VM_STATE_ALIAS)
VELMORAN_USER_WINDOWS_STATE(VM_STATE_ALIAS)
VELMORAN_OBSOLETE_READER_STATE(VM_STATE_ALIAS)
VELMORAN_MAIN_SCREEN_STATE(VM_STATE_ALIAS)  // main screen
VELMORAN_EXCHANGE_STATE(VM_STATE_ALIAS)
VELMORAN_MAIN_SCREEN_EDITS_STATE(VM_STATE_ALIAS)
VELMORAN_MAIN_SCREEN_MENUS_STATE(VM_STATE_ALIAS)
VELMORAN_BIAS_DATA_STATE(VM_STATE_ALIAS)
VELMORAN_MAIN_SCREEN_TOOLS_STATE(VM_STATE_ALIAS)
VELMORAN_SUMMARY_REPORT_STATE(VM_STATE_ALIAS)
VELMORAN_PLOTS_STATE(VM_STATE_ALIAS)
VELMORAN_UNITS_EDITOR_STATE(VM_STATE_ALIAS)
VELMORAN_INSTRUMENT_LOADING_STATE(VM_STATE_ALIAS)
VELMORAN_DATA_ENTRY_STATE(VM_STATE_ALIAS)
VELMORAN_REPORT_SETTINGS_STATE(VM_STATE_ALIAS)
// ---- begin: decimal-digit offset of the units ----
// How many more decimals a value needs in nominal units than in tolerance
// units. The template copy's count is this one shared value, so it is kept
// and reset with the template copy.
inline qint16& UnitDigitOffset = gProcessState.TemplateParameter.UnitDigitOffset;
// ---- end: decimal-digit offset of the units ----

VELMORAN_PARETO_REPORT_STATE(VM_STATE_ALIAS)
VELMORAN_INSTRUMENT_BROWSER_STATE(VM_STATE_ALIAS)
VELMORAN_ITEM_WORKSHEET_STATE(VM_STATE_ALIAS)
VELMORAN_SMPC_WINDOW_STATE(VM_STATE_ALIAS)
VELMORAN_OPERATOR_WORKSHEET_STATE(VM_STATE_ALIAS)
VELMORAN_ORDANE_REPORT_STATE(VM_STATE_ALIAS)
VELMORAN_ENVIRONMENT_WORKSHEET_STATE(VM_STATE_ALIAS)
VELMORAN_CORRELATION_WORKSHEET_STATE(VM_STATE_ALIAS)
VELMORAN_STRESS_WORKSHEET_STATE(VM_STATE_ALIAS)
VELMORAN_ROOT_VARIABLES_LIST_STATE(VM_STATE_ALIAS)  // root variables list
VELMORAN_FIND_REPLACE_STATE(VM_STATE_ALIAS)         // find and replace

// Reading and formatting numbers go by the separators and the flag of this
// state, so a reset or a restored copy of the state changes them too.
inline const bool kNumberSettingsBound = bindNumberSettings(
    gProcessState.ThousandsSeparator, gProcessState.DecimalSeparator, gProcessState.ErrorFlag);

// Puts every process-wide value back to what it is before start-up.
void resetProcessState();
