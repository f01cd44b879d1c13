// The series system, its degrees of freedom and the three conversions of the
// system results, against closed forms and Boost.Math.
#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <functional>

#include "SystemFixture.h"
#include "platform/numbers/NumberParsing.h"
#include "system/SystemResults.h"
#include "support/TestSeparators.h"

namespace {

using Big = long double;

// Two-sided factor from Boost, independent of the code under test. The confidence is a fraction:
// 0.95 asks for the quantile at 0.975. The degrees of freedom must be positive but need not be
// whole.
Big tFactor(double confidence, double dof) {
    boost::math::students_t_distribution<Big> t(dof);
    return boost::math::quantile(t, (1.0L + confidence) / 2.0L);
}
// The same two-sided factor for infinite degrees of freedom: 0.95 gives about 1.95996.
Big zFactor(double confidence) {
    return boost::math::quantile(boost::math::normal_distribution<Big>(),
                                 (1.0L + confidence) / 2.0L);
}

class SystemResultsTest : public SystemFixture {
protected:
    // Modules 1 to n with their uncertainty, weight and degrees of freedom.
    struct Module {
        double u, weight, dof;
    };
    // Module numbers start at 1, and the module count becomes the length of the list, so a later
    // call with fewer modules shortens the chain. Degrees of freedom of 0 stand for infinite.
    void setModules(std::initializer_list<Module> modules) {
        int i = 0;
        for (const Module& m : modules) {
            ++i;
            analysis().system.SystemModuleTable.ModuleOutputUncertainty[i] = m.u;
            analysis().system[i].ModuleCoefficient = m.weight;
            analysis().system[i].ModuleCoefficientFormat = QStringLiteral("##0.0");
            analysis().system[i].ModuleOutputDegFreedom = m.dof;
            analysis().system[i].ModuleOutputUncertaintyFormat = QStringLiteral("#,##0.0000");
            analysis().system[i].ModuleUncertaintyUnits = QStringLiteral("mV");
        }
        analysis().system.ModuleCount = qint16(i);
    }
    // The total comes back through the argument and the texts as the result. The call also changes
    // the analysis, for instance its weights and the system's degrees of freedom.
    SystemResultTexts fill(double& total) { return FillSystemTables(analysis(), total); }
};

TEST_F(SystemResultsTest, WeightsAreIncludeFlagsAndZeroLeavesAModuleOut) {
    // Weights 0.5 and -2 both count as 1, so the total is sqrt(0.09 + 0.16) = 0.5. The third
    // module's 5.0 would swamp this if its weight of 0 let it in.
    setModules({{0.3, 0.5, 10}, {0.4, -2, 20}, {5.0, 0, 3}});
    double total = 0;
    const SystemResultTexts t = fill(total);
    EXPECT_EQ(t.modules[0][6], "1");
    EXPECT_EQ(t.modules[1][6], "1");
    // Left out: 0, also in the module buttons' format "##0.0".
    EXPECT_EQ(t.modules[2][6], "0");
    // The weight of -2 is rewritten in the analysis itself, not just shown as 1.
    EXPECT_EQ(analysis().system[2].ModuleCoefficient, 1.0);
    EXPECT_NEAR(total, 0.5, 1e-12);
    // Welch-Satterthwaite over the two included modules only.
    const double expected = std::pow(0.25, 2) / (std::pow(0.09, 2) / 10 + std::pow(0.16, 2) / 20);
    // 0.0625 / (0.00081 + 0.00128) is about 29.90.
    EXPECT_NEAR(analysis().system.SystemDegFreedom, expected, 1e-9);
    // The limits are read back from their text, which is rounded and carries a unit, hence the
    // wider tolerance.
    EXPECT_NEAR(ControlNumber(t.limits), double(tFactor(0.95, expected)) * 0.5, 1e-4);
}

TEST_F(SystemResultsTest, DegreesOfFreedomCellAndTheThresholds) {
    // The expected cell " 5,000.00" depends on the thousands separator, so it is set and put into
    // use before any text is made.
    state_->ThousandsSeparator = QStringLiteral(",");
    useNumberSeparatorsOf(*state_);
    struct Case {
        double dof;
        const char* cell;
        double systemDof;
    } cases[] = {{0, "Infinite", 0},
                 {-3, "Infinite", 0},
                 {5000, " 5,000.00", 5000},
                 {5001, "Infinite", 5001}};
    // With a single module the Welch-Satterthwaite formula returns that module's own degrees of
    // freedom. Zero and negative values are stored as 0, while 5001 is stored as it is and only
    // its cell reads Infinite.
    for (const Case& c : cases) {
        setModules({{0.5, 1, c.dof}});
        double total = 0;
        const SystemResultTexts t = fill(total);
        EXPECT_EQ(t.degreesOfFreedom, c.cell) << c.dof;
        EXPECT_DOUBLE_EQ(analysis().system.SystemDegFreedom, c.systemDof);
    }
    // 4999 is no longer Student's t in the conversions.
    setModules({{0.5, 1, 4999}});
    double total = 0;
    const SystemResultTexts t = fill(total);
    // Student's factor at 4999 is about 1.96044 against 1.95996 for the normal. Half the
    // difference is about 0.00024, more than the tolerance, so the check tells the two apart.
    EXPECT_NEAR(ControlNumber(t.limits), double(zFactor(0.95)) * 0.5, 1e-4);
}

TEST_F(SystemResultsTest, ConfidenceAtTheEndsOfItsRange) {
    setModules({{0.5, 1, 0}});
    // A normal factor would be infinite at 100 %. The uniform distribution's sqrt(3) is used
    // instead, which gives limits of about 0.866.
    analysis().system.SystemConfidence = 100;
    double total = 0;
    SystemResultTexts t = fill(total);
    EXPECT_EQ(t.coverageFactor, "1.7321");
    EXPECT_NEAR(ControlNumber(t.limits), std::sqrt(3.0) * 0.5, 1e-4);

    analysis().system.SystemConfidence = 0;
    // A factor of 2.00 is put in the cell to show that the conversion at 0 % zeroes the limits but
    // leaves this text alone.
    t.coverageFactor = QStringLiteral("2.00");
    t.confidence = QStringLiteral("0.00 %");
    ConfidenceToToleranceLimits(analysis(), t, total);
    EXPECT_EQ(ControlNumber(t.limits), 0.0);
    EXPECT_EQ(t.coverageFactor, "2.00");
}

// The chain's recompute stores what the tables store, without their texts,
// after every edit of what the confidence's formats and factor follow.
TEST_F(SystemResultsTest, TheChainsResultsStoreWhatTheTablesStoreAfterEachEdit) {
    // Finite degrees of freedom, about 29.90, keep the factor on Student's t throughout the edits.
    setModules({{0.3, 1, 10}, {0.4, 1, 20}});
    Settings& settings = *state_;
    // The edits add up: each one works on the state the earlier ones left. The confidence of 90.5,
    // for example, arrives while the format is already "0.000".
    const std::function<void(Analysis&, Settings&)> edits[] = {
        [](Analysis&, Settings&) {},
        [](Analysis& a, Settings&) { a.system.SystemConfidence = 99; },
        [](Analysis& a, Settings&) { a.system.SystemConfidenceFormat = QStringLiteral("0.000"); },
        [](Analysis& a, Settings&) { a.system.SystemConfidence = 90.5; },
        [](Analysis& a, Settings&) { a.system.KeepModuleFormats = true; },
        [](Analysis& a, Settings&) { a.system.SystemResultFormat = QStringLiteral("##0.0000"); },
        [](Analysis& a, Settings& s) {
            a.system.KeepModuleFormats = false;
            s.ThousandsSeparator = QStringLiteral(".");
            s.DecimalSeparator = QStringLiteral(",");
            useNumberSeparatorsOf(s);
        },
        [](Analysis& a, Settings&) { a.system.SystemModuleTable.ModuleOutputUncertainty[2] = 0.8; },
    };
    int edit = 0;
    for (const auto& change : edits) {
        SCOPED_TRACE(edit++);
        change(analysis(), settings);
        // The copy is taken after the edit and before either computation, so both ways start from
        // the same state and neither sees the other's results.
        Analysis tables = analysis();
        double total = 0.0;
        FillSystemTables(tables, total, SystemModuleRows::None);
        const double chain = ComputeSystemResults(analysis());
        // Exact equality is meant here: the two ways must agree to the last bit, not just closely.
        EXPECT_EQ(chain, total);
        const Analysis& a = analysis();
        EXPECT_EQ(a.system.SystemConfidenceFormat, tables.system.SystemConfidenceFormat);
        EXPECT_EQ(a.system.SystemResultFormat, tables.system.SystemResultFormat);
        EXPECT_EQ(a.system.SystemLimitValue, tables.system.SystemLimitValue);
        EXPECT_EQ(a.system.SystemDegFreedom, tables.system.SystemDegFreedom);
        // Agreement alone would not show a shared error, so the factor is also checked against
        // Boost. The stored confidence is in percent, hence the division by 100.
        EXPECT_NEAR(a.system.SystemLimitValue,
                    double(tFactor(a.system.SystemConfidence / 100.0, a.system.SystemDegFreedom)),
                    1e-6);
    }
}

// Student's factor a recompute leaves is made when read: a copy taken before
// the read, the analysis after the next recompute and a factor read from a
// file each give their own chain's factor, not one kept from another.
TEST_F(SystemResultsTest, TheChainsFactorIsTheLastRecomputesWhenRead) {
    setModules({{0.3, 1, 10}, {0.4, 1, 20}});
    ComputeSystemResults(analysis());
    const double first = analysis().system.SystemDegFreedom;
    // About 29.90. A fractional value shows up any rounding of the degrees of freedom to a whole
    // number before the factor is made.
    ASSERT_NE(first, std::floor(first));
    // Nothing has read the factor yet, so the copy has to carry what is needed to make its own.
    const Analysis copy = analysis();
    analysis().system.SystemModuleTable.ModuleOutputUncertainty[2] = 0.8;
    ComputeSystemResults(analysis());
    const double second = analysis().system.SystemDegFreedom;
    // The new uncertainty gives about 25.03. If both values were equal, a factor kept from the
    // wrong chain would go unnoticed.
    ASSERT_NE(second, first);
    EXPECT_NEAR(double(copy.system.SystemLimitValue), double(tFactor(0.95, first)), 1e-9);
    EXPECT_NEAR(double(analysis().system.SystemLimitValue), double(tFactor(0.95, second)), 1e-9);
    ComputeSystemResults(analysis());
    // The recompute just before leaves a factor still to be made. An assigned value must replace
    // it and not be overwritten at the read.
    analysis().system.SystemLimitValue = 2.5;
    EXPECT_EQ(double(analysis().system.SystemLimitValue), 2.5);
}

TEST_F(SystemResultsTest, LimitsAndFactorGiveTheConfidence) {
    setModules({{0.5, 1, 0}});
    double total = 0;
    SystemResultTexts t = fill(total);
    // Limits equal to the total: the uniform distribution.
    t.limits = QStringLiteral("0.5 mV");
    ToleranceLimitsToConfidence(analysis(), t, total);
    EXPECT_EQ(t.confidence.trimmed(), "100.00 %");
    EXPECT_NEAR(ControlNumber(t.coverageFactor), std::sqrt(3.0), 1e-4);

    // The entry is not given the texts, so the factor of 2 reaches the next conversion through the
    // analysis.
    ASSERT_TRUE(EnterSystemCoverageFactor(analysis(), QStringLiteral("2")));
    ToleranceLimitsToConfidence(analysis(), t, total);
    const boost::math::normal_distribution<Big> z;
    // Two-sided again: twice the normal distribution's value at 2, less 1, is about 0.9545.
    const double conf = double(100 * (2 * boost::math::cdf(z, 2.0L) - 1));
    EXPECT_EQ(t.confidence.trimmed(), QString::number(conf, 'f', 2) + " %");
    EXPECT_EQ(t.confidence.trimmed(), "95.45 %");

    // Entries that are refused: a negative factor, a confidence above 100 and text that is not a
    // number.
    EXPECT_FALSE(EnterSystemCoverageFactor(analysis(), QStringLiteral("-1")));
    QString shown;
    EXPECT_FALSE(EnterSystemConfidence(analysis(), QStringLiteral("101"), shown));
    EXPECT_FALSE(EnterSystemConfidence(analysis(), QStringLiteral("x"), shown));
}

TEST_F(SystemResultsTest, ARoundTotalKeepsTheLimitsPrecise) {
    setModules({{2.0, 1, 0}});
    double total = 0;
    const SystemResultTexts t = fill(total);
    // The exact limits are about 3.9199. Rounded to one decimal like the total of 2.0 they would
    // read 3.9 and miss by about 0.02.
    EXPECT_NEAR(ControlNumber(t.limits), 2.0 * zFactor(0.95), 1e-3);
}

TEST_F(SystemResultsTest, SeriesSystemTakesTheLastModuleOnly) {
    setModules({{0.3, 1, 0}, {0.4, 1, 0}, {0.7, 1, 0}});
    // Replaces the weights of 1 set above. With all three included the total would be sqrt(0.74),
    // about 0.86, instead of 0.7.
    SetSeriesSystemWeights(analysis());
    double total = 0;
    const SystemResultTexts t = fill(total);
    EXPECT_EQ(t.modules[0][6], "0");
    EXPECT_EQ(t.modules[2][6], "1");
    EXPECT_DOUBLE_EQ(total, 0.7);
}

TEST_F(SystemResultsTest, NoModuleGivesEmptyResults) {
    analysis().system.ModuleCount = 0;
    // Entry 0 holds the system's input. With no module to change it, the same value is shown as
    // the output.
    analysis().system.SystemModuleTable.ModuleOutputValue[0] = 10;
    analysis().system[0].ModuleOutputValueFormat = QStringLiteral("#,##0.0");
    analysis().system[0].ModuleOutputUnits = QStringLiteral("V");
    analysis().records.SUParameter.NominalUnits = QStringLiteral("V");
    // Starting from 1 shows that the call sets the total to 0 and does not leave it untouched.
    double total = 1;
    const SystemResultTexts t = fill(total);
    EXPECT_TRUE(t.modules.empty());
    EXPECT_EQ(total, 0.0);
    EXPECT_TRUE(t.degreesOfFreedom.isEmpty());
    EXPECT_EQ(ControlNumber(t.limits), 0.0);
    EXPECT_EQ(t.systemOutput, "10.0 V");
    EXPECT_EQ(t.systemOutput, t.systemInput);
}

}  // namespace

