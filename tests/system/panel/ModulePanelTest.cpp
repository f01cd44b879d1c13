// The module panel's texts by each view's column map.
#include <gtest/gtest.h>

#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <tuple>

#include "../SystemFixture.h"
#include "core/ModuleTables.h"
#include "model/Screens.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "support/StateComparison.h"
#include "system/ParameterRowEntry.h"
#include "system/panel/ModulePanel.h"

namespace {

using ModulePanelTest = SystemFixture;

// One stored row is read through both column maps, which number the same quantities differently.
// The grid map has the description in column 1, so u is in column 3 and the component in 7. The
// diagram map starts with the name and has them in 2 and 6. ParameterGridView knows nothing of
// columns; a map comes in only when ParameterRowTexts lays out a row.
TEST_F(ModulePanelTest, EachViewGetsTheRowInItsOwnColumns) {
    setRows({{"a", 1, 0.25}}, "Y = a");
    analysis().notes.ModuleParameterDescription.at(kModule, 1) = QStringLiteral("Offset");
    analysis().system[kModule].row(1).ModuleParameterStdUncertaintyFormat =
        QStringLiteral("#,##0.000");
    // With u at 0.25 the component is 2.0 * 0.25 = 0.5. The coefficient format has one decimal and
    // the u format three, so the "0.500" expected below shows that the component is written in the
    // format of u.
    analysis().system[kModule].row(1).ModuleParameterCoefficient = 2.0;
    analysis().system[kModule].row(1).ModuleParameterCoefficientFormat = QStringLiteral("##0.0");
    const std::vector<ModuleParameterRowView> rows = ParameterGridView(analysis(), kModule);
    // The list counts from 0 and the table from 1, so rows[0] is table row 1. Row 31 of the table,
    // which takes the previous module's output value, is not in the list.
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_TRUE(rows[1].name.isEmpty());
    EXPECT_TRUE(rows[1].cells.confidence.isEmpty());  // an unnamed row shows nothing

    const auto grid = ParameterRowTexts(rows[0], ModulePanelColumnsFor(Screen::SystemModules));
    EXPECT_EQ(grid[1], "Offset");
    EXPECT_EQ(grid[2], "a");
    EXPECT_EQ(grid[3], "0.250");
    EXPECT_EQ(grid[6], "2.0");
    EXPECT_EQ(grid[7], "0.500");
    const auto diagram = ParameterRowTexts(rows[0], ModulePanelColumnsFor(Screen::SystemGUI));
    EXPECT_EQ(diagram[1], "a");
    EXPECT_EQ(diagram[2], "0.250");
    EXPECT_EQ(diagram[6], "0.500");
    // Index 7 can be read for the diagram view too, but holds no text there, while the grid has
    // its component in that place.
    EXPECT_TRUE(diagram[7].isEmpty());

    // Column 3 is the confidence in one view and u in the other, and column 6 differs in the same
    // way, so a column number has a meaning only together with its map. Column 0 belongs to no
    // quantity.
    EXPECT_EQ(PanelColumnKindOf(kDiagramViewColumns, 3), PanelColumnKind::Confidence);
    EXPECT_EQ(PanelColumnKindOf(kGridViewColumns, 3), PanelColumnKind::StdUncertainty);
    EXPECT_EQ(PanelColumnKindOf(kGridViewColumns, 6), PanelColumnKind::Coefficient);
    EXPECT_EQ(PanelColumnKindOf(kDiagramViewColumns, 6), PanelColumnKind::Component);
    EXPECT_EQ(PanelColumnKindOf(kGridViewColumns, 0), PanelColumnKind::None);
    EXPECT_EQ(LastNamedRow(analysis().system, kModule), 1);
    // A chain ends at module 10, so 40 names no module; the answer is 0 and not a failure.
    EXPECT_EQ(LastNamedRow(analysis().system, 40), 0);
}

// The coefficients 3, 0 and -2 are written straight into the rows. The equation would give 1 for
// each of the three names, so the cells prove that the view shows what is stored and does not work
// the coefficients out again.
TEST_F(ModulePanelTest, RowCellsShowWhatTheRowHolds) {
    setRows({{"a", 1, 0.0}, {"b", 1, 0.25}, {"c", 1, 0.25}}, "Y = a + b + c");
    auto& a = analysis();
    for (int r = 1; r <= 3; ++r) {
        a.system[kModule].row(r).ModuleParameterStdUncertaintyFormat = QStringLiteral("#,##0.000");
        a.system[kModule].row(r).ModuleParameterCoefficientFormat = QStringLiteral("#,##0.000");
    }
    a.system[kModule].row(1).ModuleParameterCoefficient = 3.0;
    a.system[kModule].row(2).ModuleParameterCoefficient = 0.0;
    a.system[kModule].row(3).ModuleParameterCoefficient = -2.0;
    const auto rows = ParameterGridView(a, kModule);
    // u 0: no u, no component, the coefficient as set.
    EXPECT_EQ(rows[0].cells.stdUncertainty, "");
    EXPECT_EQ(rows[0].cells.component, "");
    EXPECT_EQ(rows[0].cells.coefficient, "3.000");
    // c 0: no coefficient and no component, as a recalculation leaves them.
    EXPECT_EQ(rows[1].cells.coefficient, "");
    EXPECT_EQ(rows[1].cells.component, "");
    // A negative coefficient signed, the component |c| u.
    EXPECT_EQ(rows[2].cells.coefficient, "-2.000");
    // |-2| * 0.25 = 0.5: the sign stays with the coefficient cell and never reaches the component.
    EXPECT_EQ(rows[2].cells.component, "0.500");
}

// The two combos list the modules of the chain, and an empty chain still gives one blank entry.
// The module input has two sources: module 1 takes the subject parameter's bias uncertainty, a
// later module its own stored input uncertainty.
TEST_F(ModulePanelTest, CombosAndTheModuleInput) {
    analysis().system.ModuleCount = 0;
    EXPECT_EQ(ModuleNameEntries(analysis().system), QStringList{QString()});
    EXPECT_EQ(ModuleNumberEntries(analysis().system), QStringList{QString()});
    analysis().system.ModuleCount = 2;
    analysis().system.SystemModuleTable.ModuleName[1] = QStringLiteral("DMM");
    analysis().system.SystemModuleTable.ModuleName[2] = QStringLiteral("Shunt");
    // The extra parentheses are needed because the preprocessor would split the macro's arguments
    // at the comma inside the braces.
    EXPECT_EQ(ModuleNameEntries(analysis().system), (QStringList{"DMM", "Shunt"}));
    EXPECT_EQ(ModuleNumberEntries(analysis().system), (QStringList{"1", "2"}));

    // Module 1 reads the subject parameter's bias uncertainty.
    analysis().records.SUParameter.OffsetUnits = QStringLiteral("mV");
    session().BiasStdUncertainty[ParameterSide::Subject] = 0.0;
    EXPECT_EQ(ModuleInputViewOf(analysis(), session(), 1).stdUncertainty, "0.000 mV");
    // The stored bias is multiplied by this factor for display: 0.0012 * 1000 = 1.2, shown as
    // "1.2000 mV".
    analysis().records.SUParameter.ToleranceUnitFactor = 1000.0;
    session().BiasStdUncertainty[ParameterSide::Subject] = 0.0012;
    EXPECT_EQ(ModuleInputViewOf(analysis(), session(), 1).stdUncertainty, "1.2000 mV");
    // A later module: the previous module's output uncertainty as the chain
    // copies it forward (or as typed over it), in its units.
    analysis().system[1].ModuleUncertaintyUnits = QStringLiteral("V");
    // The number and its format come from module 2, but the unit comes from module 1, whose output
    // it is.
    analysis().system[2].ModuleInputUncertainty = 0.0;
    EXPECT_EQ(ModuleInputViewOf(analysis(), session(), 2).stdUncertainty, "0.000 V");
    analysis().system[2].ModuleInputUncertainty = 0.25;
    analysis().system[2].ModuleInputUncertaintyFormat = QStringLiteral("#,##0.00");
    EXPECT_EQ(ModuleInputViewOf(analysis(), session(), 2).stdUncertainty, "0.25 V");
}

// StoreParameterNames takes the lists of all 30 rows at once, with index 0 for row 1. Rows fall
// into three groups: those with a name now, those that lose theirs, and those that had none before
// either. Only the last group must come through with its other fields untouched.
TEST_F(ModulePanelTest, StoringNamesCountsToTheLastNamedRow) {
    setRows({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}}, "Y = a");
    // "#,##0" serves as a marker: a cleared row gets "#,##0.0000", so a row of this range that was
    // cleared by mistake would show it.
    for (int r = 5; r <= 30; ++r)
        analysis().system[kModule].row(r).ModuleParameterNominalFormat = QStringLiteral("#,##0");
    // A label a file gave a row without a name.
    analysis().system[kModule].row(6).ModuleParameterLabel = QStringLiteral("Ratio");
    // The previous module's output is set before the names are stored, because storing them also
    // copies this value and its format into row 31 of kModule.
    analysis().system.SystemModuleTable.ModuleOutputValue[kModule - 1] = 7.5;
    analysis().system[kModule - 1].ModuleOutputValueFormat = QStringLiteral("#,##0.0");
    // Round brackets make lists of 30 empty strings, so each row not set below is passed as a row
    // without a name.
    QStringList names(30), descriptions(30);
    names[0] = QStringLiteral(" x ");
    names[2] = QStringLiteral("z");
    descriptions[0] = QStringLiteral(" Offset ");
    descriptions[1] = QStringLiteral("kept blank");
    StoreParameterNames(analysis(), kModule, descriptions, names);
    // A reference to the live analysis, not a copy, so the checks after the second
    // StoreParameterNames call read the new state through it.
    const Analysis& a = analysis();
    // The count is the number of the last named row, not the number of names: x in row 1 and z in
    // row 3 give 3, with the blank row 2 counted in.
    EXPECT_EQ(a.system[kModule].ModuleRowCount, 3);
    EXPECT_EQ(a.system[kModule].row(1).ModuleParameterName, "x");
    EXPECT_EQ(a.system[kModule].row(1).ModuleParameterLabel, "x");
    EXPECT_EQ(a.notes.ModuleParameterDescription.at(kModule, 1), "Offset");
    EXPECT_EQ(a.system[kModule].row(2).ModuleParameterName, "");
    EXPECT_EQ(a.system[kModule].row(3).ModuleParameterName, "z");
    // The row whose name went is cleared; those without a name keep what
    // they held.
    EXPECT_EQ(a.system[kModule].row(4).ModuleParameterName, "");
    EXPECT_EQ(a.system[kModule].row(4).ModuleParameterLabel, "");
    // Row 4 was d with the value 4, so 0 here can only come from the clearing.
    EXPECT_EQ(a.system[kModule].row(4).ModuleParameterNominal, 0.0);
    EXPECT_EQ(a.system[kModule].row(4).ModuleParameterNominalFormat, "#,##0.0000");
    for (int r = 5; r <= 30; ++r) {
        EXPECT_EQ(a.system[kModule].row(r).ModuleParameterName, "") << r;
        EXPECT_EQ(a.system[kModule].row(r).ModuleParameterNominalFormat, "#,##0") << r;
    }
    EXPECT_EQ(a.system[kModule].row(6).ModuleParameterLabel, "Ratio");
    EXPECT_EQ(a.system[kModule].row(31).ModuleParameterNominal, 7.5);
    EXPECT_EQ(a.system[kModule].row(31).ModuleParameterNominalFormat, "#,##0.0");

