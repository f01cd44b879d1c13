// The area and units lists of the windows, and the units conversion factor
// from the hidden lists.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>

#include "data/ui/UnitsSelection.h"
#include "document/AnalysisDocument.h"
#include "model/Screens.h"
#include "platform/Profile.h"
#include "platform/ui/SpreadGrid.h"
#include "support/FixtureDatabase.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"
#include "ui/SharedResources.h"

namespace {

// Takes the entry texts in index order, so that one comparison with a QStringList checks content,
// order and count together.
QStringList items(const QComboBox& box) {
    QStringList out;
    for (int i = 0; i < box.count(); ++i)
        out << box.itemText(i);
    return out;
}

// Two databases stand ready: units.mdb, which the tests start on, and lookups.mdb, which
// useLookups() switches to. The hidden lists live in the SharedResources singleton, outside the
// fixture object, and calls such as ConvertToUnits() leave their selection there for later calls
// to read. TearDown() therefore has to drop the singleton before the next test builds its own.
class UnitsSelectionTest : public ShellTest, protected GroupsUnderTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.HomeFolder = scratch(QStringLiteral("home"));
        ASSERT_TRUE(makeUnitsFixture(scratch("units.mdb"), {"units_sample.sql"}));
        ASSERT_TRUE(makeUnitsFixture(scratch("lookups.mdb"), {"units_lookups.sql"}));
        // This entry has to be written before the instance() call below, which builds the shared
        // lists.
        WriteProfileString("Units Database", "Database Name", scratch("units.mdb"));
        SharedResources::instance();
        // The shared units lists read the database named in the settings file.
        settings.UnitsDatabasePath = scratch("units.mdb");
    }
    void TearDown() override {
        // The handler and MeasurementAreaEdited outlive the fixture object, so a value left by one
        // test would reach the next.
        setUnitsSelectionHandler({});
        MeasurementAreaEdited = false;
        SharedResources::unload();
        ShellTest::TearDown();
    }
    // The hidden lists on the database of look-ups, selecting the area.
    void useLookups() {
        // The path goes first, because readAreas() is not told which database to read.
        settings.UnitsDatabasePath = scratch("lookups.mdb");
        SharedResources::instance().readAreas();
    }
};

// The result says how many of unit b make up one of unit a: kV to V gives 1000, mV to kV 0.000001.
// The value has no influence (3.0 with kohm still gives 1000) unless b is "ppm"; then the factor
// is a million over the value's magnitude, 1e6 / 20 = 50000, and 1e6 / 4 = 250000 for -4.
TEST_F(UnitsSelectionTest, TheFactorIsUnitsBPerUnitA) {
    struct Case {
        const char* area;
        const char* a;
        const char* b;
        double value;
        double expected;
    } cases[] = {
        {"Electrical", "kV", "V", 1.0, 1000.0},     {"Electrical", "mV", "kV", 1.0, 1e-6},
        {"Ohm's Law", "kohm", "ohm", 3.0, 1000.0},  {"", "kV", "V", 1.0, 1.0},
        {"Electrical", "ppm", "V", 1.0, 1.0},       {"Electrical", "V", "ppm", 20.0, 50000.0},
        {"Electrical", "V", "ppm", -4.0, 250000.0}, {"Electrical", "V", "ppm", 0.0, 7.0},
    };
    for (const Case& c : cases) {
        // The last case, "ppm" of 0.0, expects this 7.0 back: the result is left alone where no
        // factor exists. No other case expects 7, so a skipped write would show.
        double result = 7.0;
        ApplyUnitsSelection(settings, c.value, c.a, c.b, result, c.area);
        EXPECT_DOUBLE_EQ(result, c.expected) << c.area << " " << c.a << " " << c.b;
    }
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(SharedResources::instance().MeasurementAreaBox->currentText(), "Electrical");
}

