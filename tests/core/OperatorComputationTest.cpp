// The operator bias worksheet's computations without its window, against
// closed forms and Boost.Math quantiles.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>

#include "core/OperatorComputation.h"
#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "support/TestEnvironment.h"

// Texts in failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

namespace {

// The text a box holds for infinite degrees of freedom, built from its code point.
const QString kSign = QString(QChar(0x221E));

// The two-sided 95 % factor: 2.5 % is left in each tail, so the quantile is taken at 0.975. For 9
// degrees of freedom it is 2.262.
double t975(double dof) {
    return boost::math::quantile(boost::math::students_t_distribution<double>(dof), 0.975);
}
// The same factor for infinite degrees of freedom, about 1.96.
double z975() {
    return boost::math::quantile(boost::math::normal_distribution<double>(), 0.975);
}

// The state passed to the model refers to the fixture's own analysis and session, so a test can
// change those at any point and the next model call sees it. That is also why they have to be
// declared before st.
class OperatorComputationTest : public ShellTest {
protected:
    // The analysis, session and settings this test works on.
    Analysis analysis;
    Session session;
    Settings settings;
    NumberSettingsOf numbers_{settings};
    // What the model works on, drawn from them.
    OperatorState st{analysis.operatorWorksheet, analysis.records, session.UserEdited,
                     session.OperatorDegreesOfFreedom};

protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The separators are fixed because the tests compare texts such as 4,998 and 0.0051, which
        // would otherwise depend on the settings in force.
        settings.ThousandsSeparator = QStringLiteral(",");
        settings.DecimalSeparator = QStringLiteral(".");
        useNumberSeparatorsOf(settings);
        // Comes before the names and units below, so that the reset cannot undo them.
        ResetAnalysis(analysis, session, settings);
        settings.ReportNomenclature[9] = QStringLiteral("Subject Parameter");
        settings.ReportNomenclature[3] = QStringLiteral("Measuring Parameter");
        analysis.records.SUParameter.OffsetUnits = QStringLiteral("mV");
        // A factor of 1 keeps limits and uncertainties in the same unit, so the expected values
        // need no conversion.
        analysis.records.SUParameter.ToleranceUnitFactor = 1.0;
        analysis.records.MTEParameter.OffsetUnits = QStringLiteral("mV");
        analysis.records.MTEParameter.ToleranceUnitFactor = 1.0;
    }
    // A column entered in the model as the boxes would hold it; it refuses nothing.
    void limits(OperatorWorksheetModel& m, int c, const char* fixed, const char* pct,
                const char* conf, const char* dof) {
        m.box[c].fixed = QString::fromLatin1(fixed);
        m.box[c].pctResolution = QString::fromLatin1(pct);
        m.box[c].confidence = QString::fromLatin1(conf);
        // Read as UTF-8, unlike the other boxes, because the infinity sign does not exist in
        // Latin-1.
        m.box[c].degFreedom = QString::fromUtf8(dof);
        // Marks the column as entered by its limits. The mark and the boxes have to be in place
        // before the computation reads them.
        m.LimitsEntered[c] = true;
        const OperatorTold told = m.ComputeUncertaintyFromLimits(st, c);
        EXPECT_TRUE(told.refusals.empty()) << conf;
    }
};

TEST_F(OperatorComputationTest, LimitsAreTheFixedPartAndAShareOfTheResolution) {
    // 0.005 + 50 % of 0.02 = 0.015.
    EXPECT_NEAR(OperatorColumnLimits(0.005, 50.0, false, 0.02), 0.015, 1e-15);
    EXPECT_NEAR(OperatorColumnLimits(0.0, 100.0, true, 10.0), 0.001, 1e-15);
    // Through the boxes: the resolution limit 0.01 is shown as the resolution 0.02.
    analysis.records.SUParameter.ResolutionLimit = 0.01;
    OperatorWorksheetModel m;
    limits(m, 0, "0.005", "50", "95", "\u221E");
    EXPECT_NEAR(m.ColumnLimits[0], 0.015, 1e-15);
    // Column 0 is the subject parameter's, and its limits are divided by the 95 % factor: 0.015 /
    // 1.96 = 0.00765.
    EXPECT_NEAR(analysis.operatorWorksheet.OperatorSUUncertainty, 0.015 / z975(), 1e-12);
}

