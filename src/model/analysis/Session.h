#pragma once
// What one running session keeps: the screen names and report-back codes, edit
// flags, ErrorFlag, the current rows and slots, which windows are open, and the
// working values a window keeps while it is open. Never saved.
#include "model/DataEntryWorksheetMemory.h"
#include "model/BiasWorksheetMemory.h"
#include "model/DescriptionScreenState.h"
#include "model/ErrorSourceWorksheetMemory.h"
#include "model/ImportSettings.h"
#include "model/OperatorWorksheetMemory.h"
#include "model/PageSetupMemory.h"
#include "model/StressWorksheetMemory.h"
#include "model/analysis/StateTypes.h"

// The shell: screen metrics, screens, the exit.
#define VELMORAN_SESSION_SHELL(X) \
    /* screen metrics */ \
    X(int, TwipsPerPixelX, 15) \
    X(int, TwipsPerPixelY, 15) \
    X(bool, SmallFontsFlag, false) \
    X(double, ScreenScaleX, 1.0) \
    X(double, ScreenScaleY, 1.0) \
    X(double, ScrollBarWidth, 0.0) \
    X(double, ReportGraphWidth, 0.0) \
    X(double, ReportGraphHeight, 0.0) \
    /* word tables of the equation language, in their order */ \
    X(QStringList, EvaluatorFunctionNames) \
    X(QStringList, EvaluatorStatementWords) \
    X(ReportSectionFlags, ReportSectionSelected) \
    X(QString, AnalysisFileFolder) \
    X(QString, AnalysisFileName) \
    X(QString, SystemDiagramTempPath) \
    X(bool, StartupAnalysisCreated, false) \
    X(bool, StartupLinkLoaded, false) \
    X(QString, CurrentScreen) \
    X(QString, PreviousScreen) \
    X(QString, CallerScreen) \
    X(int, FormControlCommand, 0) \
    X(bool, ExitRequested, false) \
    X(bool, ExitConfirmed, false) \
    X(bool, ShellClosing, false) \
    X(bool, InstrumentDbOpen, false) \
    X(QString, LinkPartnerDirectory)

// Flags of the computations and the working files.
#define VELMORAN_SESSION_COMPUTING(X) \
    X(bool, AnalysisChanged, false) \
    X(bool, ErrorFlag, false) \
    X(bool, UserEdited, false) \
    X(ParameterRecord, TemplateParameter) \
    X(ParameterRecord, TransferParameter) \
    /* the item of each side's instrument */ \
    X(BySide<ItemRecord>, ParameterItem) \
    X(ItemRecord, TemplateItem) \
    X(ItemRecord, TransferItem) \
    X(bool, ToleranceRecomputeNeeded, false) \
    X(bool, TemplateUpdateInProgress, false) \
    X(bool, SuppressDataMessages, false) \
    X(bool, ParameterSpecChanged, false) \
    X(BySide<bool>, BiasOutdated) \
    /* computation core */ \
    /* set while plot data are recomputed: the bias solver keeps quiet */ \
    X(bool, PlotDataChanged, false) \
    /* distributions and the bias solver */ \
    /* 0 while the screen is not being redrawn: the solver shows the hourglass */ \
    X(bool, ScreenUpdating, false) \
    /* set when a single-sided distribution is bounded at the physical limit */ \
    X(bool, BoundedDistributionUsed, false) \
    /* "PctInTol", "UpperLimit", "LowerLimit" or "PhysicalLimit" */ \
    X(QString, LastToleranceInput) \
    /* test-process figures */ \
    X(double, TestProcessStdUncertainty, 0.0) \
    /* working files of the scratch pads and pop-ups */ \
    /* the scratch pads' temporary files; their zoom in percent, 0 when none */ \
    X(QString, MainScratchpadTitle) \
    X(int, MainScratchpadState, 0) \
    X(QStringList, RootScratchpadTitles) \
    X(IntList, RootScratchpadStates) \
    /* the copies of attached files handed to their applications */ \
    X(QStringList, ScratchpadOpenedCopies) \
    X(QString, SpcHandoffFile) \
    X(QString, SystemDiagramLastFile) \
    X(QString, SystemEquationLastFile) \
    X(QString, ErrorEquationLastFile) \
    /* set from the first showing of a pop-up until it is unloaded */ \
    X(bool, SystemDiagramPopUpOpen, false) \
    X(bool, SystemEquationPopUpOpen, false) \
    X(bool, ErrorEquationPopUpOpen, false)

