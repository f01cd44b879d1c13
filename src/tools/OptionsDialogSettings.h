#pragma once
// What the options dialog reads and writes, without its window: one table of
// the settings keys (section, key, read buffer, default, trimming) that the
// load, OK and the tests all go by; the values the pages show; and OK's
// checks and writes, which replace the settings file, the viewer's
// "Tresvik.ini" and the nomenclature grid file together or not at all.
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "model/Types.h"
#include "model/analysis/StateGroups.h"

// The settings that the dialog shows and that its OK sets for the process.
struct OptionsSettings {
    QString& startupScreenName;
    int& startupScreenIndex;
    int& boldFontsOption;
    QString& equationEditorClass;
    ReportFontTable& reportFonts;
    QString& reportTextFont;
    // The Files page's locations.
    QString& analysisFilesFolder;
    QString& homeFolder;
    QString& instrumentDatabasePath;
    QString& unitsDatabasePath;
    QString& tresvikProgramFolder;
    QString& tresvikFilesFolder;
    QString& helpFolder;
    QString& ordaneFilesFolder;
    QString& helpFilePath;
    QString& autosaveEnabled;
    int& autosaveMinutes;
    const ReportWords& defaultReportNomenclature;
    ReportWords& reportNomenclature;
};
OptionsSettings optionsSettingsOf(Settings& settings);

// Every value of the dialog that lands under a settings key.
enum class OptionsField {
    UserName,
    UserOrganization,
    UserTitle,
    StartupScreen,
    GraphicsFormat,
    SpreadsheetName,
    SpreadsheetPath,
    CalculatorName,
    CalculatorPath,
    CalculatorUseDefault,
    EquationEditorName,
    EquationEditorClass,
    AnalysisFiles,  // the eight locations of the Files page, in its order
    ProgramFiles,
    InstrumentDatabase,
    UnitsDatabase,
    TresvikProgram,
    TresvikFiles,
    HelpFiles,
    OrdaneFiles,
    Autosave,
    AutosaveTime,
    NomenclatureUseDefault,
};
inline constexpr int kOptionsFieldCount = int(OptionsField::NomenclatureUseDefault) + 1;

enum class OptionsSource {
    SettingsFile,  // read from its key when the dialog loads
    Process,       // shown from the process-wide value
};

struct OptionsKey {
    OptionsField field;
    const char* label;  // how messages name the value
    const char* section;
    const char* key;
    int buffer;  // the read buffer: a stored value keeps at most buffer - 1 characters
    const char* defaultText;
    OptionsSource source;
    bool keepsBlanks;  // written as typed; every other value is written trimmed
};

// The keys in the order OK writes them.
const std::vector<OptionsKey>& optionsKeys();
const OptionsKey& optionsKey(OptionsField field);

// The five report fonts: the page's label and the prefix of the four keys in
// [Report Fonts] (row 1 is labelled "Headings" and kept as "Subheadings", row
// 2 labelled "Subheadings" and kept as "Dates").
struct ReportFontRow {
    const char* label;
    const char* keyPrefix;
};
const std::array<ReportFontRow, 5>& reportFontRows();
// "Arial; Bold; Italic; Font Size = 10.5".
QString reportFontSummary(const ReportFont& font);

// The Files page's entries: caption when the dialog opens, the caption a
// chosen file gives and the field each entry stands for.
struct FileLocationEntry {
    const char* caption;
    const char* locateCaption;
    OptionsField field;
    bool isDatabase;
};
const std::array<FileLocationEntry, 8>& fileLocationEntries();

// The start-up screen list: rows 0 to 6 in tab order.
QStringList startupScreenNames();
QStringList startupScreenDescriptions();

// Everything the pages show.
struct OptionsValues {
    std::array<QString, kOptionsFieldCount> text;  // by OptionsField
    int startupRow = 0;
    bool calculatorUseDefault = false;
    bool boldFonts = false;
    ReportFontTable fonts{};
    bool fontDefaults = false;
    bool autosave = false;
    bool useDefaultNomenclature = false;
    ReportWords defaultWords{};    // column 1 of the grid, rows 1 to 10
    ReportWords preferredWords{};  // column 2

    QString& operator[](OptionsField f) { return text[size_t(f)]; }
    const QString& operator[](OptionsField f) const { return text[size_t(f)]; }
};

// The texts of the fields that a choice gives (start-up row, check boxes,
// nomenclature option), as OK writes them.
void settleChoiceTexts(OptionsValues& values);

// The nomenclature grid file in the home folder.
QString nomenclatureFilePath(const QString& homeFolder);
// The viewer's own settings file, beside the settings file.
QString tresvikSettingsPath();

// The load: the settings file's keys, the process values and the nomenclature
// file. It writes only what the load always wrote: "Analysis Guide" when the
// start-up screen key is present but empty, and the nomenclature file with
// the default words when there is none.
OptionsValues loadOptionsValues(const OptionsSettings& settings);

// The report words OK gives: the preferred word of a row, or its default word
// when that is blank or the default nomenclature is chosen.
ReportWords reportWordsOf(const OptionsValues& values);

// OK: checks the locations that changed since the load (a folder that does
// not exist is named and created on the user's Yes; a database must pass the
// database layer's checks), and the length of every value, then writes all
// files together and sets the process values. False, with the reason told
// and nothing written or changed, when an entry is refused or a file cannot
// be written.
bool acceptOptions(const OptionsValues& loaded, const OptionsValues& values,
                   const OptionsSettings& settings);
