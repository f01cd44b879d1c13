/*
 * Runs the settings readers against ini text written by writeIni and checks what they put into
 * Analysis and Settings. Most cases preset a field, write the file, call one reader and compare,
 * so that a default, a stored value and a field left alone can be told apart. The write functions
 * are checked by reading their keys back. The table of paths at the end needs no settings file.
 */
#include <gtest/gtest.h>

#include "document/FilePaths.h"
#include "document/SettingsReaders.h"
#include "model/State.h"
#include "platform/Profile.h"
#include "support/TestEnvironment.h"

namespace {

class SettingsReadersTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    // Bound to settings, so it must stay declared after it: members are built in the order of
    // their declaration.
    NumberSettingsOf numbers_{settings};
};

TEST_F(SettingsReadersTest, NoSettingsFileGivesEveryDefault) {
    ReadMainScreenOptions(analysis);
    for (int i = 0; i <= 11; ++i)
        EXPECT_TRUE(analysis.mainTable.rows[i].IncludeInTotal) << i;
    EXPECT_EQ(ReadStartupScreen(), "Analysis Guide");
    // Preset to the opposite of the default, so a reader that left the field alone would fail
    // here.
    settings.BlankZerosOption = false;
    EXPECT_TRUE(ReadBlankZerosOption(settings));
    EXPECT_TRUE(settings.BlankZerosOption);
    settings.ShowUserWorksheetMessage = settings.ShowUserDeleteMessage =
        settings.ShowUserInsertMessage = false;
    ReadMessageOptions(settings);
    EXPECT_TRUE(settings.ShowUserWorksheetMessage);
    EXPECT_TRUE(settings.ShowUserDeleteMessage);
    EXPECT_TRUE(settings.ShowUserInsertMessage);

    ReadReportFonts(settings);
    const ReportFont expected[] = {{"Arial", true, false, 14},
                                   {"Arial", true, false, 12},
                                   {"Arial", false, false, 9},
                                   {"Arial", true, false, 10},
                                   {"Arial", false, false, 9}};
    for (int g = 0; g < 5; ++g)
        EXPECT_EQ(settings.ReportFonts[g], expected[g]) << g;
}

TEST_F(SettingsReadersTest, IncludeFlagIsSetOnlyByTrueCutToFourCharacters) {
    // Spaces around the value go before the cut: cutting first would leave only "  Tr" of row 3.
    // The comparison minds case, so "true" excludes row 1.
    writeIni(
        "[Main Screen Options]\nInclude 0=False\nInclude 1=true\nInclude 2=Yes\n"
        "Include 3=  True  \nInclude 4=Truest\n");
    ReadMainScreenOptions(analysis);
    EXPECT_FALSE(analysis.mainTable.rows[0].IncludeInTotal);
    EXPECT_FALSE(analysis.mainTable.rows[1].IncludeInTotal);
    EXPECT_FALSE(analysis.mainTable.rows[2].IncludeInTotal);
    EXPECT_TRUE(analysis.mainTable.rows[3].IncludeInTotal);
    EXPECT_TRUE(
        analysis.mainTable.rows[4].IncludeInTotal);  // "True" is what the four kept characters say
    EXPECT_TRUE(analysis.mainTable.rows[5].IncludeInTotal);  // missing: the default
}

TEST_F(SettingsReadersTest, StartupScreenIsReturnedUntrimmedAndCut) {
    // A key that is present but empty gives an empty name, not the default "Analysis Guide".
    writeIni("[Startup Screen]\nScreen Name=\n");
    EXPECT_EQ(ReadStartupScreen(), "");
    writeIni("[Startup Screen]\nScreen Name=" + QString(70, 'x') + "\n");
    EXPECT_EQ(ReadStartupScreen().size(), 59);
}

TEST_F(SettingsReadersTest, ReportFontValuesConvertAsStored) {
    // The groups are numbered title, subheadings, dates, labels, text. An empty value, a size of
    // zero or less and a size that is no number leave the entry as it was: the two empty FontBold
    // values give false for dates and true for labels, which are their defaults.
    writeIni(
        "[Report Fonts]\nReport Title Font=Times\nReport Title FontBold=false\n"
        "Report Title FontItalic=True\nReport Title FontSize=10.5\n"
        "Subheadings FontSize=-2\nDates FontBold=\nLabels FontBold=\nLabels FontSize=big\n"
        "Text Font=\nText FontBold= True \nText FontSize=0\n");
    ReadReportFonts(settings);
    EXPECT_EQ(settings.ReportFonts[0], (ReportFont{"Times", false, true, 10.5}));
    EXPECT_EQ(settings.ReportFonts[1].size, 12);
    EXPECT_FALSE(settings.ReportFonts[2].bold);
    EXPECT_TRUE(settings.ReportFonts[3].bold);
    EXPECT_EQ(settings.ReportFonts[3].size, 10);
    EXPECT_EQ(settings.ReportFonts[4], (ReportFont{"Arial", true, false, 9}));
}

