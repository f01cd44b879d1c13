// The digital sampling rows, the signal sampling uncertainty and the signal
// plot over the tables of one slot, without any window. The reference values
// are the closed forms and the published factors of the two curve-fit models.
#include <gtest/gtest.h>

#include <cmath>

#include "core/SamplingComputation.h"
#include "document/AnalysisDocument.h"
#include "model/State.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"
#include "worksheets/sampling/SignalSampling.h"

using namespace sampling;

namespace {

// Tests work on the tables inherited from GroupsUnderTest, mostly on slot 12, and call the
// computation functions directly, so stored fields and returned texts can be checked without a
// widget.
class SamplingComputationTest : public ShellTest, protected GroupsUnderTest {
protected:
    // The base set-up runs first, then the reset puts the slot at its defaults. Tests set just the
    // inputs they care about and rely on those defaults for the rest, such as a row coefficient of
    // 1.
    void SetUp() override {
        ShellTest::SetUp();
        ResetAnalysis(analysis, session, settings);
    }
    // Overwrites all four fields of one component; the others keep what they had, so a test that
    // reuses an index must restate everything. Inclusion is stored as -1 for yes and 0 for no, and
    // at() throws on an index outside the array.
    void component(int i, double a, double f, double phase = 0.0, bool on = true) {
        analysis.sampling[m].signalComponents.at(i).SignalComponentAmplitude = a;
        analysis.sampling[m].signalComponents.at(i).SignalComponentFrequency = f;
        analysis.sampling[m].signalComponents.at(i).SignalComponentPhase = phase;
        analysis.sampling[m].signalComponents.at(i).SignalComponentIncluded = on ? -1 : 0;
    }
    static constexpr int m = 12;
};

TEST_F(SamplingComputationTest, ModelFactorsMatchThePublishedValues) {
    const struct {
        // x is signal frequency over sampling rate. The factors are squared relative errors: the
        // square root of 6.382898e-4 is 0.0252644, the uncertainty of a unit amplitude at x = 0.1.
        // The values expected at 3 equal those at 1.
        double x, linear, spline;
    } rows[] = {{0.1, 6.382898e-4, 1.006107e-6},
                {0.5, 0.2613819, 0.01202405},
                {1.0, 1.0, 0.3280486},
                {3.0, 1.0, 0.3280486}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.x);
        // The ratio is compared with 1 because the factors run from 1 down to 1e-6; one absolute
        // tolerance would either reject rounding in the large ones or accept a wrong small one.
        EXPECT_NEAR(linearErrorFactor(r.x) / r.linear, 1.0, 2e-6);
        EXPECT_NEAR(splineErrorFactor(r.x) / r.spline, 1.0, 2e-6);
    }
}

// Evaluating the closed form directly in doubles fails here. At x = 1e-9, w squared is about
// 3.9e-17, so cos w rounds to 1 and the linear form gives 1 instead of 6.5e-36. Small x therefore
// needs a form without that cancellation, such as a series.
TEST_F(SamplingComputationTest, ModelFactorsHoldTheirPrecisionAtLowFrequencies) {
    // 1 - (2/w^2 + 1/6)(1 - cos w) and the spline form at w = x 6.28318530717958, evaluated
    // with mpmath at 120 digits; both vanish like w^4/240 and w^6/60480 as x goes to 0.
    const struct {
        double x, linear, spline;
    } rows[] = {
        {1e-9, 6.4939394022668024e-36, 1.0173430619844428e-54},
        {1e-6, 6.4939394022556116e-24, 1.0173430619833133e-36},
        {0.001, 6.4939282115018225e-12, 1.0173419323980177e-18},
        {0.00789, 2.5163419313589074e-8, 2.4541405322954699e-13},
        {0.01, 6.4928204119146532e-8, 1.0172301092876385e-12},
        {0.05, 4.0412604956697288e-5, 1.5851919453657224e-8},
        {0.1, 6.3828978741225254e-4, 1.0061070523407878e-6},
        {0.3, 0.044990771615258161, 6.7097349318917042e-4},
        {0.5, 0.26138193209731475, 0.012024047832790353},
        {0.75, 0.74327005898458721, 0.096229869221064615},
        {1.0, 1.0, 0.32804859876398099},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.x);
        // A relative tolerance of 1e-12 holds down to 1e-54, so returning 0 for a tiny factor
        // fails as surely as a cancelled one.
        EXPECT_NEAR(linearErrorFactor(r.x) / r.linear, 1.0, 1e-12);
        EXPECT_NEAR(splineErrorFactor(r.x) / r.spline, 1.0, 1e-12);
    }
}