// Document.
#define VELMORAN_SESSION_DOCUMENT(X) \
    X(bool, SummaryOnlyMode, false) \
    X(float, SummaryFileVersion, 0.0f) \
    /* the display texts of a summary block: the last file read, or the main \
       screen as it was left */ \
    X(AnalysisSummaryRecord, AnalysisSummary) \
    X(bool, ReadingFile, false) \
    X(ItemRecord, ItemRecordBackup, zeroItemRecord()) \
    X(ParameterRecordBackupType, ParameterRecordBackup, zeroParameterBackup()) \
    X(qint16, ActiveParameterIndex, 0) \
    X(LongPair, SelectedItemIndex) \
    X(FlagPair, ParameterIncludeBias) \
    X(FlagPair, DatabaseParameterFound) \
    X(double, MTETestPoint, 0.0) \
    X(QString, MTETestPointFormat) \
    /* the units the measuring parameter's test point was given in */ \
    X(QString, MTETestPointUnits) \
    X(double, MTETestPointPhysicalLimit, 0.0) \
    X(DoubleTable2, LegacyCorrelation) \
    X(IntegerTable2, LegacyPairCompensating) \
    X(IntegerTable2, LegacyPairCounts) \
    X(TextTable3, LegacyPairSamplesX) \
    X(TextTable3, LegacyPairSamplesY) \
    X(qint16, EnvironmentPairSampleCount, 0) \
    X(IntegerPair, CorrelationPairIndex) \
    X(RowFlags, RowErrorLimitsEntered) \
    X(RowFlags, RowStdUncertaintyEntered) \
    X(RowTexts, ComponentUncertaintyType) \
    /* the total's limits as last computed in this session: the saved summary */ \
    /* block carries them (a file read alone leaves them) */ \
    X(double, TotalErrorLimits, 0.0) \
    X(BySide<double>, BiasStdUncertainty) \
    X(double, ProcessInToleranceFraction, 0.0) \
    X(double, SmpcEstimatedValue, 0.0) \
    /* flags and options of the main screen and the worksheets */ \
    X(bool, LoadingForReport, false) \
    X(BySide<bool>, ToleranceFlag) \
    X(IntList, ReportPrinted) \
    X(IntList, ReportOptionsVisited) \
    X(IntList, MainStepDone) \
    X(IntList, ProcessStepDone) \
    X(IntList, UserStepDone) \
    /* the System Model's procedure steps (also called SystemStepStates) */ \
    X(IntList, SystemStepDone) \
    X(bool, ModuleLibrarySelected, false) \
    X(bool, DegFreedomOption, false) \
    /* each side's plot tells degrees of freedom, not a sample size */ \
    X(BySide<bool>, ParameterDegFreedomOption) \
    X(bool, StressDegFreedomOption, false) \
    X(bool, AncillaryDegFreedomOption, false) \
    X(qint16, StressCoverageFactorOption, 0) \
    /* display and reliability settings */ \
    X(QString, PlotRange) \
    /* each side's plot limit formats: upper, lower */ \
    X(BySide<TextPair>, PlotLimitFormats) \
    X(bool, ReliabilityModelForSubject, false) \
    X(bool, ReliabilityModelForMeasuring, false) \
    X(BySide<float>, PlotZoom, 1.0f, 1.0f) \
    X(QString, SystemDiagramOpenPath) \
    X(SlotTexts, ModuleFilePath) \
    X(SlotTexts, ModuleFileName) \
    X(SlotTexts, ModuleFileFolder) \
    X(SlotFlags, ModuleChanged) \
    /* the output equation's file per slot (also called ModuleEquationFile) */ \
    X(SlotTexts, ModuleTitle) \
    /* each row's coefficient equation file, slots 0..13 by rows 0..31 */ \
    /* (also called ModuleCoefficientEquationFile) */ \
    X(TextTable2, ModuleRowText, 13, 31) \
    /* database selection and bias settings */ \
    X(QString, InstrumentDbFile) \
    X(bool, ErrorPlotTolDisplay, false) \
    X(QString, ErrorPlotLimits) \
    X(QString, InToleranceSource) \
    X(double, OtherInTolerance, 0.0) \
    X(QString, SmpcConfiguration) \
    /* set after New: no subject parameter has been defined yet */ \
    X(bool, SUParameterUndefined, false) \
    /* measuring units per subject unit at the test point, from the units lists */ \
    X(double, MTETestPointResult, 1.0)

