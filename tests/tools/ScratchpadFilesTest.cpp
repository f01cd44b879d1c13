// The scratch pad's ".usr" format, its zoom steps, the places of an analysis
// with their temporary files, and what a new analysis and the exit delete.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

#include "document/AnalysisDefaults.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "support/TestEnvironment.h"
#include "tools/ScratchpadObject.h"
#include "tools/ScratchpadPlaces.h"
#include "tools/ScratchpadZoom.h"

namespace {

// Creates missing folders and replaces what the file held; the file is closed when f goes out of
// scope. A failed ASSERT returns from this helper only, so the calling test runs on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

const ScratchObject kNote{ScratchObject::Kind::Note, {}, "{\\rtf1 Drift of the \\b DMM\\b0 .}"};
// The length is given because the data holds zero bytes, and a plain literal would end at the
// first of them, after 4 bytes. The ü takes two bytes in UTF-8, so the name has 16 characters but
// 17 bytes.
const ScratchObject kFile{ScratchObject::Kind::File, QStringLiteral("Prüfplan v2.xlsx"),
                          QByteArray("PK\x03\x04\0\0binary\xff\xfe", 14)};
const ScratchObject kPicture{ScratchObject::Kind::Picture, QStringLiteral("png"),
                             QByteArray("\x89PNG\r\n\x1a\n....", 12)};

TEST(ScratchFileFormat, EveryKindComesBackAsItWasAndAnEmptyPadIsNoBytes) {
    for (const ScratchObject& o : {kNote, kFile, kPicture}) {
        const QByteArray bytes = scratchFileBytes(o);
        QString problem;
        const std::optional<ScratchObject> back = scratchObjectOf(bytes, &problem);
        ASSERT_TRUE(back) << problem.toStdString();
        EXPECT_EQ(*back, o);
        EXPECT_EQ(scratchFileBytes(*back), bytes);  // written the same every time
    }
    // No bytes and an empty object stand for each other. Reading them gives an optional that holds
    // an object, unlike the empty optional of a refused file.
    EXPECT_TRUE(scratchFileBytes(ScratchObject{}).isEmpty());
    const std::optional<ScratchObject> empty = scratchObjectOf(QByteArray());
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
}

TEST(ScratchFileFormat, DamagedCutOffAndForeignFilesAreRefusedWithTheirReason) {
    // The offsets used below: the version at byte 8, the kind at 10, the length of the name at 12
    // in four little-endian bytes, the name itself from 16, then the length of the data. The name
    // of kFile ends at 16 + 17 = 33. Copies share their bytes until a write detaches them, so good
    // stays as it is.
    const QByteArray good = scratchFileBytes(kFile);
    QByteArray flipped = good;
    flipped[good.size() - 20] = char(flipped[good.size() - 20] ^ 0x01);
    QByteArray newer = good;
    newer[8] = 2;
    QByteArray unknownKind = good;
    unknownKind[10] = 9;
    // A data length of 4 GB in a file of 1 kB: refused, nothing allocated.
    QByteArray huge = good.left(16 + kFile.name.toUtf8().size());
    char length[4];
    qToLittleEndian<quint32>(0xFFFFFFFFu, length);
    huge.append(length, 4);
    huge.append(QByteArray(1024 - huge.size(), 'x'));
    QByteArray longName = good;
    // Adding the 16 bytes before the name would wrap a 32-bit sum to 0, so this length shows
    // whether the bounds check has room for the sum.
    qToLittleEndian<quint32>(0xFFFFFFF0u, longName.data() + 12);
    // The reasons must not be mixed up: a version byte of 2 in an otherwise unchanged file reads
    // as a newer version, not as damage, while an unknown kind within the known version is damage.
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* problem;
    } cases[] = {
        {"an analysis file", QByteArray("ZVKVLM,1.39\r\n"), "is not a scratch pad file"},
        {"a file of another program", QByteArray(300, '\x01'), "is not a scratch pad file"},
        {"cut inside the header", good.left(12), "is cut off"},
        {"cut inside the payload", good.left(good.size() / 2), "is cut off"},
        {"cut before the digest", good.left(good.size() - 16), "is cut off"},
        {"one bit flipped", flipped, "is damaged"},
        {"bytes after the end", good + "tail", "is damaged"},
        {"a newer version", newer, "was written by a newer version of Velmoran"},
        {"an unknown kind", unknownKind, "is damaged"},
        {"a data length of 4 GB", huge, "is cut off"},
        {"a name length of 4 GB", longName, "is cut off"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString problem;
        EXPECT_FALSE(scratchObjectOf(c.bytes, &problem));
        EXPECT_EQ(problem, c.problem);
    }
}

TEST(ScratchFileFormat, AReadFailureNamesTheFileAndAMissingFileIsSilent) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench notes.usr"));
    writeBytes(path, scratchFileBytes(kNote).left(30));
    QString problem;
    EXPECT_FALSE(readScratchFile(path, &problem));
    EXPECT_TRUE(problem.contains(path)) << problem.toStdString();
    EXPECT_TRUE(problem.contains(QStringLiteral("is cut off")));
    // problem still holds the text of the failed read above; the missing file must clear it, which
    // tells a caller that there is nothing to report.
    EXPECT_FALSE(readScratchFile(dir.filePath(QStringLiteral("none.usr")), &problem));
    EXPECT_TRUE(problem.isEmpty());
}

