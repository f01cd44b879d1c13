// A parameter row typed into a system view: the conversions between limits
// and standard uncertainty against Boost.Math, the refused entries, and the
// names an equation adds to the grid.
#include <gtest/gtest.h>

#include <bit>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <tuple>

#include "SystemFixture.h"
#include "core/TemplateIdentification.h"
#include "platform/numbers/NumberFormatter.h"
#include "platform/numbers/NumberParsing.h"
#include "support/StateComparison.h"
#include "support/TypedNumbers.h"
#include "system/ParameterRowEntry.h"

namespace {

using Big = long double;
constexpr int kRow = 1;

double z975() {
    return double(boost::math::quantile(boost::math::normal_distribution<Big>(), 0.975L));
}

class ParameterRowEntryTest : public SystemFixture {
protected:
    ParameterRowEntryTest() {
        setRows({{"a", 1.0}}, QStringLiteral("y = a"));
        analysis().system[kModule].row(kRow).ModuleParameterConfidence = 95;
        analysis().system[kModule].row(kRow).ModuleParameterConfidenceFormat =
            QStringLiteral("##0.000");
    }
    Refusals enter(ParameterRowColumn column, const QString& typed) {
        return EnterParameterRowValue(analysis(), kModule, kRow, column, typed, cells);
    }
    // The row's stored values and flags.
    static auto rowTables(const Analysis& a) {
        return std::make_tuple(
            eachRow(a.system, &ParameterRow::ModuleParameterStdUncertainty),
            eachRow(a.system, &ParameterRow::ModuleParameterStdUncertaintyFormat),
            eachRow(a.system, &ParameterRow::ModuleParameterLimits),
            eachRow(a.system, &ParameterRow::ModuleParameterLimitsFormat),
            eachRow(a.system, &ParameterRow::ModuleParameterConfidence),
            eachRow(a.system, &ParameterRow::ModuleParameterConfidenceFormat),
            eachRow(a.system, &ParameterRow::ModuleParameterUncertaintyEntered),
            eachRow(a.system, &ParameterRow::ModuleParameterLimitsEntered),
            eachRow(a.system, &ParameterRow::ModuleParameterFromWorksheet));
    }
    double u() { return analysis().system[kModule].row(kRow).ModuleParameterStdUncertainty; }
    double limits() { return analysis().system[kModule].row(kRow).ModuleParameterLimits; }
    ParameterRowCells cells{QString(), QStringLiteral("95.000"), QString(), QString(), QString()};
};

// The row grid reads a typed number as every other box does, and a text
// that is no number under the region is refused as no number, not as one
// too large.
TEST_F(ParameterRowEntryTest, TypedNumbersReadAsEveryBoxReadsThem) {
    for (Region region : {Region::English, Region::German}) {
        ScopedRegion machine(region, state_.get());
        // The confidence cell as the grid shows it under the region.
        cells.confidence = formatNumber(95.0, QStringLiteral("##0.000"));
        for (const TypedNumberCase& c : kTypedNumbers) {
            SCOPED_TRACE(std::string(regionName(region)) + ": " + c.typed);
            const Refusals r = enter(ParameterRowColumn::StdUncertainty, QString::fromLatin1(c.typed));
            if (c.under(region)) {
                EXPECT_TRUE(r.empty()) << (r.empty() ? std::string() : r.front().text.toStdString());
                EXPECT_DOUBLE_EQ(analysis().system[kModule].row(kRow).ModuleParameterStdUncertainty,
                                 *c.under(region));
            } else {
                ASSERT_EQ(r.size(), 1u);
                EXPECT_EQ(r.front().text, TypedNumberRefusal(QString::fromLatin1(c.typed)));
                EXPECT_EQ(r.front().title, kTypedNumberRefusalTitle);
            }
        }
    }
}

TEST_F(ParameterRowEntryTest, LimitsGiveTheStandardUncertainty) {
    struct Case {
        const char* confidence;
        double expected;
        const char* cell;
    } cases[] = {{"95.000", 1.0 / z975(), "0.5102"},
                 {"100.000", 1.0 / std::sqrt(3.0), "0.5774"},
                 {"0", 0.0, ""}};
    for (const Case& c : cases) {
        cells.confidence = QString::fromLatin1(c.confidence);
        EXPECT_TRUE(enter(ParameterRowColumn::Limits, QStringLiteral("1.0")).empty());
        EXPECT_NEAR(u(), c.expected, 1e-12) << c.confidence;
        EXPECT_EQ(cells.stdUncertainty, QString::fromLatin1(c.cell)) << c.confidence;
    }
}

TEST_F(ParameterRowEntryTest, AWorksheetRowsLimitsTakeStudentsT) {
    analysis().system[kModule].row(kRow).ModuleParameterDegFreedom = 10;
    analysis().system[kModule].row(kRow).ModuleParameterStdUncertainty = 0.5;
    analysis().system[kModule].row(kRow).ModuleParameterFromWorksheet = -1;
    cells.confidence = QStringLiteral("95.00");
    EXPECT_TRUE(StandardUncertaintyToLimits(analysis(), kModule, kRow, cells).empty());
    const double t =
        double(boost::math::quantile(boost::math::students_t_distribution<Big>(10), 0.975L));
    EXPECT_NEAR(limits(), 0.5 * t, 1e-9);
    // 0.5 x 2.2281389 = 1.1140694.
    EXPECT_EQ(cells.limits, "1.1141");
    EXPECT_NEAR(analysis().system[kModule].row(kRow).ModuleWorksheetTStatistic, t, 1e-9);

    // Typed, the row is the analyst's; its degrees of freedom still count.
    EXPECT_TRUE(enter(ParameterRowColumn::StdUncertainty, QStringLiteral("0.5")).empty());
    EXPECT_EQ(analysis().system[kModule].row(kRow).ModuleParameterFromWorksheet, 0);
    EXPECT_NEAR(limits(), 0.5 * t, 1e-9);
}

TEST_F(ParameterRowEntryTest, RefusedEntriesLeaveTablesAndCellsAlone) {
    EXPECT_TRUE(enter(ParameterRowColumn::Limits, QStringLiteral("2.0")).empty());
    const auto before = rowTables(analysis());
    const ParameterRowCells shown = cells;
    struct Case {
        ParameterRowColumn column;
        const char* typed;
        const QString& title;
    } cases[] = {{ParameterRowColumn::Confidence, "150", kConfidenceRefusalTitle},
                 {ParameterRowColumn::Confidence, "-1", kConfidenceRefusalTitle},
                 {ParameterRowColumn::Confidence, "abc", kTypedNumberRefusalTitle},
                 {ParameterRowColumn::Limits, "0", kLimitsRefusalTitle},
                 {ParameterRowColumn::Limits, "-1", kLimitsRefusalTitle},
                 {ParameterRowColumn::Limits, "x1", kTypedNumberRefusalTitle},
                 {ParameterRowColumn::StdUncertainty, "0", kSigmaRefusalTitle},
                 {ParameterRowColumn::StdUncertainty, "-0.5", kSigmaRefusalTitle},
                 {ParameterRowColumn::StdUncertainty, "q", kTypedNumberRefusalTitle}};
    for (const Case& c : cases) {
        const Refusals r = enter(c.column, QString::fromLatin1(c.typed));
        ASSERT_EQ(r.size(), 1u) << c.typed;
        EXPECT_EQ(r[0].title, c.title) << c.typed;
        EXPECT_TRUE(rowTables(analysis()) == before) << c.typed;
        EXPECT_EQ(cells.limits, shown.limits);
        EXPECT_EQ(cells.confidence, shown.confidence);
    }
}

TEST_F(ParameterRowEntryTest, ABadConfidenceCellFallsBackToTheStoredOne) {
    cells.confidence = QStringLiteral("150");
    cells.limits = QStringLiteral("1.0");
    const Refusals r = LimitsToStandardUncertainty(analysis(), kModule, kRow, cells);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].text, kConfidenceRefusalText);
    EXPECT_EQ(cells.confidence, "95.000");
    EXPECT_NEAR(u(), 1.0 / z975(), 1e-12);
}