    // With no names at all no row is the last named one, and the count falls to 0.
    StoreParameterNames(analysis(), kModule, QStringList(30), QStringList(30));
    EXPECT_EQ(a.system[kModule].ModuleRowCount, 0);
    EXPECT_EQ(a.system[kModule].row(1).ModuleParameterName, "");
}

// TypedValueFormat looks at the size of the value to choose the kind of format and at the typed
// text for its decimals. The plain form covers magnitudes from 1e-6 to 1e7, both ends included.
// Smaller ones get an exponent format, larger ones "Scientific".
TEST(TypedValueFormatTest, ScientificOutsideTheTypedRange) {
    struct Case {
        double value;
        const char* typed;
        const char* format;
    } cases[] = {// Below 1e-6 the exponent form, with every digit typed.
                 {0.00000005, "0.00000005", "#.0E+00"},
                 {0.0000001, "0.0000001", "#.0E+00"},
                 {3.16228e-16, "3.16228E-16", "#.00000E+00"},
                 {1e-16, "1E-16", "#E+00"},
                 {20000000, "20000000", "Scientific"},
                 {-20000000, "-20000000", "Scientific"},
                 {0.0, "0", "#,##0.000"}};
    // The decimals of the exponent form follow the digits typed: "3.16228E-16" has five after the
    // point and gives "#.00000E+00", while "1E-16" has none and gives "#E+00". Zero is below 1e-6
    // as well but has its own plain format, and -20000000 is judged by its magnitude.
    for (const Case& c : cases)
        EXPECT_EQ(TypedValueFormat(c.value, QString::fromLatin1(c.typed)), c.format) << c.typed;
    // Inside the range the typed text is reproduced.
    for (const char* typed : {"0.000001", "10000000", "2.50"}) {
        // "0.000001" and "10000000" are the two ends of the range, so a strict comparison in place
        // of an inclusive one would fail here.
        const QString t = QString::fromLatin1(typed);
        const QString f = TypedValueFormat(t.toDouble(), t);
        EXPECT_NE(f, "Scientific") << typed;
        EXPECT_EQ(f, FormatLike(t)) << typed;
        // The value must survive being written in this format and read back. The tolerance grows
        // with the value, since one fixed tolerance could not serve both 0.000001 and 10000000.
        EXPECT_NEAR(ControlNumber(formatNumber(t.toDouble(), f)), t.toDouble(),
                    1e-12 * std::fabs(t.toDouble()))
            << typed;
    }
}

