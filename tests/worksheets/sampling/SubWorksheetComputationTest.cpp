// The arithmetic of the noise, impulse response and sensor worksheets
// without their windows. References are the worked values of the noise
// and sensor examples and closed forms evaluated independently.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>

#include "core/ImpulseResponse.h"
#include "support/GroupsUnderTest.h"
#include "support/TestEnvironment.h"
#include "worksheets/sampling/NoiseComputation.h"
#include "worksheets/sampling/SensorLimits.h"

using namespace sampling;

namespace {

class SubWorksheetComputationTest : public ShellTest, protected GroupsUnderTest {};

TEST_F(SubWorksheetComputationTest, ThermalAndShotNoiseOfTheCircuit) {
    const double thermal = noise::ThermalNoiseVoltage(300.0, 1e6, 1e3);
    const double shot = noise::ShotNoiseVoltage(1e-3, 1e6, 1.0, 1e3);
    // sqrt(4 k T B R) and sqrt(2 I q B) R with the exact SI values k = 1.380649e-23 J/K and
    // q = 1.602176634e-19 C, evaluated to 30 digits.
    EXPECT_NEAR(thermal / 4.07035477569216e-6, 1.0, 1e-12);
    EXPECT_NEAR(shot / 1.79007074385344e-5, 1.0, 1e-12);
    // Negative products are taken by their size; no junctions, no shot noise.
    EXPECT_DOUBLE_EQ(noise::ThermalNoiseVoltage(-300.0, 1e6, 1e3), thermal);
    EXPECT_EQ(noise::ShotNoiseVoltage(1e-3, 1e6, 0.0, 1e3), 0.0);

    const auto both = noise::ElectronicNoise(true, thermal, shot, true, true, 0.70711, 0.0);
    EXPECT_NEAR(both.electronic / 1.83576445874736e-5, 1.0, 1e-12);
    EXPECT_NEAR(both.ratio, 0.70711 / both.electronic, 1e-9);
    const auto none = noise::ElectronicNoise(true, thermal, shot, false, false, 0.70711, 55.0);
    EXPECT_EQ(none.electronic, 0.0);
    EXPECT_EQ(none.ratio, 0.0);
    // "Entered": the signal over the ratio, whatever the terms say.
    const auto entered = noise::ElectronicNoise(false, thermal, shot, true, true, 0.70711, 1000.0);
    EXPECT_NEAR(entered.electronic, 7.0711e-4, 1e-9);
    EXPECT_EQ(entered.ratio, 1000.0);
    EXPECT_EQ(noise::ElectronicNoise(false, 0, 0, false, false, 1.0, 0.0).electronic, 0.0);
}

TEST_F(SubWorksheetComputationTest, TemperatureScales) {
    // 0 deg C = 273.15 K, 0 deg F = 459.67 deg R, 1 deg F = 5/9 K (ITS-90 definitions).
    const double f = noise::kFahrenheitScale;
    EXPECT_DOUBLE_EQ(f, 5.0 / 9.0);
    const struct {
        const char* units;
        double factor, typed, kelvin;
    } rows[] = {{"K", 1.0, 300.0, 300.0},     {"deg C", 1.0, 26.85, 300.0},
                {"deg C", 1.0, -273.15, 0.0}, {"deg F", f, 80.33, 300.0},
                {"deg F", f, 32.0, 273.15},   {"deg R", f, 540.0, 300.0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.units);
        const QString units = QString::fromLatin1(r.units);
        const double k = noise::StoredTemperature(r.typed, units, r.factor);
        EXPECT_NEAR(k, r.kelvin, 1e-9);
        EXPECT_NEAR(noise::ShownTemperature(k, units, r.factor), r.typed, 1e-9);
    }
    // 300 K x 9/5 - 459.67 = 80.33 deg F.
    EXPECT_NEAR(noise::ShownTemperature(300.0, QStringLiteral("deg F"), f), 80.33, 1e-9);
}

TEST_F(SubWorksheetComputationTest, OtherSourcesAndTheTotal) {
    EXPECT_NEAR(noise::OtherSourceUncertainty(0.01, 95.0), 0.0051021346, 1e-10);
    EXPECT_NEAR(noise::OtherSourceUncertainty(0.01, 100.0), 0.0057735027, 1e-10);
    for (double c : {0.0, -5.0, 120.0})
        EXPECT_EQ(noise::OtherSourceUncertainty(0.01, c), 0.0) << c;
    EXPECT_EQ(noise::OtherSourceUncertainty(0.0, 95.0), 0.0);

    noise::TotalNoiseInputs in;
    in.thermal = 3.0;
    in.shot = 4.0;
    in.thermalIncluded = in.shotIncluded = true;
    EXPECT_DOUBLE_EQ(noise::TotalNoiseInSignalUnits(in), 5.0);
    // The electronic term goes into signal units; a coefficient of 2 doubles a source.
    in.signalUnitRatio = 1e-3;
    in.coefficient = {2.0, 0.0, 0.0, 0.0};
    in.uncertainty = {1000.0, 7.0, 0.0, 0.0};
    EXPECT_NEAR(noise::TotalNoiseInSignalUnits(in), std::hypot(5000.0, 2000.0), 1e-7);
    // "Entered" takes the electronic noise alone.
    in.computed = false;
    in.electronic = 0.0;
    EXPECT_DOUBLE_EQ(noise::TotalNoiseInSignalUnits(in), 2000.0);
}

TEST_F(SubWorksheetComputationTest, ImpulseResponseUncertainty) {
    impulse::ResponseInputs in;
    in.rms = std::sqrt(0.5);
    in.responseRate = 1.0;
    in.aperture = 0.1;
    in.samplePeriod = 0.2;
    in.included = {{1.0, 1.0 / (2.0 * 3.14159265358979)}};  // 2 pi f / r = 1
    double u = -1.0;
    ASSERT_TRUE(impulse::ResponseUncertainty(in, u));
    EXPECT_NEAR(u, 0.8714732404393791, 1e-12);

    // No rate: Ts = 0, e2 = 1 and D = A^2 + e1 S.
    in.included = {{1.0, 0.0}};
    in.samplePeriod = 0.0;
    in.aperture = 0.5;
    ASSERT_TRUE(impulse::ResponseUncertainty(in, u));
    EXPECT_NEAR(u, std::sqrt(0.5 + std::exp(-1.0) * 1.0), 1e-12);
    // Above the cut-off e1 is exactly 0.
    in.aperture = 125.0000001;
    ASSERT_TRUE(impulse::ResponseUncertainty(in, u));
    EXPECT_EQ(u, std::sqrt(0.5));

    // Without a time constant or an aperture the value stays.
    u = 42.0;
    in.responseRate = 0.0;
    EXPECT_FALSE(impulse::ResponseUncertainty(in, u));
    in.responseRate = 1.0;
    in.aperture = 0.0;
    EXPECT_FALSE(impulse::ResponseUncertainty(in, u));
    EXPECT_EQ(u, 42.0);
}

TEST_F(SubWorksheetComputationTest, ImpulseResponseOfAFirstOrderSensor) {
    // With e1 = e2 = 0 the mean-square error of H = 1 / (1 + i 2 pi f tau) on a sine of
    // amplitude a is a^2 / 2 (2 pi f tau)^2 / (1 + (2 pi f tau)^2).
    const auto closedForm = [](double a, double f, double tau) {
        const double w = 2.0 * 3.14159265358979 * f * tau;
        return std::sqrt(a * a / 2.0 * w * w / (1.0 + w * w));
    };
    const struct {
        double a, f, tau, u;
    } rows[] = {
        {1.0, 100.0, 1e-3, 0.376193566980552},  // 1 V at 100 Hz, tau = 1 ms
        {2.0, 1e3, 1e-5, closedForm(2.0, 1e3, 1e-5)},
        {0.5, 50.0, 1.0, closedForm(0.5, 50.0, 1.0)},  // far above the corner: about a / sqrt 2
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.f);
        impulse::ResponseInputs in;
        in.rms = r.a / std::sqrt(2.0);
        in.responseRate = 1.0 / r.tau;
        in.aperture = in.samplePeriod = 1e3 * r.tau;  // 2 r T = 2000: e1 = e2 = 0
        in.included = {{r.a, r.f}};
        double u = -1.0;
        ASSERT_TRUE(impulse::ResponseUncertainty(in, u));
        EXPECT_NEAR(u / r.u, 1.0, 1e-9);
    }
}

