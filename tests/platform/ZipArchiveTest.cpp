// Reading single members of a zip archive into memory: exact names, the
// traditional password, and the refusals of damaged, foreign or oversized
// input.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include "platform/ZipArchive.h"

namespace {

// Checks ZipArchive and writeZipArchive against real files in a temporary folder, comparing the
// ZipFailure of each step and the bytes handed back. Googletest builds a new fixture for each
// test, so each has its own folder, which goes away with its contents when dir_ is destroyed.
// Damaged input starts as a good archive whose bytes are read back, altered in memory and written
// out again. A refusal can come from open or from read, and the tests also look at what a refused
// read leaves in the caller's buffer.
class ZipArchiveTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Returns the path even when writing failed: the expectation only records the error, and the
    // caller's own assertions on the archive then decide whether the test goes on.
    QString write(const QString& name, const QList<ZipMember>& members,
                  const QString& password = {}) {
        QString error;
        EXPECT_TRUE(writeZipArchive(path(name), members, password, &error)) << error.toStdString();
        return path(name);
    }
    // A file that can't be opened looks the same as an empty one here, so callers must check what
    // they got.
    static QByteArray bytesOf(const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Returns void because ASSERT_TRUE needs that; a failure leaves only this helper, not the
    // calling test. The bytes are flushed when f closes at the end of the scope.
    static void rewrite(const QString& file, const QByteArray& bytes) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    QTemporaryDir dir_;
};

// The order matters: memberNames() is compared in this order, and other tests rely on the
// Fundamentals member being first.
const QList<ZipMember> kMembers = {{"Fundamentals.rtf", "{\\rtf1 Fundamentals text\\par}"},
                                   {"Why Estimate Uncertainty.rtf", "{\\rtf1 Why\\par}"},
                                   {"Title, Menu and Toolbar.rtf", "{\\rtf1 Title\\par}"}};

TEST_F(ZipArchiveTest, MembersReadByTheirExactNamePlainAndProtected) {
    for (const QString& password : {QString(), QStringLiteral("test-only-key")}) {
        SCOPED_TRACE(password.toStdString());
        ZipArchive zip;
        ASSERT_EQ(zip.open(write("a.zip", kMembers, password)), ZipFailure::None);
        EXPECT_EQ(zip.memberNames(),
                  QStringList({"Fundamentals.rtf", "Why Estimate Uncertainty.rtf",
                               "Title, Menu and Toolbar.rtf"}));
        for (const ZipMember& m : kMembers) {
            QByteArray data;
            EXPECT_EQ(zip.read(m.name, data, password), ZipFailure::None);
            EXPECT_EQ(data, m.data);
        }
        // Names are exact: no other case, no folder-less match, nothing empty.
        QByteArray data = "left over";
        for (const char* name :
             {"fundamentals.rtf", "Fundamentals", "", "Why Estimate Uncertainty?.rtf"}) {
            EXPECT_EQ(zip.read(QString::fromLatin1(name), data, password), ZipFailure::NoSuchMember)
                << name;
            // Only the first name meets a filled buffer, so that round shows that a refused read
            // clears it.
            EXPECT_TRUE(data.isEmpty());
        }
    }
}

TEST_F(ZipArchiveTest, AProtectedMemberNeedsItsPassword) {
    ZipArchive zip;
    ASSERT_EQ(zip.open(write("p.zip", kMembers, "test-only-key")), ZipFailure::None);
    QByteArray data;
    EXPECT_EQ(zip.read("Fundamentals.rtf", data), ZipFailure::WrongPassword);
    EXPECT_TRUE(data.isEmpty());
    // A wrong password fails its check byte or, rarely, the data's checksum.
    for (const char* wrong : {"test-only-kez", "x", "TEST-ONLY-KEY"}) {
        // Which failure comes back depends on whether the password happens to pass the one-byte
        // check, as about one in 256 does, so any refusal is accepted.
        EXPECT_NE(zip.read("Fundamentals.rtf", data, QString::fromLatin1(wrong)), ZipFailure::None);
        EXPECT_TRUE(data.isEmpty());
    }
    // The archive stays usable afterwards.
    EXPECT_EQ(zip.read("Fundamentals.rtf", data, "test-only-key"), ZipFailure::None);
    EXPECT_EQ(data, kMembers[0].data);
}

TEST_F(ZipArchiveTest, MissingForeignAndDamagedArchivesAreRefused) {
    ZipArchive zip;
    EXPECT_EQ(zip.open(path("none.zip")), ZipFailure::NoArchive);
    EXPECT_EQ(zip.open(QString()), ZipFailure::NoArchive);
    EXPECT_EQ(zip.open(dir_.path()), ZipFailure::NoArchive);
    rewrite(path("text.zip"), "{\\rtf1 not a zip}");
    EXPECT_EQ(zip.open(path("text.zip")), ZipFailure::NotZip);
    rewrite(path("empty.zip"), QByteArray());
    EXPECT_EQ(zip.open(path("empty.zip")), ZipFailure::NotZip);
    // The same object has now been through every refused open above, and none may leave it open.
    EXPECT_FALSE(zip.isOpen());

    const QByteArray whole = bytesOf(write("good.zip", kMembers));
    // This is the signature of a central directory record, so the first match is the record of the
    // first member.
    const qsizetype directory = whole.indexOf("PK\x01\x02");
    // Without a match the index would be -1 and the offsets below would be meaningless. A local
    // header comes first in the file, so 0 is wrong too.
    ASSERT_GT(directory, 0);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    QByteArray crc = whole, size = whole, end = whole;
    crc[directory + 16] = char(crc[directory + 16] ^ 0x5A);    // the first member's checksum
    // Flipping bit 6 always changes the size: the 29 bytes of the Fundamentals text become 93.
    size[directory + 24] = char(size[directory + 24] ^ 0x40);  // its inflated size
    // An end record has at least 22 bytes, so losing 10 leaves it incomplete.
    end.chop(10);                                              // the end record cut off
    const Case cases[] = {{"half", whole.left(whole.size() / 2)},
                          {"checksum", crc},
                          {"size", size},
                          {"end record", end}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rewrite(path("bad.zip"), c.bytes);
        const ZipFailure opened = zip.open(path("bad.zip"));
        // Damage may show on opening or only on reading the member; either is accepted, provided
        // it is reported as Damaged.
        if (opened == ZipFailure::None) {
            QByteArray data;
            EXPECT_EQ(zip.read("Fundamentals.rtf", data), ZipFailure::Damaged);
            EXPECT_TRUE(data.isEmpty());
        } else {
            EXPECT_EQ(opened, ZipFailure::Damaged);
        }
    }
}

TEST_F(ZipArchiveTest, AHugeFileThatIsNoZipIsRefusedByItsFirstBytes) {
    const QString file = path("agfiles.zip");
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(2) * 1024 * 1024 * 1024));  // sparse: no room taken
    }
    // Started after the file has been made, so that only the opening is timed.
    QElapsedTimer clock;
    clock.start();
    ZipArchive zip;
    EXPECT_EQ(zip.open(file), ZipFailure::NotZip);
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(QFileInfo(file).size(), qint64(2) * 1024 * 1024 * 1024);
}

