/*
 * Moves the general settings between the sections of the settings file and the Settings, Analysis
 * and ReportCover structures. Reads go through readText, which hands GetProfileString a fallback
 * for a missing key; numbers then pass through wholeNumber or colorSettingValue, so out-of-range
 * decimal text is clamped rather than wrapped. The plot colours are loaded and saved from one
 * table of keys, which keeps both directions in step. The sort keys have overloads on a bare
 * QString that do the work, and the Settings overloads forward to them.
 */
#include "document/ProgramSettings.h"

#include <QStandardPaths>
#include <cmath>
#include <limits>

#include "document/FilePaths.h"
#include "document/SettingsReaders.h"
#include "model/State.h"
#include "platform/Profile.h"

namespace {

// A whole number read from a settings value, clamped to the type's range.
template <typename Int>
Int wholeNumber(const QString& text) {
    // Rounds halves away from zero, so "2.5" gives 3. The limits are tested on the double because
    // casting a value beyond the type's range is undefined: "40000" read as qint16 gives 32767.
    const double v = std::round(leadingNumber(text));
    if (v >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (v <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(v);
}

// The buffer counts one place for the end of the text, so 60 yields at most 59 characters. Section
// and key must be Latin-1.
QString readText(const char* section, const char* key, const QString& current, int buffer) {
    return GetProfileString(QString::fromLatin1(section), QString::fromLatin1(key), current,
                            buffer);
}

// The current value travels as decimal text and comes back through the same parsing, so a missing
// key leaves a value within 16 bits as it was.
int readShort(const char* section, const char* key, int current, int buffer) {
    return wholeNumber<qint16>(readText(section, key, QString::number(current), buffer));
}

// Ties a settings key to the colour it fills and to the role that supplies its design colour.
struct ColorKey {
    const char* key;
    int* value;
    PlotColorRole role;
};

// The entries point into the settings passed in, so the table must not outlive them.
// LoadPlotColors and SavePlotColors both walk it: a colour added here is read and written without
// further code.
std::array<ColorKey, 12> colorKeys(Settings& settings) {
    return {{{"BackColor_SUParameterPlot", &settings.SUPlotBackColor, PlotColorRole::Back},
             {"BackColor_MTEParameterPlot", &settings.MTEPlotBackColor, PlotColorRole::Back},
             {"BackColor_ErrPlot", &settings.ErrorPlotBackColor, PlotColorRole::Back},
             {"Color_SUParameterPlot", &settings.SUPlotColor, PlotColorRole::Curve},
             {"TextColor_SUParameterPlot", &settings.SUPlotTextColor, PlotColorRole::Text},
             {"LimColor_SUParameterPlot", &settings.SUPlotLimitColor, PlotColorRole::Limit},
             {"Color_MTEParameterPlot", &settings.MTEPlotColor, PlotColorRole::Curve},
             {"TextColor_MTEParameterPlot", &settings.MTEPlotTextColor, PlotColorRole::Text},
             {"LimColor_MTEParameterPlot", &settings.MTEPlotLimitColor, PlotColorRole::Limit},
             {"Color_ErrPlot", &settings.ErrorPlotColor, PlotColorRole::Curve},
             {"TextColor_ErrPlot", &settings.ErrorPlotTextColor, PlotColorRole::Text},
             {"LimColor_ErrPlot", &settings.ErrorPlotLimitColor, PlotColorRole::Limit}}};
}

}  // namespace

// GenericDataLocation is shared by all of the user's programs, hence the subfolder appended to it.
// The path is only composed here; no folder is created.
QString defaultHomeFolder() {
    // The program's own folder is read-only once installed: the home folder
    // defaults to the user's data folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Velmoran");
}

// The order matters at the top: the home folder must be settled before the help file, whose
// fallback path is built from it, and the help folder is taken from the final help path. Most
// other entries keep their current value when their key is missing.
void LoadProgramSettings(Analysis& analysis, Settings& settings) {
    constexpr int N = 255;
    settings.HomeFolder = readText("Home Location", "Directory", settings.HomeFolder, N);
    // Catches a stored value of blanks only as well as an empty one. A folder that does have a
    // name is kept untrimmed.
    if (settings.HomeFolder.trimmed().isEmpty())
        settings.HomeFolder = defaultHomeFolder();
    settings.HelpFilePath = readText("Home Location", "Help File", settings.HelpFilePath, N);
    // The stored path counts only when it ends in exactly this name, case included:
    // "D:/Docs/velmo3.hlp" is replaced by the file in the home folder's Help subfolder.
    if (!settings.HelpFilePath.endsWith(QStringLiteral("Velmo3.hlp"), Qt::CaseSensitive)) {
        settings.HelpFilePath = settings.HomeFolder + QStringLiteral("/Help/Velmo3.hlp");
    }
    // Derived after the fallback above, so that folder and path agree.
    settings.HelpFolder = GetFolder(settings.HelpFilePath);
    settings.AnalysisFilesFolder =
        readText("Analysis Files", "Directory", settings.AnalysisFilesFolder, N);
    settings.InstrumentDatabasePath =
        readText("Instrument Database", "Database Name", settings.InstrumentDatabasePath, N);
    settings.UnitsDatabasePath =
        readText("Units Database", "Database Name", settings.UnitsDatabasePath, N);
    settings.TresvikProgramFolder =
        readText("Tresvik", "Program Files", settings.TresvikProgramFolder, N);
    settings.TresvikFilesFolder =
        readText("Tresvik", "Analysis Files", settings.TresvikFilesFolder, N);
    settings.OrdaneFilesFolder =
        readText("Ordane", "Analysis Files", settings.OrdaneFilesFolder, N);
    // Unlike its neighbours this falls back to an empty text: a missing key clears the logo
    // instead of keeping the one already set.
    settings.CompanyLogoFile = readText("Company Logo", "File Name", QString(), N);
    settings.AutosaveEnabled =
        readText("Program Execution", "Autosave", settings.AutosaveEnabled, N);
    settings.AutosaveMinutes =
        readShort("Program Execution", "Autosave Time", settings.AutosaveMinutes, N);
    settings.EquationEditorClass =
        readText("Preferred Equation Editor", "Class", settings.EquationEditorClass, N);
    ReadMainScreenOptions(analysis);
}

// Texts are cut at 79 characters. The keys come from ReportOptionTexts, the table that
// SaveReportOptions also writes from, so the two sides cannot drift apart.
void LoadReportOptions(ReportCover& cover, Settings& settings) {
    constexpr int N = 80;
    for (const ReportOptionText& t : ReportOptionTexts())
        cover.*t.value = readText("ReportOptions", t.key, cover.*t.value, N);
    // The sign is dropped, so a stored -1 counts as 1. readShort returns an int clamped to 16
    // bits, so even -32768 has a valid absolute value here.
    auto option = [&](const char* key, int current) {
        return std::abs(readShort("ReportOptions", key, current, N));
    };
    settings.UserDefinedNamesOption =
        option("UserDefinedNamesOption", settings.UserDefinedNamesOption);
    settings.SysNamesOption = option("SysNamesOption", settings.SysNamesOption);
    settings.ParetoNomenclatureOption =
        option("Pareto Nomenclature Option", settings.ParetoNomenclatureOption);
}

void LoadReportOptions(Analysis& analysis, Settings& settings) {
    LoadReportOptions(analysis.report, settings);
}

// The constants hold blue in the high byte and red in the low one: 0x800000 is blue 128, and
// 0x0000FF is red 255.
int designPlotColor(PlotColorRole role) {
    switch (role) {
        case PlotColorRole::Back:
            return 0xFFFFFF;
        case PlotColorRole::Curve:
            return 0x800000;  // dark blue
        case PlotColorRole::Text:
            return 0x000000;
        case PlotColorRole::Limit:
            return 0x0000FF;  // red
    }
    // Reached only by a value outside the enumeration, which gets black.
    return 0;
}

// Trimming and upper-casing come first, so " &hff " is read like "&HFF" and gives 255.
qint32 colorSettingValue(const QString& text) {
    const QString t = text.trimmed().toUpper();
    if (!t.startsWith(QLatin1String("&H")))
        return wholeNumber<qint32>(t);
    // Up to eight significant hexadecimal digits, as a 32-bit colour value.
    quint32 v = 0;
    // Leading zeros are not counted, so "&H0000FF0000" is read to its end and gives 0xFF0000.
    // Eight significant digits are exactly what 32 bits hold, so v cannot overflow.
    int significant = 0;
    for (qsizetype i = 2; i < t.size() && significant < 8; ++i) {
        // A character outside Latin-1 becomes 0 here and ends the number like any other non-digit.
        const char ch = t[i].toLatin1();
        const int d = ch >= '0' && ch <= '9'   ? ch - '0'
                      : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                               : -1;
        // The digits read so far stand: "&HFF00&" gives 0xFF00, and "&H" alone gives 0.
        if (d < 0)
            break;
        if (v != 0 || d != 0)
            ++significant;
        v = v * 16 + static_cast<quint32>(d);
    }
    // Values with the top bit set come out negative: "&H80000005" gives -2147483643.
    return static_cast<qint32>(v);
}

void LoadPlotColors(Settings& settings) {
    // A key that is missing reads as the marker, never as a colour: a first
    // start takes the design colours instead of black on black.
    const QString missing = QStringLiteral("\x01");
    for (const ColorKey& c : colorKeys(settings)) {
        // Only the exact marker means missing. A key that is present but holds no number gives 0,
        // which is black, not the design colour.
        const QString text = readText("Color Scheme", c.key, missing, 60);
        *c.value = text == missing ? designPlotColor(c.role) : colorSettingValue(text);
    }
}

// Values are written in decimal whatever form they were read from: "&HFF" returns to the file as
// "255". Negative values survive the round trip through the decimal branch of colorSettingValue.
void SavePlotColors(Settings& settings) {
    for (const ColorKey& c : colorKeys(settings)) {
        WriteProfileString(QStringLiteral("Color Scheme"), QString::fromLatin1(c.key),
                           QString::number(*c.value));
    }
}

// A missing key sets the option to 0; the value held before the call is not used as the fallback.
void LoadBoldFontOption(Settings& settings) {
    settings.BoldFontsOption =
        wholeNumber<qint16>(readText("FontBoldOptions", "BoldFonts", QStringLiteral("0"), 60));
}

void SaveBoldFontOption(Settings& settings) {
    WriteProfileString(QStringLiteral("FontBoldOptions"), QStringLiteral("BoldFonts"),
                       QString::number(settings.BoldFontsOption));
}

void SaveHomeDirectory(Settings& settings) {
    WriteProfileString(QStringLiteral("Home Location"), QStringLiteral("Directory"),
                       settings.HomeFolder);
}

void SaveItemSortKey(Settings& settings) {
    SaveItemSortKey(settings.ItemSortKey);
}

void SaveItemSortKey(const QString& key) {
    WriteProfileString(QStringLiteral("Item Sort Key"), QStringLiteral("Sort Key"), key);
}

void SaveParameterSortKey(Settings& settings) {
    SaveParameterSortKey(settings.ParameterSortKey);
}

void SaveParameterSortKey(const QString& key) {
    WriteProfileString(QStringLiteral("Parameter Sort Key"), QStringLiteral("Sort Key"), key);
}

void LoadItemSortKey(Settings& settings) {
    LoadItemSortKey(settings.ItemSortKey);
}

// The previous content of key is discarded. The empty fallback makes a missing key and an empty
// stored text take the same path to the default.
void LoadItemSortKey(QString& key) {
    key = readText("Item Sort Key", "Sort Key", QString(), 50);
    if (key.isEmpty())
        key = QStringLiteral("Control Number");
}

void LoadParameterSortKey(Settings& settings) {
    LoadParameterSortKey(settings.ParameterSortKey);
}

void LoadParameterSortKey(QString& key) {
    key = readText("Parameter Sort Key", "Sort Key", QString(), 60);
    if (key.isEmpty())
        key = QStringLiteral("Parameter Name");
}