// The worksheets' working values.
#define VELMORAN_SESSION_WORKSHEETS(X) \
    X(EnvironmentTexts, EnvParamDegFreedomFormat) \
    X(StressWorksheetMemory, StressMemory) \
    X(qint16, CurrentModuleRow) \
    X(qint32, SystemDiagramState) \
    X(IntegerTable2, ModuleTypeBFlag, 13, 30) \
    X(DoubleTable2, ModuleDofCalcDeltaConfidence, 13, 30) \
    X(DoubleTable2, ModuleDofCalcDeltaLimits, 13, 30) \
    X(DoubleTable2, ModuleDofCalcSampleSize, 13, 30) \
    X(DoubleTable2, ModuleWorksheetErrorLimit, 13, 30) \
    X(IntegerTable2, ModuleDofCalcMethod, 13, 30) \
    X(TextTable2, ModuleWorksheetErrorLimitFormat, 13, 30) \
    X(LongTable2, ModuleDofCalcCountTotal, 13, 30) \
    X(LongTable2, ModuleDofCalcCountWithin, 13, 30) \
    X(double, DofCalcDeltaConfidence) \
    X(double, DofCalcDeltaLimits) \
    X(double, DofCalcSampleSize) \
    X(qint32, DofCalcCountTotal) \
    X(qint32, DofCalcCountWithin) \
    X(qint16, DofCalcMethod) \
    X(QString, DofCalcConfidenceFormat) \
    /* the confidence level of the SMPC estimates */ \
    X(double, SmpcConfidenceLevel, 0.95) \
    X(QString, DescriptionFileName) \
    X(FlagList, RootVariableFlags)

// Equation.
#define VELMORAN_SESSION_EQUATION(X) \
    X(double, ScriptLowerLimit, 0.0) \
    X(double, ScriptUpperLimit, 0.0) \
    X(double, ScriptParameterValue, 0.0) \
    X(double, ScriptCoefficientValue, 0.0) \
    X(QString, ScriptLimitFormat) \
    /* captions of the specification worksheet's two limit panels */ \
    X(QString, OrdaneLowerLimitCaption) \
    X(QString, OrdaneUpperLimitCaption)

// Window services.
#define VELMORAN_SESSION_WINDOW_SERVICES(X) \
    X(int, CurrentModule, 0) \
    /* element 0: -1 while the gains and losses calculator is open; */ \
    /* element 1: the equipment used list */ \
    X(IntegerPair, ListFormsOpen) \
    /* the folder picker's start folder in, the chosen folder out after OK; */ \
    /* the drive part stays empty on a system without drives */ \
    X(QString, ModuleDbCurrentDir) \
    X(QString, ModuleDbCurrentDrive) \
    /* the open module library (empty when none) and the results of its */ \
    /* update window: "", "Select" or "Cancel"; the [Module Index] chosen */ \
    X(QString, ModuleLibraryPath) \
    X(QString, ModuleDialogResult) \
    X(bool, ModuleLibraryApplied, false) \
    X(bool, ModuleLibraryChanged, false) \
    X(qint32, SelectedModuleIndex, 0)

// Reliability worksheet.
#define VELMORAN_SESSION_RELIABILITY_WORKSHEET(X) \
    /* the reliability in percent shown in the worksheet's plot data */ \
    X(double, ReliabilityModelPercent, 0.0) \
    /* set while the functions navigator is open */ \
    X(bool, NavigatorOpen, false) \
    X(bool, LargeFontsFlag, false) \
    /* the report being printed and the options dialog's tab (1 run, 2 fonts, 4 nomenclature) */ \
    X(QString, ReportKind) \
    X(QString, CurrentReportName) \
    X(int, OptionsTabIndex, 0)

