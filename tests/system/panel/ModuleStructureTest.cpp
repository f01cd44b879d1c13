// Inserting and deleting parameter rows and modules: the rows and modules
// move with everything attached to them, the places opened take their
// defaults, and a refused edit leaves every table as it was.
#include "system/panel/ModuleStructure.h"

#include <tuple>

#include "model/ModuleCorrelationTables.h"
#include "support/ScriptedUiServices.h"
#include "support/StateComparison.h"
#include "system/SystemFixture.h"
#include "system/panel/ModuleEquationFiles.h"
#include "system/panel/ModulePanelSnapshot.h"

namespace {

// Rows and modules are marked with values made from their own number, an edit runs, and the marks
// are then looked for where the edit should have put them. A refused edit is checked against a
// copy of the whole state taken just before the call. Row edits answer with a bool and leave their
// message in the recorded prompts, while InsertModule, DeleteModule and AddModule return the
// refusal as an optional that is empty on success.
class ModuleStructureTest : public SystemFixture {
protected:
    // Gives modules 1 to 10 room for sample pairs, so a module can be moved into any of the ten
    // slots with its pair data. It is also called again by fresh(), so it must work on an analysis
    // that has just been reset as well as on a new one.
    void SetUp() override {
        Analysis& a = analysis();
        a.system.ModulePairSampleMax = 30;
        CopyCorrelationArrays(a);
        for (int m = 1; m <= 10; ++m) {
            a.system.ModulePairSampleCount[m] = 2;
            ASSERT_TRUE(ResizeModuleCorrelationArrays(a, m, 3));
        }
    }

    // A new analysis again, for the next case of a table.
    void fresh() {
        // SetUp has to come after the reset, because it sizes the pair arrays of the analysis the
        // next case will use. The recorded prompts are not touched here, so a case that counts
        // prompts clears them itself.
        ResetAnalysis(analysis(), session(), *state_);
        session().CurrentModule = kModule;
        SetUp();
    }

