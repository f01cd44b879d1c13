// What the units editor writes to the units database and decides without
// its window: each change in one transaction, the copy of an open database,
// the list texts, the primary unit and the command state.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QVariant>
#include <functional>

#include "data/UnitsDatabase.h"
#include "data/UnitsEditorState.h"
#include "model/State.h"
#include "support/FixtureDatabase.h"
#include "support/TestEnvironment.h"

namespace {

// The rows a statement gives, each as its columns joined by "|", read with a
// connection of the test's own.
QStringList rows(const QString& path, const QString& sql) {
    const QString name = QUuid::createUuid().toString();
    QStringList out;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(sql);
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i)
                cols << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
            out << cols.join(QLatin1Char('|'));
        }
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

const QString kAllUnits =
    QStringLiteral("SELECT [Units Index], [Area Index], [Measurement Area], [Units], "
                   "[Multipliers] FROM [Units] ORDER BY [Units Index]");
const QString kAllAreas =
    QStringLiteral("SELECT [Area Index], [Measurement Area] FROM [Areas] ORDER BY [Area Index]");

class UnitsEditorDataTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        ShellTest::SetUp();
        path_ = scratch("units.mdb");
        ASSERT_TRUE(makeUnitsFixture(path_, {"units_editor.sql"}));
        settings.UnitsDatabasePath = path_;
    }
    NewUnitRow unit(const QString& name, double multiplier) {
        NewUnitRow r;
        r.units = name;
        r.multiplier = multiplier;
        return r;
    }
    QString path_;
};

TEST_F(UnitsEditorDataTest, ANewAreaComesWithItsPrimaryUnitUnderTheNewIndex) {
    const UnitsWrite w = addAreaWithUnit(path_, "Voltage", unit("V", 1));
    ASSERT_TRUE(w.written());
    EXPECT_EQ(w.index, 4);
    EXPECT_EQ(rows(path_, kAllAreas).last(), "4|Voltage");
    EXPECT_EQ(rows(path_, kAllUnits).last(), "9|4|Voltage|V|1");

    // Letter case does not make another area; nothing of the refusal stays.
    EXPECT_EQ(addAreaWithUnit(path_, "MASS", unit("g", 1)).outcome,
              UnitsWrite::Outcome::NameTaken);
    // A unit row the database refuses (over 80 characters) takes its area with it.
    const UnitsWrite refused = addAreaWithUnit(path_, "Force", unit(QString(81, 'N'), 1));
    EXPECT_EQ(refused.outcome, UnitsWrite::Outcome::Failed);
    EXPECT_FALSE(refused.error.description.isEmpty());
    EXPECT_EQ(rows(path_, kAllAreas).size(), 4);
    EXPECT_EQ(rows(path_, kAllUnits).size(), 9);
}

TEST_F(UnitsEditorDataTest, ARenameRewritesEveryUnitOfTheAreaAndKeepsTheIndexes) {
    ASSERT_TRUE(renameMeasurementArea(path_, 2, "Distance").written());
    EXPECT_EQ(rows(path_, kAllAreas)[1], "2|Distance");
    EXPECT_EQ(rows(path_, QStringLiteral("SELECT [Units Index], [Measurement Area] FROM [Units] "
                                         "WHERE [Area Index] = 2 ORDER BY 1")),
              QStringList({"6|Distance", "7|Distance"}));
    // Another area's name, in any letter case, is refused; the own name in
    // another case is a rename.
    EXPECT_EQ(renameMeasurementArea(path_, 2, "mass").outcome, UnitsWrite::Outcome::NameTaken);
    EXPECT_TRUE(renameMeasurementArea(path_, 2, "DISTANCE").written());
    EXPECT_EQ(renameMeasurementArea(path_, 0, "Nowhere").outcome, UnitsWrite::Outcome::NotFound);
    EXPECT_EQ(rows(path_, kAllAreas),
              QStringList({"1|Electrical", "2|DISTANCE", "3|Mass"}));
}

