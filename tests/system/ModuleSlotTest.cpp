// Emptying a module slot, deleting a parameter row and deleting a module:
// everything of a row or module goes with it, and nothing else changes.
#include "model/ModuleCorrelationTables.h"
#include "support/StateComparison.h"
#include "system/ModuleSlot.h"
#include "system/SystemFixture.h"

namespace {

// Marks modules with values that tell where they came from, runs a deletion or a reset on them,
// and checks which slot holds which marks afterwards. markModule and markRow write the marks
// straight into the analysis and session tables, and expectModule and expectFreed read them back
// by slot. SetUp must have sized the correlation arrays before a module is marked, since the marks
// include pair samples. Where a call has to leave the state alone, a copy of the state taken just
// before it is compared with the state after it.
class ModuleSlotTest : public SystemFixture {
protected:
    // Slots 1 to 10 each get room for the pair sample (1, 2, 2) that markModule writes. The
    // deletion test also calls this by hand for each of its cases; there a failed ASSERT ends only
    // SetUp, not the test.
    void SetUp() override {
        Analysis& a = analysis();
        a.system.ModulePairSampleMax = 30;
        CopyCorrelationArrays(a);
        for (int m = 1; m <= 10; ++m) {
            a.system.ModulePairSampleCount[m] = 2;
            ASSERT_TRUE(ResizeModuleCorrelationArrays(a, m, 3));
        }
    }