TEST_F(UnitsSelectionTest, TheRecomputationConvertsTheTestPointsPhysicalLimit) {
    // RecomputeAfterLoad() reaches the units database through what is installed here.
    installUnitsSelection(settings.UnitsDatabasePath);
    analysis.records.MeasurementArea = "Electrical";
    analysis.records.SUParameter.NominalValue = 10.0;
    analysis.records.SUParameter.NominalUnits = "V";
    analysis.records.MTEParameter.NominalUnits = "mV";
    session.MTETestPoint = 2000.0;
    session.MTETestPointPhysicalLimit = 2500.0;
    session.CurrentScreen = Screen::MainScreen;
    RecomputeAfterLoad(analysis, session, settings);
    // One mV is 0.001 V. The limit lies 2500 - 2000 = 500 mV above the test point, which is 0.5 V;
    // added to the nominal 10 V this gives the 10.5 below.
    EXPECT_DOUBLE_EQ(session.MTETestPointResult, 0.001);
    EXPECT_DOUBLE_EQ(analysis.records.MTEParameter.PhysicalLimit, 10.5);
    // The unit has to change together with the value: 10.5 still labelled mV would be wrong by a
    // factor of 1000.
    EXPECT_EQ(analysis.records.MTEParameter.NominalUnits, "V");
}

TEST_F(UnitsSelectionTest, AreaListsInEveryHolder) {
    QComboBox combo;
    QListWidget list;
    SpreadGrid grid;
    grid.setMaxRows(3);
    grid.setMaxCols(3);
    grid.setRow(2);
    grid.setCol(2);
    grid.setText("Electrical");
    // "length" stands before "Ohm's Law", so the order ignores case; sorting by character code
    // would put the lower-case word last.
    const QStringList expected{"Electrical", "Empty", "length", "Ohm's Law"};
    // The second round fills holders that already have their entries, which shows that a fill
    // replaces them instead of appending.
    for (int round = 0; round < 2; ++round) {
        FillMeasurementAreaList(session.ErrorFlag, settings.UnitsDatabasePath, &combo);
        EXPECT_FALSE(session.ErrorFlag);
        EXPECT_EQ(items(combo), expected);
        EXPECT_EQ(combo.currentIndex(), -1);
        FillMeasurementAreaList(session.ErrorFlag, settings.UnitsDatabasePath, &list);
        ASSERT_EQ(list.count(), 4);
        EXPECT_EQ(list.item(3)->text(), "Ohm's Law");
        EXPECT_EQ(list.currentRow(), -1);
        FillMeasurementAreaList(session.ErrorFlag, settings.UnitsDatabasePath, &grid);
        EXPECT_EQ(grid.TypeComboBoxList(), "Electrical\tEmpty\tlength\tOhm's Law\t");
        EXPECT_EQ(grid.Text(), "Electrical");
    }
    // Without a path the fill empties the holder and reports through ErrorFlag, with no message to
    // the user.
    settings.UnitsDatabasePath.clear();
    FillMeasurementAreaList(session.ErrorFlag, settings.UnitsDatabasePath, &combo);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(combo.count(), 0);
    FillMeasurementAreaList(session.ErrorFlag, settings.UnitsDatabasePath, &grid);
    EXPECT_EQ(grid.TypeComboBoxList(), "");
    EXPECT_TRUE(ui_->prompts.empty());
}

// FillUnitsCombo() trims the requested text in the caller's own string and then looks for it: " mV
// " comes back as "mV" with index 0. The area is matched without regard to case, so "electrical"
// finds the units of "Electrical".
TEST_F(UnitsSelectionTest, TheUnitSelectedByAFill) {
    useLookups();
    struct Case {
        const char* area;
        const char* requested;
        int selected;
        const char* trimmed;
    } cases[] = {
        {"Electrical", " mV ", 0, "mV"}, {"Electrical", "kV", 3, "kV"}, {"Electrical", "", 1, ""},
        {"electrical", "V", 1, "V"},     {"beta", "", 0, ""},           {"ωmeter", "", 0, ""},
    };
    QComboBox box;
    for (const Case& c : cases) {
        QString area = c.area;
        QString units = c.requested;
        FillUnitsCombo(settings, &box, area, units);
        EXPECT_EQ(box.currentIndex(), c.selected) << c.area << " " << c.requested;
        EXPECT_EQ(units, c.trimmed);
    }
    QString area = "Electrical";
    QString units = "";
    FillUnitsCombo(settings, &box, area, units);
    EXPECT_EQ(items(box), QStringList({"mV", "V", "ppm", "kV"}));
    // The shared ratios have one entry more than the box: entry 0 is a plain 1.0, and the unit at
    // position i has its ratio at i + 1. So kV, at position 3, has the 1000 of entry 4.
    EXPECT_EQ(SharedResources::instance().UnitRatios, QList<double>({1.0, 0.001, 1, 1, 1000}));
    EXPECT_DOUBLE_EQ(unitRatioAt(&box, 3), 1000);
    EXPECT_TRUE(ui_->prompts.empty());

    // A grid cell shows the requested text even when no unit has it.
    SpreadGrid grid;
    grid.setMaxRows(2);
    grid.setMaxCols(2);
    grid.setRow(1);
    grid.setCol(1);
    // Unlike an area, a unit is matched with its case: "v" does not find "V". Case carries meaning
    // in units, as in mV and MV.
    units = "v";
    FillUnitsCombo(settings, &grid, area, units);
    EXPECT_EQ(grid.TypeComboBoxList(), "mV\tV\tppm\tkV\t");
    EXPECT_EQ(grid.Text(), "v");
    QListWidget list;
    units = "v";
    FillUnitsCombo(settings, &list, area, units);
    EXPECT_EQ(list.currentRow(), 0) << "no exact match selects the first unit";
}

