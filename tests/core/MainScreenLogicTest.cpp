#include "core/MainScreenLogic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "core/HighPrecision.h"
#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

namespace {

class MainScreenLogicTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

protected:
    void SetUp() override {
        ShellTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        ResetAnalysis(analysis, session, settings);
    }
};

TEST_F(MainScreenLogicTest, GridMeasuresShareWhatTheCaptionColumnsLeave) {
    // (1000 - 50 - 90 - 80 - 70 - 5) / 4 = 176; column 1 twice that less 4.
    const MainGridColumns c = mainGridColumnWidths(1000, 50, 90, 80, 70, 1);
    EXPECT_EQ(c.width[1], 348);
    EXPECT_EQ(c.width[3], 176);
    EXPECT_EQ(c.width[5], 176);
    EXPECT_EQ(c.width[2] + c.width[4] + c.width[6] + c.width[7], 290);
    // (400 - 36 - 3) / 13 - 1 = 26.
    EXPECT_EQ(mainGridRowHeight(400, 36, 1), 26);
}

TEST_F(MainScreenLogicTest, ScreenScaleThresholds) {
    struct Case {
        double scale;
        int font;
        bool toolbar;
        bool small;
    };
    for (const Case c :
         {Case{1.41, 10, true, false}, Case{1.4, 8, true, false}, Case{1.01, 8, true, false},
          Case{1.0, 7, true, false}, Case{0.85, 7, true, false}, Case{0.84, 7, false, false},
          Case{0.8, 7, false, false}, Case{0.79, 7, false, true}}) {
        SCOPED_TRACE(c.scale);
        EXPECT_EQ(mainPanelFontSize(c.scale), c.font);
        EXPECT_EQ(mainToolbarShown(c.scale), c.toolbar);
        EXPECT_EQ(isSmallMainScreen(c.scale, c.scale), c.small);
    }
}

TEST_F(MainScreenLogicTest, HeadingsTakeTheOffsetOrElseTheNominalUnits) {
    analysis.records.SUParameter.NominalUnits = QStringLiteral("V");
    EXPECT_EQ(stdUncertaintyHeading(mainHeadingUnits(analysis)),
              QStringLiteral("Std Uncertainty\n(V)"));
    analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
    EXPECT_EQ(errorLimitsHeading(mainHeadingUnits(analysis)),
              QString(QChar(0xB1)) + QStringLiteral(" Error Limits\n(mV)"));
    // The set-up's headings fall back on the measuring parameter's offset units.
    analysis.records.SUParameter.OffsetUnits.clear();
    EXPECT_EQ(mainGridDesignHeadings(analysis)[3], QStringLiteral("Std Uncertainty\n()"));
}

TEST_F(MainScreenLogicTest, CaptionsFitTheScreen) {
    EXPECT_EQ(fittedButtonCaption(2, true, QStringLiteral("x")),
              QStringLiteral("Meas. Parameter Bias"));
    EXPECT_EQ(fittedButtonCaption(3, true, QStringLiteral("x")),
              QStringLiteral("Subj. Pmtr. Random"));
    EXPECT_EQ(fittedButtonCaption(2, false, QStringLiteral("kept")), QStringLiteral("kept"));
    EXPECT_EQ(fittedButtonCaption(5, false, QStringLiteral("x")),
              QStringLiteral("Subject Parameter Resolution"));
    EXPECT_EQ(fittedButtonCaption(7, true, QStringLiteral("kept")), QStringLiteral("kept"));
    fillErrorSourceNames(session.ErrorSourceNames);
    EXPECT_EQ(session.ErrorSourceNames[11], QStringLiteral("User Defined"));
    EXPECT_EQ(session.ErrorSourceNames[12], QStringLiteral("Process Uncertainty"));
}

TEST_F(MainScreenLogicTest, DegreesOfFreedomShowTheStoredValueLessOne) {
    struct Case {
        double stored;
        double u;
        const char* text;
        bool symbol;
    };
    const QString inf = kInfinitySign;
    for (const Case c :
         {Case{2, 1, "1", false}, Case{11, 1, "10", false}, Case{4999, 1, "4,998", false},
          Case{0, 1, nullptr, true}, Case{1, 1, nullptr, true}, Case{5000, 1, nullptr, true},
          Case{11, 0, "", false}}) {
        SCOPED_TRACE(c.stored);
        analysis.mainTable.rows[6].ErrorSourceStdUncertainty = c.u;
        analysis.mainTable.rows[6].ErrorSourceDegFreedom = c.stored;
        const DegreesOfFreedomCell cell = degreesOfFreedomCell(analysis, 6);
        EXPECT_EQ(cell.text, c.text ? QString::fromLatin1(c.text) : inf);
        EXPECT_EQ(cell.symbolFont, c.symbol);
    }
}