TEST_F(OperatorComputationTest, AnUncertaintyFromLimitsShowsTwoSignificantDigits) {
    // 0.01 / 1.959964 = 0.0051021: the limit's decimals and one more would show 0.005.
    OperatorWorksheetModel m;
    // An empty resolution box adds nothing, so the limits are the fixed part alone.
    limits(m, 0, "0.01", "", "95", "\u221E");
    EXPECT_NEAR(analysis.operatorWorksheet.OperatorSUUncertainty, 0.01 / z975(), 1e-12);
    EXPECT_EQ(m.box[0].uncertainty, QStringLiteral("0.0051"));
    EXPECT_EQ(m.box[0].panel, QStringLiteral("0.0051 mV"));
    limits(m, 0, "0.5", "", "95", "\u221E");  // 0.2551: two digits already
    // One decimal in the limit and one more give 0.26, which already has two significant digits,
    // so no decimal is added.
    EXPECT_EQ(m.box[0].uncertainty, QStringLiteral("0.26"));
}

TEST_F(OperatorComputationTest, ColumnsInLimitsAndUncertaintyMode) {
    const double L = 0.6;
    struct Case {
        double C, n, u;
    } cases[] = {
        {95.0, 0.0, L / z975()},   {95.0, 10.0, L / t975(9)}, {100.0, 10.0, L / std::sqrt(3.0)},
        {100.0, 0.0, L / std::sqrt(3.0)}, {0.0, 10.0, 0.0},
    };
    // n is the stored form, one more than the degrees of freedom: 10 means 9, and 0 means
    // infinite. At 100 % the limits are taken as uniform, 0.6 / sqrt 3 = 0.346, whatever n is; at
    // 0 % there is no uncertainty.
    for (const Case& c : cases) {
        const SearchResult u = OperatorUncertaintyFromLimits(L, c.C, c.n);
        EXPECT_NEAR(u.value, c.u, 1e-9) << c.C << " " << c.n;
        EXPECT_FALSE(u.failed);
    }
    // Ties the reference helpers themselves to known figures, so that a mistake in them cannot
    // cancel out above.
    EXPECT_NEAR(1.959964, z975(), 1e-6);
    EXPECT_NEAR(2.262157, t975(9), 1e-6);

    // Uncertainty mode at 95 %: the fixed box shows 1.959964 u as the uncertainty is shown.
    OperatorWorksheetModel m;
    // Filled in advance to show that it gets cleared: limits derived from an uncertainty go wholly
    // into the fixed box.
    m.box[0].pctResolution = QStringLiteral("5");
    m.box[0].uncertainty = QStringLiteral("0.2500");
    m.box[0].confidence = QStringLiteral("95");
    m.box[0].degFreedom = kSign;
    EXPECT_TRUE(m.ComputeLimitsFromUncertainty(st, 0).refusals.empty());
    // 0.25 * 1.959964 = 0.489991, shown with the four decimals of 0.2500.
    EXPECT_EQ(m.box[0].fixed, QStringLiteral("0.4900"));
    EXPECT_TRUE(m.box[0].pctResolution.isEmpty());
    // The model keeps the unrounded limits behind the rounded text.
    EXPECT_NEAR(m.ColumnLimits[0], 0.25 * z975(), 1e-12);
}

TEST_F(OperatorComputationTest, AConfidenceOfZeroOrEmptyLeavesTheColumnOutOfTheTotal) {
    for (const char* conf : {"0", ""}) {
        OperatorWorksheetModel m;
        // Computed first, so that a total exists which the other column could wrongly add to.
        limits(m, 1, "0.3", "", "95", "\u221E");
        limits(m, 0, "0.4", "", conf, "\u221E");
        EXPECT_EQ(analysis.operatorWorksheet.OperatorSUUncertainty, 0.0) << conf;
        EXPECT_TRUE(m.box[0].panel.isEmpty());
        EXPECT_TRUE(m.box[0].uncertainty.isEmpty());
        // Equals column 1 alone; the 0.4 entered in column 0 has no share in it.
        EXPECT_NEAR(m.ShownTotal, 0.3 / z975(), 1e-12);
    }
}