TEST_F(ModulePanelTest, TheIdentificationRowsMapOntoTheLibraryFieldsAndTheModuleFile) {
    // Row by row: Category, Type, Qualifier, Manufacturer, Model Number,
    // Option, Description, Vendor, Serial / Control Number, File Name, File
    // Location, Comments.
    const int fields[] = {9, 0, 7, 1, 2, 3, 4, 5, 6, -1, -2, 8};
    // Every list gets slots 0 to 13, one slot per module number, which makes 14 the first index
    // outside.
    for (int k = 0; k < 10; ++k)
        analysis().system.ModuleLibraryData[std::size_t(k)] = QStringList(14, QString());
    for (int row = 1; row <= 12; ++row) {
        const QString text = QStringLiteral("field %1").arg(row);
        const int k = fields[row - 1];
        if (k >= 0)
            analysis().system.ModuleLibraryData[std::size_t(k)][3] = text;
        else
            (k == -1 ? session().ModuleFileName : session().ModuleFileFolder)[3] = text;
    }
    const QStringList shown = ModuleIdentificationView(analysis().system, session().ModuleFileName,
                                                       session().ModuleFileFolder, 3);
    ASSERT_EQ(shown.size(), 12);
    for (int row = 1; row <= 12; ++row)
        EXPECT_EQ(shown[row - 1], QStringLiteral("field %1").arg(row)) << row;
    // Only slot 3 was filled, so slot 2 must be blank in all rows; joining them checks the twelve
    // texts at once.
    EXPECT_TRUE(ModuleIdentificationView(analysis().system, session().ModuleFileName,
                                         session().ModuleFileFolder, 2)
                    .join(QString())
                    .isEmpty());

    // Stored back untrimmed into the same places, into a list too short too.
    QStringList typed = shown;
    typed[0] = QStringLiteral(" Amplifier ");
    typed[9] = QStringLiteral("amp.mdl");
    // With its list emptied, slot 3 of the category does not exist when the store runs, so the
    // list has to grow first. The check below uses value(3), which gives an empty string for a
    // missing index where operator[] would not allow it.
    analysis().system.ModuleLibraryData[9] = QStringList();
    StoreModuleIdentification(analysis().system, session().ModuleFileName,
                              session().ModuleFileFolder, 3, typed);
    EXPECT_EQ(analysis().system.ModuleLibraryData[9].value(3), " Amplifier ");
    EXPECT_EQ(session().ModuleFileName[3], "amp.mdl");
    EXPECT_EQ(ModuleIdentificationView(analysis().system, session().ModuleFileName,
                                       session().ModuleFileFolder, 3),
              typed);
    // A slot outside the tables is neither read nor written.
    StoreModuleIdentification(analysis().system, session().ModuleFileName,
                              session().ModuleFileFolder, 14, typed);
    EXPECT_EQ(ModuleIdentificationView(analysis().system, session().ModuleFileName,
                                       session().ModuleFileFolder, 14),
              QStringList(12, QString()));
}