    // Row r of module m marked in a field of each of its tables by v.
    void markRow(int m, int r, int v) {
        // Puts v into fields of both the analysis and the session, because a row's data is spread
        // over the two and an edit has to move them in step. The row count stays as it is;
        // fillRows sets it.
        Analysis& a = analysis();
        Session& s = session();
        a.system[m].row(r).ModuleParameterName = QStringLiteral("p%1").arg(v);
        a.system[m].row(r).ModuleParameterLabel = QStringLiteral("p%1").arg(v);
        a.system[m].row(r).ModuleParameterNominal = v;
        // This format, and the ppm unit below, differ from what an opened row should show, so a
        // place that kept its old contents is told apart from one that was reset.
        a.system[m].row(r).ModuleParameterNominalFormat = QStringLiteral("0.0");
        a.system[m].row(r).ModuleParameterUncertaintyEntered = -1;
        a.system[m].row(r).ModuleWorksheetSamples.at(3) = v;
        a.system[m].row(r).ModuleWorksheetSampleTexts.at(1) = QStringLiteral("s%1").arg(v);
        a.system[m].row(r).ModuleWorksheetPctUnits.at(3) = QStringLiteral("ppm");
        a.system[m].row(r).ModuleScratchpadFile = QStringLiteral("pad%1.usr").arg(v);
        s.ModuleDofCalcCountTotal.at(m, r) = v;
        s.ModuleRowText.at(m, r) = QStringLiteral("eq%1.txt").arg(v);
    }
    // Looks for mark v in row r, wherever that row was first marked. A row that moved in the
    // analysis but not in the session, or the reverse, fails here on some of the fields.
    void expectRow(int m, int r, int v) {
        const Analysis& a = analysis();
        const Session& s = session();
        SCOPED_TRACE(
            QStringLiteral("module %1 row %2 holds %3").arg(m).arg(r).arg(v).toStdString());
        EXPECT_EQ(a.system[m].row(r).ModuleParameterName, QStringLiteral("p%1").arg(v));
        EXPECT_EQ(a.system[m].row(r).ModuleParameterNominal, v);
        EXPECT_EQ(a.system[m].row(r).ModuleParameterUncertaintyEntered, -1);
        EXPECT_EQ(a.system[m].row(r).ModuleWorksheetSamples.at(3), v);
        EXPECT_EQ(a.system[m].row(r).ModuleWorksheetSampleTexts.at(1),
                  QStringLiteral("s%1").arg(v));
        EXPECT_EQ(a.system[m].row(r).ModuleScratchpadFile, QStringLiteral("pad%1.usr").arg(v));
        EXPECT_EQ(s.ModuleDofCalcCountTotal.at(m, r), v);
        EXPECT_EQ(s.ModuleRowText.at(m, r), QStringLiteral("eq%1.txt").arg(v));
    }
    void fillRows(int m, int n) {
        // The mark is the module number times 100 plus the row, so row 28 of module 2 holds 228
        // and is named p228. With at most 30 rows a module, no two rows share a mark.
        for (int r = 1; r <= n; ++r)
            markRow(m, r, m * 100 + r);
        // The count is set to n, but rows after n keep whatever they held.
        analysis().system[m].ModuleRowCount = qint16(n);
    }
    void markModule(int m) {
        // Marks one value in each of the places a module's data lives: the system table, its input
        // in row 31, its correlations, its sampling rows, the library lists and the session's file
        // paths. It ends with two marked parameter rows, which also sets the module's row count to
        // 2.
        Analysis& a = analysis();
        a.system.SystemModuleTable.ModuleName[m] = QStringLiteral("M%1").arg(m);
        a.system.ModuleShown[m] = true;
        a.system[m].row(31).ModuleParameterName = QStringLiteral("in%1").arg(m);
        a.system[m].row(31).ModuleParameterNominal = m;
        a.system.ModuleCorrelations.at(m, 1, 2) = m / 100.0;
        a.sampling[m].rows.at(10).SamplingRowLimits = m;
        // The list is filled up to 14 entries first, since assigning to an index past the end of a
        // list is not allowed. Later calls find it long enough and add nothing.
        while (a.system.ModuleLibraryData[3].size() <= 13)
            a.system.ModuleLibraryData[3].append(QString());
        a.system.ModuleLibraryData[3][m] = QStringLiteral("lib%1").arg(m);
        session().ModuleTitle[m] = QStringLiteral("/eq/m%1.rtf").arg(m);
        session().ModuleFilePath[m] = QStringLiteral("/data/m%1.mdl").arg(m);
        fillRows(m, 2);
    }
    // Slot is where the module should be now, and m is the number it was marked with. After an
    // insertion before it, module 3 is looked for as slot 4 holding M3, in3 and row mark 302.
    void expectModule(int slot, int m) {
        const Analysis& a = analysis();
        SCOPED_TRACE(QStringLiteral("slot %1 holds module %2").arg(slot).arg(m).toStdString());
        EXPECT_EQ(a.system.SystemModuleTable.ModuleName[slot], QStringLiteral("M%1").arg(m));
        EXPECT_EQ(a.system[slot].row(31).ModuleParameterName, QStringLiteral("in%1").arg(m));
        // An exact comparison is fine here, because markModule stored the result of this same
        // division and a move does not recalculate it.
        EXPECT_EQ(a.system.ModuleCorrelations.at(slot, 1, 2), m / 100.0);
        EXPECT_EQ(a.sampling[slot].rows.at(10).SamplingRowLimits, m);
        EXPECT_EQ(a.system.ModuleLibraryData[3][slot], QStringLiteral("lib%1").arg(m));
        EXPECT_EQ(session().ModuleTitle[slot], QStringLiteral("/eq/m%1.rtf").arg(m));
        EXPECT_EQ(session().ModuleFilePath[slot], QStringLiteral("/data/m%1.mdl").arg(m));
        expectRow(slot, 2, m * 100 + 2);
    }
    // Every value as it was.
    void expectUnchanged(const ProcessState& before) {
        // The two comparisons list the values that differ, so an empty list from both means that
        // the refused edit wrote nothing to the analysis or to the session.
        EXPECT_EQ(differingAnalysisValues(analysis(), before), QStringList());
        EXPECT_EQ(differingSessionValues(session(), before), QStringList());
    }
    // Stands in for the user interface during a test and records the prompts raised, so that a
    // refusal can be read back as text.
    ScopedScriptedUi ui_;
};

TEST_F(ModuleStructureTest, ABlockOfRowsOpensWithDefaultsAndTheRowsBelowMoveWithTheirData) {
    // 27 rows and a block of 3 fill the module exactly: row 27 lands in row 30 and nothing is
    // pushed out.
    fillRows(kModule, 27);
    // Row 31 lies directly after the last parameter row, so a shift that ran one row too far would
    // overwrite these values.
    analysis().system[kModule].row(31).ModuleParameterName = QStringLiteral("x");
    analysis().system[kModule].row(31).ModuleParameterNominal = 4.5;
    // Cleared first, so that finding it set afterwards shows that the insertion set it.
    session().AnalysisChanged = false;
    session().CurrentModule = kModule;

    ASSERT_TRUE(InsertModuleParameterRows(analysis(), session(), session().CurrentModule, 5, 3));

    const Analysis& a = analysis();
    const Session& s = session();
    for (int r = 1; r <= 4; ++r)
        expectRow(kModule, r, kModule * 100 + r);
    // Row 8 should now hold the mark of row 5, which is 205, and row 30 that of row 27, which is
    // 227.
    for (int r = 8; r <= 30; ++r)
        expectRow(kModule, r, kModule * 100 + r - 3);
    // These three rows held marks 205 to 207 before the insertion, so the defaults below must have
    // been written over old data and not just found in unused rows.
    for (int r = 5; r <= 7; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(a.system[kModule].row(r).ModuleParameterName, QString());
        EXPECT_EQ(a.system[kModule].row(r).ModuleParameterNominal, 0.0);
        for (const QString& f :
             {QString(a.system[kModule].row(r).ModuleParameterLimitsFormat),
              QString(a.system[kModule].row(r).ModuleParameterCoefficientFormat),
              QString(a.system[kModule].row(r).ModuleParameterStdUncertaintyFormat),
              QString(a.system[kModule].row(r).ModuleParameterNominalFormat)})
            EXPECT_EQ(f, QStringLiteral("#,##0.000"));
        EXPECT_EQ(a.system[kModule].row(r).ModuleParameterConfidenceFormat,
                  QStringLiteral("##0.00"));
        EXPECT_EQ(a.system[kModule].row(r).ModuleWorksheetUnitFactor, 1.0);
        EXPECT_EQ(a.system[kModule].row(r).ModuleWorksheetPctUnits.at(3), QStringLiteral("pct"));
        // A row inserted into a module gets confidence 0, while the rows of a newly inserted
        // module get 95.
        EXPECT_EQ(a.system[kModule].row(r).ModuleWorksheetConfidence, 0.0);
        EXPECT_EQ(a.system[kModule].row(r).ModuleWorksheetSamples.at(3), 0.0);
        EXPECT_EQ(a.system[kModule].row(r).ModuleScratchpadFile, QString());
        EXPECT_EQ(s.ModuleRowText.at(kModule, r), QString());
        EXPECT_EQ(s.ModuleWorksheetErrorLimitFormat.at(kModule, r), QStringLiteral("#,##0"));
        // An inserted row counts 1 where a cleared one counts 0.
        EXPECT_EQ(s.ModuleDofCalcMethod.at(kModule, r), 1);
        EXPECT_EQ(s.ModuleDofCalcCountTotal.at(kModule, r), 1);
        EXPECT_EQ(s.ModuleDofCalcCountWithin.at(kModule, r), 1);
    }
    // The module input is no parameter row.
    EXPECT_EQ(a.system[kModule].row(31).ModuleParameterName, QStringLiteral("x"));
    EXPECT_EQ(a.system[kModule].ModuleRowCount, 30);
    EXPECT_TRUE(s.AnalysisChanged);
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(ModuleStructureTest, CorrelationsMoveWithTheirRows) {
    // The pair is always set between rows 3 and 7. A case gives the row inserted at and the pair
    // of rows the values should then belong to.
    struct Case {
        int at, i, j;
    };
    // Inserting at 5 moves just the second row of the pair, giving 3 and 8. Inserting at 2 moves
    // both, giving 4 and 8, and inserting at 8 is past both and moves neither.
    for (const Case& c : {Case{5, 3, 8}, Case{2, 4, 8}, Case{8, 3, 7}}) {
        SCOPED_TRACE(c.at);
        // Each case needs a new analysis, or values left by the case before could satisfy its
        // checks.
        fresh();
        fillRows(kModule, 10);
        Analysis& a = analysis();
        a.system.ModuleCorrelations.at(kModule, 3, 7) = 0.5;
        a.system.ModulePairSamplesX[kModule].at(3, 7, 2) = QStringLiteral("x");
        ASSERT_TRUE(InsertModuleParameterRows(a, session(), kModule, c.at, 1));
        EXPECT_EQ(a.system.ModuleCorrelations.at(kModule, c.i, c.j), 0.5);
        EXPECT_EQ(a.system.ModulePairSamplesX[kModule].at(c.i, c.j, 2), QStringLiteral("x"));
        // Where the pair moved, its old place now belongs to other rows that have no correlation.
        // After an insertion at 5, for example, rows 3 and 7 are the former rows 3 and 6. The case
        // at 8 is left out because its pair stays in place.
        if (c.i != 3 || c.j != 7) {
            EXPECT_EQ(a.system.ModuleCorrelations.at(kModule, 3, 7), 0.0);
        }
        // Deleting the row again brings the pair back.
        ASSERT_TRUE(DeleteModuleParameterRows(a, session(), kModule, c.at, 1));
        EXPECT_EQ(a.system.ModuleCorrelations.at(kModule, 3, 7), 0.5);
    }
}

TEST_F(ModuleStructureTest, ARowPushedOutOfTheModuleIsNeverLost) {
    fillRows(kModule, 30);
    // Copied after the rows are filled, so the comparison covers the insertion alone.
    const ProcessState before = *state_;
    EXPECT_FALSE(InsertModuleParameterRows(analysis(), session(), session().CurrentModule, 1, 1));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    // The message has to name the parameter that would be lost, here the one in row 30, and the
    // row it stands in.
    EXPECT_TRUE(ui_->prompts[0].text.contains(QStringLiteral("\"p230\"")))
        << ui_->prompts[0].text.toStdString();
    EXPECT_TRUE(ui_->prompts[0].text.contains(QStringLiteral("Row 30")));
    expectUnchanged(before);

    // A block pushes out the rows at its end: row 28 holds one.
    fresh();
    fillRows(kModule, 28);
    const ProcessState block = *state_;
    ui_->prompts.clear();
    // Three rows at 10 would send row 28 to 31. Rows 29 and 30 are free, so p228 is the single
    // parameter in the way and the one the message names.
    EXPECT_FALSE(InsertModuleParameterRows(analysis(), session(), session().CurrentModule, 10, 3));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_TRUE(ui_->prompts[0].text.contains(QStringLiteral("\"p228\"")));
    expectUnchanged(block);
    // Two rows fit where three did not: row 28 moves to 30, the last place. This also shows that
    // the refusal before it left the module usable.
    ASSERT_TRUE(InsertModuleParameterRows(analysis(), session(), session().CurrentModule, 10, 2));
    expectRow(kModule, 30, kModule * 100 + 28);

    // A free row 30 takes an insertion, and loses what it held unnamed.
    fresh();
    fillRows(kModule, 29);
    // The row gets a value but no name. It still counts as free, so the name decides whether a row
    // is protected from being pushed out.
    analysis().system[kModule].row(30).ModuleParameterNominal = 7.0;
    ASSERT_TRUE(InsertModuleParameterRows(analysis(), session(), session().CurrentModule, 30, 1));
    EXPECT_EQ(analysis().system[kModule].row(30).ModuleParameterNominal, 0.0);
    // A count of 1 is the mark of an inserted row, so row 30 was opened anew and not merely
    // cleared.
    EXPECT_EQ(session().ModuleDofCalcCountTotal.at(kModule, 30), 1);
    expectRow(kModule, 29, kModule * 100 + 29);

    // Rows and modules outside the tables.
    for (auto [m, first, count] :
         {std::tuple{kModule, 0, 1}, std::tuple{kModule, 31, 1}, std::tuple{kModule, 1, 0},
          std::tuple{11, 1, 1}, std::tuple{0, 1, 1}}) {
        // Set before the copy is taken, so that this change is not itself reported as a
        // difference.
        session().CurrentModule = qint16(m);
        const ProcessState outside = *state_;
        ui_->prompts.clear();
        EXPECT_FALSE(InsertModuleParameterRows(analysis(), session(), session().CurrentModule, first, count));
        EXPECT_EQ(ui_->prompts.size(), 1u);
        expectUnchanged(outside);
        EXPECT_FALSE(DeleteModuleParameterRows(analysis(), session(), session().CurrentModule, first, count));
        expectUnchanged(outside);
    }
}

TEST_F(ModuleStructureTest, DeletingARowMovesTheLaterOnesUpAndEmptiesRowThirty) {
    fillRows(kModule, 20);
    analysis().system[kModule].row(31).ModuleParameterName = QStringLiteral("x");
    // Row 30 is far beyond the 20 rows in use. The count put here shows that the shift covers the
    // whole table and does not stop at the row count.
    session().ModuleDofCalcCountTotal.at(kModule, 30) = 9;
    session().AnalysisChanged = false;
    ASSERT_TRUE(DeleteModuleParameterRows(analysis(), session(), session().CurrentModule, 12, 1));
    for (int r = 1; r <= 11; ++r)
        expectRow(kModule, r, kModule * 100 + r);
    // Row 12 should hold the mark of row 13, which is 213, and row 19 that of row 20, which is
    // 220.
    for (int r = 12; r <= 19; ++r)
        expectRow(kModule, r, kModule * 100 + r + 1);
    EXPECT_EQ(analysis().system[kModule].row(20).ModuleParameterName, QString());
    // The 9 moved up from row 30. The place it left counts 0, as a cleared row does, and not the 1
    // of an inserted one.
    EXPECT_EQ(session().ModuleDofCalcCountTotal.at(kModule, 29), 9);
    EXPECT_EQ(session().ModuleDofCalcCountTotal.at(kModule, 30), 0);
    EXPECT_EQ(session().ModuleDofCalcCountWithin.at(kModule, 30), 0);
    EXPECT_EQ(analysis().system[kModule].row(31).ModuleParameterName, QStringLiteral("x"));
    EXPECT_EQ(analysis().system[kModule].ModuleRowCount, 19);
    EXPECT_TRUE(session().AnalysisChanged);

    // Nothing at or after the rows: told, and nothing moves.
    const ProcessState before = *state_;
    ui_->prompts.clear();
    // 19 rows are left, so row 25 and those after it have no names. The count of 9 now in row 29
    // does not make that row a parameter.
    EXPECT_FALSE(DeleteModuleParameterRows(analysis(), session(), session().CurrentModule, 25, 1));
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, QStringLiteral("Row 25 holds no parameter to delete."));
    expectUnchanged(before);

    // A block: the questions name what goes.
    EXPECT_EQ(ParameterDeletionQuestion(analysis(), kModule, 3, 1),
              QStringLiteral("Are you sure you want to delete the parameter p203?"));
    // Rows 18 and 19 hold parameters and rows 20 to 22 are empty, so a block may reach past the
    // last parameter. The next block, from row 21, holds none, and there is no question to ask.
    EXPECT_EQ(ParameterDeletionQuestion(analysis(), kModule, 18, 5),
              QStringLiteral("Are you sure you want to delete the selected parameters?"));
    EXPECT_EQ(ParameterDeletionQuestion(analysis(), kModule, 21, 3), std::nullopt);
    // Deleting rows 2 to 4 brings the former row 5, marked 205, up to row 2.
    ASSERT_TRUE(DeleteModuleParameterRows(analysis(), session(), session().CurrentModule, 2, 3));
    expectRow(kModule, 2, kModule * 100 + 5);
}

TEST_F(ModuleStructureTest, AnInsertedModuleIsEmptyAndTheLaterOnesMoveUp) {
    for (int m = 1; m <= 9; ++m)
        markModule(m);
    // Nine modules leave room for exactly one more, so the same insertion can be tried again below
    // and be refused.
    analysis().system.ModuleCount = 9;
    session().CurrentModule = 3;
    session().AnalysisChanged = false;
    ModulePanelFiles files;
    // The panel starts out tied to module 3's equation file. That module moves to slot 4, and a
    // tie left standing would connect the new module to another one's file.
    files.moduleEquation.path = QStringLiteral("/eq/m3.rtf");

    ASSERT_EQ(InsertModule(analysis(), session(), session().CurrentModule, files), std::nullopt);

    const Analysis& a = analysis();
    EXPECT_EQ(a.system.ModuleCount, 10);
    EXPECT_EQ(session().CurrentModule, 3);
    EXPECT_TRUE(session().AnalysisChanged);
    expectModule(1, 1);
    expectModule(2, 2);
    // Module 3 is looked for in slot 4, and so on up to module 9 in slot 10.
    for (int m = 3; m <= 9; ++m)
        expectModule(m + 1, m);
    EXPECT_EQ(a.system.SystemModuleTable.ModuleName[3], QString());
    EXPECT_EQ(a.system[3].row(31).ModuleParameterName, QString());
    EXPECT_EQ(a.system[3].row(31).ModuleParameterNominal, 0.0);
    // The input row gets three decimals, while the 30 parameter rows checked below get four.
    EXPECT_EQ(a.system[3].row(31).ModuleParameterNominalFormat, QStringLiteral("#,##0.000"));
    EXPECT_EQ(a.system[3].ModuleCoefficient, 1.0);
    EXPECT_EQ(a.system[3].ModuleOutputUncertaintyFormat, QString());
    EXPECT_EQ(session().ModuleTitle[3], QString());
    EXPECT_EQ(a.system.ModuleCorrelations.at(3, 1, 2), 0.0);
    // Rows 1 and 2 held marks of the old module 3 and must have been emptied. Row 30 shows that
    // the defaults reach the last parameter row.
    for (int r : {1, 2, 30}) {
        SCOPED_TRACE(r);
        for (const QString& f : {QString(a.system[3].row(r).ModuleParameterLimitsFormat),
                                 QString(a.system[3].row(r).ModuleParameterCoefficientFormat),
                                 QString(a.system[3].row(r).ModuleParameterStdUncertaintyFormat),
                                 QString(a.system[3].row(r).ModuleParameterNominalFormat)})
            EXPECT_EQ(f, QStringLiteral("#,##0.0000"));
        EXPECT_EQ(a.system[3].row(r).ModuleWorksheetConfidence, 95.0);
        EXPECT_EQ(a.system[3].row(r).ModuleWorksheetSampleConfidence, 95.0);
        EXPECT_EQ(a.system[3].row(r).ModuleParameterName, QString());
    }
    // The new module is tied to no file.
    EXPECT_EQ(files.moduleEquation.path, QString());

    // Ten modules: refused, nothing moves.
    const ProcessState before = *state_;
    const auto refusal = InsertModule(analysis(), session(), session().CurrentModule, files);
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text,
              QStringLiteral("System already has maximum number of allowable modules."));
    expectUnchanged(before);
}

