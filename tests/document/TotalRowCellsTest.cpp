/*
 * Checks the texts and fonts that totalRowCells makes of a combined uncertainty result. SetUp
 * fixes the separators, formats and confidence on which the expected texts depend; source then
 * enters error sources into the main table, and cells computes the total afresh and formats it. A
 * case can therefore change the analysis, session or settings between two calls and see the effect
 * in the second. The cases cover ordinary, empty and invalid totals, the precision shown, the SMPC
 * result and a total that is not to be written.
 */
#include "document/TotalRowCells.h"

#include <gtest/gtest.h>

#include <cmath>

#include "document/MainTableComputations.h"
#include "model/analysis/Analysis.h"
#include "model/analysis/Session.h"
#include "model/analysis/Settings.h"
#include "support/TestEnvironment.h"

namespace {

class TotalRowCellsTest : public ShellTest {
protected:
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};

    void SetUp() override {
        ShellTest::SetUp();
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        // Comes after both separators are set, since expected texts such as "4,999" and "9.800"
        // depend on them.
        useNumberSeparatorsOf(settings);
        settings.TextFontName = QStringLiteral("Arial");
        settings.SymbolFontName = QStringLiteral("Symbol");
        // SetUp enters no coefficients, so sources add as independent ones: 3 and 4 give sqrt(9 +
        // 16) = 5.
        analysis.correlation.MainCorrelation.redim(12, 12);
        analysis.mainTable.TotalConfidence = 95.0;
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
        analysis.mainTable.fillColumn(&ErrorSourceRow::ErrorSourceStdUncertaintyFormat,
                                      QStringLiteral("#,##0.000"));
        analysis.mainTable.fillColumn(&ErrorSourceRow::ErrorSourceLimitsFormat,
                                      QStringLiteral("#,##0.000"));
        analysis.mainTable.fillColumn(&ErrorSourceRow::ErrorSourceStdUncertaintyDigits, 3);
    }
    // Zero degrees of freedom stand for infinite. A positive count is stored one higher than the
    // value used, so 5 works as 4 and 5000 as 4999.
    void source(int row, double u, double d = 0.0) {
        analysis.mainTable.rows[row].IncludeInTotal = true;
        analysis.mainTable.rows[row].ErrorSourceStdUncertainty = u;
        analysis.mainTable.rows[row].ErrorSourceDegFreedom = d;
    }
    TotalRowCells cells() {
        const CombinedUncertaintyResult r = ComputeCombinedUncertainty(analysis, session);
        return totalRowCells(r, analysis, session, settings);
    }
};