TEST(ScratchZoom, TheStepsStopAtTheEndsAndUnknownFactorsGiveOneHundred) {
    EXPECT_EQ(scratchZoomIn(8), 8);
    EXPECT_EQ(scratchZoomOut(0), 0);
    EXPECT_EQ(scratchZoomIn(-1), kScratchZoom100);
    EXPECT_EQ(scratchZoomOut(-1), kScratchZoom100);
    EXPECT_EQ(scratchZoomIn(3), 4);
    EXPECT_EQ(scratchZoomOut(3), 2);
    // stored is a percentage and level its index: 25 is step 0 and 400 is step 8. A number that is
    // no step, such as 33 or 401, is not rounded to a neighbour but gives step 3, 100 percent.
    const struct {
        int stored;
        int level;
    } stored[] = {{0, 3}, {33, 3}, {1, 3}, {-25, 3}, {25, 0}, {150, 5}, {400, 8}, {401, 3}};
    for (const auto& c : stored)
        EXPECT_EQ(scratchZoomLevelOf(c.stored), c.level) << c.stored;
    // The smallest step that is at least the ratio: 0.25 fits 25 exactly, 0.26 needs 50, and 3.01
    // goes on to 400. Above the last step the answer stays 400.
    const struct {
        double ratio;
        int percent;
    } fitted[] = {{0.6, 75},   {0.1, 25},  {0.25, 25},  {0.26, 50}, {1.0, 100},
                  {1.01, 125}, {3.0, 300}, {3.01, 400}, {12.0, 400}};
    for (const auto& c : fitted)
        EXPECT_EQ(kScratchZoomPercents[scratchZoomLevelFitting(c.ratio)], c.percent) << c.ratio;
}

// The places refer into one analysis and one session: a test fills their fields, finds a place by
// its context or builds it directly, and looks at the same fields for what the call recorded.
// tables() is built anew for each call, so it follows lists that were replaced or have grown.
class ScratchPlacesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings_.HomeFolder = scratch("home");
        QDir().mkpath(temp());
    }
    QString temp() const { return scratch("home/Temp"); }
    // Leaves the session standing on module m and row r. The row must lie within the tables, since
    // the optional is dereferenced without a check.
    ScratchPlace row(int m, int r) {
        session_.CurrentModule = m;
        session_.CurrentModuleRow = qint16(r);
        return *placeOf(QStringLiteral("System Error Worksheet"));
    }
    ScratchpadTables tables() { return scratchpadTablesOf(analysis_, session_); }
    std::optional<ScratchPlace> placeOf(const QString& context) {
        return scratchPlaceOf(context, tables(), session_.CurrentModule, session_.CurrentModuleRow);
    }
    Analysis analysis_;
    Session session_;
    Settings settings_;
};

