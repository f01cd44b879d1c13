/*
 * Loads the options dialog's values from the settings file, the process-wide settings and the
 * nomenclature grid, and on OK checks them and puts them back. One key table drives the load, the
 * length check and the write, while writtenValue turns a field into the exact text that is stored.
 * The load fills an OptionsValues; OK compares the edited one with that loaded one, so that only
 * changed locations are checked. New file contents are prepared in a temporary folder, then
 * written as pending saves and committed one after another. The process-wide values follow last,
 * through the references in OptionsSettings, so a refused or failed OK leaves them as they were.
 */
#include "tools/OptionsDialogSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>

#include "data/DatabaseConnection.h"
#include "data/InstrumentDatabase.h"
#include "data/UnitsDatabase.h"
#include "document/FilePaths.h"
#include "document/SettingsReaders.h"
#include "model/Screens.h"
#include "model/analysis/Settings.h"
#include "platform/GridFile.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "platform/UiServices.h"
#include "platform/numbers/NumberText.h"

namespace {

using F = OptionsField;
// Where the load takes a value from. Both kinds are written by OK; a kProcess row is only not read
// back from its key when the dialog opens.
constexpr OptionsSource kFile = OptionsSource::SettingsFile;
constexpr OptionsSource kProcess = OptionsSource::Process;

// The user picks only the folder; this name is added to it to make the stored help file path.
const QString kHelpFileName = QStringLiteral("Velmo3.hlp");
const QString kNotSaved = QStringLiteral("Settings Not Saved");

// A trailing slash is not doubled: "C:/Help" and "C:/Help/" both give "C:/Help/Velmo3.hlp".
QString helpFilePathIn(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder + kHelpFileName
                                             : folder + QLatin1Char('/') + kHelpFileName;
}

// The value OK writes under the field's key.
QString writtenValue(const OptionsValues& v, OptionsField field) {
    // The choices are taken from the typed members (row, check boxes), not from the text of the
    // field, which may be out of date after an edit.
    switch (field) {
        case F::StartupScreen:
            // value() gives an empty string for a row outside the list instead of failing.
            return startupScreenNames().value(v.startupRow);
        case F::CalculatorUseDefault:
            return v.calculatorUseDefault ? QStringLiteral("1") : QStringLiteral("0");
        case F::Autosave:
            return v.autosave ? QStringLiteral("Yes") : QStringLiteral("No");
        case F::NomenclatureUseDefault:
            // Stored as -1 or 0, unlike the calculator's 1 or 0. The load accepts any non-zero
            // number as true for both.
            return v.useDefaultNomenclature ? QStringLiteral("-1") : QStringLiteral("0");
        case F::HelpFiles:
            return helpFilePathIn(v[field].trimmed());
        default:
            break;
    }
    // Blanks at the ends survive only in the user name, organization and title rows of the key
    // table.
    return optionsKey(field).keepsBlanks ? v[field] : v[field].trimmed();
}

// Points at the process-wide string itself, so the load reads through it and acceptOptions writes
// through it. Both dereference the result without a test: a field added to fileLocationEntries
// needs a case here too, or they would follow a null pointer.
QString* processLocation(const OptionsSettings& s, OptionsField field) {
    switch (field) {
        case F::AnalysisFiles:
            return &s.analysisFilesFolder;
        case F::ProgramFiles:
            return &s.homeFolder;
        case F::InstrumentDatabase:
            return &s.instrumentDatabasePath;
        case F::UnitsDatabase:
            return &s.unitsDatabasePath;
        case F::TresvikProgram:
            return &s.tresvikProgramFolder;
        case F::TresvikFiles:
            return &s.tresvikFilesFolder;
        case F::HelpFiles:
            return &s.helpFolder;
        case F::OrdaneFiles:
            return &s.ordaneFilesFolder;
        default:
            return nullptr;
    }
}

// The result is false in all cases, so a check can tell the reason and fail in one return
// statement.
bool refuse(const QString& text, const QString& title) {
    MsgBox(text, MsgButtons::OK, MsgIcon::Exclamation, title);
    return false;
}

// A changed folder must exist; the user may have it created.
bool folderAccepted(const FileLocationEntry& entry, const QString& folder) {
    // A location may be cleared, except Program Files and Help: the nomenclature file and the help
    // file path are built from those two.
    if (folder.isEmpty()) {
        if (entry.field != F::ProgramFiles && entry.field != F::HelpFiles)
            return true;
        return refuse(QStringLiteral("The %1 location must name a folder.")
                          .arg(QString::fromLatin1(entry.caption)),
                      QStringLiteral("Folder Not Given"));
    }
    const QFileInfo info(folder);
    // The order sorts out three cases: a folder is accepted, anything else that exists is refused,
    // and only a path with nothing there leads to the question below.
    if (info.isDir())
        return true;
    if (info.exists())
        return refuse(QStringLiteral("The %1 location is a file, not a folder:\r\n%2")
                          .arg(QString::fromLatin1(entry.caption), folder),
                      QStringLiteral("Folder Not Found"));
    // Declining needs no second message; the false result alone stops OK.
    if (MsgBox(QStringLiteral("The folder\r\n%1\r\nfor the %2 does not exist.  Do you want to "
                              "create it?")
                   .arg(folder, QString::fromLatin1(entry.caption)),
               MsgButtons::YesNo, MsgIcon::Question,
               QStringLiteral("Folder Not Found")) != MsgAnswer::Yes)
        return false;
    // mkpath also creates missing parent folders. The second look at the disk confirms that a
    // folder is really there before the entry is accepted.
    if (QDir().mkpath(folder) && QFileInfo(folder).isDir())
        return true;
    return refuse(QStringLiteral("The folder\r\n%1\r\ncould not be created.").arg(folder),
                  QStringLiteral("Folder Not Created"));
}

// A changed database location must name a database of its kind.
bool databaseAccepted(const FileLocationEntry& entry, const QString& path) {
    // Clearing a database location is allowed and skips the probes.
    if (path.isEmpty())
        return true;
    const QString title = QStringLiteral("Invalid Database");
    if (!QFileInfo(path).isFile())
        return refuse(QStringLiteral("The file\r\n%1\r\ndoes not exist.").arg(path), title);
    // Only the check for the entry's own kind runs. The other variable gets a passing value, so
    // the joint test below serves both kinds; a default UnitsDatabaseResult must therefore count
    // as ok.
    const bool instruments = entry.field == F::InstrumentDatabase;
    const UnitsDatabaseResult probe =
        instruments ? probeInstrumentDatabase(path) : UnitsDatabaseResult{};
    const UnitsDatabaseCheck check =
        instruments ? UnitsDatabaseCheck::Passes : checkUnitsDatabase(path);
    if (probe.ok() && check == UnitsDatabaseCheck::Passes)
        return true;
    // A damaged file is a database of its kind that cannot be read now: so
    // the analyst is told, not that it is some other file.
    if (check == UnitsDatabaseCheck::Damaged || (instruments && isDamagedDatabaseFile(probe, path)))
        return refuse(
            QStringLiteral("The file\r\n%1\r\nis damaged.  It cannot be used at this time.").arg(path),
            title);
    // Reached when the file exists and is not damaged but fails its check, so the message names
    // the kind that was expected.
    return refuse(QStringLiteral("The file\r\n%1\r\nis not %2.")
                      .arg(path, instruments ? QStringLiteral("an instrument database")
                                             : QStringLiteral("a units database")),
                  title);
}

// Runs before anything is staged and stops at the first refusal, so the user sees one message at a
// time.
bool entriesAccepted(const OptionsValues& loaded, const OptionsValues& values) {
    for (const FileLocationEntry& e : fileLocationEntries()) {
        // Both sides are trimmed, so added blanks are no change. An unchanged location is not
        // checked again: a folder on a drive that is absent now does not block OK for other edits.
        const QString now = values[e.field].trimmed();
        if (now == loaded[e.field].trimmed())
            continue;
        if (!(e.isDatabase ? databaseAccepted(e, now) : folderAccepted(e, now)))
            return false;
    }
    // Lengths are tested for all keys, changed or not, because all of them are written.
    for (const OptionsKey& k : optionsKeys()) {
        // The stored form is measured, not the typed one. For the help location that includes
        // "/Velmo3.hlp", 11 characters, so with a buffer of 255 the folder itself may have at most
        // 243 characters when it has no trailing slash.
        const QString v = writtenValue(values, k.field);
        // One place of the buffer is kept back: a buffer of 60 takes 59 characters. A longer value
        // would be cut short at the next load.
        if (v.size() <= k.buffer - 1)
            continue;
        return refuse(QStringLiteral("The %1 is longer than the %2 characters the settings "
                                     "keep:\r\n%3")
                          .arg(QString::fromLatin1(k.label))
                          .arg(k.buffer - 1)
                          .arg(v),
                      QStringLiteral("Name Too Long"));
    }
    return true;
}

// A file that does not exist is not read-only, so a first save can create it. Either sign is
// enough: no write access for this user, or no write permission for the owner.
bool isReadOnly(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && (!info.isWritable() || !(info.permissions() & QFile::WriteOwner));
}

// nothingChanged is false only when an earlier file has already been replaced; the last sentence
// of the message then says how far the save got.
bool tellWriteFailure(const QString& path, const QString& reason, bool nothingChanged = true) {
    return refuse(
        QStringLiteral("The settings could not be saved:\r\n%1\r\n%2\r\n\r\n%3")
            .arg(path, reason,
                 nothingChanged ? QStringLiteral("Nothing was changed.")
                                : QStringLiteral("The files before it hold the new settings; "
                                                 "this one and those after it do not.")),
        kNotSaved);
}

// A file written in the staging folder first and then put in place together
// with the others.
struct StagedFile {
    // The final path, and the bare file name used for it inside the temporary folder.
    QString target;
    QString staged;
};

// A copy of target in the staging folder, for the profile functions to change.
bool stageCopy(const QString& target, const QString& staged) {
    // A missing target counts as success, as there is nothing to preserve and the profile
    // functions start from no file. Copying an existing one keeps the sections and keys that the
    // dialog does not know.
    return !QFileInfo::exists(target) || QFile::copy(target, staged);
}

}  // namespace

