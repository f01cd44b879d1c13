// Every update and delete of every store, on a row that another program
// removed after the window showed it: the write touches nothing, says that
// the row is gone, and leaves the file as it found it.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "data/InstrumentDatabase.h"
#include "data/ItemStore.h"
#include "data/ItemWorksheetRows.h"
#include "data/ModuleLibraryEdits.h"
#include "data/ParameterRecordStore.h"
#include "data/UnitsDatabase.h"
#include "model/State.h"
#include "support/BrowserDatabases.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

namespace {

// Takes each write through the same steps: remove the row by plain SQL, dump the tables, run the
// write, require its "not found" answer, and compare a second dump with the first. The cases stand
// in one table that pairs a removal statement with a call reducing the store's own kind of answer
// to a bool. The three database files are made anew after every case, so no case sees the removal
// of another.
class RemovedRowWritesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        DefineInstrumentFields();
        DefineParameterFields();
        makeFiles();
    }
    // The three files as the fixtures make them.
    void makeFiles() {
        // The old files go first, so that the fixture statements start from nothing. On the first
        // call there is none to remove, and the false that QFile::remove returns then is ignored.
        for (const QString& f : {instruments(), units(), library()})
            QFile::remove(f);
        ASSERT_TRUE(makeBrowserDatabases(scratch(".")));
        // The schema comes before the modules, whose rows need its tables.
        ASSERT_TRUE(runFixtureStatements(library(),
                                         fixtureStatements("module_library.sql", "schema") +
                                             fixtureStatements("module_library.sql", "modules")));
    }
    QString instruments() const { return scratch("instruments.mdb"); }
    QString units() const { return scratch("units.mdb"); }
    QString library() const { return scratch("library.mdb"); }
    // Every row of the tables of the file.
    QList<QVariantList> dump(const QString& path, const QStringList& tables) const {
        // Each row begins with its table's name as a literal, which keeps the rows of two tables
        // apart in one list. That literal is column 1, so ORDER BY 2 sorts by the table's own
        // first column and makes two dumps comparable. The single arg fills both places of %1.
        QList<QVariantList> out;
        for (const QString& t : tables)
            out += fixtureRows(path, QStringLiteral("SELECT '%1', * FROM [%1] ORDER BY 2").arg(t));
        return out;
    }
};

}  // namespace