// Each test starts from one row with u 0.5 and a confidence of 95 and edits it through type(),
// which goes the way of a cell entry: find the column, load the row's cells, enter the text. An
// empty Refusals means the entry was taken, and the tests then look at both the stored row and the
// cells.
class PanelEntryTest : public ModulePanelTest {
protected:
    PanelEntryTest() {
        setRows({{"a", 1.0, 0.5}}, "Y = a");
        auto& a = analysis();
        a.system[kModule].row(1).ModuleParameterStdUncertaintyFormat = QStringLiteral("#,##0.000");
        a.system[kModule].row(1).ModuleParameterConfidence = 95;
        a.system[kModule].row(1).ModuleParameterConfidenceFormat = QStringLiteral("##0.00");
    }
    // The tests name a quantity and not a column, so the same edit can run under either map. If
    // the map lacks the kind, column stays 0, which is no quantity's column.
    Refusals type(const ModulePanelColumns& map, PanelColumnKind kind, const QString& text) {
        int column = 0;
        for (int c = 1; c <= map.count; ++c)
            if (PanelColumnKindOf(map, c) == kind)
                column = c;
        // The cells are loaded anew from the stored row for each entry, so nothing shown by the
        // previous one carries over, and afterwards they hold the result of this entry alone.
        cells = StoredParameterRowCells(analysis(), kModule, 1);
        return EnterPanelCell(analysis(), session(), kModule, 1, map, column, text, cells);
    }
    // A snapshot of the fields that the tested entries may change, for comparison before and
    // after. A field missing from this tuple could change without a test noticing, so a new field
    // that a panel entry writes belongs here too.
    static auto rowTables(const Analysis& a) {
        return std::make_tuple(
            eachRow(a.system, &ParameterRow::ModuleParameterStdUncertainty),
            eachRow(a.system, &ParameterRow::ModuleParameterStdUncertaintyFormat),
            eachRow(a.system, &ParameterRow::ModuleParameterLimits),
            eachRow(a.system, &ParameterRow::ModuleParameterLimitsFormat),
            eachRow(a.system, &ParameterRow::ModuleParameterConfidence),
            eachRow(a.system, &ParameterRow::ModuleParameterConfidenceFormat),
            eachRow(a.system, &ParameterRow::ModuleParameterCoefficient),
            eachRow(a.system, &ParameterRow::ModuleParameterCoefficientFormat),
            eachRow(a.system, &ParameterRow::ModuleParameterUncertaintyEntered),
            eachRow(a.system, &ParameterRow::ModuleParameterLimitsEntered),
            eachRow(a.system, &ParameterRow::ModuleParameterFromWorksheet));
    }
    // Takes only members of type double, so flags and formats are read from the row directly.
    double at(double ParameterRow::*member) { return analysis().system[kModule].row(1).*member; }
    ParameterRowCells cells;
};

