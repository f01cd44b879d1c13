// The import profile file against profiles written by hand: read, written
// back byte for byte, the older version with its login, and short or foreign
// files.
#include <gtest/gtest.h>

#include <QFile>

#include "data/ImportProfile.h"
#include "support/Fixtures.h"

namespace {

QByteArray fixture(const char* name) {
    QFile f(fixturePath("/import/") + QLatin1String(name));
    // EXPECT is used because ASSERT returns without a value and so works only in void functions.
    // If the file does not open, the failure is recorded and the result is empty.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

}  // namespace

TEST(ImportProfileTest, AVersion12ProfileReadsAndIsWrittenBackByteForByte) {
    const QByteArray bytes = fixture("comma-text.imp");
    const ImportProfileRead read = readImportProfile(bytes);
    ASSERT_EQ(read.outcome, ImportProfileRead::Outcome::Read);
    const ImportProfile& p = read.profile;
    EXPECT_EQ(p.name, QStringLiteral("Daily meter"));
    EXPECT_EQ(p.dataType, QStringLiteral("Text"));
    EXPECT_EQ(p.connectPrefix, QStringLiteral("Text;"));
    EXPECT_EQ(p.sourceFile, QStringLiteral("/data/meters 2026.csv"));
    EXPECT_EQ(p.dataSource, QString());
    // An empty data source name is a value that was read, while the user name below is absent
    // altogether. The version 1 test further down shows the data source name absent too.
    EXPECT_EQ(p.dataSourceName, QString());
    EXPECT_FALSE(p.userName);
    EXPECT_EQ(p.delimiters, (std::array<bool, 5>{false, false, true, false, false}));
    EXPECT_EQ(p.headers, 1);
    // The empty middle entry has to keep its place, or "Model" would move from the third position
    // to the second.
    EXPECT_EQ(p.externalFields,
              (QStringList{QStringLiteral("Maker"), QString(), QStringLiteral("Model \"B\"")}));
    EXPECT_EQ(writeImportProfile(p), bytes);
}

// The name is written as a bare 0 without quotes, and reading turns that line back into an empty
// text, not into "0".
TEST(ImportProfileTest, AnEmptyNameIsTheSingleLineZero) {
    ImportProfile p;
    p.dataType = QStringLiteral("Microsoft Access");
    const QByteArray bytes = writeImportProfile(p);
    EXPECT_TRUE(
        bytes.startsWith("\"ZVK Data Import Profile\",1.2\r\n0\r\n\"Microsoft Access\"\r\n"));
    EXPECT_EQ(readImportProfile(bytes).profile.name, QString());
}

// The login can be read from an older profile but is dropped on writing, since the output is
// version 1.2. The check for "meter" searches all the bytes, so it holds only while no other entry
// of the fixture contains that word.
TEST(ImportProfileTest, AVersion11ProfileGivesItsLoginAndIsSavedWithoutIt) {
    const ImportProfileRead read = readImportProfile(fixture("odbc-v11.imp"));
    ASSERT_EQ(read.outcome, ImportProfileRead::Outcome::Read);
    EXPECT_EQ(read.profile.userName, QStringLiteral("meter"));
    EXPECT_EQ(read.profile.password, QStringLiteral("secret"));
    EXPECT_EQ(read.profile.dataSource, QStringLiteral("parts"));
    EXPECT_EQ(read.profile.dataSourceName, QStringLiteral("Parts DSN"));
    const QByteArray again = writeImportProfile(read.profile);
    EXPECT_TRUE(again.startsWith("\"ZVK Data Import Profile\",1.2\r\n"));
    EXPECT_FALSE(again.contains("secret"));
    EXPECT_FALSE(again.contains("meter"));
    const ImportProfileRead back = readImportProfile(again);
    EXPECT_EQ(back.outcome, ImportProfileRead::Outcome::Read);
    EXPECT_FALSE(back.profile.userName);
}

// Five flags follow the "|" and only the last is true, so delimiters[4] is set, the one that goes
// with otherDelimiter.
TEST(ImportProfileTest, AVersion1ProfileHasNoDataSourceName) {
    const ImportProfileRead read = readImportProfile(
        "\"ZVK Data Import Profile\",1\r\n0\r\n\"Text\"\r\n0\r\n0\r\n0\r\n\"|\"\r\n"
        "#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n#FALSE#\r\n#TRUE#\r\n0\r\n0\r\n");
    ASSERT_EQ(read.outcome, ImportProfileRead::Outcome::Read);
    EXPECT_FALSE(read.profile.dataSourceName);
    EXPECT_EQ(read.profile.otherDelimiter, QStringLiteral("|"));
    EXPECT_TRUE(read.profile.delimiters[4]);
}

TEST(ImportProfileTest, AShortFileKeepsWhatWasReadAndAForeignOneIsNoProfile) {
    QByteArray bytes = fixture("comma-text.imp");
    // The third delimiter flag is the first true one, so the cut leaves two of the five flags. The
    // delimiters then do not count as read, and the item before them is the last one reached.
    const qsizetype cut = bytes.indexOf("#TRUE#");
    ImportProfileRead read = readImportProfile(bytes.left(cut));
    EXPECT_EQ(read.outcome, ImportProfileRead::Outcome::Truncated);
    EXPECT_EQ(read.reached, ImportProfileItem::OtherDelimiter);
    EXPECT_EQ(read.profile.sourceFile, QStringLiteral("/data/meters 2026.csv"));
    EXPECT_FALSE(read.has(ImportProfileItem::Delimiters));

    // Five bytes less cuts into the last of the three external fields. The damaged one is dropped,
    // and the two before it, one of them empty, remain.
    read = readImportProfile(bytes.left(bytes.size() - 5));
    EXPECT_EQ(read.outcome, ImportProfileRead::Outcome::Truncated);
    EXPECT_EQ(read.profile.externalFields.size(), 2);

    // The first sample has the right version but another title, so the title decides. Empty input
    // is also no profile, not a truncated one.
    for (const QByteArray& foreign :
         {QByteArray("\"ZVK Error Source File\",1.2\r\n"), QByteArray("MZ\x90"), QByteArray()})
        EXPECT_EQ(readImportProfile(foreign).outcome, ImportProfileRead::Outcome::NotAProfile);
}