TEST_F(RemovedRowWritesTest, AWriteOnARowRemovedMeanwhileSaysSoAndChangesNothing) {
    ItemEntries item;
    item[kManufacturerBox] = QStringLiteral("Fluke");
    item[kModelNumberBox] = QStringLiteral("5720A");
    item[kDescriptionBox] = QStringLiteral("Edited elsewhere");
    const ParameterItemNames fluke{"Fluke", "5720A", "opt", "S1", "C-10"};
    ParameterEntries parameter;
    parameter.box[6] = QStringLiteral("DC Voltage");
    NewUnitRow unit;
    unit.areaIndex = 3;
    unit.area = QStringLiteral("Electrical");
    unit.units = QStringLiteral("MV");
    unit.multiplier = 1e6;
    ModuleLibraryEntry module;
    module.Name = QStringLiteral("Divider");
    module.Category = QStringLiteral("Electrical");

    // Both tables of a file are dumped, not just the one that lost its row. This catches a write
    // that misses its row but still changes the other table, such as an item delete that goes on
    // to clear parameters.
    const QStringList itemTables{"Instruments", "Parameters"};
    const QStringList unitTables{"Areas", "Units"};
    const QStringList moduleTables{"Modules", "Parameter List"};
    // Building this table writes nothing; the lambdas run in the loop below. They capture by
    // reference, so the entries above must stay alive and unchanged until the loop ends.
    const struct {
        const char* name;
        QString file;
        QStringList tables;
        const char* removal;  // what the other program did
        // The write; true when it said that the row is gone.
        std::function<bool()> write;
    } cases[] = {
        {"item update", instruments(), itemTables, "DELETE FROM [Instruments] WHERE [Item Index] = 1",
         [&] { return UpdateItemRow("dd-mmm-yyyy", instruments(), 1, item).noRowFound(); }},
        {"item delete", instruments(), itemTables, "DELETE FROM [Instruments] WHERE [Item Index] = 1",
         [&] { return DeleteItemRow(instruments(), 1).noRowFound(); }},
        {"parameter update", instruments(), itemTables,
         "DELETE FROM [Parameters] WHERE [Parameter Index] = 11",
         [&] {
             // The removal leaves the Instruments table alone, so the answer concerns the
             // parameter row and not its item.
             return updateParameterRow("Control Number", instruments(), fluke, 11, parameter)
                        .outcome == ParameterWrite::Outcome::NotFound;
         }},
        {"parameter delete", instruments(), itemTables,
         "DELETE FROM [Parameters] WHERE [Parameter Index] = 11",
         [&] {
             return deleteParameterRow(instruments(), 1, 11).outcome ==
                    ParameterWrite::Outcome::NotFound;
         }},
        {"area rename", units(), unitTables, "DELETE FROM [Areas] WHERE [Area Index] = 3",
         [&] {
             return renameMeasurementArea(units(), 3, QStringLiteral("Electric")).outcome ==
                    UnitsWrite::Outcome::NotFound;
         }},
        {"area delete", units(), unitTables, "DELETE FROM [Areas] WHERE [Area Index] = 3",
         [&] {
             return deleteMeasurementArea(units(), 3).outcome == UnitsWrite::Outcome::NotFound;
         }},
        {"unit update", units(), unitTables, "DELETE FROM [Units] WHERE [Units Index] = 1",
         [&] { return updateUnitRow(units(), 1, unit).outcome == UnitsWrite::Outcome::NotFound; }},
        {"unit delete", units(), unitTables, "DELETE FROM [Units] WHERE [Units Index] = 1",
         [&] { return deleteUnitRow(units(), 1).outcome == UnitsWrite::Outcome::NotFound; }},
        {"module update", library(), moduleTables, "DELETE FROM [Modules] WHERE [Module Index] = 1",
         [&] {
             bool errorFlag = false;
             // The library edits report through message boxes, so the answer must be queued before
             // the call. The outcome here is Cancelled, which alone would not say why; the title
             // of the single message does.
             ui_->answers = {MsgAnswer::Cancel};
             const LibraryEditResult r = UpdateModuleInLibrary(library(), errorFlag, module, {}, 1);
             return r.outcome == LibraryEdit::Cancelled && ui_->messageTexts().size() == 1 &&
                    ui_->messages().front().title == QStringLiteral("Module Not Found");
         }},
        {"module delete", library(), moduleTables, "DELETE FROM [Modules] WHERE [Module Index] = 1",
         [&] {
             // Two messages are expected here: the first takes the queued Yes, and the last says
             // that the module is gone.
             ui_->answers = {MsgAnswer::Yes};
             const LibraryEditResult r =
                 DeleteModuleFromLibrary(library(), true, 1, QStringLiteral("Divider"), {}, {});
             return r.outcome == LibraryEdit::Missing && ui_->messages().size() == 2 &&
                    ui_->messages().back().title == QStringLiteral("Module Not Found");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(runFixtureStatements(c.file, {QString::fromLatin1(c.removal)}));
        // Taken after the removal, so that the missing row itself does not count as a change made
        // by the write.
        const QList<QVariantList> before = dump(c.file, c.tables);
        // The module cases count their messages exactly. The one left by the update would
        // otherwise make three of the delete's two.
        ui_->prompts.clear();
        EXPECT_TRUE(c.write()) << "the write did not say that the row is gone";
        EXPECT_EQ(dump(c.file, c.tables), before);
        // Brings the removed row back for the next case. The checks above are EXPECTs, so this is
        // reached even when one of them fails.
        makeFiles();
    }
}