// Two outcomes are kept apart. Without an area the box is emptied silently and the shared ratios
// stay as they were; an area that has no units, or is not in the database, gives one message.
TEST_F(UnitsSelectionTest, AreasWithoutUnitsAndEmptyAreas) {
    QComboBox box;
    const QList<double> before = SharedResources::instance().UnitRatios;
    QString area;
    QString units = "V";
    FillUnitsCombo(settings, &box, area, units);
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(SharedResources::instance().UnitRatios, before);
    EXPECT_TRUE(ui_->prompts.empty());
    for (const char* a : {"Empty", "Nowhere"}) {
        ui_->prompts.clear();
        area = a;
        FillUnitsCombo(settings, &box, area, units);
        EXPECT_EQ(box.count(), 0);
        ASSERT_EQ(ui_->prompts.size(), 1u) << a;
        EXPECT_EQ(ui_->prompts[0].text, "No units found");
        EXPECT_EQ(ui_->prompts[0].title, "No Units Available");
    }
}

// The rows are inserted after SetUp() has built the shared lists, so the fill has to read the
// database at the time of the call. Four units are there before, which makes 64 entries; the last,
// u59, has position 63 and the multiplier 59 + 2 = 61.
TEST_F(UnitsSelectionTest, SixtyUnitsAreListedWithTheirRatios) {
    QStringList rows;
    for (int i = 0; i < 60; ++i)
        rows << QString(
                    "INSERT INTO [Units] ([Area Index], [Measurement Area], [Units], "
                    "[Units Group], [Multipliers]) VALUES (3, 'Electrical', 'u%1', 'Z', %2)")
                    .arg(i)
                    .arg(i + 2);
    ASSERT_TRUE(runFixtureStatements(scratch("units.mdb"), rows));
    QComboBox box;
    QString area = "Electrical";
    QString units = "u59";
    FillUnitsCombo(settings, &box, area, units);
    ASSERT_EQ(box.count(), 64);
    EXPECT_EQ(box.currentText(), "u59");
    EXPECT_DOUBLE_EQ(unitRatioAt(&box, 63), 61.0);
    EXPECT_DOUBLE_EQ(SharedResources::instance().unitRatio(63), 61.0);
}