// Built at the first call and kept for the life of the process, so references to its rows stay
// valid. The row order is the write order. A new field needs a row here, or optionsKey would
// answer with another field's row.
const std::vector<OptionsKey>& optionsKeys() {
    static const std::vector<OptionsKey> keys = {
        {F::UserName, "user name", "User ID", "Name", 60, "", kFile, true},
        {F::UserOrganization, "organization", "User ID", "Organization", 80, "", kFile, true},
        {F::UserTitle, "title", "User ID", "Title", 100, "", kFile, true},
        {F::StartupScreen, "start-up screen", "Startup Screen", "Screen Name", 60, "Analysis Guide",
         kFile, false},
        {F::GraphicsFormat, "graphics format", "Preferred Graphics Format", "Format", 255, "",
         kFile, false},
        {F::SpreadsheetName, "spreadsheet name", "Preferred Spreadsheet", "Spreadsheet", 40, "",
         kFile, false},
        {F::SpreadsheetPath, "spreadsheet program", "Preferred Spreadsheet", "Path", 255, "", kFile,
         false},
        {F::CalculatorName, "calculator name", "Preferred Calculator", "Calculator", 60, "", kFile,
         false},
        {F::CalculatorPath, "calculator program", "Preferred Calculator", "Path", 255, "", kFile,
         false},
        {F::CalculatorUseDefault, "calculator choice", "Preferred Calculator", "Use Default", 5, "",
         kFile, false},
        {F::EquationEditorName, "equation editor name", "Preferred Equation Editor",
         "Equation Editor", 60, "", kFile, false},
        {F::EquationEditorClass, "equation editor class", "Preferred Equation Editor", "Class", 255,
         "", kFile, false},
        {F::AnalysisFiles, "Analysis Files location", "Analysis Files", "Directory", 255, "",
         kProcess, false},
        {F::ProgramFiles, "Program Files location", "Home Location", "Directory", 255, "", kProcess,
         false},
        {F::InstrumentDatabase, "Instrument Database location", "Instrument Database",
         "Database Name", 255, "", kProcess, false},
        {F::UnitsDatabase, "Units Database location", "Units Database", "Database Name", 255, "",
         kProcess, false},
        {F::TresvikProgram, "Tresvik Program location", "Tresvik", "Program Files", 255, "",
         kProcess, false},
        {F::TresvikFiles, "Tresvik Analysis Files location", "Tresvik", "Analysis Files", 255, "",
         kProcess, false},
        {F::HelpFiles, "help file path", "Home Location", "Help File", 255, "", kProcess, false},
        {F::OrdaneFiles, "Ordane Analysis Files location", "Ordane", "Analysis Files", 255, "",
         kProcess, false},
        {F::Autosave, "autosave choice", "Program Execution", "Autosave", 255, "", kProcess, false},
        {F::AutosaveTime, "autosave time", "Program Execution", "Autosave Time", 255, "", kProcess,
         false},
        {F::NomenclatureUseDefault, "nomenclature choice", "Reports Nomenclature", "Use Default", 3,
         "", kFile, false},
    };
    return keys;
}