TEST_F(UnitsEditorDataTest, AUnitUpdateKeepsItsIndexesAndRefusesANameOfItsArea) {
    NewUnitRow r = unit("mV", 0.002);
    r.unitsGroup = "Volts";
    r.description = "two millivolt";
    ASSERT_TRUE(updateUnitRow(path_, 2, r).written());
    EXPECT_EQ(rows(path_, kAllUnits)[1], "2|1|Electrical|mV|0.002");
    // mV and MV are two units; a name of the same letters is taken.
    EXPECT_EQ(updateUnitRow(path_, 2, unit("MV", 1)).outcome, UnitsWrite::Outcome::NameTaken);
    EXPECT_TRUE(updateUnitRow(path_, 2, unit("Mv", 1)).written());
    // A name of another area is no clash.
    EXPECT_TRUE(updateUnitRow(path_, 7, unit("kg", 1)).written());
    EXPECT_EQ(updateUnitRow(path_, 99, unit("x", 1)).outcome, UnitsWrite::Outcome::NotFound);
}

TEST_F(UnitsEditorDataTest, DeletionsTakeAnAreaWithAllItsUnitsOrOneUnit) {
    ASSERT_TRUE(deleteMeasurementArea(path_, 1).written());
    EXPECT_EQ(rows(path_, kAllAreas), QStringList({"2|Length", "3|Mass"}));
    EXPECT_EQ(rows(path_, kAllUnits).size(), 3);
    EXPECT_EQ(deleteMeasurementArea(path_, -1).outcome, UnitsWrite::Outcome::NotFound);
    ASSERT_TRUE(deleteUnitRow(path_, 6).written());
    EXPECT_EQ(rows(path_, kAllUnits), QStringList({"7|2|Length|m|1", "8|3|Mass|kg|1"}));
    EXPECT_EQ(deleteUnitRow(path_, 6).outcome, UnitsWrite::Outcome::NotFound);
}

TEST_F(UnitsEditorDataTest, ALockedOrReadOnlyDatabaseTakesNoWriteAndSaysWhy) {
    {
        const LockedDatabase lock(path_);
        ASSERT_TRUE(lock.locked());
        for (const UnitsWrite& w :
             {addAreaWithUnit(path_, "Voltage", unit("V", 1)), renameMeasurementArea(path_, 1, "E"),
              deleteMeasurementArea(path_, 1), deleteUnitRow(path_, 1)}) {
            EXPECT_EQ(w.outcome, UnitsWrite::Outcome::Failed);
            EXPECT_FALSE(w.error.description.isEmpty());
        }
    }
    EXPECT_EQ(rows(path_, kAllAreas).size(), 3);
}

// Also as the superuser, who could write the file: a write-protected file is
// opened for reading only.
TEST_F(UnitsEditorDataTest, AReadOnlyFileTakesNoWrite) {
    ASSERT_TRUE(QFile::setPermissions(path_, QFileDevice::ReadOwner));
    const UnitsWrite w = deleteMeasurementArea(path_, 1);
    QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(w.outcome, UnitsWrite::Outcome::Failed);
    EXPECT_EQ(w.error.number, 8) << w.error.description.toStdString();  // SQLITE_READONLY
    EXPECT_EQ(rows(path_, kAllAreas).size(), 3);
    EXPECT_EQ(rows(path_, kAllUnits).size(), 8);
}

