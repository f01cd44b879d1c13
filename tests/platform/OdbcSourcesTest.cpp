#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/OdbcSources.h"

namespace {

// The driver manager reads the user's data sources from $ODBCINI and the
// machine's from $ODBCSYSINI; each test points both into its own folder.
class OdbcSourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        savedIni_ = qgetenv("ODBCINI");
        savedSysIni_ = qgetenv("ODBCSYSINI");
        qputenv("ODBCSYSINI", dir_.path().toLocal8Bit());
        qputenv("ODBCINI", (dir_.path() + "/user-odbc.ini").toLocal8Bit());
        write("odbcinst.ini", "[SQLite3]\nDescription=SQLite3 driver\nDriver=libsqlite3odbc.so\n");
    }
    void TearDown() override {
        qputenv("ODBCINI", savedIni_);
        qputenv("ODBCSYSINI", savedSysIni_);
    }
    void write(const QString& name, const QByteArray& text) {
        QFile f(dir_.path() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }
    QStringList listAll() {
        QStringList names;
        for (qint32 i = 0; i < 100; ++i) {
            const qint32 asked = i;
            const QString name = ListOdbcDataSources(i);
            EXPECT_EQ(i, asked);
            if (name.isEmpty())
                break;
            names.append(name);
        }
        return names;
    }

    QTemporaryDir dir_;
    QByteArray savedIni_, savedSysIni_;
};

TEST_F(OdbcSourcesTest, NoDataSourcesGiveAnEmptyList) {
    EXPECT_TRUE(listAll().isEmpty());
    write("user-odbc.ini", "");
    EXPECT_TRUE(listAll().isEmpty());
}

TEST_F(OdbcSourcesTest, TheUsersDataSourcesAreListedInTheirOrderButNotTheMachines) {
    write("odbc.ini", "[MachineWide]\nDriver=SQLite3\nDatabase=/tmp/m.db\n");
    write("user-odbc.ini",
          "[Calibration Lab]\nDriver=SQLite3\nDatabase=/tmp/lab.db\n\n"
          "[Archive_2024]\nDescription=Old results\nDriver=SQLite3\nDatabase=/tmp/a.db\n");
    EXPECT_EQ(listAll(), (QStringList{"Calibration Lab", "Archive_2024"}));

    qint32 beyond = 2;
    EXPECT_TRUE(ListOdbcDataSources(beyond).isEmpty());
    qint32 negative = -1;
    EXPECT_TRUE(ListOdbcDataSources(negative).isEmpty());
}

}  // namespace