// The uncertainty must scale with the amplitude, with no absolute cut-off: 1e-4 gives about
// 2.548e-8 and 0.1 gives about 2.548e-5, the same physical quantity. A threshold on the amplitude
// or on its square would drop the first and keep the second.
TEST_F(SamplingComputationTest, SmallComponentsCountWhateverTheUnits) {
    // A 0.1 mV component at x = 0.01, held in volts and in millivolts: U = A sqrt(factor)
    // either way (factor from the table above).
    analysis.sampling[m].SamplingRate = 1000.0;
    // Model 0 selects the linear factor and model 1 the spline factor.
    analysis.sampling[m].SignalErrorModel = 0;
    for (double a : {1e-4, 0.1}) {
        SCOPED_TRACE(a);
        component(0, a, 10.0);
        ASSERT_TRUE(ComputeSignalSamplingUncertainty(analysis.sampling, m).value);
        EXPECT_NEAR(
            analysis.sampling[m].SignalSamplingUncertainty / (a * std::sqrt(6.4928204119146532e-8)),
            1.0, 1e-12);
        // Both routines write the same stored field, so the digital sampling worksheet and the
        // signal worksheet have to agree on it for this input.
        ComputeSamplingUncertainty(analysis.sampling, m);
        EXPECT_NEAR(
            analysis.sampling[m].SignalSamplingUncertainty / (a * std::sqrt(6.4928204119146532e-8)),
            1.0, 1e-12);
    }
}

// Components combine as a root sum of squares of amplitude times the root of the factor. For two
// components under model 0 that is sqrt(6.3829e-4 + 0.25 * 0.0449908) = 0.109023. Distortion is
// 100 U / RMS: the RMS is sqrt(0.5 + 0.125) = 0.790569, which gives 13.7904 %.
TEST_F(SamplingComputationTest, SignalWorksheetUncertaintyAndDistortion) {
    analysis.sampling[m].SamplingRate = 1000.0;
    const struct {
        bool second;
        int model;
        double u, d;
        const char *uText, *dText;
    } rows[] = {{false, 0, 0.0252644, 3.57293, "0.0253", "3.5729"},
                {false, 1, 0.00100305, 0.141853, "0.0010", "0.1419"},
                {true, 0, 0.109023, 13.7904, nullptr, nullptr},
                {true, 1, 0.0129904, 1.64317, nullptr, nullptr}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.second << " model " << r.model);
        component(0, 1.0, 100.0);
        // The second component keeps its amplitude and frequency when it is switched off, so the
        // included flag alone must take it out of both the uncertainty and the RMS value.
        component(1, 0.5, 300.0, 0.0, r.second);
        analysis.sampling[m].SignalErrorModel = qint16(r.model);
        const SignalResults res = ComputeSamplingUncertainty(analysis.sampling, m);
        ASSERT_EQ(res.outcome, SignalResults::Outcome::Shown);
        EXPECT_NEAR(res.uncertainty / r.u, 1.0, 5e-6);
        EXPECT_NEAR(res.distortion / r.d, 1.0, 5e-6);
        EXPECT_DOUBLE_EQ(analysis.sampling[m].SignalSamplingUncertainty, res.uncertainty);
        EXPECT_EQ(res.distortionUnits, "%");
        // Rows without expected texts carry null pointers and are checked by number alone.
        if (r.uText) {
            EXPECT_EQ(res.uncertaintyText, QString::fromLatin1(r.uText));
            EXPECT_EQ(res.distortionText, QString::fromLatin1(r.dText));
            // The display format is stored in row 1 of the sampling table, so the row shows the
            // same four decimals as the returned text.
            EXPECT_EQ(analysis.sampling[m].rows.at(1).SamplingRowUncertaintyFormat, "#,##0.0000");
        }
    }
}

