#include <gtest/gtest.h>

#include "document/ProgramSettings.h"
#include "document/RecentFiles.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "support/TestEnvironment.h"

namespace {

class ProgramSettingsTest : public ShellTest {};

TEST_F(ProgramSettingsTest, FirstStartWithoutAFile) {
    UserDefinedNamesOption = 0;
    SysNamesOption = 1;
    ParetoNomenclatureOption = 1;
    LoadProgramSettings(gAnalysis, gSettings);
    LoadReportOptions(gAnalysis, gSettings);
    LoadPlotColors(gSettings);
    LoadBoldFontOption(gSettings);
    EXPECT_EQ(HomeFolder, defaultHomeFolder());
    EXPECT_EQ(HomeFolder, scratch("data/Velmoran"));
    EXPECT_EQ(HelpFilePath, HomeFolder + "/Help/Velmo3.hlp");
    EXPECT_EQ(HelpFolder, HomeFolder + "/Help");
    for (const QString* s :
         {&AnalysisFilesFolder, &InstrumentDatabasePath, &UnitsDatabasePath, &CompanyLogoFile,
          &EquationEditorClass, &ReportTitle, &ReportLocation, &AutosaveEnabled}) {
        EXPECT_TRUE(s->isEmpty());
    }
    EXPECT_EQ(AutosaveMinutes, 0);
    // No colour keys yet: readable design colours, not black on black.
    EXPECT_EQ(SUPlotBackColor, 0xFFFFFF);
    EXPECT_EQ(ErrorPlotBackColor, 0xFFFFFF);
    EXPECT_EQ(MTEPlotTextColor, 0);
    EXPECT_EQ(ErrorPlotLimitColor, 255);  // red
    EXPECT_NE(SUPlotColor, SUPlotBackColor);
    EXPECT_EQ(BoldFontsOption, 0);
    EXPECT_EQ(UserDefinedNamesOption, 0);
    EXPECT_EQ(SysNamesOption, 1);
    EXPECT_EQ(ParetoNomenclatureOption, 1);
    // Reading writes nothing.
    EXPECT_EQ(readIni(), "");
}

TEST_F(ProgramSettingsTest, HomeAndHelpFileRules) {
    struct Case {
        const char* directory;
        const char* helpFile;
        const char* home;
        const char* help;
    } cases[] = {
        {"/srv/velmo", "/docs/Velmo3.hlp", "/srv/velmo", "/docs/Velmo3.hlp"},
        {"/srv/velmo", "/srv/velmo/Help/velmo3.hlp", "/srv/velmo", "/srv/velmo/Help/Velmo3.hlp"},
        {"   ", "", nullptr, nullptr},
        {" /lead", "", " /lead", " /lead/Help/Velmo3.hlp"},
    };
    for (const auto& c : cases) {
        resetProcessState();
        writeIni(QStringLiteral("[Home Location]\nDirectory=\"%1\"\nHelp File=%2\n")
                     .arg(c.directory, c.helpFile));
        LoadProgramSettings(gAnalysis, gSettings);
        const QString home = c.home ? QString(c.home) : defaultHomeFolder();
        EXPECT_EQ(HomeFolder, home) << c.directory;
        EXPECT_EQ(HelpFilePath, c.help ? QString(c.help) : home + "/Help/Velmo3.hlp");
    }
}

TEST_F(ProgramSettingsTest, ValuesAreCutToTheirBuffers) {
    writeIni("[ReportOptions]\nReportTitle=" + QString(100, 'r') +
             "\n[Analysis Files]\nDirectory=/" + QString(300, 'd') + "\n");
    LoadProgramSettings(gAnalysis, gSettings);
    LoadReportOptions(gAnalysis, gSettings);
    EXPECT_EQ(ReportTitle, QString(79, 'r'));
    EXPECT_EQ(AnalysisFilesFolder.size(), 254);
}

TEST_F(ProgramSettingsTest, NumbersTakeTheLeadingNumber) {
    writeIni(
        "[ReportOptions]\nUserDefinedNamesOption=-2\nSysNamesOption=abc\n"
        "[Program Execution]\nAutosave=Yes\nAutosave Time=15 min\n"
        "[FontBoldOptions]\nBoldFonts=True\n[Color Scheme]\nColor_ErrPlot=16711680\n"
        "LimColor_ErrPlot=99999999999\n");
    LoadProgramSettings(gAnalysis, gSettings);
    LoadReportOptions(gAnalysis, gSettings);
    LoadBoldFontOption(gSettings);
    LoadPlotColors(gSettings);
    EXPECT_EQ(UserDefinedNamesOption, 2);
    EXPECT_EQ(SysNamesOption, 0);
    EXPECT_EQ(AutosaveEnabled, "Yes");
    EXPECT_EQ(AutosaveMinutes, 15);
    EXPECT_EQ(BoldFontsOption, 0);
    EXPECT_EQ(ErrorPlotColor, 16711680);
    EXPECT_EQ(ErrorPlotLimitColor, 2147483647);  // clamped, not wrapped
}

TEST_F(ProgramSettingsTest, PlotColorsReadDecimalAndHexadecimalValues) {
    writeIni(
        "[Color Scheme]\nBackColor_SUParameterPlot=&HFF0000\nColor_SUParameterPlot=&hff\n"
        "TextColor_SUParameterPlot=12abc\nLimColor_SUParameterPlot=abc\n"
        "BackColor_ErrPlot=&H80FF&\nColor_ErrPlot=" +
        QString(58, '0') + "77\nTextColor_ErrPlot=&H" + QString(56, '0') +
        "1F\n"
        "LimColor_ErrPlot=\n");
    LoadPlotColors(gSettings);
    EXPECT_EQ(SUPlotBackColor, 16711680);
    EXPECT_EQ(SUPlotColor, 255);
    EXPECT_EQ(SUPlotTextColor, 12);
    EXPECT_EQ(SUPlotLimitColor, 0);  // not a number: 0, as the setting says
    EXPECT_EQ(ErrorPlotBackColor, 33023);
    EXPECT_EQ(ErrorPlotColor, 7);           // the value is cut to its first 59 characters
    EXPECT_EQ(ErrorPlotTextColor, 1);       // "&H" and 57 digits kept
    EXPECT_EQ(ErrorPlotLimitColor, 0);      // present but empty
    EXPECT_EQ(MTEPlotBackColor, 0xFFFFFF);  // missing: the design colour
}

TEST_F(ProgramSettingsTest, CompanyLogoDefaultsToEmptyNotTheCurrentValue) {
    CompanyLogoFile = "/old/logo.png";
    LoadProgramSettings(gAnalysis, gSettings);
    EXPECT_EQ(CompanyLogoFile, "");
}

TEST_F(ProgramSettingsTest, WritersStoreTheirKeys) {
    BoldFontsOption = -1;
    SaveBoldFontOption(gSettings);
    BoldFontsOption = 0;
    LoadBoldFontOption(gSettings);
    EXPECT_EQ(BoldFontsOption, -1);

    // All twelve colours come back, black included.
    int* colours[] = {&SUPlotBackColor, &MTEPlotBackColor,   &ErrorPlotBackColor,
                      &SUPlotColor,     &SUPlotTextColor,    &SUPlotLimitColor,
                      &MTEPlotColor,    &MTEPlotTextColor,   &MTEPlotLimitColor,
                      &ErrorPlotColor,  &ErrorPlotTextColor, &ErrorPlotLimitColor};
    for (int i = 0; i < 12; ++i)
        *colours[i] = i * 1000003;
    SavePlotColors(gSettings);
    for (int* c : colours)
        *c = -5;
    LoadPlotColors(gSettings);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(*colours[i], i * 1000003) << i;
    EXPECT_TRUE(readIni().contains("[Color Scheme]\nBackColor_SUParameterPlot=0\n"));

    ItemSortKey = "Serial Number";
    ParameterSortKey = "Parameter Name";
    SaveItemSortKey(gSettings);
    SaveParameterSortKey(gSettings);
    EXPECT_EQ(GetProfileString("Item Sort Key", "Sort Key", "", 50), "Serial Number");
    EXPECT_EQ(GetProfileString("Parameter Sort Key", "Sort Key", "", 60), "Parameter Name");
    EXPECT_EQ(GetProfileString("Sort Key", "Sort Key", "none", 60), "none");
}

TEST_F(ProgramSettingsTest, RecentFilesPushMovesAndDrops) {
    struct Case {
        const char* push;
        const char* expected[4];
    } cases[] = {{"B", {"B", "A", "C", "D"}},
                 {"E", {"E", "A", "B", "C"}},
                 {"D", {"D", "A", "B", "C"}},
                 {"a", {"a", "A", "B", "C"}}};
    for (const auto& c : cases) {
        RecentFiles = {"", "A", "B", "C", "D"};
        SaveRecentFiles(gSettings, "title", c.push);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(RecentFiles[i + 1], c.expected[i]) << c.push;
        RecentFiles = {};
        LoadRecentFiles(gSettings);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(RecentFiles[i + 1], c.expected[i]) << c.push;
    }
}

}  // namespace
