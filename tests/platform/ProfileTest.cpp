#include <gtest/gtest.h>

#include <QFile>

#include "platform/Profile.h"
#include "support/TestEnvironment.h"

namespace {

class ProfileTest : public ShellTest {};

TEST_F(ProfileTest, SettingsFileLiesInTheOverriddenWindowsFolder) {
    EXPECT_EQ(settingsFilePath(), iniPath());
}

TEST_F(ProfileTest, MissingFileSectionOrKeyGivesTheDefault) {
    EXPECT_EQ(GetProfileString("Home Location", "Directory", "dflt", 255), "dflt");
    writeIni("[Other]\nDirectory=x\n[Home Location]\nHelp File=h\n");
    EXPECT_EQ(GetProfileString("Home Location", "Directory", "dflt", 255), "dflt");
    EXPECT_EQ(GetProfileString("Nope", "Directory", "", 255), "");
}

TEST_F(ProfileTest, SectionAndKeyNamesIgnoreCase) {
    writeIni("[home LOCATION]\r\ndirectory = /data/v \r\n");
    EXPECT_EQ(GetProfileString("Home Location", "Directory", "", 255), "/data/v");
    EXPECT_EQ(GetProfileString("HOME location", "DIRECTORY", "", 255), "/data/v");
}

TEST_F(ProfileTest, ValuesAreTrimmedAndLoseOnePairOfEnclosingQuotes) {
    writeIni(
        "[S]\nA=  padded  \nB=\"quoted value\"\nC='single'\nD=\"only start\nE=\"\"twice\"\"\n"
        "F=  a = b  \n");
    struct Case {
        const char* key;
        const char* value;
    } cases[] = {{"A", "padded"},       {"B", "quoted value"}, {"C", "single"},
                 {"D", "\"only start"}, {"E", "\"twice\""},    {"F", "a = b"}};
    for (const auto& c : cases) {
        EXPECT_EQ(GetProfileString("S", c.key, "", 255), QString::fromUtf8(c.value)) << c.key;
    }
}

TEST_F(ProfileTest, ValueIsCutToOneLessThanTheBuffer) {
    writeIni("[ReportOptions]\nReportTitle=" + QString(100, 'x') + "\n");
    EXPECT_EQ(GetProfileString("ReportOptions", "ReportTitle", "", 80).size(), 79);
    EXPECT_EQ(GetProfileString("ReportOptions", "ReportTitle", "", 5), "xxxx");
    // The default is cut the same way.
    EXPECT_EQ(GetProfileString("ReportOptions", "Missing", "abcdef", 4), "abc");
}

TEST_F(ProfileTest, WritingCreatesFileSectionAndKeyAndReplacesInPlace) {
    ASSERT_TRUE(WriteProfileString("Pareto", "Graph Style", "3"));
    ASSERT_TRUE(WriteProfileString("Pareto", "Graph Type", "4"));
    ASSERT_TRUE(WriteProfileString("Startup Screen", "Screen Name", "Main Screen"));
    ASSERT_TRUE(WriteProfileString("PARETO", "graph style", "5"));
    EXPECT_EQ(
        readIni(),
        "[Pareto]\nGraph Style=5\nGraph Type=4\n\n[Startup Screen]\nScreen Name=Main Screen\n");
}

TEST_F(ProfileTest, OtherLinesSurviveAWrite) {
    writeIni("; a comment\n[A]\nx=1\n\n[B]\ny=2\n");
    ASSERT_TRUE(WriteProfileString("A", "z", "3"));
    EXPECT_EQ(readIni(), "; a comment\n[A]\nx=1\nz=3\n\n[B]\ny=2\n");
}

TEST_F(ProfileTest, LineBreaksInAValueCannotSplitTheFile) {
    ASSERT_TRUE(WriteProfileString("A", "x", "one\ntwo\r\n[Evil]"));
    EXPECT_EQ(GetProfileString("Evil", "x", "none", 255), "none");
    EXPECT_EQ(GetProfileString("A", "x", "", 255), "one two  [Evil]");
}

TEST_F(ProfileTest, ReadOnlyFileIsReadButNotChanged) {
    writeIni("[A]\nx=1\n");
    QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::ReadUser);
    EXPECT_FALSE(WriteProfileString("A", "x", "2"));
    EXPECT_EQ(GetProfileString("A", "x", "", 255), "1");
    QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::WriteOwner);
}

TEST_F(ProfileTest, UnwritableFolderFailsQuietly) {
    const QString path = "/proc/velmoran-no-such-folder/VELMO3.INI";
    EXPECT_FALSE(WriteProfileString("A", "x", "2", path));
    EXPECT_EQ(GetProfileString("A", "x", "d", 255, path), "d");
}

TEST_F(ProfileTest, DeletingAKeyKeepsTheRest) {
    writeIni("[Messages]\nBypassUserWkshtMsg=True\nBypassUserWkshtOpt=1\n");
    ASSERT_TRUE(DeleteProfileKey("messages", "BYPASSUSERWKSHTOPT"));
    EXPECT_EQ(readIni(), "[Messages]\nBypassUserWkshtMsg=True\n");
}

TEST(LeadingNumber, ReadsTheNumberAtTheStart) {
    struct Case {
        const char* text;
        double value;
    } cases[] = {{"3", 3},         {"  -2 ", -2}, {"10.5pt", 10.5}, {"1e3", 1000},
                 {"2.5E-1x", .25}, {"True", 0},   {"", 0},          {".5", .5},
                 {"-", 0},         {"7e", 7},     {"+4", 4},        {"1,5", 1}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(c.text)), c.value) << c.text;
    }
}

}  // namespace