TEST_F(SamplingComputationTest, SignalWorksheetStopsWithoutReferenceRateOrModel) {
    component(0, 1.0, 100.0);
    // A marker no computation here would produce: each refusal below must leave the stored
    // uncertainty as it was, not clear it.
    analysis.sampling[m].SignalSamplingUncertainty = 0.5;
    analysis.sampling[m].SamplingRate = 0.0;
    EXPECT_EQ(ComputeSamplingUncertainty(analysis.sampling, m).outcome,
              SignalResults::Outcome::NoRate);
    EXPECT_EQ(analysis.sampling[m].SignalSamplingUncertainty, 0.5);
    analysis.sampling[m].SamplingRate = 1000.0;
    // The shown models are 0 and 1, so 2 stands for an unknown one. The rate is valid again by
    // now, which leaves the model as the one reason to stop.
    analysis.sampling[m].SignalErrorModel = 2;
    EXPECT_EQ(ComputeSamplingUncertainty(analysis.sampling, m).outcome,
              SignalResults::Outcome::NoModel);
    EXPECT_EQ(analysis.sampling[m].SignalSamplingUncertainty, 0.5);
    // A valid model is put back so that the next outcome can come from the reference frequency
    // alone.
    analysis.sampling[m].SignalErrorModel = 0;
    // F0 of 0 ends it even when another component counts.
    component(0, 1.0, 0.0);
    component(1, 1.0, 100.0);
    EXPECT_EQ(ComputeSamplingUncertainty(analysis.sampling, m).outcome,
              SignalResults::Outcome::NoReference);
    EXPECT_EQ(analysis.sampling[m].SignalSamplingUncertainty, 0.5);
}

TEST_F(SamplingComputationTest, UncertaintyFormatAndDistortionUnits) {
    EXPECT_EQ(SignalUncertaintyFormat(2.5), "#,##0.0000");
    EXPECT_EQ(SignalUncertaintyFormat(0.0252644), "#,##0.0000");
    // Four decimals are the minimum; smaller values get enough for two significant digits, so 3e-6
    // needs seven and reads 0.0000030. Zero has no leading digit to count from and falls back to
    // four.
    EXPECT_EQ(SignalUncertaintyFormat(3e-6), "#,##0.0000000");
    EXPECT_EQ(SignalUncertaintyFormat(0.0), "#,##0.0000");
    QString text, units;
    // The input is in percent, and 1 % is 10000 ppm, so 0.001 becomes 10.00 ppm. The limit itself
    // belongs to ppm, while 0.0011 already stays in percent.
    DistortionText(0.001, text, units);
    EXPECT_EQ(text, "10.00");
    EXPECT_EQ(units, "ppm");
    DistortionText(0.0011, text, units);
    EXPECT_EQ(text, "0.0011");
    EXPECT_EQ(units, "%");
}

// The digital sampling worksheet's own row-1 routine differs from the signal
// worksheet's: no lower bound on f / fs, 0 stored for no rate, a message for
// no model.
TEST_F(SamplingComputationTest, WorksheetRowOneRoutineKeepsItsOwnRules) {
    analysis.sampling[m].SamplingRate = 1000.0;
    component(0, 1.0, 100.0);
    analysis.sampling[m].SignalErrorModel = 0;
    ASSERT_TRUE(ComputeSignalSamplingUncertainty(analysis.sampling, m).value);
    EXPECT_NEAR(analysis.sampling[m].SignalSamplingUncertainty / 0.0252644, 1.0, 5e-6);
    analysis.sampling[m].SignalErrorModel = 1;
    ComputeSignalSamplingUncertainty(analysis.sampling, m);
    EXPECT_NEAR(analysis.sampling[m].SignalSamplingUncertainty / 0.00100305, 1.0, 5e-6);

    // Component 0 need not have a frequency here; the signal worksheet stops.
    component(0, 1.0, 0.0);
    // Component 0 now adds nothing, and component 1 at 100 / 1000 = 0.1 has the same ratio and
    // amplitude as before, so the spline result of 0.00100305 must come out again.
    component(1, 1.0, 100.0);
    ComputeSignalSamplingUncertainty(analysis.sampling, m);
    EXPECT_NEAR(analysis.sampling[m].SignalSamplingUncertainty / 0.00100305, 1.0, 5e-6);
    // The marker shows that the signal worksheet's routine stops at the missing reference
    // frequency and writes nothing, for the same input the other routine has just computed.
    analysis.sampling[m].SignalSamplingUncertainty = 0.125;
    ComputeSamplingUncertainty(analysis.sampling, m);
    EXPECT_EQ(analysis.sampling[m].SignalSamplingUncertainty, 0.125);

    analysis.sampling[m].SignalErrorModel = 5;
    analysis.sampling[m].SignalSamplingUncertainty = 0.25;
    const Refusable<bool> unknown = ComputeSignalSamplingUncertainty(analysis.sampling, m);
    // An unknown model yields value false plus a filled refusal, and the stored uncertainty stays
    // at its marker.
    EXPECT_FALSE(unknown.value);
    EXPECT_EQ(analysis.sampling[m].SignalSamplingUncertainty, 0.25);
    EXPECT_EQ(unknown.refusal,
              (Refusal{"Select Sampling Model",
                       "You need to select the sampling error model\r\n(Click Define Signal "
                       "Characteristics)",
                       MsgIcon::Exclamation}));
    // The routine returns its message as data; showing it is left to the caller, so no prompt may
    // have been recorded.
    EXPECT_TRUE(ui_->prompts.empty());

    // The model is still the unknown 5, so this also fixes the order of the checks: a rate of 0 is
    // dealt with before the model, stores 0 and counts as success.
    analysis.sampling[m].SamplingRate = 0.0;
    EXPECT_TRUE(ComputeSignalSamplingUncertainty(analysis.sampling, m).value);
    EXPECT_EQ(analysis.sampling[m].SignalSamplingUncertainty, 0.0);
}