// The limits take the other cells' decimals only as far as their value has
// digits: beside a cell of 14 decimals, limits of 0.001 read "0.0010"; limits
// with more digits keep what the cells give.
TEST_F(ParameterRowEntryTest, LimitsShowTheDigitsTheirValueHas) {
    struct Case {
        const char* confidence;
        double u;
        double limits;
        const char* cell;
    } cases[] = {{"100.00000000000000", 0.001 / std::sqrt(3.0), 0.001, "0.0010"},
                 {"100.00000000000000", 0.25 / std::sqrt(3.0), 0.25, "0.250"},
                 {"95.00", 0.5, 0.5 * z975(), "0.9800"}};
    for (const Case& c : cases) {
        analysis().system[kModule].row(kRow).ModuleParameterStdUncertainty = c.u;
        cells.confidence = QString::fromLatin1(c.confidence);
        EXPECT_TRUE(StandardUncertaintyToLimits(analysis(), kModule, kRow, cells).empty());
        EXPECT_NEAR(limits(), c.limits, 1e-15) << c.confidence;
        EXPECT_EQ(cells.limits.toStdString(), c.cell) << c.confidence;
    }
    // The same rule for the u that limits give.
    cells.confidence = QStringLiteral("100.00000000000000");
    EXPECT_TRUE(enter(ParameterRowColumn::Limits, QString::number(std::sqrt(3.0) * 0.002, 'g', 17)).empty());
    EXPECT_NEAR(u(), 0.002, 1e-15);
}