// For a power of ten the digits are its exponent: 1000 gives 3, 0.001 gives -3. In between, the
// "ppm" cases go up to the next exponent (333333 to 6, 50000 to 5, 0.5 to 0), while the plain
// multipliers further down drop the fraction towards zero (0.02 to -1, 0.4 and 2.5 to 0).
TEST_F(UnitsSelectionTest, FactorsAndDigitsFollowTheUnits) {
    useLookups();
    analysis.records.MeasurementArea = "Electrical";
    struct Case {
        const char* nominalUnits;
        const char* toleranceUnits;
        double nominal;
        double factor;
        int digits;
    } cases[] = {
        {"V", "mV", 10, 1000, 3},    {"mV", "V", 10, 0.001, -3},  {"V", "V", 10, 1, 0},
        {"V", "ppm", 10, 100000, 5}, {"V", "ppm", 3, 1e6 / 3, 6}, {"V", "ppm", 2000000, 0.5, 0},
        {"V", "ppm", -20, 50000, 5}, {"ppm", "V", 10, 1, 0},
    };
    for (const Case& c : cases) {
        QString n = c.nominalUnits, t = c.toleranceUnits;
        double factor = 0;
        // The digits are worked out from this stored value and the factor from the argument, so
        // the two have to be the same number.
        session.TemplateParameter.NominalValue = c.nominal;
        ConvertToUnits(analysis.records.MeasurementArea, session.ErrorFlag,
                       settings.UnitsDatabasePath, c.nominal, n, t, factor);
        EXPECT_DOUBLE_EQ(factor, c.factor) << c.nominalUnits << "/" << c.toleranceUnits;
        // UnitsDigitsFromCombo() is not given the units; it relies on the selection that
        // ConvertToUnits() has just left in the hidden lists. No case expects 99, so an unwritten
        // result would fail.
        qint16 digits = 99;
        UnitsDigitsFromCombo(analysis.records.MeasurementArea, digits,
                             session.TemplateParameter.NominalValue);
        EXPECT_EQ(digits, c.digits)
            << c.nominalUnits << "/" << c.toleranceUnits << " " << c.nominal;
    }
    // The ratio of "ppm" follows the nominal value; a nominal "ppm" puts the tolerance on it.
    SharedResources& r = SharedResources::instance();
    QString n = "V", t = "ppm";
    double factor = 0;
    ConvertToUnits(analysis.records.MeasurementArea, session.ErrorFlag, settings.UnitsDatabasePath,
                   -20, n, t, factor);
    // The ratio is the magnitude of the nominal value over a million: 20 / 1e6 = 0.00002, with the
    // sign dropped.
    EXPECT_DOUBLE_EQ(r.unitRatio(r.OffsetUnitsBox->currentIndex()), 0.00002);
    n = "ppm";
    t = "kV";
    ConvertToUnits(analysis.records.MeasurementArea, session.ErrorFlag, settings.UnitsDatabasePath,
                   10, n, t, factor);
    EXPECT_DOUBLE_EQ(factor, 1);
    EXPECT_EQ(r.OffsetUnitsBox->currentIndex(), r.NominalUnitsBox->currentIndex());
    // Multipliers alone: 0.02:1, 1:2.5 and 2.5:1.
    analysis.records.MeasurementArea = "alpha";
    struct Pair {
        const char* n;
        const char* t;
        int digits;
    } pairs[] = {{"a0.02", "a1", -1}, {"a1", "a2.5", 0}, {"a2.5", "a1", 0}};
    for (const Pair& p : pairs) {
        QString pn = p.n, pt = p.t;
        ConvertToUnits(analysis.records.MeasurementArea, session.ErrorFlag,
                       settings.UnitsDatabasePath, 1, pn, pt, factor);
        qint16 digits = 99;
        UnitsDigitsFromCombo(analysis.records.MeasurementArea, digits,
                             session.TemplateParameter.NominalValue);
        EXPECT_EQ(digits, p.digits) << p.n << "/" << p.t;
    }
    EXPECT_TRUE(ui_->prompts.empty());
}

// A relative unit has no meaning at a nominal value of zero, as the factor would be a million
// divided by 0. The check then moves the tolerance index onto the nominal one, sets ErrorFlag and
// leaves the factor untouched.
TEST_F(UnitsSelectionTest, PpmOfANominalValueOfZero) {
    useLookups();
    SharedResources& r = SharedResources::instance();
    QComboBox nominal, tolerance;
    QString area = "Electrical", n = "V", t = "ppm";
    FillUnitsCombo(settings, &nominal, area, n);
    FillUnitsCombo(settings, &tolerance, area, t);
    int ni = nominal.currentIndex(), ti = tolerance.currentIndex();
    double factor = 7;
    CheckRelativeUnits(session.ErrorFlag, settings.UnitsDatabasePath, n, t, ni, ti, 0.0, area,
                       factor);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(ti, ni);
    EXPECT_EQ(factor, 7);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text,
              " Tolerance units can't be \"ppm\" when the Nominal Value \r\nis zero.  Please "
              "select another unit.");
    EXPECT_EQ(ui_->prompts[0].title, "Undefined Relative Unit");
    EXPECT_EQ(ui_->prompts[0].icon, MsgIcon::None);

    MeasurementAreaEdited = true;
    // The check changed the index variable and not the box, which still stands on "ppm"; reading
    // the box again restores the starting point.
    ti = tolerance.currentIndex();
    CheckRelativeUnits(session.ErrorFlag, settings.UnitsDatabasePath, n, t, ni, ti, 0.0, area,
                       factor);
    EXPECT_TRUE(session.ErrorFlag);
    EXPECT_EQ(ti, ni);
    // Still one prompt: with MeasurementAreaEdited set, the same refusal is made without a
    // message.
    EXPECT_EQ(ui_->prompts.size(), 1u);

    ti = tolerance.currentIndex();
    CheckRelativeUnits(session.ErrorFlag, settings.UnitsDatabasePath, n, t, ni, ti, 10.0, area,
                       factor);
    EXPECT_FALSE(session.ErrorFlag);
    EXPECT_DOUBLE_EQ(factor, 100000);
    EXPECT_DOUBLE_EQ(r.unitRatio(ti), 0.00001);

    // Silently in the hidden lists.
    analysis.records.MeasurementArea = "Electrical";
    ui_->prompts.clear();
    // The texts are set afresh because the calls above took them by reference.
    n = "V";
    t = "ppm";
    factor = 7;
    ConvertToUnits(analysis.records.MeasurementArea, session.ErrorFlag, settings.UnitsDatabasePath,
                   0, n, t, factor);
    EXPECT_EQ(factor, 7);
    EXPECT_EQ(r.OffsetUnitsBox->currentIndex(), r.NominalUnitsBox->currentIndex());
    EXPECT_TRUE(ui_->prompts.empty());
}