// Combined.
#define VELMORAN_SESSION_COMBINED(X) \
    /* parameter bias */ \
    X(BySide<BiasSolverResults>, BiasPlotData) \
    X(BySide<bool>, PlotOutdated) \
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
    /* SMPC */ \
    X(qint16, SmpcInstrumentCount, 0) \
    X(DoubleTriple, SmpcConfidence) \
    X(DoubleTriple, SmpcParameterLimits) \
    X(DoubleTriple, SmpcBiasStdUncertainty) \
    X(DoubleTriple, SmpcBiasEstimate) \
    X(DoubleTriple, SmpcInTolerance) \
    X(DoubleTriple, SmpcBiasUncertainty) \
    X(DoubleTriple, SmpcBiasLimits) \
    X(TextTriple, SmpcLowerLimitText) \
    X(TextTriple, SmpcUpperLimitText) \
    /* clear: "SMPC Not Available" is not shown (the results window sets it) */ \
    X(bool, SmpcShowMessages, false) \
    /* measured samples */ \
    X(LongTriple, DataEntryDataCount) \
    X(IntegerTriple, DataEntryDataDigits) \
    X(IntegerTriple, DataEntryMeasUnitsIndex) \
    X(IntegerTriple, DataEntryDevUnitsIndex)

// Message windows.
#define VELMORAN_SESSION_MESSAGE_WINDOWS(X) \
    /* key of the warning to show; set by the caller before it shows the window */ \
    /* slots 0..n by fields 0..3: 1 the row number, 2 the name, 3 the message */ \
    X(TextTable2, CoefficientMessages) \
    X(bool, CoefficientMessagesPending, false) \
    X(bool, CoefficientMessagesHeld, false) \
    /* per module slot: the input variable and output equation for which the */ \
    /* analyst was told that the input does not occur in the equation */ \
    X(SlotTexts, ModuleInputNoticeGiven) \
    /* per module slot: an input uncertainty the analyst typed over the one */ \
    /* the module before handed on; it stands until that module changes */ \
    X(SlotFlags, ModuleInputSigmaTyped) \
    /* the comment window: "User" or "Environment", and where it opens (twips) */ \
    X(int, CommentFormLeft, 0) \
    X(int, CommentFormTop, 0)

// Parameter template.
#define VELMORAN_SESSION_PARAMETER_TEMPLATE(X) \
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
    X(IntegerArray<kReportItemCount + 1>, ReportNotesSelected)

// User windows.
#define VELMORAN_SESSION_USER_WINDOWS(X) \
    X(IntegerPair, UserFormsOpen)

// Obsolete reader.
#define VELMORAN_SESSION_OBSOLETE_READER(X) \
    X(QString, MTETestPointPhysicalLimitFormat)

// Main screen edits.
#define VELMORAN_SESSION_MAIN_SCREEN_EDITS(X) \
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

// Main screen.
#define VELMORAN_SESSION_MAIN_SCREEN(X) \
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

// Exchange.
#define VELMORAN_SESSION_EXCHANGE(X) \
    X(RowTexts, SiblingLimitsText) \
    X(RowTexts, SiblingConfidenceText) \
    X(RowTexts, SiblingStdUncertaintyText) \
    X(RowTexts, SiblingDegFreedomText) \
    X(RowIntegers, SiblingIncludeFlags) \
    /* plot modes that an import ends */ \
    X(bool, ProcessPlotMode, false) \
    X(bool, ParameterPlotOpen, false)

// Main screen menus.
#define VELMORAN_SESSION_MAIN_SCREEN_MENUS(X) \
    /* "SU" or "MTE": the parameter the parameter plot shows, kept at its load */ \
    X(QString, ParameterPlotKind) \
    /* what the user-defined worksheet's Pareto chart ranks: "Uncertainty", */ \
    /* or (any other value) the sensitivity coefficients; set by its opener */ \
    X(QString, ParetoValueName, QStringLiteral("Uncertainty")) \
    /* element 0 the error plot's view, element 1 the parameter plot's */ \
    X(FlagPair, PlotViewFlags) \
    X(bool, ToleranceDataChanged, false) \
    /* the area and units the units editor opens on */ \
    /* the tab the functions navigator opens on */ \
    X(int, NavigatorTab, 0)