// A cell taken again as it shows, in a row shown as stored, changes nothing:
// a converter's half step of 2.5 V / 65536 as limits at 100 % has
// u = 2.5 / 65536 / sqrt(12), shown to 14 decimals, and its coefficient
// 65536 / 2.5 (a derivative off by a few parts in 1e10) shows as 26,214.
TEST_F(ParameterRowEntryTest, ACellTakenAsItShowsChangesNothing) {
    ParameterRow& row = analysis().system[kModule].row(kRow);
    row.ModuleParameterConfidence = 100;
    row.ModuleParameterConfidenceFormat = QStringLiteral("##0");
    cells = StoredParameterRowCells(analysis(), kModule, kRow);
    ASSERT_TRUE(enter(ParameterRowColumn::Limits, QStringLiteral("0.000019073486328125")).empty());
    row.ModuleParameterCoefficient = 26214.400005219839;
    row.ModuleParameterCoefficientFormat = QStringLiteral("#,##0");
    const double lsb = 2.5 / 65536.0 / std::sqrt(12.0);
    ASSERT_EQ(std::bit_cast<quint64>(u()), std::bit_cast<quint64>(lsb));
    const ParameterRowCells shown = StoredParameterRowCells(analysis(), kModule, kRow);
    ASSERT_EQ(shown.stdUncertainty, "0.00001101208247");
    const auto before = rowTables(analysis());
    for (const auto& [column, text] :
         {std::pair{ParameterRowColumn::StdUncertainty, shown.stdUncertainty},
          std::pair{ParameterRowColumn::Limits, shown.limits},
          std::pair{ParameterRowColumn::Coefficient, shown.coefficient},
          std::pair{ParameterRowColumn::Component, shown.component}}) {
        cells = shown;
        EXPECT_TRUE(enter(column, text).empty()) << text.toStdString();
        EXPECT_TRUE(rowTables(analysis()) == before) << text.toStdString();
        EXPECT_EQ(row.ModuleParameterCoefficient, 26214.400005219839) << text.toStdString();
    }
    // Another text is an entry.
    cells = shown;
    EXPECT_TRUE(enter(ParameterRowColumn::StdUncertainty, QStringLiteral("0.000011")).empty());
    EXPECT_EQ(u(), 0.000011);
}

// The confidence of k = 1, 68.2689...%, shows as 68.27: taken again as it
// shows, it leaves the row's limits (from a typed u) or its u (from typed
// limits) bit for bit; 68.27 itself would give k = 1.00002.
TEST_F(ParameterRowEntryTest, AConfidenceTakenAsItShowsChangesNothing) {
    const double p = 100.0 * std::erf(1.0 / std::sqrt(2.0));
    for (ParameterRowColumn typed : {ParameterRowColumn::StdUncertainty, ParameterRowColumn::Limits}) {
        ParameterRow& row = analysis().system[kModule].row(kRow);
        row.ModuleParameterConfidence = p;
        row.ModuleParameterConfidenceFormat = QStringLiteral("##0.00");
        row.ModuleParameterDegFreedom = 0;
        cells = StoredParameterRowCells(analysis(), kModule, kRow);
        ASSERT_EQ(cells.confidence, "68.27");
        ASSERT_TRUE(enter(typed, QStringLiteral("0.05")).empty());
        ASSERT_NEAR(limits(), u(), 1e-12);
        const auto before = rowTables(analysis());
        const ParameterRowCells shown = StoredParameterRowCells(analysis(), kModule, kRow);
        for (const QString& text : {shown.confidence, shown.confidence + QStringLiteral(" %")}) {
            cells = shown;
            EXPECT_TRUE(enter(ParameterRowColumn::Confidence, text).empty());
            EXPECT_TRUE(rowTables(analysis()) == before) << text.toStdString();
            EXPECT_EQ(row.ModuleParameterConfidence, p);
        }
        // Another text is an entry.
        cells = shown;
        EXPECT_TRUE(enter(ParameterRowColumn::Confidence, QStringLiteral("95")).empty());
        EXPECT_EQ(row.ModuleParameterConfidence, 95.0);
    }
}

// An emptied u, typed or through its component, leaves no limits, no
// confidence and no component behind; the row counts for nothing.
TEST_F(ParameterRowEntryTest, AnEmptiedUncertaintyTakesWhatItStoodFor) {
    for (ParameterRowColumn column :
         {ParameterRowColumn::StdUncertainty, ParameterRowColumn::Component}) {
        cells.confidence = QStringLiteral("95.000");
        analysis().system[kModule].row(kRow).ModuleParameterConfidence = 95;
        EXPECT_TRUE(enter(ParameterRowColumn::StdUncertainty, QStringLiteral("0.05")).empty());
        ASSERT_NEAR(limits(), 0.05 * z975(), 1e-12);
        EXPECT_TRUE(enter(column, QString()).empty());
        const ParameterRow& row = analysis().system[kModule].row(kRow);
        EXPECT_EQ(row.ModuleParameterStdUncertainty, 0.0);
        EXPECT_EQ(row.ModuleParameterLimits, 0.0);
        EXPECT_EQ(row.ModuleParameterConfidence, 0.0);
        EXPECT_TRUE(cells.stdUncertainty.isEmpty());
        EXPECT_TRUE(cells.confidence.isEmpty());
        EXPECT_TRUE(cells.limits.isEmpty());
        EXPECT_TRUE(cells.component.isEmpty());
    }
}