// A row below 1e-6 follows the decimals chosen for it, as the rows beside it
// do, wherever they show two significant digits; fewer decimals would show a
// run of zeros, and the exponent form stays for them.
TEST_F(MainScreenLogicTest, RowsBelowAMillionthFollowTheirChosenDecimals) {
    const struct {
        double value;
        const char* format;
        const char* shown;
    } cases[] = {
        {2.8867513459481287e-7, "#,##0.0000000000", "0.0000002887"},
        {2.8867513459481287e-7, "#,##0.00000000", "0.00000029"},
        {2.8867513459481287e-7, "#,##0.0000000", "2.887E-7"},
        {2.8867513459481287e-9, "#,##0.0000000000", "0.0000000029"},
        {2.8867513459481287e-4, "#,##0.0000000000", "0.0002886751"},
        {0.0, "#,##0.0000000000", "0.0000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rowUncertaintyText(c.value, QString::fromLatin1(c.format)),
                  QString::fromLatin1(c.shown))
            << c.value << " " << c.format;
    }
}

// A row reads in one form: u = 9.535e-7 with t(0.975, 8) = 2.306004 gives
// limits 2.198774e-6, which alone would show fixed beside u's exponent form.
TEST_F(MainScreenLogicTest, ARowShowsItsUncertaintyAndLimitsInOneForm) {
    const double t = 2.306004135204166;
    const struct {
        double u, limits;
        const char* format;
        const char *uShown, *limitsShown;
    } cases[] = {
        {9.535e-7, 9.535e-7 * t, "#,##0.000", "9.535E-7", "2.199E-6"},
        {9.535e-7, 9.535e-7 * t, "#,##0.0000000", "9.535E-7", "2.199E-6"},
        // Decimals enough for u: both fixed.
        {9.535e-7, 9.535e-7 * t, "#,##0.00000000", "0.00000095", "0.00000220"},
        // Limits below a millionth beside a u above it (k < 1).
        {1.2e-6, 1.2e-6 * 0.6744897501960817, "#,##0.000", "1.200E-6", "8.094E-7"},
        {0.5, 0.98, "#,##0.000", "0.500", "0.980"},
        // Nothing beside: the value's own form.
        {2.2e-6, 0.0, "#,##0.000", "0.0000022", "0.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.u);
        ErrorSourceRow row;
        row.ErrorSourceStdUncertainty = c.u;
        row.ErrorSourceLimits = c.limits;
        row.ErrorSourceStdUncertaintyFormat = row.ErrorSourceLimitsFormat =
            QString::fromLatin1(c.format);
        EXPECT_EQ(rowUncertaintyCell(row).toStdString(), c.uShown);
        EXPECT_EQ(rowLimitsCell(row).toStdString(), c.limitsShown);
    }
}

TEST_F(MainScreenLogicTest, RandomRowOutsideTheConfigurationShowsNothing) {
    analysis.mainTable.rows[2].ErrorSourceStdUncertainty =
        analysis.mainTable.rows[3].ErrorSourceStdUncertainty = 1;
    analysis.mainTable.rows[2].ErrorSourceDegFreedom =
        analysis.mainTable.rows[3].ErrorSourceDegFreedom = 10;
    session.ComponentUncertaintyType[2] = session.ComponentUncertaintyType[3] = QStringLiteral("A");
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("MTE");
    EXPECT_TRUE(degreesOfFreedomCell(analysis, 2).text.isEmpty());
    EXPECT_EQ(degreesOfFreedomCell(analysis, 3).text, QStringLiteral("9"));
    EXPECT_TRUE(typeColumn(analysis.mainTable, session.ComponentUncertaintyType).text[3].isEmpty());
    EXPECT_EQ(rowValueShade(analysis, settings, 3), CellShade::Silver);
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("SU");
    EXPECT_TRUE(degreesOfFreedomCell(analysis, 3).text.isEmpty());
    EXPECT_EQ(typeColumn(analysis.mainTable, session.ComponentUncertaintyType).text[3],
              QStringLiteral("A"));
    EXPECT_EQ(rowValueShade(analysis, settings, 3), CellShade::Normal);
}

TEST_F(MainScreenLogicTest, TotalTypeFromTheIncludedRows) {
    struct Case {
        const char* row1;
        const char* row3;
        bool include1;
        const char* total;
    };
    // A row without a type (no value) neither sets nor mixes the total's.
    for (const Case c : {Case{"B", "A", true, "A,B"}, Case{"B", "B", true, "B"},
                         Case{"", "A", true, "A"}, Case{"B", "A", false, "A"}}) {
        SCOPED_TRACE(std::string(c.row1) + c.row3);
        analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, false);
        analysis.mainTable.rows[0].IncludeInTotal = c.include1;
        analysis.mainTable.rows[2].IncludeInTotal = true;
        session.ComponentUncertaintyType[0] = QString::fromLatin1(c.row1);
        session.ComponentUncertaintyType[2] = QString::fromLatin1(c.row3);
        analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 1;
        const TypeColumn t = typeColumn(analysis.mainTable, session.ComponentUncertaintyType);
        EXPECT_EQ(t.text[13], QString::fromLatin1(c.total));
        EXPECT_EQ(session.ComponentUncertaintyType[12], t.text[13]);
        // An excluded row keeps its text, hidden.
        EXPECT_EQ(t.text[1], QString::fromLatin1(c.row1));
        EXPECT_EQ(t.visible[1], c.include1);
    }
    analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, false);
    EXPECT_TRUE(
        typeColumn(analysis.mainTable, session.ComponentUncertaintyType).text[13].isEmpty());
    analysis.mainTable.rows[2].IncludeInTotal = true;
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 0;
    EXPECT_TRUE(
        typeColumn(analysis.mainTable, session.ComponentUncertaintyType).text[13].isEmpty());
}