namespace {

TEST_F(SystemResultsTest, TheReportsCopyIsBeforeTheLastModulesFactor) {
    setModules({{0.4, 1, 0}});
    analysis().system[1].ModuleFactor = 2.0;
    double total = 0;
    SystemResultTexts t = fill(total);
    // 95 % at infinite degrees of freedom.
    const QString limits = ShowSystemToleranceLimits(analysis(), t);
    // The total of 0.4 divided by the last module's factor of 2.
    EXPECT_NEAR(analysis().system.SystemOutputValue, 0.2, 1e-12);
    // The limits as computed, not the factor shown (1.9600) times the total.
    EXPECT_NEAR(analysis().system.SystemUncertainty, double(zFactor(0.95)) * 0.2, 1e-12);
    EXPECT_TRUE(limits.endsWith(" mV"));
    // At 0 % the limits are 0, though the factor cell keeps its text.
    t.confidence = QStringLiteral("0.00 %");
    ConfidenceToToleranceLimits(analysis(), t, total);
    // The kept factor matters to the next check: had it been used, the uncertainty would be 1.96 *
    // 0.2 = 0.392 and not 0.
    ASSERT_EQ(ControlNumber(t.coverageFactor), 1.96);
    ShowSystemToleranceLimits(analysis(), t);
    EXPECT_EQ(analysis().system.SystemUncertainty, 0.0);
}

TEST_F(SystemResultsTest, TheSystemAsMeasuringParameterCentresOnItsOwnNominal) {
    setModules({{0.4, 1, 0}});
    // Two different nominals show which one is taken: the limits must lie about the analysis's 10,
    // not the template's 99.
    analysis().records.SUParameter.NominalValue = 10.0;
    session().TemplateParameter.NominalValue = 99.0;
    double total = 0;
    const SystemResultTexts t = fill(total);
    const double limits = ControlNumber(t.limits);
    // Both flags are saved before the call, which must leave them as it found them.
    const bool updating = session().TemplateUpdateInProgress;
    const bool quiet = session().SuppressDataMessages;
    const Refusals told = UseSystemAsMeasuringParameter(analysis(), session(), t,
                                                        QStringLiteral("V"), QStringLiteral("mV"));
    const ParameterRecord& m = analysis().records.MTEParameter;
    EXPECT_EQ(m.NominalValue, 10.0);
    EXPECT_EQ(m.NominalUnits, "V");
    EXPECT_EQ(m.OffsetUnits, "mV");
    // The limits are about 0.784, so the range runs from about 9.216 to 10.784. The offset below
    // is measured from the nominal and is therefore negative.
    EXPECT_DOUBLE_EQ(m.UpperLimit, 10.0 + limits);
    EXPECT_DOUBLE_EQ(m.LowerLimit, 10.0 - limits);
    EXPECT_DOUBLE_EQ(m.LowerToleranceOffset, -limits);
    EXPECT_NEAR(m.PctInTolerance, 95.0, 1e-9);
    // 0.784 / 1.96 leads back to the module's 0.4. The tolerance leaves room for the rounding of
    // the limits' text.
    EXPECT_NEAR(session().BiasStdUncertainty[ParameterSide::Measuring], 0.4, 1e-3);
    EXPECT_EQ(session().ComponentUncertaintyType[1], "B");
    // The quieting flags are the computation's own.
    EXPECT_EQ(session().TemplateUpdateInProgress, updating);
    EXPECT_EQ(session().SuppressDataMessages, quiet);
    EXPECT_FALSE(session().ErrorFlag);
    Q_UNUSED(told);
}

}  // namespace
