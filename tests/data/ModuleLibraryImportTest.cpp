// A module library of the original program imported into one of ours: the
// original stands in here as a database of the same four tables (the Access
// reader reads both kinds alike), with a field ours lacks, one missing, and a
// row that our library refuses.
#include <gtest/gtest.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

#include "data/DatabaseConnection.h"
#include "data/ModuleLibraryDatabase.h"
#include "data/ModuleLibraryImport.h"
#include "support/TestEnvironment.h"

namespace {

class ModuleLibraryImportTest : public ShellTest {
protected:
    void writeOriginal(const QString& path) {
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            for (const char* sql : {
                     "CREATE TABLE Categories ([Category Index] INTEGER, Category TEXT)",
                     "INSERT INTO Categories VALUES (4, 'Electrical'), (9, 'Mass')",
                     "CREATE TABLE Types ([Type Index] INTEGER, Type TEXT, [Category Index] "
                     "INTEGER, Category TEXT)",
                     "INSERT INTO Types VALUES (2, 'DC Voltage', 4, 'Electrical')",
                     // No [Parameter Name]; a [Units] field ours does not have.
                     "CREATE TABLE [Parameter List] ([Parameter Index] INTEGER, [Module Index] "
                     "INTEGER, [Category Index] INTEGER, [Category Type] TEXT, [Category Name] "
                     "TEXT, Description TEXT, Units TEXT)",
                     "INSERT INTO [Parameter List] VALUES (31, 17, 4, 'DC Voltage', 'Electrical', "
                     "'Gain error', 'ppm')",
                     "CREATE TABLE Modules ([Module Index] INTEGER, [Category Index] INTEGER, "
                     "[Type Index] INTEGER, Name TEXT, Category TEXT, Type TEXT, [File Name] "
                     "TEXT, [File Location] TEXT, Designer TEXT)",
                     "INSERT INTO Modules VALUES (17, 4, 2, 'DVM 10 V', 'Electrical', "
                     "'DC Voltage', 'dvm10.mdl', 'C:\\Modules', 'R. Ohm')",
                     // A required name left empty: refused by our library.
                     "INSERT INTO Modules VALUES (18, 4, 2, '', 'Electrical', 'DC Voltage', "
                     "'x.mdl', 'C:\\Modules', '')",
                 })
                ASSERT_TRUE(q.exec(QString::fromLatin1(sql))) << sql;
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
};

TEST_F(ModuleLibraryImportTest, TheOriginalsTablesArriveWithTheirIndexesAndWhatWasNotReadIsNamed) {
    const QString original = scratch("library.mdb");
    writeOriginal(original);
    const QString target = importedLibraryPath(original);
    EXPECT_EQ(target, scratch("library (imported).mdb"));
    const LibraryImportResult r = importOriginalModuleLibrary(original, target);
    ASSERT_TRUE(r.ok) << r.why.toStdString();
    ASSERT_EQ(recognizeModuleLibrary(target), LibraryRecognition::Library);
    const QString notRead = r.notRead.join(u'|');
    EXPECT_TRUE(notRead.contains("[Parameter List] has no field \"Parameter Name\""))
        << notRead.toStdString();
    EXPECT_TRUE(notRead.contains("the field \"Units\" of [Parameter List]")) << notRead.toStdString();
    EXPECT_TRUE(notRead.contains("row 2 of [Modules]")) << notRead.toStdString();

    DatabaseConnection db(target, DatabaseConnection::Mode::ReadOnly);
    ASSERT_TRUE(db.isOpen());
    QList<QSqlRecord> rows;
    ASSERT_TRUE(db.exec("SELECT [Module Index], Name, [File Location], Designer FROM Modules",
                        {}, &rows)
                    .ok());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(0).toLongLong(), 17);
    EXPECT_EQ(rows[0].value(1).toString(), "DVM 10 V");
    EXPECT_EQ(rows[0].value(2).toString(), "C:\\Modules");
    EXPECT_EQ(rows[0].value(3).toString(), "R. Ohm");
    rows.clear();
    ASSERT_TRUE(db.exec("SELECT [Module Index], Description FROM [Parameter List]", {}, &rows).ok());
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(0).toLongLong(), 17);  // still the module's parameter
    EXPECT_EQ(rows[0].value(1).toString(), "Gain error");
    rows.clear();
    ASSERT_TRUE(db.exec("SELECT count(*) FROM Categories", {}, &rows).ok());
    EXPECT_EQ(rows[0].value(0).toInt(), 2);
}

// A file of the original engine that cannot be read leaves no library behind
// and says why; one imported before opens without a second import.
TEST_F(ModuleLibraryImportTest, AnUnreadableOriginalLeavesNothingAndAnImportedOneOpensAgain) {
    const QString jet = scratch("old.mdb");
    {
        QFile f(jet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\x00\x01\x00\x00Standard Jet DB\x00", 20) + QByteArray(2028, '\x7f'));
    }
    ASSERT_EQ(recognizeModuleLibrary(jet), LibraryRecognition::OriginalEngine);
    EXPECT_FALSE(moduleLibraryToOpen(jet));
    ASSERT_EQ(ui_->messageTexts().size(), 1u);
    EXPECT_TRUE(ui_->messageTexts()[0].contains("could not be read"))
        << ui_->messageTexts()[0].toStdString();
    EXPECT_FALSE(QFile::exists(importedLibraryPath(jet)));
    EXPECT_FALSE(QFile::exists(importedLibraryPath(jet) + ".importing"));

    // The library made from it before is the one opened.
    const QString earlier = importedLibraryPath(jet);
    writeOriginal(scratch("stand-in.mdb"));
    ASSERT_TRUE(importOriginalModuleLibrary(scratch("stand-in.mdb"), earlier).ok);
    ui_->prompts.clear();
    EXPECT_EQ(moduleLibraryToOpen(jet), std::optional<QString>(earlier));
    EXPECT_TRUE(ui_->prompts.empty());
}

}  // namespace