const OptionsKey& optionsKey(OptionsField field) {
    for (const OptionsKey& k : optionsKeys())
        if (k.field == field)
            return k;
    // A field without a row gets the first one, the user name; the present table has a row for
    // each field.
    return optionsKeys().front();
}

// The row number is also the index into the font table, so the order here must match that of
// ReportFontTable. The ampersands mark the keyboard letters of the labels.
const std::array<ReportFontRow, 5>& reportFontRows() {
    static const std::array<ReportFontRow, 5> rows = {{{"Report &Title", "Report Title"},
                                                       {"&Headings", "Subheadings"},
                                                       {"&Subheadings", "Dates"},
                                                       {"&Labels", "Labels"},
                                                       {"Te&xt", "Text"}}};
    return rows;
}

QString reportFontSummary(const ReportFont& font) {
    // Bold and Italic appear only when set, so a plain font shows just its name and size.
    QString s = font.name;
    if (font.bold)
        s += QStringLiteral("; Bold");
    if (font.italic)
        s += QStringLiteral("; Italic");
    // A size from the font dialog is single precision: shown with its digits.
    const double size = QString::number(font.size, 'g', 7).toDouble();
    // A size of 10.1 held in single precision is about 10.1000004; seven digits bring it back to
    // 10.1.
    return s + QStringLiteral("; Font Size = ") + plainNumberText(size);
}