// A refused conversion falls back to the neutral values, factor 1 and 0 digits, and is told once.
// The second half expects the same of CheckRelativeUnits(), which works on the caller's own boxes
// instead of the hidden lists.
TEST_F(UnitsSelectionTest, AMultiplierOfZeroNeverDivides) {
    useLookups();
    analysis.records.MeasurementArea = "Broken";
    QString n = "one", t = "zero";
    double factor = 7;
    ConvertToUnits(analysis.records.MeasurementArea, session.ErrorFlag, settings.UnitsDatabasePath,
                   1, n, t, factor);
    EXPECT_EQ(factor, 1);
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].title, "Units Conversion Refused");
    qint16 digits = 99;
    UnitsDigitsFromCombo(analysis.records.MeasurementArea, digits,
                         session.TemplateParameter.NominalValue);
    EXPECT_EQ(digits, 0);

    ui_->prompts.clear();
    QComboBox nominal, tolerance;
    QString area = "Broken";
    FillUnitsCombo(settings, &nominal, area, n);
    FillUnitsCombo(settings, &tolerance, area, t);
    int ni = nominal.currentIndex(), ti = tolerance.currentIndex();
    factor = 7;
    CheckRelativeUnits(session.ErrorFlag, settings.UnitsDatabasePath, n, t, ni, ti, 1.0, area,
                       factor);
    EXPECT_EQ(factor, 1);
    EXPECT_EQ(ui_->prompts.size(), 1u);
}

TEST_F(UnitsSelectionTest, EachListKeepsTheRatiosOfItsOwnUnits) {
    QComboBox mine;
    QString area = "Ohm's Law", units = "kohm";
    FillUnitsCombo(settings, &mine, area, units);
    double factor = 0;
    // This puts the units of another area into the hidden lists. If a box looked up its ratios
    // there, the position of "kohm" would now give the ratio of an electrical unit.
    ApplyUnitsSelection(settings, 1, "mV", "V", factor, "Electrical");
    EXPECT_DOUBLE_EQ(factor, 0.001);
    EXPECT_DOUBLE_EQ(unitRatioAt(&mine, mine.currentIndex()), 1000)
        << "kohm, not the hidden list's";
    // Without a selection the ratio is 1, which leaves a product unchanged.
    EXPECT_DOUBLE_EQ(unitRatioAt(&mine, -1), 1);
}

TEST_F(UnitsSelectionTest, AnUnreadableDatabaseIsToldOncePerWindowFill) {
    settings.UnitsDatabasePath = scratch("gone.mdb");
    QComboBox a, b;
    QString area = "Electrical", units;
    {
        // While this object lives, repeated fills from the same missing file share one message.
        // The inner braces end its life before the third fill, which is therefore told again.
        const UnitsFillScope fills;
        FillUnitsCombo(settings, &a, area, units);
        FillUnitsCombo(settings, &b, area, units);
    }
    ASSERT_EQ(ui_->prompts.size(), 1u);
    EXPECT_EQ(ui_->prompts[0].text, "Units file not found in (" + scratch("gone.mdb") + ").");
    EXPECT_EQ(ui_->prompts[0].title, "Units Loading Error");
    FillUnitsCombo(settings, &a, area, units);
    EXPECT_EQ(ui_->prompts.size(), 2u);
    EXPECT_EQ(a.count(), 0);
}

}  // namespace