// The component |c| u takes the rule of the other cells: u's decimals or
// its own to a relative 0.001, and below 1e-6 the exponent form, never 14
// decimals of zeros.
TEST(ComponentTextTest, TheComponentShowsItsDigitsAsTheOtherCellsDo) {
    struct Case {
        double u;
        const char* uFormat;
        double c;
        const char* shown;
    } cases[] = {
        {0.019, "#,##0.000", 0.98, "0.01862"},  // 0.01862 to 0.001, more than u's 3
        {0.5, "#,##0.00", -2.0, "1.00"},        // u's decimals, |c|
        {0.0000058, "#,##0.0000000", 1.0, "0.0000058"},
        {0.001, "#,##0.000", 3e-11, "3E-14"},           // was 0.00000000000003
        {0.001, "#,##0.000", 1.23456e-9, "1.235E-12"},  // was 0.00000000000123
        {1e-16, "#E+00", 1.0, "1E-16"},
        {0.5, "#,##0.00", 0.0, ""},  // no coefficient, no component
        {0.0, "#,##0.00", 1.0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComponentText(c.u, QString::fromLatin1(c.uFormat), c.c),
                  QString::fromLatin1(c.shown))
            << c.u << " " << c.c;
}

TEST(AddParametersTest, FreeRowsFromTheBottomOfTheBlockFirst) {
    QStringList names{"a", "", " ", "b"};
    const AddedParameters added =
        AddParametersFromEquation(names, {"x", "y", "z", " a ", "B", "in"}, QStringLiteral(" In "));
    EXPECT_EQ(added.rows, (std::vector<int>{3, 2, 5}));
    EXPECT_EQ(names.mid(0, 6), (QStringList{"a", "y", "x", "b", "z", ""}));
    EXPECT_TRUE(added.notPlaced.isEmpty());
    EXPECT_FALSE(NotPlacedParametersRefusal(added));
}

TEST(AddParametersTest, StopsAtThirtyAndNamesWhatDidNotFit) {
    QStringList names;
    QStringList vars;
    for (int i = 1; i <= 31; ++i)
        vars << QStringLiteral("v%1").arg(i);
    const AddedParameters added = AddParametersFromEquation(names, vars, QString());
    EXPECT_EQ(names.size(), 30);
    EXPECT_EQ(names.last(), "v30");
    EXPECT_EQ(added.notPlaced, QStringList{"v31"});
    const auto message = NotPlacedParametersRefusal(added);
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->text.contains("v31"));
}

}  // namespace

namespace {

// A worksheet row of 8 degrees of freedom at k = 1 (65.34 %): a u typed over
// it keeps Student's t for its limits, as the limits' conversion back does.
TEST_F(ParameterRowEntryTest, AUTypedOverAFiniteDegreesOfFreedomRowKeepsStudentsT) {
    Analysis& a = analysis();
    const double p = 65.34;
    a.system[kModule].row(kRow).ModuleParameterConfidence = p;
    a.system[kModule].row(kRow).ModuleParameterDegFreedom = 8.0;
    a.system[kModule].row(kRow).ModuleParameterFromWorksheet = -1;
    cells.confidence = QStringLiteral("65.34");
    const double t8 = double(boost::math::quantile(
        boost::math::students_t_distribution<Big>(8), 0.5L + Big(p) / 200.0L));
    for (const char* typed : {"13.4", "6.7"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(enter(ParameterRowColumn::StdUncertainty, QString::fromLatin1(typed)).empty());
        EXPECT_NEAR(limits(), t8 * QString::fromLatin1(typed).toDouble(), 1e-9);
    }
    EXPECT_NEAR(t8, 1.0, 1e-3);
    // Without degrees of freedom the normal factor applies.
    a.system[kModule].row(kRow).ModuleParameterDegFreedom = 0.0;
    ASSERT_TRUE(enter(ParameterRowColumn::StdUncertainty, QStringLiteral("6.7")).empty());
    const double z = double(boost::math::quantile(boost::math::normal_distribution<Big>(),
                                                  0.5L + Big(p) / 200.0L));
    EXPECT_NEAR(limits(), z * 6.7, 1e-9);
}

}  // namespace