TEST_F(SamplingComputationTest, QuantizationApertureAndSensingRows) {
    // Full scale over 2^(bits + 1) is half a step, and dividing by sqrt 3 treats it as the
    // half-width of a uniform distribution: 10 / 8192 = 0.0012207, then 7.0477e-4. Zero or
    // negative bits give 0 instead of a power of two.
    EXPECT_NEAR(QuantizationUncertainty(10.0, 12.0), 10.0 / 8192.0 / std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(QuantizationUncertainty(10.0, 12.0), 7.0477e-4, 5e-9);
    EXPECT_EQ(QuantizationUncertainty(10.0, 0.0), 0.0);
    EXPECT_EQ(QuantizationUncertainty(10.0, -3.0), 0.0);

    component(0, 2.0, 1000.0);
    component(1, 1.0, 3000.0);
    // Excluded on purpose with the largest amplitude-frequency product, 45000 against 2000 and
    // 3000, so counting it by mistake would swamp the result.
    component(2, 9.0, 5000.0, 0.0, false);
    analysis.sampling[m].ApertureTime = 1e-6;
    const double expected =
        1e-6 * 2.0 * M_PI * std::sqrt(2000.0 * 2000.0 + 3000.0 * 3000.0) / std::sqrt(6.0);
    EXPECT_NEAR(ApertureUncertainty(analysis.sampling, m) / expected, 1.0, 1e-12);
    // Products whose squares pass the largest number: the row is the large
    // number the closed form gives, not 0 (the total then refuses it).
    component(0, 1e100, 1e100);
    // The products are 1e200 and 3e200, whose squares overflow a double. The expected value takes
    // 1e200 outside the root, leaving sqrt(1 + 9), and the function must avoid the overflow in a
    // similar way.
    component(1, 1e100, 3e100);
    EXPECT_NEAR(ApertureUncertainty(analysis.sampling, m) /
                    (1e-6 * 2.0 * M_PI * std::sqrt(10.0) * 1e200 / std::sqrt(6.0)),
                1.0, 1e-12);
    analysis.sampling[m].ApertureTime = 0.0;
    EXPECT_EQ(ApertureUncertainty(analysis.sampling, m), 0.0);

    // The limits are divided by a factor that depends on the confidence: sqrt 3 at 100 % and above
    // (uniform), the two-sided normal quantile below, 1.96 at 95 %. The third argument is a
    // further divisor, the unit factor.
    EXPECT_NEAR(SensingUncertainty(0.3, 100.0, 1.0), 0.3 / std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(SensingUncertainty(0.3, 120.0, 1.0), 0.3 / std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(SensingUncertainty(0.3, 95.0, 1.0), 0.3 / 1.959963984540054, 1e-12);
    EXPECT_NEAR(SensingUncertainty(0.3, 95.0, 1000.0), 0.3 / 1.959963984540054 / 1000.0, 1e-15);
    // A zero confidence, limit or unit factor gives 0, so neither a zero quantile nor a zero
    // factor is ever divided by.
    EXPECT_EQ(SensingUncertainty(0.3, 0.0, 1.0), 0.0);
    EXPECT_EQ(SensingUncertainty(0.0, 95.0, 1.0), 0.0);
    EXPECT_EQ(SensingUncertainty(0.3, 95.0, 0.0), 0.0);
}

TEST_F(SamplingComputationTest, SensorLimitsInPercentOrPpm) {
    component(0, 2.0, 100.0);  // RMS sqrt(2)
    analysis.sampling[m].SensorFixedLimit = 0.01;
    analysis.sampling[m].SensorPctReading = 0.1;
    analysis.sampling[m].SensorPctSignal = 0.5;
    const double rms = std::sqrt(2.0);
    // The percentages apply to different bases: 0.1 % of the reading 10 is 0.01, and 0.5 % of the
    // RMS value 1.41421 is 0.00707. With the fixed 0.01 the limits add linearly to 0.02707.
    EXPECT_NEAR(SensorLimits(analysis.sampling, m, 1.0, 10.0), 0.01 + 0.001 * 10.0 + 0.005 * rms,
                1e-15);
    // With the flags at 0 the same numbers are read as ppm, so 0.1 becomes 1e-7 and 0.5 becomes
    // 5e-7. The unit factor of 1000 then multiplies the whole sum, the fixed limit included,
    // giving about 10.0017.
    analysis.sampling[m].SensorReadingInPercent = 0;
    analysis.sampling[m].SensorSignalInPercent = 0;
    EXPECT_NEAR(SensorLimits(analysis.sampling, m, 1000.0, 10.0),
                1000.0 * (0.01 + 1e-7 * 10.0 + 5e-7 * rms), 1e-12);
}

TEST_F(SamplingComputationTest, ApertureCheckPassesAtOneSamplePeriod) {
    EXPECT_TRUE(ApertureFits(1e-6, 1e6));
    // An aperture of exactly one sample period, 1e-6 s at 1e6 Hz, is allowed; the empty optional
    // means there is nothing to refuse.
    EXPECT_FALSE(CheckApertureWidth(1e-6, 1e6));
    const std::optional<Refusal> wide = CheckApertureWidth(1.1e-6, 1e6);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->title, "Sampling Aperture");
    EXPECT_EQ(wide->icon, MsgIcon::Critical);
    const QStringList lines = wide->text.split(QStringLiteral("\r\n"));
    // The size is asserted before the lines are indexed, since a shorter text would be read out of
    // range. The trailing spaces in the expected lines are part of the message.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], "The sampling aperture cannot be wider than ");
    EXPECT_EQ(lines[1], "the period between samples.  ");
    EXPECT_EQ(lines[3], "You need to set a smaller aperture or a higher ");
    EXPECT_EQ(lines[4], "sampling rate.");
}

TEST_F(SamplingComputationTest, TotalIsTheRootSumOfSquaresWithCoefficients) {
    analysis.sampling[m].SignalSamplingUncertainty = 0.03;
    analysis.sampling[m].rows.at(1).SamplingRowUncertainty = 0.03;
    analysis.sampling[m].SamplingFullScale = 10.0;
    analysis.sampling[m].SignificantBits = 12.0;
    analysis.sampling[m].rows.at(4).SamplingRowUncertainty = 0.02;
    analysis.sampling[m].rows.at(5).SamplingRowUncertainty = 0.01;
    // Squaring removes the sign, so row 4 contributes 0.02 * 2 = 0.04. With 0.03 and the
    // quantization row the total is sqrt(0.0009 + 4.97e-7 + 0.0016) = 0.050005.
    analysis.sampling[m].rows.at(4).SamplingRowCoefficient = -2.0;
    // A coefficient of 0 takes row 5 out of the total, yet its own uncertainty is still shown as
    // 0.0100 and stored as the noise uncertainty.
    analysis.sampling[m].rows.at(5).SamplingRowCoefficient = 0.0;
    SamplingContext c;
    const SamplingResultTexts t = ShowSamplingResults(analysis.sampling, m, c);
    const double u2 = 10.0 / 8192.0 / std::sqrt(3.0);
    EXPECT_NEAR(analysis.sampling[m].rows.at(2).SamplingRowUncertainty, u2, 1e-15);
    const double total = std::sqrt(0.03 * 0.03 + u2 * u2 + 0.04 * 0.04);
    EXPECT_NEAR(analysis.sampling[m].SamplingTotalUncertainty, total, 1e-15);
    EXPECT_EQ(t.uncertainty[1], "0.0300");
    EXPECT_EQ(t.uncertainty[2], "0.00070");  // 0.00070477 with two significant digits
    // No aperture time was set, so row 3 is 0 and is shown blank, not as a zero.
    EXPECT_EQ(t.uncertainty[3], "");
    EXPECT_EQ(t.uncertainty[4], "0.0200");
    EXPECT_EQ(t.impulseEntry, "0.0200");
    EXPECT_EQ(t.noiseEntry, "0.0100");
    EXPECT_EQ(analysis.sampling[m].SamplingNoiseUncertainty, 0.01);
    EXPECT_EQ(t.total, "0.05000");  // the five decimals row 2 shows
    EXPECT_EQ(analysis.sampling[m].SamplingTotalFormat, "#,##0.00000");

    // Bits of 0 or less empty row 2 and store 0, whatever it held.
    analysis.sampling[m].SignificantBits = -4.0;
    const SamplingResultTexts none = ShowSamplingResults(analysis.sampling, m, c);
    EXPECT_EQ(none.uncertainty[2], "");
    EXPECT_EQ(analysis.sampling[m].rows.at(2).SamplingRowUncertainty, 0.0);

    // Outside 1e-6 to 1e6 the total is shown "Scientific"; its stored format stays decimal.
    c.unitFactor = 1e8;
    // With row 2 gone the total is 0.05, and the unit factor scales the shown text: 0.05 * 1e8 =
    // 5e6 is above the decimal range, and 0.05 * 1e-5 = 5e-7 below is under it.
    EXPECT_EQ(ShowSamplingResults(analysis.sampling, m, c).total, "5.00E+06");
    c.unitFactor = 1e-5;
    EXPECT_EQ(ShowSamplingResults(analysis.sampling, m, c).total, "5.00E-07");
    EXPECT_TRUE(analysis.sampling[m].SamplingTotalFormat.startsWith("#,##0."));
}

// The total shows the most decimals its rows show, and stores them as its
// format; a row in exponent form has none to give (60 bits of a full scale
// of 10 give a quantization row of 10 / 2^61 / sqrt 3 = 2.5E-18).
TEST_F(SamplingComputationTest, TheTotalShowsTheDecimalsItsRowsShow) {
    struct Case {
        const char* name;
        double bits, row4;
        const char* total;
        const char* format;
    };
    // The first case shows two significant digits of 0.00070477, hence five decimals. In the
    // second the exponent-form row is ignored and row 4 sets four decimals. The third has no
    // quantization row, so the four-decimal minimum of row 4 applies.
    const Case cases[] = {
        {"12 bits alone: 0.00070477", 12, 0.0, "0.00070", "#,##0.00000"},
        {"60 bits beside 0.0035714941984725", 60, 0.0035714941984725, "0.0036", "#,##0.0000"},
        {"rows of four decimals", 0, 0.02, "0.0200", "#,##0.0000"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The slot is reset for every case because the stored uncertainties and formats of the
        // previous one would otherwise still take part in the total.
        analysis.sampling[m] = SamplingSlot::resetValues();
        analysis.sampling[m].SamplingFullScale = 10.0;
        analysis.sampling[m].SignificantBits = k.bits;
        analysis.sampling[m].rows.at(4).SamplingRowUncertainty = k.row4;
        const SamplingResultTexts t = ShowSamplingResults(analysis.sampling, m, SamplingContext{});
        const double u2 = k.bits > 0 ? 10.0 / std::pow(2.0, k.bits + 1) / std::sqrt(3.0) : 0.0;
        EXPECT_NEAR(analysis.sampling[m].SamplingTotalUncertainty,
                    std::sqrt(u2 * u2 + k.row4 * k.row4), 1e-15);
        EXPECT_EQ(t.total, k.total);
        EXPECT_EQ(analysis.sampling[m].SamplingTotalFormat, k.format);
        if (k.bits == 60)
            EXPECT_TRUE(t.uncertainty[2].contains(QLatin1Char('E')))
                << t.uncertainty[2].toStdString();
    }
}

TEST_F(SamplingComputationTest, SensingRowFromTheComputedLimits) {
    analysis.sampling[m].SensorFixedLimit = 0.5;
    analysis.sampling[m].rows.at(6).SamplingRowConfidence = 100.0;
    SamplingContext c;
    // This call has to come before ShowSamplingResults: it writes the limits to the slot and to
    // row 6, and the sensing uncertainty is then worked out from them. At 100 % confidence 0.5 /
    // sqrt 3 = 0.288675.
    EXPECT_EQ(ComputeSensorLimits(analysis.sampling, m, c), "0.5000");
    EXPECT_EQ(analysis.sampling[m].SensorErrorLimits, 0.5);
    EXPECT_EQ(analysis.sampling[m].rows.at(6).SamplingRowLimits, 0.5);
    const SamplingResultTexts t = ShowSamplingResults(analysis.sampling, m, c);
    EXPECT_NEAR(analysis.sampling[m].rows.at(6).SamplingRowUncertainty, 0.5 / std::sqrt(3.0),
                1e-15);
    EXPECT_EQ(t.uncertainty[6], "0.2887");
    // Limits typed into the row stay when the computed limits are 0 at opening.
    analysis.sampling[m].SensorFixedLimit = 0.0;
    analysis.sampling[m].rows.at(6).SamplingRowLimits = 0.25;
    analysis.sampling[m].rows.at(6).SamplingRowLimitsFormat = "#,##0.000";
    c.loading = true;
    // While loading, a computed limit of 0 does not replace the typed 0.25. The row's value is
    // copied back to the sensor limits and shown in the row's own format, with three decimals.
    EXPECT_EQ(ComputeSensorLimits(analysis.sampling, m, c), "0.250");
    EXPECT_EQ(analysis.sampling[m].SensorErrorLimits, 0.25);
}

TEST_F(SamplingComputationTest, ReportTableHoldsTheSevenRows) {
    SamplingReportInputs in;
    in.rateEntry = "1000";
    in.rateUnits = "Hz";
    in.fullScaleEntry = "10.000";
    in.fullScaleUnits = "V";
    in.bitsEntry = "12";
    in.apertureEntry = "1.000";
    in.apertureUnits = "uSec";
    in.sensingEntry = "0.5000";
    in.uncertaintyUnits = "mV";
    for (int i = 1; i <= 6; ++i)
        in.coefficient[std::size_t(i)] = "1.0";
    SamplingResultTexts r;
    for (int i = 1; i <= 6; ++i)
        r.uncertainty[std::size_t(i)] = QString::number(i);
    // Impulse response and noise are typed directly as uncertainties, so their entry column comes
    // from the results, while the other rows take their entries from the inputs.
    r.impulseEntry = "4";
    r.noiseEntry = "5";
    FillReportTable(session.ReportTable, in, r);
    ASSERT_EQ(session.ReportTable.lastRow(), 7);
    ASSERT_EQ(session.ReportTable.lastColumn(), 5);
    // Full scale has no uncertainty of its own, so its last two cells are blank and the numbering
    // shifts: table row 1 holds uncertainty 1, but rows 3 to 7 hold 2 to 6. This array counts from
    // 0, the report table from 1.
    const QStringList expected[] = {
        {"SamplingRate", "1000", "Hz", "1", "1.0"},  {"SamplingFullScale", "10.000", "V", "", ""},
        {"Significant Bits", "12", "", "2", "1.0"},  {"Aperture Time", "1.000", "uSec", "3", "1.0"},
        {"Impulse Response", "4", "mV", "4", "1.0"}, {"Sampling Noise", "5", "mV", "5", "1.0"},
        {"Sensing", "0.5000", "mV", "6", "1.0"},
    };
    for (int row = 1; row <= 7; ++row) {
        for (int col = 1; col <= 5; ++col) {
            EXPECT_EQ(session.ReportTable[std::size_t(row)][std::size_t(col)],
                      expected[row - 1][col - 1])
                << row << "," << col;
        }
    }
}

TEST_F(SamplingComputationTest, PlotPointsOfOnePeriodWithItsSamples) {
    component(0, 1.0, 100.0);
    analysis.sampling[m].SamplingRate = 1000.0;
    const SignalPlot p = SignalPlotPoints(analysis.sampling, m);
    ASSERT_TRUE(p.drawn);
    EXPECT_EQ(p.samplesPerPeriod, 10);
    EXPECT_EQ(p.pointsPerSample, 21);
    ASSERT_TRUE(p.hasSamples);
    for (int k = 1; k <= 200; ++k) {
        // One period of 10 ms is split into 200 points, so point k lies at k * 50 microseconds and
        // the last one closes the period.
        const double t = k * (1.0 / 100.0) / 200.0;
        EXPECT_NEAR(p.signal[std::size_t(k)], std::sin(2.0 * M_PI * 100.0 * t), 1e-12);
        // Marks fall on multiples of 21, which gives nine of them within 200 points, from 21 to
        // 189. Other points hold 0 in the sample array, so isSample is needed to tell them from a
        // sample whose value is 0.
        const bool sample = k % 21 == 0;
        EXPECT_EQ(p.isSample[std::size_t(k)], sample) << k;
        if (sample)
            EXPECT_NEAR(p.samples[std::size_t(k)], std::sin(2.0 * M_PI * 100.0 * t), 1e-12);
        else
            EXPECT_EQ(p.samples[std::size_t(k)], 0.0) << k;
    }
    EXPECT_TRUE(p.isSample[189]);

    // A rate below F0 leaves the chart empty; F0 of 0 leaves it as it was.
    analysis.sampling[m].SamplingRate = 50.0;
    // A cleared chart still counts as drawn, because the caller has something to change; drawn is
    // false when the existing chart should be left alone.
    const SignalPlot below = SignalPlotPoints(analysis.sampling, m);
    EXPECT_TRUE(below.drawn);
    EXPECT_TRUE(below.cleared);
    analysis.sampling[m].SamplingRate = 1000.0;
    component(0, 1.0, 0.0);
    EXPECT_FALSE(SignalPlotPoints(analysis.sampling, m).drawn);
    // No included component: nothing at all.
    component(0, 1.0, 100.0, 0.0, false);
    EXPECT_FALSE(SignalPlotPoints(analysis.sampling, m).drawn);
}

TEST_F(SamplingComputationTest, IncludedComponentWithoutFrequencyAddsItsConstant) {
    component(0, 1.0, 100.0);
    // The phase is in radians here. At frequency 0 the component is the constant 0.5 sin(pi / 2) =
    // 0.5, which lifts the peak of the first component at point 50 of 200 to 1.5.
    component(1, 0.5, 0.0, M_PI / 2.0);
    const SignalPlot p = SignalPlotPoints(analysis.sampling, m);
    EXPECT_NEAR(p.signal[50], 1.0 + 0.5, 1e-12);  // a quarter period
    // It counts neither in U nor in the RMS value.
    analysis.sampling[m].SamplingRate = 1000.0;
    const SignalResults r = ComputeSamplingUncertainty(analysis.sampling, m);
    // The RMS value is that of component 0 alone, 1 / sqrt 2; the constant would have raised it
    // had it been counted.
    EXPECT_NEAR(r.rms, std::sqrt(0.5), 1e-15);
}

TEST_F(SamplingComputationTest, AnalysisResetLeavesMultipliersAndDropsTypedInputs) {
    FillFrequencyUnitMultipliers(session.FrequencyUnitMultipliers);
    // Overwritten after the fill so that its survival can be told from a refill: a reset that
    // filled the table again would replace the 7.
    session.FrequencyUnitMultipliers[5] = 7.0;
    analysis.sampling[12].SamplingInputValueEntered = -1;
    analysis.sampling[12].SamplingInputValue = 3.5;
    analysis.sampling[12].SamplingInputValueFormat = "#,##0.0";
    // Slot 0 is set apart from slot 12 here: the reset must keep this coefficient of 4, while slot
    // 12 goes back to its defaults.
    analysis.sampling[0].rows.at(1).SamplingRowCoefficient = 4.0;
    ResetAnalysis(analysis, session, settings);
    EXPECT_EQ(session.FrequencyUnitMultipliers[2], 1e6);
    EXPECT_EQ(session.FrequencyUnitMultipliers[5], 7.0);
    EXPECT_EQ(analysis.sampling[12].SamplingInputValueEntered, 0);
    EXPECT_EQ(analysis.sampling[12].SamplingInputValue, 0.0);
    EXPECT_EQ(analysis.sampling[0].rows.at(1).SamplingRowCoefficient, 4.0);
    EXPECT_EQ(analysis.sampling[12].rows.at(10).SamplingRowCoefficient, 1.0);
    EXPECT_EQ(analysis.sampling[12].SignalErrorModel, 0);
    // The yes/no fields use -1 for yes, so after a reset sensor percentages are read as percent,
    // not ppm.
    EXPECT_EQ(analysis.sampling[12].SensorReadingInPercent, -1);
    EXPECT_EQ(analysis.sampling[12].SamplingRateUnits, "Hz");
    EXPECT_EQ(analysis.sampling[12].SignalFrequencyUnits, "Hz");
    EXPECT_EQ(analysis.sampling[12].ApertureTimeUnits, "uSec");
    EXPECT_EQ(analysis.sampling[12].SignalPhaseUnits, "Deg");
    EXPECT_EQ(analysis.sampling[12].NoiseFromThermalShot, -1);
}

}  // namespace
