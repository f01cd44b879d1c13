/*
 * Exercises the loading and saving of program settings against the text of an ini file. A test
 * writes that text, or starts without it, runs the loaders on the fixture's settings and analysis,
 * and compares the fields. The saving tests go the other way and read the stored keys back.
 * Because a loader may leave a field as it was, fields are overwritten between saving and loading,
 * so that a match cannot come from memory.
 */
#include <gtest/gtest.h>

#include "document/ProgramSettings.h"
#include "document/RecentFiles.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "support/TestEnvironment.h"

namespace {

// GoogleTest builds a new fixture for each TEST_F, so settings changed by one test do not reach
// the next.
class ProgramSettingsTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Built from settings, so it has to stay declared after it: members are initialised in order
    // of declaration.
    NumberSettingsOf numbers_{settings};
};

TEST_F(ProgramSettingsTest, FirstStartWithoutAFile) {
    // With no key in the file these three options keep the value they had. The mix of 0 and 1
    // shows that they are neither cleared nor set.
    settings.UserDefinedNamesOption = 0;
    settings.SysNamesOption = 1;
    settings.ParetoNomenclatureOption = 1;
    LoadProgramSettings(analysis, settings);
    LoadReportOptions(analysis, settings);
    LoadPlotColors(settings);
    LoadBoldFontOption(settings);
    EXPECT_EQ(settings.HomeFolder, defaultHomeFolder());
    EXPECT_EQ(settings.HomeFolder, scratch("data/Velmoran"));
    EXPECT_EQ(settings.HelpFilePath, settings.HomeFolder + "/Help/Velmo3.hlp");
    EXPECT_EQ(settings.HelpFolder, settings.HomeFolder + "/Help");
    // AutosaveEnabled is a text such as "Yes", not a flag, which is why it can stand in this list
    // of strings.
    for (const QString* s : {&settings.AnalysisFilesFolder, &settings.InstrumentDatabasePath,
                             &settings.UnitsDatabasePath, &settings.CompanyLogoFile,
                             &settings.EquationEditorClass, &analysis.report.ReportTitle,
                             &analysis.report.ReportLocation, &settings.AutosaveEnabled}) {
        EXPECT_TRUE(s->isEmpty());
    }
    EXPECT_EQ(settings.AutosaveMinutes, 0);
    // No colour keys yet: readable design colours, not black on black.
    EXPECT_EQ(settings.SUPlotBackColor, 0xFFFFFF);
    EXPECT_EQ(settings.ErrorPlotBackColor, 0xFFFFFF);
    EXPECT_EQ(settings.MTEPlotTextColor, 0);
    EXPECT_EQ(settings.ErrorPlotLimitColor, 255);  // red
    // Compared with each other, not with a fixed value: a curve in the background colour could not
    // be seen.
    EXPECT_NE(settings.SUPlotColor, settings.SUPlotBackColor);
    EXPECT_EQ(settings.BoldFontsOption, 0);
    EXPECT_EQ(settings.UserDefinedNamesOption, 0);
    EXPECT_EQ(settings.SysNamesOption, 1);
    EXPECT_EQ(settings.ParetoNomenclatureOption, 1);
    // Reading writes nothing.
    EXPECT_EQ(readIni(), "");
}

TEST_F(ProgramSettingsTest, HomeAndHelpFileRules) {
    // The directory is written in quotes, so the leading blank of " /lead" survives, while a
    // directory of blanks only counts as missing. A null home or help means the default is
    // expected. A help file outside the home folder is kept as given; the one in its Help folder
    // comes back with the standard spelling, velmo3.hlp as Velmo3.hlp.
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
        // Start each case from blank objects, so that a path left by the case before cannot
        // satisfy this one.
        analysis = Analysis{};
        session = Session{};
        settings = Settings{};
        writeIni(QStringLiteral("[Home Location]\nDirectory=\"%1\"\nHelp File=%2\n")
                     .arg(c.directory, c.helpFile));
        LoadProgramSettings(analysis, settings);
        const QString home = c.home ? QString(c.home) : defaultHomeFolder();
        EXPECT_EQ(settings.HomeFolder, home) << c.directory;
        EXPECT_EQ(settings.HelpFilePath, c.help ? QString(c.help) : home + "/Help/Velmo3.hlp");
    }
}