// Bias data.
#define VELMORAN_SESSION_BIAS_DATA(X) \
    /* degrees of freedom plus one; 0 for infinite */ \
    X(double, DofCalcEquivalentSampleSize, 0.0) \
    X(QString, DofCalcLimitText) \
    X(QString, DofCalcUnits) \
    X(double, DofCalcConfidence, 0.0)

// Main screen tools.
#define VELMORAN_SESSION_MAIN_SCREEN_TOOLS(X) \
    /* set by a worksheet that the main screen opened without blocking when it closes */ \
    X(bool, SkipNextActivate, false) \
    /* "Main": the correlation worksheet works on the main table's pair */ \
    X(QString, CorrelationContext) \
    X(QString, CorrelationFirstSource) \
    X(QString, CorrelationSecondSource) \
    X(double, CorrelationCoefficient, 0.0)

// Summary report.
#define VELMORAN_SESSION_SUMMARY_REPORT(X) \
    X(ReportTextTable, ReportTable) \
    /* the row of "Time From Measurement", the last one filled */ \
    X(qint16, ReportTableLastRow, 0) \
    /* set once an analysis report was produced */ \
    X(bool, ReportProduced, false) \
    /* set while the analysis report's page header goes on new pages */ \
    X(bool, AnalysisReportHeader, false)

// Plots.
#define VELMORAN_SESSION_PLOTS(X) \
    /* per bias-worksheet parameter: -1 when its bias was typed last, 0 after */ \
    /* the % in-tolerance or a tail */ \
    X(ToleranceEntryFlagArray, ToleranceEntryFlags) \
    /* half-width of the working parameter's bounded distribution; 0 for normal */ \
    X(double, TemplateDistributionHalfWidth, 0.0) \
    X(BySide<DistributionCurve>, ParameterCurve) \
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

// Units editor.
#define VELMORAN_SESSION_UNITS_EDITOR(X) \
    /* set by a units import that ran to its end; the units editor then \
       refills its area list */ \
    X(bool, UnitsImportFlag, false)

// Instrument loading.
#define VELMORAN_SESSION_INSTRUMENT_LOADING(X) \
    /* set while a window loads a parameter by program: the load shows no notice */ \
    X(bool, SuppressNotices, false) \
    /* the browser's reference-standards box */ \
    X(bool, ShowStandardsOnly, false) \
    X(QString, MeasurementAreaBeforeLoad)

// Data entry.
#define VELMORAN_SESSION_DATA_ENTRY(X) X(DataEntryWorksheetMemory, DataEntryMemory)

// Report settings.
#define VELMORAN_SESSION_REPORT_SETTINGS(X) \
    /* the logo option: the logo on the cover and the larger first top margin */ \
    X(qint16, PrintPageHeaders, 0) \
    X(qint16, ShowDescription, 0) \
    /* by report section 0 to 22: print the section's Pareto chart */ \
    X(IntegerArray<kReportItemCount + 1>, ReportParetoSelected) \
    X(ReportItemChecks, ReportItemSelection) \
    /* by report section: the worksheet is open for its own report */ \
    X(IntegerArray<kReportItemCount + 1>, WorksheetOpenForReport) \
    /* -1 while the preview window rebuilds a report */ \
    X(qint16, PreviewRendering, 0) \
    /* tables that the preview window's new-page handler continues */ \
    X(qint16, RootCommentsContinued, 0) \
    X(qint16, TableContinued, 0) \
    X(QString, ContinuedTableHeader) \
    X(qint16, UserWorksheetInFullReport, 0) \
    /* the rich text of a "Notes" or "Guide" document */ \
    X(QString, PrintText)

// Pareto report.
#define VELMORAN_SESSION_PARETO_REPORT(X) \
    /* 0 table and diagram, 1 table only, 2 diagram only */ \
    X(int, ParetoDisplay, 0)

// Instrument browser.
#define VELMORAN_SESSION_INSTRUMENT_BROWSER(X) \
    /* element 0 subject, 1 measuring: the Parameter Index last taken */ \
    X(LongPair, SelectedParameterIndex, LongPair{-1, -1}) \
    /* the standards-only box as the last browsing of each side left it */ \
    X(BySide<bool>, StandardsOnly) \
    /* set by an opener that wants one exported row */ \
    X(bool, ListItemRequest, false) \
    X(SelectedItemCells, SelectedItemRow) \
    X(bool, InstrumentBrowserOpen, false)