TEST_F(OperatorComputationTest, AConfidenceOutsideZeroToHundredIsRefusedInBothModes) {
    struct Case {
        const char* conf;
        QString message;
        bool limitsMode;
    } cases[] = {{"120", kConfidenceTooLargeText, true},
                 {"-1", kConfidenceNegativeText, true},
                 {"120", kConfidenceTooLargeText, false}};
    for (const Case& c : cases) {
        OperatorWorksheetModel m;
        m.box[0].fixed = QStringLiteral("0.5");
        m.box[0].uncertainty = QStringLiteral("0.2");
        m.box[0].confidence = QString::fromLatin1(c.conf);
        m.box[0].degFreedom = kSign;
        // Starts away from 0, so the zero expected below proves that the refused entry overwrote
        // it.
        analysis.operatorWorksheet.OperatorSUUncertainty = 0.2;
        const OperatorTold told = c.limitsMode ? m.ComputeUncertaintyFromLimits(st, 0)
                                               : m.ComputeLimitsFromUncertainty(st, 0);
        // The refusal comes back in the returned value with its title, text and icon, and the
        // caller decides when to show it.
        EXPECT_EQ(told.refusals, Refusals({{kInvalidInputTitle, c.message, MsgIcon::Information}}))
            << c.conf;
        EXPECT_FALSE(told.failed.has_value()) << "a refused confidence decides no failure";
        EXPECT_TRUE(ui_->prompts.empty()) << "the window shows the refusal";
        EXPECT_TRUE(m.box[0].confidence.isEmpty());
        // A confidence of 0 follows: no uncertainty, no limits.
        if (c.limitsMode)
            EXPECT_EQ(analysis.operatorWorksheet.OperatorSUUncertainty, 0.0);
        else
            EXPECT_EQ(m.ColumnLimits[0], 0.0);
    }
}

TEST_F(OperatorComputationTest, ConfidenceAndCoverageFactorConvertBothWays) {
    OperatorWorksheetModel m;
    m.box[0].fixed = QStringLiteral("1");
    m.box[0].degFreedom = kSign;
    m.LimitsEntered[0] = true;
    m.box[0].coverageFactor = QStringLiteral("2.0000");
    // The handlers convert only what the user has edited, so the flag has to be raised before each
    // call that should do something.
    session.UserEdited = true;
    EXPECT_TRUE(m.txt_CoverageFactor_LostFocus(st, 0).refusals.empty());
    // 2 Phi(2) - 1 = 0.9544997.
    EXPECT_EQ(m.box[0].confidence, QStringLiteral("95.45"));
    // The handler takes the flag down again, so leaving the box a second time converts nothing.
    // The column then uses the rounded 95.45 %, whose upper quantile lies at (1 + 0.9545) / 2 =
    // 0.97725.
    EXPECT_FALSE(session.UserEdited);
    // The column is computed from the confidence shown.
    EXPECT_NEAR(analysis.operatorWorksheet.OperatorSUUncertainty,
                1.0 / boost::math::quantile(boost::math::normal_distribution<double>(), 0.977250),
                1e-9);

    m.box[0].confidence = QStringLiteral("95");
    m.box[0].degFreedom = QStringLiteral("9");
    session.UserEdited = true;
    // The other direction: 95 % with 9 degrees of freedom gives the t factor 2.262, shown as 2.26.
    OperatorTold told = m.ConfidenceLevelBox_LostFocus(st, 0);
    EXPECT_EQ(m.box[0].coverageFactor, QStringLiteral("2.26"));
    // A held false differs from an empty value: false states that there was no failure, empty
    // leaves the caller's flag as it was.
    EXPECT_EQ(told.failed, std::optional<bool>(false));
    // Without UserEdited nothing converts, and nothing decides the failure flag.
    m.box[0].confidence = QStringLiteral("99");
    told = m.ConfidenceLevelBox_LostFocus(st, 0);
    // 99 % would need a factor of 3.25, so the old text shows that no conversion took place.
    EXPECT_EQ(m.box[0].coverageFactor, QStringLiteral("2.26"));
    EXPECT_FALSE(told.failed.has_value());
}

TEST_F(OperatorComputationTest, AHundredPercentWithFiniteDegreesOfFreedomShowsTheUniformFactor) {
    // The column takes 100 % as uniform limits whatever its degrees of
    // freedom; the coverage factor box shows the sqrt 3 it divides by.
    OperatorWorksheetModel m;
    m.box[0].fixed = QStringLiteral("1");
    m.box[0].degFreedom = QStringLiteral("9");
    m.LimitsEntered[0] = true;
    // One more decimal typed in the confidence gives one more in the factor: sqrt 3 = 1.73205 is
    // shown as 1.73 or 1.732.
    for (const auto& [typed, shown] : {std::pair{"100", "1.73"}, std::pair{"100.0", "1.732"}}) {
        m.box[0].confidence = QString::fromLatin1(typed);
        // Raised anew in each pass, because the handler clears it.
        session.UserEdited = true;
        const OperatorTold told = m.ConfidenceLevelBox_LostFocus(st, 0);
        EXPECT_TRUE(told.refusals.empty()) << typed;
        // Accepts both false and undecided; what matters is that no failure is reported.
        EXPECT_NE(told.failed, std::optional<bool>(true)) << typed;
        EXPECT_EQ(m.box[0].coverageFactor, QString::fromLatin1(shown));
        EXPECT_NEAR(analysis.operatorWorksheet.OperatorSUUncertainty, 1.0 / std::sqrt(3.0), 1e-12);
    }
    EXPECT_TRUE(ui_->prompts.empty());
}