TEST_F(UnitsEditorDataTest, TheCopyIsConsistentWhileAnotherConnectionWrites) {
    const QString target = scratch("copy.mdb");
    {
        // A change begun and not committed elsewhere is not in the copy.
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(path_);
            ASSERT_TRUE(db.open());
            QSqlQuery q(db);
            ASSERT_TRUE(q.exec(QStringLiteral("BEGIN")));
            ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM [Units]")));
            ASSERT_TRUE(copyUnitsDatabase(path_, target).ok());
            q.exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
    EXPECT_EQ(checkUnitsDatabase(target), UnitsDatabaseCheck::Passes);
    EXPECT_EQ(rows(target, kAllUnits), rows(path_, kAllUnits));
    // An existing file is replaced; a held lock fails the copy and keeps it.
    ASSERT_TRUE(deleteUnitRow(path_, 8).written());
    ASSERT_TRUE(copyUnitsDatabase(path_, target).ok());
    EXPECT_EQ(rows(target, kAllUnits).size(), 7);
    {
        const LockedDatabase lock(path_);
        EXPECT_FALSE(copyUnitsDatabase(path_, target).ok());
    }
    EXPECT_EQ(rows(target, kAllUnits).size(), 7);
    EXPECT_FALSE(copyUnitsDatabase(scratch("missing.mdb"), target).ok());
    EXPECT_EQ(QDir(scratch("")).entryList(QStringList{"copy.mdb.*"}, QDir::Hidden | QDir::Files),
              QStringList());
}

TEST_F(UnitsEditorDataTest, AUnitWithoutGroupListsWithTheOthers) {
    ASSERT_TRUE(runFixtureStatements(
        path_, {"INSERT INTO [Units] VALUES (9, 3, 'Mass', 'g', 'gram', 'Grams', 0.001)"}));
    QList<UnitRecord> units;
    ASSERT_TRUE(readAreaUnitRecords(path_, "MASS", units).ok());
    ASSERT_EQ(units.size(), 2);
    EXPECT_EQ(units[0].units, "kg");
    EXPECT_TRUE(units[0].unitsGroupNull);
    EXPECT_TRUE(units[0].descriptionNull);
    EXPECT_EQ(units[0].unitsGroup, "");
    EXPECT_EQ(units[1].units, "g");
    EXPECT_FALSE(units[1].unitsGroupNull);
}

TEST(UnitsEditorTexts, MultipliersListInPlainOrScientificForm) {
    const std::pair<double, const char*> cases[] = {
        {0, "0"},          {0.00001, "0.00001"},   {1, "1"},
        {100000, "100000"}, {0.000001, "1.00E-06"}, {100001, "1.00E+05"},
        {-1, "-1.00E+00"},  {-2, "-2.00E+00"},      {1234567, "1.23E+06"},
    };
    for (const auto& [m, text] : cases)
        EXPECT_EQ(unitsMultiplierText(m), text) << m;
}

TEST(UnitsEditorTexts, ThePrimaryUnitIsTheFirstOfMultiplierOneThatIsNotPpm) {
    const auto units = [](std::initializer_list<std::pair<const char*, double>> list) {
        QList<UnitRecord> out;
        for (const auto& [name, m] : list) {
            UnitRecord u;
            u.units = QString::fromLatin1(name);
            u.multiplier = m;
            out << u;
        }
        return out;
    };
    EXPECT_EQ(primaryUnitOf(units({{"m", 1}, {"mm", 0.001}, {"ppm", 1}})), "m");
    EXPECT_EQ(primaryUnitOf(units({{"ppm", 1}, {"m", 1}, {"mm", 0.001}})), "m");
    EXPECT_EQ(primaryUnitOf(units({{"mm", 0.001}, {"PPM", 1}})), "PPM");
    EXPECT_EQ(primaryUnitOf(units({{"mm", 0.001}, {"km", 1000}})), "");
    EXPECT_EQ(primaryUnitOf(units({{"x", 1.0000001}})), "");
}

TEST(UnitsEditorTexts, ThePendingEditQuestionNamesWhatWasEdited) {
    const QString rest =
        "\r\n\r\nIf so, click 'Yes' and either select the appropriate option from the Edit menu  "
        "or click the Add or Update button, as appropriate.";
    EXPECT_EQ(pendingEditQuestion(true, true),
              "Do you want to implement your changes in the database?" + rest);
    EXPECT_EQ(pendingEditQuestion(true, false),
              "Do you want to implement your Measurement Area change in the database?" + rest);
    EXPECT_EQ(pendingEditQuestion(false, true),
              "Do you want to implement your Measurement Units change in the database?" + rest);
    EXPECT_EQ(pendingEditQuestion(false, false), pendingEditQuestion(false, true));
}

// The command state, rule by rule, from a state where every command is on.
TEST(UnitsEditorCommandState, EachRuleSetsItsCommands) {
    using C = UnitsCommand;
    struct Row {
        const char* rule;
        std::function<void(UnitsEditorState&, const UnitsLookups&)> event;
        bool areaExists, unitExists, fieldsChanged;
        // add area, update area, delete area, add unit, update unit, delete unit
        std::array<int, 6> buttons;  // -1: unchanged (still on)
        bool menuFollows;
        int areaEdited, unitEdited;  // -1: unchanged
    };
    const auto areaField = [](int listIndex) {
        return [listIndex](UnitsEditorState& s, const UnitsLookups& l) {
            s.areaFieldChanged(listIndex, "Mass", "kg", l);
        };
    };
    const Row rows[] = {
        {"A", [](UnitsEditorState& s, const UnitsLookups&) { s.areaSelected(); }, true, true,
         false, {0, 0, 1, 0, 0, 1}, true, -1, -1},
        {"B1", areaField(0), true, true, false, {0, 0, 1, 0, 0, 0}, true, 1, -1},
        {"B2", areaField(0), false, true, false, {1, 1, 0, 0, 0, 0}, true, 1, -1},
        {"B3", areaField(1), true, true, false, {0, 0, 0, 0, 0, 1}, true, 0, -1},
        {"B4", areaField(1), true, false, false, {0, 0, 0, 1, 0, 0}, true, 0, -1},
        {"C1",
         [](UnitsEditorState& s, const UnitsLookups& l) { s.unitFieldChanged(true, "a", "u", l); },
         true, true, true, {-1, -1, -1, 0, 1, 1}, true, -1, 1},
        {"C2",
         [](UnitsEditorState& s, const UnitsLookups& l) { s.unitFieldChanged(true, "a", "u", l); },
         true, false, false, {-1, -1, -1, 1, 0, 0}, true, -1, 1},
        {"C moved",
         [](UnitsEditorState& s, const UnitsLookups& l) { s.unitFieldChanged(false, "a", "u", l); },
         true, true, true, {-1, -1, -1, -1, -1, -1}, true, -1, 0},
        {"D",
         [](UnitsEditorState& s, const UnitsLookups& l) { s.unitsNameChanged(true, "a", "u", l); },
         true, false, false, {-1, -1, -1, 1, 1, 1}, true, -1, 1},
        {"E1",
         [](UnitsEditorState& s, const UnitsLookups& l) {
             s.primaryUnitChanged(true, "a", "p", l);
         },
         true, true, false, {-1, -1, -1, 0, 1, 1}, true, -1, -1},
        {"E2",
         [](UnitsEditorState& s, const UnitsLookups& l) {
             s.primaryUnitChanged(true, "a", "p", l);
         },
         true, false, false, {-1, -1, -1, 1, 1, 0}, true, -1, -1},
        {"F", [](UnitsEditorState& s, const UnitsLookups&) { s.unitSelected(); }, true, true,
         false, {-1, -1, -1, 0, 0, 1}, false, -1, -1},
    };
    for (const Row& r : rows) {
        UnitsEditorState s;
        s.SelectedAreaIndex = 0;
        s.AreaEdited = true;
        s.UnitEdited = true;
        const UnitsLookups look{[&](const QString&) { return r.areaExists; },
                                [&](const QString&, const QString&) { return r.unitExists; },
                                [&] { return r.fieldsChanged; }};
        r.event(s, look);
        for (int c = 0; c < 6; ++c) {
            const bool expected = r.buttons[c] != 0;
            EXPECT_EQ(s.button(C(c)), expected) << r.rule << " command " << c;
            EXPECT_EQ(s.menuItem(C(c)), r.menuFollows ? expected : true)
                << r.rule << " menu item " << c;
        }
        if (r.areaEdited >= 0) {
            EXPECT_EQ(s.AreaEdited, r.areaEdited == 1) << r.rule;
        }
        if (r.unitEdited >= 0) {
            EXPECT_EQ(s.UnitEdited, r.unitEdited == 1) << r.rule;
        }
    }
}

}  // namespace