TEST_F(PanelEntryTest, AComponentStoresAPositiveU) {
    auto& a = analysis();
    // Coefficient 0: taken as 1, and shown.
    EXPECT_TRUE(type(kGridViewColumns, PanelColumnKind::Component, "0.8").empty());
    EXPECT_EQ(at(&ParameterRow::ModuleParameterCoefficient), 1.0);
    EXPECT_EQ(cells.coefficient, "1.000");
    EXPECT_DOUBLE_EQ(at(&ParameterRow::ModuleParameterStdUncertainty), 0.8);
    // A typed component counts as an entered uncertainty, because it is u that gets stored; -1 is
    // the set flag.
    EXPECT_EQ(a.system[kModule].row(1).ModuleParameterUncertaintyEntered, -1);
    // A negative coefficient: u = component / |c|.
    EXPECT_TRUE(type(kGridViewColumns, PanelColumnKind::Coefficient, "-2").empty());
    EXPECT_EQ(cells.coefficient, "-2");
    // A new coefficient leaves u at 0.8, and the component follows: 2 * 0.8 = 1.6.
    EXPECT_EQ(cells.component, "1.6");
    EXPECT_TRUE(type(kGridViewColumns, PanelColumnKind::Component, "4").empty());
    // The component 4 over |-2| gives 2. Dividing by the signed coefficient would store -2 as an
    // uncertainty.
    EXPECT_DOUBLE_EQ(at(&ParameterRow::ModuleParameterStdUncertainty), 2.0);
    EXPECT_EQ(cells.component, "4");
    EXPECT_FALSE(cells.limits.isEmpty());
    // A cleared coefficient: blank cell, format "#,##0.000".
    EXPECT_TRUE(type(kGridViewColumns, PanelColumnKind::Coefficient, "").empty());
    EXPECT_EQ(at(&ParameterRow::ModuleParameterCoefficient), 0.0);
    EXPECT_EQ(a.system[kModule].row(1).ModuleParameterCoefficientFormat, "#,##0.000");
    EXPECT_EQ(cells.coefficient, "");
}