TEST_F(ProgramSettingsTest, ValuesAreCutToTheirBuffers) {
    // The title goes in with 100 characters and 79 are kept; the folder goes in with 301, slash
    // included, and 254 are kept.
    writeIni("[ReportOptions]\nReportTitle=" + QString(100, 'r') +
             "\n[Analysis Files]\nDirectory=/" + QString(300, 'd') + "\n");
    LoadProgramSettings(analysis, settings);
    LoadReportOptions(analysis, settings);
    EXPECT_EQ(analysis.report.ReportTitle, QString(79, 'r'));
    EXPECT_EQ(settings.AnalysisFilesFolder.size(), 254);
}

TEST_F(ProgramSettingsTest, NumbersTakeTheLeadingNumber) {
    writeIni(
        "[ReportOptions]\nUserDefinedNamesOption=-2\nSysNamesOption=abc\n"
        "[Program Execution]\nAutosave=Yes\nAutosave Time=15 min\n"
        "[FontBoldOptions]\nBoldFonts=True\n[Color Scheme]\nColor_ErrPlot=16711680\n"
        "LimColor_ErrPlot=99999999999\n");
    LoadProgramSettings(analysis, settings);
    LoadReportOptions(analysis, settings);
    LoadBoldFontOption(settings);
    LoadPlotColors(settings);
    // This option comes back without its sign, -2 as 2. Text that does not begin with a number,
    // such as "abc" or "True", gives 0, and "15 min" gives 15.
    EXPECT_EQ(settings.UserDefinedNamesOption, 2);
    EXPECT_EQ(settings.SysNamesOption, 0);
    EXPECT_EQ(settings.AutosaveEnabled, "Yes");
    EXPECT_EQ(settings.AutosaveMinutes, 15);
    EXPECT_EQ(settings.BoldFontsOption, 0);
    EXPECT_EQ(settings.ErrorPlotColor, 16711680);
    EXPECT_EQ(settings.ErrorPlotLimitColor, 2147483647);  // clamped, not wrapped
}

TEST_F(ProgramSettingsTest, PlotColorsReadDecimalAndHexadecimalValues) {
    // The two padded values are 60 characters long, so the cut takes exactly their last digit: 77
    // becomes 7, and hexadecimal 1F becomes 1. Uncut they would read as 77 and 31.
    writeIni(
        "[Color Scheme]\nBackColor_SUParameterPlot=&HFF0000\nColor_SUParameterPlot=&hff\n"
        "TextColor_SUParameterPlot=12abc\nLimColor_SUParameterPlot=abc\n"
        "BackColor_ErrPlot=&H80FF&\nColor_ErrPlot=" +
        QString(58, '0') + "77\nTextColor_ErrPlot=&H" + QString(56, '0') +
        "1F\n"
        "LimColor_ErrPlot=\n");
    LoadPlotColors(settings);
    EXPECT_EQ(settings.SUPlotBackColor, 16711680);
    EXPECT_EQ(settings.SUPlotColor, 255);
    EXPECT_EQ(settings.SUPlotTextColor, 12);
    EXPECT_EQ(settings.SUPlotLimitColor, 0);  // not a number: 0, as the setting says
    // The closing "&" is accepted and the value stays positive: 0x80FF is 128 * 256 + 255 = 33023,
    // where a signed 16-bit reading would give -32513.
    EXPECT_EQ(settings.ErrorPlotBackColor, 33023);
    EXPECT_EQ(settings.ErrorPlotColor, 7);           // the value is cut to its first 59 characters
    EXPECT_EQ(settings.ErrorPlotTextColor, 1);       // "&H" and 57 digits kept
    EXPECT_EQ(settings.ErrorPlotLimitColor, 0);      // present but empty
    EXPECT_EQ(settings.MTEPlotBackColor, 0xFFFFFF);  // missing: the design colour
}

