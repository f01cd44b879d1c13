#pragma once
// What the settings file holds (and the conventions detected at start-up):
// separators, fonts, folders, colours, page set-up and the user's options.
#include "model/analysis/StateTypes.h"

// Conventions detected at start-up.
#define VELMORAN_SETTINGS_CONVENTIONS(X) \
    /* conventions detected at start-up; a blank until detected */ \
    X(QString, ThousandsSeparator, QStringLiteral(" ")) \
    X(QString, DecimalSeparator, QStringLiteral(" ")) \
    X(QString, DateFormatString)

// Fonts and colours.
#define VELMORAN_SETTINGS_FONTS_COLOURS(X) \
    /* fonts and colours */ \
    X(QString, TextFontName) \
    X(QString, SymbolFontName) \
    X(QString, ReportTextFont) \
    X(int, InstrumentPanelColor, 0) \
    X(int, DisplayBackColor, 0) \
    X(int, DisplayForeColor, 0) \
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
    X(QString, EquationFontName) \
    X(int, EquationFontSize, 0) \
    X(bool, EquationFontItalic, false) \
    X(bool, EquationFontBold, false) \
    X(ReportFontTable, DefaultReportFonts)

// Folders, files and programs.
#define VELMORAN_SETTINGS_FOLDERS(X) \
    /* folders and files */ \
    X(QString, HomeFolder) \
    X(QString, HelpFilePath) \
    X(QString, HelpFolder) \
    X(QString, ScriptHelpFilePath) \
    X(QString, AnalysisFilesFolder) \
    X(QString, InstrumentDatabasePath) \
    X(QString, UnitsDatabasePath) \
    X(QString, TresvikProgramFolder) \
    X(QString, TresvikFilesFolder) \
    X(QString, OrdaneFilesFolder) \
    X(QString, CompanyLogoFile) \
    X(QString, AutosaveEnabled) \
    X(int, AutosaveMinutes, 0) \
    X(QString, EquationEditorClass) \
    X(RecentFileSlots, RecentFiles)

// Page set-up and report defaults.
#define VELMORAN_SETTINGS_PAGE(X) \
    /* report words, entries 1 to 10 */ \
    X(ReportWords, DefaultReportNomenclature) \
    X(ReportWords, ReportNomenclature) \
    /* page set-up */ \
    X(int, PageOrientation, 0) \
    X(int, PaperSizeCode, 0) \
    X(PageMarginArray, PageMargins)

// Options and the messages the user chose not to see again.
#define VELMORAN_SETTINGS_OPTIONS(X) \
    X(QString, ItemSortKey) \
    X(QString, ParameterSortKey) \
    X(int, UserDefinedNamesOption, 0) \
    X(int, SysNamesOption, 0) \
    X(bool, ShowNotesList, false) \
    X(bool, BlankZerosOption, false) \
    X(bool, ShowUserWorksheetMessage, true) \
    X(bool, ShowUserDeleteMessage, true) \
    X(bool, ShowUserInsertMessage, true) \
    /* screens and the exit */ \
    X(QString, StartupScreenName) \
    X(int, StartupScreenIndex, 0)

#define VELMORAN_SETTINGS_LISTS(X) \
    VELMORAN_SETTINGS_CONVENTIONS(X) \
    VELMORAN_SETTINGS_FONTS_COLOURS(X) \
    VELMORAN_SETTINGS_FOLDERS(X) \
    VELMORAN_SETTINGS_PAGE(X) \
    VELMORAN_SETTINGS_OPTIONS(X)

struct Settings {
    VELMORAN_SETTINGS_LISTS(VM_STATE_MEMBER)
};