TEST_F(MainScreenLogicTest, RowShades) {
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 1;
    analysis.mainTable.rows[6].IncludeInTotal = false;
    EXPECT_EQ(rowValueShade(analysis, settings, 7), CellShade::Silver);
    analysis.mainTable.rows[6].IncludeInTotal = true;
    EXPECT_EQ(rowValueShade(analysis, settings, 7), CellShade::Normal);
    analysis.mainTable.rows[6].ErrorSourceStdUncertainty = 0;
    EXPECT_EQ(rowValueShade(analysis, settings, 7), CellShade::Normal);
    settings.BlankZerosOption = true;
    EXPECT_EQ(rowValueShade(analysis, settings, 7), CellShade::Hidden);
}

BiasRowInput biasInput(const char* distribution, double u, double a) {
    BiasRowInput in;
    in.biasStdUncertainty = u;
    in.distribution = QString::fromLatin1(distribution);
    in.halfWidth = a;
    return in;
}

TEST_F(MainScreenLogicTest, BiasLimitsFromTheDistribution) {
    struct Case {
        const char* distribution;
        double c;
        double limits;
    };
    const double z95 = ref::normalQuantile(0.975);
    // Half-width 2, u = 1, F = 1: bounded shapes scale the half-width by the
    // fraction that holds c; others take k u; 100 % is the full half-width or
    // infinite, 0 % gives 0.
    for (const Case c : {Case{"Uniform", 100, 2.0}, Case{"Normal", 100, kInfiniteValue},
                         Case{"Normal", 0, 0.0}, Case{"Normal", 95, z95}, Case{"Uniform", 95, 1.9},
                         Case{"Triangular", 95, 2.0 * (1.0 - std::sqrt(0.05))},
                         Case{"U-Shaped", 50, 2.0 * std::sin(std::numbers::pi / 4.0)},
                         Case{"Triangular", 100, 2.0}, Case{"Quadratic", 100, 2.0}}) {
        SCOPED_TRACE(std::string(c.distribution) + " " + std::to_string(c.c));
        const BiasRowValues v = computeBiasRow(biasInput(c.distribution, 1.0, 2.0), c.c, 1.0);
        EXPECT_TRUE(v.computed);
        EXPECT_NEAR(v.limits, c.limits, 1e-9 * std::max(1.0, c.limits));
    }
    // The tolerance-unit factor scales u and the limits alike.
    const BiasRowValues mv = computeBiasRow(biasInput("Uniform", 0.5, 2.0), 100, 1000);
    EXPECT_DOUBLE_EQ(mv.u, 500.0);
    EXPECT_DOUBLE_EQ(mv.limits, 2000.0);
}

TEST_F(MainScreenLogicTest, BiasLimitsFromBiasData) {
    BiasRowInput in = biasInput("Normal", 1.0, 0.0);
    in.biasDataMode = true;
    in.pctInTolerance = 99;
    in.errorLimits = 3.3;
    // The confidence the data were entered with gives back their limits.
    EXPECT_DOUBLE_EQ(computeBiasRow(in, 99, 2.0).limits, 6.6);
    in.sampleSize = 10;
    EXPECT_NEAR(computeBiasRow(in, 95, 1.0).limits, ref::tQuantile(9, 0.975), 1e-9);
    // From 5000 on the subject's row is normal, the measuring row stays t.
    in.sampleSize = 5000;
    EXPECT_NEAR(computeBiasRow(in, 95, 1.0).limits, ref::normalQuantile(0.975), 1e-9);
    in.subject = false;
    EXPECT_NEAR(computeBiasRow(in, 95, 1.0).limits, ref::tQuantile(4999, 0.975), 1e-9);
    // Uniform without a sample: the upper limit, 0 before one was typed.
    in.distribution = QStringLiteral("Uniform");
    in.sampleSize = 0;
    EXPECT_DOUBLE_EQ(computeBiasRow(in, 95, 1.0).limits, 0.0);
    in.uniformUpperLimit = 4;
    EXPECT_DOUBLE_EQ(computeBiasRow(in, 95, 1.0).limits, 3.8);
}