TEST_F(OperatorComputationTest, ToldRefusalsKeepTheirOrder) {
    // Told in order, and the last rule that decides the flag wins.
    OperatorTold first{{{kInvalidInputTitle, kConfidenceTooLargeText, MsgIcon::Information}}, true};
    first += OperatorTold{{{kProgramTitle, kCorrelationRangeText, MsgIcon::None}}, false};
    // An outcome that decides nothing must leave the false from the step before in place.
    first += OperatorTold{};
    ASSERT_EQ(first.refusals.size(), 2u);
    EXPECT_EQ(first.refusals[1].text, kCorrelationRangeText);
    EXPECT_EQ(first.failed, std::optional<bool>(false));
}

TEST_F(OperatorComputationTest, TheTotalCombinesTheIncludedColumnsWithRho) {
    struct Case {
        double rho, total;
    } cases[] = {{1.0, 0.7}, {-1.0, 0.1}, {0.0, 0.5}, {0.5, std::sqrt(0.25 + 0.24 * 0.5)}};
    // The total is sqrt(a^2 + b^2 + 2 rho a b) = sqrt(0.25 + 0.24 rho). At 1 it is the sum 0.7, at
    // -1 the difference 0.1, and at 0 the root sum square 0.5.
    for (const Case& c : cases)
        EXPECT_NEAR(OperatorTotal(0.3, 0.4, c.rho), c.total, 1e-15) << c.rho;

    analysis.operatorWorksheet.OperatorSUUncertainty = 0.3;
    analysis.operatorWorksheet.OperatorMTEUncertainty = 0.4;
    analysis.operatorWorksheet.OperatorCorrelation = 1.0;
    OperatorWorksheetModel m;
    // Leaving a column out keeps its stored uncertainty, which is why including it again restores
    // 0.7 without any new entry.
    m.SourceIncluded_Click(st, 1, false);
    EXPECT_NEAR(analysis.operatorWorksheet.OperatorTotalUncertainty, 0.3, 1e-15);
    m.SourceIncluded_Click(st, 1, true);
    EXPECT_NEAR(analysis.operatorWorksheet.OperatorTotalUncertainty, 0.7, 1e-15);
}

TEST_F(OperatorComputationTest, ACorrelationBeyondOneIsRefusedAndTheOldTextComesBack) {
    analysis.operatorWorksheet.OperatorSUUncertainty = 0.3;
    analysis.operatorWorksheet.OperatorMTEUncertainty = 0.4;
    OperatorWorksheetModel m;
    m.ComputeTotalUncertainty(st);
    m.Correlation = QStringLiteral("1.5");
    // The second argument is the text to put back when the new one is refused.
    EXPECT_EQ(m.CorrelationBox_Change(st, QStringLiteral("0")).refusals,
              Refusals({{kProgramTitle, kCorrelationRangeText, MsgIcon::None}}));
    EXPECT_TRUE(ui_->prompts.empty());
    EXPECT_EQ(m.Correlation, QStringLiteral("0"));
    EXPECT_EQ(analysis.operatorWorksheet.OperatorCorrelation, 0.0);
    EXPECT_NEAR(analysis.operatorWorksheet.OperatorTotalUncertainty, 0.5, 1e-15);
    // A value typed on the way to the refused one does not stay.
    m.Correlation = QStringLiteral("1");
    // The value 1 is accepted here, but the text to fall back on stays 0.
    EXPECT_TRUE(m.CorrelationBox_Change(st, QStringLiteral("0")).refusals.empty());
    m.Correlation = QStringLiteral("1.5");
    EXPECT_EQ(m.CorrelationBox_Change(st, QStringLiteral("0")).refusals.size(), 1u);
    // Back to the 0 of the restored text, not to the 1 accepted in between; otherwise box and
    // record would disagree.
    EXPECT_EQ(analysis.operatorWorksheet.OperatorCorrelation, 0.0);
    EXPECT_NEAR(analysis.operatorWorksheet.OperatorTotalUncertainty, 0.5, 1e-15);
}