TEST_F(ScratchPlacesTest, ModuleRowsThatShareDigitsGetTheirOwnTemporaryFiles) {
    const QString a = scratchTemporaryFile(row(1, 12), tables(), settings_.HomeFolder);
    const QString b = scratchTemporaryFile(row(11, 2), tables(), settings_.HomeFolder);
    // Joined without the underscore, both pairs would read 112 and share one file.
    EXPECT_EQ(a, temp() + "/tempSysFileName1_12.usr");
    EXPECT_EQ(b, temp() + "/tempSysFileName11_2.usr");
    EXPECT_EQ(analysis_.system[1].row(12).ModuleScratchpadName, a);
    // Asked again, the place keeps its file.
    EXPECT_EQ(scratchTemporaryFile(row(1, 12), tables(), settings_.HomeFolder), a);
}

TEST_F(ScratchPlacesTest, TheTemporaryFileGoesWithItsEntryWhenRowsMove) {
    ScratchPlace second{ScratchPlace::Kind::RootVariable, 2, 0};
    analysis_.root.RootVariableCount = 3;
    analysis_.root.CurrentRootVariable = 2;
    ASSERT_TRUE(placeOf(QStringLiteral("User Error Source Worksheet")));
    const QString made = scratchTemporaryFile(second, tables(), settings_.HomeFolder);
    EXPECT_EQ(made, temp() + "/tempUserFileName2.usr");
    writeBytes(made, scratchFileBytes(kNote));
    // Row 2 moves down to 3 and a new row 2 comes in: the new row gets a file
    // of its own, the moved row keeps its object.
    session_.RootScratchpadTitles[3] = session_.RootScratchpadTitles[2];
    session_.RootScratchpadTitles[2].clear();
    // The entry of row 2 is empty, but its usual name belongs to the file that row 3 now names;
    // reusing it would let the new row overwrite the moved object.
    const QString fresh = scratchTemporaryFile(second, tables(), settings_.HomeFolder);
    EXPECT_NE(fresh, made);
    // Only the name is handed out; the file is not created yet.
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_EQ(scratchTemporaryFile({ScratchPlace::Kind::RootVariable, 3, 0}, tables(),
                                   settings_.HomeFolder),
              made);
    // A recorded path outside Temp (the start-up's "(Untitled)") is not a
    // temporary file of ours; nor is a stray file that no entry names.
    session_.MainScratchpadTitle = QStringLiteral("(Untitled)");
    writeBytes(temp() + "/tempMSScratch.usr", scratchFileBytes(kFile));
    // The empty braces are the main screen's place. tempMSScratch.usr is already on disk, so the
    // name gets a -2 and the stray file is not overwritten.
    EXPECT_EQ(scratchTemporaryFile({}, tables(), settings_.HomeFolder),
              temp() + "/tempMSScratch-2.usr");
}

// The worksheet's pad and a variable's pad name no variable of their own: the
// names stay as the variables have them.
TEST_F(ScratchPlacesTest, APadsPlaceAddsNoVariableName) {
    analysis_.root.RootVariableCount = 3;
    analysis_.root.RootVariableNames = {"", "a", "b", "c"};
    for (const char* context : {"User Defined Error Worksheet", "User Error Source Worksheet"}) {
        SCOPED_TRACE(context);
        analysis_.root.CurrentRootVariable = 2;
        ASSERT_TRUE(placeOf(QString::fromLatin1(context)));
        EXPECT_EQ(analysis_.root.RootVariableNames, QStringList({"", "a", "b", "c"}));
    }
    // A place beyond the variables has a name entry of its own.
    analysis_.root.CurrentRootVariable = 5;
    ASSERT_TRUE(placeOf(QStringLiteral("User Error Source Worksheet")));
    EXPECT_EQ(analysis_.root.RootVariableNames.size(), 6);
}