TEST_F(ModuleStructureTest, TheFirstModuleKeepsTheSystemInputWhenOneIsInsertedBeforeIt) {
    markModule(1);
    markModule(2);
    analysis().system.ModuleCount = 2;
    // These replace the input values from markModule, giving a value and a format that a new
    // module would not have by default.
    analysis().system[1].row(31).ModuleParameterNominal = 12.5;
    analysis().system[1].row(31).ModuleParameterNominalFormat = QStringLiteral("0.00");
    session().CurrentModule = 1;
    ModulePanelFiles files;
    ASSERT_EQ(InsertModule(analysis(), session(), session().CurrentModule, files), std::nullopt);
    // The value and format of the input stay in slot 1, because they belong to the start of the
    // chain and not to the module that stood there. The name does not stay: in1 goes to slot 2
    // with its module.
    EXPECT_EQ(analysis().system[1].row(31).ModuleParameterNominal, 12.5);
    EXPECT_EQ(analysis().system[1].row(31).ModuleParameterNominalFormat, QStringLiteral("0.00"));
    EXPECT_EQ(analysis().system[1].row(31).ModuleParameterName, QString());
    expectModule(2, 1);
    expectModule(3, 2);
}

TEST_F(ModuleStructureTest, DeletingAModuleMakesTheOneBeforeCurrentWithItsOwnFile) {
    // A case gives the modules in the chain, the one deleted, the module expected to be shown
    // next, the count expected afterwards, and which marked modules should be left in slots 1
    // onwards.
    struct Case {
        int modules, deleted, current, count;
        std::vector<int> left;
    };
    // Deleting module 1 keeps slot 1 current, since none comes before it. Deleting the only module
    // leaves a count of 1: the module is emptied and the chain never drops to none.
    for (const Case& c : {Case{3, 1, 1, 2, {2, 3}}, Case{3, 2, 1, 2, {1, 3}},
                          Case{3, 3, 2, 2, {1, 2}}, Case{1, 1, 1, 1, {}}}) {
        SCOPED_TRACE(QStringLiteral("delete %1 of %2").arg(c.deleted).arg(c.modules).toStdString());
        fresh();
        // Three modules are marked even where the chain has one, so the last case has old data
        // lying beyond its end.
        for (int m = 1; m <= 3; ++m)
            markModule(m);
        analysis().system.ModuleCount = qint16(c.modules);
        session().CurrentModule = qint16(c.deleted);
        ModulePanelFiles files;
        files.moduleEquation.path = QStringLiteral("/eq/deleted.rtf");
        files.coefficientEquation.path = QStringLiteral("/eq/row.rtf");
        int shown = 0;
        ASSERT_EQ(DeleteModule(analysis(), session(), c.deleted, files, shown), std::nullopt);
        EXPECT_EQ(analysis().system.ModuleCount, c.count);
        EXPECT_EQ(shown, c.current);
        for (std::size_t i = 0; i < c.left.size(); ++i)
            expectModule(int(i) + 1, c.left[i]);
        // The last slot of the old chain must be empty. In the case of a single module this is
        // slot 1, where finding M2 would mean that old data from beyond the chain had been moved
        // in.
        EXPECT_EQ(analysis().system.SystemModuleTable.ModuleName[c.modules], QString());
        // The tie follows the module now shown. After deleting module 1 of 3, slot 1 has the title
        // of module 2, and the path must agree with that.
        EXPECT_EQ(files.moduleEquation.path,
                  EquationTiePath(session().ModuleTitle[std::size_t(c.current)]));
        // A coefficient file belongs to a row of the panel, so its tie is dropped whichever module
        // is shown next.
        EXPECT_EQ(files.coefficientEquation.path, QString());
    }
}