    // Module m marked in one field of each of its tables, row r by value m * 100 + r.
    void markModule(int m, int rows = 3) {
        // Row r carries m * 100 + r, so row 2 of module 3 is 302. With at most 30 rows marked no
        // two rows share a value, and a row found in the wrong slot or place shows its origin.
        Analysis& a = analysis();
        Session& s = session();
        a.system.SystemModuleTable.ModuleName[m] = QStringLiteral("M%1").arg(m);
        a.system.SystemModuleTable.ModuleOutputValue[m] = m;
        // Set away from 1.0, the value a reset gives and the last module must have after a
        // deletion, so the later checks can't pass on a value that was there before.
        a.system[m].ModuleCoefficient = 0.0;
        a.system.ModuleShown[m] = true;
        a.notes.ModuleNotes[m] = QStringLiteral("notes %1").arg(m);
        // Row 31 holds the module's input and is marked apart from the parameter rows 1 to 30,
        // which the loop below fills only up to `rows`.
        a.system[m].row(31).ModuleParameterName = QStringLiteral("in%1").arg(m);
        a.system[m].row(31).ModuleParameterStdUncertainty = m;
        s.ModuleFilePath[m] = QStringLiteral("/data/m%1.mdl").arg(m);
        s.ModuleChanged[m] = true;
        a.sampling[m].rows.at(10).SamplingRowLimits = m;
        a.sampling[m].signalComponents.at(0).SignalComponentPhase = m;
        a.notes.InterfaceDescription.at(m, 30) = QStringLiteral("if%1").arg(m);
        a.computation.ComputationUncertainty.at(m, 1) = m;
        a.computation.ComputationRowCount[m] = qint16(m);
        a.system.ModuleCorrelations.at(m, 1, 2) = m / 100.0;
        a.system.ModulePairSamplesX[m].at(1, 2, 2) = QStringLiteral("x%1").arg(m);
        for (int r = 1; r <= rows; ++r)
            markRow(m, r, m * 100 + r);
    }
    void markRow(int m, int r, int v) {
        Analysis& a = analysis();
        a.system[m].row(r).ModuleParameterName = QStringLiteral("p%1").arg(v);
        a.system[m].row(r).ModuleParameterLabel = QStringLiteral("p%1").arg(v);
        a.system[m].row(r).ModuleParameterNominal = v;
        a.system[m].row(r).ModuleParameterUncertaintyEntered = -1;
        a.system[m].row(r).ModuleWorksheetSamples.at(3) = v;
        a.system[m].row(r).ModuleWorksheetSampleTexts.at(1) = QStringLiteral("s%1").arg(v);
        a.system[m].row(r).ModuleWorksheetPctUnits.at(3) = QStringLiteral("ppm");
        session().ModuleTypeBFlag.at(m, r) = -1;
        session().ModuleRowText.at(m, r) = QStringLiteral("eq%1.txt").arg(v);
        a.notes.ErrorSourceNotes.at(m, r) = QStringLiteral("n%1").arg(v);
    }
    // Whether slot `slot` holds module `m` as markModule left it.
    void expectModule(int slot, int m) {
        // `slot` is the place looked at, `m` the number built into the marks. After deleting
        // module 3 of 5, slot 3 must pass with m = 4: name "M4" and 402 as the sample of row 2.
        // Row 2 stands for the parameter rows, so at least two rows must have been marked.
        const Analysis& a = analysis();
        const Session& s = session();
        SCOPED_TRACE(QStringLiteral("slot %1, module %2").arg(slot).arg(m).toStdString());
        EXPECT_EQ(a.system.SystemModuleTable.ModuleName[slot], QStringLiteral("M%1").arg(m));
        EXPECT_EQ(a.system[slot].row(31).ModuleParameterName, QStringLiteral("in%1").arg(m));
        EXPECT_EQ(a.system[slot].row(31).ModuleParameterStdUncertainty, m);
        EXPECT_EQ(s.ModuleFilePath[slot], QStringLiteral("/data/m%1.mdl").arg(m));
        EXPECT_TRUE(s.ModuleChanged[slot]);
        EXPECT_EQ(a.sampling[slot].rows.at(10).SamplingRowLimits, m);
        EXPECT_EQ(a.sampling[slot].signalComponents.at(0).SignalComponentPhase, m);
        EXPECT_EQ(a.notes.InterfaceDescription.at(slot, 30), QStringLiteral("if%1").arg(m));
        EXPECT_EQ(a.computation.ComputationUncertainty.at(slot, 1), m);
        EXPECT_EQ(a.computation.ComputationRowCount[slot], m);
        EXPECT_EQ(a.system.ModuleCorrelations.at(slot, 1, 2), m / 100.0);
        EXPECT_EQ(a.system.ModulePairSamplesX[slot].at(1, 2, 2), QStringLiteral("x%1").arg(m));
        EXPECT_EQ(a.system[slot].row(2).ModuleWorksheetSamples.at(3), m * 100 + 2);
        EXPECT_EQ(s.ModuleTypeBFlag.at(slot, 2), -1);
        EXPECT_EQ(s.ModuleRowText.at(slot, 2), QStringLiteral("eq%1.txt").arg(m * 100 + 2));
    }
    // Slot s as a deletion leaves the slot it frees.
    void expectFreed(int slot) {
        const Analysis& a = analysis();
        SCOPED_TRACE(QStringLiteral("freed slot %1").arg(slot).toStdString());
        EXPECT_EQ(a.system.SystemModuleTable.ModuleName[slot], QString());
        EXPECT_FALSE(a.system.ModuleShown[slot]);
        EXPECT_EQ(session().ModuleFilePath[slot], QStringLiteral("(Untitled)"));
        EXPECT_FALSE(session().ModuleChanged[slot]);
        EXPECT_EQ(a.system.ModuleCorrelations.at(slot, 1, 2), 0.0);
        EXPECT_EQ(a.system.ModulePairSamplesX[slot].at(1, 2, 2), QString());
        EXPECT_EQ(a.sampling[slot].rows.at(10).SamplingRowLimits, 0.0);
        EXPECT_EQ(a.notes.InterfaceDescription.at(slot, 30), QString());
        EXPECT_EQ(a.computation.ComputationRowCount[slot], 0);
        EXPECT_EQ(a.system[slot].row(2).ModuleWorksheetSamples.at(3), 0.0);
        EXPECT_EQ(a.system[slot].row(2).ModuleParameterName, QString());
        // Three decimals, where the reset test expects "#,##0.0" for a parameter row: a slot freed
        // by a deletion and a slot that was reset don't hold the same formats.
        EXPECT_EQ(a.system[slot].row(2).ModuleParameterCoefficientFormat,
                  QStringLiteral("#,##0.000"));
        EXPECT_EQ(a.system[slot].ModuleInputUncertainty, 0.0);
        EXPECT_EQ(a.system[slot].row(31).ModuleParameterName, QString());
    }
};

TEST_F(ModuleSlotTest, DeletingAModuleMovesTheLaterOnesWithEverythingTheyHold) {
    struct Case {
        int modules, deleted, count;
    };
    // The cases are the only module, the last one, one in the middle and the first. Deleting the
    // only module still leaves a count of 1, so the analysis keeps one module, then empty.
    for (const Case& c : {Case{1, 1, 1}, Case{4, 4, 3}, Case{5, 3, 4}, Case{5, 1, 4}}) {
        SCOPED_TRACE(QStringLiteral("delete %1 of %2").arg(c.deleted).arg(c.modules).toStdString());
        // The cases share one fixture object, so the tables are prepared again before each of
        // them.
        SetUp();
        for (int m = 1; m <= c.modules; ++m)
            markModule(m);
        analysis().system.ModuleCount = qint16(c.modules);
        session().CurrentModule = c.deleted;
        // Cleared so that the true expected below can only come from the deletion.
        session().AnalysisChanged = false;

        // False means the deletion ran; a refusal returns true.
        EXPECT_FALSE(DeleteSystemModule(analysis(), session(), session().CurrentModule));

        EXPECT_EQ(analysis().system.ModuleCount, c.count);
        EXPECT_TRUE(session().AnalysisChanged);
        // For 3 of 5, slots 1 and 2 keep their modules, slots 3 and 4 take modules 4 and 5, and
        // slot 5 is freed. For 1 of 1 both loops are empty and only the freed slot is checked.
        for (int slot = 1; slot < c.deleted; ++slot)
            expectModule(slot, slot);
        for (int slot = c.deleted; slot < c.modules; ++slot)
            expectModule(slot, slot + 1);
        expectFreed(c.modules);
        // The last module of the chain weighs 1 in the series system.
        EXPECT_EQ(analysis().system[c.count].ModuleCoefficient, 1.0);
    }
}

TEST_F(ModuleSlotTest, ADeletionThatCannotRunChangesNothing) {
    for (int m = 1; m <= 3; ++m)
        markModule(m);
    analysis().system.ModuleCount = 3;
    struct Case {
        int current;
        bool brokenInputRow;
    };
    // Modules 0 and 4 lie outside the count of 3, though slot 4 exists. The third case names a
    // valid module but shortens a notes table first; it stands last because the table stays short
    // afterwards.
    for (const Case& c : {Case{0, false}, Case{4, false}, Case{2, true}}) {
        session().CurrentModule = c.current;
        if (c.brokenInputRow)
            analysis().notes.ModuleParameterDescription.resizeKeep(13, 30);
        // Copied after the table is shortened, so that only changes made by the call can appear as
        // differences.
        const ProcessState before = *state_;

        EXPECT_TRUE(DeleteSystemModule(analysis(), session(), session().CurrentModule));

        EXPECT_EQ(differingAnalysisValues(analysis(), before), QStringList());
        EXPECT_EQ(differingSessionValues(session(), before), QStringList());
    }
}

TEST_F(ModuleSlotTest, DeletingARowMovesTheRowsBelowWithTheirSamplesAndCorrelations) {
    const int m = kModule;
    markModule(m, 20);
    Analysis& a = analysis();
    // Each pair tests one effect of deleting row 12: (1, 13) has one row that moves, (13, 20) has
    // two, and (3, 12) contains the deleted row itself.
    a.system.ModuleCorrelations.at(m, 1, 13) = 0.5;
    a.system.ModuleCorrelations.at(m, 13, 20) = 0.25;
    a.system.ModuleCorrelations.at(m, 3, 12) = 0.75;
    session().CurrentModuleRow = 12;

    EXPECT_FALSE(DeleteModuleParameterRow(analysis(), session(), session().CurrentModule, session().CurrentModuleRow));

    for (int r = 1; r <= 11; ++r)
        EXPECT_EQ(a.system[m].row(r).ModuleParameterName, QStringLiteral("p%1").arg(m * 100 + r));
    for (int r = 12; r <= 19; ++r) {
        // The row now at r was at r + 1 before, so row 12 must carry the mark of row 13.
        const int v = m * 100 + r + 1;
        EXPECT_EQ(a.system[m].row(r).ModuleParameterName, QStringLiteral("p%1").arg(v));
        EXPECT_EQ(a.system[m].row(r).ModuleWorksheetSamples.at(3), v);
        EXPECT_EQ(a.system[m].row(r).ModuleWorksheetSampleTexts.at(1),
                  QStringLiteral("s%1").arg(v));
        EXPECT_EQ(a.notes.ErrorSourceNotes.at(m, r), QStringLiteral("n%1").arg(v));
        EXPECT_EQ(session().ModuleRowText.at(m, r), QStringLiteral("eq%1.txt").arg(v));
    }
    EXPECT_EQ(a.system.ModuleCorrelations.at(m, 1, 12), 0.5);
    EXPECT_EQ(a.system.ModuleCorrelations.at(m, 12, 19), 0.25);
    EXPECT_EQ(a.system.ModuleCorrelations.at(m, 3, 12), 0.0) << "the deleted row's pair is gone";
    // Row 20 was the last one marked and takes over the unmarked row 21; row 30 has no parameter
    // row below to take over.
    for (int r : {20, 30}) {
        EXPECT_EQ(a.system[m].row(r).ModuleParameterName, QString());
        EXPECT_EQ(a.system[m].row(r).ModuleWorksheetSamples.at(3), 0.0);
        EXPECT_EQ(a.system[m].row(r).ModuleParameterUncertaintyEntered, 0);
    }
    // Row 30, the one freed, takes the values of a cleared row.
    EXPECT_EQ(a.system[m].row(30).ModuleParameterCoefficientFormat, QStringLiteral("#,##0.000"));
    EXPECT_EQ(a.system[m].row(30).ModuleWorksheetUnitFactor, 1.0);
}

TEST_F(ModuleSlotTest, DeletingRowThirtyMovesNothing) {
    const int m = kModule;
    markModule(m, 30);
    // A pair with the deleted row, which must go although no row moves.
    analysis().system.ModuleCorrelations.at(m, 29, 30) = 0.5;
    session().CurrentModuleRow = 30;

    EXPECT_FALSE(DeleteModuleParameterRow(analysis(), session(), session().CurrentModule, session().CurrentModuleRow));

    EXPECT_EQ(analysis().system[m].row(29).ModuleParameterName,
              QStringLiteral("p%1").arg(m * 100 + 29));
    // Empty also means that row 31, marked with the input's name, wasn't pulled up into row 30.
    EXPECT_EQ(analysis().system[m].row(30).ModuleParameterName, QString());
    EXPECT_EQ(analysis().system.ModuleCorrelations.at(m, 29, 30), 0.0);
}

TEST_F(ModuleSlotTest, ARowOutsideTheModuleIsRefused) {
    markModule(kModule);
    // The rows just outside 1 to 30. Row 31 exists in the tables, but as the module input it can't
    // be deleted as a parameter row.
    for (int row : {0, 31}) {
        session().CurrentModuleRow = qint16(row);
        const ProcessState before = *state_;
        EXPECT_TRUE(DeleteModuleParameterRow(analysis(), session(), session().CurrentModule, session().CurrentModuleRow));
        EXPECT_EQ(differingAnalysisValues(analysis(), before), QStringList());
    }
}

TEST_F(ModuleSlotTest, AResetEmptiesItsOwnSlotOnly) {
    for (int m = 1; m <= 3; ++m)
        markModule(m);
    Analysis& a = analysis();
    // A value other than 0, so that its survival below shows the reset left it alone.
    a.system[2].ModuleInputUncertainty = 0.5;
    const ProcessState before = *state_;

    ResetSystemModule(analysis(), session(), 2);

    EXPECT_EQ(a.system.SystemModuleTable.ModuleName[2], QString());
    EXPECT_EQ(a.system[2].ModuleCoefficient, 1.0);
    EXPECT_EQ(a.system[2].ModuleFactor, 1.0);
    EXPECT_EQ(a.system[2].row(1).ModuleParameterCoefficientFormat, QStringLiteral("#,##0.0"));
    EXPECT_EQ(a.system[2].row(1).ModuleParameterNominalFormat, QStringLiteral("#,##0"));
    // The input row gets three decimals, while parameter row 1 gets none, so a reset can't treat
    // all 31 rows alike.
    EXPECT_EQ(a.system[2].row(31).ModuleParameterNominalFormat, QStringLiteral("#,##0.000"));
    EXPECT_EQ(a.system[2].row(1).ModuleWorksheetConfidence, 95.0);
    // markRow had put "ppm" here for rows 1 to 3.
    EXPECT_EQ(a.system[2].row(1).ModuleWorksheetPctUnits.at(3), QStringLiteral("pct"));
    EXPECT_EQ(session().ModuleDofCalcMethod.at(2, 1), 1);
    EXPECT_EQ(a.system.ModuleCorrelations.at(2, 1, 2), 0.0);
    EXPECT_EQ(a.system.ModulePairSamplesX[2].at(1, 2, 2), QString());
    EXPECT_EQ(a.system[2].row(2).ModuleWorksheetSamples.at(3), 0.0);
    EXPECT_EQ(a.computation.ComputationRowCount[2], 0);
    EXPECT_EQ(a.sampling[2].SensorOptionFlag, -1);
    EXPECT_EQ(session().ModuleTitle[2], QStringLiteral("(Untitled)"));
    EXPECT_FALSE(session().ModuleChanged[2]);
    // Left to the caller: the path and the module input.
    EXPECT_EQ(session().ModuleFilePath[2], QStringLiteral("/data/m2.mdl"));
    EXPECT_EQ(a.system[2].ModuleInputUncertainty, 0.5);
    // The sample tables keep their size, and the other slots their samples.
    EXPECT_EQ(a.system.ModuleWorksheetSampleCapacity, before.system.ModuleWorksheetSampleCapacity);
    // The neighbours on both sides are checked, so a reset reaching one slot too far either way
    // would fail.
    expectModule(1, 1);
    expectModule(3, 3);
}

}  // namespace