TEST_F(PanelEntryTest, ConfidenceOfAWorksheetRow) {
    auto& a = analysis();
    a.system[kModule].row(1).ModuleParameterFromWorksheet = -1;
    a.system[kModule].row(1).ModuleParameterDegFreedom = 10;
    EXPECT_TRUE(type(kGridViewColumns, PanelColumnKind::Confidence, "100").empty());
    // At 100 percent the limits are those of a uniform distribution, u * sqrt(3), about 0.866 for
    // u = 0.5; a t quantile would be infinite there.
    EXPECT_NEAR(at(&ParameterRow::ModuleParameterLimits), 0.5 * std::sqrt(3.0), 1e-12);
    EXPECT_TRUE(type(kGridViewColumns, PanelColumnKind::Confidence, "99.99").empty());
    // The confidence is two-sided, so 99.99 percent leaves 0.00005 in each tail and the quantile
    // is taken at 0.99995, with the row's 10 degrees of freedom.
    const double t = double(
        boost::math::quantile(boost::math::students_t_distribution<long double>(10), 0.99995L));
    EXPECT_NEAR(at(&ParameterRow::ModuleParameterLimits), 0.5 * t, 1e-9);
    // A new confidence moves the limits only; u stays as it was.
    EXPECT_DOUBLE_EQ(at(&ParameterRow::ModuleParameterStdUncertainty), 0.5);

    // Cleared: 0 with "0.00", then the blank cell's "##0.00".
    EXPECT_TRUE(type(kGridViewColumns, PanelColumnKind::Confidence, "").empty());
    EXPECT_EQ(at(&ParameterRow::ModuleParameterConfidence), 0.0);
    EXPECT_EQ(a.system[kModule].row(1).ModuleParameterConfidenceFormat, "##0.00");
    EXPECT_EQ(cells.confidence, "");
}