TEST_F(MainScreenLogicTest, BiasRowThatCannotBeComputedKeepsItsStoredLimits) {
    // A triangular row above 100 % asks for the root of a negative number.
    analysis.records.SUParameter.Distribution = QStringLiteral("Triangular");
    analysis.bias.SUDistributionHalfWidth = 2;
    session.BiasStdUncertainty[ParameterSide::Subject] = 0.5;
    analysis.mainTable.rows[0].ErrorSourceConfidence = 150;
    analysis.mainTable.rows[0].ErrorSourceLimits = 7;
    analysis.records.MTEParameter.Distribution = QStringLiteral("Uniform");
    analysis.bias.MTEDistributionHalfWidth = 2;
    session.BiasStdUncertainty[ParameterSide::Measuring] = 1;
    analysis.mainTable.rows[1].ErrorSourceConfidence = 100;
    const BiasRowsDisplay d = RefreshBiasRowValues(analysis, session);
    EXPECT_FALSE(d.row[0].computed);
    EXPECT_EQ(d.row[0].limits, kNotComputedText);
    EXPECT_EQ(d.row[0].stdUncertainty, QStringLiteral("0.500"));
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[0].ErrorSourceLimits, 7.0);
    EXPECT_TRUE(d.row[1].computed);
    EXPECT_EQ(d.row[1].limits, QStringLiteral("2.000"));
    EXPECT_EQ(d.row[1].confidence, QStringLiteral("100.00"));
    EXPECT_DOUBLE_EQ(analysis.mainTable.rows[1].ErrorSourceLimits, 2.0);
}

TEST_F(MainScreenLogicTest, BiasRowsLeaveTheSubjectInTheWorkingRecord) {
    analysis.records.SUParameter.ToleranceUnitFactor = 0;
    analysis.records.SUParameter.NominalValue = 10;
    analysis.records.SUParameter.BiasOffset = 0.1;
    analysis.records.SUParameter.SingleSidedUpper = true;
    analysis.records.MTEParameter.BiasOffset = 0.2;
    analysis.records.MTEParameter.SingleSidedLower = true;
    session.BiasStdUncertainty[ParameterSide::Subject] = 1e99;
    const BiasRowsDisplay d = RefreshBiasRowValues(analysis, session);
    EXPECT_EQ(analysis.records.SUParameter.ToleranceUnitFactor, 1.0);
    EXPECT_EQ(session.TemplateParameter.BiasOffset, 0.1);
    EXPECT_EQ(session.TemplateParameter.NominalValue, 10.0);
    EXPECT_TRUE(session.TemplateParameter.SingleSidedUpper);
    EXPECT_FALSE(session.TemplateParameter.SingleSidedLower || session.TemplateParameter.TwoSided);
    EXPECT_EQ(d.row[0].stdUncertainty, kInfiniteText);
    EXPECT_EQ(d.row[0].limits, kInfiniteText);
}

TEST_F(MainScreenLogicTest, TotalLimitsAfterAConfidenceEdit) {
    struct Case {
        double dof;
        double k;
    };
    analysis.mainTable.rows[12].ErrorSourceStdUncertainty = 2;
    analysis.mainTable.TotalConfidence = 99;
    for (const Case c :
         {Case{10, ref::tQuantile(10, 0.995)}, Case{4999, ref::tQuantile(4999, 0.995)},
          Case{5000, ref::normalQuantile(0.995)}, Case{0, ref::normalQuantile(0.995)}}) {
        SCOPED_TRACE(c.dof);
        analysis.mainTable.TotalDegreesOfFreedom = c.dof;
        EXPECT_NEAR(
            totalErrorLimitsForConfidence(analysis.mainTable, session.TotalErrorLimits).value,
            2 * c.k, 1e-8);
        EXPECT_EQ(analysis.mainTable.rows[12].ErrorSourceLimits, session.TotalErrorLimits);
    }
    analysis.mainTable.TotalConfidence = 100;
    EXPECT_NEAR(totalErrorLimitsForConfidence(analysis.mainTable, session.TotalErrorLimits).value,
                2 * std::sqrt(3.0), 1e-12);
    analysis.mainTable.TotalConfidence = 0;
    EXPECT_EQ(totalErrorLimitsForConfidence(analysis.mainTable, session.TotalErrorLimits).value,
              0.0);
}

}  // namespace