TEST_F(ZipArchiveTest, MembersThatWouldInflateTooFarAreRefused) {
    // Over 16 MB, but hardly compressible: refused by size.
    QByteArray noise(ZipArchive::kMaxMemberSize + 1024, Qt::Uninitialized);
    // A fixed seed gives the same bytes in every run.
    QRandomGenerator gen(7);
    // fillRange counts 32-bit words, hence the division by 4.
    gen.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    // 4 MB of one byte: small, but over 100 times its compressed size.
    const QByteArray bomb(4 * 1024 * 1024, 'x');
    // Just inside both bounds.
    QByteArray fits(64 * 1024, Qt::Uninitialized);
    gen.fillRange(reinterpret_cast<quint32*>(fits.data()), fits.size() / 4);
    ZipArchive zip;
    // Opening succeeds despite the two oversized members, since the limits are applied to each
    // member when it is read.
    ASSERT_EQ(
        zip.open(write("big.zip", {{"noise.rtf", noise}, {"bomb.rtf", bomb}, {"fits.rtf", fits}})),
        ZipFailure::None);
    QByteArray data;
    EXPECT_EQ(zip.read("noise.rtf", data), ZipFailure::TooLarge);
    EXPECT_EQ(zip.read("bomb.rtf", data), ZipFailure::TooLarge);
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(zip.read("fits.rtf", data), ZipFailure::None);
    EXPECT_EQ(data, fits);
}

TEST_F(ZipArchiveTest, NamesThatLeaveTheFolderAreNeverFollowed) {
    const QList<ZipMember> members = {
        {"../x.rtf", "{\\rtf1 up}"}, {"/x.rtf", "{\\rtf1 root}"}, {"x.rtf", "{\\rtf1 real}"}};
    const QString file = write("t.zip", members);
    // Listed after the archive is written, so t.zip itself is already included.
    const QStringList before = QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    ZipArchive zip;
    ASSERT_EQ(zip.open(file), ZipFailure::None);
    QByteArray data;
    // The plain name is stored last, so a match on the file name alone would meet one of the other
    // two first and return its text.
    EXPECT_EQ(zip.read("x.rtf", data), ZipFailure::None);
    EXPECT_EQ(data, "{\\rtf1 real}");
    EXPECT_EQ(zip.read("../x.rtf", data), ZipFailure::None);
    EXPECT_EQ(data, "{\\rtf1 up}");  // read as bytes, nothing written
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    // The listing above covers only the folder itself, so its parent is checked separately.
    EXPECT_FALSE(QFileInfo::exists(QDir(dir_.path()).filePath("../x.rtf")));
}

}  // namespace