TEST_F(SettingsReadersTest, MissingFontKeysKeepTheCurrentEntry) {
    // Differs from this group's default in every field, so the check shows that a missing key does
    // not bring the default back.
    settings.ReportFonts[2] = {"Courier", true, true, 11};
    writeIni("[Report Fonts]\nReport Title Font=Times\n");
    ReadReportFonts(settings);
    EXPECT_EQ(settings.ReportFonts[2], (ReportFont{"Courier", true, true, 11}));
}

TEST_F(SettingsReadersTest, BlankZerosOptionSurvivesItsOwnWrite) {
    for (bool value : {true, false}) {
        settings.BlankZerosOption = value;
        WriteBlankZerosOption(settings);
        // Flipped before the read, so the right value can only have come from the file.
        settings.BlankZerosOption = !value;
        EXPECT_TRUE(ReadBlankZerosOption(settings));
        EXPECT_EQ(settings.BlankZerosOption, value);
    }
    writeIni("[Blank Zeros]\nOption=0\n");
    EXPECT_TRUE(ReadBlankZerosOption(settings));
    EXPECT_FALSE(settings.BlankZerosOption);
    writeIni("[Blank Zeros]\nOption=maybe\n");
    // A text that is no option value makes the reader return false and leave this value alone.
    settings.BlankZerosOption = true;
    EXPECT_FALSE(ReadBlankZerosOption(settings));
    EXPECT_TRUE(settings.BlankZerosOption);
}

TEST_F(SettingsReadersTest, AWarningIsSkippedOnlyWithTrueAndAnOptionOtherThanZero) {
    // Skipping a warning takes both keys: "True" in exactly this case, and an option that is
    // present and not 0. Spaces around either value do not count.
    struct Case {
        const char* msg;
        const char* opt;
        bool shown;
    } cases[] = {{"True", "1", false}, {"True", "0", true},      {"True", nullptr, true},
                 {"False", "1", true}, {" True ", " 1 ", false}, {"true", "1", true}};
    for (const auto& c : cases) {
        QString ini = QStringLiteral("[Messages]\nBypassUserDeleteMsg=%1\n").arg(c.msg);
        if (c.opt)
            ini += QStringLiteral("BypassUserDeleteOpt=%1\n").arg(c.opt);
        writeIni(ini);
        ReadMessageOptions(settings);
        EXPECT_EQ(settings.ShowUserDeleteMessage, c.shown) << c.msg << "/" << (c.opt ? c.opt : "-");
        EXPECT_TRUE(settings.ShowUserWorksheetMessage);
    }
}

TEST_F(SettingsReadersTest, ReportCoverTextsAreWrittenUnderTheirKeys) {
    analysis.report.ReportTitle = "Cal report";
    analysis.report.ReportLocation = "Lab 2";
    SaveReportOptions(analysis);
    EXPECT_EQ(GetProfileString("ReportOptions", "ReportTitle", "", 80), "Cal report");
    EXPECT_EQ(GetProfileString("ReportOptions", "ReportLocation", "", 80), "Lab 2");
    // Not set above, yet written as an empty entry; a missing key would give the fallback "none".
    EXPECT_EQ(GetProfileString("ReportOptions", "ReportApprover", "none", 80), "");
}

TEST(FilePaths, FolderAndFileNameOfAPath) {
    // Without a slash the whole text counts as the folder and the file name is empty. The root
    // keeps its slash: "/a.vlm" lies in "/".
    struct Case {
        const char* path;
        const char* folder;
        const char* file;
    } cases[] = {{"/data/cal/a.vlm", "/data/cal", "a.vlm"},
                 {"  /data/a.vlm  ", "/data", "  /data/a.vlm  "},
                 {"/a.vlm", "/", "a.vlm"},
                 {"a.vlm", "a.vlm", ""},
                 {"", "", ""},
                 {"(Untitled)", "(Untitled)", ""},
                 {"/data/cal/", "/data/cal", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetFolder(c.path), QString::fromUtf8(c.folder)) << c.path;
        if (QString(c.path).trimmed() == QString(c.path)) {
            EXPECT_EQ(GetFileName(c.path), QString::fromUtf8(c.file)) << c.path;
        }
    }
}

}  // namespace