// Item worksheet.
#define VELMORAN_SESSION_ITEM_WORKSHEET(X) \
    /* set once a parameter was selected in the parameter update worksheet; \
       the template clears it before it opens the item worksheet */ \
    X(bool, ParameterEditFlag, false) \
    /* the instrument database file in use cannot be written; taken when a \
       window binds the database */ \
    X(bool, InstrumentDbReadOnly, false)

// Operator worksheet.
#define VELMORAN_SESSION_OPERATOR_WORKSHEET(X) \
    X(OperatorWorksheetMemory, OperatorMemory) \
    /* the resolution entry of the column whose calculator is open */ \
    X(QString, SampleSizeLimitsText)

// Ordane report.
#define VELMORAN_SESSION_ORDANE_REPORT(X) \
    X(OrdaneReportData, OrdaneReport) \
    /* by ActiveParameterIndex: the Ordane worksheet's Include Notes switch, -1 on */ \
    X(IntegerPair, OrdaneIncludeNotes)

// Environment worksheet.
#define VELMORAN_SESSION_ENVIRONMENT_WORKSHEET(X) \
    X(EnvironmentTexts, EnvParamLimitUnits) \
    X(EnvironmentDoubles, EnvCoverageFactor) \
    X(EnvironmentTexts, EnvCoverageFactorFormat) \
    X(EnvironmentFlags, EnvCoverageFactorEntered) \
    X(bool, EnvWorksheetOpen, false) \
    X(bool, EnvTotalInvalid, false)

// Correlation worksheet.
#define VELMORAN_SESSION_CORRELATION_WORKSHEET(X) \
    X(TextTable2, CorrelationPairsTable, 3, 0)

// Find replace.
#define VELMORAN_SESSION_FIND_REPLACE(X) \
    X(QString, FindSelectedText) \
    /* the panel form_Paragraph opens with: "Paragraph", "Tabs", "PageSetup" \
       or "PictureSize" */ \
    X(QString, FormatDialogMode) \
    X(PageSetupMemory, PageSetup)

// ---- begin: analysis description screen ----
#define VELMORAN_SESSION_DESCRIPTION_SCREEN(X) X(DescriptionScreenState, DescriptionScreen)
// ---- end: analysis description screen ----
// The diagram editor: the page of the system diagram, chosen at the first
// loading of the System GUI screen in a program run and kept for later ones
// (twips). SystemDiagramState, when not 0, is the height that overrides it,
// with SystemDiagramStateWidth its width.
#define VELMORAN_SESSION_DIAGRAM_EDITOR(X) \
    X(qint32, DiagramPageHeight, 0) \
    X(qint32, DiagramPageWidth, 0) \
    X(qint32, DiagramExtentHeight, 0) \
    X(qint32, SystemDiagramStateWidth, 0)

#define VELMORAN_SESSION_LISTS(X) \
    VELMORAN_SESSION_SHELL(X) \
    VELMORAN_SESSION_DIAGRAM_EDITOR(X) \
    VELMORAN_SESSION_COMPUTING(X) \
    VELMORAN_SESSION_DOCUMENT(X) \
    VELMORAN_SESSION_WORKSHEETS(X) \
    VELMORAN_SESSION_EQUATION(X) \
    VELMORAN_SESSION_WINDOW_SERVICES(X) \
    VELMORAN_SESSION_RELIABILITY_WORKSHEET(X) \
    VELMORAN_SESSION_COMBINED(X) \
    VELMORAN_SESSION_MESSAGE_WINDOWS(X) \
    VELMORAN_SESSION_PARAMETER_TEMPLATE(X) \
    VELMORAN_SESSION_USER_WINDOWS(X) \
    VELMORAN_SESSION_OBSOLETE_READER(X) \
    VELMORAN_SESSION_MAIN_SCREEN_EDITS(X) \
    VELMORAN_SESSION_MAIN_SCREEN(X) \
    VELMORAN_SESSION_EXCHANGE(X) \
    VELMORAN_SESSION_MAIN_SCREEN_MENUS(X) \
    VELMORAN_SESSION_BIAS_DATA(X) \
    VELMORAN_SESSION_MAIN_SCREEN_TOOLS(X) \
    VELMORAN_SESSION_SUMMARY_REPORT(X) \
    VELMORAN_SESSION_PLOTS(X) \
    VELMORAN_SESSION_UNITS_EDITOR(X) \
    VELMORAN_SESSION_INSTRUMENT_LOADING(X) \
    VELMORAN_SESSION_DATA_ENTRY(X) \
    VELMORAN_SESSION_REPORT_SETTINGS(X) \
    VELMORAN_SESSION_PARETO_REPORT(X) \
    VELMORAN_SESSION_INSTRUMENT_BROWSER(X) \
    VELMORAN_SESSION_ITEM_WORKSHEET(X) \
    VELMORAN_SESSION_OPERATOR_WORKSHEET(X) \
    VELMORAN_SESSION_ORDANE_REPORT(X) \
    VELMORAN_SESSION_ENVIRONMENT_WORKSHEET(X) \
    VELMORAN_SESSION_CORRELATION_WORKSHEET(X) \
    VELMORAN_SESSION_FIND_REPLACE(X) \
    VELMORAN_SESSION_DESCRIPTION_SCREEN(X)

