#pragma once
// The process-wide state of the program, under the names that every screen
// uses. Each list below belongs to the subsystem named in its heading; a
// later subsystem adds its own list here.

#include <QString>
#include <QStringList>

#include "model/Records.h"
#include "model/StateMacros.h"
#include "model/Types.h"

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
    X(MainRowFlags, IncludeInTotal) \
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
    /* --- added for the uncertainty growth: the main screen's growth panel --- */ \
    X(UGrowthValueArray, UGrowthValues) \
    /* --- end of the uncertainty-growth block --- */ \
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

struct ProcessState {
    VELMORAN_SHELL_STATE(VM_STATE_MEMBER)
    VELMORAN_ANALYSIS_STATE(VM_STATE_MEMBER)
};

inline ProcessState gProcessState;

VELMORAN_SHELL_STATE(VM_STATE_ALIAS)
VELMORAN_ANALYSIS_STATE(VM_STATE_ALIAS)

// Puts every process-wide value back to what it is before start-up.
void resetProcessState();