// isDatabase decides which check a changed entry gets: databaseAccepted or folderAccepted.
const std::array<FileLocationEntry, 8>& fileLocationEntries() {
    static const std::array<FileLocationEntry, 8> entries = {{
        {"Analysis Files (Default)", "Locate Velmoran Analysis Files", F::AnalysisFiles, false},
        {"Program Files", "Locate Velmoran", F::ProgramFiles, false},
        {"Instruments Database", "Instrument Database", F::InstrumentDatabase, true},
        {"Units Database", "Units Database", F::UnitsDatabase, true},
        {"Tresvik Program", "Tresvik Program Files", F::TresvikProgram, false},
        {"Tresvik Analysis Files", "Tresvik Analysis Files", F::TresvikFiles, false},
        {"Analysis Help", "Program Help Files", F::HelpFiles, false},
        {"Ordane Analysis Files", "Ordane Analysis Files", F::OrdaneFiles, false},
    }};
    return entries;
}

// The rows follow mainScreens, so startupRow is a position in that list and a change of its order
// moves the rows.
QStringList startupScreenNames() {
    QStringList names;
    for (const MainScreenInfo& s : mainScreens())
        names << s.startupName;
    return names;
}

// Matched to startupScreenNames by row alone: a screen added or moved there needs the same change
// here.
QStringList startupScreenDescriptions() {
    return {QStringLiteral("Methods, models and procedures"),
            QStringLiteral("Analysis documentation"),
            QStringLiteral("Velmoran control center"),
            QStringLiteral("Subject parameter database interface"),
            QStringLiteral("Measuring parameter database interface"),
            QStringLiteral("System uncertainty analysis"),
            QStringLiteral("System uncertainty analysis")};
}

// Makes the texts agree with the typed members. A calculator choice stored as "5", for example, is
// read as true and its text becomes "1". It must run after the members are set, since it
// overwrites the texts they were read from.
void settleChoiceTexts(OptionsValues& values) {
    for (F f : {F::StartupScreen, F::CalculatorUseDefault, F::Autosave, F::NomenclatureUseDefault})
        values[f] = writtenValue(values, f);
}

// An empty home folder would give a path at the root of the drive, which is why the load tests for
// a home folder before it uses this path.
QString nomenclatureFilePath(const QString& homeFolder) {
    return homeFolder + QStringLiteral("/Include/Reports Nomenclature.ss3");
}