TEST_F(SubWorksheetComputationTest, ResponsePlotAndCopiedData) {
    EXPECT_NEAR(impulse::DefaultPlotLimit(0.5), 22.10481689274284, 1e-12);
    EXPECT_EQ(impulse::DefaultPlotLimit(0.0), 0.0);

    const QString text = impulse::ResponseDataText(1.0, 2.0);
    ASSERT_TRUE(text.endsWith(QStringLiteral("\r\n")));
    const QStringList lines = text.chopped(2).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 101);
    EXPECT_EQ(lines[0], "Time\tResponse");
    EXPECT_TRUE(lines[1].startsWith("0.01\t")) << lines[1].toStdString();
    EXPECT_TRUE(lines[100].startsWith("1\t")) << lines[100].toStdString();
    // The response is the physical one, 1 - exp(-r t), not screen units.
    EXPECT_NEAR(lines[100].section('\t', 1).toDouble(), 1.0 - std::exp(-2.0), 1e-13);
    EXPECT_EQ(text.count(QLatin1Char('\n')), text.count(QStringLiteral("\r\n")));

    // A marker below half a point, or off the plot, is not drawn.
    EXPECT_FALSE(impulse::MarkerShown(0.004, 1.0));
    EXPECT_TRUE(impulse::MarkerShown(0.005, 1.0));
    EXPECT_TRUE(impulse::MarkerShown(1.0, 1.0));
    EXPECT_FALSE(impulse::MarkerShown(2.0, 1.0));
    EXPECT_FALSE(impulse::MarkerShown(1e300, 1e-300));
    EXPECT_FALSE(impulse::MarkerShown(1.0, 0.0));
}