TEST_F(OperatorComputationTest, TheTotalsDegreesOfFreedomAreWelchSatterthwaite) {
    OperatorWorksheetModel m;
    // One column without uncertainty: the other column's degrees of freedom.
    analysis.operatorWorksheet.OperatorSUUncertainty = 0.0;
    analysis.operatorWorksheet.OperatorMTEUncertainty = 0.4;
    // Stored values are one more than the degrees of freedom, so 5 and 13 stand for 4 and 12.
    analysis.operatorWorksheet.OperatorSUDegFreedom = 5;
    analysis.operatorWorksheet.OperatorMTEDegFreedom = 13;
    m.ComputeTotalUncertainty(st);
    EXPECT_EQ(m.TotalDegFreedomPanel, QStringLiteral("12"));
    // Both finite: (a^2 + b^2)^2 / (a^4/4 + b^4/12) = 0.0625 / 0.00415833... = 15.03.
    analysis.operatorWorksheet.OperatorSUUncertainty = 0.3;
    m.ComputeTotalUncertainty(st);
    // The session value is also stored one higher, hence the subtraction before comparing.
    EXPECT_NEAR(session.OperatorDegreesOfFreedom - 1.0, 0.0625 / (0.0081 / 4 + 0.0256 / 12), 1e-9);
    EXPECT_EQ(m.TotalDegFreedomPanel, QStringLiteral("15.03"));
    // A stored 0 means infinite. With both columns infinite the total is infinite too, and the
    // panel shows the sign instead of a number.
    analysis.operatorWorksheet.OperatorSUDegFreedom =
        analysis.operatorWorksheet.OperatorMTEDegFreedom = 0;
    m.ComputeTotalUncertainty(st);
    EXPECT_EQ(m.TotalDegFreedomPanel, kSign);
}

TEST_F(OperatorComputationTest, StoredDegreesOfFreedomAndWhatTheBoxShows) {
    struct Case {
        double stored;
        QString shown;
    } cases[] = {{0, kSign}, {1, kSign}, {5000, kSign}, {2, "1"}, {4999, "4,998"}};
    // Stored 0, 1 and 5000 read as infinite; in between, the box shows one less than is stored, so
    // 2 becomes 1 and 4999 becomes 4,998.
    for (const Case& c : cases)
        EXPECT_EQ(DegreesOfFreedomBoxText(c.stored), c.shown) << c.stored;
    // 4999 typed is stored as 5000, infinite wherever it is read, and shown so.
    OperatorWorksheetModel m;
    m.box[0].degFreedom = QStringLiteral("4999");
    m.box[0].fixed = QStringLiteral("1");
    m.box[0].confidence = QStringLiteral("95");
    m.LimitsEntered[0] = true;
    EXPECT_TRUE(m.txt_DegFreedom_LostFocus(st, 0).refusals.empty());
    // 4999 + 1 reaches the bound from which a value counts as infinite, so the normal factor
    // applies below.
    EXPECT_EQ(analysis.operatorWorksheet.OperatorSUDegFreedom, 5000.0);
    EXPECT_EQ(m.box[0].degFreedom, kSign);
    EXPECT_NEAR(analysis.operatorWorksheet.OperatorSUUncertainty, 1.0 / z975(), 1e-12);
    m.box[0].degFreedom = QStringLiteral("9");
    EXPECT_TRUE(m.txt_DegFreedom_LostFocus(st, 0).refusals.empty());
    // A finite entry replaces the infinite one: 9 is stored as 10 and the column returns to
    // Student's t.
    EXPECT_EQ(analysis.operatorWorksheet.OperatorSUDegFreedom, 10.0);
    EXPECT_NEAR(analysis.operatorWorksheet.OperatorSUUncertainty, 1.0 / t975(9), 1e-9);
    EXPECT_EQ(analysis.operatorWorksheet.OperatorTypeBFlag0, 0);
}