QString tresvikSettingsPath() {
    return windowsFolder() + QStringLiteral("/Tresvik.ini");
}

// Binds references and copies nothing: a write through the result changes the Settings object,
// which must outlive it. The initializers have to stay in the order in which the struct declares
// its members.
OptionsSettings optionsSettingsOf(Settings& s) {
    return {.startupScreenName = s.StartupScreenName,
            .startupScreenIndex = s.StartupScreenIndex,
            .boldFontsOption = s.BoldFontsOption,
            .equationEditorClass = s.EquationEditorClass,
            .reportFonts = s.ReportFonts,
            .reportTextFont = s.ReportTextFont,
            .analysisFilesFolder = s.AnalysisFilesFolder,
            .homeFolder = s.HomeFolder,
            .instrumentDatabasePath = s.InstrumentDatabasePath,
            .unitsDatabasePath = s.UnitsDatabasePath,
            .tresvikProgramFolder = s.TresvikProgramFolder,
            .tresvikFilesFolder = s.TresvikFilesFolder,
            .helpFolder = s.HelpFolder,
            .ordaneFilesFolder = s.OrdaneFilesFolder,
            .helpFilePath = s.HelpFilePath,
            .autosaveEnabled = s.AutosaveEnabled,
            .autosaveMinutes = s.AutosaveMinutes,
            .defaultReportNomenclature = s.DefaultReportNomenclature,
            .reportNomenclature = s.ReportNomenclature};
}

// The settings are const here, but their members are references, so the start-up screen name can
// still be set below.
OptionsValues loadOptionsValues(const OptionsSettings& settings) {
    OptionsValues v;
    for (const OptionsKey& k : optionsKeys()) {
        // Process-wide values are filled in further down, and the start-up screen has its own
        // reader because an empty one is replaced.
        if (k.source != kFile || k.field == F::StartupScreen)
            continue;
        v[k.field] = GetProfileString(QString::fromLatin1(k.section), QString::fromLatin1(k.key),
                                      QString::fromLatin1(k.defaultText), k.buffer)
                         .trimmed();
    }
    // The flags come from the raw texts before settleChoiceTexts rewrites those in their stored
    // form.
    v.calculatorUseDefault = leadingNumber(v[F::CalculatorUseDefault]) != 0.0;
    v.useDefaultNomenclature = leadingNumber(v[F::NomenclatureUseDefault]) != 0.0;

    const QString screen = ReadStartupScreen().trimmed();
    // The first screen is stored at once, so the settings file and the process agree even if the
    // dialog is then cancelled.
    if (screen.isEmpty()) {
        settings.startupScreenName = startupScreenNames().front();
        const OptionsKey& k = optionsKey(F::StartupScreen);
        WriteProfileString(QString::fromLatin1(k.section), QString::fromLatin1(k.key),
                           settings.startupScreenName);
    } else {
        settings.startupScreenName = screen;
    }
    // indexOf gives -1 for a name that is not in the list; the list then shows row 0, while the
    // process keeps the name it read until OK.
    v.startupRow = std::max<int>(0, startupScreenNames().indexOf(settings.startupScreenName));

    v.boldFonts = settings.boldFontsOption != 0;
    v.fonts = settings.reportFonts;
    for (const FileLocationEntry& e : fileLocationEntries())
        v[e.field] = *processLocation(settings, e.field);
    // Upper or lower case does not matter, but anything other than "yes" means off.
    v.autosave = settings.autosaveEnabled.toUpper() == QStringLiteral("YES");
    v[F::AutosaveTime] = QString::number(settings.autosaveMinutes);
    settleChoiceTexts(v);

    // Without a home folder there is no place for the file: the default words.
    const bool hasHome = !settings.homeFolder.trimmed().isEmpty();
    GridFileData grid;
    const QString path = nomenclatureFilePath(settings.homeFolder);
    // Tested in this order so that no path is tried without a home folder. Rows and columns count
    // from 1, and element 0 of the word tables is left alone.
    if (hasHome && QFileInfo::exists(path) && readGridFile(path, grid)) {
        for (int i = 1; i <= 10; ++i) {
            v.defaultWords[i] = grid.text(i, 1);
            v.preferredWords[i] = grid.text(i, 2);
        }
        return v;
    }
    // A fresh grid drops whatever an unsuccessful read may have left behind. The preferred words
    // stay blank, which makes reportWordsOf fall back to the default words.
    grid = GridFileData{};
    grid.rows = 10;
    grid.columns = 2;
    for (int i = 1; i <= 10; ++i) {
        v.defaultWords[i] = settings.defaultReportNomenclature[i];
        grid.setText(i, 1, v.defaultWords[i]);
    }
    // The words are already in the result, so the load goes on whether or not this write succeeds.
    if (hasHome) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        writeGridFile(path, grid);
    }
    return v;
}