TEST_F(ModuleStructureTest, AnAddedModuleStartsEmptyAndTheChainHoldsTenAtMost) {
    markModule(1);
    markModule(2);
    markModule(3);  // stale: beyond the chain
    analysis().system.ModuleCount = 2;
    // The new module takes slot 3, which still holds the marks of module 3. Adding therefore has
    // to clear the slot and not just raise the count.
    ASSERT_EQ(AddModule(analysis(), session()), std::nullopt);
    EXPECT_EQ(analysis().system.ModuleCount, 3);
    EXPECT_EQ(analysis().system.SystemModuleTable.ModuleName[3], QString());
    EXPECT_EQ(analysis().system[3].row(2).ModuleParameterName, QString());
    EXPECT_EQ(analysis().system.ModuleCorrelations.at(3, 1, 2), 0.0);
    EXPECT_EQ(session().ModuleTitle[3], QString());
    EXPECT_EQ(session().ModuleFilePath[3], QStringLiteral("(Untitled)"));
    expectModule(2, 2);

    // Raising the count is enough to be refused; the slots themselves need not be filled.
    analysis().system.ModuleCount = 10;
    const ProcessState before = *state_;
    const auto refusal = AddModule(analysis(), session());
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->text, QStringLiteral("The maximum number of modules allowed is 10."));
    expectUnchanged(before);
}