TEST_F(ProgramSettingsTest, CompanyLogoDefaultsToEmptyNotTheCurrentValue) {
    // No ini file is written here, so the key is missing. Unlike the name options, which then keep
    // their value, the logo path must be cleared.
    settings.CompanyLogoFile = "/old/logo.png";
    LoadProgramSettings(analysis, settings);
    EXPECT_EQ(settings.CompanyLogoFile, "");
}

TEST_F(ProgramSettingsTest, WritersStoreTheirKeys) {
    settings.BoldFontsOption = -1;
    SaveBoldFontOption(settings);
    // Overwrite the option in memory, so that the -1 expected below can only come from the file.
    settings.BoldFontsOption = 0;
    LoadBoldFontOption(settings);
    EXPECT_EQ(settings.BoldFontsOption, -1);

    // All twelve colours come back, black included.
    int* colours[] = {
        &settings.SUPlotBackColor, &settings.MTEPlotBackColor,   &settings.ErrorPlotBackColor,
        &settings.SUPlotColor,     &settings.SUPlotTextColor,    &settings.SUPlotLimitColor,
        &settings.MTEPlotColor,    &settings.MTEPlotTextColor,   &settings.MTEPlotLimitColor,
        &settings.ErrorPlotColor,  &settings.ErrorPlotTextColor, &settings.ErrorPlotLimitColor};
    // A different value for each colour, so two swapped keys would show. The first is 0 (black)
    // and the last 11000033, still within 0xFFFFFF.
    for (int i = 0; i < 12; ++i)
        *colours[i] = i * 1000003;
    SavePlotColors(settings);
    // -5 was saved for none of them, so a colour that the loader skips is noticed.
    for (int* c : colours)
        *c = -5;
    LoadPlotColors(settings);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(*colours[i], i * 1000003) << i;
    EXPECT_TRUE(readIni().contains("[Color Scheme]\nBackColor_SUParameterPlot=0\n"));

    settings.ItemSortKey = "Serial Number";
    settings.ParameterSortKey = "Parameter Name";
    SaveItemSortKey(settings);
    SaveParameterSortKey(settings);
    // Both sort keys use the same key name and are told apart by their section alone. The last
    // check makes sure that nothing lands in a section called "Sort Key".
    EXPECT_EQ(GetProfileString("Item Sort Key", "Sort Key", "", 50), "Serial Number");
    EXPECT_EQ(GetProfileString("Parameter Sort Key", "Sort Key", "", 60), "Parameter Name");
    EXPECT_EQ(GetProfileString("Sort Key", "Sort Key", "none", 60), "none");
}

TEST_F(ProgramSettingsTest, RecentFilesPushMovesAndDrops) {
    // A file already listed moves to the front without a second entry, and a new one pushes out
    // the last. Names are compared with case: "a" does not match "A", so it is added as new and D
    // drops out.
    struct Case {
        const char* push;
        const char* expected[4];
    } cases[] = {{"B", {"B", "A", "C", "D"}},
                 {"E", {"E", "A", "B", "C"}},
                 {"D", {"D", "A", "B", "C"}},
                 {"a", {"a", "A", "B", "C"}}};
    for (const auto& c : cases) {
        // The list is used from index 1; slot 0 stays out of the comparison.
        settings.RecentFiles = {"", "A", "B", "C", "D"};
        SaveRecentFiles(settings, "title", c.push);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(settings.RecentFiles[i + 1], c.expected[i]) << c.push;
        // Empty the list, so that the second loop checks what was stored and not what was left in
        // memory.
        settings.RecentFiles = {};
        LoadRecentFiles(settings);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(settings.RecentFiles[i + 1], c.expected[i]) << c.push;
    }
}

}  // namespace