TEST_F(PanelEntryTest, BothColumnMapsGiveTheSameTables) {
    // The order matters, since each entry works on the result of the one before. The last one
    // meets the coefficient -0.25, so the component 3 stores u = 3 / 0.25 = 12 over the tiny u
    // typed just before.
    const struct {
        PanelColumnKind kind;
        const char* text;
    } edits[] = {{PanelColumnKind::Limits, "1.5"},
                 {PanelColumnKind::Confidence, "99"},
                 {PanelColumnKind::Coefficient, "-0.25"},
                 {PanelColumnKind::StdUncertainty, "0.00000005"},
                 {PanelColumnKind::Component, "3"}};
    for (const auto& e : edits)
        EXPECT_TRUE(type(kGridViewColumns, e.kind, QString::fromLatin1(e.text)).empty());
    const auto grid = rowTables(analysis());
    // A copy is needed because type() overwrites cells in the second run.
    const ParameterRowCells gridCells = cells;
    // The second run needs the same start as the first, so the row is built again with the values
    // of the fixture's constructor. A change to those values must be made in both places, or the
    // tables differ for that reason alone.
    ResetAnalysis(analysis(), session(), *state_);
    session().CurrentModule = kModule;
    setRows({{"a", 1.0, 0.5}}, "Y = a");
    analysis().system[kModule].row(1).ModuleParameterStdUncertaintyFormat =
        QStringLiteral("#,##0.000");
    analysis().system[kModule].row(1).ModuleParameterConfidence = 95;
    analysis().system[kModule].row(1).ModuleParameterConfidenceFormat = QStringLiteral("##0.00");
    for (const auto& e : edits)
        EXPECT_TRUE(type(kDiagramViewColumns, e.kind, QString::fromLatin1(e.text)).empty());
    EXPECT_TRUE(rowTables(analysis()) == grid);
    EXPECT_EQ(cells.component, gridCells.component);
    EXPECT_EQ(cells.limits, gridCells.limits);
}

TEST_F(PanelEntryTest, ALetterInANumberCellChangesNothing) {
    // Taken once before the loop, so a change left behind by any of the entries would also show in
    // the later rounds.
    const auto before = rowTables(analysis());
    for (PanelColumnKind kind :
         {PanelColumnKind::StdUncertainty, PanelColumnKind::Confidence, PanelColumnKind::Limits,
          PanelColumnKind::Coefficient, PanelColumnKind::Component}) {
        const Refusals r = type(kGridViewColumns, kind, "1x");
        ASSERT_EQ(r.size(), 1u) << int(kind);
        EXPECT_FALSE(r[0].text.isEmpty());
        EXPECT_TRUE(rowTables(analysis()) == before) << int(kind);
    }
}