ReportWords reportWordsOf(const OptionsValues& values) {
    ReportWords words{};
    for (int i = 1; i <= 10; ++i) {
        // The fallback is decided row by row, so a grid with three preferred words gives those
        // three and seven default ones.
        const QString preferred = values.preferredWords[i].trimmed();
        words[i] = values.useDefaultNomenclature || preferred.isEmpty()
                       ? values.defaultWords[i].trimmed()
                       : preferred;
    }
    return words;
}

bool acceptOptions(const OptionsValues& loaded, const OptionsValues& values,
                   const OptionsSettings& settings) {
    if (!entriesAccepted(loaded, values))
        return false;

    // The folder as edited, not the one in use: the nomenclature file below goes to the new home.
    const QString home = values[F::ProgramFiles].trimmed();
    const QString tresvikFolder = values[F::TresvikProgram].trimmed();
    // The order is used twice: the stages below pick files by index, and the commits follow it,
    // with the settings file first.
    const std::array<StagedFile, 3> files = {{
        {settingsFilePath(), QStringLiteral("VELMO3.INI")},
        {tresvikSettingsPath(), QStringLiteral("Tresvik.ini")},
        {nomenclatureFilePath(home), QStringLiteral("Reports Nomenclature.ss3")},
    }};
    // All three are tested before any work, so one locked file stops the save while nothing has
    // been replaced.
    for (const StagedFile& f : files)
        if (isReadOnly(f.target))
            return tellWriteFailure(f.target, QStringLiteral("The file is read-only."));

    // Deleted with its contents when this function returns, on success and on failure alike.
    QTemporaryDir stage;
    if (!stage.isValid())
        return tellWriteFailure(files[0].target, stage.errorString());
    auto staged = [&](const StagedFile& f) { return stage.filePath(f.staged); };

    // The settings file.
    const QString ini = staged(files[0]);
    // Carried through all the steps below: after the first failure the && skips the remaining
    // writes, and a single test at the end reports it.
    bool written = stageCopy(files[0].target, ini);
    for (const OptionsKey& k : optionsKeys())
        written = written &&
                  WriteProfileString(QString::fromLatin1(k.section), QString::fromLatin1(k.key),
                                     writtenValue(values, k.field), ini);
    // The fonts reach the settings file only when they are to be the defaults; otherwise they hold
    // for this session alone.
    if (values.fontDefaults) {
        const QString section = QStringLiteral("Report Fonts");
        auto flag = [](bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); };
        for (size_t i = 0; i < reportFontRows().size(); ++i) {
            // Row 2, for example, writes "Dates Font", "Dates FontBold", "Dates FontItalic" and
            // "Dates FontSize".
            const QString prefix = QString::fromLatin1(reportFontRows()[i].keyPrefix);
            const ReportFont& font = values.fonts[i];
            const QString size = QString::number(font.size, 'g', 7);
            written =
                written &&
                WriteProfileString(section, prefix + QStringLiteral(" Font"), font.name, ini) &&
                WriteProfileString(section, prefix + QStringLiteral(" FontBold"), flag(font.bold),
                                   ini) &&
                WriteProfileString(section, prefix + QStringLiteral(" FontItalic"),
                                   flag(font.italic), ini) &&
                WriteProfileString(section, prefix + QStringLiteral(" FontSize"), size, ini);
        }
    }
    // The viewer's settings: its folder, empty when that does not exist.
    const QString tresvik = staged(files[1]);
    // Only this one key is changed in the copy; the viewer's other settings go back as they were.
    written = written && stageCopy(files[1].target, tresvik) &&
              WriteProfileString(QStringLiteral("Home Location"), QStringLiteral("Directory"),
                                 QFileInfo(tresvikFolder).isDir() && !tresvikFolder.isEmpty()
                                     ? tresvikFolder
                                     : QString(),
                                 tresvik);
    // The nomenclature grid, into the home folder as it will be.
    GridFileData grid;
    // Built whole from the values, with no copy of the present file, because both columns are
    // written for all ten rows.
    grid.rows = 10;
    grid.columns = 2;
    for (int i = 1; i <= 10; ++i) {
        grid.setText(i, 1, values.defaultWords[i]);
        grid.setText(i, 2, values.preferredWords[i]);
    }
    FileFailure failure;
    written = written && writeGridFile(staged(files[2]), grid, &failure);
    // Only the grid write fills in a failure description. When a copy or a profile write failed it
    // is empty, and the general text about the disk is shown. The message names the settings file
    // whichever staged file failed.
    if (!written)
        return tellWriteFailure(files[0].target, failure.description.isEmpty()
                                                     ? QStringLiteral("The disk may be full.")
                                                     : failure.description);

    // A new home folder may have no "Include" folder yet, and the pending saves need their target
    // folders to exist.
    for (const StagedFile& f : files)
        QDir().mkpath(QFileInfo(f.target).absolutePath());
    // Held together until all three contents are written. No commit has been made up to then, so a
    // failure in this loop can still report that nothing was changed.
    std::vector<std::unique_ptr<PendingSave>> saves;
    for (const StagedFile& f : files) {
        QByteArray bytes;
        saves.push_back(std::make_unique<PendingSave>(f.target));
        if (!readWholeFile(staged(f), bytes, &failure) || !saves.back()->write(bytes, &failure))
            return tellWriteFailure(f.target, failure.description);
    }
    // The commits are separate steps. If the first fails nothing was replaced; if the second fails
    // the settings file is already new, so i == 0 is false and the message says so.
    for (size_t i = 0; i < saves.size(); ++i)
        if (!saves[i]->commit(&failure))
            return tellWriteFailure(files[i].target, failure.description, i == 0);

    // Every file holds the new values: the process takes them at once.
    if (home != settings.homeFolder) {
        // The program keeps its own files in the new home folder from now on.
        for (const char* sub : {"Help", "Include", "Temp", "Analysis Guide Files"})
            QDir().mkpath(home + QLatin1Char('/') + QString::fromLatin1(sub));
    }
    // Name and index both come from startupRow, so they cannot disagree.
    settings.startupScreenName = writtenValue(values, F::StartupScreen);
    settings.startupScreenIndex = values.startupRow;
    // A setting that is already on keeps its number: -1 stays -1, while 0 becomes 1.
    settings.boldFontsOption =
        values.boldFonts ? (settings.boldFontsOption != 0 ? settings.boldFontsOption : 1) : 0;
    settings.equationEditorClass = writtenValue(values, F::EquationEditorClass);
    // The session takes the fonts in any case; the text font follows row 0 only when they become
    // the defaults.
    settings.reportFonts = values.fonts;
    if (values.fontDefaults)
        settings.reportTextFont = values.fonts[0].name;
    // This replaces homeFolder too, so the comparison with the old home has to come before it.
    for (const FileLocationEntry& e : fileLocationEntries())
        *processLocation(settings, e.field) = values[e.field].trimmed();
    // Must follow the loop: the help folder it stored is replaced by the folder part of the full
    // help file path, so the two agree.
    settings.helpFilePath = writtenValue(values, F::HelpFiles);
    settings.helpFolder = GetFolder(settings.helpFilePath);
    settings.autosaveEnabled = writtenValue(values, F::Autosave);
    // Halves round away from zero, so "7.5" gives 8 for the process, while the settings file keeps
    // the text as typed.
    const double minutes = std::round(leadingNumber(values[F::AutosaveTime].trimmed()));
    // Clamped to the 16-bit range before the conversion, since turning a double that is too large
    // into an int is undefined: 40000 becomes 32767.
    settings.autosaveMinutes = int(std::clamp(minutes, -32768.0, 32767.0));
    // Taken from the edited values, so reports use the new words without a reload. Element 0 is
    // not touched.
    const ReportWords words = reportWordsOf(values);
    for (int i = 1; i <= 10; ++i)
        settings.reportNomenclature[i] = words[i];
    return true;
}