TEST_F(TotalRowCellsTest, CellTextsAndTheDegreesOfFreedomFont) {
    // In the second case 625 * 4 / 81 = 30.86 is rounded to 31 before the t value is taken: 2.0395
    // * 5 = 10.198, where 30.86 itself would give about 10.199. In the third, 3.920 is twice the
    // normal factor 1.96; the t value for 4999 would give 3.921.
    struct Case {
        const char* name;
        double u1, d1, u2, d2;  // two sources, stored degrees of freedom (0 infinite)
        const char *u, *limits, *dof, *font;
    };
    // 3 and 4 give 5; (3, nu = 4) with (4, infinite) gives 31 degrees of
    // freedom, t(31, 0.975) = 2.0395; 1.96 * 5 = 9.800; 2 with 4999.
    const Case cases[] = {
        {"infinite", 3.0, 0.0, 4.0, 0.0, "5.000", "9.800", "\u221E", "Symbol"},
        {"Welch-Satterthwaite", 3.0, 5.0, 4.0, 0.0, "5.000", "10.198", "31", "Arial"},
        {"thousands", 2.0, 5000.0, 0.0, 0.0, "2.000", "3.920", "4,999", "Arial"},
        // Below the rows' decimals the total keeps two significant digits.
        {"small", 3e-4, 0.0, 4e-4, 0.0, "0.00050", "0.00098", "\u221E", "Symbol"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source helper only sets the flag, so the rows of the case before are excluded first.
        analysis.mainTable.fillColumn(&ErrorSourceRow::IncludeInTotal, false);
        source(2, c.u1, c.d1);
        source(3, c.u2, c.d2);
        const TotalRowCells t = cells();
        EXPECT_TRUE(t.written);
        EXPECT_EQ(t.stdUncertaintyText, QString::fromUtf8(c.u));
        EXPECT_EQ(t.errorLimitsText, QString::fromUtf8(c.limits));
        EXPECT_EQ(t.degreesOfFreedomText, QString::fromUtf8(c.dof));
        EXPECT_EQ(t.degreesOfFreedomFont, QString::fromUtf8(c.font));
        EXPECT_FALSE(t.smpcCaptionsWritten);
    }
}

TEST_F(TotalRowCellsTest, AnEmptyOrInvalidTotalShowsNoValues) {
    // Nothing included: no degrees of freedom to show.
    TotalRowCells t = cells();
    // A sum over no sources is a valid zero and is shown, unlike the invalid total further down,
    // which is blank.
    EXPECT_EQ(t.stdUncertaintyText, QStringLiteral("0.000"));
    EXPECT_TRUE(t.degreesOfFreedomText.isEmpty());
    EXPECT_TRUE(t.degreesOfFreedomFont.isEmpty());

    for (int r : {2, 3, 4})
        source(r, 1.0);
    // The variance becomes 3 * 1 + 2 * (-3) = -3, which has no real square root. The result still
    // counts as written, with empty texts for the cells.
    analysis.correlation.MainCorrelation.at(2, 3) = analysis.correlation.MainCorrelation.at(2, 4) =
        analysis.correlation.MainCorrelation.at(3, 4) = -1.0;
    t = cells();
    EXPECT_TRUE(t.written);
    EXPECT_TRUE(t.stdUncertaintyText.isEmpty());
    EXPECT_TRUE(t.errorLimitsText.isEmpty());
    EXPECT_TRUE(t.degreesOfFreedomText.isEmpty());
}

TEST_F(TotalRowCellsTest, TheTotalTakesTheFinestPrecisionOfTheRows) {
    source(2, 1.23456);
    analysis.mainTable.rows[7].ErrorSourceStdUncertaintyDigits = 5;  // not included, still counted
    EXPECT_EQ(cells().stdUncertaintyText, QStringLiteral("1.23456"));
    // A precision set on row 12 overrides the finest digits of the source rows: 2 wins over the 5
    // that row 7 still holds.
    analysis.mainTable.rows[12].ErrorSourcePrecisionSet = -1;
    analysis.mainTable.rows[12].ErrorSourceStdUncertaintyDigits = 2;
    EXPECT_EQ(cells().stdUncertaintyText, QStringLiteral("1.23"));
}

TEST_F(TotalRowCellsTest, TheSmpcResultFillsTheCaptionsAndTheTotal) {
    // Equal bias uncertainties of 0.1 and readings 10.2 against 10.0: the
    // subject's bias is -0.1 with u = 0.1 / sqrt 2 = 0.0707, so its true
    // value is 10 - (-0.1) = 10.1.
    const double L = 0.1 * 1.959963984540054;
    // Limits of 0.196 at 95 % correspond to a standard uncertainty of 0.1, the same value the
    // session is given for both sides.
    analysis.mainTable.rows[0].ErrorSourceConfidence =
        analysis.mainTable.rows[1].ErrorSourceConfidence = 95.0;
    analysis.mainTable.rows[0].ErrorSourceLimits = analysis.mainTable.rows[1].ErrorSourceLimits = L;
    session.BiasStdUncertainty[ParameterSide::Subject] =
        session.BiasStdUncertainty[ParameterSide::Measuring] = 0.1;
    analysis.samples.DataEntrySampleMean[1] = 10.2;
    analysis.samples.DataEntrySampleMean[2] = 10.0;
    analysis.records.SUParameter.NominalValue = session.TemplateParameter.NominalValue = 10.0;
    analysis.mainTable.MeanOption = {3, 1};
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("Indirect");
    analysis.samples.DataEntrySampleCount[1] = 5.0;
    // This source of 1.0 is included, yet the total expected below is 0.071: the SMPC result takes
    // the place of the combined sum.
    source(2, 1.0);
    analysis.mainTable.DeviationUnits = QStringLiteral("Nominal");
    TotalRowCells t = cells();
    EXPECT_TRUE(t.smpcCaptionsWritten);
    EXPECT_EQ(t.computedMeanText, QStringLiteral("10.100"));
    EXPECT_EQ(t.computedMeanDeviationText, QStringLiteral("0.100"));
    EXPECT_EQ(t.stdUncertaintyText, QStringLiteral("0.071"));
    EXPECT_EQ(t.errorLimitsText, QStringLiteral("0.139"));  // 1.96 * 0.0707

    // Deviations in offset units: times the tolerance unit factor.
    analysis.mainTable.DeviationUnits = QStringLiteral("Offset");
    // The deviation of 0.1 from the nominal value now reads 0.1 * 1000 = 100.
    analysis.records.SUParameter.ToleranceUnitFactor = 1000.0;
    EXPECT_EQ(cells().computedMeanDeviationText, QStringLiteral("100.000"));

    // Without a sample the captions are emptied.
    analysis.mainTable.MeasurementConfiguration = QStringLiteral("None");
    t = cells();
    // Still true, because the captions are handed over as empty texts and not left out.
    EXPECT_TRUE(t.smpcCaptionsWritten);
    EXPECT_TRUE(t.computedMeanText.isEmpty());
    EXPECT_TRUE(t.computedMeanDeviationText.isEmpty());
}

TEST_F(TotalRowCellsTest, AWrittenTotalGivesTheCellsOfTheGroupsHanded) {
    source(2, 3.0);
    source(3, 4.0);
    // An unusual name shows that the font of the infinity sign comes from the settings.
    settings.SymbolFontName = QStringLiteral("Own Symbol");
    const TotalRowCells t =
        totalRowCells(runCombinedUncertainty(analysis, session), analysis, session, settings);
    EXPECT_TRUE(t.written);
    EXPECT_EQ(t.stdUncertaintyText, QStringLiteral("5.000"));
    EXPECT_EQ(t.errorLimitsText, QStringLiteral("9.800"));
    EXPECT_EQ(t.degreesOfFreedomFont, QStringLiteral("Own Symbol"));
    // The Pareto plot's quiet request gives nothing to show.
    session.ParetoComputing = true;
    source(3, 0.0);
    // The sum alone would be a valid 3; the session's flag is what keeps it from being written.
    EXPECT_FALSE(runCombinedUncertainty(analysis, session).written);
}

}  // namespace