TEST_F(ScratchPlacesTest, OnlyTheHomeFoldersOwnTempIsRestricted) {
    QDir().mkpath(scratch("work/Contemp"));
    QDir().mkpath(scratch("work/temp"));
    ASSERT_TRUE(QFile::link(temp(), scratch("work/link")));
    // The folder decides, not the file, and none of these files exists. work/Contemp ends in the
    // same letters as Temp, and home/Temp/sub lies below it; neither is Temp itself.
    const struct {
        const char* path;
        bool restricted;
    } cases[] = {
        {"home/Temp/pad.usr", true},  {"home/Temp/../Temp/pad.usr", true},
        {"work/link/pad.usr", true},  {"work/Contemp/pad.usr", false},
        {"work/temp/pad.usr", false}, {"home/Temp/sub/pad.usr", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(isRestrictedScratchFolder(settings_.HomeFolder, scratch(c.path)), c.restricted);
        EXPECT_EQ(scratchFileNeedsName(settings_.HomeFolder, scratch(c.path)), c.restricted);
    }
    EXPECT_TRUE(scratchFileNeedsName(settings_.HomeFolder, QStringLiteral("(Untitled)")));
    EXPECT_TRUE(scratchFileNeedsName(settings_.HomeFolder, QStringLiteral("  ")));
}

TEST_F(ScratchPlacesTest, CaptionsNameThePlaceOrSayUntitled) {
    // Names count from 1: entry 1 is Vref, and entry 2 holds only blanks, which a caption treats
    // as no name.
    analysis_.root.RootVariableNames = {QString(), QStringLiteral("Vref"), QStringLiteral("  ")};
    analysis_.system[2].row(4).ModuleParameterName = QStringLiteral("Gain");
    const QString user = scratch("work/bench.usr");
    const QString inTemp = temp() + "/bench.usr";
    const ScratchPlace main{};
    const ScratchPlace sheet{ScratchPlace::Kind::UserWorksheet, 0, 0};
    const ScratchPlace vref{ScratchPlace::Kind::RootVariable, 1, 0};
    const ScratchPlace blank{ScratchPlace::Kind::RootVariable, 2, 0};
    const ScratchPlace gain{ScratchPlace::Kind::ModuleRow, 4, 2};
    // A file in Temp is the pad's working copy, so it reads as untitled. Variables and module rows
    // show their own name, but only once the pad has a user file.
    const struct {
        ScratchPlace place;
        QString file;
        const char* caption;
    } cases[] = {
        {main, user, "Main Screen ScratchPad for bench.usr"},
        {main, QStringLiteral("(Untitled)"), "Main Screen ScratchPad for (UNTITLED)"},
        {main, inTemp, "Main Screen ScratchPad for (UNTITLED)"},
        {sheet, user, "bench.usr"},
        {sheet, QString(), "(UNTITLED)"},
        {vref, QString(), "ScratchPad for (UNTITLED)"},
        {vref, user, "ScratchPad for Vref"},
        {blank, user, "ScratchPad for (UNTITLED)"},
        {gain, user, "ScratchPad for Gain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scratchCaption(c.place, c.file, tables(), settings_.HomeFolder), c.caption);
}

TEST_F(ScratchPlacesTest, AnUnknownContextOrARowOutsideTheTablesHasNoPlace) {
    EXPECT_FALSE(placeOf(QStringLiteral("main screen")));
    // 14 lies beyond the modules, and the -1 below lies before the first variable; both must be
    // turned away before a list is indexed.
    session_.CurrentModule = 14;
    EXPECT_FALSE(placeOf(QStringLiteral("System Error Worksheet")));
    analysis_.root.CurrentRootVariable = -1;
    EXPECT_FALSE(placeOf(QStringLiteral("User Error Source Worksheet")));
    // The worksheet's own place grows the pads' lists to the count + 1, the
    // names to the count.
    analysis_.root.RootVariableCount = 4;
    // Found although the current variable is still -1, because this place does not depend on it.
    // With a count of 4 the pads' lists take indexes 0 to 5 and the names 0 to 4.
    ASSERT_TRUE(placeOf(QStringLiteral("User Defined Error Worksheet")));
    EXPECT_EQ(analysis_.root.RootScratchpadFiles.size(), 6);
    EXPECT_EQ(session_.RootScratchpadTitles.size(), 6);
    EXPECT_EQ(session_.RootScratchpadStates.size(), 6);
    EXPECT_EQ(analysis_.root.RootVariableNames.size(), 5);
}

TEST_F(ScratchPlacesTest, ANewAnalysisDeletesEveryPadsTemporaryFileAndNothingElse) {
    // "(Untitled)" names a file in the current folder: this test's own, not
    // the one that other test programs share.
    const QString before = QDir::currentPath();
    QDir().mkpath(scratch("work"));
    // The current folder belongs to the whole process, so it is put back at the end.
    ASSERT_TRUE(QDir::setCurrent(scratch("work")));
    analysis_.root.RootVariableCount = 2;
    session_.MainScratchpadTitle = temp() + "/tempMSScratch.usr";
    // Entry 3 lies beyond the count of 2; its file has to go as well.
    session_.RootScratchpadTitles = {temp() + "/tempUserFileName0.usr", QString(), QString(),
                                     temp() + "/tempUserFileName3.usr"};
    analysis_.system[10].row(30).ModuleScratchpadName = temp() + "/tempSysFileName10_30.usr";
    session_.ScratchpadOpenedCopies = {temp() + "/tempScratchOpen1_plan.xlsx"};
    // The paths are copied now, because the cleaning empties the entries they come from.
    QStringList ours = {session_.MainScratchpadTitle, session_.RootScratchpadTitles[0],
                        session_.RootScratchpadTitles[3],
                        analysis_.system[10].row(30).ModuleScratchpadName,
                        session_.ScratchpadOpenedCopies[0],
                        // a row deleted before took its entry, not its file
                        temp() + "/tempUserFileName7.usr"};
    // Three near misses: a file in Temp without a working file's name, such a name outside Temp,
    // and the untitled entry, which resolves to the current folder.
    const QStringList others = {temp() + "/report.usr", scratch("work/tempMSScratch.usr"),
                                QDir::currentPath() + "/(Untitled)"};
    for (const QString& p : ours + others)
        writeBytes(p, "x");
    const QStringList named = scratchpadWorkingFiles(analysis_, session_);
    EXPECT_TRUE(named.contains(analysis_.system[10].row(30).ModuleScratchpadName));
    EXPECT_TRUE(named.contains(session_.RootScratchpadTitles[3]));
    session_.RootScratchpadTitles << QStringLiteral("(Untitled)");
    cleanWorkingFiles(analysis_, session_, settings_);
    for (const QString& p : ours)
        EXPECT_FALSE(QFileInfo::exists(p)) << p.toStdString();
    for (const QString& p : others)
        EXPECT_TRUE(QFileInfo::exists(p)) << p.toStdString();
    // Done before the folder is switched back, since the path is built from the current one.
    QFile::remove(QDir::currentPath() + "/(Untitled)");
    QDir::setCurrent(before);
    EXPECT_TRUE(analysis_.system[10].row(30).ModuleScratchpadName.isEmpty());
    EXPECT_TRUE(session_.MainScratchpadTitle.isEmpty());
}

TEST_F(ScratchPlacesTest, OnlyAnObjectThatItsUserFileLacksCountsAsUnsaved) {
    analysis_.root.RootVariableNames = {QString(), QStringLiteral("Vref")};
    analysis_.root.RootScratchpadFiles = {QString(), scratch("work/vref.usr")};
    session_.RootScratchpadTitles = {temp() + "/tempUserFileName0.usr",
                                     temp() + "/tempUserFileName1.usr"};
    session_.MainScratchpadTitle = temp() + "/tempMSScratch.usr";
    analysis_.mainTable.MainScratchpadFile = scratch("work/main.usr");
    analysis_.system[2].row(5).ModuleScratchpadName = temp() + "/tempSysFileName2_5.usr";
    analysis_.system[2].row(5).ModuleParameterName = QStringLiteral("Gain");
    // An object is written with the same bytes each time, which is what lets a pad be compared
    // with its user file byte by byte.
    const QByteArray note = scratchFileBytes(kNote);
    writeBytes(session_.MainScratchpadTitle, note);
    writeBytes(analysis_.mainTable.MainScratchpadFile, note);    // saved: the same bytes
    // An empty working file has nothing to lose, so it is not listed even without a user file.
    writeBytes(session_.RootScratchpadTitles[0], QByteArray());  // New, then OK
    writeBytes(session_.RootScratchpadTitles[1], note);
    writeBytes(analysis_.root.RootScratchpadFiles[1], scratchFileBytes(kFile));  // changed since
    writeBytes(analysis_.system[2].row(5).ModuleScratchpadName, note);           // never saved
    // Two of the four pads count: Vref's user file holds another object, and the module row has no
    // user file. The variable is listed before the module row.
    EXPECT_EQ(unsavedScratchpads(analysis_, session_),
              QStringList({"root variable Vref", "module 2, row 5 (Gain)"}));
}

}  // namespace