// A magnitude whose square the uncertainty cannot take is refused in every
// number column of either view; 1E+100 itself is a number still.
TEST_F(PanelEntryTest, AValueTooLargeToSquareChangesNothing) {
    const auto before = rowTables(analysis());
    for (const ModulePanelColumns* map : {&kGridViewColumns, &kDiagramViewColumns})
        for (PanelColumnKind kind : {PanelColumnKind::StdUncertainty, PanelColumnKind::Limits,
                                     PanelColumnKind::Coefficient, PanelColumnKind::Component}) {
            // The square of 1e300 overflows a double, but that of -2E+150 is 4e300 and still fits.
            // The limit therefore lies below plain overflow, and it goes by magnitude, not sign.
            for (const char* typed : {"1e300", "-2E+150"}) {
                const Refusals r = type(*map, kind, QString::fromLatin1(typed));
                ASSERT_EQ(r.size(), 1u) << typed;
                EXPECT_EQ(r[0].text, kLargestPanelValueText);
                EXPECT_TRUE(rowTables(analysis()) == before) << typed;
            }
        }
    EXPECT_TRUE(type(kDiagramViewColumns, PanelColumnKind::StdUncertainty, "1E+100").empty());
    EXPECT_DOUBLE_EQ(at(&ParameterRow::ModuleParameterStdUncertainty), 1e100);
    // Typed u: the flag of an entered uncertainty, as the analysis file keeps it.
    EXPECT_EQ(analysis().system[kModule].row(1).ModuleParameterUncertaintyEntered, -1);
    // Typing u makes it the entered quantity, and the limits are then marked as not entered.
    EXPECT_EQ(analysis().system[kModule].row(1).ModuleParameterLimitsEntered, 0);
}

// The checked name sits at index 2 and the row is passed as 3, as rows count from 1. "A" collides
// with the "a" of row 1, so case does not distinguish names, and the message gives the row of the
// other one.
TEST_F(ModulePanelTest, NamesTheEquationsCouldNotSeeAreRefused) {
    QStringList names(30);
    names[0] = QStringLiteral("a");
    const struct {
        const char* name;
        const char* inText;  // a word of the message
    } refused[] = {{"my var", "cannot name"},    {"Mod", "cannot name"},
                   {"Step", "cannot name"},      {"Sin", "already a name"},
                   {"Output", "already a name"}, {"A", "already exists in row 1"}};
    for (const auto& c : refused) {
        names[2] = QString::fromLatin1(c.name);
        const auto r = ParameterNameRefusal(equations(), names, 3);
        ASSERT_TRUE(r) << c.name;
        EXPECT_TRUE(r->text.contains(QLatin1String(c.inText)))
            << c.name << ": " << r->text.toStdString();
    }
    // An empty name is no error, and "ab" may stand beside "a" because whole names are compared.
    for (const char* ok : {"b", "", "x_1", "ab"}) {
        names[2] = QString::fromLatin1(ok);
        EXPECT_FALSE(ParameterNameRefusal(equations(), names, 3)) << ok;
    }
    // Spaces around the name and its case are ignored, but two empty names do not count as a
    // match, so a blank row raises no question.
    EXPECT_TRUE(NameIsInputVariable(QStringLiteral(" vin "), QStringLiteral("Vin")));
    EXPECT_FALSE(NameIsInputVariable(QString(), QString()));
    EXPECT_EQ(InputVariableQuestion(3),
              "The variable you entered in row 3 is the same as the module input variable.  "
              "This may prevent the sensitivity coefficient from being computed.\r\n\r\n"
              "Do you want to use the same name for both variables (not recommended)?");
}

// The result has one flag per name, true when the equation does not use it. An empty name gives
// false, so a blank row is not reported as missing.
TEST_F(ModulePanelTest, NamesNotInTheEquationAreOneTokenTest) {
    const QStringList names{"a", "b", "c", "", "ab"};
    EXPECT_EQ(NamesNotInEquation(session(), "Y = a + b", names),
              (QList<bool>{false, false, true, false, true}));
    // Names are matched as whole tokens: "xab" contains both "a" and "ab" as text and still uses
    // neither, while the b inside Sqr(b) counts.
    EXPECT_EQ(NamesNotInEquation(session(), "Y = Sqr(b) + xab", names),
              (QList<bool>{true, false, true, false, true}));
}

}  // namespace