TEST_F(OperatorComputationTest, RowSevenTakesTheTotalAndItsLimitsFromTheRowsConfidence) {
    struct Case {
        double confidence, stored, k, confidenceAfter;
    } cases[] = {{0.0, 0.0, z975(), 95.0},
                 {100.0, 10.0, std::sqrt(3.0), 100.0},
                 {95.0, 10.0, t975(9), 95.0}};
    // The factor follows the row's confidence: 0 is replaced by 95 % and gives 0.490, 100 % takes
    // sqrt 3 and gives 0.433, and 95 % with 9 degrees of freedom gives 0.566.
    for (const Case& c : cases) {
        // Rows count from 0, so index 6 is the seventh row.
        const OperatorResult r = OperatorTotalRow(6, 0.25, c.stored, c.confidence);
        EXPECT_EQ(r.errorSource, 6);
        EXPECT_EQ(r.stdUncertainty, 0.25);
        EXPECT_EQ(r.storedDegreesOfFreedom, c.stored);
        EXPECT_EQ(r.confidence, c.confidenceAfter);
        EXPECT_NEAR(r.limits, c.k * 0.25, 1e-9) << c.confidence;
    }
}

TEST_F(OperatorComputationTest, TheReportRowsPrintTheColumnsAsShown) {
    OperatorWorksheetModel m;
    // Finite degrees of freedom in one column and infinite in the other, so that the distribution
    // names in the two report rows differ.
    limits(m, 0, "0.5", "", "95.0", "9");
    limits(m, 1, "0.2", "", "95", "\u221E");
    auto row = m.ReportRow(st, settings.ReportNomenclature, 0);
    EXPECT_EQ(row[1], QStringLiteral("Subject Parameter"));
    EXPECT_EQ(row[2], QStringLiteral("0.5"));
    // The confidence keeps the decimal it was typed with.
    EXPECT_EQ(row[4], QStringLiteral("95.0 %"));
    EXPECT_EQ(row[5], QStringLiteral("9"));
    EXPECT_EQ(row[7], QStringLiteral("mV"));
    EXPECT_EQ(row[8], QStringLiteral("Student's t"));
    EXPECT_EQ(m.ReportRow(st, settings.ReportNomenclature, 1)[8], QStringLiteral("Normal"));
    // Entry 1 of this array governs report column 0, so its index is one higher than the column's.
    // A column left out prints dashes for its figures.
    analysis.operatorWorksheet.OperatorSourceIncluded[1] = 0;
    row = m.ReportRow(st, settings.ReportNomenclature, 0);
    EXPECT_EQ(row[5], QStringLiteral("-"));
    EXPECT_EQ(row[6], QStringLiteral("-"));
    EXPECT_EQ(row[8], QStringLiteral("-"));
}

TEST_F(OperatorComputationTest, AReportFromTheRecordLeavesTheRecordAlone) {
    analysis.operatorWorksheet.OperatorSUFixedLimit = 0.5;
    // The format stands in for the decimals a user typed: it makes 0.5 print with one decimal.
    analysis.operatorWorksheet.OperatorSUFixedLimitFormat = QStringLiteral("#,##0.0");
    analysis.operatorWorksheet.OperatorSUConfidence = 95;
    analysis.operatorWorksheet.OperatorSUConfidenceFormat = QStringLiteral("#,##0.0");
    analysis.operatorWorksheet.OperatorSUDegFreedom = 10;
    // With a single column in use the total equals that column, so the two results below differ in
    // their decimals alone.
    analysis.operatorWorksheet.OperatorColumnUsed = {true, false};
    // Stored apart from what the limits give: the report shows the computation.
    analysis.operatorWorksheet.OperatorSUUncertainty = 0.2;
    const OperatorResults r = OperatorResultsFromRecord(analysis, session, settings);
    // The report works out 0.221 for itself and must not write it over the stored 0.2.
    EXPECT_EQ(analysis.operatorWorksheet.OperatorSUUncertainty, 0.2);
    EXPECT_TRUE(ui_->prompts.empty());
    // Row 1 is the subject parameter's; its degrees of freedom print as 9, one less than is
    // stored.
    EXPECT_EQ(r.rows[1][2], QStringLiteral("0.5"));
    EXPECT_EQ(r.rows[1][5], QStringLiteral("9"));
    // 0.5 / t(9) = 0.22103: one decimal more than the limits show; the total
    // with the fewest decimals that show it to 0.1 %.
    EXPECT_EQ(r.suUncertainty, QStringLiteral("0.22 mV"));
    // 0.22 would be off from 0.22103 by about 0.5 %, while 0.221 is within 0.02 %, so three
    // decimals are the fewest that do.
    EXPECT_EQ(r.totalUncertainty, QStringLiteral("0.221 mV"));
    EXPECT_EQ(r.correlation, QStringLiteral("0"));
}

}  // namespace
