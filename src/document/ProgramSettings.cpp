#include "document/ProgramSettings.h"

#include <QStandardPaths>
#include <cmath>
#include <limits>

#include "data/InstrumentDatabase.h"
#include "document/FilePaths.h"
#include "document/SettingsReaders.h"
#include "model/State.h"
#include "platform/Profile.h"

namespace {

// A whole number read from a settings value, clamped to the type's range.
template <typename Int>
Int wholeNumber(const QString& text) {
    const double v = std::round(leadingNumber(text));
    if (v >= static_cast<double>(std::numeric_limits<Int>::max()))
        return std::numeric_limits<Int>::max();
    if (v <= static_cast<double>(std::numeric_limits<Int>::min()))
        return std::numeric_limits<Int>::min();
    return static_cast<Int>(v);
}

QString readText(const char* section, const char* key, const QString& current, int buffer) {
    return GetProfileString(QString::fromLatin1(section), QString::fromLatin1(key), current,
                            buffer);
}

int readShort(const char* section, const char* key, int current, int buffer) {
    return wholeNumber<qint16>(readText(section, key, QString::number(current), buffer));
}

struct ColorKey {
    const char* key;
    int* value;
    PlotColorRole role;
};

std::array<ColorKey, 12> colorKeys() {
    return {{{"BackColor_SUParameterPlot", &SUPlotBackColor, PlotColorRole::Back},
             {"BackColor_MTEParameterPlot", &MTEPlotBackColor, PlotColorRole::Back},
             {"BackColor_ErrPlot", &ErrorPlotBackColor, PlotColorRole::Back},
             {"Color_SUParameterPlot", &SUPlotColor, PlotColorRole::Curve},
             {"TextColor_SUParameterPlot", &SUPlotTextColor, PlotColorRole::Text},
             {"LimColor_SUParameterPlot", &SUPlotLimitColor, PlotColorRole::Limit},
             {"Color_MTEParameterPlot", &MTEPlotColor, PlotColorRole::Curve},
             {"TextColor_MTEParameterPlot", &MTEPlotTextColor, PlotColorRole::Text},
             {"LimColor_MTEParameterPlot", &MTEPlotLimitColor, PlotColorRole::Limit},
             {"Color_ErrPlot", &ErrorPlotColor, PlotColorRole::Curve},
             {"TextColor_ErrPlot", &ErrorPlotTextColor, PlotColorRole::Text},
             {"LimColor_ErrPlot", &ErrorPlotLimitColor, PlotColorRole::Limit}}};
}

}  // namespace

QString defaultHomeFolder() {
    // The program's own folder is read-only once installed: the home folder
    // defaults to the user's data folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/Velmoran");
}

void LoadProgramSettings() {
    constexpr int N = 255;
    HomeFolder = readText("Home Location", "Directory", HomeFolder, N);
    if (HomeFolder.trimmed().isEmpty())
        HomeFolder = defaultHomeFolder();
    HelpFilePath = readText("Home Location", "Help File", HelpFilePath, N);
    if (!HelpFilePath.endsWith(QStringLiteral("Velmo3.hlp"), Qt::CaseSensitive)) {
        HelpFilePath = HomeFolder + QStringLiteral("/Help/Velmo3.hlp");
    }
    HelpFolder = GetFolder(HelpFilePath);
    AnalysisFilesFolder = readText("Analysis Files", "Directory", AnalysisFilesFolder, N);
    InstrumentDatabasePath =
        readText("Instrument Database", "Database Name", InstrumentDatabasePath, N);
    OpenInstrumentDatabase(InstrumentDatabasePath);
    UnitsDatabasePath = readText("Units Database", "Database Name", UnitsDatabasePath, N);
    TresvikProgramFolder = readText("Tresvik", "Program Files", TresvikProgramFolder, N);
    TresvikFilesFolder = readText("Tresvik", "Analysis Files", TresvikFilesFolder, N);
    OrdaneFilesFolder = readText("Ordane", "Analysis Files", OrdaneFilesFolder, N);
    CompanyLogoFile = readText("Company Logo", "File Name", QString(), N);
    AutosaveEnabled = readText("Program Execution", "Autosave", AutosaveEnabled, N);
    AutosaveMinutes = readShort("Program Execution", "Autosave Time", AutosaveMinutes, N);
    EquationEditorClass = readText("Preferred Equation Editor", "Class", EquationEditorClass, N);
    ReadMainScreenOptions();
}