TEST_F(ModuleStructureTest, ASeriesSystemWeighsOnlyItsLastModule) {
    Analysis& a = analysis();
    a.system.ModuleCount = 4;
    a.system.ModuleEditAllowed = 0;
    // Five modules get the same weight although the chain has four, so the checks can tell the
    // last module and the one beyond the chain from those before them.
    for (int m = 1; m <= 5; ++m)
        a.system[m].ModuleCoefficient = 2.0;
    ApplySeriesSystemWeights(a);
    EXPECT_EQ(a.system[1].ModuleCoefficient, 2.0) << "the option is off";
    a.system.ModuleEditAllowed = 1;
    // With four modules, 1 to 3 get weight 0 and a matching format. Module 4 keeps the weight it
    // had, as nothing sets it to 1, and module 5 is not touched.
    ApplySeriesSystemWeights(a);
    for (int m = 1; m <= 3; ++m) {
        EXPECT_EQ(a.system[m].ModuleCoefficient, 0.0);
        EXPECT_EQ(a.system[m].ModuleCoefficientFormat, QStringLiteral("##0.0"));
    }
    EXPECT_EQ(a.system[4].ModuleCoefficient, 2.0);
    EXPECT_EQ(a.system[5].ModuleCoefficient, 2.0);
}

TEST_F(ModuleStructureTest, TheEquationFilesOfAModuleAndItsRows) {
    using C = EquationFileCommand;
    // With 0 parameters and -1 for no selection both refusals could apply. The missing parameters
    // are reported first, since there is nothing to select.
    EXPECT_EQ(CoefficientFileRefusal(C::Open, 0, -1)->text,
              QStringLiteral("There are no parameters to open.  To add parameters, enter them in "
                             "the Module Parameters Table."));
    EXPECT_EQ(CoefficientFileRefusal(C::Open, 0, -1)->title, QStringLiteral("Enter Parameter"));
    // The first 32 characters end with the verb, which is the part that changes with the command.
    EXPECT_EQ(CoefficientFileRefusal(C::Clear, 0, -1)->text.left(32),
              QStringLiteral("There are no parameters to clear"));
    EXPECT_EQ(CoefficientFileRefusal(C::SaveAs, 3, -1)->text,
              QStringLiteral("You need to select the parameter whose coefficient file you want "
                             "to save."));
    EXPECT_EQ(CoefficientFileRefusal(C::SaveAs, 3, -1)->title, QStringLiteral("Select Parameter"));
    EXPECT_EQ(CoefficientFileRefusal(C::Save, 3, 2), std::nullopt);
    EXPECT_EQ(ModuleEquationFileTexts(true, QStringLiteral("R1")).openTitle,
              QStringLiteral("Open Coefficient Equation File for R1"));

    EquationFileTie tie;
    tie.path = QStringLiteral("/eq/a.txt");
    // Row 0 stands for the module itself, so the path goes to the module's title. Saving keeps the
    // path but not the text passed with it.
    KeepEquationFileResult(equationFilePartsOf(analysis(), session()), 4, 0,
                           EquationFileResult::Saved, tie, "y");
    EXPECT_EQ(session().ModuleTitle[4], tie.path);
    EXPECT_EQ(analysis().system[4].ModuleEquationRtf, QString()) << "a save stores no equation";
    // A row number from 1 up directs the result to that row's path and coefficient equation.
    // Opening stores the text as well as the path.
    KeepEquationFileResult(equationFilePartsOf(analysis(), session()), 4, 7,
                           EquationFileResult::Opened, tie, "k");
    EXPECT_EQ(session().ModuleRowText.at(4, 7), tie.path);
    EXPECT_EQ(analysis().system[4].row(7).ModuleCoefficientEquationRtf, QStringLiteral("k"));
    KeepEquationFileResult(equationFilePartsOf(analysis(), session()), 4, 0,
                           EquationFileResult::Cleared, {}, "");
    EXPECT_EQ(session().ModuleTitle[4], QString());
    // The placeholder for a module without a file gives an empty path, so it is never taken for
    // the name of a real file.
    EXPECT_EQ(EquationTiePath(QStringLiteral("(Untitled)")), QString());
}

}  // namespace