TEST_F(SubWorksheetComputationTest, SensorLimitsAndTheirFormat) {
    sensor::LimitParts p;
    p.fixed = 0.01;
    p.reading = 0.1;
    p.signal = 0.5;
    p.nominal = 10.0;
    p.rms = 2.0;
    const double l = sensor::LimitsFromParts(p);
    EXPECT_NEAR(l, 0.03, 1e-15);
    const sensor::ShownDecimals shown{1, 1, 3, 2, 0};
    EXPECT_EQ(sensor::LimitsFormat(l, p, shown), "#,##0.000");
    // ppm: six more decimals than the entry shows.
    p.readingInPpm = true;
    EXPECT_NEAR(sensor::LimitsFromParts(p), 0.01 + 1e-6 + 0.01, 1e-15);
    EXPECT_EQ(sensor::LimitsFormat(sensor::LimitsFromParts(p), p, shown), "#,##0.0000000");
    // The module input in other units than the signal.
    p.readingInPpm = false;
    p.inputToSignal = 1000.0;
    EXPECT_NEAR(sensor::LimitsFromParts(p), 0.01 + 10.0 + 0.01, 1e-12);
    EXPECT_EQ(sensor::LimitsFormat(0.0, p, shown), "");
    EXPECT_EQ(sensor::LimitsFormat(2e-7, p, shown), "Scientific");
    EXPECT_EQ(sensor::LimitsFormat(-0.5, p, shown), "Scientific");
}

TEST_F(SubWorksheetComputationTest, CoverageFactorAndConfidenceBelongTogether) {
    EXPECT_NEAR(sensor::CoverageFactorOfConfidence(95.0), 1.959963984540054, 1e-9);
    EXPECT_NEAR(sensor::CoverageFactorOfConfidence(100.0), std::sqrt(3.0), 1e-12);
    EXPECT_EQ(sensor::CoverageFactorOfConfidence(0.0), 0.0);
    EXPECT_NEAR(sensor::ConfidenceOfCoverageFactor(2.0), 95.44997361036415, 1e-8);
    EXPECT_EQ(sensor::ConfidenceOfCoverageFactor(0.0), 0.0);
    EXPECT_TRUE(ui_->prompts.empty());
}

}  // namespace