void LoadReportOptions() {
    constexpr int N = 80;
    struct TextKey {
        const char* key;
        QString* value;
    };
    const TextKey texts[] = {{"ReportTitle", &ReportTitle},
                             {"ReportSubmitter", &ReportSubmitter},
                             {"ReportSubmitterTitle", &ReportSubmitterTitle},
                             {"ReportSubmitterOrg", &ReportSubmitterOrg},
                             {"ReportApprover", &ReportApprover},
                             {"ReportApproverTitle", &ReportApproverTitle},
                             {"ReportApproverOrg", &ReportApproverOrg},
                             {"ReportOrganization", &ReportOrganization},
                             {"ReportLocation", &ReportLocation}};
    for (const TextKey& t : texts)
        *t.value = readText("ReportOptions", t.key, *t.value, N);
    auto option = [&](const char* key, int current) {
        return std::abs(readShort("ReportOptions", key, current, N));
    };
    UserDefinedNamesOption = option("UserDefinedNamesOption", UserDefinedNamesOption);
    SysNamesOption = option("SysNamesOption", SysNamesOption);
    ParetoNomenclatureOption = option("Pareto Nomenclature Option", ParetoNomenclatureOption);
}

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
    return 0;
}

qint32 colorSettingValue(const QString& text) {
    const QString t = text.trimmed().toUpper();
    if (!t.startsWith(QLatin1String("&H")))
        return wholeNumber<qint32>(t);
    // Up to eight significant hexadecimal digits, as a 32-bit colour value.
    quint32 v = 0;
    int significant = 0;
    for (qsizetype i = 2; i < t.size() && significant < 8; ++i) {
        const char ch = t[i].toLatin1();
        const int d = ch >= '0' && ch <= '9'   ? ch - '0'
                      : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                               : -1;
        if (d < 0)
            break;
        if (v != 0 || d != 0)
            ++significant;
        v = v * 16 + static_cast<quint32>(d);
    }
    return static_cast<qint32>(v);
}

void LoadPlotColors() {
    // A key that is missing reads as the marker, never as a colour: a first
    // start takes the design colours instead of black on black.
    const QString missing = QStringLiteral("\x01");
    for (const ColorKey& c : colorKeys()) {
        const QString text = readText("Color Scheme", c.key, missing, 60);
        *c.value = text == missing ? designPlotColor(c.role) : colorSettingValue(text);
    }
}

void SavePlotColors() {
    for (const ColorKey& c : colorKeys()) {
        WriteProfileString(QStringLiteral("Color Scheme"), QString::fromLatin1(c.key),
                           QString::number(*c.value));
    }
}

void LoadBoldFontOption() {
    BoldFontsOption =
        wholeNumber<qint16>(readText("FontBoldOptions", "BoldFonts", QStringLiteral("0"), 60));
}

void SaveBoldFontOption() {
    WriteProfileString(QStringLiteral("FontBoldOptions"), QStringLiteral("BoldFonts"),
                       QString::number(BoldFontsOption));
}

void SaveHomeDirectory() {
    WriteProfileString(QStringLiteral("Home Location"), QStringLiteral("Directory"), HomeFolder);
}

void SaveItemSortKey() {
    WriteProfileString(QStringLiteral("Item Sort Key"), QStringLiteral("Sort Key"), ItemSortKey);
}

void SaveParameterSortKey() {
    WriteProfileString(QStringLiteral("Parameter Sort Key"), QStringLiteral("Sort Key"),
                       ParameterSortKey);
}

void LoadItemSortKey() {
    ItemSortKey = readText("Item Sort Key", "Sort Key", QString(), 50);
    if (ItemSortKey.isEmpty())
        ItemSortKey = QStringLiteral("Control Number");
}

void LoadParameterSortKey() {
    ParameterSortKey = readText("Parameter Sort Key", "Sort Key", QString(), 60);
    if (ParameterSortKey.isEmpty())
        ParameterSortKey = QStringLiteral("Parameter Name");
}