// The bias worksheet's values that the windows it opens and the screens that
// read its parameter share.
#define VELMORAN_BIAS_WORKSHEET_STATE(X) \
    /* what the worksheet keeps from one opening to the next */ \
    X(BiasWorksheetMemory, BiasMemory) \
    /* the open worksheet's copy of the parameter's bias reference time */ \
    X(double, BiasCalcTime, 0.0) \
    X(QString, BiasCalcTimeUnits) \
    X(QString, BiasCalcTimeFormat) \
    /* the texts of the distribution statistics table, entries 0 to 11 */ \
    X(StatisticsTexts, StatsSettings) \
    /* set while the statistics window shows the worksheet's distribution */ \
    X(bool, StatsFromTolerance, false)

// The error-source worksheet: the module rows' worksheet items that no other
// window keeps, the degrees-of-freedom calculator's result per root variable and
// the worksheet's flags for its openers.
#define VELMORAN_ERROR_SOURCE_WORKSHEET_STATE(X) \
    /* Type B degrees of freedom plus 1; 0 for infinite */ \
    X(DoubleTable2, ModuleLimitDegFreedom, 13, 31) \
    X(TextTable2, ModuleLimitDegFreedomFormat, 13, 31) \
    X(IntegerTable2, ModuleWorksheetUseImported, 13, 31) \
    X(DoubleTable2, ModuleDofCalcResult, 13, 31) \
    X(DoubleList, UserDofCalcResult) \
    /* set by the worksheet's Cancel in the module context; the opener clears it */ \
    X(bool, UserSpreadsheetExit, false) \
    X(bool, UserSpreadsheetLoaded, false) \
    X(ErrorSourceWorksheetMemory, ErrorSourceMemory) \
    /* the closing worksheet's change mark, and set by OK in the user context: */ \
    /* the user-defined worksheet can no longer be cancelled */ \
    X(bool, UserSpreadsheetMode, false) \
    X(bool, UserWorksheetRowsChanged, false) \
    /* "Use as Measuring System": the System Model hands its results to the */ \
    /* measuring parameter when it is left; never stored, New and Open clear it */ \
    X(bool, UseAsMeasReference, false)

// The digital sampling worksheets: the frequency multipliers they convert with.
#define VELMORAN_SAMPLING_WORKSHEET_STATE(X) \
    /* "Hz" to "THz" by list index; element 5 stays 0 */ \
    X(DoubleArray<6>, FrequencyUnitMultipliers)

struct Session {
    VELMORAN_SESSION_LISTS(VM_STATE_MEMBER)
    VELMORAN_BIAS_WORKSHEET_STATE(VM_STATE_MEMBER)
    VELMORAN_ERROR_SOURCE_WORKSHEET_STATE(VM_STATE_MEMBER)
    VELMORAN_SAMPLING_WORKSHEET_STATE(VM_STATE_MEMBER)
    // The data import screen's remembered settings and field assignments.
    ImportSettingsStore Import;
};

// A new analysis shows the first module slot and no row of it.
inline void resetShownModule(Session& session) {
    session.CurrentModule = 1;
    session.CurrentModuleRow = 0;
}
