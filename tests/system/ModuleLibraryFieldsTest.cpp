// What the library window takes from the current module and gives back: the
// working copy, the snapshot, the store of the entries and the change test.
#include "data/ModuleLibraryFields.h"
#include "system/SystemFixture.h"

namespace {

// Fills the analysis and the session with values that carry their own slot or row number, such as
// Area 1 or N7, so that a value read from the wrong place shows in the comparison. SetUp() assigns
// and never appends, which lets a test call it again to put these values back.
class ModuleLibraryFieldsTest : public SystemFixture {
protected:
    void SetUp() override {
        Analysis& a = analysis();
        for (int m = 0; m < 3; ++m) {
            a.system[m].ModuleOutputParameter = QStringLiteral("Area %1").arg(m);
            a.system[m].ModuleOutputUnits = QStringLiteral("V%1").arg(m);
            a.system[m].ModuleUncertaintyUnits = QStringLiteral("mV%1").arg(m);
        }
        a.system.SystemModuleTable.ModuleName[kModule] = QStringLiteral("Divider");
        // Rows count from 1 to 30. Label and name live in the module's row, while the description
        // is kept in the notes under the same module and row number.
        for (int i = 1; i <= 30; ++i) {
            a.system[kModule].row(i).ModuleParameterLabel = QStringLiteral("L%1").arg(i);
            a.system[kModule].row(i).ModuleParameterName = QStringLiteral("N%1").arg(i);
            a.notes.ModuleParameterDescription.at(kModule, i) = QStringLiteral("D%1").arg(i);
        }
        session().ModuleFilePath[kModule] = QStringLiteral("/lab/div.mdl");
        session().ModuleFileName[kModule] = QStringLiteral("div.mdl");
        session().ModuleFileFolder[kModule] = QStringLiteral("/lab");
    }
};

// A module has no input fields of its own in these structures: area, units and tolerance units of
// the input are read from the output of slot m - 1. For slot 1 that gives Area 0, V0 and mV0.
TEST_F(ModuleLibraryFieldsTest, TheInputIsTheOutputOfTheSlotBefore) {
    const ModuleFields first = LoadModuleFields(moduleSlotsOf(analysis(), session()), 1);
    EXPECT_EQ(first.InputArea, QStringLiteral("Area 0"));
    EXPECT_EQ(first.InputUnits, QStringLiteral("V0"));
    EXPECT_EQ(first.InputToleranceUnits, QStringLiteral("mV0"));
    EXPECT_EQ(first.OutputArea, QStringLiteral("Area 1"));
    const ModuleFields here = LoadModuleFields(moduleSlotsOf(analysis(), session()), kModule);
    EXPECT_EQ(here.InputArea, QStringLiteral("Area %1").arg(kModule - 1));
    EXPECT_EQ(here.FilePath, QStringLiteral("/lab/div.mdl"));
    EXPECT_EQ(here.RowLabel[30], QStringLiteral("L30"));
}

// The list counts from 0 and the grid from 1, so the twelve entries fill rows 1 to 12, and rows 13
// to 30 must keep N13 to N30 and their descriptions.
TEST_F(ModuleLibraryFieldsTest, StoreWritesTheGridRowsGivenAndLeavesTheRest) {
    ModuleFields entries = LoadModuleFields(moduleSlotsOf(analysis(), session()), kModule);
    // The folder is trimmed before it is stored, and the path is built from the trimmed folder and
    // the name: /other and new.mdl give /other/new.mdl.
    entries.FileFolder = QStringLiteral("  /other  ");
    entries.FileName = QStringLiteral("new.mdl");
    QList<LibraryParameterRow> rows;
    for (int i = 1; i <= 12; ++i)
        rows.append({QStringLiteral("name %1").arg(i), QStringLiteral("desc %1").arg(i)});
    StoreModuleFields(moduleSlotsOf(analysis(), session()), kModule, entries, rows);
    for (int i = 1; i <= 30; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(analysis().system[kModule].row(i).ModuleParameterName,
                  i <= 12 ? QStringLiteral("name %1").arg(i) : QStringLiteral("N%1").arg(i));
        EXPECT_EQ(analysis().notes.ModuleParameterDescription.at(kModule, i),
                  i <= 12 ? QStringLiteral("desc %1").arg(i) : QStringLiteral("D%1").arg(i));
    }
    EXPECT_EQ(session().ModuleFileFolder[kModule], QStringLiteral("/other"));
    EXPECT_EQ(session().ModuleFilePath[kModule], QStringLiteral("/other/new.mdl"));
    EXPECT_FALSE(session().ModuleChanged[kModule - 1]) << "the input stayed as it was";

    // Without a folder no path can be built, so the path becomes the placeholder although the file
    // name is still set. The empty list of rows leaves the grid alone.
    entries.FileFolder.clear();
    StoreModuleFields(moduleSlotsOf(analysis(), session()), kModule, entries, {});
    EXPECT_EQ(session().ModuleFilePath[kModule], QStringLiteral("(Untitled)"));
}

// Since the input belongs to the slot before, storing a new one writes into that module's output.
// That module must then be flagged as changed, or its edit would go unnoticed.
TEST_F(ModuleLibraryFieldsTest, ANewInputMarksTheModuleBeforeChanged) {
    ModuleFields entries = LoadModuleFields(moduleSlotsOf(analysis(), session()), kModule);
    entries.InputUnits = QStringLiteral("kV");
    StoreModuleFields(moduleSlotsOf(analysis(), session()), kModule, entries, {});
    EXPECT_EQ(analysis().system[kModule - 1].ModuleOutputUnits, QStringLiteral("kV"));
    EXPECT_TRUE(session().ModuleChanged[kModule - 1]);
}

TEST_F(ModuleLibraryFieldsTest, AnyDifferenceCountsAlsoOfLetterCaseOrARenamedRow) {
    // Taken once, before any change, and compared with each altered state below. The check that
    // follows shows that an untouched module reports no difference, without which the later
    // results would prove nothing.
    const ModuleFields copy = LoadModuleFields(moduleSlotsOf(analysis(), session()), kModule);
    EXPECT_FALSE(DetectModuleChanges(moduleSlotsOf(analysis(), session()), kModule, copy));
    // The changes reach each place the working copy is drawn from: the module, the slot before it,
    // the session, a grid row and the notes. Row 30 is used to show that the comparison runs to
    // the last row.
    const std::vector<std::function<void()>> changes = {
        [&] { analysis().system[kModule].ModuleOutputUnits = QStringLiteral("v2"); },
        [&] { analysis().system[kModule - 1].ModuleOutputUnits = QStringLiteral("X"); },
        [&] { session().ModuleFileFolder[kModule] = QStringLiteral("/Lab"); },
        [&] { analysis().system[kModule].row(7).ModuleParameterName = QStringLiteral("renamed"); },
        [&] {
            analysis().notes.ModuleParameterDescription.at(kModule, 30) = QStringLiteral("d30");
        },
    };
    for (std::size_t k = 0; k < changes.size(); ++k) {
        // Without this, a change from an earlier round would still be in place and could make the
        // test for differences true by itself.
        SetUp();
        changes[k]();
        EXPECT_TRUE(DetectModuleChanges(moduleSlotsOf(analysis(), session()), kModule, copy)) << k;
    }
}

TEST_F(ModuleLibraryFieldsTest, TheSnapshotPutsEverythingBack) {
    // The flag and the system name are set before the snapshot is taken, and changed afterwards,
    // so that restoring them has a visible effect.
    session().ModuleChanged[kModule] = true;
    analysis().system.SystemName = QStringLiteral("Bench");
    const ModuleSnapshot snapshot =
        TakeModuleSnapshot(moduleSlotsOf(analysis(), session()), kModule);
    ModuleFields entries = LoadModuleFields(moduleSlotsOf(analysis(), session()), kModule);
    entries.Name = QStringLiteral("Other");
    // A new input area writes to the slot before and flags that module as changed. The snapshot
    // therefore has to cover the neighbour too, which the last check confirms.
    entries.InputArea = QStringLiteral("Elsewhere");
    entries.FileName = QStringLiteral("x.mdl");
    StoreModuleFields(moduleSlotsOf(analysis(), session()), kModule, entries,
                      {{QStringLiteral("R"), QStringLiteral("r")}});
    analysis().system.SystemName = QStringLiteral("Changed");
    session().ModuleChanged[kModule] = false;

    RestoreModuleSnapshot(moduleSlotsOf(analysis(), session()), kModule, snapshot);
    // Equality of two snapshots cannot reveal a field that the snapshot fails to hold. The checks
    // after it therefore read some values straight from the analysis and the session.
    EXPECT_EQ(TakeModuleSnapshot(moduleSlotsOf(analysis(), session()), kModule), snapshot);
    EXPECT_EQ(analysis().system[kModule].row(1).ModuleParameterName, QStringLiteral("N1"));
    EXPECT_EQ(session().ModuleFileName[kModule], QStringLiteral("div.mdl"));
    EXPECT_FALSE(session().ModuleChanged[kModule - 1]);
}

}  // namespace
